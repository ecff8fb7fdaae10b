// Random joins that ask at the same moment: each raw client below does what the game does (a
// random join, and on its failure the create of a room with the same wish), and those that ask
// together must end in shared rooms, not in one room each. A failed join's create is held for a
// while; what its asker does next decides where the joins waiting on it go.
#include "RoomTestKit.h"

#include <map>
#include <set>

using namespace roomtest;

namespace
{

Message RandomJoin(int seats, int want = 1)
{
    Message m;
    m.kind = MsgKind::JoinRandom;
    m.properties = {{"playercount", seats}, {"OnlineMultiplayer", want}};
    m.code = seats;
    return m;
}

Message CreateFor(int seats, const std::string& name = "")
{
    Message m;
    m.kind = MsgKind::CreateRoom;
    m.text = name;
    m.options.maxPlayers = seats;
    m.options.customProperties = {{"playercount", seats}, {"OnlineMultiplayer", 1}};
    m.options.lobbyProperties = {"playercount", "OnlineMultiplayer"};
    return m;
}

// A raw client greeted by the server.
struct Asker : RawPeer
{
    explicit Asker(std::uint16_t port) : RawPeer(port)
    {
        Hello();
        welcomed = ReadUntil(MsgKind::Welcome).has_value();
    }
    bool welcomed = false;
    std::string room; // the room it is in, once it is
    int actor = -1;
};

// Each asker follows the game: on a failed random join it creates a room for its wish. Runs until
// every asker is in a room or the limit passes; false then.
bool FollowTheGame(std::vector<std::unique_ptr<Asker>>& askers, int seats,
                   std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        bool all = true;
        for (auto& a : askers)
        {
            if (!a->room.empty())
            {
                continue;
            }
            all = false;
            const std::optional<Message> m = a->Read(std::chrono::milliseconds(2));
            if (!m)
            {
                continue;
            }
            if (m->kind == MsgKind::JoinRandomFailed)
            {
                a->Send(CreateFor(seats));
            }
            else if (m->kind == MsgKind::JoinedRoom)
            {
                a->room = m->room.name;
                a->actor = m->actor;
            }
        }
        if (all)
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
    }
}

struct TogetherCase
{
    const char* name;
    int seats;              // the rooms' size
    int askers;             // clients asking at once
    std::vector<int> rooms; // the members of each room they end in, largest first
};

void PrintTo(const TogetherCase& c, std::ostream* os)
{
    *os << c.name;
}

class AskingTogether : public testing::TestWithParam<TogetherCase>
{
};

} // namespace

TEST_P(AskingTogether, EndsInSharedRoomsFilledInTurn)
{
    const TogetherCase& c = GetParam();
    ServerUnderTest server;
    std::vector<std::unique_ptr<Asker>> askers;
    for (int i = 0; i < c.askers; ++i)
    {
        askers.push_back(std::make_unique<Asker>(server.Port()));
        ASSERT_TRUE(askers.back()->welcomed);
    }
    // Every join is on its way before any answer is read: none of them can see another's room.
    for (auto& a : askers)
    {
        a->Send(RandomJoin(c.seats));
    }
    ASSERT_TRUE(FollowTheGame(askers, c.seats));

    std::map<std::string, std::set<int>> actors;
    for (const auto& a : askers)
    {
        EXPECT_TRUE(actors[a->room].insert(a->actor).second) << "two askers on one place";
    }
    std::vector<int> sizes;
    for (const auto& [room, places] : actors)
    {
        sizes.push_back(static_cast<int>(places.size()));
    }
    std::sort(sizes.rbegin(), sizes.rend());
    EXPECT_EQ(sizes, c.rooms);
    EXPECT_EQ(server.server->Stats().rooms, c.rooms.size());
}

INSTANTIATE_TEST_SUITE_P(Seats, AskingTogether,
                         testing::Values(TogetherCase{"FourForFourSeatsShareOneRoom", 4, 4, {4}},
                                         TogetherCase{"SixForTwoSeatsMakeThreePairs", 2, 6, {2, 2, 2}},
                                         TogetherCase{
                                             "FiveForThreeSeatsFillOneAndShareTheNext", 3, 5, {3, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{

// What the asker whose join failed does next, while another waits on its create.
struct NextStepCase
{
    const char* name;
    std::chrono::milliseconds hold;
    std::function<void(Asker&)> step;
    bool waiterJoins; // into the asker's room; else its join fails and it may create its own
};

void PrintTo(const NextStepCase& c, std::ostream* os)
{
    *os << c.name;
}

class AfterAFailedJoin : public testing::TestWithParam<NextStepCase>
{
};

} // namespace

TEST_P(AfterAFailedJoin, TheWaitingJoinGoesWhereTheAskerWent)
{
    const NextStepCase& c = GetParam();
    ServerUnderTest server(RoomServerOptions{.randomJoinHold = c.hold});
    Asker first(server.Port()), waiter(server.Port());
    ASSERT_TRUE(first.welcomed && waiter.welcomed);
    first.Send(RandomJoin(4));
    ASSERT_TRUE(first.ReadUntil(MsgKind::JoinRandomFailed));
    waiter.Send(RandomJoin(4));
    ASSERT_TRUE(PumpUntil({}, [&] { return server.server->Stats().heldRandomJoins == 1; }));
    c.step(first);

    const std::optional<Message> answer = waiter.Read(std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    if (c.waiterJoins)
    {
        ASSERT_EQ(answer->kind, MsgKind::JoinedRoom) << MsgKindName(answer->kind);
        EXPECT_EQ(answer->players.size(), 2u);
        EXPECT_EQ(answer->master, 1) << "the creator stays the master";
        return;
    }
    ASSERT_EQ(answer->kind, MsgKind::JoinRandomFailed) << MsgKindName(answer->kind);
    EXPECT_EQ(answer->code, RoomError::NoRandomMatchFound);
    // The waiter's own create is held in turn, so a later asker meets it.
    waiter.Send(CreateFor(4));
    ASSERT_TRUE(waiter.ReadUntil(MsgKind::JoinedRoom));
    Asker later(server.Port());
    later.Send(RandomJoin(4));
    const std::optional<Message> joined = later.ReadUntil(MsgKind::JoinedRoom);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->players.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Steps, AfterAFailedJoin,
                         testing::Values(NextStepCase{"CreatesTheRoomItAskedFor", std::chrono::seconds(60),
                                                      [](Asker& a) { a.Send(CreateFor(4)); }, true},
                                         NextStepCase{"CreatesARoomOfAnotherSize", std::chrono::seconds(60),
                                                      [](Asker& a) { a.Send(CreateFor(2)); }, false},
                                         NextStepCase{"CreatesAPrivateRoom", std::chrono::seconds(60),
                                                      [](Asker& a)
                                                      {
                                                          Message m;
                                                          m.kind = MsgKind::CreateRoom;
                                                          m.text = "4321";
                                                          m.options.maxPlayers = 4;
                                                          a.Send(m);
                                                      },
                                                      false},
                                         NextStepCase{"JoinsARoomByName", std::chrono::seconds(60),
                                                      [](Asker& a)
                                                      {
                                                          Message m;
                                                          m.kind = MsgKind::JoinRoom;
                                                          m.text = "missing";
                                                          a.Send(m);
                                                      },
                                                      false},
                                         NextStepCase{"Disconnects", std::chrono::seconds(60),
                                                      [](Asker& a)
                                                      {
                                                          asio::error_code ignored;
                                                          a.socket.close(ignored);
                                                      },
                                                      false},
                                         NextStepCase{"DoesNothingUntilTheHoldLapses",
                                                      std::chrono::milliseconds(200), [](Asker&) {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{

// A join that a held create cannot take is answered at once, not after the hold.
struct NoWaitCase
{
    const char* name;
    RoomServerOptions options;
    int held;     // the seats of the held create
    int waiting;  // askers already waiting on it
    Message join; // the join that must not wait
};

void PrintTo(const NoWaitCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotHeld : public testing::TestWithParam<NoWaitCase>
{
};

} // namespace

TEST_P(NotHeld, AJoinTheHeldRoomCannotTakeFailsAtOnce)
{
    const NoWaitCase& c = GetParam();
    RoomServerOptions options = c.options;
    options.randomJoinHold = std::chrono::seconds(60); // far past the reads below
    ServerUnderTest server(options);
    Asker first(server.Port());
    first.Send(RandomJoin(c.held));
    ASSERT_TRUE(first.ReadUntil(MsgKind::JoinRandomFailed));
    std::vector<std::unique_ptr<Asker>> waiting;
    for (int i = 0; i < c.waiting; ++i)
    {
        waiting.push_back(std::make_unique<Asker>(server.Port()));
        waiting.back()->Send(RandomJoin(c.held));
    }
    ASSERT_TRUE(
        PumpUntil({}, [&] { return server.server->Stats().heldRandomJoins == std::size_t(c.waiting); }));

    Asker other(server.Port());
    other.Send(c.join);
    const std::optional<Message> answer = other.Read(std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, MsgKind::JoinRandomFailed) << MsgKindName(answer->kind);
    EXPECT_EQ(server.server->Stats().heldRandomJoins, std::size_t(c.waiting));

    // The create goes on and takes in those that waited.
    first.Send(CreateFor(c.held));
    for (auto& w : waiting)
    {
        EXPECT_TRUE(w->ReadUntil(MsgKind::JoinedRoom));
    }
}

INSTANTIATE_TEST_SUITE_P(Joins, NotHeld,
                         testing::Values(NoWaitCase{"AnotherSize", {}, 4, 0, RandomJoin(2)},
                                         NoWaitCase{"AnotherProperty", {}, 4, 0, RandomJoin(4, 0)},
                                         NoWaitCase{"NoPlaceLeftInTheHeldRoom", {}, 2, 1, RandomJoin(2)},
                                         NoWaitCase{"PastTheCapOnHeldJoins",
                                                    RoomServerOptions{.maxHeldRandomJoins = 2}, 4, 1,
                                                    RandomJoin(4)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomJoinHold, AWaiterThatDisconnectsIsForgotten)
{
    ServerUnderTest server(RoomServerOptions{.randomJoinHold = std::chrono::seconds(60)});
    Asker first(server.Port());
    first.Send(RandomJoin(4));
    ASSERT_TRUE(first.ReadUntil(MsgKind::JoinRandomFailed));
    {
        Asker gone(server.Port());
        gone.Send(RandomJoin(4));
        ASSERT_TRUE(PumpUntil({}, [&] { return server.server->Stats().heldRandomJoins == 1; }));
    }
    ASSERT_TRUE(PumpUntil({}, [&] { return server.server->Stats().connections == 1; }));
    first.Send(CreateFor(4));
    const std::optional<Message> created = first.ReadUntil(MsgKind::JoinedRoom);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->players.size(), 1u);
    // The next member is actor 2: the place was never given to the one that left.
    Asker next(server.Port());
    next.Send(RandomJoin(4));
    const std::optional<Message> joined = next.ReadUntil(MsgKind::JoinedRoom);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->actor, 2);
    EXPECT_EQ(joined->players.size(), 2u);
}
