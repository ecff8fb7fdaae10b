// The localisation table: complete in all six languages, a gap reported by key and language, and
// the facade's lookup, language and language-changed event.
#include "ui/Game.h"
#include "ui/Localization.h"

#include "common/EnumNames.h"
#include "common/GameSkins.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "services/PlayerPreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The raw text of the shipped table, from which tests make damaged copies. A missing file gives an
// empty text.
std::string ShippedText()
{
    return engine::Resources::LoadText("loc/Localization", {".json"}).value_or("");
}

TEST(LocalizationTable, TheShippedTableHasEveryKeyInEveryLanguage)
{
    const LocalizationTable::LoadResult loaded = LocalizationTable::Load("loc/Localization");
    EXPECT_TRUE(loaded.Ok()) << ::testing::PrintToString(loaded.errors);
    const std::size_t keys = EnumNames::Members<LKeys>().size();
    // A fixed count beside the computed one: adding or removing a key has to change this number
    // too, and a new key needs a text in all six languages.
    EXPECT_EQ(keys, 166u);
    for (const LangCode language : LocalizationTable::kLanguages)
    {
        EXPECT_EQ(loaded.table.Size(language), keys) << EnumNames::Name(language);
    }
    // Our own texts: each language reads differently from English somewhere near the top.
    EXPECT_NE(*loaded.table.Find(LangCode::fr, "SETTINGS"), *loaded.table.Find(LangCode::en, "SETTINGS"));
    // Compares two languages other than English, so a Portuguese column filled with the Italian
    // texts would be noticed.
    EXPECT_NE(*loaded.table.Find(LangCode::pt, "QUIT"), *loaded.table.Find(LangCode::it, "QUIT"));
}

TEST(LocalizationTable, AGapIsAnErrorNamingTheKeyAndTheLanguage)
{
    engine::JsonValue tree = engine::Json::Parse(ShippedText()).Value();
    // Six kinds of damage, each on its own key so that the messages can't mix: a missing language,
    // a blank text, a missing key, an unknown key, an unknown language and a value that isn't
    // text.
    tree["texts"]["SAVE"].erase("fr");
    tree["texts"]["OK"]["de"] = "  ";
    tree["texts"].erase("ENTERNAME");
    tree["texts"]["NOTAKEY"] = {{"en", "x"}};
    tree["texts"]["QUIT"]["xx"] = "y";
    // Yields two messages: the number is reported as not a text, and Spanish then counts as having
    // none.
    tree["texts"]["YES"]["es"] = 5;

    const LocalizationTable::LoadResult loaded = LocalizationTable::Parse(engine::Json::Dump(tree), "broken");

    std::vector<std::string> expected{
        "broken: \"NOTAKEY\" is not a localisation key",
        "broken: key QUIT has a text in the unknown language \"xx\"",
        "broken: key YES in language es is not a text",
        "broken: key SAVE has no text in language fr",
        "broken: key OK is blank in language de",
        "broken: key YES has no text in language es",
    };
    // A key missing altogether is reported once per language, which adds six messages to the six
    // above.
    for (const char* code : {"en", "fr", "de", "es", "it", "pt"})
    {
        expected.push_back(std::string("broken: key ENTERNAME has no text in language ") + code);
    }
    std::vector<std::string> errors = loaded.errors;
    // Both lists are sorted, so the test fixes which errors are reported and not their order.
    std::sort(errors.begin(), errors.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(errors, expected);
    EXPECT_FALSE(loaded.Ok());
    // What could be read is still there.
    ASSERT_NE(loaded.table.Find(LangCode::en, "SAVE"), nullptr);
}

TEST(LocalizationTable, ATextThatIsNotATableSaysWhereItCameFrom)
{
    EXPECT_EQ(LocalizationTable::Parse("{\"texts\": [", "cut").errors.size(), 1u);
    // Only the start is compared, because what follows is the JSON parser's own wording.
    EXPECT_EQ(LocalizationTable::Parse("{\"texts\": [", "cut").errors[0].rfind("cut: not JSON: ", 0), 0u);
    EXPECT_EQ(LocalizationTable::Parse("[]", "list").errors,
              (std::vector<std::string>{"list: has no \"texts\" object"}));
}

// Preferences live in memory and the run is reset on both sides, so a language chosen in one test
// doesn't reach the next or the player's stored settings.
class GameTextsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine::Prefs::UseMemory();
        Game::ResetRun();
        Game::UseLocalization(LocalizationTable::Load("loc/Localization").table);
    }
    void TearDown() override
    {
        Game::ResetRun();
        engine::Prefs::Close();
    }
};

TEST_F(GameTextsTest, TextsFollowTheStoredThenTheChosenLanguageAndTheChangeIsAnnounced)
{
    // Only the preference is written; the lookup must pick it up without a call to SetLanguage.
    PlayerPreference::defaultSelectedLangCode(LangCode::es);
    EXPECT_EQ(Game::currentLanguage(), LangCode::es);
    EXPECT_EQ(Game::GetLocTxt(LKeys::YES), "Sí");

    std::vector<LangCode> heard;
    const auto id = Game::onLanguageChangedEvent.AddListener([&heard](LangCode code) { heard.push_back(code); });
    Game::SetLanguage(LangCode::de);
    // Setting the language already in use is announced again, so listeners hear de twice.
    Game::SetLanguage(LangCode::de);
    Game::onLanguageChangedEvent.RemoveListener(id);
    EXPECT_EQ(heard, (std::vector<LangCode>{LangCode::de, LangCode::de}));
    EXPECT_EQ(Game::GetLocTxt(LKeys::YES), "Ja");
    // Looks the key up by its name as a string, which must give the same language as the enum
    // form.
    EXPECT_EQ(Game::GetLocTxt("NO"), "Nein");
}

TEST_F(GameTextsTest, AKeyTheTableLacksReadsAsNotFoundNeverBlank)
{
    engine::JsonValue tree = engine::Json::Parse(ShippedText()).Value();
    // Takes out a single text. The table is used in spite of the error this causes, and the other
    // Italian texts must still read normally.
    tree["texts"]["LEVEL"].erase("it");
    Game::UseLocalization(LocalizationTable::Parse(engine::Json::Dump(tree), "partial").table);
    Game::SetLanguage(LangCode::it);
    EXPECT_EQ(Game::GetLocTxt(LKeys::LEVEL), "LEVEL_key_not_found");
    // A name that is no key at all gets the same visible marker as a missing text.
    EXPECT_EQ(Game::GetLocTxt("NOSUCHKEY"), "NOSUCHKEY_key_not_found");
    EXPECT_EQ(Game::GetLocTxt(LKeys::OK), "OK");
}

} // namespace
