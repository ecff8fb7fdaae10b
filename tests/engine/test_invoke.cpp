// Delayed calls by name: timing, order, cancellation, owner lifetime.
#include "engine/Invoke.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{
struct Owner : Component
{
};

class InvokeTest : public ::testing::Test
{
  protected:
    Runtime rt;
    std::vector<std::string> log;
    Owner* owner = Object::Create("owner")->AddComponent<Owner>();
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount)); }
};
} // namespace

TEST_F(InvokeTest, ZeroDelayRunsAtTheNextFrameNeverInsideTheCaller)
{
    Invoke(*owner, "Now", 0.0f, [this] { Note("now"); });
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(IsInvoking(*owner, "Now"));
    rt.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"now@1"}));
    EXPECT_FALSE(IsInvoking(*owner, "Now"));

    // Made during the delayed-call step itself: still the next frame, not this one.
    Invoke(*owner, "Outer", 0.0f,
           [this]
           {
               Note("outer");
               Invoke(*owner, "Inner", 0.0f, [this] { Note("inner"); });
           });
    rt.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"now@1", "outer@2", "inner@3"}));
}

TEST_F(InvokeTest, DueCallsRunEarliestFirstThenInTheOrderMade)
{
    Invoke(*owner, "Late", 0.05f, [this] { Note("late"); });
    Invoke(*owner, "A", 0.01f, [this] { Note("a"); });
    Invoke(*owner, "B", 0.01f, [this] { Note("b"); });
    rt.Step(2); // both due by frame 1 (0.033 s) and frame 2 (0.067 s)
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "late@2"}));
}

TEST_F(InvokeTest, CancelByNameLeavesTheOthers)
{
    Invoke(*owner, "Keep", 0.1f, [this] { Note("keep"); });
    Invoke(*owner, "Drop", 0.1f, [this] { Note("drop"); });
    Invoke(*owner, "Drop", 0.2f, [this] { Note("drop2"); });
    CancelInvoke(*owner, "Drop");
    EXPECT_FALSE(IsInvoking(*owner, "Drop"));
    EXPECT_TRUE(IsInvoking(*owner));
    rt.StepSeconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"keep@3"}));
}

TEST_F(InvokeTest, RepeatingCallRunsOnItsPeriodUntilCancelled)
{
    InvokeRepeating(*owner, "Beat", 0.1f, 0.5f, [this] { Note("beat"); });
    rt.StepSeconds(1.2); // at 0.1, 0.6 and 1.1 s
    EXPECT_EQ(log.size(), 3u);
    CancelInvoke(*owner, "Beat");
    rt.StepSeconds(2.0);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(InvokeTest, CallDiesWithItsOwnerButOutlivesDeactivation)
{
    Invoke(*owner, "A", 0.1f, [this] { Note("a"); });
    owner->GetObject().SetActive(false);
    rt.StepSeconds(0.2);
    EXPECT_EQ(log.size(), 1u);

    Invoke(*owner, "B", 0.0f, [this] { Note("b"); });
    Object::Destroy(&owner->GetObject());
    rt.Step(3);
    EXPECT_EQ(log.size(), 1u); // destroyed in the frame it was due: never runs
}

TEST_F(InvokeTest, CallCancellingALaterOneOfTheSameStep)
{
    Invoke(*owner, "First", 0.0f,
           [this]
           {
               Note("first");
               CancelInvoke(*owner, "Second");
           });
    Invoke(*owner, "Second", 0.0f, [this] { Note("second"); });
    rt.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
}

TEST(IdleSkipping, ClockJumpsToTheNextTimedWaitOnlyWhenAllowed)
{
    Runtime rt;
    auto* owner = Object::Create("o")->AddComponent<Owner>();
    int fired = 0;
    Invoke(*owner, "Far", 10.0f, [&] { ++fired; });
    rt.Step(1);
    EXPECT_EQ(fired, 0);
    rt.SetIdleSkipping(true);
    rt.Step(1); // one long frame straight to the due moment
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(Time::time, 10.0, 1e-6);
    EXPECT_EQ(Time::frameCount, 2);

    bool busy = true;
    rt.AddIdleVeto([&] { return busy; });
    Invoke(*owner, "Again", 10.0f, [&] { ++fired; });
    rt.Step(1);
    EXPECT_NEAR(Time::deltaTime, 1.0 / 30.0, 1e-6); // vetoed: the fixed step
}

// A call runs in place, not from a copy. Catches a call that frees its own function (and what it
// captured) while still running, when it cancels itself, replaces itself by name or destroys its
// owner; the sanitizer build reads freed memory there.
TEST_F(InvokeTest, ACallThatCancelsOrReplacesItselfRunsToItsEnd)
{
    auto word = std::make_shared<std::string>("first");
    InvokeRepeating(*owner, "Self", 0.0f, 0.1f,
                    [this, word]
                    {
                        CancelInvoke(*owner, "Self");
                        Invoke(*owner, "Self", 0.0f, [this] { Note("replacement"); });
                        Note(*word);
                    });
    Owner* doomed = Object::Create("doomed")->AddComponent<Owner>();
    auto last = std::make_shared<std::string>("last words");
    Invoke(*doomed, "Bye", 0.0f,
           [this, doomed, last]
           {
               Object::Destroy(&doomed->GetObject());
               CancelInvoke(*doomed);
               Note(*last);
           });
    word.reset();
    last.reset();
    rt.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "last words@1", "replacement@2"}));
}

// Fault: a call that is cancelled, has run its only time or has lost its owner keeps its function,
// and what that captured, alive until some other call happens to run.
TEST_F(InvokeTest, FinishedCallsLetGoOfWhatTheyCaptured)
{
    enum class End
    {
        CancelledByName,
        CancelledAll,
        RanOnce,
        OwnerDestroyed,
    };
    for (End end : {End::CancelledByName, End::CancelledAll, End::RanOnce, End::OwnerDestroyed})
    {
        Owner* own = Object::Create("own")->AddComponent<Owner>();
        auto held = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = held;
        Invoke(*own, "Held", end == End::RanOnce ? 0.0f : 10.0f, [held] { ++*held; });
        held.reset();
        // Due long after the test: nothing else runs in the frames looked at.
        Invoke(*owner, "Later", 10.0f, [] {});
        rt.Step(1);
        switch (end)
        {
        case End::CancelledByName:
            CancelInvoke(*own, "Held");
            break;
        case End::CancelledAll:
            CancelInvoke(*own);
            break;
        case End::RanOnce:
            break;
        case End::OwnerDestroyed:
            Object::Destroy(&own->GetObject());
            break;
        }
        rt.Step(2);
        EXPECT_TRUE(watch.expired()) << "case " << static_cast<int>(end);
        if (end != End::OwnerDestroyed)
        {
            Object::Destroy(&own->GetObject());
        }
        CancelInvoke(*owner);
        rt.Step(1);
    }
}
