// The game scene's own screens: title, profile set-up, mode and seat count, new-or-continue,
// settings and help, pause, the exit dialog, and entering and leaving a match. The screen id is
// bookkeeping for the back key; showing and hiding is done on the screen objects.
#include "common/LandvellConstants.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "scene/Board.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/LostGameController.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/ProfileHandler.h"
#include "scene/SelectPlayerController.h"
#include "scene/UIManager.h"
#include "scene/WonGameController.h"
#include "services/AdsManager.h"
#include "services/PlayFabServiceManager.h"
#include "ui/AudioManager.h"
#include "ui/GameSceneUIController.h"

namespace QBX::Tessera::Landvell
{
namespace
{
using Screen = UI::ScreenID;

// NewGame loads and unloads scenes by these build indices, so they must match the scene order of
// the build. The error text in NewGame spells out the 2 and has to change with it.
constexpr int kMenuSceneIndex = 1;
constexpr int kGameSceneIndex = 2;

void ShowInterstitial()
{
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->ShowInterstitial(false);
    }
}

void TapSound(GameManager* game)
{
    // Lets the button handlers pass mGame on unchecked; without a game the tap is silent.
    if (game != nullptr)
    {
        game->PlayButtonTapSound();
    }
}

// The mode a mode button picks; a private room runs in online mode with its flag set.
void PickMode(GameManager* game, GameProvix::GameMode mode, bool privateRoom)
{
    if (game != nullptr)
    {
        // Both fields are written on each pick, so the flag of a private room chosen earlier does
        // not stay on when another mode follows. BackButtonHandler reads it on the seat-count
        // screen.
        game->mIsPrivateRoom = privateRoom;
        game->mMode = mode;
    }
}
} // namespace

// ---- Showing and hiding screens ----

const std::array<engine::Ref<engine::Object> UIManager::*, 24> UIManager::kClearedScreens = {
    &UIManager::mVersusPlayerScreen,    &UIManager::mMatchMakerScreen,
    &UIManager::mLeaveMMScreen,         &UIManager::mGameScreen,
    &UIManager::mGameScreenx2,          &UIManager::mPauseScreen,
    &UIManager::mLostGameScreen,        &UIManager::mWonGameScreen,
    &UIManager::mWonLostScreenx2,       &UIManager::mExitGameScreen,
    &UIManager::mProfileScreen,         &UIManager::mCreateOrJoinRoomScreen,
    &UIManager::mCreatingRoomScreen,    &UIManager::mRoomCreationFailedScreen,
    &UIManager::mRoomCreatedScreen,     &UIManager::mWaitingForOthersScreen,
    &UIManager::mJoinPrivateRoomScreen, &UIManager::mJoiningRoomScreen,
    &UIManager::mInvalidRoomCodeScreen, &UIManager::mNoInternetScreen,
    &UIManager::mSettingsScreen,        &UIManager::mLostConnectionScreen,
    &UIManager::mProfileCreateScreen,   &UIManager::mLatestBuildScreen,
};

// An unset reference is skipped, which lets callers list screens that a scene may not have and
// pass {} where there is nothing to hide or show.
void UIManager::Shown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

bool UIManager::IsShown(const engine::Ref<engine::Object>& object)
{
    // Asks for the state in the hierarchy, so an object that is switched on under a hidden parent
    // counts as not shown.
    return object && object->ActiveInHierarchy();
}

void UIManager::SwitchScreen(Screen id, const engine::Ref<engine::Object>& left,
                             const engine::Ref<engine::Object>& entered)
{
    // Hides before it shows, so a call with the same object on both sides leaves it visible.
    // mPreviousScreen is not touched, so a later Uncover would still use the id saved by the last
    // cover.
    mCurrentScreen = id;
    Shown(left, false);
    Shown(entered, true);
}

void UIManager::CoverScreen(Screen id, const engine::Ref<engine::Object>& overlay)
{
    // One level is remembered. From Title, the exit dialog saves Title and Uncover brings it back;
    // a second cover opened over the first would replace the saved id with that of the first.
    mPreviousScreen = mCurrentScreen;
    mCurrentScreen = id;
    Shown(overlay, true);
}

void UIManager::Uncover(const engine::Ref<engine::Object>& overlay)
{
    mCurrentScreen = mPreviousScreen;
    Shown(overlay, false);
}

// The shared entry to the seat-count screen. The caller gives the screen it comes from and the
// text for the play button, since the label would otherwise keep the text of the last visit.
void UIManager::OpenSeatCount(const engine::Ref<engine::Object>& left, const char* playLabel)
{
    SwitchScreen(Screen::VersusPlayer, left, mVersusPlayerScreen);
    if (mSelectPlayerController != nullptr && mSelectPlayerController->mPlayText)
    {
        mSelectPlayerController->mPlayText->SetText(playLabel);
    }
}

// ---- Start-up and the local profile ----

void UIManager::OnFirstFrame()
{
    // Comes first because ProfileSetupActivity, further down, reads the loaded profile from
    // LocalPlayerProfile.
    LocalPlayerProfile::EnsureInstance();
    if (mGame != nullptr && (mGame->mPlayerCount > 0 || !mGame->IsPreGame()))
    {
        // The seats were set up before the scene's first frame: a match launched straight from
        // the build opens in the match.
        mCurrentScreen = Screen::Game;
        return;
    }
    // The reset shows the title, and ProfileSetupActivity may then replace it with the profile
    // set-up, so the reset has to come before it.
    ResetScreensAndWindows();
    RefreshSoundSwitches();
    ProfileSetupActivity();
}

void UIManager::OnDestroyed()
{
    // A pause must not outlive its scene.
    FreezeMatch(false);
}

void UIManager::Tick()
{
    engine::Input& input = engine::Runtime::Current().Input();
    // The HUD over the match answers the press while its own dialog, window or pause shows.
    if (input.BackKeyDown() && !GameSceneUIController::HudWantsBackKey())
    {
        // The press is marked as used before it is handled, so one press is not answered a second
        // time elsewhere in the frame.
        input.UseBackKey();
        BackButtonHandler();
    }
}

void UIManager::ResetScreensAndWindows()
{
    mCurrentScreen = Screen::Title;
    Shown(mTitleScreen, true);
    // kClearedScreens leaves out the title, shown just above, and the windows and notices in the
    // second list, which CloseOtherScreens does not hide.
    for (engine::Ref<engine::Object> UIManager::*screen : kClearedScreens)
    {
        Shown(this->*screen, false);
    }
    for (const engine::Ref<engine::Object>* screen :
         {&mNewGameOrContinueScreen, &mPhotonUpdateScreen, &mHelpWindow, &mHelpWindow2, &mLeavePostGame,
          &mOnlineNotAvailableScreen, &mInvalidRoomCode})
    {
        Shown(*screen, false);
    }
    ResetPlayerObjects();
    if (mBoard != nullptr)
    {
        mBoard->OnResetBoardUI();
    }
}

void UIManager::ResetPlayerObjects()
{
    for (const auto& tab : mPlayerObject)
    {
        if (tab)
        {
            tab->GetObject().SetActive(false);
        }
    }
}

bool UIManager::IsProfileSetup() const
{
    // The mark is the exact text "True", as written by OnProfileSetupComplete; a missing or
    // different value counts as not set up.
    return engine::Prefs::GetString("ProfileSetup") == "True";
}

void UIManager::SetTitleProfile(const std::string& name, const std::string& photo)
{
    if (mTitleProfileName)
    {
        mTitleProfileName->SetText(name);
    }
    if (mTitleProfilePhoto)
    {
        mTitleProfilePhoto->SetSprite(photo);
    }
}

void UIManager::ProfileSetupActivity()
{
    if (!IsProfileSetup())
    {
        ShowSetupProfile();
        return;
    }
    // The edit button is locked while the profile is being put together and unlocked by the lambda
    // below, once the game and the title have their name and picture.
    if (mEditProfileButton)
    {
        mEditProfileButton->SetInteractable(false);
    }
    auto profile = [this](const std::string& photo)
    {
        if (mGame != nullptr)
        {
            // The three identity strings go in the order name, mode, id. They share one type, so
            // the compiler would not notice a swap, and LoadProfile in OnEditProfile takes a
            // different order: name, photo, id, mode.
            mGame->SetPlayerProfile(mName, mMode, mID, photo);
        }
        SetTitleProfile(mName, photo);
        if (mEditProfileButton)
        {
            mEditProfileButton->SetInteractable(true);
        }
    };
    // A loaded profile is reused when it has a picture of its own. One that still shows the
    // default avatar takes the stored route, where the picture is worked out again from the login
    // mode and id.
    if (LocalPlayerProfile::IsProfileLoaded && LocalPlayerProfile::Photo != mDefaultAvatar)
    {
        mName = LocalPlayerProfile::Name;
        mMode = LocalPlayerProfile::LoginMode;
        mID = LocalPlayerProfile::ProfileID;
        profile(LocalPlayerProfile::Photo);
    }
    else
    {
        mMode = engine::Prefs::GetString("LocalPlayer_Mode");
        mName = engine::Prefs::GetString("LocalPlayer_Name");
        mID = engine::Prefs::GetString("LocalPlayer_ID");
        if (mMode == "Facebook")
        {
            // The social network's picture comes with the online services; until then the
            // download always falls back to the default avatar.
            profile(mDefaultAvatar);
        }
        else if (mMode == "Guest")
        {
            // An id that names no guest picture shows the default avatar.
            profile(GuestPictureFor(mID));
        }
    }
    // The profile handler's service manager is preferred and this manager's own one is the
    // fallback. The login comes last because it needs mName, mMode and mID from one of the
    // branches above.
    PlayFabServiceManager* playFab = mProfileHandler != nullptr && mProfileHandler->mPlayFab != nullptr
                                         ? mProfileHandler->mPlayFab
                                         : mPlayFab;
    if (playFab != nullptr)
    {
        playFab->Login(mName, mMode, mID);
    }
}

void UIManager::ShowSetupProfile()
{
    // The guest set-up works offline; only the social login asks for the internet.
    SwitchScreen(Screen::ProfileCreate, mTitleScreen, mProfileCreateScreen);
}

void UIManager::OnSetupProfile()
{
    // The title is hidden separately because SwitchScreen hides just one screen, here the set-up
    // page. The back button appears only once a profile exists, since before that there is no
    // finished profile to return to.
    Shown(mTitleScreen, false);
    SwitchScreen(Screen::ProfileEdit, mProfileCreateScreen, mProfileScreen);
    Shown(mProfileBackButtonObject, IsProfileSetup());
}

void UIManager::OnEditProfile()
{
    TapSound(mGame);
    SwitchScreen(Screen::ProfileEdit, mTitleScreen, mProfileScreen);
    // The edit page is filled from the game's current profile and not from the stored values, so
    // it shows the same data as the match.
    if (mProfileHandler != nullptr && mGame != nullptr)
    {
        const GameManager::PlayerProfile& p = mGame->mPlayerProfile;
        mProfileHandler->LoadProfile(p.mName, p.mPhoto, p.mID, p.mMode);
    }
    Shown(mProfileBackButtonObject, IsProfileSetup());
}

void UIManager::OnProfileSetupComplete(const std::string& mode, const std::string& id,
                                       const std::string& name, const std::string& photo)
{
    // Keeps three copies in step: this manager's fields, the game's profile and the stored values.
    // ProfileSetupActivity reads the stored ones at the next start, so a key renamed here must be
    // renamed there. The picture is not stored; it is found again from the mode and id.
    engine::Prefs::SetString("ProfileSetup", "True");
    mCurrentScreen = Screen::Title;
    mMode = mode;
    mID = id;
    mName = name;
    if (mGame != nullptr)
    {
        mGame->SetPlayerProfile(name, mode, id, photo);
    }
    SetTitleProfile(name, photo);
    engine::Prefs::SetString("LocalPlayer_Mode", mode);
    engine::Prefs::SetString("LocalPlayer_ID", id);
    engine::Prefs::SetString("LocalPlayer_Name", name);
    engine::Prefs::Save();
    if (mEditProfileButton)
    {
        mEditProfileButton->SetInteractable(true);
    }
    SwitchScreen(Screen::Title, mProfileScreen, mTitleScreen);
}

// ---- Overlays that remember the covered screen ----

void UIManager::OnNoInternet()
{
    CoverScreen(Screen::NoInternet, mNoInternetScreen);
}

void UIManager::BackFromNoInternet()
{
    Uncover(mNoInternetScreen);
}

void UIManager::OnOnlineNotAvailable()
{
    Shown(mOnlineNotAvailableScreen, true);
}

void UIManager::CloseOnlineNotAvailable()
{
    TapSound(mGame);
    Shown(mOnlineNotAvailableScreen, false);
}

void UIManager::OpenLatestBuildMessage()
{
    CoverScreen(Screen::UpdateGame, mLatestBuildScreen);
}

void UIManager::HideLatestBuildMessage()
{
    Uncover(mLatestBuildScreen);
}

void UIManager::OnBackFromUpdateGame()
{
    HideLatestBuildMessage();
}

void UIManager::UpdateGame()
{
    if (!mStorePageAddress.empty())
    {
        engine::App::OpenUrl(mStorePageAddress + "/store/apps/details?id=" + engine::App::Identifier());
    }
}

void UIManager::OnShowPhotonUpdate()
{
    CoverScreen(Screen::PhotonUpdate, mPhotonUpdateScreen);
}

void UIManager::OnHidePhotonUpdate()
{
    Uncover(mPhotonUpdateScreen);
}

// ---- Modes ----

void UIManager::StartSingleplayer()
{
    // Without a saved game there is nothing to continue, so the choice is skipped. OnNewGame plays
    // the tap sound itself, which is why this branch leaves before the one below. Only the value 1
    // counts as saved.
    if (engine::Prefs::GetInt("GameSaved", 0) != 1)
    {
        OnNewGame();
        return;
    }
    TapSound(mGame);
    PickMode(mGame, GameProvix::GameMode::Singleplayer, false);
    SwitchScreen(Screen::NewOrContinue, mTitleScreen, mNewGameOrContinueScreen);
}

void UIManager::OnNewGame()
{
    TapSound(mGame);
    PickMode(mGame, GameProvix::GameMode::Singleplayer, false);
    Shown(mNewGameOrContinueScreen, false);
    OnOpenSelectPlayer();
}

void UIManager::StartLocalMultiplayer()
{
    TapSound(mGame);
    PickMode(mGame, GameProvix::GameMode::LocalMultiplayer, false);
    OnOpenSelectPlayer();
}

// Not a plain test: when it returns true it has already opened the overlay that explains why. The
// connection is checked before the version, so at most one overlay opens. Without a game the
// version check is skipped.
bool UIManager::OnlinePlayBlocked()
{
    if (!GameManager::IsConnectedToInternet())
    {
        OnNoInternet();
        return true;
    }
    if (mGame != nullptr && PlayFabServiceManager::IsPhotonVersionOutdated(mGame->PhotonVersion))
    {
        OnShowPhotonUpdate();
        return true;
    }
    return false;
}

void UIManager::StartOnlineMultiplayer()
{
    TapSound(mGame);
    // Checked before PickMode, so a blocked tap leaves the mode and the private-room flag as they
    // were.
    if (OnlinePlayBlocked())
    {
        return;
    }
    PickMode(mGame, GameProvix::GameMode::OnlineMultiplayer, false);
    OnOpenSelectPlayer();
}

void UIManager::StartPrivateOnlineMultiplayer()
{
    TapSound(mGame);
    if (OnlinePlayBlocked())
    {
        return;
    }
    // The flag must be set before the room screens open: the seat-count screen reached from there
    // uses it to send the back key to the room choice and not to the title.
    PickMode(mGame, GameProvix::GameMode::OnlineMultiplayer, true);
    OnCreateOrJoinRoom();
}

void UIManager::OnOpenSelectPlayer()
{
    OpenSeatCount(mTitleScreen, "PLAY");
}

// ---- Entering the match ----

void UIManager::StartGame()
{
    // Common end of the roads into a match, also called by OnlineMatchFound. The chat button is
    // switched off for offline play, but an online match does not switch it on here.
    mCurrentScreen = Screen::Game;
    if (mGame != nullptr && mBoard != nullptr && !mGame->IsOnline())
    {
        // Chat is for online matches.
        if (mBoard->mBoardUI.mChatButton)
        {
            mBoard->mBoardUI.mChatButton->GetObject().SetActive(false);
        }
    }
    if (mGame != nullptr)
    {
        mGame->OnGameStarted();
    }
    // Every menu screen goes, whichever road led here: a launch straight from the build passes
    // none of them.
    for (const engine::Ref<engine::Object>* screen :
         {&mNewGameOrContinueScreen, &mTitleScreen, &mVersusPlayerScreen, &mProfileCreateScreen,
          &mProfileScreen, &mSettingsScreen, &mExitGameScreen, &mNoInternetScreen, &mHelpWindow,
          &mOnlineNotAvailableScreen, &mMatchMakerScreen, &mCreateOrJoinRoomScreen, &mCreatingRoomScreen,
          &mRoomCreatedScreen, &mWaitingForOthersScreen, &mJoinPrivateRoomScreen, &mJoiningRoomScreen})
    {
        Shown(*screen, false);
    }
    // Lowers the flag that OnLeaveGame raised, so that OnLostConnection reacts again from this
    // match on.
    OnLeavingGameFlag = false;
    Shown(mGameScreen, true);
    InitAnimate();
}

// ---- Pause, settings, help ----

void UIManager::FreezeMatch(bool frozen)
{
    // mFrozeMatch records whether this manager stopped the clock, and a repeated request does
    // nothing. OnDestroyed and OnLeaveGame can therefore ask to unfreeze at any time without
    // touching a time scale that was never frozen from here. Unfreezing sets the scale to 1 and
    // does not restore an earlier value.
    if (frozen == mFrozeMatch)
    {
        return;
    }
    mFrozeMatch = frozen;
    engine::Time::timeScale = frozen ? 0.0f : 1.0f;
}

void UIManager::OnMenuButton()
{
    // Works only in a running match with no other screen id on top, so a tap while paused neither
    // sounds nor pauses again.
    if (mCurrentScreen != Screen::Game || mGame == nullptr || !mGame->IsInGame())
    {
        return;
    }
    mGame->PlayButtonTapSound();
    OnPause();
}

void UIManager::OnPause()
{
    mCurrentScreen = Screen::Pause;
    Shown(mPauseScreen, true);
    // The turn and bid countdowns, the computer's moves and the animations wait behind the
    // pause; an online room plays on.
    FreezeMatch(mGame == nullptr || !mGame->IsOnline());
}

void UIManager::OnBackFromPause()
{
    TapSound(mGame);
    mCurrentScreen = Screen::Game;
    // The help page opened from the pause is hidden too, in case the pause is closed while that
    // page is still up.
    Shown(mHelpWindow2, false);
    Shown(mPauseScreen, false);
    FreezeMatch(false);
}

void UIManager::OnSettingsMenu()
{
    TapSound(mGame);
    SwitchScreen(Screen::Settings, mTitleScreen, mSettingsScreen);
}

void UIManager::OnBackFromSettings()
{
    SwitchScreen(Screen::Title, mSettingsScreen, mTitleScreen);
}

// The help pages lie over the screen they were opened from, which stays shown.
void UIManager::OpenHelpWindow()
{
    SwitchScreen(Screen::Help, {}, mHelpWindow);
}

void UIManager::CloseHelpWindow()
{
    // The two help windows differ in where they return: this one to the settings, CloseHelp2Window
    // to the pause. Neither calls FreezeMatch, so a match stopped by the pause stays stopped while
    // its help page is read.
    SwitchScreen(Screen::Settings, mHelpWindow, {});
}

void UIManager::OpenHelp2Window()
{
    SwitchScreen(Screen::Help2, {}, mHelpWindow2);
}

void UIManager::CloseHelp2Window()
{
    SwitchScreen(Screen::Pause, mHelpWindow2, {});
}

void UIManager::OnToggleMusic()
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->OnToggleMusic();
    }
    // Read back after the toggle, because the labels show the stored switches and would otherwise
    // lag one tap behind. Without an audio manager the labels are simply written again.
    RefreshSoundSwitches();
}

void UIManager::OnToggleSFX()
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->OnToggleSFX();
    }
    RefreshSoundSwitches();
}

void UIManager::RefreshSoundSwitches()
{
    // The stored switches, which the audio manager follows; both are on until first set.
    const bool music = AudioManager::ReadSwitch(AudioManager::kMusicKey);
    const bool sound = AudioManager::ReadSwitch(AudioManager::kSfxKey);
    for (const auto& label : mMusicSwitchLabels)
    {
        if (label)
        {
            label->SetText(music ? "MUSIC: ON" : "MUSIC: OFF");
        }
    }
    for (const auto& label : mSoundSwitchLabels)
    {
        if (label)
        {
            label->SetText(sound ? "SOUND: ON" : "SOUND: OFF");
        }
    }
}

// ---- Exit ----

void UIManager::OnBackFromTitle()
{
    ShowInterstitial();
    // Reached from the title and from the first profile set-up. CoverScreen saves which of the two
    // it was, and OnHideQuitDialog returns to it.
    CoverScreen(Screen::Exit, mExitGameScreen);
}

void UIManager::OnQuitGame()
{
    TapSound(mGame);
    engine::App::Quit();
}

void UIManager::OnHideQuitDialog()
{
    TapSound(mGame);
    Uncover(mExitGameScreen);
}

// ---- The back key ----

void UIManager::BackButtonHandler()
{
    // Overlays first, one per press.
    if (IsShown(mOnlineNotAvailableScreen))
    {
        CloseOnlineNotAvailable();
        return;
    }
    if (IsShown(mLeavePostGame))
    {
        CancelLeavePostGame();
        return;
    }
    // Comes before the switch so that room, lost-connection and rejoin ids are dealt with there;
    // the switch below sees a press only when that call returned false.
    if (RoomScreensBackButton())
    {
        return;
    }
    switch (mCurrentScreen)
    {
    case Screen::Title:
    case Screen::ProfileCreate:
        OnBackFromTitle();
        break;
    case Screen::NewOrContinue:
        CloseNewOrContinue();
        break;
    case Screen::VersusPlayer:
        // Both kinds of match use the VersusPlayer id, so the flag decides: a private room goes
        // back to the room choice, the others to the title or the saved-game choice.
        if (mGame != nullptr && mGame->mIsPrivateRoom)
        {
            OnBackFromCreateRoom();
        }
        else
        {
            OnBackFromVersusPlayer();
        }
        break;
    case Screen::MatchMaker:
        OnBackFromMatchMaking();
        break;
    case Screen::Game:
        OnBackKeyInGame();
        break;
    case Screen::Pause:
        OnBackFromPause();
        break;
    case Screen::PostGame:
        OnBackFromPostGame();
        break;
    case Screen::Exit:
        OnHideQuitDialog();
        break;
    case Screen::ProfileEdit:
        OnBackFromGuestSetup();
        break;
    case Screen::NoInternet:
        BackFromNoInternet();
        break;
    case Screen::Settings:
        OnBackFromSettings();
        break;
    case Screen::Rematch:
        mCurrentScreen = Screen::Title;
        OnLeaveGame();
        break;
    case Screen::UpdateGame:
        OnBackFromUpdateGame();
        break;
    case Screen::Help:
        CloseHelpWindow();
        break;
    case Screen::Help2:
        CloseHelp2Window();
        break;
    case Screen::PhotonUpdate:
        OnHidePhotonUpdate();
        break;
    default:
        // The room, chat and rejoin screens come with online play; the rejoin ones ignore the key.
        break;
    }
}

void UIManager::OnBackKeyInGame()
{
    if (mBoard == nullptr || mGame == nullptr)
    {
        return;
    }
    // Open windows are asked first, whatever the in-game mode. With a window open during an
    // auction the press goes to OnBackFromGame; with none open it is ignored in an auction and
    // opens the pause in mode None.
    if (!mBoard->mOpenWindows.empty())
    {
        OnBackFromGame();
        return;
    }
    switch (mGame->mIngameMode)
    {
    case GameProvix::IngameMode::None:
        OnPause();
        break;
    case GameProvix::IngameMode::Auction:
        break;
    default:
        OnBackFromGame();
        break;
    }
}

void UIManager::CloseNewOrContinue()
{
    SwitchScreen(Screen::Title, mNewGameOrContinueScreen, mTitleScreen);
}

void UIManager::OnBackFromVersusPlayer()
{
    // Retraces the way in: StartSingleplayer shows the new-or-continue choice only when a saved
    // game exists, so the back key returns there under the same condition and otherwise to the
    // title.
    if (mGame != nullptr && mGame->mMode == GameProvix::GameMode::Singleplayer &&
        engine::Prefs::GetInt("GameSaved", 0) == 1)
    {
        SwitchScreen(Screen::NewOrContinue, mVersusPlayerScreen, mNewGameOrContinueScreen);
        return;
    }
    SwitchScreen(Screen::Title, mVersusPlayerScreen, mTitleScreen);
}

void UIManager::OnBackFromMatchMaking()
{
    // Once the match is about to start the queue can no longer be left.
    const bool ready = mGame != nullptr && mGame->mPhoton && mGame->mPhoton->mMatchReady;
    // Works as a toggle: the first press opens the leave prompt and the next closes it, while the
    // id stays MatchMaker. With the match ready the value is false either way, so a prompt left
    // open is closed as well.
    Shown(mLeaveMMScreen, !ready && !IsShown(mLeaveMMScreen));
}

void UIManager::OnBackFromPostGame()
{
    // The id stays PostGame while the dialog is open. BackButtonHandler looks for the visible
    // dialog first, so the next press cancels it and does not come here again.
    Shown(mLeavePostGame, true);
    // The result effects would play over the leave dialog.
    ShowResultEffects(false);
}

void UIManager::CancelLeavePostGame()
{
    Shown(mLeavePostGame, false);
    ShowResultEffects(true);
}

void UIManager::ShowResultEffects(bool shown)
{
    ResultScreenController* result = nullptr;
    // The first test matters when both references are unset: two null pointers would compare equal
    // and pick the won screen. Anything but the won screen is treated as lost.
    if (mLastResultScreen && mLastResultScreen.Get() == mWonGameScreen.Get())
    {
        result = WonController();
    }
    else
    {
        result = LostController();
    }
    if (result == nullptr)
    {
        return;
    }
    if (shown)
    {
        result->ShowVFX();
    }
    else
    {
        result->HideVFX();
    }
}

void UIManager::OnBackFromGuestSetup()
{
    // A press closes one layer at a time: the picture notice, then the name notice, and only then
    // the page itself.
    if (mProfileHandler != nullptr && IsShown(mProfileHandler->mInvalidImage))
    {
        mProfileHandler->CloseInvalidImage();
        return;
    }
    if (mProfileHandler != nullptr && IsShown(mProfileHandler->mInvalidName))
    {
        mProfileHandler->CloseInvalidName();
        return;
    }
    if (IsProfileSetup())
    {
        SwitchScreen(Screen::Title, mProfileScreen, mTitleScreen);
        return;
    }
    // The first set-up is not finished: the exit dialog, which returns here when closed.
    mCurrentScreen = Screen::Exit;
    // Names ProfileEdit by hand as the screen to come back to, so that Uncover in OnHideQuitDialog
    // returns to this page.
    mPreviousScreen = Screen::ProfileEdit;
    Shown(mExitGameScreen, true);
}

// ---- Leaving a match ----

void UIManager::OnLeavePostGame()
{
    mCurrentScreen = Screen::Title;
    OnLeaveGame();
}

void UIManager::OnLeaveGame()
{
    TapSound(mGame);
    // Must be raised before the Disconnect below; otherwise the drop could be taken for a lost
    // connection and open that screen on the way out.
    OnLeavingGameFlag = true;
    // The time scale belongs to the whole engine and not to the scene, so a match left from the
    // pause has to release it or the menu would start with time standing still.
    FreezeMatch(false);
    if (mGame != nullptr && mGame->IsOnline())
    {
        engine::Prefs::SetInt("Rejoin", 0);
        if (mGame->mPhoton)
        {
            mGame->mPhoton->Disconnect();
        }
    }
    // The two skins differ just in whether the scene change is asked for before or after the
    // advert; both steps run in either case.
    if (LandvellConstants::Skin == LandvellConstants::Skins::Provix)
    {
        ShowInterstitial();
        NewGame();
    }
    else
    {
        NewGame();
        ShowInterstitial();
    }
}

void UIManager::NewGame()
{
    // The loads and the unload are done at the frame's scene step in the order asked: the game
    // scene alone, the menu on top of it, then the game scene goes, which leaves the menu.
    engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
    // Tested before anything is loaded. Without the game scene the method logs the error and asks
    // for no scene change, so the player stays where they are.
    if (!scenes.IsRegistered(kGameSceneIndex))
    {
        engine::Log::Error("The match cannot be left: no scene has build index 2");
        return;
    }
    scenes.LoadScene(kGameSceneIndex, engine::LoadMode::Single);
    if (!scenes.IsRegistered(kMenuSceneIndex))
    {
        // A build without the menu scene restarts the game scene at its title.
        return;
    }
    scenes.LoadScene(kMenuSceneIndex, engine::LoadMode::Additive);
    scenes.UnloadScene(kGameSceneIndex);
}
} // namespace QBX::Tessera::Landvell
