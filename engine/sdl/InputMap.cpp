/*
 * Maps each SDL event to at most one engine input event. Translate sorts by event type and fills
 * in the event; mouse positions go through ToScreen, while finger positions are scaled straight
 * from SDL's fractions. Both depend on the last SetSizes, which has to be called again when the
 * window or the output changes size. FingerIndex remembers the touching fingers between calls, so
 * events must be passed in the order SDL delivers them.
 */
#include "engine/sdl/InputMap.h"

#include <algorithm>

namespace engine::sdl
{

void InputMap::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight)
{
    // A size of zero or less becomes 1, since both conversions divide by these values.
    mWindowWidth = static_cast<float>(std::max(1, windowWidth));
    mWindowHeight = static_cast<float>(std::max(1, windowHeight));
    mOutputWidth = static_cast<float>(std::max(1, outputWidth));
    mOutputHeight = static_cast<float>(std::max(1, outputHeight));
}

Vector2 InputMap::ToScreen(float windowX, float windowY) const
{
    // With a window of 800 x 600 and an output of 1600 x 1200, window point (100, 50) scales to
    // (200, 100) and, with y turned upwards, becomes (200, 1100). ToWindow takes that back to
    // (100, 50).
    const float px = windowX * mOutputWidth / mWindowWidth;
    const float py = windowY * mOutputHeight / mWindowHeight;
    return {px, mOutputHeight - py};
}

Vector2 InputMap::ToWindow(Vector2 screen) const
{
    return {screen.x * mWindowWidth / mOutputWidth,
            (mOutputHeight - screen.y) * mWindowHeight / mOutputHeight};
}

int InputMap::FingerIndex(SDL_FingerID finger, bool down, bool up)
{
    // SDL's finger ids can be any number, so each touching finger gets a small index that it keeps
    // until it lifts. If two fingers hold 0 and 1 and the first lifts, the next one down takes 0
    // while the other stays 1.
    auto it = mFingers.find(finger);
    int index = 0;
    if (it != mFingers.end())
    {
        index = it->second;
    }
    else
    {
        // The smallest index no touching finger holds.
        while (
            std::any_of(mFingers.begin(), mFingers.end(), [&](const auto& f) { return f.second == index; }))
        {
            ++index;
        }
        // A finger first seen moving is remembered too; one first seen lifting is not.
        if (down || !up)
        {
            mFingers[finger] = index;
        }
    }
    // Forgotten only after the index was read, so a release carries the same index as its press.
    if (up)
    {
        mFingers.erase(finger);
    }
    return index;
}

bool InputMap::Translate(const SDL_Event& event, std::vector<InputEvent>& out)
{
    InputEvent e;
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's copies of them as mouse events would tap twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        {
            return false;
        }
        e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        e.position = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
        {
            return false;
        }
        e.type = InputEventType::PointerMove;
        e.position = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEWHEEL:
    {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
        {
            return false;
        }
        // With a flipped wheel SDL reports both axes negated; this turns them back.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.type = InputEventType::Scroll;
        e.position = ToScreen(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
        // SDL's wheel y is positive away from the player, as the scroll view reads it.
        e.scrollDelta = Vector2{event.wheel.preciseX, event.wheel.preciseY} * (flip * kScrollPerNotch);
        if (e.scrollDelta == Vector2{})
        {
            return false;
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // The reverse of the check above: touches SDL makes up from the mouse, which already came
        // as mouse events.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
        {
            return false;
        }
        const bool down = event.type == SDL_FINGERDOWN;
        const bool up = event.type == SDL_FINGERUP;
        e.type = down ? InputEventType::PointerDown
                 : up ? InputEventType::PointerUp
                      : InputEventType::PointerMove;
        // Fingers count from 1; mouse events leave pointerId at its default.
        e.pointerId = FingerIndex(event.tfinger.fingerId, down, up) + 1;
        // SDL gives finger positions as fractions of the window, so the window size is not needed:
        // (0.25, 0.25) on a 1600 x 1200 output is (400, 900).
        e.position = {event.tfinger.x * mOutputWidth, (1.0f - event.tfinger.y) * mOutputHeight};
        break;
    }
    case SDL_TEXTINPUT:
        e.type = InputEventType::Text;
        e.text = event.text.text;
        if (e.text.empty())
        {
            return false;
        }
        break;
    case SDL_KEYDOWN:
        // Backspace and Enter pass on key repeats, so holding one gives a stream of events.
        switch (event.key.keysym.sym)
        {
        case SDLK_BACKSPACE:
            e.type = InputEventType::Backspace;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            e.type = InputEventType::Submit;
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // One press is one back, however long the key is held.
            if (event.key.repeat != 0)
            {
                return false;
            }
            e.type = InputEventType::Back;
            break;
        default:
            return false;
        }
        break;
    default:
        return false;
    }
    out.push_back(std::move(e));
    return true;
}

} // namespace engine::sdl
