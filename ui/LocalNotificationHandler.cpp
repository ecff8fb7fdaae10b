/*
 * Schedules a coin-reward notification on the device and looks for the tap that launched the app.
 * OnFirstFrame starts the scheduling, while CheckForNotificationTap queues a delayed check that
 * passes a found tap to HandleNotification. Game::didCheckForNotification is shared by all
 * handlers and closes the tap path after the first check.
 */
#include "ui/LocalNotificationHandler.h"

#include "common/GameSkins.h"
#include "engine/App.h"
#include "engine/Invoke.h"
#include "services/FreeCoinsNotification.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"

#include <optional>

namespace
{
constexpr const char* kCheckCall = "CheckForNotificationTapNow";
} // namespace

void LocalNotificationHandler::OnFirstFrame()
{
    // Once per run; the service keeps the run's flag, so a second menu scene schedules nothing.
    SetAndroidLocalNotificationWithReward();
}

void LocalNotificationHandler::SetAndroidLocalNotificationWithReward()
{
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward(hoursDelay);
}

void LocalNotificationHandler::SetAndroidLocalNotification()
{
    platform::LocalNotification n;
    // Hours become seconds: the default 24.0 gives 86400.
    n.delaySeconds = hoursDelay * 3600.0;
    n.title = engine::App::ProductName();
    n.message = Game::GetLocTxt(LKeys::LOCALNOTIFICATIONMESSAGE);
    n.sound = true;
    n.smallIcon = "message";
    n.smallIconColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    n.channel = platform::NotificationChannel{engine::App::Identifier() + ".notification",
                                              FreeCoinsNotification::kChannelName};
    platform::LocalNotificationScheduler::Device().Schedule(std::move(n));
}

void LocalNotificationHandler::ResetAndroidNotifications()
{
    platform::LocalNotificationScheduler::Device().CancelAll();
}

void LocalNotificationHandler::CheckForNotificationTap()
{
    // The flag covers a check already made, and IsInvoking one still waiting out its delay, so
    // repeated calls queue nothing more.
    if (Game::didCheckForNotification || engine::IsInvoking(*this, kCheckCall))
    {
        return;
    }
    engine::Invoke(*this, kCheckCall, kCheckDelaySeconds, [this] { CheckForNotificationTapNow(); });
}

void LocalNotificationHandler::CheckForNotificationTapNow()
{
    // Tested again because another handler may have finished its own check during this one's
    // delay.
    if (Game::didCheckForNotification)
    {
        return;
    }
    // Set before the tap is read, so a launch without a tap also counts as checked.
    Game::didCheckForNotification = true;
    if (const std::optional<platform::NotificationTap> tap =
            platform::LocalNotificationScheduler::Device().LaunchTap())
    {
        HandleNotification(*tap);
    }
}

void LocalNotificationHandler::HandleNotification(const platform::NotificationTap& tap)
{
    // The coins are granted here, when the matching tap is found; the dialog only tells.
    if (!FreeCoinsNotification::ClaimTap(tap))
    {
        return;
    }
    DialogBox::Show(Game::GetLocTxt(LKeys::AWESOME), Game::GetLocTxt(LKeys::RECEIVEDFREECOINS),
                    Game::GetLocTxt(LKeys::OK), {}, false, false);
}
