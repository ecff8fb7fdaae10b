#include "engine/Tween.h"

#include "engine/AlphaTarget.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <optional>
#include <string>

namespace engine
{

namespace
{
// Frame lengths reach the runner as floats; a tween whose end falls within this much of a frame's
// end is finished in that frame, so a 0.1 s tween at 30 frames per second takes exactly 3 frames.
constexpr double kEpsilon = 1e-5;

std::int64_t CurrentFrame()
{
    return Runtime::Exists() ? Runtime::Current().Frame() : 0;
}
} // namespace

struct TweenRecord
{
    TweenId id = 0;
    TweenKind kind = TweenKind::Value;
    bool hasTarget = false;
    Ref<Object> target;
    bool hasGuard = false;
    Ref<Component> guard;

    double duration = 0.0;
    double delayLeft = 0.0;
    Ease ease = Ease::Linear;
    LoopMode mode = LoopMode::Once;
    int count = 1;

    std::int64_t createdFrame = 0;
    bool started = false;
    bool startDelivered = false;
    bool stepped = false;
    bool dead = false;
    std::int64_t leg = 0; // runs completed; odd legs of a ping-pong go back
    double elapsed = 0.0; // within the current leg

    bool released = false; // killed, and its callbacks and channel let go of

    std::function<void()> onStart;
    std::function<void()> onComplete;
    detail::TweenChannel* channel = nullptr; // lives in channelStore
    static constexpr std::size_t kChannelStore = 160;
    alignas(std::max_align_t) unsigned char channelStore[kChannelStore];

    TweenRecord() = default;
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;
    ~TweenRecord() { Release(); }

    template <class T> detail::TypedTweenChannel<T>& MakeChannel()
    {
        using C = detail::TypedTweenChannel<T>;
        static_assert(sizeof(C) <= kChannelStore && alignof(C) <= alignof(std::max_align_t));
        auto* c = new (channelStore) C();
        channel = c;
        return *c;
    }

    // Lets go of everything a callback or a target may hold, in the order a fresh record would.
    void Release()
    {
        released = true;
        target.Reset();
        guard.Reset();
        onStart = nullptr;
        onComplete = nullptr;
        if (channel != nullptr)
        {
            detail::TweenChannel* c = channel;
            channel = nullptr;
            c->~TweenChannel();
        }
    }

    // A compacted-away record made ready for a new tween.
    void Renew()
    {
        id = 0;
        kind = TweenKind::Value;
        hasTarget = false;
        hasGuard = false;
        duration = 0.0;
        delayLeft = 0.0;
        ease = Ease::Linear;
        mode = LoopMode::Once;
        count = 1;
        createdFrame = 0;
        started = false;
        startDelivered = false;
        stepped = false;
        dead = false;
        leg = 0;
        elapsed = 0.0;
        released = false;
    }

    bool Alive() const
    {
        if (dead)
        {
            return false;
        }
        if (hasTarget)
        {
            const Object* o = target.Get();
            if (o == nullptr || o->IsPendingDestroy())
            {
                return false;
            }
        }
        if (hasGuard)
        {
            const Component* c = guard.Get();
            if (c == nullptr || c->IsPendingDestroy())
            {
                return false;
            }
        }
        return true;
    }

    // Legs in all; 0 runs forever.
    std::int64_t TotalLegs() const
    {
        if (mode == LoopMode::Once)
        {
            return 1;
        }
        if (count < 0)
        {
            return 0;
        }
        const std::int64_t n = std::max(1, count);
        return mode == LoopMode::PingPong ? 2 * n : n;
    }
};

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenRecord* TweenRunner::Find(TweenId id) const
{
    // The newest is the one most often asked for, by the statement that made it.
    if (!mRecords.empty() && mRecords.back()->id == id)
    {
        return mRecords.back()->dead ? nullptr : mRecords.back().get();
    }
    auto it = std::lower_bound(mRecords.begin(), mRecords.end(), id,
                               [](const std::unique_ptr<TweenRecord>& r, TweenId v) { return r->id < v; });
    if (it == mRecords.end() || (*it)->id != id || (*it)->dead)
    {
        return nullptr;
    }
    return it->get();
}

void TweenRunner::Kill(TweenRecord& r)
{
    if (r.dead)
    {
        return;
    }
    // The record itself stays until the end of the step: one of its callbacks may be running.
    r.dead = true;
    --mLive;
    mKilled.push_back(&r);
    mNeedsSweep = true;
}

void TweenRunner::Sweep()
{
    if (!mNeedsSweep || mStepping || mSweeping)
    {
        return;
    }
    mSweeping = true;
    // Letting go of a callback may run code that makes or kills tweens: those killed meanwhile
    // are let go of in the same pass, and the list may grow under it (hence the index).
    while (mNeedsSweep)
    {
        mNeedsSweep = false;
        for (std::size_t i = 0; i < mKilled.size(); ++i)
        {
            mKilled[i]->Release();
        }
        mKilled.clear();
    }
    // Killed records cost a skip in every walk; they are taken out once they are as many as the
    // live ones (and a handful more), so compacting costs little per tween.
    const std::size_t dead = mRecords.size() - mLive;
    if (dead > 0)
    {
        Compact();
    }
    mSweeping = false;
}

void TweenRunner::Compact()
{
    constexpr std::size_t kMaxSpare = 64;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mRecords.size(); ++i)
    {
        if (mRecords[i]->dead)
        {
            if (mSpare.size() < kMaxSpare)
            {
                mRecords[i]->Renew();
                mSpare.push_back(std::move(mRecords[i]));
            }
            else
            {
                mRecords[i].reset(); // released already: nothing runs here
            }
        }
        else
        {
            if (kept != i)
            {
                mRecords[kept] = std::move(mRecords[i]);
            }
            ++kept;
        }
    }
    mRecords.resize(kept);
}

template <class T> detail::TypedTweenChannel<T>& TweenRunner::NewChannel()
{
    if (mOpen == nullptr)
    {
        if (mSpare.empty())
        {
            mOpen = std::make_unique<TweenRecord>();
        }
        else
        {
            mOpen = std::move(mSpare.back());
            mSpare.pop_back();
        }
    }
    else
    {
        mOpen->Release();
        mOpen->Renew();
    }
    return mOpen->MakeChannel<T>();
}

TweenId TweenRunner::Add(Object* target, Component* guard, TweenKind kind, float duration)
{
    if (mOpen == nullptr)
    {
        return 0;
    }
    std::unique_ptr<TweenRecord> owned = std::move(mOpen);
    TweenRecord& r = *owned;
    r.id = mNextId++;
    r.kind = kind;
    r.hasTarget = target != nullptr;
    r.target = Ref<Object>(target);
    r.hasGuard = guard != nullptr;
    r.guard = Ref<Component>(guard);
    r.duration = std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0;
    r.createdFrame = CurrentFrame();
    ++mLive;
    mRecords.push_back(std::move(owned));
    // No delay yet: the tween starts now. A delay set in the same statement takes this back.
    if (r.Alive())
    {
        r.started = true;
        r.channel->Begin();
    }
    return r.id;
}

void TweenRunner::SetEase(TweenId id, Ease ease)
{
    if (TweenRecord* r = Find(id))
    {
        r->ease = ease;
    }
}

void TweenRunner::SetDelay(TweenId id, float seconds)
{
    TweenRecord* r = Find(id);
    if (r == nullptr)
    {
        return;
    }
    if (r->stepped)
    {
        Log::Warning("Tween " + std::to_string(id) + ": a delay set after the first step is ignored");
        return;
    }
    const double delay = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    r->delayLeft = delay;
    // A delayed tween starts when its delay ends, so the start applied on creation is taken back.
    // An on-start already delivered stays delivered.
    if (delay > 0.0 && r->started)
    {
        r->channel->Undo();
        r->started = false;
    }
    if (delay <= 0.0 && !r->started && r->Alive())
    {
        r->started = true;
        r->channel->Begin();
        if (r->onStart && !r->startDelivered)
        {
            r->startDelivered = true;
            auto fn = std::move(r->onStart);
            r->onStart = nullptr;
            fn(); // r is not touched after this
        }
    }
}

void TweenRunner::SetLoop(TweenId id, LoopMode mode, int count)
{
    if (TweenRecord* r = Find(id))
    {
        r->mode = mode;
        r->count = count;
    }
}

void TweenRunner::SetOnStart(TweenId id, std::function<void()> fn)
{
    TweenRecord* r = Find(id);
    if (r == nullptr)
    {
        return;
    }
    if (!r->started)
    {
        r->onStart = std::move(fn);
        return;
    }
    // Started already (no delay): the start is now, inside the creating statement.
    r->startDelivered = true;
    if (fn && r->Alive())
    {
        fn(); // may cancel or destroy; r is not touched after this
    }
}

void TweenRunner::SetOnComplete(TweenId id, std::function<void()> fn)
{
    if (TweenRecord* r = Find(id))
    {
        r->onComplete = std::move(fn);
    }
}

detail::TweenChannel* TweenRunner::Channel(TweenId id) const
{
    TweenRecord* r = Find(id);
    return r == nullptr ? nullptr : r->channel;
}

bool TweenRunner::Cancel(TweenId id)
{
    TweenRecord* r = Find(id);
    if (r == nullptr)
    {
        return false;
    }
    Kill(*r);
    Sweep();
    return true;
}

int TweenRunner::Cancel(const Object* target, TweenKind kind)
{
    int n = 0;
    for (const auto& r : mRecords)
    {
        if (!r->dead && r->hasTarget && r->target.Raw() == target && r->kind == kind)
        {
            Kill(*r);
            ++n;
        }
    }
    Sweep();
    return n;
}

int TweenRunner::CancelAll(const Object* target)
{
    int n = 0;
    for (const auto& r : mRecords)
    {
        if (!r->dead && r->hasTarget && r->target.Raw() == target)
        {
            Kill(*r);
            ++n;
        }
    }
    Sweep();
    return n;
}

void TweenRunner::CancelAll()
{
    for (const auto& r : mRecords)
    {
        Kill(*r);
    }
    Sweep();
}

bool TweenRunner::IsRunning(TweenId id) const
{
    const TweenRecord* r = Find(id);
    return r != nullptr && r->Alive();
}

bool TweenRunner::IsTweening(const Object* target) const
{
    if (target == nullptr)
    {
        return false;
    }
    return std::any_of(mRecords.begin(), mRecords.end(),
                       [target](const auto& r)
                       { return r->hasTarget && r->target.Get() == target && r->Alive(); });
}

bool TweenRunner::Busy() const
{
    return mLive != 0;
}

namespace
{
// Whether one frame of k steps reaches the record's next event, with the frame time as the step
// sees it. More steps never reach less: the frame time only grows with k.
bool Reaches(const TweenRecord& r, double scaledStep, std::int64_t k)
{
    const double dt = static_cast<double>(static_cast<float>(static_cast<double>(k) * scaledStep));
    return r.started ? r.elapsed + dt >= r.duration - kEpsilon : r.delayLeft - dt <= kEpsilon;
}

// The fewest steps, at least one, that reach the record's next event.
std::int64_t FramesUntilEvent(const TweenRecord& r, double scaledStep)
{
    if (r.started && r.duration <= 0.0)
    {
        return 1;
    }
    const double left = r.started ? r.duration - kEpsilon - r.elapsed : r.delayLeft - kEpsilon;
    if (left <= 0.0)
    {
        return 1;
    }
    constexpr double kMaxFrames = 1e9;
    auto k = static_cast<std::int64_t>(std::min(kMaxFrames, std::ceil(left / scaledStep)));
    k = std::max<std::int64_t>(1, k);
    while (k > 1 && Reaches(r, scaledStep, k - 1))
    {
        --k;
    }
    while (!Reaches(r, scaledStep, k) && k < static_cast<std::int64_t>(kMaxFrames))
    {
        ++k;
    }
    return k;
}
} // namespace

bool TweenRunner::FramesToNextEvent(double scaledStep, std::int64_t& frames, std::int64_t limit) const
{
    frames = INT64_MAX;
    if (mLive == 0)
    {
        return false;
    }
    const double step = static_cast<double>(static_cast<float>(scaledStep));
    if (!(step > 0.0) || limit <= 1)
    {
        frames = 1; // a paused clock moves nothing
        return true;
    }
    // Newest first, noting what each started tween drives: an older tween of the same kind on the
    // same object is overwritten by it in every step they share, so when nothing calls back from
    // the older one its end is seen by no one and need not end a jump (a pawn's next hop starts
    // before its last one has landed).
    std::vector<std::pair<const Object*, TweenKind>>& driven = mDriven;
    driven.clear();
    std::int64_t bound = limit; // nothing at or past it matters
    for (auto it = mRecords.rbegin(); it != mRecords.rend(); ++it)
    {
        const TweenRecord& r = **it;
        if (r.dead)
        {
            continue;
        }
        if (!r.Alive())
        {
            frames = 1; // a dead target's tween goes at the next step
            return true;
        }
        const bool property =
            r.hasTarget && r.started && r.kind != TweenKind::Value && r.kind != TweenKind::Alpha;
        if (property)
        {
            driven.emplace_back(r.target.Raw(), r.kind);
        }
        // One look settles most records: an event not reached in bound - 1 steps changes nothing,
        // whether or not the record is overwritten.
        constexpr std::int64_t kMaxFrames = 1000000000;
        if (bound <= kMaxFrames && !(r.started && r.duration <= 0.0) && !Reaches(r, step, bound - 1))
        {
            continue;
        }
        if (property && !r.onComplete && (!r.onStart || r.startDelivered) && !r.channel->Watched() &&
            std::find(driven.begin(), driven.end() - 1, driven.back()) != driven.end() - 1)
        {
            continue; // silent, and a newer tween drives the same
        }
        bound = std::min(bound, FramesUntilEvent(r, step));
        if (bound <= 1)
        {
            break;
        }
    }
    frames = bound;
    return true;
}

std::size_t TweenRunner::Count() const
{
    return mLive;
}

void TweenRunner::Clear()
{
    CancelAll();
}

void TweenRunner::Step(float deltaTime)
{
    const std::int64_t frame = CurrentFrame();
    const double dt = std::isfinite(deltaTime) ? std::max(0.0, static_cast<double>(deltaTime)) : 0.0;
    mStepping = true;
    // Tweens made during this step (in callbacks) are appended and wait for the next frame.
    const std::size_t count = mRecords.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        TweenRecord& r = *mRecords[i];
        if (r.dead || r.createdFrame >= frame)
        {
            continue;
        }
        StepOne(r, dt);
    }
    mStepping = false;
    Sweep();
}

void TweenRunner::StepOne(TweenRecord& r, double dt)
{
    if (!r.Alive())
    {
        Kill(r);
        return;
    }
    r.stepped = true;
    if (!r.started)
    {
        r.delayLeft -= dt;
        if (r.delayLeft > kEpsilon)
        {
            return;
        }
        // The part of the frame past the delay's end already counts towards the motion; a rounding
        // error's worth does not, so the start value shows exactly in the frame the delay ends.
        dt = -r.delayLeft > kEpsilon ? -r.delayLeft : 0.0;
        r.delayLeft = 0.0;
        r.started = true;
        r.channel->Begin();
        if (r.onStart && !r.startDelivered)
        {
            r.startDelivered = true;
            auto fn = std::move(r.onStart);
            r.onStart = nullptr;
            fn();
            if (!r.Alive())
            {
                Kill(r);
                return;
            }
        }
        r.startDelivered = true;
    }

    const std::int64_t total = r.TotalLegs();
    bool finished = false;
    if (r.duration <= 0.0)
    {
        finished = total != 0;
        r.leg += 1;
    }
    else
    {
        r.elapsed += dt;
        if (r.elapsed >= r.duration - kEpsilon)
        {
            // One long frame may cover several legs; the motion resumes in the right one.
            const auto legs = static_cast<std::int64_t>(std::floor((r.elapsed + kEpsilon) / r.duration));
            if (total != 0 && r.leg + legs >= total)
            {
                finished = true;
            }
            else
            {
                r.leg += legs;
                r.elapsed = std::max(0.0, r.elapsed - static_cast<double>(legs) * r.duration);
            }
        }
    }

    if (finished)
    {
        // Every finite ping-pong ends on its way back, at the start; everything else at the end.
        const float k = r.mode == LoopMode::PingPong ? 0.0f : 1.0f;
        r.channel->Apply(k);
        if (!r.Alive())
        {
            Kill(r);
            return;
        }
        // Done before on-complete runs, so that the callback sees the tween gone.
        Kill(r);
        if (r.onComplete)
        {
            auto fn = std::move(r.onComplete);
            r.onComplete = nullptr;
            fn();
        }
        return;
    }

    const bool forward = r.mode != LoopMode::PingPong || r.leg % 2 == 0;
    const double p = r.duration <= 0.0 ? 1.0 : std::clamp(r.elapsed / r.duration, 0.0, 1.0);
    const float t = static_cast<float>(forward ? p : 1.0 - p);
    r.channel->Apply(Easing::Evaluate(r.ease, t));
    if (!r.Alive())
    {
        Kill(r);
    }
}

// ---- the facade ----

namespace
{
TweenRunner& Runner()
{
    return Runtime::Current().Tweens();
}

template <class T> TweenHandle<T> MakeValue(Object* owner, T from, T to, float duration)
{
    TweenRunner& runner = Runner();
    detail::TypedTweenChannel<T>& c = runner.NewChannel<T>();
    c.from = from;
    c.to = to;
    const TweenId id = runner.Add(owner, nullptr, TweenKind::Value, duration);
    return {&runner, id};
}

const char* KindName(TweenKind kind)
{
    switch (kind)
    {
    case TweenKind::Value:
        return "value";
    case TweenKind::Position:
        return "position";
    case TweenKind::LocalPosition:
        return "local position";
    case TweenKind::AnchoredPosition:
        return "anchored position";
    case TweenKind::Scale:
        return "scale";
    case TweenKind::Rotation:
        return "rotation";
    case TweenKind::Alpha:
        return "alpha";
    }
    return "?";
}

template <class T>
TweenHandle<T> MakeProperty(Object* target, TweenKind kind, std::optional<T> from, T to, float duration,
                            void* context, typename detail::TypedTweenChannel<T>::Reader read,
                            typename detail::TypedTweenChannel<T>::Writer write, Component* guard = nullptr)
{
    if (target == nullptr)
    {
        Log::Warning(std::string("A ") + KindName(kind) + " tween without a target object was refused");
        return {};
    }
    TweenRunner& runner = Runner();
    detail::TypedTweenChannel<T>& c = runner.NewChannel<T>();
    c.fromCurrent = !from.has_value();
    c.from = from.value_or(T{});
    c.to = to;
    c.context = context;
    c.read = read;
    c.write = write;
    const TweenId id = runner.Add(target, guard, kind, duration);
    return {&runner, id};
}

Object* AsObject(void* o)
{
    return static_cast<Object*>(o);
}

TweenHandle<Vector3> MakeMove(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::Position, from, to, duration, target,
        [](void* o) { return AsObject(o)->Position(); },
        [](void* o, Vector3 v) { AsObject(o)->SetPosition(v); });
}

TweenHandle<Vector3> MakeMoveLocal(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::LocalPosition, from, to, duration, target,
        [](void* o) { return AsObject(o)->LocalPosition(); },
        [](void* o, Vector3 v) { AsObject(o)->SetLocalPosition(v); });
}

TweenHandle<Vector2> MakeMoveAnchored(Object* target, std::optional<Vector2> from, Vector2 to, float duration)
{
    detail::TypedTweenChannel<Vector2>::Reader read = nullptr;
    detail::TypedTweenChannel<Vector2>::Writer write = nullptr;
    if (target != nullptr && target->Rect() != nullptr)
    {
        read = [](void* o) { return AsObject(o)->Rect()->anchoredPosition; };
        write = [](void* o, Vector2 v) { AsObject(o)->Rect()->anchoredPosition = v; };
    }
    else if (target != nullptr)
    {
        // Its timing and callbacks still run, so whatever waits on it is not left hanging.
        Log::Warning("Anchored-position tween on '" + target->Name() + "', which has no rect transform");
    }
    return MakeProperty<Vector2>(target, TweenKind::AnchoredPosition, from, to, duration, target, read,
                                 write);
}

TweenHandle<Vector3> MakeScale(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::Scale, from, to, duration, target,
        [](void* o) { return AsObject(o)->LocalScale(); },
        [](void* o, Vector3 v) { AsObject(o)->SetLocalScale(v); });
}

TweenHandle<Vector3> MakeRotate(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::Rotation, from, to, duration, target,
        [](void* o) { return AsObject(o)->LocalEulerAngles(); },
        [](void* o, Vector3 v) { AsObject(o)->SetLocalEulerAngles(v); });
}

TweenHandle<float> MakeAlpha(Object* target, std::optional<float> from, float to, float duration)
{
    AlphaTarget* alpha = target != nullptr ? target->GetComponent<AlphaTarget>() : nullptr;
    Component* guard = dynamic_cast<Component*>(alpha);
    detail::TypedTweenChannel<float>::Reader read = nullptr;
    detail::TypedTweenChannel<float>::Writer write = nullptr;
    if (alpha != nullptr)
    {
        read = [](void* a) { return static_cast<AlphaTarget*>(a)->GetAlpha(); };
        write = [](void* a, float v) { static_cast<AlphaTarget*>(a)->SetAlpha(v); };
    }
    else if (target != nullptr)
    {
        Log::Warning("Alpha tween on '" + target->Name() + "', which has nothing with an alpha");
    }
    return MakeProperty<float>(target, TweenKind::Alpha, from, to, duration, alpha, read, write, guard);
}
} // namespace

TweenHandle<float> Tween::Value(Object* owner, float from, float to, float duration)
{
    return MakeValue(owner, from, to, duration);
}
TweenHandle<Vector2> Tween::Value(Object* owner, Vector2 from, Vector2 to, float duration)
{
    return MakeValue(owner, from, to, duration);
}
TweenHandle<Vector3> Tween::Value(Object* owner, Vector3 from, Vector3 to, float duration)
{
    return MakeValue(owner, from, to, duration);
}
TweenHandle<Color> Tween::Value(Object* owner, Color from, Color to, float duration)
{
    return MakeValue(owner, from, to, duration);
}

TweenHandle<Vector3> Tween::Move(Object* target, Vector3 to, float duration)
{
    return MakeMove(target, std::nullopt, to, duration);
}
TweenHandle<Vector3> Tween::Move(Object* target, Vector3 from, Vector3 to, float duration)
{
    return MakeMove(target, from, to, duration);
}
TweenHandle<Vector3> Tween::MoveLocal(Object* target, Vector3 to, float duration)
{
    return MakeMoveLocal(target, std::nullopt, to, duration);
}
TweenHandle<Vector3> Tween::MoveLocal(Object* target, Vector3 from, Vector3 to, float duration)
{
    return MakeMoveLocal(target, from, to, duration);
}
TweenHandle<Vector2> Tween::MoveAnchored(Object* target, Vector2 to, float duration)
{
    return MakeMoveAnchored(target, std::nullopt, to, duration);
}
TweenHandle<Vector2> Tween::MoveAnchored(Object* target, Vector2 from, Vector2 to, float duration)
{
    return MakeMoveAnchored(target, from, to, duration);
}
TweenHandle<Vector3> Tween::Scale(Object* target, Vector3 to, float duration)
{
    return MakeScale(target, std::nullopt, to, duration);
}
TweenHandle<Vector3> Tween::Scale(Object* target, Vector3 from, Vector3 to, float duration)
{
    return MakeScale(target, from, to, duration);
}
TweenHandle<Vector3> Tween::Rotate(Object* target, Vector3 toEuler, float duration)
{
    return MakeRotate(target, std::nullopt, toEuler, duration);
}
TweenHandle<Vector3> Tween::Rotate(Object* target, Vector3 fromEuler, Vector3 toEuler, float duration)
{
    return MakeRotate(target, fromEuler, toEuler, duration);
}
TweenHandle<float> Tween::Alpha(Object* target, float to, float duration)
{
    return MakeAlpha(target, std::nullopt, to, duration);
}
TweenHandle<float> Tween::Alpha(Object* target, float from, float to, float duration)
{
    return MakeAlpha(target, from, to, duration);
}

bool Tween::Cancel(TweenId id)
{
    return Runner().Cancel(id);
}
int Tween::Cancel(const Object* target, TweenKind kind)
{
    return Runner().Cancel(target, kind);
}
int Tween::CancelAll(const Object* target)
{
    return Runner().CancelAll(target);
}
void Tween::CancelAll()
{
    Runner().CancelAll();
}
bool Tween::IsRunning(TweenId id)
{
    return Runner().IsRunning(id);
}
bool Tween::IsTweening(const Object* target)
{
    return Runner().IsTweening(target);
}

} // namespace engine
