/*
 * Runs a badge pop of four scale tweens, then hides the badge. Enabling the component starts the
 * task, and only the component's own object goes inactive at the end, even when mTransform names
 * another object to scale.
 */
#include "scene/GameSavedAnimator.h"

#include "engine/Tween.h"

#include <array>

namespace QBX::Tessera::Landvell
{
void GameSavedAnimator::OnEnabled()
{
    StartAnimation();
}

void GameSavedAnimator::StartAnimation()
{
    engine::Object* target = mTransform ? mTransform.Get() : &GetObject();
    StartTask(Pop(engine::Ref<engine::Object>(target)));
}

void GameSavedAnimator::Animate(engine::Object* transform, engine::Vector3 scale, float time)
{
    if (transform != nullptr)
    {
        engine::Tween::Scale(transform, scale, time).SetEase(engine::Ease::Linear);
    }
}

engine::Task GameSavedAnimator::Pop(engine::Ref<engine::Object> target)
{
    // Four steps of 0.3 s take 1.2 s. Ending on mVectZero leaves the target shrunk, so the next
    // show grows from nothing.
    const std::array<engine::Vector3, 4> steps{mVectOne, mVectTwo, mVectOne, mVectZero};
    for (const engine::Vector3& scale : steps)
    {
        Animate(target.Get(), scale, kStepSeconds);
        // Animate only starts a tween; without this wait the four tweens would overlap.
        co_await engine::Wait(kStepSeconds);
    }
    GetObject().SetActive(false);
}
} // namespace QBX::Tessera::Landvell
