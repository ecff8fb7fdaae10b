/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Changes to the value or its range, and pointer input, all end in Set, which clamps, stores,
 * redraws and only then notifies. Pointer input travels the opposite way to drawing: a screen
 * point becomes a share of the track, and the share becomes a value.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float Slider::Clamp(float v) const
{
    // Sorting the two ends lets the range run backwards: with mMin 10 and mMax 0 the value is
    // still held between 0 and 10.
    v = Mathf::Clamp(v, std::min(mMin, mMax), std::max(mMin, mMax));
    if (mWholeNumbers)
    {
        v = std::round(v);
    }
    return v;
}

void Slider::Set(float v, bool notify)
{
    const float next = Clamp(v);
    // An unchanged value still redraws, because a new limit moves the handle: 5 in 0 to 10 sits at
    // 0.5, but at 0.25 once the maximum is 20. Listeners hear nothing in that case.
    if (next == mValue)
    {
        UpdateVisuals();
        return;
    }
    mValue = next;
    UpdateVisuals();
    if (notify)
    {
        onValueChanged.Invoke(mValue);
    }
}

void Slider::SetMinValue(float v)
{
    mMin = v;
    // Setting the current value again pulls it into the new range, and notifies if that moved it:
    // with a value of 1, a new minimum of 3 gives 3 and one event.
    SetValue(mValue);
}

void Slider::SetMaxValue(float v)
{
    mMax = v;
    SetValue(mValue);
}

void Slider::SetWholeNumbers(bool on)
{
    mWholeNumbers = on;
    SetValue(mValue);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero below.
    if (mMax == mMin)
    {
        return 0.0f;
    }
    return Mathf::Clamp01((mValue - mMin) / (mMax - mMin));
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(Mathf::LerpUnclamped(mMin, mMax, Mathf::Clamp01(t)));
}

void Slider::SetDirection(SliderDirection d)
{
    mDirection = d;
    UpdateVisuals();
}

void Slider::SetFillRect(Object* fill)
{
    mFill = Ref<Object>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(Object* handle)
{
    mHandle = Ref<Object>(handle);
    UpdateVisuals();
}

int Slider::Axis() const
{
    return (mDirection == SliderDirection::LeftToRight || mDirection == SliderDirection::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const
{
    return mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    const int axis = Axis();
    // Writes only the anchor along the slider's axis, so the cross axis keeps its own layout.
    auto setAxis = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (Object* fill = mFill.Get(); fill != nullptr && fill->Rect() != nullptr)
    {
        RectTransform& rt = *fill->Rect();
        if (Reversed())
        {
            // A reversed fill grows from the far edge: t = 0.3 gives anchors 0.7 to 1.
            setAxis(rt.anchorMin, 1.0f - t);
            setAxis(rt.anchorMax, 1.0f);
        }
        else
        {
            setAxis(rt.anchorMin, 0.0f);
            setAxis(rt.anchorMax, t);
        }
    }
    if (Object* handle = mHandle.Get(); handle != nullptr && handle->Rect() != nullptr)
    {
        RectTransform& rt = *handle->Rect();
        const float at = Reversed() ? 1.0f - t : t;
        setAxis(rt.anchorMin, at);
        setAxis(rt.anchorMax, at);
    }
}

void Slider::SetFromPointer(Vector2 screen)
{
    // The track is the handle's (or fill's) parent when there is one, else the slider itself.
    const Object* track = &GetObject();
    if (Object* h = mHandle.Get(); h != nullptr && h->Parent() != nullptr)
    {
        track = h->Parent();
    }
    else if (Object* f = mFill.Get(); f != nullptr && f->Parent() != nullptr)
    {
        track = f->Parent();
    }
    const ScreenPlacement place = WidgetSpace::PlacementOf(*track);
    const Vector2 local = place.ToLocal(screen);
    const int axis = Axis();
    const float length = axis == 0 ? place.local.width : place.local.height;
    if (length <= 0.0f)
    {
        return;
    }
    // Distance from the track's near edge over its length: local 30 on a track that starts at -50
    // and is 200 long gives 80 / 200 = 0.4, or 0.6 when reversed.
    float t = ((axis == 0 ? local.x : local.y) - (axis == 0 ? place.local.x : place.local.y)) / length;
    if (Reversed())
    {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    // The base goes first, so the press tint and onPointerDown come before any onValueChanged. Its
    // listeners may lock the slider, hence the check that follows.
    Selectable::OnPointerDown(e);
    if (IsInteractable())
    {
        SetFromPointer(e.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnBeginDrag(PointerEventData& e)
{
    if (!IsInteractable())
    {
        return;
    }
    mDragging.value = true;
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (mDragging.value && IsInteractable())
    {
        SetFromPointer(e.position);
    }
}

void Slider::OnEndDrag(PointerEventData&)
{
    mDragging.value = false;
}

void Slider::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    mFill = map.Remap(mFill);
    mHandle = map.Remap(mHandle);
}

void Slider::OnEnabled()
{
    Selectable::OnEnabled();
    UpdateVisuals();
}

} // namespace engine
