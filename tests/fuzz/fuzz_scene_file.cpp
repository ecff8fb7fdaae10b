// The scene-file reader: any text is loaded as a scene or refused with errors that say where, and
// a refusal attaches nothing. Templates a text names come from the real resources; the input's
// further parts (after the separator) stand in for "templates/Fuzz1", "templates/Fuzz2", ...
#include "FuzzSupport.h"

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "scene/GameComponents.h"

#include <memory>
#include <optional>
#include <string>

namespace
{

// Built on the first call and kept for all later inputs, so the game's components are registered
// once per process, after the runtime exists.
engine::Runtime& Stage()
{
    static std::unique_ptr<engine::Runtime> runtime;
    if (runtime == nullptr)
    {
        runtime = std::make_unique<engine::Runtime>();
        QBX::Tessera::Landvell::RegisterGameComponents();
    }
    return *runtime;
}

// Taken before and after a load: an equal count shows that a refused file left no root behind in a
// loaded scene.
std::size_t RootCount(engine::Runtime& runtime)
{
    std::size_t roots = 0;
    for (engine::Scene* scene : runtime.Scenes().LoadedScenes())
    {
        roots += scene->Roots().size();
    }
    return roots;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    engine::Runtime& runtime = Stage();
    const std::vector<std::string_view> parts = fuzz::Split(fuzz::Text(data, size));
    // The same text is loaded once under each edition, with a new loader and new options each
    // time.
    for (const int edition : {0, 5})
    {
        engine::SceneLoadOptions options;
        options.edition = edition;
        // parts is captured by reference, which holds because the loader that calls this lives
        // only inside the loop body.
        options.readFile = [&parts](std::string_view name) -> std::optional<std::string>
        {
            const std::string_view prefix = "templates/Fuzz";
            if (name.starts_with(prefix))
            {
                const std::string index(name.substr(prefix.size()));
                // One digit from 1 to 9 is the index into parts: "templates/Fuzz2" reads parts[2].
                // "Fuzz0" is refused because part 0 is the scene itself, and "Fuzz12" because its
                // index has two characters.
                if (index.size() == 1 && index[0] >= '1' && index[0] <= '9')
                {
                    const std::size_t at = static_cast<std::size_t>(index[0] - '0');
                    if (at < parts.size())
                    {
                        return std::string(parts[at]);
                    }
                }
                // A Fuzz name without a matching part counts as missing and does not fall through
                // to the resources.
                return std::nullopt;
            }
            return engine::Resources::LoadText("scenes/" + std::string(name) + ".json");
        };
        engine::SceneLoader loader(options);
        const std::size_t before = RootCount(runtime);
        engine::SceneLoadResult result = loader.LoadText("Fuzz", parts.front());
        fuzz::Check(result.Ok() == result.Errors().empty(), "a root and no errors, or errors and no root");
        if (!result.Ok())
        {
            fuzz::Check(RootCount(runtime) == before, "a refused file attaches nothing");
            for (const engine::SceneError& error : result.Errors())
            {
                fuzz::Check(!error.file.empty() && !error.message.empty(),
                            "an error names its file and says what");
            }
            // Goes on to the next edition, as a refusal under one says nothing about the other.
            continue;
        }
        // The root is destroyed and a frame run before the next load, which takes its own count of
        // roots.
        engine::Object::Destroy(result.Root());
        runtime.Step(1);
    }
    return 0;
}
