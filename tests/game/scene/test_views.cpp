// The game scene's views fitted to the screen: the aspect band each window shape takes and what
// it moves, the canvas keeping its whole frame on screen, the chat window's ways out, the tip
// line's reasons, and labels that shrink before they break a word.

#include "game/match/test_game_fixture.h"

#include "engine/App.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "scene/AuctionHouse.h"
#include "scene/PlatformManager.h"
#include "scene/TipLine.h"
#include "scene/TradeController.h"

#include <cmath>
#include <ostream>

using namespace game_test;
using Band = PlatformManager::Band;

namespace
{
struct AspectCase
{
    const char* name;
    float aspect;
    Band band;
};

void PrintTo(const AspectCase& c, std::ostream* os)
{
    *os << c.name;
}

class AspectBand : public ::testing::TestWithParam<AspectCase>
{
};
} // namespace

TEST_P(AspectBand, IsTheFirstBandWhoseTestMatches)
{
    const AspectCase& c = GetParam();
    EXPECT_EQ(PlatformManager::BandName(PlatformManager::BandFor(c.aspect)),
              PlatformManager::BandName(c.band))
        << c.aspect;
}

INSTANTIATE_TEST_SUITE_P(Aspects, AspectBand,
                         ::testing::Values(AspectCase{"NineBySixteen", 1080.0f / 1920.0f, Band::TradeOnly},
                                           AspectCase{"EighteenByNine", 0.5f, Band::Old189},
                                           AspectCase{"NineteenAndAHalfByNine", 9.0f / 19.5f,
                                                      Band::SamsungM30},
                                           AspectCase{"TwentyByNine", 0.45f, Band::Wide},
                                           AspectCase{"PointFourEightFive", 0.485f, Band::Band048},
                                           AspectCase{"ExactlyPointFourNine", 0.49f, Band::Wide},
                                           AspectCase{"ExactlyPointFiveThree", 0.53f, Band::Wide},
                                           AspectCase{"PointSix", 0.6f, Band::Band060},
                                           AspectCase{"PointSixOne", 0.61f, Band::Band060},
                                           AspectCase{"SixteenByTen", 0.625f, Band::Band061},
                                           AspectCase{"TabletThreeByFour", 0.75f, Band::Wide},
                                           AspectCase{"SquareWindow", 1.0f, Band::Wide},
                                           AspectCase{"LandscapeSixteenByNine", 16.0f / 9.0f, Band::Wide},
                                           AspectCase{"BelowPointFourOne", 0.4f, Band::None},
                                           AspectCase{"FromFourPointSixUp", 4.6f, Band::None}),
                         [](const ::testing::TestParamInfo<AspectCase>& info)
                         { return std::string(info.param.name); });

namespace
{
struct WindowCase
{
    const char* name;
    int width;
    int height;
    Band band;
    float jailWindowY; // where the band puts the in-jail window; the scene puts it at 615
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

// A match built on a screen of the given size.
struct OnScreen
{
    explicit OnScreen(int width, int height) : saved(engine::App::Screen())
    {
        engine::ScreenInfo s;
        s.width = width;
        s.height = height;
        s.safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        engine::App::SetScreen(s);
    }
    ~OnScreen() { engine::App::SetScreen(saved); }
    engine::ScreenInfo saved;
};

struct LaidOut : OnScreen, Match
{
    LaidOut(int width, int height) : OnScreen(width, height), Match(4, MatchMode::LocalMultiplayer, 0)
    {
        Start();
        Run(0.1);
    }
    PlatformManager& platform()
    {
        return *scene.root->FindChild("PlatformManager")->GetComponent<PlatformManager>();
    }
};

class WindowShape : public ::testing::TestWithParam<WindowCase>
{
};
} // namespace

// The scene at each window shape: the band chosen, the in-jail window where the band puts it,
// and the canvas showing the whole 1080 x 1920 frame (letterboxed on the other axis), so every
// HUD control lies inside the window.
TEST_P(WindowShape, TakesItsBandAndKeepsTheWholeFrameOnScreen)
{
    const WindowCase& c = GetParam();
    LaidOut m(c.width, c.height);
    EXPECT_STREQ(PlatformManager::BandName(m.platform().SelectedBand()), PlatformManager::BandName(c.band));
    EXPECT_FLOAT_EQ(m.scene.board->mBoardUI.mInJailWindow->LocalPosition().y, c.jailWindowY);

    engine::Object* canvas = m.scene.canvas;
    const engine::Vector2 units = canvas->LocalRect().Size();
    EXPECT_GE(units.x + 0.5f, 1080.0f);
    EXPECT_GE(units.y + 0.5f, 1920.0f);
    EXPECT_TRUE(std::fabs(units.x - 1080.0f) < 0.5f || std::fabs(units.y - 1920.0f) < 0.5f)
        << units.x << " x " << units.y;

    // The decision windows the band places stay inside the window.
    for (engine::Object* w :
         {m.scene.board->mBoardUI.mInJailWindow.Get(), m.scene.board->mBoardUI.mBankruptcyOrRepayWindow.Get(),
          m.scene.board->mBoardUI.mPayOrTakeChanceWindow.Get(),
          m.scene.board->mBoardUI.mAuctionHouseWindow.Get()})
    {
        w->SetActive(true);
        const engine::Rect r = engine::WidgetSpace::ScreenRect(*w);
        EXPECT_GE(r.y, -0.5f) << w->Name();
        EXPECT_LE(r.y + r.height, static_cast<float>(c.height) + 0.5f) << w->Name();
        w->SetActive(false);
    }

    for (const char* name : {"MenuButton", "BuildButton", "SellButton", "MortgageButton", "RedeemButton",
                             "TradeButton", "LogButton", "ChatButton", "RollButton"})
    {
        engine::Object* button = m.scene.canvas->FindChild("HUD")->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Rect r = engine::WidgetSpace::ScreenRect(*button);
        EXPECT_GE(r.x, -0.5f) << name;
        EXPECT_GE(r.y, -0.5f) << name;
        EXPECT_LE(r.x + r.width, static_cast<float>(c.width) + 0.5f) << name;
        EXPECT_LE(r.y + r.height, static_cast<float>(c.height) + 0.5f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowShape,
    ::testing::Values(WindowCase{"PhoneNineBySixteen", 1080, 1920, Band::TradeOnly, 615.0f},
                      WindowCase{"PhoneEighteenByNine", 1080, 2160, Band::Old189, 580.0f},
                      WindowCase{"TallPhone", 450, 975, Band::SamsungM30, 592.0f},
                      WindowCase{"SixteenByTenPhone", 1000, 1600, Band::Band061, 470.0f},
                      WindowCase{"Tablet", 768, 1024, Band::Wide, 615.0f},
                      WindowCase{"NarrowDesktop", 540, 700, Band::Wide, 615.0f},
                      WindowCase{"SquareDesktop", 1000, 1000, Band::Wide, 615.0f},
                      WindowCase{"LandscapeDesktop", 900, 700, Band::Wide, 615.0f},
                      WindowCase{"VeryTallStrip", 400, 1000, Band::None, 615.0f}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The 18:9 band moves the trade overlay down from where the scene put it, keeping x and depth;
// the back buttons are hidden whatever the shape, even where no band applies.
TEST(PlatformBands, OldEighteenByNineShiftsTheTradeOverlayAndEveryShapeHidesTheBackButtons)
{
    LaidOut m(400, 1000);
    PlatformManager& p = m.platform();
    engine::Object* overlay = engine::Object::Create("TradeOverlay", m.scene.canvas);
    overlay->AddRect().sizeDelta = {100.0f, 100.0f};
    overlay->SetLocalPosition({40.0f, 100.0f, 3.0f});
    engine::Object* back = engine::Object::Create("Back", m.scene.canvas);
    p.mOverlayUnderTrade = overlay;
    p.mBackButtons = {back};
    p.AdjustScreen();
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_EQ(p.SelectedBand(), Band::None);
    EXPECT_FLOAT_EQ(overlay->LocalPosition().y, 100.0f);

    p.OnOld189();
    EXPECT_FLOAT_EQ(overlay->LocalPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(overlay->LocalPosition().y, -160.0f);
    EXPECT_FLOAT_EQ(overlay->LocalPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(overlay->LocalRect().width, 1700.0f);
    EXPECT_FLOAT_EQ(overlay->LocalRect().height, 1225.0f);
    p.EnableBackButtons();
    EXPECT_TRUE(back->ActiveSelf());
}

// A desktop window changes shape after the start: the canvas follows it and keeps the whole
// frame on screen, though the band stays the one chosen at the start.
TEST(PlatformBands, TheCanvasFollowsAWindowThatChangesShape)
{
    LaidOut m(1080, 1920);
    engine::ScreenInfo wide;
    wide.width = 900;
    wide.height = 700;
    engine::App::SetScreen(wide);
    m.Run(0.1);
    const engine::Vector2 units = m.scene.canvas->LocalRect().Size();
    EXPECT_NEAR(units.y, 1920.0f, 0.5f);
    EXPECT_GE(units.x, 1080.0f);
    EXPECT_EQ(m.platform().SelectedBand(), Band::TradeOnly);
}

namespace
{
struct ChatExit
{
    const char* name;
    void (*close)(Match& m, engine::headless::Driver& d);
};

void PrintTo(const ChatExit& c, std::ostream* os)
{
    *os << c.name;
}

class ChatWindowExit : public ::testing::TestWithParam<ChatExit>
{
};
} // namespace

// Every way out of the chat window closes it and leaves no window listed behind.
TEST_P(ChatWindowExit, ClosesTheWindow)
{
    Match m(4, MatchMode::LocalMultiplayer, 0);
    m.Start();
    m.Run(0.1);
    engine::headless::Driver driver(m.runtime);
    ASSERT_TRUE(driver.Tap("GameScene/GameCanvas/HUD/ChatButton")) << driver.LastError();
    engine::Object* chat = m.scene.board->mBoardUI.mChatWindow.Get();
    ASSERT_TRUE(chat->ActiveInHierarchy());
    EXPECT_EQ(driver.LabelPlainText("GameScene/GameCanvas/Windows/ChatWindow/Text"),
              "Chat is for online matches.");
    GetParam().close(m, driver);
    EXPECT_FALSE(chat->ActiveSelf());
    EXPECT_TRUE(m.scene.board->mOpenWindows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ChatWindowExit,
    ::testing::Values(ChatExit{"CloseButton",
                               [](Match&, engine::headless::Driver& d) {
                                   EXPECT_TRUE(d.Tap("GameScene/GameCanvas/Windows/ChatWindow/CloseButton"))
                                       << d.LastError();
                               }},
                      ChatExit{"TapOutside",
                               [](Match&, engine::headless::Driver& d)
                               {
                                   // A corner of the screen, far from the window's card.
                                   d.TapAt({20.0f, 20.0f});
                                   d.Step(2);
                               }},
                      ChatExit{"BackKey", [](Match&, engine::headless::Driver& d) { d.PressBack(); }},
                      ChatExit{"ChatIconAgain", [](Match& m, engine::headless::Driver&)
                               { m.scene.board->DisplayChatBoard(); }}),
    [](const ::testing::TestParamInfo<ChatExit>& info) { return std::string(info.param.name); });

namespace
{
struct TipCase
{
    const char* name;
    void (*arrange)(Match& m);
    Board::Tips tip;
    const char* text;
};

void PrintTo(const TipCase& c, std::ostream* os)
{
    *os << c.name;
}

class TipLineCase : public ::testing::TestWithParam<TipCase>
{
};

void ShowBuyButtons(Match& m, bool affordable)
{
    Options& options = *m.scene.cards->mOptions;
    for (engine::Object* b : {options.mBuySiteButton.Get(), options.mBuyStationButton.Get()})
    {
        b->SetActive(b == options.mBuySiteButton.Get());
        b->GetComponent<engine::Button>()->SetInteractable(affordable);
    }
}
} // namespace

// What the tip line says for each moment, typed out on the local seat's turn.
TEST_P(TipLineCase, SaysWhatIsHappeningAndWhy)
{
    const TipCase& c = GetParam();
    Match m(4, MatchMode::LocalMultiplayer, 0);
    m.Start();
    m.Run(0.1);
    c.arrange(m);
    m.scene.board->ShowTip(c.tip);
    m.Run(2.0);
    EXPECT_EQ(m.scene.board->mBoardUI.mTipLabel->Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TipLineCase,
    ::testing::Values(TipCase{"Roll", [](Match&) {}, Board::Tips::RollDice, "Roll the dice"},
                      TipCase{"RollAgainAfterDoubles", [](Match& m) { m.game->mDoublesCount = 1; },
                              Board::Tips::RollDice, "Doubles! Roll again"},
                      TipCase{"BuyWithinMoney", [](Match& m) { ShowBuyButtons(m, true); },
                              Board::Tips::MakeADecision, "Make a decision"},
                      TipCase{"BuyGreyedForWantOfMoney", [](Match& m) { ShowBuyButtons(m, false); },
                              Board::Tips::MakeADecision, "Not enough money to buy: auction it"},
                      TipCase{"Done", [](Match&) {}, Board::Tips::TurnComplete, "Tap Done to end your turn"}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// On another seat's turn the board's tips stay silent; the line says who is playing, and gives
// way again on the local seat's turn.
TEST(TipLine, SaysWhoIsPlayingOnOtherSeatsTurns)
{
    Match m(4, MatchMode::Singleplayer, 0);
    m.Seat(1).mController = Player::Controller::AI;
    m.Seat(1).mName = "Lucas";
    m.Seat(2).mName = "Beatrice";
    m.game->mLocalID = 0;
    m.game->mActiveID = 1;
    m.game->mState = GameManager::State::Game;
    m.Run(0.1);
    engine::Label& tip = *m.scene.board->mBoardUI.mTipLabel;
    EXPECT_EQ(tip.Text(), "Lucas (computer) is playing");
    EXPECT_EQ(TipLine::OtherSeatText(*m.game), "Lucas (computer) is playing");
    m.game->mActiveID = 2;
    m.Seat(2).mController = Player::Controller::Player;
    m.Run(0.1);
    EXPECT_EQ(tip.Text(), "Beatrice's turn");
    // The same seat's turn goes on: a new name of the same length, a kind changed, and the label
    // written over by something else all show on the next frame.
    m.Seat(2).mName = "Beatrix!";
    m.Run(0.1);
    EXPECT_EQ(tip.Text(), "Beatrix!'s turn");
    m.Seat(2).mController = Player::Controller::AI;
    m.Run(0.1);
    EXPECT_EQ(tip.Text(), "Beatrix! (computer) is playing");
    tip.SetText("Roll the dice");
    m.Run(0.1);
    EXPECT_EQ(tip.Text(), "Beatrix! (computer) is playing");
    m.game->mActiveID = 0;
    m.Run(0.1);
    EXPECT_EQ(tip.Text(), "");
    EXPECT_EQ(TipLine::OtherSeatText(*m.game), "");
}

// A name that a smaller size fits on one line shrinks rather than splitting mid-word; a name no
// size fits is still broken, at the smallest size.
TEST(LabelFit, ShrinksBeforeBreakingAWord)
{
    engine::Runtime runtime;
    engine::Object* o = engine::Object::Create("Name");
    o->AddRect().sizeDelta = {100.0f, 50.0f};
    engine::Label* label = o->AddComponent<engine::Label>();
    label->SetAutoSize(true, 8.0f, 19.0f);
    label->SetText("CHAMPAKNAGARI");
    const engine::TextLayout& fitted = label->Layout();
    ASSERT_EQ(fitted.lines.size(), 1u);
    EXPECT_FALSE(fitted.brokeWord);
    EXPECT_LE(fitted.width, 100.0f);
    EXPECT_LT(fitted.fontSize, 19.0f);

    label->SetText("SONARPUR CHOWK");
    EXPECT_EQ(label->Layout().lines.size(), 2u) << "two words wrap between them at the largest size";
    EXPECT_FLOAT_EQ(label->Layout().fontSize, 19.0f);

    label->SetText("AVERYLONGNAMEWITHOUTANYBREAKATALL");
    EXPECT_TRUE(label->Layout().brokeWord);
    EXPECT_FLOAT_EQ(label->Layout().fontSize, 8.0f);
}

// A build mode with nothing to build says so in its window; with a whole colour group owned, the
// window asks for a tap on a lit street again.
TEST(TipLine, ABuildModeWithNothingToBuildSaysSo)
{
    Match m(4, MatchMode::LocalMultiplayer, 0);
    m.Start();
    m.Run(0.1);
    engine::Label& hint =
        *m.scene.board->mBoardUI.mBuildWindow->FindChild("Hint")->GetComponent<engine::Label>();
    const std::string asked = hint.Text();
    m.game->BuildMode();
    m.Run(0.1);
    EXPECT_EQ(hint.Text(),
              "Nothing to build yet: own every street of a colour group and have the money for a house.");
    m.game->ResetMode();
    m.Run(0.1);

    const GameProvix::Group group = m.TileAt(1)->mGroup;
    for (int id = 0; id < static_cast<int>(m.scene.board->mTiles.size()); ++id)
    {
        if (m.TileAt(id)->mTileType == TileTypes::City && m.TileAt(id)->mGroup == group)
        {
            m.Give(0, id);
        }
    }
    m.game->BuildMode();
    m.Run(0.1);
    EXPECT_EQ(hint.Text(), asked);
}

// The trade window put aside with the eye button: the board says how to get it back, and TRADE
// brings it back as a tap on the board does. The send and ask choice shows which one is chosen.
TEST(TradeViews, TheEyeButtonsHintAndTradeBringTheWindowBackAndTheMoneyChoiceShowsItsState)
{
    Match m(4, MatchMode::LocalMultiplayer, 0);
    m.Start();
    m.Run(0.1);
    engine::headless::Driver driver(m.runtime);
    ASSERT_TRUE(driver.Tap("GameScene/GameCanvas/HUD/TradeButton")) << driver.LastError();
    TradeController& offer = *m.scene.board->mBoardUI.mTradeOfferWindow->GetComponent<TradeController>();
    ASSERT_TRUE(driver.Tap("GameScene/GameCanvas/Windows/TradeOfferWindow/ShowBoardButton"))
        << driver.LastError();
    m.Run(0.5);
    EXPECT_EQ(offer.mCanvasGroup->GetAlpha(), 0.0f);
    EXPECT_EQ(driver.LabelPlainText("GameScene/GameCanvas/BoardOverlayFrame/ShowBoardOverlay1/Hint/Text"),
              "Tap the board or TRADE to return to the trade");
    ASSERT_TRUE(driver.Tap("GameScene/GameCanvas/HUD/TradeButton")) << driver.LastError();
    m.Run(0.5);
    EXPECT_FALSE(offer.onHideWindow);
    EXPECT_EQ(offer.mCanvasGroup->GetAlpha(), 1.0f);
    EXPECT_FALSE(m.scene.ui->mShowBoardOverlay1->ActiveSelf());

    ASSERT_TRUE(driver.Tap("GameScene/GameCanvas/Windows/TradeOfferWindow/AskModeButton"))
        << driver.LastError();
    EXPECT_EQ(offer.mAskModeImage->GetColor(), offer.mModeOnColor);
    EXPECT_EQ(offer.mSendModeImage->GetColor(), offer.mModeOffColor);
    ASSERT_TRUE(driver.Tap("GameScene/GameCanvas/Windows/TradeOfferWindow/SendModeButton"))
        << driver.LastError();
    EXPECT_EQ(offer.mSendModeImage->GetColor(), offer.mModeOnColor);
    EXPECT_EQ(offer.mAskModeImage->GetColor(), offer.mModeOffColor);
}

// An auction row's text reads on its seat colour: dark ink on the light ones, white on the dark.
TEST(AuctionViews, RowTextReadsOnEverySeatColour)
{
    const engine::Color dark{0.12f, 0.16f, 0.15f, 1.0f};
    const struct
    {
        const char* seat;
        engine::Color colour;
        bool darkInk;
    } cases[] = {{"red", {0.86f, 0.24f, 0.24f, 1.0f}, false},    {"blue", {0.24f, 0.47f, 0.86f, 1.0f}, false},
                 {"green", {0.24f, 0.71f, 0.35f, 1.0f}, false},  {"yellow", {0.9f, 0.75f, 0.16f, 1.0f}, true},
                 {"purple", {0.63f, 0.31f, 0.78f, 1.0f}, false}, {"white", {1.0f, 1.0f, 1.0f, 1.0f}, true}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(AuctionHouse::InkOn(c.colour), c.darkInk ? dark : engine::Color::White()) << c.seat;
    }
}
