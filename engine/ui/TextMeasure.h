#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine
{

struct TextStyle
{
    float size = 0.0f; // font size in the label's own (reference) units
    bool bold = false;
    bool italic = false;
};

// How wide text is and how tall a line is. Headless runs use a fixed advance per character;
// the window replaces the hooks with real font metrics, so that layout, auto-size and wrapping
// agree with what is drawn.
class TextMeasure
{
  public:
    using WidthFn = std::function<float(std::string_view text, const TextStyle& style)>;
    using LineHeightFn = std::function<float(float size)>;

    // Headless default: every code point advances this share of the font size...
    static constexpr float kDefaultAdvance = 0.5f;
    // ...and a line is this share of the font size tall.
    static constexpr float kDefaultLineHeight = 1.2f;

    static float Width(std::string_view text, const TextStyle& style);
    static float LineHeight(float size);
    // Empty functions restore the headless default.
    static void SetHooks(WidthFn width, LineHeightFn lineHeight);
    // Changes whenever the hooks change, so cached text layouts know to measure again.
    static std::uint64_t Version();
};

} // namespace engine
