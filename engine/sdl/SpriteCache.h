#pragma once

#include "engine/Math.h"
#include "engine/sdl/Handles.h"
#include "engine/sdl/LruCache.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::sdl
{

// What a sprite file says about itself, read once per name.
struct SpriteInfo
{
    std::filesystem::path path;
    bool svg = false;
    Vector2 size{}; // native size: the SVG's width and height (or view box), a PNG's pixels
    bool hasBorder = false;
    float border[4] = {}; // left, bottom, right, top in native units (nine-slicing)
};

// Sprites by name ("sprites/<name>" with ".svg" or ".png"). SVGs are rasterised at the size they
// are drawn, rounded up to a bucket so that a slowly resized window does not make a texture
// per frame; PNGs are loaded once. Textures live in a cache bounded by bytes.
class SpriteCache
{
  public:
    static constexpr std::size_t kDefaultBudget = 128u * 1024u * 1024u;
    static constexpr int kBucket = 16;
    static constexpr int kMaxSide = 2048;

    explicit SpriteCache(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget);

    // The sprite's file and native size; null when there is no such sprite or it cannot be read
    // (said once per name in the log).
    const SpriteInfo* Info(const std::string& name);
    // A texture sharp enough to be drawn at this many pixels (the larger scale of the two axes
    // wins); null when the sprite is missing or cannot be loaded.
    const SizedTexture* Texture(const std::string& name, Vector2 drawnPixels);

    // Drops every texture (after a renderer reset) but keeps what the files said.
    void ClearTextures() { mTextures.Clear(); }
    std::size_t TextureBytes() const { return mTextures.Bytes(); }
    std::size_t TextureCount() const { return mTextures.Size(); }

    // A side in pixels rounded up to the bucket, within [kBucket, kMaxSide].
    static int Bucket(float pixels);
    // Reads the native size, view box and nine-slice border from an SVG's root element.
    static bool ParseSvgHeader(std::string_view text, SpriteInfo& out);
    // True when every pixel of a 32-bit surface has full alpha (or it has no alpha at all).
    static bool FullyOpaque(SDL_Surface* surface);

  private:
    const SizedTexture* Upload(const std::string& key, SDL_Surface* surface);
    void Forget(const std::string& name, const std::string& why);

    SDL_Renderer* mRenderer;
    std::unordered_map<std::string, SpriteInfo> mInfo;
    std::unordered_map<std::string, bool> mMissing;
    LruCache<SizedTexture> mTextures;
};

} // namespace engine::sdl
