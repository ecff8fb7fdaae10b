#pragma once

// The room client that speaks to a room server over TCP. Network I/O runs on a thread of its own;
// what arrives waits in a queue until Service() hands it on, in arrival order, on the calling
// thread (the engine's main thread), which also owns every piece of state the getters return. In
// offline mode it is the single device (an OfflineRoomClient inside), so the game's offline
// fallback works on it unchanged.

#include "platform/RoomClient.h"
#include "platform/room/RoomProtocol.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::room
{

struct NetRoomClientOptions
{
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    // The client pings this often; a server heard from for serverTimeout is given up on.
    std::chrono::milliseconds pingInterval{2000};
    std::chrono::milliseconds serverTimeout{20000};
    std::chrono::milliseconds connectTimeout{5000};
};

class NetRoomClient : public RoomClient
{
  public:
    // keep: something that must live as long as the client (the embedded server it talks to).
    explicit NetRoomClient(NetRoomClientOptions options, std::shared_ptr<void> keep = nullptr);
    ~NetRoomClient() override;
    NetRoomClient(const NetRoomClient&) = delete;
    NetRoomClient& operator=(const NetRoomClient&) = delete;

    bool Connect(std::string_view gameVersion) override;
    void Disconnect() override;
    bool IsConnected() const override;

    void JoinLobby() override;
    void JoinRandomRoom(const PropertyTable& expectedProperties, int maxPlayers) override;
    void CreateRoom(const std::string& name, const RoomOptions& options) override;
    void JoinRoom(const std::string& name) override;
    void LeaveRoom() override;
    bool InRoom() const override;
    const RoomInfo& CurrentRoom() const override;
    std::vector<RoomPlayer> PlayerList() const override;
    void SetRoomProperties(const PropertyTable& properties) override;
    void SetRoomOpen(bool open) override;
    void SetRoomVisible(bool visible) override;
    void SetLocalPlayerProperties(const PropertyTable& properties) override;
    void SetMasterClient(int actorNumber) override;
    void SetKeepAliveSeconds(int seconds) override;
    void Service() override;

    void SetOfflineMode(bool offline) override;
    bool OfflineMode() const override { return mOffline; }

    bool IsMasterClient() const override;
    const RoomPlayer& LocalPlayer() const override;
    void SetNickName(std::string nickName) override;

    void Call(const RpcCall& call) override;
    // Frames are handed to the I/O thread as they are made; there is nothing to hold back.
    void Flush() override {}

    const NetRoomClientOptions& Options() const { return mOptions; }

  private:
    struct Link;
    struct Event;

    void Apply(Event& event);
    void ForgetRoom();
    void SyncPlayerFlags();
    // Sends a message of the current connection; nothing when there is none.
    void Send(const Message& message);
    // Tells the listener, at the next Service(), that an operation could not be sent.
    void FailLocally(int kind, std::string message);
    OfflineRoomClient& Offline();

    NetRoomClientOptions mOptions;
    std::shared_ptr<void> mKeep;
    std::unique_ptr<Link> mLink;
    OfflineRoomClient mOfflineClient;
    bool mOffline = false;

    // ---- main-thread state, changed only by the calls above and by Service() ----
    std::uint64_t mGeneration = 0; // the connection whose events still count
    bool mConnecting = false;
    bool mConnected = false;
    bool mInRoom = false;
    RoomInfo mRoom;
    std::map<int, RoomPlayer> mPlayers;
    RoomPlayer mLocal;
    int mMaster = -1;
    int mKeepAliveSeconds = 0;
    std::string mRefusal;       // why the server refused this client, if it did
    std::string mClosingReason; // the server's last word before it closed
};

} // namespace platform::room
