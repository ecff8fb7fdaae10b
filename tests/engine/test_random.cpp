#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <vector>

using namespace engine;

namespace
{

// The standard fixes this value for the twister; if it changes, nothing below can hold.
TEST(RandomEngine, TwisterIsTheStandardOne)
{
    std::mt19937 twister;
    twister.discard(9999);
    EXPECT_EQ(twister(), 4123659995u);
}

// Pinned sequences: the same seed must give these numbers on every machine and library.
TEST(RandomStreamTest, SeedGivesFixedSequences)
{
    RandomStream dice(42);
    std::vector<int> rolls;
    for (int i = 0; i < 10; ++i)
    {
        rolls.push_back(dice.Range(1, 7));
    }
    EXPECT_EQ(rolls, (std::vector<int>{1, 5, 6, 3, 4, 1, 2, 5, 5, 1}));

    RandomStream wide(20240601);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i)
    {
        draws.push_back(wide.Range(-1000000, 1000000));
    }
    EXPECT_EQ(draws, (std::vector<int>{-528576, 691552, -884074, 565144}));

    RandomStream unit(7);
    EXPECT_FLOAT_EQ(unit.Value(), 0.238167882f);
    EXPECT_FLOAT_EQ(unit.Range(10.0f, 20.0f), 13.0544291f);
}

TEST(RandomStreamTest, SameSeedSameStreamAndStreamsAreIndependent)
{
    RandomStream a(99);
    RandomStream b(99);
    RandomStream other(99);
    RandomStream high(99 + (std::uint64_t{1} << 40)); // the upper half of the seed counts too
    int sameAsHigh = 0;
    for (int i = 0; i < 100; ++i)
    {
        (void)other.NextBits(); // drawing here moves neither a nor b
        const std::uint32_t fromA = a.NextBits();
        EXPECT_EQ(fromA, b.NextBits());
        sameAsHigh += fromA == high.NextBits() ? 1 : 0;
    }
    EXPECT_LT(sameAsHigh, 3);

    Random::Seed(5);
    RandomStream copy(5);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(Random::Range(0, 1000), copy.Range(0, 1000));
    }
    Random::Seed(5);
    EXPECT_EQ(Random::Global().NextBits(), RandomStream(5).NextBits());
}

struct IntRangeCase
{
    int min;
    int max;
    int lowest;  // smallest value allowed
    int highest; // largest value allowed
};

TEST(RandomStreamTest, IntegerRangesStayInsideTheirEdges)
{
    const std::vector<IntRangeCase> cases = {
        {0, 1, 0, 0},   // one value
        {5, 5, 5, 5},   // empty range gives its minimum
        {7, 3, 7, 7},   // reversed range too
        {-3, 3, -3, 2}, // maximum excluded
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
    };
    RandomStream stream(1);
    for (const IntRangeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        for (int i = 0; i < 2000; ++i)
        {
            const int v = stream.Range(c.min, c.max);
            ASSERT_GE(v, c.lowest);
            ASSERT_LE(v, c.highest);
        }
    }
}

TEST(RandomStreamTest, SmallRangesReachEveryValue)
{
    RandomStream stream(3);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
    {
        seen.insert(stream.Range(-3, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST(RandomStreamTest, FloatRangesIncludeBothEdges)
{
    RandomStream stream(11);
    for (int i = 0; i < 5000; ++i)
    {
        const float unit = stream.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float reversed = stream.Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(stream.Range(4.5f, 4.5f), 4.5f);
}

} // namespace
