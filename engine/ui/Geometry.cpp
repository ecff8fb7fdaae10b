/*
 * Converts points and rectangles between a widget's local space, the world and screen pixels. A
 * ScreenPlacement holds a widget's pivot in pixels, its rotation, its scale and its local
 * rectangle, and does the conversions and hit tests from these. PlacementOf works one out from
 * world transforms and the root canvas, while Child derives one from the parent's placement, which
 * spares a walk down the tree from starting over at each object.
 */
#include "engine/ui/Geometry.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// Turns counterclockwise with y up: (1, 0) by 90 degrees becomes (0, 1). The early return keeps
// unrotated points exact, free of rounding from sine and cosine.
Vector2 Rotate(Vector2 v, float degrees)
{
    if (degrees == 0.0f)
    {
        return v;
    }
    const float r = degrees * Mathf::Pi / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Gives 0 for a zero divisor, so a widget or canvas scaled to nothing doesn't spread infinities or
// NaN through later sums.
float SafeDiv(float v, float by)
{
    return by == 0.0f ? 0.0f : v / by;
}

} // namespace

// Scale comes before rotation because it acts along the widget's own axes. With pivot (100, 50),
// scale 2 and rotation 90, local (10, 0) becomes (20, 0), then (0, 20), then (100, 70).
Vector2 ScreenPlacement::ToScreen(Vector2 p) const
{
    return pivot + Rotate(Vector2::Scale(scale, p), rotation);
}

// Undoes ToScreen in reverse order: pivot, rotation, scale. An axis with zero scale can't be
// undone and yields 0.
Vector2 ScreenPlacement::ToLocal(Vector2 screenPoint) const
{
    const Vector2 d = Rotate(screenPoint - pivot, -rotation);
    return {SafeDiv(d.x, scale.x), SafeDiv(d.y, scale.y)};
}

engine::Rect ScreenPlacement::ScreenRect() const
{
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme. A 10 by 10 square turned by 45 degrees gets a box about 14.1 wide.
    const Vector2 corners[4] = {ToScreen(local.Min()), ToScreen({local.XMax(), local.YMin()}),
                                ToScreen(local.Max()), ToScreen({local.XMin(), local.YMax()})};
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vector2& c : corners)
    {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ScreenPlacement::Contains(Vector2 screenPoint) const
{
    // Without rotation or mirroring the bounding box is exactly the widget. Otherwise the box
    // would also accept points beside a turned widget, so the point is taken into local space
    // instead.
    if (rotation == 0.0f && scale.x > 0.0f && scale.y > 0.0f)
    {
        return ScreenRect().Contains(screenPoint);
    }
    return local.Contains(ToLocal(screenPoint));
}

// Applies one parent-to-child step. Rotations add up, 30 on the parent and 15 on the child giving
// 45, and scales multiply per axis.
ScreenPlacement ScreenPlacement::Child(const Object& parent, const Object& child) const
{
    ScreenPlacement out;
    Vector2 localPos;
    if (child.Rect() != nullptr && parent.Rect() != nullptr)
    {
        // With rectangles on both sides, the position comes from the child's layout within the
        // parent's rectangle; otherwise the plain local position is used.
        localPos = child.Rect()->PivotPositionIn(local);
    }
    else
    {
        localPos = child.LocalPosition().XY();
    }
    out.pivot = ToScreen(localPos);
    out.rotation = rotation + child.LocalEulerAngles().z;
    out.scale = Vector2::Scale(scale, child.LocalScale().XY());
    // A child without a rectangle gets an empty area, and one under a parent without a rectangle
    // is laid out in an empty one.
    out.local = child.Rect() != nullptr
                    ? child.Rect()->RectIn(parent.Rect() != nullptr ? local : engine::Rect{})
                    : engine::Rect{};
    return out;
}

namespace WidgetSpace
{

Canvas* RootCanvasOf(const Object& object)
{
    Canvas* root = nullptr;
    for (const Object* o = &object; o != nullptr; o = o->Parent())
    {
        if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled())
        {
            // Keeps going after a match, so the outermost enabled canvas wins. The object itself
            // is included in the search.
            root = c;
        }
    }
    return root;
}

Vector2 WorldToScreen(Vector3 world, const Object* context)
{
    const Canvas* canvas = context != nullptr ? RootCanvasOf(*context) : nullptr;
    if (canvas == nullptr)
    {
        // Without a canvas, world x and y are taken as pixels.
        return world.XY();
    }
    const Object& c = canvas->GetObject();
    const Vector3 q = c.InverseTransformPoint(world);
    const engine::Rect r = c.LocalRect();
    // Puts pixel (0, 0) at the lower left corner of the canvas. With that corner at (-400, -300)
    // and a factor of 2, the canvas point (0, 0) lands on (800, 600).
    return (q.XY() - r.Min()) * canvas->ScaleFactor();
}

Vector3 ScreenToWorld(Vector2 screen, const Object* context)
{
    const Canvas* canvas = context != nullptr ? RootCanvasOf(*context) : nullptr;
    if (canvas == nullptr)
    {
        return Vector3{screen};
    }
    const Object& c = canvas->GetObject();
    const float s = canvas->ScaleFactor();
    // Reverses WorldToScreen: (800, 600) divided by 2 plus (-400, -300) gives (0, 0) again. The
    // two must change together.
    const Vector2 q = c.LocalRect().Min() + Vector2{SafeDiv(screen.x, s), SafeDiv(screen.y, s)};
    return c.TransformPoint(Vector3{q});
}

ScreenPlacement PlacementOf(const Object& object)
{
    ScreenPlacement p;
    p.local = object.LocalRect();
    const Canvas* canvas = RootCanvasOf(object);
    if (canvas == nullptr)
    {
        p.pivot = object.Position().XY();
        p.rotation = object.WorldRotationZ();
        p.scale = object.LossyScale().XY();
        return p;
    }
    const Object& c = canvas->GetObject();
    p.pivot = WorldToScreen(object.Position(), &object);
    // Measured against the canvas, so turning the whole canvas in the world doesn't turn its
    // widgets on screen.
    p.rotation = object.WorldRotationZ() - c.WorldRotationZ();
    // The lossy scale contains the canvas's own world scale, which has to be divided out before
    // applying pixels per unit. A canvas scaled 0.5 with factor 2 gives 4, so a widget with lossy
    // scale 0.5 is drawn at 2. Only x is read, so the canvas is taken to be scaled evenly.
    const float factor = SafeDiv(canvas->ScaleFactor(), c.LossyScale().x);
    p.scale = object.LossyScale().XY() * factor;
    return p;
}

engine::Rect ScreenRect(const Object& object)
{
    return PlacementOf(object).ScreenRect();
}

// Bounding box of the transformed corners in world x and y; depth is dropped.
engine::Rect WorldRect(const Object& object)
{
    const engine::Rect local = object.LocalRect();
    const Vector3 corners[4] = {object.TransformPoint(Vector3{local.Min()}),
                                object.TransformPoint(Vector3{local.XMax(), local.YMin()}),
                                object.TransformPoint(Vector3{local.Max()}),
                                object.TransformPoint(Vector3{local.XMin(), local.YMax()})};
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vector3& c : corners)
    {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ScreenToLocal(const Object& object, Vector2 screen)
{
    // Each call works the placement out anew, walking up the parents. For many points on one
    // object, keep the result of PlacementOf and use that.
    return PlacementOf(object).ToLocal(screen);
}

Vector2 LocalToScreen(const Object& object, Vector2 local)
{
    return PlacementOf(object).ToScreen(local);
}

} // namespace WidgetSpace

} // namespace engine
