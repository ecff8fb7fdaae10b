#include "engine/Tween.h"

#include "engine/AlphaTarget.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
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

    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::unique_ptr<detail::TweenChannel> channel;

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
    mNeedsSweep = true;
}

void TweenRunner::Sweep()
{
    if (!mNeedsSweep || mStepping || mSweeping)
    {
        return;
    }
    mNeedsSweep = false;
    mSweeping = true;
    std::vector<std::unique_ptr<TweenRecord>>& swept = mSwept;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mRecords.size(); ++i)
    {
        if (mRecords[i]->dead)
        {
            swept.push_back(std::move(mRecords[i]));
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
    // Emptied only now that the list is whole again: letting go of a callback may run code that
    // makes or cancels tweens.
    constexpr std::size_t kMaxSpare = 64;
    for (auto& r : swept)
    {
        *r = TweenRecord{};
        if (mSpare.size() < kMaxSpare)
        {
            mSpare.push_back(std::move(r));
        }
    }
    swept.clear();
    mSweeping = false;
    if (mNeedsSweep)
    {
        Sweep(); // something died while the swept ones let go of their callbacks
    }
}

TweenId TweenRunner::Add(Object* target, Component* guard, TweenKind kind, float duration,
                         std::unique_ptr<detail::TweenChannel> channel)
{
    std::unique_ptr<TweenRecord> owned;
    if (mSpare.empty())
    {
        owned = std::make_unique<TweenRecord>();
    }
    else
    {
        owned = std::move(mSpare.back());
        mSpare.pop_back();
    }
    TweenRecord& r = *owned;
    r.id = mNextId++;
    r.kind = kind;
    r.hasTarget = target != nullptr;
    r.target = Ref<Object>(target);
    r.hasGuard = guard != nullptr;
    r.guard = Ref<Component>(guard);
    r.duration = std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0;
    r.createdFrame = CurrentFrame();
    r.channel = std::move(channel);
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
    return r == nullptr ? nullptr : r->channel.get();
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
std::int64_t FramesUntilEvent(const TweenRecord& r, double scaledStep)
{
    if (r.started && r.duration <= 0.0)
    {
        return 1;
    }
    // Whether one frame of k steps reaches the event, with the frame time as the step sees it.
    auto reaches = [&r, scaledStep](std::int64_t k)
    {
        const double dt = static_cast<double>(static_cast<float>(static_cast<double>(k) * scaledStep));
        return r.started ? r.elapsed + dt >= r.duration - kEpsilon : r.delayLeft - dt <= kEpsilon;
    };
    const double left = r.started ? r.duration - kEpsilon - r.elapsed : r.delayLeft - kEpsilon;
    if (left <= 0.0)
    {
        return 1;
    }
    constexpr double kMaxFrames = 1e9;
    auto k = static_cast<std::int64_t>(std::min(kMaxFrames, std::ceil(left / scaledStep)));
    k = std::max<std::int64_t>(1, k);
    while (k > 1 && reaches(k - 1))
    {
        --k;
    }
    while (!reaches(k) && k < static_cast<std::int64_t>(kMaxFrames))
    {
        ++k;
    }
    return k;
}
} // namespace

bool TweenRunner::FramesToNextEvent(double scaledStep, std::int64_t& frames) const
{
    frames = INT64_MAX;
    const double step = static_cast<double>(static_cast<float>(scaledStep));
    // Newest first, noting what each started tween drives: an older tween of the same kind on the
    // same object is overwritten by it in every step they share, so when nothing calls back from
    // the older one its end is seen by no one and need not end a jump (a pawn's next hop starts
    // before its last one has landed).
    std::vector<std::pair<const Object*, TweenKind>>& driven = mDriven;
    driven.clear();
    for (auto it = mRecords.rbegin(); it != mRecords.rend(); ++it)
    {
        const TweenRecord& r = **it;
        if (r.dead)
        {
            continue;
        }
        if (!(step > 0.0) || !r.Alive())
        {
            frames = 1; // a paused clock moves nothing; a dead target's tween goes at the next step
            return true;
        }
        const bool property =
            r.hasTarget && r.started && r.kind != TweenKind::Value && r.kind != TweenKind::Alpha;
        if (property)
        {
            const std::pair<const Object*, TweenKind> key{r.target.Raw(), r.kind};
            const bool silent = !r.onComplete && (!r.onStart || r.startDelivered) && !r.channel->Watched();
            if (silent && std::find(driven.begin(), driven.end(), key) != driven.end())
            {
                continue;
            }
            driven.push_back(key);
        }
        frames = std::min(frames, FramesUntilEvent(r, step));
        if (frames <= 1)
        {
            return true;
        }
    }
    return frames != INT64_MAX;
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
    auto c = std::make_unique<detail::TypedTweenChannel<T>>();
    c->from = from;
    c->to = to;
    TweenRunner& runner = Runner();
    const TweenId id = runner.Add(owner, nullptr, TweenKind::Value, duration, std::move(c));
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
                            std::function<T()> read, std::function<void(T)> write, Component* guard = nullptr)
{
    if (target == nullptr)
    {
        Log::Warning(std::string("A ") + KindName(kind) + " tween without a target object was refused");
        return {};
    }
    auto c = std::make_unique<detail::TypedTweenChannel<T>>();
    c->fromCurrent = !from.has_value();
    c->from = from.value_or(T{});
    c->to = to;
    c->read = std::move(read);
    c->write = std::move(write);
    TweenRunner& runner = Runner();
    const TweenId id = runner.Add(target, guard, kind, duration, std::move(c));
    return {&runner, id};
}

TweenHandle<Vector3> MakeMove(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::Position, from, to, duration, [target] { return target->Position(); },
        [target](Vector3 v) { target->SetPosition(v); });
}

TweenHandle<Vector3> MakeMoveLocal(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::LocalPosition, from, to, duration, [target] { return target->LocalPosition(); },
        [target](Vector3 v) { target->SetLocalPosition(v); });
}

TweenHandle<Vector2> MakeMoveAnchored(Object* target, std::optional<Vector2> from, Vector2 to, float duration)
{
    std::function<Vector2()> read;
    std::function<void(Vector2)> write;
    if (target != nullptr && target->Rect() != nullptr)
    {
        read = [target] { return target->Rect()->anchoredPosition; };
        write = [target](Vector2 v) { target->Rect()->anchoredPosition = v; };
    }
    else if (target != nullptr)
    {
        // Its timing and callbacks still run, so whatever waits on it is not left hanging.
        Log::Warning("Anchored-position tween on '" + target->Name() + "', which has no rect transform");
    }
    return MakeProperty<Vector2>(target, TweenKind::AnchoredPosition, from, to, duration, std::move(read),
                                 std::move(write));
}

TweenHandle<Vector3> MakeScale(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::Scale, from, to, duration, [target] { return target->LocalScale(); },
        [target](Vector3 v) { target->SetLocalScale(v); });
}

TweenHandle<Vector3> MakeRotate(Object* target, std::optional<Vector3> from, Vector3 to, float duration)
{
    return MakeProperty<Vector3>(
        target, TweenKind::Rotation, from, to, duration, [target] { return target->LocalEulerAngles(); },
        [target](Vector3 v) { target->SetLocalEulerAngles(v); });
}

TweenHandle<float> MakeAlpha(Object* target, std::optional<float> from, float to, float duration)
{
    AlphaTarget* alpha = target != nullptr ? target->GetComponent<AlphaTarget>() : nullptr;
    Component* guard = dynamic_cast<Component*>(alpha);
    std::function<float()> read;
    std::function<void(float)> write;
    if (alpha != nullptr)
    {
        read = [alpha] { return alpha->GetAlpha(); };
        write = [alpha](float v) { alpha->SetAlpha(v); };
    }
    else if (target != nullptr)
    {
        Log::Warning("Alpha tween on '" + target->Name() + "', which has nothing with an alpha");
    }
    return MakeProperty<float>(target, TweenKind::Alpha, from, to, duration, std::move(read),
                               std::move(write), guard);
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
