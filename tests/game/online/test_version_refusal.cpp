// A room server of another game version refuses this build: on every road into a room the player
// is asked to update on the realtime update screen, over the title, and not told that the network
// failed; nothing left waiting on the refused connection reports it lost later. The screen's
// UPDATE opens this application's store page.
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "game/online/GuestAtTitle.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "platform/room/RoomFactory.h"
#include "platform/room/RoomServer.h"
#include "scene/GameSceneBuilder.h"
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
#include <vector>

namespace
{

using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;
using QBX::Tessera::Landvell::LocalPlayerProfile;
using QBX::Tessera::Landvell::PhotonManager;
using Screen = QBX::Tessera::Landvell::UI::ScreenID;

// Tap and Shown both put this prefix before their argument, so the paths in the cases and the test
// are relative to the canvas.
const std::string kCanvas = "GameScene/GameCanvas/";

struct RoadCase
{
    // Also becomes the suffix of the test's name, so it must be unique among the cases and hold
    // only characters gtest accepts there, such as letters and digits.
    const char* name;
    std::vector<std::string> taps; // from the title into the room road
    // Null where the road has no code entry; the test then types nothing.
    const char* code;              // typed into the code entry before the last tap, if any
};

// gtest finds this by argument-dependent lookup and prints the road's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const RoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class VersionRefused : public ::testing::TestWithParam<RoadCase>
{
  protected:
    // gtest's fatal assertions cannot be used in a constructor, so the outcome of the server start
    // is kept in started and problem, and SetUp checks it before the test body runs.
    VersionRefused()
    {
        platform::room::RoomServerOptions options;
        options.gameVersion = "Landvell_v1.7";
        server = std::make_unique<platform::room::RoomServer>(options);
        started = server->Start(problem);
        // Copied before the server address is overwritten below, so the destructor can put the
        // process-wide settings back.
        savedSettings = platform::room::ProcessRoomSettings();
        landvelltest::StartAsSetUpGuest();
        engine::Prefs::SetInt("NumberOfPlayers", 2);
        engine::App::SetReachability(engine::Reachability::ViaLocalArea);
        // The launcher captures this fixture, so the destructor has to remove it before the
        // fixture is gone.
        engine::App::SetUrlLauncher(
            [this](const std::string& url)
            {
                opened.push_back(url);
                return true;
            });
        // The port is read from the running server, so this has to follow Start; the scene is
        // loaded only after the address is in place.
        platform::room::ProcessRoomSettings().server = "127.0.0.1:" + std::to_string(server->Port());
        PhotonManager::UseProcessRoomSettings();
        GameSceneOptions scene;
        scene.seed = 5;
        game = GameSceneBuilder::Load(scene);
        driver.Step(1);
    }
    // Undoes the process-wide changes, which would otherwise reach the next test. The server is
    // stopped here while the scene still exists, because members are destroyed after this body.
    ~VersionRefused() override
    {
        PhotonManager::roomClientFactory = nullptr;
        platform::room::ProcessRoomSettings() = savedSettings;
        engine::App::SetUrlLauncher(nullptr);
        engine::App::SetReachability(engine::Reachability::NotReachable);
        server->Stop();
    }
    void SetUp() override
    {
        ASSERT_TRUE(started) << problem;
        ASSERT_TRUE(game.Ok());
    }

    void Tap(const std::string& path)
    {
        ASSERT_TRUE(driver.Tap(kCanvas + path)) << path << ": " << driver.LastError();
    }
    // An object that cannot be found counts as not shown, just like one that is inactive or sits
    // under an inactive parent.
    bool Shown(const std::string& path) const
    {
        const engine::Object* o = driver.Find(kCanvas + path);
        return o != nullptr && o->ActiveInHierarchy();
    }
    Screen Current() const { return game.ui->mCurrentScreen; }
    // Steps the game in wall time, for the server's answers, until the condition holds.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5.0)
    {
        // The default 5 seconds give 500 rounds of one frame and a 10 ms sleep. The condition is
        // tested before each round, so one that already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 100) && !done(); ++i)
        {
            driver.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Members are destroyed in reverse order: the scene first, then the driver, then the runtime
    // it refers to, and the server last.
    std::unique_ptr<platform::room::RoomServer> server;
    bool started = false;
    std::string problem;
    platform::room::RoomSettings savedSettings;
    std::vector<std::string> opened;
    engine::Runtime rt;
    engine::headless::Driver driver{rt};
    QBX::Tessera::Landvell::GameScene game;
};

TEST_P(VersionRefused, AsksForTheUpdateOverTheTitleAndUpdateOpensTheStorePage)
{
    const RoadCase& c = GetParam();
    for (std::size_t i = 0; i < c.taps.size(); ++i)
    {
        // The code goes in just before the last tap: with three taps that is at i = 2, when the
        // second tap has already led to the code entry.
        if (c.code != nullptr && i + 1 == c.taps.size())
        {
            // Type takes no path, so the field is tapped first to receive the text.
            Tap("Rooms/JoinPrivateRoomScreen/CodeField");
            driver.Type(c.code);
        }
        Tap(c.taps[i]);
    }
    ASSERT_TRUE(StepUntil([this] { return Current() == Screen::PhotonUpdate; }))
        << "screen " << static_cast<int>(Current());
    EXPECT_TRUE(Shown("Screens/PhotonUpdateScreen"));
    EXPECT_EQ(game.ui->mPreviousScreen, Screen::Title);
    EXPECT_TRUE(Shown("Screens/TitleScreen"));
    EXPECT_FALSE(Shown("Rooms/LostConnectionScreen"));
    EXPECT_FALSE(game.ui->mMatchMaker->IsFindingMatch());
    EXPECT_FALSE(game.photon->IsInRoom());
    // Each test has a fresh server, so exactly 1 means that the road made one refused attempt and
    // no retry was refused after it.
    EXPECT_EQ(server->Stats().refusedVersions, 1u);
    // Past the search's 20 s and the room screens' watchdog, nothing reports the connection lost.
    driver.Step(25 * 30);
    EXPECT_EQ(Current(), Screen::PhotonUpdate);
    EXPECT_FALSE(Shown("Rooms/LostConnectionScreen"));

    Tap("Screens/PhotonUpdateScreen/UpdateButton");
    // Fatal on purpose, since front() on an empty vector is undefined.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(),
              "https://play.store.example/store/apps/details?id=" + engine::App::Identifier());
    Tap("Screens/PhotonUpdateScreen/LaterButton");
    // LATER leads back to the same screen that mPreviousScreen named above.
    EXPECT_EQ(Current(), Screen::Title);
    EXPECT_FALSE(Shown("Screens/PhotonUpdateScreen"));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, VersionRefused,
    ::testing::Values(
        RoadCase{"RandomSearch",
                 {"Screens/TitleScreen/OnlineButton", "Screens/VersusPlayerScreen/PlayButton"},
                 nullptr},
        RoadCase{"CreatingAPrivateRoom",
                 {"Screens/TitleScreen/PrivateRoomButton", "Rooms/CreateOrJoinRoomScreen/CreateButton",
                  "Screens/VersusPlayerScreen/PlayButton"},
                 nullptr},
        RoadCase{"JoiningAPrivateRoom",
                 {"Screens/TitleScreen/PrivateRoomButton", "Rooms/CreateOrJoinRoomScreen/JoinButton",
                  "Rooms/JoinPrivateRoomScreen/JoinButton"},
                 "4821"}),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

} // namespace
