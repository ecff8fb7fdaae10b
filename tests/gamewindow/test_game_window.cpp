// The game as a player sees it: the landvell executable's screenshots, and taps that reach the
// game scene through the window.
#include "gamewindow/GameWindowRun.h"

#include "engine/Prefs.h"
#include "engine/headless/Driver.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/DrawList.h"
#include "match/GameManager.h"
#include "scene/Board.h"
#include "scene/GameSceneBuilder.h"
#include "scene/SceneStyle.h"
#include "ui/AudioManager.h"

#include <string>
#include <vector>

namespace
{
using namespace QBX::Tessera::Landvell;
using gamewindowtest::Of;
using gamewindowtest::RunGame;
using windowtest::Near;
using windowtest::Picture;
using windowtest::Rgb;
namespace fs = std::filesystem;

class GameScreenshot : public ::testing::TestWithParam<int>
{
  protected:
    gamewindowtest::ScratchDir mScratch{"landvell-game-window"};
    const fs::path& mDir = mScratch.Path();
};

// A seeded match drawn at a given frame: the window's size, a picture with content, the edition's
// screen colour around the board and its board colour inside the ring, and the same bytes on a
// second run.
TEST_P(GameScreenshot, ASeededFrameShowsTheBoardAndRepeatsByteForByte)
{
    const int edition = GetParam();
    const fs::path first = mDir / "first.png";
    const fs::path second = mDir / "second.png";
    const std::vector<std::string> args = {
        "--quick-match", "--edition", std::to_string(edition), "--seed", "7", "--at-frame", "240"};
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--screenshot", first.string()});
    ASSERT_EQ(RunGame(a), 0);
    std::vector<std::string> b = args;
    b.insert(b.end(), {"--screenshot", second.string()});
    ASSERT_EQ(RunGame(b), 0);

    const Picture picture(first);
    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);
    const SceneStyle::Palette& palette = SceneStyle::ForEdition(edition);
    const Rgb screen = Of(palette.screen);
    // Not one colour: most of the screen is something other than the background.
    EXPECT_GT(picture.CountNot(screen, 0, 0, 540, 960), 540 * 960 / 2);
    // Beside the board, the screen colour; the board is 1000 of the 1080 reference units wide,
    // centred, so at this size it spans 250 pixels either side of the centre.
    EXPECT_TRUE(Near(picture.At(4, 480), screen, 4)) << picture.At(4, 480);
    EXPECT_TRUE(Near(picture.At(535, 480), screen, 4)) << picture.At(535, 480);
    // Inside the ring, above the emblem and between the decks: the board's own colour (its
    // pattern is a few per cent darker in places).
    const Rgb inner = Of(palette.boardInner);
    int onBoard = 0;
    for (int dx = -20; dx <= 20; dx += 4)
    {
        onBoard += Near(picture.At(270 + dx, 480 + 150), inner, 24) ? 1 : 0;
    }
    EXPECT_GE(onBoard, 8) << picture.At(270, 630) << " against " << inner;
    // The ring: the tiles' faces on the left column.
    EXPECT_TRUE(Near(picture.At(40, 480), Of(palette.tile), 40) ||
                Near(picture.At(40, 480), Of(palette.ink), 60))
        << picture.At(40, 480);

    EXPECT_EQ(windowtest::ReadBytes(first), windowtest::ReadBytes(second));
}

INSTANTIATE_TEST_SUITE_P(Editions, GameScreenshot, ::testing::Values(0, 3));

// The menu from the boot scene on, pictured at a seeded, simulated frame: the splash, the main
// menu of a returning player and the guest-name window, in an online and an offline edition.
struct MenuShot
{
    const char* name;
    int edition;
    std::vector<std::string> args; // besides the edition, seed, frame and file
    int frame;
    int probeX, probeYUp; // a point inside what the picture is of
    Rgb probe;            // its colour there
};

void PrintTo(const MenuShot& c, std::ostream* os)
{
    *os << c.name;
}

class MenuScreenshot : public ::testing::TestWithParam<MenuShot>
{
  protected:
    gamewindowtest::ScratchDir mScratch{"landvell-game-window"};
    const fs::path& mDir = mScratch.Path();
};

TEST_P(MenuScreenshot, ASeededMenuFrameHasItsSizeContentAndRepeatsByteForByte)
{
    const MenuShot& c = GetParam();
    std::vector<std::string> args = {"--edition",  std::to_string(c.edition), "--seed", "7",
                                     "--at-frame", std::to_string(c.frame)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const fs::path first = mDir / "first.png";
    const fs::path second = mDir / "second.png";
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--screenshot", first.string()});
    ASSERT_EQ(RunGame(a), 0);
    std::vector<std::string> b = args;
    b.insert(b.end(), {"--screenshot", second.string()});
    ASSERT_EQ(RunGame(b), 0);

    const Picture picture(first);
    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);
    // The menu's screen colour of each edition; a good part of the picture is something else.
    const Rgb screen = c.edition == 0 ? Rgb{0x0f, 0x3d, 0x2e} : Rgb{0x3d, 0x23, 0x12};
    EXPECT_GT(picture.CountNot(screen, 0, 0, 540, 960), 540 * 960 / 10);
    EXPECT_TRUE(Near(picture.At(c.probeX, c.probeYUp), c.probe, 8))
        << picture.At(c.probeX, c.probeYUp) << " against " << c.probe;
    EXPECT_EQ(windowtest::ReadBytes(first), windowtest::ReadBytes(second));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuScreenshot,
    ::testing::Values(
        // The splash's glow behind the logo, in the edition's accent.
        MenuShot{"SplashOnline", 0, {}, 60, 270, 700, Rgb{0x1f, 0x6f, 0x50}},
        MenuShot{"SplashOffline", 5, {}, 60, 270, 700, Rgb{0xc0, 0x60, 0x2a}},
        // Beside the play button's caption: the edition's button colour.
        MenuShot{"MainMenuOnline", 0, {"--player", "Alexander"}, 260, 120, 605, Rgb{0xf2, 0xb6, 0x32}},
        MenuShot{"MainMenuOffline", 5, {"--player", "Alexander"}, 260, 120, 605, Rgb{0x2f, 0x8f, 0x83}},
        // The guest-name window's panel beside its name field.
        MenuShot{"GuestWindowOnline", 0, {"--language", "en"}, 150, 60, 430, Rgb{0xff, 0xff, 0xff}},
        MenuShot{"GuestWindowOffline", 5, {}, 150, 60, 430, Rgb{0xff, 0xf9, 0xef}}),
    [](const ::testing::TestParamInfo<MenuShot>& info) { return std::string(info.param.name); });

TEST(GameCommandLine, BadOptionsAreRefusedWithTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--edition", "6"},
        {"--edition"},
        {"--seed", "x"},
        {"--at-frame", "10"},
        {"--screenshot", "a.png"},
        {"--bogus"},
        {"--at-frame", "0", "--screenshot", "a.png"},
        {"--language", "xx"},
        {"--data-dir"},
        {"--player", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(RunGame(c), 2) << c[0];
    }
}

TEST(GameCommandLine, NoDisplayGivesAMessageNotACrash)
{
    // Run in a child without a display: the window cannot open, and the game says so.
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    const int code = RunGame({"--quick-match", "--seed", "1"});
    if (!saved.empty())
    {
        setenv("DISPLAY", saved.c_str(), 1);
    }
    EXPECT_EQ(code, 3);
}

// The window and the game scene in one process, as the landvell executable runs them.
class GameWindow : public ::testing::Test, public gamewindowtest::SceneWindow
{
  protected:
    GameWindow()
    {
        EXPECT_TRUE(window) << error;
        if (!window)
        {
            return;
        }
        GameSceneOptions scene;
        scene.seed = 5;
        LoadScene(scene);
        mScene.game->LaunchSingleplayerGame(4);
    }

    // Steps until it is the person's turn to roll.
    bool WaitForRoll()
    {
        engine::Button* roll = Roll();
        for (int i = 0; i < 30 * 60; ++i)
        {
            if (mScene.game->mActiveID == 0 && roll->Interactable() && roll->GetObject().ActiveInHierarchy())
            {
                return true;
            }
            runtime.Step(1);
        }
        return false;
    }

    engine::Button* Roll()
    {
        return mScene.game->mBoard->mBoardUI.mRollObject->GetComponent<engine::Button>();
    }

    // A left click at a screen point (pixels, y up), pushed as the desktop would send it.
    void Click(engine::Vector2 screen)
    {
        const engine::Vector2 at = window->ToWindowPoint(screen);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window->Handle());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&e);
            window->PumpEvents(runtime);
            runtime.Step(1);
        }
    }
};

// The window's hit test is the headless one: what a click at a button's place hits is the button,
// and the click plays the turn's roll. A window over it takes the same click instead.
TEST_F(GameWindow, AClickAtTheRollButtonRollsAndACoveredOneDoesNot)
{
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForRoll());
    engine::headless::Driver driver(runtime);
    const engine::Vector2 centre = driver.ScreenCenter(Roll()->GetObject());
    engine::Object* hit = driver.ObjectAt(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == &Roll()->GetObject() || hit->Parent() == &Roll()->GetObject()) << hit->Name();

    // Covered by the owned-cards window, whose dim layer takes every tap.
    mScene.game->mBoard->DisplayPlayerCardBoard();
    runtime.Step(2);
    window->Draw();
    Click(centre);
    EXPECT_EQ(mScene.game->mActiveID, 0);
    EXPECT_TRUE(Roll()->Interactable()) << "the roll went through the owned-cards window";
    mScene.game->mBoard->ClosePlayerCardBoard();
    runtime.Step(2);

    window->Draw();
    Click(centre);
    runtime.Step(2);
    EXPECT_FALSE(Roll()->Interactable()) << "the click at the roll button did not roll";
}
} // namespace

namespace
{

// The window's pixels as they are now.
std::vector<Uint32> ReadPixels(engine::sdl::Window& window)
{
    std::vector<Uint32> pixels(static_cast<std::size_t>(window.PixelWidth()) *
                               static_cast<std::size_t>(window.PixelHeight()));
    if (SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             window.PixelWidth() * 4) != 0)
    {
        pixels.clear();
    }
    return pixels;
}

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int width)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (a[i] != b[i])
        {
            return "first at x " + std::to_string(static_cast<int>(i) % width) + ", y (down) " +
                   std::to_string(static_cast<int>(i) / width);
        }
    }
    return a.size() == b.size() ? "none" : "sizes differ";
}

struct RendererCase
{
    const char* name;
    bool software;
};

void PrintTo(const RendererCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameFrameSavings : public ::testing::TestWithParam<RendererCase>
{
};

// A computer match drawn frame by frame with the savings on (covered items skipped, the board
// from its cached layer, opaque quads written unblended, on GL only what changed redrawn into the
// kept picture) gives the very pixels of drawing every item as it
// comes, on either renderer, while pawns hop, dice roll and windows open over the board.
TEST_P(GameFrameSavings, GiveThePixelsOfDrawingEveryItem)
{
    engine::App::Reset();
    engine::Prefs::UseMemory();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Runtime runtime;
    engine::sdl::WindowOptions options;
    options.hidden = true;
    options.software = GetParam().software;
    options.simulated = true;
    std::string error;
    std::unique_ptr<engine::sdl::Window> window = engine::sdl::Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    window->SetGlyphSprite(U'`', "Currency_Provix");
    engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
    GameSceneOptions sceneOptions;
    sceneOptions.seed = 11;
    GameScene scene = GameSceneBuilder::Load(sceneOptions);
    scene.game->mComputerPlaysEverySeat = true;
    scene.game->LaunchSingleplayerGame(4);

    engine::sdl::Renderer& painter = window->Painter();
    int compared = 0;
    int fromLayer = 0;
    int rebuilds = 0;
    int culled = 0;
    int small = 0;
    const std::int64_t screen = static_cast<std::int64_t>(window->PixelWidth()) * window->PixelHeight();
    for (int frame = 0; frame < 600; ++frame)
    {
        runtime.Step(1);
        window->Draw();
        const engine::sdl::DrawStats stats = painter.Stats();
        fromLayer += stats.layerItems > 0 ? 1 : 0;
        small += stats.changedPixels * 10 < screen ? 1 : 0;
        rebuilds += stats.layerRebuilt ? 1 : 0;
        culled += stats.culled;
        if (frame % 20 != 19)
        {
            continue;
        }
        const std::vector<Uint32> saved = ReadPixels(*window);
        painter.cullCovered = false;
        painter.cacheLayer = false;
        painter.writeOpaque = false;
        painter.RedrawAll();
        window->Draw();
        const std::vector<Uint32> plain = ReadPixels(*window);
        painter.cullCovered = true;
        painter.cacheLayer = true;
        painter.writeOpaque = true;
        ASSERT_FALSE(saved.empty());
        ASSERT_TRUE(saved == plain) << "frame " << frame << ": "
                                    << FirstDifference(saved, plain, window->PixelWidth());
        ++compared;
    }
    EXPECT_EQ(compared, 30);
    if (GetParam().software)
    {
        // The savings were at work: most frames came from the layer, it was redrawn as the board
        // changed, and covered items were skipped.
        EXPECT_GT(fromLayer, 400);
        EXPECT_GT(rebuilds, 1);
        EXPECT_GT(culled, 0);
    }
    else
    {
        // The kept picture was at work: most frames redrew less than a tenth of it.
        EXPECT_GT(small, 400);
    }
    window.reset();
    engine::TextMeasure::SetHooks({}, {});
}

INSTANTIATE_TEST_SUITE_P(Renderers, GameFrameSavings,
                         ::testing::Values(RendererCase{"Software", true},
                                           RendererCase{"Accelerated", false}),
                         [](const ::testing::TestParamInfo<RendererCase>& info)
                         { return std::string(info.param.name); });

} // namespace
