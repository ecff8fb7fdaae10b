/*
 * Writes and reads JSON text files in the app's persistent data folder. Saving and loading both
 * check the name first, then record the full path in the shared static path, then touch the disk.
 * Failures come back as false or no value, with a warning except for a missing file.
 */
#include "common/JSONHelper.h"

#include "engine/App.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace
{

std::filesystem::path FileFor(std::string_view fileName)
{
    return engine::App::PersistentDataPath() / (std::string(fileName) + ".json");
}

} // namespace

bool JSONHelper::IsPlainFileName(std::string_view fileName)
{
    if (fileName.empty() || fileName == "." || fileName == "..")
    {
        return false;
    }
    for (char c : fileName)
    {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and count as a control character.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
        {
            return false;
        }
    }
    return true;
}

bool JSONHelper::SaveJSON(std::string_view fileName, std::string_view data)
{
    if (!IsPlainFileName(fileName))
    {
        engine::Log::Warning("JSONHelper: refused to save under the name \"" + std::string(fileName) + "\"");
        return false;
    }
    const std::filesystem::path file = FileFor(fileName);
    path = file.string();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // stream state tested next.
    out.close();
    if (!out)
    {
        engine::Log::Warning("JSONHelper: could not write " + path);
        return false;
    }
    return true;
}

std::optional<engine::JsonValue> JSONHelper::LoadJSON(std::string_view fileName)
{
    if (!IsPlainFileName(fileName))
    {
        engine::Log::Warning("JSONHelper: refused to load the name \"" + std::string(fileName) + "\"");
        return std::nullopt;
    }
    const std::filesystem::path file = FileFor(fileName);
    path = file.string();
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
    {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Buffer iterators leave the stream's flags alone, so what shows here is a failed open.
    if (!in.good() && !in.eof())
    {
        engine::Log::Warning("JSONHelper: could not read " + path);
        return std::nullopt;
    }
    engine::JsonResult parsed = engine::Json::Parse(text);
    if (!parsed)
    {
        engine::Log::Warning("JSONHelper: " + path + " is not JSON: " + parsed.Error().Describe());
        return std::nullopt;
    }
    return std::move(parsed.Value());
}
