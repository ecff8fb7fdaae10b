/*
 * Turns a JSON text into a table of texts by language and key, and gathers the errors found on the
 * way. Load fetches the resource and hands it to Parse, which first stores each usable text and
 * then walks all keys and languages to find gaps. Errors don't discard the texts already read, so
 * a caller has to look at Ok() to know whether the table is complete.
 */
#include "ui/Localization.h"

#include "common/EnumNames.h"
#include "engine/Json.h"
#include "engine/Resources.h"

#include <optional>

namespace
{

// The enum's numeric value is used directly as an index into mTexts, so LangCode values must stay
// within 0 to kLanguages.size() - 1.
std::optional<std::size_t> Slot(std::string_view code)
{
    const std::optional<LangCode> language = EnumNames::Parse<LangCode>(code);
    if (!language)
    {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*language);
}

} // namespace

LocalizationTable::LoadResult LocalizationTable::Parse(std::string_view jsonText, std::string_view source)
{
    LoadResult result;
    const std::string where(source);
    const engine::JsonResult parsed = engine::Json::Parse(jsonText);
    if (!parsed)
    {
        // Without a parsed root there is nothing to walk, so the completeness pass is skipped and
        // this stays the sole error.
        result.errors.push_back(where + ": not JSON: " + parsed.Error().Describe());
        return result;
    }
    const engine::JsonValue& root = parsed.Value();
    if (!root.is_object() || !root.contains("texts") || !root["texts"].is_object())
    {
        result.errors.push_back(where + ": has no \"texts\" object");
        return result;
    }
    for (const auto& [key, languages] : root["texts"].items())
    {
        if (!EnumNames::Parse<LKeys>(key))
        {
            // Bad entries are reported and skipped rather than ending the read, so one run lists
            // the faults of the whole table.
            result.errors.push_back(where + ": \"" + key + "\" is not a localisation key");
            continue;
        }
        if (!languages.is_object())
        {
            result.errors.push_back(where + ": key " + key + " is not an object of texts by language");
            continue;
        }
        for (const auto& [code, text] : languages.items())
        {
            const std::optional<std::size_t> slot = Slot(code);
            if (!slot)
            {
                result.errors.push_back(where + ": key " + key + " has a text in the unknown language \"" +
                                        code + "\"");
                continue;
            }
            if (!text.is_string())
            {
                result.errors.push_back(where + ": key " + key + " in language " + code + " is not a text");
                continue;
            }
            result.table.mTexts[*slot].insert_or_assign(key, text.get<std::string>());
        }
    }
    // Completeness: every key in every language, and no blank.
    for (const LKeys member : EnumNames::Members<LKeys>())
    {
        const std::string key(EnumNames::Name(member));
        for (const LangCode language : kLanguages)
        {
            const std::string code(EnumNames::Name(language));
            const std::string* text = result.table.Find(language, key);
            // A number in place of a text gives two errors: "is not a text" above, and this one,
            // since nothing was stored for it.
            if (text == nullptr)
            {
                result.errors.push_back(where + ": key " + key + " has no text in language " + code);
            }
            else if (text->find_first_not_of(" \t\r\n") == std::string::npos)
            {
                // A blank text is reported but stays in the table, so Find still returns it.
                result.errors.push_back(where + ": key " + key + " is blank in language " + code);
            }
        }
    }
    return result;
}

LocalizationTable::LoadResult LocalizationTable::Load(std::string_view resourceName)
{
    const std::optional<std::string> text = engine::Resources::LoadText(resourceName, {".json"});
    if (!text)
    {
        LoadResult result;
        result.errors.push_back(std::string(resourceName) + ": the localisation table is missing");
        return result;
    }
    return Parse(*text, resourceName);
}

// The pointer refers to a string inside this table, so it must not be used after the table is
// gone.
const std::string* LocalizationTable::Find(LangCode language, std::string_view key) const
{
    const auto& texts = mTexts[static_cast<std::size_t>(language)];
    const auto found = texts.find(key);
    return found != texts.end() ? &found->second : nullptr;
}

std::size_t LocalizationTable::Size(LangCode language) const
{
    return mTexts[static_cast<std::size_t>(language)].size();
}
