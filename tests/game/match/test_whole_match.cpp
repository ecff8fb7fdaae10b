// Whole pass-the-device matches played by tapping what a player taps, with the invariants checked
// after every action.
#include "devtools/MatchDriver.h"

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

// Whole matches in which seats gather whole groups, bid, trade and settle traded mortgages: between
// them they use every board mode, auctions and every trade outcome, and the invariants hold after
// every tap.
TEST(WholeMatch, SeatsUseEveryRuleAlongTheWay)
{
    MatchTally sum;
    for (auto [seats, seed] : {std::pair{2, 10u}, std::pair{3, 11u}})
    {
        MatchSetup setup;
        setup.edition = static_cast<int>(seed % 6);
        setup.seats = seats;
        setup.seed = seed;
        setup.maxTurns = 400;
        setup.buyReserve = 0;
        setup.buildReserve = 100;
        engine::Runtime rt;
        MatchDriver driver(setup);
        const MatchResult r = driver.Play();
        ExpectClean(setup, r);
        EXPECT_TRUE(r.finished) << Describe(setup);
        sum += r.tally;
    }
    EXPECT_GT(sum.modeTaps[0], 0) << "nobody built";
    EXPECT_GT(sum.modeTaps[1], 0) << "nobody sold";
    EXPECT_GT(sum.modeTaps[2], 0) << "nobody mortgaged";
    EXPECT_GT(sum.modeTaps[3], 0) << "nobody redeemed";
    EXPECT_GT(sum.bids, 0) << "nobody bid in an auction";
    EXPECT_GT(sum.folds, 0) << "nobody folded in an auction";
    EXPECT_GT(sum.offers, 0) << "nobody offered a trade";
    EXPECT_GT(sum.accepted, 0) << "no trade was accepted";
    EXPECT_GT(sum.declined, 0) << "no trade was declined";
    EXPECT_GT(sum.redeemedAll, 0) << "no traded mortgage was redeemed";
    EXPECT_GT(sum.keptMortgaged, 0) << "no traded mortgage was kept";
}

// One seed is one match: a second run in the same process, after other matches have drawn from
// every generator, plays it again action for action.
TEST(WholeMatch, ASeedReplaysTheSameMatch)
{
    MatchSetup setup;
    setup.edition = 3;
    setup.seats = 2;
    setup.seed = 3;
    setup.maxTurns = 60;
    setup.buyReserve = 0;
    setup.buildReserve = 100;
    std::vector<MatchResult> runs;
    for (std::uint64_t other : {0u, 41u, 0u})
    {
        MatchSetup s = setup;
        if (other != 0)
        {
            s.seed = other; // a different match in between
        }
        engine::Runtime rt;
        MatchDriver driver(s);
        runs.push_back(driver.Play());
    }
    EXPECT_EQ(runs[0].turns, runs[2].turns);
    EXPECT_EQ(runs[0].actions, runs[2].actions);
    EXPECT_EQ(runs[0].koOrder, runs[2].koOrder);
    EXPECT_TRUE(runs[0].tally == runs[2].tally);
}

// The person at a single-player match goes out first: with several computer seats left the
// order and the standings hold the person alone, with one left they hold every seat.
TEST(WholeMatch, APersonKnockedOutByTheComputerEndsWithAgreeingOrderAndStandings)
{
    struct Case
    {
        int seats;
        std::vector<int> order;
        int personsPlace;
    };
    for (const Case& c : {Case{4, {0}, 4}, Case{2, {0, 1}, 2}})
    {
        MatchSetup setup;
        setup.seats = c.seats;
        setup.seed = 5;
        setup.seating = Seating::PersonAndComputers;
        setup.startingDebit = 1100; // owing with nothing to sell: the person's first turn ends it
        setup.maxTurns = 20;
        engine::Runtime rt;
        MatchDriver driver(setup);
        const MatchResult r = driver.Play();
        ExpectClean(setup, r);
        ASSERT_TRUE(r.finished) << Describe(setup);
        EXPECT_EQ(r.koOrder, c.order) << Describe(setup);
        const auto& rows = driver.Scene().ui->mStandings;
        const auto person =
            std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.seat == 0; });
        ASSERT_NE(person, rows.end()) << Describe(setup);
        EXPECT_EQ(person->placing, c.personsPlace) << Describe(setup);
    }
}
