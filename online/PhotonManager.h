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
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QBX::Tessera::Landvell
{

class GameManager;

class PhotonManager : public engine::Component, public platform::RoomListener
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

    // ---- Connection, lobby, rooms and seats (PhotonManagerRoom.cpp) ----
    // One seat's profile as read from the room.
    struct PhotonPlayerProfiles
    {
        std::string name;
        std::string photo; // picture name
        std::string mode;
        std::string id;
        std::string deviceID;
    };
    // Answers whether a GET of the address ended without an error; the probe's owner bounds it
    // with its own time-out. None: the probe answers from the platform's reachability alone.
    using WebProbe = std::function<void(const std::string& url, std::function<void(bool ok)> done)>;
    static inline WebProbe webProbe;
    // Makes the networked client the online roads connect through; none keeps the current one.
    using RoomClientFactory = std::function<std::shared_ptr<platform::RoomClient>()>;
    static inline RoomClientFactory roomClientFactory;
    // The online roads connect through the client the process's room settings name: a running
    // room server, or the one this machine's first game process hosts.
    static void UseProcessRoomSettings();
    // Fetches a social picture by its path (the id checked to be digits); none: default avatar.
    using PictureFetch = std::function<void(const std::string& path, std::function<void(std::string)> done)>;
    static inline PictureFetch pictureFetch;
    static constexpr int kMaxRoomSeats = 6;

    std::vector<PhotonPlayerProfiles> mPhotonPlayers = std::vector<PhotonPlayerProfiles>(kMaxRoomSeats);
    bool LookingForExistingRoom = false;
    bool ReconnectToExisitngRoom = false;
    bool IsRejoining = false;
    bool mMatchReady = false;
    std::string MyNickName;
    std::string PreviousLocalID;
    std::string CheckRoomCode;
    static inline std::string RoomRejoinName;
    // The probe page (a setting) and how long a probe may take before it counts as failed.
    std::string mProbeAddress = "https://www.example.com/";
    float mProbeTimeoutSeconds = 10.0f;
    int mKeepAliveSeconds = 0;

    void Connect();
    void ConnectAfterNetworkCheck();
    // At most one probe runs; a second request while one is in flight waits for its answer.
    void checkInternetConnection(std::function<void(bool)> callback);
    bool IsProbing() const { return mProbeInFlight; }
    void JoinGame();
    void CreatePrivateRoom(const std::string& roomName);
    void JoinPrivateRoom(const std::string& roomName);
    void RejoinGame();
    void OnLookingForExistingRoom();
    void JoinAfterDelay();
    void SetOfflineMode();
    bool RoomExists() const;
    void CheckIfRoomExists();
    bool IsInRoom() const;
    // The seat a room nick name "PlayerN" names; -1 for any other text.
    static int SeatOfNickName(std::string_view nickName);

    void UpdateCustomProperties(const std::string& key, const platform::RpcArg& value);
    const platform::RpcArg* GetCustomProperties(const std::string& key,
                                                const platform::RoomPlayer& player) const;
    void SetPlayerProperties();
    void SharePlayerInfo_RPC(const std::string& name, const std::string& loginMode, const std::string& id,
                             int localID, int targetActor = -1);
    void SharePlayerInfo(const std::string& name, const std::string& loginMode, const std::string& id,
                         int localID);
    void FetchAllPlayers_RPC();
    void FetchAllPlayers();
    void LoadProfiles();
    void GetPhoto(int localID, const std::string& mode, const std::string& photoID, const std::string& name,
                  const std::string& deviceID);
    void FetchFacebookPicture(int localID, const std::string& fbid);
    void ShareFakePlayerInfo_RPC(const std::string& name, const std::string& mode, const std::string& id,
                                 int index);
    void ShareFakePlayerInfo(const std::string& name, const std::string& mode, const std::string& id,
                             int index);
    void LoadFakePlayer_RPC(const std::string& name, const std::string& mode, const std::string& id,
                            int index);
    void LoadPlayerDetailsInGame();
    void SetPlayerControllers();
    void CallStartMatch();
    void ForceStartMatch();
    void ForceCallStartMatch();
    void StartMatch();
    void CloseRoom();
    void ReopenTheRoom();
    void ReopenRoom() {}
    void SetKeepAlive(int seconds);
    // Plugs this layer's calls into the receipt; the call table has checked them and their sender.
    void RegisterRoomCalls();
    // Hands on what the room client received since the last frame, on the main thread.
    void Tick() override;

    // Room service notices.
    void OnConnectedToMaster() override;
    void OnDisconnected(platform::DisconnectCause cause, const std::string& reason) override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(const std::vector<platform::RoomInfo>& rooms) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnPlayerEnteredRoom(const platform::RoomPlayer& player) override;
    void OnPlayerLeftRoom(const platform::RoomPlayer& player) override;
    void OnPlayerPropertiesUpdate(const platform::RoomPlayer& player,
                                  const platform::PropertyTable& changed) override;

    // ---- Seats from the room itself ----
    // Which member holds which seat; fixed when the match starts.
    SeatMap mSeats;
    // The seats of the room's members now. Offline the single device holds its own seat.
    RoomSeats CurrentSeats() const;
    // Fixes the seats at the match's start, at the same point of the room's order on every seat.
    void FreezeSeats();
    // Before the match a leaver's higher places move down one: this device's seat, nick name and
    // "PlayerID" follow its place, and it shares its profile again.
    void OnPlayerDisconnected_PreGame(const platform::RoomPlayer& leaver);

  private:
    bool mProbeInFlight = false;
    bool mUsesOnlineClient = false;
    std::uint64_t mProbeSerial = 0;
    std::vector<std::function<void(bool)>> mProbeWaiters;
    std::vector<platform::RoomInfo> mRoomList;
    void FinishProbe(std::uint64_t serial, bool connected);
    // A seat index a peer named, checked against the seat table.
    bool IsRoomSeat(int seat) const;
    void EnsurePhotonPlayers(int count);
    // Logs each member whose "PlayerID" differs from the seat the room gives it, once per claim.
    void CheckSeatClaims(const RoomSeats& seats);
    // This device's seat, nick name and "PlayerID" follow the place the room gives it.
    void MoveToSeat(int seat);
    std::map<int, std::optional<int>> mLoggedClaims;
    // The room-layer block ends here.

  public:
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
    // The match as the call table's conditions read it now.
    MatchMoment Moment() const;
    // The trade-offer rule and the time-out rule of the replay.
    void ReplayTradeOffer(GameManager& game, const CallLine& line, JobQueueComplete OnJobComplete);
    void ReplayTimeOut(GameManager& game, const CallLine& line, JobQueueComplete OnJobComplete);

  private:
    // One queued line's ticket, kept beside mPhotonQueue in the same order.
    struct QueueTicket
    {
        std::uint64_t token = 0;
        CallSender sender;
        // The seats when the line came: every seat reads the same at the same point of the
        // server's order, whereas the members at replay time are each device's own.
        RoomSeats seats;
        std::optional<CallLine> read; // the line as read from a received call, until it plays
    };
    void QueueLine(std::string line, const CallSender& sender, RoomSeats seats = {},
                   std::optional<CallLine> read = std::nullopt);
    // A typed receiver's call, as if this device had received it from itself.
    void ReceiveOwn(std::string_view name, std::vector<platform::RpcArg> args);
    void Refuse(const std::string& reason);
    // A completion bound to the head's token: one that fires when another line is the head (a
    // second completion, or one from before a reset) is logged and ignored.
    JobQueueComplete MakeLineCompletion(std::uint64_t token);

    // A queue diagnostic in a buffer kept from call to call: every action logs a few of them.
    void LogQueueLine(engine::Color colour, std::initializer_list<std::string_view> parts);

    std::deque<QueueTicket> mQueueTickets;
    std::uint64_t mNextToken = 0;
    std::string mLogLine;
    bool mHeadPending = false;
    std::map<std::string, DirectHandler, std::less<>> mDirectHandlers;
};

} // namespace QBX::Tessera::Landvell
