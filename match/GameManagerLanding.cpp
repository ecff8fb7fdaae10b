// What a landing does: the tile kinds, the buy decision and purchases, rent, and jail.

#include "common/Debugger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "match/AI.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/MovementManager.h"
#include "match/Tile.h"
#include "online/PhotonManager.h"
#include "scene/Board.h"
#include "scene/NotificationController.h"
#include "scene/Options.h"
#include "scene/Piece.h"

namespace QBX::Tessera::Landvell
{

using GameProvix::CurrentState;
using GameProvix::LogType;
using GameProvix::Owner;
using GameProvix::TileTypes;
using NType = BoardNotifications::NotificationType;

namespace
{
// Resolves what happens when a pawn comes to rest. OnMovementComplete acts on the tile kind and
// hands over to a card draw, to the walk to jail or to OnCompletedMove, which ends the turn, opens
// the buy decision or charges rent. Purchases and jail releases come in two halves: a request sent
// through mPhoton, and an OnBuy or OnPay/OnUse method that changes money and state. The halves
// share mActiveID for the seat and mCurrentTileID for the tile on offer, so both must be right
// before a purchase is applied. Completion callbacks are passed along or called even when a
// request is refused.
enum PurchaseKind
{
    kSite,
    kStation,
    kUtility,
};
} // namespace

// Reparents the pawn to one of the tile's two areas. The second area is what jail uses for
// visitors and released seats, while the first holds the jailed pawn and the pawns on other tiles.
// A missing pawn, tile or area leaves the pawn where it was.
void GameManager::PlacePawn(Piece* piece, int tileID, bool otherArea)
{
    Tile* tile = TileAt(tileID);
    if (piece == nullptr || tile == nullptr || !piece->pieceTrans)
    {
        return;
    }
    engine::Object* area = otherArea ? tile->mTileContentsOther.Get() : tile->mTileContents.Get();
    if (area != nullptr)
    {
        piece->pieceTrans->SetParent(area, false);
    }
}

void GameManager::StartMove(Piece* piece, int destination, bool isForward, JobQueueComplete OnJobComplete)
{
    if (!mMovement || piece == nullptr)
    {
        Debugger::Log("Move without a walker or pawn", Debugger::GameEvent);
        // The callback runs even though nothing moved, because the caller has handed over its
        // completion and has no other way to learn that the job is over.
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    mMovement->Move(piece, destination, isForward, std::move(OnJobComplete));
}

// Searches the board for the first tile of the Jail kind, so the walk and the release follow the
// board's own layout. The fixed 10 serves only when there is no board or no such tile.
int GameManager::JailTileID() const
{
    if (mBoard)
    {
        for (const auto& tileRef : mBoard->mTiles)
        {
            Tile* tile = AsTile(tileRef);
            if (tile != nullptr && tile->mTileType == TileTypes::Jail)
            {
                return tile->mTileID;
            }
        }
    }
    return 10;
}

// ---- Landing ----

void GameManager::OnMovementComplete(Piece* piece, bool collectSalary, JobQueueComplete OnJobComplete)
{
    (void)collectSalary; // the walk has paid already
    // GoToJail turns fast forward on for its walk; the landing turns it off again so that it does
    // not carry over to the next move.
    mFastForward = false;
    ResetMode();
    ShowPawns();
    if (mBoard)
    {
        BoardUI& ui = mBoard->mBoardUI;
        if (ui.mTradeOfferWindow && mBoard->IsWindowOpen(ui.mTradeOfferWindow.Get()))
        {
            mBoard->OnCloseTrade();
        }
        if (IsWindowShown(ui.mPlayerCardsWindow))
        {
            mBoard->ClosePlayerCardBoard();
        }
    }
    if (piece == nullptr)
    {
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }

    const Owner seat = piece->PieceOwner;
    const int seatID = static_cast<int>(seat);
    Tile* tile = TileAt(piece->mTileID);
    // A pawn on an unknown tile is treated as if it stood on Go: it is placed on tile 0 and the
    // turn ends without a charge or a purchase.
    const TileTypes kind = tile != nullptr ? tile->mTileType : TileTypes::Go;
    // True means the tile asks for no decision, so OnCompletedMove may end the turn at once. The
    // card tiles and the default case, which covers properties, set it to false.
    bool isAutomatedMove = true;
    bool turnNotComplete = false;
    bool drawChest = false;
    bool drawChance = false;
    bool handedToJailWalk = false;

    switch (kind)
    {
    case TileTypes::Go:
        PlacePawn(piece, 0, false);
        break;
    case TileTypes::Jail:
        // The seat's flag, not the tile, tells a prisoner from a visitor. It has to be set before
        // the pawn arrives, which is why GoToJail calls PutInJail before it starts the walk.
        if (mPlayers[static_cast<std::size_t>(seatID)].mIsInJail)
        {
            PlaySound("GoToJail");
            PlacePawn(piece, piece->mTileID, false);
        }
        else
        {
            PlacePawn(piece, piece->mTileID, true);
            AddNotification(static_cast<int>(NType::JustVisiting), seatID, -1, nullptr, 0, "");
            LogEvent(LogType::JustVisitingJail, seat, "", 0);
        }
        break;
    case TileTypes::Restroom:
        PlacePawn(piece, piece->mTileID, false);
        LogEvent(LogType::Restroom, seat, "", 0);
        break;
    case TileTypes::GotoJail:
        // This starts a second move, and the completion goes with it. The pawn is not placed here
        // because it is about to leave the tile.
        GoToJail(LogType::GoToJail, std::move(OnJobComplete));
        handedToJailWalk = true;
        AddNotification(static_cast<int>(NType::GoToJail), seatID, -1, nullptr, 0, "");
        // With isAutomatedMove still true, this makes OnCompletedMove skip both of its branches,
        // so the turn stays open while the pawn walks to jail.
        turnNotComplete = true;
        break;
    case TileTypes::IncomeTax:
    case TileTypes::SuperTax:
    {
        const bool income = kind == TileTypes::IncomeTax;
        const int tax = income ? kIncomeTax : kSuperTax;
        // The amount is fixed by the tile kind; the same figure is deducted, announced and logged,
        // so the three cannot differ.
        DeductMoney(mActiveID, tax, false);
        AddNotification(static_cast<int>(NType::PaidTax), mActiveID, -1, nullptr, tax, "");
        LogEvent(income ? LogType::IncomeTax : LogType::SuperTax, OwnerOf(mActiveID), "", tax);
        PlacePawn(piece, piece->mTileID, false);
        break;
    }
    case TileTypes::CommunityChest:
        isAutomatedMove = false;
        LogEvent(LogType::CommunityChest, seat, "", 0);
        PlacePawn(piece, piece->mTileID, false);
        if (mCardManager)
        {
            if (mCardManager->mCommunityChestCards.empty())
            {
                mCardManager->RefillCommunityCards();
            }
            // The deck is checked again because the refill may leave it empty. The front card is
            // only looked at for the display and stays in the deck here; the draw started after
            // the switch comes later.
            Card* top = mCardManager->mCommunityChestCards.empty()
                            ? nullptr
                            : mCardManager->mCommunityChestCards.front();
            if (top != nullptr && top->mCardID == 2)
            {
                // Card 2 gets an extra log line with the fine. This step records the amount but
                // moves no money.
                LogEvent(LogType::CommunityChest2, seat, "", kChestFine);
            }
            if (top != nullptr && mBoard && mBoard->mBoardNotifications.mCommunityChest)
            {
                mBoard->mBoardNotifications.mCommunityChest->ShowCommunityChest(mBoard.Get(), top, nullptr);
            }
        }
        drawChest = true;
        break;
    case TileTypes::Chance:
        isAutomatedMove = false;
        LogEvent(LogType::Chance, seat, "", 0);
        PlacePawn(piece, piece->mTileID, false);
        if (mCardManager)
        {
            if (mCardManager->mChanceCards.empty())
            {
                mCardManager->RefillChanceCards();
            }
            Card* top = mCardManager->mChanceCards.empty() ? nullptr : mCardManager->mChanceCards.front();
            if (top != nullptr && mBoard && mBoard->mBoardNotifications.mChance)
            {
                mBoard->mBoardNotifications.mChance->ShowChance(mBoard.Get(), top, nullptr);
            }
        }
        drawChance = true;
        break;
    default:
        isAutomatedMove = false;
        PlacePawn(piece, piece->mTileID, false);
        break;
    }

    StartTask(ForceBoardUpdate(piece));

    if (drawChest)
    {
        // The draw takes over the flags and the completion, so this method returns without calling
        // OnCompletedMove. Falling through would finish the same landing twice.
        StartTask(DrawChest(piece, isAutomatedMove, turnNotComplete, seat, std::move(OnJobComplete)));
        return;
    }
    if (drawChance)
    {
        StartTask(DrawChance(piece, isAutomatedMove, turnNotComplete, seat, std::move(OnJobComplete)));
        return;
    }
    // The go-to-jail landing has handed its completion to the walk to jail.
    OnCompletedMove(piece, isAutomatedMove, turnNotComplete, seat,
                    handedToJailWalk ? JobQueueComplete{} : std::move(OnJobComplete));
}

// Switches the grid layouts of the tile's two areas off at the end of this frame and on again in
// the next. It runs as a task because the two steps must fall in different frames.
engine::Task GameManager::ForceBoardUpdate(Piece* piece)
{
    // The tile number is copied before the first wait, and later steps look the tile up by it, so
    // the pawn is not touched after the task has been suspended.
    const int tileID = piece != nullptr ? piece->mTileID : -1;
    co_await engine::EndOfFrame();
    Tile* tile = TileAt(tileID);
    if (tile == nullptr)
    {
        co_return;
    }
    std::vector<engine::GridLayoutGroup*> grids;
    for (engine::Object* area : {tile->mTileContents.Get(), tile->mTileContentsOther.Get()})
    {
        if (area != nullptr)
        {
            if (auto* grid = area->GetComponent<engine::GridLayoutGroup>())
            {
                grid->SetEnabled(false);
                grids.push_back(grid);
            }
        }
    }
    co_await engine::NextFrame();
    // The tile may have gone with the scene in between.
    tile = TileAt(tileID);
    if (tile == nullptr)
    {
        co_return;
    }
    for (engine::Object* area : {tile->mTileContents.Get(), tile->mTileContentsOther.Get()})
    {
        if (area != nullptr)
        {
            if (auto* grid = area->GetComponent<engine::GridLayoutGroup>())
            {
                grid->SetEnabled(true);
            }
        }
    }
}

// Decides how the landing ends. A tile without a decision ends the turn; otherwise the owner
// counts: the bank leads to the buy decision, the mover's own tile ends the turn, and another
// seat's tile costs rent. When turnNotComplete is set on an automated move, none of this happens
// and only the completion is run.
void GameManager::OnCompletedMove(Piece* piece, bool isAutomatedMove, bool turnNotComplete,
                                  GameProvix::Owner currentTurn, JobQueueComplete OnJobComplete)
{
    // The phase is set before the action phase ends: offline, a doubles roll starts the next turn
    // from inside OnTurnComplete, and that turn's phase must stand.
    auto endActionPhase = [this]
    {
        if (mBoard)
        {
            mBoard->ShowTip(Board::Tips::TurnComplete);
        }
        mCurrentState = CurrentState::TurnComplete;
    };

    if (isAutomatedMove && !turnNotComplete)
    {
        endActionPhase();
        OnTurnComplete();
    }
    else if (!isAutomatedMove)
    {
        Tile* tile = piece != nullptr ? TileAt(piece->mTileID) : nullptr;
        const Owner owner = tile != nullptr ? tile->mTileOwner : Owner::Banker;
        if (owner == Owner::Banker)
        {
            // The phase changes on every client that gets here, but only some go on to act: the
            // local player is shown the options, and a computer seat is decided by the client that
            // made the move or by the master client.
            mCurrentState = CurrentState::BuyTile;
            if (mIsLocalPlayerMove && ActivePlayer().IsPlayer())
            {
                if (mBoard)
                {
                    mBoard->ShowTip(Board::Tips::MakeADecision);
                }
                OnShowPossibleOptions(piece);
            }
            else if (ActivePlayer().IsAI() && (mIsLocalPlayerMove || IsMasterClient()))
            {
                if (mAI)
                {
                    mAI->OnPerformMove(tile);
                }
            }
        }
        else if (owner == currentTurn)
        {
            endActionPhase();
            OnTurnComplete();
        }
        else
        {
            endActionPhase();
            // OnPayRent ends the turn itself, so there is no OnTurnComplete in this branch; adding
            // one would end the turn twice.
            OnPayRent(piece);
        }
    }
    if (!turnNotComplete)
    {
        // The flag survives an unfinished turn and is cleared by the landing that does finish it.
        mIsDrawingCard = false;
    }
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// ---- The buy decision and purchases ----

void GameManager::OnShowPossibleOptions(Piece* piece)
{
    Tile* tile = piece != nullptr ? TileAt(piece->mTileID) : nullptr;
    if (tile == nullptr || !mBoard)
    {
        return;
    }
    const engine::Color color = tile->mTileColor ? tile->mTileColor->GetColor() : engine::Color::White();
    // Records the tile on offer. The buy buttons send this number and ApplyPurchase reads it
    // again, so it must not change while the offer is open.
    mCurrentTileID = tile->mTileID;
    if (!mBoard->IsAPropertyTile(mCurrentTileID))
    {
        return;
    }
    if (!mBoard->IsBankOwned(mCurrentTileID) || mTimedOut)
    {
        // With nothing to offer, or no time left to choose, the turn is ended here; simply
        // returning would leave it waiting for a decision.
        OnTurnComplete();
        return;
    }
    if (mCardManager)
    {
        mCardManager->PreviewCard(mCurrentTileID, color, Owner::Banker, false);
    }
    mBoard->DisplayForSaleBoard(mCurrentTileID);
    if (mCardManager)
    {
        mCardManager->OnShowTileOptions(piece, tile, tile->mTileType);
    }
}

// Greys out all three purchase buttons without checking which one is on show. Nothing here turns
// them back on.
void GameManager::DisableBuyButtons()
{
    CardManager* cards = mCardManager.Get();
    if (cards == nullptr || cards->mOptions == nullptr)
    {
        return;
    }
    for (engine::Object* button :
         {cards->mOptions->mBuySiteButton.Get(), cards->mOptions->mBuyStationButton.Get(),
          cards->mOptions->mBuyUtilityButton.Get()})
    {
        if (button != nullptr)
        {
            if (auto* b = button->GetComponent<engine::Button>())
            {
                b->SetInteractable(false);
            }
        }
    }
}

void GameManager::BuySite()
{
    RequestPurchase(mCurrentTileID, TileTypes::City);
}

void GameManager::BuyStation()
{
    RequestPurchase(mCurrentTileID, TileTypes::Station);
}

void GameManager::BuyUtility()
{
    // Both utilities go out under this one kind. RequestPurchase treats ElectricCompany and
    // Waterworks alike, and the tile number tells them apart.
    RequestPurchase(mCurrentTileID, TileTypes::ElectricCompany);
}

// Only sends the request, picking the message by kind; no money or ownership changes until
// ApplyPurchase runs. Close to the timeout the tap is dropped before the buttons are disabled.
void GameManager::RequestPurchase(int tileID, GameProvix::TileTypes type)
{
    if (mCloseToTimeout)
    {
        return;
    }
    // A second tap must not send a second purchase.
    DisableBuyButtons();
    if (!mPhoton)
    {
        return;
    }
    switch (type)
    {
    case TileTypes::ElectricCompany:
    case TileTypes::Waterworks:
        mPhoton->OnBuyUtility_RPC(tileID, mActiveID);
        break;
    case TileTypes::Station:
        mPhoton->OnBuyStation_RPC(tileID, mActiveID);
        break;
    default:
        mPhoton->OnBuySite_RPC(tileID, mActiveID);
        break;
    }
}

void GameManager::OnBuySite(int activeID, int auctionCost, JobQueueComplete OnJobComplete)
{
    // ApplyPurchase may refuse and return early, but the completion below runs either way, so a
    // refused purchase still finishes its job. The station and utility versions keep the same
    // rule.
    ApplyPurchase(activeID, auctionCost, LogType::BoughtCity, "LAND BOUGHT", kSite);
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

void GameManager::OnBuyStation(int activeID, int auctionCost, JobQueueComplete OnJobComplete)
{
    ApplyPurchase(activeID, auctionCost, LogType::BoughtStation, "STATION BOUGHT", kStation);
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

void GameManager::OnBuyUtility(int activeID, int auctionCost, JobQueueComplete OnJobComplete)
{
    ApplyPurchase(activeID, auctionCost, LogType::BoughtUtility, "UTILITY BOUGHT", kUtility);
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// Carries out a purchase of the tile in mCurrentTileID for all three kinds. The checks on the tile
// and the buyer come before the first change, so a refused purchase leaves money and ownership as
// they were and does not end the turn.
void GameManager::ApplyPurchase(int activeID, int auctionCost, GameProvix::LogType log, const char* text,
                                int kind)
{
    Tile* tile = TileAt(mCurrentTileID);
    // A tile the bank no longer holds (a repeated request, a late line) cannot be bought again.
    if (tile == nullptr || !tile->mCard || !mBoard->IsBankOwned(mCurrentTileID))
    {
        Debugger::Log("Purchase of a tile the bank does not hold ignored", Debugger::GameEvent);
        return;
    }
    // For both arguments -1 means the default: the tile's listed value as the price, the active
    // seat as the buyer. A call with activeID 2 and auctionCost 150 charges seat 2 exactly 150,
    // whatever the listed value is.
    const int price = auctionCost == -1 ? mBoard->GetTileValue(mCurrentTileID) : auctionCost;
    const int buyer = activeID == -1 ? mActiveID : activeID;
    if (buyer < 0 || buyer >= mPlayerCount)
    {
        return;
    }
    const Owner owner = OwnerOf(buyer);
    DeductMoney(buyer, price, false);
    mBoard->ShowTip(Board::Tips::None);
    switch (kind)
    {
    case kStation:
        tile->OnStationBought(owner);
        break;
    case kUtility:
        tile->OnUtilityBought(owner);
        break;
    default:
        tile->OnSiteBought(owner);
        break;
    }
    // Later landings read this field to choose between buying and rent, and the bank-owned check
    // has to fail from now on, so a repeated request is turned away.
    tile->mTileOwner = owner;
    Card* card = tile->mCard.Get();
    card->mOwner = owner;
    tile->DimTileText();
    mPlayers[static_cast<std::size_t>(buyer)].BoughtTile(tile);
    mBoard->CloseForSaleBoard();
    AddNotification(static_cast<int>(NType::BoughtSite), buyer, -1, card, price, text);
    // City names come from the board, the others from the property table. A tile number past the
    // end of the table gives an empty name instead of reading outside it.
    const std::string name = log == LogType::BoughtCity ? mBoard->GetCityName(mCurrentTileID)
                             : mCurrentTileID < NumberOfTiles()
                                 ? mProperties[static_cast<std::size_t>(mCurrentTileID)].mName
                                 : std::string();
    LogEvent(log, owner, name, price);
    OnTurnComplete();
}

// ---- Rent ----

int GameManager::GetTypeCount(int index, GameProvix::TileTypes type) const
{
    Tile* tile = TileAt(index);
    if (tile == nullptr || tile->mTileOwner == Owner::Banker)
    {
        return 0;
    }
    // The owner value doubles as the seat index, which is why the bank has to be ruled out first.
    const Player& owner = mPlayers[static_cast<std::size_t>(tile->mTileOwner)];
    int count = 0;
    for (const Card* card : owner.mOwnedCards)
    {
        if (card == nullptr || !card->IsCardInPlay())
        {
            continue;
        }
        // The kind is taken from the card's tile when it has one; the card's own kind is the
        // fallback.
        const TileTypes cardKind = card->mTile ? card->mTile->mTileType : card->mCardType;
        if (cardKind == type)
        {
            ++count;
        }
    }
    return count;
}

// Works out the rent without moving money, from the state of the tile and its owner at the time of
// the call. A tile that is bank-owned, has no card or has its card out of play costs 0.
int GameManager::ComputeRent(int tileID) const
{
    Tile* tile = TileAt(tileID);
    if (tile == nullptr || tile->mTileOwner == Owner::Banker || !tile->mCard || !tile->mCard->IsCardInPlay())
    {
        return 0;
    }
    // Reads one entry of the tile's rent table: 0 is the bare site, 1 and up the number of houses,
    // 5 the hotel. An index outside the table is logged and gives 0, so incomplete data costs the
    // payer nothing.
    auto rentAt = [&](int index) -> int
    {
        if (tileID >= NumberOfTiles())
        {
            return 0;
        }
        const auto& rents = mProperties[static_cast<std::size_t>(tileID)].mRentValues;
        if (!rents || index < 0 || index >= static_cast<int>(rents->size()))
        {
            Debugger::Log("Rent entry missing for tile " + std::to_string(tileID), Debugger::GameEvent);
            return 0;
        }
        return (*rents)[static_cast<std::size_t>(index)];
    };
    switch (tile->mTileType)
    {
    case TileTypes::City:
    {
        // The hotel is tested before the houses, so the house count has no effect once there is a
        // hotel.
        if (tile->mHasHotel)
        {
            return rentAt(5);
        }
        if (tile->mHouses > 0)
        {
            return rentAt(tile->mHouses);
        }
        const Player& owner = mPlayers[static_cast<std::size_t>(tile->mTileOwner)];
        const int groupCount = mBoard->GetGroupCounts(static_cast<int>(tile->mGroup));
        // Doubling applies only to a site without buildings, since the cases above have returned.
        // With a base rent of 20, the owner of the full group collects 40. A group count of 0
        // never counts as a full group.
        const bool fullGroup = groupCount > 0 && owner.IsOwnerOfAllCardsInGroup(groupCount, tile->mGroup);
        return fullGroup ? 2 * rentAt(0) : rentAt(0);
    }
    case TileTypes::Station:
        // The table starts at 0, so one station reads entry 0 and three read entry 2. A count of 0
        // gives index -1, which rentAt turns into no rent.
        return rentAt(GetTypeCount(tileID, TileTypes::Station) - 1);
    case TileTypes::ElectricCompany:
    case TileTypes::Waterworks:
    {
        const int held =
            GetTypeCount(tileID, TileTypes::ElectricCompany) + GetTypeCount(tileID, TileTypes::Waterworks);
        // Utility rent depends on the current roll, so mRoll must still hold the roll of this
        // move. After a roll of 7, one utility costs 4 * 7 = 28 and both cost 10 * 7 = 70.
        return (held == 2 ? 10 : 4) * mRoll;
    }
    default:
        return 0;
    }
}

// Charges rent when the tile's card is in play, then ends the turn in every case. A card out of
// play skips the payment but not the end of the turn.
void GameManager::OnPayRent(Piece* piece)
{
    Tile* tile = piece != nullptr ? TileAt(piece->mTileID) : nullptr;
    if (tile != nullptr && tile->mCard && tile->mCard->IsCardInPlay())
    {
        switch (tile->mTileType)
        {
        case TileTypes::ElectricCompany:
        case TileTypes::Waterworks:
            PayECWWRent(0, tile->mTileID);
            break;
        case TileTypes::Station:
            PayStationRent(0, tile->mTileID);
            break;
        case TileTypes::City:
            PayCityRent(tile, 0, tile->mTileID);
            break;
        default:
            break;
        }
    }
    OnTurnComplete();
}

namespace
{
// Moves the rent from the active seat to the tile's owner and reports it. The owner is used as an
// index without a check, so the tile must belong to a seat; OnCompletedMove keeps bank-owned tiles
// away from this path.
void ChargeRent(GameManager& game, int tileID, int rent)
{
    const int payer = game.mActiveID;
    Tile* tile = AsTile(game.mBoard->mTiles[static_cast<std::size_t>(tileID)]);
    const int owner = static_cast<int>(tile->mTileOwner);
    game.mBoard->AddNotification(NType::PaidRent, &game.mPlayers[static_cast<std::size_t>(payer)],
                                 &game.mPlayers[static_cast<std::size_t>(owner)], nullptr, rent, "", nullptr,
                                 {});
    game.DeductMoney(payer, rent, false);
    // The owner receives exactly what was deducted from the payer, so both calls must use the same
    // value.
    game.CreditMoney(owner, rent, false);
    game.LogEvent(LogType::PayRent, GameManager::OwnerOf(payer),
                  GameManager::EscapeRichText(game.mPlayers[static_cast<std::size_t>(owner)].mName), rent);
}
} // namespace

void GameManager::PayCityRent(Tile* tile, int rentValue, int tileID)
{
    (void)tile;
    (void)rentValue; // recomputed from the tile
    ChargeRent(*this, tileID, ComputeRent(tileID));
}

void GameManager::PayStationRent(int rentValue, int id)
{
    (void)rentValue;
    ChargeRent(*this, id, ComputeRent(id));
}

void GameManager::PayECWWRent(int rentValue, int id)
{
    (void)rentValue;
    ChargeRent(*this, id, ComputeRent(id));
}

// ---- Jail ----

void GameManager::GoToJail(GameProvix::LogType log, JobQueueComplete OnJobComplete)
{
    PlaySound("PoliceSiren");
    mJailSkipDouble = true;
    PutInJail();
    mFastForward = true;
    const int jail = JailTileID();
    Piece* piece = PieceOf(mActiveID);
    // The pawn takes the way that does not pass the start of the board. With jail at 10, a pawn on
    // 7 walks forward and one on 30 walks backward.
    const bool forward = piece != nullptr && piece->mTileID < jail;
    StartMove(piece, jail, forward, std::move(OnJobComplete));
    LogEvent(log, OwnerOf(mActiveID), "", 0);
    mDoublesCount = 0;
}

void GameManager::PutInJail()
{
    ActivePlayer().mIsInJail = true;
    // IsAValidMove compares this count with its limit, so each new stay has to start from zero.
    ActivePlayer().mWasInJailTurns = 0;
}

bool GameManager::IsInJail() const
{
    return mPlayers[static_cast<std::size_t>(mActiveID)].mIsInJail;
}

// Tells whether the roll lets the active seat move, and may charge the jail fine while doing so.
// Call it once per roll, since a second call could charge again. It does not clear mIsInJail.
bool GameManager::IsAValidMove()
{
    Player& active = ActivePlayer();
    if (!active.mIsInJail)
    {
        return true;
    }
    if (IsDoubles())
    {
        mJailSkipDouble = true;
        return true;
    }
    // A failed roll is refused while the count is 0 or 1. From 2 on, the fine is taken and the
    // move is allowed without doubles.
    if (active.mWasInJailTurns < 2)
    {
        return false;
    }
    LogEvent(LogType::JailFine100, OwnerOf(mActiveID), "", kJailFine);
    DeductMoney(mActiveID, kJailFine, false);
    return true;
}

void GameManager::InJailActivity()
{
    // Also reached by a delayed call after a paid-off debt: by then the turn may have moved on.
    if (!IsLocalPlayerTurn() || !ActivePlayer().IsPlayer() || !ActivePlayer().mIsInJail ||
        mState != State::Game)
    {
        return;
    }
    ResetMode();
    mIngameMode = GameProvix::IngameMode::None;
    if (!mBoard)
    {
        return;
    }
    mBoard->DisplayInJailBoard();
    const Player& local = mPlayers[static_cast<std::size_t>(mLocalID)];
    if (mBoard->mBoardUI.mInJailPiece)
    {
        mBoard->mBoardUI.mInJailPiece->SetColor(local.mColor);
    }
    Options* options = mCardManager ? mCardManager->mOptions : nullptr;
    if (options != nullptr)
    {
        // Paying needs at least the fine in hand, so a balance equal to kJailFine is enough. The
        // card button depends on holding either of the two jail cards.
        SetOptionButton(options->mPay100FineButton.Get(), true, ActivePlayer().mMoney >= kJailFine,
                        mPay100FineButtonText.Get());
        SetOptionButton(options->mUseCardButton.Get(), true,
                        local.mHasGetOutOfJailChanceCard || local.mHasGetOutOfJailCommunityChestCard,
                        mUseCardButtonText.Get());
    }
    mBoard->ShowTip(Board::Tips::MakeADecision);
    if (options != nullptr && options->mRollForDouble)
    {
        options->mRollForDouble->SetActive(true);
    }
    for (const auto& tileRef : mBoard->mTiles)
    {
        Tile* tile = AsTile(tileRef);
        if (tile == nullptr)
        {
            continue;
        }
        // Building, construction and demolition markers are cleared from the whole board, so none
        // stay visible during the jail decision.
        for (engine::Object* marker : {tile->mTileBuildSellInfo.Get(), tile->mConstructionObject.Get(),
                                       tile->mDestructionObject.Get()})
        {
            if (marker != nullptr)
            {
                marker->SetActive(false);
            }
        }
    }
    ShowPawns();
}

void GameManager::HideInJailWindowIfShown()
{
    if (mBoard && IsWindowShown(mBoard->mBoardUI.mInJailWindow))
    {
        mBoard->mBoardUI.mInJailWindow->SetActive(false);
    }
}

void GameManager::UseJailFreeCard()
{
    if (mPhoton)
    {
        // Only sends the request. The card is checked and used up in OnUseJailFreeCard, which also
        // frees the seat.
        mPhoton->OnUseJailFreeCard_RPC(mActiveID);
    }
}

void GameManager::PayJail100Fine()
{
    if (mPhoton)
    {
        mPhoton->OnPayJail100Fine_RPC(mActiveID);
    }
}

// Shared last step of paying the fine and using a card. It does not check the seat number, so
// callers must do that first, as both do here. The turn is not ended.
void GameManager::ReleaseFromJail(int ID, JobQueueComplete OnJobComplete)
{
    // The pawn moves to the visitors' area of the same tile, the place a pawn gets when it lands
    // there without being jailed.
    PlacePawn(PieceOf(ID), JailTileID(), true);
    mPlayers[static_cast<std::size_t>(ID)].mIsInJail = false;
    if (mBoard)
    {
        mBoard->ShowTip(Board::Tips::None);
        mBoard->CloseInJailBoard();
    }
    if (mCardManager)
    {
        mCardManager->HideTileOptions();
    }
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

void GameManager::OnPayJail100Fine(int ID, JobQueueComplete OnJobComplete)
{
    if (ID < 0 || ID >= mPlayerCount)
    {
        // A seat number out of range changes nothing, but the job still completes.
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    HideInJailWindowIfShown();
    LogEvent(LogType::JailFine100, OwnerOf(ID), "", kJailFine);
    DeductMoney(ID, kJailFine, false);
    AddNotification(static_cast<int>(NType::Paid100Fine), ID, -1, nullptr, kJailFine, "");
    // The completion is moved into the release, which calls it after the seat is free; it must not
    // be used here afterwards.
    ReleaseFromJail(ID, std::move(OnJobComplete));
}

void GameManager::OnUseJailFreeCard(int ID, JobQueueComplete OnJobComplete)
{
    if (ID < 0 || ID >= mPlayerCount)
    {
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    Player& seat = mPlayers[static_cast<std::size_t>(ID)];
    // Only a held card frees the seat; a request without one changes nothing but still completes.
    if (!seat.mHasGetOutOfJailChanceCard && !seat.mHasGetOutOfJailCommunityChestCard)
    {
        Debugger::Log("Get-out-of-jail request without a card ignored", Debugger::GameEvent);
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    HideInJailWindowIfShown();
    // One card is used per release, and the Chance card goes first. A seat holding both keeps the
    // Community Chest card for another stay.
    if (seat.mHasGetOutOfJailChanceCard)
    {
        seat.mHasGetOutOfJailChanceCard = false;
        if (mCardManager)
        {
            if (mCardManager->mGetOutOfJailChanceCard != nullptr)
            {
                // The seat's flag and the card's own mark both record that the card is held, so
                // they are cleared together.
                mCardManager->mGetOutOfJailChanceCard->mIsPlayerOwned = false;
            }
            mCardManager->UsedGetOutOfJailChanceCard();
        }
        LogEvent(LogType::JailCardUse, OwnerOf(ID), "(CHANCE)", 0);
    }
    else
    {
        seat.mHasGetOutOfJailCommunityChestCard = false;
        if (mCardManager)
        {
            if (mCardManager->mGetOutOfJailCommunityChestCard != nullptr)
            {
                mCardManager->mGetOutOfJailCommunityChestCard->mIsPlayerOwned = false;
            }
            mCardManager->UsedGetOutOfJailCommunityCard();
        }
        LogEvent(LogType::JailCardUse, OwnerOf(ID), "(CHEST)", 0);
    }
    AddNotification(static_cast<int>(NType::UseCard), ID, -1, nullptr, 0, "");
    ReleaseFromJail(ID, std::move(OnJobComplete));
}

} // namespace QBX::Tessera::Landvell
