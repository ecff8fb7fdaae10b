// The room server with networked clients on loopback: connecting and version refusal, random
// matching, rooms by name and their failures, properties, calls in one order per room with the
// sender named by the server, the master and its hand-off, and the offline mode of the client.
#include "RoomTestKit.h"

#include <set>

using namespace roomtest;

namespace
{

// Each test starts a server of its own, points clients at its port and drives them from the test
// body. A request is made, PumpUntil runs the listed peers until their logs or client state show
// the outcome, and only then are the details checked; the requests themselves mostly return before
// their answer is known. RandomRoom and Wanted are two halves of one match, the properties a room
// carries and those a join asks for, and have to stay in step. RoomOfThree supplies the common
// starting point for the tests about calls and about the master.
RoomOptions RandomRoom(int seats)
{
    RoomOptions o;
    o.maxPlayers = seats;
    o.customProperties = {{"playercount", seats}, {"OnlineMultiplayer", 1}};
    o.lobbyProperties = {"playercount", "OnlineMultiplayer"};
    return o;
}

// The wish that a RandomRoom of the same size fulfils. The lobby test also compares a listed room
// with it, so its keys must equal the lobbyProperties above.
PropertyTable Wanted(int seats)
{
    return {{"playercount", seats}, {"OnlineMultiplayer", 1}};
}

// Three members of one room: a created it (actor 1, the master), then b and c joined.
class RoomOfThree : public testing::Test
{
  protected:
    void SetUp() override
    {
        for (Peer* p : {&a, &b, &c})
        {
            Connect(*p);
        }
        // The creator has to come first: the joins need an existing room, and the tests rely on a
        // being actor 1 and master.
        CreateAndEnter(a, "room");
        JoinAndEnter(b, "room");
        JoinAndEnter(c, "room");
    }

    // Declared before the peers because their initialisers ask it for its port. Members are
    // destroyed in reverse, so the peers also go before the server does.
    ServerUnderTest server;
    Peer a{server.Port()}, b{server.Port()}, c{server.Port()};
};

} // namespace

TEST(RoomServer, RefusesAnotherGameVersionWithAReasonNamingBoth)
{
    ServerUnderTest server;
    Peer peer(server.Port());
    ASSERT_TRUE(peer.client.Connect("Landvell_v0.9"));
    ASSERT_TRUE(PumpUntil({&peer}, [&] { return peer.log.Has("disconnected VersionRefused"); }));
    EXPECT_FALSE(peer.log.Has("connected"));
    EXPECT_NE(peer.log.lastDisconnect.find("Landvell_v0.9"), std::string::npos) << peer.log.lastDisconnect;
    EXPECT_NE(peer.log.lastDisconnect.find(kVersion), std::string::npos) << peer.log.lastDisconnect;
    EXPECT_FALSE(peer.client.IsConnected());
    EXPECT_EQ(server.server->Stats().refusedVersions, 1u);
}

TEST(RoomServer, ConnectFailsWhenNoServerListensAndSaysSo)
{
    std::uint16_t port = 0;
    {
        // Started only to obtain a port; it is destroyed at the end of this block, so the
        // connection below finds nobody listening.
        ServerUnderTest gone;
        port = gone.Port();
    }
    Peer peer(port);
    // True means that the attempt has begun, not that it worked. The failure arrives later through
    // the log, once the peer is pumped.
    ASSERT_TRUE(peer.client.Connect(kVersion));
    EXPECT_FALSE(peer.client.Connect(kVersion)) << "a second connect while connecting";
    ASSERT_TRUE(PumpUntil({&peer}, [&] { return peer.log.Has("disconnected ConnectFailed"); }));
}

TEST(RoomServer, RandomMatchingFindsAnOpenVisibleRoomByPropertiesAndMaxPlayers)
{
    // Rooms that stand, alone: the creates a failed join holds have tests of their own.
    ServerUnderTest server(RoomServerOptions{.randomJoinHold = std::chrono::milliseconds(0)});
    Peer host(server.Port()), four(server.Port()), two(server.Port()), six(server.Port()), any(server.Port());
    for (Peer* p : {&host, &four, &two, &six, &any})
    {
        Connect(*p);
    }
    CreateAndEnter(host, "", RandomRoom(4));
    EXPECT_FALSE(host.client.CurrentRoom().name.empty()) << "the server names an unnamed room";

    // Of the three joins only this one fits the host's room in both the properties and the
    // maximum; the other two each miss in one respect.
    four.client.JoinRandomRoom(Wanted(4), 4);
    two.client.JoinRandomRoom(Wanted(2), 2); // other properties
    six.client.JoinRandomRoom(Wanted(4), 6); // the properties, another maximum
    // The first log line stems from connecting, so a second one means that the join has been
    // answered, whatever the answer was.
    ASSERT_TRUE(
        PumpUntil({&host, &four, &two, &six}, [&]
                  { return four.client.InRoom() && two.log.lines.size() > 1 && six.log.lines.size() > 1; }));
    EXPECT_EQ(four.client.CurrentRoom().name, host.client.CurrentRoom().name);
    EXPECT_TRUE(two.log.Has("random failed " + std::to_string(RoomError::NoRandomMatchFound)));
    EXPECT_TRUE(six.log.Has("random failed " + std::to_string(RoomError::NoRandomMatchFound)));

    // Closed to newcomers, the room is no longer matched, whatever is asked.
    host.client.SetRoomOpen(false);
    // Waiting until another member sees the change proves that the server has applied it. Without
    // the wait the next join, sent over a different connection, could overtake it.
    ASSERT_TRUE(PumpUntil({&host, &four}, [&] { return !four.client.CurrentRoom().isOpen; }));
    // No properties and a maximum of 0 ask for any room. The same request succeeds once the room
    // is open again, so the failure here comes from the closed room alone.
    any.client.JoinRandomRoom({}, 0);
    ASSERT_TRUE(PumpUntil({&any}, [&] { return any.log.lines.size() > 1; }));
    EXPECT_TRUE(any.log.Has("random failed " + std::to_string(RoomError::NoRandomMatchFound)));
    host.client.SetRoomOpen(true);
    ASSERT_TRUE(PumpUntil({&host, &four}, [&] { return four.client.CurrentRoom().isOpen; }));
    any.client.JoinRandomRoom({}, 0);
    ASSERT_TRUE(PumpUntil({&host, &any}, [&] { return any.client.InRoom(); }));
}

TEST(RoomServer, RoomsByNameFailWithTheServiceErrorCodes)
{
    ServerUnderTest server;
    Peer host(server.Port()), second(server.Port()), third(server.Port()), closed(server.Port());
    for (Peer* p : {&host, &second, &third, &closed})
    {
        Connect(*p);
    }
    // Two places, taken by host and second, make "1234" the full room of the cases below.
    RoomOptions two;
    two.maxPlayers = 2;
    CreateAndEnter(host, "1234", two);
    CreateAndEnter(closed, "5678");
    closed.client.SetRoomOpen(false);
    JoinAndEnter(second, "1234");

    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::string expected;
    };
    // The first four cases act through third, which stays outside every room, so each starts from
    // the same state. The last acts through second, already a member of "1234".
    const std::vector<Case> cases = {
        {"create a taken name", [&] { third.client.CreateRoom("1234", {}); },
         "create failed " + std::to_string(RoomError::GameIdAlreadyExists)},
        {"join a missing room", [&] { third.client.JoinRoom("9999"); },
         "join failed " + std::to_string(RoomError::GameDoesNotExist)},
        {"join a full room", [&] { third.client.JoinRoom("1234"); },
         "join failed " + std::to_string(RoomError::GameFull)},
        {"join a closed room", [&] { third.client.JoinRoom("5678"); },
         "join failed " + std::to_string(RoomError::GameClosed)},
        {"create while inside a room", [&] { second.client.CreateRoom("other", {}); },
         "create failed " + std::to_string(RoomError::OperationNotAllowed)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared so that a line found below can only come from this case.
        third.log.lines.clear();
        second.log.lines.clear();
        c.act();
        // Either log may hold the answer, since the acting peer differs between the cases.
        EXPECT_TRUE(PumpUntil({&host, &second, &third, &closed},
                              [&] { return third.log.Has(c.expected) || second.log.Has(c.expected); }));
        EXPECT_FALSE(third.client.InRoom());
    }
}

TEST(RoomServer, MembersSeeEachOthersPropertiesAndTheLobbyOnlyItsShare)
{
    // A short interval keeps the waits for a fresh room list brief.
    ServerUnderTest server(RoomServerOptions{.lobbyUpdateInterval = std::chrono::milliseconds(20)});
    Peer host(server.Port()), guest(server.Port()), lobby(server.Port());
    Connect(host, "Player1");
    Connect(guest);
    Connect(lobby);
    lobby.client.JoinLobby();
    ASSERT_TRUE(PumpUntil({&lobby}, [&] { return lobby.log.Has("lobby"); }));

    RoomOptions options = RandomRoom(4);
    // Added to the room's properties but not to lobbyProperties: members must see it and the lobby
    // must not.
    options.customProperties["secret"] = std::string("not for the lobby");
    CreateAndEnter(host, "4321", options);
    // With this room hidden, the lobby must still list exactly one.
    CreateAndEnter(guest, "hidden", RoomOptions{.isVisible = false});
    ASSERT_TRUE(PumpUntil({&lobby}, [&] { return lobby.log.lastRooms.size() == 1; }));
    EXPECT_EQ(lobby.log.lastRooms[0].name, "4321");
    EXPECT_EQ(lobby.log.lastRooms[0].customProperties, Wanted(4)) << "only the lobby-visible properties";
    // The guest is still inside its hidden room and has to be out of it before it can join the
    // host's.
    guest.client.LeaveRoom();
    ASSERT_TRUE(PumpUntil({&guest}, [&] { return guest.log.Has("left"); }));

    JoinAndEnter(guest, "4321");
    EXPECT_EQ(guest.client.CurrentRoom().customProperties.at("secret"),
              RpcArg(std::string("not for the lobby")));
    host.client.SetLocalPlayerProperties({{"Name", std::string("Ada")}, {"PlayerID", 0}});
    guest.client.SetNickName("Player2");
    guest.client.SetRoomProperties({{"OnlineMultiplayer", 0}});
    // The changes travel to different peers with no common moment of arrival, so all of them are
    // awaited together. The logged numbers match what was set above: one room property, and two
    // properties of actor 1. The size and empty checks stand before the indexing they guard, as
    // the condition also runs while the lists are still incomplete.
    ASSERT_TRUE(PumpUntil({&host, &guest, &lobby},
                          [&]
                          {
                              const std::vector<RoomPlayer> seen = guest.client.PlayerList();
                              return host.log.Has("room props 1") && guest.log.Has("player props 1 2") &&
                                     seen.size() == 2 && seen[0].customProperties.size() == 2 &&
                                     host.client.PlayerList().back().nickName == "Player2" &&
                                     !lobby.log.lastRooms.empty() &&
                                     lobby.log.lastRooms[0].customProperties.at("OnlineMultiplayer") ==
                                         RpcArg(0);
                          }));
    // Fetched again because the list inside the condition is gone by now. The host, who created
    // the room, comes first and the guest second.
    const std::vector<RoomPlayer> seen = guest.client.PlayerList();
    EXPECT_EQ(seen[0].nickName, "Player1");
    EXPECT_TRUE(seen[0].isMaster);
    EXPECT_FALSE(seen[0].isLocal);
    EXPECT_TRUE(seen[1].isLocal);
    EXPECT_EQ(seen[0].customProperties.at("Name"), RpcArg(std::string("Ada")));
    EXPECT_EQ(host.client.CurrentRoom().customProperties.at("OnlineMultiplayer"), RpcArg(0));
    EXPECT_EQ(lobby.log.lastRooms[0].playerCount, 2);
}

TEST_F(RoomOfThree, CallsReachTheirAudienceInOneOrderStampedWithTheRealSender)
{
    const int actorA = a.client.LocalPlayer().actorNumber;
    const int actorB = b.client.LocalPlayer().actorNumber;
    const int actorC = c.client.LocalPlayer().actorNumber;
    ASSERT_EQ(std::set<int>({actorA, actorB, actorC}).size(), 3u);

    // Each target once, from a member that is not the one addressed (and once to itself).
    a.client.Call({"ToAll", RpcTarget::All, -1, {1, true, std::string("s"), 2.5f, std::vector<int>{4, 5}}});
    b.client.Call({"ToOthers", RpcTarget::Others, -1, {}});
    c.client.Call({"ToMaster", RpcTarget::MasterClient, -1, {}});
    a.client.Call({"ToC", RpcTarget::Player, actorC, {}});
    // No member has number 99, so this call must be missing from every set of names below.
    b.client.Call({"ToNobody", RpcTarget::Player, 99, {}});
    c.client.Call({"ToSelf", RpcTarget::Player, actorC, {}});
    auto got = [](const Peer& p, const std::string& line) { return p.log.Has(line); };
    // The sender is checked by the number in the log line. None of these calls states its sender,
    // so the number has to be added on the way.
    ASSERT_TRUE(PumpUntil({&a, &b, &c},
                          [&]
                          {
                              return got(c, "call ToSelf from " + std::to_string(actorC)) &&
                                     got(a, "call ToMaster from " + std::to_string(actorC)) &&
                                     got(c, "call ToOthers from " + std::to_string(actorB));
                          }));
    // The least each member must get: a has ToAll, ToOthers and ToMaster (3); b has only ToAll
    // (1), as ToOthers is its own; c has ToAll, ToOthers, ToC and ToSelf (4).
    ASSERT_TRUE(PumpUntil({&a, &b, &c},
                          [&] { return a.calls.size() >= 3 && b.calls.size() >= 1 && c.calls.size() >= 4; }));
    // Sets, because the calls come from three connections and their order relative to each other
    // is not fixed here; the order is tested further down.
    const auto names = [](const Peer& p)
    {
        std::set<std::string> n;
        for (const RpcCall& call : p.calls)
        {
            n.insert(call.name);
        }
        return n;
    };
    EXPECT_EQ(names(a), (std::set<std::string>{"ToAll", "ToOthers", "ToMaster"}));
    EXPECT_EQ(names(b), (std::set<std::string>{"ToAll"}));
    EXPECT_EQ(names(c), (std::set<std::string>{"ToAll", "ToOthers", "ToC", "ToSelf"}));
    const auto toAll = std::find_if(b.calls.begin(), b.calls.end(),
                                    [](const RpcCall& call) { return call.name == "ToAll"; });
    ASSERT_NE(toAll, b.calls.end());
    // Compared with the values as sent, so the arguments must keep both their types and their
    // order through the server.
    EXPECT_EQ(toAll->args, (std::vector<RpcArg>{1, true, std::string("s"), 2.5f, std::vector<int>{4, 5}}));

    // Three members sending at once: every member sees every call, all in the same order.
    for (Peer* p : {&a, &b, &c})
    {
        // The counts below are exact, so the calls of the first half must be gone.
        p->calls.clear();
    }
    for (int i = 0; i < 50; ++i)
    {
        for (Peer* p : {&a, &b, &c})
        {
            // The round and the sender's number make each of the 150 calls distinct, so any two
            // that changed places would show in the comparison.
            p->client.Call({"Step", RpcTarget::All, -1, {i, p->client.LocalPlayer().actorNumber}});
        }
    }
    // 50 rounds of 3 senders give 150 calls for each member, its own included.
    ASSERT_TRUE(
        PumpUntil({&a, &b, &c},
                  [&] { return a.calls.size() == 150 && b.calls.size() == 150 && c.calls.size() == 150; }));
    // Two comparisons cover all three members. They also mean that a sender's own calls take their
    // place in the common order; delivered at once on sending, they would run ahead of the others'
    // calls.
    EXPECT_EQ(a.calls, b.calls);
    EXPECT_EQ(b.calls, c.calls);
}

TEST(RoomServer, ARawClientCannotNameAnotherSender)
{
    ServerUnderTest server;
    Peer honest(server.Port());
    Connect(honest);
    CreateAndEnter(honest, "room");
    // A raw peer writes its messages itself, so nothing on the client's side can correct the false
    // numbers put in below.
    RawPeer rogue(server.Port());
    rogue.Hello();
    Message join;
    join.kind = MsgKind::JoinRoom;
    join.text = "room";
    rogue.Send(join);
    const std::optional<Message> joined = rogue.ReadUntil(MsgKind::JoinedRoom);
    ASSERT_TRUE(joined);
    // The only place a sender could hide is the call; the relayed one carries the rogue's actor.
    Message send;
    send.kind = MsgKind::SendCall;
    // The honest member's number goes into the call's target field, which has no bearing on a call
    // to All, and into the message's actor field below.
    send.call = {"OnRollDice", RpcTarget::All, honest.client.LocalPlayer().actorNumber, {6, 6, true}};
    send.actor = honest.client.LocalPlayer().actorNumber; // not carried by a client's call
    rogue.Send(send);
    ASSERT_TRUE(PumpUntil({&honest}, [&] { return !honest.calls.empty(); }));
    // The expected number is the one the server gave the rogue on joining, not the one it claimed.
    EXPECT_TRUE(honest.log.Has("call OnRollDice from " + std::to_string(joined->actor)));
}

TEST_F(RoomOfThree, TheMasterHandsOverAndTheLowestActorTakesOverWhenTheMasterLeaves)
{
    const int actorB = b.client.LocalPlayer().actorNumber;
    const int actorC = c.client.LocalPlayer().actorNumber;
    // The hand-over names c, so a and b must first have learned that c is in the room.
    ASSERT_TRUE(PumpUntil({&a, &b, &c},
                          [&]
                          {
                              return a.log.Has("entered " + std::to_string(actorC)) &&
                                     b.log.Has("entered " + std::to_string(actorC));
                          }));
    EXPECT_TRUE(a.client.IsMasterClient());

    b.client.SetMasterClient(actorB); // not the master: ignored
    a.client.SetMasterClient(actorC);
    ASSERT_TRUE(PumpUntil({&a, &b, &c},
                          [&]
                          {
                              return c.client.IsMasterClient() && !a.client.IsMasterClient() &&
                                     b.log.Has("master " + std::to_string(actorC));
                          }));
    // Checked only after b has seen the real hand-over, so the log has had the time to show a
    // wrong one.
    EXPECT_FALSE(b.log.Has("master " + std::to_string(actorB)));

    // The master itself leaves, which forces a new choice between actors 1 and 2.
    c.client.LeaveRoom();
    ASSERT_TRUE(PumpUntil({&a, &b, &c},
                          [&] {
                              return c.log.Has("left") && a.log.Has("master 1") &&
                                     b.log.Has("gone " + std::to_string(actorC));
                          }));
    EXPECT_TRUE(a.client.IsMasterClient()) << "actor 1 is the lowest left";
    EXPECT_EQ(a.client.PlayerList().size(), 2u);
    EXPECT_EQ(a.client.CurrentRoom().playerCount, 2);

    // A member that drops its connection leaves the room as well.
    a.client.Disconnect();
    // b becoming master is the sign that the server has noticed the loss: a held that role and
    // sent no request to leave the room.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&]
                          { return a.log.Has("disconnected ClientRequest") && b.client.IsMasterClient(); }));
    EXPECT_TRUE(b.log.Has("gone 1"));
    EXPECT_FALSE(a.client.InRoom());
}

TEST(RoomServer, OperationsWithoutAConnectionFailAtTheNextService)
{
    ServerUnderTest server;
    Peer p(server.Port());
    // No Connect has been made, so all three requests must fail without reaching the server.
    p.client.JoinRandomRoom({}, 2);
    p.client.CreateRoom("x", {});
    p.client.JoinRoom("x");
    // The failures are kept back until Service, so a caller is not called back from inside its own
    // request.
    EXPECT_TRUE(p.log.lines.empty()) << "nothing before Service";
    p.client.Service();
    const std::string code = std::to_string(RoomError::OperationNotAllowed);
    // A single Service delivers all three, in the order of the requests.
    EXPECT_EQ(p.log.lines, (std::vector<std::string>{"random failed " + code, "create failed " + code,
                                                     "join failed " + code}));
}

TEST(NetRoomClient, OfflineModeIsTheSingleDeviceAndLeavesTheServiceQuietly)
{
    ServerUnderTest server;
    Peer p(server.Port());
    Connect(p, "Ada");
    CreateAndEnter(p, "room");
    // From here on the log is compared line by line and by count, so the lines from connecting and
    // entering must go.
    p.log.lines.clear();
    // Switched while connected and inside a room. The comparison below leaves no space for a
    // "left" or "disconnected" line, so both must end without a callback.
    p.client.SetOfflineMode(true);
    EXPECT_TRUE(p.client.OfflineMode());
    EXPECT_FALSE(p.client.InRoom());
    // No Service call follows before the log is checked, unlike in the test above, where the
    // answers had to wait for one.
    p.client.JoinRandomRoom({}, 4);
    // The offline room answers in the caller's chain, as the single device does.
    EXPECT_EQ(p.log.lines, (std::vector<std::string>{"created", "joined"}));
    EXPECT_TRUE(p.client.InRoom());
    EXPECT_TRUE(p.client.IsMasterClient());
    EXPECT_EQ(p.client.LocalPlayer().nickName, "Ada");
    p.client.Call({"ToAll", RpcTarget::All, -1, {}});
    p.client.Call({"ToOthers", RpcTarget::Others, -1, {}});
    p.client.Call({"ToMaster", RpcTarget::MasterClient, -1, {}});
    // The only member is also the master, so ToAll and ToMaster arrive, while ToOthers has nobody
    // to go to.
    EXPECT_EQ(p.calls.size(), 2u);
    // Nothing of the left connection arrives later.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    p.client.Service();
    // Four lines: "created", "joined" and one for each of the two calls delivered.
    EXPECT_EQ(p.log.lines.size(), 4u);

    // Going back online drops the offline room as well. The client then has to connect anew, and
    // the last two steps show that it still can.
    p.client.SetOfflineMode(false);
    EXPECT_FALSE(p.client.InRoom());
    Connect(p);
    CreateAndEnter(p, "again");
}
