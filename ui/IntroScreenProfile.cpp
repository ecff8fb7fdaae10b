// The player's own profile in the menu: the profile window, the profile-update window and logout.
#include "common/ExtensionUtils.h"
#include "common/GameSkins.h"
#include "engine/Tween.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/BadWordFilter.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"
#include "ui/IntroScreenUIController.h"

#include <cstdio>

namespace
{
// General decimal form: whole values without a point ("250"), others as short as they read back.
std::string General(float value)
{
    // The %g form of a float takes at most a sign, six digits, a point and an exponent, so 32
    // bytes leave ample room and nothing is cut off.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

int AvatarCount()
{
    // Returned as a signed int so that callers can compare it with an index that may be -1.
    // Against the unsigned size, -1 would turn into a huge number and the range tests would go
    // wrong.
    return static_cast<int>(QbxUiFramework::GameSkinData::CurrentGameData().guestAvatars.size());
}
} // namespace

// Builds two lines of text. Level 3 with 120 of 250 points gives the translated level word, then
// ":3", a line break and "XP: 120/250".
std::string IntroScreenUIController::LevelText(int level, float xp, float xpForNextLevel)
{
    return Game::GetLocTxt(LKeys::LEVEL) + ":" + std::to_string(level) + "\nXP: " + General(xp) + "/" +
           General(xpForNextLevel);
}

// Opens the window first and fills it afterwards. Name, coins and games played are written at once
// from the local profile, while the picture and the level come through callbacks.
void IntroScreenUIController::ShowPlayerProfileWindow()
{
    // The login check is evaluated only when the connection check has passed, and the window stays
    // closed unless both succeed.
    if (!CheckIfConnectedToInternet(true, {}) || !CheckIfLoggedInToCurrentSession(true, {}))
    {
        return;
    }
    ShowWindow(UIWindows::ProfileWindow, {}, false);
    if (updateProfileButton)
    {
        updateProfileButton->SetActive(true);
    }
    if (profileWindowEditNameButton)
    {
        profileWindowEditNameButton->SetActive(true);
    }
    SetLabelText(profileWindowPlayerNameLabel, PlayerProfile::playerName());
    SetLabelText(profileWindowPlayerCoinsLabel, std::to_string(PlayerProfile::totalCoins()));
    SetLabelText(profileWindowGamePlayedStatsLabel, std::to_string(PlayerProfile::gamesPlayed()));
    // The callbacks hold this reference instead of a plain pointer and test it first, so an answer
    // that arrives after the controller is gone does nothing.
    engine::Ref<IntroScreenUIController> self(this);
    PlayerProfile::GetLocalPlayerProfileImage(
        [self](const std::string& picture)
        {
            // An empty picture leaves both the old sprite and the loader as they are; the loader
            // is switched off only when there is a picture to show.
            if (!self || picture.empty())
            {
                return;
            }
            if (self->profileWindowPlayerProfileSprite)
            {
                self->profileWindowPlayerProfileSprite->SetSprite(picture);
            }
            if (self->profileLoader)
            {
                self->profileLoader->SetActive(false);
            }
        });
    if (accountIDCopiedHintText)
    {
        accountIDCopiedHintText->GetObject().SetActive(false);
    }
    // Blanked before the level is asked for, so the text of an earlier opening is not taken for
    // the current level while the answer is awaited.
    SetLabelText(profileWindowPlayerLevelLabel, "");
    SetLabelText(accountIDLabel, PlayerProfile::playFabID());
    Game::GetPlayerLevel(
        [self](int level, float normalized, bool, float xp, float next)
        {
            if (!self)
            {
                return;
            }
            SetLabelText(self->profileWindowPlayerLevelLabel, LevelText(level, xp, next));
            engine::Ref<engine::Slider> bar = self->profileWindowProfileLevelSlider;
            if (!bar)
            {
                return;
            }
            const float from = bar->Value();
            // The bar starts from where it stands. A rise from 0.2 to 0.6 takes a full second,
            // while a drop from 0.9 to 0.2, as after reaching a new level, takes only 0.1 seconds.
            // Both wait half a second first.
            engine::Tween::Value(&bar->GetObject(), from, normalized, normalized < from ? 0.1f : 1.0f)
                .SetEase(engine::Ease::InCubic)
                .SetDelay(0.5f)
                .OnUpdate(
                    [bar](float v)
                    {
                        if (bar)
                        {
                            bar->SetValueWithoutNotify(v);
                        }
                    });
        });
}

// The ID is copied before the hint label is looked at, so the copy works even in a scene without
// that label.
void IntroScreenUIController::CopyUserID()
{
    ExtensionUtils::CopyStringToClipboard(PlayerProfile::playFabID());
    if (!accountIDCopiedHintText)
    {
        return;
    }
    engine::Object& hint = accountIDCopiedHintText->GetObject();
    hint.SetActive(true);
    // A second tap can come while the hint is still fading. The old fade is cancelled, since two
    // tweens would both write the alpha, and the alpha is then put back to 1 because the cancelled
    // fade may have left it part way.
    engine::Tween::CancelAll(&hint);
    engine::Color c = accountIDCopiedHintText->GetColor();
    c.a = 1.0f;
    accountIDCopiedHintText->SetColor(c);
    engine::Ref<engine::Label> label = accountIDCopiedHintText;
    engine::Tween::Value(&hint, 1.0f, 0.0f, 1.0f)
        .OnUpdate(
            [label](float a)
            {
                if (label)
                {
                    // The colour is read afresh on each update and only its alpha is replaced, so
                    // a change to the label's other channels during the fade survives.
                    engine::Color faded = label->GetColor();
                    faded.a = a;
                    label->SetColor(faded);
                }
            });
}

// Swaps the profile window for the update window: the second is shown from the hide callback of
// the first, and the strip scrolls once the second is shown. The lines after HideWindow do not
// wait for those callbacks.
void IntroScreenUIController::ShowUpdateProfileWindow()
{
    if (updateAvatarScrollView)
    {
        updateAvatarScrollView->SetHorizontalNormalizedPosition(0.3f);
    }
    engine::Ref<IntroScreenUIController> self(this);
    HideWindow(UIWindows::ProfileWindow,
               [self]
               {
                   if (self)
                   {
                       self->ShowWindow(
                           UIWindows::UpdateProfileWindow,
                           [self]
                           {
                               if (self)
                               {
                                   self->ScrollStrip(self->updateAvatarScrollView);
                               }
                           },
                           false);
                   }
               });
    // Remembers the stored avatar so that CloseUpdateProfileWindow can write it back. The -1 on
    // the next line means that nothing has been picked in this opening yet.
    tmpGuestAvatarIndex = PlayerProfile::guestAvatarIndex();
    selectedUpdatePlayerProfileIndex = -1;
    SetupUpdateGuestAvatars();
}

// Rebuilds the strip on every opening, unlike SetupGuestAvatars, which builds the login strip
// once. Old cells are hidden, renamed and destroyed before new ones are made.
void IntroScreenUIController::SetupUpdateGuestAvatars()
{
    if (guestAvatarPrefab)
    {
        guestAvatarPrefab->SetActive(false);
    }
    for (const auto& cell : updateGuestAvatars)
    {
        if (cell)
        {
            // Gone from the strip at once (removal itself waits for the frame's end), so the
            // rebuilt cells are the only ones shown and found there.
            cell->GetObject().SetActive(false);
            cell->GetObject().SetName(cell->GetObject().Name() + " (removed)");
            engine::Object::Destroy(&cell->GetObject());
        }
    }
    // MakeAvatarCells appends to the list, so the references to the destroyed cells have to be
    // dropped first.
    updateGuestAvatars.clear();
    MakeAvatarCells(updateGuestAvatarParent, updateGuestAvatars, true);
    if (updateGuestNameInputField)
    {
        updateGuestNameInputField->SetTextWithoutNotify(PlayerProfile::playerName());
    }
    // The highlight starts on the stored avatar. A stored index of -1 matches no cell and leaves
    // them all unselected.
    PaintCells(updateGuestAvatars, PlayerProfile::guestAvatarIndex());
}

// Keeps the pick in a member only; the profile is not written until UpdateProfile accepts the
// whole form. With eight avatars the indexes 0 to 7 are taken and anything else is ignored.
void IntroScreenUIController::SelectUpdateAvatar(const engine::Ref<engine::Image>& background, int index)
{
    (void)background;
    if (index < 0 || index >= AvatarCount())
    {
        return;
    }
    PaintCells(updateGuestAvatars, index);
    selectedUpdatePlayerProfileIndex = index;
}

void IntroScreenUIController::SubmitUpdateUserName()
{
    UpdateProfile(updateGuestNameInputField ? updateGuestNameInputField->Text() : std::string());
}

// Checks avatar, name length and bad words in that order and stops at the first failure with an
// alert. Nothing is stored before all three have passed. With avatar 2 stored and 5 picked, 5 is
// checked and saved; without a pick it is 2.
void IntroScreenUIController::UpdateProfile(const std::string& entered)
{
    const std::string name = CleanName(entered);
    // The avatar that would be saved: the pick of this opening, else the stored one. The pick is
    // stored only with an accepted name, so a refused save leaves the stored avatar alone.
    const int effective = selectedUpdatePlayerProfileIndex >= 0 ? selectedUpdatePlayerProfileIndex
                                                                : PlayerProfile::guestAvatarIndex();
    // The stored index can be -1, which logging out writes, and it can lie past the end if the
    // current skin has fewer avatars than the one it was chosen from.
    if (effective < 0 || effective >= AvatarCount())
    {
        Alert(LKeys::ALERT, LKeys::CHOOSESUITABLEAVATAR, LKeys::OK);
        return;
    }
    // The length is that of the cleaned name. CleanName leaves only ASCII letters, digits and
    // spaces, so one byte is one character here.
    if (static_cast<int>(name.size()) < kMinNameLength)
    {
        Alert(LKeys::ALERT, LKeys::PLAYERNAMEERROR, LKeys::OK);
        return;
    }
    if (BadWordFilter::ContainsBadWord(name))
    {
        Alert(LKeys::ALERT, LKeys::BADWORDINNAME, LKeys::OK);
        return;
    }
    PlayerProfile::guestAvatarIndex(effective);
    selectedUpdatePlayerProfileIndex = -1;
    // The value to restore moves along with the save, so a later CloseUpdateProfileWindow writes
    // back the accepted avatar and not the one from before.
    tmpGuestAvatarIndex = effective;
    PlayerProfile::playerName(name);
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        // The account stores the avatar as its index in text form, so avatar 5 is sent as "5".
        account->UpdateUserAvatarURL(std::to_string(effective));
        account->UpdateUserTitleDisplayName(name);
    }
    engine::Ref<IntroScreenUIController> self(this);
    // Asked for after the new index is stored, so the menu picture is requested for the new
    // choice.
    PlayerProfile::GetLocalPlayerProfileImage(
        [self](const std::string& picture)
        {
            if (self && !picture.empty() && self->mainMenuProfileImage)
            {
                self->mainMenuProfileImage->SetSprite(picture);
            }
        });
    ShowPlayerProfileWindow();
}

// The way out without saving: the avatar remembered at opening is written back, the pick is
// dropped, and the profile window returns once this one has been hidden.
void IntroScreenUIController::CloseUpdateProfileWindow()
{
    PlayerProfile::guestAvatarIndex(tmpGuestAvatarIndex);
    selectedUpdatePlayerProfileIndex = -1;
    engine::Ref<IntroScreenUIController> self(this);
    HideWindow(UIWindows::UpdateProfileWindow,
               [self]
               {
                   if (self)
                   {
                       self->ShowPlayerProfileWindow();
                   }
               });
}

void IntroScreenUIController::LogOutFromPlayfab()
{
    engine::Ref<IntroScreenUIController> self(this);
    DialogBox::Show(
        Game::GetLocTxt(LKeys::ALERT), Game::GetLocTxt(LKeys::AREYOUSURETOLOGOUT),
        Game::GetLocTxt(LKeys::LOGOUT), Game::GetLocTxt(LKeys::CANCEL),
        [self](bool yes, bool)
        {
            if (!yes || !self)
            {
                return;
            }
            if (self->guestNameInputField)
            {
                self->guestNameInputField->SetTextWithoutNotify("");
            }
            // The stored state is cleared before any window moves, so the login screen that
            // follows already meets a logged-out player.
            PlayerPreference::isLoggedIn(false);
            // With -1 stored, the online form of SubmitUserName refuses the next name until an
            // avatar has been picked.
            PlayerProfile::guestAvatarIndex(-1);
            // OnPlayfabSetupComplete removes its own listener after one use, so it is put back for
            // the next login. The call adds nothing if a listener is still held.
            self->SubscribeSetupComplete();
            self->HideWindow(UIWindows::ProfileWindow,
                             [self]
                             {
                                 if (!self)
                                 {
                                     return;
                                 }
                                 self->ShowScreen(
                                     UIScreens::LoginScreen,
                                     [self]
                                     {
                                         if (self)
                                         {
                                             // Clears the highlight that the previous player's
                                             // pick left on the login strip.
                                             self->PaintCells(self->guestAvatars, -1);
                                             self->ShowLoginScreenButtons(false);
                                         }
                                     },
                                     false);
                             });
        },
        false, false, false, false);
}
