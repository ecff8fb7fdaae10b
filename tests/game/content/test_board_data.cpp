/*
 * Checks the board files the game ships and the reader that turns them into BoardData. The first
 * group loads each shipped board through BoardDataReader and tests its shape, prices, rents, names
 * and taxes, and that the tiles the moving cards lead to carry the names used in the log lines.
 * The second group takes the valid 36-tile board, breaks one thing in a copy and expects the exact
 * error text back. The last test pins the card destinations on both ring sizes, on which the
 * reader's own destination checks and the name checks depend.
 */
#include "engine/Json.h"
#include "engine/Resources.h"
#include "match/DeckData.h"
#include "scene/BoardData.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace QBX::Tessera::Landvell;
using GameProvix::Group;
using GameProvix::TileTypes;

namespace
{

// tilesPerSide counts the tiles between two corners, not the corners themselves. The ring
// therefore has 4 * n + 4 tiles: 40 for 9 per side and 36 for 8.
struct ShippedBoard
{
    const char* resource;
    int tilesPerSide;
};

// Several tests walk this table, so a board added here comes under the same checks of size,
// prices, rents and taxes.
const ShippedBoard kShippedBoards[] = {
    {"boards/Provix_OriginalBoard", 9},
    {"boards/Tarskel_OriginalBoard", 9},
    {"boards/Landvell_OriginalBoard", 9},
    {"boards/8Board", 8},
};

// Uses EXPECT because ASSERT needs a function that returns void. On failure the test is marked as
// failed and the caller gets an empty board, so that loops over its tiles do nothing.
BoardData LoadOrFail(const char* resource)
{
    const BoardDataResult result = BoardDataReader::Load(resource);
    EXPECT_TRUE(result.Ok()) << result.mError;
    return result.Ok() ? *result.mBoard : BoardData{};
}

TEST(ShippedBoards, PassTheReader)
{
    for (const ShippedBoard& shipped : kShippedBoards)
    {
        SCOPED_TRACE(shipped.resource);
        const BoardDataResult result = BoardDataReader::Load(shipped.resource, shipped.tilesPerSide);
        ASSERT_TRUE(result.Ok()) << result.mError;
        EXPECT_TRUE(result.mError.empty());
        const BoardData& board = *result.mBoard;
        EXPECT_EQ(board.mTilesPerSide, shipped.tilesPerSide);
        EXPECT_EQ(board.TileCount(), 4 * shipped.tilesPerSide + 4);
        for (int k = 0; k < 4; ++k)
        {
            // A corner comes after each run of tiles, so corners stand n + 1 apart: 0, 10, 20, 30
            // with 9 per side and 0, 9, 18, 27 with 8.
            EXPECT_EQ(board.CornerIndex(k), k * (shipped.tilesPerSide + 1));
        }
        // Every colour group has a city, and a group can be completed by one seat.
        for (int g = static_cast<int>(Group::Brown); g <= static_cast<int>(Group::Blue); ++g)
        {
            // The loop counts through the enum values, so the colour groups must stay consecutive
            // from Brown to Blue. None and Utility are not meant to fall in between.
            EXPECT_GE(board.GroupCount(static_cast<Group>(g)), 2) << "group " << g;
        }
    }
}

TEST(ShippedBoards, EveryEditionFindsItsBoard)
{
    struct Case
    {
        int tilesPerSide;
        int skin;
        const char* resource;
    };
    // With 9 per side the skin picks the board: 0 and 5 have their own, 1 to 4 share one. With 8
    // per side there is a single board, and both skins tried lead to it.
    const Case cases[] = {
        {9, 0, "boards/Provix_OriginalBoard"},
        {9, 1, "boards/Landvell_OriginalBoard"},
        {9, 2, "boards/Landvell_OriginalBoard"},
        {9, 3, "boards/Landvell_OriginalBoard"},
        {9, 4, "boards/Landvell_OriginalBoard"},
        {9, 5, "boards/Tarskel_OriginalBoard"},
        {8, 0, "boards/8Board"},
        {8, 5, "boards/8Board"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resource);
        EXPECT_EQ(BoardDataReader::ResourceName(c.tilesPerSide, c.skin), c.resource);
        const BoardDataResult result = BoardDataReader::Load(c.tilesPerSide, c.skin);
        ASSERT_TRUE(result.Ok()) << result.mError;
        EXPECT_EQ(result.mBoard->mTilesPerSide, c.tilesPerSide);
    }
    // A size without a board gives an empty resource name. Load then reports the size that was
    // asked for, rather than a missing resource with a blank name.
    EXPECT_EQ(BoardDataReader::ResourceName(10, 1), "");
    const BoardDataResult none = BoardDataReader::Load(10, 1);
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(none.mError, "boards: no board has 10 tiles per side");
    EXPECT_EQ(BoardDataReader::Load("boards/NoSuchBoard").mError, "boards/NoSuchBoard: no such resource");
}

// The figures are typed by hand: a slip shows as a site cheaper than the one before it on the
// ring, or as a rent that does not rise with the buildings.
TEST(ShippedBoards, ValuesRiseAroundTheRingAndWithBuildings)
{
    for (const ShippedBoard& shipped : kShippedBoards)
    {
        SCOPED_TRACE(shipped.resource);
        const BoardData board = LoadOrFail(shipped.resource);
        // Starts again at 0 for each board, since prices are only compared along one ring.
        int lastPrice = 0;
        for (const BoardTileData& tile : board.mTiles)
        {
            if (tile.mType == TileTypes::Station)
            {
                // Starting at 1 compares each rent with the one before it. An empty list passes
                // here; the reader is what insists on 4 values for a station.
                for (std::size_t i = 1; i < tile.mRentValues.size(); ++i)
                {
                    EXPECT_GT(tile.mRentValues[i], tile.mRentValues[i - 1]) << "tile " << tile.mIndex;
                }
            }
            if (tile.mType != TileTypes::City)
            {
                // Stations, utilities and other tiles leave lastPrice alone, so a station between
                // two cities does not disturb the comparison of city prices.
                continue;
            }
            // Equal prices are allowed, because neighbouring cities may cost the same; only a drop
            // is a failure. Rents below must rise strictly.
            EXPECT_GE(tile.mBuyout, lastPrice) << "tile " << tile.mIndex;
            lastPrice = tile.mBuyout;
            for (std::size_t i = 1; i < tile.mRentValues.size(); ++i)
            {
                EXPECT_GT(tile.mRentValues[i], tile.mRentValues[i - 1]) << "tile " << tile.mIndex;
            }
        }
    }
}

TEST(ShippedBoards, NamesAreTheirOwnPerEditionFamily)
{
    const BoardData provix = LoadOrFail("boards/Provix_OriginalBoard");
    const BoardData tarskel = LoadOrFail("boards/Tarskel_OriginalBoard");
    const BoardData landvell = LoadOrFail("boards/Landvell_OriginalBoard");
    for (int i = 0; i < landvell.TileCount(); ++i)
    {
        // All three boards have 9 tiles per side, so the index is valid in each of them. Names are
        // compared place by place, which means a name reused at a different index on another board
        // is not noticed.
        const BoardTileData& tile = landvell.mTiles[static_cast<std::size_t>(i)];
        if (tile.mType == TileTypes::City || tile.mType == TileTypes::Station ||
            tile.mType == TileTypes::ElectricCompany || tile.mType == TileTypes::Waterworks)
        {
            EXPECT_NE(tile.mName, provix.mTiles[static_cast<std::size_t>(i)].mName) << "tile " << i;
            EXPECT_NE(tile.mName, tarskel.mTiles[static_cast<std::size_t>(i)].mName) << "tile " << i;
            // FindByName gives back one index per name. If two of these tiles shared a name, the
            // lookup for at least one of them would return the other's index and fail here.
            EXPECT_EQ(landvell.FindByName(tile.mName), i) << "names on one board are unique";
        }
    }
}

// The fixed log lines of the moving cards name these places; they must stand where the cards go.
struct FamilyPlaces
{
    const char* board;
    const char* chance1;
    const char* chance5;
    const char* chance12;
    const char* chance15;
    const char* chest14;
};

// The last two rows hold the same names although the rings differ in size. MAYFAIR stands at 39 on
// the 40-tile board and at 35 on the 36-tile one, so names are looked up through the destination
// and not by a fixed index.
const FamilyPlaces kFamilyPlaces[] = {
    {"boards/Provix_OriginalBoard", "HOWRAH STATION", "JAIPUR", "MUMBAI", "LUDHIANA", "GUWAHATI"},
    {"boards/Tarskel_OriginalBoard", "TERMINAL BIS SEMARANG", "BENGAWAN SOLO", "BRASTAGI", "KEBUN RAYA BOGOR",
     "MONAS"},
    {"boards/Landvell_OriginalBoard", "MARYLEBONE STATION", "TRAFALGAR SQUARE", "MAYFAIR", "PALL MALL",
     "OLD KENT ROAD"},
    {"boards/8Board", "MARYLEBONE STATION", "TRAFALGAR SQUARE", "MAYFAIR", "PALL MALL", "OLD KENT ROAD"},
};

TEST(ShippedBoards, LogLinePlacesStandOnTheCardDestinations)
{
    for (const FamilyPlaces& family : kFamilyPlaces)
    {
        SCOPED_TRACE(family.board);
        const BoardData board = LoadOrFail(family.board);
        const int n = board.TileCount();
        // Asks the deck code for the target on a ring of this size and returns the name found
        // there. A card without a fixed target fails the test and gives an empty name, so the
        // empty optional is never dereferenced.
        auto nameAt = [&](DeckKind deck, int id) -> std::string
        {
            const std::optional<int> target = DeckDataReader::FixedDestination(deck, id, n);
            EXPECT_TRUE(target.has_value()) << "card " << id;
            return target ? board.mTiles[static_cast<std::size_t>(*target)].mName : std::string();
        };
        EXPECT_EQ(nameAt(DeckKind::Chance, 0), "GO");
        EXPECT_EQ(nameAt(DeckKind::CommunityChest, 4), "GO");
        EXPECT_EQ(nameAt(DeckKind::Chance, 1), family.chance1);
        EXPECT_EQ(nameAt(DeckKind::Chance, 5), family.chance5);
        EXPECT_EQ(nameAt(DeckKind::Chance, 12), family.chance12);
        EXPECT_EQ(nameAt(DeckKind::Chance, 15), family.chance15);
        EXPECT_EQ(nameAt(DeckKind::CommunityChest, 14), family.chest14);
        // The jail, rest-tile and start lines name these.
        EXPECT_EQ(board.mTiles[static_cast<std::size_t>(board.CornerIndex(0))].mName, "GO");
        EXPECT_EQ(board.mTiles[static_cast<std::size_t>(board.CornerIndex(1))].mName, "JAIL");
        EXPECT_EQ(board.mTiles[static_cast<std::size_t>(board.CornerIndex(2))].mName, "FREE PARKING");
    }
}

TEST(ShippedBoards, TaxTilesPrintWhatTheyCharge)
{
    for (const ShippedBoard& shipped : kShippedBoards)
    {
        SCOPED_TRACE(shipped.resource);
        const BoardData board = LoadOrFail(shipped.resource);
        // The counters make sure that the checks inside the loop really ran: a board without a tax
        // tile would otherwise pass unnoticed.
        int income = 0;
        int super = 0;
        for (const BoardTileData& tile : board.mTiles)
        {
            if (tile.mType == TileTypes::IncomeTax)
            {
                ++income;
                EXPECT_EQ(tile.mCost, 200);
                EXPECT_EQ(tile.mName, "INCOME TAX");
            }
            if (tile.mType == TileTypes::SuperTax)
            {
                ++super;
                EXPECT_EQ(tile.mCost, 100);
                EXPECT_EQ(tile.mName, "SUPER TAX");
            }
        }
        EXPECT_EQ(income, 1);
        EXPECT_EQ(super, 1);
        // The card preview keeps the tax cards' titles by these ids on the 40-tile ring.
        if (board.TileCount() == 40)
        {
            EXPECT_EQ(board.mTiles[4].mType, TileTypes::IncomeTax);
            EXPECT_EQ(board.mTiles[38].mType, TileTypes::SuperTax);
        }
    }
}

TEST(ShippedBoards, ReaderKeepsTheTextsAsWritten)
{
    const BoardData board = LoadOrFail("boards/Landvell_OriginalBoard");
    // The last tile of the 40-tile ring. Text fields such as mTypeName, mGroupName and mRent must
    // stay as written beside the values parsed from them, so both forms are checked.
    const BoardTileData& mayfair = board.mTiles[39];
    EXPECT_EQ(mayfair.mIndex, 39);
    EXPECT_EQ(mayfair.mTypeName, "City");
    EXPECT_EQ(mayfair.mType, TileTypes::City);
    EXPECT_EQ(mayfair.mGroupName, "Blue");
    EXPECT_EQ(mayfair.mGroup, Group::Blue);
    EXPECT_EQ(mayfair.mRent, "29,145,405,1100,1450,1800");
    EXPECT_EQ(mayfair.mRentValues, (std::vector<int>{29, 145, 405, 1100, 1450, 1800}));
    EXPECT_EQ(mayfair.mBuyout, 380);
    EXPECT_EQ(mayfair.mConstruction, 180);
    const BoardTileData& water = board.mTiles[28];
    EXPECT_EQ(water.mType, TileTypes::Waterworks);
    EXPECT_EQ(water.mGroup, Group::Utility);
    // An empty Rent text becomes an empty list, not a list holding a single 0.
    EXPECT_TRUE(water.mRentValues.empty());
    EXPECT_EQ(board.GroupCount(Group::Blue), 2);
    EXPECT_EQ(board.GroupCount(Group::Red), 3);
}

// A valid 36-tile board to break one thing at a time.
class BrokenBoard : public testing::Test
{
  protected:
    void SetUp() override
    {
        // An ASSERT that fails in SetUp keeps the test body from running, so no test works on a
        // half-filled fixture.
        const std::optional<std::string> text = engine::Resources::LoadText("boards/8Board");
        ASSERT_TRUE(text.has_value());
        mText = *text;
        const engine::JsonResult parsed = engine::Json::Parse(mText);
        ASSERT_TRUE(parsed.Ok());
        mTree = parsed.Value();
        // The untouched text must pass under the same label. Only then can a refusal in the tests
        // below be put down to the one change they make.
        ASSERT_TRUE(BoardDataReader::Parse(mText, "boards/Test").Ok());
    }

    // The raw text serves the tests that cut or insert characters; the parsed tree serves those
    // that change single fields.
    std::string mText;
    engine::JsonValue mTree;
};

TEST_F(BrokenBoard, EachFaultIsRefusedNamingFileAndEntry)
{
    using Tree = engine::JsonValue;
    // breakIt edits the tree it is handed, and message is the whole error text, compared exactly.
    // Rewording an error in the reader therefore means changing it here too.
    struct Case
    {
        const char* what;
        std::function<void(Tree&)> breakIt;
        const char* message;
    };
    // Several rows break more than one rule, so they also pin the order of the checks. The 37th
    // tile is a copy of tile 2 with a wrong Index, yet the tile count is reported. Tiles are
    // numbered from 0 but rent values from 1: in "10,50,1x0,380,500,620" the bad piece is value 3.
    // The price 3000000000 is a whole number that lies above the 32-bit int limit of 2147483647.
    const std::vector<Case> cases = {
        {"one tile short", [](Tree& t) { t["Tiles"].erase(35); },
         "boards/Test: 35 tiles, a board has 36 (8 per side) or 40 (9 per side)"},
        {"one tile more", [](Tree& t) { t["Tiles"].push_back(t["Tiles"][2]); },
         "boards/Test: 37 tiles, a board has 36 (8 per side) or 40 (9 per side)"},
        {"no tiles", [](Tree& t) { t["Tiles"] = Tree::array(); },
         "boards/Test: 0 tiles, a board has 36 (8 per side) or 40 (9 per side)"},
        {"unknown type", [](Tree& t) { t["Tiles"][12]["Type"] = "Town"; },
         "boards/Test: tile 12: Type \"Town\" is not a tile kind"},
        {"type in the wrong case", [](Tree& t) { t["Tiles"][12]["Type"] = "city"; },
         "boards/Test: tile 12: Type \"city\" is not a tile kind"},
        {"short rent list", [](Tree& t) { t["Tiles"][12]["Rent"] = "10,50,140,380"; },
         "boards/Test: tile 12: Rent has 4 values, a City needs 6"},
        {"empty rent on a city", [](Tree& t) { t["Tiles"][12]["Rent"] = ""; },
         "boards/Test: tile 12: Rent has 0 values, a City needs 6"},
        {"short station rent", [](Tree& t) { t["Tiles"][5]["Rent"] = "20,45,90"; },
         "boards/Test: tile 5: Rent has 3 values, a Station needs 4"},
        {"rent on a utility", [](Tree& t) { t["Tiles"][11]["Rent"] = "4,10"; },
         "boards/Test: tile 11: Rent has 2 values, an ElectricCompany has none"},
        {"non-number in rent", [](Tree& t) { t["Tiles"][12]["Rent"] = "10,50,1x0,380,500,620"; },
         "boards/Test: tile 12: Rent \"10,50,1x0,380,500,620\": value 3 \"1x0\" is not a whole number of 0 "
         "or more"},
        {"negative rent", [](Tree& t) { t["Tiles"][12]["Rent"] = "-10,50,140,380,500,620"; },
         "boards/Test: tile 12: Rent \"-10,50,140,380,500,620\": value 1 \"-10\" is not a whole number of 0 "
         "or more"},
        {"blank in rent", [](Tree& t) { t["Tiles"][12]["Rent"] = "10, 50,140,380,500,620"; },
         "boards/Test: tile 12: Rent \"10, 50,140,380,500,620\": value 2 \" 50\" is not a whole number of 0 "
         "or more"},
        {"empty rent piece", [](Tree& t) { t["Tiles"][12]["Rent"] = "10,50,,380,500,620"; },
         "boards/Test: tile 12: Rent \"10,50,,380,500,620\": value 3 is empty"},
        {"rent too large", [](Tree& t) { t["Tiles"][12]["Rent"] = "10,50,140,380,500,99999999999"; },
         "boards/Test: tile 12: Rent \"10,50,140,380,500,99999999999\": value 6 \"99999999999\" is too "
         "large"},
        {"rent as a number", [](Tree& t) { t["Tiles"][12]["Rent"] = 10; },
         "boards/Test: tile 12: Rent is a number, not a text"},
        {"missing field", [](Tree& t) { t["Tiles"][3].erase("Cost"); },
         "boards/Test: tile 3: Cost is missing"},
        {"missing name", [](Tree& t) { t["Tiles"][3].erase("Name"); },
         "boards/Test: tile 3: Name is missing"},
        {"price as text", [](Tree& t) { t["Tiles"][3]["Buyout"] = "60"; },
         "boards/Test: tile 3: Buyout is a text, not a number"},
        {"negative price", [](Tree& t) { t["Tiles"][3]["Buyout"] = -60; },
         "boards/Test: tile 3: Buyout is -60, it cannot be negative"},
        {"fractional price", [](Tree& t) { t["Tiles"][3]["Buyout"] = 60.5; },
         "boards/Test: tile 3: Buyout is 60.5, not a whole number"},
        {"price too large", [](Tree& t) { t["Tiles"][3]["Buyout"] = 3000000000u; },
         "boards/Test: tile 3: Buyout is 3000000000, too large"},
        {"city without a price", [](Tree& t) { t["Tiles"][3]["Buyout"] = 0; },
         "boards/Test: tile 3: a City needs a Buyout above 0"},
        {"city without a house cost", [](Tree& t) { t["Tiles"][3]["Construction"] = 0; },
         "boards/Test: tile 3: a City needs a Construction cost above 0"},
        {"city without a name", [](Tree& t) { t["Tiles"][3]["Name"] = ""; },
         "boards/Test: tile 3: a City needs a Name"},
        {"price on a chance tile", [](Tree& t) { t["Tiles"][7]["Buyout"] = 100; },
         "boards/Test: tile 7: a Chance is not for sale, Buyout must be 0, not 100"},
        {"house cost on a station", [](Tree& t) { t["Tiles"][5]["Construction"] = 50; },
         "boards/Test: tile 5: a Station has no buildings, Construction must be 0, not 50"},
        {"tax that differs from the charge", [](Tree& t) { t["Tiles"][4]["Cost"] = 150; },
         "boards/Test: tile 4: an IncomeTax charges 200, Cost must say so, not 150"},
        {"tax on a city", [](Tree& t) { t["Tiles"][3]["Cost"] = 20; },
         "boards/Test: tile 3: a City charges no tax, Cost must be 0, not 20"},
        {"index out of place", [](Tree& t) { t["Tiles"][5]["Index"] = 6; },
         "boards/Test: tile 5: Index is 6, it must equal the tile's place 5"},
        {"index as text", [](Tree& t) { t["Tiles"][5]["Index"] = "5"; },
         "boards/Test: tile 5: Index is a text, not a number"},
        {"unknown group", [](Tree& t) { t["Tiles"][3]["Group"] = "Purple"; },
         "boards/Test: tile 3: Group \"Purple\" is not a group"},
        {"city without a colour group", [](Tree& t) { t["Tiles"][3]["Group"] = "None"; },
         "boards/Test: tile 3: a City needs a colour group from Brown to Blue, not None"},
        {"city in the utility group", [](Tree& t) { t["Tiles"][3]["Group"] = "Utility"; },
         "boards/Test: tile 3: a City needs a colour group from Brown to Blue, not Utility"},
        {"station in a colour group", [](Tree& t) { t["Tiles"][5]["Group"] = "Red"; },
         "boards/Test: tile 5: a Station is in group None, not Red"},
        {"utility outside its group", [](Tree& t) { t["Tiles"][26]["Group"] = "None"; },
         "boards/Test: tile 26: a Waterworks is in group Utility, not None"},
        {"corner of the wrong kind", [](Tree& t) { t["Tiles"][9]["Type"] = "Restroom"; },
         "boards/Test: tile 9: this corner is a Jail, not a Restroom"},
        {"start tile moved off its corner", [](Tree& t) { t["Tiles"][0]["Type"] = "Chance"; },
         "boards/Test: tile 0: this corner is a Go, not a Chance"},
        {"corner kind between corners", [](Tree& t) { t["Tiles"][7]["Type"] = "GotoJail"; },
         "boards/Test: tile 7: a GotoJail belongs in a corner, not between them"},
        {"tile that is not an object", [](Tree& t) { t["Tiles"][7] = 7; },
         "boards/Test: tile 7: is a number, not an object"},
        {"card destination of the wrong kind",
         [](Tree& t)
         {
             // Tile 14 is where Chance card 1 leads on the 36-tile ring. The station is turned
             // into a complete City with six rents, a colour group and a building cost, so that
             // the destination rule is the only one left to refuse it.
             Tree& tile = t["Tiles"][14];
             tile["Type"] = "City";
             tile["Group"] = "Orange";
             tile["Rent"] = "13,65,180,495,650,805";
             tile["Construction"] = 90;
         },
         "boards/Test: tile 14: chance card 1 moves here, so it must be a Station, not a City"},
        {"card destination that is a chance tile",
         [](Tree& t)
         {
             // The whole tile is replaced by a well-formed Chance tile with its Index still 1.
             // Changing only the Type would leave a price and a rent behind, and the reader could
             // stop at those instead.
             t["Tiles"][1] = {{"Index", 1}, {"Type", "Chance"},  {"Name", "CHANCE"}, {"Buyout", 0},
                              {"Rent", ""}, {"Construction", 0}, {"Group", "None"},  {"Cost", 0}};
         },
         "boards/Test: tile 1: community-chest card 14 moves here, so it must be a City, not a Chance"},
        {"more stations than rent entries",
         [](Tree& t)
         {
             // A fifth, otherwise valid station. Tile 24 is no card's destination on this ring
             // (those are 0, 1, 10, 14, 22 and 35), so the refusal comes from the station count: a
             // rent list of 4 values has no entry for a fifth.
             Tree& tile = t["Tiles"][24];
             tile["Type"] = "Station";
             tile["Group"] = "None";
             tile["Rent"] = "20,45,90,180";
             tile["Construction"] = 0;
         },
         "boards/Test: 5 stations, a Station's rent list covers 4"},
        {"tiles missing", [](Tree& t) { t.erase("Tiles"); }, "boards/Test: \"Tiles\" is missing"},
        {"tiles not a list", [](Tree& t) { t["Tiles"] = "none"; },
         "boards/Test: \"Tiles\" is a text, not a list"},
        {"top level a list",
         [](Tree& t) {
             // Replaces the root itself, so the reader has to check its kind before it looks for
             // "Tiles".
             t = Tree::array({1, 2});
         },
         "boards/Test: the file holds a list, not an object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy for every case keeps one fault from leaking into the next.
        engine::JsonValue tree = mTree;
        c.breakIt(tree);
        // The broken tree is written back to text, so each case takes the full way through Parse,
        // JSON step included.
        const BoardDataResult result = BoardDataReader::Parse(engine::Json::Dump(tree), "boards/Test");
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.mBoard.has_value());
        EXPECT_EQ(result.mError, c.message);
    }
}

TEST_F(BrokenBoard, WrongRingSizeForTheRowLengthAsked)
{
    // Without the third argument either ring size is accepted, as in SetUp. With it the tile count
    // must match: 9 per side asks for 4 * 9 + 4 = 40, and this board has 36.
    const BoardDataResult asNine = BoardDataReader::Parse(mText, "boards/8Board", 9);
    EXPECT_FALSE(asNine.Ok());
    EXPECT_EQ(asNine.mError, "boards/8Board: 36 tiles, a board of 9 per side has 40");
    EXPECT_TRUE(BoardDataReader::Parse(mText, "boards/8Board", 8).Ok());
    EXPECT_EQ(BoardDataReader::Parse(mText, "boards/8Board", 10).mError,
              "boards/8Board: no board has 10 tiles per side");
}

TEST_F(BrokenBoard, TruncatedOrEmptyTextIsRefused)
{
    // Cut at half, after one character, to nothing, and just before the last closing bracket. The
    // last cut leaves the tiles readable but the list open, and must still be refused as a whole.
    const std::vector<std::string> texts = {mText.substr(0, mText.size() / 2), mText.substr(0, 1), "",
                                            mText.substr(0, mText.rfind(']'))};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.size());
        const BoardDataResult result = BoardDataReader::Parse(text, "boards/Test");
        EXPECT_FALSE(result.Ok());
        // rfind with position 0 tests for a prefix. The line number that follows depends on where
        // the text was cut, so it is left out of the comparison.
        EXPECT_EQ(result.mError.rfind("boards/Test: not valid JSON: line ", 0), 0u) << result.mError;
    }
}

TEST_F(BrokenBoard, TheLenientCommaBeforeAClosingBracketIsAccepted)
{
    // The last closing bracket in the text is used, and inserting at its position puts the comma
    // directly in front of it. The reader must not count an extra, empty tile there, or the board
    // would have 37.
    const std::size_t close = mText.rfind(']');
    ASSERT_NE(close, std::string::npos);
    std::string text = mText;
    text.insert(close, ",");
    EXPECT_TRUE(BoardDataReader::Parse(text, "boards/Test").Ok());
}

TEST(CardDestinations, StandardRingTargetsAndTheirPlaceOnTheSmallRing)
{
    struct Case
    {
        DeckKind deck;
        int id;
        // An empty optional means that the card has no fixed tile to move to.
        std::optional<int> on40;
        std::optional<int> on36;
    };
    // On the small ring each side is one tile shorter, so a target loses one place for every full
    // side before it: 15 becomes 14, 24 becomes 22 and 39 becomes 35, while 1 stays 1. Ids outside
    // the listed cards, such as 16 and -1, give no destination instead of failing.
    const Case cases[] = {
        {DeckKind::Chance, 0, 0, 0},
        {DeckKind::Chance, 1, 15, 14},
        {DeckKind::Chance, 5, 24, 22},
        {DeckKind::Chance, 12, 39, 35},
        {DeckKind::Chance, 15, 11, 10},
        {DeckKind::CommunityChest, 4, 0, 0},
        {DeckKind::CommunityChest, 14, 1, 1},
        {DeckKind::Chance, 7, std::nullopt, std::nullopt},
        {DeckKind::Chance, 8, std::nullopt, std::nullopt},
        {DeckKind::CommunityChest, 13, std::nullopt, std::nullopt},
        {DeckKind::CommunityChest, 1, std::nullopt, std::nullopt},
        {DeckKind::Chance, 16, std::nullopt, std::nullopt},
        {DeckKind::Chance, -1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DeckDataReader::FixedDestination(c.deck, c.id, 40), c.on40);
        EXPECT_EQ(DeckDataReader::FixedDestination(c.deck, c.id, 36), c.on36);
        // 44 tiles would be 10 per side, a size no board has. Even the cards that lead to tile 0
        // on both known rings get no destination there.
        EXPECT_EQ(DeckDataReader::FixedDestination(c.deck, c.id, 44), std::nullopt);
    }
}

} // namespace
