/*
 * Lets a player pick a name and a picture, checks both and hands them to the screen manager and
 * the login service. Init builds one card for each offered picture; a click on a card comes back
 * through OnPPClick to OnSelectProfilePicture, which marks that card and stores its id and sprite.
 * LoadProfile sets the same state from saved values, and OnDoneComplete reads it. The state turns
 * on mID, which holds a card index as text for a guest, the id passed in for a Facebook profile,
 * or kNoPicture. The card class can also show a slot that waits for a player.
 */
#include "scene/ProfileHandler.h"

#include "common/LandvellConstants.h"
#include "engine/Invoke.h"
#include "engine/ui/Utf8.h"
#include "match/GameManager.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"
#include "ui/BadWordFilter.h"

#include <charconv>

namespace QBX::Tessera::Landvell
{
namespace
{
void Shown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

// Ravenor shares Halvane's border colours, so both skins answer true.
bool HalvaneColours()
{
    const auto skin = LandvellConstants::Skin;
    return skin == LandvellConstants::Skins::Halvane || skin == LandvellConstants::Skins::Ravenor;
}

// Cuts blanks from both ends and keeps those inside: " a b " becomes "a b". Text of blanks alone
// must return early, as there is no first character to cut from; past that test a last one surely
// exists.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A card index from stored text; -1 for text that names no card.
int CardIndex(const std::string& id, int count)
{
    int value = -1;
    // from_chars stops at the first character that is no digit, so the end is compared as well and
    // "3x" is refused. With a count of 5, "4" gives 4, while "5" and "-1" give -1.
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (error != std::errc() || end != id.data() + id.size() || value < 0 || value >= count)
    {
        return -1;
    }
    return value;
}
} // namespace

// ---- One card ----

void ProfileController::OnCloned(const engine::CloneMap& map)
{
    // Just the references into the card's own parts are remapped; Init gives each copy its id and
    // handler afterwards.
    mProfilePicture = map.Remap(mProfilePicture);
    mProfileBorder = map.Remap(mProfileBorder);
    mSlotObject = map.Remap(mSlotObject);
}

void ProfileController::SetProfilePicture(const std::string& sprite)
{
    if (mProfilePicture)
    {
        mProfilePicture->SetSprite(sprite);
    }
}

void ProfileController::OnPPClick()
{
    // A card without a handler ignores clicks.
    if (mProfilePictureHandler != nullptr)
    {
        mProfilePictureHandler->OnSelectProfilePicture(mID);
    }
}

void ProfileController::OnProfilePhotoSelect()
{
    if (mProfileBorder)
    {
        mProfileBorder->SetColor(HalvaneColours() ? mSelectedColor_Halvane : mSelectedColor);
    }
}

void ProfileController::OnProfilePhotoDeselect()
{
    if (mProfileBorder)
    {
        mProfileBorder->SetColor(HalvaneColours() ? mUnSelectedColor_Halvane : mUnSelectedColor);
    }
}

// Puts the slot object in the picture's place while a player is sought; FoundPlayer swaps them
// back.
void ProfileController::StartFindingPlayer()
{
    mFoundPlayer = false;
    if (mProfilePicture)
    {
        mProfilePicture->GetObject().SetActive(false);
    }
    if (mSlotObject)
    {
        mSlotObject->SetActive(true);
    }
}

void ProfileController::FoundPlayer()
{
    mFoundPlayer = true;
    if (mProfilePicture)
    {
        mProfilePicture->GetObject().SetActive(true);
    }
    if (mSlotObject)
    {
        mSlotObject->SetActive(false);
    }
}

void ProfileController::PlayerLeft()
{
    mFoundPlayer = false;
    if (mProfileBorder)
    {
        mProfileBorder->GetObject().SetActive(true);
    }
    if (mSlotObject)
    {
        mSlotObject->SetActive(true);
    }
}

// ---- The screen ----

void ProfileHandler::OnEnabled()
{
    Init();
}

void ProfileHandler::Init()
{
    // OnEnabled and LoadProfile both come here, and whichever is first builds the cards.
    // mUIManager must be set by then, because a later call does not read the pictures again.
    if (mBuilt)
    {
        return;
    }
    mBuilt = true;
    mIsFacebookLogin = false;
    if (mUIManager != nullptr)
    {
        mProfilePictures = mUIManager->mGuestPictures;
    }
    // The last guest picture gets no card.
    mCount = static_cast<int>(mProfilePictures.size()) - 1;
    if (mProfileObject && mProfilePictureList)
    {
        // Five pictures give four cards, 0 to 3. An empty list makes mCount -1 and the loop does
        // not run.
        for (int i = 0; i < mCount; ++i)
        {
            engine::Object* card = engine::Object::Instantiate(*mProfileObject, mProfilePictureList.Get());
            card->SetName("Picture" + std::to_string(i));
            card->SetActive(true);
            if (auto* controller = card->GetComponent<ProfileController>())
            {
                controller->SetProfilePicture(mProfilePictures[static_cast<std::size_t>(i)]);
                // The id is the picture's index in mProfilePictures; OnSelectProfilePicture relies
                // on this to match a card with its sprite.
                controller->mID = i;
                controller->mProfilePictureHandler = this;
                mProfileControllers.emplace_back(controller);
                // Listeners made in data would still call the template's card.
                if (auto* button = card->GetComponent<engine::Button>())
                {
                    engine::Ref<ProfileController> target(controller);
                    button->onClick.AddListener(
                        [target]
                        {
                            if (target)
                            {
                                target->OnPPClick();
                            }
                        });
                }
            }
        }
    }
    if (mSelectedProfileImage && mUIManager != nullptr)
    {
        mSelectedProfileImage->SetSprite(mUIManager->mDefaultAvatar);
    }
    engine::Ref<ProfileHandler> self(this);
    // If a profile is loaded before this call runs, its choice survives: DeselectAll passes over
    // the card whose id equals mID.
    engine::Invoke(*this, "DeselectAll", 0.0f,
                   [self]
                   {
                       if (self)
                       {
                           self->DeselectAll();
                       }
                   });
}

// A social profile brings its own name and photo, so the picture list and the name field are
// locked while one is in use.
void ProfileHandler::SetSocialControls(bool social)
{
    Shown(mLoginButton, !social);
    Shown(mLogoutButton, social);
    Shown(mAttachedToFB, social);
    if (mGuestPicturesScroll)
    {
        mGuestPicturesScroll->SetEnabled(!social);
    }
    if (mNameInputField)
    {
        mNameInputField->SetInteractable(!social);
    }
}

void ProfileHandler::LoadProfile(const std::string& name, const std::string& photo, const std::string& id,
                                 const std::string& mode)
{
    // The cards must exist before an id can be checked against mCount and a card marked.
    Init();
    mName = name;
    mPhotoSprite = photo;
    if (mNameInputField)
    {
        // Set without notification, so that loading a name does not count as the player typing
        // one.
        mNameInputField->SetTextWithoutNotify(name);
    }
    mID = id;
    // A mode other than "Facebook" is handled as a guest profile.
    if (mode == "Facebook")
    {
        mIsFacebookLogin = true;
        if (mSelectedProfileImage)
        {
            mSelectedProfileImage->SetSprite(photo);
        }
        SetSocialControls(true);
        return;
    }
    mIsFacebookLogin = false;
    // A stored id that names no card (the last picture, or no number) leaves the picture as none.
    const int card = CardIndex(id, mCount);
    if (card >= 0)
    {
        OnSelectProfilePicture(card);
    }
    else
    {
        // mID still holds the stored text here. It matches no card, so every border is cleared.
        DeselectAll();
        mID = kNoPicture;
        mPhotoSprite.clear();
        if (mSelectedProfileImage && mUIManager != nullptr)
        {
            mSelectedProfileImage->SetSprite(mUIManager->mDefaultAvatar);
        }
    }
    SetSocialControls(false);
}

void ProfileHandler::OnSelectProfilePicture(int id)
{
    // An index outside the list leaves the present choice untouched.
    if (id < 0 || id >= static_cast<int>(mProfilePictures.size()))
    {
        return;
    }
    // Every card is repainted, which clears the earlier choice without having to remember which
    // card it was.
    for (const auto& card : mProfileControllers)
    {
        if (card)
        {
            if (card->mID == id)
            {
                card->OnProfilePhotoSelect();
            }
            else
            {
                card->OnProfilePhotoDeselect();
            }
        }
    }
    mPhotoSprite = mProfilePictures[static_cast<std::size_t>(id)];
    if (mSelectedProfileImage)
    {
        mSelectedProfileImage->SetSprite(mPhotoSprite);
    }
    // Written back as plain digits, so that DeselectAll's text comparison finds the card: a stored
    // "03" becomes "3".
    mID = std::to_string(id);
}

void ProfileHandler::DeselectAll()
{
    for (const auto& card : mProfileControllers)
    {
        if (card && std::to_string(card->mID) != mID)
        {
            card->OnProfilePhotoDeselect();
        }
    }
}

void ProfileHandler::OnFacebookLogin()
{
    if (mUIManager == nullptr)
    {
        return;
    }
    if (mUIManager->mGame != nullptr)
    {
        mUIManager->mGame->PlayButtonTapSound();
    }
    // Both outcomes end in a message from the screen manager; the loaded profile and
    // mIsFacebookLogin stay as they are.
    if (!GameManager::IsConnectedToInternet())
    {
        mUIManager->OnNoInternet();
        return;
    }
    // Social login comes with the online services.
    mUIManager->OnOnlineNotAvailable();
}

// The checks run in order: picture, length, then offensive words for a guest. The first that fails
// shows its notice and returns, so nothing is passed on until all have succeeded.
void ProfileHandler::OnDoneComplete()
{
    if (mID == kNoPicture && !mIsFacebookLogin)
    {
        InvalidImage();
        return;
    }
    const std::string input = mNameInputField ? mNameInputField->Text() : std::string();
    // The length counts what was typed, blanks included.
    if (engine::utf8::Count(input) < static_cast<std::size_t>(kShortestName))
    {
        Shown(mInvalidName, true);
        return;
    }
    std::string mode = "Facebook";
    std::string name = mName;
    if (!mIsFacebookLogin)
    {
        mode = "Guest";
        name = Trimmed(input);
        // Blanks alone can pass the length check and then trim to nothing; such a player is named
        // "Guest" and not refused.
        if (name.empty())
        {
            name = "Guest";
        }
        // A guest name is shown to other players: an offensive one is refused like a short one.
        if (BadWordFilter::ContainsBadWord(name))
        {
            Shown(mInvalidName, true);
            return;
        }
    }
    if (mUIManager != nullptr && mUIManager->mGame != nullptr)
    {
        mUIManager->mGame->PlayButtonTapSound();
    }
    if (mUIManager != nullptr)
    {
        // The screen manager hears of the profile before the login starts. Either may be unset
        // without holding up the other.
        mUIManager->OnProfileSetupComplete(mode, mID, name, mPhotoSprite);
    }
    if (mPlayFab != nullptr)
    {
        mPlayFab->Login(name, mode, mID);
    }
}

void ProfileHandler::InvalidName()
{
    const std::string input = mNameInputField ? mNameInputField->Text() : std::string();
    // "ab" brings up the notice and "abc" does not. A longer name leaves a notice already on show
    // in place; CloseInvalidName takes it away.
    if (engine::utf8::Count(input) <= 2)
    {
        Shown(mInvalidName, true);
    }
}

void ProfileHandler::InvalidImage()
{
    Shown(mInvalidImage, true);
}

// Closing a notice leaves the typed name and the chosen picture alone, so the player can correct
// them and confirm again.
void ProfileHandler::CloseInvalidName()
{
    Shown(mInvalidName, false);
}

void ProfileHandler::CloseInvalidImage()
{
    Shown(mInvalidImage, false);
}
} // namespace QBX::Tessera::Landvell
