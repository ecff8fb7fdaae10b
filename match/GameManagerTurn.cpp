// The turn loop: start of a turn, the roll, doubles, the move, the end of the action phase and
// the hand-over to the next seat.

#include "common/Debugger.h"
#include "common/LandvellConstants.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/AI.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/TimeController.h"
#include "online/PhotonManager.h"
#include "scene/Board.h"
#include "scene/Dice.h"
#include "scene/Options.h"
#include "scene/Piece.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"
#include "ui/AudioManager.h"

#include <algorithm>
#include <cstdlib>

namespace QBX::Tessera::Landvell
{

using GameProvix::CurrentState;
using GameProvix::GameMode;
using GameProvix::LogType;

namespace
{
// A turn is a chain: OnCurrentTurn resets the turn's flags and clock, OnRollDice draws and sends
// the dice, OnRollDisplay stores them on replay, and OnRollComplete either moves the pawn or ends
// the action phase. OnTurnComplete then ends the turn or offers to, and OnEndTurn picks the next
// seat and calls OnCurrentTurn again. Requests go out through mPhoton, and the replayed methods
// change the shared state. IsDoubles is read in several links, so the stored dice and
// mJailSkipDouble must hold until OnEndTurn has decided. The constant names a delayed call that is
// cancelled when a turn or the match ends.
constexpr const char* kInJailActivityCall = "InJailActivity";
} // namespace

// Single player counts as timed only while it poses as an online match. Local and private matches
// run without the turn clock.
bool GameManager::IsTimedMatch() const
{
    return mMode == GameMode::OnlineMultiplayer || (mMode == GameMode::Singleplayer && IsFakeMultiplayer);
}

bool GameManager::IsMasterClient() const
{
    // The single device is the master of its match.
    return !mPhoton || mPhoton->IsMasterClient();
}

// The range is kMaxSeats, not the number of players, so a seat that is not in play passes the
// check and may have no pawn. Callers have to test the result.
Piece* GameManager::PieceOf(int seat) const
{
    if (seat < 0 || seat >= kMaxSeats)
    {
        return nullptr;
    }
    return mPlayers[static_cast<std::size_t>(seat)].mPiece;
}

Tile* GameManager::TileAt(int tileID) const
{
    if (!mBoard || tileID < 0 || tileID >= mBoard->TileCount())
    {
        return nullptr;
    }
    return AsTile(mBoard->mTiles[static_cast<std::size_t>(tileID)]);
}

// A missing window counts as hidden, so after a true result the window can be used without another
// null test.
bool GameManager::IsWindowShown(const engine::Ref<engine::Object>& window) const
{
    return window && window->ActiveSelf();
}

// Shown and enabled are independent: a button can be visible but dimmed to half and not clickable.
// Without a label from the caller, the first one found in the button is dimmed.
void GameManager::SetOptionButton(engine::Object* button, bool shown, bool enabled, engine::Label* label)
{
    if (button == nullptr)
    {
        return;
    }
    button->SetActive(shown);
    if (auto* b = button->GetComponent<engine::Button>())
    {
        b->SetInteractable(enabled);
    }
    if (label == nullptr)
    {
        label = button->GetComponentInChildren<engine::Label>(true);
    }
    if (label != nullptr)
    {
        label->SetAlpha(enabled ? 1.0f : 0.5f);
    }
}

void GameManager::ShowTurnCompleteButton(bool shown)
{
    if (mCardManager && mCardManager->mOptions && mCardManager->mOptions->mTurnComplete)
    {
        mCardManager->mOptions->mTurnComplete->SetActive(shown);
    }
}

// Hiding always goes through, while showing can be refused. From AIEndTurn until OnEndTurn is
// replayed, the local player cannot get the roll back.
void GameManager::ToggleDice(bool flag)
{
    // Online a roll is offered once per turn start; every seat would refuse a second one.
    flag = flag && !mEndTurnInFlight && !(IsOnline() && mRolledInTurn);
    if (mUIManager)
    {
        mUIManager->ToggleDice(flag);
    }
}

void GameManager::HideCardPreviewAndTileOptions()
{
    if (mCardManager)
    {
        mCardManager->HidePreviewCard();
        mCardManager->HideTileOptions();
    }
}

void GameManager::PlayButtonTapSound()
{
    PlaySound("ButtonTap");
}

void GameManager::PlaySound(const char* clip)
{
    AudioManager* audio = AudioManager::instance.Get();
    if (audio == nullptr)
    {
        return;
    }
    // The view makes the comparisons below compare text; two char pointers would compare
    // addresses. A name that matches none of them plays nothing.
    const std::string_view name(clip);
    if (name == "ButtonTap")
    {
        audio->PlayButtonTap();
    }
    else if (name == "Coin")
    {
        audio->PlayCoinExchange();
    }
    else if (name == "PoliceSiren")
    {
        audio->PlayPoliceSiren();
    }
    else if (name == "GoToJail")
    {
        audio->PlayGoToJail();
    }
    else if (name == "BoughtSite")
    {
        audio->PlayBoughtSite();
    }
}

void GameManager::AddNotification(int type, int player1, int player2, Card* card, int cost,
                                  const std::string& text)
{
    if (!mBoard)
    {
        return;
    }
    // A number outside the seats, such as the -1 that callers pass when there is no second player,
    // becomes a null player.
    auto seat = [this](int id) -> Player*
    { return id >= 0 && id < kMaxSeats ? &mPlayers[static_cast<std::size_t>(id)] : nullptr; };
    mBoard->AddNotification(static_cast<BoardNotifications::NotificationType>(type), seat(player1),
                            seat(player2), card, cost, text, nullptr, {});
}

// Sets identity, starting money and jail state only. Cards, pawn and bankruptcy of a seat are left
// as they were. In the online modes controller and name are not set here either.
void GameManager::InitPlayers(int count)
{
    mPlayerCount = std::clamp(count, 0, kMaxSeats);
    for (int i = 0; i < mPlayerCount; ++i)
    {
        Player& p = mPlayers[static_cast<std::size_t>(i)];
        p.mID = i;
        p.mColor = mPlayerColor[static_cast<std::size_t>(i)];
        p.mOwner = OwnerOf(i);
        p.mMoney = Player::kStartingMoney;
        p.mIsInJail = false;
        p.mWasInJailTurns = 0;
        p.mGame = this;
        if (mMode == GameMode::LocalMultiplayer)
        {
            p.mController = Player::Controller::Player;
            p.mName = "Player" + std::to_string(i + 1);
        }
        else if (mMode == GameMode::Singleplayer)
        {
            // Seat 0 is the person unless the computer plays every seat; the remaining seats are
            // computers.
            p.mController =
                i == 0 && !mComputerPlaysEverySeat ? Player::Controller::Player : Player::Controller::AI;
            if (i == 0 && !mPlayerProfile.mName.empty())
            {
                p.mName = mPlayerProfile.mName;
            }
            if (i == 0 && mUIManager)
            {
                p.mPicture =
                    mPlayerProfile.mPhoto.empty() ? mUIManager->FetchGuestPicture(0) : mPlayerProfile.mPhoto;
            }
            // Computer seats are the pool's entries 1 to 5; entry 0 is never a seat.
            const ::PlayFabServiceManager* pool = mPlayFab.Get();
            // The size test covers a short pool: with four entries, 0 to 3, seats 1 to 3 get a
            // name and picture and later seats keep what they had.
            if (i > 0 && pool != nullptr && static_cast<std::size_t>(i) < pool->mFakePlayersData.size())
            {
                const auto& entry = pool->mFakePlayersData[static_cast<std::size_t>(i)];
                p.mName = entry.name;
                p.mPicture = entry.photo;
                // Text that does not start with a number gives 0.
                p.mPhotoID = std::atoi(entry.id.c_str());
            }
        }
        if (mMode == GameMode::LocalMultiplayer && mUIManager)
        {
            p.mPicture = mUIManager->FetchGuestPicture(i);
        }
        if (mUIManager)
        {
            mUIManager->SetPlayerName(i, p.mName, p.mPicture);
            mUIManager->SetMoneyStats(i, p.mMoney, p.mMoney, true, true);
        }
    }
}

void GameManager::OnGameStarted()
{
    mState = State::Game;
    // If this were still set from an earlier match, ToggleDice and OnRollDice would refuse the
    // first roll.
    mEndTurnInFlight = false;
    mTimedOut = false;
    rematchCounter = 0;
}

void GameManager::OnGameEnded()
{
    // Set before anything else, because HandleTurns stops moving the turn and OnCurrentTurn stops
    // starting the computer once the state is no longer Game or is PostGame.
    mState = State::PostGame;
    if (mOnMatchEnded)
    {
        mOnMatchEnded(mKOOrder);
    }
    if (mTimeController)
    {
        mTimeController->StopTimer();
    }
    // A paid-off debt's return of the in-jail window must not outlive the match.
    engine::CancelInvoke(*this, kInJailActivityCall);
    if (mPhoton)
    {
        mPhoton->OnGameEnded();
    }
}

// ---- Start of a turn ----

void GameManager::ResetMode()
{
    // Leaving a mode by any road is closing it as its close control does: the overlays and
    // markers go with the window and the pawns come back, or the next seat finds the board
    // blocked.
    switch (mIngameMode)
    {
    case GameProvix::IngameMode::Build:
        CloseBuildMode();
        break;
    case GameProvix::IngameMode::Sell:
        CloseSellMode();
        break;
    case GameProvix::IngameMode::Mortgage:
        CloseMortgageMode();
        break;
    case GameProvix::IngameMode::Redeem:
        CloseRedeemMode();
        break;
    default:
        // No mode was open, so the pawns are left alone; they are brought back only after a mode
        // has been closed.
        return;
    }
    ShowPawns();
}

void GameManager::OnCancelTrade()
{
    if (mBoard)
    {
        mBoard->OnCloseTrade();
    }
}

// Closes what the previous seat may have left open. The chat and insufficient money windows are
// not handled here; OnCurrentTurn closes them under its own conditions.
void GameManager::CloseOtherWindows()
{
    if (!mBoard)
    {
        return;
    }
    BoardUI& ui = mBoard->mBoardUI;
    if (IsWindowShown(ui.mTradeOfferWindow))
    {
        OnCancelTrade();
    }
    if (IsWindowShown(ui.mPlayerCardsWindow))
    {
        mBoard->ClosePlayerCardBoard();
    }
    if (IsWindowShown(ui.mInJailWindow))
    {
        mBoard->CloseInJailBoard();
    }
    if (IsWindowShown(ui.mBankruptcyOrRepayWindow))
    {
        mBoard->CloseBankruptcyOrRepayBoard();
    }
    if (IsWindowShown(ui.mPayOrTakeChanceWindow))
    {
        mBoard->ClosePayOrTakeChanceBoard();
    }
    if (IsWindowShown(ui.mInvalidTradeWindow))
    {
        mBoard->CloseInvalidTradeBoard();
    }
    if (IsWindowShown(ui.mLogWindow))
    {
        mBoard->CloseLogBoard();
    }
    if (IsWindowShown(ui.mForSaleWindow))
    {
        mBoard->CloseForSaleBoard();
    }
}

void GameManager::UpdateRollButton()
{
    switch (mMode)
    {
    case GameMode::Singleplayer:
        if (ActivePlayer().IsAI())
        {
            ToggleDice(false);
            return;
        }
        // The first pass only sets the flag, so saving begins with the person's second turn start.
        // After that each one saves before the roll is offered.
        if (isNotFirstTurn)
        {
            OnSave();
        }
        else
        {
            isNotFirstTurn = true;
        }
        ToggleDice(true);
        break;
    case GameMode::LocalMultiplayer:
        ToggleDice(true);
        break;
    case GameMode::OnlineMultiplayer:
        // Only the device of the active seat asks for the dice, and ToggleDice may still refuse.
        // That is why OnCurrentTurn clears mRolledInTurn before it comes here.
        ToggleDice(IsLocalPlayerTurn());
        break;
    case GameMode::PrivateMultiplayer:
        break;
    }
}

void GameManager::ShowPawns()
{
    for (int i = 0; i < mPlayerCount; ++i)
    {
        const Player& p = mPlayers[static_cast<std::size_t>(i)];
        if (!p.mIsBankrupt && p.mPiece != nullptr && p.mPiece->pieceObject)
        {
            p.mPiece->pieceObject->SetActive(true);
        }
    }
}

// Acts only at the start of a turn; in other phases the window stays as it is. With no rejoining
// ids left it is hidden.
void GameManager::CheckForRejoiningPlayer()
{
    if (mCurrentState != CurrentState::NewTurn || !mPlayerRejoining || !mPhoton)
    {
        return;
    }
    mPlayerRejoining->SetActive(!mPhoton->mRejoiningIDs.empty());
}

void GameManager::OnCurrentTurn()
{
    // Also counts the extra turn a seat gets after a double, since OnEndTurn comes through here
    // for the same seat again.
    ++mTurnNumber;
    ResetMode();
    CloseOtherWindows();
    mRolledThisRound = false;
    mRolledInTurn = false;
    mCurrentState = CurrentState::NewTurn;
    // Cleared only now, after OnEndTurn has asked IsDoubles. Cleared earlier, a double that should
    // be skipped would give the seat another turn.
    mJailSkipDouble = false;
    if (mUIManager)
    {
        mUIManager->ReflectTurnIndicatorChanges(mActiveID, mPlayerCount);
    }
    if (IsTimedMatch())
    {
        // The warning and the time-out each fire once and then block themselves with these flags,
        // so a new round has to release them before the clock starts. A mCloseToTimeout left set
        // would also make OnRollDice refuse the roll.
        mCloseToTimeout = false;
        mHandleTimeOutFlag = false;
        mCloseToTimeout_Auction = false;
        if (mTimeController)
        {
            mTimeController->StartRound();
        }
        if (IsOnline() && mPhoton)
        {
            mPhoton->GetLatestTime(mLocalID);
        }
    }
    UpdateRollButton();
    if (mBoard)
    {
        mBoard->HandlePlayerOptions();
    }
    IsRepayingDebt = false;

    if (ActivePlayer().IsPlayer())
    {
        InJailActivity();
        OweBankActivity();
        if (mBoard)
        {
            BoardUI& ui = mBoard->mBoardUI;
            if (IsLocalPlayerTurn())
            {
                if (IsWindowShown(ui.mChatWindow))
                {
                    mBoard->CloseChatBoard();
                }
                if (IsWindowShown(ui.mLogWindow))
                {
                    mBoard->CloseLogBoard();
                }
                if (IsWindowShown(ui.mInvalidTradeWindow))
                {
                    mBoard->CloseInvalidTradeBoard();
                }
            }
            // Closed for any person's turn and on every device that shows it, unlike the windows
            // above, which close only for the local seat.
            if (IsWindowShown(ui.mInsufficientMoneyWindow))
            {
                mBoard->CloseInsufficientFundBoard();
            }
        }
        // Such a seat counts as a person by its controller although the computer plays it, so
        // IsPlayer alone cannot tell them apart.
        const bool fake = mPhoton && std::find(mPhoton->mFakePlayerIDs.begin(), mPhoton->mFakePlayerIDs.end(),
                                               mActiveID) != mPhoton->mFakePlayerIDs.end();
        if (!fake)
        {
            CheckForRejoiningPlayer();
        }
        else
        {
            // The master's computer plays this seat and is deciding its pre-roll steps now; the
            // turn's phase says so on every seat, not on the master alone.
            mCurrentState = CurrentState::AIDeciding;
        }
    }
    else if (mState != State::PostGame)
    {
        if (mAI)
        {
            mAI->OnCurrentTurn(ActivePlayer());
        }
    }
}

// ---- Rolling ----

void GameManager::OnRolledDice()
{
    // Marks this device as the one that rolled. OnTurnComplete uses it to decide who ends the
    // turn, PaySalary to decide who sees the effect, and OnEndTurn clears it.
    mIsLocalPlayerMove = true;
    if (mBoard)
    {
        mBoard->ShowTip(Board::Tips::None);
    }
    ToggleDice(false);
    ResetMode();
    ShowPawns();
}

void GameManager::OnRollDice()
{
    // In the last seconds the turn belongs to the time-out, and after an end of turn was sent the
    // roll would come too late. In both cases no dice are drawn.
    if (mCloseToTimeout || mEndTurnInFlight)
    {
        return;
    }
    if (IsWindowShown(mPlayerRejoining) && ActivePlayer().IsPlayer())
    {
        mPlayerRejoining->SetActive(false);
    }
    OnRolledDice();
    // A random stream set on the match comes before the global one, so the dice can be drawn from
    // a chosen source.
    engine::RandomStream& random = mRandom != nullptr ? *mRandom : engine::Random::Global();
    // The dice become the match's when the line is replayed: a line still queued before it
    // here (an end of turn, which asks whether the last roll was a double) must read the dice
    // every seat has.
    const int die1 = random.Range(1, 7);
    const int die2 = random.Range(1, 7);
    // Set as soon as the roll is asked for, while mRolledInTurn is set only when the roll is
    // replayed.
    mRolledThisRound = true;
    HideCardPreviewAndTileOptions();
    if (mPhoton)
    {
        mPhoton->OnRollDice_RPC(die1, die2, die1 == die2 && !mJailSkipDouble);
    }
}

// Looks at the last replayed dice, so the answer still holds after the pawn has moved. Dice of 4
// and 4 are a double; with mJailSkipDouble set they are not, and the turn passes on.
bool GameManager::IsDoubles() const
{
    return mRollOnDice1 == mRollOnDice2 && !mJailSkipDouble;
}

void GameManager::OnRollDisplay(int diceValue1, int diceValue2, bool overrideDouble,
                                JobQueueComplete OnJobComplete)
{
    (void)overrideDouble; // each device decides doubles from the dice and its own skip flag
    // Set on each device that replays the roll; from here on ToggleDice refuses another roll
    // online until OnCurrentTurn clears it.
    mRolledInTurn = true;
    mRoll = diceValue1 + diceValue2;
    mRollOnDice1 = diceValue1;
    mRollOnDice2 = diceValue2;
    // The dice must be stored before this line, because IsDoubles reads them. With 3 and 3 the log
    // gets a double with a total of 6.
    LogEvent(IsDoubles() ? LogType::RolledDouble : LogType::Roll, OwnerOf(mActiveID), "", mRoll);
    if (!mDice)
    {
        OnRollComplete(std::move(OnJobComplete));
        return;
    }
    mDice->GetObject().SetActive(true);
    // The dice may finish after this object is gone, so the callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<GameManager> self(this);
    mDice->OnRolled(
        diceValue1, diceValue2,
        [self](JobQueueComplete job)
        {
            if (self)
            {
                self->OnRollComplete(std::move(job));
            }
        },
        std::move(OnJobComplete));
}

void GameManager::OnRollComplete(JobQueueComplete OnJobComplete)
{
    if (IsWindowShown(mPlayerRejoining) && ActivePlayer().IsPlayer())
    {
        mPlayerRejoining->SetActive(false);
    }
    Player& active = ActivePlayer();
    if (IsAValidMove())
    {
        // A valid move also frees a jailed seat, and this happens before the pawn starts to walk.
        if (active.mIsInJail)
        {
            active.mWasInJailTurns = 0;
            active.mIsInJail = false;
        }
        AutomateMove(std::move(OnJobComplete));
        return;
    }
    // No move is made, so the roll counts as one more turn in jail. The action phase ends here,
    // and the job is completed here because no move will carry it on.
    active.mWasInJailTurns += 1;
    OnTurnComplete();
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

void GameManager::AutomateMove(JobQueueComplete OnJobComplete)
{
    mCurrentState = CurrentState::RolledTurn;
    if (IsDoubles())
    {
        // The count before this roll decides. The first double finds 0, the second 1, and the
        // third finds 2 and leads to jail without a walk. GoToJail takes over the completion, so
        // it must not be used again afterwards.
        const int before = mDoublesCount;
        mDoublesCount += 1;
        if (before == 2)
        {
            GoToJail(LogType::Overspeeding, std::move(OnJobComplete));
            AddNotification(static_cast<int>(BoardNotifications::NotificationType::Overspeeding), mActiveID,
                            -1, nullptr, 0, "");
            return;
        }
    }
    else
    {
        // A roll that is not a double breaks the series, so only doubles in a row add up.
        mDoublesCount = 0;
    }
    OnPiecePlayed(std::move(OnJobComplete));
}

void GameManager::OnPiecePlayed(JobQueueComplete OnJobComplete)
{
    Piece* piece = PieceOf(mActiveID);
    if (!mBoard || piece == nullptr)
    {
        // Without a board there is nothing to walk on; the action still completes.
        Debugger::Log("OnPiecePlayed without a board or pawn", Debugger::GameEvent);
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    // From here the completion belongs to the board, which walks the pawn with it.
    mBoard->PlayPiece(mRoll, piece, std::move(OnJobComplete));
}

// ---- End of the action phase and of the turn ----

void GameManager::OnTurnComplete()
{
    HideCardPreviewAndTileOptions();
    if (mBoard)
    {
        mBoard->ShowTip(Board::Tips::TurnComplete);
    }
    mCurrentState = CurrentState::TurnComplete;

    // On a device that did not roll, only the master acts, and only for a computer seat. Otherwise
    // several devices would end the same turn.
    if (!mIsLocalPlayerMove)
    {
        if (ActivePlayer().IsAI() && IsMasterClient())
        {
            if (IsDoubles())
            {
                EndTurn(false);
            }
            else if (mAI)
            {
                mAI->OnTurnComplete();
            }
        }
        return;
    }
    if (IsDoubles())
    {
        // After a double the turn ends without a button. OnEndTurn then leaves mActiveID as it is,
        // so the same seat starts a new turn and can roll again.
        EndTurn(false);
        return;
    }
    if (ActivePlayer().IsPlayer())
    {
        if (IsLocalPlayerTurn() && mBoard)
        {
            mBoard->TogglePlayerOptionButtons(true);
        }
        // With a time-out held back, the turn ends at once and the button is not offered. The flag
        // is cleared first, so it is spent only once.
        if (!mTimedOut)
        {
            // On a shared device the button is for whoever is playing, so the local seat does not
            // matter there.
            if (IsLocalPlayerTurn() || mMode == GameMode::LocalMultiplayer)
            {
                ShowTurnCompleteButton(true);
            }
        }
        else
        {
            mTimedOut = false;
            EndTurn(false);
        }
        return;
    }
    if (mAI)
    {
        mAI->OnTurnComplete();
    }
}

void GameManager::OnDoneTurn()
{
    // In the last seconds a press only hides the button; the end of the turn is left to the
    // time-out, so the two do not both end it.
    if (mCloseToTimeout)
    {
        ShowTurnCompleteButton(false);
        return;
    }
    // In a timed match only the active seat's own device may end the turn. Without a clock this
    // test does not apply.
    if (!IsLocalPlayerTurn() && IsTimedMatch())
    {
        return;
    }
    ShowTurnCompleteButton(false);
    EndTurn(false);
}

// Adds only the tap sound. AIEndTurn is the silent way to the same request.
void GameManager::EndTurn(bool isAfk)
{
    PlayButtonTapSound();
    AIEndTurn(isAfk);
}

void GameManager::AIEndTurn(bool isAfk)
{
    // Between sending the request and its replay the old turn still looks open on this device. The
    // flag and the hidden dice keep the player from rolling in that gap.
    if (IsOnline() && IsLocalPlayerTurn())
    {
        mEndTurnInFlight = true;
        ToggleDice(false);
    }
    if (mPhoton)
    {
        // The skip flag travels with the request, so each device that replays the line decides
        // about the double with the same value.
        mPhoton->OnEndTurn_RPC(mJailSkipDouble, isAfk);
    }
}

void GameManager::OnEndTurn(bool skipDouble, bool isAfk, JobQueueComplete OnJobComplete)
{
    // Has to be stored before IsDoubles is asked below, since that answer decides whether the seat
    // changes.
    mJailSkipDouble = skipDouble;
    mEndTurnInFlight = false; // whoever's end of the turn it was, the turn is over here
    // Remembered before HandleTurns moves on; otherwise the absence would be charged to the next
    // seat.
    const int timedOutSeat = mActiveID;
    // Cleared on every device, so a time-out held back during a draw cannot reach a later turn.
    mTimedOut = false;
    // A pay-or-take-a-chance decision still open (the turn timed out on it) ends with the turn,
    // and so does the draw that opened it: a later time-out would wait for that draw for ever.
    if (isPayorTakeChance)
    {
        isPayorTakeChance = false;
        mIsDrawingCard = false;
    }
    mIsLocalPlayerMove = false;
    ShowTurnCompleteButton(false);
    if (mBoard)
    {
        if (IsWindowShown(mBoard->mBoardUI.mForSaleWindow))
        {
            mBoard->CloseForSaleBoard();
            mBoard->mBoardUI.mForSaleWindow->SetActive(false);
        }
        mBoard->ShowTip(Board::Tips::None);
    }
    // A paid-off debt's return of the in-jail window belongs to the turn that is ending.
    engine::CancelInvoke(*this, kInJailActivityCall);

    // After 5 and 5 without a skip the same seat stays. With a skip, as a time-out sends it, or
    // with 5 and 4, the turn goes to the next seat.
    if (!IsDoubles())
    {
        HandleTurns();
    }
    if (mMode == GameMode::LocalMultiplayer)
    {
        // On a shared device the local seat follows the turn. This must come before OnCurrentTurn,
        // which compares the local seat with the active one.
        mLocalID = mActiveID;
    }
    OnCurrentTurn();

    if (isAfk && timedOutSeat >= 0 && timedOutSeat < kMaxSeats)
    {
        Player& seat = mPlayers[static_cast<std::size_t>(timedOutSeat)];
        // The absence is recorded before the kick is tested, so this time-out already counts.
        seat.OnAFK();
        if (seat.IsEligibleForKick())
        {
            mIsKickedOut = true;
            LogEvent(LogType::TimedOut, OwnerOf(timedOutSeat), "", 0);
            // Only the device of the absent seat leaves the match; the others just log the
            // time-out.
            if (timedOutSeat == mLocalID)
            {
                if (mPhoton)
                {
                    mPhoton->Disconnect();
                }
                if (mUIManager)
                {
                    mUIManager->OnLostConnection(1);
                }
            }
        }
        else
        {
            LogEvent(LogType::TimedOut, OwnerOf(timedOutSeat), "", 0);
            AddNotification(static_cast<int>(BoardNotifications::NotificationType::TimedOut), timedOutSeat,
                            -1, nullptr, 0, "");
        }
    }
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

void GameManager::HandleTurns()
{
    // Once the match is over, or with no players, the active seat does not move.
    if (mState != State::Game || mPlayerCount <= 0)
    {
        return;
    }
    // Bounded by the seat count: with every seat bankrupt the turn stays where it is.
    for (int step = 0; step < mPlayerCount; ++step)
    {
        mDoublesCount = 0;
        // Wraps to 0 after the last seat: with four seats, 3 is followed by 0, and if seat 0 is
        // bankrupt the loop goes on to 1. The last step comes back to the starting seat, so a sole
        // survivor keeps the turn.
        mActiveID = mActiveID + 1 >= mPlayerCount ? 0 : mActiveID + 1;
        if (!mPlayers[static_cast<std::size_t>(mActiveID)].mIsBankrupt)
        {
            return;
        }
    }
}

// Picks up a computer's turn in the phase where it stands, so steps already finished are not
// repeated. Phases without a case below start nothing.
void GameManager::PlayAITurn()
{
    if (!mAI)
    {
        return;
    }
    // The computer must be pointed at the active seat first, because it may last have worked for
    // another one.
    mAI->SetAIPlayer(ActivePlayer());
    switch (mCurrentState)
    {
    case CurrentState::NewTurn:
    // The pre-roll steps of a master that is gone start again here.
    case CurrentState::AIDeciding:
        mAI->OnCurrentTurn(ActivePlayer());
        break;
    case CurrentState::BuyTile:
    {
        Piece* piece = PieceOf(mActiveID);
        // The decision concerns the tile under the pawn; without a pawn the computer gets a null
        // tile.
        mAI->OnPerformMove(piece != nullptr ? TileAt(piece->mTileID) : nullptr);
        break;
    }
    case CurrentState::PayOrTakeChance:
        mAI->DecideOnPayOrTakeAChance();
        break;
    case CurrentState::TurnComplete:
        // Goes through the common method again, which ends the turn after a double and otherwise
        // asks the computer.
        OnTurnComplete();
        break;
    default:
        break;
    }
}

} // namespace QBX::Tessera::Landvell

namespace QBX::Tessera::Landvell
{

// The effect shows only on the device that made the roll, while the credit and the log entry do
// not depend on it. The money goes to the active seat, so this has to run before the turn passes
// on.
void GameManager::PaySalary()
{
    if (mIsLocalPlayerMove && mUIManager)
    {
        mUIManager->ShowSalaryVFX();
    }
    CreditMoney(mActiveID, kSalary, false);
    LogEvent(LogType::Salary, OwnerOf(mActiveID), "", kSalary);
}

} // namespace QBX::Tessera::Landvell
