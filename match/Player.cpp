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

bool Player::IsHouseBuildSymmetricallyValid(const HoldingView& card, std::span<const HoldingView> groupCards)
{
    int lowest = kHotelLevel;
    for (const HoldingView& other : groupCards)
    {
        if (Level(other) < lowest)
        {
            lowest = other.mHouses;
        }
    }
    return card.mHouses == lowest;
}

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

std::vector<std::size_t> Player::EligibleHoldings(IngameMode mode, std::span<const HoldingView> held,
                                                  std::span<const int> groupCityCounts)
{
    std::vector<std::size_t> eligible;
    switch (mode)
    {
    case IngameMode::Build:
        for (int g = 0; g < static_cast<int>(groupCityCounts.size()); ++g)
        {
            const std::vector<std::size_t> at = BuildableOfGroup(held, g);
            // A mortgaged or traded card leaves the group short, which closes it to building.
            if (static_cast<int>(at.size()) != groupCityCounts[static_cast<std::size_t>(g)])
            {
                continue;
            }
            const std::vector<HoldingView> group = Pick(held, at);
            for (std::size_t i : at)
            {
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
        const long long halfConstruction = card.mConstruction / 2;
        cover += card.mHouses * halfConstruction + card.mBuyout / 2;
        if (card.mHasHotel)
        {
            cover += halfConstruction;
        }
    }
    return cover > debt;
}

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

bool Player::IsBuildingHousesFeasible(std::span<const HoldingView> held,
                                      std::span<const int> groupCityCounts) const
{
    for (int g = 0; g < static_cast<int>(groupCityCounts.size()); ++g)
    {
        const std::vector<std::size_t> at = BuildableOfGroup(held, g);
        if (static_cast<int>(at.size()) != groupCityCounts[static_cast<std::size_t>(g)])
        {
            continue;
        }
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
