// The account service over the embedded backend: the guest login and its payload, coins,
// statistics and leaderboards, user data, news and events; answers on a later frame, and
// nothing sent while unreachable or not logged in.
#include "ServiceFixture.h"

#include "engine/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

// Records the login and setup events for as long as it lives. A test that wants only the logins
// after a Restart() makes a second one, whose lists start empty.
struct LoginHeard
{
    LoginHeard()
    {
        login = PlayFabManager::onLoginEvent.AddListener(
            [this](bool success, LoginType type, bool isNew,
                   const std::optional<platform::BackendError>& error) {
                logins.push_back({success, type, isNew, error ? error->code : 0});
            });
        setup = PlayFabManager::onPlayfabSetupCompleteEvent.AddListener([this](bool success)
                                                                        { setups.push_back(success); });
    }
    // The listeners capture this, so they must be gone before the vectors they push into are.
    ~LoginHeard()
    {
        PlayFabManager::onLoginEvent.RemoveListener(login);
        PlayFabManager::onPlayfabSetupCompleteEvent.RemoveListener(setup);
    }
    // A copy would hold the same listener ids and remove them a second time, while the lambdas
    // still pointed at the first object.
    LoginHeard(const LoginHeard&) = delete;
    LoginHeard& operator=(const LoginHeard&) = delete;

    struct Login
    {
        bool success;
        LoginType type;
        bool isNew;
        int errorCode;
    };
    std::vector<Login> logins;
    std::vector<bool> setups;
    std::uint64_t login = 0;
    std::uint64_t setup = 0;
};

// Another device's account in the same store, for leaderboards and other players' data.
std::string OtherPlayer(const std::filesystem::path& folder, const std::string& customId,
                        const std::string& name, int score,
                        const std::map<std::string, std::string>& publicData = {})
{
    // A second backend opened on the same backend.sqlite acts as the other device. It ends with
    // this function, so the score and data reach the test's account through the file.
    platform::EmbeddedBackend other(folder / "backend.sqlite");
    platform::LoginRequest login;
    login.titleId = ServiceTest::kTitle;
    login.customId = customId;
    std::string id;
    other.LoginWithCustomId(login, [&id](const auto& result) { id = result.value->playFabId; });
    other.UpdateDisplayName(name, {});
    other.UpdatePlayerStatistics({{Game::HIGHSCORELEADERBOARD, score}}, {});
    other.UpdateUserData(publicData, platform::UserDataPermission::Public, {});
    other.UpdateUserData({{"secret", "x"}}, platform::UserDataPermission::Private, {});
    // No frame is stepped in here, so the answers are delivered by hand; the login callback has to
    // fill id before the return.
    other.DeliverPending();
    return id;
}

class AccountTest : public ServiceTest
{
};

// Follows one guest account through two launches. The first must create it, answer one frame after
// the call and fill the local profile; the second, on the same folder, must find the same id and
// not count as new.
TEST_F(AccountTest, GuestLoginCreatesTheAccountOnceAndAnswersOnALaterFrame)
{
    PlayerPreference::SetupGamePreferenceOnFirstLaunch();
    // Set before the first login, which uploads it; the second launch reads Bjorn back from the
    // account.
    PlayerPreference::playerName("Bjorn");
    LoginHeard heard;
    std::vector<std::string> status;
    PlayFabManager::frontEnd.setSplashStatus = [&status](const std::string& text) { status.push_back(text); };
    PlayFabManager* account = MakeAccount();

    account->Login(LoginType::Guest);
    EXPECT_TRUE(heard.logins.empty()) << "answered inside the call";
    Step();
    ASSERT_EQ(heard.logins.size(), 1u);
    EXPECT_TRUE(heard.logins[0].success);
    EXPECT_EQ(heard.logins[0].type, LoginType::Guest);
    EXPECT_TRUE(heard.logins[0].isNew);
    EXPECT_EQ(heard.setups, (std::vector<bool>{true}));
    EXPECT_TRUE(account->loggedInToCurrentSession());
    EXPECT_TRUE(account->isNewAccount());
    EXPECT_TRUE(PlayerPreference::isLoggedIn());
    EXPECT_EQ(PlayerPreference::loginType(), LoginType::Guest);
    EXPECT_EQ(status, (std::vector<std::string>{Game::GetLocTxt(LKeys::LOGGINGIN),
                                                Game::GetLocTxt(LKeys::FETCHINGUSERDATA)}));
    const std::string id = PlayerProfile::playFabID();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(PlayerPreference::playfabID(), id);
    EXPECT_EQ(PlayerProfile::totalCoins(), PlayFabManager::kNewAccountCoins);
    ASSERT_NE(PlayerProfile::currency(), nullptr);
    // Two more frames let the follow-up writes go through before the restart; the values they
    // store are checked after it.
    Step(2);
    // The payload had no experience: it is written back as "0"; the name and avatar went up.
    EXPECT_EQ(account->GetLocalUserAvatarURL(), "");
    const std::vector<platform::EmbeddedBackend::StoredEvent> events = Backend(*account).Events(kTitle);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].name, "Login");
    EXPECT_EQ(events[0].bodyJson, R"({"loginType":"Guest"})");

    Restart();
    LoginHeard again;
    account = LoggedInAccount();
    ASSERT_EQ(again.logins.size(), 1u);
    EXPECT_FALSE(again.logins[0].isNew);
    EXPECT_EQ(PlayerProfile::playFabID(), id);
    EXPECT_EQ(account->userAccountInfo->displayName, "Bjorn");
    EXPECT_EQ(account->userAccountInfo->titleAvatarUrl, "0");
    EXPECT_EQ(account->GetLocalPlayerTitleDataValue(Game::PLAYERDATA_PLAYERXP)->value, "0");
}

TEST_F(AccountTest, TheCustomIdIsTheDeviceIdCutToThirtyCharacters)
{
    // 36 characters are cut to 30, exactly 30 stay whole, and a shorter id is not padded.
    EXPECT_EQ(PlayFabManager::CustomIdFor(std::string(36, 'a')), std::string(30, 'a'));
    EXPECT_EQ(PlayFabManager::CustomIdFor(std::string(30, 'b')), std::string(30, 'b'));
    EXPECT_EQ(PlayFabManager::CustomIdFor("short"), "short");
}

TEST_F(AccountTest, CoinsExperienceAndGamesPlayedComeBackWithTheNextLogin)
{
    PlayerPreference::SetupGamePreferenceOnFirstLaunch();
    LoggedInAccount();
    PlayerProfile::AddCoins(300);
    PlayerProfile::SubtractCoins(100);
    PlayerProfile::UpdatePlayerXP(420, true);
    PlayerProfile::gamesPlayed(3);
    Step(2);

    Restart();
    PlayerPreference::coins(5); // the local mirror is overwritten by the backend's balance
    PlayFabManager* account = LoggedInAccount();
    // 300 less 100 on top of the 1000 coins the new account began with gives 1200, and not the 5
    // put in the local mirror.
    EXPECT_EQ(PlayerProfile::totalCoins(), 1200);
    EXPECT_EQ(PlayerPreference::coins(), 1200);
    EXPECT_EQ(PlayerProfile::playerXP(), 420);
    bool found = false;
    std::string value;
    // The callback runs without a Step(), since it reads data that came with the login payload.
    account->GetLocalPlayerTitleData(Game::PLAYERDATA_GAMESPLAYEDCOUNT,
                                     [&](bool f, const std::string& v)
                                     {
                                         found = f;
                                         value = v;
                                     });
    EXPECT_TRUE(found);
    EXPECT_EQ(value, "3");
}

// Starts from 100 and takes 150. The balance stops at 0 rather than -50, listeners hear the pair
// 100 and 0 once, and one SubtractVirtualCurrency call goes to the backend.
TEST_F(AccountTest, ABackendBalanceClampsAtZeroButAsksTheBackendForTheWholeDebit)
{
    PlayFabManager* account = LoggedInAccount();
    // Called after the login, because the payload sets the coins from the backend's balance and
    // would replace the 100.
    PlayerProfile::InitCurrency(100);
    std::vector<std::pair<int, int>> heard;
    const auto id =
        Currency::OnPlayerCoinsUpdatedEvent.AddListener([&heard](int a, int b) { heard.emplace_back(a, b); });
    int offline = 0;
    const auto offlineId =
        PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent.AddListener([&offline](int, int) { ++offline; });

    PlayerProfile::SubtractCoins(150);
    Step();

    Currency::OnPlayerCoinsUpdatedEvent.RemoveListener(id);
    PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent.RemoveListener(offlineId);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{100, 0}}));
    EXPECT_EQ(offline, 0) << "no offline notice while logged in";
    EXPECT_EQ(PlayerPreference::coins(), 0);
    EXPECT_EQ(Backend(*account).Calls("SubtractVirtualCurrency"), 1);
}

TEST_F(AccountTest, ThePayloadSetsPrioritiesShareTextAndCrossPromotionFromTitleData)
{
    {
        // Title data has to be in the store before the login, whose payload brings it. The block
        // closes this second backend before the account is made.
        platform::EmbeddedBackend title(platform::EmbeddedBackend::DefaultPath());
        title.SetTitleData(kTitle, "admobbannerpriority", "1");
        title.SetTitleData(kTitle, "admobpriority", "not a number");
        title.SetTitleData(kTitle, "shareurl", R"({"message":"Come and play"})");
        title.SetTitleData(kTitle, "crosspromotiondata", R"({"showad":true})");
        title.SetTitleData(kTitle, "photongameversion", "7");
    }
    PlayFabManager* account = LoggedInAccount();
    EXPECT_EQ(Game::admobBannerPriority, 1);
    // Text that is no number gives 0 and replaces the -1 that StartProcess() left.
    EXPECT_EQ(Game::admobPriority, 0);
    EXPECT_EQ(Game::photonRemoteGameVersion, 7);
    EXPECT_EQ(account->shareUrlAvailablePlatformsMessage(), "Come and play");
    EXPECT_EQ(account->crossPromotionDataJSON(), R"({"showad":true})");
}

TEST_F(AccountTest, ANewAchievementListIsWrittenWhenThePayloadHasNone)
{
    PlayFabManager* account = LoggedInAccount();
    ASSERT_TRUE(account->achievements->achievementsData.has_value());
    EXPECT_EQ(account->achievements->achievementsData->achievements.size(),
              account->achievements->achievements.size());
    // The list in memory proves nothing about the write, so a second launch reads back what the
    // first one stored.
    Restart();
    account = LoggedInAccount();
    const platform::UserDataRecord* stored =
        account->GetLocalPlayerTitleDataValue(Game::PLAYERDATA_ACHIEVEMENTS);
    ASSERT_NE(stored, nullptr);
    // rfind() from position 0 can match only at the start, so this compares the beginning of the
    // text and leaves the rest free.
    EXPECT_EQ(stored->value.rfind(R"({"achievements":[{"achievementID":"play1game","completedSteps":0,)", 0),
              0u)
        << stored->value;
}

TEST_F(AccountTest, TwoStatisticsInARowBothReachTheLeaderboardsInRankOrder)
{
    OtherPlayer(Folder(), "device-a", "Anneke", 500);
    OtherPlayer(Folder(), "device-b", "Bastien", 900);
    PlayerPreference::playerName("Mel");
    PlayFabManager* account = LoggedInAccount();

    // Both are submitted in one frame, so the second must not replace the first while that is
    // still waiting.
    account->SubmitStatistic(Game::WEEKLYLEADERBOARD, 40);
    account->SubmitStatistic(Game::HIGHSCORELEADERBOARD, 700);
    std::optional<std::vector<platform::LeaderboardEntry>> board;
    bool success = false;
    // Asked for before any Step(), so Mel's 700 can show only if the requests are handled in the
    // order they were made.
    account->GetTopPlayersLeaderboard(Game::HIGHSCORELEADERBOARD, 100,
                                      [&](bool ok, const std::vector<platform::LeaderboardEntry>& entries)
                                      {
                                          success = ok;
                                          board = entries;
                                      });
    EXPECT_FALSE(board.has_value()) << "answered inside the call";
    Step();
    ASSERT_TRUE(board.has_value());
    EXPECT_TRUE(success);
    ASSERT_EQ(board->size(), 3u);
    const std::vector<std::pair<std::string, int>> expected{{"Bastien", 900}, {"Mel", 700}, {"Anneke", 500}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // Positions count from 0: Bastien with 900 is 0, Mel with 700 is 1, Anneke with 500 is 2.
        EXPECT_EQ((*board)[i].position, static_cast<int>(i));
        EXPECT_EQ((*board)[i].displayName, expected[i].first);
        EXPECT_EQ((*board)[i].statValue, expected[i].second);
    }
    int weekly = -1;
    account->GetPlayerStatistic(Game::WEEKLYLEADERBOARD, [&weekly](bool, int value) { weekly = value; });
    Step();
    EXPECT_EQ(weekly, 40);
}

// Covers two ways to be cut off: first the network is up but no login was made, then the login is
// there and the network goes. In both, a leaderboard request is dropped without a callback, so
// answers stays 0 to the end.
TEST_F(AccountTest, NothingIsSentWhileUnreachableOrBeforeALogin)
{
    PlayFabManager* account = MakeAccount();
    platform::EmbeddedBackend& backend = Backend(*account);
    int answers = 0;
    auto count = [&answers](bool, const std::vector<platform::LeaderboardEntry>&) { ++answers; };
    account->LogEvent(GameEvents::ShareGame, EventBody("ShareGame", "true"));
    account->SubmitStatistic(Game::WEEKLYLEADERBOARD, 1);
    account->GetTopPlayersLeaderboard(Game::WEEKLYLEADERBOARD, 100, count);
    account->UpdateUserData("k", "v", true);
    Step(2);
    EXPECT_EQ(backend.Calls("WriteTitleEvent") + backend.Calls("UpdatePlayerStatistics") +
                  backend.Calls("GetLeaderboard") + backend.Calls("UpdateUserData"),
              0);

    account->Login(LoginType::Guest);
    Step(3);
    engine::App::SetReachability(engine::Reachability::NotReachable);
    // The login may itself send requests, so the second half compares with a count taken after it.
    const int before = backend.Calls("UpdatePlayerStatistics") + backend.Calls("GetLeaderboard");
    account->SubmitStatistic(Game::WEEKLYLEADERBOARD, 1);
    account->GetTopPlayersLeaderboard(Game::WEEKLYLEADERBOARD, 100, count);
    Step(2);
    EXPECT_EQ(backend.Calls("UpdatePlayerStatistics") + backend.Calls("GetLeaderboard"), before);
    EXPECT_EQ(answers, 0);
}

TEST_F(AccountTest, UserDataIsRetriedFiveTimesWhileReachableAndStopsWhenTheNetworkGoes)
{
    PlayFabManager* account = LoggedInAccount();
    platform::EmbeddedBackend& backend = Backend(*account);
    // Set after the login, so that the account logs in normally and only the later user data
    // writes fail.
    backend.SetFault(
        [](const std::string& operation) -> std::optional<platform::BackendError>
        {
            if (operation == "UpdateUserData")
            {
                return platform::BackendError{platform::BackendErrorCode::ServiceUnavailable, "down"};
            }
            return std::nullopt;
        });
    // A new account's login writes user data too, so calls are counted from here.
    const int before = backend.Calls("UpdateUserData");
    account->UpdateUserData("gamesPlayed", "4", true);
    Step(10);
    // One first send and five retries make 6, as failed calls are counted too. Ten frames are more
    // than these need, so a seventh send would show.
    EXPECT_EQ(backend.Calls("UpdateUserData") - before, 6);

    account->UpdateUserData("gamesPlayed", "5", true);
    Step(); // the first send fails and is sent again while reachable...
    engine::App::SetReachability(engine::Reachability::NotReachable);
    Step(10); // ...whose failure, now unreachable, ends it
    // The 6 from before, the new first send and one retry make 8. The second update has retries of
    // its own; the five used up above do not hold it back.
    EXPECT_EQ(backend.Calls("UpdateUserData") - before, 8);
}

TEST_F(AccountTest, AnotherPlayersDataShowsOnlyItsPublicKeys)
{
    const std::string other = OtherPlayer(Folder(), "device-c", "Carmen", 1, {{"facebookID", "fb-7"}});
    PlayFabManager* account = LoggedInAccount();
    std::vector<std::pair<bool, std::string>> answers;
    auto record = [&answers](bool found, const std::string& value) { answers.emplace_back(found, value); };
    account->GetPlayerTitleData(other, "facebookID", record);
    account->GetPlayerTitleData(other, "secret", record);
    // A private key and a player who does not exist both answer false with an empty text, so the
    // caller cannot tell one from the other.
    account->GetPlayerTitleData("NOSUCHPLAYER", "facebookID", record);
    Step();
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{true, "fb-7"}, {false, ""}, {false, ""}}));
    const auto events = Backend(*account).Events(kTitle);
    // A failed lookup is logged too: the newest event's body has this name as its first key.
    EXPECT_EQ(engine::Json::Parse(events.back().bodyJson).Value().begin().key(), "GetPlayerTitleDataError");
}

// With no news stored the answer is a failure, with two items the one added last wins, and while
// unreachable it is a failure again although news exists. Unlike the leaderboard request, this one
// calls back when it cannot be sent.
TEST_F(AccountTest, TitleNewsAnswersTheNewestItemOrAFailure)
{
    PlayFabManager* account = MakeAccount();
    std::vector<std::string> heard;
    auto record = [&heard](bool ok, const std::string& title, const std::string& body)
    { heard.push_back((ok ? "ok " : "none ") + title + "|" + body); };
    account->FetchTitleNews(record);
    Step();
    Backend(*account).AddTitleNews(kTitle, "Old", "old body");
    Backend(*account).AddTitleNews(kTitle, "Spring update", "New boards");
    account->FetchTitleNews(record); // no login needed
    Step();
    engine::App::SetReachability(engine::Reachability::NotReachable);
    account->FetchTitleNews(record);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"none |", "ok Spring update|New boards", "none |"}));
}

TEST_F(AccountTest, OfflineLoginShowsTheNoNetworkAlertWhoseButtonQuits)
{
    engine::App::SetReachability(engine::Reachability::NotReachable);
    std::string title;
    std::function<void()> button;
    PlayFabManager::frontEnd.showAlert =
        [&](const std::string& t, const std::string&, const std::string&, std::function<void()> onButton)
    {
        title = t;
        button = std::move(onButton);
    };
    MakeAccount()->Login(LoginType::Guest);
    // No Step() comes before this check, so the alert must appear inside the Login() call.
    EXPECT_EQ(title, Game::GetLocTxt(LKeys::NONET));
    // Calling an empty std::function would throw, so the test stops here if the alert brought no
    // action for its button.
    ASSERT_TRUE(button);
    button();
    EXPECT_TRUE(engine::App::QuitRequested());
}

// One row of the login failure table: what the preferences remember, the error code the backend
// gives, and what must follow. An empty setups means the setup event must not be raised at all,
// which differs from one raised with false.
struct FailedLoginCase
{
    const char* name;
    bool remembered;
    int code;
    bool alert;
    std::vector<bool> setups;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailedLoginCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const FailedLoginCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedLoginTest : public ServiceTest, public ::testing::WithParamInterface<FailedLoginCase>
{
};

TEST_P(FailedLoginTest, ReportsAsTheRememberedLoginAndTheCodeSay)
{
    const FailedLoginCase& c = GetParam();
    PlayerPreference::isLoggedIn(c.remembered);
    LoginHeard heard;
    std::vector<std::string> alerts;
    PlayFabManager::frontEnd.showAlert =
        [&alerts](const std::string& t, const std::string&, const std::string&, std::function<void()>)
    { alerts.push_back(t); };
    PlayFabManager* account = MakeAccount();
    const int code = c.code;
    // This fault ignores the operation's name and so refuses the login itself.
    Backend(*account).SetFault(
        [code](const std::string&) -> std::optional<platform::BackendError> {
            return platform::BackendError{code, "refused"};
        });
    account->Login(LoginType::Guest);
    Step(2);
    ASSERT_EQ(heard.logins.size(), 1u);
    EXPECT_FALSE(heard.logins[0].success);
    EXPECT_EQ(heard.logins[0].errorCode, c.code);
    EXPECT_FALSE(account->loggedInToCurrentSession());
    EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u);
    if (c.alert)
    {
        EXPECT_EQ(alerts[0], Game::GetLocTxt(LKeys::NETWORKERROR));
    }
    EXPECT_EQ(heard.setups, c.setups);
}

// Only code 1123 without a remembered login raises the alert. With a remembered login the same
// code gives a setup event with false instead, and code 1000 gives neither. The last argument
// names each test after its row, so the names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Account, FailedLoginTest,
    ::testing::Values(FailedLoginCase{"UnavailableOnANewDevice", false, 1123, true, {}},
                      FailedLoginCase{"UnavailableWithARememberedLogin", true, 1123, false, {false}},
                      FailedLoginCase{"OtherErrorOnANewDevice", false, 1000, false, {}}),
    [](const ::testing::TestParamInfo<FailedLoginCase>& info) { return info.param.name; });

} // namespace
