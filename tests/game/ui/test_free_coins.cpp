// The menu's free-coins notification handler: it schedules at its first frame, looks for the
// launch tap 2 s after it is asked, and grants the coins when a tap on the notification scheduled
// here is found, once; the dialog only tells.
#include "test_ui_fixture.h"

#include "engine/Prefs.h"
#include "platform/LocalNotifications.h"
#include "services/FreeCoinsNotification.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"
#include "ui/LocalNotificationHandler.h"
#include "ui/SoundManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

// One run of the menu on a device whose preferences survive from run to run.
struct MenuRun : uitest::Bench
{
    MenuRun()
    {
        QbxUiFramework::GameSkins editions = uitest::Editions(0);
        for (auto& skin : editions.skins)
        {
            skin.gameData.gameMode = GameMode::Offline;
            skin.gameData.gameTitle = "Landvell";
        }
        QbxUiFramework::GameSkinData::Use(editions);
        PlayerProfile::ResetRun();
        PlayerPreference::SetupGamePreferenceOnFirstLaunch();
        platform::LocalNotificationScheduler::Device().Reset();
        FreeCoinsNotification::ResetRun();
        engine::Object::Create("SoundManager")->AddComponent<SoundManager>();
        engine::Object* templ = uitest::OverlayTemplate(*this);
        box = Widget("Dialogs", {1080, 1920})->AddComponent<DialogBox>();
        box->mDialogTemplate = engine::Ref<engine::Object>(templ);
    }
    ~MenuRun() { PlayerProfile::ResetRun(); }

    // The next launch: what a process keeps in memory is gone, the preferences stay.
    LocalNotificationHandler* Launch(double hours = 24.0)
    {
        FreeCoinsNotification::ResetRun();
        auto* handler = engine::Object::Create("Notifications")->AddComponent<LocalNotificationHandler>();
        handler->hoursDelay = hours;
        rt.Step(1);
        return handler;
    }

    DialogBox* box = nullptr;
};

TEST(NotificationHandlerTest, EachLaunchReschedulesTheNotificationWithTheHandlersDelay)
{
    MenuRun run;
    auto& device = platform::LocalNotificationScheduler::Device();
    run.Launch(12.0);
    ASSERT_EQ(device.Pending().size(), 1u);
    const platform::LocalNotification first = device.Pending()[0];
    EXPECT_EQ(first.delaySeconds, 12.0 * 3600.0);
    EXPECT_EQ(first.title, "Landvell");
    EXPECT_EQ(first.tapData, "collectnotificationreward");
    EXPECT_EQ(first.channel.id, engine::App::Identifier() + ".notification");
    EXPECT_EQ(first.message, Game::GetLocTxt(LKeys::LOCALNOTIFICATIONMESSAGE));

    run.Launch();
    ASSERT_EQ(device.Pending().size(), 1u) << "the earlier one was cancelled";
    EXPECT_NE(device.Pending()[0].id, first.id);
    EXPECT_EQ(engine::Prefs::GetInt(FreeCoinsNotification::kScheduledIdKey), device.Pending()[0].id);
}

struct TapCase
{
    const char* name;
    bool sameId;      // the tap carries the id scheduled by the previous launch
    const char* data; // the tap's data
    bool granted;
};

void PrintTo(const TapCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotificationTapTest : public ::testing::TestWithParam<TapCase>
{
};

TEST_P(NotificationTapTest, OnlyATapOnTheNotificationScheduledHereGrantsTheCoinsAndOnlyOnce)
{
    const TapCase& c = GetParam();
    MenuRun run;
    auto& device = platform::LocalNotificationScheduler::Device();
    run.Launch();
    const int scheduled = device.Pending()[0].id;
    const int coins = PlayerProfile::totalCoins();

    // The player taps the notification a day later; the app opens from it.
    device.SimulateLaunchFrom({c.sameId ? scheduled : scheduled + 40, c.data});
    LocalNotificationHandler* handler = run.Launch();
    handler->CheckForNotificationTap();
    handler->CheckForNotificationTap(); // asked twice: looked for once
    run.rt.StepSeconds(1.9);
    EXPECT_EQ(PlayerProfile::totalCoins(), coins) << "looked for 2 s after the main menu";
    run.rt.StepSeconds(0.2);
    EXPECT_EQ(PlayerProfile::totalCoins(), coins + (c.granted ? 5000 : 0))
        << "granted before any dialog closes";
    EXPECT_EQ(DialogBox::showingDialog(), c.granted);
    EXPECT_EQ(device.Pending().empty(), c.granted) << "a claimed tap cancels what is pending";
    if (c.granted)
    {
        EXPECT_EQ(run.box->mBox->body->Text(), Game::GetLocTxt(LKeys::RECEIVEDFREECOINS));
        run.box->mBox->OnButtonYes();
        run.rt.StepSeconds(1.0);
        EXPECT_EQ(PlayerProfile::totalCoins(), coins + 5000) << "closing the dialog grants nothing more";
    }

    // The same tap read again on a later launch pays nothing.
    handler = run.Launch();
    handler->CheckForNotificationTap();
    run.rt.StepSeconds(2.5);
    EXPECT_EQ(PlayerProfile::totalCoins(), coins + (c.granted ? 5000 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    FreeCoins, NotificationTapTest,
    ::testing::Values(TapCase{"ScheduledNotification", true, "collectnotificationreward", true},
                      TapCase{"AnotherNotificationsId", false, "collectnotificationreward", false},
                      TapCase{"OtherTapData", true, "somethingelse", false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

} // namespace
