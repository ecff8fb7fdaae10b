#pragma once

// JSON text of plain records, and JSON files in the app's data folder.
//
// A record is serialisable when nlohmann can convert it: declare its fields with
// NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT (one member per field, named by the field; members
// missing from a text keep their defaults).

#include "engine/Json.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

class JSONHelper
{
  public:
    // The full path of the file that SaveJSON or LoadJSON last touched.
    static inline std::string path;

    template <class T> static std::string SerializeJSON(const T& record)
    {
        const nlohmann::json tree = record;
        return tree.dump();
    }

    // A new record from the text; none, with a diagnostic, when the text is not JSON or does not
    // fit the record.
    template <class T> static std::optional<T> DeSerializeJSON(std::string_view text)
    {
        const engine::JsonResult parsed = engine::Json::Parse(text);
        if (!parsed)
        {
            engine::Log::Warning("JSONHelper: unreadable record text: " + parsed.Error().Describe());
            return std::nullopt;
        }
        try
        {
            const nlohmann::json tree(parsed.Value());
            return tree.get<T>();
        }
        catch (const nlohmann::json::exception& e)
        {
            engine::Log::Warning(std::string("JSONHelper: record text does not fit: ") + e.what());
            return std::nullopt;
        }
    }

    // Writes data to <data folder>/<fileName>.json as UTF-8 without a byte-order mark. The name
    // must be a plain file name; anything that would reach outside the folder is refused.
    static bool SaveJSON(std::string_view fileName, std::string_view data);
    // The parsed tree of <data folder>/<fileName>.json; none when there is no such file (or it is
    // unreadable, with a diagnostic).
    static std::optional<engine::JsonValue> LoadJSON(std::string_view fileName);

    static bool IsPlainFileName(std::string_view fileName);
};
