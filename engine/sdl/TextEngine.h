#pragma once

#include "engine/ui/Utf8.h"

#include "engine/sdl/Handles.h"
#include "engine/sdl/LruCache.h"
#include "engine/ui/TextMeasure.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::sdl
{

class SpriteCache;

// Fonts, text metrics and rendered text. Widths are measured at one reference pixel size and
// scaled linearly, so that layout in reference units is the same at every window size (a seeded
// run lays out alike in a small and a large window); text is drawn at the real pixel size.
class TextEngine
{
  public:
    static constexpr int kReferencePixels = 64;
    static constexpr std::size_t kTextureBudget = 64u * 1024u * 1024u;
    static constexpr std::size_t kMaxWidthEntries = 20000;

    // Null, with the reason in error, when a font file cannot be opened.
    static std::unique_ptr<TextEngine> Open(SDL_Renderer* renderer, SpriteCache& sprites, std::string& error);

    // In the label's units: linear in style.size.
    float Width(std::string_view text, const TextStyle& style);
    float LineHeight(float size) const;
    float Ascent(float size) const;
    // Height of a rendered line of text (ascent plus descent).
    float TextHeight(float size) const;

    // Makes TextMeasure use these metrics (and measure again).
    void InstallMeasureHooks();

    // That code point is measured and drawn as the sprite: one em high, as wide as the sprite's
    // aspect. An empty name clears it.
    void SetGlyphSprite(char32_t codePoint, std::string sprite);
    void ClearGlyphSprites();
    const std::string* GlyphSprite(char32_t codePoint) const;
    bool HasGlyphSprites() const { return !mGlyphSprites.empty(); }
    // Walks text as it is drawn: runs of plain text, each glyph sprite between them, in order.
    template <class TextFn, class SpriteFn>
    void ForEachSegment(std::string_view text, TextFn onText, SpriteFn onSprite) const
    {
        std::size_t pos = 0;
        std::size_t segment = 0;
        char32_t cp = 0;
        while (pos < text.size())
        {
            const std::size_t at = pos;
            utf8::Next(text, pos, cp);
            if (const std::string* sprite = GlyphSprite(cp))
            {
                onText(text.substr(segment, at - segment));
                onSprite(*sprite);
                segment = pos;
            }
        }
        onText(text.substr(segment));
    }
    // Width of a glyph sprite in ems (its aspect; 1 when the sprite cannot be read).
    float GlyphSpriteAspect(const std::string& sprite);

    // White text at this pixel size, for colour modulation; null for empty text or a failure.
    const SizedTexture* Texture(const std::string& text, int pixelSize, bool bold, bool italic);
    void ClearTextures() { mTextures.Clear(); }
    std::size_t TextureBytes() const { return mTextures.Bytes(); }

  private:
    TextEngine(SDL_Renderer* renderer, SpriteCache& sprites);
    TTF_Font* MeasureFont(bool bold, bool italic) const
    {
        return mMeasure[(bold ? 1 : 0) + (italic ? 2 : 0)].get();
    }
    TTF_Font* FontAt(int pixelSize, bool bold, bool italic);
    float PlainWidth64(std::string_view text, bool bold, bool italic);

    SDL_Renderer* mRenderer;
    SpriteCache& mSprites;
    std::string mRegularPath;
    std::string mBoldPath;
    FontPtr mMeasure[4]; // regular, bold, italic, bold italic at the reference size
    float mLineSkip64 = 0.0f;
    float mAscent64 = 0.0f;
    float mHeight64 = 0.0f;
    std::unordered_map<std::string, float> mWidths; // per style and text, at the reference size
    std::map<char32_t, std::string> mGlyphSprites;
    LruCache<FontPtr> mFonts;
    LruCache<SizedTexture> mTextures;
};

} // namespace engine::sdl
