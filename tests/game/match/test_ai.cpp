// The computer opponent: its decisions, the 2 s between its steps, the steps' tie to their turn,
// its money recovery, its trade grades, and whole matches it plays against itself.
#include "test_game_fixture.h"

#include "match/AI.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"
#include "scene/AuctionHouse.h"
#include "scene/TradeController.h"

#include <map>
#include <set>

namespace game_test
{
namespace
{

// A whole match in which the computer plays every seat, launched as a match is launched.
struct AllComputerResult
{
    // Stays false when the time limit or the limit on violations stops the match first.
    bool finished = false;
    // Seats in the order they went out, with the winner as the last entry.
    std::vector<int> koOrder;
    bool winnerBankrupt = false;
    std::vector<std::string> violations;
    std::vector<std::string> log;
};

// Adds a line to out for each broken ownership rule and changes nothing in the game, so it can run
// between any two steps of a match.
void CheckHoldings(GameManager& game, const GameScene& scene, std::vector<std::string>& out)
{
    for (Card* card : scene.cards->mCards)
    {
        if (card == nullptr)
        {
            continue;
        }
        const int owner = static_cast<int>(card->GetOwner());
        int holders = 0;
        for (int s = 0; s < game.mPlayerCount; ++s)
        {
            const auto& owned = game.mPlayers[static_cast<std::size_t>(s)].mOwnedCards;
            // Counts entries across every seat, so a card listed twice in one hand is noticed as
            // well as a card in two hands.
            holders += static_cast<int>(std::count(owned.begin(), owned.end(), card));
        }
        // The conditional picks the rule: a bank card must have no holder, any other card exactly
        // one. A sold card that stayed in the seller's hand as well counts 2 and is reported.
        if (owner == static_cast<int>(Owner::Banker) ? holders != 0 : holders != 1)
        {
            out.push_back("card " + std::to_string(card->cardID) + " held " + std::to_string(holders) +
                          " times");
        }
        const Tile* tile = card->mTile.Get();
        // Houses may only stand on a group that one seat holds whole. The bank is tested first
        // because the owner value is then used as a seat index, and the bank is no seat.
        if (tile != nullptr && tile->mHouses > 0 &&
            (owner == static_cast<int>(Owner::Banker) ||
             !game.mPlayers[static_cast<std::size_t>(owner)].IsOwnerOfAllCardsInGroup(
                 scene.board->GetGroupCounts(static_cast<int>(tile->mGroup)), tile->mGroup)))
        {
            out.push_back("houses on tile " + std::to_string(tile->mTileID) + " of a group not held whole");
        }
    }
}

// Builds a fresh scene, runs it in steps of 10 s of game time and checks the holdings after each
// step. Everything the caller needs is copied into the result, because the scene and the runtime
// are destroyed on return.
AllComputerResult PlayAllComputerMatch(int edition, int seats, std::uint64_t seed, int tilesPerSide,
                                       double maxSeconds)
{
    AllComputerResult result;
    engine::Runtime runtime;
    runtime.SetIdleSkipping(true);
    // These flags are static and outlive a match. They are cleared before the start and again at
    // the end, so that neither an earlier test nor this match influences the next one.
    GameManager::mJailSkipDouble = false;
    GameManager::mTimedOut = false;
    GameSceneOptions options;
    options.edition = edition;
    options.seed = seed;
    options.tilesPerSide = tilesPerSide;
    // Declared after the runtime and therefore destroyed before it.
    GameScene scene = GameSceneBuilder::Load(options);
    GameManager& game = *scene.game;
    // Set before the launch so that the end cannot be missed. The lambda refers to result, which
    // was declared before the scene and so outlives it.
    game.mOnMatchEnded = [&](const std::vector<int>& ko) { result.koOrder = ko; };
    // Has to be set before the launch, which is when the seats are set up.
    game.mComputerPlaysEverySeat = true;
    game.LaunchSingleplayerGame(seats);
    double elapsed = 0;
    // Three things end the loop: the match is over, the time is used up, or at least five
    // violations are on record. The last keeps one lasting mistake from being reported at every
    // step.
    while (!game.IsPostGame() && elapsed < maxSeconds && result.violations.size() < 5)
    {
        runtime.StepSeconds(10.0);
        elapsed += 10.0;
        CheckHoldings(game, scene, result.violations);
    }
    result.finished = game.IsPostGame();
    if (!result.koOrder.empty())
    {
        // The last entry is the winner, who must not be bankrupt. The check for an empty list
        // guards back(), as a match cut short never reports an order.
        result.winnerBankrupt = game.mPlayers[static_cast<std::size_t>(result.koOrder.back())].mIsBankrupt;
    }
    result.log.assign(game.mLogLines.begin(), game.mLogLines.end());
    // Puts the shared constants back to their defaults, so that the edition played here does not
    // carry over into later tests.
    LandvellConstants::ResetDefaults();
    GameManager::mJailSkipDouble = false;
    GameManager::mTimedOut = false;
    return result;
}

// A match with computer seats from seat 1 on; a seat's turn is started as the turn loop starts it.
struct AIMatch : Match
{
    explicit AIMatch(int seats = 3, MatchMode mode = MatchMode::Singleplayer) : Match(seats, mode)
    {
        // A plain pointer to the game's own component, valid for as long as this fixture lives.
        ai = game->mAI.Get();
    }
    // The active seat must be set first, because the turn start acts for whichever seat is active.
    void StartTurnOf(int seat)
    {
        game->mActiveID = seat;
        game->OnCurrentTurn();
    }
    bool Rolled() const { return game->mRolledThisRound; }
    Card* CardOf(int tileID) { return TileAt(tileID)->mCard.Get(); }
    // Returns a reference, so tests can overwrite prices to bring about the case they need. The
    // tile id is the index.
    Property& Price(int tileID) { return game->mProperties[static_cast<std::size_t>(tileID)]; }
    std::vector<int> OfType(TileTypes type)
    {
        std::vector<int> out;
        for (int id = 0; id < scene.board->TileCount(); ++id)
        {
            if (TileAt(id)->mTileType == type)
            {
                out.push_back(id);
            }
        }
        return out;
    }
    // The cities of the colour groups with count cities each, in ring order.
    std::vector<std::vector<int>> Groups(int count)
    {
        // The map sorts by group number, so front() on the result is the same group in every run
        // on the same board.
        std::map<int, std::vector<int>> groups;
        for (int id : OfType(TileTypes::City))
        {
            // OfType walks the tile ids upwards, which leaves each group's tiles in ring order.
            groups[static_cast<int>(TileAt(id)->mGroup)].push_back(id);
        }
        std::vector<std::vector<int>> out;
        for (auto& [g, tiles] : groups)
        {
            if (static_cast<int>(tiles.size()) == count)
            {
                out.push_back(tiles);
            }
        }
        return out;
    }
    // Writes the tile directly: no money is taken and no building rule is applied. A hotel is a
    // flag beside the house count, and the tests set it together with four houses.
    void Build(int tileID, int houses, bool hotel = false)
    {
        TileAt(tileID)->mHouses = houses;
        TileAt(tileID)->mHasHotel = hotel;
    }
    // Keeps the flag in step with the amount. A balance of exactly 0 is not a debt.
    void InDebt(int seat, int money)
    {
        Seat(seat).mMoney = money;
        Seat(seat).mIsInDebt = money < 0;
    }
    AI* ai = nullptr;
};

// Records every call of this device instead of running it, as a room member.
std::shared_ptr<platform::RecordingRoomClient> RecordOnly(AIMatch& m, bool master)
{
    // With local delivery off, a request is recorded but has no effect on the game. A test must
    // then call the receiving method itself to play the part of the returning line. The master
    // flag decides whether this device may act for computer seats.
    auto recorder = std::make_shared<platform::RecordingRoomClient>();
    recorder->SetDeliverLocally(false);
    recorder->SetMasterClient(master);
    m.scene.photon->SetRoomClient(recorder);
    return recorder;
}

int CallsNamed(const platform::RecordingRoomClient& recorder, const std::string& name)
{
    return static_cast<int>(std::count_if(recorder.Calls().begin(), recorder.Calls().end(),
                                          [&](const platform::RpcCall& c) { return c.name == name; }));
}

// Run in turn, the two waits bracket a step. With a step of 2 s the clock stands at 1.9 s, where
// nothing may have happened yet, and then at 2.1 s, where it must have.
constexpr double kJustBefore = AI::kStepSeconds - 0.1;
constexpr double kJustAfter = 0.2;

} // namespace

// ---- Buying ----

TEST(AIBuy, BuysWhenItHasMoreThanThePriceAndSendsTheTileToAuctionOtherwise)
{
    for (TileTypes type :
         {TileTypes::City, TileTypes::Station, TileTypes::ElectricCompany, TileTypes::Waterworks})
    {
        // The two values sit on both sides of the limit. Having exactly the price is not enough,
        // so 0 leads to the auction and 1 to the purchase.
        for (int above : {0, 1})
        {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)) + ", money above the price " +
                         std::to_string(above));
            AIMatch m(2);
            ASSERT_TRUE(m.ok);
            const int tile = m.OfType(type).front();
            const int price = m.Price(tile).mBuyout;
            // The landing is set up by hand, with seat, place, money and state, so that no dice
            // are needed to reach the tile.
            m.game->mActiveID = 1;
            m.PlaceAt(1, tile);
            m.Seat(1).mMoney = price + above;
            m.game->mCurrentState = CurrentState::BuyTile;
            m.ai->OnPerformMove(m.TileAt(tile));
            m.Run(kJustBefore);
            // Nothing may be decided early, neither a purchase nor an auction.
            EXPECT_TRUE(m.scene.board->IsBankOwned(tile));
            EXPECT_FALSE(m.scene.auction->IsBidding());
            m.Run(kJustAfter);
            if (above > 0)
            {
                EXPECT_EQ(m.TileAt(tile)->mTileOwner, Owner::Player2);
                // The price is gone and only the surplus of 1 is left.
                EXPECT_EQ(m.Money(1), above);
                EXPECT_FALSE(m.scene.auction->IsBidding());
            }
            else
            {
                EXPECT_TRUE(m.scene.board->IsBankOwned(tile));
                EXPECT_TRUE(m.scene.auction->IsBidding());
                EXPECT_EQ(m.game->mCurrentTileID, tile);
            }
        }
    }
}

TEST(AIBuy, ANewMasterResumesTheBuyDecision)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const int tile = m.OfType(TileTypes::Station).front();
    m.game->mActiveID = 1;
    m.PlaceAt(1, tile);
    // OnPerformMove is not called here. PlayAITurn has to find the pending purchase from the state
    // alone, as a device does that takes over in the middle of a turn.
    m.game->mCurrentState = CurrentState::BuyTile;
    m.game->PlayAITurn();
    m.Run(AI::kStepSeconds + kJustAfter);
    EXPECT_EQ(m.TileAt(tile)->mTileOwner, Owner::Player2);
}

// ---- Before the roll ----

TEST(AIJail, UsesACardFirstThenPaysTheFineElseRollsForDoubles)
{
    // Each case gives the means of release and the result. The card is used even with money for
    // the fine in hand, and it still works with 50, which could not pay it. The fine needs only
    // 100, so 100 leaves 0, whereas 99 keeps the seat in jail with its money untouched.
    struct Case
    {
        bool chanceCard;
        bool chestCard;
        int money;
        bool released;
        int moneyAfter;
    };
    for (const Case& c : {Case{true, false, 500, true, 500}, Case{false, true, 50, true, 50},
                          Case{false, false, 100, true, 0}, Case{false, false, 99, false, 99}})
    {
        SCOPED_TRACE("money " + std::to_string(c.money) + (c.chanceCard ? ", chance card" : "") +
                     (c.chestCard ? ", chest card" : ""));
        AIMatch m(2);
        ASSERT_TRUE(m.ok);
        Player& seat = m.Seat(1);
        seat.mIsInJail = true;
        m.PlaceAt(1, m.game->JailTileID());
        seat.mHasGetOutOfJailChanceCard = c.chanceCard;
        seat.mHasGetOutOfJailCommunityChestCard = c.chestCard;
        seat.mMoney = c.money;
        // The release takes effect within this call. Only the roll waits for the step, which is
        // why the checks on jail and money come before any time has passed.
        m.StartTurnOf(1);
        EXPECT_EQ(m.game->mCurrentState, CurrentState::AIDeciding);
        EXPECT_EQ(!seat.mIsInJail, c.released);
        EXPECT_EQ(seat.mMoney, c.moneyAfter);
        EXPECT_FALSE(seat.mHasGetOutOfJailChanceCard);
        EXPECT_FALSE(seat.mHasGetOutOfJailCommunityChestCard);
        m.Run(kJustBefore);
        EXPECT_FALSE(m.Rolled());
        m.Run(kJustAfter);
        // The roll comes in every case, since a seat still in jail rolls for a double.
        EXPECT_TRUE(m.Rolled());
    }
}

// The timing chain: the redemption 2 s into the turn, the roll 2 s after it, the end of the turn
// 2 s after the action phase ends.
TEST(AITiming, EachStepComesTwoSecondsAfterThePrevious)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const int station = m.OfType(TileTypes::Station).front();
    m.Give(1, station);
    m.Mortgage(station);
    m.StartTurnOf(1);
    m.Run(kJustBefore);
    EXPECT_TRUE(m.CardOf(station)->IsCardInMortgage());
    m.Run(kJustAfter);
    EXPECT_TRUE(m.CardOf(station)->IsCardInPlay()) << "redeemed before building or trading";
    // Seats start with 1000, so only the redemption has been paid by now.
    EXPECT_EQ(m.Money(1), 1000 - m.Price(station).mRedeemValue);
    // The clock stands at 2.1 s. Another 1.7 s brings it to 3.8 s, just short of the roll due 2 s
    // after the redemption.
    m.Run(kJustBefore - kJustAfter);
    EXPECT_FALSE(m.Rolled());
    m.Run(kJustAfter);
    EXPECT_TRUE(m.Rolled());

    // A separate match for the end of the turn, since the first one has already rolled and moved
    // on by chance.
    AIMatch end(2);
    ASSERT_TRUE(end.ok);
    end.game->mActiveID = 1;
    // The dice differ, so there is no double and the turn is expected to pass on.
    end.game->mRollOnDice1 = 1;
    end.game->mRollOnDice2 = 2;
    end.game->mCurrentState = CurrentState::TurnComplete;
    end.ai->OnTurnComplete();
    end.Run(kJustBefore);
    EXPECT_EQ(end.game->mActiveID, 1);
    end.Run(kJustAfter);
    // With two seats, the one after seat 1 is seat 0 again.
    EXPECT_EQ(end.game->mActiveID, 0);
}

TEST(AISpending, RedeemsAnAffordableCardElseBuildsEvenlyElseRolls)
{
    struct Case
    {
        const char* name;
        bool mortgaged;
        int redeemValue;
        int construction;
        bool redeemed;
        bool built;
    };
    // The seat has 1000. A redemption at 50 is taken first, although a house for 100 could be paid
    // too. At 5000 the redemption is out of reach and the house is built instead. With houses at
    // 5000 and no mortgage there is nothing to buy.
    for (const Case& c : {Case{"affordable mortgage", true, 50, 100, true, false},
                          Case{"mortgage above the money", true, 5000, 100, false, true},
                          Case{"house above the money", false, 0, 5000, false, false}})
    {
        SCOPED_TRACE(c.name);
        AIMatch m(2);
        ASSERT_TRUE(m.ok);
        const std::vector<int> group = m.Groups(3).front();
        for (int id : group)
        {
            m.Give(1, id);
            m.Price(id).mConstruction = c.construction;
        }
        // Leaves the third tile of the group as the only one without a house, so even building has
        // just one permitted target.
        m.Build(group[0], 1);
        m.Build(group[1], 1);
        const int station = m.OfType(TileTypes::Station).front();
        m.Give(1, station);
        if (c.mortgaged)
        {
            m.Mortgage(station);
            m.Price(station).mRedeemValue = c.redeemValue;
        }
        m.StartTurnOf(1);
        m.Run(AI::kStepSeconds + kJustAfter);
        // In the third case the card was in play from the start, so without the test of
        // c.mortgaged it would pass for a redemption.
        EXPECT_EQ(c.mortgaged && m.CardOf(station)->IsCardInPlay(), c.redeemed);
        EXPECT_EQ(m.TileAt(group[2])->mHouses, c.built ? 1 : 0) << "only the lowest tile may be built on";
        EXPECT_EQ(m.TileAt(group[0])->mHouses, 1);
        // Redeeming or building uses up the first step, so a roll at 2.1 s means that neither took
        // place.
        EXPECT_EQ(m.Rolled(), !c.redeemed && !c.built) << "with nothing to do the roll is the first step";
        if (c.redeemed || c.built)
        {
            // By 4.1 s the roll has come. The seat spends once and then rolls, even in the first
            // case, where the group could still take a house.
            m.Run(AI::kStepSeconds);
            EXPECT_TRUE(m.Rolled());
        }
    }
}

TEST(AISpending, BuildsAHotelOnFourHousesButNotOnAHotel)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const std::vector<int> group = m.Groups(2).front();
    for (int id : group)
    {
        m.Give(1, id);
        m.Price(id).mConstruction = 100;
    }
    // Both tiles count four houses and only the hotel flag tells them apart. The tile without the
    // hotel is thus the one place left to build.
    m.Build(group[0], 4, true);
    m.Build(group[1], 4);
    m.StartTurnOf(1);
    m.Run(AI::kStepSeconds + kJustAfter);
    EXPECT_TRUE(m.TileAt(group[1])->mHasHotel);
    // One hotel at 100 was paid from 1000, so nothing was spent on the tile that already had one.
    EXPECT_EQ(m.Money(1), 900);
}

// ---- Trades it offers ----

TEST(AIOffer, AsksForTheMissingCardEveryThirdTimeAndWaitsForTheAnswer)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const std::vector<int> stations = m.OfType(TileTypes::Station);
    m.Give(1, stations[0]);
    m.Give(0, stations[1]);
    // The first two questions of the pacing counter answer "recently traded": the seat rolls.
    m.StartTurnOf(1);
    m.Run(AI::kStepSeconds + kJustAfter);
    EXPECT_TRUE(m.Rolled());
    // One turn asks the pacing question once. The seat passed up the trade and counted it.
    EXPECT_EQ(m.Seat(1).countSinceTrade, 1);

    AIMatch t(2);
    ASSERT_TRUE(t.ok);
    t.Give(1, stations[0]);
    t.Give(0, stations[1]);
    // Puts the counter one short of the limit, so the very next question allows an offer without
    // playing the earlier turns.
    t.Seat(1).countSinceTrade = Player::kTradePacing - 1;
    t.StartTurnOf(1);
    t.Run(AI::kStepSeconds + kJustAfter);
    TradeController& decision = *t.game->mTradeDecision;
    ASSERT_TRUE(t.scene.board->mBoardUI.mTradeDecisionWindow->ActiveSelf()) << "the person is asked";
    EXPECT_EQ(decision.mInitiatorPlayerID, 1);
    EXPECT_EQ(decision.mDeciderPlayerID, 0);
    // The offer is pure cash: the person gives the station, the computer adds no card of its own
    // and asks for no money.
    EXPECT_EQ(decision.mDeciderCardsTraded, std::vector<Card*>{t.CardOf(stations[1])});
    EXPECT_TRUE(decision.mInitiatorCardsTraded.empty());
    EXPECT_EQ(decision.mDeciderAmount, 0);
    // The amount varies within a range, from the mortgage value up to but not including the full
    // price, so only the limits can be checked.
    EXPECT_GE(decision.mInitiatorAmount, t.Price(stations[1]).mMortgageValue);
    EXPECT_LT(decision.mInitiatorAmount, t.Price(stations[1]).mBuyout);
    EXPECT_FALSE(t.Rolled());

    // Single-player: the turn waits for the answer, then rolls 2 s after it.
    t.Run(10.0);
    EXPECT_FALSE(t.Rolled());
    // The wait for the roll starts at the answer, not at the offer.
    decision.OnDeclineTradeOffer();
    t.Run(kJustBefore);
    EXPECT_FALSE(t.Rolled());
    t.Run(kJustAfter);
    EXPECT_TRUE(t.Rolled());
}

TEST(AIOffer, MakesNoOfferItCannotAffordOrForACardAlreadyPromised)
{
    // Each pass blocks the offer in one way while the rest would allow it. In the first the money
    // only equals the card's price, in the second the card is already part of another trade.
    for (bool promised : {false, true})
    {
        AIMatch m(2);
        ASSERT_TRUE(m.ok);
        const std::vector<int> stations = m.OfType(TileTypes::Station);
        m.Give(1, stations[0]);
        m.Give(0, stations[1]);
        // The pacing must allow a trade here, or the test would pass for the wrong reason.
        m.Seat(1).countSinceTrade = Player::kTradePacing - 1;
        if (promised)
        {
            m.CardOf(stations[1])->mIsInTrade = true;
        }
        else
        {
            m.Seat(1).mMoney = m.Price(stations[1]).mBuyout;
        }
        m.StartTurnOf(1);
        m.Run(AI::kStepSeconds + kJustAfter);
        EXPECT_FALSE(m.scene.board->mBoardUI.mTradeDecisionWindow->ActiveSelf());
        m.Run(AI::kStepSeconds);
        EXPECT_TRUE(m.Rolled()) << "the roll follows 2 s later";
    }
}

// ---- Trade answers ----

TEST(AIDeal, GradesFollowTheTable)
{
    using D = AI::Deal;
    struct Case
    {
        int received;
        int given;
        bool group;
        bool need;
        D deal;
    };
    // The value of each side is compared through the gap as a percentage of their average: 300 for
    // 200 gives 100 of 250, so 40, and 210 for 200 gives 10 of 205. A group at stake asks for a
    // larger gap and does not simply cost one grade, as 20 falls from very good to okay while 40
    // stays very good. Need lifts the grade by one, up to the best.
    const Case cases[] = {
        {300, 200, false, false, D::IsVeryGoodDeal}, // A 250, p 40
        {300, 200, true, false, D::IsVeryGoodDeal},
        {210, 200, false, false, D::IsOkayDeal}, // p about 4.9
        {210, 200, true, false, D::IsBadDeal},
        {210, 200, false, true, D::IsGoodDeal},
        {210, 200, true, true, D::IsOkayDeal},
        {105, 95, false, false, D::IsGoodDeal}, // p 10
        {105, 95, true, false, D::IsOkayDeal},
        {110, 90, false, false, D::IsVeryGoodDeal}, // p 20
        {110, 90, true, false, D::IsOkayDeal},
        {300, 200, false, true, D::IsVeryGoodDeal}, // no grade above the best
        {200, 210, false, false, D::IsOkayDeal},
        {95, 105, false, false, D::IsBadDeal},
        {200, 210, true, false, D::IsBadDeal},
        {200, 210, true, true, D::IsOkayDeal},
        {0, 0, false, false, D::IsBadDeal},      // nothing for nothing
        {1, 0, false, false, D::IsVeryGoodDeal}, // A 0 with R above G: an endless gap
        {1, 0, true, false, D::IsVeryGoodDeal},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AI::DecideDealMerit(c.received, c.given, c.group, c.need), c.deal)
            << c.received << " for " << c.given << (c.group ? ", group" : "") << (c.need ? ", need" : "");
    }
    // The second argument tells whether the offering seat is short of money. It matters only for
    // an okay deal: a bad one fails even with it, and the two better grades pass without it.
    EXPECT_FALSE(AI::IsDealFeasible(D::IsBadDeal, true));
    EXPECT_TRUE(AI::IsDealFeasible(D::IsOkayDeal, true));
    EXPECT_FALSE(AI::IsDealFeasible(D::IsOkayDeal, false));
    EXPECT_TRUE(AI::IsDealFeasible(D::IsGoodDeal, false));
    EXPECT_TRUE(AI::IsDealFeasible(D::IsVeryGoodDeal, false));
}

TEST(AIDeal, AnswersTwoSecondsAfterTheOffer)
{
    // 300 in cash for a card of mortgage value 200: very good, accepted.
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const int station = m.OfType(TileTypes::Station).front();
    m.Give(1, station);
    m.Price(station).mMortgageValue = 200;
    // The list after a seat names the cards it is to receive, and the amount after the offering
    // seat is what it pays. Here seat 0 pays 300 for a card valued at 200, the same gap of 40 as
    // in the first row of the table.
    m.game->OfferTrade(0, {m.CardOf(station)}, 300, 1, {}, 0);
    m.Run(kJustBefore);
    EXPECT_EQ(m.CardOf(station)->GetOwner(), Owner::Player2);
    // The card is held in the trade until the answer, so nothing else can promise it meanwhile.
    EXPECT_TRUE(m.CardOf(station)->mIsInTrade);
    m.Run(kJustAfter);
    EXPECT_EQ(m.CardOf(station)->GetOwner(), Owner::Player1);
    EXPECT_EQ(m.Money(1), 1300);
    EXPECT_EQ(m.Money(0), 700);
}

// Card for card at about 5% in the computer's favour is an okay deal: it goes through only when the
// seat that offered it is short of money, or when the computer itself is (a better grade).
TEST(AIDeal, AnOkayDealIsAcceptedOnlyWhenTheOfferingSeatNeedsMoney)
{
    struct Case
    {
        int initiatorMoney;
        int deciderMoney;
        bool deciderHoldsAPair;
        bool accepted;
    };
    // The computer gets 210 for 200, an okay deal. It passes when the offering seat has 50 and
    // fails when both have 1000. A decider with 50 lifts the grade to good, which needs no further
    // reason. A pair in the decider's hand lowers it to bad, and then even the other seat's need
    // does not help.
    for (const Case& c : {Case{50, 1000, false, true}, Case{1000, 1000, false, false},
                          Case{1000, 50, false, true}, Case{50, 1000, true, false}})
    {
        SCOPED_TRACE("initiator " + std::to_string(c.initiatorMoney) + ", decider " +
                     std::to_string(c.deciderMoney) + (c.deciderHoldsAPair ? ", pair" : ""));
        AIMatch m(2);
        ASSERT_TRUE(m.ok);
        const std::vector<int> stations = m.OfType(TileTypes::Station);
        m.Give(0, stations[0]);
        m.Give(1, stations[1]);
        // The mortgage values serve as the worth of the cards when the deal is graded.
        m.Price(stations[0]).mMortgageValue = 210;
        m.Price(stations[1]).mMortgageValue = 200;
        if (c.deciderHoldsAPair)
        {
            // A second station makes the card asked for part of a group the computer is
            // collecting.
            m.Give(1, stations[2]);
        }
        m.Seat(0).mMoney = c.initiatorMoney;
        m.Seat(1).mMoney = c.deciderMoney;
        m.game->OfferTrade(0, {m.CardOf(stations[1])}, 0, 1, {m.CardOf(stations[0])}, 0);
        m.Run(AI::kStepSeconds + kJustAfter);
        EXPECT_EQ(m.CardOf(stations[0])->GetOwner(), c.accepted ? Owner::Player2 : Owner::Player1);
        // The hold on the card must end with either answer, or it could not be traded again.
        EXPECT_FALSE(m.CardOf(stations[0])->mIsInTrade);
    }
}

TEST(AIDeal, TheMasterAnswersAReplayedOfferAndOnlyThenFreesTheQueue)
{
    AIMatch m(2, MatchMode::OnlineMultiplayer);
    ASSERT_TRUE(m.ok);
    // Online seats are not computer seats by themselves, so the test turns this one into one.
    m.Seat(1).mController = Player::Controller::AI;
    const int station = m.OfType(TileTypes::Station).front();
    m.Give(0, station);
    PhotonManager& photon = *m.scene.photon;
    // The cards travel as text, with tile ids in it and an empty string for no cards. Seat 0 gives
    // its station to seat 1 and receives nothing.
    photon.OnLoadTrade(0, "", 0, 1, std::to_string(station), 0);
    // While the line stays in the queue, later lines cannot overtake the trade that is still
    // undecided.
    EXPECT_EQ(photon.mPhotonQueue.size(), 1u) << "the offer's line waits for the answer";
    m.Run(AI::kStepSeconds + kJustAfter);
    EXPECT_TRUE(photon.mPhotonQueue.empty());
    EXPECT_EQ(m.CardOf(station)->GetOwner(), Owner::Player2) << "a card for nothing is accepted";
}

// ---- Pay or take a chance ----

TEST(AIChest, TakesAChanceSevenTimesInTenAndAlwaysWhenItCannotPay)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    int pays = 0;
    // Having exactly the fine of 10 counts as unable to pay, so that call must choose the chance
    // every time. From 11 on the choice is random.
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_TRUE(m.ai->TakesAChance(10));
        pays += m.ai->TakesAChance(11) ? 0 : 1;
    }
    // Three in ten of 2000 is 600. The standard deviation is about 20, so a margin of 80 leaves
    // room for roughly four of them.
    EXPECT_NEAR(pays, 600, 80);

    // The choice becomes the request at once.
    m.game->mActiveID = 1;
    // Takes the randomness out of the second half: with 10 the seat has to take the chance.
    m.Seat(1).mMoney = 10;
    m.ai->DecideOnPayOrTakeAChance();
    EXPECT_EQ(m.Count("took a CHANCE card"), 1);
    EXPECT_EQ(m.Count("10 FINE"), 0);
    EXPECT_EQ(m.Money(1), 10);
}

// ---- Debt ----

TEST(AIDebt, SellsTheHotelWithTheHighestDemolitionValueFirst)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const std::vector<int> three = m.Groups(3).front();
    const std::vector<int> two = m.Groups(2).front();
    // The middle value is the highest, so picking simply the first or the last hotel would fail.
    const int demolition[] = {50, 80, 60};
    for (std::size_t i = 0; i < three.size(); ++i)
    {
        m.Give(1, three[i]);
        m.Build(three[i], 4, true);
        m.Price(three[i]).mDemolition = demolition[i];
    }
    for (int id : two)
    {
        m.Give(1, id);
        m.Build(id, 4);
        // Worth far more than any of the hotels, yet these are houses. The test fails if the value
        // is compared across both kinds instead of looking at hotels first.
        m.Price(id).mDemolition = 500;
    }
    m.InDebt(1, -10);
    m.StartTurnOf(1);
    m.Run(kJustBefore);
    EXPECT_TRUE(m.TileAt(three[1])->mHasHotel);
    m.Run(kJustAfter);
    EXPECT_FALSE(m.TileAt(three[1])->mHasHotel);
    EXPECT_TRUE(m.TileAt(three[0])->mHasHotel);
    EXPECT_TRUE(m.TileAt(three[2])->mHasHotel);
    EXPECT_EQ(m.TileAt(two[0])->mHouses, 4);
    // The sale at 80 turns -10 into 70, so one sale clears the debt and the others stay.
    EXPECT_GE(m.Money(1), 0);
    m.Run(AI::kStepSeconds);
    EXPECT_TRUE(m.Rolled()) << "out of debt, the roll follows 2 s later";
}

TEST(AIDebt, SellsAHouseFromATileWithTheMostHousesAndTheHighestCost)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const std::vector<int> three = m.Groups(3).front();
    const std::vector<int> two = m.Groups(2).front();
    // The house count is compared first, which rules out the third tile although it costs 400.
    // Between the two tiles with three houses the cost decides, 150 against 100.
    const int houses[] = {3, 3, 2};
    const int cost[] = {100, 150, 400};
    for (std::size_t i = 0; i < three.size(); ++i)
    {
        m.Give(1, three[i]);
        m.Build(three[i], houses[i]);
        m.Price(three[i]).mConstruction = cost[i];
        m.Price(three[i]).mDemolition = cost[i] / 2;
    }
    for (int id : two)
    {
        m.Give(1, id);
        // The dearest tiles on the board, but with a single house between them, so they must not
        // be chosen.
        m.Price(id).mConstruction = 1000;
        m.Price(id).mDemolition = 500;
    }
    m.Build(two[0], 1);
    m.InDebt(1, -10);
    m.StartTurnOf(1);
    m.Run(AI::kStepSeconds + kJustAfter);
    EXPECT_EQ(m.TileAt(three[1])->mHouses, 2);
    EXPECT_EQ(m.TileAt(three[0])->mHouses, 3);
    EXPECT_EQ(m.TileAt(three[2])->mHouses, 2);
    EXPECT_EQ(m.TileAt(two[0])->mHouses, 1);
    // The sale brings in the demolition value, half of 150, and not the cost of the house.
    EXPECT_EQ(m.Money(1), -10 + 75);
}

TEST(AIDebt, MortgagesTheDearestCardNotInATradeAndGoesOnOnceApplied)
{
    AIMatch m(2);
    ASSERT_TRUE(m.ok);
    const std::vector<int> stations = m.OfType(TileTypes::Station);
    // Station 1 is the dearest but tied up in a trade. The order left is station 2 at 200, then
    // station 0 at 100.
    const int prices[] = {100, 300, 200};
    for (std::size_t i = 0; i < 3; ++i)
    {
        m.Give(1, stations[i]);
        m.Price(stations[i]).mBuyout = prices[i];
        m.Price(stations[i]).mMortgageValue = prices[i] / 2;
    }
    m.CardOf(stations[1])->mIsInTrade = true;
    m.InDebt(1, -120);
    m.StartTurnOf(1);
    m.Run(AI::kStepSeconds + kJustAfter);
    EXPECT_TRUE(m.CardOf(stations[2])->IsCardInMortgage());
    EXPECT_TRUE(m.CardOf(stations[0])->IsCardInPlay());
    // Station 2 brought in 100, half its price, so -120 became -20. The seat is still in debt and
    // has to go on.
    EXPECT_EQ(m.Money(1), -20);
    // The next mortgage follows a second after the first.
    m.Run(AI::kRecoverStepSeconds / 2);
    // The first mortgage came at 2 s and the clock now stands at about 2.6 s, so the second is not
    // due yet.
    EXPECT_TRUE(m.CardOf(stations[0])->IsCardInPlay());
    m.Run(AI::kRecoverStepSeconds / 2 + 0.1);
    EXPECT_TRUE(m.CardOf(stations[0])->IsCardInMortgage());
    EXPECT_TRUE(m.CardOf(stations[1])->IsCardInPlay()) << "a card in a trade is never mortgaged";
    // Station 0 adds 50 to -20, which ends the debt.
    EXPECT_EQ(m.Money(1), 30);
    EXPECT_FALSE(m.Seat(1).mIsBankrupt);
}

TEST(AIDebt, DeclaresBankruptcyWhenNothingCoversTheDebtOrNothingIsLeftToSell)
{
    // In the first pass the debt of 5000 exceeds all the seat could raise. In the second a debt of
    // 20 remains, but the only card is held in a trade and cannot be mortgaged.
    for (bool coveredByATradedCard : {false, true})
    {
        SCOPED_TRACE(coveredByATradedCard ? "only a card in a trade left" : "debt above every holding");
        // Three seats, so that the match goes on after one of them drops out and the next turn can
        // be checked.
        AIMatch m(3);
        ASSERT_TRUE(m.ok);
        const int station = m.OfType(TileTypes::Station).front();
        m.Give(1, station);
        if (coveredByATradedCard)
        {
            m.CardOf(station)->mIsInTrade = true;
            m.InDebt(1, -20);
        }
        else
        {
            m.InDebt(1, -5000);
        }
        m.StartTurnOf(1);
        m.Run(kJustBefore);
        EXPECT_FALSE(m.Seat(1).mIsBankrupt);
        // Bankruptcy is a step like the others and comes only after the usual wait.
        m.Run(kJustAfter);
        EXPECT_TRUE(m.Seat(1).mIsBankrupt);
        EXPECT_EQ(m.game->mKOOrder, std::vector<int>{1});
        // The turn must leave the bankrupt seat at once, or the match would stand still.
        EXPECT_EQ(m.game->mActiveID, 2);
    }
}

// Online each sale only counts once its line has come back: the next step waits for it, and a
// request that is never applied does not hold the seat for ever.
TEST(AIDebt, OnlineTheNextStepWaitsForTheReplayedLineAndTheRecoveryIsBounded)
{
    AIMatch m(2, MatchMode::OnlineMultiplayer);
    ASSERT_TRUE(m.ok);
    // The recorder has to be in place before the turn starts, so that each sale stops at the
    // request.
    auto recorder = RecordOnly(m, true);
    m.Seat(1).mController = Player::Controller::AI;
    const std::vector<int> stations = m.OfType(TileTypes::Station);
    m.Give(1, stations[0]);
    m.Give(1, stations[1]);
    // Makes the first station the dearest, which fixes the order of the two mortgages.
    m.Price(stations[0]).mBuyout = 300;
    // Too much for one mortgage to cover, so a second must follow.
    m.InDebt(1, -200);
    m.StartTurnOf(1);
    m.Run(AI::kStepSeconds + kJustAfter);
    ASSERT_EQ(CallsNamed(*recorder, "OnMortgageCard"), 1);
    m.Run(10.0);
    // Asking again while the first request is still open would sell more than the debt calls for.
    EXPECT_EQ(CallsNamed(*recorder, "OnMortgageCard"), 1) << "nothing more until the line is applied";

    // The line comes back: the next mortgage follows.
    m.scene.photon->OnMortgageCard(stations[0], 1);
    EXPECT_TRUE(m.CardOf(stations[0])->IsCardInMortgage());
    // The seat looks at intervals whether the line has been applied. One interval after that, the
    // second request must have been sent.
    m.Run(AI::kRecoverPollSeconds + 0.05);
    EXPECT_EQ(CallsNamed(*recorder, "OnMortgageCard"), 2);

    // That one never comes back: after the wait the seat gives up and declares bankruptcy.
    m.Run(AI::kRecoverApplyTimeout + 1.0);
    EXPECT_EQ(CallsNamed(*recorder, "OnMortgageCard"), 2);
    EXPECT_EQ(CallsNamed(*recorder, "OnDeclareBankruptcy"), 1);
}

// ---- Steps belong to their turn ----

TEST(AIStaleSteps, AStepMadeForAnEndedTurnDoesNothing)
{
    // The turn passes on (a time-out) before the roll comes due.
    AIMatch a(3);
    ASSERT_TRUE(a.ok);
    a.StartTurnOf(1);
    a.Run(1.0);
    // Ends the turn from outside after 1 s, while seat 1's roll is still pending for 2 s.
    a.game->OnEndTurn(false, true, nullptr);
    ASSERT_EQ(a.game->mActiveID, 2);
    // At 2.2 s the old roll has come due, but seat 2 is only 1.2 s into its turn. A roll now could
    // only be the stale one.
    a.Run(1.0 + kJustAfter);
    EXPECT_FALSE(a.Rolled()) << "seat 1's roll must not roll for seat 2";
    a.Run(1.0);
    EXPECT_TRUE(a.Rolled()) << "seat 2 rolls 2 s into its own turn";

    // The same seat starts a new turn: the old turn's end does not end it.
    AIMatch b(2);
    ASSERT_TRUE(b.ok);
    b.game->mActiveID = 1;
    // Schedules the end of the turn for 2 s. At 1 s the same seat begins another turn.
    b.ai->OnTurnComplete();
    b.Run(1.0);
    b.StartTurnOf(1);
    // At 2.2 s the old end has come due and must be dropped. Comparing the seat number alone would
    // not do, since seat 1 is active in both turns. The step has to know which turn it was made
    // for.
    b.Run(1.0 + kJustAfter);
    EXPECT_EQ(b.game->mActiveID, 1);
    EXPECT_FALSE(b.Rolled());
    b.Run(1.0);
    EXPECT_TRUE(b.Rolled());
}

TEST(AIOnline, OnlyTheMasterMakesTheComputersRequests)
{
    for (bool master : {false, true})
    {
        // The same calls are made on both devices, and only the master flag differs.
        SCOPED_TRACE(master ? "master" : "member");
        AIMatch m(2, MatchMode::OnlineMultiplayer);
        ASSERT_TRUE(m.ok);
        auto recorder = RecordOnly(m, master);
        m.Seat(1).mController = Player::Controller::AI;
        m.Seat(1).mIsInJail = true;
        m.PlaceAt(1, m.game->JailTileID());
        m.StartTurnOf(1);
        // The state is set by hand because no request takes effect here, so the game would not
        // reach the purchase by itself.
        m.game->mCurrentState = CurrentState::BuyTile;
        m.ai->OnPerformMove(m.TileAt(m.OfType(TileTypes::Station).front()));
        m.ai->DecideOnPayOrTakeAChance();
        m.Run(AI::kStepSeconds + kJustAfter);
        // The last two names are alternatives, so the choice between chance and fine adds one
        // request whichever way it falls.
        const int requests = CallsNamed(*recorder, "OnPayJail100Fine") + CallsNamed(*recorder, "OnRollDice") +
                             CallsNamed(*recorder, "OnBuyStation") + CallsNamed(*recorder, "OnTakeAChance") +
                             CallsNamed(*recorder, "OnPayCC10Fine");
        // A member sends nothing. Otherwise each device in the room would repeat the computer's
        // moves.
        EXPECT_EQ(requests, master ? 4 : 0);
    }
}

// With the computer on every seat, seat 0 is a computer seat like the others: it answers offers
// by itself, and its bankruptcy is one knock-out among others, not the end of the match.
TEST(AIEverySeat, SeatZeroIsPlayedLikeAnyComputerSeat)
{
    AIMatch m(3);
    ASSERT_TRUE(m.ok);
    // The flag has to be set before the seats are initialised, because that is when they become
    // computer seats.
    m.game->mComputerPlaysEverySeat = true;
    m.game->InitPlayers(3);
    for (int seat = 0; seat < 3; ++seat)
    {
        EXPECT_TRUE(m.Seat(seat).IsAI()) << seat;
    }
    const int station = m.OfType(TileTypes::Station).front();
    // Given only after the seats were initialised again, so that the holding belongs to the new
    // state.
    m.Give(0, station);
    m.game->mActiveID = 1;
    m.game->OfferTrade(1, {m.CardOf(station)}, 500, 0, {}, 0);
    // The window that asks a person must stay closed, since no one would answer it.
    EXPECT_FALSE(m.scene.board->mBoardUI.mTradeDecisionWindow->ActiveSelf());
    m.Run(AI::kStepSeconds + kJustAfter);
    EXPECT_EQ(m.CardOf(station)->GetOwner(), Owner::Player2);

    m.game->OnDeclareBankruptcy(0, false, nullptr);
    // Two seats remain, so the match must go on although seat 0 is out.
    EXPECT_TRUE(m.game->IsInGame());
    EXPECT_EQ(m.game->mKOOrder, std::vector<int>{0});
}

// Every edition, with every seat count among them, played to its end by the computer alone.
class AIWholeMatches : public ::testing::TestWithParam<int>
{
};

TEST_P(AIWholeMatches, PlayToTheirEnd)
{
    const int edition = GetParam();
    // Spreads the seat counts over the editions: 0 to 4 give 2 to 6 seats, and edition 5 starts
    // again at 2.
    const int seats = 2 + edition % 5;
    const int tilesPerSide = edition == 5 ? 8 : 9;
    // A fixed seed for each edition makes a failure repeatable. Edition 3 with 5 seats has seed
    // 135.
    const std::uint64_t seed = 100u + static_cast<std::uint64_t>(edition * 10 + seats);
    SCOPED_TRACE("edition " + std::to_string(edition) + ", " + std::to_string(seats) + " seats, seed " +
                 std::to_string(seed));
    // The limit is four hours of game time, not of running time.
    const AllComputerResult r = PlayAllComputerMatch(edition, seats, seed, tilesPerSide, 4 * 3600.0);
    // Reported before the fatal checks below, because violations can themselves stop the match
    // early, and the reason would then be lost.
    for (const std::string& v : r.violations)
    {
        ADD_FAILURE() << v;
    }
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(static_cast<int>(r.koOrder.size()), seats);
    // Together with the size check this proves that each seat appears exactly once, winner
    // included.
    EXPECT_EQ(std::set<int>(r.koOrder.begin(), r.koOrder.end()).size(), static_cast<std::size_t>(seats))
        << "every seat once";
    EXPECT_FALSE(r.winnerBankrupt);
}

// The upper end is not included, so this runs editions 0 to 5.
INSTANTIATE_TEST_SUITE_P(Editions, AIWholeMatches, ::testing::Range(0, 6));

TEST(AIWholeMatch, ASeedReplaysTheSameMatch)
{
    // Stops after ten minutes of game time, since comparing the logs does not need a finished
    // match.
    const AllComputerResult first = PlayAllComputerMatch(3, 4, 77, 9, 600.0);
    const AllComputerResult other = PlayAllComputerMatch(3, 4, 78, 9, 600.0);
    // Repeats the first seed after a match with another one, so state left behind by a match would
    // show up as a difference.
    const AllComputerResult again = PlayAllComputerMatch(3, 4, 77, 9, 600.0);
    // Two empty logs would be equal too, so the comparison only means something once enough has
    // happened.
    ASSERT_GT(first.log.size(), 50u);
    EXPECT_EQ(first.log, again.log);
    EXPECT_NE(first.log, other.log);
}

} // namespace game_test
