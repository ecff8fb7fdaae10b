// The window's frame loop: it stops when asked, redraws only what changed, and takes screenshots.
#include "window/WindowFixture.h"

#include "engine/Audio.h"
#include "engine/Tween.h"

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
