/*
 * Runs coroutine tasks for components from one list of entries. Start resumes a new task at once;
 * when it awaits something, the awaiter records the wait in the coroutine's promise, and Step or
 * StepEndOfFrame later checks that record to decide whether to resume it. The scheduler owns a
 * coroutine frame from Start until Finish destroys it. While the list is being stepped, stopping a
 * task only marks it and Sweep frees it afterwards, so a stop can't invalidate the stepping loop's
 * iterators.
 */
#include "engine/Task.h"

#include "engine/Object.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine
{

Task& Task::operator=(Task&& o) noexcept
{
    if (this != &o)
    {
        if (mHandle)
        {
            mHandle.destroy();
        }
        mHandle = o.mHandle;
        o.mHandle = {};
    }
    return *this;
}

Task::~Task()
{
    // Start releases the handle it is given, so only a frame that was never started is still here
    // to destroy.
    if (mHandle)
    {
        mHandle.destroy();
    }
}

bool Task::ChildAwaiter::await_suspend(Handle parent)
{
    Component* owner = parent.promise().owner;
    TaskScheduler& scheduler = Runtime::Current().Tasks();
    const TaskHandle started = scheduler.Start(*owner, std::move(child));
    // The handle is also invalid when the owner's object is inactive or the child was stopped
    // during its first run; the parent carries on in those cases too.
    if (!started.Valid())
    {
        return false; // finished without waiting: carry on at once
    }
    auto& p = parent.promise();
    p.waitKind = WaitKind::Child;
    // The shared state outlives the child's entry, so the parent can still read done after Finish
    // has emptied that entry for reuse.
    p.child = scheduler.State(started);
    p.waitFrame = Runtime::Current().Frame();
    return true;
}

void Wait::await_suspend(Task::Handle h) const
{
    auto& p = h.promise();
    Runtime& rt = Runtime::Current();
    p.waitKind = WaitKind::Seconds;
    p.waitFrame = rt.Frame();
    const double s = std::max(0.0f, seconds);
    // Wait(0.5f) begun at 5,000,000 ends at 5,500,000. Negative seconds count as zero, and Ready
    // still asks for a later frame.
    p.waitUntilMicros = rt.NowMicros() + RoundToInt64(s * 1e6);
}

void NextFrame::await_suspend(Task::Handle h) const
{
    auto& p = h.promise();
    p.waitKind = WaitKind::NextFrame;
    p.waitFrame = Runtime::Current().Frame();
}

void EndOfFrame::await_suspend(Task::Handle h) const
{
    auto& p = h.promise();
    p.waitKind = WaitKind::EndOfFrame;
    p.waitFrame = Runtime::Current().Frame();
}

void WaitUntil::await_suspend(Task::Handle h)
{
    auto& p = h.promise();
    p.waitKind = WaitKind::Until;
    p.waitFrame = Runtime::Current().Frame();
    // Ready treats an empty predicate as true, so such a wait ends at the next frame's task step.
    p.predicate = std::move(predicate);
}

TaskScheduler::~TaskScheduler()
{
    Clear();
}

void TaskScheduler::Clear()
{
    for (Entry& e : mEntries)
    {
        MarkDone(e);
        if (e.handle && !e.running)
        {
            e.handle.destroy();
        }
    }
    mEntries.clear();
    mSpare.clear();
}

void TaskScheduler::MarkDone(Entry& e)
{
    if (e.state)
    {
        e.state->done = true;
    }
}

TaskHandle TaskScheduler::Start(Component& owner, Task task)
{
    Task::Handle h = task.Release();
    if (!h)
    {
        return {};
    }
    // Must be set before the first resume: a task that awaits a child at once reads its owner from
    // here.
    h.promise().owner = &owner;
    if (mSpare.empty())
    {
        mEntries.emplace_back();
    }
    else
    {
        mEntries.splice(mEntries.end(), mSpare, mSpare.begin());
    }
    auto it = std::prev(mEntries.end());
    Entry& e = *it;
    e.handle = h;
    e.id = mNextId++;
    e.owner = &owner;
    e.ownerLife = owner.LifeHandle();
    const TaskHandle handle{e.id};
    // A task on an inactive object never runs, as a task on a deactivated one stops.
    if (!owner.GetObject().ActiveInHierarchy())
    {
        Finish(it);
        return {};
    }
    return RunFresh(it) ? handle : TaskHandle{};
}

bool TaskScheduler::RunFresh(List::iterator it)
{
    it->running = true;
    it->handle.resume();
    it->running = false;
    // A task can stop itself while it runs. Stop then only marks the entry, and the frame is
    // destroyed here, after control has left it.
    if (it->handle.done() || it->stopped)
    {
        Finish(it);
        return false;
    }
    // It starts waiting now: behind everything that waited before it.
    mEntries.splice(mEntries.end(), mEntries, it);
    return true;
}

void TaskScheduler::Finish(List::iterator it)
{
    // Has to come before the state is reset, or a parent waiting on this task would never see it
    // done.
    MarkDone(*it);
    it->handle.destroy();
    Entry& e = *it;
    e.handle = {};
    e.id = 0;
    e.state.reset();
    e.owner = nullptr;
    e.ownerLife.reset();
    e.stopped = false;
    e.running = false;
    constexpr std::size_t kMaxSpare = 32;
    // Splicing moves the node without allocating, but the iterator then belongs to mSpare, so
    // loops over mEntries take the next iterator before calling Finish.
    if (mSpare.size() < kMaxSpare)
    {
        mSpare.splice(mSpare.end(), mEntries, it);
    }
    else
    {
        mEntries.erase(it);
    }
}

void TaskScheduler::Stop(TaskHandle handle)
{
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
    {
        if (it->id == handle.id)
        {
            it->stopped = true;
            // Set at once, even if the entry is freed later, so a waiting parent needn't wait for
            // the sweep.
            MarkDone(*it);
            if (!it->running && !mStepping)
            {
                Finish(it);
            }
            return;
        }
    }
}

void TaskScheduler::StopAll(const Component& owner)
{
    for (auto it = mEntries.begin(); it != mEntries.end();)
    {
        auto next = std::next(it);
        if (it->owner == &owner && !it->stopped)
        {
            it->stopped = true;
            MarkDone(*it);
            if (!it->running && !mStepping)
            {
                Finish(it);
            }
        }
        it = next;
    }
}

bool TaskScheduler::IsRunning(TaskHandle handle) const
{
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

std::shared_ptr<TaskState> TaskScheduler::State(TaskHandle handle) const
{
    for (const Entry& e : mEntries)
    {
        if (e.id == handle.id)
        {
            if (!e.state)
            {
                e.state = std::make_shared<TaskState>();
                e.state->id = e.id;
                e.state->done = e.stopped;
            }
            return e.state;
        }
    }
    return nullptr;
}

bool TaskScheduler::OwnerGone(const Entry& e) const
{
    // The order matters: owner is a raw pointer and may be read only once ownerLife shows that the
    // component still exists.
    return e.ownerLife.expired() || e.owner->IsPendingDestroy() || !e.owner->GetObject().ActiveInHierarchy();
}

bool TaskScheduler::Ready(const Entry& e, std::int64_t frame, std::int64_t nowMicros) const
{
    const auto& p = e.handle.promise();
    switch (p.waitKind)
    {
    case WaitKind::None:
    case WaitKind::NextFrame:
        // A wait begun in frame 10 is ready from frame 11, even if frame 10's task step is still
        // to come.
        return frame > p.waitFrame;
    case WaitKind::Seconds:
        return frame > p.waitFrame && nowMicros >= p.waitUntilMicros;
    case WaitKind::Until:
        return frame > p.waitFrame && (!p.predicate || p.predicate());
    case WaitKind::Child:
        // No frame check here: a parent placed behind its child in the list resumes in the same
        // step in which the child finishes, otherwise in a later one.
        return !p.child || p.child->done;
    case WaitKind::EndOfFrame:
        // These waits are resumed only by StepEndOfFrame, which uses its own test.
        return false;
    }
    return false;
}

bool TaskScheduler::Resume(List::iterator it)
{
    it->running = true;
    it->handle.resume();
    it->running = false;
    return it->handle.done() || it->stopped;
}

namespace
{
template <class ReadyFn, class List, class Resume, class Finish, class Gone>
void StepList(List& entries, ReadyFn ready, Resume resume, Finish finish, Gone gone)
{
    if (entries.empty())
    {
        return;
    }
    // Entries that start waiting during this step land behind the last one and wait for the next.
    auto last = std::prev(entries.end());
    auto it = entries.begin();
    bool more = true;
    while (more)
    {
        auto next = std::next(it);
        // Compared before the entry runs, since resuming may move it to the back. With A and B
        // listed, A waiting again gives B, A; the loop still ends after B, so A runs once.
        more = it != last;
        // Tested before ready, so a predicate isn't called once its owner is gone.
        if (it->stopped || gone(*it))
        {
            finish(it);
        }
        else if (ready(*it))
        {
            if (resume(it))
            {
                finish(it);
            }
            else
            {
                entries.splice(entries.end(), entries, it);
            }
        }
        it = next;
    }
}
} // namespace

void TaskScheduler::Step(std::int64_t frame, std::int64_t nowMicros)
{
    mStepping = true;
    StepList(
        mEntries, [&](const Entry& e) { return Ready(e, frame, nowMicros); },
        [&](List::iterator i) { return Resume(i); }, [&](List::iterator i) { Finish(i); },
        [&](const Entry& e) { return OwnerGone(e); });
    mStepping = false;
    Sweep();
}

void TaskScheduler::StepEndOfFrame(std::int64_t frame)
{
    mStepping = true;
    StepList(
        mEntries,
        [&](const Entry& e)
        {
            const auto& p = e.handle.promise();
            // Unlike the other waits, this one can end in the frame it began in.
            return p.waitKind == WaitKind::EndOfFrame && p.waitFrame <= frame;
        },
        [&](List::iterator i) { return Resume(i); }, [&](List::iterator i) { Finish(i); },
        [&](const Entry& e) { return OwnerGone(e); });
    mStepping = false;
    Sweep();
}

void TaskScheduler::Sweep()
{
    for (auto it = mEntries.begin(); it != mEntries.end();)
    {
        auto next = std::next(it);
        // Catches entries that were stopped after the loop had passed them.
        if (it->stopped && !it->running)
        {
            Finish(it);
        }
        it = next;
    }
}

bool TaskScheduler::OnlyTimedWaits(std::int64_t& earliestMicros) const
{
    // Stays at this value when no task waits on time; an empty list also returns true.
    earliestMicros = INT64_MAX;
    for (const Entry& e : mEntries)
    {
        if (e.stopped)
        {
            continue;
        }
        const auto& p = e.handle.promise();
        // Child waits are passed over because the child has its own entry here, whose wait decides
        // the answer.
        if (p.waitKind == WaitKind::Seconds)
        {
            earliestMicros = std::min(earliestMicros, p.waitUntilMicros);
        }
        else if (p.waitKind != WaitKind::Child)
        {
            return false;
        }
    }
    return true;
}

} // namespace engine
