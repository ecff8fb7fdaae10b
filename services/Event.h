#pragma once

// A multicast event: handlers run in the order they were added. Raising walks a copy of the
// handler list, so a handler may add or remove handlers (itself included) while it runs; a handler
// removed during a raise is not called after its removal.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args> class Event
{
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler)
    {
        auto entry = std::make_shared<Entry>();
        entry->id = mNextId++;
        entry->handler = std::move(handler);
        mEntries.push_back(entry);
        return entry->id;
    }

    void Remove(Id id)
    {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
        {
            if ((*it)->id == id)
            {
                (*it)->removed = true;
                mEntries.erase(it);
                return;
            }
        }
    }

    void Clear()
    {
        for (auto& entry : mEntries)
        {
            entry->removed = true;
        }
        mEntries.clear();
    }

    bool HasHandlers() const { return !mEntries.empty(); }
    std::size_t Count() const { return mEntries.size(); }

    void Raise(Args... args) const
    {
        const std::vector<std::shared_ptr<Entry>> copy = mEntries;
        for (const auto& entry : copy)
        {
            if (!entry->removed && entry->handler)
            {
                entry->handler(args...);
            }
        }
    }

  private:
    struct Entry
    {
        Id id = 0;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> mEntries;
    Id mNextId = 1;
};
