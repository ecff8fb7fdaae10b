// The board's windows and open-window list, the back key's close from the top, the for-sale
// window and the eligibility overlays, the option buttons, building markers, and the log view.

#include "game/match/test_game_fixture.h"

#include "engine/headless/Driver.h"
#include "engine/ui/ScrollRect.h"

using namespace game_test;
using GameProvix::IngameMode;

namespace
{
struct Windows : Match
{
    // Starts the match and runs it briefly, so a test's first line already works on a live board.
    explicit Windows(int edition = 1) : Match(4, MatchMode::LocalMultiplayer, edition)
    {
        Start();
        Run(0.1);
    }
    Board& board() { return *scene.board; }
    BoardUI& ui() { return scene.board->mBoardUI; }
    // The back key as the game screen sends it: the list's length.
    void Back() { board().OnCloseBoardWindow(static_cast<int>(board().mOpenWindows.size())); }
    // Raw pointers in the order the windows were opened, so a test can compare the whole list with
    // a literal one. The last entry is the top window, the one the back key takes first.
    std::vector<engine::Object*> List()
    {
        std::vector<engine::Object*> out;
        for (const auto& w : board().mOpenWindows)
        {
            out.push_back(w.Get());
        }
        return out;
    }
    // Counts the tiles whose own overlay is switched on. The extra board overlay isn't part of
    // this number, so tests that care about it check it separately.
    int OverlaidTiles()
    {
        int n = 0;
        for (const auto& t : board().mTiles)
        {
            n += t->mTileOverlay->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // Taps objects by scene path and presses the back key. As a member of the derived struct it is
    // built after the Match base and destroyed before it.
    engine::headless::Driver driver;
};

// One row per window. Pointers to members let a single test body drive them all, since no board
// exists yet when the table is built.
struct WindowCase
{
    const char* name;
    void (Board::*open)();
    void (Board::*close)();
    // Names the member, not the object; the test resolves it against the live BoardUI.
    engine::Ref<engine::Object> BoardUI::*window;
    // False for a window that shows without joining mOpenWindows, which also means the back key's
    // count doesn't include it.
    bool listed;
};

// GoogleTest finds this by argument type and prints the case's name in a failure, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoardWindow : public ::testing::TestWithParam<WindowCase>
{
};
} // namespace

TEST_P(BoardWindow, OpenShowsCloseHidesAndTheListFollows)
{
    const WindowCase& c = GetParam();
    Windows w;
    // Taken before opening, so the same object is followed through both the open and the close.
    engine::Object* window = (w.ui().*c.window).Get();
    (w.board().*c.open)();
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(w.board().IsWindowOpen(window), c.listed);
    (w.board().*c.close)();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_FALSE(w.board().IsWindowOpen(window));
    // Stronger than the line above: closing must leave no entry at all, and this holds for the
    // unlisted window too.
    EXPECT_TRUE(w.board().mOpenWindows.empty());
}

// A new listed window needs a row here. The lambda turns the row's name into the test's name, so
// names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Windows, BoardWindow,
    ::testing::Values(
        WindowCase{"Log", &Board::DisplayLogBoard, &Board::CloseLogBoard, &BoardUI::mLogWindow, true},
        WindowCase{"PlayerCards", &Board::DisplayPlayerCardBoard, &Board::ClosePlayerCardBoard,
                   &BoardUI::mPlayerCardsWindow, true},
        WindowCase{"Mortgage", &Board::DisplayMortgageBoard, &Board::CloseMortgageBoard,
                   &BoardUI::mMortgageWindow, true},
        WindowCase{"Redeem", &Board::DisplayRedeemBoard, &Board::CloseRedeemBoard, &BoardUI::mRedeemWindow,
                   true},
        WindowCase{"Build", &Board::DisplayBuildBoard, &Board::CloseBuildBoard, &BoardUI::mBuildWindow, true},
        WindowCase{"Sell", &Board::DisplaySellBoard, &Board::CloseSellBoard, &BoardUI::mSellWindow, true},
        WindowCase{"InJail", &Board::DisplayInJailBoard, &Board::CloseInJailBoard, &BoardUI::mInJailWindow,
                   false},
        WindowCase{"BankruptcyOrRepay", &Board::OpenBankruptcyOrRepayBoard,
                   &Board::CloseBankruptcyOrRepayBoard, &BoardUI::mBankruptcyOrRepayWindow, true},
        WindowCase{"InsufficientMoney", &Board::OpenInsufficientFundBoard, &Board::CloseInsufficientFundBoard,
                   &BoardUI::mInsufficientMoneyWindow, true}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Stacks the mortgage window on the log window and unwinds them with two back presses. The first
// must also undo what the mortgage mode did to the board: the overlays, the hidden piece and the
// mode itself.
TEST(BackKey, ClosesTheTopWindowFirstAndLeavesTheModes)
{
    Windows w;
    w.board().DisplayLogBoard();
    // Goes through the HUD button because the checks below need the mode entered as well as the
    // window opened.
    ASSERT_TRUE(w.driver.Tap("GameScene/GameCanvas/HUD/MortgageButton")) << w.driver.LastError();
    ASSERT_EQ(w.game->mIngameMode, IngameMode::Mortgage);
    // Opening order: the log is at the bottom and the mortgage window on top.
    EXPECT_EQ(w.List(),
              (std::vector<engine::Object*>{w.ui().mLogWindow.Get(), w.ui().mMortgageWindow.Get()}));
    EXPECT_FALSE(w.PieceOf(0)->GetObject().ActiveSelf());
    EXPECT_TRUE(w.board().mExtraBoardOverlay->ActiveSelf());

    // The list holds two windows, so Back sends 2 and the second one, the mortgage window, closes.
    // The log stays open and becomes the top.
    w.Back();
    EXPECT_FALSE(w.ui().mMortgageWindow->ActiveSelf());
    EXPECT_EQ(w.game->mIngameMode, IngameMode::None);
    EXPECT_EQ(w.List(), std::vector<engine::Object*>{w.ui().mLogWindow.Get()});
    EXPECT_EQ(w.OverlaidTiles(), 0);
    EXPECT_FALSE(w.board().mExtraBoardOverlay->ActiveSelf());
    EXPECT_TRUE(w.PieceOf(0)->GetObject().ActiveSelf());
    EXPECT_TRUE(w.ui().mLogWindow->ActiveSelf());

    // With one entry left, Back sends 1 and the log closes.
    w.Back();
    EXPECT_FALSE(w.ui().mLogWindow->ActiveSelf());
    EXPECT_TRUE(w.board().mOpenWindows.empty());
}

// The key itself (Escape on the desktop), pressed during a match: one window per press from the
// top, never the debt window, and with no window open it leaves a board mode.
TEST(BackKey, ThePressDuringAMatchClosesFromTheTopButNeverTheDebtWindow)
{
    Windows w;
    w.board().DisplayLogBoard();
    w.board().DisplayMortgageBoard();
    // The window was opened directly and not by its button, so the test sets the mode itself.
    w.game->mIngameMode = IngameMode::Mortgage;
    w.driver.PressBack();
    EXPECT_FALSE(w.ui().mMortgageWindow->ActiveSelf());
    EXPECT_EQ(w.game->mIngameMode, IngameMode::None);
    EXPECT_EQ(w.List(), std::vector<engine::Object*>{w.ui().mLogWindow.Get()});
    w.driver.PressBack();
    EXPECT_TRUE(w.board().mOpenWindows.empty());

    // This window is in the open list like the others, yet the key must pass it by. The test then
    // closes it by its own method, so the last part starts with no window open.
    w.board().OpenBankruptcyOrRepayBoard();
    w.driver.PressBack();
    EXPECT_TRUE(w.ui().mBankruptcyOrRepayWindow->ActiveSelf());
    w.board().CloseBankruptcyOrRepayBoard();

    // Only a mode and its overlays are left, with an empty list. The press has no window to close,
    // so it must end the mode and clear the tiles.
    w.game->mIngameMode = IngameMode::Build;
    w.board().ToggleTilesEligibility(true);
    w.driver.PressBack();
    EXPECT_EQ(w.game->mIngameMode, IngameMode::None);
    EXPECT_EQ(w.OverlaidTiles(), 0);
}

// Closing a mode window normally clears the overlays, but while a site is for sale they belong to
// the for-sale window and must survive.
TEST(BackKey, AWindowOverTheForSaleWindowClosesAndTheForSaleOverlaysStay)
{
    Windows w;
    w.board().DisplayForSaleBoard(5);
    const int dimmed = w.OverlaidTiles();
    // All tiles but number 5, the one on sale.
    EXPECT_EQ(dimmed, w.board().TileCount() - 1);
    w.board().DisplayBuildBoard();
    w.Back();
    EXPECT_FALSE(w.ui().mBuildWindow->ActiveSelf());
    // Empty although the for-sale window is still showing, because that window never joins the
    // list. A further back press would therefore have nothing here to close.
    EXPECT_TRUE(w.board().mOpenWindows.empty());
    EXPECT_TRUE(w.ui().mForSaleWindow->ActiveSelf());
    EXPECT_EQ(w.OverlaidTiles(), dimmed);
}

TEST(BackKey, TheChatWindowOnTopClosesTheChatAndStaysListed)
{
    Windows w;
    w.board().DisplayLogBoard();
    w.board().DisplayChatBoard();
    EXPECT_TRUE(w.ui().mChatWindow->ActiveSelf());
    // Puts the chat window on top of the list explicitly, so that Back is aimed at it and not at
    // the log.
    w.board().AddOpenWindows(w.ui().mChatWindow.Get());
    w.Back();
    EXPECT_FALSE(w.ui().mChatWindow->ActiveSelf());
    // Both the log and the chat are still listed: the chat was hidden, but its entry was not
    // removed.
    EXPECT_EQ(w.board().mOpenWindows.size(), 2u);
    EXPECT_TRUE(w.ui().mLogWindow->ActiveSelf());
}

// Runs for two editions because the size of the enlarged card depends on the edition. Each pass
// builds its own match, so nothing carries over.
TEST(ForSaleWindow, DimsEveryOtherTileAndLocksTheTouchButtonsUntilClosed)
{
    for (int edition : {0, 2})
    {
        Windows w(edition);
        // Both buy buttons are switched off first; finding them on after the window opens then
        // proves that opening it turned them on.
        for (engine::Object* b : {w.scene.cards->mOptions->mBuySiteButton.Get(),
                                  w.scene.cards->mOptions->mBuyStationButton.Get()})
        {
            b->GetComponent<engine::Button>()->SetInteractable(false);
        }
        // Fetched before the window opens, because the window takes this very card and reparents
        // it.
        Card* card = w.TileAt(5)->mCard.Get();
        w.board().DisplayForSaleBoard(5);
        EXPECT_TRUE(w.ui().mForSaleWindow->ActiveSelf());
        EXPECT_TRUE(w.ui().mForSaleOtherOverlay->ActiveSelf());
        EXPECT_TRUE(w.board().mExtraBoardOverlay->ActiveSelf());
        EXPECT_FALSE(w.board().IsWindowOpen(w.ui().mForSaleWindow.Get()));
        // The tile's own card is shown, not a copy: its parent is now the window's holder.
        EXPECT_EQ(card->GetObject().Parent(), w.ui().mForSaleParent.Get());
        // Edition 0 enlarges the card 1.8 times, edition 2 enlarges it 2.35 times. The z scale
        // stays 1.
        EXPECT_EQ(card->GetObject().LocalScale(),
                  edition == 0 ? (engine::Vector3{1.8f, 1.8f, 1}) : (engine::Vector3{2.35f, 2.35f, 1}));
        EXPECT_FALSE(card->mBuyLabel->GetObject().ActiveSelf());
        EXPECT_TRUE(
            w.scene.cards->mOptions->mBuySiteButton->GetComponent<engine::Button>()->IsInteractable());
        EXPECT_TRUE(
            w.scene.cards->mOptions->mBuyStationButton->GetComponent<engine::Button>()->IsInteractable());
        // The two checks differ on tile 5: it stays undimmed, yet its button is locked like the
        // rest.
        for (int id = 0; id < w.board().TileCount(); ++id)
        {
            EXPECT_EQ(w.TileAt(id)->mTileOverlay->ActiveSelf(), id != 5) << id;
            EXPECT_FALSE(w.TileAt(id)->mTileButton->IsInteractable()) << id;
        }
        w.board().CloseForSaleBoard();
        EXPECT_FALSE(w.ui().mForSaleWindow->ActiveSelf());
        EXPECT_FALSE(w.ui().mForSaleOtherOverlay->ActiveSelf());
        EXPECT_FALSE(w.board().mExtraBoardOverlay->ActiveSelf());
        EXPECT_EQ(w.OverlaidTiles(), 0);
        // Closing must unlock every tile, the sold one included, or the board would stay dead to
        // touch.
        for (int id = 0; id < w.board().TileCount(); ++id)
        {
            EXPECT_TRUE(w.TileAt(id)->mTileButton->IsInteractable()) << id;
        }
    }
}

// The money window opens on a clear board. Its OK button closes it and, since the build mode is
// still on, marks the tiles again.
TEST(InsufficientMoneyWindow, OpenClearsTheOverlaysAndItsButtonSetsThemAllAgain)
{
    Windows w;
    // The window opens from a build or redeem tap, so that mode is still open behind it.
    w.game->mIngameMode = GameProvix::IngameMode::Build;
    w.board().ToggleTilesEligibility(true);
    w.board().OpenInsufficientFundBoard();
    // The toggle above had set overlays, so zero here shows that opening the window cleared them.
    EXPECT_EQ(w.OverlaidTiles(), 0);
    EXPECT_FALSE(w.board().mExtraBoardOverlay->ActiveSelf());
    // Tapping by path also tests that the button is wired to its handler, which a direct call
    // would not.
    ASSERT_TRUE(w.driver.Tap("GameScene/GameCanvas/Windows/InsufficientMoneyWindow/OkButton"))
        << w.driver.LastError();
    EXPECT_FALSE(w.ui().mInsufficientMoneyWindow->ActiveSelf());
    EXPECT_TRUE(w.board().mOpenWindows.empty());
    // Every tile is covered again, not just some of them, so the count equals the whole ring.
    EXPECT_EQ(w.OverlaidTiles(), w.board().TileCount());
    EXPECT_TRUE(w.board().mExtraBoardOverlay->ActiveSelf());
}

// Sets up seat 0, the local player, and lists what the buttons should then show.
struct OptionsCase
{
    const char* name;
    // The seat whose turn it is. The local seat is 0, so 0 means its own turn and any other value
    // someone else's.
    int active;
    bool inDebtFlag;
    int money;
    // Expected state shared by the build, sell, mortgage and redeem buttons; trade has its own
    // because debt affects it alone.
    bool modes;
    bool trade;
};

void PrintTo(const OptionsCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionButtons : public ::testing::TestWithParam<OptionsCase>
{
};

TEST_P(OptionButtons, EnabledStateAndLabelAlpha)
{
    const OptionsCase& c = GetParam();
    Windows w;
    // The state is written straight into the game and HandlePlayerOptions is called by hand, so
    // each row tests the button rules without playing a turn.
    w.game->mLocalID = 0;
    w.game->mActiveID = c.active;
    w.Seat(0).mIsInDebt = c.inDebtFlag;
    w.Seat(0).mMoney = c.money;
    w.board().HandlePlayerOptions();
    const std::array<engine::Button*, 4> modes = {w.ui().mBuildButton.Get(), w.ui().mSellButton.Get(),
                                                  w.ui().mMortgageButton.Get(), w.ui().mRedeemButton.Get()};
    for (engine::Button* b : modes)
    {
        EXPECT_EQ(b->IsInteractable(), c.modes) << b->GetObject().Name();
        // The label has to fade with the button: full alpha when it can be pressed, half when it
        // can't.
        EXPECT_FLOAT_EQ(b->GetObject().GetComponentInChildren<engine::Label>(true)->GetColor().a,
                        c.modes ? 1.0f : 0.5f);
    }
    EXPECT_EQ(w.ui().mTradeButton->IsInteractable(), c.trade);
    EXPECT_FLOAT_EQ(
        w.ui().mTradeButton->GetObject().GetComponentInChildren<engine::Label>(true)->GetColor().a,
        c.trade ? 1.0f : 0.5f);
}

// Debt shows in two ways, the flag with 500 in hand or a balance of -20 without the flag. Either
// one closes trade and leaves the four modes open. On another seat's turn all five are closed.
INSTANTIATE_TEST_SUITE_P(Turns, OptionButtons,
                         ::testing::Values(OptionsCase{"OwnTurn", 0, false, 500, true, true},
                                           OptionsCase{"OwnTurnInDebt", 0, true, 500, true, false},
                                           OptionsCase{"OwnTurnBelowZero", 0, false, -20, true, false},
                                           OptionsCase{"OtherSeatsTurn", 2, false, 500, false, false}),
                         [](const ::testing::TestParamInfo<OptionsCase>& info)
                         { return std::string(info.param.name); });

// Climbs one tile from empty to a hotel and back, checking at each step that the stored level and
// the visible markers agree.
TEST(BuildingMarkers, OneLevelAtATimeUpToTheHotelAndBackDown)
{
    Windows w;
    Tile* tile = w.TileAt(1);
    // Counts the house markers that are visible, to compare with the number stored in mHouses.
    auto houses = [&]
    {
        int n = 0;
        for (const auto& h : tile->mHousesObjects)
        {
            n += h->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    // Marks the tiles first, so that the zero count after the four builds shows that building
    // clears them.
    w.board().ToggleTilesEligibility(true);
    for (int level = 1; level <= 4; ++level)
    {
        w.board().OnBuildMode(tile, nullptr);
        EXPECT_EQ(tile->mHouses, level);
        EXPECT_EQ(houses(), level);
        // Markers light up in order: level 1 shows element 0 and level 4 shows element 3.
        EXPECT_TRUE(tile->mHousesObjects[static_cast<std::size_t>(level - 1)]->ActiveSelf());
    }
    EXPECT_EQ(w.OverlaidTiles(), 0);
    // The fifth build swaps the four house markers for the hotel. mHouses stays at 4, so code that
    // reads it must also look at mHasHotel to tell a hotel from four houses.
    w.board().OnBuildMode(tile, nullptr);
    EXPECT_TRUE(tile->mHasHotel);
    EXPECT_TRUE(tile->mHotelObject->ActiveSelf());
    EXPECT_EQ(houses(), 0);
    EXPECT_EQ(tile->mHouses, 4);

    // Selling the hotel brings the four houses back; mHouses needs no change. Four more sales then
    // go 3, 2, 1, 0.
    w.board().OnSellMode(tile, nullptr);
    EXPECT_FALSE(tile->mHasHotel);
    EXPECT_FALSE(tile->mHotelObject->ActiveSelf());
    EXPECT_EQ(houses(), 4);
    for (int level = 3; level >= 0; --level)
    {
        w.board().OnSellMode(tile, nullptr);
        EXPECT_EQ(tile->mHouses, level);
        EXPECT_EQ(houses(), level);
    }
    w.board().OnSellMode(tile, nullptr); // nothing left to sell
    EXPECT_EQ(tile->mHouses, 0);
}

TEST(BoardLinks, LinkCardToTileAndPlayPiece)
{
    Windows w;
    Card* card = w.TileAt(3)->mCard.Get();
    // A null card unlinks the tile.
    w.board().LinkCardToTile(3, nullptr);
    EXPECT_EQ(w.TileAt(3)->mCard.Get(), nullptr);
    w.board().LinkCardToTile(3, card);
    // Linking sets both sides, the tile's card and the card's tile.
    EXPECT_EQ(w.TileAt(3)->mCard.Get(), card);
    EXPECT_EQ(card->mTile.Get(), w.TileAt(3));
    w.board().LinkCardToTile(999, card); // off the ring: nothing changes

    Completion done;
    // Starts two short of the end so the move has to wrap: with n tiles, n - 2 + 5 is n + 3, which
    // is tile 3.
    w.PlaceAt(0, w.board().TileCount() - 2);
    w.board().PlayPiece(5, w.PieceOf(0), done.Make());
    // Long enough for the piece to walk all five steps before its position is read.
    w.Run(8.0);
    EXPECT_EQ(w.PieceOf(0)->mTileID, 3);
    // The completion must come once, neither lost nor repeated for each step.
    EXPECT_EQ(done.calls, 1);
}

TEST(LogView, TheLogButtonOpensTheNewestRowsAtTheTop)
{
    Windows w;
    // Enough rows to fill more than the window.
    for (int i = 0; i < 20; ++i)
    {
        w.game->LogEvent(LogType::IncomeTax, Owner::Player1, "", 100);
    }
    // The newest event belongs to another player than the twenty before it, so the two top rows
    // can be told apart by name.
    w.game->LogEvent(LogType::IncomeTax, Owner::Player2, "", 200);
    w.Run(0.1);
    engine::ScrollRect* scroll = w.board().mLogScrollRect.Get();
    // Scrolled to the bottom first; otherwise the view might already be at the top and the check
    // for 1 would prove nothing.
    scroll->SetVerticalNormalizedPosition(0.0f);
    ASSERT_TRUE(w.driver.Tap("GameScene/GameCanvas/HUD/LogButton")) << w.driver.LastError();
    EXPECT_TRUE(w.ui().mLogWindow->ActiveSelf());
    EXPECT_TRUE(w.board().IsWindowOpen(w.ui().mLogWindow.Get()));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    engine::Object* list = w.game->mLogParent.Get();
    const std::size_t rows = list->ChildCount();
    // Guards the two Child calls below.
    ASSERT_GE(rows, 2u);
    auto* newest = list->Child(0)->GetComponent<EventLog>();
    auto* older = list->Child(1)->GetComponent<EventLog>();
    // Rows and log text both run newest first, so child 0 matches the front of the log. Seat 1 is
    // Player2 and seat 0 is Player1.
    EXPECT_EQ(newest->logEventLabel->Text(), w.Log().front());
    EXPECT_NE(newest->logEventLabel->Text().find(w.Seat(1).mName), std::string::npos);
    EXPECT_NE(older->logEventLabel->Text().find(w.Seat(0).mName), std::string::npos);

    ASSERT_TRUE(w.driver.Tap("GameScene/GameCanvas/Windows/LogWindow/CloseButton")) << w.driver.LastError();
    EXPECT_FALSE(w.ui().mLogWindow->ActiveSelf());
    EXPECT_TRUE(w.board().mOpenWindows.empty());
}

// Builds a bare row without a match and passes a sprite name and a colour that differ from its
// own. Only the text may change.
TEST(LogRow, SpriteAndColourLeaveTheRowsLookAsItIs)
{
    engine::Runtime runtime;
    engine::Object* o = engine::Object::Create("Row");
    auto* row = o->AddComponent<EventLog>();
    row->logEventLabel = engine::Object::Create("Text", o)->AddComponent<engine::Label>();
    row->logEventImage = engine::Object::Create("Image", o)->AddComponent<engine::Image>();
    row->logEventBackground = engine::Object::Create("Background", o)->AddComponent<engine::Image>();
    row->logEventImage->SetSprite("Scene");
    // Saved before the call, so the check holds whatever the default background colour is.
    const engine::Color look = row->logEventBackground->GetColor();
    row->SetLogProperties("Ada paid $20 rent", "Other", engine::Color{1, 0, 0, 1});
    EXPECT_EQ(row->logEventLabel->Text(), "Ada paid $20 rent");
    EXPECT_EQ(row->logEventImage->Sprite(), "Scene");
    EXPECT_EQ(row->logEventBackground->GetColor(), look);
}

// A tap during the board intro must not start a turn the intro's end then starts again.
TEST(BoardIntro, NoTurnButtonAnswersBeforeTheFirstTurn)
{
    engine::Runtime runtime;
    GameSceneOptions options;
    options.edition = 2;
    GameScene scene = GameSceneBuilder::Load(options);
    ASSERT_TRUE(scene.Ok());
    scene.game->LaunchLocalMultiplayerGame(3);
    engine::headless::Driver driver;
    driver.Step(1);
    const std::string hud = "GameScene/GameCanvas/HUD/";
    for (const char* name :
         {"RollButton", "BuildButton", "SellButton", "MortgageButton", "RedeemButton", "TradeButton"})
    {
        auto* button = driver.Find(hud + name)->GetComponent<engine::Button>();
        EXPECT_FALSE(button->IsInteractable()) << name;
        // Taps the disabled button as well, so the state checks after the loop show that a tap
        // really does nothing.
        driver.Tap(hud + name);
    }
    EXPECT_EQ(scene.game->mCurrentState, GameProvix::CurrentState::NewTurn);
    EXPECT_EQ(scene.game->mIngameMode, IngameMode::None);
    EXPECT_FALSE(scene.game->mRolledThisRound);

    auto* roll = driver.Find(hud + "RollButton")->GetComponent<engine::Button>();
    // Waits at most 1800 steps, 30 seconds at 60 a second, and stops as soon as the roll is
    // offered. The limit makes a stuck intro fail instead of hanging.
    for (int i = 0; i < 60 * 30 && !roll->IsInteractable(); ++i)
    {
        driver.Step(1);
    }
    EXPECT_TRUE(roll->IsInteractable()) << "the first turn never offered the roll";
    EXPECT_TRUE(driver.Find(hud + "BuildButton")->GetComponent<engine::Button>()->IsInteractable());
}
