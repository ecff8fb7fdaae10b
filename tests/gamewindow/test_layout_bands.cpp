// The running match as a player sees it in windows of four shapes: a seeded picture of each,
// every HUD button inside the window and reached by a click at its place, and tile names inside
// their tiles and beside their prices with the real font, on every edition's board.
#include "gamewindow/GameWindowRun.h"

#include "common/LandvellConstants.h"

#include "engine/headless/Driver.h"
#include "engine/ui/Geometry.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/GameSceneBuilder.h"
#include "scene/SceneStyle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace QBX::Tessera::Landvell;
using gamewindowtest::Inside;
using gamewindowtest::kShapes;
using gamewindowtest::Of;
using gamewindowtest::RunGame;
using gamewindowtest::Shape;
using windowtest::Picture;
using windowtest::Rgb;
namespace fs = std::filesystem;

class LayoutShot : public ::testing::TestWithParam<Shape>
{
  protected:
    gamewindowtest::ScratchDir mScratch{"landvell-layout"};
    const fs::path& mDir = mScratch.Path();
};

} // namespace

// A seeded match at frame 240 in a window of each shape: the window's size, a picture with
// content in the middle and at the rows of controls, and the same bytes on a second run.
TEST_P(LayoutShot, ASeededMatchFillsTheWindowAndRepeatsByteForByte)
{
    const Shape& s = GetParam();
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    const fs::path first = mDir / "first.png";
    const fs::path second = mDir / "second.png";
    for (const fs::path& file : {first, second})
    {
        ASSERT_EQ(RunGame({"--quick-match", "--seed", "7", "--size", size, "--at-frame", "240",
                           "--screenshot", file.string()}),
                  0);
    }
    gamewindowtest::KeepPicture(first, std::string("Match_") + s.name);
    const Picture picture(first);
    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Width(), s.width);
    EXPECT_EQ(picture.Height(), s.height);
    const Rgb screen = Of(SceneStyle::ForEdition(0).screen);
    EXPECT_GT(picture.CountNot(screen, 0, 0, s.width, s.height), s.width * s.height / 4);
    // Something is drawn in the band of the top bar and in the band of the option buttons: the
    // frame is not cut at either end.
    EXPECT_GT(picture.CountNot(screen, 0, s.height * 85 / 100, s.width, s.height * 15 / 100), 0);
    EXPECT_GT(picture.CountNot(screen, 0, 0, s.width, s.height * 15 / 100), 0);
    EXPECT_EQ(windowtest::ReadBytes(first), windowtest::ReadBytes(second));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutShot, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info)
                         { return std::string(info.param.name); });

namespace
{
class LayoutWindow : public ::testing::TestWithParam<Shape>, public gamewindowtest::SceneWindow
{
  protected:
    LayoutWindow() : SceneWindow(GetParam().width, GetParam().height)
    {
        EXPECT_TRUE(window) << error;
        if (!window)
        {
            return;
        }
        GameSceneOptions scene;
        scene.seed = 5;
        LoadScene(scene);
        mScene.game->LaunchSingleplayerGame(4);
        runtime.StepSeconds(6.0);
        window->Draw();
    }
};

} // namespace

// Every HUD button lies inside the window, and what a click at its centre hits is that button.
TEST_P(LayoutWindow, EveryHudButtonIsInsideTheWindowAndTakesItsClick)
{
    ASSERT_TRUE(window);
    engine::headless::Driver driver(runtime);
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(window->PixelWidth()),
                              static_cast<float>(window->PixelHeight())};
    engine::Object* hud = mScene.canvas->FindChild("HUD");
    ASSERT_NE(hud, nullptr);
    // The chat button is hidden in matches on one device.
    for (const char* name : {"MenuButton", "BuildButton", "SellButton", "MortgageButton", "RedeemButton",
                             "TradeButton", "LogButton", "RollButton"})
    {
        engine::Object* button = hud->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(Inside(engine::WidgetSpace::ScreenRect(*button), screen, 0.5f)) << name;
        engine::Object* hit = driver.ObjectAt(driver.ScreenCenter(*button));
        ASSERT_NE(hit, nullptr) << name;
        bool under = false;
        for (engine::Object* o = hit; o != nullptr; o = o->Parent())
        {
            under = under || o == button;
        }
        EXPECT_TRUE(under) << name << " is covered by " << hit->Path();
    }
}

// Measured with the window's font, every tile's shown name and price lie inside the tile and
// fit their label without a word broken between its letters.
TEST_P(LayoutWindow, TileNamesStayInsideTheirTiles)
{
    ASSERT_TRUE(window);
    int checked = 0;
    for (const auto& ref : mScene.board->mTiles)
    {
        const Tile* tile = ref.Get();
        ASSERT_NE(tile, nullptr);
        const engine::Rect face = engine::WidgetSpace::ScreenRect(tile->GetObject());
        for (const engine::Ref<engine::Label>* field :
             {&tile->mTileCityName, &tile->mTileName, &tile->mTileValue})
        {
            const engine::Label* label = field->Get();
            if (label == nullptr || !label->GetObject().ActiveInHierarchy() || label->Text().empty())
            {
                continue;
            }
            const engine::TextLayout& text = label->Layout();
            const engine::Rect box = label->GetObject().LocalRect();
            EXPECT_TRUE(Inside(engine::WidgetSpace::ScreenRect(label->GetObject()), face, 1.0f))
                << label->Text() << " on tile " << tile->mTileID;
            EXPECT_LE(text.width, box.width + 0.5f) << label->Text();
            EXPECT_LE(text.height, box.height + 0.5f) << label->Text();
            EXPECT_FALSE(text.brokeWord) << label->Text() << " at " << text.fontSize;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutWindow, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info)
                         { return std::string(info.param.name); });

namespace
{
// The board of one edition in a portrait phone's window, just after the intro.
class EditionBoard : public ::testing::TestWithParam<int>, public gamewindowtest::SceneWindow
{
  protected:
    EditionBoard()
    {
        EXPECT_TRUE(window) << error;
        if (!window)
        {
            return;
        }
        GameSceneOptions scene;
        scene.edition = GetParam();
        scene.seed = 5;
        LoadScene(scene);
        mScene.game->LaunchSingleplayerGame(4);
        runtime.StepSeconds(6.0);
        window->Draw();
    }
    ~EditionBoard() override { LandvellConstants::ResetDefaults(); }
};

// Where a label's laid-out text lies across its tile: the labels run along the tile, so the
// text's height spans the tile's width around the label's place on it.
struct Across
{
    float low;
    float high;
};

Across TextAcross(const engine::Label& label)
{
    const float middle = label.GetObject().LocalPosition().x;
    const float half = 0.5f * label.Layout().height;
    return {middle - half, middle + half};
}

// A tile's name (two lines on "SUPER TAX" and "INCOME TAX") and its price ("PAY" and the amount
// on a tax tile) lie side by side across the tile, never one over the other.
void ExpectNamesBesideTheirPrices(const Board& board)
{
    int pairs = 0;
    for (const auto& ref : board.mTiles)
    {
        const Tile* tile = ref.Get();
        ASSERT_NE(tile, nullptr);
        const engine::Label* value = tile->mTileValue.Get();
        if (value == nullptr || !value->GetObject().ActiveInHierarchy() || value->Text().empty())
        {
            continue;
        }
        for (const engine::Ref<engine::Label>* field : {&tile->mTileCityName, &tile->mTileName})
        {
            const engine::Label* name = field->Get();
            if (name == nullptr || !name->GetObject().ActiveInHierarchy() || name->Text().empty())
            {
                continue;
            }
            const Across a = TextAcross(*name);
            const Across b = TextAcross(*value);
            const float gap = std::max(a.low, b.low) - std::min(a.high, b.high);
            EXPECT_GE(gap, 0.0f) << "\"" << name->Text() << "\" and \"" << value->Text() << "\" on tile "
                                 << tile->mTileID << " overlap by " << -gap;
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 20);
}
} // namespace

TEST_P(EditionBoard, ATilesNameLiesBesideItsPrice)
{
    ASSERT_TRUE(window);
    ExpectNamesBesideTheirPrices(*mScene.board);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionBoard, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Edition" + std::to_string(info.param); });

TEST_P(LayoutWindow, ATilesNameLiesBesideItsPrice)
{
    ASSERT_TRUE(window);
    ExpectNamesBesideTheirPrices(*mScene.board);
}
