#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::sdl
{

// A cache bounded by the bytes its values say they hold: the least recently used values go
// first once the budget is passed, so that a long session (resizing, scrolling through many
// texts) cannot grow memory without end. The newest value always stays, even when it alone is
// over the budget.
template <class Value> class LruCache
{
  public:
    explicit LruCache(std::size_t budgetBytes) : mBudget(budgetBytes) {}

    // The value for the key, marked as just used; null when there is none.
    Value* Find(const std::string& key)
    {
        auto it = mIndex.find(key);
        if (it == mIndex.end())
        {
            return nullptr;
        }
        mOrder.splice(mOrder.begin(), mOrder, it->second);
        return &it->second->value;
    }

    Value& Insert(const std::string& key, Value value, std::size_t bytes)
    {
        Erase(key);
        mOrder.push_front(Entry{key, std::move(value), bytes});
        mIndex.emplace(key, mOrder.begin());
        mBytes += bytes;
        while (mBytes > mBudget && mOrder.size() > 1)
        {
            auto last = std::prev(mOrder.end());
            mBytes -= last->bytes;
            mIndex.erase(last->key);
            mOrder.erase(last);
        }
        return mOrder.front().value;
    }

    void Erase(const std::string& key)
    {
        auto it = mIndex.find(key);
        if (it == mIndex.end())
        {
            return;
        }
        mBytes -= it->second->bytes;
        mOrder.erase(it->second);
        mIndex.erase(it);
    }

    void Clear()
    {
        mIndex.clear();
        mOrder.clear();
        mBytes = 0;
    }

    std::size_t Bytes() const { return mBytes; }
    std::size_t Size() const { return mOrder.size(); }
    std::size_t Budget() const { return mBudget; }

  private:
    struct Entry
    {
        std::string key;
        Value value;
        std::size_t bytes = 0;
    };
    std::size_t mBudget;
    std::size_t mBytes = 0;
    std::list<Entry> mOrder; // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> mIndex;
};

} // namespace engine::sdl
