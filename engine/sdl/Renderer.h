#pragma once

#include "engine/sdl/Handles.h"
#include "engine/ui/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Image;
class Label;
} // namespace engine

namespace engine::sdl
{

class SpriteCache;
class TextEngine;

// Draws a draw list with an SDL renderer. Items are in screen pixels with y up; SDL's y goes
// down, so every point is flipped against the output height.
class Renderer
{
  public:
    Renderer(SDL_Renderer* renderer, SpriteCache& sprites, TextEngine& text);

    // Clears to the background and draws the items in order (no present).
    void Draw(const std::vector<DrawItem>& items, int outputWidth, int outputHeight);

    // Changes whenever something visible in the list changes: per item the object, kind, rect,
    // rotation, colour, sprite, text, fill and clip.
    static std::uint64_t Signature(const std::vector<DrawItem>& items);

    Color background = Color::Black();

  private:
    // A rectangle in the placement's local units, drawn with part of a texture (or as colour
    // when there is none), rotated and flipped as the placement says.
    void Quad(const SizedTexture* texture, const SDL_Rect* source, engine::Rect local,
              const ScreenPlacement& placement, Color color);
    void DrawImage(const DrawItem& item);
    void DrawSliced(const DrawItem& item, const SizedTexture& texture, engine::Rect local);
    void DrawRadial(const DrawItem& item, const SizedTexture* texture, engine::Rect local);
    void DrawLabel(const DrawItem& item);
    void DrawSprite(const std::string& name, engine::Rect local, const ScreenPlacement& placement,
                    Color color);

    SDL_Renderer* mRenderer;
    SpriteCache& mSprites;
    TextEngine& mText;
    float mHeight = 0.0f;
};

} // namespace engine::sdl
