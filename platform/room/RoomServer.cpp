/*
 * Runs a room service over TCP: it accepts connections, reads framed messages, keeps rooms and
 * their members, and passes calls between them. Each Session does its socket work on its own
 * strand, where a message goes from ReadHeader through OnBody to Impl::Handle; other code reaches
 * a session by posting to that strand. Rooms and sessions are guarded by `state`, and a room's own
 * lock, taken after it, orders what members hear. Random joins that find no room may wait on
 * another asker that is expected to create one. Start opens the listener before the threads run,
 * and Stop closes the sessions before it joins them.
 */
#include "platform/room/RoomServer.h"

#include "platform/room/RoomProtocol.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::room
{
namespace
{
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Frame = std::shared_ptr<const std::string>;

// Milliseconds on the steady clock, so a change of the system time cannot make sessions time out.
// The number has meaning only against other results of this function.
std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Past the connection cap this many newcomers at a time are told why before they are closed; the
// rest are closed at once, so a flood cannot hold descriptors open through the notice.
constexpr std::size_t kMaxRefusing = 64;
// Descriptors left to the process besides its connections: the listener, the event loop, logs.
constexpr std::size_t kReservedFiles = 64;

// The shared pointer lets one encoded frame sit in the queues of many sessions without a copy. A
// message that cannot be encoded gives null, which Send and Queue drop silently.
Frame MakeFrame(const Message& m)
{
    std::string bytes = EncodeFrame(m);
    return bytes.empty() ? nullptr : std::make_shared<const std::string>(std::move(bytes));
}
} // namespace

struct Session;

// What a random join asks for: every expected property, and the maximum players (0: any).
struct RandomWish
{
    // A room must have each of these pairs with an equal value. An empty table matches any room,
    // since there is nothing to fail on.
    PropertyTable expected;
    int maxPlayers = 0;
};

// Owned by the server's `rooms` map and by the `room` pointer of its members, while the room owns
// those members in turn. LeaveRoomLocked breaks that ring when a member leaves, and Stop does so
// by clearing `members`; otherwise neither side would be freed.
struct Room
{
    std::string name;
    std::uint64_t seq = 0; // creation order: random matching fills the oldest room first
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    PropertyTable properties;
    std::vector<std::string> lobbyProperties;
    // Ordered by actor number, which makes begin() the member who has been in the room longest;
    // LeaveRoomLocked uses that to pick a new master.
    std::map<int, std::shared_ptr<Session>> members; // by actor number
    int master = -1;
    // Only counts up, so the number of a member who left is not given out again in this room and a
    // late call cannot reach somebody else.
    int nextActor = 1;
    // Held by whatever sends to the members or changes who they are, so every member hears the
    // room's calls and notices in one order. Taken after the server's `state` lock when both are
    // held; a relayed call takes this one alone.
    std::mutex lock;

    // A maximum of 0 means no limit. With a maximum of 4, the room is full once the fourth member
    // is in.
    bool Full() const { return maxPlayers > 0 && static_cast<int>(members.size()) >= maxPlayers; }
};

// Shared ownership lets handlers in the event loop keep this object alive by holding a pointer to
// it. Those handlers may run on any pool thread, so each field belongs to a lock, a strand or is
// atomic; the headings below name which.
struct RoomServer::Impl : std::enable_shared_from_this<RoomServer::Impl>
{
    explicit Impl(RoomServerOptions o) : options(std::move(o)), acceptor(io), timers(asio::make_strand(io))
    {
        // Joins two 32-bit draws into one 64-bit seed. The generator is used afterwards under
        // `state`, by FreshRoomName.
        std::random_device rd;
        random.seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    }

    RoomServerOptions options;
    asio::io_context io;
    tcp::acceptor acceptor;
    // Handlers of the three timers run on this strand, so they do not overlap and the fields of
    // the hold timer need no lock.
    asio::strand<asio::io_context::executor_type> timers;
    std::unique_ptr<asio::steady_timer> sweepTimer;
    std::unique_ptr<asio::steady_timer> lobbyTimer;
    std::vector<std::thread> threads;
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};
    std::uint16_t port = 0;

    // Every room and membership; one lock keeps each room's deliveries in one order.
    mutable std::mutex state;
    // A room is entered here and given its first member under one hold of `state`, and removed
    // when its last member goes, so nobody finds an empty room.
    std::map<std::string, std::shared_ptr<Room>, std::less<>> rooms;
    // Holds a session from Accept until Detach, including the turned-away ones that are still
    // being told why.
    std::unordered_map<std::uint64_t, std::shared_ptr<Session>> sessions;
    std::condition_variable allClosed;
    std::uint64_t nextSessionId = 1;
    std::uint64_t nextRoomSeq = 1;
    // Set when something the lobby shows may have changed, and cleared once a new list was sent.
    // With nobody in the lobby it stays set.
    bool lobbyDirty = false;
    std::mt19937_64 random;

    std::atomic<std::size_t> droppedSlowReaders{0};
    std::atomic<std::size_t> closedForRate{0};
    std::atomic<std::size_t> closedForFrames{0};
    std::atomic<std::size_t> timedOut{0};
    std::atomic<std::size_t> refusedVersions{0};
    std::atomic<std::size_t> relayedCalls{0};
    std::atomic<std::size_t> heldRandomJoins{0};
    std::atomic<std::size_t> refusedConnections{0};
    // The connection cap in force: the option, held below the open-files limit at Start.
    std::size_t connectionCap = 0;
    // These sessions are also in `sessions`, which is why Accept can subtract this number from the
    // map's size without going below zero.
    std::size_t refusing = 0; // under `state`: turned-away connections still saying why

    // A random join that found nothing: its asker is expected to create the room next. Until it
    // does, or goes another way, or the hold lapses, random joins its room would suit wait here.
    struct HeldCreate
    {
        std::uint64_t holder = 0; // the asker's session id
        RandomWish wish;
        Clock::time_point deadline;
        // Weak, so that a hold does not keep a closed session alive. EndWait takes a session out
        // when it stops waiting early.
        std::vector<std::weak_ptr<Session>> waiters;
    };
    // ---- under `state` ----
    std::map<std::uint64_t, HeldCreate> heldCreates; // by the asker's session id
    // The number of sessions whose `waiting` is set. It is not the sum of the waiter lists: after
    // TakeHeld a waiter still counts until its own RetryWait or EndWait runs.
    std::size_t waitingJoins = 0;
    // ---- on `timers` ----
    std::unique_ptr<asio::steady_timer> holdTimer;
    // Touched on `timers` only, together with holdTimerAt. True means a wait is pending for that
    // time, so a later deadline needs no new one.
    bool holdTimerArmed = false;
    Clock::time_point holdTimerAt;

    void Accept();
    void ScheduleSweep();
    void ScheduleLobby();
    void Handle(const std::shared_ptr<Session>& s, Message& m);
    void Detach(Session& s);
    void LeaveOnClose(Session& s);
    void RelayCall(Session& s, Message& m);

    // ---- under `state` ----
    void EnterRoom(const std::shared_ptr<Session>& s, const std::shared_ptr<Room>& room);
    void LeaveRoomLocked(Session& s, bool tellLeaver);
    void Broadcast(const Room& room, const Frame& frame, int exceptActor = -1);
    std::vector<RoomInfo> LobbyList() const;
    std::string FreshRoomName();
    std::shared_ptr<Room> FindRandomRoom(const RandomWish& wish) const;
    void JoinRandomLocked(const std::shared_ptr<Session>& s, RandomWish wish);
    std::optional<HeldCreate> TakeHeld(std::uint64_t holder);
    void RetryWaiters(std::optional<HeldCreate> held);
    void EndWait(Session& s, bool answer);
    void ArmHoldTimer(Clock::time_point deadline);

    // ---- on the session's strand ----
    void RetryWait(Session& s, std::uint64_t holder);
    // ---- on `timers` ----
    void ArmHoldTimerNow(Clock::time_point deadline);
    void ExpireHolds();
};

// One connection. The handlers of its reads and writes and the posted functions hold a shared
// pointer, so it outlives its removal from `sessions` until the last of them is done.
struct Session : std::enable_shared_from_this<Session>
{
    // The idle limit is set before the session is registered: the sweep may look at it before
    // the session's first handler runs.
    Session(RoomServer::Impl& s, tcp::socket sock, std::uint64_t i)
        : server(s), socket(std::move(sock)), id(i)
    {
        idleLimitMs = s.options.idleTimeout.count();
    }

    RoomServer::Impl& server;
    tcp::socket socket;
    std::uint64_t id;

    // ---- on the session's strand ----
    std::uint8_t header[kHeaderSize] = {};
    // Resized to the length in the header, which ParseHeader has already limited to maxFrameBody.
    std::vector<std::uint8_t> body;
    std::deque<Frame> queue;
    // The frames of the write under way. The socket refers to their bytes, so they have to be held
    // until the write's handler runs, even if the session closes meanwhile.
    std::vector<Frame> inflight;
    // Counts waiting frames and those in flight; bytes are taken off only after they were written.
    std::size_t queuedBytes = 0;
    bool writing = false;
    bool closed = false;
    bool closing = false; // a last notice is on its way, then the socket closes
    bool refused = false; // over the connection cap: told so and closed (set before Start)
    // True while a read is outstanding. It keeps Drain from starting a second read beside one for
    // a header or body, which would split the stream between them.
    bool readPending = false;
    std::array<char, 256> drain{}; // what a closing peer still sends is read here and dropped
    double tokens = 0;
    std::int64_t lastRefill = 0;

    // ---- read by the sweep from any thread ----
    std::atomic<std::int64_t> lastHeard{NowMs()};
    // May be raised by SetKeepAlive. In milliseconds, like the results of NowMs it is compared
    // with.
    std::atomic<std::int64_t> idleLimitMs{0};
    // 0 as long as no closing notice was queued, otherwise the time of it. The sweep uses it to
    // cut off a peer that does not finish closing.
    std::atomic<std::int64_t> closingSince{0};

    // ---- under the server's `state` ----
    bool greeted = false;
    bool inLobby = false;
    // Changed under `state` and on the session's own strand. A reader therefore needs one of the
    // two: RelayCall relies on the strand, the lobby timer on the lock.
    std::shared_ptr<Room> room;
    int actor = -1;
    std::string nick;
    PropertyTable properties;
    // A random join waiting for the held create of the session `waitingOn`.
    std::optional<RandomWish> waiting;
    // Tells a retry that was posted for an older wait from the current one; RetryWait compares it
    // with the holder it was posted for.
    std::uint64_t waitingOn = 0;

    void Start()
    {
        // A new connection starts with a full bucket and may send its whole burst at once.
        tokens = server.options.messageBurst;
        lastRefill = NowMs();
        if (refused)
        {
            // Read no message of it: the notice goes out, then what it sends is drained.
            CloseWith("the server is full: it takes " + std::to_string(server.connectionCap) +
                      " connections at once; try again later");
            return;
        }
        ReadHeader();
    }

    void Post(std::function<void(Session&)> fn)
    {
        // Posting runs the function later, not inside this call. Much of the code calls Send and
        // CloseWith while holding `state`, and what they post may end in Detach, which takes that
        // lock itself; running it at once would deadlock.
        asio::post(socket.get_executor(), [self = shared_from_this(), fn = std::move(fn)] { fn(*self); });
    }

    void Send(Frame frame)
    {
        if (!frame)
        {
            return;
        }
        // Frames sent by one thread to one session keep their order, since the strand runs posted
        // functions in turn. Handle counts on that when it sends Refused and then the closing
        // notice.
        Post([frame = std::move(frame)](Session& s) { s.Queue(frame); });
    }

    // Sends a last notice with the reason, then closes.
    void CloseWith(std::string reason)
    {
        Post(
            [reason = std::move(reason)](Session& s)
            {
                // The first reason wins. A second call, for example from the sweep during
                // shutdown, changes nothing.
                if (s.closed || s.closing)
                {
                    return;
                }
                Message m;
                m.kind = MsgKind::Closing;
                m.text = reason;
                // The notice has to be queued before `closing` is set, because Queue drops every
                // frame from then on. That also makes it the last thing the peer receives.
                s.Queue(MakeFrame(m));
                s.closing = true;
                s.closingSince = NowMs();
                // The room hears of the departure now, not when the peer gets round to closing.
                s.server.LeaveOnClose(s);
            });
    }

    void Queue(const Frame& frame)
    {
        if (closed || closing || !frame)
        {
            return;
        }
        // With a limit of 1000 bytes and 900 still unsent, a frame of 200 would make 1100, so the
        // session is closed. The frames in flight count too, so a peer that stopped reading cannot
        // hide behind a write that does not finish.
        if (queuedBytes + frame->size() > server.options.maxSendQueueBytes)
        {
            // A reader this far behind would hold the room back; it goes, the room does not wait.
            ++server.droppedSlowReaders;
            CloseNow();
            return;
        }
        queue.push_back(frame);
        queuedBytes += frame->size();
        // While a write is under way its handler will pick the new frame up. Starting another here
        // could mix the bytes of two frames on the wire.
        if (!writing)
        {
            WriteMore();
        }
    }

    void WriteMore()
    {
        if (queue.empty())
        {
            writing = false;
            if (closing)
            {
                // Half-close and read on until the peer closes: closing with its unread bytes
                // still here would reset the connection and lose the notice on the way.
                asio::error_code ignored;
                socket.shutdown(tcp::socket::shutdown_send, ignored);
                if (!readPending)
                {
                    Drain();
                }
            }
            return;
        }
        writing = true;
        inflight.clear();
        std::vector<asio::const_buffer> buffers;
        // Puts up to 64 frames into one write, so a busy room costs fewer system calls. The
        // buffers only point at the strings, which `inflight` keeps alive; the list of buffers
        // itself is copied by the call and may go out of scope.
        while (!queue.empty() && inflight.size() < 64)
        {
            inflight.push_back(std::move(queue.front()));
            queue.pop_front();
            buffers.push_back(asio::buffer(*inflight.back()));
        }
        asio::async_write(socket, buffers,
                          [self = shared_from_this()](const asio::error_code& ec, std::size_t written)
                          {
                              // Limited to the current count so that the unsigned number cannot
                              // wrap below zero.
                              self->queuedBytes -= std::min(self->queuedBytes, written);
                              self->inflight.clear();
                              if (ec)
                              {
                                  self->CloseNow();
                                  return;
                              }
                              if (!self->closed)
                              {
                                  // Either sends what was queued in the meantime or, with an empty
                                  // queue, clears `writing` and completes a pending close.
                                  self->WriteMore();
                              }
                          });
    }

    // Ends the connection at once without a notice. Must run on the session's strand, without
    // `state` held, and with the caller holding a shared pointer, because Detach removes the
    // owning entry from `sessions`.
    void CloseNow()
    {
        if (closed)
        {
            return;
        }
        // Set first, so that the handlers of the aborted read and write, which call this again
        // with an error, return at the top and Detach runs once.
        closed = true;
        asio::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        // `inflight` is left alone here: the aborted write may still refer to it, and its handler
        // clears it.
        queue.clear();
        server.Detach(*this);
    }

    // Reads and drops whatever the peer still sends, until it closes.
    void Drain()
    {
        if (closed || readPending)
        {
            return;
        }
        readPending = true;
        socket.async_read_some(asio::buffer(drain),
                               [self = shared_from_this()](const asio::error_code& ec, std::size_t)
                               {
                                   self->readPending = false;
                                   if (ec || self->closed)
                                   {
                                       self->CloseNow();
                                       return;
                                   }
                                   self->Drain();
                               });
    }

    // Where a finished read of a header or a body goes on from: true when the message is to be
    // read on; a failed read closes, and a connection on its way out only drains.
    bool ReadDone(const asio::error_code& ec)
    {
        // Cleared before anything else, as Drain does nothing while it is set.
        readPending = false;
        if (ec || closed)
        {
            CloseNow();
            return false;
        }
        if (closing)
        {
            Drain();
            return false;
        }
        return true;
    }

    void ReadHeader()
    {
        readPending = true;
        // Completes when all eight bytes are in or the connection fails, so OnHeader always sees a
        // whole header.
        asio::async_read(socket, asio::buffer(header),
                         [self = shared_from_this()](const asio::error_code& ec, std::size_t)
                         {
                             if (self->ReadDone(ec))
                             {
                                 self->OnHeader();
                             }
                         });
    }

    void OnHeader()
    {
        FrameHeader h;
        const HeaderError error = ParseHeader(header, server.options.maxFrameBody, true, h);
        if (error != HeaderError::None)
        {
            ++server.closedForFrames;
            // The notice is only posted, so Drain below starts reading first. When the notice is
            // out, WriteMore finds that read pending and does not start a second one. The body of
            // the refused frame is thrown away unread.
            CloseWith(std::string("refused ") + std::string(HeaderErrorName(error)));
            Drain();
            return;
        }
        body.resize(h.bodyLength);
        readPending = true;
        asio::async_read(socket, asio::buffer(body),
                         [self = shared_from_this(), kind = h.kind](const asio::error_code& ec, std::size_t)
                         {
                             if (self->ReadDone(ec))
                             {
                                 self->OnBody(kind);
                             }
                         });
    }

    // A token bucket: the steady rate refills it, each message takes one.
    bool TakeToken()
    {
        const std::int64_t now = NowMs();
        // With 10 messages a second and a burst of 20, a pause of 300 ms adds 300 * 10 / 1000 = 3
        // tokens, and the total stops at 20. Tokens are fractions, so short gaps add up instead of
        // being rounded away.
        tokens =
            std::min(server.options.messageBurst, tokens + static_cast<double>(now - lastRefill) *
                                                               server.options.messagesPerSecond / 1000.0);
        lastRefill = now;
        if (tokens < 1.0)
        {
            return false;
        }
        tokens -= 1.0;
        return true;
    }

    void OnBody(MsgKind kind)
    {
        // Only a complete message counts as a sign of life. A peer that sends a frame byte by byte
        // runs into the idle limit all the same.
        lastHeard = NowMs();
        // Asked before decoding, so a message over the rate costs no parsing.
        if (!TakeToken())
        {
            ++server.closedForRate;
            CloseWith("too many messages");
            Drain();
            return;
        }
        std::string error;
        std::optional<Message> m = DecodeBody(kind, body.data(), body.size(), error);
        if (!m)
        {
            ++server.closedForFrames;
            CloseWith("malformed message: " + error);
            Drain();
            return;
        }
        server.Handle(shared_from_this(), *m);
        if (closing)
        {
            Drain();
        }
        else if (!closed)
        {
            // The next read starts after Handle is done, so the messages of one session are
            // handled one at a time and in order. If Handle called CloseWith, that runs after this
            // read began, and ReadDone then switches to draining.
            ReadHeader();
        }
    }
};

// Takes one connection, then calls itself for the next. The new socket gets its own strand, on
// which all handlers of its session will run.
void RoomServer::Impl::Accept()
{
    acceptor.async_accept(
        asio::make_strand(io),
        [self = shared_from_this()](const asio::error_code& ec, tcp::socket socket)
        {
            if (ec)
            {
                if (ec == asio::error::operation_aborted || !self->acceptor.is_open())
                {
                    return;
                }
                // Out of descriptors and the like: keep accepting once it eases.
                self->Accept();
                return;
            }
            asio::error_code ignored;
            // Sends small frames without delay instead of collecting them, since calls between
            // players are short and time matters.
            socket.set_option(tcp::no_delay(true), ignored);
            if (self->options.socketSendBuffer > 0)
            {
                socket.set_option(asio::socket_base::send_buffer_size(self->options.socketSendBuffer),
                                  ignored);
            }
            std::shared_ptr<Session> session;
            {
                std::lock_guard lock(self->state);
                // Tested under the lock that Stop takes after setting the flag. A session is thus
                // either in the list Stop closes or not created at all, and the socket closes when
                // it goes out of scope.
                if (self->stopping)
                {
                    return;
                }
                // Turned-away sessions do not use up places. With a cap of 100, and 103 sessions
                // of which 3 are refusing, 100 are in use and the next is refused.
                const bool full = self->sessions.size() - self->refusing >= self->connectionCap;
                if (full)
                {
                    ++self->refusedConnections;
                }
                if (!full || self->refusing < kMaxRefusing)
                {
                    session = std::make_shared<Session>(*self, std::move(socket), self->nextSessionId++);
                    session->refused = full;
                    self->refusing += full ? 1 : 0;
                    self->sessions.emplace(session->id, session);
                }
            }
            if (session)
            {
                // Started on the session's strand and outside the lock. A connection that got no
                // session is closed when this handler ends and its socket is destroyed.
                asio::post(session->socket.get_executor(), [session] { session->Start(); });
            }
            self->Accept();
        });
}

void RoomServer::Impl::ScheduleSweep()
{
    // Looks four times within an idle limit, but between 20 ms and 1 s apart: a limit of 2000 ms
    // gives 500 ms, one of 10000 ms gives 1000 ms. A session may therefore overstay its limit by
    // up to about one interval.
    const auto interval =
        std::clamp(options.idleTimeout / 4, std::chrono::milliseconds(20), std::chrono::milliseconds(1000));
    sweepTimer->expires_after(interval);
    sweepTimer->async_wait(
        asio::bind_executor(timers,
                            [self = shared_from_this()](const asio::error_code& ec)
                            {
                                if (ec || self->stopping)
                                {
                                    return;
                                }
                                const std::int64_t now = NowMs();
                                std::vector<std::shared_ptr<Session>> idle, stuck;
                                {
                                    std::lock_guard lock(self->state);
                                    for (const auto& [id, s] : self->sessions)
                                    {
                                        const std::int64_t since = s->closingSince;
                                        // A closing session has 2 seconds to take the notice and
                                        // close from its side. After that it is cut off, so a peer
                                        // that does not read cannot keep its descriptor.
                                        if (since != 0 && now - since > 2000)
                                        {
                                            stuck.push_back(s);
                                        }
                                        else if (since == 0 && now - s->lastHeard > s->idleLimitMs)
                                        {
                                            idle.push_back(s);
                                        }
                                    }
                                }
                                // Works on copies of the pointers with the lock released, which
                                // keeps the time under `state` short while the closings are
                                // posted.
                                for (const auto& s : idle)
                                {
                                    ++self->timedOut;
                                    s->CloseWith("timed out: nothing heard from the client");
                                }
                                for (const auto& s : stuck)
                                {
                                    s->Post([](Session& x) { x.CloseNow(); });
                                }
                                self->ScheduleSweep();
                            }));
}

void RoomServer::Impl::ScheduleLobby()
{
    lobbyTimer->expires_after(options.lobbyUpdateInterval);
    lobbyTimer->async_wait(asio::bind_executor(timers,
                                               [self = shared_from_this()](const asio::error_code& ec)
                                               {
                                                   if (ec || self->stopping)
                                                   {
                                                       return;
                                                   }
                                                   // Held to the end of the handler, which is what
                                                   // keeps the plain session pointers below valid: the
                                                   // map owns the sessions and Detach needs this lock
                                                   // to remove one.
                                                   std::lock_guard lock(self->state);
                                                   std::vector<Session*> listeners;
                                                   if (self->lobbyDirty)
                                                   {
                                                       for (const auto& [id, s] : self->sessions)
                                                       {
                                                           // inLobby stays set once a client joined the lobby,
                                                           // so it gets lists again after leaving a room
                                                           // without asking anew. While in a room it gets none.
                                                           if (s->inLobby && !s->room)
                                                           {
                                                               listeners.push_back(s.get());
                                                           }
                                                       }
                                                   }
                                                   // The list is only made when someone reads it:
                                                   // with thousands of rooms it is not cheap.
                                                   if (!listeners.empty())
                                                   {
                                                       self->lobbyDirty = false;
                                                       Message m;
                                                       m.kind = MsgKind::RoomList;
                                                       m.rooms = self->LobbyList();
                                                       // Made once and shared by all listeners. Encoding it
                                                       // for each of them would multiply the cost of a long
                                                       // list.
                                                       const Frame frame = MakeFrame(m);
                                                       for (Session* s : listeners)
                                                       {
                                                           s->Send(frame);
                                                       }
                                                   }
                                                   self->ScheduleLobby();
                                               }));
}

// Needs `state`. Rooms come in order of name, hidden ones are left out, closed and full ones are
// still listed. The list stops at kMaxListedRooms because a client's DecodeBody refuses a longer
// one.
std::vector<RoomInfo> RoomServer::Impl::LobbyList() const
{
    std::vector<RoomInfo> list;
    for (const auto& [name, room] : rooms)
    {
        if (!room->isVisible)
        {
            continue;
        }
        if (list.size() >= kMaxListedRooms)
        {
            break;
        }
        RoomInfo info;
        info.name = room->name;
        info.playerCount = static_cast<int>(room->members.size());
        info.maxPlayers = room->maxPlayers;
        info.isOpen = room->isOpen;
        info.isVisible = room->isVisible;
        for (const std::string& key : room->lobbyProperties)
        {
            // The lobby sees just the properties the creator named for it. A name without a value
            // in the room's table is passed over.
            if (const auto it = room->properties.find(key); it != room->properties.end())
            {
                info.customProperties.emplace(key, it->second);
            }
        }
        list.push_back(std::move(info));
    }
    return list;
}

// Needs `state`, since it uses the shared generator and must not race with a room being created
// under the same name.
std::string RoomServer::Impl::FreshRoomName()
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (;;)
    {
        std::uint64_t bits = random();
        std::string name = "room-";
        // Uses 48 of the 64 random bits, the lowest four first: bits ending in 0x3f give a name
        // that starts "room-f3". The loop around it draws again should the name be taken.
        for (int i = 0; i < 12; ++i, bits >>= 4)
        {
            name.push_back(kHex[bits & 0xF]);
        }
        if (!rooms.contains(name))
        {
            return name;
        }
    }
}

// The caller holds the room's lock, as RelayCall uses no other. Sending only posts to the members,
// so the lock is not held during any socket work. The default exception of -1 matches nobody,
// because actors count from 1.
void RoomServer::Impl::Broadcast(const Room& room, const Frame& frame, int exceptActor)
{
    for (const auto& [actor, member] : room.members)
    {
        if (actor != exceptActor)
        {
            member->Send(frame);
        }
    }
}

namespace
{
RoomPlayer PlayerOf(const Session& s, const Room& room)
{
    RoomPlayer p;
    p.actorNumber = s.actor;
    p.nickName = s.nick;
    // Worked out from the room at this moment, so `master` and the session's actor have to be set
    // before a player record is made.
    p.isMaster = s.actor == room.master;
    p.customProperties = s.properties;
    return p;
}

RoomInfo InfoOf(const Room& room)
{
    RoomInfo info;
    info.name = room.name;
    info.playerCount = static_cast<int>(room.members.size());
    info.maxPlayers = room.maxPlayers;
    info.isOpen = room.isOpen;
    info.isVisible = room.isVisible;
    // Members see every property of the room, in contrast to the lobby list with its chosen few.
    info.customProperties = room.properties;
    return info;
}

Frame Failure(MsgKind kind, int code, std::string text)
{
    Message m;
    m.kind = kind;
    m.code = code;
    m.text = std::move(text);
    return MakeFrame(m);
}

Frame Simple(MsgKind kind)
{
    Message m;
    m.kind = kind;
    return MakeFrame(m);
}
} // namespace

// Needs `state` and runs on the session's strand, with the session in no room. The caller has
// checked that the room has a place. It takes the room's lock itself, so the caller must not hold
// it.
void RoomServer::Impl::EnterRoom(const std::shared_ptr<Session>& s, const std::shared_ptr<Room>& room)
{
    std::lock_guard roomLock(room->lock);
    s->room = room;
    s->actor = room->nextActor++;
    // True just for a newly created room, as an emptied one is removed. Its creator gets actor 1
    // and the master role.
    if (room->members.empty())
    {
        room->master = s->actor;
    }
    // Added before the member list is built, so the newcomer finds itself in JoinedRoom too.
    room->members.emplace(s->actor, s);
    lobbyDirty = true;

    Message joined;
    joined.kind = MsgKind::JoinedRoom;
    joined.room = InfoOf(*room);
    joined.actor = s->actor;
    joined.master = room->master;
    for (const auto& [actor, member] : room->members)
    {
        joined.players.push_back(PlayerOf(*member, *room));
    }
    s->Send(MakeFrame(joined));

    Message entered;
    entered.kind = MsgKind::PlayerEntered;
    entered.players.push_back(PlayerOf(*s, *room));
    // The others hear of the newcomer under the same lock under which it was added, so no call
    // from it can reach them before this notice.
    Broadcast(*room, MakeFrame(entered), s->actor);
}

// Needs `state`, and the room's lock must be free since it is taken here. Outside a room it does
// nothing, which lets LeaveOnClose and Detach both call it for one session; a client that asks to
// leave without being in a room gets no answer.
void RoomServer::Impl::LeaveRoomLocked(Session& s, bool tellLeaver)
{
    // This pointer may be the last owner once the room is erased from the map below. Being
    // declared before the lock guard, it is destroyed after it, so the mutex still exists when it
    // is unlocked.
    const std::shared_ptr<Room> room = std::move(s.room);
    s.room.reset();
    if (!room)
    {
        return;
    }
    std::lock_guard roomLock(room->lock);
    const int actor = s.actor;
    s.actor = -1;
    room->members.erase(actor);
    lobbyDirty = true;
    if (tellLeaver)
    {
        s.Send(Simple(MsgKind::LeftRoom));
    }
    if (room->members.empty())
    {
        rooms.erase(room->name);
        return;
    }
    Message left;
    left.kind = MsgKind::PlayerLeft;
    left.actor = actor;
    Broadcast(*room, MakeFrame(left));
    if (room->master == actor)
    {
        // The lowest actor number left takes over, the same choice on every member.
        room->master = room->members.begin()->first;
        Message switched;
        switched.kind = MsgKind::MasterSwitched;
        switched.actor = room->master;
        Broadcast(*room, MakeFrame(switched));
    }
}

void RoomServer::Impl::LeaveOnClose(Session& s)
{
    std::lock_guard lock(state);
    LeaveRoomLocked(s, false);
    // Nobody waits for a create that will not come, nor keeps a place for a closed client.
    RetryWaiters(TakeHeld(s.id));
    EndWait(s, false);
}

// The last step for a session, called by CloseNow. After a notice LeaveOnClose has already done
// the first three steps, and repeating them changes nothing; after a plain failure they are done
// here.
void RoomServer::Impl::Detach(Session& s)
{
    std::lock_guard lock(state);
    LeaveRoomLocked(s, false);
    RetryWaiters(TakeHeld(s.id));
    EndWait(s, false);
    refusing -= s.refused ? 1 : 0;
    sessions.erase(s.id);
    if (sessions.empty())
    {
        // Wakes Stop, which waits for the map to become empty.
        allClosed.notify_all();
    }
}

// Carries out one decoded message on the sender's strand. Ping and SendCall are answered without
// `state`, as they are the frequent ones; the rest runs under it. The message is passed by
// reference so that its parts can be moved out.
void RoomServer::Impl::Handle(const std::shared_ptr<Session>& s, Message& m)
{
    if (m.kind == MsgKind::Ping)
    {
        Message pong;
        pong.kind = MsgKind::Pong;
        pong.stamp = m.stamp;
        s->Send(MakeFrame(pong));
        return;
    }
    // `greeted` is written on this same strand, so it can be read here without the lock. A call
    // sent before the greeting goes on to the check below and closes the connection.
    if (m.kind == MsgKind::SendCall && s->greeted)
    {
        RelayCall(*s, m);
        return;
    }
    std::lock_guard lock(state);
    if (!s->greeted)
    {
        if (m.kind != MsgKind::Hello)
        {
            s->CloseWith("the first message must name the game version");
            return;
        }
        if (m.text != options.gameVersion)
        {
            ++refusedVersions;
            Message refused;
            refused.kind = MsgKind::Refused;
            refused.text = "game version '" + m.text + "' is not served here; this server serves '" +
                           options.gameVersion + "'";
            s->Send(MakeFrame(refused));
            s->CloseWith(refused.text);
            return;
        }
        s->greeted = true;
        s->nick = m.text2;
        s->Send(Simple(MsgKind::Welcome));
        return;
    }
    // A held create lasts until its asker's next room request; the waiting joins are looked at
    // again once that request is done, in the room it created or without it. A second request
    // while one waits answers the first.
    std::optional<HeldCreate> held;
    // Other messages, such as a ping or a property change, leave the hold and the wait as they
    // are.
    if (m.kind == MsgKind::JoinRandom || m.kind == MsgKind::CreateRoom || m.kind == MsgKind::JoinRoom)
    {
        held = TakeHeld(s->id);
        EndWait(*s, true);
    }
    // A plain pointer is enough: the session's own shared pointer keeps the room alive until
    // LeaveRoomLocked, after which it is not used again.
    Room* room = s->room.get();
    std::unique_lock<std::mutex> roomLock;
    if (room != nullptr)
    {
        roomLock = std::unique_lock(room->lock);
    }
    // Cases end with break, not return. The hold taken above now exists only in `held`, and
    // returning early would leave its waiters without a retry or an answer.
    switch (m.kind)
    {
    case MsgKind::Hello:
        break; // already greeted
    case MsgKind::JoinLobby:
    {
        s->inLobby = true;
        s->Send(Simple(MsgKind::LobbyJoined));
        Message list;
        list.kind = MsgKind::RoomList;
        list.rooms = LobbyList();
        s->Send(MakeFrame(list));
        break;
    }
    case MsgKind::JoinRandom:
        if (room != nullptr)
        {
            s->Send(Failure(MsgKind::JoinRandomFailed, RoomError::OperationNotAllowed, "already in a room"));
            break;
        }
        JoinRandomLocked(s, RandomWish{std::move(m.properties), m.code});
        break;
    case MsgKind::CreateRoom:
    {
        if (room != nullptr)
        {
            s->Send(Failure(MsgKind::CreateFailed, RoomError::OperationNotAllowed, "already in a room"));
            break;
        }
        const std::string name = m.text.empty() ? FreshRoomName() : m.text;
        // Checked in the same hold of `state` in which the room is inserted, so two clients cannot
        // both create one name.
        if (rooms.contains(name))
        {
            s->Send(Failure(MsgKind::CreateFailed, RoomError::GameIdAlreadyExists,
                            "A game with that name exists"));
            break;
        }
        auto created = std::make_shared<Room>();
        created->name = name;
        // Numbers rooms in order of creation, which FindRandomRoom compares; the map's own order
        // is by name.
        created->seq = nextRoomSeq++;
        created->maxPlayers = m.options.maxPlayers;
        created->isOpen = m.options.isOpen;
        created->isVisible = m.options.isVisible;
        created->properties = m.options.customProperties;
        created->lobbyProperties = m.options.lobbyProperties;
        // In the map before EnterRoom, so that the room is complete when its first member is told.
        // The client gets RoomCreated and then JoinedRoom.
        rooms.emplace(name, created);
        s->Send(Simple(MsgKind::RoomCreated));
        EnterRoom(s, created);
        break;
    }
    case MsgKind::JoinRoom:
    {
        if (room != nullptr)
        {
            s->Send(Failure(MsgKind::JoinFailed, RoomError::OperationNotAllowed, "already in a room"));
            break;
        }
        const auto it = rooms.find(m.text);
        if (it == rooms.end())
        {
            s->Send(Failure(MsgKind::JoinFailed, RoomError::GameDoesNotExist, "Game does not exist"));
        }
        else if (!it->second->isOpen)
        {
            s->Send(Failure(MsgKind::JoinFailed, RoomError::GameClosed, "Game closed"));
        }
        else if (it->second->Full())
        {
            s->Send(Failure(MsgKind::JoinFailed, RoomError::GameFull, "Game full"));
        }
        else
        {
            EnterRoom(s, it->second);
        }
        break;
    }
    case MsgKind::LeaveRoom:
        // A std::mutex must not be locked twice by one thread, so the lock taken before the switch
        // has to go first. `state` stays held, and nobody can enter or leave in between.
        if (roomLock.owns_lock())
        {
            roomLock.unlock(); // LeaveRoomLocked takes it
        }
        LeaveRoomLocked(*s, true);
        break;
    case MsgKind::SetRoomProperties:
    {
        if (room == nullptr)
        {
            break;
        }
        // Keys in the message replace or add to the room's, and the rest stay. Any member may do
        // this, not just the master.
        for (const auto& [key, value] : m.properties)
        {
            room->properties[key] = value;
        }
        if (room->properties.size() > kMaxProperties)
        {
            // Kept within what one table may carry, so every member can still read the room.
            for (const auto& [key, value] : m.properties)
            {
                room->properties.erase(key);
            }
            break;
        }
        lobbyDirty = true;
        Message changed;
        changed.kind = MsgKind::RoomProperties;
        // Sends only what changed, and to the sender as well, so that all members apply changes in
        // the order the server took them.
        changed.properties = m.properties;
        Broadcast(*room, MakeFrame(changed));
        break;
    }
    case MsgKind::SetRoomFlags:
    {
        if (room == nullptr)
        {
            break;
        }
        if (m.hasFlag)
        {
            room->isOpen = m.flag;
        }
        if (m.hasFlag2)
        {
            room->isVisible = m.flag2;
        }
        lobbyDirty = true;
        Message flags;
        flags.kind = MsgKind::RoomFlags;
        // The notice carries both flags with their present values, whichever the request named, so
        // a member needs no earlier state to understand it.
        flags.hasFlag = flags.hasFlag2 = true;
        flags.flag = room->isOpen;
        flags.flag2 = room->isVisible;
        Broadcast(*room, MakeFrame(flags));
        break;
    }
    case MsgKind::SetPlayerProperties:
    {
        // Kept outside a room too: they go with the member into the next room it joins.
        PropertyTable merged = s->properties;
        for (const auto& [key, value] : m.properties)
        {
            merged[key] = value;
        }
        // Tested on a copy, so a request that is too large changes nothing. With 60 properties and
        // 5 new keys the result of 65 exceeds 64 and the request is dropped without an answer.
        if (merged.size() > kMaxProperties)
        {
            break;
        }
        s->properties = std::move(merged);
        if (room == nullptr)
        {
            break;
        }
        Message changed;
        changed.kind = MsgKind::PlayerProperties;
        changed.actor = s->actor;
        changed.properties = m.properties;
        Broadcast(*room, MakeFrame(changed));
        break;
    }
    case MsgKind::SetNickName:
    {
        // A message text may be far longer than a name. The check keeps the nick within what
        // DecodePlayer accepts; otherwise the others in the room could no longer read a member
        // list with this player in it.
        if (m.text.size() > kMaxNameLength)
        {
            break;
        }
        s->nick = m.text;
        if (room != nullptr)
        {
            Message nick;
            nick.kind = MsgKind::NickChanged;
            nick.actor = s->actor;
            nick.text = s->nick;
            Broadcast(*room, MakeFrame(nick));
        }
        break;
    }
    case MsgKind::SetMaster:
    {
        // Only the master hands its role on, and only to a member.
        if (room == nullptr || room->master != s->actor || !room->members.contains(m.code) ||
            m.code == s->actor)
        {
            break;
        }
        room->master = m.code;
        Message switched;
        switched.kind = MsgKind::MasterSwitched;
        switched.actor = room->master;
        Broadcast(*room, MakeFrame(switched));
        break;
    }
    case MsgKind::SetKeepAlive:
    {
        // The clamp turns a negative request into 0. The result can only lengthen the limit: with
        // an idle timeout of 10000 ms, a request for 60 gives 60000 if the maximum allows it, and
        // one for 5 leaves 10000.
        const std::int64_t seconds = std::clamp(m.code, 0, options.maxKeepAliveSeconds);
        s->idleLimitMs = std::max<std::int64_t>(options.idleTimeout.count(), seconds * 1000);
        break;
    }
    default:
        break;
    }
    RetryWaiters(std::move(held));
}

// Needs `state`, but no room lock, since membership, flags and properties change only with `state`
// held. Looks at all rooms and returns null when none suits.
std::shared_ptr<Room> RoomServer::Impl::FindRandomRoom(const RandomWish& wish) const
{
    std::shared_ptr<Room> best;
    for (const auto& entry : rooms)
    {
        const std::shared_ptr<Room>& candidate = entry.second;
        if (!candidate->isOpen || !candidate->isVisible || candidate->Full() ||
            (wish.maxPlayers != 0 && candidate->maxPlayers != wish.maxPlayers))
        {
            continue;
        }
        const bool matches =
            std::all_of(wish.expected.begin(), wish.expected.end(),
                        [&](const auto& pair)
                        {
                            const auto it = candidate->properties.find(pair.first);
                            return it != candidate->properties.end() && it->second == pair.second;
                        });
        // The lower creation number wins, so older rooms fill up before newer ones.
        if (matches && (!best || candidate->seq < best->seq))
        {
            best = candidate;
        }
    }
    return best;
}

namespace
{
// Whether the room a held create is expected to make would suit a wish, with a place left for it.
bool Suits(const RoomServer::Impl::HeldCreate& held, const RandomWish& wish)
{
    const int seats = held.wish.maxPlayers;
    // Counts the holder's own seat beside the waiters. For 4 seats, 2 waiters make 2 + 1 = 3 and
    // one more fits; with 3 waiters 3 + 1 = 4 and the next is turned away. A holder that asked for
    // any size counts as unlimited, and a wish for a definite size then does not match.
    if ((wish.maxPlayers != 0 && wish.maxPlayers != seats) ||
        (seats > 0 && static_cast<int>(held.waiters.size()) + 1 >= seats))
    {
        return false;
    }
    return std::all_of(wish.expected.begin(), wish.expected.end(),
                       [&](const auto& pair)
                       {
                           const auto it = held.wish.expected.find(pair.first);
                           return it != held.wish.expected.end() && it->second == pair.second;
                       });
}
} // namespace

// Tries three ways in turn: enter a fitting room, wait on a fitting hold, or fail and become a
// holder. Needs `state` and the session's strand, and a session that is in no room and waits for
// nothing.
void RoomServer::Impl::JoinRandomLocked(const std::shared_ptr<Session>& s, RandomWish wish)
{
    if (const std::shared_ptr<Room> best = FindRandomRoom(wish))
    {
        EnterRoom(s, best);
        return;
    }
    // Holds and waits share one limit, which bounds the memory and the search below. A hold time
    // of 0 switches waiting off, and each join without a match then fails at once.
    const bool canHold =
        options.randomJoinHold.count() > 0 && heldCreates.size() + waitingJoins < options.maxHeldRandomJoins;
    if (canHold)
    {
        for (auto& [holder, held] : heldCreates)
        {
            if (holder != s->id && Suits(held, wish))
            {
                // No answer is sent yet. It comes from RetryWait when the hold ends, or from
                // EndWait if the client makes another room request first.
                held.waiters.push_back(s);
                s->waiting = std::move(wish);
                s->waitingOn = holder;
                ++waitingJoins;
                ++heldRandomJoins;
                return;
            }
        }
    }
    s->Send(Failure(MsgKind::JoinRandomFailed, RoomError::NoRandomMatchFound, "No match found"));
    if (canHold)
    {
        const Clock::time_point deadline = Clock::now() + options.randomJoinHold;
        // The failure just sent is the cue on which a client usually creates a room. The wish is
        // kept, because Suits judges later askers by it as if it described the room to come.
        heldCreates[s->id] = HeldCreate{s->id, std::move(wish), deadline, {}};
        ArmHoldTimer(deadline);
    }
}

std::optional<RoomServer::Impl::HeldCreate> RoomServer::Impl::TakeHeld(std::uint64_t holder)
{
    const auto it = heldCreates.find(holder);
    if (it == heldCreates.end())
    {
        return std::nullopt;
    }
    // Moved out before the entry is erased, and handed to the caller, who must pass it to
    // RetryWaiters or its waiters would be left hanging.
    HeldCreate held = std::move(it->second);
    heldCreates.erase(it);
    return held;
}

// Each waiter looks again on its own strand, where its room and actor may change.
void RoomServer::Impl::RetryWaiters(std::optional<HeldCreate> held)
{
    if (!held)
    {
        return;
    }
    for (const std::weak_ptr<Session>& waiter : held->waiters)
    {
        if (const std::shared_ptr<Session> w = waiter.lock())
        {
            w->Post([holder = held->holder](Session& x) { x.server.RetryWait(x, holder); });
        }
    }
}

void RoomServer::Impl::RetryWait(Session& s, std::uint64_t holder)
{
    std::lock_guard lock(state);
    // Gone, or waiting on something newer since: nothing to do here.
    if (!s.waiting || s.waitingOn != holder || s.closed || s.closing)
    {
        return;
    }
    // The wait is ended completely before joining again, since JoinRandomLocked may start a new
    // one for the same session.
    RandomWish wish = std::move(*s.waiting);
    s.waiting.reset();
    s.waitingOn = 0;
    --waitingJoins;
    JoinRandomLocked(s.shared_from_this(), std::move(wish));
}

void RoomServer::Impl::EndWait(Session& s, bool answer)
{
    if (!s.waiting)
    {
        return;
    }
    // The hold may already be gone, taken by TakeHeld with the retry still on its way. That retry
    // then finds `waiting` empty, or a different holder, and does nothing.
    if (const auto it = heldCreates.find(s.waitingOn); it != heldCreates.end())
    {
        std::erase_if(it->second.waiters,
                      [&](const std::weak_ptr<Session>& w) { return w.lock().get() == &s; });
    }
    s.waiting.reset();
    s.waitingOn = 0;
    --waitingJoins;
    if (answer)
    {
        s.Send(Failure(MsgKind::JoinRandomFailed, RoomError::NoRandomMatchFound, "No match found"));
    }
}

void RoomServer::Impl::ArmHoldTimer(Clock::time_point deadline)
{
    // Callers hold `state` on some session's strand, while the timer's fields belong to `timers`,
    // so the work is passed over there.
    asio::post(timers, [self = shared_from_this(), deadline] { self->ArmHoldTimerNow(deadline); });
}

// One timer for every hold, set to the earliest deadline.
void RoomServer::Impl::ArmHoldTimerNow(Clock::time_point deadline)
{
    // A pending wait that ends no later will do, as ExpireHolds sets the timer again for what
    // remains. With a wait for 500 ms from now, a deadline at 800 ms changes nothing and one at
    // 300 ms replaces it.
    if (stopping || (holdTimerArmed && holdTimerAt <= deadline))
    {
        return;
    }
    holdTimerArmed = true;
    holdTimerAt = deadline;
    // Changing the time aborts the pending wait, whose handler then sees an error and returns
    // without touching holdTimerArmed, which by now speaks for the new wait.
    holdTimer->expires_at(deadline);
    holdTimer->async_wait(asio::bind_executor(timers,
                                              [self = shared_from_this()](const asio::error_code& ec)
                                              {
                                                  if (ec || self->stopping)
                                                  {
                                                      return; // set again or closing
                                                  }
                                                  self->holdTimerArmed = false;
                                                  self->ExpireHolds();
                                              }));
}

void RoomServer::Impl::ExpireHolds()
{
    std::lock_guard lock(state);
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> next;
    for (auto it = heldCreates.begin(); it != heldCreates.end();)
    {
        if (it->second.deadline <= now)
        {
            // Moved out before erasing, which would destroy the waiter list. erase returns the
            // next entry, so the loop goes on without a step of its own.
            std::optional<HeldCreate> lapsed = std::move(it->second);
            it = heldCreates.erase(it);
            RetryWaiters(std::move(lapsed));
            continue;
        }
        // Collects the earliest deadline among the holds that stay. Without any, the timer is left
        // unset until the next hold is made.
        next = next ? std::min(*next, it->second.deadline) : it->second.deadline;
        ++it;
    }
    if (next)
    {
        ArmHoldTimerNow(*next);
    }
}

// The hot path: no server-wide lock, only the room's. The session's own room and actor change
// only on its own strand, where this runs, so they are read without a lock.
void RoomServer::Impl::RelayCall(Session& s, Message& m)
{
    const std::shared_ptr<Room> room = s.room;
    if (!room)
    {
        return;
    }
    Message relayed;
    relayed.kind = MsgKind::CallReceived;
    relayed.call = std::move(m.call);
    relayed.actor = s.actor; // the sender is who sent it, whatever the call says
    const RpcTarget target = relayed.call.target;
    // Encoded before the lock is taken, so the room is held only for handing the frame to its
    // members.
    const Frame frame = MakeFrame(relayed);
    ++relayedCalls;
    std::lock_guard roomLock(room->lock);
    switch (target)
    {
    case RpcTarget::All:
        Broadcast(*room, frame);
        break;
    case RpcTarget::Others:
        Broadcast(*room, frame, s.actor);
        break;
    case RpcTarget::MasterClient:
    case RpcTarget::Player:
    {
        const int to = target == RpcTarget::MasterClient ? room->master : relayed.call.targetActor;
        // A target that has left, or was never there, is passed over silently; the sender hears
        // nothing of it.
        if (const auto it = room->members.find(to); it != room->members.end())
        {
            it->second->Send(frame);
        }
        break;
    }
    }
}

RoomServer::RoomServer(RoomServerOptions options) : mImpl(std::make_shared<Impl>(std::move(options))) {}

RoomServer::~RoomServer()
{
    Stop();
}

// Returns true when the server is listening, or already was. On failure it closes the listener,
// fills in the error and starts no thread.
bool RoomServer::Start(std::string& error)
{
    Impl& impl = *mImpl;
    if (impl.running)
    {
        return true;
    }
    asio::error_code ec;
    const asio::ip::address address = asio::ip::make_address(impl.options.bindAddress, ec);
    if (ec)
    {
        error = "'" + impl.options.bindAddress + "' is not an address";
        return false;
    }
    const tcp::endpoint endpoint(address, impl.options.port);
    impl.acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the one before it worked, so `ec` still holds the first failure when
    // it is reported below.
    if (!ec)
    {
        impl.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    }
    if (!ec)
    {
        impl.acceptor.bind(endpoint, ec);
    }
    if (!ec)
    {
        impl.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec)
    {
        error = "cannot listen on " + impl.options.bindAddress + ":" + std::to_string(impl.options.port) +
                ": " + ec.message();
        asio::error_code ignored;
        impl.acceptor.close(ignored);
        return false;
    }
    // Read back from the socket, because a configured port of 0 lets the system choose one.
    impl.port = impl.acceptor.local_endpoint().port();
    impl.connectionCap = impl.options.maxConnections > 0 ? impl.options.maxConnections
                                                         : std::numeric_limits<std::size_t>::max();
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
    {
        // Refused with a reason before accept fails for want of a descriptor.
        const std::size_t reserve = kReservedFiles + kMaxRefusing;
        const auto limit = static_cast<std::size_t>(files.rlim_cur);
        // With a limit of 1024 open files, 1024 - 128 = 896 connections are allowed. A limit of
        // 129 or less still leaves 1, which avoids an unsigned wrap and a server that takes
        // nobody.
        impl.connectionCap = std::min(impl.connectionCap, limit > reserve + 1 ? limit - reserve : 1);
    }
    impl.sweepTimer = std::make_unique<asio::steady_timer>(impl.timers);
    impl.lobbyTimer = std::make_unique<asio::steady_timer>(impl.timers);
    impl.holdTimer = std::make_unique<asio::steady_timer>(impl.timers);
    impl.running = true;
    // These three give the event loop its first work before any thread enters it. With nothing
    // pending, run() would return at once and the threads would end.
    impl.Accept();
    impl.ScheduleSweep();
    impl.ScheduleLobby();
    int count = impl.options.threads;
    if (count <= 0)
    {
        // hardware_concurrency may answer 0 when it does not know, and the clamp makes that 1. A
        // machine with 16 cores gets 4 threads unless the options say otherwise.
        count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    }
    for (int i = 0; i < count; ++i)
    {
        impl.threads.emplace_back([&impl] { impl.io.run(); });
    }
    return true;
}

std::uint16_t RoomServer::Port() const
{
    return mImpl->port;
}

bool RoomServer::Running() const
{
    return mImpl->running && !mImpl->stopping;
}

// Says goodbye to the sessions, waits up to 2 seconds for them, cuts off the rest and joins the
// threads. It must be called from outside the pool, because a thread cannot join itself.
void RoomServer::Stop()
{
    Impl& impl = *mImpl;
    // exchange lets a single caller through. Another one returns at once, without waiting for the
    // shutdown to finish.
    if (!impl.running || impl.stopping.exchange(true))
    {
        return;
    }
    // Timers are cancelled on the strand their handlers use. Those handlers see the error or
    // `stopping` and do not schedule themselves again.
    asio::post(impl.timers,
               [&impl]
               {
                   asio::error_code ignored;
                   impl.acceptor.close(ignored);
                   impl.sweepTimer->cancel();
                   impl.lobbyTimer->cancel();
                   impl.holdTimer->cancel();
               });
    // Pointers are copied first, so that `state` is free while the closings are posted and the
    // sessions can detach.
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(impl.state);
        for (const auto& [id, s] : impl.sessions)
        {
            open.push_back(s);
        }
    }
    for (const auto& s : open)
    {
        s->CloseWith("the server is shutting down");
    }
    open.clear();
    {
        // A client that reads nothing cannot hold the shutdown up for long.
        std::unique_lock lock(impl.state);
        // The wait releases the lock, which Detach needs to empty the map. The predicate covers
        // the case that the last session was gone before the wait began.
        impl.allClosed.wait_for(lock, std::chrono::seconds(2), [&impl] { return impl.sessions.empty(); });
    }
    {
        std::lock_guard lock(impl.state);
        for (const auto& [id, s] : impl.sessions)
        {
            s->Post([](Session& x) { x.CloseNow(); });
        }
    }
    // With the acceptor, the timers and every socket closed, the threads run out of work.
    for (std::thread& t : impl.threads)
    {
        t.join();
    }
    impl.threads.clear();
    {
        std::lock_guard lock(impl.state);
        // Members and rooms point at each other, so the members are cleared first; dropping only
        // the maps would leave both alive. The threads have ended by now, and no handler runs any
        // more.
        for (const auto& [name, room] : impl.rooms)
        {
            room->members.clear();
        }
        impl.sessions.clear();
        impl.rooms.clear();
        impl.heldCreates.clear();
    }
    impl.running = false;
}

RoomServerStats RoomServer::Stats() const
{
    const Impl& impl = *mImpl;
    RoomServerStats stats;
    {
        std::lock_guard lock(impl.state);
        // Includes the refused connections that are still being told why. The counters below are
        // read one by one without the lock, so under load the figures may be a few events apart.
        stats.connections = impl.sessions.size();
        stats.rooms = impl.rooms.size();
    }
    stats.droppedSlowReaders = impl.droppedSlowReaders;
    stats.closedForRate = impl.closedForRate;
    stats.closedForFrames = impl.closedForFrames;
    stats.timedOut = impl.timedOut;
    stats.refusedVersions = impl.refusedVersions;
    stats.relayedCalls = impl.relayedCalls;
    stats.heldRandomJoins = impl.heldRandomJoins;
    stats.refusedConnections = impl.refusedConnections;
    return stats;
}

} // namespace platform::room
