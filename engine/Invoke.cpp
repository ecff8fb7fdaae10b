/*
 * Keeps a list of delayed calls and runs those that are due once per step, on the frame number and
 * microsecond clock passed in. The free functions turn seconds into microseconds and forward to
 * the scheduler of the current Runtime. Cancelling just flags an entry; Step skips flagged entries
 * and those whose owner has died, runs the due ones, then lets Prune move the dropped ones to a
 * spare list from which Add refills. Entries stay allocated while calls run, so a call may add or
 * cancel others.
 */
#include "engine/Invoke.h"

#include "engine/Object.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Negative delays, and NaN too because of the argument order of max, become 0; 0.25 s gives
// 250000. The result is never negative, so a real period can't be mistaken for the -1 that marks a
// one-time call.
std::int64_t SecondsToMicros(float s)
{
    return RoundToInt64(static_cast<double>(std::max(0.0f, s)) * 1e6);
}
} // namespace

void Invoke(Component& owner, std::string name, float delay, std::function<void()> fn)
{
    Runtime& rt = Runtime::Current();
    rt.Invokes().Add(owner, std::move(name), SecondsToMicros(delay), -1, std::move(fn), rt.Frame(),
                     rt.NowMicros());
}

void InvokeRepeating(Component& owner, std::string name, float firstDelay, float period,
                     std::function<void()> fn)
{
    Runtime& rt = Runtime::Current();
    // A period of zero would run every frame forever; keep at least one microsecond.
    const std::int64_t p = std::max<std::int64_t>(1, SecondsToMicros(period));
    rt.Invokes().Add(owner, std::move(name), SecondsToMicros(firstDelay), p, std::move(fn), rt.Frame(),
                     rt.NowMicros());
}

void CancelInvoke(Component& owner, const std::string& name)
{
    Runtime::Current().Invokes().Cancel(owner, &name);
}

void CancelInvoke(Component& owner)
{
    Runtime::Current().Invokes().Cancel(owner, nullptr);
}

bool IsInvoking(const Component& owner, const std::string& name)
{
    return Runtime::Current().Invokes().Has(owner, &name);
}

bool IsInvoking(const Component& owner)
{
    return Runtime::Current().Invokes().Has(owner, nullptr);
}

void InvokeScheduler::Add(Component& owner, std::string name, std::int64_t delayMicros,
                          std::int64_t periodMicros, std::function<void()> fn, std::int64_t frame,
                          std::int64_t nowMicros)
{
    std::unique_ptr<Entry> e;
    if (mSpare.empty())
    {
        e = std::make_unique<Entry>();
    }
    else
    {
        e = std::move(mSpare.back());
        mSpare.pop_back();
    }
    // A reused entry still has its old times and flags, so each field is set here.
    e->owner = &owner;
    e->ownerLife = owner.LifeHandle();
    e->name = std::move(name);
    e->dueMicros = nowMicros + delayMicros;
    e->periodMicros = periodMicros;
    e->madeFrame = frame;
    e->seq = mNextSeq++;
    e->fn = std::move(fn);
    e->cancelled = false;
    mEntries.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component& owner, const std::string* name)
{
    for (auto& e : mEntries)
    {
        // A null name matches every call of the owner; with a name, all entries sharing it are
        // flagged.
        if (e->owner == &owner && (name == nullptr || e->name == *name))
        {
            e->cancelled = true;
        }
    }
}

bool InvokeScheduler::Has(const Component& owner, const std::string* name) const
{
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const auto& e)
                       {
                           // The life check matters because a new component could sit at a dead
                           // owner's address.
                           return !e->cancelled && e->owner == &owner && !e->ownerLife.expired() &&
                                  (name == nullptr || e->name == *name);
                       });
}

std::size_t InvokeScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(mEntries.begin(), mEntries.end(),
                                                  [](const auto& e)
                                                  { return !e->cancelled && !e->ownerLife.expired(); }));
}

bool InvokeScheduler::Earliest(std::int64_t& dueMicros) const
{
    bool any = false;
    for (const auto& e : mEntries)
    {
        if (e->cancelled || e->ownerLife.expired())
        {
            continue;
        }
        // The first live entry overwrites whatever the caller passed in; with none, dueMicros is
        // left untouched.
        dueMicros = any ? std::min(dueMicros, e->dueMicros) : e->dueMicros;
        any = true;
    }
    return any;
}

void InvokeScheduler::Step(std::int64_t frame, std::int64_t nowMicros)
{
    std::vector<Entry*>& due = mDue;
    due.clear();
    // Cancelled calls and those of dead owners are seen here, so nothing else need flag them.
    bool prune = false;
    // Due calls are collected first and run later, since a call that adds another may reallocate
    // mEntries during this loop.
    for (const auto& e : mEntries)
    {
        if (e->cancelled || e->ownerLife.expired())
        {
            prune = true;
            continue;
        }
        if (e->madeFrame < frame && e->dueMicros <= nowMicros)
        {
            due.push_back(e.get());
        }
    }
    if (due.size() > 1)
    {
        std::sort(due.begin(), due.end(),
                  [](const Entry* a, const Entry* b)
                  { return a->dueMicros != b->dueMicros ? a->dueMicros < b->dueMicros : a->seq < b->seq; });
    }
    // The life check must come before the owner is dereferenced, as the raw pointer is valid only
    // while its owner lives.
    for (std::size_t i = 0; i < due.size(); ++i)
    {
        Entry* e = due[i];
        // An earlier call of this step may have cancelled it or destroyed its owner.
        if (e->cancelled || e->ownerLife.expired() || e->owner->IsPendingDestroy())
        {
            continue;
        }
        if (e->periodMicros >= 0)
        {
            // Advances from the old due time, not from now, so late frames cause no drift: due
            // 1000000 with period 250000, run at 1100000, is next due at 1250000. After a long
            // stall, missed runs are caught up one per frame.
            e->dueMicros += e->periodMicros;
            e->madeFrame = frame;
        }
        else
        {
            // Flagged before the call, so IsInvoking is already false inside it unless another
            // call matches.
            e->cancelled = true;
            prune = true;
        }
        // Called in place: nothing is freed before the prune below, and cancelling or replacing
        // a call makes a new entry or flags this one, never touching its function.
        e->fn();
    }
    due.clear();
    if (prune)
    {
        Prune();
    }
}

void InvokeScheduler::Prune()
{
    // Letting go of a function may run code that adds or cancels calls: the dropped entries are
    // emptied only once the list is whole again.
    std::size_t kept = 0;
    const std::size_t spareBefore = mSpare.size();
    // Compacts in place and keeps the order: with B dropped from A, B, C, C moves to slot 1 and
    // kept ends at 2.
    for (std::size_t i = 0; i < mEntries.size(); ++i)
    {
        Entry& e = *mEntries[i];
        if (e.cancelled || e.ownerLife.expired())
        {
            mSpare.push_back(std::move(mEntries[i]));
        }
        else
        {
            if (kept != i)
            {
                mEntries[kept] = std::move(mEntries[i]);
            }
            ++kept;
        }
    }
    mEntries.resize(kept);
    constexpr std::size_t kMaxSpare = 32;
    for (std::size_t i = spareBefore; i < mSpare.size(); ++i)
    {
        Entry& e = *mSpare[i];
        e.owner = nullptr;
        e.ownerLife.reset();
        e.name.clear();
        e.fn = nullptr;
    }
    // Caps the memory held after a burst: of 50 spares, 32 stay and 18 are freed.
    if (mSpare.size() > kMaxSpare)
    {
        mSpare.resize(kMaxSpare);
    }
}

} // namespace engine
