#pragma once

#include "engine/sdl/Handles.h"
#include "engine/ui/DrawList.h"

#include <cstdint>
#include <utility>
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

// A rectangle of whole pixels in SDL's space (y down), half-open.
struct PixelBox
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t Area() const
    {
        return Empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * static_cast<std::int64_t>(y1 - y0);
    }
    bool Contains(const PixelBox& o) const
    {
        return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    static PixelBox Intersect(const PixelBox& a, const PixelBox& b);
    bool operator==(const PixelBox&) const = default;
};

// What the last Draw did, for benchmarks and tests.
struct DrawStats
{
    int items = 0;                // in the list
    int drawn = 0;                // drawn (directly or into the layer), whole or in parts
    int culled = 0;               // skipped: covered by opaque items above them
    int cut = 0;                  // drawn around an opaque cover above them
    std::int64_t pixels = 0;      // pixels the drawn items and the clear reach on the screen, bounded
    int layerItems = 0;           // items shown from the cached layer
    std::int64_t layerPixels = 0; // the layer's size on the screen
    bool layerRebuilt = false;
    std::int64_t changedPixels = 0; // redrawn into the kept picture (with redrawChanges)
    int calls = 0;                  // fills, copies and geometry handed to SDL
};

// Draws a draw list with an SDL renderer. Items are in screen pixels with y up; SDL's y goes
// down, so every point is flipped against the output height.
//
// Savings keep a frame to what it must draw, and none changes a pixel: an item wholly under an
// opaque rectangle drawn later is skipped (and a large one partly under it is drawn around it).
// On a renderer whose clip cuts exactly (not the software one) the picture is kept in a texture
// where only the areas that changed since the last frame are drawn again; elsewhere a run of
// items inside one opaque base (the board) is read back once into a layer and copied from there
// while its items stay the same.
class Renderer
{
  public:
    Renderer(SDL_Renderer* renderer, SpriteCache& sprites, TextEngine& text);

    // Clears to the background and draws the items in order (no present). Signed: the list is
    // the one Sign was given last, unchanged since, so its signatures are not taken again.
    void Draw(const std::vector<DrawItem>& items, int outputWidth, int outputHeight, bool isSigned = false);

    // Changes whenever something visible in the list changes: per item the object, kind, rect,
    // rotation, colour, sprite, text and its laid-out lines, fill and clip.
    static std::uint64_t Signature(const std::vector<DrawItem>& items);
    static std::uint64_t ItemSignature(const DrawItem& item);
    // The same signature, with each item's kept for the Draw of this very list that follows.
    std::uint64_t Sign(const std::vector<DrawItem>& items);

    // Forgets the cached layer and the kept picture (their textures were lost, or what they were
    // drawn with changed).
    void DropLayer();
    // The next frame draws the whole picture afresh (into the kept one, where there is one).
    void RedrawAll() { mCanvas.valid = false; }

    const DrawStats& Stats() const { return mStats; }

    Color background = Color::Black();
    // Both on by default; off, every item is drawn as it comes (tests compare the two).
    bool cullCovered = true;
    bool cacheLayer = true;
    bool redrawChanges = true;
    // Opaque quads are written rather than blended (the same pixels, no read of what is below).
    // The software renderer always blends: its blits round alike either way only where
    // unscaled, and its pictures are the ones compared byte for byte.
    bool writeOpaque = true;

  private:
    struct Shape
    {
        bool drawn = false;
        PixelBox bounds;    // every pixel the item may touch
        PixelBox cover;     // pixels it certainly overwrites with opaque colour (empty when none)
        bool plain = false; // one quad of plain colour, unturned: a clip cuts it exactly
    };
    struct Step
    {
        int item = -1; // an item of the list, or one of the two below
        PixelBox area; // the pixels of it to draw
        PixelBox hole; // pixels left out (covered later)
        bool skip = false;
    };
    static constexpr int kClear = -1;
    static constexpr int kLayer = -2;

    Shape ShapeOf(const DrawItem& item);
    // Steps for items [first, last) inside an area of the screen, with the clear first when
    // asked and the layer's copy in place of the items [layerFirst + 1, layerFirst + layerCount).
    void Plan(int first, int last, bool clear, int layerFirst, int layerCount, const PixelBox& area,
              std::vector<Step>& out);
    void Run(const std::vector<DrawItem>& items, const std::vector<Step>& steps);
    // Draws one item; with a band, only the pixels inside it.
    void DrawOne(const engine::DrawItem& item, const PixelBox* band);
    void ClearScreen(const PixelBox& area, const PixelBox& hole);
    // The kept picture, made or remade at the output's size; false when the renderer has none.
    bool PrepareCanvas();
    // The areas to draw this frame: where items came, went, changed or changed order.
    void FindChanges(bool capture);
    void MergeAreas(const std::vector<PixelBox>& boxes, std::vector<PixelBox>& out);
    // Finds the run of items inside an opaque base and whether the layer holds it: count items
    // from first are shown from the layer, or drawn and then read back into it (capture).
    void UpdateLayer(const std::vector<engine::DrawItem>& items, int& first, int& count, bool& capture);
    bool CaptureLayer(const PixelBox& box);

    // A rectangle in the placement's local units, drawn with part of a texture (or as colour
    // when there is none), rotated and flipped as the placement says.
    void Quad(const SizedTexture* texture, const SDL_Rect* source, engine::Rect local,
              const ScreenPlacement& placement, Color color);
    // Part of a texture to a box of the screen (SDL space), turned about the centre when asked.
    void Copy(const SizedTexture& texture, const SDL_Rect* source, const SDL_FRect& dst, bool flipX,
              bool flipY, float rotation, SDL_FPoint center, SDL_Color color);
    const SizedTexture* ImageTexture(const engine::DrawItem& item, engine::Rect local);
    void DrawImage(const engine::DrawItem& item);
    void DrawSliced(const engine::DrawItem& item, const SizedTexture& texture, engine::Rect local);
    void DrawRadial(const engine::DrawItem& item, const SizedTexture* texture, engine::Rect local);
    void DrawLabel(const engine::DrawItem& item);
    void DrawSprite(const std::string& name, engine::Rect local, const ScreenPlacement& placement,
                    Color color);

    bool OpaqueWrites() const { return writeOpaque && !mSoftware; }

    SDL_Renderer* mRenderer;
    bool mSoftware = false;
    SpriteCache& mSprites;
    TextEngine& mText;
    float mHeight = 0.0f;
    int mWidthPixels = 0;
    int mHeightPixels = 0;
    DrawStats mStats;
    std::vector<Shape> mShapes;
    std::vector<std::uint64_t> mItemHashes; // each item's signature, this frame
    std::size_t mSignedCount = 0;           // items Sign took signatures of
    std::vector<Step> mSteps;
    std::vector<std::uint64_t> mRunHashes;
    std::vector<PixelBox> mAreas; // drawn this frame (the screen when drawn whole)
    bool mPartial = false;        // drawing into the kept picture this frame

    // The kept picture and what was shown in it.
    struct Canvas
    {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        bool valid = false;
        bool failed = false;
        std::uint64_t backgroundKey = 0;
    };
    Canvas mCanvas;
    struct Shown
    {
        std::uint64_t key = 0;
        PixelBox bounds;
        int order = 0;
    };
    std::vector<Shown> mShown;
    std::vector<Shown> mLastShown;
    std::vector<std::pair<std::uint64_t, int>> mLastSorted;
    std::vector<char> mUsed;
    std::vector<PixelBox> mChanged;

    // The cached layer: the base object, its box, and the signatures of the items drawn in it.
    struct Layer
    {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        bool valid = false;
        const Object* base = nullptr;
        PixelBox box;
        std::vector<std::uint64_t> hashes;
        std::vector<Uint32> pixels; // read-back buffer
        // The run as it was last frame, and for how many frames in a row all of it stayed.
        const Object* lastBase = nullptr;
        std::vector<std::uint64_t> lastRun;
        int steadyFrames = 0;
        bool failed = false; // the renderer cannot read its pixels back
    };
    Layer mLayer;
};

} // namespace engine::sdl
