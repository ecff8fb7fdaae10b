#pragma once

// Small pieces the executables' command lines share.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace commandline
{
// A whole decimal number of at most 19 digits; nothing for anything else (signs, blanks, empty).
inline std::optional<std::uint64_t> ParseNumber(std::string_view text)
{
    if (text.empty() || text.size() > 19)
    {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Parses the command line; an exit code comes back when the program should end here: 0 after
// the help, 2 (after the message) for a command line it cannot run.
inline std::optional<int> Parse(CLI::App& app, int argc, char** argv)
{
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return std::nullopt;
}
} // namespace commandline
