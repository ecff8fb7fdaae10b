// The room, matchmaking and lost-connection screens: their texts and slot mapping, and the roads
// a player taps through on the game scene against a room server hosted in the test's process
// (tests/gameprocess runs the same roads against a landvell-roomd of its own).
#include "game/online/LiveRoomScreens.h"
#include "scene/JoinRoomController.h"
#include "scene/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using QBX::Tessera::Landvell::InvalidRoomController;
using QBX::Tessera::Landvell::UIManager;

namespace
{

// ---- Texts and slots ----

struct CauseCase
{
    const char* name;
    int cause;
    const char* title; // empty: the labels keep what they showed
    const char* description;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CauseCase; a failure then shows the case's name instead of a byte dump.
void PrintTo(const CauseCase& c, std::ostream* os)
{
    *os << c.name;
}

class LostConnectionCause : public ::testing::TestWithParam<CauseCase>
{
};

TEST_P(LostConnectionCause, NamesItsTitleAndText)
{
    const CauseCase& c = GetParam();
    // Both strings start from a marker so that a label left alone can be told from one that was
    // written: for cause 7 the call returns false and both must still read "before".
    std::string title = "before";
    std::string description = "before";
    const bool changes = UIManager::LostConnectionTexts(c.cause, title, description);
    // The expected result comes from the table itself: an empty title stands for "no change". The
    // std::string makes this a comparison of contents; two bare char pointers would compare
    // addresses.
    EXPECT_EQ(changes, std::string(c.title) != "");
    EXPECT_EQ(title, changes ? c.title : "before");
    EXPECT_EQ(description, changes ? c.description : "before");
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// within the suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Causes, LostConnectionCause,
    ::testing::Values(CauseCase{"NoReconnect", -1, "ALERT",
                                "Something went wrong!\nCheck your network connection and try again."},
                      CauseCase{"ConnectionLost", 0, "ALERT",
                                "Something went wrong!\nCheck your network connection and try again."},
                      CauseCase{"TakenOutOfTheRoom", 1, "TIMED OUT",
                                "You have been taken out of the room.\n Click on reconnect to join again."},
                      CauseCase{"AFriendLeft", 2, "PLAYER LEFT", "One of your friends left the room."},
                      CauseCase{"AnyOther", 7, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlotCase
{
    const char* name;
    // `local` is the seat that looks at the list and `seat` the one looked up; `slot` counts from
    // 0, with -1 for a seat that is not listed.
    int local;
    int seat;
    int slot;
};

void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatchmakingSlot : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(MatchmakingSlot, ListsLowerSeatsNearestFirstThenHigherInOrder)
{
    EXPECT_EQ(UIManager::SlotOfSeat(GetParam().local, GetParam().seat), GetParam().slot);
}

// The listed rows fit local - 1 - seat for a lower seat and seat - 1 for a higher one. Seen from
// seat 2, seat 1 gives 0, seat 0 gives 1 and seat 3 gives 2, so the viewer's own seat leaves no
// gap. The own seat and seat 9 give -1.
INSTANTIATE_TEST_SUITE_P(
    Slots, MatchmakingSlot,
    ::testing::Values(SlotCase{"Seat2SeesSeat1First", 2, 1, 0}, SlotCase{"Seat2SeesSeat0Second", 2, 0, 1},
                      SlotCase{"Seat2SeesSeat3Third", 2, 3, 2}, SlotCase{"Seat0SeesSeat1First", 0, 1, 0},
                      SlotCase{"Seat0SeesSeat5Last", 0, 5, 4}, SlotCase{"Seat5SeesSeat0Last", 5, 0, 4},
                      SlotCase{"OwnSeatHasNoSlot", 3, 3, -1}, SlotCase{"SeatOffTheTableHasNoSlot", 0, 9, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomTexts, ShareTextCarriesTheLinkOrTheStorePageAndTheCode)
{
    const std::string store = "https://store.example/store/apps/details?id=app";
    // An empty link selects the store page, introduced by "Android: ". The find calls match
    // exactly, so the spaces around the line breaks are part of what is checked.
    const std::string plain = UIManager::ShareText("Landvell", "", store, 4321);
    EXPECT_NE(
        plain.find("I want to play Landvell with you! \n Please download and install the game.\nAndroid: " +
                   store + "\n\n After installing the game"),
        std::string::npos)
        << plain;
    EXPECT_NE(plain.find("enter this Room Code 4321.\n\n Thanks!"), std::string::npos);
    // With a link, the text runs straight on from "game." with no space or label between, and the
    // store page's "Android:" must be gone.
    const std::string linked = UIManager::ShareText("Landvell", "https://l.example/x", store, 4321);
    EXPECT_NE(linked.find("install the game.https://l.example/x\n\n After"), std::string::npos) << linked;
    EXPECT_EQ(linked.find("Android:"), std::string::npos);
}

TEST(RoomTexts, TheInvalidCodeLabelPadsShortCodesInEveryEditionButTheFirst)
{
    // The second argument is the edition: 0 shows 123 as it is, while 3 fills it up to four
    // digits, "0123". A code that already has four digits gets nothing added.
    EXPECT_EQ(InvalidRoomController::CodeText(123, 0), "123");
    EXPECT_EQ(InvalidRoomController::CodeText(123, 3), "0123");
    EXPECT_EQ(InvalidRoomController::CodeText(4321, 3), "4321");
}

// ---- Against a live server ----

using roomscreens::InProcessServer;
using roomscreens::LiveRoomScreens;
using roomscreens::LiveRoomServerDies;
using roomscreens::ServerCase;

// The case carries a factory instead of a server because GoogleTest builds the parameters before
// any test runs; a server comes into being only when the factory is called, and the caller then
// owns it.
INSTANTIATE_TEST_SUITE_P(InProcess, LiveRoomScreens,
                         ::testing::Values(ServerCase{"HostedInTheTestProcess",
                                                      [] { return std::make_unique<InProcessServer>(); }}),
                         roomscreens::CaseName);

// Each parameterized suite needs an instantiation of its own. The prefix can be the same as above
// because the suite's name is also part of the full test name.
INSTANTIATE_TEST_SUITE_P(InProcess, LiveRoomServerDies,
                         ::testing::Values(ServerCase{"StoppedInTheTestProcess",
                                                      [] { return std::make_unique<InProcessServer>(); }}),
                         roomscreens::CaseName);

} // namespace
