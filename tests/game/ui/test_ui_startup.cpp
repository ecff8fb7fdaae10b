// Start-up: the boot loaders, the persistent app object, the facade's UI state and the banner.
#include "ui/Game.h"
#include "ui/GameManagerUI.h"
#include "ui/UIBootScene.h"
#include "ui/UIGameNotification.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Registers a boot scene and an intro scene under build indices 0 and 1, with preferences held in
// memory so that launch counts start afresh and nothing is stored.
struct Boot
{
    Boot()
    {
        engine::Prefs::UseMemory();
        engine::App::Reset();
        // makeBoot is read when the scene loads, not when it is registered, so a test may swap in
        // another loader after constructing Boot.
        rt.Scenes().Register("Boot", 0, [this](engine::Scene&) { makeBoot(); });
        rt.Scenes().Register("IntroScene", 1,
                             [this](engine::Scene&)
                             {
                                 ++introLoads;
                                 engine::Object::Create("App")->AddComponent<GameManagerUI>();
                             });
    }
    ~Boot()
    {
        // Creating GameManagerUI turns logging off for the whole process, so it is turned on again
        // for the tests that follow.
        engine::Log::SetEnabled(true);
        engine::App::Reset();
    }
    bool IntroLoaded() { return rt.Scenes().IsLoaded("IntroScene"); }

    engine::Runtime rt;
    std::function<void()> makeBoot = [] { engine::Object::Create("Boot")->AddComponent<UIBootScene>(); };
    int introLoads = 0;
};

} // namespace

// The waits lie on either side of one second: 0.9 s is too early and 1.1 s is enough. The single
// step first is needed because the loader does not exist until the end of that frame.
TEST(BootTest, TheBootSceneLoadsTheMenuOneSecondAfterItComesUp)
{
    Boot boot;
    boot.rt.Scenes().LoadScene("Boot");
    boot.rt.Step(1); // the boot scene is built at the end of this frame
    boot.rt.StepSeconds(0.9);
    EXPECT_FALSE(boot.IntroLoaded());
    boot.rt.StepSeconds(0.2);
    EXPECT_TRUE(boot.IntroLoaded());
    EXPECT_FALSE(boot.rt.Scenes().IsLoaded("Boot")) << "the menu replaces the boot scene";
}

TEST(BootTest, TheOtherLoaderLoadsBuildIndexOneBeforeItsFirstFrame)
{
    Boot boot;
    boot.makeBoot = [] { engine::Object::Create("Boot")->AddComponent<LoadGame>(); };
    std::vector<std::string> logged;
    // The sink holds a reference to the local vector and has to be cleared before that goes out of
    // scope. Each message is copied into a string, since the view need not outlive the call.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    boot.rt.Scenes().LoadScene("Boot");
    boot.rt.Step(3);
    engine::Log::SetSink({});
    EXPECT_TRUE(boot.IntroLoaded());
    EXPECT_EQ(boot.introLoads, 1);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Loading First Level"), logged.end());
}

// Loads the intro twice. The first instance raises the stored count from 4 to 5 and applies its
// settings; the second load creates another GameManagerUI, which must change nothing and must not
// survive beside the first.
TEST(GameManagerUITest, TheFirstInstanceCountsTheLaunchAndSetsTheAppUpOnceAndLaterScenesKeepIt)
{
    Boot boot;
    engine::Prefs::SetInt("launchCount", 4);
    boot.rt.Scenes().LoadScene("IntroScene");
    boot.rt.Step(2);
    GameManagerUI* first = GameManagerUI::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Prefs::GetInt("launchCount"), 5);
    EXPECT_EQ(engine::App::TargetFrameRate(), 30);
    EXPECT_EQ(boot.rt.TargetFrameRate(), 30);
    EXPECT_EQ(engine::App::SleepTimeoutSeconds(), engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(engine::Log::Enabled());

    // Settings changed meanwhile stay as they are when the menu is loaded again.
    engine::App::SetTargetFrameRate(60);
    boot.rt.Scenes().LoadScene("IntroScene");
    boot.rt.Step(2);
    EXPECT_EQ(boot.introLoads, 2);
    EXPECT_EQ(GameManagerUI::instance.Get(), first) << "the first one is kept";
    EXPECT_EQ(engine::Prefs::GetInt("launchCount"), 5) << "exactly one launch per app start";
    EXPECT_EQ(engine::App::TargetFrameRate(), 60);
    EXPECT_EQ(boot.rt.Scenes().Persistent().Roots().size(), 1u) << "one app object survives";
}

// Three calls give three events, although the last repeats the current state. That repeat also
// moves the current state into the previous one, so both are then Settings.
TEST(GameFacadeTest, SetUIStateRaisesForEveryChangeEvenARepeatAndTracksThePreviousState)
{
    std::vector<UIScreens> seen;
    const auto id = Game::onUIStateChangedEvent.AddListener([&](UIScreens s) { seen.push_back(s); });
    Game::SetUIState(UIScreens::MainMenuScreen);
    Game::SetUIState(UIScreens::SettingsScreen);
    EXPECT_EQ(Game::prevUIScreen(), UIScreens::MainMenuScreen);
    Game::SetUIState(UIScreens::SettingsScreen);
    EXPECT_EQ(Game::prevUIScreen(), Game::uiScreen());
    // The event is static and the listener refers to a local vector, so it is removed before the
    // test ends. It also keeps the closing change to SplashScreen out of the record.
    Game::onUIStateChangedEvent.RemoveListener(id);
    EXPECT_EQ(seen, (std::vector<UIScreens>{UIScreens::MainMenuScreen, UIScreens::SettingsScreen,
                                            UIScreens::SettingsScreen}));
    Game::SetUIState(UIScreens::SplashScreen);
}

TEST(GameFacadeTest, AHandlerThatRemovesItselfWhileRaisedLeavesTheOthersCalled)
{
    int first = 0;
    int second = 0;
    // Declared ahead of the handler, which captures it by reference: the id is known only once
    // AddListener has returned, and the handler reads it later, when raised.
    engine::ListenerId self = 0;
    self = Game::onUIStateChangedEvent.AddListener(
        [&](UIScreens)
        {
            ++first;
            Game::onUIStateChangedEvent.RemoveListener(self);
        });
    const auto other = Game::onUIStateChangedEvent.AddListener([&](UIScreens) { ++second; });
    // The first raise calls both handlers, though the earlier one leaves the list while it is
    // being walked; a plain step forward could skip the later one. The second raise reaches only
    // the later one, giving 1 and 2.
    Game::SetUIState(UIScreens::LoginScreen);
    Game::SetUIState(UIScreens::LoginScreen);
    Game::onUIStateChangedEvent.RemoveListener(other);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    Game::SetUIState(UIScreens::SplashScreen);
}

// SetGameMode is also expected to return the mode it was given. The mode is static, so it goes
// back to Offline afterwards.
TEST(GameFacadeTest, OnlyTheTwoOnlineModesAreOnlineGames)
{
    const std::pair<PlayModes, bool> cases[] = {
        {PlayModes::Offline, false}, {PlayModes::OnlineRandom, true}, {PlayModes::OnlinePrivate, true}};
    for (auto [mode, online] : cases)
    {
        EXPECT_EQ(Game::SetGameMode(mode), mode);
        EXPECT_EQ(Game::isOnlineGame(), online) << static_cast<int>(mode);
    }
    Game::SetGameMode(PlayModes::Offline);
}

namespace
{

// Fields set before the created hook, as a scene file sets them.
struct SceneBanner : UIGameNotification
{
    SceneBanner(engine::Object* root, engine::Label* label)
    {
        notificationRoot = engine::Ref<engine::Object>(root);
        statusLabel = engine::Ref<engine::Label>(label);
    }
};

// A banner component on its own object, with the moving root and the label passed in. The tests
// read the root's y: 200 is hidden and 0 is fully shown.
struct Banner
{
    Banner()
    {
        engine::Prefs::UseMemory();
        root = engine::Object::Create("Banner");
        root->AddRect();
        label = engine::Object::Create("Label", root)->AddComponent<engine::Label>();
        banner = engine::Object::Create("Notifications")->AddComponent<SceneBanner>(root, label);
    }
    float Y() const { return root->Rect()->anchoredPosition.y; }

    engine::Runtime rt;
    engine::Object* root = nullptr;
    engine::Label* label = nullptr;
    UIGameNotification* banner = nullptr;
};

} // namespace

// Sends two messages at once and follows the clock. The first has its text at once and is in place
// by 0.7 s. At 3.95 s it is still there, at 4.15 s the second has taken over, and at 8.25 s both
// have had their four seconds and the queue is empty.
TEST(NotificationBannerTest, MessagesQueueAndEachTakesFourSecondsWithoutOverlap)
{
    Banner b;
    b.rt.Step(1);
    EXPECT_FLOAT_EQ(b.Y(), 200.0f) << "hidden at the start";
    Game::onGameNotificationEvent.Invoke("first");
    Game::onGameNotificationEvent.Invoke("second");
    EXPECT_EQ(b.label->Text(), "first");
    b.rt.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(b.Y(), 0.0f) << "in after its 0.2 s delay and 0.5 s slide";
    b.rt.StepSeconds(2.95);
    EXPECT_EQ(b.label->Text(), "first");
    EXPECT_TRUE(b.banner->handlingStack);
    b.rt.StepSeconds(0.2);
    EXPECT_EQ(b.label->Text(), "second") << "the next message after four seconds";
    b.rt.StepSeconds(4.1);
    EXPECT_FALSE(b.banner->handlingStack);
    EXPECT_TRUE(b.banner->messagesStack.empty());
    EXPECT_FLOAT_EQ(b.Y(), 200.0f);

    // A message after the run starts a new one.
    Game::onGameNotificationEvent.Invoke("third");
    EXPECT_EQ(b.label->Text(), "third");
    EXPECT_TRUE(b.banner->handlingStack);
}

// Disabling the object must remove its listener, so the message is not even queued for later. A
// count of zero on this static event also means that earlier tests left no listener behind.
TEST(NotificationBannerTest, ADisabledBannerStopsListening)
{
    Banner b;
    b.banner->GetObject().SetActive(false);
    Game::onGameNotificationEvent.Invoke("unheard");
    EXPECT_TRUE(b.banner->messagesStack.empty());
    EXPECT_EQ(Game::onGameNotificationEvent.ListenerCount(), 0u);
}
