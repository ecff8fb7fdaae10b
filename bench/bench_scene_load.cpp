// The game scene from its files: the whole build as a match starts it (with the tree kept from an
// earlier load of the edition, with only another edition's kept, and cold), the reading and parsing of the files alone, and, for scale, a
// copy of the loaded tree made in memory (about what building the same tree in code costs).
#include "common/LandvellConstants.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "scene/GameSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace QBX::Tessera::Landvell;

namespace
{
// range(1) 0: this edition's tree is kept from the load before; 1: the files are read and parsed
// again each time, as on the first load of a run; 2: only another edition's tree is kept, as on
// the first match of an edition after one of another.
void BM_GameSceneFromFiles(benchmark::State& state)
{
    GameSceneOptions options;
    options.edition = static_cast<int>(state.range(0));
    const int kept = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        if (kept != 0)
        {
            engine::SceneLoader::ClearCache();
        }
        if (kept == 2)
        {
            GameSceneOptions other = options;
            other.edition = (options.edition + 1) % 6;
            GameSceneBuilder::Build(other);
            runtime.reset();
            runtime = std::make_unique<engine::Runtime>();
            LandvellConstants::ResetDefaults();
        }
        state.ResumeTiming();
        const GameScene scene = GameSceneBuilder::Build(options);
        benchmark::DoNotOptimize(scene.root);
        state.PauseTiming();
        runtime.reset();
        LandvellConstants::ResetDefaults();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneFromFiles)
    ->ArgNames({"edition", "kept"})
    ->Args({0, 0})
    ->Args({5, 0})
    ->Args({0, 2})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

void BM_GameSceneFilesParsed(benchmark::State& state)
{
    std::vector<std::string> names;
    if (const auto root = engine::Resources::Root())
    {
        const std::filesystem::path dir = *root / "scenes";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
            {
                names.push_back(
                    std::filesystem::relative(entry.path(), *root).replace_extension().generic_string());
            }
        }
    }
    for (auto _ : state)
    {
        std::size_t bytes = 0;
        for (const auto& name : names)
        {
            const auto text = engine::Resources::LoadText(name, {".json"});
            bytes += text ? text->size() : 0;
            benchmark::DoNotOptimize(engine::Json::Parse(text ? *text : std::string()).Ok());
        }
        state.counters["bytes"] = static_cast<double>(bytes);
    }
    state.counters["files"] = static_cast<double>(names.size());
}
BENCHMARK(BM_GameSceneFilesParsed)->Unit(benchmark::kMillisecond);

void BM_GameSceneCopiedInMemory(benchmark::State& state)
{
    engine::Runtime runtime;
    const GameScene scene = GameSceneBuilder::Build(GameSceneOptions{});
    engine::Object* holder = engine::Object::Create("Copies");
    holder->SetActive(false);
    for (auto _ : state)
    {
        engine::Object* copy = engine::Object::Instantiate(*scene.root, holder);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine::Object::Destroy(copy);
        runtime.Step(1);
        state.ResumeTiming();
    }
    LandvellConstants::ResetDefaults();
}
BENCHMARK(BM_GameSceneCopiedInMemory)->Unit(benchmark::kMillisecond);
} // namespace
