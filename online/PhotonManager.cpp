/*
 * Turns each game action into a named call through the room client, and plays the calls that come
 * back one after another into the game. A sender goes through SendCall to the client; what arrives
 * goes through Receive, which checks it and either runs it at once or hands it to QueueLine.
 * PlayHead takes the front line through Dispatch, and the completion made for that line brings
 * control to OnPhotonCallComplete, which drops it and starts the next. mPhotonQueue and
 * mQueueTickets run side by side and must be pushed and popped together. mHeadPending marks a
 * front line whose apply step has not finished, and mReplaying keeps replays from nesting.
 */
#include "online/PhotonManager.h"

#include "common/Debugger.h"
#include "match/GameManager.h"
#include "match/TimeController.h"
#include "scene/Board.h"
#include "scene/IdleVeto.h"

#include <charconv>
#include <iterator>
#include <utility>

namespace QBX::Tessera::Landvell
{

using platform::RpcArg;
using platform::RpcTarget;

// Starts on the offline client, so there is a client to send through before any networked one is
// set.
PhotonManager::PhotonManager() : mPhotonView(std::make_shared<platform::OfflineRoomClient>()) {}

void PhotonManager::OnCreated()
{
    // The constructor only made the client; handing it back to SetRoomClient attaches the listener
    // and receiver. Being the same client, it skips the detach step there.
    SetRoomClient(mPhotonView);
    RegisterRoomCalls();
    // A resting window sleeps until its next due moment, and what a live room sends comes at no
    // moment it knows: while one is connected the window keeps looking several times a second.
    VetoIdleSkipWhile(*this,
                      [](PhotonManager& p)
                      { return p.mPhotonView && !p.mPhotonView->OfflineMode() && p.mPhotonView->IsConnected(); });
}

void PhotonManager::OnDestroyed()
{
    // The client is shared and may outlive this component, while its listener is a plain pointer
    // to it, so both links are cut here.
    if (mPhotonView)
    {
        mPhotonView->SetReceiver(nullptr);
        mPhotonView->SetListener(nullptr);
    }
}

void PhotonManager::SetRoomClient(std::shared_ptr<platform::RoomClient> client)
{
    // Only a client that is really being replaced is detached. Otherwise the old one would go on
    // delivering calls and notices here beside the new one.
    if (mPhotonView && mPhotonView != client)
    {
        mPhotonView->SetReceiver(nullptr);
        mPhotonView->SetListener(nullptr);
    }
    // A null client means going back to a fresh offline one, so mPhotonView is filled whichever
    // way this is called.
    mPhotonView = client ? std::move(client) : std::make_shared<platform::OfflineRoomClient>();
    mPhotonView->SetListener(this);
    // The receiver holds a Ref and not this: a call that arrives when Get() gives null is dropped.
    engine::Ref<PhotonManager> self(this);
    mPhotonView->SetReceiver(
        [self](const platform::RpcCall& call, int sender)
        {
            if (PhotonManager* photon = self.Get())
            {
                photon->Receive(call, sender);
            }
        });
}

bool PhotonManager::IsMasterClient() const
{
    // With no client at all this device counts as the master, so work left to the master still
    // gets done.
    return !mPhotonView || mPhotonView->IsMasterClient();
}

void PhotonManager::Disconnect()
{
    if (mPhotonView)
    {
        mPhotonView->Disconnect();
    }
}

void PhotonManager::OnGameEnded()
{
    mGameEnded = true;
}

void PhotonManager::Send(std::string name, RpcTarget target, std::vector<RpcArg> args)
{
    // Logged before the call is built, because building it moves the name away.
    LogQueueLine(Debugger::PhotonCalls, {"RPC : ", name, " to ", platform::RpcTargetName(target)});
    platform::RpcCall call{std::move(name), target, -1, std::move(args)};
    // A client that loops calls back at once runs Receive inside this call, so the action may
    // already be queued, or even played, when Send returns. Callers should finish their own state
    // changes before sending.
    mPhotonView->Call(call);
}

void PhotonManager::LogQueueLine(engine::Color colour, std::initializer_list<std::string_view> parts)
{
    // Taken out while the sink reads it, so that a line logged from inside the sink has its own.
    std::string text = std::move(mLogLine);
    // The buffer still holds the previous line, or after a nested call an unspecified moved-from
    // text; clearing makes both empty and normally keeps the capacity.
    text.clear();
    for (std::string_view part : parts)
    {
        text.append(part);
    }
    Debugger::Log(text, colour);
    // Hands the buffer back for the next line. If a nested call left its own buffer here, this one
    // replaces it.
    mLogLine = std::move(text);
}

// ---- Senders ----

void PhotonManager::OnRollDice_RPC(int roll1, int roll2, bool isDouble)
{
    SendCall("OnRollDice", {roll1, roll2, isDouble});
}

void PhotonManager::OnBuySite_RPC(int tileID, int activeID)
{
    SendCall("OnBuySite", {tileID, activeID});
}

void PhotonManager::OnBuyStation_RPC(int tileID, int activeID)
{
    SendCall("OnBuyStation", {tileID, activeID});
}

void PhotonManager::OnBuyUtility_RPC(int tileID, int activeID)
{
    SendCall("OnBuyUtility", {tileID, activeID});
}

void PhotonManager::OnPayCC10Fine_RPC(int ID)
{
    SendCall("OnPayCC10Fine", {ID});
}

void PhotonManager::OnTakeAChance_RPC(int playerID)
{
    SendCall("OnTakeAChance", {playerID});
}

void PhotonManager::OnLoadTrade_RPC(int localID, const std::string& incomingCardSyntax, int lPMoney,
                                    int remoteID, const std::string& outgoingCardSyntax, int rPMoney)
{
    // The fields are read back by position in ReplayTradeOffer: 0 the initiator, 1 the decider's
    // cards, 2 the initiator's money, 3 the decider, 4 the initiator's cards, 5 the decider's
    // money. Changing the order here means changing it there too.
    SendCall("OnLoadTrade", {localID, incomingCardSyntax, lPMoney, remoteID, outgoingCardSyntax, rPMoney});
}

void PhotonManager::OnAcceptTrade_RPC(const std::string& incoming, int incomingTransAmt, int initiatorID,
                                      const std::string& outgoing, int outgoingTransAmt, int deciderID)
{
    // Unlike OnLoadTrade, each side is given here as cards, amount, seat, so the seats are fields
    // 2 and 5 and not 0 and 3.
    SendCall("OnAcceptTrade",
             {incoming, incomingTransAmt, initiatorID, outgoing, outgoingTransAmt, deciderID});
}

void PhotonManager::OnDeclineTrade_RPC(const std::string& incoming, const std::string& outgoing,
                                       int initiatorID, int deciderID)
{
    // No money travels with a refusal: both card lists come first, then both seats.
    SendCall("OnDeclineTrade", {incoming, outgoing, initiatorID, deciderID});
}

void PhotonManager::OnBuildHousesAndHotel_RPC(int tileID, int houseCost, int hotelCost, int houses,
                                              bool buildHotel, int ID)
{
    SendCall("OnBuildHousesAndHotel", {tileID, houseCost, hotelCost, houses, buildHotel, ID});
}

void PhotonManager::OnSellHousesAndHotel_RPC(int tileID, int houseCost, int hotelCost, int houses,
                                             bool sellHotel, int ID)
{
    SendCall("OnSellHousesAndHotel", {tileID, houseCost, hotelCost, houses, sellHotel, ID});
}

void PhotonManager::OnMortgageCard_RPC(int tileID, int ID)
{
    SendCall("OnMortgageCard", {tileID, ID});
}

void PhotonManager::OnRedeemCard_RPC(int tileIndex, int ID)
{
    SendCall("OnRedeemCard", {tileIndex, ID});
}

void PhotonManager::OnAuctionSite_RPC(int tileID, int ID)
{
    SendCall("OnAuctionSite", {tileID, ID});
}

void PhotonManager::OnBid_RPC(int amount, int ID)
{
    SendCall("OnBid", {amount, ID});
}

void PhotonManager::OnFold_RPC(int ID)
{
    SendCall("OnFold", {ID});
}

void PhotonManager::OnAuctionWon_RPC(int money, int ID)
{
    SendCall("OnAuctionWon", {money, ID});
}

void PhotonManager::OnPayJail100Fine_RPC(int ID)
{
    SendCall("OnPayJail100Fine", {ID});
}

void PhotonManager::OnUseJailFreeCard_RPC(int ID)
{
    SendCall("OnUseJailFreeCard", {ID});
}

void PhotonManager::OnRedeemAllMortgagedSites_RPC(int ID, int cost, const std::string& cardSyntax)
{
    SendCall("OnRedeemAllMortgagedSites", {ID, cost, cardSyntax});
}

void PhotonManager::OnKeepSitesMortgaged_RPC(int ID, int cost, const std::string& cardSyntax)
{
    // Same three fields in the same order as OnRedeemAllMortgagedSites. Receive treats the two
    // names alike when it clears mTradedMortgage.
    SendCall("OnKeepSitesMortgaged", {ID, cost, cardSyntax});
}

void PhotonManager::OnDeclareBankruptcy_RPC(int ID, bool causeOfDC)
{
    SendCall("OnDeclareBankruptcy", {ID, causeOfDC});
}

void PhotonManager::OnRepayDebt_RPC(int ID)
{
    SendCall("OnRepayDebt", {ID});
}

void PhotonManager::OnEndTurn_RPC(bool skipDouble, bool isAfk)
{
    SendCall("OnEndTurn", {skipDouble, isAfk});
}

void PhotonManager::OnTimeOut_RPC(bool skipDouble, bool isAfk)
{
    // Read at the moment of sending; without a game it is seat 0.
    const int activeID = mGame ? mGame->mActiveID : 0;
    SendCall("OnTimeOut", {skipDouble, isAfk, activeID});
}

// ---- Receivers ----

void PhotonManager::OnRollDice(int roll1, int roll2, bool overrideDouble)
{
    ReceiveOwn("OnRollDice", {roll1, roll2, overrideDouble});
}

void PhotonManager::OnBuySite(int tileID, int activeID)
{
    ReceiveOwn("OnBuySite", {tileID, activeID});
}

void PhotonManager::OnBuyStation(int tileID, int activeID)
{
    ReceiveOwn("OnBuyStation", {tileID, activeID});
}

void PhotonManager::OnBuyUtility(int tileID, int activeID)
{
    ReceiveOwn("OnBuyUtility", {tileID, activeID});
}

void PhotonManager::OnPayCC10Fine(int playerID)
{
    ReceiveOwn("OnPayCC10Fine", {playerID});
}

void PhotonManager::OnTakeAChance(int playerID)
{
    ReceiveOwn("OnTakeAChance", {playerID});
}

void PhotonManager::OnLoadTrade(int initiatorID, const std::string& deciderCardSyntax, int initiatorMoney,
                                int deciderID, const std::string& initiatorCardSyntax, int deciderMoney)
{
    // The sender's incoming cards are the decider's cards here, and its outgoing cards the
    // initiator's. The positions stay the same, only the parameter names change sides.
    ReceiveOwn("OnLoadTrade", {initiatorID, deciderCardSyntax, initiatorMoney, deciderID, initiatorCardSyntax,
                               deciderMoney});
}

void PhotonManager::OnAcceptTrade(const std::string& incoming, int initiatorTransferAmount, int initiatorID,
                                  const std::string& outgoing, int deciderTransferAmount, int deciderID)
{
    ReceiveOwn("OnAcceptTrade",
               {incoming, initiatorTransferAmount, initiatorID, outgoing, deciderTransferAmount, deciderID});
}

void PhotonManager::OnDeclineTrade(const std::string& incoming, const std::string& outgoing, int initiatorID,
                                   int deciderID)
{
    ReceiveOwn("OnDeclineTrade", {incoming, outgoing, initiatorID, deciderID});
}

void PhotonManager::OnBuildHousesAndHotel(int tileID, int houseCost, int hotelCost, int houses,
                                          bool buildHotel, int ID)
{
    ReceiveOwn("OnBuildHousesAndHotel", {tileID, houseCost, hotelCost, houses, buildHotel, ID});
}

void PhotonManager::OnSellHousesAndHotel(int tileID, int houseCost, int hotelCost, int houses, bool sellHotel,
                                         int ID)
{
    ReceiveOwn("OnSellHousesAndHotel", {tileID, houseCost, hotelCost, houses, sellHotel, ID});
}

void PhotonManager::OnMortgageCard(int tileID, int ID)
{
    ReceiveOwn("OnMortgageCard", {tileID, ID});
}

void PhotonManager::OnRedeemCard(int tileID, int ID)
{
    ReceiveOwn("OnRedeemCard", {tileID, ID});
}

void PhotonManager::OnAuctionSite(int tileID, int ID)
{
    ReceiveOwn("OnAuctionSite", {tileID, ID});
}

void PhotonManager::OnBid(int amount, int ID)
{
    ReceiveOwn("OnBid", {amount, ID});
}

void PhotonManager::OnFold(int ID)
{
    ReceiveOwn("OnFold", {ID});
}

void PhotonManager::OnAuctionWon(int money, int ID)
{
    ReceiveOwn("OnAuctionWon", {money, ID});
}

void PhotonManager::OnPayJail100Fine(int ID)
{
    ReceiveOwn("OnPayJail100Fine", {ID});
}

void PhotonManager::OnUseJailFreeCard(int ID)
{
    ReceiveOwn("OnUseJailFreeCard", {ID});
}

void PhotonManager::OnRedeemAllMortgagedSites(int ID, int cost, const std::string& cardSyntax)
{
    ReceiveOwn("OnRedeemAllMortgagedSites", {ID, cost, cardSyntax});
}

void PhotonManager::OnKeepSitesMortgaged(int ID, int cost, const std::string& cardSyntax)
{
    ReceiveOwn("OnKeepSitesMortgaged", {ID, cost, cardSyntax});
}

void PhotonManager::OnDeclareBankruptcy(int ID, bool causeOfDC)
{
    ReceiveOwn("OnDeclareBankruptcy", {ID, causeOfDC});
}

void PhotonManager::OnRepayDebt(int ID)
{
    ReceiveOwn("OnRepayDebt", {ID});
}

void PhotonManager::OnEndTurn(bool skipDouble, bool isAfk)
{
    ReceiveOwn("OnEndTurn", {skipDouble, isAfk});
}

void PhotonManager::OnTimeOut(bool skipDouble, bool isAfk, int activeID)
{
    ReceiveOwn("OnTimeOut", {skipDouble, isAfk, activeID});
}

// ---- Sending ----

void PhotonManager::SendCall(std::string_view name, std::vector<RpcArg> args)
{
    // The audience comes from the table entry, so a caller cannot choose it, and a name the table
    // lacks is logged and dropped before it reaches the client.
    const CallSpec* spec = CallTable::Find(name);
    if (spec == nullptr)
    {
        Debugger::Log("Not sent, no such call : " + std::string(name), Debugger::PhotonCalls);
        return;
    }
    Send(std::string(name), spec->target, std::move(args));
}

// ---- Receipt ----

CallBounds PhotonManager::Bounds() const
{
    // Starts from the defaults of CallBounds, and a count replaces its default only when above
    // zero. With 4 players but a ring that still counts 0 tiles, seats becomes 4 and tiles keeps
    // its default.
    CallBounds bounds;
    if (const GameManager* game = mGame.Get())
    {
        if (game->mPlayerCount > 0)
        {
            bounds.seats = game->mPlayerCount;
        }
        if (game->NumberOfTiles() > 0)
        {
            bounds.tiles = game->NumberOfTiles();
        }
    }
    return bounds;
}

MatchMoment PhotonManager::Moment() const
{
    // Taken anew each time and never stored: a queued call is judged by it on receipt and again
    // when it plays, and the lines played in between may have changed the match.
    MatchMoment moment;
    if (const GameManager* game = mGame.Get())
    {
        moment.begun = game->mGameStarted;
        moment.ended = game->IsPostGame();
        moment.rolled = game->mRolledInTurn;
    }
    return moment;
}

CallSender PhotonManager::LocalSender() const
{
    // Built by the same SenderOf as for a remote actor, so a local line is judged by the same
    // rules when it plays.
    return SenderOf(*mPhotonView, mPhotonView->LocalPlayer().actorNumber, CurrentSeats());
}

void PhotonManager::SetDirectHandler(std::string_view callName, DirectHandler handler)
{
    // A second handler for the same name replaces the first. An empty one leaves the call to the
    // table's own onReceipt, since Receive tests the function before using it.
    mDirectHandlers[std::string(callName)] = std::move(handler);
}

void PhotonManager::Refuse(const std::string& reason)
{
    // A refused call changes nothing; the queue goes on with the next one.
    Debugger::Log("Refused call : " + reason, Debugger::Queue);
}

void PhotonManager::ReceiveOwn(std::string_view name, std::vector<RpcArg> args)
{
    // Goes through Receive and not straight to the queue, so a local call with bad arguments or
    // from the wrong seat is refused like a remote one.
    Receive(platform::RpcCall{std::string(name), RpcTarget::All, -1, std::move(args)},
            mPhotonView->LocalPlayer().actorNumber);
}

void PhotonManager::Receive(const platform::RpcCall& call, int senderActor)
{
    // The steps run from the cheapest knowledge to the most specific: is the name known, do the
    // arguments fit, may this sender send it. Each failure returns before anything is queued or
    // applied.
    const CallSpec* spec = CallTable::Find(call.name);
    if (spec == nullptr)
    {
        // The name comes from a peer and may have any length; a name of 200 characters shows only
        // its first 40 in the log.
        Refuse("unknown call \"" + call.name.substr(0, 40) + "\" from actor " + std::to_string(senderActor));
        return;
    }
    // Must come before the sender check, which is given the same arguments and can then count on
    // them having the right form.
    if (std::string error = CallTable::CheckArgs(*spec, call.args, Bounds()); !error.empty())
    {
        Refuse(error + ", from actor " + std::to_string(senderActor));
        return;
    }
    // One snapshot of the seats serves both the sender checks and the ticket, so the replay judges
    // the line by the seats it was received under.
    RoomSeats seats = CurrentSeats();
    const CallSender sender = SenderOf(*mPhotonView, senderActor, seats);
    if (std::string error = CallTable::CheckSender(*spec, call.args, sender, seats); !error.empty())
    {
        Refuse(error);
        return;
    }

    // A queued call is checked now only for what can be told on receipt. Whether its sender holds
    // the turn has to wait for PlayHead, since lines still ahead of it may change the active seat.
    if (spec->queued)
    {
        if (std::string error = CallTable::CheckOnReceipt(*spec, Moment(), sender); !error.empty())
        {
            Refuse(error);
            return;
        }
        CallLine::Result<CallLine> line = CallLine::ReadCall(call);
        if (!line)
        {
            Refuse(line.error + ", from actor " + std::to_string(senderActor));
            return;
        }
        // The marked seat's choice ends the pending settlement on every seat, before it is queued.
        if (spec->name == "OnRedeemAllMortgagedSites" || spec->name == "OnKeepSitesMortgaged")
        {
            mTradedMortgage = false;
        }
        std::string text = line->Text(); // before the line is moved into the queue
        QueueLine(std::move(text), sender, std::move(seats), std::move(line.value));
        return;
    }

    // A direct call does not wait behind other lines, so its sender is compared with the active
    // seat as it stands now.
    if (spec->sender == SenderRule::ActiveSeatOrMaster || spec->sender == SenderRule::ActiveSeat)
    {
        const int active = mGame ? mGame->mActiveID : 0;
        if (std::string error = CallTable::CheckActiveSender(*spec, active, sender, seats); !error.empty())
        {
            Refuse(error);
            return;
        }
    }
    // A handler plugged in through SetDirectHandler goes before the table's onReceipt; just one of
    // the two runs.
    if (auto it = mDirectHandlers.find(call.name); it != mDirectHandlers.end() && it->second)
    {
        it->second(call, sender);
        return;
    }
    if (spec->onReceipt != nullptr)
    {
        spec->onReceipt(*this, call);
        return;
    }
    Debugger::Log("No handler for remote call : " + call.name, Debugger::PhotonCalls);
}

// ---- The call queue ----

void PhotonManager::OnPhotonCallQueue(const std::string& call)
{
    // Only text comes in here, so the ticket carries no ready-made line and PlayHead parses the
    // text when its turn comes. This device stands as the sender.
    QueueLine(call, LocalSender(), CurrentSeats());
}

void PhotonManager::QueueLine(std::string line, const CallSender& sender, RoomSeats seats,
                              std::optional<CallLine> read)
{
    // A 64-bit count has at most 20 digits, so 24 characters are enough. to_chars writes no
    // terminating zero, which is why the view below takes its length from written.ptr.
    char count[24];
    const auto written = std::to_chars(std::begin(count), std::end(count), mPhotonQueue.size());
    // The count is the number of lines before this one, so the first line into an empty queue logs
    // 0. Lines dropped in the reconnecting phase are logged too.
    LogQueueLine(Debugger::Queue, {"OnPhotonCallQueue : ", line, "; QueueCount : ",
                                   std::string_view(count, static_cast<std::size_t>(written.ptr - count))});
    if (IsInReconnectingPhase)
    {
        return; // the snapshot that ends this phase replaces the missed actions
    }
    if (mGame && mGame->mPlayerRejoining)
    {
        mGame->mPlayerRejoining->SetActive(false);
    }
    mPhotonQueue.push_back(std::move(line));
    // Pushed right after the text so that both queues stay in step. The token is raised before
    // use, so the first ticket gets 1 and the default 0 belongs to no queued line.
    mQueueTickets.push_back(QueueTicket{++mNextToken, sender, std::move(seats), std::move(read)});
    // Only a line that finds the queue empty starts the replay. A line being played stays in the
    // queue until it completes, so a second one makes the size 2 and waits for that completion.
    if (mPhotonQueue.size() == 1)
    {
        OnPlayPhotonCall();
    }
}

void PhotonManager::OnPlayPhotonCall()
{
    // Completions that fire inside their apply step would nest one replay in another; a loop
    // keeps the stack flat over a long catch-up and the order the same.
    if (mReplaying)
    {
        mReplayAgain = true;
        return;
    }
    mReplaying = true;
    // Three lines that each complete inside their apply step run PlayHead four times: each
    // completion drops its line and sets mReplayAgain, and the fourth pass finds the queue empty.
    // If a line completes later, the loop ends, and its completion starts a new one.
    do
    {
        // Cleared before PlayHead and not after it, or a request made while the head plays would
        // be lost and the queue would stop.
        mReplayAgain = false;
        PlayHead();
    } while (mReplayAgain);
    mReplaying = false;
}

void PhotonManager::PlayHead()
{
    if (mPhotonQueue.empty())
    {
        HideUpdatingGame();
        return;
    }
    if (mHeadPending)
    {
        return; // the head is still being applied; its completion replays the next line
    }
    // A line queued straight through OnPhotonCallQueue has its ticket made here.
    while (mQueueTickets.size() < mPhotonQueue.size())
    {
        mQueueTickets.push_back(QueueTicket{++mNextToken, LocalSender(), CurrentSeats()});
    }
    // Read in place: nothing leaves the queue before the line is parsed or refused.
    const std::string& head = mPhotonQueue.front();
    // References into a deque survive a push at the back but not the removal of their own element,
    // so neither may be used once the line can complete.
    QueueTicket& ticket = mQueueTickets.front();
    LogQueueLine(Debugger::Queue, {"OnPlayPhotonCall : ", head});

    // A received line was read from its call when it came; reading its text again gives the
    // same line. It leaves the ticket: the completion may drop the ticket while the line plays.
    CallLine::Result<CallLine> line =
        ticket.read ? CallLine::Result<CallLine>{std::move(ticket.read), {}} : CallLine::Parse(head);
    // A moved-from optional still counts as filled, so it is emptied by hand.
    ticket.read.reset();
    // Stays null when the text could not be read; the turn checks are then skipped and the read
    // error alone refuses the line. A readable line with an unknown name goes on to Dispatch,
    // which reports and completes it.
    const CallSpec* spec = line ? CallTable::Find(line->Name()) : nullptr;
    std::string error =
        line ? std::string() : line.error + ", queued from actor " + std::to_string(ticket.sender.actor);
    if (spec != nullptr && mGame && !ticket.sender.Trusted())
    {
        // Whose turn it is, and what the match is, are known only now, after the lines before
        // this one.
        error = CallTable::CheckActiveSender(*spec, mGame->mActiveID, ticket.sender, ticket.seats);
        if (error.empty())
        {
            error = CallTable::CheckOnReplay(*spec, Moment(), ticket.sender);
        }
    }
    if (!error.empty())
    {
        // A refused head must not block the queue: it leaves, and the next line plays.
        Refuse(error);
        // The line never started, so there is no completion to wait for: it is dropped here from
        // both queues, and the flag makes the loop in OnPlayPhotonCall take the next one.
        mPhotonQueue.pop_front();
        mQueueTickets.pop_front();
        mReplayAgain = true;
        return;
    }
    // Set before Dispatch, because an apply step may complete at once, and the completion ignores
    // any call made while no head is pending.
    mHeadPending = true;
    // Copied out of the ticket, which may be gone before Dispatch returns.
    const std::uint64_t token = ticket.token;
    Dispatch(*line, MakeLineCompletion(token));
}

JobQueueComplete PhotonManager::MakeLineCompletion(std::uint64_t token)
{
    engine::Ref<PhotonManager> self(this);
    return [self, token]()
    {
        PhotonManager* photon = self.Get();
        if (photon == nullptr)
        {
            return;
        }
        // A completion of a line that is no longer the head would remove a line that has not run.
        if (!photon->mHeadPending || photon->mQueueTickets.empty() ||
            photon->mQueueTickets.front().token != token)
        {
            const std::string head = photon->mQueueTickets.empty()
                                         ? std::string("none")
                                         : std::to_string(photon->mQueueTickets.front().token);
            Debugger::Log("Ignored a stale line completion : token " + std::to_string(token) + ", head " +
                              head,
                          Debugger::Queue);
            return;
        }
        photon->OnPhotonCallComplete();
    };
}

void PhotonManager::OnPhotonCallComplete()
{
    // Cleared first, or PlayHead would take the next line for one still being applied and return
    // without playing it.
    mHeadPending = false;
    if (!mPhotonQueue.empty())
    {
        LogQueueLine(Debugger::Queue, {"OnPhotoCallComplete : ", mPhotonQueue.front()});
        mPhotonQueue.pop_front();
        if (!mQueueTickets.empty())
        {
            mQueueTickets.pop_front();
        }
    }
    else
    {
        HideUpdatingGame();
    }
    // Called from inside an apply step this only sets mReplayAgain; called later, it plays the
    // next line itself.
    OnPlayPhotonCall();
}

void PhotonManager::HideUpdatingGame()
{
    // The game controller's updated-game notice: the catch-up overlay goes once the queue is dry.
    if (mGame && mGame->mUpdatingGame)
    {
        mGame->mUpdatingGame->SetActive(false);
    }
}

void PhotonManager::SetLineApply(std::string_view callName, LineApply apply)
{
    // An empty function gives the call back to the table's replay, since Dispatch tests it before
    // use.
    mLineApply[std::string(callName)] = std::move(apply);
}

void PhotonManager::Dispatch(const CallLine& line, JobQueueComplete done)
{
    // A set replacement wins over the table and works even without a game. It takes over the
    // completion, and the queue stands still until it calls it.
    if (auto it = mLineApply.find(line.Name()); it != mLineApply.end() && it->second)
    {
        it->second(line, std::move(done));
        return;
    }
    GameManager* game = mGame.Get();
    const CallSpec* spec = CallTable::Find(line.Name());
    if (game == nullptr || spec == nullptr || spec->replay == nullptr)
    {
        Debugger::Log("Nothing replays " + line.Text() + "; completed", Debugger::Queue);
        // Without this call mHeadPending would stay set and no later line would play.
        done();
        return;
    }
    spec->replay(*this, *game, line, std::move(done));
}

void PhotonManager::ReplayTradeOffer(GameManager& game, const CallLine& line, JobQueueComplete done)
{
    const int initiatorID = line.Int(0);
    const int deciderID = line.Int(3);
    // The seat comes from a line, so it is checked before it is used as an index into mPlayers.
    const bool deciderInMatch = deciderID >= 0 && deciderID < game.mPlayerCount;
    const bool computerDecides = deciderInMatch && game.mPlayers[static_cast<std::size_t>(deciderID)].IsAI();
    // A person decides on the device that holds the seat: online their own, offline this one,
    // which holds every seat.
    const bool personHere =
        !computerDecides && (deciderID == game.mLocalID || (deciderInMatch && !game.IsOnline()));
    // Take an online match of four with seat 2 deciding. The device of seat 2 opens the offer; the
    // others record it and show the cards. If seat 2 is a computer, no device opens it, and the
    // master's device decides instead.
    if (personHere)
    {
        game.OnLoadTrade(initiatorID, line.CardList(1), line.Int(2), deciderID, line.CardList(4), line.Int(5),
                         std::move(done));
        return;
    }
    SaveTradeData(initiatorID, line.CardList(1), line.Int(2), deciderID, line.CardList(4), line.Int(5));
    const std::vector<Card*> deciderCards = game.RetrieveCardList(line.CardList(1));
    const std::vector<Card*> initiatorCards = game.RetrieveCardList(line.CardList(4));
    // Only the master decides for a computer seat, so the room gets one decision and not one from
    // each device.
    if (IsMasterClient() && computerDecides)
    {
        // Given no completion, because the computer's decision below carries it; passing it to
        // both would complete the line twice.
        game.OnPutCardsInTrade(deciderCards, initiatorCards, nullptr);
        game.DecideOnTradeForAI(
            TradeOffer{0, initiatorID, deciderCards, line.Int(2), deciderID, initiatorCards, line.Int(5)},
            std::move(done));
    }
    else
    {
        game.OnPutCardsInTrade(deciderCards, initiatorCards, std::move(done));
    }
}

void PhotonManager::ReplayTimeOut(GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // The third field, the sender's active seat, is read and not used.
    if (!game.mIsDrawingCard)
    {
        game.OnTimeOut(line.Bool(0), line.Bool(1), std::move(done));
        return;
    }
    // A card is still being drawn, so the turn cannot be ended here directly. The line stays at
    // the head of the queue, with later lines behind it, until the task completes it.
    GameManager::mTimedOut = true;
    StartTask(WaitForDrawCardToEnd(line.Bool(0), std::move(done)));
}

// Both parameters are taken by value, so the coroutine keeps its own copies while it is suspended,
// long after ReplayTimeOut has returned.
engine::Task PhotonManager::WaitForDrawCardToEnd(bool skipDouble, JobQueueComplete OnPhotonCallComplete)
{
    GameManager::mJailSkipDouble = skipDouble;
    GameManager* game = mGame.Get();
    // With the choice window open the turn is ended at once and the line completed, without
    // waiting for the drawing flag.
    if (game != nullptr && game->mBoard && game->mBoard->mBoardUI.mPayOrTakeChanceWindow &&
        game->mBoard->mBoardUI.mPayOrTakeChanceWindow->ActiveSelf())
    {
        game->EndTurn(true);
        OnPhotonCallComplete();
        co_return;
    }
    // The game is looked up again after each wait, since it may be gone by then; that too ends the
    // loop, so the line completes either way. The flag is polled, so completion can lag it by up
    // to one wait.
    while (mGame && mGame->mIsDrawingCard)
    {
        co_await engine::Wait(1.0f);
    }
    OnPhotonCallComplete();
}

void PhotonManager::SaveTradeData(int initiatorID, const std::string& deciderCardSyntax, int initiatorMoney,
                                  int deciderID, const std::string& initiatorCardSyntax, int deciderMoney)
{
    mInitiatorID = initiatorID;
    mDeciderCardSyntax = deciderCardSyntax;
    mInitiatorMoney = initiatorMoney;
    mDeciderID = deciderID;
    mInitiatorCardSyntax = initiatorCardSyntax;
    mDeciderMoney = deciderMoney;
    // The record above is written even without a game; only the marks on the two seats need one.
    if (GameManager* game = mGame.Get())
    {
        for (int seat : {initiatorID, deciderID})
        {
            // Seats come from a peer's line; one outside the table marks nobody.
            if (seat >= 0 && seat < GameManager::kMaxSeats)
            {
                game->mPlayers[static_cast<std::size_t>(seat)].mIsInTrade = true;
            }
        }
    }
}

// ---- Direct calls ----

void PhotonManager::GetLatestTime(int requestID)
{
    // First of two steps. For seat 2 this sends FetchLatestTime with 2; the master answers with
    // RecieveLatestTime, 2 and its round time, and only the device whose mLocalID is 2 takes the
    // value.
    SendCall("FetchLatestTime", {requestID});
}

void PhotonManager::FetchLatestTime(int requestID)
{
    // Only the master answers, so a request does not bring one answer from each seat.
    if (!IsMasterClient())
    {
        return;
    }
    // Stays 0 when the master has no time controller, which RecieveLatestTime reads as no time to
    // take over.
    float timer = 0.0f;
    if (mGame && mGame->mTimeController)
    {
        timer = mGame->mTimeController->mTimeCurrentRound;
    }
    SendCall("RecieveLatestTime", {requestID, timer});
}

void PhotonManager::RecieveLatestTime(int requestID, float timer)
{
    GameManager* game = mGame.Get();
    // The answer names the seat that asked, so a device with another mLocalID leaves its own clock
    // alone.
    if (game == nullptr || timer == 0.0f || requestID != game->mLocalID || !game->mTimeController)
    {
        return;
    }
    game->mTimeController->mTimeCurrentRound = timer;
}

void PhotonManager::StopDrawingCard()
{
    SendCall("OnStopDrawingCard", {});
}

void PhotonManager::OnStopDrawingCard()
{
    if (mGame)
    {
        // This also frees a time-out line held in WaitForDrawCardToEnd, at its next look at the
        // flag.
        mGame->mIsDrawingCard = false;
    }
}

void PhotonManager::OnTradedMortgage_RPC(int id)
{
    // No room, no pending settlement to watch for a leaver.
    if (mPhotonView->OfflineMode())
    {
        return;
    }
    SendCall("OnTradedMortgage", {id});
}

void PhotonManager::OnTradedMortgage(int localID)
{
    // The pending settlement lasts until Receive accepts a redeem-all or keep-mortgaged call,
    // which clears the flag but leaves this id in place.
    mTradedMortgageID = localID;
    mTradedMortgage = true;
}

void PhotonManager::OnOpenTrading()
{
    // Nothing sends this call: opening a trade panel tells no one.
    Debugger::Log("OnOpenTrading", Debugger::PhotonCalls);
    if (mGame)
    {
        mGame->OnOpenTrading();
    }
}

void PhotonManager::OnCloseTrading()
{
    Debugger::Log("OnCloseTrading", Debugger::PhotonCalls);
    if (mGame)
    {
        mGame->OnCloseTrading();
    }
}

void PhotonManager::SendShuffleLists_RPC(const std::vector<int>& communityChestList,
                                         const std::vector<int>& chanceList)
{
    // The community chest order goes first and the chance order second, as mOnShuffleLists takes
    // them.
    SendCall("SendShuffleLists", {communityChestList, chanceList});
}

} // namespace QBX::Tessera::Landvell
