/*
 * Runs the room client over one TCP connection, with all socket work on a private I/O thread.
 * Requests from the main thread are encoded into frames and posted to that thread; what the server
 * sends is decoded there and queued as events, which Service() later applies to the local room
 * state and turns into notices. A generation number marks each connection on both sides, so work
 * left from an earlier one is recognised and dropped. In offline mode requests go to an embedded
 * single-device client instead.
 */
#include "platform/room/NetRoomClient.h"

#include <asio.hpp>

#include <deque>
#include <mutex>
#include <thread>

namespace platform::room
{
namespace
{
using asio::ip::tcp;

// A steady clock does not jump when the system time is changed, so such a change cannot fake or
// hide a server time-out.
std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The values start at 0, which Apply relies on: it takes localFailure >= 0 as a local failure and
// -1 as none.
enum LocalFailure
{
    FailJoinRandom,
    FailCreate,
    FailJoin,
};
} // namespace

// What the I/O thread hands to the main thread: a message, or the end of a connection.
struct NetRoomClient::Event
{
    // The connection the event belongs to. Service() compares it with the client's current number
    // and skips the event when they differ.
    std::uint64_t generation = 0;
    bool closed = false;
    DisconnectCause cause = DisconnectCause::ServerClosed;
    std::string reason;
    int localFailure = -1; // an operation refused before it left this client
    Message message;
};

// The I/O side: one socket at a time, run on its own thread. Every member but the event queue
// is touched on that thread only.
struct NetRoomClient::Link
{
    // The work guard keeps io.run() from returning while no socket or timer is pending, as before
    // the first Connect. The thread is started in the body, not in the initialiser list, because
    // its handlers use members that are declared after it.
    explicit Link(const NetRoomClientOptions& o)
        : options(o), work(asio::make_work_guard(io)), socket(io), resolver(io), pingTimer(io),
          connectTimer(io)
    {
        thread = std::thread([this] { io.run(); });
    }

    ~Link()
    {
        asio::post(io, [this] { CloseSocket(); });
        work.reset();
        // Stopping makes run() return even with a read or a timer outstanding. The join then has
        // to finish before the members are destroyed, since a handler may still be running.
        io.stop();
        thread.join();
    }

    NetRoomClientOptions options;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::socket socket;
    tcp::resolver resolver;
    asio::steady_timer pingTimer;
    asio::steady_timer connectTimer;
    std::thread thread;

    std::uint64_t generation = 0; // the connection being served; 0 for none
    bool open = false;
    std::deque<std::string> writes;
    bool writing = false;
    std::uint8_t header[kHeaderSize] = {};
    std::vector<std::uint8_t> body;
    std::int64_t lastHeard = 0;

    std::mutex eventsMutex;
    std::deque<Event> events;

    void Push(Event e)
    {
        // Both threads push: the I/O thread for messages and failures, the main thread for local
        // failures and its own disconnect.
        std::lock_guard lock(eventsMutex);
        events.push_back(std::move(e));
    }

    // Swaps the whole queue out under the lock, so the events are applied without holding it and
    // the I/O thread can go on pushing. What arrives meanwhile waits for the next Service().
    std::deque<Event> Take()
    {
        std::lock_guard lock(eventsMutex);
        std::deque<Event> out;
        out.swap(events);
        return out;
    }

    // ---- called from the main thread; each posts its work ----
    void Open(std::uint64_t gen, std::vector<std::string> greeting)
    {
        asio::post(io, [this, gen, greeting = std::move(greeting)]() mutable
                   { DoOpen(gen, std::move(greeting)); });
    }

    void Send(std::uint64_t gen, std::string frame)
    {
        asio::post(io,
                   [this, gen, frame = std::move(frame)]() mutable
                   {
                       // Compared when the posted work runs, not when it was posted: a frame meant
                       // for connection 3 is dropped if the link by then serves 4, or none (0).
                       if (gen == generation)
                       {
                           Write(std::move(frame));
                       }
                   });
    }

    void Close()
    {
        asio::post(io, [this] { CloseSocket(); });
    }

    // ---- on the I/O thread ----
    void CloseSocket()
    {
        generation = 0;
        open = false;
        asio::error_code ignored;
        resolver.cancel();
        pingTimer.cancel();
        connectTimer.cancel();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        writes.clear();
        writing = false;
    }

    // Reports the end of a connection once. CloseSocket() resets generation, so when a read and a
    // write break together, the second call with the same gen returns at the check.
    void Fail(std::uint64_t gen, DisconnectCause cause, std::string reason)
    {
        if (gen != generation)
        {
            return;
        }
        CloseSocket();
        Event e;
        // Taken from the parameter, as generation is already 0 after CloseSocket().
        e.generation = gen;
        e.closed = true;
        e.cause = cause;
        e.reason = std::move(reason);
        Push(std::move(e));
    }

    void DoOpen(std::uint64_t gen, std::vector<std::string> greeting)
    {
        // Must come before the greeting is queued, because it empties writes. It also ends a
        // connection that is still being served.
        CloseSocket();
        generation = gen;
        // What was sent before the socket opened goes out right after the greeting.
        for (std::string& frame : greeting)
        {
            writes.push_back(std::move(frame));
        }
        // One deadline covers the name lookup and the connection attempts together; it is not
        // restarted between them.
        connectTimer.expires_after(options.connectTimeout);
        connectTimer.async_wait(
            [this, gen](const asio::error_code& ec)
            {
                // cancel() cannot recall a timer handler that is already queued to run, so open is
                // tested as well; otherwise a connection made at the last moment would be torn
                // down.
                if (!ec && !open)
                {
                    Fail(gen, DisconnectCause::ConnectFailed, "the server did not answer in time");
                }
            });
        resolver.async_resolve(
            options.host, std::to_string(options.port),
            [this, gen](const asio::error_code& ec, const tcp::resolver::results_type& results)
            {
                if (gen != generation)
                {
                    return;
                }
                if (ec)
                {
                    Fail(gen, DisconnectCause::ConnectFailed,
                         "cannot resolve " + options.host + ": " + ec.message());
                    return;
                }
                // Tries the resolved endpoints in turn until one accepts, so an error here means
                // that none did.
                asio::async_connect(socket, results,
                                    [this, gen](const asio::error_code& cec, const tcp::endpoint&)
                                    {
                                        if (gen != generation)
                                        {
                                            return;
                                        }
                                        if (cec)
                                        {
                                            Fail(gen, DisconnectCause::ConnectFailed,
                                                 "cannot reach " + options.host + ":" +
                                                     std::to_string(options.port) + ": " + cec.message());
                                            return;
                                        }
                                        // Set before WriteMore(), which sends nothing while open
                                        // is false.
                                        open = true;
                                        connectTimer.cancel();
                                        asio::error_code ignored;
                                        // Turns off the delay that TCP may add to gather small
                                        // writes, as many frames are short.
                                        socket.set_option(tcp::no_delay(true), ignored);
                                        // Starts the silence count at this moment; otherwise the
                                        // first ping tick would measure from 0 or from an earlier
                                        // connection.
                                        lastHeard = NowMs();
                                        WriteMore();
                                        ReadHeader(gen);
                                        SchedulePing(gen);
                                    });
            });
    }

    // Starts a write only when none is running, since overlapping async_write calls on one socket
    // could mix their bytes. For frames A, B and C sent in a row, A starts at once, B and C queue,
    // and A's handler pops A and starts B. Before the socket opens frames only queue, behind the
    // greeting.
    void Write(std::string frame)
    {
        writes.push_back(std::move(frame));
        if (open && !writing)
        {
            WriteMore();
        }
    }

    void WriteMore()
    {
        if (writes.empty() || !open)
        {
            writing = false;
            return;
        }
        writing = true;
        const std::uint64_t gen = generation;
        // asio::buffer refers to the string and does not copy it. The frame is therefore popped in
        // the handler and not here; appending to a deque leaves its existing elements in place.
        asio::async_write(socket, asio::buffer(writes.front()),
                          [this, gen](const asio::error_code& ec, std::size_t)
                          {
                              if (gen != generation)
                              {
                                  return;
                              }
                              if (ec)
                              {
                                  Fail(gen, DisconnectCause::ServerClosed,
                                       "the connection broke: " + ec.message());
                                  return;
                              }
                              writes.pop_front();
                              WriteMore();
                          });
    }

    // Reads one frame in two steps: the fixed-size header, then as many body bytes as it
    // announces. header and body are shared buffers, so only one read may be outstanding; OnBody()
    // starts the next one after it has decoded the current body.
    void ReadHeader(std::uint64_t gen)
    {
        asio::async_read(socket, asio::buffer(header),
                         [this, gen](const asio::error_code& ec, std::size_t)
                         {
                             if (gen != generation)
                             {
                                 return;
                             }
                             if (ec)
                             {
                                 Fail(gen, DisconnectCause::ServerClosed, "the server closed the connection");
                                 return;
                             }
                             FrameHeader h;
                             // Checked before body is resized, so a refused header's length is
                             // never used to allocate.
                             const HeaderError he = ParseHeader(header, kMaxServerFrame, false, h);
                             if (he != HeaderError::None)
                             {
                                 Fail(gen, DisconnectCause::ProtocolError,
                                      "the server sent " + std::string(HeaderErrorName(he)));
                                 return;
                             }
                             body.resize(h.bodyLength);
                             // kind is captured by value because h is a local of the outer handler
                             // and is gone when the body arrives. A body of length 0 completes
                             // without reading anything.
                             asio::async_read(
                                 socket, asio::buffer(body),
                                 [this, gen, kind = h.kind](const asio::error_code& bec, std::size_t)
                                 {
                                     if (gen != generation)
                                     {
                                         return;
                                     }
                                     if (bec)
                                     {
                                         Fail(gen, DisconnectCause::ServerClosed,
                                              "the server closed the connection");
                                         return;
                                     }
                                     OnBody(gen, kind);
                                 });
                         });
    }

    void OnBody(std::uint64_t gen, MsgKind kind)
    {
        std::string error;
        // A body that cannot be decoded ends the connection, and no further header is read from
        // it.
        std::optional<Message> m = DecodeBody(kind, body.data(), body.size(), error);
        if (!m)
        {
            Fail(gen, DisconnectCause::ProtocolError, "the server sent a malformed message: " + error);
            return;
        }
        // Any readable message counts as a sign of life, not only a Pong. Pongs have no other use
        // here, so they stop at this point and never reach Apply.
        lastHeard = NowMs();
        if (m->kind != MsgKind::Pong)
        {
            Event e;
            e.generation = gen;
            e.message = std::move(*m);
            Push(std::move(e));
        }
        ReadHeader(gen);
    }

    // The timer fires once, so each tick arms the next. Silence is checked only at ticks: were
    // pingInterval 5 s and serverTimeout 12 s, a server silent since the connection opened would
    // pass at 5 and 10 s and be given up at 15 s.
    void SchedulePing(std::uint64_t gen)
    {
        pingTimer.expires_after(options.pingInterval);
        pingTimer.async_wait(
            [this, gen](const asio::error_code& ec)
            {
                // A cancelled timer arrives with an error. The generation test covers a tick that
                // was already queued when the connection ended.
                if (ec || gen != generation)
                {
                    return;
                }
                if (NowMs() - lastHeard > options.serverTimeout.count())
                {
                    Fail(gen, DisconnectCause::TimedOut, "nothing heard from the server");
                    return;
                }
                Message ping;
                ping.kind = MsgKind::Ping;
                ping.stamp = NowMs();
                Write(EncodeFrame(ping));
                SchedulePing(gen);
            });
    }
};

// The link is built from mOptions and not from the parameter, which has been moved from by then;
// mOptions must therefore be initialised before mLink.
NetRoomClient::NetRoomClient(NetRoomClientOptions options, std::shared_ptr<void> keep)
    : mOptions(std::move(options)), mKeep(std::move(keep)), mLink(std::make_unique<Link>(mOptions))
{
    mLocal.isLocal = true;
    // An offline client starts out connected, so it is disconnected until offline mode is chosen.
    mOfflineClient.Disconnect();
    // Offline calls pass through this client's own Deliver(), which looks up the receiver at each
    // call, so a receiver set or replaced later is the one used.
    mOfflineClient.SetReceiver([this](const RpcCall& call, int sender) { Deliver(call, sender); });
}

NetRoomClient::~NetRoomClient()
{
    mLink.reset(); // joins the I/O thread before the state it fills goes
}

// The way to the offline client for requests that may raise notices. SetListener() on this object
// does not reach the inner client, so the current listener is copied over on each use.
OfflineRoomClient& NetRoomClient::Offline()
{
    mOfflineClient.SetListener(Listener());
    return mOfflineClient;
}

void NetRoomClient::Send(const Message& message)
{
    // Allowed while still connecting: the link holds such frames until the socket is open. With no
    // connection under way the message is dropped.
    if (!mConnecting && !mConnected)
    {
        return;
    }
    std::string frame = EncodeFrame(message, kDefaultMaxClientFrame);
    if (!frame.empty())
    {
        mLink->Send(mGeneration, std::move(frame));
    }
}

// Queues the refusal instead of notifying at once, so it reaches the listener from Service() like
// a server's answer and not inside the failing request.
void NetRoomClient::FailLocally(int kind, std::string message)
{
    Event e;
    e.generation = mGeneration;
    e.localFailure = kind;
    e.reason = std::move(message);
    mLink->Push(std::move(e));
}

// Only starts the attempt: mConnecting is set here, and mConnected follows when Apply sees
// Welcome. False means that an attempt or a connection already exists.
bool NetRoomClient::Connect(std::string_view gameVersion)
{
    if (mOffline)
    {
        return Offline().Connect(gameVersion);
    }
    if (mConnecting || mConnected)
    {
        return false;
    }
    // A new number before anything is opened, so events still queued from an earlier connection no
    // longer match.
    ++mGeneration;
    mConnecting = true;
    // Texts left by an earlier connection would otherwise be reported as the reason when this one
    // ends.
    mRefusal.clear();
    mClosingReason.clear();
    Message hello;
    hello.kind = MsgKind::Hello;
    hello.text = std::string(gameVersion);
    hello.text2 = mLocal.nickName;
    // Hello goes first. The keep-alive time and the member properties follow because setting them
    // without a connection only stores them: Send() dropped the messages then, so the stored
    // values are sent now.
    std::vector<std::string> greeting{EncodeFrame(hello, kDefaultMaxClientFrame)};
    if (mKeepAliveSeconds > 0)
    {
        Message keep;
        keep.kind = MsgKind::SetKeepAlive;
        keep.code = mKeepAliveSeconds;
        greeting.push_back(EncodeFrame(keep));
    }
    if (!mLocal.customProperties.empty())
    {
        Message props;
        props.kind = MsgKind::SetPlayerProperties;
        props.properties = mLocal.customProperties;
        greeting.push_back(EncodeFrame(props, kDefaultMaxClientFrame));
    }
    mLink->Open(mGeneration, std::move(greeting));
    return true;
}

// The state changes at once, so IsConnected() and InRoom() are false on return, while
// OnDisconnected waits for the next Service().
void NetRoomClient::Disconnect()
{
    if (mOffline)
    {
        Offline().Disconnect();
        return;
    }
    if (!mConnecting && !mConnected)
    {
        return;
    }
    mLink->Close();
    ++mGeneration; // whatever the old connection still delivers is dropped
    mConnecting = mConnected = false;
    ForgetRoom();
    Event e;
    // Stamped with the number just raised. Going from 4 to 5, events left from connection 4 are
    // skipped while this one, marked 5, still gets through.
    e.generation = mGeneration;
    e.closed = true;
    e.cause = DisconnectCause::ClientRequest;
    e.reason = "disconnected by the client";
    mLink->Push(std::move(e));
}

bool NetRoomClient::IsConnected() const
{
    return mOffline ? mOfflineClient.IsConnected() : mConnected;
}

void NetRoomClient::JoinLobby()
{
    if (mOffline)
    {
        Offline().JoinLobby();
        return;
    }
    Message m;
    m.kind = MsgKind::JoinLobby;
    Send(m);
}

void NetRoomClient::JoinRandomRoom(const PropertyTable& expectedProperties, int maxPlayers)
{
    if (mOffline)
    {
        Offline().JoinRandomRoom(expectedProperties, maxPlayers);
        return;
    }
    // A request without a connection is answered with a failure notice, so a caller waiting for an
    // outcome gets one. While connecting it is sent on and waits behind the greeting.
    if (!mConnecting && !mConnected)
    {
        FailLocally(FailJoinRandom, "not connected");
        return;
    }
    Message m;
    m.kind = MsgKind::JoinRandom;
    m.properties = expectedProperties;
    m.code = maxPlayers;
    Send(m);
}

void NetRoomClient::CreateRoom(const std::string& name, const RoomOptions& options)
{
    if (mOffline)
    {
        Offline().CreateRoom(name, options);
        return;
    }
    if (!mConnecting && !mConnected)
    {
        FailLocally(FailCreate, "not connected");
        return;
    }
    Message m;
    m.kind = MsgKind::CreateRoom;
    m.text = name;
    m.options = options;
    Send(m);
}

void NetRoomClient::JoinRoom(const std::string& name)
{
    if (mOffline)
    {
        Offline().JoinRoom(name);
        return;
    }
    if (!mConnecting && !mConnected)
    {
        FailLocally(FailJoin, "not connected");
        return;
    }
    Message m;
    m.kind = MsgKind::JoinRoom;
    m.text = name;
    Send(m);
}

void NetRoomClient::LeaveRoom()
{
    if (mOffline)
    {
        Offline().LeaveRoom();
        return;
    }
    Message m;
    m.kind = MsgKind::LeaveRoom;
    Send(m);
}

bool NetRoomClient::InRoom() const
{
    return mOffline ? mOfflineClient.InRoom() : mInRoom;
}

const RoomInfo& NetRoomClient::CurrentRoom() const
{
    return mOffline ? mOfflineClient.CurrentRoom() : mRoom;
}

std::vector<RoomPlayer> NetRoomClient::PlayerList() const
{
    if (mOffline)
    {
        return mOfflineClient.PlayerList();
    }
    std::vector<RoomPlayer> list;
    for (const auto& [actor, player] : mPlayers)
    {
        list.push_back(player);
    }
    return list;
}

void NetRoomClient::SetRoomProperties(const PropertyTable& properties)
{
    if (mOffline)
    {
        Offline().SetRoomProperties(properties);
        return;
    }
    if (!mInRoom)
    {
        return;
    }
    // The room takes them at once here; every member, this one too, hears of them from the server.
    for (const auto& [key, value] : properties)
    {
        mRoom.customProperties[key] = value;
    }
    Message m;
    m.kind = MsgKind::SetRoomProperties;
    m.properties = properties;
    Send(m);
}

void NetRoomClient::SetRoomOpen(bool open)
{
    if (mOffline)
    {
        Offline().SetRoomOpen(open);
        return;
    }
    if (!mInRoom)
    {
        return;
    }
    mRoom.isOpen = open;
    Message m;
    // hasFlag marks flag, the open state, as the part being set, and hasFlag2 does the same for
    // flag2, the visible state. Each setter marks only its own, so the other state is not changed
    // by accident.
    m.kind = MsgKind::SetRoomFlags;
    m.hasFlag = true;
    m.flag = open;
    Send(m);
}

void NetRoomClient::SetRoomVisible(bool visible)
{
    if (mOffline)
    {
        Offline().SetRoomVisible(visible);
        return;
    }
    if (!mInRoom)
    {
        return;
    }
    mRoom.isVisible = visible;
    Message m;
    m.kind = MsgKind::SetRoomFlags;
    m.hasFlag2 = true;
    m.flag2 = visible;
    Send(m);
}

void NetRoomClient::SetLocalPlayerProperties(const PropertyTable& properties)
{
    if (mOffline)
    {
        Offline().SetLocalPlayerProperties(properties);
        return;
    }
    // Stored even without a connection, for the next greeting to carry.
    for (const auto& [key, value] : properties)
    {
        mLocal.customProperties[key] = value;
    }
    // The member list holds its own copy of this player, so both are updated to keep PlayerList()
    // and LocalPlayer() in agreement. Outside a room there is no entry to find.
    if (const auto it = mPlayers.find(mLocal.actorNumber); it != mPlayers.end())
    {
        it->second.customProperties = mLocal.customProperties;
    }
    Message m;
    m.kind = MsgKind::SetPlayerProperties;
    m.properties = properties;
    Send(m);
}

void NetRoomClient::SetMasterClient(int actorNumber)
{
    if (mOffline)
    {
        Offline().SetMasterClient(actorNumber);
        return;
    }
    Message m;
    m.kind = MsgKind::SetMaster;
    m.code = actorNumber;
    Send(m);
}

void NetRoomClient::SetKeepAliveSeconds(int seconds)
{
    // Given to both clients whatever the mode. The stored value goes into the greeting of a later
    // Connect() if it is above 0.
    mOfflineClient.SetKeepAliveSeconds(seconds);
    mKeepAliveSeconds = seconds;
    Message m;
    m.kind = MsgKind::SetKeepAlive;
    m.code = seconds;
    Send(m);
}

void NetRoomClient::SetOfflineMode(bool offline)
{
    if (offline == mOffline)
    {
        return;
    }
    if (offline)
    {
        // The service is left quietly: the caller has already said goodbye to it.
        if (mConnecting || mConnected)
        {
            // Unlike Disconnect(), no closing event is queued, so the listener hears nothing.
            // Raising the number also drops what the connection had already delivered.
            mLink->Close();
            ++mGeneration;
            mConnecting = mConnected = false;
            ForgetRoom();
        }
        mOfflineClient.SetNickName(mLocal.nickName);
        mOfflineClient.Connect("");
    }
    else
    {
        // Cleared first, so the OnLeftRoom raised by LeaveRoom() reaches nobody. Going through
        // Offline() here would set the listener again.
        mOfflineClient.SetListener(nullptr);
        mOfflineClient.LeaveRoom();
        mOfflineClient.Disconnect();
    }
    mOffline = offline;
}

bool NetRoomClient::IsMasterClient() const
{
    return mOffline ? mOfflineClient.IsMasterClient() : mLocal.isMaster;
}

const RoomPlayer& NetRoomClient::LocalPlayer() const
{
    return mOffline ? mOfflineClient.LocalPlayer() : mLocal;
}

void NetRoomClient::SetNickName(std::string nickName)
{
    mOfflineClient.SetNickName(nickName);
    mLocal.nickName = nickName;
    if (const auto it = mPlayers.find(mLocal.actorNumber); it != mPlayers.end())
    {
        it->second.nickName = nickName;
    }
    Message m;
    m.kind = MsgKind::SetNickName;
    // Moved only here, at the last use; the copies above need the name intact.
    m.text = std::move(nickName);
    Send(m);
}

void NetRoomClient::Call(const RpcCall& call)
{
    if (mOffline)
    {
        Offline().Call(call);
        return;
    }
    if (!mInRoom)
    {
        return; // a call outside a room has no audience
    }
    // Nothing runs on this device directly when online, not even a call to All: the receiver runs
    // only for CallReceived messages, in Apply.
    Message m;
    m.kind = MsgKind::SendCall;
    m.call = call;
    Send(m);
}

// Clears what belongs to the room but keeps the nickname and custom properties in mLocal, as the
// next greeting sends them again.
void NetRoomClient::ForgetRoom()
{
    mInRoom = false;
    mRoom = RoomInfo{};
    mPlayers.clear();
    mMaster = -1;
    mLocal.actorNumber = -1;
    mLocal.isMaster = false;
    mLocal.isLocal = true;
}

// Derives the flags and the player count from mPlayers, mMaster and the local actor number. It has
// to run after a change to these and before the notice. With members 1, 2 and 3, this client being
// 2, a change of mMaster from 1 to 2 moves isMaster to member 2 and sets it in mLocal.
void NetRoomClient::SyncPlayerFlags()
{
    for (auto& [actor, player] : mPlayers)
    {
        player.isMaster = actor == mMaster;
        player.isLocal = actor == mLocal.actorNumber;
    }
    // mInRoom is needed because outside a room both numbers are -1 and would compare equal.
    mLocal.isMaster = mInRoom && mLocal.actorNumber == mMaster;
    mRoom.playerCount = static_cast<int>(mPlayers.size());
}

void NetRoomClient::Service()
{
    std::deque<Event> events = mLink->Take();
    for (Event& e : events)
    {
        // A listener may disconnect or reconnect from inside a notice; what the old connection
        // still had queued is dropped then.
        if (e.generation != mGeneration)
        {
            continue;
        }
        Apply(e);
    }
}

// Applies one event on the thread that runs Service(). State is updated before the notice, so a
// listener that queries the client sees the result, and an event raises at most one notice.
void NetRoomClient::Apply(Event& e)
{
    if (e.localFailure >= 0)
    {
        const std::string& text = e.reason;
        const int code = RoomError::OperationNotAllowed;
        switch (e.localFailure)
        {
        case FailJoinRandom:
            Notify([&](RoomListener& l) { l.OnJoinRandomFailed(code, text); });
            break;
        case FailCreate:
            Notify([&](RoomListener& l) { l.OnCreateRoomFailed(code, text); });
            break;
        default:
            Notify([&](RoomListener& l) { l.OnJoinRoomFailed(code, text); });
            break;
        }
        return;
    }
    if (e.closed)
    {
        // ClientRequest is listed separately because Disconnect() has already cleared both flags
        // by the time its event arrives.
        const bool wasOnline = mConnecting || mConnected || e.cause == DisconnectCause::ClientRequest;
        mConnecting = mConnected = false;
        ForgetRoom();
        if (!wasOnline)
        {
            return;
        }
        DisconnectCause cause = e.cause;
        std::string reason = e.reason;
        // A refusal outranks the cause of the closing itself, which would only say that the
        // connection ended. The server's closing text replaces the reason only for ServerClosed; a
        // time-out or protocol error keeps its own.
        if (!mRefusal.empty())
        {
            cause = DisconnectCause::VersionRefused;
            reason = mRefusal;
        }
        else if (cause == DisconnectCause::ServerClosed && !mClosingReason.empty())
        {
            reason = mClosingReason;
        }
        Notify([&](RoomListener& l) { l.OnDisconnected(cause, reason); });
        return;
    }
    Message& m = e.message;
    switch (m.kind)
    {
    case MsgKind::Welcome:
        mConnecting = false;
        mConnected = true;
        Notify([](RoomListener& l) { l.OnConnectedToMaster(); });
        break;
    case MsgKind::Refused:
        // Only stored: the listener is told when the connection ends, with this text as the
        // reason.
        mRefusal = m.text;
        break;
    case MsgKind::Closing:
        mClosingReason = m.text;
        break;
    case MsgKind::LobbyJoined:
        Notify([](RoomListener& l) { l.OnJoinedLobby(); });
        break;
    case MsgKind::RoomList:
        Notify([&](RoomListener& l) { l.OnRoomListUpdate(m.rooms); });
        break;
    case MsgKind::RoomCreated:
        Notify([](RoomListener& l) { l.OnCreatedRoom(); });
        break;
    case MsgKind::CreateFailed:
        Notify([&](RoomListener& l) { l.OnCreateRoomFailed(m.code, m.text); });
        break;
    case MsgKind::JoinFailed:
        Notify([&](RoomListener& l) { l.OnJoinRoomFailed(m.code, m.text); });
        break;
    case MsgKind::JoinRandomFailed:
        Notify([&](RoomListener& l) { l.OnJoinRandomFailed(m.code, m.text); });
        break;
    case MsgKind::JoinedRoom:
    {
        // The room record, the members and both actor numbers must be in place before
        // SyncPlayerFlags(), which reads them and replaces the record's player count with the size
        // of the member list.
        mInRoom = true;
        mRoom = m.room;
        mPlayers.clear();
        mLocal.actorNumber = m.actor;
        mMaster = m.master;
        for (RoomPlayer& p : m.players)
        {
            mPlayers[p.actorNumber] = p;
        }
        if (const auto it = mPlayers.find(m.actor); it != mPlayers.end())
        {
            // The server's entry for this client replaces the local values, so both copies start
            // out equal.
            mLocal.customProperties = it->second.customProperties;
            mLocal.nickName = it->second.nickName;
        }
        SyncPlayerFlags();
        Notify([](RoomListener& l) { l.OnJoinedRoom(); });
        break;
    }
    case MsgKind::LeftRoom:
        // A LeftRoom that arrives when the room is already forgotten raises no second notice.
        if (mInRoom)
        {
            ForgetRoom();
            Notify([](RoomListener& l) { l.OnLeftRoom(); });
        }
        break;
    case MsgKind::PlayerEntered:
    {
        // The message must carry exactly one member. An actor number already listed is
        // overwritten, not added twice.
        if (!mInRoom || m.players.size() != 1)
        {
            break;
        }
        const int actor = m.players.front().actorNumber;
        mPlayers[actor] = m.players.front();
        SyncPlayerFlags();
        // A copy, as the listener may change mPlayers from inside the notice, for instance by
        // calling Disconnect(), which clears it.
        const RoomPlayer player = mPlayers[actor];
        Notify([&](RoomListener& l) { l.OnPlayerEnteredRoom(player); });
        break;
    }
    case MsgKind::PlayerLeft:
    {
        const auto it = mPlayers.find(m.actor);
        if (!mInRoom || it == mPlayers.end())
        {
            break;
        }
        // Copied before the erase, so the notice can still show who left. If that was the master,
        // no member carries the flag until MasterSwitched names a new one.
        const RoomPlayer player = it->second;
        mPlayers.erase(it);
        SyncPlayerFlags();
        Notify([&](RoomListener& l) { l.OnPlayerLeftRoom(player); });
        break;
    }
    case MsgKind::MasterSwitched:
    {
        // An unknown actor is ignored; without this test mPlayers[m.actor] below would add an
        // empty member.
        if (!mInRoom || !mPlayers.contains(m.actor))
        {
            break;
        }
        mMaster = m.actor;
        SyncPlayerFlags();
        const RoomPlayer master = mPlayers[m.actor];
        Notify([&](RoomListener& l) { l.OnMasterClientSwitched(master); });
        break;
    }
    case MsgKind::PlayerProperties:
    {
        const auto it = mPlayers.find(m.actor);
        if (!mInRoom || it == mPlayers.end())
        {
            break;
        }
        // Merges pair by pair: {a: 1, b: 2} with a change of {b: 3} becomes {a: 1, b: 3}, and the
        // notice carries only {b: 3}.
        for (const auto& [key, value] : m.properties)
        {
            it->second.customProperties[key] = value;
        }
        if (m.actor == mLocal.actorNumber)
        {
            mLocal.customProperties = it->second.customProperties;
        }
        const RoomPlayer player = it->second;
        Notify([&](RoomListener& l) { l.OnPlayerPropertiesUpdate(player, m.properties); });
        break;
    }
    case MsgKind::RoomProperties:
        if (mInRoom)
        {
            // For this client's own change the values are usually in place since
            // SetRoomProperties(); writing them again changes nothing, and the notice is raised
            // here.
            for (const auto& [key, value] : m.properties)
            {
                mRoom.customProperties[key] = value;
            }
            Notify([&](RoomListener& l) { l.OnRoomPropertiesUpdate(m.properties); });
        }
        break;
    case MsgKind::RoomFlags:
        if (mInRoom)
        {
            // Both flags are taken together, without a notice, as RoomListener has none for them.
            // The same holds for a changed nickname below.
            mRoom.isOpen = m.flag;
            mRoom.isVisible = m.flag2;
        }
        break;
    case MsgKind::NickChanged:
        if (const auto it = mPlayers.find(m.actor); mInRoom && it != mPlayers.end())
        {
            it->second.nickName = m.text;
        }
        break;
    case MsgKind::CallReceived:
        if (mInRoom)
        {
            Deliver(m.call, m.actor);
        }
        break;
    // Other kinds are ignored and leave the connection open.
    default:
        break;
    }
}

} // namespace platform::room
