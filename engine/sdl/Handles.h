#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::sdl
{

// Owning handles for the SDL objects the backend keeps, so that a cache eviction or an early
// return frees them without bookkeeping.
struct TextureDeleter
{
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter
{
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter
{
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// A texture with its size in pixels.
struct SizedTexture
{
    TexturePtr texture;
    int width = 0;
    int height = 0;
    bool opaque = false; // every texel fully opaque: drawn at full alpha it hides what is below
};

} // namespace engine::sdl
