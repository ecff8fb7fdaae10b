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

void Shown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

bool IsShown(const engine::Ref<engine::Object>& object)
{
    return object && object->ActiveInHierarchy();
}
} // namespace

// ---- Pure parts ----

bool UIManager::LostConnectionTexts(int cause, std::string& title, std::string& description)
{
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

int UIManager::SlotOfSeat(int localID, int seat)
{
    if (seat == localID || seat < 0 || seat >= 6 || localID < 0 || localID >= 6)
    {
        return -1;
    }
    const int k = seat < localID ? localID - seat : seat;
    return k - 1;
}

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
    mCurrentScreen = Screen::CreateOrJoinPrivateRoom;
    Shown(mTitleScreen, false);
    Shown(mCreateOrJoinRoomScreen, true);
}

void UIManager::OnCreateRoom()
{
    mCurrentScreen = Screen::VersusPlayer;
    Shown(mCreateOrJoinRoomScreen, false);
    Shown(mVersusPlayerScreen, true);
    if (mSelectPlayerController != nullptr && mSelectPlayerController->mPlayText)
    {
        mSelectPlayerController->mPlayText->SetText("SET");
    }
}

void UIManager::OnCreatingPrivateRoom()
{
    mCurrentScreen = Screen::CreatingRoom;
    Shown(mVersusPlayerScreen, false);
    Shown(mCreatingRoomScreen, true);
}

void UIManager::OnPrivateRoomCreated(int roomCode)
{
    mCurrentScreen = Screen::PrivateRoomCreated;
    if (mPrivateRoomCreatedController)
    {
        mPrivateRoomCreatedController->SetRoomCode(roomCode);
    }
    Shown(mCreatingRoomScreen, false);
    Shown(mRoomCreatedScreen, true);
}

void UIManager::OnPrivateRoomCreationFailed()
{
    mCurrentScreen = Screen::RoomCreationFailed;
    Shown(mCreatingRoomScreen, false);
    Shown(mRoomCreationFailedScreen, true);
}

void UIManager::OnCreatorJoinedRoom(int roomCode)
{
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
    Shown(mRoomCreatedScreen, false);
    Shown(mWaitingForOthersScreen, true);
    if (mWaitingController)
    {
        mWaitingController->SetRoomCode(roomCode);
        mWaitingController->SetPlayerJoined(static_cast<int>(photon->mPhotonView->PlayerList().size()),
                                            mGame->mPlayerCount);
    }
}

void UIManager::OnJoinPrivateRoom()
{
    mCurrentScreen = Screen::JoinPrivateRoom;
    Shown(mCreateOrJoinRoomScreen, false);
    Shown(mJoinPrivateRoomScreen, true);
}

void UIManager::OnJoiningPrivateRoom()
{
    mCurrentScreen = Screen::JoiningRoom;
    Shown(mJoinPrivateRoomScreen, false);
    Shown(mJoiningRoomScreen, true);
}

void UIManager::OnJoinRoomFailed(int roomCode)
{
    mCurrentScreen = Screen::InvalidRoomCode;
    if (mInvalidRoomController)
    {
        mInvalidRoomController->SetRoomCode(roomCode);
    }
    Shown(mJoiningRoomScreen, false);
    Shown(mInvalidRoomCodeScreen, true);
}

void UIManager::OnInvalidRoomCode()
{
    Shown(mInvalidRoomCode, true);
}

void UIManager::CloseInvalidRoomCode()
{
    Shown(mInvalidRoomCode, false);
}

void UIManager::ShareCode()
{
    const std::string title = mGameTitle;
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
    mCurrentScreen = Screen::MatchMaker;
    Shown(mVersusPlayerScreen, false);
    Shown(mMatchMakerScreen, true);
    if (Matchmaker* matchmaker = mMatchMaker.Get())
    {
        matchmaker->StartFindingMatch();
        if (mGame != nullptr)
        {
            matchmaker->LoadFindingMatchProfiles(mGame->mPlayerCount - 1, mGame->mPlayerProfile.mName,
                                                 mGame->mPlayerProfile.mPhoto);
        }
    }
}

void UIManager::LeaveMMQueue()
{
    mCurrentScreen = Screen::VersusPlayer;
    if (mGame != nullptr && mGame->mPhoton)
    {
        mGame->mPhoton->Disconnect();
    }
    if (Matchmaker* matchmaker = mMatchMaker.Get())
    {
        matchmaker->StopFindingMatch();
    }
    Shown(mLeaveMMScreen, false);
    Shown(mMatchMakerScreen, false);
    Shown(mVersusPlayerScreen, true);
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
    const int slot = SlotOfSeat(mGame != nullptr ? mGame->mLocalID : 0, localID);
    Matchmaker* matchmaker = mMatchMaker.Get();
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
    GameManager* game = mGame;
    if (game != nullptr && game->mPlayerRejoining)
    {
        game->mPlayerRejoining->SetActive(false);
    }
    if (OnLeavingGameFlag || mCurrentScreen == Screen::LostConnection ||
        mCurrentScreen == Screen::NoInternetToRejoin || mCurrentScreen == Screen::NoInternetToRejoinLaunch ||
        IsShown(mReconnectToRoomScreen))
    {
        return;
    }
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
    if (game != nullptr)
    {
        Shown(game->mRejoiningRoom, false);
    }
    Shown(mWonLostScreenx2, false);
    Shown(mLostGameScreen, false);
    Shown(mWonGameScreen, false);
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
    engine::Ref<UIManager> self(this);
    game->mPhoton->checkInternetConnection(
        [self](bool connected)
        {
            UIManager* ui = self.Get();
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
    mCurrentScreen = Screen::NoInternetToRejoin;
    Shown(mLostConnectionScreen, false);
    Shown(mNoInternetScreen, true);
}

void UIManager::OnNoInternetToRejoin_Launch()
{
    mPreviousScreen = mCurrentScreen;
    mCurrentScreen = Screen::NoInternetToRejoinLaunch;
    Shown(mReconnectToRoomScreen, false);
    Shown(mNoInternetScreen, true);
}

void UIManager::OnOnlineRoomStillExists()
{
    Shown(mReconnectToRoomScreen, true);
}

void UIManager::ShowRoomNoLongerExists()
{
    mCurrentScreen = Screen::RoomNoLongerExists;
    if (mGame != nullptr)
    {
        Shown(mGame->mRejoiningRoom, false);
    }
    Shown(mRoomNoLongerExists, true);
}

void UIManager::HideRoomNoLongerExists()
{
    Shown(mPleaseWaitScreen, true);
    Shown(mRoomNoLongerExists, false);
    Shown(mLostConnectionScreen, false);
    OnLeaveGame();
}

void UIManager::ShowRoomNotOpenYet()
{
    mCurrentScreen = Screen::RoomNotOpenYet;
    if (mGame != nullptr)
    {
        Shown(mGame->mRejoiningRoom, false);
    }
    Shown(mRoomNotOpenYet, true);
}

void UIManager::HideRoomNotOpenYet()
{
    mCurrentScreen = Screen::LostConnection;
    Shown(mRoomNotOpenYet, false);
    if (mGame != nullptr)
    {
        Shown(mGame->mRejoiningRoom, false);
    }
    Shown(mLostConnectionScreen, true);
}

void UIManager::CloseOtherScreens()
{
    for (const engine::Ref<engine::Object>* screen : {&mTitleScreen,
                                                      &mVersusPlayerScreen,
                                                      &mMatchMakerScreen,
                                                      &mLeaveMMScreen,
                                                      &mGameScreen,
                                                      &mGameScreenx2,
                                                      &mPauseScreen,
                                                      &mLostGameScreen,
                                                      &mWonGameScreen,
                                                      &mWonLostScreenx2,
                                                      &mExitGameScreen,
                                                      &mProfileScreen,
                                                      &mCreateOrJoinRoomScreen,
                                                      &mCreatingRoomScreen,
                                                      &mRoomCreationFailedScreen,
                                                      &mRoomCreatedScreen,
                                                      &mWaitingForOthersScreen,
                                                      &mJoinPrivateRoomScreen,
                                                      &mJoiningRoomScreen,
                                                      &mInvalidRoomCodeScreen,
                                                      &mNoInternetScreen,
                                                      &mSettingsScreen,
                                                      &mLostConnectionScreen,
                                                      &mProfileCreateScreen,
                                                      &mLatestBuildScreen})
    {
        Shown(*screen, false);
    }
}

// ---- The back key on the room screens ----

void UIManager::OnBackFromCreateRoom()
{
    mCurrentScreen = Screen::CreateOrJoinPrivateRoom;
    Shown(mVersusPlayerScreen, false);
    Shown(mCreateOrJoinRoomScreen, true);
}

void UIManager::OnBackFromCreateOrJoinRoom()
{
    mCurrentScreen = Screen::Title;
    Shown(mCreateOrJoinRoomScreen, false);
    Shown(mTitleScreen, true);
}

namespace
{
// Leaves the room and goes back to create-or-join from one room screen.
void BackToCreateOrJoin(UIManager& ui, const engine::Ref<engine::Object>& screen, bool disconnect)
{
    ui.mCurrentScreen = Screen::CreateOrJoinPrivateRoom;
    if (disconnect && ui.mGame != nullptr && ui.mGame->mPhoton)
    {
        ui.mGame->mPhoton->Disconnect();
    }
    Shown(screen, false);
    Shown(ui.mCreateOrJoinRoomScreen, true);
}
} // namespace

void UIManager::OnBackFromCreatingRoom()
{
    BackToCreateOrJoin(*this, mCreatingRoomScreen, true);
}

void UIManager::OnBackFromPrivateRoomCreationFailed()
{
    BackToCreateOrJoin(*this, mRoomCreationFailedScreen, false);
}

void UIManager::OnBackFromPrivateRoomCreated()
{
    BackToCreateOrJoin(*this, mRoomCreatedScreen, true);
}

void UIManager::OnBackFromWaitingForOthers()
{
    BackToCreateOrJoin(*this, mWaitingForOthersScreen, true);
}

void UIManager::OnBackFromJoinPrivateRoom()
{
    BackToCreateOrJoin(*this, mJoinPrivateRoomScreen, true);
}

void UIManager::OnBackFromJoiningPrivateRoom()
{
    BackToCreateOrJoin(*this, mJoiningRoomScreen, true);
}

void UIManager::BackFromJoinRoomFailed()
{
    BackToCreateOrJoin(*this, mInvalidRoomCodeScreen, true);
}

void UIManager::OnCloseLostConnection()
{
    mCurrentScreen = Screen::Title;
    OnLeaveGame();
}

void UIManager::OnBackFromNoInternetToRejoin()
{
    mCurrentScreen = Screen::LostConnection;
    Shown(mNoInternetScreen, false);
    Shown(mLostConnectionScreen, true);
}

void UIManager::OnBackFromNoInternetToRejoinLaunch()
{
    mCurrentScreen = mPreviousScreen;
    Shown(mNoInternetScreen, false);
    Shown(mReconnectToRoomScreen, true);
}

bool UIManager::RoomScreensBackButton()
{
    if (IsShown(mInvalidRoomCode))
    {
        CloseInvalidRoomCode();
        return true;
    }
    if (IsShown(mReconnectToRoomScreen))
    {
        Shown(mReconnectToRoomScreen, false);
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
