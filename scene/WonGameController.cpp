/*
 * Runs the clips of the won panel and ties the sun rays to the end of the title. Each enabling
 * plays the background, title and confetti with the rays hidden, until the title clip's stop
 * notice calls OnVFXComplete. mListenedTitle and mTitleListener remember which clip holds the
 * notice, so that it can be taken off when the title changes or the panel is destroyed.
 */
#include "scene/WonGameController.h"

#include "match/GameManager.h"

namespace QBX::Tessera::Landvell
{
namespace
{
void PlayFromStart(const engine::Ref<engine::ClipPlayer>& clip)
{
    if (clip)
    {
        clip->Play(engine::ClipLoop::Once, true);
    }
}
} // namespace

void WonGameController::HideSunray()
{
    if (mSunrayVFX)
    {
        mSunrayVFX->GetObject().SetActive(false);
    }
}

void WonGameController::OnEnabled()
{
    PlayFromStart(mBackgroundVFX);
    // The rays may still be active from an earlier showing, so they are hidden before the title
    // plays again.
    HideSunray();
    // One stop notice per title clip, however often the panel is shown.
    if (mListenedTitle != mYouWonVFX)
    {
        if (mListenedTitle && mTitleListener != 0)
        {
            mListenedTitle->RemoveStopListener(mTitleListener);
        }
        mListenedTitle = mYouWonVFX;
        mTitleListener = 0;
        if (mYouWonVFX)
        {
            engine::Ref<WonGameController> self(this);
            mTitleListener = mYouWonVFX->AddStopListener(
                [self](engine::ClipPlayer& clip)
                {
                    // A notice that arrives when the panel can no longer be reached is dropped.
                    if (WonGameController* c = self.Get())
                    {
                        c->OnVFXComplete(&clip);
                    }
                });
        }
    }
    PlayFromStart(mYouWonVFX);
    PlayFromStart(mConfetti1);
    PlayFromStart(mConfetti2);
    if (mGame != nullptr)
    {
        LayoutForSeats(mGame->mPlayerCount);
    }
}

void WonGameController::OnFirstFrame()
{
    PlayFromStart(mBackgroundVFX);
    HideSunray();
}

void WonGameController::OnDestroyed()
{
    if (mListenedTitle && mTitleListener != 0)
    {
        mListenedTitle->RemoveStopListener(mTitleListener);
    }
    mListenedTitle = {};
    ResultScreenController::OnDestroyed();
}

void WonGameController::OnVFXComplete(engine::ClipPlayer* clip)
{
    (void)clip;
    if (mSunrayVFX)
    {
        mSunrayVFX->GetObject().SetActive(true);
        mSunrayVFX->Play(engine::ClipLoop::Once, true);
    }
}
} // namespace QBX::Tessera::Landvell
