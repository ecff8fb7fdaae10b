#pragma once

// Plays matches the way people at one device do: it looks at what the screen offers and taps it
// (roll, buy when the money allows, build and redeem when rich, sell and mortgage when in debt,
// done, pay fines, repay or declare bankruptcy), and checks the match's invariants after every
// action. Computer seats play themselves: the driver only steps the clock and watches them.
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widgets.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Tile.h"
#include "scene/AuctionHouse.h"
#include "scene/Board.h"
#include "scene/GameSceneBuilder.h"
#include "scene/TradeController.h"
#include "scene/UIManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace matchtest
{

using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::GameScene;
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;
using QBX::Tessera::Landvell::Player;
using QBX::Tessera::Landvell::Tile;

// Who sits at the seats: people passing the device, one person (seat 0) against the computer,
// or the computer at every seat.
enum class Seating
{
    PassTheDevice,
    PersonAndComputers,
    Computers,
};

struct MatchSetup
{
    int edition = 0;
    int seats = 2;
    std::uint64_t seed = 1;
    int tilesPerSide = 9;
    int maxTurns = 150;         // turns started, all seats together
    int startingDebit = 0;      // taken from every seat before the first turn, through DeductMoney
    int buyReserve = 50;        // money a seat keeps back when it buys
    int buildReserve = 300;     // money a seat keeps back when it builds or redeems
    bool manageHoldings = true; // build, sell, mortgage and redeem as well
    int tradeEvery = 5;         // a seat offers a trade about once in this many of its turns; 0 never
    Seating seating = Seating::PassTheDevice;
    bool idleSkipping = false; // the clock jumps over idle time while nobody at the device looks
    double stallSeconds = 120; // simulated time without any progress that counts as a stalled match
    // The invariants are checked after every action and money move; a benchmark, which times the
    // match and not its checks, turns this off and keeps only the check at the end.
    bool checkEachAction = true;
    // The launch continues the saved single-player match instead of starting a new one.
    bool continuing = false;
    // Called once the continued match's first turn has begun, with whether the save was restored
    // (false: it was refused and a new match started).
    std::function<void(GameManager&, bool restored)> onContinued;
    // Launches the match in place of the direct launch call: the taps on the game scene's own
    // screens that start it.
    std::function<void(engine::headless::Driver&)> launch;
    // Asked every frame: true ends the match there, unfinished (an online seat out of its room).
    std::function<bool()> stop;
};

// What the seats did, by kind: the coverage checks read it.
struct MatchTally
{
    // Tiles tapped in each board mode (build, sell, mortgage, redeem).
    std::array<int, 4> modeTaps{};
    int bids = 0;
    int folds = 0;
    // Trades offered, accepted, declined, and settlements of traded mortgages (redeemed, kept).
    int offers = 0;
    int accepted = 0;
    int declined = 0;
    int redeemedAll = 0;
    int keptMortgaged = 0;

    MatchTally& operator+=(const MatchTally& o)
    {
        for (std::size_t i = 0; i < modeTaps.size(); ++i)
        {
            modeTaps[i] += o.modeTaps[i];
        }
        bids += o.bids;
        folds += o.folds;
        offers += o.offers;
        accepted += o.accepted;
        declined += o.declined;
        redeemedAll += o.redeemedAll;
        keptMortgaged += o.keptMortgaged;
        return *this;
    }
    bool operator==(const MatchTally&) const = default;
};

struct MatchResult
{
    bool finished = false;
    int turns = 0;
    int actions = 0;
    MatchTally tally;                    // what the seats did, by kind
    std::vector<std::string> violations; // empty when every invariant held throughout
    std::vector<int> koOrder;
    double simulatedSeconds = 0;
    std::vector<std::string> log; // the game log as plain text, oldest first
};

class MatchDriver
{
  public:
    explicit MatchDriver(const MatchSetup& setup) : mSetup(setup)
    {
        engine::Random::Seed(setup.seed);
        GameSceneOptions options;
        options.edition = setup.edition;
        options.seed = setup.seed;
        options.tilesPerSide = setup.tilesPerSide;
        mScene = GameSceneBuilder::Load(options);
        mChoice.Seed(setup.seed * 7 + 1);
    }

    const GameScene& Scene() const { return mScene; }
    GameManager& Game() { return *mScene.game; }
    // The invariants broken so far (the first 20).
    const std::vector<std::string>& Violations() const { return mViolations; }
    engine::headless::Driver& Driver() { return mDriver; }

    MatchResult Play()
    {
        MatchResult result;
        GameManager& game = Game();
        game.mOnMoneyChanged = [this](int id, int oldMoney, int newMoney)
        {
            if (id < 0 || id >= GameManager::kMaxSeats)
            {
                Violation("money change for seat " + std::to_string(id));
                return;
            }
            if (oldMoney != mExpectedMoney[static_cast<std::size_t>(id)])
            {
                Violation("seat " + std::to_string(id) +
                          " money moved outside the money operations: expected " +
                          std::to_string(mExpectedMoney[static_cast<std::size_t>(id)]) + ", was " +
                          std::to_string(oldMoney));
            }
            mExpectedMoney[static_cast<std::size_t>(id)] = newMoney;
            mMoneyMoved = true;
        };
        game.mOnMatchEnded = [this](const std::vector<int>& ko) { mLastKOOrder = ko; };
        if (mSetup.launch)
        {
            mSetup.launch(mDriver);
        }
        else if (mSetup.seating == Seating::PassTheDevice)
        {
            game.LaunchLocalMultiplayerGame(mSetup.seats);
        }
        else
        {
            game.mComputerPlaysEverySeat = mSetup.seating == Seating::Computers;
            game.mIsContinuingGame = mSetup.continuing;
            game.LaunchSingleplayerGame(mSetup.seats);
        }
        for (int i = 0; i < GameManager::kMaxSeats; ++i)
        {
            mExpectedMoney[static_cast<std::size_t>(i)] = game.mPlayers[static_cast<std::size_t>(i)].mMoney;
        }
        if (mSetup.startingDebit > 0)
        {
            for (int i = 0; i < mSetup.seats; ++i)
            {
                game.DeductMoney(i, mSetup.startingDebit, true);
            }
        }

        // The clock may only jump while the person at the device is not about to tap: skipping
        // must not change when anyone acts, so a match plays the same with it and without.
        engine::Runtime& runtime = engine::Runtime::Current();
        runtime.SetIdleSkipping(mSetup.idleSkipping);
        // A person reads the screen every frame, tweens' in-between states included.
        runtime.SetTweensBoundIdleJumps(mSetup.seating == Seating::Computers);
        runtime.AddIdleVeto([looking = mLooking] { return *looking; });
        const std::int64_t start = runtime.NowMicros();
        std::int64_t lastProgress = start;
        std::size_t logSize = game.mLogLines.size();

        int lastActive = -1;
        bool continueSeen = !mSetup.continuing;
        const int frameLimit = mSetup.maxTurns * 3000;
        for (int frame = 0; frame < frameLimit; ++frame)
        {
            if (!continueSeen && game.isNotFirstTurn)
            {
                // The restore sets the seats' money as the save has it, outside the money
                // operations; from here on every move goes through them again.
                continueSeen = true;
                for (int i = 0; i < GameManager::kMaxSeats; ++i)
                {
                    mExpectedMoney[static_cast<std::size_t>(i)] =
                        game.mPlayers[static_cast<std::size_t>(i)].mMoney;
                }
                CheckInvariants();
                if (mSetup.onContinued)
                {
                    mSetup.onContinued(game, game.mIsContinuingGame);
                }
            }
            if (game.IsPostGame())
            {
                result.finished = true;
                break;
            }
            if (mSetup.stop && mSetup.stop())
            {
                break;
            }
            bool progress = false;
            if (game.mActiveID != lastActive || game.mCurrentState == GameProvix::CurrentState::NewTurn)
            {
                if (game.mActiveID != lastActive)
                {
                    ++result.turns;
                    mModeOpensThisTurn = 0;
                    mTradedThisTurn = false;
                    lastActive = game.mActiveID;
                    progress = true;
                    mMoneyMoved = true; // a turn change is checked like a money change
                    if (game.mPlayers[static_cast<std::size_t>(lastActive)].mIsBankrupt)
                    {
                        Violation("bankrupt seat " + std::to_string(lastActive) + " got a turn");
                    }
                }
            }
            if (result.turns > mSetup.maxTurns)
            {
                break;
            }
            // A person looks before tapping again: a third of a second after each tap.
            bool acted = false;
            const bool coolingDown = mCooldown > 0;
            if (game.mPlayers[static_cast<std::size_t>(game.mLocalID)].IsPlayer())
            {
                if (mCooldown > 0)
                {
                    --mCooldown;
                }
                else if (ActOnce())
                {
                    mCooldown = 10;
                    ++result.actions;
                    acted = true;
                    if (mSetup.checkEachAction)
                    {
                        CheckInvariants();
                    }
                }
            }
            // Computer seats act on their own; the invariants are checked after each of their
            // money moves and turn changes.
            if (mSetup.checkEachAction && mMoneyMoved && game.ActivePlayer().IsAI())
            {
                CheckInvariants();
            }
            if (mMoneyMoved || acted || game.mLogLines.size() != logSize)
            {
                progress = true;
                mMoneyMoved = false;
                logSize = game.mLogLines.size();
            }
            if (progress)
            {
                lastProgress = runtime.NowMicros();
            }
            else if (static_cast<double>(runtime.NowMicros() - lastProgress) / 1e6 > mSetup.stallSeconds)
            {
                Violation("nothing happened for " + std::to_string(static_cast<int>(mSetup.stallSeconds)) +
                          " simulated seconds at turn " + std::to_string(result.turns) + " (seat " +
                          std::to_string(game.mActiveID) + ", state " +
                          std::to_string(static_cast<int>(game.mCurrentState)) + ") " + ScreenSummary());
                break;
            }
            // A person who tapped, or is about to look again, sees every frame.
            *mLooking = coolingDown || acted || PanelOpen();
            mDriver.Step(1);
        }
        *mLooking = false;
        CheckInvariants();
        if (result.finished)
        {
            CheckFinished();
        }
        result.simulatedSeconds = static_cast<double>(runtime.NowMicros() - start) / 1e6;
        for (auto it = game.mLogLines.rbegin(); it != game.mLogLines.rend(); ++it)
        {
            result.log.push_back(engine::RichText::PlainText(*it));
        }
        result.violations = mViolations;
        result.koOrder = mLastKOOrder;
        result.tally = mTally;
        return result;
    }

  private:
    static std::string W(const char* name) { return std::string("GameScene/GameCanvas/Windows/") + name; }
    static std::string H(const char* name) { return std::string("GameScene/GameCanvas/HUD/") + name; }

    // The auction and trade panels hold a person's attention: typed amounts and the sessions'
    // own timers interleave there, so the clock keeps its fixed step while one is shown.
    bool PanelOpen() const
    {
        const GameManager& game = *mScene.game;
        if (!game.mPlayers[static_cast<std::size_t>(game.mLocalID)].IsPlayer())
        {
            return false;
        }
        for (const char* window : {"AuctionHouseWindow", "TradeOfferWindow", "TradeDecisionWindow",
                                   "TradedMortgagedAssetsWindow", "InvalidTradeWindow"})
        {
            const engine::Object* o = mDriver.Find(W(window));
            if (o != nullptr && o->ActiveInHierarchy())
            {
                return true;
            }
        }
        return false;
    }

    // A button a player could tap now: shown, and interactable.
    bool Offered(const std::string& path) const
    {
        engine::Object* o = mDriver.Find(path);
        if (o == nullptr || !o->ActiveInHierarchy())
        {
            return false;
        }
        auto* button = o->GetComponent<engine::Button>();
        return button != nullptr && button->IsInteractable();
    }

    bool TapIfOffered(const std::string& path)
    {
        if (!Offered(path))
        {
            return false;
        }
        if (Trace())
        {
            engine::Object* target = mDriver.Find(path);
            engine::Object* top = mDriver.ObjectAt(mDriver.ScreenCenter(*target));
            std::fprintf(stderr, "[%lld] seat %d (jail %d, money %d, state %d) taps %s (on top: %s)\n",
                         static_cast<long long>(engine::Runtime::Current().Frame()), Game().mActiveID,
                         Game().ActivePlayer().mIsInJail ? 1 : 0, Game().ActivePlayer().mMoney,
                         static_cast<int>(Game().mCurrentState), path.c_str(),
                         top ? top->Path().c_str() : "-");
        }
        return mDriver.Tap(path);
    }

    // One tap at most per frame, in the order a careful player would choose.
    bool ActOnce()
    {
        GameManager& game = Game();
        const auto& me = game.mPlayers[static_cast<std::size_t>(game.mActiveID)];
        if (Trade() || (mSetup.manageHoldings && ManageHoldings()))
        {
            return true;
        }
        // Only once nothing is left to sell or mortgage does a seat below zero give up.
        if ((me.mMoney >= 0 && TapIfOffered(W("BankruptcyOrRepayWindow/RepayDebtButton"))) ||
            (me.mMoney < 0 && TapIfOffered(W("BankruptcyOrRepayWindow/DeclareBankruptcyButton"))))
        {
            return true;
        }
        if (me.mHasGetOutOfJailChanceCard || me.mHasGetOutOfJailCommunityChestCard)
        {
            if (TapIfOffered(W("InJailWindow/UseCardButton")))
            {
                return true;
            }
        }
        if (me.mMoney >= 150 && TapIfOffered(W("InJailWindow/Pay100FineButton")))
        {
            return true;
        }
        if (TapIfOffered(W("InJailWindow/RollForDoubleButton")))
        {
            return true;
        }
        if (TapIfOffered(W("PayOrTakeChanceWindow/PayFineButton")) ||
            TapIfOffered(W("PayOrTakeChanceWindow/TakeAChanceButton")))
        {
            return true;
        }
        if (Auction())
        {
            return true;
        }
        const int price = game.mBoard ? game.mBoard->GetTileValue(game.mCurrentTileID) : 0;
        if (me.mMoney > price + mSetup.buyReserve)
        {
            if (TapIfOffered(W("ForSaleWindow/BuySiteButton")) ||
                TapIfOffered(W("ForSaleWindow/BuyStationButton")) ||
                TapIfOffered(W("ForSaleWindow/BuyUtilityButton")))
            {
                return true;
            }
        }
        if (TapIfOffered(W("ForSaleWindow/AuctionButton")))
        {
            return true;
        }
        return TapIfOffered(H("RollButton")) || TapIfOffered(H("DoneButton"));
    }

    enum Mode
    {
        kBuild = 0,
        kSell = 1,
        kMortgage = 2,
        kRedeem = 3,
        kNoMode = 4,
    };

    static GameProvix::IngameMode IngameModeOf(Mode mode)
    {
        using IM = GameProvix::IngameMode;
        switch (mode)
        {
        case kBuild:
            return IM::Build;
        case kSell:
            return IM::Sell;
        case kMortgage:
            return IM::Mortgage;
        case kRedeem:
            return IM::Redeem;
        default:
            return IM::None;
        }
    }

    std::vector<Tile*> OwnTiles(int seat) const
    {
        std::vector<Tile*> out;
        if (mScene.board == nullptr)
        {
            return out;
        }
        for (const auto& ref : mScene.board->mTiles)
        {
            Tile* tile = ref.Get();
            if (tile != nullptr && tile->mCard && static_cast<int>(tile->mCard->GetOwner()) == seat)
            {
                out.push_back(tile);
            }
        }
        return out;
    }

    bool OwnsWholeGroup(int seat, GameProvix::Group group) const
    {
        if (mScene.board == nullptr || group == GameProvix::Group::None)
        {
            return false;
        }
        for (const auto& ref : mScene.board->mTiles)
        {
            const Tile* tile = ref.Get();
            if (tile != nullptr && tile->mTileType == GameProvix::TileTypes::City && tile->mGroup == group &&
                (!tile->mCard || static_cast<int>(tile->mCard->GetOwner()) != seat))
            {
                return false;
            }
        }
        return true;
    }

    // Which board mode the active seat would use now, judged from what it holds; the board itself
    // then decides which tiles it may tap.
    Mode WantedMode() const
    {
        const GameManager& game = const_cast<MatchDriver*>(this)->Game();
        const int seat = game.mActiveID;
        const auto& me = game.mPlayers[static_cast<std::size_t>(seat)];
        const std::vector<Tile*> own = OwnTiles(seat);
        if (me.mMoney < 0)
        {
            for (Tile* t : own)
            {
                if (t->mHouses > 0)
                {
                    return kSell;
                }
            }
            for (Tile* t : own)
            {
                if (t->mCard->IsCardInPlay())
                {
                    return kMortgage;
                }
            }
            return kNoMode;
        }
        for (Tile* t : own)
        {
            const auto* property = t->mCard->mProperty;
            if (t->mCard->IsCardInMortgage() && property != nullptr &&
                me.mMoney > property->mRedeemValue + mSetup.buildReserve)
            {
                return kRedeem;
            }
        }
        for (Tile* t : own)
        {
            const auto* property = t->mCard->mProperty;
            if (t->mTileType == GameProvix::TileTypes::City && !t->IsNotEligibleForBuild() &&
                property != nullptr && me.mMoney > property->mConstruction + mSetup.buildReserve &&
                OwnsWholeGroup(seat, t->mGroup))
            {
                return kBuild;
            }
        }
        return kNoMode;
    }

    // The free tile of the active seat a player would pick in the open mode: build on the lowest,
    // sell from the highest, mortgage and redeem the cheapest.
    Tile* PickTile(Mode mode) const
    {
        const GameManager& game = const_cast<MatchDriver*>(this)->Game();
        Tile* best = nullptr;
        auto level = [](const Tile* t) { return t->mHouses + (t->mHasHotel ? 1 : 0); };
        auto price = [](const Tile* t) { return t->mCard->mProperty ? t->mCard->mProperty->mBuyout : 0; };
        for (Tile* t : OwnTiles(game.mActiveID))
        {
            if (t->IsOverlayShown() || t->mIsAnimating)
            {
                continue;
            }
            const bool better = best == nullptr || (mode == kBuild  ? level(t) < level(best)
                                                    : mode == kSell ? level(t) > level(best)
                                                                    : price(t) < price(best));
            if (better)
            {
                best = t;
            }
        }
        return best;
    }

    // Opens the wanted mode with its button, then taps one tile the board frees in it. A seat opens
    // a few modes a turn at most, so one that finds no free tile moves on with its turn.
    bool ManageHoldings()
    {
        GameManager& game = Game();
        if (mOpenedMode != kNoMode)
        {
            const Mode mode = mOpenedMode;
            mOpenedMode = kNoMode;
            if (game.mIngameMode == IngameModeOf(mode))
            {
                if (Tile* tile = PickTile(mode))
                {
                    if (Trace())
                    {
                        std::fprintf(stderr, "    seat %d taps tile %d in mode %d\n", game.mActiveID,
                                     tile->mTileID, static_cast<int>(mode));
                    }
                    if (mDriver.Tap(tile->mTileButton->GetObject()))
                    {
                        ++mTally.modeTaps[static_cast<std::size_t>(mode)];
                        return true;
                    }
                    Violation("a free tile could not be tapped: " + mDriver.LastError());
                }
            }
        }
        // The bankruptcy-or-repay window asks first: a seat raises money only after choosing to repay.
        const bool askedToRepay = Offered(W("BankruptcyOrRepayWindow/DeclareBankruptcyButton"));
        if (mModeOpensThisTurn >= 6 || !game.IsLocalPlayerTurn() || askedToRepay)
        {
            return false;
        }
        static constexpr std::array<const char*, 4> kButtons = {"BuildButton", "SellButton", "MortgageButton",
                                                                "RedeemButton"};
        const Mode mode = WantedMode();
        if (mode == kNoMode || !TapIfOffered(H(kButtons[static_cast<std::size_t>(mode)])))
        {
            return false;
        }
        ++mModeOpensThisTurn;
        mOpenedMode = mode;
        return true;
    }

    // What a player would see: the open windows and the HUD buttons that answer a tap.
    std::string ScreenSummary() const
    {
        std::string out = "[money " +
                          std::to_string(const_cast<MatchDriver*>(this)->Game().ActivePlayer().mMoney) +
                          ", mode " + std::to_string(static_cast<int>(mScene.game->mIngameMode)) + "; shown:";
        for (const char* root : {"GameScene/GameCanvas/Windows", "GameScene/GameCanvas/HUD"})
        {
            if (engine::Object* o = mDriver.Find(root))
            {
                for (const auto& child : o->Children())
                {
                    const auto* button = child->GetComponent<engine::Button>();
                    if (child->ActiveSelf() && (button == nullptr || button->IsInteractable()))
                    {
                        out += " " + child->Name();
                    }
                }
            }
        }
        return out + "]";
    }

    // The seat at the device bids while the minimum is below three quarters of the price and it
    // keeps its reserve: it types a jump above the minimum, then taps bid. Otherwise it folds.
    bool Auction()
    {
        GameManager& game = Game();
        AuctionHouse* auction = game.mAuctionHouse.Get();
        if (auction == nullptr || !Offered(W("AuctionHouseWindow/FoldButton")))
        {
            mTypedBid = false;
            return false;
        }
        const Player& bidder = game.mPlayers[static_cast<std::size_t>(game.mLocalID)];
        if (Trace())
        {
            std::fprintf(stderr, "    auction: local %d session %d ingame %d field '%s' folded",
                         game.mLocalID, auction->mCurrentBidSessionID, static_cast<int>(game.mIngameMode),
                         auction->mBidInput ? auction->mBidInput->Text().c_str() : "");
            for (const auto& rec : auction->mAuctionPlayers)
            {
                std::fprintf(stderr, " %d/%d", rec.folded ? 1 : 0, rec.bidMoney);
            }
            std::fprintf(stderr, "\n");
        }
        const int price = game.mBoard ? game.mBoard->GetTileValue(game.mCurrentTileID) : 0;
        const int minimum = auction->mCurrentBidAmount;
        const bool wants = minimum * 4 <= price * 3 && bidder.mMoney - minimum > mSetup.buyReserve;
        if (wants && Offered(W("AuctionHouseWindow/BidButton")))
        {
            if (!mTypedBid)
            {
                const int room =
                    std::max(0, std::min(price / 5, bidder.mMoney - mSetup.buyReserve - minimum));
                if (ActMoney(W("AuctionHouseWindow/BidInput"), minimum + mChoice.Range(0, room + 1)))
                {
                    mTypedBid = true;
                    return true;
                }
            }
            mTypedBid = false;
            if (TapIfOffered(W("AuctionHouseWindow/BidButton")))
            {
                ++mTally.bids;
                return true;
            }
        }
        mTypedBid = false;
        if (TapIfOffered(W("AuctionHouseWindow/FoldButton")))
        {
            ++mTally.folds;
            return true;
        }
        return false;
    }

    static int PriceOf(const Card* card)
    {
        return card != nullptr && card->mProperty != nullptr ? card->mProperty->mBuyout : 0;
    }

    // The listed cards of one side of the offer panel, as they stand under its list.
    static std::vector<Card*> Listed(const engine::Ref<engine::Object>& content)
    {
        std::vector<Card*> out;
        if (content)
        {
            for (const auto& child : content->Children())
            {
                if (auto* card = child->GetComponent<Card>(); card != nullptr && child->ActiveSelf())
                {
                    out.push_back(card);
                }
            }
        }
        return out;
    }

    // Offers, answers and settlements, one tap at a time. An offer trades the seat's cheapest
    // listed card for the partner's, or for money, or buys a partner's card; the partner accepts
    // when what it gets is worth what it gives and it can pay.
    bool Trade()
    {
        GameManager& game = Game();
        if (TapIfOffered(W("InvalidTradeWindow/CloseButton")))
        {
            return true;
        }
        const Player& local = game.mPlayers[static_cast<std::size_t>(game.mLocalID)];
        if (Offered(W("TradedMortgagedAssetsWindow/RedeemAllButton")))
        {
            const bool redeem = local.mMoney > game.mRedeemAllCost + mSetup.buildReserve;
            if (TapIfOffered(W(redeem ? "TradedMortgagedAssetsWindow/RedeemAllButton"
                                      : "TradedMortgagedAssetsWindow/KeepMortgagedButton")))
            {
                ++(redeem ? mTally.redeemedAll : mTally.keptMortgaged);
                return true;
            }
        }
        if (TradeController* decision = game.mTradeDecision.Get();
            decision != nullptr && Offered(W("TradeDecisionWindow/AcceptButton")))
        {
            int gets = decision->mInitiatorAmount;
            int gives = decision->mDeciderAmount;
            for (const Card* c : decision->mInitiatorCardsTraded)
            {
                gets += PriceOf(c);
            }
            for (const Card* c : decision->mDeciderCardsTraded)
            {
                gives += PriceOf(c);
            }
            const Player& decider = game.mPlayers[static_cast<std::size_t>(decision->mDeciderPlayerID)];
            const bool accept = gets >= gives && decider.mMoney >= decision->mDeciderAmount;
            if (TapIfOffered(
                    W(accept ? "TradeDecisionWindow/AcceptButton" : "TradeDecisionWindow/DeclineButton")))
            {
                ++(accept ? mTally.accepted : mTally.declined);
                return true;
            }
        }
        TradeController* offer = game.mTrade.Get();
        if (offer != nullptr && game.mBoard && game.mBoard->mBoardUI.mTradeOfferWindow &&
            game.mBoard->mBoardUI.mTradeOfferWindow->ActiveInHierarchy())
        {
            return BuildOffer(*offer);
        }
        if (mSetup.tradeEvery <= 0 || mTradedThisTurn || !Offered(H("RollButton")) ||
            mChoice.Range(0, mSetup.tradeEvery) != 0)
        {
            mTradedThisTurn = true; // one chance per turn
            return false;
        }
        mTradedThisTurn = true;
        mOfferStep = 0;
        return TapIfOffered(H("TradeButton"));
    }

    bool BuildOffer(TradeController& offer)
    {
        const std::vector<Card*> mine = Listed(offer.mInitiatorCardContent);
        const std::vector<Card*> theirs = Listed(offer.mDeciderCardContent);
        auto cheapest = [](const std::vector<Card*>& cards)
        {
            Card* best = nullptr;
            for (Card* c : cards)
            {
                if (best == nullptr || PriceOf(c) < PriceOf(best))
                {
                    best = c;
                }
            }
            return best;
        };
        Card* give = cheapest(mine);
        Card* take = cheapest(theirs);
        const std::string w = W("TradeOfferWindow/");
        switch (mOfferStep++)
        {
        case 0: // what kind of offer
            mOfferKind = mChoice.Range(0, 3);
            if (give == nullptr && take == nullptr)
            {
                mOfferStep = 9;
                return TapIfOffered(w + "CancelButton");
            }
            if (mOfferKind == 0 && (give == nullptr || take == nullptr))
            {
                mOfferKind = give != nullptr ? 1 : 2;
            }
            if ((mOfferKind == 1 && give == nullptr) || (mOfferKind == 2 && take == nullptr))
            {
                mOfferKind = 0;
                mOfferStep = 9;
                return TapIfOffered(w + "CancelButton");
            }
            return TapIfOffered(w + (mOfferKind == 1 ? "AskModeButton" : "SendModeButton"));
        case 1: // the seat's own card
            if (mOfferKind != 2 && give != nullptr)
            {
                return mDriver.Tap(give->GetObject());
            }
            return ActMoney(w + "SendMoney/Field", PriceOf(take));
        case 2: // the partner's card, or money asked for the own card
            if (mOfferKind == 1)
            {
                return ActMoney(w + "AskMoney/Field", std::max(1, PriceOf(give) / 2));
            }
            if (take != nullptr)
            {
                return mDriver.Tap(take->GetObject());
            }
            return false;
        case 3:
            if (TapIfOffered(w + "OfferButton"))
            {
                ++mTally.offers;
                return true;
            }
            return TapIfOffered(w + "CancelButton");
        default:
            return TapIfOffered(w + "CancelButton");
        }
    }

    bool ActMoney(const std::string& field, int amount)
    {
        engine::Object* o = mDriver.Find(field);
        if (o == nullptr || !o->ActiveInHierarchy() || !mDriver.Tap(field))
        {
            return false;
        }
        // A tap that something on top took leaves the field unfocused: the player looks again.
        auto* input = o->GetComponent<engine::InputField>();
        if (input == nullptr || !input->IsFocused())
        {
            return false;
        }
        // A player clears what the field shows before typing a new amount.
        input->SetTextWithoutNotify("");
        mDriver.Type(std::to_string(amount));
        return true;
    }

    static bool Trace() { return std::getenv("LANDVELL_TRACE_TAPS") != nullptr; }

    void Violation(std::string what)
    {
        if (mViolations.size() < 20)
        {
            mViolations.push_back(std::move(what));
        }
    }

    void CheckInvariants()
    {
        GameManager& game = Game();
        const auto* cards = mScene.cards;
        if (cards == nullptr)
        {
            return;
        }
        // Every property card has one owner, and that owner's list (or the bank) holds it once.
        for (Card* card : cards->mCards)
        {
            if (card == nullptr)
            {
                continue;
            }
            const int owner = static_cast<int>(card->GetOwner());
            int holders = 0;
            for (int s = 0; s < GameManager::kMaxSeats; ++s)
            {
                const auto& owned = game.mPlayers[static_cast<std::size_t>(s)].mOwnedCards;
                const auto n = std::count(owned.begin(), owned.end(), card);
                holders += static_cast<int>(n);
                if (n > 0 && s != owner)
                {
                    Violation("a card is held by seat " + std::to_string(s) + " but owned by " +
                              std::to_string(owner));
                }
            }
            if (owner == static_cast<int>(GameProvix::Owner::Banker) ? holders != 0 : holders != 1)
            {
                Violation("a card owned by " + std::to_string(owner) + " is held " + std::to_string(holders) +
                          " times");
            }
        }
        CheckBuildings();
        for (int s = 0; s < GameManager::kMaxSeats; ++s)
        {
            const auto& p = game.mPlayers[static_cast<std::size_t>(s)];
            if (p.mMoney != mExpectedMoney[static_cast<std::size_t>(s)])
            {
                Violation("seat " + std::to_string(s) + " has " + std::to_string(p.mMoney) +
                          " but the money operations left " +
                          std::to_string(mExpectedMoney[static_cast<std::size_t>(s)]));
                mExpectedMoney[static_cast<std::size_t>(s)] = p.mMoney;
            }
            if (p.mIsBankrupt && !p.mOwnedCards.empty())
            {
                Violation("bankrupt seat " + std::to_string(s) + " still owns cards");
            }
        }
    }

    // Houses stand only on whole groups of one owner and evenly; a mortgaged card carries none.
    void CheckBuildings()
    {
        if (mScene.board == nullptr)
        {
            return;
        }
        std::array<int, 16> minLevel;
        std::array<int, 16> maxLevel;
        std::array<int, 16> owner;
        minLevel.fill(1000);
        maxLevel.fill(-1);
        owner.fill(-2);
        std::array<bool, 16> mixedOwners{};
        for (const auto& ref : mScene.board->mTiles)
        {
            const Tile* t = ref.Get();
            if (t == nullptr || t->mTileType != GameProvix::TileTypes::City || !t->mCard)
            {
                continue;
            }
            const int level = t->mHouses + (t->mHasHotel ? 1 : 0);
            if (t->mHasHotel && t->mHouses != Tile::kMaxHouses)
            {
                Violation("tile " + std::to_string(t->mTileID) + " has a hotel on " +
                          std::to_string(t->mHouses) + " houses");
            }
            if (level > 0 && t->mCard->IsCardInMortgage())
            {
                Violation("mortgaged tile " + std::to_string(t->mTileID) + " has houses");
            }
            const auto g = static_cast<std::size_t>(t->mGroup) % 16;
            const int o = static_cast<int>(t->mCard->GetOwner());
            if (owner[g] != -2 && owner[g] != o)
            {
                mixedOwners[g] = true;
            }
            owner[g] = o;
            minLevel[g] = std::min(minLevel[g], level);
            maxLevel[g] = std::max(maxLevel[g], level);
        }
        for (std::size_t g = 0; g < 16; ++g)
        {
            if (maxLevel[g] > 0 &&
                (mixedOwners[g] || owner[g] == static_cast<int>(GameProvix::Owner::Banker)))
            {
                Violation("houses in group " + std::to_string(g) + ", which one seat does not own whole");
            }
            if (maxLevel[g] >= 0 && maxLevel[g] - minLevel[g] > 1)
            {
                Violation("group " + std::to_string(g) + " is built unevenly (" +
                          std::to_string(minLevel[g]) + " to " + std::to_string(maxLevel[g]) + ")");
            }
        }
    }

    // The match's knock-out order and the result screen's standings agree. A match normally
    // ends with every seat in the order, the winner last, and the standings list them all from
    // the winner down. A single-player match that the person leaves with several computer seats
    // still in ends with the order of the seats out so far, the person last, and the standings
    // show the person alone at the place that order gives.
    void CheckFinished()
    {
        GameManager& game = Game();
        const auto& ko = mLastKOOrder;
        int bankrupt = 0;
        for (int s = 0; s < mSetup.seats; ++s)
        {
            bankrupt += game.mPlayers[static_cast<std::size_t>(s)].mIsBankrupt ? 1 : 0;
        }
        std::vector<int> sorted = ko;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() ||
            (!sorted.empty() && (sorted.front() < 0 || sorted.back() >= mSetup.seats)))
        {
            Violation("knock-out order is not each seat once");
            return;
        }
        const std::vector<QBX::Tessera::Landvell::StandingsRow>& rows = mScene.ui->mStandings;
        const bool personOut = mSetup.seating == Seating::PersonAndComputers &&
                               game.mPlayers[static_cast<std::size_t>(game.mLocalID)].mIsBankrupt &&
                               mSetup.seats - bankrupt > 1;
        if (personOut)
        {
            if (static_cast<int>(ko.size()) != bankrupt || ko.empty() || ko.back() != game.mLocalID)
            {
                Violation("knock-out order of a lost single-player match is not the seats out, the person "
                          "last (" +
                          std::to_string(ko.size()) + " seats, " + std::to_string(bankrupt) + " out)");
                return;
            }
            const int place = mSetup.seats - static_cast<int>(ko.size()) + 1;
            if (rows.size() != 1 || rows.front().seat != game.mLocalID || rows.front().placing != place)
            {
                Violation("standings of a lost single-player match are not the person alone at place " +
                          std::to_string(place));
            }
            return;
        }
        if (static_cast<int>(ko.size()) != mSetup.seats)
        {
            Violation("knock-out order has " + std::to_string(ko.size()) + " seats, not " +
                      std::to_string(mSetup.seats));
            return;
        }
        const int winner = ko.back();
        if (game.mPlayers[static_cast<std::size_t>(winner)].mIsBankrupt)
        {
            Violation("the last in the knock-out order is bankrupt");
        }
        bool listed = rows.size() == ko.size();
        for (std::size_t i = 0; listed && i < rows.size(); ++i)
        {
            listed = rows[i].seat == ko[ko.size() - 1 - i] && rows[i].placing == static_cast<int>(i) + 1;
        }
        if (!listed)
        {
            Violation("standings do not list the knock-out order from the winner down");
        }
    }

    MatchSetup mSetup;
    GameScene mScene;
    engine::headless::Driver mDriver;
    std::array<int, GameManager::kMaxSeats> mExpectedMoney{};
    std::vector<std::string> mViolations;
    std::vector<int> mLastKOOrder;
    int mCooldown = 0;
    bool mMoneyMoved = false;
    // Shared with the runtime's idle veto, which may outlive the driver.
    std::shared_ptr<bool> mLooking = std::make_shared<bool>(false);
    Mode mOpenedMode = kNoMode;
    int mModeOpensThisTurn = 0;
    MatchTally mTally;
    bool mTradedThisTurn = false;
    bool mTypedBid = false;
    int mOfferStep = 0;
    int mOfferKind = 0;
    engine::RandomStream mChoice{0x7ade};
};

inline std::string Describe(const MatchSetup& s)
{
    std::ostringstream out;
    out << "edition " << s.edition << ", " << s.seats << " seats, seed " << s.seed << ", "
        << s.tilesPerSide * 4 + 4 << " tiles";
    return out.str();
}

} // namespace matchtest
