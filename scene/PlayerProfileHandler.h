/*
 * Declares two groups of widget references with the operations that repaint them. The seat tab is
 * told of events one at a time and remembers just its two clip listeners between calls. The
 * standings row takes all its values at once and is made to be copied from a template.
 */
#pragma once
// One seat's tab in the heads-up display (PlayerProfileHandler) and one row of the final standings
// (EndGamePlayerProfileHandler). Neither holds match state: the screen manager fills them and the
// match calls their money, turn and game-over operations.
#include "engine/ClipPlayer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

#include <string>

// OnActivePlayer and OnInactivePlayer each set the whole look for their state and toggle nothing,
// so repeated calls do no harm. Each money call shows its clip, and the matching AnimComplete
// method hides it.
class PlayerProfileHandler : public engine::Component
{
  public:
    engine::Ref<engine::Object> mProfileObject;
    engine::Ref<engine::Image> mNameTab;
    engine::Ref<engine::Label> mNameLabel;
    engine::Ref<engine::Image> mPawnPart1;
    engine::Ref<engine::Object> mTurnIndicator;
    // SetFill changes this image's fill, and both turn changes put it back to 1.
    engine::Ref<engine::Image> mTurn;
    engine::Ref<engine::Image> mProfilePicture;
    engine::Ref<engine::Label> mMoneyLabel;
    engine::Ref<engine::Object> mGameOverIndicator;
    engine::Ref<engine::Label> mGameOverReasonText;
    engine::Ref<engine::ClipPlayer> mEarnedMoney;
    engine::Ref<engine::ClipPlayer> mSpentMoney;
    engine::Ref<engine::Image> mBackground;
    engine::Ref<engine::Image> mOutlineSprite;

    // The two names without a suffix are the base look, set first for every skin. Suffixes _Skin2
    // to _Skin6 belong to Halvane, Ravenor, Quarnet, Velmora and Tarskel, in that order.
    std::string mActiveBackgroundImage;
    std::string mInactiveBackgroundImage;
    std::string mActiveBackgroundImage_Skin2;
    std::string mActiveBackgroundImage_Skin3;
    std::string mActiveBackgroundImage_Skin4;
    std::string mActiveBackgroundImage_Skin5;
    std::string mActiveBackgroundImage_Skin6;
    std::string mInactiveBackgroundImage_Skin2;
    std::string mInactiveBackgroundImage_Skin3;
    std::string mInactiveBackgroundImage_Skin4;
    std::string mInactiveBackgroundImage_Skin5;
    std::string mInactiveBackgroundImage_Skin6;

    engine::Color colorWhite = engine::Color::White();
    // Quarnet's outline on an active tab; on an inactive one the outline takes mUnselectedColor,
    // while colorInactive goes to the background.
    engine::Color colorActive = engine::Color::White();
    engine::Color colorInactive = engine::Color::White();
    engine::Color mUnselectedColor = engine::Color::White();
    engine::Color mSelectedColor_Skin5 = engine::Color::White();
    engine::Color mUnselectedColor_Skin5 = engine::Color::White();
    // Velmora's money colours, which replace the two general money label colours after the base
    // pass.
    engine::Color mSelectedTextColor_Skin5 = engine::Color::White();
    engine::Color mUnselectedTextColor_Skin5 = engine::Color::White();
    engine::Color mActiveMoneyLabelColor = engine::Color::White();
    engine::Color mInactiveMoneyLabelColor = engine::Color::White();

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
    void ApplyLook(bool active);
    // Ids of the stop listeners attached to the two clips. PlayClip reads 0 as "none yet" and then
    // removes nothing.
    int mEarnListener = 0;
    int mSpendListener = 0;
};

// Each Ref declared here needs its line in OnCloned, or a copied row would go on writing to the
// template's widget.
class EndGamePlayerProfileHandler : public engine::Cloneable<EndGamePlayerProfileHandler>
{
  public:
    engine::Ref<engine::Image> mCircleBackground;
    engine::Ref<engine::Label> mStandingLabel;
    engine::Ref<engine::Image> mProfilePicture;
    engine::Ref<engine::Image> mPawnPart1;
    engine::Ref<engine::Image> mNameTagImage;
    engine::Ref<engine::Label> mNameLabel;
    engine::Ref<engine::Object> mYouIndicator;
    engine::Ref<engine::Image> mBackground;
    // This and the next colour are read for Halvane alone, to tint the row's background.
    engine::Color mYourPlayerColor = engine::Color::White();
    engine::Color mRemotePlayerColor = engine::Color::White();
    engine::Color mColorWhite = engine::Color::White();

    void SetProperties(engine::Color circleColor, const std::string& standing, engine::Color standingColor,
                       const std::string& photo, bool isLocalPlayer, engine::Color playerColor,
                       const std::string& name);

    void OnCloned(const engine::CloneMap& map) override;
};
