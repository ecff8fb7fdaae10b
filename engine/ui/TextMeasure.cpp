/*
 * Answers text size queries from installed functions, or from fixed shares of the font size when
 * there are none, and counts hook changes so that cached layouts can tell they are stale.
 */
#include "engine/ui/TextMeasure.h"

#include "engine/ui/Utf8.h"

#include <utility>

namespace engine
{

namespace
{
TextMeasure::WidthFn sWidth;
TextMeasure::LineHeightFn sLineHeight;
std::uint64_t sVersion = 1;
} // namespace

float TextMeasure::Width(std::string_view text, const TextStyle& style)
{
    if (sWidth)
    {
        return sWidth(text, style);
    }
    // Five code points at size 20 give 5 * 20 * 0.5 = 50.
    return static_cast<float>(utf8::Count(text)) * style.size * kDefaultAdvance;
}

float TextMeasure::LineHeight(float size)
{
    if (sLineHeight)
    {
        return sLineHeight(size);
    }
    return size * kDefaultLineHeight;
}

void TextMeasure::SetHooks(WidthFn width, LineHeightFn lineHeight)
{
    sWidth = std::move(width);
    sLineHeight = std::move(lineHeight);
    ++sVersion;
}

std::uint64_t TextMeasure::Version()
{
    return sVersion;
}

} // namespace engine
