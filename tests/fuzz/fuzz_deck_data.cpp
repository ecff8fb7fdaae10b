// The chance and community-chest deck reader: the deck or the reason, and a deck it gives holds
// exactly the cards 0-15 in id order, whose fixed destinations stay on the ring.
#include "FuzzSupport.h"
#include "match/DeckData.h"

using QBX::Tessera::Landvell::DeckDataReader;
using QBX::Tessera::Landvell::DeckKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    for (const DeckKind kind : {DeckKind::Chance, DeckKind::CommunityChest})
    {
        const auto result = DeckDataReader::Parse(text, kind, "fuzz.json");
        fuzz::Check(result.Ok() != !result.mError.empty(), "deck and error together, or neither");
        if (!result.Ok())
        {
            continue;
        }
        fuzz::Check(result.mDeck->mKind == kind, "the asked kind");
        fuzz::Check(result.mDeck->mCards.size() == DeckDataReader::kCardsPerDeck, "card count");
        for (std::size_t i = 0; i < result.mDeck->mCards.size(); ++i)
        {
            const auto& card = result.mDeck->mCards[i];
            fuzz::Check(card.mCardID == static_cast<int>(i), "card ids in order");
            for (const int tiles : {36, 40})
            {
                const auto to = DeckDataReader::FixedDestination(kind, card.mCardID, tiles);
                fuzz::Check(!to || (*to >= 0 && *to < tiles), "destination on the ring");
            }
        }
    }
    return 0;
}
