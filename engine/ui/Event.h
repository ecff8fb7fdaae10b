#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{

using ListenerId = std::uint64_t;

// A list of listeners that widgets call back (clicks, value changes). A listener removed while
// the event is going out is not called afterwards; one added then waits for the next time.
// Copies (template instantiation) get their own list with the same listeners and ids.
template <class... Args> class Event
{
  public:
    Event() = default;
    Event(const Event& other) : mNextId(other.mNextId)
    {
        for (const auto& e : other.mEntries)
        {
            if (e->alive)
            {
                mEntries.push_back(std::make_shared<Entry>(*e));
            }
        }
    }
    Event& operator=(const Event& other)
    {
        if (this != &other)
        {
            Event copy(other);
            RemoveAllListeners();
            mEntries = std::move(copy.mEntries);
            mNextId = copy.mNextId;
        }
        return *this;
    }

    ListenerId AddListener(std::function<void(Args...)> fn)
    {
        const ListenerId id = ++mNextId;
        mEntries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
        return id;
    }
    bool RemoveListener(ListenerId id)
    {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
        {
            if ((*it)->id == id)
            {
                (*it)->alive = false;
                mEntries.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners()
    {
        for (auto& e : mEntries)
        {
            e->alive = false;
        }
        mEntries.clear();
    }
    std::size_t ListenerCount() const { return mEntries.size(); }
    // Every listener's function, so that a copy's listeners can be pointed at a copied tree.
    template <class F> void ForEachListener(F&& visit)
    {
        for (auto& e : mEntries)
        {
            visit(e->fn);
        }
    }

    void Invoke(Args... args) const
    {
        if (mEntries.empty())
        {
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = mEntries;
        for (const auto& e : snapshot)
        {
            if (e->alive && e->fn)
            {
                e->fn(args...);
            }
        }
    }

  private:
    struct Entry
    {
        ListenerId id = 0;
        std::function<void(Args...)> fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> mEntries;
    ListenerId mNextId = 0;
};

// Runtime-only state inside a component that must not travel with a clone.
template <class T> struct Transient
{
    T value{};
    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
};

} // namespace engine
