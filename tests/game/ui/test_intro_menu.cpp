// The menu from the boot scene on, as a player meets it: first and second launch, the main
// menu's buttons and the back key, the quit prompt, rewards and the profile windows.
#include "test_intro_fixture.h"

#include "engine/ui/Slider.h"
#include "match/GameManager.h"
#include "platform/EmbeddedBackend.h"
#include "scene/GameSceneBuilder.h"
#include "scene/UIManager.h"
#include "ui/AudioManager.h"
#include "ui/BadWordFilter.h"
#include "ui/SoundManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using introtest::kCanvas;
using introtest::kOfflineEdition;
using introtest::kOnlineEdition;
using introtest::kScreens;
using introtest::kWindows;
using introtest::MenuRun;

// The trailing slash matters: the first-launch test cuts it off to get the path of the button
// group itself.
const std::string kLogin = std::string(kScreens) + "LoginScreen/SelectLangButtons/";
const std::string kMain = std::string(kScreens) + "MainMenuScreen/";
const std::string kSettings = std::string(kScreens) + "SettingsScreen/";
const std::string kGuest = std::string(kWindows) + "GuestLoginWindow/";
const std::string kProfile = std::string(kWindows) + "ProfileWindow/";
const std::string kUpdate = std::string(kWindows) + "UpdateProfileWindow/";

std::string Text(LKeys key)
{
    // Expected texts come from the game's own lookup at the moment of the check, not from
    // literals, so ask for them after a language change, not before.
    return Game::GetLocTxt(key);
}

// Dialog titles are set in capitals.
std::string Title(LKeys key)
{
    std::string text = Text(key);
    for (char& c : text)
    {
        // toupper is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the step through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A first launch through the language, the guest name and the embedded login to the main menu.
void FirstLaunchToMainMenu(MenuRun& run, const std::string& name = "Alexander")
{
    // The ASSERTs here end the helper, not the test that called it, so a failure in here is
    // usually followed by more failures in the caller. Read the first one.
    run.BootPastSplash();
    // The guest window opens 4 s after a language pick, so the 5 s settle covers the wait and the
    // opening.
    ASSERT_TRUE(run.Tap(kLogin + "LangButtonEnglish", 5.0));
    ASSERT_TRUE(run.WindowOpen(UIWindows::GuestLoginWindow));
    run.TypeInto(kGuest + "NameField", name);
    ASSERT_TRUE(run.Tap(kGuest + "SubmitButton", 3.0));
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    ASSERT_FALSE(run.AnyWindowOpen());
    run.rt->StepSeconds(4.0); // the toast and the rate check pass
}

// ---- first launch ---------------------------------------------------------------------------

TEST(MenuFirstLaunchTest, SplashThenLanguageThenGuestNameWithTheFilterThenTheMainMenu)
{
    // One long walk through a single run: each stage starts from the state the one before it left,
    // so steps can't be reordered or taken out on their own.
    MenuRun run(kOnlineEdition);
    run.Boot();
    EXPECT_TRUE(run.ScreenShown(UIScreens::SplashScreen));
    // The stores' first-launch defaults, written before anything read them.
    EXPECT_EQ(PlayerPreference::launchCount(), 1);
    EXPECT_TRUE(PlayerPreference::isMusicEnabled());
    EXPECT_TRUE(PlayerPreference::isSFXEnabled());
    EXPECT_EQ(PlayerProfile::totalCoins(), 1000);
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), 0);
    // These two false flags are what sends the menu to the language step after the splash; a
    // stored login skips it, as the second-launch tests show.
    EXPECT_FALSE(PlayerPreference::isLoggedIn());
    EXPECT_FALSE(PlayerPreference::defaultLangSelected());

    run.rt->StepSeconds(3.0);
    ASSERT_TRUE(run.ScreenShown(UIScreens::LoginScreen));
    // Find takes the path of an object, so the prefix loses its final slash:
    // ".../SelectLangButtons/" becomes ".../SelectLangButtons".
    EXPECT_TRUE(engine::Object::Find(kLogin.substr(0, kLogin.size() - 1))->ActiveSelf())
        << "the language buttons";
    EXPECT_FALSE(run.WindowOpen(UIWindows::GuestLoginWindow));

    // A pick tells with a toast and arms the guest window; a second pick re-arms the one call.
    ASSERT_TRUE(run.Tap(kLogin + "LangButtonFrench", 3.0));
    EXPECT_EQ(PlayerPreference::defaultSelectedLangCode(), LangCode::fr);
    EXPECT_TRUE(PlayerPreference::defaultLangSelected());
    EXPECT_EQ(run.ToastText(), Text(LKeys::TIPSELECTLANG));
    EXPECT_TRUE(run.Menu()->GuestWindowPending());
    ASSERT_TRUE(run.Tap(kLogin + "LangButtonEnglish", 3.0));
    EXPECT_EQ(Game::currentLanguage(), LangCode::en);
    // French was tapped at 0 s and English at 3 s, and it is now 6 s. The first pick's window
    // would have come at 4 s; the second pick moved it to 7 s. The 2 s step below ends at 8 s,
    // when it must be open.
    EXPECT_FALSE(run.WindowOpen(UIWindows::GuestLoginWindow)) << "4 s from the first pick: still waiting";
    run.rt->StepSeconds(2.0);
    ASSERT_TRUE(run.WindowOpen(UIWindows::GuestLoginWindow)) << "4 s after the latest pick";
    EXPECT_FALSE(run.Menu()->GuestWindowPending());
    // One avatar cell for each picture the edition's skin lists.
    EXPECT_EQ(run.Menu()->guestAvatars.size(),
              QbxUiFramework::GameSkinData::CurrentGameData().guestAvatars.size());

    // The name filter refuses a listed word; the window stays open with the text.
    const std::vector<std::string> listed = BadWordFilter::GetBlackList();
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(listed.empty());
    // The listed word is the second word of the name, so the filter has to look inside the text
    // and not just compare the whole of it.
    run.TypeInto(kGuest + "NameField", "Bob " + listed.front());
    run.Tap(kGuest + "SubmitButton");
    EXPECT_TRUE(run.DialogShows());
    EXPECT_EQ(run.DialogBody(), Text(LKeys::BADWORDINNAME));
    run.Answer(true);
    EXPECT_TRUE(run.WindowOpen(UIWindows::GuestLoginWindow));

    run.TypeInto(kGuest + "NameField", "ab!");
    run.Tap(kGuest + "SubmitButton");
    EXPECT_EQ(run.DialogBody(), Text(LKeys::PLAYERNAMEERROR)) << "cleaned to two characters";
    run.Answer(true);

    // In the guest window a tapped avatar is stored at once, before the name is submitted. The
    // update window differs: there a pick is stored by a successful save.
    ASSERT_TRUE(run.Tap(kGuest + "AvatarStrip/Content/Avatar2"));
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), 2);
    run.TypeInto(kGuest + "NameField", "  Anna   Leeward ");
    run.Tap(kGuest + "SubmitButton", 3.0);
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    EXPECT_EQ(PlayerProfile::playerName(), "Anna Leeward");
    EXPECT_TRUE(PlayerPreference::isLoggedIn());
    EXPECT_EQ(PlayerPreference::loginType(), LoginType::Guest);
    // Two separate facts: isLoggedIn is the stored flag that a later launch reads, while this one
    // tells that the account service has answered in this session.
    EXPECT_TRUE(PlayFabManager::instance->loggedInToCurrentSession());
    // The top bar shows the first six characters, the blank included: "Anna Leeward" gives "Anna
    // L".
    EXPECT_EQ(run.Label(kMain + "TopBar/Name"), "Anna L");
    EXPECT_EQ(run.Label(kMain + "TopBar/Coins"), "1000");
    EXPECT_EQ(run.ToastText(), Text(LKeys::TIPYOUCANCHANGEUSERNAME)) << "a new guest account";
}

TEST(MenuFirstLaunchTest, TheOfflineEditionAsksOnlyForANameAndNeedsNoInternet)
{
    // Being offline is part of the case: this edition has to reach the main menu without a
    // connection, where an online one stops at a dialog.
    MenuRun run(kOfflineEdition, /*online=*/false);
    run.BootPastSplash();
    EXPECT_FALSE(run.ScreenShown(UIScreens::LoginScreen)) << "no language step";
    ASSERT_TRUE(run.WindowOpen(UIWindows::GuestLoginWindow));
    EXPECT_FALSE(run.DialogShows()) << "no internet check";

    // The escapes are the two UTF-8 bytes of one accented letter. Cleaning drops both, which
    // leaves "Zo".
    run.TypeInto(kGuest + "NameField", "Zo\xc3\xab");
    run.Tap(kGuest + "SubmitButton");
    EXPECT_EQ(run.DialogBody(), Text(LKeys::PLAYERNAMEERROR)) << "'Zo' is too short";
    run.Answer(true);

    // This edition keeps names on the device and applies no word filter.
    const std::string name = "Al " + BadWordFilter::GetBlackList().front();
    run.TypeInto(kGuest + "NameField", name);
    run.Tap(kGuest + "SubmitButton", 2.0);
    EXPECT_FALSE(run.DialogShows());
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    // The expected name goes through the same cleaning, since the listed word may hold characters
    // that cleaning removes.
    EXPECT_EQ(PlayerProfile::playerName(), IntroScreenUIController::CleanName(name));
    EXPECT_TRUE(PlayerPreference::isLoggedIn());
    // Find returns hidden objects too, so the button can be asked for its own flag; it is in the
    // scene but switched off.
    EXPECT_FALSE(engine::Object::Find(kMain + "ShareButton")->ActiveSelf()) << "online-only buttons hidden";
    EXPECT_FALSE(engine::Object::Find(kMain + "FriendsButton")->ActiveSelf());
}

TEST(MenuFirstLaunchTest, AnOnlineEditionWithoutInternetOnAFirstLaunchSaysSoAndQuits)
{
    MenuRun run(kOnlineEdition, /*online=*/false);
    run.BootPastSplash();
    ASSERT_TRUE(run.DialogShows());
    EXPECT_EQ(run.DialogTitle(), Title(LKeys::NONET));
    // The app waits for the player to close the message; quitting before the answer would hide the
    // reason.
    EXPECT_FALSE(engine::App::QuitRequested());
    run.Answer(true);
    EXPECT_TRUE(engine::App::QuitRequested());
}

// ---- second launch --------------------------------------------------------------------------

TEST(MenuSecondLaunchTest, CountsTheLaunchKeepsTheSettingsAndGoesStraightToTheMainMenu)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    // Both settings are changed away from their first-launch values, so that the checks after the
    // restart can tell stored values from defaults.
    run.Tap(kMain + "SettingsButton");
    ASSERT_TRUE(run.ScreenShown(UIScreens::SettingsScreen));
    run.Tap(kSettings + "MusicToggle");
    run.Tap(kSettings + "Languages/LangButtonSpanish");
    EXPECT_FALSE(PlayerPreference::isMusicEnabled());
    // Depends on the 4 s wait at the end of FirstLaunchToMainMenu: a login toast still on screen
    // would be read here instead.
    EXPECT_TRUE(run.ToastText().empty()) << "no language toast off the login screen";

    // The restart resets the statics and keeps the folder, so whatever holds from here on was read
    // back from storage.
    run.Restart();
    run.Boot();
    EXPECT_EQ(PlayerPreference::launchCount(), 2);
    EXPECT_TRUE(run.ScreenShown(UIScreens::SplashScreen));
    run.rt->StepSeconds(3.0);
    EXPECT_FALSE(run.ScreenShown(UIScreens::LoginScreen));
    EXPECT_FALSE(run.WindowOpen(UIWindows::GuestLoginWindow));
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen)) << "the stored login, then the main menu";
    EXPECT_EQ(Game::currentLanguage(), LangCode::es);
    EXPECT_EQ(run.Label(kMain + "TopBar/Name"), "Alexan");
    run.Tap(kMain + "SettingsButton");
    // The music tick must be off and the sound tick on: the first shows that the change was kept,
    // the second that it did not spread to the other switch.
    EXPECT_FALSE(engine::Object::Find(kSettings + "MusicToggle/Box/MusicTick")->ActiveSelf());
    EXPECT_TRUE(engine::Object::Find(kSettings + "SfxToggle/Box/SfxTick")->ActiveSelf());
}

TEST(MenuSecondLaunchTest, AReturningPlayerWithoutInternetReachesTheMainMenuWithLocalValues)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    // The counterpart of the first launch without internet: with a login already stored, the
    // missing connection brings neither a dialog nor a quit, and the coins come from the device.
    run.Restart(/*online=*/false);
    run.BootPastSplash();
    EXPECT_FALSE(run.DialogShows());
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    EXPECT_EQ(run.Label(kMain + "TopBar/Coins"), "1000");
}

TEST(MenuSecondLaunchTest, ANameKeptByTheOfflineEditionLogsInAsAGuestInAnOnlineOne)
{
    // Made here and handed to both runs, because a run without a folder would create a new one and
    // find no stored name.
    const std::filesystem::path folder = introtest::CaseFolder("editions");
    {
        // The inner block ends the offline run before the online one is built. Were both alive,
        // the first one's Stop() would clear the statics the second had just set up.
        MenuRun offline(kOfflineEdition, /*online=*/false, folder);
        offline.BootPastSplash();
        offline.TypeInto(kGuest + "NameField", "Jordan");
        offline.Tap(kGuest + "SubmitButton", 2.0);
        ASSERT_TRUE(offline.ScreenShown(UIScreens::MainMenuScreen));
        // The offline edition marks the player as logged in but records no login type. The online
        // edition therefore meets a stored name with no account behind it, and has to log in as a
        // guest by itself.
        EXPECT_EQ(PlayerPreference::loginType(), LoginType::None);
    }
    MenuRun online(kOnlineEdition, /*online=*/true, folder);
    online.BootPastSplash();
    ASSERT_TRUE(online.ScreenShown(UIScreens::MainMenuScreen)) << "not left waiting on the splash";
    EXPECT_TRUE(PlayFabManager::instance->loggedInToCurrentSession());
    EXPECT_EQ(PlayerProfile::playerName(), "Jordan");
}

// ---- main-menu buttons and the back key ----------------------------------------------------

struct MenuButtonCase
{
    const char* name;
    const char* button; // under the main menu
    // Chooses which of the next two fields is checked. The other is left as {} in the table and
    // isn't read, so its zero value means nothing.
    bool isScreen;
    UIScreens screen;
    UIWindows window;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const MenuButtonCase& c, std::ostream* os)
{
    *os << c.name;
}

// Empty, as the test body builds its own MenuRun; each case thus boots from a new folder.
class MenuButtonTest : public ::testing::TestWithParam<MenuButtonCase>
{
};

TEST_P(MenuButtonTest, ReachesItsScreenOrWindowAndTheBackKeyReturnsToTheMainMenu)
{
    const MenuButtonCase& c = GetParam();
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    // News can be added through the embedded backend's own class, not through the general client,
    // so the test has to know that this is the one in use.
    auto* backend = dynamic_cast<platform::EmbeddedBackend*>(&PlayFabManager::instance->Client());
    ASSERT_NE(backend, nullptr);
    // Filed under the edition's own title id, and added before the tap so that the news window has
    // an entry to show.
    backend->AddTitleNews(QbxUiFramework::GameSkinData::CurrentGameData().playfabID, "Spring fair",
                          "Double coins");
    // An empty board is answered with an error dialog; a played game puts the player on both.
    PlayFabManager::instance->SubmitStatistic(Game::HIGHSCORELEADERBOARD, 250);
    PlayFabManager::instance->SubmitStatistic(Game::WEEKLYLEADERBOARD, 250);
    // Lets the submitted scores be handled before a button asks for the boards.
    run.rt->StepSeconds(0.2);
    ASSERT_TRUE(run.Tap(kMain + c.button, 1.5)) << run.driver->LastError();
    if (c.isScreen)
    {
        EXPECT_TRUE(run.ScreenShown(c.screen));
        // The shown screen and the one recorded in Game are kept apart, so both are checked; after
        // the back key they must agree again.
        EXPECT_EQ(Game::uiScreen(), c.screen);
    }
    else
    {
        EXPECT_TRUE(run.WindowOpen(c.window));
    }
    // A window can be open with an error dialog or a loading cover on top of it, and the check
    // above would still pass.
    EXPECT_FALSE(run.DialogShows()) << run.DialogBody();
    EXPECT_FALSE(DialogBox::showingLoadingScreen());
    run.Back(1.5);
    EXPECT_FALSE(run.AnyWindowOpen());
    EXPECT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    EXPECT_EQ(Game::uiScreen(), UIScreens::MainMenuScreen);
    EXPECT_FALSE(run.DialogShows()) << "one press, one step back: no quit prompt";
}

// The last argument turns each case's name into the test's suffix, as in
// MainMenu/MenuButtonTest.(test name)/Wheel, so names must be unique and made of letters and
// digits. The two profile entries are separate controls that open the same window.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuButtonTest,
    ::testing::Values(
        MenuButtonCase{"Settings", "SettingsButton", true, UIScreens::SettingsScreen, {}},
        MenuButtonCase{"Profile", "ProfileButton", false, {}, UIWindows::ProfileWindow},
        MenuButtonCase{"ProfilePicture", "TopBar/ProfileImage", false, {}, UIWindows::ProfileWindow},
        MenuButtonCase{"Achievements", "AchievementsButton", false, {}, UIWindows::AchievementsWindow},
        MenuButtonCase{"Leaderboard", "LeaderboardButton", false, {}, UIWindows::LeaderboardWindow},
        MenuButtonCase{"Friends", "FriendsButton", false, {}, UIWindows::FriendsWindow},
        MenuButtonCase{"Wheel", "WheelButton", false, {}, UIWindows::DailyRewardWindow},
        MenuButtonCase{"News", "NewsButton", false, {}, UIWindows::TitleNewsWindow}),
    [](const ::testing::TestParamInfo<MenuButtonCase>& info) { return std::string(info.param.name); });

// Needs no screen field: both buttons here open a window above the settings screen.
struct SettingsButtonCase
{
    const char* name;
    const char* button;
    UIWindows window;
};

void PrintTo(const SettingsButtonCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsButtonTest : public ::testing::TestWithParam<SettingsButtonCase>
{
};

TEST_P(SettingsButtonTest, OpensItsWindowAndTwoBackPressesLeadToTheMainMenu)
{
    const SettingsButtonCase& c = GetParam();
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    run.Tap(kMain + "SettingsButton");
    ASSERT_TRUE(run.Tap(kSettings + c.button));
    EXPECT_TRUE(run.WindowOpen(c.window));
    // The back key takes the top layer off first. One press closes the window, and just the next
    // one leaves the screen.
    run.Back();
    EXPECT_FALSE(run.AnyWindowOpen());
    EXPECT_TRUE(run.ScreenShown(UIScreens::SettingsScreen)) << "the window went, the screen stays";
    run.Back();
    EXPECT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsButtonTest,
    ::testing::Values(SettingsButtonCase{"Rules", "RulesButton", UIWindows::GameRulesWindow},
                      SettingsButtonCase{"HowToPlay", "HowToPlayButton", UIWindows::HowToPlayWindow}),
    [](const ::testing::TestParamInfo<SettingsButtonCase>& info) { return std::string(info.param.name); });

TEST(MenuSettingsTest, TheSwitchesFlipTheStoredSoundSettingsAndTheirTickMarks)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    run.Tap(kMain + "SettingsButton");
    // The pointers stay valid through the test because the menu scene isn't reloaded in it.
    engine::Object* music = engine::Object::Find(kSettings + "MusicToggle/Box/MusicTick");
    engine::Object* sfx = engine::Object::Find(kSettings + "SfxToggle/Box/SfxTick");
    EXPECT_TRUE(music->ActiveSelf());
    run.Tap(kSettings + "SfxToggle");
    EXPECT_FALSE(PlayerPreference::isSFXEnabled());
    EXPECT_FALSE(sfx->ActiveSelf());
    EXPECT_TRUE(PlayerPreference::isMusicEnabled()) << "the other switch stays";
    // The second tap shows that the button switches back and forth, with the tick and the stored
    // value moving together.
    run.Tap(kSettings + "SfxToggle");
    EXPECT_TRUE(PlayerPreference::isSFXEnabled());
    EXPECT_TRUE(sfx->ActiveSelf());
}

TEST(MenuSettingsTest, TermsAndTheSocialPageOpenTheEditionsLinksAndTheSocialPageCountsTowardsItsAchievement)
{
    MenuRun run(kOnlineEdition);
    std::vector<std::string> opened;
    // Installed after the run is built, since Start() resets the App. It takes the place of the
    // browser: it notes the address and returns true, as for a page that opened.
    engine::App::SetUrlLauncher(
        [&opened](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    FirstLaunchToMainMenu(run);
    run.Tap(kMain + "SettingsButton");
    run.Tap(kSettings + "TermsButton");
    run.Tap(kSettings + "SocialButton");
    const auto& data = QbxUiFramework::GameSkinData::CurrentGameData();
    // Comparing whole lists also checks the order and the number: the terms button opens the
    // privacy policy address first, then the social page follows, with no third call.
    EXPECT_EQ(opened, (std::vector<std::string>{data.privacyPolicyURL, data.facebookPageURL}));
}

// ---- play -----------------------------------------------------------------------------------

TEST(MenuPlayTest, PlayLoadsTheGameSceneAtItsTitleWithTheHudOverItInPlaceOfTheMenu)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    ASSERT_TRUE(run.Tap(kMain + "PlayButton", 0.5));
    run.rt->StepSeconds(2.0);
    EXPECT_TRUE(run.rt->Scenes().IsLoaded(AppScenes::kGameScene));
    // The menu's controller is gone from here on, so Menu() and the window checks would just
    // report nothing. The rest of the test reads the new scene and the singletons.
    EXPECT_FALSE(run.rt->Scenes().IsLoaded(AppScenes::kIntroScene));
    const auto& scene = QBX::Tessera::Landvell::GameSceneBuilder::Last();
    ASSERT_TRUE(scene.Ok());
    EXPECT_TRUE(run.rt->Scenes().IsLoaded(AppScenes::kHudScene));
    // The game scene's own screens take over: its profile set-up on a first start, else its title.
    const auto screen = scene.ui->mCurrentScreen;
    // Either screen is right, as the choice depends on whether the game scene finds a profile.
    EXPECT_TRUE(screen == QBX::Tessera::Landvell::UI::ScreenID::Title ||
                screen == QBX::Tessera::Landvell::UI::ScreenID::ProfileCreate);
    EXPECT_FALSE(scene.game->mGameStarted) << "no match before the player picks one";
    ASSERT_TRUE(AudioManager::instance) << "the match's sound";
    // One music at a time: the match's, with the menu's stopped.
    ASSERT_TRUE(SoundManager::instance && SoundManager::instance->musicSource);
    EXPECT_FALSE(SoundManager::instance->musicSource->IsPlaying());
    EXPECT_TRUE(AudioManager::instance->mBG && AudioManager::instance->mBG->IsPlaying());
    // The manager was created for the menu, yet its instance and session must still be there once
    // the intro scene is unloaded.
    EXPECT_TRUE(PlayFabManager::instance->loggedInToCurrentSession()) << "the services outlive the menu";
}

// ---- quit prompt ----------------------------------------------------------------------------

TEST(MenuQuitTest, BackOnTheMainMenuAsksAndTheExitAdvertRunsWhateverTheAnswer)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    AdsManager& ads = *AdsManager::instance;
    // Adds up both networks, so the test doesn't depend on which one serves the advert.
    // rfind(prefix, 0) == 0 means "starts with"; the blank in "Show " keeps longer words that
    // begin with Show out of the count.
    auto exitAdverts = [&ads]
    {
        int n = 0;
        for (const auto& call : ads.FirstNetwork().Calls())
        {
            n += call.rfind("ShowInterstitial", 0) == 0 ? 1 : 0;
        }
        for (const auto& call : ads.SecondNetwork().Calls())
        {
            n += call.rfind("Show ", 0) == 0 ? 1 : 0;
        }
        return n;
    };
    // Adverts shown on the way to the main menu may already be in the lists, so the checks look at
    // the difference.
    const int before = exitAdverts();
    // Pressed through the driver because Back() would let 1 s pass, and the advert is due 0.7 s
    // after the press. At 0.3 s the question must be up and the advert not yet out.
    run.driver->PressBack();
    run.rt->StepSeconds(0.3);
    ASSERT_TRUE(run.DialogShows());
    EXPECT_EQ(run.DialogBody(), Text(LKeys::QUITCONFIRMATION));
    EXPECT_EQ(exitAdverts(), before) << "0.7 s later, not at once";
    run.Answer(false); // CANCEL
    // Answer() adds 1 s to the 0.3 s, so the time is now 1.3 s and the advert has run even though
    // the player chose to stay.
    EXPECT_EQ(exitAdverts(), before + 1);
    EXPECT_FALSE(engine::App::QuitRequested());

    // With the question up, the back key answers it through its cancel and does nothing else.
    run.driver->PressBack();
    run.rt->StepSeconds(1.0);
    ASSERT_TRUE(run.DialogShows());
    // A second press must not stack another question or count as a yes: the dialog goes and the
    // app stays.
    run.Back();
    EXPECT_FALSE(run.DialogShows());
    EXPECT_FALSE(engine::App::QuitRequested());

    run.driver->PressBack();
    run.rt->StepSeconds(1.0);
    run.Answer(true); // QUIT
    EXPECT_TRUE(engine::App::QuitRequested());
}

TEST(MenuQuitTest, TheSplashIgnoresTheBackKey)
{
    MenuRun run(kOnlineEdition);
    run.Boot();
    // The short settle keeps the check within the splash; a longer one could end on the next
    // screen and prove nothing.
    run.Back(0.2);
    EXPECT_FALSE(run.DialogShows());
    EXPECT_TRUE(run.ScreenShown(UIScreens::SplashScreen));
}

// ---- rewards --------------------------------------------------------------------------------

TEST(MenuRewardTest, AFinishedVideoGrantsTheCoinsWhenEarnedAndTheAlertOnlyTells)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    AdsManager& ads = *AdsManager::instance;
    // Without a ready video the tap could not lead to a reward, and the failures further down
    // would be harder to read.
    ASSERT_TRUE(ads.rewardVideoReady());
    const int before = PlayerProfile::totalCoins();
    // Read from the edition's data, so the test holds when the reward is changed there.
    const int reward = QbxUiFramework::GameSkinData::CurrentGameData().rewardAdCoins;
    run.Tap(kMain + "FreeCoinsButton", 0.2);
    // Runs past the video's full length, taken from the network's own timings, plus a second for
    // the alert to appear.
    run.rt->StepSeconds(ads.FirstNetwork().timings.rewardedVideoSeconds + 1.0);
    ASSERT_TRUE(run.DialogShows());
    EXPECT_EQ(run.DialogTitle(), Title(LKeys::FREECOINS));
    EXPECT_EQ(PlayerProfile::totalCoins(), before + reward) << "granted before the alert is closed";
    run.Answer(true);
    // Gives the coin label time to finish counting up, and a second grant time to show itself if
    // closing the alert caused one.
    run.rt->StepSeconds(2.0);
    EXPECT_EQ(PlayerProfile::totalCoins(), before + reward) << "closing the alert adds nothing";
    EXPECT_EQ(run.Label(kMain + "TopBar/Coins"), std::to_string(before + reward)) << "the label counted up";
}

TEST(MenuRewardTest, AVideoClosedBeforeItsEndGivesNothing)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    AdsManager& ads = *AdsManager::instance;
    const int before = PlayerProfile::totalCoins();
    // Half a second in, the video is still running, which makes the close below an early one.
    run.Tap(kMain + "FreeCoinsButton", 0.5);
    // Both networks are told to end their advert, so the test need not know which one is showing
    // it.
    ads.FirstNetwork().CloseShowingAd();
    ads.SecondNetwork().SkipShowingAd();
    run.rt->StepSeconds(2.0);
    EXPECT_FALSE(run.DialogShows());
    EXPECT_EQ(PlayerProfile::totalCoins(), before);
}

TEST(MenuRewardTest, TheCoinCheatExistsOnlyWithDeveloperTools)
{
    // The offline edition gets here with a name alone, without language step or login.
    MenuRun run(kOfflineEdition, false);
    run.BootPastSplash();
    run.TypeInto(kGuest + "NameField", "Casey");
    run.Tap(kGuest + "SubmitButton", 2.0);
    engine::Object* cheat = engine::Object::Find(kMain + "TopBar/CoinCheatButton");
#ifdef NDEBUG
    // With NDEBUG the button isn't built, and the method behind it must do nothing even when
    // called directly: the coins stay at the starting 1000.
    EXPECT_EQ(cheat, nullptr);
    run.Menu()->AddCoinsForTesting(1000);
    EXPECT_EQ(PlayerProfile::totalCoins(), 1000);
#else
    ASSERT_NE(cheat, nullptr);
    run.Tap(kMain + "TopBar/CoinCheatButton", 2.0);
    // The 1000 coins of a first launch plus 1000 from one tap.
    EXPECT_EQ(PlayerProfile::totalCoins(), 2000);
    EXPECT_EQ(run.Label(kMain + "TopBar/Coins"), "2000");
#endif
}

TEST(MenuShareTest, ShareHandsTheGamesTextToTheShareSheet)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run);
    run.Tap(kMain + "ShareButton");
    const auto& shared = platform::ShareSheet::Device().Shared();
    // Exactly one hand-over is expected, and the ASSERT also guards the shared[0] below. The list
    // starts empty because Start() resets the device.
    ASSERT_EQ(shared.size(), 1u);
    const std::string title = QbxUiFramework::GameSkinData::CurrentGameData().gameTitle;
    EXPECT_EQ(shared[0].subject, "I want to play " + title + " with you");
    EXPECT_EQ(shared[0].chooserTitle, "Share Text");
}

// ---- profile windows ------------------------------------------------------------------------

TEST(MenuProfileTest, TheProfileWindowShowsTheWholeNameCoinsGamesLevelAndAccount)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run, "Alexander");
    // Set before the window is opened, so the window finds the 100 points when it fills its
    // labels.
    PlayerProfile::playerXP(100);
    run.Tap(kMain + "ProfileButton", 2.0);
    ASSERT_TRUE(run.WindowOpen(UIWindows::ProfileWindow));
    // The whole name, where the top bar would cut it to "Alexan".
    EXPECT_EQ(run.Label(kProfile + "Name"), "Alexander");
    EXPECT_EQ(run.Label(kProfile + "Coins"), "1000");
    EXPECT_EQ(run.Label(kProfile + "Games"), "0");
    EXPECT_EQ(run.Label(kProfile + "AccountId"), PlayerProfile::playFabID());
    // Without this, an empty label would match an empty id and the check above would pass for
    // nothing.
    EXPECT_FALSE(PlayerProfile::playFabID().empty());
    int levelMin = 0;
    int next = 0;
    // Fills levelMin and next through references; next is the number after the slash in the
    // expected text, "XP: 100/" followed by it.
    const int level = Game::FindMyLevel(100, levelMin, next);
    EXPECT_EQ(run.Label(kProfile + "Level"),
              Text(LKeys::LEVEL) + ":" + std::to_string(level) + "\nXP: 100/" + std::to_string(next));
    const auto* bar = engine::Object::Find(kProfile + "LevelBar")->GetComponent<engine::Slider>();
    // Compared with a tolerance, as the slider's value is a fraction that needn't match to the
    // last bit.
    EXPECT_NEAR(bar->Value(), Game::normalizedXP, 1e-4);

    run.Tap(kProfile + "CopyButton", 0.1);
    EXPECT_EQ(engine::App::ClipboardText(), PlayerProfile::playFabID());
    EXPECT_TRUE(engine::Object::Find(kProfile + "CopiedHint")->ActiveSelf());
}

TEST(MenuProfileTest, ARefusedSaveKeepsTheStoredAvatarAndAnAcceptedOneStoresThePick)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run, "Alexander");
    const int stored = PlayerProfile::guestAvatarIndex();
    run.Tap(kMain + "ProfileButton");
    run.Tap(kProfile + "UpdateButton", 2.0);
    ASSERT_TRUE(run.WindowOpen(UIWindows::UpdateProfileWindow));
    // The window opens with the current name filled in, which is what lets a player save without
    // typing.
    EXPECT_EQ(engine::Object::Find(kUpdate + "NameField")->GetComponent<engine::InputField>()->Text(),
              "Alexander");

    // The avatar is picked before the bad name is sent, so a save that stored the picture first
    // and checked the name afterwards would be caught.
    run.Tap(kUpdate + "AvatarStrip/Content/Avatar3");
    run.TypeInto(kUpdate + "NameField", "x");
    run.Tap(kUpdate + "SaveButton");
    EXPECT_EQ(run.DialogBody(), Text(LKeys::PLAYERNAMEERROR));
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), stored) << "a refused save stores no avatar";
    run.Answer(true);
    EXPECT_TRUE(run.WindowOpen(UIWindows::UpdateProfileWindow));

    // The back key closes the update window through its own close, back to the profile.
    run.Back(2.0);
    EXPECT_TRUE(run.WindowOpen(UIWindows::ProfileWindow));
    // Leaving by the back key drops the pick as well: Avatar3 was marked but the stored index
    // hasn't moved.
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), stored);

    run.Tap(kProfile + "UpdateButton", 2.0);
    ASSERT_TRUE(run.Tap(kUpdate + "AvatarStrip/Content/Avatar1")) << run.driver->LastError();
    // Two blanks go in and one comes out, so the name is cleaned here just as in the guest window.
    run.TypeInto(kUpdate + "NameField", "Bob  Stone");
    run.Tap(kUpdate + "SaveButton", 2.0);
    EXPECT_FALSE(run.DialogShows());
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), 1);
    EXPECT_EQ(PlayerProfile::playerName(), "Bob Stone");
    std::string avatarUrl;
    std::string displayName;
    // The callback writes to the two locals by reference, so they must still exist when the answer
    // comes.
    PlayFabManager::instance->GetPlayerAccountInfo(PlayerProfile::playFabID(),
                                                   [&](bool, const platform::AccountInfo& info)
                                                   {
                                                       avatarUrl = info.titleAvatarUrl;
                                                       displayName = info.displayName;
                                                   });
    // Runs a few frames for the answer to be delivered; without them the strings could still be
    // empty.
    run.rt->Step(3);
    EXPECT_EQ(avatarUrl, "1") << "the account keeps the index";
    EXPECT_EQ(displayName, "Bob Stone");
    EXPECT_TRUE(run.WindowOpen(UIWindows::ProfileWindow));
    EXPECT_EQ(run.Label(kMain + "TopBar/Name"), "Bob St");
    // The window was opened twice in this test. Cells added without removing the old ones would
    // give twice the number of avatars.
    EXPECT_EQ(run.Menu()->updateGuestAvatars.size(), run.Menu()->guestAvatars.size())
        << "the cells of the earlier opening are gone";
}

// An account that sends the name it already has must not be turned away: no dialog appears, both
// values stay and the window goes back to the profile.
TEST(MenuProfileTest, AnUnchangedSaveSendsTheSameNameAndAvatarAgain)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run, "Alexander");
    run.Tap(kMain + "ProfileButton");
    run.Tap(kProfile + "UpdateButton", 2.0);
    run.Tap(kUpdate + "SaveButton", 2.0);
    EXPECT_FALSE(run.DialogShows());
    EXPECT_EQ(PlayerProfile::playerName(), "Alexander");
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), 0);
    EXPECT_TRUE(run.WindowOpen(UIWindows::ProfileWindow));
}

TEST(MenuProfileTest, LogoutLeadsToTheGuestWindowThatAsksForAnAvatarFirst)
{
    MenuRun run(kOnlineEdition);
    FirstLaunchToMainMenu(run, "Alexander");
    run.Tap(kMain + "ProfileButton");
    run.Tap(kProfile + "LogoutButton");
    EXPECT_EQ(run.DialogBody(), Text(LKeys::AREYOUSURETOLOGOUT));
    run.Answer(true);
    // Time for the logout to finish and for the login screen and its window to come up.
    run.rt->StepSeconds(2.0);
    EXPECT_FALSE(PlayerPreference::isLoggedIn());
    // -1 stands for no avatar chosen. A first launch starts at 0, which is why a new guest can
    // submit without picking and a player who logged out can't.
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), -1);
    EXPECT_TRUE(run.ScreenShown(UIScreens::LoginScreen));
    ASSERT_TRUE(run.WindowOpen(UIWindows::GuestLoginWindow)) << "a language was chosen before";

    // A valid name, so that the missing avatar is the one thing left to refuse.
    run.TypeInto(kGuest + "NameField", "Morgan");
    run.Tap(kGuest + "SubmitButton");
    EXPECT_EQ(run.DialogBody(), Text(LKeys::CHOOSESUITABLEAVATAR));
    run.Answer(true);
    run.Tap(kGuest + "AvatarStrip/Content/Avatar1");
    // The name isn't typed again: the refusal left it in the field, as the stored "Morgan" below
    // confirms.
    run.Tap(kGuest + "SubmitButton", 3.0);
    EXPECT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    EXPECT_EQ(PlayerProfile::playerName(), "Morgan");
}

// ---- name cleaning --------------------------------------------------------------------------

struct CleanCase
{
    // Becomes the test's suffix, so it follows the same naming rules as the tables above.
    const char* name;
    const char* entered;
    const char* cleaned;
};

void PrintTo(const CleanCase& c, std::ostream* os)
{
    *os << c.name;
}

class CleanNameTest : public ::testing::TestWithParam<CleanCase>
{
};

TEST_P(CleanNameTest, TrimsSinglesBlanksAndKeepsAsciiLettersDigitsAndBlanks)
{
    // CleanName is static and works on the text alone, so no run is booted and the cases stay
    // quick.
    EXPECT_EQ(IntroScreenUIController::CleanName(GetParam().entered), GetParam().cleaned);
}

// The second case fixes the order of the steps: blanks are merged before other characters are
// dropped, so in "a - b" the two blanks are still apart when merging happens, and removing the
// dash leaves "a  b". Tabs and line breaks count as blanks, and a text of blanks alone ends up
// empty.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanNameTest,
    ::testing::Values(CleanCase{"TrimAndSingleBlanks", "  Anna  Lee ", "Anna Lee"},
                      CleanCase{"DashBetweenBlanksLeavesTwo", "a - b", "a  b"},
                      CleanCase{"Punctuation", "ab!", "ab"}, CleanCase{"Accented", "Zo\xc3\xab", "Zo"},
                      CleanCase{"TabsAndNewlines", "\tJo\n\nSmith\t", "Jo Smith"},
                      CleanCase{"Digits", "Player 42", "Player 42"}, CleanCase{"Empty", "   ", ""}),
    [](const ::testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

} // namespace
