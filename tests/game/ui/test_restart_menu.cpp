// What a player set or earned survives the app: written by one process through the menu and read
// back by a new process on the same data folder, and a process killed while it writes leaves the
// stores readable with everything committed before the kill.
#include "test_intro_fixture.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using introtest::kOfflineEdition;
using introtest::kOnlineEdition;
using introtest::MenuRun;

const std::string kLogin = std::string(introtest::kScreens) + "LoginScreen/SelectLangButtons/";
const std::string kMain = std::string(introtest::kScreens) + "MainMenuScreen/";
const std::string kSettings = std::string(introtest::kScreens) + "SettingsScreen/";
const std::string kGuest = std::string(introtest::kWindows) + "GuestLoginWindow/";

// Runs body in a child process and returns its exit code (-1 when it did not exit by itself).
// The child leaves with _exit: nothing is flushed or closed on the way out that a crash would
// not also skip.
template <class F> int InChild(F body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int code = body();
        _exit(code);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    {
        return -1;
    }
    return WEXITSTATUS(status);
}

constexpr int kXP = 180;

TEST(MenuRestartTest, SettingsProfileCoinsAndExperienceOfOneProcessAreReadBackByTheNext)
{
    const std::filesystem::path folder = introtest::CaseFolder("restart");
    int reward = 0;
    // 10 + step: the step that failed in the child.
    const int child = InChild(
        [&folder, &reward]
        {
            MenuRun run(kOnlineEdition, true, folder);
            run.BootPastSplash();
            if (!run.Tap(kLogin + "LangButtonFrench", 5.0) || !run.WindowOpen(UIWindows::GuestLoginWindow))
            {
                return 11;
            }
            run.Tap(kGuest + "AvatarStrip/Content/Avatar2");
            run.TypeInto(kGuest + "NameField", "Robin Hale");
            run.Tap(kGuest + "SubmitButton", 3.0);
            if (!run.ScreenShown(UIScreens::MainMenuScreen))
            {
                return 12;
            }
            run.rt->StepSeconds(4.0);
            run.Tap(kMain + "SettingsButton");
            run.Tap(kSettings + "MusicToggle");
            run.Back();
            // Coins through a finished rewarded video, experience as a finished match adds it.
            AdsManager& ads = *AdsManager::instance;
            run.Tap(kMain + "FreeCoinsButton", 0.2);
            run.rt->StepSeconds(ads.FirstNetwork().timings.rewardedVideoSeconds + 1.0);
            reward = QbxUiFramework::GameSkinData::CurrentGameData().rewardAdCoins;
            if (PlayerProfile::totalCoins() != 1000 + reward)
            {
                return 13;
            }
            PlayerProfile::UpdatePlayerXP(kXP, true);
            run.rt->Step(5); // the account's answers arrive
            return 0;
        });
    ASSERT_EQ(child, 0);

    MenuRun run(kOnlineEdition, true, folder);
    run.BootPastSplash();
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen)) << "a returning player";
    EXPECT_EQ(PlayerPreference::launchCount(), 2);
    EXPECT_EQ(Game::currentLanguage(), LangCode::fr);
    EXPECT_FALSE(PlayerPreference::isMusicEnabled());
    EXPECT_TRUE(PlayerPreference::isSFXEnabled());
    EXPECT_EQ(PlayerProfile::playerName(), "Robin Hale");
    EXPECT_EQ(PlayerProfile::guestAvatarIndex(), 2);
    const int expectedCoins = 1000 + QbxUiFramework::GameSkinData::CurrentGameData().rewardAdCoins;
    EXPECT_EQ(PlayerProfile::totalCoins(), expectedCoins) << "the account's balance";
    EXPECT_EQ(run.Label(kMain + "TopBar/Coins"), std::to_string(expectedCoins));
    EXPECT_EQ(PlayerProfile::playerXP(), kXP);
    EXPECT_EQ(run.Label(kMain + "TopBar/Name"), "Robin ");

    // And offline the same device shows what it kept locally.
    run.Restart(/*online=*/false);
    run.BootPastSplash();
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    EXPECT_EQ(PlayerProfile::totalCoins(), expectedCoins);
    EXPECT_EQ(PlayerProfile::playerXP(), kXP);
}

// The child writes the coins, the experience and the name over and over, each write committed by
// itself, and notes in a journal the round it finished after its writes returned; the parent
// kills it at a seeded random moment.
int WriteUntilKilled(const std::filesystem::path& folder, const std::filesystem::path& journal)
{
    MenuRun run(kOfflineEdition, false, folder);
    PlayerPreference::SetupGamePreferenceOnFirstLaunch();
    PlayerPreference::isLoggedIn(true);
    // Each round adds one coin first, so the coins count the rounds begun.
    int round = PlayerProfile::totalCoins() - 1000;
    std::FILE* out = std::fopen(journal.c_str(), "a");
    if (out == nullptr)
    {
        return 20;
    }
    for (;;)
    {
        ++round;
        PlayerProfile::AddCoins(1);
        PlayerProfile::playerXP(round);
        PlayerProfile::playerName("Round" + std::to_string(round));
        std::fprintf(out, "%d\n", round);
        std::fflush(out); // a write(2): in the kernel before the next round starts
    }
}

int LastJournalled(const std::filesystem::path& journal)
{
    std::ifstream in(journal);
    int last = 0;
    int value = 0;
    while (in >> value)
    {
        last = value;
    }
    return last;
}

TEST(MenuRestartTest, AKillDuringWritesLeavesTheStoreReadableAndLosesNothingCommitted)
{
    const std::filesystem::path folder = introtest::CaseFolder("kill");
    const std::filesystem::path journal = folder / "journal.txt";
    engine::RandomStream random(20261229);
    for (int kill = 0; kill < 6; ++kill)
    {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0)
        {
            _exit(WriteUntilKilled(folder, journal));
        }
        ASSERT_GT(pid, 0);
        // Once the writer is under way (a round past what the journal held), at a random moment.
        const int before = LastJournalled(journal);
        for (int wait = 0; wait < 1000 && LastJournalled(journal) <= before; ++wait)
        {
            usleep(5000);
        }
        usleep(static_cast<useconds_t>(random.Range(0, 100000)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, code " << WEXITSTATUS(status);

        const int committed = LastJournalled(journal);
        ASSERT_GT(committed, 0) << "kill " << kill << " came before any round";
        MenuRun run(kOfflineEdition, false, folder);
        // The rounds before the kill are all there; the one in flight may be there or not,
        // whole or in part; nothing else.
        const int xp = PlayerProfile::playerXP();
        const int coins = PlayerProfile::totalCoins();
        EXPECT_GE(xp, committed) << "kill " << kill;
        EXPECT_LE(xp, committed + 1) << "kill " << kill;
        EXPECT_GE(coins, 1000 + committed) << "kill " << kill;
        EXPECT_LE(coins, 1000 + committed + 1) << "kill " << kill;
        const std::string name = PlayerProfile::playerName();
        EXPECT_TRUE(name == "Round" + std::to_string(committed) ||
                    name == "Round" + std::to_string(committed + 1))
            << name << " after round " << committed;
        // Readable by the app as well: the next launch reaches the main menu with those values.
        run.BootPastSplash();
        ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen)) << "kill " << kill;
        EXPECT_EQ(run.Label(kMain + "TopBar/Coins"), std::to_string(PlayerProfile::totalCoins()));
        // The next writer goes on from the rounds the store holds.
        std::ofstream(journal, std::ios::app) << coins - 1000 << "\n";
    }
}

} // namespace
