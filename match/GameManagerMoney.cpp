// Money, debt, bankruptcy and the end of the match. Balances change only here.

#include "common/Debugger.h"
#include "common/LandvellConstants.h"
#include "engine/Invoke.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "online/PhotonManager.h"
#include "scene/AuctionHouse.h"
#include "scene/BankruptcyController.h"
#include "scene/Board.h"
#include "scene/Options.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/TradeController.h"
#include "scene/UIManager.h"

#include <algorithm>
#include <cstdlib>

namespace QBX::Tessera::Landvell
{

using GameProvix::CurrentState;
using GameProvix::GameMode;
using GameProvix::LogType;
using NType = BoardNotifications::NotificationType;

namespace
{
// Name under which the delayed call is registered. Whatever cancels that call has to use the same
// text.
constexpr const char* kInJailActivityCall = "InJailActivity";

// Enables or disables the trade button and dims its label to match. A missing board or button
// makes it do nothing. The cached label is used when there is one; otherwise the button's children
// are searched.
void SetTradeButton(Board* board, engine::Label* cached, bool enabled)
{
    if (board == nullptr || !board->mBoardUI.mTradeButton)
    {
        return;
    }
    engine::Button* button = board->mBoardUI.mTradeButton.Get();
    button->SetInteractable(enabled);
    engine::Label* label =
        cached != nullptr ? cached : button->GetObject().GetComponentInChildren<engine::Label>(true);
    if (label != nullptr)
    {
        label->SetAlpha(enabled ? 1.0f : 0.5f);
    }
}

// An amount or balance held to what play can reach, so that sums of two never overflow.
int BoundedMoney(long long amount)
{
    // The limits are symmetric, so a bounded amount can be negated and stays in range.
    return static_cast<int>(std::clamp<long long>(amount, -Player::kMaxMoney, Player::kMaxMoney));
}
} // namespace

// The one place a balance changes: both money operations come through here, so the tab, the
// money label and the watchers always see the same change.
bool GameManager::ChangeMoney(int ID, int delta, bool overrideAnimation, bool spending)
{
    // False tells the caller that no seat was touched. DeductMoney and CreditMoney stop on it, and
    // only then is their own indexing by ID within the table.
    if (ID < 0 || ID >= kMaxSeats)
    {
        return false;
    }
    Player& seat = mPlayers[static_cast<std::size_t>(ID)];
    const int oldMoney = seat.mMoney;
    // The sum is made in 64 bits and bounded afterwards. Near the limit the balance therefore
    // changes by less than the delta, and the watchers get the real old and new balances.
    seat.mMoney = BoundedMoney(static_cast<long long>(oldMoney) + delta);
    if (mOnMoneyChanged)
    {
        mOnMoneyChanged(ID, oldMoney, seat.mMoney);
    }
    if (mUIManager)
    {
        mUIManager->SetMoneyStats(ID, oldMoney, seat.mMoney, false, overrideAnimation);
    }
    // A zero amount still reaches the watchers and the money label above, but plays no coin sound
    // and no tab animation.
    if (delta != 0)
    {
        if (mUIManager && mUIManager->mPlayerObject[static_cast<std::size_t>(ID)])
        {
            auto& tab = mUIManager->mPlayerObject[static_cast<std::size_t>(ID)];
            // The animation follows the operation that was called, not the sign of the delta.
            if (spending)
            {
                tab->OnSpendingMoney();
            }
            else
            {
                tab->OnEarningMoney();
            }
        }
        PlaySound("Coin");
    }
    return true;
}

// Takes money from a seat and lets the balance go below zero: 60 less 100 leaves -40 and marks the
// seat as in debt. A balance of exactly 0 is no debt. The choice between repaying and bankruptcy
// is not opened here; OweBankActivity does that.
void GameManager::DeductMoney(int ID, int cost, bool overrideAnimation)
{
    // Bounded first, negated second: negating the lowest int directly would overflow.
    if (!ChangeMoney(ID, -BoundedMoney(cost), overrideAnimation, true))
    {
        return;
    }
    if (mPlayers[static_cast<std::size_t>(ID)].mMoney < 0)
    {
        mPlayers[static_cast<std::size_t>(ID)].mIsInDebt = true;
    }
}

// Gives money to a seat and ends its debt once the balance is back at zero or more. From -40, a
// credit of 30 leaves -10 and the debt stands; a further 10 reaches 0 and clears it.
void GameManager::CreditMoney(int ID, int cost, bool overrideAnimation)
{
    if (!ChangeMoney(ID, BoundedMoney(cost), overrideAnimation, false))
    {
        return;
    }
    Player& seat = mPlayers[static_cast<std::size_t>(ID)];
    // This test reads the debt flag, so it must come before the flag is cleared below. Only the
    // local seat has buttons and dice to get back; for other seats clearing the flag is enough.
    if (seat.mIsInDebt && seat.mMoney >= 0 && ID == mLocalID)
    {
        PaidOffDebts(ID);
    }
    if (seat.mMoney >= 0)
    {
        seat.mIsInDebt = false;
    }
}

// Undoes what the debt had locked for the local player: the trade button, the dice and the tiles'
// build and sell markers. The ID is used as an index without a check, so callers must pass a valid
// seat.
void GameManager::PaidOffDebts(int ID)
{
    mPlayers[static_cast<std::size_t>(ID)].mIsInDebt = false;
    SetTradeButton(mBoard.Get(), mTradeButtonText.Get(), true);
    AddNotification(static_cast<int>(NType::PaidOffDebt), ID, -1, nullptr, 0, "");
    // Set only when the player chose to repay, which is also when OnRepayDebt took the dice away.
    // If money arrived before that choice, there are no dice to give back here.
    if (IsRepayingDebt)
    {
        IsRepayingDebt = false;
        ToggleDice(true);
    }
    if (mBoard)
    {
        for (const auto& tileRef : mBoard->mTiles)
        {
            Tile* tile = AsTile(tileRef);
            if (tile != nullptr && tile->mTileBuildSellInfo)
            {
                tile->mTileBuildSellInfo->SetActive(false);
            }
        }
    }
    // A jailed seat gets its in-jail window back; cancelled when the turn or the match ends.
    engine::Ref<GameManager> self(this);
    // The call runs a second later, so it goes through a reference that is tested first rather
    // than through a bare pointer to the controller.
    engine::Invoke(*this, kInJailActivityCall, 1.0f,
                   [self]
                   {
                       if (self)
                       {
                           self->InJailActivity();
                       }
                   });
}

// Works out whether the active seat owes money and, if it is the local player's turn, opens the
// choice between repaying and bankruptcy. The owing flag is cleared first and set again at the
// end, outside the local branch, so it is right on devices that only watch the turn.
void GameManager::OweBankActivity()
{
    mCurrentPlayerOwesTheBank = false;
    Player& active = ActivePlayer();
    if (IsLocalPlayerTurn() && active.mMoney < 0 && mBoard)
    {
        BoardUI& ui = mBoard->mBoardUI;
        // The in-jail, log and chat windows are put away before the debt board opens, so that it
        // is not competing with them.
        if (active.mIsInJail)
        {
            HideInJailWindowIfShown();
        }
        if (ui.mLogWindow && mBoard->IsWindowOpen(ui.mLogWindow.Get()))
        {
            mBoard->CloseLogBoard();
        }
        if (ui.mChatWindow && mBoard->IsWindowOpen(ui.mChatWindow.Get()))
        {
            mBoard->CloseChatBoard();
        }
        mBoard->OpenBankruptcyOrRepayBoard();
        active.mIsInDebt = true;
        SetTradeButton(mBoard.Get(), mTradeButtonText.Get(), false);
        if (mBankruptcy)
        {
            if (mBankruptcy->mPawn)
            {
                mBankruptcy->mPawn->SetColor(active.mColor);
            }
            if (mBankruptcy->mExtraInfoObject)
            {
                mBankruptcy->mExtraInfoObject->SetActive(IsTimedMatch());
            }
            if (mBankruptcy->mDebt)
            {
                // The balance is negative here and the debt is shown as a plain amount: -40
                // appears as the currency sign and 40.
                mBankruptcy->mDebt->SetText(LandvellConstants::Currency +
                                            std::to_string(std::abs(active.mMoney)));
            }
        }
        mBoard->ShowTip(Board::Tips::MakeADecision);
        Options* options = mCardManager ? mCardManager->mOptions : nullptr;
        if (options != nullptr)
        {
            SetOptionButton(options->mDeclareBankruptcy.Get(), true, true, nullptr);
            // Bankruptcy is offered in any case, while repaying depends on what CanRepayDebt says
            // about the seat.
            SetOptionButton(options->mRepayDebt.Get(), true, active.CanRepayDebt(-1), mRepayDebtText.Get());
        }
    }
    if (active.mMoney < 0)
    {
        mCurrentPlayerOwesTheBank = true;
    }
}

// Sends the local player's decision through the PhotonManager; without one, nothing happens. The
// effects on the seat are applied in OnDeclareBankruptcy.
void GameManager::DeclareBankruptcy()
{
    if (mPhoton)
    {
        mPhoton->OnDeclareBankruptcy_RPC(mLocalID, false);
    }
}

// A computer seat decides on its own turn, so the active seat is sent here instead of the local
// one.
void GameManager::AIDeclareBankruptcy()
{
    if (mPhoton)
    {
        mPhoton->OnDeclareBankruptcy_RPC(mActiveID, false);
    }
}

void GameManager::RepayDebt()
{
    if (mPhoton)
    {
        mPhoton->OnRepayDebt_RPC(mActiveID);
    }
}

// Carries out the choice to repay. Normally it closes the board, takes the dice away and raises
// the repaying flag; PaidOffDebts later reverses this when a credit lifts the balance to zero. The
// completion callback may be null and is called on both paths, since a job queue waits for it.
void GameManager::OnRepayDebt(int ID, JobQueueComplete OnJobComplete)
{
    if (IsSeat(ID) && mPlayers[static_cast<std::size_t>(ID)].mMoney >= 0)
    {
        // A credit covered the debt before the choice arrived: no credit will come to give the
        // roll back, so the seat plays on at once.
        if (mBoard)
        {
            mBoard->CloseBankruptcyOrRepayBoard();
        }
        if (ID == mLocalID)
        {
            if (mPlayers[static_cast<std::size_t>(ID)].mIsInDebt)
            {
                PaidOffDebts(ID);
            }
            // Needed even after PaidOffDebts, which returns the dice only if the repaying flag was
            // already set.
            ToggleDice(true);
        }
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    if (mBoard)
    {
        mBoard->CloseBankruptcyOrRepayBoard();
        mBoard->ShowTip(Board::Tips::InDebt);
    }
    ToggleDice(false);
    if (mCardManager)
    {
        mCardManager->HideTileOptions();
    }
    IsRepayingDebt = true;
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// The auction house takes over the callback and with it the duty to call it. With no auction
// house, the job is reported finished at once, so the queue does not stall.
void GameManager::OnFold(int ID, JobQueueComplete OnJobComplete)
{
    if (!mAuctionHouse)
    {
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    mAuctionHouse->OnPlayerFolded(ID, std::move(OnJobComplete));
}

// Declares the seat bankrupt through a lost connection after a two second wait. The callback is
// taken by value, which keeps it alive in the coroutine across that wait.
engine::Task GameManager::CallOnDeclareBankruptcy(int afkID, bool isAfk, JobQueueComplete OnJobComplete)
{
    (void)isAfk;
    co_await engine::Wait(2.0f);
    OnDeclareBankruptcy(afkID, true, std::move(OnJobComplete));
}

// True when exactly one seat in play is not bankrupt; with none left it is false. Seats from the
// player count upwards are not looked at, as they take no part.
bool GameManager::IsOnlyPlayerIngame() const
{
    int remaining = 0;
    for (int i = 0; i < mPlayerCount; ++i)
    {
        if (!mPlayers[static_cast<std::size_t>(i)].mIsBankrupt)
        {
            ++remaining;
        }
    }
    return remaining == 1;
}

// Returns the lowest seat that is not bankrupt, or -1 if there is none. The answer names the
// winner only when IsOnlyPlayerIngame is true, so callers test that first.
int GameManager::GetOnlyPlayerIngame() const
{
    for (int i = 0; i < mPlayerCount; ++i)
    {
        if (!mPlayers[static_cast<std::size_t>(i)].mIsBankrupt)
        {
            return i;
        }
    }
    return -1;
}

// Takes a seat out of the match, whether by choice, disconnect or removal. The seat is marked, the
// windows of a local turn are closed, the event is announced and logged, and then the game mode
// decides between ending the match and passing the turn. The callback runs once on either way out.
void GameManager::OnDeclareBankruptcy(int ID, bool causeOfDC, JobQueueComplete OnJobComplete)
{
    mCurrentState = CurrentState::DeclaredBankruptcy;
    // A second declaration for the same seat stops here, so it cannot enter the knock-out order
    // twice. A lost connection is still reported.
    if (ID < 0 || ID >= mPlayerCount || mPlayers[static_cast<std::size_t>(ID)].mIsBankrupt)
    {
        if (causeOfDC && mUIManager)
        {
            mUIManager->OnLostConnection(mIsKickedOut ? 1 : 0);
        }
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    Player& seat = mPlayers[static_cast<std::size_t>(ID)];
    mJailSkipDouble = true;
    // Must be set before the mode switch below: the tests for a last remaining seat count this
    // flag.
    seat.mIsBankrupt = true;

    if (IsLocalPlayerTurn())
    {
        if (mBoard)
        {
            mBoard->CloseBankruptcyOrRepayBoard();
        }
        if (mBoard && mTradeDecision && mBoard->mBoardUI.mTradeDecisionWindow &&
            mBoard->mBoardUI.mTradeDecisionWindow->ActiveSelf())
        {
            mTradeDecision->OnDeclineTradeOffer();
        }
        if (mCardManager)
        {
            mCardManager->HideTileOptions();
        }
    }
    seat.OnBankrupt();

    NType type = NType::DeclaredBankruptcy;
    LogType log = LogType::DeclaredBankruptcy;
    std::string cause = "Bankrupt";
    if (causeOfDC)
    {
        // The removal flag matters only when the connection is the cause; a voluntary bankruptcy
        // keeps the texts chosen above.
        type = mIsKickedOut ? NType::KickedOut : NType::Disconnected;
        log = mIsKickedOut ? LogType::Kicked : LogType::Disconnected;
        cause = mIsKickedOut ? "Removed" : "Disconnected";
    }
    AddNotification(static_cast<int>(type), ID, -1, nullptr, 0, "");
    LogEvent(log, OwnerOf(ID), "", 0);

    mJailSkipDouble = true;
    if (mUIManager && mUIManager->mPlayerObject[static_cast<std::size_t>(ID)])
    {
        mUIManager->mPlayerObject[static_cast<std::size_t>(ID)]->OnBankrupt(cause);
    }
    // Seats are listed in the order they leave, and the winner is added last. If seats 2 and 0 go
    // out and seat 1 remains, the order is 2, 0, 1.
    mKOOrder.push_back(ID);

    // The seat leaves a running auction before the turn can move on. No callback is passed,
    // because this job reports its own end further down.
    if (seat.mIsInAuction)
    {
        OnFold(ID, nullptr);
    }

    // Ends the match if one seat is left; otherwise passes the turn, but only if the bankrupt seat
    // held it. The captures are references to locals, which is fine as it runs only inside this
    // call.
    auto survivorCheck = [&]
    {
        if (IsOnlyPlayerIngame())
        {
            mKOOrder.push_back(GetOnlyPlayerIngame());
            OnGameEnded();
            CallEndScreen();
        }
        else if (ID == mActiveID)
        {
            OnEndTurn(mJailSkipDouble, false, nullptr);
        }
    };

    switch (mMode)
    {
    case GameMode::Singleplayer:
        if (ID == mLocalID && seat.IsPlayer())
        {
            // With one computer seat left, that seat has won and the order is whole; with more,
            // it ends with the person and the standings show the person's place alone.
            if (IsOnlyPlayerIngame())
            {
                mKOOrder.push_back(GetOnlyPlayerIngame());
            }
            OnEndGame(false);
        }
        else
        {
            survivorCheck();
        }
        break;
    case GameMode::LocalMultiplayer:
        survivorCheck();
        break;
    case GameMode::OnlineMultiplayer:
    {
        const bool oneLeft = IsOnlyPlayerIngame();
        // With one seat left there is no next turn to give, so the turn is passed only while the
        // match goes on.
        if (ID == mActiveID && !oneLeft)
        {
            OnEndTurn(mJailSkipDouble, false, nullptr);
        }
        if (ID == mLocalID)
        {
            if (oneLeft)
            {
                mKOOrder.push_back(GetOnlyPlayerIngame());
                if (causeOfDC)
                {
                    if (mUIManager)
                    {
                        mUIManager->OnLostConnection(mIsKickedOut ? 1 : 0);
                    }
                }
                else
                {
                    OnEndGame(false);
                }
            }
            else if (causeOfDC && mUIManager)
            {
                mUIManager->OnLostConnection(mIsKickedOut ? 1 : 0);
            }
        }
        else if (oneLeft)
        {
            const int winner = GetOnlyPlayerIngame();
            mKOOrder.push_back(winner);
            // Each device picks its own ending: the winner's shows the win screen, while one whose
            // player went out earlier gets the other end.
            if (winner == mLocalID)
            {
                OnGameEnded();
                CallEndScreen();
            }
            else
            {
                OnEndGame(false);
            }
        }
        break;
    }
    // Nothing is done for this mode. Private rooms started by PrivateMatchFound do not arrive
    // here, since OnlineMatchFound sets their mode to OnlineMultiplayer.
    case GameMode::PrivateMultiplayer:
        break;
    }

    // Cleared only after the last use above; otherwise the next lost connection would be announced
    // as a removal.
    mIsKickedOut = false;
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// Ends the match for a local player who did not win. While the matchmaking screen is up it does
// nothing at all, not even the end-of-game step.
void GameManager::OnEndGame(bool causeOfDC)
{
    if (mUIManager && mUIManager->mMatchMakerScreen && mUIManager->mMatchMakerScreen->ActiveSelf())
    {
        return;
    }
    OnGameEnded();
    if (mUIManager)
    {
        mUIManager->OnGameEnded(false, causeOfDC);
    }
}

// Only tells the UI of the win. Callers run OnGameEnded first, as OnWonGame does.
void GameManager::CallEndScreen()
{
    if (mUIManager)
    {
        mUIManager->OnGameEnded(true, false);
    }
}

void GameManager::OnWonGame()
{
    OnGameEnded();
    CallEndScreen();
}

} // namespace QBX::Tessera::Landvell
