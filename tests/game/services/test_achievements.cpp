// Achievement progress: exact landing completes once with its reward, a burst of changes costs
// one save, progress comes back with the next login, and offline nothing counts.
#include "ServiceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// These tests change progress through the account's handler and then read the stored records back,
// so they check the data itself and not just what the handler announces.
class AchievementsTest : public ServiceTest
{
  protected:
    // Searches the live records for an exact id and gives null when there is none; the tests
    // dereference the result at once, so ask only for ids the list holds. The pointer reaches into
    // the handler's own list, so look it up again after a restart or a reload.
    const AchievementData* Record(PlayFabManager& account, const std::string& id)
    {
        for (const AchievementData& record : account.achievements->achievementsData->achievements)
        {
            if (record.achievementID == id)
            {
                return &record;
            }
        }
        return nullptr;
    }
};

TEST_F(AchievementsTest, LandingOnTheTargetCompletesOnceWithItsRewardAndComesBackNextRun)
{
    PlayerPreference::SetupGamePreferenceOnFirstLaunch();
    PlayFabManager* account = LoggedInAccount();
    std::vector<std::string> completed;
    const auto id = AchievementsHandler::onAchievementComplete.AddListener(
        [&completed](const QbxUiFramework::Achievement& a) { completed.push_back(a.achievementID); });

    AchievementsHandler& handler = *account->achievements;
    handler.IncrementAchievement("play1game", 1);
    handler.IncrementAchievement("play1game", 1);    // already completed: nothing
    handler.IncrementAchievement("play25games", 30); // past the target without landing on it
    // An id with no achievement must be passed over without an event or a reward.
    handler.IncrementAchievement("nosuchid", 1);
    // The event is static and the listener refers to a local vector, so it has to go before the
    // test ends.
    AchievementsHandler::onAchievementComplete.RemoveListener(id);

    EXPECT_EQ(completed, (std::vector<std::string>{"play1game"}));
    EXPECT_EQ(PlayerProfile::totalCoins(), 1100);
    EXPECT_TRUE(Record(*account, "play1game")->completed);
    EXPECT_FALSE(Record(*account, "play25games")->completed);
    EXPECT_EQ(Record(*account, "play25games")->completedSteps, 30);

    // 0.6 seconds outlasts the half-second save delay, so the progress is written before the
    // restart.
    StepSeconds(0.6);
    Restart();
    // The restart ends the first account's life; the old pointer and the handler reference must
    // not be used past this point.
    account = LoggedInAccount();
    EXPECT_TRUE(Record(*account, "play1game")->completed);
    EXPECT_EQ(Record(*account, "play25games")->completedSteps, 30);
    EXPECT_EQ(PlayerProfile::totalCoins(), 1100);
}

TEST_F(AchievementsTest, ABurstOfChangesIsSavedOnceHalfASecondAfterTheLast)
{
    PlayFabManager* account = LoggedInAccount();
    platform::EmbeddedBackend& backend = Backend(*account);
    // Counted as a difference, so calls made during login don't matter.
    const int before = backend.Calls("UpdateUserData");
    for (const char* name : {"play1game", "play25games", "play50games"})
    {
        account->achievements->IncrementAchievement(name, 1);
    }
    PlayerProfile::UpdatePlayerXP(100, true); // three more
    StepSeconds(0.4);
    EXPECT_EQ(backend.Calls("UpdateUserData") - before, 1) << "only the experience itself so far";
    // 0.4 + 0.2 passes the half second: all six achievement changes go out in one further call.
    StepSeconds(0.2);
    EXPECT_EQ(backend.Calls("UpdateUserData") - before, 2);
}

TEST_F(AchievementsTest, NothingCountsWhileUnreachable)
{
    PlayFabManager* account = LoggedInAccount();
    engine::App::SetReachability(engine::Reachability::NotReachable);
    account->achievements->IncrementAchievement("play1game", 1);
    account->achievements->MarkAchievementAsCompleted("win1game");
    // Reachability is global, so it is put back before the checks.
    engine::App::SetReachability(engine::Reachability::ViaLocalArea);
    EXPECT_EQ(Record(*account, "play1game")->completedSteps, 0);
    EXPECT_FALSE(Record(*account, "win1game")->completed);
}

TEST_F(AchievementsTest, RowsPairRecordsWithDefinitionsByIdAndGuardAZeroTarget)
{
    PlayFabManager* account = LoggedInAccount();
    AchievementsHandler& handler = *account->achievements;
    // A stored list in another order, one record short, one with a target of 0.
    handler.LoadAchievementsData(
        R"({"achievements":[{"achievementID":"win1game","completedSteps":1,"stepsToComplete":1,"completed":true},)"
        R"({"achievementID":"play1game","completedSteps":0,"stepsToComplete":0,"completed":false}]})");
    const std::vector<AchievementItem> items = handler.Items();
    // Two records were loaded, yet each definition still needs its row.
    ASSERT_EQ(items.size(), handler.achievements.size());
    for (const AchievementItem& item : items)
    {
        const AchievementData& data = item.achievementData();
        EXPECT_GE(data.stepsToComplete, 1) << data.achievementID;
        EXPECT_GE(item.Progress(), 0.0f);
        EXPECT_LE(item.Progress(), 1.0f);
        // Stored first in the list, so pairing by position could give its completion to another
        // row.
        if (data.achievementID == "win1game")
        {
            EXPECT_TRUE(data.completed);
            EXPECT_FLOAT_EQ(item.Progress(), 1.0f);
        }
    }
    // A target left at 0 would already be passed by the first step, and passing without landing
    // completes nothing.
    handler.IncrementAchievement("play1game", 1);
    EXPECT_TRUE(Record(*account, "play1game")->completed) << "the zero target took the definition's";
}

} // namespace
