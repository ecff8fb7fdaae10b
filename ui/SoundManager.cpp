/*
 * Plays the menu's music and effects through two audio sources, made as children of this object
 * where the scene gave none. Music takes its clip name from the current game skin data, while
 * effects are looked up by enumeration member and pass one gate, CanPlay, before they sound. The
 * on and off switches stay in FrontEndSettings and are read at each use, so no copy here can go
 * stale. OnCreated comes first in the order of calls, because it makes the sources and gives them
 * their volumes.
 */
#include "ui/SoundManager.h"

#include "common/EnumNames.h"
#include "common/GameSkins.h"
#include "ui/FrontEndSettings.h"

#include <string>

std::string SoundManager::ClipPath(AudioClips clipName)
{
    // AudioClips::Slide gives "FX/Slide", so renaming a member also changes which resource is
    // loaded.
    return "FX/" + std::string(EnumNames::Name(clipName));
}

void SoundManager::MakeSources()
{
    auto make = [this](const char* name)
    {
        engine::Object* child = engine::Object::Create(name, &GetObject());
        return engine::Ref<engine::AudioSource>(child->AddComponent<engine::AudioSource>());
    };
    // Only an empty reference is filled, so a source set in the scene keeps its own loop setting.
    if (!musicSource)
    {
        musicSource = make("Music");
        musicSource->SetLoop(true);
    }
    if (!sfxSource)
    {
        sfxSource = make("SFX");
    }
}

void SoundManager::OnCreated()
{
    // The volume calls below use both sources without a test, so the sources must exist by then.
    MakeSources();
    SingletonTemplate<SoundManager>::OnCreated();
    // The volumes are set on a duplicate as well, before it goes, as the scene asked.
    musicSource->SetVolume(musicVolume);
    sfxSource->SetVolume(sfxVolume);
    musicSource->SetIgnoreListenerVolume(true);
}

void SoundManager::OnFirstFrame()
{
    // The runtime gives a destroyed duplicate no first frame; this guards a scene that keeps
    // a second one alive by mistake, so a scene never starts a second music source.
    if (!IsInstance())
    {
        return;
    }
    if (FrontEndSettings::IsMusicEnabled())
    {
        PlayBGMusic();
    }
}

void SoundManager::PlayBGMusic()
{
    if (!musicSource)
    {
        return;
    }
    const std::string& music = QbxUiFramework::GameSkinData::CurrentGameData().backgroundMusicClip;
    // An empty name sets an empty clip, which replaces the one from an earlier call. The clip is
    // set even with music off, so ResumeBGMusic has one to play later.
    musicSource->SetClip(music.empty() ? engine::AudioClip() : engine::AudioClip::Load(music));
    if (FrontEndSettings::IsMusicEnabled())
    {
        musicSource->Play();
    }
}

const engine::AudioClip& SoundManager::LoadAudioClipWithName(AudioClips clipName)
{
    auto it = audioClipsMap.find(clipName);
    if (it == audioClipsMap.end())
    {
        // A std::map does not move its entries on insertion, so a reference returned earlier stays
        // valid while other clips are added.
        it = audioClipsMap.emplace(clipName, engine::AudioClip::Load(ClipPath(clipName))).first;
    }
    return it->second;
}

bool SoundManager::CanPlay(AudioClips clipName)
{
    // The clip is loaded before the switch is tested, so a first request fills the cache even
    // while effects are off.
    return sfxSource && static_cast<bool>(LoadAudioClipWithName(clipName)) &&
           FrontEndSettings::IsSFXEnabled();
}

void SoundManager::PlayOneShot(AudioClips clipName, float volume)
{
    if (!CanPlay(clipName))
    {
        return;
    }
    sfxSource->SetIgnoreListenerVolume(true);
    sfxSource->PlayOneShot(LoadAudioClipWithName(clipName), volume);
}

void SoundManager::PlayOneShot(AudioClips clipName, int repeatCount, float volume)
{
    if (repeatCount <= 0)
    {
        return;
    }
    StartTask(RepeatOneShot(clipName, repeatCount, volume));
}

engine::Task SoundManager::RepeatOneShot(AudioClips clipName, int repeatCount, float volume)
{
    for (int i = 0; i < repeatCount; ++i)
    {
        PlayOneShot(clipName, volume);
        // The wait falls between plays, not after the last: three plays with a gap of 0.2 come at
        // about 0, 0.2 and 0.4 seconds, and then the task ends.
        if (i + 1 < repeatCount)
        {
            co_await engine::Wait(iterateOneShotClips);
        }
    }
}

void SoundManager::PlaySound(AudioClips clipName, float volume)
{
    if (!CanPlay(clipName))
    {
        return;
    }
    sfxSource->SetIgnoreListenerVolume(true);
    // This volume stays on the source and scales later one-shots: after 0.5 here, a one-shot at
    // 1.0 sounds at 0.5.
    sfxSource->SetVolume(volume);
    sfxSource->SetClip(LoadAudioClipWithName(clipName));
    sfxSource->Play();
}

void SoundManager::ToggleMusic()
{
    if (FrontEndSettings::IsMusicEnabled())
    {
        FrontEndSettings::SetMusicEnabled(false);
        if (musicSource)
        {
            // The source is muted, not stopped, so switching music on again only has to unmute it
            // if it still plays.
            musicSource->SetMute(true);
        }
        onMusicToggleEvent.Invoke(true);
        return;
    }
    // The switch goes on before PlayBGMusic, which tests it and would otherwise set the clip
    // without playing it.
    FrontEndSettings::SetMusicEnabled(true);
    if (musicSource)
    {
        musicSource->SetMute(false);
        if (!musicSource->IsPlaying())
        {
            PlayBGMusic();
        }
    }
    onMusicToggleEvent.Invoke(false);
}

void SoundManager::ToggleFX()
{
    if (FrontEndSettings::IsSFXEnabled())
    {
        if (sfxSource)
        {
            sfxSource->SetMute(true);
        }
        FrontEndSettings::SetSFXEnabled(false);
        onFXToggleEvent.Invoke(true);
        return;
    }
    if (sfxSource)
    {
        sfxSource->SetMute(false);
    }
    FrontEndSettings::SetSFXEnabled(true);
    onFXToggleEvent.Invoke(false);
}

void SoundManager::PauseBGMusic()
{
    if (musicSource)
    {
        musicSource->Stop();
    }
}

void SoundManager::ResumeBGMusic()
{
    // No clip is set here, so this relies on PlayBGMusic having set one.
    if (musicSource && FrontEndSettings::IsMusicEnabled() && !musicSource->IsPlaying())
    {
        musicSource->Play();
    }
}

void SoundManager::StopAllSFX()
{
    if (sfxSource)
    {
        sfxSource->Stop();
    }
}
