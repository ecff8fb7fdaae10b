// Pawn walks, the salary, and the turn countdown with its lock and time-outs.

#include "test_game_fixture.h"

#include "online/PhotonManager.h"
#include "platform/RoomClient.h"

#include <memory>

using namespace game_test;

namespace
{
struct WalkCase
{
    int from;
    int destination;
    bool forward;
    int endTile;
    int salaries;
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.from << "->" << c.destination;
}

class Walks : public ::testing::TestWithParam<WalkCase>
{
};
} // namespace

TEST_P(Walks, EndTileAndSalaryOnlyForwardOntoStart)
{
    const WalkCase c = GetParam();
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.game->mIsLocalPlayerMove = true;
    m.PlaceAt(0, c.from);
    const int before = m.Money(0);
    Completion done;
    m.scene.movement->Move(m.PieceOf(0), c.destination, c.forward, done.Make());
    m.Run(0.3 * 12 + 3.0);
    EXPECT_EQ(m.PieceOf(0)->mTileID, c.endTile);
    EXPECT_EQ(m.Count("was paid SALARY of $200."), c.salaries);
    EXPECT_EQ(done.calls, 1);
    if (m.TileAt(c.endTile)->mTileType == TileTypes::City)
    {
        // A bank-owned city charges nothing: the only money is the salary.
        EXPECT_EQ(m.Money(0) - before, 200 * c.salaries);
    }
}

INSTANTIATE_TEST_SUITE_P(Ring40, Walks,
                         ::testing::Values(WalkCase{38, 40, true, 0, 1},  // stops on start
                                           WalkCase{38, 43, true, 3, 1},  // passes start once
                                           WalkCase{10, 16, true, 16, 0}, // no start on the way
                                           WalkCase{2, -1, false, 39, 0}, // backward past start
                                           WalkCase{7, 4, false, 4, 0}),
                         [](const auto& info)
                         {
                             const WalkCase& c = info.param;
                             return "From" + std::to_string(c.from) + (c.forward ? "Forward" : "Backward") +
                                    "To" + std::to_string(c.endTile);
                         });

TEST(Movement, JailWalkIsFastBackwardAndUnpaid)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.PlaceAt(0, 30);
    const int before = m.Money(0);
    Completion done;
    m.game->GoToJail(LogType::GoToJail, done.Make());
    EXPECT_TRUE(m.game->mFastForward);
    EXPECT_TRUE(m.Seat(0).mIsInJail);
    // Twenty steps at 0.1 s; a normal walk would need 6 s.
    m.Run(1.8);
    EXPECT_EQ(done.calls, 0);
    EXPECT_NE(m.PieceOf(0)->mTileID, 10);
    m.Run(0.5);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(m.PieceOf(0)->mTileID, 10);
    EXPECT_FALSE(m.game->mFastForward);
    EXPECT_EQ(m.Money(0), before);
    EXPECT_EQ(m.Count("SALARY"), 0);
    // No scaling in a fast hop.
    EXPECT_FLOAT_EQ(m.PieceOf(0)->pieceTrans->LocalScale().x, 1.0f);
    // The pawn sits in the cell, not on the visiting side.
    EXPECT_EQ(m.PieceOf(0)->pieceTrans->Parent(), m.TileAt(10)->mTileContents.Get());
}

TEST(Movement, JailWalkOnShortRingGoesForwardFromBelow)
{
    Match m(2, MatchMode::LocalMultiplayer, 1, 8);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.PlaceAt(0, 4);
    m.game->GoToJail(LogType::Chance8, nullptr);
    m.Run(1.0);
    EXPECT_EQ(m.PieceOf(0)->mTileID, 9); // the jail tile of the 36-tile ring
    EXPECT_EQ(m.Count("got sent to JAIL."), 1);
}

// ---- Countdowns ----

namespace
{
// A single-player match with the online presentation: the countdown runs on the one device.
struct TimedMatch : Match
{
    TimedMatch() : Match(2, MatchMode::Singleplayer)
    {
        game->IsFakeMultiplayer = true;
        Start();
    }
};
} // namespace

TEST(Countdown, LastThreeSecondsLockTheActiveSeatsRequests)
{
    TimedMatch m;
    ASSERT_TRUE(m.ok);
    ASSERT_TRUE(m.scene.time->mStartTime);
    m.Run(26.0);
    EXPECT_FALSE(m.game->mCloseToTimeout);
    m.Run(1.5);
    EXPECT_TRUE(m.game->mCloseToTimeout);
    const std::size_t lines = m.Log().size();
    m.game->OnRollDice();
    EXPECT_EQ(m.Log().size(), lines); // the roll was dropped
    m.game->mCurrentTileID = 1;
    m.game->BuySite();
    EXPECT_TRUE(m.scene.board->IsBankOwned(1));
}

TEST(Countdown, OneTimeOutPerTurnAndTheTurnPasses)
{
    TimedMatch m;
    ASSERT_TRUE(m.ok);
    m.Run(30.5);
    EXPECT_EQ(m.Seat(0).afkCount, 1);
    EXPECT_EQ(m.game->mActiveID, 1);
    EXPECT_EQ(m.Count("Player TIMED OUT"), 1);
    // The new turn's countdown restarted; nothing more happens until it runs out.
    EXPECT_FALSE(m.game->mHandleTimeOutFlag);
    m.Run(20.0);
    EXPECT_EQ(m.Seat(1).afkCount, 0);
    EXPECT_EQ(m.Count("TIMED OUT"), 1);
}

// Only the master acts on an expired turn: a member that is not the master sees its countdown
// run out and leaves the turn as it is, waiting for the master's call.
TEST(Countdown, OnlyTheMasterActsOnAnExpiredTurn)
{
    TimedMatch m;
    ASSERT_TRUE(m.ok);
    m.Seat(1).mController = Player::Controller::Player; // its turn too is left to run out
    auto member = std::make_shared<platform::RecordingRoomClient>();
    member->SetMasterClient(false);
    m.scene.photon->SetRoomClient(member);
    ASSERT_FALSE(m.game->IsMasterClient());
    m.Run(31.0);
    EXPECT_EQ(m.game->mActiveID, 0);
    EXPECT_EQ(m.Seat(0).afkCount, 0);
    EXPECT_EQ(m.Count("TIMED OUT"), 0);

    // Back as the master, the next expiry is acted on once.
    m.scene.photon->SetRoomClient(std::make_shared<platform::OfflineRoomClient>());
    m.game->OnEndTurn(false, false, nullptr);
    m.Run(30.5);
    EXPECT_EQ(m.Count("TIMED OUT"), 1);
}

TEST(Countdown, TimeOutAfterDoublesStillPassesTheTurn)
{
    TimedMatch m;
    ASSERT_TRUE(m.ok);
    m.Roll(3, 3); // to a city the bank holds: the doubles turn waits for a decision
    m.Run(3.0);
    ASSERT_EQ(m.game->mCurrentState, CurrentState::BuyTile);
    m.Run(28.0);
    EXPECT_EQ(m.game->mActiveID, 1);
    EXPECT_EQ(m.Seat(0).afkCount, 1);
}

TEST(Countdown, TheRejoiningOverlayPausesTheTurn)
{
    TimedMatch m;
    ASSERT_TRUE(m.ok);
    engine::Object* overlay = engine::Object::Create("Rejoining", m.scene.root);
    m.game->mPlayerRejoining = overlay;
    const float left = m.scene.time->mTimeCurrentRound;
    m.Run(5.0);
    EXPECT_FLOAT_EQ(m.scene.time->mTimeCurrentRound, left);
    overlay->SetActive(false);
    m.Run(1.0);
    EXPECT_LT(m.scene.time->mTimeCurrentRound, left);
}

TEST(Countdown, NoCountdownInPassTheDevicePlay)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    EXPECT_FALSE(m.scene.time->mStartTime);
    m.Run(40.0);
    EXPECT_EQ(m.game->mActiveID, 0);
    EXPECT_EQ(m.Seat(0).afkCount, 0);
}

TEST(Countdown, ThirdTimeOutRemovesThePersonNotBefore)
{
    Match m(2, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    m.Start();
    auto timeOutSeat0 = [&]
    {
        ASSERT_EQ(m.game->mActiveID, 0);
        m.game->OnTimeOut(true, true, nullptr);
        // Seat 1 ends its turn normally.
        m.game->OnEndTurn(false, false, nullptr);
    };
    timeOutSeat0();
    timeOutSeat0();
    EXPECT_FALSE(m.game->mIsKickedOut);
    EXPECT_NE(m.scene.ui->mCurrentScreen, UI::ScreenID::LostConnection);
    timeOutSeat0();
    EXPECT_TRUE(m.game->mIsKickedOut);
    EXPECT_EQ(m.Seat(0).afkCount, 3);
    EXPECT_EQ(m.Count("TIMED OUT"), 3);
    EXPECT_EQ(m.scene.ui->mCurrentScreen, UI::ScreenID::LostConnection);
    EXPECT_EQ(m.scene.ui->mLostConnectionTitle->Text(), "TIMED OUT");
}

TEST(Countdown, TimedOutFlagIsClearedAtEveryTurnEnd)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    // A held-back time-out that reached a device which did not roll.
    GameManager::mTimedOut = true;
    m.game->mIsLocalPlayerMove = false;
    m.game->OnEndTurn(false, false, nullptr);
    EXPECT_FALSE(GameManager::mTimedOut);
}
