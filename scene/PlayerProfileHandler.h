#pragma once
// One seat's tab in the heads-up display.
#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

#include <string>

class PlayerProfileHandler : public engine::Component
{
  public:
    engine::Ref<engine::Object> mProfileObject;
    engine::Ref<engine::Label> mNameLabel;
    engine::Ref<engine::Image> mNameTab;
    engine::Ref<engine::Image> mPawnPart1;
    engine::Ref<engine::Image> mProfilePicture;
    engine::Ref<engine::Label> mMoneyLabel;
    engine::Ref<engine::Object> mGameOverIndicator;
    engine::Ref<engine::Label> mGameOverReasonText;
    engine::Ref<engine::ClipPlayer> mMoneyEarnedAnim;
    engine::Ref<engine::ClipPlayer> mMoneySpentAnim;
    engine::Ref<engine::Image> mTurn;
    engine::Ref<engine::Object> mActiveIndicator;
    bool mIsActive = false;

    void OnBankrupt(const std::string& cause);
    void OnEarningMoney();
    void OnSpendingMoney();
    void EarntAnimComplete();
    void SpendAnimComplete();
    void SetFill(float fill);
    void OnActivePlayer();
    void OnInactivePlayer();

  private:
    void PlayClip(engine::ClipPlayer* clip, int& listener);
    int mEarnListener = 0;
    int mSpendListener = 0;
};
