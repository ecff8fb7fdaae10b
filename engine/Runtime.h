#pragma once

#include "engine/Input.h"
#include "engine/Invoke.h"
#include "engine/Scene.h"
#include "engine/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{

class Component;
class Object;
class TweenRunner;
struct LifeToken;

enum class ClockMode
{
    Simulated, // fixed step, as many frames as asked, as fast as the machine goes
    RealTime,  // wall clock, at the target frame rate
};

struct RuntimeOptions
{
    ClockMode clock = ClockMode::Simulated;
    double fixedStep = 1.0 / 30.0; // simulated frame length, seconds
    int targetFrameRate = 30;
};

// Owns the clock, the scenes and the schedulers, and runs frames in a fixed order:
// 1 input, 2 tick, 3 tasks, 4 delayed calls, 5 tweens, 6 late tick (then end-of-frame tasks),
// 7 scene loads and unloads, 8 removal of destroyed objects.
// One runtime is current per process; creating one makes it current.
class Runtime
{
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // Simulated clock: run frames of the fixed step.
    void Step(int frames = 1);
    // Simulated clock: run frames until at least the given simulated seconds have passed.
    void StepSeconds(double seconds);
    // One frame of a given length in seconds (unscaled).
    void RunFrame(double seconds);
    // Real clock: runs frames at the target rate while keepRunning() holds.
    void RunRealTime(const std::function<bool()>& keepRunning);

    // When nothing but timed waits and delayed calls is pending, the next frame may be as long
    // as the time to the earliest of them (headless matches skip idle time this way).
    void SetIdleSkipping(bool enabled) { mIdleSkipping = enabled; }
    bool IdleSkipping() const { return mIdleSkipping; }
    // Per-frame work that must see every fixed step (tweens, per-frame countdowns) can veto skipping.
    void AddIdleVeto(std::function<bool()> busy) { mIdleVetoes.push_back(std::move(busy)); }

    const RuntimeOptions& Options() const { return mOptions; }
    int TargetFrameRate() const { return mOptions.targetFrameRate; }
    void SetTargetFrameRate(int fps) { mOptions.targetFrameRate = fps > 0 ? fps : 30; }
    std::int64_t NowMicros() const { return mTimeMicros; }
    std::int64_t Frame() const { return mFrame; }
    // Which step of the frame is running (0 between frames).
    int Phase() const { return mPhase; }

    SceneManager& Scenes() { return *mScenes; }
    TaskScheduler& Tasks() { return *mTasks; }
    InvokeScheduler& Invokes() { return *mInvokes; }
    TweenRunner& Tweens() { return *mTweens; }
    engine::Input& Input() { return mInput; }

    // Extra work for backends at fixed points: after late tick (drawing), and per frame start.
    void AddFrameEndHook(std::function<void()> hook) { mFrameEndHooks.push_back(std::move(hook)); }

    std::size_t ComponentCount() const { return mLiveComponents; }

    // Runs the disabled and destroyed hooks of a tree and stops its tasks (no freeing).
    static void Teardown(Object& object);
    // An unloaded scene: its objects are freed at the removal step of this frame.
    void RetireScene(std::unique_ptr<Scene> scene);

  private:
    friend class Component;
    friend class Object;

    void Register(Component* c);
    void Unregister(Component* c);
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void RemoveDestroyed();
    void Compact();
    double NextFrameLength() const;

    RuntimeOptions mOptions;
    double mScaledSeconds = 0.0;
    double mUnscaledSeconds = 0.0;
    std::int64_t mTimeMicros = 0;
    std::int64_t mUnscaledMicros = 0;
    std::int64_t mFrame = 0;
    int mPhase = 0;
    bool mIdleSkipping = false;
    std::vector<std::function<bool()>> mIdleVetoes;

    engine::Input mInput;
    std::unique_ptr<TaskScheduler> mTasks;
    std::unique_ptr<InvokeScheduler> mInvokes;
    std::unique_ptr<TweenRunner> mTweens;
    std::unique_ptr<SceneManager> mScenes;

    // The registry slot of a live component that has no per-frame work and is no longer visited.
    static constexpr std::size_t kWithoutFrameWork = SIZE_MAX - 1;
    std::vector<Component*> mComponents; // creation order; null where a component died or left
    std::size_t mLiveComponents = 0;
    std::size_t mDeadSlots = 0;
    std::uint64_t mNextSerial = 1;
    template <class T> struct Doomed
    {
        T* target;
        std::weak_ptr<LifeToken> life;
    };
    std::vector<Doomed<Object>> mDestroyQueue;
    std::vector<Doomed<Component>> mComponentDestroyQueue;
    std::vector<std::unique_ptr<Scene>> mRetiredScenes;
    std::vector<std::function<void()>> mFrameEndHooks;
    bool mShuttingDown = false;
};

} // namespace engine
