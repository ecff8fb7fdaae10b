// What the game reads of a sound file itself: the length from a WAV's chunk headers. Any bytes
// give a finite, non-negative length (0 when the file does not say).
#include "FuzzSupport.h"
#include "engine/Audio.h"

#include <cmath>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    const std::filesystem::path file = fuzz::ScratchFolder() / "clip.wav";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::AudioClip clip = engine::AudioClip::FromFile("fuzz", file);
    fuzz::Check(std::isfinite(clip.Length()) && clip.Length() >= 0.0, "a clip length");
    return 0;
}
