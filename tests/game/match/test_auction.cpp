// The auction: bidding order, folds and the automatic fold, the win and the cancel, the computer
// bidder's rule, the countdown and who acts on it, the bid field's clamps, pass-the-device play,
// the replayed lines, and whole matches whose declined purchases go to auction.

#include "test_game_fixture.h"

#include "devtools/MatchDriver.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Widgets.h"
#include "online/CallLine.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"
#include "scene/AuctionHouse.h"
#include "scene/BoardUI.h"

#include <memory>
#include <optional>

using namespace game_test;
using GameProvix::IngameMode;

namespace
{

// Both prefixes end in a slash, so the tests append a bare object name and pass the result to the
// driver as a full path.
const std::string kWindow = "GameScene/GameCanvas/Windows/AuctionHouseWindow/";
const std::string kForSale = "GameScene/GameCanvas/Windows/ForSaleWindow/";

// Gives the lowest tile id of the City type, or -1 when the board has none. The result is used as
// an index without a further check, so the board under test must hold a city.
int FirstCity(Match& m)
{
    for (int id = 0; id < m.scene.board->TileCount(); ++id)
    {
        if (m.TileAt(id)->mTileType == TileTypes::City)
        {
            return id;
        }
    }
    return -1;
}

// A match whose active seat 0 stands on a city for sale with the buy decision showing; the
// auction is opened by tapping the for-sale window's auction button.
struct AuctionMatch
{
    // Seeds the auction's random source before the match starts, so computer bids repeat from run
    // to run. A test that needs other draws seeds it again before opening the auction.
    explicit AuctionMatch(int seats, MatchMode mode = MatchMode::LocalMultiplayer) : m(seats, mode)
    {
        auction = m.scene.auction;
        auction->r.Seed(5);
        m.Start();
        tile = FirstCity(m);
    }

    // Puts seat 0 on the tile and calls the end-of-movement handler directly, so no dice or
    // walking time is involved. The piece has to be placed first, because the handler works from
    // where it stands.
    void LandOnTile()
    {
        m.game->mIsLocalPlayerMove = true;
        m.PlaceAt(0, tile);
        m.game->OnMovementComplete(m.PieceOf(0), false, nullptr);
    }
    void Open()
    {
        LandOnTile();
        // ASSERT macros need a function returning void, and a failure here leaves only this
        // helper. The calling test goes on with its own checks.
        ASSERT_TRUE(driver.Tap(kForSale + "AuctionButton")) << driver.LastError();
    }

    // True only when the object is found, carries a Button, is visible through all its parents and
    // accepts presses. A name that is not found gives false as well, just like a locked button.
    bool Offered(const std::string& name) const
    {
        engine::Object* o = driver.Find(kWindow + name);
        auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
        return button != nullptr && o->ActiveInHierarchy() && button->IsInteractable();
    }
    // What the seat at the device types and taps.
    void BidBy(const std::string& amount)
    {
        ASSERT_TRUE(driver.Tap(kWindow + "BidInput")) << driver.LastError();
        // The field already holds the current minimum. It is emptied after the tap has focused it,
        // so that typing 20 does not end up joined to the old digits, and without notifying, so
        // that no handler reacts to the empty text.
        auction->mBidInput->SetTextWithoutNotify("");
        driver.Type(amount);
        ASSERT_TRUE(driver.Tap(kWindow + "BidButton")) << driver.LastError();
    }
    void FoldByTap() { ASSERT_TRUE(driver.Tap(kWindow + "FoldButton")) << driver.LastError(); }

    bool WindowShown() const { return m.scene.board->mBoardUI.mAuctionHouseWindow->ActiveSelf(); }
    int Price() const { return m.game->mProperties[static_cast<std::size_t>(tile)].mBuyout; }

    // The auction log, newest first, as its lines show (the bright text, or the aged one).
    std::vector<std::string> AuctionLog() const
    {
        std::vector<std::string> out;
        for (const auto& line : auction->mAuctionLogParent->Children())
        {
            // A cleared line can still be listed among the children until its destruction is
            // carried out, so it is left out here. Otherwise the log of the last auction could be
            // counted with the new one.
            if (line->IsPendingDestroy())
            {
                continue;
            }
            // A line carries its text twice: child 0 is the bright version and child 1 the aged
            // one. Whichever is active is what a player sees.
            engine::Object* shown = line->Child(0)->ActiveSelf() ? line->Child(0) : line->Child(1);
            out.push_back(shown->GetComponent<engine::Label>()->Text());
        }
        return out;
    }
    // Counts lines that contain the text, not occurrences: a line holding it twice still adds 1.
    int LogCount(const std::string& part) const
    {
        int n = 0;
        for (const auto& line : AuctionLog())
        {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // Declared before the driver, so the match is built first and destroyed last. The constructor
    // body relies on its scene being ready.
    Match m;
    AuctionHouse* auction = nullptr;
    int tile = -1;
    engine::headless::Driver driver;
};

// ---- Opening ----

TEST(AuctionOpening, TheAuctionButtonOpensTheWindowForEverySeatStillInTheMatch)
{
    AuctionMatch a(3);
    ASSERT_TRUE(a.m.ok);
    // Bankruptcy has to be set before the window opens, because opening decides which seats take
    // part.
    a.m.Seat(2).mIsBankrupt = true;
    a.Open();

    EXPECT_TRUE(a.WindowShown());
    EXPECT_FALSE(a.m.scene.board->mBoardUI.mForSaleWindow->ActiveSelf());
    EXPECT_EQ(a.m.game->mIngameMode, IngameMode::Auction);
    EXPECT_EQ(a.m.game->mCurrentState, CurrentState::Auction);
    EXPECT_EQ(a.m.scene.board->CurrentTip, Board::Tips::None);
    // Participation is kept in two places, the flag on the player and the auction's own record.
    // Both are checked, since they must agree.
    EXPECT_TRUE(a.m.Seat(0).mIsInAuction && a.m.Seat(1).mIsInAuction);
    EXPECT_FALSE(a.m.Seat(2).mIsInAuction);
    EXPECT_FALSE(a.auction->IsInAuction(2)) << "a bankrupt seat starts folded";

    Card* card = a.m.TileAt(a.tile)->mCard.Get();
    // The tile's own card is moved into the window rather than copied, which is why it has to be
    // handed back to a list later.
    EXPECT_EQ(card->GetObject().Parent(), a.auction->mCardParent.Get());
    EXPECT_TRUE(card->mBuyLabel->GetObject().ActiveInHierarchy());
    // With no bid yet the minimum is 1, and the field and the label both start from it.
    EXPECT_EQ(a.auction->mBidInput->Text(), "1");
    EXPECT_EQ(a.auction->mBidAmountLabel->Text(), "$1");
    EXPECT_EQ(a.auction->mActivePlayerBiddingLabel->Text(), "Player1 <size=20>is bidding...</size>");
    EXPECT_EQ(a.auction->mActivePlayerBiddingImage->GetColor(), a.m.Seat(0).mColor);
    EXPECT_FALSE(a.auction->mBidTimerLabel->GetObject().ActiveSelf()) << "no countdown passing the device";
    EXPECT_TRUE(a.auction->mShowBoardButton->ActiveSelf());
    EXPECT_TRUE(a.Offered("BidButton") && a.Offered("FoldButton"));
}

TEST(AuctionOpening, AnInterruptedTradeDecisionComesBackWhenTheAuctionCloses)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    a.LandOnTile();
    BoardUI& ui = a.m.scene.board->mBoardUI;
    // The two windows are shown by hand to stand for an open trade, then the auction is started by
    // a direct call instead of a tap.
    ui.mTradeDecisionWindow->SetActive(true);
    ui.mPlayerCardsWindow->SetActive(true);
    a.m.game->AuctionSite();
    // This flag remembers that a trade decision was hidden. Closing the auction uses it to show
    // that window again and then clears it; the player cards window is not brought back.
    EXPECT_TRUE(a.m.game->HasTradeOfferOpen);
    EXPECT_FALSE(ui.mTradeDecisionWindow->ActiveSelf());
    EXPECT_FALSE(ui.mPlayerCardsWindow->ActiveSelf());

    a.m.game->Fold();
    a.m.game->Fold();
    // With both seats folded the auction is cancelled, and that close takes 3 s in all. The extra
    // 0.1 s steps past the boundary.
    a.m.Run(3.1);
    EXPECT_FALSE(a.WindowShown());
    EXPECT_FALSE(a.m.game->HasTradeOfferOpen);
    EXPECT_TRUE(ui.mTradeDecisionWindow->ActiveSelf());
    EXPECT_FALSE(ui.mPlayerCardsWindow->ActiveSelf());
}

// ---- Bidding order, wins and cancels, passing the device ----

struct Step
{
    int bid; // > 0: the seat at the device bids this; 0: it folds
    // -1 marks the step that ends the auction, where there is no next bidder to check.
    int nextBidder;
};

struct ScriptCase
{
    const char* name;
    int seats;
    std::vector<Step> steps;
    int winner; // -1: cancelled
    // The winning bid. Cancelled cases give 0, which is never read because no seat equals a winner
    // of -1.
    int price;
};
// GoogleTest finds this overload by argument type and prints the case by its readable name instead
// of dumping its bytes.
void PrintTo(const ScriptCase& c, std::ostream* os)
{
    *os << c.name;
}

class AuctionScript : public ::testing::TestWithParam<ScriptCase>
{
};

// Plays the steps through real taps, checking after each who holds the device, then waits out the
// close and compares owner, money and log. Only the winner may have paid: a price of 20 leaves it
// 980 of its 1000, and the others keep 1000.
TEST_P(AuctionScript, TheDevicePassesToEachBidderAndTheLastSeatInWinsOrNobodyDoes)
{
    const ScriptCase& c = GetParam();
    AuctionMatch a(c.seats);
    ASSERT_TRUE(a.m.ok);
    a.Open();
    int folds = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        const Step& step = c.steps[i];
        // Checked before acting, so a script with steps left over after the auction has ended
        // stops here.
        ASSERT_TRUE(a.Offered("FoldButton")) << "step " << i;
        if (step.bid > 0)
        {
            a.BidBy(std::to_string(step.bid));
        }
        else
        {
            a.FoldByTap();
            ++folds;
        }
        if (step.nextBidder >= 0)
        {
            EXPECT_EQ(a.m.game->mLocalID, step.nextBidder) << "step " << i;
            // Passing the device moves two values together: the seat the device plays for and the
            // seat whose bid session runs. If they drifted apart, a tap would act for the wrong
            // seat.
            EXPECT_EQ(a.auction->mCurrentBidSessionID, step.nextBidder) << "step " << i;
        }
    }
    EXPECT_EQ(a.LogCount(" gives up."), folds);
    EXPECT_FALSE(a.Offered("BidButton") || a.Offered("FoldButton")) << "the ending wait takes no taps";
    EXPECT_EQ(a.m.game->mLocalID, a.m.game->mActiveID) << "the device is back with the active seat";

    // A win closes after 2 s. A cancel takes 3 s, because its log line comes 1 s after the last
    // fold and the window stays 2 s more. The 0.05 s steps just past either boundary.
    a.m.Run(c.winner >= 0 ? 2.05 : 3.05);
    EXPECT_FALSE(a.WindowShown());
    EXPECT_EQ(a.m.game->mIngameMode, IngameMode::None);
    EXPECT_EQ(a.m.game->mCurrentState, CurrentState::TurnComplete);
    EXPECT_TRUE(a.m.scene.cards->mOptions->mTurnComplete->ActiveSelf());
    EXPECT_FALSE(a.m.scene.time->mIsAuctionMode);
    for (int s = 0; s < c.seats; ++s)
    {
        EXPECT_FALSE(a.m.Seat(s).mIsInAuction);
        EXPECT_EQ(a.m.Money(s), s == c.winner ? 1000 - c.price : 1000) << "seat " << s;
    }
    if (c.winner >= 0)
    {
        EXPECT_EQ(a.m.TileAt(a.tile)->mTileOwner, static_cast<Owner>(c.winner));
        // Default names count from 1 while seats count from 0, so seat 1 appears as Player2.
        EXPECT_EQ(a.AuctionLog().front(), "Player" + std::to_string(c.winner + 1) + " won.");
        EXPECT_EQ(a.m.Count(" won the auction on "), 1);
    }
    else
    {
        EXPECT_TRUE(a.m.scene.board->IsBankOwned(a.tile));
        EXPECT_EQ(a.AuctionLog().front(), "Auction cancelled.");
        EXPECT_EQ(a.m.Count(" won the auction on "), 0);
    }
}

// In the second case seat 0 bids 10, seat 1 bids 20, seat 2 folds and the turn returns to seat 0.
// Its fold leaves seat 1 alone with a live bid, so seat 1 wins at 20. In the third case the last
// seat has no live bid yet, so it still gets a turn, and its bid of 7 ends the auction at once.
INSTANTIATE_TEST_SUITE_P(
    PassTheDevice, AuctionScript,
    ::testing::Values(
        ScriptCase{"opener bids 10, the other folds", 2, {{10, 1}, {0, -1}}, 0, 10},
        ScriptCase{"three seats, the second highest bid wins", 3, {{10, 1}, {20, 2}, {0, 0}, {0, -1}}, 1, 20},
        ScriptCase{"the opener folds, the other wins at its first bid", 2, {{0, 1}, {7, -1}}, 1, 7},
        ScriptCase{"everyone folds, two seats", 2, {{0, 1}, {0, -1}}, -1, 0},
        ScriptCase{"everyone folds, four seats", 4, {{0, 1}, {0, 2}, {0, 3}, {0, -1}}, -1, 0},
        ScriptCase{"a bidder folds after outbidding", 3, {{5, 1}, {0, 2}, {9, 0}, {0, -1}}, 2, 9}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The runs add up to the marks 0.9, 1.1, 2.9 and 3.1 s after the last fold. They sit just before
// and after the cancel line at 1 s and the close at 3 s, so a shift of more than a tenth or so in
// either wait shows up.
TEST(AuctionCancel, TheLineComesOneSecondAfterTheLastFoldAndTheWindowTwoSecondsLater)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    a.Open();
    a.m.game->Fold();
    a.m.game->Fold();
    a.m.Run(0.9);
    EXPECT_EQ(a.LogCount("Auction cancelled."), 0);
    a.m.Run(0.2);
    EXPECT_EQ(a.AuctionLog().front(), "Auction cancelled.");
    a.m.Run(1.8);
    EXPECT_TRUE(a.WindowShown());
    EXPECT_FALSE(a.m.scene.cards->mOptions->mTurnComplete->ActiveSelf());
    a.m.Run(0.2);
    EXPECT_FALSE(a.WindowShown());
    EXPECT_TRUE(a.m.scene.cards->mOptions->mTurnComplete->ActiveSelf());
    EXPECT_TRUE(a.m.scene.board->mBoardUI.mBuildButton->IsInteractable()) << "option buttons are back";

    // The card left in the holder goes back to the bank's list when the next auction opens.
    Card* first = a.m.TileAt(a.tile)->mCard.Get();
    ASSERT_EQ(first->GetObject().Parent(), a.auction->mCardParent.Get());
    // Looks for the next city after the first. The loop has no end test, so the board must have
    // one at a higher id.
    a.tile = a.tile + 1;
    while (a.m.TileAt(a.tile)->mTileType != TileTypes::City)
    {
        ++a.tile;
    }
    // AuctionSite takes no tile argument; it puts up the current tile, so that has to be changed
    // first.
    a.m.game->mCurrentTileID = a.tile;
    a.m.game->AuctionSite();
    EXPECT_EQ(first->GetObject().Parent(), a.m.scene.board->mBoardUI.mBankCardList.Get());
    EXPECT_EQ(a.m.TileAt(a.tile)->mCard->GetObject().Parent(), a.auction->mCardParent.Get());
    a.m.Run(0.1);
    EXPECT_EQ(a.AuctionLog().size(), 0u) << "the last auction's log goes with it";
}

// A fold can arrive twice for one seat. The repeat must still call its completion, or the sender
// would go on waiting, but it may not add a second log line or change the auction.
TEST(AuctionFold, ASecondFoldForTheSameSeatOnlyCompletes)
{
    AuctionMatch a(3);
    ASSERT_TRUE(a.m.ok);
    a.Open();
    Completion first;
    Completion second;
    // Seat 0 is bidding here, so this is a fold out of turn. The turn must stay with seat 0
    // instead of moving on.
    a.m.game->OnFold(1, first.Make());
    a.m.game->OnFold(1, second.Make());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(a.LogCount(" gives up."), 1);
    EXPECT_EQ(a.auction->mCurrentBidSessionID, 0) << "another seat's fold restarts the bidder's turn";
    EXPECT_TRUE(a.auction->IsBidding());
}

// Three seats: 0 bids 10, 1 bids 20, then while 2 is bidding 0 and 1 leave (as a bankruptcy folds
// them). Their bids no longer count: 2 is alone without a live bid, at minimum 21.
struct LeftAloneCase
{
    // The minimum is 21, one above the bid of 20, so 21 is just enough and 20 falls short by one.
    int money;
    bool getsATurn;
};

void PrintTo(const LeftAloneCase& c, std::ostream* os)
{
    *os << "money " << c.money << (c.getsATurn ? " gets a turn" : " gets no turn");
}

class AuctionLeftAlone : public ::testing::TestWithParam<LeftAloneCase>
{
};

// Two bids bring the turn to seat 2, then both bidders are folded directly. The minimum and the
// highest live bid are tracked apart: folding drops the bids to 0 but leaves the minimum at 21.
TEST_P(AuctionLeftAlone, TheLastSeatBidsAtTheMinimumIfItCanPayOtherwiseTheAuctionIsCancelled)
{
    AuctionMatch a(3);
    ASSERT_TRUE(a.m.ok);
    a.m.Seat(2).mMoney = GetParam().money;
    a.Open();
    a.auction->mBidInput->SetTextWithoutNotify("10");
    a.m.game->Bid();
    a.auction->mBidInput->SetTextWithoutNotify("20");
    a.m.game->Bid();
    ASSERT_EQ(a.auction->mCurrentBidSessionID, 2);
    a.m.game->OnFold(0, nullptr);
    a.m.game->OnFold(1, nullptr);
    EXPECT_EQ(a.auction->mCurrentBidAmount, 21);
    EXPECT_EQ(a.auction->GetHighestAmount(), 0) << "a folded seat's bid never counts";
    if (GetParam().getsATurn)
    {
        EXPECT_TRUE(a.auction->IsBidding());
        EXPECT_TRUE(a.Offered("BidButton"));
        // The field was filled with the minimum when the turn began, so this bids 21 without
        // typing. Being the last seat in with a live bid, seat 2 then wins.
        a.m.game->Bid();
        a.m.Run(2.05);
        EXPECT_EQ(a.m.TileAt(a.tile)->mTileOwner, Owner::Player3);
        EXPECT_EQ(a.m.Money(2), GetParam().money - 21);
        EXPECT_EQ(a.m.Money(1), 1000) << "a folded seat never wins";
    }
    else
    {
        EXPECT_FALSE(a.auction->IsBidding());
        a.m.Run(3.05);
        EXPECT_TRUE(a.m.scene.board->IsBankOwned(a.tile));
    }
}

INSTANTIATE_TEST_SUITE_P(Bankruptcies, AuctionLeftAlone,
                         ::testing::Values(LeftAloneCase{21, true}, LeftAloneCase{20, false}));

TEST(AuctionFold, APersonWhoCannotPayTheMinimumIsFoldedAfterOneSecondOnEveryDevice)
{
    AuctionMatch a(3);
    ASSERT_TRUE(a.m.ok);
    // 15 is below the minimum of 21 that applies once the bids of 10 and 20 are in, so seat 2
    // cannot take part when its turn comes.
    a.m.Seat(2).mMoney = 15;
    a.Open();
    a.auction->mBidInput->SetTextWithoutNotify("10");
    a.m.game->Bid();
    a.auction->mBidInput->SetTextWithoutNotify("20");
    a.m.game->Bid();
    ASSERT_EQ(a.auction->mCurrentBidSessionID, 2);
    EXPECT_FALSE(a.Offered("BidButton"));
    a.m.Run(0.5);
    // Seat 0 leaves: seat 2's turn starts again, and only the new turn's fold may act.
    a.m.game->OnFold(0, nullptr);
    // Now 1.2 s after the first turn began but only 0.7 s into the restarted one. The first turn's
    // fold was due at 1.0 s, so seat 2 would be out already if it still counted.
    a.m.Run(0.7);
    EXPECT_TRUE(a.auction->IsInAuction(2)) << "the first turn's fold is no longer current";
    // This makes 1.1 s in the restarted turn, just past its own one-second wait.
    a.m.Run(0.4);
    EXPECT_FALSE(a.auction->IsInAuction(2));
    EXPECT_EQ(a.LogCount(" gives up."), 2);
    a.m.Run(2.05);
    // Seat 2's fold leaves seat 1 alone with its bid of 20, so it wins and 1000 becomes 980.
    EXPECT_EQ(a.m.TileAt(a.tile)->mTileOwner, Owner::Player2);
    EXPECT_EQ(a.m.Money(1), 980);
}

// ---- Texts ----

TEST(AuctionLog, NamesAreCutInBidAndFoldLinesAndWholeInTheWinnerLineAndIndicator)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    // The two lengths test the two limits. Bid lines keep 8 characters, so 9 become 8 plus dots;
    // fold lines keep 6, so 7 become 6 plus dots.
    a.m.Seat(0).mName = "Alexandra"; // 9 characters
    a.m.Seat(1).mName = "Benedik";   // 7 characters
    a.Open();
    EXPECT_EQ(a.auction->mActivePlayerBiddingLabel->Text(), "Alexandra <size=20>is bidding...</size>");
    a.BidBy("12");
    EXPECT_EQ(a.AuctionLog().front(), "Alexandr.. : $12");
    a.FoldByTap();
    EXPECT_EQ(a.AuctionLog().front(), "Benedi.. gives up.");
    // The winner line shows about a second after the deciding fold, while the window stays open
    // for another second.
    a.m.Run(1.05);
    EXPECT_EQ(a.AuctionLog(),
              (std::vector<std::string>{"Alexandra won.", "Benedi.. gives up.", "Alexandr.. : $12"}));

    // The newest line stands out; the older ones show their dimmed text in the edition's colours.
    engine::Object* newest = a.auction->mAuctionLogParent->Child(0);
    engine::Object* older = a.auction->mAuctionLogParent->Child(1);
    EXPECT_TRUE(newest->Child(2)->ActiveSelf() && newest->Child(3)->ActiveSelf()) << "winner decorations";
    EXPECT_EQ(newest->GetComponent<engine::Image>()->GetColor(), a.m.Seat(0).mColor);
    EXPECT_FALSE(older->Child(0)->ActiveSelf());
    // The colours expected below belong to this one skin. A build with another skin stops here
    // with a clear reason instead of failing on the colours.
    ASSERT_EQ(LandvellConstants::Skin, LandvellConstants::Skins::Halvane);
    EXPECT_EQ(older->Child(1)->GetComponent<engine::Label>()->GetColor(),
              a.auction->mOldLogTextColor_Halvane);
    EXPECT_EQ(older->GetComponent<engine::Image>()->GetColor(), a.auction->mOldLogColor_Halvane);
    EXPECT_EQ(a.m.Count("Alexandra won the auction on "), 1);
}

// The dots come on top of the limit, so 8 allowed characters can give 10. Each name with the
// two-byte letter is 7 bytes but 6 characters: a limit of 6 must keep it whole, and a limit of 3
// must not split that letter.
TEST(AuctionLog, NormalizeLengthCutsByCharacters)
{
    struct Case
    {
        std::string in;
        int max;
        std::string out;
    };
    for (const Case& c : std::vector<Case>{{"Alexandra", 8, "Alexandr.."},
                                           {"Alexandr", 8, "Alexandr"},
                                           {"", 6, ""},
                                           {"Zo\xC3\xABlle", 3, "Zo\xC3\xAB.."},
                                           {"Zo\xC3\xABlle", 6, "Zo\xC3\xABlle"}})
    {
        EXPECT_EQ(GameManager::NormalizeLength(c.in, c.max), c.out) << c.in;
    }
}

// ---- The bid field and the bid button ----

struct FieldCase
{
    const char* typed;
    int shown;
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << "typing " << (*c.typed ? c.typed : "nothing") << " shows " << c.shown;
}

class AuctionField : public ::testing::TestWithParam<FieldCase>
{
};

// Seat 0 bid 10; seat 1 (400 money) types an amount and ends the edit.
TEST_P(AuctionField, AnEditedAmountIsClampedBetweenTheLiveBidAndTheSeatsMoney)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    a.m.Seat(1).mMoney = 400;
    a.Open();
    a.BidBy("10");
    ASSERT_EQ(a.m.game->mLocalID, 1);
    ASSERT_TRUE(a.driver.Tap(kWindow + "BidInput"));
    a.auction->mBidInput->SetTextWithoutNotify("");
    a.driver.Type(GetParam().typed);
    a.driver.Submit();
    EXPECT_EQ(a.auction->mBidInput->Text(), std::to_string(GetParam().shown));
    EXPECT_EQ(a.auction->mBidAmountLabel->Text(), "$" + std::to_string(GetParam().shown));
    EXPECT_FLOAT_EQ(a.auction->mBidAmountSlider->Value(), static_cast<float>(GetParam().shown));
}

// 10 only equals the live bid, so it is raised to 11, as are 3 and an empty field. 900 drops to
// 400, while 400 itself is allowed: a seat may bid all it has.
INSTANTIATE_TEST_SUITE_P(Amounts, AuctionField,
                         ::testing::Values(FieldCase{"50", 50}, FieldCase{"10", 11}, FieldCase{"3", 11},
                                           FieldCase{"", 11}, FieldCase{"900", 400}, FieldCase{"400", 400}));

TEST(AuctionField, TheMinimumWinsOverTheMoneyAndTheSliderFollowsTheRange)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    a.Open();
    a.auction->mBidInput->SetTextWithoutNotify("30");
    a.m.game->Bid();
    // The allowed range is now empty, with a top of 20 and a bottom of 31. The lower limit has the
    // last word, so 25 becomes 31 and the field never offers less than the next valid bid.
    a.m.Seat(1).mMoney = 20; // below the minimum of 31
    a.auction->mBidInput->SetTextWithoutNotify("25");
    a.auction->OnEditAuctionField();
    EXPECT_EQ(a.auction->mBidInput->Text(), "31");

    a.m.Seat(1).mMoney = 500;
    // The argument is the seat whose money sets the slider's upper end; the lower end is the
    // current minimum.
    a.auction->HandleSliderValues(1);
    EXPECT_FLOAT_EQ(a.auction->mBidAmountSlider->MinValue(), 31.0f);
    EXPECT_FLOAT_EQ(a.auction->mBidAmountSlider->MaxValue(), 500.0f);
    EXPECT_FLOAT_EQ(a.auction->mBidAmountSlider->Value(), 31.0f);
    // Moving the slider updates the field and the label. Fractions are cut, not rounded: 123.7
    // gives 123.
    a.auction->mBidAmountSlider->SetValue(123.7f);
    EXPECT_EQ(a.auction->mBidInput->Text(), "123");
    EXPECT_EQ(a.auction->mBidAmountLabel->Text(), "$123");
}

// The bid button reads the field itself: whatever stands there is clamped before it is sent, and
// what is no plain amount is refused.
TEST(AuctionBid, TheButtonClampsWhatItSendsAndRefusesWhatIsNoAmount)
{
    AuctionMatch a(2, MatchMode::OnlineMultiplayer);
    ASSERT_TRUE(a.m.ok);
    auto recorder = std::make_shared<platform::RecordingRoomClient>();
    a.m.scene.photon->SetRoomClient(recorder);
    a.Open();
    // Opening the auction has already sent a line. It is dropped here, so whatever follows comes
    // from the bid button.
    recorder->Clear();
    const auto lines = [&]
    { return recorder->Lines([](const platform::RpcCall& c) { return *CallLine::FromCall(c); }); };

    // 2147483648 is one above the largest 32-bit int, so it cannot be read as an amount. Such
    // input is refused outright, while a readable amount that is too high is clamped.
    for (const char* refused : {"-5", "-", "2147483648", "99999999999", ""})
    {
        a.auction->mBidInput->SetTextWithoutNotify(refused);
        a.driver.Tap(kWindow + "BidButton");
        EXPECT_TRUE(lines().empty()) << '"' << refused << '"';
    }
    // Typed into the field, a negative amount stays as typed and the tap does nothing.
    ASSERT_TRUE(a.driver.Tap(kWindow + "BidInput"));
    a.auction->mBidInput->SetTextWithoutNotify("");
    // Tapping the button also ends the edit. A negative text is left alone by that clamp instead
    // of being raised to the minimum, so it is still refused when the button reads it.
    a.driver.Type("-40");
    ASSERT_TRUE(a.driver.Tap(kWindow + "BidButton"));
    EXPECT_EQ(a.auction->mBidInput->Text(), "-40");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(a.auction->mCurrentBidSessionID, 0);

    a.auction->mBidInput->SetTextWithoutNotify("5000");
    ASSERT_TRUE(a.driver.Tap(kWindow + "BidButton"));
    // The line carries the amount and then the seat: 5000 was cut to the 1000 that seat 0 owns.
    EXPECT_EQ(lines(), (std::vector<std::string>{"OnBid,1000,0"})) << "clamped to the seat's money";
    EXPECT_EQ(a.auction->mCurrentBidSessionID, 1);
    // Online the device keeps seat 0 while the turn has moved to seat 1, so a second tap may send
    // nothing.
    a.driver.Tap(kWindow + "BidButton");
    EXPECT_EQ(lines().size(), 1u) << "not this device's turn to bid";
}

// ---- The computer bidder ----

struct AICase
{
    const char* name;
    int money;   // m
    int minimum; // c
    int price;   // P
    int liveBid; // the other seat's standing bid (0: none)
    int richest; // the other seat's money
    // The test reads only the sign of this value to tell a fold from a bid, so high has no meaning
    // when it is negative.
    int low;     // -1: folds; else the bid lies in [low, high]
    int high;
};
void PrintTo(const AICase& c, std::ostream* os)
{
    *os << c.name;
}

class AIBidder : public ::testing::TestWithParam<AICase>
{
};

// Puts the auction into the wanted state by hand and calls the decision directly, without its 2 s
// wait. The bid is drawn at random, so four seeds are tried and the result is checked against a
// range, not one value.
TEST_P(AIBidder, BidsOrFoldsByItsMoneyTheMinimumAndThePrice)
{
    const AICase& c = GetParam();
    for (std::uint64_t seed : {1u, 2u, 3u, 4u})
    {
        AuctionMatch a(2, MatchMode::Singleplayer);
        ASSERT_TRUE(a.m.ok);
        a.auction->r.Seed(seed);
        a.m.Seat(1).mController = Player::Controller::AI;
        a.m.game->mProperties[static_cast<std::size_t>(a.tile)].mBuyout = c.price;
        a.Open();
        // The bids, money and minimum are set after Open, because opening starts the auction
        // afresh with no bids and a minimum of 1.
        a.auction->mAuctionPlayers[0].bidMoney = c.liveBid;
        a.m.Seat(0).mMoney = c.richest;
        a.m.Seat(1).mMoney = c.money;
        a.auction->mCurrentBidAmount = c.minimum;
        a.auction->mCurrentBidSessionID = 1;
        a.auction->OnAIBidSession();
        const auto& record = a.auction->mAuctionPlayers[1];
        if (c.low < 0)
        {
            EXPECT_TRUE(record.folded);
            EXPECT_EQ(record.bidMoney, 0);
        }
        else
        {
            EXPECT_FALSE(record.folded);
            EXPECT_GE(record.bidMoney, c.low) << "seed " << seed;
            EXPECT_LE(record.bidMoney, c.high) << "seed " << seed;
        }
    }
}

// With a price of 200, half is 100. A minimum of 20 gives a bid from 20 to 99, and one of 150
// gives 150 to 199. Money of 150 lowers the top to 149, and a richest rival with 19 caps the bid
// at 20. With no live bid the answer is 1, even at a minimum of 21. Past half, money exactly equal
// to the price folds.
INSTANTIATE_TEST_SUITE_P(
    Rule, AIBidder,
    ::testing::Values(AICase{"money at the minimum folds", 50, 50, 200, 49, 1000, -1, 0},
                      AICase{"below half the price it stays below half", 1000, 20, 200, 19, 1000, 20, 99},
                      AICase{"a minimum above the price folds", 1000, 250, 200, 249, 1000, -1, 0},
                      AICase{"above half it goes up to the price", 1000, 150, 200, 149, 1000, 150, 199},
                      AICase{"money equal to the price past half folds", 200, 120, 200, 119, 1000, -1, 0},
                      AICase{"money below the price caps the bid", 150, 120, 200, 119, 1000, 120, 149},
                      AICase{"the first bid is 1", 1000, 1, 200, 0, 1000, 1, 1},
                      AICase{"the first bid is 1 whatever the minimum", 1000, 21, 200, 0, 1000, 1, 1},
                      AICase{"never more than 1 above the richest other", 1000, 20, 200, 19, 19, 20, 20}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A computer seat decides 2 s into its turn. Its decision is for that turn alone: one pending
// when the turn restarts, or when the auction has ended, does nothing.
TEST(AIBidder, ADecisionActsOnlyForTheTurnThatScheduledIt)
{
    AuctionMatch a(3, MatchMode::Singleplayer);
    ASSERT_TRUE(a.m.ok);
    // Makes seat 2 a person, so seat 1 is the only computer in this auction and seat 2 never bids
    // by itself.
    a.m.Seat(2).mController = Player::Controller::Player;
    a.m.game->mProperties[static_cast<std::size_t>(a.tile)].mBuyout = 200;
    a.Open();
    a.auction->mBidInput->SetTextWithoutNotify("10");
    a.m.game->Bid();
    ASSERT_EQ(a.auction->mCurrentBidSessionID, 1);
    a.m.Run(1.0);
    a.m.game->OnFold(2, nullptr); // restarts seat 1's turn
    // 2.5 s after seat 1's first turn began, but 1.5 s into the restarted one. The first decision
    // was due at 2 s and must have had no effect.
    a.m.Run(1.5);
    EXPECT_EQ(a.auction->mAuctionPlayers[1].bidMoney, 0) << "the first decision was dropped";
    EXPECT_EQ(a.auction->mCurrentBidSessionID, 1);
    // Reaches 2.1 s in the restarted turn, so its own decision has now been made. Bidding passes
    // to seat 0, because seat 2 has folded.
    a.m.Run(0.6);
    const int aiBid = a.auction->mAuctionPlayers[1].bidMoney;
    EXPECT_GT(aiBid, 10) << "the restarted turn decided";
    EXPECT_EQ(a.auction->mCurrentBidSessionID, 0);
    // Longer than a computer's 2 s wait, so a decision wrongly scheduled for the person in seat 0
    // would have shown by now.
    a.m.Run(3.0);
    EXPECT_EQ(a.auction->mAuctionPlayers[0].bidMoney, 10) << "no decision was made for the person";
    EXPECT_EQ(a.auction->mCurrentBidSessionID, 0);
}

TEST(AIBidder, ADecisionPendingWhenTheAuctionEndsDoesNothing)
{
    AuctionMatch a(2, MatchMode::Singleplayer);
    ASSERT_TRUE(a.m.ok);
    a.m.Seat(1).mController = Player::Controller::AI;
    a.Open();
    a.auction->mBidInput->SetTextWithoutNotify("10");
    a.m.game->Bid();
    a.m.Run(0.5);
    a.m.game->OnFold(1, nullptr); // as its bankruptcy would: seat 0 wins at 10
    // Covers both the decision that was due 1.5 s from here and the 2 s close of the win, so
    // either one going wrong would show below.
    a.m.Run(3.0);
    // A bid line starts with the name and a colon, so this text would appear only if the computer
    // had bid after all.
    EXPECT_EQ(a.LogCount("Player2 :"), 0);
    EXPECT_EQ(a.m.TileAt(a.tile)->mTileOwner, Owner::Player1);
    EXPECT_EQ(a.m.Money(0), 990);
    EXPECT_FALSE(a.WindowShown());
}

// ---- The countdown ----

TEST(AuctionCountdown, TheLastThreeSecondsLockTheButtonsAndTheSingleDeviceFoldsAtTheEnd)
{
    AuctionMatch a(2, MatchMode::Singleplayer);
    ASSERT_TRUE(a.m.ok);
    // In this single-player match the flag turns on the bid countdown, which pass-the-device play
    // does not show.
    a.m.game->IsFakeMultiplayer = true;
    a.m.scene.time->mTimeEachBidSession = 10.0f;
    // The constructor has already started the match once. It is started again so that the new flag
    // and the session length take effect.
    a.m.Start();
    a.Open();
    const float roundLeft = a.m.scene.time->mTimeCurrentRound;
    EXPECT_TRUE(a.auction->mBidTimerLabel->GetObject().ActiveSelf());
    // 2.5 s of the 10 remain. The label shows whole seconds, cut to 2, and the buttons are locked
    // because less than 3 s are left.
    a.m.Run(7.5);
    EXPECT_EQ(a.auction->mBidTimerLabel->Text(), "<size=20>Bid round ends in </size>2");
    EXPECT_FALSE(a.Offered("BidButton") || a.Offered("FoldButton"));
    // These calls go past the locked buttons, so they check that the game itself refuses a bid or
    // fold this late.
    a.m.game->Bid();
    a.m.game->Fold();
    EXPECT_EQ(a.AuctionLog().size(), 0u) << "taps in the last 3 s do nothing";
    // 9.6 s have passed and 0.4 s remain, yet the label stays at 1 and does not show 0.
    a.m.Run(2.1);
    EXPECT_EQ(a.auction->mBidTimerLabel->Text(), "<size=20>Bid round ends in </size>1")
        << "below 1 s the counter stands";
    // At 10.1 s the session has run out. Seat 0 is folded and seat 1's fresh countdown has lost
    // only about 0.1 s, hence the check for more than 9.5.
    a.m.Run(0.5);
    EXPECT_EQ(a.AuctionLog(), (std::vector<std::string>{a.m.Seat(0).mName + " gives up."}));
    EXPECT_EQ(a.auction->mCurrentBidSessionID, 1);
    EXPECT_FALSE(a.m.game->mCloseToTimeout_Auction) << "the next turn starts a fresh countdown";
    EXPECT_GT(a.m.scene.time->mTimeCurrentBidSession, 9.5f);
    EXPECT_FLOAT_EQ(a.m.scene.time->mTimeCurrentRound, roundLeft) << "the turn countdown stood still";
}

// Only the master acts on an expired bid session; the others wait for its fold.
TEST(AuctionCountdown, OnlyTheMasterSendsTheTimeOutFold)
{
    for (bool master : {true, false})
    {
        AuctionMatch a(2, MatchMode::OnlineMultiplayer);
        ASSERT_TRUE(a.m.ok);
        auto recorder = std::make_shared<platform::RecordingRoomClient>();
        recorder->SetMasterClient(master);
        a.m.scene.photon->SetRoomClient(recorder);
        a.m.scene.time->mTimeEachBidSession = 5.0f;
        a.m.Start();
        a.Open();
        // Past the 5 s session of seat 0 but well short of a second one, so one time-out at most
        // can happen.
        a.m.Run(6.0);
        int folds = 0;
        for (const auto& line :
             recorder->Lines([](const platform::RpcCall& c) { return *CallLine::FromCall(c); }))
        {
            folds += line == "OnFold,0" ? 1 : 0;
        }
        EXPECT_EQ(folds, master ? 1 : 0) << (master ? "master" : "other device");
        // On the other device seat 0 stays in after the time has run out, because no fold from the
        // master arrives in this test.
        EXPECT_EQ(a.auction->IsInAuction(0), !master);
    }
}

// A computer decides 2 s into a 3 s session; the win's closing wait outlasts the session. The
// countdown stops with the bidding, so the winner is never folded afterwards.
TEST(AuctionCountdown, AWonAuctionIsNeverFoldedDuringItsClose)
{
    AuctionMatch a(2, MatchMode::Singleplayer);
    ASSERT_TRUE(a.m.ok);
    a.m.game->IsFakeMultiplayer = true;
    a.m.scene.time->mTimeEachBidSession = 3.5f;
    a.m.Seat(1).mController = Player::Controller::AI;
    a.m.Start();
    a.Open();
    a.m.game->Fold(); // seat 1, alone without a live bid, gets its turn
    a.m.Run(2.1);
    EXPECT_EQ(a.auction->mAuctionPlayers[1].bidMoney, 1) << "alone without a live bid it bids 1";
    // Seat 1 bid at 2 s, so the close ends at 4 s while its session would have run out at 3.5 s.
    // Running on to 6.1 s covers both; the one fold counted below is seat 0's own.
    a.m.Run(4.0);
    EXPECT_EQ(a.LogCount(" gives up."), 1);
    EXPECT_EQ(a.LogCount("Auction cancelled."), 0);
    EXPECT_EQ(a.m.TileAt(a.tile)->mTileOwner, Owner::Player2);
    EXPECT_EQ(a.m.Money(1), 999);
    EXPECT_FALSE(a.m.scene.time->mIsAuctionMode);
    EXPECT_EQ(a.m.game->mCurrentState, CurrentState::TurnComplete);
}

// ---- Online lines ----

TEST(AuctionOnline, TheMasterDecidesTheWinnerAndTheWinLineIsReleasedAfterTheClose)
{
    for (bool master : {true, false})
    {
        AuctionMatch a(2, MatchMode::OnlineMultiplayer);
        ASSERT_TRUE(a.m.ok);
        auto recorder = std::make_shared<platform::RecordingRoomClient>();
        recorder->SetMasterClient(master);
        a.m.scene.photon->SetRoomClient(recorder);
        a.Open();
        a.auction->mBidInput->SetTextWithoutNotify("10");
        a.m.game->Bid();
        EXPECT_EQ(a.auction->mCurrentBidSessionID, 1);
        // Goes in through the network object, as a fold from another device would, rather than
        // through the local Fold call.
        a.m.scene.photon->OnFold(1); // the other seat's fold, as received
        const auto lines = [&]
        { return recorder->Lines([](const platform::RpcCall& c) { return *CallLine::FromCall(c); }); };
        if (master)
        {
            // The recorder was not cleared after opening, so the opening line is part of the
            // expected list.
            EXPECT_EQ(lines(), (std::vector<std::string>{"OnAuctionSite," + std::to_string(a.tile) + ",0",
                                                         "OnBid,10,0", "OnAuctionWon,10,0"}));
        }
        else
        {
            EXPECT_EQ(lines().size(), 2u) << "the other devices wait for the master's win";
            EXPECT_TRUE(a.WindowShown());
            a.m.scene.photon->OnAuctionWon(10, 0);
        }
        // The tile and the money change hands only when the close ends. At 1.9 s the bank must
        // still own the tile, and at 2.1 s the winner does.
        a.m.Run(1.9);
        EXPECT_TRUE(a.m.scene.board->IsBankOwned(a.tile)) << "still closing";
        a.m.Run(0.2);
        EXPECT_EQ(a.m.TileAt(a.tile)->mTileOwner, Owner::Player1);
        EXPECT_EQ(a.m.Money(0), 990);
        EXPECT_FALSE(a.WindowShown());
    }
}

// Seats 7 and -3 lie on either side of the valid range of 0 to 1. Both lines are ignored but still
// call their completion, and the auction goes on unchanged.
TEST(AuctionOnline, AWinLineNamingNoSeatOfTheMatchOnlyCompletes)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    a.Open();
    Completion done;
    a.m.game->OnAuctionWon(10, 7, done.Make());
    a.m.game->OnBid(10, -3, done.Make());
    EXPECT_EQ(done.calls, 2);
    EXPECT_TRUE(a.auction->IsBidding());
    EXPECT_EQ(a.AuctionLog().size(), 0u);
}

// ---- The window ----

TEST(AuctionWindow, HoldingTheShowBoardButtonFadesTheWindowOut)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    a.Open();
    engine::Object* button = a.driver.Find(kWindow + "ShowBoardButton");
    ASSERT_NE(button, nullptr);
    const engine::Vector2 at = a.driver.ScreenCenter(*button);
    a.driver.PointerDown(at);
    a.driver.Step(4);
    const float partly = a.auction->mCanvasGroup->GetAlpha();
    EXPECT_GT(partly, 0.0f);
    EXPECT_LT(partly, 1.0f);
    a.driver.Step(10);
    EXPECT_FLOAT_EQ(a.auction->mCanvasGroup->GetAlpha(), 0.0f);
    a.driver.PointerUp(at);
    a.driver.Step(12);
    EXPECT_FLOAT_EQ(a.auction->mCanvasGroup->GetAlpha(), 1.0f);

    // Closes the window while the board is still being shown, with no release to follow. Closing
    // has to clear the hide state itself.
    a.auction->OnShowBoard();
    a.m.game->OnCloseAuctionSite();
    EXPECT_FALSE(a.auction->onHideWindow);
    EXPECT_FALSE(a.auction->mShowBoardButton->ActiveSelf());
    EXPECT_FALSE(a.WindowShown());
}

TEST(AuctionWindow, AWinWithTheWindowGoneHandsTheTileOverAtOnce)
{
    AuctionMatch a(2);
    ASSERT_TRUE(a.m.ok);
    a.Open();
    a.auction->mBidInput->SetTextWithoutNotify("10");
    a.m.game->Bid();
    a.m.scene.board->mBoardUI.mAuctionHouseWindow->SetActive(false);
    // With the window already hidden there is no closing wait to run: the tile, the money and the
    // mode are checked straight after this fold, with no time passing.
    a.m.game->Fold();
    EXPECT_EQ(a.m.TileAt(a.tile)->mTileOwner, Owner::Player1);
    EXPECT_EQ(a.m.Money(0), 990);
    EXPECT_EQ(a.m.game->mIngameMode, IngameMode::None);
}

// ---- Whole matches ----

// Plays the auction window as the people at the device would: the seat whose turn it is bids a
// little over the minimum while the tile stays a bargain and its money allows, and folds otherwise.
class Auctioneer : public engine::Component
{
  public:
    GameManager* mGame = nullptr;
    // Ticks left before the next action. It starts at 0, so the first tick with the window open
    // acts at once.
    int mCooldown = 0;
    int mBids = 0;
    int mWins = 0;

  protected:
    void Tick() override
    {
        AuctionHouse* auction = mGame != nullptr ? mGame->mAuctionHouse.Get() : nullptr;
        // The countdown stands last in the condition, so it only runs while the window is visible.
        if (auction == nullptr || !auction->GetObject().ActiveInHierarchy() || --mCooldown > 0)
        {
            return;
        }
        mCooldown = 10;
        // In pass-the-device play the device's seat is the seat whose turn it is, so one component
        // can play for them all.
        const int seat = mGame->mLocalID;
        const int money = mGame->mPlayers[static_cast<std::size_t>(seat)].mMoney;
        const int price = mGame->mProperties[static_cast<std::size_t>(mGame->mCurrentTileID)].mBuyout;
        // Seats raise by different steps: at a minimum of 1, seat 0 offers 6 and seat 2 offers 26.
        // Each bid is above the minimum and must stay below the price, so the bidding cannot go on
        // for ever.
        const int amount = auction->mCurrentBidAmount + 5 + 10 * seat;
        // At least 100 must remain after the bid, so the auction alone does not bankrupt the seat.
        if (auction->mBidButton->IsInteractable() && amount < price && amount + 100 < money)
        {
            auction->mBidInput->SetTextWithoutNotify(std::to_string(amount));
            auction->mBidButton->Press();
            ++mBids;
        }
        else if (auction->mFoldButton->IsInteractable())
        {
            auction->mFoldButton->Press();
        }
    }
};

// Plays three seeded matches of up to 60 turns with the auctioneer attached, and reports each
// broken rule the driver finds. The seed also picks the edition, so seeds 3, 8 and 21 give
// editions 3, 2 and 3.
TEST(AuctionWholeMatch, DeclinedPurchasesGoToAuctionAndMatchesStillEnd)
{
    int bids = 0;
    for (const auto& [seats, seed] : std::vector<std::pair<int, std::uint64_t>>{{2, 3}, {3, 8}, {4, 21}})
    {
        matchtest::MatchSetup setup;
        setup.edition = static_cast<int>(seed % 6);
        setup.seats = seats;
        setup.seed = seed;
        setup.maxTurns = 60;
        setup.buyReserve = 600; // most purchases are declined and go to auction
        // Declared before the driver, so the runtime exists before the scene is built and is
        // destroyed after it.
        engine::Runtime rt;
        matchtest::MatchDriver driver(setup);
        ASSERT_TRUE(driver.Scene().Ok());
        // The scene's root owns the component, so the pointer is good only while this pass's
        // driver lives. Its bid count is therefore added up before the pass ends.
        auto* auctioneer = driver.Scene().root->AddComponent<Auctioneer>();
        auctioneer->mGame = driver.Scene().game;
        const matchtest::MatchResult r = driver.Play();
        for (const auto& v : r.violations)
        {
            // Does not stop the test, so all violations of a match are listed, each with the setup
            // needed to play it again.
            ADD_FAILURE() << matchtest::Describe(setup) << ": " << v;
        }
        EXPECT_GT(r.turns, 10) << matchtest::Describe(setup);
        bids += auctioneer->mBids;
    }
    // Checked over the three matches together, since a single one may pass without a bid. Without
    // this check, auctions that never took a bid would go unnoticed.
    EXPECT_GT(bids, 0);
}

} // namespace
