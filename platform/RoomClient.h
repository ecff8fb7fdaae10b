#pragma once

// The realtime room client the room layer talks to. Game code never opens a socket: it hands
// named calls to a client and gets the calls addressed to this device back through the receiver.
// The offline client is the single device; the recording client keeps every call for tests. The
// networked client comes with its server later.

#include <cstddef>
#include <functional>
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

// A member of the room as the client knows it.
struct RoomPlayer
{
    int actorNumber = -1;
    std::string nickName;
    bool isLocal = false;
    bool isMaster = false;
};

class RoomClient
{
  public:
    // Runs a call addressed to this device; sender is the sending member's actor number.
    using Receiver = std::function<void(const RpcCall& call, int senderActor)>;

    virtual ~RoomClient() = default;

    // Connects with the game-version string; false when the client cannot connect now.
    virtual bool Connect(std::string_view gameVersion) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;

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

  protected:
    void Deliver(const RpcCall& call, int senderActor) const
    {
        if (mReceiver)
        {
            mReceiver(call, senderActor);
        }
    }

  private:
    Receiver mReceiver;
};

// The single device: always connected in offline mode, always the master, the only member of
// its room. Calls to all, to the master and to this member run here at once, in the caller's
// chain; calls to the others reach nobody.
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

    std::size_t FlushCount() const { return mFlushCount; }

  protected:
    // Whether a call with this audience reaches the local device.
    bool ReachesLocal(const RpcCall& call) const;

  private:
    RoomPlayer mLocal;
    bool mConnected = true;
    std::size_t mFlushCount = 0;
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
