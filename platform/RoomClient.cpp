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
    return "Unknown";
}

OfflineRoomClient::OfflineRoomClient()
{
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
    mConnected = false;
}

bool OfflineRoomClient::ReachesLocal(const RpcCall& call) const
{
    switch (call.target)
    {
    case RpcTarget::All:
        return true;
    case RpcTarget::MasterClient:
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
    mCalls.push_back(call);
    if (mDeliverLocally)
    {
        OfflineRoomClient::Call(call);
    }
}

std::vector<std::string> RecordingRoomClient::Lines(const LineFormatter& format) const
{
    std::vector<std::string> lines;
    lines.reserve(mCalls.size());
    for (const RpcCall& call : mCalls)
    {
        lines.push_back(format ? format(call) : call.name);
    }
    return lines;
}

} // namespace platform
