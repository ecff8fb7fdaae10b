#include "engine/Input.h"

namespace engine
{

void Input::BeginFrame()
{
    mBackLatched = false;
    mBackUsed = false;
    if (mQueue.empty())
    {
        return; // most frames: and an empty deque still costs an allocation to swap out
    }
    // Only the events queued before this frame began are dispatched now; a handler that queues
    // more (a test driver, say) sees them next frame.
    std::deque<InputEvent> events;
    events.swap(mQueue);
    for (const InputEvent& e : events)
    {
        if (e.type == InputEventType::Back)
        {
            mBackLatched = true;
            continue;
        }
        if (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
            e.type == InputEventType::PointerUp)
        {
            mLastPointer = e.position;
        }
        if (mDispatcher)
        {
            mDispatcher(e);
        }
    }
}

} // namespace engine
