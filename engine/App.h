#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

// Who the app says it is: store pages, notification channels and the backend read these.
struct AppIdentity
{
    std::string identifier = "com.qbx.landvell";
    std::string productName = "Landvell";
    std::string version = "0.1.0";
};

enum class Reachability
{
    NotReachable,
    ViaCarrier,   // mobile data
    ViaLocalArea, // wifi or cable
};

enum class OpenUrlResult
{
    Opened,
    Rejected,     // not an absolute http or https URL; nothing was started
    LaunchFailed, // the URL was fine but the system opener could not be started
};

// What the screen reports. Headless runs pretend to be a portrait phone.
struct ScreenInfo
{
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f}; // pixels, lower-left origin, as widgets use

    float Aspect() const
    {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    }
};

// Screen sleep time-outs besides a number of seconds.
struct SleepTimeout
{
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The device and app services: identity, data folder, device id, reachability, clipboard, links
// and lifecycle notices; the engine log and its output switch are engine/Log.h. Everything is
// process-wide and main-thread only; backends feed the notices and settings, game code reads them.
class App
{
  public:
    // Identity.
    static const AppIdentity& Identity();
    static void SetIdentity(AppIdentity identity);
    static const std::string& Identifier() { return Identity().identifier; }
    static const std::string& ProductName() { return Identity().productName; }
    static const std::string& Version() { return Identity().version; }
    static std::string_view PlatformName();

    // $LANDVELL_DATA, else $XDG_DATA_HOME/landvell, else ~/.local/share/landvell. The folder is
    // created when asked for; a failure to create it is logged and the path still returned.
    static std::filesystem::path PersistentDataPath();

    // A random id made once per install and kept in the data folder; the same for the whole run.
    static const std::string& DeviceId();

    // Reachability is a setting the backend reports; nothing here probes the network.
    static Reachability GetReachability();
    static void SetReachability(Reachability reachability);

    // Clipboard text. In-process unless a backend plugs in the system clipboard.
    static std::string ClipboardText();
    static void SetClipboardText(std::string text);
    using ClipboardGetter = std::function<std::string()>;
    using ClipboardSetter = std::function<void(const std::string&)>;
    static void SetClipboardBackend(ClipboardGetter getter, ClipboardSetter setter);

    // Opens an absolute http or https link with the system opener. Anything else is refused,
    // so a link from data can never start a program or open a local file.
    static OpenUrlResult OpenUrl(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // The launcher gets the checked URL and says whether the opener started. The default runs
    // xdg-open with the URL as its one argument, never through a shell.
    using UrlLauncher = std::function<bool(const std::string& url)>;
    static void SetUrlLauncher(UrlLauncher launcher);

    // Lifecycle notices. Handlers run in subscription order; one may unsubscribe itself (or
    // another) while a notice is going out.
    using SubscriptionId = std::uint64_t;
    static SubscriptionId OnPause(std::function<void(bool paused)> handler);
    static SubscriptionId OnFocus(std::function<void(bool focused)> handler);
    static SubscriptionId OnQuit(std::function<void()> handler);
    static void Unsubscribe(SubscriptionId id);
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    // A request to end the app; the backend's loop sees it, sends the quit notice and stops.
    static void Quit();
    static bool QuitRequested();

    // Frames per second the window should aim at; -1 leaves it to the backend.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Seconds before the screen sleeps, or one of the SleepTimeout values.
    static int SleepTimeoutSeconds();
    static void SetSleepTimeout(int timeout);

    static const ScreenInfo& Screen();
    static void SetScreen(ScreenInfo screen);

    // Back to the start-of-run state: settings, hooks, handlers and the cached device id.
    static void Reset();
};

} // namespace engine
