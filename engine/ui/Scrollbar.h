#pragma once

#include "engine/ui/Selectable.h"

namespace engine
{

class ScrollRect;

enum class ScrollbarDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A handle along a track: value 0..1 is where the handle is, size 0..1 how much of the track it
// covers. Dragging the handle or pressing the track moves the value.
class Scrollbar : public Cloneable<Scrollbar, Selectable>, public DragHandler
{
  public:
    float Value() const { return mValue; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return mSize; }
    void SetSize(float size);
    // 0 or 1: continuous; otherwise the value snaps to this many evenly spaced steps.
    int NumberOfSteps() const { return mSteps; }
    void SetNumberOfSteps(int steps);
    ScrollbarDirection Direction() const { return mDirection; }
    void SetDirection(ScrollbarDirection d);
    Object* HandleRect() const { return mHandle.Get(); }
    void SetHandleRect(Object* handle);
    bool IsDragging() const { return mDragging.value; }

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;

  protected:
    void OnEnabled() override;

  private:
    friend class ScrollRect;
    void Set(float v, bool notify);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;
    const Object& Track() const;

    float mValue = 0.0f;
    float mSize = 0.2f;
    int mSteps = 0;
    ScrollbarDirection mDirection = ScrollbarDirection::LeftToRight;
    Ref<Object> mHandle;
    Transient<bool> mDragging;
    Transient<Ref<ScrollRect>> mOwner; // the scroll view it drives, if any
    Transient<int> mOwnerAxis;
};

} // namespace engine
