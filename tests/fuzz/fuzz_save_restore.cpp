// The save texts restored into a running single-player match: one input carries the five texts
// (seat count, tiles, pawns, log, knock-out order) apart by the separator byte. A save that is
// refused changes nothing of the match; one that is restored is drawn and played on for a roll.
#include "SceneStage.h"
#include "match/Player.h"
#include "match/Tile.h"

#include <array>

using fuzz::GameManager;

namespace
{

constexpr std::array<const char*, 5> kKeys = {"SaveString", "TileData", "PawnData", "LogData", "KOData"};

// What a refused save must leave as it was.
struct Standing
{
    std::vector<int> money;
    std::vector<std::string> names;
    std::vector<int> owners;
    std::size_t logLines = 0;
    std::size_t koSeats = 0;
    bool operator==(const Standing&) const = default;
};

Standing Take(GameManager& game)
{
    Standing s;
    for (int i = 0; i < game.mPlayerCount; ++i)
    {
        s.money.push_back(game.mPlayers[static_cast<std::size_t>(i)].mMoney);
        s.names.push_back(game.mPlayers[static_cast<std::size_t>(i)].mName);
    }
    for (int t = 0; game.mBoard && t < game.mBoard->TileCount(); ++t)
    {
        s.owners.push_back(static_cast<int>(game.TileByID(t)->mTileOwner));
    }
    s.logLines = game.mLogLines.size();
    s.koSeats = game.mKOOrder.size();
    return s;
}

// The match the save was written for: its seat count, and the ring its tile list fits.
fuzz::SceneSetup SetupFor(const std::vector<std::string_view>& texts)
{
    fuzz::SceneSetup setup;
    const int seats = GameManager::SavedPlayerCount();
    setup.seats = seats >= 2 && seats <= GameManager::kMaxSeats ? seats : 4;
    if (texts.size() > 1)
    {
        const auto tiles = engine::Json::Parse(texts[1], engine::JsonReadOptions::SaveText());
        const auto& root = tiles.Value();
        if (root.is_object() && root.contains("TileData") && root["TileData"].is_array() &&
            root["TileData"].size() == 36)
        {
            setup.tilesPerSide = 8;
        }
    }
    return setup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    static fuzz::SceneStage stage;
    const auto texts = fuzz::Split(fuzz::Text(data, size));
    engine::Prefs::DeleteAll();
    for (std::size_t i = 0; i < kKeys.size() && i < texts.size(); ++i)
    {
        engine::Prefs::SetString(kKeys[i], texts[i]);
    }
    engine::Prefs::SetInt("GameSaved", 1);

    GameManager& game = stage.Fresh(SetupFor(texts));
    game.mIsContinuingGame = true;
    const Standing before = Take(game);
    game.OnContinue();
    if (!game.mIsContinuingGame)
    {
        fuzz::Check(Take(game) == before, "a refused save changed the match");
        fuzz::Check(engine::Prefs::GetInt("GameSaved", 1) == 0, "a refused save is still marked as one");
        return 0;
    }
    stage.MarkChanged();
    game.OnCurrentTurn();
    stage.Runtime().StepSeconds(0.3);
    stage.RollIfOffered();
    stage.Runtime().StepSeconds(1.5);
    stage.Draw();
    return 0;
}
