#pragma once

#include "engine/Audio.h"
#include "engine/Object.h"

#include <memory>

namespace engine
{

// A sound-playing component on a scene object: one voice of the current backend. It stops when
// its object is disabled or destroyed, as a player would expect of a sound that belongs to a view.
class AudioSource : public Cloneable<AudioSource>
{
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void SetClip(AudioClip clip) { Voice().SetClip(std::move(clip)); }
    const AudioClip& Clip() const { return mVoice->Clip(); }
    void Play();
    void Stop() { Voice().Stop(); }
    bool IsPlaying() const { return mVoice->IsPlaying(); }
    void SetLoop(bool loop) { Voice().SetLoop(loop); }
    bool Loop() const { return mVoice->Loop(); }
    void SetVolume(float volume) { Voice().SetVolume(volume); }
    float Volume() const { return mVoice->Volume(); }
    void SetMute(bool mute) { Voice().SetMute(mute); }
    bool Mute() const { return mVoice->Mute(); }
    void SetIgnoreListenerVolume(bool ignore) { Voice().SetIgnoreListenerVolume(ignore); }
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Starts playing when the object becomes active, like a view's ambient sound.
    bool playOnEnable = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Tick() override;

private:
    AudioVoice& Voice() { return *mVoice; }
    std::shared_ptr<AudioVoice> mVoice;
};

} // namespace engine
