// The end of a match: the knock-out order the match reports and the standings the result screen
// lists agree for wins, pass-the-device ends and single-player losses.

#include "game/match/test_game_fixture.h"

#include <ostream>

using namespace game_test;

namespace
{
// One expected line of the result screen. It holds no name, because the test derives the name from
// the seat.
struct Row
{
    int seat;
    const char* standing;
    // Expected only where a single-player match lists every seat and the row is seat 0's. The lone
    // row of an early loss expects false, although it is the person's own.
    bool isLocal;
};

struct EndCase
{
    const char* name;
    MatchMode mode;
    int seats;
    std::vector<int> bankruptcies; // in this order
    bool won;                      // the result screen shown
    // First out comes first. When one seat remains it is appended last, though it never went
    // bankrupt: {2, 0, 3} of four seats is reported as {2, 0, 3, 1}.
    std::vector<int> reportedOrder;
    std::vector<Row> rows; // from the top
    // What mKOOrder holds after the end: empty when the match was played down to one seat, still
    // the seats out so far when the person leaves two or more computers playing.
    std::vector<int> orderLeft;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase.
void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatchEnd : public ::testing::TestWithParam<EndCase>
{
};
} // namespace

TEST_P(MatchEnd, OrderAndStandingsAgree)
{
    const EndCase& c = GetParam();
    Match m(c.seats, c.mode);
    ASSERT_TRUE(m.ok);
    std::vector<int> reported;
    // Set before the first bankruptcy, because the match can end inside any of those calls. The
    // list is copied, so the later check does not depend on the argument outliving the callback.
    m.game->mOnMatchEnded = [&](const std::vector<int>& ko) { reported = ko; };
    m.Start();
    for (int seat : c.bankruptcies)
    {
        // The match must end on the last listed bankruptcy and no sooner, so a seat listed after
        // the deciding one fails here.
        ASSERT_FALSE(m.game->IsPostGame()) << "seat " << seat;
        m.game->OnDeclareBankruptcy(seat, false, nullptr);
    }
    ASSERT_TRUE(m.game->IsPostGame());
    EXPECT_EQ(reported, c.reportedOrder);
    EXPECT_EQ(m.scene.ui->mWonGameScreen->ActiveSelf(), c.won);
    EXPECT_EQ(m.scene.ui->mLostGameScreen->ActiveSelf(), !c.won);

    const std::vector<StandingsRow>& rows = m.scene.ui->mStandings;
    // Fatal on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].seat, c.rows[i].seat) << "row " << i;
        EXPECT_EQ(rows[i].standing, c.rows[i].standing) << "row " << i;
        EXPECT_EQ(UIManager::GetStandings(rows[i].placing), rows[i].standing) << "row " << i;
        EXPECT_EQ(rows[i].isLocal, c.rows[i].isLocal) << "row " << i;
        EXPECT_EQ(rows[i].name, GameManager::NormalizeLength(m.Seat(rows[i].seat).mName, 7)) << "row " << i;
    }
    EXPECT_EQ(m.game->mKOOrder, c.orderLeft);

    // The panel's rows are the same standings, top row first.
    const engine::Ref<engine::Object>& list =
        c.won ? m.scene.ui->mWinEndGameParent : m.scene.ui->mLoseEndGameParent;
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < list->ChildCount(); ++i)
    {
        // A child waiting to be destroyed is still counted by ChildCount, so it is skipped to
        // compare just the rows that stay.
        if (!list->Child(i)->IsPendingDestroy())
        {
            const auto* row = list->Child(i)->GetComponent<EndGamePlayerProfileHandler>();
            shown.push_back(row->mStandingLabel->Text() + " " + row->mNameLabel->Text());
        }
    }
    std::vector<std::string> expected;
    for (const StandingsRow& row : rows)
    {
        expected.push_back(row.standing + " " + row.name);
    }
    // Comparing whole lists checks the number of rows and their order as well as their text.
    EXPECT_EQ(shown, expected);
}

// A seat's place is the number of seats still in when it goes out. With four seats and {2, 0},
// seat 2 is 4th and seat 0 is 3rd; two computers remain, so only the person's row is listed.
INSTANTIATE_TEST_SUITE_P(
    EveryWayAMatchEnds, MatchEnd,
    ::testing::Values(EndCase{"PassTheDeviceWinListsTheWinnerFirst",
                              MatchMode::LocalMultiplayer,
                              4,
                              {2, 0, 3},
                              true,
                              {2, 0, 3, 1},
                              {{1, "1st", false}, {3, "2nd", false}, {0, "3rd", false}, {2, "4th", false}},
                              {}},
                      EndCase{"PersonFirstOutOfFourSeesTheirPlaceAlone",
                              MatchMode::Singleplayer,
                              4,
                              {0},
                              false,
                              {0},
                              {{0, "4th", false}},
                              {0}},
                      EndCase{"PersonOutAfterAComputerSeatIsThird",
                              MatchMode::Singleplayer,
                              4,
                              {2, 0},
                              false,
                              {2, 0},
                              {{0, "3rd", false}},
                              {2, 0}},
                      EndCase{"PersonOutWithOneComputerLeftSeesEverySeat",
                              MatchMode::Singleplayer,
                              3,
                              {1, 0},
                              false,
                              {1, 0, 2},
                              {{2, "1st", false}, {0, "2nd", true}, {1, "3rd", false}},
                              {}},
                      EndCase{"PersonOutOfTwoSeatsIsSecond",
                              MatchMode::Singleplayer,
                              2,
                              {0},
                              false,
                              {0, 1},
                              {{1, "1st", false}, {0, "2nd", true}},
                              {}},
                      EndCase{"PersonWinsAgainstTheComputer",
                              MatchMode::Singleplayer,
                              3,
                              {1, 2},
                              true,
                              {1, 2, 0},
                              {{0, "1st", true}, {2, "2nd", false}, {1, "3rd", false}},
                              {}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(Standings, LongNamesAreCutAfterSevenCharactersNeverInsideOne)
{
    Match m(3);
    ASSERT_TRUE(m.ok);
    m.Seat(0).mName = "Alexandrina";
    // Seven characters end after the first l, which takes nine bytes. A cut at seven bytes would
    // split the second two-byte letter.
    m.Seat(1).mName = "Zo\xC3\xAB M\xC3\xBCller"; // ten characters, two of them two bytes long
    m.Seat(2).mName = "Bj\xC3\xB6rn";             // short enough
    m.Start();
    // Seats 0 and 1 go out in that order, so seat 2 survives and the rows run 2, 1, 0.
    m.game->OnDeclareBankruptcy(0, false, nullptr);
    m.game->OnDeclareBankruptcy(1, false, nullptr);
    const std::vector<StandingsRow>& rows = m.scene.ui->mStandings;
    ASSERT_EQ(rows.size(), 3u);
    // Five characters fit within the limit, so no dots are added.
    EXPECT_EQ(rows[0].name, "Bj\xC3\xB6rn");
    EXPECT_EQ(rows[1].name, "Zo\xC3\xAB M\xC3\xBCl..");
    EXPECT_EQ(rows[2].name, "Alexand..");
}
