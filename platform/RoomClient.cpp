/*
 * Plays a room service on one device without any network. Requests change the local room and
 * member records first and then run the listener's notices inside the caller's chain, so the
 * listener already sees the new state. Named calls pass an audience test and go straight to the
 * receiver. The recording variant stores each call before handing it to that same path.
 */
#include "platform/RoomClient.h"

namespace platform
{

std::string_view RpcTargetName(RpcTarget target)
{
    switch (target)
    {
    case RpcTarget::All:
        return "All";
    case RpcTarget::Others:
        return "Others";
    case RpcTarget::MasterClient:
        return "MasterClient";
    case RpcTarget::Player:
        return "Player";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view DisconnectCauseName(DisconnectCause cause)
{
    switch (cause)
    {
    case DisconnectCause::ClientRequest:
        return "ClientRequest";
    case DisconnectCause::ConnectFailed:
        return "ConnectFailed";
    case DisconnectCause::VersionRefused:
        return "VersionRefused";
    case DisconnectCause::ServerClosed:
        return "ServerClosed";
    case DisconnectCause::TimedOut:
        return "TimedOut";
    case DisconnectCause::ProtocolError:
        return "ProtocolError";
    }
    return "Unknown";
}

OfflineRoomClient::OfflineRoomClient()
{
    // Actor number 1 is the sender the receiver sees for every offline call, and the number a
    // Player call must name to arrive here.
    mLocal.actorNumber = 1;
    mLocal.isLocal = true;
    mLocal.isMaster = true;
}

bool OfflineRoomClient::Connect(std::string_view gameVersion)
{
    (void)gameVersion;
    mConnected = true;
    return true;
}

void OfflineRoomClient::Disconnect()
{
    // Drops the room as well, without OnLeftRoom or OnDisconnected; a caller that needs OnLeftRoom
    // calls LeaveRoom() first.
    mConnected = false;
    mInRoom = false;
}

void OfflineRoomClient::JoinLobby()
{
    Notify([](RoomListener& l) { l.OnJoinedLobby(); });
}

void OfflineRoomClient::EnterOwnRoom(const std::string& name, const RoomOptions& options)
{
    // Starts from a blank record so nothing of an earlier room carries over. The record and
    // mInRoom are complete before the two notices, created first and then joined, because a
    // listener may query the room from inside them.
    mRoom = RoomInfo{};
    mRoom.name = name.empty() ? std::string("OfflineRoom") : name;
    mRoom.playerCount = 1;
    mRoom.maxPlayers = options.maxPlayers;
    mRoom.isOpen = options.isOpen;
    mRoom.isVisible = options.isVisible;
    mRoom.customProperties = options.customProperties;
    mInRoom = true;
    Notify([](RoomListener& l) { l.OnCreatedRoom(); });
    Notify([](RoomListener& l) { l.OnJoinedRoom(); });
}

void OfflineRoomClient::JoinRandomRoom(const PropertyTable& expectedProperties, int maxPlayers)
{
    // The expected properties become the new room's own, so the room matches what was asked for.
    // With {mode: 2} and 4 players, CurrentRoom() shows exactly that pair and a maximum of 4,
    // under the fallback name.
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.customProperties = expectedProperties;
    EnterOwnRoom("", options);
}

void OfflineRoomClient::CreateRoom(const std::string& name, const RoomOptions& options)
{
    EnterOwnRoom(name, options);
}

void OfflineRoomClient::JoinRoom(const std::string& name)
{
    (void)name;
    Notify([](RoomListener& l) { l.OnJoinRoomFailed(RoomError::GameDoesNotExist, "Game does not exist"); });
}

void OfflineRoomClient::LeaveRoom()
{
    if (!mInRoom)
    {
        return;
    }
    // Cleared before the notice, so InRoom() is already false inside OnLeftRoom and a nested
    // LeaveRoom() returns early.
    mInRoom = false;
    Notify([](RoomListener& l) { l.OnLeftRoom(); });
}

std::vector<RoomPlayer> OfflineRoomClient::PlayerList() const
{
    if (!mInRoom)
    {
        return {};
    }
    return {mLocal};
}

void OfflineRoomClient::SetRoomProperties(const PropertyTable& properties)
{
    // Merges: keys not named keep their values, and the listener is handed only the given pairs.
    for (const auto& [key, value] : properties)
    {
        mRoom.customProperties[key] = value;
    }
    Notify([&properties](RoomListener& l) { l.OnRoomPropertiesUpdate(properties); });
}

void OfflineRoomClient::SetLocalPlayerProperties(const PropertyTable& properties)
{
    for (const auto& [key, value] : properties)
    {
        mLocal.customProperties[key] = value;
    }
    Notify([this, &properties](RoomListener& l) { l.OnPlayerPropertiesUpdate(mLocal, properties); });
}

bool OfflineRoomClient::ReachesLocal(const RpcCall& call) const
{
    switch (call.target)
    {
    case RpcTarget::All:
        return true;
    case RpcTarget::MasterClient:
        // A virtual call: a recording client told it is not the master gets false here, so calls
        // to the master do not run on it.
        return IsMasterClient(); // the single device is the master
    case RpcTarget::Others:
        return false;
    case RpcTarget::Player:
        return call.targetActor == mLocal.actorNumber;
    }
    return false;
}

void OfflineRoomClient::Call(const RpcCall& call)
{
    // A client that has left the room sends nothing, not even to itself.
    if (!mConnected || !ReachesLocal(call))
    {
        return;
    }
    Deliver(call, mLocal.actorNumber);
}

void RecordingRoomClient::Call(const RpcCall& call)
{
    // Recorded before delivery, so calls the receiver makes in turn are listed after the one that
    // caused them.
    mCalls.push_back(call);
    if (mDeliverLocally)
    {
        // The qualified name reaches the base version; a plain Call(call) would come back here
        // without end.
        OfflineRoomClient::Call(call);
    }
}

std::vector<std::string> RecordingRoomClient::Lines(const LineFormatter& format) const
{
    std::vector<std::string> lines;
    lines.reserve(mCalls.size());
    for (const RpcCall& call : mCalls)
    {
        // An empty formatter would throw when called, so the bare call name stands in.
        lines.push_back(format ? format(call) : call.name);
    }
    return lines;
}

} // namespace platform
