// Mouse, touch and keys from SDL to the engine's input, and taps reaching the right widget.
#include "window/WindowFixture.h"

#include "engine/headless/Driver.h"
#include "engine/sdl/InputMap.h"
#include "engine/ui/EventSystem.h"

using namespace windowtest;
using engine::InputEvent;
using engine::InputEventType;
using engine::Vector2;
using engine::sdl::InputMap;

namespace
{

// x and y are window coordinates with y running down, as SDL gives them. The default which of 0
// stands for a real mouse; SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels.
// The touch id just has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
}

// Returns what this one event produced. The map itself remembers fingers from call to call, so the
// order of calls within a test matters.
std::vector<InputEvent> Translate(InputMap& map, const SDL_Event& e)
{
    std::vector<InputEvent> out;
    map.Translate(e, out);
    return out;
}

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

// A HiDPI window has twice the pixels of its coordinates; screen y runs up.
TEST(InputMapTest, PositionsBecomeOutputPixelsWithYUp)
{
    InputMap map;
    // Window size first, then output size: two pixels for each window unit.
    map.SetSizes(100, 200, 200, 400);
    auto down = Translate(map, MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEventType::PointerDown);
    EXPECT_EQ(down[0].pointerId, 0);
    // x is 10 * 2 = 20. y is 20 * 2 = 40 from the top, and so 400 - 40 = 360 from the bottom.
    // ToWindow on the next line must undo exactly this.
    ExpectNear(down[0].position, {20, 360});
    ExpectNear(map.ToWindow(down[0].position), {10, 20});

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 200;
    auto move = Translate(map, motion);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, InputEventType::PointerMove);
    ExpectNear(move[0].position, {100, 0});

    auto touch = Translate(map, Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    ASSERT_EQ(touch.size(), 1u);
    // Fractions scale by the output size: 0.25 * 200 = 50, and 0.75 * 400 = 300 from the top,
    // which is 100 from the bottom.
    ExpectNear(touch[0].position, {50, 100});
}

// Only the left button taps, and SDL's mouse copies of touches are not taken twice.
TEST(InputMapTest, IgnoresOtherButtonsAndTouchCopies)
{
    InputMap map;
    map.SetSizes(100, 100, 100, 100);
    EXPECT_TRUE(Translate(map, MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).empty());
    EXPECT_TRUE(
        Translate(map, MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
    // The opposite direction: a finger event that SDL made from the mouse. Taking it as well as
    // the mouse event would press twice.
    SDL_Event copy = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    copy.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_TRUE(Translate(map, copy).empty());
}

// Each finger keeps its pointer while it touches; a freed number is given out again.
TEST(InputMapTest, FingersGetSmallPointerIds)
{
    InputMap map;
    map.SetSizes(100, 100, 100, 100);
    // Fingers count from 1 because 0 is the mouse's pointer.
    EXPECT_EQ(Translate(map, Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f))[0].pointerId, 1);
    EXPECT_EQ(Translate(map, Finger(SDL_FINGERDOWN, 99, 0.2f, 0.2f))[0].pointerId, 2);
    const auto moved = Translate(map, Finger(SDL_FINGERMOTION, 99, 0.3f, 0.3f));
    EXPECT_EQ(moved[0].type, InputEventType::PointerMove);
    EXPECT_EQ(moved[0].pointerId, 2);
    const auto up = Translate(map, Finger(SDL_FINGERUP, 77, 0.1f, 0.1f));
    EXPECT_EQ(up[0].type, InputEventType::PointerUp);
    EXPECT_EQ(up[0].pointerId, 1);
    // Finger 77 has gone, so the new finger gets its number 1, the lowest free one. Finger 99 is
    // still down and must keep 2, as its release on the next line shows.
    EXPECT_EQ(Translate(map, Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f))[0].pointerId, 1);
    EXPECT_EQ(Translate(map, Finger(SDL_FINGERUP, 99, 0.3f, 0.3f))[0].pointerId, 2);
}

TEST(InputMapTest, KeysAndText)
{
    struct Case
    {
        SDL_Keycode key;
        Uint8 repeat;
        bool mapped;
        InputEventType type;
    };
    // A held Backspace goes on deleting, so its repeats pass, while a held Escape must not go back
    // several times. A letter key gives nothing here because typed characters arrive as
    // SDL_TEXTINPUT; taking both would enter them twice.
    const Case cases[] = {
        {SDLK_BACKSPACE, 0, true, InputEventType::Backspace},
        {SDLK_BACKSPACE, 1, true, InputEventType::Backspace},
        {SDLK_RETURN, 0, true, InputEventType::Submit},
        {SDLK_KP_ENTER, 0, true, InputEventType::Submit},
        {SDLK_ESCAPE, 0, true, InputEventType::Back},
        {SDLK_AC_BACK, 0, true, InputEventType::Back},
        {SDLK_ESCAPE, 1, false, InputEventType::Back},
        {SDLK_a, 0, false, InputEventType::Text},
    };
    InputMap map;
    for (const Case& c : cases)
    {
        const auto out = Translate(map, Key(c.key, c.repeat));
        // An ASSERT because out[0] is read next. For unmapped keys the type in the table is not
        // looked at.
        ASSERT_EQ(out.size(), c.mapped ? 1u : 0u) << SDL_GetKeyName(c.key) << " repeat " << int(c.repeat);
        if (c.mapped)
        {
            EXPECT_EQ(out[0].type, c.type) << SDL_GetKeyName(c.key);
        }
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character of two UTF-8 bytes, which must come through whole and unchanged.
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof text.text.text);
    const auto typed = Translate(map, text);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].type, InputEventType::Text);
    EXPECT_EQ(typed[0].text, "\xC3\xA9");
}

// Wheel notches away from the player are positive y, as the scroll view reads them.
TEST(InputMapTest, WheelScrollsAtThePointer)
{
    InputMap map;
    map.SetSizes(100, 100, 100, 100);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The whole and the precise amount agree, so the result does not depend on which of the two is
    // read.
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.y = 2;
    wheel.wheel.mouseX = 30;
    wheel.wheel.mouseY = 10;
    auto out = Translate(map, wheel);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::Scroll);
    ExpectNear(out[0].position, {30, 90});
    ExpectNear(out[0].scrollDelta, {0, 2});
    // With a flipped wheel SDL reports the opposite sign, so the same 2 must come out as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ExpectNear(Translate(map, wheel)[0].scrollDelta, {0, -2});
}

class WindowInputTest : public WindowTest
{
  protected:
    void Push(SDL_Event e)
    {
        // Ties the event to this test's window. The field is written through the button member of
        // the union, so Push suits mouse button events; in a finger event the same bytes belong to
        // the touch id.
        e.button.windowID = SDL_GetWindowID(window->Handle());
        SDL_PushEvent(&e);
        window->PumpEvents(rt);
        // PumpEvents hands the event to the runtime and the step lets the widgets act on it, so
        // callers can check the effect right after Push.
        rt.Step(1);
    }
    // Press and release at a screen point, as SDL would report a click there.
    void Click(Vector2 screen)
    {
        const Vector2 w = window->ToWindowPoint(screen);
        // SDL's button events carry whole numbers, so the point is rounded to the nearest one
        // rather than cut off.
        const int x = static_cast<int>(std::lround(w.x));
        const int y = static_cast<int>(std::lround(w.y));
        // Press and release go through separate pushes and so fall in separate steps.
        Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        Push(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    }
};

// The click lands where the headless hit test says, so a covered button is not pressed.
TEST_F(WindowInputTest, ClickReachesTheButtonUnderIt)
{
    Open();
    engine::Object* canvas = uitest::MakeCanvas();
    engine::Object* open = uitest::MakeAt("Open", canvas, {20, 20, 100, 50});
    uitest::AddImage(open);
    int openClicks = 0;
    open->AddComponent<engine::Button>()->onClick.AddListener([&] { ++openClicks; });
    engine::Object* covered = uitest::MakeAt("Covered", canvas, {150, 20, 100, 50});
    uitest::AddImage(covered);
    int coveredClicks = 0;
    covered->AddComponent<engine::Button>()->onClick.AddListener([&] { ++coveredClicks; });
    // Spans x 140 to 260 and y 10 to 80, all of the covered button. It is added later and so lies
    // on top; it has no button of its own and is half transparent, but still takes the hit.
    engine::Object* cover = uitest::MakeAt("Cover", canvas, {140, 10, 120, 70});
    uitest::AddImage(cover, engine::Color(0, 0, 0, 0.5f));
    rt.Step(1);

    engine::headless::Driver driver(rt);
    const Vector2 openAt = driver.ScreenCenter(*open);
    const Vector2 coveredAt = driver.ScreenCenter(*covered);
    EXPECT_EQ(driver.ObjectAt(openAt), open);
    EXPECT_EQ(driver.ObjectAt(coveredAt), cover);

    Click(openAt);
    EXPECT_EQ(openClicks, 1);
    Click(coveredAt);
    EXPECT_EQ(coveredClicks, 0);
    // Still 1: the second click must not reach the other button either.
    EXPECT_EQ(openClicks, 1);
}

TEST_F(WindowInputTest, ClosingTheWindowSendsTheQuitNoticeOnce)
{
    Open();
    int quits = 0;
    engine::App::OnQuit([&] { ++quits; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // False tells the caller to stop. The second quit event gives the same answer but must not run
    // the listeners again.
    EXPECT_FALSE(window->PumpEvents(rt));
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(rt));
    EXPECT_EQ(quits, 1);
    // On a window that was already closed, Run must return at once with 0 and send no further
    // notice.
    EXPECT_EQ(window->Run(rt), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(WindowInputTest, ResizeReportsTheNewScreen)
{
    Open();
    EXPECT_EQ(engine::App::Screen().width, window->PixelWidth());
    EXPECT_EQ(engine::App::Screen().height, window->PixelHeight());
    SDL_SetWindowSize(window->Handle(), 300, 400);
    // The window system may take a while to carry out the resize, so this polls for up to 100 * 10
    // ms, one second, and leaves as soon as the new width is reported.
    for (int i = 0; i < 100 && engine::App::Screen().width != 300; ++i)
    {
        SDL_Delay(10);
        window->PumpEvents(rt);
    }
    EXPECT_EQ(engine::App::Screen().width, 300);
    EXPECT_EQ(engine::App::Screen().height, 400);
    // The safe area must follow the resize too and cover the whole new screen.
    EXPECT_EQ(engine::App::Screen().safeArea, (engine::Rect{0, 0, 300, 400}));
}

// The game's clipboard is the system's while the window is open, and in-process after.
TEST_F(WindowInputTest, ClipboardIsTheSystemOne)
{
    Open();
    engine::App::SetClipboardText("room 42");
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "room 42");
    // SDL allocates the returned string for the caller, who has to release it with SDL_free.
    SDL_free(text);
    // The other direction: text put there by another program must reach the game.
    SDL_SetClipboardText("from outside");
    EXPECT_EQ(engine::App::ClipboardText(), "from outside");
    // Once the window is gone, setting and reading the clipboard must still work without it.
    window.reset();
    engine::App::SetClipboardText("kept here");
    EXPECT_EQ(engine::App::ClipboardText(), "kept here");
}
