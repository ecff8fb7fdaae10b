// Cost of the engine's frame: idle scenes, hidden rows, running tasks, a changing label, simulated
// idle time with and without a running tween, and a frame making and ending short-lived entries.
#include "engine/Invoke.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace
{

// A component that does nothing per frame, as most scene objects do.
struct Idle : engine::Component
{
};

void BuildIdleScene(int objects)
{
    engine::Object* root = engine::Object::Create("Root");
    for (int i = 0; i < objects; ++i)
    {
        engine::Object* o =
            engine::Object::Create("Object", i % 10 == 0 ? root : root->Child(root->ChildCount() - 1));
        o->AddComponent<Idle>();
    }
}

void BM_IdleFrame1000Objects(benchmark::State& state)
{
    engine::Runtime rt;
    BuildIdleScene(1000);
    rt.Step(2);
    for (auto _ : state)
    {
        rt.Step(1);
    }
    state.SetLabel("target < 10 us per frame");
}
BENCHMARK(BM_IdleFrame1000Objects)->Unit(benchmark::kMicrosecond);

// The same count as widgets under a canvas, half of them in layout groups: nothing is dirty,
// so layout must cost next to nothing.
void BM_IdleFrame1000Widgets(benchmark::State& state)
{
    engine::Runtime rt;
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddRect();
    canvas->AddComponent<engine::Canvas>()->SyncToScreen();
    engine::Object* list = nullptr;
    for (int i = 0; i < 1000; ++i)
    {
        if (i % 20 == 0)
        {
            list = engine::Object::Create("List", canvas);
            list->AddRect();
            list->AddComponent<engine::VerticalLayoutGroup>();
        }
        engine::Object* o = engine::Object::Create("Cell", i % 2 == 0 ? list : canvas);
        o->AddRect().sizeDelta = {100, 40};
        o->AddComponent<engine::Image>();
    }
    rt.Step(2);
    for (auto _ : state)
    {
        rt.Step(1);
    }
    state.SetLabel("target < 10 us per frame");
}
BENCHMARK(BM_IdleFrame1000Widgets)->Unit(benchmark::kMicrosecond);

struct Looper : engine::Component
{
    engine::Task Run(float period)
    {
        for (;;)
        {
            co_await engine::Wait(period);
        }
    }
};

void BM_Frame100Tasks(benchmark::State& state)
{
    engine::Runtime rt;
    BuildIdleScene(1000);
    auto* looper = engine::Object::Create("Looper")->AddComponent<Looper>();
    for (int i = 0; i < 100; ++i)
    {
        looper->StartTask(looper->Run(i % 2 == 0 ? 0.0f : 0.25f));
    }
    rt.Step(2);
    for (auto _ : state)
    {
        rt.Step(1);
    }
}
BENCHMARK(BM_Frame100Tasks)->Unit(benchmark::kMicrosecond);

void BM_Frame100Tasks100Tweens(benchmark::State& state)
{
    engine::Runtime rt;
    BuildIdleScene(1000);
    auto* looper = engine::Object::Create("Looper")->AddComponent<Looper>();
    for (int i = 0; i < 100; ++i)
    {
        looper->StartTask(looper->Run(i % 2 == 0 ? 0.0f : 0.25f));
        engine::Object* moving = engine::Object::Create("Moving");
        engine::Tween::MoveLocal(moving, {0, 0, 0}, {100, 50, 0}, 1.0f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoop(engine::LoopMode::PingPong, -1);
    }
    rt.Step(2);
    for (auto _ : state)
    {
        rt.Step(1);
    }
}
BENCHMARK(BM_Frame100Tasks100Tweens)->Unit(benchmark::kMicrosecond);

void BM_SimulatedIdleHour(benchmark::State& state)
{
    for (auto _ : state)
    {
        engine::Runtime rt;
        BuildIdleScene(100);
        rt.Step(108000); // one hour at 30 frames a second, fixed step
    }
    state.SetLabel("108,000 frames; target < 1 s");
}
BENCHMARK(BM_SimulatedIdleHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// A game log's worth of hidden rows (each a few widgets and a ticking part) beside fifty ticking
// components: a frame visits the fifty, not the rows.
struct Ticker : engine::Component
{
    int ticks = 0;
    void Tick() override { ++ticks; }
};

void BM_FrameWith2000HiddenRows(benchmark::State& state)
{
    engine::Runtime rt;
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddRect();
    canvas->AddComponent<engine::Canvas>()->SyncToScreen();
    engine::Object* log = engine::Object::Create("Log", canvas);
    log->AddRect();
    log->AddComponent<engine::VerticalLayoutGroup>();
    for (int i = 0; i < 2000; ++i)
    {
        engine::Object* row = engine::Object::Create("Row", log);
        row->AddRect().sizeDelta = {300, 40};
        row->SetActive(false);
        row->AddComponent<engine::Image>();
        row->AddComponent<Ticker>();
        engine::Object* text = engine::Object::Create("Text", row);
        text->AddRect();
        text->AddComponent<engine::Label>()->SetText("row " + std::to_string(i));
        text->AddComponent<engine::LayoutElement>();
    }
    for (int i = 0; i < 50; ++i)
    {
        engine::Object::Create("Ticking")->AddComponent<Ticker>();
    }
    rt.Step(2);
    for (auto _ : state)
    {
        rt.Step(1);
    }
    state.counters["walked"] = static_cast<double>(rt.FrameWalkSize());
    state.SetLabel("target < 5 us per frame");
}
BENCHMARK(BM_FrameWith2000HiddenRows)->Unit(benchmark::kMicrosecond);

// A money counter: a label inside a layout group whose text changes every frame.
void BM_FrameCountingUpALabelInAGroup(benchmark::State& state)
{
    engine::Runtime rt;
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddRect();
    canvas->AddComponent<engine::Canvas>()->SyncToScreen();
    engine::Object* bar = engine::Object::Create("Bar", canvas);
    bar->AddRect().sizeDelta = {600, 60};
    bar->AddComponent<engine::HorizontalLayoutGroup>();
    engine::Label* money = nullptr;
    for (int i = 0; i < 4; ++i)
    {
        engine::Object* cell = engine::Object::Create("Cell", bar);
        cell->AddRect();
        auto* label = cell->AddComponent<engine::Label>();
        label->SetText("1000");
        money = label;
    }
    rt.Step(2);
    int value = 1000;
    for (auto _ : state)
    {
        money->SetText(std::to_string(++value));
        rt.Step(1);
    }
}
BENCHMARK(BM_FrameCountingUpALabelInAGroup)->Unit(benchmark::kMicrosecond);

// Ten simulated minutes of an idle-skipping clock with a looping tween and a few timed waits:
// the tween bounds each jump to its leg's end instead of holding the clock to single steps.
void BM_SimulatedTenMinutesWithALoopingTween(benchmark::State& state)
{
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        engine::Runtime rt;
        rt.SetIdleSkipping(true);
        BuildIdleScene(100);
        auto* looper = engine::Object::Create("Looper")->AddComponent<Looper>();
        looper->StartTask(looper->Run(0.8f));
        looper->StartTask(looper->Run(2.5f));
        engine::Object* pulsing = engine::Object::Create("Pulsing");
        engine::Tween::Scale(pulsing, {1, 1, 1}, {1.2f, 1.2f, 1}, 0.5f)
            .SetLoop(engine::LoopMode::PingPong, -1);
        rt.StepSeconds(600.0);
        frames = rt.Frame();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.SetLabel("18,000 fixed steps");
}
BENCHMARK(BM_SimulatedTenMinutesWithALoopingTween)->Unit(benchmark::kMillisecond)->Iterations(3);

// A match's frames: pawn hops (a move and a squash with a completion), short tasks and delayed
// calls made and finished all the time, under an idle-skipping clock. What it costs beyond the
// work itself is the schedulers' own: making, stepping and letting go of their entries.
struct Hopper : engine::Component
{
    int landed = 0;
    engine::Task Pause() { co_await engine::Wait(0.1f); }
};

void BM_FrameMakingShortTweensTasksAndCalls(benchmark::State& state)
{
    engine::Runtime rt;
    rt.SetIdleSkipping(true);
    BuildIdleScene(100);
    auto* hopper = engine::Object::Create("Hopper")->AddComponent<Hopper>();
    engine::Object* pawn = engine::Object::Create("Pawn", &hopper->GetObject());
    rt.Step(2);
    for (auto _ : state)
    {
        engine::Tween::MoveLocal(pawn, {1, 0, 0}, 0.2f)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([hopper] { ++hopper->landed; });
        engine::Tween::Scale(pawn, {1.2f, 0.8f, 1}, 0.1f).SetLoop(engine::LoopMode::PingPong, 1);
        hopper->StartTask(hopper->Pause());
        engine::Invoke(*hopper, "Land", 0.1f, [hopper] { ++hopper->landed; });
        rt.Step(1);
    }
    state.counters["landed"] = static_cast<double>(hopper->landed);
}
BENCHMARK(BM_FrameMakingShortTweensTasksAndCalls)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
