#include "engine/sdl/Renderer.h"

#include "engine/Log.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine::sdl
{

namespace
{

Uint8 ToByte(float v)
{
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c)
{
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// A quick mix of what is drawn, a word at a time: it runs over every item in every frame.
struct Hasher
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;

    // Each step is a bijection of the running value, so one changed word always shows.
    void Word(std::uint64_t v)
    {
        h ^= v;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
    }
    void Add(float v) { Word(std::bit_cast<std::uint32_t>(v)); }
    void Add(int v) { Word(static_cast<std::uint32_t>(v)); }
    void Add(bool v) { Word(v ? 1u : 0u); }
    void Add(std::size_t v) { Word(v); }
    void Add(const void* p) { Word(reinterpret_cast<std::uintptr_t>(p)); }
    void Add(const std::string& s) { Word(std::hash<std::string>{}(s)); }
    void Add(const engine::Rect& r)
    {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(Vector2 v)
    {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c)
    {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
};

constexpr float kPi = 3.14159265358979323846f;

} // namespace

PixelBox PixelBox::Intersect(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

namespace
{

// Items fewer or smaller than these are not worth a cover, a cut or a layer.
constexpr std::int64_t kMinCoverArea = 1024;
constexpr std::int64_t kMinCutArea = 4096;
constexpr std::int64_t kMinLayerArea = 40000;
constexpr std::size_t kMinLayerItems = 8;
constexpr int kMaxCovers = 8;
// Pixels around a layer's base that the layer holds too.
constexpr int kLayerMargin = 16;
// Frames a run must stay the same before the layer grows to take in what changed lately.
constexpr int kRegrowFrames = 15;
// Changed areas are merged while their hull adds no more than this many pixels, and down to
// this many at most.
constexpr std::int64_t kMergeSlack = 4096;
constexpr std::size_t kMaxAreas = 8;
constexpr std::size_t kMaxBoxesToPair = 64;

int ToPixel(double v)
{
    return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6));
}

bool Whole(float v)
{
    return std::isfinite(v) && v == std::floor(v);
}

// Every pixel a rectangle (SDL space) may touch. A whole-pixel edge is exact on both renderers;
// otherwise the software one truncates where the GL one samples centres: both stay within the
// rounded-out edge, and one more pixel allows for float error.
PixelBox Reach(float x0, float y0, float x1, float y1)
{
    auto low = [](float v) { return Whole(v) ? ToPixel(v) : ToPixel(std::floor(v)) - 1; };
    auto high = [](float v) { return Whole(v) ? ToPixel(v) : ToPixel(std::ceil(v)) + 1; };
    return {low(x0), low(y0), high(x1), high(y1)};
}

// The pixels a filled rectangle surely covers, under either rounding: exact along an axis whose
// two edges are whole pixels, else a margin in from both.
PixelBox Sure(float x0, float y0, float x1, float y1)
{
    PixelBox b;
    if (Whole(x0) && Whole(x1))
    {
        b.x0 = ToPixel(x0);
        b.x1 = ToPixel(x1);
    }
    else
    {
        b.x0 = ToPixel(std::ceil(x0)) + 1;
        b.x1 = ToPixel(std::floor(x1)) - 2;
    }
    if (Whole(y0) && Whole(y1))
    {
        b.y0 = ToPixel(y0);
        b.y1 = ToPixel(y1);
    }
    else
    {
        b.y0 = ToPixel(std::ceil(y0)) + 1;
        b.y1 = ToPixel(std::floor(y1)) - 2;
    }
    return b;
}

// The clip rectangle as the draw sets it: edges rounded from the clip's own edges.
PixelBox ClipBox(const DrawItem& item, float height)
{
    return {static_cast<int>(std::lround(item.clipRect.XMin())),
            static_cast<int>(std::lround(height - item.clipRect.YMax())),
            static_cast<int>(std::lround(item.clipRect.XMax())),
            static_cast<int>(std::lround(height - item.clipRect.YMin()))};
}

// The parts of a box outside a hole inside it: above, below, left and right.
int Bands(const PixelBox& box, const PixelBox& hole, PixelBox out[4])
{
    int n = 0;
    const PixelBox parts[4] = {{box.x0, box.y0, box.x1, hole.y0},
                               {box.x0, hole.y1, box.x1, box.y1},
                               {box.x0, hole.y0, hole.x0, hole.y1},
                               {hole.x1, hole.y0, box.x1, hole.y1}};
    for (const PixelBox& p : parts)
    {
        if (!p.Empty())
        {
            out[n++] = p;
        }
    }
    return n;
}

SDL_Rect ToSdlRect(const PixelBox& b)
{
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, SpriteCache& sprites, TextEngine& text)
    : mRenderer(renderer), mSprites(sprites), mText(text)
{
    SDL_RendererInfo info{};
    mSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::uint64_t Renderer::ItemSignature(const engine::DrawItem& item)
{
    Hasher h;
    h.Add(static_cast<const void*>(item.object));
    h.Add(static_cast<int>(item.kind));
    h.Add(item.screenRect);
    h.Add(item.placement.pivot);
    h.Add(item.placement.rotation);
    h.Add(item.placement.scale);
    h.Add(item.placement.local);
    h.Add(item.color);
    h.Add(item.visible);
    h.Add(item.clipped);
    if (item.clipped)
    {
        h.Add(item.clipRect);
    }
    if (item.image != nullptr)
    {
        const Image& img = *item.image;
        h.Add(img.ActiveSprite());
        h.Add(static_cast<int>(img.Type()));
        h.Add(static_cast<int>(img.GetFillMethod()));
        h.Add(img.FillOrigin());
        h.Add(img.FillClockwise());
        h.Add(img.FillAmount());
        h.Add(img.PreserveAspect());
    }
    if (item.label != nullptr)
    {
        const Label& label = *item.label;
        h.Add(label.Text());
        h.Add(label.DisplayFontSize());
        h.Add(label.Bold());
        h.Add(label.Italic());
        h.Add(static_cast<int>(label.GetAlignment()));
        // Where the lines and runs were laid out, as the draw reads them.
        const TextLayout& layout = label.Layout();
        h.Add(layout.fontSize);
        h.Add(layout.lines.size());
        for (const TextLine& line : layout.lines)
        {
            h.Add(line.x);
            h.Add(line.y);
            h.Add(line.height);
            h.Add(line.runs.size());
            for (const TextLayoutRun& run : line.runs)
            {
                h.Add(run.text);
                h.Add(run.spriteName);
                h.Add(run.x);
                h.Add(run.style.size);
                h.Add(run.style.bold);
                h.Add(run.style.italic);
                h.Add(run.hasColor);
                if (run.hasColor)
                {
                    h.Add(run.color);
                }
            }
        }
    }
    return h.h;
}

std::uint64_t Renderer::Sign(const std::vector<engine::DrawItem>& items)
{
    Hasher h;
    h.Add(items.size());
    mItemHashes.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        mItemHashes[i] = ItemSignature(items[i]);
        h.Word(mItemHashes[i]);
    }
    mSignedCount = items.size();
    return h.h;
}

std::uint64_t Renderer::Signature(const std::vector<engine::DrawItem>& items)
{
    Hasher h;
    h.Add(items.size());
    for (const engine::DrawItem& item : items)
    {
        h.Word(ItemSignature(item));
    }
    return h.h;
}

void Renderer::DropLayer()
{
    mCanvas.valid = false;
    mCanvas.texture.reset();
    mLayer.valid = false;
    mLayer.texture.reset();
    mLayer.hashes.clear();
    mLayer.lastRun.clear();
    mLayer.lastBase = nullptr;
    mLayer.steadyFrames = 0;
}

Renderer::Shape Renderer::ShapeOf(const engine::DrawItem& item)
{
    Shape s;
    const bool image = item.kind == DrawKind::Image && item.image != nullptr;
    const bool label = item.kind == DrawKind::Label && item.label != nullptr;
    if (!item.visible || item.color.a <= 0.0f || (!image && !label))
    {
        return s;
    }
    const ScreenPlacement& p = item.placement;
    auto boxAround = [&](engine::Rect local)
    {
        const engine::Rect r = ScreenPlacement{p.pivot, p.rotation, p.scale, local}.ScreenRect(); // y up
        return Reach(r.XMin(), mHeight - r.YMax(), r.XMax(), mHeight - r.YMin());
    };
    if (image)
    {
        const Image& img = *item.image;
        const engine::Rect local = img.DrawRect(p.local);
        if (local.width <= 0.0f || local.height <= 0.0f)
        {
            return s;
        }
        if (p.rotation == 0.0f)
        {
            // Placed as the quad places it.
            const Vector2 a = p.pivot + Vector2::Scale(p.scale, local.Min());
            const Vector2 b = p.pivot + Vector2::Scale(p.scale, local.Max());
            const float x0 = std::min(a.x, b.x);
            const float x1 = std::max(a.x, b.x);
            const float top = mHeight - std::max(a.y, b.y);
            const float bottom = mHeight - std::min(a.y, b.y);
            s.bounds = Reach(x0, top, x1, bottom);
            const bool radial = img.Type() == ImageType::Filled &&
                                img.GetFillMethod() != FillMethod::Horizontal &&
                                img.GetFillMethod() != FillMethod::Vertical;
            const SizedTexture* texture = ImageTexture(item, local);
            s.plain = texture == nullptr && !radial;
            if (img.Type() == ImageType::Simple && ToByte(item.color.a) == 255 &&
                (texture == nullptr || texture->opaque))
            {
                s.cover = Sure(x0, top, x1, bottom);
            }
        }
        else
        {
            s.bounds = boxAround(local);
        }
    }
    else
    {
        const Label& l = *item.label;
        if (std::fabs(p.scale.y) <= 0.0f)
        {
            return s;
        }
        const TextLayout& layout = l.Layout();
        if (layout.lines.empty())
        {
            return s;
        }
        // The laid-out lines, with half an em around them for ascenders, descenders and slant.
        float size = layout.fontSize;
        float x0 = 0.0f;
        float x1 = 0.0f;
        float y0 = 0.0f;
        float y1 = 0.0f;
        bool first = true;
        for (const TextLine& line : layout.lines)
        {
            float right = line.x + line.width;
            for (const TextLayoutRun& run : line.runs)
            {
                size = std::max(size, run.style.size);
                right = std::max(right, line.x + run.x + run.width);
            }
            const float left = std::min(line.x, line.x + (line.runs.empty() ? 0.0f : line.runs.front().x));
            x0 = first ? left : std::min(x0, left);
            x1 = first ? right : std::max(x1, right);
            y0 = first ? line.y : std::min(y0, line.y);
            y1 = first ? line.y + line.height : std::max(y1, line.y + line.height);
            first = false;
        }
        const float pad = 0.5f * size + 1.0f;
        const float top = p.local.YMax();
        s.bounds =
            boxAround({p.local.x + x0 - pad, top - y1 - pad, x1 - x0 + 2.0f * pad, y1 - y0 + 2.0f * pad});
    }
    if (item.clipped)
    {
        const PixelBox clip = ClipBox(item, mHeight);
        s.bounds = PixelBox::Intersect(s.bounds, clip);
        s.cover = PixelBox::Intersect(s.cover, clip);
    }
    const PixelBox screen{0, 0, mWidthPixels, mHeightPixels};
    s.bounds = PixelBox::Intersect(s.bounds, screen);
    s.cover = PixelBox::Intersect(s.cover, screen);
    if (s.cover.Empty())
    {
        s.cover = {};
    }
    s.drawn = !s.bounds.Empty();
    return s;
}

void Renderer::Plan(int first, int last, bool clear, int layerFirst, int layerCount, const PixelBox& area,
                    std::vector<Step>& out)
{
    out.clear();
    if (clear)
    {
        out.push_back({kClear, {}, {}, false});
    }
    for (int i = first; i < last; ++i)
    {
        out.push_back({i, {}, {}, false});
        if (layerCount > 0 && i == layerFirst)
        {
            out.push_back({kLayer, {}, {}, false});
            i = layerFirst + layerCount - 1;
        }
    }
    // From the top down: what is drawn later hides what is under it.
    PixelBox covers[kMaxCovers];
    int coverCount = 0;
    for (auto it = out.rbegin(); it != out.rend(); ++it)
    {
        Step& step = *it;
        PixelBox bounds;
        PixelBox cover;
        bool cuttable = false;
        if (step.item == kClear)
        {
            bounds = area;
            cuttable = true;
        }
        else if (step.item == kLayer)
        {
            bounds = mLayer.box;
            cover = mLayer.box;
        }
        else
        {
            const Shape& shape = mShapes[static_cast<std::size_t>(step.item)];
            if (!shape.drawn)
            {
                step.skip = true;
                continue;
            }
            bounds = shape.bounds;
            cover = shape.cover;
            // Where every clip cuts exactly, anything may be drawn around a cover.
            cuttable = shape.plain || mPartial;
        }
        // Only the area is drawn: what lies outside it does not count.
        bounds = PixelBox::Intersect(bounds, area);
        cover = PixelBox::Intersect(cover, area);
        if (bounds.Empty())
        {
            step.skip = true;
            continue;
        }
        if (!cullCovered)
        {
            step.area = bounds;
            continue;
        }
        bool hidden = false;
        const PixelBox* best = nullptr;
        std::int64_t bestArea = 0;
        for (int c = 0; c < coverCount && !hidden; ++c)
        {
            hidden = covers[c].Contains(bounds);
            const std::int64_t area = PixelBox::Intersect(covers[c], bounds).Area();
            if (area > bestArea)
            {
                bestArea = area;
                best = &covers[c];
            }
        }
        if (hidden)
        {
            step.skip = true;
            mStats.culled += step.item >= 0 ? 1 : 0;
            continue;
        }
        // Plain colour is cut exactly by a clip rectangle; textures are not (a clipped scaled
        // copy samples its texture a little differently), so only colour is drawn around a cover.
        step.area = bounds;
        if (cuttable && best != nullptr && bestArea >= kMinCutArea)
        {
            step.hole = PixelBox::Intersect(*best, bounds);
            mStats.cut += step.item >= 0 ? 1 : 0;
        }
        if (cover.Area() >= kMinCoverArea)
        {
            bool known = false;
            for (int c = 0; c < coverCount && !known; ++c)
            {
                known = covers[c].Contains(cover);
            }
            if (!known)
            {
                if (coverCount < kMaxCovers)
                {
                    covers[coverCount++] = cover;
                }
                else
                {
                    PixelBox* smallest = std::min_element(covers, covers + kMaxCovers,
                                                          [](const PixelBox& a, const PixelBox& b)
                                                          { return a.Area() < b.Area(); });
                    if (smallest->Area() < cover.Area())
                    {
                        *smallest = cover;
                    }
                }
            }
        }
    }
}

void Renderer::ClearScreen(const PixelBox& area, const PixelBox& hole)
{
    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, bg.r, bg.g, bg.b, 255);
    const bool screen = area == PixelBox{0, 0, mWidthPixels, mHeightPixels};
    if (hole.Empty() && screen)
    {
        ++mStats.calls;
        SDL_RenderClear(mRenderer);
        return;
    }
    // The same colour, written the same way, around what will cover the rest.
    PixelBox bands[4];
    const int n = hole.Empty() ? 1 : Bands(area, hole, bands);
    if (hole.Empty())
    {
        bands[0] = area;
    }
    for (int i = 0; i < n; ++i)
    {
        const SDL_Rect r = ToSdlRect(bands[i]);
        ++mStats.calls;
        SDL_RenderFillRect(mRenderer, &r);
    }
}

void Renderer::Run(const std::vector<engine::DrawItem>& items, const std::vector<Step>& steps)
{
    for (const Step& step : steps)
    {
        if (step.skip)
        {
            continue;
        }
        if (step.item == kClear)
        {
            ClearScreen(step.area, step.hole);
            mStats.pixels += step.area.Area() - step.hole.Area();
            continue;
        }
        if (step.item == kLayer)
        {
            const SDL_Rect r = ToSdlRect(mLayer.box);
            const bool cut = !(step.area == mLayer.box);
            if (cut)
            {
                const SDL_Rect clip = ToSdlRect(step.area);
                SDL_RenderSetClipRect(mRenderer, &clip);
            }
            ++mStats.calls;
            SDL_RenderCopy(mRenderer, mLayer.texture.get(), nullptr, &r);
            if (cut)
            {
                SDL_RenderSetClipRect(mRenderer, nullptr);
            }
            mStats.pixels += step.area.Area();
            continue;
        }
        const engine::DrawItem& item = items[static_cast<std::size_t>(step.item)];
        const Shape& shape = mShapes[static_cast<std::size_t>(step.item)];
        ++mStats.drawn;
        mStats.pixels += step.area.Area() - step.hole.Area();
        // Drawn whole, unless only part of it is wanted (another area, or around a cover).
        const bool whole = step.area == shape.bounds;
        if (step.hole.Empty())
        {
            DrawOne(item, whole ? nullptr : &step.area);
            continue;
        }
        PixelBox bands[4];
        const int n = Bands(step.area, step.hole, bands);
        for (int i = 0; i < n; ++i)
        {
            DrawOne(item, &bands[i]);
        }
    }
}

void Renderer::DrawOne(const engine::DrawItem& item, const PixelBox* band)
{
    if (band != nullptr)
    {
        // Inside the item's bounds, so inside its own clip too.
        const SDL_Rect clip = ToSdlRect(*band);
        SDL_RenderSetClipRect(mRenderer, &clip);
    }
    else if (item.clipped)
    {
        // Pixel edges rounded outwards from the clip's own edges, as the hit test sees them.
        const PixelBox box = ClipBox(item, mHeight);
        if (box.Empty())
        {
            return;
        }
        const SDL_Rect clip = ToSdlRect(box);
        SDL_RenderSetClipRect(mRenderer, &clip);
    }
    if (item.kind == DrawKind::Image && item.image != nullptr)
    {
        DrawImage(item);
    }
    else if (item.kind == DrawKind::Label && item.label != nullptr)
    {
        DrawLabel(item);
    }
    if (band != nullptr || item.clipped)
    {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

bool Renderer::CaptureLayer(const PixelBox& box)
{
    const int w = box.x1 - box.x0;
    const int h = box.y1 - box.y0;
    if (!mLayer.texture || mLayer.width != w || mLayer.height != h)
    {
        mLayer.texture.reset(
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!mLayer.texture)
        {
            return false;
        }
        // Copied pixel for pixel over what is there.
        SDL_SetTextureBlendMode(mLayer.texture.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(mLayer.texture.get(), SDL_ScaleModeNearest);
        mLayer.width = w;
        mLayer.height = h;
    }
    mLayer.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const SDL_Rect r = ToSdlRect(box);
    return SDL_RenderReadPixels(mRenderer, &r, SDL_PIXELFORMAT_ARGB8888, mLayer.pixels.data(), w * 4) == 0 &&
           SDL_UpdateTexture(mLayer.texture.get(), nullptr, mLayer.pixels.data(), w * 4) == 0;
}

void Renderer::UpdateLayer(const std::vector<engine::DrawItem>& items, int& first, int& count, bool& capture)
{
    first = -1;
    count = 0;
    capture = false;
    if (!cacheLayer || mLayer.failed)
    {
        return;
    }
    // The base: a large opaque item with a run of items inside its box (the base and a margin
    // around it, for what overhangs its edges: text, a pawn on a corner). Within a run the
    // innermost such base is taken (the board on the screen's backdrop): a backdrop's run is the
    // whole frame, whose first change anywhere would cut it short.
    const int n = static_cast<int>(items.size());
    const PixelBox screen{0, 0, mWidthPixels, mHeightPixels};
    auto boxOf = [&](int i)
    {
        const PixelBox& c = mShapes[static_cast<std::size_t>(i)].cover;
        return PixelBox::Intersect(
            {c.x0 - kLayerMargin, c.y0 - kLayerMargin, c.x1 + kLayerMargin, c.y1 + kLayerMargin}, screen);
    };
    auto runEnd = [&](int i)
    {
        const Shape& shape = mShapes[static_cast<std::size_t>(i)];
        if (!shape.drawn || shape.cover.Area() < kMinLayerArea)
        {
            return -1;
        }
        const PixelBox box = boxOf(i);
        int j = i + 1;
        while (j < n && (!mShapes[static_cast<std::size_t>(j)].drawn ||
                         box.Contains(mShapes[static_cast<std::size_t>(j)].bounds)))
        {
            ++j;
        }
        return static_cast<std::size_t>(j - i) >= kMinLayerItems ? j : -1;
    };
    int base = -1;
    int end = -1;
    for (int i = 0; i < n && base < 0; ++i)
    {
        const int j = runEnd(i);
        if (j < 0)
        {
            continue;
        }
        base = i;
        end = j;
        for (int k = i + 1; k < end; ++k)
        {
            if (const int m = runEnd(k); m >= 0)
            {
                base = k;
                end = m;
            }
        }
    }
    if (base < 0)
    {
        mLayer.lastBase = nullptr;
        mLayer.lastRun.clear();
        mLayer.steadyFrames = 0;
        return;
    }
    const PixelBox box = boxOf(base);
    const auto runLength = static_cast<std::size_t>(end - base);
    mRunHashes.resize(runLength);
    for (std::size_t k = 0; k < runLength; ++k)
    {
        mRunHashes[k] = mItemHashes[static_cast<std::size_t>(base) + k];
    }
    // The margin shows what was drawn before the base there (the backdrop, the clear): that is
    // part of the layer too, so it counts with the base.
    {
        Hasher before;
        before.Add(background);
        for (int k = 0; k < base; ++k)
        {
            const Shape& shape = mShapes[static_cast<std::size_t>(k)];
            if (shape.drawn && !PixelBox::Intersect(shape.bounds, box).Empty())
            {
                before.Add(k);
                before.Word(mItemHashes[static_cast<std::size_t>(k)]);
            }
        }
        before.Word(mRunHashes[0]);
        mRunHashes[0] = before.h;
    }
    const Object* baseObject = items[static_cast<std::size_t>(base)].object;
    // How much of the run is as it was last frame.
    std::size_t steady = 0;
    if (mLayer.lastBase == baseObject)
    {
        const std::size_t both = std::min(runLength, mLayer.lastRun.size());
        while (steady < both && mLayer.lastRun[steady] == mRunHashes[steady])
        {
            ++steady;
        }
    }
    const bool allSteady = steady == runLength && mLayer.lastRun.size() == runLength;
    mLayer.steadyFrames = allSteady ? mLayer.steadyFrames + 1 : 0;
    mLayer.lastBase = baseObject;
    mLayer.lastRun = mRunHashes;

    const std::size_t cached = mLayer.hashes.size();
    const bool valid = mLayer.valid && mLayer.base == baseObject && mLayer.box == box &&
                       cached <= runLength &&
                       std::equal(mLayer.hashes.begin(), mLayer.hashes.end(), mRunHashes.begin());
    std::size_t draw = 0;
    if (valid)
    {
        if (cached < runLength && mLayer.steadyFrames >= kRegrowFrames)
        {
            draw = runLength;
        }
    }
    else
    {
        // What stayed since last frame goes in; what moves is drawn over it directly.
        mLayer.valid = false;
        if (steady < kMinLayerItems)
        {
            return;
        }
        draw = steady;
    }
    first = base;
    if (draw > 0)
    {
        // Drawn on the screen this frame and read back from there, so the layer holds the very
        // pixels the screen would show, whichever renderer rounds them.
        count = static_cast<int>(draw);
        capture = true;
        mLayer.valid = false;
        mLayer.base = baseObject;
        mLayer.box = box;
        mLayer.hashes.assign(mRunHashes.begin(), mRunHashes.begin() + static_cast<std::ptrdiff_t>(draw));
        return;
    }
    count = static_cast<int>(mLayer.hashes.size());
    mStats.layerItems = count;
    mStats.layerPixels = mLayer.box.Area();
}

void Renderer::Draw(const std::vector<engine::DrawItem>& items, int outputWidth, int outputHeight,
                    bool isSigned)
{
    mHeight = static_cast<float>(outputHeight);
    mWidthPixels = outputWidth;
    mHeightPixels = outputHeight;
    mStats = {};
    mStats.items = static_cast<int>(items.size());
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mShapes.resize(items.size());
    // The items' signatures, unless Sign just took them from this list.
    const bool known = isSigned && mSignedCount == items.size();
    mSignedCount = 0;
    mItemHashes.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        mShapes[i] = ShapeOf(items[i]);
        if (!known)
        {
            mItemHashes[i] = ItemSignature(items[i]);
        }
    }
    // The kept picture does the layer's work and more: a change on the board redraws only
    // itself, where the layer would be read back whole.
    mPartial = redrawChanges && !mSoftware && PrepareCanvas();
    int layerFirst = -1;
    int layerCount = 0;
    bool capture = false;
    if (!mPartial)
    {
        UpdateLayer(items, layerFirst, layerCount, capture);
    }
    const PixelBox screen{0, 0, mWidthPixels, mHeightPixels};
    mAreas.clear();
    if (mPartial)
    {
        FindChanges(capture);
        SDL_SetRenderTarget(mRenderer, mCanvas.texture.get());
    }
    else
    {
        // Drawn on the screen alone: the kept picture stays as it was, and so does the record
        // of what it shows.
        mAreas.push_back(screen);
    }
    const int n = static_cast<int>(items.size());
    if (!capture)
    {
        for (const PixelBox& area : mAreas)
        {
            Plan(0, n, true, layerFirst, layerCount, area, mSteps);
            Run(items, mSteps);
        }
    }
    else
    {
        // Nothing drawn after the run may hide part of it while it is read back.
        const int runEnd = layerFirst + layerCount;
        for (const PixelBox& area : mAreas)
        {
            Plan(0, runEnd, true, -1, 0, area, mSteps);
            Run(items, mSteps);
        }
        if (CaptureLayer(mLayer.box))
        {
            mLayer.valid = true;
            mStats.layerRebuilt = true;
        }
        else
        {
            Log::Warning("The board layer cannot be read back (" + std::string(SDL_GetError()) +
                         "); it is drawn item by item");
            mLayer.failed = true;
            mLayer.hashes.clear();
        }
        for (const PixelBox& area : mAreas)
        {
            Plan(runEnd, n, false, -1, 0, area, mSteps);
            Run(items, mSteps);
        }
    }
    if (mPartial)
    {
        // The kept picture, copied whole to the screen as it is.
        SDL_SetRenderTarget(mRenderer, nullptr);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        ++mStats.calls;
        SDL_RenderCopy(mRenderer, mCanvas.texture.get(), nullptr, nullptr);
        mStats.changedPixels = 0;
        for (const PixelBox& area : mAreas)
        {
            mStats.changedPixels += area.Area();
        }
        mStats.pixels += screen.Area();
        mCanvas.valid = true;
    }
}

bool Renderer::PrepareCanvas()
{
    if (mCanvas.failed)
    {
        return false;
    }
    if (!mCanvas.texture || mCanvas.width != mWidthPixels || mCanvas.height != mHeightPixels)
    {
        mCanvas.valid = false;
        mCanvas.texture.reset(SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                mWidthPixels, mHeightPixels));
        if (!mCanvas.texture)
        {
            Log::Warning("No texture to keep the picture in (" + std::string(SDL_GetError()) +
                         "); every frame is drawn whole");
            mCanvas.failed = true;
            return false;
        }
        SDL_SetTextureBlendMode(mCanvas.texture.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(mCanvas.texture.get(), SDL_ScaleModeNearest);
        mCanvas.width = mWidthPixels;
        mCanvas.height = mHeightPixels;
    }
    return true;
}

void Renderer::FindChanges(bool capture)
{
    const PixelBox screen{0, 0, mWidthPixels, mHeightPixels};
    // Each drawn item by what it shows and where; a pixel looks as it did while the items over
    // it, and their order, are as they were.
    mShown.clear();
    for (std::size_t i = 0; i < mShapes.size(); ++i)
    {
        const Shape& shape = mShapes[i];
        if (!shape.drawn)
        {
            continue;
        }
        Hasher h;
        h.Word(mItemHashes[i]);
        h.Add(shape.bounds.x0);
        h.Add(shape.bounds.y0);
        h.Add(shape.bounds.x1);
        h.Add(shape.bounds.y1);
        mShown.push_back({h.h, shape.bounds, static_cast<int>(mShown.size())});
    }
    const std::uint64_t backgroundKey = [&]
    {
        Hasher h;
        h.Add(background);
        return h.h;
    }();
    std::vector<PixelBox>& changed = mChanged;
    changed.clear();
    if (!mCanvas.valid || mCanvas.backgroundKey != backgroundKey)
    {
        changed.push_back(screen);
    }
    else
    {
        // What was shown last frame, by key: each item now takes the first unused match; one
        // found nowhere, or out of its old order, changed where it is, and one not found again
        // changed where it was.
        mUsed.assign(mLastShown.size(), 0);
        int latest = -1;
        for (const Shown& now : mShown)
        {
            auto it = std::lower_bound(mLastSorted.begin(), mLastSorted.end(), std::pair{now.key, 0});
            while (it != mLastSorted.end() && it->first == now.key &&
                   mUsed[static_cast<std::size_t>(it->second)])
            {
                ++it;
            }
            if (it == mLastSorted.end() || it->first != now.key)
            {
                changed.push_back(now.bounds);
                continue;
            }
            mUsed[static_cast<std::size_t>(it->second)] = 1;
            if (it->second < latest)
            {
                changed.push_back(now.bounds);
            }
            else
            {
                latest = it->second;
            }
        }
        for (std::size_t k = 0; k < mLastShown.size(); ++k)
        {
            if (!mUsed[k])
            {
                changed.push_back(mLastShown[k].bounds);
            }
        }
    }
    if (capture)
    {
        // The layer is read back from the kept picture: all of it is drawn afresh.
        changed.push_back(mLayer.box);
    }
    MergeAreas(changed, mAreas);
    mCanvas.backgroundKey = backgroundKey;
    mLastShown = mShown;
    mLastSorted.clear();
    for (const Shown& s : mLastShown)
    {
        mLastSorted.push_back({s.key, s.order});
    }
    std::sort(mLastSorted.begin(), mLastSorted.end());
}

void Renderer::MergeAreas(const std::vector<PixelBox>& boxes, std::vector<PixelBox>& out)
{
    const PixelBox screen{0, 0, mWidthPixels, mHeightPixels};
    out.clear();
    for (const PixelBox& b : boxes)
    {
        const PixelBox box = PixelBox::Intersect(b, screen);
        if (!box.Empty())
        {
            out.push_back(box);
        }
    }
    auto hull = [](const PixelBox& a, const PixelBox& b) {
        return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                        std::max(a.y1, b.y1)};
    };
    // Very many changes (a window opening) are taken as one area, without pairing them all.
    if (out.size() > kMaxBoxesToPair)
    {
        PixelBox all = out.front();
        for (const PixelBox& b : out)
        {
            all = hull(all, b);
        }
        out.assign(1, all);
    }
    // Boxes that overlap, or whose hull costs little more than the two, become one; every area
    // is drawn with all the items over it, so a few large areas beat many small ones.
    bool merged = true;
    while (merged)
    {
        merged = false;
        for (std::size_t i = 0; i < out.size() && !merged; ++i)
        {
            for (std::size_t j = i + 1; j < out.size() && !merged; ++j)
            {
                const PixelBox h = hull(out[i], out[j]);
                const bool overlap = !PixelBox::Intersect(out[i], out[j]).Empty();
                if (overlap || h.Area() <= out[i].Area() + out[j].Area() + kMergeSlack ||
                    out.size() > kMaxAreas)
                {
                    out[i] = h;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    std::int64_t total = 0;
    for (const PixelBox& b : out)
    {
        total += b.Area();
    }
    if (total * 2 > screen.Area())
    {
        out.assign(1, screen);
    }
}

void Renderer::Quad(const SizedTexture* texture, const SDL_Rect* source, engine::Rect local,
                    const ScreenPlacement& p, Color color)
{
    if (local.width == 0.0f || local.height == 0.0f)
    {
        return;
    }
    const SDL_Color c = ToSdl(color);
    if (c.a == 0)
    {
        return;
    }
    const Vector2 a = p.pivot + Vector2::Scale(p.scale, local.Min());
    const Vector2 b = p.pivot + Vector2::Scale(p.scale, local.Max());
    const bool flipX = b.x < a.x;
    const bool flipY = b.y < a.y;
    const float x0 = std::min(a.x, b.x);
    const float x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float y1 = std::max(a.y, b.y);
    const SDL_FRect dst{x0, mHeight - y1, x1 - x0, y1 - y0};
    if (dst.w <= 0.0f || dst.h <= 0.0f)
    {
        return;
    }

    SDL_Texture* t = texture != nullptr ? texture->texture.get() : nullptr;
    if (t == nullptr)
    {
        if (p.rotation == 0.0f)
        {
            // Full alpha blends to the colour itself: writing it is the same and reads nothing.
            const bool write = OpaqueWrites() && c.a == 255;
            SDL_SetRenderDrawBlendMode(mRenderer, write ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
            ++mStats.calls;
            SDL_RenderFillRectF(mRenderer, &dst);
            return;
        }
        // A turned rectangle of plain colour: two triangles through its corners.
        const Vector2 corners[4] = {p.ToScreen(local.Min()), p.ToScreen({local.XMax(), local.YMin()}),
                                    p.ToScreen(local.Max()), p.ToScreen({local.XMin(), local.YMax()})};
        SDL_Vertex v[4]{};
        for (int i = 0; i < 4; ++i)
        {
            v[i].position = {corners[i].x, mHeight - corners[i].y};
            v[i].color = c;
        }
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        ++mStats.calls;
        SDL_RenderGeometry(mRenderer, nullptr, v, 4, kIndices, 6);
        return;
    }
    // Rotation is about the placement's pivot, counter-clockwise on the screen; SDL turns
    // clockwise in its y-down space.
    Copy(*texture, source, dst, flipX, flipY, p.rotation, {p.pivot.x - x0, y1 - p.pivot.y}, c);
}

void Renderer::Copy(const SizedTexture& texture, const SDL_Rect* source, const SDL_FRect& dst, bool flipX,
                    bool flipY, float rotation, SDL_FPoint center, SDL_Color c)
{
    SDL_Texture* t = texture.texture.get();
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const bool write = OpaqueWrites() && c.a == 255 && texture.opaque;
    if (write)
    {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    if (rotation == 0.0f && !flipX && !flipY)
    {
        ++mStats.calls;
        SDL_RenderCopyF(mRenderer, t, source, &dst);
    }
    else
    {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        ++mStats.calls;
        SDL_RenderCopyExF(mRenderer, t, source, &dst, -static_cast<double>(rotation), &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
    if (write)
    {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
}

const SizedTexture* Renderer::ImageTexture(const engine::DrawItem& item, engine::Rect local)
{
    const Image& img = *item.image;
    const std::string& name = img.ActiveSprite();
    const SpriteInfo* info = name.empty() ? nullptr : mSprites.Info(name);
    if (info == nullptr)
    {
        return nullptr;
    }
    const bool filled = img.Type() == ImageType::Filled;
    const FillMethod method = img.GetFillMethod();
    const float amount = img.FillAmount();
    const bool sliced = img.Type() == ImageType::Sliced && info->hasBorder;
    const Vector2 scale{std::fabs(item.placement.scale.x), std::fabs(item.placement.scale.y)};
    // The size the whole sprite covers: a cut fill is drawn from a texture of the full size.
    Vector2 full = local.Size();
    if (filled && method == FillMethod::Horizontal && amount > 0.0f)
    {
        full.x /= amount;
    }
    if (filled && method == FillMethod::Vertical && amount > 0.0f)
    {
        full.y /= amount;
    }
    // Nine-slice corners are drawn at the sprite's own size, so they stay sharp.
    const Vector2 pixels = sliced ? Vector2::Scale(info->size, scale) : Vector2::Scale(full, scale);
    return mSprites.Texture(name, pixels);
}

void Renderer::DrawImage(const engine::DrawItem& item)
{
    const Image& img = *item.image;
    const engine::Rect local = img.DrawRect(item.placement.local);
    if (local.width <= 0.0f || local.height <= 0.0f)
    {
        return;
    }
    const bool filled = img.Type() == ImageType::Filled;
    const FillMethod method = img.GetFillMethod();
    const bool radial = filled && method != FillMethod::Horizontal && method != FillMethod::Vertical;
    const float amount = img.FillAmount();

    const std::string& name = img.ActiveSprite();
    const SpriteInfo* info = name.empty() ? nullptr : mSprites.Info(name);
    const bool sliced = img.Type() == ImageType::Sliced && info != nullptr && info->hasBorder;
    const SizedTexture* texture = ImageTexture(item, local);
    if (radial)
    {
        DrawRadial(item, texture, local);
        return;
    }
    if (sliced && texture != nullptr)
    {
        DrawSliced(item, *texture, local);
        return;
    }
    SDL_Rect source{};
    const SDL_Rect* sourcePtr = nullptr;
    if (texture != nullptr && filled)
    {
        const int w = texture->width;
        const int h = texture->height;
        if (method == FillMethod::Horizontal)
        {
            const int cut = static_cast<int>(std::lround(amount * static_cast<float>(w)));
            source = {img.FillOrigin() == 1 ? w - cut : 0, 0, cut, h};
            sourcePtr = &source;
        }
        else if (method == FillMethod::Vertical)
        {
            const int cut = static_cast<int>(std::lround(amount * static_cast<float>(h)));
            // Texture rows run top-down: a fill from the bottom shows the last rows.
            source = {0, img.FillOrigin() == 1 ? 0 : h - cut, w, cut};
            sourcePtr = &source;
        }
        if (sourcePtr != nullptr && (source.w <= 0 || source.h <= 0))
        {
            return;
        }
    }
    Quad(texture, sourcePtr, local, item.placement, item.color);
}

void Renderer::DrawSliced(const engine::DrawItem& item, const SizedTexture& texture, engine::Rect local)
{
    const SpriteInfo* info = mSprites.Info(item.image->ActiveSprite());
    if (info == nullptr)
    {
        return;
    }
    float l = info->border[0];
    float b = info->border[1];
    float r = info->border[2];
    float t = info->border[3];
    // A rectangle smaller than its borders shrinks them in proportion.
    if (l + r > local.width && l + r > 0.0f)
    {
        const float k = local.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > local.height && b + t > 0.0f)
    {
        const float k = local.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {local.x, local.x + l, local.XMax() - r, local.XMax()};
    const float ys[4] = {local.y, local.y + b, local.YMax() - t, local.YMax()};
    const float kx = static_cast<float>(texture.width) / info->size.x;
    const float ky = static_cast<float>(texture.height) / info->size.y;
    const int tl = static_cast<int>(std::lround(info->border[0] * kx));
    const int tr = static_cast<int>(std::lround(info->border[2] * kx));
    const int tb = static_cast<int>(std::lround(info->border[1] * ky));
    const int tt = static_cast<int>(std::lround(info->border[3] * ky));
    // A sprite whose borders meet (a pill) has no middle band of its own: its middle is
    // stretched from the one texel row or column where the borders meet.
    auto middle = [](int from, int to, int size)
    {
        if (to > from)
        {
            return std::pair<int, int>{from, to};
        }
        const int at = std::clamp(from, 1, std::max(1, size)) - 1;
        return std::pair<int, int>{at, at + 1};
    };
    const auto midX = middle(tl, texture.width - tr, texture.width);
    const auto midY = middle(tt, texture.height - tb, texture.height);
    const int txs[4] = {0, midX.first, midX.second, texture.width};
    const int txsEnd[4] = {tl, midX.second, texture.width, texture.width};
    // Rows of the texture run top-down; the bands of the rectangle bottom-up.
    const int rows[3][2] = {{texture.height - tb, texture.height}, {midY.first, midY.second}, {0, tt}};
    // Unturned, every slice edge goes to the nearest whole pixel, so that neighbouring slices
    // share their edge exactly: a renderer that cuts fractional edges down would leave a line
    // of what is below between them.
    const ScreenPlacement& p = item.placement;
    const bool snap = p.rotation == 0.0f;
    float sx[4] = {};
    float sy[4] = {};
    for (int k = 0; k < 4; ++k)
    {
        sx[k] = std::round(p.pivot.x + p.scale.x * xs[k]);
        sy[k] = std::round(mHeight - (p.pivot.y + p.scale.y * ys[k]));
    }
    const SDL_Color c = ToSdl(item.color);
    for (int j = 0; j < 3; ++j)
    {
        for (int i = 0; i < 3; ++i)
        {
            const engine::Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const int srcX = i == 2 ? texture.width - tr : txs[i];
            const int srcEnd = i == 0 ? tl : txsEnd[i];
            const SDL_Rect src{srcX, rows[j][0], srcEnd - srcX, rows[j][1] - rows[j][0]};
            if (part.width <= 0.0f || part.height <= 0.0f || src.w <= 0 || src.h <= 0)
            {
                continue;
            }
            if (!snap)
            {
                Quad(&texture, &src, part, p, item.color);
                continue;
            }
            const SDL_FRect dst{std::min(sx[i], sx[i + 1]), std::min(sy[j], sy[j + 1]),
                                std::fabs(sx[i + 1] - sx[i]), std::fabs(sy[j + 1] - sy[j])};
            if (dst.w <= 0.0f || dst.h <= 0.0f || c.a == 0)
            {
                continue;
            }
            Copy(texture, &src, dst, sx[i + 1]<sx[i], sy[j + 1]> sy[j], 0.0f, {}, c);
        }
    }
}

void Renderer::DrawRadial(const engine::DrawItem& item, const SizedTexture* texture, engine::Rect local)
{
    const Image& img = *item.image;
    const float amount = img.FillAmount();
    if (amount <= 0.0f)
    {
        return;
    }
    if (amount >= 1.0f)
    {
        Quad(texture, nullptr, local, item.placement, item.color);
        return;
    }
    // The fan's centre and reach in the rectangle's unit square, and the angles it may cover.
    Vector2 centre{0.5f, 0.5f};
    Vector2 reach{0.5f, 0.5f};
    float low = 0.0f;
    float span = 360.0f;
    const int origin = ((img.FillOrigin() % 4) + 4) % 4;
    switch (img.GetFillMethod())
    {
    case FillMethod::Radial90:
    {
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float lows[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = corners[origin];
        reach = {1.0f, 1.0f};
        low = lows[origin];
        span = 90.0f;
        break;
    }
    case FillMethod::Radial180:
    {
        static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float lows[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = edges[origin];
        reach = origin % 2 == 0 ? Vector2{0.5f, 1.0f} : Vector2{1.0f, 0.5f};
        low = lows[origin];
        span = 180.0f;
        break;
    }
    default:
    {
        static constexpr float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        low = starts[origin];
        span = 360.0f;
        break;
    }
    }
    const bool full = span == 360.0f;
    float start = 0.0f;
    float end = 0.0f;
    if (img.FillClockwise())
    {
        start = full ? low : low + span;
        end = start - span * amount;
    }
    else
    {
        start = low;
        end = start + span * amount;
    }

    // Boundary angles: the ends and every corner of the square crossed between them.
    std::vector<float> angles{start};
    const float lo = std::min(start, end);
    const float hi = std::max(start, end);
    std::vector<float> between;
    for (float a = std::floor((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; a < hi; a += 90.0f)
    {
        if (a > lo)
        {
            between.push_back(a);
        }
    }
    if (start > end)
    {
        std::reverse(between.begin(), between.end());
    }
    angles.insert(angles.end(), between.begin(), between.end());
    angles.push_back(end);

    const SDL_Color c = ToSdl(item.color);
    auto vertex = [&](Vector2 uv)
    {
        const Vector2 localPoint{local.x + uv.x * local.width, local.y + uv.y * local.height};
        const Vector2 s = item.placement.ToScreen(localPoint);
        SDL_Vertex v{};
        v.position = {s.x, mHeight - s.y};
        v.color = c;
        v.tex_coord = {uv.x, 1.0f - uv.y};
        return v;
    };
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(angles.size() + 1);
    vertices.push_back(vertex(centre));
    for (float deg : angles)
    {
        const float rad = deg * kPi / 180.0f;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        const float m = std::max(std::fabs(cs), std::fabs(sn));
        const Vector2 uv{std::clamp(centre.x + cs / m * reach.x, 0.0f, 1.0f),
                         std::clamp(centre.y + sn / m * reach.y, 0.0f, 1.0f)};
        vertices.push_back(vertex(uv));
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
    {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    SDL_Texture* t = texture != nullptr ? texture->texture.get() : nullptr;
    if (t != nullptr)
    {
        // The vertex colours carry the tint.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    ++mStats.calls;
    SDL_RenderGeometry(mRenderer, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::DrawSprite(const std::string& name, engine::Rect local, const ScreenPlacement& placement,
                          Color color)
{
    const Vector2 pixels{std::fabs(local.width * placement.scale.x),
                         std::fabs(local.height * placement.scale.y)};
    const SizedTexture* texture = mSprites.Texture(name, pixels);
    if (texture != nullptr)
    {
        Quad(texture, nullptr, local, placement, color);
    }
}

void Renderer::DrawLabel(const engine::DrawItem& item)
{
    const Label& label = *item.label;
    const ScreenPlacement& p = item.placement;
    const float pixelsPerUnit = std::fabs(p.scale.y);
    if (pixelsPerUnit <= 0.0f)
    {
        return;
    }
    const TextLayout& layout = label.Layout();
    const float left = p.local.x;
    const float top = p.local.YMax();
    for (const TextLine& line : layout.lines)
    {
        // Runs of different sizes share the line's baseline.
        float ascent = 0.0f;
        for (const TextLayoutRun& run : line.runs)
        {
            if (!run.IsSprite())
            {
                ascent = std::max(ascent, mText.Ascent(run.style.size));
            }
        }
        if (ascent == 0.0f)
        {
            ascent = mText.Ascent(layout.fontSize);
        }
        const float lineTop = top - line.y;
        const float baseline = lineTop - ascent;
        for (const TextLayoutRun& run : line.runs)
        {
            Color color = item.color;
            if (run.hasColor)
            {
                color = {run.color.r, run.color.g, run.color.b, run.color.a * item.color.a};
            }
            const float runX = left + line.x + run.x;
            if (run.IsSprite())
            {
                if (run.spriteName.empty())
                {
                    continue;
                }
                const float h = mText.LineHeight(run.style.size);
                const float w = h * mText.GlyphSpriteAspect(run.spriteName);
                const Color tint = run.hasColor ? color : Color{1, 1, 1, item.color.a};
                const float y = lineTop - (line.height - h) * 0.5f - h;
                DrawSprite(run.spriteName, {runX, y, w, h}, p, tint);
                continue;
            }
            const float size = run.style.size;
            const int pixels = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
            const float textTop = baseline + mText.Ascent(size);
            float cursor = runX;
            auto drawText = [&](std::string_view text)
            {
                if (text.empty())
                {
                    return;
                }
                if (text.find_first_not_of(" \t") != std::string_view::npos)
                {
                    const SizedTexture* t =
                        mText.Texture(std::string(text), pixels, run.style.bold, run.style.italic);
                    if (t != nullptr)
                    {
                        const float w = static_cast<float>(t->width) / pixelsPerUnit;
                        const float h = static_cast<float>(t->height) / pixelsPerUnit;
                        Quad(t, nullptr, {cursor, textTop - h, w, h}, p, color);
                    }
                }
                cursor += mText.Width(text, run.style);
            };
            if (!mText.HasGlyphSprites())
            {
                drawText(run.text);
                continue;
            }
            mText.ForEachSegment(run.text, drawText,
                                 [&](const std::string& sprite)
                                 {
                                     // One em high, centred on the text's own height.
                                     const float w = size * mText.GlyphSpriteAspect(sprite);
                                     const float y = textTop - (mText.TextHeight(size) - size) * 0.5f - size;
                                     DrawSprite(sprite, {cursor, y, w, size}, p, color);
                                     cursor += w;
                                 });
        }
    }
}

} // namespace engine::sdl
