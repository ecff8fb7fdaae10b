#include "scene/SettingsHandler.h"

namespace QBX::Tessera::Landvell
{
namespace
{
void Show(const engine::Ref<engine::Image>& icon, const std::string& sprite)
{
    if (icon)
    {
        icon->SetSprite(sprite);
    }
}
} // namespace

void SettingsHandler::SetAudioStatus(bool flag1, bool flag2)
{
    const std::string& music = flag1 ? mBGOn : mBGOff;
    const std::string& effects = flag2 ? mSFXOn : mSFXOff;
    Show(mTitleScreen_BGStatus, music);
    Show(mPauseScreen_BGStatus, music);
    Show(mTitleScreen_SFXStatus, effects);
    Show(mPauseScreen_SFXStatus, effects);
}
} // namespace QBX::Tessera::Landvell
