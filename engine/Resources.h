#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// What a file was when its text was kept: a file written since (or replaced, or removed) no
// longer matches.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of a regular file; nothing for anything else or a file that cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// Built-in resources by name, e.g. "boards/8Board" or "FX/ButtonTap": a relative path below the
// resources folder, without (or with) its extension. Names come from data, so a name is checked
// before any file is touched: absolute paths, ".." and anything that would end up outside the
// folder (through a link, say) are refused.
//
// The folder is $LANDVELL_RESOURCES, else "resources" next to the executable, else the source
// folder the build was made from.
class Resources
{
  public:
    static std::optional<std::filesystem::path> Root();

    // The text of the first of name + extension that exists, in the order given, then of the
    // bare name; without a leading byte-order mark.
    static std::optional<std::string>
    LoadText(std::string_view name, std::initializer_list<std::string_view> extensions = {".json", ".txt"});
    static std::optional<std::vector<std::uint8_t>>
    LoadBytes(std::string_view name, std::initializer_list<std::string_view> extensions = {});
    // The file for a sprite or sound, for backends that open files themselves.
    static std::optional<std::filesystem::path>
    FindPath(std::string_view name, std::initializer_list<std::string_view> extensions = {});

    // Relative, not empty, no "." or ".." part, no empty part, no backslash or control byte.
    static bool IsValidName(std::string_view name);
};

} // namespace engine
