#include "online/PhotonManager.h"

#include "common/Debugger.h"
#include "match/GameManager.h"
#include "match/TimeController.h"
#include "scene/Board.h"

#include <utility>

namespace QBX::Tessera::Landvell
{

using platform::RpcArg;
using platform::RpcTarget;

namespace
{

bool IsQueuedCall(std::string_view name)
{
    return CallLine::FindSpec(name) != nullptr;
}

template <class T> const T* Arg(const platform::RpcCall& call, std::size_t index)
{
    return index < call.args.size() ? std::get_if<T>(&call.args[index]) : nullptr;
}

} // namespace

PhotonManager::PhotonManager() : mPhotonView(std::make_shared<platform::OfflineRoomClient>()) {}

void PhotonManager::OnCreated()
{
    SetRoomClient(mPhotonView);
}

void PhotonManager::OnDestroyed()
{
    if (mPhotonView)
    {
        mPhotonView->SetReceiver(nullptr);
        mPhotonView->SetListener(nullptr);
    }
}

void PhotonManager::SetRoomClient(std::shared_ptr<platform::RoomClient> client)
{
    if (mPhotonView && mPhotonView != client)
    {
        mPhotonView->SetReceiver(nullptr);
        mPhotonView->SetListener(nullptr);
    }
    mPhotonView = client ? std::move(client) : std::make_shared<platform::OfflineRoomClient>();
    mPhotonView->SetListener(this);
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
    Debugger::Log("RPC : " + name + " to " + std::string(platform::RpcTargetName(target)),
                  Debugger::PhotonCalls);
    platform::RpcCall call{std::move(name), target, -1, std::move(args)};
    mPhotonView->Call(call);
}

// ---- Senders ----

void PhotonManager::OnRollDice_RPC(int roll1, int roll2, bool isDouble)
{
    Send("OnRollDice", RpcTarget::All, {roll1, roll2, isDouble});
}

void PhotonManager::OnBuySite_RPC(int tileID, int activeID)
{
    Send("OnBuySite", RpcTarget::All, {tileID, activeID});
}

void PhotonManager::OnBuyStation_RPC(int tileID, int activeID)
{
    Send("OnBuyStation", RpcTarget::All, {tileID, activeID});
}

void PhotonManager::OnBuyUtility_RPC(int tileID, int activeID)
{
    Send("OnBuyUtility", RpcTarget::All, {tileID, activeID});
}

void PhotonManager::OnPayCC10Fine_RPC(int ID)
{
    Send("OnPayCC10Fine", RpcTarget::All, {ID});
}

void PhotonManager::OnTakeAChance_RPC(int playerID)
{
    Send("OnTakeAChance", RpcTarget::All, {playerID});
}

void PhotonManager::OnLoadTrade_RPC(int localID, const std::string& incomingCardSyntax, int lPMoney,
                                    int remoteID, const std::string& outgoingCardSyntax, int rPMoney)
{
    Send("OnLoadTrade", RpcTarget::All,
         {localID, incomingCardSyntax, lPMoney, remoteID, outgoingCardSyntax, rPMoney});
}

void PhotonManager::OnAcceptTrade_RPC(const std::string& incoming, int incomingTransAmt, int initiatorID,
                                      const std::string& outgoing, int outgoingTransAmt, int deciderID)
{
    Send("OnAcceptTrade", RpcTarget::All,
         {incoming, incomingTransAmt, initiatorID, outgoing, outgoingTransAmt, deciderID});
}

void PhotonManager::OnDeclineTrade_RPC(const std::string& incoming, const std::string& outgoing,
                                       int initiatorID, int deciderID)
{
    Send("OnDeclineTrade", RpcTarget::All, {incoming, outgoing, initiatorID, deciderID});
}

void PhotonManager::OnBuildHousesAndHotel_RPC(int tileID, int houseCost, int hotelCost, int houses,
                                              bool buildHotel, int ID)
{
    Send("OnBuildHousesAndHotel", RpcTarget::All, {tileID, houseCost, hotelCost, houses, buildHotel, ID});
}

void PhotonManager::OnSellHousesAndHotel_RPC(int tileID, int houseCost, int hotelCost, int houses,
                                             bool sellHotel, int ID)
{
    Send("OnSellHousesAndHotel", RpcTarget::All, {tileID, houseCost, hotelCost, houses, sellHotel, ID});
}

void PhotonManager::OnMortgageCard_RPC(int tileID, int ID)
{
    Send("OnMortgageCard", RpcTarget::All, {tileID, ID});
}

void PhotonManager::OnRedeemCard_RPC(int tileIndex, int ID)
{
    Send("OnRedeemCard", RpcTarget::All, {tileIndex, ID});
}

void PhotonManager::OnAuctionSite_RPC(int tileID, int ID)
{
    Send("OnAuctionSite", RpcTarget::All, {tileID, ID});
}

void PhotonManager::OnBid_RPC(int amount, int ID)
{
    Send("OnBid", RpcTarget::All, {amount, ID});
}

void PhotonManager::OnFold_RPC(int ID)
{
    Send("OnFold", RpcTarget::All, {ID});
}

void PhotonManager::OnAuctionWon_RPC(int money, int ID)
{
    Send("OnAuctionWon", RpcTarget::All, {money, ID});
}

void PhotonManager::OnPayJail100Fine_RPC(int ID)
{
    Send("OnPayJail100Fine", RpcTarget::All, {ID});
}

void PhotonManager::OnUseJailFreeCard_RPC(int ID)
{
    Send("OnUseJailFreeCard", RpcTarget::All, {ID});
}

void PhotonManager::OnRedeemAllMortgagedSites_RPC(int ID, int cost, const std::string& cardSyntax)
{
    Send("OnRedeemAllMortgagedSites", RpcTarget::All, {ID, cost, cardSyntax});
}

void PhotonManager::OnKeepSitesMortgaged_RPC(int ID, int cost, const std::string& cardSyntax)
{
    Send("OnKeepSitesMortgaged", RpcTarget::All, {ID, cost, cardSyntax});
}

void PhotonManager::OnDeclareBankruptcy_RPC(int ID, bool causeOfDC)
{
    Send("OnDeclareBankruptcy", RpcTarget::All, {ID, causeOfDC});
}

void PhotonManager::OnRepayDebt_RPC(int ID)
{
    Send("OnRepayDebt", RpcTarget::All, {ID});
}

void PhotonManager::OnEndTurn_RPC(bool skipDouble, bool isAfk)
{
    Send("OnEndTurn", RpcTarget::All, {skipDouble, isAfk});
}

void PhotonManager::OnTimeOut_RPC(bool skipDouble, bool isAfk)
{
    const int activeID = mGame ? mGame->mActiveID : 0;
    Send("OnTimeOut", RpcTarget::All, {skipDouble, isAfk, activeID});
}

// ---- Receivers ----

void PhotonManager::OnRollDice(int roll1, int roll2, bool overrideDouble)
{
    QueueReceivedLine(CallLine::Build("OnRollDice", {roll1, roll2, overrideDouble}));
}

void PhotonManager::OnBuySite(int tileID, int activeID)
{
    QueueReceivedLine(CallLine::Build("OnBuySite", {tileID, activeID}));
}

void PhotonManager::OnBuyStation(int tileID, int activeID)
{
    QueueReceivedLine(CallLine::Build("OnBuyStation", {tileID, activeID}));
}

void PhotonManager::OnBuyUtility(int tileID, int activeID)
{
    QueueReceivedLine(CallLine::Build("OnBuyUtility", {tileID, activeID}));
}

void PhotonManager::OnPayCC10Fine(int playerID)
{
    QueueReceivedLine(CallLine::Build("OnPayCC10Fine", {playerID}));
}

void PhotonManager::OnTakeAChance(int playerID)
{
    QueueReceivedLine(CallLine::Build("OnTakeAChance", {playerID}));
}

void PhotonManager::OnLoadTrade(int initiatorID, const std::string& deciderCardSyntax, int initiatorMoney,
                                int deciderID, const std::string& initiatorCardSyntax, int deciderMoney)
{
    QueueReceivedLine(CallLine::Build("OnLoadTrade", {initiatorID, deciderCardSyntax, initiatorMoney,
                                                      deciderID, initiatorCardSyntax, deciderMoney}));
}

void PhotonManager::OnAcceptTrade(const std::string& incoming, int initiatorTransferAmount, int initiatorID,
                                  const std::string& outgoing, int deciderTransferAmount, int deciderID)
{
    QueueReceivedLine(CallLine::Build("OnAcceptTrade", {incoming, initiatorTransferAmount, initiatorID,
                                                        outgoing, deciderTransferAmount, deciderID}));
}

void PhotonManager::OnDeclineTrade(const std::string& incoming, const std::string& outgoing, int initiatorID,
                                   int deciderID)
{
    QueueReceivedLine(CallLine::Build("OnDeclineTrade", {incoming, outgoing, initiatorID, deciderID}));
}

void PhotonManager::OnBuildHousesAndHotel(int tileID, int houseCost, int hotelCost, int houses,
                                          bool buildHotel, int ID)
{
    QueueReceivedLine(
        CallLine::Build("OnBuildHousesAndHotel", {tileID, houseCost, hotelCost, houses, buildHotel, ID}));
}

void PhotonManager::OnSellHousesAndHotel(int tileID, int houseCost, int hotelCost, int houses, bool sellHotel,
                                         int ID)
{
    QueueReceivedLine(
        CallLine::Build("OnSellHousesAndHotel", {tileID, houseCost, hotelCost, houses, sellHotel, ID}));
}

void PhotonManager::OnMortgageCard(int tileID, int ID)
{
    QueueReceivedLine(CallLine::Build("OnMortgageCard", {tileID, ID}));
}

void PhotonManager::OnRedeemCard(int tileID, int ID)
{
    QueueReceivedLine(CallLine::Build("OnRedeemCard", {tileID, ID}));
}

void PhotonManager::OnAuctionSite(int tileID, int ID)
{
    QueueReceivedLine(CallLine::Build("OnAuctionSite", {tileID, ID}));
}

void PhotonManager::OnBid(int amount, int ID)
{
    QueueReceivedLine(CallLine::Build("OnBid", {amount, ID}));
}

void PhotonManager::OnFold(int ID)
{
    QueueReceivedLine(CallLine::Build("OnFold", {ID}));
}

void PhotonManager::OnAuctionWon(int money, int ID)
{
    QueueReceivedLine(CallLine::Build("OnAuctionWon", {money, ID}));
}

void PhotonManager::OnPayJail100Fine(int ID)
{
    QueueReceivedLine(CallLine::Build("OnPayJail100Fine", {ID}));
}

void PhotonManager::OnUseJailFreeCard(int ID)
{
    QueueReceivedLine(CallLine::Build("OnUseJailFreeCard", {ID}));
}

void PhotonManager::OnRedeemAllMortgagedSites(int ID, int cost, const std::string& cardSyntax)
{
    QueueReceivedLine(CallLine::Build("OnRedeemAllMortgagedSites", {ID, cost, cardSyntax}));
}

void PhotonManager::OnKeepSitesMortgaged(int ID, int cost, const std::string& cardSyntax)
{
    QueueReceivedLine(CallLine::Build("OnKeepSitesMortgaged", {ID, cost, cardSyntax}));
}

void PhotonManager::OnDeclareBankruptcy(int ID, bool causeOfDC)
{
    QueueReceivedLine(CallLine::Build("OnDeclareBankruptcy", {ID, causeOfDC}));
}

void PhotonManager::OnRepayDebt(int ID)
{
    QueueReceivedLine(CallLine::Build("OnRepayDebt", {ID}));
}

void PhotonManager::OnEndTurn(bool skipDouble, bool isAfk)
{
    QueueReceivedLine(CallLine::Build("OnEndTurn", {skipDouble, isAfk}));
}

void PhotonManager::OnTimeOut(bool skipDouble, bool isAfk, int activeID)
{
    QueueReceivedLine(CallLine::Build("OnTimeOut", {skipDouble, isAfk, activeID}));
}

// ---- Receipt ----

void PhotonManager::Receive(const platform::RpcCall& call, int senderActor)
{
    if (IsQueuedCall(call.name))
    {
        QueueReceivedLine(CallLine::FromCall(call));
        return;
    }
    if (call.name == "OnTradedMortgage")
    {
        if (const int* id = Arg<int>(call, 0); id != nullptr && call.args.size() == 1)
        {
            OnTradedMortgage(*id);
            return;
        }
    }
    else if (call.name == "FetchLatestTime")
    {
        if (const int* id = Arg<int>(call, 0); id != nullptr && call.args.size() == 1)
        {
            FetchLatestTime(*id);
            return;
        }
    }
    else if (call.name == "RecieveLatestTime")
    {
        const int* id = Arg<int>(call, 0);
        const float* timer = Arg<float>(call, 1);
        if (id != nullptr && timer != nullptr && call.args.size() == 2)
        {
            RecieveLatestTime(*id, *timer);
            return;
        }
    }
    else if (call.name == "OnStopDrawingCard")
    {
        if (call.args.empty())
        {
            OnStopDrawingCard();
            return;
        }
    }
    else if (call.name == "SendShuffleLists")
    {
        const auto* chest = Arg<std::vector<int>>(call, 0);
        const auto* chance = Arg<std::vector<int>>(call, 1);
        if (chest != nullptr && chance != nullptr && call.args.size() == 2)
        {
            if (mOnShuffleLists)
            {
                mOnShuffleLists(*chest, *chance);
            }
            return;
        }
    }
    else
    {
        if (ReceiveRoomCall(call, senderActor))
        {
            return;
        }
        Debugger::Log("Unknown remote call ignored : " + call.name, Debugger::PhotonCalls);
        return;
    }
    Debugger::Log("Remote call with wrong arguments ignored : " + call.name, Debugger::PhotonCalls);
}

void PhotonManager::QueueReceivedLine(const CallLine::Result<std::string>& line)
{
    if (!line)
    {
        // A call that has no line form of its own is refused here, before it can reach the queue.
        Debugger::Log("Refused call : " + line.error, Debugger::Queue);
        return;
    }
    const std::string& text = *line;
    // The marked seat's choice ends the pending settlement on every seat, before it is queued.
    if (text.starts_with("OnRedeemAllMortgagedSites,") || text.starts_with("OnKeepSitesMortgaged,"))
    {
        mTradedMortgage = false;
    }
    OnPhotonCallQueue(text);
}

// ---- The call queue ----

void PhotonManager::OnPhotonCallQueue(const std::string& call)
{
    Debugger::Log("OnPhotonCallQueue : " + call + "; QueueCount : " + std::to_string(mPhotonQueue.size()),
                  Debugger::Queue);
    if (IsInReconnectingPhase)
    {
        return; // the snapshot that ends this phase replaces the missed actions
    }
    if (mGame && mGame->mPlayerRejoining)
    {
        mGame->mPlayerRejoining->SetActive(false);
    }
    mPhotonQueue.push_back(call);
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
    do
    {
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
    const std::string head = mPhotonQueue.front();
    Debugger::Log("OnPlayPhotonCall : " + head, Debugger::Queue);

    CallLine::Result<CallLine> line = CallLine::Parse(head);
    if (!line)
    {
        // Lines are checked as they arrive, so this is a fault of our own; it must not block the queue.
        Debugger::Log("Dropped call line : " + line.error, Debugger::Queue);
        mPhotonQueue.pop_front();
        mReplayAgain = true;
        return;
    }
    mHeadPending = true;
    Dispatch(*line, MakeLineCompletion());
}

JobQueueComplete PhotonManager::MakeLineCompletion()
{
    const std::uint64_t serial = ++mHeadSerial;
    engine::Ref<PhotonManager> self(this);
    return [self, serial]()
    {
        PhotonManager* photon = self.Get();
        if (photon == nullptr)
        {
            return;
        }
        // A second completion of one line would remove a line that has not run yet.
        if (!photon->mHeadPending || photon->mHeadSerial != serial)
        {
            Debugger::Log("Ignored a repeated line completion", Debugger::Queue);
            return;
        }
        photon->OnPhotonCallComplete();
    };
}

void PhotonManager::OnPhotonCallComplete()
{
    mHeadPending = false;
    if (!mPhotonQueue.empty())
    {
        const std::string removed = mPhotonQueue.front();
        mPhotonQueue.pop_front();
        Debugger::Log("OnPhotoCallComplete : " + removed, Debugger::Queue);
    }
    else
    {
        HideUpdatingGame();
    }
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
    mLineApply[std::string(callName)] = std::move(apply);
}

void PhotonManager::Dispatch(const CallLine& line, JobQueueComplete done)
{
    const std::string& name = line.Name();
    if (auto it = mLineApply.find(name); it != mLineApply.end() && it->second)
    {
        it->second(line, std::move(done));
        return;
    }
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        Debugger::Log("No game to replay " + line.Text(), Debugger::Queue);
        done();
        return;
    }

    if (name == "OnRollDice")
    {
        game->OnRollDisplay(line.Int(0), line.Int(1), line.Bool(2), std::move(done));
    }
    else if (name == "OnBuySite" || name == "OnBuyStation" || name == "OnBuyUtility")
    {
        game->mCurrentTileID = line.Int(0);
        if (name == "OnBuySite")
        {
            game->OnBuySite(line.Int(1), -1, std::move(done));
        }
        else if (name == "OnBuyStation")
        {
            game->OnBuyStation(line.Int(1), -1, std::move(done));
        }
        else
        {
            game->OnBuyUtility(line.Int(1), -1, std::move(done));
        }
    }
    else if (name == "OnPayCC10Fine")
    {
        game->OnPayCC10Fine(line.Int(0), std::move(done));
    }
    else if (name == "OnTakeAChance")
    {
        game->OnTakeAChance(line.Int(0), std::move(done));
    }
    else if (name == "OnPayJail100Fine")
    {
        game->OnPayJail100Fine(line.Int(0), std::move(done));
    }
    else if (name == "OnUseJailFreeCard")
    {
        game->OnUseJailFreeCard(line.Int(0), std::move(done));
    }
    else if (name == "OnRepayDebt")
    {
        game->OnRepayDebt(line.Int(0), std::move(done));
    }
    else if (name == "OnDeclareBankruptcy")
    {
        game->OnDeclareBankruptcy(line.Int(0), line.Bool(1), std::move(done));
    }
    else if (name == "OnAuctionSite")
    {
        game->OnAuctionSite(game->TileByID(line.Int(0)), line.Int(0), line.Int(1), std::move(done));
    }
    else if (name == "OnBid")
    {
        game->OnBid(line.Int(0), line.Int(1), std::move(done));
    }
    else if (name == "OnFold")
    {
        game->OnFold(line.Int(0), std::move(done));
    }
    else if (name == "OnAuctionWon")
    {
        game->OnAuctionWon(line.Int(0), line.Int(1), std::move(done));
    }
    else if (name == "OnEndTurn")
    {
        game->OnEndTurn(line.Bool(0), line.Bool(1), std::move(done));
    }
    else if (name == "OnTimeOut")
    {
        // The third field, the sender's active seat, is read and not used.
        if (!game->mIsDrawingCard)
        {
            game->OnTimeOut(line.Bool(0), line.Bool(1), std::move(done));
        }
        else
        {
            GameManager::mTimedOut = true;
            StartTask(WaitForDrawCardToEnd(line.Bool(0), std::move(done)));
        }
    }
    else if (name == "OnBuildHousesAndHotel")
    {
        game->OnBuildHousesAndHotel(game->TileByID(line.Int(0)), line.Int(0), line.Int(1), line.Int(2),
                                    line.Int(3), line.Bool(4), line.Int(5), std::move(done));
    }
    else if (name == "OnSellHousesAndHotel")
    {
        game->OnSellHousesAndHotel(game->TileByID(line.Int(0)), line.Int(0), line.Int(1), line.Int(2),
                                   line.Int(3), line.Bool(4), line.Int(5), std::move(done));
    }
    else if (name == "OnMortgageCard")
    {
        game->OnMortgageCard(game->TileByID(line.Int(0)), line.Int(1), std::move(done));
    }
    else if (name == "OnRedeemCard")
    {
        game->OnRedeemCard(game->TileByID(line.Int(0)), line.Int(1), std::move(done));
    }
    else if (name == "OnLoadTrade")
    {
        const int initiatorID = line.Int(0);
        const int deciderID = line.Int(3);
        if (deciderID == game->mLocalID)
        {
            game->OnLoadTrade(initiatorID, line.CardList(1), line.Int(2), deciderID, line.CardList(4),
                              line.Int(5), std::move(done));
            return;
        }
        SaveTradeData(initiatorID, line.CardList(1), line.Int(2), deciderID, line.CardList(4), line.Int(5));
        const std::vector<Card*> deciderCards = game->RetrieveCardList(line.CardList(1));
        const std::vector<Card*> initiatorCards = game->RetrieveCardList(line.CardList(4));
        const bool computerDecides = deciderID >= 0 && deciderID < game->mPlayerCount &&
                                     game->mPlayers[static_cast<std::size_t>(deciderID)].IsAI();
        if (IsMasterClient() && computerDecides)
        {
            game->OnPutCardsInTrade(deciderCards, initiatorCards, nullptr);
            game->DecideOnTradeForAI(
                TradeOffer{0, initiatorID, deciderCards, line.Int(2), deciderID, initiatorCards, line.Int(5)},
                std::move(done));
        }
        else
        {
            game->OnPutCardsInTrade(deciderCards, initiatorCards, std::move(done));
        }
    }
    else if (name == "OnAcceptTrade")
    {
        game->OnAcceptTrade(game->RetrieveCardList(line.CardList(0)), line.Int(1), line.Int(2),
                            game->RetrieveCardList(line.CardList(3)), line.Int(4), line.Int(5),
                            std::move(done));
    }
    else if (name == "OnDeclineTrade")
    {
        game->OnDeclineTrade(game->RetrieveCardList(line.CardList(0)),
                             game->RetrieveCardList(line.CardList(1)), line.Int(2), line.Int(3),
                             std::move(done));
    }
    else if (name == "OnRedeemAllMortgagedSites")
    {
        game->OnRedeemAllMortgagedSites(line.Int(0), line.Int(1), game->RetrieveCardList(line.CardList(2)),
                                        std::move(done));
    }
    else if (name == "OnKeepSitesMortgaged")
    {
        game->OnKeepSitesMortgaged(line.Int(0), line.Int(1), game->RetrieveCardList(line.CardList(2)),
                                   std::move(done));
    }
    else
    {
        // A call with no apply step here (or through SetLineApply) changes nothing.
        Debugger::Log("No apply step for " + line.Text() + "; completed", Debugger::Queue);
        done();
    }
}

engine::Task PhotonManager::WaitForDrawCardToEnd(bool skipDouble, JobQueueComplete OnPhotonCallComplete)
{
    GameManager::mJailSkipDouble = skipDouble;
    GameManager* game = mGame.Get();
    if (game != nullptr && game->mBoard && game->mBoard->mBoardUI.mPayOrTakeChanceWindow &&
        game->mBoard->mBoardUI.mPayOrTakeChanceWindow->ActiveSelf())
    {
        game->EndTurn(true);
        OnPhotonCallComplete();
        co_return;
    }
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
    Send("FetchLatestTime", RpcTarget::MasterClient, {requestID});
}

void PhotonManager::FetchLatestTime(int requestID)
{
    if (!IsMasterClient())
    {
        return;
    }
    float timer = 0.0f;
    if (mGame && mGame->mTimeController)
    {
        timer = mGame->mTimeController->mTimeCurrentRound;
    }
    Send("RecieveLatestTime", RpcTarget::Others, {requestID, timer});
}

void PhotonManager::RecieveLatestTime(int requestID, float timer)
{
    GameManager* game = mGame.Get();
    if (game == nullptr || timer == 0.0f || requestID != game->mLocalID || !game->mTimeController)
    {
        return;
    }
    game->mTimeController->mTimeCurrentRound = timer;
}

void PhotonManager::StopDrawingCard()
{
    Send("OnStopDrawingCard", RpcTarget::All, {});
}

void PhotonManager::OnStopDrawingCard()
{
    if (mGame)
    {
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
    Send("OnTradedMortgage", RpcTarget::All, {id});
}

void PhotonManager::OnTradedMortgage(int localID)
{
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
    Send("SendShuffleLists", RpcTarget::Others, {communityChestList, chanceList});
}

} // namespace QBX::Tessera::Landvell
