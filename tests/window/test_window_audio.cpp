// Sound through the mixer on SDL's dummy audio device.
#include "engine/sdl/MixerAudio.h"
#include "window/WindowFixture.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

class MixerAudioTest : public ::testing::Test
{
  protected:
    MixerAudioTest()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("landvell-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        windowtest::WriteTone(dir / "long.wav", 5.0);
        windowtest::WriteTone(dir / "short.wav", 0.05);
        std::string error;
        audio = engine::sdl::MixerAudio::Open(error);
        EXPECT_NE(audio, nullptr) << error;
    }
    ~MixerAudioTest() override
    {
        audio.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Waits (bounded) until the condition holds; the dummy device plays in real time.
    template <class F> bool Eventually(F condition)
    {
        for (int i = 0; i < 300 && !condition(); ++i)
        {
            SDL_Delay(10);
        }
        return condition();
    }

    // Mixer volume (0-128) of the one channel playing.
    static int PlayingVolume()
    {
        for (int i = 0; i < engine::sdl::MixerAudio::kMixChannels; ++i)
        {
            if (Mix_Playing(i) != 0)
            {
                return Mix_Volume(i, -1);
            }
        }
        return -1;
    }

    fs::path dir;
    std::unique_ptr<engine::sdl::MixerAudio> audio;
};

} // namespace

TEST_F(MixerAudioTest, PlayStopAndOneShots)
{
    ASSERT_NE(audio, nullptr);
    auto voice = audio->CreateVoice();
    voice->SetClip(engine::AudioClip::FromFile("long", dir / "long.wav"));
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(audio->PlayingChannels(), 1);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(audio->PlayingChannels(), 0);

    // A one-shot plays beside the voice's own clip and leaves it alone.
    voice->Play();
    voice->PlayOneShot(engine::AudioClip::FromFile("short", dir / "short.wav"), 0.5f);
    EXPECT_EQ(audio->PlayingChannels(), 2);
    EXPECT_TRUE(Eventually([&] { return audio->PlayingChannels() == 1; }));
    EXPECT_TRUE(voice->IsPlaying());

    // Two voices share the channels; stopping one leaves the other.
    auto other = audio->CreateVoice();
    other->SetClip(engine::AudioClip::FromFile("long", dir / "long.wav"));
    other->Play();
    voice->Stop();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(MixerAudioTest, ShortClipEndsUnlessLooped)
{
    ASSERT_NE(audio, nullptr);
    auto voice = audio->CreateVoice();
    voice->SetClip(engine::AudioClip::FromFile("short", dir / "short.wav"));
    voice->Play();
    EXPECT_TRUE(Eventually([&] { return !voice->IsPlaying(); }));

    voice->SetLoop(true);
    voice->Play();
    SDL_Delay(200); // several lengths of the clip
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(MixerAudioTest, BadFilesAndClosedBackendPlayNothing)
{
    ASSERT_NE(audio, nullptr);
    std::ofstream(dir / "broken.wav") << "not a sound";
    auto voice = audio->CreateVoice();
    voice->SetClip(engine::AudioClip::FromFile("broken", dir / "broken.wav"));
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    voice->PlayOneShot(engine::AudioClip{}, 1.0f);
    EXPECT_EQ(audio->PlayingChannels(), 0);

    voice->SetClip(engine::AudioClip::FromFile("long", dir / "long.wav"));
    voice->Play();
    audio.reset();
    // The voice outlives its backend without harm.
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    voice->SetVolume(0.5f);
    voice->Stop();
}

TEST_F(MixerAudioTest, VolumeFollowsVoiceListenerAndMute)
{
    ASSERT_NE(audio, nullptr);
    engine::AudioListener::SetVolume(0.5f);
    auto voice = audio->CreateVoice();
    voice->SetClip(engine::AudioClip::FromFile("long", dir / "long.wav"));
    voice->SetVolume(0.5f);
    voice->Play();
    EXPECT_EQ(PlayingVolume(), 32);
    voice->SetMute(true);
    EXPECT_EQ(PlayingVolume(), 0);
    voice->SetMute(false);
    EXPECT_EQ(PlayingVolume(), 32);
    engine::AudioListener::SetVolume(1.0f);
    audio->Update(0.0);
    EXPECT_EQ(PlayingVolume(), 64);
    engine::AudioListener::SetVolume(0.25f);
    voice->SetIgnoreListenerVolume(true);
    EXPECT_EQ(PlayingVolume(), 64);
    engine::AudioListener::SetVolume(1.0f);
}

TEST_F(MixerAudioTest, TheDeviceClosesAfterAQuietSpellAndOpensForTheNextSound)
{
    ASSERT_NE(audio, nullptr);
    using engine::sdl::MixerAudio;
    engine::AudioListener::SetVolume(1.0f);
    auto voice = audio->CreateVoice();
    voice->SetClip(engine::AudioClip::FromFile("long", dir / "long.wav"));
    voice->SetVolume(0.5f);

    // While anything plays, no length of time closes the device.
    voice->Play();
    audio->Update(10.0 * MixerAudio::kQuietBeforeSleep);
    EXPECT_FALSE(audio->SleepIfQuiet());
    EXPECT_TRUE(voice->IsPlaying());

    // Silence counts only from the last sound, and only a long enough spell closes the device.
    voice->Stop();
    audio->Update(0.5 * MixerAudio::kQuietBeforeSleep);
    EXPECT_FALSE(audio->SleepIfQuiet());
    EXPECT_TRUE(audio->DeviceOpen());
    audio->Update(0.5 * MixerAudio::kQuietBeforeSleep);
    EXPECT_TRUE(audio->SleepIfQuiet());
    EXPECT_FALSE(audio->DeviceOpen());
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(audio->PlayingChannels(), 0);
    // A closed device takes volume changes and stops without harm.
    voice->SetVolume(0.5f);
    voice->Stop();

    // The next sound opens it again and plays at its volume, a one-shot too.
    voice->Play();
    EXPECT_TRUE(audio->DeviceOpen());
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(PlayingVolume(), 64);
    voice->PlayOneShot(engine::AudioClip::FromFile("short", dir / "short.wav"), 1.0f);
    EXPECT_EQ(audio->PlayingChannels(), 2);
    EXPECT_TRUE(Eventually([&] { return audio->PlayingChannels() == 1; }));

    // A looping sound keeps it open.
    voice->Stop();
    voice->SetClip(engine::AudioClip::FromFile("short", dir / "short.wav"));
    voice->SetLoop(true);
    audio->Update(2.0 * MixerAudio::kQuietBeforeSleep);
    ASSERT_TRUE(audio->SleepIfQuiet());
    voice->Play();
    SDL_Delay(200); // several lengths of the clip
    audio->Update(2.0 * MixerAudio::kQuietBeforeSleep);
    EXPECT_FALSE(audio->SleepIfQuiet());
    EXPECT_TRUE(voice->IsPlaying());
}
