// Writes the harnesses' seed corpora: the built-in resources, and texts the game itself writes
// in seeded headless matches (its saves, its call lines, its log lines and seat names). Run by
// the fuzz targets into build/; nothing of it is committed.
//
//     fuzz_seeds <resources folder> <output folder>
#include "FuzzSupport.h"

#include "common/ExtensionUtils.h"
#include "devtools/MatchDriver.h"
#include "engine/Prefs.h"
#include "online/CallLine.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"

#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace
{

// The order is part of the seed format: FromMatch joins the texts in this order and the save
// harness hands them back to its keys by position.
const std::vector<std::string> kSaveKeys = {"SaveString", "TileData", "PawnData", "LogData", "KOData"};

// Writes each seed as a numbered file in a folder named after its harness, and keeps one counter
// per harness.
class Seeds
{
  public:
    explicit Seeds(fs::path out) : mOut(std::move(out)) {}

    // The counter starts at zero and is raised first, so a harness's files are "1", "2" and so on.
    // A file already there under the same number is overwritten.
    void Add(const std::string& harness, std::string_view bytes)
    {
        const fs::path folder = mOut / harness;
        fs::create_directories(folder);
        const std::string name = std::to_string(++mCount[harness]);
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Looking up a harness that got no seeds inserts a zero for it, which is why this is not
    // const.
    int Count(const std::string& harness) { return mCount[harness]; }

  private:
    fs::path mOut;
    std::map<std::string, int> mCount;
};

// The whole file is read and then cut to limit bytes. A file that cannot be opened gives an empty
// text, on which substr(0, limit) is still valid.
std::string ReadAll(const fs::path& file, std::size_t limit = std::string::npos)
{
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.substr(0, limit);
}

// The extension includes its dot, and a missing folder throws.
std::vector<fs::path> Files(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file() && entry.path().extension() == extension)
        {
            out.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives the same files the same seed numbers on each
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

void FromResources(Seeds& seeds, const fs::path& resources)
{
    for (const auto& file : Files(resources, ".json"))
    {
        const std::string text = ReadAll(file);
        seeds.Add("fuzz_json", text);
        // Only the immediate parent counts: a file in boards/ goes to the board harness too, one
        // in a folder below boards/ only to fuzz_json.
        const std::string folder = file.parent_path().filename().string();
        if (folder == "boards")
        {
            seeds.Add("fuzz_board_data", text);
        }
        else if (folder == "decks")
        {
            seeds.Add("fuzz_deck_data", text);
        }
    }
    // The scene files, whatever their extension, for the scene-file reader's harness.
    if (fs::is_directory(resources / "scenes"))
    {
        // The walk throws on a folder that does not exist, hence the is_directory test before it.
        for (const auto& entry : fs::recursive_directory_iterator(resources / "scenes"))
        {
            if (entry.is_regular_file())
            {
                seeds.Add("fuzz_scene_file", ReadAll(entry.path()));
            }
        }
    }
    const fs::path editions = resources / "editions";
    const std::string registry = ReadAll(editions / "GameSkins.json");
    for (const auto& file : Files(editions, ".json"))
    {
        if (file.filename().string().starts_with("GameData"))
        {
            // Registry first, settings second: the edition harness splits at the separator and
            // takes the parts in that order.
            seeds.Add("fuzz_edition_data", registry + fuzz::kSeparator + ReadAll(file));
        }
    }
    // The registry alone is a single part, so this seed runs the harness without a settings file
    // beside it.
    seeds.Add("fuzz_edition_data", registry);
    // Only the head of a sound or picture file is read before it is handed on.
    for (const auto& file : Files(resources, ".wav"))
    {
        seeds.Add("fuzz_wav_header", ReadAll(file, 256));
    }
    for (const auto& file : Files(resources, ".svg"))
    {
        seeds.Add("fuzz_svg_header", ReadAll(file, 1024));
    }
}

// One seeded match with the person at seat 0 and the computer at the others: every call line
// it sent, its log lines and seat names, and the save written at the person's last turn.
void FromMatch(Seeds& seeds, int edition, int seatCount, int tilesPerSide, std::uint64_t seed)
{
    engine::Prefs::UseMemory();
    engine::Runtime runtime;
    matchtest::MatchSetup setup;
    setup.edition = edition;
    setup.seats = seatCount;
    setup.seed = seed;
    setup.tilesPerSide = tilesPerSide;
    setup.maxTurns = 40;
    setup.seating = matchtest::Seating::PersonAndComputers;
    setup.idleSkipping = true;
    matchtest::MatchDriver driver(setup);
    auto recorder = std::make_shared<platform::RecordingRoomClient>();
    // The recorder must be in place after the driver has built the scene and before Play, or the
    // match's calls would not reach it.
    driver.Scene().photon->SetRoomClient(recorder);
    const matchtest::MatchResult result = driver.Play();

    std::string exchange;
    int inExchange = 0;
    for (const auto& call : recorder->Calls())
    {
        // A call that has no line form is skipped and does not count towards an exchange.
        const auto line = QBX::Tessera::Landvell::CallLine::FromCall(call);
        if (line)
        {
            seeds.Add("fuzz_call_line", *line);
            exchange += (inExchange == 0 ? "" : "\n") + *line;
            // Twelve lines stay below the 16 above which the remote-call harness rejects an input.
            // Thirty calls, for example, become exchanges of 12, 12 and 6 lines.
            if (++inExchange == 12)
            {
                seeds.Add("fuzz_remote_calls", exchange);
                exchange.clear();
                inExchange = 0;
            }
        }
    }
    // Hands over the last, shorter exchange; a count of zero means the loop has just written a
    // full one.
    if (inExchange > 0)
    {
        seeds.Add("fuzz_remote_calls", exchange);
    }
    for (const auto& line : driver.Game().mLogLines)
    {
        // The first byte holds the label settings of the rich-text harness. The value 4 sets only
        // the word-wrap bit, and rich text stays on because bit 0 is clear.
        seeds.Add("fuzz_rich_text", std::string(1, '\x04') + line);
    }
    for (const auto& player : driver.Game().mPlayers)
    {
        if (!player.mName.empty())
        {
            // The value 2 turns on auto-sizing and leaves wrapping off, so names are tried under
            // another layout than log lines.
            seeds.Add("fuzz_rich_text", std::string(1, '\x02') + player.mName);
        }
    }
    // A match that ended without a save on record adds no save seeds.
    if (engine::Prefs::GetInt("GameSaved", 0) == 1)
    {
        std::string save;
        for (std::size_t i = 0; i < kSaveKeys.size(); ++i)
        {
            const std::string text = engine::Prefs::GetString(kSaveKeys[i]);
            // Five texts give four separators, with none in front of the first. An empty text
            // still keeps its place, so the later ones stay with their keys.
            save += (i == 0 ? "" : std::string(1, fuzz::kSeparator)) + text;
            seeds.Add("fuzz_json", text);
            seeds.Add("fuzz_compress", ExtensionUtils::Compress(text));
        }
        seeds.Add("fuzz_save_restore", save);
        seeds.Add("fuzz_compress", save);
    }
    (void)result;
}

// The calls of an online room whose every member the master's computer plays: each request
// travels as a call to every seat and comes back as the line a peer's device queues.
void OnlineLines(Seeds& seeds, int seatCount, int tilesPerSide, std::uint64_t seed)
{
    using QBX::Tessera::Landvell::GameManager;
    engine::Prefs::UseMemory();
    engine::Runtime runtime;
    // Both generators are seeded, the engine's and the one in ExtensionUtils, so that neither
    // starts from a state left by an earlier match.
    engine::Random::Seed(seed);
    ExtensionUtils::SeedRng(seed);
    QBX::Tessera::Landvell::GameSceneOptions options;
    options.tilesPerSide = tilesPerSide;
    options.seed = seed;
    auto scene = QBX::Tessera::Landvell::GameSceneBuilder::Build(options);
    auto recorder = std::make_shared<platform::RecordingRoomClient>();
    scene.photon->SetRoomClient(recorder);
    GameManager& game = *scene.game;
    // Seats, board and cards are set up in single-player mode; the switch to online comes before
    // OnGameStarted, so the match itself starts as an online one.
    game.mMode = GameProvix::GameMode::Singleplayer;
    game.mComputerPlaysEverySeat = true;
    game.InitPlayers(seatCount);
    if (!scene.board->InitBoard(seatCount) || !scene.cards->InitCards())
    {
        return;
    }
    game.mMode = GameProvix::GameMode::OnlineMultiplayer;
    game.OnGameStarted();
    game.OnCurrentTurn();
    std::string exchange;
    int inExchange = 0;
    // Index of the first call not yet handled. The recorder's list keeps growing, so this carries
    // over from one second to the next and each call is taken once.
    std::size_t seen = 0;
    // A fixed 600 seconds of game time, stepped one second at a time; the loop does not look at
    // whether the match is over.
    for (int second = 0; second < 600; ++second)
    {
        runtime.StepSeconds(1.0);
        for (; seen < recorder->Calls().size(); ++seen)
        {
            const auto line = QBX::Tessera::Landvell::CallLine::FromCall(recorder->Calls()[seen]);
            if (!line)
            {
                continue;
            }
            seeds.Add("fuzz_call_line", *line);
            exchange += (inExchange == 0 ? "" : "\n") + *line;
            if (++inExchange == 12)
            {
                seeds.Add("fuzz_remote_calls", exchange);
                exchange.clear();
                inExchange = 0;
            }
        }
    }
    if (inExchange > 0)
    {
        seeds.Add("fuzz_remote_calls", exchange);
    }
}

// A preferences file as the store writes it, holding a save.
void PrefsFile(Seeds& seeds, const fs::path& scratch)
{
    const fs::path file = scratch / "seed-prefs.sqlite";
    // A file left by an earlier run would otherwise be opened with its old contents; removing one
    // that is absent is no error.
    fs::remove(file);
    {
        // The inner block ends the store's life before the file is read back and removed.
        auto store = engine::SqlitePrefsStore::Open(file);
        if (!store)
        {
            return;
        }
        store->Set("GameSaved", engine::PrefsValue{1});
        store->Set("SaveString", engine::PrefsValue{std::string("{\"Save\":[{\"PlayerCount\":4,},]")});
        store->Set("PlayerName", engine::PrefsValue{std::string("Ann")});
    }
    seeds.Add("fuzz_prefs", ReadAll(file));
    fs::remove(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: fuzz_seeds <resources folder> <output folder>\n");
        return 2;
    }
    fuzz::Quiet();
    Seeds seeds{fs::path(argv[2])};
    FromResources(seeds, argv[1]);
    // Each row is edition, seats, tiles per side, seed: {5, 3, 8, 13} plays edition 5 with three
    // seats on a board of 8 per side. Fixed seeds and varied sizes give repeatable but different
    // saves and calls.
    const struct
    {
        int edition, seats, perSide;
        std::uint64_t seed;
    } matches[] = {{0, 2, 9, 11}, {1, 4, 9, 12}, {5, 3, 8, 13}, {2, 6, 9, 14}, {0, 4, 8, 15}};
    for (const auto& m : matches)
    {
        FromMatch(seeds, m.edition, m.seats, m.perSide, m.seed);
    }
    OnlineLines(seeds, 4, 9, 21);
    OnlineLines(seeds, 3, 8, 22);
    PrefsFile(seeds, fuzz::ScratchFolder());
    for (const char* text :
         {"<b>Bold</b> <i>it</i> <color=#ff8800>orange</color>", "<size=150%>big</size><br>x",
          "<sprite=3> <sprite name=\"coin\">", "<noparse><b></noparse>"})
    {
        // The count-and-character constructor is needed for a zero byte, as a "\x00" literal would
        // give an empty string. Zero means rich text on, with auto-sizing and wrapping off.
        seeds.Add("fuzz_rich_text", std::string(1, '\x00') + text);
    }
    // This list is kept by hand: a harness that gets seeds above but is not named here is written
    // without being reported.
    for (const char* harness :
         {"fuzz_json", "fuzz_board_data", "fuzz_deck_data", "fuzz_edition_data", "fuzz_call_line",
          "fuzz_remote_calls", "fuzz_save_restore", "fuzz_compress", "fuzz_prefs", "fuzz_rich_text",
          "fuzz_wav_header", "fuzz_svg_header", "fuzz_scene_file"})
    {
        std::printf("%s: %d seeds\n", harness, seeds.Count(harness));
    }
    return 0;
}
