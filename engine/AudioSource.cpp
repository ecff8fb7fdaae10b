/*
 * Passes play requests to a voice obtained at construction, so a later change of backend does not
 * reach existing sources.
 */
#include "engine/AudioSource.h"

#include "engine/Time.h"

namespace engine
{

AudioSource::AudioSource() : mVoice(Audio::CreateVoice()) {}

// A clone gets a voice of its own with the same settings; two views never share one channel.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), playOnEnable(other.playOnEnable), mVoice(Audio::CreateVoice())
{
    // Settings only: a clone of a playing source starts out silent.
    mVoice->SetClip(other.mVoice->Clip());
    mVoice->SetLoop(other.mVoice->Loop());
    mVoice->SetVolume(other.mVoice->Volume());
    mVoice->SetMute(other.mVoice->Mute());
    mVoice->SetIgnoreListenerVolume(other.mVoice->IgnoreListenerVolume());
}

AudioSource::~AudioSource()
{
    if (mVoice)
    {
        mVoice->Stop();
    }
}

void AudioSource::Play()
{
    // Ignored while inactive, not queued: enabling later starts sound only through playOnEnable.
    if (IsActiveAndEnabled())
    {
        mVoice->Play();
    }
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale)
{
    if (IsActiveAndEnabled())
    {
        mVoice->PlayOneShot(clip, volumeScale);
    }
}

void AudioSource::OnEnabled()
{
    if (playOnEnable)
    {
        mVoice->Play();
    }
}

// Stops the looping or one-time clip; enabling again restarts it from the beginning, and only with
// playOnEnable.
void AudioSource::OnDisabled() { mVoice->Stop(); }

void AudioSource::Tick() {}

} // namespace engine
