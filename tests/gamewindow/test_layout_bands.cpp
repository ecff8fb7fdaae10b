// The running match as a player sees it in windows of four shapes: a seeded picture of each,
// every HUD button inside the window and reached by a click at its place, and tile names inside
// their tiles with the real font.
#include "gamewindow/GameWindowRun.h"

#include "engine/headless/Driver.h"
#include "engine/ui/Geometry.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/GameSceneBuilder.h"
#include "scene/SceneStyle.h"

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
