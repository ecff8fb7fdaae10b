// The result and rematch screens, the saved badge, the standings rows and the small cosmetics,
// with their fields and the methods the scene's buttons call.
#include "scene/ResultComponents.h"

#include "engine/ComponentRegistry.h"
#include "match/GameManager.h"
#include "scene/CurrencyModifier.h"
#include "scene/GameSavedAnimator.h"
#include "scene/LoadingAnimator.h"
#include "scene/LogButtonColor.h"
#include "scene/LostGameController.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/ResetScrollView.h"
#include "scene/ScreenAnimator.h"
#include "scene/SettingsHandler.h"
#include "scene/TableLayoutGroupDuelLayout.h"
#include "scene/TitleAnimator.h"
#include "scene/UIAnimator.h"
#include "scene/UIManager.h"
#include "scene/WonGameController.h"

namespace QBX::Tessera::Landvell
{
namespace
{
// The fields both result panels share.
template <class T> void ResultFields(engine::ComponentType<T>& type)
{
    using R = ResultScreenController;
    // The pointers name members of ResultScreenController, so T has to be a type derived from it.
    // The strings are separate from the C++ names: renaming a member leaves its registered name as
    // it was until the string is changed too. The run state (onlineTimer, rematchFlag and the
    // pause times) is left out because the controller sets it itself. A layout vector that gets no
    // value keeps the header's zero, and Layout would then put its group at the local origin or
    // give the background a zero size.
    type.Field("mBackgroundVFX", &R::mBackgroundVFX)
        .Field("mDescription", &R::mDescription)
        .Field("m1stPlaceCircleColor", &R::m1stPlaceCircleColor)
        .Field("m1stPlaceStandingColor", &R::m1stPlaceStandingColor)
        .Field("m2ndPlaceCircleColor", &R::m2ndPlaceCircleColor)
        .Field("m2ndPlaceStandingColor", &R::m2ndPlaceStandingColor)
        .Field("m3rdPlaceCircleColor", &R::m3rdPlaceCircleColor)
        .Field("m3rdPlaceStandingColor", &R::m3rdPlaceStandingColor)
        .Field("mOtherPlaceCircleColor", &R::mOtherPlaceCircleColor)
        .Field("mOtherPlaceStandingColor", &R::mOtherPlaceStandingColor)
        .Field("mGame", &R::mGame)
        .Field("mRematchTimerLabel", &R::mRematchTimerLabel)
        .Field("mVFXParent", &R::mVFXParent)
        .Field("mButtonParent", &R::mButtonParent)
        .Field("mStandingsParent", &R::mStandingsParent)
        .Field("mBackgroundRect", &R::mBackgroundRect)
        .Field("m2PlayerVFXParentVect", &R::m2PlayerVFXParentVect)
        .Field("m3PlayerVFXParentVect", &R::m3PlayerVFXParentVect)
        .Field("m4PlayerVFXParentVect", &R::m4PlayerVFXParentVect)
        .Field("m5PlayerVFXParentVect", &R::m5PlayerVFXParentVect)
        .Field("m6PlayerVFXParentVect", &R::m6PlayerVFXParentVect)
        .Field("m2PlayerButtonParent", &R::m2PlayerButtonParent)
        .Field("m3PlayerButtonParent", &R::m3PlayerButtonParent)
        .Field("m4PlayerButtonParent", &R::m4PlayerButtonParent)
        .Field("m5PlayerButtonParent", &R::m5PlayerButtonParent)
        .Field("m6PlayerButtonParent", &R::m6PlayerButtonParent)
        .Field("m2PlayerStandingsParent", &R::m2PlayerStandingsParent)
        .Field("m3PlayerStandingsParent", &R::m3PlayerStandingsParent)
        .Field("m4PlayerStandingsParent", &R::m4PlayerStandingsParent)
        .Field("m5PlayerStandingsParent", &R::m5PlayerStandingsParent)
        .Field("m6PlayerStandingsParent", &R::m6PlayerStandingsParent)
        .Field("m2PlayerBackgroundRect", &R::m2PlayerBackgroundRect)
        .Field("m3PlayerBackgroundRect", &R::m3PlayerBackgroundRect)
        .Field("m4PlayerBackgroundRect", &R::m4PlayerBackgroundRect)
        .Field("m5PlayerBackgroundRect", &R::m5PlayerBackgroundRect)
        .Field("m6PlayerBackgroundRect", &R::m6PlayerBackgroundRect)
        .Field("m2PlayerVFXParentVect_Halvane", &R::m2PlayerVFXParentVect_Halvane)
        .Field("m3PlayerVFXParentVect_Halvane", &R::m3PlayerVFXParentVect_Halvane)
        .Field("m4PlayerVFXParentVect_Halvane", &R::m4PlayerVFXParentVect_Halvane)
        .Field("m5PlayerVFXParentVect_Halvane", &R::m5PlayerVFXParentVect_Halvane)
        .Field("m6PlayerVFXParentVect_Halvane", &R::m6PlayerVFXParentVect_Halvane)
        .Field("m2PlayerButtonParent_Halvane", &R::m2PlayerButtonParent_Halvane)
        .Field("m3PlayerButtonParent_Halvane", &R::m3PlayerButtonParent_Halvane)
        .Field("m4PlayerButtonParent_Halvane", &R::m4PlayerButtonParent_Halvane)
        .Field("m5PlayerButtonParent_Halvane", &R::m5PlayerButtonParent_Halvane)
        .Field("m6PlayerButtonParent_Halvane", &R::m6PlayerButtonParent_Halvane)
        .Field("m2PlayerStandingsParent_Halvane", &R::m2PlayerStandingsParent_Halvane)
        .Field("m3PlayerStandingsParent_Halvane", &R::m3PlayerStandingsParent_Halvane)
        .Field("m4PlayerStandingsParent_Halvane", &R::m4PlayerStandingsParent_Halvane)
        .Field("m5PlayerStandingsParent_Halvane", &R::m5PlayerStandingsParent_Halvane)
        .Field("m6PlayerStandingsParent_Halvane", &R::m6PlayerStandingsParent_Halvane)
        .Field("m2PlayerBackgroundRect_Halvane", &R::m2PlayerBackgroundRect_Halvane)
        .Field("m3PlayerBackgroundRect_Halvane", &R::m3PlayerBackgroundRect_Halvane)
        .Field("m4PlayerBackgroundRect_Halvane", &R::m4PlayerBackgroundRect_Halvane)
        .Field("m5PlayerBackgroundRect_Halvane", &R::m5PlayerBackgroundRect_Halvane)
        .Field("m6PlayerBackgroundRect_Halvane", &R::m6PlayerBackgroundRect_Halvane)
        .Method("StartRematchTimer", &R::StartRematchTimer)
        .Method("OnRematchTimer", &R::OnRematchTimer)
        .Method("StopRematch", &R::StopRematch)
        .Method("ShowVFX", &R::ShowVFX)
        .Method("HideVFX", &R::HideVFX);
}
} // namespace

// Register introduces a type under a name, while Extend adds fields to UIManager, whose list is
// spread over several functions. The field and method strings are what a scene refers to, so a
// member that is not named here cannot be wired through this function's registrations.
void DeclareResultComponents(engine::ComponentRegistry& registry)
{
    // ResultFields takes the type description by non-const reference, so it is held in a named
    // variable here; the plainer components below chain their fields straight off the call.
    auto won = registry.Register<WonGameController>("WonGameController");
    // These four effects belong to the winning panel alone. What both panels need goes into
    // ResultFields instead, so that it cannot be added to one and forgotten on the other.
    won.Field("mYouWonVFX", &WonGameController::mYouWonVFX)
        .Field("mConfetti1", &WonGameController::mConfetti1)
        .Field("mConfetti2", &WonGameController::mConfetti2)
        .Field("mSunrayVFX", &WonGameController::mSunrayVFX);
    // T is deduced as WonGameController, so the inherited colours, layout vectors and countdown
    // methods are registered on the derived type, next to its own effects.
    ResultFields(won);
    // The losing panel repeats the same two steps: its own fields first, then the shared ones.
    auto lost = registry.Register<LostGameController>("LostGameController");
    lost.Field("mYouLostVFX", &LostGameController::mYouLostVFX);
    // This second use of the template gives the losing panel the same field and method names as
    // the winning one, so a button wired to StopRematch, for example, uses one name on both.
    ResultFields(lost);

    // Three vectors and the transform they are for make up the whole entry. No method is declared,
    // so a scene button cannot start this animation through the names given here.
    registry.Register<GameSavedAnimator>("GameSavedAnimator")
        .Field("mTransform", &GameSavedAnimator::mTransform)
        .Field("mVectZero", &GameSavedAnimator::mVectZero)
        .Field("mVectOne", &GameSavedAnimator::mVectOne)
        .Field("mVectTwo", &GameSavedAnimator::mVectTwo);

    // One standings row. It registers no place colours: those are fields of the result panels,
    // where CircleColor and StandingColor pick them by placing. The colours listed here tell the
    // local player's row from a remote one.
    registry.Register<EndGamePlayerProfileHandler>("EndGamePlayerProfileHandler")
        .Field("mCircleBackground", &EndGamePlayerProfileHandler::mCircleBackground)
        .Field("mStandingLabel", &EndGamePlayerProfileHandler::mStandingLabel)
        .Field("mProfilePicture", &EndGamePlayerProfileHandler::mProfilePicture)
        .Field("mPawnPart1", &EndGamePlayerProfileHandler::mPawnPart1)
        .Field("mNameTagImage", &EndGamePlayerProfileHandler::mNameTagImage)
        .Field("mNameLabel", &EndGamePlayerProfileHandler::mNameLabel)
        .Field("mYouIndicator", &EndGamePlayerProfileHandler::mYouIndicator)
        .Field("mBackground", &EndGamePlayerProfileHandler::mBackground)
        .Field("mYourPlayerColor", &EndGamePlayerProfileHandler::mYourPlayerColor)
        .Field("mRemotePlayerColor", &EndGamePlayerProfileHandler::mRemotePlayerColor)
        .Field("mColorWhite", &EndGamePlayerProfileHandler::mColorWhite);

    // DeclareRoomScreenComponents extends the same type with the room screens. The two lists have
    // no name in common, and a new UIManager field should go into one of them, not both.
    registry.Extend<UIManager>()
        .Field("mEndGamePlayerProfile", &UIManager::mEndGamePlayerProfile)
        .Field("mRematchScreen", &UIManager::mRematchScreen);

    // Cosmetics.
    registry.Register<ScreenAnimator>("ScreenAnimator")
        .Field("mTarget", &ScreenAnimator::mTarget)
        .Field("mAdditionalVector", &ScreenAnimator::mAdditionalVector)
        .Field("mTimer", &ScreenAnimator::mTimer)
        .Field("mGame", &ScreenAnimator::mGame)
        .Method("StartTransition", &ScreenAnimator::StartTransition)
        .Method("EndTransition", &ScreenAnimator::EndTransition)
        .Method("ExitAnimation", &ScreenAnimator::ExitAnimation);
    // Each setting has one on and off pair but two status fields, one for the title screen and one
    // for the pause screen. A further screen that shows the settings would need its own two status
    // fields registered here.
    registry.Register<SettingsHandler>("SettingsHandler")
        .Field("mBGOn", &SettingsHandler::mBGOn)
        .Field("mBGOff", &SettingsHandler::mBGOff)
        .Field("mSFXOn", &SettingsHandler::mSFXOn)
        .Field("mSFXOff", &SettingsHandler::mSFXOff)
        .Field("mTitleScreen_BGStatus", &SettingsHandler::mTitleScreen_BGStatus)
        .Field("mTitleScreen_SFXStatus", &SettingsHandler::mTitleScreen_SFXStatus)
        .Field("mPauseScreen_BGStatus", &SettingsHandler::mPauseScreen_BGStatus)
        .Field("mPauseScreen_SFXStatus", &SettingsHandler::mPauseScreen_SFXStatus)
        .Method("ToggleMusic", &SettingsHandler::ToggleMusic)
        .Method("ToggleSFX", &SettingsHandler::ToggleSFX);
    // Effects and start methods pair up one to one, a pair for each way to play. Adding a way to
    // play means adding both the field and the method, here and in TitleAnimator.
    registry.Register<TitleAnimator>("TitleAnimator")
        .Field("mVSComputerVFX", &TitleAnimator::mVSComputerVFX)
        .Field("mPassDeviceVFX", &TitleAnimator::mPassDeviceVFX)
        .Field("mOnlineMultiplayerVFX", &TitleAnimator::mOnlineMultiplayerVFX)
        .Field("mPlayWithFriendsVFX", &TitleAnimator::mPlayWithFriendsVFX)
        .Method("StartVsComputerVFX", &TitleAnimator::StartVsComputerVFX)
        .Method("StartPassDeviceVFX", &TitleAnimator::StartPassDeviceVFX)
        .Method("StartOnlineMultiplayerVFX", &TitleAnimator::StartOnlineMultiplayerVFX)
        .Method("StartPlayWithFriendsVFX", &TitleAnimator::StartPlayWithFriendsVFX);
    // The button to animate is an argument of the call, not a field, so one UIAnimator can serve
    // several buttons with the same two vectors and timers. The lambda fixes the call to a single
    // object pointer, which keeps overloads or default arguments of AnimateButton out of the
    // registration.
    registry.Register<UIAnimator>("UIAnimator")
        .Field("mVectButtonMid", &UIAnimator::mVectButtonMid)
        .Field("mVectButtonFinal", &UIAnimator::mVectButtonFinal)
        .Field("mMidPointTimer", &UIAnimator::mMidPointTimer)
        .Field("mFinalPointTimer", &UIAnimator::mFinalPointTimer)
        .CallWith<engine::Object*>("AnimateButton",
                                   [](UIAnimator& a, engine::Object* button) { a.AnimateButton(button); });
    // Disable is the one method a scene can call by name; no matching start method is registered.
    registry.Register<LoadingAnimator>("LoadingAnimator")
        .Field("mTrans", &LoadingAnimator::mTrans)
        .Field("mStartPoint", &LoadingAnimator::mStartPoint)
        .Field("mAddRotation", &LoadingAnimator::mAddRotation)
        .Method("Disable", &LoadingAnimator::Disable);
    // Registered by name alone, with no field to set and no method to call.
    registry.Register<CurrencyModifier>("CurrencyModifier");
    // The field may stay unset: OnEnabled then takes the scroll view on the component's own
    // object. Set it when the scroll view sits on another object.
    registry.Register<ResetScrollView>("ResetScrollView").Field("scrollRect", &ResetScrollView::scrollRect);
    // Both fields are plain members, so member pointers are enough here, unlike the nested
    // settings of the table layout below.
    registry.Register<LogButtonColor>("LogButtonColor")
        .Field("mButtonImage", &LogButtonColor::mButtonImage)
        .Field("mButtonColor", &LogButtonColor::mButtonColor);
    using Table = TableLayoutGroupDuelLayout;
    // A member pointer cannot reach inside portraitSetting or landscapeSetting, so those values
    // are declared with At and a function that returns the nested member. The "auto&" return type
    // matters: with a plain auto the function would return a copy, and a value written through it
    // would be lost. The dotted strings are ordinary names that mirror the nesting. Both
    // orientations carry the same four entries, so a new setting needs one At for portrait and one
    // for landscape.
    registry.Register<Table>("TableLayoutGroupDuelLayout")
        .Field("mTable", &Table::mTable)
        .At(
            "portraitSetting.columnSizes", [](Table & t) -> auto& { return t.portraitSetting.columnSizes; })
        .At(
            "portraitSetting.columnSpace", [](Table & t) -> auto& { return t.portraitSetting.columnSpace; })
        .At(
            "portraitSetting.rowSpace", [](Table & t) -> auto& { return t.portraitSetting.rowSpace; })
        .At(
            "portraitSetting.rowHeight", [](Table & t) -> auto& { return t.portraitSetting.rowHeight; })
        .At(
            "landscapeSetting.columnSizes", [](Table & t) -> auto& { return t.landscapeSetting.columnSizes; })
        .At(
            "landscapeSetting.columnSpace", [](Table & t) -> auto& { return t.landscapeSetting.columnSpace; })
        .At(
            "landscapeSetting.rowSpace", [](Table & t) -> auto& { return t.landscapeSetting.rowSpace; })
        .At(
            "landscapeSetting.rowHeight", [](Table & t) -> auto& { return t.landscapeSetting.rowHeight; });
}
} // namespace QBX::Tessera::Landvell
