// The room layer's road into a room: the web probe before every connection, the lobby, random
// rooms by seat count, private rooms by code, seats by order of arrival, the profiles every seat
// shares, the computer seats, and the start of the match. Every notice of the room client and
// every call of this layer runs on the main thread.
#include "online/PhotonManager.h"

#include "common/Debugger.h"
#include "engine/App.h"
#include "engine/Invoke.h"
#include "engine/Prefs.h"
#include "match/GameManager.h"
#include "platform/room/RoomFactory.h"
#include "scene/JoinRoomController.h"
#include "scene/UIManager.h"
#include "ui/Game.h"

#include <algorithm>
#include <utility>

namespace QBX::Tessera::Landvell
{

using platform::RpcArg;
using platform::RpcTarget;

namespace
{

// Null means either that the call has too few arguments or that the argument at this index holds
// another type, so callers need only one test. The pointer leads into the call's own arguments and
// must not be kept longer than the call.
template <class T> const T* ArgAt(const platform::RpcCall& call, std::size_t index)
{
    return index < call.args.size() ? std::get_if<T>(&call.args[index]) : nullptr;
}

// A missing key and a value of another type both read as empty text, so a member that wrote a
// number under "Name" simply gets no name.
std::string TextProperty(const platform::RoomPlayer& player, const char* key)
{
    const auto it = player.customProperties.find(key);
    if (it == player.customProperties.end())
    {
        return {};
    }
    const std::string* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string();
}

} // namespace

// ---- Queries ----

bool PhotonManager::IsInRoom() const
{
    return mPhotonView && mPhotonView->InRoom();
}

// The length is tested first, so the seventh character is read only when it exists. "Player3"
// gives 2, while "Player0", "Player7" and "Player12" give -1.
int PhotonManager::SeatOfNickName(std::string_view nickName)
{
    // "Player" followed by one digit 1-6; the seat is that digit minus one.
    if (nickName.size() != 7 || nickName.substr(0, 6) != "Player" || nickName[6] < '1' || nickName[6] > '6')
    {
        return -1;
    }
    return nickName[6] - '1';
}

// A seat must lie under the fixed maximum and inside the profile table as it is now sized, so
// while the table is empty every seat is refused. The test for a negative seat has to come before
// the cast, which would turn -1 into a huge index.
bool PhotonManager::IsRoomSeat(int seat) const
{
    return seat >= 0 && seat < kMaxRoomSeats && static_cast<std::size_t>(seat) < mPhotonPlayers.size();
}

// Sizes the profile table only when it is empty. A table that already has entries keeps both them
// and its size, even when count differs. A count of 0 still gives one entry.
void PhotonManager::EnsurePhotonPlayers(int count)
{
    if (mPhotonPlayers.empty())
    {
        mPhotonPlayers.assign(static_cast<std::size_t>(std::clamp(count, 1, kMaxRoomSeats)), {});
    }
}

// Answers from the list that the last OnRoomListUpdate copied and asks the service nothing, so the
// answer is only as fresh as that notice.
bool PhotonManager::RoomExists() const
{
    return std::any_of(mRoomList.begin(), mRoomList.end(),
                       [this](const platform::RoomInfo& room) { return room.name == CheckRoomCode; });
}

void PhotonManager::CheckIfRoomExists()
{
    (void)RoomExists();
}

// The value is stored even when there is no room client to take it yet.
void PhotonManager::SetKeepAlive(int seconds)
{
    mKeepAliveSeconds = seconds;
    if (mPhotonView)
    {
        mPhotonView->SetKeepAliveSeconds(seconds);
    }
}

// Only installs the factory. The settings are read and the client is made when
// ConnectAfterNetworkCheck calls it.
void PhotonManager::UseProcessRoomSettings()
{
    roomClientFactory = []
    {
        return std::shared_ptr<platform::RoomClient>(
            platform::room::MakeRoomClient(platform::room::ProcessRoomSettings()));
    };
}

void PhotonManager::Tick()
{
    if (mPhotonView)
    {
        mPhotonView->Service();
    }
}

// ---- The web probe ----

void PhotonManager::checkInternetConnection(std::function<void(bool)> callback)
{
    // Every caller is queued, and one that asks while a probe is running shares that probe's
    // answer instead of starting a second fetch.
    mProbeWaiters.push_back(std::move(callback));
    if (mProbeInFlight)
    {
        return;
    }
    mProbeInFlight = true;
    // The fetch and the time-out both carry this number. If probe 4 times out, probe 5 starts and
    // the fetch of probe 4 then answers, FinishProbe sees 4 against 5 and ignores it.
    const std::uint64_t serial = ++mProbeSerial;
    // The callbacks hold a Ref and ask it for the object when they run, because the answer may
    // come long after this call has returned.
    engine::Ref<PhotonManager> self(this);
    if (engine::App::GetReachability() == engine::Reachability::NotReachable || !webProbe ||
        mProbeAddress.empty())
    {
        // An offline device fetches nothing; without a web client the platform's reachability is
        // the answer. Either way it comes on a later frame, as a fetch's would.
        const bool reachable = engine::App::GetReachability() != engine::Reachability::NotReachable;
        engine::Invoke(*this, "ProbeAnswer", 0.0f,
                       [self, serial, reachable]
                       {
                           if (PhotonManager* photon = self.Get())
                           {
                               photon->FinishProbe(serial, reachable);
                           }
                       });
        return;
    }
    // The time-out is set before the fetch starts. Should webProbe answer at once, FinishProbe
    // finds the timer there to cancel; set afterwards, it would be left running for a probe that
    // is already over.
    engine::Invoke(*this, "ProbeTimeOut", mProbeTimeoutSeconds,
                   [self, serial]
                   {
                       if (PhotonManager* photon = self.Get())
                       {
                           Debugger::Log("The web probe timed out", Debugger::PhotonCalls);
                           photon->FinishProbe(serial, false);
                       }
                   });
    webProbe(mProbeAddress,
             [self, serial](bool ok)
             {
                 if (PhotonManager* photon = self.Get())
                 {
                     photon->FinishProbe(serial, ok);
                 }
             });
}

// The fetch, the time-out and the offline answer all end here, and the first to arrive wins. The
// in-flight flag drops a second answer of the same probe, and the serial drops an answer that
// belongs to an earlier one.
void PhotonManager::FinishProbe(std::uint64_t serial, bool connected)
{
    // A late answer of a probe that already timed out is dropped.
    if (!mProbeInFlight || serial != mProbeSerial)
    {
        return;
    }
    mProbeInFlight = false;
    engine::CancelInvoke(*this, "ProbeTimeOut");
    // The waiters are moved out before any is called, because a waiter may ask for another probe
    // and so add to the member list during the loop. The in-flight flag is already down by then,
    // so such a request starts a probe of its own.
    std::vector<std::function<void(bool)>> waiters;
    waiters.swap(mProbeWaiters);
    for (auto& waiter : waiters)
    {
        if (waiter)
        {
            waiter(connected);
        }
    }
}

// ---- Connecting ----

void PhotonManager::Connect()
{
    Disconnect();
    ConnectAfterNetworkCheck();
}

// Returns before anything is connected: the work runs in the callback once the probe has answered.
// The game's mode, screen and room code are therefore read at that moment, not when the connection
// was asked for.
void PhotonManager::ConnectAfterNetworkCheck()
{
    engine::Ref<PhotonManager> self(this);
    checkInternetConnection(
        [self](bool connected)
        {
            PhotonManager* photon = self.Get();
            GameManager* game = photon != nullptr ? photon->mGame.Get() : nullptr;
            if (game == nullptr)
            {
                return;
            }
            if (!connected)
            {
                if (game->mRejoiningRoom && game->mRejoiningRoom->ActiveInHierarchy())
                {
                    game->mRejoiningRoom->SetActive(false);
                    if (game->mUIManager)
                    {
                        game->mUIManager->OnNoInternetToRejoin();
                    }
                }
                return;
            }
            // OnJoinedRoom saved this name when the last online room was entered. It is loaded
            // before the private-room test below, which compares it with the typed code.
            RoomRejoinName = engine::Prefs::GetString("RoomRejoinName");
            game->mGameStarted = false;
            // The whole table is made anew, so no profile of an earlier room is left in it. It
            // gets the maximum number of seats whatever the player count, which makes a later
            // EnsurePhotonPlayers leave it alone.
            photon->mPhotonPlayers.assign(kMaxRoomSeats, {});
            if (game->mIsPrivateRoom && !game->mIsCreateMode && game->mUIManager)
            {
                const UI::ScreenID screen = game->mUIManager->mCurrentScreen;
                const bool entering =
                    screen == UI::ScreenID::JoinPrivateRoom || screen == UI::ScreenID::JoiningRoom;
                if (entering && RoomRejoinName == std::to_string(game->mRoomCode))
                {
                    // The room of the previous match is not joined again by its code.
                    game->OnJoinRoomFailed();
                    return;
                }
            }
            // The factory's client replaces the present one once, and the flag keeps later
            // connections from making another. If the factory returns null, the present client
            // stays and the next connection asks the factory again.
            if (roomClientFactory && !photon->mUsesOnlineClient)
            {
                if (std::shared_ptr<platform::RoomClient> client = roomClientFactory())
                {
                    photon->SetRoomClient(std::move(client));
                    photon->mUsesOnlineClient = true;
                }
            }
            if (!photon->mPhotonView->Connect(photon->GameVersion))
            {
                Debugger::Log("The room service cannot be reached now", Debugger::PhotonCalls);
                return;
            }
            if (photon->mPhotonView->OfflineMode())
            {
                // The single device is there at once; no notice comes.
                photon->OnConnectedToMaster();
            }
        });
}

void PhotonManager::OnConnectedToMaster()
{
    Debugger::Log("Connected to the room service", Debugger::PhotonCalls);
    // The lobby comes before any room: OnJoinedLobby is where the kind of room is chosen.
    mPhotonView->JoinLobby();
}

void PhotonManager::OnDisconnected(platform::DisconnectCause cause, const std::string& reason)
{
    Debugger::Log("Disconnected: " + std::string(platform::DisconnectCauseName(cause)) + " " + reason,
                  Debugger::PhotonCalls);
    GameManager* game = mGame.Get();
    // A disconnect this device asked for shows no message, so the Disconnect calls elsewhere in
    // this layer can choose their own screen.
    if (game == nullptr || cause == platform::DisconnectCause::ClientRequest || !game->IsOnline())
    {
        return;
    }
    // Another game version's server will not take this build at all: the player is asked to
    // update, not told that the network failed.
    if (cause == platform::DisconnectCause::VersionRefused && game->IsPreGame())
    {
        game->OnGameVersionRefused();
    }
    else if (game->IsPreGame())
    {
        // The refused version is tested before this branch because this wider test would take it
        // too. Outside the pre-game state a refusal is handled like any other loss of connection.
        game->OnPreGameDisconnect();
    }
    else if (game->IsInGame() && game->mUIManager)
    {
        game->mUIManager->OnLostConnection(0);
    }
}

void PhotonManager::OnJoinedLobby()
{
    GameManager* game = mGame.Get();
    // During a search for an existing room nothing is joined from here; OnRoomListUpdate carries
    // the search on when the list arrives.
    if (game == nullptr || LookingForExistingRoom)
    {
        return;
    }
    // Rejoining is tested first because it goes by the saved room name, whatever the private and
    // create flags say.
    if (IsRejoining)
    {
        RejoinGame();
    }
    else if (!game->mIsPrivateRoom)
    {
        JoinGame();
    }
    else if (game->mIsCreateMode)
    {
        CreatePrivateRoom(std::to_string(game->mRoomCode));
    }
    else
    {
        JoinPrivateRoom(std::to_string(game->mRoomCode));
    }
}

void PhotonManager::OnRoomListUpdate(const std::vector<platform::RoomInfo>& rooms)
{
    // The list is stored before the flags are looked at, since both RoomExists and the search
    // below read the stored copy.
    mRoomList = rooms;
    if (!LookingForExistingRoom)
    {
        return;
    }
    if (ReconnectToExisitngRoom)
    {
        // The flag is cleared before the join, so the next list update does not send a second one.
        ReconnectToExisitngRoom = false;
        RejoinGame();
        return;
    }
    OnLookingForExistingRoom();
}

void PhotonManager::OnLookingForExistingRoom()
{
    const bool found =
        std::any_of(mRoomList.begin(), mRoomList.end(),
                    [](const platform::RoomInfo& room) { return room.name == RoomRejoinName; });
    // When the room is not listed the search ends here, and later lists are only stored. When it
    // is listed the flag stays up, which keeps OnJoinedLobby from joining some other room.
    if (!found)
    {
        LookingForExistingRoom = false;
        return;
    }
    if (mGame && mGame->mUIManager)
    {
        mGame->mUIManager->OnOnlineRoomStillExists();
    }
}

void PhotonManager::JoinGame()
{
    const int count = mGame ? mGame->mPlayerCount : 2;
    // The filter is the same pair of properties that OnJoinRandomFailed gives a new room. A game
    // for 4 looks for "playercount" 4 with "OnlineMultiplayer" 1, and CloseRoom sets the second to
    // 0 so that a room about to start no longer matches.
    mPhotonView->JoinRandomRoom({{"playercount", count}, {"OnlineMultiplayer", 1}}, count);
}

// This is the ordinary way a random room comes into being: the first player finds none and opens
// one that later players can match.
void PhotonManager::OnJoinRandomFailed(int code, const std::string& message)
{
    Debugger::Log("No random room (" + std::to_string(code) + " " + message + "); creating one",
                  Debugger::PhotonCalls);
    const int count = mGame ? mGame->mPlayerCount : 2;
    platform::RoomOptions options;
    options.maxPlayers = count;
    options.customProperties = {{"playercount", count}, {"OnlineMultiplayer", 1}};
    // Both keys are shown to the lobby because JoinGame filters by them. A key added to that
    // filter has to be added here and to the room's properties as well.
    options.lobbyProperties = {"playercount", "OnlineMultiplayer"};
    mPhotonView->CreateRoom("", options);
}

void PhotonManager::CreatePrivateRoom(const std::string& roomName)
{
    // The room gets none of the properties that JoinGame filters by, so it is entered by its code
    // and not by random matching.
    platform::RoomOptions options;
    options.maxPlayers = mGame ? mGame->mPlayerCount : 2;
    mPhotonView->CreateRoom(roomName, options);
}

void PhotonManager::JoinPrivateRoom(const std::string& roomName)
{
    mPhotonView->JoinRoom(roomName);
}

void PhotonManager::RejoinGame()
{
    mPhotonView->JoinRoom(RoomRejoinName);
}

void PhotonManager::JoinAfterDelay()
{
    // The rejoin of a running match is not offered yet: a failed one ends at the lost-connection
    // screen.
    if (mGame && mGame->mUIManager)
    {
        mGame->mUIManager->OnLostConnection(-1);
    }
}

void PhotonManager::OnCreatedRoom()
{
    // Only a private room has a result to report here. For a random room the work goes on in
    // OnJoinedRoom.
    if (mGame && mGame->mIsPrivateRoom)
    {
        mGame->OnRoomSuccessfullyCreated();
    }
}

void PhotonManager::OnCreateRoomFailed(int code, const std::string& message)
{
    Debugger::Log("Room creation failed: " + std::to_string(code) + " " + message, Debugger::PhotonCalls);
    if (mGame && mGame->mIsPrivateRoom)
    {
        mGame->OnRoomCreationUnsuccessful();
    }
}

void PhotonManager::OnJoinRoomFailed(int code, const std::string& message)
{
    Debugger::Log("Join failed: " + std::to_string(code) + " " + message, Debugger::PhotonCalls);
    if (IsRejoining)
    {
        Disconnect();
        // A room that no longer exists ends the rejoin at once with its own message. Other
        // failures go to JoinAfterDelay two seconds later.
        if (code == platform::RoomError::GameDoesNotExist)
        {
            IsRejoining = false;
            if (mGame && mGame->mUIManager)
            {
                mGame->mUIManager->ShowRoomNoLongerExists();
            }
            return;
        }
        engine::Invoke(*this, "JoinAfterDelay", 2.0f, [this] { JoinAfterDelay(); });
        return;
    }
    // Only a join by code is reported here; a random join fails through OnJoinRandomFailed
    // instead.
    if (mGame && mGame->mIsPrivateRoom)
    {
        mGame->OnJoinRoomFailed();
    }
}

// The client is switched to offline mode before Connect, so that Connect serves the single device
// and does not reach for the network. No web probe runs on this path.
void PhotonManager::SetOfflineMode()
{
    Disconnect();
    mPhotonView->SetOfflineMode(true);
    mPhotonView->Connect(GameVersion);
    mPhotonView->JoinRandomRoom({}, mGame ? mGame->mPlayerCount : 0);
}

// ---- Seats and profiles ----

void PhotonManager::OnJoinedRoom()
{
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        return;
    }
    // A new room: its seats come from its own order.
    mSeats.Clear();
    // Logged claims are kept by actor number, which has meaning only inside one room. An old entry
    // could silence the first log about a new member.
    mLoggedClaims.clear();
    const platform::RoomInfo& room = mPhotonView->CurrentRoom();
    // A limit of 0 skips the size check and leaves the game's own player count as it is. A limit
    // of 4 becomes the player count, and a limit of 1 makes the device leave.
    if (room.maxPlayers != 0)
    {
        // A room of another size than the game can seat is left at once.
        if (room.maxPlayers < 2 || room.maxPlayers > kMaxRoomSeats)
        {
            Debugger::Log("Room of " + std::to_string(room.maxPlayers) + " seats left",
                          Debugger::PhotonCalls);
            Disconnect();
            return;
        }
        game->mPlayerCount = room.maxPlayers;
    }
    // A device that is searching or rejoining must not go on: the steps below would give it a new
    // seat from the member count and overwrite the saved room and seat.
    if (LookingForExistingRoom || IsRejoining)
    {
        return;
    }
    // The list already holds this device, so the newcomer takes the last place: as third member it
    // becomes "Player3" with local ID 2. This is a first value only, and FreezeSeats or
    // OnPlayerDisconnected_PreGame corrects it from the room's order.
    const int count = static_cast<int>(mPhotonView->PlayerList().size());
    if (count < 1 || count > kMaxRoomSeats)
    {
        Debugger::Log("Room with " + std::to_string(count) + " members left", Debugger::PhotonCalls);
        Disconnect();
        return;
    }
    EnsurePhotonPlayers(room.maxPlayers);
    MyNickName = "Player" + std::to_string(count);
    mPhotonView->SetNickName(MyNickName);
    game->mLocalID = count - 1;
    // Comes after the local ID is set, because that ID is sent out as "PlayerID" and with the
    // profile.
    SetPlayerProperties();
    if (mPhotonView->OfflineMode())
    {
        // The device's own room is nothing to come back to.
        return;
    }
    RoomRejoinName = room.name;
    PreviousLocalID = std::to_string(game->mLocalID);
    engine::Prefs::SetString("RoomRejoinName", RoomRejoinName);
    engine::Prefs::SetString("PreviousNickName", MyNickName);
    engine::Prefs::SetString("PreviousLocalID", PreviousLocalID);
}

void PhotonManager::UpdateCustomProperties(const std::string& key, const platform::RpcArg& value)
{
    mPhotonView->SetLocalPlayerProperties({{key, value}});
}

// The pointer leads into the player's own property table, so it is good only while that player
// object lives and the table is unchanged. A missing key is logged and gives null.
const platform::RpcArg* PhotonManager::GetCustomProperties(const std::string& key,
                                                           const platform::RoomPlayer& player) const
{
    const auto it = player.customProperties.find(key);
    if (it == player.customProperties.end())
    {
        Debugger::Log("Key " + key + " Not Found PlayerID : " + std::to_string(player.actorNumber),
                      Debugger::UI);
        return nullptr;
    }
    return &it->second;
}

// The profile goes out in two ways. The properties stay with the member, for LoadProfiles to read
// on any device later, while the call at the end reaches the members who are already waiting.
void PhotonManager::SetPlayerProperties()
{
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        return;
    }
    const GameManager::PlayerProfile& profile = game->mPlayerProfile;
    UpdateCustomProperties("Name", profile.mName);
    UpdateCustomProperties("Mode", profile.mMode);
    UpdateCustomProperties("PictureID", profile.mID);
    // To the other devices this is a claim and no more: they take the seat from the room's order
    // and log a claim that differs.
    UpdateCustomProperties("PlayerID", game->mLocalID);
    UpdateCustomProperties("DeviceID", engine::App::DeviceId());
    SharePlayerInfo_RPC(profile.mName, profile.mMode, profile.mID, game->mLocalID);
}

void PhotonManager::SharePlayerInfo_RPC(const std::string& name, const std::string& loginMode,
                                        const std::string& id, int localID, int targetActor)
{
    // A target of 0 or above sends the profile to that one actor; a negative one sends it to
    // everyone but this device.
    platform::RpcCall call{"SharePlayerInfo",
                           targetActor >= 0 ? RpcTarget::Player : RpcTarget::Others,
                           targetActor,
                           {name, loginMode, id, localID}};
    mPhotonView->Call(call);
}

void PhotonManager::SharePlayerInfo(const std::string& name, const std::string& loginMode,
                                    const std::string& id, int localID)
{
    if (mGame && mGame->mUIManager)
    {
        mGame->mUIManager->FoundPlayer(name, loginMode, id, localID);
    }
}

void PhotonManager::OnPlayerEnteredRoom(const platform::RoomPlayer& player)
{
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        return;
    }
    const int members = static_cast<int>(mPhotonView->PlayerList().size());
    // Someone who enters once the match has begun is noted for the game to handle. The matchmaking
    // steps further down, with their start timers, are for the pre-game state only.
    if (game->IsInGame() || game->IsPostGame())
    {
        mRejoiningIDs.push_back(-1);
        if (game->mCurrentState == GameProvix::CurrentState::NewTurn)
        {
            game->CheckForRejoiningPlayer();
        }
        if (members == game->mPlayerCount && IsMasterClient())
        {
            CloseRoom();
        }
        return;
    }
    SetKeepAlive(90);
    // Only the master client sets the timers, so the room gets one start call and not one from
    // each member. Profiles are fetched at 2 seconds and the match starts at 4, which leaves 2
    // seconds for them to arrive.
    if (members == game->mPlayerCount && IsMasterClient())
    {
        mMatchReady = true;
        if (game->mUIManager && game->mUIManager->mLeaveMMScreen)
        {
            game->mUIManager->mLeaveMMScreen->SetActive(false);
        }
        CloseRoom();
        engine::Invoke(*this, "FetchAllPlayers_RPC", 2.0f, [this] { FetchAllPlayers_RPC(); });
        engine::Invoke(*this, "CallStartMatch", 4.0f, [this] { CallStartMatch(); });
    }
    if (game->mUIManager && game->mUIManager->mWaitingController)
    {
        game->mUIManager->mWaitingController->SetPlayerJoined(members, game->mPlayerCount);
    }
    const GameManager::PlayerProfile& profile = game->mPlayerProfile;
    // Sent to the newcomer alone, since the earlier members had this profile before. The
    // newcomer's own profile reaches them through its SetPlayerProperties.
    SharePlayerInfo_RPC(profile.mName, profile.mMode, profile.mID, game->mLocalID, player.actorNumber);
}

void PhotonManager::FetchAllPlayers_RPC()
{
    // The target includes the sender, so the device that asks loads the profiles as well.
    mPhotonView->Call({"FetchAllPlayers", RpcTarget::All, -1, {}});
}

void PhotonManager::LoadProfiles()
{
    if (!IsInRoom())
    {
        return;
    }
    // The seats are resolved once, so the whole loop places members by one map. The check after it
    // only logs claims and moves no one.
    const RoomSeats seats = CurrentSeats();
    CheckSeatClaims(seats);
    for (const platform::RoomPlayer& player : mPhotonView->PlayerList())
    {
        // A member that has not written its "PlayerID" has not written its profile either; it
        // is read under the seat the room gives it, whatever it claims.
        const platform::RpcArg* claim = GetCustomProperties("PlayerID", player);
        const std::optional<int> seat = seats.Of(player.actorNumber);
        if (claim == nullptr || !std::holds_alternative<int>(*claim) || !seat || !IsRoomSeat(*seat))
        {
            continue;
        }
        PhotonPlayerProfiles& entry = mPhotonPlayers[static_cast<std::size_t>(*seat)];
        entry.name = TextProperty(player, "Name");
        entry.mode = TextProperty(player, "Mode");
        entry.id = TextProperty(player, "PictureID");
        entry.deviceID = TextProperty(player, "DeviceID");
        // Copies the entry on into the game's seat and finds the picture that goes with it.
        GetPhoto(*seat, entry.mode, entry.id, entry.name, entry.deviceID);
    }
}

void PhotonManager::FetchAllPlayers()
{
    if (!IsInRoom())
    {
        return;
    }
    LoadProfiles();
    GameManager* game = mGame.Get();
    // Computer seats are not room members and have no properties, so LoadProfiles cannot find
    // them. During and after the match the master client sends them again, which also serves a
    // member who has come in late.
    if (game != nullptr && IsMasterClient() && (game->IsInGame() || game->IsPostGame()))
    {
        // The master client is a target of this call too. The seat is already in the list, so
        // ShareFakePlayerInfo renews its entry without growing the list under this loop.
        for (int seat : mFakePlayerIDs)
        {
            if (IsRoomSeat(seat))
            {
                const PhotonPlayerProfiles& entry = mPhotonPlayers[static_cast<std::size_t>(seat)];
                ShareFakePlayerInfo_RPC(entry.name, entry.mode, entry.id, seat);
            }
        }
    }
    if (LookingForExistingRoom)
    {
        engine::Invoke(*this, "LoadPlayerDetailsInGame", 0.0f, [this] { LoadPlayerDetailsInGame(); });
    }
}

void PhotonManager::LoadPlayerDetailsInGame()
{
    // The search ends here. With the flag down, OnJoinedLobby and OnJoinedRoom do their normal
    // work again.
    LookingForExistingRoom = false;
    if (mGame)
    {
        mGame->LoadPlayerDetailsInGame();
    }
}

void PhotonManager::GetPhoto(int localID, const std::string& mode, const std::string& photoID,
                             const std::string& name, const std::string& deviceID)
{
    GameManager* game = mGame.Get();
    // The seat indexes two arrays with bounds of their own, the profile table here and the game's
    // players, so both limits are tested.
    if (game == nullptr || !IsRoomSeat(localID) || localID >= GameManager::kMaxSeats)
    {
        return;
    }
    Player& seat = game->mPlayers[static_cast<std::size_t>(localID)];
    seat.mName = name;
    seat.mode = mode;
    seat.id = photoID;
    seat.deviceID = deviceID;
    // Facebook pictures have to be fetched and finish in FetchFacebookPicture, which does its own
    // refresh of the game and the screen. Every other mode is treated as a guest whose picture is
    // already on the device.
    if (mode == "Facebook")
    {
        FetchFacebookPicture(localID, photoID);
        return;
    }
    PhotonPlayerProfiles& entry = mPhotonPlayers[static_cast<std::size_t>(localID)];
    if (!photoID.empty() && game->mUIManager)
    {
        // An index that names no guest picture shows the default avatar.
        entry.photo = game->mUIManager->GuestPictureFor(photoID);
    }
    game->LoadPlayerDetailsInGame();
    if (game->mUIManager)
    {
        game->mUIManager->SetPlayerName(localID, name, entry.photo);
    }
}

void PhotonManager::FetchFacebookPicture(int localID, const std::string& fbid)
{
    GameManager* game = mGame.Get();
    if (game == nullptr || !IsRoomSeat(localID))
    {
        return;
    }
    engine::Ref<PhotonManager> self(this);
    // Both outcomes go through this one step: the immediate default avatar and the picture that
    // arrives later. The manager and the game are looked up again when it runs, as either may have
    // gone during the fetch.
    auto apply = [self, localID](const std::string& picture)
    {
        PhotonManager* photon = self.Get();
        GameManager* g = photon != nullptr ? photon->mGame.Get() : nullptr;
        if (g == nullptr)
        {
            return;
        }
        // An empty picture stands for a failed or refused fetch and becomes the default avatar.
        const std::string shown = picture.empty() && g->mUIManager ? g->mUIManager->mDefaultAvatar : picture;
        photon->mPhotonPlayers[static_cast<std::size_t>(localID)].photo = shown;
        Player& seat = g->mPlayers[static_cast<std::size_t>(localID)];
        seat.mPicture = shown;
        g->LoadPlayerDetailsInGame();
        if (g->mUIManager)
        {
            // The name is read from the seat when the picture arrives, so a name that changed
            // during the fetch is shown as it now is.
            g->mUIManager->SetPlayerName(localID, seat.mName, shown);
        }
    };
    // Only an id of digits goes into the picture's address; anything else is the default avatar.
    const std::string path = UIManager::SocialPicturePath(fbid, 300);
    if (path.empty() || !pictureFetch)
    {
        apply({});
        return;
    }
    pictureFetch(path, apply);
}

void PhotonManager::ShareFakePlayerInfo_RPC(const std::string& name, const std::string& mode,
                                            const std::string& id, int index)
{
    // The sender receives this call too, so its own table is filled by the same
    // ShareFakePlayerInfo as everyone else's.
    mPhotonView->Call({"ShareFakePlayerInfo", RpcTarget::All, -1, {name, mode, id, index}});
}

void PhotonManager::ShareFakePlayerInfo(const std::string& name, const std::string& mode,
                                        const std::string& id, int index)
{
    // Outside a room LoadFakePlayer_RPC calls this method directly, and the table may still be
    // empty. Without this line the seat test below would then refuse every seat.
    EnsurePhotonPlayers(mGame ? mGame->mPlayerCount : kMaxRoomSeats);
    if (!IsRoomSeat(index))
    {
        return;
    }
    // The same seat can be shared more than once, for instance by FetchAllPlayers. A repeat renews
    // the profile but must not list the seat twice.
    if (std::find(mFakePlayerIDs.begin(), mFakePlayerIDs.end(), index) == mFakePlayerIDs.end())
    {
        mFakePlayerIDs.push_back(index);
    }
    PhotonPlayerProfiles& entry = mPhotonPlayers[static_cast<std::size_t>(index)];
    entry.name = name.empty() ? "Guest" : name;
    entry.mode = mode;
    entry.id = id;
    entry.deviceID = "0";
    GetPhoto(index, mode, id, entry.name, "0");
}

void PhotonManager::LoadFakePlayer_RPC(const std::string& name, const std::string& mode,
                                       const std::string& id, int index)
{
    if (IsInRoom())
    {
        // The first call tells the other devices' screens that a player was found; the second
        // fills the seat's profile on every device. The first does not reach the sender, which is
        // why FoundPlayer is called directly at the end.
        SharePlayerInfo_RPC(name, mode, id, index);
        ShareFakePlayerInfo_RPC(name, mode, id, index);
    }
    else
    {
        ShareFakePlayerInfo(name, mode, id, index);
    }
    if (mGame && mGame->mUIManager)
    {
        mGame->mUIManager->FoundPlayer(name, mode, id, index);
    }
}

void PhotonManager::SetPlayerControllers()
{
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        return;
    }
    // Clamped because the player count can come from the room, while the players live in an array
    // of fixed size.
    const int count = std::clamp(game->mPlayerCount, 0, GameManager::kMaxSeats);
    for (int i = 0; i < count; ++i)
    {
        game->mPlayers[static_cast<std::size_t>(i)].mController = Player::Controller::Player;
    }
    // Runs after every seat was set to Player, so it only has to change the computer seats. The
    // master client alone marks them AI; elsewhere they count as Player, so that a single device
    // makes their moves.
    for (int seat : mFakePlayerIDs)
    {
        if (seat >= 0 && seat < count)
        {
            game->mPlayers[static_cast<std::size_t>(seat)].mController =
                IsMasterClient() ? Player::Controller::AI : Player::Controller::Player;
        }
    }
    const int maxPlayers = IsInRoom() ? mPhotonView->CurrentRoom().maxPlayers : 0;
    const bool twoSeats = maxPlayers == 2 || game->mPlayerCount == 2;
    // In a two-seat game with one member left, the empty seat goes to the computer. With local ID
    // 1, seat 1 stays Player and seat 0 becomes AI.
    if (twoSeats && IsInRoom() && mPhotonView->PlayerList().size() == 1)
    {
        const int local = game->mLocalID != 0 ? 1 : 0;
        game->mPlayers[static_cast<std::size_t>(local)].mController = Player::Controller::Player;
        game->mPlayers[static_cast<std::size_t>(1 - local)].mController = Player::Controller::AI;
    }
}

// ---- Seats from the room itself ----

RoomSeats PhotonManager::CurrentSeats() const
{
    if (!mPhotonView)
    {
        return {};
    }
    if (mPhotonView->OfflineMode())
    {
        // The single device holds every seat; the one it plays is its own.
        RoomSeats seats;
        seats.byActor[mPhotonView->LocalPlayer().actorNumber] = mGame ? mGame->mLocalID : 0;
        return seats;
    }
    // Until FreezeSeats has run the result follows the present member list and can shift when
    // someone leaves, so it should be asked for afresh and not stored.
    return mSeats.Resolve(mPhotonView->PlayerList());
}

// Writes to the log only and never moves a seat. Offline there are no other members whose claims
// could differ.
void PhotonManager::CheckSeatClaims(const RoomSeats& seats)
{
    if (!IsInRoom() || mPhotonView->OfflineMode())
    {
        return;
    }
    for (const platform::RoomPlayer& member : mPhotonView->PlayerList())
    {
        const std::optional<int> claim = ClaimedSeatOf(member);
        const std::optional<int> seat = seats.Of(member.actorNumber);
        // A missing or correct claim also clears the remembered one, so that a wrong claim made
        // later is logged again.
        if (!claim || claim == seat)
        {
            mLoggedClaims.erase(member.actorNumber);
            continue;
        }
        // This check runs on every profile load and every "PlayerID" change, so one wrong claim is
        // logged once. A member placed on seat 2 that says 0 gives one line, and another if it
        // then says 1.
        if (const auto it = mLoggedClaims.find(member.actorNumber);
            it != mLoggedClaims.end() && it->second == claim)
        {
            continue;
        }
        mLoggedClaims[member.actorNumber] = claim;
        // The nick name is cut to 16 characters because the member writes it itself and could make
        // it any length.
        Debugger::Log("Seat claim ignored: actor " + std::to_string(member.actorNumber) + " (" +
                          member.nickName.substr(0, 16) + ") says \"PlayerID\" " + std::to_string(*claim) +
                          ", the room places it on " +
                          (seat ? "seat " + std::to_string(*seat) : std::string("no seat")),
                      Debugger::PhotonCalls);
    }
}

void PhotonManager::MoveToSeat(int seat)
{
    GameManager* game = mGame.Get();
    if (game == nullptr || !IsRoomSeat(seat))
    {
        return;
    }
    // The local ID, the nick name and the "PlayerID" property must name the same seat, and the
    // nick name counts from one: seat 2 is "Player3". The profile is not sent again here; a caller
    // that needs that does it after the move.
    game->mLocalID = seat;
    mPhotonView->SetNickName("Player" + std::to_string(seat + 1));
    UpdateCustomProperties("PlayerID", seat);
}

void PhotonManager::FreezeSeats()
{
    // Once frozen, a repeated start call keeps the first map. Offline there is nothing to fix,
    // since CurrentSeats takes the local ID as it is.
    if (!IsInRoom() || mPhotonView->OfflineMode() || mSeats.Frozen())
    {
        return;
    }
    mSeats.Freeze(mPhotonView->PlayerList());
    // Read after the freeze, so this device compares itself with the same fixed map that it will
    // use during the match.
    const RoomSeats seats = CurrentSeats();
    CheckSeatClaims(seats);
    GameManager* game = mGame.Get();
    const std::optional<int> mine = seats.Of(mPhotonView->LocalPlayer().actorNumber);
    if (game != nullptr && mine && *mine != game->mLocalID)
    {
        // Every other seat takes this device's calls for the seat the room gives it.
        Debugger::Log("This device is on seat " + std::to_string(*mine) + " by the room's order, not seat " +
                          std::to_string(game->mLocalID),
                      Debugger::PhotonCalls);
        MoveToSeat(*mine);
    }
}

void PhotonManager::OnPlayerPropertiesUpdate(const platform::RoomPlayer& player,
                                             const platform::PropertyTable& changed)
{
    (void)player;
    // Only "PlayerID" bears on a seat claim, so changes to the name, mode or picture cause no
    // check.
    if (changed.contains("PlayerID"))
    {
        CheckSeatClaims(CurrentSeats());
    }
}

void PhotonManager::OnPlayerLeftRoom(const platform::RoomPlayer& player)
{
    GameManager* game = mGame.Get();
    if (game == nullptr || !IsInRoom())
    {
        return;
    }
    mLoggedClaims.erase(player.actorNumber);
    UIManager* ui = game->mUIManager.Get();
    // The list no longer holds the leaver, so this is the number still waiting.
    const int members = static_cast<int>(mPhotonView->PlayerList().size());
    if (ui != nullptr && ui->mWaitingController)
    {
        ui->mWaitingController->SetPlayerJoined(members, game->mPlayerCount);
    }
    // During and after the match a leaver's seat stays its own: the seat map is fixed.
    if (!game->IsPreGame())
    {
        return;
    }
    // Tested before the frozen seats below, so while the game is still in its pre-game state a
    // private room is given up even if its seats are already fixed.
    if (game->mIsPrivateRoom)
    {
        // A friend left: the private room is given up.
        Disconnect();
        if (ui != nullptr)
        {
            ui->OnLostConnection(2);
        }
        return;
    }
    // Once the match is starting its seats are fixed, on every seat at the same point.
    if (mSeats.Frozen() || (ui != nullptr && ui->IsPreparingBoard()))
    {
        return;
    }
    OnPlayerDisconnected_PreGame(player);
}

void PhotonManager::OnPlayerDisconnected_PreGame(const platform::RoomPlayer& leaver)
{
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        return;
    }
    // The leaver's place, among the members as they were before it left.
    std::vector<platform::RoomPlayer> before = mPhotonView->PlayerList();
    // The list no longer holds the leaver, so it is put back to find its old seat. That seat
    // serves the log only; the move below relies on the present members.
    before.push_back(leaver);
    const std::optional<int> leaverSeat = mSeats.Resolve(before).Of(leaver.actorNumber);
    Debugger::Log("Player left before the match: actor " + std::to_string(leaver.actorNumber) +
                      " from seat " + (leaverSeat ? std::to_string(*leaverSeat) : std::string("none")),
                  Debugger::PhotonCalls);
    // Every place above the leaver's moves down one. The place is read from the room, not from
    // the nick names, which each member writes itself.
    const std::optional<int> mine = CurrentSeats().Of(mPhotonView->LocalPlayer().actorNumber);
    // With seats 0 to 3 taken, a leaver from seat 1 turns the device on seat 2 into seat 1 and
    // "Player2", while the device on seat 0 stays where it is.
    if (mine && *mine != game->mLocalID)
    {
        MoveToSeat(*mine);
    }
    const GameManager::PlayerProfile& profile = game->mPlayerProfile;
    // Sent after the move so that it carries the new seat, and also by devices that did not move,
    // because the others clear their slots as well.
    SharePlayerInfo_RPC(profile.mName, profile.mMode, profile.mID, game->mLocalID);
    // Every remote slot is marked empty; the others' answers fill the held ones again, so a slot
    // the move left empty shows no one, however few members are left.
    if (UIManager* ui = game->mUIManager.Get())
    {
        for (int seat = std::clamp(game->mPlayerCount, 0, kMaxRoomSeats) - 1; seat >= 0; --seat)
        {
            ui->FindPlayerAgain(seat);
        }
    }
}

// ---- The start of the match ----

void PhotonManager::CallStartMatch()
{
    // The members are counted again because someone may have left in the 4 seconds since the room
    // was full. In that case no start is sent.
    if (IsInRoom() && mGame && static_cast<int>(mPhotonView->PlayerList().size()) == mGame->mPlayerCount)
    {
        mPhotonView->Call({"StartMatch", RpcTarget::All, -1, {}});
    }
}

// Starts without a full room and keeps the same gaps of 2 and 4 seconds as a full one. The member
// count is not checked again at the end.
void PhotonManager::ForceStartMatch()
{
    mMatchReady = true;
    if (mGame && mGame->mUIManager && mGame->mUIManager->mLeaveMMScreen)
    {
        mGame->mUIManager->mLeaveMMScreen->SetActive(false);
    }
    engine::Invoke(*this, "FetchAllPlayers_RPC", 2.0f, [this] { FetchAllPlayers_RPC(); });
    engine::Invoke(*this, "ForceCallStartMatch", 4.0f, [this] { ForceCallStartMatch(); });
}

void PhotonManager::ForceCallStartMatch()
{
    if (IsInRoom())
    {
        // Several devices may reach this point, but only the master client sends the start. The
        // others return and wait for its call.
        if (IsMasterClient())
        {
            mPhotonView->Call({"StartMatch", RpcTarget::All, -1, {}});
        }
        return;
    }
    // The room was lost since the time-out: this device plays on alone.
    SetOfflineMode();
    // Called directly and not through the room, so FreezeSeats is skipped; offline the device's
    // seat is its local ID anyway.
    StartMatch();
}

void PhotonManager::StartMatch()
{
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        return;
    }
    engine::Prefs::SetInt("Rejoin", 1);
    if (game->mIsPrivateRoom)
    {
        // Outside a room the game's own count is used. The clamp covers a room without a limit: 0
        // becomes 2.
        const int maxPlayers = IsInRoom() ? mPhotonView->CurrentRoom().maxPlayers : game->mPlayerCount;
        game->PrivateMatchFound(std::clamp(maxPlayers, 2, kMaxRoomSeats));
    }
    else
    {
        game->OnlineMatchFound();
    }
}

void PhotonManager::CloseRoom()
{
    if (!IsInRoom())
    {
        return;
    }
    mPhotonView->SetRoomVisible(false);
    mPhotonView->SetRoomOpen(false);
    // Hiding and closing the room is joined by this property, which makes the room fail the filter
    // of JoinGame.
    mPhotonView->SetRoomProperties({{"OnlineMultiplayer", 0}});
}

void PhotonManager::ReopenTheRoom()
{
    if (!IsInRoom())
    {
        return;
    }
    mPhotonView->SetRoomVisible(true);
    mPhotonView->SetRoomOpen(true);
}

// ---- Received calls of this layer ----

void PhotonManager::RegisterRoomCalls()
{
    // The table has checked each call's arguments, their ranges and who may send it.
    auto text = [](const platform::RpcCall& call, std::size_t i)
    {
        const std::string* value = ArgAt<std::string>(call, i);
        return value != nullptr ? *value : std::string();
    };
    auto number = [](const platform::RpcCall& call, std::size_t i)
    {
        const int* value = ArgAt<int>(call, i);
        // A missing number becomes -1, which is no seat: ShareFakePlayerInfo drops it through
        // IsRoomSeat.
        return value != nullptr ? *value : -1;
    };
    SetDirectHandler("SharePlayerInfo", [this, text, number](const platform::RpcCall& call, const CallSender&)
                     { SharePlayerInfo(text(call, 0), text(call, 1), text(call, 2), number(call, 3)); });
    SetDirectHandler("ShareFakePlayerInfo",
                     [this, text, number](const platform::RpcCall& call, const CallSender&)
                     { ShareFakePlayerInfo(text(call, 0), text(call, 1), text(call, 2), number(call, 3)); });
    SetDirectHandler("FetchAllPlayers",
                     [this](const platform::RpcCall&, const CallSender&) { FetchAllPlayers(); });
    SetDirectHandler("StartMatch",
                     [this](const platform::RpcCall&, const CallSender&)
                     {
                         // The seats are fixed before the match starts, because FreezeSeats may
                         // change the local ID and the match has to begin with the final one.
                         FreezeSeats();
                         StartMatch();
                     });
}

} // namespace QBX::Tessera::Landvell
