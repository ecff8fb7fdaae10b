// The result screens at the end of a match: which panel shows, its standings rows and layout for
// two to six seats, the countdown to an offline rematch on the engine's clock, the rematch itself,
// the game-saved badge, and the sound-status icons of the scene.

#include "game/match/test_game_fixture.h"

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Layout.h"
#include "scene/GameSavedAnimator.h"
#include "scene/LostGameController.h"
#include "scene/SettingsHandler.h"
#include "scene/WonGameController.h"
#include "ui/AudioManager.h"

#include <functional>
#include <memory>
#include <ostream>

using namespace game_test;

namespace
{
// Collects the live rows of a standings list, top first. A null list gives an empty result, which
// the tests read as no rows.
std::vector<EndGamePlayerProfileHandler*> Rows(const engine::Ref<engine::Object>& list)
{
    std::vector<EndGamePlayerProfileHandler*> rows;
    for (std::size_t i = 0; list && i < list->ChildCount(); ++i)
    {
        engine::Object* row = list->Child(i);
        // A destroyed row can remain among the children until the engine removes it, so counting
        // children alone could include rows of an earlier result.
        if (!row->IsPendingDestroy() && row->ActiveSelf())
        {
            rows.push_back(row->GetComponent<EndGamePlayerProfileHandler>());
        }
    }
    return rows;
}

// The empty first entry lets a place number index the array directly: kPlacings[1] is "1st".
const char* const kPlacings[] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th"};

// The countdown label's text for a number of whole seconds left.
std::string Countdown(int seconds)
{
    // The number is the time left rounded down, so a 15 s countdown shows 14 after its first frame
    // and 0 while 0.1 s remains.
    return "Rematch starts in\n<size=50>" + std::to_string(seconds) + "</size>";
}

// Ends a match by knocking seats out in order.
void KnockOut(Match& m, const std::vector<int>& seats)
{
    // The last seat in the list must be the one that ends the match: an earlier end fails the
    // check inside the loop, a later one the check after it. A failed ASSERT leaves this helper
    // only, and the calling test goes on.
    for (int seat : seats)
    {
        ASSERT_FALSE(m.game->IsPostGame()) << "seat " << seat;
        m.game->OnDeclareBankruptcy(seat, false, nullptr);
    }
    ASSERT_TRUE(m.game->IsPostGame());
}

// Every seat but the winner out, the lowest first.
std::vector<int> AllBut(int seats, int winner)
{
    // For example, AllBut(6, 4) gives 0, 1, 2, 3, 5.
    std::vector<int> out;
    for (int s = 0; s < seats; ++s)
    {
        if (s != winner)
        {
            out.push_back(s);
        }
    }
    return out;
}

// The list knockedOut names all seats but one. The test takes the seat left out as the winner and
// works out the places from that.
struct ResultCase
{
    const char* name;
    MatchMode mode;
    int seats;
    int edition;
    std::vector<int> knockedOut; // in this order
    bool won;                    // which panel shows
    int localRowSeat;            // the row marked as this device's seat, -1 for none
};

void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << c.name;
}

// Carries the parameter type for TEST_P and adds no set-up; each test builds its own match.
class ResultScreen : public ::testing::TestWithParam<ResultCase>
{
};
} // namespace

TEST_P(ResultScreen, ShowsThePanelWithEverySeatPlacedAndLaidOutForTheSeatCount)
{
    const ResultCase& c = GetParam();
    Match m(c.seats, c.mode, c.edition);
    ASSERT_TRUE(m.ok);
    UIManager& ui = *m.scene.ui;
    for (int s = 0; s < c.seats; ++s)
    {
        // A row shows the first seven characters and two dots, so "Seat number 0" becomes "Seat
        // nu.." for whichever seat it is.
        m.Seat(s).mName = "Seat number " + std::to_string(s); // longer than a row shows
    }
    m.Start();
    KnockOut(m, c.knockedOut);
    // With {2, 3, 1} out of four seats the loop adds seat 0 and gives {2, 3, 1, 0}, the reverse of
    // the final standings.
    std::vector<int> order = c.knockedOut; // the knock-out order, the winner last
    for (int s = 0; s < c.seats; ++s)
    {
        if (std::find(order.begin(), order.end(), s) == order.end())
        {
            order.push_back(s);
        }
    }

    // The two controllers are different types, so both branches are cast to their common base for
    // the conditional to have one type.
    ResultScreenController* shown = c.won ? static_cast<ResultScreenController*>(ui.WonController())
                                          : static_cast<ResultScreenController*>(ui.LostController());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ui.mWonGameScreen->ActiveSelf(), c.won);
    EXPECT_EQ(ui.mLostGameScreen->ActiveSelf(), !c.won);
    EXPECT_EQ(ui.mLastResultScreen.Get(), &shown->GetObject());
    EXPECT_TRUE(ui.mWonLostScreenx2->ActiveSelf());
    EXPECT_EQ(ui.mCurrentScreen, UI::ScreenID::PostGame);
    // The fallback is -1, so reading 0 shows that the end of the match wrote the value and that it
    // is not merely missing.
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved", -1), 0);
    EXPECT_TRUE(m.game->mIsTransitioning) << "the panel slides in";

    // Rows from the winner down, in the shown panel's list only.
    const auto rows = Rows(c.won ? ui.mWinEndGameParent : ui.mLoseEndGameParent);
    // The panel that is not shown must have no rows, so a list filled on the wrong side is caught.
    EXPECT_TRUE(Rows(c.won ? ui.mLoseEndGameParent : ui.mWinEndGameParent).empty());
    // Asserted because the loop below indexes the rows by place.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.seats));
    for (int place = 1; place <= c.seats; ++place)
    {
        EndGamePlayerProfileHandler& row = *rows[static_cast<std::size_t>(place - 1)];
        // Counts from the back: with order {2, 3, 1, 0}, place 1 is order[3], seat 0, and place 4
        // is order[0], seat 2.
        const int seat = order[order.size() - static_cast<std::size_t>(place)];
        EXPECT_EQ(row.mStandingLabel->Text(), kPlacings[place]) << "place " << place;
        EXPECT_EQ(row.mStandingLabel->GetColor(), shown->StandingColor(place)) << "place " << place;
        EXPECT_EQ(row.mCircleBackground->GetColor(), shown->CircleColor(place)) << "place " << place;
        EXPECT_EQ(row.mNameLabel->Text(), "Seat nu..") << "place " << place;
        EXPECT_EQ(row.mProfilePicture->Sprite(), m.Seat(seat).mPicture) << "place " << place;
        // A localRowSeat of -1 equals no seat, so in a passed-around match no row may carry the
        // mark.
        EXPECT_EQ(row.mYouIndicator->ActiveSelf(), seat == c.localRowSeat) << "place " << place;
    }
    EXPECT_NE(shown->CircleColor(1), shown->CircleColor(4)) << "the scene gives the places their colours";
    EXPECT_TRUE(m.game->mKOOrder.empty()) << "the list used the order up";

    // The layout of this seat count, from the edition's family of vectors.
    const bool halvane = c.edition != 0;
    // Two to six seats map to indexes 0 to 4. Edition 0 takes the plain vectors and the other
    // editions the _Halvane ones, so three seats in edition 3 give the second entry of the second
    // list.
    const auto pick = [&](const engine::Vector3(&plain)[5], const engine::Vector3(&other)[5])
    { return (halvane ? other : plain)[c.seats - 2]; };
    const ResultScreenController& r = *shown;
    const engine::Vector3 standings =
        pick({r.m2PlayerStandingsParent, r.m3PlayerStandingsParent, r.m4PlayerStandingsParent,
              r.m5PlayerStandingsParent, r.m6PlayerStandingsParent},
             {r.m2PlayerStandingsParent_Halvane, r.m3PlayerStandingsParent_Halvane,
              r.m4PlayerStandingsParent_Halvane, r.m5PlayerStandingsParent_Halvane,
              r.m6PlayerStandingsParent_Halvane});
    const engine::Vector3 background = pick(
        {r.m2PlayerBackgroundRect, r.m3PlayerBackgroundRect, r.m4PlayerBackgroundRect,
         r.m5PlayerBackgroundRect, r.m6PlayerBackgroundRect},
        {r.m2PlayerBackgroundRect_Halvane, r.m3PlayerBackgroundRect_Halvane, r.m4PlayerBackgroundRect_Halvane,
         r.m5PlayerBackgroundRect_Halvane, r.m6PlayerBackgroundRect_Halvane});
    const engine::Vector3 vfx = pick(
        {r.m2PlayerVFXParentVect, r.m3PlayerVFXParentVect, r.m4PlayerVFXParentVect, r.m5PlayerVFXParentVect,
         r.m6PlayerVFXParentVect},
        {r.m2PlayerVFXParentVect_Halvane, r.m3PlayerVFXParentVect_Halvane, r.m4PlayerVFXParentVect_Halvane,
         r.m5PlayerVFXParentVect_Halvane, r.m6PlayerVFXParentVect_Halvane});
    EXPECT_EQ(r.mStandingsParent->LocalPosition(), standings);
    EXPECT_EQ(r.mVFXParent->LocalPosition(), vfx);
    // The size is compared by width and height; the z of the stored vector is left out.
    EXPECT_FLOAT_EQ(r.mBackgroundRect->Rect()->sizeDelta.x, background.x);
    EXPECT_FLOAT_EQ(r.mBackgroundRect->Rect()->sizeDelta.y, background.y);
    // Every row inside the panel's background, whatever the seat count.
    const float panelBottom = -background.y / 2.0f;
    // Six seats take off 6 × 108 = 648, which leaves standings.y - 288. That must lie more than
    // 140 above the lower edge, half the background's height below its centre.
    EXPECT_GT(standings.y + 360.0f - static_cast<float>(c.seats) * 108.0f, panelBottom + 140.0f)
        << "the rows stay clear of the countdown";

    auto* grid =
        (c.won ? ui.mWinEndGameParent : ui.mLoseEndGameParent)->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    // Two seats are the one count with padding above the rows.
    EXPECT_FLOAT_EQ(grid->GetPadding().top, c.seats == 2 ? 10.0f : 0.0f);

    // The label is written by a frame, so one step is needed. It also takes the timer just under
    // 15, which rounds down to 14.
    m.runtime.Step();
    EXPECT_EQ(r.mRematchTimerLabel->Text(), Countdown(14));
    // The transition flag was set right after the last knock-out and must be cleared again within
    // this half second.
    m.Run(0.5);
    EXPECT_FALSE(m.game->mIsTransitioning) << "the slide has ended";
}

// The five cases cover each seat count once. Edition 0 tests the plain layout and editions 1, 3
// and 5 the other one. In the lost case the person goes out last, so the whole order is known and
// all five rows show.
INSTANTIATE_TEST_SUITE_P(
    TwoToSixSeats, ResultScreen,
    ::testing::Values(
        ResultCase{"TwoSeatsPassedAroundEditionZero", MatchMode::LocalMultiplayer, 2, 0, {1}, true, -1},
        ResultCase{"ThreeSeatsPassedAroundEditionThree", MatchMode::LocalMultiplayer, 3, 3, {2, 1}, true, -1},
        ResultCase{"FourSeatsThePersonWinsEditionZero", MatchMode::Singleplayer, 4, 0, {2, 3, 1}, true, 0},
        ResultCase{"FiveSeatsThePersonOutWithOneComputerLeft",
                   MatchMode::Singleplayer,
                   5,
                   1,
                   {1, 2, 3, 0},
                   false,
                   0},
        ResultCase{"SixSeatsPassedAroundEditionFive", MatchMode::LocalMultiplayer, 6, 5, AllBut(6, 4), true,
                   -1}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// Seats 1 and 3 are still playing when the person goes out, so their places are open and only the
// person's row can be filled in.
TEST(ResultScreen, APersonOutOfASinglePlayerMatchSeesTheirOwnPlaceAloneOnTheLostPanel)
{
    Match m(4, MatchMode::Singleplayer, 0);
    ASSERT_TRUE(m.ok);
    UIManager& ui = *m.scene.ui;
    m.Start();
    KnockOut(m, {2, 0});
    LostGameController& lost = *ui.LostController();
    EXPECT_TRUE(ui.mLostGameScreen->ActiveSelf());
    EXPECT_FALSE(ui.mWonGameScreen->ActiveSelf());
    const auto rows = Rows(ui.mLoseEndGameParent);
    ASSERT_EQ(rows.size(), 1u);
    // Seat 2 went out first and is 4th of four; seat 0 went out next and is 3rd.
    EXPECT_EQ(rows[0]->mStandingLabel->Text(), "3rd");
    EXPECT_EQ(rows[0]->mCircleBackground->GetColor(), lost.m3rdPlaceCircleColor);
    EXPECT_FALSE(lost.mDescription->GetObject().ActiveSelf()) << "not a lost connection";
    EXPECT_TRUE(lost.mVFXParent->ActiveSelf());
    ASSERT_EQ(ui.mStandings.size(), 1u);
    EXPECT_EQ(ui.mStandings[0].seat, 0);
    // Unlike the full list, which empties the knock-out order, the single row leaves it in place.
    EXPECT_EQ(m.game->mKOOrder, (std::vector<int>{2, 0})) << "the order stays as the match left it";
    m.runtime.Step();
    EXPECT_EQ(lost.mRematchTimerLabel->Text(), Countdown(14));

    // A match that ends by a lost connection says so on the panel.
    lost.HideVFX();
    // The first argument says the match was not won, the second that the connection was lost.
    ui.OnGameEnded(false, true);
    EXPECT_TRUE(lost.mDescription->GetObject().ActiveSelf());
    EXPECT_TRUE(lost.mVFXParent->ActiveSelf());
    m.runtime.Step();
    // The second ending builds its own row. The count must be 1 and not 2, so rows do not pile up
    // between endings.
    EXPECT_EQ(Rows(ui.mLoseEndGameParent).size(), 1u) << "the rows of the earlier end are gone";
}

TEST(ResultScreen, TheWonTitleIsFollowedByTheSunRays)
{
    Match m(2, MatchMode::LocalMultiplayer, 0);
    ASSERT_TRUE(m.ok);
    m.Start();
    KnockOut(m, {1});
    WonGameController& won = *m.scene.ui->WonController();
    EXPECT_FALSE(won.mSunrayVFX->GetObject().ActiveSelf());
    EXPECT_TRUE(won.mYouWonVFX->IsPlaying());
    // Times are taken from the clip's own length: halfway through the title the rays are still
    // hidden, and at one and a half lengths they are playing.
    m.Run(won.mYouWonVFX->Length() * 0.5);
    EXPECT_FALSE(won.mSunrayVFX->GetObject().ActiveSelf());
    m.Run(won.mYouWonVFX->Length());
    EXPECT_TRUE(won.mSunrayVFX->GetObject().ActiveSelf());
    EXPECT_TRUE(won.mSunrayVFX->IsPlaying());
}

namespace
{
// A match at its end, the countdown running on the panel.
struct Ended
{
    // Knocks out the seats from 1 upwards, so seat 0 wins and the won panel is the one that counts
    // down. The edition is fixed at 1. Nothing is asserted here; the tests check the state
    // themselves.
    explicit Ended(MatchMode mode, int seats = 3) : m(seats, mode, 1)
    {
        m.Start();
        for (int s = 1; s < seats; ++s)
        {
            m.game->OnDeclareBankruptcy(s, false, nullptr);
        }
        panel = m.scene.ui->WonController();
    }
    Match m;
    // Points into the scene owned by m and is valid for as long as m is.
    ResultScreenController* panel = nullptr;
};

// The clock the app's time away is measured on, moved by hand.
struct FakeMonotonic
{
    // Must be created before the match that is to use it. The hook is a static of the controller,
    // so it affects every panel while it is in place.
    FakeMonotonic()
    {
        ResultScreenController::sMonotonicNow = [] { return sNow; };
    }
    // Puts the real clock back even when a failed ASSERT leaves the test early.
    ~FakeMonotonic() { ResultScreenController::sMonotonicNow = &ResultScreenController::SteadyMicros; }
    // Converts seconds to whole microseconds, so Advance(5.0) adds 5,000,000.
    static void Advance(double seconds) { sNow += static_cast<std::int64_t>(seconds * 1e6); }
    // Static, so that the lambda can read it without a capture. It is not reset between tests, and
    // the clock simply goes on from where it was.
    static inline std::int64_t sNow = 1'000'000'000;
};
} // namespace

TEST(Rematch, AnOfflineMatchStartsAgainOnceTheCountdownPassesBelowZero)
{
    // Each mode gets a fresh match, with seat 0 as the winner and seats 1 and 2 bankrupt.
    for (MatchMode mode : {MatchMode::LocalMultiplayer, MatchMode::Singleplayer})
    {
        Ended e(mode);
        Match& m = e.m;
        ASSERT_TRUE(m.game->IsPostGame());
        UIManager& ui = *m.scene.ui;
        // Something of the old match on every seat.
        m.Seat(0).mIsInJail = true;
        m.Give(0, 1);
        m.PlaceAt(0, 7);

        m.Run(14.9);
        EXPECT_TRUE(m.game->IsPostGame()) << "not yet at 14.9 s";
        // About 0.1 s is left, which rounds down to 0. The rematch waits until the timer is below
        // zero, so showing 0 does not yet start it.
        EXPECT_EQ(e.panel->mRematchTimerLabel->Text(), Countdown(0));
        // Brings the total to 15.1 s, just past the end of the countdown.
        m.Run(0.2);
        ASSERT_TRUE(m.game->IsInGame()) << "the next match has begun";

        EXPECT_FALSE(ui.mWonGameScreen->ActiveSelf());
        EXPECT_FALSE(ui.mLostGameScreen->ActiveSelf());
        EXPECT_FALSE(ui.mWonLostScreenx2->ActiveSelf());
        EXPECT_FALSE(ui.mRematchScreen->ActiveSelf()) << "offline it gives way to the game at once";
        EXPECT_EQ(ui.mCurrentScreen, UI::ScreenID::Game);
        EXPECT_TRUE(Rows(ui.mWinEndGameParent).empty());
        EXPECT_TRUE(m.game->mKOOrder.empty());
        EXPECT_EQ(m.game->mActiveID, 0);
        EXPECT_EQ(m.game->mLocalID, 0);
        EXPECT_EQ(m.game->mCurrentState, CurrentState::NewTurn);
        // Tile 1 was given to seat 0 above, so its return to the banker shows that the board was
        // reset along with the seats.
        EXPECT_EQ(m.TileAt(1)->mTileOwner, Owner::Banker);
        // Covers the winner as well as the two bankrupt seats: money, cards, jail, piece and
        // game-over marker all have to be as at a new start.
        for (int s = 0; s < 3; ++s)
        {
            const Player& p = m.Seat(s);
            EXPECT_FALSE(p.mIsBankrupt) << s;
            EXPECT_FALSE(p.mIsInJail) << s;
            EXPECT_EQ(p.mMoney, 1000) << s;
            EXPECT_TRUE(p.mOwnedCards.empty()) << s;
            EXPECT_EQ(p.mPiece->mTileID, 0) << s;
            EXPECT_TRUE(p.mPiece->pieceObject->ActiveSelf()) << s;
            EXPECT_FALSE(ui.mPlayerObject[static_cast<std::size_t>(s)]->mGameOverIndicator->ActiveSelf())
                << s;
        }
        // The money labels are read after a second of frames, when the tabs have had time to
        // settle on the new balance.
        m.Run(1.0);
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_EQ(ui.mPlayerObject[static_cast<std::size_t>(s)]->mMoneyLabel->Text(), "$1000") << s;
        }
        // The new match plays: seat 0 rolls and moves.
        m.Roll(1, 2);
        m.Run(3.0);
        // From the start tile 0, a roll of 1 and 2 ends on tile 3.
        EXPECT_EQ(m.PieceOf(0)->mTileID, 3);
    }
}

TEST(Rematch, TheCountdownRunsOnTheEngineClockAndAStoppedClockHoldsIt)
{
    Ended e(MatchMode::LocalMultiplayer);
    Match& m = e.m;
    m.Run(5.0);
    const float left = e.panel->onlineTimer;
    // 15 s less the 5 s just run; the tolerance allows for the length of a frame.
    EXPECT_NEAR(left, 10.0f, 0.05f);
    // The time scale is global, so it is set back to 1 right after the frames below; the rest of
    // the test needs a moving clock.
    engine::Time::timeScale = 0.0f;
    m.runtime.Step(30 * 30); // half a minute of frames while the clock stands
    engine::Time::timeScale = 1.0f;
    EXPECT_FLOAT_EQ(e.panel->onlineTimer, left);
    EXPECT_TRUE(m.game->IsPostGame());
    // Runs exactly what was left and a little more, which shows that the countdown resumed from
    // the held value and did not start over.
    m.Run(left + 0.1);
    EXPECT_TRUE(m.game->IsInGame());
}

TEST(Rematch, AStoppedCountdownKeepsItsTextAndCountsAgainFromFifteen)
{
    Ended e(MatchMode::Singleplayer);
    e.m.Run(3.0);
    e.panel->StopRematch();
    const std::string text = e.panel->mRematchTimerLabel->Text();
    // After 3 s slightly less than 12 s remain, which rounds down to 11.
    EXPECT_EQ(text, Countdown(11));
    // Longer than a full countdown, so a timer that was still running would have started the
    // rematch.
    e.m.Run(20.0);
    EXPECT_TRUE(e.m.game->IsPostGame());
    EXPECT_EQ(e.panel->mRematchTimerLabel->Text(), text);
    e.panel->OnRematchTimer();
    e.m.runtime.Step();
    // Starting again gives the full 15 s and not the 11 that were left: the first frame shows 14.
    EXPECT_EQ(e.panel->mRematchTimerLabel->Text(), Countdown(14));
}

TEST(Rematch, TimeAwayCountsAgainstTheCountdownOnceEvenWhileFramesRunOn)
{
    // Comes before the match, so that the panel reads this clock from the start.
    FakeMonotonic clock;
    Ended e(MatchMode::LocalMultiplayer);
    Match& m = e.m;
    ResultScreenController& panel = *e.panel;
    m.Run(4.6); // 10.4 s left
    ASSERT_NEAR(panel.onlineTimer, 10.4f, 0.05f);

    // Away 5 s with no frames (a phone in the background).
    engine::App::NotifyPause(true);
    FakeMonotonic::Advance(5.0);
    engine::App::NotifyPause(false);
    m.runtime.Step();
    // 10.4 - 5 = 5.4 s are left, less one frame, and the label shows 5. The step before this is
    // needed because the label is written by a frame.
    EXPECT_EQ(panel.mRematchTimerLabel->Text(), Countdown(5));

    // Away 2 s with the frames going on (a minimised desktop window): 2 s, not 4.
    const float before = panel.onlineTimer;
    engine::App::NotifyPause(true);
    FakeMonotonic::Advance(2.0);
    // The frames take 2 s off the timer by themselves, while the clock moved by hand reports the
    // same 2 s away. Adding both up would take 4 s.
    m.Run(2.0);
    engine::App::NotifyPause(false);
    EXPECT_NEAR(panel.onlineTimer, before - 2.0f, 0.05f);

    // Away for longer than is left: the rematch starts on the first frame back.
    engine::App::NotifyPause(true);
    // Roughly 3.4 s were left, so 20 s away takes the timer far below zero.
    FakeMonotonic::Advance(20.0);
    engine::App::NotifyPause(false);
    // Coming back only corrects the timer. The rematch itself starts in the frame that follows,
    // not inside the notification.
    EXPECT_TRUE(m.game->IsPostGame());
    m.runtime.Step();
    EXPECT_TRUE(m.game->IsInGame());
}

TEST(Rematch, OnlineOutsideARoomTheLabelIsBlankAndNoRematchFollows)
{
    Ended e(MatchMode::LocalMultiplayer);
    Match& m = e.m;
    m.game->mMode = MatchMode::OnlineMultiplayer; // the room client is the offline one: no room
    // Called a second time, after the change of mode: it has to stop the countdown that the
    // offline ending had already begun.
    e.panel->StartRematchTimer();
    EXPECT_FALSE(e.panel->rematchFlag);
    EXPECT_EQ(e.panel->mRematchTimerLabel->Text(), "");
    m.game->mMode = MatchMode::LocalMultiplayer;
    // The mode is offline again by now, so it is the stopped timer that keeps the match ended
    // through a wait longer than the countdown.
    m.Run(20.0);
    EXPECT_TRUE(m.game->IsPostGame());
}

namespace
{
// The moment of seat 0's turn at which the match ends.
struct EndMoment
{
    const char* name;
    bool rolled;             // seat 0 has rolled onto the income tax and may end its turn
    const char* tipAtTheEnd; // what the tip says just before
};

void PrintTo(const EndMoment& c, std::ostream* os)
{
    *os << c.name;
}

class AfterTheMatch : public ::testing::TestWithParam<EndMoment>
{
};
} // namespace

// Behind the result panel the HUD offers nothing of the ended match: no roll or done button, no
// tip, the option buttons greyed; the rematch's first turn brings them back.
TEST_P(AfterTheMatch, TheHudOffersNothingOfTheEndedMatchUntilTheRematch)
{
    const EndMoment& c = GetParam();
    Match m(3, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    UIManager& ui = *m.scene.ui;
    const BoardUI& hud = m.scene.board->mBoardUI;
    engine::Object& done = *m.scene.cards->mOptions->mTurnComplete;
    m.Start();
    m.Run(1.0);
    if (c.rolled)
    {
        // 1 + 3 takes seat 0 from the start to tile 4. The run that follows gives the move and the
        // payment time to finish, until the done button shows.
        m.Roll(1, 3);
        m.Run(4.0);
        ASSERT_TRUE(done.ActiveInHierarchy());
    }
    // Holds at both moments: the roll button's object is still active after the roll, so its
    // absence later is the work of the match's end.
    ASSERT_TRUE(ui.mRollButton->GetObject().ActiveInHierarchy());
    ASSERT_EQ(hud.mTipLabel->Text(), c.tipAtTheEnd);

    KnockOut(m, {1, 2});
    m.Run(1.0);
    ASSERT_TRUE(ui.mWonGameScreen->ActiveSelf());
    // The button must be both hidden and disabled, so neither state alone is enough.
    EXPECT_FALSE(ui.mRollButton->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(ui.mRollButton->Interactable());
    EXPECT_FALSE(done.ActiveInHierarchy());
    EXPECT_EQ(hud.mTipLabel->Text(), "");
    // Holds pointers to the references in the HUD, so the loop reads the buttons themselves and
    // can name the one that fails.
    for (const engine::Ref<engine::Button>* option :
         {&hud.mBuildButton, &hud.mSellButton, &hud.mMortgageButton, &hud.mRedeemButton, &hud.mTradeButton})
    {
        EXPECT_FALSE((*option)->Interactable()) << (*option)->GetObject().Name();
    }

    // With the second already run this makes 16 s since the end, past the 15 s countdown.
    m.Run(15.0);
    ASSERT_TRUE(m.game->IsInGame()) << "the rematch has begun";
    m.Run(1.0);
    EXPECT_TRUE(ui.mRollButton->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(ui.mRollButton->Interactable());
    EXPECT_EQ(hud.mTipLabel->Text(), "Roll the dice");
    EXPECT_TRUE(hud.mBuildButton->Interactable());
}

// The two moments differ in what the HUD was offering: the roll before the dice are thrown, and
// the done button after the move.
INSTANTIATE_TEST_SUITE_P(Moments, AfterTheMatch,
                         ::testing::Values(EndMoment{"BeforeTheRoll", false, "Roll the dice"},
                                           EndMoment{"WithDoneShowing", true, "Tap Done to end your turn"}),
                         [](const ::testing::TestParamInfo<EndMoment>& info)
                         { return std::string(info.param.name); });

// The leave-after-the-match dialog belongs to the result panel: when the panel goes, because the
// rematch countdown ran out under the dialog or the connection was lost, the dialog goes with it
// and the back key no longer answers it.
TEST(AfterTheMatch, TheLeaveDialogGoesWithTheResultPanel)
{
    // Each case pairs one way of losing the result panel with the screen that must be current
    // afterwards. The first runs 15.2 s to outlast the countdown.
    const struct
    {
        const char* name;
        std::function<void(Match&)> panelGoes;
        UI::ScreenID screenAfter;
    } cases[] = {
        {"the countdown runs out", [](Match& m) { m.Run(15.2); }, UI::ScreenID::Game},
        {"the connection is lost", [](Match& m) { m.scene.ui->OnLostConnection(1); },
         UI::ScreenID::LostConnection},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ended e(MatchMode::LocalMultiplayer);
        Match& m = e.m;
        UIManager& ui = *m.scene.ui;
        // On the result screen the back key opens the leave dialog, which is the state both cases
        // start from.
        ui.BackButtonHandler();
        ASSERT_TRUE(ui.mLeavePostGame->ActiveInHierarchy());
        c.panelGoes(m);
        EXPECT_FALSE(ui.mWonGameScreen->ActiveSelf());
        // Reads the dialog's own flag. Hiding the panel around it would not be enough, as the
        // dialog would then reappear with the next result.
        EXPECT_FALSE(ui.mLeavePostGame->ActiveSelf());
        // The current screen must be the one that replaced the panel, since a screen still set to
        // the dialog would leave the back key answering it.
        EXPECT_EQ(ui.mCurrentScreen, c.screenAfter);
    }
}

TEST(GameSavedBadge, EachSavePopsTheBadgeWhichHidesItselfAgain)
{
    Match m(3, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    engine::Object& badge = *m.scene.ui->mGameSavedAnimator;
    ASSERT_NE(badge.GetComponent<GameSavedAnimator>(), nullptr);
    EXPECT_FALSE(badge.ActiveSelf());
    m.game->OnSave();
    EXPECT_TRUE(badge.ActiveSelf());
    m.Run(0.6);
    EXPECT_NEAR(badge.LocalScale().x, 1.2f, 0.02f) << "swollen after two steps";
    m.game->OnSave(); // while it pops: the pop goes on as it was
    // Now 1.15 s after the first save and the badge is still up. Had the second save restarted the
    // pop, it would last until 1.8 s.
    m.Run(0.55);
    EXPECT_TRUE(badge.ActiveSelf());
    m.Run(0.1);
    // At 1.25 s it has gone, so the second save neither restarted nor extended the pop.
    EXPECT_FALSE(badge.ActiveSelf()) << "hidden again 1.2 s after the first save";
    EXPECT_NEAR(badge.LocalScale().x, 0.0f, 0.02f);
    m.game->OnSave();
    // A save is ignored only while a pop is running; once the badge is hidden it can play again.
    EXPECT_TRUE(badge.ActiveSelf()) << "a later save pops it again";
    m.Run(1.3);
    EXPECT_FALSE(badge.ActiveSelf());
}

TEST(SoundStatusIcons, TheScenesIndicatorFollowsTheSoundSwitches)
{
    engine::Runtime rt;
    // Keeps the switches in memory, so the test neither reads nor changes stored preferences.
    engine::Prefs::UseMemory();
    engine::Audio::UseBackend(std::make_unique<engine::NullAudioBackend>());
    AudioManager* audio = engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
    // Switched before the scene exists, so the handler has to take the state from the sound
    // manager and cannot rely on having seen the change.
    audio->OnToggleMusic(); // music off before the scene comes

    GameSceneOptions options;
    GameScene scene = GameSceneBuilder::Build(options);
    ASSERT_TRUE(scene.Ok());
    auto* handler = scene.root->FindChild("Cosmetics")->GetComponent<SettingsHandler>();
    ASSERT_NE(handler, nullptr);
    engine::Image* icons[4];
    // A reference to the pointer, so that the assignment fills the array and not a copy.
    for (engine::Image*& icon : icons)
    {
        icon = engine::Object::Create("Icon")->AddComponent<engine::Image>();
    }
    // The icons are put in after the scene is built, so they show nothing useful until the next
    // toggle refreshes them.
    handler->mTitleScreen_BGStatus = engine::Ref<engine::Image>(icons[0]);
    handler->mPauseScreen_BGStatus = engine::Ref<engine::Image>(icons[1]);
    handler->mTitleScreen_SFXStatus = engine::Ref<engine::Image>(icons[2]);
    handler->mPauseScreen_SFXStatus = engine::Ref<engine::Image>(icons[3]);
    // The first two icons follow the music and the last two the effects, the title screen's before
    // the pause screen's in each pair.
    auto expect = [&](bool music, bool effects, const char* when)
    {
        EXPECT_EQ(icons[0]->Sprite(), music ? handler->mBGOn : handler->mBGOff) << when;
        EXPECT_EQ(icons[1]->Sprite(), music ? handler->mBGOn : handler->mBGOff) << when;
        EXPECT_EQ(icons[2]->Sprite(), effects ? handler->mSFXOn : handler->mSFXOff) << when;
        EXPECT_EQ(icons[3]->Sprite(), effects ? handler->mSFXOn : handler->mSFXOff) << when;
    };
    // If both sprites were the same, the music checks would pass whatever the handler did.
    ASSERT_NE(handler->mBGOn, handler->mBGOff);

    // This toggle must refresh the music icons as well: music went off before they existed, yet
    // they have to show it now.
    audio->OnToggleSFX();
    expect(false, false, "effects switched off at the sound manager");
    handler->ToggleMusic(); // the screens' buttons
    expect(true, false, "music switched on from the scene");
    // The switch is stored as the text "True" and not as a number, so a reader has to use the
    // string form.
    EXPECT_EQ(engine::Prefs::GetString("BGMusic", ""), "True");
    handler->ToggleSFX();
    expect(true, true, "effects switched on from the scene");
    LandvellConstants::ResetDefaults();
}
