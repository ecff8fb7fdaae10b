/*
 * Routes input events to the widgets under the pointer or to the selected widget. Dispatch picks a
 * method by event type; the pointer methods raycast against a draw list, look for handlers from
 * the hit object upwards and then refresh the hover set. A press stores its targets in mPointers,
 * moves turn it into a drag once it passes the threshold, and the release removes the entry and
 * decides on the click. Handlers may change the scene or the selection, so objects remembered
 * between events are held as Ref and looked up again before use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiContext.h"

#include <algorithm>

namespace engine
{

EventSystem& EventSystem::Current()
{
    return *detail::UiContext::Get().events;
}

// Returns a reference to a member that the next call may refill, so the callers finish their loop
// over it before handlers run.
const std::vector<DrawItem>& EventSystem::HitList()
{
    // Only the events of one input step share a list; a hit test from anywhere else sees the
    // screen as it is now.
    if (!Runtime::Exists() || Runtime::Current().Phase() != 1)
    {
        mHitList = DrawList::Build();
        // Marks the list as belonging to no frame, so the next input step builds its own instead
        // of reusing this one.
        mHitListFrame = -1;
        return mHitList;
    }
    if (mHitListFrame != Time::frameCount)
    {
        mHitList = DrawList::Build();
        mHitListFrame = Time::frameCount;
    }
    return mHitList;
}

Object* EventSystem::Raycast(Vector2 screen)
{
    const std::vector<DrawItem>& items = HitList();
    // Later items are drawn on top, so the search runs from the back of the list and the first hit
    // is the topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if (it->Hit(screen))
        {
            return it->object;
        }
    }
    return nullptr;
}

std::vector<Object*> EventSystem::RaycastAll(Vector2 screen)
{
    std::vector<Object*> out;
    const std::vector<DrawItem>& items = HitList();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        // An object with several graphics has its items next to each other in the list, so
        // comparing with the last entry is enough to report it once.
        if (it->Hit(screen) && (out.empty() || out.back() != it->object))
        {
            out.push_back(it->object);
        }
    }
    return out;
}

// Selecting the object that is already selected calls no handler. Null clears the selection.
void EventSystem::SetSelected(Object* object)
{
    Object* old = mSelected.Get();
    if (old == object)
    {
        return;
    }
    // Stored before OnDeselect runs, so a handler that asks Selected() already sees the new
    // widget.
    mSelected = Ref<Object>(object);
    if (old != nullptr)
    {
        if (auto* h = FindHandlerOn<SelectHandler>(*old))
        {
            h->OnDeselect();
        }
    }
    // OnDeselect may itself have selected something else. In that case this object is no longer
    // the selection and must not be told that it is.
    if (object != nullptr && mSelected.Get() == object)
    {
        if (auto* h = FindHandlerOn<SelectHandler>(*object))
        {
            h->OnSelect();
        }
    }
}

bool EventSystem::IsPointerDown(int pointerId) const
{
    // PointerUp erases the entry, so an id that isn't found counts as up.
    const auto it = mPointers.find(pointerId);
    return it != mPointers.end() && it->second.down;
}

std::vector<Object*> EventSystem::Hovered() const
{
    std::vector<Object*> out;
    for (const Ref<Object>& r : mHovered)
    {
        if (Object* o = r.Get())
        {
            out.push_back(o);
        }
    }
    return out;
}

// delta is measured from p.position, so callers must move p.position on only after this call. From
// (10, 10) to (14, 7) the delta is (4, -3).
PointerEventData EventSystem::MakeData(const Pointer& p, int pointerId, Vector2 position, Object* hit) const
{
    PointerEventData d;
    d.pointerId = pointerId;
    d.position = position;
    d.pressPosition = p.pressPosition;
    d.delta = position - p.position;
    d.hit = hit;
    d.pressed = p.press.Get();
    d.dragging = p.dragging;
    return d;
}

void EventSystem::Dispatch(const InputEvent& e)
{
    switch (e.type)
    {
    case InputEventType::PointerDown:
        PointerDown(e);
        break;
    case InputEventType::PointerMove:
        PointerMove(e);
        break;
    case InputEventType::PointerUp:
        PointerUp(e);
        // Reset after the release handlers have run, so a later event of the same step tests
        // against the screen they left behind.
        mHitListFrame = -1;
        break;
    case InputEventType::Scroll:
        Scroll(e);
        break;
    case InputEventType::Text:
    case InputEventType::Backspace:
    case InputEventType::Submit:
        // Only the selected object itself is searched, not its parents. With nothing selected the
        // event is dropped.
        if (Object* selected = mSelected.Get())
        {
            if (auto* receiver = FindHandlerOn<TextReceiver>(*selected))
            {
                if (e.type == InputEventType::Text)
                {
                    receiver->OnTextInput(e.text);
                }
                else if (e.type == InputEventType::Backspace)
                {
                    receiver->OnBackspace();
                }
                else
                {
                    receiver->OnSubmit();
                }
            }
        }
        break;
    case InputEventType::Back:
        break; // latched by the input queue, polled by components
    }
}

// Compares the old hover set with the chain from the hit object up to its root. Objects in both
// are told nothing, so moving from a button's label to its background causes no exit or enter on
// the button. Exits go out before enters, and a null hit gives an empty chain, which exits
// everything. The one set is shared by all pointer ids.
void EventSystem::UpdateHover(Vector2 position, int pointerId, Object* hit)
{
    std::vector<Object*> chain;
    for (Object* o = hit; o != nullptr; o = o->Parent())
    {
        chain.push_back(o);
    }
    Pointer none;
    // A blank pointer set to the current position makes the delta zero.
    none.position = position;
    PointerEventData data = MakeData(none, pointerId, position, hit);
    std::vector<Ref<Object>> old;
    old.swap(mHovered);
    for (const Ref<Object>& r : old)
    {
        Object* o = r.Get();
        if (o != nullptr && std::find(chain.begin(), chain.end(), o) == chain.end())
        {
            if (auto* h = FindHandlerOn<PointerExitHandler>(*o))
            {
                h->OnPointerExit(data);
            }
        }
    }
    for (Object* o : chain)
    {
        const bool was =
            std::any_of(old.begin(), old.end(), [o](const Ref<Object>& r) { return r.Get() == o; });
        // Added before its handler runs, so Hovered() already includes the object during
        // OnPointerEnter. The chain order keeps the set innermost first.
        mHovered.emplace_back(o);
        if (!was)
        {
            if (auto* h = FindHandlerOn<PointerEnterHandler>(*o))
            {
                h->OnPointerEnter(data);
            }
        }
    }
}

// Finds all the targets of a press once and remembers them; later events of this pointer use these
// even when it has left the widget.
void EventSystem::PointerDown(const InputEvent& e)
{
    Object* hit = Raycast(e.position);
    UpdateHover(e.position, e.pointerId, hit);

    Pointer p;
    p.down = true;
    p.eligibleForClick = true;
    p.position = e.position;
    p.pressPosition = e.position;

    // Selection first, so that a field pressed into focus already has it in its press handler.
    Object* selectable = nullptr;
    // Stays null when nothing up the chain can be selected, and SetSelected then clears the
    // selection.
    FindHandlerUp<SelectHandler>(hit, &selectable);
    SetSelected(selectable);

    PointerEventData data = MakeData(p, e.pointerId, e.position, hit);
    Object* downObject = nullptr;
    if (auto* h = FindHandlerUp<PointerDownHandler>(hit, &downObject))
    {
        h->OnPointerDown(data);
    }
    Object* clickObject = nullptr;
    FindHandlerUp<PointerClickHandler>(hit, &clickObject);
    // A widget that only handles clicks still counts as pressed, so a drag begun by another object
    // can be told apart from it.
    p.press = Ref<Object>(downObject != nullptr ? downObject : clickObject);
    p.clickRoot = Ref<Object>(clickObject);
    Object* dragObject = nullptr;
    if (auto* d = FindHandlerUp<DragHandler>(hit, &dragObject))
    {
        d->OnInitializePotentialDrag(data);
    }
    p.dragTarget = Ref<Object>(dragObject);
    // Stored last, after the press handlers, and replaces any entry left under the same id.
    mPointers[e.pointerId] = p;
}

void EventSystem::ProcessDrag(Pointer& p, PointerEventData& data)
{
    Object* target = p.dragTarget.Get();
    DragHandler* handler = target != nullptr ? FindHandlerOn<DragHandler>(*target) : nullptr;
    if (handler == nullptr)
    {
        return;
    }
    // Distance is measured from the press, not from the last event, so slow moves add up. With the
    // default threshold of 10, a press at (100, 100) starts dragging at (106, 108), which is
    // exactly 10 away, but not at (105, 105), about 7.1 away.
    if (!p.dragging && (data.position - p.pressPosition).Length() >= mDragThreshold)
    {
        p.dragging = true;
        data.dragging = true;
        handler->OnBeginDrag(data);
        // A drag taken by something else than the pressed widget releases it without a click
        // (a button inside a scroll view does not fire when the list is dragged).
        Object* pressed = p.press.Get();
        // When the pressed widget is also the drag target, as with a slider, it keeps its press
        // and can still be clicked.
        if (pressed != target)
        {
            if (pressed != nullptr)
            {
                if (auto* up = FindHandlerOn<PointerUpHandler>(*pressed))
                {
                    up->OnPointerUp(data);
                }
            }
            p.eligibleForClick = false;
            // Cleared so that PointerUp doesn't send this widget a second OnPointerUp.
            p.press.Reset();
            data.pressed = nullptr;
        }
    }
    // Not an else: the event that begins the drag also delivers its first OnDrag.
    if (p.dragging)
    {
        data.dragging = true;
        handler->OnDrag(data);
    }
}

void EventSystem::PointerMove(const InputEvent& e)
{
    Object* hit = Raycast(e.position);
    auto it = mPointers.find(e.pointerId);
    if (it != mPointers.end() && it->second.down)
    {
        // A reference, because the dragging and click flags that ProcessDrag changes must last
        // until the next event.
        Pointer& p = it->second;
        PointerEventData data = MakeData(p, e.pointerId, e.position, hit);
        ProcessDrag(p, data);
        // Only after MakeData and ProcessDrag, or the delta would be zero.
        p.position = e.position;
    }
    UpdateHover(e.position, e.pointerId, hit);
}

void EventSystem::PointerUp(const InputEvent& e)
{
    Object* hit = Raycast(e.position);
    auto it = mPointers.find(e.pointerId);
    if (it == mPointers.end() || !it->second.down)
    {
        // A release without a known press only updates the hover.
        UpdateHover(e.position, e.pointerId, hit);
        return;
    }
    // Copied and erased before handlers run, so they already see IsPointerDown as false for this
    // pointer.
    Pointer p = it->second;
    mPointers.erase(it);
    // A release can arrive away from the last known position. Treating it as a move first lets a
    // press at (0, 0) released at (30, 0) begin, drag and end properly, and lose its click if the
    // drag belongs to another object.
    if (!(e.position == p.position))
    {
        PointerEventData move = MakeData(p, e.pointerId, e.position, hit);
        ProcessDrag(p, move);
        p.position = e.position;
    }
    // Built again because ProcessDrag may have cleared the press; the delta is now zero.
    PointerEventData data = MakeData(p, e.pointerId, e.position, hit);
    if (Object* pressed = p.press.Get())
    {
        if (auto* up = FindHandlerOn<PointerUpHandler>(*pressed))
        {
            up->OnPointerUp(data);
        }
    }
    Object* clickObject = nullptr;
    PointerClickHandler* click = FindHandlerUp<PointerClickHandler>(hit, &clickObject);
    // The click needs the same click object at press and release. If the one from the press is
    // gone, clickRoot gives null, which can't equal the object just found.
    if (p.eligibleForClick && click != nullptr && clickObject == p.clickRoot.Get())
    {
        click->OnPointerClick(data);
    }
    // End of drag comes after up and click, and goes to the target from the press wherever the
    // pointer is now.
    if (p.dragging)
    {
        if (Object* target = p.dragTarget.Get())
        {
            if (auto* d = FindHandlerOn<DragHandler>(*target))
            {
                data.dragging = false;
                d->OnEndDrag(data);
            }
        }
    }
    UpdateHover(e.position, e.pointerId, hit);
}

void EventSystem::Scroll(const InputEvent& e)
{
    Object* hit = Raycast(e.position);
    if (auto* h = FindHandlerUp<ScrollHandler>(hit))
    {
        Pointer none;
        none.position = e.position;
        PointerEventData data = MakeData(none, e.pointerId, e.position, hit);
        data.scrollDelta = e.scrollDelta;
        h->OnScroll(data);
    }
    // Uses the hit from before the scroll handler ran; content that moved under the pointer is
    // noticed at the next pointer event.
    UpdateHover(e.position, e.pointerId, hit);
}

} // namespace engine
