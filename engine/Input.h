#pragma once

#include "engine/Math.h"

#include <deque>
#include <functional>
#include <string>

namespace engine
{

enum class InputEventType
{
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,
    Text,      // typed characters (UTF-8)
    Backspace, // remove the character before the caret
    Submit,    // enter key in a field
    Back,      // the device back key (Escape on the desktop)
};

// One raw event from a backend or the test driver; positions are in screen pixels, y up.
struct InputEvent
{
    InputEventType type = InputEventType::PointerDown;
    Vector2 position{};
    int pointerId = 0;
    Vector2 scrollDelta{};
    std::string text;
};

// Input of the frame. Raw events are queued by the backend and dispatched at the start of a
// frame; the back key is latched for the whole frame and can be used once.
class Input
{
  public:
    void Queue(InputEvent event) { mQueue.push_back(std::move(event)); }
    bool HasQueued() const { return !mQueue.empty(); }

    // True while the back key pressed this frame has not been used by an earlier poller.
    bool BackKeyDown() const { return mBackLatched && !mBackUsed; }
    // Marks this frame's back press as used, so that no later poller acts on it again.
    void UseBackKey() { mBackUsed = true; }
    // Polls and uses in one step: true once per press.
    bool TakeBackKey()
    {
        if (!BackKeyDown())
        {
            return false;
        }
        mBackUsed = true;
        return true;
    }

    // Where widget dispatch lives; the runtime hands every non-back event to it.
    using Dispatcher = std::function<void(const InputEvent&)>;
    void SetDispatcher(Dispatcher dispatcher) { mDispatcher = std::move(dispatcher); }

    // Frame step 1: latch the back key, then dispatch the queued events in order.
    void BeginFrame();

    Vector2 LastPointerPosition() const { return mLastPointer; }

  private:
    std::deque<InputEvent> mQueue;
    Dispatcher mDispatcher;
    bool mBackLatched = false;
    bool mBackUsed = false;
    Vector2 mLastPointer{};
};

} // namespace engine
