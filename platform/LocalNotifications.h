#pragma once

// The device's local-notification scheduler, kept in the process: it records what was scheduled
// and cancelled, hands out fresh ids, and can be told that the user tapped a notification, which
// then reads back as the notification that opened the app.

#include "engine/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform
{

struct NotificationChannel
{
    std::string id;
    std::string name;
};

struct LocalNotification
{
    int id = 0; // given by the scheduler
    double delaySeconds = 0.0;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    std::vector<int> vibrationMs; // empty: no vibration
    bool light = false;
    engine::Color lightColor{1.0f, 0.0f, 0.0f, 1.0f};
    int lightOnMs = 0;
    int lightOffMs = 0;
    std::string smallIcon; // one of the scheduler's built-in icons
    engine::Color smallIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string largeIcon;
    bool exactTiming = false;
    bool maxImportance = false;
    std::string tapData;
    NotificationChannel channel;
};

struct NotificationTap
{
    int id = 0;
    std::string data;
};

class LocalNotificationScheduler
{
  public:
    // The device's scheduler.
    static LocalNotificationScheduler& Device();

    // Returns the id given to it, fresh for every notification.
    int Schedule(LocalNotification notification);
    void CancelAll();
    const std::vector<LocalNotification>& Pending() const { return mPending; }
    int CancelCount() const { return mCancels; }

    // The notification whose tap opened the app, if one did.
    std::optional<NotificationTap> LaunchTap() const { return mLaunchTap; }

    // The user taps a pending notification: it leaves the tray and opens the app. False when no
    // pending notification has that id.
    bool SimulateTap(int id);
    // The app opened from a tap on a notification this process never saw (an earlier run's).
    void SimulateLaunchFrom(NotificationTap tap) { mLaunchTap = std::move(tap); }

    // Back to a device with nothing scheduled and no launch tap.
    void Reset();

  private:
    std::vector<LocalNotification> mPending;
    std::optional<NotificationTap> mLaunchTap;
    int mCancels = 0;
};

} // namespace platform
