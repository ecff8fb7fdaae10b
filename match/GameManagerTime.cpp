// The countdown side of the controller: the warning and lock of the last 3 s, the turn time-out
// and the bid time-out. Only the master client acts on an expired countdown.

#include "engine/Invoke.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "scene/AuctionHouse.h"
#include "scene/Board.h"
#include "scene/Options.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/UIManager.h"

#include <cmath>

namespace QBX::Tessera::Landvell
{

void GameManager::InformTimeout()
{
    if (mToastText)
    {
        mToastText->SetText("You timed out.");
    }
    if (mShowToastObject)
    {
        mShowToastObject->SetActive(true);
    }
    engine::Ref<GameManager> self(this);
    engine::Invoke(*this, "CloseInform", 2.0f,
                   [self]
                   {
                       if (self)
                       {
                           self->CloseInform();
                       }
                   });
}

void GameManager::CloseInform()
{
    if (mShowToastObject)
    {
        mShowToastObject->SetActive(false);
    }
}

void GameManager::ReflectRoundTimeChanges(float currentTime, float fullTime)
{
    if (mUIManager && mActiveID >= 0 && mActiveID < kMaxSeats && mUIManager->mPlayerObject[mActiveID])
    {
        mUIManager->mPlayerObject[mActiveID]->SetFill(fullTime > 0.0f ? currentTime / fullTime : 0.0f);
    }
    if (currentTime < kCloseToTimeoutSeconds && !mCloseToTimeout)
    {
        mCloseToTimeout = true;
        if (mBoard && IsWindowShown(mBoard->mBoardUI.mForSaleWindow))
        {
            mBoard->CloseForSaleBoard();
        }
        Options* options = mCardManager ? mCardManager->mOptions : nullptr;
        if (options != nullptr)
        {
            for (engine::Object* button : {options->mBuySiteButton.Get(), options->mBuyStationButton.Get(),
                                           options->mBuyUtilityButton.Get()})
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
        const bool inDebt =
            mCurrentPlayerOwesTheBank || (mBoard && mBoard->CurrentTip == Board::Tips::InDebt);
        if (inDebt && IsMasterClient())
        {
            AIDeclareBankruptcy();
        }
    }
    if (currentTime < 0.0f && IsMasterClient() && !mHandleTimeOutFlag)
    {
        mHandleTimeOutFlag = true;
        HandleRoundTimeOuts();
    }
}

void GameManager::HandleRoundTimeOuts()
{
    TimeOut(true);
}

void GameManager::TimeOut(bool isAfk)
{
    // A timed-out turn skips its double. The flag goes with the line and is set when it is
    // replayed: set here, on the master alone, it would change how the lines still queued
    // before the time-out play on the master, and its match would part from the others'.
    constexpr bool skipDouble = true;
    if (mPhoton)
    {
        // The decision left open ends with the turn when the line is replayed, on every seat.
        if (isPayorTakeChance)
        {
            mPhoton->OnEndTurn_RPC(skipDouble, true);
            return;
        }
        mPhoton->OnTimeOut_RPC(skipDouble, isAfk);
    }
}

void GameManager::OnTimeOut(bool skipDouble, bool isAfk, JobQueueComplete OnJobComplete)
{
    if (IsLocalPlayerTurn())
    {
        InformTimeout();
    }
    OnEndTurn(skipDouble, isAfk, std::move(OnJobComplete));
}

void GameManager::ReflectAuctionTimeChanges(float currentTime, float fullTime)
{
    (void)fullTime;
    AuctionHouse* auction = mAuctionHouse.Get();
    const int seconds = static_cast<int>(currentTime);
    if (seconds >= 1 && auction != nullptr)
    {
        auction->ReflectAuctionTimeChanges(seconds);
    }
    if (currentTime < kCloseToTimeoutSeconds && !mCloseToTimeout_Auction)
    {
        if (auction != nullptr)
        {
            auction->ToggleBidButton(false);
            auction->ToggleFoldButton(false);
        }
        mCloseToTimeout_Auction = true;
    }
    const bool acts = IsMasterClient() || (mMode == GameProvix::GameMode::Singleplayer && IsFakeMultiplayer);
    if (currentTime < 0.0f && !mHandleBidTimeOutFlag && acts)
    {
        mHandleBidTimeOutFlag = true;
        HandleBidTimeOuts();
    }
}

void GameManager::HandleBidTimeOuts()
{
    if (!mAuctionHouse)
    {
        return;
    }
    const int bidder = mAuctionHouse->mCurrentBidSessionID;
    if (mPhoton)
    {
        mPhoton->OnFold_RPC(bidder);
    }
}

} // namespace QBX::Tessera::Landvell
