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
    // 46 ms at 44.1 kHz: late enough for a tap's sound, and the mixer wakes half as often as at
    // 1024, which is most of what an idle window costs while music plays.
    static constexpr int kBufferFrames = 2048;
    // Seconds of silence before the device may be closed.
    static constexpr double kQuietBeforeSleep = 2.0;

    // Null, with the reason, when there is no sound device.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<AudioVoice> CreateVoice() override;
    // Follows the listener's volume and counts the seconds without sound.
    void Update(double deltaSeconds) override;

    // Channels playing right now (tests, diagnostics).
    int PlayingChannels() const;

    // An open device mixes silence on its own thread all the while nothing plays. After a quiet
    // spell it is closed; the next sound opens it again. Closing waits for the device's thread,
    // so the window asks only while it rests. True when the device is closed.
    bool SleepIfQuiet();
    bool DeviceOpen() const;

    struct Shared;

  private:
    explicit MixerAudio(std::shared_ptr<Shared> shared);
    std::shared_ptr<Shared> mShared;
};

} // namespace engine::sdl
