// landvell-roomd-load: a load generator for the room server, on loopback only. It starts a
// landvell-roomd, fills N rooms of six seats with raw protocol clients, has every seat send one
// call to all every interval, and reports the time from a send to its delivery at the last member
// (p50, p99, max), the server's CPU and its peak memory. Bounded: at most 5,000 rooms, 600 s of
// load and 300 s to fill the rooms. With --random the seats find their rooms as the game does, by
// a random join and, when it fails, a create, the six seats of each room asking at the same moment.
#include "app/CommandLine.h"
#include "platform/room/RoomProtocol.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace platform;
using namespace platform::room;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Sent in each client's Hello and given to the server as its --game-version, so both sides name
// the same version.
constexpr const char* kVersion = "roomd-load";

// Sender and receiver are in this one process, so readings taken on different threads can be
// subtracted from each other.
std::int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// State shared by the clients and main while the context threads run. Counters touched from
// several threads are atomic; the vectors themselves get their final size before the threads
// start, apart from the inner latency lists, which each grow on one thread.
struct Load
{
    int rooms = 0;
    int seats = 6;
    std::chrono::milliseconds interval{2000};
    bool random = false;
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::atomic<int> randomFailed{0};

    std::atomic<bool> sending{false};
    std::atomic<int> joined{0};
    std::atomic<int> roomsFull{0};
    std::atomic<int> errors{0};
    std::atomic<std::int64_t> nextId{0};
    // A vector of atomics cannot be resized, since its elements can neither be copied nor moved,
    // so main makes this one and reached at full size and moves each in whole.
    std::vector<std::atomic<std::int64_t>> sentAt; // by call id
    // Deliveries counted so far for each call id, over all the members of the room.
    std::vector<std::atomic<std::uint8_t>> reached;
    std::vector<std::vector<std::int64_t>> latencies; // by context: filled on its thread only
    // Join counts of the named rooms. Each atomic sits behind a pointer so that the vector can
    // grow by push_back.
    std::vector<std::unique_ptr<std::atomic<int>>> roomJoins;

    // Gives each call a slot in sentAt and reached, or -1 once the slots are used up. The counter
    // keeps rising after that, so nextId can end above the number of calls really sent.
    std::int64_t TakeId()
    {
        const std::int64_t id = nextId.fetch_add(1);
        return id < static_cast<std::int64_t>(sentAt.size()) ? id : -1;
    }
};

// One seat: a socket, its frame reader, its write queue and its call timer. Everything here runs
// on the single thread of its context, which is why the queue and flags need no lock; other
// threads must post to that context instead of calling in. Handlers hold a bare this, so a client
// must outlive the running of its context.
struct Client
{
    Client(Load& l, int ctx, int r, int s)
        : load(l), context(ctx), room(r), seat(s), socket(*l.contexts[ctx]), timer(*l.contexts[ctx])
    {
    }

    Load& load;
    int context;
    int room;
    int seat;
    tcp::socket socket;
    asio::steady_timer timer;
    FrameReader reader{kMaxServerFrame, false};
    std::array<char, 16384> buffer{};
    // The front element is the frame being written. A deque keeps references to its elements valid
    // on push_back, so queuing another frame does not disturb the write under way.
    std::deque<std::string> writes;
    bool writing = false;
    // Set for the first seat of each room only; in a named room that seat starts the others once
    // it is in.
    std::vector<Client*>* roommates = nullptr;
    std::uint16_t port = 0;

    // Connects, then queues the Hello and the request for a room without waiting for an answer
    // between them; Send keeps their order. The outcome comes back through OnMessage.
    void Start()
    {
        socket.async_connect({asio::ip::make_address("127.0.0.1"), port},
                             [this](const asio::error_code& ec)
                             {
                                 if (ec)
                                 {
                                     std::fprintf(stderr, "connect failed: %s\n", ec.message().c_str());
                                     ++load.errors;
                                     return;
                                 }
                                 asio::error_code ignored;
                                 // Without this, small frames could be held back to be merged with
                                 // later ones, and that wait would show up in the measured
                                 // latency.
                                 socket.set_option(tcp::no_delay(true), ignored);
                                 Message hello;
                                 hello.kind = MsgKind::Hello;
                                 hello.text = kVersion;
                                 Send(EncodeFrame(hello));
                                 if (load.random)
                                 {
                                     Message join;
                                     join.kind = MsgKind::JoinRandom;
                                     join.properties = Wanted();
                                     join.code = load.seats;
                                     Send(EncodeFrame(join));
                                     Read();
                                     return;
                                 }
                                 // Seat 0 creates the room under a name made from its number and
                                 // the others join by the same name, so they must not start before
                                 // the room exists.
                                 Message enter;
                                 enter.text = "load-" + std::to_string(room);
                                 if (seat == 0)
                                 {
                                     enter.kind = MsgKind::CreateRoom;
                                     enter.options.maxPlayers = load.seats;
                                 }
                                 else
                                 {
                                     enter.kind = MsgKind::JoinRoom;
                                 }
                                 Send(EncodeFrame(enter));
                                 Read();
                             });
    }

    // The same table serves as the filter of a random join and as the properties of a room created
    // after a failed one, so that a created room matches what the other seats ask for.
    PropertyTable Wanted() const { return {{"playercount", load.seats}, {"OnlineMultiplayer", 1}}; }

    // Keeps one read outstanding: the next is posted only when the frames of the last have been
    // handled. Returning without posting one ends this client's receiving.
    void Read()
    {
        socket.async_read_some(asio::buffer(buffer),
                               [this](const asio::error_code& ec, std::size_t n)
                               {
                                   if (ec)
                                   {
                                       // Outside the load phase a closed connection is not counted
                                       // here, so the ones that end after sending is cleared do
                                       // not turn the run into a failure.
                                       if (load.sending)
                                       {
                                           ++load.errors;
                                       }
                                       return;
                                   }
                                   if (!reader.Feed(buffer.data(), n))
                                   {
                                       ++load.errors;
                                       return;
                                   }
                                   // One read can bring several frames, or only part of one, so
                                   // whatever is complete is drained before reading on.
                                   while (std::optional<Message> m = reader.Next())
                                   {
                                       OnMessage(*m);
                                   }
                                   Read();
                               });
    }

    void OnMessage(const Message& m)
    {
        if (m.kind == MsgKind::CallReceived)
        {
            if (m.call.args.size() == 2 && std::holds_alternative<int>(m.call.args[0]))
            {
                // Puts the id back together from the halves made in Tick: 70000 travels as 1 and
                // 4464, and 1 << 16 | 4464 is 70000 again.
                const std::int64_t id = static_cast<std::int64_t>(std::get<int>(m.call.args[0])) << 16 |
                                        static_cast<std::int64_t>(std::get<int>(m.call.args[1]));
                // fetch_add returns the count before the addition, so exactly one delivery sees
                // the total reach the seat count, even when members on different threads receive
                // at once. With six seats it is the one that finds 5. The sender's own copy is
                // among the six.
                if (id >= 0 && id < static_cast<std::int64_t>(load.reached.size()) &&
                    load.reached[id].fetch_add(1) + 1 == load.seats)
                {
                    // Goes to the list of the context this handler runs on, so no other thread
                    // appends to it.
                    load.latencies[context].push_back(NowUs() - load.sentAt[id].load());
                }
            }
            return;
        }
        // No open room matched, so this seat makes one with the wanted properties and names both
        // as lobby properties. Its JoinedRoom is then handled like that of a seat whose random
        // join worked.
        if (m.kind == MsgKind::JoinRandomFailed && load.random)
        {
            ++load.randomFailed;
            Message create;
            create.kind = MsgKind::CreateRoom;
            create.options.maxPlayers = load.seats;
            create.options.customProperties = Wanted();
            create.options.lobbyProperties = {"playercount", "OnlineMultiplayer"};
            Send(EncodeFrame(create));
            return;
        }
        if (m.kind == MsgKind::JoinedRoom && load.random)
        {
            // The room is full when its last member comes in.
            ++load.joined;
            // The server picks the room here, so the client's own room number says nothing about
            // where it landed and roomJoins cannot be used; the size of the player list tells
            // instead.
            if (m.players.size() == static_cast<std::size_t>(load.seats))
            {
                ++load.roomsFull;
            }
            return;
        }
        if (m.kind == MsgKind::JoinedRoom)
        {
            ++load.joined;
            // Members of a room join on different threads; the atomic count lets only the last of
            // them mark the room full.
            if (load.roomJoins[room]->fetch_add(1) + 1 == load.seats)
            {
                ++load.roomsFull;
            }
            if (seat == 0 && roommates != nullptr)
            {
                for (Client* other : *roommates)
                {
                    if (other != this)
                    {
                        // Each roommate is started on its own context's thread, where its socket
                        // and queue belong. With four threads the seats of room 0 are on contexts
                        // 0, 1, 2, 3, 0 and 1.
                        asio::post(*load.contexts[other->context], [other] { other->Start(); });
                    }
                }
            }
            return;
        }
        if (m.kind == MsgKind::Closing || m.kind == MsgKind::JoinFailed || m.kind == MsgKind::CreateFailed)
        {
            std::fprintf(stderr, "room %d seat %d: %s %s\n", room, seat,
                         std::string(MsgKindName(m.kind)).c_str(), m.text.c_str());
            // While the rooms fill, one error is enough to end main's waiting loops, so a refusal
            // stops the run early instead of at the deadline.
            ++load.errors;
        }
    }

    // Queues a frame and starts the writer if it is idle. Must run on this client's context
    // thread.
    void Send(std::string frame)
    {
        writes.push_back(std::move(frame));
        if (!writing)
        {
            WriteMore();
        }
    }

    // Writes the queue one frame at a time, because overlapping async_write calls on one socket
    // could mix the bytes of two frames.
    void WriteMore()
    {
        if (writes.empty())
        {
            writing = false;
            return;
        }
        writing = true;
        asio::async_write(socket, asio::buffer(writes.front()),
                          [this](const asio::error_code& ec, std::size_t)
                          {
                              if (ec)
                              {
                                  writing = false;
                                  return;
                              }
                              // The buffer given to asio only points at the string, so the frame
                              // may go only after its write has completed.
                              writes.pop_front();
                              WriteMore();
                          });
    }

    // The offset sets this seat's phase within the interval; later calls keep to it.
    void StartCalls(std::chrono::microseconds offset)
    {
        timer.expires_after(offset);
        timer.async_wait([this](const asio::error_code& ec) { Tick(ec); });
    }

    // Sends one call and arms the timer for the next. A cancelled timer, the end of sending or a
    // lack of ids ends the chain, since nothing arms it again.
    void Tick(const asio::error_code& ec)
    {
        if (ec || !load.sending)
        {
            return;
        }
        const std::int64_t id = load.TakeId();
        if (id < 0)
        {
            return;
        }
        // Stored before the frame is sent, because the last receiver may read it on another
        // thread. Taken before encoding and queuing, so the latency includes any wait in this
        // client's own write queue.
        load.sentAt[id] = NowUs();
        Message call;
        call.kind = MsgKind::SendCall;
        call.call.name = "Load";
        call.call.target = RpcTarget::All;
        // The id in two ints, as the call's int arguments are 32-bit.
        call.call.args = {static_cast<int>(id >> 16), static_cast<int>(id & 0xFFFF)};
        Send(EncodeFrame(call));
        // Counts from the planned time, not from now, so delays do not add up: with a 2000 ms
        // interval, a tick due at 2000 but run at 2005 is still followed by one at 4000.
        timer.expires_at(timer.expiry() + load.interval);
        timer.async_wait([this](const asio::error_code& e) { Tick(e); });
    }
};

struct ProcStats
{
    double cpuSeconds = 0;
    long peakKb = 0;
    long rssKb = 0;
};

// Reads a process's CPU time and memory from Linux's /proc. Values that cannot be found stay 0.
ProcStats ReadProc(pid_t pid)
{
    ProcStats s;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so counting fields is only reliable after the last closing one.
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos)
    {
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        unsigned long utime = 0, stime = 0;
        // i is the field's number in the stat line; the text left after the name starts at field
        // 3. Fields 14 and 15 are user and system time in clock ticks: 250 and 50 at 100 ticks a
        // second make 3.0 s.
        for (int i = 3; i <= 15 && rest >> field; ++i)
        {
            if (i == 14)
            {
                utime = std::stoul(field);
            }
            if (i == 15)
            {
                stime = std::stoul(field);
            }
        }
        s.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        // The peak resident size in kB, over the whole life of the process. stol skips the blanks
        // before the number and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0)
        {
            s.peakKb = std::stol(line.substr(6));
        }
        if (line.rfind("VmRSS:", 0) == 0)
        {
            s.rssKb = std::stol(line.substr(6));
        }
    }
    return s;
}

// Takes microseconds sorted in ascending order and gives milliseconds, or 0 for no samples. The
// index is p times the size, cut to a whole number and held to the last element: of 200 samples, p
// 0.50 reads index 100.
double Percentile(std::vector<std::int64_t>& sorted, double p)
{
    if (sorted.empty())
    {
        return 0;
    }
    const std::size_t i =
        std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())));
    return static_cast<double>(sorted[i]) / 1000.0;
}
} // namespace

// Starts the server, builds every client, fills the rooms, runs the load and reports, then ends
// the server. Returns 0 for a good run, 1 for a failed start, fill or load, 2 for too low a file
// limit, or the code the argument parser gives.
int main(int argc, char** argv)
{
    std::string server = LANDVELL_ROOMD;
    int rooms = 2000;
    int seconds = 30;
    int intervalMs = 2000;
    int threads = 4;
    int serverThreads = 0;
    int batch = 100;
    bool random = false;
    CLI::App app{"landvell-roomd-load: loopback load on one landvell-roomd"};
    app.add_option("--server", server, "the landvell-roomd to start");
    app.add_option("--rooms", rooms, "six-seat rooms to fill")->check(CLI::Range(1, 5000));
    app.add_option("--seconds", seconds, "seconds of load after the rooms are full")
        ->check(CLI::Range(1, 600));
    app.add_option("--interval-ms", intervalMs, "each seat sends one call this often")
        ->check(CLI::Range(100, 60000));
    app.add_option("--threads", threads, "threads of the load generator")->check(CLI::Range(1, 64));
    app.add_option("--server-threads", serverThreads, "I/O threads of the server (0: its default)")
        ->check(CLI::Range(0, 64));
    app.add_option("--batch", batch, "rooms filling at once")->check(CLI::Range(1, 1000));
    app.add_flag("--random", random, "find the rooms by random joins, each room's seats asking at once");
    if (const std::optional<int> code = commandline::Parse(app, argc, argv))
    {
        return *code;
    }
    const int seats = 6;
    const int connections = rooms * seats;
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Each connection takes a descriptor, with 100 more for everything else: 2000 rooms need
    // 12,100. The server inherits the same limit and holds the other end of each connection.
    if (files.rlim_cur < static_cast<rlim_t>(connections + 100))
    {
        std::fprintf(
            stderr,
            "roomd-load: %d connections need more open files than the limit of %lu; run bench/roomd-load\n",
            connections, static_cast<unsigned long>(files.rlim_cur));
        return 2;
    }
    // A write to a connection the other side has closed then fails with an error instead of ending
    // the process. An ignored signal stays ignored across exec, so the server starts with this
    // too.
    std::signal(SIGPIPE, SIG_IGN);

    int out[2];
    if (::pipe(out) != 0)
    {
        return 1;
    }
    const std::string threadText = std::to_string(serverThreads);
    // Forked before any thread is made, and with the argument text already built, so the child has
    // only to redirect its output and exec.
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(server.c_str(), server.c_str(), "--port", "0", "--game-version", kVersion, "--idle-seconds",
                "600", "--threads", threadText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent's write end is closed by now, so if the server exits without printing, fgets sees
    // the end of the pipe instead of waiting for ever.
    FILE* lines = ::fdopen(out[0], "r");
    char line[256] = {};
    unsigned port = 0;
    // The server is asked for port 0, which lets the system choose a free one; its first line of
    // output tells which.
    if (std::fgets(line, sizeof line, lines) == nullptr ||
        std::sscanf(line, "listening on 127.0.0.1:%u", &port) != 1)
    {
        std::fprintf(stderr, "roomd-load: %s did not start\n", server.c_str());
        return 1;
    }

    Load load;
    load.rooms = rooms;
    load.seats = seats;
    load.interval = std::chrono::milliseconds(intervalMs);
    load.random = random;
    // Room for every call the clock allows, with two spare per seat: 12,000 connections for 30 s
    // at 2000 ms get 15 + 2 slots each, 204,000 in all.
    const std::size_t maxCalls =
        static_cast<std::size_t>(connections) * static_cast<std::size_t>(seconds * 1000 / intervalMs + 2);
    load.sentAt = std::vector<std::atomic<std::int64_t>>(maxCalls);
    load.reached = std::vector<std::atomic<std::uint8_t>>(maxCalls);
    load.latencies.resize(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i)
    {
        load.contexts.push_back(std::make_unique<asio::io_context>());
    }
    for (int r = 0; r < rooms; ++r)
    {
        load.roomJoins.push_back(std::make_unique<std::atomic<int>>(0));
    }
    std::vector<std::unique_ptr<Client>> clients;
    // Sized once and not resized afterwards, because the first seat of each room keeps a pointer
    // to its inner vector.
    std::vector<std::vector<Client*>> roomClients(static_cast<std::size_t>(rooms));
    for (int r = 0; r < rooms; ++r)
    {
        for (int s = 0; s < seats; ++s)
        {
            // Clients are dealt to the contexts in turn, which spreads both the rooms and the work
            // over the threads.
            clients.push_back(
                std::make_unique<Client>(load, static_cast<int>(clients.size()) % threads, r, s));
            clients.back()->port = static_cast<std::uint16_t>(port);
            roomClients[static_cast<std::size_t>(r)].push_back(clients.back().get());
        }
        roomClients[static_cast<std::size_t>(r)].front()->roommates =
            &roomClients[static_cast<std::size_t>(r)];
    }
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::vector<std::thread> pool;
    for (auto& ctx : load.contexts)
    {
        // The guard keeps run() from returning while a context has nothing to do, as before its
        // first client starts.
        work.push_back(asio::make_work_guard(*ctx));
        // One thread per context, and no more: the clients' unlocked state and the latency lists
        // depend on it.
        pool.emplace_back([&ctx] { ctx->run(); });
    }

    // Fill the rooms a batch at a time, so the server's accept queue never overflows.
    const auto fillStart = Clock::now();
    const auto fillDeadline = fillStart + std::chrono::seconds(300);
    for (int r = 0; r < rooms && Clock::now() < fillDeadline && load.errors == 0; ++r)
    {
        // r rooms have been started, so r - roomsFull is how many are still filling. With a batch
        // of 100, room 100 waits until one of the first hundred is full.
        while (r - load.roomsFull >= batch && Clock::now() < fillDeadline && load.errors == 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The others of a named room start once its first member has created it.
        for (Client* c : roomClients[static_cast<std::size_t>(r)])
        {
            asio::post(*load.contexts[c->context], [c] { c->Start(); });
            if (!random)
            {
                break;
            }
        }
    }
    // Waits for the last batch. A room that never fills is given up at the deadline shared with
    // the loop above.
    while (load.roomsFull < rooms && Clock::now() < fillDeadline && load.errors == 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStart).count();
    int status = 0;
    if (load.roomsFull < rooms)
    {
        std::fprintf(stderr, "roomd-load: only %d of %d rooms filled (%d errors, %d failed random joins)\n",
                     load.roomsFull.load(), rooms, load.errors.load(), load.randomFailed.load());
        status = 1;
    }
    else
    {
        std::printf("filled %d rooms (%d connections) in %.1f s\n", rooms, connections, fillSeconds);
        if (random)
        {
            std::printf("by random joins: %d failed and created a room\n", load.randomFailed.load());
        }
        std::fflush(stdout);
        // Read after the filling, so the CPU figures cover the load alone. The peak memory
        // reported later still includes the filling.
        const ProcStats before = ReadProc(pid);
        const ProcStats selfBefore = ReadProc(::getpid());
        const auto loadStart = Clock::now();
        // Must be set before the first timer fires, as a Tick that finds it false does not arm
        // another.
        load.sending = true;
        // A fixed seed gives the same sequence of offsets on each run.
        std::mt19937 random(7);
        // Spreads the first calls over one interval so the seats do not all send at once: 12,000
        // seats over 2 s make about one send every 167 microseconds.
        std::uniform_int_distribution<int> offset(0, intervalMs * 1000 - 1);
        for (auto& c : clients)
        {
            Client* client = c.get();
            const auto at = std::chrono::microseconds(offset(random));
            asio::post(*load.contexts[client->context], [client, at] { client->StartCalls(at); });
        }
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        load.sending = false;
        // Read before the pause for the last calls, so idle time does not dilute the CPU share.
        const ProcStats after = ReadProc(pid);
        const ProcStats selfAfter = ReadProc(::getpid());
        const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the last calls land
        for (auto& c : clients)
        {
            Client* client = c.get();
            // Cancelled on the client's own thread, as the timer is not to be touched from two
            // threads at once. The waiting Tick gets an error and ends.
            asio::post(*load.contexts[client->context], [client] { client->timer.cancel(); });
        }
        // Gives the posted cancellations time to run before the contexts stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<std::int64_t> all;
        for (auto& ctx : load.contexts)
        {
            ctx->stop();
        }
        for (std::thread& t : pool)
        {
            t.join();
        }
        // The joined threads are dropped here because the shutdown below joins whatever is in the
        // pool, and joining a thread twice throws.
        pool.clear();
        // The lists are read without a lock, which is sound only because the threads that filled
        // them have been joined.
        for (const auto& v : load.latencies)
        {
            all.insert(all.end(), v.begin(), v.end());
        }
        std::sort(all.begin(), all.end());
        // nextId also counts the requests TakeId turned down, so it is held to the number of
        // slots.
        const std::int64_t sent = std::min<std::int64_t>(load.nextId, static_cast<std::int64_t>(maxCalls));
        std::printf("calls sent %lld, reached all six %zu, errors %d\n", static_cast<long long>(sent),
                    all.size(), load.errors.load());
        std::printf("send to last member: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", Percentile(all, 0.50),
                    Percentile(all, 0.99), all.empty() ? 0.0 : static_cast<double>(all.back()) / 1000.0);
        // The share is of one core, so a server with several threads can go over 100%: 4.5 CPU
        // seconds in 30 s are 15%, 45 are 150%.
        std::printf("server: cpu %.1f%% of one core over %.1f s, peak memory %.1f MB, now %.1f MB\n",
                    100.0 * (after.cpuSeconds - before.cpuSeconds) / loadSeconds, loadSeconds,
                    static_cast<double>(after.peakKb) / 1024.0, static_cast<double>(after.rssKb) / 1024.0);
        std::printf("load generator: cpu %.1f%% of one core\n",
                    100.0 * (selfAfter.cpuSeconds - selfBefore.cpuSeconds) / loadSeconds);
        // Up to 1000 calls may lack a full delivery before the run fails: of 180,000 sent, 179,000
        // is enough and 178,999 is not.
        if (load.errors != 0 || all.size() + 1000 < static_cast<std::size_t>(sent))
        {
            status = 1;
        }
    }
    // Needed when the rooms did not fill, as the threads are then still running. After a full run
    // the pool is empty and stopping again changes nothing.
    for (auto& ctx : load.contexts)
    {
        ctx->stop();
    }
    for (std::thread& t : pool)
    {
        t.join();
    }
    ::kill(pid, SIGTERM);
    // Waits for the server to end, so that it is not left as a zombie; its exit status does not
    // affect the result.
    int waitStatus = 0;
    ::waitpid(pid, &waitStatus, 0);
    // Closed only after the server has ended, so its output has a reader for as long as it runs.
    std::fclose(lines);
    // The clients' sockets go with their contexts; the contexts are stopped, so nothing runs.
    clients.clear();
    return status;
}
