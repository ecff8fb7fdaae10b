#pragma once

// What the game-window tests share: the window shapes they picture, the game scene in a hidden
// window of one of them, running the landvell executable, a scratch folder for its pictures (kept
// in LANDVELL_SHOTS_DIR when that is set), a scene colour as the picture's 8-bit channels, and
// whether one screen rectangle lies inside another.
#include "window/WindowFixture.h"

#include "engine/Math.h"
#include "engine/Prefs.h"
#include "scene/GameSceneBuilder.h"
#include "ui/AudioManager.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace gamewindowtest
{
struct Shape
{
    const char* name;
    int width;
    int height;
};

inline void PrintTo(const Shape& s, std::ostream* os)
{
    *os << s.name;
}

inline constexpr Shape kShapes[] = {{"PortraitPhone", 540, 960},
                                    {"TallPhone", 450, 975},
                                    {"Tablet", 600, 800},
                                    {"LandscapeDesktop", 900, 700}};

// A hidden, software-drawn window of one size over a fresh runtime, with the game scene loaded in
// it as the landvell executable runs it: preferences in memory, no sound device, the audio
// manager beside the scene. Preferences written before LoadScene are the ones the scene starts
// with.
class SceneWindow
{
  public:
    explicit SceneWindow(int width = 540, int height = 960)
    {
        engine::App::Reset();
        engine::Prefs::UseMemory();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const engine::sdl::WindowOptions options{
            .width = width, .height = height, .simulated = true, .software = true, .hidden = true};
        window = engine::sdl::Window::Open(options, error);
        if (window)
        {
            engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
        }
    }
    ~SceneWindow()
    {
        window.reset();
        engine::TextMeasure::SetHooks({}, {});
    }
    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    // Nothing without a window.
    void LoadScene(const QBX::Tessera::Landvell::GameSceneOptions& options)
    {
        if (window)
        {
            mScene = QBX::Tessera::Landvell::GameSceneBuilder::Load(options);
        }
    }

    engine::Runtime runtime;
    std::string error; // why the window did not open
    std::unique_ptr<engine::sdl::Window> window;
    QBX::Tessera::Landvell::GameScene mScene;
};

// Runs the game with these arguments (no shell in between); its exit code, or -1.
inline int RunGame(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {LANDVELL_APP};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, LANDVELL_APP, nullptr, nullptr, argv.data(), environ) != 0)
    {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    {
        return -1;
    }
    return WEXITSTATUS(status);
}

inline windowtest::Rgb Of(engine::Color c)
{
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

// Within slack pixels of lying wholly inside.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// A copy of the picture under LANDVELL_SHOTS_DIR, named for what it shows, for a person to look
// at; nothing when the variable is not set.
inline void KeepPicture(const std::filesystem::path& picture, const std::string& name)
{
    const char* dir = std::getenv("LANDVELL_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0')
    {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy_file(picture, std::filesystem::path(dir) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

// A new folder under the system's temporary one, removed with everything in it.
class ScratchDir
{
  public:
    explicit ScratchDir(const std::string& prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        mPath = mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                   : std::filesystem::temp_directory_path();
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};
} // namespace gamewindowtest
