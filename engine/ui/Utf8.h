/*
 * Reads and edits UTF-8 text one code point at a time, without state between calls. SequenceLength
 * sizes a sequence from its lead byte, Next uses that to decode and advance, and Count repeats
 * Next to the end, so a broken piece counts as one. PopBack and Append work on the end of a
 * string.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8
{

// Length in bytes of the sequence starting with this lead byte (1 for a stray byte, so that
// broken text still advances).
inline std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
    {
        return 1;
    }
    // The leading one bits give the length: 110xxxxx shifted right by 5 is 6, so two bytes. The
    // next two tests match 1110xxxx and 11110xxx.
    if ((lead >> 5) == 0x6)
    {
        return 2;
    }
    if ((lead >> 4) == 0xE)
    {
        return 3;
    }
    if ((lead >> 3) == 0x1E)
    {
        return 4;
    }
    return 1;
}

// Splits off the next code point; returns its bytes and the decoded value (U+FFFD when broken).
inline std::string_view Next(std::string_view text, std::size_t& pos, char32_t& cp)
{
    const std::size_t start = pos;
    // Needs pos below text.size(), as the byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t len = SequenceLength(lead);
    // A sequence cut off by the end of the text is taken as one broken byte, so pos never passes
    // the end.
    if (pos + len > text.size())
    {
        len = 1;
    }
    cp = 0xFFFD;
    if (len == 1)
    {
        cp = lead < 0x80 ? lead : 0xFFFD;
    }
    else
    {
        // Keeps only the payload bits of the lead: for three bytes the mask is 0x0F. E2 82 AC then
        // builds 0x2, 0x82 and 0x20AC.
        char32_t v = lead & (0xFF >> (len + 1));
        bool ok = true;
        for (std::size_t i = 1; i < len; ++i)
        {
            const auto b = static_cast<unsigned char>(text[pos + i]);
            if ((b & 0xC0) != 0x80)
            {
                ok = false;
                // Stops before the offending byte, which may begin the next character: E2 41 42
                // gives one broken byte, then A, then B.
                len = i;
                break;
            }
            v = (v << 6) | (b & 0x3F);
        }
        cp = ok ? v : 0xFFFD;
    }
    pos += len;
    return text.substr(start, len);
}

inline std::size_t Count(std::string_view text)
{
    std::size_t n = 0;
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size())
    {
        Next(text, pos, cp);
        ++n;
    }
    return n;
}

// Removes the last code point; false when the text was empty.
inline bool PopBack(std::string& text)
{
    if (text.empty())
    {
        return false;
    }
    std::size_t i = text.size() - 1;
    // Backs over continuation bytes (10xxxxxx) to the lead, stopping at index 0 even if none is
    // found.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
    {
        --i;
    }
    text.erase(i);
    return true;
}

inline void Append(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        // 0xE9 becomes C3 A9: the top bits go in the lead, the low six in the continuation byte.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace engine::utf8
