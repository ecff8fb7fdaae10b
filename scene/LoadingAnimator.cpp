#include "scene/LoadingAnimator.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

#include <cmath>

namespace QBX::Tessera::Landvell
{
namespace
{
// Angles read as a rotation does, in [0, 360): plain Euler numbers would otherwise run down
// without bound while the spinner turns.
float Wrap(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
    {
        wrapped += 360.0f;
    }
    return wrapped == 360.0f ? 0.0f : wrapped;
}
} // namespace

void LoadingAnimator::OnEnabled()
{
    StartAnimateLoading();
}

void LoadingAnimator::StartAnimateLoading()
{
    // One task of this name at a time: a new start replaces the running one.
    StopTask(mAnimateLoading);
    mAnimateLoading = StartTask(AnimateLoading());
}

void LoadingAnimator::Disable()
{
    StopTask(mAnimateLoading);
    mAnimateLoading = {};
}

bool LoadingAnimator::IsAnimating() const
{
    return mAnimateLoading.Valid() && engine::Runtime::Current().Tasks().IsRunning(mAnimateLoading);
}

engine::Task LoadingAnimator::AnimateLoading()
{
    if (engine::Object* spinner = mTrans.Get())
    {
        spinner->SetLocalEulerAngles(mStartPoint);
    }
    while (true)
    {
        engine::Object* spinner = mTrans.Get();
        if (spinner == nullptr)
        {
            co_return;
        }
        const engine::Vector3 angles = spinner->LocalEulerAngles();
        if (Wrap(angles.z) == 0.0f)
        {
            // A full turn: a fresh task starts over from the start rotation, and this one ends.
            mAnimateLoading = StartTask(AnimateLoading());
            co_return;
        }
        const engine::Vector3 next = angles - mAddRotation;
        spinner->SetLocalEulerAngles({Wrap(next.x), Wrap(next.y), Wrap(next.z)});
        co_await engine::Wait(engine::Time::deltaTime);
    }
}
} // namespace QBX::Tessera::Landvell
