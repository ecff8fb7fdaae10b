// The auction side of the controller: opening an auction on a declined tile, bids and folds, and
// the close, won or cancelled. The bidding itself runs in the auction window's AuctionHouse.

#include "common/Debugger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Utf8.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "match/TimeController.h"
#include "online/PhotonManager.h"
#include "scene/AuctionHouse.h"
#include "scene/Board.h"
#include "scene/Options.h"

#include <algorithm>

namespace QBX::Tessera::Landvell
{

using GameProvix::CurrentState;
using GameProvix::GameMode;
using GameProvix::IngameMode;
using GameProvix::LogType;
using GameProvix::TileTypes;

// Cuts by code point rather than by byte, so a multi-byte character is not split. The two dots
// come on top of the limit: "Landing" with maxLength 4 becomes "Land..", six characters long. A
// text of exactly maxLength characters comes back unchanged, and so does any text when maxLength
// is negative.
std::string GameManager::NormalizeLength(const std::string& value, int maxLength)
{
    if (maxLength < 0 || engine::utf8::Count(value) <= static_cast<std::size_t>(maxLength))
    {
        return value;
    }
    std::string out;
    std::size_t pos = 0;
    for (int i = 0; i < maxLength && pos < value.size(); ++i)
    {
        char32_t cp = 0;
        // Next moves pos past the character it returns; i counts characters while pos counts
        // bytes, so the two drift apart on non-ASCII text.
        out += engine::utf8::Next(value, pos, cp);
    }
    return out + "..";
}

// ---- Opening ----

void GameManager::AuctionSite()
{
    RequestAuction(mCurrentTileID);
}

// Nothing opens here: the request goes out with the active seat, and OnAuctionSite does the
// opening. Without a photon manager the buy buttons still go off, but no request leaves.
void GameManager::RequestAuction(int tileID)
{
    // A second tap must not buy the tile that is going to auction.
    DisableBuyButtons();
    if (mPhoton)
    {
        mPhoton->OnAuctionSite_RPC(tileID, mActiveID);
    }
}

// Clears the windows off the board, marks who may bid, then hands the tile to the auction window.
// The completion is invoked here only if the auction cannot open; otherwise it is moved into
// OnOpenAuction and must not be used afterwards.
void GameManager::OnAuctionSite(Tile* tile, int tileID, int ID, JobQueueComplete OnJobComplete)
{
    if (tile == nullptr || !mAuctionHouse || !mBoard)
    {
        Debugger::Log("Auction of tile " + std::to_string(tileID) + " without its tile or window ignored",
                      Debugger::AuctionEvent);
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    BoardUI& ui = mBoard->mBoardUI;
    // Hiding also takes the window out of mOpenWindows, since a hidden window left in that list
    // would still be counted as open. An empty reference is skipped.
    auto hide = [this](const engine::Ref<engine::Object>& window)
    {
        if (engine::Object* w = window.Get())
        {
            w->SetActive(false);
            auto& open = mBoard->mOpenWindows;
            open.erase(std::remove_if(open.begin(), open.end(),
                                      [w](const engine::Ref<engine::Object>& o) { return o.Get() == w; }),
                       open.end());
        }
    };
    hide(ui.mForSaleWindow);
    if (IsWindowShown(ui.mTradeDecisionWindow))
    {
        // Only the decision window leaves this flag behind; the offer and cards windows below are
        // just hidden.
        HasTradeOfferOpen = true;
        hide(ui.mTradeDecisionWindow);
    }
    if (IsWindowShown(ui.mTradeOfferWindow))
    {
        hide(ui.mTradeOfferWindow);
    }
    if (IsWindowShown(ui.mPlayerCardsWindow))
    {
        hide(ui.mPlayerCardsWindow);
    }
    if (mCardManager)
    {
        mCardManager->HideTileOptions();
    }
    mBoard->CloseForSaleBoard();
    // Runs over kMaxSeats rather than mPlayerCount, so unused seats are switched off too. With
    // three players and seat 1 bankrupt, seats 0 and 2 get true and the others false.
    for (int i = 0; i < kMaxSeats; ++i)
    {
        Player& seat = mPlayers[static_cast<std::size_t>(i)];
        seat.ToggleAuctionMode(i < mPlayerCount && !seat.mIsBankrupt);
    }
    mBoard->ShowTip(Board::Tips::None);
    mIngameMode = IngameMode::Auction;
    mBoard->OnOpenAuctionHouse();
    // This field must keep the auctioned tile until the close: OnAuctionClosed looks the tile up
    // by it to choose the purchase, and OnAuctionWon takes the logged name from it.
    mCurrentTileID = tileID;
    mAuctionHouse->OnOpenAuction(tile, tileID, mLocalID, ID, std::move(OnJobComplete));
}

// ---- Bids and folds ----

void GameManager::Bid()
{
    // While this flag is set a tap does nothing, not even the sound. Fold tests it too; AIBid and
    // AIFold do not.
    if (mCloseToTimeout_Auction)
    {
        return;
    }
    PlayButtonTapSound();
    if (!mAuctionHouse || !mAuctionHouse->mBidInput)
    {
        return;
    }
    // Only a plain amount is a bid; the field's clamps then apply as when it was edited.
    const std::optional<int> typed = AuctionHouse::ParseAmount(mAuctionHouse->mBidInput->Text());
    if (!typed)
    {
        Debugger::Log("Bid refused: \"" + mAuctionHouse->mBidInput->Text() + "\" is no amount",
                      Debugger::AuctionEvent);
        return;
    }
    const int amount = mAuctionHouse->ClampBid(*typed);
    if (mPhoton)
    {
        // The bid carries mLocalID, not mActiveID, because the seat bidding on this device need
        // not be the one whose turn it is.
        mPhoton->OnBid_RPC(amount, mLocalID);
    }
}

// The seat comes first here but second in OnBid_RPC. Both are ints, so swapped arguments would
// compile without a warning.
void GameManager::AIBid(int id, int money)
{
    if (mPhoton)
    {
        mPhoton->OnBid_RPC(money, id);
    }
}

void GameManager::Fold()
{
    if (mCloseToTimeout_Auction)
    {
        return;
    }
    PlayButtonTapSound();
    if (mPhoton)
    {
        mPhoton->OnFold_RPC(mLocalID);
    }
}

void GameManager::AIFold(int id)
{
    if (mPhoton)
    {
        mPhoton->OnFold_RPC(id);
    }
}

void GameManager::OnBid(int money, int ID, JobQueueComplete OnJobComplete)
{
    if (!mAuctionHouse)
    {
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    mAuctionHouse->AddBid(money, ID, std::move(OnJobComplete));
}

// Finds the most money held by a rival still in the auction. If seats 0 to 2 hold 300, 900 and 500
// and all are bidding, id 1 gets 500. With no rival left, or no auction window, the result is 0.
int GameManager::GetHighestMoney(int id) const
{
    int highest = 0;
    for (int i = 0; i < mPlayerCount; ++i)
    {
        if (i == id || !mAuctionHouse || !mAuctionHouse->IsInAuction(i))
        {
            continue;
        }
        highest = std::max(highest, mPlayers[static_cast<std::size_t>(i)].mMoney);
    }
    return highest;
}

// Passes this device to the next seat still bidding. With four seats and mLocalID 2 it tries 3, 0,
// 1 and then 2 itself, so if nobody else is left the seat stays as it was.
void GameManager::HandleLocalPlayerInAuction()
{
    if (!mAuctionHouse || mPlayerCount <= 0)
    {
        return;
    }
    int next = mLocalID;
    for (int step = 0; step < mPlayerCount; ++step)
    {
        // Wraps after the last seat, and also brings a negative seat to 0.
        next = next + 1 >= mPlayerCount || next < 0 ? 0 : next + 1;
        if (mAuctionHouse->IsInAuction(next))
        {
            break;
        }
    }
    mLocalID = next;
    mAuctionHouse->mCurrentBidSessionID = mLocalID;
}

// ---- The close ----

void GameManager::AuctionWon(int money, int ID)
{
    if (mPhoton)
    {
        mPhoton->OnAuctionWon_RPC(money, ID);
    }
}

// The win is settled in two stages: bidding is switched off and the window told at once, while the
// purchase waits in OnAuctionClosed until the window invokes the callback.
void GameManager::OnAuctionWon(int money, int ID, JobQueueComplete OnJobComplete)
{
    // The winner comes from a peer's line: a seat outside the match wins nothing.
    if (ID < 0 || ID >= mPlayerCount || !mAuctionHouse)
    {
        Debugger::Log("Auction won by seat " + std::to_string(ID) + " ignored", Debugger::AuctionEvent);
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    for (Player& seat : mPlayers)
    {
        seat.ToggleAuctionMode(false);
    }
    // The callback tests this reference before using it. If the controller is gone, the job is
    // still completed so that whoever waits on it is not left hanging.
    engine::Ref<GameManager> self(this);
    mAuctionHouse->OnAuctionWon(
        money, ID,
        [self](JobQueueComplete job, int id, int price)
        {
            if (self)
            {
                self->OnAuctionClosed(std::move(job), id, price);
            }
            else if (job)
            {
                job();
            }
        },
        std::move(OnJobComplete));
    // A tile id outside the board gives an empty name in the log instead of an index past
    // mProperties.
    const std::string name = mCurrentTileID >= 0 && mCurrentTileID < NumberOfTiles()
                                 ? mProperties[static_cast<std::size_t>(mCurrentTileID)].mName
                                 : std::string();
    LogEvent(LogType::AuctionWon, OwnerOf(ID), name, money);
}

void GameManager::OnAuctionClosed(JobQueueComplete OnJobComplete, int ID, int money)
{
    Tile* tile = TileAt(mCurrentTileID);
    // A missing tile is treated as Go, which lands in the default case: nothing is bought, yet the
    // auction still closes and the job completes.
    switch (tile != nullptr ? tile->mTileType : TileTypes::Go)
    {
    case TileTypes::City:
        // The purchases get no completion of their own, because this method invokes the job itself
        // at the end, once the window is closed.
        OnBuySite(ID, money, nullptr);
        break;
    case TileTypes::Station:
        OnBuyStation(ID, money, nullptr);
        break;
    case TileTypes::ElectricCompany:
    case TileTypes::Waterworks:
        OnBuyUtility(ID, money, nullptr);
        break;
    default:
        break;
    }
    if (mTimeController)
    {
        mTimeController->OnAuctionComplete();
    }
    OnCloseAuctionSite();
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// The end without a winner. The mode and window are closed before the turn is completed, so
// OnTurnComplete no longer finds the game in auction mode.
void GameManager::AuctionCancelled()
{
    for (Player& seat : mPlayers)
    {
        seat.ToggleAuctionMode(false);
    }
    if (mTimeController)
    {
        mTimeController->OnAuctionComplete();
    }
    OnCloseAuctionSite();
    OnTurnComplete();
    if (mMode == GameMode::LocalMultiplayer && mBoard)
    {
        mBoard->TogglePlayerOptionButtons(true);
    }
}

// Shared by the won and the cancelled end. The mode is reset even when there is no board to close
// the window on.
void GameManager::OnCloseAuctionSite()
{
    mIngameMode = IngameMode::None;
    if (mBoard)
    {
        mBoard->OnCloseAuctionHouse();
    }
}

} // namespace QBX::Tessera::Landvell
