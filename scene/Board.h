#pragma once
// The board view of the game scene: builds the ring of tiles from the edition's board data,
// spawns the pieces, runs the intro, types the tips, shows the in-game windows and plays the
// event notifications one at a time. It holds no rules; GameManager does.
#include "common/GameTypes.h"
#include "engine/ClipPlayer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "match/Callbacks.h"
#include "scene/BoardNotifications.h"
#include "scene/BoardUI.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Card;

namespace QBX::Tessera::Landvell
{
class GameManager;
class MovementManager;
class Tile;
class Player;
class Piece;
struct BoardTileData;
struct Property;

class Board : public engine::Component
{
  public:
    enum class Tips
    {
        None = 0,
        RollDice = 1,
        MakeADecision = 2,
        TurnComplete = 3,
        InDebt = 4,
        LostGame = 5,
    };

    struct NotificationDetails
    {
        BoardNotifications::NotificationType type = BoardNotifications::NotificationType::BoughtSite;
        Player* player1 = nullptr;
        Player* player2 = nullptr;
        Card* card = nullptr;
        int cost = 0;
        std::string text;
        engine::Ref<engine::ClipPlayer> clip;
        std::vector<int> additionalOpts;
    };

    // Scene values and state, in declaration order.
    MovementManager* mMovement = nullptr;
    GameManager* mGame = nullptr;
    engine::Ref<engine::Component> mTweenController;
    int mNumberOfTilesInEachRow = 9;
    std::vector<engine::Ref<Tile>> mTiles;
    engine::Ref<engine::Object> mTilePrefab;
    engine::Ref<engine::Object> mPiecePrefab;
    std::vector<engine::Ref<engine::Object>> mOpenWindows;
    std::deque<NotificationDetails> mNotificationQueue;
    std::vector<engine::Color> mGroupColors;
    std::vector<std::string> mSpecialTileSprites;
    std::vector<std::string> mSpecialTileSprites_Halvane;
    std::vector<std::string> mSpecialTileSprites_Ravenor;
    std::vector<std::string> mSpecialTileSprites_Quarnet;
    std::vector<std::string> mSpecialTileSprites_Velmora_ZVQ;
    std::vector<std::string> mSpecialTileSprites_Tarskel;
    std::array<engine::Ref<engine::Object>, 4> mRowGridTransform;
    std::array<engine::Ref<Tile>, 4> mCornerTiles;
    std::array<int, 8> mTileGroupCounts{};
    BoardUI mBoardUI;
    BoardNotifications mBoardNotifications;
    engine::Ref<engine::Object> mBoardRectTransform;
    engine::Ref<engine::Object> mBoardNotificationParent;
    Tips CurrentTip = Tips::None;
    engine::Vector3 mAngle180{0, 0, 180};
    engine::Vector3 mAngleNegativeRight{0, 0, -90};
    engine::Vector3 mAngleRight{0, 0, 90};
    engine::Vector3 mAngleZero{0, 0, 0};
    engine::Vector2 mVectMidPoint{1, 1.3f};
    engine::Vector2 mVectRollObjectSize{1.3f, 1.3f};
    engine::Ref<engine::Object> mExtraBoardOverlay;
    engine::Ref<engine::ScrollRect> mLogScrollRect;
    engine::Vector3 mVectZero{0, 0, 0};
    engine::Vector3 mVectOne{1, 1, 1};
    engine::Vector3 mVectForSaleCard{1.8f, 1.8f, 1};
    engine::Vector3 mVectForSaleCard_Skin2{2.35f, 2.35f, 1};
    bool mIsPlayingNotification = false;
    std::array<engine::Ref<engine::Label>, 5> playerOptionsText;
    bool mPlayerOptionsTextFound = false;

    // Building the board.
    // False (with a logged reason) when the board data is missing or refused; nothing is built then.
    bool InitBoard(int count);
    void SpawnTiles();
    void ArrangeBoard();
    engine::Vector2 FetchTileStartAddress(int region, float width, float widthEachTile) const;
    engine::Vector2 FetchTileOffset(int region, float widthEachTile) const;
    void OnTileResize(Tile& tile, float widthEachTile, float height);
    // Fits a pictured tile's labels into the part of the tile the picture leaves free.
    void KeepLabelsClearOfPicture(Tile& tile);
    // Keeps the labels' boxes on the tile's face across the tile.
    void KeepLabelsOnFace(Tile& tile);
    // Lays the houses and the hotel inside the tile's colour band on the given side of the ring.
    void PlaceHouseRow(Tile& tile, int region);
    // Puts the tile's pawn grid in a lane just inside the ring, beside the tile's colour band.
    void PlacePawnLane(Tile& tile, int region);
    // Where a tile's labels start above the owner's bar, in the tile's own units.
    static float LabelFloor(float tileHeight);

    // The tile's view measures (tile units).
    static constexpr float kOwnerBarHeight = 12.0f;
    static constexpr float kBandMargin = 1.0f;
    static constexpr float kPawnLaneOverlap = 8.0f;
    static constexpr int kPawnsAbreastOnRows = 3;
    static constexpr int kPawnsAbreastOnColumns = 2;
    static constexpr int kMaxPawnsOnTile = 6;
    bool LoadTiles();
    void OnLoadTile(const BoardTileData& element, int index);
    void SpawnPieces(int count);
    void AnimateSpawn(int tileDataCount, AnimateComplete animateComplete);
    void ShowTip(Tips tip);
    static std::string TipText(Tips tip);
    // The tip's text with the reason the moment adds: doubles to roll again, a buy the money
    // does not reach.
    std::string TipTextNow(Tips tip) const;
    void OnResetBoardUI();
    void AfterAllCanvasLoad();

    // Queries.
    int GetGroupCounts(int groupIndex) const;
    std::string GetCityName(int tileID) const;
    std::string GetTileName(int tileID) const;
    int GetTileValue(int tileID) const;
    bool IsACityTile(int tileID) const;
    bool IsAStationTile(int tileID) const;
    bool IsAPropertyTile(int tileID) const;
    bool IsBankOwned(int tileID) const;
    int TileCount() const { return static_cast<int>(mTiles.size()); }

    // Notification queue.
    void AddNotification(BoardNotifications::NotificationType type, Player* player1, Player* player2,
                         Card* card, int cost, std::string text, engine::ClipPlayer* vfxClip,
                         std::vector<int> extraParams);
    void PlayNotification();
    void OnNotificationComplete();
    void OnVFXComplete(engine::ClipPlayer* clip);
    void OnJailVFXComplete(engine::ClipPlayer* clip);
    // Which play of the queue is on screen; every completion handed out names the play it ends.
    std::uint64_t PlayingSerial() const { return mPlaySerial; }

    // Windows.
    void AddOpenWindows(engine::Object* window);
    void RemoveOpenWindow(engine::Object* window);
    bool IsWindowOpen(const engine::Object* window) const;
    void OnCloseBoardWindow(int openWindowsCount);
    void DisplayLogBoard();
    void CloseLogBoard();
    void DisplayPlayerCardBoard();
    void ClosePlayerCardBoard();
    void DisplayMortgageBoard();
    void CloseMortgageBoard();
    void DisplayRedeemBoard();
    void CloseRedeemBoard();
    void DisplayBuildBoard();
    void CloseBuildBoard();
    void DisplaySellBoard();
    void CloseSellBoard();
    void OnOfferTrade();
    void OnCloseTrade();
    void OnLoadTradeDecision();
    void OnCloseTradeDecision();
    void OnOpenAuctionHouse();
    void OnCloseAuctionHouse();
    void DisplayForSaleBoard(int tileID);
    void CloseForSaleBoard();
    void DisplayInJailBoard();
    void CloseInJailBoard();
    void ClosePayOrTakeChanceBoard();
    void DisplayTradedMortgagesBoard();
    void CloseTradeMortgagesBoard();
    void DisplayInvalidTradeBoard();
    void CloseInvalidTradeBoard();
    void OpenBankruptcyOrRepayBoard();
    void CloseBankruptcyOrRepayBoard();
    void OpenInsufficientFundBoard();
    void CloseInsufficientFundBoard();
    void DisplayChatBoard();
    void CloseChatBoard();
    void OnHelp() {}
    void ToggleTilesEligibility(bool flag);

    // Option buttons.
    void HandlePlayerOptions();
    void TogglePlayerOptionButtons(bool flag);

    // Links and moves.
    void LinkCardToTile(int tileID, Card* card);
    void PlayPiece(int roll, Piece* piece, JobQueueComplete OnJobComplete);
    // One building level up or down on the tile's markers; the price record is not read.
    void OnBuildMode(Tile* tile, const Property* propertyData);
    void OnSellMode(Tile* tile, const Property* propertyData);

    // The sprite array of the current edition; null for an index outside 0-5.
    const std::vector<std::string>* SpecialTileSprites() const;

  private:
    engine::Task AnimateTilesSpawn(int tileDataCount, AnimateComplete animateComplete);
    engine::Task AnimatePlayerOptions();
    void AnimateSpecialCards();
    void Animate(engine::Object* object, engine::Vector3 scale, float time);
    engine::Task AnimateTip(std::string tipText);
    void CompletePlay(std::uint64_t serial);
    void CloseListedWindow(engine::Object* window);
    void OpenListedWindow(engine::Object* window);
    Tile* TileAt(int tileID) const;

    engine::TaskHandle mTipTask;
    std::uint64_t mPlaySerial = 0; // serial of the play on screen; 0 when none
    std::uint64_t mNextSerial = 1;
    int mClipListenerId = 0;
    engine::Ref<engine::ClipPlayer> mListenedClip;
};
} // namespace QBX::Tessera::Landvell
