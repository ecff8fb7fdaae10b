/*
 * Drives the look of a seat's tab during play and fills a row of the final standings. On a tab,
 * money changes go through PlayClip, which shows a clip, plays it once and has a stop listener
 * hide it again. Turn changes go through ApplyLook, which sets a common look and then lets the
 * current skin override parts of it. A standings row gets its values in one SetProperties call,
 * and OnCloned makes a copied row point at its own parts.
 */
#include "scene/PlayerProfileHandler.h"

#include "common/LandvellConstants.h"
#include "engine/Tween.h"

namespace
{
using Skins = LandvellConstants::Skins;

// Gives the image the colour and holds it there for 0.1 s, as every seat-coloured view does.
void HoldColor(engine::Image* image, engine::Color color)
{
    // Callers pass the result of Get() straight in, so an unwired image arrives here as null.
    if (image == nullptr)
    {
        return;
    }
    image->SetColor(color);
    // The callback runs after this function has returned, so it keeps a reference and looks the
    // image up at each update instead of holding the raw pointer.
    engine::Ref<engine::Image> target(image);
    engine::Tween::Value(&image->GetObject(), color, color, 0.1f)
        .OnUpdate(
            [target](engine::Color c)
            {
                if (engine::Image* i = target.Get())
                {
                    i->SetColor(c);
                }
            });
}
} // namespace

void PlayerProfileHandler::OnBankrupt(const std::string& cause)
{
    if (mGameOverIndicator)
    {
        mGameOverIndicator->SetActive(true);
    }
    if (mGameOverReasonText)
    {
        mGameOverReasonText->SetText(cause);
    }
}

// Shared by earning and spending. The listener id belongs to the caller and is updated through the
// reference; 0 means none is attached. A replay therefore replaces the earlier listener instead of
// adding a second one.
void PlayerProfileHandler::PlayClip(engine::ClipPlayer* clip, int& listener)
{
    if (clip == nullptr)
    {
        return;
    }
    // The completion handlers switch this object off after a run, so it has to be switched on
    // before the next.
    clip->GetObject().SetActive(true);
    if (listener != 0)
    {
        clip->RemoveStopListener(listener);
    }
    // Settled when the listener is attached: a clip other than mEarnedMoney is treated as the
    // spending one.
    const bool earned = clip == mEarnedMoney.Get();
    listener = clip->AddStopListener(
        [this, earned](engine::ClipPlayer&)
        {
            if (earned)
            {
                EarntAnimComplete();
            }
            else
            {
                SpendAnimComplete();
            }
        });
    // Played last, so the listener is already in place when the clip stops.
    clip->Play(engine::ClipLoop::Once, true);
}

void PlayerProfileHandler::OnEarningMoney()
{
    PlayClip(mEarnedMoney.Get(), mEarnListener);
}

void PlayerProfileHandler::OnSpendingMoney()
{
    PlayClip(mSpentMoney.Get(), mSpendListener);
}

void PlayerProfileHandler::EarntAnimComplete()
{
    if (mEarnedMoney)
    {
        mEarnedMoney->GetObject().SetActive(false);
    }
}

void PlayerProfileHandler::SpendAnimComplete()
{
    if (mSpentMoney)
    {
        mSpentMoney->GetObject().SetActive(false);
    }
}

void PlayerProfileHandler::SetFill(float fill)
{
    if (mTurn)
    {
        mTurn->SetFillAmount(fill);
    }
}

void PlayerProfileHandler::OnActivePlayer()
{
    ApplyLook(true);
}

void PlayerProfileHandler::OnInactivePlayer()
{
    ApplyLook(false);
}

// Works in two passes: a base look given to every skin, then the skin's own changes. The order
// matters, since both passes write to the same background and money label and the later write
// wins.
void PlayerProfileHandler::ApplyLook(bool active)
{
    if (mBackground)
    {
        mBackground->SetSprite(active ? mActiveBackgroundImage : mInactiveBackgroundImage);
    }
    if (mNameTab)
    {
        mNameTab->SetEnabled(active);
    }
    if (mTurnIndicator)
    {
        mTurnIndicator->SetActive(active);
    }
    // Both looks start with a full turn image, which drops whatever fill the last turn left.
    SetFill(1.0f);
    if (mMoneyLabel)
    {
        mMoneyLabel->SetColor(active ? mActiveMoneyLabelColor : mInactiveMoneyLabelColor);
    }

    // A null argument means "leave it alone", so a skin can change the sprite, the colour or both.
    auto background = [this](const std::string* sprite, const engine::Color* color)
    {
        if (!mBackground)
        {
            return;
        }
        if (sprite != nullptr)
        {
            mBackground->SetSprite(*sprite);
        }
        if (color != nullptr)
        {
            mBackground->SetColor(*color);
        }
    };
    auto money = [this](const engine::Color& color)
    {
        if (mMoneyLabel)
        {
            mMoneyLabel->SetColor(color);
        }
    };
    auto outline = [this](const engine::Color& color)
    {
        if (mOutlineSprite)
        {
            mOutlineSprite->SetColor(color);
        }
    };
    // Provix keeps the base look. With no default case, a skin that is not named here would keep
    // it too.
    switch (LandvellConstants::Skin)
    {
    case Skins::Provix:
        break;
    case Skins::Halvane:
        background(nullptr, &colorWhite);
        outline(colorWhite);
        if (mBackground)
        {
            // Halvane's picture goes in as an override, beside the sprite the base pass has set.
            mBackground->SetOverrideSprite(active ? mActiveBackgroundImage_Skin2
                                                  : mInactiveBackgroundImage_Skin2);
        }
        break;
    case Skins::Ravenor:
        // Ravenor changes just the sprite; the null leaves the background's colour as it was.
        background(active ? &mActiveBackgroundImage_Skin3 : &mInactiveBackgroundImage_Skin3, nullptr);
        break;
    case Skins::Quarnet:
        background(active ? &mActiveBackgroundImage_Skin4 : &mInactiveBackgroundImage_Skin4,
                   active ? &colorWhite : &colorInactive);
        money(active ? mActiveMoneyLabelColor : mInactiveMoneyLabelColor);
        outline(active ? colorActive : mUnselectedColor);
        break;
    case Skins::Velmora:
        // The inactive look keeps the active sprite; only the colours tell the two apart.
        background(&mActiveBackgroundImage_Skin5, active ? &mSelectedColor_Skin5 : &mUnselectedColor_Skin5);
        money(active ? mSelectedTextColor_Skin5 : mUnselectedTextColor_Skin5);
        break;
    case Skins::Tarskel:
        background(active ? &mActiveBackgroundImage_Skin6 : &mInactiveBackgroundImage_Skin6, &colorWhite);
        break;
    }
}

void EndGamePlayerProfileHandler::SetProperties(engine::Color circleColor, const std::string& standing,
                                                engine::Color standingColor, const std::string& photo,
                                                bool isLocalPlayer, engine::Color playerColor,
                                                const std::string& name)
{
    if (mCircleBackground)
    {
        mCircleBackground->SetColor(circleColor);
    }
    if (mStandingLabel)
    {
        mStandingLabel->SetText(standing);
        mStandingLabel->SetColor(standingColor);
    }
    if (mProfilePicture)
    {
        mProfilePicture->SetSprite(photo);
    }
    HoldColor(mPawnPart1.Get(), playerColor);
    if (mNameLabel)
    {
        mNameLabel->SetText(name);
    }
    HoldColor(mNameTagImage.Get(), playerColor);
    if (mNameLabel)
    {
        // The name has the same colour for every player; the player's own colour goes on the tag
        // image and the pawn.
        mNameLabel->SetColor(mColorWhite);
    }
    if (mYouIndicator)
    {
        mYouIndicator->SetActive(isLocalPlayer);
    }
    // In Halvane the background also tells the local row from the others; in the other skins that
    // is left to mYouIndicator.
    if (LandvellConstants::Skin == Skins::Halvane && mBackground)
    {
        mBackground->SetColor(isLocalPlayer ? mYourPlayerColor : mRemotePlayerColor);
    }
}

// A fresh copy still refers to the template's parts. Remap exchanges each reference for its
// counterpart in the copy, so that filling one row does not repaint another. A new reference field
// has to be added here as well; the colours are plain values and need no remapping.
void EndGamePlayerProfileHandler::OnCloned(const engine::CloneMap& map)
{
    mCircleBackground = map.Remap(mCircleBackground);
    mStandingLabel = map.Remap(mStandingLabel);
    mProfilePicture = map.Remap(mProfilePicture);
    mPawnPart1 = map.Remap(mPawnPart1);
    mNameTagImage = map.Remap(mNameTagImage);
    mNameLabel = map.Remap(mNameLabel);
    mYouIndicator = map.Remap(mYouIndicator);
    mBackground = map.Remap(mBackground);
}
