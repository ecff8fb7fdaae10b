// landvell-sim: headless matches on the game's own scene and rules, every seat played by the
// computer, or seat 0 by the scripted person of the match driver. Every invariant is checked
// along the way; a broken one fails the run with the match's seed.
#include "app/CommandLine.h"
#include "devtools/MatchDriver.h"
#include "devtools/MatchSignature.h"
#include "engine/Runtime.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace
{

using namespace matchtest;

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
    return options.signature ? RunSignature() : RunMatches(options);
}
