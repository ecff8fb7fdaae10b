/*
 * Measures text and renders it to textures, by two separate routes. Measuring uses four faces that
 * Open loads at 64 pixels and keeps widths in mWidths at that size, so a request only scales them.
 * Drawing goes through Texture, which gets a face at the real pixel size from FontAt and caches
 * both face and picture. Glyph sprites take their proportions from SpriteCache, and changing them
 * empties mWidths. SDL_ttf must be started before Open and stay up until the engine is gone.
 */
#include "engine/sdl/TextEngine.h"

#include "engine/sdl/SpriteCache.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl
{

namespace
{

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Each face is inserted with cost 1, so this is a number of faces, not bytes.
constexpr std::size_t kFontSlots = 24;

int StyleFlags(bool bold, bool italic, bool boldFace)
{
    int flags = TTF_STYLE_NORMAL;
    // Bold comes from its own face when there is one; italic is always slanted by the library.
    if (bold && !boldFace)
    {
        flags |= TTF_STYLE_BOLD;
    }
    if (italic)
    {
        flags |= TTF_STYLE_ITALIC;
    }
    return flags;
}

// One character from '0' to '3' (bold italic is '3'), so what follows it in a key needs no
// separator.
std::string StyleKey(bool bold, bool italic)
{
    return std::string(1, static_cast<char>('0' + (bold ? 1 : 0) + (italic ? 2 : 0)));
}

} // namespace

TextEngine::TextEngine(SDL_Renderer* renderer, SpriteCache& sprites)
    : mRenderer(renderer), mSprites(sprites), mFonts(kFontSlots), mTextures(kTextureBudget)
{
}

std::unique_ptr<TextEngine> TextEngine::Open(SDL_Renderer* renderer, SpriteCache& sprites, std::string& error)
{
    std::unique_ptr<TextEngine> engine(new TextEngine(renderer, sprites));
    engine->mRegularPath = kRegularFont;
    engine->mBoldPath = kBoldFont;
    for (int i = 0; i < 4; ++i)
    {
        // Bit 0 is bold and bit 1 italic, the same index MeasureFont computes; the two must change
        // together.
        const bool bold = (i & 1) != 0;
        const bool italic = (i & 2) != 0;
        const std::string& path = bold ? engine->mBoldPath : engine->mRegularPath;
        FontPtr font(TTF_OpenFont(path.c_str(), kReferencePixels));
        if (!font)
        {
            error = "cannot open the font " + path + ": " + TTF_GetError() +
                    " (install the fonts-dejavu-core package)";
            return nullptr;
        }
        TTF_SetFontStyle(font.get(), StyleFlags(bold, italic, true));
        engine->mMeasure[i] = std::move(font);
    }
    TTF_Font* regular = engine->mMeasure[0].get();
    // Vertical metrics come from the regular face alone, so bold and italic text shares its line
    // height.
    engine->mLineSkip64 = static_cast<float>(TTF_FontLineSkip(regular));
    engine->mAscent64 = static_cast<float>(TTF_FontAscent(regular));
    engine->mHeight64 = static_cast<float>(TTF_FontHeight(regular));
    return engine;
}

// A line skip of 80 at 64 pixels gives 20 at size 16.
float TextEngine::LineHeight(float size) const
{
    return mLineSkip64 * size / static_cast<float>(kReferencePixels);
}

float TextEngine::Ascent(float size) const
{
    return mAscent64 * size / static_cast<float>(kReferencePixels);
}

float TextEngine::TextHeight(float size) const
{
    return mHeight64 * size / static_cast<float>(kReferencePixels);
}

float TextEngine::PlainWidth64(std::string_view text, bool bold, bool italic)
{
    if (text.empty())
    {
        return 0.0f;
    }
    int w = 0;
    int h = 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (TTF_SizeUTF8(MeasureFont(bold, italic), copy.c_str(), &w, &h) != 0)
    {
        // Text the font cannot lay out still takes room, as the headless measure gives it.
        return static_cast<float>(utf8::Count(text)) * static_cast<float>(kReferencePixels) *
               TextMeasure::kDefaultAdvance;
    }
    return static_cast<float>(w);
}

float TextEngine::Width(std::string_view text, const TextStyle& style)
{
    if (text.empty() || style.size <= 0.0f)
    {
        return 0.0f;
    }
    // The size is left out of the key, so one entry serves every size: a width of 100 at the
    // reference gives 25 at size 16.
    std::string key = StyleKey(style.bold, style.italic);
    key.append(text);
    float width64 = 0.0f;
    if (auto it = mWidths.find(key); it != mWidths.end())
    {
        width64 = it->second;
    }
    else
    {
        if (mGlyphSprites.empty())
        {
            width64 = PlainWidth64(text, style.bold, style.italic);
        }
        else
        {
            // Runs and sprites add up in order; a sprite twice as wide as it is high adds 128. The
            // run between two adjacent sprites is empty and adds 0.
            ForEachSegment(
                text,
                [&](std::string_view plain) { width64 += PlainWidth64(plain, style.bold, style.italic); },
                [&](const std::string& sprite)
                { width64 += GlyphSpriteAspect(sprite) * static_cast<float>(kReferencePixels); });
        }
        // At the limit the whole map goes at once; dropped widths are measured again when asked
        // for.
        if (mWidths.size() >= kMaxWidthEntries)
        {
            mWidths.clear();
        }
        mWidths.emplace(std::move(key), width64);
    }
    return width64 * style.size / static_cast<float>(kReferencePixels);
}

// The hooks hold this engine's address, so they must be replaced before it is destroyed, as
// Window's destructor does.
void TextEngine::InstallMeasureHooks()
{
    TextMeasure::SetHooks([this](std::string_view text, const TextStyle& style)
                          { return Width(text, style); },
                          [this](float size) { return LineHeight(size); });
}

void TextEngine::SetGlyphSprite(char32_t codePoint, std::string sprite)
{
    if (sprite.empty())
    {
        mGlyphSprites.erase(codePoint);
    }
    else
    {
        mGlyphSprites[codePoint] = std::move(sprite);
    }
    // Cached widths may include this code point at its old width.
    mWidths.clear();
}

void TextEngine::ClearGlyphSprites()
{
    mGlyphSprites.clear();
    mWidths.clear();
}

const std::string* TextEngine::GlyphSprite(char32_t codePoint) const
{
    const auto it = mGlyphSprites.find(codePoint);
    return it == mGlyphSprites.end() ? nullptr : &it->second;
}

float TextEngine::GlyphSpriteAspect(const std::string& sprite)
{
    const SpriteInfo* info = mSprites.Info(sprite);
    return info != nullptr ? info->size.x / info->size.y : 1.0f;
}

TTF_Font* TextEngine::FontAt(int pixelSize, bool bold, bool italic)
{
    const std::string key = StyleKey(bold, italic) + std::to_string(pixelSize);
    if (FontPtr* font = mFonts.Find(key))
    {
        return font->get();
    }
    // Weight comes from the file, slant from the style flags. A failed open is not remembered, so
    // the next call tries again.
    FontPtr font(TTF_OpenFont((bold ? mBoldPath : mRegularPath).c_str(), pixelSize));
    if (!font)
    {
        return nullptr;
    }
    TTF_SetFontStyle(font.get(), StyleFlags(bold, italic, true));
    return mFonts.Insert(key, std::move(font), 1).get();
}

const SizedTexture* TextEngine::Texture(const std::string& text, int pixelSize, bool bold, bool italic)
{
    if (text.empty() || pixelSize <= 0)
    {
        return nullptr;
    }
    // The bar ends the size: without it, size 3 with text "2a" and size 32 with text "a" would
    // share a key. Colour has no part in the key, as the text is always rendered white.
    std::string key = StyleKey(bold, italic) + std::to_string(pixelSize) + '|';
    key += text;
    if (const SizedTexture* t = mTextures.Find(key))
    {
        return t;
    }
    TTF_Font* font = FontAt(pixelSize, bold, italic);
    if (font == nullptr)
    {
        return nullptr;
    }
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface)
    {
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(mRenderer, surface.get()));
    if (!texture)
    {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SizedTexture sized{std::move(texture), surface->w, surface->h};
    const std::size_t bytes =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4u;
    return &mTextures.Insert(key, std::move(sized), bytes);
}

} // namespace engine::sdl
