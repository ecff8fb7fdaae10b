#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

// A sound loaded by resource name, e.g. "FX/ButtonTap". A clip that could not be found is a null
// clip: it plays nothing, and loading it said why in the log.
class AudioClip
{
  public:
    AudioClip() = default;

    static AudioClip Load(std::string_view name);
    // A clip for a file the caller already has (backends, tests).
    static AudioClip FromFile(std::string name, std::filesystem::path path);

    explicit operator bool() const { return mData != nullptr; }
    bool IsNull() const { return mData == nullptr; }
    const std::string& Name() const;
    const std::filesystem::path& Path() const;
    // Seconds, when the file says (WAV); 0 when it does not.
    double Length() const;

    bool operator==(const AudioClip& other) const { return mData == other.mData; }

  private:
    struct Data
    {
        std::string name;
        std::filesystem::path path;
        double length = 0.0;
    };
    explicit AudioClip(std::shared_ptr<const Data> data) : mData(std::move(data)) {}

    std::shared_ptr<const Data> mData;
};

// The global volume every voice is heard through, unless the voice ignores it.
class AudioListener
{
  public:
    static float Volume();
    static void SetVolume(float volume); // clamped to 0..1
};

// One playing channel, handed out by the backend; the audio source component sits on one.
class AudioVoice
{
  public:
    virtual ~AudioVoice() = default;

    virtual void SetClip(AudioClip clip) = 0;
    virtual const AudioClip& Clip() const = 0;
    // Starts the voice's clip from the beginning; a null clip plays nothing.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    virtual void SetVolume(float volume) = 0; // clamped to 0..1
    virtual float Volume() const = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool Mute() const = 0;
    virtual void SetIgnoreListenerVolume(bool ignore) = 0;
    virtual bool IgnoreListenerVolume() const = 0;
    // Plays a clip once over whatever the voice plays, at the voice's volume times the scale;
    // it does not change the voice's own clip.
    virtual void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f) = 0;
};

// What actually makes sound. The null backend plays nothing and records what would be heard.
class AudioBackend
{
  public:
    virtual ~AudioBackend() = default;
    virtual std::shared_ptr<AudioVoice> CreateVoice() = 0;
    // Frame time passing, for backends that follow their voices themselves.
    virtual void Update(double deltaSeconds) { (void)deltaSeconds; }
};

// One thing the null backend was asked to make heard.
struct AudioPlayRecord
{
    std::string clip;
    float volume = 0.0f; // as heard: voice volume, scale, listener and mute applied
    bool oneShot = false;
    bool loop = false;
};

class NullAudioBackend final : public AudioBackend
{
  public:
    NullAudioBackend();
    std::shared_ptr<AudioVoice> CreateVoice() override;
    // Non-looping voices stop once their clip's length has passed; clips of unknown length
    // play until stopped.
    void Update(double deltaSeconds) override;

    const std::vector<AudioPlayRecord>& Played() const;
    void ClearPlayed();

    struct Shared;

  private:
    std::shared_ptr<Shared> mShared;
};

// The current backend; the null one until a window backend plugs in its own.
class Audio
{
  public:
    static AudioBackend& Backend();
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioVoice> CreateVoice() { return Backend().CreateVoice(); }
};

} // namespace engine
