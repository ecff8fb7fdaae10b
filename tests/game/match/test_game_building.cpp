// Building, selling, mortgage and redemption: the board modes, the amounts each device works out,
// and the replayed lines that do not fit the rules.

#include "test_game_fixture.h"

#include "online/PhotonManager.h"
#include "scene/BoardUI.h"

#include <map>

using namespace game_test;
using GameProvix::CardState;
using GameProvix::IngameMode;

namespace
{

// The city tiles of the first colour group with exactly count cities, in ring order.
std::vector<int> GroupOf(Match& m, int count)
{
    // The map is sorted by group number, so the first match is the lowest-numbered group of that
    // size, which need not be the first one met on the ring.
    std::map<int, std::vector<int>> groups;
    for (int id = 0; id < m.scene.board->TileCount(); ++id)
    {
        Tile* t = m.TileAt(id);
        if (t->mTileType == TileTypes::City)
        {
            groups[static_cast<int>(t->mGroup)].push_back(id);
        }
    }
    for (auto& [group, tiles] : groups)
    {
        // The size has to match exactly: asking for 2 passes over every three-city group.
        if (static_cast<int>(tiles.size()) == count)
        {
            return tiles;
        }
    }
    // Empty when no group has that size, so calling front() or indexing the result needs a board
    // that has one.
    return {};
}

int FirstOfType(Match& m, TileTypes type)
{
    // Goes by tile id and returns -1 when the board has no such tile. That value must not reach
    // TileAt, so the tests that use it as an index depend on a board with that kind.
    for (int id = 0; id < m.scene.board->TileCount(); ++id)
    {
        if (m.TileAt(id)->mTileType == type)
        {
            return id;
        }
    }
    return -1;
}

bool Free(Match& m, int id)
{
    // Looks at the overlay alone, not at the owner or the money. With no board mode open every
    // tile is free, and an open mode covers those the seat may not act on.
    return !m.TileAt(id)->IsOverlayShown();
}

// A tap on the tile's button, as the player makes it.
void TapTile(Match& m, int id)
{
    // Goes through the button and not through a game call, so the open mode decides what the tap
    // does: build, sell, mortgage, redeem or preview.
    m.TileAt(id)->mTileButton->onClick.Invoke();
}

void SetConstruction(Match& m, const std::vector<int>& tiles, int cost)
{
    for (int id : tiles)
    {
        // Writes over the cost in the game's own table, so the expected amounts do not depend on
        // the board data. Tile ids are used as indices, so they have to come from this match's
        // board.
        m.game->mProperties[static_cast<std::size_t>(id)].mConstruction = cost;
    }
}

// A started two-seat match on the local device with one whole three-city group for seat 0.
struct GroupMatch
{
    GroupMatch() : m(2)
    {
        // The match starts before the tiles are handed out. Giving them costs the seat nothing, so
        // it still holds its 1000 when a test begins.
        m.Start();
        group = GroupOf(m, 3);
        for (int id : group)
        {
            m.Give(0, id);
        }
        // One house costs 100, so the first purchase takes the seat from 1000 to 900, and selling
        // a house brings 50.
        SetConstruction(m, group, 100);
    }
    // Index into the group, 0 to 2, not a tile id. Valid only when a three-city group was found.
    Tile* T(std::size_t i) { return m.TileAt(group[i]); }

    Match m;
    std::vector<int> group;
};

} // namespace

TEST(Building, EvenRuleAcrossTheGroupThenHotelsAtFourHouses)
{
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    ASSERT_EQ(g.group.size(), 3u);
    Match& m = g.m;
    // Levels 4, 4, 3: the even rule lets only the lowest tile take a house, so the third is free
    // and the first two wait for it.
    g.T(0)->mHouses = 4;
    g.T(1)->mHouses = 4;
    g.T(2)->mHouses = 3;

    m.scene.board->mBoardUI.mBuildButton->onClick.Invoke();
    EXPECT_EQ(m.game->mIngameMode, IngameMode::Build);
    EXPECT_TRUE(m.scene.board->mBoardUI.mBuildWindow->ActiveSelf());
    // The mode hides the pawn, and leaving the mode has to bring it back.
    EXPECT_FALSE(m.PieceOf(0)->pieceObject->ActiveSelf());
    EXPECT_FALSE(Free(m, g.group[0]));
    EXPECT_FALSE(Free(m, g.group[1]));
    EXPECT_TRUE(Free(m, g.group[2]));
    // Tiles outside the group stay blocked.
    EXPECT_FALSE(Free(m, 0));

    // Taken before the tap, so the check below proves that the purchase adds exactly one line and
    // does not report itself twice.
    const std::size_t lines = m.Log().size();
    TapTile(m, g.group[2]);
    EXPECT_EQ(m.Money(0), 900);
    EXPECT_EQ(g.T(2)->mHouses, 4);
    EXPECT_FALSE(g.T(2)->mHasHotel);
    EXPECT_EQ(m.Log().size(), lines + 1);
    EXPECT_EQ(m.Count("has built a house on"), 1);

    // The effect's end frees the tiles that follow the new levels: every tile for its hotel.
    m.Run(5.0);
    for (int id : g.group)
    {
        EXPECT_TRUE(Free(m, id)) << id;
    }

    TapTile(m, g.group[0]);
    EXPECT_EQ(m.Money(0), 800); // the hotel costs one construction cost
    EXPECT_TRUE(g.T(0)->mHasHotel);
    // A hotel is a flag on top of four houses and does not reset the count. Selling relies on
    // that: taking the hotel away leaves four houses standing.
    EXPECT_EQ(g.T(0)->mHouses, 4);
    EXPECT_EQ(m.Count("has built a hotel on"), 1);
    m.Run(5.0);
    // A tile with a hotel has nothing more to build, while the other two, still at four houses,
    // may each take theirs.
    EXPECT_FALSE(Free(m, g.group[0]));
    EXPECT_TRUE(Free(m, g.group[1]));
    EXPECT_TRUE(Free(m, g.group[2]));
    // A purchase does not end the mode; the seat can go on building until it closes it.
    EXPECT_EQ(m.game->mIngameMode, IngameMode::Build);

    m.game->CloseBuildMode();
    EXPECT_EQ(m.game->mIngameMode, IngameMode::None);
    EXPECT_FALSE(m.scene.board->mBoardUI.mBuildWindow->ActiveSelf());
}

TEST(Building, EffectEndAfterTheModeClosedLeavesTheBoardAlone)
{
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    Match& m = g.m;
    // Opened directly, with no button, because only the order of the mode's end and the effect's
    // end matters here.
    m.game->BuildMode();
    Completion done;
    m.game->OnBuildHousesAndHotel(g.T(0), g.group[0], 100, 100, 1, false, 0, done.Make());
    // The job is handed on at once, before the effect ends.
    EXPECT_EQ(done.calls, 1);
    // Closes the mode while the effect is still running, so its end arrives on a board with no
    // mode. A refresh at that point would cover tiles that nothing would uncover again.
    m.game->CloseBuildMode();
    m.Run(5.0);
    // Still 1: the end of the effect must not complete the same job a second time.
    EXPECT_EQ(done.calls, 1);
    for (int id : g.group)
    {
        EXPECT_TRUE(Free(m, id)) << id;
    }
}

TEST(Building, TooLittleMoneyOpensTheInsufficientWindowAndChangesNothing)
{
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    Match& m = g.m;
    // One short of the cost of 100, the largest amount that must still be refused.
    m.Seat(0).mMoney = 99;
    m.game->BuildMode();
    const std::size_t lines = m.Log().size();
    TapTile(m, g.group[0]);
    const BoardUI& ui = m.scene.board->mBoardUI;
    // The build window gives way to the other one, yet the mode stays Build. Whatever leaves the
    // mode from here has to deal with both windows.
    EXPECT_FALSE(ui.mBuildWindow->ActiveSelf());
    EXPECT_TRUE(ui.mInsufficientMoneyWindow->ActiveSelf());
    EXPECT_EQ(m.game->mIngameMode, IngameMode::Build);
    EXPECT_EQ(m.Money(0), 99);
    EXPECT_EQ(g.T(0)->mHouses, 0);
    EXPECT_EQ(m.Log().size(), lines);
}

// A construction cost and what one sale pays back, the same for a house and for a hotel.
struct SellCase
{
    int construction;
    int back;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in a failure, so
// it has to stay in the same namespace as SellCase.
void PrintTo(const SellCase& c, std::ostream* os)
{
    *os << "construction " << c.construction << " sells back for " << c.back;
}
class SellBack : public ::testing::TestWithParam<SellCase>
{
};

TEST_P(SellBack, HalfTheConstructionCostAndTheEvenSellRule)
{
    const SellCase c = GetParam();
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    Match& m = g.m;
    SetConstruction(m, g.group, c.construction);
    // All three tiles have four houses and the first two a hotel on top, so one setup covers both
    // halves of the sell rule.
    for (std::size_t i = 0; i < 3; ++i)
    {
        g.T(i)->mHouses = 4;
    }
    g.T(0)->mHasHotel = true;
    g.T(1)->mHasHotel = true;

    m.scene.board->mBoardUI.mSellButton->onClick.Invoke();
    EXPECT_TRUE(Free(m, g.group[0]));
    EXPECT_TRUE(Free(m, g.group[1]));
    EXPECT_FALSE(Free(m, g.group[2])); // hotels go first

    TapTile(m, g.group[0]);
    // With a cost of 150 the seat goes from 1000 to 1075, with 75 to 1037.
    EXPECT_EQ(m.Money(0), 1000 + c.back);
    EXPECT_FALSE(g.T(0)->mHasHotel);
    EXPECT_EQ(g.T(0)->mHouses, 4);
    EXPECT_EQ(m.Count("sold a Hotel at"), 1);
    // A hotel still stands in the group: only it may go next.
    EXPECT_FALSE(Free(m, g.group[0]));
    EXPECT_TRUE(Free(m, g.group[1]));

    // The last hotel goes, which leaves the levels at 4, 4, 4 and makes every tile sellable.
    TapTile(m, g.group[1]);
    // No hotel left: any tile with the most houses loses one.
    for (int id : g.group)
    {
        EXPECT_TRUE(Free(m, id)) << id;
    }
    TapTile(m, g.group[2]);
    // Each of the three sales is rounded on its own: at a cost of 75 they bring 3 * 37 = 111, so
    // 1111, and not the 112 that rounding the sum would give.
    EXPECT_EQ(m.Money(0), 1000 + 3 * c.back);
    EXPECT_EQ(g.T(2)->mHouses, 3);
    ASSERT_FALSE(m.Log().empty());
    // New lines go to the front of the log, so this is the sale just made.
    EXPECT_NE(m.Log().front().find(" sold a house at "), std::string::npos) << m.Log().front();
    // Levels are now 4, 4, 3, and only tiles with the most houses may sell, so the third has to
    // wait.
    EXPECT_FALSE(Free(m, g.group[2]));
}

// The odd cost is the one that matters: half of 75 is 37.5, and the bank pays 37.
INSTANTIATE_TEST_SUITE_P(Costs, SellBack, ::testing::Values(SellCase{150, 75}, SellCase{75, 37}));

TEST(Mortgage, HalfThePriceAndRedeemAtTheMortgageTimesOnePointOne)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Start();
    const int station = FirstOfType(m, TileTypes::Station);
    ASSERT_GE(station, 0);
    m.Give(0, station);
    // A reference into the game's table, so the name and amounts below are the ones the game
    // itself uses.
    const Property& price = m.game->mProperties[static_cast<std::size_t>(station)];
    const int mortgage = price.mBuyout / 2;
    ASSERT_EQ(price.mMortgageValue, mortgage);
    // Multiplying before dividing keeps the fraction until the end: a mortgage of 75 gives 825 /
    // 10 = 82, while dividing first would give 77.
    const int redeem = mortgage * 11 / 10;
    ASSERT_EQ(price.mRedeemValue, redeem);

    m.scene.board->mBoardUI.mMortgageButton->onClick.Invoke();
    EXPECT_TRUE(Free(m, station));
    TapTile(m, station);
    EXPECT_EQ(m.Money(0), 1000 + mortgage);
    EXPECT_EQ(m.TileAt(station)->mCard->mCardState, CardState::InMortgage);
    EXPECT_EQ(m.Count("mortgaged " + price.mName + " for "), 1);
    EXPECT_FALSE(Free(m, station)); // the refresh follows the new state
    m.Run(5.0);

    // Too little money to redeem: the insufficient window, nothing else.
    m.Seat(0).mMoney = redeem - 1;
    m.scene.board->mBoardUI.mRedeemButton->onClick.Invoke();
    // The tile is free although the seat cannot pay: the overlay follows the card's state, and the
    // money is checked only at the tap.
    EXPECT_TRUE(Free(m, station));
    TapTile(m, station);
    EXPECT_TRUE(m.scene.board->mBoardUI.mInsufficientMoneyWindow->ActiveSelf());
    EXPECT_EQ(m.TileAt(station)->mCard->mCardState, CardState::InMortgage);
    EXPECT_EQ(m.Money(0), redeem - 1);

    m.Seat(0).mMoney = 500;
    // The mode is opened afresh after the refused attempt, and the same tap now goes through.
    m.game->RedeemMode();
    TapTile(m, station);
    EXPECT_EQ(m.Money(0), 500 - redeem);
    EXPECT_EQ(m.TileAt(station)->mCard->mCardState, CardState::InPlay);
    EXPECT_EQ(m.Count("redeemed " + price.mName + " for "), 1);
    // Back in play, the card has nothing left to redeem, so its tile is covered again.
    EXPECT_FALSE(Free(m, station));
}

TEST(BuildingLines, ALineThatDoesNotFitChangesNothingAndCompletes)
{
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    Match& m = g.m;
    GameManager& gm = *m.game;
    const int a = g.group[0];
    const int station = FirstOfType(m, TileTypes::Station);
    m.Give(0, station);
    // Seat 0 gets one city of a two-city group, so it owns the tile but not the group, which is
    // what the incomplete group case needs.
    Tile* other = m.TileAt(GroupOf(m, 2).front()); // a group seat 0 does not hold
    m.Give(0, other->mTileID);
    // Levels 0, 1, 0 serve several cases at once: a second house on this tile is uneven, there is
    // a house to sell at a wrong price, and no card of the group may be mortgaged.
    g.T(1)->mHouses = 1; // the group's lowest level is 0 now

    // One replayed call with the text that names it in a failure. The completion is passed in, so
    // the loop can count how often each call finishes.
    struct Line
    {
        const char* what;
        std::function<void(JobQueueComplete)> apply;
    };
    // The arguments run tile, tile index, amount for a house, amount for a hotel, number of
    // houses, hotel flag, seat. The fitting amounts are 100 to build and 50 to sell. The lambdas
    // capture by reference, so they may only run while this test's locals are alive.
    const std::vector<Line> lines = {
        {"house at a wrong cost",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(g.T(0), a, 1, 100, 1, false, 0, d); }},
        {"hotel on no houses",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(g.T(0), a, 0, 100, 0, true, 0, d); }},
        {"two houses at once",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(g.T(0), a, 100, 100, 2, false, 0, d); }},
        {"uneven build",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(g.T(1), g.group[1], 100, 100, 1, false, 0, d); }},
        {"seat not the owner",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(g.T(0), a, 100, 100, 1, false, 1, d); }},
        {"incomplete group", [&](JobQueueComplete d)
         { gm.OnBuildHousesAndHotel(other, other->mTileID, 100, 100, 1, false, 0, d); }},
        {"no tile",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(nullptr, 999, 100, 100, 1, false, 0, d); }},
        {"index of another tile",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(g.T(0), g.group[2], 100, 100, 1, false, 0, d); }},
        {"seat off the table",
         [&](JobQueueComplete d) { gm.OnBuildHousesAndHotel(g.T(0), a, 100, 100, 1, false, 9, d); }},
        {"sell where nothing stands",
         [&](JobQueueComplete d) { gm.OnSellHousesAndHotel(g.T(0), a, 50, 0, 1, false, 0, d); }},
        {"sell at a wrong price",
         [&](JobQueueComplete d) { gm.OnSellHousesAndHotel(g.T(1), g.group[1], 500, 0, 1, false, 0, d); }},
        {"sell a hotel that is not there",
         [&](JobQueueComplete d) { gm.OnSellHousesAndHotel(g.T(1), g.group[1], 0, 50, 0, true, 0, d); }},
        {"mortgage a built-on group", [&](JobQueueComplete d) { gm.OnMortgageCard(g.T(0), 0, d); }},
        {"mortgage another's card", [&](JobQueueComplete d) { gm.OnMortgageCard(m.TileAt(station), 1, d); }},
        {"redeem a card in play", [&](JobQueueComplete d) { gm.OnRedeemCard(m.TileAt(station), 0, d); }},
        {"redeem no tile", [&](JobQueueComplete d) { gm.OnRedeemCard(nullptr, 0, d); }},
    };
    // All lines run on one match, so the full state is checked after each; a change that slipped
    // through would otherwise upset the cases behind it.
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.what);
        const std::size_t logLines = m.Log().size();
        Completion done;
        line.apply(done.Make());
        // A refused line still has to complete, exactly once, or the job queue would never move on
        // to the next one.
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(m.Money(0), 1000);
        // Seat 1 is checked too, because some lines name it as the one acting.
        EXPECT_EQ(m.Money(1), 1000);
        EXPECT_EQ(g.T(0)->mHouses, 0);
        EXPECT_EQ(g.T(1)->mHouses, 1);
        EXPECT_FALSE(g.T(0)->mHasHotel || g.T(1)->mHasHotel);
        EXPECT_EQ(m.TileAt(station)->mCard->mCardState, CardState::InPlay);
        EXPECT_EQ(m.Log().size(), logLines);
    }

    // The fitting line does act, and completes once.
    Completion done;
    // Differs from the wrong-cost case only in the amount, 100 in place of 1, which shows that the
    // amount was the reason for that refusal.
    gm.OnBuildHousesAndHotel(g.T(0), a, 100, 100, 1, false, 0, done.Make());
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(m.Money(0), 900);
    EXPECT_EQ(g.T(0)->mHouses, 1);
}

TEST(BuildingLines, OnlineATapSendsOneLineAndTheReplayAppliesIt)
{
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    Match& m = g.m;
    m.game->mMode = MatchMode::OnlineMultiplayer;
    m.game->BuildMode();
    TapTile(m, g.group[0]);
    // 900 and not 800: the tap only sends the line and the replay applies it. Acting in both
    // places would charge the seat twice.
    EXPECT_EQ(m.Money(0), 900);
    EXPECT_EQ(g.T(0)->mHouses, 1);
    EXPECT_TRUE(m.scene.photon->mPhotonQueue.empty());

    // A line from another device that does not fit leaves the queue as well.
    m.scene.photon->OnBuildHousesAndHotel(g.group[1], 5, 5, 1, false, 0);
    m.scene.photon->OnMortgageCard(g.group[2], 0);
    // A refused line that never completed would stay in the queue and hold back every line behind
    // it.
    EXPECT_TRUE(m.scene.photon->mPhotonQueue.empty());
    EXPECT_EQ(m.Money(0), 900);
    EXPECT_EQ(g.T(1)->mHouses, 0);
    EXPECT_EQ(m.TileAt(g.group[2])->mCard->mCardState, CardState::InPlay);
}

TEST(BuildingLines, SellMortgageAndRedeemRefreshTheBoardOnlyWhileTheirModeIsOpen)
{
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    Match& m = g.m;
    GameManager& gm = *m.game;
    const int station = FirstOfType(m, TileTypes::Station);
    m.Give(0, station);
    g.T(0)->mHouses = 1;
    // True when no tile on the board has its overlay up, which is how the board looks with no mode
    // open.
    auto allFree = [&]
    {
        for (int id = 0; id < m.scene.board->TileCount(); ++id)
        {
            if (!Free(m, id))
            {
                return false;
            }
        }
        return true;
    };
    ASSERT_EQ(gm.mIngameMode, IngameMode::None);
    ASSERT_TRUE(allFree());

    // Lines replayed after the seat closed its mode: the board stays as it is.
    gm.OnSellHousesAndHotel(g.T(0), g.group[0], 50, 0, 1, false, 0, nullptr);
    EXPECT_EQ(m.Money(0), 1050);
    EXPECT_TRUE(allFree());
    gm.OnMortgageCard(m.TileAt(station), 0, nullptr);
    EXPECT_TRUE(allFree());
    // Lets the mortgage effect run out before the same card is redeemed.
    m.Run(5.0);
    gm.OnRedeemCard(m.TileAt(station), 0, nullptr);
    EXPECT_EQ(m.TileAt(station)->mCard->mCardState, CardState::InPlay);
    EXPECT_TRUE(allFree());

    // A redemption replayed while another mode is open keeps that mode's overlay.
    gm.OnMortgageCard(m.TileAt(station), 0, nullptr);
    m.Run(5.0);
    gm.BuildMode();
    gm.OnRedeemCard(m.TileAt(station), 0, nullptr);
    for (int id = 0; id < m.scene.board->TileCount(); ++id)
    {
        // After the sale all three cities are at level 0, so build mode leaves exactly those free.
        // The redeemed station has to stay covered, as a refresh for redeeming would show a
        // different set.
        const bool inGroup = std::find(g.group.begin(), g.group.end(), id) != g.group.end();
        EXPECT_EQ(Free(m, id), inGroup) << id;
    }
}

// Leaving a board mode by any road leaves the board as closing the mode does: no overlay, no
// marker, the mode's window shut, and the next seat can preview a card again.
namespace
{
// The ways out of a mode. The two with too little money first fail a purchase, so the insufficient
// window is open on top of a mode that has not ended.
enum class Road
{
    Roll,
    EndOfTurn,
    TooLittleMoneyThenEndOfTurn,
    TooLittleMoneyThenBackKey,
};

struct ModeRoad
{
    // Used both in failure messages and as the test's name, so it has to be unique and made of
    // letters and digits only.
    const char* name;
    IngameMode mode;
    Road road;
};

// Kept in the namespace of ModeRoad so that GoogleTest finds it when it prints a parameter.
void PrintTo(const ModeRoad& c, std::ostream* os)
{
    *os << c.name;
}

class LeavingAMode : public ::testing::TestWithParam<ModeRoad>
{
};

void OpenMode(GameManager& game, IngameMode mode)
{
    switch (mode)
    {
    case IngameMode::Build:
        game.BuildMode();
        break;
    case IngameMode::Sell:
        game.SellMode();
        break;
    case IngameMode::Mortgage:
        game.MortgageMode();
        break;
    // Stands for Redeem. Any other value, None included, would open redeem mode as well, so a new
    // mode needs its own case here and in ModeWindow.
    default:
        game.RedeemMode();
        break;
    }
}

// Has to pair modes and windows just as OpenMode does, or the test would look at a window that was
// never opened.
engine::Object* ModeWindow(const BoardUI& ui, IngameMode mode)
{
    switch (mode)
    {
    case IngameMode::Build:
        return ui.mBuildWindow.Get();
    case IngameMode::Sell:
        return ui.mSellWindow.Get();
    case IngameMode::Mortgage:
        return ui.mMortgageWindow.Get();
    default:
        return ui.mRedeemWindow.Get();
    }
}

bool Shown(const engine::Ref<engine::Object>& o)
{
    // An empty reference counts as not shown, so a marker that the scene does not have passes the
    // check.
    return o && o->ActiveSelf();
}
} // namespace

TEST_P(LeavingAMode, ClearsTheBoardAsClosingTheModeDoes)
{
    const ModeRoad& c = GetParam();
    GroupMatch g;
    ASSERT_TRUE(g.m.ok);
    Match& m = g.m;
    // This also leaves group[1] at the lowest level, so the tap further down lands on a tile that
    // build mode allows.
    g.T(0)->mHouses = 1; // something to sell
    const int station = FirstOfType(m, TileTypes::Station);
    m.Give(0, station);
    m.Mortgage(station); // something to redeem
    const BoardUI& ui = m.scene.board->mBoardUI;

    OpenMode(*m.game, c.mode);
    ASSERT_EQ(m.game->mIngameMode, c.mode);
    int blocked = 0;
    for (int id = 0; id < m.scene.board->TileCount(); ++id)
    {
        blocked += Free(m, id) ? 0 : 1;
    }
    // Without this the check that every tile is free at the end could pass for a mode that never
    // covered anything.
    ASSERT_GT(blocked, 30) << "the mode blocks the tiles the seat may not act on";

    const bool tooLittle =
        c.road == Road::TooLittleMoneyThenEndOfTurn || c.road == Road::TooLittleMoneyThenBackKey;
    if (tooLittle)
    {
        // Less than the 100 a house costs, so the tap opens the insufficient window and the mode
        // stays open beneath it.
        m.Seat(0).mMoney = 10;
        TapTile(m, g.group[1]);
        ASSERT_TRUE(ui.mInsufficientMoneyWindow->ActiveSelf());
        ASSERT_EQ(m.game->mIngameMode, c.mode);
    }
    if (c.road == Road::Roll)
    {
        // Rolls without closing the mode first, so the roll itself has to clear the board.
        m.Roll(1, 2);
    }
    else if (c.road == Road::TooLittleMoneyThenBackKey)
    {
        // The window's own close control, then the back key leaves the mode.
        m.scene.board->CloseInsufficientFundBoard();
        // Closing the window alone does not uncover the board, so the back key still has something
        // to clear.
        ASSERT_FALSE(Free(m, g.group[2]));
        m.scene.ui->OnBackFromGame();
    }
    else
    {
        // Ends the turn with the mode still open; seat 1 must not inherit the overlays of seat 0.
        m.game->OnEndTurn(false, false, nullptr);
        ASSERT_EQ(m.game->mActiveID, 1);
    }

    EXPECT_EQ(m.game->mIngameMode, IngameMode::None);
    EXPECT_FALSE(ModeWindow(ui, c.mode)->ActiveSelf());
    EXPECT_FALSE(Shown(m.scene.board->mExtraBoardOverlay));
    for (int seat = 0; seat < 2; ++seat)
    {
        // Both pawns are checked, since the mode hides pawns and a forgotten one would be missing
        // for the rest of the match.
        EXPECT_TRUE(m.PieceOf(seat)->pieceObject->ActiveSelf()) << "pawn of seat " << seat;
    }
    for (int id = 0; id < m.scene.board->TileCount(); ++id)
    {
        Tile* t = m.TileAt(id);
        EXPECT_TRUE(Free(m, id)) << "tile " << id;
        EXPECT_FALSE(Shown(t->mConstructionObject)) << "tile " << id;
        EXPECT_FALSE(Shown(t->mDestructionObject)) << "tile " << id;
    }
    // Only on these roads has the turn passed to seat 1, so only here can its tap be tested.
    if (c.road == Road::EndOfTurn || c.road == Road::TooLittleMoneyThenEndOfTurn)
    {
        // The next seat previews a card with a tap.
        TapTile(m, g.group[2]);
        // A previewed card is moved under the preview parent. A leftover mode or overlay would
        // make the tap do something else, and the card would stay where it was.
        EXPECT_EQ(g.T(2)->mCard->GetObject().Parent(), ui.mPreviewParent.Get());
    }
}

// Every mode is paired with a roll and with the end of the turn. The roads with too little money
// use Build alone, as the tap they make on group[1] costs money only in that mode. The lambda
// turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    EveryModeAndRoad, LeavingAMode,
    ::testing::Values(ModeRoad{"BuildThenRoll", IngameMode::Build, Road::Roll},
                      ModeRoad{"SellThenRoll", IngameMode::Sell, Road::Roll},
                      ModeRoad{"MortgageThenRoll", IngameMode::Mortgage, Road::Roll},
                      ModeRoad{"RedeemThenRoll", IngameMode::Redeem, Road::Roll},
                      ModeRoad{"BuildThenEndOfTurn", IngameMode::Build, Road::EndOfTurn},
                      ModeRoad{"SellThenEndOfTurn", IngameMode::Sell, Road::EndOfTurn},
                      ModeRoad{"MortgageThenEndOfTurn", IngameMode::Mortgage, Road::EndOfTurn},
                      ModeRoad{"RedeemThenEndOfTurn", IngameMode::Redeem, Road::EndOfTurn},
                      ModeRoad{"BuildWithTooLittleMoneyThenEndOfTurn", IngameMode::Build,
                               Road::TooLittleMoneyThenEndOfTurn},
                      ModeRoad{"BuildWithTooLittleMoneyThenBackKey", IngameMode::Build,
                               Road::TooLittleMoneyThenBackKey}),
    [](const ::testing::TestParamInfo<ModeRoad>& info) { return std::string(info.param.name); });
