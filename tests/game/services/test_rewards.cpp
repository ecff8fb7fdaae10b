// Ads and the free-coins notification: which network serves a request, and coins granted when
// the reward is earned (a finished video, a tap on the notification this device scheduled),
// exactly once.
#include "ServiceFixture.h"

#include "engine/Prefs.h"
#include "platform/LocalNotifications.h"
#include "services/AdsManager.h"
#include "services/FreeCoinsNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Base for the ad and notification tests. Each starts from the first launch's 1000 coins, on which
// the expected totals build: 1150 is one rewarded video, 6000 one tapped notification.
class RewardsTest : public ServiceTest
{
  protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        UseEdition(GameMode::Offline); // local coins, no login needed
        PlayerPreference::SetupGamePreferenceOnFirstLaunch();
        // The scheduler, the run marks and the ad callback below are static, so whatever one test
        // leaves in them would reach the next.
        platform::LocalNotificationScheduler::Device().Reset();
        FreeCoinsNotification::ResetRun();
        // A leftover callback would point to a Told object of an earlier test that no longer
        // exists.
        AdsManager::_rewardAdCallback = {};
    }

    AdsManager* MakeAds()
    {
        AdsManager* ads = engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
        Seconds(1.2); // both networks have loaded their first ads
        return ads;
    }

    void Seconds(double s) { StepSeconds(s); }

    // Keeps the answers given to one reward request, in order, so that a missing answer, a second
    // one and a wrong one can all be told apart.
    struct Told
    {
        std::vector<std::pair<bool, int>> answers;
        AdsManager::RewardAdCallback Callback()
        {
            // Holds the address of this object, so a Told must stay in place and outlive the
            // request it was handed to.
            return [this](bool completed, int amount) { answers.emplace_back(completed, amount); };
        }
    };
};

TEST_F(RewardsTest, AFinishedVideoGrantsTheRewardOnceHalfASecondAfterItEnds)
{
    AdsManager* ads = MakeAds();
    Game::admobPriority = 1; // the first network's video
    ASSERT_TRUE(ads->rewardVideoReady());
    Told told;
    ads->ShowRewardVideoForCoins(told.Callback());
    // Stops 0.2 seconds after the video ends, inside the half-second delay; the next 0.5 seconds
    // bring the time to 0.7 and past it.
    Seconds(ads->FirstNetwork().timings.rewardedVideoSeconds + 0.2);
    EXPECT_EQ(PlayerProfile::totalCoins(), 1000) << "granted before the reward was delivered";
    Seconds(0.5);
    EXPECT_EQ(PlayerProfile::totalCoins(), 1150);
    Seconds(5.0); // the close that follows finds no callback left
    EXPECT_EQ(PlayerProfile::totalCoins(), 1150);
    // A single answer: closing the ad after the reward must not add a false one.
    EXPECT_EQ(told.answers, (std::vector<std::pair<bool, int>>{{true, 150}}));
}

// One way of ending a rewarded video too soon; the priority decides which network shows it and so
// which call ends it.
struct EarlyEndCase
{
    const char* name;
    int priority; // 1: the first network's video, 0: the second's
};

void PrintTo(const EarlyEndCase& c, std::ostream* os)
{
    *os << c.name;
}

// RewardsTest already is a GoogleTest fixture, so the parameter comes in through the interface
// class and not through a second fixture base.
class EarlyEndTest : public RewardsTest, public ::testing::WithParamInterface<EarlyEndCase>
{
};

TEST_P(EarlyEndTest, AVideoEndedEarlyTellsFalseAndGrantsNothing)
{
    AdsManager* ads = MakeAds();
    Game::admobPriority = GetParam().priority;
    Told told;
    ads->ShowRewardVideoForCoins(told.Callback());
    Seconds(2.0);
    if (GetParam().priority == 1)
    {
        // Makes sure that a video is really on screen; otherwise ending it would prove nothing.
        ASSERT_TRUE(ads->FirstNetwork().ShowingFullScreen());
        ads->FirstNetwork().CloseShowingAd();
    }
    else
    {
        ASSERT_TRUE(ads->SecondNetwork().ShowingFullScreen());
        ads->SecondNetwork().SkipShowingAd();
    }
    // Long enough for a reward that is wrongly still on its way to arrive and be seen.
    Seconds(30.0);
    EXPECT_EQ(told.answers, (std::vector<std::pair<bool, int>>{{false, 0}}));
    EXPECT_EQ(PlayerProfile::totalCoins(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Ads, EarlyEndTest,
                         ::testing::Values(EarlyEndCase{"FirstNetworkClosed", 1},
                                           EarlyEndCase{"SecondNetworkSkipped", 0}),
                         [](const ::testing::TestParamInfo<EarlyEndCase>& info) { return info.param.name; });

TEST_F(RewardsTest, NoVideoReadySaysSoAndTheNextRequestReplacesThePendingOne)
{
    AdsManager* ads = MakeAds();
    Game::admobPriority = 1;
    // Turning the fill off doesn't take back what MakeAds has already loaded. It stops
    // replacements, which is why one video of each network still has to be used up below.
    ads->FirstNetwork().SetFill("rewarded", false);
    ads->SecondNetwork().SetFill("rewardedVideo", false);
    // Use up both loaded videos by closing them at once.
    Told first;
    ads->ShowRewardVideoForCoins(first.Callback());
    ads->FirstNetwork().CloseShowingAd();
    // The first network's video is spent; priority 0 now sends the request to the second. It stays
    // at 0 for the rest of the test.
    Game::admobPriority = 0;
    ads->ShowRewardVideoForCoins(first.Callback());
    ads->SecondNetwork().SkipShowingAd();
    // Lets the answers for the two closed videos arrive, so that clearing them leaves nothing to
    // come in later.
    Seconds(2.0);
    first.answers.clear();

    std::vector<bool> notices;
    // The event tells whether a video was ready; the request below must raise it once, with false.
    const auto id =
        AdsManager::OnRewardAdLoadedEvent.AddListener([&notices](bool ready) { notices.push_back(ready); });
    Told pending;
    ads->ShowRewardVideoForCoins(pending.Callback());
    AdsManager::OnRewardAdLoadedEvent.RemoveListener(id);
    EXPECT_EQ(notices, (std::vector<bool>{false}));

    ads->SecondNetwork().SetFill("rewardedVideo", true);
    // Waits for the second network's next retry, plus time for the load itself.
    Seconds(ads->SecondNetwork().timings.retrySeconds + 1.2);
    Told later;
    // Takes the place of the request that found no video, whose callback must then stay silent,
    // without even a false.
    ads->ShowRewardVideoForCoins(later.Callback());
    Seconds(ads->SecondNetwork().timings.rewardedVideoSeconds + 1.0);
    EXPECT_TRUE(pending.answers.empty());
    EXPECT_EQ(later.answers, (std::vector<std::pair<bool, int>>{{true, 150}}));
    // 1000 + 150: one video pays one reward although two requests were waiting for it.
    EXPECT_EQ(PlayerProfile::totalCoins(), 1150);
}

// Which network should serve an interstitial for a given priority and a given pair of loaded ads.
struct InterstitialCase
{
    const char* name;
    // 1 prefers the first network and 0 the second; -1, the value before login, behaves like 1 in
    // these cases.
    int priority;
    bool firstLoaded;
    bool secondReady;
    const char* served; // "first", "second" or "none"
};

void PrintTo(const InterstitialCase& c, std::ostream* os)
{
    *os << c.name;
}

class InterstitialTest : public RewardsTest, public ::testing::WithParamInterface<InterstitialCase>
{
};

TEST_P(InterstitialTest, ServedByThePriorityAmongTheNetworksThatHaveOne)
{
    const InterstitialCase& c = GetParam();
    // Not made through MakeAds, which would let both networks load before the fills are set.
    AdsManager* ads = engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
    ads->FirstNetwork().SetFill("interstitial", c.firstLoaded);
    ads->SecondNetwork().SetFill("video", c.secondReady);
    Seconds(1.2);
    Game::admobPriority = c.priority;
    ads->ShowInterstitial(false);
    const std::string served = ads->FirstNetwork().ShowingFullScreen()    ? "first"
                               : ads->SecondNetwork().ShowingFullScreen() ? "second"
                                                                          : "none";
    // Served is a std::string, so this compares the text and not two pointers.
    EXPECT_EQ(served, c.served);
}

// The priority is a preference and not a ban: when the preferred network has nothing, the other
// one serves, and only with both empty does nothing show.
INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialTest,
    ::testing::Values(InterstitialCase{"BeforeLoginFirstWhenLoaded", -1, true, true, "first"},
                      InterstitialCase{"BeforeLoginElseSecond", -1, false, true, "second"},
                      InterstitialCase{"PriorityOnePrefersFirst", 1, true, true, "first"},
                      InterstitialCase{"PriorityOneFallsBackToSecond", 1, false, true, "second"},
                      InterstitialCase{"PriorityZeroPrefersSecond", 0, true, true, "second"},
                      InterstitialCase{"PriorityZeroFallsBackToFirst", 0, true, false, "first"},
                      InterstitialCase{"NothingLoaded", 0, false, false, "none"}),
    [](const ::testing::TestParamInfo<InterstitialCase>& info) { return info.param.name; });

TEST_F(RewardsTest, AfterAllAdsAreDestroyedNothingShowsOrCallsBack)
{
    AdsManager* ads = MakeAds();
    // From here on a request gets no answer at all, unlike a video ended early, which answers
    // false.
    ads->DestoyAllAds();
    ads->ShowBanner();
    EXPECT_FALSE(ads->showingBannerAd());
    Told told;
    ads->ShowRewardVideoForCoins(told.Callback());
    Seconds(30.0);
    EXPECT_TRUE(told.answers.empty());
    EXPECT_EQ(PlayerProfile::totalCoins(), 1000);
}

// ---- the free-coins notification ----

class FreeCoinsTest : public RewardsTest
{
  protected:
    // The next launch of the app: the device keeps its notifications, the run starts afresh.
    void Relaunch()
    {
        // A restart alone is not enough: without ResetRun the next scheduling and the next tap
        // check would count as repeats within the same run and do nothing.
        Restart();
        FreeCoinsNotification::ResetRun();
    }
};

TEST_F(FreeCoinsTest, EveryStartSchedulesOneNotificationForADayLater)
{
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward();
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward(); // once per run
    const auto& pending = platform::LocalNotificationScheduler::Device().Pending();
    ASSERT_EQ(pending.size(), 1u);
    const platform::LocalNotification& n = pending[0];
    // 24 × 3600 = 86400 seconds.
    EXPECT_DOUBLE_EQ(n.delaySeconds, 24.0 * 3600.0);
    EXPECT_EQ(n.title, "Landvell Test");
    EXPECT_EQ(n.message, Game::GetLocTxt(LKeys::LOCALNOTIFICATIONMESSAGE));
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_EQ(n.smallIcon, "sync");
    EXPECT_EQ(n.tapData, "collectnotificationreward");
    EXPECT_EQ(n.channel.id, engine::App::Identifier() + ".notification");
    EXPECT_EQ(n.channel.name, "Free Coins Notifications");
    // The stored id has to follow the pending notification, because a later launch compares a tap
    // with it.
    EXPECT_EQ(engine::Prefs::GetInt(FreeCoinsNotification::kScheduledIdKey), n.id);

    Relaunch();
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward();
    ASSERT_EQ(pending.size(), 1u) << "the earlier one was moved, not doubled";
    // Read from the list again, since moving the notification may have replaced the entry that n
    // refers to.
    EXPECT_EQ(engine::Prefs::GetInt(FreeCoinsNotification::kScheduledIdKey), pending[0].id);
}

TEST_F(FreeCoinsTest, ATapOnTheScheduledNotificationGrantsItsCoinsOnce)
{
    auto& device = platform::LocalNotificationScheduler::Device();
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward();
    // Remembered before the tap and the relaunch, because the same id is replayed at the end.
    const int scheduled = device.Pending()[0].id;
    ASSERT_TRUE(device.SimulateTap(scheduled));

    Relaunch();
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward(); // every start reschedules first
    // The start has just scheduled again, so the tapped id must survive that step to be recognized
    // here.
    EXPECT_TRUE(FreeCoinsNotification::CheckForNotificationTap());
    // 1000 + 5000.
    EXPECT_EQ(PlayerProfile::totalCoins(), 6000);
    EXPECT_TRUE(device.Pending().empty()) << "a tap cancels what is pending";
    EXPECT_FALSE(FreeCoinsNotification::CheckForNotificationTap()) << "looked for once per run";

    // The same tap read again by a later launch pays nothing more.
    Relaunch();
    // Hands the new run the same id and the same data that were paid before; having been paid is
    // all that sets this tap apart.
    device.SimulateLaunchFrom({scheduled, FreeCoinsNotification::kTapData});
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward();
    EXPECT_FALSE(FreeCoinsNotification::CheckForNotificationTap());
    EXPECT_EQ(PlayerProfile::totalCoins(), 6000);
}

// A tap that must not pay because its id or its data doesn't belong to the scheduled notification.
struct ForeignTapCase
{
    const char* name;
    // True replays the scheduled id, false uses a different one.
    bool sameId;
    const char* data;
};

void PrintTo(const ForeignTapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ForeignTapTest : public FreeCoinsTest, public ::testing::WithParamInterface<ForeignTapCase>
{
};

TEST_P(ForeignTapTest, GrantsNothing)
{
    auto& device = platform::LocalNotificationScheduler::Device();
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward();
    const int scheduled = device.Pending()[0].id;
    Relaunch();
    // XOR with a nonzero value changes the id whatever it is: 1 becomes 84.
    device.SimulateLaunchFrom({GetParam().sameId ? scheduled : scheduled ^ 0x55, GetParam().data});
    FreeCoinsNotification::SetAndroidLocalNotificationWithReward();
    EXPECT_FALSE(FreeCoinsNotification::CheckForNotificationTap());
    EXPECT_EQ(PlayerProfile::totalCoins(), 1000);
    // Only the app's own tap cancels what is pending; a foreign one leaves the reminder in place.
    EXPECT_EQ(device.Pending().size(), 1u);
}

// In the first case the data fits but the id doesn't, in the second the id fits but the data
// doesn't, so neither check can stand in for the other.
INSTANTIATE_TEST_SUITE_P(FreeCoins, ForeignTapTest,
                         ::testing::Values(ForeignTapCase{"AnotherNotificationsId", false,
                                                          "collectnotificationreward"},
                                           ForeignTapCase{"OtherTapData", true, "openshop"},
                                           ForeignTapCase{"NoTapData", true, ""}),
                         [](const ::testing::TestParamInfo<ForeignTapCase>& info)
                         { return info.param.name; });

} // namespace
