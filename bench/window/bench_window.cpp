// The window's costs, measured under a virtual X server (make bench runs it under Xvfb): the time
// to draw one frame of a running match at the default size, and the process's CPU share while
// the window sits with nothing moving.
#include "engine/App.h"
#include "engine/Invoke.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/Window.h"
#include "engine/ui/DrawList.h"
#include "match/GameManager.h"
#include "scene/GameSceneBuilder.h"
#include "ui/AudioManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace QBX::Tessera::Landvell;

struct Session
{
    engine::Runtime runtime;
    std::unique_ptr<engine::sdl::Window> window;
    GameScene scene;

    explicit Session(bool launch, bool everySeatComputer)
    {
        engine::App::Reset();
        engine::Prefs::UseMemory();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        window = engine::sdl::Window::Open({}, error);
        if (!window)
        {
            return;
        }
        window->SetGlyphSprite(U'`', "Currency_Provix");
        engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
        GameSceneOptions options;
        options.seed = 9;
        scene = GameSceneBuilder::Load(options);
        if (launch)
        {
            scene.game->mComputerPlaysEverySeat = everySeatComputer;
            scene.game->LaunchSingleplayerGame(4);
        }
    }
};

// This thread's CPU time alone: the renderer's helper threads are not in it.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One frame of a computer match past its intro: build the draw list, render and present. The
// match steps between frames outside the timing. Software GL spreads its work over threads, so
// run it also with LP_NUM_THREADS=0 to see the work itself on a busy machine.
void BM_DrawMatchFrame(benchmark::State& state)
{
    Session s(true, true);
    if (!s.window)
    {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    s.runtime.StepSeconds(8.0);
    // savings:0 draws every item as it comes, as the window did before it skipped covered items,
    // kept the board in a layer and redrew only what changed: the figure to compare against.
    // savings:2 has every saving but the kept picture, as the software renderer draws.
    const bool savings = state.range(0) != 0;
    engine::sdl::Renderer& painter = s.window->Painter();
    painter.cullCovered = savings;
    painter.cacheLayer = savings;
    painter.writeOpaque = savings;
    painter.redrawChanges = savings && state.range(0) != 2;
    double drawn = 0.0;
    double changed = 0.0;
    double calls = 0.0;
    double culled = 0.0;
    double pixels = 0.0;
    double fromLayer = 0.0;
    double layerPixels = 0.0;
    double rebuilds = 0.0;
    double listCpu = 0.0;
    double drawCpu = 0.0;
    double presentCpu = 0.0;
    double processCpu = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        s.runtime.Step(1);
        state.ResumeTiming();
        // The window's Draw and Present, step by step, to see where this thread's time goes.
        const double p0 = CpuSeconds();
        const double t0 = ThreadCpuSeconds();
        const std::vector<engine::DrawItem> items = engine::DrawList::Build();
        benchmark::DoNotOptimize(painter.Sign(items));
        const double t1 = ThreadCpuSeconds();
        painter.Draw(items, s.window->PixelWidth(), s.window->PixelHeight(), true);
        const double t2 = ThreadCpuSeconds();
        s.window->Present();
        const double t3 = ThreadCpuSeconds();
        processCpu += CpuSeconds() - p0;
        listCpu += t1 - t0;
        drawCpu += t2 - t1;
        presentCpu += t3 - t2;
        const engine::sdl::DrawStats& stats = s.window->Painter().Stats();
        drawn += stats.drawn;
        culled += stats.culled;
        pixels += static_cast<double>(stats.pixels);
        fromLayer += stats.layerItems;
        layerPixels += static_cast<double>(stats.layerPixels);
        rebuilds += stats.layerRebuilt ? 1.0 : 0.0;
        changed += static_cast<double>(stats.changedPixels);
        calls += stats.calls;
    }
    const double frames = static_cast<double>(state.iterations());
    const double screen = static_cast<double>(s.window->PixelWidth()) * s.window->PixelHeight();
    state.counters["pixels"] = screen;
    // Per frame: items drawn, skipped as covered and shown from the board's layer; the screens'
    // worth of pixels drawn; and the share of frames that redrew the layer.
    state.counters["drawn"] = drawn / frames;
    state.counters["culled"] = culled / frames;
    state.counters["from_layer"] = fromLayer / frames;
    state.counters["screens"] = pixels / frames / screen;
    state.counters["layer_screens"] = layerPixels / frames / screen;
    state.counters["layer_redraws"] = rebuilds / frames;
    // The screens' worth of pixels redrawn into the kept picture (the copy to the screen aside).
    state.counters["changed_screens"] = changed / frames / screen;
    state.counters["calls"] = calls / frames;
    // This thread's CPU milliseconds per frame in listing, drawing and presenting.
    state.counters["list_ms"] = 1e3 * listCpu / frames;
    state.counters["draw_ms"] = 1e3 * drawCpu / frames;
    state.counters["present_ms"] = 1e3 * presentCpu / frames;
    // And every thread's, the renderer's helpers with it.
    state.counters["process_ms"] = 1e3 * processCpu / frames;
}
BENCHMARK(BM_DrawMatchFrame)
    ->ArgName("savings")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// The part of a frame that is ours alone: laying out and listing what to draw, without the
// renderer.
void BM_BuildDrawList(benchmark::State& state)
{
    Session s(true, true);
    if (!s.window)
    {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    s.runtime.StepSeconds(8.0);
    std::size_t items = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        s.runtime.Step(1);
        state.ResumeTiming();
        const std::vector<engine::DrawItem> list = engine::DrawList::Build();
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildDrawList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// The window's own loop for ten wall seconds, with the scene as given, then its CPU share of one
// core. "Static": the game scene before a match (nothing moves). "Turn": the person's turn, where
// only the turn countdown changes.
void IdleShare(benchmark::State& state, bool launch)
{
    for (auto _ : state)
    {
        Session s(launch, false);
        if (!s.window)
        {
            state.SkipWithError("no window (run under Xvfb)");
            return;
        }
        if (launch)
        {
            s.runtime.StepSeconds(8.0); // past the intro, into the person's first turn
        }
        // Sprites and text are rasterised on first sight, the board's layer is kept on the second,
        // and the window answers its opening's show and expose notices: that start-up work is not
        // idling.
        for (int i = 0; i < 3; ++i)
        {
            s.window->PumpEvents(s.runtime);
            s.window->Draw();
            s.window->Present();
            SDL_Delay(50);
        }
        s.window->PumpEvents(s.runtime);
        s.window->Draw();
        s.window->Present();
        engine::Invoke(*s.scene.game, "EndIdleMeasure", 10.0f, [] { engine::App::Quit(); });
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = CpuSeconds();
        const double thread0 = ThreadCpuSeconds();
        s.window->Run(s.runtime);
        const double cpu = CpuSeconds() - cpu0;
        const double thread = ThreadCpuSeconds() - thread0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.counters["cpu_share_pct"] = 100.0 * cpu / wall;
        // The loop's own thread; the rest is the sound device's and the renderer's threads.
        state.counters["loop_share_pct"] = 100.0 * thread / wall;
        // The loop's own thread; the rest is the sound device's and the renderer's threads.
        state.counters["loop_share_pct"] = 100.0 * thread / wall;
        state.counters["frames_drawn"] = static_cast<double>(s.window->FramesDrawn());
        state.counters["frames_skipped"] = static_cast<double>(s.window->FramesSkipped());
        state.counters["lists_built"] = static_cast<double>(s.window->ListsBuilt());
    }
}
void BM_IdleStaticScene(benchmark::State& state)
{
    IdleShare(state, false);
}
void BM_IdlePersonTurn(benchmark::State& state)
{
    IdleShare(state, true);
}
BENCHMARK(BM_IdleStaticScene)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdlePersonTurn)->Unit(benchmark::kSecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
