// The turn loop: rolls, doubles, jail exits and the hand-over to the next seat.

#include "test_game_fixture.h"

using namespace game_test;

// Drives a match through its turn phases and checks who is active, where the pawn stands and what
// was logged. The usual order is Roll to set the dice, Run to let the walk and landing play out, a
// decision such as a purchase, then OnDoneTurn to hand over. Landing results are not there until
// Run has passed enough time. The jail tests start from a shared jailed match, and the seat-order
// tests call HandleTurns directly.
TEST(TurnLoop, FreshControllerReportsNoDoubles)
{
    Match m(2);
    // The dice start out unequal, because two equal starting values would read as doubles before
    // anyone has rolled.
    EXPECT_EQ(m.game->mRollOnDice1, 0);
    EXPECT_EQ(m.game->mRollOnDice2, 1);
    EXPECT_FALSE(m.game->IsDoubles());
}

TEST(TurnLoop, PlainRollMovesLogsAndWaitsForDone)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.Roll(2, 3); // tile 5, a station the bank holds
    EXPECT_EQ(m.Log().front(), "Player1 rolled a 5.");
    // A normal step takes 0.3 s, so five steps need 1.5 s and the rest is margin for the landing.
    m.Run(3.0);
    EXPECT_EQ(m.PieceOf(0)->mTileID, 5);
    EXPECT_EQ(m.game->mCurrentState, CurrentState::BuyTile);
    EXPECT_TRUE(m.scene.board->mBoardUI.mForSaleWindow->ActiveSelf());
    m.game->BuyStation();
    EXPECT_EQ(m.Seat(0).mMoney, 1000 - 180);
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
    // Buying ends the action phase but not the turn: the seat stays active until Done.
    EXPECT_EQ(m.game->mActiveID, 0);
    m.game->OnDoneTurn();
    EXPECT_EQ(m.game->mActiveID, 1);
    EXPECT_EQ(m.game->mLocalID, 1); // the device passes on
    EXPECT_EQ(m.game->mCurrentState, CurrentState::NewTurn);
}

TEST(TurnLoop, DoublesGiveAnotherRollAndTheNewTurnKeepsItsPhase)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.Roll(2, 2); // income tax on tile 4: the action phase ends at the landing
    EXPECT_EQ(m.Log().front(), "Player1 rolled a 4(DOUBLE).");
    m.Run(3.0);
    // The tax takes 200 of the starting 1000. Nobody presses Done here; the landing ends the turn
    // by itself, and the counted double gives it back to the same seat.
    EXPECT_EQ(m.Money(0), 800);
    EXPECT_EQ(m.game->mActiveID, 0);
    EXPECT_EQ(m.game->mDoublesCount, 1);
    // The landing must not overwrite the next turn's phase.
    EXPECT_EQ(m.game->mCurrentState, CurrentState::NewTurn);
}

TEST(TurnLoop, ThirdDoublesGoesToJailWithoutTheMove)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.PlaceAt(0, 1);
    // Two doubles are already counted, so the next one is the third. Starting from tile 1, an
    // ordinary move of 6 would have ended on tile 7.
    m.game->mDoublesCount = 2;
    m.Roll(3, 3);
    ASSERT_GE(m.Log().size(), 2u);
    EXPECT_EQ(m.Log()[0], "Player1 got sent to JAIL for OVERSPEEDING.");
    EXPECT_EQ(m.Log()[1], "Player1 rolled a 6(DOUBLE).");
    EXPECT_TRUE(m.Seat(0).mIsInJail);
    // The count is cleared as the seat is sent off, before the walk to jail has run, so it cannot
    // carry over into a later turn.
    EXPECT_EQ(m.game->mDoublesCount, 0);
    m.Run(3.0);
    EXPECT_EQ(m.PieceOf(0)->mTileID, 10);
    // No further roll: the action phase ends and waits for Done.
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
    m.game->OnDoneTurn();
    EXPECT_EQ(m.game->mActiveID, 1);
}

TEST(TurnLoop, GoToJailTileAfterDoublesGivesNoFurtherRoll)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.PlaceAt(0, 26);
    m.Roll(2, 2); // tile 30
    // Covers two walks: four normal steps to tile 30 take 1.2 s, then twenty fast steps back to
    // tile 10 take 2 s.
    m.Run(6.0);
    EXPECT_EQ(m.PieceOf(0)->mTileID, 10);
    EXPECT_TRUE(m.Seat(0).mIsInJail);
    // The walk from 30 to 10 goes backward and does not cross start, so no salary is due.
    EXPECT_EQ(m.Count("SALARY"), 0);
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
    EXPECT_EQ(m.game->mActiveID, 0);
}

namespace
{
// A jailed seat at the start of its turn, pawn in the cell.
struct Jailed : Match
{
    // The seat is jailed before Start, so that the opening turn already finds it in jail and shows
    // the in-jail window.
    Jailed() : Match(2)
    {
        PlaceAt(0, 10);
        Seat(0).mIsInJail = true;
        Start();
    }
};
} // namespace

TEST(Jail, TwoFailedRollsStayAndTheThirdPaysAndMoves)
{
    Jailed m;
    ASSERT_TRUE(m.ok);
    EXPECT_TRUE(m.scene.board->mBoardUI.mInJailWindow->ActiveSelf());
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        m.Roll(1, 2);
        EXPECT_TRUE(m.Seat(0).mIsInJail);
        // Counts the failed rolls; the third failure forces the fine instead of another wait.
        EXPECT_EQ(m.Seat(0).mWasInJailTurns, attempt);
        EXPECT_EQ(m.Log().front(), "Player1 rolled a 3.");
        // The turn passes round to the jailed seat again.
        m.game->OnDoneTurn();
        // Seat 1 gives up its turn without rolling, which with two seats brings play back to seat
        // 0.
        m.game->OnDoneTurn();
    }
    m.Seat(0).mMoney = 40; // the fine is charged even into debt
    m.Roll(1, 2);
    EXPECT_EQ(m.Log()[0], "Player1 paid a fine of $100 to get out of JAIL.");
    EXPECT_FALSE(m.Seat(0).mIsInJail);
    // 40 - 100 leaves -60 and marks the seat as in debt. The same roll still moves the pawn, from
    // 10 to 13.
    EXPECT_EQ(m.Money(0), -60);
    EXPECT_TRUE(m.Seat(0).mIsInDebt);
    m.Run(2.0);
    EXPECT_EQ(m.PieceOf(0)->mTileID, 13);
}

TEST(Jail, DoublesFreeAndMoveButGiveNoFurtherRoll)
{
    Jailed m;
    ASSERT_TRUE(m.ok);
    m.Roll(3, 3);
    EXPECT_FALSE(m.Seat(0).mIsInJail);
    // This flag withholds the extra roll that doubles normally give. That is why the purchase
    // below ends in TurnComplete and Done passes the turn on.
    EXPECT_TRUE(GameManager::mJailSkipDouble);
    m.Run(3.0);
    EXPECT_EQ(m.PieceOf(0)->mTileID, 16);
    EXPECT_EQ(m.game->mCurrentState, CurrentState::BuyTile);
    m.game->BuySite();
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
    m.game->OnDoneTurn();
    EXPECT_EQ(m.game->mActiveID, 1);
}

TEST(Jail, PayingTheFineFreesToTheVisitingSide)
{
    Jailed m;
    ASSERT_TRUE(m.ok);
    m.game->PayJail100Fine();
    EXPECT_FALSE(m.Seat(0).mIsInJail);
    EXPECT_EQ(m.Money(0), 900);
    EXPECT_EQ(m.Log().front(), "Player1 paid a fine of $100 to get out of JAIL.");
    EXPECT_FALSE(m.scene.board->mBoardUI.mInJailWindow->ActiveSelf());
    // The pawn stays on tile 10 and changes only its parent there, from the cell's contents to the
    // visiting side's.
    EXPECT_EQ(m.PieceOf(0)->pieceTrans->Parent(), m.TileAt(10)->mTileContentsOther.Get());
}

TEST(Jail, ChanceCardIsSpentFirstAndOnlyAHeldCardFrees)
{
    Jailed m;
    ASSERT_TRUE(m.ok);
    // Without a card the request changes nothing, and still completes.
    Completion done;
    m.game->OnUseJailFreeCard(0, done.Make());
    // The completion has to fire even when no card is held, otherwise a caller waiting on it would
    // be stuck.
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(m.Seat(0).mIsInJail);

    m.Seat(0).mHasGetOutOfJailChanceCard = true;
    m.Seat(0).mHasGetOutOfJailCommunityChestCard = true;
    m.scene.cards->mGetOutOfJailChanceCard->mIsPlayerOwned = true;
    m.ChanceOnTop(10); // drawn earlier: off the deck, not on the used pile
    m.scene.cards->UsedChanceCard();
    // Measured after the card has left the deck, so the later difference of one can only be the
    // spent card coming back to the used pile.
    const std::size_t used = m.scene.cards->mUsedChanceCards.size();
    m.game->UseJailFreeCard();
    EXPECT_FALSE(m.Seat(0).mIsInJail);
    EXPECT_FALSE(m.Seat(0).mHasGetOutOfJailChanceCard);
    // Both cards were held; spending the Chance one must leave the other for a later stay.
    EXPECT_TRUE(m.Seat(0).mHasGetOutOfJailCommunityChestCard);
    EXPECT_FALSE(m.scene.cards->mGetOutOfJailChanceCard->mIsPlayerOwned);
    EXPECT_EQ(m.scene.cards->mUsedChanceCards.size(), used + 1);
    EXPECT_EQ(m.Log().front(), "Player1 used a GET OUT OF JAIL FREE card (CHANCE).");
}

TEST(Jail, InJailWindowOnlyForTheLocalJailedPersonDuringTheMatch)
{
    Jailed m;
    ASSERT_TRUE(m.ok);
    BoardUI& ui = m.scene.board->mBoardUI;
    // Start had already opened the window, so it is closed first to make the checks below depend
    // on InJailActivity alone.
    ui.mInJailWindow->SetActive(false);
    m.game->mState = GameManager::State::PostGame;
    m.game->InJailActivity();
    EXPECT_FALSE(ui.mInJailWindow->ActiveSelf());
    m.game->mState = GameManager::State::Game;
    // Now the match is running but the seat is free, which tests the jail condition apart from the
    // state condition.
    m.Seat(0).mIsInJail = false;
    m.game->InJailActivity();
    EXPECT_FALSE(ui.mInJailWindow->ActiveSelf());
    m.Seat(0).mIsInJail = true;
    m.game->InJailActivity();
    EXPECT_TRUE(ui.mInJailWindow->ActiveSelf());
}

namespace
{
struct OrderCase
{
    // Seats marked bankrupt before the hand-over; an empty list is the plain case of moving to the
    // next seat.
    std::vector<int> bankrupt;
    int from;
    int next;
};
// The bankrupt seats are not printed, so two of the cases below both read "3->0".
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.from << "->" << c.next;
}
class TurnOrder : public ::testing::TestWithParam<OrderCase>
{
};
} // namespace

TEST_P(TurnOrder, SkipsBankruptSeats)
{
    const OrderCase c = GetParam();
    Match m(4);
    ASSERT_TRUE(m.ok);
    for (int seat : c.bankrupt)
    {
        m.Seat(seat).mIsBankrupt = true;
    }
    m.game->mActiveID = c.from;
    // Starts above zero so that the check below proves the hand-over resets it.
    m.game->mDoublesCount = 1;
    m.game->HandleTurns();
    EXPECT_EQ(m.game->mActiveID, c.next);
    EXPECT_EQ(m.game->mDoublesCount, 0);
}

// With 1 and 2 out, seat 0 hands over to 3, and 3 wraps round to 0. With 0 out, the wrap from 3
// has to go on to 1.
INSTANTIATE_TEST_SUITE_P(FourSeats, TurnOrder,
                         ::testing::Values(OrderCase{{1, 2}, 0, 3}, OrderCase{{1, 2}, 3, 0},
                                           OrderCase{{}, 3, 0}, OrderCase{{0}, 3, 1}));

TEST(TurnOrder, NoHandOverOutsideTheMatch)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    // All three seats are solvent, so seat 1 would be next if the match state did not stop the
    // hand-over.
    m.game->mState = GameManager::State::PostGame;
    m.game->HandleTurns();
    EXPECT_EQ(m.game->mActiveID, 0);
}

TEST(TurnLoop, SeededRollsAreReproducible)
{
    // Builds a new match with the same arguments on each call, so equal results come from the
    // setup and not from state left in a shared match.
    auto firstRolls = []
    {
        Match m(2, MatchMode::LocalMultiplayer, 1, 9, 99);
        m.Start();
        std::vector<int> dice;
        for (int i = 0; i < 3; ++i)
        {
            m.game->OnRollDice();
            // Packs both dice into one number, so 4 and 2 become 42, and the order of the dice is
            // compared too.
            dice.push_back(m.game->mRollOnDice1 * 10 + m.game->mRollOnDice2);
            // The longest roll, 12 steps at 0.3 s, takes 3.6 s and so finishes in this time.
            m.Run(5.0);
            // A landing may leave a purchase open or a double pending. Forcing the phase and the
            // skip flag lets the turn end whatever was rolled.
            m.game->mCurrentState = CurrentState::TurnComplete;
            GameManager::mJailSkipDouble = true;
            m.game->OnEndTurn(true, false, nullptr);
        }
        return dice;
    };
    const auto a = firstRolls();
    EXPECT_EQ(a, firstRolls());
    // Two equal lists could still hold rolls that never happened: the untouched dice 0 and 1 pack
    // to 1, whose tens digit 0 fails here.
    for (int d : a)
    {
        EXPECT_GE(d / 10, 1);
        EXPECT_LE(d / 10, 6);
        EXPECT_GE(d % 10, 1);
        EXPECT_LE(d % 10, 6);
    }
}
