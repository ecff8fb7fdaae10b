#pragma once

// Scene files: a tree of named objects with their active flags, rect transforms, transforms and
// components (fields by name, references by path), templates instantiated with overrides, and
// values that differ by edition. resources/scenes/README.md describes the format.

#include "engine/ComponentRegistry.h"
#include "engine/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Object;

// One problem in a scene file: where (file, object path inside that file, field) and what.
struct SceneError
{
    std::string file;    // the file whose text is at fault ("templates/Tile")
    std::string object;  // the object's path inside that file ("" for its root)
    std::string field;   // "Image.color", "rect.sizeDelta", "template"; empty when not about one
    std::string message; // what was found and what was expected

    // "templates/Tile: object \"Border\", field \"Image.color\": expected a colour ..."
    std::string Describe() const;
};

struct SceneLoadOptions
{
    // The running edition, 0-5: picks {"edition": [...]} values.
    int edition = 0;
    // The text of a scene file by name ("GameScene", "templates/Tile"); by default the resource
    // "scenes/<name>.json".
    std::function<std::optional<std::string>(std::string_view name)> readFile;
    // Null for the process-wide registry.
    const ComponentRegistry* registry = nullptr;
};

class SceneLoadResult
{
  public:
    bool Ok() const { return mErrors.empty() && mRoot != nullptr; }
    explicit operator bool() const { return Ok(); }
    // The attached root; null after a failure (then nothing was attached).
    Object* Root() const { return mRoot; }
    const std::vector<SceneError>& Errors() const { return mErrors; }
    // Every error, one a line.
    std::string Describe() const;

  private:
    friend class SceneLoader;
    Object* mRoot = nullptr;
    std::vector<SceneError> mErrors;
};

class SceneLoader
{
  public:
    explicit SceneLoader(SceneLoadOptions options = {});

    // Builds the file's tree apart from every scene, sets every field, and only when all of it
    // succeeded attaches it under a parent (or as a root of the scene being built, else the
    // active scene) and runs the new components' hooks, as for an instantiated template.
    SceneLoadResult Load(std::string_view name, Object* parent = nullptr);
    // The same from a text given here; templates it names are still read through the options.
    SceneLoadResult LoadText(std::string_view name, std::string_view text, Object* parent = nullptr);
    // Builds and throws away: the errors a load would report, without attaching anything.
    std::vector<SceneError> Check(std::string_view name);

    // Files read from the resources are parsed once, built once, and kept while they read the same
    // (an edited file is read again on the next load); another edition's tree is the kept one
    // with its edition values read again. This forgets them all (for measuring a first load).
    static void ClearCache();

  private:
    SceneLoadResult Run(std::string_view name, const std::string* text, Object* parent, bool attach);
    // Makes objects and components apart from every scene (a friend of both).
    struct Maker;

    SceneLoadOptions mOptions;
};

// Writes an object tree in the scene file format, so that a built tree can be shown, compared or
// turned into a file.
class SceneWriter
{
  public:
    struct Options
    {
        // Leaves out fields that hold a fresh component's value, and default rects and transforms.
        bool omitDefaults = true;
        const ComponentRegistry* registry = nullptr;
    };
    // Components of unregistered types are written as {"type": "?<type>"} and listed in problems.
    static JsonValue Write(const Object& root, const Options& options,
                           std::vector<std::string>* problems = nullptr);
    // Every object path, active flag, rect, transform and field value: the same text for the same
    // tree, for comparing two trees.
    static std::string Dump(const Object& root, const ComponentRegistry* registry = nullptr);
    // Indented text with short lists and records kept on one line.
    static std::string Pretty(const JsonValue& value, int width = 110);
};

} // namespace engine
