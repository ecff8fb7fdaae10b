// Exact game-log lines: a sample per kind, the edition-dependent lines and escaped names.

#include "test_game_fixture.h"

#include "engine/ui/RichText.h"

using namespace game_test;

namespace
{
// Checks the wording of log lines, then how they are stored and shown. The table cases call
// GameManager::BuildLogText directly, with no match behind them. The later tests send events
// through LogEvent on a Match and compare the stored texts with the rows under the log panel's
// parent object. Both sides keep the newest line first, so index 0 of the log must agree with
// child 0 of the panel.
struct LineCase
{
    LogType kind;
    const char* text;
    // The amount put into the line where the template has a place for it. Fixed-price kinds ignore
    // it: JailFine100 is given 7 and must still say $100, and Pay10 is given 99 and must still say
    // $10.
    int cost;
    // Picks the currency sign in the test body and the place names in some card lines: Chance1
    // names HOWRAH STATION for 0 and MARYLEBONE STATION for 3.
    int edition;
    const char* line;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LineCase. A failing case is then labelled by its expected line instead of a byte dump.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.line;
}
class LogLines : public ::testing::TestWithParam<LineCase>
{
};
} // namespace

TEST_P(LogLines, ExactText)
{
    const LineCase c = GetParam();
    // The caller passes the sign in, so the test has to pair it with the edition itself: a station
    // for 180 reads "`180." in edition 0 and "$180." in the others.
    const std::string sign = c.edition == 0 ? "`" : "$";
    EXPECT_EQ(GameManager::BuildLogText(c.kind, "Ann", c.text, c.cost, c.edition, sign), c.line);
}

// The comparison is exact, so a changed space or full stop fails a row. SoldHouse brings its own
// leading space and verb in the text, which is pasted straight after the name. SoldUtility has no
// wording here and must give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Templates, LogLines,
    ::testing::Values(
        LineCase{LogType::Roll, "", 5, 1, "Ann rolled a 5."},
        LineCase{LogType::RolledDouble, "", 6, 1, "Ann rolled a 6(DOUBLE)."},
        LineCase{LogType::BoughtCity, "Eastgate", 120, 1, "Ann bought Eastgate for $120."},
        LineCase{LogType::BoughtStation, "North Station", 180, 0, "Ann bought North Station for `180."},
        LineCase{LogType::PayRent, "Bob", 50, 1, "Ann paid Bob $50 in rent."},
        LineCase{LogType::Salary, "", 200, 0, "Ann was paid SALARY of `200."},
        LineCase{LogType::IncomeTax, "", 200, 1, "Ann paid $200 in INCOME TAX."},
        LineCase{LogType::Overspeeding, "", 0, 1, "Ann got sent to JAIL for OVERSPEEDING."},
        LineCase{LogType::JailFine100, "", 7, 1, "Ann paid a fine of $100 to get out of JAIL."},
        LineCase{LogType::Pay10, "", 99, 1, "Ann choose to pay the $10 FINE."},
        LineCase{LogType::JailCardUse, "(CHEST)", 0, 1, "Ann used a GET OUT OF JAIL FREE card (CHEST)."},
        LineCase{LogType::JustVisitingJail, "", 0, 1, "Ann is visiting JAIL"},
        LineCase{LogType::DeclaredBankruptcy, "", 0, 1, "Ann declared BANKRUPTCY"},
        LineCase{LogType::TimedOut, "", 0, 1, "Ann TIMED OUT"},
        LineCase{LogType::SoldHouse, " sold 2 houses at Eastgate", 60, 1,
                 "Ann sold 2 houses at Eastgate for $60."},
        LineCase{LogType::SoldUtility, "", 0, 1, ""},
        LineCase{LogType::Chance0, "", 0, 1, "<b>Ann had to advance to GO."},
        LineCase{LogType::Chance1, "", 0, 0, "<b>Ann took a trip to HOWRAH STATION."},
        LineCase{LogType::Chance1, "", 0, 5, "<b>Ann took a trip to TERMINAL BIS SEMARANG."},
        LineCase{LogType::Chance1, "", 0, 3, "<b>Ann took a trip to MARYLEBONE STATION."},
        LineCase{LogType::Chance2, "", 0, 1, "<b>Ann got paid $50 by the bank."},
        LineCase{LogType::Chance12, "", 0, 2, "<b>Ann had advance to MAYFAIR."},
        LineCase{LogType::Chance15, "", 0, 5, "<b> Ann had to advance to KEBUN RAYA BOGOR."},
        LineCase{LogType::Chance15, "", 0, 0, "<b>Ann had to advance to LUDHIANA."},
        LineCase{LogType::CommunityChest4, "", 0, 1, "<b>Ann had to advance to GO."},
        LineCase{LogType::CommunityChest13, "", 0, 1, "<b>Ann got sent to JAIL."},
        LineCase{LogType::CommunityChest14, "", 0, 4, "<b>Ann had to go back to OLD KENT ROAD."},
        LineCase{LogType::CommunityChest2, "", 10, 1, "<b>Ann has to pay a $10 FINE or TAKE A CHANCE."}));

TEST(GameLog, NewestLineOnTopInBothTheTextsAndTheRows)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.game->LogEvent(LogType::Roll, Owner::Player1, "", 5);
    // Logged second, so this line has to come out at index 0 and in the top row.
    m.game->LogEvent(LogType::Restroom, Owner::Player2, "", 0);
    ASSERT_EQ(m.Log().size(), 2u);
    EXPECT_EQ(m.Log()[0], "Player2 landed on FREE PARKING.");
    m.scene.board->DisplayLogBoard();
    engine::Object* first = m.game->mLogParent->Child(0);
    ASSERT_NE(first, nullptr);
    auto* row = first->GetComponent<EventLog>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->logEventLabel->Text(), "Player2 landed on FREE PARKING.");
}

TEST(GameLog, SeatNamesAreShownNotParsed)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    // The name is markup on purpose and is set before logging, because the line is built with the
    // seat's name when the event is logged.
    m.Seat(0).mName = "<i>Eve</i>";
    m.game->LogEvent(LogType::Roll, Owner::Player1, "", 5);
    m.game->LogEvent(LogType::Chance0, Owner::Player1, "", 0);
    EXPECT_EQ(engine::RichText::PlainText(m.Log()[1]), "<i>Eve</i> rolled a 5.");
    // The card line's own bold tag still applies; the name's tags do not.
    const auto runs = engine::RichText::Parse(m.Log()[0]);
    // An empty list of runs would let the loop below pass without checking anything.
    ASSERT_FALSE(runs.empty());
    for (const auto& run : runs)
    {
        EXPECT_TRUE(run.bold);
        EXPECT_FALSE(run.italic);
    }
    // The card's own bold tag is dropped from the plain text, while the name's tags survive as
    // ordinary characters.
    EXPECT_EQ(engine::RichText::PlainText(m.Log()[0]), "<i>Eve</i> had to advance to GO.");
}

// Rows come from lines logged while the panel was closed, in several batches around showings, and
// from lines logged while it is open: each showing lists every line, newest first, in the row's look.
TEST(GameLog, TheShownPanelListsEveryLineNewestFirstInTheRowLook)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    engine::Object* list = m.game->mLogParent.Get();
    // The template row supplies the reference colours that the shown rows are compared with.
    const EventLog* look = m.game->mLogTemplate->GetComponent<EventLog>();
    ASSERT_NE(look, nullptr);
    // A failed ASSERT inside the lambda leaves only the lambda, not the test, so later showings
    // are still checked. The trace names the showing that failed.
    auto expectRows = [&](const char* when)
    {
        SCOPED_TRACE(when);
        // Catches missing rows as well as stale ones left under the parent, and keeps the child
        // lookups below within range.
        ASSERT_EQ(list->ChildCount(), m.Log().size());
        for (std::size_t i = 0; i < m.Log().size(); ++i)
        {
            const auto* row = list->Child(static_cast<int>(i))->GetComponent<EventLog>();
            ASSERT_NE(row, nullptr) << i;
            EXPECT_TRUE(row->GetObject().ActiveInHierarchy()) << i;
            EXPECT_EQ(row->logEventLabel->Text(), m.Log()[i]) << i;
            EXPECT_EQ(row->logEventLabel->GetColor(), look->logEventLabel->GetColor()) << i;
            EXPECT_EQ(row->logEventBackground->GetColor(), look->logEventBackground->GetColor()) << i;
        }
    };
    // Runs on across batches, so no two roll lines carry the same number and a swapped or repeated
    // row shows up in the comparison.
    int cost = 0;
    auto logSome = [&](int lines)
    {
        for (int i = 0; i < lines; ++i, ++cost)
        {
            m.game->LogEvent(LogType::Roll, static_cast<Owner>(cost % 3), "", cost);
        }
    };

    logSome(25);
    m.scene.board->DisplayLogBoard();
    expectRows("first showing");
    m.scene.board->CloseLogBoard();

    // These carry 25 to 31, so 31 belongs in the top row and 24, the newest of the first batch,
    // moves down to row 7.
    logSome(7);
    m.scene.board->DisplayLogBoard();
    expectRows("lines logged while closed go on top");

    // The panel is still open and is not displayed again before the check, so the row has to
    // appear as part of logging.
    m.game->LogEvent(LogType::Salary, Owner::Player2, "", 200);
    ASSERT_EQ(m.Log().front(), "Player2 was paid SALARY of $200.");
    expectRows("a line logged while open shows at once");
    m.scene.board->CloseLogBoard();

    // The log held 33 lines by now. After the clear, the next showing must have just the three new
    // ones, numbered 32 to 34, with no old row left among them.
    m.game->ClearLog();
    m.Run(0.1);
    logSome(3);
    m.scene.board->DisplayLogBoard();
    expectRows("after a cleared log");
}
