// Elapsed-time texts compare calendar fields against engine::Clock's local now, not the interval.
#include "common/ExtensionUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{

engine::Clock::TimePoint At(int y, unsigned mo, unsigned d, int h, int mi, int s)
{
    using namespace std::chrono;
    const sys_days day = year{y} / month{mo} / std::chrono::day{d};
    return time_point_cast<engine::Clock::Duration>(day + hours{h} + minutes{mi} + seconds{s});
}

class ElapsedTimeTest : public ::testing::Test
{
  protected:
    void SetUp() override { engine::Clock::SetLocalOffset(std::chrono::seconds{0}); }
    void TearDown() override
    {
        engine::Clock::UseSystem();
        engine::Clock::SetLocalOffset(std::nullopt);
        ExtensionUtils::SetLocalizedTextLookup({});
    }
};

TEST_F(ElapsedTimeTest, TheFirstFieldAheadGivesTheUnit)
{
    struct Case
    {
        engine::Clock::TimePoint now;
        engine::DateTime then;
        const char* expected;
    };
    const Case cases[] = {
        // One minute apart across new year still reads as a year: fields, not the interval.
        {At(2024, 1, 1, 0, 1, 0), {2023, 12, 31, 23, 59, 0}, "1 year ago"},
        {At(2024, 5, 1, 0, 0, 0), {2021, 5, 1, 0, 0, 0}, "3 years ago"},
        {At(2024, 3, 1, 8, 0, 0), {2024, 1, 31, 9, 0, 0}, "2 months ago"},
        {At(2024, 3, 2, 0, 0, 0), {2024, 3, 1, 23, 59, 59}, "1 day ago"},
        {At(2024, 3, 10, 14, 30, 0), {2024, 3, 10, 12, 30, 0}, "2 hours ago"},
        {At(2024, 3, 10, 14, 30, 0), {2024, 3, 10, 13, 45, 0}, "1 hour ago"},
        {At(2024, 3, 10, 14, 31, 0), {2024, 3, 10, 14, 30, 59}, "1 minute ago"},
        {At(2024, 3, 10, 14, 30, 5), {2024, 3, 10, 14, 30, 0}, "5 seconds ago"},
        {At(2024, 3, 10, 14, 30, 1), {2024, 3, 10, 14, 30, 0}, "1 second ago"},
        // A later day whose hour is behind: the day difference is negative, the hours count.
        {At(2024, 3, 10, 14, 30, 0), {2024, 3, 11, 10, 0, 0}, "4 hours ago"},
        // Equal to now, or ahead on every field that differs: the date and time themselves.
        {At(2024, 3, 10, 14, 30, 0), {2024, 3, 10, 14, 30, 0}, "03/10/2024 14:30 ago"},
        {At(2024, 3, 10, 14, 30, 0), {2024, 3, 10, 14, 30, 59}, "03/10/2024 14:30 ago"},
        {At(2024, 3, 10, 14, 30, 0), {2025, 3, 11, 15, 31, 1}, "03/11/2025 15:31 ago"},
        // Next year but an earlier month: the months count.
        {At(2024, 3, 10, 14, 30, 0), {2025, 1, 2, 3, 4, 5}, "2 months ago"},
    };
    for (const auto& c : cases)
    {
        engine::Clock::SetNow(c.now);
        EXPECT_EQ(ExtensionUtils::ElapsedTime(c.then), c.expected) << c.expected;
    }
}

TEST_F(ElapsedTimeTest, NowIsTheLocalDateNotUtc)
{
    // 23:30 UTC is already the next day two hours east.
    engine::Clock::SetNow(At(2024, 6, 30, 23, 30, 0));
    engine::Clock::SetLocalOffset(std::chrono::hours{2});
    EXPECT_EQ(ExtensionUtils::ElapsedTime({2024, 6, 30, 23, 30, 0}), "1 month ago");
}

TEST_F(ElapsedTimeTest, LocalizedTextTakesTheUnitAndAgoFromTheLookup)
{
    engine::Clock::SetNow(At(2024, 3, 10, 14, 30, 0));
    // The English default until the front end plugs its table in.
    EXPECT_EQ(ExtensionUtils::ElapsedTimeLocalized({2023, 3, 10, 14, 30, 0}), "1 year ago");
    EXPECT_EQ(ExtensionUtils::ElapsedTimeLocalized({2024, 3, 10, 14, 10, 0}), "20 minutes ago");

    ExtensionUtils::SetLocalizedTextLookup([](std::string_view key) { return "<" + std::string(key) + ">"; });
    const std::pair<engine::DateTime, const char*> cases[] = {
        {{2023, 3, 10, 14, 30, 0}, "1 <YEAR> <AGO>"},    {{2020, 3, 10, 14, 30, 0}, "4 <YEARS> <AGO>"},
        {{2024, 2, 10, 14, 30, 0}, "1 <MONTH> <AGO>"},   {{2024, 3, 8, 14, 30, 0}, "2 <DAYS> <AGO>"},
        {{2024, 3, 10, 13, 30, 0}, "1 <HOUR> <AGO>"},    {{2024, 3, 10, 14, 29, 0}, "1 <MINUTE> <AGO>"},
        {{2024, 3, 10, 14, 28, 0}, "2 <MINUTES> <AGO>"}, {{2024, 3, 10, 14, 30, 0}, "03/10/2024 14:30 <AGO>"},
    };
    for (const auto& [then, expected] : cases)
    {
        EXPECT_EQ(ExtensionUtils::ElapsedTimeLocalized(then), expected);
    }
    engine::Clock::SetNow(At(2024, 3, 10, 14, 30, 9));
    EXPECT_EQ(ExtensionUtils::ElapsedTimeLocalized({2024, 3, 10, 14, 30, 0}), "9 <SECONDS> <AGO>");
}

} // namespace
