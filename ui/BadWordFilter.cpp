/*
 * Finds and masks listed words in player names by walking the text byte by byte. The list is read
 * once from a resource, and one shared filter keeps each row both as given and folded to lower
 * case. A search tries the folded row at each word boundary of the folded text, and the positions
 * found are applied to the unfolded text. The static checks at the end stop empty input before it
 * reaches the filter, which throws on it.
 */
#include "ui/BadWordFilter.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <stdexcept>

namespace
{

// Lower case for ASCII and for the two-byte UTF-8 capitals of the Latin-1 block (À to Þ, not ×),
// which keeps every byte where it was, so a match found in the folded text masks the original.
std::string Fold(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z')
        {
            out[i] = static_cast<char>(c + 32);
        }
        else if (c == 0xC3 && i + 1 < out.size())
        {
            // "É" is the bytes C3 89 and becomes C3 A9, "é": only the second byte changes, by
            // 0x20.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
            {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return out;
}

// Letters, digits and "_" are word characters; bytes of non-ASCII characters count as letters.
bool IsWordByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

bool WordBefore(std::string_view text, std::size_t at)
{
    return at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]));
}

bool WordAt(std::string_view text, std::size_t at)
{
    return at < text.size() && IsWordByte(static_cast<unsigned char>(text[at]));
}

// True where exactly one side is a word byte. In "ab!" these are positions 0 and 2; position 3 is
// none, as "!" and the text's end both count as non-word. The middle of a multi-byte character is
// never a boundary, so no match starts inside one.
bool IsBoundary(std::string_view text, std::size_t at)
{
    return WordBefore(text, at) != WordAt(text, at);
}

// Bytes of the UTF-8 character that starts at the position.
std::size_t CharLength(std::string_view text, std::size_t at)
{
    const auto c = static_cast<unsigned char>(text[at]);
    // The first byte gives the length, and a stray continuation byte counts as one. The result is
    // cut at the text's end, so a broken last character cannot lead past it. The position must lie
    // inside the text.
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return at + n <= text.size() ? n : text.size() - at;
}

// The end of the shortest match of the row at the position that ends on a word boundary, or
// npos. "*" takes as few characters as it can, "?" one character.
std::size_t MatchFrom(std::string_view text, std::size_t at, std::string_view row, std::size_t r)
{
    while (r < row.size())
    {
        if (row[r] == '*')
        {
            // Tries the rest of the row with no characters taken, then with one more each time, up
            // to the text's end. Row "ab*d" on "abcd e" fails at position 2, where "c" is not "d",
            // then fits at 3 and returns 4. Blanks can be taken as well, because only the rest of
            // the row decides where to stop.
            for (std::size_t next = at;; next += CharLength(text, next))
            {
                const std::size_t end = MatchFrom(text, next, row, r + 1);
                if (end != std::string_view::npos)
                {
                    return end;
                }
                if (next >= text.size())
                {
                    return std::string_view::npos;
                }
            }
        }
        if (at >= text.size())
        {
            return std::string_view::npos;
        }
        if (row[r] == '?')
        {
            at += CharLength(text, at);
            ++r;
            continue;
        }
        if (text[at] != row[r])
        {
            return std::string_view::npos;
        }
        ++at;
        ++r;
    }
    // The row is used up, but the word must end here too: "ab" is not found in "abc".
    return IsBoundary(text, at) ? at : std::string_view::npos;
}

struct Match
{
    std::size_t begin;
    std::size_t end;
};

// The leftmost match at or after the position.
bool FindMatch(std::string_view folded, std::string_view row, std::size_t from, Match& out)
{
    if (row.empty())
    {
        return false;
    }
    for (std::size_t at = from; at < folded.size(); ++at)
    {
        if (!IsBoundary(folded, at))
        {
            continue;
        }
        const std::size_t end = MatchFrom(folded, at, row, 0);
        // A row of only "*" can match nothing at all. Such an empty match is refused, as it would
        // keep the loop in CleanTextProfanity at the same position forever.
        if (end != std::string_view::npos && end > at)
        {
            out = {at, end};
            return true;
        }
    }
    return false;
}

void RequireText(std::string_view text)
{
    if (text.empty())
    {
        throw std::invalid_argument("Text is required");
    }
}

} // namespace

BadWordFilter::ProfanityFilter::ProfanityFilter(std::vector<std::string> blackListWords)
{
    BlackListWords(std::move(blackListWords));
}

void BadWordFilter::ProfanityFilter::BlackListWords(std::vector<std::string> rows)
{
    // Replaces the whole list. Both vectors stay in the same order, and matching reads only the
    // folded one, so they must be changed together.
    mRows = std::move(rows);
    mFoldedRows.clear();
    for (const std::string& row : mRows)
    {
        mFoldedRows.push_back(Fold(row));
    }
}

std::string BadWordFilter::ProfanityFilter::StarCensoredMatch(std::string_view match)
{
    std::string stars;
    // Steps by characters, not bytes: "né" is three bytes long and gives two stars.
    for (std::size_t at = 0; at < match.size(); at += CharLength(match, at))
    {
        stars.push_back('*');
    }
    return stars;
}

bool BadWordFilter::ProfanityFilter::ValidateTextContainsProfanity(std::string_view text) const
{
    RequireText(text);
    const std::string folded = Fold(text);
    Match match{};
    for (const std::string& row : mFoldedRows)
    {
        if (FindMatch(folded, row, 0, match))
        {
            return true;
        }
    }
    return false;
}

std::string BadWordFilter::ProfanityFilter::CleanTextProfanity(std::string_view text) const
{
    RequireText(text);
    std::string current(text);
    // Each row works on the result of the rows before it. The text is folded anew each time
    // because masking a multi-byte character shortens it and moves the positions after it.
    for (const std::string& row : mFoldedRows)
    {
        std::string folded = Fold(current);
        std::string next;
        std::size_t copied = 0;
        Match match{};
        std::size_t from = 0;
        while (FindMatch(folded, row, from, match))
        {
            // With "a bad b" and the row "bad" the match is 2 to 5: "a " is copied, three stars
            // are added, and the tail " b" follows after the loop, giving "a *** b".
            next.append(current, copied, match.begin - copied);
            next += StarCensoredMatch(std::string_view(current).substr(match.begin, match.end - match.begin));
            copied = match.end;
            from = match.end;
        }
        next.append(current, copied, std::string::npos);
        current = std::move(next);
    }
    return current;
}

std::vector<std::string> BadWordFilter::GetBlackList()
{
    // The file is read at the first call only, and callers get a copy of the rows. A missing file
    // leaves the list empty for the rest of the run, so no text is found bad.
    static const std::vector<std::string> rows = []
    {
        std::vector<std::string> out;
        const std::optional<std::string> text = engine::Resources::LoadText("filter/BadWords", {".txt"});
        if (!text)
        {
            engine::Log::Error(
                "filter/BadWords: the name filter's word list is missing; names are not checked");
            return out;
        }
        std::size_t at = 0;
        // The last line needs no line break: its end becomes the text's size, and the next start
        // lies one past it, which ends the loop.
        while (at <= text->size())
        {
            std::size_t end = text->find('\n', at);
            if (end == std::string::npos)
            {
                end = text->size();
            }
            std::string line = text->substr(at, end - at);
            // Trailing blanks and the "\r" of Windows line ends must go, or they would be part of
            // the row and have to match.
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            {
                line.pop_back();
            }
            const std::size_t first = line.find_first_not_of(" \t");
            // Blank lines are dropped, and so are lines whose first character after any indent is
            // "#".
            if (first != std::string::npos && line[first] != '#')
            {
                out.push_back(line.substr(first));
            }
            at = end + 1;
        }
        return out;
    }();
    return rows;
}

BadWordFilter::ProfanityFilter& BadWordFilter::profanityFilter()
{
    // Built at first use and shared by both checks. It is handed out by reference, so rows set
    // through it count for later checks too.
    static ProfanityFilter filter(GetBlackList());
    return filter;
}

bool BadWordFilter::ContainsBadWord(std::string_view text)
{
    if (text.empty())
    {
        engine::Log::Warning("BadWordFilter: Text is required");
        return false;
    }
    return profanityFilter().ValidateTextContainsProfanity(text);
}

std::pair<bool, std::string> BadWordFilter::EvaluateText(std::string_view text)
{
    if (text.empty())
    {
        engine::Log::Warning("BadWordFilter: Text is required");
        return {false, std::string()};
    }
    const ProfanityFilter& filter = profanityFilter();
    // When nothing matches, the second value is the text unchanged.
    return {filter.ValidateTextContainsProfanity(text), filter.CleanTextProfanity(text)};
}
