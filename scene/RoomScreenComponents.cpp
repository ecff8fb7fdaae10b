// The fields of the room, matchmaking and connection screens, and the methods their buttons call.
#include "engine/ComponentRegistry.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "scene/JoinRoomController.h"
#include "scene/JoiningRoomConnectivityHelper.h"
#include "scene/Matchmaker.h"
#include "scene/ProfileHandler.h"
#include "scene/UIManager.h"

#include <vector>

namespace QBX::Tessera::Landvell
{
namespace
{
// Stands on the room screens' file: hands its screens to the scene's screen manager and game
// controller, and relays its buttons to them, so the game scene wires the whole file with one
// reference each.
class RoomScreensBinder : public engine::Component
{
  public:
    // The two references the game scene supplies. Both are tested before use, so a button pressed
    // while one is null does nothing.
    UIManager* mUIManager = nullptr;
    GameManager* mGame = nullptr;
    // Bind copies these into the UIManager fields of the same names. A new screen needs four
    // matching edits: a member here, a member in UIManager, an assignment in Bind and a Field line
    // in the registration below.
    engine::Ref<engine::Object> mCreateOrJoinRoomScreen, mCreatingRoomScreen, mRoomCreationFailedScreen,
        mRoomCreatedScreen, mWaitingForOthersScreen, mJoinPrivateRoomScreen, mJoiningRoomScreen,
        mInvalidRoomCodeScreen, mInvalidRoomCode, mRoomNoLongerExists, mPleaseWaitScreen, mMatchMakerScreen,
        mLeaveMMScreen, mLostConnectionScreen, mReconnectButton;
    engine::Ref<engine::Label> mLostConnectionTitle, mLostConnectionText;
    // This one goes to two owners: Bind stores it in the screen manager and in the game
    // controller, and also gives the matchmaker its game.
    engine::Ref<Matchmaker> mMatchMaker;
    engine::Ref<PrivateRoomCreatedController> mPrivateRoomCreatedController;
    engine::Ref<WaitingController> mWaitingController;
    engine::Ref<InvalidRoomController> mInvalidRoomController;
    // Unlike the controllers above, this one is not stored in the screen manager. Bind works the
    // other way round and gives it references to the manager and the game.
    engine::Ref<JoinRoomController> mJoinRoomController;
    // The list may hold empty entries; Bind skips them.
    std::vector<engine::Ref<JoiningRoomConnectivityHelper>> mWatchdogs;

    // Made up of plain assignments that add nothing to a list or a subscription, so it can run
    // again with the same result. That matters because it runs both at creation and at the first
    // frame. Keep it so when adding a step.
    void Bind()
    {
        // Without a screen manager nothing is bound at all, including the game references further
        // down that do not need one.
        if (mUIManager == nullptr)
        {
            return;
        }
        UIManager& ui = *mUIManager;
        // The copies are unconditional. A screen left unset on this object therefore replaces
        // whatever the manager held with an empty reference. The manager's mReconnectToRoomScreen,
        // mRoomNotOpenYet and mGameTitle are not part of this object and keep their values.
        ui.mCreateOrJoinRoomScreen = mCreateOrJoinRoomScreen;
        ui.mCreatingRoomScreen = mCreatingRoomScreen;
        ui.mRoomCreationFailedScreen = mRoomCreationFailedScreen;
        ui.mRoomCreatedScreen = mRoomCreatedScreen;
        ui.mWaitingForOthersScreen = mWaitingForOthersScreen;
        ui.mJoinPrivateRoomScreen = mJoinPrivateRoomScreen;
        ui.mJoiningRoomScreen = mJoiningRoomScreen;
        ui.mInvalidRoomCodeScreen = mInvalidRoomCodeScreen;
        ui.mInvalidRoomCode = mInvalidRoomCode;
        ui.mRoomNoLongerExists = mRoomNoLongerExists;
        ui.mPleaseWaitScreen = mPleaseWaitScreen;
        ui.mMatchMakerScreen = mMatchMakerScreen;
        ui.mLeaveMMScreen = mLeaveMMScreen;
        ui.mLostConnectionScreen = mLostConnectionScreen;
        ui.mReconnectButton = mReconnectButton;
        ui.mLostConnectionTitle = mLostConnectionTitle;
        ui.mLostConnectionText = mLostConnectionText;
        ui.mMatchMaker = mMatchMaker;
        ui.mPrivateRoomCreatedController = mPrivateRoomCreatedController;
        ui.mWaitingController = mWaitingController;
        ui.mInvalidRoomController = mInvalidRoomController;
        // Shared by the matchmaker, the join controller and the watchdogs, which hold a Ref while
        // this object holds a raw pointer. These assignments are made even when mGame is null;
        // only the last step of Bind tests it.
        engine::Ref<GameManager> game(mGame);
        if (mMatchMaker)
        {
            mMatchMaker->mGame = game;
        }
        // The join controller needs both references: the game and the screen manager.
        if (mJoinRoomController)
        {
            mJoinRoomController->mGame = game;
            mJoinRoomController->mUIManager = engine::Ref<UIManager>(mUIManager);
        }
        for (const auto& watchdog : mWatchdogs)
        {
            if (watchdog)
            {
                watchdog->mGame = game;
            }
        }
        // Tested here because this step writes into the game itself, where the ones above only
        // pass the reference on.
        if (mGame != nullptr)
        {
            mGame->mMatchMaker = mMatchMaker;
        }
    }

    // The three game calls have forwarders of their own because Relay takes UIManager methods
    // only.
    void OnCreateRoom()
    {
        if (mGame != nullptr)
        {
            mGame->OnCreateRoom();
        }
    }
    void OnJoinRoom()
    {
        if (mGame != nullptr)
        {
            // The button's name and the game's differ here: OnJoinRoom on this object calls the
            // form of OnJoinPrivateRoom that takes no argument.
            mGame->OnJoinPrivateRoom();
        }
    }
    void OnCreatorJoinRoom()
    {
        if (mGame != nullptr)
        {
            mGame->OnCreatorJoinRoom();
        }
    }
    // Takes a pointer to a UIManager method with no parameters and no result, and calls it on the
    // bound manager; with no manager the press is dropped. A method with another signature does
    // not fit and needs its own forwarder. The null test lives here once, so the one-line relays
    // below can leave it out.
    void Relay(void (UIManager::*op)())
    {
        if (mUIManager != nullptr)
        {
            (mUIManager->*op)();
        }
    }
    // Each relay bears the name of the UIManager method it calls. They exist as methods of this
    // class so that a button in the room screens' file can name this object as its target without
    // a reference to the manager.
    void ShareCode() { Relay(&UIManager::ShareCode); }
    void OnBackFromCreateOrJoinRoom() { Relay(&UIManager::OnBackFromCreateOrJoinRoom); }
    void OnBackFromCreatingRoom() { Relay(&UIManager::OnBackFromCreatingRoom); }
    void OnBackFromPrivateRoomCreationFailed() { Relay(&UIManager::OnBackFromPrivateRoomCreationFailed); }
    void OnBackFromPrivateRoomCreated() { Relay(&UIManager::OnBackFromPrivateRoomCreated); }
    void OnBackFromWaitingForOthers() { Relay(&UIManager::OnBackFromWaitingForOthers); }
    void OnBackFromJoinPrivateRoom() { Relay(&UIManager::OnBackFromJoinPrivateRoom); }
    void OnBackFromJoiningPrivateRoom() { Relay(&UIManager::OnBackFromJoiningPrivateRoom); }
    void BackFromJoinRoomFailed() { Relay(&UIManager::BackFromJoinRoomFailed); }
    void CloseInvalidRoomCode() { Relay(&UIManager::CloseInvalidRoomCode); }
    void OnBackFromMatchMaking() { Relay(&UIManager::OnBackFromMatchMaking); }
    void LeaveMMQueue() { Relay(&UIManager::LeaveMMQueue); }
    void OnCloseLostConnection() { Relay(&UIManager::OnCloseLostConnection); }
    void HideRoomNoLongerExists() { Relay(&UIManager::HideRoomNoLongerExists); }

  protected:
    // Again at the first frame: the scene's own references to the placeholders may be set after
    // this object was made.
    void OnCreated() override { Bind(); }
    // Overwrites anything written to the bound UIManager fields since creation, so a later change
    // to one of those screens has to come after the first frame or go through this object's own
    // members.
    void OnFirstFrame() override { Bind(); }
};
} // namespace

// RoomScreensBinder sits in the unnamed namespace, so its registration has to stay in this source
// file; elsewhere the type can be reached through its registered name alone. Types that get their
// main entry in another place are extended here, and the room screens' own components are
// registered in full.
void DeclareRoomScreenComponents(engine::ComponentRegistry& registry)
{
    // Several of these fields are also written by Bind, which replaces a value set through the
    // registry when a binder with a manager runs. The methods are offered here as well as on the
    // binder, so a button can call the manager directly if it has a reference to it.
    registry.Extend<UIManager>()
        .Field("mCreateOrJoinRoomScreen", &UIManager::mCreateOrJoinRoomScreen)
        .Field("mCreatingRoomScreen", &UIManager::mCreatingRoomScreen)
        .Field("mRoomCreationFailedScreen", &UIManager::mRoomCreationFailedScreen)
        .Field("mRoomCreatedScreen", &UIManager::mRoomCreatedScreen)
        .Field("mWaitingForOthersScreen", &UIManager::mWaitingForOthersScreen)
        .Field("mJoinPrivateRoomScreen", &UIManager::mJoinPrivateRoomScreen)
        .Field("mJoiningRoomScreen", &UIManager::mJoiningRoomScreen)
        .Field("mInvalidRoomCodeScreen", &UIManager::mInvalidRoomCodeScreen)
        .Field("mInvalidRoomCode", &UIManager::mInvalidRoomCode)
        .Field("mReconnectToRoomScreen", &UIManager::mReconnectToRoomScreen)
        .Field("mRoomNoLongerExists", &UIManager::mRoomNoLongerExists)
        .Field("mRoomNotOpenYet", &UIManager::mRoomNotOpenYet)
        .Field("mPleaseWaitScreen", &UIManager::mPleaseWaitScreen)
        .Field("mReconnectButton", &UIManager::mReconnectButton)
        .Field("mMatchMaker", &UIManager::mMatchMaker)
        .Field("mPrivateRoomCreatedController", &UIManager::mPrivateRoomCreatedController)
        .Field("mWaitingController", &UIManager::mWaitingController)
        .Field("mInvalidRoomController", &UIManager::mInvalidRoomController)
        .Field("mGameTitle", &UIManager::mGameTitle)
        .Method("OnCreateOrJoinRoom", &UIManager::OnCreateOrJoinRoom)
        .Method("CloseInvalidRoomCode", &UIManager::CloseInvalidRoomCode)
        .Method("LeaveMMQueue", &UIManager::LeaveMMQueue)
        .Method("OnBackFromMatchMaking", &UIManager::OnBackFromMatchMaking)
        .Method("ShareCode", &UIManager::ShareCode)
        .Method("HideRoomNoLongerExists", &UIManager::HideRoomNoLongerExists)
        .Method("HideRoomNotOpenYet", &UIManager::HideRoomNotOpenYet)
        .Method("OnBackFromCreateRoom", &UIManager::OnBackFromCreateRoom)
        .Method("OnBackFromCreateOrJoinRoom", &UIManager::OnBackFromCreateOrJoinRoom)
        .Method("OnBackFromCreatingRoom", &UIManager::OnBackFromCreatingRoom)
        .Method("OnBackFromPrivateRoomCreationFailed", &UIManager::OnBackFromPrivateRoomCreationFailed)
        .Method("OnBackFromPrivateRoomCreated", &UIManager::OnBackFromPrivateRoomCreated)
        .Method("OnBackFromWaitingForOthers", &UIManager::OnBackFromWaitingForOthers)
        .Method("OnBackFromJoinPrivateRoom", &UIManager::OnBackFromJoinPrivateRoom)
        .Method("OnBackFromJoiningPrivateRoom", &UIManager::OnBackFromJoiningPrivateRoom)
        .Method("BackFromJoinRoomFailed", &UIManager::BackFromJoinRoomFailed)
        .Method("OnCloseLostConnection", &UIManager::OnCloseLostConnection)
        .Method("OnBackFromNoInternetToRejoin", &UIManager::OnBackFromNoInternetToRejoin);

    // OnJoinPrivateRoom is overloaded, and its bare address would be ambiguous; the cast selects
    // the form without arguments, the same one the binder calls. mMatchMaker is another field that
    // Bind overwrites.
    registry.Extend<GameManager>()
        .Field("mInviteReceivedScreen", &GameManager::mInviteReceivedScreen)
        .Field("mRejoiningRoom", &GameManager::mRejoiningRoom)
        .Field("mMatchMaker", &GameManager::mMatchMaker)
        .Method("OnCreateRoom", &GameManager::OnCreateRoom)
        .Method("OnJoinPrivateRoom", static_cast<void (GameManager::*)()>(&GameManager::OnJoinPrivateRoom))
        .Method("OnCreatorJoinRoom", &GameManager::OnCreatorJoinRoom);

    // Only the two settings of the probe are exposed; no method of the network manager is offered
    // to the scene here.
    registry.Extend<PhotonManager>()
        .Field("mProbeAddress", &PhotonManager::mProbeAddress)
        .Field("mProbeTimeoutSeconds", &PhotonManager::mProbeTimeoutSeconds);

    // The placeholder matters when a profile card serves as a remote slot in matchmaking, so it is
    // added with the room screens. mFoundPlayer is run state and is not registered.
    registry.Extend<ProfileController>().Field("mSlotObject", &ProfileController::mSlotObject);

    // Field names match the members that Bind reads. A reference left out of this list stays
    // empty, and Bind would then pass that empty reference on to the manager.
    registry.Register<RoomScreensBinder>("RoomScreensBinder")
        .Field("mUIManager", &RoomScreensBinder::mUIManager)
        .Field("mGame", &RoomScreensBinder::mGame)
        .Field("mCreateOrJoinRoomScreen", &RoomScreensBinder::mCreateOrJoinRoomScreen)
        .Field("mCreatingRoomScreen", &RoomScreensBinder::mCreatingRoomScreen)
        .Field("mRoomCreationFailedScreen", &RoomScreensBinder::mRoomCreationFailedScreen)
        .Field("mRoomCreatedScreen", &RoomScreensBinder::mRoomCreatedScreen)
        .Field("mWaitingForOthersScreen", &RoomScreensBinder::mWaitingForOthersScreen)
        .Field("mJoinPrivateRoomScreen", &RoomScreensBinder::mJoinPrivateRoomScreen)
        .Field("mJoiningRoomScreen", &RoomScreensBinder::mJoiningRoomScreen)
        .Field("mInvalidRoomCodeScreen", &RoomScreensBinder::mInvalidRoomCodeScreen)
        .Field("mInvalidRoomCode", &RoomScreensBinder::mInvalidRoomCode)
        .Field("mRoomNoLongerExists", &RoomScreensBinder::mRoomNoLongerExists)
        .Field("mPleaseWaitScreen", &RoomScreensBinder::mPleaseWaitScreen)
        .Field("mMatchMakerScreen", &RoomScreensBinder::mMatchMakerScreen)
        .Field("mLeaveMMScreen", &RoomScreensBinder::mLeaveMMScreen)
        .Field("mLostConnectionScreen", &RoomScreensBinder::mLostConnectionScreen)
        .Field("mReconnectButton", &RoomScreensBinder::mReconnectButton)
        .Field("mLostConnectionTitle", &RoomScreensBinder::mLostConnectionTitle)
        .Field("mLostConnectionText", &RoomScreensBinder::mLostConnectionText)
        .Field("mMatchMaker", &RoomScreensBinder::mMatchMaker)
        .Field("mPrivateRoomCreatedController", &RoomScreensBinder::mPrivateRoomCreatedController)
        .Field("mWaitingController", &RoomScreensBinder::mWaitingController)
        .Field("mInvalidRoomController", &RoomScreensBinder::mInvalidRoomController)
        .Field("mJoinRoomController", &RoomScreensBinder::mJoinRoomController)
        .Field("mWatchdogs", &RoomScreensBinder::mWatchdogs)
        .Method("OnCreateRoom", &RoomScreensBinder::OnCreateRoom)
        .Method("OnJoinRoom", &RoomScreensBinder::OnJoinRoom)
        .Method("OnCreatorJoinRoom", &RoomScreensBinder::OnCreatorJoinRoom)
        .Method("ShareCode", &RoomScreensBinder::ShareCode)
        .Method("OnBackFromCreateOrJoinRoom", &RoomScreensBinder::OnBackFromCreateOrJoinRoom)
        .Method("OnBackFromCreatingRoom", &RoomScreensBinder::OnBackFromCreatingRoom)
        .Method("OnBackFromPrivateRoomCreationFailed",
                &RoomScreensBinder::OnBackFromPrivateRoomCreationFailed)
        .Method("OnBackFromPrivateRoomCreated", &RoomScreensBinder::OnBackFromPrivateRoomCreated)
        .Method("OnBackFromWaitingForOthers", &RoomScreensBinder::OnBackFromWaitingForOthers)
        .Method("OnBackFromJoinPrivateRoom", &RoomScreensBinder::OnBackFromJoinPrivateRoom)
        .Method("OnBackFromJoiningPrivateRoom", &RoomScreensBinder::OnBackFromJoiningPrivateRoom)
        .Method("BackFromJoinRoomFailed", &RoomScreensBinder::BackFromJoinRoomFailed)
        .Method("CloseInvalidRoomCode", &RoomScreensBinder::CloseInvalidRoomCode)
        .Method("OnBackFromMatchMaking", &RoomScreensBinder::OnBackFromMatchMaking)
        .Method("LeaveMMQueue", &RoomScreensBinder::LeaveMMQueue)
        .Method("OnCloseLostConnection", &RoomScreensBinder::OnCloseLostConnection)
        .Method("HideRoomNoLongerExists", &RoomScreensBinder::HideRoomNoLongerExists);

    // mGame can be set here, but a binder that refers to this matchmaker replaces it with its own
    // game. The local player has a single profile and name field, apart from the remote ones.
    registry.Register<Matchmaker>("Matchmaker")
        .Field("mGame", &Matchmaker::mGame)
        .Field("timerLabel", &Matchmaker::timerLabel)
        .Field("mFakePlayersThreshold", &Matchmaker::mFakePlayersThreshold)
        .Field("mLocalProfileController", &Matchmaker::mLocalProfileController)
        .Field("mLocalProfileName", &Matchmaker::mLocalProfileName)
        .Field("mRemoteProfileControllers", &Matchmaker::mRemoteProfileControllers)
        .Field("mRemoteProfileNames", &Matchmaker::mRemoteProfileNames)
        .Field("mRemoteObjectHolder", &Matchmaker::mRemoteObjectHolder);

    // Both mGame and mUIManager are supplied by Bind when the binder refers to this controller;
    // the input field is not and has to be wired separately. OnJoin is the method for the screen's
    // button.
    registry.Register<JoinRoomController>("JoinRoomController")
        .Field("mInputField", &JoinRoomController::mInputField)
        .Field("mGame", &JoinRoomController::mGame)
        .Field("mUIManager", &JoinRoomController::mUIManager)
        .Method("OnJoin", &JoinRoomController::OnJoin);

    // Bind fills in mGame for the helpers listed in mWatchdogs. One that is missing from that list
    // needs its game set through this field.
    registry.Register<JoiningRoomConnectivityHelper>("JoiningRoomConnectivityHelper")
        .Field("mGame", &JoiningRoomConnectivityHelper::mGame);

    // The three controllers from here on register labels only. The binder hands them to the screen
    // manager, and no method is declared for a button to call on them.
    registry.Register<PrivateRoomCreatedController>("PrivateRoomCreatedController")
        .Field("mRoomCodeLabel", &PrivateRoomCreatedController::mRoomCodeLabel);
    // Has a second label, for the players who joined, beside the room code that the other two also
    // show.
    registry.Register<WaitingController>("WaitingController")
        .Field("mRoomCodeLabel", &WaitingController::mRoomCodeLabel)
        .Field("mPlayersJoinedLabel", &WaitingController::mPlayersJoinedLabel);
    registry.Register<InvalidRoomController>("InvalidRoomController")
        .Field("mRoomCodeLabel", &InvalidRoomController::mRoomCodeLabel);
}
} // namespace QBX::Tessera::Landvell
