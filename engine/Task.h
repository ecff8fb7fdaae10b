#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>

namespace engine
{

class Component;
class TaskScheduler;
struct LifeToken;

// What a suspended task waits for.
enum class WaitKind
{
    None,       // just started: runs at once when started
    NextFrame,  // the next frame's task step
    Seconds,    // scaled time reaches a moment
    EndOfFrame, // after the late tick of this frame
    Until,      // a predicate turns true (checked at each task step)
    Child,      // another task has finished
};

struct TaskState;

// A resumable task: a C++20 coroutine stepped by the runtime's frame loop.
// Write `engine::Task Name() { co_await engine::Wait(2.0f); ... }` and start it with
// `component.StartTask(Name())`. Until started it does nothing.
class [[nodiscard]] Task
{
  public:
    struct promise_type
    {
        WaitKind waitKind = WaitKind::None;
        std::int64_t waitUntilMicros = 0;
        std::int64_t waitFrame = 0;
        std::function<bool()> predicate;
        std::shared_ptr<TaskState> child;
        Component* owner = nullptr;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : mHandle(h) {}
    Task(Task&& o) noexcept : mHandle(o.mHandle) { o.mHandle = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(mHandle); }
    Handle Release()
    {
        Handle h = mHandle;
        mHandle = {};
        return h;
    }

    // Awaiting a task starts it under the same owner and resumes when it has finished.
    struct ChildAwaiter
    {
        Task& child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{*this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

  private:
    Handle mHandle;
};

// A started task, as its owner can stop it.
struct TaskHandle
{
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

// Suspends for the given scaled seconds (at least until the next frame).
struct Wait
{
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends until the next frame's task step.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends until the end of this frame, after the late tick.
struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends until the predicate is true; it is first tested in the next frame's task step.
struct WaitUntil
{
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Shared between a running task's scheduler entry and whoever waits on it.
struct TaskState
{
    std::uint64_t id = 0;
    bool done = false;
};

// Runs the tasks of one runtime: resumes them at the task step in the order they started waiting.
class TaskScheduler
{
  public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first wait; returns an invalid handle if it finished.
    TaskHandle Start(Component& owner, Task task);
    void Stop(TaskHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(TaskHandle handle) const;
    std::shared_ptr<TaskState> State(TaskHandle handle) const;
    std::size_t Count() const { return mEntries.size(); }

    // Frame step 3 (and the end-of-frame step after late tick).
    void Step(std::int64_t frame, std::int64_t nowMicros);
    void StepEndOfFrame(std::int64_t frame);
    void Clear();

    // True when every pending task waits only on time; its earliest wake-up is reported.
    bool OnlyTimedWaits(std::int64_t& earliestMicros) const;

  private:
    struct Entry
    {
        Task::Handle handle;
        std::uint64_t id = 0;
        mutable std::shared_ptr<TaskState> state; // made only when someone asks to watch the task
        const Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerLife;
        bool stopped = false;
        bool running = false;
    };
    using List = std::list<Entry>;

    bool OwnerGone(const Entry& e) const;
    bool Ready(const Entry& e, std::int64_t frame, std::int64_t nowMicros) const;
    // Resumes one entry; returns true if it should be removed.
    bool Resume(List::iterator it);
    void Finish(List::iterator it);
    // Runs a new task up to its first wait; false when it finished (or was stopped) on the way.
    bool RunFresh(List::iterator it);
    void Sweep(); // frees entries stopped while the list was being stepped
    static void MarkDone(Entry& e);

    List mEntries;
    // Finished entries' nodes, emptied, for the next tasks: most tasks are short.
    List mSpare;
    std::uint64_t mNextId = 1;
    bool mStepping = false;
};

} // namespace engine
