#pragma once

// The game scene's room layer. Every state-changing game action is a named call to every seat,
// the sender included; each seat checks the call against the call table (arguments, ranges,
// sender), turns it into one call-queue line and replays the lines one at a time into the game
// controller, a line leaving the queue only when its apply step reports completion. The single
// device's client loops every call back at once, so offline play runs the same path.

#include "engine/Object.h"
#include "engine/Task.h"
#include "match/Callbacks.h"
#include "online/CallLine.h"
#include "online/CallTable.h"
#include "platform/RoomClient.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QBX::Tessera::Landvell
{

class GameManager;

class PhotonManager : public engine::Component
{
  public:
    // Replays one parsed line in place of the table's apply step; it must invoke the completion once.
    using LineApply = std::function<void(const CallLine& line, JobQueueComplete OnJobComplete)>;

    PhotonManager();

    std::string GameVersion = "Landvell_v1.8_RC";
    engine::Ref<GameManager> mGame;
    // The room client the calls travel through; the single device unless the scene sets one.
    std::shared_ptr<platform::RoomClient> mPhotonView;
    std::deque<std::string> mPhotonQueue;
    bool IsInReconnectingPhase = false;

    // The pending trade record, kept on seats that are not the decider.
    int mInitiatorID = 0;
    std::string mDeciderCardSyntax;
    int mInitiatorMoney = 0;
    int mDeciderID = 0;
    std::string mInitiatorCardSyntax;
    int mDeciderMoney = 0;

    bool mTradedMortgage = false;
    int mTradedMortgageID = 0;

    std::vector<int> mFakePlayerIDs;
    std::vector<int> mRejoiningIDs;
    bool mGameEnded = false;

    // Switches the room client; its calls to this device reach the receivers below.
    void SetRoomClient(std::shared_ptr<platform::RoomClient> client);
    bool IsMasterClient() const;
    void Disconnect();
    void OnGameEnded();

    // ---- Queued game actions: senders ----
    void OnRollDice_RPC(int roll1, int roll2, bool isDouble);
    void OnBuySite_RPC(int tileID, int activeID);
    void OnBuyStation_RPC(int tileID, int activeID);
    void OnBuyUtility_RPC(int tileID, int activeID);
    void OnPayCC10Fine_RPC(int ID);
    void OnTakeAChance_RPC(int playerID);
    void OnLoadTrade_RPC(int localID, const std::string& incomingCardSyntax, int lPMoney, int remoteID,
                         const std::string& outgoingCardSyntax, int rPMoney);
    void OnAcceptTrade_RPC(const std::string& incoming, int incomingTransAmt, int initiatorID,
                           const std::string& outgoing, int outgoingTransAmt, int deciderID);
    void OnDeclineTrade_RPC(const std::string& incoming, const std::string& outgoing, int initiatorID,
                            int deciderID);
    void OnBuildHousesAndHotel_RPC(int tileID, int houseCost, int hotelCost, int houses, bool buildHotel,
                                   int ID);
    void OnSellHousesAndHotel_RPC(int tileID, int houseCost, int hotelCost, int houses, bool sellHotel,
                                  int ID);
    void OnMortgageCard_RPC(int tileID, int ID);
    void OnRedeemCard_RPC(int tileIndex, int ID);
    void OnAuctionSite_RPC(int tileID, int ID);
    void OnBid_RPC(int amount, int ID);
    void OnFold_RPC(int ID);
    void OnAuctionWon_RPC(int money, int ID);
    void OnPayJail100Fine_RPC(int ID);
    void OnUseJailFreeCard_RPC(int ID);
    void OnRedeemAllMortgagedSites_RPC(int ID, int cost, const std::string& cardSyntax);
    void OnKeepSitesMortgaged_RPC(int ID, int cost, const std::string& cardSyntax);
    void OnDeclareBankruptcy_RPC(int ID, bool causeOfDC);
    void OnRepayDebt_RPC(int ID);
    void OnEndTurn_RPC(bool skipDouble, bool isAfk);
    // The active seat goes along as the third argument.
    void OnTimeOut_RPC(bool skipDouble, bool isAfk);

    // ---- Queued game actions: receivers (each queues its line) ----
    void OnRollDice(int roll1, int roll2, bool overrideDouble);
    void OnBuySite(int tileID, int activeID);
    void OnBuyStation(int tileID, int activeID);
    void OnBuyUtility(int tileID, int activeID);
    void OnPayCC10Fine(int playerID);
    void OnTakeAChance(int playerID);
    void OnLoadTrade(int initiatorID, const std::string& deciderCardSyntax, int initiatorMoney, int deciderID,
                     const std::string& initiatorCardSyntax, int deciderMoney);
    void OnAcceptTrade(const std::string& incoming, int initiatorTransferAmount, int initiatorID,
                       const std::string& outgoing, int deciderTransferAmount, int deciderID);
    void OnDeclineTrade(const std::string& incoming, const std::string& outgoing, int initiatorID,
                        int deciderID);
    void OnBuildHousesAndHotel(int tileID, int houseCost, int hotelCost, int houses, bool buildHotel, int ID);
    void OnSellHousesAndHotel(int tileID, int houseCost, int hotelCost, int houses, bool sellHotel, int ID);
    void OnMortgageCard(int tileID, int ID);
    void OnRedeemCard(int tileID, int ID);
    void OnAuctionSite(int tileID, int ID);
    void OnBid(int amount, int ID);
    void OnFold(int ID);
    void OnAuctionWon(int money, int ID);
    void OnPayJail100Fine(int ID);
    void OnUseJailFreeCard(int ID);
    void OnRedeemAllMortgagedSites(int ID, int cost, const std::string& cardSyntax);
    void OnKeepSitesMortgaged(int ID, int cost, const std::string& cardSyntax);
    void OnDeclareBankruptcy(int ID, bool causeOfDC);
    void OnRepayDebt(int ID);
    void OnEndTurn(bool skipDouble, bool isAfk);
    void OnTimeOut(bool skipDouble, bool isAfk, int activeID);

    // ---- The call queue ----
    void OnPhotonCallQueue(const std::string& call);
    void OnPlayPhotonCall();
    void OnPhotonCallComplete();
    engine::Task WaitForDrawCardToEnd(bool skipDouble, JobQueueComplete OnPhotonCallComplete);
    // Replaces the table's replay of one call (the tests hold lines with it); a line that nothing
    // replays is reported and completed, so the queue does not stall behind it.
    void SetLineApply(std::string_view callName, LineApply apply);

    void SaveTradeData(int initiatorID, const std::string& deciderCardSyntax, int initiatorMoney,
                       int deciderID, const std::string& initiatorCardSyntax, int deciderMoney);

    // ---- Direct calls ----
    void GetLatestTime(int requestID);
    void FetchLatestTime(int requestID);
    void RecieveLatestTime(int requestID, float timer);
    void StopDrawingCard();
    void OnStopDrawingCard();
    void OnTradedMortgage_RPC(int id);
    void OnTradedMortgage(int localID);
    void OnOpenTrading_RPC() {}
    void OnCloseTrading_RPC() {}
    void OnOpenTrading();
    void OnCloseTrading();
    // The master's deck order at match start, to the others.
    void SendShuffleLists_RPC(const std::vector<int>& communityChestList, const std::vector<int>& chanceList);
    // Applies a received deck order; the deck set-up plugs in here.
    std::function<void(const std::vector<int>& communityChestList, const std::vector<int>& chanceList)>
        mOnShuffleLists;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    void Send(std::string name, platform::RpcTarget target, std::vector<platform::RpcArg> args);
    void Receive(const platform::RpcCall& call, int senderActor);
    void PlayHead();
    void Dispatch(const CallLine& line, JobQueueComplete OnJobComplete);
    void HideUpdatingGame();

    std::map<std::string, LineApply, std::less<>> mLineApply;
    bool mReplaying = false;
    bool mReplayAgain = false;

  public:
    // ---- One command path: every call goes out and comes in through the call table ----
    // Runs a direct call the table leaves to another part of the room layer (profiles, match
    // start, rejoin, rematch, chat, friends); the call's arguments and sender are checked first.
    using DirectHandler = std::function<void(const platform::RpcCall& call, const CallSender& sender)>;
    void SetDirectHandler(std::string_view callName, DirectHandler handler);
    // Sends a call of the table to its audience.
    void SendCall(std::string_view name, std::vector<platform::RpcArg> args);
    // What a received call is checked against: this match's seats and ring.
    CallBounds Bounds() const;
    // This device as the sender of its own calls.
    CallSender LocalSender() const;
    // The trade-offer rule and the time-out rule of the replay.
    void ReplayTradeOffer(GameManager& game, const CallLine& line, JobQueueComplete OnJobComplete);
    void ReplayTimeOut(GameManager& game, const CallLine& line, JobQueueComplete OnJobComplete);

  private:
    // One queued line's ticket, kept beside mPhotonQueue in the same order.
    struct QueueTicket
    {
        std::uint64_t token = 0;
        CallSender sender;
    };
    void QueueLine(const std::string& line, const CallSender& sender);
    // A typed receiver's call, as if this device had received it from itself.
    void ReceiveOwn(std::string_view name, std::vector<platform::RpcArg> args);
    void Refuse(const std::string& reason);
    // A completion bound to the head's token: one that fires when another line is the head (a
    // second completion, or one from before a reset) is logged and ignored.
    JobQueueComplete MakeLineCompletion(std::uint64_t token);

    std::deque<QueueTicket> mQueueTickets;
    std::uint64_t mNextToken = 0;
    bool mHeadPending = false;
    std::map<std::string, DirectHandler, std::less<>> mDirectHandlers;
};

} // namespace QBX::Tessera::Landvell
