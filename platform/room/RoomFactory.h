#pragma once

// How the game gets its room client. With no server named, the first game process on a machine
// hosts the room server in-process on loopback at a fixed port and every later one joins it, so
// two windows on one desktop meet with no set-up; `--room-server HOST:PORT` names a running
// landvell-roomd instead.

#include "platform/RoomClient.h"
#include "platform/room/RoomServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::room
{

inline constexpr std::uint16_t kDefaultRoomPort = 27815;

struct RoomSettings
{
    std::string server; // "HOST:PORT" of a running room server; empty: the embedded one
    std::uint16_t embeddedPort = kDefaultRoomPort;
    std::string gameVersion = kDefaultGameVersion; // served by the embedded server
    bool offline = false;                          // no room service at all: the single device
};

// The settings of this process: the command line writes them, the online layer reads them.
RoomSettings& ProcessRoomSettings();

// "HOST:PORT" or "[V6ADDR]:PORT", with a port of 1-65535; false for anything else.
bool ParseServerAddress(std::string_view text, std::string& host, std::uint16_t& port);

// The in-process room server of this machine's first game process. Acquire hosts one on loopback
// at the port unless one already listens there (another window's), in which case it only names it.
class EmbeddedRoomServer
{
  public:
    static std::shared_ptr<EmbeddedRoomServer> Acquire(std::uint16_t port, const std::string& gameVersion);

    bool Hosting() const { return mServer != nullptr; }
    std::uint16_t Port() const { return mPort; }

    explicit EmbeddedRoomServer(std::uint16_t port) : mPort(port) {}

  private:
    std::uint16_t mPort;
    std::unique_ptr<RoomServer> mServer;
};

// The client the settings ask for: offline, a server by address, or the embedded one. A server
// address that does not parse gives the offline client (the game then plays on this device).
std::unique_ptr<RoomClient> MakeRoomClient(const RoomSettings& settings);

} // namespace platform::room
