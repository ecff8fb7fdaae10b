// The room screens' roads against a landvell-roomd of its own, as a player's game meets one: its
// own process and socket, and a server that is killed or told to stop under its clients.
#include "game/online/LiveRoomScreens.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using roomscreens::LiveRoomScreens;
using roomscreens::LiveRoomServerDies;
using roomscreens::LiveServer;
using roomscreens::ServerCase;

// `landvell-roomd --port 0`, its port read from the line it prints; it goes away by the signal
// given, and is killed (by its own id) at the end if it is still there.
class RoomdProcess final : public LiveServer
{
  public:
    explicit RoomdProcess(int signal) : mSignal(signal)
    {
        const char* dir = std::getenv("LANDVELL_DATA");
        mOut = std::string(dir != nullptr ? dir : "/tmp") + "/roomd-" + std::to_string(::getpid()) + ".out";
        mPid = ::fork();
        if (mPid == 0)
        {
            const int fd = ::open(mOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::execl(LANDVELL_ROOMD, LANDVELL_ROOMD, "--port", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 200 && mPort == 0 && mPid > 0 && !Ended(); ++i)
        {
            ::usleep(25 * 1000);
            unsigned port = 0;
            if (std::sscanf(Output().c_str(), "listening on 127.0.0.1:%u", &port) == 1)
            {
                mPort = static_cast<std::uint16_t>(port);
            }
        }
    }
    ~RoomdProcess() override
    {
        if (mPid > 0 && !Ended())
        {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, &mStatus, 0);
        }
        std::remove(mOut.c_str());
    }

    std::uint16_t Port() const override { return mPort; }
    std::string Problem() const override { return "landvell-roomd did not start: " + Output(); }
    void GoAway() override
    {
        if (mPid > 0 && !Ended())
        {
            ::kill(mPid, mSignal);
            ::waitpid(mPid, &mStatus, 0);
            mEnded = true;
        }
    }

  private:
    bool Ended()
    {
        if (!mEnded && mPid > 0 && ::waitpid(mPid, &mStatus, WNOHANG) == mPid)
        {
            mEnded = true;
        }
        return mEnded;
    }
    std::string Output() const
    {
        std::ifstream in(mOut);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    int mSignal;
    std::string mOut;
    pid_t mPid = -1;
    int mStatus = 0;
    bool mEnded = false;
    std::uint16_t mPort = 0;
};

ServerCase Roomd(const char* name, int signal)
{
    return ServerCase{name, [signal] { return std::make_unique<RoomdProcess>(signal); }};
}

INSTANTIATE_TEST_SUITE_P(SeparateProcess, LiveRoomScreens, ::testing::Values(Roomd("Roomd", SIGKILL)),
                         roomscreens::CaseName);

INSTANTIATE_TEST_SUITE_P(SeparateProcess, LiveRoomServerDies,
                         ::testing::Values(Roomd("KilledBySigkill", SIGKILL),
                                           Roomd("StoppedBySigterm", SIGTERM)),
                         roomscreens::CaseName);

} // namespace
