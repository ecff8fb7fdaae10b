// The HUD scene over the game scene, on the embedded account store: what its start counts and
// submits, the back key (one press, one action, shared with the game scene's pause), the quit
// road to the menu, the coins count-up, the game-over animations and the chat presets.
#include "game/services/ServiceFixture.h"

#include "engine/ClipPlayer.h"
#include "engine/Invoke.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Label.h"
#include "match/GameManager.h"
#include "scene/GameSceneBuilder.h"
#include "scene/UIManager.h"
#include "services/AdsManager.h"
#include "ui/DialogBox.h"
#include "ui/FrontEndSettings.h"
#include "ui/GameManagerUI.h"
#include "ui/GameSceneUIController.h"
#include "ui/UIChatPanel.h"
#include "ui/UIGameOverPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;
using QBX::Tessera::Landvell::UI;
using QBX::Tessera::Landvell::UIManager;

// Stands in for the game scene's own pause: it polls the back key in its tick, before anything
// of the HUD, and leaves a press the HUD wants to the HUD.
class GameScenePause : public engine::Component
{
  public:
    int opened = 0;

  protected:
    // The HUD is asked before the key is used up; the other order would take presses meant for a
    // HUD window. Using the key up keeps the HUD from acting on the same press later in the frame.
    void Tick() override
    {
        engine::Input& input = engine::Runtime::Current().Input();
        if (input.BackKeyDown() && !GameSceneUIController::HudWantsBackKey())
        {
            input.UseBackKey();
            ++opened;
        }
    }
};

// Notes the loading screen's text in every frame it shows, from a persistent object, so that it
// sees the frame in which the scene goes.
class LoadingWatcher : public engine::Component
{
  public:
    // One entry for each frame in which the loading text shows, so the last entry is what the
    // player saw just before the scene went.
    std::vector<std::string> texts;

  protected:
    void LateTick() override
    {
        // There may be no dialog box at all once the HUD scene is gone, and this component
        // outlives that scene, so both the instance and its box are checked in every frame.
        Dialog* box = DialogBox::mInst ? DialogBox::mInst->mBox.Get() : nullptr;
        if (box != nullptr && box->showingLoadingScreen() && box->loadingText)
        {
            texts.push_back(box->loadingText->Text());
        }
    }
};

// Fixture for the HUD tests: SetUp prepares the account and the shared UI state, and each test
// then calls LoadHud itself, so that it can set experience, ads or scenes first. The helpers and
// fields are public because the lambdas in the back-key table work on the fixture from outside the
// class.
class HudTest : public ServiceTest
{
  protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The shipped editions: the game scene and the chat presets read them.
        QbxUiFramework::GameSkinData::Clear();
        PlayerPreference::SetupGamePreferenceOnFirstLaunch();
        // A static flag that outlives a test: one that ends while a window is sliding would leave
        // it set for the next, so it is cleared here and again in TearDown.
        Game::tweeningUI = false;
        engine::Object::Create("GameManagerUI")->AddComponent<GameManagerUI>();
        account = LoggedInAccount();
        driver = std::make_unique<engine::headless::Driver>();
    }

    void TearDown() override
    {
        // Taken down in the reverse of the set-up order: the driver was made last, so it goes
        // before the base fixture clears its own state.
        driver.reset();
        Game::tweeningUI = false;
        ServiceTest::TearDown();
    }

  public:
    using ServiceTest::Step;
    using ServiceTest::StepSeconds;

    // The game scene, then the HUD over it, as the menu's play button loads them.
    void LoadHud()
    {
        GameSceneOptions options;
        options.seed = 7;
        ASSERT_TRUE(GameSceneBuilder::Load(options).Ok());
        // The table below counts the game scene's answers through a stand-in; the real screens
        // are checked on their own further down.
        GameSceneBuilder::Last().ui->SetEnabled(false);
        // Made before the HUD scene is loaded, as its part is to poll the key ahead of the HUD.
        pause = engine::Object::Create("GameScenePause")->AddComponent<GameScenePause>();
        RegisterGameSceneHUD();
        auto& scenes = engine::Runtime::Current().Scenes();
        // Additive keeps the game scene loaded underneath. The scene is loaded by name, so
        // RegisterGameSceneHUD has to come first.
        scenes.LoadScene(GameSceneUIController::kSceneName, engine::LoadMode::Additive);
        Step(2); // built at the scene step, started in the next frame
        engine::Scene* scene = scenes.GetScene(GameSceneUIController::kSceneName);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->BuildIndex(), 3);
        ASSERT_FALSE(scene->Roots().empty());
        // The scene owns this object, and hud lives below it. Both pointers are good just as long
        // as the scene is loaded, so a test that leaves for the menu must not use them, or At, Tap
        // and Shown, afterwards.
        root = scene->Roots().front().get();
        hud = At("HUDCanvas/Controller")->GetComponent<GameSceneUIController>();
        ASSERT_NE(hud, nullptr);
    }

    // Paths start below the HUD's root object, for example "HUDCanvas/PauseScreen". A path that
    // isn't found fails the test with its text.
    engine::Object* At(const std::string& path) const
    {
        engine::Object* o = root->FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Tap(const std::string& path) { return driver->Tap(*At(path)); }
    // Asks for the state in the hierarchy, so an object that is itself on still counts as hidden
    // when a parent is off.
    bool Shown(const std::string& path) const { return At(path)->ActiveInHierarchy(); }
    std::string Coins() const
    {
        return At("HUDCanvas/GameplayScreen/Coins/Text")->GetComponent<engine::Label>()->Text();
    }

    // The answer comes through a callback, hence the two steps. A result of -1 means no answer
    // came in that time and -2 that the account has no such statistic, which tells the two
    // failures apart.
    int Statistic(const std::string& name)
    {
        int value = -1;
        account->GetPlayerStatistic(name, [&value](bool found, int v) { value = found ? v : -2; });
        Step(2);
        return value;
    }
    // Searches the account's own records by id and returns null when none matches. The pointer
    // leads into the live list, so it is best read at once and not kept across steps.
    const AchievementData* Record(const std::string& id) const
    {
        for (const AchievementData& record : account->achievements->achievementsData->achievements)
        {
            if (record.achievementID == id)
            {
                return &record;
            }
        }
        return nullptr;
    }
    // The id must be one the account holds, as the record is used without a null check.
    int Steps(const std::string& id) const { return Record(id)->completedSteps; }

    PlayFabManager* account = nullptr;
    GameScenePause* pause = nullptr;
    // Raised by the cancel callback in the CancellableLoadingScreen row, which expects exactly one
    // call.
    int cancelled = 0;
    engine::Object* root = nullptr;
    GameSceneUIController* hud = nullptr;
    std::unique_ptr<engine::headless::Driver> driver;
};

// Follows one game from the HUD's start to past the two-second mark, reading the profile, the
// achievements and both leaderboards on each side of it.
TEST_F(HudTest, TheStartCountsOneGameTwoSecondsInAndTheLeaderboardsGetTheRealScore)
{
    PlayerProfile::playerXP(300); // level 3, as the menu last reported it
    Game::GetPlayerLevel({});
    const int played = PlayerProfile::gamesPlayed();
    LoadHud();

    EXPECT_EQ(Game::uiScreen(), UIScreens::GameplayScreen);
    EXPECT_EQ(GameManagerUI::instance->gameSceneUIController.Get(), hud);
    EXPECT_EQ(Coins(), std::to_string(PlayerProfile::totalCoins()));
    // The score the player has now, not a draw.
    EXPECT_EQ(Statistic(Game::WEEKLYLEADERBOARD), 300);
    EXPECT_EQ(Statistic(Game::HIGHSCORELEADERBOARD), 300);

    // The two Statistic calls have already stepped four frames since the start. With 1.7 s more
    // the count is still short of 2 s, and the further 0.3 s below takes it past.
    StepSeconds(1.7);
    EXPECT_EQ(PlayerProfile::gamesPlayed(), played);
    EXPECT_EQ(PlayerProfile::playerXP(), 300);
    EXPECT_EQ(Steps("play1game"), 0);

    StepSeconds(0.3);
    EXPECT_EQ(PlayerProfile::gamesPlayed(), played + 1);
    // A counted game is worth 100 experience: 300 becomes 400.
    EXPECT_EQ(PlayerProfile::playerXP(), 400);
    for (const char* id : {"play1game", "play25games", "play50games"})
    {
        // One game moves all three records by a step, but one step is enough to complete just the
        // first of them.
        EXPECT_EQ(Steps(id), 1) << id;
    }
    EXPECT_TRUE(Record("play1game")->completed);
    // 300 to 400 rises from level 3 to level 4.
    for (const char* id : {"completelevel2", "completelevel5", "completelevel10"})
    {
        EXPECT_EQ(Steps(id), 1) << id;
    }
    // The game's experience reaches the leaderboards too.
    EXPECT_EQ(Statistic(Game::WEEKLYLEADERBOARD), 400);
    EXPECT_EQ(Statistic(Game::HIGHSCORELEADERBOARD), 400);

    // Long enough for a repeating timer of two seconds to fire again, which would show up as a
    // second game.
    StepSeconds(5.0);
    EXPECT_EQ(PlayerProfile::gamesPlayed(), played + 1) << "counted once";
}

// Probes the screen on a grid and asks which object would take a tap at each point. Where that
// object belongs to the HUD it must be part of one of the four buttons listed, so an invisible
// full-screen panel that catches taps would fail here.
TEST_F(HudTest, TheHudCoversNeitherTheBoardNorTheGameScenesButtons)
{
    LoadHud();
    StepSeconds(0.5);
    const std::vector<std::string> own = {
        "HUDCanvas/GameplayScreen/RulesButton", "HUDCanvas/GameplayScreen/HowToPlayButton",
        "HUDCanvas/GameplayScreen/ChatButton", "HUDCanvas/GameplayScreen/PauseButton"};
    // Walks up the parents and counts the object itself as under its ancestor. Null gives false,
    // so a point where nothing is hit passes as not the HUD's.
    auto under = [](const engine::Object* o, const engine::Object* ancestor)
    {
        for (; o != nullptr; o = o->Parent())
        {
            if (o == ancestor)
            {
                return true;
            }
        }
        return false;
    };
    int hudHits = 0;
    const engine::ScreenInfo& screen = engine::App::Screen();
    // Points lie 40 pixels apart starting at 10, so 10, 50, 90 and so on; a HUD part smaller than
    // that can fall between them.
    for (int y = 10; y < screen.height; y += 40)
    {
        for (int x = 10; x < screen.width; x += 40)
        {
            const engine::Object* hit = driver->ObjectAt({static_cast<float>(x), static_cast<float>(y)});
            if (!under(hit, root))
            {
                continue;
            }
            ++hudHits;
            bool ownButton = false;
            for (const std::string& path : own)
            {
                ownButton = ownButton || under(hit, At(path));
            }
            EXPECT_TRUE(ownButton) << "the HUD takes a tap at " << x << ", " << y << ": " << hit->Path();
        }
    }
    // Without a hit on the HUD the loop above would have checked nothing and still passed.
    EXPECT_GT(hudHits, 0);
    for (const char* path :
         {"GameCanvas/HUD/RollButton", "GameCanvas/HUD/MenuButton", "GameCanvas/HUD/ChatButton",
          "GameCanvas/HUD/LogButton", "GameCanvas/HUD/Tabs/Player1"})
    {
        // These buttons are found from the game scene's root, not the HUD's, and the centre of
        // each must not be covered by anything of the HUD.
        engine::Object* button = GameSceneBuilder::Last().root->FindChild(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_FALSE(under(driver->ObjectAt(driver->ScreenCenter(*button)), root)) << path;
    }
}

// ---- the back key -----------------------------------------------------------------------------

struct BackCase
{
    const char* name;
    // Brings the HUD into the state in which the key is pressed, including the wait for any window
    // to finish sliding in, except in the row that is about the slide itself.
    std::function<void(HudTest&)> arrange;
    std::function<void(HudTest&)> check; // after the press and a second
    int gameScenePauses;                 // 1: the press was left to the game scene
};

// The suite has no name generator, so its tests are numbered, and this name in the printed
// parameter is what tells the rows apart.
void PrintTo(const BackCase& c, std::ostream* os)
{
    *os << c.name;
}

// HudTest already brings in GoogleTest's Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class HudBackKey : public HudTest, public ::testing::WithParamInterface<BackCase>
{
};

TEST_P(HudBackKey, OnePressDoesOneThing)
{
    const BackCase& c = GetParam();
    LoadHud();
    StepSeconds(0.5);
    c.arrange(*this);
    // Needed for the rows where the press goes to the game scene: the HUD's own pause must then
    // stay as it was, or one press would have paused twice.
    const bool pausedBefore = hud->gamePaused();
    driver->PressBack();
    // Read with no step in between, so PressBack itself has to run the frame in which the key is
    // polled.
    EXPECT_EQ(pause->opened, c.gameScenePauses);
    if (c.gameScenePauses == 1)
    {
        EXPECT_EQ(hud->gamePaused(), pausedBefore);
    }
    // Gives windows and dialogs time to slide away before the row's check looks at what is left.
    StepSeconds(1.0);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudBackKey,
    ::testing::Values(
        BackCase{"LoadingScreen",
                 [](HudTest& t)
                 {
                     // This screen can't be cancelled: the press leaves it up, and the game scene
                     // doesn't get the press either.
                     DialogBox::ShowLoadingScreen("wait", false);
                     t.Step(1);
                 },
                 [](HudTest&) { EXPECT_TRUE(DialogBox::showingLoadingScreen()); }, 0},
        BackCase{"CancellableLoadingScreen",
                 [](HudTest& t)
                 {
                     // The same screen with cancelling allowed and a callback. The press must
                     // close it and run the callback once.
                     DialogBox::ShowLoadingScreen("wait", true, [&t] { ++t.cancelled; });
                     t.Step(1);
                 },
                 [](HudTest& t)
                 {
                     EXPECT_FALSE(DialogBox::showingLoadingScreen());
                     EXPECT_EQ(t.cancelled, 1);
                 },
                 0},
        BackCase{"QuitDialog",
                 [](HudTest& t)
                 {
                     t.hud->QuitGame();
                     t.StepSeconds(0.6);
                     ASSERT_TRUE(DialogBox::showingDialog());
                 },
                 [](HudTest&)
                 {
                     EXPECT_FALSE(DialogBox::showingDialog());
                     // The back key answers the quit question with no, so the HUD scene has to be
                     // still there.
                     EXPECT_TRUE(
                         engine::Runtime::Current().Scenes().IsLoaded(GameSceneUIController::kSceneName));
                 },
                 0},
        BackCase{"RulesWindow",
                 [](HudTest& t)
                 {
                     ASSERT_TRUE(t.Tap("HUDCanvas/GameplayScreen/RulesButton"));
                     t.StepSeconds(0.6);
                     ASSERT_TRUE(t.Shown("HUDCanvas/GameRulesWindow"));
                 },
                 [](HudTest& t) { EXPECT_FALSE(t.Shown("HUDCanvas/GameRulesWindow")); }, 0},
        BackCase{"GameOver",
                 [](HudTest& t)
                 {
                     // With the game-over screen up, back asks whether to quit and doesn't close
                     // the screen.
                     t.hud->ShowGameOverScreen(false);
                     t.StepSeconds(0.8);
                     ASSERT_EQ(Game::uiScreen(), UIScreens::GameOverScreen);
                 },
                 [](HudTest&) { EXPECT_TRUE(DialogBox::showingDialog()) << "the quit question"; }, 0},
        BackCase{"PauseScreen",
                 [](HudTest& t)
                 {
                     // Switched off before the pause screen opens, with the effects left on, so
                     // that the two tick marks must differ and can't both come from a default.
                     FrontEndSettings::SetMusicEnabled(false);
                     ASSERT_TRUE(t.Tap("HUDCanvas/GameplayScreen/PauseButton"));
                     t.StepSeconds(0.8);
                     ASSERT_TRUE(t.hud->gamePaused());
                     ASSERT_TRUE(t.Shown("HUDCanvas/PauseScreen"));
                     // The tick marks follow the stored switches.
                     EXPECT_FALSE(t.Shown("HUDCanvas/PauseScreen/MusicButton/Tick"));
                     EXPECT_TRUE(t.Shown("HUDCanvas/PauseScreen/SFXButton/Tick"));
                 },
                 [](HudTest& t)
                 {
                     EXPECT_FALSE(t.hud->gamePaused());
                     EXPECT_FALSE(t.Shown("HUDCanvas/PauseScreen"));
                     EXPECT_TRUE(t.Shown("HUDCanvas/GameplayScreen"));
                 },
                 0},
        BackCase{"PauseScreenSlidingIn",
                 [](HudTest& t)
                 {
                     ASSERT_TRUE(t.Tap("HUDCanvas/GameplayScreen/PauseButton"));
                     // No time passes after the tap, so the press lands in the middle of the
                     // slide. It has to be swallowed: the pause still stands a second later and
                     // the game scene counts nothing.
                     ASSERT_TRUE(Game::tweeningUI);
                 },
                 [](HudTest& t)
                 {
                     EXPECT_TRUE(t.hud->gamePaused());
                     EXPECT_TRUE(t.Shown("HUDCanvas/PauseScreen"));
                 },
                 0},
        BackCase{"NothingOfTheHud", [](HudTest&) {},
                 [](HudTest& t)
                 {
                     // The one row that leaves the press to the game scene, so the HUD must open
                     // neither its pause, a dialog nor a window.
                     EXPECT_FALSE(t.Shown("HUDCanvas/PauseScreen"));
                     EXPECT_FALSE(DialogBox::showingDialog());
                     EXPECT_FALSE(t.hud->IsAnyWindowOpen());
                 },
                 1}));

// ---- leaving ----------------------------------------------------------------------------------

TEST_F(HudTest, ConfirmingTheQuitShowsTheInterstitialAndThePleaseWaitScreenAndLoadsTheMenu)
{
    // The ads are started before the HUD is loaded, so that an interstitial is ready when the quit
    // asks for one.
    AdsManager* ads = engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
    ads->StartAdManager();
    StepSeconds(1.2); // the networks have loaded their first ads
    auto& scenes = engine::Runtime::Current().Scenes();
    scenes.Register(Game::INTROSCENENAME, GameSceneUIController::kMenuBuildIndex,
                    [](engine::Scene&) { engine::Object::Create("MenuStandIn"); });
    LoadHud();
    engine::Object* watcherObject = engine::Object::Create("LoadingWatcher");
    scenes.MakePersistent(watcherObject);
    // The reference stays good after the scene change because the watcher was made persistent on
    // the line before.
    const std::vector<std::string>& loadingTexts = watcherObject->AddComponent<LoadingWatcher>()->texts;
    StepSeconds(0.5);

    ASSERT_TRUE(Tap("HUDCanvas/GameplayScreen/PauseButton"));
    StepSeconds(0.8);
    ASSERT_TRUE(Tap("HUDCanvas/PauseScreen/QuitButton"));
    StepSeconds(0.6);
    ASSERT_TRUE(DialogBox::showingDialog());
    // From this tap on the HUD scene may go at any step, so the checks below go through the scene
    // list, the watcher and the ads, not through the HUD.
    ASSERT_TRUE(Tap("HUDCanvas/Dialogs/DialogOverlay/DialogScreen/Panel/Yes"));
    StepSeconds(1.0);

    EXPECT_TRUE(scenes.IsLoaded(Game::INTROSCENENAME));
    EXPECT_FALSE(scenes.IsLoaded(GameSceneUIController::kSceneName));
    EXPECT_FALSE(scenes.IsLoaded(GameSceneBuilder::kSceneName));
    ASSERT_FALSE(loadingTexts.empty());
    EXPECT_EQ(loadingTexts.back(), Game::GetLocTxt(LKeys::PLEASEWAIT));
    // Requested after the HUD had gone: the ads service keeps the call.
    EXPECT_TRUE(ads->FirstNetwork().ShowingFullScreen() || ads->SecondNetwork().ShowingFullScreen());
}

// ---- coins ------------------------------------------------------------------------------------

TEST_F(HudTest, ACoinChangeCountsUpInTheLabelOverASecondAfterATenthOfASecond)
{
    LoadHud();
    const int before = PlayerProfile::totalCoins();
    ASSERT_EQ(Coins(), std::to_string(before));
    PlayerProfile::AddCoins(500);
    // The times add up from the coin change: 0.07 s lies inside the pause of 0.1 s, 0.57 s is
    // about halfway through the rise, and 1.17 s is past its end at 1.1 s.
    StepSeconds(0.07);
    EXPECT_EQ(Coins(), std::to_string(before)) << "still in the pause";
    StepSeconds(0.5);
    const int half = std::stoi(Coins());
    // Strict on both sides: a label that jumped to the end, or had not begun to move, fails.
    EXPECT_GT(half, before);
    EXPECT_LT(half, before + 500);
    StepSeconds(0.6);
    EXPECT_EQ(Coins(), std::to_string(before + 500));
}

// ---- game over --------------------------------------------------------------------------------

struct EndCase
{
    const char* name;
    bool won;
    const char* screen;
    // The sequence played first, a single time; loop names the one that takes over when it stops.
    const char* once;
    const char* loop;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class HudGameOver : public HudTest, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(HudGameOver, TheOpeningPlaysOnceThenLoopsWithOneStopHandlerHoweverOftenShown)
{
    const EndCase& c = GetParam();
    LoadHud();
    engine::CancelInvoke(*hud, "TriggerPlayGameAchievements"); // keep the counts to the ending's
    StepSeconds(0.5);
    UIGameOverPanel* panel = hud->gameOverPanel.Get();
    ASSERT_NE(panel, nullptr);
    engine::ClipPlayer* clip = (c.won ? panel->winAnimation : panel->loseAnimation).Get();

    // The second round shows the same ending again on the same clip, which is where a stop handler
    // added twice would appear.
    for (int shown = 1; shown <= 2; ++shown)
    {
        hud->ShowGameOverScreen(c.won);
        // Read before any time passes: the opening must be set at the call itself, and in the
        // second round it must replace the loop left running by the first.
        EXPECT_EQ(clip->Sequence(), c.once);
        StepSeconds(0.3); // the screen shown before comes down first
        EXPECT_TRUE(Shown(std::string("HUDCanvas/GameOverScreen/") + c.screen));
        EXPECT_FALSE(Shown(std::string("HUDCanvas/GameOverScreen/") + (c.won ? "Lose" : "Win")));
        EXPECT_EQ(clip->LoopMode(), engine::ClipLoop::Once);
        // The length is taken while the opening is still the current sequence. Together with the
        // 0.3 s already played this runs past its end, so the stop handler has switched to the
        // loop.
        StepSeconds(clip->Length());
        EXPECT_EQ(clip->Sequence(), c.loop);
        EXPECT_EQ(clip->LoopMode(), engine::ClipLoop::Loop);
        EXPECT_TRUE(clip->IsPlaying());
        EXPECT_EQ(clip->StopListenerCount(), 1u) << "shown " << shown << " times";
    }
    // Two wins were shown, so the longer achievements stand at 2, while win1game stays at its
    // single step. A loss moves none of them.
    EXPECT_EQ(Steps("win1game"), c.won ? 1 : 0);
    EXPECT_EQ(Steps("win5games"), c.won ? 2 : 0);
    EXPECT_EQ(Steps("win20games"), c.won ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudGameOver,
                         ::testing::Values(EndCase{"Won", true, "Win", "win_once", "win_after_once_loop"},
                                           EndCase{"Lost", false, "Lose", "lost_once", "lost_loop"}));

// ---- chat presets -----------------------------------------------------------------------------

TEST_F(HudTest, TheChatWindowHoldsTheEditionsPresetsAndAPressClosesItWithItsText)
{
    LoadHud();
    StepSeconds(0.5);
    std::vector<std::string> sent;
    // The event is static and the lambda holds a reference to the local list, so the listener has
    // to be removed before the test ends.
    const auto id =
        UIChatPreset::onButtonClick.AddListener([&sent](const std::string& t) { sent.push_back(t); });
    const std::vector<std::string>& presets = QbxUiFramework::GameSkinData::CurrentGameData().chatPresets;
    ASSERT_FALSE(presets.empty());

    // The first opening sends a text preset and the second an emoji; opening twice also shows that
    // the list isn't filled again.
    for (int opening = 0; opening < 2; ++opening)
    {
        ASSERT_TRUE(Tap("HUDCanvas/GameplayScreen/ChatButton"));
        StepSeconds(0.6);
        ASSERT_TRUE(Shown("HUDCanvas/ChatWindow"));
        engine::Object* list = At("HUDCanvas/ChatWindow/Panel/Presets");
        ASSERT_EQ(list->ChildCount(), presets.size()) << "made once, on the first opening";
        for (std::size_t i = 0; i < presets.size(); ++i)
        {
            EXPECT_EQ(list->Child(i)->GetComponentInChildren<engine::Label>()->Text(), presets[i]);
        }
        if (opening == 0)
        {
            // Taps the second entry, so the edition needs at least two presets; the last check
            // expects presets[1] for it.
            ASSERT_TRUE(driver->Tap(*list->Child(1)));
        }
        else
        {
            ASSERT_TRUE(Tap("HUDCanvas/ChatWindow/Panel/Emoji/Emoji2"));
        }
        StepSeconds(0.6);
        EXPECT_FALSE(Shown("HUDCanvas/ChatWindow"));
    }
    UIChatPreset::onButtonClick.RemoveListener(id);
    // An emoji button sends markup text, not a preset: Emoji2 gives the sprite tag with index 2
    // inside a size tag. The order is that of the two presses.
    EXPECT_EQ(sent, (std::vector<std::string>{presets[1], "<size=100><sprite=2>"}));
}

// The game scene's own back handler over a running match: it pauses when the press is not the
// HUD's, and leaves the press alone while a HUD window shows.
TEST_F(HudTest, TheGameScenesPauseAndTheHudShareTheBackKey)
{
    LoadHud();
    UIManager* ui = GameSceneBuilder::Last().ui;
    ui->SetEnabled(true);
    pause->SetEnabled(false);
    GameSceneBuilder::Last().game->LaunchSingleplayerGame(4);
    StepSeconds(0.5);
    // The game screen must be up first, as the second press is expected to move from it to the
    // pause screen.
    ASSERT_EQ(ui->mCurrentScreen, UI::ScreenID::Game);

    ASSERT_TRUE(Tap("HUDCanvas/GameplayScreen/RulesButton"));
    StepSeconds(0.6);
    ASSERT_TRUE(Shown("HUDCanvas/GameRulesWindow"));
    // The first press belongs to the rules window and must close just that.
    driver->PressBack();
    StepSeconds(0.6);
    EXPECT_FALSE(Shown("HUDCanvas/GameRulesWindow"));
    EXPECT_EQ(ui->mCurrentScreen, UI::ScreenID::Game) << "the HUD's press reached the game scene too";

    // With no HUD window left the same key now reaches the game scene, which pauses while the
    // HUD's own pause stays off.
    driver->PressBack();
    StepSeconds(0.6);
    EXPECT_EQ(ui->mCurrentScreen, UI::ScreenID::Pause);
    EXPECT_FALSE(hud->gamePaused()) << "one press, one pause";
}

} // namespace
