// The daily-reward wheel as authored in its scene file: the free spin's countdown on the engine
// clock, the weighted draw, and spins paid with coins or earned with a rewarded video.
#include "test_ui_fixture.h"

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "scene/GameComponents.h"
#include "services/AdsManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/DialogBox.h"
#include "ui/FortuneWheelManager.h"
#include "ui/Game.h"
#include "ui/SoundManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// 64 bits wide, so products such as the ticks of a whole day are computed without overflowing an
// int.
constexpr std::int64_t kTicksPerSecond = engine::Clock::kTicksPerSecond;

// The window loaded from its file under a canvas, in an offline edition with the first launch's
// 1000 coins, the clock fixed at noon.
struct WheelScene : uitest::Bench
{
    WheelScene()
    {
        QbxUiFramework::GameSkins editions = uitest::Editions(0);
        // The bench's data is changed in every edition and then put in use before the window is
        // loaded.
        for (auto& skin : editions.skins)
        {
            skin.gameData.gameMode = GameMode::Offline;
            skin.gameData.rewardAdCoins = 150;
        }
        QbxUiFramework::GameSkinData::Use(editions);
        engine::Clock::SetLocalOffset(0s);
        engine::Clock::SetNow(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000 + 12)));
        // The profile is cleared before the first-launch setup, so coins from an earlier test do
        // not mix with the starting amount.
        PlayerProfile::ResetRun();
        PlayerPreference::SetupGamePreferenceOnFirstLaunch();
        // The callback is static and could still hold one from an earlier scene that is gone.
        AdsManager::_rewardAdCallback = {};
        // The component types must be known before the scene file that names them is loaded.
        QBX::Tessera::Landvell::RegisterGameComponents();
        engine::SceneLoader loader;
        const engine::SceneLoadResult result = loader.Load("intro/windows/DailyRewardWindow", canvasObject);
        // A constructor cannot use ASSERT, so a failed load is recorded here and wheel may stay
        // null. That is why the tests check wheel before they use it.
        EXPECT_TRUE(result.Ok()) << result.Describe();
        window = result.Root();
        wheel = window != nullptr ? window->GetComponent<FortuneWheelManager>() : nullptr;
    }
    ~WheelScene()
    {
        // The fixed clock and the offset are global and would otherwise carry over into later
        // tests.
        engine::Clock::UseSystem();
        engine::Clock::SetLocalOffset(std::nullopt);
        PlayerProfile::ResetRun();
    }

    // Time passes on the engine clock and in the frames alike.
    void Pass(double seconds)
    {
        // Rounds to the nearest number of frames at 30 a second: 0.6 seconds gives 18 steps.
        const int steps = static_cast<int>(seconds * 30.0 + 0.5);
        for (int i = 0; i < steps; ++i)
        {
            // The clock moves before the frame runs, so the frame sees the new time. The cast
            // drops fractions of a clock unit, so a long wait may end a hair short of the seconds
            // asked for.
            engine::Clock::Advance(std::chrono::duration_cast<engine::Clock::Duration>(
                std::chrono::duration<double>(1.0 / 30.0)));
            rt.Step(1);
        }
    }

    void Open()
    {
        // Init settles the stored time and the next free turn, so it comes before the window is
        // shown, and the tests set the interval and the stored time before calling Open.
        wheel->Init();
        window->SetActive(true);
        rt.Step(2); // the countdown, then the buttons that follow it
    }

    std::string Timer() const { return wheel->NextFreeTurnTimerText->Text(); }
    static std::int64_t Now() { return engine::Clock::NowLocalTicks(); }
    static void StoreLast(std::int64_t ticks)
    {
        engine::Prefs::SetString(FortuneWheelManager::LAST_FREE_TURN_TIME_NAME, std::to_string(ticks));
    }
    static std::int64_t StoredLast()
    {
        // stoll throws on text that is not a number, so this is for use once Init or StoreLast has
        // written the time.
        return std::stoll(engine::Prefs::GetString(FortuneWheelManager::LAST_FREE_TURN_TIME_NAME));
    }

    AdsManager* MakeAds()
    {
        AdsManager* ads = engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
        Pass(1.2); // both networks have loaded
        return ads;
    }

    engine::Object* window = nullptr;
    FortuneWheelManager* wheel = nullptr;
};

// ---- the free spin's countdown ----

struct TimerCase
{
    const char* name;
    int hours, minutes, seconds; // the interval
    double elapsed;              // since the last free spin
    const char* shown;           // empty: the READY text
};

void PrintTo(const TimerCase& c, std::ostream* os)
{
    *os << c.name;
}

class FreeSpinTimerTest : public ::testing::TestWithParam<TimerCase>
{
};

TEST_P(FreeSpinTimerTest, TheCountdownReachesReadyOnlyWhenTheWholeIntervalIsOver)
{
    const TimerCase& c = GetParam();
    WheelScene s;
    ASSERT_NE(s.wheel, nullptr);
    s.wheel->TimerMaxHours = c.hours;
    s.wheel->TimerMaxMinutes = c.minutes;
    s.wheel->TimerMaxSeconds = c.seconds;
    // Places the last free spin the given time in the past. With 9.5 of 10 seconds gone, half a
    // second is left, and the countdown rounds it up to 00:00:01 so that it never shows zero while
    // the spin is still locked.
    s.StoreLast(s.Now() - static_cast<std::int64_t>(c.elapsed * kTicksPerSecond));
    s.Open();
    const bool ready = std::string(c.shown).empty();
    EXPECT_EQ(s.Timer(), ready ? Game::GetLocTxt(LKeys::READY) : std::string(c.shown));
    EXPECT_EQ(s.wheel->isFreeTurnAvailable(), ready);
    EXPECT_EQ(s.wheel->FreeTurnButton->GetObject().ActiveSelf(), ready);
    EXPECT_EQ(s.wheel->freeSpinIsReady(), ready);
}

// The hours are not cut at a day: 48 hours with 24 gone shows 24:00:00, not 00:00:00. 24 hours and
// a minute with one hour gone leaves 23:01:00.
INSTANTIATE_TEST_SUITE_P(
    Wheel, FreeSpinTimerTest,
    ::testing::Values(TimerCase{"TenSecondsJustStarted", 0, 0, 10, 0.0, "00:00:10"},
                      TimerCase{"HalfASecondLeftShowsOne", 0, 0, 10, 9.5, "00:00:01"},
                      TimerCase{"TenSecondsOver", 0, 0, 10, 10.0, ""},
                      TimerCase{"TwoDaysWithOneDayLeftCountsTheDay", 48, 0, 0, 24 * 3600.0, "24:00:00"},
                      TimerCase{"TwoDaysWithOneSecondLeft", 48, 0, 0, 48 * 3600.0 - 1.0, "00:00:01"},
                      TimerCase{"TwoDaysOver", 48, 0, 0, 48 * 3600.0, ""},
                      TimerCase{"ADayAndAMinuteFromAnHourAgo", 24, 1, 0, 3600.0, "23:01:00"}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(WheelTest, TheCountdownFollowsTheClockDownToReadyAndTheFirstFreeSpinComesOneIntervalAfterInstall)
{
    WheelScene s;
    ASSERT_NE(s.wheel, nullptr);
    // The minutes stay as the scene file has them; the first text, 00:00:10, holds only if they
    // are zero.
    s.wheel->TimerMaxHours = 0;
    s.wheel->TimerMaxSeconds = 10;
    ASSERT_FALSE(engine::Prefs::HasKey(FortuneWheelManager::LAST_FREE_TURN_TIME_NAME));
    s.Open();
    EXPECT_EQ(s.StoredLast(), s.Now()) << "a fresh install starts the interval";
    std::vector<std::string> seen;
    // Twelve seconds cover the ten of the interval with some to spare. A text is stored only when
    // it differs from the last one, so the list holds the changes in order.
    for (int i = 0; i < 12; ++i)
    {
        if (seen.empty() || seen.back() != s.Timer())
        {
            seen.push_back(s.Timer());
        }
        s.Pass(1.0);
    }
    // Guards the size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), "00:00:10");
    EXPECT_EQ(seen[seen.size() - 2], "00:00:01");
    EXPECT_EQ(seen.back(), Game::GetLocTxt(LKeys::READY));
    EXPECT_TRUE(s.wheel->isFreeTurnAvailable());
}

TEST(WheelTest, AStoredTimeMoreThanOneIntervalAheadIsResetAndOneWithinItIsKept)
{
    // One day is also the interval these scenes use, as the expected next turns show.
    const std::int64_t day = 24 * 3600 * kTicksPerSecond;
    {
        WheelScene s;
        ASSERT_NE(s.wheel, nullptr);
        s.StoreLast(s.Now() + 3 * day); // the clock was set back three days
        s.wheel->Init();
        EXPECT_EQ(s.StoredLast(), s.Now());
        // Had the stored time been kept, the next turn would be 3 + 1 = 4 days away.
        EXPECT_EQ(s.wheel->nextFreeTurnTicks(), s.Now() + day) << "one interval from now, not four";
    }
    {
        WheelScene s;
        ASSERT_NE(s.wheel, nullptr);
        // Half a day ahead is within one interval, so it is kept and the next turn is a day and a
        // half from now.
        const std::int64_t ahead = s.Now() + day / 2;
        s.StoreLast(ahead);
        s.wheel->Init();
        EXPECT_EQ(s.StoredLast(), ahead);
        EXPECT_EQ(s.wheel->nextFreeTurnTicks(), ahead + day);
    }
}

// ---- the draw ----

std::vector<FortuneWheelSector> Weights(std::vector<int> weights)
{
    std::vector<FortuneWheelSector> sectors(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        sectors[i].Probability = weights[i];
    }
    return sectors;
}

TEST(WheelDrawTest, ADrawLandsOnTheFirstSectorWhoseRunningWeightReachesIt)
{
    // The running weights are 50, 80 and 100. A draw of 50 still lands on sector 0; 51 passes it
    // and is reached by 80, so sector 1 is taken.
    const std::vector<FortuneWheelSector> sectors = Weights({50, 30, 20});
    const std::vector<std::pair<int, int>> draws{{1, 0},  {50, 0}, {51, 1}, {80, 1},
                                                 {81, 2}, {99, 2}, {100, 2}};
    for (const auto& [r, sector] : draws)
    {
        EXPECT_EQ(FortuneWheelManager::SectorForDraw(sectors, r), sector) << "r = " << r;
    }
    EXPECT_EQ(FortuneWheelManager::SectorForDraw(sectors, 101), 0) << "none reached: the first";
    std::vector<int> angles;
    for (int i = 0; i < 7; ++i)
    {
        angles.push_back(FortuneWheelManager::SectorAngle(i, 7));
    }
    // The step is cut to a whole number before it is multiplied: 360 / 7 gives 51, and 7 * 51 is
    // 357. Multiplying first would end at 360.
    EXPECT_EQ(angles, (std::vector<int>{51, 102, 153, 204, 255, 306, 357}));
}

TEST(WheelDrawTest, TheDrawRunsFromOneToOneBelowTheTotalAndTotalsOfOneOrLessStillChooseASector)
{
    engine::Random::Seed(7);
    int last = 0;
    int first = 0;
    for (int i = 0; i < 2000; ++i)
    {
        // The weights total 100 and draws run from 1 to 99. Sector 0 reaches up to 99, so sector 1
        // would need the 100 that does not come.
        const int chosen = FortuneWheelManager::DrawSector(Weights({99, 1}));
        last += chosen == 1 ? 1 : 0;
        first += chosen == 0 ? 1 : 0;
    }
    EXPECT_EQ(last, 0) << "the total itself is never drawn";
    EXPECT_EQ(first, 2000);
    EXPECT_EQ(FortuneWheelManager::DrawSector(Weights({0, 1, 0})), 1);
    EXPECT_EQ(FortuneWheelManager::DrawSector(Weights({0, 0})), 0);
    EXPECT_EQ(FortuneWheelManager::DrawSector(Weights({-4, 3})), 1);
    // With no sectors there is nothing to choose, and -1 is not an index, so it must be ruled out
    // before indexing.
    EXPECT_EQ(FortuneWheelManager::DrawSector({}), -1);
}

// ---- spins ----

TEST(WheelTest, APaidSpinDebitsAtOnceCountsDownTurnsFiveTimesAndPaysTheSectorItStopsOn)
{
    WheelScene s;
    ASSERT_NE(s.wheel, nullptr);
    engine::Random::Seed(11);
    s.Open();
    ASSERT_EQ(s.wheel->CurrentCoinsText->Text(), "1000");
    ASSERT_TRUE(s.wheel->PaidTurnButton->GetObject().ActiveSelf());
    ASSERT_TRUE(s.wheel->PaidTurnButton->Interactable());

    s.wheel->TurnWheelButtonClick();
    EXPECT_EQ(PlayerProfile::totalCoins(), 700) << "debited at the start of the spin";
    EXPECT_EQ(s.wheel->DeltaCoinsText->Text(), "-300");
    EXPECT_TRUE(s.wheel->DeltaCoinsText->GetObject().ActiveSelf());
    const int sector = s.wheel->finalSectorIndex();
    ASSERT_GE(sector, 0);
    // Five full turns are 1800 degrees, and eight sectors are 45 apart: sector 2 ends at 1800 +
    // 135 = 1935.
    const float final = static_cast<float>(1800 + FortuneWheelManager::SectorAngle(sector, 8));
    EXPECT_EQ(s.wheel->finalAngle(), final);

    // The profile is debited at once, but the text counts down over several frames; 0.6 seconds is
    // enough for it to arrive.
    s.Pass(0.6);
    EXPECT_EQ(s.wheel->CurrentCoinsText->Text(), "700");
    EXPECT_FALSE(s.wheel->PaidTurnButton->Interactable()) << "no second spin while one runs";
    // Calls the handler directly, past the disabled button, so the wheel itself must refuse a
    // second debit.
    s.wheel->TurnWheelButtonClick();
    EXPECT_EQ(PlayerProfile::totalCoins(), 700);

    // 4.2 seconds since the click in all, which is past the end of the turn.
    s.Pass(3.6);
    EXPECT_FALSE(s.wheel->isStarted());
    // The angle is read back with its five full turns still in it, not reduced to below 360.
    EXPECT_EQ(s.wheel->Circle->LocalEulerAngles().z, final);
    const int reward = s.wheel->Sectors[static_cast<std::size_t>(sector)].RewardValue;
    EXPECT_EQ(PlayerProfile::totalCoins(), 700 + reward) << "the sector's scene-bound reward";
    EXPECT_EQ(s.wheel->DeltaCoinsText->Text(), "+" + std::to_string(reward));
    EXPECT_FALSE(s.wheel->isReady());
    s.Pass(2.1);
    EXPECT_TRUE(s.wheel->isReady());
    // The next spin starts from the sector's angle without the full turns. For sector 7 that is
    // 360 % 360 = 0.
    EXPECT_EQ(s.wheel->startAngle(), static_cast<float>(FortuneWheelManager::SectorAngle(sector, 8) % 360));
}

TEST(WheelTest, ARewardedVideoEarnsAFreeSpinOnlyWhenFinishedAndRestartsTheCountdown)
{
    WheelScene s;
    ASSERT_NE(s.wheel, nullptr);
    AdsManager* ads = s.MakeAds();
    Game::admobPriority = 1;
    s.Open();
    const std::int64_t before = s.StoredLast();
    ASSERT_TRUE(ads->rewardVideoReady());
    // A frame lets the button's text follow the video that is now ready.
    s.rt.Step(1);
    EXPECT_EQ(s.wheel->paidTurnText->Text(), Game::GetLocTxt(LKeys::VIDEO));

    s.wheel->TurnWheelButtonClick();
    // Stops one second short of the video's end; the 1.7 seconds after that run 0.7 past it.
    s.Pass(ads->FirstNetwork().timings.rewardedVideoSeconds - 1.0);
    EXPECT_FALSE(s.wheel->isStarted()) << "not before the video has played out";
    s.Pass(1.7);
    EXPECT_TRUE(s.wheel->isStarted());
    EXPECT_EQ(PlayerProfile::totalCoins(), 1000) << "a video spin costs nothing";
    EXPECT_GT(s.StoredLast(), before) << "the free branch writes the spin's time";
    EXPECT_EQ(s.wheel->nextFreeTurnTicks(), s.StoredLast() + 24 * 3600 * kTicksPerSecond);
    // The priority is static, so it is put back for the tests that follow.
    Game::admobPriority = -1;
}

TEST(WheelTest, WithTooFewCoinsTheVideoOfferedByTheDialogsGrantsTheSpin)
{
    WheelScene s;
    ASSERT_NE(s.wheel, nullptr);
    engine::Object::Create("SoundManager")->AddComponent<SoundManager>();
    engine::Object* templ = uitest::OverlayTemplate(s);
    auto* box = s.Widget("Dialogs", {1080, 1920})->AddComponent<DialogBox>();
    box->mDialogTemplate = engine::Ref<engine::Object>(templ);
    // Leaves 100 of the 1000 coins, less than the 300 a spin costs.
    PlayerProfile::SubtractCoins(900);
    s.Open();
    ASSERT_EQ(s.wheel->currentCoinsAmount(), 100);

    s.wheel->TurnWheelButtonClick(); // no video yet: the not-enough-coins dialog
    ASSERT_TRUE(DialogBox::showingDialog());
    AdsManager* ads = s.MakeAds(); // a video becomes ready meanwhile
    Game::admobPriority = 1;
    ASSERT_TRUE(ads->rewardVideoReady());
    box->mBox->OnButtonYes();
    // Gives the first dialog time to close and the second to open. Both use the same box, so the
    // second Yes must not come before that.
    s.Pass(1.0);
    ASSERT_TRUE(DialogBox::showingDialog()) << "the offer of a video follows";
    box->mBox->OnButtonYes();
    // One second for the dialog to go, then the full length of the video.
    s.Pass(1.0 + ads->FirstNetwork().timings.rewardedVideoSeconds);
    EXPECT_TRUE(s.wheel->isStarted()) << "the finished video spins the wheel";
    EXPECT_EQ(PlayerProfile::totalCoins(), 100);
    Game::admobPriority = -1;
}

} // namespace
