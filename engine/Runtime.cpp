#include "engine/Runtime.h"

#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine
{

namespace
{
std::int64_t ToMicros(double seconds)
{
    return RoundToInt64(seconds * 1e6);
}
} // namespace

Runtime::Runtime(RuntimeOptions options) : mOptions(options)
{
    if (mOptions.fixedStep <= 0.0)
    {
        mOptions.fixedStep = 1.0 / 30.0;
    }
    sCurrent = this;
    Time::deltaTime = 0.0f;
    Time::unscaledDeltaTime = 0.0f;
    Time::time = 0.0;
    Time::unscaledTime = 0.0;
    Time::timeScale = 1.0f;
    Time::frameCount = 0;
    mTasks = std::make_unique<TaskScheduler>();
    mInvokes = std::make_unique<InvokeScheduler>();
    mTweens = std::make_unique<TweenRunner>();
    mScenes = std::make_unique<SceneManager>();
}

Runtime::~Runtime()
{
    mShuttingDown = true;
    // Announce the end to every live component, then free: tasks first, since their frames may
    // hold references into the objects. Every task goes at once here, instead of each owner's
    // being looked for among all of them as the owners are announced.
    mTasks->Clear();
    for (Scene* s : mScenes->LoadedScenes())
    {
        for (const auto& root : s->Roots())
        {
            Teardown(*root);
        }
    }
    for (const auto& root : mScenes->Persistent().Roots())
    {
        Teardown(*root);
    }
    mTasks->Clear();
    mInvokes->Clear();
    mTweens->Clear();
    mDestroyQueue.clear();
    mComponentDestroyQueue.clear();
    mRetiredScenes.clear();
    mScenes->Clear();
    if (sCurrent == this)
    {
        sCurrent = nullptr;
    }
}

void Runtime::Register(Component* c)
{
    if (c->mRegistered)
    {
        return;
    }
    c->mRegistered = true;
    c->mRegistrySerial = mNextSerial++;
    ++mLiveComponents;
    if (c->mLiveEnabled)
    {
        FrameListsAdd(c);
    }
}

void Runtime::Unregister(Component* c)
{
    FrameListsRemove(c);
    c->mRegistered = false;
    --mLiveComponents;
}

void Runtime::LiveChanged(Component& c)
{
    if (!c.mRegistered || !Exists())
    {
        return;
    }
    if (c.mLiveEnabled)
    {
        Current().FrameListsAdd(&c);
    }
    else
    {
        Current().FrameListsRemove(&c);
    }
}

void Runtime::FrameListsAdd(Component* c)
{
    FrameListAdd(c, kTickWalk);
    FrameListAdd(c, kLateWalk);
}

void Runtime::FrameListsRemove(Component* c)
{
    FrameListRemove(c, kTickWalk);
    FrameListRemove(c, kLateWalk);
}

void Runtime::FrameListAdd(Component* c, int walk)
{
    if (c->mInWalk[walk] || c->mNoWork[walk] || (walk == kTickWalk && c->mTickAsleep))
    {
        return;
    }
    if (!c->mInWalk[1 - walk])
    {
        ++mInAnyWalk;
    }
    c->mInWalk[walk] = true;
    ++mFrameListVersion;
    std::vector<Component*>& list = mFrameLists[walk];
    // New components come last: the common case appends.
    if (list.empty() || list.back()->mRegistrySerial < c->mRegistrySerial)
    {
        list.push_back(c);
        return;
    }
    auto it = std::lower_bound(list.begin(), list.end(), c->mRegistrySerial,
                               [](const Component* a, std::uint64_t s) { return a->mRegistrySerial < s; });
    list.insert(it, c);
}

void Runtime::FrameListRemove(Component* c, int walk)
{
    if (!c->mInWalk[walk])
    {
        return;
    }
    c->mInWalk[walk] = false;
    if (!c->mInWalk[1 - walk])
    {
        --mInAnyWalk;
    }
    ++mFrameListVersion;
    std::vector<Component*>& list = mFrameLists[walk];
    auto it = std::lower_bound(list.begin(), list.end(), c->mRegistrySerial,
                               [](const Component* a, std::uint64_t s) { return a->mRegistrySerial < s; });
    if (it != list.end() && *it == c)
    {
        list.erase(it);
    }
}

template <class Visit> void Runtime::WalkFrameList(int walk, std::uint64_t serialLimit, Visit visit)
{
    const std::vector<Component*>& list = mFrameLists[walk];
    std::uint64_t last = 0;
    std::size_t i = 0;
    std::uint64_t seen = mFrameListVersion;
    for (;;)
    {
        if (seen != mFrameListVersion)
        {
            // Something joined or left during a visit: resume after the last one visited.
            seen = mFrameListVersion;
            i = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), last,
                                                          [](std::uint64_t s, const Component* a)
                                                          { return s < a->mRegistrySerial; }) -
                                         list.begin());
        }
        if (i >= list.size())
        {
            return;
        }
        Component* c = list[i++];
        if (c->mRegistrySerial >= serialLimit)
        {
            return; // made during this frame
        }
        last = c->mRegistrySerial;
        visit(c);
    }
}

void Runtime::QueueDestroy(Object* o)
{
    mDestroyQueue.push_back({o, o->LifeHandle()});
}

void Runtime::QueueDestroy(Component* c)
{
    mComponentDestroyQueue.push_back({c, c->LifeHandle()});
}

void Runtime::RetireScene(std::unique_ptr<Scene> scene)
{
    for (const auto& root : scene->Roots())
    {
        Object::Destroy(root.get());
    }
    mRetiredScenes.push_back(std::move(scene));
}

void Runtime::Teardown(Object& object)
{
    for (std::size_t i = 0; i < object.mComponents.size(); ++i)
    {
        Component* c = object.mComponents[i].get();
        if (c->mLiveEnabled)
        {
            c->mLiveEnabled = false;
            LiveChanged(*c);
            c->OnDisabled();
        }
        if (Runtime::Exists() && !Runtime::Current().mShuttingDown)
        {
            Runtime::Current().Tasks().StopAll(*c);
        }
        if (!c->mDestroyedHookRun)
        {
            c->mDestroyedHookRun = true;
            c->OnDestroyed();
        }
    }
    for (std::size_t i = 0; i < object.mChildren.size(); ++i)
    {
        Teardown(*object.mChildren[i]);
    }
}

void Runtime::RemoveDestroyed()
{
    // Hooks may destroy more; loop until nothing is queued.
    while (!mDestroyQueue.empty() || !mComponentDestroyQueue.empty())
    {
        std::vector<Doomed<Component>> components;
        components.swap(mComponentDestroyQueue);
        for (const auto& d : components)
        {
            if (d.life.expired() || d.target->mObject->mPendingDestroy)
            {
                continue; // goes with its object
            }
            Component* c = d.target;
            if (c->mLiveEnabled)
            {
                c->mLiveEnabled = false;
                LiveChanged(*c);
                c->OnDisabled();
            }
            mTasks->StopAll(*c);
            if (!c->mDestroyedHookRun)
            {
                c->mDestroyedHookRun = true;
                c->OnDestroyed();
            }
            auto& list = c->mObject->mComponents;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end())
            {
                list.erase(it);
            }
        }

        std::vector<Doomed<Object>> objects;
        objects.swap(mDestroyQueue);
        for (const auto& d : objects)
        {
            if (!d.life.expired())
            {
                Teardown(*d.target);
            }
        }
        for (const auto& d : objects)
        {
            if (d.life.expired())
            {
                continue;
            }
            Object* o = d.target;
            if (o->mParent != nullptr && o->mParent->mPendingDestroy)
            {
                continue; // an ancestor is queued and frees it
            }
            if (o->mParent != nullptr)
            {
                auto& siblings = o->mParent->mChildren;
                auto it = std::find_if(siblings.begin(), siblings.end(),
                                       [o](const auto& p) { return p.get() == o; });
                if (it != siblings.end())
                {
                    siblings.erase(it);
                }
            }
            else if (o->mScene != nullptr)
            {
                std::unique_ptr<Object> owned = o->mScene->TakeRoot(o);
                owned.reset();
            }
        }
    }
    mRetiredScenes.clear();
}

std::int64_t Runtime::StepsUntil(std::int64_t micros, double step, double scale) const
{
    const double stepScaled = step * scale;
    if (!(stepScaled > 0.0))
    {
        return INT64_MAX;
    }
    // As RunFrame sums and rounds the clock, so the frame found is the one stepping would reach.
    auto reaches = [&](std::int64_t k)
    { return RoundToInt64((mScaledSeconds + static_cast<double>(k) * step * scale) * 1e6) >= micros; };
    const double gap = static_cast<double>(micros) / 1e6 - mScaledSeconds;
    auto k = static_cast<std::int64_t>(std::clamp(std::ceil(gap / stepScaled), 1.0, 1e9));
    while (k > 1 && reaches(k - 1))
    {
        --k;
    }
    while (!reaches(k) && k < 1000000000)
    {
        ++k;
    }
    return k;
}

void Runtime::PrunePlayingClips()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mPlayingClips.size(); ++i)
    {
        const PlayingClip entry = mPlayingClips[i];
        if (entry.life.expired())
        {
            continue;
        }
        if (!entry.clip->PlaysOnce())
        {
            entry.clip->mListedPlaying = false;
            continue;
        }
        mPlayingClips[kept++] = entry;
    }
    mPlayingClips.resize(kept);
    // Without idle skipping nothing looks at the list each frame: it is cleaned as it grows.
    mPlayingClipsPruneAt = std::max<std::size_t>(16, 2 * kept);
}

void Runtime::ListPlayingClip(ClipPlayer& clip)
{
    if (mPlayingClips.size() >= mPlayingClipsPruneAt)
    {
        PrunePlayingClips();
    }
    mPlayingClips.push_back({&clip, clip.LifeHandle()});
}

bool Runtime::StepsToClipEnd(double scaledStep, std::int64_t& steps)
{
    PrunePlayingClips();
    steps = INT64_MAX;
    for (const PlayingClip& entry : mPlayingClips)
    {
        // One that does not tick now keeps no time; it is looked at again once it does.
        if (entry.clip->IsActiveAndEnabled() && !entry.clip->IsPendingDestroy())
        {
            steps = std::min(steps, entry.clip->StepsToEnd(scaledStep));
        }
    }
    return steps != INT64_MAX;
}

double Runtime::NextFrameLength()
{
    const double step = mOptions.fixedStep;
    if (!mIdleSkipping || mInput.HasQueued() || mScenes->HasPending() || !mDestroyQueue.empty())
    {
        return step;
    }
    const double scale = static_cast<double>(std::max(0.0f, Time::timeScale));
    std::int64_t clipSteps = INT64_MAX;
    const bool clipping = StepsToClipEnd(step * scale, clipSteps);
    if (!mTweensBoundJumps && (clipping || mTweens->Busy()))
    {
        return step;
    }
    std::int64_t earliest = INT64_MAX;
    if (!mTasks->OnlyTimedWaits(earliest))
    {
        return step;
    }
    std::int64_t invokeDue = 0;
    if (mInvokes->Earliest(invokeDue))
    {
        earliest = std::min(earliest, invokeDue);
    }
    // Whatever else ends the jump sooner bounds how far the tweens need looking at.
    const bool tweensBusy = mTweens->Busy();
    std::int64_t bound = INT64_MAX;
    if (tweensBusy || clipping)
    {
        if (earliest != INT64_MAX)
        {
            bound = StepsUntil(earliest, step, scale);
        }
        if (clipping)
        {
            bound = std::min(bound, clipSteps);
        }
    }
    std::int64_t tweenSteps = INT64_MAX;
    if (tweensBusy)
    {
        mTweens->FramesToNextEvent(step * scale, tweenSteps, bound);
    }
    // A clip's end is an event like a tween's completion: the jump ends on the step it happens
    // in, so what its stop notice starts starts when it would have.
    const bool tweening = tweensBusy || clipping;
    if (earliest == INT64_MAX && !tweening)
    {
        return step;
    }
    double length = step;
    if (tweening)
    {
        const std::int64_t steps = std::min(tweenSteps, bound);
        length = static_cast<double>(std::max<std::int64_t>(1, steps)) * step;
    }
    else
    {
        // Scaled time drives waits; convert the gap back to an unscaled frame length.
        const double perSecond = scale > 0.0 ? scale : 1.0;
        length = std::max(step, static_cast<double>(earliest - mTimeMicros) / 1e6 / perSecond);
    }
    // The vetoes come last and only when there is a jump to veto: they are the dearest question.
    if (length > step)
    {
        for (const auto& veto : mIdleVetoes)
        {
            if (veto())
            {
                return step;
            }
        }
    }
    return length;
}

void Runtime::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        RunFrame(NextFrameLength());
    }
}

void Runtime::StepSeconds(double seconds)
{
    const std::int64_t target = mUnscaledMicros + ToMicros(seconds);
    const double step = mOptions.fixedStep;
    while (mUnscaledMicros < target)
    {
        const double remaining = static_cast<double>(target - mUnscaledMicros) / 1e6;
        double length = NextFrameLength();
        if (length > step)
        {
            // On the fixed grid (a tween runs or a clip plays out) the last frame ends where
            // stepping's would have.
            const double onGrid = std::max(1.0, std::ceil(remaining / step - 1e-9)) * step;
            const bool grid = mTweens->Busy() || !mPlayingClips.empty();
            length = grid ? std::min(length, onGrid) : std::min(length, remaining);
        }
        RunFrame(length);
    }
}

void Runtime::RunFrame(double seconds)
{
    ++mFrame;
    // Totals are summed in double seconds and read as whole microseconds, so that neither a
    // rounded step (1/30 s is no whole number of microseconds) nor float summing can drift.
    const double length = std::max(0.0, seconds);
    const float scale = std::max(0.0f, Time::timeScale);
    mUnscaledSeconds += length;
    mScaledSeconds += length * static_cast<double>(scale);
    mUnscaledMicros = RoundToInt64(mUnscaledSeconds * 1e6);
    mTimeMicros = RoundToInt64(mScaledSeconds * 1e6);
    const double dt = length * 1e6;
    const double scaled = dt * static_cast<double>(scale);
    Time::frameCount = mFrame;
    Time::unscaledDeltaTime = static_cast<float>(dt / 1e6);
    Time::deltaTime = static_cast<float>(scaled / 1e6);
    Time::time = mScaledSeconds;
    Time::unscaledTime = mUnscaledSeconds;

    // 1. input
    mPhase = 1;
    mInput.BeginFrame();

    // 2. tick, in creation order; components made during this step tick from the next frame.
    mPhase = 2;
    const std::uint64_t serialLimit = mNextSerial;
    WalkFrameList(kTickWalk, serialLimit,
                  [this](Component* c)
                  {
                      // Components destroyed (or on destroyed objects) left the walk already.
                      if (!c->mLiveEnabled || c->mPendingDestroy)
                      {
                          return;
                      }
                      if (!c->mStarted)
                      {
                          c->mStarted = true;
                          c->OnFirstFrame();
                          if (!c->mLiveEnabled)
                          {
                              return;
                          }
                      }
                      c->Tick();
                      // Started, a class without a tick leaves this walk for good.
                      if (c->mBaseTick)
                      {
                          c->mNoWork[kTickWalk] = true;
                          FrameListRemove(c, kTickWalk);
                      }
                  });

    // 3. resumable tasks
    mPhase = 3;
    mTasks->Step(mFrame, mTimeMicros);

    // 4. delayed calls
    mPhase = 4;
    mInvokes->Step(mFrame, mTimeMicros);

    // 5. tweens
    mPhase = 5;
    mTweens->Step(Time::deltaTime);

    // 6. late tick, then the tasks that waited for the end of the frame
    mPhase = 6;
    WalkFrameList(kLateWalk, serialLimit,
                  [this](Component* c)
                  {
                      if (!c->mStarted || !c->mLiveEnabled || c->mPendingDestroy)
                      {
                          return;
                      }
                      c->LateTick();
                      // A class without a late tick leaves this walk for good, whatever its object
                      // does later.
                      if (c->mBaseLateTick)
                      {
                          c->mNoWork[kLateWalk] = true;
                          FrameListRemove(c, kLateWalk);
                      }
                  });
    mTasks->StepEndOfFrame(mFrame);

    // 7. scene loads and unloads
    mPhase = 7;
    mScenes->ApplyPending();

    // 8. removal of destroyed objects
    mPhase = 8;
    RemoveDestroyed();

    mPhase = 0;
    for (const auto& hook : mFrameEndHooks)
    {
        hook();
    }
}

void Runtime::RunRealTime(const std::function<bool()>& keepRunning)
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (keepRunning())
    {
        const auto frameStart = Clock::now();
        // A stall (a debugger, a dragged window) must not become one giant frame.
        const double elapsed = std::min(0.25, std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        RunFrame(mFrame == 0 ? 1.0 / mOptions.targetFrameRate : elapsed);
        const auto next = frameStart + std::chrono::duration<double>(1.0 / mOptions.targetFrameRate);
        std::this_thread::sleep_until(next);
    }
}

} // namespace engine
