// The game scene's own screens as a player sees them in windows of four shapes: the title, the
// seat-count screen and the won and lost panels with their standings, each drawn at a seeded
// frame, its buttons inside the window and reached by a tap at their centre, its text inside its
// parent and the window, and nothing of it in the bars beside the scene's frame.
#include "gamewindow/GameWindowRun.h"

#include "common/LandvellConstants.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Label.h"
#include "match/GameManager.h"
#include "scene/GameSceneBuilder.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/UIManager.h"

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace QBX::Tessera::Landvell;
using gamewindowtest::Inside;
using gamewindowtest::kShapes;
using gamewindowtest::Shape;
using windowtest::Picture;
using windowtest::Rgb;
namespace fs = std::filesystem;

const std::string kScreens = "GameScene/GameCanvas/Screens/";

// The game scene in a hidden window of one shape, with a set-up guest profile whose name is as
// wide as the profile screen lets a name be.
struct Session : gamewindowtest::SceneWindow
{
    Session(const Shape& shape, int edition) : SceneWindow(shape.width, shape.height)
    {
        LocalPlayerProfile::Clear();
        engine::Prefs::SetString("ProfileSetup", "True");
        engine::Prefs::SetString("LocalPlayer_Mode", "Guest");
        engine::Prefs::SetString("LocalPlayer_Name", "WILHELMINA M");
        engine::Prefs::SetString("LocalPlayer_ID", "2");
        if (!window)
        {
            return;
        }
        engine::Random::Seed(5);
        GameSceneOptions scene;
        scene.edition = edition;
        scene.seed = 5;
        LoadScene(scene);
        // The scene's start hooks run in the frame after its load.
        runtime.Step(1);
    }
    ~Session()
    {
        LocalPlayerProfile::Clear();
        LandvellConstants::ResetDefaults();
    }

    // A single-player match of this many seats played to its end by knocking the seats out in
    // this order; the person is seat 0.
    void PlayToTheEnd(int seats, const std::vector<int>& knockOuts)
    {
        mScene.game->LaunchSingleplayerGame(seats);
        runtime.StepSeconds(6.0);
        for (int seat : knockOuts)
        {
            mScene.game->OnDeclareBankruptcy(seat, false, nullptr);
        }
        runtime.StepSeconds(2.0);
    }
};

// One screen: how a player gets there and the object that is the screen.
struct ScreenCase
{
    const char* name;
    int edition;
    std::function<engine::Object*(Session&)> reach;
    int buttons; // how many buttons the screen shows
    int rows;    // standings rows shown, for the result panels
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

const ScreenCase kScreenCases[] = {
    {"Title", 0,
     [](Session& s)
     {
         s.runtime.StepSeconds(2.0);
         return s.mScene.ui->mTitleScreen.Get();
     },
     6, 0},
    {"SeatCount", 0,
     [](Session& s)
     {
         engine::headless::Driver driver(s.runtime);
         EXPECT_TRUE(driver.Tap(kScreens + "TitleScreen/PassDeviceButton")) << driver.LastError();
         s.runtime.StepSeconds(1.0);
         return s.mScene.ui->mVersusPlayerScreen.Get();
     },
     2, 0},
    // The person wins a match of six: the tallest standings.
    {"WonSixSeats", 0,
     [](Session& s)
     {
         s.PlayToTheEnd(6, {1, 2, 3, 4, 5});
         return s.mScene.ui->mWonGameScreen.Get();
     },
     0, 6},
    // The person goes out with one computer seat left: every seat is listed.
    {"LostFourSeats", 0,
     [](Session& s)
     {
         s.PlayToTheEnd(4, {1, 2, 0});
         return s.mScene.ui->mLostGameScreen.Get();
     },
     0, 4},
    // The back key on the won panel asks whether to leave for the menu.
    {"LeaveAfterAWin", 0,
     [](Session& s)
     {
         s.PlayToTheEnd(4, {1, 2, 3});
         engine::headless::Driver driver(s.runtime);
         driver.PressBack();
         s.runtime.StepSeconds(0.5);
         return s.mScene.ui->mLeavePostGame.Get();
     },
     2, 0},
    // The smallest panel, in the other editions' family of layouts.
    {"LostTwoSeatsEditionThree", 3,
     [](Session& s)
     {
         s.PlayToTheEnd(2, {0});
         return s.mScene.ui->mLostGameScreen.Get();
     },
     0, 2},
};

using ShotCase = std::tuple<ScreenCase, Shape>;

class ScreenShot : public ::testing::TestWithParam<ShotCase>
{
  protected:
    gamewindowtest::ScratchDir mScratch{"landvell-screen-shot"};
    const fs::path& mDir = mScratch.Path();
};

std::string NameOf(const ::testing::TestParamInfo<ShotCase>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

bool Under(const engine::Object* o, const engine::Object& ancestor)
{
    for (; o != nullptr; o = o->Parent())
    {
        if (o == &ancestor)
        {
            return true;
        }
    }
    return false;
}

// Reaches the screen in a fresh session, draws it and writes the picture; with check, also checks
// its layout and the picture.
void ShootAndCheck(const ShotCase& param, const fs::path& file, bool check)
{
    const auto& [screenCase, shape] = param;
    Session s(shape, screenCase.edition);
    ASSERT_TRUE(s.window) << s.error;
    ASSERT_TRUE(s.mScene.Ok());
    engine::Object* screen = screenCase.reach(s);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ActiveInHierarchy());
    s.window->Draw();
    ASSERT_TRUE(s.window->SaveScreenshot(file));
    gamewindowtest::KeepPicture(file, NameOf({param, 0}));
    if (!check)
    {
        return;
    }

    const float width = static_cast<float>(s.window->PixelWidth());
    const float height = static_cast<float>(s.window->PixelHeight());
    const engine::Rect window{0.0f, 0.0f, width, height};
    // The scene's frame: the screen's own 1080 x 1920 rectangle, fitted to the window by one
    // axis and centred on the other; the bars beside it are the rest of the window.
    const engine::Rect frame = engine::WidgetSpace::ScreenRect(*screen);
    EXPECT_NEAR(frame.width / frame.height, 1080.0f / 1920.0f, 0.01f);
    EXPECT_TRUE(Inside(frame, window, 0.5f))
        << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
    EXPECT_TRUE(std::fabs(frame.width - width) < 1.0f || std::fabs(frame.height - height) < 1.0f);
    EXPECT_NEAR(frame.x, width - (frame.x + frame.width), 1.0f);
    EXPECT_NEAR(frame.y, height - (frame.y + frame.height), 1.0f);

    engine::headless::Driver driver(s.runtime);
    int buttons = 0;
    for (engine::Button* button : screen->GetComponentsInChildren<engine::Button>())
    {
        const engine::Object& o = button->GetObject();
        ++buttons;
        const engine::Rect r = engine::WidgetSpace::ScreenRect(o);
        EXPECT_TRUE(Inside(r, frame, 0.5f)) << o.Path() << " lies outside the frame";
        engine::Object* hit = driver.ObjectAt(driver.ScreenCenter(o));
        ASSERT_NE(hit, nullptr) << o.Path();
        EXPECT_TRUE(Under(hit, o)) << o.Path() << " is covered by " << hit->Path();
    }
    EXPECT_EQ(buttons, screenCase.buttons);

    int labels = 0;
    for (engine::Label* label : screen->GetComponentsInChildren<engine::Label>())
    {
        const engine::Object& o = label->GetObject();
        if (label->Text().empty())
        {
            continue;
        }
        ++labels;
        const engine::Rect r = engine::WidgetSpace::ScreenRect(o);
        EXPECT_TRUE(Inside(r, frame, 0.5f)) << o.Path() << " \"" << label->Text() << "\" leaves the frame";
        if (o.Parent() != nullptr && o.Parent() != screen)
        {
            EXPECT_TRUE(Inside(r, engine::WidgetSpace::ScreenRect(*o.Parent()), 1.0f))
                << o.Path() << " \"" << label->Text() << "\" runs outside its parent";
        }
        const engine::TextLayout& text = label->Layout();
        const engine::Rect box = o.LocalRect();
        EXPECT_LE(text.width, box.width + 0.5f) << o.Path() << " \"" << label->Text() << "\"";
        EXPECT_LE(text.height, box.height + 0.5f) << o.Path() << " \"" << label->Text() << "\"";
        EXPECT_FALSE(text.truncated) << o.Path() << " \"" << label->Text() << "\"";
    }
    EXPECT_GT(labels, 0);

    if (screenCase.rows > 0)
    {
        const engine::Ref<engine::Object>& list = screen == s.mScene.ui->mWonGameScreen.Get()
                                                      ? s.mScene.ui->mWinEndGameParent
                                                      : s.mScene.ui->mLoseEndGameParent;
        int rows = 0;
        for (std::size_t i = 0; i < list->ChildCount(); ++i)
        {
            const engine::Object* row = list->Child(i);
            if (row->IsPendingDestroy() || !row->ActiveInHierarchy())
            {
                continue;
            }
            ++rows;
            // Each row lies on the panel's face.
            EXPECT_TRUE(Inside(engine::WidgetSpace::ScreenRect(*row),
                               engine::WidgetSpace::ScreenRect(*screen->FindChild("Backdrop")), 0.5f))
                << "row " << i;
        }
        EXPECT_EQ(rows, screenCase.rows);
    }

    // The picture: the window's size, the frame drawn with more than one colour, and the bars
    // beside it (left and right, or above and below) plain: nothing of the scene spills there.
    const Picture picture(file);
    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Width(), s.window->PixelWidth());
    EXPECT_EQ(picture.Height(), s.window->PixelHeight());
    const Rgb corner = picture.At(static_cast<int>(frame.x) + 2, static_cast<int>(frame.y) + 2);
    EXPECT_GT(picture.CountNot(corner, static_cast<int>(frame.x), static_cast<int>(frame.y),
                               static_cast<int>(frame.width), static_cast<int>(frame.height)),
              static_cast<int>(frame.width * frame.height) / 20);
    const int fx = static_cast<int>(std::lround(frame.x));
    const int fy = static_cast<int>(std::lround(frame.y));
    const int fw = static_cast<int>(std::lround(frame.width));
    const int fh = static_cast<int>(std::lround(frame.height));
    const int w = picture.Width();
    const int h = picture.Height();
    const Rgb bar = picture.At(0, 0);
    const int inBars =
        fx > 0 ? picture.CountNot(bar, 0, 0, fx, h) + picture.CountNot(bar, fx + fw, 0, w - fx - fw, h) : 0;
    const int aboveBelow =
        fy > 0 ? picture.CountNot(bar, 0, 0, w, fy) + picture.CountNot(bar, 0, fy + fh, w, h - fy - fh) : 0;
    EXPECT_EQ(inBars + aboveBelow, 0) << "the bars beside the frame hold more than their colour " << bar;
}
} // namespace

// Each screen at each window shape: laid out inside the window and the frame, and the same
// picture on a second run from the same seed.
TEST_P(ScreenShot, FitsTheWindowAndRepeatsByteForByte)
{
    const fs::path first = mDir / "first.png";
    const fs::path second = mDir / "second.png";
    ShootAndCheck(GetParam(), first, true);
    if (HasFatalFailure())
    {
        return;
    }
    ShootAndCheck(GetParam(), second, false);
    EXPECT_EQ(windowtest::ReadBytes(first), windowtest::ReadBytes(second));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShot,
                         ::testing::Combine(::testing::ValuesIn(kScreenCases), ::testing::ValuesIn(kShapes)),
                         NameOf);

// After a match the back key opens the leave dialog over the result panel: staying closes it and
// brings the panel's effects back, and leaving starts the game scene again at its title.
TEST(LeaveAfterTheMatch, StayReturnsToThePanelAndLeaveGoesBackToTheTitle)
{
    Session s(kShapes[0], 0);
    ASSERT_TRUE(s.window) << s.error;
    s.PlayToTheEnd(3, {1, 2});
    engine::headless::Driver driver(s.runtime);
    const std::string canvas = "GameScene/GameCanvas/";
    const engine::Ref<engine::Object> dialog = s.mScene.ui->mLeavePostGame;
    const engine::Ref<engine::Object> effects = driver.Find(canvas + "WonGameScreen/VFX");
    ASSERT_TRUE(dialog && effects);
    ASSERT_TRUE(s.mScene.ui->mWonGameScreen->ActiveInHierarchy());

    driver.PressBack();
    driver.Step(1);
    EXPECT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_FALSE(effects->ActiveSelf()) << "the effects would play over the dialog";
    ASSERT_TRUE(driver.Tap(canvas + "LeavePostGame/StayButton")) << driver.LastError();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_TRUE(effects->ActiveSelf());
    EXPECT_TRUE(s.mScene.ui->mWonGameScreen->ActiveInHierarchy());

    driver.PressBack();
    driver.Step(1);
    ASSERT_TRUE(dialog->ActiveInHierarchy());
    ASSERT_TRUE(driver.Tap(canvas + "LeavePostGame/LeaveButton")) << driver.LastError();
    s.runtime.StepSeconds(1.0);
    EXPECT_FALSE(dialog) << "the match's scene is gone";
    const engine::Object* title = driver.Find(canvas + "Screens/TitleScreen");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->ActiveInHierarchy());
}
