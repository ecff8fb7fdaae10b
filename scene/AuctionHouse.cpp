/*
 * Runs the auction window for a tile, from the opening through the bidding turns to a win or a
 * cancellation. OnOpenAuction fills the seat table and starts OnBidSession, which sets up one
 * seat's turn. AddBid and OnPlayerFolded then change the table and either start the next turn or
 * end the bidding. The flag mIsBidding gates late bids and folds, while the counter mBidTurn ties
 * delayed actions to the turn that scheduled them. Results go out through the GameManager, and
 * OnAuctionWon plays the closing steps before it hands the result on.
 */
#include "scene/AuctionHouse.h"

#include "common/Debugger.h"
#include "common/GameSkins.h"
#include "common/LandvellConstants.h"
#include "engine/Invoke.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/Property.h"
#include "match/Tile.h"
#include "match/TimeController.h"
#include "scene/Board.h"
#include "scene/IdleVeto.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::Tile;
using MatchMode = GameProvix::GameMode;

namespace
{
void SetShown(engine::Object* object, bool shown)
{
    if (object != nullptr)
    {
        object->SetActive(shown);
    }
}

// Takes engine references, where the overload above takes plain pointers. An Object is switched
// directly and any other type through the object it sits on; the choice is made at compile time,
// so T needs only the call its own branch uses.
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

std::string Money(int amount)
{
    return LandvellConstants::Currency + std::to_string(amount);
}

void SetBackground(engine::Object* line, engine::Color color)
{
    if (line != nullptr)
    {
        if (auto* image = line->GetComponent<engine::Image>())
        {
            image->SetColor(color);
        }
    }
}

engine::Label* LabelOf(engine::Object* object)
{
    return object != nullptr ? object->GetComponent<engine::Label>() : nullptr;
}
} // namespace

// The weights add up to 1, so the luminance runs from 0 to 1 for channels in that range. Pure
// yellow gives 0.299 + 0.587 = 0.886 and gets dark ink; pure blue gives 0.114 and gets white.
engine::Color AuctionHouse::InkOn(engine::Color background)
{
    // White on the dark seat colours, dark ink on the light ones (yellow, orange).
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luminance > 0.6f ? engine::Color{0.12f, 0.16f, 0.15f, 1.0f} : engine::Color::White();
}

void AuctionHouse::OnCreated()
{
    r.SeedFromClock();
    // Holds off the idle skip while the window is fading. The test is the same comparison Tick
    // uses, so the veto ends once the alpha has landed exactly on its target.
    VetoIdleSkipWhile(
        *this, [](AuctionHouse& a)
        { return a.mCanvasGroup && a.mCanvasGroup->GetAlpha() != (a.onHideWindow ? 0.0f : 1.0f); });
}

GameManager* AuctionHouse::Game() const
{
    return mGame.Get();
}

// An unknown seat or a missing game counts as 0 money, so such a seat cannot afford even the
// opening amount of 1.
int AuctionHouse::MoneyOf(int ID) const
{
    const GameManager* game = Game();
    if (game == nullptr || ID < 0 || ID >= GameManager::kMaxSeats)
    {
        return 0;
    }
    return game->mPlayers[static_cast<std::size_t>(ID)].mMoney;
}

std::string AuctionHouse::NameOf(int ID) const
{
    const GameManager* game = Game();
    if (game == nullptr || ID < 0 || ID >= GameManager::kMaxSeats)
    {
        return {};
    }
    return game->mPlayers[static_cast<std::size_t>(ID)].mName;
}

// The white fallback still gives readable log lines, because InkOn picks dark ink for a white
// background.
engine::Color AuctionHouse::ColorOf(int ID) const
{
    const GameManager* game = Game();
    if (game == nullptr || ID < 0 || ID >= GameManager::kMaxSeats)
    {
        return engine::Color::White();
    }
    return game->mPlayers[static_cast<std::size_t>(ID)].mColor;
}

// ---- Opening ----

void AuctionHouse::OnOpenAuction(Tile* tile, int tileID, int localID, int auctionStartID,
                                 JobQueueComplete OnJobComplete)
{
    Debugger::Log("Auction opens on tile " + std::to_string(tileID) + " (local seat " +
                      std::to_string(localID) + ", opened by " + std::to_string(auctionStartID) + ")",
                  Debugger::AuctionEvent);
    // Must come before the first log line of the new auction, since it also forgets the previous
    // line that CreateLog would otherwise restyle.
    ResetAuctionLogs();
    if (mBidButton)
    {
        mBidButtonText = mBidButton->GetObject().GetComponentInChildren<engine::Label>(true);
    }
    if (mFoldButton)
    {
        mFoldButtonText = mFoldButton->GetObject().GetComponentInChildren<engine::Label>(true);
    }

    GameManager* game = Game();
    engine::Object* bankList =
        game != nullptr && game->mBoard ? game->mBoard->mBoardUI.mBankCardList.Get() : nullptr;
    if (mCardParent && bankList != nullptr)
    {
        // A card left here by the last auction goes back to the bank's list.
        while (mCardParent->ChildCount() > 0)
        {
            mCardParent->Child(0)->SetParent(bankList, false);
        }
    }
    if (tile != nullptr && tile->mCard && mCardParent)
    {
        const bool provix = LandvellConstants::Skin == LandvellConstants::Skins::Provix;
        const engine::Vector2 scale = provix ? mVectAuctionCard : mVectAuctionCardSkin2;
        tile->mCard->SetParent(mCardParent.Get(), {scale.x, scale.y, 1.0f});
        tile->mCard->ShowBuyLabel();
    }

    // The seat that opened the auction is also the first to bid.
    mCurrentBidSessionID = auctionStartID;
    mAuctionStartPlayerID = auctionStartID;
    mCurrentTile = tile;
    // Has to run before OnBidSession, which looks up the folded flags in this table to decide on
    // the buttons.
    SetUpAuctionPlayers();

    // This is the lowest amount the next bid may have, not the last bid made. It starts at 1 and
    // AddBid moves it to one above each bid.
    mCurrentBidAmount = 1;
    SetAmountTexts(1);
    SetShown(mBidTimerLabel, game != nullptr && game->IsTimedMatch());
    SetShown(mShowBoardButton, true);
    // Set before the first turn starts, because AddBid, OnPlayerFolded and OnAIBidSession do
    // nothing to the auction while it is false.
    mIsBidding = true;
    OnBidSession();

    // A hide left over from an earlier auction would keep Tick fading the window out; clearing it
    // brings the window back in.
    onHideWindow = false;
    if (game != nullptr)
    {
        game->mCurrentState = GameProvix::CurrentState::Auction;
    }
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// Rebuilds the table from scratch, so no bid or fold survives from the last auction. Bankrupt
// seats start out folded, which keeps them out of the turn order and out of the count of remaining
// bidders.
void AuctionHouse::SetUpAuctionPlayers()
{
    const GameManager* game = Game();
    // The clamp keeps each index within mPlayers. Without a game the count is 0, so the loop below
    // never touches the null pointer.
    mPlayerCount = game != nullptr ? std::clamp(game->mPlayerCount, 0, GameManager::kMaxSeats) : 0;
    mAuctionPlayers.assign(static_cast<std::size_t>(mPlayerCount), AuctionPlayers{});
    for (int i = 0; i < mPlayerCount; ++i)
    {
        mAuctionPlayers[static_cast<std::size_t>(i)].folded =
            game->mPlayers[static_cast<std::size_t>(i)].mIsBankrupt;
    }
}

// ---- Bidding turns ----

void AuctionHouse::OnBidSession()
{
    // Starts the turn of mCurrentBidSessionID. It is also called again when a seat folds out of
    // turn, which restarts the current seat's turn with a new number and, in a timed match, a new
    // countdown.
    GameManager* game = Game();
    if (game == nullptr)
    {
        return;
    }
    // Raised before anything is scheduled, so an AI decision or automatic fold still pending from
    // an earlier turn fails its turn check and is dropped.
    ++mBidTurn;
    const int s = mCurrentBidSessionID;
    // The buttons follow the local seat, while the indicator and the slider follow the seat whose
    // turn it is.
    HandleBidFoldButtons(game->mLocalID);
    HandleCurrentBidderIndicator(s);
    HandleSliderValues(s);
    if (game->IsTimedMatch())
    {
        game->mHandleBidTimeOutFlag = false;
        if (game->mTimeController)
        {
            game->mTimeController->StartAuctionRound();
        }
    }
    game->mCloseToTimeout_Auction = false;

    if (s < 0 || s >= GameManager::kMaxSeats)
    {
        return;
    }
    const auto& seat = game->mPlayers[static_cast<std::size_t>(s)];
    const unsigned turn = mBidTurn;
    // The delayed calls may fire after the window is gone or the turn has moved on. The reference
    // covers the first case and the captured turn number the second.
    engine::Ref<AuctionHouse> self(this);
    if (seat.IsAI())
    {
        engine::Invoke(*this, "OnAIBidSession", kAIDecisionSeconds,
                       [self, turn]
                       {
                           if (self && self->IsCurrentTurn(turn))
                           {
                               self->OnAIBidSession();
                           }
                       });
        return;
    }
    // A human seat that cannot pay the lowest next bid is folded after a delay: with 40 money
    // against an amount of 51 no valid bid is left. Returning here also keeps the bid button off,
    // which the toggle at the end would switch on again for the local seat.
    if (seat.IsPlayer() && seat.mMoney < mCurrentBidAmount)
    {
        engine::Invoke(*this, "CallOnPlayerFolded", kAutoFoldSeconds,
                       [self, turn]
                       {
                           if (self && self->IsCurrentTurn(turn))
                           {
                               self->CallOnPlayerFolded();
                           }
                       });
        return;
    }
    const bool local = s == game->mLocalID;
    ToggleBidButton(local);
    ToggleFoldButton(local);
}

// Picks a fold or a bid for the AI seat on turn. m is its money, c the lowest next bid, P the
// tile's buyout and H half of that. The decision goes out through the GameManager and does not
// touch the seat table here.
void AuctionHouse::OnAIBidSession()
{
    GameManager* game = Game();
    const int s = mCurrentBidSessionID;
    if (game == nullptr || !mIsBidding || !IsInAuction(s))
    {
        return;
    }
    const int m = MoneyOf(s);
    const int c = mCurrentBidAmount;
    // The price comes from the tile's card if there is one, else from the property table by tile
    // ID. If neither gives a price P stays 0, and the seat folds even at the opening amount of 1.
    int P = 0;
    if (Tile* tile = mCurrentTile.Get(); tile != nullptr && tile->mCard && tile->mCard->mProperty != nullptr)
    {
        P = tile->mCard->mProperty->mBuyout;
    }
    else if (Tile* t = mCurrentTile.Get();
             t != nullptr && t->mTileID >= 0 && t->mTileID < game->NumberOfTiles())
    {
        P = game->mProperties[static_cast<std::size_t>(t->mTileID)].mBuyout;
    }
    const int H = P / 2;

    // Having exactly c is not enough: the seat folds unless it has more, which also guarantees
    // that c lies below the upper limit chosen next.
    if (m <= c)
    {
        game->AIFold(s);
        return;
    }
    // U is the upper limit of the bid. With P = 200 and 500 money, c = 40 gives U = 100, c = 120
    // gives U = 200, and c = 200 or more folds. With only 150 money and c = 120, no branch applies
    // and U stays at 150, all the seat has. The branches are tried in order, so half the price
    // comes before the full price.
    int U = m;
    if (H < m && c < H)
    {
        U = H;
    }
    else if (P < c)
    {
        game->AIFold(s);
        return;
    }
    else if (P < m && c < P)
    {
        U = P;
    }
    else if (m >= P)
    {
        game->AIFold(s);
        return;
    }
    int b = r.Range(c, U);
    // While no remaining seat has bid, the draw is thrown away and the AI opens with 1.
    if (GetHighestAmount() == 0)
    {
        b = 1;
    }
    const int R = game->GetHighestMoney(s);
    // This can only lower the bid or leave it as it is. With R = 60 a draw of 90 becomes 61, and a
    // draw of 61 stays 61.
    if (b > R)
    {
        b = R + 1;
    }
    game->AIBid(s, b);
}

void AuctionHouse::CallOnPlayerFolded()
{
    // Folds the seat on turn when the delay runs out; the turn check before the call makes sure
    // that is still the seat it was scheduled for. No job waits for this fold, hence the null
    // completion.
    OnPlayerFolded(mCurrentBidSessionID, nullptr);
}

// ---- Bids and folds ----

void AuctionHouse::AddBid(int amount, int ID, JobQueueComplete OnJobComplete)
{
    // A bid that reaches a device after the bidding ended (or names no seat of this auction)
    // changes nothing.
    if (!mIsBidding || ID < 0 || ID >= mPlayerCount)
    {
        Debugger::Log("Bid outside the bidding ignored", Debugger::AuctionEvent);
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    mAuctionPlayers[static_cast<std::size_t>(ID)].bidMoney = amount;
    // The name is shortened before it is escaped, so the cut cannot fall inside an escape
    // sequence.
    CreateLog(GameManager::EscapeRichText(GameManager::NormalizeLength(NameOf(ID), 8)) + " : " +
                  Money(amount),
              ColorOf(ID));
    // After a bid of 50 the next must be at least 51. At the largest int the amount stays put,
    // because adding 1 would overflow.
    mCurrentBidAmount = amount < std::numeric_limits<int>::max() ? amount + 1 : amount;
    SetAmountTexts(mCurrentBidAmount);
    OnBidAdded(amount, ID, std::move(OnJobComplete));
}

void AuctionHouse::OnBidAdded(int amount, int ID, JobQueueComplete OnJobComplete)
{
    (void)amount;
    // True when everyone else folded before any bid was made and the last seat now bids: it wins
    // at once, with nobody left to answer. Otherwise the turn passes on.
    if (IsOnlyPlayer())
    {
        OnAuctionEnded(ID);
    }
    else
    {
        HandleNextBidder();
        OnBidSession();
    }
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

void AuctionHouse::OnPlayerFolded(int ID, JobQueueComplete OnJobComplete)
{
    // Once the bidding has ended nobody can leave it: a late time-out fold or a fold that comes
    // twice only completes.
    if (!mIsBidding || ID < 0 || ID >= mPlayerCount || mAuctionPlayers[static_cast<std::size_t>(ID)].folded)
    {
        if (OnJobComplete)
        {
            OnJobComplete();
        }
        return;
    }
    // Marked before the checks below, which count the remaining seats and must no longer include
    // this one.
    mAuctionPlayers[static_cast<std::size_t>(ID)].folded = true;
    CreateLog(GameManager::EscapeRichText(GameManager::NormalizeLength(NameOf(ID), 6)) + " gives up.",
              ColorOf(ID));

    // Only a fold by the seat on turn passes the turn on; when another seat folds, the current
    // bidder keeps it.
    const bool wasBidding = ID == mCurrentBidSessionID;
    if (IsOnlyPlayer())
    {
        // One seat is left. If it has already bid, it wins with that bid; if not, it still gets a
        // turn to open, since winning takes a bid.
        if (GetHighestAmount() > 0)
        {
            OnAuctionEnded(GetHighestID());
        }
        else
        {
            if (wasBidding)
            {
                HandleNextBidder();
            }
            const int remaining = GetOnlyPlayer();
            if (MoneyOf(remaining) < mCurrentBidAmount)
            {
                // The last seat cannot pay the opening amount either, so it folds too. The nested
                // call finds everyone folded and cancels the auction, and it gets no completion so
                // that the outer call completes the job just once.
                OnPlayerFolded(remaining, nullptr);
            }
            else
            {
                OnBidSession();
            }
        }
    }
    else if (AllPlayersFolded())
    {
        OnAuctionEnded(-1);
    }
    else
    {
        if (wasBidding)
        {
            HandleNextBidder();
        }
        OnBidSession();
    }
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// Moves the turn on only if someone can still act: at least two seats remain, or a single one that
// has yet to bid. In local multiplayer the GameManager handles the handover; in the other two
// modes the seat is picked here.
void AuctionHouse::HandleNextBidder()
{
    GameManager* game = Game();
    if (game == nullptr)
    {
        return;
    }
    int in = 0;
    for (const AuctionPlayers& p : mAuctionPlayers)
    {
        in += p.folded ? 0 : 1;
    }
    if (!(in > 1 || (in == 1 && GetHighestAmount() == 0)))
    {
        return;
    }
    switch (game->mMode)
    {
    case MatchMode::LocalMultiplayer:
        game->HandleLocalPlayerInAuction();
        break;
    case MatchMode::Singleplayer:
    case MatchMode::OnlineMultiplayer:
        mCurrentBidSessionID = GetNextBidder(mCurrentBidSessionID);
        break;
    default:
        break;
    }
}

// Searches from the seat after ID and wraps around, so ID itself is tried last. With four seats
// and seat 1 folded, 0 leads to 2 and 3 leads to 0. An ID below 0 or past the end starts at seat
// 0, and ID comes back unchanged if everyone has folded.
int AuctionHouse::GetNextBidder(int ID) const
{
    if (mPlayerCount <= 0)
    {
        return ID;
    }
    int next = ID;
    for (int step = 0; step < mPlayerCount; ++step)
    {
        next = next + 1 >= mPlayerCount || next < 0 ? 0 : next + 1;
        if (!mAuctionPlayers[static_cast<std::size_t>(next)].folded)
        {
            return next;
        }
    }
    return ID;
}

bool AuctionHouse::IsInAuction(int ID) const
{
    return ID >= 0 && ID < mPlayerCount && !mAuctionPlayers[static_cast<std::size_t>(ID)].folded;
}

bool AuctionHouse::IsOnlyPlayer() const
{
    return std::count_if(mAuctionPlayers.begin(), mAuctionPlayers.end(),
                         [](const AuctionPlayers& p) { return !p.folded; }) == 1;
}

// Meaningful only once IsOnlyPlayer has returned true. With several seats left it gives the lowest
// one, and with none left it gives 0.
int AuctionHouse::GetOnlyPlayer() const
{
    for (int i = 0; i < mPlayerCount; ++i)
    {
        if (!mAuctionPlayers[static_cast<std::size_t>(i)].folded)
        {
            return i;
        }
    }
    return 0;
}

// Also true for an empty table, as all_of is on an empty range.
bool AuctionHouse::AllPlayersFolded() const
{
    return std::all_of(mAuctionPlayers.begin(), mAuctionPlayers.end(),
                       [](const AuctionPlayers& p) { return p.folded; });
}

// Bids of folded seats no longer count. A result of 0 means that no remaining seat has bid, which
// the callers use as their test for an unopened auction.
int AuctionHouse::GetHighestAmount() const
{
    int highest = 0;
    for (const AuctionPlayers& p : mAuctionPlayers)
    {
        if (!p.folded)
        {
            highest = std::max(highest, p.bidMoney);
        }
    }
    return highest;
}

// Gives -1 exactly when GetHighestAmount gives 0. On equal bids the lower seat keeps the lead,
// because a later one must be strictly higher.
int AuctionHouse::GetHighestID() const
{
    int id = -1;
    int highest = 0;
    for (int i = 0; i < mPlayerCount; ++i)
    {
        const AuctionPlayers& p = mAuctionPlayers[static_cast<std::size_t>(i)];
        if (!p.folded && p.bidMoney > highest)
        {
            highest = p.bidMoney;
            id = i;
        }
    }
    return id;
}

// ---- End of bidding ----

void AuctionHouse::StopBidCountdown()
{
    GameManager* game = Game();
    if (game != nullptr && game->mTimeController)
    {
        game->mTimeController->StopAuctionRound();
    }
}

// Ends the bidding for winner ID, or cancels the auction when ID is -1. The bidding is closed off
// first, even without a game, so nothing still pending can reopen a turn.
void AuctionHouse::OnAuctionEnded(int ID)
{
    GameManager* game = Game();
    mIsBidding = false;
    ++mBidTurn; // pending decisions and automatic folds now belong to no turn
    StopBidCountdown();
    if (game == nullptr)
    {
        return;
    }
    if (ID == -1)
    {
        if (mActivePlayerBiddingLabel)
        {
            mActivePlayerBiddingLabel->SetText("");
        }
        ToggleBidButton(false);
        ToggleFoldButton(false);
        // The device goes back to the seat whose turn it is, as after a win.
        if (game->mMode == MatchMode::LocalMultiplayer)
        {
            game->HandleLocalPlayer();
        }
        StartTask(CancelledAuctionRoutine());
        return;
    }
    // In an online match only the master client reports the winner, so the result is announced by
    // one device instead of by each. In the single-player and local modes this device always
    // decides.
    const bool decides = (game->mMode == MatchMode::OnlineMultiplayer && game->IsMasterClient()) ||
                         game->mMode == MatchMode::Singleplayer || game->mMode == MatchMode::LocalMultiplayer;
    if (!decides || ID < 0 || ID >= mPlayerCount)
    {
        return;
    }
    game->mPlayers[static_cast<std::size_t>(ID)].mIsInAuction = false;
    game->AuctionWon(mAuctionPlayers[static_cast<std::size_t>(ID)].bidMoney, ID);
}

// Repeats the steps that end the bidding, so it also works on a device where OnAuctionEnded has
// not run. OnJobComplete is not called here; it is handed to OnAuctionComplete, which receives it
// along with the seat and the price.
void AuctionHouse::OnAuctionWon(int money, int ID, AuctionComplete OnAuctionComplete,
                                JobQueueComplete OnJobComplete)
{
    mIsBidding = false;
    ++mBidTurn;
    StopBidCountdown();
    if (mActivePlayerBiddingLabel)
    {
        mActivePlayerBiddingLabel->SetText("");
    }
    // A window that is not showing skips the log line and both waits and passes the result on at
    // once.
    if (!GetObject().ActiveInHierarchy())
    {
        if (OnAuctionComplete)
        {
            OnAuctionComplete(std::move(OnJobComplete), ID, money);
        }
        return;
    }
    ToggleBidButton(false);
    ToggleFoldButton(false);
    StartTask(CloseAuctionRoutine(money, ID, std::move(OnAuctionComplete), std::move(OnJobComplete)));
    GameManager* game = Game();
    if (game != nullptr && game->mMode == MatchMode::LocalMultiplayer)
    {
        game->HandleLocalPlayer();
    }
}

// Takes two seconds in all: one before the winner's line appears and one to read it. Only then
// does the result go on, so the job stays open until the player has seen it.
engine::Task AuctionHouse::CloseAuctionRoutine(int money, int ID, AuctionComplete OnAuctionComplete,
                                               JobQueueComplete OnJobComplete)
{
    co_await engine::Wait(1.0f);
    engine::Object* line = CreateLog(GameManager::EscapeRichText(NameOf(ID)) + " won.", ColorOf(ID));
    if (line != nullptr)
    {
        // These two children stay untouched for ordinary lines; only the winner's line turns them
        // on.
        SetShown(line->Child(2), true);
        SetShown(line->Child(3), true);
    }
    co_await engine::Wait(1.0f);
    if (OnAuctionComplete)
    {
        OnAuctionComplete(std::move(OnJobComplete), ID, money);
    }
}

engine::Task AuctionHouse::CancelledAuctionRoutine()
{
    co_await engine::Wait(1.0f);
    CreateLog("Auction cancelled.", engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    co_await engine::Wait(2.0f);
    // The game is looked up only after the three seconds of waiting, since it may have gone in the
    // meantime.
    if (GameManager* game = Game())
    {
        game->AuctionCancelled();
    }
}

// ---- Window ----

void AuctionHouse::HandleBidFoldButtons(int ID)
{
    if (!IsInAuction(ID))
    {
        ToggleBidButton(false);
        ToggleFoldButton(false);
        return;
    }
    const bool turn = ID == mCurrentBidSessionID;
    ToggleBidButton(turn);
    ToggleFoldButton(turn);
    if (MoneyOf(ID) < mCurrentBidAmount)
    {
        ToggleBidButton(false);
    }
}

void AuctionHouse::HandleCurrentBidderIndicator(int ID)
{
    if (mActivePlayerBiddingImage)
    {
        mActivePlayerBiddingImage->SetColor(ColorOf(ID));
    }
    if (mActivePlayerBiddingLabel)
    {
        mActivePlayerBiddingLabel->SetText(GameManager::EscapeRichText(NameOf(ID)) +
                                           " <size=20>is bidding...</size>");
    }
}

// The range belongs to the seat on turn: one with 200 money facing a lowest bid of 51 gets a
// slider from 51 to 200.
void AuctionHouse::HandleSliderValues(int id)
{
    if (!mBidAmountSlider)
    {
        return;
    }
    mBidAmountSlider->SetMinValue(static_cast<float>(mCurrentBidAmount));
    mBidAmountSlider->SetMaxValue(static_cast<float>(MoneyOf(id)));
    mBidAmountSlider->SetValue(0.0f);
}

void AuctionHouse::ToggleBidButton(bool flag)
{
    if (mBidButton)
    {
        mBidButton->SetInteractable(flag);
    }
    if (mBidButtonText)
    {
        mBidButtonText->SetAlpha(flag ? 1.0f : 0.5f);
    }
    if (mBidInput)
    {
        mBidInput->SetInteractable(flag);
    }
    if (mBidAmountSlider)
    {
        mBidAmountSlider->SetInteractable(flag);
    }
}

void AuctionHouse::ToggleFoldButton(bool flag)
{
    if (mFoldButton)
    {
        mFoldButton->SetInteractable(flag);
    }
    if (mFoldButtonText)
    {
        mFoldButtonText->SetAlpha(flag ? 1.0f : 0.5f);
    }
}

void AuctionHouse::SetAmountTexts(int amount)
{
    if (mBidInput)
    {
        mBidInput->SetTextWithoutNotify(std::to_string(amount));
    }
    if (mBidAmountLabel)
    {
        mBidAmountLabel->SetText(Money(amount));
    }
}

// Accepts digits only, so a sign, a space or a decimal point gives no value, while leading zeros
// are fine: "007" is 7. The limit is checked after each digit, which keeps the 64-bit sum from
// overflowing however long the text is; "2147483648" is already refused.
std::optional<int> AuctionHouse::ParseAmount(const std::string& text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max())
        {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

// Fits an amount to the local seat, and the order of the steps matters. With a highest bid of 50
// and 200 money, 30 becomes 51 and 999 becomes 200. The last step wins, so the result is never
// below mCurrentBidAmount, even for a seat with less money; HandleBidFoldButtons switches the bid
// controls off for such a seat.
int AuctionHouse::ClampBid(int amount) const
{
    const GameManager* game = Game();
    const int live = GetHighestAmount();
    if (amount <= live)
    {
        amount = live + 1;
    }
    const int money = game != nullptr ? MoneyOf(game->mLocalID) : 0;
    if (amount > money)
    {
        amount = money;
    }
    if (amount < mCurrentBidAmount)
    {
        amount = mCurrentBidAmount;
    }
    return amount;
}

void AuctionHouse::OnEditAuctionField()
{
    if (!mBidInput)
    {
        return;
    }
    const std::string& text = mBidInput->Text();
    // An empty field stands for the lowest allowed bid.
    int amount = mCurrentBidAmount;
    if (!text.empty())
    {
        const std::optional<int> typed = ParseAmount(text);
        if (!typed)
        {
            // Left as typed: the bid button refuses it.
            return;
        }
        amount = *typed;
    }
    amount = ClampBid(amount);
    // The field and the slider are written without notifying, so correcting one does not set off
    // the change handling of the other.
    mBidInput->SetTextWithoutNotify(std::to_string(amount));
    if (mBidAmountSlider)
    {
        mBidAmountSlider->SetValueWithoutNotify(static_cast<float>(amount));
    }
    if (mBidAmountLabel)
    {
        mBidAmountLabel->SetText(Money(amount));
    }
}

void AuctionHouse::OnSliderValueChange()
{
    if (!mBidAmountSlider)
    {
        return;
    }
    const int amount = static_cast<int>(mBidAmountSlider->Value());
    if (mBidInput)
    {
        mBidInput->SetTextWithoutNotify(std::to_string(amount));
    }
    if (mBidAmountLabel)
    {
        mBidAmountLabel->SetText(Money(amount));
    }
}

void AuctionHouse::IncreaseAuctionBid()
{
    const GameManager* game = Game();
    if (game == nullptr || game->mLocalID < 0 || game->mLocalID >= GameManager::kMaxSeats ||
        !game->mPlayers[static_cast<std::size_t>(game->mLocalID)].mIsInAuction)
    {
        return;
    }
    if (mCurrentBidAmount < MoneyOf(game->mLocalID))
    {
        ++mCurrentBidAmount;
    }
}

void AuctionHouse::DecreaseAuctionBid()
{
    const GameManager* game = Game();
    if (game == nullptr || game->mLocalID < 0 || game->mLocalID >= GameManager::kMaxSeats ||
        !game->mPlayers[static_cast<std::size_t>(game->mLocalID)].mIsInAuction)
    {
        return;
    }
    // The floor is one above the highest bid: with a highest bid of 50, 52 goes down to 51 and
    // stays there.
    if (mCurrentBidAmount > GetHighestAmount() + 1)
    {
        --mCurrentBidAmount;
    }
}

void AuctionHouse::ReflectAuctionTimeChanges(int timer)
{
    if (mBidTimerLabel)
    {
        mBidTimerLabel->SetText("<size=20>Bid round ends in </size>" + std::to_string(timer));
    }
}

// Turns the previous line into an old one, then adds the new line at the top. In each line child 0
// holds the bright label and child 1 the dimmed one. Returns null if the template or the parent is
// missing, so callers must check before they use the line.
engine::Object* AuctionHouse::CreateLog(const std::string& text, engine::Color color)
{
    if (engine::Object* previous = mPreviousLog.Get())
    {
        const int skin = QbxUiFramework::GameSkinData::CurrentSkinIndex();
        const engine::Color background = skin == 0   ? mOldLogColor
                                         : skin == 1 ? mOldLogColor_Halvane
                                                     : mOldLogColor_Landvell;
        const engine::Color textColor = skin == 0   ? mOldLogTextColor
                                        : skin == 1 ? mOldLogTextColor_Halvane
                                                    : mOldLogTextColor_Landvell;
        SetBackground(previous, background);
        previous->SetLocalScale({mVectOne.x, mVectOne.y, 1.0f});
        engine::Label* bright = LabelOf(previous->Child(0));
        engine::Label* dimmed = LabelOf(previous->Child(1));
        SetShown(previous->Child(0), false);
        if (dimmed != nullptr)
        {
            // The text was only ever written to the bright label, so it has to be copied before
            // the dimmed one takes its place.
            dimmed->SetText(bright != nullptr ? bright->Text() : std::string());
            dimmed->SetColor(textColor);
        }
        SetShown(previous->Child(1), true);
    }
    if (!mAuctionLog || !mAuctionLogParent)
    {
        mPreviousLog = nullptr;
        return nullptr;
    }
    engine::Object* line = engine::Object::Instantiate(*mAuctionLog, mAuctionLogParent.Get());
    line->SetActive(true);
    line->SetAsFirstSibling();
    const engine::Vector2 scale =
        LandvellConstants::Skin == LandvellConstants::Skins::Provix ? mVect1_1 : mVectOne;
    line->SetLocalScale({scale.x, scale.y, 1.0f});
    if (engine::Label* bright = LabelOf(line->Child(0)))
    {
        bright->SetText(text);
        bright->SetColor(InkOn(color));
    }
    SetBackground(line, color);
    mPreviousLog = line;
    return line;
}

void AuctionHouse::ResetAuctionLogs()
{
    if (mAuctionLogParent)
    {
        for (const auto& child : mAuctionLogParent->Children())
        {
            engine::Object::Destroy(child.get());
        }
    }
    // The line it pointed to is being destroyed; clearing it keeps the next CreateLog from
    // restyling that line.
    mPreviousLog = nullptr;
}

void AuctionHouse::Tick()
{
    if (!mCanvasGroup)
    {
        return;
    }
    // The show-board button fades the window out while held, and back in when released.
    const float alpha = mCanvasGroup->GetAlpha();
    const float target = onHideWindow ? 0.0f : 1.0f;
    if (alpha != target)
    {
        // Moves a tenth per tick, so a full fade takes about ten ticks and its speed follows the
        // tick rate. The clamp makes the alpha land exactly on 0 or 1 despite rounding, without
        // which the inequality above might never settle.
        mCanvasGroup->SetAlpha(std::clamp(alpha + (onHideWindow ? -0.1f : 0.1f), 0.0f, 1.0f));
    }
}
