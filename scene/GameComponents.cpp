// The game's components with their fields, and the methods that the scene's buttons call.
#include "scene/GameComponents.h"

#include "match/AI.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/MovementManager.h"
#include "match/Tile.h"
#include "match/TimeController.h"
#include "online/PhotonManager.h"
#include "scene/AuctionHouse.h"
#include "scene/BankruptcyController.h"
#include "scene/Board.h"
#include "scene/Dice.h"
#include "scene/EventLog.h"
#include "scene/GameSceneRecords.h"
#include "scene/NotificationController.h"
#include "scene/Piece.h"
#include "scene/PlayerCardsController.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/ResultComponents.h"
#include "scene/ScreenComponents.h"
#include "scene/TradeController.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"
#include "ui/HudComponents.h"
#include "ui/MenuComponents.h"
#include "ui/MenuListWindows.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace QBX::Tessera::Landvell
{

namespace
{
// Declared early so that RegisterGameComponents can call it ahead of its long definition further
// down. That definition has to stay in an unnamed namespace inside this same namespace: moved out
// of it, it would be a different function with the same name, and the one declared here would be
// left without a body. Internal linkage also keeps other translation units from calling Declare
// directly and so going round the once-per-registry check.
void Declare(engine::ComponentRegistry& registry);
} // namespace
// This function and the next are declared outside the unnamed namespace on purpose of linkage:
// inside it they would be local to this translation unit and could not bind to a definition in
// another one. The definitions must match in namespace, name and parameter type. A definition that
// differs, for example by taking a const registry, counts as another overload, so this file still
// compiles and the mismatch surfaces at link time.
void DeclareViewComponents(engine::ComponentRegistry& registry);
void DeclareRoomScreenComponents(engine::ComponentRegistry& registry);

// Entry point for filling a registry with the game's components. It notes the registry's address
// and then lets Declare do the work; a later call with the same registry returns without changing
// it. Calls with registries A, B and A again therefore run Declare twice, once for A and once for
// B. Code that looks up these component names has to run after this call has returned for its
// registry.
void RegisterGameComponents(engine::ComponentRegistry& registry)
{
    // Once per registry: declaring again would only make the loader's cached trees stale.
    static std::mutex mutex;
    // Holds addresses only. They are compared and not dereferenced, so the list owns nothing and
    // does not keep a registry alive. Like the mutex, it is a function-local static: it is
    // initialised once, on the first call, even when several threads arrive together, and later
    // calls share it. A plain local variable here would be empty at each call and the check below
    // would not find anything.
    static std::vector<const engine::ComponentRegistry*> done;
    // The lock is held until the function returns, so it covers Declare as well as the search.
    // With two threads passing the same registry, the second waits and then finds it both listed
    // and filled. Releasing the lock right after push_back would let the second thread return
    // while the first was still registering. The price is that nothing reached from Declare may
    // call RegisterGameComponents, because std::mutex is not recursive and the thread would be
    // locking a mutex it already holds.
    std::lock_guard<std::mutex> lock(mutex);
    // Identity decides, not content: two registries with equal entries still have different
    // addresses and are treated as two. On the first call the list is empty, begin equals end, and
    // the registry falls through to be added.
    if (std::find(done.begin(), done.end(), &registry) != done.end())
    {
        // Leaves the registry as it stands, including anything other code has added to it since
        // the first call. The lock guard releases the mutex on this path too.
        return;
    }
    // The parameter is a reference, so this is the address of the caller's own registry. Taken by
    // value, the parameter would be a local copy: its address would say nothing about the caller's
    // object, and the entries added by Declare would be lost with the copy.
    done.push_back(&registry);
    Declare(registry);
}

namespace
{
// Fills a registry in stages. Register chains tie a component name to a C++ type and its keys to
// members. Extend calls further down return to types registered here and add methods or
// properties, so they have to stay below the matching Register. The closing calls pass the same
// registry to further groups. The strings are separate from the C++ names: renaming a member
// forces a change to its member pointer, which the compiler checks, but a changed or mistyped key
// still compiles and simply stops matching the data that uses the old one.
void Declare(engine::ComponentRegistry& registry)
{
    // The screen framework first: the windows and the HUD stand on it.
    DeclareMenuComponents(registry);
    // In the chains that follow this call, Field takes a member pointer and At an accessor for a
    // member of a nested struct. Property converts between a member and the value exchanged:
    // mLogLines goes out as a vector of strings and comes back through assign, which replaces the
    // existing lines and does not append to them. Keys belong to the component of their chain, so
    // mGame or mVectZero can appear in several chains. A chain may also have no entries, as with
    // PlayFabServiceManager, which registers just the name and type.
    DeclareMenuWindowComponents(registry);
    // GameManager
    registry.Register<GameManager>("GameManager")
        .Field("mRoll", &GameManager::mRoll)
        .Field("mRollOnDice1", &GameManager::mRollOnDice1)
        .Field("mRollOnDice2", &GameManager::mRollOnDice2)
        .Field("mBoard", &GameManager::mBoard)
        .Field("mCardManager", &GameManager::mCardManager)
        .Field("mMovement", &GameManager::mMovement)
        .Field("mUIManager", &GameManager::mUIManager)
        .Field("mPhoton", &GameManager::mPhoton)
        .Field("mTrade", &GameManager::mTrade)
        .Field("mTradeDecision", &GameManager::mTradeDecision)
        .Field("mAuctionHouse", &GameManager::mAuctionHouse)
        .Field("mDice", &GameManager::mDice)
        .Field("mBankruptcy", &GameManager::mBankruptcy)
        .Field("mAI", &GameManager::mAI)
        .Field("mActiveID", &GameManager::mActiveID)
        .Field("mLocalID", &GameManager::mLocalID)
        .Field("mTurnNumber", &GameManager::mTurnNumber)
        .Field("mComputerPlaysEverySeat", &GameManager::mComputerPlaysEverySeat)
        .Field("mCurrentTileID", &GameManager::mCurrentTileID)
        .Field("mPlayerCount", &GameManager::mPlayerCount)
        .Field("mIsPrivateRoom", &GameManager::mIsPrivateRoom)
        .Field("mPlayerColor", &GameManager::mPlayerColor)
        .Field("mLogTemplate", &GameManager::mLogTemplate)
        .Field("mLogParent", &GameManager::mLogParent)
        .Field("mIsTradeOngoing", &GameManager::mIsTradeOngoing)
        .Field("mIsLocalPlayerMove", &GameManager::mIsLocalPlayerMove)
        .Field("mRolledThisRound", &GameManager::mRolledThisRound)
        .Field("mDoublesCount", &GameManager::mDoublesCount)
        .Field("mFastForward", &GameManager::mFastForward)
        .Field("mIsKickedOut", &GameManager::mIsKickedOut)
        .Field("mTimeController", &GameManager::mTimeController)
        .Field("mPlayerRejoining", &GameManager::mPlayerRejoining)
        .Field("mTradeButtonText", &GameManager::mTradeButtonText)
        .Field("mRepayDebtText", &GameManager::mRepayDebtText)
        .Field("IsRepayingDebt", &GameManager::IsRepayingDebt)
        .Field("mCurrentPlayerOwesTheBank", &GameManager::mCurrentPlayerOwesTheBank)
        .Field("mPay100FineButtonText", &GameManager::mPay100FineButtonText)
        .Field("mUseCardButtonText", &GameManager::mUseCardButtonText)
        .Field("isPayorTakeChance", &GameManager::isPayorTakeChance)
        .Field("mVectTwo", &GameManager::mVectTwo)
        .Field("mVectZero", &GameManager::mVectZero)
        .Field("mVectThree", &GameManager::mVectThree)
        .Field("mKOOrder", &GameManager::mKOOrder)
        .Field("mGameStarted", &GameManager::mGameStarted)
        .Field("IsFakeMultiplayer", &GameManager::IsFakeMultiplayer)
        .Field("isNotFirstTurn", &GameManager::isNotFirstTurn)
        .Field("mPostTradeLocalID", &GameManager::mPostTradeLocalID)
        .Field("mPlayer1InTrade", &GameManager::mPlayer1InTrade)
        .Field("mPlayer2InTrade", &GameManager::mPlayer2InTrade)
        .Field("HasTradeOfferOpen", &GameManager::HasTradeOfferOpen)
        .Field("mIsDrawingCard", &GameManager::mIsDrawingCard)
        .Field("mIsCreateMode", &GameManager::mIsCreateMode)
        .Field("mRoomCode", &GameManager::mRoomCode)
        .Field("mCloseToTimeout", &GameManager::mCloseToTimeout)
        .Field("mHandleTimeOutFlag", &GameManager::mHandleTimeOutFlag)
        .Field("mHandleBidTimeOutFlag", &GameManager::mHandleBidTimeOutFlag)
        .Field("mCloseToTimeout_Auction", &GameManager::mCloseToTimeout_Auction)
        .Field("mPlayFab", &GameManager::mPlayFab)
        .Field("rematchCounter", &GameManager::rematchCounter)
        .Field("mShowToastObject", &GameManager::mShowToastObject)
        .Field("mToastText", &GameManager::mToastText)
        .Field("mIsContinuingGame", &GameManager::mIsContinuingGame)
        .Field("mIsTransitioning", &GameManager::mIsTransitioning)
        .Field("mUpdatingGame", &GameManager::mUpdatingGame)
        .Property(
            "mLogLines",
            [](const GameManager& g)
            { return std::vector<std::string>(g.mLogLines.begin(), g.mLogLines.end()); },
            [](GameManager& g, std::vector<std::string> lines)
            { g.mLogLines.assign(lines.begin(), lines.end()); })
        .Field("cardListA", &GameManager::cardListA)
        .Field("cardListB", &GameManager::cardListB)
        .Field("mRecentlyAITradedMortgage1", &GameManager::mRecentlyAITradedMortgage1)
        .Field("mRecentlyAITradedMortgage2", &GameManager::mRecentlyAITradedMortgage2)
        .Field("mTradedMortgagedTile", &GameManager::mTradedMortgagedTile)
        .Field("mTradeMortgageSyntax", &GameManager::mTradeMortgageSyntax)
        .Field("mRedeemAllCost", &GameManager::mRedeemAllCost)
        .Field("mRedeemAllCost2", &GameManager::mRedeemAllCost2)
        .Field("mKeepMortgagedCost", &GameManager::mKeepMortgagedCost)
        .Field("mKeepMortgagedCost2", &GameManager::mKeepMortgagedCost2)
        .Field("mRedeemAllMortgagedTilesText", &GameManager::mRedeemAllMortgagedTilesText)
        .Field("mKeepItMortgagedTilesText", &GameManager::mKeepItMortgagedTilesText);
    // MovementManager
    registry.Register<MovementManager>("MovementManager")
        .Field("mBoard", &MovementManager::mBoard)
        .Field("mGame", &MovementManager::mGame)
        .Field("mFreeRoam", &MovementManager::mFreeRoam)
        .Field("mAnimationTimer", &MovementManager::mAnimationTimer)
        .Field("mAnimationTimerHalf", &MovementManager::mAnimationTimerHalf)
        .Field("mGoToJailTimer", &MovementManager::mGoToJailTimer)
        .Field("mGoToJailTimerHalf", &MovementManager::mGoToJailTimerHalf)
        .Field("mJumpScaleTarget", &MovementManager::mJumpScaleTarget)
        .Field("mRestScaleTarget", &MovementManager::mRestScaleTarget)
        .Field("mNormalJumpPoint", &MovementManager::mNormalJumpPoint)
        .Field("mGoToJailJumpPoint", &MovementManager::mGoToJailJumpPoint);
    // TimeController
    registry.Register<TimeController>("TimeController")
        .Field("mGame", &TimeController::mGame)
        .Field("mTimeEachRound", &TimeController::mTimeEachRound)
        .Field("mTimeEachBidSession", &TimeController::mTimeEachBidSession)
        .Field("mStartTime", &TimeController::mStartTime)
        .Field("mIsAuctionMode", &TimeController::mIsAuctionMode)
        .Field("mTimeCurrentRound", &TimeController::mTimeCurrentRound)
        .Field("mTimeCurrentBidSession", &TimeController::mTimeCurrentBidSession)
        .Field("mIsBidRoundRunning", &TimeController::mIsBidRoundRunning);
    // CardManager
    registry.Register<CardManager>("CardManager")
        .Field("mGame", &CardManager::mGame)
        .Field("mPlayerCardsController", &CardManager::mPlayerCardsController)
        .At(
            "mCardTemplates.mCityCard", [](auto& c) -> auto& { return c.mCardTemplates.mCityCard; })
        .At(
            "mCardTemplates.mStationCard", [](auto& c) -> auto& { return c.mCardTemplates.mStationCard; })
        .At(
            "mCardTemplates.mElectricCompanyCard",
            [](auto& c) -> auto& { return c.mCardTemplates.mElectricCompanyCard; })
        .At(
            "mCardTemplates.mWaterworksCard",
            [](auto& c) -> auto& { return c.mCardTemplates.mWaterworksCard; })
        .At(
            "mCardTemplates.mIncomeTaxCard", [](auto& c) -> auto& { return c.mCardTemplates.mIncomeTaxCard; })
        .At(
            "mCardTemplates.mSuperTaxCard", [](auto& c) -> auto& { return c.mCardTemplates.mSuperTaxCard; })
        .At(
            "mCardTemplates.mChanceCard", [](auto& c) -> auto& { return c.mCardTemplates.mChanceCard; })
        .At(
            "mCardTemplates.mCommunityChestCard",
            [](auto& c) -> auto& { return c.mCardTemplates.mCommunityChestCard; })
        .Field("mCards", &CardManager::mCards)
        .Field("mCardsObject", &CardManager::mCardsObject)
        .Field("mChanceCards", &CardManager::mChanceCards)
        .Field("mCommunityChestCards", &CardManager::mCommunityChestCards)
        .Field("mUsedChanceCards", &CardManager::mUsedChanceCards)
        .Field("mUsedCommunityChestCards", &CardManager::mUsedCommunityChestCards)
        .Field("mGetOutOfJailChanceCard", &CardManager::mGetOutOfJailChanceCard)
        .Field("mGetOutOfJailCommunityChestCard", &CardManager::mGetOutOfJailCommunityChestCard)
        .Field("mChanceCardsReference", &CardManager::mChanceCardsReference)
        .Field("mCommunityCardsReference", &CardManager::mCommunityCardsReference)
        .Field("mVectTwo", &CardManager::mVectTwo)
        .Field("mVectOne", &CardManager::mVectOne)
        .Field("mVectTwoAndHalf", &CardManager::mVectTwoAndHalf)
        .Field("mClosePreviewButton", &CardManager::mClosePreviewButton)
        .Field("mLoadError", &CardManager::mLoadError);
    // Board
    registry.Register<Board>("Board")
        .Field("mMovement", &Board::mMovement)
        .Field("mGame", &Board::mGame)
        .Field("mTweenController", &Board::mTweenController)
        .Field("mNumberOfTilesInEachRow", &Board::mNumberOfTilesInEachRow)
        .Field("mTiles", &Board::mTiles)
        .Field("mTilePrefab", &Board::mTilePrefab)
        .Field("mPiecePrefab", &Board::mPiecePrefab)
        .Field("mOpenWindows", &Board::mOpenWindows)
        .Field("mGroupColors", &Board::mGroupColors)
        .Field("mSpecialTileSprites", &Board::mSpecialTileSprites)
        .Field("mSpecialTileSprites_Halvane", &Board::mSpecialTileSprites_Halvane)
        .Field("mSpecialTileSprites_Ravenor", &Board::mSpecialTileSprites_Ravenor)
        .Field("mSpecialTileSprites_Quarnet", &Board::mSpecialTileSprites_Quarnet)
        .Field("mSpecialTileSprites_Velmora_ZVQ", &Board::mSpecialTileSprites_Velmora_ZVQ)
        .Field("mSpecialTileSprites_Tarskel", &Board::mSpecialTileSprites_Tarskel)
        .Field("mRowGridTransform", &Board::mRowGridTransform)
        .Field("mCornerTiles", &Board::mCornerTiles)
        .Field("mTileGroupCounts", &Board::mTileGroupCounts)
        .At(
            "mBoardUI.mTipLabel", [](auto& c) -> auto& { return c.mBoardUI.mTipLabel; })
        .At(
            "mBoardUI.mBoardRectTransform", [](auto& c) -> auto& { return c.mBoardUI.mBoardRectTransform; })
        .At(
            "mBoardUI.mLogWindow", [](auto& c) -> auto& { return c.mBoardUI.mLogWindow; })
        .At(
            "mBoardUI.mTradeOfferWindow", [](auto& c) -> auto& { return c.mBoardUI.mTradeOfferWindow; })
        .At(
            "mBoardUI.mTradeDecisionWindow", [](auto& c) -> auto& { return c.mBoardUI.mTradeDecisionWindow; })
        .At(
            "mBoardUI.mPlayerCardsWindow", [](auto& c) -> auto& { return c.mBoardUI.mPlayerCardsWindow; })
        .At(
            "mBoardUI.mAuctionHouseWindow", [](auto& c) -> auto& { return c.mBoardUI.mAuctionHouseWindow; })
        .At(
            "mBoardUI.mForSaleWindow", [](auto& c) -> auto& { return c.mBoardUI.mForSaleWindow; })
        .At(
            "mBoardUI.mMortgageWindow", [](auto& c) -> auto& { return c.mBoardUI.mMortgageWindow; })
        .At(
            "mBoardUI.mRedeemWindow", [](auto& c) -> auto& { return c.mBoardUI.mRedeemWindow; })
        .At(
            "mBoardUI.mPayOrTakeChanceWindow",
            [](auto& c) -> auto& { return c.mBoardUI.mPayOrTakeChanceWindow; })
        .At(
            "mBoardUI.mBuildWindow", [](auto& c) -> auto& { return c.mBoardUI.mBuildWindow; })
        .At(
            "mBoardUI.mSellWindow", [](auto& c) -> auto& { return c.mBoardUI.mSellWindow; })
        .At(
            "mBoardUI.mInJailWindow", [](auto& c) -> auto& { return c.mBoardUI.mInJailWindow; })
        .At(
            "mBoardUI.mTradedMortgagedAssetsWindow",
            [](auto& c) -> auto& { return c.mBoardUI.mTradedMortgagedAssetsWindow; })
        .At(
            "mBoardUI.mInvalidTradeWindow", [](auto& c) -> auto& { return c.mBoardUI.mInvalidTradeWindow; })
        .At(
            "mBoardUI.mInsufficientMoneyWindow",
            [](auto& c) -> auto& { return c.mBoardUI.mInsufficientMoneyWindow; })
        .At(
            "mBoardUI.mBankruptcyOrRepayWindow",
            [](auto& c) -> auto& { return c.mBoardUI.mBankruptcyOrRepayWindow; })
        .At(
            "mBoardUI.mChatWindow", [](auto& c) -> auto& { return c.mBoardUI.mChatWindow; })
        .At(
            "mBoardUI.mLocalPlayerIndicator",
            [](auto& c) -> auto& { return c.mBoardUI.mLocalPlayerIndicator; })
        .At(
            "mBoardUI.mHiddenParent", [](auto& c) -> auto& { return c.mBoardUI.mHiddenParent; })
        .At(
            "mBoardUI.mPreviewParent", [](auto& c) -> auto& { return c.mBoardUI.mPreviewParent; })
        .At(
            "mBoardUI.mForSaleParent", [](auto& c) -> auto& { return c.mBoardUI.mForSaleParent; })
        .At(
            "mBoardUI.mMenuButton", [](auto& c) -> auto& { return c.mBoardUI.mMenuButton; })
        .At(
            "mBoardUI.mBuildButton", [](auto& c) -> auto& { return c.mBoardUI.mBuildButton; })
        .At(
            "mBoardUI.mSellButton", [](auto& c) -> auto& { return c.mBoardUI.mSellButton; })
        .At(
            "mBoardUI.mMortgageButton", [](auto& c) -> auto& { return c.mBoardUI.mMortgageButton; })
        .At(
            "mBoardUI.mRedeemButton", [](auto& c) -> auto& { return c.mBoardUI.mRedeemButton; })
        .At(
            "mBoardUI.mTradeButton", [](auto& c) -> auto& { return c.mBoardUI.mTradeButton; })
        .At(
            "mBoardUI.mLogButton", [](auto& c) -> auto& { return c.mBoardUI.mLogButton; })
        .At(
            "mBoardUI.mChatButton", [](auto& c) -> auto& { return c.mBoardUI.mChatButton; })
        .At(
            "mBoardUI.mRollObject", [](auto& c) -> auto& { return c.mBoardUI.mRollObject; })
        .At(
            "mBoardUI.mInJailPiece", [](auto& c) -> auto& { return c.mBoardUI.mInJailPiece; })
        .At(
            "mBoardUI.mTradedMortgagePiece", [](auto& c) -> auto& { return c.mBoardUI.mTradedMortgagePiece; })
        .At(
            "mBoardUI.mTradedMortgageNameTab",
            [](auto& c) -> auto& { return c.mBoardUI.mTradedMortgageNameTab; })
        .At(
            "mBoardUI.mTradedMortgageNameLabel",
            [](auto& c) -> auto& { return c.mBoardUI.mTradedMortgageNameLabel; })
        .At(
            "mBoardUI.mTradedMortgageCostLabel",
            [](auto& c) -> auto& { return c.mBoardUI.mTradedMortgageCostLabel; })
        .At(
            "mBoardUI.mInitGameScreen", [](auto& c) -> auto& { return c.mBoardUI.mInitGameScreen; })
        .At(
            "mBoardUI.mInitLoadingText", [](auto& c) -> auto& { return c.mBoardUI.mInitLoadingText; })
        .At(
            "mBoardUI.mCommuntyCards", [](auto& c) -> auto& { return c.mBoardUI.mCommuntyCards; })
        .At(
            "mBoardUI.mChanceCards", [](auto& c) -> auto& { return c.mBoardUI.mChanceCards; })
        .At(
            "mBoardUI.mDiceVFX", [](auto& c) -> auto& { return c.mBoardUI.mDiceVFX; })
        .At(
            "mBoardUI.mForSaleCost", [](auto& c) -> auto& { return c.mBoardUI.mForSaleCost; })
        .At(
            "mBoardUI.mForSaleOtherOverlay", [](auto& c) -> auto& { return c.mBoardUI.mForSaleOtherOverlay; })
        .At(
            "mBoardUI.mBoardBackgroundTransform",
            [](auto& c) -> auto& { return c.mBoardUI.mBoardBackgroundTransform; })
        .At(
            "mBoardUI.mBankCardList", [](auto& c) -> auto& { return c.mBoardUI.mBankCardList; })
        .At(
            "mBoardUI.mSettingUpBoard", [](auto& c) -> auto& { return c.mBoardUI.mSettingUpBoard; })
        .At(
            "mBoardUI.mForSaleOtherOverlay1",
            [](auto& c) -> auto& { return c.mBoardUI.mForSaleOtherOverlay1; })
        .At(
            "mBoardNotifications.mBoughtSite",
            [](auto& c) -> auto& { return c.mBoardNotifications.mBoughtSite; })
        .At(
            "mBoardNotifications.mPaidRent", [](auto& c) -> auto& { return c.mBoardNotifications.mPaidRent; })
        .At(
            "mBoardNotifications.mChance", [](auto& c) -> auto& { return c.mBoardNotifications.mChance; })
        .At(
            "mBoardNotifications.mCommunityChest",
            [](auto& c) -> auto& { return c.mBoardNotifications.mCommunityChest; })
        .At(
            "mBoardNotifications.mPaidOffDebt",
            [](auto& c) -> auto& { return c.mBoardNotifications.mPaidOffDebt; })
        .At(
            "mBoardNotifications.mOverspeeding",
            [](auto& c) -> auto& { return c.mBoardNotifications.mOverspeeding; })
        .At(
            "mBoardNotifications.mGoToJail", [](auto& c) -> auto& { return c.mBoardNotifications.mGoToJail; })
        .At(
            "mBoardNotifications.mJustVisiting",
            [](auto& c) -> auto& { return c.mBoardNotifications.mJustVisiting; })
        .At(
            "mBoardNotifications.mPaidTax", [](auto& c) -> auto& { return c.mBoardNotifications.mPaidTax; })
        .At(
            "mBoardNotifications.mPaid100Fine",
            [](auto& c) -> auto& { return c.mBoardNotifications.mPaid100Fine; })
        .At(
            "mBoardNotifications.mUseCard", [](auto& c) -> auto& { return c.mBoardNotifications.mUseCard; })
        .At(
            "mBoardNotifications.mBankruptcy",
            [](auto& c) -> auto& { return c.mBoardNotifications.mBankruptcy; })
        .At(
            "mBoardNotifications.mDisconnected",
            [](auto& c) -> auto& { return c.mBoardNotifications.mDisconnected; })
        .At(
            "mBoardNotifications.mTimedOut", [](auto& c) -> auto& { return c.mBoardNotifications.mTimedOut; })
        .At(
            "mBoardNotifications.mKickedOut",
            [](auto& c) -> auto& { return c.mBoardNotifications.mKickedOut; })
        .At(
            "mBoardNotifications.mLeftGame", [](auto& c) -> auto& { return c.mBoardNotifications.mLeftGame; })
        .At(
            "mBoardNotifications.mTraded", [](auto& c) -> auto& { return c.mBoardNotifications.mTraded; })
        .Field("mBoardRectTransform", &Board::mBoardRectTransform)
        .Field("mBoardNotificationParent", &Board::mBoardNotificationParent)
        .Field("mAngle180", &Board::mAngle180)
        .Field("mAngleNegativeRight", &Board::mAngleNegativeRight)
        .Field("mAngleRight", &Board::mAngleRight)
        .Field("mAngleZero", &Board::mAngleZero)
        .Field("mVectMidPoint", &Board::mVectMidPoint)
        .Field("mVectRollObjectSize", &Board::mVectRollObjectSize)
        .Field("mExtraBoardOverlay", &Board::mExtraBoardOverlay)
        .Field("mLogScrollRect", &Board::mLogScrollRect)
        .Field("mVectZero", &Board::mVectZero)
        .Field("mVectOne", &Board::mVectOne)
        .Field("mVectForSaleCard", &Board::mVectForSaleCard)
        .Field("mVectForSaleCard_Skin2", &Board::mVectForSaleCard_Skin2)
        .Field("mIsPlayingNotification", &Board::mIsPlayingNotification)
        .Field("playerOptionsText", &Board::playerOptionsText)
        .Field("mPlayerOptionsTextFound", &Board::mPlayerOptionsTextFound);
    // Tile
    registry.Register<Tile>("Tile")
        .Field("mTileID", &Tile::mTileID)
        .Field("mID", &Tile::mID)
        .Field("mTileTransform", &Tile::mTileTransform)
        .Field("mTileValue", &Tile::mTileValue)
        .Field("mTileName", &Tile::mTileName)
        .Field("mTileImage", &Tile::mTileImage)
        .Field("mTileColor", &Tile::mTileColor)
        .Field("mTileCityName", &Tile::mTileCityName)
        .Field("mTileBorder", &Tile::mTileBorder)
        .Field("mTileBackground", &Tile::mTileBackground)
        .Field("mTileColorBorder", &Tile::mTileColorBorder)
        .Field("mGame", &Tile::mGame)
        .Field("mCardManager", &Tile::mCardManager)
        .Field("mCard", &Tile::mCard)
        .Field("mHouses", &Tile::mHouses)
        .Field("mHasHotel", &Tile::mHasHotel)
        .Field("mHousesObjects", &Tile::mHousesObjects)
        .Field("mHousesVFX", &Tile::mHousesVFX)
        .Field("mHouseVFX", &Tile::mHouseVFX)
        .Field("mHousesSprite", &Tile::mHousesSprite)
        .Field("mHotelObject", &Tile::mHotelObject)
        .Field("mHotelVFX", &Tile::mHotelVFX)
        .Field("mHotelSprite", &Tile::mHotelSprite)
        .Field("mTileOwnerObject", &Tile::mTileOwnerObject)
        .Field("mTileOwnerColor", &Tile::mTileOwnerColor)
        .Field("mTileButton", &Tile::mTileButton)
        .Field("mTileButtonImage", &Tile::mTileButtonImage)
        .Field("mTileContents", &Tile::mTileContents)
        .Field("mTileContentsOther", &Tile::mTileContentsOther)
        .Field("mTileMortgageVFX", &Tile::mTileMortgageVFX)
        .Field("mTileMortgagedIndicator", &Tile::mTileMortgagedIndicator)
        .Field("mTileBuildSellInfo", &Tile::mTileBuildSellInfo)
        .Field("mTileBuildSellHouseLabel", &Tile::mTileBuildSellHouseLabel)
        .Field("mTileBuildSellHotelLabel", &Tile::mTileBuildSellHotelLabel)
        .Field("mTileBought1VFX", &Tile::mTileBought1VFX)
        .Field("mTileBought2VFX", &Tile::mTileBought2VFX)
        .Field("mTileBought3VFX", &Tile::mTileBought3VFX)
        .Field("mConstructionObject", &Tile::mConstructionObject)
        .Field("mConstructionSprite", &Tile::mConstructionSprite)
        .Field("mConstructionValue", &Tile::mConstructionValue)
        .Field("mDestructionObject", &Tile::mDestructionObject)
        .Field("mDestructionSprite", &Tile::mDestructionSprite)
        .Field("mDestructionValue", &Tile::mDestructionValue)
        .Field("mHouseImageSprite", &Tile::mHouseImageSprite)
        .Field("mHotelImageSprite", &Tile::mHotelImageSprite)
        .Field("mHouseImageColor", &Tile::mHouseImageColor)
        .Field("mHotelImageColor", &Tile::mHotelImageColor)
        .Field("mTileOverlay", &Tile::mTileOverlay)
        .Field("mIsAnimating", &Tile::mIsAnimating)
        .Field("mDimTileTextValue", &Tile::mDimTileTextValue);
    // Piece
    registry.Register<Piece>("Piece")
        .Field("mTileID", &Piece::mTileID)
        .Field("pieceColor", &Piece::pieceColor)
        .Field("pieceTrans", &Piece::pieceTrans)
        .Field("pieceObject", &Piece::pieceObject)
        .Field("piecePart1", &Piece::piecePart1)
        .Field("piecePart2", &Piece::piecePart2)
        .Field("mGame", &Piece::mGame);
    // NotificationController
    registry.Register<NotificationController>("NotificationController")
        .Field("mBoard", &NotificationController::mBoard)
        .Field("mObject", &NotificationController::mObject)
        .Field("mPlayerNameLabel", &NotificationController::mPlayerNameLabel)
        .Field("mPlayerNameTabImage", &NotificationController::mPlayerNameTabImage)
        .Field("mPawnPart1", &NotificationController::mPawnPart1)
        .Field("mPlayerNameLabelx2", &NotificationController::mPlayerNameLabelx2)
        .Field("mPlayerNameTabImagex2", &NotificationController::mPlayerNameTabImagex2)
        .Field("mPawnPart1x2", &NotificationController::mPawnPart1x2)
        .Field("mCostLabel", &NotificationController::mCostLabel)
        .Field("mTitleLabel", &NotificationController::mTitleLabel)
        .Field("mCardParent", &NotificationController::mCardParent)
        .Field("mBoardCenter", &NotificationController::mBoardCenter)
        .Field("mArrowTrans", &NotificationController::mArrowTrans)
        .Field("mParam1TextLabel", &NotificationController::mParam1TextLabel)
        .Field("mParam2TextLabel", &NotificationController::mParam2TextLabel)
        .Field("mParam3TextLabel", &NotificationController::mParam3TextLabel)
        .Field("mParam4TextLabel", &NotificationController::mParam4TextLabel)
        .Field("mParam3AddTextLabel", &NotificationController::mParam3AddTextLabel)
        .Field("mParam4AddTextLabel", &NotificationController::mParam4AddTextLabel)
        .Field("mVectPeak", &NotificationController::mVectPeak)
        .Field("mVectOne", &NotificationController::mVectOne)
        .Field("mVectZero", &NotificationController::mVectZero)
        .Field("mVectArrowPeak", &NotificationController::mVectArrowPeak)
        .Field("mVectBoughtCard_Skin2", &NotificationController::mVectBoughtCard_Skin2)
        .Field("mVectSpecialCard", &NotificationController::mVectSpecialCard);
    // TradeController
    registry.Register<TradeController>("TradeController")
        .Field("mGame", &TradeController::mGame)
        .Field("mSendMoneySlider", &TradeController::mSendMoneySlider)
        .Field("mAskMoneySlider", &TradeController::mAskMoneySlider)
        .Field("mInitiatorNameLabel", &TradeController::mInitiatorNameLabel)
        .Field("mDeciderNameLabel", &TradeController::mDeciderNameLabel)
        .Field("mInitiatorTotalMoneyLabel", &TradeController::mInitiatorTotalMoneyLabel)
        .Field("mDeciderTotalMoneyLabel", &TradeController::mDeciderTotalMoneyLabel)
        .Field("mInitiatorSliderValue", &TradeController::mInitiatorSliderValue)
        .Field("mDeciderSliderValue", &TradeController::mDeciderSliderValue)
        .Field("mInitiatorMoney", &TradeController::mInitiatorMoney)
        .Field("mDeciderMoney", &TradeController::mDeciderMoney)
        .Field("mInitiatorCardContent", &TradeController::mInitiatorCardContent)
        .Field("mDeciderCardContent", &TradeController::mDeciderCardContent)
        .Field("mInitiatorPlayerID", &TradeController::mInitiatorPlayerID)
        .Field("mDeciderPlayerID", &TradeController::mDeciderPlayerID)
        .Field("mInitiatorHasNoCards", &TradeController::mInitiatorHasNoCards)
        .Field("mDeciderHasNoCards", &TradeController::mDeciderHasNoCards)
        .Field("mInitiatorCardContentObject", &TradeController::mInitiatorCardContentObject)
        .Field("mDeciderCardContentObject", &TradeController::mDeciderCardContentObject)
        .Field("mInitiatorCardsTraded", &TradeController::mInitiatorCardsTraded)
        .Field("mDeciderCardsTraded", &TradeController::mDeciderCardsTraded)
        .Field("mInitiatorCardsTradedLabel", &TradeController::mInitiatorCardsTradedLabel)
        .Field("mDeciderCardsTradedLabel", &TradeController::mDeciderCardsTradedLabel)
        .Field("mInitiatorNameTag", &TradeController::mInitiatorNameTag)
        .Field("mDeciderNameTag", &TradeController::mDeciderNameTag)
        .Field("mInitiatorAmount", &TradeController::mInitiatorAmount)
        .Field("mDeciderAmount", &TradeController::mDeciderAmount)
        .Field("mLeftArrowObject", &TradeController::mLeftArrowObject)
        .Field("mRightArrowObject", &TradeController::mRightArrowObject)
        .Field("mHiddenTransform", &TradeController::mHiddenTransform)
        .Field("mAskMoneyOverlay", &TradeController::mAskMoneyOverlay)
        .Field("mSendMoneyOverlay", &TradeController::mSendMoneyOverlay)
        .Field("mVectTwo", &TradeController::mVectTwo)
        .Field("mAddOrRemoveLabel", &TradeController::mAddOrRemoveLabel)
        .Field("mSendInputField", &TradeController::mSendInputField)
        .Field("mAskInputField", &TradeController::mAskInputField)
        .Field("mSendTextLabel", &TradeController::mSendTextLabel)
        .Field("mAskTextLabel", &TradeController::mAskTextLabel)
        .Field("mSelectSendMoneyObject", &TradeController::mSelectSendMoneyObject)
        .Field("mSelectAskMoneyObject", &TradeController::mSelectAskMoneyObject)
        .Field("mAddColor", &TradeController::mAddColor)
        .Field("mRemoveColor", &TradeController::mRemoveColor)
        .Field("mIsSending", &TradeController::mIsSending)
        .Field("mSendOrAskText", &TradeController::mSendOrAskText)
        .Field("mSendOrAskValue", &TradeController::mSendOrAskValue)
        .Field("onHideWindow", &TradeController::onHideWindow)
        .Field("mCanvasGroup", &TradeController::mCanvasGroup)
        .Field("colorWhite", &TradeController::colorWhite);
    // AuctionHouse
    registry.Register<AuctionHouse>("AuctionHouse")
        .Field("mGame", &AuctionHouse::mGame)
        .Field("mAuctionLog", &AuctionHouse::mAuctionLog)
        .Field("mAuctionLogParent", &AuctionHouse::mAuctionLogParent)
        .Field("mCardParent", &AuctionHouse::mCardParent)
        .Field("mCurrentBidAmount", &AuctionHouse::mCurrentBidAmount)
        .Field("mBidButton", &AuctionHouse::mBidButton)
        .Field("mFoldButton", &AuctionHouse::mFoldButton)
        .Field("mOldLogColor", &AuctionHouse::mOldLogColor)
        .Field("mOldLogTextColor", &AuctionHouse::mOldLogTextColor)
        .Field("mOldLogColor_Halvane", &AuctionHouse::mOldLogColor_Halvane)
        .Field("mOldLogTextColor_Halvane", &AuctionHouse::mOldLogTextColor_Halvane)
        .Field("mOldLogColor_Landvell", &AuctionHouse::mOldLogColor_Landvell)
        .Field("mOldLogTextColor_Landvell", &AuctionHouse::mOldLogTextColor_Landvell)
        .Field("mBidInput", &AuctionHouse::mBidInput)
        .Field("mBidAmountLabel", &AuctionHouse::mBidAmountLabel)
        .Field("mBidAmountSlider", &AuctionHouse::mBidAmountSlider)
        .Field("mBidTimerLabel", &AuctionHouse::mBidTimerLabel)
        .Field("mShowBoardButton", &AuctionHouse::mShowBoardButton)
        .Field("mCanvasGroup", &AuctionHouse::mCanvasGroup)
        .Field("onHideWindow", &AuctionHouse::onHideWindow)
        .Field("mActivePlayerBiddingImage", &AuctionHouse::mActivePlayerBiddingImage)
        .Field("mActivePlayerBiddingLabel", &AuctionHouse::mActivePlayerBiddingLabel)
        .Field("mPreviousLog", &AuctionHouse::mPreviousLog)
        .Field("mVect1_1", &AuctionHouse::mVect1_1)
        .Field("mVectOne", &AuctionHouse::mVectOne)
        .Field("mVectAuctionCard", &AuctionHouse::mVectAuctionCard)
        .Field("mVectAuctionCardSkin2", &AuctionHouse::mVectAuctionCardSkin2)
        .Field("mAuctionStartPlayerID", &AuctionHouse::mAuctionStartPlayerID)
        .Field("mPlayerCount", &AuctionHouse::mPlayerCount)
        .Field("mBidButtonText", &AuctionHouse::mBidButtonText)
        .Field("mFoldButtonText", &AuctionHouse::mFoldButtonText)
        .Field("mCurrentBidSessionID", &AuctionHouse::mCurrentBidSessionID)
        .Field("mCurrentTile", &AuctionHouse::mCurrentTile);
    // AI
    registry.Register<AI>("AI")
        .Field("mGame", &AI::mGame)
        .Field("mCurrentTile", &AI::mCurrentTile)
        .Field("mRecoverTarget", &AI::mRecoverTarget);
    // PlayerCardsController
    registry.Register<PlayerCardsController>("PlayerCardsController")
        .Field("mGame", &PlayerCardsController::mGame)
        .Field("view", &PlayerCardsController::view)
        .Field("noTilesOwnedInformation", &PlayerCardsController::noTilesOwnedInformation)
        .Field("mNameLabel", &PlayerCardsController::mNameLabel)
        .Field("mMoneyLabel", &PlayerCardsController::mMoneyLabel)
        .Field("mProfilePictureImage", &PlayerCardsController::mProfilePictureImage)
        .Field("mHouseCountLabel", &PlayerCardsController::mHouseCountLabel)
        .Field("mHotelCountLabel", &PlayerCardsController::mHotelCountLabel)
        .Field("mNameTab", &PlayerCardsController::mNameTab)
        .Field("playerCardsObject", &PlayerCardsController::playerCardsObject)
        .Field("playerCardScrollRect", &PlayerCardsController::playerCardScrollRect)
        .Field("playerCardContent", &PlayerCardsController::playerCardContent)
        .Field("playerCardCount", &PlayerCardsController::playerCardCount)
        .Field("mAddFriendOption", &PlayerCardsController::mAddFriendOption)
        .Field("mCurrentViewID", &PlayerCardsController::mCurrentViewID)
        .Field("mVectPropertyCard", &PlayerCardsController::mVectPropertyCard)
        .Field("mVectPropertyCard_Skin2", &PlayerCardsController::mVectPropertyCard_Skin2)
        .Field("mVectJailCard", &PlayerCardsController::mVectJailCard)
        .Field("mVectJailCard_Skin2", &PlayerCardsController::mVectJailCard_Skin2)
        .Field("mProvixMoneyColor", &PlayerCardsController::mProvixMoneyColor);
    // BankruptcyController
    registry.Register<BankruptcyController>("BankruptcyController")
        .Field("mPawn", &BankruptcyController::mPawn)
        .Field("mDebt", &BankruptcyController::mDebt)
        .Field("mExtraInfoObject", &BankruptcyController::mExtraInfoObject);
    // PlayerProfileHandler
    registry.Register<PlayerProfileHandler>("PlayerProfileHandler")
        .Field("mProfileObject", &PlayerProfileHandler::mProfileObject)
        .Field("mNameTab", &PlayerProfileHandler::mNameTab)
        .Field("mNameLabel", &PlayerProfileHandler::mNameLabel)
        .Field("mPawnPart1", &PlayerProfileHandler::mPawnPart1)
        .Field("mTurnIndicator", &PlayerProfileHandler::mTurnIndicator)
        .Field("mTurn", &PlayerProfileHandler::mTurn)
        .Field("mProfilePicture", &PlayerProfileHandler::mProfilePicture)
        .Field("mMoneyLabel", &PlayerProfileHandler::mMoneyLabel)
        .Field("mGameOverIndicator", &PlayerProfileHandler::mGameOverIndicator)
        .Field("mGameOverReasonText", &PlayerProfileHandler::mGameOverReasonText)
        .Field("mEarnedMoney", &PlayerProfileHandler::mEarnedMoney)
        .Field("mSpentMoney", &PlayerProfileHandler::mSpentMoney)
        .Field("mBackground", &PlayerProfileHandler::mBackground)
        .Field("mOutlineSprite", &PlayerProfileHandler::mOutlineSprite)
        .Field("mActiveBackgroundImage", &PlayerProfileHandler::mActiveBackgroundImage)
        .Field("mInactiveBackgroundImage", &PlayerProfileHandler::mInactiveBackgroundImage)
        .Field("mActiveBackgroundImage_Skin2", &PlayerProfileHandler::mActiveBackgroundImage_Skin2)
        .Field("mActiveBackgroundImage_Skin3", &PlayerProfileHandler::mActiveBackgroundImage_Skin3)
        .Field("mActiveBackgroundImage_Skin4", &PlayerProfileHandler::mActiveBackgroundImage_Skin4)
        .Field("mActiveBackgroundImage_Skin5", &PlayerProfileHandler::mActiveBackgroundImage_Skin5)
        .Field("mActiveBackgroundImage_Skin6", &PlayerProfileHandler::mActiveBackgroundImage_Skin6)
        .Field("mInactiveBackgroundImage_Skin2", &PlayerProfileHandler::mInactiveBackgroundImage_Skin2)
        .Field("mInactiveBackgroundImage_Skin3", &PlayerProfileHandler::mInactiveBackgroundImage_Skin3)
        .Field("mInactiveBackgroundImage_Skin4", &PlayerProfileHandler::mInactiveBackgroundImage_Skin4)
        .Field("mInactiveBackgroundImage_Skin5", &PlayerProfileHandler::mInactiveBackgroundImage_Skin5)
        .Field("mInactiveBackgroundImage_Skin6", &PlayerProfileHandler::mInactiveBackgroundImage_Skin6)
        .Field("colorWhite", &PlayerProfileHandler::colorWhite)
        .Field("colorActive", &PlayerProfileHandler::colorActive)
        .Field("colorInactive", &PlayerProfileHandler::colorInactive)
        .Field("mUnselectedColor", &PlayerProfileHandler::mUnselectedColor)
        .Field("mSelectedColor_Skin5", &PlayerProfileHandler::mSelectedColor_Skin5)
        .Field("mUnselectedColor_Skin5", &PlayerProfileHandler::mUnselectedColor_Skin5)
        .Field("mSelectedTextColor_Skin5", &PlayerProfileHandler::mSelectedTextColor_Skin5)
        .Field("mUnselectedTextColor_Skin5", &PlayerProfileHandler::mUnselectedTextColor_Skin5)
        .Field("mActiveMoneyLabelColor", &PlayerProfileHandler::mActiveMoneyLabelColor)
        .Field("mInactiveMoneyLabelColor", &PlayerProfileHandler::mInactiveMoneyLabelColor);
    // EventLog
    registry.Register<EventLog>("EventLog")
        .Field("logEventLabel", &EventLog::logEventLabel)
        .Field("logEventImage", &EventLog::logEventImage)
        .Field("logEventBackground", &EventLog::logEventBackground);
    // Card
    registry.Register<Card>("Card")
        .Field("cardID", &Card::cardID)
        .Field("mTile", &Card::mTile)
        .Field("tileName", &Card::tileName)
        .Field("tileColor", &Card::tileColor)
        .Field("tileBackground", &Card::tileBackground)
        .Field("tileLine", &Card::tileLine)
        .Field("titleDeeds", &Card::titleDeeds)
        .Field("tileMortgage", &Card::tileMortgage)
        .Field("tileObject", &Card::tileObject)
        .Field("tileTitle", &Card::tileTitle)
        .Field("tileMortgageIndicator", &Card::tileMortgageIndicator)
        .Field("colorBlack", &Card::colorBlack)
        .Field("colorWhite", &Card::colorWhite)
        .Field("mGame", &Card::mGame)
        .Field("outGoingTrade", &Card::outGoingTrade)
        .Field("inComingTrade", &Card::inComingTrade)
        .Field("mIsInTrade", &Card::mIsInTrade)
        .Field("mCardID", &Card::mCardID)
        .Field("mIsPlayerOwned", &Card::mIsPlayerOwned)
        .Field("mPreviewBackdrop", &Card::mPreviewBackdrop)
        .Field("mBuyLabel", &Card::mBuyLabel)
        .Field("mCardColor", &Card::mCardColor)
        .Field("vectorZero", &Card::vectorZero)
        .Field("vectorOriginal", &Card::vectorOriginal)
        .Field("mCardTransform", &Card::mCardTransform)
        .Field("mVectZero", &Card::mVectZero);
    // Dice
    registry.Register<Dice>("Dice")
        .Field("mDice1Animator", &Dice::mDice1Animator)
        .Field("mDice2Animator", &Dice::mDice2Animator)
        .Field("mDice1AnimatorObject", &Dice::mDice1AnimatorObject)
        .Field("mDice2AnimatorObject", &Dice::mDice2AnimatorObject)
        .Field("mDiceSprites", &Dice::mDiceSprites)
        .Field("mDiceSprites_x2", &Dice::mDiceSprites_x2)
        .Field("mDice1Image", &Dice::mDice1Image)
        .Field("mDice2Image", &Dice::mDice2Image)
        .Field("mDimOut", &Dice::mDimOut)
        .Field("mDimIn", &Dice::mDimIn);
    // UIManager
    registry.Register<UIManager>("UIManager")
        .Field("OnLeavingGameFlag", &UIManager::OnLeavingGameFlag)
        .Field("mPreparingBoard", &UIManager::mPreparingBoard)
        .Field("mBoardReady", &UIManager::mBoardReady)
        .Field("mGame", &UIManager::mGame)
        .Field("mBoard", &UIManager::mBoard)
        .Field("mPlayerObject", &UIManager::mPlayerObject)
        .Field("mTrade", &UIManager::mTrade)
        .Field("mTitleScreen", &UIManager::mTitleScreen)
        .Field("mNewGameOrContinueScreen", &UIManager::mNewGameOrContinueScreen)
        .Field("mVersusPlayerScreen", &UIManager::mVersusPlayerScreen)
        .Field("mMatchMakerScreen", &UIManager::mMatchMakerScreen)
        .Field("mGameScreen", &UIManager::mGameScreen)
        .Field("mGameScreenx2", &UIManager::mGameScreenx2)
        .Field("mPauseScreen", &UIManager::mPauseScreen)
        .Field("mWonGameScreen", &UIManager::mWonGameScreen)
        .Field("mLostGameScreen", &UIManager::mLostGameScreen)
        .Field("mWonLostScreenx2", &UIManager::mWonLostScreenx2)
        .Field("mLastResultScreen", &UIManager::mLastResultScreen)
        .Field("mLostConnectionScreen", &UIManager::mLostConnectionScreen)
        .Field("mLostConnectionTitle", &UIManager::mLostConnectionTitle)
        .Field("mLostConnectionText", &UIManager::mLostConnectionText)
        .Field("mWinEndGameParent", &UIManager::mWinEndGameParent)
        .Field("mLoseEndGameParent", &UIManager::mLoseEndGameParent)
        .Field("mShowBoardOverlay1", &UIManager::mShowBoardOverlay1)
        .Field("mNotificationParent", &UIManager::mNotificationParent)
        .Field("mGameSavedAnimator", &UIManager::mGameSavedAnimator)
        .Field("mGuestPictures", &UIManager::mGuestPictures)
        .Field("mPictures", &UIManager::mPictures)
        .At(
            "mVFX.mSalary", [](auto& c) -> auto& { return c.mVFX.mSalary; })
        .At(
            "mVFX.mTradeAccepted", [](auto& c) -> auto& { return c.mVFX.mTradeAccepted; })
        .At(
            "mVFX.mTradeDeclined", [](auto& c) -> auto& { return c.mVFX.mTradeDeclined; })
        .At(
            "mVFX.mGoToJailPoliceLight", [](auto& c) -> auto& { return c.mVFX.mGoToJailPoliceLight; })
        .At(
            "mVFX.mGoToJailPoliceLight2", [](auto& c) -> auto& { return c.mVFX.mGoToJailPoliceLight2; })
        .Field("mActiveColorText", &UIManager::mActiveColorText)
        .Field("mActiveDebtColorText", &UIManager::mActiveDebtColorText)
        .Field("mInactiveColorText", &UIManager::mInactiveColorText)
        .Field("mActiveMaterial", &UIManager::mActiveMaterial)
        .Field("mInactiveMaterial", &UIManager::mInactiveMaterial)
        .Field("mRollButton", &UIManager::mRollButton)
        .Field("mRollText", &UIManager::mRollText)
        .Field("mVectZero", &UIManager::mVectZero)
        .Field("mVectMidPoint", &UIManager::mVectMidPoint)
        .Field("mVectOne", &UIManager::mVectOne);
    // PhotonManager
    registry.Register<PhotonManager>("PhotonManager")
        .Field("GameVersion", &PhotonManager::GameVersion)
        .Field("mGame", &PhotonManager::mGame)
        .Field("IsInReconnectingPhase", &PhotonManager::IsInReconnectingPhase)
        .Field("mInitiatorID", &PhotonManager::mInitiatorID)
        .Field("mDeciderCardSyntax", &PhotonManager::mDeciderCardSyntax)
        .Field("mInitiatorMoney", &PhotonManager::mInitiatorMoney)
        .Field("mDeciderID", &PhotonManager::mDeciderID)
        .Field("mInitiatorCardSyntax", &PhotonManager::mInitiatorCardSyntax)
        .Field("mDeciderMoney", &PhotonManager::mDeciderMoney)
        .Field("mTradedMortgage", &PhotonManager::mTradedMortgage)
        .Field("mTradedMortgageID", &PhotonManager::mTradedMortgageID)
        .Field("mFakePlayerIDs", &PhotonManager::mFakePlayerIDs)
        .Field("mRejoiningIDs", &PhotonManager::mRejoiningIDs)
        .Field("mGameEnded", &PhotonManager::mGameEnded);
    // PlayFabServiceManager
    registry.Register<PlayFabServiceManager>("PlayFabServiceManager");

    // These buttons are members of the nested mOptions struct, so a member pointer of the
    // component cannot name them directly and each gets a dotted key with an accessor. The auto&
    // return type matters: it yields the member itself, const when c is const, whereas plain auto
    // would return a copy and a value written to it would not reach the component. A new button
    // needs its own entry. Change key and accessor together, since a key paired with another
    // button's accessor still compiles when both members have the same type.
    registry.Register<GameSceneRecords>("GameSceneRecords")
        .At(
            "mOptions.mBuySiteButton", [](auto& c) -> auto& { return c.mOptions.mBuySiteButton; })
        .At(
            "mOptions.mBuyStationButton", [](auto& c) -> auto& { return c.mOptions.mBuyStationButton; })
        .At(
            "mOptions.mBuyUtilityButton", [](auto& c) -> auto& { return c.mOptions.mBuyUtilityButton; })
        .At(
            "mOptions.mAuctionButton", [](auto& c) -> auto& { return c.mOptions.mAuctionButton; })
        .At(
            "mOptions.mPayFineButton", [](auto& c) -> auto& { return c.mOptions.mPayFineButton; })
        .At(
            "mOptions.mTakeAChance", [](auto& c) -> auto& { return c.mOptions.mTakeAChance; })
        .At(
            "mOptions.mPay100FineButton", [](auto& c) -> auto& { return c.mOptions.mPay100FineButton; })
        .At(
            "mOptions.mUseCardButton", [](auto& c) -> auto& { return c.mOptions.mUseCardButton; })
        .At(
            "mOptions.mRollForDouble", [](auto& c) -> auto& { return c.mOptions.mRollForDouble; })
        .At(
            "mOptions.mRedeemAllMortgagedTiles",
            [](auto& c) -> auto& { return c.mOptions.mRedeemAllMortgagedTiles; })
        .At(
            "mOptions.mKeepItMortgaged", [](auto& c) -> auto& { return c.mOptions.mKeepItMortgaged; })
        .At(
            "mOptions.mDeclareBankruptcy", [](auto& c) -> auto& { return c.mOptions.mDeclareBankruptcy; })
        .At(
            "mOptions.mRepayDebt", [](auto& c) -> auto& { return c.mOptions.mRepayDebt; })
        .At(
            "mOptions.mTurnComplete", [](auto& c) -> auto& { return c.mOptions.mTurnComplete; });
    // The decision buttons live in the scene's records; the card manager points at them there.
    registry.Extend<CardManager>().Property(
        "mOptions",
        [](const CardManager& c) -> GameSceneRecords*
        {
            // The member is a bare pointer into a records component, while the property's value is
            // that component. The getter goes from the struct to its holder, and the setter goes
            // back by taking the address of records->mOptions. For example, when mOptions points
            // into records A the getter returns A; a copy whose setter is then given records B
            // points into B, with no address carried over from A. The card manager does not own
            // the struct, so the pointer is good for only as long as the records component lives.
            if (c.mOptions == nullptr)
            {
                // An unset pointer goes out as null, and the setter turns null back into null, so
                // the unset state survives a round trip. Leaving here also saves a walk through
                // the tree that could not match, because the address of a member inside a live
                // component is not null.
                return nullptr;
            }
            // The records component that holds them, found among the scene's. A loaded scene is
            // copied through this getter on every load: the walk stops at the first match.
            const auto* wanted = c.mOptions;
            // The search starts at the root because the records need not sit below the card
            // manager. Comparing the address of the embedded struct finds the component that
            // really holds these buttons: with records A and B in the tree and mOptions pointing
            // into B, A is refused although its type fits. Records waiting to be destroyed are
            // refused too, even when the address matches, so the property does not hand out a
            // component that is about to go. The pointer is captured by value and is used only for
            // comparison.
            return c.GetObject().Root()->GetComponentInChildren<GameSceneRecords>(
                [wanted](const GameSceneRecords& r)
                { return &r.mOptions == wanted && !r.IsPendingDestroy(); },
                true);
        },
        [](CardManager& c, GameSceneRecords* records)
        { c.mOptions = records != nullptr ? &records->mOptions : nullptr; });

    // Reopens the GameManager entry and gives its methods the names by which scene buttons call
    // them. The table does not say which button runs which method; that link is in the scene data,
    // so removing or renaming a string here can break a button without a compile error. Nor does
    // it order or guard the calls: a condition such as whose turn it is has to be enforced by the
    // method or by the state of the button. Giving one of these methods an overload could make its
    // address ambiguous here and call for a cast.
    registry.Extend<GameManager>()
        .Method("BuildMode", &GameManager::BuildMode)
        .Method("SellMode", &GameManager::SellMode)
        .Method("MortgageMode", &GameManager::MortgageMode)
        .Method("RedeemMode", &GameManager::RedeemMode)
        .Method("OnOfferTrade", &GameManager::OnOfferTrade)
        .Method("OnDoneTurn", &GameManager::OnDoneTurn)
        .Method("OnRollDice", &GameManager::OnRollDice)
        .Method("Bid", &GameManager::Bid)
        .Method("Fold", &GameManager::Fold)
        .Method("BuySite", &GameManager::BuySite)
        .Method("BuyStation", &GameManager::BuyStation)
        .Method("BuyUtility", &GameManager::BuyUtility)
        .Method("AuctionSite", &GameManager::AuctionSite)
        .Method("PayCC10Fine", &GameManager::PayCC10Fine)
        .Method("TakeAChance", &GameManager::TakeAChance)
        .Method("PayJail100Fine", &GameManager::PayJail100Fine)
        .Method("UseJailFreeCard", &GameManager::UseJailFreeCard)
        .Method("RedeemAllMortgagedSites", &GameManager::RedeemAllMortgagedSites)
        .Method("KeepSitesMortgaged", &GameManager::KeepSitesMortgaged)
        .Method("DeclareBankruptcy", &GameManager::DeclareBankruptcy)
        .Method("RepayDebt", &GameManager::RepayDebt);
    // Most entries here bind a Board method directly. The last one is different: CallWith declares
    // a call that carries an argument, here the window to close, and runs a lambda in place of a
    // Board method. One name can so serve several windows, with the scene passing the window that
    // the button belongs to. The lambda captures nothing and works only on the board and window it
    // is given, so it has no lifetime of its own to look after.
    registry.Extend<Board>()
        .Method("DisplayLogBoard", &Board::DisplayLogBoard)
        .Method("CloseLogBoard", &Board::CloseLogBoard)
        .Method("DisplayChatBoard", &Board::DisplayChatBoard)
        .Method("CloseInsufficientFundBoard", &Board::CloseInsufficientFundBoard)
        .Method("CloseInvalidTradeBoard", &Board::CloseInvalidTradeBoard)
        .Method("ClosePlayerCardBoard", &Board::ClosePlayerCardBoard)
        .Method("CloseInJailBoard", &Board::CloseInJailBoard)
        // A mode window's own close button acts as the back key does: only while it is on top.
        .CallWith<engine::Object*>(
            "CloseWindowIfOnTop",
            [](Board& board, engine::Object* window)
            {
                // mOpenWindows is treated as a stack whose back is the top window. The empty test
                // has to come first, because back() on an empty container is undefined behaviour.
                // Windows are compared by object identity, so a call for one that is lower in the
                // stack, or not in it, does nothing. With a build window opened first and a sell
                // window over it, the build window's close button is ignored and the sell window's
                // goes through.
                if (!board.mOpenWindows.empty() && board.mOpenWindows.back().Get() == window)
                {
                    // The argument is the number of open windows, not a zero-based index: with
                    // three open, the call passes 3 while the top window is at index 2. The test
                    // above ensures that it is at least 1. The cast turns the container's unsigned
                    // size into the int passed here. Changing this to size() - 1 would shift the
                    // meaning of the argument for OnCloseBoardWindow.
                    board.OnCloseBoardWindow(static_cast<int>(board.mOpenWindows.size()));
                }
            });
    // The amount handlers come in pairs, one for the money sent and one for the money asked for,
    // and the naming is not uniform: the fields use Ask, the step buttons use Request, and the
    // sliders are just numbered. The strings have to keep these spellings, since scene data refers
    // to them. OnShowBoard and OnHideBoard are also registered for AuctionHouse below; the two
    // pairs stay apart because a method name belongs to the component it is registered on.
    registry.Extend<TradeController>()
        .Method("OnSlider1Change", &TradeController::OnSlider1Change)
        .Method("OnSlider2Change", &TradeController::OnSlider2Change)
        .Method("OnEditSendField", &TradeController::OnEditSendField)
        .Method("OnEditAskField", &TradeController::OnEditAskField)
        .Method("OnDecreaseSendAmount", &TradeController::OnDecreaseSendAmount)
        .Method("OnIncreaseSendAmount", &TradeController::OnIncreaseSendAmount)
        .Method("OnDecreaseRequestAmount", &TradeController::OnDecreaseRequestAmount)
        .Method("OnIncreaseRequestAmount", &TradeController::OnIncreaseRequestAmount)
        .Method("OnShowBoard", &TradeController::OnShowBoard)
        .Method("OnHideBoard", &TradeController::OnHideBoard)
        .Method("LoadPreviousTrade", &TradeController::LoadPreviousTrade)
        .Method("LoadNextTrade", &TradeController::LoadNextTrade)
        .Method("OnSelectSendMoney", &TradeController::OnSelectSendMoney)
        .Method("OnSelectAskMoney", &TradeController::OnSelectAskMoney)
        .Method("OnCancelTrade", &TradeController::OnCancelTrade)
        .Method("OnOffer", &TradeController::OnOffer)
        .Method("OnDeclineTradeOffer", &TradeController::OnDeclineTradeOffer)
        .Method("OnAcceptTradeOffer", &TradeController::OnAcceptTradeOffer);
    // Bid and Fold are not in this list although mBidButton and mFoldButton are fields of this
    // component: those two methods are registered on GameManager. A scene button that places a bid
    // by those names therefore has to target the game manager, while the controls that edit the
    // amount or switch to the board target this component. Moving a method from one class to the
    // other means moving its entry and changing the target in the scene as well.
    registry.Extend<AuctionHouse>()
        .Method("OnEditAuctionField", &AuctionHouse::OnEditAuctionField)
        .Method("OnSliderValueChange", &AuctionHouse::OnSliderValueChange)
        .Method("OnShowBoard", &AuctionHouse::OnShowBoard)
        .Method("OnHideBoard", &AuctionHouse::OnHideBoard);
    // The player is chosen by the method name and not by an argument, so there is one entry per
    // list from OnPlayer1CardList to OnPlayer6CardList. Supporting a seventh player would take a
    // new method, a new entry here and a button in the scene that names it. The numbers in the
    // names start at 1; take care when relating them to a zero-based index.
    registry.Extend<PlayerCardsController>()
        .Method("OnPlayer1CardList", &PlayerCardsController::OnPlayer1CardList)
        .Method("OnPlayer2CardList", &PlayerCardsController::OnPlayer2CardList)
        .Method("OnPlayer3CardList", &PlayerCardsController::OnPlayer3CardList)
        .Method("OnPlayer4CardList", &PlayerCardsController::OnPlayer4CardList)
        .Method("OnPlayer5CardList", &PlayerCardsController::OnPlayer5CardList)
        .Method("OnPlayer6CardList", &PlayerCardsController::OnPlayer6CardList)
        .Method("OnAddFriend", &PlayerCardsController::OnAddFriend);
    // From here on the same registry goes to the other component groups. These calls sit inside
    // Declare, so the once-per-registry check and the lock in RegisterGameComponents cover them
    // too, and they need no check of their own when reached this way. Coming last, they find the
    // components above already registered, along with their extensions, should a group want to
    // build on them.
    DeclareHudComponents(registry);
    DeclareResultComponents(registry);
    DeclareScreenComponents(registry);
    DeclareViewComponents(registry);
    // A new group of components needs a call in this sequence; writing and declaring its function
    // registers nothing by itself. A group that extends a component has to be called after the one
    // that registers it. When this call returns, Declare is finished and RegisterGameComponents
    // releases its lock, which lets a waiting thread see the complete set.
    DeclareRoomScreenComponents(registry);
}

} // namespace

} // namespace QBX::Tessera::Landvell
