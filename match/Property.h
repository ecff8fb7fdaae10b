#pragma once

// The price record of one tile: what it costs, what it pays out when mortgaged, what lifting the
// mortgage costs, its rents and its building costs. Made once while the board is built and never
// changed afterwards.

#include "common/GameTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QBX::Tessera::Landvell
{

struct BoardTileData;
struct PropertyResult;

struct Property
{
    int mID = 0; // tile id, its position on the ring
    GameProvix::TileTypes mType = GameProvix::TileTypes::City;
    std::string mName;
    int mBuyout = 0;
    int mMortgageValue = 0;
    int mRedeemValue = 0;
    std::optional<std::vector<int>> mRentValues; // none when the board data gives no rent
    int mConstruction = 0;                       // one house, and the hotel
    int mDemolition = 0;
    GameProvix::Group mGroup = GameProvix::Group::Brown;

    Property() = default;
    // From a checked board-data record: its kind and group are taken as the reader resolved them.
    explicit Property(const BoardTileData& tile);

    // From the board data's texts, as the price table is filled. Fails only on a rent piece that is
    // not a decimal integer.
    static PropertyResult Create(int ID, std::string_view type, std::string_view name, int buyout,
                                 std::string_view rentString, int construction, std::string_view group);

    // The member whose name is exactly the text; anything else gives value 0 (City, Brown).
    static GameProvix::TileTypes FetchTileType(std::string_view type);
    static GameProvix::Group FetchGroup(std::string_view group);

    static int MortgageValueOf(int buyout);
    static int RedeemValueOf(int mortgageValue);
    static int DemolitionValueOf(int construction);

    // Rent text is integers joined by ","; an empty text means no rent. On a bad piece the result
    // is empty and error (when given) says which piece.
    static std::optional<std::vector<int>> ParseRent(std::string_view rentString, bool& ok,
                                                     std::string* error = nullptr);

  private:
    void SetPrices(int buyout, int construction);
};

// Either the record or the reason it was refused, never both.
struct PropertyResult
{
    std::optional<Property> mProperty;
    std::string mError;

    bool Ok() const { return mProperty.has_value(); }
};

} // namespace QBX::Tessera::Landvell
