#pragma once

#include "engine/Input.h"
#include "engine/Invoke.h"
#include "engine/Scene.h"
#include "engine/Task.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{

class ClipPlayer;
class Component;
class Object;
class TweenRunner;
struct LifeToken;

// Rounds to the nearest whole number, halves away from zero, exactly as std::llround does, but
// inline: the clock and every timed wait round seconds to microseconds.
inline std::int64_t RoundToInt64(double x)
{
    if (!(std::fabs(x) < 9.0e18))
    {
        return std::llround(x); // out of range or not a number: the library's answer
    }
    const auto whole = static_cast<std::int64_t>(x);    // towards zero
    const double rest = x - static_cast<double>(whole); // exact
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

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

    // Asked for everywhere, many times a frame: kept inline.
    static Runtime& Current() { return *sCurrent; }
    static bool Exists() { return sCurrent != nullptr; }

    // Simulated clock: run frames of the fixed step.
    void Step(int frames = 1);
    // Simulated clock: run frames until at least the given simulated seconds have passed.
    void StepSeconds(double seconds);
    // One frame of a given length in seconds (unscaled).
    void RunFrame(double seconds);
    // Real clock: runs frames at the target rate while keepRunning() holds.
    void RunRealTime(const std::function<bool()>& keepRunning);

    // When nothing but timed waits, delayed calls and tweens is pending, the next frame may be as
    // long as the time to the earliest of them (headless matches skip idle time this way). While a
    // tween runs, a frame spans whole fixed steps, ending where stepping would have met the next
    // wait, call or tween event, so everything happens at the moment it would have.
    void SetIdleSkipping(bool enabled) { mIdleSkipping = enabled; }
    bool IdleSkipping() const { return mIdleSkipping; }
    // Whether a running tween or a clip playing out only bounds the jump (on) or holds the clock
    // to single steps (off). Off where something reads what they show in between their events,
    // frame by frame: a scripted person looking at the screen may act on a fade or a count-up
    // half way.
    void SetTweensBoundIdleJumps(bool enabled) { mTweensBoundJumps = enabled; }
    bool TweensBoundIdleJumps() const { return mTweensBoundJumps; }
    // Per-frame work that must see every fixed step (tweens, per-frame countdowns) can veto skipping.
    void AddIdleVeto(std::function<bool()> busy) { mIdleVetoes.push_back(std::move(busy)); }
    const std::vector<std::function<bool()>>& IdleVetoes() const { return mIdleVetoes; }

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

    // Clip players playing a sequence once, whose end an idle jump must not pass: a clip's end is
    // an event like a tween's completion. Includes ones that stopped since (they are dropped at
    // the next look).
    std::size_t PlayingClipCount() const { return mPlayingClips.size(); }

    std::size_t ComponentCount() const { return mLiveComponents; }
    // Components the tick and late-tick walks visit: enabled, on active objects, and not yet
    // known to have no per-frame work.
    std::size_t FrameWalkSize() const { return mInAnyWalk; }
    // The components the tick walk holds now, in creation order: live ones with per-frame work
    // that are not asleep (a playing clip player is among them, an idle one is not). For reading
    // between frames; it changes as components come and go.
    const std::vector<Component*>& TickWalk() const { return mFrameLists[kTickWalk]; }
    // Changes whenever any component joins or leaves the walk.
    std::uint64_t FrameWalkVersion() const { return mFrameListVersion; }

    // Runs the disabled and destroyed hooks of a tree and stops its tasks (no freeing).
    static void Teardown(Object& object);
    // An unloaded scene: its objects are freed at the removal step of this frame.
    void RetireScene(std::unique_ptr<Scene> scene);

  private:
    static inline Runtime* sCurrent = nullptr;

    friend class ClipPlayer;
    friend class Component;
    friend class Object;

    void Register(Component* c);
    void Unregister(Component* c);
    // A component's enabled state as hooks see it changed: it joins or leaves the frame walk.
    static void LiveChanged(Component& c);
    void FrameListAdd(Component* c, int walk);
    void FrameListRemove(Component* c, int walk);
    void FrameListsAdd(Component* c);
    void FrameListsRemove(Component* c);
    // Visits a frame list in creation order up to (not including) the given serial; the list may
    // change under a visit, and the walk goes on after the last component it visited.
    template <class Visit> void WalkFrameList(int walk, std::uint64_t serialLimit, Visit visit);
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void RemoveDestroyed();
    double NextFrameLength();
    // Fixed steps until the first playing clip plays out (false when none plays once). Forgets
    // the clips that no longer play.
    bool StepsToClipEnd(double scaledStep, std::int64_t& steps);
    void ListPlayingClip(ClipPlayer& clip);
    // Drops the clips that died or no longer play out.
    void PrunePlayingClips();
    // Whole fixed steps until the scaled clock reaches a moment, at least one.
    std::int64_t StepsUntil(std::int64_t micros, double step, double scale) const;

    RuntimeOptions mOptions;
    double mScaledSeconds = 0.0;
    double mUnscaledSeconds = 0.0;
    std::int64_t mTimeMicros = 0;
    std::int64_t mUnscaledMicros = 0;
    std::int64_t mFrame = 0;
    int mPhase = 0;
    bool mIdleSkipping = false;
    bool mTweensBoundJumps = true;
    std::vector<std::function<bool()>> mIdleVetoes;
    struct PlayingClip
    {
        ClipPlayer* clip;
        std::weak_ptr<LifeToken> life;
    };
    std::vector<PlayingClip> mPlayingClips;
    std::size_t mPlayingClipsPruneAt = 16;

    engine::Input mInput;
    std::unique_ptr<TaskScheduler> mTasks;
    std::unique_ptr<InvokeScheduler> mInvokes;
    std::unique_ptr<TweenRunner> mTweens;
    std::unique_ptr<SceneManager> mScenes;

    // Live components with (possibly) per-frame work, by creation serial, one list for the tick
    // walk and one for the late tick. Components on inactive objects, disabled ones and classes
    // found without that tick stay out, so a walk's cost follows what runs, not how many widgets
    // the scene holds. A component stays in the tick list until its first frame has run.
    static constexpr int kTickWalk = 0;
    static constexpr int kLateWalk = 1;
    std::vector<Component*> mFrameLists[2];
    std::uint64_t mFrameListVersion = 0;
    std::size_t mInAnyWalk = 0;
    std::size_t mLiveComponents = 0;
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
