#pragma once

// The localisation table: every LKeys key's text in each of the six languages. The table is a
// JSON resource, {"texts": {"KEY": {"en": "...", "fr": "...", ...}, ...}}, checked whole when it
// is read: a key or language without a text is an error naming both, so no screen ever shows a
// blank where a text belongs.

#include "services/ServiceTypes.h"
#include "ui/LKeys.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class LocalizationTable;

// What reading a table gave: the texts that could be read, also when there are errors, and one
// line per error naming the source, key and language.
struct LocalizationLoadResult;

class LocalizationTable
{
  public:
    static constexpr std::array<LangCode, 6> kLanguages = {LangCode::en, LangCode::fr, LangCode::de,
                                                           LangCode::es, LangCode::it, LangCode::pt};

    using LoadResult = LocalizationLoadResult;

    static LoadResult Parse(std::string_view jsonText, std::string_view source);
    // The table resource by name ("loc/Localization").
    static LoadResult Load(std::string_view resourceName);

    // The text, or null when the table has none for the key in that language.
    const std::string* Find(LangCode language, std::string_view key) const;
    std::size_t Size(LangCode language) const;

  private:
    std::array<std::map<std::string, std::string, std::less<>>, kLanguages.size()> mTexts;
};

struct LocalizationLoadResult
{
    LocalizationTable table;
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};
