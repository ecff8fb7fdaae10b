// landvell-sim: headless matches on the game's own scene and rules, every seat played by the
// computer, or seat 0 by the scripted person of the match driver. Every invariant is checked
// along the way; a broken one fails the run with the match's seed.
#include "app/CommandLine.h"
#include "common/Debugger.h"
#include "devtools/MatchDriver.h"
#include "devtools/MatchSignature.h"
#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "online/PhotonManager.h"
#include "platform/room/RoomFactory.h"
#include "scene/UIManager.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{

using namespace matchtest;
using QBX::Tessera::Landvell::CallLine;
using QBX::Tessera::Landvell::CallTable;
using QBX::Tessera::Landvell::JobQueueComplete;

struct Options
{
    int edition = 0;
    int seats = 4;
    std::uint64_t seed = 1;
    int matches = 1;
    int maxTurns = 400;
    bool person = false;
    bool log = false;
    bool signature = false;
    std::string online;  // HOST:PORT of a room server: play one seat of an online match there
    int roomCode = 0;    // a private room of this code instead of random matchmaking
    double speed = 50.0; // simulated seconds per wall second once an online match has begun
    std::string logFile; // with --online: the seat's queue and call diagnostics, then its end, here
};

// Reads the command line into options; CLI11 prints help and range errors itself.
void AddOptions(CLI::App& app, Options& options)
{
    app.add_option("--edition", options.edition, "edition 0-5")
        ->check(CLI::Range(0, 5))
        ->capture_default_str();
    app.add_option("--seats", options.seats, "seats 2-6")->check(CLI::Range(2, 6))->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the first match; match i plays seed + i")
        ->capture_default_str();
    app.add_option("--matches", options.matches, "matches to play")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--max-turns", options.maxTurns, "turns after which a match counts as unfinished")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_flag("--person", options.person,
                 "seat 0 is played by the scripted person, the others by the computer");
    app.add_flag("--log", options.log, "print each match's game log, oldest line first");
    app.add_flag("--signature", options.signature,
                 "play the fixed set of seeded matches and print the hash of their ends");
    app.add_option("--online", options.online,
                   "HOST:PORT of a room server: play one seat of a random online match of --seats seats "
                   "and print the hash of its end on the last line; a seat out of its room before the end "
                   "says why and exits with 3");
    app.add_option("--room-code", options.roomCode,
                   "with --online: the private room of this code, made by the first seat to come")
        ->check(CLI::Range(1111, 9999));
    app.add_option("--speed", options.speed,
                   "with --online: simulated seconds per wall second once the match has begun")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    app.add_option("--log-file", options.logFile,
                   "with --online: write the seat's calls and queue lines as they come, then the game "
                   "log and the final state, to this file (seats of one match compare line by line)");
}

std::string Ordinal(int n)
{
    const int tens = n % 100;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                         : n % 10 == 1              ? "st"
                         : n % 10 == 2              ? "nd"
                         : n % 10 == 3              ? "rd"
                                                    : "th";
    return std::to_string(n) + suffix;
}

// The preferences a match writes (the single-player save among them) go to a scratch folder,
// so that running the simulator never touches the player's own.
struct ScratchData
{
    std::filesystem::path dir;
    ScratchData()
    {
        if (std::getenv("LANDVELL_DATA") != nullptr)
        {
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "landvell-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            dir = pattern;
            setenv("LANDVELL_DATA", dir.c_str(), 1);
        }
    }
    ~ScratchData()
    {
        if (!dir.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }
};

int RunSignature()
{
    std::vector<std::string> violations;
    const std::uint64_t value = PlaySignature(&violations);
    for (const auto& v : violations)
    {
        std::fprintf(stderr, "broken invariant: %s\n", v.c_str());
    }
    std::printf("%016" PRIx64 "\n", value);
    return violations.empty() ? 0 : 1;
}

int RunMatches(const Options& options)
{
    int finished = 0;
    int broken = 0;
    long long turns = 0;
    double simulated = 0;
    double wall = 0;
    for (int i = 0; i < options.matches; ++i)
    {
        MatchSetup setup;
        setup.edition = options.edition;
        setup.seats = options.seats;
        setup.seed = options.seed + static_cast<std::uint64_t>(i);
        setup.maxTurns = options.maxTurns;
        setup.seating = options.person ? Seating::PersonAndComputers : Seating::Computers;
        setup.idleSkipping = true;

        const auto start = std::chrono::steady_clock::now();
        engine::Runtime runtime;
        MatchDriver driver(setup);
        if (!driver.Scene().Ok())
        {
            std::fprintf(stderr, "match %d (%s): the game scene could not be built\n", i + 1,
                         Describe(setup).c_str());
            return 1;
        }
        const MatchResult result = driver.Play();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        if (options.log)
        {
            for (const auto& line : result.log)
            {
                std::printf("  %s\n", line.c_str());
            }
        }
        std::string places;
        const std::vector<int> placings = Placings(driver.Game(), result.koOrder);
        for (std::size_t p = 0; p < placings.size(); ++p)
        {
            const auto& seat = driver.Game().mPlayers[static_cast<std::size_t>(placings[p])];
            places += (p == 0 ? "" : ", ") + Ordinal(static_cast<int>(p) + 1) + " " + seat.mName + " (seat " +
                      std::to_string(placings[p]) + ")";
        }
        std::printf("match %d: %s: %s%s; %d turns, %.1f s simulated, %.1f ms wall\n", i + 1,
                    Describe(setup).c_str(), result.finished ? "" : "unfinished, standing ", places.c_str(),
                    result.turns, result.simulatedSeconds, ms);
        if (!result.violations.empty())
        {
            ++broken;
            for (const auto& v : result.violations)
            {
                std::fprintf(stderr, "broken invariant in match %d, seed %" PRIu64 ": %s\n", i + 1,
                             setup.seed, v.c_str());
            }
        }
        finished += result.finished ? 1 : 0;
        turns += result.turns;
        simulated += result.simulatedSeconds;
        wall += ms;
    }
    std::printf(
        "%d matches: %d finished, %d unfinished, %d with broken invariants; %.1f turns, %.1f s simulated "
        "and %.1f ms wall per match\n",
        options.matches, finished, options.matches - finished, broken,
        static_cast<double>(turns) / options.matches, simulated / options.matches, wall / options.matches);
    return broken == 0 ? 0 : 1;
}

// Keeps an online seat's simulated clock at a fixed pace of wall time, so that seats in separate
// processes play at the same pace, and makes or joins the private room of a code.
class OnlineSeat : public engine::Component
{
  public:
    GameManager* game = nullptr;
    QBX::Tessera::Landvell::UIManager* ui = nullptr;
    double speed = 50.0;
    int roomCode = 0;
    int seats = 2;
    int attempts = 0;
    QBX::Tessera::Landvell::PhotonManager* photon = nullptr;
    std::FILE* log = nullptr; // the game log's new lines go here as they come
    bool held = false;        // the match stands at the turn limit

    // Why this seat is out of a match that is still on, "" while it plays: its device left the
    // room (three time-outs remove a person) or lost it. Nothing of the room reaches it then, so
    // its match could only stand still, or follow the person's taps on the lost-connection screen.
    std::string Gone() const
    {
        if (game == nullptr || !game->mGameStarted || game->IsPostGame() || held)
        {
            return {};
        }
        using Screen = QBX::Tessera::Landvell::UI::ScreenID;
        if (ui != nullptr && ui->mCurrentScreen == Screen::LostConnection)
        {
            const std::string title = ui->mLostConnectionTitle ? ui->mLostConnectionTitle->Text() : "";
            return "the lost-connection screen" + (title.empty() ? std::string() : " \"" + title + "\"");
        }
        if (photon != nullptr && photon->mPhotonView && !photon->mPhotonView->OfflineMode() &&
            !photon->IsInRoom())
        {
            return "out of the room";
        }
        return {};
    }

  protected:
    void Tick() override
    {
        WriteNewLogLines();
        if (held)
        {
            // Nothing more happens in this match: let the driver's stall watch run out quickly.
            engine::Time::timeScale = mScale = kHeldScale;
            return;
        }
        using Screen = QBX::Tessera::Landvell::UI::ScreenID;
        if (roomCode != 0 && game->IsPreGame() && ui != nullptr && attempts < 20)
        {
            // The first seat to come makes the room; the others find it taken and join it.
            if (ui->mCurrentScreen == Screen::RoomCreationFailed)
            {
                ++attempts;
                // As a player would: close the failure, then join the room that is there.
                ui->OnBackFromPrivateRoomCreationFailed();
                game->mIsCreateMode = false;
                game->OnJoinPrivateRoom(roomCode);
            }
            else if (ui->mCurrentScreen == Screen::InvalidRoomCode)
            {
                ++attempts;
                ui->BackFromJoinRoomFailed();
                game->mIsCreateMode = true;
                game->mRoomCode = roomCode;
                game->OnCreatPrivateRoom(seats);
            }
        }
        // Matchmaking runs in wall time, so seats started one after another meet within its
        // 20 s; the match itself runs faster.
        const double pace = game->IsPreGame() ? 1.0 : speed;
        const auto now = std::chrono::steady_clock::now();
        engine::Runtime& runtime = engine::Runtime::Current();
        if (engine::Time::timeScale != mScale)
        {
            // The game itself changed the time scale (the pause freezes the match): the clock
            // is the game's until it is given back, and the pace starts afresh then.
            mPace = 0.0;
            mScale = engine::Time::timeScale;
            return;
        }
        if (pace != mPace)
        {
            mPace = pace;
            mStartWall = now;
            mStartSim = runtime.NowMicros();
            return;
        }
        const double sim = static_cast<double>(runtime.NowMicros() - mStartSim) / 1e6;
        const double wall = std::chrono::duration<double>(now - mStartWall).count();
        const double step = runtime.Options().fixedStep;
        const double behind = wall * pace - sim;
        if (behind > step)
        {
            // A device short of processor time runs fewer, longer frames, as a phone does, and
            // so keeps the room's time: the seats of a match share one clock, the wall's. Were
            // it to run every fixed step instead, a starved seat would fall further behind the
            // others with every frame, until the master's turn clock ran out on turns it had not
            // yet seen begin.
            mScale = static_cast<float>(std::min(behind / step, kMostStepsAFrame));
        }
        else
        {
            mScale = 1.0f;
            // Sleeping a few milliseconds at a time, not a frame's sliver, keeps a loaded
            // machine's scheduler from adding its delay to every frame.
            if (-behind / pace > kLeastSleepSeconds)
            {
                std::this_thread::sleep_for(std::chrono::duration<double>(-behind / pace));
            }
        }
        engine::Time::timeScale = mScale;
    }

  private:
    void WriteNewLogLines()
    {
        // The game log holds the newest line first.
        const std::size_t size = game->mLogLines.size();
        if (log == nullptr || size <= mLogged)
        {
            mLogged = std::min(mLogged, size);
            return;
        }
        for (std::size_t i = size - mLogged; i-- > 0;)
        {
            std::fprintf(log, "LOG %s\t%lld\n", engine::RichText::PlainText(game->mLogLines[i]).c_str(),
                         static_cast<long long>(engine::Runtime::Current().Frame()));
        }
        std::fflush(log);
        mLogged = size;
    }

    // The longest frame a starved seat runs, in fixed steps, and the shortest sleep.
    static constexpr double kMostStepsAFrame = 10.0;
    static constexpr double kLeastSleepSeconds = 0.002;
    static constexpr float kHeldScale = 50.0f;

    std::size_t mLogged = 0;
    float mScale = 1.0f;
    double mPace = 0.0;
    std::chrono::steady_clock::time_point mStartWall;
    std::int64_t mStartSim = 0;
};

// Far past any match; frames are bounded by this times a few thousand.
constexpr int kNoTurnLimit = 100000;
// The exit status of a seat that left its match before the end (its summary line says why).
constexpr int kLeftTheMatch = 3;

int RunOnline(const Options& options)
{
    std::string host;
    std::uint16_t port = 0;
    if (!platform::room::ParseServerAddress(options.online, host, port))
    {
        std::fprintf(stderr, "--online takes HOST:PORT, not '%s'\n", options.online.c_str());
        return 2;
    }
    platform::room::RoomSettings settings;
    settings.server = options.online;
    QBX::Tessera::Landvell::PhotonManager::roomClientFactory = [settings]
    { return std::shared_ptr<platform::RoomClient>(platform::room::MakeRoomClient(settings)); };

    MatchSetup setup;
    setup.edition = options.edition;
    setup.seats = options.seats;
    setup.seed = options.seed;
    // The driver counts the turns it sees begin; the seats stop on the game's own count instead
    // (below), at one line of the server's order.
    setup.maxTurns = kNoTurnLimit;
    setup.seating = Seating::PersonAndComputers;
    // The room's other seats act in wall time: the clock may never jump.
    setup.idleSkipping = false;
    setup.stallSeconds = 600;
    OnlineSeat* seat = nullptr;
    std::string gone;
    setup.stop = [&seat, &gone]
    {
        gone = seat != nullptr ? seat->Gone() : std::string();
        return !gone.empty();
    };
    setup.launch = [&options, &seat](engine::headless::Driver&)
    {
        GameManager& game = *seat->game;
        game.SetPlayerProfile("Online", "Guest", "1", "");
        game.mMode = GameProvix::GameMode::OnlineMultiplayer;
        game.mIsPrivateRoom = options.roomCode != 0;
        if (options.roomCode != 0)
        {
            game.mIsCreateMode = true;
            game.mRoomCode = options.roomCode;
            game.OnCreatPrivateRoom(options.seats);
        }
        else
        {
            game.FindOnlineMatch(options.seats);
        }
    };

    // Every line is written as it comes, so a stalled seat leaves its log too. The frame and the
    // simulated time follow a tab: they differ between seats, the text before them must not.
    std::FILE* logFile = nullptr;
    if (!options.logFile.empty())
    {
        logFile = std::fopen(options.logFile.c_str(), "w");
        if (logFile == nullptr)
        {
            std::fprintf(stderr, "cannot write --log-file '%s'\n", options.logFile.c_str());
            return 2;
        }
        Debugger::SetSink(
            [logFile](std::string_view message, engine::Color)
            {
                long long frame = 0;
                double seconds = 0.0;
                if (engine::Runtime::Exists())
                {
                    frame = static_cast<long long>(engine::Runtime::Current().Frame());
                    seconds = static_cast<double>(engine::Runtime::Current().NowMicros()) / 1e6;
                }
                std::fprintf(logFile, "%.*s\t%lld %.3f\n", static_cast<int>(message.size()), message.data(),
                             frame, seconds);
                std::fflush(logFile);
            });
    }

    engine::Runtime runtime;
    // The device is online: the probe before connecting answers from this.
    engine::App::SetReachability(engine::Reachability::ViaLocalArea);
    MatchDriver driver(setup);
    if (!driver.Scene().Ok())
    {
        std::fprintf(stderr, "the game scene could not be built\n");
        return 1;
    }
    seat = engine::Object::Create("OnlineSeat")->AddComponent<OnlineSeat>();
    seat->game = &driver.Game();
    seat->ui = driver.Scene().ui;
    seat->photon = driver.Scene().photon;
    seat->speed = options.speed;
    seat->roomCode = options.roomCode;
    seat->seats = options.seats;
    seat->log = logFile;
    // A match that is still on at the turn limit stops at the same line on every seat: the end
    // of the turn that would begin the next one is held, never applied, so every seat keeps the
    // state that all the lines before it made.
    for (const char* turnEnd : {"OnEndTurn", "OnTimeOut"})
    {
        driver.Scene().photon->SetLineApply(
            turnEnd,
            [seat, photon = driver.Scene().photon, limit = options.maxTurns](const CallLine& line,
                                                                             JobQueueComplete done)
            {
                GameManager& game = *seat->game;
                if (game.mTurnNumber > limit)
                {
                    seat->held = true;
                    return;
                }
                CallTable::Find(line.Name())->replay(*photon, game, line, std::move(done));
            });
    }
    // The scene's start hooks first, as a player's device runs them before any tap.
    driver.Driver().Step(1);
    MatchResult result = driver.Play();
    if (seat->held)
    {
        // Held at the limit, the match stands still until the driver calls it stalled.
        std::erase_if(result.violations,
                      [](const std::string& v) { return v.rfind("nothing happened for", 0) == 0; });
    }
    for (const auto& v : result.violations)
    {
        std::fprintf(stderr, "broken invariant: %s\n", v.c_str());
    }
    const GameManager& game = driver.Game();
    // The driver counts the turns it saw begin, frame by frame; a seat catching up applies
    // several in one frame. The game's own count comes from the applied calls alone, so every
    // seat of the match has the same.
    result.turns = game.mTurnNumber;
    std::string computers;
    for (const int id : driver.Scene().photon->mFakePlayerIDs)
    {
        computers += " " + std::to_string(id);
    }
    const std::string how = result.finished ? "finished"
                            : seat->held    ? "stopped at the turn limit"
                            : !gone.empty() ? "left the match at " + gone
                                            : "unfinished";
    std::printf("seat %d of %d: %s, %d turns, %.1f s simulated; computer seats:%s\n", game.mLocalID,
                game.mPlayerCount, how.c_str(), result.turns, result.simulatedSeconds,
                computers.empty() ? " none" : computers.c_str());
    const std::string finalState = FinalState(driver, setup, result);
    if (logFile != nullptr)
    {
        Debugger::SetSink(nullptr);
        seat->log = nullptr;
        std::fprintf(logFile, "---- final state\n%s\n", finalState.c_str());
        std::fclose(logFile);
    }
    Fnv1a hash;
    hash.Add(finalState);
    std::printf("%016" PRIx64 "\n", hash.Value());
    std::fflush(stdout);
    if (!gone.empty())
    {
        return kLeftTheMatch;
    }
    return result.violations.empty() && game.mGameStarted ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Headless matches on the game's own scene and rules.", "landvell-sim"};
    AddOptions(app, options);
    if (const std::optional<int> exit = commandline::Parse(app, argc, argv))
    {
        return *exit;
    }
    ScratchData scratch;
    if (!options.online.empty())
    {
        return RunOnline(options);
    }
    return options.signature ? RunSignature() : RunMatches(options);
}
