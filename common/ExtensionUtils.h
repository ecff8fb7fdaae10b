#pragma once

// Small helpers that the match and the front end both stand on: shuffles and random picks,
// delayed calls, text and number helpers, string compression and a few scene-object helpers.

#include "common/EnumNames.h"
#include "engine/Clock.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{
class Component;
class Image;
class Object;
} // namespace engine

class ExtensionUtils
{
  public:
    // Lists and random picks.

    // The shuffle's own generator. It is seeded from the engine's process stream when first used,
    // so a run seeded with --seed (or a test) shuffles the same way every time.
    static engine::RandomStream& rng();
    static void SeedRng(std::uint64_t seed);

    // Fisher-Yates from the back; lists of 0 or 1 items draw nothing.
    template <class T> static void Shuffle(std::vector<T>& list)
    {
        std::size_t n = list.size();
        while (n > 1)
        {
            const auto k = static_cast<std::size_t>(rng().Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    template <class T> static T RandomItem(const std::vector<T>& list)
    {
        if (list.empty())
        {
            throw std::out_of_range("Cannot select a random item from an empty list");
        }
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <class T> static T GetRandomAndRemove(std::vector<T>& list)
    {
        if (list.empty())
        {
            throw std::out_of_range("Cannot remove a random item from an empty list");
        }
        const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // A fresh generator per call. It takes its seed from the engine's process stream, not the wall
    // clock, so seeded runs stay reproducible and two calls in one instant still differ.
    template <class Seq> static auto RandomElement(const Seq& sequence)
    {
        engine::RandomStream fresh(engine::Random::Global().NextBits());
        return RandomElementUsing(sequence, fresh);
    }

    template <class Seq> static auto RandomElementUsing(const Seq& sequence, engine::RandomStream& generator)
    {
        const auto count = std::distance(std::begin(sequence), std::end(sequence));
        if (count <= 0)
        {
            throw std::out_of_range("Cannot select a random element from an empty sequence");
        }
        auto it = std::begin(sequence);
        std::advance(it, generator.Range(0, static_cast<int>(count)));
        return *it;
    }

    // The first element of each key, in the order the keys first occur. Keys are compared with ==,
    // so any key type works; the lists this serves are short.
    template <class Seq, class KeyFn> static auto DistinctBy(const Seq& sequence, KeyFn key)
    {
        using Element = std::decay_t<decltype(*std::begin(sequence))>;
        using Key = std::decay_t<decltype(key(*std::begin(sequence)))>;
        std::vector<Element> kept;
        std::vector<Key> seen;
        for (const auto& element : sequence)
        {
            Key k = key(element);
            bool known = false;
            for (const Key& s : seen)
            {
                if (s == k)
                {
                    known = true;
                    break;
                }
            }
            if (!known)
            {
                seen.push_back(std::move(k));
                kept.push_back(element);
            }
        }
        return kept;
    }

    template <class Map, class Action> static void ForEach(const Map& dictionary, Action action)
    {
        for (const auto& [key, value] : dictionary)
        {
            action(key, value);
        }
    }

    // Delayed invocation. The wait belongs to the owner: the callback never runs when the owner is
    // destroyed or its object deactivated first. No owner, no call.
    static void InvokeDelayed(engine::Component* owner, std::function<void()> callback, float delay);
    static engine::Task ExecuteAfterTime(engine::Component* owner, std::function<void()> callback,
                                         float delay);

    // Text and numbers.

    // The first maxLength characters (code points, so a name is never cut inside a character).
    static std::string Truncate(const std::string& text, int maxLength);
    // A well-formed absolute URI: a scheme, ":" and a rest made only of URI characters.
    static bool IsValidURL(std::string_view text);
    static std::string AddSpacesForCamelCase(std::string_view text);
    static std::string RemoveWhitespace(std::string_view text);
    static std::string ConvertStringArrayToString(const std::vector<std::string>& array);

    // The declared name of an enumeration member; empty for a value that is no member.
    template <class E> static std::string convertToString(E value)
    {
        return std::string(EnumNames::Name(value));
    }
    // The member whose declared name is exactly this text.
    template <class E> static std::optional<E> ParseEnum(std::string_view name)
    {
        return EnumNames::Parse<E>(name);
    }

    static std::string Ordinal(int number);
    static float TruncateDecimal(float value, int places);

    // "yyyy/MM/dd, hh:mm:ss tt" and "yyyy/MM/dd, HH:mm:ss".
    static std::string ToFormat12h(const engine::DateTime& time);
    static std::string ToFormat24h(const engine::DateTime& time);
    // Short date and time, "MM/dd/yyyy" and "HH:mm", as the fallback of the elapsed-time texts.
    static std::string ShortDate(const engine::DateTime& time);
    static std::string ShortTime(const engine::DateTime& time);

    // How long ago a local date was, against engine::Clock's local now, field by field.
    static std::string ElapsedTime(const engine::DateTime& time);
    static std::string ElapsedTimeLocalized(const engine::DateTime& time);

    // Looks up the localised text of a key by its name ("YEAR", "AGO", ...). The front end plugs
    // its table in here; until then, and after an empty lookup is set, English words are used.
    using LocalizedTextLookup = std::function<std::string(std::string_view keyName)>;
    static void SetLocalizedTextLookup(LocalizedTextLookup lookup);

    // UTF-8 bytes, raw DEFLATE (no zlib or gzip wrapper, default level), then Base64 with padding.
    static std::string Compress(const std::string& text);
    // The reverse; throws std::invalid_argument for text that is not Base64 or not a whole DEFLATE
    // stream.
    static std::string Decompress(const std::string& text);
    // The same without throwing, for callers that read outside text.
    static std::optional<std::string> TryDecompress(const std::string& text);

    static void CopyStringToClipboard(const std::string& text);

    // Scene-object helpers.

    // The image's alpha, keeping its red, green and blue; no image, nothing.
    static void SetTransparency(engine::Image* image, float alpha);
    static engine::Color WithAlpha(engine::Color colour, float alpha);
    static engine::Vector2 xy(engine::Vector3 v);
    static engine::Vector3 DirectionTo(engine::Vector3 from, engine::Vector3 to);
    static void ResetTransformation(engine::Object* transform);
    static void LookAtY(engine::Object* transform, engine::Vector3 point);
    // The object and its direct children, one level deep.
    static void SetLayerRecursively(engine::Object* object, int layer);
    // Every drawn widget (graphic) on the object and its active descendants.
    static void SetVisualRecursively(engine::Object* object, bool on);

  private:
    ExtensionUtils() = delete;
};
