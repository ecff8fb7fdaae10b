// The realtime-protocol version check of both online buttons: the backend's version, once read,
// keeps a build of another version out of online play behind the realtime update screen; a
// version never read (an edition that publishes none, a login that failed, a value that is no
// number) lets online play go on.
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "game/online/GuestAtTitle.h"
#include "match/GameManager.h"
#include "scene/GameSceneBuilder.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace
{
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;
using QBX::Tessera::Landvell::LocalPlayerProfile;
using Screen = QBX::Tessera::Landvell::UI::ScreenID;

const std::string kCanvas = "GameScene/GameCanvas/";

enum class Outcome
{
    Plays,         // the button goes on: the seats, or create-or-join for a private room
    AsksForUpdate, // the realtime update screen over the title
    NoInternet,    // the no-internet screen over the title
};

struct VersionCase
{
    const char* name;
    int edition;
    std::optional<std::string> published; // the title data's "_PhotonVersion"; none: never read
    int build;                            // GameManager::PhotonVersion
    bool internet;
    Outcome outcome;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The game scene at its title with a set-up guest profile, on a fresh runtime.
struct TitleScene
{
    TitleScene(const VersionCase& c)
    {
        landvelltest::StartAsSetUpGuest();
        engine::App::SetReachability(c.internet ? engine::Reachability::ViaLocalArea
                                                : engine::Reachability::NotReachable);
        GameSceneOptions options;
        options.edition = c.edition;
        options.seed = 3;
        scene = GameSceneBuilder::Load(options);
        driver.Step(1);
        if (scene.Ok())
        {
            scene.game->PhotonVersion = c.build;
        }
    }
    ~TitleScene()
    {
        engine::App::SetReachability(engine::Reachability::NotReachable);
        LocalPlayerProfile::Clear();
    }
    bool Shown(const std::string& path) const
    {
        const engine::Object* o = driver.Find(kCanvas + path);
        return o != nullptr && o->ActiveInHierarchy();
    }

    engine::Runtime runtime;
    QBX::Tessera::Landvell::GameScene scene;
    engine::headless::Driver driver;
};

class RealtimeVersion : public ::testing::TestWithParam<VersionCase>
{
  protected:
    void SetUp() override
    {
        PlayFabServiceManager::photonVersion = 0;
        if (GetParam().published)
        {
            PlayFabServiceManager::ReadPhotonVersion(
                GetParam().edition, {{PlayFabServiceManager::kPhotonVersionKey, *GetParam().published}});
        }
    }
    void TearDown() override { PlayFabServiceManager::photonVersion = 0; }

    // Taps the mode button on a fresh title and checks where it led; a screen over the title
    // closes onto it again (by the back key, or by the update screen's own button).
    void Press(const std::string& button, Screen plays, const std::string& close)
    {
        const VersionCase& c = GetParam();
        TitleScene t(c);
        ASSERT_TRUE(t.scene.Ok());
        ASSERT_TRUE(t.driver.Tap(kCanvas + "Screens/TitleScreen/" + button)) << t.driver.LastError();
        const Screen expected = c.outcome == Outcome::Plays           ? plays
                                : c.outcome == Outcome::AsksForUpdate ? Screen::PhotonUpdate
                                                                      : Screen::NoInternet;
        ASSERT_EQ(t.scene.ui->mCurrentScreen, expected) << button;
        if (c.outcome == Outcome::Plays)
        {
            EXPECT_EQ(t.scene.game->mMode, GameProvix::GameMode::OnlineMultiplayer);
            return;
        }
        EXPECT_EQ(t.Shown("Screens/PhotonUpdateScreen"), c.outcome == Outcome::AsksForUpdate);
        EXPECT_EQ(t.scene.ui->mPreviousScreen, Screen::Title);
        EXPECT_NE(t.scene.game->mMode, GameProvix::GameMode::OnlineMultiplayer) << "no online mode is picked";
        if (close == "back" || c.outcome == Outcome::NoInternet)
        {
            t.driver.PressBack();
            t.driver.Step(1);
        }
        else
        {
            ASSERT_TRUE(t.driver.Tap(kCanvas + "Screens/PhotonUpdateScreen/" + close))
                << t.driver.LastError();
        }
        EXPECT_EQ(t.scene.ui->mCurrentScreen, Screen::Title);
        EXPECT_FALSE(t.Shown("Screens/PhotonUpdateScreen"));
        EXPECT_FALSE(t.Shown("Screens/NoInternetScreen"));
        EXPECT_TRUE(t.Shown("Screens/TitleScreen"));
    }
};

TEST_P(RealtimeVersion, BothOnlineButtonsOpenWhatTheVersionsAllow)
{
    Press("OnlineButton", Screen::VersusPlayer, "back");
    Press("PrivateRoomButton", Screen::CreateOrJoinPrivateRoom, "LaterButton");
}

INSTANTIATE_TEST_SUITE_P(
    Versions, RealtimeVersion,
    ::testing::Values(
        VersionCase{"NeverReadLetsOnlinePlayOn", 2, std::nullopt, 1, true, Outcome::Plays},
        VersionCase{"AnEditionThatPublishesNoneNeverReadsOne", 0, "7", 1, true, Outcome::Plays},
        VersionCase{"TheSameVersionPlays", 2, "1", 1, true, Outcome::Plays},
        VersionCase{"ANewerBackendVersionAsksForTheUpdate", 2, "2", 1, true, Outcome::AsksForUpdate},
        VersionCase{"AnOlderBackendVersionAsksForTheUpdateToo", 2, "3", 4, true, Outcome::AsksForUpdate},
        VersionCase{"AValueThatIsNoNumberIsNotRead", 2, "v2", 1, true, Outcome::Plays},
        VersionCase{"AZeroVersionIsNoVersion", 2, "0", 1, true, Outcome::Plays},
        VersionCase{"NoInternetIsToldFirst", 2, "2", 1, false, Outcome::NoInternet}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST(RealtimeVersionRead, OnlyADecimalValueOfEditionTwoIsTaken)
{
    struct Read
    {
        int skin;
        std::map<std::string, std::string> data;
        bool taken;
        int after;
    };
    const Read reads[] = {
        {2, {{PlayFabServiceManager::kPhotonVersionKey, "12"}}, true, 12},
        {2, {{PlayFabServiceManager::kPhotonVersionKey, "12x"}}, false, 5},
        {2, {{PlayFabServiceManager::kPhotonVersionKey, ""}}, false, 5},
        {2, {{"Halvane_PhotonVersion", "12"}}, false, 5},
        {1, {{PlayFabServiceManager::kPhotonVersionKey, "12"}}, false, 5},
        {5, {{PlayFabServiceManager::kPhotonVersionKey, "12"}}, false, 5},
    };
    for (const Read& r : reads)
    {
        PlayFabServiceManager::photonVersion = 5;
        EXPECT_EQ(PlayFabServiceManager::ReadPhotonVersion(r.skin, r.data), r.taken) << r.skin;
        EXPECT_EQ(PlayFabServiceManager::photonVersion, r.after) << r.skin;
    }
    PlayFabServiceManager::photonVersion = 0;
}

} // namespace
