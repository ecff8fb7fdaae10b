/*
 * Keeps component types by name and C++ type, and turns JSON into the values and bound calls that
 * their fields and methods need. A codec reads one value, reports failure through the ValueReader
 * and returns false; BindCall combines type lookup, path lookup and the method's own argument
 * check into one listener. Field and method lookups walk from a type to its registered bases.
 * Types live behind unique_ptr, so the base pointers between them stay valid as more are added.
 */
#include "engine/ComponentRegistry.h"

#include "engine/ui/RichText.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace engine
{

std::map<std::type_index, EnumNames::Entries>& EnumNames::Tables()
{
    // Built on first use, so an enum registered during static initialisation of another source
    // file still finds the map.
    static std::map<std::type_index, Entries> tables;
    return tables;
}

namespace detail
{
// Worded to follow "found" in a message. A list tells its length, so three items given for a
// Vector2 read "expected [x, y], found a list of 3".
std::string KindOf(const JsonValue& v)
{
    switch (v.type())
    {
    case JsonValue::value_t::null:
        return "null";
    case JsonValue::value_t::boolean:
        return "a boolean";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
        return "a whole number";
    case JsonValue::value_t::number_float:
        return "a number";
    case JsonValue::value_t::string:
        return "a text";
    case JsonValue::value_t::array:
        return "a list of " + std::to_string(v.size());
    case JsonValue::value_t::object:
        return "a record";
    default:
        return "something else";
    }
}

bool ReadFloat(const JsonValue& v, float& out, ValueReader& r)
{
    if (!v.is_number())
    {
        r.Fail("expected a number, found " + KindOf(v));
        return false;
    }
    out = static_cast<float>(v.get<double>());
    return true;
}

// Splits "Panel/Button#2" at the last '#' into the path and index 2; without a '#' the index is 0.
// The index is only parsed here: the caller counts the object's components against it.
Object* ResolveForComponent(const JsonValue& v, ValueReader& r, int& index)
{
    if (!v.is_string())
    {
        r.Fail("expected a path, found " + KindOf(v));
        return nullptr;
    }
    std::string path = v.get<std::string>();
    index = 0;
    if (const std::size_t hash = path.rfind('#'); hash != std::string::npos)
    {
        const std::string digits = path.substr(hash + 1);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // Both tests are needed: from_chars reports an error for "#" alone, but accepts "#1a" and
        // stops at the 'a'.
        if (ec != std::errc() || p != digits.data() + digits.size())
        {
            r.Fail("\"" + path + "\": after '#' comes the component's index");
            return nullptr;
        }
        path.resize(hash);
    }
    return r.ResolveObject(path);
}

// A refusal returns an empty BoundCall, and its null body is what the event codec tests.
BoundCall BindCall(const JsonValue& call, ValueReader& r)
{
    if (!call.is_object() || !call.contains("method") || !call["method"].is_string())
    {
        r.Fail("a call is {\"target\": path, \"method\": \"Type.Method\"}");
        return {};
    }
    for (const auto& [key, value] : call.items())
    {
        (void)value;
        if (key != "target" && key != "method" && key != "arg")
        {
            r.Fail("unknown key \"" + key + "\" of a call");
            return {};
        }
    }
    const std::string method = call["method"].get<std::string>();
    // The last dot divides the name, so a type name may itself contain dots.
    const std::size_t dot = method.rfind('.');
    if (dot == std::string::npos)
    {
        r.Fail("\"" + method + "\": a method is named \"Type.Method\"");
        return {};
    }
    const ComponentTypeInfo* type = r.Registry().Find(std::string_view(method).substr(0, dot));
    if (type == nullptr)
    {
        r.Fail("unknown component type in \"" + method + "\"");
        return {};
    }
    const MethodInfo* info = type->FindMethod(std::string_view(method).substr(dot + 1));
    if (info == nullptr)
    {
        r.Fail("unknown method \"" + method + "\"");
        return {};
    }
    const JsonValue target = call.contains("target") ? call["target"] : JsonValue("");
    int index = 0;
    Object* o = ResolveForComponent(target, r, index);
    if (o == nullptr)
    {
        return {};
    }
    Component* component = nullptr;
    for (const auto& c : o->Components())
    {
        // Counts only components whose type is the wanted one or reaches it through registered
        // bases, because the body will static_cast its target. The order of the && matters: index
        // drops only on a match. For index 1 on Image, Button, Button the Image is skipped, the
        // first Button lowers index to 0 and the second is taken.
        const ComponentTypeInfo* t = r.Registry().TypeOf(*c);
        for (; t != nullptr; t = t->base)
        {
            if (t == type)
            {
                break;
            }
        }
        if (t != nullptr && index-- == 0)
        {
            component = c.get();
            break;
        }
    }
    if (component == nullptr)
    {
        r.Fail("\"" + target.get<std::string>() + "\" has no " + type->name + " for \"" + method + "\"");
        return {};
    }
    std::shared_ptr<const BoundBody> body = info->bind(call.contains("arg") ? call["arg"] : JsonValue(), r);
    if (!body)
    {
        if (r.Error().empty())
        {
            r.Fail("\"" + method + "\" cannot be bound");
        }
        else
        {
            // Copied, because ClearError empties the string Error() refers to; and cleared,
            // because Fail keeps only the first message and would drop the one with the method's
            // name.
            const std::string why = r.Error();
            r.ClearError();
            r.Fail("\"" + method + "\": " + why);
        }
        return {};
    }
    return {Ref<Component>(component), std::move(body)};
}
} // namespace detail

bool ValueCodec<Vector2>::Read(const JsonValue& v, Vector2& out, ValueReader& r)
{
    if (!v.is_array() || v.size() != 2)
    {
        r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
        return false;
    }
    // A bad second item leaves x already written; a component's field is unaffected, since
    // Property reads into a local value first.
    return detail::ReadFloat(v[0], out.x, r) && detail::ReadFloat(v[1], out.y, r);
}

bool ValueCodec<Vector3>::Read(const JsonValue& v, Vector3& out, ValueReader& r)
{
    if (!v.is_array() || (v.size() != 3 && v.size() != 2))
    {
        r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
        return false;
    }
    // Two items are accepted and leave z at 0.
    out.z = 0.0f;
    return detail::ReadFloat(v[0], out.x, r) && detail::ReadFloat(v[1], out.y, r) &&
           (v.size() == 2 || detail::ReadFloat(v[2], out.z, r));
}

namespace
{
// The byte whose fraction of 255 is exactly this channel, if there is one.
int ByteOf(float channel)
{
    // Rounding finds the nearest byte and the division proves it exact: 0.2 gives 51, while 0.5
    // gives 128, and 128/255 is not 0.5, so the result is -1.
    const long b = std::lround(channel * 255.0f);
    if (b < 0 || b > 255 || static_cast<float>(b) / 255.0f != channel)
    {
        return -1;
    }
    return static_cast<int>(b);
}
} // namespace

bool ValueCodec<Color>::Read(const JsonValue& v, Color& out, ValueReader& r)
{
    if (v.is_string())
    {
        const std::string s = v.get<std::string>();
        // Scene files take the long forms only, so a colour reads the same in every file.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && RichText::ParseColor(s, out))
        {
            return true;
        }
        r.Fail("\"" + s + "\" is not a colour (\"#rrggbb\" or \"#rrggbbaa\")");
        return false;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4))
    {
        out.a = 1.0f;
        return detail::ReadFloat(v[0], out.r, r) && detail::ReadFloat(v[1], out.g, r) &&
               detail::ReadFloat(v[2], out.b, r) && (v.size() == 3 || detail::ReadFloat(v[3], out.a, r));
    }
    r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
    return false;
}

JsonValue ValueCodec<Color>::Write(const Color& v, const ValueWriter&)
{
    const int r = ByteOf(v.r);
    const int g = ByteOf(v.g);
    const int b = ByteOf(v.b);
    const int a = ByteOf(v.a);
    // Hex is used only when no channel loses precision: (1, 0.2, 0, 1) becomes "#ff3300", but with
    // alpha 0.5 the whole colour is written as a list.
    if (r >= 0 && g >= 0 && b >= 0 && a >= 0)
    {
        char buf[48];
        if (a == 255)
        {
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
        }
        else
        {
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", r, g, b, a);
        }
        return std::string(buf);
    }
    return JsonValue::array(
        {detail::FloatJson(v.r), detail::FloatJson(v.g), detail::FloatJson(v.b), detail::FloatJson(v.a)});
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view field) const
{
    // Nearest type first, so a field declared again in a derived type hides the base's. The
    // pointer leads into a vector that later declarations may reallocate.
    for (const ComponentTypeInfo* t = this; t != nullptr; t = t->base)
    {
        for (const auto& f : t->fields)
        {
            if (f.name == field)
            {
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* ComponentTypeInfo::FindMethod(std::string_view method) const
{
    for (const ComponentTypeInfo* t = this; t != nullptr; t = t->base)
    {
        for (const auto& m : t->methods)
        {
            if (m.name == method)
            {
                return &m;
            }
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> ComponentTypeInfo::AllFields() const
{
    // Unlike in FindField, a name declared in both base and derived type appears twice, the
    // derived one later.
    std::vector<const FieldInfo*> out = base != nullptr ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const auto& f : fields)
    {
        out.push_back(&f);
    }
    return out;
}

void ComponentTypeInfo::RemapListeners(Component& clone, const CloneMap& map) const
{
    for (const ComponentTypeInfo* t = this; t != nullptr; t = t->base)
    {
        for (const auto& f : t->fields)
        {
            // Only event fields have a remap; calling an empty std::function would throw.
            if (f.remap)
            {
                f.remap(clone, map);
            }
        }
    }
}

ComponentRegistry& ComponentRegistry::Global()
{
    static ComponentRegistry registry;
    static std::once_flag once;
    // The callback must work on the registry it is handed: calling Global() from inside it would
    // enter the same call_once again and never return.
    std::call_once(once, [] { RegisterEngineComponents(registry); });
    return registry;
}

ComponentTypeInfo& ComponentRegistry::Add(std::string name, std::type_index type)
{
    ++mGeneration;
    for (auto& t : mTypes)
    {
        // Either match is enough. The entry is reused rather than replaced, so pointers that other
        // types hold to it as their base stay valid.
        if (t->name == name || t->type == type)
        {
            // Registering again replaces the declaration, so that a registration function can run twice.
            t->name = std::move(name);
            t->type = type;
            t->fields.clear();
            t->methods.clear();
            t->base = nullptr;
            return *t;
        }
    }
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = std::move(name);
    info->type = type;
    mTypes.push_back(std::move(info));
    return *mTypes.back();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const
{
    for (const auto& t : mTypes)
    {
        if (t->name == name)
        {
            return t.get();
        }
    }
    return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const
{
    for (const auto& t : mTypes)
    {
        if (t->type == type)
        {
            return t.get();
        }
    }
    return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::TypeOf(const Component& component) const
{
    // Matches the exact dynamic type: a component of an unregistered subclass gives null, even
    // when its base is registered.
    return Find(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() const
{
    std::vector<std::string> out;
    for (const auto& t : mTypes)
    {
        out.push_back(t->name);
    }
    return out;
}

} // namespace engine
