/*
 * Measures WAV files for clip lengths and supplies a silent backend whose voices log each play
 * instead of sounding it. A clip is resolved to a file, measured once and then shared by its
 * copies. Voices and their backend write to one shared record list, with loudness worked out at
 * the moment of the play from the voice's settings and the global listener volume. Playback ends
 * only as Update passes frame time to the voices. The current backend is created on first use and
 * is never null.
 */
#include "engine/Audio.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine
{
namespace
{

// Least significant byte first, whatever the host's byte order: 10 27 00 00 in hex gives 10000.
// Needs at + 3 within the array, so at is at most 4.
std::uint32_t ReadLe32(const std::array<unsigned char, 8>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Length of a RIFF/WAVE file from its "fmt " and "data" chunks; 0 when the file does not say.
// Every size is checked against the file, so a damaged header cannot send the reader astray.
double WaveLength(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(path, error);
    if (!in || error || fileSize < 12)
    {
        return 0.0;
    }
    std::array<unsigned char, 8> head{};
    std::array<char, 4> wave{};
    in.read(reinterpret_cast<char*>(head.data()), 8);
    in.read(wave.data(), 4);
    if (!in || std::string_view(reinterpret_cast<const char*>(head.data()), 4) != "RIFF" ||
        std::string_view(wave.data(), 4) != "WAVE")
    {
        return 0.0;
    }
    // Stays 0 until a "fmt " chunk is read, which marks the rate as unknown and guards the
    // division below.
    std::uint32_t byteRate = 0;
    std::uint64_t offset = 12;
    // The 64-chunk cap bounds the walk over a file made of tiny chunks. The 64-bit offset cannot
    // wrap when a 32-bit size is added.
    for (int chunk = 0; chunk < 64 && offset + 8 <= fileSize; ++chunk)
    {
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(head.data()), 8);
        if (!in)
        {
            return 0.0;
        }
        const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
        const std::uint32_t size = ReadLe32(head, 4);
        if (id == "fmt " && size >= 16)
        {
            // A separate buffer, because id still points into head. The second read overwrites the
            // first four bytes, so the byte rate ends up at index 0.
            std::array<unsigned char, 8> rate{};
            in.read(reinterpret_cast<char*>(rate.data()), 8); // format, channels, sample rate
            in.read(reinterpret_cast<char*>(rate.data()), 4); // byte rate
            if (!in)
            {
                return 0.0;
            }
            byteRate = ReadLe32(rate, 0);
        }
        else if (id == "data")
        {
            if (byteRate == 0)
            {
                return 0.0;
            }
            const std::uint64_t available = fileSize - (offset + 8);
            // A size larger than what is left in the file counts only the bytes present. With
            // 176400 bytes per second, a size of 352800 gives 2 seconds, but 1 second if only
            // 176400 bytes follow.
            const std::uint64_t dataSize = std::min<std::uint64_t>(size, available);
            return static_cast<double>(dataSize) / static_cast<double>(byteRate);
        }
        // A chunk of size 5 moves the offset by 8 + 5 + 1 = 14.
        offset += 8 + static_cast<std::uint64_t>(size) + (size & 1u); // chunks are padded to even sizes
    }
    return 0.0;
}

// Voice 0.5, scale 0.5 and listener 0.8 give 0.2. The scale is not clamped here, so the result can
// exceed 1.
float HeardVolume(float volume, float scale, bool mute, bool ignoreListener)
{
    if (mute)
    {
        return 0.0f;
    }
    return volume * scale * (ignoreListener ? 1.0f : AudioListener::Volume());
}

float& ListenerVolume()
{
    static float volume = 1.0f;
    return volume;
}

} // namespace

// ---- clips ----

AudioClip AudioClip::Load(std::string_view name)
{
    const std::optional<std::filesystem::path> path = Resources::FindPath(name, {".wav", ".ogg", ".mp3"});
    if (!path)
    {
        Log::Warning("Audio clip not found: " + std::string(name));
        return {};
    }
    return FromFile(std::string(name), *path);
}

// The clip is non-null even if the file cannot be read; its length is then 0. Each call makes new
// data, so two clips of the same file compare unequal, while copies of one clip compare equal.
AudioClip AudioClip::FromFile(std::string name, std::filesystem::path path)
{
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    // Measured before the next line moves path away.
    data->length = path.extension() == ".wav" ? WaveLength(path) : 0.0;
    data->path = std::move(path);
    return AudioClip(std::move(data));
}

const std::string& AudioClip::Name() const
{
    static const std::string none;
    return mData ? mData->name : none;
}

const std::filesystem::path& AudioClip::Path() const
{
    static const std::filesystem::path none;
    return mData ? mData->path : none;
}

double AudioClip::Length() const
{
    return mData ? mData->length : 0.0;
}

// ---- listener ----

float AudioListener::Volume()
{
    return ListenerVolume();
}

void AudioListener::SetVolume(float volume)
{
    ListenerVolume() = Mathf::Clamp01(volume);
}

// ---- null backend ----

namespace
{

// Declared ahead because Shared lists the voices while NullVoice holds a Shared.
class NullVoice;

} // namespace

// Owned jointly by the backend and its voices, so a voice that outlives its backend can still
// record. The voice list is weak; strong pointers would form a cycle and keep both alive.
struct NullAudioBackend::Shared
{
    std::vector<AudioPlayRecord> played;
    std::vector<std::weak_ptr<NullVoice>> voices;
};

namespace
{

class NullVoice final : public AudioVoice
{
  public:
    explicit NullVoice(std::shared_ptr<NullAudioBackend::Shared> shared) : mShared(std::move(shared)) {}

    void SetClip(AudioClip clip) override
    {
        mClip = std::move(clip);
        // A new clip needs its own Play, which also resets the elapsed time.
        mPlaying = false;
    }
    const AudioClip& Clip() const override { return mClip; }
    void Play() override
    {
        mElapsed = 0.0;
        mPlaying = static_cast<bool>(mClip);
        if (mPlaying)
        {
            // The volume is a snapshot: later volume, mute or listener changes leave the record as
            // it is. A muted play is still recorded, at 0.
            mShared->played.push_back(
                {mClip.Name(), HeardVolume(mVolume, 1.0f, mMute, mIgnoreListener), false, mLoop});
        }
    }
    void Stop() override { mPlaying = false; }
    bool IsPlaying() const override { return mPlaying; }
    void SetLoop(bool loop) override { mLoop = loop; }
    bool Loop() const override { return mLoop; }
    void SetVolume(float volume) override { mVolume = Mathf::Clamp01(volume); }
    float Volume() const override { return mVolume; }
    void SetMute(bool mute) override { mMute = mute; }
    bool Mute() const override { return mMute; }
    void SetIgnoreListenerVolume(bool ignore) override { mIgnoreListener = ignore; }
    bool IgnoreListenerVolume() const override { return mIgnoreListener; }
    void PlayOneShot(const AudioClip& clip, float volumeScale) override
    {
        if (clip)
        {
            mShared->played.push_back(
                {clip.Name(), HeardVolume(mVolume, volumeScale, mMute, mIgnoreListener), true, false});
        }
    }

    // A clip of 1 second ticked by 0.4 stops on the third call, at 1.2. Looping voices gather no
    // elapsed time.
    void Advance(double seconds)
    {
        if (!mPlaying || mLoop || mClip.Length() <= 0.0)
        {
            return;
        }
        mElapsed += seconds;
        if (mElapsed >= mClip.Length())
        {
            mPlaying = false;
        }
    }

  private:
    std::shared_ptr<NullAudioBackend::Shared> mShared;
    AudioClip mClip;
    bool mPlaying = false;
    bool mLoop = false;
    bool mMute = false;
    bool mIgnoreListener = false;
    float mVolume = 1.0f;
    double mElapsed = 0.0;
};

} // namespace

NullAudioBackend::NullAudioBackend() : mShared(std::make_shared<Shared>()) {}

std::shared_ptr<AudioVoice> NullAudioBackend::CreateVoice()
{
    auto voice = std::make_shared<NullVoice>(mShared);
    // Dropped voices are cleared out here, so the list does not grow with every voice ever made.
    std::erase_if(mShared->voices, [](const std::weak_ptr<NullVoice>& weak) { return weak.expired(); });
    mShared->voices.push_back(voice);
    return voice;
}

void NullAudioBackend::Update(double deltaSeconds)
{
    for (const std::weak_ptr<NullVoice>& weak : mShared->voices)
    {
        // Locking keeps the voice alive during the call and skips those already released.
        if (std::shared_ptr<NullVoice> voice = weak.lock())
        {
            voice->Advance(deltaSeconds);
        }
    }
}

const std::vector<AudioPlayRecord>& NullAudioBackend::Played() const
{
    return mShared->played;
}

void NullAudioBackend::ClearPlayed()
{
    mShared->played.clear();
}

// ---- facade ----

namespace
{

std::unique_ptr<AudioBackend>& CurrentBackend()
{
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

} // namespace

AudioBackend& Audio::Backend()
{
    return *CurrentBackend();
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend)
{
    // Null brings back a fresh silent backend with an empty record. References from Backend() end
    // with the old one, and voices already handed out are not moved to the new one.
    CurrentBackend() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

} // namespace engine
