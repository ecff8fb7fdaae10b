#pragma once
// The auction window's component: the state of the running auction (one record per seat, whose
// turn it is to bid, the minimum next bid), the bidding turns, the computer bidder, and the
// window's views (card, bid field and slider, buttons, indicator, countdown and log).
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "match/Callbacks.h"

#include <optional>
#include <string>
#include <vector>

namespace QBX::Tessera::Landvell
{
class GameManager;
class Tile;
} // namespace QBX::Tessera::Landvell

class AuctionHouse : public engine::Component
{
  public:
    using JobQueueComplete = QBX::Tessera::Landvell::JobQueueComplete;
    using AuctionComplete = QBX::Tessera::Landvell::AuctionComplete;

    struct AuctionPlayers
    {
        int bidMoney = 0; // latest bid in this auction; 0 = none yet
        bool folded = false;
    };

    // Seconds a computer seat thinks before it bids or folds, and before a person who cannot pay
    // the minimum is folded.
    static constexpr float kAIDecisionSeconds = 2.0f;
    static constexpr float kAutoFoldSeconds = 1.0f;

    engine::Ref<QBX::Tessera::Landvell::GameManager> mGame;
    engine::Ref<engine::Object> mAuctionLog;
    engine::Ref<engine::Object> mAuctionLogParent;
    engine::Ref<engine::Object> mCardParent;
    int mCurrentBidAmount = 1;
    std::vector<AuctionPlayers> mAuctionPlayers;
    engine::Ref<engine::Button> mBidButton;
    engine::Ref<engine::Button> mFoldButton;
    engine::Color mOldLogColor = engine::Color::FromBytes(70, 70, 70);
    engine::Color mOldLogTextColor = engine::Color::FromBytes(170, 170, 170);
    engine::Color mOldLogColor_Halvane = engine::Color::FromBytes(60, 50, 80);
    engine::Color mOldLogTextColor_Halvane = engine::Color::FromBytes(180, 170, 200);
    engine::Color mOldLogColor_Landvell = engine::Color::FromBytes(40, 60, 70);
    engine::Color mOldLogTextColor_Landvell = engine::Color::FromBytes(160, 180, 190);
    engine::Ref<engine::InputField> mBidInput;
    engine::Ref<engine::Label> mBidAmountLabel;
    engine::Ref<engine::Slider> mBidAmountSlider;
    engine::Ref<engine::Label> mBidTimerLabel;
    engine::Ref<engine::Object> mShowBoardButton;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    bool onHideWindow = false;
    engine::Ref<engine::Image> mActivePlayerBiddingImage;
    engine::Ref<engine::Label> mActivePlayerBiddingLabel;
    engine::Ref<engine::Object> mPreviousLog;
    engine::Vector2 mVect1_1{1.1f, 1.1f};
    engine::Vector2 mVectOne{1.0f, 1.0f};
    engine::Vector2 mVectAuctionCard{1.8f, 1.8f};
    engine::Vector2 mVectAuctionCardSkin2{2.9f, 2.9f};
    int mAuctionStartPlayerID = 0;
    int mPlayerCount = 0;
    engine::Ref<engine::Label> mBidButtonText;
    engine::Ref<engine::Label> mFoldButtonText;
    int mCurrentBidSessionID = 0;
    engine::Ref<QBX::Tessera::Landvell::Tile> mCurrentTile;
    engine::RandomStream r{0};

    // Opening and bidding turns.
    void OnOpenAuction(QBX::Tessera::Landvell::Tile* tile, int tileID, int localID, int auctionStartID,
                       JobQueueComplete OnJobComplete);
    void SetUpAuctionPlayers();
    void OnBidSession();
    void OnAIBidSession();
    void CallOnPlayerFolded();

    // Apply steps of bids and folds, run on every device.
    void AddBid(int amount, int ID, JobQueueComplete OnJobComplete);
    void OnBidAdded(int amount, int ID, JobQueueComplete OnJobComplete);
    void OnPlayerFolded(int ID, JobQueueComplete OnJobComplete);
    void HandleNextBidder();
    int GetNextBidder(int ID) const;
    bool IsOnlyPlayer() const;
    int GetOnlyPlayer() const;
    bool AllPlayersFolded() const;
    int GetHighestAmount() const;
    int GetHighestID() const;
    // The seat is still in this auction's bidding.
    bool IsInAuction(int ID) const;

    // End of bidding: a seat wins, or -1 cancels.
    void OnAuctionEnded(int ID);
    void OnAuctionWon(int money, int ID, AuctionComplete OnAuctionComplete, JobQueueComplete OnJobComplete);
    engine::Task CloseAuctionRoutine(int money, int ID, AuctionComplete OnAuctionComplete,
                                     JobQueueComplete OnJobComplete);
    engine::Task CancelledAuctionRoutine();
    // Bids and folds are taken between the opening and the end of bidding.
    bool IsBidding() const { return mIsBidding; }

    // Window.
    void HandleBidFoldButtons(int ID);
    void HandleCurrentBidderIndicator(int ID);
    void HandleSliderValues(int id);
    void ToggleBidButton(bool flag);
    void ToggleFoldButton(bool flag);
    void OnEditAuctionField();
    void OnSliderValueChange();
    void IncreaseAuctionBid();
    void DecreaseAuctionBid();
    void ReflectAuctionTimeChanges(int timer);
    engine::Object* CreateLog(const std::string& text, engine::Color color);
    // The ink that reads on a log line of this background colour.
    static engine::Color InkOn(engine::Color background);
    void ResetAuctionLogs();
    void OnShowBoard() { onHideWindow = true; }
    void OnHideBoard() { onHideWindow = false; }

    // The amount field's clamps for the local seat: at least the live bid + 1, at most the seat's
    // money, and never below the minimum (that clamp wins).
    int ClampBid(int amount) const;
    // A bid amount as typed: decimal digits only, within a 32-bit int. Anything else (a sign, a
    // blank, an overflowing number) is no amount.
    static std::optional<int> ParseAmount(const std::string& text);

  protected:
    void OnCreated() override;
    void Tick() override;

  private:
    QBX::Tessera::Landvell::GameManager* Game() const;
    int MoneyOf(int ID) const;
    std::string NameOf(int ID) const;
    engine::Color ColorOf(int ID) const;
    // The delayed computer decision and automatic fold act only for the bidding turn that
    // scheduled them, and only while bidding is open.
    bool IsCurrentTurn(unsigned turn) const { return mIsBidding && turn == mBidTurn; }
    void SetAmountTexts(int amount);
    void StopBidCountdown();

    bool mIsBidding = false;
    unsigned mBidTurn = 0;
};
