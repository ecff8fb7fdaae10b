/*
 * Keeps the process-wide application state in one AppState and does the Linux work of finding the
 * data folder, storing a device id and opening links. The public setters and getters go through
 * State, which takes no lock, so calls from several threads need ordering from outside. Pause,
 * focus and quit handlers share one table: the On methods add to it and the Notify methods run the
 * matching entries in order of subscription. Quit only raises a flag that QuitRequested reads; the
 * quit handlers run when NotifyQuit is called.
 */
#include "engine/App.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <pwd.h>
#include <random>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

enum class NoticeKind
{
    Pause,
    Focus,
    Quit,
};

// One handler type serves all three kinds, which lets them share a table; quit handlers are
// wrapped to drop the bool.
struct Notice
{
    NoticeKind kind;
    std::function<void(bool)> handler;
};

// The folder is kept beside the id so that DeviceId can tell when the data folder has changed and
// the id must be read again.
struct DeviceIdCache
{
    std::filesystem::path folder;
    std::string id;
};

struct AppState
{
    AppIdentity identity;
    Reachability reachability = Reachability::NotReachable;
    std::string clipboard;
    App::ClipboardGetter clipboardGetter;
    App::ClipboardSetter clipboardSetter;
    App::UrlLauncher urlLauncher;
    std::map<App::SubscriptionId, Notice> notices; // ordered by id, so by subscription
    App::SubscriptionId nextId = 1;
    bool quitRequested = false;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    ScreenInfo screen;
    DeviceIdCache deviceId;
};

AppState& State()
{
    // Never destroyed: a runtime held by another static (a test stage) tears its scene down at
    // exit, and its components still unsubscribe then.
    static AppState* state = new AppState();
    return *state;
}

// A variable set to an empty string counts as unset, so the callers go on to their next choice.
const char* EnvOrNull(const char* name)
{
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

std::filesystem::path HomeFolder()
{
    if (const char* home = EnvOrNull("HOME"))
    {
        return home;
    }
    // Without HOME the user database is asked; it may have no entry for this user, and then the
    // temporary folder serves.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

// LANDVELL_DATA is taken as the whole path, with no subfolder added. An XDG_DATA_HOME of /srv/data
// gives /srv/data/landvell, while a value of data is skipped and the home folder decides.
std::filesystem::path DataFolderFromEnvironment()
{
    if (const char* data = EnvOrNull("LANDVELL_DATA"))
    {
        return data;
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = EnvOrNull("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    {
        return std::filesystem::path(xdg) / "landvell";
    }
    return HomeFolder() / ".local" / "share" / "landvell";
}

// Accepts just the form NewDeviceId produces; capital hex digits fail, so a file holding them gets
// a new id.
bool IsDeviceId(std::string_view text)
{
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewDeviceId()
{
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word)
    {
        // Each 32-bit word yields eight digits, lowest four bits first: 0x1234ABCD adds dcba4321.
        // Four words make the 32 digits that IsDeviceId requires.
        std::uint32_t bits = source();
        for (int nibble = 0; nibble < 8; ++nibble)
        {
            id.push_back(kDigits[bits & 0xFu]);
            bits >>= 4;
        }
    }
    return id;
}

// A missing file and an empty first line both give an empty text, which DeviceId replaces without
// a warning. Trailing blanks and a carriage return are trimmed so that an edited file still
// passes.
std::string ReadDeviceId(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return {};
    }
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    {
        text.pop_back();
    }
    return text;
}

// Written to a side file and renamed, so that a crash never leaves half an id behind.
bool WriteDeviceId(const std::filesystem::path& file, const std::string& id)
{
    std::filesystem::path temp = file;
    // The side file lies in the same folder, so the rename stays on one file system and can
    // replace the old file in one step.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        // Buffered output can fail late; flushing first makes a full disk show in the stream state
        // tested next. The block then closes the file before the rename.
        out.flush();
        if (!out)
        {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    return !error;
}

// An empty handler still gets an id and an entry; Notify passes over it.
App::SubscriptionId Subscribe(NoticeKind kind, std::function<void(bool)> handler)
{
    AppState& state = State();
    const App::SubscriptionId id = state.nextId++;
    state.notices.emplace(id, Notice{kind, std::move(handler)});
    return id;
}

void Notify(NoticeKind kind, bool value)
{
    // Handlers may subscribe or unsubscribe while the notice goes out: walk a snapshot of ids
    // and call each only if it is still subscribed; a copy keeps the handler alive while it runs.
    std::vector<App::SubscriptionId> ids;
    // The map is ordered by id, so the snapshot follows subscription order. A handler added during
    // the notice is not in it and first hears the next one.
    for (const auto& [id, notice] : State().notices)
    {
        if (notice.kind == kind)
        {
            ids.push_back(id);
        }
    }
    for (App::SubscriptionId id : ids)
    {
        // Looked up afresh each time, because an earlier handler may have removed this entry.
        auto found = State().notices.find(id);
        if (found == State().notices.end())
        {
            continue;
        }
        std::function<void(bool)> handler = found->second.handler;
        if (handler)
        {
            handler(value);
        }
    }
}

bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y)
                      {
                          auto lower = [](char c)
                          { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
                          return lower(x) == lower(y);
                      });
}

// Characters that may never appear raw in a URI: blanks, controls and the excluded set.
bool IsForbiddenInUrl(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and pass for controls; the cast
    // keeps them allowed.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F)
    {
        return true;
    }
    return std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos;
}

// An empty port passes, since all_of is true for an empty range; IsOpenableUrl relies on this when
// no port is given.
bool IsValidPort(std::string_view port)
{
    return std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Double fork, so that no child is left for us to reap, and a close-on-exec pipe, so that a
// failed exec is reported as a failure instead of passing for success.
bool LaunchWithSystemOpener(const std::string& url)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        return false;
    }
    char program[] = "xdg-open";
    // The arguments are built before the fork, so the child need not allocate memory. They are
    // writable arrays because execvp takes pointers to non-const char.
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};

    const pid_t child = fork();
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0)
    {
        close(fds[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            // A session of its own detaches the opener from our terminal and its signals.
            setsid();
            execvp(program, argv);
            // Reached only if execvp failed. The error is saved at once, before another call can
            // overwrite errno.
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(fds[1], &error, sizeof error);
            // _exit skips the exit handlers and buffered output that the fork copied from the
            // parent.
            _exit(127);
        }
        // The middle process ends at once, leaving the grandchild to be adopted and reaped by the
        // system. Status 1 reports that the second fork failed.
        _exit(grandchild < 0 ? 1 : 0);
    }

    // The parent must drop its own write end, or the read below would never see the end of the
    // pipe.
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    int execError = 0;
    ssize_t got = 0;
    do
    {
        // Blocks until the exec succeeds, which closes the last write end and gives 0 bytes, or
        // until the error number arrives.
        got = read(fds[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    // Both tests are needed: if xdg-open is missing, the middle process still exits with 0, but
    // the read returns the bytes of errno and the launch counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

} // namespace

// The reference is to the shared state, so a later SetIdentity or Reset changes what its holder
// sees.
const AppIdentity& App::Identity()
{
    return State().identity;
}

void App::SetIdentity(AppIdentity identity)
{
    State().identity = std::move(identity);
}

std::string_view App::PlatformName()
{
    return "Linux";
}

// The environment is read on each call, so a changed variable takes effect at once. If the folder
// cannot be created the path is still returned, and later file access has to cope.
std::filesystem::path App::PersistentDataPath()
{
    std::filesystem::path folder = DataFolderFromEnvironment();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

const std::string& App::DeviceId()
{
    DeviceIdCache& cache = State().deviceId;
    // Resolved before the cache is tested, because a cached id counts only for the folder it came
    // from.
    const std::filesystem::path folder = PersistentDataPath();
    if (!cache.id.empty() && cache.folder == folder)
    {
        return cache.id;
    }
    const std::filesystem::path file = folder / "device-id";
    std::string id = ReadDeviceId(file);
    if (!IsDeviceId(id))
    {
        // Only a damaged id deserves a warning; an empty one is normal on a first run.
        if (!id.empty())
        {
            Log::Warning("The stored device id in " + file.string() + " is not valid; a new one is made");
        }
        id = NewDeviceId();
        if (!WriteDeviceId(file, id))
        {
            // The run still gets one stable id; the next run makes another.
            Log::Error("Cannot store the device id in " + file.string());
        }
    }
    cache.folder = folder;
    cache.id = std::move(id);
    return cache.id;
}

Reachability App::GetReachability()
{
    return State().reachability;
}

void App::SetReachability(Reachability reachability)
{
    State().reachability = reachability;
}

std::string App::ClipboardText()
{
    AppState& state = State();
    return state.clipboardGetter ? state.clipboardGetter() : state.clipboard;
}

void App::SetClipboardText(std::string text)
{
    AppState& state = State();
    // The backend gets the text before the move empties it. The own copy is updated as well, so it
    // can answer if the backend is later taken away.
    if (state.clipboardSetter)
    {
        state.clipboardSetter(text);
    }
    state.clipboard = std::move(text);
}

void App::SetClipboardBackend(ClipboardGetter getter, ClipboardSetter setter)
{
    State().clipboardGetter = std::move(getter);
    State().clipboardSetter = std::move(setter);
}

bool App::IsOpenableUrl(std::string_view url)
{
    if (url.empty() || std::any_of(url.begin(), url.end(), IsForbiddenInUrl))
    {
        return false;
    }
    const std::size_t schemeEnd = url.find("://");
    // Position 0 would mean an empty scheme.
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 || !IsAsciiAlpha(url[0]))
    {
        return false;
    }
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https"))
    {
        return false;
    }
    std::string_view authority = url.substr(schemeEnd + 3);
    // The authority ends at the first slash, question mark or hash; if there is none, npos makes
    // substr keep the whole rest.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last at sign ends the user part, so a@b@host:80 leaves host:80 and the host test cannot
    // be met by a user name.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host may contain colons, so the port is sought only behind the bracket: [v6]:80
    // gives host [v6] and port 80.
    if (!host.empty() && host.front() == '[')
    {
        const std::size_t close = host.find(']');
        // A bracket at position 1 means empty brackets, which name no host.
        if (close == std::string_view::npos || close == 1)
        {
            return false;
        }
        std::string_view rest = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!rest.empty())
        {
            if (rest.front() != ':')
            {
                return false;
            }
            port = rest.substr(1);
        }
    }
    else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos)
    {
        // Split at the first colon: host:80:1 leaves 80:1 as the port, which fails the digit test.
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    return !host.empty() && IsValidPort(port);
}

OpenUrlResult App::OpenUrl(std::string_view url)
{
    // Checked ahead of either launcher, so a custom one also receives only URLs that passed.
    // Opened means that the launcher reported success, not that a page was shown.
    if (!IsOpenableUrl(url))
    {
        Log::Warning("Refused to open a link that is not an absolute http or https URL");
        return OpenUrlResult::Rejected;
    }
    const std::string checked(url);
    const UrlLauncher& launcher = State().urlLauncher;
    const bool started = launcher ? launcher(checked) : LaunchWithSystemOpener(checked);
    if (!started)
    {
        Log::Error("The system opener could not be started for a link");
        return OpenUrlResult::LaunchFailed;
    }
    return OpenUrlResult::Opened;
}

void App::SetUrlLauncher(UrlLauncher launcher)
{
    State().urlLauncher = std::move(launcher);
}

App::SubscriptionId App::OnPause(std::function<void(bool)> handler)
{
    return Subscribe(NoticeKind::Pause, std::move(handler));
}

App::SubscriptionId App::OnFocus(std::function<void(bool)> handler)
{
    return Subscribe(NoticeKind::Focus, std::move(handler));
}

App::SubscriptionId App::OnQuit(std::function<void()> handler)
{
    // Wrapping an empty function would make a handler that looks callable and throws when run, so
    // emptiness is passed on for Notify to see.
    if (!handler)
    {
        return Subscribe(NoticeKind::Quit, {});
    }
    return Subscribe(NoticeKind::Quit, [handler = std::move(handler)](bool) { handler(); });
}

void App::Unsubscribe(SubscriptionId id)
{
    // Erasing an unknown id does nothing, so unsubscribing twice is harmless. Called from within a
    // handler, it also keeps a later handler in the same notice from running.
    State().notices.erase(id);
}

void App::NotifyPause(bool paused)
{
    Notify(NoticeKind::Pause, paused);
}

void App::NotifyFocus(bool focused)
{
    Notify(NoticeKind::Focus, focused);
}

void App::NotifyQuit()
{
    Notify(NoticeKind::Quit, true);
}

void App::Quit()
{
    // No handler runs here. The flag stays up until Reset.
    State().quitRequested = true;
}

bool App::QuitRequested()
{
    return State().quitRequested;
}

int App::TargetFrameRate()
{
    return State().targetFrameRate;
}

void App::SetTargetFrameRate(int framesPerSecond)
{
    State().targetFrameRate = framesPerSecond;
}

int App::SleepTimeoutSeconds()
{
    return State().sleepTimeout;
}

void App::SetSleepTimeout(int timeout)
{
    State().sleepTimeout = timeout;
}

const ScreenInfo& App::Screen()
{
    return State().screen;
}

void App::SetScreen(ScreenInfo screen)
{
    State().screen = screen;
}

void App::Reset()
{
    // Assigned in place, so the state keeps its address. Handlers are dropped without being
    // called, and numbering starts at 1 again, so ids from before must not be used afterwards. The
    // id cache is emptied too, and the next DeviceId call reads the file.
    State() = AppState{};
}

} // namespace engine
