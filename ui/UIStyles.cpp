/*
 * Loads named UI styles from JSON files, one edition per file, and serves them from a cached
 * library. Current fills the cache on first use through LoadFrom, which hands each file to
 * AddFile; that checks the name and the root object, then runs ReadGroup for each style group.
 * ReadGroup gives every entry an EntryReader, and only entries without a problem reach the maps
 * that Find searches. Problems are collected as texts rather than thrown, so one bad entry does
 * not stop the others. The vector text functions at the top also serve the check of transform
 * styles.
 */
#include "ui/UIStyles.h"

#include "common/EnumNames.h"
#include "common/GameSkins.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>

namespace QbxUiFramework
{

int CurrentStyleIndex()
{
    return GameSkinData::CurrentSkinIndex();
}

// Picks the map that belongs to S at compile time and returns shared ownership of the style, or
// null when the name is not there. The last branch stands for UITransformStyle; an unrelated S
// would not compile, as its pointer type does not convert.
template <class S> std::shared_ptr<S> UIStyleLibrary::Find(std::string_view name) const
{
    auto lookup = [&](const auto& map) -> std::shared_ptr<S>
    {
        auto it = map.find(name);
        return it == map.end() ? nullptr : it->second;
    };
    if constexpr (std::is_same_v<S, UIButtonStyle>)
        return lookup(buttonStyles);
    else if constexpr (std::is_same_v<S, UIFlashStyle>)
        return lookup(flashStyles);
    else if constexpr (std::is_same_v<S, UIImageStyle>)
        return lookup(imageStyles);
    else if constexpr (std::is_same_v<S, UISpriteRendererStyle>)
        return lookup(spriteRendererStyles);
    else if constexpr (std::is_same_v<S, UITextDataStyle>)
        return lookup(textDataStyles);
    else if constexpr (std::is_same_v<S, UITextStyle>)
        return lookup(textStyles);
    else
        return lookup(transformStyles);
}

// The template's body is visible only in this source file, so other sources can link only against
// the types instantiated here. A new style type needs a branch in Find and a line in this list.
template std::shared_ptr<UIButtonStyle> UIStyleLibrary::Find<UIButtonStyle>(std::string_view) const;
template std::shared_ptr<UIFlashStyle> UIStyleLibrary::Find<UIFlashStyle>(std::string_view) const;
template std::shared_ptr<UIImageStyle> UIStyleLibrary::Find<UIImageStyle>(std::string_view) const;
template std::shared_ptr<UISpriteRendererStyle>
    UIStyleLibrary::Find<UISpriteRendererStyle>(std::string_view) const;
template std::shared_ptr<UITextDataStyle> UIStyleLibrary::Find<UITextDataStyle>(std::string_view) const;
template std::shared_ptr<UITextStyle> UIStyleLibrary::Find<UITextStyle>(std::string_view) const;
template std::shared_ptr<UITransformStyle> UIStyleLibrary::Find<UITransformStyle>(std::string_view) const;

// ---- vector texts ---------------------------------------------------------------------------

namespace
{

std::string Number(float v)
{
    // to_chars ignores the locale, so "." is the decimal point on every machine.
    char buffer[64];
    // Fixed format with one decimal, so 2.37 becomes "2.4" and finer detail is lost when the text
    // is read back.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 1);
    if (ec != std::errc())
    {
        return "0.0";
    }
    std::string text(buffer, end);
    // A small negative such as -0.04 rounds to "-0.0"; the sign is dropped so that zero has one
    // spelling.
    return text == "-0.0" ? "0.0" : text;
}

// Strips spaces and tabs only; a line break stays and makes the number parse in Parts fail.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    {
        s.remove_suffix(1);
    }
    return s;
}

// The first n parts of "(a, b, ...)" as numbers; none when fewer parts or one is not a number.
std::optional<std::vector<float>> Parts(std::string_view text, std::size_t n)
{
    text = Trim(text);
    if (text.empty())
    {
        // Empty or blank text counts as a zero vector, not as an error.
        return std::vector<float>(n, 0.0f);
    }
    // The brackets are optional but must come as a pair: "1, 2" is read like "(1, 2)", while "(1,
    // 2" keeps its bracket and fails as a number.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
    {
        text = text.substr(1, text.size() - 2);
    }
    std::vector<float> out;
    // Takes "(1.0, 2.0)" as "1.0" up to the comma, then " 2.0" trimmed to "2.0". It stops after n
    // parts and leaves the rest unread, so "(1, 2, 3)" with n = 2 gives 1 and 2.
    while (out.size() < n)
    {
        const std::size_t comma = text.find(',');
        const std::string_view part = Trim(text.substr(0, comma));
        float v = 0.0f;
        const char* first = part.data();
        if (!part.empty() && part.front() == '+')
        {
            // from_chars accepts a minus sign but not a leading plus, so the plus is stepped over.
            ++first;
        }
        auto [ptr, ec] = std::from_chars(first, part.data() + part.size(), v);
        // The parse must end exactly at the end of the part; otherwise "1.0x" would pass as 1.0.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size())
        {
            return std::nullopt;
        }
        out.push_back(v);
        // No comma means this was the last part; the size check after the loop then turns too few
        // parts into a failure.
        if (comma == std::string_view::npos)
        {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (out.size() < n)
    {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::string Vector2ToString(engine::Vector2 v)
{
    return "(" + Number(v.x) + ", " + Number(v.y) + ")";
}

std::string Vector3ToString(engine::Vector3 v)
{
    return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

std::optional<engine::Vector2> StringToVector2(std::string_view text)
{
    const auto parts = Parts(text, 2);
    if (!parts)
    {
        return std::nullopt;
    }
    // Parts returns either exactly two values or none, so both indexes exist here.
    return engine::Vector2{(*parts)[0], (*parts)[1]};
}

std::optional<engine::Vector3> StringToVector3(std::string_view text)
{
    const auto parts = Parts(text, 3);
    if (!parts)
    {
        return std::nullopt;
    }
    return engine::Vector3{(*parts)[0], (*parts)[1], (*parts)[2]};
}

// ---- reading the files ------------------------------------------------------------------------

namespace
{

// Reads one entry's fields and says what is wrong with the first bad one.
class EntryReader
{
  public:
    // The object and the problem list are held by reference and must outlive the reader. The where
    // text is the prefix that Fail puts before the field name.
    EntryReader(const engine::JsonValue& object, std::string where, std::vector<std::string>& problems)
        : mObject(object), mWhere(std::move(where)), mProblems(problems)
    {
    }

    bool Ok() const { return mOk; }

    // A misspelt field therefore fails the entry instead of silently leaving a default in place.
    void Known(std::initializer_list<std::string_view> fields)
    {
        for (auto it = mObject.begin(); it != mObject.end(); ++it)
        {
            if (std::find(fields.begin(), fields.end(), it.key()) == fields.end())
            {
                Fail(it.key(), "unknown field");
            }
        }
    }

    // As in the other field readers, a missing key leaves out untouched, so the caller's default
    // stands.
    void Text(std::string_view key, std::string& out)
    {
        if (const auto* v = Get(key))
        {
            if (!v->is_string())
            {
                return Fail(key, "expected a text");
            }
            out = v->get<std::string>();
        }
    }

    void Colour(std::string_view key, engine::Color& out)
    {
        const auto* v = Get(key);
        if (v == nullptr)
        {
            return;
        }
        if (!v->is_array() || (v->size() != 3 && v->size() != 4))
        {
            return Fail(key, "expected 3 or 4 numbers from 0 to 1 (red, green, blue, alpha)");
        }
        // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour with components 1, 0.5, 0, 1.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            const auto& part = (*v)[i];
            if (!part.is_number() || part.get<double>() < 0.0 || part.get<double>() > 1.0)
            {
                return Fail(key, "expected 3 or 4 numbers from 0 to 1 (red, green, blue, alpha)");
            }
            c[i] = part.get<float>();
        }
        // Assigned only after every component has passed, so a bad colour leaves the old value
        // whole.
        out = {c[0], c[1], c[2], c[3]};
    }

    void Number(std::string_view key, float& out, double low, double high)
    {
        if (const auto* v = Get(key))
        {
            // Both bounds are inclusive and are compared as double, before the value is narrowed
            // to float.
            if (!v->is_number() || v->get<double>() < low || v->get<double>() > high)
            {
                return Fail(key, "expected a number from " + Format(low) + " to " + Format(high));
            }
            out = v->get<float>();
        }
    }

    void Integer(std::string_view key, int& out, int low, int high)
    {
        if (const auto* v = Get(key))
        {
            // Compared as long long before narrowing: 3000000000 is refused by the range check
            // instead of being squeezed into an int first.
            if (!v->is_number_integer() || v->get<long long>() < low || v->get<long long>() > high)
            {
                return Fail(key, "expected a whole number from " + std::to_string(low) + " to " +
                                     std::to_string(high));
            }
            out = v->get<int>();
        }
    }

    void Clip(std::string_view key, AudioClips& out)
    {
        if (const auto* v = Get(key))
        {
            // A value that is not a string and a name the enum does not know both end as an empty
            // optional, and so share one message.
            const auto parsed =
                v->is_string() ? EnumNames::Parse<AudioClips>(v->get<std::string>()) : std::nullopt;
            if (!parsed)
            {
                return Fail(key, "expected the name of a menu sound (ButtonTap, CoinJingle, ...)");
            }
            out = *parsed;
        }
    }

    void Fonts(std::string_view key, FontStyles& out)
    {
        const auto* v = Get(key);
        if (v == nullptr)
        {
            return;
        }
        if (!v->is_array())
        {
            return Fail(key, "expected a list of \"Bold\" and \"Italic\"");
        }
        // Flags are only ever switched on, so an empty list leaves out as it was. An element that
        // is neither of the two names fails the field, even if an earlier one has already set its
        // flag; ReadGroup then drops the entry.
        for (const auto& part : *v)
        {
            const std::string flag = part.is_string() ? part.get<std::string>() : "";
            if (flag == "Bold")
            {
                out.bold = true;
            }
            else if (flag == "Italic")
            {
                out.italic = true;
            }
            else
            {
                return Fail(key, "expected a list of \"Bold\" and \"Italic\"");
            }
        }
    }

    void Fail(std::string_view key, const std::string& what)
    {
        // Only the first problem of an entry is recorded, while mOk stays false from then on. A
        // message reads like "UIStyles_0_Base.json: buttonStyles.play.buttonHeight: expected a
        // whole number from 0 to 4096".
        if (mOk)
        {
            mProblems.push_back(mWhere + "." + std::string(key) + ": " + what);
        }
        mOk = false;
    }

  private:
    static std::string Format(double v)
    {
        std::ostringstream s;
        // The classic locale keeps "." as the decimal point and adds no digit grouping, so a bound
        // of 1000 prints as "1000".
        s.imbue(std::locale::classic());
        s << v;
        return s.str();
    }
    // Null means the key is missing. A key whose value is JSON null is still found, and then fails
    // the type check of its reader. The pointer leads into the parsed document and is valid only
    // as long as that is.
    const engine::JsonValue* Get(std::string_view key) const
    {
        auto it = mObject.find(std::string(key));
        return it == mObject.end() ? nullptr : &*it;
    }

    const engine::JsonValue& mObject;
    std::string mWhere;
    std::vector<std::string>& mProblems;
    bool mOk = true;
};

// A transform text as CopyTransform writes it: an array whose first object holds vector texts.
bool CheckTransformJson(const std::string& text, std::string& why)
{
    // Empty text is accepted without parsing, so a transform style may leave its text out.
    if (text.empty())
    {
        return true;
    }
    const engine::JsonResult parsed = engine::Json::Parse(text);
    // Only the first array element is examined. The emptiness check has to come before the index.
    if (!parsed || !parsed.Value().is_array() || parsed.Value().empty() || !parsed.Value()[0].is_object())
    {
        why = "expected a JSON array holding one object of vector texts";
        return false;
    }
    for (auto it = parsed.Value()[0].begin(); it != parsed.Value()[0].end(); ++it)
    {
        // These two members need three numbers; any other member name is held to two. So "(1.0,
        // 2.0)" fails for localScale but passes elsewhere.
        const bool three = it.key() == "localScale" || it.key() == "eulerAngles";
        if (!it->is_string() ||
            (three ? !StringToVector3(it->get<std::string>()) : !StringToVector2(it->get<std::string>())))
        {
            why = "member \"" + it.key() + "\" is not a vector text like \"(1.0, 2.0" +
                  std::string(three ? ", 3.0)\"" : ")\"");
            return false;
        }
    }
    return true;
}

// Returns the number between the prefix and the next underscore: "UIStyles_3_Dark.json" gives 3.
// What follows that underscore is not checked here.
std::optional<int> EditionFromName(std::string_view fileName)
{
    // "UIStyles_<edition>_<Name>.json"
    constexpr std::string_view prefix = "UIStyles_";
    if (fileName.substr(0, prefix.size()) != prefix)
    {
        return std::nullopt;
    }
    fileName.remove_prefix(prefix.size());
    int edition = -1;
    auto [ptr, ec] = std::from_chars(fileName.data(), fileName.data() + fileName.size(), edition);
    // from_chars stops at the first character that is not part of the number, and that must be an
    // underscore. "UIStyles_12_A.json" reads as 12 and is out of range. The end test precedes *ptr
    // because a name like "UIStyles_3" has nothing after the digit.
    if (ec != std::errc() || ptr == fileName.data() || edition < 0 || edition > 5 ||
        ptr == fileName.data() + fileName.size() || *ptr != '_')
    {
        return std::nullopt;
    }
    return edition;
}

// Merges one group of one file into the library's map. Entries with the same name in files of
// different editions share one style object: "play" in editions 0 and 2 is passed to Set on the
// same style, with index 0 and then 2.
template <class S, class ReadFn>
void ReadGroup(const engine::JsonValue& root, std::string_view group, std::string_view file, int edition,
               std::map<std::string, std::shared_ptr<S>, std::less<>>& into,
               std::vector<std::string>& problems, ReadFn read)
{
    auto it = root.find(std::string(group));
    // A file need not contain every group; an absent one is no problem.
    if (it == root.end())
    {
        return;
    }
    if (!it->is_object())
    {
        problems.push_back(std::string(file) + ": " + std::string(group) +
                           ": expected an object of named styles");
        return;
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry)
    {
        const std::string where = std::string(file) + ": " + std::string(group) + "." + entry.key();
        if (!entry->is_object())
        {
            problems.push_back(where + ": expected an object");
            continue;
        }
        // The entry type is derived from what currentStyle() points to, so callers pass only the
        // map and a read function. The fresh value carries the type's defaults for fields the file
        // leaves out.
        typename std::remove_cvref_t<decltype(*std::declval<S&>().currentStyle())> value{};
        EntryReader reader(*entry, where, problems);
        read(reader, value);
        // Checked before the map is touched, so a rejected entry does not leave behind a style
        // with no data.
        if (!reader.Ok())
        {
            continue;
        }
        // Indexing adds a null pointer for a new name, which the next test recognises and fills.
        auto& style = into[entry.key()];
        if (!style)
        {
            style = std::make_shared<S>();
            style->name = entry.key();
            // Drops whatever entries a new style starts with, so that its contents come from the
            // files alone.
            style->styles.clear();
        }
        style->Set(static_cast<std::size_t>(edition), std::move(value));
    }
}

} // namespace

} // namespace QbxUiFramework

namespace QbxUiFramework
{

// Problems with the name, the JSON or the root end the file at once. An unknown group or a bad
// entry is only reported, and the remaining ones are still read. Calls accumulate: styles from
// earlier files stay in the maps.
void UIStyleLibrary::AddFile(std::string_view fileName, std::string_view text,
                             std::vector<std::string>& problems)
{
    const std::string file(fileName);
    const auto edition = EditionFromName(fileName);
    if (!edition)
    {
        problems.push_back(file + ": the name must be UIStyles_<edition 0-5>_<Name>.json");
        return;
    }
    const engine::JsonResult parsed = engine::Json::Parse(text);
    if (!parsed)
    {
        problems.push_back(file + ": " + parsed.Error().Describe());
        return;
    }
    const engine::JsonValue& root = parsed.Value();
    if (!root.is_object())
    {
        problems.push_back(file + ": expected an object of style groups");
        return;
    }
    // Must match the ReadGroup calls below: a group read there but absent here would load and
    // still be reported as unknown.
    static constexpr std::string_view groups[] = {"buttonStyles",         "flashStyles",    "imageStyles",
                                                  "spriteRendererStyles", "textDataStyles", "textStyles",
                                                  "transformStyles"};
    for (auto it = root.begin(); it != root.end(); ++it)
    {
        if (std::find(std::begin(groups), std::end(groups), it.key()) == std::end(groups))
        {
            problems.push_back(file + ": " + it.key() + ": unknown style group");
        }
    }
    const int e = *edition;
    ReadGroup(root, "buttonStyles", file, e, buttonStyles, problems,
              [](EntryReader& r, ButtonStyleEntry& v)
              {
                  // The names given to Known must cover every field read after it; one left out
                  // would fail each entry that uses it.
                  r.Known({"sprite", "normalColor", "disabledColor", "pressedColor", "buttonHeight",
                           "verticalPivot", "buttonTapAudioClip"});
                  r.Text("sprite", v.sprite);
                  r.Colour("normalColor", v.normalColor);
                  r.Colour("disabledColor", v.disabledColor);
                  r.Colour("pressedColor", v.pressedColor);
                  r.Integer("buttonHeight", v.buttonHeight, 0, 4096);
                  r.Number("verticalPivot", v.verticalPivot, 0.0, 1.0);
                  r.Clip("buttonTapAudioClip", v.buttonTapAudioClip);
              });
    ReadGroup(root, "flashStyles", file, e, flashStyles, problems,
              [](EntryReader& r, FlashStyleEntry& v)
              {
                  r.Known({"clip"});
                  r.Text("clip", v.clip);
              });
    // Shared by the two groups below, which works because both style types hold ImageStyleEntry
    // values.
    auto image = [](EntryReader& r, ImageStyleEntry& v)
    {
        r.Known({"sprite", "normalColor"});
        r.Text("sprite", v.sprite);
        r.Colour("normalColor", v.normalColor);
    };
    ReadGroup(root, "imageStyles", file, e, imageStyles, problems, image);
    ReadGroup(root, "spriteRendererStyles", file, e, spriteRendererStyles, problems, image);
    ReadGroup(root, "textDataStyles", file, e, textDataStyles, problems,
              [](EntryReader& r, TextDataStyleEntry& v)
              {
                  r.Known({"text"});
                  r.Text("text", v._text);
              });
    ReadGroup(root, "textStyles", file, e, textStyles, problems,
              [](EntryReader& r, TextStyleEntry& v)
              {
                  r.Known({"normalColor", "uiFontAsset", "fontSize", "fontStyle"});
                  r.Colour("normalColor", v.normalColor);
                  r.Text("uiFontAsset", v.uiFontAsset);
                  // A size below 1 draws nothing a player can read.
                  r.Number("fontSize", v.fontSize, 1.0, 1000.0);
                  r.Fonts("fontStyle", v.fontStyle);
              });
    ReadGroup(root, "transformStyles", file, e, transformStyles, problems,
              [](EntryReader& r, TransformStyleEntry& v)
              {
                  r.Known({"transformJson"});
                  r.Text("transformJson", v.transformJson);
                  std::string why;
                  // The field is a string that itself contains JSON, so it gets a second parse.
                  // That is skipped once the entry has failed, since Fail would not record another
                  // problem anyway.
                  if (r.Ok() && !CheckTransformJson(v.transformJson, why))
                  {
                      r.Fail("transformJson", why);
                  }
              });
}

// Reads the .json files directly in the folder, without descending into subfolders. If the folder
// cannot be opened, the result is an empty library and one recorded problem.
UIStyleLibrary UIStyleLibrary::LoadFrom(const std::filesystem::path& folder,
                                        std::vector<std::string>& problems)
{
    UIStyleLibrary library;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    {
        if (entry.path().extension() == ".json")
        {
            files.push_back(entry.path());
        }
    }
    if (ec)
    {
        problems.push_back(folder.string() + ": " + ec.message());
        return library;
    }
    // Directory order is unspecified; sorting makes the order of AddFile calls, and so of the
    // reported problems, the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        library.AddFile(path.filename().string(), text.str(), problems);
    }
    return library;
}

namespace
{
// An empty optional means nothing has been loaded yet, which differs from a loaded library that
// holds no styles. The static is created on the first call, so it does not depend on the
// initialisation order of other sources.
std::optional<UIStyleLibrary>& Cache()
{
    static std::optional<UIStyleLibrary> cache;
    return cache;
}
} // namespace

// The returned reference points into the cache, so it must not be kept across Clear, and after Use
// it shows the replaced content.
const UIStyleLibrary& UIStyleLibrary::Current()
{
    auto& cache = Cache();
    if (!cache)
    {
        std::vector<std::string> problems;
        const auto root = engine::Resources::Root();
        // Without a resource root an empty library is cached too, so later calls do not try again
        // until Clear. Problems are logged only on this first load.
        cache = root ? LoadFrom(*root / "styles", problems) : UIStyleLibrary{};
        for (const auto& problem : problems)
        {
            engine::Log::Error("styles: " + problem);
        }
    }
    return *cache;
}

// Installs a ready library in place of the one from the files; Current then returns it without
// touching the disk.
void UIStyleLibrary::Use(UIStyleLibrary library)
{
    Cache() = std::move(library);
}

void UIStyleLibrary::Clear()
{
    // Forgets the library, whether loaded or set by Use; the next Current reads the styles folder
    // afresh.
    Cache().reset();
}

} // namespace QbxUiFramework
