// How the game gets its client: server addresses, the embedded server that the first window
// hosts and the later ones join, and the real landvell-roomd process stopping on SIGTERM.
#include "RoomTestKit.h"
#include "platform/room/RoomFactory.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace roomtest;

// Each text goes through ParseServerAddress, and the whole of it must fit: a host, a colon and a
// decimal port from 1 to 65535. One stray character, as in "50x5", rejects the address instead of
// giving the port read so far.
TEST(RoomSettings, ServerAddressesParseOnlyWhenWhole)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    // The port cases sit on the edges of the range: 1 and 65535 pass, while 0 and 65536 fail, the
    // latter being one more than 16 bits hold. An IPv6 host needs its brackets, which are stripped
    // in the result, and a colon after them, so both "::1:5055" and "[::1]5055" fail.
    const Case cases[] = {
        {"127.0.0.1:5055", true, "127.0.0.1", 5055},
        {"rooms.example.net:1", true, "rooms.example.net", 1},
        {"[::1]:65535", true, "::1", 65535},
        {"localhost:0", false, "", 0},
        {"localhost:65536", false, "", 0},
        {"localhost:", false, "", 0},
        {":5055", false, "", 0},
        {"localhost", false, "", 0},
        {"::1:5055", false, "", 0},
        {"host name:5055", false, "", 0},
        {"host;rm:5055", false, "", 0},
        {"localhost:50x5", false, "", 0},
        {"[::1]5055", false, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string host;
        std::uint16_t port = 0;
        EXPECT_EQ(ParseServerAddress(c.text, host, port), c.ok);
        // Host and port are compared only for accepted texts; what a rejected one leaves in them
        // is not part of the contract tested here.
        if (c.ok)
        {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        }
    }
}

namespace
{
// Binding to port 0 makes the system pick an unused port. The acceptor closes on return, which
// leaves the number free for the embedded server to bind.
std::uint16_t FreePort()
{
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

} // namespace

TEST(RoomFactory, TheFirstClientHostsTheEmbeddedServerAndLaterOnesMeetOnIt)
{
    RoomSettings settings;
    settings.embeddedPort = FreePort();
    settings.gameVersion = kVersion;
    std::unique_ptr<RoomClient> first = MakeRoomClient(settings);
    std::unique_ptr<RoomClient> second = MakeRoomClient(settings);
    // Acquiring the same port again in this process still reports hosting, so making the second
    // client did not turn the server into a joined one.
    ASSERT_TRUE(EmbeddedRoomServer::Acquire(settings.embeddedPort, kVersion)->Hosting());
    Log a, b;
    first->SetListener(&a);
    second->SetListener(&b);
    ASSERT_TRUE(first->Connect(kVersion));
    ASSERT_TRUE(second->Connect(kVersion));
    first->CreateRoom("1234", {});
    second->JoinRoom("1234"); // may arrive first: then it fails and is asked again
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Both clients are serviced by hand in one loop because PumpUntil takes Peer objects, while
    // the factory returns plain RoomClient pointers.
    while (!(first->InRoom() && second->InRoom()) && std::chrono::steady_clock::now() < deadline)
    {
        first->Service();
        second->Service();
        if (b.Has("join failed " + std::to_string(RoomError::GameDoesNotExist)))
        {
            // Has searches the whole log, so the old failure must go before the retry. If it
            // stayed, every later pass would find it and send another JoinRoom.
            b.lines.clear();
            second->JoinRoom("1234");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(first->InRoom() && second->InRoom());
    EXPECT_EQ(second->PlayerList().size(), 2u);
    // The logs are declared after the clients and so are destroyed before them; detaching keeps
    // the clients from holding a dangling listener.
    first->SetListener(nullptr);
    second->SetListener(nullptr);
}

TEST(RoomFactory, AnEmbeddedServerJoinsTheOneThatRunsOnItsPortAndOfflineOrBadAddressesGiveTheDevice)
{
    // This server is started directly and not through EmbeddedRoomServer, so Acquire finds the
    // port taken and reports that it is not hosting.
    ServerUnderTest running; // another window's server, as far as this process can tell
    EXPECT_FALSE(EmbeddedRoomServer::Acquire(running.Port(), kVersion)->Hosting());
    RoomSettings settings;
    settings.embeddedPort = running.Port();
    std::unique_ptr<RoomClient> joined = MakeRoomClient(settings);
    Log log;
    joined->SetListener(&log);
    ASSERT_TRUE(joined->Connect(kVersion));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!joined->IsConnected() && std::chrono::steady_clock::now() < deadline)
    {
        joined->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(joined->IsConnected());
    EXPECT_FALSE(joined->OfflineMode());
    joined->SetListener(nullptr);

    settings.offline = true;
    EXPECT_TRUE(MakeRoomClient(settings)->OfflineMode());
    settings.offline = false;
    // A text that does not parse gives an offline client, not a null pointer or an error, so the
    // caller can use the result either way.
    settings.server = "not an address";
    EXPECT_TRUE(MakeRoomClient(settings)->OfflineMode());
    // With a valid address the client is a networked one from the start: OfflineMode is false
    // although Connect was never called on it.
    settings.server = "127.0.0.1:" + std::to_string(running.Port());
    EXPECT_FALSE(MakeRoomClient(settings)->OfflineMode());
}

#ifdef LANDVELL_ROOMD
// The child's standard output is a pipe to the test, which reads the chosen port from it, puts a
// client in a room, sends the signal and then checks both the client's notice and the exit status.
TEST(RoomdProcess, PrintsItsPortAndOnSigtermClosesItsClientsAndExitsZero)
{
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(LANDVELL_ROOMD, LANDVELL_ROOMD, "--port", "0", "--game-version", kVersion,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* lines = ::fdopen(out[0], "r");
    char line[256] = {};
    // fgets blocks until the server has printed its line, so no client connects too early. The
    // parent has closed its own write end, so a child that dies first gives end of file and a
    // failed assertion, not a hang.
    ASSERT_NE(std::fgets(line, sizeof line, lines), nullptr);
    unsigned port = 0;
    ASSERT_EQ(std::sscanf(line, "listening on 127.0.0.1:%u", &port), 1) << line;

    Peer p(static_cast<std::uint16_t>(port));
    Connect(p);
    CreateAndEnter(p, "room");
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_TRUE(PumpUntil({&p}, [&] { return p.log.Has("disconnected ServerClosed"); }));
    EXPECT_EQ(p.log.lastDisconnect, "the server is shutting down");
    int status = 0;
    // Waiting reaps the child and gives its status. WIFEXITED tells a normal exit from death by
    // the signal itself, and a failed exec would show as 127.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::fclose(lines);
}
#endif
