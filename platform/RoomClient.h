#pragma once

// The realtime room client the room layer talks to. Game code never opens a socket: it hands
// named calls to a client and gets the calls addressed to this device back through the receiver,
// and the connection, lobby, room and member notices through its listener. The offline client is
// the single device; the recording client keeps every call for tests; the networked client speaks
// to a room server. Every notice and call reaches the game on the thread that runs Service().

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform
{

// Who a named call goes to.
enum class RpcTarget
{
    All,          // every seat in the room, the sender included
    Others,       // every seat but the sender
    MasterClient, // the room's master client only
    Player,       // one given room member
};

std::string_view RpcTargetName(RpcTarget target);

// One argument of a named call: the argument kinds the room protocol carries.
using RpcArg = std::variant<int, bool, std::string, float, std::vector<int>>;

// A named call as sent: its name, its audience and its arguments in call order.
struct RpcCall
{
    std::string name;
    RpcTarget target = RpcTarget::All;
    int targetActor = -1; // the addressed member when target is Player
    std::vector<RpcArg> args;

    bool operator==(const RpcCall&) const = default;
};

// Custom properties of a room or a member, by key. Values use the argument kinds of a call.
using PropertyTable = std::map<std::string, RpcArg, std::less<>>;

// A member of the room as the client knows it.
struct RoomPlayer
{
    int actorNumber = -1;
    std::string nickName;
    bool isLocal = false;
    bool isMaster = false;
    PropertyTable customProperties;

    bool operator==(const RoomPlayer&) const = default;
};

// What a room is created with. An empty lobby-property list keeps every property off the lobby.
struct RoomOptions
{
    int maxPlayers = 0; // 0: no limit
    bool isOpen = true;
    bool isVisible = true;
    PropertyTable customProperties;
    std::vector<std::string> lobbyProperties;

    bool operator==(const RoomOptions&) const = default;
};

// A room as the lobby lists it, or the room this client is in.
struct RoomInfo
{
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    // In the lobby's list only the lobby-visible properties; in the joined room all of them.
    PropertyTable customProperties;

    bool operator==(const RoomInfo&) const = default;
};

// Error codes of the failed-join and failed-create notices.
namespace RoomError
{
inline constexpr int GameDoesNotExist = 32758;
inline constexpr int GameFull = 32765;
inline constexpr int GameClosed = 32764;
inline constexpr int NoRandomMatchFound = 32760;
inline constexpr int GameIdAlreadyExists = 32766;
inline constexpr int OperationNotAllowed = -2;
} // namespace RoomError

// Why the client left the service.
enum class DisconnectCause
{
    ClientRequest,  // Disconnect() was called
    ConnectFailed,  // the server could not be reached
    VersionRefused, // the server speaks another game version
    ServerClosed,   // the server closed the connection or shut down
    TimedOut,       // nothing came from the server within its time-out
    ProtocolError,  // the server sent something this client cannot read
};

std::string_view DisconnectCauseName(DisconnectCause cause);

// The notices of the room service. Every method has an empty default so a listener overrides only
// what it handles.
class RoomListener
{
  public:
    virtual ~RoomListener() = default;

    virtual void OnConnectedToMaster() {}
    // reason is a text for the log and the player (e.g. the refused game version).
    virtual void OnDisconnected(DisconnectCause cause, const std::string& reason)
    {
        (void)cause, (void)reason;
    }
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) { (void)rooms; }
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int code, const std::string& message) { (void)code, (void)message; }
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(int code, const std::string& message) { (void)code, (void)message; }
    virtual void OnJoinRandomFailed(int code, const std::string& message) { (void)code, (void)message; }
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer& player) { (void)player; }
    virtual void OnPlayerLeftRoom(const RoomPlayer& player) { (void)player; }
    virtual void OnMasterClientSwitched(const RoomPlayer& newMaster) { (void)newMaster; }
    virtual void OnPlayerPropertiesUpdate(const RoomPlayer& player, const PropertyTable& changed)
    {
        (void)player, (void)changed;
    }
    virtual void OnRoomPropertiesUpdate(const PropertyTable& changed) { (void)changed; }
};

class RoomClient
{
  public:
    // Runs a call addressed to this device; sender is the sending member's actor number.
    using Receiver = std::function<void(const RpcCall& call, int senderActor)>;

    virtual ~RoomClient() = default;

    // Connects with the game-version string; false when the client cannot connect now. The
    // outcome arrives as OnConnectedToMaster or OnDisconnected.
    virtual bool Connect(std::string_view gameVersion) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;

    // ---- Lobby and rooms; each answer arrives as a notice ----
    virtual void JoinLobby() = 0;
    // A random open, visible room whose custom properties hold every expected pair and whose
    // maximum player count is maxPlayers (0: any); OnJoinRandomFailed when none.
    virtual void JoinRandomRoom(const PropertyTable& expectedProperties, int maxPlayers) = 0;
    // An empty name lets the server name the room.
    virtual void CreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual void JoinRoom(const std::string& name) = 0;
    virtual void LeaveRoom() = 0;
    virtual bool InRoom() const = 0;
    // The joined room; meaningful only while InRoom().
    virtual const RoomInfo& CurrentRoom() const = 0;
    // The joined room's members by actor number, this client included.
    virtual std::vector<RoomPlayer> PlayerList() const = 0;
    // Merges the given pairs into the room's properties (master or not: the service allows both).
    virtual void SetRoomProperties(const PropertyTable& properties) = 0;
    virtual void SetRoomOpen(bool open) = 0;
    virtual void SetRoomVisible(bool visible) = 0;
    // Merges the given pairs into this client's member properties.
    virtual void SetLocalPlayerProperties(const PropertyTable& properties) = 0;
    // Hands the master role to another member; only the master may.
    virtual void SetMasterClient(int actorNumber) = 0;
    // How long the server keeps this client's seat while it sends nothing (the app in background).
    virtual void SetKeepAliveSeconds(int seconds) = 0;
    // Delivers what arrived since the last call: notices and calls, in arrival order, on the
    // calling thread. The engine calls it once a frame; the offline client delivers at once.
    virtual void Service() {}

    // Offline mode: no service, this device is a room of its own.
    virtual void SetOfflineMode(bool offline) = 0;
    virtual bool OfflineMode() const = 0;

    virtual bool IsMasterClient() const = 0;
    virtual const RoomPlayer& LocalPlayer() const = 0;
    virtual void SetNickName(std::string nickName) = 0;

    // Sends a named call to its audience. Calls addressed to this device reach the receiver.
    virtual void Call(const RpcCall& call) = 0;
    // Sends what is waiting at once instead of at the next service tick.
    virtual void Flush() = 0;

    void SetReceiver(Receiver receiver) { mReceiver = std::move(receiver); }
    bool HasReceiver() const { return static_cast<bool>(mReceiver); }
    // The listener is not owned; its owner clears it (nullptr) before it goes away.
    void SetListener(RoomListener* listener) { mListener = listener; }
    RoomListener* Listener() const { return mListener; }

  protected:
    void Deliver(const RpcCall& call, int senderActor) const
    {
        if (mReceiver)
        {
            mReceiver(call, senderActor);
        }
    }
    // Runs fn on the listener when there is one.
    template <class Fn> void Notify(Fn&& fn) const
    {
        if (mListener)
        {
            fn(*mListener);
        }
    }

  private:
    Receiver mReceiver;
    RoomListener* mListener = nullptr;
};

// The single device: always connected in offline mode, always the master, the only member of
// its room. Calls to all, to the master and to this member run here at once, in the caller's
// chain; calls to the others reach nobody. Joining a random room or creating one makes a room of
// this device alone at once (its notices run in the caller's chain); joining a room by name fails
// with GameDoesNotExist, as no other room exists.
class OfflineRoomClient : public RoomClient
{
  public:
    OfflineRoomClient();

    bool Connect(std::string_view gameVersion) override;
    void Disconnect() override;
    bool IsConnected() const override { return mConnected; }
    // The offline client has no online side: it stays offline whatever is asked.
    void SetOfflineMode(bool offline) override { (void)offline; }
    bool OfflineMode() const override { return true; }
    bool IsMasterClient() const override { return true; }
    const RoomPlayer& LocalPlayer() const override { return mLocal; }
    void SetNickName(std::string nickName) override { mLocal.nickName = std::move(nickName); }
    void Call(const RpcCall& call) override;
    void Flush() override { ++mFlushCount; }

    void JoinLobby() override;
    void JoinRandomRoom(const PropertyTable& expectedProperties, int maxPlayers) override;
    void CreateRoom(const std::string& name, const RoomOptions& options) override;
    void JoinRoom(const std::string& name) override;
    void LeaveRoom() override;
    bool InRoom() const override { return mInRoom; }
    const RoomInfo& CurrentRoom() const override { return mRoom; }
    std::vector<RoomPlayer> PlayerList() const override;
    void SetRoomProperties(const PropertyTable& properties) override;
    void SetRoomOpen(bool open) override { mRoom.isOpen = open; }
    void SetRoomVisible(bool visible) override { mRoom.isVisible = visible; }
    void SetLocalPlayerProperties(const PropertyTable& properties) override;
    void SetMasterClient(int actorNumber) override { (void)actorNumber; }
    void SetKeepAliveSeconds(int seconds) override { mKeepAliveSeconds = seconds; }
    int KeepAliveSeconds() const { return mKeepAliveSeconds; }

    std::size_t FlushCount() const { return mFlushCount; }

  protected:
    // Whether a call with this audience reaches the local device.
    bool ReachesLocal(const RpcCall& call) const;

  private:
    // Makes the room of this device alone and tells the listener it was created and joined.
    void EnterOwnRoom(const std::string& name, const RoomOptions& options);

    RoomPlayer mLocal;
    bool mConnected = true;
    std::size_t mFlushCount = 0;
    bool mInRoom = false;
    RoomInfo mRoom;
    int mKeepAliveSeconds = 0;
};

// Keeps every call sent through it, in order, and otherwise behaves as the single device (or,
// with delivery off, sends nowhere), so tests can read what each request sent.
class RecordingRoomClient : public OfflineRoomClient
{
  public:
    using LineFormatter = std::function<std::string(const RpcCall&)>;

    void Call(const RpcCall& call) override;

    // Off: calls are only recorded, nothing runs on this device.
    void SetDeliverLocally(bool deliver) { mDeliverLocally = deliver; }
    bool DeliversLocally() const { return mDeliverLocally; }
    // Lets a test play a member that is not the master.
    void SetMasterClient(bool master) { mMaster = master; }
    using OfflineRoomClient::SetMasterClient; // the hand-over by actor number stays reachable
    bool IsMasterClient() const override { return mMaster; }
    // Stands for a room unless a test puts it in offline mode.
    void SetOfflineMode(bool offline) override { mOffline = offline; }
    bool OfflineMode() const override { return mOffline; }

    const std::vector<RpcCall>& Calls() const { return mCalls; }
    // Every recorded call as text, through the caller's codec.
    std::vector<std::string> Lines(const LineFormatter& format) const;
    void Clear() { mCalls.clear(); }

  private:
    std::vector<RpcCall> mCalls;
    bool mDeliverLocally = true;
    bool mMaster = true;
    bool mOffline = false;
};

} // namespace platform
