// Resumable tasks: waits, ordering, owner lifetime, stopping, nesting.
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{

// Each test starts coroutines on an Owner component, steps the runtime a fixed number of frames,
// and compares the lines the coroutines wrote to a shared log. The fixture owns that log and hands
// its address to each Owner it makes, so entries from several owners land in one sequence and
// their order can be checked. Many entries carry the frame count, which pins a resumption to an
// exact frame. Stopping is checked by stepping on after it and finding that the log has not grown.
struct Owner : Component
{
    std::vector<std::string>* log = nullptr;

    // The tag is taken by value because the coroutine keeps its own copy across the wait; a
    // reference to the caller's temporary string would dangle by the time the second line is
    // logged.
    Task Waits(std::string tag, float seconds)
    {
        log->push_back(tag + ":start");
        co_await Wait(seconds);
        log->push_back(tag + ":after " + std::to_string(Time::frameCount));
    }
    Task Frames(std::string tag, int n)
    {
        // Each pass waits before it logs, so a task started at frame 0 with n = 2 writes at frames
        // 1 and 2, and n = 0 writes nothing.
        for (int i = 0; i < n; ++i)
        {
            co_await NextFrame();
            log->push_back(tag + ":" + std::to_string(Time::frameCount));
        }
    }
    Task Child()
    {
        co_await Wait(0.1f);
        log->push_back("child done");
    }
    Task Parent()
    {
        log->push_back("parent start");
        co_await Child();
        log->push_back("parent resumed " + std::to_string(Time::frameCount));
    }
    Task Instant() { co_return; }
    Task ParentOfInstant()
    {
        co_await Instant();
        log->push_back("no wait for an instant child");
    }
    Task Until(bool* flag)
    {
        // The lambda copies the pointer, not the bool, so a later change to the flag is seen; the
        // bool must outlive the wait.
        co_await WaitUntil([flag] { return *flag; });
        log->push_back("until " + std::to_string(Time::frameCount));
    }
};

class TaskTest : public ::testing::Test
{
protected:
    Runtime rt;
    std::vector<std::string> log;
    Owner* MakeOwner(const char* name = "owner", Object* parent = nullptr)
    {
        auto* o = Object::Create(name, parent)->AddComponent<Owner>();
        // Must be set before a task starts, since StartTask runs the body at once and the body
        // uses the pointer unchecked.
        o->log = &log;
        return o;
    }
};

} // namespace

TEST_F(TaskTest, StartRunsAtOnceUpToTheFirstWait)
{
    Owner* o = MakeOwner();
    const TaskHandle h = o->StartTask(o->Waits("a", 1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
    EXPECT_TRUE(rt.Tasks().IsRunning(h));
    EXPECT_FALSE(o->StartTask(o->Instant()).Valid()); // finished at once: nothing left running
}

TEST_F(TaskTest, WaitSecondsResumesAtTheFirstFrameAtOrPastTheMoment)
{
    Owner* o = MakeOwner();
    o->StartTask(o->Waits("a", 0.1f)); // 3 frames of 1/30 s reach 0.1 s
    o->StartTask(o->Waits("zero", 0.0f));
    rt.Step(1);
    EXPECT_EQ(log.back(), "zero:after 1"); // a zero wait still waits for the next frame
    rt.Step(2);
    EXPECT_EQ(log.back(), "a:after 3");
}

TEST_F(TaskTest, TasksResumeInTheOrderTheyStartedWaiting)
{
    Owner* first = MakeOwner("first");
    Owner* second = MakeOwner("second");
    // The owner created second starts first, so the expected order tells start order apart from
    // creation order.
    second->StartTask(second->Frames("s", 2));
    first->StartTask(first->Frames("f", 2));
    rt.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"s:1", "f:1", "s:2", "f:2"}));
}

TEST_F(TaskTest, TaskStopsForGoodWhenItsObjectIsDeactivated)
{
    Object* parent = Object::Create("parent");
    Owner* o = MakeOwner("child", parent);
    o->StartTask(o->Frames("t", 10));
    rt.Step(1);
    parent->SetActive(false);
    parent->SetActive(true); // back before the next resumption: still stopped
    // A task that was merely paused would add more entries in these five frames, as nine of its
    // ten passes remain.
    rt.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"t:1"}));
    EXPECT_EQ(rt.Tasks().Count(), 0u);

    parent->SetActive(false);
    EXPECT_FALSE(o->StartTask(o->Frames("never", 1)).Valid()); // an inactive owner runs nothing
}

TEST_F(TaskTest, TaskStopsWhenItsOwnerIsDestroyedAndNeverResumesAfter)
{
    Owner* o = MakeOwner();
    o->StartTask(o->Frames("t", 10));
    rt.Step(1);
    Object::Destroy(&o->GetObject());
    rt.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"t:1"}));
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

TEST_F(TaskTest, DisablingTheComponentAloneKeepsItsTasks)
{
    Owner* o = MakeOwner();
    o->StartTask(o->Frames("t", 2));
    o->SetEnabled(false);
    rt.Step(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TaskTest, StopByHandleAndStopAll)
{
    Owner* o = MakeOwner();
    const TaskHandle a = o->StartTask(o->Frames("a", 5));
    o->StartTask(o->Frames("b", 5));
    rt.Step(1);
    o->StopTask(a);
    rt.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
    o->StopAllTasks();
    rt.Step(2);
    // Still three entries: b had three passes left and would have logged in both of these frames.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TaskTest, AwaitingATaskResumesTheParentWhenTheChildEnds)
{
    Owner* o = MakeOwner();
    o->StartTask(o->Parent());
    rt.Step(3); // the child's 0.1 s ends at frame 3
    // The parent logs frame 3, the frame in which the child's wait ends, so returning from a child
    // costs no extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child done", "parent resumed 3"}));
    o->StartTask(o->ParentOfInstant());
    EXPECT_EQ(log.back(), "no wait for an instant child");
}

TEST_F(TaskTest, WaitUntilIsTestedFromTheNextFrame)
{
    Owner* o = MakeOwner();
    bool flag = true;
    o->StartTask(o->Until(&flag));
    // The flag is already true, yet starting the task does not run past the wait.
    EXPECT_TRUE(log.empty());
    rt.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until 1"}));
}

TEST_F(TaskTest, EndOfFrameResumesInTheSameFrameAfterLateTick)
{
    struct Late : Component
    {
        std::vector<std::string>* log = nullptr;
        void LateTick() override { log->push_back("late"); }
        Task Run()
        {
            co_await EndOfFrame();
            log->push_back("end");
            co_await EndOfFrame(); // asked for during the end-of-frame step: the next frame's
            log->push_back("end " + std::to_string(Time::frameCount));
        }
        void Tick() override
        {
            if (Time::frameCount == 1)
            {
                StartTask(Run());
            }
        }
    };
    auto* l = Object::Create("late")->AddComponent<Late>();
    l->log = &log;
    rt.Step(2);
    // Frame 1 gives "late" then "end", because Tick starts the task before LateTick runs; frame 2
    // gives "late" then "end 2".
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end", "late", "end 2"}));
}

TEST_F(TaskTest, TaskStoppingItselfFromInsideIsSafe)
{
    struct SelfStop : Component
    {
        int steps = 0;
        Task Run()
        {
            for (;;)
            {
                ++steps;
                if (steps == 2)
                {
                    // The first step runs inside StartTask and the second in frame 1. The call
                    // returns into the running body, which goes on to the next wait and is not
                    // resumed from it, so steps stays at 2.
                    StopAllTasks();
                }
                co_await NextFrame();
            }
        }
    };
    auto* s = Object::Create("s")->AddComponent<SelfStop>();
    s->StartTask(s->Run());
    rt.Step(5);
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}
