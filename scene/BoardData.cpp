/*
 * Turns the JSON text of a board into checked tile records, or into a message naming the first
 * fault met. Load finds the text and hands it to Parse, which checks the outer shape, derives the
 * side length from the tile count and runs CheckTile over the elements in ring order. The checks
 * that need the whole ring come last, because they compare tiles whose kinds must already be
 * known. The board is built in a local value and handed out only after the last check, so a
 * refused file yields no partial board.
 */
#include "scene/BoardData.h"

#include "common/EnumNames.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "match/DeckData.h"

#include <array>
#include <climits>
#include <fmt/format.h>

namespace QBX::Tessera::Landvell
{
namespace
{

using engine::JsonValue;
using GameProvix::Group;
using GameProvix::TileTypes;

// The phrases carry their own article because they are put straight after "is" or "holds" in the
// messages.
std::string_view JsonKind(const JsonValue& value)
{
    switch (value.type())
    {
    case JsonValue::value_t::null:
        return "null";
    case JsonValue::value_t::object:
        return "an object";
    case JsonValue::value_t::array:
        return "a list";
    case JsonValue::value_t::string:
        return "a text";
    case JsonValue::value_t::boolean:
        return "true or false";
    // The parser keeps whole, unsigned and fractional numbers as separate kinds; a reader of the
    // message needs only the one word.
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
    case JsonValue::value_t::number_float:
        return "a number";
    default:
        return "not a JSON value";
    }
}

std::string_view Name(TileTypes type)
{
    return EnumNames::Name(type);
}

std::string_view Name(Group group)
{
    return EnumNames::Name(group);
}

// "a City", "an IncomeTax".
std::string Article(TileTypes type)
{
    const std::string_view name = Name(type);
    // The empty test must come first, since front() on an empty view is undefined.
    const bool vowel =
        !name.empty() && std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
    return fmt::format("{} {}", vowel ? "an" : "a", name);
}

// The kinds that can be bought. CheckTile demands a Buyout and a Name of these and a Buyout of 0
// of the others.
bool IsProperty(TileTypes type)
{
    return type == TileTypes::City || type == TileTypes::Station || type == TileTypes::ElectricCompany ||
           type == TileTypes::Waterworks;
}

// Compares positions in the enum, so the colour groups must stay together from Brown to Blue; a
// group inserted between them would count as a colour.
bool IsColourGroup(Group group)
{
    return static_cast<int>(group) >= static_cast<int>(Group::Brown) &&
           static_cast<int>(group) <= static_cast<int>(Group::Blue);
}

// The four corners, in ring order: start, jail, the rest tile, go-to-jail.
constexpr std::array<TileTypes, 4> kCornerTypes{TileTypes::Go, TileTypes::Jail, TileTypes::Restroom,
                                                TileTypes::GotoJail};

bool IsCornerType(TileTypes type)
{
    for (TileTypes corner : kCornerTypes)
    {
        if (corner == type)
        {
            return true;
        }
    }
    return false;
}

// Reads the fields of one element; the first fault found is kept and ends the reading.
class TileReader
{
  public:
    explicit TileReader(const JsonValue& tile) : mTile(tile) {}

    const std::string& Error() const { return mError; }

    // An empty text is accepted here; CheckTile decides later where a name or rent may be empty.
    // On failure out keeps its old value.
    bool Text(const char* key, std::string& out)
    {
        const JsonValue* value = Find(key);
        if (value == nullptr)
        {
            return false;
        }
        if (!value->is_string())
        {
            return Fail(fmt::format("{} is {}, not a text", key, JsonKind(*value)));
        }
        out = value->get<std::string>();
        return true;
    }

    // A whole number of 0 or more that fits the price table's 32-bit fields.
    bool Number(const char* key, int& out)
    {
        const JsonValue* value = Find(key);
        if (value == nullptr)
        {
            return false;
        }
        // Unsigned must be tested first, because the integer test is true for unsigned values too.
        // What is left for the next branch is a number written with a minus sign.
        if (value->is_number_unsigned())
        {
            const auto v = value->get<unsigned long long>();
            // Compared before the cast to int: 2147483647 passes, 2147483648 is refused instead of
            // changing its value in the cast.
            if (v > static_cast<unsigned long long>(INT_MAX))
            {
                return Fail(fmt::format("{} is {}, too large", key, v));
            }
            out = static_cast<int>(v);
            return true;
        }
        if (value->is_number_integer())
        {
            return Fail(fmt::format("{} is {}, it cannot be negative", key, value->get<long long>()));
        }
        // A number written as 200.0 ends up here too, since the parser stores it as a fraction
        // whatever its value.
        if (value->is_number_float())
        {
            return Fail(fmt::format("{} is {}, not a whole number", key, value->get<double>()));
        }
        return Fail(fmt::format("{} is {}, not a number", key, JsonKind(*value)));
    }

    // Returns false so that a reading method can record the fault and leave in one statement.
    bool Fail(std::string message)
    {
        mError = std::move(message);
        return false;
    }

  private:
    const JsonValue* Find(const char* key)
    {
        const auto it = mTile.find(key);
        if (it == mTile.end())
        {
            Fail(fmt::format("{} is missing", key));
            return nullptr;
        }
        // Points into the parsed document, so nothing is copied and the pointer is good only while
        // that document lives.
        return &*it;
    }

    // Held by reference: the element must outlive the reader, and it must be an object, which
    // CheckTile tests before making one.
    const JsonValue& mTile;
    std::string mError;
};

// Decimal integers of 0 or more joined by ","; an empty text is an empty list.
bool ParseRent(const std::string& text, std::vector<int>& out, std::string& error)
{
    // After a fault the list keeps the values read before it, so it is of use only when the call
    // returns true.
    out.clear();
    if (text.empty())
    {
        return true;
    }
    std::size_t start = 0;
    // Counts from 1 and serves only the messages. The loop ends at the first fault or after the
    // value that no comma follows.
    for (int piece = 1;; ++piece)
    {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        // Catches leading, doubled and trailing commas. For "10,20," the third round starts at the
        // end of the text, finds an empty part and reports value 3.
        if (part.empty())
        {
            error = fmt::format("Rent \"{}\": value {} is empty", text, piece);
            return false;
        }
        long long value = 0;
        for (char c : part)
        {
            // Signs and blanks are refused as well: "10, 20" fails at value 2 because of the
            // space.
            if (c < '0' || c > '9')
            {
                error = fmt::format("Rent \"{}\": value {} \"{}\" is not a whole number of 0 or more", text,
                                    piece, part);
                return false;
            }
            value = value * 10 + (c - '0');
            // Tested after each digit, so value is at most INT_MAX before the next multiplication
            // and a long run of digits cannot overflow the long long.
            if (value > INT_MAX)
            {
                error = fmt::format("Rent \"{}\": value {} \"{}\" is too large", text, piece, part);
                return false;
            }
        }
        out.push_back(static_cast<int>(value));
        if (comma == std::string::npos)
        {
            return true;
        }
        start = comma + 1;
    }
}

// The per-element checks that need only the element and its place on the ring.
std::string CheckTile(const JsonValue& element, int index, int tilesPerSide, BoardTileData& tile)
{
    if (!element.is_object())
    {
        return fmt::format("is {}, not an object", JsonKind(element));
    }
    TileReader read(element);
    // The chain stops at the first field that fails, so the message names the earliest fault in
    // this order. A field must be present even where its only allowed value is 0 or an empty text.
    if (!read.Number("Index", tile.mIndex) || !read.Text("Type", tile.mTypeName) ||
        !read.Text("Name", tile.mName) || !read.Number("Buyout", tile.mBuyout) ||
        !read.Text("Rent", tile.mRent) || !read.Number("Construction", tile.mConstruction) ||
        !read.Text("Group", tile.mGroupName) || !read.Number("Cost", tile.mCost))
    {
        return read.Error();
    }
    // Keeps mIndex equal to the position in mTiles, so an index returned by FindByName can be used
    // as a subscript.
    if (tile.mIndex != index)
    {
        return fmt::format("Index is {}, it must equal the tile's place {}", tile.mIndex, index);
    }

    const std::optional<TileTypes> type = EnumNames::Parse<TileTypes>(tile.mTypeName);
    if (!type)
    {
        return fmt::format("Type \"{}\" is not a tile kind", tile.mTypeName);
    }
    tile.mType = *type;
    const std::optional<Group> group = EnumNames::Parse<Group>(tile.mGroupName);
    if (!group)
    {
        return fmt::format("Group \"{}\" is not a group", tile.mGroupName);
    }
    tile.mGroup = *group;

    // Corners are drawn by the scene as start, jail, rest tile and go-to-jail; the rules look for
    // the start at 0 and for the first jail on the ring.
    if (index % (tilesPerSide + 1) == 0)
    {
        // With 8 per side the corners are 0, 9, 18 and 27, and 27 / 9 = 3 selects GotoJail; with 9
        // per side they are 0, 10, 20 and 30. The ring has 4N + 4 tiles, so the quotient stays
        // below 4.
        const TileTypes wanted = kCornerTypes[static_cast<std::size_t>(index / (tilesPerSide + 1))];
        if (tile.mType != wanted)
        {
            // The required kind comes first and the one found second; the group message below
            // keeps the same order.
            return fmt::format("this corner is {}, not {}", Article(wanted), Article(tile.mType));
        }
    }
    else if (IsCornerType(tile.mType))
    {
        return fmt::format("{} belongs in a corner, not between them", Article(tile.mType));
    }

    // Applies to tiles other than a City: the two utilities need Utility, while a Station, a
    // corner or a tax tile needs None. The City branch does not use it.
    const Group wantedGroup = tile.mType == TileTypes::ElectricCompany || tile.mType == TileTypes::Waterworks
                                  ? Group::Utility
                                  : Group::None;
    if (tile.mType == TileTypes::City)
    {
        if (!IsColourGroup(tile.mGroup))
        {
            return fmt::format("a City needs a colour group from Brown to Blue, not {}", Name(tile.mGroup));
        }
    }
    else if (tile.mGroup != wantedGroup)
    {
        return fmt::format("{} is in group {}, not {}", Article(tile.mType), Name(wantedGroup),
                           Name(tile.mGroup));
    }

    std::string rentError;
    if (!ParseRent(tile.mRent, tile.mRentValues, rentError))
    {
        return rentError;
    }
    const int rentCount = BoardDataReader::RentCount(tile.mType);
    // An empty Rent parses to no values, which is what kinds with a count of 0 need. A City with
    // "2,10,30" is refused, as 3 values are not 6.
    if (static_cast<int>(tile.mRentValues.size()) != rentCount)
    {
        if (rentCount == 0)
        {
            return fmt::format("Rent has {} values, {} has none", tile.mRentValues.size(),
                               Article(tile.mType));
        }
        return fmt::format("Rent has {} values, {} needs {}", tile.mRentValues.size(), Article(tile.mType),
                           rentCount);
    }

    if (IsProperty(tile.mType))
    {
        if (tile.mBuyout == 0)
        {
            return fmt::format("{} needs a Buyout above 0", Article(tile.mType));
        }
        if (tile.mName.empty())
        {
            return fmt::format("{} needs a Name", Article(tile.mType));
        }
    }
    else if (tile.mBuyout != 0)
    {
        return fmt::format("{} is not for sale, Buyout must be 0, not {}", Article(tile.mType), tile.mBuyout);
    }

    if (tile.mType == TileTypes::City)
    {
        if (tile.mConstruction == 0)
        {
            return "a City needs a Construction cost above 0";
        }
    }
    else if (tile.mConstruction != 0)
    {
        return fmt::format("{} has no buildings, Construction must be 0, not {}", Article(tile.mType),
                           tile.mConstruction);
    }

    // Kinds other than the two taxes get 0, which also selects the wording below. An IncomeTax
    // with Cost 150 is told that it charges 200.
    const int tax = tile.mType == TileTypes::IncomeTax  ? BoardDataReader::kIncomeTaxCost
                    : tile.mType == TileTypes::SuperTax ? BoardDataReader::kSuperTaxCost
                                                        : 0;
    if (tile.mCost != tax)
    {
        if (tax == 0)
        {
            return fmt::format("{} charges no tax, Cost must be 0, not {}", Article(tile.mType), tile.mCost);
        }
        return fmt::format("{} charges {}, Cost must say so, not {}", Article(tile.mType), tax, tile.mCost);
    }
    // An empty text means the tile passed; Parse tests for exactly that.
    return {};
}

// Leaves mBoard unset, which is what makes Ok() false.
BoardDataResult Refuse(std::string_view file, std::string_view what)
{
    BoardDataResult result;
    result.mError = fmt::format("{}: {}", file, what);
    return result;
}

} // namespace

// The kind is tested as well as the group, so asking for Utility or None gives 0 although tiles
// carry those groups.
int BoardData::GroupCount(GameProvix::Group group) const
{
    int count = 0;
    for (const BoardTileData& tile : mTiles)
    {
        if (tile.mType == GameProvix::TileTypes::City && tile.mGroup == group)
        {
            ++count;
        }
    }
    return count;
}

// The match is exact, including case. Names are not checked for duplicates, and tiles that are not
// for sale may have none, so an empty name finds the first unnamed tile.
std::optional<int> BoardData::FindByName(std::string_view name) const
{
    for (const BoardTileData& tile : mTiles)
    {
        if (tile.mName == name)
        {
            return tile.mIndex;
        }
    }
    return std::nullopt;
}

// ElectricCompany and Waterworks fall under the default: they can be bought, yet their Rent must
// be empty.
int BoardDataReader::RentCount(GameProvix::TileTypes type)
{
    switch (type)
    {
    case GameProvix::TileTypes::City:
        return kCityRentCount;
    case GameProvix::TileTypes::Station:
        return kStationRentCount;
    default:
        return 0;
    }
}

// The skin matters only with 9 per side. Skins other than 0 and 5 share one file, unknown numbers
// included.
std::string BoardDataReader::ResourceName(int tilesPerSide, int skin)
{
    if (tilesPerSide == 8)
    {
        return "boards/8Board";
    }
    if (tilesPerSide != 9)
    {
        // The empty name is the signal that Load turns into a refusal.
        return {};
    }
    const std::string_view family = skin == 0 ? "Provix" : skin == 5 ? "Tarskel" : "Landvell";
    return fmt::format("boards/{}_OriginalBoard", family);
}

BoardDataResult BoardDataReader::Parse(std::string_view text, std::string_view file, int tilesPerSide)
{
    if (tilesPerSide != 0 && tilesPerSide != 8 && tilesPerSide != 9)
    {
        return Refuse(file, fmt::format("no board has {} tiles per side", tilesPerSide));
    }
    const engine::JsonResult parsed = engine::Json::Parse(text);
    if (!parsed)
    {
        return Refuse(file, fmt::format("not valid JSON: {}", parsed.Error().Describe()));
    }
    const JsonValue& root = parsed.Value();
    if (!root.is_object())
    {
        return Refuse(file, fmt::format("the file holds {}, not an object", JsonKind(root)));
    }
    const auto list = root.find("Tiles");
    if (list == root.end())
    {
        return Refuse(file, "\"Tiles\" is missing");
    }
    if (!list->is_array())
    {
        return Refuse(file, fmt::format("\"Tiles\" is {}, not a list", JsonKind(*list)));
    }

    // The side follows from 4N + 4: 36 tiles give 8 and 40 give 9. Another count leaves side at 0
    // and is refused, as is a valid count that differs from the side asked for.
    const std::size_t count = list->size();
    int side = 0;
    if (count == 36)
    {
        side = 8;
    }
    else if (count == 40)
    {
        side = 9;
    }
    if (side == 0 || (tilesPerSide != 0 && side != tilesPerSide))
    {
        if (tilesPerSide == 8 || tilesPerSide == 9)
        {
            return Refuse(file, fmt::format("{} tiles, a board of {} per side has {}", count, tilesPerSide,
                                            4 * tilesPerSide + 4));
        }
        return Refuse(file, fmt::format("{} tiles, a board has 36 (8 per side) or 40 (9 per side)", count));
    }

    BoardData board;
    board.mTilesPerSide = side;
    // Sized once up front so that CheckTile can fill each record in place.
    board.mTiles.resize(count);
    int stations = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int index = static_cast<int>(i);
        const std::string error = CheckTile((*list)[i], index, side, board.mTiles[i]);
        if (!error.empty())
        {
            return Refuse(file, fmt::format("tile {}: {}", index, error));
        }
        if (board.mTiles[i].mType == GameProvix::TileTypes::Station)
        {
            ++stations;
        }
    }

    // A station's rent is looked up by the number of stations its owner holds.
    if (stations > kStationRentCount)
    {
        return Refuse(
            file, fmt::format("{} stations, a Station's rent list covers {}", stations, kStationRentCount));
    }

    // The cards that move a pawn to a fixed tile expect a certain kind of tile there.
    for (DeckKind deck : {DeckKind::Chance, DeckKind::CommunityChest})
    {
        for (int id = 0; id < DeckDataReader::kCardsPerDeck; ++id)
        {
            // Asked with this ring's tile count, since the destination may depend on the board
            // size. Cards lacking a fixed tile or an expected kind are skipped.
            const std::optional<int> target = DeckDataReader::FixedDestination(deck, id, board.TileCount());
            const std::optional<GameProvix::TileTypes> kind = DeckDataReader::FixedDestinationKind(deck, id);
            if (!target || !kind)
            {
                continue;
            }
            // Used without a range test, so FixedDestination must return an index below the count
            // it was given.
            const BoardTileData& tile = board.mTiles[static_cast<std::size_t>(*target)];
            if (tile.mType != *kind)
            {
                return Refuse(file,
                              fmt::format("tile {}: {} card {} moves here, so it must be {}, not {}", *target,
                                          deck == DeckKind::Chance ? "chance" : "community-chest", id,
                                          Article(*kind), Article(tile.mType)));
            }
        }
    }

    BoardDataResult result;
    result.mBoard = std::move(board);
    return result;
}

BoardDataResult BoardDataReader::Load(std::string_view resourceName, int tilesPerSide)
{
    if (resourceName.empty())
    {
        // Without a resource name there is no file to blame, so the message starts with the
        // folder.
        return Refuse("boards", fmt::format("no board has {} tiles per side", tilesPerSide));
    }
    const std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    if (!text)
    {
        return Refuse(resourceName, "no such resource");
    }
    return Parse(*text, resourceName, tilesPerSide);
}

// The side is passed on so that Parse also checks the file against it. A side of 0 does not mean
// either size here: it has no resource name and is refused.
BoardDataResult BoardDataReader::Load(int tilesPerSide, int skin)
{
    return Load(ResourceName(tilesPerSide, skin), tilesPerSide);
}

} // namespace QBX::Tessera::Landvell
