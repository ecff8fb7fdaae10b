#pragma once

// The text form of one queued game action: the call name and its fields joined by ",", integers
// in decimal, booleans "True" / "False", card lists as card ids joined by one blank ("" for no
// cards). Lines come from other devices, so a line that does not fit its call's field list is
// refused with a reason instead of being guessed at.

#include "platform/RoomClient.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QBX::Tessera::Landvell
{

enum class CallFieldKind
{
    Int,
    Money, // an amount: a decimal integer within Player::kMaxMoney either side of 0
    Bool,
    CardList, // card-id text, kept as text: the game resolves it against its card list
};

// One field value. Card lists are their text.
using CallField = std::variant<int, bool, std::string>;

// A queued call and its field kinds in call order.
struct CallLineSpec
{
    std::string_view name;
    std::vector<CallFieldKind> fields;
};

class CallLine
{
  public:
    // The outcome of building or reading a line: the value, or why there is none.
    template <class T> struct Result
    {
        std::optional<T> value;
        std::string error;

        explicit operator bool() const { return value.has_value(); }
        const T& operator*() const { return *value; }
        const T* operator->() const { return &*value; }
    };

    // The 25 game actions that go through the call queue.
    static const std::vector<CallLineSpec>& QueuedCalls();
    static const CallLineSpec* FindSpec(std::string_view name);

    // Writes a line; refuses an unknown name, a wrong field count or kind, an amount of money out
    // of its range, and a card list that is not non-negative ids joined by single blanks.
    static Result<std::string> Build(std::string_view name, const std::vector<CallField>& fields);
    // The line a received named call queues; integer-array and float arguments have no line form.
    static Result<std::string> FromCall(const platform::RpcCall& call);
    // The same call read as a line, with the same checks: its Text() is what FromCall writes,
    // and reading that text gives this line again.
    static Result<CallLine> ReadCall(const platform::RpcCall& call);
    // Reads a line; refuses an unknown name, a wrong field count, a field that is not a decimal
    // 32-bit integer where one belongs, an amount of money out of its range, and a flag other
    // than "True" / "False".
    static Result<CallLine> Parse(std::string_view line);

    // Card ids in list order joined by one blank; "" for none.
    static std::string CardListText(const std::vector<int>& cardIDs);
    static std::string BoolText(bool value) { return value ? "True" : "False"; }
    // A decimal 32-bit integer with an optional leading "-" and nothing else.
    static std::optional<int> ParseInt(std::string_view text);
    static bool IsCardListText(std::string_view text);

    const std::string& Name() const { return mName; }
    std::size_t FieldCount() const { return mFields.size(); }
    const std::vector<CallField>& Fields() const { return mFields; }
    // Typed reads of a parsed line; the kinds were checked when it was read.
    int Int(std::size_t index) const { return std::get<int>(mFields.at(index)); }
    bool Bool(std::size_t index) const { return std::get<bool>(mFields.at(index)); }
    const std::string& CardList(std::size_t index) const { return std::get<std::string>(mFields.at(index)); }
    // The line as text again.
    std::string Text() const;

  private:
    CallLine(std::string name, std::vector<CallField> fields)
        : mName(std::move(name)), mFields(std::move(fields))
    {
    }

    std::string mName;
    std::vector<CallField> mFields;
};

} // namespace QBX::Tessera::Landvell
