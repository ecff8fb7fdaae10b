#pragma once

#include "engine/Input.h"
#include "engine/Math.h"

#include <SDL.h>

#include <map>
#include <vector>

namespace engine::sdl
{

// Turns SDL's mouse, touch, wheel and key events into the engine's input events: positions from
// window coordinates to output pixels (HiDPI windows have more pixels than coordinates), y up.
class InputMap
{
  public:
    // Wheel notches are handed on as they come: the scroll view multiplies by its sensitivity.
    static constexpr float kScrollPerNotch = 1.0f;

    // The window's size in its own coordinates and the renderer's output in pixels.
    void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

    // Appends what the event means to the game; false when it means nothing.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

    Vector2 ToScreen(float windowX, float windowY) const;
    Vector2 ToWindow(Vector2 screen) const;

  private:
    int FingerIndex(SDL_FingerID finger, bool down, bool up);

    float mWindowWidth = 1.0f;
    float mWindowHeight = 1.0f;
    float mOutputWidth = 1.0f;
    float mOutputHeight = 1.0f;
    std::map<SDL_FingerID, int> mFingers; // finger id to its index while it touches
};

} // namespace engine::sdl
