// The menu's road: splash, language, guest name, main menu, settings, back key and play.
#include "ui/IntroScreenUIController.h"

#include "common/EnumNames.h"
#include "common/ExtensionUtils.h"
#include "common/GameSkins.h"
#include "engine/App.h"
#include "engine/Invoke.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "services/AchievementsHandler.h"
#include "services/AdsManager.h"
#include "services/Currency.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/AppScenes.h"
#include "ui/BadWordFilter.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"
#include "ui/GameManagerUI.h"
#include "ui/SoundManager.h"

#include <algorithm>
#include <cctype>

namespace
{
bool OnlineEdition()
{
    return PlayerPreference::IsOnlineEdition();
}

// Adds one step to the achievement. If the account service or its handler is absent the step is
// dropped without notice.
void Achieve(const char* id)
{
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        if (AchievementsHandler* handler = account->achievements.Get())
        {
            handler->IncrementAchievement(id, 1);
        }
    }
}

// Labels are optional in the scene; an unset reference is skipped instead of being an error.
void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}

// The same tolerance for objects, so callers can show or hide a reference without testing it.
void SetShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}
} // namespace

// ---- lifecycle ----------------------------------------------------------------------------------

void IntroScreenUIController::OnCloned(const engine::CloneMap& map)
{
    // The menu is one object of its scene and is never copied; references stay as they are.
    (void)map;
}

// Starts listening for changes to profile, coins, ads and login. The lambdas hold a plain this, so
// every handle is kept and OnDisabled must remove the listeners before the object goes away. The
// base class is enabled first here and disabled last there.
void IntroScreenUIController::OnEnabled()
{
    UIController::OnEnabled();
    mXPListener =
        PlayerProfile::onPlayerXPModifiedEvent.AddListener([this](int xp) { OnPlayerXPModified(xp); });
    mNameListener = PlayerProfile::onPlayerNameUpdatedEvent.AddListener([this](const std::string& name)
                                                                        { OnPlayerNameUpdated(name); });
    mImageListener = PlayerProfile::onPlayerFBImageUpdatedEvent.AddListener(
        [this](const std::string& picture) { OnPlayerFBImageUpdated(picture); });
    // Coins have two sources, the account currency and the offline purse. Both feed the same
    // handler, so the label behaves alike in either edition.
    mCoinsListener =
        Currency::OnPlayerCoinsUpdatedEvent.AddListener([this](int a, int b) { OnPlayerCoinsUpdated(a, b); });
    mOfflineCoinsListener = PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent.AddListener(
        [this](int a, int b) { OnPlayerCoinsUpdated(a, b); });
    mAdLoadedListener =
        AdsManager::OnRewardAdLoadedEvent.AddListener([this](bool loaded) { OnRewardAdLoaded(loaded); });
    // The login event carries more than is needed here; only the success flag is passed on.
    mLoginListener = PlayFabManager::onLoginEvent.AddListener(
        [this](bool success, LoginType, bool, const std::optional<platform::BackendError>&)
        { OnLogin(success); });
}

void IntroScreenUIController::OnDisabled()
{
    PlayerProfile::onPlayerXPModifiedEvent.RemoveListener(mXPListener);
    PlayerProfile::onPlayerNameUpdatedEvent.RemoveListener(mNameListener);
    PlayerProfile::onPlayerFBImageUpdatedEvent.RemoveListener(mImageListener);
    Currency::OnPlayerCoinsUpdatedEvent.RemoveListener(mCoinsListener);
    PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent.RemoveListener(mOfflineCoinsListener);
    AdsManager::OnRewardAdLoadedEvent.RemoveListener(mAdLoadedListener);
    PlayFabManager::onLoginEvent.RemoveListener(mLoginListener);
    // A handle of 0 stands for no listener. Clearing them means a stale handle is not used in a
    // later removal.
    mXPListener = mNameListener = mImageListener = mCoinsListener = mOfflineCoinsListener = 0;
    mAdLoadedListener = mLoginListener = 0;
    // This listener is not added in OnEnabled but on demand around a login, so it has its own pair
    // of methods and may or may not be held at this point.
    UnsubscribeSetupComplete();
    UIController::OnDisabled();
}

void IntroScreenUIController::OnDestroyed()
{
    engine::CancelInvoke(*this, kRateCall);
    engine::CancelInvoke(*this, kKiwaAdsCall);
    // The hooks are static and would outlive the menu. All of them are emptied together; the
    // status hook, which InitApp fills first, serves as the sign that they were set.
    if (PlayFabManager::frontEnd.setSplashStatus)
    {
        PlayFabManager::frontEnd = {};
    }
}

// Can be called repeatedly: the handle test keeps one listener at most. A second one would run
// OnPlayfabSetupComplete twice for one result.
void IntroScreenUIController::SubscribeSetupComplete()
{
    if (mSetupListener == 0)
    {
        mSetupListener = PlayFabManager::onPlayfabSetupCompleteEvent.AddListener(
            [this](bool success) { OnPlayfabSetupComplete(success); });
    }
}

// Harmless when nothing is subscribed. The handle returns to 0 so that SubscribeSetupComplete can
// add the listener again.
void IntroScreenUIController::UnsubscribeSetupComplete()
{
    if (mSetupListener != 0)
    {
        PlayFabManager::onPlayfabSetupCompleteEvent.RemoveListener(mSetupListener);
        mSetupListener = 0;
    }
}

// ---- helpers ------------------------------------------------------------------------------------

void IntroScreenUIController::Alert(LKeys title, LKeys body, LKeys button, std::function<void()> onClose)
{
    // A one-button dialog for translated texts. Both results of the callback are ignored, so
    // onClose runs whichever values the dialog reports, and callers that need no follow-up leave
    // it empty.
    DialogBox::Show(
        Game::GetLocTxt(title), Game::GetLocTxt(body), Game::GetLocTxt(button),
        [onClose = std::move(onClose)](bool, bool)
        {
            if (onClose)
            {
                onClose();
            }
        },
        false, false, 2.0f, false);
}

void IntroScreenUIController::PlayTap()
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->PlayOneShot(AudioClips::ButtonTap, 1.0f);
    }
}

// Trims the ends, folds each inner run of white space into one plain space, then keeps only ASCII
// letters, digits and spaces. "  Ann   Lee_7! " becomes "Ann   Lee_7!", then "Ann Lee_7!", then
// "Ann Lee7". The result can be empty, so callers measure this and not the text as typed.
std::string IntroScreenUIController::CleanName(std::string_view name)
{
    // The cast is needed because isspace has undefined behaviour for negative values, which bytes
    // of non-ASCII text have where char is signed.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0;
    std::size_t end = name.size();
    while (begin < end && space(name[begin]))
    {
        ++begin;
    }
    // Stops at begin, so a name made only of spaces ends with both marks at the same place and
    // yields an empty string.
    while (end > begin && space(name[end - 1]))
    {
        --end;
    }
    std::string single;
    bool inSpace = false;
    for (std::size_t i = begin; i < end; ++i)
    {
        if (space(name[i]))
        {
            // Only the first character of a run adds a space. Tabs and line breaks count as white
            // space too and come out as plain spaces.
            if (!inSpace)
            {
                single += ' ';
            }
            inSpace = true;
            continue;
        }
        inSpace = false;
        single += name[i];
    }
    std::string out;
    for (const char c : single)
    {
        const auto u = static_cast<unsigned char>(c);
        // Each byte of a multi-byte UTF-8 character is 0x80 or above, so such characters are
        // dropped whole. The test also keeps isalnum from accepting those bytes under some locale.
        if (u < 0x80 && (std::isalnum(u) != 0 || c == ' '))
        {
            out += c;
        }
    }
    return out;
}

// ---- scene start and the splash -----------------------------------------------------------------

void IntroScreenUIController::InitApp()
{
    // Prepares everything the menu needs before the first screen is chosen. The account hooks in
    // particular are filled before any login this class starts, so its status texts and alerts
    // have somewhere to go.
    UIController::InitApp();
    SetLabel(versionLabel, "V " + engine::App::Version());
    if (GameManagerUI* app = GameManagerUI::instance.Get())
    {
        app->introScreenUIController = engine::Ref<UIController>(this);
    }
    engine::Ref<IntroScreenUIController> self(this);
    // The account service reaches the menu through these hooks. Those that touch the menu hold a
    // checked reference, while the alert and loading hooks need only the static DialogBox.
    PlayFabManager::frontEnd.setSplashStatus = [self](const std::string& status)
    {
        if (self)
        {
            SetLabel(self->splashScreenStatusLabel, status);
        }
    };
    PlayFabManager::frontEnd.showAlert = [](const std::string& title, const std::string& body,
                                            const std::string& button, std::function<void()> onButton)
    {
        DialogBox::Show(
            title, body, button,
            [onButton = std::move(onButton)](bool, bool)
            {
                // An alert may come without a follow-up, and calling an empty std::function would
                // throw.
                if (onButton)
                {
                    onButton();
                }
            },
            false, false, 2.0f, false);
    };
    PlayFabManager::frontEnd.hideLoadingScreen = [] { DialogBox::HideLoadingScreen(); };
    PlayFabManager::frontEnd.showLoginScreen = [self]
    {
        if (self)
        {
            self->ShowScreen(UIScreens::LoginScreen, {}, false);
        }
    };
    PlayFabManager::frontEnd.showGuestLoginWindow = [self]
    {
        if (self)
        {
            self->ShowGuestLoginWindow();
        }
    };
    if (!CoinCheatAvailable() && coinCheatButton)
    {
        // The button is taken out of the scene when the cheat is unavailable. AddCoinsForTesting
        // makes the same test again for calls that come another way.
        engine::Object::Destroy(coinCheatButton.Get());
    }
    // This call and the next each guard themselves with a flag, so running InitApp again adds
    // neither a second set of listeners nor a second row of avatars.
    WireLanguageButtons();
    SetupGuestAvatars();
    if (checkOutButton && mVisitListener == 0)
    {
        // Kept on the button for good; the tap does something only while a promotion is armed.
        mVisitListener = checkOutButton->onClick.AddListener(
            [self]
            {
                if (self)
                    self->OnVisitKiwaAdsButtonTap();
            });
    }
    // Only looks the link up and stores it; nothing is opened at start.
    GetIosMoreGamesURL(false);
    // A session that is already logged in goes straight to the menu, with no splash and no delayed
    // CloseSplashScreen.
    if (CheckIfLoggedInToCurrentSession(false, {}))
    {
        ContinueToMainMenu();
        return;
    }
    ShowScreen(UIScreens::SplashScreen, {}, true);
    engine::Invoke(*this, kCloseSplashCall, splashScreenDisplayDuration, [this] { CloseSplashScreen(); });
}

// Picks the road after the splash. The online edition with a connection logs a known player in and
// sends others to the login screen; without one, a known player still reaches the menu, while an
// unknown one gets an alert and the app quits. The offline edition looks only at whether a name
// was given before.
void IntroScreenUIController::CloseSplashScreen()
{
    if (OnlineEdition())
    {
        if (Game::isConnectedToInternet())
        {
            if (PlayerPreference::isLoggedIn())
            {
                // Subscribed before Login is called, so a result raised during that call would not
                // be missed.
                SubscribeSetupComplete();
                if (PlayFabManager* account = PlayFabManager::instance.Get())
                {
                    // A name kept by the offline edition on this device has no login type; the
                    // guest login is the one this edition has, and without it the splash would
                    // wait for a setup that never comes.
                    const LoginType type = PlayerPreference::loginType();
                    account->Login(type == LoginType::None ? LoginType::Guest : type);
                }
                // The splash stays up here. OnPlayfabSetupComplete takes the player on to the
                // menu.
                return;
            }
            SubscribeSetupComplete();
            ShowScreen(
                UIScreens::LoginScreen,
                [this]
                {
                    // No avatar is highlighted when the screen opens, so the player has to pick
                    // one.
                    PaintCells(guestAvatars, -1);
                    ShowLoginScreenButtons(false);
                },
                false);
            return;
        }
        if (PlayerPreference::isLoggedIn())
        {
            ContinueToMainMenu();
            return;
        }
        // Quitting hangs on the alert's callback, so the player can read the message first.
        Alert(LKeys::NONET, LKeys::CHECKCONNECTION, LKeys::OK, [] { engine::App::Quit(); });
        return;
    }
    if (PlayerPreference::isLoggedIn())
    {
        ContinueToMainMenu();
        return;
    }
    // The offline edition asks for a name only: no internet check and no language step.
    ShowWindow(
        UIWindows::GuestLoginWindow, [this] { PaintCells(guestAvatars, -1); }, false);
}

// ---- login results --------------------------------------------------------------------------------

void IntroScreenUIController::OnLogin(bool success)
{
    // Only a player with no stored login is sent back to the login screen. For a known player a
    // failed login changes nothing here.
    if (!success && !PlayerPreference::isLoggedIn())
    {
        ShowScreen(UIScreens::LoginScreen, {}, false);
    }
}

// Acts once per subscription, which it gives up first. The menu opens whether or not the setup
// succeeded; only the cross-promotion depends on success.
void IntroScreenUIController::OnPlayfabSetupComplete(bool success)
{
    UnsubscribeSetupComplete();
    ContinueToMainMenu();
    SetupGameSpecificStats();
    if (success)
    {
        // Removes a check still waiting from an earlier setup, so that one at most is pending.
        engine::CancelInvoke(*this, kKiwaAdsCall);
        engine::Invoke(*this, kKiwaAdsCall, 1.0f, [this] { CheckForKiwaAds(); });
    }
}

void IntroScreenUIController::SetupGameSpecificStats()
{
    PlayFabManager* account = PlayFabManager::instance.Get();
    if (account == nullptr)
    {
        return;
    }
    // A stored count is parsed into the local profile. If there is none the profile gets 0 and "0"
    // is written to the account, so that a later lookup has a value to find.
    account->GetLocalPlayerTitleData(Game::PLAYERDATA_GAMESPLAYEDCOUNT,
                                     [account](bool found, const std::string& value)
                                     {
                                         if (found)
                                         {
                                             PlayerProfile::gamesPlayed(PlayFabManager::ParseNumber(value));
                                             return;
                                         }
                                         PlayerProfile::gamesPlayed(0);
                                         account->UpdateUserData(Game::PLAYERDATA_GAMESPLAYEDCOUNT, "0",
                                                                 true);
                                     });
}

// ---- language ---------------------------------------------------------------------------------------

std::vector<engine::Ref<engine::Object>> IntroScreenUIController::LanguageButtons(LangCode code) const
{
    // Each language has two buttons, one for the splash side and one for the settings. A new
    // language needs a case here and a place in the two lists that WireLanguageButtons and
    // UpdateSelectedLangColor loop over.
    switch (code)
    {
    case LangCode::en:
        return {splashscreenLangButtonEnglish, langButtonEnglish};
    case LangCode::fr:
        return {splashscreenLangButtonFrench, langButtonFrench};
    case LangCode::de:
        return {splashscreenLangButtondeutsch, langButtondeutsch};
    case LangCode::es:
        return {splashscreenLangButtonSpanish, langButtonSpanish};
    case LangCode::it:
        return {splashscreenLangButtonItalian, langButtonItalian};
    case LangCode::pt:
        return {splashscreenLangButtonPortugues, langButtonPortugues};
    }
    // Reached only for a value outside the cases above. The empty list makes the callers' loops do
    // nothing.
    return {};
}

void IntroScreenUIController::WireLanguageButtons()
{
    if (mLanguageButtonsWired)
    {
        return;
    }
    // A second pass would add a second listener to each button, and one tap would then run
    // ChangeLanguage twice.
    mLanguageButtonsWired = true;
    engine::Ref<IntroScreenUIController> self(this);
    for (const LangCode code :
         {LangCode::en, LangCode::fr, LangCode::de, LangCode::es, LangCode::it, LangCode::pt})
    {
        for (const auto& button : LanguageButtons(code))
        {
            // Either button of a pair may be unset in the scene or lack a Button component; it is
            // then passed over.
            engine::Button* widget = button ? button->GetComponent<engine::Button>() : nullptr;
            if (widget != nullptr)
            {
                widget->onClick.AddListener(
                    [self, code]
                    {
                        if (self)
                        {
                            self->ChangeLanguage(code);
                        }
                    });
            }
        }
    }
}

// Colours the label inside the button and not the button itself. A button without a label is left
// alone.
void IntroScreenUIController::PaintLanguageButton(const engine::Ref<engine::Object>& button,
                                                  engine::Color color)
{
    if (!button)
    {
        return;
    }
    if (engine::Label* label = button->GetComponentInChildren<engine::Label>(true))
    {
        label->SetColor(color);
    }
}

// Paints all buttons as deselected and then the current pair as selected, so the previously chosen
// language need not be remembered.
void IntroScreenUIController::UpdateSelectedLangColor()
{
    for (const LangCode code :
         {LangCode::en, LangCode::fr, LangCode::de, LangCode::es, LangCode::it, LangCode::pt})
    {
        for (const auto& button : LanguageButtons(code))
        {
            PaintLanguageButton(button, langDeselectedColor);
        }
    }
    for (const auto& button : LanguageButtons(Game::currentLanguage()))
    {
        PaintLanguageButton(button, langSelectedColor);
    }
}

// Stores the choice, switches the language and repaints the buttons. On the login screen it also
// moves the player on, while in the settings it stops after the log entry.
void IntroScreenUIController::ChangeLanguage(LangCode code)
{
    // Must be set before ShowLoginScreenButtons runs below, which would otherwise only show the
    // language buttons again.
    PlayerPreference::defaultLangSelected(true);
    PlayerPreference::defaultSelectedLangCode(code);
    PlayTap();
    Game::SetLanguage(code);
    UpdateSelectedLangColor();
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        account->LogEvent(GameEvents::ChangeLanguage,
                          EventBody("ChangeLanguage", std::string(EnumNames::Name(code))));
    }
    if (Game::uiScreen() == UIScreens::LoginScreen)
    {
        // Comes after SetLanguage, so the tip is looked up in the language just chosen.
        DialogBox::ShowToastMessage(Game::GetLocTxt(LKeys::TIPSELECTLANG), kToastSeconds);
        // A pick on the login screen leads on to the guest window; another pick re-arms the one
        // call rather than adding a second.
        ShowLoginScreenButtons(true);
    }
}

// Decides between language and name. Until a language has been picked it shows the language
// buttons and stops. After that it opens the guest window, either at once or, following a fresh
// pick, after kGuestWindowDelay so that the toast can be read.
void IntroScreenUIController::ShowLoginScreenButtons(bool addDelayToShowToast)
{
    if (!PlayerPreference::defaultLangSelected())
    {
        SetShown(selectLangButtons, true);
        return;
    }
    if (!addDelayToShowToast)
    {
        SetShown(selectLangButtons, false);
        ShowGuestLoginWindow();
        return;
    }
    // Tapping several languages in a row restarts the delay each time, and the guest window opens
    // once, after the last tap.
    engine::CancelInvoke(*this, kGuestWindowCall);
    engine::Invoke(*this, kGuestWindowCall, kGuestWindowDelay,
                   [this]
                   {
                       SetShown(selectLangButtons, false);
                       ShowGuestLoginWindow();
                   });
}

bool IntroScreenUIController::GuestWindowPending() const
{
    return engine::IsInvoking(*this, kGuestWindowCall);
}

// ---- guest login --------------------------------------------------------------------------------------

void IntroScreenUIController::ShowGuestLoginWindow()
{
    // The connection check is handed a callback that quits the app, and the window is not opened
    // when the check fails.
    if (!CheckIfConnectedToInternet(true, [] { engine::App::Quit(); }))
    {
        return;
    }
    ShowWindow(
        UIWindows::GuestLoginWindow, [this] { ScrollStrip(avatarScrollView); }, false);
}

// Slides the strip from 0.3 back to its start over one second, which shows that it can be
// scrolled. The position is set to 0.3 directly as well, so it is right before the first update of
// the tween.
void IntroScreenUIController::ScrollStrip(const engine::Ref<engine::ScrollRect>& strip)
{
    if (!strip)
    {
        return;
    }
    // The parameter is only a reference to the caller's Ref, so the callback takes its own copy
    // and tests it on each update.
    engine::Ref<engine::ScrollRect> target = strip;
    strip->SetHorizontalNormalizedPosition(0.3f);
    engine::Tween::Value(&strip->GetObject(), 0.3f, 0.0f, 1.0f)
        .SetEase(engine::Ease::InOutCirc)
        .OnUpdate(
            [target](float v)
            {
                if (target)
                {
                    target->SetHorizontalNormalizedPosition(v);
                }
            });
}

// Makes one cell per avatar of the skin and appends it to the given list without clearing it. The
// update flag settles where taps go: true leads to SelectUpdateAvatar, false to SelectAvatar.
void IntroScreenUIController::MakeAvatarCells(const engine::Ref<engine::Object>& parent,
                                              std::vector<engine::Ref<UIGuestAvatar>>& cells, bool update)
{
    if (!guestAvatarPrefab || !parent)
    {
        return;
    }
    guestAvatarPrefab->SetActive(false);
    const auto& sprites = QbxUiFramework::GameSkinData::CurrentGameData().guestAvatars;
    engine::Ref<IntroScreenUIController> self(this);
    for (std::size_t i = 0; i < sprites.size(); ++i)
    {
        engine::Object* cell = engine::Object::Instantiate(*guestAvatarPrefab, parent.Get());
        // The template was switched off above and the cell is copied from it, so the cell has to
        // be switched on.
        cell->SetActive(true);
        cell->SetName("Avatar" + std::to_string(i));
        UIGuestAvatar* avatar = cell->GetComponent<UIGuestAvatar>();
        // A cell without this component stays in the strip but gets no picture, no listener and no
        // place in the list.
        if (avatar == nullptr)
        {
            continue;
        }
        if (avatar->avatarSprite)
        {
            avatar->avatarSprite->SetSprite(sprites[i]);
        }
        // Has to equal the position in guestAvatars, because this number is what gets stored as
        // the player's avatar.
        avatar->index = static_cast<int>(i);
        const int index = static_cast<int>(i);
        engine::Ref<engine::Image> background = avatar->bgSprite;
        if (engine::Button* button = cell->GetComponent<engine::Button>())
        {
            button->onClick.AddListener(
                [self, background, index, update]
                {
                    if (!self)
                    {
                        return;
                    }
                    if (update)
                    {
                        self->SelectUpdateAvatar(background, index);
                    }
                    else
                    {
                        self->SelectAvatar(background, index);
                    }
                });
        }
        cells.emplace_back(avatar);
    }
}

// Goes over the whole row, so the old highlight disappears without being tracked. A selected value
// of 2 marks the cell whose index is 2; -1 marks none.
void IntroScreenUIController::PaintCells(std::vector<engine::Ref<UIGuestAvatar>>& cells, int selected)
{
    for (const auto& cell : cells)
    {
        if (cell && cell->bgSprite)
        {
            cell->bgSprite->SetColor(cell->index == selected ? guestAvatarSelectedColor
                                                             : guestAvatarDeselectedColor);
        }
    }
}

// Builds the login strip once. Later visits to the login screen reuse the cells and only repaint
// them.
void IntroScreenUIController::SetupGuestAvatars()
{
    if (mAvatarsBuilt)
    {
        return;
    }
    mAvatarsBuilt = true;
    MakeAvatarCells(guestAvatarParent, guestAvatars, false);
    if (avatarScrollView)
    {
        avatarScrollView->SetHorizontalNormalizedPosition(0.3f);
    }
}

// Writes the pick to the profile at once, unlike SelectUpdateAvatar, because SubmitUserName reads
// it from there.
void IntroScreenUIController::SelectAvatar(const engine::Ref<engine::Image>& background, int index)
{
    (void)background;
    PaintCells(guestAvatars, index);
    PlayerProfile::guestAvatarIndex(index);
}

void IntroScreenUIController::SubmitUserName()
{
    // The offline edition keeps its names on the device: its name entry needs no connection.
    if (OnlineEdition() && !CheckIfConnectedToInternet(true, {}))
    {
        return;
    }
    // An unset input field counts as an empty name and goes through the same checks as a typed
    // one.
    SubmitUserName(guestNameInputField ? guestNameInputField->Text() : std::string());
}

// Has two courses. The offline edition checks only the length, stores the name, marks the player
// as logged in and opens the menu. The online edition also wants an avatar and a name without bad
// words, then logs in as a guest behind the splash.
void IntroScreenUIController::SubmitUserName(const std::string& entered)
{
    const std::string name = CleanName(entered);
    if (!OnlineEdition())
    {
        if (static_cast<int>(name.size()) < kMinNameLength)
        {
            Alert(LKeys::ALERT, LKeys::PLAYERNAMEERROR, LKeys::OK);
            return;
        }
        if (PlayFabManager* account = PlayFabManager::instance.Get())
        {
            account->guestname = name;
        }
        PlayerProfile::playerName(name);
        PlayerPreference::isLoggedIn(true);
        // The window goes first: the main menu is not shown under a name window left open.
        engine::Ref<IntroScreenUIController> self(this);
        HideWindow(UIWindows::GuestLoginWindow,
                   [self]
                   {
                       if (self)
                       {
                           self->ContinueToMainMenu();
                       }
                   });
        return;
    }
    // The value -1 means that no avatar has been picked since logging out or since the start.
    if (PlayerProfile::guestAvatarIndex() == -1)
    {
        Alert(LKeys::ALERT, LKeys::CHOOSESUITABLEAVATAR, LKeys::OK);
        return;
    }
    if (static_cast<int>(name.size()) < kMinNameLength)
    {
        Alert(LKeys::ALERT, LKeys::PLAYERNAMEERROR, LKeys::OK);
        return;
    }
    if (BadWordFilter::ContainsBadWord(name))
    {
        Alert(LKeys::ALERT, LKeys::BADWORDINNAME, LKeys::OK);
        return;
    }
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        // The name is handed to the account before the login starts, so it is in place by the time
        // Login is called.
        account->guestname = name;
    }
    PlayerProfile::playerName(name);
    engine::Ref<IntroScreenUIController> self(this);
    HideWindow(UIWindows::GuestLoginWindow,
               [self]
               {
                   if (!self)
                   {
                       return;
                   }
                   // The order matters: the listener is in place before the login, and Login waits
                   // for the splash's callback, so status texts have a screen to appear on.
                   self->SubscribeSetupComplete();
                   self->ShowScreen(
                       UIScreens::SplashScreen,
                       []
                       {
                           if (PlayFabManager* account = PlayFabManager::instance.Get())
                           {
                               account->Login(LoginType::Guest);
                           }
                       },
                       false);
               });
}

// ---- main menu ------------------------------------------------------------------------------------------

void IntroScreenUIController::ContinueToMainMenu()
{
    engine::Ref<IntroScreenUIController> self(this);
    PlayerProfile::GetLocalPlayerProfileImage(
        [self](const std::string& picture)
        {
            if (self && !picture.empty() && self->mainMenuProfileImage)
            {
                self->mainMenuProfileImage->SetSprite(picture);
            }
        });
    // What stands in this callback runs once the menu is shown. The code after the call does not
    // wait for it and fills buttons, name, coins and level straight away.
    ShowScreen(
        UIScreens::MainMenuScreen,
        [self]
        {
            if (!self)
            {
                return;
            }
            if (self->localNotificationHandler)
            {
                self->localNotificationHandler->CheckForNotificationTap();
            }
            // Coming back to the menu within three seconds would leave two calls waiting; the
            // older one is dropped.
            engine::CancelInvoke(*self, kRateCall);
            engine::Invoke(*self, kRateCall, 3.0f,
                           [self]
                           {
                               if (self)
                                   self->Rate();
                           });
            const AdsManager* ads = AdsManager::instance.Get();
            self->OnRewardAdLoaded(ads != nullptr && ads->rewardVideoReady());
            const PlayFabManager* account = PlayFabManager::instance.Get();
            // The tip about changing the name is meant for a guest whose account is new, and only
            // while this session is logged in.
            if (self->CheckIfLoggedInToCurrentSession(false, {}) && account != nullptr &&
                account->isNewAccount() && PlayerPreference::loginType() == LoginType::Guest)
            {
                DialogBox::ShowToastMessage(Game::GetLocTxt(LKeys::TIPYOUCANCHANGEUSERNAME), kToastSeconds);
            }
        },
        false);
    // These five buttons lead to features of the online edition and are hidden in the other.
    const bool online = OnlineEdition();
    for (const auto& button :
         {shareButton, achievementsButton, friendsButton, playerProfileButton, leaderboardButton})
    {
        SetShown(button, online);
    }
    // The name is shortened for the menu only; the stored one stays whole.
    SetLabel(mainMenuProfileNameLabel,
             ExtensionUtils::Truncate(PlayerProfile::playerName(), kMainMenuNameLength));
    SetLabel(mainMenuCoinsLabel, std::to_string(PlayerProfile::totalCoins()));
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->StartAdManager();
    }
    RefreshLevelBar(mainMenuProfileLevelSlider, true);
    const AdsManager* ads = AdsManager::instance.Get();
    // The animation is chosen directly instead of through OnRewardAdLoaded, which ignores calls
    // until the UI state is the main menu, and that state is set only below.
    ToggleRewardAdReadyFlash(ads != nullptr && ads->rewardVideoReady() ? REWARDADENABLEDKEY
                                                                       : REWARDADDISABLEDKEY,
                             engine::ClipLoop::Loop, false);
    Game::SetUIState(UIScreens::MainMenuScreen);
    if (AdsManager* banner = AdsManager::instance.Get(); banner != nullptr && banner->showingBannerAd())
    {
        banner->HideBanner();
    }
    // HandleBack ignores the back key while this is true, so it is cleared once the menu has been
    // set up.
    Game::tweeningUI = false;
}

// Asks for the level and moves the bar to it. The parameter is a reference to the caller's Ref, so
// a copy is taken for the callbacks.
void IntroScreenUIController::RefreshLevelBar(const engine::Ref<engine::Slider>& slider,
                                              bool advanceAchievements)
{
    engine::Ref<engine::Slider> bar = slider;
    Game::GetPlayerLevel(
        [bar, advanceAchievements](int, float normalized, bool levelledUp, float, float)
        {
            if (bar)
            {
                const float from = bar->Value();
                // A bar at 0.8 that must go to 0.1 falls back in 0.1 seconds, while a climb from
                // 0.1 to 0.5 takes one second.
                engine::Tween::Value(&bar->GetObject(), from, normalized, normalized < from ? 0.1f : 1.0f)
                    .SetEase(engine::Ease::InCubic)
                    .SetDelay(0.5f)
                    .OnUpdate(
                        [bar](float v)
                        {
                            if (bar)
                            {
                                bar->SetValueWithoutNotify(v);
                            }
                        });
            }
            // One level gained adds a step to each of the three achievements. The work is done
            // outside the test of the bar, so it happens even without a slider.
            if (advanceAchievements && levelledUp)
            {
                Achieve("completelevel2");
                Achieve("completelevel5");
                Achieve("completelevel10");
            }
        });
}

// The number that comes with the event is not used, since GetPlayerLevel supplies all the values
// the bar needs.
void IntroScreenUIController::OnPlayerXPModified(int)
{
    RefreshLevelBar(mainMenuProfileLevelSlider, true);
}

void IntroScreenUIController::OnPlayerNameUpdated(const std::string& name)
{
    SetLabel(mainMenuProfileNameLabel, ExtensionUtils::Truncate(name, kMainMenuNameLength));
}

// An empty picture keeps the present one on the menu.
void IntroScreenUIController::OnPlayerFBImageUpdated(const std::string& picture)
{
    if (!picture.empty() && mainMenuProfileImage)
    {
        mainMenuProfileImage->SetSprite(picture);
    }
}

void IntroScreenUIController::OnPlayerCoinsUpdated(int previous, int current)
{
    if (mainMenuCoinsLabel)
    {
        engine::Ref<engine::Label> label = mainMenuCoinsLabel;
        // Stops a count still running, since two would write the same label in turn. If 100 to 150
        // is cut short by a change from 150 to 120, the label goes on from 150.
        engine::Tween::Cancel(mCoinTween);
        mCoinTween = engine::Tween::Value(&mainMenuCoinsLabel->GetObject(), static_cast<float>(previous),
                                          static_cast<float>(current), 1.0f)
                         .SetEase(engine::Ease::OutCubic)
                         .SetDelay(0.1f)
                         .OnUpdate(
                             [label](float v)
                             {
                                 if (label)
                                 {
                                     // The cast drops the fraction, so 137.6 on the way from 100
                                     // to 150 is shown as 137.
                                     label->SetText(std::to_string(static_cast<long long>(v)));
                                 }
                             })
                         .Id();
    }
    // Plays only for a real change and not while the clip is already running, so quick changes in
    // a row share one animation.
    if (chipsAnimation && chipsAnimation->GetClip() && previous != current && !chipsAnimation->IsPlaying())
    {
        chipsAnimation->Play(current > previous ? "com_coin_add" : "com_coin_deduct", engine::ClipLoop::Once,
                             false);
    }
}

// ---- settings -----------------------------------------------------------------------------------------

void IntroScreenUIController::ShowSettingsScreen()
{
    ShowScreen(UIScreens::SettingsScreen, {}, false);
    // Colours and ticks are refreshed on each opening, because the language and sound settings can
    // also be changed elsewhere.
    UpdateSelectedLangColor();
    SetShown(toggleMusicTickMark, PlayerPreference::isMusicEnabled());
    SetShown(toggleSFXTickMark, PlayerPreference::isSFXEnabled());
}

// The sound service does the switching where there is one; without it only the preference is
// flipped. The tick is then drawn from the stored preference, so it shows what was saved.
void IntroScreenUIController::ToggleMusic()
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->ToggleMusic();
    }
    else
    {
        PlayerPreference::isMusicEnabled(!PlayerPreference::isMusicEnabled());
    }
    SetShown(toggleMusicTickMark, PlayerPreference::isMusicEnabled());
}

// Works as ToggleMusic does, with the effects setting.
void IntroScreenUIController::ToggleSFX()
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->ToggleFX();
    }
    else
    {
        PlayerPreference::isSFXEnabled(!PlayerPreference::isSFXEnabled());
    }
    SetShown(toggleSFXTickMark, PlayerPreference::isSFXEnabled());
}

void IntroScreenUIController::ShowGameRulesWindow()
{
    ShowWindow(UIWindows::GameRulesWindow, {}, false);
}

void IntroScreenUIController::ShowHowToPlayWindow()
{
    ShowWindow(UIWindows::HowToPlayWindow, {}, false);
}

void IntroScreenUIController::ShowTermsOfUse()
{
    if (!CheckIfConnectedToInternet(true, {}))
    {
        return;
    }
    engine::App::OpenUrl(QbxUiFramework::GameSkinData::CurrentGameData().privacyPolicyURL);
}

void IntroScreenUIController::ShowFacebookPage()
{
    if (!CheckIfConnectedToInternet(true, {}))
    {
        return;
    }
    engine::App::OpenUrl(QbxUiFramework::GameSkinData::CurrentGameData().facebookPageURL);
    // Adds a step each time the link is opened; the code does not learn whether the page was
    // liked.
    Achieve("likefacebookpage");
}

// ---- list windows -------------------------------------------------------------------------------------

void IntroScreenUIController::ShowFriendsWindow()
{
    // The login check is evaluated only with a connection, and the window opens when both pass.
    // The leaderboard and achievements windows follow the same pattern.
    if (CheckIfConnectedToInternet(true, {}) && CheckIfLoggedInToCurrentSession(true, {}))
    {
        ShowWindow(UIWindows::FriendsWindow, {}, false);
    }
}

void IntroScreenUIController::ShowLeaderboardWindow()
{
    if (CheckIfConnectedToInternet(true, {}) && CheckIfLoggedInToCurrentSession(true, {}))
    {
        ShowWindow(UIWindows::LeaderboardWindow, {}, false);
    }
}

void IntroScreenUIController::ShowAchievementsWindow()
{
    if (CheckIfConnectedToInternet(true, {}) && CheckIfLoggedInToCurrentSession(true, {}))
    {
        ShowWindow(UIWindows::AchievementsWindow, {}, false);
    }
}

// ---- back key -----------------------------------------------------------------------------------------

void IntroScreenUIController::HandleBack()
{
    // While a screen is moving or the loading screen is up the key does nothing, so a transition
    // is not started in the middle of another.
    if (Game::tweeningUI || DialogBox::showingLoadingScreen())
    {
        return;
    }
    // A dialog lies over everything else, so it is dealt with before windows and screens, and
    // closing it this way runs its cancel callback.
    if (DialogBox::showingDialog())
    {
        DialogBox::CloseDialogWithCancelCallback();
        return;
    }
    const UIScreens screen = Game::uiScreen();
    // Relies on the numeric order of UIScreens: from SettingsScreen upwards, back first closes
    // open windows and then goes to the screen numbered one lower. Reordering that enum or
    // inserting a screen changes where the key leads.
    if (static_cast<int>(screen) >= static_cast<int>(UIScreens::SettingsScreen))
    {
        if (IsAnyWindowOpen())
        {
            HideAllWindows(false);
            return;
        }
        ShowScreen(static_cast<UIScreens>(static_cast<int>(screen) - 1), {}, false);
        return;
    }
    // There is nothing to go back to from the splash, and its timed call or the login moves it on.
    if (screen == UIScreens::SplashScreen)
    {
        return;
    }
    const UIWindow* guest = GetWindow(UIWindows::GuestLoginWindow);
    if (guest != nullptr && guest->IsActive())
    {
        // Leaving the name window brings back the language buttons, which ShowLoginScreenButtons
        // had hidden.
        SetShown(selectLangButtons, true);
        HideWindow(UIWindows::GuestLoginWindow, {});
        return;
    }
    // Tested before the general case because this window has its own way of closing, which
    // restores the stored avatar. HideAllWindows would pass that over.
    const UIWindow* update = GetWindow(UIWindows::UpdateProfileWindow);
    if (update != nullptr && update->IsActive())
    {
        CloseUpdateProfileWindow();
        return;
    }
    if (IsAnyWindowOpen())
    {
        HideAllWindows(false);
        return;
    }
    // Reached only on a screen before the settings with nothing open. The ad is asked for 0.7
    // seconds later, whatever the player answers in the dialog below.
    engine::Invoke(*this, kExitInterstitialCall, 0.7f,
                   []
                   {
                       if (AdsManager* ads = AdsManager::instance.Get())
                       {
                           ads->ShowAndroidExitInterstitial();
                       }
                   });
    DialogBox::Show(
        Game::GetLocTxt(LKeys::QUIT), Game::GetLocTxt(LKeys::QUITCONFIRMATION), Game::GetLocTxt(LKeys::QUIT),
        Game::GetLocTxt(LKeys::CANCEL),
        [](bool yes, bool)
        {
            if (yes)
            {
                // Preferences are written out before quitting, so the latest changes are not left
                // unsaved.
                engine::Prefs::Save();
                engine::App::Quit();
            }
        },
        false, false, true, false);
}

// ---- play -------------------------------------------------------------------------------------------------

void IntroScreenUIController::LoadGameScene()
{
    AppScenes::LoadGameScene();
}

void IntroScreenUIController::AddCoinsForTesting(int amount)
{
    // Checked here as well as for the button, so a call from anywhere else adds nothing when the
    // cheat is unavailable.
    if (CoinCheatAvailable())
    {
        PlayerProfile::AddCoins(amount);
    }
}

// Makes the file-local SetLabel reachable as a member, which the profile and news code in the
// class's other source files uses.
void IntroScreenUIController::SetLabelText(const engine::Ref<engine::Label>& label, const std::string& text)
{
    SetLabel(label, text);
}
