// The window's frame loop: it stops when asked, redraws only what changed, and takes screenshots.
#include "window/WindowFixture.h"

#include "engine/Audio.h"
#include "engine/Invoke.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/sdl/MixerAudio.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace windowtest;

namespace
{

// Asks the app to end after a number of frames.
class QuitAfter : public engine::Component
{
  public:
    int frames = 8;
    int seen = 0;

  protected:
    void Tick() override
    {
        if (++seen >= frames)
        {
            engine::App::Quit();
        }
    }
};

} // namespace

TEST_F(WindowTest, IdleFramesAreNotRedrawn)
{
    Open();
    engine::Object* canvas = uitest::MakeCanvas();
    uitest::AddImage(uitest::MakeAt("Still", canvas, {10, 10, 50, 50}));
    auto* quit = canvas->AddComponent<QuitAfter>();
    int quits = 0;
    engine::App::OnQuit([&] { ++quits; });
    EXPECT_EQ(window->Run(rt), 0);
    EXPECT_EQ(quit->seen, 8);
    EXPECT_EQ(quits, 1);
    // The first frame (and a resize or expose SDL may report on opening) draws; the rest skip.
    EXPECT_LE(window->FramesDrawn(), 2);
    EXPECT_GE(window->FramesSkipped(), 5);
}

// Fault: a picture drawn and shown outside the loop (a first frame drawn at start-up, say) is
// not known to the loop, which draws the very same picture again on its first frame.
TEST_F(WindowTest, APictureShownOutsideTheLoopIsNotDrawnAgain)
{
    Open();
    engine::Object* canvas = uitest::MakeCanvas();
    uitest::AddImage(uitest::MakeAt("Still", canvas, {10, 10, 50, 50}));
    // The opening's own show and expose notices come first; they do ask for a redraw.
    for (int i = 0; i < 10; ++i)
    {
        window->PumpEvents(rt);
        SDL_Delay(10);
    }
    window->Draw();
    window->Present();
    const auto drawn = window->FramesDrawn();
    canvas->AddComponent<QuitAfter>();
    EXPECT_EQ(window->Run(rt), 0);
    EXPECT_EQ(window->FramesDrawn(), drawn);
    EXPECT_GE(window->FramesSkipped(), 7);
}

TEST_F(WindowTest, MovingFramesAreRedrawn)
{
    Open();
    engine::Object* canvas = uitest::MakeCanvas();
    engine::Object* moving = uitest::MakeAt("Moving", canvas, {10, 10, 50, 50});
    uitest::AddImage(moving);
    engine::Tween::MoveAnchored(moving, {200, 10}, 10.0f);
    canvas->AddComponent<QuitAfter>();
    EXPECT_EQ(window->Run(rt), 0);
    EXPECT_GE(window->FramesDrawn(), 7);
}

TEST_F(WindowTest, ScreenshotOfAFrameIsWrittenAndEndsTheRun)
{
    engine::sdl::WindowOptions o = Options();
    o.screenshotFile = (Dir() / "frame.png").string();
    o.screenshotFrame = rt.Frame() + 3;
    Open(o);
    engine::Object* canvas = uitest::MakeCanvas();
    uitest::AddImage(uitest::MakeAt("Back", canvas, {0, 0, 270, 480}), engine::Color::FromBytes(0, 128, 0));
    EXPECT_EQ(window->Run(rt), 0);
    EXPECT_EQ(rt.Frame(), o.screenshotFrame);
    const Picture p(Dir() / "frame.png");
    ASSERT_TRUE(p.Valid());
    EXPECT_EQ(p.Width(), kWidth);
    EXPECT_EQ(p.At(100, 100), (Rgb{0, 128, 0}));
}

TEST_F(WindowTest, UnwritableScreenshotFailsTheRun)
{
    engine::sdl::WindowOptions o = Options();
    o.screenshotFile = (Dir() / "no-such-folder" / "frame.png").string();
    o.screenshotFrame = rt.Frame() + 1;
    Open(o);
    EXPECT_NE(window->Run(rt), 0);
}

// The mixer replaces the null backend while the window is open (SDL_AUDIODRIVER=dummy here).
TEST_F(WindowTest, SoundBackendIsInstalledAndGivenBack)
{
    Open();
    ASSERT_TRUE(window->AudioOpen());
    EXPECT_EQ(dynamic_cast<engine::NullAudioBackend*>(&engine::Audio::Backend()), nullptr);
    window.reset();
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine::Audio::Backend()), nullptr);
}

namespace
{

// Changes something on the screen at one frame, then nothing.
class ChangeAt : public engine::Component
{
  public:
    int at = 12;
    int seen = 0;
    std::function<void()> change;

  protected:
    void Tick() override
    {
        if (++seen == at)
        {
            change();
        }
    }
};

} // namespace

// A still window builds no draw list to find out that nothing changed, and a change after a
// rest is drawn all the same: one table row per kind of change.
TEST_F(WindowTest, AStillWindowBuildsNoListsAndStillSeesEachChange)
{
    struct ChangeCase
    {
        const char* name;
        std::function<void(engine::Object&, engine::Image&)> change;
    };
    const ChangeCase cases[] = {
        {"colour",
         [](engine::Object&, engine::Image& img) { img.SetColor(engine::Color::FromBytes(9, 9, 9)); }},
        {"sprite", [](engine::Object&, engine::Image& img) { img.SetSprite("square"); }},
        {"fill",
         [](engine::Object&, engine::Image& img)
         {
             img.SetType(engine::ImageType::Filled);
             img.SetFillAmount(0.5f);
         }},
        {"rectangle written in place",
         [](engine::Object& o, engine::Image&) { o.Rect()->anchoredPosition.x += 7; }},
        {"position",
         [](engine::Object& o, engine::Image&) {
             o.SetLocalPosition({90, 90, 0});
         }},
        {"turn",
         [](engine::Object& o, engine::Image&) {
             o.SetLocalEulerAngles({0, 0, 20});
         }},
        {"scale",
         [](engine::Object& o, engine::Image&) {
             o.SetLocalScale({2, 2, 1});
         }},
        {"hidden", [](engine::Object& o, engine::Image&) { o.SetActive(false); }},
        {"disabled", [](engine::Object&, engine::Image& img) { img.SetEnabled(false); }},
        {"destroyed", [](engine::Object& o, engine::Image&) { engine::Object::Destroy(&o); }},
        {"group faded", [](engine::Object& o, engine::Image&)
         { o.Parent()->GetComponent<engine::CanvasGroup>()->SetAlpha(0.5f); }},
        {"text added", [](engine::Object& o, engine::Image&) { o.AddComponent<engine::Label>(); }},
    };
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open();
        engine::Object* canvas = uitest::MakeCanvas();
        engine::Object* group = uitest::MakeAt("Group", canvas, {0, 0, 270, 480});
        group->AddComponent<engine::CanvasGroup>();
        engine::Object* block = uitest::MakeAt("Block", group, {10, 10, 50, 50});
        engine::Image* img = uitest::AddImage(block);
        auto* changer = canvas->AddComponent<ChangeAt>();
        changer->change = [&c, block, img] { c.change(*block, *img); };
        auto* quit = canvas->AddComponent<QuitAfter>();
        quit->frames = 24;
        EXPECT_EQ(window->Run(rt), 0);
        // Built for the first picture and for the change, not for the still frames between.
        EXPECT_LE(window->ListsBuilt(), 4);
        EXPECT_GE(window->FramesSkipped(), 18);
        // What the loop showed last is what the scene looks like now.
        ASSERT_TRUE(window->SaveScreenshot(Dir() / "shown.png"));
        window->Draw();
        ASSERT_TRUE(window->SaveScreenshot(Dir() / "now.png"));
        EXPECT_TRUE(ReadBytes(Dir() / "shown.png") == ReadBytes(Dir() / "now.png"));
        window.reset();
        engine::Object::Destroy(canvas);
        engine::App::Reset();
        rt.Step(1);
    }
}

namespace
{

// Waits on the real clock until the window has closed the sound device for quiet, then plays a
// sound and changes the picture; quits a few frames later (or after a bound, whatever happens).
class WakeAfterRest : public engine::Component
{
  public:
    engine::sdl::Window* window = nullptr;
    std::shared_ptr<engine::AudioVoice> voice;
    engine::Image* image = nullptr;
    bool sawClosed = false;
    bool reopened = false;
    int framesAfter = 0;
    double seconds = 0.0;

  protected:
    void Tick() override
    {
        seconds += engine::Time::unscaledDeltaTime;
        engine::sdl::MixerAudio* mixer = window->Mixer();
        if (mixer == nullptr || seconds > 8.0)
        {
            engine::App::Quit();
            return;
        }
        if (!sawClosed && !mixer->DeviceOpen())
        {
            sawClosed = true;
            voice->Play();
            reopened = mixer->DeviceOpen() && voice->IsPlaying();
            image->SetColor(engine::Color::FromBytes(0, 0, 255));
        }
        if (sawClosed && ++framesAfter >= 6)
        {
            engine::App::Quit();
        }
    }
};

} // namespace

// On the real clock a window that rests with nothing playing closes the sound device; the next
// sound opens it again, and the change made then is drawn: the loop wakes fully from its rest.
TEST_F(WindowTest, ARestingWindowClosesTheSoundDeviceAndWakesForTheNextSound)
{
    engine::sdl::WindowOptions o = Options();
    o.simulated = false;
    Open(o);
    ASSERT_NE(window->Mixer(), nullptr);
    WriteTone(Dir() / "tone.wav", 2.0);
    engine::Object* canvas = uitest::MakeCanvas();
    engine::Image* img = uitest::AddImage(uitest::MakeAt("Block", canvas, {10, 10, 50, 50}));
    auto* waker = canvas->AddComponent<WakeAfterRest>();
    waker->window = window.get();
    waker->image = img;
    waker->voice = engine::Audio::CreateVoice();
    waker->voice->SetClip(engine::AudioClip::FromFile("tone", Dir() / "tone.wav"));
    EXPECT_EQ(window->Run(rt), 0);
    EXPECT_TRUE(waker->sawClosed);
    EXPECT_TRUE(waker->reopened);
    EXPECT_TRUE(waker->voice->IsPlaying());
    // The loop showed the change it saw after its rest.
    ASSERT_TRUE(window->SaveScreenshot(Dir() / "shown.png"));
    EXPECT_EQ(Picture(Dir() / "shown.png").At(30, 30), (Rgb{0, 0, 255}));
    waker->voice.reset();
}

namespace
{

// Counts the frames it is ticked in.
class CountFrames : public engine::Component
{
  public:
    int seen = 0;

  protected:
    void Tick() override { ++seen; }
};

} // namespace

// Fault: a resting window stepped ten times a second whatever was due, so an idle scene woke a
// hundred times a minute to find nothing to do. On the real clock it now sleeps from one due
// moment to the next (bounded), and the call due then still runs, once and on its moment.
TEST_F(WindowTest, ARestingWindowSleepsThroughToTheNextDueCall)
{
    engine::sdl::WindowOptions o = Options();
    o.simulated = false;
    Open(o);
    engine::Object* canvas = uitest::MakeCanvas();
    uitest::AddImage(uitest::MakeAt("Still", canvas, {10, 10, 50, 50}));
    auto* counter = canvas->AddComponent<CountFrames>();
    const double startedAt = engine::Time::time;
    constexpr float kDue = 4.0f;
    int runs = 0;
    double ranAt = 0.0;
    engine::Invoke(*counter, "Done", kDue,
                   [&]
                   {
                       ++runs;
                       ranAt = engine::Time::time - startedAt;
                       engine::App::Quit();
                   });
    EXPECT_EQ(window->Run(rt), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_GE(ranAt, kDue - 1e-6);
    // About a second at the full rate before the rest, then a frame at each bound of the rest
    // up to the call: stepping at the resting rate would have taken thirty frames for the rest
    // alone. A slow machine only makes fewer frames.
    const int restFrames = static_cast<int>(std::ceil((kDue - 1.0) / engine::sdl::Window::kLongestRest));
    EXPECT_LE(counter->seen, 30 + restFrames + 6);
}
