/*
 * Declares a draggable value control on top of the selectable widget, which supplies the press,
 * hover and tint behaviour. The public value and range setters lead to the private Set, whose flag
 * decides whether listeners hear of a change. Limits, direction and value are the source from
 * which the rectangles are laid out again, so they are changed through the setters rather than
 * directly.
 */
#pragma once

#include "engine/ui/Selectable.h"

namespace engine
{

enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A value between a minimum and a maximum, set by pressing or dragging along the slider.
// The fill rectangle stretches from the start to the value; the handle sits at the value.
class Slider : public Cloneable<Slider, Selectable>, public DragHandler
{
  public:
    float MinValue() const { return mMin; }
    float MaxValue() const { return mMax; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return mValue; }
    // Notifies only when the clamped result differs from the stored value.
    void SetValue(float v) { Set(v, true); }
    // Moves the visuals like SetValue but stays silent, so a listener can write back without
    // triggering itself.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    SliderDirection Direction() const { return mDirection; }
    void SetDirection(SliderDirection d);

    Object* FillRect() const { return mFill.Get(); }
    void SetFillRect(Object* fill);
    Object* HandleRect() const { return mHandle.Get(); }
    void SetHandleRect(Object* handle);
    bool IsDragging() const { return mDragging.value; }

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;

  protected:
    void OnEnabled() override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    // 0 for the horizontal directions, 1 for the vertical ones.
    int Axis() const;
    // True when the value grows against the axis, where shares are flipped to 1 - t.
    bool Reversed() const;

    // May be larger than mMax, since Clamp sorts the two.
    float mMin = 0.0f;
    float mMax = 1.0f;
    float mValue = 0.0f;
    bool mWholeNumbers = false;
    SliderDirection mDirection = SliderDirection::LeftToRight;
    Ref<Object> mFill;
    Ref<Object> mHandle;
    // Set by an accepted OnBeginDrag and cleared by OnEndDrag; OnDrag ignores moves while it is
    // false.
    Transient<bool> mDragging;
};

} // namespace engine
