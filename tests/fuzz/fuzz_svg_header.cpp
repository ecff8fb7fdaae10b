// The check the window makes of an SVG before it hands the file to the rasteriser: the root
// element's size, view box and nine-slice border. An accepted header gives a positive size.
#include "FuzzSupport.h"
#include "engine/sdl/SpriteCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    engine::sdl::SpriteInfo info;
    if (engine::sdl::SpriteCache::ParseSvgHeader(fuzz::Text(data, size), info))
    {
        fuzz::Check(info.size.x > 0.0f && info.size.y > 0.0f, "a sprite without a size");
    }
    return 0;
}
