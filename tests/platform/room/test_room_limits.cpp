// The limits a public room server needs, each shown by a client that breaks it while an honest
// room goes on: the frame size, a malformed body, the send queue of a slow reader, the message
// rate, the idle time-out (and the keep-alive that lengthens it) and the cap on connections.
#include "RoomTestKit.h"

using namespace roomtest;

namespace
{

// Two honest members in one room, to show that a rogue's fate does not touch them.
struct HonestRoom
{
    // The order fixes the actor numbers the tests rely on: a creates the room and is 1, b joins
    // and is 2, so the next to join is 3 and its departure reads "gone 3".
    explicit HonestRoom(std::uint16_t port) : a(port), b(port)
    {
        Connect(a);
        Connect(b);
        CreateAndEnter(a, "honest");
        JoinAndEnter(b, "honest");
    }

    // A call from a reaches b, so the room still works.
    bool StillServes(const std::string& name)
    {
        // The name should be new to b's log, since Has also matches older lines and a repeated
        // name would pass without a fresh call arriving.
        a.client.Call({name, RpcTarget::All, -1, {}});
        return PumpUntil({&a, &b}, [&] { return b.log.Has("call " + name + " from 1"); }) &&
               a.client.IsConnected() && b.client.IsConnected();
    }

    Peer a, b;
};

Message Join(const std::string& room)
{
    Message m;
    m.kind = MsgKind::JoinRoom;
    m.text = room;
    return m;
}

Message Ping()
{
    Message m;
    m.kind = MsgKind::Ping;
    return m;
}

// The bytes come from a function, so a frame is built when its test runs. The name also becomes
// the suffix of the test's name and so must be unique and alphanumeric.
struct FrameCase
{
    const char* name;
    std::function<std::string()> bytes;
    std::string reason; // a part of the closing notice
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of a raw dump of the object.
void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a header whose length field need not match what follows. The length is written with the
// highest byte first: 1025 is 0x401 and becomes 00 00 04 01.
std::string HeaderOnly(std::uint8_t kind, std::uint32_t length)
{
    std::string h = {static_cast<char>(kFrameMagic), static_cast<char>(kProtocolVersion),
                     static_cast<char>(kind), 0};
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        h.push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    return h;
}

class RoomServerCloses : public testing::TestWithParam<FrameCase>
{
};

} // namespace

// Each case runs against a fresh server with a rogue that is already a member of the honest room.
// The server must send a Closing notice with the reason, close that socket, tell the room, and
// leave the other two connected.
TEST_P(RoomServerCloses, TheConnectionThatSentItOnly)
{
    ServerUnderTest server(RoomServerOptions{.maxFrameBody = 1024});
    HonestRoom room(server.Port());
    RawPeer rogue(server.Port());
    rogue.Hello();
    rogue.Send(Join("honest"));
    // Waiting for the join makes the rogue a real member, so the later "gone 3" can only come from
    // its removal. ReadUntil also drops whatever the server sent before this answer.
    ASSERT_TRUE(rogue.ReadUntil(MsgKind::JoinedRoom));
    rogue.SendBytes(GetParam().bytes());
    const std::optional<Message> closing = rogue.ReadUntil(MsgKind::Closing);
    ASSERT_TRUE(closing);
    EXPECT_NE(closing->text.find(GetParam().reason), std::string::npos) << closing->text;
    EXPECT_TRUE(rogue.ClosedWithin(std::chrono::seconds(2)));
    ASSERT_TRUE(PumpUntil({&room.a, &room.b}, [&] { return room.a.log.Has("gone 3"); }))
        << "the rogue left the room";
    EXPECT_TRUE(room.StillServes("AfterTheRogue"));
    // Exactly one proves that the honest connections were not closed for their frames as well.
    EXPECT_EQ(server.server->Stats().closedForFrames, 1u);
}

// The oversized header announces 1025 bytes, one over the limit of 1024, and no body follows, so
// the server must refuse on the length alone without waiting for the rest. The last case uses a
// kind that servers send and clients do not.
INSTANTIATE_TEST_SUITE_P(
    Frames, RoomServerCloses,
    testing::Values(FrameCase{"OversizedFrame",
                              [] { return HeaderOnly(static_cast<std::uint8_t>(MsgKind::SendCall), 1025); },
                              "larger than allowed"},
                    FrameCase{"OversizedCall",
                              []
                              {
                                  Message m;
                                  m.kind = MsgKind::SendCall;
                                  m.call = {"Chat", RpcTarget::All, -1, {std::string(2000, 'x')}};
                                  return EncodeFrame(m);
                              },
                              "larger than allowed"},
                    FrameCase{"GarbageHeader", [] { return std::string(kHeaderSize, 'G'); },
                              "not a room frame"},
                    FrameCase{"MalformedBody",
                              [] {
                                  // The announced length of 2 matches the two bytes that follow,
                                  // so the frame is complete and within the limit, and only
                                  // decoding its body can fail.
                                  return HeaderOnly(static_cast<std::uint8_t>(MsgKind::SendCall), 2) +
                                         std::string("\xA1\x01", 2);
                              },
                              "malformed message"},
                    FrameCase{"ServerKind",
                              [] { return HeaderOnly(static_cast<std::uint8_t>(MsgKind::CallReceived), 0); },
                              "unknown message kind"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(RoomServerLimits, ASlowReaderIsDroppedAndTheRoomGoesOn)
{
    RoomServerOptions options;
    // Small buffers on both sides make the backlog reach the server's own queue soon, instead of
    // vanishing into the system's socket buffers. The rate limits are raised so that the sender of
    // 500 calls is not closed for flooding first.
    options.maxSendQueueBytes = 64 * 1024;
    options.socketSendBuffer = 16 * 1024;
    options.messagesPerSecond = 100000;
    options.messageBurst = 100000;
    ServerUnderTest server(options);
    HonestRoom room(server.Port());
    RawPeer slow(server.Port(), 8 * 1024); // joins, then never reads again
    slow.Hello();
    slow.Send(Join("honest"));
    ASSERT_TRUE(slow.ReadUntil(MsgKind::JoinedRoom));

    // About 2 MB to every member, in steps the honest members keep up with: far past what the
    // slow reader's buffers and its queue hold.
    const std::string blob(4000, 'b');
    // Five calls of 4000 bytes are about 20 KB a step, well under the 64 KB queue, so the honest
    // members never build up such a backlog. The next step starts only when both have received
    // everything so far; the sender counts too, as RpcTarget::All includes it.
    for (std::size_t sent = 0; sent < 500;)
    {
        for (int i = 0; i < 5; ++i, ++sent)
        {
            room.a.client.Call({"Bulk", RpcTarget::All, -1, {blob}});
        }
        ASSERT_TRUE(PumpUntil({&room.a, &room.b},
                              [&] { return room.a.calls.size() == sent && room.b.calls.size() == sent; }))
            << "the honest members stalled at " << sent;
    }
    ASSERT_TRUE(PumpUntil({&room.a, &room.b}, [&] { return room.a.log.Has("gone 3"); }));
    // The count tells a drop for slow reading from any other reason for leaving, which "gone 3"
    // alone would not.
    EXPECT_EQ(server.server->Stats().droppedSlowReaders, 1u);
    EXPECT_TRUE(room.StillServes("AfterTheSlowOne"));
}

TEST(RoomServerLimits, AClientSendingFasterThanTheRateIsClosed)
{
    RoomServerOptions options;
    options.messagesPerSecond = 20;
    options.messageBurst = 20;
    ServerUnderTest server(options);
    HonestRoom room(server.Port());
    RawPeer flood(server.Port());
    flood.Hello();
    std::string burst;
    for (int i = 0; i < 100; ++i)
    {
        burst += EncodeFrame(Ping());
    }
    // One write delivers all 100 pings nearly at once. The burst covers 20, and at 20 a second the
    // other 80 would need about four seconds, so the limit is passed whatever the machine's speed.
    flood.SendBytes(burst);
    // Pongs for the pings accepted before the limit may come first, and ReadUntil skips them.
    const std::optional<Message> closing = flood.ReadUntil(MsgKind::Closing);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->text, "too many messages");
    EXPECT_EQ(server.server->Stats().closedForRate, 1u);
    EXPECT_TRUE(room.StillServes("AfterTheFlood"));
}

// Both clients say hello and then fall silent; the only difference is the SetKeepAlive message, so
// it alone must explain why one is closed and the other is still answered.
TEST(RoomServerLimits, ASilentClientTimesOutUnlessItAskedForAKeepAlive)
{
    RoomServerOptions options;
    options.idleTimeout = std::chrono::milliseconds(200);
    ServerUnderTest server(options);
    RawPeer silent(server.Port());
    silent.Hello();
    RawPeer kept(server.Port());
    kept.Hello();
    Message keep;
    keep.kind = MsgKind::SetKeepAlive;
    keep.code = 30;
    kept.Send(keep);

    const std::optional<Message> closing = silent.ReadUntil(MsgKind::Closing, std::chrono::seconds(3));
    ASSERT_TRUE(closing);
    EXPECT_NE(closing->text.find("timed out"), std::string::npos);
    EXPECT_TRUE(silent.ClosedWithin(std::chrono::seconds(2)));
    // Well past the plain time-out, the kept client still gets its answers.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The pause before this is twice the 200 ms time-out, and the kept client sent nothing during
    // it, so a Pong shows that its connection outlived the plain limit.
    kept.Send(Ping());
    EXPECT_TRUE(kept.ReadUntil(MsgKind::Pong));
    EXPECT_EQ(server.server->Stats().timedOut, 1u);
}

TEST(RoomServerLimits, AClientThatPingsStaysAndHearsWhenTheServerStops)
{
    RoomServerOptions options;
    options.idleTimeout = std::chrono::milliseconds(300);
    auto server = std::make_unique<ServerUnderTest>(options);
    Peer p(server->Port()); // pings every 200 ms
    Connect(p);
    CreateAndEnter(p, "room");
    // The sleep is longer than two time-outs of 300 ms and nothing calls Service during it, so the
    // client's pings must go out without the game pumping it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // One Service lets a disconnect that arrived during the sleep take effect, so that InRoom is
    // not checked against a stale state.
    p.client.Service();
    EXPECT_TRUE(p.client.InRoom());
    server->server->Stop();
    ASSERT_TRUE(PumpUntil({&p}, [&] { return p.log.Has("disconnected ServerClosed"); }));
    EXPECT_EQ(p.log.lastDisconnect, "the server is shutting down");
    EXPECT_FALSE(p.client.InRoom());
}

TEST(RoomServerLimits, PastTheConnectionCapANewcomerHearsTheServerIsFullAndTheRoomGoesOn)
{
    // The honest pair uses up both places, so every further connection is over the cap until one
    // of them leaves.
    ServerUnderTest server(RoomServerOptions{.maxConnections = 2});
    HonestRoom room(server.Port());

    Peer late(server.Port());
    // Connect still returns true here, since the refusal comes later as a notice. The Connect
    // helper would not do, because it waits for a welcome that never comes.
    ASSERT_TRUE(late.client.Connect(kVersion));
    ASSERT_TRUE(PumpUntil({&late}, [&] { return late.log.Has("disconnected ServerClosed"); }));
    EXPECT_FALSE(late.log.Has("connected"));
    EXPECT_NE(late.log.lastDisconnect.find("the server is full"), std::string::npos)
        << late.log.lastDisconnect;
    // A raw newcomer's messages are not read: it hears why and is closed, whatever it sends.
    RawPeer raw(server.Port());
    raw.Hello();
    raw.Send(Join("honest"));
    // Read is used instead of ReadUntil so that the very first message has to be the Closing
    // notice; a welcome or a join answer before it would fail the test.
    const std::optional<Message> closing = raw.Read();
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->kind, MsgKind::Closing) << MsgKindName(closing->kind);
    EXPECT_TRUE(raw.ClosedWithin(std::chrono::seconds(3)));
    EXPECT_EQ(server.server->Stats().refusedConnections, 2u);
    EXPECT_TRUE(room.StillServes("AfterTheRefusals"));

    // A place that comes free is taken again.
    room.b.client.Disconnect();
    ASSERT_TRUE(PumpUntil({&room.a}, [&] { return room.a.log.Has("gone 2"); }));
    // The room's notice need not mean that the connection is already off the server's count, so
    // this waits for the count itself before anyone reconnects. With no peers in the list,
    // PumpUntil only polls the condition.
    ASSERT_TRUE(PumpUntil({}, [&] { return server.server->Stats().connections == 1; }));
    // The same client object that was refused connects again, which shows that a refusal leaves it
    // usable.
    Connect(late);
    JoinAndEnter(late, "honest");
}
