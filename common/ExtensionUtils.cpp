/*
 * Implements the shared helpers for shuffling, delayed calls, URI checks, text and date
 * formatting, string packing and scene objects. State lives in two function-local statics, the
 * shuffle generator and the localisation lookup, which both start empty. The elapsed-time texts
 * first pick a calendar unit and then word it, in plain English or through the lookup. Packing
 * runs DEFLATE and then Base64; unpacking undoes them in the opposite order, and its throwing and
 * non-throwing forms share the same two decoding steps.
 */
#include "common/ExtensionUtils.h"

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Utf8.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace
{

// An empty optional means the generator has no seed yet. The static is built on the first call, so
// code that runs during static initialisation can use it too.
std::optional<engine::RandomStream>& ShuffleStream()
{
    static std::optional<engine::RandomStream> stream;
    return stream;
}

// Empty until a lookup is set; Localized takes that emptiness as the sign to use the built-in
// English words.
ExtensionUtils::LocalizedTextLookup& LookupSlot()
{
    static ExtensionUtils::LocalizedTextLookup lookup;
    return lookup;
}

// A key outside the table comes back unchanged, so "WEEK" gives "WEEK" and not an empty text.
std::string EnglishWord(std::string_view key)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> words{{
        {"YEAR", "year"},
        {"YEARS", "years"},
        {"MONTH", "month"},
        {"MONTHS", "months"},
        {"DAY", "day"},
        {"DAYS", "days"},
        {"HOUR", "hour"},
        {"HOURS", "hours"},
        {"MINUTE", "minute"},
        {"MINUTES", "minutes"},
        {"SECOND", "second"},
        {"SECONDS", "seconds"},
        {"AGO", "ago"},
    }};
    for (const auto& [k, w] : words)
    {
        if (k == key)
        {
            return std::string(w);
        }
    }
    return std::string(key);
}

// The English words stand in for a missing lookup, not for a missing key: once a lookup is set,
// its answer is used as it comes, even when empty.
std::string Localized(std::string_view key)
{
    const auto& lookup = LookupSlot();
    return lookup ? lookup(key) : EnglishWord(key);
}

// The unit of an elapsed-time text: the first calendar field, from the year down, on which now
// is ahead of the given date.
struct ElapsedUnit
{
    int amount = 0;
    const char* one = nullptr;
    const char* many = nullptr;
};

// With now at 10 March 09:00 and t at 8 March 23:00 of the same year, the year and month
// differences are 0 and the day difference is 2, so the unit is DAYS with amount 2. When no
// difference reaches 1, as for two equal times, the result is empty and callers print the date
// instead.
std::optional<ElapsedUnit> FindElapsedUnit(const engine::DateTime& t)
{
    const engine::DateTime now = engine::Clock::NowLocal();
    const std::array<ElapsedUnit, 6> units{{
        {now.year - t.year, "YEAR", "YEARS"},
        {now.month - t.month, "MONTH", "MONTHS"},
        {now.day - t.day, "DAY", "DAYS"},
        {now.hour - t.hour, "HOUR", "HOURS"},
        {now.minute - t.minute, "MINUTE", "MINUTES"},
        {now.second - t.second, "SECOND", "SECONDS"},
    }};
    // The first hit wins, so the array must stay ordered from the largest unit to the smallest.
    for (const auto& unit : units)
    {
        if (unit.amount >= 1)
        {
            return unit;
        }
    }
    return std::nullopt;
}

// The minus sign is not counted in the width: 7 at width 2 gives "07", and -5 at width 4 gives
// "-0005". Longer numbers are not cut.
std::string Padded(int value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
    {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Plain ASCII ranges, independent of the locale; the bytes of a multi-byte character fail whether
// char is signed or not.
bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHex(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters that may stand in a URI as they are (RFC 3986 unreserved, reserved and "%").
bool IsUriChar(char c)
{
    if (IsAlpha(c) || IsDigit(c))
    {
        return true;
    }
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(c) != std::string_view::npos;
}

// Schemes are case-insensitive, so "HTTP" is lowered before it is compared. For the schemes listed
// here IsValidURL insists on a non-empty host.
bool NeedsHost(std::string_view scheme)
{
    std::string lower;
    for (char c : scheme)
    {
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return lower == "http" || lower == "https" || lower == "ftp" || lower == "ws" || lower == "wss";
}

// userinfo "@" host ":" port, with the host as a name or a bracketed literal.
bool IsValidAuthority(std::string_view authority, bool hostRequired)
{
    // Userinfo is cut off first because it may hold a colon of its own: "user:pw@host:80" must
    // leave "host:80", or "pw@host:80" would be read as the port.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    {
        const std::string_view userinfo = authority.substr(0, at);
        if (userinfo.find_first_of("[]") != std::string_view::npos)
        {
            return false;
        }
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host is full of colons, so the port is looked for after the closing bracket:
    // "[::1]:8080" splits into host "[::1]" and port "8080". An empty pair, where close is 1, is
    // refused.
    if (!authority.empty() && authority.front() == '[')
    {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1)
        {
            return false;
        }
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty())
        {
            if (after.front() != ':')
            {
                return false;
            }
            port = after.substr(1);
        }
    }
    else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos)
    {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // Catches brackets inside a plain host, such as "a[b". front() has a character to read because
    // the search has just found one.
    if (host.find_first_of("[]") != std::string_view::npos && host.front() != '[')
    {
        return false;
    }
    for (char c : port)
    {
        if (!IsDigit(c))
        {
            return false;
        }
    }
    return !hostRequired || !host.empty();
}

// A character's position is its six-bit value. Encoder and decoder both use this string, so its
// order must not change.
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each three bytes become four characters, so the reserved size rounds up to whole groups: 4 bytes
// give (4 + 2) / 3 * 4 = 8. The casts through unsigned char stop bytes above 127 from being
// sign-extended over their neighbours' bits.
std::string Base64Encode(const std::string& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        const auto n = (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                       (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                       static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        out.push_back(kBase64Alphabet[(n >> 18) & 63]);
        out.push_back(kBase64Alphabet[(n >> 12) & 63]);
        out.push_back(kBase64Alphabet[(n >> 6) & 63]);
        out.push_back(kBase64Alphabet[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    // One or two bytes are left over, and "=" fills the group: "Ma" becomes "TWE=" and "M" becomes
    // "TQ==". An exact multiple of three adds nothing here.
    if (rest > 0)
    {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
        {
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out.push_back(kBase64Alphabet[(n >> 18) & 63]);
        out.push_back(kBase64Alphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Strict standard Base64; white space between the groups is skipped, as pasted text carries it.
std::optional<std::string> Base64Decode(const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
    {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
        {
            clean.push_back(c);
        }
    }
    // The encoder pads its last group, so a length that is not a multiple of four means cut or
    // unpadded text, such as "TQ".
    if (clean.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4)
    {
        const bool last = i + 4 == clean.size();
        int padding = 0;
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j)
        {
            const char c = clean[i + j];
            if (c == '=')
            {
                // Padding only closes the text, in the last two places of the last group.
                if (!last || j < 2)
                {
                    return std::nullopt;
                }
                ++padding;
                n <<= 6;
                continue;
            }
            // Once a "=" has been seen, a further letter in the group is an error, so "TQ=A"
            // fails.
            if (padding > 0)
            {
                return std::nullopt;
            }
            const std::size_t v = kBase64Alphabet.find(c);
            if (v == std::string_view::npos)
            {
                return std::nullopt;
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        // The group's three bytes sit in the low 24 bits of n, and each "=" shifted in six zero
        // bits and costs one byte. "TQ==" gives n = 0x4D0000 with two paddings, so 0x4D, "M", is
        // the single byte written.
        out.push_back(static_cast<char>((n >> 16) & 0xFF));
        if (padding < 2)
        {
            out.push_back(static_cast<char>((n >> 8) & 0xFF));
        }
        if (padding < 1)
        {
            out.push_back(static_cast<char>(n & 0xFF));
        }
    }
    return out;
}

// Returns the whole text or nothing; output collected before an error is dropped. Empty input
// fails too, because even an empty text packs to a stream of some bytes.
std::optional<std::string> InflateRaw(const std::string& bytes)
{
    z_stream zs{};
    // Negative window bits tell zlib to expect raw DEFLATE without header or checksum. This has to
    // match the value Compress passes.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
    {
        return std::nullopt;
    }
    // Created after the set-up has succeeded, so inflateEnd runs on each return below. The
    // const_cast that follows is there for zlib's non-const pointer type; inflate does not write
    // to its input.
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, inflateEnd);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 16384> buffer{};
    int rc = Z_OK;
    while (rc != Z_STREAM_END)
    {
        // The same buffer is offered afresh on each pass, so what it held must already have been
        // appended to out.
        zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
        zs.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
        {
            return std::nullopt; // corrupt, or the input ended before the stream did
        }
        const std::size_t produced = buffer.size() - zs.avail_out;
        if (produced == 0 && rc == Z_OK && zs.avail_in == 0)
        {
            return std::nullopt; // truncated: no input left and the stream has not ended
        }
        out.append(buffer.data(), produced);
    }
    if (zs.avail_in != 0)
    {
        return std::nullopt; // bytes after the end of the stream: not what Compress makes
    }
    return out;
}

} // namespace

// Seeding waits for the first use, so calling SeedRng beforehand means no value is taken from the
// global stream for this generator.
engine::RandomStream& ExtensionUtils::rng()
{
    auto& stream = ShuffleStream();
    if (!stream)
    {
        stream.emplace(engine::Random::Global().NextBits());
    }
    return *stream;
}

// Replaces the generator whether or not it was in use, which restarts the sequence from the given
// seed.
void ExtensionUtils::SeedRng(std::uint64_t seed)
{
    ShuffleStream().emplace(seed);
}

// The task is started on the owner, which ties the wait to it; without an owner the callback is
// dropped.
void ExtensionUtils::InvokeDelayed(engine::Component* owner, std::function<void()> callback, float delay)
{
    if (owner == nullptr)
    {
        return;
    }
    owner->StartTask(ExecuteAfterTime(owner, std::move(callback), delay));
}

// The callback is taken by value because this is a coroutine: the parameter is kept in its frame
// and is still there after the wait, when the caller's own copy may be gone.
engine::Task ExtensionUtils::ExecuteAfterTime(engine::Component* /*owner*/, std::function<void()> callback,
                                              float delay)
{
    co_await engine::Wait(delay);
    // Calling an empty std::function would throw std::bad_function_call.
    if (callback)
    {
        callback();
    }
}

// Walks whole code points and cuts at the byte position reached. "héllo" with a limit of 2 stops
// at byte 3, after the two-byte "é", and gives "hé". A limit of zero or less gives an empty
// string.
std::string ExtensionUtils::Truncate(const std::string& text, int maxLength)
{
    const std::size_t limit = maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
    std::size_t pos = 0;
    std::size_t count = 0;
    char32_t cp = 0;
    while (pos < text.size() && count < limit)
    {
        engine::utf8::Next(text, pos, cp);
        ++count;
    }
    return pos >= text.size() ? text : text.substr(0, pos);
}

// Works in order: scheme, then the characters of all that follows, then the authority. The later
// steps can look at structure alone because the character loop has already refused spaces, control
// characters and non-ASCII bytes.
bool ExtensionUtils::IsValidURL(std::string_view text)
{
    // The test for empty text must come before front(), which has nothing to read in an empty
    // view.
    const std::size_t colon = text.find(':');
    if (text.empty() || colon == std::string_view::npos || colon == 0 || !IsAlpha(text.front()))
    {
        return false;
    }
    const std::string_view scheme = text.substr(0, colon);
    for (char c : scheme)
    {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
        {
            return false;
        }
    }
    const std::string_view rest = text.substr(colon + 1);
    if (rest.empty())
    {
        return false;
    }
    int hashes = 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
    {
        const char c = rest[i];
        if (!IsUriChar(c))
        {
            return false;
        }
        // A "%" must be followed by two hex digits; the bounds test comes first, so a text ending
        // in "%2" is refused without reading past its end.
        if (c == '%' && (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2])))
        {
            return false;
        }
        if (c == '#' && ++hashes > 1)
        {
            return false;
        }
    }
    const bool hostRequired = NeedsHost(scheme);
    if (rest.substr(0, 2) == "//")
    {
        const std::string_view afterSlashes = rest.substr(2);
        // The authority runs up to the first "/", "?" or "#". With none of them, end is npos and
        // substr takes all that is left.
        const std::size_t end = afterSlashes.find_first_of("/?#");
        const std::string_view authority = afterSlashes.substr(0, end);
        if (!IsValidAuthority(authority, hostRequired))
        {
            return false;
        }
        const std::string_view tail =
            end == std::string_view::npos ? std::string_view{} : afterSlashes.substr(end);
        // Square brackets belong to a bracketed host, so they are refused in the path, query and
        // fragment.
        return tail.find_first_of("[]") == std::string_view::npos;
    }
    // Without an authority there is no host, which the web schemes need.
    return !hostRequired && rest.find_first_of("[]") == std::string_view::npos;
}

// Each capital after a non-space gets its own space, so "BestScore" becomes "Best Score" but
// "PlayerHP" becomes "Player H P". Spaces already there are not doubled.
std::string ExtensionUtils::AddSpacesForCamelCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (i > 0 && c >= 'A' && c <= 'Z' && text[i - 1] != ' ')
        {
            out.push_back(' ');
        }
        out.push_back(c);
    }
    return out;
}

// Compares decoded code points, not bytes: the values 0x85 and 0xA0 also occur inside other
// characters, such as "à" (C3 A0), which a byte filter would break.
std::string ExtensionUtils::RemoveWhitespace(std::string_view text)
{
    const auto isSpace = [](char32_t cp)
    {
        return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
               (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
               cp == 0x205F || cp == 0x3000;
    };
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size())
    {
        const std::string_view bytes = engine::utf8::Next(text, pos, cp);
        if (!isSpace(cp))
        {
            out.append(bytes);
        }
    }
    return out;
}

// Each element is followed by a space, the last one included: "a" and "b" give "a b ".
std::string ExtensionUtils::ConvertStringArrayToString(const std::vector<std::string>& array)
{
    std::string out;
    for (const auto& element : array)
    {
        out += element;
        out += ' ';
    }
    return out;
}

// The last two digits are tested first, since 11, 12 and 13 take "th" despite their last digit:
// 111 gives "111th", while 121 gives "121st".
std::string ExtensionUtils::Ordinal(int number)
{
    const std::string digits = std::to_string(number);
    const int lastTwo = number % 100;
    if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13)
    {
        return digits + "th";
    }
    switch (number % 10)
    {
    case 1:
        return digits + "st";
    case 2:
        return digits + "nd";
    case 3:
        return digits + "rd";
    default:
        return digits + "th";
    }
}

// Cuts towards zero instead of rounding: 2.79 to one place goes through 27.9 and 27 to 2.7, and
// -2.79 gives -2.7. The scaling is done in double to lose less precision.
float ExtensionUtils::TruncateDecimal(float value, int places)
{
    const double factor = std::pow(10.0, places);
    return static_cast<float>(std::trunc(static_cast<double>(value) * factor) / factor);
}

// Hours 0 and 12 both show as 12, told apart by the suffix: 0 gives "12 AM", 12 gives "12 PM" and
// 13 gives "01 PM".
std::string ExtensionUtils::ToFormat12h(const engine::DateTime& time)
{
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    return Padded(time.year, 4) + "/" + Padded(time.month, 2) + "/" + Padded(time.day, 2) + ", " +
           Padded(hour12, 2) + ":" + Padded(time.minute, 2) + ":" + Padded(time.second, 2) + " " +
           (time.hour < 12 ? "AM" : "PM");
}

std::string ExtensionUtils::ToFormat24h(const engine::DateTime& time)
{
    return Padded(time.year, 4) + "/" + Padded(time.month, 2) + "/" + Padded(time.day, 2) + ", " +
           Padded(time.hour, 2) + ":" + Padded(time.minute, 2) + ":" + Padded(time.second, 2);
}

std::string ExtensionUtils::ShortDate(const engine::DateTime& time)
{
    return Padded(time.month, 2) + "/" + Padded(time.day, 2) + "/" + Padded(time.year, 4);
}

std::string ExtensionUtils::ShortTime(const engine::DateTime& time)
{
    return Padded(time.hour, 2) + ":" + Padded(time.minute, 2);
}

// Goes straight to the English words, so a lookup that has been set does not change this text. An
// amount of 1 takes the singular.
std::string ExtensionUtils::ElapsedTime(const engine::DateTime& time)
{
    if (const auto unit = FindElapsedUnit(time))
    {
        const std::string word = EnglishWord(unit->amount == 1 ? unit->one : unit->many);
        return std::to_string(unit->amount) + " " + word + " ago";
    }
    return ShortDate(time) + " " + ShortTime(time) + " ago";
}

// Number, unit and "ago" are joined in this fixed order; the lookup translates the words but
// cannot rearrange them.
std::string ExtensionUtils::ElapsedTimeLocalized(const engine::DateTime& time)
{
    if (const auto unit = FindElapsedUnit(time))
    {
        return std::to_string(unit->amount) + " " + Localized(unit->amount == 1 ? unit->one : unit->many) +
               " " + Localized("AGO");
    }
    return ShortDate(time) + " " + ShortTime(time) + " " + Localized("AGO");
}

void ExtensionUtils::SetLocalizedTextLookup(LocalizedTextLookup lookup)
{
    LookupSlot() = std::move(lookup);
}

// The packed bytes are binary, and Base64 turns them into plain ASCII. An empty text still gives a
// non-empty result, which Decompress turns back into an empty one.
std::string ExtensionUtils::Compress(const std::string& text)
{
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        throw std::runtime_error("Compress: the compressor could not be set up");
    }
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, deflateEnd);
    // deflateBound gives the largest size the output can reach with these settings, so it is asked
    // after the set-up, and one deflate call with Z_FINISH can then complete the stream.
    std::string packed(deflateBound(&zs, static_cast<uLong>(text.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END)
    {
        throw std::runtime_error("Compress: the text could not be compressed");
    }
    // Drops the unused tail of the buffer; left in, it would be encoded as well and InflateRaw
    // would refuse the extra bytes.
    packed.resize(zs.total_out);
    return Base64Encode(packed);
}

std::string ExtensionUtils::Decompress(const std::string& text)
{
    const auto bytes = Base64Decode(text);
    if (!bytes)
    {
        throw std::invalid_argument("Decompress: the text is not valid Base64");
    }
    auto inflated = InflateRaw(*bytes);
    if (!inflated)
    {
        throw std::invalid_argument("Decompress: the data is not a valid DEFLATE stream");
    }
    // The move is needed because the string lives inside the optional; returning *inflated alone
    // would copy it.
    return std::move(*inflated);
}

// Bad Base64 and a bad stream both come back as an empty optional. A packed empty text gives an
// optional holding an empty string, so test the optional and not its content.
std::optional<std::string> ExtensionUtils::TryDecompress(const std::string& text)
{
    const auto bytes = Base64Decode(text);
    if (!bytes)
    {
        return std::nullopt;
    }
    return InflateRaw(*bytes);
}

void ExtensionUtils::CopyStringToClipboard(const std::string& text)
{
    engine::App::SetClipboardText(text);
}

void ExtensionUtils::SetTransparency(engine::Image* image, float alpha)
{
    if (image == nullptr)
    {
        return;
    }
    image->SetColor(WithAlpha(image->GetColor(), alpha));
}

// The colour arrives by value, so the caller's own is untouched. The alpha is stored as given,
// without clamping.
engine::Color ExtensionUtils::WithAlpha(engine::Color colour, float alpha)
{
    colour.a = alpha;
    return colour;
}

engine::Vector2 ExtensionUtils::xy(engine::Vector3 v)
{
    return {v.x, v.y};
}

// The result is not normalised and keeps the distance as its length: from (1, 0, 1) to (4, 0, 5)
// gives (3, 0, 4), of length 5.
engine::Vector3 ExtensionUtils::DirectionTo(engine::Vector3 from, engine::Vector3 to)
{
    return to - from;
}

void ExtensionUtils::ResetTransformation(engine::Object* transform)
{
    if (transform == nullptr)
    {
        return;
    }
    transform->SetPosition({0.0f, 0.0f, 0.0f});
    transform->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    transform->SetLocalScale(engine::Vector3::One());
}

// Height is removed from the direction, so a point above or below does not tilt the object. Yaw is
// measured from +z towards +x: from the origin, the point (5, 3, 0) gives atan2(5, 0), which is 90
// degrees.
void ExtensionUtils::LookAtY(engine::Object* transform, engine::Vector3 point)
{
    if (transform == nullptr)
    {
        return;
    }
    engine::Vector3 direction = point - transform->Position();
    direction.y = 0.0f;
    // Looking along nothing keeps the identity, as a zero look direction does elsewhere.
    const float yaw =
        direction.Length() == 0.0f
            ? 0.0f
            : static_cast<float>(std::atan2(direction.x, direction.z) * 180.0 / 3.14159265358979323846);
    // The rotation asked for is a world rotation; take the parents' angles back out of the local one.
    engine::Vector3 inherited{};
    for (const engine::Object* p = transform->Parent(); p != nullptr; p = p->Parent())
    {
        inherited += p->LocalEulerAngles();
    }
    transform->SetLocalEulerAngles({-inherited.x, yaw - inherited.y, -inherited.z});
}

void ExtensionUtils::SetLayerRecursively(engine::Object* object, int layer)
{
    if (object == nullptr)
    {
        return;
    }
    object->SetLayer(layer);
    for (const auto& child : object->Children())
    {
        child->SetLayer(layer);
    }
}

// What is switched is each graphic's enabled flag, not the objects; graphics under inactive
// objects keep the state they had.
void ExtensionUtils::SetVisualRecursively(engine::Object* object, bool on)
{
    if (object == nullptr)
    {
        return;
    }
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(false))
    {
        graphic->SetEnabled(on);
    }
}
