#include "engine/Json.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

constexpr std::size_t kNone = std::string_view::npos;

// Rewrites what the options forgive into plain JSON, byte for byte in place (a forgiven comma
// becomes a blank, a forgiven closer the right one), so that every position the strict parser
// reports is a position in the caller's text. Closers for containers left open are appended.
// Anything not forgiven is left alone for the strict parser to report. Nothing when the text
// needs no change (the caller parses it as it stands).
std::optional<std::string> Prepare(std::string_view text, const JsonReadOptions& options)
{
    std::optional<std::string> out;
    auto change = [&out, text](std::size_t at, char c)
    {
        if (!out)
        {
            out.emplace(text);
        }
        (*out)[at] = c;
    };
    std::vector<char> open;
    bool inString = false;
    bool afterValue = false;   // the last significant byte ended a value
    std::size_t comma = kNone; // a comma that followed a value and has seen nothing since

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // To the closing quote: the next one not escaped by an odd run of backslashes.
            const void* quote = std::memchr(text.data() + i, '"', text.size() - i);
            if (quote == nullptr)
            {
                i = text.size();
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
            std::size_t slashes = 0;
            while (slashes < i && text[i - 1 - slashes] == '\\')
            {
                ++slashes;
            }
            if (slashes % 2 == 0)
            {
                inString = false;
                afterValue = true;
            }
            continue;
        }
        switch (c)
        {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            break;
        case '"':
            inString = true;
            comma = kNone;
            afterValue = false;
            break;
        case ',':
            comma = afterValue ? i : kNone;
            afterValue = false;
            break;
        case '{':
        case '[':
            open.push_back(c);
            comma = kNone;
            afterValue = false;
            break;
        case '}':
        case ']':
        {
            if (comma != kNone && options.trailingCommas)
            {
                change(comma, ' ');
            }
            comma = kNone;
            if (open.empty())
            {
                return out;
            }
            const char expected = open.back() == '{' ? '}' : ']';
            if (c != expected)
            {
                if (!options.anyCloser)
                {
                    return out;
                }
                change(i, expected);
            }
            open.pop_back();
            afterValue = true;
            break;
        }
        default: // ':' and the bytes of numbers and literals
            comma = kNone;
            afterValue = c != ':';
            break;
        }
    }
    if (options.closeAtEnd && !inString)
    {
        if (comma != kNone && options.trailingCommas)
        {
            change(comma, ' ');
        }
        if (!open.empty() && !out)
        {
            out.emplace(text);
        }
        for (auto it = open.rbegin(); it != open.rend(); ++it)
        {
            out->push_back(*it == '{' ? '}' : ']');
        }
    }
    return out;
}

// Listens to a failed parse only for its error; the tree is built by the normal parse.
class ErrorCatcher final : public nlohmann::json_sax<JsonValue>
{
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override
    {
        mPosition = position;
        mWhat = ex.what();
        return false;
    }

    std::optional<std::size_t> mPosition;
    std::string mWhat;
};

// The library's text starts with its own id and position; keep what was found and expected.
std::string Reason(const std::string& what)
{
    std::size_t start = what.find("column ");
    if (start != std::string::npos)
    {
        start = what.find(": ", start);
    }
    if (start == std::string::npos)
    {
        start = what.find("] ");
    }
    return start == std::string::npos ? what : what.substr(start + 2);
}

JsonError ErrorAt(std::string_view text, std::size_t position, std::string message)
{
    JsonError error;
    // The library counts bytes read, the offending one included.
    error.offset = std::min(position > 0 ? position - 1 : 0, text.size());
    const std::string_view before = text.substr(0, error.offset);
    error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    error.column = error.offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    error.message = std::move(message);
    return error;
}

} // namespace

std::string JsonError::Describe() const
{
    return fmt::format("line {}, column {}: {}", line, column, message);
}

JsonResult JsonResult::Success(JsonValue value)
{
    JsonResult result;
    result.mOk = true;
    result.mValue = std::move(value);
    return result;
}

JsonResult JsonResult::Failure(JsonError error)
{
    JsonResult result;
    result.mError = std::move(error);
    return result;
}

JsonResult Json::Parse(std::string_view text, const JsonReadOptions& options)
{
    const std::optional<std::string> changed = Prepare(text, options);
    const std::string_view prepared = changed ? std::string_view(*changed) : text;
    try
    {
        JsonValue value = JsonValue::parse(prepared, nullptr, false);
        if (!value.is_discarded())
        {
            return JsonResult::Success(std::move(value));
        }
        ErrorCatcher catcher;
        JsonValue::sax_parse(prepared, &catcher);
        if (catcher.mPosition && *catcher.mPosition > text.size() && prepared.size() > text.size())
        {
            // The fault lies in the closers we appended: what the text lacks is its end, so
            // report it as the strict parser sees the text without them.
            catcher = ErrorCatcher();
            JsonValue::sax_parse(prepared.substr(0, text.size()), &catcher);
        }
        if (catcher.mPosition)
        {
            return JsonResult::Failure(ErrorAt(text, *catcher.mPosition, Reason(catcher.mWhat)));
        }
    }
    catch (const nlohmann::json::exception& ex)
    {
        return JsonResult::Failure(ErrorAt(text, text.size() + 1, Reason(ex.what())));
    }
    return JsonResult::Failure(ErrorAt(text, text.size() + 1, "not valid JSON"));
}

std::string Json::Dump(const JsonValue& value)
{
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::string Json::Escape(std::string_view text)
{
    const std::string quoted =
        JsonValue(std::string(text)).dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

} // namespace engine
