#pragma once

#include "engine/Audio.h"

#include <memory>
#include <string>

namespace engine::sdl
{

// Sound through SDL2_mixer. Voices hold no channel of their own: each play takes a free one, so
// that many sources can share a few channels. Voices outlive the backend safely: once it is
// closed they play nothing.
class MixerAudio final : public AudioBackend
{
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kMixChannels = 32;

    // Null, with the reason, when there is no sound device.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<AudioVoice> CreateVoice() override;
    // Follows the listener's volume.
    void Update(double deltaSeconds) override;

    // Channels playing right now (tests, diagnostics).
    int PlayingChannels() const;

    struct Shared;

  private:
    explicit MixerAudio(std::shared_ptr<Shared> shared);
    std::shared_ptr<Shared> mShared;
};

} // namespace engine::sdl
