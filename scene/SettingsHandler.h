#pragma once
// The music and sound-effect status icons of the title and pause screens.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace QBX::Tessera::Landvell
{
class SettingsHandler : public engine::Component
{
  public:
    std::string mBGOn;
    std::string mBGOff;
    std::string mSFXOn;
    std::string mSFXOff;
    engine::Ref<engine::Image> mTitleScreen_BGStatus;
    engine::Ref<engine::Image> mTitleScreen_SFXStatus;
    engine::Ref<engine::Image> mPauseScreen_BGStatus;
    engine::Ref<engine::Image> mPauseScreen_SFXStatus;

    // flag1: music on; flag2: sound effects on. The sound manager calls it at start and after
    // each toggle, so the icons always show the stored switches.
    void SetAudioStatus(bool flag1, bool flag2);

    // The sound switches as the screens' buttons flip them: through the persistent sound
    // manager, which then refreshes every indicator.
    void ToggleMusic();
    void ToggleSFX();

  protected:
    // A scene's indicator joins the sound manager that outlives the scene and shows its switches
    // at once.
    void OnCreated() override;
};
} // namespace QBX::Tessera::Landvell
