/*
 * Plays input into the runtime as queued events and steps frames so that the event system handles
 * them. Calls that take an object or a path first work out a screen point, then use the calls that
 * take a point; those queue an event and step one frame before returning, so the game has reacted
 * by the time a test looks. A lookup or tap that cannot be done sends no input and leaves its
 * reason in mLastError.
 */
#include "engine/headless/Driver.h"

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace engine::headless
{

Driver::Driver() : Driver(Runtime::Current()) {}

Driver::Driver(Runtime& runtime) : mRuntime(&runtime)
{
    // Makes sure input reaches the widgets even before any canvas exists.
    EventSystem::Current();
}

Object* Driver::Find(std::string_view path) const
{
    return Object::Find(path);
}

void Driver::Queue(int type, Vector2 position, std::string text)
{
    // Only queues: the game sees the event in the next Step, so callers decide which events share
    // a frame.
    InputEvent e;
    e.type = static_cast<InputEventType>(type);
    e.position = position;
    e.text = std::move(text);
    mRuntime->Input().Queue(std::move(e));
}

void Driver::PointerDown(Vector2 screen)
{
    Queue(static_cast<int>(InputEventType::PointerDown), screen);
    Step(1);
}

void Driver::PointerMove(Vector2 screen)
{
    Queue(static_cast<int>(InputEventType::PointerMove), screen);
    Step(1);
}

void Driver::PointerUp(Vector2 screen)
{
    Queue(static_cast<int>(InputEventType::PointerUp), screen);
    Step(1);
}

void Driver::Scroll(Vector2 screen, Vector2 delta)
{
    // Built by hand because Queue has no parameter for the scroll delta.
    InputEvent e;
    e.type = InputEventType::Scroll;
    e.position = screen;
    e.scrollDelta = delta;
    mRuntime->Input().Queue(std::move(e));
    Step(1);
}

void Driver::TapAt(Vector2 screen)
{
    PointerDown(screen);
    PointerUp(screen);
}

Vector2 Driver::ScreenCenter(const Object& object) const
{
    // Pending layout is rebuilt first; otherwise an object changed since the last frame could be
    // tapped where it used to be.
    LayoutRebuilder::RebuildDirty();
    return WidgetSpace::PlacementOf(object).ToScreen(object.LocalRect().Center());
}

bool Driver::Tap(const Object& object)
{
    mLastError.clear();
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy())
    {
        mLastError = "not active: " + object.Path();
        return false;
    }
    if (object.Rect() == nullptr)
    {
        mLastError = "no rectangle: " + object.Path();
        return false;
    }
    const Vector2 p = ScreenCenter(object);
    const Vector2 screen = Canvas::ScreenSize();
    // The edges count as on the screen: at a width of 800, x = 800 passes and 800.5 is refused.
    if (p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y)
    {
        mLastError = "off the screen: " + object.Path();
        return false;
    }
    // True means the tap was sent, not that this object received it: a widget lying over its
    // centre gets it instead.
    TapAt(p);
    return true;
}

bool Driver::Tap(std::string_view path)
{
    const Object* o = Find(path);
    if (o == nullptr)
    {
        mLastError = "no object at " + std::string(path);
        return false;
    }
    return Tap(*o);
}

void Driver::Drag(Vector2 from, Vector2 to, int steps)
{
    // At least one step, which also keeps the division below from dividing by zero. From (0, 0) to
    // (100, 0) in 4 steps the moves go to x = 25, 50, 75 and 100, so the release happens where the
    // last move ended, after 6 frames in all.
    steps = std::max(1, steps);
    PointerDown(from);
    for (int i = 1; i <= steps; ++i)
    {
        PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    PointerUp(to);
}

bool Driver::Drag(std::string_view path, Vector2 delta, int steps)
{
    const Object* o = Find(path);
    if (o == nullptr || !o->ActiveInHierarchy())
    {
        mLastError = "no active object at " + std::string(path);
        return false;
    }
    // Taken once, before the press, so the path stays fixed even when the object follows the
    // pointer.
    const Vector2 from = ScreenCenter(*o);
    Drag(from, from + delta, steps);
    return true;
}

void Driver::Type(std::string_view text)
{
    Queue(static_cast<int>(InputEventType::Text), {}, std::string(text));
    Step(1);
}

void Driver::Backspace(int count)
{
    // All the presses arrive in the same frame. A count of zero or less queues nothing but still
    // steps one frame.
    for (int i = 0; i < count; ++i)
    {
        Queue(static_cast<int>(InputEventType::Backspace), {});
    }
    Step(1);
}

void Driver::Submit()
{
    Queue(static_cast<int>(InputEventType::Submit), {});
    Step(1);
}

void Driver::PressBack()
{
    Queue(static_cast<int>(InputEventType::Back), {});
    Step(1);
}

void Driver::Step(int frames)
{
    mRuntime->Step(frames);
}

void Driver::StepSeconds(double seconds)
{
    mRuntime->StepSeconds(seconds);
}

const Label* Driver::FindLabel(std::string_view path) const
{
    // Cleared first, so that an empty text with an empty error means a label that is itself empty.
    mLastError.clear();
    const Object* o = Find(path);
    if (o == nullptr)
    {
        mLastError = "no object at " + std::string(path);
        return nullptr;
    }
    if (const Label* own = o->GetComponent<Label>())
    {
        return own;
    }
    if (const Label* below = o->GetComponentInChildren<Label>(true))
    {
        return below;
    }
    mLastError = "no label at " + std::string(path);
    return nullptr;
}

std::string Driver::LabelText(std::string_view path) const
{
    const Label* label = FindLabel(path);
    return label != nullptr ? label->Text() : std::string();
}

std::string Driver::LabelPlainText(std::string_view path) const
{
    const Label* label = FindLabel(path);
    return label != nullptr ? label->PlainText() : std::string();
}

Object* Driver::ObjectAt(Vector2 screen) const
{
    return EventSystem::Current().Raycast(screen);
}

} // namespace engine::headless
