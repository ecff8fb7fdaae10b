/*
 * Turns the process's room settings into a client, choosing between offline play, a named server
 * and one embedded in this process. MakeRoomClient tests these in that order, and only the named
 * case goes through ParseServerAddress. The embedded case calls EmbeddedRoomServer::Acquire, which
 * shares one object per port, and the client then holds that object for as long as it lives.
 */
#include "platform/room/RoomFactory.h"

#include "platform/room/NetRoomClient.h"

#include <map>
#include <mutex>

namespace platform::room
{

RoomSettings& ProcessRoomSettings()
{
    static RoomSettings settings;
    return settings;
}

bool ParseServerAddress(std::string_view text, std::string& host, std::uint16_t& port)
{
    std::string_view h;
    std::string_view p;
    if (!text.empty() && text.front() == '[')
    {
        const std::size_t close = text.find(']');
        // The closing bracket must be followed directly by a colon. For "[::1]:80" close is 4, so
        // the host is "::1" and the port text "80".
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
        {
            return false;
        }
        h = text.substr(1, close - 1);
        p = text.substr(close + 2);
    }
    else
    {
        const std::size_t colon = text.rfind(':');
        // Without brackets a second colon is refused, since "::1:80" would not show where the
        // address ends.
        if (colon == std::string_view::npos || text.find(':') != colon)
        {
            return false;
        }
        h = text.substr(0, colon);
        p = text.substr(colon + 1);
    }
    // Five digits at most keep the sum below 100000, so it can't overflow; "00080" still passes as
    // 80.
    if (h.empty() || p.empty() || p.size() > 5)
    {
        return false;
    }
    unsigned value = 0;
    for (const char c : p)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535)
    {
        return false;
    }
    for (const char c : h)
    {
        // Names and addresses only; nothing that a resolver could read as something else.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == ':' || c == '_';
        if (!ok)
        {
            return false;
        }
    }
    // The outputs are written only here, so a refused address leaves the caller's host and port as
    // they were.
    host = std::string(h);
    port = static_cast<std::uint16_t>(value);
    return true;
}

std::shared_ptr<EmbeddedRoomServer> EmbeddedRoomServer::Acquire(std::uint16_t port,
                                                                const std::string& gameVersion)
{
    static std::mutex mutex;
    // Weak entries let a server end with its last client; the next Acquire for that port then
    // starts afresh.
    static std::map<std::uint16_t, std::weak_ptr<EmbeddedRoomServer>> live;
    std::lock_guard lock(mutex);
    // While an object for the port lives, its first caller's gameVersion stands and a later one is
    // ignored.
    if (std::shared_ptr<EmbeddedRoomServer> existing = live[port].lock())
    {
        return existing;
    }
    auto embedded = std::make_shared<EmbeddedRoomServer>(port);
    RoomServerOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = port;
    options.gameVersion = gameVersion;
    options.threads = 2;
    auto server = std::make_unique<RoomServer>(options);
    std::string error;
    if (server->Start(error))
    {
        embedded->mServer = std::move(server);
    }
    // Otherwise the port is taken, most likely by another window's server: this one joins it.
    live[port] = embedded;
    return embedded;
}

std::unique_ptr<RoomClient> MakeRoomClient(const RoomSettings& settings)
{
    if (settings.offline)
    {
        return std::make_unique<OfflineRoomClient>();
    }
    NetRoomClientOptions options;
    if (settings.server.empty())
    {
        std::shared_ptr<EmbeddedRoomServer> embedded =
            EmbeddedRoomServer::Acquire(settings.embeddedPort, settings.gameVersion);
        options.host = "127.0.0.1";
        options.port = embedded->Port();
        return std::make_unique<NetRoomClient>(options, std::move(embedded));
    }
    if (!ParseServerAddress(settings.server, options.host, options.port))
    {
        return std::make_unique<OfflineRoomClient>();
    }
    return std::make_unique<NetRoomClient>(options);
}

} // namespace platform::room
