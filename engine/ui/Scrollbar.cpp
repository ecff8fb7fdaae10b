/*
 * Keeps a value and a handle size, both 0..1, and shows them by setting the handle's anchors
 * within its track. Presses and drags are turned into track fractions and go through Set, which
 * clamps, snaps, redraws and then notifies listeners and the owning ScrollRect. That owner writes
 * back through SetValueWithoutNotify, so its updates do not return to it.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace engine
{

int Scrollbar::Axis() const
{
    return (mDirection == ScrollbarDirection::LeftToRight || mDirection == ScrollbarDirection::RightToLeft)
               ? 0
               : 1;
}

bool Scrollbar::Reversed() const
{
    return mDirection == ScrollbarDirection::RightToLeft || mDirection == ScrollbarDirection::TopToBottom;
}

void Scrollbar::Set(float v, bool notify)
{
    float next = Mathf::Clamp01(v);
    if (mSteps > 1)
    {
        const float step = 1.0f / static_cast<float>(mSteps - 1);
        // With 5 steps the spacing is 0.25, so 0.6 becomes round(2.4) * 0.25 = 0.5. A single step
        // is excluded above because it would divide by zero.
        next = std::round(next / step) * step;
    }
    // An unchanged value notifies nobody, so repeated writes cost little and cannot echo between
    // bar and owner.
    if (next == mValue)
    {
        return;
    }
    // Stored and drawn before anyone is told, so listeners that read the bar see the new state.
    mValue = next;
    UpdateVisuals();
    if (notify)
    {
        onValueChanged.Invoke(mValue);
        if (ScrollRect* owner = mOwner.value.Get())
        {
            owner->OnScrollbarValue(mOwnerAxis.value, mValue);
        }
    }
}

void Scrollbar::SetSize(float size)
{
    mSize = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    mSteps = std::max(0, steps);
    // Snaps the current value to the new steps, notifying if that moves it.
    SetValue(mValue);
}

void Scrollbar::SetDirection(ScrollbarDirection d)
{
    mDirection = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(Object* handle)
{
    mHandle = Ref<Object>(handle);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    Object* handle = mHandle.Get();
    if (handle == nullptr || handle->Rect() == nullptr)
    {
        return;
    }
    RectTransform& rt = *handle->Rect();
    const float v = Reversed() ? 1.0f - mValue : mValue;
    // The handle's start can travel only the part of the track it does not cover. Value 0.5 with
    // size 0.2 gives anchors 0.4 to 0.6; across the track it spans the full width.
    const float start = v * (1.0f - mSize);
    const int axis = Axis();
    (axis == 0 ? rt.anchorMin.x : rt.anchorMin.y) = start;
    (axis == 0 ? rt.anchorMax.x : rt.anchorMax.y) = start + mSize;
    (axis == 0 ? rt.anchorMin.y : rt.anchorMin.x) = 0.0f;
    (axis == 0 ? rt.anchorMax.y : rt.anchorMax.x) = 1.0f;
}

// The handle's anchors are relative to its parent, so pointer positions must be measured there
// too.
const Object& Scrollbar::Track() const
{
    if (Object* h = mHandle.Get(); h != nullptr && h->Parent() != nullptr)
    {
        return *h->Parent();
    }
    return GetObject();
}

void Scrollbar::OnPointerDown(PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (!IsInteractable())
    {
        return;
    }
    // A press on the track outside the handle jumps the handle's middle to the press.
    if (Object* h = mHandle.Get(); h != nullptr && WidgetSpace::PlacementOf(*h).Contains(e.position))
    {
        return;
    }
    const ScreenPlacement track = WidgetSpace::PlacementOf(Track());
    const Vector2 local = track.ToLocal(e.position);
    const int axis = Axis();
    const float length = axis == 0 ? track.local.width : track.local.height;
    const float movable = length * (1.0f - mSize);
    // A handle that fills the track has nowhere to go, and the division below would fail.
    if (movable <= 0.0f)
    {
        return;
    }
    const float along =
        (axis == 0 ? local.x - track.local.x : local.y - track.local.y) - length * mSize * 0.5f;
    // On a track of 200 with size 0.2, a press at 100 gives (100 - 20) / 160 = 0.5. Presses near
    // the ends fall outside 0..1 and are clamped by Set.
    const float t = along / movable;
    SetValue(Reversed() ? 1.0f - t : t);
}

void Scrollbar::OnBeginDrag(PointerEventData&)
{
    mDragging.value = IsInteractable();
}

void Scrollbar::OnDrag(PointerEventData& e)
{
    if (!mDragging.value || !IsInteractable())
    {
        return;
    }
    const ScreenPlacement track = WidgetSpace::PlacementOf(Track());
    const Vector2 now = track.ToLocal(e.position);
    // Both ends of the movement are converted, so a scaled or rotated track still gives the
    // distance along its own axis.
    const Vector2 before = track.ToLocal(e.position - e.delta);
    const int axis = Axis();
    const float length = axis == 0 ? track.local.width : track.local.height;
    const float movable = length * (1.0f - mSize);
    if (movable <= 0.0f)
    {
        return;
    }
    // Divided by the free length, not the whole track, so the handle keeps pace with the pointer:
    // 16 units of 160 change the value by 0.1.
    const float d = (axis == 0 ? now.x - before.x : now.y - before.y) / movable;
    SetValue(mValue + (Reversed() ? -d : d));
}

void Scrollbar::OnEndDrag(PointerEventData&)
{
    mDragging.value = false;
}

// Only the handle is remapped here; the owner link is set by the ScrollRect when it is enabled.
void Scrollbar::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    mHandle = map.Remap(mHandle);
}

void Scrollbar::OnEnabled()
{
    Selectable::OnEnabled();
    UpdateVisuals();
}

} // namespace engine
