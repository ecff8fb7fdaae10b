#pragma once

#include <cstdint>
#include <random>

namespace engine
{

// A stream of random numbers that gives the same sequence for the same seed on every machine
// and standard library: the engine is the fully specified Mersenne twister, and the mapping to
// ranges is our own (the standard distributions differ between libraries).
class RandomStream
{
  public:
    explicit RandomStream(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // From the clock, for play.
    void SeedFromClock();

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform between the two, both included (either order).
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both included.
    float Value();
    // The raw 32 bits of the next draw.
    std::uint32_t NextBits() { return static_cast<std::uint32_t>(mEngine()); }

  private:
    std::mt19937 mEngine;
};

// The process-wide stream game code draws from. Seeded from the clock on first use; tests and
// --seed set it with Seed.
class Random
{
  public:
    static void Seed(std::uint64_t seed) { Global().Seed(seed); }
    static void SeedFromClock() { Global().SeedFromClock(); }
    static int Range(int minInclusive, int maxExclusive)
    {
        return Global().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive)
    {
        return Global().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Global().Value(); }

    static RandomStream& Global();
};

} // namespace engine
