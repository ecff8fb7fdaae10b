/*
 * Builds the ring of board tiles from a prefab and the board data, then runs what is played on top
 * of it: the intro, tips, notifications, windows, option buttons and house changes. InitBoard
 * fixes the order: SpawnTiles sizes and turns the tiles, LoadTiles writes names and prices onto
 * them, and SpawnPieces puts the pawns on tile 0. The shared state is mTiles, whose index is the
 * tile id counted round the ring from corner 0; lookups by id go through TileAt. Notifications
 * play one at a time from a queue whose head stays in place until its own completion arrives.
 * Windows that OnCloseBoardWindow can close are listed in mOpenWindows in opening order, while
 * others are simply shown and hidden.
 */
#include "scene/Board.h"

#include "common/GameSkins.h"
#include "common/LandvellConstants.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Layout.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/MovementManager.h"
#include "match/Player.h"
#include "match/Property.h"
#include "match/Tile.h"
#include "online/PhotonManager.h"
#include "scene/AuctionHouse.h"
#include "scene/BoardData.h"
#include "scene/NotificationController.h"
#include "scene/Options.h"
#include "scene/Piece.h"
#include "scene/TradeController.h"
#include "scene/UIManager.h"
#include "ui/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace QBX::Tessera::Landvell
{
namespace
{
using NotificationType = BoardNotifications::NotificationType;
using Skins = LandvellConstants::Skins;

// Accepts a reference to an object or to a component; for a component the owning object is
// switched. The branch is chosen at compile time, so the call that does not exist for a given type
// is not compiled for it. An empty reference is ignored, which lets callers pass optional scene
// parts without a check.
template <class T> void SetShown(const engine::Ref<T>& ref, bool shown)
{
    if (T* target = ref.Get())
    {
        if constexpr (std::is_same_v<T, engine::Object>)
        {
            target->SetActive(shown);
        }
        else
        {
            target->GetObject().SetActive(shown);
        }
    }
}

void SetSize(engine::Object* object, engine::Vector2 size)
{
    if (object != nullptr && object->Rect() != nullptr)
    {
        object->Rect()->sizeDelta = size;
    }
}

// Gives the object behind either kind of reference, or null when the reference is empty. The size,
// rotation and position helpers accept that null, so the layout code below can chain them without
// testing every part.
template <class T> engine::Object* ObjectOf(const engine::Ref<T>& ref)
{
    if constexpr (std::is_same_v<T, engine::Object>)
    {
        return ref.Get();
    }
    else
    {
        return ref ? &ref->GetObject() : nullptr;
    }
}

void SetWidth(engine::Object* object, float width)
{
    if (object != nullptr && object->Rect() != nullptr)
    {
        object->Rect()->sizeDelta.x = width;
    }
}

// Keeps a part upright on screen whatever its tile's rotation.
void SetWorldUpright(engine::Object* object)
{
    if (object == nullptr)
    {
        return;
    }
    const float parentZ = object->Parent() != nullptr ? object->Parent()->WorldRotationZ() : 0.0f;
    // The local angle cancels the parent's world angle: under a parent turned by -90 degrees the
    // part gets +90, and the sum on screen is 0. The parent must therefore have its final rotation
    // before this runs.
    object->SetLocalEulerAngles({0.0f, 0.0f, -parentZ});
}

void Rotate(engine::Object* object, engine::Vector3 angles)
{
    if (object != nullptr)
    {
        object->SetLocalEulerAngles(angles);
    }
}

// Exchanges the places of two parts, keeping each part's own y and z, so only x really changes
// hands... with shiftA and shiftB then added to the new x values. Both positions are read before
// either is written, otherwise the second part would receive its own position back.
void SwapPositions(engine::Object* a, engine::Object* b, float shiftA, float shiftB)
{
    if (a == nullptr || b == nullptr)
    {
        return;
    }
    const engine::Vector3 pa = a->LocalPosition();
    const engine::Vector3 pb = b->LocalPosition();
    a->SetLocalPosition({pb.x + shiftA, pb.y, pb.z});
    b->SetLocalPosition({pa.x + shiftB, pa.y, pa.z});
}

void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}

std::string Price(int amount)
{
    return LandvellConstants::Currency + std::to_string(amount);
}

// The option buttons' enabled look: interactable, and the caption at full or half opacity.
void SetButtonState(engine::Button* button, bool enabled)
{
    if (button != nullptr)
    {
        button->SetInteractable(enabled);
    }
}

void SetLabelAlpha(engine::Label* label, float alpha)
{
    if (label != nullptr)
    {
        label->SetAlpha(alpha);
    }
}
} // namespace

// ---- Building the board ----

bool Board::InitBoard(int count)
{
    // Board data exists for 8 or 9 tiles between corners, which gives rings of 36 or 40 tiles.
    // Other sizes are refused before anything is spawned.
    if (mNumberOfTilesInEachRow != 8 && mNumberOfTilesInEachRow != 9)
    {
        engine::Log::Error("Board: " + std::to_string(mNumberOfTilesInEachRow) +
                           " tiles per side has no board data; the board is not built");
        return false;
    }
    // The tiles must exist before LoadTiles, because OnLoadTile writes into the tile found at each
    // index and skips an empty slot. The pieces come last, since they are parented to tile 0 and
    // should not appear when the data was refused.
    SpawnTiles();
    if (!LoadTiles())
    {
        return false;
    }
    SpawnPieces(count);
    if (mGame != nullptr && mBoardUI.mLocalPlayerIndicator)
    {
        // The clamp keeps the index inside the seat array even when no valid local seat is set: an
        // id of -1 reads the colour of seat 0.
        const auto local =
            static_cast<std::size_t>(std::clamp(mGame->mLocalID, 0, GameManager::kMaxSeats - 1));
        mBoardUI.mLocalPlayerIndicator->SetColor(mGame->mPlayers[local].mColor);
    }
    return true;
}

// Moves the four row containers onto the lines of their corners. SpawnTiles calls this first,
// because tile positions are local to these containers: a row's tiles carry only an x offset and a
// column's tiles only a y offset.
void Board::ArrangeBoard()
{
    for (int r = 0; r < 4; ++r)
    {
        engine::Object* grid = mRowGridTransform[static_cast<std::size_t>(r)].Get();
        Tile* corner = mCornerTiles[static_cast<std::size_t>(r)].Get();
        if (grid == nullptr || corner == nullptr)
        {
            continue;
        }
        const engine::Vector3 c = corner->GetObject().LocalPosition();
        // Bottom and top rows sit at their corner's height, the columns at their corner's x.
        grid->SetLocalPosition((r % 2 == 0) ? engine::Vector3{0.0f, c.y, 0.0f}
                                            : engine::Vector3{c.x, 0.0f, 0.0f});
    }
}

// Centre of the first tile after a corner, in the row container's frame. Half the corner plus half
// a tile separates the two centres, so the edges just touch: with corner 0 at x = 450, width 100
// and tiles 100 wide, the first tile of side 0 sits at 450 - 100 = 350. An unknown region gives
// the origin.
engine::Vector2 Board::FetchTileStartAddress(int region, float width, float widthEachTile) const
{
    auto cornerPos = [this](int k)
    {
        Tile* t = mCornerTiles[static_cast<std::size_t>(k)].Get();
        return t != nullptr ? t->GetObject().LocalPosition() : engine::Vector3{};
    };
    // Here width is the corner's width, not the length of the side.
    const float half = width / 2.0f + widthEachTile / 2.0f;
    switch (region)
    {
    case 0:
        return {cornerPos(0).x - half, 0.0f};
    case 1:
        return {0.0f, cornerPos(1).y + half};
    case 2:
        return {cornerPos(2).x + half, 0.0f};
    case 3:
        return {0.0f, cornerPos(3).y - half};
    default:
        return {0.0f, 0.0f};
    }
}

// The step points against the direction of travel, because SpawnTiles subtracts it after placing
// each tile. Side 0 has a step of +w and so runs to the left, side 1 runs up, side 2 to the right
// and side 3 down. Changing a sign here without changing that subtraction would lay the side over
// its corner.
engine::Vector2 Board::FetchTileOffset(int region, float widthEachTile) const
{
    switch (region)
    {
    case 0:
        return {widthEachTile, 0.0f};
    case 1:
        return {0.0f, -widthEachTile};
    case 2:
        return {-widthEachTile, 0.0f};
    case 3:
        return {0.0f, widthEachTile};
    default:
        return {0.0f, 0.0f};
    }
}

// Sizes the parts in the tile's own unrotated frame, where x lies along the side of the board and
// y across it, so one set of numbers serves all four sides. The face is 96.6% of the tile, leaving
// the border visible: a tile 100 wide gets a face 96.6 wide. It must run before the placing
// helpers, which read these sizes back.
void Board::OnTileResize(Tile& tile, float widthEachTile, float height)
{
    const float w = widthEachTile;
    const float h = height;
    SetSize(ObjectOf(tile.mTileBackground), {0.966f * w, 0.966f * h});
    SetSize(ObjectOf(tile.mTileBorder), {w, h});
    SetSize(&tile.GetObject(), {w, h});
    SetWidth(ObjectOf(tile.mTileColor), 0.966f * w);
    SetWidth(ObjectOf(tile.mTileColorBorder), 0.966f * w);
    SetSize(ObjectOf(tile.mTileOverlay), {0.966f * w + 2.0f, h});
    SetSize(ObjectOf(tile.mTileButtonImage), {w, h});
    const float b = 0.966f * w;
    SetSize(ObjectOf(tile.mTileImage), {b / 2.0f, b / 2.0f});
    // The owner's bar spans the face at the tile's outer end, inside the face.
    if (engine::Object* owner = ObjectOf(tile.mTileOwnerColor); owner != nullptr && owner->Rect() != nullptr)
    {
        owner->Rect()->sizeDelta = {b, kOwnerBarHeight};
        // The face is centred on the tile, so its outer edge lies at -0.483 of the height. Adding
        // half the bar's height puts the bar's edge exactly on that line instead of its centre.
        owner->Rect()->anchoredPosition = {0.0f, -0.483f * h + 0.5f * kOwnerBarHeight};
    }
    // The labels run along the tile, inside its face, between the owner's bar and the colour band.
    const float top = 0.245f * h;
    const float bottom = LabelFloor(h);
    for (engine::Object* label :
         {ObjectOf(tile.mTileCityName), ObjectOf(tile.mTileValue), ObjectOf(tile.mTileName)})
    {
        // The labels are turned relative to the tile, so their width runs along the tile's height
        // and their height across its width. That is why the distance from top to bottom goes into
        // x here.
        SetSize(label, {top - bottom, b / 2.0f});
        if (label != nullptr && label->Rect() != nullptr)
        {
            label->Rect()->anchoredPosition.y = 0.5f * (top + bottom);
        }
    }
}

// Lowest point the labels may reach, measured from the tile's centre: the face's outer edge, plus
// the owner's bar, plus a margin. OnTileResize and KeepLabelsClearOfPicture share it so that both
// leave the bar uncovered.
float Board::LabelFloor(float tileHeight)
{
    return -0.483f * tileHeight + kOwnerBarHeight + kBandMargin;
}

// Runs after the swaps of SpawnTiles, because those move labels sideways and can add a shift. It
// corrects the x position and leaves size and y alone.
void Board::KeepLabelsOnFace(Tile& tile)
{
    engine::Object* face = ObjectOf(tile.mTileBackground);
    if (face == nullptr || face->Rect() == nullptr)
    {
        return;
    }
    // A label moved across the tile (the sides' swaps) is pulled back so its box stays on the
    // face, and no line of its text runs over the tile's edge onto the neighbour.
    const float half = 0.5f * face->Rect()->sizeDelta.x;
    for (engine::Object* label :
         {ObjectOf(tile.mTileCityName), ObjectOf(tile.mTileValue), ObjectOf(tile.mTileName)})
    {
        if (label == nullptr || label->Rect() == nullptr)
        {
            continue;
        }
        // The labels run along the tile, so their height lies across it.
        const float room = std::max(0.0f, half - 0.5f * label->Rect()->sizeDelta.y);
        engine::Vector3 at = label->LocalPosition();
        at.x = std::clamp(at.x, -room, room);
        label->SetLocalPosition(at);
    }
}

// Fits the row of houses and the hotel to the colour band. It reads the band's size, so
// OnTileResize must have run. The house grid is taken from the first house's parent; without
// houses the grid part is skipped, but the hotel is still placed.
void Board::PlaceHouseRow(Tile& tile, int region)
{
    engine::Object* band = ObjectOf(tile.mTileColor);
    engine::Object* grid = tile.mHousesObjects[0] ? tile.mHousesObjects[0]->Parent() : nullptr;
    if (band == nullptr || band->Rect() == nullptr)
    {
        return;
    }
    // The row lies along the band in the tile's own frame on every side, centred on it, so that
    // four houses fit inside it however the tile is turned.
    const engine::Vector3 centre = band->LocalPosition();
    const engine::Vector2 strip = band->Rect()->sizeDelta;
    if (grid != nullptr)
    {
        grid->SetLocalPosition(centre);
        if (grid->Rect() != nullptr)
        {
            grid->Rect()->sizeDelta = strip;
        }
    }
    engine::Object* hotel = tile.mHotelObject.Get();
    if (hotel == nullptr || hotel->Rect() == nullptr)
    {
        return;
    }
    // The hotel stands upright on screen, so on the columns it must fit the band's short side.
    const bool column = region == 1 || region == 3;
    // On the columns the tile is turned a quarter, so the upright hotel's width meets the band's
    // short side; x and y of the available room trade places to compare like with like.
    const engine::Vector2 room =
        column ? engine::Vector2{strip.y, strip.x} : engine::Vector2{strip.x, strip.y};
    engine::Vector2 size = hotel->Rect()->sizeDelta;
    const float margin = 2.0f * kBandMargin;
    // The 1 in the minimum means the hotel may shrink but is not enlarged, and one factor for both
    // sides keeps its proportions. If 96 by 20 remain after the margin, a 40 by 40 hotel gets
    // min(1, 2.4, 0.5) = 0.5 and becomes 20 by 20. A band smaller than the margin gives a factor
    // of 0 or less, and the size is then left as it is.
    const float fit = std::min({1.0f, (room.x - margin) / size.x, (room.y - margin) / size.y});
    if (fit > 0.0f && fit < 1.0f)
    {
        size = {size.x * fit, size.y * fit};
        hotel->Rect()->sizeDelta = size;
    }
    hotel->SetLocalPosition(centre);
}

// Reads the tile's rotation to turn the lane back to the screen's axes, so it has to run after the
// tile has been turned. Without a grid component the lane is still placed and sized, but the
// pawns' arrangement is left untouched.
void Board::PlacePawnLane(Tile& tile, int region)
{
    engine::Object* lane = tile.mTileContents.Get();
    engine::Object* face = &tile.GetObject();
    if (lane == nullptr || lane->Rect() == nullptr || face->Rect() == nullptr)
    {
        return;
    }
    auto* grid = lane->GetComponent<engine::GridLayoutGroup>();
    // Pawns stand in a lane just inside the ring, against the tile's colour band, so they never
    // cover its name or price. The lane keeps the screen's axes, so the pawns stand upright.
    // Along a row they stand three abreast (overlapping a little where the tile is narrow) with
    // a second rank behind; pawns are taller than wide, so along a column they stand two abreast
    // and three deep.
    const engine::Vector2 tileSize = face->Rect()->sizeDelta;
    const float along = 0.966f * tileSize.x;
    const engine::Vector2 cell = grid != nullptr ? grid->CellSize() : engine::Vector2{34.0f, 34.0f};
    const bool column = region == 1 || region == 3;
    const int abreast = column ? kPawnsAbreastOnColumns : kPawnsAbreastOnRows;
    // Integer division rounded up: six pawns three abreast need (6 + 2) / 3 = 2 ranks, and two
    // abreast (6 + 1) / 2 = 3 ranks.
    const int ranks = (kMaxPawnsOnTile + abreast - 1) / abreast;
    const float depthCell = column ? cell.x : cell.y;
    // Neighbouring ranks overlap, so one overlap is taken off for each gap between them. Two ranks
    // of 34 with an overlap of 10 would be 68 - 10 = 58 deep.
    const float depth = ranks * depthCell - (ranks - 1) * kPawnLaneOverlap;
    // Half the tile plus half the lane puts the lane's near edge on the tile's inner edge. The
    // offset is in the tile's turned frame, so the same expression points towards the middle of
    // the board on all four sides.
    lane->SetLocalPosition({0.0f, 0.5f * tileSize.y + 0.5f * depth, 0.0f});
    lane->SetLocalEulerAngles({0.0f, 0.0f, -face->LocalEulerAngles().z});
    // The lane itself is turned back to the screen, so on a column its depth is horizontal and its
    // length vertical, the reverse of a row.
    lane->Rect()->sizeDelta = column ? engine::Vector2{depth, along} : engine::Vector2{along, depth};
    if (grid == nullptr)
    {
        return;
    }
    const float alongCell = column ? cell.y : cell.x;
    // Negative spacing that makes the cells overlap just enough to fit the tile's length; it stays
    // 0 when they fit already. Three cells of 34 need 102, so a lane of 96.6 gives (96.6 - 102) /
    // 2 = -2.7 for each of the two gaps. The check on abreast avoids dividing by zero for a single
    // file.
    const float squeeze = abreast > 1 ? std::min(0.0f, (along - abreast * alongCell) / (abreast - 1)) : 0.0f;
    if (column)
    {
        // Two abreast against the tile first, then the next rank further in.
        grid->SetConstraint(engine::GridConstraint::FixedRowCount, abreast);
        grid->SetStartAxis(engine::GridAxis::Vertical);
        grid->SetSpacing({-kPawnLaneOverlap, squeeze});
        grid->SetStartCorner(region == 1 ? engine::GridCorner::UpperLeft : engine::GridCorner::UpperRight);
        grid->SetChildAlignment(region == 1 ? engine::Alignment::MiddleLeft : engine::Alignment::MiddleRight);
    }
    else
    {
        grid->SetConstraint(engine::GridConstraint::FixedColumnCount, abreast);
        grid->SetStartAxis(engine::GridAxis::Horizontal);
        grid->SetSpacing({squeeze, -kPawnLaneOverlap});
        // The start corner is the one against the tile, so the first rank fills next to it. Side 0
        // is at the bottom of the board and fills from below, side 2 is at the top and fills from
        // above; the columns do the same from the left and the right.
        grid->SetStartCorner(region == 0 ? engine::GridCorner::LowerLeft : engine::GridCorner::UpperLeft);
        grid->SetChildAlignment(region == 0 ? engine::Alignment::LowerCenter
                                            : engine::Alignment::UpperCenter);
    }
}

// Shortens the labels of a tile that shows a picture. It needs the sizes from OnTileResize and the
// picture's final active state, so OnLoadTile calls it at its end. City tiles hide their picture
// and keep the longer labels.
void Board::KeepLabelsClearOfPicture(Tile& tile)
{
    engine::Object* face = &tile.GetObject();
    engine::Object* image = ObjectOf(tile.mTileImage);
    if (face->Rect() == nullptr || image == nullptr || image->Rect() == nullptr || !image->ActiveSelf())
    {
        return;
    }
    // The text takes the part of the tile below the picture, so the two never overlap.
    const float h = face->Rect()->sizeDelta.y;
    const float bottom = LabelFloor(h);
    // The picture's lower edge, less a gap of 2 units, becomes the new upper limit of the text.
    const float top = image->Rect()->anchoredPosition.y - 0.5f * image->Rect()->sizeDelta.y - 2.0f;
    // When the picture reaches down to the label floor no space is left, and the labels keep the
    // size they had. Written as a negated comparison, the test also stops on a value that is not a
    // number.
    if (!(top > bottom))
    {
        return;
    }
    for (engine::Object* label :
         {ObjectOf(tile.mTileCityName), ObjectOf(tile.mTileValue), ObjectOf(tile.mTileName)})
    {
        if (label != nullptr && label->Rect() != nullptr)
        {
            label->Rect()->sizeDelta.x = top - bottom;
            label->Rect()->anchoredPosition.y = 0.5f * (top + bottom);
        }
    }
}

// Creates the tiles between the corners and gives every slot its ring index. With n tiles per side
// the corners sit at multiples of n + 1: for n = 8 they are 0, 9, 18 and 27, and side 1 holds 10
// to 17. The first pass places and turns the tiles; the second sets the parts upright, which works
// only once the turning is done.
void Board::SpawnTiles()
{
    const int n = mNumberOfTilesInEachRow;
    const int count = 4 * n + 4;
    mTiles.assign(static_cast<std::size_t>(count), engine::Ref<Tile>());
    ArrangeBoard();

    Tile* corner0 = mCornerTiles[0].Get();
    const float cw = (corner0 != nullptr && corner0->GetObject().Rect() != nullptr)
                         ? corner0->GetObject().Rect()->sizeDelta.x
                         : 0.0f;
    const float x0 = corner0 != nullptr ? corner0->GetObject().LocalPosition().x : 0.0f;
    // Corner centres lie twice |x0| apart, and half a corner at each end is not available to the
    // tiles. With x0 = 450, corners 100 wide and n = 8 this gives (900 - 100) / 8 = 100 per tile.
    // The formula relies on a square board centred on the origin.
    const float we = (2.0f * std::fabs(x0) - cw) / static_cast<float>(n);
    const auto skin = LandvellConstants::Skin;

    for (int r = 0; r < 4; ++r)
    {
        const int cornerIndex = r * (n + 1);
        if (Tile* corner = mCornerTiles[static_cast<std::size_t>(r)].Get())
        {
            mTiles[static_cast<std::size_t>(cornerIndex)] = corner;
            corner->mTileID = cornerIndex;
        }
        engine::Object* grid = mRowGridTransform[static_cast<std::size_t>(r)].Get();
        engine::Vector2 position = FetchTileStartAddress(r, cw, we);
        const engine::Vector2 step = FetchTileOffset(r, we);
        if (!mTilePrefab || grid == nullptr)
        {
            // A side without its container, or a board without a prefab, leaves empty slots in
            // mTiles. The vector keeps its full length, so the indices of the other sides do not
            // move.
            continue;
        }
        for (int i = cornerIndex + 1; i <= cornerIndex + n; ++i)
        {
            engine::Object* object = engine::Object::Instantiate(*mTilePrefab, grid);
            object->SetActive(true);
            Tile* tile = object->GetComponent<Tile>();
            if (tile == nullptr)
            {
                continue;
            }
            // Listeners are not cloned with their targets, so each tile binds its own tap.
            tile->BindButton();
            // Sizing comes first: the label swaps, the house row and the pawn lane below all start
            // from the sizes and positions set here.
            OnTileResize(*tile, we, cw);
            object->SetLocalPosition({position.x, position.y, 0.0f});
            position -= step;

            engine::Object* houseGrid = tile->mHousesObjects[0] ? tile->mHousesObjects[0]->Parent() : nullptr;
            engine::Object* city = ObjectOf(tile->mTileCityName);
            engine::Object* value = ObjectOf(tile->mTileValue);
            engine::Object* name = ObjectOf(tile->mTileName);
            auto rotateLabels = [&](engine::Vector3 angles)
            {
                for (engine::Object* label : {city, name, value})
                {
                    Rotate(label, angles);
                }
            };
            switch (r)
            {
            case 0:
                // Going to the front of the sibling list for each new tile leaves sides 0, 1 and 3
                // in reverse ring order within their container; side 2 keeps ring order.
                object->SetAsFirstSibling();
                break;
            case 1:
                object->SetAsFirstSibling();
                Rotate(object, mAngleNegativeRight);
                break;
            case 2:
                Rotate(object, mAngle180);
                // The tile is turned by half a circle here, so its labels receive a turn of their
                // own, and the city name and the value change places. Side 3 does the same with
                // its own turn, and the shifts depend on the skin.
                rotateLabels(mAngleNegativeRight);
                if (skin == Skins::Quarnet)
                {
                    SwapPositions(city, value, 6.0f, 6.0f);
                }
                else
                {
                    SwapPositions(city, value, 0.0f, 0.0f);
                }
                // Turned with its tile the row would read right to left on screen.
                Rotate(houseGrid, mAngle180);
                break;
            case 3:
                object->SetAsFirstSibling();
                rotateLabels(mAngleNegativeRight);
                Rotate(object, mAngleRight);
                if (skin == Skins::Provix || skin == Skins::Quarnet || skin == Skins::Velmora)
                {
                    SwapPositions(city, value, 0.0f, 0.0f);
                }
                else
                {
                    SwapPositions(city, value, 6.0f, 0.0f);
                }
                Rotate(ObjectOf(tile->mConstructionObject), mAngle180);
                Rotate(ObjectOf(tile->mDestructionObject), mAngle180);
                break;
            default:
                break;
            }
            // These three calls follow the turn and the swaps on purpose. The first pulls in
            // labels that a swap pushed out, the second centres the houses on the band, and the
            // third reads the tile's final angle.
            KeepLabelsOnFace(*tile);
            PlaceHouseRow(*tile, r);
            PlacePawnLane(*tile, r);
            // A local angle of zero makes this mark turn with its tile, unlike the parts that the
            // second pass sets upright.
            Rotate(ObjectOf(tile->mTileMortgagedIndicator), mAngleZero);
            mTiles[static_cast<std::size_t>(i)] = tile;
            tile->mID = i;
        }
    }

    for (int i = 0; i < count; ++i)
    {
        Tile* tile = mTiles[static_cast<std::size_t>(i)].Get();
        if (tile == nullptr)
        {
            continue;
        }
        tile->mTileID = i;
        tile->GetObject().SetName(std::to_string(i));
        // Corner tiles are placed in the scene and were not turned above, so they keep their own
        // layout.
        if (i % (n + 1) == 0)
        {
            continue;
        }
        // Measured against the parent's world angle, this includes both the tile's turn and the
        // extra half turn of the house grid on side 2. Done in the first pass before those turns,
        // the parts would end up tilted.
        SetWorldUpright(ObjectOf(tile->mTileImage));
        for (const auto& house : tile->mHousesObjects)
        {
            SetWorldUpright(house.Get());
        }
        SetWorldUpright(ObjectOf(tile->mHouseVFX));
        SetWorldUpright(ObjectOf(tile->mHotelVFX));
        SetWorldUpright(tile->mHotelObject.Get());
        // Integer division gives the side: with n = 8, tile 13 is on side 13 / 9 = 1. The corners,
        // which start each group of nine, were skipped above.
        const int region = i / (n + 1);
        for (engine::Object* clip : {ObjectOf(tile->mHouseVFX), ObjectOf(tile->mHotelVFX)})
        {
            if (clip != nullptr && region == 1)
            {
                clip->SetLocalPosition({-12.0f, -12.0f, 0.0f});
            }
            else if (clip != nullptr && region == 3)
            {
                clip->SetLocalPosition({12.0f, -12.0f, 0.0f});
            }
        }
    }
}

// Picks the picture list of the current skin, or null for an index without one, in which case the
// tiles keep the prefab's pictures. The lists share one order, used by OnLoadTile: 0 chance, 1
// station, 2 chest, 3 income tax, 4 electric, 5 super tax, 6 water, 7 go, 8 jail, 9 restroom, 10
// go to jail.
const std::vector<std::string>* Board::SpecialTileSprites() const
{
    switch (QbxUiFramework::GameSkinData::CurrentSkinIndex())
    {
    case 0:
        return &mSpecialTileSprites;
    case 1:
        return &mSpecialTileSprites_Halvane;
    case 2:
        return &mSpecialTileSprites_Ravenor;
    case 3:
        return &mSpecialTileSprites_Quarnet;
    case 4:
        return &mSpecialTileSprites_Velmora_ZVQ;
    case 5:
        return &mSpecialTileSprites_Tarskel;
    default:
        return nullptr;
    }
}

// Reads the data for this board size and skin, appends one price record per tile to the game and
// fills in the matching tile. The position of a record equals its tile id only if the game's list
// is empty at the start, and GetTileValue depends on that.
bool Board::LoadTiles()
{
    const auto result =
        BoardDataReader::Load(mNumberOfTilesInEachRow, static_cast<int>(LandvellConstants::Skin));
    if (!result.Ok())
    {
        // Refused data builds nothing: a half-read board would hand the rules wrong prices.
        engine::Log::Error("Board: " + result.mError);
        return false;
    }
    // The counts are added up again by OnLoadTile for every city, so they start from zero at each
    // load.
    mTileGroupCounts.fill(0);
    const BoardData& data = *result.mBoard;
    for (int i = 0; i < data.TileCount(); ++i)
    {
        const BoardTileData& element = data.mTiles[static_cast<std::size_t>(i)];
        if (mGame != nullptr)
        {
            // The price record, appended in ring order: its position is its tile id.
            mGame->mProperties.emplace_back(element);
        }
        OnLoadTile(element, i);
    }
    return true;
}

// Turns one data entry into a tile: type, labels, picture and starting owner. It relies on
// SpawnTiles for the tile and its sizes. The tile starts in the bank's ownership and without a
// group, and only the city branch assigns a group. A type name that matches no branch leaves the
// tile type as it was.
void Board::OnLoadTile(const BoardTileData& element, int index)
{
    Tile* tile = TileAt(index);
    if (tile == nullptr)
    {
        return;
    }
    tile->mTileID = index;
    tile->mGame = mGame;
    tile->mTileOwner = GameProvix::Owner::Banker;
    tile->mGroup = GameProvix::Group::None;

    const std::vector<std::string>* sprites = SpecialTileSprites();
    // Sets a picture only if the skin has a list, the list is long enough and the tile has an
    // image, so a shorter list leaves the prefab's picture in place instead of reading past the
    // end.
    auto picture = [&](int entry)
    {
        if (sprites != nullptr && entry < static_cast<int>(sprites->size()) && tile->mTileImage)
        {
            tile->mTileImage->SetSprite((*sprites)[static_cast<std::size_t>(entry)]);
        }
    };
    const auto skin = LandvellConstants::Skin;
    const std::string& type = element.mTypeName;
    using TT = GameProvix::TileTypes;

    if (type == "City")
    {
        const GameProvix::Group group = Property::FetchGroup(element.mGroupName);
        SetLabel(tile->mTileCityName, element.mName);
        SetLabel(tile->mTileValue, Price(element.mBuyout));
        SetLabel(tile->mConstructionValue, Price(element.mConstruction));
        // The amount shown for taking a house down is half the building price, rounded down by
        // integer division: 50 shows 25 and 75 shows 37.
        SetLabel(tile->mDestructionValue, Price(element.mConstruction / 2));
        tile->mGroup = group;
        tile->mTileType = TT::City;
        SetShown(tile->mTileName, false);
        // The group doubles as an index into the colours and the counts. The unsigned conversion
        // lets one upper bound check reject a negative value too.
        const auto g = static_cast<std::size_t>(group);
        if (tile->mTileColor && g < mGroupColors.size())
        {
            tile->mTileColor->SetColor(mGroupColors[g]);
        }
        SetShown(tile->mTileImage, false);
        if (g < mTileGroupCounts.size())
        {
            // Counts the cities of each colour group; GetGroupCounts hands this out as the number
            // of tiles that make up the group.
            ++mTileGroupCounts[g];
        }
    }
    else if (type == "Chance" || type == "CommunityChest")
    {
        const bool chance = type == "Chance";
        picture(chance ? 0 : 2);
        SetShown(tile->mTileValue, false);
        SetShown(tile->mTileColor, false);
        SetShown(tile->mTileCityName, false);
        SetLabel(tile->mTileName, chance ? "CHANCE" : "CHEST");
        tile->mTileType = chance ? TT::Chance : TT::CommunityChest;
        if (skin == Skins::Velmora)
        {
            SetShown(tile->mTileName, false);
            if (engine::Object* image = ObjectOf(tile->mTileImage))
            {
                image->SetLocalPosition({0.0f, 0.0f, 0.0f});
                image->SetLocalScale(engine::Vector3::Scale(image->LocalScale(), {1.5f, 1.5f, 1.5f}));
            }
        }
    }
    else if (type == "IncomeTax" || type == "SuperTax")
    {
        const bool income = type == "IncomeTax";
        picture(income ? 3 : 5);
        SetShown(tile->mTileColor, false);
        SetShown(tile->mTileName, false);
        SetLabel(tile->mTileCityName, income ? "INCOME TAX" : "SUPER TAX");
        SetLabel(tile->mTileValue, "PAY " + Price(element.mCost));
        tile->mTileType = income ? TT::IncomeTax : TT::SuperTax;
    }
    else if (type == "Station" || type == "ElectricCompany" || type == "Waterworks")
    {
        const int entry = type == "Station" ? 1 : (type == "ElectricCompany" ? 4 : 6);
        picture(entry);
        SetShown(tile->mTileName, false);
        SetShown(tile->mTileColor, false);
        SetLabel(tile->mTileCityName,
                 type == "Station" ? "STATION" : (type == "ElectricCompany" ? "ELECTRIC" : "WATER"));
        SetLabel(tile->mTileValue, Price(element.mBuyout));
        tile->mTileType = type == "Station"
                              ? TT::Station
                              : (type == "ElectricCompany" ? TT::ElectricCompany : TT::Waterworks);
    }
    else if (type == "Go")
    {
        tile->mTileType = TT::Go;
        picture(7);
    }
    else if (type == "Jail")
    {
        tile->mTileType = TT::Jail;
        picture(8);
    }
    else if (type == "Restroom")
    {
        tile->mTileType = TT::Restroom;
        picture(9);
    }
    else if (type == "GotoJail")
    {
        tile->mTileType = TT::GotoJail;
        picture(10);
    }
    const TT t = tile->mTileType;
    // These are the types that show a picture together with labels. Cities have no picture and the
    // corner types have no labels set here, so neither needs the adjustment.
    if (t == TT::Chance || t == TT::CommunityChest || t == TT::IncomeTax || t == TT::SuperTax ||
        t == TT::Station || t == TT::ElectricCompany || t == TT::Waterworks)
    {
        KeepLabelsClearOfPicture(*tile);
    }
}

// Creates one pawn per seat on tile 0 and links the two both ways: the seat holds its piece, and
// the piece knows its owner and the game. Without a prefab, a start tile or a game nothing is
// created, and seats then have no piece.
void Board::SpawnPieces(int count)
{
    Tile* start = TileAt(0);
    if (!mPiecePrefab || start == nullptr || mGame == nullptr)
    {
        return;
    }
    // The pawn lane is the preferred parent, as its grid arranges the pawns; without one they are
    // put directly on the tile.
    engine::Object* parent = start->mTileContents ? start->mTileContents.Get() : &start->GetObject();
    // The count indexes the fixed seat and colour arrays below, so it is limited to the number of
    // seats; a negative count creates none.
    count = std::clamp(count, 0, GameManager::kMaxSeats);
    for (int i = 0; i < count; ++i)
    {
        engine::Object* object = engine::Object::Instantiate(*mPiecePrefab, parent);
        object->SetActive(true);
        auto* piece = object->GetComponent<Piece>();
        if (piece == nullptr)
        {
            continue;
        }
        Player& seat = mGame->mPlayers[static_cast<std::size_t>(i)];
        seat.mPiece = piece;
        if (piece->pieceColor)
        {
            piece->pieceColor->SetColor(mGame->mPlayerColor[static_cast<std::size_t>(i)]);
        }
        piece->mGame = mGame;
        // The seat number is used directly as the owner value, so the owner enumeration must list
        // the seats first and in order from 0.
        piece->PieceOwner = static_cast<GameProvix::Owner>(i);
        // PlayPiece adds the roll to this id, so it has to match the tile the pawn is standing on.
        piece->mTileID = 0;
        object->SetName("Player" + std::to_string(i + 1));
        object->SetLocalPosition(mVectZero);
        object->SetLocalEulerAngles(mAngleZero);
    }
}

// ---- The intro ----

void Board::Animate(engine::Object* object, engine::Vector3 scale, float time)
{
    if (object != nullptr)
    {
        engine::Tween::Scale(object, scale, time).SetEase(engine::Ease::Linear);
    }
}

// Starts two tasks that run side by side: one grows the tiles, the other the buttons. The
// completion belongs to the tile task alone, so the game goes on when that one ends, without
// waiting for the buttons.
void Board::AnimateSpawn(int tileDataCount, AnimateComplete animateComplete)
{
    SetShown(mBoardUI.mInitGameScreen, true);
    StartTask(AnimateTilesSpawn(tileDataCount, std::move(animateComplete)));
    StartTask(AnimatePlayerOptions());
}

// Grows one tile every 0.1 seconds, then counts down in four steps of 0.4 seconds. For 36 tiles
// that is 3.6 + 1.6 = 5.2 seconds before the completion is called. The completion is taken by
// value, because the task outlives the call that started it.
engine::Task Board::AnimateTilesSpawn(int tileDataCount, AnimateComplete animateComplete)
{
    const std::vector<std::string> texts = {
        "Setting Up Economy",
        LandvellConstants::Skin == Skins::Provix ? "Planning Construction Architecture"
                                                 : "Planning Structure",
        "Shipping Materials",
        "Laying Roads",
        "Electrifying Streets",
        "Electing Mayor",
        "Funding Banks",
        "Opening For Provix",
    };
    std::size_t next = 0;
    for (int i = 0; i < tileDataCount; ++i)
    {
        if (Tile* tile = TileAt(i))
        {
            Animate(&tile->GetObject(), mVectOne, 0.1f);
        }
        // A new line appears with every fifth tile. The eight lines fall on tiles 0, 5, 10 and so
        // on up to 35, so the last one still appears on a ring of 36, and the bound on next stops
        // the list there on a ring of 40.
        if (i % 5 == 0 && next < texts.size())
        {
            SetLabel(mBoardUI.mInitLoadingText, texts[next++]);
        }
        co_await engine::Wait(0.1f);
    }
    AnimateSpecialCards();
    for (const char* text :
         {"Waking Up Players", "Game Starting in \n3", "Game Starting in \n2", "Game Starting in \n1"})
    {
        SetLabel(mBoardUI.mInitLoadingText, text);
        co_await engine::Wait(0.4f);
    }
    SetShown(mBoardUI.mInitGameScreen, false);
    if (animateComplete)
    {
        animateComplete();
    }
}

void Board::AnimateSpecialCards()
{
    Animate(mBoardUI.mChanceCards.Get(), mVectOne, 0.1f);
    Animate(mBoardUI.mCommuntyCards.Get(), mVectOne, 0.1f);
}

// Lets the eight buttons appear one after the other: each goes to an intermediate scale and then
// to full size, 0.1 seconds apiece, so the roll button starts after about 1.6 seconds. A null
// entry is ignored by Animate but still uses up its time.
engine::Task Board::AnimatePlayerOptions()
{
    const std::vector<engine::Object*> buttons = {
        mBoardUI.mMenuButton.Get(),         ObjectOf(mBoardUI.mBuildButton),  ObjectOf(mBoardUI.mSellButton),
        ObjectOf(mBoardUI.mMortgageButton), ObjectOf(mBoardUI.mRedeemButton), ObjectOf(mBoardUI.mTradeButton),
        ObjectOf(mBoardUI.mLogButton),      ObjectOf(mBoardUI.mChatButton)};
    for (engine::Object* button : buttons)
    {
        // Looked up again after each wait: a button may be gone by then.
        Animate(button, {mVectMidPoint.x, mVectMidPoint.y, 0.0f}, 0.1f);
        co_await engine::Wait(0.1f);
        Animate(button, mVectOne, 0.1f);
        co_await engine::Wait(0.1f);
    }
    Animate(mBoardUI.mRollObject.Get(), {mVectRollObjectSize.x, mVectRollObjectSize.y, 0.0f}, 0.1f);
    co_await engine::Wait(0.3f);
    Animate(mBoardUI.mRollObject.Get(), mVectOne, 0.2f);
}

// ---- Tips ----

std::string Board::TipText(Tips tip)
{
    switch (tip)
    {
    case Tips::RollDice:
        return "Roll the dice";
    case Tips::MakeADecision:
        return "Make a decision";
    case Tips::TurnComplete:
        return "Tap Done to end your turn";
    case Tips::InDebt:
        return "You cannot roll until you repay the bank. (Sell/Mortgage)";
    case Tips::LostGame:
        return "You declared bankruptcy.";
    default:
        return "";
    }
}

// Refines the fixed text with the state of the match at the moment of the call. A running series
// of doubles changes the roll tip, and a purchase that cannot be paid changes the decision tip; in
// other cases the text of TipText is used.
std::string Board::TipTextNow(Tips tip) const
{
    if (mGame != nullptr && tip == Tips::RollDice && mGame->mDoublesCount > 0)
    {
        return "Doubles! Roll again";
    }
    if (mGame != nullptr && tip == Tips::MakeADecision && mGame->mCardManager &&
        mGame->mCardManager->mOptions)
    {
        const Options& options = *mGame->mCardManager->mOptions;
        bool shown = false;
        bool buyable = false;
        for (engine::Object* button :
             {options.mBuySiteButton.Get(), options.mBuyStationButton.Get(), options.mBuyUtilityButton.Get()})
        {
            if (button != nullptr && button->ActiveSelf())
            {
                shown = true;
                const engine::Button* b = button->GetComponent<engine::Button>();
                buyable = buyable || (b != nullptr && b->Interactable());
            }
        }
        // Needs a buy button on screen with none of those shown being pressable. If no buy button
        // is shown, the decision is about something else and the general text stays.
        if (shown && !buyable)
        {
            return "Not enough money to buy: auction it";
        }
    }
    return TipText(tip);
}

// Records the tip in each case, but writes it out only during the local player's turn. The empty
// tip is handled before the turn check, so a text can still be cleared after the turn has passed
// on.
void Board::ShowTip(Tips tip)
{
    CurrentTip = tip;
    if (tip == Tips::None)
    {
        StopTask(mTipTask);
        mTipTask = {};
        SetLabel(mBoardUI.mTipLabel, "");
        return;
    }
    if (mGame == nullptr || !mGame->IsLocalPlayerTurn())
    {
        return;
    }
    // The running text is stopped first; two tasks writing to the same label would overwrite each
    // other's letters.
    StopTask(mTipTask);
    mTipTask = StartTask(AnimateTip(TipTextNow(tip)));
}

// Types the text by about one character per frame, since each wait lasts one frame's time. The
// text is taken by value: ShowTip passes a temporary, which would be gone after the first wait if
// this held a reference.
engine::Task Board::AnimateTip(std::string tipText)
{
    SetLabel(mBoardUI.mTipLabel, "");
    std::string shown;
    for (char c : tipText)
    {
        shown.push_back(c);
        SetLabel(mBoardUI.mTipLabel, shown);
        co_await engine::Wait(engine::Time::deltaTime);
    }
}

// ---- Reset ----

void Board::OnResetBoardUI()
{
    const BoardUI& ui = mBoardUI;
    for (const auto* window :
         {&ui.mLogWindow, &ui.mTradeOfferWindow, &ui.mTradeDecisionWindow, &ui.mAuctionHouseWindow,
          &ui.mForSaleWindow, &ui.mMortgageWindow, &ui.mRedeemWindow, &ui.mPayOrTakeChanceWindow,
          &ui.mBuildWindow, &ui.mSellWindow, &ui.mInJailWindow, &ui.mTradedMortgagedAssetsWindow,
          &ui.mInvalidTradeWindow, &ui.mInsufficientMoneyWindow, &ui.mBankruptcyOrRepayWindow,
          &ui.mChatWindow, &ui.mForSaleOtherOverlay})
    {
        SetShown(*window, false);
    }
    for (NotificationController* panel : mBoardNotifications.All())
    {
        if (panel != nullptr)
        {
            SetShown(panel->mObject, false);
        }
    }
    if (mGame != nullptr && mGame->mCardManager && mGame->mCardManager->mOptions)
    {
        SetShown(mGame->mCardManager->mOptions->mTurnComplete, false);
    }
    engine::Invoke(*this, "AfterAllCanvasLoad", 1.0f, [this] { AfterAllCanvasLoad(); });
}

// Places the five property windows and the notification panels on the centre of the board. World
// positions are used because these objects do not have to share a parent with the board's
// background.
void Board::AfterAllCanvasLoad()
{
    engine::Object* centre = mBoardUI.mBoardBackgroundTransform.Get();
    if (centre == nullptr)
    {
        return;
    }
    const engine::Vector3 position = centre->Position();
    for (engine::Object* window :
         {mBoardUI.mBuildWindow.Get(), mBoardUI.mSellWindow.Get(), mBoardUI.mMortgageWindow.Get(),
          mBoardUI.mRedeemWindow.Get(), mBoardUI.mForSaleWindow.Get()})
    {
        if (window != nullptr)
        {
            window->SetPosition(position);
        }
    }
    for (NotificationController* panel : mBoardNotifications.All())
    {
        if (panel != nullptr && panel->mObject)
        {
            panel->mObject->SetPosition(position);
        }
    }
}

// ---- Queries ----

Tile* Board::TileAt(int tileID) const
{
    if (tileID < 0 || tileID >= static_cast<int>(mTiles.size()))
    {
        return nullptr;
    }
    return mTiles[static_cast<std::size_t>(tileID)].Get();
}

int Board::GetGroupCounts(int groupIndex) const
{
    if (groupIndex < 0 || groupIndex >= static_cast<int>(mTileGroupCounts.size()))
    {
        return 0;
    }
    return mTileGroupCounts[static_cast<std::size_t>(groupIndex)];
}

// Reads the label back, not the data, so it returns what is shown: a city's name, but also STATION
// or INCOME TAX. Tiles without the label give an empty string.
std::string Board::GetCityName(int tileID) const
{
    Tile* tile = TileAt(tileID);
    return tile != nullptr && tile->mTileCityName ? tile->mTileCityName->Text() : std::string();
}

// OnLoadTile writes this label only for chance and chest tiles. On other types it still holds the
// prefab's text, so GetCityName is the one to use for cities, stations and utilities.
std::string Board::GetTileName(int tileID) const
{
    Tile* tile = TileAt(tileID);
    return tile != nullptr && tile->mTileName ? tile->mTileName->Text() : std::string();
}

// The buying price, taken from the linked card if there is one and otherwise from the price record
// with the same index. An id outside both gives 0.
int Board::GetTileValue(int tileID) const
{
    Tile* tile = TileAt(tileID);
    if (tile != nullptr && tile->mCard && tile->mCard->mProperty != nullptr)
    {
        return tile->mCard->mProperty->mBuyout;
    }
    // Before the cards are linked the price record answers the same.
    if (mGame != nullptr && tileID >= 0 && tileID < static_cast<int>(mGame->mProperties.size()))
    {
        return mGame->mProperties[static_cast<std::size_t>(tileID)].mBuyout;
    }
    return 0;
}

bool Board::IsACityTile(int tileID) const
{
    Tile* tile = TileAt(tileID);
    return tile != nullptr && tile->mTileType == GameProvix::TileTypes::City;
}

bool Board::IsAStationTile(int tileID) const
{
    Tile* tile = TileAt(tileID);
    return tile != nullptr && tile->mTileType == GameProvix::TileTypes::Station;
}

// True for the tile types that can be bought: cities, stations and the two utilities. Chance, tax
// and corner tiles give false.
bool Board::IsAPropertyTile(int tileID) const
{
    Tile* tile = TileAt(tileID);
    if (tile == nullptr)
    {
        return false;
    }
    using TT = GameProvix::TileTypes;
    const TT t = tile->mTileType;
    return t == TT::City || t == TT::Station || t == TT::ElectricCompany || t == TT::Waterworks;
}

// Loading gives every tile to the bank, including corners and chance tiles, so true does not yet
// mean the tile is for sale; for that it has to be combined with IsAPropertyTile.
bool Board::IsBankOwned(int tileID) const
{
    Tile* tile = TileAt(tileID);
    return tile != nullptr && tile->mTileOwner == GameProvix::Owner::Banker;
}

// ---- Notification queue ----

void Board::AddNotification(BoardNotifications::NotificationType type, Player* player1, Player* player2,
                            Card* card, int cost, std::string text, engine::ClipPlayer* vfxClip,
                            std::vector<int> extraParams)
{
    NotificationDetails details;
    details.type = type;
    details.player1 = player1;
    details.player2 = player2;
    details.card = card;
    details.cost = cost;
    details.text = std::move(text);
    details.clip = vfxClip;
    details.additionalOpts = std::move(extraParams);
    mNotificationQueue.push_back(std::move(details));
    if (!mIsPlayingNotification && mNotificationQueue.size() == 1)
    {
        PlayNotification();
    }
}

// Plays the front entry without removing it. Whatever the branch, the play must end in exactly one
// accepted completion: a panel calls done, a clip's stop notice leads to CompletePlay, and a
// missing part calls done at once. A branch that did none of these would hold up the queue for
// good.
void Board::PlayNotification()
{
    if (mNotificationQueue.empty())
    {
        return;
    }
    mIsPlayingNotification = true;
    // The number identifies this play. If play 7 has ended and play 8 is running, a late
    // completion carrying 7 no longer matches mPlaySerial and is dropped by CompletePlay.
    const std::uint64_t serial = mNextSerial++;
    mPlaySerial = serial;
    // Copied, not referenced: done can run before this function returns, and it pops the front
    // entry, which would leave a reference pointing at a removed element.
    const NotificationDetails head = mNotificationQueue.front();
    if (mGame != nullptr && mGame->mCardManager)
    {
        mGame->mCardManager->ClosePreview();
    }
    // Each play hands out a completion bound to itself: a second call of it, or a late one from a
    // panel that was shown again, cannot end the play behind it.
    engine::Ref<Board> self(this);
    NotificationComplete done = [self, serial]
    {
        if (Board* board = self.Get())
        {
            board->CompletePlay(serial);
        }
    };
    const std::string name1 = head.player1 != nullptr ? head.player1->mName : std::string();
    const engine::Color color1 = head.player1 != nullptr ? head.player1->mColor : engine::Color::White();
    const std::string name2 = head.player2 != nullptr ? head.player2->mName : std::string();
    const engine::Color color2 = head.player2 != nullptr ? head.player2->mColor : engine::Color::White();
    const BoardNotifications& n = mBoardNotifications;
    auto panel = [&](const engine::Ref<NotificationController>& ref) -> NotificationController*
    {
        NotificationController* p = ref.Get();
        if (p == nullptr)
        {
            // A panel the scene lacks must not stall the queue behind it.
            engine::Log::Warning("Board: a notification panel is missing; the notification is skipped");
            // This can finish the play and start the next one before returning. The caller then
            // gets null and leaves the switch, so nothing after this point may assume that the
            // current play is still this one.
            done();
        }
        return p;
    };

    switch (head.type)
    {
    case NotificationType::BoughtSite:
        if (auto* p = panel(n.mBoughtSite))
        {
            p->ShowBoughtSite(this, name1, color1, head.cost, head.card, head.text, done);
        }
        break;
    case NotificationType::PaidRent:
        if (auto* p = panel(n.mPaidRent))
        {
            p->ShowPaidRent(this, name1, color1, head.cost, name2, color2, done);
        }
        break;
    case NotificationType::PaidOffDebt:
        if (auto* p = panel(n.mPaidOffDebt))
        {
            p->ShowPaidOffDebt(this, name1, color1, done);
        }
        break;
    case NotificationType::Overspeeding:
        if (auto* p = panel(n.mOverspeeding))
        {
            p->ShowOverspeeding(this, name1, color1, done);
        }
        break;
    case NotificationType::GoToJail:
        if (auto* p = panel(n.mGoToJail))
        {
            p->ShowGoToJail(this, name1, color1, done);
        }
        break;
    case NotificationType::JustVisiting:
        if (auto* p = panel(n.mJustVisiting))
        {
            p->ShowJustVisiting(this, name1, color1, done);
        }
        break;
    case NotificationType::PaidTax:
        if (auto* p = panel(n.mPaidTax))
        {
            p->ShowTaxPaid(this, name1, color1, head.cost, done);
        }
        break;
    case NotificationType::Salary:
    case NotificationType::TradeAccepted:
    case NotificationType::TradeDeclined:
    {
        if (AudioManager* audio = AudioManager::instance.Get())
        {
            if (head.type == NotificationType::Salary)
            {
                audio->PlaySuccess();
            }
            else if (head.type == NotificationType::TradeAccepted)
            {
                audio->PlayTradeAccepted();
            }
            else
            {
                audio->PlayTradeDeclined();
            }
        }
        engine::ClipPlayer* clip = head.clip.Get();
        // Without a clip there is no stop notice to wait for. The sound above has been started
        // anyway, and the queue moves on immediately.
        if (clip == nullptr)
        {
            done();
            break;
        }
        clip->GetObject().SetActive(true);
        // Both clip branches share one record of the clip being listened to. The previous listener
        // is removed before the record is overwritten, as its id would otherwise be lost and it
        // could not be removed later.
        if (mListenedClip && mClipListenerId != 0)
        {
            mListenedClip->RemoveStopListener(mClipListenerId);
        }
        mListenedClip = clip;
        mClipListenerId = clip->AddStopListener(
            [self, serial](engine::ClipPlayer& stopped)
            {
                // A stop notice left over from an earlier play fails this comparison and so cannot
                // end the current one.
                if (Board* board = self.Get(); board != nullptr && board->mPlaySerial == serial)
                {
                    board->OnVFXComplete(&stopped);
                }
            });
        clip->Play(engine::ClipLoop::Once, true);
        break;
    }
    case NotificationType::ReachedJail:
    {
        UIManager* ui = mGame != nullptr ? mGame->mUIManager.Get() : nullptr;
        engine::ClipPlayer* light1 = ui != nullptr ? ui->mVFX.mGoToJailPoliceLight.Get() : nullptr;
        engine::ClipPlayer* light2 = ui != nullptr ? ui->mVFX.mGoToJailPoliceLight2.Get() : nullptr;
        // The first light decides when the play ends, so without it the play is completed at once.
        // The second light is optional and has no listener.
        if (light1 == nullptr)
        {
            done();
            break;
        }
        for (engine::ClipPlayer* light : {light1, light2})
        {
            if (light != nullptr)
            {
                light->GetObject().SetActive(true);
                light->Play(engine::ClipLoop::Once, true);
            }
        }
        if (mListenedClip && mClipListenerId != 0)
        {
            mListenedClip->RemoveStopListener(mClipListenerId);
        }
        mListenedClip = light1;
        mClipListenerId = light1->AddStopListener(
            [self, serial](engine::ClipPlayer& stopped)
            {
                if (Board* board = self.Get(); board != nullptr && board->mPlaySerial == serial)
                {
                    board->OnJailVFXComplete(&stopped);
                }
            });
        break;
    }
    case NotificationType::Paid100Fine:
        if (auto* p = panel(n.mPaid100Fine))
        {
            p->ShowPaidFine(this, name1, color1, 0, done);
        }
        break;
    case NotificationType::UseCard:
        if (auto* p = panel(n.mUseCard))
        {
            p->ShowUsedCard(this, name1, color1, 0, done);
        }
        break;
    case NotificationType::DeclaredBankruptcy:
    case NotificationType::Disconnected:
    case NotificationType::TimedOut:
    case NotificationType::KickedOut:
    case NotificationType::LeftGame:
    {
        // Every way of leaving the match has its own panel with the one leaving layout.
        const engine::Ref<NotificationController>& leaving =
            head.type == NotificationType::DeclaredBankruptcy ? n.mBankruptcy
            : head.type == NotificationType::Disconnected     ? n.mDisconnected
            : head.type == NotificationType::TimedOut         ? n.mTimedOut
            : head.type == NotificationType::KickedOut        ? n.mKickedOut
                                                              : n.mLeftGame;
        if (auto* p = panel(leaving))
        {
            p->ShowBankruptcy(this, name1, color1, 0, done);
        }
        break;
    }
    case NotificationType::Traded:
        if (auto* p = panel(n.mTraded))
        {
            p->ShowTraded(this, name1, color1, name2, color2, head.additionalOpts, done);
        }
        break;
    default:
        engine::Log::Warning("Board: notification type out of range; skipped");
        done();
        break;
    }
}

// The single gate through which a play ends. Zero stands for no play running, so a completion that
// arrives between two plays is refused, as is a repeated one.
void Board::CompletePlay(std::uint64_t serial)
{
    if (serial == 0 || serial != mPlaySerial)
    {
        return;
    }
    // Cleared before moving on, because OnNotificationComplete may start the next play and store
    // its number here. Clearing afterwards would erase that number, the next completion would be
    // refused and the queue would stop.
    mPlaySerial = 0;
    OnNotificationComplete();
}

// Removes the finished entry and starts the next. The flag is cleared first so that an empty queue
// leaves the board idle and the next AddNotification starts straight away.
void Board::OnNotificationComplete()
{
    if (!mNotificationQueue.empty())
    {
        mNotificationQueue.pop_front();
    }
    mIsPlayingNotification = false;
    if (!mNotificationQueue.empty())
    {
        PlayNotification();
    }
}

// Hides the finished clip, drops its listener and ends the play. The listener has already checked
// that the clip belongs to the current play, so the current serial can be passed on; with no play
// running it is 0 and is refused.
void Board::OnVFXComplete(engine::ClipPlayer* clip)
{
    if (clip != nullptr)
    {
        clip->GetObject().SetActive(false);
        if (clip == mListenedClip.Get() && mClipListenerId != 0)
        {
            // Removed from inside its own notice: the clip's handler list allows that.
            clip->RemoveStopListener(mClipListenerId);
            mClipListenerId = 0;
            mListenedClip.Reset();
        }
    }
    CompletePlay(mPlaySerial);
}

// The same ending as OnVFXComplete, except that both police lights are switched off, although only
// the first one reports its stop.
void Board::OnJailVFXComplete(engine::ClipPlayer* clip)
{
    UIManager* ui = mGame != nullptr ? mGame->mUIManager.Get() : nullptr;
    if (ui != nullptr)
    {
        SetShown(ui->mVFX.mGoToJailPoliceLight, false);
        SetShown(ui->mVFX.mGoToJailPoliceLight2, false);
    }
    if (clip != nullptr)
    {
        clip->GetObject().SetActive(false);
        if (clip == mListenedClip.Get() && mClipListenerId != 0)
        {
            clip->RemoveStopListener(mClipListenerId);
            mClipListenerId = 0;
            mListenedClip.Reset();
        }
    }
    CompletePlay(mPlaySerial);
}

// ---- Windows ----

void Board::AddOpenWindows(engine::Object* window)
{
    if (window != nullptr)
    {
        mOpenWindows.emplace_back(window);
    }
}

void Board::RemoveOpenWindow(engine::Object* window)
{
    auto it = std::find_if(mOpenWindows.begin(), mOpenWindows.end(),
                           [window](const engine::Ref<engine::Object>& w) { return w.Get() == window; });
    if (it != mOpenWindows.end())
    {
        mOpenWindows.erase(it);
    }
    // Windows destroyed with their scene leave no dead entries behind.
    std::erase_if(mOpenWindows, [](const engine::Ref<engine::Object>& w) { return !w; });
}

bool Board::IsWindowOpen(const engine::Object* window) const
{
    return std::any_of(mOpenWindows.begin(), mOpenWindows.end(),
                       [window](const engine::Ref<engine::Object>& w) { return w.Get() == window; });
}

void Board::OpenListedWindow(engine::Object* window)
{
    if (window == nullptr)
    {
        return;
    }
    AddOpenWindows(window);
    window->SetActive(true);
}

void Board::CloseListedWindow(engine::Object* window)
{
    if (window == nullptr)
    {
        return;
    }
    RemoveOpenWindow(window);
    window->SetActive(false);
}

// The argument is a count and not an index: with three windows open, 3 closes the one opened last,
// at index 2. Zero, negative values and counts beyond the list are ignored.
void Board::OnCloseBoardWindow(int openWindowsCount)
{
    if (openWindowsCount <= 0 || openWindowsCount > static_cast<int>(mOpenWindows.size()))
    {
        return;
    }
    engine::Object* window = mOpenWindows[static_cast<std::size_t>(openWindowsCount - 1)].Get();
    if (mGame != nullptr)
    {
        mGame->ShowPawns();
    }
    if (window != nullptr && window == mBoardUI.mChatWindow.Get())
    {
        CloseChatBoard();
        // CloseChatBoard has already taken the chat out of the list, so returning here keeps the
        // erase below from removing a second window. The mode and the tiles' blocking stay as they
        // are, because the chat can lie over another window.
        return;
    }
    if (window != nullptr)
    {
        window->SetActive(false);
    }
    if (mGame != nullptr)
    {
        mGame->mIngameMode = GameProvix::IngameMode::None;
    }
    mOpenWindows.erase(mOpenWindows.begin() + (openWindowsCount - 1));
    // The for-sale window uses the same extra overlay to block the board. Lifting the blocking
    // while it is showing would hide that overlay under it.
    if (!(mBoardUI.mForSaleWindow && mBoardUI.mForSaleWindow->ActiveSelf()))
    {
        ToggleTilesEligibility(false);
    }
}

void Board::DisplayLogBoard()
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->PlayButtonTap();
    }
    if (mGame != nullptr)
    {
        // Ends a running build, sell or similar mode before the log opens.
        mGame->ResetMode();
    }
    OpenListedWindow(mBoardUI.mLogWindow.Get());
    if (mLogScrollRect)
    {
        mLogScrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}
void Board::CloseLogBoard()
{
    CloseListedWindow(mBoardUI.mLogWindow.Get());
}
void Board::DisplayPlayerCardBoard()
{
    OpenListedWindow(mBoardUI.mPlayerCardsWindow.Get());
}
void Board::ClosePlayerCardBoard()
{
    CloseListedWindow(mBoardUI.mPlayerCardsWindow.Get());
}
void Board::DisplayMortgageBoard()
{
    OpenListedWindow(mBoardUI.mMortgageWindow.Get());
}
void Board::CloseMortgageBoard()
{
    CloseListedWindow(mBoardUI.mMortgageWindow.Get());
}
void Board::DisplayRedeemBoard()
{
    OpenListedWindow(mBoardUI.mRedeemWindow.Get());
}
void Board::CloseRedeemBoard()
{
    CloseListedWindow(mBoardUI.mRedeemWindow.Get());
}
void Board::DisplayBuildBoard()
{
    OpenListedWindow(mBoardUI.mBuildWindow.Get());
}
void Board::CloseBuildBoard()
{
    CloseListedWindow(mBoardUI.mBuildWindow.Get());
}
void Board::DisplaySellBoard()
{
    OpenListedWindow(mBoardUI.mSellWindow.Get());
}
void Board::CloseSellBoard()
{
    CloseListedWindow(mBoardUI.mSellWindow.Get());
}

void Board::OnOfferTrade()
{
    if (mGame != nullptr && mGame->IsOnline() && mGame->mPhoton)
    {
        // Sent only in an online match, so that trading is announced to the others; OnCloseTrade
        // and OnCloseTradeDecision send the matching end.
        mGame->mPhoton->OnOpenTrading_RPC();
    }
    if (mGame != nullptr && mGame->mCardManager)
    {
        mGame->mCardManager->ClosePreview();
    }
    OpenListedWindow(mBoardUI.mTradeOfferWindow.Get());
    // A trade window put aside with the eye button comes back with TRADE, not only with a tap on
    // the board.
    if (TradeController* panel = mBoardUI.mTradeOfferWindow
                                     ? mBoardUI.mTradeOfferWindow->GetComponent<TradeController>()
                                     : nullptr;
        panel != nullptr && panel->onHideWindow)
    {
        panel->OnHideBoard();
    }
}

void Board::OnCloseTrade()
{
    if (mGame != nullptr && mGame->IsOnline() && mGame->mPhoton)
    {
        mGame->mPhoton->OnCloseTrading_RPC();
    }
    if (TradeController* panel = mBoardUI.mTradeOfferWindow
                                     ? mBoardUI.mTradeOfferWindow->GetComponent<TradeController>()
                                     : nullptr)
    {
        // Brings back a window that was put aside before closing it, so that state is not carried
        // into the next trade.
        panel->OnHideBoard();
    }
    CloseListedWindow(mBoardUI.mTradeOfferWindow.Get());
}

// Shown directly and not listed, so OnCloseBoardWindow cannot close it; it goes away through
// OnCloseTradeDecision. The auction, for-sale, jail and traded-mortgage windows are handled in the
// same way.
void Board::OnLoadTradeDecision()
{
    SetShown(mBoardUI.mTradeDecisionWindow, true);
}
void Board::OnCloseTradeDecision()
{
    if (mGame != nullptr && mGame->IsOnline() && mGame->mPhoton)
    {
        mGame->mPhoton->OnCloseTrading_RPC();
    }
    if (TradeController* panel = mBoardUI.mTradeDecisionWindow
                                     ? mBoardUI.mTradeDecisionWindow->GetComponent<TradeController>()
                                     : nullptr)
    {
        panel->OnHideBoard();
    }
    SetShown(mBoardUI.mTradeDecisionWindow, false);
}
void Board::OnOpenAuctionHouse()
{
    SetShown(mBoardUI.mAuctionHouseWindow, true);
}

// Resets the put-aside flag and hides the button that belongs to it, so that the next auction does
// not begin with the window hidden.
void Board::OnCloseAuctionHouse()
{
    if (mGame != nullptr && mGame->mAuctionHouse)
    {
        mGame->mAuctionHouse->OnHideBoard();
        SetShown(mGame->mAuctionHouse->mShowBoardButton, false);
    }
    SetShown(mBoardUI.mAuctionHouseWindow, false);
    // A trade offer that was open when the auction took over is shown again now. The flag is
    // cleared at the same time, so the window returns once and not after every later auction.
    if (mGame != nullptr && mGame->HasTradeOfferOpen)
    {
        mGame->HasTradeOfferOpen = false;
        SetShown(mBoardUI.mTradeDecisionWindow, true);
    }
}

// Moves the tile's card into the window and blocks the board around it. Taps are switched off on
// every tile, including the one for sale, while the shade leaves that tile out so it stands out.
// CloseForSaleBoard lifts the blocking and the shades but does not move the card back.
void Board::DisplayForSaleBoard(int tileID)
{
    SetShown(mBoardUI.mForSaleWindow, true);
    Tile* forSale = TileAt(tileID);
    if (forSale != nullptr && forSale->mCard && mBoardUI.mForSaleParent)
    {
        const bool provix = LandvellConstants::Skin == Skins::Provix;
        forSale->mCard->SetParent(mBoardUI.mForSaleParent.Get(),
                                  provix ? mVectForSaleCard : mVectForSaleCard_Skin2);
        forSale->mCard->HideBuyLabel();
    }
    if (mGame != nullptr && mGame->mCardManager && mGame->mCardManager->mOptions)
    {
        const Options& options = *mGame->mCardManager->mOptions;
        for (engine::Object* button :
             {options.mBuySiteButton.Get(), options.mBuyStationButton.Get(), options.mBuyUtilityButton.Get()})
        {
            // The search includes inactive children, so buttons that are hidden at this moment are
            // enabled as well and start in the right state when shown.
            if (auto* b = button != nullptr ? button->GetComponentInChildren<engine::Button>(true) : nullptr)
            {
                SetButtonState(b, true);
            }
        }
    }
    SetShown(mBoardUI.mForSaleOtherOverlay, true);
    SetShown(mExtraBoardOverlay, true);
    for (std::size_t i = 0; i < mTiles.size(); ++i)
    {
        Tile* tile = mTiles[i].Get();
        if (tile == nullptr)
        {
            continue;
        }
        if (tile->mTileButton)
        {
            tile->mTileButton->SetInteractable(false);
        }
        if (static_cast<int>(i) != tileID)
        {
            SetShown(tile->mTileOverlay, true);
        }
    }
}

void Board::CloseForSaleBoard()
{
    SetShown(mBoardUI.mForSaleWindow, false);
    SetShown(mBoardUI.mForSaleOtherOverlay, false);
    SetShown(mExtraBoardOverlay, false);
    for (const auto& ref : mTiles)
    {
        if (Tile* tile = ref.Get())
        {
            if (tile->mTileButton)
            {
                tile->mTileButton->SetInteractable(true);
            }
            SetShown(tile->mTileOverlay, false);
        }
    }
}

void Board::DisplayInJailBoard()
{
    SetShown(mBoardUI.mInJailWindow, true);
}
void Board::CloseInJailBoard()
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->PlayButtonTap();
    }
    SetShown(mBoardUI.mInJailWindow, false);
}
void Board::ClosePayOrTakeChanceBoard()
{
    CloseListedWindow(mBoardUI.mPayOrTakeChanceWindow.Get());
}
void Board::DisplayTradedMortgagesBoard()
{
    SetShown(mBoardUI.mTradedMortgagedAssetsWindow, true);
}
void Board::CloseTradeMortgagesBoard()
{
    SetShown(mBoardUI.mTradedMortgagedAssetsWindow, false);
}
void Board::DisplayInvalidTradeBoard()
{
    OpenListedWindow(mBoardUI.mInvalidTradeWindow.Get());
}
void Board::CloseInvalidTradeBoard()
{
    CloseListedWindow(mBoardUI.mInvalidTradeWindow.Get());
}
void Board::OpenBankruptcyOrRepayBoard()
{
    OpenListedWindow(mBoardUI.mBankruptcyOrRepayWindow.Get());
}
void Board::CloseBankruptcyOrRepayBoard()
{
    CloseListedWindow(mBoardUI.mBankruptcyOrRepayWindow.Get());
}

void Board::OpenInsufficientFundBoard()
{
    OpenListedWindow(mBoardUI.mInsufficientMoneyWindow.Get());
    // Lifts the blocking while the message is open. CloseInsufficientFundBoard puts it back if the
    // mode that caused it is still active.
    ToggleTilesEligibility(false);
}

void Board::CloseInsufficientFundBoard()
{
    CloseListedWindow(mBoardUI.mInsufficientMoneyWindow.Get());
    // Back to the blocked board of the mode that is still open; with none left (the turn moved
    // on), the board stays free.
    if (mGame == nullptr || mGame->mIngameMode != GameProvix::IngameMode::None)
    {
        ToggleTilesEligibility(true);
    }
}

void Board::DisplayChatBoard()
{
    // The chat icon opens the window and, pressed again, shuts it; listed, the back key and the
    // window's own close controls shut it as they shut any other window.
    engine::Object* chat = mBoardUI.mChatWindow.Get();
    if (chat != nullptr && chat->ActiveSelf())
    {
        CloseChatBoard();
        return;
    }
    OpenListedWindow(chat);
}
void Board::CloseChatBoard()
{
    CloseListedWindow(mBoardUI.mChatWindow.Get());
}

// True blocks the board for choosing a property: every tile updates its own marking and the extra
// overlay covers the rest. False frees everything again, including an overlay set by the for-sale
// window.
void Board::ToggleTilesEligibility(bool flag)
{
    for (const auto& ref : mTiles)
    {
        if (Tile* tile = ref.Get())
        {
            tile->ToggleEligibility(flag);
        }
    }
    SetShown(mExtraBoardOverlay, flag);
}

// ---- Option buttons ----

void Board::HandlePlayerOptions()
{
    TogglePlayerOptionButtons(mGame != nullptr && mGame->IsLocalPlayerTurn());
}

// Switches the five option buttons. Build, sell, mortgage and redeem follow the flag alone, so a
// player in debt can still raise money; trade also requires being free of debt. It is last in the
// array because the loop below covers just the first four.
void Board::TogglePlayerOptionButtons(bool flag)
{
    const std::array<engine::Button*, 5> buttons = {
        mBoardUI.mBuildButton.Get(), mBoardUI.mSellButton.Get(), mBoardUI.mMortgageButton.Get(),
        mBoardUI.mRedeemButton.Get(), mBoardUI.mTradeButton.Get()};
    // The captions are searched once and then reused, so the buttons must already be in place on
    // the first call. A button without a caption keeps an empty entry, which SetLabelAlpha
    // ignores.
    if (!mPlayerOptionsTextFound)
    {
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            if (buttons[i] != nullptr)
            {
                playerOptionsText[i] = buttons[i]->GetObject().GetComponentInChildren<engine::Label>(true);
            }
        }
        mPlayerOptionsTextFound = true;
    }
    for (std::size_t i = 0; i < 4; ++i)
    {
        SetButtonState(buttons[i], flag);
        SetLabelAlpha(playerOptionsText[i].Get(), flag ? 1.0f : 0.5f);
    }
    // Starts as true, so trading stays off when there is no game or no valid local seat. A balance
    // of 0 still allows trading; -1 does not, even if the debt flag is not yet set.
    bool inDebt = true;
    if (mGame != nullptr && mGame->mLocalID >= 0 && mGame->mLocalID < GameManager::kMaxSeats)
    {
        const Player& local = mGame->mPlayers[static_cast<std::size_t>(mGame->mLocalID)];
        inDebt = local.mIsInDebt || local.mMoney < 0;
    }
    const bool trade = flag && !inDebt;
    SetButtonState(buttons[4], trade);
    SetLabelAlpha(playerOptionsText[4].Get(), trade ? 1.0f : 0.5f);
}

// ---- Links and moves ----

void Board::LinkCardToTile(int tileID, Card* card)
{
    Tile* tile = TileAt(tileID);
    if (tile == nullptr)
    {
        return;
    }
    tile->mCard = card;
    if (card != nullptr)
    {
        card->mTile = tile;
    }
}

// Hands the walk to the movement manager with the target as current tile plus roll. The sum is not
// wrapped here: on a ring of 36 tiles, a roll of 5 from tile 34 is passed on as 39.
void Board::PlayPiece(int roll, Piece* piece, JobQueueComplete OnJobComplete)
{
    if (mMovement == nullptr || piece == nullptr)
    {
        // Nothing can walk: the job still completes, so the call queue moves on.
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    mMovement->Move(piece, piece->mTileID + roll, true, std::move(OnJobComplete));
}

// Applies one building step to the tile's look and counters; no money changes hands here. After
// the last house the next step replaces the row with a hotel, while mHouses stays at its maximum,
// which OnSellMode relies on.
void Board::OnBuildMode(Tile* tile, const Property*)
{
    ToggleTilesEligibility(false);
    if (tile == nullptr)
    {
        return;
    }
    if (tile->mHouses < Tile::kMaxHouses)
    {
        // The count before the increase is the index of the next hidden house: with 2 standing,
        // index 2 is shown and the count becomes 3. The max protects the index from a negative
        // count.
        SetShown(tile->mHousesObjects[static_cast<std::size_t>(std::max(tile->mHouses, 0))], true);
        ++tile->mHouses;
        return;
    }
    for (const auto& house : tile->mHousesObjects)
    {
        SetShown(house, false);
    }
    tile->mHasHotel = true;
    SetShown(tile->mHotelObject, true);
}

// Undoes one step of OnBuildMode. A hotel is checked first and turns back into the full row of
// houses; mHouses was kept at its maximum, so it needs no change there.
void Board::OnSellMode(Tile* tile, const Property*)
{
    ToggleTilesEligibility(false);
    if (tile == nullptr)
    {
        return;
    }
    if (tile->mHasHotel)
    {
        tile->mHasHotel = false;
        SetShown(tile->mHotelObject, false);
        for (const auto& house : tile->mHousesObjects)
        {
            SetShown(house, true);
        }
        return;
    }
    if (tile->mHouses > 0)
    {
        // Reduced before it is used as an index: of 3 houses the one at index 2 disappears and 2
        // remain. The min keeps the index within the array, and a tile without houses is left as
        // it is.
        --tile->mHouses;
        SetShown(
            tile->mHousesObjects[static_cast<std::size_t>(std::min(tile->mHouses, Tile::kMaxHouses - 1))],
            false);
    }
}
} // namespace QBX::Tessera::Landvell
