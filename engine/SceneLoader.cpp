/*
 * Turns JSON scene files into live objects and writes objects back as JSON. Loader first expands a
 * file with its templates, styles and edition values into a tree of Node records; Run then makes
 * objects from the nodes, sets their fields and attaches the result if no error was collected.
 * Trees read from resources are kept by file and edition, together with a built Prototype whose
 * fields later loads copy. Kept nodes point into parsed files, so a CachedTree holds those parses
 * too. One mutex guards both process-wide maps. SceneWriter goes the other way, from objects to
 * JSON.
 */
#include "engine/SceneLoader.h"

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

namespace engine
{

// Builds one line such as menu: object "Panel/Title", field "Image.color": message, leaving the
// field part out when it is empty. Loader::Error also compares these lines to drop repeats, so two
// errors that differ in no part of the text count as one.
std::string SceneError::Describe() const
{
    std::string out = file.empty() ? std::string("(text)") : file;
    out += ": object \"" + object + "\"";
    if (!field.empty())
    {
        out += ", field \"" + field + "\"";
    }
    return out + ": " + message;
}

std::string SceneLoadResult::Describe() const
{
    std::string out;
    for (const auto& e : mErrors)
    {
        out += e.Describe() + "\n";
    }
    return out;
}

namespace
{
// Length that an edition list in the data must have exactly. Resolve also uses it as the bound of
// a valid edition index.
constexpr int kEditions = 6;

// File names as kept by every field read from them: a tree is copied for each edition, and a
// copy shares its values and names with the tree it was copied from.
const std::string* FileName(const std::string& file)
{
    static std::mutex mutex;
    // Allocated once and not freed, so the pointers handed out stay good even while other statics
    // are destroyed at exit. A std::set keeps its elements in place when more are inserted, which
    // is what lets FieldValue hold a bare pointer to a name.
    static auto* names = new std::set<std::string, std::less<>>();
    std::lock_guard<std::mutex> lock(mutex);
    // For a name already present, insert returns the existing element, so equal names share one
    // address.
    return &*names->insert(file).first;
}

// A field's value as the files give it, with the file it was written in: references resolve
// against that file's root.
struct Node;
// The value may share ownership of the whole parsed file it lies in, while scope owns nothing and
// points at a node of the same tree. Whoever moves or copies nodes has to point scope at the new
// tree: Retarget does it for templates and CopyNodes for copies.
struct FieldValue
{
    std::shared_ptr<const JsonValue> value;
    const std::string* file = nullptr;
    Node* scope = nullptr;
    // The value as written, when reading it picked an edition's value: another edition reads it
    // again from here (it lies inside a kept parsed file).
    const JsonValue* editionSource = nullptr;
};

// Parsed form of one component. The type and field pointers are borrowed from the registry, which
// is why a kept tree is passed over once the registry's generation has changed. An enabled flag
// without a value means the data said nothing, and MakeObject then takes true.
struct ComponentDesc
{
    const ComponentTypeInfo* type = nullptr;
    std::optional<bool> enabled;
    const JsonValue* enabledEditionSource = nullptr;
    std::vector<std::pair<const FieldInfo*, FieldValue>> fields;

    // Null means the data has not set the field so far. The returned pointer is good until fields
    // grows, so use it before adding another entry.
    FieldValue* Find(const FieldInfo* f)
    {
        for (auto& [info, value] : fields)
        {
            if (info == f)
            {
                return &value;
            }
        }
        return nullptr;
    }
};

// The plain values of an object that data may give by edition.
enum PlainSlot : std::size_t
{
    kActive,
    kTag,
    kLayer,
    kAnchorMin,
    kAnchorMax,
    kPivot,
    kAnchoredPosition,
    kSizeDelta,
    kPosition,
    kEuler,
    kScale,
    // Count of the slots above, and the size of Node::editionSources. A new slot belongs before
    // this line and needs its own case in ReadSlot, or reading it fails.
    kPlainSlots
};

// Parsed form of one object, before any Object exists. Children are held by pointer so that a
// node's address survives growth of the list and moves between parents; parent links and field
// scopes depend on that address. The rect values count only when hasRect is set.
struct Node
{
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    bool hasRect = false;
    RectTransform rect;
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale{1.0f, 1.0f, 1.0f};
    std::vector<ComponentDesc> components;
    std::vector<std::unique_ptr<Node>> children;
    Node* parent = nullptr;
    // Place in the tree's depth-first order, the order its objects are made in.
    std::size_t order = 0;
    // Per plain value, what was written when it was read by picking an edition's value.
    std::array<const JsonValue*, kPlainSlots> editionSources{};

    // The path from an ancestor ("" for the ancestor itself); siblings of the same name get
    // "[index]" after the first.
    std::string PathFrom(const Node* scope) const
    {
        // A scope that is not an ancestor is not met on the way up, so the path then starts below
        // the top of the tree.
        if (this == scope || parent == nullptr)
        {
            return "";
        }
        std::string part = name;
        int same = 0;
        // Counts the same-named siblings that come before this node. Of three children named Slot,
        // the first is written Slot, the second Slot[1] and the third Slot[2], the form that
        // SplitIndex takes apart again.
        for (const auto& sibling : parent->children)
        {
            if (sibling.get() == this)
            {
                break;
            }
            if (sibling->name == name)
            {
                ++same;
            }
        }
        if (same > 0)
        {
            part += "[" + std::to_string(same) + "]";
        }
        const std::string up = parent->PathFrom(scope);
        return up.empty() ? part : up + "/" + part;
    }
};

// "Name" or "Name[2]": the name and which of the siblings so named.
std::pair<std::string_view, int> SplitIndex(std::string_view part)
{
    if (!part.empty() && part.back() == ']')
    {
        const std::size_t open = part.rfind('[');
        if (open != std::string_view::npos)
        {
            int index = 0;
            // For Slot[2] the bracket is at 4 and the size is 7, so this takes 7 - 4 - 2 = 1
            // character from position 5, the 2.
            const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The number must fill the brackets completely. Anything else, such as Slot[x] or
            // Slot[], is taken as a plain name with index 0, so names that happen to end in a
            // bracket still work.
            if (ec == std::errc() && p == digits.data() + digits.size() && !digits.empty())
            {
                return {part.substr(0, open), index};
            }
        }
    }
    return {part, 0};
}

// Walks a path one segment at a time from scope. An empty path gives scope itself, empty segments
// and "." stay in place, and ".." climbs to the parent, which may lead out of the scope. A missing
// child or a climb above the top makes current null, which ends the loop and is the result.
Node* FindNode(Node* scope, std::string_view path)
{
    Node* current = scope;
    while (current != nullptr && !path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
        {
            continue;
        }
        if (part == "..")
        {
            current = current->parent;
            continue;
        }
        auto [name, index] = SplitIndex(part);
        Node* next = nullptr;
        for (const auto& child : current->children)
        {
            // The index is lowered only for children whose name matches, because of the short
            // circuit. For Slot[1] the first Slot sees 1 and lowers it to 0, and the second Slot
            // sees 0 and is taken.
            if (child->name == name && index-- == 0)
            {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return current;
}

// Guards ParsedFiles() and Cache(). It is not recursive and ReadParsed locks it, so it must not be
// held while a Loader parses. Parsing, disk checks and building run outside it, working on shared
// pointers copied out under the lock.
std::mutex gCacheMutex;

// A resource file's text as read and its parse: kept while the file still reads the same.
struct ParsedText
{
    // Compared in full with newly read text, so a kept parse is reused only for identical content.
    std::string text;
    JsonValue json;
    // The file's stamp taken before its text was read, when it was last written long enough
    // before that no later write in the same tick of the file clock can leave it as it is: while
    // the file keeps it, the text is the same without reading it again.
    std::optional<std::filesystem::path> path;
    std::optional<FileStamp> stamp;
};
using ParsedTextMap = std::map<std::string, std::shared_ptr<const ParsedText>, std::less<>>;
// Parsed resource files by name (see Loader::ReadParsed).
ParsedTextMap& ParsedFiles()
{
    // Lives until the process ends. Callers hold gCacheMutex for as long as they use the returned
    // map.
    static auto* files = new ParsedTextMap();
    return *files;
}

struct StyleEntry
{
    JsonValue value;
    std::string file;
};
using StyleMap = std::map<std::string, StyleEntry>;

// Serves one load. Styles, the stack of open files and the edition flag are shared by the whole
// recursion, so an instance must not be used by two threads at once. Styles go into one table for
// the load: those a template brings in are known to the values parsed after it, whichever file
// holds them.
class Loader
{
  public:
    // Both arguments are kept by reference and must outlive the loader.
    Loader(const SceneLoadOptions& options, const ComponentRegistry& registry)
        : mOptions(options), mRegistry(registry)
    {
    }

    // Most mistakes are added here and parsing carries on, so one run can report many of them. Run
    // takes the list over afterwards, and an entry in it keeps the tree from being attached.
    std::vector<SceneError> errors;

    // Parses a file (and the templates it names) into a node tree; null when the file cannot be
    // read at all.
    std::unique_ptr<Node> ParseFile(const std::string& file, const std::string* text)
    {
        // The stack holds the files now being expanded. Meeting one of them again would recurse
        // without end: if a uses b and b uses a, the message ends in a -> b -> a.
        if (std::find(mStack.begin(), mStack.end(), file) != mStack.end())
        {
            std::string chain;
            for (const auto& f : mStack)
            {
                chain += f + " -> ";
            }
            // The error is charged to the file that asked for the template, the top of the stack.
            // ParseNodeInto looks at the field name "template" to avoid adding a second error for
            // the same cause.
            Error(mStack.empty() ? file : mStack.back(), "", "template",
                  "templates form a cycle: " + chain + file);
            return nullptr;
        }
        std::string failure;
        const std::shared_ptr<const JsonValue> parsed = ReadParsed(file, text, failure);
        // An empty failure text tells a file that could not be read from one that did not parse.
        if (!parsed)
        {
            Error(file, "", "",
                  failure.empty() ? "no such scene file" : "not a complete scene file: " + failure);
            return nullptr;
        }
        const JsonValue& json = *parsed;
        if (!json.is_object())
        {
            Error(file, "", "", "expected an object at the top, found " + detail::KindOf(json));
            return nullptr;
        }
        // Pushed after the early returns above, so the single pop below matches it.
        mStack.push_back(file);
        // Styles come before the nodes, because values are resolved as they are met and a style
        // unknown at that moment is an error.
        if (auto it = json.find("styles"); it != json.end())
        {
            LoadStyles(file, *it);
        }
        auto node = std::make_unique<Node>();
        // ParseFields shares ownership of this parse for values it keeps as written. Templates
        // call ParseFile again from inside, so the outer file's parse is set aside here and put
        // back afterwards.
        std::shared_ptr<const JsonValue> outer = std::exchange(mFileJson, parsed);
        // The new node is passed as its own scope: references written in this file start from its
        // root.
        ParseNodeInto(*node, json, file, node.get(), nullptr, true);
        mFileJson = std::move(outer);
        mStack.pop_back();
        return node;
    }

    // The resource files this load read, each once, with the text it read: what a tree built
    // from them depends on.
    const ParsedTextMap& FilesRead() const { return mRead; }
    // Goes into CachedTree, so that another edition can resolve its values without reading the
    // style files again.
    const StyleMap& Styles() const { return mStyles; }

    // Reads again, for another edition, every value of a copied tree that was read by picking an
    // edition's value; false with errors when one of them fails.
    bool ReadEditionValues(Node& node, const StyleMap& styles)
    {
        // This loader has parsed nothing itself, so it needs the styles that were in force when
        // the original tree was read.
        mStyles = styles;
        return ReadEditionValuesOf(node) && errors.empty();
    }

  private:
    // Visits the three places that can depend on the edition: plain slots, enabled flags and
    // fields. It stops at the first failure, and Run then parses the file from scratch.
    bool ReadEditionValuesOf(Node& node)
    {
        for (std::size_t slot = 0; slot < kPlainSlots; ++slot)
        {
            // File, path and field are left empty because Run drops this loader's errors; the full
            // parse that follows reports them with their places.
            if (const JsonValue* in = node.editionSources[slot];
                in != nullptr && !ReadSlot(node, slot, *in, "", "", ""))
            {
                return false;
            }
        }
        for (ComponentDesc& desc : node.components)
        {
            if (desc.enabledEditionSource != nullptr)
            {
                bool on = true;
                // A null source leaves enabledEditionSource as it is, so a further copy of this
                // tree can be read for yet another edition.
                if (!ReadPlain(*desc.enabledEditionSource, on, "", "", "", nullptr))
                {
                    return false;
                }
                desc.enabled = on;
            }
            for (auto& [info, fv] : desc.fields)
            {
                (void)info;
                if (fv.editionSource == nullptr)
                {
                    continue;
                }
                // A new value is made instead of changing the old one, because the copied tree
                // still shares its values with the tree of the other edition.
                auto value = std::make_shared<JsonValue>();
                std::string error;
                if (!Resolve(*fv.editionSource, *value, error))
                {
                    Error(*fv.file, "", "", error);
                    return false;
                }
                fv.value = std::move(value);
            }
        }
        for (auto& child : node.children)
        {
            if (!ReadEditionValuesOf(*child))
            {
                return false;
            }
        }
        return true;
    }

    // A file's parsed text; null with the parse error in failure, or with failure empty when the
    // file cannot be read. Files read from the resources are parsed once for every edition and
    // every instance of a template, and kept while the file reads the same (an edited file is
    // parsed again).
    std::shared_ptr<const JsonValue> ReadParsed(const std::string& file, const std::string* text,
                                                std::string& failure)
    {
        // Text passed in, or supplied by the caller's readFile, may differ from call to call under
        // one name, so neither kind enters the shared map or mRead.
        const bool fromResources = text == nullptr && !mOptions.readFile;
        if (fromResources)
        {
            // A file used several times in one load is read once, so all its uses see the same
            // text even if the file is edited meanwhile.
            if (auto it = mRead.find(file); it != mRead.end())
            {
                // This shared pointer points at the JSON but owns the whole ParsedText, which
                // keeps text and parse alive together.
                return std::shared_ptr<const JsonValue>(it->second, &it->second->json);
            }
        }
        std::optional<std::filesystem::path> path;
        std::optional<FileStamp> stamp;
        if (fromResources && Resources::IsValidName(file))
        {
            // The path the name reads from, as a stamp needs it; the reading itself checks that
            // it stays inside the folder.
            if (!mRootLooked)
            {
                mRoot = Resources::Root();
                mRootLooked = true;
            }
            if (mRoot)
            {
                path = *mRoot / "scenes" / (file + ".json");
                stamp = StampOf(*path);
            }
            const std::int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
            // Times are in nanoseconds, so the margin is two seconds. A file written one second
            // ago loses its stamp and will be compared by text next time; one written five seconds
            // ago keeps it. A write time in the future loses it as well.
            if (stamp && stamp->modifiedNs >= nowNs - 2'000'000'000)
            {
                stamp.reset();
            }
        }
        std::optional<std::string> owned;
        if (text == nullptr)
        {
            // Declared outside the branch because text points into it until the parse is done.
            owned = Read(file);
            if (!owned)
            {
                return nullptr;
            }
            text = &*owned;
        }
        std::shared_ptr<const ParsedText> parsed;
        if (fromResources)
        {
            std::lock_guard<std::mutex> lock(gCacheMutex);
            auto it = ParsedFiles().find(file);
            // The text decides, not the stamp, so a file saved again without changes keeps its
            // parse.
            if (it != ParsedFiles().end() && it->second->text == *text)
            {
                parsed = it->second;
                if (stamp && (parsed->path != path || parsed->stamp != stamp))
                {
                    // The same text under a newer stamp: kept with that one.
                    auto restamped = std::make_shared<ParsedText>(*parsed);
                    // The entry is copied before it gets the new stamp, because other loads may
                    // hold the old one and read it without the lock.
                    restamped->path = path;
                    restamped->stamp = stamp;
                    it->second = restamped;
                    parsed = std::move(restamped);
                }
            }
        }
        if (!parsed)
        {
            // Parsing happens outside the lock, so two threads may parse the same file at once.
            // The later insert replaces the earlier, and both results stay valid through their
            // shared pointers.
            JsonResult result = Json::Parse(*text);
            if (!result)
            {
                failure = result.Error().Describe();
                return nullptr;
            }
            auto made = std::make_shared<ParsedText>();
            made->json = std::move(result.Value());
            if (fromResources)
            {
                // The pointer text refers to owned here, so it must not be read after this move.
                made->text = owned ? std::move(*owned) : *text;
                made->path = path;
                made->stamp = stamp;
                std::lock_guard<std::mutex> lock(gCacheMutex);
                ParsedFiles().insert_or_assign(file, made);
            }
            parsed = std::move(made);
        }
        if (fromResources)
        {
            // Recorded for kept parses too, since StillCurrent has to check each resource file the
            // tree came from, not just those parsed this time.
            mRead.emplace(file, parsed);
        }
        return std::shared_ptr<const JsonValue>(parsed, &parsed->json);
    }

    // The name is checked before either source is asked, so readFile too gets valid names alone.
    // No value means the file counts as missing.
    std::optional<std::string> Read(const std::string& file)
    {
        if (!Resources::IsValidName(file))
        {
            return std::nullopt;
        }
        if (mOptions.readFile)
        {
            return mOptions.readFile(file);
        }
        return Resources::LoadText("scenes/" + file, {".json"});
    }

    // A template used in ten places reports its own mistake ten times; comparing the described
    // text keeps one of them. The search is linear, which is enough for a list that stays short in
    // files that load.
    void Error(const std::string& file, std::string object, std::string field, std::string message)
    {
        SceneError e{file, std::move(object), std::move(field), std::move(message)};
        for (const auto& existing : errors)
        {
            if (existing.Describe() == e.Describe())
            {
                return;
            }
        }
        errors.push_back(std::move(e));
    }

    void LoadStyles(const std::string& file, const JsonValue& list)
    {
        if (!list.is_array())
        {
            Error(file, "", "styles", "expected a list of style files");
            return;
        }
        for (const auto& entry : list)
        {
            if (!entry.is_string())
            {
                Error(file, "", "styles", "expected a style file name, found " + detail::KindOf(entry));
                continue;
            }
            const std::string name = entry.get<std::string>();
            // A style file named by several scene files or templates is read once per load.
            // Without this its second reading would report each style as defined twice.
            if (mStyleFiles.count(name) != 0)
            {
                continue;
            }
            // Entered before the reading, so a missing or broken style file is reported once as
            // well.
            mStyleFiles.insert(name);
            std::string failure;
            const std::shared_ptr<const JsonValue> parsed = ReadParsed(name, nullptr, failure);
            if (!parsed && failure.empty())
            {
                Error(file, "", "styles", "no such style file \"" + name + "\"");
                continue;
            }
            if (!parsed)
            {
                Error(name, "", "", "not a complete style file: " + failure);
                continue;
            }
            const JsonValue& json = *parsed;
            auto styles = json.is_object() ? json.find("styles") : json.end();
            if (!json.is_object() || styles == json.end() || !styles->is_object())
            {
                Error(name, "", "", "expected {\"styles\": {name: value, ...}}");
                continue;
            }
            for (const auto& [key, value] : styles->items())
            {
                if (mStyles.count(key) != 0)
                {
                    // The first definition stays in force and the error blocks the load, so the
                    // order of style files does not silently decide a value.
                    Error(name, "", key, "style defined twice");
                    continue;
                }
                mStyles[key] = {value, name};
            }
        }
    }

    // Whether a value may hold {"edition": [...]} or {"style": name} anywhere: only records can.
    static bool MayNeedResolving(const JsonValue& in)
    {
        // True for ordinary records too. That costs a copy through Resolve but gives the same
        // value. A list such as [1, 2, 3] answers false and can be shared with the file's parse,
        // while [1, {"style": "x"}] answers true.
        if (in.is_object())
        {
            return true;
        }
        if (in.is_array())
        {
            for (const auto& item : in)
            {
                if ((item.is_object() || item.is_array()) && MayNeedResolving(item))
                {
                    return true;
                }
            }
        }
        return false;
    }

    // Replaces {"edition": [...]} and {"style": name} by the value they stand for, anywhere in a
    // value.
    bool Resolve(const JsonValue& in, JsonValue& out, std::string& error, int depth = 0)
    {
        // Depth grows when a style or an edition value is followed, not when entering a record or
        // a list, so deeply nested data is fine. If style a names b and b names a, the depth
        // reaches 17 and the loop ends here.
        if (depth > 16)
        {
            error = "styles refer to each other in a loop";
            return false;
        }
        // Both special forms must be the record's single key. A record that has an "edition" key
        // beside others is copied as ordinary data.
        if (in.is_object() && in.size() == 1 && in.contains("edition"))
        {
            const JsonValue& values = in["edition"];
            if (!values.is_array() || values.size() != kEditions)
            {
                error = "an edition value needs a list of " + std::to_string(kEditions) +
                        " values, one per edition";
                return false;
            }
            // An edition outside 0 to 5 reads as the first value of the list.
            const int e = mOptions.edition >= 0 && mOptions.edition < kEditions ? mOptions.edition : 0;
            // The caller clears this flag first and looks at it afterwards. It is also set when
            // the edition list sits inside a style or deep in a record, so the whole written value
            // is then noted for reading again.
            mChoseEdition = true;
            return Resolve(values[static_cast<std::size_t>(e)], out, error, depth + 1);
        }
        if (in.is_object() && in.size() == 1 && in.contains("style"))
        {
            const JsonValue& name = in["style"];
            if (!name.is_string())
            {
                error = "a style is named by a text";
                return false;
            }
            // Looked up among the styles known so far, so a style file has to be loaded before the
            // first value that names it.
            auto it = mStyles.find(name.get<std::string>());
            if (it == mStyles.end())
            {
                error = "no style named \"" + name.get<std::string>() + "\"";
                return false;
            }
            return Resolve(it->second.value, out, error, depth + 1);
        }
        if (in.is_object())
        {
            out = JsonValue::object();
            for (const auto& [key, value] : in.items())
            {
                // Indexing by key creates the member, which is then filled in place. On failure
                // out is left half filled, and callers discard it.
                if (!Resolve(value, out[key], error, depth))
                {
                    return false;
                }
            }
            return true;
        }
        if (in.is_array())
        {
            out = JsonValue::array();
            for (const auto& value : in)
            {
                JsonValue item;
                if (!Resolve(value, item, error, depth))
                {
                    return false;
                }
                out.push_back(std::move(item));
            }
            return true;
        }
        out = in;
        return true;
    }

    // A plain value of an object (flags, rect, transform): resolved and read on the spot. Where
    // the value was picked by edition, source is left pointing at what was written.
    template <class V>
    bool ReadPlain(const JsonValue& in, V& out, const std::string& file, const std::string& path,
                   const std::string& field, const JsonValue** source)
    {
        JsonValue resolved;
        std::string error;
        // Cleared before each value, because Resolve sets the flag and does not clear it; a
        // leftover would mark the next value as depending on the edition.
        mChoseEdition = false;
        const bool plain = !MayNeedResolving(in);
        if (!plain && !Resolve(in, resolved, error))
        {
            Error(file, path, field, error);
            return false;
        }
        // A value without styles or edition lists is read straight from the parse, without a copy.
        const JsonValue& value = plain ? in : resolved;
        const bool chose = mChoseEdition;
        // Codecs need a reader for references and types. Flags, tags and transforms refer to no
        // object, so this one turns a reference into an error.
        struct NoRefs : ValueReader
        {
            const ComponentRegistry* registry = nullptr;
            Object* ResolveObject(std::string_view) override
            {
                Fail("no references here");
                return nullptr;
            }
            const ComponentRegistry& Registry() const override { return *registry; }
        } reader;
        reader.registry = &mRegistry;
        if (!ValueCodec<V>::Read(value, out, reader))
        {
            Error(file, path, field, reader.Error());
            return false;
        }
        // Cleared as well as set: when an instance overrides a template's edition value with a
        // plain one, the old source must go, or reading for another edition would bring the
        // template's value back. On failure above, the previous source stays.
        if (source != nullptr)
        {
            *source = chose ? &in : nullptr;
        }
        return true;
    }

    // The one place that ties a slot to its member of Node, used both for the first parse and for
    // reading edition values again. ReadPlain notes the source in the same slot, so value and
    // source change together.
    bool ReadSlot(Node& node, std::size_t slot, const JsonValue& in, const std::string& file,
                  const std::string& path, const std::string& field)
    {
        const JsonValue** source = &node.editionSources[slot];
        switch (slot)
        {
        case kActive:
            return ReadPlain(in, node.active, file, path, field, source);
        case kTag:
            return ReadPlain(in, node.tag, file, path, field, source);
        case kLayer:
            return ReadPlain(in, node.layer, file, path, field, source);
        case kAnchorMin:
            return ReadPlain(in, node.rect.anchorMin, file, path, field, source);
        case kAnchorMax:
            return ReadPlain(in, node.rect.anchorMax, file, path, field, source);
        case kPivot:
            return ReadPlain(in, node.rect.pivot, file, path, field, source);
        case kAnchoredPosition:
            return ReadPlain(in, node.rect.anchoredPosition, file, path, field, source);
        case kSizeDelta:
            return ReadPlain(in, node.rect.sizeDelta, file, path, field, source);
        case kPosition:
            return ReadPlain(in, node.position, file, path, field, source);
        case kEuler:
            return ReadPlain(in, node.euler, file, path, field, source);
        case kScale:
            return ReadPlain(in, node.scale, file, path, field, source);
        default:
            // Reached by a slot without a case; it fails without adding an error.
            return false;
        }
    }

    void ParseRect(Node& node, const JsonValue& json, const std::string& file, const std::string& path)
    {
        if (!json.is_object())
        {
            Error(file, path, "rect",
                  "expected a record of anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta");
            return;
        }
        // Set even for an empty record, so "rect": {} gives the object a rect with default values.
        // Parts not named keep what they had, which for an instance is the template's rect.
        node.hasRect = true;
        static const std::pair<const char*, PlainSlot> kParts[] = {
            {"anchorMin", kAnchorMin}, {"anchorMax", kAnchorMax},
            {"pivot", kPivot},         {"anchoredPosition", kAnchoredPosition},
            {"sizeDelta", kSizeDelta},
        };
        for (const auto& [key, value] : json.items())
        {
            bool known = false;
            for (const auto& [name, slot] : kParts)
            {
                if (key == name)
                {
                    known = true;
                    ReadSlot(node, slot, value, file, path, "rect." + key);
                }
            }
            if (!known)
            {
                Error(file, path, "rect." + key,
                      "unknown rect field (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)");
            }
        }
    }

    // Sets fields of one component from a record of them.
    void ParseFields(ComponentDesc& desc, const JsonValue& json, const std::string& file, Node* scope,
                     const std::string& path, bool skipType)
    {
        for (const auto& [key, value] : json.items())
        {
            // In a component record "type" names the component itself. In a "set" record the type
            // is already the outer key, so there "type" is looked up like an ordinary field.
            if (skipType && key == "type")
            {
                continue;
            }
            const std::string field = desc.type->name + "." + key;
            // The enabled flag belongs to the component and not to its field list, so it is
            // handled before FindField.
            if (key == "enabled")
            {
                bool on = true;
                const JsonValue* source = nullptr;
                if (ReadPlain(value, on, file, path, field, &source))
                {
                    desc.enabled = on;
                    desc.enabledEditionSource = source;
                }
                continue;
            }
            const FieldInfo* info = desc.type->FindField(key);
            if (info == nullptr)
            {
                Error(file, path, field, "unknown field of " + desc.type->name);
                continue;
            }
            FieldValue fv;
            std::string error;
            mChoseEdition = false;
            if (mFileJson && !MayNeedResolving(value))
            {
                // As written: the field shares it with the file's parse.
                fv.value = std::shared_ptr<const JsonValue>(mFileJson, &value);
            }
            else
            {
                auto resolved = std::make_shared<JsonValue>();
                if (!Resolve(value, *resolved, error))
                {
                    Error(file, path, field, error);
                    continue;
                }
                fv.value = std::move(resolved);
            }
            // Points into the parsed file, not into the resolved copy. mFileJson keeps it alive
            // during the parse, and CachedTree::files does so for a kept tree.
            fv.editionSource = mChoseEdition ? &value : nullptr;
            // FileName takes a lock and searches a set, so the last answer is reused while fields
            // come from the same file.
            if (mLastFile == nullptr || *mLastFile != file)
            {
                mLastFile = FileName(file);
            }
            fv.file = mLastFile;
            fv.scope = scope;
            // The whole entry is replaced, scope and file included. If a template sets a target
            // and the instance sets it again, the new path starts from the root of the instancing
            // file, and errors name that file.
            if (FieldValue* existing = desc.Find(info))
            {
                *existing = std::move(fv);
            }
            else
            {
                desc.fields.emplace_back(info, std::move(fv));
            }
        }
    }

    void ParseComponents(Node& node, const JsonValue& list, const std::string& file, Node* scope,
                         const std::string& path)
    {
        if (!list.is_array())
        {
            Error(file, path, "components", "expected a list of components");
            return;
        }
        for (const auto& json : list)
        {
            if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
            {
                Error(file, path, "components", "a component needs its \"type\"");
                continue;
            }
            const std::string type = json["type"].get<std::string>();
            const ComponentTypeInfo* info = mRegistry.Find(type);
            if (info == nullptr)
            {
                Error(file, path, type, "unknown component type \"" + type + "\"");
                continue;
            }
            // A type can be registered without a create function; data may not name it as a
            // component.
            if (!info->create)
            {
                Error(file, path, type, "component type \"" + type + "\" cannot be made from data");
                continue;
            }
            ComponentDesc desc;
            desc.type = info;
            ParseFields(desc, json, file, scope, path, true);
            // Added after what is there, so an instance's own components follow the template's. A
            // second Image is then reached as Image#1.
            node.components.push_back(std::move(desc));
        }
    }

    // "Image" or "Image#1": a component of the node by type.
    ComponentDesc* FindComponent(Node& node, std::string_view key)
    {
        int index = 0;
        std::string_view type = key;
        if (const std::size_t hash = key.find('#'); hash != std::string_view::npos)
        {
            // The number after the hash has to reach the end of the key; "Image#" and "Image#1x"
            // both give null. Counting starts at 0, so Image and Image#0 mean the same component.
            auto [p, ec] = std::from_chars(key.data() + hash + 1, key.data() + key.size(), index);
            if (ec != std::errc() || p != key.data() + key.size())
            {
                return nullptr;
            }
            type = key.substr(0, hash);
        }
        for (auto& c : node.components)
        {
            // Lowered only on a matching type, the same counting as in FindNode.
            if (c.type->name == type && index-- == 0)
            {
                return &c;
            }
        }
        return nullptr;
    }

    void ParseChildren(Node& node, const JsonValue& list, const std::string& file, Node* scope)
    {
        const std::string path = node.PathFrom(scope);
        if (!list.is_array())
        {
            Error(file, path, "children", "expected a list of objects");
            return;
        }
        for (const auto& json : list)
        {
            auto child = std::make_unique<Node>();
            child->parent = &node;
            Node* raw = child.get();
            // Linked to its parent and put in the list before it is parsed, because PathFrom
            // counts earlier siblings and error messages need the right path. An entry that is not
            // an object leaves an empty node behind, and the recorded error keeps that tree from
            // being attached.
            node.children.push_back(std::move(child));
            if (!json.is_object())
            {
                Error(file, path, "children", "expected an object, found " + detail::KindOf(json));
                continue;
            }
            ParseNodeInto(*raw, json, file, scope, &node, false);
        }
    }

    // Keys that an object, an instance or an override may give, applied to a node.
    void ApplyObjectKeys(Node& node, const JsonValue& json, const std::string& file, Node* scope)
    {
        // Keys that are absent leave the node untouched. That lets one function serve a new
        // object, an instance laid over its template and an override, with the later call winning.
        std::string path = node.PathFrom(scope);
        if (auto it = json.find("active"); it != json.end())
        {
            ReadSlot(node, kActive, *it, file, path, "active");
        }
        if (auto it = json.find("tag"); it != json.end())
        {
            ReadSlot(node, kTag, *it, file, path, "tag");
        }
        if (auto it = json.find("layer"); it != json.end())
        {
            ReadSlot(node, kLayer, *it, file, path, "layer");
        }
        if (auto it = json.find("rect"); it != json.end())
        {
            ParseRect(node, *it, file, path);
        }
        if (auto it = json.find("position"); it != json.end())
        {
            ReadSlot(node, kPosition, *it, file, path, "position");
        }
        if (auto it = json.find("euler"); it != json.end())
        {
            ReadSlot(node, kEuler, *it, file, path, "euler");
        }
        if (auto it = json.find("scale"); it != json.end())
        {
            ReadSlot(node, kScale, *it, file, path, "scale");
        }
        // Runs before "components", so it reaches the components the node already has, such as
        // those from a template, and not those added by the same record.
        if (auto it = json.find("set"); it != json.end())
        {
            if (!it->is_object())
            {
                Error(file, path, "set", "expected {component type: {field: value}}");
            }
            else
            {
                for (const auto& [type, fields] : it->items())
                {
                    // The key follows the Type#index form, so "Image#1" changes the second Image.
                    ComponentDesc* desc = FindComponent(node, type);
                    if (desc == nullptr)
                    {
                        Error(file, path, type, "the object has no component \"" + type + "\"");
                        continue;
                    }
                    if (!fields.is_object())
                    {
                        Error(file, path, type, "expected {field: value}");
                        continue;
                    }
                    ParseFields(*desc, fields, file, scope, path, false);
                }
            }
        }
        if (auto it = json.find("components"); it != json.end())
        {
            ParseComponents(node, *it, file, scope, path);
        }
        // New children come after the existing ones, and for an instance that means after the
        // template's children.
        if (auto it = json.find("children"); it != json.end())
        {
            ParseChildren(node, *it, file, scope);
        }
    }

    // Reads the name first, so later errors can show a path, then checks the keys. A plain object
    // just applies its keys. An instance expands its template, takes over the contents, applies
    // its own keys and then its overrides, so each layer can replace values of the one before. The
    // scope is the root of the file that json was written in, not the node's parent.
    void ParseNodeInto(Node& node, const JsonValue& json, const std::string& file, Node* scope, Node* parent,
                       bool fileRoot)
    {
        static const std::set<std::string> kObjectKeys = {
            "name", "active", "tag", "layer", "rect", "position", "euler", "scale", "components", "children"};
        static const std::set<std::string> kInstanceKeys = {
            "name",  "template", "active", "tag",        "layer",    "rect",     "position",
            "euler", "scale",    "set",    "components", "children", "overrides"};
        node.parent = parent;
        if (auto it = json.find("name"); it != json.end() && it->is_string())
        {
            node.name = it->get<std::string>();
        }
        else
        {
            node.name = "?";
            Error(file, node.PathFrom(scope), "name", "every object needs a name");
        }
        const bool instance = json.contains("template");
        for (const auto& [key, value] : json.items())
        {
            (void)value;
            // ParseFile has already dealt with this key, which is allowed at the top of a file
            // alone.
            if (fileRoot && key == "styles")
            {
                continue;
            }
            if ((instance ? kInstanceKeys : kObjectKeys).count(key) == 0)
            {
                // An unknown key is reported and otherwise ignored, so the rest of the object is
                // still checked.
                Error(file, node.PathFrom(scope), key,
                      instance ? "unknown key of a template instance" : "unknown key of an object");
            }
        }
        if (!instance)
        {
            ApplyObjectKeys(node, json, file, scope);
            return;
        }
        const JsonValue& templ = json["template"];
        if (!templ.is_string())
        {
            Error(file, node.PathFrom(scope), "template", "expected a template file name");
            return;
        }
        // Expanded anew for each instance, because the instance changes the nodes. The parse
        // behind it is shared.
        std::unique_ptr<Node> expanded = ParseFile(templ.get<std::string>(), nullptr);
        if (!expanded)
        {
            // A template cycle has already been reported under this field, and a second message
            // for the same cause would only repeat it.
            if (errors.empty() || errors.back().field != "template")
            {
                Error(file, node.PathFrom(scope), "template",
                      "template \"" + templ.get<std::string>() + "\" not loaded");
            }
            return;
        }
        // The instance takes the template's contents; its name, flags and extra parts follow.
        const std::string name = node.name;
        node.active = expanded->active;
        node.tag = expanded->tag;
        node.layer = expanded->layer;
        node.hasRect = expanded->hasRect;
        node.rect = expanded->rect;
        node.position = expanded->position;
        node.euler = expanded->euler;
        node.scale = expanded->scale;
        // The sources travel with the values, so an edition value written in a template is still
        // read again for another edition.
        node.editionSources = expanded->editionSources;
        node.components = std::move(expanded->components);
        node.children = std::move(expanded->children);
        // The children keep their addresses when the list moves, so only their parent links
        // change. They would otherwise point at the expanded root, which is freed on return.
        for (auto& child : node.children)
        {
            child->parent = &node;
        }
        // References written in the template resolve inside this instance.
        Retarget(node, expanded.get(), &node);
        if (!name.empty())
        {
            node.name = name;
        }
        // Applied after the template's values have been taken over, so what the instance writes
        // wins.
        ApplyObjectKeys(node, json, file, scope);
        if (auto it = json.find("overrides"); it != json.end())
        {
            if (!it->is_array())
            {
                Error(file, node.PathFrom(scope), "overrides", "expected a list of overrides");
                return;
            }
            for (const auto& o : *it)
            {
                if (!o.is_object() || !o.contains("path") || !o["path"].is_string())
                {
                    Error(file, node.PathFrom(scope), "overrides", "an override needs its \"path\"");
                    continue;
                }
                const std::string target = o["path"].get<std::string>();
                // The path starts at the instance, and an empty one means the instance itself.
                // Overrides come after the instance's own keys, so they can also reach children
                // added there, and they run in list order.
                Node* at = FindNode(&node, target);
                if (at == nullptr)
                {
                    Error(file, node.PathFrom(scope), "overrides",
                          "no object \"" + target + "\" inside the instance");
                    continue;
                }
                for (const auto& [key, value] : o.items())
                {
                    (void)value;
                    // An override may use "path" and the instance keys, except name, template and
                    // overrides: it changes an object but cannot rename it or expand something
                    // else in its place.
                    if (key != "path" && (key == "name" || kInstanceKeys.count(key) == 0 ||
                                          key == "template" || key == "overrides"))
                    {
                        Error(file, at->PathFrom(scope), key, "unknown key of an override");
                    }
                }
                // The scope stays this file's root, so a reference written in an override does not
                // start from the template.
                ApplyObjectKeys(*at, o, file, scope);
            }
        }
    }

    // Only scopes equal to the old root change. Fields from a template nested further down already
    // point at their own instance and must keep doing so. The walk covers the whole subtree
    // because a field on a deep child still has the file's root as its scope.
    static void Retarget(Node& node, Node* from, Node* to)
    {
        for (auto& c : node.components)
        {
            for (auto& [info, value] : c.fields)
            {
                (void)info;
                if (value.scope == from)
                {
                    value.scope = to;
                }
            }
        }
        for (auto& child : node.children)
        {
            Retarget(*child, from, to);
        }
    }

    const SceneLoadOptions& mOptions;
    const ComponentRegistry& mRegistry;
    // Files being expanded, outermost first; the last one is the file now being read.
    std::vector<std::string> mStack;
    // Style files already tried in this load, failed ones included.
    std::set<std::string> mStyleFiles;
    StyleMap mStyles;
    // Holds files read from the resources; given text and readFile results are left out.
    ParsedTextMap mRead;
    bool mChoseEdition = false; // set by Resolve when it picks an edition's value
    const std::string* mLastFile = nullptr;
    std::shared_ptr<const JsonValue> mFileJson; // the parse of the file being read
    std::optional<std::filesystem::path> mRoot; // the resources folder, looked up once a load
    // Needed beside mRoot, because a lookup that found no folder leaves mRoot empty and would
    // otherwise be repeated.
    bool mRootLooked = false;
};

// Numbers a freshly parsed tree in the order its objects are made, so that a node's object is
// found by index in any tree built from it.
void NumberNodes(Node& root)
{
    std::size_t next = 0;
    std::vector<Node*> stack{&root};
    while (!stack.empty())
    {
        Node* n = stack.back();
        stack.pop_back();
        n->order = next++;
        // Children go on the stack in reverse so that the first one is taken next. For A with
        // children B and D, where B has a child C, the numbers are A 0, B 1, C 2, D 3. MakeObject
        // lists its objects in this same order, and FieldReader depends on the match.
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
        {
            stack.push_back(it->get());
        }
    }
}

// A copy of a numbered tree, numbered the same, with every field's scope pointed at the copy's
// node of the same place; null when a scope lies outside the tree.
std::unique_ptr<Node> CopyNodes(const Node& from, Node* parent, std::vector<Node*>& byOrder)
{
    auto to = std::make_unique<Node>();
    to->name = from.name;
    to->active = from.active;
    to->tag = from.tag;
    to->layer = from.layer;
    to->hasRect = from.hasRect;
    to->rect = from.rect;
    to->position = from.position;
    to->euler = from.euler;
    to->scale = from.scale;
    to->parent = parent;
    to->order = from.order;
    to->editionSources = from.editionSources;
    // The caller passes an empty vector, which grows as nodes are reached. Each node is entered
    // before its children are copied, so an ancestor is found there by its number.
    if (byOrder.size() <= from.order)
    {
        byOrder.resize(from.order + 1, nullptr);
    }
    byOrder[from.order] = to.get();
    // Copies the descriptions but shares the JSON values, the file names and the edition sources
    // with the original.
    to->components = from.components;
    // A field's scope is its file's root, an ancestor made before it.
    for (ComponentDesc& desc : to->components)
    {
        for (auto& [info, value] : desc.fields)
        {
            (void)info;
            if (value.scope != nullptr)
            {
                // Still the original's node at this point; its number leads to the copy's node in
                // the same place.
                Node* scope = value.scope->order < byOrder.size() ? byOrder[value.scope->order] : nullptr;
                // Without a counterpart the field would keep pointing into the other tree, so the
                // whole copy is given up and Run parses the file instead.
                if (scope == nullptr)
                {
                    return nullptr;
                }
                value.scope = scope;
            }
        }
    }
    to->children.reserve(from.children.size());
    for (const auto& child : from.children)
    {
        std::unique_ptr<Node> copy = CopyNodes(*child, to.get(), byOrder);
        if (!copy)
        {
            return nullptr;
        }
        to->children.push_back(std::move(copy));
    }
    return to;
}

// Reads one field value with references resolved inside its file's part of the tree.
class FieldReader : public ValueReader
{
  public:
    // The list is held by reference and must be in node order, as MakeObjects fills it. The scope
    // may belong to a kept node tree while the objects belong to a new build, since both use the
    // same numbers.
    FieldReader(const ComponentRegistry& registry, Node* scope, const std::vector<Object*>& objects)
        : mRegistry(registry), mScope(scope), mObjects(objects)
    {
    }
    Object* ResolveObject(std::string_view path) override
    {
        // Paths are followed through nodes, not objects, and the number found then picks the
        // object. This works before the tree is attached to anything.
        Node* n = FindNode(mScope, path);
        if (n == nullptr || n->order >= mObjects.size())
        {
            Fail("no object at \"" + std::string(path) + "\"");
            return nullptr;
        }
        return mObjects[n->order];
    }
    const ComponentRegistry& Registry() const override { return mRegistry; }

  private:
    const ComponentRegistry& mRegistry;
    Node* mScope;
    const std::vector<Object*>& mObjects;
};

// A tree made from a file's nodes apart from every scene: its objects in the nodes' order and
// its components in the order they were made.
struct BuiltTree
{
    // The desc and node pointers lead into the node tree, which has to outlive this record.
    struct Made
    {
        Component* component;
        const ComponentDesc* desc;
        Node* node;
    };
    // Sole owner of the objects. Moving it out to a scene or a parent leaves the raw pointers in
    // the two lists valid, because the objects themselves stay where they are.
    std::unique_ptr<Object> tree;
    std::vector<Object*> objects;
    std::vector<Made> made;
};

} // namespace

struct SceneLoader::Maker
{
    static std::unique_ptr<Object> MakeObject(Node& n, BuiltTree& out);
    static BuiltTree MakeObjects(Node& root, std::size_t objectCount, std::size_t componentCount);
};

// Makes an object with its components and then its children, without setting component fields and
// without calling RunCreatedHooks; Run does both later. Each object enters the list before its
// children, which gives the order that NumberNodes gave the nodes.
std::unique_ptr<Object> SceneLoader::Maker::MakeObject(Node& n, BuiltTree& out)
{
    std::unique_ptr<Object> o(new Object(n.name));
    out.objects.push_back(o.get());
    o->TakeOwnFields({n.tag, n.layer, n.active, n.position, n.euler, n.scale, n.hasRect ? &n.rect : nullptr});
    o->mComponents.reserve(n.components.size());
    for (const auto& desc : n.components)
    {
        std::unique_ptr<Component> c = desc.type->create();
        c->mObject = o.get();
        c->mEnabled = desc.enabled.value_or(true);
        // One field with a remap is enough for the component to note its type, so the search ends
        // at the first.
        for (const auto& field : desc.fields)
        {
            if (field.first->remap)
            {
                c->mBoundFrom = desc.type;
                break;
            }
        }
        // The addresses taken here lead into n.components, so that list must not change while the
        // build is in use.
        out.made.push_back({c.get(), &desc, &n});
        o->mComponents.push_back(std::move(c));
    }
    o->mChildren.reserve(n.children.size());
    for (auto& child : n.children)
    {
        std::unique_ptr<Object> co = Maker::MakeObject(*child, out);
        co->mParent = o.get();
        o->mChildren.push_back(std::move(co));
    }
    return o;
}

// Objects first, so that every reference has its target.
BuiltTree SceneLoader::Maker::MakeObjects(Node& root, std::size_t objectCount, std::size_t componentCount)
{
    BuiltTree out;
    // The counts only reserve room, so the lists do not grow step by step.
    out.objects.reserve(objectCount);
    out.made.reserve(componentCount);
    out.tree = MakeObject(root, out);
    return out;
}

namespace
{

// Setting one field: which component (by its place in the made order), the field and the value
// the data gives it.
struct FieldStep
{
    // An index and not a pointer, so a plan made for the prototype also fits each later tree built
    // from the same nodes.
    std::size_t component;
    const FieldInfo* info;
    // Lies in the node tree, so a kept plan needs its nodes kept as well.
    const FieldValue* value;
    bool copied = false; // copied from the kept tree instead of read from data
};

// Every field the data sets, in each type's declaration order (its bases' first), component
// after component.
std::vector<FieldStep> PlanFields(const BuiltTree& built)
{
    std::vector<FieldStep> steps;
    // A scene holds thousands of components of a few dozen types: each type's field list is
    // gathered once.
    std::unordered_map<const ComponentTypeInfo*, std::vector<const FieldInfo*>> fieldsOf;
    for (std::size_t i = 0; i < built.made.size(); ++i)
    {
        const ComponentDesc& desc = *built.made[i].desc;
        if (desc.fields.empty())
        {
            continue;
        }
        auto [known, fresh] = fieldsOf.try_emplace(desc.type);
        if (fresh)
        {
            known->second = desc.type->AllFields();
        }
        // The type's order leads and the data is searched for each field, so the order of keys in
        // a file has no effect. If a type declares a then b and the file gives b first, the steps
        // are still a, b.
        for (const FieldInfo* info : known->second)
        {
            for (const auto& [field, value] : desc.fields)
            {
                if (field == info)
                {
                    steps.push_back({i, info, &value});
                    break;
                }
            }
        }
    }
    return steps;
}

// Reads one planned field from its data into a built tree; false with the error added.
bool ReadField(const FieldStep& step, const BuiltTree& built, const ComponentRegistry& registry,
               std::vector<SceneError>& errors)
{
    const BuiltTree::Made& m = built.made[step.component];
    // Made for each field, because two fields of one component can come from different files and
    // so have different scopes.
    FieldReader reader(registry, step.value->scope, built.objects);
    if (step.info->read(*m.component, *step.value->value, reader))
    {
        return true;
    }
    // The path is taken from the field's own scope, so it fits the file named beside it: a mistake
    // in a template is shown relative to the template's root.
    errors.push_back({*step.value->file, m.node->PathFrom(step.value->scope),
                      m.desc->type->name + "." + step.info->name,
                      reader.Error().empty() ? "not accepted" : reader.Error()});
    return false;
}

// Whether a field's value can be copied from the kept tree: values written as records (a wheel's
// sectors, a clip's sequences) may hold references that no copy can point at the new tree, so
// those are read from data again; plain values, paths, lists of them and events' calls are
// copied, their paths and listeners pointed into the copy.
bool CopiesFromKeptTree(const FieldInfo& info, const JsonValue& value)
{
    // With both functions present, the field is copied whatever the form of its value, records
    // included.
    if (info.copy && info.remap)
    {
        return true;
    }
    if (!info.copy || value.is_object())
    {
        return false;
    }
    if (value.is_array())
    {
        for (const auto& item : value)
        {
            // One record inside a list is enough to have the whole field read from data. For a
            // field with copy but no remap, [1, 2] is copied and [1, {"a": 2}] is not.
            if (!CopiesFromKeptTree(info, item))
            {
                return false;
            }
        }
    }
    return true;
}

// A file's tree as it was built once, kept apart from every scene and never attached: a new
// load copies its components' fields and events (references and listeners pointed into the copy)
// instead of reading them from data again.
struct Prototype
{
    // Keeps alive the nodes that built and steps point into, even after the cache has dropped its
    // entry.
    std::shared_ptr<Node> nodes;
    BuiltTree built;
    std::vector<FieldStep> steps;
};

// Files read from the resources do not change while the game runs: their parsed, expanded trees
// are kept per edition, and the tree built from them once. A registry that changed since makes an
// entry stale.
struct CachedTree
{
    // Shared, so Run can copy an entry under the lock and go on using the copy while another
    // thread replaces or clears the cache. A kept root is not changed after that; another edition
    // works on a copy.
    std::shared_ptr<Node> root;
    std::shared_ptr<const Prototype> prototype;
    std::size_t objects = 0;
    std::size_t components = 0;
    // The registry's generation at the time of parsing. Run ignores an entry with a different one,
    // since the nodes hold pointers to type and field records.
    std::uint64_t generation = 0;
    // Every file the tree was read from, with the text read (the tree's values point into their
    // parses), and the styles in force: another edition's tree is this one with its edition
    // values read again.
    std::shared_ptr<const ParsedTextMap> files;
    // Used when reading edition values again, because a style may itself hold an edition list.
    std::shared_ptr<const StyleMap> styles;
    std::optional<std::filesystem::path> resources; // the folder they were read from
};
using CacheMap = std::map<std::pair<std::string, int>, CachedTree>;
CacheMap& Cache()
{
    // Never destroyed: kept trees are objects, and objects outlive no part of the engine at exit.
    static CacheMap* cache = new CacheMap();
    return *cache;
}

// Whether every file a kept tree was read from still reads the same.
bool StillCurrent(const CachedTree& entry)
{
    // A change of the resources folder makes the entry stale even if the files in the new folder
    // read the same.
    if (!entry.files || Resources::Root() != entry.resources)
    {
        return false;
    }
    for (const auto& [name, parsed] : *entry.files)
    {
        // An unchanged stamp spares reading the file. Without a stamp, or with a different one,
        // the text is read and compared, so a file that was merely saved again still counts as
        // current.
        if (parsed->stamp && parsed->path && StampOf(*parsed->path) == parsed->stamp)
        {
            continue;
        }
        const std::optional<std::string> text = Resources::LoadText("scenes/" + name, {".json"});
        // A file that can no longer be read makes the tree stale, and the new parse then reports
        // what is wrong.
        if (!text || *text != parsed->text)
        {
            return false;
        }
    }
    return true;
}

// Adds to the totals it is given, so they have to start at zero, as they do in a new CachedTree.
void CountNodes(const Node& n, std::size_t& objects, std::size_t& components)
{
    ++objects;
    components += n.components.size();
    for (const auto& child : n.children)
    {
        CountNodes(*child, objects, components);
    }
}

} // namespace

SceneLoader::SceneLoader(SceneLoadOptions options) : mOptions(std::move(options)) {}

SceneLoadResult SceneLoader::Load(std::string_view name, Object* parent)
{
    return Run(name, nullptr, parent, true);
}

SceneLoadResult SceneLoader::LoadText(std::string_view name, std::string_view text, Object* parent)
{
    // Run takes a std::string pointer, and this copy lives until it returns. The name serves in
    // messages and in the search for template cycles; the text itself is not cached.
    const std::string owned(text);
    return Run(name, &owned, parent, true);
}

std::vector<SceneError> SceneLoader::Check(std::string_view name)
{
    // Goes through the same parse and field reading as a load, on a tree that is dropped
    // unattached and whose created hooks do not run. It may leave the parsed nodes in the cache,
    // but it builds no prototype.
    return Run(name, nullptr, nullptr, false).Errors();
}

void SceneLoader::ClearCache()
{
    // The maps are swapped out under the lock and destroyed after it is released, so destructors
    // of kept objects do not run while it is held. A load in progress keeps its own shared
    // pointers.
    CacheMap dropped;
    ParsedTextMap droppedFiles;
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        dropped.swap(Cache());
        droppedFiles.swap(ParsedFiles());
    }
}

// Finds the nodes first: a kept tree of this edition, a copy of another edition's, or a fresh
// parse. For a cacheable load it then makes sure a prototype exists. After that it builds a new
// tree from the nodes, fills its fields by copying or reading, and attaches it as the last step. A
// failure before that point returns errors and leaves the scene and the parent unchanged.
SceneLoadResult SceneLoader::Run(std::string_view name, const std::string* text, Object* parent, bool attach)
{
    const ComponentRegistry& registry =
        mOptions.registry != nullptr ? *mOptions.registry : ComponentRegistry::Global();
    SceneLoadResult result;
    Loader loader(mOptions, registry);
    const std::string file(name);
    // Kept trees must depend on nothing but file, edition and the global registry. Given text, a
    // custom readFile or another registry would break that, so such loads neither read nor fill
    // the cache.
    const bool cacheable = text == nullptr && !mOptions.readFile && &registry == &ComponentRegistry::Global();
    // Taken before the files are read and stored with the tree, for StillCurrent to compare.
    const std::optional<std::filesystem::path> resources = cacheable ? Resources::Root() : std::nullopt;
    const std::pair<std::string, int> key{file, mOptions.edition};
    CachedTree entry;
    // The kept build of the edition this one's tree was made from, whose fields that do not
    // follow the edition are copied instead of read.
    std::shared_ptr<const Prototype> base;
    if (cacheable)
    {
        // This edition's tree, else another edition's to read the edition values of again.
        CachedTree same;
        CachedTree other;
        {
            std::lock_guard<std::mutex> lock(gCacheMutex);
            // Keys sort by file and then edition, so the editions of a file lie side by side.
            // Starting from INT_MIN finds the first of them, whatever its number.
            for (auto it = Cache().lower_bound({file, INT_MIN});
                 it != Cache().end() && it->first.first == file; ++it)
            {
                if (it->second.generation != registry.Generation())
                {
                    continue;
                }
                if (it->first.second == mOptions.edition)
                {
                    // Copies shared pointers and nothing deep, so the lock is held briefly.
                    same = it->second;
                }
                else if (!other.root)
                {
                    other = it->second;
                }
            }
        }
        // Checked after the lock is released, because it may have to read files from disk.
        if (same.root && StillCurrent(same))
        {
            entry = same;
        }
        else if (other.root && StillCurrent(other))
        {
            std::vector<Node*> byOrder;
            byOrder.reserve(other.objects);
            // The other edition's tree may be in use by another load, so its values are read again
            // in a copy.
            std::unique_ptr<Node> copy = CopyNodes(*other.root, nullptr, byOrder);
            Loader again(mOptions, registry);
            // If the copy or a value fails, entry stays empty and the file is parsed in full
            // below, which also yields proper messages.
            if (copy && again.ReadEditionValues(*copy, *other.styles))
            {
                entry.root = std::move(copy);
                entry.objects = other.objects;
                entry.components = other.components;
                entry.generation = other.generation;
                // The same files are kept, because the copy's edition sources still point into
                // their parses.
                entry.files = other.files;
                entry.styles = other.styles;
                entry.resources = other.resources;
                // May be null, for example when the other edition has only been checked and not
                // loaded.
                base = other.prototype;
                std::lock_guard<std::mutex> lock(gCacheMutex);
                Cache()[key] = entry;
            }
        }
    }
    if (!entry.root)
    {
        std::unique_ptr<Node> parsed = loader.ParseFile(file, text);
        if (parsed)
        {
            // Numbering comes before any other use: copying nodes, matching objects and resolving
            // references rely on it.
            NumberNodes(*parsed);
            // Kept even when errors were found, so the field values can be checked below and
            // reported in the same run.
            entry.root = std::move(parsed);
            CountNodes(*entry.root, entry.objects, entry.components);
            entry.generation = registry.Generation();
            entry.files = std::make_shared<const ParsedTextMap>(loader.FilesRead());
            entry.styles = std::make_shared<const StyleMap>(loader.Styles());
            entry.resources = resources;
        }
        if (cacheable)
        {
            // Read afresh: what is kept of the file for other editions may be stale. A file that
            // fails is read again on every load until it reads well.
            std::lock_guard<std::mutex> lock(gCacheMutex);
            std::erase_if(Cache(), [&file](const auto& kept) { return kept.first.first == file; });
            // A tree with errors is not stored, but the stale editions above are dropped in either
            // case.
            if (entry.root && loader.errors.empty())
            {
                Cache()[key] = entry;
            }
        }
    }
    if (!entry.root)
    {
        result.mErrors = std::move(loader.errors);
        if (result.mErrors.empty())
        {
            // Makes sure that a load without a root carries at least one error.
            result.mErrors.push_back({file, "", "", "not loaded"});
        }
        return result;
    }

    // A cached file is built once into its prototype, and every load of it after that copies it.
    if (cacheable && attach && !entry.prototype && loader.errors.empty())
    {
        auto prototype = std::make_shared<Prototype>();
        prototype->nodes = entry.root;
        prototype->built = Maker::MakeObjects(*entry.root, entry.objects, entry.components);
        // Flagged active while fields are set, as in an ordinary load without a parent, so setters
        // meet the same state in both.
        prototype->built.tree->SetActiveFlagQuiet(true);
        prototype->steps = PlanFields(prototype->built);
        for (FieldStep& step : prototype->steps)
        {
            // Decided once, from the resolved value, and then used by each later load and by
            // builds for other editions.
            step.copied = CopiesFromKeptTree(*step.info, *step.value->value);
        }
        // The two plans come from copies of one node tree, so their steps should line up. The
        // counts are compared before indexes of one are used on the other.
        const bool fromBase = base && base->steps.size() == prototype->steps.size() &&
                              base->built.made.size() == prototype->built.made.size();
        // Pairs each object and component of the base with its counterpart here, so a copied
        // reference leads into the new tree.
        CloneMap baseMap;
        if (fromBase)
        {
            for (std::size_t i = 0; i < prototype->built.objects.size(); ++i)
            {
                baseMap.Add(base->built.objects[i], prototype->built.objects[i]);
            }
            for (std::size_t i = 0; i < prototype->built.made.size(); ++i)
            {
                baseMap.Add(base->built.made[i].component, prototype->built.made[i].component);
            }
        }
        // Errors here are not reported. The prototype is dropped, and the ordinary path below
        // reads the same fields again and reports them.
        std::vector<SceneError> errors;
        for (std::size_t i = 0; i < prototype->steps.size(); ++i)
        {
            const FieldStep& step = prototype->steps[i];
            // A copy is right only if the value does not depend on the edition, the base holds it
            // as copyable, and the step names the same field of the same component. Everything
            // else is read from data.
            if (fromBase && step.value->editionSource == nullptr && base->steps[i].copied &&
                base->steps[i].info == step.info && base->steps[i].component == step.component)
            {
                step.info->copy(*prototype->built.made[step.component].component,
                                *base->built.made[step.component].component, baseMap);
            }
            else
            {
                ReadField(step, prototype->built, registry, errors);
            }
        }
        // Kept inactive, so that nothing that heard of its objects while their fields were set (a
        // layout marked for rebuilding) ever works on them.
        prototype->built.tree->SetActiveFlagQuiet(false);
        if (errors.empty())
        {
            entry.prototype = prototype;
            std::lock_guard<std::mutex> lock(gCacheMutex);
            // Another load or ClearCache may have changed the cache during the build. The
            // prototype is stored only beside the root it was built from, because its steps point
            // into those nodes.
            auto it = Cache().find(key);
            if (it != Cache().end() && it->second.root == entry.root)
            {
                it->second.prototype = prototype;
            }
        }
    }

    // Each load gets objects of its own; the prototype is just a source for field values.
    BuiltTree built = Maker::MakeObjects(*entry.root, entry.objects, entry.components);
    // Hierarchy flags as they will be once attached, so that setters see the right state.
    built.tree->SetActiveFlagQuiet(!attach || parent == nullptr || parent->mActiveInHierarchy);

    // The values are checked even after a structural error, so that one run reports them all.
    std::vector<SceneError> errors = std::move(loader.errors);
    // Both trees were built from the same nodes, so equal indexes mean the same object or
    // component, and the map can be filled by position.
    if (entry.prototype)
    {
        const Prototype& proto = *entry.prototype;
        CloneMap map;
        for (std::size_t i = 0; i < built.objects.size(); ++i)
        {
            map.Add(proto.built.objects[i], built.objects[i]);
        }
        for (std::size_t i = 0; i < built.made.size(); ++i)
        {
            map.Add(proto.built.made[i].component, built.made[i].component);
        }
        // Copied and read fields stay in one planned order, so setters run in the same sequence as
        // in a load without a prototype.
        for (const FieldStep& step : proto.steps)
        {
            if (step.copied)
            {
                step.info->copy(*built.made[step.component].component,
                                *proto.built.made[step.component].component, map);
            }
            else
            {
                ReadField(step, built, registry, errors);
            }
        }
    }
    else
    {
        // Taken by given text, a custom readFile or registry, a check without a kept prototype,
        // and files with errors.
        for (const FieldStep& step : PlanFields(built))
        {
            ReadField(step, built, registry, errors);
        }
    }
    // One bad field is enough to drop the whole tree, so a partly filled one does not reach a
    // scene.
    if (!errors.empty())
    {
        result.mErrors = std::move(errors);
        return result;
    }
    if (!attach)
    {
        return result;
    }

    // Taken before the tree is moved to its owner; it stays valid because the object does not
    // move.
    Object* raw = built.tree.get();
    if (parent != nullptr)
    {
        raw->mParent = parent;
        parent->mChildren.push_back(std::move(built.tree));
    }
    else
    {
        // Without a parent the tree goes to the scene now being built, or else to the active one.
        Runtime::Current().Scenes().SceneForNewRoots().AddRoot(std::move(built.tree));
    }
    Object::NoteTreeAttached(parent);
    raw->SetActiveFlagQuiet(parent == nullptr || parent->mActiveInHierarchy);
    // Called last, when links, fields and active flags of the whole tree are in place, so a hook
    // can follow references to objects that come later in the file.
    raw->RunCreatedHooks();
    result.mRoot = raw;
    return result;
}

// ---- Writing ----

namespace
{
// Gives references as paths from the written root, in the form that FindNode reads.
class TreeWriter : public ValueWriter
{
  public:
    explicit TreeWriter(const Object& root) : mRoot(root) {}
    std::string PathOf(const Object* object) const override
    {
        if (object == nullptr)
        {
            return "";
        }
        std::vector<std::string> parts;
        for (const Object* o = object; o != &mRoot; o = o->Parent())
        {
            // The climb ended without meeting the root, so the object is not in the written tree
            // and gets a marker in place of a path.
            if (o == nullptr)
            {
                return "<outside>";
            }
            std::string part = o->Name();
            // Same rule as Node::PathFrom: the first of several same-named siblings has no number
            // and the third gets [2].
            int same = 0;
            static const std::vector<std::unique_ptr<Object>> kNone;
            for (const auto& sibling : o->Parent() != nullptr ? o->Parent()->Children() : kNone)
            {
                if (sibling.get() == o)
                {
                    break;
                }
                if (sibling->Name() == o->Name())
                {
                    ++same;
                }
            }
            if (same > 0)
            {
                part += "[" + std::to_string(same) + "]";
            }
            parts.push_back(std::move(part));
        }
        std::string out;
        // The parts were gathered from the object upwards, so they are joined in reverse.
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        {
            out += (out.empty() ? "" : "/") + *it;
        }
        return out;
    }

  private:
    const Object& mRoot;
};

// Writes one object and, by recursion, its children. The map of fresh components is shared by the
// whole walk, so each type's default is made at most once per write.
JsonValue WriteObject(const Object& o, const TreeWriter& w, const SceneWriter::Options& options,
                      const ComponentRegistry& registry, std::vector<std::string>* problems,
                      std::map<std::type_index, std::unique_ptr<Component>>& fresh)
{
    JsonValue out = JsonValue::object();
    out["name"] = o.Name();
    // The values left out are the ones a Node starts with: active, tag "Untagged" and layer 0.
    // Reading the result without a template therefore gives them back.
    if (!options.omitDefaults || !o.ActiveSelf())
    {
        out["active"] = o.ActiveSelf();
    }
    if (!options.omitDefaults || o.Tag() != "Untagged")
    {
        out["tag"] = o.Tag();
    }
    if (!options.omitDefaults || o.Layer() != 0)
    {
        out["layer"] = o.Layer();
    }
    if (const RectTransform* r = o.Rect())
    {
        const RectTransform d;
        JsonValue rect = JsonValue::object();
        auto put = [&](const char* key, Vector2 v, Vector2 def)
        {
            // Compared exactly, so the slightest difference from the default is written.
            if (!options.omitDefaults || v.x != def.x || v.y != def.y)
            {
                rect[key] = ValueCodec<Vector2>::Write(v, w);
            }
        };
        put("anchorMin", r->anchorMin, d.anchorMin);
        put("anchorMax", r->anchorMax, d.anchorMax);
        put("pivot", r->pivot, d.pivot);
        put("anchoredPosition", r->anchoredPosition, d.anchoredPosition);
        put("sizeDelta", r->sizeDelta, d.sizeDelta);
        // Written even when no part differs, because the presence of the key is what gives the
        // object a rect on loading.
        out["rect"] = rect;
    }
    auto put3 = [&](const char* key, Vector3 v, Vector3 def)
    {
        if (!options.omitDefaults || v.x != def.x || v.y != def.y || v.z != def.z)
        {
            out[key] = ValueCodec<Vector3>::Write(v, w);
        }
    };
    // A rect object keeps only its depth in its own position; the rest follows the rect.
    const Vector3 position = o.Rect() != nullptr ? Vector3{0, 0, o.LocalPosition().z} : o.LocalPosition();
    put3("position", position, {});
    put3("euler", o.LocalEulerAngles(), {});
    put3("scale", o.LocalScale(), {1, 1, 1});
    JsonValue components = JsonValue::array();
    for (const auto& c : o.Components())
    {
        // Components waiting to be destroyed are left out, and so are such children further down.
        if (c->IsPendingDestroy())
        {
            continue;
        }
        const ComponentTypeInfo* info = registry.TypeOf(*c);
        JsonValue cj = JsonValue::object();
        if (info == nullptr)
        {
            const Component& component = *c;
            // Taken through a reference, typeid gives the component's actual class. The entry
            // marks the place with no fields, the problem goes to the list if there is one, and
            // writing goes on.
            const std::string name = typeid(component).name();
            cj["type"] = "?" + name;
            if (problems != nullptr)
            {
                problems->push_back(w.PathOf(&o) + ": unregistered component " + name);
            }
            components.push_back(cj);
            continue;
        }
        cj["type"] = info->name;
        if (!options.omitDefaults || !c->Enabled())
        {
            cj["enabled"] = c->Enabled();
        }
        // Stays null when defaults are to be written or the type has no create function; all its
        // fields are then written.
        Component* def = nullptr;
        if (options.omitDefaults && info->create)
        {
            auto& slot = fresh[info->type];
            if (!slot)
            {
                slot = info->create();
            }
            def = slot.get();
        }
        for (const FieldInfo* f : info->AllFields())
        {
            JsonValue value = f->write(*c, w);
            if (def != nullptr)
            {
                // A fresh component has no object; its references read as null anyway.
                const JsonValue base = f->write(*def, w);
                // The written forms are compared, so a field type needs no comparison of its own.
                if (base == value)
                {
                    continue;
                }
            }
            cj[f->name] = std::move(value);
        }
        components.push_back(std::move(cj));
    }
    // Empty lists are left out even when defaults are written.
    if (!components.empty())
    {
        out["components"] = std::move(components);
    }
    JsonValue children = JsonValue::array();
    for (const auto& child : o.Children())
    {
        if (!child->IsPendingDestroy())
        {
            children.push_back(WriteObject(*child, w, options, registry, problems, fresh));
        }
    }
    if (!children.empty())
    {
        out["children"] = std::move(children);
    }
    return out;
}

// One line, with a blank after each comma and colon; gives up (false) past a length.
bool Flatten(const JsonValue& x, std::string& s, std::size_t limit)
{
    // Tested on entry and again after each value, so a large tree is abandoned soon after the
    // limit is passed instead of being written out in full.
    if (s.size() > limit)
    {
        return false;
    }
    if (x.is_object())
    {
        s += "{";
        bool first = true;
        for (const auto& [k, val] : x.items())
        {
            s += first ? "" : ", ";
            first = false;
            // Dumping the key as a JSON value adds the quotes and escapes what needs it.
            s += JsonValue(k).dump() + ": ";
            if (!Flatten(val, s, limit))
            {
                return false;
            }
        }
        s += "}";
    }
    else if (x.is_array())
    {
        s += "[";
        for (std::size_t i = 0; i < x.size(); ++i)
        {
            s += i == 0 ? "" : ", ";
            if (!Flatten(x[i], s, limit))
            {
                return false;
            }
        }
        s += "]";
    }
    else
    {
        // The replace handler substitutes invalid UTF-8; the default one would throw and lose the
        // whole output.
        s += x.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    }
    return s.size() <= limit;
}

// Puts a value on one line when it fits in what the indent leaves, and otherwise opens the record
// or list and treats each element the same way, two columns further in. With a width of 100 and an
// indent of 4, up to 96 characters stay on one line.
void PrettyInto(const JsonValue& v, int indent, int width, std::string& out)
{
    std::string flat;
    // The difference is held at zero, because a negative number turned into size_t would become a
    // huge limit.
    const bool fits = Flatten(v, flat, static_cast<std::size_t>(std::max(0, width - indent)));
    // Plain values and empty containers cannot be split, so they stay on one line however long
    // they are.
    if (fits || (!v.is_object() && !v.is_array()) || v.empty())
    {
        if (!fits)
        {
            flat = v.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
        }
        out += flat;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    if (v.is_object())
    {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [k, val] : v.items())
        {
            out += pad + JsonValue(k).dump() + ": ";
            PrettyInto(val, indent + 2, width, out);
            // The counter is raised before the test, so with three members the first two get a
            // comma and the last does not, as JSON requires.
            out += ++i < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        out += pad;
        PrettyInto(v[i], indent + 2, width, out);
        out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
}
} // namespace

JsonValue SceneWriter::Write(const Object& root, const Options& options, std::vector<std::string>* problems)
{
    const ComponentRegistry& registry =
        options.registry != nullptr ? *options.registry : ComponentRegistry::Global();
    // Paths start at root, so writing a subtree gives paths that hold inside that subtree.
    TreeWriter w(root);
    // Owns the default components for the length of this call.
    std::map<std::type_index, std::unique_ptr<Component>> fresh;
    return WriteObject(root, w, options, registry, problems, fresh);
}

std::string SceneWriter::Dump(const Object& root, const ComponentRegistry* registry)
{
    Options options;
    // Writes defaults too, so two dumps can be compared without knowing what a missing key stands
    // for.
    options.omitDefaults = false;
    options.registry = registry;
    return Pretty(Write(root, options));
}

std::string SceneWriter::Pretty(const JsonValue& value, int width)
{
    std::string out;
    PrettyInto(value, 0, width, out);
    // The text ends with a line break.
    return out + "\n";
}

} // namespace engine
