/*
 * Keeps the step count of each achievement, completes it when the target is hit and stores the
 * result with the account. Definitions are read at creation; until LoadAchievementsData or
 * CreateNewAchievementsData has filled achievementsData, increments and saves change nothing. A
 * change goes through FindRecord, then Complete if the target is hit, then ScheduleSave, which
 * puts off SaveAchievementsData so that close changes share one upload. Items joins definitions
 * and records into rows without changing either.
 */
#include "services/AchievementsHandler.h"

#include "engine/Invoke.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/PlayFabManager.h"
#include "services/PlayerProfile.h"
#include "ui/Game.h"

#include <algorithm>

float AchievementItem::Progress() const
{
    // A stored target of 0 or less would divide by zero; such a record shows as done or empty.
    if (mData.stepsToComplete <= 0)
    {
        return mData.completed ? 1.0f : 0.0f;
    }
    // The casts keep the fraction: 3 of 4 steps gives 0.75, where int division would give 0. A
    // count past the target, such as 7 of 5, is clamped to 1.
    return std::clamp(static_cast<float>(mData.completedSteps) / static_cast<float>(mData.stepsToComplete),
                      0.0f, 1.0f);
}

std::string AchievementsHandler::Serialize(const AchievementsData& data)
{
    engine::JsonValue list = engine::JsonValue::array();
    for (const AchievementData& record : data.achievements)
    {
        engine::JsonValue item = engine::JsonValue::object();
        // The keys equal the member names because the NLOHMANN macro on AchievementData reads them
        // back by those names. A key changed here alone would load as that field's default.
        item["achievementID"] = record.achievementID;
        item["completedSteps"] = record.completedSteps;
        item["stepsToComplete"] = record.stepsToComplete;
        item["completed"] = record.completed;
        list.push_back(std::move(item));
    }
    engine::JsonValue root = engine::JsonValue::object();
    root["achievements"] = std::move(list);
    return engine::Json::Dump(root);
}

std::vector<AchievementsHandler::Achievement>
AchievementsHandler::LoadDefinitions(std::string_view resourceName)
{
    std::vector<Achievement> out;
    const std::optional<std::string> text = engine::Resources::LoadText(resourceName, {".json"});
    if (!text)
    {
        engine::Log::Error(std::string(resourceName) + ": the achievement definitions are missing");
        return out;
    }
    const engine::JsonResult parsed = engine::Json::Parse(*text);
    if (!parsed || !parsed.Value().is_array())
    {
        engine::Log::Error(std::string(resourceName) + ": not a JSON list of achievements");
        return out;
    }
    std::vector<std::string> problems;
    for (const engine::JsonValue& item : parsed.Value())
    {
        Achievement a = Achievement::FromJson(item, resourceName, problems);
        // The id is the only link between a definition and its stored record, so an entry without
        // one could not be matched.
        if (a.achievementID.empty())
        {
            problems.push_back(std::string(resourceName) + ": an achievement without an id is left out");
            continue;
        }
        out.push_back(std::move(a));
    }
    for (const std::string& problem : problems)
    {
        engine::Log::Warning(problem);
    }
    return out;
}

void AchievementsHandler::OnCreated()
{
    // Definitions that were set beforehand win over the resource.
    if (achievements.empty())
    {
        achievements = LoadDefinitions("achievements/Achievements");
    }
    mPauseId = engine::App::OnPause(
        [this](bool paused)
        {
            // A paused app may be ended before the delayed save fires, so progress is sent at
            // once.
            if (paused)
            {
                SaveAchievementsData();
            }
        });
}

void AchievementsHandler::OnDestroyed()
{
    // The pause handler captures this, so it must not outlive the component.
    engine::App::Unsubscribe(mPauseId);
}

void AchievementsHandler::LoadAchievementsData(std::string_view json)
{
    const engine::JsonResult parsed = engine::Json::Parse(json);
    // Text that does not parse, lacks the list or has an empty one counts as no progress: zeroed
    // records are built and a save is tried straight away.
    if (!parsed || !parsed.Value().is_object() || !parsed.Value().contains("achievements") ||
        !parsed.Value()["achievements"].is_array() || parsed.Value()["achievements"].empty())
    {
        CreateNewAchievementsData();
        return;
    }
    AchievementsData data;
    try
    {
        // Missing keys take the defaults of a fresh AchievementData; a value of the wrong type,
        // such as text in completedSteps, throws and lands in the catch below.
        data = nlohmann::json(parsed.Value()).get<AchievementsData>();
    }
    catch (const nlohmann::json::exception& e)
    {
        engine::Log::Warning(std::string("Achievements: stored progress does not fit, starting afresh: ") +
                             e.what());
        CreateNewAchievementsData();
        return;
    }
    for (AchievementData& record : data.achievements)
    {
        // A stored target below 1 could never be landed on; take the definition's.
        if (record.stepsToComplete < 1)
        {
            const Achievement* definition = FindDefinition(record.achievementID);
            record.stepsToComplete = definition != nullptr ? std::max(1, definition->stepsToComplete) : 1;
        }
    }
    achievementsData = std::move(data);
}

void AchievementsHandler::CreateNewAchievementsData()
{
    AchievementsData data;
    for (const Achievement& definition : achievements)
    {
        data.achievements.emplace_back(definition.achievementID, 0, std::max(1, definition.stepsToComplete));
    }
    achievementsData = std::move(data);
    SaveAchievementsData();
}

// The pointer goes into the vector, so it is good only until achievementsData is replaced or its
// list grows.
AchievementData* AchievementsHandler::FindRecord(const std::string& id)
{
    if (!achievementsData)
    {
        return nullptr;
    }
    for (AchievementData& record : achievementsData->achievements)
    {
        if (record.achievementID == id)
        {
            return &record;
        }
    }
    return nullptr;
}

const AchievementsHandler::Achievement* AchievementsHandler::FindDefinition(const std::string& id) const
{
    for (const Achievement& definition : achievements)
    {
        if (definition.achievementID == id)
        {
            return &definition;
        }
    }
    return nullptr;
}

void AchievementsHandler::Complete(AchievementData& record)
{
    // Set before the listeners run, so a listener that reports the same achievement again finds it
    // completed and triggers no second reward.
    record.completed = true;
    // A record without a definition is still marked completed, but with no event and no coins.
    if (const Achievement* definition = FindDefinition(record.achievementID))
    {
        // The handlers may change the definitions; keep a copy of what completed.
        const Achievement done = *definition;
        onAchievementComplete.Invoke(done);
        PlayerProfile::AddCoins(done.completionReward);
    }
}

void AchievementsHandler::ScheduleSave()
{
    // Each change restarts the wait: with changes at 0.0 s and 0.3 s, one save runs at 0.8 s.
    engine::CancelInvoke(*this, "SaveAchievementsData");
    engine::Invoke(*this, "SaveAchievementsData", kSaveDelay, [this] { SaveAchievementsData(); });
}

void AchievementsHandler::IncrementAchievement(const std::string& achievementName, int count)
{
    if (!Game::isConnectedToInternet())
    {
        return;
    }
    AchievementData* record = FindRecord(achievementName);
    if (record == nullptr || record->completed)
    {
        return;
    }
    record->completedSteps += count;
    if (record->completedSteps == record->stepsToComplete)
    {
        Complete(*record);
    }
    ScheduleSave();
}

void AchievementsHandler::MarkAchievementAsCompleted(const std::string& achievementName)
{
    if (!Game::isConnectedToInternet())
    {
        return;
    }
    AchievementData* record = FindRecord(achievementName);
    if (record != nullptr && !record->completed)
    {
        // The counter is filled up too, so that Progress gives a full bar.
        record->completedSteps = record->stepsToComplete;
        Complete(*record);
    }
    ScheduleSave();
}

void AchievementsHandler::SaveAchievementsData()
{
    PlayFabManager* account = PlayFabManager::instance.Get();
    // Without a logged-in session nothing is sent, and the progress stays in achievementsData.
    if (account == nullptr || !account->loggedInToCurrentSession() || !achievementsData)
    {
        return;
    }
    const std::string text = Serialize(*achievementsData);
    if (!text.empty())
    {
        account->UpdateUserData(Game::PLAYERDATA_ACHIEVEMENTS, text, true);
    }
}

std::vector<AchievementItem> AchievementsHandler::Items() const
{
    std::vector<AchievementItem> items;
    for (const Achievement& definition : achievements)
    {
        // Starts as an empty record with a target of at least 1, and is overwritten by the first
        // stored record with this id.
        AchievementData record(definition.achievementID, 0, std::max(1, definition.stepsToComplete));
        if (achievementsData)
        {
            for (const AchievementData& stored : achievementsData->achievements)
            {
                if (stored.achievementID == definition.achievementID)
                {
                    record = stored;
                    break;
                }
            }
        }
        items.emplace_back(std::move(record), definition.completionReward, definition.icon,
                           definition.achievementTitle);
    }
    return items;
}
