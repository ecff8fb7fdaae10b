// The edition readers: a registry asset and a settings asset (and an achievement definition) as
// one input. Whatever they hold, the registry serves an edition, every edition has an avatar,
// and a signing password is never kept as a literal value.
#include "FuzzSupport.h"
#include "common/GameData.h"
#include "common/GameSkins.h"
#include "engine/Json.h"

#include <fstream>

using QbxUiFramework::Achievement;
using QbxUiFramework::GameData;
using QbxUiFramework::GameSkinData;

namespace
{

// The stream closes at the end of this function, so the bytes are on disk before a caller goes on
// to load the folder. Binary mode keeps line ends in the input as they are.
void Write(const std::filesystem::path& file, std::string_view text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// "env:KEY" passes as a reference and an empty value as no password; "env" without the colon
// counts as a literal and fails.
bool NoLiteralPassword(const std::string& value)
{
    return value.empty() || value.starts_with("env:");
}

void CheckSettings(const GameData& data)
{
    fuzz::Check(!data.guestAvatars.empty(), "an edition without an avatar");
    fuzz::Check(NoLiteralPassword(data._keystorePass) && NoLiteralPassword(data._keyaliasPass),
                "a literal signing password was kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    // parts[0] is used below without a size test, so this relies on Split giving at least one part
    // even for empty input.
    const auto parts = fuzz::Split(fuzz::Text(data, size));
    const std::filesystem::path folder = fuzz::ScratchFolder() / "editions";
    std::error_code ec;
    // Clearing the folder keeps an earlier input's settings file from being read with this input's
    // registry. The error_code overloads report a failure there instead of throwing.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    Write(folder / "GameSkins.json", parts[0]);
    if (parts.size() > 1)
    {
        Write(folder / "GameData_0_Fuzz.json", parts[1]);
        const engine::JsonResult tree = engine::Json::Parse(parts[1]);
        std::vector<std::string> problems;
        // The parse result is not tested first: settings text that is broken JSON still goes to
        // FromJson, and the edition it yields must pass the same checks.
        CheckSettings(GameData::FromJson(tree.Value(), "GameData_0_Fuzz", problems));
    }
    if (parts.size() > 2)
    {
        const engine::JsonResult tree = engine::Json::Parse(parts[2]);
        std::vector<std::string> problems;
        (void)Achievement::FromJson(tree.Value(), "Achievement_Fuzz", problems);
    }
    const auto registry = GameSkinData::LoadFrom(folder);
    if (registry)
    {
        fuzz::Check(registry->currentSkinIndex() >= 0, "a negative edition index");
        for (const auto& skin : registry->skins)
        {
            CheckSettings(skin.gameData);
        }
        CheckSettings(registry->currentGameData());
        (void)registry->currentUIData();
    }
    return 0;
}
