/*
 * Turns Message values into byte frames and back, driven by one table that says which fields a
 * message kind carries. EncodeFrame and DecodeBody test the same field bits and use the same
 * one-letter keys, so a change to one needs the matching change in the other. ParseHeader judges
 * the eight header bytes and DecodeBody the rest; the helpers under DecodeBody throw Malformed,
 * which it turns into an error text and an empty result. FrameReader joins both steps over a
 * stream that arrives in pieces, and it alone keeps state between calls.
 */
#include "platform/room/RoomProtocol.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform::room
{
namespace
{
using json = nlohmann::json;

// A body that is not a well-formed message; caught at the top of DecodeBody.
struct Malformed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The fields each kind carries.
enum Field : unsigned
{
    FText = 1u << 0,
    FText2 = 1u << 1,
    FCode = 1u << 2,
    FActor = 1u << 3,
    FMaster = 1u << 4,
    // Stands for two fields that may each be absent: hasFlag and hasFlag2 say which are there. The
    // fields behind the other bits must be present, or DecodeBody rejects the message.
    FFlags = 1u << 5,
    FStamp = 1u << 6,
    FProps = 1u << 7,
    FOptions = 1u << 8,
    FRoom = 1u << 9,
    FRooms = 1u << 10,
    FPlayers = 1u << 11,
    FCall = 1u << 12,
};

// One row of the table that drives both directions. A kind without a row is unknown everywhere:
// Find gives null, EncodeFrame gives an empty frame and ParseHeader answers UnknownKind, so a new
// MsgKind needs its row before it can travel.
struct KindInfo
{
    MsgKind kind;
    std::string_view name;
    // An OR of Field bits. The sender writes just these fields and the receiver demands them, so
    // changing a row changes the wire format for both sides.
    unsigned fields;
};

// text: Hello the game version and text2 the nick name; JoinRoom, CreateRoom the room name;
// SetNickName, NickChanged the nick; Refused, Closing and the failures the reason. code:
// JoinRandom max players, SetMaster and SetKeepAlive their number, failures the error code.
constexpr KindInfo kKinds[] = {
    {MsgKind::Hello, "Hello", FText | FText2},
    {MsgKind::JoinLobby, "JoinLobby", 0},
    {MsgKind::JoinRandom, "JoinRandom", FProps | FCode},
    {MsgKind::CreateRoom, "CreateRoom", FText | FOptions},
    {MsgKind::JoinRoom, "JoinRoom", FText},
    {MsgKind::LeaveRoom, "LeaveRoom", 0},
    {MsgKind::SetRoomProperties, "SetRoomProperties", FProps},
    {MsgKind::SetRoomFlags, "SetRoomFlags", FFlags},
    {MsgKind::SetPlayerProperties, "SetPlayerProperties", FProps},
    {MsgKind::SetNickName, "SetNickName", FText},
    {MsgKind::SetMaster, "SetMaster", FCode},
    {MsgKind::SetKeepAlive, "SetKeepAlive", FCode},
    {MsgKind::SendCall, "SendCall", FCall},
    {MsgKind::Ping, "Ping", FStamp},
    {MsgKind::Welcome, "Welcome", 0},
    {MsgKind::Refused, "Refused", FText},
    {MsgKind::LobbyJoined, "LobbyJoined", 0},
    {MsgKind::RoomList, "RoomList", FRooms},
    {MsgKind::RoomCreated, "RoomCreated", 0},
    {MsgKind::CreateFailed, "CreateFailed", FCode | FText},
    {MsgKind::JoinedRoom, "JoinedRoom", FRoom | FPlayers | FActor | FMaster},
    {MsgKind::JoinFailed, "JoinFailed", FCode | FText},
    {MsgKind::JoinRandomFailed, "JoinRandomFailed", FCode | FText},
    {MsgKind::LeftRoom, "LeftRoom", 0},
    {MsgKind::PlayerEntered, "PlayerEntered", FPlayers},
    {MsgKind::PlayerLeft, "PlayerLeft", FActor},
    {MsgKind::MasterSwitched, "MasterSwitched", FActor},
    {MsgKind::PlayerProperties, "PlayerProperties", FActor | FProps},
    {MsgKind::RoomProperties, "RoomProperties", FProps},
    {MsgKind::RoomFlags, "RoomFlags", FFlags},
    {MsgKind::NickChanged, "NickChanged", FActor | FText},
    {MsgKind::CallReceived, "CallReceived", FCall | FActor},
    {MsgKind::Pong, "Pong", FStamp},
    {MsgKind::Closing, "Closing", FText},
};

// The pointer leads into the constant table and stays valid for the whole run. Null comes back for
// byte values between the two ranges of kinds, for example 20, which lies after Ping (14) and
// before Welcome (64).
const KindInfo* Find(MsgKind kind)
{
    for (const KindInfo& info : kKinds)
    {
        if (info.kind == kind)
        {
            return &info;
        }
    }
    return nullptr;
}

// ---- encoding ----

json EncodeArg(const RpcArg& arg)
{
    // An argument travels as a pair of kind number and value: the int 7 becomes [0, 7] and the
    // float 7 becomes [3, 7.0]. The numbers must match the cases in DecodeArg. The tag keeps the
    // type exact, since a bare number would not tell the receiver which of the two was meant.
    return std::visit(
        [](const auto& value) -> json
        {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>)
            {
                return json::array({0, value});
            }
            else if constexpr (std::is_same_v<T, bool>)
            {
                return json::array({1, value});
            }
            else if constexpr (std::is_same_v<T, std::string>)
            {
                return json::array({2, value});
            }
            else if constexpr (std::is_same_v<T, float>)
            {
                return json::array({3, static_cast<double>(value)});
            }
            else
            {
                // Whatever type is left is sent as kind 4, which DecodeArg reads as a list of
                // integers. A further type added to RpcArg would land here too, so it needs its
                // own branch and number first.
                return json::array({4, value});
            }
        },
        arg);
}

json EncodeProps(const PropertyTable& table)
{
    // Starts as an explicit object so that an empty table is sent as an empty map. A default json
    // value is null, and DecodeProps would reject that.
    json out = json::object();
    for (const auto& [key, value] : table)
    {
        out[key] = EncodeArg(value);
    }
    return out;
}

json EncodePlayer(const RoomPlayer& p)
{
    // Keys count only within their own record: "a" is the actor number here, the target actor in a
    // call and the message's actor at the top of a body. DecodePlayer reads the same four.
    return json{
        {"a", p.actorNumber}, {"n", p.nickName}, {"m", p.isMaster}, {"p", EncodeProps(p.customProperties)}};
}

json EncodeRoom(const RoomInfo& r)
{
    // The keys x, o, v and p are shared with EncodeOptions, because DecodeRoomShape reads both
    // records. Renaming one here means renaming it there as well.
    return json{{"n", r.name},   {"c", r.playerCount}, {"x", r.maxPlayers},
                {"o", r.isOpen}, {"v", r.isVisible},   {"p", EncodeProps(r.customProperties)}};
}

json EncodeOptions(const RoomOptions& o)
{
    return json{{"x", o.maxPlayers},
                {"o", o.isOpen},
                {"v", o.isVisible},
                {"p", EncodeProps(o.customProperties)},
                {"l", o.lobbyProperties}};
}

json EncodeCall(const RpcCall& c)
{
    // An explicit array keeps a call without arguments an empty list, which the Array check in
    // DecodeCall accepts where null would fail.
    json args = json::array();
    for (const RpcArg& a : c.args)
    {
        args.push_back(EncodeArg(a));
    }
    return json{
        {"n", c.name}, {"t", static_cast<int>(c.target)}, {"a", c.targetActor}, {"g", std::move(args)}};
}

// ---- decoding: every accessor checks kind and bounds ----

// A record of named fields; what names it in the error ("a room", "a call").
const json& Record(const json& v, const char* what)
{
    // Checked before any Member call, since looking up a key is only meaningful on an object. The
    // result refers into the parsed document, so it must not outlive it.
    if (!v.is_object())
    {
        throw Malformed(std::string(what) + " is not a record");
    }
    return v;
}

const json& Member(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end())
    {
        throw Malformed(std::string("missing field '") + key + "'");
    }
    return *it;
}

// Accepts whole numbers that fit an int and throws for the rest, including 1.0 and true, which are
// other types in the document. 2147483647 passes and 2147483648 is out of range.
int Int(const json& v, const char* what)
{
    if (!v.is_number_integer())
    {
        throw Malformed(std::string(what) + " is not an integer");
    }
    // Non-negative numbers come out of the parser as unsigned 64-bit values. They are compared as
    // such first, because reading a very large one as signed would wrap to a negative number and
    // could slip under the upper limit.
    if (v.is_number_unsigned())
    {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        {
            throw Malformed(std::string(what) + " is out of range");
        }
        return static_cast<int>(v.get<std::uint64_t>());
    }
    const std::int64_t n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    {
        throw Malformed(std::string(what) + " is out of range");
    }
    return static_cast<int>(n);
}

bool Bool(const json& v, const char* what)
{
    if (!v.is_boolean())
    {
        throw Malformed(std::string(what) + " is not a flag");
    }
    return v.get<bool>();
}

std::string Text(const json& v, const char* what, std::size_t maxLength)
{
    if (!v.is_string())
    {
        throw Malformed(std::string(what) + " is not a text");
    }
    // Looks at the text by reference, so an overlong one is refused before it is copied. The limit
    // counts bytes, not characters.
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > maxLength)
    {
        throw Malformed(std::string(what) + " is too long");
    }
    return s;
}

const json& Array(const json& v, const char* what, std::size_t maxSize)
{
    if (!v.is_array())
    {
        throw Malformed(std::string(what) + " is not a list");
    }
    if (v.size() > maxSize)
    {
        throw Malformed(std::string(what) + " is too long");
    }
    return v;
}

// Reads back the pair that EncodeArg wrote. The kind number picks the check, and the value must be
// of that very kind: [1, 0] is refused because 0 is not a boolean.
RpcArg DecodeArg(const json& v)
{
    const json& pair = Array(v, "argument", 2);
    // The Array call above only sets an upper limit, so a list of no or one element still has to
    // be caught here before pair[1] is read.
    if (pair.size() != 2)
    {
        throw Malformed("an argument is not a kind and a value");
    }
    const json& value = pair[1];
    switch (Int(pair[0], "argument kind"))
    {
    case 0:
        return Int(value, "int argument");
    case 1:
        return Bool(value, "bool argument");
    case 2:
        return Text(value, "text argument", kMaxTextLength);
    case 3:
    {
        // Any number will do here, whole ones included, so [3, 2] gives 2.0f.
        if (!value.is_number())
        {
            throw Malformed("float argument is not a number");
        }
        const double d = value.get<double>();
        // The range is tested as a double, because converting a value outside the range of float
        // is undefined. 1e39 is refused here, while 0.1 passes and is rounded to the nearest
        // float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        {
            throw Malformed("float argument is not a finite float");
        }
        return static_cast<float>(d);
    }
    case 4:
    {
        std::vector<int> list;
        for (const json& item : Array(value, "int-list argument", kMaxListLength))
        {
            list.push_back(Int(item, "int-list item"));
        }
        return list;
    }
    default:
        throw Malformed("unknown argument kind");
    }
}

PropertyTable DecodeProps(const json& v)
{
    if (!v.is_object())
    {
        throw Malformed("properties are not a table");
    }
    if (v.size() > kMaxProperties)
    {
        throw Malformed("too many properties");
    }
    PropertyTable table;
    for (auto it = v.begin(); it != v.end(); ++it)
    {
        // Keys have the same bound as names. The number of pairs was checked before this loop, so
        // a table costs at most kMaxProperties decoded arguments.
        if (it.key().empty() || it.key().size() > kMaxNameLength)
        {
            throw Malformed("a property key is empty or too long");
        }
        table.emplace(it.key(), DecodeArg(it.value()));
    }
    return table;
}

RoomPlayer DecodePlayer(const json& record)
{
    const json& v = Record(record, "a member");
    RoomPlayer p;
    p.actorNumber = Int(Member(v, "a"), "actor");
    // Real members are numbered from 1 by the server, and -1 stands for nobody in a Message.
    // Refusing 0 and below keeps a listed member from being mistaken for that.
    if (p.actorNumber < 1)
    {
        throw Malformed("an actor number is not positive");
    }
    p.nickName = Text(Member(v, "n"), "nick name", kMaxNameLength);
    p.isMaster = Bool(Member(v, "m"), "master flag");
    p.customProperties = DecodeProps(Member(v, "p"));
    return p;
}

// An Int held between 0 and kMaxMembers, both included: 255 passes, 256 does not. It bounds the
// size of a room to what a member list may hold; 0 is allowed and means no limit when used as max
// players.
int Count(const json& v, const char* what)
{
    const int n = Int(v, what);
    if (n < 0 || n > static_cast<int>(kMaxMembers))
    {
        throw Malformed(std::string(what) + " is out of range");
    }
    return n;
}

// What a listed room and the options of a new one share: its size, flags and properties.
template <typename RoomLike> void DecodeRoomShape(const json& v, RoomLike& out)
{
    // Works for RoomInfo and RoomOptions alike because both have these four members under the same
    // names. A fault throws and leaves the rest of the target unset, which does no harm as the
    // caller's object is dropped with the exception.
    out.maxPlayers = Count(Member(v, "x"), "max players");
    out.isOpen = Bool(Member(v, "o"), "open flag");
    out.isVisible = Bool(Member(v, "v"), "visible flag");
    out.customProperties = DecodeProps(Member(v, "p"));
}

RoomInfo DecodeRoom(const json& record)
{
    const json& v = Record(record, "a room");
    RoomInfo r;
    r.name = Text(Member(v, "n"), "room name", kMaxNameLength);
    r.playerCount = Count(Member(v, "c"), "player count");
    DecodeRoomShape(v, r);
    return r;
}

RoomOptions DecodeOptions(const json& record)
{
    const json& v = Record(record, "a room's option set");
    RoomOptions o;
    DecodeRoomShape(v, o);
    for (const json& key : Array(Member(v, "l"), "lobby properties", kMaxProperties))
    {
        // These are names of properties, not values. The server later looks each one up in the
        // room's table and skips those it does not find there.
        o.lobbyProperties.push_back(Text(key, "lobby property", kMaxNameLength));
    }
    return o;
}

RpcCall DecodeCall(const json& record)
{
    const json& v = Record(record, "a call");
    RpcCall c;
    c.name = Text(Member(v, "n"), "call name", kMaxNameLength);
    if (c.name.empty())
    {
        throw Malformed("a call has no name");
    }
    const int target = Int(Member(v, "t"), "call target");
    // The number is checked before the cast, so the switch in the server's RelayCall meets only
    // targets from 0 up to Player. The test takes Player as the highest target; one added after it
    // would be refused here.
    if (target < 0 || target > static_cast<int>(RpcTarget::Player))
    {
        throw Malformed("unknown call target");
    }
    c.target = static_cast<RpcTarget>(target);
    // Any integer is let through, because the number matters only for a call aimed at one player.
    // The server looks it up among the room's members, and a number that matches nobody delivers
    // nothing.
    c.targetActor = Int(Member(v, "a"), "target actor");
    for (const json& arg : Array(Member(v, "g"), "call arguments", kMaxArgs))
    {
        c.args.push_back(DecodeArg(arg));
    }
    return c;
}

} // namespace

bool IsClientKind(MsgKind kind)
{
    // Being below Welcome is not enough, since unused numbers lie there too. Ping (14) passes, 20
    // fails the lookup and 64 fails the comparison. New client kinds must therefore stay below
    // Welcome.
    return Find(kind) != nullptr &&
           static_cast<std::uint8_t>(kind) < static_cast<std::uint8_t>(MsgKind::Welcome);
}

bool IsServerKind(MsgKind kind)
{
    return Find(kind) != nullptr &&
           static_cast<std::uint8_t>(kind) >= static_cast<std::uint8_t>(MsgKind::Welcome);
}

std::string_view MsgKindName(MsgKind kind)
{
    const KindInfo* info = Find(kind);
    // The names are string literals in a static table, so the view stays valid after the call.
    return info ? info->name : "Unknown";
}

std::string_view HeaderErrorName(HeaderError error)
{
    switch (error)
    {
    case HeaderError::None:
        return "none";
    case HeaderError::BadMagic:
        return "not a room frame";
    case HeaderError::BadVersion:
        return "another protocol version";
    case HeaderError::UnknownKind:
        return "an unknown message kind";
    case HeaderError::TooLarge:
        return "a frame larger than allowed";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

// The caller must supply at least kHeaderSize readable bytes. Nothing is written to out unless the
// result is None, so the header must not be used after an error.
HeaderError ParseHeader(const std::uint8_t* bytes, std::size_t maxBody, bool fromClient, FrameHeader& out)
{
    if (bytes[0] != kFrameMagic)
    {
        return HeaderError::BadMagic;
    }
    // A reserved byte other than zero counts as another version: a peer that gives that byte a
    // meaning speaks a format this code does not know.
    if (bytes[1] != kProtocolVersion || bytes[3] != 0)
    {
        return HeaderError::BadVersion;
    }
    const auto kind = static_cast<MsgKind>(bytes[2]);
    // The direction decides which half of the kinds is valid. A server passes true and so refuses
    // a Welcome sent to it; a client passes false and refuses a Hello.
    if (fromClient ? !IsClientKind(kind) : !IsServerKind(kind))
    {
        return HeaderError::UnknownKind;
    }
    // Each byte is widened before the shift, so the top byte cannot run into the sign bit of an
    // int. The bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
    const std::uint32_t length =
        (static_cast<std::uint32_t>(bytes[4]) << 24) | (static_cast<std::uint32_t>(bytes[5]) << 16) |
        (static_cast<std::uint32_t>(bytes[6]) << 8) | static_cast<std::uint32_t>(bytes[7]);
    // Must come before anyone sizes a buffer from the length, as the number is whatever the peer
    // wrote, up to four billion.
    if (length > maxBody)
    {
        return HeaderError::TooLarge;
    }
    out.kind = kind;
    out.bodyLength = length;
    return HeaderError::None;
}

// Builds the body as a JSON object, packs it as CBOR and puts the header in front. Lengths of
// texts and lists are not checked here, only the size of the packed body, so a caller must keep
// its values within the bounds DecodeBody applies or the receiver will refuse the frame.
std::string EncodeFrame(const Message& m, std::size_t maxBody)
{
    const KindInfo* info = Find(m.kind);
    if (info == nullptr)
    {
        return {};
    }
    // A kind without fields still gets a body, the empty CBOR map of one byte, because DecodeBody
    // wants an object in every case. Such a frame is 8 + 1 = 9 bytes long.
    json body = json::object();
    const unsigned f = info->fields;
    if (f & FText)
    {
        body["t"] = m.text;
    }
    if (f & FText2)
    {
        body["u"] = m.text2;
    }
    if (f & FCode)
    {
        body["c"] = m.code;
    }
    if (f & FActor)
    {
        body["a"] = m.actor;
    }
    if (f & FMaster)
    {
        body["m"] = m.master;
    }
    if (f & FFlags)
    {
        // A flag that was not set is left out rather than sent as false, so that a request to
        // close a room does not also hide it.
        if (m.hasFlag)
        {
            body["o"] = m.flag;
        }
        if (m.hasFlag2)
        {
            body["v"] = m.flag2;
        }
    }
    if (f & FStamp)
    {
        body["s"] = m.stamp;
    }
    if (f & FProps)
    {
        body["p"] = EncodeProps(m.properties);
    }
    if (f & FOptions)
    {
        body["x"] = EncodeOptions(m.options);
    }
    if (f & FRoom)
    {
        body["r"] = EncodeRoom(m.room);
    }
    if (f & FRooms)
    {
        json rooms = json::array();
        for (const RoomInfo& r : m.rooms)
        {
            rooms.push_back(EncodeRoom(r));
        }
        body["l"] = std::move(rooms);
    }
    if (f & FPlayers)
    {
        json players = json::array();
        for (const RoomPlayer& p : m.players)
        {
            players.push_back(EncodePlayer(p));
        }
        body["y"] = std::move(players);
    }
    if (f & FCall)
    {
        body["k"] = EncodeCall(m.call);
    }
    std::vector<std::uint8_t> cbor;
    try
    {
        cbor = json::to_cbor(body);
    }
    catch (const json::exception&)
    {
        return {}; // a text that is not UTF-8
    }
    // The second test matters when a caller passes a larger maxBody than the 32-bit length field
    // can express; without it the length would be cut off and the receiver would lose its place in
    // the stream.
    if (cbor.size() > maxBody || cbor.size() > std::numeric_limits<std::uint32_t>::max())
    {
        return {};
    }
    const auto n = static_cast<std::uint32_t>(cbor.size());
    std::string frame;
    frame.reserve(kHeaderSize + cbor.size());
    frame.push_back(static_cast<char>(kFrameMagic));
    frame.push_back(static_cast<char>(kProtocolVersion));
    frame.push_back(static_cast<char>(m.kind));
    frame.push_back('\0');
    // Highest byte first, the order ParseHeader puts together again: 300 is written as 0, 0, 1,
    // 44.
    frame.push_back(static_cast<char>((n >> 24) & 0xFF));
    frame.push_back(static_cast<char>((n >> 16) & 0xFF));
    frame.push_back(static_cast<char>((n >> 8) & 0xFF));
    frame.push_back(static_cast<char>(n & 0xFF));
    frame.append(reinterpret_cast<const char*>(cbor.data()), cbor.size());
    return frame;
}

// The kind comes from a header that was already parsed, and size must be the exact body length.
// error is written only when the result is empty.
std::optional<Message> DecodeBody(MsgKind kind, const std::uint8_t* body, std::size_t size,
                                  std::string& error)
{
    const KindInfo* info = Find(kind);
    if (info == nullptr)
    {
        error = "unknown message kind";
        return std::nullopt;
    }
    try
    {
        // The parser insists that the value ends where the bytes end, so left-over bytes raise an
        // error just as a cut-off or empty body does. The references handed around below all point
        // into this object, which lives until the return.
        const json parsed = json::from_cbor(body, body + size);
        const json& v = Record(parsed, "the body");
        Message m;
        m.kind = kind;
        const unsigned f = info->fields;
        if (f & FText)
        {
            m.text = Text(Member(v, "t"), "text", kMaxTextLength);
        }
        if (f & FText2)
        {
            m.text2 = Text(Member(v, "u"), "text", kMaxNameLength);
        }
        if (f & FCode)
        {
            m.code = Int(Member(v, "c"), "code");
        }
        if (f & FActor)
        {
            m.actor = Int(Member(v, "a"), "actor");
        }
        if (f & FMaster)
        {
            m.master = Int(Member(v, "m"), "master");
        }
        if (f & FFlags)
        {
            // Absence is noted through the has-flags and is not an error; a flag that is there
            // must still be a boolean.
            if (const auto it = v.find("o"); it != v.end())
            {
                m.hasFlag = true;
                m.flag = Bool(*it, "open flag");
            }
            if (const auto it = v.find("v"); it != v.end())
            {
                m.hasFlag2 = true;
                m.flag2 = Bool(*it, "visible flag");
            }
        }
        if (f & FStamp)
        {
            const json& s = Member(v, "s");
            if (!s.is_number_integer())
            {
                throw Malformed("stamp is not an integer");
            }
            // Clears the top bit of an unsigned stamp so the result fits a signed 64-bit value and
            // is not negative. Stamps below 2^63 are unchanged, and 2^63 + 5 becomes 5.
            m.stamp = s.is_number_unsigned()
                          ? static_cast<std::int64_t>(s.get<std::uint64_t>() & 0x7FFFFFFFFFFFFFFFull)
                          : s.get<std::int64_t>();
        }
        if (f & FProps)
        {
            m.properties = DecodeProps(Member(v, "p"));
        }
        if (f & FOptions)
        {
            m.options = DecodeOptions(Member(v, "x"));
        }
        if (f & FRoom)
        {
            m.room = DecodeRoom(Member(v, "r"));
        }
        if (f & FRooms)
        {
            for (const json& r : Array(Member(v, "l"), "room list", kMaxListedRooms))
            {
                m.rooms.push_back(DecodeRoom(r));
            }
        }
        if (f & FPlayers)
        {
            for (const json& p : Array(Member(v, "y"), "member list", kMaxMembers))
            {
                m.players.push_back(DecodePlayer(p));
            }
        }
        if (f & FCall)
        {
            m.call = DecodeCall(Member(v, "k"));
        }
        return m;
    }
    catch (const Malformed& e)
    {
        error = std::string(info->name) + ": " + e.what();
    }
    catch (const json::exception& e)
    {
        // Covers what the library itself throws. The error text starts with the kind's name in
        // both handlers, so a log line shows which message failed.
        error = std::string(info->name) + ": not CBOR (" + e.what() + ")";
    }
    return std::nullopt;
}

bool FrameReader::Feed(const char* data, std::size_t size)
{
    // The first error is final. After a bad header or body the start of the next frame cannot be
    // trusted, so later bytes are not even stored.
    if (!mError.empty())
    {
        return false;
    }
    mBuffer.append(data, size);
    // Takes as many whole frames as the buffer holds. With 14 bytes, of which the first 9 are a
    // frame, one message is made and 5 bytes wait, too few for a header. The pointer into the
    // buffer stays good because nothing changes the buffer inside the loop.
    while (mBuffer.size() - mOffset >= kHeaderSize)
    {
        FrameHeader header;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(mBuffer.data() + mOffset);
        const HeaderError he = ParseHeader(bytes, mMaxBody, mFromClient, header);
        if (he != HeaderError::None)
        {
            mError = std::string(HeaderErrorName(he));
            return false;
        }
        // The header is left in place and parsed again on the next Feed, so no half-read state has
        // to be remembered.
        if (mBuffer.size() - mOffset < kHeaderSize + header.bodyLength)
        {
            break;
        }
        std::optional<Message> m = DecodeBody(header.kind, bytes + kHeaderSize, header.bodyLength, mError);
        if (!m)
        {
            // Messages decoded before the broken one stay ready and can still be fetched with
            // Next.
            return false;
        }
        mReady.push_back(std::move(*m));
        mOffset += kHeaderSize + header.bodyLength;
    }
    if (mOffset > 0 && mOffset == mBuffer.size())
    {
        mBuffer.clear();
        mOffset = 0;
    }
    else if (mOffset > 65536)
    {
        mBuffer.erase(0, mOffset);
        mOffset = 0;
    }
    return true;
}

std::optional<Message> FrameReader::Next()
{
    // Once the list is used up it is emptied and the index starts over. Callers should fetch until
    // nothing comes back, since that last call is what releases the handed-out entries.
    if (mReadyOffset >= mReady.size())
    {
        mReady.clear();
        mReadyOffset = 0;
        return std::nullopt;
    }
    return std::move(mReady[mReadyOffset++]);
}

} // namespace platform::room
