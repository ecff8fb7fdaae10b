/*
 * Keeps the shared rooms in one hub object, and each client changes them directly, so room state
 * is already new when a call such as JoinRoom returns. What listeners hear about the change waits
 * in the inbox of each client until Service() drains it. Tests make clients through the hub, act
 * on them, then run ServiceAll() to let the notices and the replies they cause settle. Most client
 * methods first check the offline flag and hand over to the base class when it is set, so an
 * offline client doesn't touch the hub's rooms there.
 */
#pragma once
// A small in-process room service for tests: several clients of one process share its rooms, and
// each gets its notices and calls from Service() in the order the hub made them, as a networked
// client would. The hub stamps every call with its sender; a client in offline mode is the single
// device, as the real clients are.
#include "platform/RoomClient.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace roomstest
{

class RoomHub;

// Online state lives in mConnected, mRoom and mPlayer, apart from whatever the base class keeps
// for offline use. The client holds the hub by reference, so the hub must outlive every use of it.
class HubClient : public platform::OfflineRoomClient
{
  public:
    HubClient(RoomHub& hub, int actor) : mHub(hub), mActor(actor) { mPlayer.actorNumber = actor; }

    bool Connect(std::string_view gameVersion) override;
    void Disconnect() override;
    bool IsConnected() const override { return mOffline ? OfflineRoomClient::IsConnected() : mConnected; }
    void SetOfflineMode(bool offline) override { mOffline = offline; }
    bool OfflineMode() const override { return mOffline; }
    bool IsMasterClient() const override;
    const platform::RoomPlayer& LocalPlayer() const override;
    void SetNickName(std::string nickName) override;
    void Call(const platform::RpcCall& call) override;
    void JoinLobby() override;
    void JoinRandomRoom(const platform::PropertyTable& expected, int maxPlayers) override;
    void CreateRoom(const std::string& name, const platform::RoomOptions& options) override;
    void JoinRoom(const std::string& name) override;
    void LeaveRoom() override;
    bool InRoom() const override;
    const platform::RoomInfo& CurrentRoom() const override;
    std::vector<platform::RoomPlayer> PlayerList() const override;
    void SetRoomProperties(const platform::PropertyTable& properties) override;
    void SetRoomOpen(bool open) override;
    void SetRoomVisible(bool visible) override;
    void SetLocalPlayerProperties(const platform::PropertyTable& properties) override;
    void Service() override;

    // Runs in the next Service(), as a notice from the network would.
    void Post(std::function<void()> fn) { mInbox.push_back(std::move(fn)); }
    // The sender is the actor number captured when the call was made, so it stays right even if
    // the sender has left the room by then.
    void Receive(const platform::RpcCall& call, int sender) { Deliver(call, sender); }
    // Stores a copy of fn, so a lambda passed here should capture by value: it runs after the
    // caller has returned.
    template <class Fn> void Tell(Fn&& fn)
    {
        Post([this, fn] { Notify(fn); });
    }
    int Actor() const { return mActor; }
    // When set, Connect fails as a client that cannot reach the server.
    bool mUnreachable = false;

  private:
    // The hub reads and writes mInbox, mRoom and mPlayer directly when it moves clients in and out
    // of rooms.
    friend class RoomHub;
    RoomHub& mHub;
    int mActor;
    bool mConnected = false;
    bool mOffline = false;
    std::string mRoom; // the joined room's name; empty for none
    platform::RoomPlayer mPlayer;
    std::deque<std::function<void()>> mInbox;
};

// Rooms are map nodes, so a Room pointer or reference stays valid while other rooms are added or
// removed, and ends when its own last member leaves.
class RoomHub
{
  public:
    struct Room
    {
        platform::RoomInfo info;
        std::vector<HubClient*> members; // in order of arrival; the first is the master
    };

    // The caller gets the owning pointer and the hub keeps a raw one that it doesn't drop, so a
    // client must stay alive for as long as ServiceAll() is used. Actor numbers start at 1 and are
    // not reused.
    std::shared_ptr<HubClient> MakeClient()
    {
        auto client = std::make_shared<HubClient>(*this, ++mNextActor);
        mClients.push_back(client.get());
        return client;
    }

    // Services every client until nothing is left to deliver.
    void ServiceAll()
    {
        // The cap ends the loop when handlers keep answering each other without end; after 100
        // rounds it returns with notices possibly still queued.
        for (int round = 0; round < 100; ++round)
        {
            bool any = false;
            for (HubClient* c : mClients)
            {
                // Checked just before this client is serviced, so it also counts what earlier
                // clients posted in the same round. If client 2 answers client 1, that reply waits
                // for the next round, which is sure to come because client 2 had work. A round
                // that finds each inbox empty runs no handler, so nothing new can be pending.
                any = any || !c->mInbox.empty();
                c->Service();
            }
            if (!any)
            {
                return;
            }
        }
    }

    Room* Find(const std::string& name)
    {
        auto it = mRooms.find(name);
        return it == mRooms.end() ? nullptr : &it->second;
    }

    // Does no checks of its own: callers test for an open room with space first. Membership counts
    // at once, while OnJoinedRoom arrives with the client's next Service().
    void Enter(HubClient& client, Room& room)
    {
        room.members.push_back(&client);
        room.info.playerCount = static_cast<int>(room.members.size());
        client.mRoom = room.info.name;
        // Player properties last for one room, so those set before joining are dropped here and
        // have to be set again after it.
        client.mPlayer.customProperties.clear();
        for (HubClient* other : room.members)
        {
            if (other != &client)
            {
                // A copy taken now, so the notice shows the player as it was on entry even if its
                // properties change before delivery.
                platform::RoomPlayer entered = client.mPlayer;
                other->Tell([entered](platform::RoomListener& l) { l.OnPlayerEnteredRoom(entered); });
            }
        }
        client.Tell([](platform::RoomListener& l) { l.OnJoinedRoom(); });
    }

    // Calling this outside a room does nothing more than clear the name. The leaver gets no
    // notice; the remaining members do.
    void Leave(HubClient& client)
    {
        Room* room = Find(client.mRoom);
        client.mRoom.clear();
        if (room == nullptr)
        {
            return;
        }
        // Erasing keeps the order of the rest, so when the first member goes the next oldest
        // becomes master: from actors 1, 2, 3, losing 1 leaves 2 in front.
        std::erase(room->members, &client);
        room->info.playerCount = static_cast<int>(room->members.size());
        for (HubClient* other : room->members)
        {
            platform::RoomPlayer left = client.mPlayer;
            other->Tell([left](platform::RoomListener& l) { l.OnPlayerLeftRoom(left); });
        }
        if (room->members.empty())
        {
            // An empty room disappears at once and its name can be used again. The room pointer is
            // dead after this line.
            mRooms.erase(room->info.name);
        }
    }

    std::map<std::string, Room> mRooms;
    std::vector<HubClient*> mClients;
    int mNextActor = 0;
    int mNextRoom = 0;
};

inline bool HubClient::Connect(std::string_view gameVersion)
{
    if (mOffline)
    {
        return OfflineRoomClient::Connect(gameVersion);
    }
    if (mUnreachable)
    {
        Tell([](platform::RoomListener& l)
             { l.OnDisconnected(platform::DisconnectCause::ConnectFailed, "refused"); });
        // True even though the connection fails: the failure is reported through OnDisconnected at
        // the next Service().
        return true;
    }
    mConnected = true;
    Tell([](platform::RoomListener& l) { l.OnConnectedToMaster(); });
    return true;
}

inline void HubClient::Disconnect()
{
    if (mOffline)
    {
        OfflineRoomClient::Disconnect();
        return;
    }
    if (!mRoom.empty())
    {
        mHub.Leave(*this);
    }
    mConnected = false;
}

inline bool HubClient::IsMasterClient() const
{
    if (mOffline)
    {
        return true;
    }
    RoomHub::Room* room = mHub.Find(mRoom);
    return room != nullptr && !room->members.empty() && room->members.front() == this;
}

inline const platform::RoomPlayer& HubClient::LocalPlayer() const
{
    return mOffline ? OfflineRoomClient::LocalPlayer() : mPlayer;
}

inline void HubClient::SetNickName(std::string nickName)
{
    // The name goes to both the base class and mPlayer, so it holds in either mode. The base call
    // comes first because the next line moves the string away.
    OfflineRoomClient::SetNickName(nickName);
    mPlayer.nickName = std::move(nickName);
}

// Recipients are chosen now, from the current members, and not at delivery. A client outside a
// room sends nothing.
inline void HubClient::Call(const platform::RpcCall& call)
{
    if (mOffline)
    {
        OfflineRoomClient::Call(call);
        return;
    }
    RoomHub::Room* room = mHub.Find(mRoom);
    if (room == nullptr)
    {
        return;
    }
    for (HubClient* member : room->members)
    {
        const bool master = member == room->members.front();
        // With members 1, 2, 3 in that order and actor 2 calling, All reaches all three, Others
        // reaches 1 and 3, MasterClient reaches 1, and Player reaches the one whose number equals
        // targetActor.
        const bool reaches =
            call.target == platform::RpcTarget::All ||
            (call.target == platform::RpcTarget::Others && member != this) ||
            (call.target == platform::RpcTarget::MasterClient && master) ||
            (call.target == platform::RpcTarget::Player && member->mActor == call.targetActor);
        if (reaches)
        {
            // Even the caller's own copy is queued, so its handler doesn't run inside Call(). The
            // call is captured by value because the caller's object may be gone by then.
            member->Post([member, call, sender = mActor] { member->Receive(call, sender); });
        }
    }
}

inline void HubClient::JoinLobby()
{
    if (mOffline)
    {
        OfflineRoomClient::JoinLobby();
        return;
    }
    Tell([](platform::RoomListener& l) { l.OnJoinedLobby(); });
}

inline void HubClient::JoinRandomRoom(const platform::PropertyTable& expected, int maxPlayers)
{
    if (mOffline)
    {
        OfflineRoomClient::JoinRandomRoom(expected, maxPlayers);
        return;
    }
    // Rooms are tried in name order and the first fit wins, which keeps the choice repeatable in
    // tests.
    for (auto& [name, room] : mHub.mRooms)
    {
        const platform::RoomInfo& info = room.info;
        // A maxPlayers of 0 accepts any room size; otherwise the size must match exactly. Asking
        // for 4 takes a room of 4 with 3 members, but not a full one or a room of 6.
        bool fits = info.isOpen && info.isVisible && (maxPlayers == 0 || info.maxPlayers == maxPlayers) &&
                    static_cast<int>(room.members.size()) < info.maxPlayers;
        for (const auto& [key, value] : expected)
        {
            auto it = info.customProperties.find(key);
            fits = fits && it != info.customProperties.end() && it->second == value;
        }
        if (fits)
        {
            mHub.Enter(*this, room);
            return;
        }
    }
    Tell([](platform::RoomListener& l)
         { l.OnJoinRandomFailed(platform::RoomError::NoRandomMatchFound, "none"); });
}

inline void HubClient::CreateRoom(const std::string& name, const platform::RoomOptions& options)
{
    if (mOffline)
    {
        OfflineRoomClient::CreateRoom(name, options);
        return;
    }
    // Unnamed rooms become Room1, Room2 and so on; the counter doesn't go back when a room closes.
    const std::string roomName = name.empty() ? "Room" + std::to_string(++mHub.mNextRoom) : name;
    if (mHub.Find(roomName) != nullptr)
    {
        Tell([](platform::RoomListener& l)
             { l.OnCreateRoomFailed(platform::RoomError::GameIdAlreadyExists, "taken"); });
        return;
    }
    RoomHub::Room& room = mHub.mRooms[roomName];
    room.info.name = roomName;
    room.info.maxPlayers = options.maxPlayers;
    room.info.isOpen = options.isOpen;
    room.info.isVisible = options.isVisible;
    room.info.customProperties = options.customProperties;
    // Posted before Enter() so that the creator hears OnCreatedRoom first and OnJoinedRoom second.
    Tell([](platform::RoomListener& l) { l.OnCreatedRoom(); });
    mHub.Enter(*this, room);
}

inline void HubClient::JoinRoom(const std::string& name)
{
    if (mOffline)
    {
        OfflineRoomClient::JoinRoom(name);
        return;
    }
    RoomHub::Room* room = mHub.Find(name);
    if (room == nullptr || !room->info.isOpen ||
        static_cast<int>(room->members.size()) >= room->info.maxPlayers)
    {
        // A missing room has its own code; a closed room and a full one both give GameClosed.
        const int code =
            room == nullptr ? platform::RoomError::GameDoesNotExist : platform::RoomError::GameClosed;
        Tell([code](platform::RoomListener& l) { l.OnJoinRoomFailed(code, "no"); });
        return;
    }
    mHub.Enter(*this, *room);
}

inline void HubClient::LeaveRoom()
{
    if (mOffline)
    {
        OfflineRoomClient::LeaveRoom();
        return;
    }
    mHub.Leave(*this);
}

inline bool HubClient::InRoom() const
{
    return mOffline ? OfflineRoomClient::InRoom() : mHub.Find(mRoom) != nullptr;
}

inline const platform::RoomInfo& HubClient::CurrentRoom() const
{
    if (mOffline)
    {
        return OfflineRoomClient::CurrentRoom();
    }
    // Gives the returned reference something lasting to point at when the client is in no room.
    static const platform::RoomInfo none;
    RoomHub::Room* room = mHub.Find(mRoom);
    return room != nullptr ? room->info : none;
}

inline std::vector<platform::RoomPlayer> HubClient::PlayerList() const
{
    if (mOffline)
    {
        return OfflineRoomClient::PlayerList();
    }
    std::vector<platform::RoomPlayer> players;
    if (RoomHub::Room* room = mHub.Find(mRoom))
    {
        for (HubClient* member : room->members)
        {
            platform::RoomPlayer p = member->mPlayer;
            // The local and master flags depend on who asks and on the present order, so they are
            // set on the copies and not stored in mPlayer.
            p.isLocal = member == this;
            p.isMaster = member == room->members.front();
            players.push_back(p);
        }
    }
    return players;
}

inline void HubClient::SetRoomProperties(const platform::PropertyTable& properties)
{
    if (mOffline)
    {
        OfflineRoomClient::SetRoomProperties(properties);
        return;
    }
    if (RoomHub::Room* room = mHub.Find(mRoom))
    {
        for (const auto& [key, value] : properties)
        {
            // Merges key by key: keys not named in the argument keep their values. Other members
            // see the result at once through CurrentRoom(), with no notice posted.
            room->info.customProperties[key] = value;
        }
    }
}

inline void HubClient::SetRoomOpen(bool open)
{
    if (RoomHub::Room* room = mHub.Find(mRoom); room != nullptr && !mOffline)
    {
        room->info.isOpen = open;
    }
}

inline void HubClient::SetRoomVisible(bool visible)
{
    if (RoomHub::Room* room = mHub.Find(mRoom); room != nullptr && !mOffline)
    {
        room->info.isVisible = visible;
    }
}

inline void HubClient::SetLocalPlayerProperties(const platform::PropertyTable& properties)
{
    OfflineRoomClient::SetLocalPlayerProperties(properties);
    for (const auto& [key, value] : properties)
    {
        // mPlayer is what other members read through PlayerList(), so the online copy is updated
        // beside the base class's own.
        mPlayer.customProperties[key] = value;
    }
}

inline void HubClient::Service()
{
    while (!mInbox.empty())
    {
        // Taken out of the queue before it runs, because a handler may post more or call Service()
        // itself, and the same entry must not run twice. Entries posted to this client meanwhile
        // are handled in this same loop.
        std::function<void()> next = std::move(mInbox.front());
        mInbox.pop_front();
        next();
    }
}

} // namespace roomstest
