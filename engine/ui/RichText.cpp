/*
 * Turns a string with angle-bracket tags into a list of styled runs, reduces such a string to its
 * bare text, and reads colours written as hex or by name. One parser object walks the text once
 * from left to right: plain stretches are appended to the run list, and each bracketed body is
 * offered to the tag handler. A recognised tag changes the style state or adds a run and
 * disappears from the output; an unrecognised one stays as ordinary text. The style state is
 * shared between the two paths, so a tag affects only what is appended after it.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine
{

namespace
{

// Works byte by byte and so keeps the length, which Attribute relies on to use positions found in
// the lowered copy on the original text. The cast to unsigned char is needed because tolower is
// undefined for negative char values.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Unquote(std::string_view s)
{
    s = Trim(s);
    // The size test keeps a lone quote character from counting as both opening and closing quote.
    // Spaces inside the quotes are kept.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

std::optional<float> ParseNumber(std::string_view s)
{
    s = Trim(s);
    // from_chars accepts a leading minus but no plus, so one plus is dropped by hand.
    if (!s.empty() && s.front() == '+')
    {
        s.remove_prefix(1);
    }
    if (s.empty())
    {
        return std::nullopt;
    }
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The reader also takes "inf" and "nan", which no size or index means.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    {
        return std::nullopt;
    }
    return v;
}

// A sprite number: whole part of a non-negative number that fits an int. Names typed by other
// players reach this, so a number too large for an index leaves the tag as written.
std::optional<int> ParseSpriteIndex(std::string_view s)
{
    const auto n = ParseNumber(s);
    // The limit is 2 to the power 31, which a float holds exactly, and it is tested first because
    // converting an out-of-range float to int is undefined. "2.7" passes and becomes 2.
    if (!n || *n < 0.0f || *n >= 2147483648.0f)
    {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Bold and italic are depths, colours and sizes are stacks whose last entry applies. Each is
// tracked separately, so tags of different kinds may overlap without being closed in reverse
// order.
struct Style
{
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<RunSize> sizes;
};

// Attribute value of `key=` inside a tag body (the first value when key is empty).
std::optional<std::string> Attribute(std::string_view body, std::string_view key)
{
    // Only the search uses the lowered copy; the value is cut from the original body and keeps its
    // case. The key itself must be passed in lower case.
    const std::string lower = Lower(body);
    std::size_t at = std::string::npos;
    if (key.empty())
    {
        at = lower.find('=');
    }
    else
    {
        std::size_t from = 0;
        while ((from = lower.find(key, from)) != std::string::npos)
        {
            // A match counts only at the start of a word and when followed by '=', with spaces
            // allowed between. Looking for "index" therefore skips "myindex=3".
            const bool startOk = from == 0 || std::isspace(static_cast<unsigned char>(lower[from - 1]));
            std::size_t eq = from + key.size();
            while (eq < lower.size() && lower[eq] == ' ')
            {
                ++eq;
            }
            if (startOk && eq < lower.size() && lower[eq] == '=')
            {
                at = eq;
                break;
            }
            from += key.size();
        }
    }
    if (at == std::string::npos)
    {
        return std::nullopt;
    }
    std::string_view rest = Trim(body.substr(at + 1));
    // For the body sprite name="a b" index=3 and the key "name", the closing quote is at 4 in the
    // rest, so 3 characters are taken: a b. Without a closing quote the value runs to the end of
    // the body.
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\''))
    {
        const char q = rest.front();
        const std::size_t close = rest.find(q, 1);
        return std::string(
            rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    // An unquoted value ends at the first space, or at the end of the body when there is none.
    const std::size_t space = rest.find(' ');
    return std::string(rest.substr(0, space));
}

class Parser
{
  public:
    explicit Parser(std::string_view text) : mText(text) {}

    // Can be called once per parser, since the finished runs are moved out at the end.
    std::vector<TextRun> Run()
    {
        std::size_t pos = 0;
        bool noparse = false;
        while (pos < mText.size())
        {
            const char c = mText[pos];
            if (c == '<')
            {
                const std::size_t close = mText.find('>', pos + 1);
                if (close != std::string_view::npos)
                {
                    const std::string_view body = mText.substr(pos + 1, close - pos - 1);
                    // While noparse is on, the closing noparse tag is the only one acted on;
                    // everything else is shown as written. If it never comes, this holds to the
                    // end of the text.
                    if (noparse)
                    {
                        if (Lower(Trim(body)) == "/noparse")
                        {
                            noparse = false;
                            pos = close + 1;
                            continue;
                        }
                    }
                    else if (ApplyTag(body, noparse))
                    {
                        pos = close + 1;
                        continue;
                    }
                }
            }
            // Reached when there is no closing bracket or the tag was not taken. Only the bracket
            // itself is emitted and scanning resumes right after it, so "<<b>x" shows one bracket
            // and then a bold x.
            if (c == '<')
            {
                Append(std::string_view(&mText[pos], 1));
                ++pos;
                continue;
            }
            // Up to the next bracket nothing can change the style: the stretch joins the run whole.
            const std::size_t next = mText.find('<', pos);
            const std::size_t end = next == std::string_view::npos ? mText.size() : next;
            Append(mText.substr(pos, end - pos));
            pos = end;
        }
        return std::move(mRuns);
    }

  private:
    TextRun Current() const
    {
        TextRun r;
        r.bold = mStyle.bold > 0;
        r.italic = mStyle.italic > 0;
        if (!mStyle.colors.empty())
        {
            r.hasColor = true;
            r.color = mStyle.colors.back();
        }
        if (!mStyle.sizes.empty())
        {
            r.size = mStyle.sizes.back();
        }
        return r;
    }

    // Extends the last run when the style matches, so rejected tags don't split the text around
    // them. A sprite run is never extended: text after it starts a new run.
    void Append(std::string_view chars)
    {
        TextRun style = Current();
        if (!mRuns.empty() && !mRuns.back().IsSprite() && mRuns.back().SameStyle(style))
        {
            mRuns.back().text.append(chars);
            return;
        }
        style.text = std::string(chars);
        mRuns.push_back(std::move(style));
    }

    // True when the tag was recognised (and so is not shown).
    bool ApplyTag(std::string_view rawBody, bool& noparse)
    {
        const std::string_view body = Trim(rawBody);
        if (body.empty())
        {
            return false;
        }
        const std::string lower = Lower(body);
        const bool closing = lower.front() == '/';
        // The name ends at the first '=' or space: "color=red" and "/color" both give "color".
        const std::string name = [&]
        {
            const std::string_view n = std::string_view(lower).substr(closing ? 1 : 0);
            const std::size_t end = n.find_first_of("= ");
            return std::string(Trim(n.substr(0, end)));
        }();

        if (name == "b" || name == "i")
        {
            // These tags take no attributes, so anything beyond the name and slash makes them
            // plain text.
            if (lower.size() != name.size() + (closing ? 1 : 0))
            {
                return false;
            }
            int& depth = name == "b" ? mStyle.bold : mStyle.italic;
            if (closing)
            {
                // Stops at zero so that a stray closing tag can't cancel a later opening one.
                depth = depth > 0 ? depth - 1 : 0;
            }
            else
            {
                ++depth;
            }
            return true;
        }
        if (name == "color")
        {
            if (closing)
            {
                // A closing tag with nothing open is still swallowed; otherwise the enclosing
                // colour, if there is one, applies again.
                if (!mStyle.colors.empty())
                {
                    mStyle.colors.pop_back();
                }
                return true;
            }
            const auto value = Attribute(body, "");
            Color c;
            if (!value || !RichText::ParseColor(Unquote(*value), c))
            {
                return false;
            }
            mStyle.colors.push_back(c);
            return true;
        }
        if (name == "size")
        {
            if (closing)
            {
                if (!mStyle.sizes.empty())
                {
                    mStyle.sizes.pop_back();
                }
                return true;
            }
            const auto value = Attribute(body, "");
            if (!value)
            {
                return false;
            }
            std::string_view v = Trim(Unquote(*value));
            RunSize size;
            // The percent sign is tested before the leading sign, so "+50%" is a percentage of 50.
            // "-4" gives a delta of -4 and "20" an absolute size of 20.
            if (!v.empty() && v.back() == '%')
            {
                const auto n = ParseNumber(v.substr(0, v.size() - 1));
                if (!n)
                {
                    return false;
                }
                size.percent = *n;
            }
            else if (!v.empty() && (v.front() == '+' || v.front() == '-'))
            {
                const auto n = ParseNumber(v.substr(1));
                if (!n)
                {
                    return false;
                }
                size.delta = v.front() == '+' ? *n : -*n;
            }
            else
            {
                const auto n = ParseNumber(v);
                if (!n || *n < 0.0f)
                {
                    return false;
                }
                size.absolute = *n;
            }
            mStyle.sizes.push_back(size);
            return true;
        }
        if (name == "sprite" && !closing)
        {
            // The sprite starts from the current style. It is built in a local and added only once
            // its attributes are read, so a bad index leaves the run list untouched.
            TextRun run = Current();
            if (const auto n = Attribute(body, "name"))
            {
                run.spriteName = *n;
            }
            if (const auto idx = Attribute(body, "index"))
            {
                const auto n = ParseSpriteIndex(*idx);
                if (!n)
                {
                    return false;
                }
                run.spriteIndex = *n;
            }
            if (!run.IsSprite())
            {
                // <sprite=N> gives the number; <sprite="asset" ...> names the sheet, not the sprite.
                const auto first = Attribute(body, "");
                if (!first)
                {
                    return false;
                }
                const auto n = ParseSpriteIndex(*first);
                if (!n)
                {
                    return false;
                }
                run.spriteIndex = *n;
            }
            mRuns.push_back(std::move(run));
            return true;
        }
        if (name == "br" && !closing && lower == "br")
        {
            // A line break is ordinary text in the current style and usually joins the run before
            // it.
            Append("\n");
            return true;
        }
        if (name == "noparse" && !closing && lower == "noparse")
        {
            noparse = true;
            return true;
        }
        return false;
    }

    std::string_view mText;
    Style mStyle;
    std::vector<TextRun> mRuns;
};

} // namespace

namespace RichText
{

std::vector<TextRun> Parse(std::string_view text)
{
    return Parser(text).Run();
}

std::string PlainText(std::string_view text)
{
    if (text.find('<') == std::string_view::npos)
    {
        return std::string(text); // no tag can start: most log lines and names
    }
    std::string out;
    for (const TextRun& r : Parse(text))
    {
        // Sprite runs carry no text, so they vanish here, while a br tag leaves its newline.
        out += r.text;
    }
    return out;
}

// Returns false and leaves the output untouched when the text is neither a valid hex form nor a
// known name.
bool ParseColor(std::string_view text, Color& out)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '#')
    {
        const std::string_view hex = text.substr(1);
        std::vector<int> digits;
        for (char c : hex)
        {
            const int d = HexDigit(c);
            if (d < 0)
            {
                return false;
            }
            digits.push_back(d);
        }
        // Joins two digits into a byte: in "#ff8000", pair(2) is 8 * 16 + 0 = 128. It is called
        // only after the digit count has been checked, which keeps the indexes in range.
        auto pair = [&](std::size_t i) { return digits[i] * 16 + digits[i + 1]; };
        if (digits.size() == 3 || digits.size() == 4)
        {
            // In the short form, multiplying by 17 repeats the digit: f becomes 255 and 8 becomes
            // 136 (hex 88). Alpha is 255 when not given.
            const int a = digits.size() == 4 ? digits[3] * 17 : 255;
            out = Color::FromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17, a);
            return true;
        }
        if (digits.size() == 6 || digits.size() == 8)
        {
            out = Color::FromBytes(pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : 255);
            return true;
        }
        return false;
    }
    struct Named
    {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color::FromBytes(0, 0, 0)},           {"white", Color::FromBytes(255, 255, 255)},
        {"red", Color::FromBytes(255, 0, 0)},           {"green", Color::FromBytes(0, 255, 0)},
        {"blue", Color::FromBytes(0, 0, 255)},          {"yellow", Color::FromBytes(255, 255, 0)},
        {"orange", Color::FromBytes(255, 128, 0)},      {"purple", Color::FromBytes(160, 32, 240)},
        {"grey", Color::FromBytes(128, 128, 128)},      {"gray", Color::FromBytes(128, 128, 128)},
        {"cyan", Color::FromBytes(0, 255, 255)},        {"magenta", Color::FromBytes(255, 0, 255)},
        {"lightblue", Color::FromBytes(173, 216, 230)},
    };
    // The table's names are lower case, so lowering the input makes the match ignore case.
    const std::string lower = Lower(text);
    for (const Named& n : kNames)
    {
        if (lower == n.name)
        {
            out = n.color;
            return true;
        }
    }
    return false;
}

} // namespace RichText

} // namespace engine
