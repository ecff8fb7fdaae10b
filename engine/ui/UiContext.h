#pragma once

// Widget state that belongs to one runtime: the registered canvases and layout groups, the dirty
// layout roots and the event system. It is owned by the hooks it installs on the runtime, so it
// dies with the runtime.

#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine
{

class Canvas;
class EventSystem;
class LayoutGroup;
class Runtime;

namespace detail
{

class UiContext
{
  public:
    explicit UiContext(Runtime& runtime);
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // The current runtime's context; made and hooked into the runtime on first use.
    static UiContext& Get();
    // Null when the current runtime has none yet (teardown paths must not make one).
    static UiContext* Find();

    Runtime* runtime = nullptr;
    std::vector<Canvas*> canvases;    // enabled canvases
    std::vector<LayoutGroup*> groups; // enabled layout groups
    std::vector<Ref<Object>> dirtyRoots;
    std::unordered_set<const Object*> dirtySet;
    std::unique_ptr<EventSystem> events;
    std::size_t rebuildCount = 0;
    bool rebuilding = false;
};

template <class T> void EraseValue(std::vector<T*>& list, T* value)
{
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (*it == value)
        {
            list.erase(it);
            return;
        }
    }
}

} // namespace detail
} // namespace engine
