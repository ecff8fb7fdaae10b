#pragma once

// The room server as a library: the standalone landvell-roomd runs it, and a game window can host
// it in-process. It speaks the frames of RoomProtocol.h over TCP. The server alone names the sender
// of every relayed call, so a client can never pass for another member.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::room
{

inline constexpr const char* kDefaultGameVersion = "Landvell_v1.8_RC";

struct RoomServerOptions
{
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 0; // 0: a free port, see RoomServer::Port
    // Clients of another game version are refused with a reason that names both.
    std::string gameVersion = kDefaultGameVersion;
    int threads = 0; // I/O threads; 0: up to four, by the machine's cores
    // A frame body larger than this closes the sender's connection.
    std::size_t maxFrameBody = 64 * 1024;
    // Bytes waiting to be written to one connection; past it the reader is too slow and dropped.
    std::size_t maxSendQueueBytes = 2 * 1024 * 1024;
    // Messages a connection may send: a steady rate and a burst above it; past it, closed.
    double messagesPerSecond = 100.0;
    double messageBurst = 200.0;
    // A connection that sends nothing this long is closed, unless it asked for a longer keep-alive.
    std::chrono::milliseconds idleTimeout{15000};
    int maxKeepAliveSeconds = 600;
    // How often lobby members get a fresh room list when rooms changed.
    std::chrono::milliseconds lobbyUpdateInterval{500};
    // The kernel send buffer of each accepted socket; 0 keeps the system's.
    int socketSendBuffer = 0;
    // A client whose random join finds nothing creates the room next; for this long its room is
    // held in view, and a random join that it would suit waits for it instead of failing, so
    // clients that ask at the same moment meet in one room. 0 answers every join at once.
    std::chrono::milliseconds randomJoinHold{2000};
    // Held creates and waiting joins at any one time; past it a random join that finds nothing
    // fails at once.
    std::size_t maxHeldRandomJoins = 4096;
    // Connections open at once. Past it a newcomer is told the server is full and closed. The
    // server also keeps below the process's open-files limit, whichever is lower (0: that alone).
    std::size_t maxConnections = 16384;
};

struct RoomServerStats
{
    std::size_t connections = 0;
    std::size_t rooms = 0;
    std::size_t droppedSlowReaders = 0;
    std::size_t closedForRate = 0;
    std::size_t closedForFrames = 0;
    std::size_t timedOut = 0;
    std::size_t refusedVersions = 0;
    std::size_t relayedCalls = 0;
    std::size_t heldRandomJoins = 0;    // random joins that waited for a held create
    std::size_t refusedConnections = 0; // turned away at the connection cap
};

class RoomServer
{
  public:
    explicit RoomServer(RoomServerOptions options = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds, listens and starts the I/O threads; false with the reason when it cannot.
    bool Start(std::string& error);
    // The port listened on (the chosen one when the options said 0).
    std::uint16_t Port() const;
    // Tells every client the server is closing, closes every connection and joins the threads.
    // Safe to call twice; the destructor calls it.
    void Stop();
    bool Running() const;
    RoomServerStats Stats() const;

    struct Impl; // defined in RoomServer.cpp, where the connections reach it

  private:
    std::shared_ptr<Impl> mImpl;
};

} // namespace platform::room
