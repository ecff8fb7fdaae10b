#pragma once

#include "engine/Object.h"

namespace engine
{

class Canvas;

// Where an object's rectangle is on the screen: the pivot's screen position, the rotation, and
// the pixels per local unit on each axis. Screen coordinates are pixels, origin bottom-left, y up.
struct ScreenPlacement
{
    Vector2 pivot{};
    float rotation = 0.0f; // degrees, counter-clockwise
    Vector2 scale{1.0f, 1.0f};
    engine::Rect local{}; // the object's rectangle relative to its pivot, in its own units

    Vector2 ToScreen(Vector2 localPoint) const;
    Vector2 ToLocal(Vector2 screenPoint) const;
    // Bounding box of the rectangle on the screen.
    engine::Rect ScreenRect() const;
    // True when the screen point is inside the (possibly rotated) rectangle.
    bool Contains(Vector2 screenPoint) const;
    // Placement of a child, from this one (the object's parent).
    ScreenPlacement Child(const Object& parent, const Object& child) const;
};

// Conversions between widget, world and screen space. Widgets under a root canvas map through
// it; objects under no canvas are shown one world unit per pixel.
namespace WidgetSpace
{
// The outermost enabled canvas above the object (or on it); null when there is none.
Canvas* RootCanvasOf(const Object& object);
ScreenPlacement PlacementOf(const Object& object);
engine::Rect ScreenRect(const Object& object);
engine::Rect WorldRect(const Object& object);
Vector2 WorldToScreen(Vector3 world, const Object* context = nullptr);
Vector3 ScreenToWorld(Vector2 screen, const Object* context = nullptr);
// A screen point in the object's local space (relative to its pivot).
Vector2 ScreenToLocal(const Object& object, Vector2 screen);
Vector2 LocalToScreen(const Object& object, Vector2 local);
} // namespace WidgetSpace

} // namespace engine
