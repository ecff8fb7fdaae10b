// The game scene's own screens, driven as a player drives them from the title screen: the screen
// state machine and the back key, launching matches from the mode and seat-count screens,
// continuing a save (and a refused one), pausing, and leaving for the menu.
#include "devtools/MatchDriver.h"
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "match/GameManager.h"
#include "match/TimeController.h"
#include "scene/Board.h"
#include "scene/GameSceneBuilder.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/ProfileHandler.h"
#include "scene/UIManager.h"
#include "ui/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::GameScene;
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;
using QBX::Tessera::Landvell::LocalPlayerProfile;
using Screen = QBX::Tessera::Landvell::UI::ScreenID;

const std::string kScreens = "GameScene/GameCanvas/Screens/";
const std::string kHud = "GameScene/GameCanvas/HUD/";
constexpr int kMenuIndex = 1;

// The preferences a run starts from: a set-up guest profile, a saved match, the internet.
struct Start
{
    bool profile = true;
    bool save = false;
    bool internet = false;
};

void Prepare(const Start& start)
{
    // Preferences and the local profile outlive a single test, so both are cleared before the
    // wanted keys are written. Whatever a test finds afterwards comes from here or from its own
    // steps. This has to run before the game scene loads.
    engine::Prefs::DeleteAll();
    LocalPlayerProfile::Clear();
    if (start.profile)
    {
        // The flag is the text "True", not a number. The profile test below expects the game to
        // write these same keys in the same form, so the two must change together.
        engine::Prefs::SetString("ProfileSetup", "True");
        engine::Prefs::SetString("LocalPlayer_Mode", "Guest");
        engine::Prefs::SetString("LocalPlayer_Name", "Ann");
        engine::Prefs::SetString("LocalPlayer_ID", "2");
    }
    if (start.save)
    {
        // Only the flag is set, without any saved texts. That is enough for the title to offer new
        // or continue; a test that goes on to continue must supply the texts itself.
        engine::Prefs::SetInt("GameSaved", 1);
    }
    engine::App::SetReachability(start.internet ? engine::Reachability::ViaLocalArea
                                                : engine::Reachability::NotReachable);
}

// The menu scene stands at build index 1; here a stand-in that only says it is there.
void RegisterMenu()
{
    // Registration goes to the current runtime, so one must exist before this is called. The tests
    // about leaving look for the scene by the name "IntroScene".
    engine::Runtime::Current().Scenes().Register("IntroScene", kMenuIndex,
                                                 [](engine::Scene&) { engine::Object::Create("Menu"); });
}

// Sets the seat-count slider by tapping along it, as a player would: a tap, a look at the count,
// and another tap nearer when it missed.
void SetSeats(engine::headless::Driver& driver, int seats)
{
    const std::string v = kScreens + "VersusPlayerScreen/";
    engine::Object* slider = driver.Find(v + "Slider");
    engine::Object* low = driver.Find(v + "Min");
    engine::Object* high = driver.Find(v + "Max");
    // An ASSERT returns from this helper alone and the calling test carries on, so a missing
    // slider is reported here and may cause further failures in the caller.
    ASSERT_TRUE(slider != nullptr && low != nullptr && high != nullptr);
    // The end labels stand 385 units either side of the centre; the track spans 320, and a tap
    // aims a little inside its ends.
    const engine::Vector2 centre = driver.ScreenCenter(*slider);
    // The labels are 2 x 385 = 770 units apart, so this is the number of screen pixels to one
    // unit. If they appear 385 pixels apart, a unit is half a pixel, and the aim holds at any
    // screen size.
    const float unit = (driver.ScreenCenter(*high).x - driver.ScreenCenter(*low).x) / 770.0f;
    auto along = [&](float local) { return centre.x + std::clamp(local, -310.0f, 310.0f) * unit; };
    // The five counts from 2 to 6 lie 160 units apart with 4 at the centre. Two seats give -320,
    // which the clamp draws in to -310; five seats give 160; six give 320, drawn in to 310.
    float local = static_cast<float>(seats - 4) * 160.0f;
    for (int tries = 0; tries < 6; ++tries)
    {
        driver.TapAt({along(local), centre.y});
        const int shown = std::atoi(driver.LabelText(v + "Count").c_str());
        if (shown == seats)
        {
            break;
        }
        // The aim moves by half a step for each seat it is off, so a correction does not jump past
        // the wanted count. Wanting 5 and seeing 4 moves the tap from 160 to 240.
        local += static_cast<float>(seats - shown) * 80.0f;
    }
    // The loop also ends after six misses, so the count is read once more here to tell a hit from
    // giving up.
    EXPECT_EQ(driver.LabelText(v + "Count"), std::to_string(seats));
}

struct Scene
{
    // The members, the runtime among them, are constructed before this body runs, so there is a
    // current runtime for the menu and the game scene. The preferences come first because the
    // scene reads them as it starts, and the menu is registered before the load.
    explicit Scene(const Start& start, int edition = 0, std::uint64_t seed = 3, bool menu = true)
    {
        Prepare(start);
        if (menu)
        {
            RegisterMenu();
        }
        GameSceneOptions options;
        options.edition = edition;
        options.seed = seed;
        scene = GameSceneBuilder::Load(options);
        // The scene's start hooks run in the frame after its load.
        driver.Step(1);
    }
    ~Scene()
    {
        // Reachability and the profile are not part of the runtime, so they are put back by hand.
        // Otherwise an online test would leave the next one connected.
        engine::App::SetReachability(engine::Reachability::NotReachable);
        LocalPlayerProfile::Clear();
    }

    Screen Current() const { return scene.ui->mCurrentScreen; }
    bool Shown(const std::string& path) const
    {
        // An object that cannot be found counts as not shown, and so does one whose parent is
        // inactive. A check that something is hidden therefore also passes for a path that names
        // nothing, so such paths need care when objects are renamed.
        const engine::Object* o = driver.Find(path);
        return o != nullptr && o->ActiveInHierarchy();
    }
    // A failed tap ends this method, not the test that called it; the driver's last error is
    // printed to say why the tap did not land.
    void Tap(const std::string& path) { ASSERT_TRUE(driver.Tap(path)) << path << ": " << driver.LastError(); }
    void WaitForTheBoard()
    {
        // The wait is capped at 900 frames, so a board that does not become ready fails the
        // assertion below instead of hanging the run.
        for (int frame = 0; frame < 30 * 30 && !scene.ui->mBoardReady; ++frame)
        {
            driver.Step(1);
        }
        ASSERT_TRUE(scene.ui->mBoardReady);
    }

    // The order matters: members are destroyed from the last to the first, so the driver and the
    // scene handles go before the runtime they work in.
    engine::Runtime runtime;
    GameScene scene;
    engine::headless::Driver driver;
};

// ---- The screen state machine and the back key ----

struct Road
{
    // The name also becomes the name of the test case, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    Start start;
    std::vector<std::string> steps; // a path under the screens to tap, "back", "board" (await it)
    Screen expected;
    std::string shown;  // under the scene's canvas; empty for none
    std::string hidden; // under the scene's canvas; empty for none
};

void PrintTo(const Road& r, std::ostream* os)
{
    *os << r.name;
}

// The three values are profile, save and internet, in the order in which Start declares them.
const Start kNoProfile{false, false, false};
const Start kProfile{true, false, false};
const Start kSaved{true, true, false};
const Start kOnline{true, false, true};

class ScreenRoad : public ::testing::TestWithParam<Road>
{
};

TEST_P(ScreenRoad, EndsOnTheExpectedScreen)
{
    const Road& road = GetParam();
    Scene s(road.start);
    ASSERT_TRUE(s.scene.Ok());
    for (const std::string& step : road.steps)
    {
        if (step == "back")
        {
            s.driver.PressBack();
            // The press needs a frame in which the game can react, so that the next step, or the
            // final check, sees the screen it led to.
            s.driver.Step(1);
        }
        else if (step == "board")
        {
            s.WaitForTheBoard();
        }
        else
        {
            // The HUD and the rooms stand beside the screens under the canvas, not among them.
            // "HUD/MenuButton" is looked up directly under the canvas, while
            // "TitleScreen/OnlineButton" gets the screens' path in front. A step under another
            // branch of the canvas needs its prefix added here.
            const bool onCanvas = step.rfind("HUD/", 0) == 0 || step.rfind("Rooms/", 0) == 0;
            s.Tap((onCanvas ? "GameScene/GameCanvas/" : kScreens) + step);
        }
    }
    // The recorded screen and the visible objects are checked separately, because the state could
    // change without its panel being switched, or the other way round.
    EXPECT_EQ(s.Current(), road.expected);
    if (!road.shown.empty())
    {
        EXPECT_TRUE(s.Shown("GameScene/GameCanvas/" + road.shown)) << road.shown;
    }
    if (!road.hidden.empty())
    {
        EXPECT_FALSE(s.Shown("GameScene/GameCanvas/" + road.hidden)) << road.hidden;
    }
}

// With the preferences cleared the seat screen opens at two, so pressing play without touching the
// slider starts a match for two.
const std::string kPassTwo = "VersusPlayerScreen/PlayButton";
const std::string kCreateRoom = "Rooms/CreateOrJoinRoomScreen/CreateButton";

// Several rows differ only in how a screen was reached, since back depends on the road taken. With
// a save, back from the seats of a new game leads to the new-or-continue screen, while back from
// the seats of a passed device leads to the title. An empty last field makes no claim about what
// stays visible beneath a dialog.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenRoad,
    ::testing::Values(Road{"TheTitleShowsTheProfileFirst",
                           kProfile,
                           {},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/ProfileCreateScreen"},
                      Road{"WithoutAProfileTheSetUpComesFirst",
                           kNoProfile,
                           {},
                           Screen::ProfileCreate,
                           "Screens/ProfileCreateScreen",
                           "Screens/TitleScreen"},
                      Road{"BackOnTheTitleOpensTheExitDialog",
                           kProfile,
                           {"back"},
                           Screen::Exit,
                           "Screens/ExitGameScreen",
                           ""},
                      Road{"BackOnTheExitDialogReturnsToTheTitle",
                           kProfile,
                           {"back", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/ExitGameScreen"},
                      Road{"StayOnTheExitDialogReturnsToTheTitle",
                           kProfile,
                           {"back", "ExitGameScreen/StayButton"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/ExitGameScreen"},
                      Road{"BackOnTheSetUpOpensTheExitDialogAndReturns",
                           kNoProfile,
                           {"back", "back"},
                           Screen::ProfileCreate,
                           "Screens/ProfileCreateScreen",
                           "Screens/ExitGameScreen"},
                      Road{"BackDuringTheFirstSetUpOpensTheExitDialog",
                           kNoProfile,
                           {"ProfileCreateScreen/CreateProfileButton", "back"},
                           Screen::Exit,
                           "Screens/ExitGameScreen",
                           "Screens/ProfileScreen/BackButton"},
                      Road{"ClosingThatDialogReturnsToTheProfile",
                           kNoProfile,
                           {"ProfileCreateScreen/CreateProfileButton", "back", "back"},
                           Screen::ProfileEdit,
                           "Screens/ProfileScreen",
                           "Screens/ExitGameScreen"},
                      Road{"BackOnASetUpProfileReturnsToTheTitle",
                           kProfile,
                           {"TitleScreen/Profile/EditProfileButton", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/ProfileScreen"},
                      Road{"BackClosesTheInvalidPictureNoticeFirst",
                           kNoProfile,
                           {"ProfileCreateScreen/CreateProfileButton", "ProfileScreen/DoneButton", "back"},
                           Screen::ProfileEdit,
                           "Screens/ProfileScreen",
                           "Screens/ProfileScreen/InvalidImage"},
                      Road{"SinglePlayerWithoutASaveGoesToTheSeats",
                           kProfile,
                           {"TitleScreen/SinglePlayerButton"},
                           Screen::VersusPlayer,
                           "Screens/VersusPlayerScreen",
                           "Screens/TitleScreen"},
                      Road{"BackOnTheSeatsReturnsToTheTitle",
                           kProfile,
                           {"TitleScreen/SinglePlayerButton", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/VersusPlayerScreen"},
                      Road{"SinglePlayerWithASaveAsksNewOrContinue",
                           kSaved,
                           {"TitleScreen/SinglePlayerButton"},
                           Screen::NewOrContinue,
                           "Screens/NewOrContinueScreen",
                           "Screens/TitleScreen"},
                      Road{"BackOnNewOrContinueReturnsToTheTitle",
                           kSaved,
                           {"TitleScreen/SinglePlayerButton", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/NewOrContinueScreen"},
                      Road{"BackOnTheSeatsOfANewGameReturnsToNewOrContinue",
                           kSaved,
                           {"TitleScreen/SinglePlayerButton", "NewOrContinueScreen/NewGameButton", "back"},
                           Screen::NewOrContinue,
                           "Screens/NewOrContinueScreen",
                           "Screens/VersusPlayerScreen"},
                      Road{"PassTheDeviceWithASaveGoesBackToTheTitle",
                           kSaved,
                           {"TitleScreen/PassDeviceButton", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/VersusPlayerScreen"},
                      Road{"BackOnTheSettingsReturnsToTheTitle",
                           kProfile,
                           {"TitleScreen/SettingsButton", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/SettingsScreen"},
                      Road{"BackOnTheHelpReturnsToTheSettings",
                           kProfile,
                           {"TitleScreen/SettingsButton", "SettingsScreen/HelpButton", "back"},
                           Screen::Settings,
                           "Screens/SettingsScreen",
                           "Screens/HelpWindow"},
                      Road{"OnlineWithoutInternetSaysSo",
                           kProfile,
                           {"TitleScreen/OnlineButton"},
                           Screen::NoInternet,
                           "Screens/NoInternetScreen",
                           ""},
                      Road{"BackOnNoInternetReturnsToTheTitle",
                           kProfile,
                           {"TitleScreen/PrivateRoomButton", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Screens/NoInternetScreen"},
                      Road{"OnlinePlayOpensTheSeats",
                           kOnline,
                           {"TitleScreen/OnlineButton"},
                           Screen::VersusPlayer,
                           "Screens/VersusPlayerScreen",
                           "Screens/TitleScreen"},
                      Road{"PrivateRoomsOpenCreateOrJoin",
                           kOnline,
                           {"TitleScreen/PrivateRoomButton"},
                           Screen::CreateOrJoinPrivateRoom,
                           "Rooms/CreateOrJoinRoomScreen",
                           "Screens/TitleScreen"},
                      Road{"BackOnCreateOrJoinReturnsToTheTitle",
                           kOnline,
                           {"TitleScreen/PrivateRoomButton", "back"},
                           Screen::Title,
                           "Screens/TitleScreen",
                           "Rooms/CreateOrJoinRoomScreen"},
                      Road{"BackOnTheSeatsOfARoomReturnsToCreateOrJoin",
                           kOnline,
                           {"TitleScreen/PrivateRoomButton", kCreateRoom, "back"},
                           Screen::CreateOrJoinPrivateRoom,
                           "Rooms/CreateOrJoinRoomScreen",
                           "Screens/VersusPlayerScreen"},
                      Road{"PlayEntersTheMatch",
                           kProfile,
                           {"TitleScreen/PassDeviceButton", kPassTwo, "board"},
                           Screen::Game,
                           "HUD",
                           "Screens/VersusPlayerScreen"},
                      Road{"BackInTheMatchPauses",
                           kProfile,
                           {"TitleScreen/PassDeviceButton", kPassTwo, "board", "back"},
                           Screen::Pause,
                           "Screens/PauseScreen",
                           ""},
                      Road{"TheMenuButtonPauses",
                           kProfile,
                           {"TitleScreen/PassDeviceButton", kPassTwo, "board", "HUD/MenuButton"},
                           Screen::Pause,
                           "Screens/PauseScreen",
                           ""},
                      Road{"BackOnThePauseResumes",
                           kProfile,
                           {"TitleScreen/PassDeviceButton", kPassTwo, "board", "back", "back"},
                           Screen::Game,
                           "HUD",
                           "Screens/PauseScreen"},
                      Road{"BackOnThePauseHelpReturnsToThePause",
                           kProfile,
                           {"TitleScreen/PassDeviceButton", kPassTwo, "board", "back",
                            "PauseScreen/HelpButton", "back"},
                           Screen::Pause,
                           "Screens/PauseScreen",
                           "Screens/HelpWindow2"}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// ---- The profile set-up ----

TEST(ProfileSetUp, AGuestNameAndPictureAreStoredShownAndKeptAcrossTheReload)
{
    // Without a stored profile the game opens on the set-up, so the first tap below starts there
    // and not on the title.
    Scene s(kNoProfile);
    s.Tap(kScreens + "ProfileCreateScreen/CreateProfileButton");
    // The number in the object's name is the one that comes back later: Picture3 is stored as the
    // id "3" and shows entry 3 of the guest pictures.
    s.Tap(kScreens + "ProfileScreen/Pictures/Viewport/List/Picture3");
    s.Tap(kScreens + "ProfileScreen/NameField");
    // Too short, then offensive, then a good name with blanks around it.
    s.driver.Type("Al");
    s.Tap(kScreens + "ProfileScreen/DoneButton");
    EXPECT_TRUE(s.Shown(kScreens + "ProfileScreen/InvalidName"));
    // The notice is closed before the name field is tapped again. The two letters already typed
    // are still in the field, which is why two backspaces follow.
    s.Tap(kScreens + "ProfileScreen/InvalidName/CloseButton");
    s.Tap(kScreens + "ProfileScreen/NameField");
    s.driver.Backspace(2);
    s.driver.Type(" Bo ");
    s.Tap(kScreens + "ProfileScreen/DoneButton");

    EXPECT_EQ(s.Current(), Screen::Title);
    // These are the keys Prepare writes for a returning player, checked here from the side that
    // stores them. The blanks around the typed name must be gone, so " Bo " is kept as "Bo".
    EXPECT_EQ(engine::Prefs::GetString("ProfileSetup"), "True");
    EXPECT_EQ(engine::Prefs::GetString("LocalPlayer_Mode"), "Guest");
    EXPECT_EQ(engine::Prefs::GetString("LocalPlayer_Name"), "Bo");
    EXPECT_EQ(engine::Prefs::GetString("LocalPlayer_ID"), "3");
    EXPECT_EQ(s.driver.LabelText(kScreens + "TitleScreen/Profile/Name"), "Bo");
    const std::string picture = s.scene.ui->mGuestPictures[3];
    EXPECT_EQ(s.scene.game->mPlayerProfile.mPhoto, picture);
    EXPECT_TRUE(LocalPlayerProfile::IsProfileLoaded);

    // The person's seat carries the profile into a match.
    s.Tap(kScreens + "TitleScreen/SinglePlayerButton");
    s.Tap(kScreens + "VersusPlayerScreen/PlayButton");
    // Seat 0 is the person's in a match against the computer, so the stored name and picture must
    // turn up there.
    EXPECT_EQ(s.scene.game->mPlayers[0].mName, "Bo");
    EXPECT_EQ(s.scene.game->mPlayers[0].mPicture, picture);
}

TEST(ProfileSetUp, AStoredGuestIdThatNamesNoPictureShowsTheDefaultAvatar)
{
    // The ids cover text that is no number, a number beyond the pictures, a negative number and an
    // empty entry.
    for (const char* id : {"x1", "99", "-3", ""})
    {
        // Prepare stores the valid id "2", so the bad one must be written after it and before the
        // scene loads. The Scene helper cannot be used here, since it calls Prepare and loads in
        // one go.
        Prepare(kProfile);
        engine::Prefs::SetString("LocalPlayer_ID", id);
        engine::Runtime runtime;
        RegisterMenu();
        const GameScene scene = GameSceneBuilder::Load({});
        runtime.Step(1);
        EXPECT_EQ(scene.game->mPlayerProfile.mPhoto, scene.ui->mDefaultAvatar) << id;
        // The edit button must still react, so that the player can open the profile and pick
        // another picture.
        EXPECT_TRUE(scene.ui->mEditProfileButton->Interactable()) << id;
    }
}

// ---- Launching from the screens ----

struct Launch
{
    const char* name;
    matchtest::Seating seating;
    int seats;
};

void PrintTo(const Launch& l, std::ostream* os)
{
    *os << l.name;
}

class LaunchFromTheScreens : public ::testing::TestWithParam<Launch>
{
};

TEST_P(LaunchFromTheScreens, PlaysToTheEndWithTheInvariantsHolding)
{
    const Launch& l = GetParam();
    Prepare(kProfile);
    engine::Runtime runtime;
    RegisterMenu();
    matchtest::MatchSetup setup;
    // The remainder spreads the editions over the seat counts: 2 to 5 seats play editions 2 to 5,
    // and 6 seats play edition 0. The seed below runs from 42 to 46 in the same way, so each case
    // can be repeated exactly.
    setup.edition = l.seats % 6;
    setup.seats = l.seats;
    setup.seed = 40 + static_cast<std::uint64_t>(l.seats);
    setup.seating = l.seating;
    // The limit ends a match that would go on too long. Such a match comes back as not finished,
    // which the check below reports.
    setup.maxTurns = 400;
    setup.startingDebit = 1000;
    setup.buyReserve = 0;
    const bool passed = l.seating == matchtest::Seating::PassTheDevice;
    // The match is started through the buttons instead of directly, so the seat count and mode
    // checked at the end have really passed through the screens. The lambda holds references to
    // locals of this test and must not outlive it.
    setup.launch = [&](engine::headless::Driver& driver)
    {
        driver.Step(1);
        ASSERT_TRUE(driver.Tap(kScreens +
                               (passed ? "TitleScreen/PassDeviceButton" : "TitleScreen/SinglePlayerButton")));
        SetSeats(driver, l.seats);
        ASSERT_TRUE(driver.Tap(kScreens + "VersusPlayerScreen/PlayButton"));
    };
    matchtest::MatchDriver match(setup);
    const matchtest::MatchResult r = match.Play();
    // Each broken invariant becomes a failure of its own, together with the set-up needed to play
    // the match again.
    for (const auto& v : r.violations)
    {
        ADD_FAILURE() << matchtest::Describe(setup) << ": " << v;
    }
    EXPECT_TRUE(r.finished) << matchtest::Describe(setup);
    GameManager& game = match.Game();
    // The count came from the slider and the mode from the button on the title, so these lines
    // show that both reached the game.
    EXPECT_EQ(game.mPlayerCount, l.seats);
    EXPECT_EQ(game.mMode,
              passed ? GameProvix::GameMode::LocalMultiplayer : GameProvix::GameMode::Singleplayer);
    EXPECT_EQ(engine::Prefs::GetInt("NumberOfPlayers"), l.seats) << "the seat count is kept for next time";
}

// Both ways of seating are played with every count from 2 to 6 that the slider offers.
INSTANTIATE_TEST_SUITE_P(
    Screens, LaunchFromTheScreens,
    ::testing::Values(Launch{"AgainstTheComputerWith2Seats", matchtest::Seating::PersonAndComputers, 2},
                      Launch{"AgainstTheComputerWith3Seats", matchtest::Seating::PersonAndComputers, 3},
                      Launch{"AgainstTheComputerWith4Seats", matchtest::Seating::PersonAndComputers, 4},
                      Launch{"AgainstTheComputerWith5Seats", matchtest::Seating::PersonAndComputers, 5},
                      Launch{"AgainstTheComputerWith6Seats", matchtest::Seating::PersonAndComputers, 6},
                      Launch{"PassingTheDeviceWith2Seats", matchtest::Seating::PassTheDevice, 2},
                      Launch{"PassingTheDeviceWith3Seats", matchtest::Seating::PassTheDevice, 3},
                      Launch{"PassingTheDeviceWith4Seats", matchtest::Seating::PassTheDevice, 4},
                      Launch{"PassingTheDeviceWith5Seats", matchtest::Seating::PassTheDevice, 5},
                      Launch{"PassingTheDeviceWith6Seats", matchtest::Seating::PassTheDevice, 6}),
    [](const ::testing::TestParamInfo<Launch>& info) { return std::string(info.param.name); });

TEST(SeatCount, OpensAtTwoThenAtTheLastCountPlayed)
{
    Scene s(kProfile);
    s.Tap(kScreens + "TitleScreen/PassDeviceButton");
    EXPECT_EQ(s.driver.LabelText(kScreens + "VersusPlayerScreen/Count"), "2");
    SetSeats(s.driver, 5);
    // Going back without playing must store the count too: the preference reads 5 although no
    // match was started.
    s.Tap(kScreens + "VersusPlayerScreen/BackButton");
    EXPECT_EQ(engine::Prefs::GetInt("NumberOfPlayers"), 5);
    s.Tap(kScreens + "TitleScreen/SinglePlayerButton");
    EXPECT_EQ(s.driver.LabelText(kScreens + "VersusPlayerScreen/Count"), "5");

    // A stored count the screen cannot offer opens at the nearest it can.
    s.Tap(kScreens + "VersusPlayerScreen/BackButton");
    // The count is written while the title is showing, so the seat screen reads it on its next
    // opening. The 9 is brought down to 6, and the match below must start with that 6, not with
    // the stored number.
    engine::Prefs::SetInt("NumberOfPlayers", 9);
    s.Tap(kScreens + "TitleScreen/PassDeviceButton");
    EXPECT_EQ(s.driver.LabelText(kScreens + "VersusPlayerScreen/Count"), "6");
    s.Tap(kScreens + "VersusPlayerScreen/PlayButton");
    EXPECT_EQ(s.scene.game->mPlayerCount, 6);
}

// ---- Settings ----

TEST(Settings, TheSoundSwitchesSayWhetherTheyAreOnOnBothScreens)
{
    Scene s(kProfile);
    // The test adds the audio manager itself, before the settings open and their labels are read.
    engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
    const std::string music = kScreens + "SettingsScreen/MusicButton";
    const std::string sound = kScreens + "SettingsScreen/SoundButton";
    s.Tap(kScreens + "TitleScreen/SettingsButton");
    EXPECT_EQ(s.driver.LabelText(music), "MUSIC: ON");
    EXPECT_EQ(s.driver.LabelText(sound), "SOUND: ON");
    s.Tap(music);
    // Music is tapped once and sound twice, so one switch ends off and the other returns to on.
    // That shows the two are independent and that a tap toggles.
    s.Tap(sound);
    s.Tap(sound);
    EXPECT_EQ(s.driver.LabelText(music), "MUSIC: OFF");
    EXPECT_EQ(s.driver.LabelText(sound), "SOUND: ON");
    EXPECT_EQ(engine::Prefs::GetString("BGMusic"), "False");
    // The pause screen has not been opened in this test, so its label must follow the change made
    // on the settings screen.
    EXPECT_EQ(s.driver.LabelText(kScreens + "PauseScreen/MusicButton"), "MUSIC: OFF");
}

// ---- Pause ----

TEST(Pause, TheMatchStandsStillBehindThePauseAndGoesOnAfterIt)
{
    Scene s(kProfile);
    // A single-player match against made-up online opponents runs the turn countdown.
    s.scene.game->IsFakeMultiplayer = true;
    s.Tap(kScreens + "TitleScreen/SinglePlayerButton");
    s.Tap(kScreens + "VersusPlayerScreen/PlayButton");
    s.WaitForTheBoard();
    TimeController& time = *s.scene.time;
    s.driver.StepSeconds(1.0);
    ASSERT_TRUE(time.mStartTime);
    const float running = time.mTimeCurrentRound;
    EXPECT_LT(running, time.mTimeEachRound);

    s.Tap(kHud + "MenuButton");
    ASSERT_EQ(s.Current(), Screen::Pause);
    // The time is read after the pause has taken hold, since the tap itself may let some of it
    // run. From here on it must not move.
    const float paused = time.mTimeCurrentRound;
    const std::size_t log = s.scene.game->mLogLines.size();
    s.driver.StepSeconds(20.0);
    // Exact equality is meant, although these are floats: while the game is paused nothing may be
    // subtracted, not even a small amount.
    EXPECT_EQ(time.mTimeCurrentRound, paused);
    EXPECT_EQ(s.scene.game->mLogLines.size(), log);
    EXPECT_FALSE(s.scene.game->mHandleTimeOutFlag);

    s.Tap(kScreens + "PauseScreen/ResumeButton");
    EXPECT_EQ(s.Current(), Screen::Game);
    s.driver.StepSeconds(1.0);
    // After the resume the countdown must fall below the paused value, and the global time scale
    // must be back at 1, or the following matches would stand still.
    EXPECT_LT(time.mTimeCurrentRound, paused);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// ---- Continue, and leave for the menu ----

const std::vector<std::string> kSaveKeys = {"SaveString", "TileData", "PawnData", "KOData"};

// The texts come back in the order of the keys, so two snapshots can be compared as whole vectors.
std::vector<std::string> SavedTexts()
{
    std::vector<std::string> texts;
    for (const std::string& key : kSaveKeys)
    {
        texts.push_back(engine::Prefs::GetString(key));
    }
    return texts;
}

TEST(ContinueAndLeave, ALeftMatchIsContinuedFromTheMenuAsItWasSaved)
{
    Prepare(kProfile);
    // The runtime is declared outside the block below because it has to outlast the first match:
    // the menu and then the second game scene live in it.
    engine::Runtime runtime;
    RegisterMenu();
    auto& scenes = runtime.Scenes();
    std::vector<std::string> saved;
    {
        matchtest::MatchSetup setup;
        setup.seats = 3;
        setup.seed = 12;
        setup.seating = matchtest::Seating::PersonAndComputers;
        // Nine turns are enough to have a save and too few to finish, and the assertions after the
        // match check both before the test relies on them.
        setup.maxTurns = 9;
        setup.launch = [](engine::headless::Driver& driver)
        {
            driver.Step(1);
            ASSERT_TRUE(driver.Tap(kScreens + "TitleScreen/SinglePlayerButton"));
            SetSeats(driver, 3);
            ASSERT_TRUE(driver.Tap(kScreens + "VersusPlayerScreen/PlayButton"));
        };
        matchtest::MatchDriver match(setup);
        const matchtest::MatchResult r = match.Play();
        EXPECT_TRUE(r.violations.empty());
        ASSERT_FALSE(r.finished);
        ASSERT_EQ(engine::Prefs::GetInt("GameSaved"), 1);
        // The texts are copied before leaving, so the comparison at the end would also notice a
        // change made on the way out.
        saved = SavedTexts();

        // Leave from the pause screen: the menu stands alone afterwards.
        engine::headless::Driver& driver = match.Driver();
        ASSERT_TRUE(driver.Tap(kHud + "MenuButton")) << driver.LastError();
        ASSERT_TRUE(driver.Tap(kScreens + "PauseScreen/LeaveButton")) << driver.LastError();
        driver.Step(2);
    }
    EXPECT_TRUE(scenes.IsLoaded("IntroScene"));
    EXPECT_FALSE(scenes.IsLoaded(GameSceneBuilder::kSceneName));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 1) << "leaving keeps the save";

    // Back from the menu: the title knows the player, and continue restores the save.
    scenes.LoadScene(GameSceneBuilder::kSceneName);
    engine::headless::Driver driver;
    // The start hooks run in the frame after a load, so more than one frame is needed before the
    // title can be read.
    driver.Step(2);
    // This scene was loaded by name and not through the builder's Load call, so its handles are
    // fetched from the builder.
    const GameScene& scene = GameSceneBuilder::Last();
    ASSERT_TRUE(scene.Ok());
    EXPECT_FALSE(scenes.IsLoaded("IntroScene"));
    EXPECT_EQ(scene.ui->mCurrentScreen, Screen::Title);
    EXPECT_EQ(driver.LabelText(kScreens + "TitleScreen/Profile/Name"), "Ann");
    ASSERT_TRUE(driver.Tap(kScreens + "TitleScreen/SinglePlayerButton"));
    // The save flag survived the trip through the menu, so single player must ask here and not go
    // straight to the seats.
    ASSERT_EQ(scene.ui->mCurrentScreen, Screen::NewOrContinue);
    ASSERT_TRUE(driver.Tap(kScreens + "NewOrContinueScreen/ContinueButton"));
    for (int frame = 0; frame < 30 * 30 && !scene.ui->mBoardReady; ++frame)
    {
        driver.Step(1);
    }
    ASSERT_TRUE(scene.ui->mBoardReady);
    EXPECT_EQ(scene.game->mPlayerCount, 3);
    EXPECT_TRUE(scene.game->mIsContinuingGame);
    // The notice belongs to a refused save, as the tests below show, so it must stay hidden when
    // the save is accepted.
    EXPECT_FALSE(scene.game->mShowToastObject->ActiveSelf());
    // The first turn of the continued match saves it again, unchanged.
    EXPECT_EQ(SavedTexts(), saved);
}

TEST(ContinueAndLeave, WithoutAMenuSceneLeavingStartsTheGameSceneAgainAtItsTitle)
{
    // The edition and seed repeat the defaults, because the last argument, which leaves the menu
    // unregistered, can only be given after them.
    Scene s(kProfile, 0, 3, false);
    s.Tap(kScreens + "TitleScreen/PassDeviceButton");
    s.Tap(kScreens + "VersusPlayerScreen/PlayButton");
    s.WaitForTheBoard();
    s.Tap(kHud + "MenuButton");
    s.Tap(kScreens + "PauseScreen/LeaveButton");
    s.driver.Step(2);
    // The handles in s still belong to the scene that was left, so the new one is fetched from the
    // builder. Lookups by path through the driver go on working.
    const GameScene& again = GameSceneBuilder::Last();
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again.game->IsPreGame());
    EXPECT_EQ(again.game->mPlayerCount, 0);
    EXPECT_EQ(again.ui->mCurrentScreen, Screen::Title);
    EXPECT_TRUE(s.Shown(kScreens + "TitleScreen"));
    // The constant ends with a slash for joining paths, and cutting it off gives the path of the
    // HUD object itself.
    EXPECT_FALSE(s.Shown(kHud.substr(0, kHud.size() - 1)));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

struct Corrupt
{
    // One saved text is replaced per case. The seat count expected afterwards depends on whether
    // the count itself can still be read.
    const char* name;
    const char* key;
    const char* text;
    int seats; // launched with
};

void PrintTo(const Corrupt& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedSave : public ::testing::TestWithParam<Corrupt>
{
};

TEST_P(RefusedSave, TellsThePlayerAndStartsANewMatch)
{
    const Corrupt& c = GetParam();
    Scene s(kSaved);
    // A count of three is stored first and the case then overwrites one key. When that key is
    // "PawnData" the count survives and three seats start; when it is "SaveString" the count is
    // lost and two seats start, the number used when the preferences hold none.
    engine::Prefs::SetString("SaveString", R"({"Save":[{"PlayerCount":3,]})");
    engine::Prefs::SetString(c.key, c.text);
    s.Tap(kScreens + "TitleScreen/SinglePlayerButton");
    s.Tap(kScreens + "NewOrContinueScreen/ContinueButton");
    s.WaitForTheBoard();
    GameManager& game = *s.scene.game;
    EXPECT_EQ(game.mPlayerCount, c.seats);
    EXPECT_FALSE(game.mIsContinuingGame);
    // The flag must be cleared, or the title would go on offering a save that cannot be loaded.
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 0);
    EXPECT_TRUE(s.Shown(kHud + "Toast"));
    EXPECT_EQ(s.driver.LabelText(kHud + "Toast/Text"),
              "The saved game could not be loaded. A new game has started.");
    EXPECT_TRUE(game.IsInGame());
    // Every seat has to hold the starting money of a new match, so nothing from the refused save
    // has reached the players.
    for (int i = 0; i < c.seats; ++i)
    {
        EXPECT_EQ(game.mPlayers[static_cast<std::size_t>(i)].mMoney, 1000) << "seat " << i;
    }
}

// The three texts break off early, cannot be read at all, or give a count of 9, above the six
// seats the game offers.
INSTANTIATE_TEST_SUITE_P(
    Screens, RefusedSave,
    ::testing::Values(Corrupt{"ABrokenSaveOfThreeSeats", "PawnData", "{\"PawnData\":[{\"Money\":", 3},
                      Corrupt{"UnreadableSeatCountLaunchesTheLastCount", "SaveString", "not a save", 2},
                      Corrupt{"SeatCountOutOfRange", "SaveString", R"({"Save":[{"PlayerCount":9,]})", 2}),
    [](const ::testing::TestParamInfo<Corrupt>& info) { return std::string(info.param.name); });
} // namespace
