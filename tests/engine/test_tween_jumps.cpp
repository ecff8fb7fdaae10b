// The idle jump over running tweens: an older tween that a newer one of the same kind overwrites,
// and that calls nobody back, does not end a jump; everything else still lands where frame-by-frame
// stepping puts it, and the objects end in the same state.
#include "engine/Invoke.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace
{
enum class Older
{
    Silent,     // no callback at all
    OnComplete, // told when it ends
    OnUpdate,   // watches every value
};

struct ShadowCase
{
    const char* name;
    TweenKind newer; // Position or Scale
    float newerDelay;
    bool shadowed; // the newer tween overwrites the older one in every step they share
};

void PrintTo(const ShadowCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Hopper : Component
{
};

struct HopRun
{
    std::int64_t frames = 0;
    std::vector<std::pair<std::string, double>> events;
    Vector3 position{};
    Vector3 scale{};
    bool olderRunning = true;
};

// A pawn's hop and the next one: the older move runs 0.15 s, and 0.1 s in a newer tween starts.
HopRun RunHops(const ShadowCase& c, Older older, bool skipping)
{
    Runtime rt;
    Object* pawn = Object::Create("pawn");
    auto* hopper = pawn->AddComponent<Hopper>();
    rt.Step(2);
    rt.SetIdleSkipping(skipping);
    rt.SetTweensBoundIdleJumps(true);
    HopRun run;
    const double start = Time::time;
    auto note = [&run, start](std::string what)
    { run.events.emplace_back(std::move(what), Time::time - start); };
    auto first = Tween::Move(pawn, Vector3{10.0f, 0.0f, 0.0f}, 0.15f);
    if (older == Older::OnComplete)
    {
        first.OnComplete([note] { note("older done"); });
    }
    else if (older == Older::OnUpdate)
    {
        first.OnUpdate([](Vector3) {});
    }
    const TweenId firstId = first.Id();
    Invoke(*hopper, "Next", 0.1f,
           [&c, pawn, note]
           {
               note("next");
               auto second = c.newer == TweenKind::Scale
                                 ? Tween::Scale(pawn, Vector3{2.0f, 2.0f, 2.0f}, 0.3f)
                                 : Tween::Move(pawn, Vector3{20.0f, 0.0f, 0.0f}, 0.3f);
               second.SetDelay(c.newerDelay).OnComplete([note] { note("newer done"); });
           });
    const std::int64_t before = rt.Frame();
    rt.StepSeconds(0.5);
    run.frames = rt.Frame() - before;
    run.position = pawn->Position();
    run.scale = pawn->LocalScale();
    run.olderRunning = rt.Tweens().IsRunning(firstId);
    return run;
}

class TweenShadowJumps : public ::testing::TestWithParam<ShadowCase>
{
};

TEST_P(TweenShadowJumps, OnlyAnUnwatchedOverwrittenEndIsJumpedOver)
{
    const ShadowCase& c = GetParam();
    for (Older older : {Older::Silent, Older::OnComplete, Older::OnUpdate})
    {
        SCOPED_TRACE(older == Older::Silent       ? "silent older tween"
                     : older == Older::OnComplete ? "on-complete"
                                                  : "on-update");
        const HopRun stepped = RunHops(c, older, false);
        const HopRun skipped = RunHops(c, older, true);
        ASSERT_EQ(stepped.events.size(), skipped.events.size());
        for (std::size_t i = 0; i < stepped.events.size(); ++i)
        {
            EXPECT_EQ(stepped.events[i].first, skipped.events[i].first);
            EXPECT_NEAR(stepped.events[i].second, skipped.events[i].second, 1e-6) << stepped.events[i].first;
        }
        EXPECT_EQ(stepped.position, skipped.position);
        EXPECT_EQ(stepped.scale, skipped.scale);
        EXPECT_FALSE(skipped.olderRunning);
        EXPECT_LT(skipped.frames, stepped.frames);
    }
    // A watched older tween ends a jump of its own; a silent one only when nothing overwrites it.
    const HopRun silent = RunHops(c, Older::Silent, true);
    const HopRun completed = RunHops(c, Older::OnComplete, true);
    const HopRun watched = RunHops(c, Older::OnUpdate, true);
    EXPECT_EQ(completed.frames, watched.frames);
    EXPECT_EQ(silent.frames, completed.frames - (c.shadowed ? 1 : 0));
}

const ShadowCase kShadowCases[] = {
    {"NewerMoveOverwritesTheOlder", TweenKind::Position, 0.0f, true},
    {"NewerScaleLeavesTheOlderMove", TweenKind::Scale, 0.0f, false},
    {"NewerMoveStillInItsDelayWritesNothing", TweenKind::Position, 0.1f, false},
};

INSTANTIATE_TEST_SUITE_P(Hops, TweenShadowJumps, ::testing::ValuesIn(kShadowCases),
                         [](const ::testing::TestParamInfo<ShadowCase>& info)
                         { return std::string(info.param.name); });

} // namespace
