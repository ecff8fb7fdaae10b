#include "scene/ScreenAnimator.h"

#include "match/GameManager.h"

namespace QBX::Tessera::Landvell
{
void ScreenAnimator::StartTransition()
{
    if (GameManager* game = mGame.Get())
    {
        game->mIsTransitioning = true;
    }
}

void ScreenAnimator::EndTransition()
{
    if (GameManager* game = mGame.Get())
    {
        game->mIsTransitioning = false;
    }
}

void ScreenAnimator::OnEnabled()
{
    StartTransition();
    engine::Object* target = mTarget.Get();
    if (target == nullptr || target->Rect() == nullptr)
    {
        // Nothing to slide: the screen is in place at once.
        EndTransition();
        return;
    }
    // A show during a running slide starts from where the panel rests, not from mid-slide.
    if (mSlide.IsRunning())
    {
        mSlide.Cancel();
    }
    else
    {
        mFinalPosition = target->Rect()->anchoredPosition;
    }
    const engine::Vector2 start = mFinalPosition + mAdditionalVector;
    target->Rect()->anchoredPosition = start;
    engine::Ref<ScreenAnimator> self(this);
    mSlide = engine::Tween::MoveAnchored(target, start, mFinalPosition, mTimer)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete(
                     [self]
                     {
                         if (ScreenAnimator* animator = self.Get())
                         {
                             animator->EndTransition();
                         }
                     });
}
} // namespace QBX::Tessera::Landvell
