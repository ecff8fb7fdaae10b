#pragma once

// The menu scene's side of the free-coins notification: schedules it once per run before the
// first frame, and once per run, 2 s after the main menu shows, looks for the tap that opened the
// app. The coins are granted when a matching tap is found (services/FreeCoinsNotification); the
// dialog only tells the player.

#include "engine/Object.h"
#include "platform/LocalNotifications.h"

class LocalNotificationHandler : public engine::Cloneable<LocalNotificationHandler>
{
  public:
    static constexpr float kCheckDelaySeconds = 2.0f;

    double hoursDelay = 24.0;

    // Once per run: 2 s later, reads the tap data of the notification that opened the app.
    void CheckForNotificationTap();
    // Acts on a tap record: a matching free-coins tap grants the coins, once, and tells.
    void HandleNotification(const platform::NotificationTap& tap);
    void SetAndroidLocalNotificationWithReward();
    // The plain variant, without a reward; nothing calls it.
    void SetAndroidLocalNotification();
    void ResetAndroidNotifications();
    void ResetIOSNotifications() {}
    void SetIOSLocalNotification() {}

  protected:
    void OnFirstFrame() override;

  private:
    void CheckForNotificationTapNow();
};
