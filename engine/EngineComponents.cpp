// The engine's components as scene files name them, with their fields.
#include "engine/AudioSource.h"
#include "engine/ClipPlayer.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Widgets.h"

namespace engine
{

// Ties the engine's UI widgets, layout groups, clip player and audio source to the text names and
// JSON shapes they are loaded from and saved to. RegisterEngineComponents is the entry point: it
// fills the enum name tables, then describes each component to the registry as named getter and
// setter pairs, events and base type. The ValueCodec specialisations give three plain structs,
// used by the padding, sequences and colors properties, a JSON form that Read and Write must agree
// on. EngineFieldAccess lends two of the getters a component's stored Ref, where the other object
// properties pass plain pointers.
struct EngineFieldAccess
{
    // Returns the stored handle by reference, but the "targetGraphic" getter is a lambda with a
    // deduced return type, so what leaves it is a copy of the Ref and the member can't be changed
    // through it.
    static Ref<Graphic>& TargetGraphic(Selectable& s) { return s.mTargetGraphic; }
    // Serves the "viewport" getter of ScrollRect in the same way; "content" next to it needs no
    // such help because it goes through the public Content().
    static Ref<Object>& Viewport(ScrollRect& s) { return s.mViewport; }
};

// [left, right, top, bottom]
template <> struct ValueCodec<Padding>
{
    // Read pastes this text into its error message, so it has to be kept in step with the order in
    // which the sides are read and written.
    static constexpr const char* Kind = "[left, right, top, bottom]";
    static bool Read(const JsonValue& v, Padding& out, ValueReader& r)
    {
        // The type and size tests come first so that the four indexed reads below stay inside the
        // array. A three-element value such as [4, 4, 2] is refused here, before any side of out
        // has been touched.
        if (!v.is_array() || v.size() != 4)
        {
            r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
            return false;
        }
        // Left and right come before top and bottom, so [8, 8, 4, 2] means 8 on both sides, 4
        // above and 2 below. The && chain stops at the first side that fails: with a bad third
        // element, left and right have already been read into out and bottom is never attempted,
        // so a caller must not use out after false.
        return detail::ReadFloat(v[0], out.left, r) && detail::ReadFloat(v[1], out.right, r) &&
               detail::ReadFloat(v[2], out.top, r) && detail::ReadFloat(v[3], out.bottom, r);
    }
    static JsonValue Write(const Padding& p, const ValueWriter&)
    {
        // The order repeats the one in Read; swapping two sides in just one of the methods would
        // make a padding change each time it is saved and loaded.
        return JsonValue::array({detail::FloatJson(p.left), detail::FloatJson(p.right),
                                 detail::FloatJson(p.top), detail::FloatJson(p.bottom)});
    }
};

// {"name": "Play", "frames": 15, "fps": 30}
template <> struct ValueCodec<ClipSequence>
{
    // Lists the three accepted keys for the error message, although Read insists only on "name".
    static constexpr const char* Kind = "{\"name\", \"frames\", \"fps\"}";
    static bool Read(const JsonValue& v, ClipSequence& out, ValueReader& r)
    {
        // A sequence without a name is rejected along with values that aren't objects, and both
        // get the same message. {"frames": 15} therefore fails here, while {"name": "Play"} goes
        // on.
        if (!v.is_object() || !v.contains("name"))
        {
            r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
            return false;
        }
        // The keys are all checked before out is written, so an unknown key leaves the caller's
        // value as it was. A misspelling such as "frame" is reported as an error; without this
        // loop it would be ignored and the default frame count used in its place.
        for (const auto& [key, value] : v.items())
        {
            (void)value;
            if (key != "name" && key != "frames" && key != "fps")
            {
                r.Fail("unknown key \"" + key + "\" of a clip sequence");
                return false;
            }
        }
        // Starts from a fresh value so that an absent "frames" or "fps" takes the default of
        // ClipSequence and not whatever out held before, which matters when the same object is
        // read into twice.
        out = ClipSequence{};
        // Each optional key passes when it is absent, through the left side of the ||, and must
        // decode when it is present. {"name": "Play"} succeeds after one read; {"name": "Play",
        // "frames": 15} makes two. A failure at any step skips the rest and leaves out partly
        // filled.
        return ValueCodec<std::string>::Read(v["name"], out.name, r) &&
               (!v.contains("frames") || ValueCodec<int>::Read(v["frames"], out.frameCount, r)) &&
               (!v.contains("fps") || ValueCodec<float>::Read(v["fps"], out.framesPerSecond, r));
    }
    static JsonValue Write(const ClipSequence& s, const ValueWriter&)
    {
        // Writes all three keys even where a value equals its default, so the saved text keeps its
        // meaning if the defaults of ClipSequence change later. The keys must stay within the set
        // that Read accepts, or saved data would be refused on loading.
        JsonValue out = JsonValue::object();
        out["name"] = s.name;
        out["frames"] = s.frameCount;
        out["fps"] = detail::FloatJson(s.framesPerSecond);
        return out;
    }
};

// {"normal", "highlighted", "pressed", "disabled", "colorMultiplier"}
template <> struct ValueCodec<ColorBlock>
{
    // Used in the error for a value that isn't an object; the accepted keys are spelled out in the
    // branches of Read, not here.
    static constexpr const char* Kind = "a record of state colours";
    static bool Read(const JsonValue& v, ColorBlock& out, ValueReader& r)
    {
        // Being an object is the sole requirement on the shape. No key is mandatory, so {} is
        // accepted and returns true with out unchanged.
        if (!v.is_object())
        {
            r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
            return false;
        }
        // Walks the keys that are present and changes just their members. Unlike the clip sequence
        // codec, it doesn't reset out first: {"pressed": ...} alone replaces the pressed colour
        // and keeps the other colours and the multiplier that the caller passed in. Adding a reset
        // would turn a partial record into a full one.
        for (const auto& [key, value] : v.items())
        {
            // Starts as false because the branch for an unknown key only reports the error and
            // sets nothing; it then falls into the same exit as a value that failed to decode.
            bool ok = false;
            if (key == "normal")
                ok = ValueCodec<Color>::Read(value, out.normal, r);
            else if (key == "highlighted")
                ok = ValueCodec<Color>::Read(value, out.highlighted, r);
            else if (key == "pressed")
                ok = ValueCodec<Color>::Read(value, out.pressed, r);
            else if (key == "disabled")
                ok = ValueCodec<Color>::Read(value, out.disabled, r);
            else if (key == "colorMultiplier")
                ok = ValueCodec<float>::Read(value, out.colorMultiplier, r);
            else
                r.Fail("unknown key \"" + key + "\" of a colour block");
            if (!ok)
            {
                // Stops at the first bad entry. Members set by entries visited earlier keep their
                // new values, so out may be a mixture when this returns false.
                return false;
            }
        }
        return true;
    }
    static JsonValue Write(const ColorBlock& c, const ValueWriter& w)
    {
        // The writer is handed on because the colours go through their own codec, whereas the
        // multiplier is a bare number. A state added to ColorBlock needs a line here and a branch
        // in Read under the same key.
        JsonValue out = JsonValue::object();
        out["normal"] = ValueCodec<Color>::Write(c.normal, w);
        out["highlighted"] = ValueCodec<Color>::Write(c.highlighted, w);
        out["pressed"] = ValueCodec<Color>::Write(c.pressed, w);
        out["disabled"] = ValueCodec<Color>::Write(c.disabled, w);
        out["colorMultiplier"] = detail::FloatJson(c.colorMultiplier);
        return out;
    }
};

namespace
{
// Pairs the text of each enumerator with its value, one table per enum type. The values are given
// by enumerator and not by position, so reordering an enum leaves the pairs correct, but a new
// enumerator has no entry until a row is added here. Changing a string changes the text that data
// has to use, even though the C++ name stays the same.
void RegisterEnums()
{
    EnumNames::Register<Alignment>({{"UpperLeft", Alignment::UpperLeft},
                                    {"UpperCenter", Alignment::UpperCenter},
                                    {"UpperRight", Alignment::UpperRight},
                                    {"MiddleLeft", Alignment::MiddleLeft},
                                    {"MiddleCenter", Alignment::MiddleCenter},
                                    {"MiddleRight", Alignment::MiddleRight},
                                    {"LowerLeft", Alignment::LowerLeft},
                                    {"LowerCenter", Alignment::LowerCenter},
                                    {"LowerRight", Alignment::LowerRight}});
    EnumNames::Register<ImageType>({{"Simple", ImageType::Simple},
                                    {"Sliced", ImageType::Sliced},
                                    {"Tiled", ImageType::Tiled},
                                    {"Filled", ImageType::Filled}});
    EnumNames::Register<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial90", FillMethod::Radial90},
                                     {"Radial180", FillMethod::Radial180},
                                     {"Radial360", FillMethod::Radial360}});
    EnumNames::Register<TextOverflow>({{"Overflow", TextOverflow::Overflow},
                                       {"Truncate", TextOverflow::Truncate},
                                       {"Ellipsis", TextOverflow::Ellipsis}});
    // The four corner names also appear in the Alignment table. That is no clash, since each
    // Register call is made for its own enum type, and the same text stands for a value of a
    // different type.
    EnumNames::Register<GridCorner>({{"UpperLeft", GridCorner::UpperLeft},
                                     {"UpperRight", GridCorner::UpperRight},
                                     {"LowerLeft", GridCorner::LowerLeft},
                                     {"LowerRight", GridCorner::LowerRight}});
    EnumNames::Register<GridAxis>({{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    EnumNames::Register<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                                         {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                         {"FixedRowCount", GridConstraint::FixedRowCount}});
    EnumNames::Register<FitMode>({{"Unconstrained", FitMode::Unconstrained},
                                  {"MinSize", FitMode::MinSize},
                                  {"PreferredSize", FitMode::PreferredSize}});
    EnumNames::Register<MovementType>({{"Unrestricted", MovementType::Unrestricted},
                                       {"Elastic", MovementType::Elastic},
                                       {"Clamped", MovementType::Clamped}});
    EnumNames::Register<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                          {"RightToLeft", SliderDirection::RightToLeft},
                                          {"BottomToTop", SliderDirection::BottomToTop},
                                          {"TopToBottom", SliderDirection::TopToBottom}});
    // Has the same four names as SliderDirection but is a separate enum, so it needs a table of
    // its own; a direction added to one isn't thereby added to the other.
    EnumNames::Register<ScrollbarDirection>({{"LeftToRight", ScrollbarDirection::LeftToRight},
                                             {"RightToLeft", ScrollbarDirection::RightToLeft},
                                             {"BottomToTop", ScrollbarDirection::BottomToTop},
                                             {"TopToBottom", ScrollbarDirection::TopToBottom}});
    EnumNames::Register<InputContentType>({{"Standard", InputContentType::Standard},
                                           {"IntegerNumber", InputContentType::IntegerNumber},
                                           {"DecimalNumber", InputContentType::DecimalNumber},
                                           {"Alphanumeric", InputContentType::Alphanumeric},
                                           {"Name", InputContentType::Name},
                                           {"EmailAddress", InputContentType::EmailAddress},
                                           {"Password", InputContentType::Password},
                                           {"Pin", InputContentType::Pin}});
    EnumNames::Register<InputLineType>({{"SingleLine", InputLineType::SingleLine},
                                        {"MultiLineSubmit", InputLineType::MultiLineSubmit},
                                        {"MultiLineNewline", InputLineType::MultiLineNewline}});
}
} // namespace

// Describes every component to the given registry. Where a type has a base, the base is the second
// template argument and has been registered further up: Graphic before Image and Label, Selectable
// before the controls built on it, LayoutGroup before its variants. Keep to that order when adding
// a type. The property names are the keys used in data, so renaming one affects existing scenes,
// while renaming the C++ accessor behind it doesn't.
void RegisterEngineComponents(ComponentRegistry& registry)
{
    // Done first, so the name tables are in place before the registration of properties with enum
    // types such as Alignment and ImageType.
    RegisterEnums();

    // Values are applied through the component's setters and not written to its members. Setters
    // are what raise the DrawChanges count, and the window builds no draw list while that count
    // stands still, so a direct write could show late.
    registry.Register<Graphic>("Graphic")
        .Property(
            "color", [](const Graphic& g) { return g.GetColor(); },
            [](Graphic& g, Color c) { g.SetColor(c); })
        .Property(
            "raycastTarget", [](const Graphic& g) { return g.RaycastTarget(); },
            [](Graphic& g, bool on) { g.SetRaycastTarget(on); });
    // Lists just what Image adds; "color" and "raycastTarget" are declared on its base, Graphic,
    // and aren't repeated here.
    registry.Register<Image, Graphic>("Image")
        .Property(
            "sprite", [](const Image& i) { return i.Sprite(); },
            [](Image& i, std::string s) { i.SetSprite(s); })
        .Property(
            "imageType", [](const Image& i) { return i.Type(); }, [](Image& i, ImageType t) { i.SetType(t); })
        .Property(
            "fillMethod", [](const Image& i) { return i.GetFillMethod(); },
            [](Image& i, FillMethod m) { i.SetFillMethod(m); })
        .Property(
            "fillOrigin", [](const Image& i) { return i.FillOrigin(); },
            [](Image& i, int o) { i.SetFillOrigin(o); })
        .Property(
            "fillClockwise", [](const Image& i) { return i.FillClockwise(); },
            [](Image& i, bool on) { i.SetFillClockwise(on); })
        .Property(
            "fillAmount", [](const Image& i) { return i.FillAmount(); },
            [](Image& i, float a) { i.SetFillAmount(a); })
        .Property(
            "preserveAspect", [](const Image& i) { return i.PreserveAspect(); },
            [](Image& i, bool on) { i.SetPreserveAspect(on); });
    // The three auto-size properties share one setter that takes the flag and both limits, so each
    // passes its new value along with the current values of the other two. With limits 10 and 40,
    // turning "autoSize" on calls SetAutoSize(true, 10, 40); setting "autoSizeMax" to 60
    // afterwards calls SetAutoSize(true, 10, 60). A constant in place of a value read back would
    // wipe what another property had set.
    registry.Register<Label, Graphic>("Label")
        .Property(
            "text", [](const Label& l) { return l.Text(); }, [](Label& l, std::string t) { l.SetText(t); })
        .Property(
            "richText", [](const Label& l) { return l.RichTextEnabled(); },
            [](Label& l, bool on) { l.SetRichText(on); })
        .Property(
            "fontSize", [](const Label& l) { return l.FontSize(); },
            [](Label& l, float s) { l.SetFontSize(s); })
        .Property(
            "bold", [](const Label& l) { return l.Bold(); }, [](Label& l, bool on) { l.SetBold(on); })
        .Property(
            "italic", [](const Label& l) { return l.Italic(); }, [](Label& l, bool on) { l.SetItalic(on); })
        .Property(
            "alignment", [](const Label& l) { return l.GetAlignment(); },
            [](Label& l, Alignment a) { l.SetAlignment(a); })
        .Property(
            "autoSize", [](const Label& l) { return l.AutoSize(); },
            [](Label& l, bool on) { l.SetAutoSize(on, l.AutoSizeMin(), l.AutoSizeMax()); })
        .Property(
            "autoSizeMin", [](const Label& l) { return l.AutoSizeMin(); },
            [](Label& l, float v) { l.SetAutoSize(l.AutoSize(), v, l.AutoSizeMax()); })
        .Property(
            "autoSizeMax", [](const Label& l) { return l.AutoSizeMax(); },
            [](Label& l, float v) { l.SetAutoSize(l.AutoSize(), l.AutoSizeMin(), v); })
        .Property(
            "overflow", [](const Label& l) { return l.Overflow(); },
            [](Label& l, TextOverflow o) { l.SetOverflow(o); })
        .Property(
            "wordWrap", [](const Label& l) { return l.WordWrap(); },
            [](Label& l, bool on) { l.SetWordWrap(on); })
        .Property(
            "lineSpacing", [](const Label& l) { return l.LineSpacing(); },
            [](Label& l, float f) { l.SetLineSpacing(f); });

    // The "targetGraphic" getter casts away const merely because the accessor takes a mutable
    // reference; it copies the Ref and changes nothing. The setter goes the other way and resolves
    // the Ref to a pointer for SetTargetGraphic. The four pointer events are declared here once
    // for the controls that name Selectable as their base.
    registry.Register<Selectable>("Selectable")
        .Property(
            "interactable", [](const Selectable& s) { return s.Interactable(); },
            [](Selectable& s, bool on) { s.SetInteractable(on); })
        .Property(
            "targetGraphic",
            [](const Selectable& s) { return EngineFieldAccess::TargetGraphic(const_cast<Selectable&>(s)); },
            [](Selectable& s, Ref<Graphic> g) { s.SetTargetGraphic(g.Get()); })
        .Property(
            "colors", [](const Selectable& s) { return s.Colors(); },
            [](Selectable& s, ColorBlock c) { s.SetColors(c); })
        .Listeners("onPointerDown", &Selectable::onPointerDown)
        .Listeners("onPointerUp", &Selectable::onPointerUp)
        .Listeners("onPointerEnter", &Selectable::onPointerEnter)
        .Listeners("onPointerExit", &Selectable::onPointerExit);
    // Besides its event, Button exposes Press as a member function under a name, which makes it
    // the one component here with a Method entry.
    registry.Register<Button, Selectable>("Button")
        .Listeners("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
    // Registered ahead of Toggle, whose "group" property points to a ToggleGroup. It isn't a
    // Selectable and so has none of that type's properties.
    registry.Register<ToggleGroup>("ToggleGroup")
        .Property(
            "allowSwitchOff", [](const ToggleGroup& g) { return g.AllowSwitchOff(); },
            [](ToggleGroup& g, bool on) { g.SetAllowSwitchOff(on); });
    // "isOn" is applied through the WithoutNotify setter, since restoring a stored state isn't a
    // change made by the user and shouldn't be announced as one through onValueChanged. Keep that
    // form if the property is reworked.
    registry.Register<Toggle, Selectable>("Toggle")
        .Property(
            "isOn", [](const Toggle& t) { return t.IsOn(); },
            [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); })
        .Property(
            "group", [](const Toggle& t) { return t.Group(); },
            [](Toggle& t, ToggleGroup* g) { t.SetGroup(g); })
        .Property(
            "checkGraphic", [](const Toggle& t) { return t.CheckGraphic(); },
            [](Toggle& t, Graphic* g) { t.SetCheckGraphic(g); })
        .Listeners("onValueChanged", &Toggle::onValueChanged);
    // The range and "wholeNumbers" are listed ahead of "value", the number they govern. As with
    // Toggle, the value goes in through the WithoutNotify setter. "fillRect" and "handleRect"
    // refer to whole objects, not to a component on them.
    registry.Register<Slider, Selectable>("Slider")
        .Property(
            "minValue", [](const Slider& s) { return s.MinValue(); },
            [](Slider& s, float v) { s.SetMinValue(v); })
        .Property(
            "maxValue", [](const Slider& s) { return s.MaxValue(); },
            [](Slider& s, float v) { s.SetMaxValue(v); })
        .Property(
            "wholeNumbers", [](const Slider& s) { return s.WholeNumbers(); },
            [](Slider& s, bool on) { s.SetWholeNumbers(on); })
        .Property(
            "value", [](const Slider& s) { return s.Value(); },
            [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
        .Property(
            "direction", [](const Slider& s) { return s.Direction(); },
            [](Slider& s, SliderDirection d) { s.SetDirection(d); })
        .Property(
            "fillRect", [](const Slider& s) { return s.FillRect(); },
            [](Slider& s, Object* o) { s.SetFillRect(o); })
        .Property(
            "handleRect", [](const Slider& s) { return s.HandleRect(); },
            [](Slider& s, Object* o) { s.SetHandleRect(o); })
        .Listeners("onValueChanged", &Slider::onValueChanged);
    // "direction" takes a ScrollbarDirection, not the SliderDirection of Slider, so the two
    // lambdas can't be shared even though the names of the values match.
    registry.Register<Scrollbar, Selectable>("Scrollbar")
        .Property(
            "value", [](const Scrollbar& s) { return s.Value(); },
            [](Scrollbar& s, float v) { s.SetValueWithoutNotify(v); })
        .Property(
            "size", [](const Scrollbar& s) { return s.Size(); }, [](Scrollbar& s, float v) { s.SetSize(v); })
        .Property(
            "numberOfSteps", [](const Scrollbar& s) { return s.NumberOfSteps(); },
            [](Scrollbar& s, int n) { s.SetNumberOfSteps(n); })
        .Property(
            "direction", [](const Scrollbar& s) { return s.Direction(); },
            [](Scrollbar& s, ScrollbarDirection d) { s.SetDirection(d); })
        .Property(
            "handleRect", [](const Scrollbar& s) { return s.HandleRect(); },
            [](Scrollbar& s, Object* o) { s.SetHandleRect(o); })
        .Listeners("onValueChanged", &Scrollbar::onValueChanged);
    // The text is set without notification, like the values of the other controls. "textComponent"
    // must be a Label, while "placeholder" accepts any Graphic, so an Image can serve there as
    // well as a Label.
    registry.Register<InputField, Selectable>("InputField")
        .Property(
            "text", [](const InputField& f) { return f.Text(); },
            [](InputField& f, std::string t) { f.SetTextWithoutNotify(t); })
        .Property(
            "characterLimit", [](const InputField& f) { return f.CharacterLimit(); },
            [](InputField& f, int n) { f.SetCharacterLimit(n); })
        .Property(
            "contentType", [](const InputField& f) { return f.ContentType(); },
            [](InputField& f, InputContentType t) { f.SetContentType(t); })
        .Property(
            "lineType", [](const InputField& f) { return f.LineType(); },
            [](InputField& f, InputLineType t) { f.SetLineType(t); })
        .Property(
            "readOnly", [](const InputField& f) { return f.ReadOnly(); },
            [](InputField& f, bool on) { f.SetReadOnly(on); })
        .Property(
            "textComponent", [](const InputField& f) { return f.TextComponent(); },
            [](InputField& f, Label* l) { f.SetTextComponent(l); })
        .Property(
            "placeholder", [](const InputField& f) { return f.Placeholder(); },
            [](InputField& f, Graphic* g) { f.SetPlaceholder(g); })
        .Listeners("onValueChanged", &InputField::onValueChanged)
        .Listeners("onEndEdit", &InputField::onEndEdit)
        .Listeners("onSubmit", &InputField::onSubmit);
    // Has no base type here, so unlike the scrollbars it refers to it gets nothing from
    // Selectable. "viewport" travels as a Ref in both directions, with the same cast as
    // "targetGraphic", while "content" and the two scrollbars are plain pointers.
    registry.Register<ScrollRect>("ScrollRect")
        .Property(
            "content", [](const ScrollRect& s) { return s.Content(); },
            [](ScrollRect& s, Object* o) { s.SetContent(o); })
        .Property(
            "viewport",
            [](const ScrollRect& s) { return EngineFieldAccess::Viewport(const_cast<ScrollRect&>(s)); },
            [](ScrollRect& s, Ref<Object> o) { s.SetViewport(o.Get()); })
        .Property(
            "horizontal", [](const ScrollRect& s) { return s.Horizontal(); },
            [](ScrollRect& s, bool on) { s.SetHorizontal(on); })
        .Property(
            "vertical", [](const ScrollRect& s) { return s.Vertical(); },
            [](ScrollRect& s, bool on) { s.SetVertical(on); })
        .Property(
            "movementType", [](const ScrollRect& s) { return s.Movement(); },
            [](ScrollRect& s, MovementType t) { s.SetMovement(t); })
        .Property(
            "elasticity", [](const ScrollRect& s) { return s.Elasticity(); },
            [](ScrollRect& s, float v) { s.SetElasticity(v); })
        .Property(
            "inertia", [](const ScrollRect& s) { return s.Inertia(); },
            [](ScrollRect& s, bool on) { s.SetInertia(on); })
        .Property(
            "decelerationRate", [](const ScrollRect& s) { return s.DecelerationRate(); },
            [](ScrollRect& s, float v) { s.SetDecelerationRate(v); })
        .Property(
            "scrollSensitivity", [](const ScrollRect& s) { return s.ScrollSensitivity(); },
            [](ScrollRect& s, float v) { s.SetScrollSensitivity(v); })
        .Property(
            "horizontalScrollbar", [](const ScrollRect& s) { return s.HorizontalScrollbar(); },
            [](ScrollRect& s, Scrollbar* b) { s.SetHorizontalScrollbar(b); })
        .Property(
            "verticalScrollbar", [](const ScrollRect& s) { return s.VerticalScrollbar(); },
            [](ScrollRect& s, Scrollbar* b) { s.SetVerticalScrollbar(b); })
        .Listeners("onValueChanged", &ScrollRect::onValueChanged);

    registry.Register<Canvas>("Canvas")
        .Property(
            "sortOrder", [](const Canvas& c) { return c.SortOrder(); },
            [](Canvas& c, int o) { c.SetSortOrder(o); })
        .Property(
            "overrideSorting", [](const Canvas& c) { return c.OverrideSorting(); },
            [](Canvas& c, bool on) { c.SetOverrideSorting(on); });
    registry.Register<CanvasScaler>("CanvasScaler")
        .Property(
            "referenceResolution", [](const CanvasScaler& s) { return s.ReferenceResolution(); },
            [](CanvasScaler& s, Vector2 v) { s.SetReferenceResolution(v); })
        .Property(
            "matchWidthOrHeight", [](const CanvasScaler& s) { return s.MatchWidthOrHeight(); },
            [](CanvasScaler& s, float v) { s.SetMatchWidthOrHeight(v); });
    // "interactable" is also a property of Selectable; the two belong to different component types
    // and are set independently, so an object carrying both components has two separate flags.
    registry.Register<CanvasGroup>("CanvasGroup")
        .Property(
            "alpha", [](const CanvasGroup& g) { return g.GetAlpha(); },
            [](CanvasGroup& g, float a) { g.SetAlpha(a); })
        .Property(
            "interactable", [](const CanvasGroup& g) { return g.Interactable(); },
            [](CanvasGroup& g, bool on) { g.SetInteractable(on); })
        .Property(
            "blocksRaycasts", [](const CanvasGroup& g) { return g.BlocksRaycasts(); },
            [](CanvasGroup& g, bool on) { g.SetBlocksRaycasts(on); })
        .Property(
            "ignoreParentGroups", [](const CanvasGroup& g) { return g.IgnoreParentGroups(); },
            [](CanvasGroup& g, bool on) { g.SetIgnoreParentGroups(on); });
    registry.Register<Mask>("Mask").Property(
        "showMaskGraphic", [](const Mask& m) { return m.ShowMaskGraphic(); },
        [](Mask& m, bool on) { m.SetShowMaskGraphic(on); });

    // Each size has its own setter, so no lambda needs to read back a neighbour as in Label.
    // Numbers are passed on unchanged; any limit on them has to come from LayoutElement itself.
    registry.Register<LayoutElement>("LayoutElement")
        .Property(
            "ignoreLayout", [](const LayoutElement& e) { return e.IgnoreLayout(); },
            [](LayoutElement& e, bool on) { e.SetIgnoreLayout(on); })
        .Property(
            "minWidth", [](const LayoutElement& e) { return e.MinWidth(); },
            [](LayoutElement& e, float v) { e.SetMinWidth(v); })
        .Property(
            "minHeight", [](const LayoutElement& e) { return e.MinHeight(); },
            [](LayoutElement& e, float v) { e.SetMinHeight(v); })
        .Property(
            "preferredWidth", [](const LayoutElement& e) { return e.PreferredWidth(); },
            [](LayoutElement& e, float v) { e.SetPreferredWidth(v); })
        .Property(
            "preferredHeight", [](const LayoutElement& e) { return e.PreferredHeight(); },
            [](LayoutElement& e, float v) { e.SetPreferredHeight(v); })
        .Property(
            "flexibleWidth", [](const LayoutElement& e) { return e.FlexibleWidth(); },
            [](LayoutElement& e, float v) { e.SetFlexibleWidth(v); })
        .Property(
            "flexibleHeight", [](const LayoutElement& e) { return e.FlexibleHeight(); },
            [](LayoutElement& e, float v) { e.SetFlexibleHeight(v); })
        .Property(
            "layoutPriority", [](const LayoutElement& e) { return e.LayoutPriority(); },
            [](LayoutElement& e, int p) { e.SetLayoutPriority(p); });
    // "padding" goes through the four-number codec above. It is declared on this base together
    // with "childAlignment", so the horizontal, vertical, grid and table groups don't list either
    // one.
    registry.Register<LayoutGroup>("LayoutGroup")
        .Property(
            "padding", [](const LayoutGroup& g) { return g.GetPadding(); },
            [](LayoutGroup& g, Padding p) { g.SetPadding(p); })
        .Property(
            "childAlignment", [](const LayoutGroup& g) { return g.ChildAlignment(); },
            [](LayoutGroup& g, Alignment a) { g.SetChildAlignment(a); });
    // Width and height flags are separate properties but share a setter per pair, so each lambda
    // supplies the current value of the other axis. If height control is on, setting
    // "controlChildWidth" to false calls SetControlChildSize(false, true) and height control
    // survives. The force-expand pair works alike.
    registry.Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Property(
            "spacing", [](const HorizontalOrVerticalLayoutGroup& g) { return g.Spacing(); },
            [](HorizontalOrVerticalLayoutGroup& g, float s) { g.SetSpacing(s); })
        .Property(
            "controlChildWidth",
            [](const HorizontalOrVerticalLayoutGroup& g) { return g.ControlChildWidth(); },
            [](HorizontalOrVerticalLayoutGroup& g, bool on)
            { g.SetControlChildSize(on, g.ControlChildHeight()); })
        .Property(
            "controlChildHeight",
            [](const HorizontalOrVerticalLayoutGroup& g) { return g.ControlChildHeight(); },
            [](HorizontalOrVerticalLayoutGroup& g, bool on)
            { g.SetControlChildSize(g.ControlChildWidth(), on); })
        .Property(
            "childForceExpandWidth",
            [](const HorizontalOrVerticalLayoutGroup& g) { return g.ChildForceExpandWidth(); },
            [](HorizontalOrVerticalLayoutGroup& g, bool on)
            { g.SetChildForceExpand(on, g.ChildForceExpandHeight()); })
        .Property(
            "childForceExpandHeight",
            [](const HorizontalOrVerticalLayoutGroup& g) { return g.ChildForceExpandHeight(); },
            [](HorizontalOrVerticalLayoutGroup& g, bool on)
            { g.SetChildForceExpand(g.ChildForceExpandWidth(), on); })
        .Property(
            "reverseArrangement",
            [](const HorizontalOrVerticalLayoutGroup& g) { return g.ReverseArrangement(); },
            [](HorizontalOrVerticalLayoutGroup& g, bool on) { g.SetReverseArrangement(on); });
    // Adds no properties, but the entry is still needed to register the concrete type under its
    // own name; its settings are declared two levels up the chain, on the shared row-and-column
    // base and on LayoutGroup.
    registry.Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    // Derives from LayoutGroup directly, so its "spacing" is a Vector2 with one gap per axis, not
    // the single float of the row and column groups. "constraint" and "constraintCount" share a
    // setter: from Flexible with a count of 2, choosing FixedColumnCount passes (FixedColumnCount,
    // 2), and a count of 3 then passes (FixedColumnCount, 3).
    registry.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Property(
            "cellSize", [](const GridLayoutGroup& g) { return g.CellSize(); },
            [](GridLayoutGroup& g, Vector2 v) { g.SetCellSize(v); })
        .Property(
            "spacing", [](const GridLayoutGroup& g) { return g.Spacing(); },
            [](GridLayoutGroup& g, Vector2 v) { g.SetSpacing(v); })
        .Property(
            "startCorner", [](const GridLayoutGroup& g) { return g.StartCorner(); },
            [](GridLayoutGroup& g, GridCorner c) { g.SetStartCorner(c); })
        .Property(
            "startAxis", [](const GridLayoutGroup& g) { return g.StartAxis(); },
            [](GridLayoutGroup& g, GridAxis a) { g.SetStartAxis(a); })
        .Property(
            "constraint", [](const GridLayoutGroup& g) { return g.Constraint(); },
            [](GridLayoutGroup& g, GridConstraint c) { g.SetConstraint(c, g.ConstraintCount()); })
        .Property(
            "constraintCount", [](const GridLayoutGroup& g) { return g.ConstraintCount(); },
            [](GridLayoutGroup& g, int n) { g.SetConstraint(g.Constraint(), n); });
    // The width list arrives by value and is moved into the setter, which avoids a second copy of
    // the vector. "columnCount" is a property of its own and isn't worked out here from the length
    // of that list.
    registry.Register<TableLayoutGroup, LayoutGroup>("TableLayoutGroup")
        .Property(
            "columnWidths", [](const TableLayoutGroup& g) { return g.ColumnWidths(); },
            [](TableLayoutGroup& g, std::vector<float> w) { g.SetColumnWidths(std::move(w)); })
        .Property(
            "columnCount", [](const TableLayoutGroup& g) { return g.ColumnCount(); },
            [](TableLayoutGroup& g, int n) { g.SetColumnCount(n); })
        .Property(
            "columnSpacing", [](const TableLayoutGroup& g) { return g.ColumnSpacing(); },
            [](TableLayoutGroup& g, float s) { g.SetColumnSpacing(s); })
        .Property(
            "rowSpacing", [](const TableLayoutGroup& g) { return g.RowSpacing(); },
            [](TableLayoutGroup& g, float s) { g.SetRowSpacing(s); })
        .Property(
            "minimumRowHeight", [](const TableLayoutGroup& g) { return g.MinimumRowHeight(); },
            [](TableLayoutGroup& g, float h) { g.SetMinimumRowHeight(h); });
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Property(
            "horizontalFit", [](const ContentSizeFitter& f) { return f.HorizontalFit(); },
            [](ContentSizeFitter& f, FitMode m) { f.SetHorizontalFit(m); })
        .Property(
            "verticalFit", [](const ContentSizeFitter& f) { return f.VerticalFit(); },
            [](ContentSizeFitter& f, FitMode m) { f.SetVerticalFit(m); });

    // A player without a clip reports an empty list, which spares the getter from following a null
    // clip. The setter only adds: it removes nothing the player already has, so an empty list does
    // nothing and applying a list again calls AddSequence again for each entry. "sequence" picks
    // one by name and is listed after the sequences it refers to.
    registry.Register<ClipPlayer>("ClipPlayer")
        .Property(
            "sequences",
            [](const ClipPlayer& p)
            { return p.GetClip() ? p.GetClip()->sequences : std::vector<ClipSequence>{}; },
            [](ClipPlayer& p, std::vector<ClipSequence> list)
            {
                for (auto& s : list)
                {
                    // Moving is fine because the lambda owns its list; the entries are not used
                    // again after this call.
                    p.AddSequence(std::move(s));
                }
            })
        .Property(
            "sequence", [](const ClipPlayer& p) { return p.Sequence(); },
            [](ClipPlayer& p, std::string name) { p.SetSequence(name); });
    // A clip is represented by its name. The getter checks that there is a clip before asking for
    // the name and gives an empty string otherwise; the setter turns an empty name back into a
    // default AudioClip without calling Load, so having no clip survives a save and a load.
    // "playOnEnable" is bound as a data member through Field, so no setter runs when it is
    // assigned.
    registry.Register<AudioSource>("AudioSource")
        .Property(
            "clip", [](const AudioSource& a) { return a.Clip() ? a.Clip().Name() : std::string(); },
            [](AudioSource& a, std::string name)
            { a.SetClip(name.empty() ? AudioClip() : AudioClip::Load(name)); })
        .Property(
            "loop", [](const AudioSource& a) { return a.Loop(); },
            [](AudioSource& a, bool on) { a.SetLoop(on); })
        .Property(
            "volume", [](const AudioSource& a) { return a.Volume(); },
            [](AudioSource& a, float v) { a.SetVolume(v); })
        .Property(
            "mute", [](const AudioSource& a) { return a.Mute(); },
            [](AudioSource& a, bool on) { a.SetMute(on); })
        .Field("playOnEnable", &AudioSource::playOnEnable);
}

} // namespace engine
