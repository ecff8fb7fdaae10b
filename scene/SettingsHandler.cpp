/*
 * Draws two sound switches as sprites, the same one on the title and pause icons. The switches
 * themselves live in AudioManager: toggles are only forwarded there, and the icons change when it
 * calls SetAudioStatus.
 */
#include "scene/SettingsHandler.h"

#include "ui/AudioManager.h"

namespace QBX::Tessera::Landvell
{
namespace
{
void Show(const engine::Ref<engine::Image>& icon, const std::string& sprite)
{
    // An icon left unset is skipped.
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

void SettingsHandler::OnCreated()
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->RegisterIndicator(engine::Ref<SettingsHandler>(this));
        // Needed besides registering, so the icons are right before any toggle happens.
        SetAudioStatus(audio->mBGFlag, audio->mSFXFlag);
    }
}

void SettingsHandler::ToggleMusic()
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->OnToggleMusic();
    }
}

void SettingsHandler::ToggleSFX()
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->OnToggleSFX();
    }
}
} // namespace QBX::Tessera::Landvell
