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

HoldingView City(Group group, int houses, bool hotel = false, CardState state = CardState::InPlay)
{
    HoldingView v;
    v.mType = TileTypes::City;
    v.mGroup = group;
    v.mHouses = hotel ? 4 : houses;
    v.mHasHotel = hotel;
    v.mCardState = state;
    v.mBuyout = 100;
    v.mConstruction = 50;
    v.mRedeemValue = 55;
    return v;
}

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

TEST(PriceRecord, DerivedValuesTruncateTowardZero)
{
    struct Case
    {
        int buyout, construction, mortgage, redeem, demolition;
    };
    const Case cases[] = {
        {150, 100, 75, 82, 50}, {350, 200, 175, 192, 100}, {100, 50, 50, 55, 25}, {61, 75, 30, 33, 37},
        {399, 1, 199, 218, 0},  {21, 0, 10, 11, 0},        {1, 3, 0, 0, 1},       {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const PropertyResult made =
            Property::Create(5, "City", "Harbour Row", c.buyout, "1,2", c.construction, "Pink");
        ASSERT_TRUE(made.Ok()) << made.mError;
        const Property& p = *made.mProperty;
        EXPECT_EQ(p.mMortgageValue, c.mortgage) << "price " << c.buyout;
        EXPECT_EQ(p.mRedeemValue, c.redeem) << "price " << c.buyout;
        EXPECT_EQ(p.mDemolition, c.demolition) << "construction " << c.construction;
    }
}

TEST(PriceRecord, RedeemCostMatchesTenPercentInIntegersOverTheWholeRange)
{
    for (int mortgage = 0; mortgage <= 200000; ++mortgage)
    {
        ASSERT_EQ(Property::RedeemValueOf(mortgage), mortgage * 11 / 10) << "mortgage " << mortgage;
    }
}

TEST(PriceRecord, RentTextAndNamesFromBoardData)
{
    const PropertyResult noRent = Property::Create(0, "Go", "Start", 0, "", 0, "None");
    ASSERT_TRUE(noRent.Ok());
    EXPECT_FALSE(noRent.mProperty->mRentValues.has_value());

    const PropertyResult three = Property::Create(3, "City", "Mill Lane", 60, "4,20,60", 50, "Brown");
    ASSERT_TRUE(three.Ok());
    EXPECT_EQ(three.mProperty->mRentValues, (std::vector<int>{4, 20, 60}));
    EXPECT_EQ(three.mProperty->mID, 3);
    EXPECT_EQ(three.mProperty->mName, "Mill Lane");
    EXPECT_EQ(three.mProperty->mGroup, Group::Brown);

    for (const char* bad : {"4,x,60", "4,,60", "4,20,", "99999999999"})
    {
        const PropertyResult refused = Property::Create(7, "City", "Bad", 60, bad, 50, "Brown");
        EXPECT_FALSE(refused.Ok()) << bad;
        EXPECT_NE(refused.mError.find("tile 7"), std::string::npos) << refused.mError;
    }

    // Names match exactly or fall back to value 0.
    EXPECT_EQ(Property::FetchGroup("brown"), Group::Brown);
    EXPECT_EQ(Property::FetchGroup("blue"), Group::Brown);
    EXPECT_EQ(Property::FetchGroup("Blue"), Group::Blue);
    EXPECT_EQ(Property::FetchGroup("None"), Group::None);
    EXPECT_EQ(Property::FetchGroup(""), Group::Brown);
    EXPECT_EQ(Property::FetchTileType("city"), TileTypes::City);
    EXPECT_EQ(Property::FetchTileType("Waterworks"), TileTypes::Waterworks);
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

    BoardTileData go;
    EXPECT_FALSE(Property(go).mRentValues.has_value());
}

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

TEST(PlayerRecord, MoneyThresholds)
{
    struct Case
    {
        int money;
        bool needs, close;
    };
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

TEST(PlayerRecord, CountersForTimeOutsAndTradePacing)
{
    Player p;
    std::vector<bool> kick;
    for (int i = 0; i < 4; ++i)
    {
        p.OnAFK();
        kick.push_back(p.IsEligibleForKick());
    }
    EXPECT_EQ(kick, (std::vector<bool>{false, false, true, false}));
    p.ResetAFK();
    EXPECT_EQ(p.GetAFKCount(), 0);

    std::vector<bool> traded;
    for (int i = 0; i < 9; ++i)
    {
        traded.push_back(p.HasRecentlyTraded());
    }
    EXPECT_EQ(traded, (std::vector<bool>{true, true, false, true, true, false, true, true, false}));
}

TEST(PlayerRecord, BoardModeEligibility)
{
    struct Case
    {
        const char* what;
        IngameMode mode;
        std::vector<HoldingView> held;
        Indices eligible;
    };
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
    EXPECT_EQ(Player::EligibleHoldings(IngameMode::Mortgage, traded, kGroupCounts), (Indices{1, 2}));
}

TEST(PlayerRecord, DebtCover)
{
    struct Case
    {
        const char* what;
        int money, overloadDebt;
        std::vector<HoldingView> held;
        bool canRepay;
    };
    HoldingView price300 = Other(TileTypes::City, Group::Red);
    price300.mBuyout = 300;
    HoldingView price302 = price300;
    price302.mBuyout = 302;
    HoldingView mortgaged = price302;
    mortgaged.mCardState = CardState::InMortgage;
    // 3 houses at 55: 3 * 27 + 100 / 2 = 131; with a hotel on top 27 more.
    HoldingView built = City(Group::Red, 3);
    built.mConstruction = 55;
    HoldingView hotel = City(Group::Red, 0, true);
    hotel.mConstruction = 55;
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

TEST(PlayerRecord, ComputerOpponentHoldingTests)
{
    Player p;
    const std::vector<HoldingView> group{City(Group::Cyan, 1), City(Group::Cyan, 0)};
    p.mMoney = 49;
    EXPECT_FALSE(p.IsBuildingHousesFeasible(group, kGroupCounts));
    p.mMoney = 50;
    EXPECT_TRUE(p.IsBuildingHousesFeasible(group, kGroupCounts));
    EXPECT_FALSE(p.IsBuildingHousesFeasible(std::vector<HoldingView>{group[0]}, kGroupCounts));

    const std::vector<HoldingView> held{City(Group::Red, 0),
                                        City(Group::Red, 0, false, CardState::InMortgage)};
    p.mMoney = 54;
    EXPECT_FALSE(p.HasRedeemableProperties(held));
    p.mMoney = 55;
    EXPECT_TRUE(p.HasRedeemableProperties(held));
}
