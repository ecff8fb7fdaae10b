#pragma once

#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// How a run's font size follows from the label's own size.
struct RunSize
{
    float absolute = -1.0f; // reference units when >= 0
    float percent = 100.0f; // else a share of the label's size...
    float delta = 0.0f;     // ...plus an offset

    float Resolve(float base) const { return absolute >= 0.0f ? absolute : base * percent / 100.0f + delta; }
    bool operator==(const RunSize&) const = default;
};

// One stretch of text with one style, or one inline sprite.
struct TextRun
{
    std::string text; // plain characters; empty for a sprite
    bool bold = false;
    bool italic = false;
    bool hasColor = false; // else the label's colour
    Color color{};
    RunSize size{};
    int spriteIndex = -1;   // inline sprite by number
    std::string spriteName; // or by name

    bool IsSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
    bool SameStyle(const TextRun& o) const
    {
        return bold == o.bold && italic == o.italic && hasColor == o.hasColor &&
               (!hasColor || color == o.color) && size == o.size;
    }
};

// The label markup: <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N|N%|+N|-N>, <sprite=N>,
// <sprite name="x">, <br>, <noparse>; each with its closing tag. A tag left open runs to the end;
// a stray closing tag is dropped; anything else in angle brackets is shown as written.
namespace RichText
{
std::vector<TextRun> Parse(std::string_view text);
// The text with every recognised tag removed (inline sprites leave nothing).
std::string PlainText(std::string_view text);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name.
bool ParseColor(std::string_view text, Color& out);
} // namespace RichText

} // namespace engine
