// Trades between two seats: the offer, its delivery to the partner, the acceptance or decline that
// every device applies, and the settlement of mortgaged cards received in a trade (redeem them
// all, or keep them mortgaged for a tenth of their mortgage values).

#include "common/Debugger.h"
#include "common/LandvellConstants.h"
#include "engine/ui/Button.h"
#include "match/AI.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Property.h"
#include "match/Tile.h"
#include "online/PhotonManager.h"
#include "scene/Board.h"
#include "scene/Options.h"
#include "scene/TradeController.h"
#include "scene/UIManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QBX::Tessera::Landvell
{

using GameProvix::GameMode;
using GameProvix::LogType;

namespace
{

// A trade travels in two halves. OfferTrade, AcceptTrade and DeclineTrade turn card lists into
// text and hand them to mPhoton; the matching On methods change seats, cards and money when the
// line is replayed. OnAcceptTrade checks the deal again, moves the cash, then the cards, then
// passes mortgaged cards to OnReceivedMortgagedCards, which fills a seat record, opens the
// settlement window or queues the cards for a shared screen. The settlement methods finally clear
// the record and take the cost. Replayed methods also call their completion on early exits,
// because the job they belong to ends with that call.
void Complete(const JobQueueComplete& OnJobComplete)
{
    if (OnJobComplete)
    {
        OnJobComplete();
    }
}

// A completion that acts once however often it is called.
JobQueueComplete OneShot(JobQueueComplete OnJobComplete)
{
    // An empty completion stays empty, so that a later test for one still finds nothing to call;
    // once wrapped it would look like a real one.
    if (!OnJobComplete)
    {
        return nullptr;
    }
    // Copies of the returned callable share this one slot. If each copy held its own completion,
    // two copies could run it twice.
    auto pending = std::make_shared<JobQueueComplete>(std::move(OnJobComplete));
    return [pending]
    {
        if (*pending)
        {
            // The slot is emptied before the call, so a completion that leads back into this
            // callable finds nothing left to run.
            JobQueueComplete run = std::move(*pending);
            *pending = nullptr;
            run();
        }
    };
}

// Keeps the order of the input and drops null entries and cards that are not in mortgage. The
// pointers are borrowed, not owned. If one of three traded cards is mortgaged, the result holds
// that one card, and an empty result means there is nothing to settle.
std::vector<Card*> Mortgaged(const std::vector<Card*>& cards)
{
    std::vector<Card*> out;
    for (Card* card : cards)
    {
        if (card != nullptr && card->IsCardInMortgage())
        {
            out.push_back(card);
        }
    }
    return out;
}

// A missing button gives a null label, and the callers then skip the text but still work out the
// costs.
engine::Label* FirstLabel(const engine::Ref<engine::Object>& button)
{
    return button ? button->GetComponentInChildren<engine::Label>(true) : nullptr;
}

} // namespace

// ---- Offer ----

void GameManager::OnOfferTrade()
{
    // An open build, sell, mortgage or redeem mode is closed first, so that its overlays do not
    // stay on the board under the trade window.
    ResetMode();
    if (mBoard)
    {
        mBoard->OnOfferTrade();
    }
    if (mTrade)
    {
        mTrade->LoadIntialTrade();
    }
}

// Works on this device alone: nothing is sent, and no seat or card is marked, because the offer
// never left the trade window.
void GameManager::InvalidTrade()
{
    if (mBoard)
    {
        mBoard->OnCloseTrade();
        mBoard->DisplayInvalidTradeBoard();
    }
}

void GameManager::OfferTrade(int initiatorID, const std::vector<Card*>& deciderCards, int initiatorMoney,
                             int deciderID, const std::vector<Card*>& initiatorCards, int deciderMoney)
{
    if (mBoard)
    {
        mBoard->OnCloseTrade();
    }
    // Card pointers mean nothing on another device, so the lists travel as text and OnLoadTrade
    // turns them back into cards of its own match.
    const std::string deciderText = RetrieveSyntax(deciderCards);
    const std::string initiatorText = RetrieveSyntax(initiatorCards);
    // Every device, this one included, replays the offer; the decider's device shows it, and a
    // computer decider answers where the computer seats are run.
    if (mPhoton)
    {
        mPhoton->OnLoadTrade_RPC(initiatorID, deciderText, initiatorMoney, deciderID, initiatorText,
                                 deciderMoney);
    }
}

void GameManager::OnLoadTrade(int initiatorID, const std::string& deciderCardSyntax, int initiatorMoney,
                              int deciderID, const std::string& initiatorCardSyntax, int deciderMoney,
                              JobQueueComplete OnJobComplete)
{
    // Both seats are used as array indexes below, so they are checked first. A seat trading with
    // itself is refused too. The job is still completed, with no seat or card marked.
    if (!IsSeat(initiatorID) || !IsSeat(deciderID) || initiatorID == deciderID)
    {
        Debugger::Log("Trade offer between unknown seats ignored", Debugger::GameEvent);
        Complete(OnJobComplete);
        return;
    }
    if (mBoard)
    {
        mBoard->OnCloseTrade();
    }
    // Both seats stay marked until OnAcceptTrade, OnDeclineTrade or OnPutCardsPlayable clears the
    // mark.
    mPlayers[static_cast<std::size_t>(initiatorID)].mIsInTrade = true;
    mPlayers[static_cast<std::size_t>(deciderID)].mIsInTrade = true;
    const std::vector<Card*> deciderCards = RetrieveCardList(deciderCardSyntax);
    const std::vector<Card*> initiatorCards = RetrieveCardList(initiatorCardSyntax);
    if (mCardManager)
    {
        mCardManager->SetCardsTrade(deciderCards);
        mCardManager->SetCardsTrade(initiatorCards);
    }
    if (mBoard)
    {
        mBoard->OnLoadTradeDecision();
    }
    if (mTradeDecision)
    {
        mTradeDecision->OnLoadTradeOffer(initiatorID, deciderCards, initiatorMoney, deciderID, initiatorCards,
                                         deciderMoney);
    }
    Complete(OnJobComplete);
}

// The offer is taken by value because it gets its own serial here. That serial ties a later answer
// to this offer: AnswerTradeOffer acts only while the serial is still in mOpenAIOffers.
void GameManager::DecideOnTradeForAI(TradeOffer offer, JobQueueComplete OnJobComplete)
{
    // The counter is raised before it is read: from 4, this offer becomes 5 and 5 goes into the
    // open list. Two offers with the same cards and seats can therefore still be told apart.
    offer.serial = ++mTradeOfferSerial;
    mOpenAIOffers.push_back(offer.serial);
    // Wrapped before it is handed on, so that a repeated call during the decision completes the
    // job just once.
    JobQueueComplete once = OneShot(std::move(OnJobComplete));
    if (mAI)
    {
        mAI->DecideOnTrade(offer, once);
        return;
    }
    // No opponent to think it over: the offer is declined at once, on its own copy.
    AnswerTradeOffer(offer, false);
    Complete(once);
}

// Returns true only for the answer that counted. A later answer to the same offer is logged and
// dropped, whether it agrees with the first or not, so one offer cannot be both accepted and
// declined.
bool GameManager::AnswerTradeOffer(const TradeOffer& offer, bool accept)
{
    auto it = std::find(mOpenAIOffers.begin(), mOpenAIOffers.end(), offer.serial);
    if (it == mOpenAIOffers.end())
    {
        Debugger::Log("Second answer to a trade offer ignored", Debugger::AI);
        return false;
    }
    // The serial goes before the answer is sent, so an answer that comes back here during the send
    // already finds the offer closed.
    mOpenAIOffers.erase(it);
    if (accept)
    {
        AcceptTrade(offer.deciderCards, offer.initiatorMoney, offer.initiatorID, offer.initiatorCards,
                    offer.deciderMoney, offer.deciderID);
    }
    else
    {
        // The argument order differs from AcceptTrade: here both card lists come first and then
        // both seats, while AcceptTrade follows each list with an amount and a seat.
        DeclineTrade(offer.deciderCards, offer.initiatorCards, offer.initiatorID, offer.deciderID);
    }
    return true;
}

// ---- Answer ----

void GameManager::AcceptTrade(const std::vector<Card*>& incoming, int initiatorTransferAmount,
                              int initiatorID, const std::vector<Card*>& outgoing, int deciderTransferAmount,
                              int deciderID)
{
    // Only sends the acceptance. Ownership and money stay as they are until OnAcceptTrade runs,
    // which may still turn the deal down.
    if (mPhoton)
    {
        mPhoton->OnAcceptTrade_RPC(RetrieveSyntax(incoming), initiatorTransferAmount, initiatorID,
                                   RetrieveSyntax(outgoing), deciderTransferAmount, deciderID);
    }
}

// The seat must be valid, since it is used as an index unchecked. An empty list counts as held, so
// a side that pays only money passes. A null entry fails the test, which lets GiveTradedCards use
// the cards without testing them again.
bool GameManager::HoldsAll(int seat, const std::vector<Card*>& cards) const
{
    const std::vector<Card*>& held = mPlayers[static_cast<std::size_t>(seat)].mOwnedCards;
    return std::all_of(cards.begin(), cards.end(),
                       [&](const Card* card) {
                           return card != nullptr && std::find(held.begin(), held.end(), card) != held.end();
                       });
}

// Needs two valid seats and a list without null entries; OnAcceptTrade makes sure of both through
// IsSeat and HoldsAll. Owner lists, tile and card owner all change here, so they stay in step.
void GameManager::GiveTradedCards(const std::vector<Card*>& cards, int from, int to)
{
    std::vector<Card*>& given = mPlayers[static_cast<std::size_t>(from)].mOwnedCards;
    std::vector<Card*>& taken = mPlayers[static_cast<std::size_t>(to)].mOwnedCards;
    for (Card* card : cards)
    {
        given.erase(std::remove(given.begin(), given.end(), card), given.end());
        // Guards against a card named twice in the list: the second pass finds nothing to erase
        // and must not add the card to the new owner again.
        if (std::find(taken.begin(), taken.end(), card) == taken.end())
        {
            taken.push_back(card);
        }
        if (card->mTile)
        {
            card->mTile->OnSiteBought(OwnerOf(to));
        }
        card->mOwner = OwnerOf(to);
        std::string name;
        // The log takes the name from the card's own property, or else from the match's property
        // list by card id. With neither, the entry is written with an empty name.
        if (card->mProperty != nullptr)
        {
            name = card->mProperty->mName;
        }
        else if (card->cardID >= 0 && card->cardID < static_cast<int>(mProperties.size()))
        {
            name = mProperties[static_cast<std::size_t>(card->cardID)].mName;
        }
        // The amount is 0 because the cash of the trade is moved separately in OnAcceptTrade.
        LogEvent(LogType::TradedCard, OwnerOf(to), name, 0);
    }
}

// Incoming and outgoing are seen from the initiator: outgoing cards go from the initiator to the
// decider, incoming cards the other way. Each transfer amount is what the named side pays.
void GameManager::OnAcceptTrade(const std::vector<Card*>& incoming, int initiatorTransferAmount,
                                int initiatorID, const std::vector<Card*>& outgoing,
                                int deciderTransferAmount, int deciderID, JobQueueComplete OnJobComplete)
{
    // This has to come before HoldsAll, which indexes the seats without a check of its own.
    if (!IsSeat(initiatorID) || !IsSeat(deciderID) || initiatorID == deciderID)
    {
        Debugger::Log("Trade acceptance between unknown seats ignored", Debugger::GameEvent);
        Complete(OnJobComplete);
        return;
    }
    // Cards may have changed hands since the offer (another trade, a bankruptcy); the offer then
    // no longer stands and is declined on every device alike.
    if (initiatorTransferAmount < 0 || deciderTransferAmount < 0 || !HoldsAll(initiatorID, outgoing) ||
        !HoldsAll(deciderID, incoming))
    {
        Debugger::Log("Trade no longer stands; declined", Debugger::GameEvent);
        // The decline is applied directly instead of being sent with DeclineTrade, because this
        // line is already being replayed on every device. The completion moves along with it, so
        // it must not be called here as well.
        OnDeclineTrade(incoming, outgoing, initiatorID, deciderID, std::move(OnJobComplete));
        return;
    }
    if (mBoard)
    {
        mBoard->OnCloseTradeDecision();
    }
    mPlayers[static_cast<std::size_t>(initiatorID)].mIsInTrade = false;
    mPlayers[static_cast<std::size_t>(deciderID)].mIsInTrade = false;

    // Each amount is credited to one side and deducted from the other. If the initiator pays 100
    // and the decider pays 30, the decider ends 70 up and the initiator 70 down.
    CreditMoney(deciderID, initiatorTransferAmount, false);
    DeductMoney(initiatorID, initiatorTransferAmount, false);
    CreditMoney(initiatorID, deciderTransferAmount, false);
    DeductMoney(deciderID, deciderTransferAmount, false);

    GiveTradedCards(outgoing, initiatorID, deciderID);
    // Runs after the cards have moved, so the receiver already owns what it is asked to settle.
    // The last argument picks the slot on a shared device: cardListA for the decider's cards,
    // cardListB for the initiator's.
    OnReceivedMortgagedCards(deciderID, Mortgaged(outgoing), true);
    GiveTradedCards(incoming, deciderID, initiatorID);
    OnReceivedMortgagedCards(initiatorID, Mortgaged(incoming), false);

    if (mCardManager)
    {
        mCardManager->SetCardsPlayable(incoming);
        mCardManager->SetCardsPlayable(outgoing);
    }
    // Both slots must be filled before the first window opens, so this waits until both directions
    // are done. The second settlement is opened from the end of the first.
    if (mMode == GameMode::LocalMultiplayer)
    {
        OnTradedMortgagedInLocalMultiplayer();
    }
    if (mLocalID == initiatorID || mLocalID == deciderID)
    {
        if (mUIManager)
        {
            mUIManager->ShowTradeAcceptedVFX();
        }
    }
    else if (mBoard)
    {
        // Seats outside the trade get a notification instead of the effect. Its four numbers are
        // the count of incoming cards, the count of outgoing cards, the initiator's payment and
        // the decider's payment.
        mBoard->AddNotification(BoardNotifications::NotificationType::Traded,
                                &mPlayers[static_cast<std::size_t>(initiatorID)],
                                &mPlayers[static_cast<std::size_t>(deciderID)], nullptr, 0, "", nullptr,
                                {static_cast<int>(incoming.size()), static_cast<int>(outgoing.size()),
                                 initiatorTransferAmount, deciderTransferAmount});
    }
    // In single player a computer that made the offer is told that it is over; OnDeclineTrade does
    // the same for the other outcome.
    if (mMode == GameMode::Singleplayer && mPlayers[static_cast<std::size_t>(initiatorID)].IsAI() && mAI)
    {
        mAI->OnTradeStatusComplete();
    }
    Complete(OnJobComplete);
}

void GameManager::DeclineTrade(const std::vector<Card*>& incoming, const std::vector<Card*>& outgoing,
                               int initiatorID, int deciderID)
{
    if (mPhoton)
    {
        mPhoton->OnDeclineTrade_RPC(RetrieveSyntax(incoming), RetrieveSyntax(outgoing), initiatorID,
                                    deciderID);
    }
}

// Serves a real decline as well as an acceptance that no longer stands. No card changes owner and
// no money moves; only windows, card states and the trade marks of the seats are put back. Each
// seat is checked on its own, so an invalid one does not keep the other marked.
void GameManager::OnDeclineTrade(const std::vector<Card*>& incoming, const std::vector<Card*>& outgoing,
                                 int initiatorID, int deciderID, JobQueueComplete OnJobComplete)
{
    if (mBoard)
    {
        mBoard->OnCloseTradeDecision();
    }
    if (mCardManager)
    {
        mCardManager->SetCardsPlayable(incoming);
        mCardManager->SetCardsPlayable(outgoing);
    }
    for (int seat : {initiatorID, deciderID})
    {
        if (IsSeat(seat))
        {
            mPlayers[static_cast<std::size_t>(seat)].mIsInTrade = false;
        }
    }
    const bool isParty = mLocalID == initiatorID || mLocalID == deciderID;
    // In single player the effect also appears when the local seat is no party to the trade, as
    // when two computers trade. The notice to the computer sits inside this block.
    if (isParty || mMode == GameMode::Singleplayer)
    {
        if (mUIManager)
        {
            mUIManager->ShowTradeDeclinedVFX();
        }
        if (mMode == GameMode::Singleplayer && IsSeat(initiatorID) &&
            mPlayers[static_cast<std::size_t>(initiatorID)].IsAI() && mAI)
        {
            mAI->OnTradeStatusComplete();
        }
    }
    Complete(OnJobComplete);
}

// ---- Card-id text and trade marks ----

std::string GameManager::RetrieveSyntax(const std::vector<Card*>& cards) const
{
    return CardManager::CardListToText(cards);
}

// Has a side effect besides reading the text: both trade markers on each listed card are switched
// off. The loop relies on CardListFromText giving no null entries. Empty text means an empty list.
std::vector<Card*> GameManager::RetrieveCardList(const std::string& syntax) const
{
    if (!mCardManager || syntax.empty())
    {
        return {};
    }
    std::vector<Card*> cards = mCardManager->CardListFromText(syntax);
    for (Card* card : cards)
    {
        if (card->outGoingTrade)
        {
            card->outGoingTrade->SetActive(false);
        }
        if (card->inComingTrade)
        {
            card->inComingTrade->SetActive(false);
        }
    }
    return cards;
}

// Marks only the cards. The seats' mIsInTrade is left alone here, unlike in OnLoadTrade.
void GameManager::OnPutCardsInTrade(const std::vector<Card*>& incomingCardList,
                                    const std::vector<Card*>& outgoingCardList,
                                    JobQueueComplete OnJobComplete)
{
    if (mCardManager)
    {
        mCardManager->SetCardsTrade(incomingCardList);
        mCardManager->SetCardsTrade(outgoingCardList);
    }
    Complete(OnJobComplete);
}

// Undoes the card marks and also frees both seats. A seat number outside the range is skipped, so
// the call works with one valid seat.
void GameManager::OnPutCardsPlayable(const std::vector<Card*>& incomingCards,
                                     const std::vector<Card*>& outgoingCards, int localID, int remoteID,
                                     JobQueueComplete OnJobComplete)
{
    if (mCardManager)
    {
        mCardManager->SetCardsPlayable(incomingCards);
        mCardManager->SetCardsPlayable(outgoingCards);
    }
    for (int seat : {localID, remoteID})
    {
        if (IsSeat(seat))
        {
            mPlayers[static_cast<std::size_t>(seat)].mIsInTrade = false;
        }
    }
    Complete(OnJobComplete);
}

bool GameManager::CheckMortgagedCards(const std::vector<Card*>& incoming)
{
    return std::any_of(incoming.begin(), incoming.end(),
                       [](const Card* card) { return card != nullptr && card->IsCardInMortgage(); });
}

// The tenth is cut to a whole number for each card, not for the sum. Two cards with a mortgage
// value of 75 cost 7 + 7 = 14, while a tenth of 150 would be 15. Whether a card is really
// mortgaged is not checked; callers pass a filtered list.
int GameManager::GetMortgagedValue(const std::vector<Card*>& cards)
{
    int fee = 0;
    for (const Card* card : cards)
    {
        if (card != nullptr && card->mProperty != nullptr)
        {
            fee += static_cast<int>(static_cast<float>(card->mProperty->mMortgageValue) * 0.1f);
        }
    }
    return fee;
}

int GameManager::GetRedeemValue(const std::vector<Card*>& cards)
{
    int cost = 0;
    for (const Card* card : cards)
    {
        if (card != nullptr && card->mProperty != nullptr)
        {
            cost += card->mProperty->mRedeemValue;
        }
    }
    return cost;
}

// ---- Received mortgaged cards ----

void GameManager::FillTradedMortgageRecord(int seat, const std::vector<Card*>& cards)
{
    // The record is replaced as a whole, so cards from an earlier trade do not add up with these.
    // Cards are kept both as pointers, for OnAIKeepSitesMortgaged, and as text, which
    // AIKeepSitesMortgaged sends.
    Player& player = mPlayers[static_cast<std::size_t>(seat)];
    player.mTradedMortgageDebt = GetMortgagedValue(cards);
    player.mTradedMortgageCards = cards;
    player.mTradedMortgageCardsSyntax = RetrieveSyntax(cards);
    player.mRedeemAllDebt = GetRedeemValue(cards);
}

void GameManager::ClearTradedMortgageRecord(int seat)
{
    Player& player = mPlayers[static_cast<std::size_t>(seat)];
    player.mTradedMortgageDebt = 0;
    player.mTradedMortgageCards.clear();
    player.mTradedMortgageCardsSyntax.clear();
    player.mRedeemAllDebt = 0;
}

void GameManager::OnReceivedMortgagedCards(int receiver, const std::vector<Card*>& cards, bool isDecider)
{
    // Without mortgaged cards an earlier record or a pending choice stays untouched.
    if (cards.empty())
    {
        return;
    }
    // A reference, not a copy: the debt tested further down is the one FillTradedMortgageRecord
    // has just written.
    const Player& seat = mPlayers[static_cast<std::size_t>(receiver)];
    switch (mMode)
    {
    case GameMode::Singleplayer:
        FillTradedMortgageRecord(receiver, cards);
        if (receiver == mLocalID && seat.IsPlayer())
        {
            OnTradedMortgagedTiles(cards);
        }
        else if (seat.mTradedMortgageDebt != 0 && mAI)
        {
            // The computer settles from its own record, so the person's pending choice on this
            // device keeps its own cards and costs.
            mAI->OnTradedMortgagedProperty(receiver);
        }
        break;
    case GameMode::LocalMultiplayer:
        // One screen cannot show two choices at once, so nothing opens yet. The cards and their
        // receiver wait in a slot until OnTradedMortgagedInLocalMultiplayer takes them.
        if (isDecider)
        {
            cardListA = cards;
            mPlayer1InTrade = receiver;
        }
        else
        {
            cardListB = cards;
            mPlayer2InTrade = receiver;
        }
        break;
    default:
        // Online each device keeps the record, but only the receiver's own device opens the
        // window, and only the master lets the computer settle for a computer seat.
        FillTradedMortgageRecord(receiver, cards);
        if (receiver == mLocalID)
        {
            OnTradedMortgagedTiles(cards);
        }
        else if (IsMasterClient() && seat.IsAI())
        {
            if (mAI)
            {
                // The receiver need not be the seat whose turn it is, so the computer is pointed
                // at it first.
                mAI->SetAIPlayer(mPlayers[static_cast<std::size_t>(receiver)]);
                mAI->OnTradedMortgagedProperty(receiver);
            }
        }
        break;
    }
}

// Opens the choice for mLocalID, so on a shared device that has to be the receiving seat before
// the call. It also stores the cards and both costs, which RedeemAllMortgagedSites and
// KeepSitesMortgaged send later.
void GameManager::OnTradedMortgagedTiles(const std::vector<Card*>& cards)
{
    if (cards.empty() || !IsSeat(mLocalID))
    {
        return;
    }
    const Player& local = mPlayers[static_cast<std::size_t>(mLocalID)];
    if (mBoard)
    {
        mBoard->DisplayTradedMortgagesBoard();
        BoardUI& ui = mBoard->mBoardUI;
        if (ui.mTradedMortgagePiece)
        {
            ui.mTradedMortgagePiece->SetColor(local.mColor);
        }
        if (ui.mTradedMortgageNameTab)
        {
            ui.mTradedMortgageNameTab->SetColor(local.mColor);
        }
        if (ui.mTradedMortgageNameLabel)
        {
            ui.mTradedMortgageNameLabel->SetText(local.mName);
        }
        if (ui.mTradedMortgageCostLabel)
        {
            // A negative balance gets a suffix: at -50 the label reads the currency sign followed
            // by "-50 in debt."
            ui.mTradedMortgageCostLabel->SetText(LandvellConstants::Currency + std::to_string(local.mMoney) +
                                                 (local.mMoney < 0 ? " in debt." : ""));
        }
    }
    Options* options = mCardManager ? mCardManager->mOptions : nullptr;
    if (options != nullptr)
    {
        if (options->mRedeemAllMortgagedTiles)
        {
            options->mRedeemAllMortgagedTiles->SetActive(true);
        }
        if (options->mKeepItMortgaged)
        {
            options->mKeepItMortgaged->SetActive(true);
        }
        if (!mRedeemAllMortgagedTilesText)
        {
            mRedeemAllMortgagedTilesText = FirstLabel(options->mRedeemAllMortgagedTiles);
        }
        if (!mKeepItMortgagedTilesText)
        {
            mKeepItMortgagedTilesText = FirstLabel(options->mKeepItMortgaged);
        }
    }
    // Worked out even when there is no label to show it, because the button handler sends this
    // stored value and not the text.
    mRedeemAllCost = GetRedeemValue(cards);
    if (mRedeemAllMortgagedTilesText)
    {
        mRedeemAllMortgagedTilesText->SetText(
            std::string(cards.size() == 1 ? "REDEEM MORTGAGED TILE: " : "REDEEM ALL MORTGAGED TILES: ") +
            LandvellConstants::Currency + std::to_string(mRedeemAllCost));
    }
    mKeepMortgagedCost = GetMortgagedValue(cards);
    if (mKeepItMortgagedTilesText)
    {
        mKeepItMortgagedTilesText->SetText("KEEP IT MORTGAGED: " + LandvellConstants::Currency +
                                           std::to_string(mKeepMortgagedCost));
    }
    mTradedMortgagedTile = cards;
    if (mPhoton)
    {
        mPhoton->OnTradedMortgage_RPC(mLocalID);
    }
}

// Takes one waiting list per call, slot A before slot B, and empties it. With both filled, the
// first call serves the decider, the second the initiator, and a third returns without touching
// mLocalID.
void GameManager::OnTradedMortgagedInLocalMultiplayer()
{
    std::vector<Card*> cards;
    if (!cardListA.empty())
    {
        cards = std::exchange(cardListA, {});
        // The window and the button handlers act for mLocalID, so it becomes the receiver until
        // that choice is made.
        mLocalID = mPlayer1InTrade;
    }
    else if (!cardListB.empty())
    {
        cards = std::exchange(cardListB, {});
        mLocalID = mPlayer2InTrade;
    }
    else
    {
        return;
    }
    OnTradedMortgagedTiles(cards);
}

// ---- Settlement ----

void GameManager::RedeemAllMortgagedSites()
{
    if (!IsSeat(mLocalID))
    {
        return;
    }
    // The choice the settlement window offers this device's seat (online also the seat's record).
    if (mPhoton)
    {
        mPhoton->OnRedeemAllMortgagedSites_RPC(mLocalID, mRedeemAllCost,
                                               RetrieveSyntax(mTradedMortgagedTile));
    }
}

void GameManager::KeepSitesMortgaged()
{
    if (!IsSeat(mLocalID))
    {
        return;
    }
    if (mPhoton)
    {
        mPhoton->OnKeepSitesMortgaged_RPC(mLocalID, mKeepMortgagedCost, RetrieveSyntax(mTradedMortgagedTile));
    }
}

// Uses the amount and card text of the seat's own record, not the values behind this device's
// window.
void GameManager::AIKeepSitesMortgaged(int id)
{
    if (!IsSeat(id))
    {
        return;
    }
    const Player& seat = mPlayers[static_cast<std::size_t>(id)];
    if (mPhoton)
    {
        mPhoton->OnKeepSitesMortgaged_RPC(id, seat.mTradedMortgageDebt, seat.mTradedMortgageCardsSyntax);
    }
}

void GameManager::OnAIKeepSitesMortgaged(int id)
{
    if (!IsSeat(id))
    {
        return;
    }
    // The seat's own record: the device's pending choice may belong to another seat.
    const Player& seat = mPlayers[static_cast<std::size_t>(id)];
    // Copied on purpose: OnKeepSitesMortgaged clears this record before it uses the cards, and a
    // reference would then point to an empty list.
    const std::vector<Card*> cards = seat.mTradedMortgageCards;
    OnKeepSitesMortgaged(id, seat.mTradedMortgageDebt, cards, nullptr);
}

void GameManager::CloseSettlementIfLocal(int ID)
{
    // Only the seat whose choice this device shows closes it; another seat's settlement must not
    // take a pending choice away.
    if (ID != mLocalID)
    {
        return;
    }
    if (mBoard)
    {
        mBoard->CloseTradeMortgagesBoard();
    }
    if (mCardManager)
    {
        mCardManager->HideTileOptions();
    }
}

void GameManager::OnRedeemAllMortgagedSites(int ID, int cost, const std::vector<Card*>& cards,
                                            JobQueueComplete OnJobComplete)
{
    if (!IsSeat(ID))
    {
        Complete(OnJobComplete);
        return;
    }
    ClearTradedMortgageRecord(ID);
    CloseSettlementIfLocal(ID);
    for (Card* card : cards)
    {
        if (card == nullptr)
        {
            continue;
        }
        // With a tile the tile pays off the mortgage; without one the card is put back in play
        // directly.
        if (card->mTile)
        {
            card->mTile->PaidOffMortgage();
        }
        else
        {
            card->SetCardState(GameProvix::CardState::InPlay);
        }
    }
    if (mCardManager)
    {
        mCardManager->SetCardsPlayable(cards);
    }
    LogEvent(LogType::RedeemAll, OwnerOf(ID), "", cost);
    // The cost comes with the line and is not worked out again, so each device that replays it
    // deducts the same amount.
    DeductMoney(ID, cost, false);
    if (mMode == GameMode::LocalMultiplayer)
    {
        // Control goes back to the seat whose turn it is. If another list is waiting, the next
        // call switches to its receiver, and the last settlement leaves the active seat in place.
        mLocalID = mActiveID;
        OnTradedMortgagedInLocalMultiplayer();
    }
    Complete(OnJobComplete);
}

// The counterpart of redeeming: the seat pays the fee, and no card or tile is taken out of
// mortgage.
void GameManager::OnKeepSitesMortgaged(int ID, int cost, const std::vector<Card*>& cards,
                                       JobQueueComplete OnJobComplete)
{
    if (!IsSeat(ID))
    {
        Complete(OnJobComplete);
        return;
    }
    ClearTradedMortgageRecord(ID);
    CloseSettlementIfLocal(ID);
    DeductMoney(ID, cost, false);
    LogEvent(LogType::KeepMortgaged, OwnerOf(ID), "", cost);
    if (mCardManager)
    {
        mCardManager->SetCardsPlayable(cards);
    }
    if (mMode == GameMode::LocalMultiplayer)
    {
        mLocalID = mActiveID;
        OnTradedMortgagedInLocalMultiplayer();
    }
    Complete(OnJobComplete);
}

// ---- Trade panels of other seats ----

void GameManager::OnOpenTrading()
{
    // A plain flag, not a count: one OnCloseTrading enables the button again however often this
    // ran.
    mIsTradeOngoing = true;
    if (mBoard && mBoard->mBoardUI.mTradeButton)
    {
        mBoard->mBoardUI.mTradeButton->SetInteractable(false);
    }
}

void GameManager::OnCloseTrading()
{
    mIsTradeOngoing = false;
    if (mBoard && mBoard->mBoardUI.mTradeButton)
    {
        mBoard->mBoardUI.mTradeButton->SetInteractable(true);
    }
}

} // namespace QBX::Tessera::Landvell
