#pragma once

#include "engine/ui/DrawList.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Event.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine
{

// What a pointer handler is told. Positions are screen pixels, y up.
struct PointerEventData
{
    int pointerId = 0;
    Vector2 position{};
    Vector2 pressPosition{};
    Vector2 delta{};       // since the last event of this pointer
    Vector2 scrollDelta{}; // wheel events
    Object* hit = nullptr; // topmost raycast target under the pointer (may be null)
    Object* pressed = nullptr;
    bool dragging = false;
    bool used = false; // a handler may mark it so; nothing else reads it
};

// Handlers are found from the hit object up through its parents: the nearest enabled component
// that handles the event gets it, so a label inside a button lets the button take the tap.
class PointerDownHandler
{
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler
{
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// A press and a release over the same handler.
class PointerClickHandler
{
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class PointerEnterHandler
{
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler
{
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

// Scroll views, sliders and scroll bars. A drag starts once the pointer has moved past the
// threshold; if the pressed handler is another object, it is released and gets no click.
class DragHandler
{
  public:
    virtual ~DragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData& e) = 0;
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class ScrollHandler
{
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Told when it becomes (or stops being) the selected widget; a press selects the nearest one up
// from the hit object, a press on anything else clears the selection.
class SelectHandler
{
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

// Typed text, backspace and submit go to the selected receiver (an input field).
class TextReceiver
{
  public:
    virtual ~TextReceiver() = default;
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
};

// Listeners for pointer events on any object, for widgets that are not buttons.
class EventTrigger : public Cloneable<EventTrigger>,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler
{
  public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;
    Event<const PointerEventData&> onPointerEnter;
    Event<const PointerEventData&> onPointerExit;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
};

// Turns raw input into widget events: hit testing in draw order, press / release / click,
// enter / exit, drags, wheel scrolls, selection and text for the focused field. One per runtime;
// it installs itself as the runtime's input dispatcher when first asked for.
class EventSystem
{
  public:
    static EventSystem& Current();

    // Topmost raycast target under a screen point; null when the point hits nothing.
    Object* Raycast(Vector2 screen);
    // Every raycast target under the point, topmost first.
    std::vector<Object*> RaycastAll(Vector2 screen);

    // The selected widget (an input field being edited, the last pressed selectable).
    Object* Selected() const { return mSelected.Get(); }
    void SetSelected(Object* object);

    float DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(float pixels) { mDragThreshold = pixels; }
    bool IsPointerDown(int pointerId = 0) const;
    // Objects under the pointer that were told it entered (innermost first).
    std::vector<Object*> Hovered() const;

    void Dispatch(const InputEvent& event);

  private:
    struct Pointer
    {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 position{};
        Vector2 pressPosition{};
        Ref<Object> press;      // got the pointer down (the up goes here)
        Ref<Object> clickRoot;  // the click handler found at the press
        Ref<Object> dragTarget; // the drag handler found at the press
    };

    void PointerDown(const InputEvent& e);
    void PointerMove(const InputEvent& e);
    void PointerUp(const InputEvent& e);
    void Scroll(const InputEvent& e);
    void UpdateHover(Vector2 position, int pointerId, Object* hit);
    void ProcessDrag(Pointer& p, PointerEventData& data);
    PointerEventData MakeData(const Pointer& p, int pointerId, Vector2 position, Object* hit) const;

    // Hit tests of one frame share one draw list; a pointer release (whose handlers may open or
    // close whole windows) drops it.
    const std::vector<DrawItem>& HitList();
    std::vector<DrawItem> mHitList;
    std::int64_t mHitListFrame = -1;

    std::map<int, Pointer> mPointers;
    std::vector<Ref<Object>> mHovered;
    Ref<Object> mSelected;
    float mDragThreshold = 10.0f;
};

// Finds the nearest enabled component of a handler type from an object up its parents.
template <class T> T* FindHandlerOn(const Object& object)
{
    for (const auto& c : object.Components())
    {
        if (c->IsActiveAndEnabled() && !c->IsPendingDestroy())
        {
            if (auto* h = dynamic_cast<T*>(c.get()))
            {
                return h;
            }
        }
    }
    return nullptr;
}

template <class T> T* FindHandlerUp(Object* from, Object** where = nullptr)
{
    for (Object* o = from; o != nullptr; o = o->Parent())
    {
        if (T* h = FindHandlerOn<T>(*o))
        {
            if (where != nullptr)
            {
                *where = o;
            }
            return h;
        }
    }
    return nullptr;
}

} // namespace engine
