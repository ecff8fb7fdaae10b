#pragma once

#include <cstdint>

namespace engine
{

// A count of the changes that can alter what the window draws: transforms and rectangles,
// activity, hierarchy, components and widget settings, each raised by its setter. The window
// builds no draw list while it stands still; a setter that did not count would show late.
class DrawChanges
{
  public:
    static void Note() { ++sCount; }
    static std::uint64_t Count() { return sCount; }

  private:
    static inline std::uint64_t sCount = 0;
};

} // namespace engine
