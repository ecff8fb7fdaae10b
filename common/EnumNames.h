#pragma once

// Declared names of enumeration members, read from the compiler's own spelling of a template
// argument, so that no enumeration needs a hand-kept name table that could drift from it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace EnumNames
{

// The values searched for members. Enumerations with members outside it specialise this.
template <class E> struct Range
{
    static constexpr int min = -128;
    static constexpr int max = 383;
};

namespace detail
{

template <class E>
inline constexpr bool IsScoped = std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>>;

template <class E> constexpr int Low()
{
    using U = std::underlying_type_t<E>;
    constexpr long long floor = static_cast<long long>(std::numeric_limits<U>::min());
    return static_cast<int>(std::max<long long>(Range<E>::min, floor));
}

template <class E> constexpr int High()
{
    using U = std::underlying_type_t<E>;
    constexpr unsigned long long ceiling = static_cast<unsigned long long>(std::numeric_limits<U>::max());
    return static_cast<int>(
        std::min<unsigned long long>(static_cast<unsigned long long>(Range<E>::max), ceiling));
}

// "... [with auto V = Ns::Kind::Member; ...]" for a member, "(Ns::Kind)12" for any other value.
template <auto V> constexpr std::string_view Spelling()
{
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view MemberFromSpelling(std::string_view s)
{
    const std::size_t at = s.find("V = ");
    if (at == std::string_view::npos)
    {
        return {};
    }
    s.remove_prefix(at + 4);
    const std::size_t end = s.find_first_of(";]");
    if (end != std::string_view::npos)
    {
        s = s.substr(0, end);
    }
    const std::size_t scope = s.rfind("::");
    const std::size_t cast = s.rfind(')');
    if (cast != std::string_view::npos && (scope == std::string_view::npos || cast > scope))
    {
        return {}; // a cast: no member has this value
    }
    if (scope != std::string_view::npos)
    {
        s.remove_prefix(scope + 2);
    }
    return s;
}

template <class E, int V> constexpr std::string_view NameOf()
{
    return MemberFromSpelling(Spelling<static_cast<E>(V)>());
}

struct Entry
{
    int value;
    std::string_view name;
};

template <class E, int... I> std::vector<Entry> Collect(std::integer_sequence<int, I...>)
{
    constexpr int low = Low<E>();
    const std::array<std::string_view, sizeof...(I)> names{NameOf<E, low + I>()...};
    std::vector<Entry> out;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (!names[i].empty())
        {
            out.push_back({low + static_cast<int>(i), names[i]});
        }
    }
    return out;
}

template <class E> const std::vector<Entry>& Table()
{
    static_assert(IsScoped<E>, "member names are read for scoped enumerations only");
    static const std::vector<Entry> table =
        Collect<E>(std::make_integer_sequence<int, High<E>() - Low<E>() + 1>{});
    return table;
}

} // namespace detail

// The declared name of the member with this value; empty when no member has it.
template <class E> std::string_view Name(E value)
{
    const auto v = static_cast<long long>(value);
    for (const auto& e : detail::Table<E>())
    {
        if (e.value == v)
        {
            return e.name;
        }
    }
    return {};
}

// The member whose declared name is exactly this text.
template <class E> std::optional<E> Parse(std::string_view name)
{
    for (const auto& e : detail::Table<E>())
    {
        if (e.name == name)
        {
            return static_cast<E>(e.value);
        }
    }
    return std::nullopt;
}

// Every declared member, in value order.
template <class E> std::vector<E> Members()
{
    std::vector<E> out;
    for (const auto& e : detail::Table<E>())
    {
        out.push_back(static_cast<E>(e.value));
    }
    return out;
}

} // namespace EnumNames
