/*
 * Pulses a button with two linear scale tweens in a row: a coroutine starts the stretch, waits as
 * long as it lasts, then starts the return to the final scale.
 */
#include "scene/UIAnimator.h"

namespace QBX::Tessera::Landvell
{
engine::TweenHandle<engine::Vector3> UIAnimator::AnimateScale(engine::Object* trans, engine::Vector2 scale,
                                                              float time)
{
    if (trans == nullptr)
    {
        return {};
    }
    const engine::Vector3 to{scale.x, scale.y, trans->LocalScale().z};
    return engine::Tween::Scale(trans, to, time).SetEase(engine::Ease::Linear);
}

void UIAnimator::AnimateButton(engine::Object* button)
{
    if (button != nullptr)
    {
        StartTask(Pulse(engine::Ref<engine::Object>(button)));
    }
}

engine::Task UIAnimator::Pulse(engine::Ref<engine::Object> button)
{
    AnimateScale(button.Get(), mVectButtonMid, mMidPointTimer);
    co_await engine::Wait(mMidPointTimer);
    // The button may be destroyed during the wait, so the reference is resolved again.
    if (engine::Object* target = button.Get())
    {
        AnimateScale(target, mVectButtonFinal, mFinalPointTimer);
    }
}
} // namespace QBX::Tessera::Landvell
