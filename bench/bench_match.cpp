// Whole headless matches between computer seats, on the game's own scene and rules, with the
// clock skipping idle time as landvell-sim runs them: the median over seeded matches, and the
// peak memory of one match.
#include "devtools/MatchDriver.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Frames the last match stepped: fewer frames for the same play is work saved.
std::int64_t sFramesStepped = 0;

matchtest::MatchResult PlayOne(int seats, std::uint64_t seed)
{
    matchtest::MatchSetup setup;
    setup.edition = static_cast<int>(seed % 6);
    setup.seats = seats;
    setup.seed = seed;
    setup.maxTurns = 400;
    setup.seating = matchtest::Seating::Computers;
    setup.idleSkipping = true;
    // The invariants are the tests' business (the whole-match tests check them after every
    // action); here they would be timed as if they were the match's.
    setup.checkEachAction = false;
    engine::Runtime rt;
    matchtest::MatchDriver driver(setup);
    const std::int64_t before = engine::Time::frameCount;
    matchtest::MatchResult result = driver.Play();
    sFramesStepped = engine::Time::frameCount - before;
    return result;
}

// The high-water mark of a process that plays one 4-seat match and nothing else (a child forked
// before any other match ran here, so no earlier match's memory counts); it includes the process's own
// start-up.
void BM_OneMatchPeakMemory(benchmark::State& state)
{
    double peakMB = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            PlayOne(4, seed);
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        {
            state.SkipWithError("the match's child process failed");
            return;
        }
        peakMB = std::max(peakMB, static_cast<double>(usage.ru_maxrss) / 1024.0); // kilobytes on Linux
        ++seed;
    }
    state.counters["peak_rss_MB"] = peakMB;
    state.SetLabel("target: < 30 MB");
}
BENCHMARK(BM_OneMatchPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// One seeded match per repetition, each repetition the next seed, so the median aggregate is the
// median over that many different matches.
void BM_ComputerMatch(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    static std::map<int, std::uint64_t> nextSeed;
    std::uint64_t& seed = nextSeed.try_emplace(seats, 1).first->second;
    double turns = 0;
    double finished = 0;
    double frames = 0;
    for (auto _ : state)
    {
        const matchtest::MatchResult result = PlayOne(seats, seed++);
        frames += static_cast<double>(sFramesStepped);
        turns += result.turns;
        finished += result.finished ? 1 : 0;
        benchmark::DoNotOptimize(result.koOrder.data());
    }
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
    state.counters["finished"] = benchmark::Counter(finished, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    if (seats == 4)
    {
        state.SetLabel("target: median < 25 ms");
    }
}
BENCHMARK(BM_ComputerMatch)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true);

} // namespace
