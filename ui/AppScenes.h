#pragma once

// The app's scenes by name and build index: 0 the boot scene, 1 the menu "IntroScene", 2 the
// match "GameScene", 3 its HUD "GameSceneHUD". Scenes are data files under resources/scenes;
// the builders here only load them with the running edition.

#include <cstdint>

namespace AppScenes
{

constexpr const char* kBootScene = "BootScene";
constexpr int kBootIndex = 0;
constexpr const char* kIntroScene = "IntroScene";
constexpr int kIntroIndex = 1;
constexpr const char* kGameScene = "GameScene";
constexpr int kGameIndex = 2;
constexpr const char* kHudScene = "GameSceneHUD";
constexpr int kHudIndex = 3;
// The scene files.
constexpr const char* kBootFile = "boot/BootScene";
constexpr const char* kServicesFile = "boot/Services";
constexpr const char* kIntroFile = "intro/IntroScene";

struct Options
{
    int edition = 0;
    std::uint64_t seed = 1; // the match's random seed
};

// Registers the four scenes with the current runtime's scene manager, and the menu's components.
void Register(const Options& options);
// The play button: "GameScene" in place of the menu, then "GameSceneHUD" on top of it.
void LoadGameScene();
// True once a scene file failed to load (its errors are in the log).
bool HadLoadError();

} // namespace AppScenes
