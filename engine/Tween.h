#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

// Tweens move a value from a start to an end over a duration with an easing curve, stepped at
// frame step 5 with the scaled frame time. The timing rules, which game code leans on:
// - on-start runs inside the creating statement when there is no delay (OnStart runs the callback
//   at once on a tween that has started; set the delay before it), else in the frame the delay ends;
// - a tween never steps in the frame it was made in, not even one made during the tween step;
// - on-complete runs in the frame the end is reached, after the end value has been set exactly and
//   the per-update callback has seen it;
// - a tween whose target object (or, for alpha, its target component) is destroyed or pending
//   destruction stops without calling anything;
// - cancelling, from anywhere, callbacks included, stops the tween at once and calls nothing.
using TweenId = std::uint64_t; // 0: no tween

enum class LoopMode
{
    Once,     // start to end, one time
    Loop,     // start to end, then again from the start
    PingPong, // start to end and back to the start
};

// What a tween drives, to cancel one kind of motion of an object and leave the others.
enum class TweenKind
{
    Value,
    Position,
    LocalPosition,
    AnchoredPosition,
    Scale,
    Rotation,
    Alpha,
};

namespace detail
{
template <class T> T TweenLerp(const T& a, const T& b, float k)
{
    // The ends are copied, not computed: a + (b - a) * 1 is not always b in floating point.
    if (k == 0.0f)
    {
        return a;
    }
    if (k == 1.0f)
    {
        return b;
    }
    if constexpr (std::is_same_v<T, float>)
    {
        return Mathf::LerpUnclamped(a, b, k);
    }
    else
    {
        return T::Lerp(a, b, k);
    }
}

// The value a tween drives: where it starts, where it ends, what it writes and whom it tells.
class TweenChannel
{
  public:
    virtual ~TweenChannel() = default;
    // At the start (creation, or the end of the delay): takes the start value and applies it.
    virtual void Begin() = 0;
    // Applies the value at eased fraction k and tells the per-update callback.
    virtual void Apply(float k) = 0;
    // Takes back what Begin wrote, when a delay set in the creating statement postpones the start.
    virtual void Undo() = 0;
    // Whether a per-update callback watches the values.
    virtual bool Watched() const = 0;
};

template <class T> class TypedTweenChannel final : public TweenChannel
{
  public:
    // The driven property, as plain functions of the object (or component) they were made for:
    // every object tween reads and writes through one pointer, so nothing is allocated for them.
    using Reader = T (*)(void*);
    using Writer = void (*)(void*, T);

    T from{};
    T to{};
    bool fromCurrent = false; // the start is read from the target when the tween starts
    void* context = nullptr;  // what read and write are given
    Reader read = nullptr;    // current value of the driven property (object tweens)
    Writer write = nullptr;   // sets the driven property (object tweens)
    std::function<void(T)> onUpdate;
    T before{}; // the property's value when Begin wrote over it
    bool hasBefore = false;

    void SetOnUpdate(std::function<void(T)> fn)
    {
        onUpdate = std::move(fn);
        ++mUpdateSets;
    }

    void Begin() override
    {
        hasBefore = read != nullptr;
        if (hasBefore)
        {
            before = read(context);
        }
        if (fromCurrent && hasBefore)
        {
            from = before;
        }
        if (write != nullptr)
        {
            write(context, from);
        }
    }
    void Undo() override
    {
        if (write != nullptr && hasBefore)
        {
            write(context, before);
        }
        hasBefore = false;
    }
    bool Watched() const override { return static_cast<bool>(onUpdate); }
    void Apply(float k) override
    {
        const T value = TweenLerp(from, to, k);
        if (write != nullptr)
        {
            write(context, value);
        }
        if (onUpdate)
        {
            // Held aside while it runs, since it may replace itself; put back unless it did.
            const std::uint32_t sets = mUpdateSets;
            std::function<void(T)> fn = std::move(onUpdate);
            onUpdate = nullptr;
            fn(value);
            if (sets == mUpdateSets)
            {
                onUpdate = std::move(fn);
            }
        }
    }

  private:
    std::uint32_t mUpdateSets = 0;
};
} // namespace detail

struct TweenRecord;

// Steps every running tween once per frame (frame step 5). One per runtime.
class TweenRunner
{
  public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Step(float deltaTime);
    void Clear();
    // True while any tween runs, in its delay included.
    bool Busy() const;
    // Frames of the given scaled length until the next tween event (a start after a delay, a
    // leg's end or a completion), as frame-by-frame stepping would reach it; false when none runs.
    // An idle-skipping clock jumps no further, so every event lands in the frame it would have.
    // Nothing past limit frames is looked for: the answer is then limit, as a caller that ends
    // the jump at limit anyway needs no more.
    bool FramesToNextEvent(double scaledStep, std::int64_t& frames, std::int64_t limit = INT64_MAX) const;
    std::size_t Count() const;

    // Making a tween takes two calls: NewChannel gives the channel to fill in, inside the record
    // that Add then starts. A null target is allowed for value tweens only: nothing then stops it
    // but its end or a cancel. guard, when given, is a component whose death stops the tween too
    // (the alpha target).
    template <class T> detail::TypedTweenChannel<T>& NewChannel();
    TweenId Add(Object* target, Component* guard, TweenKind kind, float duration);
    void SetEase(TweenId id, Ease ease);
    void SetDelay(TweenId id, float seconds);
    void SetLoop(TweenId id, LoopMode mode, int count);
    void SetOnStart(TweenId id, std::function<void()> fn);
    void SetOnComplete(TweenId id, std::function<void()> fn);
    detail::TweenChannel* Channel(TweenId id) const;

    bool Cancel(TweenId id);
    int Cancel(const Object* target, TweenKind kind);
    int CancelAll(const Object* target);
    void CancelAll();
    bool IsRunning(TweenId id) const;
    bool IsTweening(const Object* target) const;

  private:
    TweenRecord* Find(TweenId id) const;
    void Kill(TweenRecord& r);
    void Sweep();
    void Compact();
    void StepOne(TweenRecord& r, double dt);

    // Creation order, which is also the order of ids: a lookup by id is a binary search. Killed
    // records stay in place, their callbacks let go of, until enough have piled up to compact.
    std::vector<std::unique_ptr<TweenRecord>> mRecords;
    std::size_t mLive = 0; // records not yet killed
    // Killed since the last sweep, whose callbacks and channel are still held.
    std::vector<TweenRecord*> mKilled;
    // Compacted-away records, emptied, for the next tweens: most tweens live a fraction of a second.
    std::vector<std::unique_ptr<TweenRecord>> mSpare;
    std::unique_ptr<TweenRecord> mOpen;                               // between NewChannel and Add
    mutable std::vector<std::pair<const Object*, TweenKind>> mDriven; // FramesToNextEvent's, for its capacity
    bool mSweeping = false;
    TweenId mNextId = 1;
    bool mStepping = false;
    bool mNeedsSweep = false;
};

// A running tween as its creator configures it; a plain id underneath, so it may be copied and
// outlive the tween (every call is then a no-op). Chain the settings in the creating statement.
template <class T> class TweenHandle
{
  public:
    TweenHandle() = default;
    TweenHandle(TweenRunner* runner, TweenId id) : mRunner(runner), mId(id) {}

    TweenHandle& SetEase(Ease ease)
    {
        if (mRunner != nullptr)
        {
            mRunner->SetEase(mId, ease);
        }
        return *this;
    }
    TweenHandle& SetDelay(float seconds)
    {
        if (mRunner != nullptr)
        {
            mRunner->SetDelay(mId, seconds);
        }
        return *this;
    }
    // count: how many runs (Loop) or round trips (PingPong); -1 (any negative) runs forever, 0
    // counts as 1. Ignored for Once.
    TweenHandle& SetLoop(LoopMode mode, int count = -1)
    {
        if (mRunner != nullptr)
        {
            mRunner->SetLoop(mId, mode, count);
        }
        return *this;
    }
    TweenHandle& OnStart(std::function<void()> fn)
    {
        if (mRunner != nullptr)
        {
            mRunner->SetOnStart(mId, std::move(fn));
        }
        return *this;
    }
    TweenHandle& OnUpdate(std::function<void(T)> fn)
    {
        if (mRunner != nullptr)
        {
            if (auto* c = dynamic_cast<detail::TypedTweenChannel<T>*>(mRunner->Channel(mId)))
            {
                c->SetOnUpdate(std::move(fn));
            }
        }
        return *this;
    }
    TweenHandle& OnComplete(std::function<void()> fn)
    {
        if (mRunner != nullptr)
        {
            mRunner->SetOnComplete(mId, std::move(fn));
        }
        return *this;
    }

    TweenId Id() const { return mId; }
    bool IsRunning() const { return mRunner != nullptr && mRunner->IsRunning(mId); }
    void Cancel() const
    {
        if (mRunner != nullptr)
        {
            mRunner->Cancel(mId);
        }
    }

  private:
    TweenRunner* mRunner = nullptr;
    TweenId mId = 0;
};

// Makes and cancels tweens on the current runtime. The object tweens start from the property's value
// when the tween starts (after its delay) unless a start is given; the start is applied then, not
// during the delay. A null target gives an invalid handle (a warning), except for value tweens.
struct Tween
{
    // Value tweens: nothing is written; the per-update callback gets the value.
    static TweenHandle<float> Value(Object* owner, float from, float to, float duration);
    static TweenHandle<Vector2> Value(Object* owner, Vector2 from, Vector2 to, float duration);
    static TweenHandle<Vector3> Value(Object* owner, Vector3 from, Vector3 to, float duration);
    static TweenHandle<Color> Value(Object* owner, Color from, Color to, float duration);

    // World position, local position, the rect transform's anchored position.
    static TweenHandle<Vector3> Move(Object* target, Vector3 to, float duration);
    static TweenHandle<Vector3> Move(Object* target, Vector3 from, Vector3 to, float duration);
    static TweenHandle<Vector3> MoveLocal(Object* target, Vector3 to, float duration);
    static TweenHandle<Vector3> MoveLocal(Object* target, Vector3 from, Vector3 to, float duration);
    static TweenHandle<Vector2> MoveAnchored(Object* target, Vector2 to, float duration);
    static TweenHandle<Vector2> MoveAnchored(Object* target, Vector2 from, Vector2 to, float duration);
    // Local scale; local rotation as Euler degrees, each angle moved as a plain number (no wrapping).
    static TweenHandle<Vector3> Scale(Object* target, Vector3 to, float duration);
    static TweenHandle<Vector3> Scale(Object* target, Vector3 from, Vector3 to, float duration);
    static TweenHandle<Vector3> Rotate(Object* target, Vector3 toEuler, float duration);
    static TweenHandle<Vector3> Rotate(Object* target, Vector3 fromEuler, Vector3 toEuler, float duration);
    // Alpha of the first AlphaTarget component on the object, found when the tween is made.
    static TweenHandle<float> Alpha(Object* target, float to, float duration);
    static TweenHandle<float> Alpha(Object* target, float from, float to, float duration);

    static bool Cancel(TweenId id);
    static int Cancel(const Object* target, TweenKind kind);
    static int CancelAll(const Object* target);
    static void CancelAll();
    static bool IsRunning(TweenId id);
    // Whether any tween (in its delay included) runs on the object.
    static bool IsTweening(const Object* target);
};

} // namespace engine
