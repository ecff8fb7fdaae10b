// The single-player save game: the match written into the local preferences at the start of the
// person's turn, and restored onto a freshly launched match when the person continues.
//
// The texts keep the form older saves have: a comma before every closing bracket, and the seat
// count's object closed by the array's bracket. They are read with the lenient reader, and every
// value is checked against the fresh match before anything is restored.

#include "common/Debugger.h"
#include "engine/Invoke.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/ui/Label.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/EventLog.h"
#include "scene/Piece.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QBX::Tessera::Landvell
{

namespace
{

// Holds 1 while the stored texts count as a save. OnSave sets it in the same batch as the texts,
// OnContinue sets it to 0 when it refuses them, and SavedPlayerCount tests it before it reads
// anything.
constexpr const char* kGameSavedKey = "GameSaved";
constexpr const char* kSaveStringKey = "SaveString";
constexpr const char* kTileDataKey = "TileData";
constexpr const char* kPawnDataKey = "PawnData";
constexpr const char* kLogDataKey = "LogData";
constexpr const char* kKODataKey = "KOData";
constexpr int kBanker = static_cast<int>(GameProvix::Owner::Banker);
// A jailed seat fails to roll doubles at most this often before it pays its way out.
constexpr int kMaxJailTurns = 2;
constexpr const char* kUnreadableSaveText = "The saved game could not be loaded. A new game has started.";

// Writes the form that Reader::IsSet reads back, where 1 is the one value that means set.
int Flag(bool value)
{
    return value ? 1 : 0;
}

// ---- Writing ----

std::string SaveStringText(int playerCount)
{
    // Four seats give {"Save":[{"PlayerCount":4,]} with three brackets opened and two closed. That
    // is why ReadPlayerCount parses this text with closesAtEnd set, while the other texts are
    // parsed without it.
    return fmt::format("{{\"Save\":[{{\"PlayerCount\":{},]}}", playerCount);
}

// Writes one entry per board position, even where there is no tile, because ReadTiles wants each
// entry's number to equal its place in the list. A tile without a card is written as the bank's
// with mortgage -1, which reads back as not mortgaged. Without a board the list is empty.
std::string TileDataText(const GameManager& game)
{
    std::string text = "{\"TileData\":[";
    const int count = game.mBoard ? game.mBoard->TileCount() : 0;
    for (int t = 0; t < count; ++t)
    {
        const Tile* tile = game.TileByID(t);
        int owned = kBanker;
        int mortgage = -1;
        int houses = 0;
        bool hotel = false;
        if (tile != nullptr)
        {
            // Ownership is taken from the card, not from the tile's own mTileOwner, so the two
            // have to agree while the match runs. OnContinue writes both from the one saved
            // number.
            if (const Card* card = tile->mCard.Get())
            {
                owned = static_cast<int>(card->mOwner);
                mortgage = Flag(card->IsCardInMortgage());
            }
            houses = tile->mHouses;
            hotel = tile->mHasHotel;
        }
        text += fmt::format("{{\"Tile\":{},\"Owned\":{},\"Mortgage\":{},\"Houses\":{},\"Hotel\":{},}},", t,
                            owned, mortgage, houses, Flag(hotel));
    }
    return text + "]}";
}

// Entries go out in seat order, and ReadPawns accepts an entry only if its owner number is its own
// index. A seat without a piece is therefore written with its index as owner, standing on tile 0.
// The name is free text and has to be escaped, or a quote in it would end the string early.
std::string PawnDataText(const GameManager& game)
{
    std::string text = "{\"PawnData\":[";
    for (int i = 0; i < game.mPlayerCount; ++i)
    {
        const Player& p = game.mPlayers[static_cast<std::size_t>(i)];
        const Piece* piece = game.PieceOf(i);
        const int tileID = piece != nullptr ? piece->mTileID : 0;
        const int owner = piece != nullptr ? static_cast<int>(piece->PieceOwner) : i;
        text +=
            fmt::format("{{\"TileID\":{},\"Owner\":{},\"InJail\":{},\"Money\":{},\"WasInJail\":{},"
                        "\"ChanceCard\":{},\"CommunityCard\":{},\"IsBankrupt\":{},\"IsInDebt\":{},"
                        "\"Name\":\"{}\",\"PhotoID\":{},}},",
                        tileID, owner, Flag(p.mIsInJail), p.mMoney, p.mWasInJailTurns,
                        Flag(p.mHasGetOutOfJailChanceCard), Flag(p.mHasGetOutOfJailCommunityChestCard),
                        Flag(p.mIsBankrupt), Flag(p.mIsInDebt), engine::Json::Escape(p.mName), p.mPhotoID);
    }
    return text + "]}";
}

std::string LogDataText(const GameManager& game)
{
    std::string text = "{\"LogData\":[";
    for (const std::string& line : game.mLogLines)
    {
        text += "{\"Log\":\"" + engine::Json::Escape(line) + "\"},";
    }
    return text + "]}";
}

// The order of the entries is the data here: the list is written and read back front to back, so
// the seats return to mKOOrder in the same sequence.
std::string KODataText(const GameManager& game)
{
    std::string text = "{\"KOData\":[";
    for (int seat : game.mKOOrder)
    {
        text += fmt::format("{{\"Seat\":{},}},", seat);
    }
    return text + "]}";
}

// ---- Reading ----

struct TileEntry
{
    // The defaults describe an untouched tile: the bank's, unmortgaged and without buildings.
    int owned = kBanker;
    bool mortgaged = false;
    int houses = 0;
    bool hotel = false;
};

struct PawnEntry
{
    int tileID = 0;
    int owner = 0;
    bool inJail = false;
    int money = 0;
    int wasInJail = 0;
    bool chanceCard = false;
    bool communityCard = false;
    bool bankrupt = false;
    bool inDebt = false;
    std::string name;
    int photoID = 0;
};

// Holds the decoded save apart from the match until the last check has passed, so a refusal leaves
// seats and tiles as the launch made them. The lists are filled in the order they stand here,
// since the pawn checks look at the tiles and the knock-out checks at the pawns.
struct SavedMatch
{
    std::vector<TileEntry> tiles;
    std::vector<PawnEntry> pawns;
    std::vector<std::string> log;
    std::vector<int> koOrder;
};

// What the fresh match offers to restore onto.
struct Fresh
{
    int playerCount = 0;
    // Holds no null pointer when the readers run: OnContinue empties the list if one tile is
    // missing and then does not call ReadSave. ReadTiles relies on this when it looks into a tile
    // without testing it.
    std::vector<const Tile*> tiles;
    int guestPictures = -1; // -1: no avatar list to check against
};

// Collects the first reason a save is refused.
class Reader
{
  public:
    bool Failed() const { return !mError.empty(); }
    const std::string& Error() const { return mError; }

    // The result is false in every case, so a check can record its reason and leave its function
    // in one statement. Later reasons are dropped: when Entries has already failed, the more
    // general message ReadPlayerCount adds does not replace the precise one.
    bool Fail(std::string reason)
    {
        if (mError.empty())
        {
            mError = std::move(reason);
        }
        return false;
    }

    // The entry array under the text's one key. Every text but the seat count closes what it
    // opens, so a cut-off text is refused instead of being closed at its end.
    const engine::JsonValue* Entries(const engine::JsonValue& root, const char* key)
    {
        if (!root.is_object() || !root.contains(key) || !root[key].is_array())
        {
            Fail(fmt::format("\"{}\" holds no \"{}\" list", key, key));
            return nullptr;
        }
        return &root[key];
    }

    std::optional<engine::JsonValue> Parse(const char* key, bool closesAtEnd)
    {
        if (!engine::Prefs::HasKey(key))
        {
            Fail(fmt::format("\"{}\" is missing", key));
            return std::nullopt;
        }
        engine::JsonReadOptions options = engine::JsonReadOptions::SaveText();
        options.closeAtEnd = closesAtEnd;
        engine::JsonResult result = engine::Json::Parse(engine::Prefs::GetString(key), options);
        if (!result.Ok())
        {
            Fail(fmt::format("\"{}\" cannot be read: {}", key, result.Error().Describe()));
            return std::nullopt;
        }
        return std::move(result.Value());
    }

    std::optional<int> Int(const engine::JsonValue& entry, const char* field, const std::string& where)
    {
        if (!entry.is_object() || !entry.contains(field))
        {
            Fail(fmt::format("{}: \"{}\" is missing", where, field));
            return std::nullopt;
        }
        if (!entry[field].is_number_integer())
        {
            Fail(fmt::format("{}: \"{}\" is not a whole number", where, field));
            return std::nullopt;
        }
        // Read in the wide type first and narrowed only after the range test. A stored 3000000000
        // is above the int limit of 2147483647 and is refused here, where a direct conversion
        // could turn it into some other number.
        const auto value = entry[field].get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        {
            Fail(fmt::format("{}: \"{}\" is out of range", where, field));
            return std::nullopt;
        }
        return static_cast<int>(value);
    }

    // A number that must lie in [low, high].
    std::optional<int> Ranged(const engine::JsonValue& entry, const char* field, const std::string& where,
                              int low, int high)
    {
        std::optional<int> value = Int(entry, field, where);
        // An empty value skips the test, as Int has already recorded why. Both limits are allowed
        // values, so passing the same number twice, as the readers do for tile and owner numbers,
        // demands exactly that number.
        if (value && (*value < low || *value > high))
        {
            Fail(fmt::format("{}: \"{}\" {} is outside {} to {}", where, field, *value, low, high));
            return std::nullopt;
        }
        return value;
    }

    // A flag is set exactly when it reads 1.
    bool IsSet(const engine::JsonValue& entry, const char* field, const std::string& where)
    {
        // A missing or malformed field also gives false, so the result alone does not show an
        // error; the caller has to ask Failed(). A whole number other than 1, such as 2, is a
        // plain false and no error.
        return Int(entry, field, where).value_or(0) == 1;
    }

    std::optional<std::string> Text(const engine::JsonValue& entry, const char* field,
                                    const std::string& where)
    {
        if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string())
        {
            Fail(fmt::format("{}: \"{}\" is not a text", where, field));
            return std::nullopt;
        }
        return entry[field].get<std::string>();
    }

  private:
    std::string mError;
};

// Serves two callers: SavedPlayerCount, which needs the seat count before there is a match to
// compare with, and ReadSave, which compares it with the match. Hence it checks only the general
// limits of 2 to kMaxSeats.
std::optional<int> ReadPlayerCount(Reader& reader)
{
    std::optional<engine::JsonValue> root = reader.Parse(kSaveStringKey, true);
    if (!root)
    {
        return std::nullopt;
    }
    const engine::JsonValue* save = reader.Entries(*root, "Save");
    if (save == nullptr || save->empty())
    {
        reader.Fail("\"SaveString\" holds no seat count");
        return std::nullopt;
    }
    return reader.Ranged((*save)[0], "PlayerCount", "SaveString", 2, GameManager::kMaxSeats);
}

// Checks each entry by itself and against the board. Whether an owner is still in the match cannot
// be told yet, because the pawns are read later; ReadPawns makes that check.
bool ReadTiles(Reader& reader, const Fresh& fresh, SavedMatch& saved)
{
    std::optional<engine::JsonValue> root = reader.Parse(kTileDataKey, false);
    const engine::JsonValue* entries = root ? reader.Entries(*root, kTileDataKey) : nullptr;
    if (entries == nullptr)
    {
        return false;
    }
    if (entries->size() != fresh.tiles.size())
    {
        return reader.Fail(
            fmt::format("\"TileData\" has {} tiles, the board {}", entries->size(), fresh.tiles.size()));
    }
    for (std::size_t i = 0; i < entries->size(); ++i)
    {
        const engine::JsonValue& e = (*entries)[i];
        const int t = static_cast<int>(i);
        const std::string where = fmt::format("TileData entry {}", t);
        const std::optional<int> id = reader.Ranged(e, "Tile", where, t, t);
        // Read without limits, since the allowed values are not one range: the bank's number or a
        // seat from 0 to playerCount - 1. Both are tested below.
        const std::optional<int> owned = reader.Int(e, "Owned", where);
        const std::optional<int> mortgage = reader.Ranged(e, "Mortgage", where, -1, 1);
        const std::optional<int> houses = reader.Ranged(e, "Houses", where, 0, Tile::kMaxHouses);
        const std::optional<int> hotel = reader.Int(e, "Hotel", where);
        if (!id || !owned || !mortgage || !houses || !hotel)
        {
            return false;
        }
        const Tile* tile = fresh.tiles[i];
        // Mortgage -1 (no card) and 0 (not mortgaged) both become false here; only 1 becomes true.
        TileEntry entry{*owned, *mortgage == 1, *houses, *hotel == 1};
        const bool bank = entry.owned == kBanker;
        if (!bank && (entry.owned < 0 || entry.owned >= fresh.playerCount))
        {
            return reader.Fail(fmt::format("{}: owner {} is not a seat of the match", where, entry.owned));
        }
        // OnContinue calls PutOnMortgage for each mortgaged entry and hands owned tiles to a seat.
        // This test and the next one make sure that such a tile has a card, and that a mortgaged
        // one belongs to a seat.
        if (!tile->mCard && (!bank || entry.mortgaged))
        {
            return reader.Fail(fmt::format("{}: the tile has no card to own or mortgage", where));
        }
        if (bank && entry.mortgaged)
        {
            return reader.Fail(fmt::format("{}: the bank's card is mortgaged", where));
        }
        // Houses or a hotel need a city tile that a seat owns and has not mortgaged. Two houses on
        // a tile of the bank, for example, refuse the whole save.
        const bool built = entry.houses > 0 || entry.hotel;
        if (built && (tile->mTileType != GameProvix::TileTypes::City || bank || entry.mortgaged))
        {
            return reader.Fail(fmt::format("{}: buildings on a tile that cannot hold them", where));
        }
        // A hotel is kept on top of the full house count, not instead of it, so an entry with a
        // hotel and 0 houses is refused.
        if (entry.hotel && entry.houses != Tile::kMaxHouses)
        {
            return reader.Fail(fmt::format("{}: a hotel without its four houses", where));
        }
        // One entry is added per round, so the index in saved.tiles is the tile number. The
        // restore and the owner check in ReadPawns count on that.
        saved.tiles.push_back(entry);
    }
    return true;
}

// Has to run after ReadTiles, whose entries it compares with the seats at the end. It first reads
// each seat alone and then tests what holds between seats, as those tests need the whole list.
bool ReadPawns(Reader& reader, const Fresh& fresh, SavedMatch& saved)
{
    std::optional<engine::JsonValue> root = reader.Parse(kPawnDataKey, false);
    const engine::JsonValue* entries = root ? reader.Entries(*root, kPawnDataKey) : nullptr;
    if (entries == nullptr)
    {
        return false;
    }
    if (entries->size() != static_cast<std::size_t>(fresh.playerCount))
    {
        return reader.Fail(
            fmt::format("\"PawnData\" has {} seats, the match {}", entries->size(), fresh.playerCount));
    }
    const int lastTile = static_cast<int>(fresh.tiles.size()) - 1;
    for (int i = 0; i < fresh.playerCount; ++i)
    {
        const engine::JsonValue& e = (*entries)[static_cast<std::size_t>(i)];
        const std::string where = fmt::format("PawnData entry {}", i);
        PawnEntry pawn;
        const std::optional<int> tileID = reader.Ranged(e, "TileID", where, 0, lastTile);
        const std::optional<int> owner = reader.Ranged(e, "Owner", where, i, i);
        // Held to what play can reach, so that the money operations cannot overflow on it.
        const std::optional<int> money =
            reader.Ranged(e, "Money", where, -Player::kMaxMoney, Player::kMaxMoney);
        const std::optional<int> wasInJail = reader.Ranged(e, "WasInJail", where, 0, kMaxJailTurns);
        // Guests must name a picture in the list: with 12 pictures, 0 to 11 pass. Seat 0 only
        // needs a whole number, because OnContinue does not take over its saved picture. The same
        // goes for all seats when there is no list.
        const std::optional<int> photo = fresh.guestPictures >= 0 && i > 0
                                             ? reader.Ranged(e, "PhotoID", where, 0, fresh.guestPictures - 1)
                                             : reader.Int(e, "PhotoID", where);
        std::optional<std::string> name = reader.Text(e, "Name", where);
        pawn.inJail = reader.IsSet(e, "InJail", where);
        pawn.chanceCard = reader.IsSet(e, "ChanceCard", where);
        pawn.communityCard = reader.IsSet(e, "CommunityCard", where);
        pawn.bankrupt = reader.IsSet(e, "IsBankrupt", where);
        pawn.inDebt = reader.IsSet(e, "IsInDebt", where);
        // Failed() is needed beside the empty values because the five flags come from IsSet, which
        // returns a plain bool. Without it a seat with a missing InJail would pass as free.
        if (reader.Failed() || !tileID || !owner || !money || !wasInJail || !photo || !name)
        {
            return false;
        }
        pawn.tileID = *tileID;
        pawn.owner = *owner;
        pawn.money = *money;
        pawn.wasInJail = *wasInJail;
        pawn.photoID = *photo;
        pawn.name = std::move(*name);
        saved.pawns.push_back(std::move(pawn));
    }

    // What the seats hold must fit a match that is still being played.
    if (saved.pawns[0].bankrupt)
    {
        return reader.Fail("the person's seat is out of the match");
    }
    // Starting at the second seat is valid because ReadSave has matched playerCount with a saved
    // count of at least 2, and the list has that many entries by now.
    if (std::none_of(saved.pawns.begin() + 1, saved.pawns.end(),
                     [](const PawnEntry& p) { return !p.bankrupt; }))
    {
        return reader.Fail("no opponent is left in the match");
    }
    // The two kinds are counted apart: one seat may hold both cards, but two seats may not hold
    // the same one. OnContinue therefore tells the card manager at most once for each kind.
    int chanceHolders = 0;
    int communityHolders = 0;
    for (const PawnEntry& p : saved.pawns)
    {
        if (p.bankrupt && (p.chanceCard || p.communityCard))
        {
            return reader.Fail("a seat out of the match holds a get-out-of-jail card");
        }
        chanceHolders += p.chanceCard ? 1 : 0;
        communityHolders += p.communityCard ? 1 : 0;
    }
    if (chanceHolders > 1 || communityHolders > 1)
    {
        return reader.Fail("a get-out-of-jail card is held by two seats");
    }
    for (std::size_t t = 0; t < saved.tiles.size(); ++t)
    {
        const int owned = saved.tiles[t].owned;
        // The bank has to be ruled out before the number is used as an index into the pawns. The
        // other values were limited to the seats in ReadTiles.
        if (owned != kBanker && saved.pawns[static_cast<std::size_t>(owned)].bankrupt)
        {
            return reader.Fail(fmt::format("TileData entry {}: owned by a seat out of the match", t));
        }
    }
    return true;
}

// An empty list is a valid log. An entry without a text refuses the whole save, not just that
// line.
bool ReadLog(Reader& reader, SavedMatch& saved)
{
    std::optional<engine::JsonValue> root = reader.Parse(kLogDataKey, false);
    const engine::JsonValue* entries = root ? reader.Entries(*root, kLogDataKey) : nullptr;
    if (entries == nullptr)
    {
        return false;
    }
    for (std::size_t i = 0; i < entries->size(); ++i)
    {
        std::optional<std::string> line =
            reader.Text((*entries)[i], "Log", fmt::format("LogData entry {}", i));
        if (!line)
        {
            return false;
        }
        saved.log.push_back(std::move(*line));
    }
    return true;
}

// Saves made before the order was kept have none; such a match starts with an empty order.
bool ReadKOOrder(Reader& reader, SavedMatch& saved)
{
    if (!engine::Prefs::HasKey(kKODataKey))
    {
        return true;
    }
    std::optional<engine::JsonValue> root = reader.Parse(kKODataKey, false);
    const engine::JsonValue* entries = root ? reader.Entries(*root, kKODataKey) : nullptr;
    if (entries == nullptr)
    {
        return false;
    }
    const int count = static_cast<int>(saved.pawns.size());
    for (std::size_t i = 0; i < entries->size(); ++i)
    {
        const std::string where = fmt::format("KOData entry {}", i);
        const std::optional<int> seat = reader.Ranged((*entries)[i], "Seat", where, 0, count - 1);
        if (!seat)
        {
            return false;
        }
        // Each listed seat must be bankrupt and may appear once. With seats 1 and 3 bankrupt, the
        // list 3, 1 passes, while 3, 3 and 2 are refused. A bankrupt seat that is not listed is
        // accepted, which also lets saves without this key through.
        if (!saved.pawns[static_cast<std::size_t>(*seat)].bankrupt ||
            std::find(saved.koOrder.begin(), saved.koOrder.end(), *seat) != saved.koOrder.end())
        {
            return reader.Fail(fmt::format("{}: seat {} did not leave the match once", where, *seat));
        }
        saved.koOrder.push_back(*seat);
    }
    return true;
}

// Reads the texts in the order their checks depend on each other and stops at the first that
// fails; the reason is then in the reader. The seat count comes first because the limits for
// owners and pawns are built on fresh.playerCount.
std::optional<SavedMatch> ReadSave(Reader& reader, const Fresh& fresh)
{
    const std::optional<int> count = ReadPlayerCount(reader);
    if (!count)
    {
        return std::nullopt;
    }
    if (*count != fresh.playerCount)
    {
        reader.Fail(fmt::format("the save has {} seats, the match {}", *count, fresh.playerCount));
        return std::nullopt;
    }
    SavedMatch saved;
    if (!ReadTiles(reader, fresh, saved) || !ReadPawns(reader, fresh, saved) || !ReadLog(reader, saved) ||
        !ReadKOOrder(reader, saved))
    {
        return std::nullopt;
    }
    return saved;
}

void ShowShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

} // namespace

// Gives 0 when no save is marked or its seat count cannot be read. A positive result covers the
// count alone: tiles, pawns, log and knock-out order are checked in OnContinue, which can still
// refuse the save.
int GameManager::SavedPlayerCount()
{
    if (engine::Prefs::GetInt(kGameSavedKey, 0) != 1)
    {
        return 0;
    }
    Reader reader;
    return ReadPlayerCount(reader).value_or(0);
}

void GameManager::OnSave()
{
    // All five texts are finished before the batch is opened, so only the writes themselves happen
    // inside it.
    const std::array<std::pair<const char*, std::string>, 5> texts{{
        {kSaveStringKey, SaveStringText(mPlayerCount)},
        {kTileDataKey, TileDataText(*this)},
        {kPawnDataKey, PawnDataText(*this)},
        {kLogDataKey, LogDataText(*this)},
        {kKODataKey, KODataText(*this)},
    }};
    // One commit for the texts and the marker: whatever moment the process dies, the store holds
    // the previous save whole or this one whole, never a mix of the two under a marker.
    engine::PrefsBatch batch;
    for (const auto& [key, text] : texts)
    {
        engine::Prefs::SetString(key, text);
    }
    engine::Prefs::SetInt(kGameSavedKey, 1);
    // On a refused write the function ends here, so the saved-game sign is not shown for a save
    // that was not made.
    if (!batch.Commit())
    {
        // Nothing of this save was written; the previous one, if any, stays whole and marked.
        engine::Log::Error("The game could not be saved: the preferences refused a write");
        return;
    }
    engine::Prefs::Save();
    Debugger::Log("Game saved", Debugger::GameEvent);
    if (mUIManager)
    {
        ShowShown(mUIManager->mGameSavedAnimator, true);
    }
}

// Works in two halves. Up to the refusal branch it only collects and checks; from the tile loop on
// it writes into the match without a way back, so a new check belongs in the first half. The
// second half expects a match just launched, because tiles are added to seats that should not own
// them yet.
void GameManager::OnContinue()
{
    Fresh fresh;
    fresh.playerCount = mPlayerCount;
    const int tileCount = mBoard ? mBoard->TileCount() : 0;
    for (int t = 0; t < tileCount; ++t)
    {
        fresh.tiles.push_back(TileAt(t));
    }
    // One missing tile empties the whole list. This skips ReadSave below and leads to the refusal
    // with the reason that the board is not set up, as the reader has recorded none of its own.
    if (std::find(fresh.tiles.begin(), fresh.tiles.end(), nullptr) != fresh.tiles.end())
    {
        fresh.tiles.clear();
    }
    if (mUIManager && !mUIManager->mGuestPictures.empty())
    {
        fresh.guestPictures = static_cast<int>(mUIManager->mGuestPictures.size());
    }

    Reader reader;
    std::optional<SavedMatch> saved = fresh.tiles.empty() ? std::nullopt : ReadSave(reader, fresh);
    if (!saved)
    {
        const std::string reason = reader.Failed() ? reader.Error() : "the board is not set up";
        engine::Log::Warning("The saved game was refused and a new game starts: " + reason);
        // With the marker at 0, SavedPlayerCount reports no save from now on. The texts themselves
        // stay in the store until the next OnSave writes over them.
        engine::Prefs::SetInt(kGameSavedKey, 0);
        engine::Prefs::Save();
        mIsContinuingGame = false;
        if (mToastText)
        {
            mToastText->SetText(kUnreadableSaveText);
        }
        ShowShown(mShowToastObject, true);
        // The callback runs two seconds later, so it tests its reference again before it uses the
        // manager.
        engine::Ref<GameManager> self(this);
        engine::Invoke(*this, "CloseInform", 2.0f,
                       [self]
                       {
                           if (self)
                           {
                               self->CloseInform();
                           }
                       });
        return;
    }

    // Tiles: owners, mortgages and buildings.
    for (std::size_t i = 0; i < saved->tiles.size(); ++i)
    {
        const TileEntry& entry = saved->tiles[i];
        Tile* tile = TileAt(static_cast<int>(i));
        const auto owner = static_cast<GameProvix::Owner>(entry.owned);
        tile->mTileOwner = owner;
        if (tile->mCard)
        {
            tile->mCard->mOwner = owner;
        }
        if (entry.owned != kBanker)
        {
            Player& seat = mPlayers[static_cast<std::size_t>(entry.owned)];
            ShowShown(tile->mTileOwnerObject, true);
            if (tile->mTileOwnerColor)
            {
                engine::Ref<engine::Image> marker = tile->mTileOwnerColor;
                tile->mTileOwnerColor->SetColor(seat.mColor);
                // The tween runs from the seat's colour to the same colour, so its updates repeat
                // the value set just above. The callback holds its own reference to the marker and
                // tests it on each update.
                engine::Tween::Value(&tile->GetObject(), seat.mColor, seat.mColor, Tile::kOwnerTintSeconds)
                    .OnUpdate(
                        [marker](engine::Color c)
                        {
                            if (marker)
                            {
                                marker->SetColor(c);
                            }
                        });
            }
            tile->DimTileText();
            // Called before the seat loop on purpose of order: money, debt and jail state are
            // assigned there, so the saved numbers stand whatever this call or PutOnMortgage does
            // to them.
            seat.BoughtTile(tile);
        }
        if (entry.mortgaged)
        {
            tile->PutOnMortgage();
        }
        tile->mHouses = entry.houses;
        tile->mHasHotel = entry.hotel;
        ShowShown(tile->mHotelObject, entry.hotel);
        // A tile with 2 houses shows the objects 0 and 1 and hides the rest. With a hotel all
        // houses are hidden, although mHouses stays at its maximum.
        for (int h = 0; h < Tile::kMaxHouses; ++h)
        {
            ShowShown(tile->mHousesObjects[static_cast<std::size_t>(h)], !entry.hotel && h < entry.houses);
        }
    }

    // Seats: pawns, money and flags.
    const int jailTile = JailTileID();
    for (int i = 0; i < mPlayerCount; ++i)
    {
        const PawnEntry& entry = saved->pawns[static_cast<std::size_t>(i)];
        Player& seat = mPlayers[static_cast<std::size_t>(i)];
        seat.mIsInJail = entry.inJail;
        if (Piece* piece = PieceOf(i))
        {
            piece->mTileID = entry.tileID;
            // The jail tile holds both prisoners and visitors, and only the jail flag tells them
            // apart. A visitor keeps the position PlacePawn gave it; other pawns are set to the
            // zero position below.
            const bool visiting = entry.tileID == jailTile && !entry.inJail;
            PlacePawn(piece, entry.tileID, visiting);
            if (!visiting && piece->pieceTrans)
            {
                piece->pieceTrans->SetLocalPosition(mVectZero);
            }
            if (entry.bankrupt && piece->pieceObject)
            {
                piece->pieceObject->SetActive(false);
            }
        }
        seat.mOwner = OwnerOf(entry.owner);
        seat.mIsInDebt = entry.inDebt;
        seat.mMoney = entry.money;
        seat.mWasInJailTurns = entry.wasInJail;
        seat.mHasGetOutOfJailChanceCard = entry.chanceCard;
        seat.mHasGetOutOfJailCommunityChestCard = entry.communityCard;
        seat.mIsBankrupt = entry.bankrupt;
        if (mCardManager)
        {
            if (entry.chanceCard)
            {
                mCardManager->HoldGetOutOfJailChanceCard();
            }
            if (entry.communityCard)
            {
                mCardManager->HoldGetOutOfJailCommunityCard();
            }
        }
        // The person keeps the profile given at the launch.
        if (i > 0)
        {
            seat.mName = entry.name;
            seat.mPhotoID = entry.photoID;
            if (mUIManager)
            {
                const auto& pictures = mUIManager->mGuestPictures;
                // The bounds test is still needed: without a picture list ReadPawns accepts any
                // whole number as the photo number. In that case the seat keeps the picture it
                // has.
                if (entry.photoID >= 0 && entry.photoID < static_cast<int>(pictures.size()))
                {
                    seat.mPicture = pictures[static_cast<std::size_t>(entry.photoID)];
                }
                mUIManager->SetPlayerName(i, seat.mName, seat.mPicture);
            }
        }
        if (mUIManager)
        {
            if (entry.bankrupt && mUIManager->mPlayerObject[static_cast<std::size_t>(i)])
            {
                mUIManager->mPlayerObject[static_cast<std::size_t>(i)]->OnBankrupt("Bankrupt");
            }
            mUIManager->SetMoneyStats(i, entry.money, entry.money, false, false);
        }
    }

    // The log, top line first, as plain texts. Saved lines are older than any there; the rows
    // built so far stand for the oldest lines, so the saved lines' rows go after them.
    for (const std::string& line : saved->log)
    {
        mLogLines.push_back(line);
        // Rows are added here only if some exist already, and the counter moves with them: 3 rows
        // built and 5 saved lines end at 8. Without the increment, mLogRowsBuilt would no longer
        // match the rows in the parent.
        if (mLogRowsBuilt > 0 && mLogTemplate && mLogParent)
        {
            engine::Object* row = engine::Object::Instantiate(*mLogTemplate, mLogParent.Get());
            row->SetActive(true);
            if (auto* view = row->GetComponent<EventLog>())
            {
                view->SetLogProperties(line, "", engine::Color::White());
            }
            ++mLogRowsBuilt;
        }
    }
    BuildLogRows();
    mKOOrder = std::move(saved->koOrder);

    // Debt is asked first, so a person who is both in debt and in jail gets only the debt activity
    // here. The flags tested are the ones the seat loop has just restored.
    if (mPlayers[0].mIsInDebt)
    {
        OweBankActivity();
    }
    else if (mPlayers[0].mIsInJail)
    {
        InJailActivity();
    }
    // Reached only after a full restore. A refused save returns earlier and leaves the value as it
    // was, so the new game that starts instead is not marked as under way.
    isNotFirstTurn = true;
}

} // namespace QBX::Tessera::Landvell
