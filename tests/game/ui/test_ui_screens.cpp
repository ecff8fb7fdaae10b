// Screens and windows: their tweens, the input guard, the banner rule, the back key, the guard
// dialogs, localised labels and the canvas scaler.
#include "common/EnumNames.h"
#include "test_ui_fixture.h"

#include "ui/DialogBox.h"
#include "ui/FrontEndSettings.h"
#include "ui/Game.h"
#include "ui/UIController.h"

#include "engine/App.h"

#include <gtest/gtest.h>

#include <cctype>

#include <ostream>

using uitest::Bench;

namespace
{

// Counts the back presses that reach HandleBack and does nothing else, so a press does not alter
// the screens under test.
class SceneController : public UIController
{
  public:
    int backs = 0;
    void HandleBack() override { ++backs; }
};

// A controller with two screens and two windows, one of each asking for the banner and one not.
// The guard, the active screen and the banner are static and outlive a single test, so the fixture
// sets them to known values.
struct Menu : Bench
{
    Menu()
    {
        // A guard left up by an earlier test would make the requests of this one be dropped.
        Game::tweeningUI = false;
        FrontEndSettings::SetBannerVisible(false);
        main = MakeScreen("Main", UIScreens::MainMenuScreen, true);
        settings = MakeScreen("Settings", UIScreens::SettingsScreen, false);
        profile = MakeWindow("Profile", UIWindows::ProfileWindow, true);
        store = MakeWindow("Store", UIWindows::StoreWindow, false);
        controller = engine::Object::Create("Controller")->AddComponent<SceneController>();
        // Filled before the first frame, since that is when InitApp counts and closes what is in
        // these lists.
        controller->screens = {engine::Ref<UIScreen>(main), engine::Ref<UIScreen>(settings)};
        controller->windows = {engine::Ref<UIWindow>(profile), engine::Ref<UIWindow>(store)};
        rt.Step(1); // InitApp closes everything
        // Starts the tests with no active screen, so the first ShowScreen has nothing to slide out
        // first.
        Game::activeScreen.Reset();
    }
    ~Menu() { Game::tweeningUI = false; }

    // The entry lies one screen width to the right and the exit one to the left, so the x position
    // tells whether a screen has yet to enter, has arrived at 0 or has left.
    UIScreen* MakeScreen(const char* name, UIScreens id, bool banner)
    {
        engine::Object* o = Widget(name, {1080, 1920});
        o->AddComponent<engine::CanvasGroup>();
        auto* s = o->AddComponent<UIScreen>();
        s->screenName = id;
        s->panelEntryPos = {1080.0f, 0.0f};
        s->panelExitPos = {-1080.0f, 0.0f};
        s->showBannerAd = banner;
        return s;
    }
    // Entry and exit are the same point, so a window goes back the way it came.
    UIWindow* MakeWindow(const char* name, UIWindows id, bool banner)
    {
        engine::Object* o = Widget(name, {900, 1200});
        o->AddComponent<engine::CanvasGroup>();
        auto* w = o->AddComponent<UIWindow>();
        w->windowName = id;
        w->panelEntryPos = {0.0f, -1920.0f};
        w->panelExitPos = {0.0f, -1920.0f};
        w->showBannerAd = banner;
        return w;
    }
    static float X(UIScreen* s) { return s->GetObject().Rect()->anchoredPosition.x; }

    UIScreen* main = nullptr;
    UIScreen* settings = nullptr;
    UIWindow* profile = nullptr;
    UIWindow* store = nullptr;
    SceneController* controller = nullptr;
};

} // namespace

TEST(ScreenTest, InitAppClosesEveryScreenAndWindow)
{
    Menu m;
    EXPECT_EQ(m.controller->screensCount, 2);
    EXPECT_EQ(m.controller->windowsCount, 2);
    EXPECT_FALSE(m.main->IsActive());
    EXPECT_FALSE(m.store->IsActive());
    EXPECT_FALSE(m.controller->IsAnyWindowOpen());
}

// The first ShowScreen has no old screen and starts at the entry position at once. The second runs
// two slides in a row. Guard, callback, UI state and banner are read between them, which fixes
// when each one changes.
TEST(ScreenTest, ChangingScreensSlidesTheOldOutThenTheNewInAndReportsTheStateAtTheEnd)
{
    Menu m;
    bool shown = false;
    m.controller->ShowScreen(UIScreens::MainMenuScreen, [&] { shown = true; });
    EXPECT_TRUE(Game::tweeningUI);
    EXPECT_FLOAT_EQ(Menu::X(m.main), 1080.0f);
    m.rt.StepSeconds(0.45);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Game::tweeningUI);
    EXPECT_EQ(Game::uiScreen(), UIScreens::MainMenuScreen);
    EXPECT_TRUE(FrontEndSettings::BannerVisible()) << "the screen's banner choice";

    m.settings->hasEntryAnimation = true;
    shown = false;
    // The last argument asks for an unforced change, so the new screen waits for the old one to
    // leave.
    m.controller->ShowScreen(
        UIScreens::SettingsScreen, [&] { shown = true; }, false);
    m.rt.StepSeconds(0.25);
    EXPECT_FALSE(m.main->IsActive()) << "the old screen is out after 0.2 s";
    EXPECT_TRUE(m.settings->IsActive());
    EXPECT_EQ(Game::uiScreen(), UIScreens::MainMenuScreen) << "not yet: the new one is sliding in";
    EXPECT_FALSE(shown);
    // Makes 0.65 s in all since the request: 0.2 s for the old screen to leave and 0.45 s for the
    // new one, the same time the first slide was given.
    m.rt.StepSeconds(0.4);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Game::uiScreen(), UIScreens::SettingsScreen);
    EXPECT_FLOAT_EQ(Menu::X(m.settings), 0.0f);
    EXPECT_FALSE(FrontEndSettings::BannerVisible());
}

// The checks run before another frame, so the forced path must close the old screen and start the
// new slide inside the call. The guard is up because the new screen still slides in.
TEST(ScreenTest, AForcedChangeDropsTheOldAtOnceAndStartsTheNewWithinTheCall)
{
    Menu m;
    m.controller->ShowScreen(UIScreens::MainMenuScreen, {});
    m.rt.StepSeconds(0.5);
    m.controller->ShowScreen(UIScreens::SettingsScreen, {}, true);
    EXPECT_FALSE(m.main->IsActive());
    EXPECT_TRUE(m.settings->IsActive());
    EXPECT_TRUE(Game::tweeningUI);
}

// Tries a forced screen change, a window and a close while the first slide runs. Forcing does not
// get past the guard, and the requests are dropped, not queued: two seconds later no callback has
// run and the main screen is still open.
TEST(ScreenTest, RequestsDuringATweenAreDroppedWithTheirCallbacks)
{
    Menu m;
    m.controller->ShowScreen(UIScreens::MainMenuScreen, {});
    int calls = 0;
    m.controller->ShowScreen(
        UIScreens::SettingsScreen, [&] { ++calls; }, true);
    m.controller->ShowWindow(
        UIWindows::ProfileWindow, [&] { ++calls; }, false);
    m.main->CloseScreen(true, [&] { ++calls; });
    m.rt.StepSeconds(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m.main->IsActive());
    EXPECT_FALSE(m.settings->IsActive());
    EXPECT_FALSE(m.profile->IsActive());
}

// Settings asks for no banner, yet the banner stays on: without the entry slide the screen's
// banner choice is not applied. The state, the active screen and the callback are all due before
// ShowScreen returns.
TEST(ScreenTest, AScreenWithoutEntryAnimationReportsWithinTheCallAndLeavesTheBanner)
{
    Menu m;
    m.settings->hasEntryAnimation = false;
    FrontEndSettings::SetBannerVisible(true);
    bool shown = false;
    m.controller->ShowScreen(UIScreens::SettingsScreen, [&] { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Game::uiScreen(), UIScreens::SettingsScreen);
    EXPECT_TRUE(FrontEndSettings::BannerVisible());
    EXPECT_EQ(Game::activeScreen.Get(), m.settings);
}

// Neither id is in the controller's lists. A show that finds nothing drops its callback, while a
// hide counts as done and calls back immediately, so code waiting on a hide can go on. Only the
// two hides add to the count.
TEST(ScreenTest, MissingIdsShowNothingAndAHideCallsBackAtOnce)
{
    Menu m;
    int calls = 0;
    m.controller->ShowScreen(UIScreens::GameOverScreen, [&] { ++calls; });
    m.controller->ShowWindow(
        UIWindows::ChatWindow, [&] { ++calls; }, false);
    m.rt.StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
    m.controller->HideScreen(UIScreens::GameOverScreen, false, [&] { ++calls; });
    m.controller->HideWindow(UIWindows::ChatWindow, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

// Whether the screen beneath wants a banner, crossed with whether the window's close is forced.
struct BannerCase
{
    const char* name;
    bool screenWantsBanner;
    bool windowForced;
};

void PrintTo(const BannerCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowBannerTest : public ::testing::TestWithParam<BannerCase>
{
};

TEST_P(WindowBannerTest, ClosingAWindowGivesTheBannerBackToTheActiveScreen)
{
    const BannerCase& c = GetParam();
    Menu m;
    UIScreen* screen = c.screenWantsBanner ? m.main : m.settings;
    // With no entry slide the screen becomes active within the call and leaves the banner alone,
    // so the banner seen later is due to the window.
    screen->hasEntryAnimation = false;
    screen->ShowScreen({});
    bool opened = false;
    m.controller->ShowWindow(
        UIWindows::ProfileWindow, [&] { opened = true; }, false);
    EXPECT_TRUE(m.profile->IsActive());
    m.rt.StepSeconds(0.55);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(FrontEndSettings::BannerVisible()) << "the window wants one";
    EXPECT_EQ(Game::uiScreen(), screen->screenName) << "a window leaves the screen state alone";
    bool closed = false;
    m.profile->CloseWindow(c.windowForced, [&] { closed = true; });
    // Read before another frame runs: the banner goes back to the screen's choice when the close
    // begins, not when the window has gone. The callback and the guard are checked after the wait.
    EXPECT_EQ(FrontEndSettings::BannerVisible(), c.screenWantsBanner);
    m.rt.StepSeconds(0.55);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(m.profile->IsActive());
    EXPECT_FALSE(Game::tweeningUI);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowBannerTest,
                         ::testing::Values(BannerCase{"OverABannerScreen", true, false},
                                           BannerCase{"OverAScreenWithoutBanner", false, false},
                                           BannerCase{"ForcedOverABannerScreen", true, true},
                                           BannerCase{"ForcedOverAScreenWithoutBanner", false, true}),
                         [](const ::testing::TestParamInfo<BannerCase>& info)
                         { return std::string(info.param.name); });

// The two waits cover two slides. After the first 0.55 s the profile is gone and the store has
// started to come in; after the second the store has arrived and its callback has run.
TEST(ScreenTest, OpeningAWindowOverAnOpenOneClosesItFirst)
{
    Menu m;
    m.controller->ShowWindow(UIWindows::ProfileWindow, {}, false);
    m.rt.StepSeconds(0.6);
    bool shown = false;
    m.controller->ShowWindow(
        UIWindows::StoreWindow, [&] { shown = true; }, false);
    m.rt.StepSeconds(0.55);
    EXPECT_FALSE(m.profile->IsActive());
    EXPECT_TRUE(m.store->IsActive());
    m.rt.StepSeconds(0.55);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Game::activeWindow.Get(), m.store);
}

// Destroys the panel's owner while the guard is up. The guard has to come down without the
// callback, or each later request would be dropped as if a tween were still running. The final
// ShowScreen proves that requests get through again.
TEST(ScreenTest, AScreenOrWindowDestroyedMidTweenReleasesTheInputGuard)
{
    for (const bool window : {false, true})
    {
        Menu m;
        bool called = false;
        if (window)
        {
            m.controller->ShowWindow(
                UIWindows::StoreWindow, [&] { called = true; }, false);
            ASSERT_TRUE(Game::tweeningUI);
            engine::Object::Destroy(&m.store->GetObject());
        }
        else
        {
            m.controller->ShowScreen(UIScreens::MainMenuScreen, [&] { called = true; });
            ASSERT_TRUE(Game::tweeningUI);
            engine::Object::Destroy(&m.main->GetObject());
        }
        m.rt.Step(2);
        EXPECT_FALSE(Game::tweeningUI) << (window ? "window" : "screen");
        EXPECT_FALSE(called);
        bool next = false;
        m.controller->ShowScreen(UIScreens::SettingsScreen, [&] { next = true; });
        m.rt.StepSeconds(0.5);
        EXPECT_TRUE(next) << "the menu still answers";
    }
}

// Here only the moved rect is destroyed and the screen itself lives on. Unlike the destroyed
// screen above, this tween still runs to its end, so the callback is expected.
TEST(ScreenTest, ATweenWhosePanelGoesStillEndsAndReleasesTheGuard)
{
    Menu m;
    engine::Object* panel = m.Widget("Panel", {100, 100}, &m.main->GetObject());
    // Points the slide at a child object, which makes it possible to remove the moving part and
    // keep the screen.
    m.main->myRect = engine::Ref<engine::Object>(panel);
    bool shown = false;
    m.controller->ShowScreen(UIScreens::MainMenuScreen, [&] { shown = true; });
    engine::Object::Destroy(panel);
    m.rt.StepSeconds(0.5);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Game::tweeningUI);
}

// Both presses arrive before a frame runs. The total after two frames shows a press that is lost
// or handled twice, but not which frame handled it.
TEST(ScreenTest, TheControllerActsOnceOnEachBackPress)
{
    Menu m;
    m.driver.PressBack();
    m.driver.PressBack();
    m.rt.Step(2);
    EXPECT_EQ(m.controller->backs, 2);
}

// Goes through the connection and login guards when they pass, fail silently and fail with a
// dialog. The shared counter also shows that a guard that passes, or fails without a dialog, does
// not run its callback.
TEST(ScreenTest, TheGuardsShowTheirDialogWhenAskedAndCallBackWhenItCloses)
{
    Menu m;
    engine::Object* templ = uitest::OverlayTemplate(m);
    m.Widget("Dialogs", {1080, 1920})->AddComponent<DialogBox>()->mDialogTemplate =
        engine::Ref<engine::Object>(templ);
    engine::App::SetReachability(engine::Reachability::ViaLocalArea);
    int called = 0;
    EXPECT_TRUE(m.controller->CheckIfConnectedToInternet(true, [&] { ++called; }));
    EXPECT_FALSE(DialogBox::showingDialog()) << "no dialog while online";

    engine::App::SetReachability(engine::Reachability::NotReachable);
    EXPECT_FALSE(m.controller->CheckIfConnectedToInternet(false, [&] { ++called; }));
    EXPECT_FALSE(DialogBox::showingDialog()) << "nor when not asked for";
    EXPECT_FALSE(m.controller->CheckIfConnectedToInternet(true, [&] { ++called; }));
    // An ASSERT, because the lines below reach into the open box through mInst.
    ASSERT_TRUE(DialogBox::showingDialog());
    // Dialog titles are shown in capitals.
    std::string title = FrontEndSettings::LocText("NONET");
    for (char& ch : title)
    {
        // toupper is undefined for negative values, and char may be signed, so each byte goes
        // through unsigned char first.
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(DialogBox::mInst->mBox->title->Text(), title);
    DialogBox::mInst->mBox->OnButtonYes();
    m.rt.StepSeconds(0.6);
    // Three calls were given the counter, but only the one that opened a dialog may add to it, and
    // only once that dialog is closed.
    EXPECT_EQ(called, 1);

    FrontEndSettings::SetLoggedInThisRun(false);
    EXPECT_FALSE(m.controller->CheckIfLoggedInToCurrentSession(true, [&] { ++called; }));
    EXPECT_EQ(DialogBox::mInst->mBox->body->Text(), FrontEndSettings::LocText("NOTLOGGEDINMESSAGE"));
    // Closes by the cancel route this time; the guard's callback has to run for this as it did for
    // the yes button.
    DialogBox::CloseDialogWithCancelCallback();
    m.rt.StepSeconds(0.6);
    EXPECT_EQ(called, 2);
    FrontEndSettings::SetLoggedInThisRun(true);
    EXPECT_TRUE(m.controller->CheckIfLoggedInToCurrentSession(true, {}));
    EXPECT_FALSE(DialogBox::showingDialog());
    FrontEndSettings::SetLoggedInThisRun(false);
    // Undoes the reachability set above, which is static and would otherwise carry over into later
    // tests.
    engine::App::Reset();
}

// A screen size and the reference resolution expected for its width divided by height.
struct AspectCase
{
    const char* name;
    int width;
    int height;
    engine::Vector2 reference;
};

void PrintTo(const AspectCase& c, std::ostream* os)
{
    *os << c.name;
}

class RootScalerTest : public ::testing::TestWithParam<AspectCase>
{
};

TEST_P(RootScalerTest, TheAspectBandPicksTheReferenceResolution)
{
    const AspectCase& c = GetParam();
    Bench b;
    engine::ScreenInfo screen;
    screen.width = c.width;
    screen.height = c.height;
    engine::App::SetScreen(screen);
    engine::Object* root = b.Widget("Root");
    // Kept inactive until the scaler and the heights are set, so that activation finds the
    // complete setup.
    root->SetActive(false);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    auto* rs = root->AddComponent<UIRootScaler>();
    // The three heights differ from each other and from the fixed 900 and 1200 in the other
    // expected results, so the outcome shows which field was used, if any.
    rs->tenXNinHeight = 901;
    rs->tenXSixtenHeight = 1001;
    rs->fourXThreeHeight = 1201;
    root->SetActive(true);
    // The scaler picked its resolution on activation, so the screen override can be dropped before
    // the result is read.
    engine::App::Reset();
    EXPECT_EQ(scaler->ReferenceResolution(), c.reference);
}

// Boundary values matter here. 1600 / 1000 is exactly 1.6 and takes 1001, while 1.65 takes 901.
// Among tall screens 0.5, 0.55 and 0.6 take 1201, but 0.52 and 0.57, which lie between them, get
// fixed resolutions instead.
INSTANTIATE_TEST_SUITE_P(Aspects, RootScalerTest,
                         ::testing::Values(AspectCase{"Wide16By9", 1920, 1080, {1600, 900}},
                                           AspectCase{"Landscape4By3", 1600, 1200, {1080, 1201}},
                                           AspectCase{"Exactly1Point6", 1600, 1000, {1080, 1001}},
                                           AspectCase{"Between1Point6And1Point7", 1650, 1000, {1080, 901}},
                                           AspectCase{"Exactly0Point55", 550, 1000, {1080, 1201}},
                                           AspectCase{"Exactly0Point6", 600, 1000, {1080, 1201}},
                                           AspectCase{"Exactly0Point5", 500, 1000, {1080, 1201}},
                                           AspectCase{"TallPhone0Point57", 570, 1000, {1600, 900}},
                                           AspectCase{"TallerPhone0Point52", 520, 1000, {1600, 1200}}),
                         [](const ::testing::TestParamInfo<AspectCase>& info)
                         { return std::string(info.param.name); });

// Checks text and font size for each language, then that a label with the override keeps its own
// text through a language change. The style asks for 40; English keeps it, while French and
// Italian come out at 35.
TEST(LocalizedTextTest, TheLabelTakesTheKeysTextAndTheLanguagesSize)
{
    for (const char* language : {"en", "fr", "it"})
    {
        Bench b;
        Game::SetLanguage(EnumNames::Parse<LangCode>(language).value());
        auto style = std::make_shared<QbxUiFramework::UITextStyle>();
        QbxUiFramework::TextStyleEntry entry;
        entry.fontSize = 40.0f;
        style->Set(0, entry);
        engine::Object* o = b.Widget("Label");
        // The label, style and key are put in place while the object is inactive, so the localized
        // text has what it needs when it comes up.
        o->SetActive(false);
        auto* label = o->AddComponent<engine::Label>();
        auto* text = o->AddComponent<QbxUiFramework::UIText>();
        text->style = QbxUiFramework::StyleRef<QbxUiFramework::UITextStyle>(style);
        auto* localized = o->AddComponent<UILocalizedText>();
        localized->key = "SETTINGS";
        o->SetActive(true);
        EXPECT_EQ(label->Text(), FrontEndSettings::LocText("SETTINGS"));
        EXPECT_FLOAT_EQ(label->FontSize(), std::string(language) == "en" ? 40.0f : 35.0f) << language;

        text->overrideLocalization = true;
        label->SetText("as authored");
        // Refreshes the labels as a language change would. Without the override the key's text
        // would replace the authored one.
        UILocalizedText::OnLanguageChangeAll();
        EXPECT_EQ(label->Text(), "as authored");
    }
    Game::ResetRun();
}
