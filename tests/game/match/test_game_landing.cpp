// Landing on each tile kind, purchases, rent, debt, bankruptcy and the end of the match.

#include "test_game_fixture.h"

#include "engine/Invoke.h"
#include "scene/AuctionHouse.h"
#include "scene/BankruptcyController.h"

using namespace game_test;

namespace
{
// Lands seat 0's pawn on a tile as a walk's end would.
void Land(Match& m, int tileID, int roll = 7)
{
    // The roll is stored because utility rents depend on it, and a test that cares passes its own.
    // Placing the pawn changes just its tile id; the effects come from OnMovementComplete, which
    // gets no completion here. Money and phase can often be read at once, but a move to jail needs
    // the clock to run.
    m.game->mIsLocalPlayerMove = true;
    m.game->mRoll = roll;
    m.PlaceAt(0, tileID);
    m.game->OnMovementComplete(m.PieceOf(0), false, nullptr);
}

// Expected result of landing on an unowned or special tile with 1000 in hand. An empty logLine is
// a claim too: the landing must add no line at all.
struct TileCase
{
    int tile;
    int moneyDelta;
    CurrentState state;
    const char* logLine; // newest line, "" for none
};
void PrintTo(const TileCase& c, std::ostream* os)
{
    *os << "tile " << c.tile;
}
class Landing : public ::testing::TestWithParam<TileCase>
{
};
} // namespace

TEST_P(Landing, EachTileKind)
{
    const TileCase c = GetParam();
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    // Taken after the turn has started, so lines written by the start are not mistaken for the
    // landing's.
    const std::size_t lines = m.Log().size();
    Land(m, c.tile);
    // Long enough for tile 30, where the pawn still has to walk to jail before the turn is
    // complete.
    m.Run(3.0);
    EXPECT_EQ(m.Money(0) - 1000, c.moneyDelta);
    EXPECT_EQ(m.game->mCurrentState, c.state);
    if (*c.logLine == '\0')
    {
        EXPECT_EQ(m.Log().size(), lines);
    }
    else
    {
        // front() on an empty deque is undefined, so the test must stop here if nothing was
        // logged.
        ASSERT_FALSE(m.Log().empty());
        EXPECT_EQ(m.Log().front(), c.logLine);
    }
}

// Sites, stations and utilities (tiles 1, 5 and 12) all stop in the buying phase without a line.
// The taxes are charged in full, so tile 4 takes the balance from 1000 to 800.
INSTANTIATE_TEST_SUITE_P(
    Ring40, Landing,
    ::testing::Values(TileCase{0, 0, CurrentState::TurnComplete, ""},
                      TileCase{10, 0, CurrentState::TurnComplete, "Player1 is visiting JAIL"},
                      TileCase{20, 0, CurrentState::TurnComplete, "Player1 landed on FREE PARKING."},
                      TileCase{30, 0, CurrentState::TurnComplete, "Player1 got sent to the JAIL."},
                      TileCase{4, -200, CurrentState::TurnComplete, "Player1 paid $200 in INCOME TAX."},
                      TileCase{38, -100, CurrentState::TurnComplete, "Player1 paid $100 in SUPER TAX."},
                      TileCase{1, 0, CurrentState::BuyTile, ""}, TileCase{5, 0, CurrentState::BuyTile, ""},
                      TileCase{12, 0, CurrentState::BuyTile, ""}),
    [](const auto& info) { return "Tile" + std::to_string(info.param.tile); });

TEST(Landing, VisitorStandsOnTheVisitingSideAndGoToJailEndsInTheCell)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    Land(m, 10);
    // Tile 10 has two containers: mTileContentsOther for visitors and mTileContents for prisoners.
    // The parent is compared by pointer, straight after the landing.
    EXPECT_EQ(m.PieceOf(0)->pieceTrans->Parent(), m.TileAt(10)->mTileContentsOther.Get());
    Completion done;
    // A second landing within the same turn, so the local-move flag is set again before the pawn
    // is placed.
    m.game->mIsLocalPlayerMove = true;
    m.PlaceAt(0, 30);
    m.game->OnMovementComplete(m.PieceOf(0), false, done.Make());
    EXPECT_EQ(done.calls, 0); // handed to the walk to jail
    m.Run(3.0);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(m.Seat(0).mIsInJail);
    EXPECT_EQ(m.PieceOf(0)->pieceTrans->Parent(), m.TileAt(10)->mTileContents.Get());
}

TEST(Purchase, BuysOnceAndARepeatedRequestIsIgnoredButCompletes)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    Land(m, 3);
    // The purchase calls take no tile argument; they act on this id, which the landing has to have
    // set.
    ASSERT_EQ(m.game->mCurrentTileID, 3);
    Completion first;
    Completion second;
    // A buyer and price of -1 mean the active seat and the tile's own price, so seat 0 pays 60 and
    // keeps 940.
    m.game->OnBuySite(-1, -1, first.Make());
    // Names seat 1 as buyer, so a repeat that was carried out would show in the owner, in both
    // balances and in the line count. Its completion must still run, or whatever waits on it would
    // hang.
    m.game->OnBuySite(1, -1, second.Make());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(m.TileAt(3)->mTileOwner, Owner::Player1);
    EXPECT_EQ(m.Money(0), 940);
    EXPECT_EQ(m.Money(1), 1000);
    ASSERT_EQ(m.Seat(0).mOwnedCards.size(), 1u);
    EXPECT_EQ(m.Seat(0).mOwnedCards[0], m.TileAt(3)->mCard.Get());
    EXPECT_EQ(m.Count(" bought "), 1);
    EXPECT_EQ(m.Log().front(), "Player1 bought " + m.scene.board->GetCityName(3) + " for $60.");
}

TEST(Purchase, AuctionPriceAndBuyerOverrideTheTile)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    m.Start();
    // Set directly, without a landing: the buyer is seat 2 while seat 0 has the turn. The given
    // price of 75 replaces the tile's, 1000 - 75 = 925, and owners count from Player1 for seat 0,
    // so seat 2 is Player3.
    m.game->mCurrentTileID = 5;
    m.game->OnBuyStation(2, 75, nullptr);
    EXPECT_EQ(m.Money(2), 925);
    EXPECT_EQ(m.TileAt(5)->mTileOwner, Owner::Player3);
}

TEST(Purchase, BuyButtonsGoDisabledOnTheFirstTap)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.game->mCurrentTileID = 1;
    auto* button = m.scene.cards->mOptions->mBuySiteButton->GetComponent<engine::Button>();
    // Enabled first, because a button that was already off would satisfy the check without BuySite
    // doing anything.
    button->SetInteractable(true);
    m.game->BuySite();
    EXPECT_FALSE(button->Interactable());
}

// ---- Rent ----

namespace
{
// Seat 1 holds the listed tiles, and mortgaged must be a subset of owned. The roll matters for
// utilities: with a 7, one that counts alone asks 4 x 7 = 28 and a pair asks 10 x 7 = 70.
struct RentCase
{
    const char* name;
    std::vector<int> owned;     // held by seat 1
    std::vector<int> mortgaged; // of those
    int tile;
    int houses;
    bool hotel;
    int roll;
    int rent;
};
void PrintTo(const RentCase& c, std::ostream* os)
{
    *os << c.name;
}
class Rent : public ::testing::TestWithParam<RentCase>
{
};
} // namespace

// Calls ComputeRent directly, with no turn started and no pawn moved, so the result depends on
// ownership, mortgages, buildings and the roll alone.
TEST_P(Rent, ComputedFromTheTileTheGroupAndTheDice)
{
    const RentCase c = GetParam();
    Match m(2);
    ASSERT_TRUE(m.ok);
    for (int t : c.owned)
    {
        m.Give(1, t);
    }
    for (int t : c.mortgaged)
    {
        m.Mortgage(t);
    }
    // A hotel needs both fields, four houses and the flag, so the houses value of a hotel row is
    // overridden.
    m.TileAt(c.tile)->mHouses = c.hotel ? 4 : c.houses;
    m.TileAt(c.tile)->mHasHotel = c.hotel;
    m.game->mRoll = c.roll;
    EXPECT_EQ(m.game->ComputeRent(c.tile), c.rent) << c.name;
}

// Mortgages act in two ways. A mortgaged neighbour weakens the group: site 1 falls from the
// doubled 8 back to 4 when tile 3 is mortgaged. A mortgaged tile itself asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Ring40, Rent,
    ::testing::Values(RentCase{"bare site", {1}, {}, 1, 0, false, 7, 4},
                      RentCase{"whole group doubles", {1, 3}, {}, 1, 0, false, 7, 8},
                      RentCase{"one mortgaged cancels", {1, 3}, {3}, 1, 0, false, 7, 4},
                      RentCase{"three houses", {1, 3}, {}, 3, 3, false, 7, 190},
                      RentCase{"hotel", {1, 3}, {}, 3, 4, true, 7, 310},
                      RentCase{"one station", {5}, {}, 5, 0, false, 7, 20},
                      RentCase{"three stations one mortgaged", {5, 15, 25}, {25}, 5, 0, false, 7, 45},
                      RentCase{"both utilities", {12, 28}, {}, 12, 0, false, 7, 70},
                      RentCase{"one utility mortgaged", {12, 28}, {28}, 12, 0, false, 7, 28},
                      RentCase{"mortgaged tile itself", {1}, {1}, 1, 0, false, 7, 0}),
    [](const auto& info)
    {
        // Test names may not contain spaces, so "bare site" becomes bare_site.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(Rent, LandingChargesThePayerPaysTheOwnerAndLogs)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    // Both utilities go to seat 1, which makes the rent 10 x 7 = 70. From 30 the payer drops to
    // -40, yet the owner receives the full 70 and not just the 30 that was there.
    m.Give(1, 12);
    m.Give(1, 28);
    m.Seat(0).mMoney = 30; // rent is charged in full, into debt
    Land(m, 28, 7);
    EXPECT_EQ(m.Money(0), -40);
    EXPECT_TRUE(m.Seat(0).mIsInDebt);
    EXPECT_EQ(m.Money(1), 1070);
    EXPECT_EQ(m.Log().front(), "Player1 paid Player2 $70 in rent.");
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
}

TEST(Rent, OwnAndMortgagedTilesChargeNothing)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.Give(0, 1);
    Land(m, 1);
    EXPECT_EQ(m.Money(0), 1000);
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
    // The second landing reuses the same turn. Both balances are checked, since a mortgaged tile
    // must neither charge the visitor nor credit its owner.
    m.Give(1, 3);
    m.Mortgage(3);
    Land(m, 3);
    EXPECT_EQ(m.Money(0), 1000);
    EXPECT_EQ(m.Money(1), 1000);
}

// ---- Debt ----

TEST(Debt, ZeroIsNotADebtBelowZeroOpensTheWindowOnTheDebtorsTurn)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    // Brings the balance to exactly 0, the boundary: debt begins below it. This happens before
    // Start so that the start of the turn gets the chance to open the window, and must not.
    m.game->DeductMoney(0, 1000, false);
    EXPECT_FALSE(m.Seat(0).mIsInDebt);
    m.Start();
    EXPECT_FALSE(m.scene.board->mBoardUI.mBankruptcyOrRepayWindow->ActiveSelf());
    EXPECT_FALSE(m.game->mCurrentPlayerOwesTheBank);

    m.game->DeductMoney(0, 250, false);
    EXPECT_TRUE(m.Seat(0).mIsInDebt);
    // The turn began before this debt arose, so the check is called by hand. The next tests create
    // the debt first and let Start open the window. The balance is -250, shown without its sign.
    m.game->OweBankActivity();
    EXPECT_TRUE(m.scene.board->mBoardUI.mBankruptcyOrRepayWindow->ActiveSelf());
    EXPECT_TRUE(m.game->mCurrentPlayerOwesTheBank);
    EXPECT_EQ(m.scene.bankruptcy->mDebt->Text(), "$250");
    EXPECT_FALSE(m.scene.board->mBoardUI.mTradeButton->Interactable());
    // Nothing to sell or mortgage: repaying is not offered.
    EXPECT_FALSE(m.scene.cards->mOptions->mRepayDebt->GetComponent<engine::Button>()->Interactable());
}

TEST(Debt, RepayingAndPayingOffGivesTheRollBackAndTheJailCallDiesWithTheTurn)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    // Gives the seat something to mortgage; with no holdings the repay button would stay off, as
    // in the previous test.
    m.Give(0, 39);
    m.game->DeductMoney(0, 1100, false);
    m.Start();
    EXPECT_TRUE(m.scene.cards->mOptions->mRepayDebt->GetComponent<engine::Button>()->Interactable());
    m.game->RepayDebt();
    EXPECT_TRUE(m.game->IsRepayingDebt);
    EXPECT_EQ(m.scene.board->CurrentTip, Board::Tips::InDebt);
    // From -100 this reaches exactly 0, which is enough to end the debt and the repaying mode and
    // to unlock trading.
    m.game->CreditMoney(0, 100, false);
    EXPECT_FALSE(m.Seat(0).mIsInDebt);
    EXPECT_FALSE(m.game->IsRepayingDebt);
    EXPECT_TRUE(m.scene.board->mBoardUI.mTradeButton->Interactable());
    // The pending call is looked up by its name, so this string must match the name it was
    // scheduled under. Ending the turn has to cancel it, or it would fire during the next seat's
    // turn.
    EXPECT_TRUE(engine::IsInvoking(*m.game, "InJailActivity"));
    m.game->OnEndTurn(false, false, nullptr);
    EXPECT_FALSE(engine::IsInvoking(*m.game, "InJailActivity"));
}

TEST(Debt, RepayingWhenTheBalanceIsAlreadyBackGivesTheRollBackAtOnce)
{
    // The window was opened for a debt that a credit has since covered (a trade, or online a
    // line replayed after the credit): repaying has nothing left to wait for.
    for (const int credit : {100, 150})
    {
        Match m(2);
        ASSERT_TRUE(m.ok);
        m.Give(0, 39);
        m.game->DeductMoney(0, 1100, false);
        m.Start();
        ASSERT_TRUE(m.scene.board->mBoardUI.mBankruptcyOrRepayWindow->ActiveSelf());
        // The credit comes before RepayDebt, the reverse of the previous test, so no later credit
        // can end the repaying mode. The two amounts leave 0 and 50, covering the boundary and a
        // positive balance.
        m.game->CreditMoney(0, credit, false);
        ASSERT_GE(m.Money(0), 0);
        m.game->RepayDebt();
        EXPECT_FALSE(m.scene.board->mBoardUI.mBankruptcyOrRepayWindow->ActiveSelf()) << credit;
        EXPECT_FALSE(m.game->IsRepayingDebt) << credit;
        EXPECT_FALSE(m.Seat(0).mIsInDebt) << credit;
        EXPECT_TRUE(m.scene.ui->mRollButton->Interactable()) << "balance " << m.Money(0);
        EXPECT_EQ(m.scene.board->CurrentTip, Board::Tips::RollDice) << credit;
    }
}

TEST(Debt, OnlyTheTwoMoneyOperationsMoveMoney)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    int changes = 0;
    long long sum = 0;
    // Installed before the turn starts, so a change made by the start would be counted as well.
    m.game->mOnMoneyChanged = [&](int, int oldMoney, int newMoney)
    {
        ++changes;
        sum += newMoney - oldMoney;
    };
    m.Start();
    m.Give(1, 12);
    // One utility with a roll of 5 asks 4 x 5 = 20: seat 0 reports -20 and seat 1 +20. That makes
    // two changes with a sum of 0, and the three balances still total 3000.
    Land(m, 12, 5);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(m.Money(0) + m.Money(1) + m.Money(2), 3000);
}

// ---- Bankruptcy and the end ----

TEST(Bankruptcy, ActiveSeatPassesTheTurnHoldingsReturnAndTheLastSeatWins)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    m.Give(0, 1);
    // Houses are added so the return to the bank can be seen to clear them along with the owner.
    m.TileAt(1)->mHouses = 2;
    m.Start();
    m.game->mUIManager = nullptr; // read the order before a result screen consumes it
    Completion done;
    m.game->OnDeclareBankruptcy(0, false, done.Make());
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(m.Seat(0).mIsBankrupt);
    // The bankrupt seat had the turn, so it must move on to seat 1, or the match would wait for a
    // seat that can no longer play.
    EXPECT_EQ(m.game->mActiveID, 1);
    EXPECT_EQ(m.TileAt(1)->mTileOwner, Owner::Banker);
    EXPECT_EQ(m.TileAt(1)->mHouses, 0);
    EXPECT_TRUE(m.Seat(0).mOwnedCards.empty());
    EXPECT_EQ(m.Money(1), 1000); // the other seats receive nothing
    EXPECT_EQ(m.Log().front(), "Player1 declared BANKRUPTCY");
    EXPECT_EQ(m.game->mKOOrder, (std::vector<int>{0}));

    // Another seat's bankruptcy leaves the turn alone; the last seat left wins.
    m.game->OnDeclareBankruptcy(2, false, nullptr);
    // The order runs from the first seat out to the winner. Knocking out seat 2 leaves seat 1
    // alone, and it is appended without a bankruptcy of its own, giving 0, 2, 1.
    EXPECT_EQ(m.game->mKOOrder, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(m.game->mState, GameManager::State::PostGame);
    EXPECT_FALSE(m.scene.time->mStartTime);

    // Once bankrupt, a seat cannot be knocked out again.
    Completion again;
    // The repeat adds nothing to the order but still completes, as a caller may be waiting on it.
    m.game->OnDeclareBankruptcy(2, false, again.Make());
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(m.game->mKOOrder.size(), 3u);
}

TEST(Bankruptcy, PassTheDeviceShowsTheWinScreen)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    // Takes no seat: it acts for the one whose turn it is. With two seats that ends the match, and
    // the shared device shows the winner's screen although the seat that declared has lost.
    m.game->DeclareBankruptcy();
    EXPECT_EQ(m.game->mState, GameManager::State::PostGame);
    EXPECT_TRUE(m.scene.ui->mWonGameScreen->ActiveSelf());
}

TEST(Bankruptcy, SinglePlayerPersonsBankruptcyEndsWithTheLoss)
{
    Match m(4, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.game->mUIManager = nullptr;
    m.game->OnDeclareBankruptcy(0, false, nullptr);
    EXPECT_EQ(m.game->mState, GameManager::State::PostGame);
    // Three opponents are still solvent, yet the match ends at once. The list holds just the
    // person's seat, as no winner is determined among the others.
    EXPECT_EQ(m.game->mKOOrder, (std::vector<int>{0}));
}

TEST(Bankruptcy, SinglePlayerLossScreenShows)
{
    Match m(3, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    m.Start();
    m.game->DeclareBankruptcy();
    // Same call as in the pass-the-device test; the mode decides which screen appears, so the
    // other one is checked to be hidden.
    EXPECT_TRUE(m.scene.ui->mLostGameScreen->ActiveSelf());
    EXPECT_FALSE(m.scene.ui->mWonGameScreen->ActiveSelf());
}

TEST(Bankruptcy, SeatInAnAuctionFolds)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    m.Start();
    // Tile 39 is unowned, so the landing reaches the buying phase, from which the auction can be
    // opened.
    Land(m, 39);
    m.game->AuctionSite();
    ASSERT_TRUE(m.scene.auction->IsInAuction(2));
    // Seat 2 does not have the turn, so this shows that leaving the auction does not depend on
    // being the active seat. Seats 0 and 1 carry on bidding.
    m.game->OnDeclareBankruptcy(2, false, nullptr);
    EXPECT_FALSE(m.scene.auction->IsInAuction(2));
    EXPECT_TRUE(m.scene.auction->IsBidding()) << "two seats are still bidding";
}

TEST(Bankruptcy, CauseSelectsTheLineAndTheTabText)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    m.Start();
    // A one-time mark: the first bankruptcy uses it for its wording and clears it. The second call
    // passes the same arguments and so falls to the other cause, "Disconnected".
    m.game->mIsKickedOut = true;
    m.game->OnDeclareBankruptcy(1, true, nullptr);
    EXPECT_EQ(m.Log().front(), "Player2 was removed from the game.");
    EXPECT_FALSE(m.game->mIsKickedOut);
    EXPECT_EQ(m.scene.ui->mPlayerObject[1]->mGameOverReasonText->Text(), "Removed");
    m.game->OnDeclareBankruptcy(2, true, nullptr);
    EXPECT_EQ(m.scene.ui->mPlayerObject[2]->mGameOverReasonText->Text(), "Disconnected");
}

TEST(Purchase, DecliningOpensAnAuctionThatEveryoneMayFold)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    Land(m, 39);
    ASSERT_EQ(m.game->mCurrentState, CurrentState::BuyTile);
    m.game->AuctionSite();
    EXPECT_EQ(m.game->mCurrentState, CurrentState::Auction);
    EXPECT_TRUE(m.scene.board->mBoardUI.mAuctionHouseWindow->ActiveSelf());
    m.game->Fold(); // seat 0, then the device passes to seat 1
    m.game->Fold();
    // The auction closes after a delay, so the clock must run before the windows are checked. With
    // no bid the tile stays with the bank, nobody pays, and the turn goes to its end without
    // offering the tile for sale again.
    m.Run(3.1);
    EXPECT_FALSE(m.scene.board->mBoardUI.mAuctionHouseWindow->ActiveSelf());
    EXPECT_TRUE(m.scene.board->IsBankOwned(39));
    EXPECT_EQ(m.Money(0), 1000);
    EXPECT_FALSE(m.scene.board->mBoardUI.mForSaleWindow->ActiveSelf());
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
    EXPECT_TRUE(m.scene.cards->mOptions->mTurnComplete->ActiveSelf());
}
