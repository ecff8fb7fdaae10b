#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine
{

// A calendar date and time of day, as the local clock or UTC shows it.
struct DateTime
{
    int year = 1;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const DateTime&) const = default;
};

// The date, for elapsed-time texts and the daily wheel. Game rules never read the wall clock;
// everything that needs the date reads it here, so tests can fix it and move it.
//
// Ticks count 100 ns since 0001-01-01 00:00:00, the form the stored dates use.
class Clock
{
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    static TimePoint Now();
    // Fixes the clock at a time; it stays there until moved or set back to the system.
    static void SetNow(TimePoint now);
    // Moves a fixed clock on; on the system clock it first fixes the clock at the present.
    static void Advance(Duration by);
    static void UseSystem();
    static bool IsFixed();

    // Ticks of the UTC date and back. Dates beyond what a time point holds (about 1678 to 2261)
    // are clamped to the nearest one it does hold.
    static std::int64_t ToTicks(TimePoint time);
    static TimePoint FromTicks(std::int64_t ticks);
    // Ticks of the local wall-clock date and back.
    static std::int64_t ToLocalTicks(TimePoint time);
    static TimePoint FromLocalTicks(std::int64_t ticks);
    static std::int64_t NowLocalTicks() { return ToLocalTicks(Now()); }

    static DateTime ToUtc(TimePoint time);
    static DateTime ToLocal(TimePoint time);
    static DateTime NowLocal() { return ToLocal(Now()); }

    // The local clock's distance from UTC at a time (daylight saving included).
    static std::chrono::seconds LocalOffset(TimePoint time);
    // Fixes the local zone at one offset, so tests read the same local dates everywhere; empty
    // goes back to the system's zone.
    static void SetLocalOffset(std::optional<std::chrono::seconds> offset);

    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    static constexpr std::int64_t kTicksPerSecond = 10000000;
};

} // namespace engine
