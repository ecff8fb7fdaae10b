// The single-player save: one whole save of a match in progress (its texts built, written and
// committed as one batch, then made durable), and the batch commit alone, on the file store and
// in memory.
#include "devtools/MatchDriver.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

const char* const kTextKeys[] = {"SaveString", "TileData", "PawnData", "LogData", "KOData"};

// A 4-seat match played for 120 turns, kept for every benchmark, and a scratch data folder.
class MatchInProgress
{
  public:
    MatchInProgress()
    {
        std::string pattern = (fs::temp_directory_path() / "landvell-bench-save-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            mFolder = pattern;
        }
        setenv("LANDVELL_DATA", mFolder.c_str(), 1);
        engine::Prefs::UseMemory();
        matchtest::MatchSetup setup;
        setup.seats = 4;
        setup.seed = 3;
        setup.maxTurns = 120;
        setup.seating = matchtest::Seating::Computers;
        setup.idleSkipping = true;
        mRuntime = std::make_unique<engine::Runtime>();
        mDriver = std::make_unique<matchtest::MatchDriver>(setup);
        mDriver->Play();
        mDriver->Game().OnSave();
        for (const char* key : kTextKeys)
        {
            mTexts[key] = engine::Prefs::GetString(key);
            mBytes += mTexts[key].size();
        }
    }
    ~MatchInProgress()
    {
        engine::Prefs::Close();
        mDriver.reset();
        mRuntime.reset();
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    QBX::Tessera::Landvell::GameManager& Game() { return mDriver->Game(); }
    const std::map<std::string, std::string>& Texts() const { return mTexts; }
    double Bytes() const { return static_cast<double>(mBytes); }
    fs::path File() const { return mFolder / "prefs.sqlite"; }

  private:
    fs::path mFolder;
    std::unique_ptr<engine::Runtime> mRuntime;
    std::unique_ptr<matchtest::MatchDriver> mDriver;
    std::map<std::string, std::string> mTexts;
    std::size_t mBytes = 0;
};

MatchInProgress& Match()
{
    static MatchInProgress match;
    return match;
}

enum StoreKind
{
    kFile = 0,
    kMemory = 1,
};

void UseStore(benchmark::State& state, MatchInProgress& match)
{
    if (state.range(0) == kFile)
    {
        if (!engine::Prefs::UseFile(match.File()))
        {
            state.SkipWithError("the preferences file cannot be opened");
        }
        state.SetLabel("file");
    }
    else
    {
        engine::Prefs::UseMemory();
        state.SetLabel("memory");
    }
}

// What the game does at each of the person's turn starts: texts, one batch, the durable save.
void BM_OnSave(benchmark::State& state)
{
    MatchInProgress& match = Match();
    UseStore(state, match);
    for (auto _ : state)
    {
        match.Game().OnSave();
    }
    state.counters["save_bytes"] = match.Bytes();
    engine::Prefs::UseMemory();
}
BENCHMARK(BM_OnSave)->Arg(kFile)->Arg(kMemory)->Unit(benchmark::kMicrosecond);

// The batch alone: the five texts and the marker written and committed. With a second argument
// of 1, each batch follows the durable save of the one before (outside the timing), as in play,
// where the log the batch appends to has just been emptied into the file.
void BM_SaveBatchCommit(benchmark::State& state)
{
    MatchInProgress& match = Match();
    UseStore(state, match);
    const bool afterSave = state.range(1) == 1;
    int marker = 0;
    for (auto _ : state)
    {
        if (afterSave)
        {
            state.PauseTiming();
            engine::Prefs::Save();
            state.ResumeTiming();
        }
        engine::PrefsBatch batch;
        for (const auto& [key, text] : match.Texts())
        {
            engine::Prefs::SetString(key, text);
        }
        engine::Prefs::SetInt("GameSaved", ++marker % 2);
        if (!batch.Commit())
        {
            state.SkipWithError("the batch was not committed");
            break;
        }
    }
    state.counters["save_bytes"] = match.Bytes();
    engine::Prefs::UseMemory();
}
BENCHMARK(BM_SaveBatchCommit)
    ->Args({kFile, 0})
    ->Args({kFile, 1})
    ->Args({kMemory, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
