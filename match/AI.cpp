// The computer opponent's decisions: before the roll (debt, jail, spending), the buy or auction
// choice, the pay-or-take-a-chance choice, the end of the turn, trade answers and offers, and the
// sales and mortgages that pay a debt back.

#include "match/AI.h"

#include "common/Debugger.h"
#include "engine/Invoke.h"
#include "engine/Runtime.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Property.h"
#include "match/Tile.h"
#include "scene/Board.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace QBX::Tessera::Landvell
{

using GameProvix::CardState;
using GameProvix::CurrentState;
using GameProvix::GameMode;
using GameProvix::Group;
using GameProvix::Owner;
using GameProvix::TileTypes;

namespace
{

const Property* PriceOf(const Card* card)
{
    // Null stands both for a missing card and for a card without a property, so callers need a
    // single check.
    return card != nullptr ? card->mProperty : nullptr;
}

int MortgageValueOf(const std::vector<Card*>& cards)
{
    int sum = 0;
    for (const Card* card : cards)
    {
        if (const Property* price = PriceOf(card))
        {
            sum += price->mMortgageValue;
        }
    }
    return sum;
}

// What a recovery request changes once it has been applied.
struct TileMark
{
    // The seat's balance is part of the mark, so a request that only moves money also counts as
    // applied.
    int money = 0;
    int houses = 0;
    bool hotel = false;
    CardState state = CardState::InPlay;
    bool operator==(const TileMark&) const = default;
};

TileMark MarkOf(const Player& seat, const Tile& tile)
{
    // A tile without a card reads as InPlay, which keeps two marks of such a tile comparable.
    return TileMark{seat.mMoney, tile.mHouses, tile.mHasHotel,
                    tile.mCard ? tile.mCard->mCardState : CardState::InPlay};
}

} // namespace

// ---- Where and for whom a step acts ----

bool AI::IsOnlineAndIsNotMaster() const
{
    // False offline and on the master client, so exactly those devices carry out the AI's steps.
    return mGame && mGame->mMode == GameMode::OnlineMultiplayer && !mGame->IsMasterClient();
}

AI::StepToken AI::CurrentToken() const
{
    // Names the turn and seat a step is planned for. IsCurrent compares both later, so a step
    // outlived by its turn does nothing.
    return mGame ? StepToken{mGame->mTurnNumber, mGame->mActiveID} : StepToken{};
}

Player* AI::SeatOf(const StepToken& token) const
{
    // Seats run from 0 to mPlayerCount - 1: with four players, a token for seat 4 gives null.
    if (!mGame || token.seat < 0 || token.seat >= mGame->mPlayerCount)
    {
        return nullptr;
    }
    return &mGame->mPlayers[static_cast<std::size_t>(token.seat)];
}

bool AI::IsCurrent(const StepToken& token) const
{
    // The seat lookup comes first because a non-null seat also proves mGame is set, which the rest
    // of the expression relies on. A seat that is no longer run by the AI, or has gone bankrupt,
    // makes its token stale too.
    const Player* seat = SeatOf(token);
    return seat != nullptr && mGame->IsInGame() && mGame->mTurnNumber == token.turn &&
           mGame->mActiveID == token.seat && seat->IsAI() && !seat->mIsBankrupt;
}

void AI::Schedule(const char* name, float delay, StepToken token, void (AI::*step)(StepToken))
{
    // The checks run when the delay ends, not now: by then this component may be destroyed, the
    // master role may have moved or the turn may be over. A step that fails them is dropped, not
    // retried. Steps started this way can therefore use mGame and SeatOf(token) without testing
    // for null.
    engine::Ref<AI> self(this);
    engine::Invoke(*this, name, delay,
                   [self, token, step]
                   {
                       if (self && !self->IsOnlineAndIsNotMaster() && self->IsCurrent(token))
                       {
                           ((*self).*step)(token);
                       }
                   });
}

// ---- Entry points ----

void AI::SetAIPlayer(Player& player)
{
    if (mGame && mGame->mPlayerRejoining && mGame->mPlayerRejoining->ActiveSelf())
    {
        mGame->mPlayerRejoining->SetActive(false);
    }
    mAIPlayer = &player;
}

void AI::OnCurrentTurn(Player& player)
{
    mAIPlayer = &player;
    // Forgets a roll held back for the answer to an earlier turn's trade.
    mPendingTrade.reset();
    AIDecisionMaking(CurrentToken());
}

void AI::AIDecisionMaking(StepToken token)
{
    if (!mGame)
    {
        return;
    }
    mGame->mCurrentState = CurrentState::AIDeciding;
    Player* seat = SeatOf(token);
    if (seat == nullptr)
    {
        return;
    }
    // Debt outranks jail: a jailed seat that owes money recovers first and goes from there
    // straight to the roll, without passing through HandleInJail.
    if (seat->mIsInDebt || seat->mMoney < 0)
    {
        Debugger::Log("mAIPlayer IsInDebt", Debugger::AI);
        HandleInDebt(token);
    }
    else if (seat->mIsInJail)
    {
        HandleInJail(token);
    }
    else
    {
        HandleExcessFunds(token);
    }
}

void AI::HandleInDebt(StepToken token)
{
    Player* seat = SeatOf(token);
    if (seat->CanRepayDebt(-1))
    {
        Debugger::Log("CanRepayDebt", Debugger::AI);
        // A balance of -150 gives a target of 150. The recovery loop itself stops on the live
        // balance, not on this figure.
        mRecoverTarget = std::abs(seat->mMoney);
        Schedule("RecoverTotalMoney", kStepSeconds, token, &AI::RecoverTotalMoney);
        return;
    }
    Schedule("DeclareBankruptcy", kStepSeconds, token, &AI::DeclareBankruptcy);
}

void AI::HandleInJail(StepToken token)
{
    // Only the acting device spends the card or the fine. The roll below needs no such test, since
    // Schedule makes it when the delay ends.
    if (!IsOnlineAndIsNotMaster())
    {
        const Player* seat = SeatOf(token);
        // A held card is used before cash; a seat with neither a card nor the fine goes on to the
        // roll.
        if (seat->mHasGetOutOfJailChanceCard || seat->mHasGetOutOfJailCommunityChestCard)
        {
            Debugger::Log("AI is going to use the card to get out of jail", Debugger::AI);
            mGame->UseJailFreeCard();
        }
        else if (seat->mMoney >= GameManager::kJailFine)
        {
            Debugger::Log("AI paid the 100$ Fine", Debugger::AI);
            mGame->PayJail100Fine();
        }
        else
        {
            Debugger::Log("AI is feeling lucky and wants to roll a double", Debugger::AI);
        }
    }
    ScheduleRoll(token);
}

void AI::HandleExcessFunds(StepToken token)
{
    Player* seat = SeatOf(token);
    // At most one action comes before the roll, with redeeming ahead of building and building
    // ahead of trading. Each branch must lead to a roll in the end, or the turn would stall.
    if (seat->HasRedeemableProperties())
    {
        Schedule("AIRedeemProperty", kStepSeconds, token, &AI::AIRedeemProperty);
    }
    else if (seat->IsBuildingHousesFeasible())
    {
        Schedule("AIBuildHouse", kStepSeconds, token, &AI::AIBuildHouse);
    }
    // The pacing counter moves only when there is something to ask for.
    else if (seat->IsGroupableCardsOwnedByOtherPlayers() && !seat->HasRecentlyTraded())
    {
        Schedule("AIOfferTrade", kStepSeconds, token, &AI::AIOfferTrade);
    }
    else
    {
        ScheduleRoll(token);
    }
}

void AI::ScheduleRoll(StepToken token)
{
    Schedule("OnRollDice", kStepSeconds, token, &AI::OnRollDice);
}

void AI::OnPerformMove(Tile* tile)
{
    // A step carries only its token, so the tile waits in this member. PerformMove reads it after
    // the delay and does nothing if the tile is gone.
    mCurrentTile = tile;
    Schedule("PerformMove", kStepSeconds, CurrentToken(), &AI::PerformMove);
}

void AI::DecideOnPayOrTakeAChance()
{
    if (!mGame || IsOnlineAndIsNotMaster())
    {
        return;
    }
    if (TakesAChance(mGame->ActivePlayer().mMoney))
    {
        mGame->TakeAChance();
    }
    else
    {
        mGame->PayCC10Fine();
    }
}

bool AI::TakesAChance(int money)
{
    // With an exclusive upper bound, which the index picks from the candidate lists also depend
    // on, k runs from 0 to 9 and the seven values above 2 take the chance. A seat holding no more
    // than the fine takes it whatever the draw.
    const int k = r.Range(0, 10);
    return k > 2 || money <= GameManager::kChestFine;
}

void AI::OnTurnComplete()
{
    Schedule("EndTurn", kStepSeconds, CurrentToken(), &AI::EndTurn);
}

void AI::OnTradedMortgagedProperty(int id)
{
    if (mGame)
    {
        mGame->AIKeepSitesMortgaged(id);
    }
}

// ---- Steps ----

void AI::OnRollDice(StepToken token)
{
    (void)token;
    mGame->OnRollDice();
}

void AI::PerformMove(StepToken token)
{
    Tile* tile = mCurrentTile.Get();
    const Player* seat = SeatOf(token);
    if (tile == nullptr || !mGame->mBoard)
    {
        return;
    }
    // A tile with a property costs its buyout; for the others the board supplies the value by tile
    // ID.
    const Property* price = tile->mCard ? PriceOf(tile->mCard.Get()) : nullptr;
    const int cost = price != nullptr ? price->mBuyout : mGame->mBoard->GetTileValue(tile->mTileID);
    // The request names the tile and writes nothing: the replayed line makes it current, on
    // this device as on every other, in the room's order.
    if (cost >= seat->mMoney)
    {
        // Having exactly the price is not enough: with 200 in hand a tile at 200 goes to auction
        // and one at 199 is requested, so a purchase never empties the balance.
        mGame->RequestAuction(tile->mTileID);
        return;
    }
    mGame->RequestPurchase(tile->mTileID, tile->mTileType);
}

void AI::EndTurn(StepToken token)
{
    (void)token;
    mGame->AIEndTurn(false);
}

void AI::DeclareBankruptcy(StepToken token)
{
    (void)token;
    Debugger::Log("Declaring Bankruptcy", Debugger::AI);
    mGame->AIDeclareBankruptcy();
}

void AI::AIRedeemProperty(StepToken token)
{
    const Player* seat = SeatOf(token);
    const int money = seat->mMoney;
    std::vector<Card*> candidates;
    for (Card* card : seat->mOwnedCards)
    {
        const Property* price = PriceOf(card);
        // A card promised in a trade would be refused by the redemption.
        if (price != nullptr && card->IsCardInMortgage() && !card->mIsInTrade && price->mRedeemValue <= money)
        {
            candidates.push_back(card);
        }
    }
    if (!candidates.empty())
    {
        // The list must not be empty here, as there would be no valid index to draw.
        Card* pick = candidates[static_cast<std::size_t>(r.Range(0, static_cast<int>(candidates.size())))];
        mGame->RedeemCard(pick->mTile.Get());
    }
    // The roll follows whether or not a card was redeemed, so an empty candidate list does not
    // hold up the turn.
    ScheduleRoll(token);
}

void AI::AIBuildHouse(StepToken token)
{
    const Player* seat = SeatOf(token);
    const Board* board = mGame->mBoard.Get();
    std::vector<Card*> candidates;
    // Without a board there are zero groups, so the loop that dereferences it is skipped and the
    // turn moves on to the roll.
    const int groups = board != nullptr ? static_cast<int>(board->mGroupColors.size()) : 0;
    for (int g = 0; g < groups; ++g)
    {
        std::vector<Card*> group;
        for (Card* card : seat->mOwnedCards)
        {
            // Mortgaged and promised cards are left out, so they make their group come up short in
            // the count below.
            if (card != nullptr && card->mTile && card->mTile->mTileType == TileTypes::City &&
                card->mTile->mGroup == static_cast<Group>(g) && card->IsCardInPlay() && !card->mIsInTrade)
            {
                group.push_back(card);
            }
        }
        // Building needs the whole group: two usable cards in a group of three fail here.
        if (group.empty() || static_cast<int>(group.size()) != board->GetGroupCounts(g))
        {
            continue;
        }
        for (Card* card : group)
        {
            const Property* price = PriceOf(card);
            // Unlike a purchase, building may use up the balance, as a cost equal to the money in
            // hand passes.
            if (price != nullptr && Player::IsHouseBuildSymmetricallyValid(card, group) &&
                price->mConstruction <= seat->mMoney && !card->mTile->mHasHotel)
            {
                candidates.push_back(card);
            }
        }
    }
    if (!candidates.empty())
    {
        Card* pick = candidates[static_cast<std::size_t>(r.Range(0, static_cast<int>(candidates.size())))];
        mGame->BuildHousesAndHotel(pick->mTile.Get());
    }
    ScheduleRoll(token);
}

void AI::AIOfferTrade(StepToken token)
{
    const Player* seat = SeatOf(token);
    std::vector<Card*> wanted;
    for (Card* card : seat->GetCardsNeededFromOtherPlayers())
    {
        // Only what the owner could list in a trade: a built group or a promised card stays put.
        if (PriceOf(card) != nullptr && card->IsTradable() && !card->mIsInTrade)
        {
            wanted.push_back(card);
        }
    }
    if (wanted.empty())
    {
        ScheduleRoll(token);
        return;
    }
    Card* card = wanted[static_cast<std::size_t>(r.Range(0, static_cast<int>(wanted.size())))];
    const Property* price = PriceOf(card);
    // The seat must hold more than the full buyout before it offers anything, so an amount drawn
    // between the mortgage value and the buyout is covered.
    if (price->mBuyout >= seat->mMoney)
    {
        ScheduleRoll(token);
        return;
    }
    // The owner's enum value doubles as the seat index of the player who is asked.
    const int decider = static_cast<int>(card->mOwner);
    const int offered = r.Range(price->mMortgageValue, price->mBuyout);
    if (mGame->mMode == GameMode::Singleplayer)
    {
        // The answer may come at once; the turn goes on from it.
        mPendingTrade = token;
        // mPendingTrade has to be stored before this call. An answer arriving inside it would
        // otherwise find nothing pending, and no roll would be scheduled.
        mGame->OfferTrade(token.seat, {card}, offered, decider, {}, 0);
        return;
    }
    mGame->OfferTrade(token.seat, {card}, offered, decider, {}, 0);
    // In the other modes the turn does not wait for the answer. The roll is scheduled after one
    // step delay and then waits out its own, so it comes about two delays after the offer.
    engine::Ref<AI> self(this);
    engine::Invoke(*this, "OnTradeStatusComplete", kStepSeconds,
                   [self, token]
                   {
                       if (self && !self->IsOnlineAndIsNotMaster() && self->IsCurrent(token))
                       {
                           self->ScheduleRoll(token);
                       }
                   });
}

void AI::OnTradeStatusComplete()
{
    if (!mPendingTrade)
    {
        return;
    }
    // Copied and cleared before use, so a second notification cannot schedule another roll.
    const StepToken token = *mPendingTrade;
    mPendingTrade.reset();
    if (IsCurrent(token))
    {
        ScheduleRoll(token);
    }
}

// ---- Money recovery ----

void AI::RecoverTotalMoney(StepToken token)
{
    StartTask(RecoverMoney(token));
}

// Chooses what to give up next: hotels while the seat has one, then houses, then mortgages once no
// building is left. Among the cards that qualify it takes the one with the highest value for that
// kind. isSale tells the caller which request to make, and null means no card of the chosen kind
// qualifies.
Tile* AI::PickRecoveryTile(const Player& seat, const std::vector<int>& refused, bool& isSale) const
{
    auto usable = [&](const Card* card)
    {
        // Refused tiles are those whose earlier request showed no effect in time; skipping them
        // keeps the loop from asking for the same one again.
        return card != nullptr && card->mTile && PriceOf(card) != nullptr && !card->mIsInTrade &&
               std::find(refused.begin(), refused.end(), card->mTile->mTileID) == refused.end();
    };
    const std::vector<HoldingView> held = seat.HeldViews();
    const std::span<const HoldingView> all(held);
    Card* best = nullptr;
    int bestValue = 0;
    auto consider = [&](Card* card, int value)
    {
        // Only a strictly higher value replaces the pick, so on a tie the card found first stays.
        // The null test lets a card worth 0 be chosen when it is the only one.
        if (best == nullptr || value > bestValue)
        {
            best = card;
            bestValue = value;
        }
    };
    isSale = true;
    if (seat.GetHotelCount() > 0)
    {
        for (Card* card : seat.mOwnedCards)
        {
            if (usable(card) && card->mTile->mHasHotel &&
                Player::IsHouseSellSymmetricallyValid(Player::ViewOf(*card), all))
            {
                consider(card, PriceOf(card)->mDemolition);
            }
        }
    }
    else if (seat.GetHouseCount() > 0)
    {
        for (Card* card : seat.mOwnedCards)
        {
            if (usable(card) && card->mTile->mHouses > 0 &&
                Player::IsHouseSellSymmetricallyValid(Player::ViewOf(*card), all))
            {
                consider(card, PriceOf(card)->mConstruction);
            }
        }
    }
    else
    {
        isSale = false;
        for (Card* card : seat.mOwnedCards)
        {
            if (usable(card) && card->IsCardInPlay())
            {
                consider(card, PriceOf(card)->mBuyout);
            }
        }
    }
    return best != nullptr ? best->mTile.Get() : nullptr;
}

engine::Task AI::RecoverMoney(StepToken token)
{
    // Every sale or mortgage that is applied lowers what is left, so the holdings bound the steps.
    int bound = 1;
    if (const Player* seat = SeatOf(token))
    {
        for (const Card* card : seat->mOwnedCards)
        {
            // One step for the mortgage, one for each house and one for a hotel: a card with three
            // houses adds 4 and a bare one adds 1. With the starting 1 those two cards allow six
            // passes, the last of which can notice the restored balance.
            bound +=
                1 + (card != nullptr && card->mTile ? card->mTile->mHouses + (card->mTile->mHasHotel ? 1 : 0)
                                                    : 0);
        }
    }
    std::vector<int> refused;
    for (int step = 0; step < bound; ++step)
    {
        // Each pass starts from live state, because the turn or the master role may have changed
        // during the waits below. The seat is looked up again for the same reason.
        if (!IsCurrent(token) || IsOnlineAndIsNotMaster())
        {
            co_return;
        }
        Player& seat = *SeatOf(token);
        if (seat.mMoney >= 0)
        {
            ScheduleRoll(token);
            co_return;
        }
        bool isSale = false;
        Tile* tile = PickRecoveryTile(seat, refused, isSale);
        if (tile == nullptr)
        {
            break;
        }
        const int tileID = tile->mTileID;
        // Must be taken before the request. A change applied at once would otherwise be part of
        // the mark and look as if nothing had happened.
        const TileMark before = MarkOf(seat, *tile);
        if (isSale)
        {
            mGame->SellHousesAndHotel(tile);
        }
        else
        {
            mGame->MortgageCard(tile);
        }
        // Online the request takes effect when its line is replayed here: the recovery goes on
        // from that moment, and never makes its next request sooner than a second after this one.
        auto applied = [&]
        {
            // Looked up by ID on every poll instead of holding the pointer across waits. A missing
            // tile or seat counts as applied, which ends the polling.
            Tile* now = mGame ? mGame->TileByID(tileID) : nullptr;
            const Player* owner = SeatOf(token);
            return now == nullptr || owner == nullptr || !(MarkOf(*owner, *now) == before);
        };
        const std::int64_t requested = engine::Runtime::Current().NowMicros();
        auto waited = [requested]
        { return static_cast<double>(engine::Runtime::Current().NowMicros() - requested) / 1e6; };
        // Ends when the change shows, the turn moves on or the timeout passes. A change that is
        // already visible skips the wait altogether.
        while (!applied() && IsCurrent(token) && waited() < kRecoverApplyTimeout)
        {
            co_await engine::Wait(kRecoverPollSeconds);
        }
        if (!applied())
        {
            // The next pass will try another tile; when nothing is left to try, the recovery ends.
            refused.push_back(tileID);
        }
        if (!IsCurrent(token) || SeatOf(token)->mMoney >= 0)
        {
            continue; // the top of the loop ends the recovery
        }
        // Waits only for the rest of the step: if a one-second step has used 0.4 seconds on
        // polling, 0.6 remain.
        if (waited() < kRecoverStepSeconds)
        {
            co_await engine::Wait(static_cast<float>(kRecoverStepSeconds - waited()));
        }
    }
    // Reached when no tile could be picked or the passes ran out. Bankruptcy is declared directly
    // rather than through Schedule, so the same checks on token and master are made here.
    if (IsCurrent(token) && !IsOnlineAndIsNotMaster() && SeatOf(token)->mMoney < 0)
    {
        DeclareBankruptcy(token);
    }
    else if (IsCurrent(token) && !IsOnlineAndIsNotMaster())
    {
        ScheduleRoll(token);
    }
}

// ---- Trade answers ----

AI::Deal AI::DecideDealMerit(int received, int given, bool groupFlag, bool needFlag)
{
    const int average = (received + given) / 2;
    // 0 for 0 has no measure and counts with the widest gaps; so does any gap over a zero average.
    int column = 3;
    if (average != 0)
    {
        const float p = static_cast<float>(std::abs(received - given)) * 100.0f / static_cast<float>(average);
        // The gap as a percentage of the average: 120 received for 100 given has average 110 and p
        // of about 18.2, so column 1. Without the group flag that is row 0, a good deal.
        column = p < 10.0f ? 0 : p < 20.0f ? 1 : p < 40.0f ? 2 : 3;
    }
    static constexpr Deal kGrades[4][4] = {
        // received > given, no group flag
        {Deal::IsOkayDeal, Deal::IsGoodDeal, Deal::IsVeryGoodDeal, Deal::IsVeryGoodDeal},
        // received > given, group flag
        {Deal::IsBadDeal, Deal::IsOkayDeal, Deal::IsOkayDeal, Deal::IsVeryGoodDeal},
        // received <= given, no group flag
        {Deal::IsOkayDeal, Deal::IsBadDeal, Deal::IsBadDeal, Deal::IsBadDeal},
        // received <= given, group flag
        {Deal::IsBadDeal, Deal::IsBadDeal, Deal::IsBadDeal, Deal::IsBadDeal},
    };
    // Equal sums fall in the lower half of the table: 100 for 100 has p = 0, which is okay without
    // the group flag and bad with it.
    const int row = (received > given ? 0 : 2) + (groupFlag ? 1 : 0);
    Deal deal = kGrades[row][column];
    // Being short of money lifts the grade by one. This relies on Deal listing its grades from
    // worst to best, and the top grade is left alone because it has no next one.
    if (needFlag && deal != Deal::IsVeryGoodDeal)
    {
        deal = static_cast<Deal>(static_cast<int>(deal) + 1);
    }
    return deal;
}

bool AI::IsDealFeasible(Deal deal, bool initiatorNeedsMoney)
{
    switch (deal)
    {
    case Deal::IsBadDeal:
        return false;
    case Deal::IsOkayDeal:
        // A merely okay deal is accepted only from an initiator who is short of money.
        return initiatorNeedsMoney;
    default:
        return true;
    }
}

AI::Deal AI::GradeOffer(const TradeOffer& offer) const
{
    // Both sums are seen from the decider's seat, with cards weighed at mortgage value: 50 in
    // money plus a card mortgaged for 60 counts as 110.
    const int received = offer.initiatorMoney + MortgageValueOf(offer.initiatorCards);
    const int given = offer.deciderMoney + MortgageValueOf(offer.deciderCards);
    bool groupFlag = false;
    bool needFlag = false;
    if (mGame && offer.deciderID >= 0 && offer.deciderID < mGame->mPlayerCount)
    {
        const Player& decider = mGame->mPlayers[static_cast<std::size_t>(offer.deciderID)];
        needFlag = decider.mMoney < Player::kNeedsMoneyBelow;
        for (const Card* card : offer.deciderCards)
        {
            if (card == nullptr || !card->mTile)
            {
                continue;
            }
            const Group group = card->mTile->mGroup;
            const auto sameGroup =
                std::count_if(decider.mOwnedCards.begin(), decider.mOwnedCards.end(),
                              [group](const Card* held)
                              { return held != nullptr && held->mTile && held->mTile->mGroup == group; });
            // The count includes the offered card while the decider still holds it, so 2 means
            // that giving it away would break up at least a pair.
            if (sameGroup >= 2)
            {
                groupFlag = true;
            }
        }
    }
    return DecideDealMerit(received, given, groupFlag, needFlag);
}

void AI::DecideOnTrade(const TradeOffer& offer, JobQueueComplete OnJobComplete)
{
    // An initiator outside the seat range counts as not needing money, so an okay deal from there
    // is declined.
    bool initiatorNeedsMoney = false;
    if (mGame && offer.initiatorID >= 0 && offer.initiatorID < mGame->mPlayerCount)
    {
        initiatorNeedsMoney = mGame->mPlayers[static_cast<std::size_t>(offer.initiatorID)].NeedsMoney();
    }
    const bool accept = IsDealFeasible(GradeOffer(offer), initiatorNeedsMoney);
    // The answer belongs to this offer, whatever turn it lands in: an offer left unanswered would
    // keep its cards promised for good.
    engine::Ref<AI> self(this);
    // The offer is copied into the callback, since the caller's reference may be gone when the
    // delay ends. The lambda is mutable so that the completion callback can be moved out of it.
    engine::Invoke(*this, accept ? "AcceptOffer" : "DeclineOffer", kStepSeconds,
                   [self, offer, accept, done = std::move(OnJobComplete)]() mutable
                   {
                       if (self)
                       {
                           self->AnswerOffer(offer, accept, std::move(done));
                       }
                   });
}

void AI::AnswerOffer(const TradeOffer& offer, bool accept, JobQueueComplete OnJobComplete)
{
    if (mGame && !IsOnlineAndIsNotMaster())
    {
        mGame->AnswerTradeOffer(offer, accept);
    }
    // Called even on a device that left the answer to the master, so whoever waits for completion
    // can go on there too.
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

} // namespace QBX::Tessera::Landvell
