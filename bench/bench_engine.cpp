// Cost of the engine's frame: idle scenes, running tasks, simulated idle time.
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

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
        engine::Object* o = engine::Object::Create("Object", i % 10 == 0 ? root : root->Child(root->ChildCount() - 1));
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

} // namespace

BENCHMARK_MAIN();
