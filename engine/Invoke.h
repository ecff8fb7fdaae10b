#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Component;
struct LifeToken;

// Delayed calls by name. A call dies with its owner; a delay of 0 runs at the next frame's
// delayed-call step, never inside the caller. Calls keep running while their owner is inactive.
void Invoke(Component& owner, std::string name, float delay, std::function<void()> fn);
void InvokeRepeating(Component& owner, std::string name, float firstDelay, float period,
                     std::function<void()> fn);
void CancelInvoke(Component& owner, const std::string& name);
void CancelInvoke(Component& owner); // every call of the owner
bool IsInvoking(const Component& owner, const std::string& name);
bool IsInvoking(const Component& owner);

class InvokeScheduler
{
  public:
    void Add(Component& owner, std::string name, std::int64_t delayMicros, std::int64_t periodMicros,
             std::function<void()> fn, std::int64_t frame, std::int64_t nowMicros);
    void Cancel(const Component& owner, const std::string* name);
    bool Has(const Component& owner, const std::string* name) const;

    // Frame step 4: due calls, earliest first, then in the order they were made.
    void Step(std::int64_t frame, std::int64_t nowMicros);
    void Clear()
    {
        mEntries.clear();
        mSpare.clear();
    }
    std::size_t Count() const;
    // Earliest moment a pending call is due; false when none is pending.
    bool Earliest(std::int64_t& dueMicros) const;

  private:
    struct Entry
    {
        const Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerLife;
        std::string name;
        std::int64_t dueMicros = 0;
        std::int64_t periodMicros = -1; // < 0: once
        std::int64_t madeFrame = 0;     // never runs in the frame it was made or last ran in
        std::uint64_t seq = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    // Drops cancelled calls and those of dead owners, letting go of their functions.
    void Prune();

    // Each entry stays where it is on the heap while it runs, whatever its call adds or cancels.
    std::vector<std::unique_ptr<Entry>> mEntries;
    std::vector<std::unique_ptr<Entry>> mSpare; // pruned entries, emptied, for the next calls
    std::vector<Entry*> mDue;                   // Step's, kept for its capacity
    std::uint64_t mNextSeq = 1;
};

} // namespace engine
