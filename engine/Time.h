#pragma once

#include <cstdint>

namespace engine
{

// Frame time as game code reads it. The runtime keeps the totals in integer microseconds,
// so a long headless match never drifts; these are views of them for the current frame.
struct Time
{
    static inline float deltaTime = 0.0f;         // scaled length of this frame, seconds
    static inline float unscaledDeltaTime = 0.0f; // real length of this frame, seconds
    static inline double time = 0.0;              // scaled time since start, seconds
    static inline double unscaledTime = 0.0;      // unscaled time since start, seconds
    static inline float timeScale = 1.0f;         // game code may slow or pause scaled time
    static inline std::int64_t frameCount = 0;    // frames run so far, the current one included
};

} // namespace engine
