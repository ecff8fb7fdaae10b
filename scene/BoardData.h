#pragma once

// The board data files, read and checked before the board is built from them. Pure data: the
// tile views and the price table are made from these records elsewhere.

#include "common/GameTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QBX::Tessera::Landvell
{

// One element of "Tiles", as checked. The texts are kept as written as well, since the price
// table is built from them.
struct BoardTileData
{
    int mIndex = 0;
    GameProvix::TileTypes mType = GameProvix::TileTypes::City;
    std::string mTypeName;
    std::string mName;
    int mBuyout = 0;
    std::string mRent;            // integers joined by ","
    std::vector<int> mRentValues; // the same, parsed; empty for a tile without rent
    int mConstruction = 0;
    GameProvix::Group mGroup = GameProvix::Group::None;
    std::string mGroupName;
    int mCost = 0; // tax printed on a tax tile
};

struct BoardData
{
    int mTilesPerSide = 0;             // N: 8 or 9
    std::vector<BoardTileData> mTiles; // 4N + 4, in ring order

    int TileCount() const { return static_cast<int>(mTiles.size()); }
    // Ring index of corner k (0-3).
    int CornerIndex(int k) const { return k * (mTilesPerSide + 1); }
    // Number of City tiles of a colour group.
    int GroupCount(GameProvix::Group group) const;
    // The first tile with this name, if any.
    std::optional<int> FindByName(std::string_view name) const;
};

// Either the board or the reason it was refused, never both.
struct BoardDataResult
{
    std::optional<BoardData> mBoard;
    std::string mError; // "<file>: tile <index>: <what is wrong>"

    bool Ok() const { return mBoard.has_value(); }
};

class BoardDataReader
{
  public:
    // Rent entries a kind needs: a City bare, with 1-4 houses and with a hotel; a Station one per
    // number of stations held. Every other kind has none.
    static constexpr int kCityRentCount = 6;
    static constexpr int kStationRentCount = 4;
    // What landing on a tax tile charges; the tile prints its "Cost", so the two must agree.
    static constexpr int kIncomeTaxCost = 200;
    static constexpr int kSuperTaxCost = 100;

    static int RentCount(GameProvix::TileTypes type);
    // The board an edition plays with N tiles per side, e.g. "boards/8Board"; empty when N is
    // neither 8 nor 9.
    static std::string ResourceName(int tilesPerSide, int skin);

    // Never throws; file names the text in messages. tilesPerSide 0 accepts either ring size.
    static BoardDataResult Parse(std::string_view text, std::string_view file, int tilesPerSide = 0);
    // Reads a built-in resource by name ("boards/8Board").
    static BoardDataResult Load(std::string_view resourceName, int tilesPerSide = 0);
    static BoardDataResult Load(int tilesPerSide, int skin);
};

} // namespace QBX::Tessera::Landvell
