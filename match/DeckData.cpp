/*
 * Reads a deck file into DeckData and answers which deck cards lead to a fixed tile. Load builds
 * the resource name from deck and skin, fetches the text and hands it to Parse, which checks the
 * structure step by step. The first problem ends the reading with a message from Refuse, so a
 * result carries either a full deck or an error. The destination lookups use a separate table
 * keyed by deck and card id, so the order of entries in the file must agree with it.
 */
#include "match/DeckData.h"

#include "engine/Json.h"
#include "engine/Resources.h"

#include <array>
#include <fmt/format.h>

namespace QBX::Tessera::Landvell
{
namespace
{

// Leaves mDeck unset and puts the file name in front, giving for example "decks/Provix_Chance: no
// such resource".
DeckDataResult Refuse(std::string_view file, std::string_view what)
{
    DeckDataResult result;
    result.mError = fmt::format("{}: {}", file, what);
    return result;
}

// The wording is made to follow "is" or "holds" in the messages of Parse, hence the articles.
std::string_view JsonKind(const engine::JsonValue& value)
{
    switch (value.type())
    {
    case engine::JsonValue::value_t::null:
        return "null";
    case engine::JsonValue::value_t::object:
        return "an object";
    case engine::JsonValue::value_t::array:
        return "a list";
    case engine::JsonValue::value_t::string:
        return "a text";
    case engine::JsonValue::value_t::boolean:
        return "true or false";
    case engine::JsonValue::value_t::number_integer:
    case engine::JsonValue::value_t::number_unsigned:
    case engine::JsonValue::value_t::number_float:
        return "a number";
    default:
        return "not a JSON value";
    }
}

struct Destination
{
    DeckKind kind;
    int cardID;
    int onRing40;
    // Subtract the dropped tiles that lie before the place. On the 40-tile ring these are 9, 19,
    // 29 and 36, so 24 loses two and becomes 22, and 39 loses four and becomes 35.
    int onRing36;
    GameProvix::TileTypes type;
};

// The 36-tile ring drops the last tile of the first three sides and the chance tile in the middle
// of the fourth, so these stay the same places (and the same names) on both rings.
constexpr std::array<Destination, 7> kDestinations{{
    {DeckKind::Chance, 0, 0, 0, GameProvix::TileTypes::Go},
    {DeckKind::Chance, 1, 15, 14, GameProvix::TileTypes::Station},
    {DeckKind::Chance, 5, 24, 22, GameProvix::TileTypes::City},
    {DeckKind::Chance, 12, 39, 35, GameProvix::TileTypes::City},
    {DeckKind::Chance, 15, 11, 10, GameProvix::TileTypes::City},
    {DeckKind::CommunityChest, 4, 0, 0, GameProvix::TileTypes::Go},
    {DeckKind::CommunityChest, 14, 1, 1, GameProvix::TileTypes::City},
}};

} // namespace

std::string_view DeckDataReader::ArrayKey(DeckKind kind)
{
    return kind == DeckKind::Chance ? "ChanceCards" : "CommunityChestCards";
}

// Skins other than 0 and 5 all share the Landvell decks. Skin 5 with Chance gives
// "decks/Tarskel_Chance".
std::string DeckDataReader::ResourceName(DeckKind kind, int skin)
{
    const std::string_view family = skin == 0 ? "Provix" : skin == 5 ? "Tarskel" : "Landvell";
    const std::string_view deck = kind == DeckKind::Chance ? "Chance" : "CommunityChest";
    return fmt::format("decks/{}_{}", family, deck);
}

DeckDataResult DeckDataReader::Parse(std::string_view text, DeckKind kind, std::string_view file)
{
    const engine::JsonResult parsed = engine::Json::Parse(text);
    if (!parsed)
    {
        return Refuse(file, fmt::format("not valid JSON: {}", parsed.Error().Describe()));
    }
    const engine::JsonValue& root = parsed.Value();
    // Must come before the key lookup, since valid JSON may also be a list or a bare value with no
    // keys to find.
    if (!root.is_object())
    {
        return Refuse(file, fmt::format("the file holds {}, not an object", JsonKind(root)));
    }
    const std::string_view key = ArrayKey(kind);
    const auto list = root.find(std::string(key));
    if (list == root.end())
    {
        return Refuse(file, fmt::format("\"{}\" is missing", key));
    }
    if (!list->is_array())
    {
        return Refuse(file, fmt::format("\"{}\" is {}, not a list", key, JsonKind(*list)));
    }
    // An exact count lets the loop below index the list without a bounds check, and gives Arrange
    // the 16 cards it demands.
    if (list->size() != static_cast<std::size_t>(kCardsPerDeck))
    {
        return Refuse(file, fmt::format("{} cards, a deck has {}", list->size(), kCardsPerDeck));
    }

    DeckData deck;
    deck.mKind = kind;
    deck.mCards.reserve(kCardsPerDeck);
    // The id is the position in the list and is not read from the file. Moving an entry changes
    // its id, and with it the held cards and the fixed destinations tied to that id.
    for (int id = 0; id < kCardsPerDeck; ++id)
    {
        const engine::JsonValue& card = (*list)[static_cast<std::size_t>(id)];
        if (!card.is_object())
        {
            return Refuse(file, fmt::format("card {}: is {}, not an object", id, JsonKind(card)));
        }
        const auto description = card.find("Description");
        if (description == card.end())
        {
            return Refuse(file, fmt::format("card {}: Description is missing", id));
        }
        if (!description->is_string())
        {
            return Refuse(file,
                          fmt::format("card {}: Description is {}, not a text", id, JsonKind(*description)));
        }
        std::string value = description->get<std::string>();
        // A description of nothing but blanks, tabs or line ends counts as empty. Other text is
        // kept as written, outer blanks included.
        if (value.find_first_not_of(" \t\r\n") == std::string::npos)
        {
            return Refuse(file, fmt::format("card {}: Description is empty", id));
        }
        deck.mCards.push_back({id, std::move(value)});
    }

    DeckDataResult result;
    // The deck is handed over only after the last card passed, so a caller never receives part of
    // one.
    result.mDeck = std::move(deck);
    return result;
}

DeckDataResult DeckDataReader::Load(std::string_view resourceName, DeckKind kind)
{
    const std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    if (!text)
    {
        return Refuse(resourceName, "no such resource");
    }
    return Parse(*text, kind, resourceName);
}

DeckDataResult DeckDataReader::Load(DeckKind kind, int skin)
{
    return Load(ResourceName(kind, skin), kind);
}

// No value means either that the card has no fixed tile or that the ring size is unknown. Tile 0
// is a real answer, so test for a value and not for zero. Chance card 12 gives 39 on 40 tiles and
// 35 on 36.
std::optional<int> DeckDataReader::FixedDestination(DeckKind kind, int cardID, int tileCount)
{
    if (tileCount != 40 && tileCount != 36)
    {
        return std::nullopt;
    }
    for (const Destination& d : kDestinations)
    {
        if (d.kind == kind && d.cardID == cardID)
        {
            return tileCount == 40 ? d.onRing40 : d.onRing36;
        }
    }
    return std::nullopt;
}

// Needs no tile count because the type of the destination is the same on both rings.
std::optional<GameProvix::TileTypes> DeckDataReader::FixedDestinationKind(DeckKind kind, int cardID)
{
    for (const Destination& d : kDestinations)
    {
        if (d.kind == kind && d.cardID == cardID)
        {
            return d.type;
        }
    }
    return std::nullopt;
}

} // namespace QBX::Tessera::Landvell
