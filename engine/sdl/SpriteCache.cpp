/*
 * Turns sprite names into files, native sizes and textures. Info resolves a name and keeps the
 * answer in mInfo, or in mMissing when that fails. Texture starts from this answer, builds a cache
 * key, and loads or rasterises the image only when mTextures has no entry for it. Upload is the
 * one path by which a surface becomes a cached texture. A failed load goes through Forget, which
 * moves the name from mInfo to mMissing.
 */
#include "engine/sdl/SpriteCache.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::sdl
{

namespace
{

// The value of one attribute in an element's text; false when it is not there.
bool Attribute(std::string_view tag, std::string_view name, std::string& out)
{
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos)
    {
        // A match counts only after a blank, so looking for "width" passes over "stroke-width".
        const bool startsWord = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\t' ||
                                            tag[pos - 1] == '\n' || tag[pos - 1] == '\r');
        std::size_t p = pos + name.size();
        pos = p;
        if (!startsWord)
        {
            continue;
        }
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t'))
        {
            ++p;
        }
        if (p >= tag.size() || tag[p] != '=')
        {
            continue;
        }
        ++p;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t'))
        {
            ++p;
        }
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\''))
        {
            continue;
        }
        const char quote = tag[p];
        const std::size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos)
        {
            return false;
        }
        out = std::string(tag.substr(p + 1, end - p - 1));
        return true;
    }
    return false;
}

// Numbers separated by blanks or commas.
std::vector<float> Numbers(const std::string& text)
{
    std::vector<float> out;
    std::string normalised = text;
    std::replace(normalised.begin(), normalised.end(), ',', ' ');
    std::istringstream in(normalised);
    float v = 0.0f;
    while (in >> v)
    {
        out.push_back(v);
    }
    return out;
}

// A length in user units ("24", "24px"); false for relative units such as "100%".
bool Length(const std::string& text, float& out)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ')
    {
        ++begin;
    }
    float v = 0.0f;
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || !(v > 0.0f))
    {
        return false;
    }
    const std::string_view unit(ptr, static_cast<std::size_t>(end - ptr));
    if (!unit.empty() && unit != "px")
    {
        return false;
    }
    out = v;
    return true;
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : mRenderer(renderer), mTextures(budgetBytes)
{
}

// Counts in buckets, rounds up and clamps: 17 pixels are 1.0625 buckets, so 2 buckets and 32
// pixels. The small subtraction keeps float noise from costing a whole step: 16.001 gives about
// 1.00006, less 0.0001, and stays at 16. Zero, negative and NaN sizes get the smallest bucket.
int SpriteCache::Bucket(float pixels)
{
    if (!(pixels > 0.0f))
    {
        return kBucket;
    }
    const int up = static_cast<int>(std::ceil(pixels / static_cast<float>(kBucket) - 1e-4f)) * kBucket;
    return std::clamp(up, kBucket, kMaxSide);
}

// Scans for the root tag instead of parsing XML, and writes to out only once a size is known, so a
// false return leaves it untouched. Absolute width and height win over the view box; a relative
// length such as "100%" counts as absent.
bool SpriteCache::ParseSvgHeader(std::string_view text, SpriteInfo& out)
{
    // A longer name that merely begins with "<svg" is passed over: a blank or ">" must follow.
    std::size_t start = text.find("<svg");
    while (start != std::string_view::npos && start + 4 < text.size() && text[start + 4] != ' ' &&
           text[start + 4] != '\n' && text[start + 4] != '\t' && text[start + 4] != '\r' &&
           text[start + 4] != '>')
    {
        start = text.find("<svg", start + 4);
    }
    if (start == std::string_view::npos)
    {
        return false;
    }
    const std::size_t end = text.find('>', start);
    if (end == std::string_view::npos)
    {
        return false;
    }
    const std::string_view tag = text.substr(start, end - start);

    std::string value;
    Vector2 box{};
    bool hasBox = false;
    if (Attribute(tag, "viewBox", value))
    {
        const std::vector<float> v = Numbers(value);
        if (v.size() == 4 && v[2] > 0.0f && v[3] > 0.0f)
        {
            box = {v[2], v[3]};
            hasBox = true;
        }
    }
    Vector2 size = box;
    float w = 0.0f;
    float h = 0.0f;
    const bool hasW = Attribute(tag, "width", value) && Length(value, w);
    const bool hasH = Attribute(tag, "height", value) && Length(value, h);
    if (hasW && hasH)
    {
        size = {w, h};
    }
    else if (hasW && hasBox)
    {
        // One length takes the other from the view box's aspect: width 48 with a 24 by 12 box
        // gives 48 by 24.
        size = {w, w * box.y / box.x};
    }
    else if (hasH && hasBox)
    {
        size = {h * box.x / box.y, h};
    }
    if (!(size.x > 0.0f && size.y > 0.0f))
    {
        return false;
    }
    out.size = size;
    out.hasBorder = false;
    if (Attribute(tag, "data-border", value))
    {
        const std::vector<float> v = Numbers(value);
        if (v.size() == 4 && std::all_of(v.begin(), v.end(), [](float f) { return f >= 0.0f; }))
        {
            // The border is written in view box units; the native size may differ from them.
            const Vector2 unit = hasBox ? Vector2{size.x / box.x, size.y / box.y} : Vector2{1.0f, 1.0f};
            // With a box 24 wide and a native width of 48, a left border of 3 becomes 6.
            out.border[0] = v[0] * unit.x;
            out.border[1] = v[1] * unit.y;
            out.border[2] = v[2] * unit.x;
            out.border[3] = v[3] * unit.y;
            out.hasBorder = true;
        }
    }
    return true;
}

// Info looks in mInfo before mMissing, so the entry must leave mInfo for the failure to take
// effect. From then on Info returns null for the name without touching the disk.
void SpriteCache::Forget(const std::string& name, const std::string& why)
{
    mInfo.erase(name);
    if (!mMissing.contains(name))
    {
        mMissing[name] = true;
        Log::Warning("Sprite \"" + name + "\" " + why + "; drawn as its colour");
    }
}

// The returned pointer stays valid while other names are added, since unordered_map does not move
// its elements; Forget on the same name ends it.
const SpriteInfo* SpriteCache::Info(const std::string& name)
{
    if (auto it = mInfo.find(name); it != mInfo.end())
    {
        return &it->second;
    }
    if (name.empty() || mMissing.contains(name))
    {
        return nullptr;
    }
    const auto path = Resources::FindPath("sprites/" + name, {".svg", ".png"});
    if (!path)
    {
        Forget(name, "was not found");
        return nullptr;
    }
    SpriteInfo info;
    info.path = *path;
    info.svg = path->extension() == ".svg";
    if (info.svg)
    {
        std::ifstream in(*path, std::ios::binary);
        std::string head(8192, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Cut to what was really read. A file that did not open leaves nothing, and the parse
        // below then fails. The root tag has to close within these 8192 bytes.
        head.resize(static_cast<std::size_t>(in.gcount()));
        if (!ParseSvgHeader(head, info))
        {
            Forget(name, "has no readable size in " + path->string());
            return nullptr;
        }
    }
    else
    {
        SurfacePtr surface(IMG_Load(path->c_str()));
        if (!surface)
        {
            Forget(name, "cannot be loaded (" + std::string(IMG_GetError()) + ")");
            return nullptr;
        }
        info.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        auto& stored = mInfo.emplace(name, std::move(info)).first->second;
        // The pixels were decoded to learn the size, so they are uploaded now under the key that
        // Texture looks up. A failed upload is ignored here: the size still holds, and Texture
        // loads the file again.
        Upload(name + "#png", surface.get());
        return &stored;
    }
    return &mInfo.emplace(name, std::move(info)).first->second;
}

bool SpriteCache::FullyOpaque(SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4)
    {
        return false; // palettes and packed formats: not worth reading, never treated as a cover
    }
    // Without an alpha mask, only a colour key can make pixels transparent.
    if (format->Amask == 0)
    {
        return SDL_HasColorKey(surface) == SDL_FALSE;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
    {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
        {
            if ((row[x] & format->Amask) != format->Amask)
            {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface))
    {
        SDL_UnlockSurface(surface);
    }
    return opaque;
}

// Null when the texture cannot be made; Forget is not called, so a later request tries again. The
// caller keeps the surface. The cost is four bytes a pixel: 256 by 256 counts as 262144.
const SizedTexture* SpriteCache::Upload(const std::string& key, SDL_Surface* surface)
{
    TexturePtr texture(SDL_CreateTextureFromSurface(mRenderer, surface));
    if (!texture)
    {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SizedTexture sized{std::move(texture), surface->w, surface->h, FullyOpaque(surface)};
    const std::size_t bytes =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4u;
    return &mTextures.Insert(key, std::move(sized), bytes);
}

const SizedTexture* SpriteCache::Texture(const std::string& name, Vector2 drawnPixels)
{
    const SpriteInfo* info = Info(name);
    if (info == nullptr)
    {
        return nullptr;
    }
    if (!info->svg)
    {
        const std::string key = name + "#png";
        if (const SizedTexture* t = mTextures.Find(key))
        {
            return t;
        }
        SurfacePtr surface(IMG_Load(info->path.c_str()));
        if (!surface)
        {
            Forget(name, "cannot be loaded (" + std::string(IMG_GetError()) + ")");
            return nullptr;
        }
        return Upload(key, surface.get());
    }

    // Absolute values let negative sizes work. A 24 by 24 sprite drawn at 50 by 20 takes the scale
    // 50/24, so its width is 50 and its bucket 64.
    const float scale =
        std::max(std::fabs(drawnPixels.x) / info->size.x, std::fabs(drawnPixels.y) / info->size.y);
    int width = Bucket(info->size.x * scale);
    // Bucket limits only the width, so tall sprites are held back here: 100 by 400 drawn at 1000
    // by 4000 gives width 1008 and height 4032, so the width drops to 2048 * 100 / 400 = 512.
    if (info->size.y * static_cast<float>(width) / info->size.x > static_cast<float>(kMaxSide))
    {
        width = std::max(1, static_cast<int>(static_cast<float>(kMaxSide) * info->size.x / info->size.y));
    }
    const std::string key = name + "#" + std::to_string(width);
    if (const SizedTexture* t = mTextures.Find(key))
    {
        return t;
    }
    SDL_RWops* rw = SDL_RWFromFile(info->path.c_str(), "rb");
    if (rw == nullptr)
    {
        Forget(name, "cannot be opened (" + std::string(SDL_GetError()) + ")");
        return nullptr;
    }
    // Height 0 lets the library derive it from the aspect. The call does not close the stream,
    // hence the close right after, before the result is checked.
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, 0));
    SDL_RWclose(rw);
    if (!surface)
    {
        // This erases the entry that info points to, so info must not be used afterwards.
        Forget(name, "cannot be rasterised (" + std::string(IMG_GetError()) + ")");
        return nullptr;
    }
    return Upload(key, surface.get());
}

} // namespace engine::sdl
