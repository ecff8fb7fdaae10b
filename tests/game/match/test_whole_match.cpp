// Whole pass-the-device matches played by tapping what a player taps, with the invariants checked
// after every action.
#include "game/MatchDriver.h"

#include <gtest/gtest.h>

using namespace matchtest;

namespace
{

void ExpectClean(const MatchSetup& setup, const MatchResult& r)
{
    for (const auto& v : r.violations)
    {
        ADD_FAILURE() << Describe(setup) << ": " << v;
    }
}

} // namespace

class EveryEditionAndSeatCount : public ::testing::TestWithParam<std::tuple<int, int>>
{
};

TEST_P(EveryEditionAndSeatCount, PlaysBoundedMatchesWithTheInvariantsHolding)
{
    const auto [edition, seats] = GetParam();
    for (std::uint64_t seed : {11u, 29u})
    {
        MatchSetup setup;
        setup.edition = edition;
        setup.seats = seats;
        setup.seed = seed + static_cast<std::uint64_t>(edition * 7 + seats);
        setup.tilesPerSide = (seed == 29u && edition % 2 == 1) ? 8 : 9;
        setup.maxTurns = 40;
        engine::Runtime rt;
        MatchDriver driver(setup);
        ASSERT_TRUE(driver.Scene().Ok()) << Describe(setup);
        const MatchResult r = driver.Play();
        ExpectClean(setup, r);
        EXPECT_GT(r.actions, setup.maxTurns / 2) << Describe(setup) << ": the match did not move";
    }
}

INSTANTIATE_TEST_SUITE_P(Matches, EveryEditionAndSeatCount,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Range(2, 7)));

// Poor seats fall into debt quickly, so these matches run to their end: repay or bankruptcy,
// the knock-out order, the winner last.
TEST(WholeMatch, PoorSeatsPlayToTheEnd)
{
    int finished = 0;
    for (int seats : {2, 3, 4, 6})
    {
        for (std::uint64_t seed : {3u})
        {
            MatchSetup setup;
            setup.edition = static_cast<int>(seed + static_cast<std::uint64_t>(seats)) % 6;
            setup.seats = seats;
            setup.seed = seed * 100 + static_cast<std::uint64_t>(seats);
            setup.maxTurns = 300;
            setup.startingDebit = 1000;
            setup.buyReserve = 0;
            engine::Runtime rt;
            MatchDriver driver(setup);
            const MatchResult r = driver.Play();
            ExpectClean(setup, r);
            if (r.finished)
            {
                ++finished;
                EXPECT_EQ(static_cast<int>(r.koOrder.size()), seats) << Describe(setup);
            }
        }
    }
    EXPECT_GE(finished, 3) << "poor matches should end within 300 turns";
}
