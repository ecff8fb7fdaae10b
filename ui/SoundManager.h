#pragma once

// The menu side's sounds: one music source and one effects source, effect clips loaded by name
// from "FX/" and cached, switches in the settings store. Kept across scene loads, first one wins.

#include "common/SingletonTemplate.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Task.h"
#include "engine/ui/Event.h"
#include "ui/UITypes.h"

#include <map>

class SoundManager : public SingletonTemplate<SoundManager>
{
  public:
    using OnToggle = std::function<void(bool muted)>;
    // Raised after a switch flips; muted is true when it went off.
    static inline engine::Event<bool> onMusicToggleEvent;
    static inline engine::Event<bool> onFXToggleEvent;

    // Set in the scene; made on the object's own children when the scene gives none.
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;

    std::map<AudioClips, engine::AudioClip> audioClipsMap;
    // The gap between the plays of a repeated one-shot.
    float iterateOneShotClips = 0.2f;

    // Once over what plays already, at the source's volume times the scale.
    void PlayOneShot(AudioClips clipName, float volume);
    // repeatCount times, iterateOneShotClips apart; the switch is tested at each play.
    void PlayOneShot(AudioClips clipName, int repeatCount, float volume);
    // As the effects source's own clip, cutting off the previous one.
    void PlaySound(AudioClips clipName, float volume);
    void ToggleMusic();
    void ToggleFX();
    void PauseBGMusic();
    void ResumeBGMusic();
    void StopAllSFX();
    // The edition's music on the music source; it starts when music is on.
    void PlayBGMusic();

    // The cached clip, loaded on first use; a missing one is cached as missing and loaded once.
    const engine::AudioClip& LoadAudioClipWithName(AudioClips clipName);

    // The resource name of a clip: "FX/" + member name.
    static std::string ClipPath(AudioClips clipName);

  protected:
    void OnCreated() override;
    void OnFirstFrame() override;

  private:
    bool CanPlay(AudioClips clipName);
    engine::Task RepeatOneShot(AudioClips clipName, int repeatCount, float volume);
    void MakeSources();
};
