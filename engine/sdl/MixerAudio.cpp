/*
 * Plays sounds through SDL_mixer on a fixed number of channels. The backend and its voices share
 * one state object that holds the device, the loaded chunks and a record of which voice started
 * what on each channel. Starting a sound wakes the device if it sleeps, fetches or loads the
 * chunk, takes an idle channel and records its owner. Update measures silence and passes on
 * changes of the listener volume, and SleepIfQuiet uses that silence to close the device until the
 * next sound.
 */
#include "engine/sdl/MixerAudio.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine::sdl
{

class MixerVoice;

// Held by the backend and by every voice through shared pointers, so a voice may outlive the
// backend. Once Close has cleared open, Wake refuses, and such a voice simply starts nothing.
struct MixerAudio::Shared
{
    bool open = false;   // the backend is alive
    bool device = false; // the sound device is open (it closes while nothing plays)
    // Set only when Open started SDL's audio itself, so Close leaves alone a subsystem that was
    // already running.
    bool startedSubsystem = false;
    // Limits the warning to one for a run of failed attempts; a successful reopening arms it
    // again.
    bool reopenFailed = false;
    double silentSeconds = 0.0;
    // The format the cached chunks were converted to.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks; // by file path
    // Paths that did not load, so that a sound played often is not read and warned about each
    // time. Emptied together with the chunks.
    std::set<std::string> failed;
    struct Owner
    {
        MixerVoice* voice = nullptr;
        float scale = 1.0f; // a one-shot's own scale
    };
    // Entry i belongs to channel i. An entry stays after its sound has ended, so it says something
    // about the present only together with Playing(i).
    std::vector<Owner> owners = std::vector<Owner>(kMixChannels);
    // The listener volume last passed on to the channels; it starts below any real volume so that
    // the first Update applies the current one.
    float listener = -1.0f;

    // Opens the device again when it was closed for quiet. Chunks are kept in the device's
    // format; a device that comes back in another one needs them loaded again.
    bool Wake()
    {
        if (!open)
        {
            return false;
        }
        if (device)
        {
            return true;
        }
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0)
        {
            if (!reopenFailed)
            {
                Log::Warning(std::string("The sound device did not open again: ") + Mix_GetError());
                reopenFailed = true;
            }
            return false;
        }
        reopenFailed = false;
        device = true;
        silentSeconds = 0.0;
        // A newly opened device has SDL_mixer's default number of channels, and owners needs one
        // channel for each entry.
        Mix_AllocateChannels(kMixChannels);
        int f = 0;
        Uint16 fmt = 0;
        int ch = 0;
        Mix_QuerySpec(&f, &fmt, &ch);
        // Nothing plays yet on a device just opened, so no channel is still reading the chunks
        // freed here.
        if (f != frequency || fmt != format || ch != channels)
        {
            FreeChunks();
            frequency = f;
            format = fmt;
            channels = ch;
        }
        return true;
    }

    // Closes the device: nothing plays, and its thread stops waking to mix silence.
    void Sleep()
    {
        if (!device)
        {
            return;
        }
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        device = false;
        // Voices keep their old channel numbers through the sleep. With the owners cleared, such a
        // number no longer counts as theirs when the channel is used again after waking.
        for (auto& owner : owners)
        {
            owner = {};
        }
    }

    // Channel -1 asks whether any channel plays.
    bool Playing(int channel) const { return device && Mix_Playing(channel) != 0; }

    void FreeChunks()
    {
        for (auto& [path, chunk] : chunks)
        {
            Mix_FreeChunk(chunk);
        }
        chunks.clear();
        failed.clear();
    }

    Mix_Chunk* Chunk(const AudioClip& clip)
    {
        // The device is woken before the lookup because waking can empty the cache; a chunk found
        // earlier might already be freed.
        if (!clip || !Wake())
        {
            return nullptr;
        }
        const std::string path = clip.Path().string();
        if (auto it = chunks.find(path); it != chunks.end())
        {
            return it->second;
        }
        if (failed.contains(path))
        {
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr)
        {
            failed.insert(path);
            Log::Warning("Cannot load the sound \"" + clip.Name() + "\" (" + path + "): " + Mix_GetError());
            return nullptr;
        }
        chunks.emplace(path, chunk);
        return chunk;
    }

    int FreeChannel() const
    {
        for (int i = 0; i < static_cast<int>(owners.size()); ++i)
        {
            if (!Playing(i))
            {
                return i;
            }
        }
        return -1;
    }

    void Close()
    {
        if (!open)
        {
            return;
        }
        // Cleared before the rest, and for good: nothing sets it again, so the device cannot be
        // woken after this.
        open = false;
        FreeChunks();
        Sleep();
        if (startedSubsystem)
        {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

namespace
{

int MixVolume(float heard)
{
    // Clamped here, after all factors are multiplied, so a one-shot scale above 1 can make up for
    // a low voice volume: 0.5 * 1.5 gives 0.75, which is 96 of SDL_mixer's 128, while 0.5 * 3
    // stops at 128.
    return static_cast<int>(std::lround(std::clamp(heard, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

// One voice can sound on several channels: its clip, whose channel is kept in mChannel, and
// one-shots, which are known only by their entries in the shared owners.
class MixerVoice final : public AudioVoice
{
  public:
    explicit MixerVoice(std::shared_ptr<MixerAudio::Shared> shared) : mShared(std::move(shared)) {}
    ~MixerVoice() override
    {
        // Has to come before the loop, since Stop halts the channel only while the owner entry
        // still names this voice. The entries must then go, or Update would call Apply on a
        // destroyed voice.
        Stop();
        // One-shots play out, but no longer follow this voice.
        for (auto& owner : mShared->owners)
        {
            if (owner.voice == this)
            {
                owner.voice = nullptr;
            }
        }
    }

    void SetClip(AudioClip clip) override
    {
        Stop();
        mClip = std::move(clip);
    }
    const AudioClip& Clip() const override { return mClip; }

    void Play() override
    {
        Stop();
        // SDL_mixer takes the number of repeats: -1 loops without end, 0 plays once.
        mChannel = Start(mClip, mLoop ? -1 : 0, 1.0f);
    }

    void Stop() override
    {
        if (Owns(mChannel) && mShared->Playing(mChannel))
        {
            Mix_HaltChannel(mChannel);
        }
        mChannel = -1;
    }

    bool IsPlaying() const override { return Owns(mChannel) && mShared->Playing(mChannel); }

    // Read only by Play, so a change does not affect a sound already playing.
    void SetLoop(bool loop) override { mLoop = loop; }
    bool Loop() const override { return mLoop; }
    void SetVolume(float volume) override
    {
        mVolume = std::clamp(volume, 0.0f, 1.0f);
        Apply();
    }
    float Volume() const override { return mVolume; }
    void SetMute(bool mute) override
    {
        mMute = mute;
        Apply();
    }
    bool Mute() const override { return mMute; }
    void SetIgnoreListenerVolume(bool ignore) override
    {
        mIgnoreListener = ignore;
        Apply();
    }
    bool IgnoreListenerVolume() const override { return mIgnoreListener; }

    void PlayOneShot(const AudioClip& clip, float volumeScale) override
    {
        Start(clip, 0, std::max(0.0f, volumeScale));
    }

    float Heard(float scale) const
    {
        if (mMute)
        {
            return 0.0f;
        }
        // With volume 0.8, scale 0.5 and listener volume 0.5 this is 0.2, or 26 of 128; ignoring
        // the listener it is 0.4, or 51.
        return mVolume * scale * (mIgnoreListener ? 1.0f : AudioListener::Volume());
    }

    // The volume of every channel this voice plays on, after a change.
    void Apply()
    {
        for (int i = 0; i < static_cast<int>(mShared->owners.size()); ++i)
        {
            // Each channel is recomputed with the scale it was started with, so one-shots keep
            // their loudness relative to the voice.
            if (mShared->owners[i].voice == this && mShared->Playing(i))
            {
                Mix_Volume(i, MixVolume(Heard(mShared->owners[i].scale)));
            }
        }
    }

  private:
    bool Owns(int channel) const
    {
        // A sound that ends by itself leaves mChannel as it was. If another voice has since
        // started on that channel, the owner differs, and this voice neither halts that sound nor
        // reports it as its own.
        return channel >= 0 && channel < static_cast<int>(mShared->owners.size()) &&
               mShared->owners[channel].voice == this;
    }

    int Start(const AudioClip& clip, int loops, float scale)
    {
        // Comes first because it also wakes the device, which the channel calls below need.
        Mix_Chunk* chunk = mShared->Chunk(clip);
        if (chunk == nullptr)
        {
            return -1;
        }
        const int channel = mShared->FreeChannel();
        if (channel < 0)
        {
            return -1; // every channel busy: this sound is dropped rather than cutting another
        }
        // The volume is set before the sound starts, so it never begins too loud.
        Mix_Volume(channel, MixVolume(Heard(scale)));
        if (Mix_PlayChannel(channel, chunk, loops) < 0)
        {
            return -1;
        }
        // Recorded only once the sound has started; from here on Apply reaches this channel.
        mShared->owners[channel] = {this, scale};
        return channel;
    }

    std::shared_ptr<MixerAudio::Shared> mShared;
    AudioClip mClip;
    int mChannel = -1;
    bool mLoop = false;
    bool mMute = false;
    bool mIgnoreListener = false;
    float mVolume = 1.0f;
};

MixerAudio::MixerAudio(std::shared_ptr<Shared> shared) : mShared(std::move(shared)) {}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error)
{
    auto shared = std::make_shared<Shared>();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            error = std::string("the audio system did not start: ") + SDL_GetError();
            return nullptr;
        }
        shared->startedSubsystem = true;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0)
    {
        error = std::string("no sound device: ") + Mix_GetError();
        // Undoes only what this call started.
        if (shared->startedSubsystem)
        {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    shared->open = true;
    shared->device = true;
    // Asks for the format the device really opened with, which may differ from the one requested;
    // Wake compares against it after a sleep.
    Mix_QuerySpec(&shared->frequency, &shared->format, &shared->channels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(shared)));
}

MixerAudio::~MixerAudio()
{
    mShared->Close();
}

std::shared_ptr<AudioVoice> MixerAudio::CreateVoice()
{
    return std::make_shared<MixerVoice>(mShared);
}

void MixerAudio::Update(double deltaSeconds)
{
    // Any playing channel sets the count back to zero, and a negative delta adds nothing. The
    // count keeps growing while the device is closed; Wake resets it.
    mShared->silentSeconds =
        mShared->Playing(-1) ? 0.0 : mShared->silentSeconds + std::max(0.0, deltaSeconds);
    const float listener = AudioListener::Volume();
    // While the device is closed the new volume is not noted, so the first Update after waking
    // still sees the change.
    if (!mShared->device || listener == mShared->listener)
    {
        return;
    }
    mShared->listener = listener;
    // A set, because a voice can own several channels and a single Apply covers them all.
    std::set<MixerVoice*> voices;
    for (const auto& owner : mShared->owners)
    {
        if (owner.voice != nullptr)
        {
            voices.insert(owner.voice);
        }
    }
    for (MixerVoice* voice : voices)
    {
        voice->Apply();
    }
}

int MixerAudio::PlayingChannels() const
{
    return mShared->device ? Mix_Playing(-1) : 0;
}

bool MixerAudio::DeviceOpen() const
{
    return mShared->device;
}

bool MixerAudio::SleepIfQuiet()
{
    // The silence was measured at the last Update, so the channels are asked again in case a sound
    // has started since. The result is also true when the device was already closed.
    if (mShared->device && !mShared->Playing(-1) && mShared->silentSeconds >= kQuietBeforeSleep)
    {
        mShared->Sleep();
    }
    return !mShared->device;
}

} // namespace engine::sdl
