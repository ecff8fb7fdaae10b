// The single-device room client and the recording client: who a call reaches, and what is kept.
#include "platform/RoomClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::OfflineRoomClient;
using platform::RecordingRoomClient;
using platform::RpcCall;
using platform::RpcTarget;

namespace
{

// Two lists that grow together: entry i of each belongs to the same delivered call.
struct Received
{
    std::vector<std::string> names;
    std::vector<int> senders;
};

// A template so that both client types can use it. The receiver keeps a reference to the list
// passed in, so that object must stay in place and alive for as long as calls are made through the
// client.
template <class Client> Received& Listen(Client& client, Received& into)
{
    client.SetReceiver(
        [&into](const RpcCall& call, int sender)
        {
            into.names.push_back(call.name);
            into.senders.push_back(sender);
        });
    return into;
}

} // namespace

TEST(OfflineRoomClient, IsTheConnectedMasterAndOnlyMemberOfItsRoom)
{
    OfflineRoomClient client;
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_TRUE(client.OfflineMode());
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.LocalPlayer().isLocal);
    EXPECT_TRUE(client.LocalPlayer().isMaster);
    // Asking for the online side changes nothing: there is none.
    client.SetOfflineMode(false);
    EXPECT_TRUE(client.OfflineMode());
    client.SetNickName("Ada");
    EXPECT_EQ(client.LocalPlayer().nickName, "Ada");
}

TEST(OfflineRoomClient, CallsToAllMasterAndItselfRunHereAtOnceCallsToOthersReachNobody)
{
    OfflineRoomClient client;
    Received got;
    Listen(client, got);
    const int self = client.LocalPlayer().actorNumber;

    // One row per audience. The actor number counts only for Player; the other targets pass -1.
    struct Case
    {
        RpcTarget target;
        int actor;
        bool runsHere;
    };
    // The last two rows differ only in the actor: self is reached, while self + 1 is nobody in
    // this room.
    const Case cases[] = {
        {RpcTarget::All, -1, true},      {RpcTarget::MasterClient, -1, true},  {RpcTarget::Others, -1, false},
        {RpcTarget::Player, self, true}, {RpcTarget::Player, self + 1, false},
    };
    for (const Case& c : cases)
    {
        // Empties the same object rather than making a new one, since the receiver still points at
        // it. Without this the counts would add up from row to row.
        got = {};
        client.Call(RpcCall{"Ping", c.target, c.actor, {1, true}});
        // Delivered in the caller's own chain, not later.
        EXPECT_EQ(got.names.size(), c.runsHere ? 1u : 0u)
            << platform::RpcTargetName(c.target) << " " << c.actor;
        // A failed EXPECT does not end the test, and front() needs an entry, so the sender is
        // looked at only for rows that should deliver. A call sent here carries the local player's
        // own number as its sender.
        if (c.runsHere)
        {
            EXPECT_EQ(got.senders.front(), self);
        }
    }
}

TEST(OfflineRoomClient, SendsNothingOnceDisconnectedAndAgainAfterConnecting)
{
    OfflineRoomClient client;
    Received got;
    Listen(client, got);
    client.Disconnect();
    EXPECT_FALSE(client.IsConnected());
    // This call is dropped, not queued: after reconnecting, the count below is 1 and not 2. The
    // receiver set before the disconnect is still in use.
    client.Call(RpcCall{"Ping", RpcTarget::All, -1, {}});
    EXPECT_TRUE(got.names.empty());
    EXPECT_TRUE(client.Connect("v1"));
    client.Call(RpcCall{"Ping", RpcTarget::All, -1, {}});
    EXPECT_EQ(got.names.size(), 1u);
    client.Flush();
    EXPECT_EQ(client.FlushCount(), 1u);
}

TEST(RecordingRoomClient, KeepsEveryCallInOrderWithItsAudienceAndArguments)
{
    RecordingRoomClient client;
    Received got;
    Listen(client, got);
    const RpcCall a{"OnBuySite", RpcTarget::All, -1, {6, 2}};
    // Two list arguments, one of them empty, so the comparison below also covers nested values and
    // an empty list that must not be lost.
    const RpcCall b{"SendShuffleLists", RpcTarget::Others, -1, {std::vector<int>{3, 1}, std::vector<int>{}}};
    const RpcCall c{"FetchLatestTime", RpcTarget::MasterClient, -1, {4}};
    client.Call(a);
    client.Call(b);
    client.Call(c);
    // Ends the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(client.Calls().size(), 3u);
    EXPECT_EQ(client.Calls()[0], a);
    EXPECT_EQ(client.Calls()[1], b);
    EXPECT_EQ(client.Calls()[2], c);
    // Recorded calls are still delivered as on the single device: the two that reach it.
    EXPECT_EQ(got.names, (std::vector<std::string>{"OnBuySite", "FetchLatestTime"}));

    // Lines turns each recorded call into text with the function given. OnBuySite holds 6 and 2,
    // so it reads "OnBuySite/2"; the two lists also count as two arguments.
    const auto lines =
        client.Lines([](const RpcCall& call) { return call.name + "/" + std::to_string(call.args.size()); });
    EXPECT_EQ(lines, (std::vector<std::string>{"OnBuySite/2", "SendShuffleLists/2", "FetchLatestTime/1"}));
    client.Clear();
    EXPECT_TRUE(client.Calls().empty());
}

TEST(RecordingRoomClient, CanRecordWithoutDeliveringAndPlayAMemberThatIsNotTheMaster)
{
    RecordingRoomClient client;
    Received got;
    Listen(client, got);
    EXPECT_FALSE(client.OfflineMode()); // it stands for a room

    // As a plain member the client no longer receives calls meant for the master, but still
    // receives those sent to All. That leaves OnFold as the only name heard.
    client.SetMasterClient(false);
    client.Call(RpcCall{"FetchLatestTime", RpcTarget::MasterClient, -1, {0}});
    client.Call(RpcCall{"OnFold", RpcTarget::All, -1, {1}});
    EXPECT_EQ(got.names, (std::vector<std::string>{"OnFold"}));

    // Turns off delivery but not recording: the names heard stay at 1 while the recorded calls
    // reach 3.
    client.SetDeliverLocally(false);
    client.Call(RpcCall{"OnFold", RpcTarget::All, -1, {2}});
    EXPECT_EQ(got.names.size(), 1u);
    EXPECT_EQ(client.Calls().size(), 3u);
}
