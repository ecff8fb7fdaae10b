#include "engine/Random.h"

#include <chrono>

namespace engine
{

void RandomStream::Seed(std::uint64_t seed)
{
    // seed_seq's mixing is fixed by the standard, so all 64 bits count on every library.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    mEngine.seed(sequence);
}

void RandomStream::SeedFromClock()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(steady) << 17));
}

int RandomStream::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws at or above the largest multiple of the span would favour the low values; skip them.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint32_t bits = NextBits();
    while (bits >= limit)
    {
        bits = NextBits();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + bits % span);
}

float RandomStream::Range(float minInclusive, float maxInclusive)
{
    const double t = static_cast<double>(NextBits()) / 4294967295.0;
    const double low = minInclusive;
    return static_cast<float>(low + (static_cast<double>(maxInclusive) - low) * t);
}

float RandomStream::Value()
{
    return Range(0.0f, 1.0f);
}

RandomStream& Random::Global()
{
    static RandomStream stream = []
    {
        RandomStream seeded(0);
        seeded.SeedFromClock();
        return seeded;
    }();
    return stream;
}

} // namespace engine
