#include "ui/LocalNotificationHandler.h"

void LocalNotificationHandler::CheckForNotificationTap() {}
void LocalNotificationHandler::HandleNotification(const platform::NotificationTap&) {}
void LocalNotificationHandler::SetAndroidLocalNotificationWithReward() {}
void LocalNotificationHandler::SetAndroidLocalNotification() {}
void LocalNotificationHandler::ResetAndroidNotifications() {}
void LocalNotificationHandler::OnFirstFrame() {}
void LocalNotificationHandler::CheckForNotificationTapNow() {}
