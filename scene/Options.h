#pragma once
// The fourteen decision buttons, a plain record of scene references. The scene binds each tap to its
// game-controller request.
#include "engine/Object.h"

namespace QBX::Tessera::Landvell
{
class Options
{
  public:
    engine::Ref<engine::Object> mBuySiteButton;
    engine::Ref<engine::Object> mBuyStationButton;
    engine::Ref<engine::Object> mBuyUtilityButton;
    engine::Ref<engine::Object> mAuctionButton;
    engine::Ref<engine::Object> mPayFineButton;
    engine::Ref<engine::Object> mTakeAChance;
    engine::Ref<engine::Object> mPay100FineButton;
    engine::Ref<engine::Object> mUseCardButton;
    engine::Ref<engine::Object> mRollForDouble;
    engine::Ref<engine::Object> mRedeemAllMortgagedTiles;
    engine::Ref<engine::Object> mKeepItMortgaged;
    engine::Ref<engine::Object> mDeclareBankruptcy;
    engine::Ref<engine::Object> mRepayDebt;
    engine::Ref<engine::Object> mTurnComplete;
};
} // namespace QBX::Tessera::Landvell
