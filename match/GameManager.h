#pragma once

// The game controller of one match: it owns the whole match state and every rule is one of its
// operations. Each state-changing action has a request (what a button, the computer opponent or a
// timer calls) and an apply step (what every device runs, in the same order, ending with its
// completion). The operations are spread over GameManager<Concern>.cpp by concern.

#include "common/GameTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "match/Callbacks.h"
#include "match/Player.h"
#include "match/Property.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Label;
class Image;
class RandomStream;
} // namespace engine

class Card;
class TimeController;
class ChatHandler;
class PlayFabServiceManager;
class AuctionHouse;
class TradeController;

namespace QBX::Tessera::Landvell
{

class Board;
class CardManager;
class MovementManager;
class Dice;
class BankruptcyController;
class Tile;
class Piece;
class AI;
class UIManager;
class PhotonManager;
class Matchmaker;

// One trade offer as a computer decider receives it: its own copy, so that a later offer loaded
// into the decision panel cannot change what it answers. serial names the copy for its answer.
struct TradeOffer
{
    int serial = 0;
    int initiatorID = 0;
    std::vector<Card*> deciderCards; // asked for, go to the initiator
    int initiatorMoney = 0;
    int deciderID = 0;
    std::vector<Card*> initiatorCards; // offered, go to the decider
    int deciderMoney = 0;
};

// The board's tile list as a plain pointer, whichever way the board holds its tiles.
inline Tile* AsTile(Tile* tile)
{
    return tile;
}
inline Tile* AsTile(const engine::Ref<Tile>& tile)
{
    return tile.Get();
}

class GameManager : public engine::Component
{
  public:
    enum class State
    {
        PreGame = 0,
        Game = 1,
        PostGame = 2,
    };

    struct PlayerProfile
    {
        std::string mName;
        std::string mMode;
        std::string mID;
        std::string mPhoto; // picture name; empty until a profile is set
    };

    static constexpr int kMaxSeats = 6;
    static constexpr int kSalary = 200;
    static constexpr int kIncomeTax = 200;
    static constexpr int kSuperTax = 100;
    static constexpr int kJailFine = 100;
    static constexpr int kChestFine = 10;
    static constexpr float kDrawWait = 2.0f;
    static constexpr float kCloseToTimeoutSeconds = 3.0f;

    // ---- Dice and scene references ----
    int mRoll = 0;
    int mRollOnDice1 = 0;
    int mRollOnDice2 = 1;                    // a fresh controller reports no doubles
    engine::RandomStream* mRandom = nullptr; // the dice generator; the process stream unless set
    engine::Ref<Board> mBoard;
    engine::Ref<CardManager> mCardManager;
    engine::Ref<MovementManager> mMovement;
    engine::Ref<UIManager> mUIManager;
    engine::Ref<PhotonManager> mPhoton;
    engine::Ref<TradeController> mTrade;
    engine::Ref<TradeController> mTradeDecision;
    engine::Ref<AuctionHouse> mAuctionHouse;
    engine::Ref<Dice> mDice;
    engine::Ref<BankruptcyController> mBankruptcy;
    engine::Ref<ChatHandler> mChatHandler;
    engine::Ref<AI> mAI; // plays the computer seats; without it a computer seat is left to the caller

    // ---- Seats and turn ----
    int mActiveID = 0;
    int mLocalID = 0;
    // Counts the turns started (a doubles roll starts one too); the computer's delayed steps
    // compare it with the turn they were made for.
    int mTurnNumber = 0;
    // Set before LaunchSingleplayerGame: the computer plays seat 0 as well, so the match plays
    // itself to its end while the runtime is stepped. The knock-out order then holds every seat.
    bool mComputerPlaysEverySeat = false;
    int mCurrentTileID = 0;
    std::array<Player, kMaxSeats> mPlayers{};
    int mPlayerCount = 0;
    GameProvix::GameMode mMode = GameProvix::GameMode::Singleplayer;
    GameProvix::IngameMode mIngameMode = GameProvix::IngameMode::None;
    GameProvix::CurrentState mCurrentState = GameProvix::CurrentState::NewTurn;
    bool mIsPrivateRoom = false;
    std::array<engine::Color, kMaxSeats> mPlayerColor{};
    engine::Ref<engine::Object> mLogTemplate;
    engine::Ref<engine::Object> mLogParent;
    std::vector<Property> mProperties;
    bool mIsTradeOngoing = false;
    bool mIsLocalPlayerMove = false;
    bool mRolledThisRound = false;
    // Online, this device's end of the turn is on its way through the room: ROLL is not offered
    // until the line is back, as every seat would refuse a roll that comes after it.
    bool mEndTurnInFlight = false;
    // The roll of this turn start has been applied: the next roll comes with the next turn start
    // (a double's included). Set and cleared by replayed lines only, so every seat has the same.
    bool mRolledInTurn = false;
    int mDoublesCount = 0;
    static inline bool mJailSkipDouble = false;
    static inline bool mTimedOut = false;
    bool mFastForward = false;
    bool mIsKickedOut = false;
    engine::Ref<TimeController> mTimeController;
    engine::Ref<engine::Object> mPlayerRejoining;
    engine::Ref<engine::Label> mTradeButtonText;
    engine::Ref<engine::Label> mRepayDebtText;
    bool IsRepayingDebt = false;
    bool mCurrentPlayerOwesTheBank = false;
    engine::Ref<engine::Label> mPay100FineButtonText;
    engine::Ref<engine::Label> mUseCardButtonText;
    bool isPayorTakeChance = false;
    engine::Vector3 mVectTwo{2, 2, 2};
    engine::Vector3 mVectZero{0, 0, 0};
    engine::Vector3 mVectThree{3, 3, 3};
    std::vector<int> mKOOrder;
    State mState = State::PreGame;
    bool mGameStarted = false;
    bool IsFakeMultiplayer = false;
    bool isNotFirstTurn = false;
    int mPostTradeLocalID = -1;
    int mPlayer1InTrade = -1;
    int mPlayer2InTrade = -1;
    bool HasTradeOfferOpen = false;
    bool mIsDrawingCard = false;
    bool mIsCreateMode = false;
    int mRoomCode = 0;
    PlayerProfile mPlayerProfile;
    bool mCloseToTimeout = false;
    bool mHandleTimeOutFlag = false;
    bool mHandleBidTimeOutFlag = false;
    bool mCloseToTimeout_Auction = false;
    engine::Ref<PlayFabServiceManager> mPlayFab;
    // This build's realtime-protocol version (a scene setting); the online buttons compare it with
    // the backend's current one.
    int PhotonVersion = 1;
    int rematchCounter = 0;
    engine::Ref<engine::Object> mShowToastObject;
    engine::Ref<engine::Label> mToastText;
    bool mIsContinuingGame = false;
    bool mIsTransitioning = false; // a game-scene screen is sliding in; screens read it
    engine::Ref<engine::Object> mUpdatingGame;

    // The log lines' texts, newest first: what the log rows show, kept for the save and the
    // rejoin snapshot, which store the texts only. A new line goes in front every event.
    std::deque<std::string> mLogLines;
    // Rows are built only while the log panel is on screen: they stand for the oldest
    // mLogRowsBuilt lines, and the lines logged in front of them since get theirs when it shows.
    std::size_t mLogRowsBuilt = 0;
    engine::Ref<engine::Component> mLogShownHook;

    // ---- Trade bookkeeping ----
    std::vector<Card*> cardListA; // pass-the-device: mortgaged cards the decider received
    std::vector<Card*> cardListB; // pass-the-device: mortgaged cards the initiator received
    bool mRecentlyAITradedMortgage1 = false;
    bool mRecentlyAITradedMortgage2 = false;
    std::vector<Card*> mTradedMortgagedTile; // the settlement offered on this device
    std::string mTradeMortgageSyntax;
    int mRedeemAllCost = 0;
    int mRedeemAllCost2 = 0;
    int mKeepMortgagedCost = 0;
    int mKeepMortgagedCost2 = 0;
    engine::Ref<engine::Label> mRedeemAllMortgagedTilesText;
    engine::Ref<engine::Label> mKeepItMortgagedTilesText;

    // ---- Turn loop (GameManagerTurn.cpp) ----
    void OnRollDice();
    void OnRolledDice();
    void OnRollDisplay(int diceValue1, int diceValue2, bool overrideDouble, JobQueueComplete OnJobComplete);
    void OnRollComplete(JobQueueComplete OnJobComplete);
    bool IsDoubles() const;
    void AutomateMove(JobQueueComplete OnJobComplete);
    void OnPiecePlayed(JobQueueComplete OnJobComplete);
    void OnTurnComplete();
    void OnDoneTurn();
    void EndTurn(bool isAfk);
    void AIEndTurn(bool isAfk);
    void OnEndTurn(bool skipDouble, bool isAfk, JobQueueComplete OnJobComplete);
    void HandleTurns();
    void HandleLocalPlayer() { mLocalID = mActiveID; }
    void OnCurrentTurn();
    void CloseOtherWindows();
    void OnCancelTrade();
    void UpdateRollButton();
    void ResetMode();
    void ShowPawns();
    void PlayAITurn();
    void OnRollDouble() { mJailSkipDouble = false; }
    void PlayButtonTapSound();
    void OnGameStarted();
    void OnGameEnded();
    bool IsLocalPlayerTurn() const { return mActiveID == mLocalID; }
    bool IsPieceTurn(GameProvix::Owner piece) const { return static_cast<int>(piece) == mActiveID; }
    bool IsLocalPlayerOwned(GameProvix::Owner owner) const { return static_cast<int>(owner) == mLocalID; }
    bool IsPreGame() const { return mState == State::PreGame; }
    bool IsInGame() const { return mState == State::Game; }
    bool IsPostGame() const { return mState == State::PostGame; }
    int GetActiveID() const { return mActiveID; }
    void SetActiveID(int ID) { mActiveID = ID; }
    int GetLocalID() const { return mLocalID; }
    void SetCurrentTileID(int ID) { mCurrentTileID = ID; }
    GameProvix::IngameMode GetIngameMode() const { return mIngameMode; }
    void SetIngameMode(GameProvix::IngameMode ingameMode) { mIngameMode = ingameMode; }
    // Online, or single-player with the online presentation: the turn countdown runs.
    bool IsTimedMatch() const;
    bool IsMasterClient() const;
    bool IsOnline() const { return mMode == GameProvix::GameMode::OnlineMultiplayer; }
    Player& ActivePlayer() { return mPlayers[static_cast<std::size_t>(mActiveID)]; }
    Piece* PieceOf(int seat) const;
    static GameProvix::Owner OwnerOf(int seat) { return static_cast<GameProvix::Owner>(seat); }

    // ---- Landing, rent and jail (GameManagerLanding.cpp) ----
    void OnMovementComplete(Piece* piece, bool collectSalary, JobQueueComplete OnJobComplete);
    void OnCompletedMove(Piece* piece, bool isAutomatedMove, bool turnNotComplete,
                         GameProvix::Owner currentTurn, JobQueueComplete OnJobComplete);
    engine::Task ForceBoardUpdate(Piece* piece);
    void OnShowPossibleOptions(Piece* piece);
    void OnPayRent(Piece* piece);
    void PayCityRent(Tile* tile, int rentValue, int tileID);
    void PayStationRent(int rentValue, int id);
    void PayECWWRent(int rentValue, int id);
    int GetTypeCount(int index, GameProvix::TileTypes type) const;
    // The rent a landing on tileID charges now; 0 for a mortgaged or unowned tile.
    int ComputeRent(int tileID) const;
    // The for-sale window's buy buttons: the offered tile, at mCurrentTileID on this device.
    void BuySite();
    void BuyStation();
    void BuyUtility();
    // A purchase of tileID by the active seat, of the kind its type names. It only sends: the
    // replayed line makes the tile current, on every seat at the same point.
    void RequestPurchase(int tileID, GameProvix::TileTypes type);
    void OnBuySite(int activeID, int auctionCost, JobQueueComplete OnJobComplete);
    void OnBuyStation(int activeID, int auctionCost, JobQueueComplete OnJobComplete);
    void OnBuyUtility(int activeID, int auctionCost, JobQueueComplete OnJobComplete);
    void GoToJail(GameProvix::LogType log, JobQueueComplete OnJobComplete);
    void PutInJail();
    bool IsInJail() const;
    bool IsAValidMove();
    void InJailActivity();
    void UseJailFreeCard();
    void PayJail100Fine();
    void OnUseJailFreeCard(int ID, JobQueueComplete OnJobComplete);
    void OnPayJail100Fine(int ID, JobQueueComplete OnJobComplete);
    int JailTileID() const;

    // ---- Cards (GameManagerCards.cpp) ----
    engine::Task DrawChance(Piece* piece, bool isAutomatedMove, bool turnNotComplete,
                            GameProvix::Owner currentTurn, JobQueueComplete OnJobComplete);
    engine::Task DrawChest(Piece* piece, bool isAutomatedMove, bool turnNotComplete,
                           GameProvix::Owner currentTurn, JobQueueComplete OnJobComplete);
    // True when the card leaves the turn open; a card that moves the pawn takes OnJobComplete.
    bool OnChanceDraw(Piece* piece, JobQueueComplete& OnJobComplete);
    bool OnCommunityChestDraw(Piece* piece, JobQueueComplete& OnJobComplete);
    bool ApplyChanceEffect(int cardID, int seat, Piece* piece, JobQueueComplete& OnJobComplete);
    bool ApplyChestEffect(int cardID, int seat, Piece* piece, JobQueueComplete& OnJobComplete);
    void PayCC10Fine();
    void OnPayCC10Fine();
    void OnPayCC10Fine(int playerID, JobQueueComplete OnJobComplete);
    void TakeAChance();
    void OnTakeAChance(int playerID, JobQueueComplete OnJobComplete);

    // ---- Building, selling, mortgage and redemption (GameManagerBuilding.cpp) ----
    // The board modes, opened by the build, sell, mortgage and redeem buttons for this device's seat.
    void BuildMode();
    void SellMode();
    void MortgageMode();
    void RedeemMode();
    void CloseBuildMode();
    void CloseSellMode();
    void CloseMortgageMode();
    void CloseRedeemMode();
    void HidePawns();
    // A tap on a tile free of its overlay, dispatched by the board mode.
    void OnTileClick(Tile* tile);
    // Requests: the active seat acts on the tile; the overlay has kept ineligible tiles untapped.
    void BuildHousesAndHotel(Tile* tile);
    void BuildHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                             bool buildHotel);
    void SellHousesAndHotel(Tile* tile);
    void SellHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                            bool sellHotel);
    void MortgageCard(Tile* tile);
    void RedeemCard(Tile* tile);
    // Applies, run on every device. Each recomputes the amounts from this device's own tile state
    // and price records; a line that does not fit the rules for seat ID changes nothing. Each
    // invokes OnJobComplete (when given) exactly once.
    void OnBuildHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                               bool buildHotel, int ID, JobQueueComplete OnJobComplete);
    void OnSellHousesAndHotel(Tile* tile, int tileIndex, int houseCost, int hotelCost, int houses,
                              bool sellHotel, int ID, JobQueueComplete OnJobComplete);
    void OnMortgageCard(Tile* tile, int ID, JobQueueComplete OnJobComplete);
    void OnRedeemCard(Tile* tile, int ID, JobQueueComplete OnJobComplete);
    // The money, log and board-refresh steps of a mortgage and a redemption.
    void OnMortgagedCard(const std::string& text, int cost, int ID);
    void OnRedeemedCard(const std::string& text, int cost, int ID);
    // End of a building effect: the build mode's eligible tiles follow the new levels.
    void OnConstructionVFXComplete();
    // The tile a replayed line names; null for an id off the ring.
    Tile* TileByID(int tileID) const { return TileAt(tileID); }

    // ---- Auction (GameManagerAuction.cpp) ----
    // The for-sale window's auction button: the tile at mCurrentTileID goes to auction, opened
    // by the active seat.
    void AuctionSite();
    // The same for a named tile (the computer's declined purchase); it only sends.
    void RequestAuction(int tileID);
    void OnAuctionSite(Tile* tile, int tileID, int ID, JobQueueComplete OnJobComplete);
    // The bid and fold buttons of this device's seat, and the computer's bid and fold.
    void Bid();
    void AIBid(int id, int money);
    void Fold();
    void AIFold(int id);
    void OnBid(int money, int ID, JobQueueComplete OnJobComplete);
    // Requested only where the winner is decided; every device applies it.
    void AuctionWon(int money, int ID);
    void OnAuctionWon(int money, int ID, JobQueueComplete OnJobComplete);
    void OnAuctionClosed(JobQueueComplete OnJobComplete, int ID, int money);
    void AuctionCancelled();
    void OnCloseAuctionSite();
    // The richest seat still bidding other than id; 0 when none, and debt never counts.
    int GetHighestMoney(int id) const;
    // Pass-the-device: the device goes on to the next seat still bidding, whose turn it becomes.
    void HandleLocalPlayerInAuction();
    // value cut to maxLength characters followed by "..", when it is longer.
    static std::string NormalizeLength(const std::string& value, int maxLength);

    // ---- Money, debt, bankruptcy, end (GameManagerMoney.cpp) ----
    void CreditMoney(int ID, int cost, bool overrideAnimation);
    void DeductMoney(int ID, int cost, bool overrideAnimation);
    void PaidOffDebts(int ID);
    void OweBankActivity();
    void DeclareBankruptcy();
    void AIDeclareBankruptcy();
    void OnDeclareBankruptcy(int ID, bool causeOfDC, JobQueueComplete OnJobComplete);
    engine::Task CallOnDeclareBankruptcy(int afkID, bool isAfk, JobQueueComplete OnJobComplete);
    void RepayDebt();
    void OnRepayDebt(int ID, JobQueueComplete OnJobComplete);
    void OnFold(int ID, JobQueueComplete OnJobComplete);
    bool IsOnlyPlayerIngame() const;
    int GetOnlyPlayerIngame() const;
    void OnEndGame(bool causeOfDC);
    void CallEndScreen();
    void OnWonGame();
    // Watches every balance change (whole-match invariant checks); never changes money itself.
    std::function<void(int ID, int oldMoney, int newMoney)> mOnMoneyChanged;
    // Watches the end of the match with the knock-out order as it stands before the result
    // screen reads and empties it.
    std::function<void(const std::vector<int>& koOrder)> mOnMatchEnded;

    // ---- Game log (GameManagerLog.cpp) ----
    void LogEvent(GameProvix::LogType logType, GameProvix::Owner player, const std::string& text, int cost);
    // The line's text for seat name (already escaped), as the templates build it.
    static std::string BuildLogText(GameProvix::LogType logType, const std::string& name,
                                    const std::string& text, int cost, int skin, const std::string& sign);
    // A seat name as plain text inside a rich-text line: markup in it is shown, not applied.
    static std::string EscapeRichText(const std::string& text);
    void ClearLog();
    // Builds the rows of the lines that have none, if the log panel is on screen.
    void BuildLogRows();

    // ---- Trades (GameManagerTrade.cpp) ----
    void OnOfferTrade();
    void InvalidTrade();
    void OfferTrade(int initiatorID, const std::vector<Card*>& deciderCards, int initiatorMoney,
                    int deciderID, const std::vector<Card*>& initiatorCards, int deciderMoney);
    void OnLoadTrade(int initiatorID, const std::string& deciderCardSyntax, int initiatorMoney, int deciderID,
                     const std::string& initiatorCardSyntax, int deciderMoney,
                     JobQueueComplete OnJobComplete);
    void AcceptTrade(const std::vector<Card*>& incoming, int initiatorTransferAmount, int initiatorID,
                     const std::vector<Card*>& outgoing, int deciderTransferAmount, int deciderID);
    // A card no longer held by its giver, a seat outside the match or a negative amount makes
    // the line a decline.
    void OnAcceptTrade(const std::vector<Card*>& incoming, int initiatorTransferAmount, int initiatorID,
                       const std::vector<Card*>& outgoing, int deciderTransferAmount, int deciderID,
                       JobQueueComplete OnJobComplete);
    void DeclineTrade(const std::vector<Card*>& incoming, const std::vector<Card*>& outgoing, int initiatorID,
                      int deciderID);
    void OnDeclineTrade(const std::vector<Card*>& incoming, const std::vector<Card*>& outgoing,
                        int initiatorID, int deciderID, JobQueueComplete OnJobComplete);
    // Hands a computer decider its own copy of the offer; with no opponent wired the copy is
    // declined at once, so the match goes on.
    void DecideOnTradeForAI(TradeOffer offer, JobQueueComplete OnJobComplete);
    // The computer's answer on its copy; false (nothing sent) for a copy already answered.
    bool AnswerTradeOffer(const TradeOffer& offer, bool accept);
    std::string RetrieveSyntax(const std::vector<Card*>& cards) const;
    std::vector<Card*> RetrieveCardList(const std::string& syntax) const;
    void OnPutCardsInTrade(const std::vector<Card*>& incomingCardList,
                           const std::vector<Card*>& outgoingCardList, JobQueueComplete OnJobComplete);
    void OnPutCardsPlayable(const std::vector<Card*>& incomingCards, const std::vector<Card*>& outgoingCards,
                            int localID, int remoteID, JobQueueComplete OnJobComplete);
    static bool CheckMortgagedCards(const std::vector<Card*>& incoming);
    static int GetMortgagedValue(const std::vector<Card*>& cards);
    static int GetRedeemValue(const std::vector<Card*>& cards);
    void OnTradedMortgagedTiles(const std::vector<Card*>& cards);
    void OnTradedMortgagedInLocalMultiplayer();
    void RedeemAllMortgagedSites();
    void KeepSitesMortgaged();
    void AIKeepSitesMortgaged(int id);
    void OnAIKeepSitesMortgaged(int id);
    void OnRedeemAllMortgagedSites(int ID, int cost, const std::vector<Card*>& cards,
                                   JobQueueComplete OnJobComplete);
    void OnKeepSitesMortgaged(int ID, int cost, const std::vector<Card*>& cards,
                              JobQueueComplete OnJobComplete);
    void OnOpenTrading();
    void OnCloseTrading();

    // ---- Countdowns (GameManagerTime.cpp) ----
    void InformTimeout();
    void CloseInform();
    void ReflectRoundTimeChanges(float currentTime, float fullTime);
    void HandleRoundTimeOuts();
    void ReflectAuctionTimeChanges(float currentTime, float fullTime);
    void HandleBidTimeOuts();
    void TimeOut(bool isAfk);
    void OnTimeOut(bool skipDouble, bool isAfk, JobQueueComplete OnJobComplete);
    void CheckForRejoiningPlayer();

    // ---- Single-player save game (GameManagerSave.cpp) ----
    // Writes the match into the local preferences; called at the start of the person's turn.
    void OnSave();
    // Restores the save onto the freshly launched match. A save that fails any check changes
    // nothing: it is dropped ("GameSaved" 0), the player is told, and the match goes on as new.
    void OnContinue();
    // The seat count of the saved match; 0 when there is no save or it cannot be read.
    static int SavedPlayerCount();

    // ---- Rematch (GameManagerRematch.cpp) ----
    // The result screens' countdown ran out: offline the next match starts at once.
    void OnRematch();
    void OnRematchWanted();
    void OnRestartMatch();
    // Every seat back at the start with 1000, the board and the log cleared, seat 0 to play; the
    // decks stay as they are.
    void OnResetGame();

    // ---- Set-up used by the launch (GameManagerTurn.cpp) ----
    // Seats below count get their start values; the launch and the tests call it.
    void InitPlayers(int count);
    // The launches: seats, board, cards, then the board intro, whose end starts the first turn.
    void LaunchSingleplayerGame(int count);
    void LaunchLocalMultiplayerGame(int count);
    void SetGameMode(int gameMode) { mMode = static_cast<GameProvix::GameMode>(gameMode); }

    // ---- Launch and the local profile (GameManagerLaunch.cpp) ----
    bool IsSingleplayer() const { return mMode == GameProvix::GameMode::Singleplayer; }
    bool IsLocalMultiplayer() const { return mMode == GameProvix::GameMode::LocalMultiplayer; }
    bool IsOnlineMultiplayer() const { return mMode == GameProvix::GameMode::OnlineMultiplayer; }
    void SetPlayerID(int ID) { mLocalID = ID; }
    // Stores the local profile (a missing photo becomes the default avatar) and hands it to the
    // cross-scene profile cache.
    void SetPlayerProfile(const std::string& name, const std::string& loginMode, const std::string& id,
                          const std::string& photo);
    static bool IsConnectedToInternet();
    // A forward walk stepped onto the start tile: the active seat's salary.
    void PaySalary();
    int NumberOfTiles() const { return static_cast<int>(mProperties.size()); }

    // ---- Online launch, rooms and matchmaking (GameManagerOnline.cpp) ----
    engine::Ref<engine::Object> mInviteReceivedScreen;
    engine::Ref<engine::Object> mRejoiningRoom;
    // The matchmaking screen's controller, which the random search starts and stops.
    engine::Ref<Matchmaker> mMatchMaker;
    // Draws the private room codes; its own stream, so the match's dice stay as they are.
    engine::RandomStream* mRoomCodeRandom = nullptr;
    static constexpr float kInternetCheckPeriod = 30.0f;
    // Four digits, each 1-9, drawn units first.
    static int DrawRoomCode(engine::RandomStream& random);
    // A code of exactly four digits 1-9, as text or as a number.
    static bool IsValidRoomCode(std::string_view text);
    static bool IsValidRoomCode(int code);
    void OnCreateRoom();
    void OnCreatPrivateRoom(int count);
    void OnJoinPrivateRoom();
    void OnJoinPrivateRoom(int roomCode);
    void OnRoomSuccessfullyCreated();
    void OnRoomCreationUnsuccessful();
    void OnJoinRoomFailed();
    void OnCreatorJoinRoom();
    void FindOnlineMatch(int count);
    void OnExceededTimeToFindPlayers();
    void LoadFakePlayers(int count, int currentPlayerCount);
    void OnPreGameDisconnect();
    // The room server refused this build's game version before the match: the search or the
    // room road ends, and the realtime update screen stands over the title.
    void OnGameVersionRefused();
    void StartInternetCheck();
    engine::Task CheckInternetConnectionIngame();
    void OnlineMatchFound();
    void PrivateMatchFound(int count);
    void SetOnlineMultiplayerPlayerProperties();
    void SendShuffleListsSyntax();
    void SendShuffleLists(const std::vector<int>& communityChestList, const std::vector<int>& chanceList);
    bool LoadCommunityChest(const std::vector<int>& list, int count);
    bool LoadChanceChest(const std::vector<int>& list, int count);
    void HandleFakePlayers();
    void LoadPlayerDetailsInGame() {}
    // The online block ends here.

  private:
    // Trades.
    bool IsSeat(int ID) const { return ID >= 0 && ID < mPlayerCount; }
    bool HoldsAll(int seat, const std::vector<Card*>& cards) const;
    void GiveTradedCards(const std::vector<Card*>& cards, int from, int to);
    void OnReceivedMortgagedCards(int receiver, const std::vector<Card*>& cards, bool isDecider);
    void FillTradedMortgageRecord(int seat, const std::vector<Card*>& cards);
    void ClearTradedMortgageRecord(int seat);
    void CloseSettlementIfLocal(int ID);
    std::vector<int> mOpenAIOffers; // serials of the copies a computer decider still has to answer
    int mTradeOfferSerial = 0;

    bool ChangeMoney(int ID, int delta, bool overrideAnimation, bool spending);
    // Jail, taxes and the option buttons read these; the rest of the class reaches scene views
    // through the references above.
    void SetOptionButton(engine::Object* button, bool shown, bool enabled, engine::Label* label);
    // The for-sale window's buy buttons, once one purchase or the auction is under way.
    void DisableBuyButtons();
    void ApplyPurchase(int activeID, int auctionCost, GameProvix::LogType log, const char* text, int kind);
    void ReleaseFromJail(int ID, JobQueueComplete OnJobComplete);
    void ShowTurnCompleteButton(bool shown);
    void ToggleDice(bool flag);
    void AddNotification(int type, int player1, int player2, Card* card, int cost, const std::string& text);
    void PlaySound(const char* clip);
    void StartMove(Piece* piece, int destination, bool isForward, JobQueueComplete OnJobComplete);
    Tile* TileAt(int tileID) const;
    bool IsWindowShown(const engine::Ref<engine::Object>& window) const;
    void HideInJailWindowIfShown();
    void HideCardPreviewAndTileOptions();
    void PlacePawn(Piece* piece, int tileID, bool otherArea);
};

} // namespace QBX::Tessera::Landvell
