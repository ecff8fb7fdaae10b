/*
 * Checks App and Clock through their static calls: links, data folder, device id, defaults,
 * notices, clipboard and date arithmetic. Both keep state for the whole process, so AppTest resets
 * App around each test and gives it a private temporary folder, while ClockTest returns the clock
 * to system time. ScopedEnv redirects the environment variables that App reads, and its block
 * scopes let one test walk through several settings.
 */
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv
{
  public:
    ScopedEnv(std::string name, std::optional<std::string> value) : mName(std::move(name))
    {
        const char* previous = std::getenv(mName.c_str());
        // Copied before the change below, since setenv may invalidate the pointer from getenv. An
        // empty optional keeps "was not set" apart from "was set to an empty string", so the
        // destructor can restore either.
        mPrevious = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        if (value)
        {
            setenv(mName.c_str(), value->c_str(), 1);
        }
        else
        {
            unsetenv(mName.c_str());
        }
    }
    ~ScopedEnv()
    {
        if (mPrevious)
        {
            setenv(mName.c_str(), mPrevious->c_str(), 1);
        }
        else
        {
            unsetenv(mName.c_str());
        }
    }
    // A copy would restore the variable a second time, possibly in the middle of another scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string mName;
    std::optional<std::string> mPrevious;
};

// A file that cannot be opened reads as an empty string, so a missing one shows up as a failed
// comparison in the caller.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AppTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real
        // folder name. A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mBase = pattern;
        App::Reset();
    }
    void TearDown() override
    {
        App::Reset();
        // A test's sink may hold references to its local variables, which are gone by now, so it
        // must not stay installed.
        Log::SetSink({});
        std::error_code error;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the teardown.
        fs::remove_all(mBase, error);
    }

    fs::path mBase;
};

// ---- links ----

struct UrlCase
{
    std::string url;
    bool opens;
};

TEST_F(AppTest, OnlyAbsoluteHttpAndHttpsLinksReachTheLauncher)
{
    // The accepted rows vary the letter case of the scheme, user, port, IPv6 host and query. The
    // rejected ones cover other schemes, a missing host even where a port or path follows, a port
    // that is not a number, and white space at the start, inside or at the end.
    const std::vector<UrlCase> cases = {
        {"http://example.com", true},
        {"https://example.com/store/apps/dev?id=123", true},
        {"HTTP://EXAMPLE.COM/", true},
        {"HtTpS://example.com:8443/a#b", true},
        {"https://user@example.com/", true},
        {"http://[::1]:8080/", true},
        {"https://example.com/?q=a;b&c=$(touch$IFS'x')", true}, // shell signs are plain URL bytes
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"http:/x", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://example.com:port/", false},
        {"http://exa mple.com/", false},
        {" http://example.com", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n", false},
        {"-http://example.com", false},
        {"example.com", false},
    };
    std::vector<std::string> launched;
    // Records the link instead of starting a browser, and returns true so that an accepted link
    // reports Opened.
    App::SetUrlLauncher(
        [&](const std::string& url)
        {
            launched.push_back(url);
            return true;
        });
    for (const UrlCase& c : cases)
    {
        SCOPED_TRACE(c.url);
        // The list grows over the whole table, so each row compares against the count before its
        // own call.
        const std::size_t before = launched.size();
        EXPECT_EQ(App::IsOpenableUrl(c.url), c.opens);
        EXPECT_EQ(App::OpenUrl(c.url), c.opens ? OpenUrlResult::Opened : OpenUrlResult::Rejected);
        if (c.opens)
        {
            // Must be fatal: if nothing was launched the list may be empty, and back() on an empty
            // vector is undefined.
            ASSERT_EQ(launched.size(), before + 1);
            EXPECT_EQ(launched.back(), c.url);
        }
        else
        {
            // A rejected link must not get as far as the launcher, whatever result OpenUrl()
            // gives.
            EXPECT_EQ(launched.size(), before);
        }
    }
}

TEST_F(AppTest, LauncherThatCannotStartIsAFailure)
{
    // The link itself is valid, so the result has to be LaunchFailed and not Rejected.
    App::SetUrlLauncher([](const std::string&) { return false; });
    EXPECT_EQ(App::OpenUrl("https://example.com"), OpenUrlResult::LaunchFailed);
}

// The real launcher, pointed at a stand-in opener on a private PATH: the URL must arrive as
// exactly one argument, untouched by any shell.
TEST_F(AppTest, SystemOpenerGetsTheUrlAsItsOnlyArgument)
{
    const fs::path bin = mBase / "bin";
    const fs::path record = mBase / "opened.txt";
    fs::create_directories(bin);
    {
        // The block closes the stream, so the whole script is on disk before anything tries to run
        // it.
        std::ofstream script(bin / "xdg-open");
        // The script writes the argument count and first argument to a side file and then renames
        // it. The record therefore appears complete, and the wait below cannot read half of it.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$OPENER_RECORD.part\"\n"
               << "mv \"$OPENER_RECORD.part\" \"$OPENER_RECORD\"\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // The private folder comes first so that its xdg-open is found first; the system folders stay
    // because the script needs mv.
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    ScopedEnv out("OPENER_RECORD", record.string());

    // A shell would split this at the semicolon and ampersand and run the touch command, with $IFS
    // standing in for the space, which would leave a file named pwned in the current folder.
    const std::string url = "https://example.com/?q=a;b&c=$(touch$IFS'pwned')&d=*";
    ASSERT_EQ(App::OpenUrl(url), OpenUrlResult::Opened);
    // OpenUrl() may return before the script has finished, so this polls for at most 500 times 10
    // ms, about five seconds.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
    {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(ReadFile(record), "1|" + url);
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(AppTest, MissingSystemOpenerIsAFailure)
{
    fs::create_directories(mBase / "empty");
    // The only folder on the PATH is empty, so no opener can be found.
    ScopedEnv path("PATH", (mBase / "empty").string());
    EXPECT_EQ(App::OpenUrl("https://example.com"), OpenUrlResult::LaunchFailed);
}

// ---- data folder and device id ----

TEST_F(AppTest, DataFolderFollowsTheEnvironment)
{
    {
        ScopedEnv data("LANDVELL_DATA", (mBase / "override").string());
        EXPECT_EQ(App::PersistentDataPath(), mBase / "override");
        EXPECT_TRUE(fs::is_directory(mBase / "override")); // made on demand
    }
    // The test main sets this variable for the process, and it outranks the others, so it has to
    // be cleared before the fallbacks can be seen.
    ScopedEnv noData("LANDVELL_DATA", std::nullopt);
    ScopedEnv home("HOME", (mBase / "home").string());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (mBase / "xdg").string());
        EXPECT_EQ(App::PersistentDataPath(), mBase / "xdg" / "landvell");
    }
    {
        // A relative XDG_DATA_HOME counts as unset, so the folder under HOME is used, just as in
        // the last case below.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(App::PersistentDataPath(), mBase / "home" / ".local" / "share" / "landvell");
    }
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(App::PersistentDataPath(), mBase / "home" / ".local" / "share" / "landvell");
    EXPECT_TRUE(fs::is_directory(mBase / "home" / ".local" / "share" / "landvell"));
}

TEST_F(AppTest, DeviceIdIsMadeOnceAndKept)
{
    ScopedEnv data("LANDVELL_DATA", (mBase / "one").string());
    const std::string id = App::DeviceId();
    // The id is 32 lower-case hexadecimal digits.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(App::DeviceId(), id);

    App::Reset(); // as a new run would: read back from the data folder
    EXPECT_EQ(App::DeviceId(), id);

    // There is no Reset() before the next call, so the id has to follow the data folder even
    // within one run. The two scopes on this variable unwind in reverse order, which brings back
    // the original value.
    ScopedEnv other("LANDVELL_DATA", (mBase / "two").string());
    EXPECT_NE(App::DeviceId(), id); // another install, another id
}

TEST_F(AppTest, DamagedDeviceIdIsReplaced)
{
    ScopedEnv data("LANDVELL_DATA", (mBase / "one").string());
    fs::create_directories(mBase / "one");
    {
        std::ofstream out(mBase / "one" / "device-id");
        out << "not an id";
    }
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel, std::string_view message) { warnings.emplace_back(message); });

    const std::string id = App::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    // Replacing the damaged file is reported exactly once.
    EXPECT_EQ(warnings.size(), 1u);
    // Reading the same id after a reset shows that the replacement was saved over the damaged
    // file.
    App::Reset();
    EXPECT_EQ(App::DeviceId(), id);
}

// ---- settings, notices, clipboard ----

TEST_F(AppTest, HeadlessDefaults)
{
    EXPECT_EQ(App::GetReachability(), Reachability::NotReachable);
    EXPECT_EQ(App::Identifier(), "com.qbx.landvell");
    EXPECT_EQ(App::ProductName(), "Landvell");
    EXPECT_FALSE(App::Version().empty());
    EXPECT_EQ(App::Screen().width, 1080);
    EXPECT_EQ(App::Screen().height, 1920);
    EXPECT_FLOAT_EQ(App::Screen().dpi, 440.0f);
    EXPECT_EQ(App::Screen().safeArea, (Rect{0.0f, 0.0f, 1080.0f, 1920.0f}));
    // The default screen is upright: 1080 / 1920 is 0.5625.
    EXPECT_LT(App::Screen().Aspect(), 1.0f);
    EXPECT_FALSE(App::QuitRequested());

    // The setters must show up in the getters, and Quit() is expected to record a request; the
    // test carries on after it.
    App::SetReachability(Reachability::ViaLocalArea);
    App::SetTargetFrameRate(30);
    App::SetSleepTimeout(SleepTimeout::NeverSleep);
    App::Quit();
    EXPECT_EQ(App::GetReachability(), Reachability::ViaLocalArea);
    EXPECT_EQ(App::TargetFrameRate(), 30);
    EXPECT_EQ(App::SleepTimeoutSeconds(), SleepTimeout::NeverSleep);
    EXPECT_TRUE(App::QuitRequested());
}

TEST_F(AppTest, NoticesReachSubscribersInOrderAndStopAfterUnsubscribe)
{
    std::vector<std::string> heard;
    // Declared ahead of its subscription because the first handler captures it by reference and
    // reads the id only when it runs.
    App::SubscriptionId second = 0;
    const App::SubscriptionId first = App::OnPause(
        [&](bool paused)
        {
            heard.push_back(paused ? "first paused" : "first resumed");
            App::Unsubscribe(second); // a handler may drop another while the notice is out
        });
    second = App::OnPause([&](bool) { heard.push_back("second"); });
    App::SubscriptionId self = 0;
    self = App::OnFocus(
        [&](bool focused)
        {
            heard.push_back(focused ? "focus" : "blur");
            App::Unsubscribe(self); // or itself
        });
    App::OnQuit([&] { heard.push_back("quit"); });

    // The first pause notice reaches only the first handler, which drops the second before its
    // turn. The blur handler then removes itself, so the focus notice is not heard, and after the
    // first handler is dropped the resume notice finds nobody. Quit is heard last.
    App::NotifyPause(true);
    App::NotifyFocus(false);
    App::NotifyFocus(true);
    App::Unsubscribe(first);
    App::NotifyPause(false);
    App::NotifyQuit();

    EXPECT_EQ(heard, (std::vector<std::string>{"first paused", "blur", "quit"}));
}

TEST_F(AppTest, ClipboardIsInProcessUntilABackendPlugsIn)
{
    App::SetClipboardText("PLAYFAB-ID-1");
    EXPECT_EQ(App::ClipboardText(), "PLAYFAB-ID-1");

    std::string system = "from the system";
    App::SetClipboardBackend([&] { return system; }, [&](const std::string& text) { system = text; });
    // With a backend in place, reads come from it and the text kept in the process earlier no
    // longer shows.
    EXPECT_EQ(App::ClipboardText(), "from the system");
    App::SetClipboardText("copied");
    EXPECT_EQ(system, "copied");
}

// ---- the date ----

class ClockTest : public testing::Test
{
  protected:
    // The clock is shared by the process, so a fixed time or offset left behind would reach later
    // tests.
    void TearDown() override
    {
        Clock::UseSystem();
        Clock::SetLocalOffset(std::nullopt);
    }

    static Clock::TimePoint Utc(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0)
    {
        using namespace std::chrono;
        return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
    }
};

TEST_F(ClockTest, FixedClockStaysAndMovesOnlyWhenTold)
{
    const Clock::TimePoint start = Utc(2024, 3, 1, 12);
    Clock::SetNow(start);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::Now(), start);
    Clock::Advance(90min);
    EXPECT_EQ(Clock::Now(), start + 90min);

    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
    // Holds as long as the machine's own date is later than the start time.
    EXPECT_GT(Clock::Now(), start);
}

struct TicksCase
{
    Clock::TimePoint time;
    std::int64_t ticks;
};

TEST_F(ClockTest, TicksCountFromYearOne)
{
    // A tick is 100 ns, so one second is 10,000,000 ticks: the third row is that much above the
    // second, and the last that much below the first. The last row also covers times before 1970.
    const std::vector<TicksCase> cases = {
        {Utc(1970, 1, 1), 621355968000000000},
        {Utc(2000, 1, 1), 630822816000000000},
        {Utc(2000, 1, 1) + 1s, 630822816010000000},
        {Utc(1969, 12, 31, 23, 59, 59), 621355967990000000},
    };
    for (const TicksCase& c : cases)
    {
        EXPECT_EQ(Clock::ToTicks(c.time), c.ticks);
        EXPECT_EQ(Clock::FromTicks(c.ticks), c.time);
    }
    // 100 ns is the grain: anything finer is dropped, toward the past.
    EXPECT_EQ(Clock::ToTicks(Utc(2000, 1, 1) + std::chrono::nanoseconds(199)), 630822816000000001);
    // One nanosecond before midnight belongs to the tick before it, and 199 ns after midnight,
    // above, is one tick and not two.
    EXPECT_EQ(Clock::ToTicks(Utc(2000, 1, 1) - std::chrono::nanoseconds(1)), 630822815999999999);
}

TEST_F(ClockTest, StoredTicksOutsideTheRangeAreClamped)
{
    const std::vector<std::int64_t> extremes = {0, -1, INT64_MIN, INT64_MAX, 3155378975999999999};
    for (std::int64_t ticks : extremes)
    {
        SCOPED_TRACE(ticks);
        const Clock::TimePoint time = Clock::FromTicks(ticks);
        // A 64-bit count of nanoseconds around 1970 spans only about 1677 to 2262, so the bounds
        // of 1700 and 2200 leave room for the clamped ends. The local conversion after this only
        // has to cope with the same values; its result is not compared.
        EXPECT_TRUE(ticks > Clock::kUnixEpochTicks ? time > Utc(2200, 1, 1) : time < Utc(1700, 1, 1));
        (void)Clock::FromLocalTicks(ticks);
    }
}

TEST_F(ClockTest, LocalDatesFollowTheLocalOffset)
{
    Clock::SetLocalOffset(std::chrono::hours(2));
    // Two hours ahead, 23:30 on 31 December becomes 01:30 on 1 January, so day, month and year all
    // roll over.
    const Clock::TimePoint lateNewYearsEve = Utc(2023, 12, 31, 23, 30);
    EXPECT_EQ(Clock::ToLocal(lateNewYearsEve), (DateTime{2024, 1, 1, 1, 30, 0, 0}));
    EXPECT_EQ(Clock::ToUtc(lateNewYearsEve), (DateTime{2023, 12, 31, 23, 30, 0, 0}));
    // Local ticks are shifted by the offset itself: two hours are 72,000,000,000 ticks.
    EXPECT_EQ(Clock::ToLocalTicks(lateNewYearsEve) - Clock::ToTicks(lateNewYearsEve),
              2 * 3600 * Clock::kTicksPerSecond);
    EXPECT_EQ(Clock::FromLocalTicks(Clock::ToLocalTicks(lateNewYearsEve)), lateNewYearsEve);

    Clock::SetLocalOffset(-std::chrono::hours(5));
    // Five hours behind, 03:15:42.250 on 1 March falls on the evening before, which is 29 February
    // because 2024 is a leap year.
    Clock::SetNow(Utc(2024, 3, 1, 3, 15, 42) + std::chrono::milliseconds(250));
    EXPECT_EQ(Clock::NowLocal(), (DateTime{2024, 2, 29, 22, 15, 42, 250}));
}

} // namespace
