/*
 * Builds one tile's price record, either from a board record whose type and group are already
 * resolved or from raw texts through Create. Both routes go through SetPrices, which derives the
 * mortgage, redeem and demolition values from the two given prices. Only the rent text can make
 * Create fail; unknown type or group names fall back to the enum's value 0.
 */
#include "match/Property.h"

#include "common/EnumNames.h"
#include "scene/BoardData.h"

#include <charconv>
#include <fmt/format.h>
#include <system_error>

namespace QBX::Tessera::Landvell
{

namespace
{

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
    {
        return {};
    }
    const std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

template <class E> E FetchOrFirst(std::string_view name)
{
    return EnumNames::Parse<E>(name).value_or(static_cast<E>(0));
}

} // namespace

Property::Property(const BoardTileData& tile)
    : mID(tile.mIndex), mType(tile.mType), mName(tile.mName), mGroup(tile.mGroup)
{
    SetPrices(tile.mBuyout, tile.mConstruction);
    // An empty list leaves mRentValues unset, so "no rent" looks the same here as after ParseRent
    // of an empty text.
    if (!tile.mRentValues.empty())
    {
        mRentValues = tile.mRentValues;
    }
}

PropertyResult Property::Create(int ID, std::string_view type, std::string_view name, int buyout,
                                std::string_view rentString, int construction, std::string_view group)
{
    PropertyResult result;
    Property record;
    record.mType = FetchTileType(type);
    record.mName = std::string(name);
    record.SetPrices(buyout, construction);
    record.mID = ID;
    bool ok = true;
    std::string error;
    record.mRentValues = ParseRent(rentString, ok, &error);
    // The flag has to decide, because ParseRent returns nullopt both for a bad piece and for a
    // tile without rent.
    if (!ok)
    {
        result.mError = fmt::format("tile {}: {}", ID, error);
        return result;
    }
    record.mGroup = FetchGroup(group);
    result.mProperty = std::move(record);
    return result;
}

GameProvix::TileTypes Property::FetchTileType(std::string_view type)
{
    return FetchOrFirst<GameProvix::TileTypes>(type);
}

GameProvix::Group Property::FetchGroup(std::string_view group)
{
    return FetchOrFirst<GameProvix::Group>(group);
}

int Property::MortgageValueOf(int buyout)
{
    return buyout / 2;
}

int Property::RedeemValueOf(int mortgageValue)
{
    // Single precision on purpose: the figures shown and charged everywhere are these.
    return static_cast<int>(static_cast<float>(mortgageValue) * 1.1f);
}

int Property::DemolitionValueOf(int construction)
{
    return construction / 2;
}

std::optional<std::vector<int>> Property::ParseRent(std::string_view rentString, bool& ok, std::string* error)
{
    ok = true;
    if (rentString.empty())
    {
        return std::nullopt;
    }
    std::vector<int> values;
    std::size_t start = 0;
    while (true)
    {
        // "2, 10" yields 2 and 10, since blanks around a piece are trimmed. "2,,10" and a trailing
        // comma both leave an empty piece, which is refused.
        const std::size_t comma = rentString.find(',', start);
        const std::string_view raw = rentString.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::string_view piece = Trim(raw);
        int value = 0;
        const char* end = piece.data() + piece.size();
        const auto [at, ec] = std::from_chars(piece.data(), end, value);
        // The parse must consume the whole piece, so "12a" fails, as does a number too large for
        // int.
        if (piece.empty() || ec != std::errc{} || at != end)
        {
            ok = false;
            if (error)
            {
                *error = fmt::format("rent piece \"{}\" is not a decimal integer", raw);
            }
            return std::nullopt;
        }
        values.push_back(value);
        if (comma == std::string_view::npos)
        {
            break;
        }
        start = comma + 1;
    }
    return values;
}

// The redeem value is computed from the halved mortgage value, so mMortgageValue must be set
// first.
void Property::SetPrices(int buyout, int construction)
{
    mBuyout = buyout;
    mMortgageValue = MortgageValueOf(buyout);
    mRedeemValue = RedeemValueOf(mMortgageValue);
    mConstruction = construction;
    mDemolition = DemolitionValueOf(construction);
}

} // namespace QBX::Tessera::Landvell
