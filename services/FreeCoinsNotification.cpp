/*
 * Schedules the reward notification and pays for a tap on the one from the run before. The two
 * halves meet in the preferences: scheduling overwrites the stored id, so it first puts the old
 * one aside in PreviousId, and ClaimTap compares the tap with that. Either half may run first in a
 * run, because before scheduling the preferences still hold the old id. Two flags in Game limit
 * each half to one pass per run.
 */
#include "services/FreeCoinsNotification.h"

#include "common/GameSkins.h"
#include "engine/App.h"
#include "engine/Prefs.h"
#include "platform/LocalNotifications.h"
#include "services/PlayFabManager.h"
#include "services/PlayerProfile.h"
#include "ui/Game.h"

#include <optional>
#include <vector>

namespace
{

// The id scheduled by the previous run, which is the one a launch tap can carry.
std::optional<int>& PreviousId()
{
    static std::optional<int> id;
    return id;
}

void Log(GameEvents event, const char* key)
{
    // Without an account manager the event is skipped, and LogEvent itself drops it while no login
    // has succeeded in this run.
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        account->LogEvent(event, EventBody(key, "true"));
    }
}

} // namespace

void FreeCoinsNotification::SetAndroidLocalNotificationWithReward(double hoursDelay)
{
    if (Game::didInitializeNotification)
    {
        return;
    }
    Game::didInitializeNotification = true;
    platform::LocalNotificationScheduler& scheduler = platform::LocalNotificationScheduler::Device();
    scheduler.CancelAll();
    Log(GameEvents::LocalNotificationFired, "LocalNotificationFired");

    const QbxUiFramework::GameData& edition = QbxUiFramework::GameSkinData::CurrentGameData();
    platform::LocalNotification n;
    n.delaySeconds = hoursDelay * 3600.0;
    n.title = edition.gameTitle;
    n.ticker = edition.gameTitle;
    n.message = Game::GetLocTxt(LKeys::LOCALNOTIFICATIONMESSAGE);
    n.sound = true;
    n.vibrationMs = {500, 500, 500, 500, 500, 500};
    n.light = true;
    n.lightColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    n.lightOnMs = 1000;
    n.lightOffMs = 1000;
    n.smallIcon = "sync";
    n.smallIconColor = engine::Color{0.0f, 0.5f, 0.0f, 1.0f};
    n.largeIcon = "app_icon";
    n.exactTiming = false;
    n.maxImportance = true;
    n.tapData = kTapData;
    n.channel = platform::NotificationChannel{engine::App::Identifier() + ".notification", kChannelName};

    // This has to happen before the new id is stored below. With 7 stored and 8 handed out now,
    // PreviousId keeps 7, so a launch tap carrying 7 still matches.
    if (engine::Prefs::HasKey(kScheduledIdKey))
    {
        PreviousId() = engine::Prefs::GetInt(kScheduledIdKey, 0);
    }
    const int id = scheduler.Schedule(std::move(n));
    engine::Prefs::SetInt(kScheduledIdKey, id);
}

bool FreeCoinsNotification::CheckForNotificationTap()
{
    if (Game::didCheckForNotification)
    {
        return false;
    }
    Game::didCheckForNotification = true;
    const std::optional<platform::NotificationTap> tap =
        platform::LocalNotificationScheduler::Device().LaunchTap();
    return tap && ClaimTap(*tap);
}

bool FreeCoinsNotification::ClaimTap(const platform::NotificationTap& tap)
{
    if (tap.data != kTapData)
    {
        return false;
    }
    // Only a notification this device scheduled pays, and each one once.
    // -1 stands for none: ids handed out by the scheduler are never negative.
    int scheduledBefore = -1;
    if (const std::optional<int> previous = PreviousId())
    {
        scheduledBefore = *previous;
    }
    else if (engine::Prefs::HasKey(kScheduledIdKey))
    {
        scheduledBefore = engine::Prefs::GetInt(kScheduledIdKey, -1);
    }
    // HasKey separates a claimed id of 0 from no claim at all, since 0 is also the default.
    const bool claimed =
        engine::Prefs::HasKey(kClaimedIdKey) && engine::Prefs::GetInt(kClaimedIdKey, 0) == tap.id;
    if (scheduledBefore < 0 || scheduledBefore != tap.id || claimed)
    {
        return false;
    }
    // The claim is recorded before the coins are granted, so a second call with the same tap ends
    // at the check above.
    engine::Prefs::SetInt(kClaimedIdKey, tap.id);
    Log(GameEvents::LocalNotificationTapped, "LocalNotificationTapped");
    platform::LocalNotificationScheduler::Device().CancelAll();
    PlayerProfile::AddCoins(kRewardCoins);
    return true;
}

void FreeCoinsNotification::ResetRun()
{
    PreviousId().reset();
    Game::didInitializeNotification = false;
    Game::didCheckForNotification = false;
}
