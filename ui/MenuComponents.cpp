// The front end's components with their fields, and the methods the menu's buttons call.
#include "ui/MenuComponents.h"

#include "engine/ComponentRegistry.h"
#include "services/AchievementsHandler.h"
#include "services/AdsManager.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "ui/AudioManager.h"
#include "ui/DialogBox.h"
#include "ui/GameManagerUI.h"
#include "ui/IntroScreenUIController.h"
#include "ui/SoundManager.h"
#include "ui/UIBootScene.h"
#include "ui/UIController.h"
#include "ui/UIFramework.h"

namespace
{
using QbxUiFramework::UIButton;
using QbxUiFramework::UIImage;
using QbxUiFramework::UIText;

// Links the text names of three enums to their values, because C++ keeps no enumerator names at
// run time. It takes no registry: the names go into engine::EnumNames, apart from the components.
// LKeys, which the localisation table also reads by name, is not registered here.
void DeclareNames()
{
    // Each pair is written by hand, so a new enumerator has no name until it gets a line here.
    // Renaming an enumerator stops the build, but the string beside it has to be changed
    // separately.
    engine::EnumNames::Register<UIScreens>({{"SplashScreen", UIScreens::SplashScreen},
                                            {"LoginScreen", UIScreens::LoginScreen},
                                            {"MainMenuScreen", UIScreens::MainMenuScreen},
                                            {"SettingsScreen", UIScreens::SettingsScreen},
                                            {"PauseScreen", UIScreens::PauseScreen},
                                            {"GameplayScreen", UIScreens::GameplayScreen},
                                            {"GameOverScreen", UIScreens::GameOverScreen}});
    // Windows have an enum of their own, apart from the screens, so a new window belongs in this
    // list and not in the one above.
    engine::EnumNames::Register<UIWindows>(
        {{"GuestLoginWindow", UIWindows::GuestLoginWindow},
         {"StoreWindow", UIWindows::StoreWindow},
         {"ProfileWindow", UIWindows::ProfileWindow},
         {"AchievementsWindow", UIWindows::AchievementsWindow},
         {"LeaderboardWindow", UIWindows::LeaderboardWindow},
         {"UpdateProfileWindow", UIWindows::UpdateProfileWindow},
         {"InviteFacebookFriendsWindow", UIWindows::InviteFacebookFriendsWindow},
         {"FriendsWindow", UIWindows::FriendsWindow},
         {"HowToPlayWindow", UIWindows::HowToPlayWindow},
         {"DailyRewardWindow", UIWindows::DailyRewardWindow},
         {"GameRulesWindow", UIWindows::GameRulesWindow},
         {"ChatWindow", UIWindows::ChatWindow},
         {"TitleNewsWindow", UIWindows::TitleNewsWindow},
         {"KiwaAdsWindow", UIWindows::KiwaAdsWindow}});
    // These are the same six languages as LocalizationTable::kLanguages. The size of that array
    // also sets the number of slots in the table, so a new language needs an entry in both places,
    // and a text for every key.
    engine::EnumNames::Register<LangCode>({{"en", LangCode::en},
                                           {"fr", LangCode::fr},
                                           {"de", LangCode::de},
                                           {"es", LangCode::es},
                                           {"it", LangCode::it},
                                           {"pt", LangCode::pt}});
}

// The screen and window framework, dialogs, styled widgets and sound.
void DeclareFramework(engine::ComponentRegistry& registry)
{
    // Each line pairs a string with a member pointer. The compiler checks the pointer but not the
    // string, so a misspelt name still builds and only fails to match when something looks the
    // field up by its proper name. The same holds for all the registrations below.
    registry.Register<UIScreen>("UIScreen")
        .Field("screenName", &UIScreen::screenName)
        .Field("panelEntryPos", &UIScreen::panelEntryPos)
        .Field("panelExitPos", &UIScreen::panelExitPos)
        .Field("hasEntryAnimation", &UIScreen::hasEntryAnimation)
        .Field("hasExitAnimation", &UIScreen::hasExitAnimation)
        .Field("showBannerAd", &UIScreen::showBannerAd)
        .Field("myRect", &UIScreen::myRect)
        .Field("canvasGroup", &UIScreen::canvasGroup);
    // The field names are close to those of UIScreen but not interchangeable: the rectangle is
    // myTrans here and myRect there, and a window has no hasEntryAnimation or hasExitAnimation to
    // set.
    registry.Register<UIWindow>("UIWindow")
        .Field("windowName", &UIWindow::windowName)
        .Field("panelEntryPos", &UIWindow::panelEntryPos)
        .Field("panelExitPos", &UIWindow::panelExitPos)
        .Field("showBannerAd", &UIWindow::showBannerAd)
        .Field("canvasGroup", &UIWindow::canvasGroup)
        .Field("myTrans", &UIWindow::myTrans);
    // The screens and windows lists are declared on this type only. DeclareIntro names
    // UIController as the second type of its registration and does not repeat them, so a change to
    // either field is made here.
    registry.Register<UIController>("UIController")
        .Field("screens", &UIController::screens)
        .Field("windows", &UIController::windows);
    // One component holds the parts of three displays: the dialog panel with its buttons, the
    // loading screen with its wheel and cancel button, and the toast. Each has its own canvas
    // group, so a new part should go with the display it belongs to. Some names differ only in
    // their ending, as dialogPanelAnimator and dialogPanelAnimatorRect do, and need care when
    // edited.
    registry.Register<Dialog>("Dialog")
        .Field("title", &Dialog::title)
        .Field("body", &Dialog::body)
        .Field("okButton", &Dialog::okButton)
        .Field("yesButton", &Dialog::yesButton)
        .Field("noButton", &Dialog::noButton)
        .Field("okButtonText", &Dialog::okButtonText)
        .Field("yesButtonText", &Dialog::yesButtonText)
        .Field("noButtonText", &Dialog::noButtonText)
        .Field("loadingScreen", &Dialog::loadingScreen)
        .Field("toastScreen", &Dialog::toastScreen)
        .Field("loadingText", &Dialog::loadingText)
        .Field("toastText", &Dialog::toastText)
        .Field("dialogPanel", &Dialog::dialogPanel)
        .Field("cancelButton", &Dialog::cancelButton)
        .Field("loadingScreenCanvasGroup", &Dialog::loadingScreenCanvasGroup)
        .Field("dialogScreenCanvasGroup", &Dialog::dialogScreenCanvasGroup)
        .Field("toastScreenCanvasGroup", &Dialog::toastScreenCanvasGroup)
        .Field("dialogPanelAnimator", &Dialog::dialogPanelAnimator)
        .Field("loadingWheelAnimator", &Dialog::loadingWheelAnimator)
        .Field("loadingWheel", &Dialog::loadingWheel)
        .Field("cancelLoadingButton", &Dialog::cancelLoadingButton)
        .Field("dialogPanelAnimatorRect", &Dialog::dialogPanelAnimatorRect);
    registry.Register<DialogBox>("DialogBox").Field("mDialogTemplate", &DialogBox::mDialogTemplate);
    // The style goes through a Property because the value exchanged is a plain string while the
    // member is a StyleRef. Reading returns the stored name; writing builds a new StyleRef from
    // the given name and replaces the old one whole. onButtonPress is registered through Listeners
    // instead of Field, and TriggerClick is the one method that can be reached by name.
    registry.Register<UIButton>("UIButton")
        .Property(
            "style", [](const UIButton& b) { return b.style.name; },
            [](UIButton& b, std::string name)
            { b.style = QbxUiFramework::StyleRef<QbxUiFramework::UIButtonStyle>(name); })
        .Listeners("onButtonPress", &UIButton::onButtonPress)
        .Field("buttonSprite", &UIButton::buttonSprite)
        .Field("defaultColor", &UIButton::defaultColor)
        .Field("buttonPressedColor", &UIButton::buttonPressedColor)
        .Field("_hasAnimationOnEnable", &UIButton::_hasAnimationOnEnable)
        .Method("TriggerClick", &UIButton::TriggerClick);
    // Works like the button's style, but the reference is typed to UIImageStyle. The same name
    // given to a button and to an image therefore makes two references of different types.
    registry.Register<UIImage>("UIImage")
        .Property(
            "style", [](const UIImage& i) { return i.style.name; },
            [](UIImage& i, std::string name)
            { i.style = QbxUiFramework::StyleRef<QbxUiFramework::UIImageStyle>(name); })
        .Field("sprite", &UIImage::sprite);
    // The third typed variant of the style property, for UITextStyle. A further styled widget
    // needs its own getter and setter pair in this form, as the lambdas are tied to the widget's
    // class.
    registry.Register<UIText>("UIText")
        .Property(
            "style", [](const UIText& t) { return t.style.name; },
            [](UIText& t, std::string name)
            { t.style = QbxUiFramework::StyleRef<QbxUiFramework::UITextStyle>(name); })
        .Field("label", &UIText::label);
    registry.Register<UILocalizedText>("UILocalizedText")
        .Field("key", &UILocalizedText::key)
        .Field("textLabel", &UILocalizedText::textLabel)
        .Field("uiText", &UILocalizedText::uiText);
    registry.Register<UIRootScaler>("UIRootScaler").Field("canvasScaler", &UIRootScaler::canvasScaler);
    registry.Register<UIGuestAvatar>("UIGuestAvatar")
        .Field("avatarSprite", &UIGuestAvatar::avatarSprite)
        .Field("bgSprite", &UIGuestAvatar::bgSprite)
        .Field("index", &UIGuestAvatar::index);
    // Music and effects each have their own source and volume, so one can be changed without
    // touching the other.
    registry.Register<SoundManager>("SoundManager")
        .Field("musicSource", &SoundManager::musicSource)
        .Field("sfxSource", &SoundManager::sfxSource)
        .Field("musicVolume", &SoundManager::musicVolume)
        .Field("sfxVolume", &SoundManager::sfxVolume);
    // Registered by name alone: no field of this component can be set through the registry.
    registry.Register<AudioManager>("AudioManager");
}

// The persistent services of the boot scene and its loaders.
void DeclareServices(engine::ComponentRegistry& registry)
{
    // The five types from here to AdsManager have a name and no fields, so the registry knows them
    // but offers no values to set. A setting added to one of these classes stays out of reach by
    // name until a Field line is added.
    registry.Register<GameManagerUI>("GameManagerUI");
    registry.Register<PlayerPreference>("PlayerPreference");
    registry.Register<AchievementsHandler>("AchievementsHandler");
    registry.Register<PlayFabManager>("PlayFabManager");
    registry.Register<AdsManager>("AdsManager");
    // loadDelay is the only value in this group that can be set by name.
    registry.Register<UIBootScene>("UIBootScene").Field("loadDelay", &UIBootScene::loadDelay);
    registry.Register<LoadGame>("LoadGame");
}

// Besides the fields, this lists the methods that can be called by name. Names match the members
// except "GoBack", which runs CloseWindowsAndGoBack, so a search for the string alone does not
// lead to the code. SubmitUserName is cast to its form without parameters, which fixes the
// overload taken. CallWith is for calls that carry one typed argument: "AddCoinsForTesting" with
// 500 runs c.AddCoinsForTesting(500), and "ChangeLanguage" with LangCode::fr runs
// c.ChangeLanguage(LangCode::fr).
void DeclareIntro(engine::ComponentRegistry& registry)
{
    using C = IntroScreenUIController;
    // The strings repeat the members' spelling exactly, including the small d in langButtondeutsch
    // and the form langButtonPortugues. Tidying a string would cut off whatever still uses the old
    // one. Language buttons come in two sets of six, one for the splash screen and one without
    // that prefix, so another language needs a field in each. Guest name and avatar fields are
    // also doubled: those starting with "update" are separate members, not aliases of the first
    // set.
    registry.Register<C, UIController>("IntroScreenUIController")
        .Field("splashScreenDisplayDuration", &C::splashScreenDisplayDuration)
        .Field("splashScreenStatusLabel", &C::splashScreenStatusLabel)
        .Field("splashscreenLangButtonEnglish", &C::splashscreenLangButtonEnglish)
        .Field("splashscreenLangButtonFrench", &C::splashscreenLangButtonFrench)
        .Field("splashscreenLangButtonItalian", &C::splashscreenLangButtonItalian)
        .Field("splashscreenLangButtondeutsch", &C::splashscreenLangButtondeutsch)
        .Field("splashscreenLangButtonPortugues", &C::splashscreenLangButtonPortugues)
        .Field("splashscreenLangButtonSpanish", &C::splashscreenLangButtonSpanish)
        .Field("selectLangButtons", &C::selectLangButtons)
        .Field("mainMenuProfileNameLabel", &C::mainMenuProfileNameLabel)
        .Field("versionLabel", &C::versionLabel)
        .Field("mainMenuCoinsLabel", &C::mainMenuCoinsLabel)
        .Field("mainMenuProfileImage", &C::mainMenuProfileImage)
        .Field("mainMenuProfileLevelSlider", &C::mainMenuProfileLevelSlider)
        .Field("shareButton", &C::shareButton)
        .Field("achievementsButton", &C::achievementsButton)
        .Field("friendsButton", &C::friendsButton)
        .Field("playerProfileButton", &C::playerProfileButton)
        .Field("leaderboardButton", &C::leaderboardButton)
        .Field("freeCoinsButton", &C::freeCoinsButton)
        .Field("coinCheatButton", &C::coinCheatButton)
        .Field("freeChipsAnimation", &C::freeChipsAnimation)
        .Field("chipsAnimation", &C::chipsAnimation)
        .Field("freeRewardManager", &C::freeRewardManager)
        .Field("localNotificationHandler", &C::localNotificationHandler)
        .Field("guestAvatarPrefab", &C::guestAvatarPrefab)
        .Field("guestAvatarParent", &C::guestAvatarParent)
        .Field("guestAvatarSelectedColor", &C::guestAvatarSelectedColor)
        .Field("guestAvatarDeselectedColor", &C::guestAvatarDeselectedColor)
        .Field("guestNameInputField", &C::guestNameInputField)
        .Field("avatarScrollView", &C::avatarScrollView)
        .Field("updateGuestAvatarParent", &C::updateGuestAvatarParent)
        .Field("updateGuestNameInputField", &C::updateGuestNameInputField)
        .Field("updateAvatarScrollView", &C::updateAvatarScrollView)
        .Field("profileWindowPlayerProfileSprite", &C::profileWindowPlayerProfileSprite)
        .Field("profileWindowPlayerNameLabel", &C::profileWindowPlayerNameLabel)
        .Field("profileWindowPlayerLevelLabel", &C::profileWindowPlayerLevelLabel)
        .Field("profileWindowPlayerCoinsLabel", &C::profileWindowPlayerCoinsLabel)
        .Field("updateProfileButton", &C::updateProfileButton)
        .Field("profileLoader", &C::profileLoader)
        .Field("profileWindowEditNameButton", &C::profileWindowEditNameButton)
        .Field("profileWindowProfileLevelSlider", &C::profileWindowProfileLevelSlider)
        .Field("profileWindowGamePlayedStatsLabel", &C::profileWindowGamePlayedStatsLabel)
        .Field("accountIDLabel", &C::accountIDLabel)
        .Field("accountIDCopiedHintText", &C::accountIDCopiedHintText)
        .Field("toggleMusicTickMark", &C::toggleMusicTickMark)
        .Field("toggleSFXTickMark", &C::toggleSFXTickMark)
        .Field("langButtonEnglish", &C::langButtonEnglish)
        .Field("langButtonFrench", &C::langButtonFrench)
        .Field("langButtonItalian", &C::langButtonItalian)
        .Field("langButtondeutsch", &C::langButtondeutsch)
        .Field("langButtonPortugues", &C::langButtonPortugues)
        .Field("langButtonSpanish", &C::langButtonSpanish)
        .Field("langSelectedColor", &C::langSelectedColor)
        .Field("langDeselectedColor", &C::langDeselectedColor)
        .Field("titleNewsTitleText", &C::titleNewsTitleText)
        .Field("titleNewsBodyText", &C::titleNewsBodyText)
        .Field("adBannerImage", &C::adBannerImage)
        .Field("checkOutButton", &C::checkOutButton)
        .Method("SubmitUserName", static_cast<void (C::*)()>(&C::SubmitUserName))
        .Method("ShowGuestLoginWindow", &C::ShowGuestLoginWindow)
        .Method("ShowPlayerProfileWindow", &C::ShowPlayerProfileWindow)
        .Method("CopyUserID", &C::CopyUserID)
        .Method("ShowUpdateProfileWindow", &C::ShowUpdateProfileWindow)
        .Method("CloseUpdateProfileWindow", &C::CloseUpdateProfileWindow)
        .Method("SubmitUpdateUserName", &C::SubmitUpdateUserName)
        .Method("LogOutFromPlayfab", &C::LogOutFromPlayfab)
        .Method("ShowSettingsScreen", &C::ShowSettingsScreen)
        .Method("ToggleMusic", &C::ToggleMusic)
        .Method("ToggleSFX", &C::ToggleSFX)
        .Method("ShowGameRulesWindow", &C::ShowGameRulesWindow)
        .Method("ShowHowToPlayWindow", &C::ShowHowToPlayWindow)
        .Method("ShowTermsOfUse", &C::ShowTermsOfUse)
        .Method("ShowFacebookPage", &C::ShowFacebookPage)
        .Method("ShowFriendsWindow", &C::ShowFriendsWindow)
        .Method("ShowLeaderboardWindow", &C::ShowLeaderboardWindow)
        .Method("ShowAchievementsWindow", &C::ShowAchievementsWindow)
        .Method("LoadGameScene", &C::LoadGameScene)
        .Method("ShowRewardAd", &C::ShowRewardAd)
        .Method("ShowFreeRewardWindow", &C::ShowFreeRewardWindow)
        .Method("ShowTitleNewsWindow", &C::ShowTitleNewsWindow)
        .Method("ShowMoreGamesWindow", &C::ShowMoreGamesWindow)
        .Method("ShareTheGame", &C::ShareTheGame)
        .Method("SharePrivateRoomCode", &C::SharePrivateRoomCode)
        .Method("CloseAllWindows", &C::CloseAllWindows)
        .Method("GoBack", &C::CloseWindowsAndGoBack)
        .CallWith<int>("AddCoinsForTesting", [](C& c, int amount) { c.AddCoinsForTesting(amount); })
        .CallWith<LangCode>("ChangeLanguage", [](C& c, LangCode code) { c.ChangeLanguage(code); });
}
} // namespace

// The only function here visible to other files; the helpers sit in an unnamed namespace. A new
// component therefore has to be registered in one of the helpers called below, or it stays unknown
// to this registry.
void DeclareMenuComponents(engine::ComponentRegistry& registry)
{
    // Runs first so that the enum names exist before the registrations that use those enums, such
    // as LangCode in "ChangeLanguage".
    DeclareNames();
    // Comes before DeclareIntro, so UIController is already registered when the intro controller
    // names it as its second type.
    DeclareFramework(registry);
    DeclareServices(registry);
    DeclareIntro(registry);
}
