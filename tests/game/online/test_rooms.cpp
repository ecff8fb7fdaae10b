// Rooms, seats and the start of an online match, on seats of one process that meet through a
// small in-process room service: room codes, seats by order of arrival, the profiles each seat
// shares, the start sequence that only the master runs, the matchmaking time-out with and
// without a room, the refused previous room, and the web probe.
#include "test_rooms_hub.h"

#include "common/Debugger.h"

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Invoke.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Label.h"
#include "match/GameManager.h"
#include "online/CallLine.h"
#include "online/CallTable.h"
#include "online/PhotonManager.h"
#include "scene/JoinRoomController.h"
#include "scene/JoiningRoomConnectivityHelper.h"
#include "scene/Matchmaker.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using QBX::Tessera::Landvell::CallLine;
using QBX::Tessera::Landvell::CallSpec;
using QBX::Tessera::Landvell::CallTable;
using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::JobQueueComplete;
using QBX::Tessera::Landvell::Matchmaker;
using QBX::Tessera::Landvell::PhotonManager;
using QBX::Tessera::Landvell::Player;
using QBX::Tessera::Landvell::UIManager;
using Screen = QBX::Tessera::Landvell::UI::ScreenID;
using roomstest::HubClient;
using roomstest::RoomHub;

namespace
{

// One device: its game controller, room layer, screen manager and matchmaking clock.
struct Device
{
    GameManager* game = nullptr;
    PhotonManager* photon = nullptr;
    UIManager* ui = nullptr;
    Matchmaker* matchmaker = nullptr;
    PlayFabServiceManager* pool = nullptr;
    // The same client that the room layer uses. Tests call it directly to leave a room or to send
    // a call that the room layer itself would not make.
    std::shared_ptr<HubClient> client;

    // Read from the controller on each call, because a seat can move down when someone leaves
    // before the match.
    int Seat() const { return game->mLocalID; }
};

// The devices of a test share one runtime, one set of preferences and the static hooks, so the
// fixture resets that state up front. A seat is told apart from another by its own objects and its
// own hub client.
class Rooms : public ::testing::Test
{
  protected:
    Rooms()
    {
        engine::Prefs::DeleteAll();
        engine::App::SetReachability(engine::Reachability::ViaLocalArea);
        PhotonManager::webProbe = nullptr;
        PhotonManager::RoomRejoinName.clear();
    }
    // Tests install hooks that capture their local variables by reference. The hooks are static,
    // so they must be cleared before another test could call one whose variables are gone.
    ~Rooms() override
    {
        PhotonManager::webProbe = nullptr;
        Matchmaker::monotonicNow = nullptr;
        engine::App::SetReachability(engine::Reachability::ViaLocalArea);
    }

    // Builds a device with its components on one root object, wires them to each other by hand as
    // a scene would, and gives it a client of the shared hub. It does not search for a room; the
    // test does that, and so decides the order of arrival.
    Device& AddDevice(const std::string& name)
    {
        Device d;
        engine::Object* root = engine::Object::Create(name);
        d.game = root->AddComponent<GameManager>();
        d.photon = root->AddComponent<PhotonManager>();
        d.ui = root->AddComponent<UIManager>();
        d.matchmaker = root->AddComponent<Matchmaker>();
        d.pool = root->AddComponent<PlayFabServiceManager>();
        // Seeding comes before the pool is filled, so draws made while filling it repeat from run
        // to run.
        d.pool->r.Seed(7);
        d.pool->InitFakePlayers();
        d.game->mPhoton = engine::Ref<PhotonManager>(d.photon);
        d.game->mUIManager = engine::Ref<UIManager>(d.ui);
        d.game->mPlayFab = engine::Ref<PlayFabServiceManager>(d.pool);
        d.game->mMatchMaker = engine::Ref<Matchmaker>(d.matchmaker);
        d.ui->mGame = d.game;
        d.ui->mMatchMaker = engine::Ref<Matchmaker>(d.matchmaker);
        d.ui->mGuestPictures = {"Guest_0", "Guest_1", "Guest_2"};
        d.matchmaker->mGame = engine::Ref<GameManager>(d.game);
        // Each remote slot needs a real label, because the tests read the slots through its text.
        for (auto& label : d.matchmaker->mRemoteProfileNames)
        {
            label = engine::Ref<engine::Label>(
                engine::Object::Create("Name", root)->AddComponent<engine::Label>());
        }
        d.photon->mGame = engine::Ref<GameManager>(d.game);
        d.client = hub.MakeClient();
        d.photon->SetRoomClient(d.client);
        d.game->mPlayerProfile = {name, "Guest", "1", "Guest_1"};
        // As the title's online buttons leave it.
        d.game->mMode = GameProvix::GameMode::OnlineMultiplayer;
        // What is stored is a copy, but it holds pointers to the same components and shares the
        // same client, so the stored device and the local one act on the same objects.
        devices.push_back(d);
        // The start hooks run before the device is used, as the scene's do.
        driver.Step(1);
        return devices.back();
    }

    void Step(double seconds) { driver.StepSeconds(seconds); }

    engine::Runtime rt;
    // The driver is built from the runtime and therefore has to be declared after it.
    engine::headless::Driver driver{rt};
    RoomHub hub;
    std::deque<Device> devices; // references stay valid as devices are added
};

// ---- Room codes ----

struct CodeCase
{
    const char* name;
    const char* text;
    bool valid;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoomCodeText : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(RoomCodeText, IsFourDigitsOneToNine)
{
    EXPECT_EQ(GameManager::IsValidRoomCode(std::string_view(GetParam().text)), GetParam().valid);
}

// "-123" and " 123" are four characters long, so a check of the length alone would pass them.
// "1203" is all digits and fails for its zero.
INSTANTIATE_TEST_SUITE_P(
    Codes, RoomCodeText,
    ::testing::Values(CodeCase{"FourDigits", "1234", true}, CodeCase{"AllNines", "9999", true},
                      CodeCase{"AZeroDigit", "1203", false}, CodeCase{"ThreeDigits", "123", false},
                      CodeCase{"FiveDigits", "12345", false}, CodeCase{"ALetter", "12a4", false},
                      CodeCase{"ASign", "-123", false}, CodeCase{"ABlank", " 123", false},
                      CodeCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the number form of the check, while the cases above cover the text form. The fixed seed
// makes the 2000 draws the same on each run.
TEST(RoomCodes, DrawnCodesHaveNoZeroAndTheirNumberFormsCheckTheSame)
{
    engine::RandomStream random(11);
    for (int i = 0; i < 2000; ++i)
    {
        const int code = GameManager::DrawRoomCode(random);
        ASSERT_TRUE(GameManager::IsValidRoomCode(code)) << code;
        ASSERT_EQ(std::to_string(code).find('0'), std::string::npos) << code;
    }
    // 1110 has the right length but contains a zero, 10000 has one digit too many, and -1234 is
    // negative. 1111 is the lowest valid code.
    EXPECT_FALSE(GameManager::IsValidRoomCode(1110));
    EXPECT_FALSE(GameManager::IsValidRoomCode(10000));
    EXPECT_FALSE(GameManager::IsValidRoomCode(-1234));
    EXPECT_TRUE(GameManager::IsValidRoomCode(1111));
}

// ---- Seats by arrival ----

TEST_F(Rooms, DevicesTakeNickNamesAndSeatsByArrival)
{
    for (const char* name : {"Ann", "Ben", "Cy"})
    {
        Device& d = AddDevice(name);
        d.game->FindOnlineMatch(4);
        // Stepping between arrivals lets each join finish before the next search starts, so the
        // seats follow the order of the names.
        Step(0.5);
    }
    for (int i = 0; i < 3; ++i)
    {
        const Device& d = devices[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.Seat(), i);
        // Nicknames count from 1 and seats from 0: "Player1" sits on seat 0. SeatOfNickName has to
        // undo exactly this step.
        EXPECT_EQ(d.photon->MyNickName, "Player" + std::to_string(i + 1));
        EXPECT_EQ(PhotonManager::SeatOfNickName(d.photon->MyNickName), i);
        const auto& props = d.client->LocalPlayer().customProperties;
        ASSERT_TRUE(props.contains("PlayerID"));
        EXPECT_EQ(std::get<int>(props.at("PlayerID")), i);
        EXPECT_EQ(std::get<std::string>(props.at("Name")), d.game->mPlayerProfile.mName);
    }
    // One random room of four, still open to a fourth device.
    ASSERT_EQ(hub.mRooms.size(), 1u);
    const platform::RoomInfo& room = hub.mRooms.begin()->second.info;
    EXPECT_EQ(room.maxPlayers, 4);
    EXPECT_TRUE(room.isOpen);
    // The value 1 marks the room as open to random matching. The tests below expect it to drop to
    // 0 once the room is closed.
    EXPECT_EQ(std::get<int>(room.customProperties.at("OnlineMultiplayer")), 1);
    EXPECT_EQ(std::get<int>(room.customProperties.at("playercount")), 4);
    // Every seat shows the others in its matchmaking slots: nearest lower seat first, then the
    // higher ones in order.
    auto slot = [this](int device, int i)
    {
        return devices[static_cast<std::size_t>(device)]
            .matchmaker->mRemoteProfileNames[static_cast<std::size_t>(i)]
            ->Text();
    };
    EXPECT_EQ(slot(0, 0), "Ben");
    EXPECT_EQ(slot(0, 1), "Cy");
    EXPECT_EQ(slot(1, 0), "Ann");
    EXPECT_EQ(slot(1, 1), "Cy");
    // Cy sits on seat 2, so the slots run downward: seat 1 first, then seat 0. Ben, on seat 1,
    // sees the lower seat 0 first and then the higher seat 2.
    EXPECT_EQ(slot(2, 0), "Ben");
    EXPECT_EQ(slot(2, 1), "Ann");
    // A number beyond the table and a misspelt prefix both give -1, so a caller must check the
    // result before using it as an index.
    EXPECT_EQ(PhotonManager::SeatOfNickName("Player7"), -1);
    EXPECT_EQ(PhotonManager::SeatOfNickName("Playe1"), -1);
}

TEST_F(Rooms, TheFullRoomStartsOnTheMastersWordOnly)
{
    for (const char* name : {"Ann", "Ben", "Cy"})
    {
        AddDevice(name).game->FindOnlineMatch(3);
        // The waits are short so that the checks after the loop still run before the timers
        // started by the full room come due.
        Step(0.2);
    }
    const platform::RoomInfo& room = hub.mRooms.begin()->second.info;
    // The room is closed at once on the master; the profiles are fetched 2 s later, the start 4 s.
    EXPECT_FALSE(room.isOpen);
    EXPECT_FALSE(room.isVisible);
    EXPECT_EQ(std::get<int>(room.customProperties.at("OnlineMultiplayer")), 0);
    EXPECT_TRUE(devices[0].photon->mMatchReady);
    EXPECT_FALSE(devices[1].photon->mMatchReady);
    // Only the master has a start waiting. The other two devices have none of their own and begin
    // when the master's call reaches them.
    EXPECT_TRUE(engine::IsInvoking(*devices[0].photon, "CallStartMatch"));
    EXPECT_FALSE(engine::IsInvoking(*devices[1].photon, "CallStartMatch"));
    EXPECT_FALSE(engine::IsInvoking(*devices[2].photon, "FetchAllPlayers_RPC"));
    // This lands about 3.2 s after the room filled: past the profile fetch at 2 s and short of the
    // start at 4 s.
    Step(3.0);
    for (const Device& d : devices)
    {
        EXPECT_FALSE(d.game->mGameStarted);
        // The profile fetch has filled every seat's entry, read from the room's properties.
        EXPECT_EQ(d.photon->mPhotonPlayers[1].name, "Ben");
        EXPECT_EQ(d.photon->mPhotonPlayers[2].name, "Cy");
    }
    // Brings the total to about 4.7 s, past the start.
    Step(1.5);
    for (const Device& d : devices)
    {
        EXPECT_TRUE(d.game->mGameStarted) << d.game->mPlayerProfile.mName;
        EXPECT_TRUE(d.game->IsInGame());
        EXPECT_EQ(d.game->mPlayerCount, 3);
        EXPECT_EQ(d.game->mPlayers[0].mName, "Ann");
        EXPECT_EQ(d.game->mPlayers[2].mName, "Cy");
        // A full room has no computer seats.
        EXPECT_TRUE(d.photon->mFakePlayerIDs.empty());
        // The devices share one set of preferences, so each pass of the loop reads the same entry.
        EXPECT_EQ(engine::Prefs::GetInt("Rejoin", 0), 1);
    }
}

TEST_F(Rooms, AStartFromAMemberThatIsNotTheMasterIsRefused)
{
    // Two members in a room for three: it is not full, so no proper start can happen during the
    // test and hide the result.
    AddDevice("Ann").game->FindOnlineMatch(3);
    Step(0.2);
    AddDevice("Ben").game->FindOnlineMatch(3);
    Step(0.2);
    // Sent through the client itself, because the call has to leave Ben's device although Ben is
    // not the master.
    devices[1].client->Call({"StartMatch", platform::RpcTarget::All, -1, {}});
    devices[1].client->Call({"ShareFakePlayerInfo", platform::RpcTarget::All, -1, {"X", "Guest", "3", 2}});
    // A member speaks for its own seat only.
    devices[1].client->Call(
        {"SharePlayerInfo", platform::RpcTarget::Others, -1, {"Mallory", "Guest", "3", 2}});
    Step(0.2);
    // The master refuses them (what the sender's own device does with its own calls is its own).
    EXPECT_FALSE(devices[0].game->mGameStarted);
    EXPECT_TRUE(devices[0].photon->mFakePlayerIDs.empty());
    // Ben's own profile stays in its slot, so the refused call for seat 2 did not disturb what had
    // been shared properly.
    EXPECT_EQ(devices[0].matchmaker->mRemoteProfileNames[0]->Text(), "Ben");
    EXPECT_NE(devices[0].matchmaker->mRemoteProfileNames[1]->Text(), "Mallory");
}

// ---- Seats from the room's own order ----

namespace
{

// Every queued line a device replays is noted and completed at once; the diagnostic log is kept.
class SeatsOfOneRoom : public Rooms
{
  protected:
    // The sink is global and captures this fixture, so the destructor has to remove it before the
    // log list goes away.
    SeatsOfOneRoom()
    {
        Debugger::SetSink([this](std::string_view line, engine::Color) { logged.emplace_back(line); });
    }
    ~SeatsOfOneRoom() override { Debugger::SetSink(nullptr); }

    // Call this once the devices have been added and the match has started: devices added later
    // would not be covered, and lines from the start would otherwise be counted as play. The steps
    // replace the game's own handling, so the lines are noted without changing the state of the
    // match.
    void TakeEveryLine()
    {
        for (Device& d : devices)
        {
            // The pointer is kept by the apply steps long after this loop. That works because a
            // std::map does not move its entries when others are added.
            std::vector<std::string>* lines = &taken[d.game];
            for (const CallSpec& spec : CallTable::All())
            {
                if (spec.queued)
                {
                    d.photon->SetLineApply(spec.name,
                                           [lines](const CallLine& line, JobQueueComplete done)
                                           {
                                               // The text is stored before the completion, since
                                               // the completion may let the next line run and the
                                               // order of the list would otherwise be lost.
                                               lines->push_back(line.Text());
                                               done();
                                           });
                }
            }
        }
    }
    // Goes around the request methods of the room layer, so a test can put any seat number into
    // the arguments. Who sent the call is still known from the client it leaves through.
    static void Send(const Device& from, std::string name, std::vector<platform::RpcArg> args)
    {
        from.client->Call({std::move(name), platform::RpcTarget::All, -1, std::move(args)});
    }
    // Counts log lines that contain the text, not how often it occurs within a line.
    int Logged(const std::string& part) const
    {
        return static_cast<int>(std::count_if(logged.begin(), logged.end(),
                                              [&part](const std::string& line)
                                              { return line.find(part) != std::string::npos; }));
    }
    std::string Slot(const Device& d, int i) const
    {
        return d.matchmaker->mRemoteProfileNames[static_cast<std::size_t>(i)]->Text();
    }

    std::map<const GameManager*, std::vector<std::string>> taken;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(SeatsOfOneRoom, AMemberClaimingAnotherSeatActsForItOnNoSeat)
{
    for (const char* name : {"Ann", "Ben", "Cy"})
    {
        AddDevice(name).game->FindOnlineMatch(3);
        Step(0.2);
    }
    // Cy's device claims Ann's seat in its own "PlayerID" before the match starts.
    Device& cy = devices[2];
    // The property is the member's own to write, so the claim does reach the others. The seats
    // must therefore come from the room's order of members and not from this value.
    cy.client->SetLocalPlayerProperties({{"PlayerID", 0}});
    Step(5.0);
    // The log names a sender by its actor number, which the false claim does not change.
    const std::string cyActor = "actor " + std::to_string(cy.client->Actor());
    for (const Device& d : devices)
    {
        ASSERT_TRUE(d.game->mGameStarted) << d.game->mPlayerProfile.mName;
        // Every profile is read under the seat the room gives its member.
        EXPECT_EQ(d.game->mPlayers[0].mName, "Ann");
        EXPECT_EQ(d.game->mPlayers[1].mName, "Ben");
        EXPECT_EQ(d.game->mPlayers[2].mName, "Cy");
    }
    EXPECT_EQ(cy.Seat(), 2);
    // Three devices each note the claim at least once. The count is a lower bound, since a device
    // may note it more than once.
    EXPECT_GE(Logged("Seat claim ignored: " + cyActor), 3) << "each seat notes the claim";

    TakeEveryLine();
    for (Device& d : devices)
    {
        // Makes seat 0 the active seat on each device, so Ann's roll and purchase are in turn and
        // a refusal of Cy's cannot be put down to the wrong turn.
        d.game->mActiveID = 0;
    }
    const Device& ann = devices[0];
    const Device& ben = devices[1];
    // Seat 0's actions from the claimant, between the honest seats' own.
    Send(cy, "OnRollDice", {6, 6, false});
    Send(ann, "OnRollDice", {2, 3, false});
    Send(cy, "OnBuySite", {1, 0});
    Send(ann, "OnBuySite", {5, 0});
    Send(cy, "OnDeclareBankruptcy", {0, false});
    Send(cy, "OnPayJail100Fine", {0});
    Send(ben, "OnPayJail100Fine", {1});
    Step(0.2);
    // The lines left are those whose sender owns the seat they name, in the order they were sent.
    // Cy's own device must hold the same list, so it refuses its own false claims as well.
    const std::vector<std::string> honest = {"OnRollDice,2,3,False", "OnBuySite,5,0", "OnPayJail100Fine,1"};
    for (const Device& d : devices)
    {
        EXPECT_EQ(taken[d.game], honest) << "on " << d.game->mPlayerProfile.mName << "'s device";
    }
    // Four calls name seat 0 but come from seat 2, and each of the three devices refuses them: 12
    // log lines. The text also shows that the sender is still placed on seat 2.
    EXPECT_EQ(Logged("from " + cyActor + " (seat 2)"), 4 * 3)
        << "each claimant's action, refused on every seat";
}

TEST_F(SeatsOfOneRoom, APreGameLeaveMovesTheHigherSeatsDownAndTheMatchPlaysOnThem)
{
    for (const char* name : {"Ann", "Ben", "Cy"})
    {
        // Three members in a room for four keep the match from starting, so Ben can leave while
        // seats may still move.
        AddDevice(name).game->FindOnlineMatch(4);
        Step(0.2);
    }
    Device& ann = devices[0];
    Device& cy = devices[2];
    ASSERT_EQ(Slot(ann, 1), "Cy");
    ASSERT_EQ(Slot(cy, 1), "Ann");
    devices[1].client->LeaveRoom(); // Ben, on seat 1
    Step(0.2);
    EXPECT_EQ(ann.Seat(), 0);
    // Cy was third with seat 2 and is now second in the room's order, hence seat 1 and the
    // nickname "Player2".
    EXPECT_EQ(cy.Seat(), 1);
    EXPECT_EQ(cy.client->LocalPlayer().nickName, "Player2");
    EXPECT_EQ(std::get<int>(cy.client->LocalPlayer().customProperties.at("PlayerID")), 1);
    // What a rejoin would look for keeps its first values.
    EXPECT_EQ(cy.photon->MyNickName, "Player3");
    EXPECT_EQ(cy.photon->PreviousLocalID, "2");
    // The slots follow: each shows the other on its new seat and no one on the seat left empty.
    EXPECT_EQ(Slot(ann, 0), "Cy");
    EXPECT_EQ(Slot(ann, 1), "?");
    EXPECT_EQ(Slot(cy, 0), "Ann");
    EXPECT_EQ(Slot(cy, 1), "?");

    // The two newcomers take seats 2 and 3 and fill the room, which sets off the normal start.
    for (const char* name : {"Dee", "Eve"})
    {
        AddDevice(name).game->FindOnlineMatch(4);
        Step(0.2);
    }
    Step(5.0);
    // From here on a device's index and its seat differ. Ben's entry is left out, so devices[2],
    // which is Cy, stands at seat 1.
    const std::vector<Device*> seated = {&devices[0], &devices[2], &devices[3], &devices[4]};
    const std::vector<std::string> names = {"Ann", "Cy", "Dee", "Eve"};
    for (std::size_t seat = 0; seat < seated.size(); ++seat)
    {
        const Device& d = *seated[seat];
        ASSERT_TRUE(d.game->mGameStarted) << names[seat];
        EXPECT_EQ(d.Seat(), static_cast<int>(seat)) << names[seat];
        for (std::size_t other = 0; other < names.size(); ++other)
        {
            EXPECT_EQ(d.game->mPlayers[other].mName, names[other]) << "on " << names[seat] << "'s device";
        }
    }

    // Each device acts for its own seat; Cy's old seat is Dee's now.
    TakeEveryLine();
    for (std::size_t seat = 0; seat < seated.size(); ++seat)
    {
        Send(*seated[seat], "OnPayJail100Fine", {static_cast<int>(seat)});
    }
    // Seat 2 was Cy's before Ben left. The call is expected to be refused, which is why the list
    // below has four lines and not five.
    Send(cy, "OnPayJail100Fine", {2});
    Step(0.2);
    const std::vector<std::string> played = {"OnPayJail100Fine,0", "OnPayJail100Fine,1", "OnPayJail100Fine,2",
                                             "OnPayJail100Fine,3"};
    for (const Device* d : seated)
    {
        EXPECT_EQ(taken[d->game], played) << "on " << d->game->mPlayerProfile.mName << "'s device";
    }

    // During the match a leaver's seat does not move: Eve stays on seat 3, and the master plays
    // the seat Dee left.
    devices[3].client->LeaveRoom();
    Step(0.2);
    EXPECT_EQ(devices[4].Seat(), 3);
    Send(devices[4], "OnPayJail100Fine", {3});
    // Ann sits on seat 0 and names seat 2. This is accepted because she is the master and the seat
    // has lost its player; the same kind of call was refused while Dee was still there.
    Send(ann, "OnPayJail100Fine", {2});
    Step(0.2);
    for (const Device* d : {&devices[0], &devices[2], &devices[4]})
    {
        const std::vector<std::string>& lines = taken[d->game];
        // Four lines from before the leave and two after it. The size is asserted first because
        // the checks below read index 4 and 5.
        ASSERT_EQ(lines.size(), 6u) << d->game->mPlayerProfile.mName;
        EXPECT_EQ(lines[4], "OnPayJail100Fine,3");
        EXPECT_EQ(lines[5], "OnPayJail100Fine,2");
    }
}

TEST_F(SeatsOfOneRoom, APrivateRoomIsGivenUpWhenAFriendLeavesBeforeTheMatch)
{
    Device& ann = AddDevice("Ann");
    ann.game->mIsPrivateRoom = true;
    ann.game->mIsCreateMode = true;
    ann.game->mRoomCode = 3579;
    ann.game->OnCreatPrivateRoom(3);
    Step(0.2);
    // Creating the room stored its name in the shared preferences. Left there, it would make Ben's
    // join look like a return to the room of a previous match, which is refused.
    engine::Prefs::DeleteKey("RoomRejoinName");
    Device& ben = AddDevice("Ben");
    ben.game->mIsPrivateRoom = true;
    ben.game->OnJoinPrivateRoom(3579);
    Step(0.5);
    // Establishes that Ann still holds the room, so the check after the leave shows a change.
    ASSERT_TRUE(ann.photon->IsInRoom());
    ben.client->LeaveRoom();
    Step(0.2);
    // Unlike a random room, where the remaining members move down and wait on, a private room ends
    // for the one who stays, and she is told by the lost-connection screen.
    EXPECT_FALSE(ann.photon->IsInRoom());
    EXPECT_EQ(ann.ui->mCurrentScreen, Screen::LostConnection);
    EXPECT_FALSE(ann.game->mGameStarted);
}

// ---- The matchmaking time-out ----

TEST_F(Rooms, ARoomNotFilledIn20SecondsStartsWithComputerSeats)
{
    Device& ann = AddDevice("Ann");
    ann.game->FindOnlineMatch(4);
    Step(0.2);
    Device& ben = AddDevice("Ben");
    ben.game->FindOnlineMatch(4);
    // Ann's clock stands at about 19.7 s here and at about 20.3 s after the next step, so the two
    // checks lie on either side of the limit.
    Step(19.5);
    EXPECT_FALSE(ann.matchmaker->mCalledFake);
    Step(0.6);
    EXPECT_TRUE(ann.matchmaker->mCalledFake);
    // Covers the delay between closing the room and the start, which the time-out goes through as
    // well.
    Step(5.0);
    for (const Device* d : {&devices[0], &devices[1]})
    {
        ASSERT_TRUE(d->game->mGameStarted);
        // The two people hold seats 0 and 1, so the computer fills what is left of the four. Both
        // devices must agree on the list.
        EXPECT_EQ(d->photon->mFakePlayerIDs, (std::vector<int>{2, 3}));
        // Seats 2 and 3 take the pool's entries 1 and 2 (entry 0 is never a seat).
        EXPECT_EQ(d->game->mPlayers[2].mName, devices[0].pool->mFakePlayersData[1].name);
        EXPECT_EQ(d->game->mPlayers[3].mName, devices[0].pool->mFakePlayersData[2].name);
    }
    // Only the master runs them.
    EXPECT_TRUE(devices[0].game->mPlayers[2].IsAI());
    EXPECT_TRUE(devices[0].game->mPlayers[3].IsAI());
    EXPECT_TRUE(devices[1].game->mPlayers[2].IsPlayer());
    EXPECT_TRUE(devices[1].game->mPlayers[0].IsPlayer());
}

TEST_F(Rooms, ADeviceAloneAtTheTimeOutPlaysOfflineAgainstTheComputer)
{
    Device& ann = AddDevice("Ann");
    ann.game->FindOnlineMatch(3);
    // Long enough for the 20 s limit and the start that follows it.
    Step(26.0);
    ASSERT_TRUE(ann.game->mGameStarted);
    // Nobody else is in the room, so the match is moved off the room service, and the two other
    // seats are run on this device.
    EXPECT_TRUE(ann.photon->mPhotonView->OfflineMode());
    EXPECT_TRUE(ann.game->mPlayers[0].IsPlayer());
    EXPECT_TRUE(ann.game->mPlayers[1].IsAI());
    EXPECT_TRUE(ann.game->mPlayers[2].IsAI());
    EXPECT_NE(ann.ui->mCurrentScreen, Screen::LostConnection);
}

TEST_F(Rooms, ASearchWithoutAnyRoomEndsInALostConnectionNotComputerSeats)
{
    // The probe fails: no connection is tried, and the search ends at its time-out.
    PhotonManager::webProbe = [](const std::string&, std::function<void(bool)> done) { done(false); };
    Device& ann = AddDevice("Ann");
    ann.game->FindOnlineMatch(3);
    // Just short of the limit the failed probe has not ended the search; the screen still shows
    // matchmaking. Two more seconds take it past 20.
    Step(19.0);
    EXPECT_EQ(ann.ui->mCurrentScreen, Screen::MatchMaker);
    Step(2.0);
    EXPECT_EQ(ann.ui->mCurrentScreen, Screen::LostConnection);
    EXPECT_FALSE(ann.matchmaker->IsFindingMatch());
    // Waits longer than the start delay, to show that no start was left pending when the search
    // ended.
    Step(6.0);
    EXPECT_FALSE(ann.game->mGameStarted);
    EXPECT_TRUE(ann.photon->mFakePlayerIDs.empty());

    // A server that cannot be reached ends the search at once the same way.
    PhotonManager::webProbe = nullptr;
    Device& ben = AddDevice("Ben");
    ben.client->mUnreachable = true;
    ben.game->FindOnlineMatch(3);
    // One second is far below the time-out, so the end of this search comes from the failed
    // connection and not from the clock.
    Step(1.0);
    EXPECT_EQ(ben.ui->mCurrentScreen, Screen::LostConnection);
    EXPECT_FALSE(ben.matchmaker->IsFindingMatch());
    // Runs past the time-out too: the clock of the ended search must not start a match against the
    // computer later.
    Step(26.0);
    EXPECT_FALSE(ben.game->mGameStarted);
}

// ---- Private rooms ----

TEST_F(Rooms, APrivateRoomByCodeStartsWithTheRoomsSeatCount)
{
    Device& ann = AddDevice("Ann");
    ann.game->mIsPrivateRoom = true;
    ann.game->mMode = GameProvix::GameMode::OnlineMultiplayer;
    ann.game->mIsCreateMode = true;
    ann.game->mRoomCode = 4321;
    ann.game->OnCreatPrivateRoom(2);
    Step(0.2);
    EXPECT_EQ(ann.ui->mCurrentScreen, Screen::PrivateRoomCreated);
    // The code itself is the name of the room, which is how a friend's typed number finds it.
    ASSERT_NE(hub.Find("4321"), nullptr);

    // The devices share one process's preferences; the creator's remembered room is not Ben's.
    engine::Prefs::DeleteKey("RoomRejoinName");
    Device& ben = AddDevice("Ben");
    ben.game->mIsPrivateRoom = true;
    ben.game->mPlayerCount = 5; // its own choice differs; the room's holds
    ben.game->OnJoinPrivateRoom(4321);
    EXPECT_EQ(ben.ui->mCurrentScreen, Screen::JoiningRoom);
    // Ben's arrival fills the room, and the start comes 4 s after that.
    Step(4.5);
    for (const Device* d : {&devices[0], &devices[1]})
    {
        EXPECT_TRUE(d->game->mGameStarted);
        EXPECT_EQ(d->game->mPlayerCount, 2);
    }
    EXPECT_EQ(devices[1].Seat(), 1);
}

TEST_F(Rooms, TheRoomOfThePreviousMatchIsRefusedByItsCode)
{
    // Written before the device is built, so the remembered name is already there whenever the
    // room layer reads it.
    engine::Prefs::SetString("RoomRejoinName", "5678");
    Device& ben = AddDevice("Ben");
    ben.game->mIsPrivateRoom = true;
    ben.game->mRoomCode = 5678;
    ben.game->OnJoinPrivateRoom(5678);
    Step(0.3);
    EXPECT_EQ(ben.ui->mCurrentScreen, Screen::InvalidRoomCode);
    EXPECT_FALSE(ben.photon->IsInRoom());

    // A code that names no room at all ends the same way.
    Device& cy = AddDevice("Cy");
    cy.game->mIsPrivateRoom = true;
    cy.game->OnJoinPrivateRoom(1357);
    Step(0.3);
    EXPECT_EQ(cy.ui->mCurrentScreen, Screen::InvalidRoomCode);
}

// ---- Closing, reopening and the room screens' watchdog ----

TEST_F(Rooms, AReopenedRoomIsJoinedByNameButNotOfferedToRandomMatching)
{
    Device& ann = AddDevice("Ann");
    ann.game->FindOnlineMatch(3);
    Step(0.2);
    // Closing sets the matching mark to 0. Reopening restores isOpen and isVisible but leaves that
    // mark, which is what separates joining by name from random matching.
    ann.photon->CloseRoom();
    ann.photon->ReopenTheRoom();
    const platform::RoomInfo& room = hub.mRooms.begin()->second.info;
    EXPECT_TRUE(room.isOpen);
    EXPECT_TRUE(room.isVisible);
    EXPECT_EQ(std::get<int>(room.customProperties.at("OnlineMultiplayer")), 0);

    // A bare client of the hub, with no game or room layer behind it, so the answers seen here are
    // those of the room service alone.
    auto random = hub.MakeClient();
    bool randomFailed = false;
    struct Watch : platform::RoomListener
    {
        bool* failed;
        void OnJoinRandomFailed(int, const std::string&) override { *failed = true; }
    } watch;
    watch.failed = &randomFailed;
    random->SetListener(&watch);
    random->Connect("v");
    // The seat count fits the room, so the mark, asked for as 1 while the room has 0, is what
    // makes the search fail.
    random->JoinRandomRoom({{"playercount", 3}, {"OnlineMultiplayer", 1}}, 3);
    // Requests are answered when the hub is serviced, so the result is not there before this call.
    hub.ServiceAll();
    EXPECT_TRUE(randomFailed);
    random->JoinRoom(room.name);
    hub.ServiceAll();
    EXPECT_TRUE(random->InRoom());
    // The listener is a local object that is destroyed before the client, so it is detached first.
    random->SetListener(nullptr);
}

TEST_F(Rooms, TheWatchdogReportsARoomScreenThatIsNoLongerInARoom)
{
    Device& ann = AddDevice("Ann");
    engine::Object* screen = engine::Object::Create("WaitingScreen");
    // The object is hidden before the component is added, so the watchdog becomes active only
    // after its game is set and the room exists.
    screen->SetActive(false);
    auto* watchdog = screen->AddComponent<QBX::Tessera::Landvell::JoiningRoomConnectivityHelper>();
    watchdog->mGame = engine::Ref<GameManager>(ann.game);
    ann.game->mIsPrivateRoom = true;
    ann.game->mIsCreateMode = true;
    ann.game->mRoomCode = 2468;
    ann.game->OnCreatPrivateRoom(2);
    Step(0.2);
    screen->SetActive(true);
    // Time spent in the room brings no report. After the leave, another 10 s gives the repeating
    // check the chance to find the room gone.
    Step(10.5);
    EXPECT_NE(ann.ui->mCurrentScreen, Screen::LostConnection);
    ann.client->LeaveRoom();
    Step(10.0);
    EXPECT_EQ(ann.ui->mCurrentScreen, Screen::LostConnection);
    // Hidden, it checks no more.
    screen->SetActive(false);
    // Hiding the screen has to cancel the pending check; otherwise it could report a lost
    // connection over a screen the player has already left.
    EXPECT_FALSE(engine::IsInvoking(*watchdog, "StartCheckForInRoom"));
}

// ---- Values a peer sends ----

TEST_F(Rooms, APeersPictureIndexAndSocialIdAreBounded)
{
    Device& ann = AddDevice("Ann");
    // Three seats make 0 to 2 the valid range for the calls below.
    ann.game->mPlayerCount = 3;
    std::vector<std::string> fetched;
    // Stands in for the download: it notes the requested path and answers at once, so a picture
    // that was let through shows up as "Fetched" without a step.
    PhotonManager::pictureFetch = [&fetched](const std::string& path, std::function<void(std::string)> done)
    {
        fetched.push_back(path);
        done("Fetched");
    };
    // The device has three guest pictures, so index 99 is out of range and the default avatar is
    // used. Index 2 below is the last valid one.
    ann.photon->GetPhoto(1, "Guest", "99", "Ben", "d1");
    EXPECT_EQ(ann.photon->mPhotonPlayers[1].photo, ann.ui->mDefaultAvatar);
    ann.photon->GetPhoto(1, "Guest", "2", "Ben", "d1");
    EXPECT_EQ(ann.photon->mPhotonPlayers[1].photo, "Guest_2");
    // The id becomes part of the request path, so one that is not plain digits is turned down
    // before a path is built. The seat gets the default avatar and nothing is fetched.
    ann.photon->GetPhoto(2, "Facebook", "12/../x", "Cy", "d2");
    EXPECT_TRUE(fetched.empty());
    EXPECT_EQ(ann.game->mPlayers[2].mPicture, ann.ui->mDefaultAvatar);
    ann.photon->GetPhoto(2, "Facebook", "1234", "Cy", "d2");
    EXPECT_EQ(fetched, (std::vector<std::string>{"/1234/picture?width=300&height=300"}));
    EXPECT_EQ(ann.game->mPlayers[2].mPicture, "Fetched");
    // A seat off the table changes nothing.
    ann.photon->GetPhoto(7, "Guest", "1", "Nobody", "d9");
    // Seat 9 does not exist, so it must not be added to the list of computer seats, whose numbers
    // are used to pick players.
    ann.photon->ShareFakePlayerInfo("Nobody", "Guest", "1", 9);
    EXPECT_TRUE(ann.photon->mFakePlayerIDs.empty());
    // The hook refers to the local list above and the fixture does not clear it, so the test has
    // to.
    PhotonManager::pictureFetch = nullptr;
}

// ---- The web probe ----

TEST_F(Rooms, TheProbeRunsOnceAtATimeAndTimesOut)
{
    Device& ann = AddDevice("Ann");
    int fetches = 0;
    std::function<void(bool)> pending;
    PhotonManager::webProbe = [&](const std::string& url, std::function<void(bool)> done)
    {
        EXPECT_EQ(url, ann.photon->mProbeAddress);
        ++fetches;
        // The answer is kept back, so the test decides whether it comes in time, too late or not
        // at all.
        pending = std::move(done);
    };
    std::vector<bool> answers;
    ann.photon->checkInternetConnection([&](bool ok) { answers.push_back(ok); });
    // A second request during a running probe joins it: one fetch goes out and both callers are
    // answered from it.
    ann.photon->checkInternetConnection([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(ann.photon->IsProbing());
    Step(ann.photon->mProbeTimeoutSeconds + 0.5f);
    // Both waiting callers are told false when the time is up, each of them once.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // The answer of the timed-out fetch comes too late and is dropped.
    pending(true);
    EXPECT_EQ(answers.size(), 2u);

    ann.photon->checkInternetConnection([&](bool ok) { answers.push_back(ok); });
    // A probe that timed out does not block the next one, which starts a fetch of its own.
    EXPECT_EQ(fetches, 2);
    pending(true);
    EXPECT_EQ(answers.back(), true);
    EXPECT_FALSE(ann.photon->IsProbing());
}

TEST_F(Rooms, AnOfflineDeviceProbesNothingAndIsNotConnected)
{
    Device& ann = AddDevice("Ann");
    int fetches = 0;
    PhotonManager::webProbe = [&](const std::string&, std::function<void(bool)> done)
    {
        ++fetches;
        done(true);
    };
    engine::App::SetReachability(engine::Reachability::NotReachable);
    // Starts as true so that the false checked below can come only from the callback.
    bool answer = true;
    ann.photon->checkInternetConnection([&](bool ok) { answer = ok; });
    Step(0.1);
    EXPECT_FALSE(answer);
    // The device's own reachability settles the question, so not even the hook, which would have
    // said yes, is asked.
    EXPECT_EQ(fetches, 0);
}

// A resting window sleeps until its next due moment; a live room's messages come at none it knows.
TEST_F(Rooms, ALiveRoomConnectionKeepsTheClockFromRestingAndAnOfflineOneDoesNot)
{
    Device& ann = AddDevice("Ann");
    // A veto is a callback that returns true while its owner needs the clock to keep running; one
    // such answer is enough to prevent resting.
    auto anyVeto = [&]
    {
        const auto& vetoes = rt.IdleVetoes();
        return std::any_of(vetoes.begin(), vetoes.end(), [](const auto& busy) { return busy(); });
    };
    EXPECT_FALSE(anyVeto()) << "not connected yet";
    ASSERT_TRUE(ann.client->Connect("1"));
    Step(0.1);
    EXPECT_TRUE(anyVeto()) << "connected to the room service";
    ann.client->Disconnect();
    Step(0.1);
    EXPECT_FALSE(anyVeto()) << "disconnected";
    // Offline mode has calls too, but they arise on this device, so no message can arrive from
    // outside while the clock rests.
    ann.client->SetOfflineMode(true);
    EXPECT_FALSE(anyVeto()) << "the single device";
}

// ---- The matchmaking clock ----

struct ClockCase
{
    const char* name;
    float seconds;
    const char* text;
};

void PrintTo(const ClockCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatchmakingClock : public ::testing::TestWithParam<ClockCase>
{
};

// Seconds are cut off and not rounded: 7.4 gives 00:07 and 599.9 gives 09:59. Minutes run past 59
// without an hours field, so 3725 s, which is 62 times 60 plus 5, reads 62:05.
TEST_P(MatchmakingClock, ShowsMinutesAndSeconds)
{
    EXPECT_EQ(Matchmaker::ClockText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Clock, MatchmakingClock,
                         ::testing::Values(ClockCase{"Start", 0.0f, "00:00"},
                                           ClockCase{"SevenSeconds", 7.4f, "00:07"},
                                           ClockCase{"SixtyFiveSeconds", 65.0f, "01:05"},
                                           ClockCase{"JustBeforeTenMinutes", 599.9f, "09:59"},
                                           ClockCase{"TenMinutes", 600.0f, "10:00"},
                                           ClockCase{"PastAnHour", 3725.0f, "62:05"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rooms, TimeAwayCountsOnTheMonotonicClockAndTheTimeOutFiresOnce)
{
    Device& ann = AddDevice("Ann");
    double now = 1000.0;
    // The test moves this clock by hand. It refers to a local variable, so the fixture's
    // destructor clears the hook afterwards.
    Matchmaker::monotonicNow = [&now] { return now; };
    ann.matchmaker->mGame = engine::Ref<GameManager>(); // no search behind the clock here
    ann.matchmaker->StartFindingMatch();
    Step(5.1);
    engine::App::NotifyPause(true);
    // The 12 s pass between the pause and the resume with no frame stepped, so the timer can learn
    // of them only by comparing the monotonic clock at both ends: 5.1 + 12 = 17.1.
    now += 12.0;
    // The wall clock moving back while away changes nothing.
    engine::Clock::SetNow(engine::Clock::Now() - std::chrono::hours(3));
    engine::App::NotifyPause(false);
    // Undoes the shifted wall clock straight away, since it is global to the process.
    engine::Clock::UseSystem();
    EXPECT_NEAR(ann.matchmaker->timer, 17.1f, 0.1f);
    EXPECT_EQ(ann.matchmaker->timerString, "00:17");
    EXPECT_FALSE(ann.matchmaker->mCalledFake);
    // Takes the timer from 17.1 to about 20.1, just over the limit, so the time away counts toward
    // the time-out.
    Step(3.0);
    EXPECT_TRUE(ann.matchmaker->mCalledFake);
    const float at = ann.matchmaker->timer;
    Step(5.0);
    EXPECT_TRUE(ann.matchmaker->mCalledFake);
    // The timer keeps counting after the time-out has fired; reaching the limit does not stop the
    // clock.
    EXPECT_GT(ann.matchmaker->timer, at);
}

} // namespace
