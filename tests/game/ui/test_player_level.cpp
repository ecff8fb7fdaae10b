// The player's level from experience points, and the events the facade and stores raise.
#include "ui/Game.h"

#include "common/GameSkins.h"
#include "engine/Prefs.h"
#include "engine/ui/Event.h"
#include "services/PlayerProfile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

// One row of the level table: an experience value, the level it must give, and that level's span,
// with levelMin inclusive and nextLevelMax belonging already to the next level. The rows used fit
// spans that start at 50 points and grow by 25 a level, so level 2 runs from 125 to 225 and level
// 10 from 1625 to 1925.
struct LevelCase
{
    int xp;
    int level;
    int levelMin;
    int nextLevelMax;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LevelCase; without
// it a failing case would print as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << "xp " << c.xp;
}

class FindMyLevelTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(FindMyLevelTest, GivesTheLevelAndItsSpan)
{
    const LevelCase& c = GetParam();
    // No row expects -1, so an output that FindMyLevel leaves unwritten fails the comparison.
    int levelMin = -1;
    int nextLevelMax = -1;
    EXPECT_EQ(Game::FindMyLevel(c.xp, levelMin, nextLevelMax), c.level);
    EXPECT_EQ(levelMin, c.levelMin);
    EXPECT_EQ(nextLevelMax, c.nextLevelMax);
}

// The values sit on both sides of a border, 49 and 50, then 124 and 125. Negative experience
// counts as level 0 with the ordinary span of 0 to 50.
INSTANTIATE_TEST_SUITE_P(Levels, FindMyLevelTest,
                         ::testing::Values(LevelCase{-5, 0, 0, 50}, LevelCase{0, 0, 0, 50},
                                           LevelCase{49, 0, 0, 50}, LevelCase{50, 1, 50, 125},
                                           LevelCase{124, 1, 50, 125}, LevelCase{125, 2, 125, 225},
                                           LevelCase{1625, 10, 1625, 1925}),
                         [](const ::testing::TestParamInfo<LevelCase>& info)
                         {
                             // Test names may hold only letters, digits and underscores, so -5
                             // becomes "minus5xp".
                             return (info.param.xp < 0 ? "minus" + std::to_string(-info.param.xp)
                                                       : std::to_string(info.param.xp)) +
                                    "xp";
                         });

class PlayerLevelTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine::Prefs::UseMemory();
        QbxUiFramework::GameSkins registry;
        registry.skins.emplace_back();
        registry.skins.back().gameData.gameMode = GameMode::Offline;
        QbxUiFramework::GameSkinData::Use(registry);
        PlayerProfile::ResetRun();
        Game::ResetRun();
    }
    void TearDown() override
    {
        QbxUiFramework::GameSkinData::Clear();
        PlayerProfile::ResetRun();
        engine::Prefs::Close();
    }

    struct Report
    {
        int level;
        float normalized;
        bool levelUp;
    };
    // Writes the experience straight into the store, then asks for the level. The callback fills a
    // local by reference, so it has to run before GetPlayerLevel returns; the last two floats are
    // ignored.
    Report Level(int xp)
    {
        engine::Prefs::SetInt("playerXP", xp);
        Report report{};
        Game::GetPlayerLevel(
            [&report](int level, float normalized, bool up, float, float) {
                report = {level, normalized, up};
            });
        return report;
    }
};

// The calls build on each other, since a level-up is judged against the level reported before. At
// 130 points the progress is (130 - 125) / (225 - 125) = 0.05, and 140 is still level 2.
TEST_F(PlayerLevelTest, TheFirstReportAndARiseOutOfLevelZeroAreNoLevelUp)
{
    Report r = Level(30);
    EXPECT_EQ(r.level, 0);
    EXPECT_FALSE(r.levelUp);
    r = Level(60);
    EXPECT_EQ(r.level, 1);
    EXPECT_FALSE(r.levelUp);
    r = Level(130);
    EXPECT_EQ(r.level, 2);
    EXPECT_TRUE(r.levelUp);
    EXPECT_FLOAT_EQ(r.normalized, 0.05f);
    EXPECT_FALSE(Level(140).levelUp);
}

TEST_F(PlayerLevelTest, ProgressStaysInsideZeroToOneForAForeignExperienceValue)
{
    // Unclamped, this would be -5 / 50 = -0.1.
    EXPECT_FLOAT_EQ(Level(-5).normalized, 0.0f);
    EXPECT_FLOAT_EQ(Game::normalizedXP, 0.0f);
    EXPECT_FLOAT_EQ(Level(49).normalized, 49.0f / 50.0f);
}

TEST(EventRaise, WalksACopySoHandlersMayChangeTheListWhileItRuns)
{
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference and assigned only after the first handler is added; the handler reads
    // it during Invoke, when it holds the real id.
    engine::ListenerId second = 0;
    const engine::ListenerId first = event.AddListener(
        [&](int)
        {
            calls.push_back("first");
            event.RemoveListener(second);                              // not called after its removal
            event.AddListener([&](int) { calls.push_back("added"); }); // not called in this raise
        });
    second = event.AddListener([&](int) { calls.push_back("second"); });
    event.AddListener(
        [&](int)
        {
            calls.push_back("third");
            event.RemoveListener(first);
        });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    // The third handler removes the first one again here, so removing an id that is already gone
    // must leave the list unchanged.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

} // namespace
