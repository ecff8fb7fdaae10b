#pragma once

// Component types by name, for scene files. A component class declares its fields once (name and
// member, or getter and setter); the scene loader sets them from data and the scene writer reads
// them back, so that a tree can be written out and compared.

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/ui/Event.h"

#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine
{

class ComponentRegistry;
struct ComponentTypeInfo;

// What a field's value may refer to while it is read: objects of the same file by path, and the
// registry for the methods that event listeners call.
class ValueReader
{
  public:
    virtual ~ValueReader() = default;
    // The object at a path relative to the value's file root; null with Error() set when absent.
    virtual Object* ResolveObject(std::string_view path) = 0;
    virtual const ComponentRegistry& Registry() const = 0;

    void Fail(std::string message)
    {
        if (mError.empty())
        {
            mError = std::move(message);
        }
    }
    const std::string& Error() const { return mError; }
    void ClearError() { mError.clear(); }

  private:
    std::string mError;
};

// Turns objects back into paths while a tree is written.
class ValueWriter
{
  public:
    virtual ~ValueWriter() = default;
    // The path of an object inside the tree being written ("" for its root), or a marker when the
    // object lies outside it.
    virtual std::string PathOf(const Object* object) const = 0;
};

// Names of an enumeration's values, for data.
class EnumNames
{
  public:
    template <class E> static void Register(std::vector<std::pair<std::string, E>> names)
    {
        auto& table = Tables()[std::type_index(typeid(E))];
        table.clear();
        for (auto& [name, value] : names)
        {
            table.emplace_back(std::move(name), static_cast<long long>(value));
        }
    }
    template <class E> static std::optional<E> Parse(std::string_view name)
    {
        for (const auto& [n, v] : Table<E>())
        {
            if (n == name)
            {
                return static_cast<E>(v);
            }
        }
        return std::nullopt;
    }
    template <class E> static std::string Name(E value)
    {
        for (const auto& [n, v] : Table<E>())
        {
            if (v == static_cast<long long>(value))
            {
                return n;
            }
        }
        return std::to_string(static_cast<long long>(value));
    }
    template <class E> static std::string List()
    {
        std::string out;
        for (const auto& [n, v] : Table<E>())
        {
            out += (out.empty() ? "" : ", ") + n;
        }
        return out;
    }

  private:
    using Entries = std::vector<std::pair<std::string, long long>>;
    static std::map<std::type_index, Entries>& Tables();
    template <class E> static const Entries& Table()
    {
        static const Entries empty;
        auto it = Tables().find(std::type_index(typeid(E)));
        return it == Tables().end() ? empty : it->second;
    }
};

// Reading and writing one kind of value. Every field type has one; the primary template is left
// undefined so that a field of an unsupported type fails to compile at its declaration.
template <class V, class = void> struct ValueCodec;

namespace detail
{
// The shortest text that reads back as the same float, kept as a double so that JSON writes it
// that short.
inline JsonValue FloatJson(float f)
{
    if (f == static_cast<float>(static_cast<long long>(f)) && f > -1e7f && f < 1e7f)
    {
        return JsonValue(static_cast<long long>(f));
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    (void)ec;
    return JsonValue(std::stod(std::string(buf, end)));
}
bool ReadFloat(const JsonValue& v, float& out, ValueReader& r);
// Objects in a scene file are found by path; a component reference names its object and, when
// the object has more than one component of the field's type, "#index".
Object* ResolveForComponent(const JsonValue& v, ValueReader& r, int& index);
std::string KindOf(const JsonValue& v);
} // namespace detail

template <> struct ValueCodec<bool>
{
    static constexpr const char* Kind = "a boolean";
    static bool Read(const JsonValue& v, bool& out, ValueReader& r)
    {
        if (!v.is_boolean())
        {
            r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    static JsonValue Write(const bool& v, const ValueWriter&) { return v; }
};

template <> struct ValueCodec<int>
{
    static constexpr const char* Kind = "a whole number";
    static bool Read(const JsonValue& v, int& out, ValueReader& r)
    {
        if (!v.is_number_integer())
        {
            r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
            return false;
        }
        out = v.get<int>();
        return true;
    }
    static JsonValue Write(const int& v, const ValueWriter&) { return v; }
};

template <> struct ValueCodec<float>
{
    static constexpr const char* Kind = "a number";
    static bool Read(const JsonValue& v, float& out, ValueReader& r) { return detail::ReadFloat(v, out, r); }
    static JsonValue Write(const float& v, const ValueWriter&) { return detail::FloatJson(v); }
};

template <> struct ValueCodec<std::string>
{
    static constexpr const char* Kind = "a text";
    static bool Read(const JsonValue& v, std::string& out, ValueReader& r)
    {
        if (!v.is_string())
        {
            r.Fail(std::string("expected ") + Kind + ", found " + detail::KindOf(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    static JsonValue Write(const std::string& v, const ValueWriter&) { return v; }
};

template <class E> struct ValueCodec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static constexpr const char* Kind = "a name";
    static bool Read(const JsonValue& v, E& out, ValueReader& r)
    {
        if (v.is_string())
        {
            if (auto e = EnumNames::Parse<E>(v.get<std::string>()))
            {
                out = *e;
                return true;
            }
            r.Fail("unknown name \"" + v.get<std::string>() + "\", expected one of " + EnumNames::List<E>());
            return false;
        }
        r.Fail("expected one of " + EnumNames::List<E>() + ", found " + detail::KindOf(v));
        return false;
    }
    static JsonValue Write(const E& v, const ValueWriter&) { return EnumNames::Name(v); }
};

template <> struct ValueCodec<Vector2>
{
    static constexpr const char* Kind = "[x, y]";
    static bool Read(const JsonValue& v, Vector2& out, ValueReader& r);
    static JsonValue Write(const Vector2& v, const ValueWriter&)
    {
        return JsonValue::array({detail::FloatJson(v.x), detail::FloatJson(v.y)});
    }
};

template <> struct ValueCodec<Vector3>
{
    static constexpr const char* Kind = "[x, y, z]";
    static bool Read(const JsonValue& v, Vector3& out, ValueReader& r);
    static JsonValue Write(const Vector3& v, const ValueWriter&)
    {
        return JsonValue::array({detail::FloatJson(v.x), detail::FloatJson(v.y), detail::FloatJson(v.z)});
    }
};

// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0-1.
template <> struct ValueCodec<Color>
{
    static constexpr const char* Kind = "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])";
    static bool Read(const JsonValue& v, Color& out, ValueReader& r);
    static JsonValue Write(const Color& v, const ValueWriter&);
};

template <class T> struct ValueCodec<std::vector<T>>
{
    static constexpr const char* Kind = "a list";
    static bool Read(const JsonValue& v, std::vector<T>& out, ValueReader& r)
    {
        if (!v.is_array())
        {
            r.Fail(std::string("expected a list, found ") + detail::KindOf(v));
            return false;
        }
        std::vector<T> items;
        items.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            T item{};
            if (!ValueCodec<T>::Read(v[i], item, r))
            {
                r.Fail("item " + std::to_string(i));
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static JsonValue Write(const std::vector<T>& v, const ValueWriter& w)
    {
        JsonValue out = JsonValue::array();
        for (const auto& item : v)
        {
            out.push_back(ValueCodec<T>::Write(item, w));
        }
        return out;
    }
};

template <class T, std::size_t N> struct ValueCodec<std::array<T, N>>
{
    static constexpr const char* Kind = "a list";
    static bool Read(const JsonValue& v, std::array<T, N>& out, ValueReader& r)
    {
        if (!v.is_array() || v.size() > N)
        {
            r.Fail("expected a list of at most " + std::to_string(N) + " items, found " + detail::KindOf(v));
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            if (!ValueCodec<T>::Read(v[i], out[i], r))
            {
                return false;
            }
        }
        return true;
    }
    static JsonValue Write(const std::array<T, N>& v, const ValueWriter& w)
    {
        JsonValue out = JsonValue::array();
        for (const auto& item : v)
        {
            out.push_back(ValueCodec<T>::Write(item, w));
        }
        return out;
    }
};

// References: an object path, or null.
template <class T> struct ValueCodec<T*, std::enable_if_t<std::is_base_of_v<Tracked, T>>>
{
    static constexpr const char* Kind = "a path";
    static bool Read(const JsonValue& v, T*& out, ValueReader& r)
    {
        if (v.is_null())
        {
            out = nullptr;
            return true;
        }
        int index = 0;
        Object* o = detail::ResolveForComponent(v, r, index);
        if (o == nullptr)
        {
            return false;
        }
        if constexpr (std::is_base_of_v<Object, T>)
        {
            out = o;
            return true;
        }
        else
        {
            std::vector<T*> all = o->GetComponents<T>();
            if (index < 0 || static_cast<std::size_t>(index) >= all.size())
            {
                r.Fail("\"" + v.get<std::string>() + "\" has no such component");
                return false;
            }
            out = all[static_cast<std::size_t>(index)];
            return true;
        }
    }
    static JsonValue Write(T* const& v, const ValueWriter& w)
    {
        if (v == nullptr)
        {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>)
        {
            return w.PathOf(v);
        }
        else
        {
            const Object& o = v->GetObject();
            std::vector<T*> all = o.template GetComponents<T>();
            std::string path = w.PathOf(&o);
            for (std::size_t i = 1; i < all.size(); ++i)
            {
                if (all[i] == v)
                {
                    path += "#" + std::to_string(i);
                }
            }
            return path;
        }
    }
};

template <class T> struct ValueCodec<Ref<T>>
{
    static constexpr const char* Kind = "a path";
    static bool Read(const JsonValue& v, Ref<T>& out, ValueReader& r)
    {
        T* p = nullptr;
        if (!ValueCodec<T*>::Read(v, p, r))
        {
            return false;
        }
        out = Ref<T>(p);
        return true;
    }
    static JsonValue Write(const Ref<T>& v, const ValueWriter& w)
    {
        T* p = v.Get();
        return ValueCodec<T*>::Write(p, w);
    }
};

namespace detail
{
// A bound method with its argument. A copy of a tree makes it again with the argument's
// references pointed into the copy.
class BoundBody
{
  public:
    virtual ~BoundBody() = default;
    virtual void Run(Component& target) const = 0;
    // Null when the argument refers to nothing a clone moves.
    virtual std::shared_ptr<const BoundBody> Remapped(const CloneMap&) const { return nullptr; }
};

// A listener bound from data. Its target and argument are kept as values, not captured, so that
// a copied event can call the copy's components.
struct BoundCall
{
    Ref<Component> target;
    std::shared_ptr<const BoundBody> body;

    void operator()() const
    {
        // The target may die before the event fires; then the call does nothing.
        if (Component* c = target.Get())
        {
            body->Run(*c);
        }
    }
    void Remap(const CloneMap& map)
    {
        target = map.Remap(target);
        if (auto moved = body->Remapped(map))
        {
            body = std::move(moved);
        }
    }
};

template <class... Args> struct DataListener
{
    BoundCall call;
    void operator()(Args...) const { call(); }
};
} // namespace detail

// A method that data can bind to an event: "Type.Method", with an optional argument.
struct MethodInfo
{
    std::string name;
    // Checks the argument (null when none is given) and returns the call, or null with the
    // reader's error set.
    std::function<std::shared_ptr<const detail::BoundBody>(const JsonValue& arg, ValueReader& r)> bind;
};

namespace detail
{
// One listener of an event, read from {"target": path, "method": "Type.Method", "arg": value};
// no body when it is refused.
BoundCall BindCall(const JsonValue& call, ValueReader& r);

// Points the listeners data bound on a copied event at the copy's tree; listeners added in code
// are left as they are.
template <class... Args> void RemapDataListeners(Event<Args...>& event, const CloneMap& map)
{
    event.ForEachListener(
        [&map](std::function<void(Args...)>& fn)
        {
            if (auto* bound = fn.template target<DataListener<Args...>>())
            {
                bound->call.Remap(map);
            }
        });
}
} // namespace detail

// Events take their listeners as a list of calls. Listeners made in code cannot be written back,
// so a written event shows only how many it has.
template <class... Args> struct ValueCodec<Event<Args...>>
{
    static constexpr const char* Kind = "a list of calls";
    static bool Read(const JsonValue& v, Event<Args...>& out, ValueReader& r)
    {
        if (!v.is_array())
        {
            r.Fail(std::string("expected a list of calls, found ") + detail::KindOf(v));
            return false;
        }
        std::vector<detail::BoundCall> calls;
        for (const auto& call : v)
        {
            detail::BoundCall bound = detail::BindCall(call, r);
            if (!bound.body)
            {
                return false;
            }
            calls.push_back(std::move(bound));
        }
        for (auto& bound : calls)
        {
            out.AddListener(detail::DataListener<Args...>{std::move(bound)});
        }
        return true;
    }
    static JsonValue Write(const Event<Args...>& v, const ValueWriter&)
    {
        JsonValue out = JsonValue::array();
        for (std::size_t i = 0; i < v.ListenerCount(); ++i)
        {
            out.push_back("listener");
        }
        return out;
    }
};

namespace detail
{
// Points the references inside a copied value at the copies a clone made of their targets; a
// value of any other type has none. Every reference type a field can hold is listed here.
template <class V, class = void> struct RemapRefs
{
    static void Apply(V&, const CloneMap&) {}
};
template <class T> struct RemapRefs<Ref<T>>
{
    static void Apply(Ref<T>& v, const CloneMap& map) { v = map.Remap(v); }
};
template <class T> struct RemapRefs<T*, std::enable_if_t<std::is_base_of_v<Tracked, T>>>
{
    static void Apply(T*& v, const CloneMap& map) { v = map.Remap(v); }
};
template <class T> struct RemapRefs<std::vector<T>>
{
    static void Apply(std::vector<T>& v, const CloneMap& map)
    {
        for (auto& item : v)
        {
            RemapRefs<T>::Apply(item, map);
        }
    }
};
template <class T, std::size_t N> struct RemapRefs<std::array<T, N>>
{
    static void Apply(std::array<T, N>& v, const CloneMap& map)
    {
        for (auto& item : v)
        {
            RemapRefs<T>::Apply(item, map);
        }
    }
};
} // namespace detail

// One field of a component type.
struct FieldInfo
{
    std::string name;
    std::string kind; // for messages: what the value should look like
    std::function<bool(Component&, const JsonValue&, ValueReader&)> read;
    std::function<JsonValue(const Component&, const ValueWriter&)> write;
    // Gives a fresh component of the type the value another one holds, its references pointed
    // through a clone's map: how a loaded tree is copied instead of read again. An event gets the
    // listeners data bound on the other one, pointed at the copy's tree.
    std::function<void(Component& to, const Component& from, const CloneMap&)> copy;
    // Events only: points the listeners data bound on a cloned component at the clone's tree.
    std::function<void(Component&, const CloneMap&)> remap;
    bool writable = true; // false for fields that data can set but a writer cannot show (events)
};

struct ComponentTypeInfo
{
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    const ComponentTypeInfo* base = nullptr; // fields and methods inherited from a registered base
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    // Own fields after the base's, in declaration order: the order the loader sets them in.
    std::vector<const FieldInfo*> AllFields() const;
    // Points the listeners data bound on a clone's events at the clone's tree.
    void RemapListeners(Component& clone, const CloneMap& map) const;
};

// Declares a component type's fields and methods; returned by ComponentRegistry::Register.
template <class T> class ComponentType
{
  public:
    explicit ComponentType(ComponentTypeInfo& info) : mInfo(info) {}

    // A member read and written directly.
    template <class V, class C> ComponentType& Field(std::string name, V C::*member)
    {
        return Property(
            std::move(name), [member](const T& t) -> V { return t.*member; },
            [member](T& t, V v) { t.*member = std::move(v); });
    }
    // A value inside a member (a record's field, an array's item): the accessor gives its place.
    template <class F> ComponentType& At(std::string name, F place)
    {
        using V = std::remove_cv_t<std::remove_reference_t<std::invoke_result_t<F, T&>>>;
        return Property(
            std::move(name), [place](const T& t) -> V { return place(const_cast<T&>(t)); },
            [place](T& t, V v) { place(t) = std::move(v); });
    }
    // A value behind a getter and a setter.
    template <class G, class S> ComponentType& Property(std::string name, G get, S set)
    {
        using V = std::remove_cv_t<std::remove_reference_t<std::invoke_result_t<G, const T&>>>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = ValueCodec<V>::Kind;
        f.read = [set](Component& c, const JsonValue& v, ValueReader& r)
        {
            V value{};
            if (!ValueCodec<V>::Read(v, value, r))
            {
                return false;
            }
            set(static_cast<T&>(c), std::move(value));
            return true;
        };
        f.write = [get](const Component& c, const ValueWriter& w)
        { return ValueCodec<V>::Write(get(static_cast<const T&>(c)), w); };
        f.copy = [get, set](Component& to, const Component& from, const CloneMap& map)
        {
            V value = get(static_cast<const T&>(from));
            detail::RemapRefs<V>::Apply(value, map);
            set(static_cast<T&>(to), std::move(value));
        };
        mInfo.fields.push_back(std::move(f));
        return *this;
    }
    // An event member: data adds listeners to it.
    template <class C, class... Args> ComponentType& Listeners(std::string name, Event<Args...> C::*member)
    {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = ValueCodec<Event<Args...>>::Kind;
        f.read = [member](Component& c, const JsonValue& v, ValueReader& r)
        { return ValueCodec<Event<Args...>>::Read(v, static_cast<T&>(c).*member, r); };
        f.write = [member](const Component& c, const ValueWriter& w)
        { return ValueCodec<Event<Args...>>::Write(static_cast<const T&>(c).*member, w); };
        f.copy = [member](Component& to, const Component& from, const CloneMap& map)
        {
            Event<Args...>& event = static_cast<T&>(to).*member;
            std::vector<detail::DataListener<Args...>> bound;
            const_cast<Event<Args...>&>(static_cast<const T&>(from).*member)
                .ForEachListener(
                    [&bound](std::function<void(Args...)>& fn)
                    {
                        if (auto* b = fn.template target<detail::DataListener<Args...>>())
                        {
                            bound.push_back(*b);
                        }
                    });
            for (auto& b : bound)
            {
                b.call.Remap(map);
                event.AddListener(std::move(b));
            }
        };
        f.remap = [member](Component& c, const CloneMap& map)
        { detail::RemapDataListeners(static_cast<T&>(c).*member, map); };
        mInfo.fields.push_back(std::move(f));
        return *this;
    }
    // A method with no argument that events can call.
    template <class C> ComponentType& Method(std::string name, void (C::*method)())
    {
        return Call(std::move(name), [method](T& t) { (t.*method)(); });
    }
    // A call written in code, for what needs more than one method.
    ComponentType& Call(std::string name, std::function<void(T&)> fn)
    {
        MethodInfo m;
        m.name = std::move(name);
        struct Body : detail::BoundBody
        {
            std::function<void(T&)> fn;
            explicit Body(std::function<void(T&)> f) : fn(std::move(f)) {}
            void Run(Component& c) const override { fn(static_cast<T&>(c)); }
        };
        // Every listener of this method shares one body: it holds nothing of the tree.
        auto body = std::make_shared<const Body>(std::move(fn));
        m.bind = [body](const JsonValue& arg, ValueReader& r) -> std::shared_ptr<const detail::BoundBody>
        {
            if (!arg.is_null())
            {
                r.Fail("takes no argument");
                return nullptr;
            }
            return body;
        };
        mInfo.methods.push_back(std::move(m));
        return *this;
    }
    // A method with one argument given by the call's "arg".
    template <class A> ComponentType& CallWith(std::string name, std::function<void(T&, A)> fn)
    {
        MethodInfo m;
        m.name = std::move(name);
        struct Body : detail::BoundBody
        {
            std::function<void(T&, A)> fn;
            A value;
            Body(std::function<void(T&, A)> f, A v) : fn(std::move(f)), value(std::move(v)) {}
            void Run(Component& c) const override { fn(static_cast<T&>(c), value); }
            std::shared_ptr<const detail::BoundBody> Remapped(const CloneMap& map) const override
            {
                A moved = value;
                detail::RemapRefs<A>::Apply(moved, map);
                return std::make_shared<const Body>(fn, std::move(moved));
            }
        };
        m.bind = [fn](const JsonValue& arg, ValueReader& r) -> std::shared_ptr<const detail::BoundBody>
        {
            A value{};
            if (!ValueCodec<A>::Read(arg, value, r))
            {
                return nullptr;
            }
            return std::make_shared<const Body>(fn, std::move(value));
        };
        mInfo.methods.push_back(std::move(m));
        return *this;
    }

  private:
    ComponentTypeInfo& mInfo;
};

class ComponentRegistry
{
  public:
    // The process-wide registry; the engine's own components are in it from the start.
    static ComponentRegistry& Global();

    // Registers T under a name; Base, when registered, lends its fields and methods.
    template <class T, class Base = void> ComponentType<T> Register(std::string name)
    {
        ComponentTypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (!std::is_void_v<Base>)
        {
            info.base = Find(std::type_index(typeid(Base)));
        }
        return ComponentType<T>(info);
    }

    // More fields or methods for a type registered before; null-safe only for registered types.
    template <class T> ComponentType<T> Extend()
    {
        ++mGeneration;
        return ComponentType<T>(*const_cast<ComponentTypeInfo*>(Find(std::type_index(typeid(T)))));
    }

    const ComponentTypeInfo* Find(std::string_view name) const;
    const ComponentTypeInfo* Find(std::type_index type) const;
    // The registered type of a live component, by its dynamic type.
    const ComponentTypeInfo* TypeOf(const Component& component) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Changes whenever a type is registered or registered again.
    std::uint64_t Generation() const { return mGeneration; }
    std::vector<std::string> Names() const;

  private:
    ComponentTypeInfo& Add(std::string name, std::type_index type);

    std::vector<std::unique_ptr<ComponentTypeInfo>> mTypes;
    std::uint64_t mGeneration = 0;
};

// Registers the engine's components (widgets, layout, clips, audio); run once by Global().
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine
