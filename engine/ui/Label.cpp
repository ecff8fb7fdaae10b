/*
 * Turns a label's text into positioned lines of styled runs. Runs parses the text, Build fills and
 * measures lines at one font size, and Place cuts, ellipsises and aligns them in a given size.
 * LayoutIn joins these steps and searches for the font size when auto size is on. Results are
 * cached against mVersion, so a setter that changes the outcome has to raise it, directly or
 * through Changed.
 */
#include "engine/ui/Label.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Utf8.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine
{

namespace
{

// Slack for size comparisons, so rounding in summed widths does not wrap or cut text that just
// fits.
constexpr float kEps = 0.01f;
constexpr const char* kEllipsis = "...";

enum class AtomKind
{
    Word,
    Space,
    Newline,
    Sprite,
};

// A piece that line filling places as one, unless a word is too wide for a line. The run index
// leads back to its style and colour; text stays empty for sprites and newlines.
struct Atom
{
    AtomKind kind;
    std::size_t run;
    std::string text;
};

// Keeps the order of the text: "a  b\nc" gives word, space (both blanks in one), word, newline,
// word. The end of a run also ends an atom, since an atom has one style.
std::vector<Atom> SplitAtoms(const std::vector<TextRun>& runs)
{
    std::vector<Atom> atoms;
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        const TextRun& r = runs[i];
        if (r.IsSprite())
        {
            atoms.push_back({AtomKind::Sprite, i, {}});
            continue;
        }
        const std::string& t = r.text;
        std::size_t pos = 0;
        while (pos < t.size())
        {
            const char c = t[pos];
            if (c == '\n')
            {
                atoms.push_back({AtomKind::Newline, i, {}});
                ++pos;
                continue;
            }
            const bool space = c == ' ' || c == '\t';
            std::size_t end = pos;
            while (end < t.size() && t[end] != '\n' && ((t[end] == ' ' || t[end] == '\t') == space))
            {
                ++end;
            }
            atoms.push_back({space ? AtomKind::Space : AtomKind::Word, i, t.substr(pos, end - pos)});
            pos = end;
        }
    }
    return atoms;
}

} // namespace

// The new version makes the cached runs, layout and preferred width stale; they are recomputed
// when next asked for.
void Label::Changed()
{
    DrawChanges::Note();
    ++mVersion;
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void Label::SetText(std::string text)
{
    if (text == mText)
    {
        return;
    }
    mText = std::move(text);
    Changed();
}

void Label::SetRichText(bool on)
{
    if (on != mRichText)
    {
        mRichText = on;
        Changed();
    }
}

void Label::SetFontSize(float size)
{
    if (size != mFontSize)
    {
        mFontSize = std::max(0.0f, size);
        Changed();
    }
}

void Label::SetBold(bool on)
{
    if (on != mBold)
    {
        mBold = on;
        Changed();
    }
}

void Label::SetItalic(bool on)
{
    if (on != mItalic)
    {
        mItalic = on;
        Changed();
    }
}

void Label::SetAlignment(engine::Alignment alignment)
{
    if (alignment != mAlignment)
    {
        mAlignment = alignment;
        ++mVersion; // placement only: no size changes
    }
}

// Bounds given in the wrong order are swapped: 40 and 10 become 10 and 40. A negative minimum is
// raised to 0.
void Label::SetAutoSize(bool on, float minSize, float maxSize)
{
    mAutoSize = on;
    mAutoSizeMin = std::max(0.0f, std::min(minSize, maxSize));
    mAutoSizeMax = std::max(minSize, maxSize);
    Changed();
}

void Label::SetOverflow(TextOverflow overflow)
{
    if (overflow != mOverflow)
    {
        mOverflow = overflow;
        Changed();
    }
}

void Label::SetWordWrap(bool on)
{
    if (on != mWordWrap)
    {
        mWordWrap = on;
        Changed();
    }
}

void Label::SetLineSpacing(float factor)
{
    if (factor != mLineSpacing)
    {
        mLineSpacing = std::max(0.0f, factor);
        Changed();
    }
}

// Parses on the first call after a change; the returned reference is to the cache, which a later
// call may overwrite. Empty plain text gives no runs, and Build then returns a layout without
// lines.
const std::vector<TextRun>& Label::Runs() const
{
    if (mRunsVersion != mVersion)
    {
        if (mRichText)
        {
            mRuns = RichText::Parse(mText);
        }
        else
        {
            mRuns.clear();
            if (!mText.empty())
            {
                TextRun r;
                r.text = mText;
                mRuns.push_back(std::move(r));
            }
        }
        mRunsVersion = mVersion;
    }
    return mRuns;
}

std::string Label::PlainText() const
{
    std::string out;
    for (const TextRun& r : Runs())
    {
        out += r.text;
    }
    return out;
}

// Fills lines with atoms, joins the atoms into styled runs, then measures; height limits and
// alignment are left to Place. An infinite width with wrap off gives the natural size. brokeWord
// reports a split word, which LayoutIn counts as not fitting.
TextLayout Label::Build(float fontSize, float maxWidth, bool wrap) const
{
    const std::vector<TextRun>& runs = Runs();
    auto styleOf = [&](std::size_t run)
    {
        const TextRun& r = runs[run];
        return TextStyle{r.size.Resolve(fontSize), mBold || r.bold, mItalic || r.italic};
    };
    auto pieceWidth = [&](const Atom& a)
    {
        if (a.kind == AtomKind::Sprite)
        {
            return styleOf(a.run).size;
        }
        return TextMeasure::Width(a.text, styleOf(a.run));
    };

    // Greedy line filling over words; a word wider than a whole line is broken between characters.
    std::vector<std::vector<Atom>> lines(1);
    bool brokeWord = false;
    float x = 0.0f;
    auto newLine = [&]
    {
        lines.emplace_back();
        x = 0.0f;
    };
    auto lineHasContent = [&]
    {
        for (const Atom& a : lines.back())
        {
            if (a.kind != AtomKind::Space)
            {
                return true;
            }
        }
        return false;
    };
    for (const Atom& atom : SplitAtoms(runs))
    {
        if (atom.kind == AtomKind::Newline)
        {
            newLine();
            continue;
        }
        if (atom.kind == AtomKind::Space)
        {
            lines.back().push_back(atom);
            x += pieceWidth(atom);
            continue;
        }
        const float w = pieceWidth(atom);
        // x already includes the blanks before the word. At 10 units a character and a width of
        // 50, "ab cde" would reach 60, so "cde" wraps. A line holding only blanks is not wrapped,
        // as that would leave an empty line above.
        if (wrap && x + w > maxWidth + kEps && lineHasContent())
        {
            // Trailing blanks stay out of the wrapped line.
            while (!lines.back().empty() && lines.back().back().kind == AtomKind::Space)
            {
                lines.back().pop_back();
            }
            newLine();
        }
        if (wrap && atom.kind == AtomKind::Word && w > maxWidth + kEps)
        {
            brokeWord = true;
            std::string chunk;
            std::size_t pos = 0;
            char32_t cp = 0;
            while (pos < atom.text.size())
            {
                const std::string_view ch = utf8::Next(atom.text, pos, cp);
                std::string tryChunk = chunk + std::string(ch);
                // A chunk needs one character before it can be cut, so even a line narrower than a
                // character takes one and the loop advances. At 10 units a character and a width
                // of 25, "abcde" gives "ab", "cd" and "e".
                if (!chunk.empty() && x + TextMeasure::Width(tryChunk, styleOf(atom.run)) > maxWidth + kEps)
                {
                    lines.back().push_back({AtomKind::Word, atom.run, chunk});
                    newLine();
                    chunk = std::string(ch);
                }
                else
                {
                    chunk = std::move(tryChunk);
                }
            }
            if (!chunk.empty())
            {
                Atom rest{AtomKind::Word, atom.run, chunk};
                x += pieceWidth(rest);
                lines.back().push_back(std::move(rest));
            }
            continue;
        }
        lines.back().push_back(atom);
        x += w;
    }

    TextLayout out;
    out.fontSize = fontSize;
    out.brokeWord = brokeWord;
    if (runs.empty())
    {
        return out;
    }
    for (auto& atoms : lines)
    {
        // Trailing blanks of a line take no room (see measureLine).
        TextLine line;
        float lineHeight = 0.0f;
        for (const Atom& a : atoms)
        {
            const TextStyle style = styleOf(a.run);
            lineHeight = std::max(lineHeight, TextMeasure::LineHeight(style.size));
            const TextRun& src = runs[a.run];
            if (a.kind == AtomKind::Sprite)
            {
                TextLayoutRun r;
                r.style = style;
                r.spriteIndex = src.spriteIndex;
                r.spriteName = src.spriteName;
                r.hasColor = src.hasColor;
                r.color = src.color;
                line.runs.push_back(std::move(r));
                continue;
            }
            // Atoms that look alike are joined again, so "one two" in one style becomes one run.
            // Colours are compared only when set, and a sprite always ends the run before it.
            if (!line.runs.empty() && !line.runs.back().IsSprite() &&
                line.runs.back().style.size == style.size && line.runs.back().style.bold == style.bold &&
                line.runs.back().style.italic == style.italic && line.runs.back().hasColor == src.hasColor &&
                (!src.hasColor || line.runs.back().color == src.color))
            {
                line.runs.back().text += a.text;
                continue;
            }
            TextLayoutRun r;
            r.text = a.text;
            r.style = style;
            r.hasColor = src.hasColor;
            r.color = src.color;
            line.runs.push_back(std::move(r));
        }
        // A line without atoms, as between two newlines, takes the base font's height instead of
        // collapsing.
        if (lineHeight == 0.0f)
        {
            lineHeight = TextMeasure::LineHeight(fontSize);
        }
        line.height = lineHeight * mLineSpacing;
        out.lines.push_back(std::move(line));
    }
    // A run's own width keeps its trailing blanks, since later runs start after them, but the line
    // ends at its last visible content. At 10 units a character, "ab  " is a run of 40 on a line
    // of 20.
    auto measureLine = [](TextLine& line)
    {
        float cursor = 0.0f;
        float contentEnd = 0.0f;
        for (TextLayoutRun& r : line.runs)
        {
            r.x = cursor;
            r.width = r.IsSprite() ? r.style.size : TextMeasure::Width(r.text, r.style);
            cursor += r.width;
            // Blanks at the end of a line do not count towards its width.
            std::string_view t = r.text;
            std::size_t keep = t.find_last_not_of(" \t");
            if (r.IsSprite())
            {
                contentEnd = cursor;
            }
            else if (keep != std::string_view::npos)
            {
                contentEnd =
                    r.x +
                    (keep + 1 == t.size() ? r.width : TextMeasure::Width(t.substr(0, keep + 1), r.style));
            }
        }
        line.width = contentEnd;
    };
    for (TextLine& line : out.lines)
    {
        measureLine(line);
        out.width = std::max(out.width, line.width);
        out.height += line.height;
    }
    return out;
}

// Drops lines first, adds dots next and aligns last, because alignment needs the final widths and
// height.
TextLayout Label::Place(TextLayout layout, Vector2 size) const
{
    const bool cutHeight = mOverflow != TextOverflow::Overflow && size.y >= 0.0f;
    if (cutHeight && layout.height > size.y + kEps)
    {
        float used = 0.0f;
        std::size_t keep = 0;
        while (keep < layout.lines.size() && used + layout.lines[keep].height <= size.y + kEps)
        {
            used += layout.lines[keep].height;
            ++keep;
        }
        layout.lines.resize(keep);
        layout.truncated = true;
    }
    auto remeasure = [](TextLine& line)
    {
        float cursor = 0.0f;
        for (TextLayoutRun& r : line.runs)
        {
            r.x = cursor;
            r.width = r.IsSprite() ? r.style.size : TextMeasure::Width(r.text, r.style);
            cursor += r.width;
        }
        line.width = cursor;
    };
    // Shortens the line from its end until the dots fit in the last run's style. Text cut down to
    // zero width ends the loop, so a limit narrower than the dots still shows the dots.
    auto ellipsise = [&](TextLine& line, float limit)
    {
        while (!line.runs.empty())
        {
            TextLayoutRun& last = line.runs.back();
            const float dots = TextMeasure::Width(kEllipsis, last.style);
            if (line.width + dots <= limit + kEps || line.width == 0.0f)
            {
                break;
            }
            if (last.IsSprite() || last.text.empty())
            {
                line.runs.pop_back();
            }
            else
            {
                // Blanks bared by the cut go too, so "ab cd" can become "ab..." but not "ab ...".
                utf8::PopBack(last.text);
                while (!last.text.empty() && last.text.back() == ' ')
                {
                    last.text.pop_back();
                }
            }
            remeasure(line);
        }
        if (line.runs.empty())
        {
            return;
        }
        TextLayoutRun& last = line.runs.back();
        if (last.IsSprite())
        {
            TextLayoutRun dots;
            dots.style = last.style;
            dots.text = kEllipsis;
            line.runs.push_back(std::move(dots));
        }
        else
        {
            last.text += kEllipsis;
        }
        remeasure(line);
    };
    if (mOverflow == TextOverflow::Ellipsis)
    {
        // The last kept line gets dots even when it is short, to show that lines below it are
        // gone. The loop after it handles lines that are too wide.
        if (layout.truncated && !layout.lines.empty())
        {
            ellipsise(layout.lines.back(), size.x);
        }
        for (TextLine& line : layout.lines)
        {
            if (line.width > size.x + kEps)
            {
                ellipsise(line, size.x);
                layout.truncated = true;
            }
        }
    }
    layout.width = 0.0f;
    layout.height = 0.0f;
    for (const TextLine& line : layout.lines)
    {
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
    }
    // The free space is split by the alignment's share: at 0.5, text 40 high in a height of 100
    // starts at y 30. Text larger than the box gives a negative offset and sticks out by that
    // share.
    float y = (size.y - layout.height) * AlignmentShare(mAlignment, 1);
    for (TextLine& line : layout.lines)
    {
        line.x = (size.x - line.width) * AlignmentShare(mAlignment, 0);
        line.y = y;
        y += line.height;
    }
    return layout;
}

TextLayout Label::LayoutIn(Vector2 size) const
{
    const bool wrap = mWordWrap && size.x > 0.0f;
    float fontSize = mFontSize;
    if (mAutoSize)
    {
        auto fits = [&](float s)
        {
            const TextLayout l = Build(s, size.x, wrap);
            // Wrapped text needs no width check, as a word too wide for the line shows up in
            // brokeWord. Unwrapped text never breaks words, so there the width decides.
            return l.height <= size.y + kEps && (wrap || l.width <= size.x + kEps) && !l.brokeWord;
        };
        if (fits(mAutoSizeMax))
        {
            fontSize = mAutoSizeMax;
        }
        else
        {
            // The largest whole size that fits; the minimum when none does.
            int lo = static_cast<int>(std::ceil(mAutoSizeMin));
            int hi = static_cast<int>(std::floor(mAutoSizeMax));
            // The maximum has just failed, so a whole one is left out: bounds of 10 and 20 search
            // 10 to 19, while 10 and 20.5 search 10 to 20.
            if (static_cast<float>(hi) >= mAutoSizeMax)
            {
                --hi;
            }
            fontSize = mAutoSizeMin;
            // Halving relies on smaller sizes fitting whenever a larger one does. From 10 to 19 it
            // tries 14, then 17 if that fits or 11 if not.
            while (lo <= hi)
            {
                const int mid = lo + (hi - lo) / 2;
                if (fits(static_cast<float>(mid)))
                {
                    fontSize = static_cast<float>(mid);
                    lo = mid + 1;
                }
                else
                {
                    hi = mid - 1;
                }
            }
        }
    }
    return Place(Build(fontSize, size.x, wrap), size);
}

const TextLayout& Label::Layout() const
{
    const Object& o = GetObject();
    const Vector2 size = o.Rect() != nullptr ? o.LocalRect().Size() : Vector2{};
    // The rectangle and the text metrics can change without mVersion moving, so both are part of
    // the check.
    if (mLayoutVersion != mVersion || mLayoutMeasure != TextMeasure::Version() || !(mLayoutSize == size))
    {
        mLayout = LayoutIn(size);
        mLayoutVersion = mVersion;
        mLayoutMeasure = TextMeasure::Version();
        mLayoutSize = size;
    }
    return mLayout;
}

// The widest line without wrapping, at the largest size when auto size is on. The rectangle plays
// no part, so the cache does not check it.
float Label::PreferredWidth() const
{
    if (mPrefWidthVersion != mVersion || mPrefWidthMeasure != TextMeasure::Version())
    {
        mPrefWidth =
            Build(mAutoSize ? mAutoSizeMax : mFontSize, std::numeric_limits<float>::infinity(), false).width;
        mPrefWidthVersion = mVersion;
        mPrefWidthMeasure = TextMeasure::Version();
    }
    return mPrefWidth;
}

// Wraps at the object's current width, so that width must be settled before this height is right.
// It is rebuilt on each call and counts lines that Place would cut.
float Label::PreferredHeight() const
{
    const Object& o = GetObject();
    const float width = o.Rect() != nullptr ? o.LocalRect().width : 0.0f;
    const bool wrap = mWordWrap && width > 0.0f;
    return Build(mAutoSize ? mAutoSizeMax : mFontSize, width, wrap).height;
}

} // namespace engine
