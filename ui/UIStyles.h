#pragma once

// Per-edition style assets: each style holds one entry per edition, and a widget copies the
// current edition's entry onto its element. The assets are data: one JSON file per edition in
// resources/styles ("UIStyles_<edition>_<Name>.json"), read once and checked; a bad value is
// reported with its file and key and that entry is left out, so the widget keeps its scene look.

#include "engine/Json.h"
#include "engine/Math.h"
#include "ui/UITypes.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QbxUiFramework
{

class UIStyle
{
  public:
    virtual ~UIStyle() = default;
    std::string name;
};

// Entry i serves edition i; a slot without an entry (or past the end) is none for that edition.
template <class Entry> class UIStyleOf : public UIStyle
{
  public:
    std::vector<std::optional<Entry>> styles = std::vector<std::optional<Entry>>(1);

    // The current edition's entry, or none.
    const Entry* currentStyle() const;
    const std::vector<std::optional<Entry>>& allStyles() const { return styles; }
    void allStyles(std::vector<std::optional<Entry>> all) { styles = std::move(all); }
    void Set(std::size_t edition, Entry entry)
    {
        if (styles.size() <= edition)
        {
            styles.resize(edition + 1);
        }
        styles[edition] = std::move(entry);
    }
};

int CurrentStyleIndex();

template <class Entry> const Entry* UIStyleOf<Entry>::currentStyle() const
{
    const int index = CurrentStyleIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= styles.size() ||
        !styles[static_cast<std::size_t>(index)])
    {
        return nullptr;
    }
    return &*styles[static_cast<std::size_t>(index)];
}

struct ButtonStyleEntry
{
    std::string sprite;
    engine::Color normalColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::White();
    engine::Color pressedColor = engine::Color::White();
    int buttonHeight = 50;
    float verticalPivot = 0.5f;
    AudioClips buttonTapAudioClip = AudioClips::ButtonTap;
};
class UIButtonStyle : public UIStyleOf<ButtonStyleEntry>
{
  public:
    using ButtonStyle = ButtonStyleEntry;
};

struct FlashStyleEntry
{
    // The clip asset's name; its sequences come with the player's own clip.
    std::string clip;
};
class UIFlashStyle : public UIStyleOf<FlashStyleEntry>
{
  public:
    using FlashStyle = FlashStyleEntry;
};

struct ImageStyleEntry
{
    std::string sprite;
    engine::Color normalColor = engine::Color::White();
};
class UIImageStyle : public UIStyleOf<ImageStyleEntry>
{
  public:
    using ImageStyle = ImageStyleEntry;
};
class UISpriteRendererStyle : public UIStyleOf<ImageStyleEntry>
{
  public:
    using ImageStyle = ImageStyleEntry;
};

struct TextDataStyleEntry
{
    std::string _text;
    const std::string& text() const { return _text; }
};
class UITextDataStyle : public UIStyleOf<TextDataStyleEntry>
{
  public:
    using TextDataStyle = TextDataStyleEntry;
};

struct FontStyles
{
    bool bold = false;
    bool italic = false;
};
struct TextStyleEntry
{
    engine::Color normalColor = engine::Color::White();
    // The font's name; the window draws every label in its one font.
    std::string uiFontAsset;
    float fontSize = 12.0f;
    FontStyles fontStyle;
};
class UITextStyle : public UIStyleOf<TextStyleEntry>
{
  public:
    using TextStyle = TextStyleEntry;
};

struct TransformStyleEntry
{
    std::string transformJson;
};
class UITransformStyle : public UIStyleOf<TransformStyleEntry>
{
  public:
    using TransformStyle = TransformStyleEntry;
};

// Every style of the build by kind and name.
class UIStyleLibrary
{
  public:
    std::map<std::string, std::shared_ptr<UIButtonStyle>, std::less<>> buttonStyles;
    std::map<std::string, std::shared_ptr<UIFlashStyle>, std::less<>> flashStyles;
    std::map<std::string, std::shared_ptr<UIImageStyle>, std::less<>> imageStyles;
    std::map<std::string, std::shared_ptr<UISpriteRendererStyle>, std::less<>> spriteRendererStyles;
    std::map<std::string, std::shared_ptr<UITextDataStyle>, std::less<>> textDataStyles;
    std::map<std::string, std::shared_ptr<UITextStyle>, std::less<>> textStyles;
    std::map<std::string, std::shared_ptr<UITransformStyle>, std::less<>> transformStyles;

    template <class S> std::shared_ptr<S> Find(std::string_view name) const;

    // Reads one edition's file into the library; each problem is "file: key: what" and its
    // entry is skipped. The edition comes from the file name.
    void AddFile(std::string_view fileName, std::string_view text, std::vector<std::string>& problems);
    // Every style file of a folder, in name order.
    static UIStyleLibrary LoadFrom(const std::filesystem::path& folder, std::vector<std::string>& problems);

    // The build's library: loaded from resources/styles on first use (problems go to the log).
    static const UIStyleLibrary& Current();
    static void Use(UIStyleLibrary library);
    static void Clear();
};

// Vector texts of the transform format, "(x, y)" and "(x, y, z)": always "." as the decimal
// point, whatever the process locale. Empty text reads as zero; a malformed one as none.
std::string Vector2ToString(engine::Vector2 v);
std::string Vector3ToString(engine::Vector3 v);
std::optional<engine::Vector2> StringToVector2(std::string_view text);
std::optional<engine::Vector3> StringToVector3(std::string_view text);

} // namespace QbxUiFramework
