// The fields of the title, profile, seat-count, pause, settings and help screens, and the
// methods their buttons call.
#include "scene/ScreenComponents.h"

#include "match/GameManager.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/ProfileHandler.h"
#include "scene/SelectPlayerController.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"

namespace QBX::Tessera::Landvell
{
// Each entry pairs a text name with a member pointer. The two sides fail differently when changed:
// renaming a C++ member stops this function from compiling until its pointer is updated, but a
// changed string still compiles and no longer matches scene files that use the old one. Keep the
// strings stable even when the member behind them is renamed.
void DeclareScreenComponents(engine::ComponentRegistry& registry)
{
    // Extend takes no type name, where each Register call below gives one: this block adds members
    // to UIManager's declaration. The names must be copied exactly, since they do not follow one
    // pattern: the field is "mHelpWindow2", but the methods are "OpenHelp2Window" and
    // "CloseHelp2Window". The continue button of the new-or-continue screen is not served from
    // here; its method is OnContinue on SelectPlayerController, while OnNewGame and
    // CloseNewOrContinue are declared on UIManager.
    registry.Extend<UIManager>()
        .Field("mProfileHandler", &UIManager::mProfileHandler)
        .Field("mSelectPlayerController", &UIManager::mSelectPlayerController)
        .Field("mPlayFab", &UIManager::mPlayFab)
        .Field("mExitGameScreen", &UIManager::mExitGameScreen)
        .Field("mProfileScreen", &UIManager::mProfileScreen)
        .Field("mProfileCreateScreen", &UIManager::mProfileCreateScreen)
        .Field("mNoInternetScreen", &UIManager::mNoInternetScreen)
        .Field("mSettingsScreen", &UIManager::mSettingsScreen)
        .Field("mLatestBuildScreen", &UIManager::mLatestBuildScreen)
        .Field("mPhotonUpdateScreen", &UIManager::mPhotonUpdateScreen)
        .Field("mHelpWindow", &UIManager::mHelpWindow)
        .Field("mHelpWindow2", &UIManager::mHelpWindow2)
        .Field("mLeaveMMScreen", &UIManager::mLeaveMMScreen)
        .Field("mLeavePostGame", &UIManager::mLeavePostGame)
        .Field("mOnlineNotAvailableScreen", &UIManager::mOnlineNotAvailableScreen)
        .Field("mTitleProfileName", &UIManager::mTitleProfileName)
        .Field("mTitleProfilePhoto", &UIManager::mTitleProfilePhoto)
        .Field("mEditProfileButton", &UIManager::mEditProfileButton)
        .Field("mProfileBackButtonObject", &UIManager::mProfileBackButtonObject)
        .Field("mStorePageAddress", &UIManager::mStorePageAddress)
        .Field("mMusicSwitchLabels", &UIManager::mMusicSwitchLabels)
        .Field("mSoundSwitchLabels", &UIManager::mSoundSwitchLabels)
        .Field("mDefaultAvatar", &UIManager::mDefaultAvatar)
        .Method("ShowSetupProfile", &UIManager::ShowSetupProfile)
        .Method("OnSetupProfile", &UIManager::OnSetupProfile)
        .Method("OnEditProfile", &UIManager::OnEditProfile)
        .Method("BackFromNoInternet", &UIManager::BackFromNoInternet)
        .Method("StartSingleplayer", &UIManager::StartSingleplayer)
        .Method("OnNewGame", &UIManager::OnNewGame)
        .Method("CloseNewOrContinue", &UIManager::CloseNewOrContinue)
        .Method("StartLocalMultiplayer", &UIManager::StartLocalMultiplayer)
        .Method("StartOnlineMultiplayer", &UIManager::StartOnlineMultiplayer)
        .Method("StartPrivateOnlineMultiplayer", &UIManager::StartPrivateOnlineMultiplayer)
        .Method("CloseOnlineNotAvailable", &UIManager::CloseOnlineNotAvailable)
        .Method("OnBackFromVersusPlayer", &UIManager::OnBackFromVersusPlayer)
        .Method("OnMenuButton", &UIManager::OnMenuButton)
        .Method("OnBackFromPause", &UIManager::OnBackFromPause)
        .Method("OnSettingsMenu", &UIManager::OnSettingsMenu)
        .Method("OnBackFromSettings", &UIManager::OnBackFromSettings)
        .Method("OpenHelpWindow", &UIManager::OpenHelpWindow)
        .Method("CloseHelpWindow", &UIManager::CloseHelpWindow)
        .Method("OpenHelp2Window", &UIManager::OpenHelp2Window)
        .Method("CloseHelp2Window", &UIManager::CloseHelp2Window)
        .Method("OnToggleMusic", &UIManager::OnToggleMusic)
        .Method("OnToggleSFX", &UIManager::OnToggleSFX)
        .Method("HideLatestBuildMessage", &UIManager::HideLatestBuildMessage)
        .Method("UpdateGame", &UIManager::UpdateGame)
        .Method("OnHidePhotonUpdate", &UIManager::OnHidePhotonUpdate)
        .Method("OnQuitGame", &UIManager::OnQuitGame)
        .Method("OnHideQuitDialog", &UIManager::OnHideQuitDialog)
        .Method("OnBackFromGuestSetup", &UIManager::OnBackFromGuestSetup)
        .Method("OnLeaveGame", &UIManager::OnLeaveGame)
        .Method("OnLeavePostGame", &UIManager::OnLeavePostGame)
        .Method("CancelLeavePostGame", &UIManager::CancelLeavePostGame);

    // sliderValue is left out because the component works it out itself: OnEnabled loads it from
    // the preferences and UpdateSlider overwrites it from the slider, so a value set in a scene
    // would be lost. mGame matters most among the fields, as OnPlay and OnContinue launch nothing
    // while it is null. UpdateSlider has to be callable by name so that a moved slider can refresh
    // the count and its label.
    registry.Register<SelectPlayerController>("SelectPlayerController")
        .Field("playerSlider", &SelectPlayerController::playerSlider)
        .Field("playerText", &SelectPlayerController::playerText)
        .Field("mPlayText", &SelectPlayerController::mPlayText)
        .Field("mGame", &SelectPlayerController::mGame)
        .Field("mUIManager", &SelectPlayerController::mUIManager)
        .Method("UpdateSlider", &SelectPlayerController::UpdateSlider)
        .Method("OnPlay", &SelectPlayerController::OnPlay)
        .Method("OnContinue", &SelectPlayerController::OnContinue);

    // The selected and unselected colours are declared twice, once plain and once with the
    // _Halvane ending, as four independent fields; setting one pair leaves the other as it was.
    // mID is a field too, so each instance in a scene can carry its own value. OnPPClick is the
    // sole method offered by name.
    registry.Register<ProfileController>("ProfileController")
        .Field("mProfilePicture", &ProfileController::mProfilePicture)
        .Field("mProfileBorder", &ProfileController::mProfileBorder)
        .Field("mSelectedColor", &ProfileController::mSelectedColor)
        .Field("mUnSelectedColor", &ProfileController::mUnSelectedColor)
        .Field("mSelectedColor_Halvane", &ProfileController::mSelectedColor_Halvane)
        .Field("mUnSelectedColor_Halvane", &ProfileController::mUnSelectedColor_Halvane)
        .Field("mID", &ProfileController::mID)
        .Method("OnPPClick", &ProfileController::OnPPClick);

    // ProfileHandler and UIManager point at each other, through mUIManager here and
    // mProfileHandler above. They are separate fields, so filling one does not fill the other, and
    // a scene that needs both directions has to set both. The same goes for mPlayFab, which each
    // of the two classes declares for itself.
    registry.Register<ProfileHandler>("ProfileHandler")
        .Field("mUIManager", &ProfileHandler::mUIManager)
        .Field("mPlayFab", &ProfileHandler::mPlayFab)
        .Field("mSelectedProfileImage", &ProfileHandler::mSelectedProfileImage)
        .Field("mNameInputField", &ProfileHandler::mNameInputField)
        .Field("mLoginButton", &ProfileHandler::mLoginButton)
        .Field("mLogoutButton", &ProfileHandler::mLogoutButton)
        .Field("mAttachedToFB", &ProfileHandler::mAttachedToFB)
        .Field("mGuestPicturesScroll", &ProfileHandler::mGuestPicturesScroll)
        .Field("mProfilePictureList", &ProfileHandler::mProfilePictureList)
        .Field("mProfileObject", &ProfileHandler::mProfileObject)
        .Field("mInvalidName", &ProfileHandler::mInvalidName)
        .Field("mInvalidImage", &ProfileHandler::mInvalidImage)
        .Method("OnFacebookLogin", &ProfileHandler::OnFacebookLogin)
        .Method("OnDoneComplete", &ProfileHandler::OnDoneComplete)
        .Method("CloseInvalidName", &ProfileHandler::CloseInvalidName)
        .Method("CloseInvalidImage", &ProfileHandler::CloseInvalidImage);

    // Registered by name alone, with no fields or methods listed. A member added to the class
    // stays out of reach of scene files until it gets its own entry here.
    registry.Register<LocalPlayerProfile>("LocalPlayerProfile");
}
} // namespace QBX::Tessera::Landvell
