// The board data reader: any text gives the board or the reason, and a board it gives keeps the
// promises the board builder leans on (ring size, rent lists per kind, corners).
#include "FuzzSupport.h"
#include "scene/BoardData.h"

using QBX::Tessera::Landvell::BoardDataReader;
using QBX::Tessera::Landvell::BoardDataResult;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    for (const int perSide : {0, 8, 9})
    {
        const BoardDataResult result = BoardDataReader::Parse(text, "fuzz.json", perSide);
        fuzz::Check(result.Ok() != !result.mError.empty(), "board and error together, or neither");
        if (!result.Ok())
        {
            continue;
        }
        const auto& board = *result.mBoard;
        fuzz::Check(board.mTilesPerSide == 8 || board.mTilesPerSide == 9, "ring size");
        fuzz::Check(perSide == 0 || board.mTilesPerSide == perSide, "the asked ring size");
        fuzz::Check(board.TileCount() == 4 * board.mTilesPerSide + 4, "tile count");
        for (int k = 0; k < 4; ++k)
        {
            fuzz::Check(board.CornerIndex(k) < board.TileCount(), "corner on the ring");
        }
        for (const auto& tile : board.mTiles)
        {
            const int rents = BoardDataReader::RentCount(tile.mType);
            fuzz::Check(static_cast<int>(tile.mRentValues.size()) == rents ||
                            (rents == 0 && tile.mRentValues.empty()),
                        "rent list of the tile's kind");
            fuzz::Check(board.FindByName(tile.mName).has_value(), "a tile found by its name");
            (void)board.GroupCount(tile.mGroup);
        }
    }
    return 0;
}
