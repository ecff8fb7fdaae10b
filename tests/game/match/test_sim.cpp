// The headless match runner: idle skipping changes nothing but the number of frames, per-frame
// work of the scene vetoes the jumps, and the signature of the fixed match set stays put.
#include "devtools/MatchDriver.h"
#include "devtools/MatchSignature.h"
#include "engine/ClipPlayer.h"
#include "engine/Invoke.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "game/match/test_game_fixture.h"
#include "scene/TradeController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace game_test;

struct Outcome
{
    matchtest::MatchResult result;
    std::int64_t frames = 0;
};

Outcome Play(matchtest::MatchSetup setup, bool skipping)
{
    setup.idleSkipping = skipping;
    engine::Runtime rt;
    matchtest::MatchDriver driver(setup);
    Outcome run{driver.Play(), 0};
    run.frames = rt.Frame();
    return run;
}

// Matches of every kind of seating play line for line the same whether the clock jumps over
// idle time or not; the jumps leave out frames and nothing else.
TEST(IdleSkipping, AMatchPlaysTheSameWithAndWithout)
{
    struct Case
    {
        int edition;
        int seats;
        std::uint64_t seed;
        matchtest::Seating seating;
    };
    const Case cases[] = {
        {0, 2, 5, matchtest::Seating::PassTheDevice},       {3, 4, 8, matchtest::Seating::PassTheDevice},
        {5, 6, 13, matchtest::Seating::PassTheDevice},      {2, 3, 5, matchtest::Seating::PersonAndComputers},
        {0, 4, 11, matchtest::Seating::PersonAndComputers}, {1, 4, 3, matchtest::Seating::Computers},
        {4, 6, 9, matchtest::Seating::Computers},
    };
    for (const Case& c : cases)
    {
        matchtest::MatchSetup setup;
        setup.edition = c.edition;
        setup.seats = c.seats;
        setup.seed = c.seed;
        setup.seating = c.seating;
        setup.maxTurns = 40;
        const Outcome plain = Play(setup, false);
        const Outcome skipped = Play(setup, true);
        const std::string what = matchtest::Describe(setup);
        EXPECT_TRUE(plain.result.violations.empty()) << what << ": " << plain.result.violations.front();
        EXPECT_TRUE(skipped.result.violations.empty()) << what << ": " << skipped.result.violations.front();
        EXPECT_GT(plain.result.log.size(), 20u) << what;
        const auto& a = plain.result.log;
        const auto& b = skipped.result.log;
        const auto diverge = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        EXPECT_TRUE(diverge.first == a.end() && diverge.second == b.end())
            << what << ": the logs part at line " << (diverge.first - a.begin()) << ": '"
            << (diverge.first != a.end() ? *diverge.first : "(end)") << "' against '"
            << (diverge.second != b.end() ? *diverge.second : "(end)") << "'";
        EXPECT_EQ(plain.result.koOrder, skipped.result.koOrder) << what;
        EXPECT_EQ(plain.result.turns, skipped.result.turns) << what;
        EXPECT_LT(skipped.frames, plain.frames) << what << ": nothing was skipped";
    }
}

// One frame after a delayed call 5 s away: its length says whether the clock jumped.
double NextFrameWith(Match& m)
{
    bool ran = false;
    engine::Invoke(*m.game, "IdleProbe", 5.0f, [&ran] { ran = true; });
    m.runtime.Step(1);
    const double length = engine::Time::deltaTime;
    engine::CancelInvoke(*m.game, "IdleProbe");
    return length;
}

TEST(IdleSkipping, PerFrameWorkOfTheSceneVetoesTheJump)
{
    Match m(2, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    m.runtime.SetIdleSkipping(true);
    m.Run(1.0); // the scene's start-up settles
    const double step = m.runtime.Options().fixedStep;
    ASSERT_GT(NextFrameWith(m), 1.0) << "an idle scene should jump";

    // A running turn countdown must lose each frame's time.
    m.scene.time->StartRound();
    EXPECT_NEAR(NextFrameWith(m), step, 1e-6);
    m.scene.time->StopTimer();
    EXPECT_GT(NextFrameWith(m), 1.0);

    // A fading trade panel.
    TradeController* panel = m.game->mTrade.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->mCanvasGroup);
    panel->GetObject().SetActive(true);
    panel->mCanvasGroup->GetObject().SetActive(true);
    ASSERT_TRUE(panel->IsActiveAndEnabled());
    panel->mCanvasGroup->SetAlpha(0.5f);
    EXPECT_NEAR(NextFrameWith(m), step, 1e-6);
    m.Run(1.0);
    EXPECT_GT(NextFrameWith(m), 1.0) << "a finished fade no longer vetoes";

    // A tile's purchase effect, whose end chains the next step: the clock may jump, but only to
    // the step it plays out on, where frame-by-frame stepping reaches its end too.
    Tile* tile = m.TileAt(1);
    ASSERT_TRUE(tile->mTileBought1VFX);
    engine::ClipPlayer* effect = tile->mTileBought1VFX.Get();
    effect->GetObject().SetActive(true);
    effect->SetEnabled(true);
    effect->Play(engine::ClipLoop::Once, true);
    ASSERT_TRUE(effect->IsPlaying());
    const double toItsEnd = std::ceil(effect->Length() / step - 1e-6) * step;
    ASSERT_LT(toItsEnd, 5.0);
    EXPECT_NEAR(NextFrameWith(m), toItsEnd, 1e-6);
    EXPECT_FALSE(effect->IsPlaying()) << "the jump ends on the step the effect plays out";

    // Played out it stays shown; played again it bounds the jump again, though nothing was shown
    // or hidden.
    m.Run(3.0);
    ASSERT_FALSE(effect->IsPlaying());
    ASSERT_TRUE(effect->IsActiveAndEnabled());
    EXPECT_GT(NextFrameWith(m), 1.0);
    effect->Play(engine::ClipLoop::Once, true);
    EXPECT_NEAR(NextFrameWith(m), toItsEnd, 1e-6);
    EXPECT_FALSE(effect->IsPlaying());
}

} // namespace

namespace
{

// The value recorded in the README. A change of play changes it: update both, and say so.
constexpr std::uint64_t kRecordedSignature = 0x8aaa79eab9d83a9full;

TEST(Signature, TheFixedMatchSetEndsAsRecorded)
{
    std::vector<std::string> violations;
    const std::uint64_t value = matchtest::PlaySignature(&violations);
    for (const auto& v : violations)
    {
        ADD_FAILURE() << v;
    }
    EXPECT_EQ(value, kRecordedSignature) << std::hex << "the signature is now 0x" << value;
}

} // namespace

// The soak's share of the suite: a whole computer match for every edition and seat count, watched
// by the driver (every invariant after every money change and turn), ending with placings that
// follow the knock-out order. Longer soaks run with landvell-sim --matches.
class ComputerSoak : public ::testing::TestWithParam<std::tuple<int, int>>
{
};

TEST_P(ComputerSoak, AWholeMatchEndsWithEveryInvariantHolding)
{
    const auto [edition, seats] = GetParam();
    matchtest::MatchSetup setup;
    setup.edition = edition;
    setup.seats = seats;
    setup.seed = static_cast<std::uint64_t>(7000 + edition * 10 + seats);
    setup.tilesPerSide = (edition + seats) % 3 == 0 ? 8 : 9;
    setup.seating = matchtest::Seating::Computers;
    setup.idleSkipping = true;
    setup.maxTurns = 600;
    engine::Runtime rt;
    matchtest::MatchDriver driver(setup);
    const matchtest::MatchResult r = driver.Play();
    for (const auto& v : r.violations)
    {
        ADD_FAILURE() << matchtest::Describe(setup) << ": " << v;
    }
    ASSERT_TRUE(r.finished) << matchtest::Describe(setup) << " did not end in " << setup.maxTurns << " turns";
    const std::vector<int> placings = matchtest::Placings(driver.Game(), r.koOrder);
    ASSERT_EQ(static_cast<int>(placings.size()), seats);
    EXPECT_EQ(placings.front(), r.koOrder.back()) << "the winner is the last seat standing";
    EXPECT_TRUE(std::equal(placings.begin(), placings.end(), r.koOrder.rbegin()))
        << "placings follow the knock-out order, last out first";
}

INSTANTIATE_TEST_SUITE_P(EveryEditionAndSeatCount, ComputerSoak,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Range(2, 7)));
