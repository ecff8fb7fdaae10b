// Tweens: frame-exact start and completion, exact end values through loops and long frames,
// silence after the target dies, cancelling, and the properties the object tweens drive.
#include "engine/AlphaTarget.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{
using Lines = std::vector<std::string>;

struct Fader : Component, AlphaTarget
{
    float alpha = 1.0f;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// Runs a piece of code in its tick of frame 1 (frame step 2, before the tween step).
struct Spawner : Component
{
    std::function<void()> once;
    void Tick() override
    {
        if (once)
        {
            auto fn = std::move(once);
            once = nullptr;
            fn();
        }
    }
};

class TweenTest : public ::testing::Test
{
  protected:
    Runtime rt;
    Object* obj = Object::Create("obj");
    Lines log;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount)); }
    ~TweenTest() override { Time::timeScale = 1.0f; }
};
} // namespace

// Fault: on-start deferred to the first step leaves code after the creating call (a guard flag set
// "when the movement starts") unset for a frame; off-by-one stepping ends tweens a frame early or late.
TEST_F(TweenTest, OnStartRunsInTheCreatingCallOrWhenTheDelayEndsAndCompleteInTheEndFrame)
{
    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .OnStart([this] { Note("start A"); })
        .OnComplete([this] { Note("done A"); });
    EXPECT_EQ(log, (Lines{"start A@0"}));

    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .SetDelay(0.1f)
        .OnStart([this] { Note("start B"); })
        .OnComplete([this] { Note("done B"); });
    EXPECT_EQ(log.size(), 1u);

    rt.Step(8);
    EXPECT_EQ(log, (Lines{"start A@0", "done A@3", "start B@3", "done B@6"}));
}

// Fault: a tween stepped in the frame it was made in ends a frame before a wait or delayed call
// of the same length made beside it, so paired motions (a hop and its step wait) drift apart.
TEST_F(TweenTest, MadeDuringATickItEndsWithADelayedCallOfTheSameLength)
{
    auto* spawner = obj->AddComponent<Spawner>();
    int firstUpdateFrame = -1;
    spawner->once = [&]
    {
        Tween::Value(obj, 0.0f, 1.0f, 0.1f)
            .OnUpdate([&](float)
                      { firstUpdateFrame = firstUpdateFrame < 0 ? Time::frameCount : firstUpdateFrame; })
            .OnComplete([this] { Note("tween"); });
        Invoke(*spawner, "Same", 0.1f, [this] { Note("invoke"); });
    };
    rt.Step(6);
    EXPECT_EQ(firstUpdateFrame, 2);
    EXPECT_EQ(log, (Lines{"invoke@4", "tween@4"}));
}

// Fault: the last value computed as a + (b - a) * 1 lands a rounding error off the end; a frame that
// overshoots the end extrapolates past it; on-complete runs before the update has shown the end.
TEST_F(TweenTest, EndValueIsExactSeenByTheLastUpdateAndThenComplete)
{
    struct Case
    {
        Ease ease;
        float duration;
        int frames;
    };
    const Case cases[] = {
        {Ease::Linear, 0.1f, 3},
        {Ease::OutBack, 0.05f, 2}, // 1.5 frames: the second frame overshoots the end
        {Ease::InOutElastic, 0.25f, 8},
        {Ease::OutBounce, 0.01f, 1}, // shorter than one frame
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        std::vector<float> values;
        Lines order;
        const auto begin = Time::frameCount;
        std::int64_t doneFrame = -1;
        Tween::Value(obj, 0.3f, -0.1f, c.duration) // 0.3 + (-0.1 - 0.3) * 1 is not -0.1 in floats
            .SetEase(c.ease)
            .OnUpdate(
                [&](float v)
                {
                    values.push_back(v);
                    order.push_back("update");
                })
            .OnComplete(
                [&]
                {
                    doneFrame = Time::frameCount - begin;
                    order.push_back("complete");
                    EXPECT_FALSE(Tween::IsTweening(obj)) << "a completion handler sees its tween done";
                });
        rt.Step(c.frames + 3);
        EXPECT_EQ(doneFrame, c.frames);
        ASSERT_EQ(values.size(), static_cast<std::size_t>(c.frames)); // one update per frame
        EXPECT_EQ(values.back(), -0.1f);
        EXPECT_EQ(order.back(), "complete");
    }
}

// Fault: ping-pong running its back leg forwards, a loop that never restarts, counts read as legs
// (or round trips as runs), and a leg end inside a frame losing the rest of that frame.
TEST_F(TweenTest, LoopsAndPingPongsEndExactlyOnTheirLastLeg)
{
    struct Case
    {
        const char* name;
        LoopMode mode;
        int count;
        float duration;
        int frames;
        float final;
    };
    const Case cases[] = {
        {"once ignores the count", LoopMode::Once, 5, 0.1f, 3, 0.1f},
        {"loop: three runs", LoopMode::Loop, 3, 0.1f, 9, 0.1f},
        {"loop: legs ending inside frames", LoopMode::Loop, 3, 0.05f, 5, 0.1f}, // 4.5 frames
        {"loop: count 0 counts as 1", LoopMode::Loop, 0, 0.1f, 3, 0.1f},
        {"ping-pong: two round trips", LoopMode::PingPong, 2, 0.1f, 12, 0.7f},
        {"ping-pong: legs ending inside frames", LoopMode::PingPong, 1, 0.05f, 3, 0.7f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float last = -1.0f;
        int completions = 0;
        std::int64_t doneFrame = -1;
        const auto begin = Time::frameCount;
        Tween::Value(obj, 0.7f, 0.1f, c.duration)
            .SetEase(Ease::InQuad)
            .SetLoop(c.mode, c.count)
            .OnUpdate([&](float v) { last = v; })
            .OnComplete(
                [&]
                {
                    ++completions;
                    doneFrame = Time::frameCount - begin;
                });
        rt.Step(c.frames + 5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(doneFrame, c.frames);
        EXPECT_EQ(last, c.final);
    }

    // The shape of each mode, frame by frame (linear, 0 to 1 in three frames).
    std::vector<float> pingPong;
    std::vector<float> loop;
    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .SetLoop(LoopMode::PingPong, 1)
        .OnUpdate([&](float v) { pingPong.push_back(v); });
    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .SetLoop(LoopMode::Loop, 2)
        .OnUpdate([&](float v) { loop.push_back(v); });
    rt.Step(8);
    const std::vector<float> wantPingPong{1 / 3.f, 2 / 3.f, 1, 2 / 3.f, 1 / 3.f, 0};
    const std::vector<float> wantLoop{1 / 3.f, 2 / 3.f, 0, 1 / 3.f, 2 / 3.f, 1};
    ASSERT_EQ(pingPong.size(), wantPingPong.size());
    ASSERT_EQ(loop.size(), wantLoop.size());
    for (std::size_t i = 0; i < wantLoop.size(); ++i)
    {
        EXPECT_NEAR(pingPong[i], wantPingPong[i], 1e-4) << "ping-pong frame " << i + 1;
        EXPECT_NEAR(loop[i], wantLoop[i], 1e-4) << "loop frame " << i + 1;
    }
}

// Fault: an endless loop that completes, or a frame longer than several legs that loops forever,
// stops short of the end, or completes twice.
TEST_F(TweenTest, EndlessLoopsRunOnAndOneLongFrameFinishesWhatItCovers)
{
    int endlessDone = 0;
    const TweenId endless = Tween::Value(obj, 0.0f, 1.0f, 0.1f)
                                .SetLoop(LoopMode::PingPong)
                                .OnComplete([&] { ++endlessDone; })
                                .Id();
    rt.Step(300);
    EXPECT_EQ(endlessDone, 0);
    EXPECT_TRUE(Tween::IsRunning(endless));

    int done = 0;
    float last = 0.0f;
    Tween::Value(obj, 0.0f, 5.0f, 0.5f)
        .SetLoop(LoopMode::Loop, 3)
        .OnUpdate([&](float v) { last = v; })
        .OnComplete([&] { ++done; });
    rt.RunFrame(10.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(last, 5.0f);
    rt.Step(5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Tween::IsRunning(endless));
}

// Fault: a tween that outlives its target writes into freed memory or runs completion code for a
// view that is gone; pending destruction must count, since removal happens only at the frame's end.
TEST_F(TweenTest, DestroyedTargetStopsWithoutCallingBack)
{
    Object* early = Object::Create("early");
    Object* delayed = Object::Create("delayed");
    Object* selfish = Object::Create("selfish");
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    Object* faded = Object::Create("faded");
    auto* fader = faded->AddComponent<Fader>();

    Tween::Value(early, 0.0f, 1.0f, 0.5f)
        .OnUpdate([this](float) { Note("early update"); })
        .OnComplete([this] { Note("early done"); });
    Tween::Value(delayed, 0.0f, 1.0f, 0.1f).SetDelay(0.2f).OnStart([this] { Note("delayed start"); });
    Tween::Value(selfish, 0.0f, 1.0f, 0.1f)
        .OnUpdate(
            [&](float v)
            {
                if (v == 1.0f)
                {
                    Object::Destroy(selfish); // in the last update: on-complete must not follow
                }
            })
        .OnComplete([this] { Note("selfish done"); });
    Tween::Scale(child, Vector3{2, 2, 2}, 0.5f).OnComplete([this] { Note("child done"); });
    Tween::Alpha(faded, 0.0f, 0.5f).OnComplete([this] { Note("fade done"); });

    rt.Step(1);
    EXPECT_EQ(log, (Lines{"early update@1"}));
    Object::Destroy(early);
    Object::Destroy(delayed);
    Object::Destroy(parent);
    Object::Destroy(fader); // the alpha's component dies, its object lives on
    EXPECT_FALSE(Tween::IsTweening(early));
    EXPECT_FALSE(Tween::IsTweening(child));
    EXPECT_FALSE(Tween::IsTweening(faded));

    rt.Step(30);
    EXPECT_EQ(log, (Lines{"early update@1"}));
    EXPECT_FALSE(rt.Tweens().Busy());
}

// Fault: cancelling the wrong kind, or leaving a cancelled tween to complete; cancel by id twice.
TEST_F(TweenTest, CancelByIdByKindAndAllOnATarget)
{
    Object* other = Object::Create("other");
    obj->AddRect();
    auto move = Tween::MoveLocal(obj, Vector3{1, 0, 0}, 1.0f).OnComplete([this] { Note("move"); });
    auto scale = Tween::Scale(obj, Vector3{2, 2, 2}, 1.0f).OnComplete([this] { Note("scale"); });
    auto anchored = Tween::MoveAnchored(obj, Vector2{5, 5}, 1.0f).OnComplete([this] { Note("anchored"); });
    Tween::Value(other, 0.0f, 1.0f, 0.1f).OnComplete([this] { Note("other"); });

    EXPECT_EQ(Tween::Cancel(obj, TweenKind::Scale), 1);
    EXPECT_FALSE(scale.IsRunning());
    EXPECT_TRUE(move.IsRunning());
    EXPECT_TRUE(Tween::Cancel(move.Id()));
    EXPECT_FALSE(Tween::Cancel(move.Id()));
    EXPECT_TRUE(Tween::IsTweening(obj));
    EXPECT_EQ(Tween::CancelAll(obj), 1);
    EXPECT_FALSE(anchored.IsRunning());
    EXPECT_FALSE(Tween::IsTweening(obj));
    EXPECT_TRUE(Tween::IsTweening(other));

    rt.Step(40);
    EXPECT_EQ(log, (Lines{"other@3"}));
    EXPECT_EQ(obj->LocalScale(), Vector3::One());
    EXPECT_FALSE(rt.Tweens().Busy());
}

// Fault: a finished or cancelled tween's record is reused for the next one with its ease, delay,
// loop or callbacks left over, or keeps what its callbacks captured alive after it ended.
TEST_F(TweenTest, ATweenAfterEndedOnesStartsFreshAndEndedOnesLetGoOfTheirCallbacks)
{
    auto held = std::make_shared<int>(0);
    for (int i = 0; i < 3; ++i)
    {
        Tween::Value(obj, 5.0f, 9.0f, 0.1f)
            .SetEase(Ease::OutBounce)
            .SetDelay(0.2f)
            .SetLoop(LoopMode::PingPong, 2)
            .OnStart([this] { Note("old start"); })
            .OnUpdate([this, held](float) { Note("old update"); })
            .OnComplete([this, held] { Note("old done"); });
    }
    Tween::Value(obj, 0.0f, 1.0f, 0.1f).OnComplete([this, held] { Note("finished"); });
    rt.Step(1);
    Tween::CancelAll(obj);
    rt.Step(5);
    EXPECT_EQ(held.use_count(), 1) << "ended tweens still hold their callbacks";
    log.clear();

    std::vector<float> values;
    auto fresh = Tween::Value(obj, 0.0f, 3.0f, 0.1f)
                     .OnUpdate([&values](float v) { values.push_back(v); })
                     .OnComplete([this] { Note("fresh done"); });
    EXPECT_TRUE(fresh.IsRunning());
    rt.Step(10);
    EXPECT_EQ(log, (Lines{"fresh done@9"}));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 1.0f, 1e-4f);
    EXPECT_NEAR(values[1], 2.0f, 1e-4f);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_FALSE(rt.Tweens().Busy());
}

// Fault: a cancel from inside a callback frees the tween whose callback is running (a crash under
// the sanitizer), or a tween cancelled by an earlier one in the same step still steps.
TEST_F(TweenTest, CancellingInsideCallbacksIsSafe)
{
    // Inside an on-start that runs in the creating call, outside any step.
    bool updatedAfterCancelAll = false;
    Tween::Rotate(obj, Vector3{0, 0, 90}, 0.1f).OnComplete([this] { Note("rotate done"); });
    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .OnStart([] { Tween::CancelAll(); })
        .OnUpdate([&](float) { updatedAfterCancelAll = true; });
    EXPECT_FALSE(rt.Tweens().Busy());

    // Inside the step: a tween cancels itself in its update, another cancels a later one.
    int selfUpdates = 0;
    TweenId self = 0;
    self = Tween::Value(obj, 0.0f, 1.0f, 0.5f)
               .OnUpdate(
                   [&](float)
                   {
                       if (++selfUpdates == 2)
                       {
                           Tween::Cancel(self);
                       }
                   })
               .OnComplete([this] { Note("self done"); })
               .Id();
    TweenId victim = 0;
    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .OnComplete(
            [&]
            {
                Note("killer done");
                EXPECT_TRUE(Tween::Cancel(victim));
            });
    victim = Tween::Value(obj, 0.0f, 1.0f, 0.1f).OnComplete([this] { Note("victim done"); }).Id();

    rt.Step(20);
    EXPECT_EQ(selfUpdates, 2);
    EXPECT_FALSE(updatedAfterCancelAll);
    EXPECT_EQ(log, (Lines{"killer done@3"}));
    EXPECT_EQ(obj->LocalEulerAngles(), Vector3{});
    EXPECT_FALSE(rt.Tweens().Busy());
}

// Fault: a tween made during the step is stepped by the same pass (it ends a frame early), or the
// growing list is walked through a stale pointer (a crash under the sanitizer).
TEST_F(TweenTest, TweenMadeInACallbackStepsFromTheNextFrame)
{
    int firstInnerUpdate = -1;
    int spawned = 0;
    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .OnComplete(
            [&]
            {
                Note("outer done");
                Tween::Value(obj, 0.0f, 1.0f, 0.1f)
                    .OnStart([this] { Note("inner start"); })
                    .OnUpdate(
                        [&](float)
                        { firstInnerUpdate = firstInnerUpdate < 0 ? Time::frameCount : firstInnerUpdate; })
                    .OnComplete([this] { Note("inner done"); });
                for (int i = 0; i < 200; ++i) // enough to move the runner's storage
                {
                    Tween::Value(obj, 0.0f, 1.0f, 0.1f).OnComplete([&] { ++spawned; });
                }
            });
    rt.Step(8);
    EXPECT_EQ(log, (Lines{"outer done@3", "inner start@3", "inner done@6"}));
    EXPECT_EQ(firstInnerUpdate, 4);
    EXPECT_EQ(spawned, 200);
}

// Fault: an update callback that replaces or clears itself while it runs is put back afterwards
// (it keeps being called), or the replacement is lost; one that leaves itself alone is dropped.
TEST_F(TweenTest, AnUpdateThatReplacesOrClearsItselfKeepsWhatItSet)
{
    enum class Change
    {
        Keep,
        Replace,
        Clear,
    };
    struct Case
    {
        Change change;
        Lines expected; // the callbacks called, one a frame over the tween's three
    };
    const Case cases[] = {
        {Change::Keep, {"first", "first", "first"}},
        {Change::Replace, {"first", "second", "second"}},
        {Change::Clear, {"first"}},
    };
    for (const Case& c : cases)
    {
        Lines called;
        TweenHandle<float> handle = Tween::Value(obj, 0.0f, 1.0f, 0.1f);
        handle.OnUpdate(
            [&called, &handle, change = c.change](float)
            {
                called.push_back("first");
                if (change == Change::Replace)
                {
                    handle.OnUpdate([&called](float) { called.push_back("second"); });
                }
                else if (change == Change::Clear)
                {
                    handle.OnUpdate(nullptr);
                }
            });
        rt.Step(4);
        EXPECT_EQ(called, c.expected) << "case " << static_cast<int>(c.change);
        EXPECT_FALSE(rt.Tweens().Busy());
    }
}

// Fault: the object tweens read their start when made instead of when they start, apply a given
// start during the delay, wrap angles, or miss the end value of the property itself.
TEST_F(TweenTest, ObjectTweensDriveTheirProperties)
{
    Object* parent = Object::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    Object* child = Object::Create("child", parent);
    RectTransform& rect = obj->AddRect();
    rect.anchoredPosition = {0, 40};
    auto* fader = obj->AddComponent<Fader>();
    fader->alpha = 0.0f;

    Tween::Move(child, Vector3{12, 5, 0}, 0.1f); // in world space, under a parent that moves
    Tween::MoveAnchored(obj, Vector2{0, -300}, Vector2{0, 0}, 0.1f).SetDelay(0.1f).SetEase(Ease::OutBounce);
    Tween::Scale(obj, Vector3{0.5f, 0.5f, 1}, 0.1f).SetEase(Ease::InOutBack);
    Tween::Rotate(obj, Vector3{0, 0, 0}, Vector3{0, 0, 720}, 0.2f);
    Tween::Alpha(obj, 1.0f, 0.2f);
    Tween::MoveLocal(parent, Vector3{16, 0, 0}, 0.1f).SetDelay(0.1f);

    rt.Step(2);
    EXPECT_EQ(rect.anchoredPosition, (Vector2{0, 40})) << "a given start waits for the delay";
    parent->SetLocalPosition({4, 0, 0}); // moved during the delay: the tween starts from here
    rt.Step(1);                          // frame 3: delays end, the short tweens end
    EXPECT_EQ(rect.anchoredPosition, (Vector2{0, -300}));
    EXPECT_EQ(parent->LocalPosition(), (Vector3{4, 0, 0}));
    EXPECT_NEAR(child->Position().x, 12.0f, 1e-4);
    EXPECT_NEAR(child->Position().y, 5.0f, 1e-4);
    EXPECT_EQ(obj->LocalScale(), (Vector3{0.5f, 0.5f, 1}));
    EXPECT_NEAR(obj->LocalEulerAngles().z, 360.0f, 1e-3);
    EXPECT_NEAR(fader->alpha, 0.5f, 1e-5);

    rt.Step(1);
    EXPECT_NEAR(parent->LocalPosition().x, 8.0f, 1e-4);
    rt.Step(2);
    EXPECT_EQ(parent->LocalPosition(), (Vector3{16, 0, 0}));
    EXPECT_EQ(rect.anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(obj->LocalEulerAngles(), (Vector3{0, 0, 720}));
    EXPECT_EQ(fader->alpha, 1.0f);
}

// Fault: a tween without what it drives either crashes or never completes, hanging whatever
// waits on its completion; a null target hands back a handle that looks valid.
TEST_F(TweenTest, MissingPropertiesWarnButTheTimingStillRuns)
{
    Lines warnings;
    Log::SetSink(
        [&](LogLevel level, std::string_view m)
        {
            if (level == LogLevel::Warning)
            {
                warnings.emplace_back(m);
            }
        });
    Tween::Alpha(obj, 0.0f, 0.1f).OnComplete([this] { Note("alpha done"); });
    Tween::MoveAnchored(obj, Vector2{1, 1}, 0.1f).OnComplete([this] { Note("anchored done"); });
    auto none = Tween::Scale(nullptr, Vector3{}, 0.1f).OnComplete([this] { Note("never"); });
    EXPECT_EQ(none.Id(), 0u);
    EXPECT_FALSE(none.IsRunning());
    rt.Step(4);
    Log::SetSink(nullptr);
    EXPECT_EQ(log, (Lines{"alpha done@3", "anchored done@3"}));
    EXPECT_EQ(warnings.size(), 3u);
}

// Fault: tweens stepped with unscaled time ignore a slowed or paused game; a tween in its delay that
// does not bound the idle-skipping clock lets it jump over its start.
TEST_F(TweenTest, TweensFollowScaledTimeAndKeepTheClockFromSkippingTheirEvents)
{
    Time::timeScale = 0.5f;
    Tween::Value(obj, 0.0f, 1.0f, 0.1f).OnComplete([this] { Note("slow"); });
    rt.Step(8);
    EXPECT_EQ(log, (Lines{"slow@6"}));
    Time::timeScale = 1.0f;

    auto* owner = obj->AddComponent<Spawner>();
    Invoke(*owner, "Far", 5.0f, [] {});
    rt.SetIdleSkipping(true);
    const double begin = Time::time;
    double started = -1.0;
    double done = -1.0;
    Tween::Value(obj, 0.0f, 1.0f, 0.1f)
        .SetDelay(1.0f)
        .OnStart([&] { started = Time::time; })
        .OnComplete([&] { done = Time::time; });
    EXPECT_TRUE(rt.Tweens().Busy());
    rt.Step(1); // the delay's 30 steps in one frame, ending where the start is
    EXPECT_NEAR(started, begin + 1.0, 1e-6);
    rt.Step(1); // the motion's 3 steps
    EXPECT_NEAR(done, begin + 1.1, 1e-6);
    EXPECT_FALSE(rt.Tweens().Busy());
    rt.Step(1);
    EXPECT_GT(Time::deltaTime, 1.0f) << "nothing but the far call is left, so the clock skips to it";
}

namespace
{
// What a mix of tweens, delayed calls and timed waits does, and when, in simulated seconds.
struct Timeline : Component
{
    std::vector<std::pair<std::string, double>> events;
    float lastValue = -1.0f;
    void Note(const std::string& what) { events.emplace_back(what, Time::time); }
    Task Waits()
    {
        co_await Wait(0.45f);
        Note("wait");
        co_await Wait(0.7f);
        Note("second wait");
    }
    void Begin()
    {
        Tween::Value(&GetObject(), 0.0f, 10.0f, 1.0f)
            .SetEase(Ease::OutQuad)
            .OnUpdate([this](float v) { lastValue = v; })
            .OnComplete(
                [this]
                {
                    Note("value done at " + std::to_string(lastValue));
                    // A chain: each link is made in the step the one before ends.
                    Tween::Scale(&GetObject(), Vector3{2, 2, 2}, 0.25f).OnComplete([this] { Note("hop"); });
                });
        Tween::Value(&GetObject(), 0.0f, 1.0f, 0.2f)
            .SetDelay(0.3f)
            .SetLoop(LoopMode::PingPong, 2)
            .OnStart([this] { Note("ping start"); })
            .OnComplete([this] { Note("ping done"); });
        Invoke(*this, "Call", 0.62f, [this] { Note("call"); });
        InvokeRepeating(*this, "Beat", 0.1f, 0.55f, [this] { Note("beat"); });
        StartTask(Waits());
    }
};

struct TimelineRun
{
    std::vector<std::pair<std::string, double>> events;
    std::int64_t frames = 0;
};

TimelineRun RunTimeline(bool skipping, bool tweenJumps = true)
{
    Runtime rt;
    auto* t = Object::Create("t")->AddComponent<Timeline>();
    rt.Step(2);
    rt.SetIdleSkipping(skipping);
    rt.SetTweensBoundIdleJumps(tweenJumps);
    const std::int64_t first = rt.Frame();
    t->Begin();
    rt.StepSeconds(1.3); // the last tween ends at 1.25 s; after it the clock jumps to exact moments
    CancelInvoke(*t);
    return {t->events, rt.Frame() - first};
}
} // namespace

// A running tween bounds the clock's jumps instead of holding it to single steps: every callback,
// wait and delayed call lands at the moment frame-by-frame stepping gives it, with far fewer frames.
TEST(TweenIdleSkipping, JumpsLandEveryEventWhereSteppingDoes)
{
    const TimelineRun stepped = RunTimeline(false);
    const TimelineRun skipped = RunTimeline(true);
    ASSERT_EQ(stepped.events.size(), skipped.events.size());
    EXPECT_GE(stepped.events.size(), 10u);
    for (std::size_t i = 0; i < stepped.events.size(); ++i)
    {
        EXPECT_EQ(stepped.events[i].first, skipped.events[i].first) << "event " << i;
        EXPECT_NEAR(stepped.events[i].second, skipped.events[i].second, 1e-6) << stepped.events[i].first;
    }
    EXPECT_LT(skipped.frames * 2, stepped.frames);

    // Told that tweens are watched frame by frame, the clock keeps single steps while one runs.
    const TimelineRun held = RunTimeline(true, false);
    EXPECT_EQ(held.events, stepped.events);
    EXPECT_EQ(held.frames, stepped.frames);
}
