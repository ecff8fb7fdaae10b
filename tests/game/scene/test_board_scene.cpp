/*
 * Builds a board scene from a chosen edition and ring size, then checks the ring against
 * separately loaded board data, and the pieces, notification queue, dice, intro and tips by their
 * visible state. SceneFixture does the common setup: it builds the scene, prepares the players and
 * initialises the board. Animations advance only when a test steps the fixture's runtime, so
 * checks made before and after a step pin down when something changes. The tests reach directly
 * into the scene's public members instead of tapping through screens.
 */
#include "common/LandvellConstants.h"
#include "engine/Runtime.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/BoardData.h"
#include "scene/Dice.h"
#include "scene/GameSceneBuilder.h"
#include "scene/NotificationController.h"
#include "scene/Piece.h"
#include "scene/UIManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QBX::Tessera::Landvell;
using NT = BoardNotifications::NotificationType;

namespace
{
// A plain struct, not a gtest fixture, so a test can choose edition, ring size and seats when it
// creates one.
struct SceneFixture
{
    explicit SceneFixture(int edition, int tilesPerSide = 9, int seats = 4)
    {
        GameSceneOptions options;
        options.edition = edition;
        options.tilesPerSide = tilesPerSide;
        scene = GameSceneBuilder::Build(options);
        // The players are set up before InitBoard, and the same seat count goes to all three
        // places so that they agree.
        scene.game->InitPlayers(seats);
        scene.game->mPlayerCount = seats;
        // Kept for the test to assert on, since a constructor cannot use gtest's fatal assertions.
        built = scene.board->InitBoard(seats);
    }
    // LandvellConstants holds static values, such as the currency sign, that outlive a scene;
    // resetting them keeps one test's edition out of the next.
    ~SceneFixture() { LandvellConstants::ResetDefaults(); }
    // Declared before the scene so that it is destroyed after it.
    engine::Runtime runtime;
    GameScene scene;
    bool built = false;
};

struct EditionCase
{
    int edition;
    int tilesPerSide;
};

// The suite has no name generator, so its cases are only numbered; this text tells which edition
// and size failed.
void PrintTo(const EditionCase& c, std::ostream* os)
{
    *os << "edition " << c.edition << " with " << c.tilesPerSide << " tiles per side";
}

class BoardConstruction : public ::testing::TestWithParam<EditionCase>
{
};
} // namespace

TEST_P(BoardConstruction, RingMatchesTheBoardData)
{
    const EditionCase c = GetParam();
    SceneFixture f(c.edition, c.tilesPerSide);
    ASSERT_TRUE(f.built);
    Board& board = *f.scene.board;
    // Loaded again here, so the ring is compared with the data itself and not with what the board
    // kept of it.
    const auto data = BoardDataReader::Load(c.tilesPerSide, c.edition);
    ASSERT_TRUE(data.Ok()) << data.mError;
    // Four sides plus four corners: 4 * 9 + 4 = 40 tiles, or 4 * 8 + 4 = 36.
    const int ring = 4 * c.tilesPerSide + 4;
    ASSERT_EQ(board.TileCount(), ring);
    ASSERT_EQ(static_cast<int>(f.scene.game->mProperties.size()), ring);
    for (int i = 0; i < ring; ++i)
    {
        const BoardTileData& t = data.mBoard->mTiles[static_cast<std::size_t>(i)];
        Tile* tile = board.mTiles[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->mTileID, i);
        EXPECT_EQ(tile->GetObject().Name(), std::to_string(i));
        EXPECT_EQ(tile->mTileType, t.mType) << i;
        EXPECT_EQ(tile->mTileOwner, GameProvix::Owner::Banker);
        EXPECT_TRUE(board.IsBankOwned(i));
        // Only these four kinds count as property; for corners, taxes and the rest IsAPropertyTile
        // has to answer false.
        const bool property =
            t.mType == GameProvix::TileTypes::City || t.mType == GameProvix::TileTypes::Station ||
            t.mType == GameProvix::TileTypes::ElectricCompany || t.mType == GameProvix::TileTypes::Waterworks;
        EXPECT_EQ(board.IsAPropertyTile(i), property) << i;
        EXPECT_EQ(board.GetTileValue(i), t.mBuyout) << i;
        const std::string sign = LandvellConstants::Currency;
        if (t.mType == GameProvix::TileTypes::City)
        {
            EXPECT_EQ(board.GetCityName(i), t.mName);
            EXPECT_EQ(tile->mGroup, t.mGroup);
            EXPECT_EQ(tile->mTileValue->Text(), sign + std::to_string(t.mBuyout));
            EXPECT_EQ(tile->mDestructionValue->Text(), sign + std::to_string(t.mConstruction / 2));
        }
        else
        {
            // Stations and utilities can be bought but still belong to no colour group.
            EXPECT_EQ(tile->mGroup, GameProvix::Group::None) << i;
        }
        // Tax tiles show the cost field, not the buyout price that a street shows.
        if (t.mType == GameProvix::TileTypes::IncomeTax || t.mType == GameProvix::TileTypes::SuperTax)
        {
            EXPECT_EQ(tile->mTileValue->Text(), "PAY " + sign + std::to_string(t.mCost));
        }
    }
    for (int g = 0; g < 8; ++g)
    {
        EXPECT_EQ(board.GetGroupCounts(g), data.mBoard->GroupCount(static_cast<GameProvix::Group>(g))) << g;
    }
    // Corners at k(N+1), and ring tile 1 just left of corner 0 on the bottom row.
    for (int k = 0; k < 4; ++k)
    {
        // With 9 tiles per side the corners are 0, 10, 20 and 30; with 8 they are 0, 9, 18 and 27.
        EXPECT_EQ(board.mTiles[static_cast<std::size_t>(k * (c.tilesPerSide + 1))].Get(),
                  board.mCornerTiles[static_cast<std::size_t>(k)].Get());
    }
    const engine::Vector3 corner0 = board.mCornerTiles[0]->GetObject().Position();
    const engine::Vector3 tile1 = board.mTiles[1]->GetObject().Position();
    // The ring runs leftwards from corner 0, so tile 1 has the smaller x and the same y within
    // half a unit.
    EXPECT_LT(tile1.x, corner0.x);
    EXPECT_NEAR(tile1.y, corner0.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Editions, BoardConstruction,
                         ::testing::Values(EditionCase{0, 9}, EditionCase{1, 9}, EditionCase{2, 9},
                                           EditionCase{3, 9}, EditionCase{4, 9}, EditionCase{5, 9},
                                           EditionCase{0, 8}, EditionCase{3, 8}));

TEST(BoardPieces, OnePiecePerSeatOnTileZero)
{
    SceneFixture f(0, 9, 3);
    ASSERT_TRUE(f.built);
    for (int i = 0; i < 3; ++i)
    {
        Piece* piece = f.scene.game->mPlayers[static_cast<std::size_t>(i)].mPiece;
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->mTileID, 0);
        EXPECT_EQ(static_cast<int>(piece->PieceOwner), i);
        EXPECT_EQ(piece->GetObject().Name(), "Player" + std::to_string(i + 1));
        EXPECT_EQ(piece->GetObject().Parent(), f.scene.board->mTiles[0]->mTileContents.Get());
        EXPECT_EQ(piece->pieceColor->GetColor(), f.scene.game->mPlayerColor[static_cast<std::size_t>(i)]);
    }
    // Three seats were asked for, so the fourth player entry exists but has no piece.
    EXPECT_EQ(f.scene.game->mPlayers[3].mPiece, nullptr);
}

TEST(NotificationQueue, PlaysOneAtATimeFirstInFirstOut)
{
    SceneFixture f(0);
    Board& board = *f.scene.board;
    Player* p1 = &f.scene.game->mPlayers[0];
    Player* p2 = &f.scene.game->mPlayers[1];
    board.AddNotification(NT::PaidTax, p1, nullptr, nullptr, 200, "", nullptr, {});
    board.AddNotification(NT::GoToJail, p2, nullptr, nullptr, 0, "", nullptr, {});
    board.AddNotification(NT::PaidRent, p1, p2, nullptr, 50, "", nullptr, {});
    auto shown = [&](const engine::Ref<NotificationController>& p) { return p->mObject->ActiveSelf(); };
    const BoardNotifications& n = board.mBoardNotifications;
    // The first notification shows as soon as it is added, before any frame is stepped.
    EXPECT_TRUE(shown(n.mPaidTax));
    EXPECT_FALSE(shown(n.mGoToJail));
    EXPECT_EQ(n.mPaidTax->mCostLabel->Text(), "paid `200 to the bank.");
    f.runtime.StepSeconds(1.0);
    // The playing notification stays in the queue until it ends, so all three are still counted
    // after one second.
    EXPECT_EQ(board.mNotificationQueue.size(), 3u);
    // This step ends 2.4 s after the start, and the next two at 4.8 s and 7.2 s; each lands after
    // one more notification has finished.
    f.runtime.StepSeconds(1.4);
    EXPECT_FALSE(shown(n.mPaidTax));
    EXPECT_TRUE(shown(n.mGoToJail));
    EXPECT_FALSE(shown(n.mPaidRent));
    f.runtime.StepSeconds(2.4);
    EXPECT_TRUE(shown(n.mPaidRent));
    // The second name label carries the receiver of the rent, the third argument of
    // AddNotification.
    EXPECT_EQ(n.mPaidRent->mPlayerNameLabelx2->Text(), p2->mName);
    f.runtime.StepSeconds(2.4);
    EXPECT_TRUE(board.mNotificationQueue.empty());
    EXPECT_FALSE(board.mIsPlayingNotification);
}

// A clip played twice in a row completes once per play: the second play is not ended by the
// first play's stop notice, and the queue moves on only after each.
TEST(NotificationQueue, ClipNotificationsCompleteOncePerPlay)
{
    SceneFixture f(0);
    Board& board = *f.scene.board;
    engine::ClipPlayer* salary = f.scene.ui->mVFX.mSalary.Get();
    int stops = 0;
    // Counts the clip's own stops apart from the queue, so the two can be compared after each
    // play.
    salary->AddStopListener([&](engine::ClipPlayer&) { ++stops; });
    board.AddNotification(NT::Salary, nullptr, nullptr, nullptr, 0, "", salary, {});
    board.AddNotification(NT::Salary, nullptr, nullptr, nullptr, 0, "", salary, {});
    board.AddNotification(NT::UseCard, &f.scene.game->mPlayers[0], nullptr, nullptr, 0, "", nullptr, {});
    // The serial tells one play from another even when both entries have the same type and the
    // same clip; it is not 0 while something plays.
    const std::uint64_t first = board.PlayingSerial();
    EXPECT_NE(first, 0u);
    f.runtime.StepSeconds(1.2);
    EXPECT_EQ(stops, 1);
    // One of three entries is done and the second play is under way. Had the first stop ended
    // both, only one entry would be left.
    EXPECT_EQ(board.mNotificationQueue.size(), 2u);
    EXPECT_NE(board.PlayingSerial(), first);
    f.runtime.StepSeconds(1.2);
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(board.mNotificationQueue.size(), 1u);
    // The last entry has no clip and shows its own panel once both plays are over.
    EXPECT_TRUE(board.mBoardNotifications.mUseCard->mObject->ActiveSelf());
}

TEST(NotificationQueue, ChancePanelBypassesTheQueue)
{
    SceneFixture f(0);
    Board& board = *f.scene.board;
    board.AddNotification(NT::PaidTax, &f.scene.game->mPlayers[0], nullptr, nullptr, 100, "", nullptr, {});
    // The panel is opened directly, without AddNotification, so the queue still holds just the tax
    // notice while both are up.
    board.mBoardNotifications.mChance->ShowChance(&board, nullptr, nullptr);
    EXPECT_TRUE(board.mBoardNotifications.mChance->mObject->ActiveSelf());
    EXPECT_EQ(board.mNotificationQueue.size(), 1u);
    f.runtime.StepSeconds(2.5);
    EXPECT_FALSE(board.mBoardNotifications.mChance->mObject->ActiveSelf());
    EXPECT_TRUE(board.mNotificationQueue.empty());
}

TEST(DiceView, FacesThenCompletionWithTheJob)
{
    SceneFixture f(0);
    Dice& dice = *f.scene.dice;
    f.runtime.Step(1);
    int order = 0;
    int rolled = 0;
    int job = 0;
    // The arguments are the first die and the total: 3 and 9 leave 9 - 3 = 6 for the second die,
    // hence the sprites Dice_3 and Dice_6 below.
    dice.OnRolled(
        3, 9,
        [&](JobQueueComplete done)
        {
            // Each callback takes the next number from order, so 1 here and 2 for the job prove
            // which ran first.
            rolled = ++order;
            done();
        },
        [&] { job = ++order; });
    EXPECT_FALSE(dice.mDice1Image->GetObject().ActiveSelf());
    f.runtime.StepSeconds(0.2);
    EXPECT_EQ(rolled, 0);
    // Together with the step before it this makes 0.3 s; at 0.2 s the callback must not have run
    // yet.
    f.runtime.StepSeconds(0.1);
    EXPECT_EQ(rolled, 1);
    EXPECT_EQ(job, 2);
    EXPECT_TRUE(dice.mDice1Image->GetObject().ActiveSelf());
    EXPECT_EQ(dice.mDice1Image->Sprite(), "Dice_3");
    EXPECT_EQ(dice.mDice2Image->Sprite(), "Dice_6");
    dice.ToggleDices(false);
    // Switching the dice off only fades them to half strength; the images stay active.
    EXPECT_FLOAT_EQ(dice.mDice1Image->GetColor().a, 0.5f);
    EXPECT_TRUE(dice.mDice1Image->GetObject().ActiveSelf());
}

TEST(DiceView, FaceIndexClamps)
{
    // Face values start at 1 and indices at 0, so 6 gives 5. Values below 1 end at index 0 and
    // values above 6 at index 5.
    EXPECT_EQ(Dice::FaceIndex(0), 0);
    EXPECT_EQ(Dice::FaceIndex(-3), 0);
    EXPECT_EQ(Dice::FaceIndex(6), 5);
    EXPECT_EQ(Dice::FaceIndex(7), 5);
}

TEST(BoardIntro, EightTextsThenCountdownThenComplete)
{
    SceneFixture f(0);
    Board& board = *f.scene.board;
    std::vector<std::string> texts;
    bool complete = false;
    board.AnimateSpawn(board.TileCount(), [&] { complete = true; });
    std::string last;
    // Bounded at 210 frames, so an intro that never completes fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 30 * 7 && !complete; ++i)
    {
        const std::string now = board.mBoardUI.mInitLoadingText->Text();
        // Read once per frame and recorded only on a change, so a text that stays up for many
        // frames is listed once.
        if (now != last)
        {
            texts.push_back(now);
            last = now;
        }
        f.runtime.Step(1);
    }
    EXPECT_TRUE(complete);
    // Eight setup texts at 0 to 7, the waking text at 8 and three countdown texts at 9 to 11 make
    // 12. Fatal, because the lines below index into the list.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], "Setting Up Economy");
    EXPECT_EQ(texts[1], "Planning Construction Architecture");
    EXPECT_EQ(texts[8], "Waking Up Players");
    EXPECT_EQ(texts[11], "Game Starting in \n1");
    EXPECT_FALSE(board.mBoardUI.mInitGameScreen->ActiveSelf());
}

TEST(BoardTips, OnlyTheLocalTurnTypesAndNoneClears)
{
    SceneFixture f(0);
    Board& board = *f.scene.board;
    f.scene.game->mLocalID = 0;
    f.scene.game->mActiveID = 1;
    board.mBoardUI.mTipLabel->SetText("old");
    board.ShowTip(Board::Tips::RollDice);
    // The tip is recorded even when another seat is active; only the typing into the label is held
    // back, so "old" stays.
    EXPECT_EQ(board.CurrentTip, Board::Tips::RollDice);
    f.runtime.StepSeconds(1.0);
    EXPECT_EQ(board.mBoardUI.mTipLabel->Text(), "old");
    f.scene.game->mActiveID = 0;
    board.ShowTip(Board::Tips::MakeADecision);
    // Asked for while the first tip has had no frame to type, it has to replace that tip, with no
    // letters of the two mixed.
    board.ShowTip(Board::Tips::TurnComplete);
    f.runtime.StepSeconds(2.0);
    EXPECT_EQ(board.mBoardUI.mTipLabel->Text(), "Tap Done to end your turn");
    f.scene.game->mActiveID = 1;
    // None acts at once, without a step, and also during another seat's turn.
    board.ShowTip(Board::Tips::None);
    EXPECT_EQ(board.mBoardUI.mTipLabel->Text(), "");
}
