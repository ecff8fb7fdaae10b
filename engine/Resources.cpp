/*
 * Turns a resource name into a file below the resources folder and reads it whole, as text or as
 * bytes. Both loaders go through FindPath, which checks the name, finds the root, tries each
 * extension and makes sure the resolved file still lies inside the folder. Failures come back as
 * an empty optional, most of them logged. Texts are also kept in a process-wide map guarded by a
 * mutex, and a kept text is returned only while the file's stamp still matches; bytes are read
 * afresh on each call.
 */
#include "engine/Resources.h"

#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include <sys/stat.h>

namespace engine
{
namespace
{

namespace fs = std::filesystem;

bool IsDirectory(const fs::path& path)
{
    // The error_code overload does not throw: a missing or unreadable path simply counts as not a
    // folder.
    std::error_code error;
    return fs::is_directory(path, error);
}

// Nothing is remembered between calls except the last warning, so a changed environment variable
// takes effect on the next lookup. An empty variable counts as unset, and a wrong one falls
// through to the later choices.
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

// Compares whole path parts, not characters: /r/res/a.txt is inside /r/res, but /r/res2/a.txt is
// not, and neither is the folder itself. Both paths must already be canonical, or a link or ".."
// could make the answer wrong.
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
    // In blocks, not byte by byte; the size is only a hint, as the file may change while read.
    Container data;
    std::error_code sizeError;
    if (const auto size = fs::file_size(path, sizeError); !sizeError)
    {
        data.reserve(static_cast<std::size_t>(size));
    }
    char block[16384];
    // The last read usually comes up short and fails, yet gcount still holds its bytes. A file of
    // 20000 bytes gives 16384, then 3616, then 0, which ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0)
    {
        const auto* first = reinterpret_cast<const typename Container::value_type*>(block);
        data.insert(data.end(), first, first + in.gcount());
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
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
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
    // taken for control bytes.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\\'; }))
    {
        return false;
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty part.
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
    // The root is resolved first because candidates are compared with it after their own links are
    // resolved; a link within the root's path would otherwise make every file look outside.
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
        // Checked again because an extension can add a slash or a bad part to a name that was
        // valid alone.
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
        // A link leading outside ends the search at once; later candidates are not tried.
        if (!IsInside(real, realRoot))
        {
            Log::Warning("Refused the resource \"" + candidate + "\": it leads outside the resources folder");
            return std::nullopt;
        }
        return real;
    }
    return std::nullopt;
}

// Seconds and nanoseconds are joined into one count, so 5 s and 7 ns become 5000000007.
std::optional<FileStamp> StampOf(const fs::path& path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

namespace
{
// Texts already read, by resources folder, name and extensions: a match reads its board and
// decks again, and resolving a name (every part of the path looked up) costs more than the read.
// An entry is used only while its file still has the stamp it had when read.
struct KeptText
{
    fs::path path;
    FileStamp stamp;
    std::string text;
};
// Held for every use of KeptTexts, but not while a file is being found and read.
std::mutex gKeptMutex;
std::map<std::string, KeptText, std::less<>>& KeptTexts()
{
    // Never freed, so the map stays usable while other static objects are destroyed at exit.
    static auto* kept = new std::map<std::string, KeptText, std::less<>>();
    return *kept;
}
} // namespace

std::optional<std::string> Resources::LoadText(std::string_view name,
                                               std::initializer_list<std::string_view> extensions)
{
    const std::optional<fs::path> root = Root();
    std::string key = root ? root->string() : std::string();
    // The zero bytes keep the parts apart: name "a" with extension ".b" must not share a key with
    // name "a.b" and no extension.
    key += '\0';
    key += name;
    for (std::string_view extension : extensions)
    {
        key += '\0';
        key += extension;
    }
    {
        std::lock_guard<std::mutex> lock(gKeptMutex);
        auto it = KeptTexts().find(key);
        if (it != KeptTexts().end())
        {
            // A removed file has no stamp, which also differs from the kept one, so the entry is
            // dropped and the name looked up anew.
            if (StampOf(it->second.path) == it->second.stamp)
            {
                return it->second.text;
            }
            KeptTexts().erase(it);
        }
    }
    const std::optional<fs::path> path = FindPath(name, extensions);
    if (!path)
    {
        return std::nullopt;
    }
    // Taken before the read and compared again afterwards; a change in between alters the stamp,
    // and the text is returned but not kept.
    const std::optional<FileStamp> stamp = StampOf(*path);
    std::optional<std::string> text = ReadWhole<std::string>(*path);
    if (text && text->starts_with("\xEF\xBB\xBF"))
    {
        text->erase(0, 3);
    }
    // Kept only when the file did not change while it was read, and was last written long enough
    // ago that a write in the same tick of the file clock could not leave the stamp as it is. A
    // name found under another candidate than its first is not kept: the first may appear later.
    const std::int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    // With ".json" first, "boards/8Board" is kept when found as 8Board.json, but not as
    // 8Board.txt.
    const std::string first =
        std::string(name) + std::string(extensions.size() > 0 ? *extensions.begin() : "");
    if (text && stamp && stamp->modifiedNs < nowNs - 2'000'000'000 &&
        path->filename() == fs::path(first).filename() && StampOf(*path) == stamp)
    {
        std::lock_guard<std::mutex> lock(gKeptMutex);
        // Another thread may have stored the same key since the lookup above; the later text
        // replaces it.
        KeptTexts().insert_or_assign(std::move(key), KeptText{*path, *stamp, *text});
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
