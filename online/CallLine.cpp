/*
 * Converts queued game actions between received calls, text lines and typed fields, and refuses
 * whatever does not fit. The field kinds come from the queued rows of the call table, so a changed
 * row changes the line format with it. Build, FromCall and ReadCall share one check, FieldsError,
 * and then write or copy the fields; Parse makes its own checks while it walks the text. Lines are
 * written by Joined alone, which is why Text() and FromCall agree. A refusal is returned as a
 * Result with no value and a reason, not thrown.
 */
#include "online/CallLine.h"

#include "match/Player.h"
#include "online/CallTable.h"
#include "online/NameIndex.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace QBX::Tessera::Landvell
{

namespace
{

using K = CallFieldKind;

std::string_view KindName(CallFieldKind kind)
{
    // The switch names each kind and has no default, so the line after it is reached only by a
    // value outside the enum. The words complete "must be ..." in FieldsError.
    switch (kind)
    {
    case K::Int:
        return "an integer";
    case K::Money:
        return "an amount of money";
    case K::Bool:
        return "a flag";
    case K::CardList:
        return "a card list";
    }
    return "a field";
}

// Fields come as line fields, or straight as a received call's arguments.
template <class Field> bool FitsKind(const Field& field, CallFieldKind kind)
{
    // Money is held as a plain int, so only the type is settled here; its limit is a separate test
    // in FieldsError. A card list likewise passes as any string until its text is checked.
    switch (kind)
    {
    case K::Int:
    case K::Money:
        return std::holds_alternative<int>(field);
    case K::Bool:
        return std::holds_alternative<bool>(field);
    case K::CardList:
        return std::holds_alternative<std::string>(field);
    }
    return false;
}

// Amounts are held to what play can reach, so the money operations cannot overflow on them.
bool IsAmount(int value)
{
    // Both ends are allowed, and a negative amount is as good as a positive one.
    return value >= -Player::kMaxMoney && value <= Player::kMaxMoney;
}

// Writes nothing for an alternative other than int, bool or string. Callers therefore check the
// fields first, or a float argument would leave an empty field in the line.
template <class Field> void AppendField(std::string& text, const Field& field)
{
    if (const int* i = std::get_if<int>(&field))
    {
        // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars cannot run out
        // of room and its error code needs no test. It adds no terminator, hence the append up to
        // written.ptr.
        char digits[16];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), *i);
        text.append(digits, written.ptr);
    }
    else if (const bool* b = std::get_if<bool>(&field))
    {
        text.append(*b ? "True" : "False");
    }
    else if (const std::string* list = std::get_if<std::string>(&field))
    {
        text.append(*list);
    }
}

// A comma goes before each field, so "OnBid" with 50 and 2 gives "OnBid,50,2" and a call without
// fields is its bare name. Nothing is escaped: a text field with a comma in it would read back as
// two fields, which the card list check rules out.
template <class Field> std::string Joined(std::string_view name, const std::vector<Field>& fields)
{
    std::string text(name);
    for (const Field& field : fields)
    {
        text += ',';
        AppendField(text, field);
    }
    return text;
}

// Shown in errors; a line from a peer may be long or hold anything.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t kMax = 80;
    std::string shown;
    for (char c : text.substr(0, kMax))
    {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed; without it
        // they would compare below 0x20 and show as "?".
        shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    if (text.size() > kMax)
    {
        shown += "...";
    }
    return "\"" + shown + "\"";
}

std::string CountError(std::string_view name, std::size_t expected, std::size_t got)
{
    return "call \"" + std::string(name) + "\" takes " + std::to_string(expected) + " field(s), got " +
           std::to_string(got);
}

} // namespace

// Built on the first call and kept for the whole run, so pointers and views into it stay valid.
// The bid row, an amount and a seat, becomes the kinds Money and Int.
const std::vector<CallLineSpec>& CallLine::QueuedCalls()
{
    // The line form of every queued row of the call table, in table order.
    static const std::vector<CallLineSpec> calls = []
    {
        std::vector<CallLineSpec> specs;
        for (const CallSpec& call : CallTable::All())
        {
            if (!call.queued)
            {
                continue;
            }
            // The name is a view of the table row's own name, which lasts because the table is
            // itself a static that is never changed.
            CallLineSpec spec{call.name, {}};
            for (const ArgSpec& arg : call.args)
            {
                switch (arg.kind)
                {
                case ArgKind::Bool:
                    spec.fields.push_back(K::Bool);
                    break;
                case ArgKind::CardList:
                    spec.fields.push_back(K::CardList);
                    break;
                default: // queued rows carry integers, flags and card lists only
                    // Both amount ranges become the one Money kind, which allows either sign.
                    // Whether an amount may be negative is left to the table's ranges, as are the
                    // die, tile and seat limits, which become plain Int here.
                    spec.fields.push_back(arg.range == ArgRange::Amount || arg.range == ArgRange::SignedAmount
                                              ? K::Money
                                              : K::Int);
                    break;
                }
            }
            specs.push_back(std::move(spec));
        }
        return specs;
    }();
    return calls;
}

// The index is made once, on the first lookup, over the static list. An unknown name gives null,
// which FieldsError and Parse turn into a refusal.
const CallLineSpec* CallLine::FindSpec(std::string_view name)
{
    static const NameIndex<CallLineSpec> index(QueuedCalls());
    return index.Find(name);
}

std::optional<int> CallLine::ParseInt(std::string_view text)
{
    if (text.empty() || text.front() == '+')
    {
        return std::nullopt;
    }
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value, 10);
    // Both tests are needed: from_chars stops at the first character it cannot use, so "12x"
    // yields 12 without an error and only the end position shows the rest. "2147483648" fails with
    // an error instead. Leading zeros pass, so "050" is 50.
    if (error != std::errc() || end != last)
    {
        return std::nullopt; // not a number, trailing text, or outside 32 bits
    }
    return value;
}

bool CallLine::IsCardListText(std::string_view text)
{
    if (text.empty())
    {
        return true;
    }
    std::size_t start = 0;
    while (true)
    {
        const std::size_t blank = text.find(' ', start);
        // Two blanks in a row, or one at either end, leave an empty piece, which ParseInt refuses.
        // For "3 17" the pieces are "3" and "17"; for "3 " they are "3" and "", so the list is
        // refused.
        const std::string_view piece =
            text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        const std::optional<int> id = ParseInt(piece);
        if (!id || *id < 0)
        {
            return false;
        }
        if (blank == std::string_view::npos)
        {
            return true;
        }
        // After a final blank this equals the text's length, which substr still accepts as the
        // start of an empty piece.
        start = blank + 1;
    }
}

std::string CallLine::CardListText(const std::vector<int>& cardIDs)
{
    std::string text;
    for (std::size_t i = 0; i < cardIDs.size(); ++i)
    {
        // The blank goes before every id but the first, so {3, 17} gives "3 17" with none at the
        // ends, the form IsCardListText accepts for ids not below 0.
        if (i > 0)
        {
            text += ' ';
        }
        text += std::to_string(cardIDs[i]);
    }
    return text;
}

namespace
{

// Why the fields do not make a line of the call, or "" when they do.
template <class Field> std::string FieldsError(std::string_view name, const std::vector<Field>& fields)
{
    const CallLineSpec* spec = CallLine::FindSpec(name);
    if (spec == nullptr)
    {
        return "unknown call " + Quoted(name);
    }
    // Must come before the loop, which uses one index for both the fields and the spec's kinds.
    if (fields.size() != spec->fields.size())
    {
        return CountError(name, spec->fields.size(), fields.size());
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        const CallFieldKind kind = spec->fields[i];
        // The kind is settled before the std::get calls below, which would throw on a field of
        // another type. Field numbers in the messages count from 1.
        if (!FitsKind(fields[i], kind))
        {
            return "call \"" + std::string(name) + "\" field " + std::to_string(i + 1) + " must be " +
                   std::string(KindName(kind));
        }
        if (kind == K::CardList && !CallLine::IsCardListText(std::get<std::string>(fields[i])))
        {
            return "call \"" + std::string(name) + "\" field " + std::to_string(i + 1) +
                   " is not a card list: " + Quoted(std::get<std::string>(fields[i]));
        }
        if (kind == K::Money && !IsAmount(std::get<int>(fields[i])))
        {
            return "call \"" + std::string(name) + "\" field " + std::to_string(i + 1) +
                   " is not an amount of money: " + std::to_string(std::get<int>(fields[i]));
        }
    }
    return {};
}

// Why a received call cannot be a line, or "" when it can.
std::string CallError(const platform::RpcCall& call)
{
    for (std::size_t i = 0; i < call.args.size(); ++i)
    {
        const platform::RpcArg& arg = call.args[i];
        // Float and integer-array arguments are caught before the field check, so the reason names
        // the missing line form. It also means the readers after this check meet only the three
        // types a line can hold.
        if (!std::holds_alternative<int>(arg) && !std::holds_alternative<bool>(arg) &&
            !std::holds_alternative<std::string>(arg))
        {
            return "call " + Quoted(call.name) + " argument " + std::to_string(i + 1) + " has no line form";
        }
    }
    return FieldsError(call.name, call.args);
}

} // namespace

CallLine::Result<std::string> CallLine::Build(std::string_view name, const std::vector<CallField>& fields)
{
    if (std::string error = FieldsError(name, fields); !error.empty())
    {
        return {std::nullopt, std::move(error)};
    }
    return {Joined(name, fields), {}};
}

CallLine::Result<std::string> CallLine::FromCall(const platform::RpcCall& call)
{
    if (std::string error = CallError(call); !error.empty())
    {
        return {std::nullopt, std::move(error)};
    }
    // Checked and written from the arguments themselves: no copy of them on the way.
    return {Joined(call.name, call.args), {}};
}

CallLine::Result<CallLine> CallLine::ReadCall(const platform::RpcCall& call)
{
    if (std::string error = CallError(call); !error.empty())
    {
        return {std::nullopt, std::move(error)};
    }
    std::vector<CallField> fields;
    fields.reserve(call.args.size());
    for (const platform::RpcArg& arg : call.args)
    {
        if (const int* i = std::get_if<int>(&arg))
        {
            fields.emplace_back(*i);
        }
        else if (const bool* b = std::get_if<bool>(&arg))
        {
            fields.emplace_back(*b);
        }
        else
        {
            // Only a string can be left here, since CallError has refused the other types;
            // std::get therefore cannot throw.
            fields.emplace_back(std::get<std::string>(arg));
        }
    }
    return {CallLine(call.name, std::move(fields)), {}};
}

CallLine::Result<CallLine> CallLine::Parse(std::string_view line)
{
    // The fields are read one by one off the line: every action passes here, and a list of
    // pieces would be one more allocation each time.
    const std::size_t nameEnd = line.find(',');
    // With no comma nameEnd is npos, and substr then takes the whole line as the name.
    const std::string_view name = line.substr(0, nameEnd);
    const CallLineSpec* spec = FindSpec(name);
    if (spec == nullptr)
    {
        return {std::nullopt, "unknown call " + Quoted(name) + " in line " + Quoted(line)};
    }
    // Each field has one comma before it, so commas and fields are equal in number: "OnBid,50,2"
    // has two of each. A comma at the end counts as one more, empty field.
    const auto count = static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
    if (count != spec->fields.size())
    {
        return {std::nullopt, CountError(name, spec->fields.size(), count) + " in line " + Quoted(line)};
    }
    std::size_t next = nameEnd == std::string_view::npos ? line.size() : nameEnd + 1;
    // Returns the text up to the next comma and steps past it. In "OnBid,50,2" next starts at 6,
    // gives "50", moves to 9, gives "2" and ends at 11, one past the length of 10. A further call
    // would make substr throw, so the loop must not ask for more pieces than the commas counted
    // above.
    auto nextPiece = [&line, &next]
    {
        const std::size_t comma = line.find(',', next);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        const std::string_view piece = line.substr(next, end - next);
        next = end + 1;
        return piece;
    };

    std::vector<CallField> fields;
    fields.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::string_view text = nextPiece();
        switch (spec->fields[i])
        {
        case K::Int:
        case K::Money:
        {
            const std::optional<int> value = ParseInt(text);
            if (!value)
            {
                return {std::nullopt, "call \"" + std::string(name) + "\" field " + std::to_string(i + 1) +
                                          " is not an integer: " + Quoted(text)};
            }
            if (spec->fields[i] == K::Money && !IsAmount(*value))
            {
                return {std::nullopt, "call \"" + std::string(name) + "\" field " + std::to_string(i + 1) +
                                          " is not an amount of money: " + Quoted(text)};
            }
            fields.emplace_back(*value);
            break;
        }
        case K::Bool:
            if (text != "True" && text != "False")
            {
                return {std::nullopt, "call \"" + std::string(name) + "\" field " + std::to_string(i + 1) +
                                          " is not \"True\" or \"False\": " + Quoted(text)};
            }
            fields.emplace_back(text == "True");
            break;
        case K::CardList:
            // Pieces that are not card ids are skipped when the list is resolved, as peers expect.
            fields.emplace_back(std::string(text));
            break;
        }
    }
    // Name and card lists are copied into strings, so the result does not depend on the text the
    // caller passed in.
    return {CallLine(std::string(name), std::move(fields)), {}};
}

std::string CallLine::Text() const
{
    // Written from the values, not from the text once read: a line parsed from "OnBid,050,2" comes
    // back as "OnBid,50,2".
    return Joined(mName, mFields);
}

} // namespace QBX::Tessera::Landvell
