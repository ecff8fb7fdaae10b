#pragma once

// What the room service tests share: a server on a free loopback port, networked clients that log
// every notice and call as a line, a pump that services clients until a condition holds, and a
// raw peer that speaks frames directly (for what an honest client never sends).

#include "platform/room/NetRoomClient.h"
#include "platform/room/RoomProtocol.h"
#include "platform/room/RoomServer.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace roomtest
{
using namespace platform;
using namespace platform::room;

inline constexpr const char* kVersion = "test-version-1";

// Every notice as one line, e.g. "joined", "entered 2", "call Roll from 1".
struct Log : RoomListener
{
    std::vector<std::string> lines;
    std::vector<RoomInfo> lastRooms;
    std::string lastDisconnect;
    DisconnectCause lastCause = DisconnectCause::ClientRequest;

    void OnConnectedToMaster() override { lines.push_back("connected"); }
    void OnDisconnected(DisconnectCause cause, const std::string& reason) override
    {
        lastCause = cause;
        lastDisconnect = reason;
        lines.push_back("disconnected " + std::string(DisconnectCauseName(cause)));
    }
    void OnJoinedLobby() override { lines.push_back("lobby"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override
    {
        lastRooms = rooms;
        lines.push_back("rooms " + std::to_string(rooms.size()));
    }
    void OnCreatedRoom() override { lines.push_back("created"); }
    void OnCreateRoomFailed(int code, const std::string&) override
    {
        lines.push_back("create failed " + std::to_string(code));
    }
    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnJoinRoomFailed(int code, const std::string&) override
    {
        lines.push_back("join failed " + std::to_string(code));
    }
    void OnJoinRandomFailed(int code, const std::string&) override
    {
        lines.push_back("random failed " + std::to_string(code));
    }
    void OnLeftRoom() override { lines.push_back("left"); }
    void OnPlayerEnteredRoom(const RoomPlayer& p) override
    {
        lines.push_back("entered " + std::to_string(p.actorNumber));
    }
    void OnPlayerLeftRoom(const RoomPlayer& p) override
    {
        lines.push_back("gone " + std::to_string(p.actorNumber));
    }
    void OnMasterClientSwitched(const RoomPlayer& p) override
    {
        lines.push_back("master " + std::to_string(p.actorNumber));
    }
    void OnPlayerPropertiesUpdate(const RoomPlayer& p, const PropertyTable& changed) override
    {
        lines.push_back("player props " + std::to_string(p.actorNumber) + " " +
                        std::to_string(changed.size()));
    }
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override
    {
        lines.push_back("room props " + std::to_string(changed.size()));
    }

    bool Has(const std::string& line) const
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// A networked client with its log; received calls are logged too.
struct Peer
{
    explicit Peer(std::uint16_t port)
        : client(NetRoomClientOptions{"127.0.0.1", port, std::chrono::milliseconds(200),
                                      std::chrono::seconds(10), std::chrono::seconds(5)})
    {
        client.SetListener(&log);
        client.SetReceiver(
            [this](const RpcCall& call, int sender)
            {
                calls.push_back(call);
                log.lines.push_back("call " + call.name + " from " + std::to_string(sender));
            });
    }
    ~Peer() { client.SetListener(nullptr); }

    NetRoomClient client;
    Log log;
    std::vector<RpcCall> calls;
};

// Services every client until the condition holds or the deadline passes.
inline bool PumpUntil(std::initializer_list<Peer*> peers, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        for (Peer* p : peers)
        {
            p->client.Service();
        }
        if (done())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A server on a free loopback port for one test.
struct ServerUnderTest
{
    explicit ServerUnderTest(RoomServerOptions options = {})
    {
        options.port = 0;
        options.gameVersion = kVersion;
        server = std::make_unique<RoomServer>(options);
        std::string error;
        if (!server->Start(error))
        {
            ADD_FAILURE() << error;
        }
    }
    std::uint16_t Port() const { return server->Port(); }
    std::unique_ptr<RoomServer> server;
};

// Connects, waits for the server's welcome and joins the lobby.
inline void Connect(Peer& p, const std::string& nick = "")
{
    if (!nick.empty())
    {
        p.client.SetNickName(nick);
    }
    ASSERT_TRUE(p.client.Connect(kVersion));
    ASSERT_TRUE(PumpUntil({&p}, [&] { return p.client.IsConnected(); }));
}

// Creates a named room and waits until inside.
inline void CreateAndEnter(Peer& p, const std::string& name, RoomOptions options = {})
{
    p.client.CreateRoom(name, options);
    ASSERT_TRUE(PumpUntil({&p}, [&] { return p.client.InRoom(); })) << "create " << name;
}

inline void JoinAndEnter(Peer& p, const std::string& name)
{
    p.client.JoinRoom(name);
    ASSERT_TRUE(PumpUntil({&p}, [&] { return p.client.InRoom(); })) << "join " << name;
}

// A peer that speaks raw frames over a blocking socket.
struct RawPeer
{
    explicit RawPeer(std::uint16_t port, int receiveBuffer = 0) : socket(io)
    {
        socket.open(asio::ip::tcp::v4());
        if (receiveBuffer > 0)
        {
            socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        }
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
    }

    void SendBytes(const std::string& bytes)
    {
        asio::error_code ec;
        asio::write(socket, asio::buffer(bytes), ec);
    }
    void Send(const Message& m) { SendBytes(EncodeFrame(m)); }
    void Hello(const std::string& version = kVersion)
    {
        Message m;
        m.kind = MsgKind::Hello;
        m.text = version;
        Send(m);
    }

    // The next message from the server, or nothing once the connection is closed or the time is up.
    std::optional<Message> Read(std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;)
        {
            if (std::optional<Message> m = reader.Next())
            {
                return m;
            }
            if (closed || std::chrono::steady_clock::now() > deadline)
            {
                return std::nullopt;
            }
            socket.non_blocking(true);
            char buffer[65536];
            asio::error_code ec;
            const std::size_t n = socket.read_some(asio::buffer(buffer), ec);
            if (ec == asio::error::would_block)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if (ec)
            {
                closed = true;
                continue;
            }
            reader.Feed(buffer, n);
        }
    }

    // Reads until the kind arrives; nothing when the connection closes first.
    std::optional<Message> ReadUntil(MsgKind kind, std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        while (std::optional<Message> m = Read(limit))
        {
            if (m->kind == kind)
            {
                return m;
            }
        }
        return std::nullopt;
    }

    // True once the server has closed the connection, within the time.
    bool ClosedWithin(std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!closed && std::chrono::steady_clock::now() < deadline)
        {
            Read(std::chrono::milliseconds(20));
        }
        return closed;
    }

    asio::io_context io;
    asio::ip::tcp::socket socket;
    FrameReader reader{kMaxServerFrame, false};
    bool closed = false;
};

} // namespace roomtest
