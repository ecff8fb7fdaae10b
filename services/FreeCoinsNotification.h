#pragma once

// The daily free-coins notification: scheduled at every app start for a day later, and worth
// 5000 coins when the app is opened from it. The coins are granted when the tap is found, not
// when a dialog about them closes, and only for the notification this device scheduled (its id
// is kept in the preferences) and only once.

#include "platform/LocalNotifications.h"

#include <string>

class FreeCoinsNotification
{
  public:
    static constexpr const char* kTapData = "collectnotificationreward";
    static constexpr const char* kChannelName = "Free Coins Notifications";
    static constexpr const char* kScheduledIdKey = "FreeCoinsNotificationID";
    static constexpr const char* kClaimedIdKey = "FreeCoinsClaimedID";
    static constexpr int kRewardCoins = 5000;
    static constexpr double kHoursDelay = 24.0;

    // Once per run: cancels what is pending, sends the fired event and schedules the next one.
    static void SetAndroidLocalNotificationWithReward(double hoursDelay = kHoursDelay);
    // Once per run: true when the app was opened by a tap on the notification scheduled here
    // and its coins were granted now (the caller tells the player).
    static bool CheckForNotificationTap();
    // A tap record read by the caller: true when it is a tap on the notification scheduled here
    // that was not claimed before, and its coins were granted now.
    static bool ClaimTap(const platform::NotificationTap& tap);

    // Back to a fresh run's state (tests).
    static void ResetRun();
};
