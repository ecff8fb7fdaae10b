#pragma once

#include "engine/ui/Geometry.h"

#include <vector>

namespace engine
{

class Canvas;
class Graphic;
class Image;
class Label;

enum class DrawKind
{
    Image,
    Label,
};

// One graphic to draw, as the window draws it and as hit testing sees it. Pointers are good
// until the scene changes (use the list within the frame it was built in).
struct DrawItem
{
    DrawKind kind = DrawKind::Image;
    Object* object = nullptr;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr; // when kind is Image
    const Label* label = nullptr; // when kind is Label
    const Canvas* canvas = nullptr;
    int sortOrder = 0;
    ScreenPlacement placement;
    engine::Rect screenRect{}; // bounding box, pixels
    Color color{};             // tint, fade and every canvas group's alpha applied
    bool visible = true;       // false for a mask graphic that is not shown
    bool clipped = false;      // inside a mask: only clipRect is drawn and hit
    engine::Rect clipRect{};
    bool raycastTarget = false; // takes taps: the graphic wants them and no group lets them through

    // Taps at this point stop here.
    bool Hit(Vector2 screenPoint) const;
};

class DrawList
{
  public:
    // Every graphic of every active canvas in draw order (canvases by sort order then creation;
    // within a canvas, parents before children and later siblings on top). Lays out whatever is
    // dirty first.
    static std::vector<DrawItem> Build();
};

} // namespace engine
