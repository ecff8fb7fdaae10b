#pragma once
// The lost panel: background and title effects, and the line that says why when the match ended
// by a lost connection.
#include "scene/ResultScreenController.h"

namespace QBX::Tessera::Landvell
{
class LostGameController : public ResultScreenController
{
  public:
    engine::Ref<engine::ClipPlayer> mYouLostVFX;

  protected:
    void OnEnabled() override;
};
} // namespace QBX::Tessera::Landvell
