// Online matches between separate game processes over real sockets: a landvell-roomd on a free
// port and headless seats (landvell-sim --online), each playing its own seat. Seats that agree
// on every action end with the same hash of the match's final state.
#include "platform/RoomClient.h"
#include "platform/room/NetRoomClient.h"
#include "platform/room/RoomProtocol.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

using namespace std::chrono_literals;

// A child process whose output goes to a file; killed (by its own id) if still running at the end.
struct Child
{
    pid_t pid = -1;
    std::string out;
    int status = -1;

    ~Child()
    {
        if (pid > 0 && status < 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Waits up to the limit; false when it did not end in time.
    bool Wait(std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until)
        {
            int s = 0;
            if (::waitpid(pid, &s, WNOHANG) == pid)
            {
                status = WIFEXITED(s) ? WEXITSTATUS(s) : 128;
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    std::string Output() const
    {
        std::ifstream in(out);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Output());
        for (std::string line; std::getline(in, line);)
        {
            if (!line.empty())
            {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// The seats' logs and outputs go to LANDVELL_ONLINE_LOGS when it names a folder (kept, for a
// look at a failed run), else to the test's own data folder.
std::string ScratchFile(const std::string& name)
{
    const char* kept = std::getenv("LANDVELL_ONLINE_LOGS");
    const char* dir = kept != nullptr && *kept != '\0' ? kept : std::getenv("LANDVELL_DATA");
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + name;
}

// Runs the program with its output in a file. The children get no data folder of the test's:
// each seat is a device of its own, with its own preferences.
std::unique_ptr<Child> Start(const std::vector<std::string>& args, const std::string& outName)
{
    auto child = std::make_unique<Child>();
    child->out = ScratchFile(outName);
    const std::string errors = child->out + ".err";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        if (std::strncmp(*e, "LANDVELL_DATA=", 14) != 0)
        {
            env.emplace_back(*e);
        }
    }
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        const int fd = ::open(child->out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        // What goes wrong (a broken invariant) is told on stderr, beside the output.
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& a : args)
        {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : env)
        {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    child->pid = pid;
    return child;
}

// A room server on a free port.
struct Server
{
    std::unique_ptr<Child> process;
    std::uint16_t port = 0;

    Server()
    {
        process = Start({LANDVELL_ROOMD, "--port", "0"}, "roomd.out");
        for (int i = 0; i < 100 && port == 0; ++i)
        {
            std::this_thread::sleep_for(50ms);
            unsigned p = 0;
            const std::string out = process->Output();
            if (std::sscanf(out.c_str(), "listening on 127.0.0.1:%u", &p) == 1)
            {
                port = static_cast<std::uint16_t>(p);
            }
        }
    }
    ~Server()
    {
        if (process && process->pid > 0 && process->status < 0)
        {
            ::kill(process->pid, SIGTERM);
            process->Wait(10s);
        }
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }
};

// Simulated seconds per wall second once a match has begun. The match's clocks (the 30 s turn
// clock above all) are simulated, the way between the seats is not: a loaded machine's delay
// between processes counts this many times over against every turn.
constexpr const char* kSpeed = "25";
// Turns after which a match still on stops, at the same line of the room's order on every seat.
constexpr const char* kTurns = "400";
// Long enough for that many turns at that speed on a loaded machine.
constexpr std::chrono::seconds kSeatLimit{420};

// A seat's summary line tells of a match that ended, or that stood at the turn limit; either way
// every seat stopped at the same point of it.
bool Ended(const std::string& summary)
{
    return summary.find(": finished") != std::string::npos ||
           summary.find(": stopped at the turn limit") != std::string::npos;
}

struct SeatResult
{
    int status = -1;
    std::string summary; // "seat S of N: finished, T turns, ...; computer seats: ..."
    std::string hash;
    std::string log; // the seat's --log-file
};

// The lines of a seat's log file that begin with the prefix, without the frame and time that
// follow a tab (they differ between seats).
std::vector<std::string> SharedLines(const std::string& file, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind(prefix, 0) == 0)
        {
            lines.push_back(line.substr(0, line.find('\t')));
        }
    }
    return lines;
}

// Where two seats' matches part: the first replayed line and the first game-log line that
// differ, each with the line before it. The two are apart: a seat writes its game log once a
// frame, so its lines fall between the replayed lines at each seat's own pace.
std::string FirstParting(const SeatResult& a, const SeatResult& b)
{
    std::string parting;
    for (const char* prefix : {"OnPlayPhotonCall", "LOG "})
    {
        const std::vector<std::string> x = SharedLines(a.log, prefix);
        const std::vector<std::string> y = SharedLines(b.log, prefix);
        std::size_t i = 0;
        while (i < x.size() && i < y.size() && x[i] == y[i])
        {
            ++i;
        }
        if (i == x.size() && i == y.size())
        {
            continue;
        }
        const auto at = [i](const std::vector<std::string>& v)
        { return i < v.size() ? v[i] : std::string("(the log ends)"); };
        parting += std::string(parting.empty() ? "" : "; ") + "after line " + std::to_string(i) + " (" +
                   (i > 0 ? x[i - 1] : std::string("start")) + "): \"" + at(x) + "\" against \"" + at(y) +
                   "\"";
    }
    return parting.empty() ? "nowhere in their logs" : parting;
}

// Starts the seats a moment apart (as people do; 0 starts them together), waits for all and reads
// their last two lines.
std::vector<SeatResult> PlaySeats(const Server& server, int processes, const std::vector<std::string>& extra,
                                  const std::string& tag, std::chrono::milliseconds apart = 300ms)
{
    std::vector<std::unique_ptr<Child>> seats;
    std::vector<std::string> logs;
    for (int i = 0; i < processes; ++i)
    {
        logs.push_back(ScratchFile(tag + std::to_string(i) + ".log"));
        std::vector<std::string> args = {LANDVELL_SIM, "--online",   server.Address(), "--speed",
                                         kSpeed,       "--log-file", logs.back()};
        args.insert(args.end(), extra.begin(), extra.end());
        seats.push_back(Start(args, tag + std::to_string(i) + ".out"));
        std::this_thread::sleep_for(apart);
    }
    std::vector<SeatResult> results;
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        auto& seat = seats[i];
        SeatResult r;
        r.log = logs[i];
        if (seat->Wait(kSeatLimit))
        {
            r.status = seat->status;
            const std::vector<std::string> lines = seat->Lines();
            if (lines.size() >= 2)
            {
                r.summary = lines[lines.size() - 2];
                r.hash = lines.back();
            }
        }
        results.push_back(r);
    }
    return results;
}

void ExpectAgreed(const std::vector<SeatResult>& results, int seats)
{
    ASSERT_FALSE(results.empty());
    std::vector<bool> seen(static_cast<std::size_t>(seats), false);
    for (const SeatResult& r : results)
    {
        EXPECT_EQ(r.status, 0) << r.summary;
        EXPECT_EQ(r.hash.size(), 16u) << r.hash;
        EXPECT_EQ(r.hash, results.front().hash)
            << r.summary << "; the match parts from the first seat's " << FirstParting(results.front(), r);
        int seat = -1;
        int of = 0;
        ASSERT_EQ(std::sscanf(r.summary.c_str(), "seat %d of %d", &seat, &of), 2) << r.summary;
        EXPECT_EQ(of, seats);
        ASSERT_TRUE(seat >= 0 && seat < seats) << r.summary;
        EXPECT_FALSE(seen[static_cast<std::size_t>(seat)]) << "two processes on seat " << seat;
        seen[static_cast<std::size_t>(seat)] = true;
    }
}

TEST(OnlineProcesses, FourSeatsMeetByRandomMatchmakingAndPlayTheMatchToOneEnd)
{
    Server server;
    ASSERT_NE(server.port, 0);
    const auto results =
        PlaySeats(server, 4, {"--seats", "4", "--seed", "21", "--max-turns", kTurns}, "random", 0ms);
    ExpectAgreed(results, 4);
    for (const SeatResult& r : results)
    {
        EXPECT_TRUE(Ended(r.summary)) << r.summary;
        EXPECT_NE(r.summary.find("computer seats: none"), std::string::npos) << r.summary;
    }
}

TEST(OnlineProcesses, FourSeatsMeetInAPrivateRoomByItsCode)
{
    Server server;
    ASSERT_NE(server.port, 0);
    const auto results = PlaySeats(
        server, 4, {"--seats", "4", "--seed", "22", "--room-code", "4321", "--max-turns", kTurns}, "private");
    ExpectAgreed(results, 4);
    for (const SeatResult& r : results)
    {
        EXPECT_TRUE(Ended(r.summary)) << r.summary;
    }
}

TEST(OnlineProcesses, ARoomNotFilledIn20SecondsStartsWithComputerSeats)
{
    Server server;
    ASSERT_NE(server.port, 0);
    const auto results =
        PlaySeats(server, 2, {"--seats", "4", "--seed", "23", "--max-turns", kTurns}, "short");
    ExpectAgreed(results, 4);
    for (const SeatResult& r : results)
    {
        EXPECT_NE(r.summary.find("computer seats: 2 3"), std::string::npos) << r.summary;
        EXPECT_TRUE(Ended(r.summary)) << r.summary;
    }
}

TEST(OnlineProcesses, SeatsThatLoseTheirRoomEndWithAClearStatus)
{
    Server server;
    ASSERT_NE(server.port, 0);
    std::vector<std::unique_ptr<Child>> seats;
    std::vector<std::string> logs;
    for (int i = 0; i < 2; ++i)
    {
        logs.push_back(ScratchFile("lost" + std::to_string(i) + ".log"));
        seats.push_back(
            Start({LANDVELL_SIM, "--online", server.Address(), "--seats", "2", "--seed", "25", "--room-code",
                   "1357", "--max-turns", kTurns, "--speed", kSpeed, "--log-file", logs.back()},
                  "lost" + std::to_string(i) + ".out"));
        std::this_thread::sleep_for(300ms);
    }
    // Once both seats play, the server goes away under them.
    const auto playing = [&logs]
    {
        for (const std::string& log : logs)
        {
            if (SharedLines(log, "LOG ").empty())
            {
                return false;
            }
        }
        return true;
    };
    for (int i = 0; i < 1200 && !playing(); ++i)
    {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(playing());
    ::kill(server.process->pid, SIGTERM);
    ASSERT_TRUE(server.process->Wait(10s));
    for (auto& seat : seats)
    {
        // A seat out of its room has nothing more to play: it ends, saying so.
        ASSERT_TRUE(seat->Wait(60s)) << "a seat without its room never ended";
        const auto lines = seat->Lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(seat->status, 3) << lines[lines.size() - 2];
        EXPECT_NE(lines[lines.size() - 2].find("left the match at"), std::string::npos)
            << lines[lines.size() - 2];
    }
}

// ---- A rogue member ----

// A raw connection that sends bytes as they are.
int RawConnection(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the server closed the connection within the time given.
bool ClosedByServer(int fd, std::chrono::milliseconds within)
{
    timeval tv{};
    tv.tv_sec = static_cast<long>(within.count() / 1000);
    tv.tv_usec = static_cast<long>((within.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buffer[512];
    for (int i = 0; i < 64; ++i)
    {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0)
        {
            return true;
        }
        if (n < 0)
        {
            return errno == ECONNRESET;
        }
    }
    return false;
}

struct Notices : platform::RoomListener
{
    bool joined = false;
    bool joinFailed = false;
    void OnJoinedRoom() override { joined = true; }
    void OnJoinRandomFailed(int, const std::string&) override { joinFailed = true; }
    void OnJoinRoomFailed(int, const std::string&) override { joinFailed = true; }
};

// The rogue takes the seat of its place in the room, as a device does, or claims the seat of
// the room's first member (always an honest seat) in its nick name and "PlayerID".
struct RogueCase
{
    const char* name;
    bool claimsAnHonestSeat;
};

void PrintTo(const RogueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ARogueMember : public ::testing::TestWithParam<RogueCase>
{
};

// Actions for seat 0 with values no honest seat sends (a bid and an offer of 7777, a bankruptcy
// caused by a lost connection): none may be replayed on an honest seat.
const std::vector<std::string> kRogueMarks = {"OnBid,7777,0", "OnLoadTrade,0,,7777,1,,0",
                                              "OnDeclareBankruptcy,0,True"};

TEST_P(ARogueMember, ChangesNothingForTheHonestSeats)
{
    const RogueCase& c = GetParam();
    Server server;
    ASSERT_NE(server.port, 0);
    // Two honest seats of a three-seat room and the rogue in the third place. They meet by the
    // room's code: two random searches that begin together on a loaded machine can each make a
    // room of their own, and this test is about what the rogue does in the room, not about
    // matchmaking.
    const std::string code = c.claimsAnHonestSeat ? "2648" : "2468";
    std::vector<std::unique_ptr<Child>> honest;
    for (int i = 0; i < 2; ++i)
    {
        honest.push_back(Start({LANDVELL_SIM, "--online", server.Address(), "--seats", "3", "--seed", "24",
                                "--room-code", code, "--max-turns", kTurns, "--speed", kSpeed, "--log-file",
                                ScratchFile("honest" + std::to_string(i) + ".log")},
                               "honest" + std::to_string(i) + ".out"));
        std::this_thread::sleep_for(300ms);
    }
    platform::room::NetRoomClientOptions options;
    options.port = server.port;
    platform::room::NetRoomClient rogue(options);
    Notices notices;
    rogue.SetListener(&notices);
    ASSERT_TRUE(rogue.Connect("Landvell_v1.8_RC"));
    // The honest seats' room may not be there yet: look again until it is.
    for (int attempt = 0; attempt < 40 && !notices.joined; ++attempt)
    {
        notices.joinFailed = false;
        rogue.JoinRoom(code);
        for (int i = 0; i < 50 && !notices.joined && !notices.joinFailed; ++i)
        {
            rogue.Service();
            std::this_thread::sleep_for(20ms);
        }
        if (!notices.joined)
        {
            std::this_thread::sleep_for(250ms);
        }
    }
    ASSERT_TRUE(notices.joined);
    // It takes the seat of its place in the room, as a device does: under load the second honest
    // seat may come after it.
    const int place = static_cast<int>(rogue.PlayerList().size());
    ASSERT_TRUE(place >= 2 && place <= 3) << place;
    const int claimed = c.claimsAnHonestSeat ? 1 : place;
    rogue.SetNickName("Player" + std::to_string(claimed));
    rogue.SetLocalPlayerProperties({{"Name", std::string("Rogue")},
                                    {"Mode", std::string("Guest")},
                                    {"PictureID", std::string("1")},
                                    {"PlayerID", claimed - 1}});
    const std::string rogueActor = "actor " + std::to_string(rogue.LocalPlayer().actorNumber);

    using platform::RpcTarget;
    const std::vector<platform::RpcCall> bad = {
        // actions for another seat
        {"OnRollDice", RpcTarget::All, -1, {6, 6, false}},
        {"OnBuySite", RpcTarget::All, -1, {1, 0}},
        {"OnDeclareBankruptcy", RpcTarget::All, -1, {0, false}},
        {"OnEndTurn", RpcTarget::All, -1, {false, false}},
        {"OnBid", RpcTarget::All, -1, {7777, 0}},
        {"OnLoadTrade", RpcTarget::All, -1, {0, std::string(), 7777, 1, std::string(), 0}},
        {"OnDeclareBankruptcy", RpcTarget::All, -1, {0, true}},
        {"OnPayJail100Fine", RpcTarget::All, -1, {0}},
        // master-only calls
        {"StartMatch", RpcTarget::All, -1, {}},
        {"SendShuffleLists", RpcTarget::Others, -1, {std::vector<int>(16, 0), std::vector<int>(16, 1)}},
        {"ShareFakePlayerInfo",
         RpcTarget::All,
         -1,
         {std::string("X"), std::string("Guest"), std::string("1"), 0}},
        {"OnTimeOut", RpcTarget::All, -1, {false, true, 0}},
        {"RecieveLatestTime", RpcTarget::Others, -1, {0, 0.5f}},
        // out of range and malformed
        {"OnRollDice", RpcTarget::All, -1, {0, 9, false}},
        {"OnBuySite", RpcTarget::All, -1, {999, 2}},
        {"OnBid", RpcTarget::All, -1, {-50, 2}},
        {"SharePlayerInfo",
         RpcTarget::Others,
         -1,
         {std::string("Y"), std::string("Guest"), std::string("1"), 40}},
        {"OnRollDice", RpcTarget::All, -1, {std::string("six")}},
        {"NoSuchCall", RpcTarget::All, -1, {1}},
    };
    // Raw frames: garbage, and a header that announces a body past the server's limit.
    const int garbage = RawConnection(server.port);
    ASSERT_GE(garbage, 0);
    const char noise[] = "\x01\x02not a frame at all\xff\xfe";
    ASSERT_GT(::send(garbage, noise, sizeof noise, 0), 0);
    const int oversized = RawConnection(server.port);
    ASSERT_GE(oversized, 0);
    const unsigned char header[8] = {platform::room::kFrameMagic,
                                     platform::room::kProtocolVersion,
                                     static_cast<unsigned char>(platform::room::MsgKind::Hello),
                                     0,
                                     0x7f,
                                     0xff,
                                     0xff,
                                     0xff};
    ASSERT_GT(::send(oversized, header, sizeof header, 0), 0);
    EXPECT_TRUE(ClosedByServer(garbage, 3000ms));
    EXPECT_TRUE(ClosedByServer(oversized, 3000ms));
    ::close(garbage);
    ::close(oversized);

    // The rogue keeps sending while the honest seats play.
    bool running = true;
    for (int round = 0; running && round < 20000; ++round)
    {
        rogue.Call(bad[static_cast<std::size_t>(round) % bad.size()]);
        rogue.Service();
        std::this_thread::sleep_for(20ms);
        running = false;
        for (auto& seat : honest)
        {
            int s = 0;
            if (seat->status < 0 && ::waitpid(seat->pid, &s, WNOHANG) == seat->pid)
            {
                seat->status = WIFEXITED(s) ? WEXITSTATUS(s) : 128;
            }
            running = running || seat->status < 0;
        }
    }
    std::vector<SeatResult> results;
    for (std::size_t i = 0; i < honest.size(); ++i)
    {
        auto& seat = honest[i];
        ASSERT_TRUE(seat->status >= 0 || seat->Wait(60s)) << "honest seat " << i << " never ended";
        SeatResult r;
        r.status = seat->status;
        r.log = ScratchFile("honest" + std::to_string(i) + ".log");
        const auto lines = seat->Lines();
        ASSERT_GE(lines.size(), 2u);
        r.summary = lines[lines.size() - 2];
        r.hash = lines.back();
        EXPECT_EQ(r.status, 0) << r.summary;
        // Only a match that ended or stood at the turn limit stops at one point on every seat.
        EXPECT_TRUE(r.summary.find("of 3: ") != std::string::npos && Ended(r.summary)) << r.summary;
        // Its actions for seat 0 were refused, and none of them was replayed.
        for (const std::string& line : SharedLines(r.log, "OnPlayPhotonCall : "))
        {
            for (const std::string& mark : kRogueMarks)
            {
                EXPECT_EQ(line.find(mark), std::string::npos) << "honest seat " << i << " replayed " << line;
            }
        }
        for (const char* call : {"OnBid", "OnLoadTrade", "OnDeclareBankruptcy"})
        {
            const std::string refused =
                "Refused call : call \"" + std::string(call) + "\" from " + rogueActor;
            EXPECT_FALSE(SharedLines(r.log, refused).empty())
                << "honest seat " << i << " never refused " << call;
        }
        results.push_back(r);
    }
    EXPECT_EQ(results[0].hash, results[1].hash)
        << "the honest seats' matches part " << FirstParting(results[0], results[1]);
    EXPECT_EQ(results[0].hash.size(), 16u);

    // The server still serves other rooms.
    platform::room::NetRoomClient other(options);
    Notices otherNotices;
    other.SetListener(&otherNotices);
    ASSERT_TRUE(other.Connect("Landvell_v1.8_RC"));
    other.CreateRoom("AfterTheRogue", platform::RoomOptions{2});
    for (int i = 0; i < 200 && !otherNotices.joined; ++i)
    {
        other.Service();
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(otherNotices.joined);
    other.SetListener(nullptr);
    rogue.SetListener(nullptr);
}

INSTANTIATE_TEST_SUITE_P(OnlineProcesses, ARogueMember,
                         ::testing::Values(RogueCase{"UnderItsOwnPlace", false},
                                           RogueCase{"ClaimingAnHonestSeat", true}),
                         [](const ::testing::TestParamInfo<RogueCase>& info)
                         { return std::string(info.param.name); });

} // namespace
