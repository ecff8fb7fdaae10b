// Every reader of the editions registry sees the edition the scene plays: its settings (music,
// title), the board's special-tile pictures and the auction log's colours.

#include "game/match/test_game_fixture.h"

#include "common/GameSkins.h"
#include "engine/ui/Graphic.h"
#include "scene/AuctionHouse.h"

#include <ostream>

using namespace game_test;
using QbxUiFramework::GameSkinData;

namespace
{
// One test parameter. The name serves only as a readable label in test names and failure messages;
// the checks use the number.
struct EditionCase
{
    int edition;
    const char* name;
};

// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of
// EditionCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EditionCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditionReaders : public ::testing::TestWithParam<EditionCase>
{
};

// Returns a reference into the board, not a copy, so that the test can compare addresses.
const std::vector<std::string>& ExpectedSprites(const Board& board, int edition)
{
    // The position in this array is the edition number, so the order must not change and edition
    // has to be 0 to 5.
    const std::vector<std::string>* lists[] = {&board.mSpecialTileSprites,
                                               &board.mSpecialTileSprites_Halvane,
                                               &board.mSpecialTileSprites_Ravenor,
                                               &board.mSpecialTileSprites_Quarnet,
                                               &board.mSpecialTileSprites_Velmora_ZVQ,
                                               &board.mSpecialTileSprites_Tarskel};
    return *lists[edition];
}

// Editions 0 and 1 have a colour of their own; 2 to 5 share the last one.
engine::Color ExpectedOldLogColor(const AuctionHouse& auction, int edition)
{
    return edition == 0   ? auction.mOldLogColor
           : edition == 1 ? auction.mOldLogColor_Halvane
                          : auction.mOldLogColor_Landvell;
}
} // namespace

TEST_P(EditionReaders, SeeTheEditionTheSceneIsBuiltFor)
{
    const int edition = GetParam().edition;
    Match m(2, MatchMode::LocalMultiplayer, edition);
    ASSERT_TRUE(m.ok);
    ASSERT_EQ(static_cast<int>(LandvellConstants::Skin), edition);

    // The settings: the edition's own asset, as the music and the titles read it.
    ASSERT_NE(GameSkinData::gameSkin(), nullptr);
    EXPECT_EQ(GameSkinData::CurrentSkinIndex(), edition);
    // Looked up by index rather than through the current edition, so it is an independent value to
    // hold CurrentGameData against.
    const QbxUiFramework::GameData& own =
        GameSkinData::gameSkin()->skins[static_cast<std::size_t>(edition)].gameData;
    EXPECT_EQ(GameSkinData::CurrentGameData().backgroundMusicClip, own.backgroundMusicClip);
    EXPECT_EQ(GameSkinData::CurrentGameData().gameTitle, own.gameTitle);

    // The board's special-tile pictures.
    const Board& board = *m.scene.board;
    ASSERT_NE(board.SpecialTileSprites(), nullptr);
    // Compares pointers, so a list of another edition fails even when its contents happen to be
    // equal.
    EXPECT_EQ(board.SpecialTileSprites(), &ExpectedSprites(board, edition));

    // The auction log dims the earlier line in the edition's colour.
    AuctionHouse& auction = *m.scene.auction;
    engine::Object* first = auction.CreateLog("first", engine::Color::White());
    ASSERT_NE(first, nullptr);
    // The second line is what makes the first one old. The colour is therefore read from first,
    // and only after this call.
    auction.CreateLog("second", engine::Color::White());
    const auto* image = first->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), ExpectedOldLogColor(auction, edition));
}

// The names become part of the test names, where GoogleTest does not accept spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(AllSixEditions, EditionReaders,
                         ::testing::Values(EditionCase{0, "Provix"}, EditionCase{1, "Halvane"},
                                           EditionCase{2, "Ravenor"}, EditionCase{3, "Quarnet"},
                                           EditionCase{4, "Velmora"}, EditionCase{5, "Tarskel"}),
                         [](const ::testing::TestParamInfo<EditionCase>& info)
                         { return std::string(info.param.name); });

TEST(EditionChoice, FollowsALaterLoadAndIsDroppedOnReset)
{
    engine::Runtime rt;
    // Empties the registry so that the choice of edition 4 is made with nothing loaded. The reads
    // below must still report 4 and not the registry's own edition.
    GameSkinData::Clear();
    LandvellConstants::UseEdition(4); // before the registry is loaded
    EXPECT_EQ(GameSkinData::CurrentSkinIndex(), 4);
    EXPECT_EQ(GameSkinData::CurrentGameData().skinIndex, 4);
    EXPECT_EQ(LandvellConstants::Skin, LandvellConstants::Skins::Velmora);
    EXPECT_EQ(LandvellConstants::Currency, "$");

    LandvellConstants::UseEdition(0); // once it is loaded
    EXPECT_EQ(GameSkinData::CurrentSkinIndex(), 0);
    EXPECT_EQ(LandvellConstants::Currency, "`");

    // Edition 2 differs from the registry's own 0, so the checks after the reset can tell a
    // dropped choice from a kept one.
    LandvellConstants::UseEdition(2);
    LandvellConstants::ResetDefaults();
    EXPECT_EQ(GameSkinData::CurrentSkinIndex(), GameSkinData::gameSkin()->currentSkinIndex());
    EXPECT_EQ(GameSkinData::CurrentSkinIndex(), 0) << "the shipped registry's own edition";
    EXPECT_EQ(LandvellConstants::Skin, LandvellConstants::Skins::Provix);
    // Leaves no loaded registry behind for the tests that follow.
    GameSkinData::Clear();
}
