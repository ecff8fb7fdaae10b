#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

enum class TextOverflow
{
    Overflow, // lines past the rectangle are still drawn
    Truncate, // lines that do not fit the height are dropped
    Ellipsis, // as truncate, and the last line shown (or a too-wide unwrapped line) ends in "..."
};

// One run placed on a line; x is from the line's left edge.
struct TextLayoutRun
{
    std::string text;
    TextStyle style;
    bool hasColor = false;
    Color color{};
    int spriteIndex = -1;
    std::string spriteName;
    float x = 0.0f;
    float width = 0.0f;

    bool IsSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
};

// x and y of a line are offsets of its top-left corner from the rectangle's top-left, y downwards.
struct TextLine
{
    std::vector<TextLayoutRun> runs;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLayout
{
    float fontSize = 0.0f; // after auto-size
    std::vector<TextLine> lines;
    float width = 0.0f;  // widest line
    float height = 0.0f; // all lines shown
    bool truncated = false;
    bool brokeWord = false; // a word wider than the line was broken between characters
};

// Text with optional markup (see RichText), font size, alignment, auto-size and overflow.
// Auto-size picks the largest size at which the text fits and no word is broken between its
// characters, so that a long name shrinks before it splits mid-word.
// Sizes are in the canvas's reference units; the draw list scales them to pixels.
class Label : public Cloneable<Label, Graphic>, public LayoutSource
{
  public:
    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    // What the player reads: the text with its tags taken out.
    std::string PlainText() const;
    const std::vector<TextRun>& Runs() const;

    bool RichTextEnabled() const { return mRichText; }
    void SetRichText(bool on);
    float FontSize() const { return mFontSize; }
    void SetFontSize(float size);
    bool Bold() const { return mBold; }
    void SetBold(bool on);
    bool Italic() const { return mItalic; }
    void SetItalic(bool on);
    engine::Alignment GetAlignment() const { return mAlignment; }
    void SetAlignment(engine::Alignment alignment);
    bool AutoSize() const { return mAutoSize; }
    float AutoSizeMin() const { return mAutoSizeMin; }
    float AutoSizeMax() const { return mAutoSizeMax; }
    void SetAutoSize(bool on, float minSize = 10.0f, float maxSize = 72.0f);
    TextOverflow Overflow() const { return mOverflow; }
    void SetOverflow(TextOverflow overflow);
    bool WordWrap() const { return mWordWrap; }
    void SetWordWrap(bool on);
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float factor);

    // The text laid out in the label's current rectangle.
    const TextLayout& Layout() const;
    // The text laid out in a rectangle of the given size.
    TextLayout LayoutIn(Vector2 size) const;
    // Font size used after auto-size.
    float DisplayFontSize() const { return Layout().fontSize; }

    // Width of the text on one line per explicit line break; height wrapped at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
    detail::PartRole Role() const override { return detail::PartRole::Label; }

  private:
    void Changed();
    TextLayout Build(float fontSize, float maxWidth, bool wrap) const;
    TextLayout Place(TextLayout layout, Vector2 size) const;

    std::string mText;
    bool mRichText = true;
    float mFontSize = 36.0f;
    bool mBold = false;
    bool mItalic = false;
    engine::Alignment mAlignment = engine::Alignment::UpperLeft;
    bool mAutoSize = false;
    float mAutoSizeMin = 10.0f;
    float mAutoSizeMax = 72.0f;
    TextOverflow mOverflow = TextOverflow::Overflow;
    bool mWordWrap = true;
    float mLineSpacing = 1.0f;

    // Caches, keyed by what they were made from.
    std::uint64_t mVersion = 1;
    mutable std::uint64_t mRunsVersion = 0;
    mutable std::vector<TextRun> mRuns;
    mutable std::uint64_t mLayoutVersion = 0;
    mutable std::uint64_t mLayoutMeasure = 0;
    mutable Vector2 mLayoutSize{-1.0f, -1.0f};
    mutable TextLayout mLayout;
    mutable std::uint64_t mPrefWidthVersion = 0;
    mutable std::uint64_t mPrefWidthMeasure = 0;
    mutable float mPrefWidth = 0.0f;
};

} // namespace engine
