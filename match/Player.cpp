/*
 * Decides what a seat may do with the cards it holds, such as building, selling, mortgaging,
 * redeeming or covering a debt, and strips the seat of its holdings on bankruptcy. The rules in
 * the first half work on plain HoldingView values and touch no live card or tile. The second half
 * copies live cards and tiles into such views and passes them to the matching rule. Views are
 * snapshots, so they have to be rebuilt after a card or tile changes. Eligible cards are reported
 * as indexes, which makes the order and length of the view list part of the contract with
 * mOwnedCards.
 */
#include "match/Player.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

#include <cstdlib>

namespace QBX::Tessera::Landvell
{

using GameProvix::CardState;
using GameProvix::IngameMode;
using GameProvix::TileTypes;

namespace
{

// A hotel ranks one above the houses stored beside it: 4 houses and a hotel give 5, so the card
// stays above one with just 4 houses.
int Level(const HoldingView& card)
{
    return card.mHouses + (card.mHasHotel ? 1 : 0);
}

bool HasBuildings(const HoldingView& card)
{
    return card.mHouses > 0 || card.mHasHotel;
}

bool IsUtility(TileTypes type)
{
    return type == TileTypes::ElectricCompany || type == TileTypes::Waterworks;
}

// The cards of colour group g that may be built on: playable and not offered in a trade.
std::vector<std::size_t> BuildableOfGroup(std::span<const HoldingView> held, int g)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < held.size(); ++i)
    {
        const HoldingView& card = held[i];
        if (static_cast<int>(card.mGroup) == g && card.IsPlayable() && !card.mIsInTrade)
        {
            out.push_back(i);
        }
    }
    return out;
}

// How many BuildableOfGroup would list, without the list: most groups are not held whole.
std::size_t CountBuildableOfGroup(std::span<const HoldingView> held, int g)
{
    std::size_t count = 0;
    for (const HoldingView& card : held)
    {
        // Must stay the same test as in BuildableOfGroup: callers compare this count with the
        // group size and then work from that list.
        if (static_cast<int>(card.mGroup) == g && card.IsPlayable() && !card.mIsInTrade)
        {
            ++count;
        }
    }
    return count;
}

// Copies the views in the order of the indexes. Each index must be below held.size(), since the
// access is unchecked.
std::vector<HoldingView> Pick(std::span<const HoldingView> held, const std::vector<std::size_t>& at)
{
    std::vector<HoldingView> out;
    out.reserve(at.size());
    for (std::size_t i : at)
    {
        out.push_back(held[i]);
    }
    return out;
}

// No city of this card's colour group held by the seat carries a building.
bool GroupHasNoBuildings(const HoldingView& card, std::span<const HoldingView> held)
{
    // Only cities are examined for buildings, so stations and utilities pass at once.
    if (card.mType != TileTypes::City)
    {
        return true;
    }
    for (const HoldingView& other : held)
    {
        if (other.mType == TileTypes::City && other.mGroup == card.mGroup && HasBuildings(other))
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Changes state on each call, and counts calls rather than time or trades. Starting from zero with
// a pacing of 3, the answers would run true, true, false and then repeat, so an extra call shifts
// the moment of the next false.
bool Player::HasRecentlyTraded()
{
    ++countSinceTrade;
    if (countSinceTrade == kTradePacing)
    {
        countSinceTrade = 0;
        return false;
    }
    return true;
}

void Player::LoadProfile(engine::Label* label, engine::Image* picture) const
{
    LoadProfileName(label);
    LoadProfilePicture(picture);
}

void Player::LoadProfileName(engine::Label* label) const
{
    if (label)
    {
        label->SetText(mName);
    }
}

void Player::LoadProfilePicture(engine::Image* picture) const
{
    if (picture)
    {
        picture->SetSprite(mPicture);
    }
}

// Even building: only a card at the lowest level of its group may take the next house. With houses
// 2, 1, 1 the lowest is 1, so the two cards with one house pass and the first is refused.
// groupCards is expected to include the card itself.
bool Player::IsHouseBuildSymmetricallyValid(const HoldingView& card, std::span<const HoldingView> groupCards)
{
    int lowest = kHotelLevel;
    for (const HoldingView& other : groupCards)
    {
        // Compared by level, not by house count, so a hotel card is not taken for one that merely
        // has the houses stored beside its hotel.
        if (Level(other) < lowest)
        {
            lowest = other.mHouses;
        }
    }
    return card.mHouses == lowest;
}

// Even selling, the mirror of the build rule: buildings come off the highest card first. With
// houses 3, 2, 2 only the first card passes. One hotel in the group lifts the mark to kHotelLevel,
// so hotel cards pass and cards with fewer houses have to wait.
bool Player::IsHouseSellSymmetricallyValid(const HoldingView& card, std::span<const HoldingView> groupCards)
{
    int most = 0;
    for (const HoldingView& other : groupCards)
    {
        if (other.mHouses > most)
        {
            most = other.mHouses;
        }
        if (other.mHasHotel)
        {
            most = kHotelLevel;
        }
    }
    return card.mHouses == most || (most == kHotelLevel && card.mHasHotel);
}

// Returns indexes into held and changes nothing. groupCityCounts matters for Build alone. Build
// results come colour group by colour group, the other modes in held order, and a mode not handled
// here gives an empty list.
std::vector<std::size_t> Player::EligibleHoldings(IngameMode mode, std::span<const HoldingView> held,
                                                  std::span<const int> groupCityCounts)
{
    std::vector<std::size_t> eligible;
    switch (mode)
    {
    case IngameMode::Build:
        // g serves both as the index into groupCityCounts and as the numeric value of a card's
        // mGroup, so the two must keep the same numbering.
        for (int g = 0; g < static_cast<int>(groupCityCounts.size()); ++g)
        {
            // A mortgaged or traded card leaves the group short, which closes it to building.
            if (static_cast<int>(CountBuildableOfGroup(held, g)) !=
                groupCityCounts[static_cast<std::size_t>(g)])
            {
                continue;
            }
            const std::vector<std::size_t> at = BuildableOfGroup(held, g);
            const std::vector<HoldingView> group = Pick(held, at);
            for (std::size_t i : at)
            {
                // The hotel test is needed beside the even-building rule, which looks at the
                // card's house count: a hotel card that still stores 4 houses would pass in a
                // group whose lowest count is 4.
                if (!held[i].mHasHotel && IsHouseBuildSymmetricallyValid(held[i], group))
                {
                    eligible.push_back(i);
                }
            }
        }
        break;
    case IngameMode::Sell:
        for (std::size_t i = 0; i < held.size(); ++i)
        {
            const HoldingView& card = held[i];
            if (card.mType != TileTypes::City || card.mIsInTrade || !card.IsPlayable() || !HasBuildings(card))
            {
                continue;
            }
            std::vector<HoldingView> group;
            for (const HoldingView& other : held)
            {
                // Cards offered in a trade stay in this comparison even though they cannot be
                // chosen themselves, so their houses still count towards the highest level.
                if (other.IsPlayable() && other.mGroup == card.mGroup)
                {
                    group.push_back(other);
                }
            }
            if (IsHouseSellSymmetricallyValid(card, group))
            {
                eligible.push_back(i);
            }
        }
        break;
    case IngameMode::Mortgage:
        for (std::size_t i = 0; i < held.size(); ++i)
        {
            const HoldingView& card = held[i];
            const bool bareCity = card.mType == TileTypes::City && !HasBuildings(card);
            const bool mortgageable = bareCity || card.mType == TileTypes::Station || IsUtility(card.mType);
            // The whole group has to be bare, not just this card: with houses 0, 0, 1 even the two
            // empty cities are refused until the last house is sold.
            if (card.IsPlayable() && mortgageable && GroupHasNoBuildings(card, held) && !card.mIsInTrade)
            {
                eligible.push_back(i);
            }
        }
        break;
    case IngameMode::Redeem:
        // Money is tested when the tile is tapped, not here.
        for (std::size_t i = 0; i < held.size(); ++i)
        {
            if (held[i].mCardState == CardState::InMortgage && !held[i].mIsInTrade)
            {
                eligible.push_back(i);
            }
        }
        break;
    default:
        break;
    }
    return eligible;
}

// An argument of -1 is a marker for using the seat's own balance. Either way only the size of the
// number counts, so a balance of -120 is a debt of 120. Cards that are not playable add no cover.
bool Player::CanRepayDebt(int overloadDebt, std::span<const HoldingView> held) const
{
    // Wide enough that neither the absolute value of the smallest int nor a large holding overflows.
    const long long debt = std::llabs(static_cast<long long>(overloadDebt == -1 ? mMoney : overloadDebt));
    long long cover = 0;
    for (const HoldingView& card : held)
    {
        if (!card.IsPlayable())
        {
            continue;
        }
        // Halved before multiplying, so the rounding applies per house: a construction price of 51
        // with 3 houses yields 3 * 25 = 75. With a price of 50, 3 houses and a buyout of 100 the
        // card covers 75 + 50 = 125.
        const long long halfConstruction = card.mConstruction / 2;
        cover += card.mHouses * halfConstruction + card.mBuyout / 2;
        if (card.mHasHotel)
        {
            // The hotel is worth one more half price on top of the houses stored beside it.
            cover += halfConstruction;
        }
    }
    // The cover has to exceed the debt: 121 against 120 passes, 120 against 120 does not.
    return cover > debt;
}

// One affordable card is enough, and a balance exactly equal to the redeem value counts as
// affordable.
bool Player::HasRedeemableProperties(std::span<const HoldingView> held) const
{
    for (const HoldingView& card : held)
    {
        if (card.mCardState == CardState::InMortgage && mMoney >= card.mRedeemValue)
        {
            return true;
        }
    }
    return false;
}

// Applies the tests of Build mode group by group and adds the price: the answer is yes at the
// first card that may take a house and costs no more than the balance.
bool Player::IsBuildingHousesFeasible(std::span<const HoldingView> held,
                                      std::span<const int> groupCityCounts) const
{
    for (int g = 0; g < static_cast<int>(groupCityCounts.size()); ++g)
    {
        if (static_cast<int>(CountBuildableOfGroup(held, g)) != groupCityCounts[static_cast<std::size_t>(g)])
        {
            continue;
        }
        const std::vector<std::size_t> at = BuildableOfGroup(held, g);
        const std::vector<HoldingView> group = Pick(held, at);
        for (std::size_t i : at)
        {
            if (IsHouseBuildSymmetricallyValid(held[i], group) && held[i].mConstruction <= mMoney)
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace QBX::Tessera::Landvell

// ---- The operations over held cards: each builds the holding views and applies the rules above.

#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/Piece.h"

#include <algorithm>

namespace QBX::Tessera::Landvell
{

using GameProvix::CardState;
using GameProvix::Group;
using GameProvix::IngameMode;
using GameProvix::Owner;
using GameProvix::TileTypes;

namespace
{

bool IsUtilityKind(TileTypes type)
{
    return type == TileTypes::ElectricCompany || type == TileTypes::Waterworks;
}

void Hide(const engine::Ref<engine::Object>& object)
{
    if (object)
    {
        object->SetActive(false);
    }
}

} // namespace

// Updates the seat's list only; the owner fields of the card and tile are not set here. A repeated
// call for the same tile adds nothing, which keeps a card from being counted twice in house totals
// and debt cover.
void Player::BoughtTile(Tile* tile)
{
    if (tile == nullptr || !tile->mCard)
    {
        return;
    }
    Card* card = tile->mCard.Get();
    if (std::find(mOwnedCards.begin(), mOwnedCards.end(), card) == mOwnedCards.end())
    {
        mOwnedCards.push_back(card);
    }
}

// Adds the stored count whether or not a hotel stands there, so a tile that keeps 4 houses beside
// its hotel adds 4 here and 1 to GetHotelCount.
int Player::GetHouseCount() const
{
    int houses = 0;
    for (const Card* card : mOwnedCards)
    {
        if (card != nullptr && card->mTile)
        {
            houses += card->mTile->mHouses;
        }
    }
    return houses;
}

int Player::GetHotelCount() const
{
    return static_cast<int>(std::count_if(
        mOwnedCards.begin(), mOwnedCards.end(),
        [](const Card* card) { return card != nullptr && card->mTile && card->mTile->mHasHotel; }));
}

// cardInGroupCount has to be the full size of the group. Mortgaged cards are left out, so three
// held cards with one mortgaged give 2 and fail against 3. Cards offered in a trade still count,
// unlike in the build rules.
bool Player::IsOwnerOfAllCardsInGroup(int cardInGroupCount, Group group) const
{
    const auto held = std::count_if(mOwnedCards.begin(), mOwnedCards.end(),
                                    [group](const Card* card) {
                                        return card != nullptr && card->mTile &&
                                               card->mTile->mGroup == group && !card->IsCardInMortgage();
                                    });
    return held == cardInGroupCount;
}

// The tile's type takes precedence over the card's own. Without a tile the view has no group and
// no buildings, and without a property the price fields keep their HoldingView defaults.
HoldingView Player::ViewOf(const Card& card)
{
    HoldingView view;
    const Tile* tile = card.mTile.Get(); // looked up once: a ref checks its object's life each time
    view.mType = tile != nullptr ? tile->mTileType : card.mCardType;
    view.mGroup = tile != nullptr ? tile->mGroup : Group::None;
    view.mHouses = tile != nullptr ? tile->mHouses : 0;
    view.mHasHotel = tile != nullptr && tile->mHasHotel;
    view.mCardState = card.mCardState;
    view.mIsInTrade = card.mIsInTrade;
    if (card.mProperty != nullptr)
    {
        view.mBuyout = card.mProperty->mBuyout;
        view.mConstruction = card.mProperty->mConstruction;
        view.mRedeemValue = card.mProperty->mRedeemValue;
    }
    return view;
}

std::vector<HoldingView> Player::HeldViews() const
{
    std::vector<HoldingView> views;
    views.reserve(mOwnedCards.size());
    for (const Card* card : mOwnedCards)
    {
        // A null card becomes a default view instead of being skipped, so views[i] belongs to
        // mOwnedCards[i]. LoadEligibleProperties depends on this to get from an index back to its
        // card.
        views.push_back(card != nullptr ? ViewOf(*card) : HoldingView{});
    }
    return views;
}

// Entry g holds the board's count for colour group g. With no game or board the list is empty, so
// the build rules loop over no groups and find nothing to build on.
std::vector<int> Player::GroupCityCounts() const
{
    std::vector<int> counts;
    if (mGame == nullptr || !mGame->mBoard)
    {
        return counts;
    }
    const Board& board = *mGame->mBoard;
    for (int g = 0; g < static_cast<int>(board.mGroupColors.size()); ++g)
    {
        counts.push_back(board.GetGroupCounts(g));
    }
    return counts;
}

bool Player::CanRepayDebt(int overloadDebt) const
{
    const std::vector<HoldingView> held = HeldViews();
    return CanRepayDebt(overloadDebt, held);
}

bool Player::HasRedeemableProperties() const
{
    const std::vector<HoldingView> held = HeldViews();
    return HasRedeemableProperties(held);
}

bool Player::IsBuildingHousesFeasible() const
{
    const std::vector<HoldingView> held = HeldViews();
    const std::vector<int> counts = GroupCityCounts();
    return IsBuildingHousesFeasible(held, counts);
}

// Converts the cards to views and lets the rule on views decide. Null entries in the group are
// dropped, while a null card is refused.
bool Player::IsHouseBuildSymmetricallyValid(const Card* card, const std::vector<Card*>& groupCards)
{
    if (card == nullptr)
    {
        return false;
    }
    std::vector<HoldingView> group;
    for (const Card* other : groupCards)
    {
        if (other != nullptr)
        {
            group.push_back(ViewOf(*other));
        }
    }
    return IsHouseBuildSymmetricallyValid(ViewOf(*card), std::span<const HoldingView>(group));
}

bool Player::IsHouseSellSymmetricallyValid(const Card* card, const std::vector<Card*>& groupCards)
{
    if (card == nullptr)
    {
        return false;
    }
    std::vector<HoldingView> group;
    for (const Card* other : groupCards)
    {
        if (other != nullptr)
        {
            group.push_back(ViewOf(*other));
        }
    }
    return IsHouseSellSymmetricallyValid(ViewOf(*card), std::span<const HoldingView>(group));
}

// Loads nothing: it calls ToggleEligibility(false) on the tile of each eligible card and leaves
// the tiles of the others as they are.
void Player::LoadEligibleProperties(IngameMode mode)
{
    const std::vector<HoldingView> held = HeldViews();
    const std::vector<int> counts = GroupCityCounts();
    for (std::size_t i : EligibleHoldings(mode, held, counts))
    {
        Card* card = mOwnedCards[i];
        if (card != nullptr && card->mTile)
        {
            card->mTile->ToggleEligibility(false);
        }
    }
}

namespace
{

// A card another seat holds, read once: the scan below meets each one once per card held.
struct OtherHolding
{
    // Borrowed from the card manager's list and used only while the scan runs.
    Card* card;
    TileTypes kind;
    // Kept apart from group because a card without a tile is given Group::None, which must not
    // match a held tile whose own group is None.
    bool onTile;
    Group group;
};

// Pairs the seat's cards with cards held by other seats and calls visit for each pair that belongs
// together: cities by colour group, stations with stations, utilities with utilities. visit
// returns true to go on and false to end the whole scan.
template <class Visit> void ForEachCardNeeded(const Player& seat, Visit&& visit)
{
    if (seat.mGame == nullptr || !seat.mGame->mCardManager)
    {
        return;
    }
    std::vector<OtherHolding> others;
    for (Card* other : seat.mGame->mCardManager->mCards)
    {
        // Skips cards still with the banker and the seat's own, judged by the card's mOwner and
        // not by the mOwnedCards lists.
        if (other == nullptr || other->mOwner == Owner::Banker || other->mOwner == seat.mOwner)
        {
            continue;
        }
        const Tile* tile = other->mTile.Get();
        others.push_back({other, tile != nullptr ? tile->mTileType : other->mCardType, tile != nullptr,
                          tile != nullptr ? tile->mGroup : Group::None});
    }
    if (others.empty())
    {
        return;
    }
    // Held-card order, then card-list order, repeats kept: the computer draws from this list.
    for (const Card* held : seat.mOwnedCards)
    {
        const Tile* heldTile = held != nullptr ? held->mTile.Get() : nullptr;
        if (heldTile == nullptr)
        {
            continue;
        }
        const TileTypes kind = heldTile->mTileType;
        for (const OtherHolding& other : others)
        {
            bool fits = false;
            if (kind == TileTypes::City)
            {
                fits = other.kind == TileTypes::City && other.onTile && other.group == heldTile->mGroup;
            }
            else if (kind == TileTypes::Station)
            {
                fits = other.kind == TileTypes::Station;
            }
            else if (IsUtilityKind(kind))
            {
                fits = IsUtilityKind(other.kind);
            }
            if (fits && !visit(other.card))
            {
                return;
            }
        }
    }
}

} // namespace

// The result can hold the same card more than once: a seat with two cities of a group whose third
// city belongs to someone else gets that third card twice.
std::vector<Card*> Player::GetCardsNeededFromOtherPlayers() const
{
    std::vector<Card*> needed;
    ForEachCardNeeded(*this,
                      [&needed](Card* card)
                      {
                          needed.push_back(card);
                          return true;
                      });
    return needed;
}

bool Player::IsGroupableCardsOwnedByOtherPlayers() const
{
    bool any = false;
    ForEachCardNeeded(*this,
                      [&any](Card*)
                      {
                          any = true;
                          // One match settles the answer, so the scan ends here.
                          return false;
                      });
    return any;
}

// The tiles and cards are reset while mOwnedCards still lists them, and the list is emptied only
// afterwards. Get-out-of-jail cards are tracked by flags and returned separately. A second call
// finds an empty list and cleared flags, so it returns no card twice.
void Player::OnBankrupt()
{
    for (Card* card : mOwnedCards)
    {
        if (card == nullptr)
        {
            continue;
        }
        // Ownership is stored on both the card and its tile, so both go back to the banker. A card
        // left with the old owner would still show up as needed in other seats' scans.
        card->mOwner = Owner::Banker;
        if (card->mTile)
        {
            Tile& tile = *card->mTile;
            tile.mTileOwner = Owner::Banker;
            tile.mHouses = 0;
            tile.mHasHotel = false;
            for (const auto& holder : tile.mHousesObjects)
            {
                Hide(holder);
            }
            Hide(tile.mHotelObject);
            Hide(tile.mTileOwnerObject);
            Hide(tile.mTileMortgagedIndicator);
            tile.ResetTileText();
        }
        // Puts a mortgaged card back in play, so its next holder does not take over the mortgage.
        card->SetCardState(CardState::InPlay);
        // A mark left set would keep the card out of every mode of EligibleHoldings for its next
        // holder.
        card->mIsInTrade = false;
    }

    CardManager* cards = mGame != nullptr ? mGame->mCardManager.Get() : nullptr;
    engine::Object* bankList = nullptr;
    if (mGame != nullptr && mGame->mBoard)
    {
        bankList = mGame->mBoard->mBoardUI.mBankCardList.Get();
    }
    // Does nothing unless the seat holds the card. The card and the manager are tested separately,
    // so the pile is told even when the card pointer is null. The last argument is a callable
    // because each jail card has its own return method.
    const auto giveBack = [&](bool& flag, Card* card, auto returnToPile)
    {
        if (!flag)
        {
            return;
        }
        flag = false;
        if (card != nullptr)
        {
            card->mIsPlayerOwned = false;
            card->SetParent(bankList, mVectOne);
        }
        if (cards != nullptr)
        {
            returnToPile(*cards);
        }
    };
    giveBack(mHasGetOutOfJailChanceCard, cards != nullptr ? cards->mGetOutOfJailChanceCard : nullptr,
             [](CardManager& m) { m.UsedGetOutOfJailChanceCard(); });
    giveBack(mHasGetOutOfJailCommunityChestCard,
             cards != nullptr ? cards->mGetOutOfJailCommunityChestCard : nullptr,
             [](CardManager& m) { m.UsedGetOutOfJailCommunityCard(); });

    mOwnedCards = {};

    if (mPiece != nullptr && mGame != nullptr)
    {
        engine::Object& pawn = mPiece->GetObject();
        // The pawn is moved under the game object and switched off, not destroyed, so mPiece still
        // points to it.
        pawn.SetParent(&mGame->GetObject(), false);
        pawn.SetActive(false);
    }
}

} // namespace QBX::Tessera::Landvell
