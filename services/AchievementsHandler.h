#pragma once

// The account's achievement progress: step counters advanced by named events, completed when a
// counter lands exactly on its target (which grants the reward coins and tells the listeners),
// kept as JSON in the private user data "achievements" and saved 0.5 s after the last change.

#include "common/GameData.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/ui/Event.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AchievementData
{
    std::string achievementID;
    int completedSteps = 0;
    int stepsToComplete = 0;
    bool completed = false;

    AchievementData() = default;
    AchievementData(std::string id, int done, int total)
        : achievementID(std::move(id)), completedSteps(done), stepsToComplete(total)
    {
    }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AchievementData, achievementID, completedSteps,
                                                stepsToComplete, completed)
};

struct AchievementsData
{
    std::vector<AchievementData> achievements;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AchievementsData, achievements)
};

// One row of the achievements window.
class AchievementItem
{
  public:
    AchievementItem() = default;
    AchievementItem(AchievementData data, int reward, std::string icon, std::string title)
        : mData(std::move(data)), mReward(reward), mIcon(std::move(icon)), mTitle(std::move(title))
    {
    }

    const AchievementData& achievementData() const { return mData; }
    int reward() const { return mReward; }
    const std::string& icon() const { return mIcon; }
    const std::string& achievementTitle() const { return mTitle; }
    // Progress 0..1 for the row's bar.
    float Progress() const;

  private:
    AchievementData mData;
    int mReward = 0;
    std::string mIcon;
    std::string mTitle;
};

class AchievementsHandler : public engine::Component
{
  public:
    using Achievement = QbxUiFramework::Achievement;

    // The definitions; read from "achievements/Achievements" at creation when none were given.
    std::vector<Achievement> achievements;
    // The account's progress; none until a login payload was applied.
    std::optional<AchievementsData> achievementsData;

    static inline engine::Event<const Achievement&> onAchievementComplete;

    void LoadAchievementsData(std::string_view json);
    void CreateNewAchievementsData();
    void IncrementAchievement(const std::string& achievementName, int count);
    void MarkAchievementAsCompleted(const std::string& achievementName);
    void SaveAchievementsData();

    // The rows of the window: one per definition, in definition order, each with the record of
    // the same id (a fresh one when the stored list has none).
    std::vector<AchievementItem> Items() const;

    // The stored form: compact, fields in declaration order.
    static std::string Serialize(const AchievementsData& data);
    static std::vector<Achievement> LoadDefinitions(std::string_view resourceName);

    static constexpr float kSaveDelay = 0.5f;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    AchievementData* FindRecord(const std::string& id);
    const Achievement* FindDefinition(const std::string& id) const;
    void Complete(AchievementData& record);
    void ScheduleSave();

    engine::App::SubscriptionId mPauseId = 0;
};
