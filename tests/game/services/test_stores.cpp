// The local settings and profile stores: first-launch defaults, the reading rules, the coin and
// experience paths, and that what one run wrote is there in the next, even after a kill.
#include "ServiceFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace
{

using Coins = std::vector<std::pair<int, int>>;

// Records an event of two ints for the life of the test.
struct CoinsHeard
{
    explicit CoinsHeard(engine::Event<int, int>& event) : mEvent(event)
    {
        // The listener holds the address of this object, so the object has to stay where it was
        // built.
        mId = event.AddListener([this](int before, int after) { heard.emplace_back(before, after); });
    }
    // The event outlives the test; a listener left behind would write into a destroyed object.
    ~CoinsHeard() { mEvent.RemoveListener(mId); }
    // A copy would remove the original's listener when destroyed, while the events kept going to
    // the original.
    CoinsHeard(const CoinsHeard&) = delete;
    CoinsHeard& operator=(const CoinsHeard&) = delete;

    Coins heard;

  private:
    engine::Event<int, int>& mEvent;
    engine::ListenerId mId = 0;
};

class StoresTest : public ServiceTest
{
};

TEST_F(StoresTest, FirstLaunchErasesOlderPreferencesWritesTheDefaultsOnceAndFlushes)
{
    UseEdition(GameMode::Offline);
    engine::Prefs::SetString("left-by-an-old-install", "x");
    // A leftover under a key the game itself uses, not just an unknown one.
    engine::Prefs::SetInt("coins", 77);
    CoinsHeard offline(PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent);

    PlayerPreference::SetupGamePreferenceOnFirstLaunch();

    EXPECT_FALSE(engine::Prefs::HasKey("left-by-an-old-install"));
    EXPECT_EQ(engine::Prefs::GetInt("1", 0), 1);
    EXPECT_TRUE(PlayerPreference::isSFXEnabled());
    EXPECT_TRUE(PlayerPreference::isMusicEnabled());
    EXPECT_EQ(PlayerPreference::coins(), 1000);
    EXPECT_EQ(PlayerPreference::avatarIndex(), 0);
    // Starts from 0 and not from the leftover 77, which shows that the erasing comes before the
    // defaults are written.
    EXPECT_EQ(offline.heard, (Coins{{0, 1000}}));

    // The second launch finds the marker and changes nothing.
    PlayerPreference::coins(40);
    Restart();
    PlayerPreference::SetupGamePreferenceOnFirstLaunch();
    EXPECT_EQ(PlayerPreference::coins(), 40);
    // Counts the whole store, so a stray key is noticed even if no check names it.
    EXPECT_EQ(engine::Prefs::Store().Keys().size(), 5u);
}

TEST_F(StoresTest, TheComponentRunsTheFirstLaunchAndFlushesOnPauseAndQuit)
{
    // Adding the component is enough to run the setup; the test never calls it directly.
    engine::Object::Create("Prefs")->AddComponent<PlayerPreference>();
    EXPECT_EQ(PlayerPreference::coins(), 1000);
    engine::App::NotifyPause(true);
    engine::App::NotifyQuit();
    EXPECT_TRUE(engine::Prefs::HasKey(PlayerPreference::kFirstLaunchKey));
}

TEST_F(StoresTest, MissingAndForeignValuesReadAsTheirDefaults)
{
    // Nothing is stored yet, so these are the values each getter falls back to.
    EXPECT_EQ(PlayerPreference::playerName(), "Player");
    EXPECT_EQ(PlayerPreference::playfabID(), "");
    EXPECT_EQ(PlayerPreference::loginType(), LoginType::None);
    EXPECT_EQ(PlayerPreference::defaultSelectedLangCode(), LangCode::en);
    EXPECT_FALSE(PlayerPreference::isMusicEnabled());
    EXPECT_FALSE(PlayerPreference::isLoggedIn());

    engine::Prefs::SetInt("didRate", 2); // only exactly 1 is true
    // A text under a key that is read as a number counts as missing and is not converted.
    engine::Prefs::SetString("isSFXEnabled", "1");
    engine::Prefs::SetString("loginType", "Facebook");
    // An unknown language code falls back to English.
    engine::Prefs::SetString("defaultSelectedLangCode", "xx");
    EXPECT_FALSE(PlayerPreference::didRate());
    EXPECT_FALSE(PlayerPreference::isSFXEnabled());
    EXPECT_EQ(PlayerPreference::loginType(), LoginType::None);
    EXPECT_EQ(PlayerPreference::defaultSelectedLangCode(), LangCode::en);

    PlayerPreference::defaultSelectedLangCode(LangCode::pt);
    PlayerPreference::loginType(LoginType::Guest);
    // Both settings are kept as text, so changing these texts would make values already stored
    // fall back to the defaults.
    EXPECT_EQ(engine::Prefs::GetString("defaultSelectedLangCode"), "pt");
    EXPECT_EQ(engine::Prefs::GetString("loginType"), "Guest");
}

TEST_F(StoresTest, SettingsProfileCoinsAndExperienceSurviveARestart)
{
    UseEdition(GameMode::Offline);
    PlayerPreference::SetupGamePreferenceOnFirstLaunch();
    PlayerPreference::isMusicEnabled(false);
    PlayerPreference::defaultLangSelected(true);
    PlayerPreference::defaultSelectedLangCode(LangCode::de);
    PlayerPreference::launchCount(PlayerPreference::launchCount() + 1);
    PlayerProfile::playerName("Marit");
    PlayerProfile::guestAvatarIndex(2);
    PlayerProfile::AddCoins(250);
    PlayerProfile::SubtractCoins(50);
    PlayerProfile::UpdatePlayerXP(130, true);
    PlayerProfile::gamesPlayed(PlayerProfile::gamesPlayed() + 1);

    // No save is asked for first: each setter must have done its part by now.
    Restart();

    EXPECT_FALSE(PlayerPreference::isMusicEnabled());
    EXPECT_TRUE(PlayerPreference::isSFXEnabled());
    EXPECT_TRUE(PlayerPreference::defaultLangSelected());
    EXPECT_EQ(PlayerPreference::defaultSelectedLangCode(), LangCode::de);
    // The game's current language comes back from the stored setting without being set again.
    EXPECT_EQ(Game::currentLanguage(), LangCode::de);
    EXPECT_EQ(PlayerPreference::launchCount(), 1);
    EXPECT_EQ(PlayerProfile::playerName(), "Marit");
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), 2);
    // 1000 + 250 - 50.
    EXPECT_EQ(PlayerProfile::totalCoins(), 1200);
    EXPECT_EQ(PlayerProfile::playerXP(), 130);
    EXPECT_EQ(PlayerProfile::gamesPlayed(), 1);
}

TEST_F(StoresTest, LocalCoinsRaiseTheOfflineEventEvenUnchangedAndMayGoNegative)
{
    UseEdition(GameMode::Offline);
    // Set before the listener is attached, so this change is not among those heard.
    PlayerPreference::coins(100);
    CoinsHeard offline(PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent);
    int jingles = 0;
    // A static hook that refers to a local counter; it is emptied below before the counter goes
    // away.
    PlayerProfile::coinJingle = [&jingles] { ++jingles; };

    PlayerPreference::coins(100);
    PlayerProfile::SubtractCoins(150);

    PlayerProfile::coinJingle = {};
    // Writing 100 over 100 still raises the event, and 100 - 150 goes to -50 with no floor at
    // zero.
    EXPECT_EQ(offline.heard, (Coins{{100, 100}, {100, -50}}));
    EXPECT_EQ(PlayerPreference::coins(), -50);
    // Two coin changes, but a single jingle.
    EXPECT_EQ(jingles, 1);
}

TEST_F(StoresTest, ExperienceClampsAtZeroAndOnlyGainsAdvanceTheExperienceAchievements)
{
    PlayFabManager* account = LoggedInAccount();
    std::vector<int> heard;
    const auto id =
        PlayerProfile::onPlayerXPModifiedEvent.AddListener([&heard](int xp) { heard.push_back(xp); });

    // Below zero is stored as 0, and the listeners hear 0 and not -20.
    PlayerProfile::playerXP(-20);
    PlayerProfile::UpdatePlayerXP(100, true);
    PlayerProfile::UpdatePlayerXP(30, false);
    PlayerProfile::onPlayerXPModifiedEvent.RemoveListener(id);

    // The flag picks the direction: 0 + 100 = 100, then 100 - 30 = 70.
    EXPECT_EQ(heard, (std::vector<int>{0, 100, 70}));
    EXPECT_EQ(PlayerPreference::playerXP(), 70);
    for (const AchievementItem& item : account->achievements->Items())
    {
        const std::string& id = item.achievementData().achievementID;
        const bool experience = id == "score2000xp" || id == "score5000xp" || id == "score10000xp";
        // The experience achievements stand at 100 although the player has 70: a loss takes
        // nothing back from them, and the others don't move.
        EXPECT_EQ(item.achievementData().completedSteps, experience ? 100 : 0) << id;
    }
}

TEST_F(StoresTest, TheComputerProfileBagLeavesItsLastEntryForLastAndRefills)
{
    std::vector<std::string> drawn;
    // Three draws empty the bag and the fourth makes it refill.
    for (int i = 0; i < 4; ++i)
    {
        drawn.push_back(PlayerProfile::GetRandomAIProfile(false).playerName());
    }
    EXPECT_NE(drawn[0], "P3");
    EXPECT_NE(drawn[1], "P3");
    EXPECT_EQ(drawn[2], "P3");
    EXPECT_NE(drawn[3], "P3"); // a fresh bag of three again
    // No online profiles in this edition: the fallback record.
    const PlayerProfileCC guest = PlayerProfile::GetRandomAIProfile(true);
    EXPECT_EQ(guest.playerName(), "Guest");
    EXPECT_EQ(guest.avatarID(), 0);
}

TEST_F(StoresTest, TheProfileRecordFollowsTheSettersAndRoundTripsThroughJson)
{
    PlayerProfile::playerName("Ilse");
    PlayerProfile::playFabID("ABC123");
    PlayerProfile::guestAvatarIndex(1);
    const std::optional<PlayerProfileCC> back =
        PlayerProfile::ParseProfileCCJSON(PlayerProfile::GetProfileCCJSON());
    // Has to stop the test when parsing fails, because the optional is dereferenced right after.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->playerName(), "Ilse");
    EXPECT_EQ(back->playFabID(), "ABC123");
    EXPECT_EQ(back->avatarID(), 1);
    EXPECT_FALSE(PlayerProfile::ParseProfileCCJSON("").has_value());
}

// ---- a writer killed in the middle of its writes ----

struct KilledWriterCase
{
    // Pairs a writer with the reader that judges what it left behind. Both must agree on the file
    // and on what one step writes.
    const char* name;
    // Runs in the child: one committed write per step, reporting each step after it returns.
    void (*writeLoop)(const std::filesystem::path& folder, int reportFd);
    // In the parent: how many steps the store holds.
    int (*countCommitted)(const std::filesystem::path& folder);
};

void PrintTo(const KilledWriterCase& c, std::ostream* os)
{
    *os << c.name;
}

// Writes the entry first and the counter second, so the counter never covers an entry that isn't
// there. A kill between the two writes of step 5 leaves entry5 stored and coins at 5, which still
// counts as five whole steps.
void PrefsLoop(const std::filesystem::path& folder, int reportFd)
{
    auto store = engine::SqlitePrefsStore::Open(folder / "prefs.sqlite");
    for (int i = 0;; ++i)
    {
        if (!store || !store->Set("entry" + std::to_string(i), engine::PrefsValue(i)) ||
            !store->Set("coins", engine::PrefsValue(i + 1)))
        {
            // _exit skips the exit handlers and buffered output that the forked child inherited
            // from the test program; the code shows up in the status the parent prints.
            _exit(3);
        }
        // Reported only after both writes have returned, so each number the parent reads stands
        // for a finished step.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
        {
            _exit(4);
        }
    }
}

// Gives the number of whole steps, -1 when the store can't be opened and -2 when an entry is
// missing. Both negatives fail the parent's check, which asks for at least 0.
int PrefsCount(const std::filesystem::path& folder)
{
    auto store = engine::SqlitePrefsStore::Open(folder / "prefs.sqlite");
    if (!store)
    {
        return -1;
    }
    const std::optional<engine::PrefsValue> coins = store->Get("coins");
    // Without a counter no step was finished, so the count is 0.
    const int count = coins ? std::get<int>(*coins) : 0;
    // Every reported entry is there, none missing below the last one.
    for (int i = 0; i < count; ++i)
    {
        if (!store->Get("entry" + std::to_string(i)))
        {
            return -2;
        }
    }
    return count;
}

void BackendLoop(const std::filesystem::path& folder, int reportFd)
{
    platform::EmbeddedBackend backend(folder / "backend.sqlite");
    platform::LoginRequest login;
    login.titleId = "T";
    login.customId = "writer";
    backend.LoginWithCustomId(login, {});
    for (int i = 0;; ++i)
    {
        backend.AddVirtualCurrency("CN", 1, {});
        // Stores i + 1 where the currency also stands at i + 1 after this step, so the two can be
        // compared later.
        backend.UpdateUserData({{"step", std::to_string(i + 1)}}, platform::UserDataPermission::Private, {});
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
        {
            _exit(4);
        }
    }
}

int BackendCount(const std::filesystem::path& folder)
{
    platform::EmbeddedBackend backend(folder / "backend.sqlite");
    platform::LoginRequest login;
    login.titleId = "T";
    login.customId = "writer";
    // A lost account must fail the login and not be replaced by a new, empty one. Then both
    // numbers stay at -1, count as equal, and -1 is returned.
    login.createAccount = false;
    int coins = -1;
    int step = -1;
    backend.LoginWithCustomId(login,
                              [&](const platform::BackendResult<platform::LoginResult>& result)
                              {
                                  if (!result.Ok())
                                  {
                                      return;
                                  }
                                  coins = result.value->payload.virtualCurrency->at("CN");
                                  step = std::stoi(result.value->payload.userData->at("step").value);
                              });
    // The login's answer arrives during this call, so the two numbers mean nothing before it.
    backend.DeliverPending();
    // Each step's two writes are separate commits: the coins may be one ahead of the data.
    return (coins == step || coins == step + 1) ? step : -2;
}

class KilledWriterTest : public ServiceTest, public ::testing::WithParamInterface<KilledWriterCase>
{
};

TEST_P(KilledWriterTest, LeavesAReadableStoreThatHoldsEveryReportedWrite)
{
    int fds[2];
    // Created before the fork so that both processes hold its ends.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(fds[0]);
        GetParam().writeLoop(Folder(), fds[1]);
        // Neither loop returns; should one ever do so, the child must still not run on into the
        // parent's tests.
        _exit(0);
    }
    // While the parent kept its own writing end open, the read below would wait forever once the
    // child had died.
    close(fds[1]);
    int last = -1;
    int value = 0;
    // Stops after report 150, which is step 151, or earlier when the pipe ends. The child goes on
    // writing meanwhile, so the kill can land at any point of a step.
    while (last < 150 && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
    {
        last = value;
    }
    // SIGKILL can't be caught, so the writer gets no chance to close or flush its store.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the writer is really gone before its store is opened again.
    waitpid(child, &status, 0);
    close(fds[0]);
    // A child that left through _exit was not killed, and its store would prove nothing about a
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << status;

    const int committed = GetParam().countCommitted(Folder());
    // Reports count from 0, so a last report of 150 means at least 151 steps. More are allowed,
    // since the child may have finished steps whose reports were never read.
    EXPECT_GE(committed, last + 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, KilledWriterTest,
                         ::testing::Values(KilledWriterCase{"Preferences", PrefsLoop, PrefsCount},
                                           KilledWriterCase{"BackendStore", BackendLoop, BackendCount}),
                         [](const ::testing::TestParamInfo<KilledWriterCase>& info)
                         { return info.param.name; });

} // namespace
