#pragma once
// The profile screen: the guest pictures as cards to pick from, the name field and the done
// button that completes the set-up; and one picture card (ProfileController).
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

class PlayFabServiceManager;

namespace QBX::Tessera::Landvell
{
class UIManager;
class ProfileHandler;

class ProfileController : public engine::Cloneable<ProfileController>
{
  public:
    void OnCloned(const engine::CloneMap& map) override;
    engine::Ref<engine::Image> mProfilePicture;
    engine::Ref<engine::Image> mProfileBorder;
    engine::Color mSelectedColor{0.95f, 0.71f, 0.2f, 1.0f};
    engine::Color mUnSelectedColor{1, 1, 1, 0.0f};
    engine::Color mSelectedColor_Halvane{1.0f, 0.54f, 0.24f, 1.0f};
    engine::Color mUnSelectedColor_Halvane{1, 1, 1, 0.0f};
    ProfileHandler* mProfilePictureHandler = nullptr;
    int mID = 0;

    void SetProfilePicture(const std::string& sprite);
    void OnPPClick();
    void OnProfilePhotoSelect();
    void OnProfilePhotoDeselect();

    // As a remote slot of the matchmaking screen: the placeholder stands until a seat is found.
    engine::Ref<engine::Object> mSlotObject;
    bool mFoundPlayer = false;
    void StartFindingPlayer();
    void FoundPlayer();
    void PlayerLeft();
};

class ProfileHandler : public engine::Component
{
  public:
    static constexpr const char* kNoPicture = "-1";
    static constexpr int kShortestName = 3;

    UIManager* mUIManager = nullptr;
    PlayFabServiceManager* mPlayFab = nullptr;
    engine::Ref<engine::Image> mSelectedProfileImage;
    engine::Ref<engine::InputField> mNameInputField;
    engine::Ref<engine::Object> mLoginButton;
    engine::Ref<engine::Object> mLogoutButton;
    engine::Ref<engine::Object> mAttachedToFB;
    engine::Ref<engine::ScrollRect> mGuestPicturesScroll;
    engine::Ref<engine::Object> mProfilePictureList;
    engine::Ref<engine::Object> mProfileObject;
    engine::Ref<engine::Object> mInvalidName;
    engine::Ref<engine::Object> mInvalidImage;

    bool mIsFacebookLogin = false;
    std::string mName;
    std::string mID = kNoPicture;
    std::string mPhotoSprite;
    std::vector<std::string> mProfilePictures;
    int mCount = 0;
    std::vector<engine::Ref<ProfileController>> mProfileControllers;

    // Builds the picture cards once; the screen's first showing calls it.
    void Init();
    void LoadProfile(const std::string& name, const std::string& photo, const std::string& id,
                     const std::string& mode);
    void OnSelectProfilePicture(int id);
    void DeselectAll();
    void OnFacebookLogin();
    void OnDoneComplete();
    void InvalidName();
    void InvalidImage();
    void CloseInvalidName();
    void CloseInvalidImage();

  protected:
    void OnEnabled() override;

  private:
    void SetSocialControls(bool social);
    bool mBuilt = false;
};
} // namespace QBX::Tessera::Landvell
