// The screens the online layer drives: private rooms (create or join, creating, created,
// waiting, code entry, joining, failures), the matchmaking screen and its slots, the share text
// of a room code, and the lost-connection screen with its internet probe.
#include "engine/App.h"
#include "engine/Prefs.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "platform/ShareSheet.h"
#include "scene/Board.h"
#include "scene/JoinRoomController.h"
#include "scene/Matchmaker.h"
#include "scene/ProfileHandler.h"
#include "scene/SelectPlayerController.h"
#include "scene/UIManager.h"

namespace QBX::Tessera::Landvell
{
namespace
{
using Screen = UI::ScreenID;

// The overlay shown while a dropped match is being rejoined; unset without a game.
engine::Ref<engine::Object> RejoiningOverlay(const GameManager* game)
{
    // A default-built reference is unset, and Shown and SwitchScreen both skip an unset reference,
    // so callers pass the result on without testing for a game themselves.
    return game != nullptr ? game->mRejoiningRoom : engine::Ref<engine::Object>();
}
} // namespace

// ---- Pure parts ----

bool UIManager::LostConnectionTexts(int cause, std::string& title, std::string& description)
{
    // Turns a cause code into the two texts of the lost-connection screen. A cause outside -1 to 2
    // returns false with both strings left as they came in, and OnLostConnection then keeps
    // whatever the labels already say. OnLostConnection also tests for causes 1 and 2 by number,
    // so renumbering them here means changing that test too.
    switch (cause)
    {
    case -1:
    case 0:
        title = "ALERT";
        description = "Something went wrong!\nCheck your network connection and try again.";
        return true;
    case 1:
        title = "TIMED OUT";
        description = "You have been taken out of the room.\n Click on reconnect to join again.";
        return true;
    case 2:
        title = "PLAYER LEFT";
        description = "One of your friends left the room.";
        return true;
    default:
        return false;
    }
}

// Maps a seat of the room to a remote slot of the matchmaking screen, as seen from the local seat.
// Seats below the local one take the first slots, counting down from it; seats above it keep their
// order, so no two seats share a slot. With localID 2, seats 1 and 0 give slots 0 and 1, and seats
// 3, 4 and 5 give slots 2, 3 and 4.
int UIManager::SlotOfSeat(int localID, int seat)
{
    // The local player has no remote slot. Seats run from 0 to 5, and -1 tells the caller that
    // there is nothing to fill in.
    if (seat == localID || seat < 0 || seat >= 6 || localID < 0 || localID >= 6)
    {
        return -1;
    }
    // k runs from 1 to 5: a lower seat is at least one step away from localID, and a higher seat
    // is itself at least 1. Taking one off gives a slot from 0 to 4.
    const int k = seat < localID ? localID - seat : seat;
    return k - 1;
}

// Works from its arguments alone, without reading the manager or the device. The store page is
// used when there is no share link, and the room code is written as a plain decimal number.
std::string UIManager::ShareText(const std::string& title, const std::string& shareLink,
                                 const std::string& storeDetailsPage, int roomCode)
{
    std::string text =
        "Hi there,\n    I want to play " + title + " with you! \n Please download and install the game.";
    if (shareLink.empty())
    {
        text += "\nAndroid: " + storeDetailsPage;
    }
    else
    {
        text += shareLink;
    }
    text += "\n\n After installing the game, tap on \"Play With Friends\" and select \"Join Room\" and enter "
            "this Room Code " +
            std::to_string(roomCode) + ".\n\n Thanks!";
    return text;
}

// ---- Private rooms ----

void UIManager::OnCreateOrJoinRoom()
{
    SwitchScreen(Screen::CreateOrJoinPrivateRoom, mTitleScreen, mCreateOrJoinRoomScreen);
}

void UIManager::OnCreateRoom()
{
    // Private rooms share the seat-count screen with the other modes and differ in the button
    // text. The screen id becomes VersusPlayer here too, so BackButtonHandler tells the two roads
    // apart by the game's mIsPrivateRoom flag.
    OpenSeatCount(mCreateOrJoinRoomScreen, "SET");
}

void UIManager::OnCreatingPrivateRoom()
{
    SwitchScreen(Screen::CreatingRoom, mVersusPlayerScreen, mCreatingRoomScreen);
}

void UIManager::OnPrivateRoomCreated(int roomCode)
{
    // The code is handed over before the screen is switched on, so the screen does not come up
    // with an earlier code.
    if (mPrivateRoomCreatedController)
    {
        mPrivateRoomCreatedController->SetRoomCode(roomCode);
    }
    SwitchScreen(Screen::PrivateRoomCreated, mCreatingRoomScreen, mRoomCreatedScreen);
}

void UIManager::OnPrivateRoomCreationFailed()
{
    SwitchScreen(Screen::RoomCreationFailed, mCreatingRoomScreen, mRoomCreationFailedScreen);
}

void UIManager::OnCreatorJoinedRoom(int roomCode)
{
    // The id moves on before the room is checked because OnLostConnection returns early while a
    // lost-connection id is current. When the room is gone, the call below passes -1, which gives
    // the general ALERT texts.
    mCurrentScreen = Screen::WaitingForOthers;
    PhotonManager* photon = mGame != nullptr ? mGame->mPhoton.Get() : nullptr;
    if (photon == nullptr || !photon->IsInRoom())
    {
        // The room is already gone: nothing to wait in.
        if (photon != nullptr)
        {
            photon->Disconnect();
        }
        OnLostConnection(-1);
        return;
    }
    SwitchScreen(Screen::WaitingForOthers, mRoomCreatedScreen, mWaitingForOthersScreen);
    if (mWaitingController)
    {
        mWaitingController->SetRoomCode(roomCode);
        mWaitingController->SetPlayerJoined(static_cast<int>(photon->mPhotonView->PlayerList().size()),
                                            mGame->mPlayerCount);
    }
}

void UIManager::OnJoinPrivateRoom()
{
    SwitchScreen(Screen::JoinPrivateRoom, mCreateOrJoinRoomScreen, mJoinPrivateRoomScreen);
}

void UIManager::OnJoiningPrivateRoom()
{
    SwitchScreen(Screen::JoiningRoom, mJoinPrivateRoomScreen, mJoiningRoomScreen);
}

void UIManager::OnJoinRoomFailed(int roomCode)
{
    if (mInvalidRoomController)
    {
        mInvalidRoomController->SetRoomCode(roomCode);
    }
    SwitchScreen(Screen::InvalidRoomCode, mJoiningRoomScreen, mInvalidRoomCodeScreen);
}

void UIManager::OnInvalidRoomCode()
{
    // This notice is a different object from mInvalidRoomCodeScreen, which OnJoinRoomFailed
    // switches to. It is shown without a change of mCurrentScreen, so the back key has to find it
    // by asking whether it is visible.
    Shown(mInvalidRoomCode, true);
}

void UIManager::CloseInvalidRoomCode()
{
    Shown(mInvalidRoomCode, false);
}

void UIManager::ShareCode()
{
    const std::string title = mGameTitle;
    // An unset store address gives an empty page text instead of a link that starts in the middle.
    // Without a game the room code falls back to 0.
    const std::string store = mStorePageAddress.empty()
                                  ? std::string()
                                  : mStorePageAddress + "/store/apps/details?id=" + engine::App::Identifier();
    const int code = mGame != nullptr ? mGame->mRoomCode : 0;
    platform::ShareSheet::Device().ShareText(ShareText(title, shareURL, store, code),
                                             "I want to play " + title + " with you");
}

// ---- Random matchmaking ----

void UIManager::FindOnlineMatch()
{
    SwitchScreen(Screen::MatchMaker, mVersusPlayerScreen, mMatchMakerScreen);
    if (Matchmaker* matchmaker = mMatchMaker.Get())
    {
        matchmaker->StartFindingMatch();
        if (mGame != nullptr)
        {
            // The local player takes one seat, so the number of opponents to look for is one less
            // than the seat count: 3 when mPlayerCount is 4.
            matchmaker->LoadFindingMatchProfiles(mGame->mPlayerCount - 1, mGame->mPlayerProfile.mName,
                                                 mGame->mPlayerProfile.mPhoto);
        }
    }
}

void UIManager::LeaveMMQueue()
{
    if (mGame != nullptr && mGame->mPhoton)
    {
        mGame->mPhoton->Disconnect();
    }
    if (Matchmaker* matchmaker = mMatchMaker.Get())
    {
        matchmaker->StopFindingMatch();
    }
    // The leave prompt has no screen id of its own and is not the screen being left, so
    // SwitchScreen would not hide it.
    Shown(mLeaveMMScreen, false);
    SwitchScreen(Screen::VersusPlayer, mMatchMakerScreen, mVersusPlayerScreen);
}

void UIManager::OnlineMatchFound()
{
    if (Matchmaker* matchmaker = mMatchMaker.Get())
    {
        matchmaker->StopFindingMatch();
    }
    Shown(mMatchMakerScreen, false);
    OnHideFriendsMenu();
    OnHideFriendsMenuInPrivateRoom();
    StartGame();
}

void UIManager::OnHideFriendsMenu()
{
    isShowingFriends = false;
    isShowingInvitableFriends = false;
}

void UIManager::OnHideFriendsMenuInPrivateRoom()
{
    isShowingFriends = false;
    isShowingInvitableFriends = false;
}

void UIManager::FoundPlayer(const std::string& name, const std::string& loginMode, const std::string& id,
                            int localID)
{
    // The parameter localID is the seat of the player who was found, while mGame->mLocalID is the
    // seat of this device; SlotOfSeat takes the device's seat first. Without a game the device
    // counts as seat 0.
    const int slot = SlotOfSeat(mGame != nullptr ? mGame->mLocalID : 0, localID);
    Matchmaker* matchmaker = mMatchMaker.Get();
    // Both ends are tested before the arrays are touched: a slot of -1 cast to std::size_t would
    // become a huge index.
    if (slot < 0 || slot >= Matchmaker::kRemoteSlots || matchmaker == nullptr)
    {
        return;
    }
    if (engine::Label* label = matchmaker->mRemoteProfileNames[static_cast<std::size_t>(slot)].Get())
    {
        label->SetText(name.empty() ? "Guest" : name);
    }
    ProfileController* pc = matchmaker->mRemoteProfileControllers[static_cast<std::size_t>(slot)].Get();
    if (pc != nullptr)
    {
        FetchPlayerPhoto(pc->mProfilePicture.Get(), loginMode, id, pc);
    }
}

void UIManager::FetchPlayerPhoto(engine::Image* destination, const std::string& loginMode,
                                 const std::string& id, ProfileController* pc)
{
    // The mode names are compared exactly, including case. The image and the controller may each
    // be null and are tested apart, so a slot without an image still reaches pc->FoundPlayer.
    // Another login mode returns before that call and leaves both as they were.
    if (loginMode == "Facebook")
    {
        // Without a picture download here, or for an id that is not a number, the default avatar.
        if (destination != nullptr)
        {
            destination->SetSprite(mDefaultAvatar);
        }
    }
    else if (loginMode == "Guest")
    {
        if (destination != nullptr)
        {
            destination->SetSprite(GuestPictureFor(id));
        }
    }
    else
    {
        return;
    }
    if (pc != nullptr)
    {
        pc->FoundPlayer();
    }
}

void UIManager::FindPlayerAgain(int localID)
{
    // Takes back what FoundPlayer did for the same seat, using the same slot calculation: the
    // controller hears that the player left and the name becomes a question mark. The picture is
    // not set from here.
    const int slot = SlotOfSeat(mGame != nullptr ? mGame->mLocalID : 0, localID);
    Matchmaker* matchmaker = mMatchMaker.Get();
    if (slot < 0 || slot >= Matchmaker::kRemoteSlots || matchmaker == nullptr)
    {
        return;
    }
    if (ProfileController* pc = matchmaker->mRemoteProfileControllers[static_cast<std::size_t>(slot)].Get())
    {
        pc->PlayerLeft();
    }
    if (engine::Label* label = matchmaker->mRemoteProfileNames[static_cast<std::size_t>(slot)].Get())
    {
        label->SetText("?");
    }
}

// ---- Lost connection ----

void UIManager::OnLostConnection(int cause)
{
    // The order matters: hide the rejoining notice, stop if the loss is already dealt with, claim
    // the screen id, disconnect, show the screen and its texts, and last start the internet probe.
    // A null game is treated like the time before a match.
    GameManager* game = mGame;
    if (game != nullptr && game->mPlayerRejoining)
    {
        game->mPlayerRejoining->SetActive(false);
    }
    // One loss opens the screen once. OnLeaveGame raises OnLeavingGameFlag before it disconnects,
    // so leaving on purpose does not end up here, and the flag stays up until StartGame lowers it.
    // The other tests cover a loss or a reconnect prompt that is already on display.
    if (OnLeavingGameFlag || mCurrentScreen == Screen::LostConnection ||
        mCurrentScreen == Screen::NoInternetToRejoin || mCurrentScreen == Screen::NoInternetToRejoinLaunch ||
        IsShown(mReconnectToRoomScreen))
    {
        return;
    }
    // Set before the Disconnect below, so that a further call caused by that disconnect stops at
    // the test above.
    mCurrentScreen = Screen::LostConnection;
    if (mBoard != nullptr)
    {
        mBoard->OnCloseAuctionHouse();
    }
    if (game != nullptr && game->mPhoton)
    {
        game->mPhoton->Disconnect();
    }
    Shown(mLostConnectionScreen, true);
    Shown(RejoiningOverlay(game), false);
    HideResultScreens();
    std::string title;
    std::string description;
    if (LostConnectionTexts(cause, title, description))
    {
        if (mLostConnectionTitle)
        {
            mLostConnectionTitle->SetText(title);
        }
        if (mLostConnectionText)
        {
            mLostConnectionText->SetText(description);
        }
    }
    // One condition decides both the layout and the button: before a match the reconnect button is
    // hidden and the text sits at y 130, during a match the button shows and the text sits at y
    // 188.5.
    const bool preGame = game == nullptr || game->IsPreGame();
    if (mLostConnectionText)
    {
        mLostConnectionText->GetObject().SetLocalPosition(preGame ? engine::Vector3{0, 130, 0}
                                                                  : engine::Vector3{0, 188.5f, 0});
    }
    Shown(mReconnectButton, !preGame);
    if (cause == 1 || cause == 2 || game == nullptr || !game->mPhoton)
    {
        return;
    }
    // The answer can arrive after this manager has gone with its scene, so the callback keeps a
    // reference it can test and not a bare pointer.
    engine::Ref<UIManager> self(this);
    game->mPhoton->checkInternetConnection(
        [self](bool connected)
        {
            UIManager* ui = self.Get();
            // The answer counts only while the reconnect button is visible. Before a match that
            // button is hidden, so a probe started then changes nothing.
            if (ui == nullptr || !IsShown(ui->mReconnectButton))
            {
                return;
            }
            if (!connected)
            {
                ui->OnNoInternetToRejoin();
            }
            // The rejoin of a running match is not offered yet; the screen stays.
        });
}

void UIManager::CloseLostConnectionScreen()
{
    Shown(mLostConnectionScreen, false);
}

void UIManager::OnNoInternetToRejoin()
{
    SwitchScreen(Screen::NoInternetToRejoin, mLostConnectionScreen, mNoInternetScreen);
}

void UIManager::OnNoInternetToRejoin_Launch()
{
    // The no-internet object serves several ids. This one makes the back key return to the
    // reconnect prompt: CoverScreen saves the current id, and OnBackFromNoInternetToRejoinLaunch
    // restores it while showing the prompt again.
    Shown(mReconnectToRoomScreen, false);
    CoverScreen(Screen::NoInternetToRejoinLaunch, mNoInternetScreen);
}

void UIManager::OnOnlineRoomStillExists()
{
    // mCurrentScreen keeps the id of the screen beneath, so RoomScreensBackButton recognises this
    // prompt by its visibility.
    Shown(mReconnectToRoomScreen, true);
}

void UIManager::ShowRoomNoLongerExists()
{
    SwitchScreen(Screen::RoomNoLongerExists, RejoiningOverlay(mGame), mRoomNoLongerExists);
}

void UIManager::HideRoomNoLongerExists()
{
    // The scene change that OnLeaveGame asks for happens later, at the frame's scene step, so the
    // wait screen goes up first to cover the time until then.
    Shown(mPleaseWaitScreen, true);
    Shown(mRoomNoLongerExists, false);
    Shown(mLostConnectionScreen, false);
    OnLeaveGame();
}

void UIManager::ShowRoomNotOpenYet()
{
    SwitchScreen(Screen::RoomNotOpenYet, RejoiningOverlay(mGame), mRoomNotOpenYet);
}

void UIManager::HideRoomNotOpenYet()
{
    Shown(mRoomNotOpenYet, false);
    // Returns by SwitchScreen and not by OnLostConnection, so the texts and the reconnect button
    // stay as they were and no second probe starts.
    SwitchScreen(Screen::LostConnection, RejoiningOverlay(mGame), mLostConnectionScreen);
}

void UIManager::CloseOtherScreens()
{
    Shown(mTitleScreen, false);
    // The list holds pointers to members, and ->* picks each reference out of this manager.
    // ResetScreensAndWindows walks the same list, so a screen added there is hidden by both.
    // mCurrentScreen is not changed here.
    for (engine::Ref<engine::Object> UIManager::*screen : kClearedScreens)
    {
        Shown(this->*screen, false);
    }
}

// ---- The back key on the room screens ----

void UIManager::OnBackFromCreateRoom()
{
    SwitchScreen(Screen::CreateOrJoinPrivateRoom, mVersusPlayerScreen, mCreateOrJoinRoomScreen);
}

void UIManager::OnBackFromCreateOrJoinRoom()
{
    SwitchScreen(Screen::Title, mCreateOrJoinRoomScreen, mTitleScreen);
}

void UIManager::BackToCreateOrJoin(const engine::Ref<engine::Object>& screen, bool disconnect)
{
    // The connection is dropped before the screens change. Of the callers, only the one for a
    // failed room creation passes false; the others may still have a room or an attempt open.
    if (disconnect && mGame != nullptr && mGame->mPhoton)
    {
        mGame->mPhoton->Disconnect();
    }
    SwitchScreen(Screen::CreateOrJoinPrivateRoom, screen, mCreateOrJoinRoomScreen);
}

void UIManager::OnBackFromCreatingRoom()
{
    BackToCreateOrJoin(mCreatingRoomScreen, true);
}

void UIManager::OnBackFromPrivateRoomCreationFailed()
{
    BackToCreateOrJoin(mRoomCreationFailedScreen, false);
}

void UIManager::OnBackFromPrivateRoomCreated()
{
    BackToCreateOrJoin(mRoomCreatedScreen, true);
}

void UIManager::OnBackFromWaitingForOthers()
{
    BackToCreateOrJoin(mWaitingForOthersScreen, true);
}

void UIManager::OnBackFromJoinPrivateRoom()
{
    BackToCreateOrJoin(mJoinPrivateRoomScreen, true);
}

void UIManager::OnBackFromJoiningPrivateRoom()
{
    BackToCreateOrJoin(mJoiningRoomScreen, true);
}

void UIManager::BackFromJoinRoomFailed()
{
    BackToCreateOrJoin(mInvalidRoomCodeScreen, true);
}

void UIManager::OnCloseLostConnection()
{
    mCurrentScreen = Screen::Title;
    OnLeaveGame();
}

void UIManager::OnBackFromNoInternetToRejoin()
{
    SwitchScreen(Screen::LostConnection, mNoInternetScreen, mLostConnectionScreen);
}

void UIManager::OnBackFromNoInternetToRejoinLaunch()
{
    SwitchScreen(mPreviousScreen, mNoInternetScreen, mReconnectToRoomScreen);
}

// Gets the back key before the switch in BackButtonHandler. True means the press is used up; false
// lets that switch deal with it.
bool UIManager::RoomScreensBackButton()
{
    // These two overlays have no screen id, so they are found by visibility and come before the
    // switch; otherwise the press would act on the screen beneath them.
    if (IsShown(mInvalidRoomCode))
    {
        CloseInvalidRoomCode();
        return true;
    }
    if (IsShown(mReconnectToRoomScreen))
    {
        Shown(mReconnectToRoomScreen, false);
        // Turning the prompt down also clears the stored rejoin mark, as OnLeaveGame does for an
        // online match.
        engine::Prefs::SetInt("Rejoin", 0);
        return true;
    }
    switch (mCurrentScreen)
    {
    case Screen::CreateOrJoinPrivateRoom:
        OnBackFromCreateOrJoinRoom();
        return true;
    case Screen::CreatingRoom:
        OnBackFromCreatingRoom();
        return true;
    case Screen::RoomCreationFailed:
        OnBackFromPrivateRoomCreationFailed();
        return true;
    case Screen::PrivateRoomCreated:
        OnBackFromPrivateRoomCreated();
        return true;
    case Screen::WaitingForOthers:
        OnBackFromWaitingForOthers();
        return true;
    case Screen::JoinPrivateRoom:
        OnBackFromJoinPrivateRoom();
        return true;
    case Screen::JoiningRoom:
        OnBackFromJoiningPrivateRoom();
        return true;
    case Screen::InvalidRoomCode:
        BackFromJoinRoomFailed();
        return true;
    case Screen::LostConnection:
        OnCloseLostConnection();
        return true;
    case Screen::NoInternetToRejoin:
        OnBackFromNoInternetToRejoin();
        return true;
    case Screen::NoInternetToRejoinLaunch:
        OnBackFromNoInternetToRejoinLaunch();
        return true;
    case Screen::RoomNoLongerExists:
        HideRoomNoLongerExists();
        return true;
    case Screen::RoomNotOpenYet:
        HideRoomNotOpenYet();
        return true;
    default:
        return false;
    }
}

} // namespace QBX::Tessera::Landvell
