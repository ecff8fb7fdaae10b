/*
 * Moves content behind a viewport by changing its anchoredPosition, in answer to drags, wheel
 * steps, scrollbars and direct calls. ComputeBounds measures view and content afresh in viewport
 * space, and CalculateOffset turns those bounds into the correction that brings the content back
 * to its edges. Dragging places the content from the point of the press, while LateTick adds
 * spring and coasting once it is let go. LateTick then writes the result to the bars and raises
 * onValueChanged, so listeners hear of a move there and not inside the handler that made it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Time.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// Slack for float noise, in units: a smaller hidden length or move counts as none.
constexpr float kTiny = 0.001f;

float Get(Vector2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// Returns a reference, so loops over axis 0 and 1 can write to a vector as well as read it.
float& At(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// Critically damped approach to a target, stable for any frame length.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // SetElasticity accepts 0, so this floor keeps the division below finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays within 0..1 for any x >= 0, which is why a very long frame
    // cannot make the spring explode.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has reached or crossed the target from the side it started on. It then
    // lands exactly there with no speed left, so the spring never swings past.
    if ((target - current > 0.0f) == (out > target))
    {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

// Pulling past an edge moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
    {
        return 0.0f;
    }
    // Grows ever more slowly towards viewSize without reaching it. With a view of 100, a pull of
    // 100 gives (1 - 1 / 1.55) * 100, about 35.5, and a pull of 200 about 52.4.
    const float s = (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -s : s;
}

} // namespace

Object* ScrollRect::Viewport() const
{
    if (Object* v = mViewport.Get())
    {
        return v;
    }
    return &GetObject();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar)
{
    mHorizontalBar = Ref<Scrollbar>(bar);
    LinkScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar)
{
    mVerticalBar = Ref<Scrollbar>(bar);
    LinkScrollbars();
}

// Tells each bar whom it drives and along which axis, so that Scrollbar::Set can call
// OnScrollbarValue. Runs when a bar is assigned and again on enabling.
void ScrollRect::LinkScrollbars()
{
    if (Scrollbar* h = mHorizontalBar.Get())
    {
        h->mOwner.value = Ref<ScrollRect>(this);
        h->mOwnerAxis.value = 0;
    }
    if (Scrollbar* v = mVerticalBar.Get())
    {
        v->mOwner.value = Ref<ScrollRect>(this);
        v->mOwnerAxis.value = 1;
    }
}

// Values that arrive while UpdateScrollbars is writing to the bars are ignored, since they came
// from the content and must not move it again.
void ScrollRect::OnScrollbarValue(int axis, float value)
{
    if (!mUpdatingBars.value)
    {
        SetNormalized(axis, value);
    }
}

// Returns false, leaving the output unfilled, when there is no content or either object lacks a
// rect. On success the content is at least as large as the view on both axes, which the edge tests
// in CalculateOffset rely on.
bool ScrollRect::ComputeBounds(Bounds& out) const
{
    Object* content = mContent.Get();
    Object* viewport = Viewport();
    if (content == nullptr || content->Rect() == nullptr || viewport->Rect() == nullptr)
    {
        return false;
    }
    out.view = viewport->LocalRect();
    // The content's corners in the viewport's space.
    const engine::Rect local = content->LocalRect();
    engine::Rect c;
    // A direct child already has its rectangle in viewport space. Otherwise two opposite corners
    // go through world space, and min and fabs restore their order if a transform flips them.
    if (content->Parent() == viewport)
    {
        c = content->RectInParent();
    }
    else
    {
        const Vector3 a = viewport->InverseTransformPoint(content->TransformPoint(Vector3{local.Min()}));
        const Vector3 b = viewport->InverseTransformPoint(content->TransformPoint(Vector3{local.Max()}));
        c = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = c.Size();
    Vector2 center = c.Center();
    const Vector2 pivot = content->Rect()->pivot;
    for (int axis = 0; axis < 2; ++axis)
    {
        // Example: view 0..100, content 60..100 with pivot 1. The excess is 60, the centre moves
        // from 80 to 50 and the size becomes 100, so the top edge stays put and the padding goes
        // below.
        const float excess = Get(out.view.Size(), axis) - Get(size, axis);
        if (excess > 0.0f)
        {
            At(center, axis) -= excess * (Get(pivot, axis) - 0.5f);
            At(size, axis) = Get(out.view.Size(), axis);
        }
    }
    out.content = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    return true;
}

// Gives the correction that closes the gap between content and view edges if the content were
// first moved by delta. With a view of 0..100 and content at 10..210 it is -10. It is zero on a
// disabled axis and for Unrestricted movement.
Vector2 ScrollRect::CalculateOffset(const Bounds& b, Vector2 delta) const
{
    Vector2 offset{};
    if (mMovement == engine::MovementType::Unrestricted)
    {
        return offset;
    }
    const Vector2 min = b.content.Min() + delta;
    const Vector2 max = b.content.Max() + delta;
    if (mHorizontal)
    {
        if (min.x > b.view.XMin())
        {
            offset.x = b.view.XMin() - min.x;
        }
        else if (max.x < b.view.XMax())
        {
            offset.x = b.view.XMax() - max.x;
        }
    }
    if (mVertical)
    {
        if (max.y < b.view.YMax())
        {
            offset.y = b.view.YMax() - max.y;
        }
        else if (min.y > b.view.YMin())
        {
            offset.y = b.view.YMin() - min.y;
        }
    }
    return offset;
}

Vector2 ScrollRect::Overscroll() const
{
    Bounds b;
    if (!ComputeBounds(b))
    {
        return {};
    }
    return CalculateOffset(b, {});
}

float ScrollRect::Normalized(int axis, const Bounds& b)
{
    const float hidden = Get(b.content.Size(), axis) - Get(b.view.Size(), axis);
    const float viewMin = Get(b.view.Min(), axis);
    const float contentMin = Get(b.content.Min(), axis);
    // Nothing to scroll, so dividing by the hidden length would be meaningless; the answer is just
    // one end or the other.
    if (hidden <= kTiny)
    {
        return viewMin > contentMin + kTiny ? 1.0f : 0.0f;
    }
    // Content of 300 starting at -50 under a view of 0..100 hides 200, giving 50 / 200 = 0.25.
    // Overscrolled content gives values outside 0..1.
    return (viewMin - contentMin) / hidden;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    Bounds b;
    if (!ComputeBounds(b))
    {
        return {};
    }
    return {Normalized(0, b), Normalized(1, b)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollRect::SetNormalized(int axis, float value)
{
    // Content added this frame has its size only after layout.
    LayoutRebuilder::RebuildDirty();
    Bounds b;
    Object* content = mContent.Get();
    if (!ComputeBounds(b) || content == nullptr)
    {
        return;
    }
    const float hidden = Get(b.content.Size(), axis) - Get(b.view.Size(), axis);
    // Inverse of Normalized: 0.25 with 200 hidden puts the content's start 50 before the view's
    // start. The value is not clamped here.
    const float target = Get(b.view.Min(), axis) - value * hidden;
    const float delta = target - Get(b.content.Min(), axis);
    if (std::fabs(delta) > kTiny)
    {
        // Written directly and not through SetContentPosition, so code can also place an axis the
        // player may not drag. Clearing the speed stops coasting from carrying the content away
        // again.
        At(content->Rect()->anchoredPosition, axis) += delta;
        At(mVelocity.value, axis) = 0.0f;
    }
}

// Drags, the wheel and LateTick all write through here, which keeps a disabled axis where it is.
void ScrollRect::SetContentPosition(Vector2 position)
{
    Object* content = mContent.Get();
    if (content == nullptr || content->Rect() == nullptr)
    {
        return;
    }
    Vector2& p = content->Rect()->anchoredPosition;
    if (mHorizontal)
    {
        p.x = position.x;
    }
    if (mVertical)
    {
        p.y = position.y;
    }
}

// Size is the visible share, so a view of 100 over content of 300 gives a third. The silent setter
// is used because the content is the source of these values; Scrollbar clamps those from an
// overscroll.
void ScrollRect::UpdateScrollbars(const Bounds& b)
{
    mUpdatingBars.value = true;
    if (Scrollbar* h = mHorizontalBar.Get())
    {
        h->SetSize(b.content.width > 0.0f ? Mathf::Clamp01(b.view.width / b.content.width) : 1.0f);
        h->SetValueWithoutNotify(Normalized(0, b));
    }
    if (Scrollbar* v = mVerticalBar.Get())
    {
        v->SetSize(b.content.height > 0.0f ? Mathf::Clamp01(b.view.height / b.content.height) : 1.0f);
        v->SetValueWithoutNotify(Normalized(1, b));
    }
    mUpdatingBars.value = false;
}

// Drops leftover coasting speed, so it cannot carry over into the new drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    mVelocity.value = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    Object* content = mContent.Get();
    if (content == nullptr || content->Rect() == nullptr || !IsActiveAndEnabled())
    {
        return;
    }
    // Measured in the parent's space because the parent stays still while the content moves; in
    // the content's own space the pointer reading would shift with each move.
    const Object* space = content->Parent() != nullptr ? content->Parent() : Viewport();
    // From the press, not from where the drag threshold was passed: the content stays under the
    // finger.
    mPointerStart.value = WidgetSpace::ScreenToLocal(*space, e.pressPosition);
    mContentStart.value = content->Rect()->anchoredPosition;
    mDragging.value = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    Object* content = mContent.Get();
    if (!mDragging.value || content == nullptr || content->Rect() == nullptr)
    {
        return;
    }
    const Object* space = content->Parent() != nullptr ? content->Parent() : Viewport();
    const Vector2 pointer = WidgetSpace::ScreenToLocal(*space, e.position);
    // Start plus total pointer travel, not a sum of small steps, so rounding and edge corrections
    // do not build up over a drag.
    Vector2 position = mContentStart.value + (pointer - mPointerStart.value);
    Bounds b;
    if (ComputeBounds(b))
    {
        // The bounds show where the content is now, so the wanted position is passed as a distance
        // from there.
        const Vector2 offset = CalculateOffset(b, position - content->Rect()->anchoredPosition);
        position += offset;
        // The offset has already put the content on its edge; subtracting the softened distance
        // lets it out again, as the offset points against the pull.
        if (mMovement == engine::MovementType::Elastic)
        {
            if (offset.x != 0.0f)
            {
                position.x -= RubberDelta(offset.x, b.view.width);
            }
            if (offset.y != 0.0f)
            {
                position.y -= RubberDelta(offset.y, b.view.height);
            }
        }
    }
    SetContentPosition(position);
}

// The speed is kept, and LateTick coasts on it from here.
void ScrollRect::OnEndDrag(PointerEventData&)
{
    mDragging.value = false;
}

void ScrollRect::OnScroll(PointerEventData& e)
{
    Object* content = mContent.Get();
    if (content == nullptr || content->Rect() == nullptr || !IsActiveAndEnabled())
    {
        return;
    }
    Vector2 delta = e.scrollDelta;
    // A wheel turned away from the player shows what is above: the content moves down.
    delta.y = -delta.y;
    // With a single free axis, the stronger movement on the other axis is used for it, so either
    // wheel direction scrolls the content.
    if (mVertical && !mHorizontal && std::fabs(delta.x) > std::fabs(delta.y))
    {
        delta.y = -e.scrollDelta.x;
    }
    if (mHorizontal && !mVertical && std::fabs(delta.y) > std::fabs(delta.x))
    {
        delta.x = delta.y;
    }
    Vector2 position = content->Rect()->anchoredPosition + delta * mSensitivity;
    Bounds b;
    // Only Clamped stops at the edge here. Elastic content may overshoot, and LateTick springs it
    // back.
    if (mMovement == engine::MovementType::Clamped && ComputeBounds(b))
    {
        position += CalculateOffset(b, position - content->Rect()->anchoredPosition);
    }
    SetContentPosition(position);
}

void ScrollRect::LateTick()
{
    Object* content = mContent.Get();
    Bounds b;
    if (content == nullptr || !ComputeBounds(b))
    {
        return;
    }
    const float dt = Time::unscaledDeltaTime;
    Vector2& velocity = mVelocity.value;
    const Vector2 current = content->Rect()->anchoredPosition;
    const Vector2 offset = CalculateOffset(b, {});
    // Skipped while dragging, as OnDrag owns the position then, and when the content is at rest
    // inside its edges.
    if (!mDragging.value && dt > 0.0f && (!(offset == Vector2{}) || !(velocity == Vector2{})))
    {
        Vector2 position = current;
        for (int axis = 0; axis < 2; ++axis)
        {
            float& v = At(velocity, axis);
            if (mMovement == engine::MovementType::Elastic && Get(offset, axis) != 0.0f)
            {
                const float target = Get(current, axis) + Get(offset, axis);
                At(position, axis) = SmoothDamp(Get(current, axis), target, v, mElasticity, dt);
                // Damping only creeps towards the target, so the last hundredth of a unit is
                // closed at once and the spring comes to rest.
                if (std::fabs(At(position, axis) - target) < 0.01f)
                {
                    At(position, axis) = target;
                    v = 0.0f;
                }
            }
            else if (mInertia)
            {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 is 135 after one second. Below 1 unit per second it stops.
                v *= std::pow(mDeceleration, dt);
                if (std::fabs(v) < 1.0f)
                {
                    v = 0.0f;
                }
                At(position, axis) += v * dt;
            }
            else
            {
                v = 0.0f;
            }
        }
        if (mMovement == engine::MovementType::Clamped)
        {
            position += CalculateOffset(b, position - current);
        }
        SetContentPosition(position);
    }
    // Tracks the drag's speed for the coasting after release. Each frame blends in dt * 10 of the
    // latest speed, about 16% at 0.016 s, so one jerky frame counts little and holding still lets
    // the speed fade.
    if (mDragging.value && mInertia && dt > 0.0f)
    {
        const Vector2 moved = (content->Rect()->anchoredPosition - mPrevPosition.value) / dt;
        velocity = Vector2::Lerp(velocity, moved, std::min(1.0f, dt * 10.0f));
    }
    // Measured again because the step above may have moved the content since the first
    // measurement.
    Bounds after;
    ComputeBounds(after);
    const Vector2 normalized{Normalized(0, after), Normalized(1, after)};
    UpdateScrollbars(after);
    // The first tick after enabling has nothing to compare with, so it only records the position.
    if (mHasPrev.value && !(normalized == mPrevNormalized.value))
    {
        onValueChanged.Invoke(normalized);
    }
    mPrevNormalized.value = normalized;
    mPrevPosition.value = content->Rect()->anchoredPosition;
    mHasPrev.value = true;
}

void ScrollRect::OnCloned(const CloneMap& map)
{
    mContent = map.Remap(mContent);
    mViewport = map.Remap(mViewport);
    mHorizontalBar = map.Remap(mHorizontalBar);
    mVerticalBar = map.Remap(mVerticalBar);
}

void ScrollRect::OnEnabled()
{
    LinkScrollbars();
    mHasPrev.value = false;
}

void ScrollRect::OnDisabled()
{
    mDragging.value = false;
    mVelocity.value = {};
}

} // namespace engine
