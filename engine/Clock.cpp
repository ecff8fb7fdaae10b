/*
 * Supplies the current date and converts it between time points, 100 ns ticks and calendar fields,
 * for UTC and for local time. One process-wide state holds an optional fixed time and an optional
 * fixed offset, and a setting lasts until a later call changes it. Local conversions go through
 * LocalOffset, and tick conversions meet in ToTicks and FromTicks, which clamps.
 */
#include "engine/Clock.h"

#include <ctime>
#include <limits>

namespace engine
{
namespace
{

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

struct ClockState
{
    std::optional<Clock::TimePoint> fixedNow;
    std::optional<std::chrono::seconds> fixedOffset;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

std::int64_t TicksSinceUnixEpoch(Clock::TimePoint time)
{
    // Floor rather than truncation keeps the order before 1970: 1 ns before the epoch is tick -1,
    // not 0.
    return std::chrono::floor<Ticks>(time.time_since_epoch()).count();
}

DateTime Breakdown(Clock::TimePoint time)
{
    using namespace std::chrono;
    // Flooring to the day leaves a time of day that is never negative: 1 ms before the epoch gives
    // 1969-12-31 23:59:59.999.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{floor<milliseconds>(time - day)};
    DateTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(clock.hours().count());
    result.minute = static_cast<int>(clock.minutes().count());
    result.second = static_cast<int>(clock.seconds().count());
    result.millisecond = static_cast<int>(clock.subseconds().count());
    return result;
}

} // namespace

Clock::TimePoint Clock::Now()
{
    const ClockState& state = State();
    return state.fixedNow ? *state.fixedNow : std::chrono::system_clock::now();
}

void Clock::SetNow(TimePoint now)
{
    State().fixedNow = now;
}

void Clock::Advance(Duration by)
{
    State().fixedNow = Now() + by;
}

void Clock::UseSystem()
{
    State().fixedNow.reset();
}

bool Clock::IsFixed()
{
    return State().fixedNow.has_value();
}

std::int64_t Clock::ToTicks(TimePoint time)
{
    return kUnixEpochTicks + TicksSinceUnixEpoch(time);
}

Clock::TimePoint Clock::FromTicks(std::int64_t ticks)
{
    // Compared before subtracting, so that no stored value can overflow the arithmetic.
    const std::int64_t lowest =
        kUnixEpochTicks + std::chrono::ceil<Ticks>(TimePoint::min().time_since_epoch()).count();
    const std::int64_t highest = kUnixEpochTicks + TicksSinceUnixEpoch(TimePoint::max());
    if (ticks <= lowest)
    {
        // Rounded up, since rounding the minimum down could give a tick below what a TimePoint can
        // hold.
        return TimePoint(std::chrono::ceil<Ticks>(TimePoint::min().time_since_epoch()));
    }
    if (ticks >= highest)
    {
        return TimePoint(std::chrono::floor<Ticks>(TimePoint::max().time_since_epoch()));
    }
    return TimePoint(std::chrono::duration_cast<Duration>(Ticks(ticks - kUnixEpochTicks)));
}

std::chrono::seconds Clock::LocalOffset(TimePoint time)
{
    if (State().fixedOffset)
    {
        return *State().fixedOffset;
    }
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
    {
        // A time the system cannot break down is treated as UTC.
        return std::chrono::seconds(0);
    }
    return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::SetLocalOffset(std::optional<std::chrono::seconds> offset)
{
    State().fixedOffset = offset;
}

std::int64_t Clock::ToLocalTicks(TimePoint time)
{
    return ToTicks(time) + LocalOffset(time).count() * kTicksPerSecond;
}

Clock::TimePoint Clock::FromLocalTicks(std::int64_t ticks)
{
    // The offset belongs to the UTC instant we are looking for; one correction settles it
    // except inside a daylight-saving change, where the local date is ambiguous anyway.
    const TimePoint guess = FromTicks(ticks);
    if (guess == FromTicks(std::numeric_limits<std::int64_t>::min()) ||
        guess == FromTicks(std::numeric_limits<std::int64_t>::max()))
    {
        return guess; // clamped already; shifting by the offset could overflow
    }
    // The first offset is read as if the local date were UTC, which can land on the wrong side of
    // a change. With +1 h becoming +2 h at 01:00 UTC, local 01:30 first reads +2 h and gives 23:30
    // UTC; the offset there is +1 h, so the result is 00:30 UTC.
    const std::chrono::seconds first = LocalOffset(guess);
    const TimePoint utc = FromTicks(ticks - first.count() * kTicksPerSecond);
    const std::chrono::seconds second = LocalOffset(utc);
    return second == first ? utc : FromTicks(ticks - second.count() * kTicksPerSecond);
}

DateTime Clock::ToUtc(TimePoint time)
{
    return Breakdown(time);
}

DateTime Clock::ToLocal(TimePoint time)
{
    const std::chrono::seconds offset = LocalOffset(time);
    // Tested by moving the limit, not the time, so the check itself cannot overflow; a time too
    // near the limit is shown unshifted, as UTC.
    const bool fits =
        offset.count() >= 0 ? time <= TimePoint::max() - offset : time >= TimePoint::min() - offset;
    return Breakdown(fits ? time + offset : time);
}

} // namespace engine
