// The online entries of the game controller: private rooms by code, random matchmaking and its
// time-out, the computer seats that fill a room, and the start of an online match, where the
// master's deck order goes to every other seat.
#include "common/Debugger.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "scene/Board.h"
#include "scene/Matchmaker.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"

#include <algorithm>
#include <cctype>

namespace QBX::Tessera::Landvell
{
namespace
{
// Empty text counts as blank too, because all_of is true for an empty range. The unsigned char
// matters: isspace is undefined for the negative values a plain char can hold.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// One stream for all codes, seeded from the clock on first use only. Seeding anew for each code
// could repeat a code drawn at the same clock reading.
engine::RandomStream& CodeStream()
{
    static engine::RandomStream stream = []
    {
        engine::RandomStream s(0);
        s.SeedFromClock();
        return s;
    }();
    return stream;
}
} // namespace

// ---- Room codes ----

int GameManager::DrawRoomCode(engine::RandomStream& random)
{
    int code = 0;
    int place = 1;
    for (int i = 0; i < 4; ++i)
    {
        code += random.Range(1, 10) * place;
        place *= 10;
    }
    return code;
}

// Accepts exactly four characters, each from 1 to 9. Spaces, signs and zeros are refused.
bool GameManager::IsValidRoomCode(std::string_view text)
{
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

bool GameManager::IsValidRoomCode(int code)
{
    // The bounds are the smallest and largest code without a zero. They do not rule out inner
    // zeros: 1203 lies between them and is refused by the digit check.
    return code >= 1111 && code <= 9999 && IsValidRoomCode(std::to_string(code));
}

// ---- Private rooms ----

void GameManager::OnCreateRoom()
{
    PlayButtonTapSound();
    if (!IsConnectedToInternet())
    {
        if (mUIManager)
        {
            mUIManager->OnNoInternet();
        }
        return;
    }
    // A stream supplied from outside takes precedence, which makes the drawn code repeatable;
    // otherwise the shared clock-seeded stream is used.
    mRoomCode = DrawRoomCode(mRoomCodeRandom != nullptr ? *mRoomCodeRandom : CodeStream());
    mIsCreateMode = true;
    if (mUIManager)
    {
        mUIManager->OnCreateRoom();
    }
}

// Second step of hosting. The count is held to between 2 and the table size, so a request for 1
// becomes 2.
void GameManager::OnCreatPrivateRoom(int count)
{
    mPlayerCount = std::clamp(count, 2, kMaxSeats);
    if (mUIManager)
    {
        mUIManager->OnCreatingPrivateRoom();
    }
    if (mPhoton)
    {
        // Set before Connect, so that a setting left from an earlier attempt does not apply to
        // this connection.
        mPhoton->LookingForExistingRoom = false;
        mPhoton->Connect();
    }
}

// Tells the UI that the player wants to join; no connection is opened yet. The overload below does
// that once the code is known.
void GameManager::OnJoinPrivateRoom()
{
    PlayButtonTapSound();
    if (!IsConnectedToInternet())
    {
        if (mUIManager)
        {
            mUIManager->OnNoInternet();
        }
        return;
    }
    mIsCreateMode = false;
    if (mUIManager)
    {
        mUIManager->OnJoinPrivateRoom();
    }
}

// Stores the code before connecting, as it is needed to find the room and again for the message if
// joining fails.
void GameManager::OnJoinPrivateRoom(int roomCode)
{
    mRoomCode = roomCode;
    if (mPhoton)
    {
        mPhoton->LookingForExistingRoom = false;
    }
    if (mUIManager)
    {
        mUIManager->OnJoiningPrivateRoom();
    }
    if (mPhoton)
    {
        mPhoton->Connect();
    }
}

void GameManager::OnRoomSuccessfullyCreated()
{
    if (mUIManager)
    {
        mUIManager->OnPrivateRoomCreated(mRoomCode);
    }
}

void GameManager::OnRoomCreationUnsuccessful()
{
    if (mUIManager)
    {
        mUIManager->OnPrivateRoomCreationFailed();
    }
}

void GameManager::OnJoinRoomFailed()
{
    if (mUIManager)
    {
        mUIManager->OnJoinRoomFailed(mRoomCode);
    }
}

void GameManager::OnCreatorJoinRoom()
{
    PlayButtonTapSound();
    if (mUIManager)
    {
        mUIManager->OnCreatorJoinedRoom(mRoomCode);
    }
}

// ---- Random matchmaking ----

void GameManager::FindOnlineMatch(int count)
{
    mPlayerCount = std::clamp(count, 2, kMaxSeats);
    if (mUIManager)
    {
        mUIManager->FindOnlineMatch();
    }
    else if (mMatchMaker)
    {
        mMatchMaker->StartFindingMatch();
    }
    if (mPhoton)
    {
        mPhoton->LookingForExistingRoom = false;
        mPhoton->Connect();
    }
}

// Ends the wait for players in one of two ways. In a room, or when not online, the match is
// started with whoever is there; the master first fills the free seats. Online but without a room,
// the search is given up and the loss is reported.
void GameManager::OnExceededTimeToFindPlayers()
{
    PhotonManager* photon = mPhoton.Get();
    const bool inRoom = photon != nullptr && photon->IsInRoom();
    if (inRoom && photon->IsMasterClient())
    {
        // The room is closed before the players are counted, so a late arrival cannot claim a seat
        // that is about to be filled.
        photon->CloseRoom();
        const int present = static_cast<int>(photon->mPhotonView->PlayerList().size());
        // With 4 seats and 2 people present, this asks for 2 computer seats starting at seat 2. A
        // full room gives a count of 0 and the loop there does not run.
        LoadFakePlayers(mPlayerCount - present, present);
    }
    if (!IsOnline() || inRoom)
    {
        if (photon != nullptr)
        {
            photon->ForceStartMatch();
        }
        return;
    }
    // Online with no room at all: there is nobody to fill seats for.
    if (photon != nullptr)
    {
        photon->Disconnect();
    }
    UIManager* ui = mUIManager.Get();
    // The UI's matchmaker is preferred, as that is the one its search display uses; the
    // controller's own reference is the fallback.
    Matchmaker* matchmaker = ui != nullptr && ui->mMatchMaker ? ui->mMatchMaker.Get() : mMatchMaker.Get();
    if (matchmaker != nullptr)
    {
        matchmaker->StopFindingMatch();
    }
    if (ui != nullptr)
    {
        ui->OnLostConnection(0);
    }
}

// Gives consecutive seats, starting after the people present, a profile from the pool and
// announces each through the PhotonManager. The pool is filled on first need.
void GameManager::LoadFakePlayers(int count, int currentPlayerCount)
{
    PhotonManager* photon = mPhoton.Get();
    ::PlayFabServiceManager* pool = mPlayFab.Get();
    if (photon == nullptr)
    {
        return;
    }
    if (pool != nullptr && pool->mFakePlayersData.empty())
    {
        pool->InitFakePlayers();
    }
    for (int i = 0; i < count; ++i)
    {
        const int seat = currentPlayerCount + i;
        // Entry 0 of the pool is never a seat; seats past the table are none.
        const std::size_t entry = static_cast<std::size_t>(i) + 1;
        if (seat < 0 || seat >= kMaxSeats)
        {
            break;
        }
        if (pool != nullptr && entry < pool->mFakePlayersData.size())
        {
            const auto& profile = pool->mFakePlayersData[entry];
            photon->LoadFakePlayer_RPC(profile.name, profile.mode, profile.id, seat);
        }
        else
        {
            // Covers a missing or short pool. With 2 entries, the first seat gets entry 1 and the
            // next ones become guests, so no seat is left without a name.
            photon->LoadFakePlayer_RPC("Guest", "Guest", "0", seat);
        }
    }
}

void GameManager::OnGameVersionRefused()
{
    UIManager* ui = mUIManager.Get();
    Matchmaker* matchmaker = ui != nullptr && ui->mMatchMaker ? ui->mMatchMaker.Get() : mMatchMaker.Get();
    // Nothing may wait on the refused connection: the 20 s time-out would report it lost.
    if (matchmaker != nullptr)
    {
        matchmaker->StopFindingMatch();
    }
    if (ui != nullptr)
    {
        ui->ResetScreensAndWindows();
        ui->OnShowPhotonUpdate();
    }
}

// Handles a connection lost before the match begins. A private room leaves the room if still in it
// and returns early; only the random search goes on to stop the matchmaker, which FindOnlineMatch
// had set going.
void GameManager::OnPreGameDisconnect()
{
    UIManager* ui = mUIManager.Get();
    if (ui != nullptr)
    {
        ui->OnLostConnection(0);
    }
    PhotonManager* photon = mPhoton.Get();
    if (mIsPrivateRoom)
    {
        if (photon != nullptr && photon->IsInRoom())
        {
            photon->Disconnect();
            if (ui != nullptr)
            {
                ui->OnLostConnection(-1);
            }
        }
        return;
    }
    Matchmaker* matchmaker = ui != nullptr && ui->mMatchMaker ? ui->mMatchMaker.Get() : mMatchMaker.Get();
    if (matchmaker != nullptr)
    {
        matchmaker->StopFindingMatch();
    }
    if (ui != nullptr)
    {
        ui->OnLostConnection(1);
    }
}

// ---- The in-game probe ----

void GameManager::StartInternetCheck()
{
    StartTask(CheckInternetConnectionIngame());
}

// Waits one full period, starts a probe and then queues the next round as a new task. The next
// round does not wait for the probe's answer.
engine::Task GameManager::CheckInternetConnectionIngame()
{
    co_await engine::Wait(kInternetCheckPeriod);
    if (PhotonManager* photon = mPhoton.Get())
    {
        engine::Ref<GameManager> self(this);
        photon->checkInternetConnection(
            [self](bool connected)
            {
                GameManager* game = self.Get();
                // The answer may come late, so everything is tested again at that moment: the
                // controller may be gone, or the match may be over or no longer online.
                if (game == nullptr || connected || !game->IsInGame() || !game->IsOnline())
                {
                    return;
                }
                UIManager* ui = game->mUIManager.Get();
                // With the lost connection screen already showing, another failed probe must not
                // raise it again.
                if (ui != nullptr &&
                    !(ui->mLostConnectionScreen && ui->mLostConnectionScreen->ActiveInHierarchy()))
                {
                    ui->OnLostConnection(0);
                }
            });
    }
    // The next probe is a task of its own, so this one ends.
    StartInternetCheck();
}

// ---- The start of an online match ----

void GameManager::OnlineMatchFound()
{
    // The signal that a match was found can come more than once; only the first may build the
    // players and the board.
    if (mGameStarted)
    {
        return;
    }
    mGameStarted = true;
    if (mInviteReceivedScreen)
    {
        mInviteReceivedScreen->SetActive(false);
    }
    mMode = GameProvix::GameMode::OnlineMultiplayer;
    if (mPhoton)
    {
        engine::Ref<GameManager> self(this);
        // Connected before the cards are set up, so the handler is in place when the master's
        // lists arrive. It applies the lists to the local decks and sends nothing.
        mPhoton->mOnShuffleLists = [self](const std::vector<int>& chest, const std::vector<int>& chance)
        {
            if (GameManager* game = self.Get())
            {
                game->SendShuffleLists(chest, chance);
            }
        };
    }
    InitPlayers(mPlayerCount);
    SetOnlineMultiplayerPlayerProperties();
    if (mBoard && !mBoard->InitBoard(mPlayerCount))
    {
        engine::Log::Error("The online match cannot start: the board could not be built");
        return;
    }
    mActiveID = 0;
    if (mCardManager && !mCardManager->InitCards())
    {
        engine::Log::Error("The online match cannot start: the cards could not be set up");
        return;
    }
    // With a UI, the first turn is left to it. Without one, the match and its first turn start
    // right here.
    if (mUIManager)
    {
        mUIManager->OnlineMatchFound();
    }
    else
    {
        OnGameStarted();
        OnCurrentTurn();
    }
    if (mBoard)
    {
        mBoard->HandlePlayerOptions();
    }
    // Only one device may decide the deck order, or the seats would draw different cards. It has
    // to follow InitCards, because the order is read from the finished decks.
    if (IsOnline() && IsMasterClient())
    {
        SendShuffleListsSyntax();
    }
    // Must come after SetOnlineMultiplayerPlayerProperties, which marks every seat as a person and
    // would overwrite the computer seats chosen here.
    HandleFakePlayers();
    StartInternetCheck();
}

// Start of a match from a private room: hides the waiting screens, then takes the same path as a
// random match. The list holds pointers to the UI's references, so each one is tested before it is
// used.
void GameManager::PrivateMatchFound(int count)
{
    mPlayerCount = std::clamp(count, 2, kMaxSeats);
    if (UIManager* ui = mUIManager.Get())
    {
        for (const engine::Ref<engine::Object>* screen :
             {&ui->mJoiningRoomScreen, &ui->mWaitingForOthersScreen, &ui->mRoomCreatedScreen})
        {
            if (*screen)
            {
                (*screen)->SetActive(false);
            }
        }
    }
    OnlineMatchFound();
}

// Fills each seat's identity: the local seat from the player's own profile, the others from the
// PhotonManager's list, where the position is the seat number. A seat with no entry there keeps
// what it had, and the defaults below fill any gaps.
void GameManager::SetOnlineMultiplayerPlayerProperties()
{
    for (int i = 0; i < mPlayerCount; ++i)
    {
        Player& seat = mPlayers[static_cast<std::size_t>(i)];
        seat.mController = Player::Controller::Player;
        if (i == mLocalID)
        {
            seat.mName = mPlayerProfile.mName;
            seat.mPicture = mPlayerProfile.mPhoto;
            seat.id = mPlayerProfile.mID;
            seat.mode = mPlayerProfile.mMode;
            seat.deviceID = engine::App::DeviceId();
        }
        else if (mPhoton && static_cast<std::size_t>(i) < mPhoton->mPhotonPlayers.size())
        {
            const PhotonManager::PhotonPlayerProfiles& entry =
                mPhoton->mPhotonPlayers[static_cast<std::size_t>(i)];
            seat.mName = entry.name;
            seat.mPicture = entry.photo;
            seat.id = entry.id;
            seat.mode = entry.mode;
            seat.deviceID = entry.deviceID;
        }
        // The defaults come after both sources and before the UI call, so the name and picture
        // shown are the ones the seat really holds.
        if (IsBlank(seat.mName))
        {
            seat.mName = "Guest";
        }
        if (seat.mPicture.empty() && mUIManager)
        {
            seat.mPicture = mUIManager->mDefaultAvatar;
        }
        if (mUIManager)
        {
            mUIManager->SetPlayerName(i, seat.mName, seat.mPicture);
        }
    }
}

// Sends the order of both decks from the master's device. Community chest comes first and chance
// second, the same order in which the receiving handler takes them.
void GameManager::SendShuffleListsSyntax()
{
    if (!mCardManager || !mPhoton)
    {
        return;
    }
    mPhoton->SendShuffleLists_RPC(CardManager::DeckOrder(mCardManager->mCommunityChestCards),
                                  CardManager::DeckOrder(mCardManager->mChanceCards));
}

// Despite its name this is the receiving side: it arranges the local decks in the order given. The
// decks are handled separately, so one refused list does not hold back the other.
void GameManager::SendShuffleLists(const std::vector<int>& communityChestList,
                                   const std::vector<int>& chanceList)
{
    LoadCommunityChest(communityChestList, static_cast<int>(communityChestList.size()));
    LoadChanceChest(chanceList, static_cast<int>(chanceList.size()));
}

bool GameManager::LoadCommunityChest(const std::vector<int>& list, int count)
{
    // A list that is not an order of the whole deck leaves the deck as it was.
    if (!mCardManager || count != static_cast<int>(list.size()) ||
        !mCardManager->ArrangeCommunityChestCards(list))
    {
        Debugger::Log("Community chest order refused", Debugger::PhotonCalls);
        return false;
    }
    return true;
}

bool GameManager::LoadChanceChest(const std::vector<int>& list, int count)
{
    if (!mCardManager || count != static_cast<int>(list.size()) || !mCardManager->ArrangeChanceCards(list))
    {
        Debugger::Log("Chance order refused", Debugger::PhotonCalls);
        return false;
    }
    return true;
}

// Decides who controls each seat once the match is set up. A full room is left as it is, a player
// alone goes offline against the computer, and a partly filled room has its remaining seats taken
// over. With no room, the connection is reported lost.
void GameManager::HandleFakePlayers()
{
    PhotonManager* photon = mPhoton.Get();
    if (photon == nullptr || !photon->IsInRoom())
    {
        if (mUIManager)
        {
            mUIManager->OnLostConnection(0);
        }
        return;
    }
    const int present = static_cast<int>(photon->mPhotonView->PlayerList().size());
    const int maxPlayers = photon->mPhotonView->CurrentRoom().maxPlayers;
    if (present == maxPlayers || photon->mPhotonView->OfflineMode())
    {
        if (photon->mPhotonView->OfflineMode())
        {
            // Alone on the device already: every other seat is the computer's.
            for (int i = 0; i < mPlayerCount; ++i)
            {
                if (i != mLocalID)
                {
                    mPlayers[static_cast<std::size_t>(i)].mController = Player::Controller::AI;
                }
            }
        }
        return;
    }
    // Nobody else is there to play with, so the match goes on offline. The only person present
    // holds seat 0, and every seat from 1 up becomes the computer's.
    if (present == 1)
    {
        photon->SetOfflineMode();
        for (int i = 1; i < mPlayerCount; ++i)
        {
            mPlayers[static_cast<std::size_t>(i)].mController = Player::Controller::AI;
        }
        return;
    }
    // The people present hold the lowest seats, the layout LoadFakePlayers also counts on. With 2
    // present in a room of 4, seats 2 and 3 are computer seats on the master's device only. Others
    // treat them as remote players, so each move is decided in one place.
    for (int seat = present; seat < maxPlayers && seat < kMaxSeats; ++seat)
    {
        mPlayers[static_cast<std::size_t>(seat)].mController =
            photon->IsMasterClient() ? Player::Controller::AI : Player::Controller::Player;
    }
}

} // namespace QBX::Tessera::Landvell
