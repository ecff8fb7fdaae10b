// landvell: the game in a window. It boots into the boot scene and the menu; --quick-match goes
// straight into a single-player match of four seats (seat 0 the person at the mouse, the other
// three the computer), through the same launch the seat-count screen will call.
#include "app/CommandLine.h"
#include "common/EnumNames.h"
#include "common/LandvellConstants.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "platform/room/RoomFactory.h"
#include "scene/GameComponents.h"
#include "scene/GameSceneBuilder.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/AppScenes.h"
#include "ui/AudioManager.h"

#include <cstdlib>
#include <system_error>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace
{
using namespace QBX::Tessera::Landvell;

struct Options
{
    int edition = 0;
    std::optional<std::uint64_t> seed;
    bool simulated = false;
    std::string screenshot;
    std::int64_t atFrame = -1;
    std::string scene;  // a scene file to look at instead of the match
    bool check = false; // with --scene: only load it and report
    int width = 540;    // the window's size before it is fitted to the display
    int height = 960;
    bool quickMatch = false;
    bool offline = false;
    std::string dataDir;
    std::string player;     // start as a returning player of this name
    std::string language;   // a language chosen before this start
    std::string roomServer; // HOST:PORT of a running room server; empty: the embedded one
};

constexpr int kSeats = 4;

constexpr const char* kUsage =
    "usage: landvell [--edition N] [--seed N] [--simulated] [--screenshot FILE --at-frame N]\n"
    "                [--quick-match] [--data-dir DIR] [--offline] [--player NAME] [--language CODE]\n"
    "                [--scene FILE [--check]] [--size WxH] [--room-server HOST:PORT]\n"
    "  --edition N        edition 0-5 (default 0)\n"
    "  --seed N           fixes every random draw of the match\n"
    "  --simulated        run on the simulated clock (one fixed step a frame)\n"
    "  --screenshot FILE  write frame N (see --at-frame) to FILE as PNG and exit;\n"
    "                     runs on the simulated clock and touches no saved data\n"
    "  --at-frame N       the frame to write, 1 or more\n"
    "  --quick-match      skip the menu: straight into a single-player match of four seats\n"
    "  --data-dir DIR     keep the settings, profile and account store in DIR\n"
    "  --offline          run as a device without internet\n"
    "  --player NAME      start as a returning player of that name (pictures, tests)\n"
    "  --language CODE    start with a language chosen before: en, fr, de, es, it or pt\n"
    "  --scene FILE       load a scene file (a path, or a name under resources/scenes such as\n"
    "                     windows/ForSaleWindow) and show it instead of the match; its errors are\n"
    "                     printed and the exit code is 1\n"
    "  --check            with --scene: load the file, report, and open no window\n"
    "  --size WxH         the window's size in pixels, each 200 to 4000 (default 540x960)\n"
    "  --room-server HOST:PORT  play online on that room server instead of the one the first\n"
    "                     window on this machine hosts\n";

int Usage(const std::string& problem)
{
    std::fprintf(stderr, "landvell: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// Reads the command line; a problem comes back as text for the usage message.
std::string ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--simulated")
        {
            options.simulated = true;
            continue;
        }
        if (arg == "--check")
        {
            options.check = true;
            continue;
        }
        if (arg == "--quick-match")
        {
            options.quickMatch = true;
            continue;
        }
        if (arg == "--offline")
        {
            options.offline = true;
            continue;
        }
        if (arg != "--edition" && arg != "--seed" && arg != "--screenshot" && arg != "--at-frame" &&
            arg != "--scene" && arg != "--data-dir" && arg != "--player" && arg != "--language" &&
            arg != "--size" && arg != "--room-server")
        {
            return "unknown option '" + std::string(arg) + "'";
        }
        if (i + 1 >= argc)
        {
            return std::string(arg) + " needs a value";
        }
        const std::string_view value = argv[++i];
        if (arg == "--screenshot")
        {
            if (value.empty())
            {
                return "--screenshot needs a file name";
            }
            options.screenshot = value;
            continue;
        }
        if (arg == "--data-dir")
        {
            if (value.empty())
            {
                return "--data-dir needs a folder";
            }
            options.dataDir = value;
            continue;
        }
        if (arg == "--player")
        {
            if (value.empty())
            {
                return "--player needs a name";
            }
            options.player = value;
            continue;
        }
        if (arg == "--language")
        {
            if (!EnumNames::Parse<LangCode>(value))
            {
                return "--language takes en, fr, de, es, it or pt, not '" + std::string(value) + "'";
            }
            options.language = value;
            continue;
        }
        if (arg == "--scene")
        {
            if (value.empty())
            {
                return "--scene needs a file";
            }
            options.scene = value;
            continue;
        }
        if (arg == "--room-server")
        {
            std::string host;
            std::uint16_t port = 0;
            if (!platform::room::ParseServerAddress(value, host, port))
            {
                return "--room-server takes HOST:PORT with a port of 1 to 65535, not '" + std::string(value) +
                       "'";
            }
            options.roomServer = value;
            continue;
        }
        if (arg == "--size")
        {
            const std::size_t x = value.find('x');
            const std::optional<std::uint64_t> w =
                x == std::string_view::npos ? std::nullopt : commandline::ParseNumber(value.substr(0, x));
            const std::optional<std::uint64_t> h =
                x == std::string_view::npos ? std::nullopt : commandline::ParseNumber(value.substr(x + 1));
            if (!w || !h || *w < 200 || *w > 4000 || *h < 200 || *h > 4000)
            {
                return "--size takes WIDTHxHEIGHT, each 200 to 4000, not '" + std::string(value) + "'";
            }
            options.width = static_cast<int>(*w);
            options.height = static_cast<int>(*h);
            continue;
        }
        const std::optional<std::uint64_t> number = commandline::ParseNumber(value);
        if (arg == "--edition")
        {
            if (!number || *number > 5)
            {
                return "--edition takes 0 to 5, not '" + std::string(value) + "'";
            }
            options.edition = static_cast<int>(*number);
        }
        else if (arg == "--seed")
        {
            if (!number)
            {
                return "--seed takes a whole number, not '" + std::string(value) + "'";
            }
            options.seed = *number;
        }
        else
        {
            if (!number || *number < 1 || *number > 100000000)
            {
                return "--at-frame takes a frame number from 1 to 100000000, not '" + std::string(value) +
                       "'";
            }
            options.atFrame = static_cast<std::int64_t>(*number);
        }
    }
    if (options.screenshot.empty() != (options.atFrame < 0))
    {
        return "--screenshot and --at-frame go together";
    }
    if (options.check && options.scene.empty())
    {
        return "--check goes with --scene";
    }
    return {};
}
// A scene file by path, or by name under resources/scenes; the templates and styles it names are
// always found under resources/scenes.
engine::SceneLoader SceneFileLoader(const Options& options, std::string& name)
{
    engine::SceneLoadOptions load;
    load.edition = options.edition;
    name = options.scene;
    std::error_code ec;
    if (std::filesystem::is_regular_file(options.scene, ec))
    {
        std::ifstream in(options.scene, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        name = std::filesystem::path(options.scene).stem().string();
        load.readFile = [name, text](std::string_view wanted) -> std::optional<std::string>
        {
            if (wanted == name)
            {
                return text;
            }
            return engine::Resources::LoadText("scenes/" + std::string(wanted), {".json"});
        };
    }
    return engine::SceneLoader(load);
}

int PrintErrors(const std::vector<engine::SceneError>& errors)
{
    for (const engine::SceneError& e : errors)
    {
        std::fprintf(stderr, "%s\n", e.Describe().c_str());
    }
    return errors.empty() ? 0 : 1;
}

// A folder of its own for one run, removed at the end.
struct ScratchFolder
{
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "landvell-shot-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
        {
            path = pattern;
        }
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path.empty())
        {
            std::filesystem::remove_all(path, ec);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;
};

// --player and --language: the stores as a returning player or an earlier language pick left
// them, written over the first-launch defaults before anything reads them.
void SeedPlayer(const Options& options)
{
    if (options.player.empty() && options.language.empty())
    {
        return;
    }
    PlayerPreference::SetupGamePreferenceOnFirstLaunch();
    const LangCode language = EnumNames::Parse<LangCode>(options.language).value_or(LangCode::en);
    PlayerPreference::defaultLangSelected(true);
    PlayerPreference::defaultSelectedLangCode(language);
    if (!options.player.empty())
    {
        PlayerProfile::playerName(options.player);
        PlayerPreference::isLoggedIn(true);
        PlayerPreference::loginType(LoginType::Guest);
    }
}

void UseEdition(int edition)
{
    LandvellConstants::Skin = static_cast<LandvellConstants::Skins>(edition);
    LandvellConstants::Currency =
        edition == 0 ? LandvellConstants::kProvixCurrency : LandvellConstants::kDollarCurrency;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (const std::string problem = ParseOptions(argc, argv, options); !problem.empty())
    {
        return Usage(problem);
    }
    if (!options.scene.empty())
    {
        RegisterGameComponents();
        UseEdition(options.edition);
    }
    if (options.check)
    {
        engine::Runtime runtime;
        std::string name;
        const int status = PrintErrors(SceneFileLoader(options, name).Check(name));
        if (status == 0)
        {
            std::printf("%s: loads\n", options.scene.c_str());
        }
        return status;
    }
    // The online layer reads the room service's address from the process settings.
    platform::room::ProcessRoomSettings().server = options.roomServer;
    QBX::Tessera::Landvell::PhotonManager::UseProcessRoomSettings();
    const bool screenshot = !options.screenshot.empty();
    std::optional<ScratchFolder> scratch;
    if (!options.dataDir.empty())
    {
        ::setenv("LANDVELL_DATA", options.dataDir.c_str(), 1);
    }
    else if (screenshot)
    {
        // A picture for a test must not read or overwrite a player's saved data: it runs on
        // memory preferences and a scratch account store that goes when the picture is written.
        engine::Prefs::UseMemory();
        scratch.emplace();
        ::setenv("LANDVELL_DATA", scratch->path.c_str(), 1);
    }
    const std::uint64_t seed =
        options.seed
            ? *options.seed
            : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                  static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

    engine::Runtime runtime;
    engine::sdl::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.simulated = options.simulated || screenshot;
    windowOptions.software = screenshot;
    windowOptions.screenshotFile = options.screenshot;
    windowOptions.screenshotFrame = options.atFrame;
    std::string error;
    // The window comes first: the scene is laid out with its font and plays through its mixer.
    std::unique_ptr<engine::sdl::Window> window = engine::sdl::Window::Open(windowOptions, error);
    if (!window)
    {
        std::fprintf(stderr, "landvell: %s\n", error.c_str());
        return 3;
    }
    if (options.edition == 0)
    {
        window->SetGlyphSprite(U'`', "Currency_Provix");
    }

    // The edition is chosen before anything reads the registry: the music starts with the
    // audio managers.
    LandvellConstants::UseEdition(options.edition);
    // The account store is embedded in the data folder, so it is always within reach unless the
    // device is told to be offline.
    engine::App::SetReachability(options.offline ? engine::Reachability::NotReachable
                                                 : engine::Reachability::ViaLocalArea);
    if (!options.scene.empty() || options.quickMatch)
    {
        engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
    }
    if (!options.scene.empty())
    {
        // A file without a canvas of its own (a window, a pop-up, a template) is shown on one of
        // the game's size, and shown even when it starts hidden.
        std::string name;
        engine::SceneLoader loader = SceneFileLoader(options, name);
        const std::vector<engine::SceneError> errors = loader.Check(name);
        if (!errors.empty())
        {
            return PrintErrors(errors);
        }
        engine::Object* canvas = engine::Object::Create("SceneCanvas");
        canvas->AddRect().sizeDelta = {1080, 1920};
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
        const engine::SceneLoadResult loaded = loader.Load(name, canvas);
        if (!loaded)
        {
            return PrintErrors(loaded.Errors());
        }
        loaded.Root()->SetActive(true);
        return window->Run(runtime);
    }
    if (options.quickMatch)
    {
        GameSceneOptions sceneOptions;
        sceneOptions.edition = options.edition;
        sceneOptions.seed = seed;
        const GameScene scene = GameSceneBuilder::Load(sceneOptions);
        if (!scene.Ok())
        {
            std::fprintf(stderr, "landvell: the game scene could not be built\n");
            return 1;
        }
        scene.game->LaunchSingleplayerGame(kSeats);
        return window->Run(runtime);
    }
    SeedPlayer(options);
    AppScenes::Register({options.edition, seed});
    runtime.Scenes().LoadScene(AppScenes::kBootIndex);
    return window->Run(runtime);
}
