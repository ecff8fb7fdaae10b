#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

#include <string>
#include <string_view>

namespace engine
{
class Label;
class Runtime;
} // namespace engine

namespace engine::headless
{

// Plays the game the way a player would, for tests: every tap, drag and key goes through the
// input queue and the event system, so a covered or disabled widget behaves exactly as it would
// under a finger. Each action steps the frames needed to deliver it.
class Driver
{
  public:
    // Over the current runtime.
    Driver();
    explicit Driver(Runtime& runtime);

    // An object by path ("Canvas/Panel/Button"); null when there is none.
    Object* Find(std::string_view path) const;

    // Taps the screen centre of the object's rectangle: press in one frame, release in the next.
    // False (and nothing tapped) when the object is missing, inactive, has no rectangle or its
    // centre is off the screen; LastError() says which.
    bool Tap(std::string_view path);
    bool Tap(const Object& object);
    void TapAt(Vector2 screen);
    // Press, move in steps (one frame each), release.
    void Drag(Vector2 from, Vector2 to, int steps = 10);
    bool Drag(std::string_view path, Vector2 delta, int steps = 10);
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void Scroll(Vector2 screen, Vector2 delta);

    // Keys for the focused field.
    void Type(std::string_view text);
    void Backspace(int count = 1);
    void Submit();
    void PressBack();

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // The label on the object, or the first one below it (a button's caption); raw text with
    // tags. Empty (and LastError set) when there is none.
    std::string LabelText(std::string_view path) const;
    // The same with the tags taken out: what the player reads.
    std::string LabelPlainText(std::string_view path) const;

    // Screen centre of an object's rectangle.
    Vector2 ScreenCenter(const Object& object) const;
    // What a tap at this point would hit.
    Object* ObjectAt(Vector2 screen) const;

    const std::string& LastError() const { return mLastError; }

  private:
    void Queue(int type, Vector2 position, std::string text = {});
    const Label* FindLabel(std::string_view path) const;

    Runtime* mRuntime;
    mutable std::string mLastError;
};

} // namespace engine::headless
