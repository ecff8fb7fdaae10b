/*
 * Pins the arithmetic and rules of the price and player records twice: first on plain values, then
 * on cards and tiles of a built board. The first half feeds hand-made HoldingView lists to the
 * Player rules and checks the indices or yes/no answers that come back, so no scene is needed. The
 * second half gives cards to seat 0 of a CardsScene, sets houses, mortgages and trades directly,
 * and reads the result off tile overlays and card state. Both halves expect the same rules, so a
 * rule change usually needs edits in both. Expected numbers rest on integer division, which drops
 * fractions.
 */
#include "match/Player.h"
#include "match/Property.h"
#include "scene/BoardData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

using namespace QBX::Tessera::Landvell;
using GameProvix::CardState;
using GameProvix::Group;
using GameProvix::IngameMode;
using GameProvix::TileTypes;

namespace
{

// Builds a city holding with fixed prices: 100 to buy, 50 per house and 55 to redeem. On its own
// it covers 50 of a debt, and each house adds 25. Tests that need other prices overwrite the
// fields afterwards.
HoldingView City(Group group, int houses, bool hotel = false, CardState state = CardState::InPlay)
{
    HoldingView v;
    v.mType = TileTypes::City;
    v.mGroup = group;
    // A hotel stands on top of four counted houses, so the houses argument is ignored when hotel
    // is true. The rules below count a hotel tile as five building steps.
    v.mHouses = hotel ? 4 : houses;
    v.mHasHotel = hotel;
    v.mCardState = state;
    v.mBuyout = 100;
    v.mConstruction = 50;
    v.mRedeemValue = 55;
    return v;
}

// Sets only type, group and price; the remaining fields keep HoldingView's own defaults. That is
// enough for cards which carry no buildings.
HoldingView Other(TileTypes type, Group group)
{
    HoldingView v;
    v.mType = type;
    v.mGroup = group;
    v.mBuyout = 200;
    return v;
}

// A board with three Brown cities and two of every other colour group.
const std::vector<int> kGroupCounts{3, 2, 2, 2, 2, 2, 2, 2};

using Indices = std::vector<std::size_t>;

} // namespace

// The mortgage is half the price, the redeem cost is the mortgage plus a tenth, and demolition is
// half the construction cost. Each step truncates before the next one uses it.
TEST(PriceRecord, DerivedValuesTruncateTowardZero)
{
    struct Case
    {
        int buyout, construction, mortgage, redeem, demolition;
    };
    // Odd prices show where the fraction is dropped. Price 61 gives a mortgage of 30 and a redeem
    // cost of 33, and construction 75 gives 37. Price 399 gives 199, then 2189 / 10 = 218 and not
    // 219.
    const Case cases[] = {
        {150, 100, 75, 82, 50}, {350, 200, 175, 192, 100}, {100, 50, 50, 55, 25}, {61, 75, 30, 33, 37},
        {399, 1, 199, 218, 0},  {21, 0, 10, 11, 0},        {1, 3, 0, 0, 1},       {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const PropertyResult made =
            Property::Create(5, "City", "Harbour Row", c.buyout, "1,2", c.construction, "Pink");
        // The record may be read only after Ok() holds, so a refused tile has to end the test
        // here, before mProperty is dereferenced.
        ASSERT_TRUE(made.Ok()) << made.mError;
        const Property& p = *made.mProperty;
        EXPECT_EQ(p.mMortgageValue, c.mortgage) << "price " << c.buyout;
        EXPECT_EQ(p.mRedeemValue, c.redeem) << "price " << c.buyout;
        EXPECT_EQ(p.mDemolition, c.demolition) << "construction " << c.construction;
    }
}

// Compares each mortgage value with pure integer arithmetic. A product with 1.1 in floating point
// can fall just beside a whole number, and truncation would then be off by one for some values
// only.
TEST(PriceRecord, RedeemCostMatchesTenPercentInIntegersOverTheWholeRange)
{
    for (int mortgage = 0; mortgage <= 200000; ++mortgage)
    {
        // The largest product is 200000 * 11 = 2200000, well inside an int. ASSERT stops at the
        // first mismatch instead of printing up to 200001 failures.
        ASSERT_EQ(Property::RedeemValueOf(mortgage), mortgage * 11 / 10) << "mortgage " << mortgage;
    }
}

TEST(PriceRecord, RentTextAndNamesFromBoardData)
{
    // An empty rent text is accepted and means no rent list at all, which callers see as an
    // optional without a value and not as an empty vector.
    const PropertyResult noRent = Property::Create(0, "Go", "Start", 0, "", 0, "None");
    ASSERT_TRUE(noRent.Ok());
    EXPECT_FALSE(noRent.mProperty->mRentValues.has_value());

    const PropertyResult three = Property::Create(3, "City", "Mill Lane", 60, "4,20,60", 50, "Brown");
    ASSERT_TRUE(three.Ok());
    EXPECT_EQ(three.mProperty->mRentValues, (std::vector<int>{4, 20, 60}));
    EXPECT_EQ(three.mProperty->mID, 3);
    EXPECT_EQ(three.mProperty->mName, "Mill Lane");
    EXPECT_EQ(three.mProperty->mGroup, Group::Brown);

    // A letter, an empty field in the middle, an empty field at the end and a number too large for
    // a 32-bit int must each refuse the whole tile. No partly read rent list is handed out.
    for (const char* bad : {"4,x,60", "4,,60", "4,20,", "99999999999"})
    {
        const PropertyResult refused = Property::Create(7, "City", "Bad", 60, bad, 50, "Brown");
        EXPECT_FALSE(refused.Ok()) << bad;
        // The error has to name the tile id, since that is what leads back to the faulty board
        // entry.
        EXPECT_NE(refused.mError.find("tile 7"), std::string::npos) << refused.mError;
    }

    // Names match exactly or fall back to value 0.
    EXPECT_EQ(Property::FetchGroup("brown"), Group::Brown);
    // The lookup is case-sensitive: "blue" matches nothing and falls back to Brown, while "Blue"
    // is found. The lower-case "brown" reaches Brown by the same fallback.
    EXPECT_EQ(Property::FetchGroup("blue"), Group::Brown);
    EXPECT_EQ(Property::FetchGroup("Blue"), Group::Blue);
    EXPECT_EQ(Property::FetchGroup("None"), Group::None);
    EXPECT_EQ(Property::FetchGroup(""), Group::Brown);
    EXPECT_EQ(Property::FetchTileType("city"), TileTypes::City);
    EXPECT_EQ(Property::FetchTileType("Waterworks"), TileTypes::Waterworks);
    // One capital letter decides here. "GoToJail" is unknown and becomes City, whereas "GotoJail"
    // matches, so board data must use the exact enum spelling.
    EXPECT_EQ(Property::FetchTileType("GoToJail"), TileTypes::City);
    EXPECT_EQ(Property::FetchTileType("GotoJail"), TileTypes::GotoJail);
}

TEST(PriceRecord, DefaultsAndBoardTileRecord)
{
    const Property blank;
    EXPECT_EQ(blank.mID, 0);
    EXPECT_EQ(blank.mType, TileTypes::City);
    EXPECT_TRUE(blank.mName.empty());
    EXPECT_EQ(blank.mBuyout + blank.mMortgageValue + blank.mRedeemValue + blank.mConstruction +
                  blank.mDemolition,
              0);
    EXPECT_FALSE(blank.mRentValues.has_value());
    EXPECT_EQ(blank.mGroup, Group::Brown);

    // The constructor from board data derives the same values as Create does: price 150 gives a
    // mortgage of 75 and a redeem cost of 825 / 10 = 82.
    BoardTileData tile;
    tile.mIndex = 12;
    tile.mType = TileTypes::Station;
    tile.mName = "North Yard";
    tile.mBuyout = 150;
    tile.mRentValues = {25, 50, 100, 200};
    tile.mGroup = Group::None;
    const Property station(tile);
    EXPECT_EQ(station.mID, 12);
    EXPECT_EQ(station.mType, TileTypes::Station);
    EXPECT_EQ(station.mMortgageValue, 75);
    EXPECT_EQ(station.mRedeemValue, 82);
    EXPECT_EQ(station.mRentValues, (std::vector<int>{25, 50, 100, 200}));
    EXPECT_EQ(station.mGroup, Group::None);

    // A tile whose rent list was never filled must turn into a record without a value, matching
    // what Create makes of an empty rent text.
    BoardTileData go;
    EXPECT_FALSE(Property(go).mRentValues.has_value());
}

// A default-made player stands alone: no piece, no game, no cards and no flags set. Several tests
// below rely on this and change only the money before asking a rule.
TEST(PlayerRecord, Defaults)
{
    const Player p;
    EXPECT_EQ(p.mName, "Player");
    EXPECT_EQ(p.mMoney, 1000);
    EXPECT_EQ(p.mController, Player::Controller::Player);
    EXPECT_TRUE(p.IsPlayer());
    EXPECT_FALSE(p.IsAI());
    EXPECT_EQ(p.mOwner, GameProvix::Owner::Player1);
    EXPECT_EQ(p.mColor, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(p.mVectOne, engine::Vector3(1, 1, 1));
    EXPECT_EQ(p.GetOwnedCards(), 0);
    EXPECT_EQ(p.mPiece, nullptr);
    EXPECT_EQ(p.mGame, nullptr);
    EXPECT_FALSE(p.mIsInJail || p.mIsInAuction || p.mIsBankrupt || p.mIsInDebt || p.mIsInTrade);
    EXPECT_EQ(p.countSinceTrade + p.afkCount + p.mWasInJailTurns + p.mTradedMortgageDebt + p.mRedeemAllDebt,
              0);
}

// Needing money covers everything below 100, debts included. Being close to debt covers 0 to 19
// only, because a negative balance is in debt already.
TEST(PlayerRecord, MoneyThresholds)
{
    struct Case
    {
        int money;
        bool needs, close;
    };
    // The cases sit on both sides of each limit: -1 and 0, 19 and 20, 99 and 100.
    const Case cases[] = {{-1, true, false}, {0, true, true},   {19, true, true},
                          {20, true, false}, {99, true, false}, {100, false, false}};
    Player p;
    for (const Case& c : cases)
    {
        p.mMoney = c.money;
        EXPECT_EQ(p.NeedsMoney(), c.needs) << c.money;
        EXPECT_EQ(p.IsCloseToFallingInDebt(), c.close) << c.money;
    }
}

// Both answers depend on how many calls came before, so the order and number of calls in this test
// are part of what it checks.
TEST(PlayerRecord, CountersForTimeOutsAndTradePacing)
{
    Player p;
    std::vector<bool> kick;
    for (int i = 0; i < 4; ++i)
    {
        p.OnAFK();
        kick.push_back(p.IsEligibleForKick());
    }
    // Only the reading after the third time-out says yes; after the fourth it is no again. A
    // caller therefore has to ask after each time-out or it can miss the moment.
    EXPECT_EQ(kick, (std::vector<bool>{false, false, true, false}));
    p.ResetAFK();
    EXPECT_EQ(p.GetAFKCount(), 0);

    // HasRecentlyTraded changes state when it is asked. Even a player who never traded gets true,
    // true, false, and then the cycle restarts, so an extra call anywhere shifts the later
    // answers.
    std::vector<bool> traded;
    for (int i = 0; i < 9; ++i)
    {
        traded.push_back(p.HasRecentlyTraded());
    }
    EXPECT_EQ(traded, (std::vector<bool>{true, true, false, true, true, false, true, true, false}));
}

// EligibleHoldings gets the mode, the held cards and the number of cities per colour group, and
// returns positions in the held list, not tile ids. Order in the held list therefore matters for
// the expected values.
TEST(PlayerRecord, BoardModeEligibility)
{
    struct Case
    {
        const char* what;
        IngameMode mode;
        std::vector<HoldingView> held;
        Indices eligible;
    };
    // Brown needs three cards here and the other colours two. With Brown houses 2, 1, 1 the lowest
    // level is 1, so building is open at positions 1 and 2. In the Cyan case the station at
    // position 1 is skipped but still counts as a position, which makes the answer 2. Mortgaging
    // needs no whole group: the single Red city is eligible, but one house on a Pink city closes
    // both Pink cards.
    const Case cases[] = {
        {"build: one card mortgaged closes the group",
         IngameMode::Build,
         {City(Group::Brown, 0), City(Group::Brown, 0, false, CardState::InMortgage), City(Group::Brown, 0)},
         {}},
        {"build: incomplete group", IngameMode::Build, {City(Group::Brown, 0), City(Group::Brown, 0)}, {}},
        {"build: lowest level only",
         IngameMode::Build,
         {City(Group::Brown, 2), City(Group::Brown, 1), City(Group::Brown, 1)},
         {1, 2}},
        {"build: hotels go on the four-house tiles",
         IngameMode::Build,
         {City(Group::Brown, 4), City(Group::Brown, 4), City(Group::Brown, 0, true)},
         {0, 1}},
        {"build: all hotels",
         IngameMode::Build,
         {City(Group::Brown, 0, true), City(Group::Brown, 0, true), City(Group::Brown, 0, true)},
         {}},
        {"build: two groups, other cards in between",
         IngameMode::Build,
         {City(Group::Cyan, 1), Other(TileTypes::Station, Group::None), City(Group::Cyan, 0)},
         {2}},
        {"sell: a hotel goes first",
         IngameMode::Sell,
         {City(Group::Brown, 0, true), City(Group::Brown, 4), City(Group::Brown, 4)},
         {0}},
        {"sell: most houses only",
         IngameMode::Sell,
         {City(Group::Brown, 3), City(Group::Brown, 3), City(Group::Brown, 2)},
         {0, 1}},
        {"mortgage: station at once, built group closed",
         IngameMode::Mortgage,
         {Other(TileTypes::Station, Group::None), City(Group::Pink, 0), City(Group::Pink, 1),
          Other(TileTypes::Waterworks, Group::Utility), City(Group::Red, 0)},
         {0, 3, 4}},
        {"mortgage: a hotel in the group closes it",
         IngameMode::Mortgage,
         {City(Group::Pink, 0), City(Group::Pink, 0, true), Other(TileTypes::Chance, Group::None)},
         {}},
        {"redeem: mortgaged cards",
         IngameMode::Redeem,
         {City(Group::Red, 0), City(Group::Red, 0, false, CardState::InMortgage)},
         {1}},
        {"no mode", IngameMode::Auction, {City(Group::Red, 0, false, CardState::InMortgage)}, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Player::EligibleHoldings(c.mode, c.held, kGroupCounts), c.eligible) << c.what;
    }

    // A card offered in a trade is never eligible, and in build mode it closes its whole group.
    std::vector<HoldingView> traded{City(Group::Brown, 0), City(Group::Brown, 0), City(Group::Brown, 0)};
    traded[0].mIsInTrade = true;
    EXPECT_EQ(Player::EligibleHoldings(IngameMode::Build, traded, kGroupCounts), Indices{});
    // Mortgage mode leaves out only the offered card at position 0; the other two stay open,
    // because the group has no buildings.
    EXPECT_EQ(Player::EligibleHoldings(IngameMode::Mortgage, traded, kGroupCounts), (Indices{1, 2}));
}

// Cover is half the price of each card in play plus half the construction cost of each house, with
// a hotel as a fifth step. It has to exceed the debt; being equal is not enough.
TEST(PlayerRecord, DebtCover)
{
    struct Case
    {
        const char* what;
        // An overloadDebt of -1 means that the debt is read from the negative balance. With
        // another amount the balance plays no part, as the case with 5000 in cash shows.
        int money, overloadDebt;
        std::vector<HoldingView> held;
        bool canRepay;
    };
    HoldingView price300 = Other(TileTypes::City, Group::Red);
    price300.mBuyout = 300;
    // Half of 302 is 151, the smallest cover that beats a debt of 150; half of 300 only equals it.
    HoldingView price302 = price300;
    price302.mBuyout = 302;
    HoldingView mortgaged = price302;
    mortgaged.mCardState = CardState::InMortgage;
    // 3 houses at 55: 3 * 27 + 100 / 2 = 131; with a hotel on top 27 more.
    HoldingView built = City(Group::Red, 3);
    // An odd cost tells the order of rounding apart. Halving each house gives 3 * 27 = 81, while
    // halving the sum of 165 would give 82 and wrongly beat the debt of 131.
    built.mConstruction = 55;
    HoldingView hotel = City(Group::Red, 0, true);
    // City() sets four houses for a hotel, so the cover is 5 * 27 + 50 = 185: enough for a debt of
    // 184, not for 185.
    hotel.mConstruction = 55;
    // The last case passes the smallest int, which has no positive counterpart in an int. The
    // answer must be false, since a cover of 151 would beat a debt that had wrapped to a negative
    // number or been taken as 0.
    const Case cases[] = {
        {"cover equal to debt is not enough", -150, -1, {price300}, false},
        {"cover above debt", -150, -1, {price302}, true},
        {"mortgaged cards raise nothing", -150, -1, {mortgaged}, false},
        {"given debt, cash ignored", 5000, 130, {built}, true},
        {"houses halved per card", 0, 131, {built}, false},
        {"hotel counts five halves", 0, 184, {hotel}, true},
        {"hotel exact", 0, 185, {hotel}, false},
        {"smallest int does not overflow", 0, -2147483647 - 1, {price302}, false},
    };
    for (const Case& c : cases)
    {
        Player p;
        p.mMoney = c.money;
        EXPECT_EQ(p.CanRepayDebt(c.overloadDebt, c.held), c.canRepay) << c.what;
    }
}

// Building is feasible when a whole group has an eligible tile and the cash reaches its price. The
// exact price of 50 is enough, 49 is not, and one Cyan card of two fails even with the money at
// hand.
TEST(PlayerRecord, ComputerOpponentHoldingTests)
{
    Player p;
    const std::vector<HoldingView> group{City(Group::Cyan, 1), City(Group::Cyan, 0)};
    p.mMoney = 49;
    EXPECT_FALSE(p.IsBuildingHousesFeasible(group, kGroupCounts));
    p.mMoney = 50;
    EXPECT_TRUE(p.IsBuildingHousesFeasible(group, kGroupCounts));
    EXPECT_FALSE(p.IsBuildingHousesFeasible(std::vector<HoldingView>{group[0]}, kGroupCounts));

    // Redeeming needs a mortgaged card and its full redeem cost of 55 in cash; here too the exact
    // amount is enough.
    const std::vector<HoldingView> held{City(Group::Red, 0),
                                        City(Group::Red, 0, false, CardState::InMortgage)};
    p.mMoney = 54;
    EXPECT_FALSE(p.HasRedeemableProperties(held));
    p.mMoney = 55;
    EXPECT_TRUE(p.HasRedeemableProperties(held));
}

// ---- The same rules over a seat's held cards on a built board.

#include "test_cards_scene.h"

namespace
{

using GameProvix::Owner;

// Seat 0 is the seat under test throughout. Cards are made once in SetUp, and each test gets a new
// scene, so houses and mortgages set in one test do not reach the next.
class HeldCards : public ::testing::Test
{
  protected:
    cards_test::CardsScene scene;
    // Giving a card needs the cards to exist. A fatal failure in SetUp makes GoogleTest skip the
    // test body, so a load error is reported by its message and not by a later null card.
    void SetUp() override { ASSERT_TRUE(scene.cards->InitCards()) << scene.cards->mLoadError; }
    Player& seat() { return scene.Seat(0); }
    std::vector<Card*> GiveGroup(Group group)
    {
        std::vector<Card*> out;
        for (int id : scene.CitiesOf(group))
        {
            out.push_back(scene.Give(0, id));
        }
        return out;
    }
    // Writes the counts straight to the tile, with no payment and no check for even building.
    // Tests can thus set up uneven groups that the rules are meant to judge.
    static void Build(Card* card, int houses, bool hotel = false)
    {
        card->mTile->mHouses = hotel ? 4 : houses;
        card->mTile->mHasHotel = hotel;
    }
    // The board mode as its operation runs it: block every tile, then free the seat's.
    std::vector<bool> Eligible(IngameMode mode, const std::vector<Card*>& cards)
    {
        scene.game->mIngameMode = mode;
        // Blocking has to come first. LoadEligibleProperties only frees tiles, so without this
        // step a tile freed by an earlier call would still count as eligible.
        scene.board->ToggleTilesEligibility(true);
        seat().LoadEligibleProperties(mode);
        std::vector<bool> out;
        for (const Card* card : cards)
        {
            out.push_back(!card->mTile->IsOverlayShown());
        }
        return out;
    }
};

// Buying the same tile twice must leave one card in the seat's list, and a tile without a card
// must leave the list as it was.
TEST_F(HeldCards, BoughtTileCountsAndWholeGroups)
{
    const std::vector<int> browns = scene.CitiesOf(Group::Brown);
    Tile* tile = scene.TileAt(browns[0]);
    seat().BoughtTile(tile);
    seat().BoughtTile(tile);
    EXPECT_EQ(seat().GetOwnedCards(), 1);
    seat().BoughtTile(scene.TileAt(scene.FirstOf(TileTypes::Chance))); // no card, nothing held
    EXPECT_EQ(seat().GetOwnedCards(), 1);

    std::vector<Card*> group = {tile->mCard.Get()};
    for (std::size_t i = 1; i < browns.size(); ++i)
    {
        group.push_back(scene.Give(0, browns[i]));
    }
    const int size = static_cast<int>(browns.size());
    // Owning the group means holding the given number of its cards and having them in play, so a
    // single mortgaged card turns the answer to false.
    EXPECT_TRUE(seat().IsOwnerOfAllCardsInGroup(size, Group::Brown));
    group[0]->SetCardState(CardState::InMortgage);
    EXPECT_FALSE(seat().IsOwnerOfAllCardsInGroup(size, Group::Brown));

    Build(group[0], 2);
    Build(group[1], 0, true);
    // The hotel tile adds its four houses to the house count as well: 2 + 4 = 6, and the hotel is
    // counted separately.
    EXPECT_EQ(seat().GetHouseCount(), 6);
    EXPECT_EQ(seat().GetHotelCount(), 1);
}

TEST_F(HeldCards, BuildModeFreesOnlyTheLowestTilesOfWholePlayableGroups)
{
    const std::vector<Card*> g = GiveGroup(Group::Pink);
    ASSERT_EQ(g.size(), 3u);
    struct Case
    {
        std::vector<int> houses; // 5 = hotel
        std::vector<bool> eligible;
    };
    // Levels run from 0 to 5. With 4, 4, 5 the two four-house tiles are lowest and get their hotel
    // next; with 5, 5, 5 the lowest level is already full, so nothing is free.
    const Case cases[] = {
        {{0, 0, 0}, {true, true, true}},
        {{2, 1, 1}, {false, true, true}},
        {{4, 4, 5}, {true, true, false}},
        {{5, 5, 5}, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        for (std::size_t i = 0; i < 3; ++i)
        {
            Build(g[i], c.houses[i] == 5 ? 4 : c.houses[i], c.houses[i] == 5);
        }
        EXPECT_EQ(Eligible(IngameMode::Build, g), c.eligible);
    }
    // The last case left three hotels, which would close the group by themselves. Clearing them
    // makes sure that the mortgage and the trade are what closes it below.
    Build(g[0], 0);
    Build(g[1], 0);
    Build(g[2], 0);
    g[1]->SetCardState(CardState::InMortgage);
    EXPECT_EQ(Eligible(IngameMode::Build, g), (std::vector<bool>{false, false, false}));
    g[1]->SetCardState(CardState::InPlay);
    g[2]->mIsInTrade = true;
    EXPECT_EQ(Eligible(IngameMode::Build, g), (std::vector<bool>{false, false, false}));
    g[2]->mIsInTrade = false;
    // Two of the three are not enough.
    seat().mOwnedCards.pop_back();
    // The tiles were eligible with three cards; taking one off the seat's own list is enough to
    // block the group, even though the tile itself was not touched.
    EXPECT_EQ(Eligible(IngameMode::Build, g), (std::vector<bool>{false, false, false}));
}

// The station is the fourth card in the list, so the fourth answer in each expected row is the
// station's. It has no buildings and stays closed in sell mode.
TEST_F(HeldCards, SellMortgageAndRedeemModes)
{
    const std::vector<Card*> g = GiveGroup(Group::Orange);
    Card* station = scene.Give(0, scene.FirstOf(TileTypes::Station));
    std::vector<Card*> all = g;
    all.push_back(station);

    Build(g[0], 4, true);
    Build(g[1], 4);
    Build(g[2], 4);
    EXPECT_EQ(Eligible(IngameMode::Sell, all), (std::vector<bool>{true, false, false, false}));
    Build(g[0], 3);
    Build(g[1], 3);
    Build(g[2], 2);
    EXPECT_EQ(Eligible(IngameMode::Sell, all), (std::vector<bool>{true, true, false, false}));

    // While a city of the group has a building, no city of it can be mortgaged; the station can.
    Build(g[0], 0);
    Build(g[1], 0);
    Build(g[2], 1);
    EXPECT_EQ(Eligible(IngameMode::Mortgage, all), (std::vector<bool>{false, false, false, true}));
    Build(g[2], 0);
    // Once the last house is gone the three cities open together. Mortgaging asks for no cash and
    // no lowest level, only that the group is bare.
    EXPECT_EQ(Eligible(IngameMode::Mortgage, all), (std::vector<bool>{true, true, true, true}));

    g[1]->SetCardState(CardState::InMortgage);
    station->SetCardState(CardState::InMortgage);
    // The station is mortgaged as well, but being offered in a trade keeps it out of redeem mode.
    // Only the Orange city stays open.
    station->mIsInTrade = true;
    seat().mMoney = 0; // money is tested on the tap, not here
    EXPECT_EQ(Eligible(IngameMode::Redeem, all), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(seat().HasRedeemableProperties());
    // The tap's money test accepts the exact redeem cost, the same limit as in the test on plain
    // holdings.
    seat().mMoney = g[1]->mProperty->mRedeemValue;
    EXPECT_TRUE(seat().HasRedeemableProperties());
}

// Prices come from the loaded board here, so the expected limits are computed from the records and
// not written as numbers. The test keeps working when the board's prices change.
TEST_F(HeldCards, DebtCoverAndBuildingFeasibilityReadThePriceRecords)
{
    const std::vector<Card*> g = GiveGroup(Group::Brown);
    int cover = 0;
    for (const Card* card : g)
    {
        cover += card->mProperty->mBuyout / 2;
    }
    // The balance equals the cover exactly, so -1 must answer no, while a debt one lower must
    // answer yes. One house then adds half its cost and lifts the cover over the same balance.
    seat().mMoney = -cover;
    EXPECT_FALSE(seat().CanRepayDebt(-1));
    EXPECT_TRUE(seat().CanRepayDebt(cover - 1));
    Build(g[0], 1);
    EXPECT_TRUE(seat().CanRepayDebt(-1));

    // The second Brown city has no house while the first has one, so its price is the one that
    // decides.
    seat().mMoney = g[1]->mProperty->mConstruction;
    EXPECT_TRUE(seat().IsBuildingHousesFeasible());
    seat().mMoney = g[1]->mProperty->mConstruction - 1;
    EXPECT_FALSE(seat().IsBuildingHousesFeasible());
}

// A house may be added only on a lowest tile and sold only from a highest one. With 2, 1, 1 the
// first tile can sell and the other two can build; a null card is refused.
TEST_F(HeldCards, EvenRulesOverCards)
{
    const std::vector<Card*> g = GiveGroup(Group::Yellow);
    Build(g[0], 2);
    Build(g[1], 1);
    Build(g[2], 1);
    EXPECT_FALSE(Player::IsHouseBuildSymmetricallyValid(g[0], g));
    EXPECT_TRUE(Player::IsHouseBuildSymmetricallyValid(g[1], g));
    EXPECT_TRUE(Player::IsHouseSellSymmetricallyValid(g[0], g));
    EXPECT_FALSE(Player::IsHouseSellSymmetricallyValid(g[2], g));
    EXPECT_FALSE(Player::IsHouseBuildSymmetricallyValid(nullptr, g));
}

// Looks for cards that would complete a colour or utility group and are held by another seat.
// Cards still with the bank do not count, which is why the first check is false.
TEST_F(HeldCards, CardsOtherSeatsHoldThatWouldCompleteSets)
{
    const std::vector<int> greens = scene.CitiesOf(Group::Green);
    const int stationA = scene.FirstOf(TileTypes::Station);
    const int electric = scene.FirstOf(TileTypes::ElectricCompany);
    const int water = scene.FirstOf(TileTypes::Waterworks);
    scene.Give(0, greens[0]);
    scene.Give(0, greens[1]);
    scene.Give(0, electric);
    EXPECT_FALSE(seat().IsGroupableCardsOwnedByOtherPlayers());

    Card* green = scene.Give(1, greens[2]);
    Card* waterworks = scene.Give(2, water);
    // The list follows the order of the seat's own cards: two greens, then the electric company.
    // The same pointer may appear more than once, so callers must not treat the list as a set.
    Card* station = scene.Give(3, stationA);
    // Each held green asks for the third one, so it appears twice; stations fit no held card.
    EXPECT_EQ(seat().GetCardsNeededFromOtherPlayers(), (std::vector<Card*>{green, green, waterworks}));
    EXPECT_TRUE(seat().IsGroupableCardsOwnedByOtherPlayers());
    (void)station;
}

TEST_F(HeldCards, BankruptcyHandsEverythingBack)
{
    const std::vector<Card*> g = GiveGroup(Group::Red);
    // The buildings, mark objects, mortgage and trade flag are set by hand, so that each one has
    // something to be undone. Without this the checks after OnBankrupt would pass on untouched
    // tiles.
    Build(g[0], 4, true);
    g[0]->mTile->mHotelObject->SetActive(true);
    g[0]->mTile->mTileOwnerObject->SetActive(true);
    g[1]->SetCardState(CardState::InMortgage);
    g[1]->mTile->mTileMortgagedIndicator->SetActive(true);
    g[1]->mTile->DimTileText();
    g[2]->mIsInTrade = true;

    CardManager& cm = *scene.cards;
    // Works through the deck until the get-out-of-jail card is in front, then uses it as well, so
    // the seat holds it after it was drawn. The loop ends only because that card is still in the
    // deck.
    while (cm.mChanceCards.front() != cm.mGetOutOfJailChanceCard)
    {
        cm.UsedChanceCard();
    }
    cm.UsedChanceCard();
    cm.mGetOutOfJailChanceCard->mIsPlayerOwned = true;
    seat().mHasGetOutOfJailChanceCard = true;
    seat().mMoney = -300;

    // Everything the seat holds goes back in one call. The cards were copied into g beforehand,
    // because mOwnedCards is empty afterwards and could not be used to find them.
    seat().OnBankrupt();

    EXPECT_TRUE(seat().mOwnedCards.empty());
    for (const Card* card : g)
    {
        EXPECT_EQ(card->mOwner, Owner::Banker);
        EXPECT_EQ(card->mTile->mTileOwner, Owner::Banker);
        EXPECT_EQ(card->mTile->mHouses, 0);
        EXPECT_FALSE(card->mTile->mHasHotel);
        EXPECT_TRUE(card->IsCardInPlay());
        EXPECT_FALSE(card->mIsInTrade);
        EXPECT_FALSE(cards_test::Shown(card->mTile->mHotelObject));
        EXPECT_FALSE(cards_test::Shown(card->mTile->mTileOwnerObject));
        EXPECT_FALSE(cards_test::Shown(card->mTile->mTileMortgagedIndicator));
        // The mortgage dimmed the tile's name, so a returned tile has to be back at full opacity
        // as well as free of its marks.
        EXPECT_FLOAT_EQ(card->mTile->mTileName->GetAlpha(), 1.0f);
    }
    EXPECT_FALSE(seat().mHasGetOutOfJailChanceCard);
    EXPECT_FALSE(cm.mGetOutOfJailChanceCard->mIsPlayerOwned);
    // The card must be last in the used pile and shown in the bank's list again; if either were
    // missed, it would drop out of play for the rest of the match.
    EXPECT_EQ(cm.mUsedChanceCards.back(), cm.mGetOutOfJailChanceCard);
    EXPECT_EQ(cm.mGetOutOfJailChanceCard->GetObject().Parent(), scene.board->mBoardUI.mBankCardList.Get());
    // The community-chest card was never held: nothing of it moves.
    EXPECT_FALSE(seat().mHasGetOutOfJailCommunityChestCard);
    EXPECT_TRUE(std::find(cm.mUsedCommunityChestCards.begin(), cm.mUsedCommunityChestCards.end(),
                          cm.mGetOutOfJailCommunityChestCard) == cm.mUsedCommunityChestCards.end());
    // The pawn leaves the board; money and the bankrupt flag are the caller's.
    EXPECT_EQ(scene.pieces[0]->GetObject().Parent(), &scene.game->GetObject());
    EXPECT_FALSE(scene.pieces[0]->GetObject().ActiveSelf());
    EXPECT_EQ(seat().mMoney, -300);
    EXPECT_FALSE(seat().mIsBankrupt);
}

} // namespace
