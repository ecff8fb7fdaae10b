/*
 * Turns the style file into one palette per edition and hands palettes out by edition number. The
 * first ForEdition call runs Load, and later calls share the table it built. Load reads one colour
 * at a time, so a bad entry is logged and keeps its default while the rest still load.
 */
#include "scene/SceneStyle.h"

#include "engine/ComponentRegistry.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <array>

namespace QBX::Tessera::Landvell::SceneStyle
{
namespace
{
// Sizes the palette table and is also the exact length required of each style's "edition" array; a
// style with five or seven values is rejected for all editions.
constexpr int kEditions = 6;

// The colour codec needs a reader to report errors through; colours name no scene objects, so
// resolving one gives null.
struct NoRefs : engine::ValueReader
{
    engine::Object* ResolveObject(std::string_view) override { return nullptr; }
    const engine::ComponentRegistry& Registry() const override { return engine::ComponentRegistry::Global(); }
};

std::array<Palette, kEditions> Load()
{
    std::array<Palette, kEditions> out{};
    const std::optional<std::string> text = engine::Resources::LoadText("scenes/styles/GameStyle", {".json"});
    // A file that could not be loaded becomes a failed parse, so the check below covers both
    // cases.
    const engine::JsonResult parsed = text ? engine::Json::Parse(*text) : engine::JsonResult::Failure({});
    if (!parsed || !parsed.Value().contains("styles"))
    {
        engine::Log::Error("scenes/styles/GameStyle: not readable, the scene's colours are white");
        return out;
    }
    const engine::JsonValue& styles = parsed.Value()["styles"];
    // Ties a style's name in the file to the member it fills. A Palette colour without a row here,
    // such as headerInk or option, keeps its initialiser.
    const std::pair<const char*, engine::Color Palette::*> colours[] = {
        {"screen", &Palette::screen},
        {"boardInner", &Palette::boardInner},
        {"tile", &Palette::tile},
        {"tileBorder", &Palette::tileBorder},
        {"ink", &Palette::ink},
        {"panel", &Palette::panel},
        {"panelInk", &Palette::panelInk},
        {"header", &Palette::header},
        {"button", &Palette::button},
        {"buttonInk", &Palette::buttonInk},
        {"optionInk", &Palette::optionInk},
        {"good", &Palette::good},
        {"bad", &Palette::bad},
        {"neutral", &Palette::neutral},
    };
    for (int e = 0; e < kEditions; ++e)
    {
        const auto edition = static_cast<std::size_t>(e);
        // The pointer returned points into parsed, so it must not outlive Load; null means the
        // style was missing or of the wrong length.
        auto value = [&](const char* name) -> const engine::JsonValue*
        {
            if (!styles.contains(name) || !styles[name].contains("edition") ||
                styles[name]["edition"].size() != kEditions)
            {
                engine::Log::Error(std::string("scenes/styles/GameStyle: style \"") + name +
                                   "\" needs one value per edition");
                return nullptr;
            }
            return &styles[name]["edition"][edition];
        };
        for (const auto& [name, member] : colours)
        {
            NoRefs reader;
            if (const engine::JsonValue* v = value(name);
                v != nullptr && !engine::ValueCodec<engine::Color>::Read(*v, out[edition].*member, reader))
            {
                engine::Log::Error(std::string("scenes/styles/GameStyle: style \"") + name +
                                   "\": " + reader.Error());
            }
        }
        if (const engine::JsonValue* logo = value("logo"); logo != nullptr && logo->is_string())
        {
            const std::string sprite = logo->get<std::string>();
            // "Logo_Provix" gives "Provix": 5 is the length of "Logo_". A name without that start
            // is kept whole.
            out[edition].prefix = sprite.rfind("Logo_", 0) == 0 ? sprite.substr(5) : sprite;
        }
    }
    return out;
}
} // namespace

const Palette& ForEdition(int edition)
{
    static const std::array<Palette, kEditions> palettes = Load();
    // Both -1 and 6 fall back to entry 0.
    return palettes[edition >= 0 && edition < kEditions ? static_cast<std::size_t>(edition) : 0];
}

engine::Color Hex(unsigned rgb, float alpha)
{
    // 0xFF8000 gives red 1.0, green 128/255 or about 0.5, and blue 0; bits above the lowest 24 are
    // ignored.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

} // namespace QBX::Tessera::Landvell::SceneStyle
