#pragma once

// The chance and community-chest deck files, read and checked before a match uses them. Pure data:
// the card views are made from these records elsewhere.

#include "common/GameTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QBX::Tessera::Landvell
{

enum class DeckKind
{
    Chance = 0,
    CommunityChest = 1,
};

// One card as the file gives it; its id is its place in the file.
struct DeckCardData
{
    int mCardID = 0;
    std::string mDescription; // shown with "." appended
};

struct DeckData
{
    DeckKind mKind = DeckKind::Chance;
    std::vector<DeckCardData> mCards; // in id order, always kCardsPerDeck of them
};

// Either the deck or the reason it was refused, never both.
struct DeckDataResult
{
    std::optional<DeckData> mDeck;
    std::string mError; // "<file>: card <id>: <what is wrong>"

    bool Ok() const { return mDeck.has_value(); }
};

class DeckDataReader
{
  public:
    // The shuffle and every card effect are fixed by the ids 0-15.
    static constexpr int kCardsPerDeck = 16;

    // "ChanceCards" or "CommunityChestCards".
    static std::string_view ArrayKey(DeckKind kind);
    // The deck resource an edition plays with, e.g. "decks/Landvell_Chance"; editions 1-4 share one.
    static std::string ResourceName(DeckKind kind, int skin);

    // Never throws; file names the text in messages.
    static DeckDataResult Parse(std::string_view text, DeckKind kind, std::string_view file);
    // Reads a built-in resource by name ("decks/Provix_Chance").
    static DeckDataResult Load(std::string_view resourceName, DeckKind kind);
    static DeckDataResult Load(DeckKind kind, int skin);

    // The tile a card moves the pawn to, for the cards with a fixed destination (chance 0, 1, 5,
    // 12, 15 and community chest 4, 14); nothing for every other card and for a ring that is
    // neither 40 nor 36 tiles. The 36-tile ring is the 40-tile ring without one tile on each side,
    // so each destination keeps its side, its kind and its place name; a plain index would wrap
    // or land on another kind of tile there.
    static std::optional<int> FixedDestination(DeckKind kind, int cardID, int tileCount);
    // The kind of tile that destination must be (the start tile, a Station or a City), so that a
    // board can be checked against the cards.
    static std::optional<GameProvix::TileTypes> FixedDestinationKind(DeckKind kind, int cardID);
};

} // namespace QBX::Tessera::Landvell
