// The room, matchmaking and lost-connection screens: their texts and slot mapping, and the roads
// a player taps through on the game scene against a live room server on loopback.
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "platform/room/NetRoomClient.h"
#include "platform/room/RoomServer.h"
#include "scene/GameSceneBuilder.h"
#include "scene/JoinRoomController.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/Matchmaker.h"
#include "scene/UIManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;
using QBX::Tessera::Landvell::InvalidRoomController;
using QBX::Tessera::Landvell::LocalPlayerProfile;
using QBX::Tessera::Landvell::PhotonManager;
using QBX::Tessera::Landvell::UIManager;
using Screen = QBX::Tessera::Landvell::UI::ScreenID;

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
    std::string title = "before";
    std::string description = "before";
    const bool changes = UIManager::LostConnectionTexts(c.cause, title, description);
    EXPECT_EQ(changes, std::string(c.title) != "");
    EXPECT_EQ(title, changes ? c.title : "before");
    EXPECT_EQ(description, changes ? c.description : "before");
}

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
    const std::string plain = UIManager::ShareText("Landvell", "", store, 4321);
    EXPECT_NE(
        plain.find("I want to play Landvell with you! \n Please download and install the game.\nAndroid: " +
                   store + "\n\n After installing the game"),
        std::string::npos)
        << plain;
    EXPECT_NE(plain.find("enter this Room Code 4321.\n\n Thanks!"), std::string::npos);
    const std::string linked = UIManager::ShareText("Landvell", "https://l.example/x", store, 4321);
    EXPECT_NE(linked.find("install the game.https://l.example/x\n\n After"), std::string::npos) << linked;
    EXPECT_EQ(linked.find("Android:"), std::string::npos);
}

TEST(RoomTexts, TheInvalidCodeLabelPadsShortCodesInEveryEditionButTheFirst)
{
    EXPECT_EQ(InvalidRoomController::CodeText(123, 0), "123");
    EXPECT_EQ(InvalidRoomController::CodeText(123, 3), "0123");
    EXPECT_EQ(InvalidRoomController::CodeText(4321, 3), "4321");
}

// ---- Against a live server ----

const std::string kCanvas = "GameScene/GameCanvas/";

class LiveRoomScreens : public ::testing::Test
{
  protected:
    LiveRoomScreens()
    {
        std::string error;
        server = std::make_unique<platform::room::RoomServer>();
        EXPECT_TRUE(server->Start(error)) << error;
        engine::Prefs::DeleteAll();
        LocalPlayerProfile::Clear();
        engine::Prefs::SetString("ProfileSetup", "True");
        engine::Prefs::SetString("LocalPlayer_Mode", "Guest");
        engine::Prefs::SetString("LocalPlayer_Name", "Ann");
        engine::Prefs::SetString("LocalPlayer_ID", "2");
        engine::App::SetReachability(engine::Reachability::ViaLocalArea);
        const std::uint16_t port = server->Port();
        PhotonManager::roomClientFactory = [port]
        {
            platform::room::NetRoomClientOptions options;
            options.port = port;
            return std::make_shared<platform::room::NetRoomClient>(options);
        };
        GameSceneOptions options;
        options.seed = 5;
        scene = GameSceneBuilder::Load(options);
        driver.Step(1);
    }
    ~LiveRoomScreens() override
    {
        PhotonManager::roomClientFactory = nullptr;
        engine::App::SetReachability(engine::Reachability::NotReachable);
    }

    void Tap(const std::string& path)
    {
        ASSERT_TRUE(driver.Tap(kCanvas + path)) << path << ": " << driver.LastError();
    }
    bool Shown(const std::string& path) const
    {
        const engine::Object* o = driver.Find(kCanvas + path);
        return o != nullptr && o->ActiveInHierarchy();
    }
    std::string Label(const std::string& path) const { return driver.LabelText(kCanvas + path); }
    Screen Current() const { return scene.ui->mCurrentScreen; }

    // Steps the game (in wall time, for the server's answers) until the condition holds.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5.0)
    {
        for (int i = 0; i < static_cast<int>(seconds * 100) && !done(); ++i)
        {
            driver.Step(1);
            if (other)
            {
                other->Service();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // A second device, written with the raw client: it answers nothing the game asks.
    struct Listener : platform::RoomListener
    {
        bool joined = false;
        void OnJoinedRoom() override { joined = true; }
    };
    void OtherDevice()
    {
        platform::room::NetRoomClientOptions options;
        options.port = server->Port();
        other = std::make_unique<platform::room::NetRoomClient>(options);
        other->SetListener(&otherNotices);
        ASSERT_TRUE(other->Connect("Landvell_v1.8_RC"));
    }

    std::unique_ptr<platform::room::RoomServer> server;
    engine::Runtime rt;
    engine::headless::Driver driver{rt};
    QBX::Tessera::Landvell::GameScene scene;
    std::unique_ptr<platform::room::NetRoomClient> other;
    Listener otherNotices;

  public:
    void TearDown() override
    {
        if (other)
        {
            other->SetListener(nullptr);
        }
    }
};

TEST_F(LiveRoomScreens, ACreatedRoomShowsItsCodeAndCountsThePlayersWhoJoin)
{
    ASSERT_TRUE(scene.Ok());
    Tap("Screens/TitleScreen/PrivateRoomButton");
    Tap("Rooms/CreateOrJoinRoomScreen/CreateButton");
    EXPECT_EQ(Current(), Screen::VersusPlayer);
    EXPECT_EQ(Label("Screens/VersusPlayerScreen/PlayButton"), "SET");
    Tap("Screens/VersusPlayerScreen/PlayButton");
    EXPECT_EQ(Current(), Screen::CreatingRoom);
    ASSERT_TRUE(StepUntil([this] { return Current() == Screen::PrivateRoomCreated; }));
    const int code = scene.game->mRoomCode;
    EXPECT_TRUE(GameManager::IsValidRoomCode(code)) << code;
    EXPECT_EQ(Label("Rooms/RoomCreatedScreen/RoomCode"), "Room Code: " + std::to_string(code));
    Tap("Rooms/RoomCreatedScreen/ContinueButton");
    EXPECT_EQ(Current(), Screen::WaitingForOthers);
    EXPECT_EQ(Label("Rooms/WaitingForOthersScreen/PlayersJoined"), "Players joined: 1/2");

    OtherDevice();
    other->JoinRoom(std::to_string(code));
    ASSERT_TRUE(StepUntil([this] { return otherNotices.joined; }));
    ASSERT_TRUE(StepUntil(
        [this] { return Label("Rooms/WaitingForOthersScreen/PlayersJoined") == "Players joined: 2/2"; }));
    // The full room starts on this device, the master, some seconds later.
    ASSERT_TRUE(StepUntil([this] { return scene.game->mGameStarted; }, 8.0));
    EXPECT_EQ(scene.game->mPlayerCount, 2);
    EXPECT_FALSE(Shown("Rooms/WaitingForOthersScreen"));
}

TEST_F(LiveRoomScreens, TheCodeEntryRefusesBadCodesAndRoomsThatAreNotThere)
{
    ASSERT_TRUE(scene.Ok());
    Tap("Screens/TitleScreen/PrivateRoomButton");
    Tap("Rooms/CreateOrJoinRoomScreen/JoinButton");
    EXPECT_EQ(Current(), Screen::JoinPrivateRoom);
    Tap("Rooms/JoinPrivateRoomScreen/JoinButton");
    EXPECT_TRUE(Shown("Rooms/JoinPrivateRoomScreen/InvalidRoomCode"));
    driver.PressBack();
    driver.Step(1);
    EXPECT_FALSE(Shown("Rooms/JoinPrivateRoomScreen/InvalidRoomCode"));
    Tap("Rooms/JoinPrivateRoomScreen/CodeField");
    driver.Type("1203");
    Tap("Rooms/JoinPrivateRoomScreen/JoinButton");
    EXPECT_TRUE(Shown("Rooms/JoinPrivateRoomScreen/InvalidRoomCode")) << "a zero digit";
    Tap("Rooms/JoinPrivateRoomScreen/InvalidRoomCode/OkButton");
    Tap("Rooms/JoinPrivateRoomScreen/CodeField");
    driver.Backspace(4);
    driver.Type("9876");
    Tap("Rooms/JoinPrivateRoomScreen/JoinButton");
    EXPECT_EQ(Current(), Screen::JoiningRoom);
    ASSERT_TRUE(StepUntil([this] { return Current() == Screen::InvalidRoomCode; }));
    EXPECT_EQ(Label("Rooms/InvalidRoomCodeScreen/RoomCode"), "Room Code: 9876");
    driver.PressBack();
    driver.Step(1);
    EXPECT_EQ(Current(), Screen::CreateOrJoinPrivateRoom);
}

TEST_F(LiveRoomScreens, MatchmakingFillsASlotWhenASeatArrivesAndLostConnectionShowsTheAlert)
{
    ASSERT_TRUE(scene.Ok());
    engine::Prefs::SetInt("NumberOfPlayers", 3);
    Tap("Screens/TitleScreen/OnlineButton");
    Tap("Screens/VersusPlayerScreen/PlayButton");
    EXPECT_EQ(Current(), Screen::MatchMaker);
    EXPECT_EQ(scene.game->mPlayerCount, 3);
    ASSERT_TRUE(StepUntil([this] { return scene.photon->IsInRoom(); }));
    EXPECT_EQ(Label("Rooms/MatchMakerScreen/Remote/Slot0/Name"), "?");
    EXPECT_EQ(Label("Rooms/MatchMakerScreen/Remote/Slot1/Name"), "?");
    EXPECT_FALSE(Shown("Rooms/MatchMakerScreen/Remote/Slot2"));

    OtherDevice();
    other->JoinRandomRoom({{"playercount", 3}, {"OnlineMultiplayer", 1}}, 3);
    ASSERT_TRUE(StepUntil([this] { return otherNotices.joined; }));
    other->SetLocalPlayerProperties({{"PlayerID", 1}});
    other->Call({"SharePlayerInfo",
                 platform::RpcTarget::Others,
                 -1,
                 {std::string("Zed"), std::string("Guest"), std::string("1"), 1}});
    ASSERT_TRUE(StepUntil([this] { return Label("Rooms/MatchMakerScreen/Remote/Slot0/Name") == "Zed"; }));
    EXPECT_EQ(Label("Rooms/MatchMakerScreen/Remote/Slot1/Name"), "?");
    EXPECT_NE(Label("Rooms/MatchMakerScreen/Timer"), "");

    // The back key offers to leave the queue while the match is not about to start.
    driver.PressBack();
    driver.Step(1);
    EXPECT_TRUE(Shown("Rooms/LeaveMMScreen"));
    driver.PressBack();
    driver.Step(1);
    EXPECT_FALSE(Shown("Rooms/LeaveMMScreen"));

    // The server goes away: the connection is reported lost, once, without a reconnect button
    // before the match.
    other->SetListener(nullptr);
    other.reset();
    server->Stop();
    ASSERT_TRUE(StepUntil([this] { return Current() == Screen::LostConnection; }, 8.0));
    EXPECT_TRUE(Shown("Rooms/LostConnectionScreen"));
    EXPECT_EQ(Label("Rooms/LostConnectionScreen/Title"), "ALERT");
    EXPECT_EQ(Label("Rooms/LostConnectionScreen/Text"),
              "Something went wrong!\nCheck your network connection and try again.");
    EXPECT_FALSE(Shown("Rooms/LostConnectionScreen/ReconnectButton"));
    EXPECT_FALSE(scene.ui->mMatchMaker->IsFindingMatch());
}

} // namespace
