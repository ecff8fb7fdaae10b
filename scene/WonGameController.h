#pragma once
// The won panel: background, title, confetti and, once the title has played, the sun rays.
#include "scene/ResultScreenController.h"

namespace QBX::Tessera::Landvell
{
class WonGameController : public ResultScreenController
{
  public:
    engine::Ref<engine::ClipPlayer> mYouWonVFX;
    engine::Ref<engine::ClipPlayer> mConfetti1;
    engine::Ref<engine::ClipPlayer> mConfetti2;
    engine::Ref<engine::ClipPlayer> mSunrayVFX;

    // The won title's stop notice: the sun rays come in after it.
    void OnVFXComplete(engine::ClipPlayer* clip);

  protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    void HideSunray();
    int mTitleListener = 0;
    engine::Ref<engine::ClipPlayer> mListenedTitle;
};
} // namespace QBX::Tessera::Landvell
