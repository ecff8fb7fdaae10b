// The board modes in which the active seat picks tiles to build on, sell from, mortgage or redeem,
// and the four actions behind them. Every device checks a replayed line against its own tiles and
// price records before acting on it, so a line that does not fit the rules cannot move money or
// buildings on one device only.

#include "common/Debugger.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Property.h"
#include "match/Tile.h"
#include "online/PhotonManager.h"
#include "scene/Board.h"
#include "scene/Piece.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace QBX::Tessera::Landvell
{

using GameProvix::CardState;
using GameProvix::IngameMode;
using GameProvix::LogType;

namespace
{

// Handlers call this on refusal as well as on success, so a refused line does not hold up the ones
// queued behind it. An empty completion is allowed.
void Complete(const JobQueueComplete& OnJobComplete)
{
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// The amounts a build or sell line must carry for the tile as it stands on this device.
struct Amounts
{
    int houseCost = 0;
    int hotelCost = 0;
    int houses = 0;
    bool hotel = false;

    // The defaulted comparison covers the four fields, so a line that differs in a single amount
    // or flag does not match.
    bool operator==(const Amounts&) const = default;
};

// Works out the next step up for the tile. With a construction price of 100, a tile on two houses
// gives {100, 100, 1, false} and one on kMaxHouses gives {0, 100, 0, true}. The hotel cost is
// filled in for a house line too, but is charged only when the hotel flag is set.
Amounts BuildAmounts(const Tile& tile, const Property& price)
{
    const int c = price.mConstruction;
    const bool onFour = tile.mHouses == Tile::kMaxHouses;
    return {onFour ? 0 : c, c, onFour ? 0 : 1, onFour};
}

// Works out one step down, paid at half the construction price with the fraction dropped: 150
// gives 75, and 75 would give 37. A hotel is tested first and goes before any house. Whether there
// is a house to sell at all is not decided here but left to FitsRules.
Amounts SellAmounts(const Tile& tile, const Property& price)
{
    const int back = price.mConstruction / 2;
    if (tile.mHasHotel)
    {
        return {0, back, 0, true};
    }
    return {back, 0, 1, false};
}

} // namespace

// ---- Shared checks ----

namespace
{

// Looks up the price record by the tile's own id. Null covers both a missing tile and an id
// outside mProperties, so callers that test the result may then use the tile without a null check
// of their own.
const Property* PriceOf(const GameManager& game, const Tile* tile)
{
    if (tile == nullptr || tile->mTileID < 0 || tile->mTileID >= static_cast<int>(game.mProperties.size()))
    {
        return nullptr;
    }
    return &game.mProperties[static_cast<std::size_t>(tile->mTileID)];
}

// Whether seat ID may act on the tile in the mode by the holding rules, read from this device's state.
bool FitsRules(const GameManager& game, IngameMode mode, const Tile* tile, int ID)
{
    // These tests come first because the lines below index mPlayers with ID and read the tile's
    // card.
    if (tile == nullptr || !tile->mCard || ID < 0 || ID >= game.mPlayerCount)
    {
        return false;
    }
    const Player& player = game.mPlayers[static_cast<std::size_t>(ID)];
    if (player.mIsBankrupt || tile->mTileOwner != GameManager::OwnerOf(ID))
    {
        return false;
    }
    // Ownership must hold twice over: the tile names the seat as its owner, and the seat's own
    // list contains the card.
    const auto held = std::find(player.mOwnedCards.begin(), player.mOwnedCards.end(), tile->mCard.Get());
    if (held == player.mOwnedCards.end())
    {
        return false;
    }
    // EligibleHoldings answers in positions, not cards. The comparison therefore relies on
    // HeldViews keeping the order of mOwnedCards; if the orders differed, the verdict would belong
    // to another card.
    const auto index = static_cast<std::size_t>(held - player.mOwnedCards.begin());
    const std::vector<HoldingView> views = player.HeldViews();
    const std::vector<int> counts = player.GroupCityCounts();
    const std::vector<std::size_t> eligible = Player::EligibleHoldings(mode, views, counts);
    return std::find(eligible.begin(), eligible.end(), index) != eligible.end();
}

void RefuseLine(const char* action, int tileIndex, int ID)
{
    Debugger::Log(std::string(action) + " on tile " + std::to_string(tileIndex) + " by seat " +
                      std::to_string(ID) + " does not fit this board; ignored",
                  Debugger::Queue);
}

// Blocks every tile and frees the ones this device's seat may act on in the mode.
void RefreshEligibleTiles(GameManager& game, IngameMode mode)
{
    // Blocking comes before freeing, so a tile that was eligible until the last action does not
    // stay open to taps.
    if (game.mBoard)
    {
        game.mBoard->ToggleTilesEligibility(true);
    }
    if (game.mLocalID >= 0 && game.mLocalID < GameManager::kMaxSeats)
    {
        game.mPlayers[static_cast<std::size_t>(game.mLocalID)].LoadEligibleProperties(mode);
    }
}

} // namespace

// ---- Board modes ----

void GameManager::HidePawns()
{
    // Runs over the whole seat array, including seats that have no piece or whose piece has no
    // object yet.
    for (const Player& p : mPlayers)
    {
        if (p.mPiece != nullptr && p.mPiece->pieceObject)
        {
            p.mPiece->pieceObject->SetActive(false);
        }
    }
}

namespace
{

// Common entry to the four modes. The new mode is set after ResetMode, so the reset cannot wipe
// it, and the tiles are blocked before the local seat's eligible ones are loaded, so the load has
// the last word.
void OpenMode(GameManager& game, IngameMode mode)
{
    game.PlayButtonTapSound();
    game.ResetMode();
    game.HidePawns();
    game.mIngameMode = mode;
    if (Board* board = game.mBoard.Get())
    {
        board->ToggleTilesEligibility(true);
        switch (mode)
        {
        case IngameMode::Build:
            board->DisplayBuildBoard();
            break;
        case IngameMode::Sell:
            board->DisplaySellBoard();
            break;
        case IngameMode::Mortgage:
            board->DisplayMortgageBoard();
            break;
        case IngameMode::Redeem:
            board->DisplayRedeemBoard();
            break;
        default:
            break;
        }
    }
    // A device may have no seat of its own, so mLocalID is checked before it is used as an index;
    // the tiles then stay blocked.
    if (game.mLocalID >= 0 && game.mLocalID < GameManager::kMaxSeats)
    {
        game.mPlayers[static_cast<std::size_t>(game.mLocalID)].LoadEligibleProperties(mode);
    }
}

// Undoes the tile blocking and closes the one board that belongs to the mode. The caller names the
// mode because mIngameMode is already None by the time the switch runs.
void CloseMode(GameManager& game, IngameMode mode)
{
    game.mIngameMode = IngameMode::None;
    Board* board = game.mBoard.Get();
    if (board == nullptr)
    {
        return;
    }
    board->ToggleTilesEligibility(false);
    switch (mode)
    {
    case IngameMode::Build:
        board->CloseBuildBoard();
        break;
    case IngameMode::Sell:
        board->CloseSellBoard();
        break;
    case IngameMode::Mortgage:
        board->CloseMortgageBoard();
        break;
    case IngameMode::Redeem:
        board->CloseRedeemBoard();
        break;
    default:
        break;
    }
}

} // namespace

void GameManager::BuildMode()
{
    OpenMode(*this, IngameMode::Build);
}
void GameManager::SellMode()
{
    OpenMode(*this, IngameMode::Sell);
}
void GameManager::MortgageMode()
{
    OpenMode(*this, IngameMode::Mortgage);
}
void GameManager::RedeemMode()
{
    OpenMode(*this, IngameMode::Redeem);
}
void GameManager::CloseBuildMode()
{
    CloseMode(*this, IngameMode::Build);
}
void GameManager::CloseSellMode()
{
    CloseMode(*this, IngameMode::Sell);
}
void GameManager::CloseMortgageMode()
{
    CloseMode(*this, IngameMode::Mortgage);
}
void GameManager::CloseRedeemMode()
{
    CloseMode(*this, IngameMode::Redeem);
}

// Sends a tap to the action of the current mode. Outside the four modes it shows the tile's card,
// and in a mode with no case here, such as an auction, the tap is ignored.
void GameManager::OnTileClick(Tile* tile)
{
    if (tile == nullptr)
    {
        return;
    }
    switch (mIngameMode)
    {
    case IngameMode::None:
        if (mCardManager)
        {
            mCardManager->PreviewCard(tile->mTileID, engine::Color::White(), tile->mTileOwner, true);
        }
        break;
    case IngameMode::Build:
        BuildHousesAndHotel(tile);
        break;
    case IngameMode::Sell:
        SellHousesAndHotel(tile);
        break;
    case IngameMode::Mortgage:
        MortgageCard(tile);
        break;
    case IngameMode::Redeem:
        RedeemCard(tile);
        break;
    default:
        break;
    }
}

// ---- Building ----

void GameManager::BuildHousesAndHotel(Tile* tile)
{
    const Property* price = PriceOf(*this, tile);
    if (price == nullptr)
    {
        return;
    }
    // The next step costs one construction price whether it is a house or the hotel, so a single
    // comparison covers both. A seat holding exactly that amount may build.
    const int c = price->mConstruction;
    if (ActivePlayer().mMoney < c)
    {
        if (mBoard)
        {
            mBoard->CloseBuildBoard();
            mBoard->OpenInsufficientFundBoard();
        }
        return;
    }
    const Amounts a = BuildAmounts(*tile, *price);
    // The amounts are computed here and sent along, so that OnBuildHousesAndHotel can compare them
    // with its own result before it takes any money.
    BuildHousesAndHotel(tile, tile->mTileID, a.houseCost, a.hotelCost, a.houses, a.hotel);
}

// Sends the request only; money and buildings change when the line is replayed through
// OnBuildHousesAndHotel.
void GameManager::BuildHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                                      bool buildHotel)
{
    (void)tile; // the replay finds the tile by its id on every device
    if (mPhoton)
    {
        mPhoton->OnBuildHousesAndHotel_RPC(tileIndex, houseCost, hotelCost, houses, buildHotel, mActiveID);
    }
}

void GameManager::OnBuildHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                                        bool buildHotel, int ID, JobQueueComplete OnJobComplete)
{
    // The price test must stand first in the condition below, since it is what shows that tile is
    // not null before tile->mTileID is read. The whole check precedes the first change, so a
    // refused line leaves nothing half done.
    const Property* price = PriceOf(*this, tile);
    if (price == nullptr || tile->mTileID != tileIndex || !FitsRules(*this, IngameMode::Build, tile, ID) ||
        !(BuildAmounts(*tile, *price) == Amounts{houseCost, hotelCost, houses, buildHotel}))
    {
        RefuseLine("Build", tileIndex, ID);
        Complete(OnJobComplete);
        return;
    }

    engine::Ref<GameManager> self(this);
    // The effect can end after this call has returned, so the callback holds a reference and tests
    // it instead of relying on this.
    auto effectDone = [self]
    {
        if (self)
        {
            self->OnConstructionVFXComplete();
        }
    };
    const std::string city = mBoard ? mBoard->GetCityName(tileIndex) : std::string();
    // For a hotel the house cost is 0, so a price of 100 gives 0 + 100. For a house the hotel cost
    // also carries 100 and must be left out, or the seat would pay 200.
    const int amount = buildHotel ? houseCost + hotelCost : houseCost;
    DeductMoney(ID, amount, false);
    // A hotel line skips the loop, so it raises one hotel and no houses.
    for (int i = 0; !buildHotel && i < houses; ++i)
    {
        tile->OnHouseBuilt(effectDone);
    }
    if (houses > 0)
    {
        LogEvent(LogType::BuiltHouse, OwnerOf(ID), city, amount);
    }
    if (buildHotel)
    {
        tile->OnHotelBuilt(effectDone);
        LogEvent(LogType::BuiltHotel, OwnerOf(ID), city, amount);
    }
    // The queue moves on at once; the effect's end refreshes the board on its own.
    Complete(OnJobComplete);
}

void GameManager::OnConstructionVFXComplete()
{
    // Runs at the end of an effect, when the seat may have left the mode. Without this test the
    // refresh would block the tiles again on a board that is no longer in build mode.
    if (mActiveID == mLocalID && mIngameMode == IngameMode::Build)
    {
        RefreshEligibleTiles(*this, IngameMode::Build);
    }
}

// ---- Selling ----

void GameManager::SellHousesAndHotel(Tile* tile)
{
    const Property* price = PriceOf(*this, tile);
    if (price == nullptr)
    {
        return;
    }
    // There is no test of funds as in building, because a sale brings money in. The amounts again
    // travel with the line for the replay to compare.
    const Amounts a = SellAmounts(*tile, *price);
    SellHousesAndHotel(tile, tile->mTileID, a.houseCost, a.hotelCost, a.houses, a.hotel);
}

void GameManager::SellHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                                     bool sellHotel)
{
    (void)tile; // the replay finds the tile by its id on every device
    if (mPhoton)
    {
        mPhoton->OnSellHousesAndHotel_RPC(tileIndex, houseCost, hotelCost, houses, sellHotel, mActiveID);
    }
}

void GameManager::OnSellHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                                       bool sellHotel, int ID, JobQueueComplete OnJobComplete)
{
    const Property* price = PriceOf(*this, tile);
    if (price == nullptr || tile->mTileID != tileIndex || !FitsRules(*this, IngameMode::Sell, tile, ID) ||
        !(SellAmounts(*tile, *price) == Amounts{houseCost, hotelCost, houses, sellHotel}))
    {
        RefuseLine("Sell", tileIndex, ID);
        Complete(OnJobComplete);
        return;
    }

    const std::string city = mBoard ? mBoard->GetCityName(tileIndex) : std::string();
    // One of the two costs is 0 in a line that passed the check, so the plain sum is right for
    // both cases: 50 + 0 for a house, 0 + 50 for a hotel, at a construction price of 100.
    const int amount = houseCost + hotelCost;
    CreditMoney(ID, amount, false);
    if (houses > 0)
    {
        tile->OnHouseSold();
        LogEvent(LogType::SoldHouse, OwnerOf(ID), std::string(" sold ") + "a house at " + city, amount);
    }
    if (sellHotel)
    {
        tile->OnHotelSold(ID);
        LogEvent(LogType::SoldHotel, OwnerOf(ID), city, amount);
    }
    // Selling changes what may be sold next, so the seat's tiles are worked out anew after the
    // tile has been updated. Unlike building, this does not wait for an effect.
    if (ID == mLocalID && mIngameMode == IngameMode::Sell)
    {
        RefreshEligibleTiles(*this, IngameMode::Sell);
    }
    Complete(OnJobComplete);
}

// ---- Mortgage and redemption ----

void GameManager::MortgageCard(Tile* tile)
{
    // Only a missing tile is stopped here. Whether the seat may mortgage it is decided by
    // FitsRules when the line is replayed.
    if (tile == nullptr)
    {
        return;
    }
    if (mPhoton)
    {
        mPhoton->OnMortgageCard_RPC(tile->mTileID, mActiveID);
    }
}

void GameManager::OnMortgageCard(Tile* tile, int ID, JobQueueComplete OnJobComplete)
{
    const Property* price = PriceOf(*this, tile);
    if (price == nullptr || !FitsRules(*this, IngameMode::Mortgage, tile, ID))
    {
        // A missing tile is logged as -1, because there is no id to read.
        RefuseLine("Mortgage", tile != nullptr ? tile->mTileID : -1, ID);
        Complete(OnJobComplete);
        return;
    }
    // The card is not null here, because FitsRules refuses a tile without one.
    Card* card = tile->mCard.Get();
    if (mCardManager)
    {
        mCardManager->MortgageCard(card, ID);
    }
    else
    {
        // Without a card manager the card's state is set directly, so the card still counts as
        // mortgaged.
        card->SetCardState(CardState::InMortgage);
    }
    OnMortgagedCard(price->mName, price->mMortgageValue, ID);
    tile->PutOnMortgage();
    Complete(OnJobComplete);
}

// Pays out and logs the mortgage, then refreshes the tiles if this device's seat did it and still
// has the mortgage board open. OnMortgageCard changes the card first, so the refresh comes after
// that change.
void GameManager::OnMortgagedCard(const std::string& text, int cost, int ID)
{
    CreditMoney(ID, cost, false);
    LogEvent(LogType::Mortgage, OwnerOf(ID), text, cost);
    if (ID == mLocalID && mIngameMode == IngameMode::Mortgage)
    {
        RefreshEligibleTiles(*this, IngameMode::Mortgage);
    }
}

void GameManager::RedeemCard(Tile* tile)
{
    const Property* price = PriceOf(*this, tile);
    if (price == nullptr)
    {
        return;
    }
    // A seat holding exactly the redeem value may go on. Otherwise the redeem board makes way for
    // the notice about funds and no request is sent.
    if (ActivePlayer().mMoney < price->mRedeemValue)
    {
        if (mBoard)
        {
            mBoard->CloseRedeemBoard();
            mBoard->OpenInsufficientFundBoard();
        }
        return;
    }
    if (mPhoton)
    {
        mPhoton->OnRedeemCard_RPC(tile->mTileID, mActiveID);
    }
}

void GameManager::OnRedeemCard(Tile* tile, int ID, JobQueueComplete OnJobComplete)
{
    const Property* price = PriceOf(*this, tile);
    if (price == nullptr || !FitsRules(*this, IngameMode::Redeem, tile, ID))
    {
        RefuseLine("Redeem", tile != nullptr ? tile->mTileID : -1, ID);
        Complete(OnJobComplete);
        return;
    }
    Card* card = tile->mCard.Get();
    if (mCardManager)
    {
        // This also lifts every overlay.
        mCardManager->RedeemCard(card, ID);
    }
    else
    {
        card->SetCardState(CardState::InPlay);
    }
    // Covers the redeem mode, refreshing the tiles only when this device's seat is the one that
    // redeemed. The three other modes are handled just below.
    OnRedeemedCard(price->mName, price->mRedeemValue, ID);
    // A line replayed after this device opened another mode must not leave that mode's board open
    // to every tap.
    if (mIngameMode == IngameMode::Build || mIngameMode == IngameMode::Sell ||
        mIngameMode == IngameMode::Mortgage)
    {
        // The seat that redeemed does not matter here: the overlays are lifted on this device
        // whoever it was, so they are put back for the mode now open.
        RefreshEligibleTiles(*this, mIngameMode);
    }
    tile->PaidOffMortgage();
    Complete(OnJobComplete);
}

void GameManager::OnRedeemedCard(const std::string& text, int cost, int ID)
{
    DeductMoney(ID, cost, false);
    LogEvent(LogType::Redeem, OwnerOf(ID), text, cost);
    if (ID == mLocalID && mIngameMode == IngameMode::Redeem)
    {
        RefreshEligibleTiles(*this, IngameMode::Redeem);
    }
}

} // namespace QBX::Tessera::Landvell
