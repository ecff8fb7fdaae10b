#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine
{

// Objects keep their members in the order the text gives them, as the data files are written.
using JsonValue = nlohmann::ordered_json;

// How forgiving the reader is. Plain JSON plus a comma before a closing bracket is the default;
// the save texts also close an object with "]" and leave their outermost object open.
struct JsonReadOptions
{
    bool trailingCommas = true; // a comma after a value, directly before "]" or "}"
    bool anyCloser = false;     // "]" or "}" closes the innermost container, whatever opened it
    bool closeAtEnd = false;    // containers still open when the text ends are closed there

    static constexpr JsonReadOptions SaveText() { return {true, true, true}; }
};

struct JsonError
{
    std::size_t line = 0;   // 1-based
    std::size_t column = 0; // 1-based, in bytes
    std::size_t offset = 0; // 0-based byte offset into the text
    std::string message;    // what was found and what was expected

    // "line 2, column 7: ..."
    std::string Describe() const;
};

// Either the tree or the error, never both.
class JsonResult
{
  public:
    static JsonResult Success(JsonValue value);
    static JsonResult Failure(JsonError error);

    bool Ok() const { return mOk; }
    explicit operator bool() const { return mOk; }
    // The tree; null after a failure.
    const JsonValue& Value() const { return mValue; }
    JsonValue& Value() { return mValue; }
    // The error; empty after a success.
    const JsonError& Error() const { return mError; }

  private:
    bool mOk = false;
    JsonValue mValue;
    JsonError mError;
};

class Json
{
  public:
    // Never throws: broken text comes back as an error that says where and what.
    static JsonResult Parse(std::string_view text, const JsonReadOptions& options = {});
    // Compact text; invalid UTF-8 in strings is replaced instead of failing.
    static std::string Dump(const JsonValue& value);
    // The text as the inside of a JSON string (quotes, backslashes and control characters
    // escaped), for texts that are assembled by hand.
    static std::string Escape(std::string_view text);
};

} // namespace engine
