/*
 * Shows a pair of dice: idle faces at first, a looping animation during a roll, then the rolled
 * faces and a callback. OnRolled hides the still images, gives them their new sprites and starts
 * FinishRoll, a coroutine that waits, stops the animation, shows the images and calls
 * rollComplete. The edition's skin selects the sprite set, and null widgets or an empty set are
 * skipped.
 */
#include "scene/Dice.h"

#include "common/LandvellConstants.h"
#include "ui/AudioManager.h"

#include <algorithm>

namespace QBX::Tessera::Landvell
{
namespace
{
using Skins = LandvellConstants::Skins;

bool UsesDoubleSizeFaces()
{
    return LandvellConstants::Skin == Skins::Halvane || LandvellConstants::Skin == Skins::Velmora;
}

void SetFace(engine::Image* image, const std::vector<std::string>& set, int value)
{
    if (image == nullptr || set.empty())
    {
        return;
    }
    // The min covers a set with fewer than six sprites: value 6 gives index 5, which a four-sprite
    // set cuts to 3, its last entry.
    const auto index =
        std::min<std::size_t>(static_cast<std::size_t>(Dice::FaceIndex(value)), set.size() - 1);
    image->SetSprite(set[index]);
}

void ShowImage(engine::Image* image, bool show)
{
    if (image != nullptr)
    {
        image->GetObject().SetActive(show);
    }
}
} // namespace

int Dice::FaceIndex(int value)
{
    // Turns a die value into a zero-based index: 4 gives 3, while 0 gives 0 and 9 gives 5.
    return std::clamp(value, 1, 6) - 1;
}

const std::vector<std::string>& Dice::FaceSet() const
{
    return UsesDoubleSizeFaces() ? mDiceSprites_x2 : mDiceSprites;
}

void Dice::OnFirstFrame()
{
    // The idle faces are the edition's; two editions keep whatever the scene gave the images.
    if (LandvellConstants::Skin == Skins::Quarnet || LandvellConstants::Skin == Skins::Tarskel)
    {
        return;
    }
    SetFace(mDice1Image.Get(), FaceSet(), 1);
    SetFace(mDice2Image.Get(), FaceSet(), 6);
    if (UsesDoubleSizeFaces())
    {
        for (engine::Image* image : {mDice1Image.Get(), mDice2Image.Get()})
        {
            if (image != nullptr)
            {
                image->GetObject().SetLocalScale({0.8f, 0.8f, 1.0f});
            }
        }
    }
}

void Dice::SetAnimating(bool on)
{
    for (engine::Object* carrier : {mDice1AnimatorObject.Get(), mDice2AnimatorObject.Get()})
    {
        if (carrier != nullptr)
        {
            carrier->SetActive(on);
        }
    }
    for (engine::ClipPlayer* player : {mDice1Animator.Get(), mDice2Animator.Get()})
    {
        if (player == nullptr)
        {
            continue;
        }
        player->SetEnabled(on);
        if (on)
        {
            player->Play(engine::ClipLoop::Loop);
        }
        else
        {
            player->Stop();
        }
    }
}

void Dice::OnRolled(int roll1, int roll2, RollAnimationComplete rollComplete, JobQueueComplete OnJobComplete)
{
    // A scene without a sound manager rolls silently.
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->PlayRollDice();
    }
    SetAnimating(true);
    ShowImage(mDice1Image.Get(), false);
    ShowImage(mDice2Image.Get(), false);
    // The sprites change while the images are hidden, so the result does not show before
    // FinishRoll reveals it.
    SetFace(mDice1Image.Get(), FaceSet(), roll1);
    SetFace(mDice2Image.Get(), FaceSet(), roll2);
    if (!GetObject().ActiveInHierarchy())
    {
        GetObject().SetActive(true);
    }
    StartTask(FinishRoll(std::move(rollComplete), std::move(OnJobComplete)));
}

engine::Task Dice::FinishRoll(RollAnimationComplete rollComplete, JobQueueComplete OnJobComplete)
{
    co_await engine::Wait(0.25f);
    SetAnimating(false);
    ShowImage(mDice1Image.Get(), true);
    ShowImage(mDice2Image.Get(), true);
    if (rollComplete)
    {
        // OnJobComplete is handed on, not called here, which leaves rollComplete to decide when
        // the job ends.
        rollComplete(std::move(OnJobComplete));
    }
}

void Dice::ToggleDices(bool flag)
{
    for (engine::Image* image : {mDice1Image.Get(), mDice2Image.Get()})
    {
        if (image != nullptr)
        {
            // True restores full opacity; false uses mDimOut, half transparent by default.
            image->SetColor(flag ? mDimIn : mDimOut);
        }
    }
}
} // namespace QBX::Tessera::Landvell
