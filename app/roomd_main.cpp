// landvell-roomd: the standalone room server. It listens on the given address and port (0 picks a
// free port), prints "listening on ADDR:PORT" once it does, and on SIGTERM or SIGINT tells every
// client it is closing, closes their connections and exits 0.
#include "app/CommandLine.h"
#include "platform/room/RoomServer.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>

int main(int argc, char** argv)
{
    platform::room::RoomServerOptions options;
    int port = -1;
    int idleSeconds = 15;
    CLI::App app{"landvell-roomd: the room server of online matches"};
    app.add_option("--port", port, "TCP port to listen on; 0 picks a free one")
        ->required()
        ->check(CLI::Range(0, 65535));
    app.add_option("--bind", options.bindAddress,
                   "address to listen on (default 127.0.0.1; 0.0.0.0 for all)");
    app.add_option("--game-version", options.gameVersion, "the game version served; others are refused");
    app.add_option("--threads", options.threads, "I/O threads (0: by the machine's cores)")
        ->check(CLI::Range(0, 64));
    app.add_option("--idle-seconds", idleSeconds, "close a connection silent this long")
        ->check(CLI::Range(1, 3600));
    app.add_option("--max-connections", options.maxConnections,
                   "connections taken at once; newcomers past it are told the server is full")
        ->check(CLI::Range(1, 1000000));
    if (const std::optional<int> code = commandline::Parse(app, argc, argv))
    {
        return *code;
    }
    options.port = static_cast<std::uint16_t>(port);
    options.idleTimeout = std::chrono::seconds(idleSeconds);

    // The signals are taken by sigwait below, so every thread the server starts must block them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    platform::room::RoomServer server(options);
    std::string error;
    if (!server.Start(error))
    {
        std::fprintf(stderr, "landvell-roomd: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s:%u\n", options.bindAddress.c_str(), static_cast<unsigned>(server.Port()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    std::printf("stopped on %s\n", received == SIGTERM ? "SIGTERM" : "SIGINT");
    return 0;
}
