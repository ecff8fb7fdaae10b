#pragma once
// The game scene's screen manager: the tabs, money labels, roll button, board intro, result
// screens and the lost-connection screen, as far as the match needs them now.
#include "engine/ClipPlayer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "scene/VFXComponents.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class PlayerProfileHandler;
class EndGamePlayerProfileHandler;
class TradeController;
class PlayFabServiceManager;

namespace QBX::Tessera::Landvell
{
class GameManager;
class Board;
class WonGameController;
class LostGameController;
class ProfileHandler;
class ProfileController;
class SelectPlayerController;
class Matchmaker;
class PrivateRoomCreatedController;
class WaitingController;
class InvalidRoomController;

class UI
{
  public:
    enum class ScreenID
    {
        Title = 0,
        NewOrContinue = 1,
        VersusPlayer = 2,
        MatchMaker = 3,
        Game = 4,
        Pause = 5,
        PostGame = 6,
        Exit = 7,
        ProfileEdit = 8,
        CreateOrJoinPrivateRoom = 9,
        CreatingRoom = 10,
        RoomCreationFailed = 11,
        PrivateRoomCreated = 12,
        WaitingForOthers = 13,
        JoinPrivateRoom = 14,
        JoiningRoom = 15,
        InvalidRoomCode = 16,
        NoInternet = 17,
        Settings = 18,
        LostConnection = 19,
        ProfileCreate = 20,
        UpdateGame = 21,
        Help = 22,
        Help2 = 23,
        Rematch = 24,
        Chat = 25,
        Rejoining = 26,
        RejoinQuitConfirmation = 27,
        NoInternetToRejoin = 28,
        RonnectToPreviousRoom = 29,
        RoomNoLongerExists = 30,
        RoomNotOpenYet = 31,
        NoInternetToRejoinLaunch = 32,
        PhotonUpdate = 33,
    };
};

// One row of a result screen's standings, as the screen lists them from the top.
struct StandingsRow
{
    int seat = 0;
    int placing = 0;      // 1 for the winner
    std::string standing; // "1st" to "6th"
    std::string name;     // shortened to fit the row
    std::string picture;
    engine::Color color;
    bool isLocal = false; // this device's own seat, except when the device is passed around
};

class UIManager : public engine::Component
{
  public:
    UI::ScreenID mCurrentScreen = UI::ScreenID::Title;
    UI::ScreenID mPreviousScreen = UI::ScreenID::Title;
    bool OnLeavingGameFlag = false;
    bool mPreparingBoard = false;
    bool mBoardReady = false;

    GameManager* mGame = nullptr;
    Board* mBoard = nullptr;
    std::array<engine::Ref<PlayerProfileHandler>, 6> mPlayerObject;
    TradeController* mTrade = nullptr;

    engine::Ref<engine::Object> mTitleScreen;
    engine::Ref<engine::Object> mNewGameOrContinueScreen;
    engine::Ref<engine::Object> mVersusPlayerScreen;
    engine::Ref<engine::Object> mMatchMakerScreen;
    engine::Ref<engine::Object> mGameScreen;
    engine::Ref<engine::Object> mGameScreenx2;
    engine::Ref<engine::Object> mPauseScreen;
    engine::Ref<engine::Object> mWonGameScreen;
    engine::Ref<engine::Object> mLostGameScreen;
    engine::Ref<engine::Object> mWonLostScreenx2;
    engine::Ref<engine::Object> mLastResultScreen;
    engine::Ref<engine::Object> mLostConnectionScreen;
    engine::Ref<engine::Label> mLostConnectionTitle;
    engine::Ref<engine::Label> mLostConnectionText;
    engine::Ref<engine::Object> mWinEndGameParent;
    engine::Ref<engine::Object> mLoseEndGameParent;
    engine::Ref<engine::Object> mEndGamePlayerProfile; // the template of one standings row
    engine::Ref<engine::Object> mRematchScreen;
    engine::Ref<engine::Object> mShowBoardOverlay1;
    engine::Ref<engine::Object> mNotificationParent;
    engine::Ref<engine::Object> mGameSavedAnimator;
    std::vector<std::string> mGuestPictures;
    std::vector<std::string> mPictures;
    engine::RandomStream r{0x6a11e5}; // its own stream: drawing here leaves the match's dice alone
    VFXComponents mVFX;

    // Money label look.
    engine::Color mActiveColorText = engine::Color::White();
    engine::Color mActiveDebtColorText{1.0f, 0.25f, 0.25f, 1.0f};
    engine::Color mInactiveColorText{0.8f, 0.8f, 0.8f, 1.0f};
    std::string mActiveMaterial = "ActiveMaterial";
    std::string mInactiveMaterial = "InactiveMaterial";

    engine::Ref<engine::Button> mRollButton;
    engine::Ref<engine::Label> mRollText;

    engine::Vector3 mVectZero{0, 0, 0};
    engine::Vector3 mVectMidPoint{1, 1.5f, 1};
    engine::Vector3 mVectOne{1, 1, 1};

    // Stands for a player whose picture is unknown; the scene may set its own.
    std::string mDefaultAvatar = "Avatar_0";

    // Tabs and money.
    // The pass-the-device picture of seat i: entry i of mPictures, the default avatar past it.
    std::string FetchGuestPicture(int i) const;
    // The guest picture a stored id names: the entry of mGuestPictures at that decimal index, or
    // the default avatar for text that is no such index.
    std::string GuestPictureFor(std::string_view id) const;
    // The social network's path of a user's public picture at size x size; empty unless the id
    // is digits only, so text from storage never reaches the link unchecked.
    static std::string SocialPicturePath(std::string_view id, int size);
    void SetPlayerName(int id, const std::string& name, const std::string& picture);
    void SetMoneyStats(int id, int oldmoney, int newmoney, bool overrideFlag, bool overrideAnimateFlag);
    static std::string MoneyText(float value);
    void ReflectTurnIndicatorChanges(int index, int count);
    void ToggleDice(bool flag);
    void UpdateRollText(int roll);

    // The intro and the first turn.
    void InitAnimate();
    void OnInitAnimationComplete();
    bool IsPreparingBoard() const { return mPreparingBoard; }

    // Board effects.
    void ShowSalaryVFX();
    void ShowTradeAcceptedVFX();
    void ShowTradeDeclinedVFX();
    void ShowReachedJailVFX() {}
    void OnJailVFX1Complete(engine::ClipPlayer* clip);
    void OnJailVFX2Complete(engine::ClipPlayer* clip);
    std::string FetchRandomGuestPicture();

    // End of a match and lost connection. The standings the result screen shows are read from
    // the knock-out order into mStandings, top row first.
    void OnGameEnded(bool isAWin, bool causeOfDC);
    std::vector<StandingsRow> mStandings;
    static constexpr int kStandingsNameLength = 7;
    static std::string GetStandings(int placing);
    // A standings row made from the row template as the first child of parent, at its origin.
    EndGamePlayerProfileHandler* CreatePlayerLog(engine::Object* parent);
    WonGameController* WonController() const;
    LostGameController* LostController() const;
    // The rematch: the result screens give way to the rematch screen, which gives way to the
    // next match once every seat wants it (offline at once).
    void OnRematch();
    void OnPlayersWantRematch();
    void OnLostConnection(int id);

    // Label material of a money label, as the last SetMoneyStats left it (tests read it).
    const std::string& MoneyMaterial(int id) const { return mMoneyMaterial[static_cast<std::size_t>(id)]; }

    // The back key during a match: closes the top board window (never the bankruptcy-or-repay
    // window), or leaves a build, sell, mortgage or redeem mode.
    void OnBackFromGame();

    // ---- Screens and navigation (UIManagerScreens.cpp) ----
    // The local profile as loaded at start: login mode, name, id.
    std::string mMode;
    std::string mName;
    std::string mID;
    ProfileHandler* mProfileHandler = nullptr;
    SelectPlayerController* mSelectPlayerController = nullptr;
    PlayFabServiceManager* mPlayFab = nullptr;
    engine::Ref<engine::Object> mExitGameScreen;
    engine::Ref<engine::Object> mProfileScreen;
    engine::Ref<engine::Object> mProfileCreateScreen;
    engine::Ref<engine::Object> mNoInternetScreen;
    engine::Ref<engine::Object> mSettingsScreen;
    engine::Ref<engine::Object> mLatestBuildScreen;
    engine::Ref<engine::Object> mPhotonUpdateScreen;
    engine::Ref<engine::Object> mHelpWindow;
    engine::Ref<engine::Object> mHelpWindow2;
    engine::Ref<engine::Object> mLeaveMMScreen;
    engine::Ref<engine::Object> mLeavePostGame;
    // Stands where the online screens will stand: online play is not available yet.
    engine::Ref<engine::Object> mOnlineNotAvailableScreen;
    engine::Ref<engine::Label> mTitleProfileName;
    engine::Ref<engine::Image> mTitleProfilePhoto;
    engine::Ref<engine::Button> mEditProfileButton;
    engine::Ref<engine::Object> mProfileBackButtonObject;
    // The captions of the music and sound switches, which say whether each is on.
    std::vector<engine::Ref<engine::Label>> mMusicSwitchLabels;
    std::vector<engine::Ref<engine::Label>> mSoundSwitchLabels;
    // The store's address before "/store/apps/details?id="; empty opens nothing.
    std::string mStorePageAddress;

    void ResetScreensAndWindows();
    void ProfileSetupActivity();
    bool IsProfileSetup() const;
    void SetTitleProfile(const std::string& name, const std::string& photo);
    void ResetPlayerObjects();
    void ShowSetupProfile();
    void OnSetupProfile();
    void OnEditProfile();
    void OnProfileSetupComplete(const std::string& mode, const std::string& id, const std::string& name,
                                const std::string& photo);
    void OnNoInternet();
    void BackFromNoInternet();
    void StartSingleplayer();
    void OnNewGame();
    void StartLocalMultiplayer();
    void StartOnlineMultiplayer();
    void StartPrivateOnlineMultiplayer();
    // The two checks of both online buttons: no internet opens the no-internet screen, a realtime
    // version the backend has moved past opens the realtime update screen; true when one opened.
    bool OnlinePlayBlocked();
    void OnOpenSelectPlayer();
    void OnOnlineNotAvailable();
    void CloseOnlineNotAvailable();
    void StartGame();
    void OnMenuButton();
    void OnPause();
    void OnToggleMusic();
    void OnToggleSFX();
    void RefreshSoundSwitches();
    void OnSettingsMenu();
    void OpenHelpWindow();
    void CloseHelpWindow();
    void OpenHelp2Window();
    void CloseHelp2Window();
    void OpenLatestBuildMessage();
    void HideLatestBuildMessage();
    void OnBackFromUpdateGame();
    void UpdateGame();
    void OnShowPhotonUpdate();
    void OnHidePhotonUpdate();
    void OnQuitGame();
    void OnHideQuitDialog();
    void OnLeaveGame();
    void OnLeavePostGame();
    void CancelLeavePostGame();
    // Hides or shows again the effects of the result screen shown last.
    void ShowResultEffects(bool shown);
    void BackButtonHandler();
    void OnBackFromTitle();
    void CloseNewOrContinue();
    void OnBackFromVersusPlayer();
    void OnBackFromPause();
    void OnBackFromPostGame();
    void OnBackFromSettings();
    void OnBackFromGuestSetup();
    void OnBackFromMatchMaking();
    // The back key on the game screen: the top window, a board mode, or the pause screen.
    void OnBackKeyInGame();
    // The match stands still behind the pause screen, except online, where the room plays on.
    bool IsMatchFrozen() const { return mFrozeMatch; }

    // ---- Room, matchmaking and connection screens (UIManagerRoomScreens.cpp) ----
    engine::Ref<engine::Object> mCreateOrJoinRoomScreen;
    engine::Ref<engine::Object> mCreatingRoomScreen;
    engine::Ref<engine::Object> mRoomCreationFailedScreen;
    engine::Ref<engine::Object> mRoomCreatedScreen;
    engine::Ref<engine::Object> mWaitingForOthersScreen;
    engine::Ref<engine::Object> mJoinPrivateRoomScreen;
    engine::Ref<engine::Object> mJoiningRoomScreen;
    engine::Ref<engine::Object> mInvalidRoomCodeScreen;
    engine::Ref<engine::Object> mInvalidRoomCode;
    engine::Ref<engine::Object> mReconnectToRoomScreen;
    engine::Ref<engine::Object> mRoomNoLongerExists;
    engine::Ref<engine::Object> mRoomNotOpenYet;
    engine::Ref<engine::Object> mPleaseWaitScreen;
    engine::Ref<engine::Object> mReconnectButton;
    engine::Ref<Matchmaker> mMatchMaker;
    engine::Ref<PrivateRoomCreatedController> mPrivateRoomCreatedController;
    engine::Ref<WaitingController> mWaitingController;
    engine::Ref<InvalidRoomController> mInvalidRoomController;
    bool isShowingFriends = false;
    bool isShowingInvitableFriends = false;
    // The game's title in the share text, and the share link the backend gives (empty: none).
    std::string mGameTitle = "Landvell";
    static inline std::string shareURL;

    // The two texts of the lost-connection screen for a cause; false for a cause that keeps them.
    static bool LostConnectionTexts(int cause, std::string& title, std::string& description);
    // The matchmaking slot a remote seat takes on the device of seat localID; -1 for localID
    // itself or a seat off the table.
    static int SlotOfSeat(int localID, int seat);
    // The share text of a room code, with the share link when there is one, else the store page.
    static std::string ShareText(const std::string& title, const std::string& shareLink,
                                 const std::string& storeDetailsPage, int roomCode);
    void OnCreateOrJoinRoom();
    void OnCreateRoom();
    void OnCreatingPrivateRoom();
    void OnPrivateRoomCreated(int roomCode);
    void OnPrivateRoomCreationFailed();
    void OnCreatorJoinedRoom(int roomCode);
    void OnJoinPrivateRoom();
    void OnJoiningPrivateRoom();
    void OnJoinRoomFailed(int roomCode);
    void OnInvalidRoomCode();
    void CloseInvalidRoomCode();
    void FindOnlineMatch();
    void LeaveMMQueue();
    void OnlineMatchFound();
    void CloseLostConnectionScreen();
    void OnNoInternetToRejoin();
    void OnNoInternetToRejoin_Launch();
    void OnOnlineRoomStillExists();
    void ShowRoomNoLongerExists();
    void HideRoomNoLongerExists();
    void ShowRoomNotOpenYet();
    void HideRoomNotOpenYet();
    void CloseOtherScreens();
    void OnHideFriendsMenu();
    void OnHideFriendsMenuInPrivateRoom();
    void FoundPlayer(const std::string& name, const std::string& loginMode, const std::string& id,
                     int localID);
    void FetchPlayerPhoto(engine::Image* destination, const std::string& loginMode, const std::string& id,
                          ProfileController* pc);
    void FindPlayerAgain(int localID);
    void ShareCode();
    // The back key on the room screens.
    void OnBackFromCreateRoom();
    void OnBackFromCreateOrJoinRoom();
    void OnBackFromCreatingRoom();
    void OnBackFromPrivateRoomCreationFailed();
    void OnBackFromPrivateRoomCreated();
    void OnBackFromWaitingForOthers();
    void OnBackFromJoinPrivateRoom();
    void OnBackFromJoiningPrivateRoom();
    void BackFromJoinRoomFailed();
    void OnCloseLostConnection();
    void OnBackFromNoInternetToRejoin();
    void OnBackFromNoInternetToRejoinLaunch();
    // The room screens' share of the back key; false when the current screen is none of them.
    bool RoomScreensBackButton();
    // The room-screen block ends here.

  protected:
    void Tick() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    // Shows or hides a screen object that the scene may have left unset.
    static void Shown(const engine::Ref<engine::Object>& object, bool shown);
    static bool IsShown(const engine::Ref<engine::Object>& object);
    // Goes to screen id: the screen left is hidden and the one entered shown (either may be unset).
    void SwitchScreen(UI::ScreenID id, const engine::Ref<engine::Object>& left,
                      const engine::Ref<engine::Object>& entered);
    // An overlay over the current screen, which it remembers in mPreviousScreen, and its closing.
    void CoverScreen(UI::ScreenID id, const engine::Ref<engine::Object>& overlay);
    void Uncover(const engine::Ref<engine::Object>& overlay);
    // The seat-count screen, entered from left, with the label of its play button.
    void OpenSeatCount(const engine::Ref<engine::Object>& left, const char* playLabel);
    // A room screen's way back to create-or-join, leaving the room when asked.
    void BackToCreateOrJoin(const engine::Ref<engine::Object>& screen, bool disconnect);
    // At the end of a match: the roll and done buttons go, the tip clears, the options grey out.
    void PutAwayMatchControls();
    // The result backdrop, both result panels and the leave dialog that belongs to them.
    void HideResultScreens();
    // The screens that a start and an accepted invitation both clear, the title aside.
    static const std::array<engine::Ref<engine::Object> UIManager::*, 24> kClearedScreens;
    void FreezeMatch(bool frozen);
    void NewGame();
    bool mFrozeMatch = false;
    engine::Task AnimatePlayerTabs(int count);
    std::array<std::string, 6> mMoneyMaterial;
    // The running money count of each tab; a newer update replaces it.
    std::array<engine::TweenId, 6> mMoneyCount{};
};
} // namespace QBX::Tessera::Landvell
