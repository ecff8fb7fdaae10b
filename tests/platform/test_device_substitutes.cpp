// The device substitutes: ad networks that load and play on the engine clock, the notification
// scheduler with its taps, and the recorded share sheet and store pages.
#include "platform/AdNetworks.h"
#include "platform/LocalNotifications.h"
#include "platform/ShareSheet.h"

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Keeps the runtime, both ad networks and a running list of callback names. Nothing here waits in
// real time: a test steps the runtime by a number of seconds, then compares the list, so both the
// callbacks and their order are checked.
class AdNetworkTest : public ::testing::Test
{
  protected:
    // Declared first because members initialise in declaration order: the two initialisers below
    // create engine objects, and those need the runtime.
    engine::Runtime rt;
    platform::FirstAdNetwork* first = engine::Object::Create("Ads")->AddComponent<platform::FirstAdNetwork>();
    platform::SecondAdNetwork* second =
        engine::Object::Create("Ads2")->AddComponent<platform::SecondAdNetwork>();
    std::vector<std::string> heard;

    // Makes each rewarded callback append its own name and drop its arguments. The lambdas hold
    // this, so they are good only while the fixture lives. Wire them before loading, or the load's
    // answer goes unheard.
    void WireRewarded()
    {
        platform::FirstAdNetwork::RewardedCallbacks callbacks;
        callbacks.loaded = [this] { heard.push_back("loaded"); };
        callbacks.failedToLoad = [this](const std::string&) { heard.push_back("failed"); };
        callbacks.rewarded = [this](const std::string&, int) { heard.push_back("rewarded"); };
        callbacks.closed = [this] { heard.push_back("closed"); };
        first->SetRewardedCallbacks(callbacks);
    }
};

TEST_F(AdNetworkTest, ARewardedVideoPaysOnlyAfterPlayingItsWholeLength)
{
    first->Initialize("app");
    WireRewarded();
    first->LoadRewardedVideo("unit");
    EXPECT_FALSE(first->RewardedVideoLoaded());
    // The extra 0.1 carries the clock past the end of the load instead of landing exactly on it.
    rt.StepSeconds(first->timings.loadSeconds + 0.1);
    ASSERT_TRUE(first->RewardedVideoLoaded());

    first->ShowRewardedVideo();
    // Stops one second short of the end, so "loaded" must still be the only entry. The next step
    // of 1.1 brings the total to the full length plus 0.1, which lets the reward and then the
    // close come through.
    rt.StepSeconds(first->timings.rewardedVideoSeconds - 1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
    rt.StepSeconds(1.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
    EXPECT_FALSE(first->RewardedVideoLoaded()) << "a shown video is used up";
}

TEST_F(AdNetworkTest, AVideoClosedEarlyOrWithoutFillEarnsNothing)
{
    first->Initialize("app");
    WireRewarded();
    first->LoadRewardedVideo("unit");
    rt.StepSeconds(1.5);
    first->ShowRewardedVideo();
    rt.StepSeconds(3.0);
    first->CloseShowingAd();
    // Runs through a whole video length after the early close, so a reward timer left running by
    // the closed video would show up here as an extra "rewarded".
    rt.StepSeconds(first->timings.rewardedVideoSeconds);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "closed"}));

    // Without fill the next load answers with failedToLoad, which leaves nothing for the show
    // below to use.
    first->SetFill("rewarded", false);
    first->LoadRewardedVideo("unit");
    rt.StepSeconds(1.5);
    first->ShowRewardedVideo(); // nothing loaded: nothing shows
    rt.StepSeconds(first->timings.rewardedVideoSeconds + 1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "closed", "failed"}));
    // The last recorded call is still the load, so the show that had nothing to play was not added
    // to the record.
    EXPECT_EQ(first->Calls().back(), "LoadRewardedVideo unit");
}

TEST_F(AdNetworkTest, TheSecondNetworkReadiesItsPlacementsAndReportsHowAShowEnded)
{
    EXPECT_FALSE(second->IsReady("rewardedVideo"));
    second->Initialize("game", true);
    // There is no load call for this network: initialising it is enough to make the placement
    // ready, here within 1.1 seconds.
    rt.StepSeconds(1.1);
    ASSERT_TRUE(second->IsReady("rewardedVideo"));
    std::vector<platform::SecondAdNetwork::ShowResult> results;
    auto record = [&results](platform::SecondAdNetwork::ShowResult r) { results.push_back(r); };
    second->Show("rewardedVideo", record);
    rt.StepSeconds(second->timings.rewardedVideoSeconds + 0.1);
    rt.StepSeconds(1.1); // the placement readies its next ad
    second->Show("rewardedVideo", record);
    // Skips in the same moment as the show, with no step between, so the result cannot be
    // Finished.
    second->SkipShowingAd();
    second->Show("banner", record); // never prepared: fails at once
    using R = platform::SecondAdNetwork::ShowResult;
    // One result per show, in order: the first played out, the second was skipped, the third had
    // no ad. No step follows the last two shows, so their results arrive without the clock moving.
    EXPECT_EQ(results, (std::vector<R>{R::Finished, R::Skipped, R::Failed}));
    EXPECT_EQ(second->Calls().front(), "Initialize game test");
}

TEST_F(AdNetworkTest, BannersShowOnlyOnceLoaded)
{
    first->Initialize("app");
    const auto banner = first->CreateBanner("b", 392, 0, 1000, {});
    first->ShowBanner(banner);
    EXPECT_FALSE(first->BannerShown(banner));
    first->LoadBanner(banner);
    // The show request made before loading is remembered: the banner appears once the load is
    // done, with no second ShowBanner.
    rt.StepSeconds(1.1);
    EXPECT_TRUE(first->BannerShown(banner));
    first->HideBanner(banner);
    EXPECT_FALSE(first->BannerShown(banner));
}

// The scheduler, share sheet and store pages are reached through shared Device() objects that
// outlive a test. Resetting them before each one keeps counts such as Pending().size() from
// including an earlier test's entries.
class DeviceServicesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::LocalNotificationScheduler::Device().Reset();
        platform::ShareSheet::Device().Reset();
        platform::StorePages::Device().Reset();
        engine::App::Reset();
    }
};

TEST_F(DeviceServicesTest, ATapOpensTheAppWithThatNotificationsDataOnce)
{
    auto& scheduler = platform::LocalNotificationScheduler::Device();
    platform::LocalNotification n;
    n.tapData = "collect";
    n.channel = {"app.notification", "Free"};
    const int a = scheduler.Schedule(n);
    // The same notification scheduled twice gives two entries with their own ids, so a tap has to
    // name the id and not the data.
    const int b = scheduler.Schedule(n);
    EXPECT_NE(a, b);
    EXPECT_EQ(scheduler.Pending().size(), 2u);
    EXPECT_FALSE(scheduler.LaunchTap().has_value());

    EXPECT_TRUE(scheduler.SimulateTap(b));
    EXPECT_FALSE(scheduler.SimulateTap(b)) << "a tapped notification leaves the tray";
    ASSERT_TRUE(scheduler.LaunchTap().has_value());
    // Reading the launch tap does not use it up: it is read several times here and still holds b.
    EXPECT_EQ(scheduler.LaunchTap()->id, b);
    EXPECT_EQ(scheduler.LaunchTap()->data, "collect");
    scheduler.CancelAll();
    EXPECT_TRUE(scheduler.Pending().empty());
    // The notification a was never tapped, so only CancelAll can have made this tap fail.
    EXPECT_FALSE(scheduler.SimulateTap(a));
}

TEST_F(DeviceServicesTest, ShareAndStoreRequestsAreRecordedAndOnlyWebLinksOpen)
{
    platform::ShareSheet::Device().ShareText("Play with me", "Landvell");
    ASSERT_EQ(platform::ShareSheet::Device().Shared().size(), 1u);
    // The test never passes this title; the share sheet fills it in itself.
    EXPECT_EQ(platform::ShareSheet::Device().Shared()[0].chooserTitle, "Share Text");

    std::vector<std::string> launched;
    // Takes the place of the system's opener and notes each address handed to it. Returning true
    // reports a successful launch.
    engine::App::SetUrlLauncher(
        [&launched](const std::string& url)
        {
            launched.push_back(url);
            return true;
        });
    auto& pages = platform::StorePages::Device();
    EXPECT_EQ(pages.OpenStorePage("com.qbx.landvell"), engine::OpenUrlResult::Opened);
    EXPECT_TRUE(launched.empty()) << "links are only recorded unless the app opens them";
    pages.SetOpenWithSystem(true);
    EXPECT_EQ(pages.OpenUrl("https://example.com/rules"), engine::OpenUrlResult::Opened);
    EXPECT_EQ(pages.OpenUrl("file:///etc/passwd"), engine::OpenUrlResult::Rejected);
    // The characters in this id are not those of a package name, so the request is refused before
    // the launcher sees it.
    EXPECT_EQ(pages.OpenStorePage("x&y=1; rm -rf"), engine::OpenUrlResult::Rejected);
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/rules"}));
    // All four requests are counted, the two rejected ones included, while the launcher received
    // just one.
    EXPECT_EQ(pages.Opened().size(), 4u);
}

} // namespace
