#pragma once
// The room, matchmaking and lost-connection screens as a player taps through them, against a live
// room server on loopback. The server is a parameter: one hosted in the test's own process, or a
// landvell-roomd of its own (tests/gameprocess). Either way the game reaches it the way
// `landvell --room-server HOST:PORT` does, through the process's room settings.
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "game/online/GuestAtTitle.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "platform/room/NetRoomClient.h"
#include "platform/room/RoomFactory.h"
#include "platform/room/RoomServer.h"
#include "scene/GameSceneBuilder.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/Matchmaker.h"
#include "scene/UIManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace roomscreens
{

using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;
using QBX::Tessera::Landvell::LocalPlayerProfile;
using QBX::Tessera::Landvell::PhotonManager;
using Screen = QBX::Tessera::Landvell::UI::ScreenID;

// A room server the game can be pointed at, and the way it goes away.
class LiveServer
{
  public:
    virtual ~LiveServer() = default;
    // 0 when it did not start.
    virtual std::uint16_t Port() const = 0;
    virtual std::string Problem() const = 0;
    // The server dies under its clients (as it does in the case's own way).
    virtual void GoAway() = 0;
};

class InProcessServer final : public LiveServer
{
  public:
    InProcessServer()
    {
        mServer = std::make_unique<platform::room::RoomServer>();
        if (!mServer->Start(mError))
        {
            mServer.reset();
        }
    }
    std::uint16_t Port() const override { return mServer ? mServer->Port() : 0; }
    std::string Problem() const override { return mError; }
    void GoAway() override
    {
        if (mServer)
        {
            mServer->Stop();
        }
    }

  private:
    std::unique_ptr<platform::room::RoomServer> mServer;
    std::string mError;
};

struct ServerCase
{
    const char* name;
    std::function<std::unique_ptr<LiveServer>()> make;
};

inline void PrintTo(const ServerCase& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string CaseName(const ::testing::TestParamInfo<ServerCase>& info)
{
    return info.param.name;
}

const std::string kCanvas = "GameScene/GameCanvas/";

class LiveRoomScreens : public ::testing::TestWithParam<ServerCase>
{
  protected:
    LiveRoomScreens()
    {
        server = GetParam().make();
        savedSettings = platform::room::ProcessRoomSettings();
        landvelltest::StartAsSetUpGuest();
        engine::App::SetReachability(engine::Reachability::ViaLocalArea);
        // The command line's road: the settings name the server, the online layer asks them.
        platform::room::ProcessRoomSettings().server = "127.0.0.1:" + std::to_string(server->Port());
        PhotonManager::UseProcessRoomSettings();
        GameSceneOptions options;
        options.seed = 5;
        scene = GameSceneBuilder::Load(options);
        driver.Step(1);
    }
    ~LiveRoomScreens() override
    {
        PhotonManager::roomClientFactory = nullptr;
        platform::room::ProcessRoomSettings() = savedSettings;
        engine::App::SetReachability(engine::Reachability::NotReachable);
    }

    void SetUp() override
    {
        ASSERT_NE(server->Port(), 0) << server->Problem();
        ASSERT_TRUE(scene.Ok());
    }
    void TearDown() override
    {
        if (other)
        {
            other->SetListener(nullptr);
        }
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

    // The room screens' random road up to a second seat in the slot the screen gives it.
    void MatchmakeWithASecondSeat()
    {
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
    }

    // A private room of two, created here and joined by the second device, up to its match.
    void StartAPrivateMatchOfTwo()
    {
        Tap("Screens/TitleScreen/PrivateRoomButton");
        Tap("Rooms/CreateOrJoinRoomScreen/CreateButton");
        Tap("Screens/VersusPlayerScreen/PlayButton");
        ASSERT_TRUE(StepUntil([this] { return Current() == Screen::PrivateRoomCreated; }));
        const int code = scene.game->mRoomCode;
        Tap("Rooms/RoomCreatedScreen/ContinueButton");
        OtherDevice();
        other->JoinRoom(std::to_string(code));
        ASSERT_TRUE(StepUntil([this] { return otherNotices.joined; }));
        ASSERT_TRUE(StepUntil([this] { return scene.game->mGameStarted; }, 8.0));
        ASSERT_TRUE(StepUntil([this] { return Current() == Screen::Game && scene.game->IsInGame(); }));
    }

    void ExpectTheAlert(bool reconnect)
    {
        EXPECT_TRUE(Shown("Rooms/LostConnectionScreen"));
        EXPECT_EQ(Label("Rooms/LostConnectionScreen/Title"), "ALERT");
        EXPECT_EQ(Label("Rooms/LostConnectionScreen/Text"),
                  "Something went wrong!\nCheck your network connection and try again.");
        EXPECT_EQ(Shown("Rooms/LostConnectionScreen/ReconnectButton"), reconnect);
    }

    std::unique_ptr<LiveServer> server;
    platform::room::RoomSettings savedSettings;
    engine::Runtime rt;
    engine::headless::Driver driver{rt};
    QBX::Tessera::Landvell::GameScene scene;
    std::unique_ptr<platform::room::NetRoomClient> other;
    Listener otherNotices;
};

TEST_P(LiveRoomScreens, ACreatedRoomShowsItsCodeAndCountsThePlayersWhoJoin)
{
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

TEST_P(LiveRoomScreens, TheCodeEntryRefusesBadCodesAndRoomsThatAreNotThere)
{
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

TEST_P(LiveRoomScreens, MatchmakingFillsASlotWhenASeatArrivesAndTheBackKeyOffersToLeave)
{
    MatchmakeWithASecondSeat();
    if (HasFatalFailure())
    {
        return;
    }
    // The back key offers to leave the queue while the match is not about to start.
    driver.PressBack();
    driver.Step(1);
    EXPECT_TRUE(Shown("Rooms/LeaveMMScreen"));
    driver.PressBack();
    driver.Step(1);
    EXPECT_FALSE(Shown("Rooms/LeaveMMScreen"));
}

TEST_P(LiveRoomScreens, ASearchOnAServerThatIsGoneEndsInTheAlertNotInTheQueue)
{
    server->GoAway();
    engine::Prefs::SetInt("NumberOfPlayers", 2);
    Tap("Screens/TitleScreen/OnlineButton");
    Tap("Screens/VersusPlayerScreen/PlayButton");
    ASSERT_TRUE(StepUntil([this] { return Current() == Screen::LostConnection; }, 8.0));
    ExpectTheAlert(false);
    EXPECT_FALSE(scene.ui->mMatchMaker->IsFindingMatch());
    EXPECT_FALSE(scene.photon->IsInRoom());
}

// The server goes away under its clients, in each of the ways a server can.
class LiveRoomServerDies : public LiveRoomScreens
{
  protected:
    // The second seat goes quietly first, so that only the server's end is reported.
    void LoseTheServer()
    {
        other->SetListener(nullptr);
        other.reset();
        server->GoAway();
        ASSERT_TRUE(StepUntil([this] { return Current() == Screen::LostConnection; }, 8.0));
    }
};

TEST_P(LiveRoomServerDies, TheConnectionIsReportedLostOnceWithoutAReconnectButtonBeforeTheMatch)
{
    MatchmakeWithASecondSeat();
    if (HasFatalFailure())
    {
        return;
    }
    LoseTheServer();
    if (HasFatalFailure())
    {
        return;
    }
    ExpectTheAlert(false);
    EXPECT_FALSE(scene.ui->mMatchMaker->IsFindingMatch());
    // Later reports, up to past the queue's 20 s, leave the screen as it stands.
    driver.Step(25 * 30);
    EXPECT_EQ(Current(), Screen::LostConnection);
    EXPECT_EQ(Label("Rooms/LostConnectionScreen/Title"), "ALERT");
}

TEST_P(LiveRoomServerDies, DuringAMatchTheLostConnectionOffersToReconnect)
{
    StartAPrivateMatchOfTwo();
    if (HasFatalFailure())
    {
        return;
    }
    LoseTheServer();
    if (HasFatalFailure())
    {
        return;
    }
    ExpectTheAlert(true);
}

} // namespace roomscreens
