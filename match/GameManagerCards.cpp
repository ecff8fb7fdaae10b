// The chance and community-chest draws and the 32 card effects, fixed by card id.

#include "common/Debugger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/AI.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/DeckData.h"
#include "match/GameManager.h"
#include "match/MovementManager.h"
#include "online/PhotonManager.h"
#include "scene/Board.h"
#include "scene/NotificationController.h"
#include "scene/Options.h"
#include "scene/Piece.h"

namespace QBX::Tessera::Landvell
{

using GameProvix::CurrentState;
using GameProvix::LogType;

namespace
{
// Relies on the chance entries of LogType following each other in card order: card 7 gives Chance0
// + 7. An entry inserted among them would shift the log lines of the cards after it. ChestLog
// depends on the same order in its own block.
LogType ChanceLog(int id)
{
    return static_cast<LogType>(static_cast<int>(LogType::Chance0) + id);
}
LogType ChestLog(int id)
{
    return static_cast<LogType>(static_cast<int>(LogType::CommunityChest0) + id);
}
} // namespace

// Waits, applies the top card and reports to OnCompletedMove. A result of true means the card left
// something open, a move, jail or a choice; then mIsDrawingCard stays set and OnCompletedMove is
// told so.
engine::Task GameManager::DrawChance(Piece* piece, bool isAutomatedMove, bool turnNotComplete,
                                     GameProvix::Owner currentTurn, JobQueueComplete OnJobComplete)
{
    (void)isAutomatedMove;
    (void)turnNotComplete;
    mIsDrawingCard = true;
    co_await engine::Wait(kDrawWait);
    // The completion is passed by reference so that the effect can take it and leave null behind.
    // Otherwise it is still here for OnCompletedMove, and so it is not handed on twice.
    const bool open = OnChanceDraw(piece, OnJobComplete);
    if (!open)
    {
        mIsDrawingCard = false;
    }
    // A card that moved the pawn took the completion along; the landing at its end invokes it.
    OnCompletedMove(piece, true, open, currentTurn, std::move(OnJobComplete));
}

engine::Task GameManager::DrawChest(Piece* piece, bool isAutomatedMove, bool turnNotComplete,
                                    GameProvix::Owner currentTurn, JobQueueComplete OnJobComplete)
{
    (void)isAutomatedMove;
    (void)turnNotComplete;
    mIsDrawingCard = true;
    co_await engine::Wait(kDrawWait);
    // The pay-or-chance card returns true without taking the completion, so the job still goes on
    // to OnCompletedMove while the choice is pending.
    const bool open = OnCommunityChestDraw(piece, OnJobComplete);
    if (!open)
    {
        mIsDrawingCard = false;
    }
    OnCompletedMove(piece, true, open, currentTurn, std::move(OnJobComplete));
}

// Refills an empty deck before drawing. If the deck is still empty after that, nothing happens and
// the result is false, the same as for a card that ends at once.
bool GameManager::OnChanceDraw(Piece* piece, JobQueueComplete& OnJobComplete)
{
    if (!mCardManager || piece == nullptr)
    {
        return false;
    }
    mCardManager->HidePreviewCard();
    const int seat = static_cast<int>(piece->PieceOwner);
    if (mCardManager->mChanceCards.empty())
    {
        mCardManager->RefillChanceCards();
    }
    if (mCardManager->mChanceCards.empty())
    {
        return false;
    }
    // The id is read before UsedChanceCard, because that call takes the card out of play and the
    // front may then be another one.
    const int id = mCardManager->mChanceCards.front()->mCardID;
    mCardManager->UsedChanceCard();
    return ApplyChanceEffect(id, seat, piece, OnJobComplete);
}

bool GameManager::OnCommunityChestDraw(Piece* piece, JobQueueComplete& OnJobComplete)
{
    if (!mCardManager || piece == nullptr)
    {
        return false;
    }
    mCardManager->HidePreviewCard();
    const int seat = static_cast<int>(piece->PieceOwner);
    if (mCardManager->mCommunityChestCards.empty())
    {
        mCardManager->RefillCommunityCards();
    }
    if (mCardManager->mCommunityChestCards.empty())
    {
        return false;
    }
    // As with the chance deck, the id must be read while the drawn card is still at the front.
    const int id = mCardManager->mCommunityChestCards.front()->mCardID;
    mCardManager->UsedCommunityCard();
    return ApplyChestEffect(id, seat, piece, OnJobComplete);
}

namespace
{
// Houses charged exclude the four a hotel tile still counts.
int RepairBill(const Player& seat, int perHouse, int perHotel)
{
    const int hotels = seat.GetHotelCount();
    const int houses = seat.GetHouseCount() - 4 * hotels;
    return perHouse * houses + perHotel * hotels;
}
} // namespace

bool GameManager::ApplyChanceEffect(int cardID, int seat, Piece* piece, JobQueueComplete& OnJobComplete)
{
    const GameProvix::Owner owner = OwnerOf(seat);
    // The ring size picks the destinations for the fixed moves; without a movement manager the
    // number of tiles stands in for it.
    const int ring = mMovement ? mMovement->RingSize() : NumberOfTiles();
    auto moveTo = [&](int destination, bool forward)
    {
        LogEvent(ChanceLog(cardID), owner, "", 0);
        mFastForward = true;
        StartMove(piece, destination, forward, std::move(OnJobComplete));
        // A moved-from callback need not test as empty, so it is cleared by hand. Otherwise the
        // drawing task could pass on a completion that the move already owns.
        OnJobComplete = nullptr;
    };
    auto fixedMove = [&]() -> bool
    {
        // The lookup comes before the log and the move, so a card without a destination returns
        // false with its completion untouched.
        const auto destination = DeckDataReader::FixedDestination(DeckKind::Chance, cardID, ring);
        if (!destination)
        {
            // A ring the cards do not know: the card does nothing rather than send the pawn astray.
            Debugger::Log("No fixed destination for chance " + std::to_string(cardID), Debugger::SpecialCard);
            return false;
        }
        moveTo(*destination, true);
        return true;
    };
    auto pay = [&](int amount)
    {
        DeductMoney(seat, amount, false);
        LogEvent(ChanceLog(cardID), owner, "", amount);
    };
    auto receive = [&](int amount)
    {
        CreditMoney(seat, amount, false);
        LogEvent(ChanceLog(cardID), owner, "", amount);
    };
    Player& player = mPlayers[static_cast<std::size_t>(seat)];

    switch (cardID)
    {
    // These cards send the pawn forward to a destination looked up by card id and ring size.
    case 0:
    case 1:
    case 5:
    case 12:
    case 15:
        return fixedMove();
    case 2:
        receive(50);
        return false;
    case 3:
        pay(RepairBill(player, 40, 115));
        return false;
    case 4:
        pay(RepairBill(player, 25, 100));
        return false;
    case 6:
        receive(100);
        return false;
    case 7:
        // The destination is relative, three tiles back from where the pawn stands, so from tile
        // 36 it goes to 33. The false makes the pawn walk backwards instead of round the board.
        moveTo(piece->mTileID - 3, false);
        return true;
    case 8:
        // GoToJail receives the log type and the completion, so neither is dealt with here;
        // clearing the callback shows the caller that it is taken.
        GoToJail(LogType::Chance8, std::move(OnJobComplete));
        OnJobComplete = nullptr;
        return true;
    case 9:
        pay(15);
        return false;
    case 10:
    {
        Card* card = mCardManager ? mCardManager->mGetOutOfJailChanceCard : nullptr;
        // A card that some player already holds gives nothing: no flag is set and no line is
        // logged.
        if (card != nullptr && card->mIsPlayerOwned)
        {
            return false;
        }
        if (card != nullptr)
        {
            card->mIsPlayerOwned = true;
        }
        // Set even when there is no card object, so the right to leave jail does not depend on the
        // card manager being present.
        player.mHasGetOutOfJailChanceCard = true;
        LogEvent(LogType::Chance10, owner, "", 0);
        return false;
    }
    case 11:
        pay(150);
        return false;
    case 13:
        receive(150);
        return false;
    case 14:
        pay(20);
        return false;
    default:
        // An id outside the deck has no effect and counts as finished, so the turn can go on.
        return false;
    }
}

bool GameManager::ApplyChestEffect(int cardID, int seat, Piece* piece, JobQueueComplete& OnJobComplete)
{
    const GameProvix::Owner owner = OwnerOf(seat);
    const int ring = mMovement ? mMovement->RingSize() : NumberOfTiles();
    // Same as the chance version, except that the direction is a parameter, since the chest has a
    // fixed move backwards as well as one forwards.
    auto fixedMove = [&](bool forward) -> bool
    {
        const auto destination = DeckDataReader::FixedDestination(DeckKind::CommunityChest, cardID, ring);
        if (!destination)
        {
            Debugger::Log("No fixed destination for chest " + std::to_string(cardID), Debugger::SpecialCard);
            return false;
        }
        LogEvent(ChestLog(cardID), owner, "", 0);
        mFastForward = true;
        StartMove(piece, *destination, forward, std::move(OnJobComplete));
        OnJobComplete = nullptr;
        return true;
    };
    auto pay = [&](int amount)
    {
        DeductMoney(seat, amount, false);
        LogEvent(ChestLog(cardID), owner, "", amount);
    };
    auto receive = [&](int amount)
    {
        CreditMoney(seat, amount, false);
        LogEvent(ChestLog(cardID), owner, "", amount);
    };
    Player& player = mPlayers[static_cast<std::size_t>(seat)];

    switch (cardID)
    {
    case 0:
        receive(200);
        return false;
    case 1:
        // The drawing seat and bankrupt seats are passed over. With four players and none
        // bankrupt, three pay 10 and the drawer gains 30, while the log line below carries the 10
        // that each one paid.
        for (int i = 0; i < mPlayerCount; ++i)
        {
            if (i == seat || mPlayers[static_cast<std::size_t>(i)].mIsBankrupt)
            {
                continue;
            }
            DeductMoney(i, 10, true);
            CreditMoney(seat, 10, true);
        }
        LogEvent(LogType::CommunityChest1, owner, "", 10);
        return false;
    case 2:
    {
        // Pay a fine or take a chance: the choice arrives later as a request of its own.
        if (mCardManager)
        {
            mCardManager->HideTileOptions();
        }
        // Kept until the answer is replayed: OnPayCC10Fine and OnTakeAChance both clear it.
        isPayorTakeChance = true;
        mCurrentState = CurrentState::PayOrTakeChance;
        // The window appears only on the device whose own seat is active and played by a person.
        // For an AI seat the decision goes to mAI; on other devices nothing is shown.
        if (mActiveID == mLocalID && player.IsPlayer())
        {
            Options* options = mCardManager ? mCardManager->mOptions : nullptr;
            if (options != nullptr)
            {
                // Paying is offered only if the active seat can cover the fine, exact money
                // included. Taking a chance costs nothing up front, so that button stays enabled
                // and there is a way on even with too little money.
                SetOptionButton(options->mPayFineButton.Get(), true, ActivePlayer().mMoney >= kChestFine,
                                nullptr);
                SetOptionButton(options->mTakeAChance.Get(), true, true, nullptr);
            }
            if (mBoard && mBoard->mBoardUI.mPayOrTakeChanceWindow)
            {
                engine::Object* window = mBoard->mBoardUI.mPayOrTakeChanceWindow.Get();
                mBoard->AddOpenWindows(window);
                window->SetActive(true);
                // The drawn card is looked for at the end of the used pile, because
                // OnCommunityChestDraw calls UsedCommunityCard before it applies the effect.
                Card* drawn = mCardManager && !mCardManager->mUsedCommunityChestCards.empty()
                                  ? mCardManager->mUsedCommunityChestCards.back()
                                  : nullptr;
                // The card is placed under the window's second child, so there must be at least
                // two.
                if (drawn != nullptr && window->ChildCount() > 1)
                {
                    drawn->SetParent(window->Child(1), mVectTwo);
                }
            }
        }
        else if (player.IsAI())
        {
            if (mAI)
            {
                mAI->DecideOnPayOrTakeAChance();
            }
        }
        // Reports the draw as open, which keeps mIsDrawingCard set until the seat has chosen.
        return true;
    }
    case 3:
        receive(10);
        return false;
    case 4:
        return fixedMove(true);
    case 5:
        pay(50);
        return false;
    case 6:
        pay(100);
        return false;
    case 7:
        pay(50);
        return false;
    case 8:
        receive(100);
        return false;
    case 9:
        receive(50);
        return false;
    case 10:
        receive(25);
        return false;
    case 11:
    {
        Card* card = mCardManager ? mCardManager->mGetOutOfJailCommunityChestCard : nullptr;
        // As with the chance card, one that is already held changes nothing and logs nothing.
        if (card != nullptr && card->mIsPlayerOwned)
        {
            return false;
        }
        if (card != nullptr)
        {
            card->mIsPlayerOwned = true;
        }
        player.mHasGetOutOfJailCommunityChestCard = true;
        LogEvent(LogType::CommunityChest11, owner, "", 0);
        return false;
    }
    case 12:
        receive(20);
        return false;
    case 13:
        GoToJail(LogType::CommunityChest13, std::move(OnJobComplete));
        OnJobComplete = nullptr;
        return true;
    case 14:
        // The only chest card that walks the pawn backwards to its fixed destination.
        return fixedMove(false);
    case 15:
        receive(100);
        return false;
    default:
        return false;
    }
}

// ---- Pay a fine or take a chance ----

void GameManager::PayCC10Fine()
{
    if (mPhoton)
    {
        mPhoton->OnPayCC10Fine_RPC(mActiveID);
    }
}

// Settles the fine for the active seat with no job to complete. The overload below takes the seat
// from the replayed line and completes the job.
void GameManager::OnPayCC10Fine()
{
    if (mBoard && IsWindowShown(mBoard->mBoardUI.mPayOrTakeChanceWindow))
    {
        mBoard->ClosePayOrTakeChanceBoard();
    }
    // The draw that left the decision open ends with it.
    mIsDrawingCard = false;
    isPayorTakeChance = false;
    LogEvent(LogType::Pay10, OwnerOf(mActiveID), "", 0);
    DeductMoney(mActiveID, kChestFine, false);
    if (mBoard)
    {
        mBoard->ShowTip(Board::Tips::None);
    }
    // The state is set before OnTurnComplete, so that call no longer finds the choice pending.
    mCurrentState = CurrentState::TurnComplete;
    OnTurnComplete();
}

void GameManager::OnPayCC10Fine(int playerID, JobQueueComplete OnJobComplete)
{
    if (mBoard && IsWindowShown(mBoard->mBoardUI.mPayOrTakeChanceWindow))
    {
        mBoard->ClosePayOrTakeChanceBoard();
    }
    mIsDrawingCard = false;
    isPayorTakeChance = false;
    if (mCardManager)
    {
        mCardManager->HideTileOptions();
    }
    // A seat outside the match is neither charged nor logged, but the choice is still closed and
    // the turn ends, so the game does not stay stuck on it.
    if (playerID >= 0 && playerID < mPlayerCount)
    {
        LogEvent(LogType::Pay10, OwnerOf(playerID), "", 0);
        DeductMoney(playerID, kChestFine, false);
    }
    mCurrentState = CurrentState::TurnComplete;
    OnTurnComplete();
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

void GameManager::TakeAChance()
{
    if (mPhoton)
    {
        mPhoton->OnTakeAChance_RPC(mActiveID);
    }
}

// Closes the choice, shows the top chance card and starts a normal chance draw, which takes over
// the completion. The turn is not ended here, since the new card may still move the pawn.
void GameManager::OnTakeAChance(int playerID, JobQueueComplete OnJobComplete)
{
    if (mBoard && IsWindowShown(mBoard->mBoardUI.mPayOrTakeChanceWindow))
    {
        mBoard->ClosePayOrTakeChanceBoard();
    }
    if (mCardManager)
    {
        mCardManager->HideTileOptions();
    }
    // A bad seat completes the job and stops before the choice is marked as settled or a card is
    // shown.
    if (playerID < 0 || playerID >= mPlayerCount)
    {
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    LogEvent(LogType::TookAChance, OwnerOf(playerID), "", 0);
    isPayorTakeChance = false;
    if (mCardManager)
    {
        // The refill happens before the card is shown, so the card on display is the one at the
        // front when OnChanceDraw takes it after the wait.
        if (mCardManager->mChanceCards.empty())
        {
            mCardManager->RefillChanceCards();
        }
        if (!mCardManager->mChanceCards.empty() && mBoard && mBoard->mBoardNotifications.mChance)
        {
            mBoard->mBoardNotifications.mChance->ShowChance(mBoard.Get(), mCardManager->mChanceCards.front(),
                                                            nullptr);
        }
    }
    // The pawn is that of the seat in the line, while the turn passed on is the active seat's.
    // mIsDrawingCard is not cleared here, because DrawChance sets it again and clears it once the
    // card leaves nothing open.
    StartTask(DrawChance(PieceOf(playerID), true, false, OwnerOf(mActiveID), std::move(OnJobComplete)));
}

} // namespace QBX::Tessera::Landvell
