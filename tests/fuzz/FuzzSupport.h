#pragma once

// What every harness shares: the input as text, splitting it into the several texts one input
// carries, and a quiet, file-free process (logs off, preferences in memory, a scratch data folder).

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fuzz
{

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The texts of one input, separated by the record separator byte (0x1e), which none of the
// game's own texts use.
inline constexpr char kSeparator = '\x1e';

inline std::vector<std::string_view> Split(std::string_view text, char separator = kSeparator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A fault the sanitizers cannot see (a broken promise of the code under test) stops the run
// like a crash, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool ok, const char* what)
{
    if (!ok)
    {
        Fail(what);
    }
}

// A scratch folder for the files a harness writes, made once per process and removed at exit.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "landvell-fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr)
        {
            Fail("no scratch folder");
        }
        const std::filesystem::path path = made;
        std::atexit(
            []
            {
                std::error_code ec;
                std::filesystem::remove_all(ScratchFolder(), ec);
            });
        return path;
    }();
    return folder;
}

// Once per process: nothing is logged (the inputs are broken on purpose; the game's own logger
// has no sink unless one is set), preferences live in
// memory, and anything that still asks for the data folder gets the scratch folder.
inline void Quiet()
{
    static const bool done = []
    {
        setenv("LANDVELL_DATA", ScratchFolder().c_str(), 1);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Log::SetEnabled(false);
        engine::Prefs::UseMemory();
        return true;
    }();
    (void)done;
}

} // namespace fuzz
