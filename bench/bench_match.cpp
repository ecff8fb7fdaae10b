// Whole headless matches between computer seats, on the game's own scene and rules, with the
// clock skipping idle time as landvell-sim runs them.
#include "devtools/MatchDriver.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

void BM_ComputerMatch(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    std::uint64_t seed = 1;
    double turns = 0;
    double finished = 0;
    for (auto _ : state)
    {
        matchtest::MatchSetup setup;
        setup.edition = static_cast<int>(seed % 6);
        setup.seats = seats;
        setup.seed = seed++;
        setup.maxTurns = 400;
        setup.seating = matchtest::Seating::Computers;
        setup.idleSkipping = true;
        engine::Runtime rt;
        matchtest::MatchDriver driver(setup);
        const matchtest::MatchResult result = driver.Play();
        turns += result.turns;
        finished += result.finished ? 1 : 0;
        benchmark::DoNotOptimize(result.koOrder.data());
    }
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
    state.counters["finished"] = benchmark::Counter(finished, benchmark::Counter::kAvgIterations);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The process's high-water mark so far (kilobytes on Linux), not this match's alone.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (seats == 4)
    {
        state.SetLabel("target: median < 100 ms");
    }
}
BENCHMARK(BM_ComputerMatch)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
