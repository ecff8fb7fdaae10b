/*
 * Groups the references through which the board reaches its windows, buttons, labels and images,
 * and has no behaviour of its own. Board carries one as mBoardUI. The component registration lists
 * the members under dotted keys such as mBoardUI.mLogWindow, and those keys are how scene data
 * names them.
 */
#pragma once
// The board's widget references, all supplied by the scene.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace QBX::Tessera::Landvell
{
// Derives from nothing and is not registered as a component, so a new member needs its own At
// entry in Board's registration; without one there is no key to fill it by.
class BoardUI
{
  public:
    engine::Ref<engine::Label> mTipLabel;
    // Board registers a direct field with this same name; the mBoardUI. prefix keeps the two keys
    // apart.
    engine::Ref<engine::Object> mBoardRectTransform;
    engine::Ref<engine::Object> mLogWindow;
    engine::Ref<engine::Object> mTradeOfferWindow;
    engine::Ref<engine::Object> mTradeDecisionWindow;
    engine::Ref<engine::Object> mPlayerCardsWindow;
    engine::Ref<engine::Object> mAuctionHouseWindow;
    engine::Ref<engine::Object> mForSaleWindow;
    engine::Ref<engine::Object> mMortgageWindow;
    engine::Ref<engine::Object> mRedeemWindow;
    engine::Ref<engine::Object> mPayOrTakeChanceWindow;
    engine::Ref<engine::Object> mBuildWindow;
    engine::Ref<engine::Object> mSellWindow;
    engine::Ref<engine::Object> mInJailWindow;
    engine::Ref<engine::Object> mTradedMortgagedAssetsWindow;
    engine::Ref<engine::Object> mInvalidTradeWindow;
    engine::Ref<engine::Object> mInsufficientMoneyWindow;
    engine::Ref<engine::Object> mBankruptcyOrRepayWindow;
    engine::Ref<engine::Object> mChatWindow;
    engine::Ref<engine::Image> mLocalPlayerIndicator;
    engine::Ref<engine::Object> mHiddenParent;
    engine::Ref<engine::Object> mPreviewParent;
    engine::Ref<engine::Object> mForSaleParent;
    engine::Ref<engine::Object> mMenuButton;
    engine::Ref<engine::Button> mBuildButton;
    engine::Ref<engine::Button> mSellButton;
    engine::Ref<engine::Button> mMortgageButton;
    engine::Ref<engine::Button> mRedeemButton;
    engine::Ref<engine::Button> mTradeButton;
    engine::Ref<engine::Button> mLogButton;
    engine::Ref<engine::Button> mChatButton;
    engine::Ref<engine::Object> mRollObject;
    engine::Ref<engine::Image> mInJailPiece;
    engine::Ref<engine::Image> mTradedMortgagePiece;
    engine::Ref<engine::Image> mTradedMortgageNameTab;
    engine::Ref<engine::Label> mTradedMortgageNameLabel;
    engine::Ref<engine::Label> mTradedMortgageCostLabel;
    engine::Ref<engine::Object> mInitGameScreen;
    engine::Ref<engine::Label> mInitLoadingText;
    // The spelling is repeated in the key mBoardUI.mCommuntyCards. Renaming the member means
    // editing its accessor, while changing the key also affects scene data that uses it.
    engine::Ref<engine::Object> mCommuntyCards;
    engine::Ref<engine::Object> mChanceCards;
    engine::Ref<engine::Object> mDiceVFX;
    engine::Ref<engine::Label> mForSaleCost;
    engine::Ref<engine::Object> mForSaleOtherOverlay;
    engine::Ref<engine::Object> mBoardBackgroundTransform;
    engine::Ref<engine::Object> mBankCardList;
    engine::Ref<engine::Object> mSettingUpBoard;
    engine::Ref<engine::Object> mForSaleOtherOverlay1;
};
} // namespace QBX::Tessera::Landvell
