#include "engine/Resources.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine
{
namespace
{

namespace fs = std::filesystem;

bool IsDirectory(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<fs::path> FindRoot()
{
    if (const char* fromEnv = std::getenv("LANDVELL_RESOURCES"); fromEnv != nullptr && fromEnv[0] != '\0')
    {
        if (IsDirectory(fromEnv))
        {
            return fs::path(fromEnv);
        }
        // Said once per value: a wrong setting should be seen, not repeated for every sprite.
        static std::string warnedAbout;
        if (warnedAbout != fromEnv)
        {
            warnedAbout = fromEnv;
            Log::Warning(std::string("LANDVELL_RESOURCES is not a folder: ") + fromEnv);
        }
    }
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error)
    {
        fs::path nextToExecutable = executable.parent_path() / "resources";
        if (IsDirectory(nextToExecutable))
        {
            return nextToExecutable;
        }
    }
#ifdef LANDVELL_RESOURCE_DIR
    if (IsDirectory(LANDVELL_RESOURCE_DIR))
    {
        return fs::path(LANDVELL_RESOURCE_DIR);
    }
#endif
    return std::nullopt;
}

bool IsInside(const fs::path& path, const fs::path& folder)
{
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathAt != path.end();
}

template <typename Container> std::optional<Container> ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Log::Error("Cannot read the resource file " + path.string());
        return std::nullopt;
    }
    Container data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        Log::Error("Cannot read the resource file " + path.string());
        return std::nullopt;
    }
    return data;
}

} // namespace

std::optional<fs::path> Resources::Root()
{
    return FindRoot();
}

bool Resources::IsValidName(std::string_view name)
{
    if (name.empty() || name.front() == '/')
    {
        return false;
    }
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\\'; }))
    {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size())
    {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::FindPath(std::string_view name,
                                            std::initializer_list<std::string_view> extensions)
{
    if (!IsValidName(name))
    {
        Log::Warning("Refused the resource name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    const std::optional<fs::path> root = Root();
    if (!root)
    {
        Log::Error("No resources folder found; set LANDVELL_RESOURCES");
        return std::nullopt;
    }
    std::error_code error;
    const fs::path realRoot = fs::canonical(*root, error);
    if (error)
    {
        Log::Error("The resources folder " + root->string() + " cannot be resolved: " + error.message());
        return std::nullopt;
    }

    std::vector<std::string> candidates;
    for (std::string_view extension : extensions)
    {
        candidates.push_back(std::string(name) + std::string(extension));
    }
    candidates.emplace_back(name);

    for (const std::string& candidate : candidates)
    {
        if (!IsValidName(candidate))
        {
            continue;
        }
        const fs::path path = realRoot / candidate;
        if (!fs::is_regular_file(path, error))
        {
            continue;
        }
        const fs::path real = fs::canonical(path, error);
        if (error)
        {
            continue;
        }
        if (!IsInside(real, realRoot))
        {
            Log::Warning("Refused the resource \"" + candidate + "\": it leads outside the resources folder");
            return std::nullopt;
        }
        return real;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name,
                                               std::initializer_list<std::string_view> extensions)
{
    const std::optional<fs::path> path = FindPath(name, extensions);
    if (!path)
    {
        return std::nullopt;
    }
    std::optional<std::string> text = ReadWhole<std::string>(*path);
    if (text && text->starts_with("\xEF\xBB\xBF"))
    {
        text->erase(0, 3);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>>
Resources::LoadBytes(std::string_view name, std::initializer_list<std::string_view> extensions)
{
    const std::optional<fs::path> path = FindPath(name, extensions);
    if (!path)
    {
        return std::nullopt;
    }
    return ReadWhole<std::vector<std::uint8_t>>(*path);
}

} // namespace engine
