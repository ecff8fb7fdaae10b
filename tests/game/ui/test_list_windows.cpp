// The menu's list windows as authored in their scene files, fed by the embedded account store:
// the leaderboard's boards and cache, the achievements paired with their stored progress, the
// friend rows' challenge button and the rows' pictures.
#include "../services/ServiceFixture.h"

#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "scene/GameComponents.h"
#include "ui/MenuListWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

// Another device's account in the same store; its id.
std::string OtherPlayer(const std::filesystem::path& folder, const std::string& customId,
                        const std::string& name, int score,
                        const std::map<std::string, std::string>& publicData = {})
{
    // A second backend on the same database file plays the other device. Whatever it writes is
    // what the account under test later reads.
    platform::EmbeddedBackend other(folder / "backend.sqlite");
    platform::LoginRequest login;
    login.titleId = ServiceTest::kTitle;
    login.customId = customId;
    std::string id;
    other.LoginWithCustomId(login, [&id](const auto& result) { id = result.value->playFabId; });
    // An empty name leaves the account without a display name, which is how the leaderboard test
    // gets a row that has to make up its own.
    if (!name.empty())
    {
        other.UpdateDisplayName(name, {});
    }
    // Calling the helper again with the same customId updates that account: the reopening test
    // raises Anneke from 500 to 950 this way and still counts three players.
    other.UpdatePlayerStatistics({{Game::HIGHSCORELEADERBOARD, score}}, {});
    if (!publicData.empty())
    {
        other.UpdateUserData(publicData, platform::UserDataPermission::Public, {});
    }
    // Answers are handed over here. It must run before the return, because the login callback
    // writes into the local id and the backend goes away with this function.
    other.DeliverPending();
    return id;
}

// Base for all list tests: a portrait canvas under which the real scene files are loaded, on top
// of the service fixture's store and clock.
class ListWindowTest : public ServiceTest
{
  protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Comes before any Load, since the scene files contain the game's own components and the
        // loader has to know them to build the windows.
        QBX::Tessera::Landvell::RegisterGameComponents();
        canvas = engine::Object::Create("Canvas");
        canvas->AddRect().sizeDelta = {1080, 1920};
        canvas->AddComponent<engine::Canvas>();
        // The hook is static and outlives a test. Tests store lambdas in it that capture their own
        // locals by reference, so it is emptied before and after each one.
        RowPictures::fetch = {};
    }
    void TearDown() override
    {
        RowPictures::fetch = {};
        ServiceTest::TearDown();
    }

    // A failed load is recorded with the loader's own description, but the root is returned all
    // the same and the test goes on.
    engine::Object* Load(const char* name)
    {
        engine::SceneLoader loader;
        const engine::SceneLoadResult result = loader.Load(name, canvas);
        EXPECT_TRUE(result.Ok()) << result.Describe();
        return result.Root();
    }

    // Collects the active cells in the order of the list's cells and skips inactive ones. The cast
    // is unchecked, so Cell must be the type that list really holds; it is named at the call while
    // List is deduced.
    template <class Cell, class List> static std::vector<Cell*> Shown(List& list)
    {
        std::vector<Cell*> out;
        for (const auto& cell : list.cells)
        {
            if (cell && cell->GetObject().ActiveSelf())
            {
                out.push_back(static_cast<Cell*>(cell.Get()));
            }
        }
        return out;
    }

    engine::Object* canvas = nullptr;
};

// ---- the leaderboard ----

class LeaderboardTest : public ListWindowTest
{
  protected:
    // Builds a board of three: the local player with 700, Anneke with 500 and a nameless account
    // with 300. The two others are written first, and the two steps after the submit let the score
    // arrive before the window is loaded.
    void SetUp() override
    {
        ListWindowTest::SetUp();
        OtherPlayer(Folder(), "device-a", "Anneke", 500);
        OtherPlayer(Folder(), "device-b", "", 300);
        PlayerPreference::playerName("Mel");
        account = LoggedInAccount();
        account->SubmitStatistic(Game::HIGHSCORELEADERBOARD, 700);
        Step(2);
        window = Load("intro/windows/LeaderboardWindow");
        panel = window->GetComponent<UILeaderboardPanel>();
    }

    // Counts every leaderboard call since the backend started, weekly and global together, so
    // tests compare totals or take a reading first.
    int Requests() { return Backend(*account).Calls("GetLeaderboard"); }
    std::vector<UILeaderboardItem*> Rows()
    {
        return Shown<UILeaderboardItem>(*panel->globalLeaderboardScrollView);
    }

    PlayFabManager* account = nullptr;
    engine::Object* window = nullptr;
    UILeaderboardPanel* panel = nullptr;
};

TEST_F(LeaderboardTest, OpeningFetchesTheGlobalTopInRankOrderAndShowsEachRow)
{
    window->SetActive(true);
    // Checked before any time is stepped: activating the window is enough to send the request.
    EXPECT_EQ(Requests(), 1);
    StepSeconds(0.3); // the answer, then the rows' delayed update
    ASSERT_EQ(panel->globalLeaderboard.size(), 3u);
    EXPECT_TRUE(panel->globalLeaderboardArrow->ActiveSelf());
    EXPECT_FALSE(panel->weeklyLeaderboardArrow->ActiveSelf());
    const std::vector<UILeaderboardItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);

    EXPECT_EQ(rows[0]->nameLabel->Text(), Game::GetLocTxt(LKeys::YOU)) << "the local player's own row";
    EXPECT_EQ(rows[0]->nameLabel->FontSize(), 35.0f);
    EXPECT_TRUE(rows[0]->nameUnderline->ActiveSelf());
    EXPECT_EQ(rows[0]->standingLabel->Text(), "1") << "position 0 is rank 1";
    EXPECT_EQ(rows[0]->scoreLabel->Text(), "700");
    EXPECT_EQ(rows[1]->nameLabel->Text(), "Anneke");
    EXPECT_EQ(rows[1]->nameLabel->FontSize(), 30.0f);
    EXPECT_FALSE(rows[1]->nameUnderline->ActiveSelf());
    // The nameless account gets "Player_" and a number. substr(7) skips the seven characters of
    // the prefix, so "Player_412" yields 412, which must lie in 100 to 998.
    const std::string generated = rows[2]->nameLabel->Text();
    ASSERT_EQ(generated.rfind("Player_", 0), 0u) << generated;
    const int number = std::stoi(generated.substr(7));
    EXPECT_GE(number, 100);
    EXPECT_LE(number, 998);
    // The made-up name is written back to the record, so drawing the row again can't give the same
    // player a different number.
    EXPECT_EQ(panel->globalLeaderboard[2]->name, generated) << "kept in the record";
    EXPECT_EQ(rows[2]->standingLabel->Text(), "3");
}

TEST_F(LeaderboardTest, TabsReuseTheCacheAndASecondAnswerReplacesItInsteadOfAddingToIt)
{
    window->SetActive(true);
    panel->ShowWeeklyLeaderboard();
    panel->ShowGlobalLeaderboard(); // the first answer is still on its way: asked again
    // One request from the opening, one for the weekly tab and one for going back to global while
    // its cache was still empty.
    EXPECT_EQ(Requests(), 3);
    StepSeconds(0.3);
    // Both global answers carry the same three players. Adding the second to the first would give
    // six.
    EXPECT_EQ(panel->globalLeaderboard.size(), 3u) << "two answers for one board";
    EXPECT_EQ(Rows().size(), 3u);

    panel->ShowWeeklyLeaderboard();
    // Read after the weekly tab is shown, so the comparison measures the switch back to global
    // alone.
    const int before = Requests();
    panel->ShowGlobalLeaderboard();
    EXPECT_EQ(Requests(), before) << "the cached global board is shown again without a fetch";
    EXPECT_TRUE(panel->globalLeaderboardScrollView->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->weeklyLeaderboardScrollView->GetObject().ActiveSelf());
}

TEST_F(LeaderboardTest, AnAnswerToAnEarlierOpeningIsDroppedAndReopeningFetchesAfresh)
{
    window->SetActive(true);
    window->SetActive(false); // closed before the answer came
    // The answer arrives in this span, while the window is closed, and must leave the board empty.
    StepSeconds(0.3);
    EXPECT_TRUE(panel->globalLeaderboard.empty()) << "the closed window's answer was kept";

    OtherPlayer(Folder(), "device-a", "Anneke", 950);
    window->SetActive(true);
    // One request per opening. The dropped answer doesn't count as a cached board.
    EXPECT_EQ(Requests(), 2);
    StepSeconds(0.3);
    ASSERT_EQ(panel->globalLeaderboard.size(), 3u);
    EXPECT_EQ(panel->globalLeaderboard[0]->name, "Anneke");
    // Anneke's new 950 beats the local 700, so she leads only if the data was fetched again after
    // the reopening.
    EXPECT_EQ(panel->globalLeaderboard[0]->score, 950);
}

// ---- achievements ----

TEST_F(ListWindowTest, AchievementRowsShowTheirOwnStoredProgressWhateverTheStoredOrder)
{
    PlayFabManager* account = LoggedInAccount();
    AchievementsHandler* handler = account->achievements.Get();
    ASSERT_NE(handler, nullptr);
    ASSERT_GE(handler->achievements.size(), 3u);
    // The stored progress is filled in by hand with three cases: a total of 0, a part done and a
    // finished one. It is in reverse of the definition order, so pairing rows by position instead
    // of by id would put the wrong progress on rows 0 and 2.
    AchievementsData stored;
    AchievementData zero(handler->achievements[2].achievementID, 0, 0); // a stored total of 0
    AchievementData partial(handler->achievements[1].achievementID, 3, 25);
    AchievementData done(handler->achievements[0].achievementID, 1, 1);
    // Completion is its own flag. The record holds 1 of 1 and is still marked explicitly.
    done.completed = true;
    stored.achievements = {zero, partial, done}; // not in definition order
    // Replaced before the window is loaded and opened, so the rows are built from these records.
    handler->achievementsData = stored;

    engine::Object* window = Load("intro/windows/AchievementsWindow");
    window->SetActive(true);
    auto* list = window->GetComponent<UIAchievementsPanel>()->achivementsPanelScrollView.Get();
    StepSeconds(0.2);
    const std::vector<UIAchievementItem*> rows = Shown<UIAchievementItem>(*list);
    ASSERT_GE(rows.size(), 3u);

    // Rows follow the definition order, so row 0 is the finished achievement that was stored last.
    EXPECT_EQ(rows[0]->nameLabel->Text(), handler->achievements[0].achievementTitle);
    EXPECT_EQ(rows[0]->completedSteps->Text(), Game::GetLocTxt(LKeys::COMPLETED));
    EXPECT_TRUE(rows[0]->completedTick->ActiveSelf());
    EXPECT_FALSE(rows[0]->achivementIcon->ActiveSelf());
    EXPECT_EQ(rows[0]->rewardLabel->Text(), std::to_string(handler->achievements[0].completionReward));
    EXPECT_TRUE(rows[0]->rewardHorizontalLayout->ActiveSelf());

    EXPECT_EQ(rows[1]->completedSteps->Text(), "3/25");
    // 3 of 25 steps is 3 / 25 = 0.12 of the slider.
    EXPECT_FLOAT_EQ(rows[1]->slider->Value(), 0.12f);
    EXPECT_FALSE(rows[1]->completedTick->ActiveSelf());

    EXPECT_EQ(rows[2]->completedSteps->Text(), "0/0");
    EXPECT_EQ(rows[2]->slider->Value(), 0.0f) << "a total of 0 divides nothing";
}

TEST_F(ListWindowTest, TheAchievementBannerDropsInWithTheCompletedTitleAndRisesAgainAfterItsDelay)
{
    engine::Object* banner = Load("intro/templates/AchievementBanner");
    auto* notice = banner->GetComponent<UIAchievementsNotification>();
    ASSERT_NE(notice, nullptr);
    // Taken from the component as authored, so the test holds if the scene file moves the hiding
    // place.
    const float hidden = notice->hideYPosition;
    EXPECT_EQ(banner->Rect()->anchoredPosition.y, hidden) << "out of sight from the start";
    AchievementsHandler::Achievement won;
    won.achievementTitle = "First win";
    won.icon = "Icon_Trophy";
    // The event is raised directly, without playing a match. Title and icon are checked right
    // after it, before any step, so the listener must fill them in at once.
    AchievementsHandler::onAchievementComplete.Invoke(won);
    EXPECT_EQ(notice->achievementsNameLabel->Text(), "First win");
    EXPECT_EQ(notice->icon->Sprite(), "Icon_Trophy");
    // Long enough for the drop to end: the position is compared with exactly 0, which a banner
    // still moving would miss.
    StepSeconds(1.3);
    EXPECT_EQ(banner->Rect()->anchoredPosition.y, 0.0f);
    EXPECT_TRUE(notice->flashAnimation->IsPlaying());
    // Follows the banner's own delay plus a small margin, after which it must be back at exactly
    // its hidden height.
    StepSeconds(notice->hideDelay + 0.1);
    EXPECT_EQ(banner->Rect()->anchoredPosition.y, hidden);
}

// ---- friends ----

TEST_F(ListWindowTest, AFriendsChallengeButtonShowsOnlyInAMatchAndStaysSentOnceUsed)
{
    engine::Object* window = Load("intro/windows/FriendsWindow");
    window->SetActive(true);
    auto* list = window->FindChild("List")->GetComponent<UIFriendsPanelScrollView>();
    ASSERT_NE(list, nullptr);
    // Collects every notification text, so the end of the test can check both the wording and that
    // it was sent once.
    std::vector<std::string> told;
    const engine::ListenerId id =
        Game::onGameNotificationEvent.AddListener([&told](const std::string& text) { told.push_back(text); });

    Game::SetUIState(UIScreens::MainMenuScreen);
    // Ola is online and has no picture. The second friend has no name, an avatar index in place of
    // a picture address, and is offline.
    list->StartScrollView({std::make_shared<FriendItem>("Ola", "P1", "", true),
                           std::make_shared<FriendItem>("", "P2", "1", false)});
    std::vector<UIFriendItem*> rows = Shown<UIFriendItem>(*list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->challengeButton->GetObject().ActiveSelf());
    EXPECT_EQ(rows[1]->nameLabel->Text().rfind("Player_", 0), 0u);
    EXPECT_EQ(rows[1]->profilePic->Sprite(), "avatar1") << "a built-in avatar index";

    Game::SetUIState(UIScreens::GameplayScreen);
    // The rows are redrawn after the state change. The same cells are reused, so the pointers
    // collected before still point at the two friends.
    list->ReloadData(false);
    EXPECT_TRUE(rows[0]->challengeButton->GetObject().ActiveSelf());
    EXPECT_EQ(rows[0]->challengeButton->state(), QbxUiFramework::UIButton::ButtonState::Enabled);
    EXPECT_EQ(rows[0]->challengeButtonText->Text(), Game::GetLocTxt(LKeys::INVITE));
    // An offline friend's button is visible in a match but can't be pressed, and its text says
    // why.
    EXPECT_EQ(rows[1]->challengeButton->state(), QbxUiFramework::UIButton::ButtonState::Disabled);
    EXPECT_EQ(rows[1]->challengeButtonText->Text(), Game::GetLocTxt(LKeys::OFFLINE));

    // Pressed twice on purpose: the second call must do nothing, or the list of notifications
    // below would hold two entries.
    rows[0]->ChallengeFriend();
    rows[0]->ChallengeFriend();
    // Redrawing must not bring the invitation back; the sent state has to survive the reload.
    list->ReloadData(false);
    EXPECT_EQ(rows[0]->challengeButton->state(), QbxUiFramework::UIButton::ButtonState::Disabled);
    EXPECT_EQ(rows[0]->challengeButtonText->Text(), Game::GetLocTxt(LKeys::INVITESENT));
    EXPECT_EQ(told, (std::vector<std::string>{Game::GetLocTxt(LKeys::INVITESENT) + " Ola"})) << "once";
    // The listener captures a local vector, so it must be gone before the test returns.
    Game::onGameNotificationEvent.RemoveListener(id);
    // The screen state is static and would otherwise carry the match into the next test.
    Game::SetUIState(UIScreens::SplashScreen);
}

// ---- pictures ----

TEST_F(ListWindowTest, AGuestAvatarTextNeverDrawsTheLastAvatarAndOnlyWebAddressesAreFetched)
{
    // A fixed seed makes the random picks the same on every run.
    engine::Random::Seed(3);
    for (const char* text : {"", "-1", "x7", "99"})
    {
        // The avatar for an unusable text is drawn at random, so one call proves little; fifty
        // draws per text give a wrong one room to turn up. Empty, negative, non-numeric and too
        // large texts all take this path.
        for (int i = 0; i < 50; ++i)
        {
            const std::string avatar = RowPictures::GuestAvatarFor(text);
            EXPECT_TRUE(avatar == "avatar0" || avatar == "avatar1") << "'" << text << "' gave " << avatar;
        }
    }
    // The last avatar is still reachable by its own index; it is left out of the random draw only.
    EXPECT_EQ(RowPictures::GuestAvatarFor("2"), "avatar2");
    EXPECT_TRUE(RowPictures::Fetchable("https://pics.example/a.png"));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(RowPictures::Fetchable("HTTP://pics.example/a.png"));
    EXPECT_FALSE(RowPictures::Fetchable("file:///etc/passwd"));
    EXPECT_FALSE(RowPictures::Fetchable("ftp://pics.example/a.png"));
}

TEST_F(ListWindowTest, ARowRecycledForAnotherPlayerIsNotPaintedByTheEarlierDownload)
{
    // Each download's callback is kept under its address instead of being answered, so the test
    // decides when and in which order downloads end.
    std::map<std::string, RowPictures::Done> asked;
    RowPictures::fetch = [&asked](const std::string& url, RowPictures::Done done)
    { asked[url] = std::move(done); };
    engine::Object* window = Load("intro/windows/LeaderboardWindow");
    auto* panel = window->GetComponent<UILeaderboardPanel>();
    auto* list = panel->globalLeaderboardScrollView.Get();
    window->SetActive(true);
    list->StartScrollView(
        {std::make_shared<LeaderboardItem>("A", "PA", "https://pics.example/a.png", 1, 10)});
    // A row asks for its picture only after a short delay, so the address appears in the map once
    // time has passed.
    StepSeconds(0.2);
    std::vector<UILeaderboardItem*> rows = Shown<UILeaderboardItem>(*list);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(asked.count("https://pics.example/a.png"), 1u);
    EXPECT_TRUE(rows[0]->loader->ActiveSelf());

    // Gives the same cell to another player while the first download is still open, as scrolling
    // does with recycled rows.
    rows[0]->UpdateContent(std::make_shared<LeaderboardItem>("B", "PB", "https://pics.example/b.png", 1, 10));
    // The report succeeds with a picture of 100 pixels, a size that is accepted elsewhere in these
    // tests, so only the change of player can be the reason to refuse it.
    asked["https://pics.example/a.png"](true, "", "picA", 100); // the first download ends late
    Step(2);
    EXPECT_NE(rows[0]->profilePic->Sprite(), "picA");
    StepSeconds(0.2);
    ASSERT_EQ(asked.count("https://pics.example/b.png"), 1u);
    // The address is the right one this time; the size alone makes the row refuse the picture.
    asked["https://pics.example/b.png"](true, "", "picB", 8); // a placeholder of 8 pixels
    Step(2);
    EXPECT_NE(rows[0]->profilePic->Sprite(), "picB");
    EXPECT_TRUE(rows[0]->loader->ActiveSelf()) << "no report: the loader stays";
}

// A row whose picture download fails asks the store for the player's social id and tries the social
// network's picture once; the leaderboard keeps what it downloaded, a friend row keeps its loader
// up when the retry fails too.
class RowPictureTest : public ListWindowTest
{
  protected:
    // Cell is named by the caller and the other two are deduced. Record is a shared pointer to the
    // row's data, which the helper reads again afterwards to see what the row wrote into it.
    template <class Cell, class List, class Record>
    void FailedPictureRetriesThroughTheSocialId(engine::Object* window, List* list, Record record,
                                                bool loaderAfterFailedRetry);
};

template <class Cell, class List, class Record>
void RowPictureTest::FailedPictureRetriesThroughTheSocialId(engine::Object* window, List* list, Record record,
                                                            bool loaderAfterFailedRetry)
{
    std::map<std::string, RowPictures::Done> asked;
    RowPictures::fetch = [&asked](const std::string& url, RowPictures::Done done)
    { asked[url] = std::move(done); };
    window->SetActive(true);
    Step(3); // the window's own fetch answers first
    // Replaces whatever the window fetched for itself with this one record, so exactly one row is
    // shown.
    list->StartScrollView({record});
    std::vector<Cell*> rows = Shown<Cell>(*list);
    ASSERT_EQ(rows.size(), 1u);
    Cell* row = rows[0];
    StepSeconds(0.2);
    ASSERT_EQ(asked.count(record->pictureURL), 1u);
    // The first failure. The steps after it give the store time to answer the request for the
    // player's public data, and the retry then goes out.
    asked[record->pictureURL](false, "404", "", 0);
    Step(3);
    EXPECT_TRUE(row->loader->ActiveSelf());
    EXPECT_EQ(record->facebookID, "4242") << "the social id came from the player's public data";
    const std::string retry = RowPictures::socialPictureBase + "4242/picture?width=100&height=100";
    ASSERT_EQ(asked.count(retry), 1u);
    // The second failure ends the attempts. This is where the two lists differ, so the caller
    // passes in what the loader should show.
    asked[retry](false, "404", "", 0);
    Step(2);
    EXPECT_EQ(row->loader->ActiveSelf(), loaderAfterFailedRetry);

    // Emptied so that the next count proves a new request and not the one from the start.
    asked.clear();
    // A fresh fetch begins again at the record's own address, even though the social id is now
    // known.
    row->FetchProfilePic();
    StepSeconds(0.2);
    ASSERT_EQ(asked.count(record->pictureURL), 1u);
    asked[record->pictureURL](true, "", "picA", 100);
    Step(2);
    EXPECT_EQ(row->profilePic->Sprite(), "picA");
    EXPECT_FALSE(row->loader->ActiveSelf());
}

TEST_F(RowPictureTest, AFailedRowPictureRetriesOnceThroughTheSocialIdOnBothLists)
{
    // The account is real and its public data holds 4242. The records below carry its id, which is
    // how the failed row finds that number.
    const std::string id =
        OtherPlayer(Folder(), "device-f", "Fenna", 40, {{Game::PLAYERDATA_FACEBOOKID, "4242"}});
    LoggedInAccount();
    Step(2);
    {
        // The helper is shared, so its failures look alike for both lists; the trace tells which
        // one was running.
        SCOPED_TRACE("leaderboard row");
        engine::Object* window = Load("intro/windows/LeaderboardWindow");
        auto* list = window->GetComponent<UILeaderboardPanel>()->globalLeaderboardScrollView.Get();
        auto record = std::make_shared<LeaderboardItem>("F", id, "https://pics.example/f.png", 1, 40);
        FailedPictureRetriesThroughTheSocialId<UILeaderboardItem>(window, list, record, false);
        EXPECT_EQ(record->profileSprite, "picA") << "the leaderboard keeps a downloaded picture";
    }
    {
        SCOPED_TRACE("friend row");
        engine::Object* window = Load("intro/windows/FriendsWindow");
        auto* list = window->FindChild("List")->GetComponent<UIFriendsPanelScrollView>();
        auto record = std::make_shared<FriendItem>("F", id, "https://pics.example/f.png", true);
        // Same steps as for the leaderboard, but the loader is expected to stay up after the
        // failed retry.
        FailedPictureRetriesThroughTheSocialId<UIFriendItem>(window, list, record, true);
        // The row did show picA at the end of the helper, yet the friend's record holds no copy of
        // it.
        EXPECT_TRUE(record->profileSprite.empty());
    }
}

} // namespace
