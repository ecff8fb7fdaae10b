// The room frames: every kind survives a round trip whole, and what a peer may not send (a
// broken header, an oversized frame, a body that is not the message it claims) is refused.
#include "platform/room/RoomProtocol.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::room;

namespace
{

// Exercises the frame codec from both ends: messages are encoded and read back, and hand-built
// bytes go to a reader that must turn them down. Decode pushes one byte string through a fresh
// FrameReader and returns the messages that came out, leaving the reader's error text with the
// caller when Feed refuses. The round-trip and size tests start from Message values and
// EncodeFrame. The refusal table instead builds its bytes with Header and WithBody, since it needs
// headers and bodies that do not follow from a well-formed Message.
std::vector<Message> Decode(const std::string& bytes, bool fromClient, std::string& error)
{
    FrameReader reader(kMaxServerFrame, fromClient);
    std::vector<Message> out;
    if (!reader.Feed(bytes.data(), bytes.size()))
    {
        // Written only on a refusal, so the caller's string stays as it was when the bytes are
        // accepted.
        error = reader.Error();
    }
    // Drained even after a refusal: a message that slipped out beside the error then shows in the
    // result, which the refusal test requires to be empty.
    while (std::optional<Message> m = reader.Next())
    {
        out.push_back(std::move(*m));
    }
    return out;
}

Message Make(MsgKind kind)
{
    Message m;
    m.kind = kind;
    return m;
}

} // namespace

TEST(RoomProtocol, EveryKindComesBackAsItWasSentEvenOneByteAtATime)
{
    // Integers, a text, a bool, a float and an integer list with a negative entry. The floats here
    // and in the call (0.25, 1.5) are exact in binary, so the equality checks below do not hang on
    // rounding.
    const PropertyTable props{
        {"playercount", 4}, {"OnlineMultiplayer", 1}, {"Name", std::string("Ada")},
        {"ready", true},    {"ratio", 0.25f},         {"cards", std::vector<int>{3, -1, 40}}};
    RpcCall call{
        "OnRollDice", RpcTarget::Player, 3, {6, true, std::string("x"), 1.5f, std::vector<int>{1, 2}}};
    RoomInfo room{"1234", 3, 4, false, true, props};
    RoomOptions options{6, true, false, props, {"playercount", "OnlineMultiplayer"}};
    const RoomPlayer player{2, "Player2", false, true, props}; // isLocal is the receiver's to set

    std::vector<Message> messages;
    Message hello = Make(MsgKind::Hello);
    hello.text = "Landvell_v1.8_RC";
    hello.text2 = "Ada";
    Message random = Make(MsgKind::JoinRandom);
    random.properties = props;
    random.code = 4;
    Message create = Make(MsgKind::CreateRoom);
    create.text = "";
    create.options = options;
    Message flags = Make(MsgKind::SetRoomFlags);
    // Present yet false: a codec that took false for "not given" would lose this pair and fail the
    // comparison.
    flags.hasFlag2 = true;
    flags.flag2 = false;
    Message send = Make(MsgKind::SendCall);
    send.call = call;
    Message ping = Make(MsgKind::Ping);
    // A value that would not survive a trip through a 32-bit integer or a double, which holds only
    // 53 bits exactly.
    ping.stamp = std::numeric_limits<std::int64_t>::max();
    Message list = Make(MsgKind::RoomList);
    // Two unlike rooms, the second with an empty property table, so a dropped, repeated or
    // mixed-up list entry breaks the comparison.
    list.rooms = {room, RoomInfo{"other", 1, 0, true, true, {}}};
    Message joined = Make(MsgKind::JoinedRoom);
    joined.room = room;
    joined.players = {player, RoomPlayer{5, "", false, true, {}}};
    joined.actor = 2;
    joined.master = 5;
    Message failed = Make(MsgKind::JoinFailed);
    failed.code = RoomError::GameFull;
    failed.text = "Game full";
    Message received = Make(MsgKind::CallReceived);
    received.call = call;
    received.actor = 7;
    Message props2 = Make(MsgKind::PlayerProperties);
    props2.actor = 2;
    props2.properties = props;
    messages = {hello,
                random,
                create,
                flags,
                send,
                ping,
                list,
                joined,
                failed,
                received,
                props2,
                Make(MsgKind::JoinLobby),
                Make(MsgKind::Welcome),
                Make(MsgKind::LeftRoom)};

    for (const Message& m : messages)
    {
        SCOPED_TRACE(std::string(MsgKindName(m.kind)));
        const std::string frame = EncodeFrame(m);
        ASSERT_FALSE(frame.empty());
        // The reader accepts only the kinds that its sending side may use, so the direction has to
        // follow the kind; the wrong one ends in "unknown message kind", as the refusal table
        // shows.
        const bool fromClient = IsClientKind(m.kind);
        std::string error;
        const std::vector<Message> whole = Decode(frame, fromClient, error);
        // An assertion that stops the test, because the next check indexes the first element.
        ASSERT_EQ(whole.size(), 1u) << error;
        EXPECT_EQ(whole[0], m);

        // A stream split at every byte still yields the one message, once.
        FrameReader reader(kMaxServerFrame, fromClient);
        std::vector<Message> pieces;
        for (char c : frame)
        {
            ASSERT_TRUE(reader.Feed(&c, 1)) << reader.Error();
            // Next is asked after every byte, so it must come back empty on an unfinished frame
            // and keep what has been gathered so far.
            while (std::optional<Message> got = reader.Next())
            {
                pieces.push_back(*got);
            }
        }
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0], m);
    }
}

TEST(RoomProtocol, FramesLargerThanTheLimitAreNeitherMadeNorRead)
{
    Message big = Make(MsgKind::SendCall);
    // The text alone is 10000 bytes, far over the limit of 1000 used below but within
    // EncodeFrame's default.
    big.call = RpcCall{"Chat", RpcTarget::All, -1, {std::string(10000, 'a')}};
    // Over the limit the encoder returns an empty string, not a shortened frame, so callers can
    // test for empty.
    EXPECT_TRUE(EncodeFrame(big, 1000).empty());
    const std::string frame = EncodeFrame(big);
    ASSERT_FALSE(frame.empty());
    FrameReader reader(1000, true);
    EXPECT_FALSE(reader.Feed(frame.data(), kHeaderSize)); // refused on the header alone
    EXPECT_EQ(reader.Error(), HeaderErrorName(HeaderError::TooLarge));
}

namespace
{

// One row of the refusal table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct Refusal
{
    const char* name;
    std::string bytes;
    bool fromClient;
    std::string expected; // a part of the error text
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal. It makes a failure show the row's name in place of a dump of the struct.
void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.name;
}

// Lays down the eight header bytes without checking them, so a row can put any value in any field,
// a length that matches no body included.
std::string Header(std::uint8_t magic, std::uint8_t version, std::uint8_t kind, std::uint32_t length,
                   std::uint8_t reserved = 0)
{
    std::string h;
    h.push_back(static_cast<char>(magic));
    h.push_back(static_cast<char>(version));
    h.push_back(static_cast<char>(kind));
    h.push_back(static_cast<char>(reserved));
    // Most significant byte first. Each cast keeps the low eight bits of the shifted value: a
    // length of 1000 (0x3E8) becomes 00 00 03 E8.
    h.push_back(static_cast<char>(length >> 24));
    h.push_back(static_cast<char>(length >> 16));
    h.push_back(static_cast<char>(length >> 8));
    h.push_back(static_cast<char>(length));
    return h;
}

// A frame of the kind with the JSON value as its CBOR body.
std::string WithBody(MsgKind kind, const nlohmann::json& body)
{
    // The length is taken from the encoded bytes, so the header is right and the reader gets as
    // far as the body, which is where these rows are wrong.
    const std::vector<std::uint8_t> cbor = nlohmann::json::to_cbor(body);
    return Header(kFrameMagic, kProtocolVersion, static_cast<std::uint8_t>(kind),
                  static_cast<std::uint32_t>(cbor.size())) +
           std::string(cbor.begin(), cbor.end());
}

nlohmann::json CallBody(nlohmann::json call)
{
    return nlohmann::json{{"k", std::move(call)}};
}

// An explicit empty array, since a default-made JSON value would be null. It stands for a call
// without arguments and for the empty list in the NegativeMaxPlayers row.
const nlohmann::json kArgs = nlohmann::json::array();

std::vector<Refusal> Refusals()
{
    using nlohmann::json;
    const json call = {{"n", "Roll"}, {"t", 0}, {"a", -1}, {"g", kArgs}};
    // Copies the base call before it overwrites one key, so the rows do not affect each other and
    // each differs from the base in a single field.
    auto with = [&](const char* key, json value)
    {
        json c = call;
        c[key] = std::move(value);
        return WithBody(MsgKind::SendCall, CallBody(c));
    };
    // Most header rows give length 0, leaving only the header to object to. BodyNotCbor passes its
    // length of 3 to std::string because the zero byte would otherwise end the text. In the
    // argument rows each argument is a pair of kind and value: [7, 1] has an unknown kind, [0]
    // lacks its value, and 1e300 in [3, 1e300] is finite as a double but beyond a float's range of
    // about 3.4e38. 1 << 40 does not fit 32 bits, and the "+ 1" rows sit one past their limit.
    return {
        {"BadMagic", Header(0x00, kProtocolVersion, 1, 0), true, "not a room frame"},
        {"OtherProtocolVersion", Header(kFrameMagic, 9, 1, 0), true, "another protocol version"},
        {"ReservedByteSet", Header(kFrameMagic, kProtocolVersion, 1, 0, 1), true, "another protocol version"},
        {"UnknownKind", Header(kFrameMagic, kProtocolVersion, 200, 0), true, "unknown message kind"},
        {"ServerKindFromAClient",
         Header(kFrameMagic, kProtocolVersion, static_cast<std::uint8_t>(MsgKind::Welcome), 0), true,
         "unknown message kind"},
        {"ClientKindFromTheServer",
         Header(kFrameMagic, kProtocolVersion, static_cast<std::uint8_t>(MsgKind::Hello), 0), false,
         "unknown message kind"},
        {"HugeLength", Header(kFrameMagic, kProtocolVersion, 1, 0xFFFFFFFFu), true, "larger than allowed"},
        {"BodyNotCbor",
         Header(kFrameMagic, kProtocolVersion, static_cast<std::uint8_t>(MsgKind::Hello), 3) +
             std::string("\xFF\x00\x01", 3),
         true, "not CBOR"},
        {"BodyNotARecord", WithBody(MsgKind::Hello, json::array({1, 2})), true, "not a record"},
        {"MissingField", WithBody(MsgKind::Hello, json{{"t", "v"}}), true, "missing field 'u'"},
        {"TextOfWrongType", WithBody(MsgKind::Hello, json{{"t", 5}, {"u", ""}}), true, "not a text"},
        {"IntOutOfRange", WithBody(MsgKind::SetMaster, json{{"c", 1ll << 40}}), true, "out of range"},
        {"CallWithoutName", with("n", ""), true, "has no name"},
        {"UnknownTarget", with("t", 9), true, "unknown call target"},
        {"UnknownArgumentKind", with("g", json::array({json::array({7, 1})})), true, "unknown argument kind"},
        {"ArgumentNotAPair", with("g", json::array({json::array({0})})), true, "not a kind and a value"},
        {"FloatThatIsNoFloat", with("g", json::array({json::array({3, 1e300})})), true, "not a finite float"},
        {"IntListWithText", with("g", json::array({json::array({4, json::array({1, "two"})})})), true,
         "not an integer"},
        {"TooManyArguments", with("g", json(std::vector<json>(kMaxArgs + 1, json::array({0, 1})))), true,
         "too long"},
        {"NameTooLong", with("n", std::string(kMaxNameLength + 1, 'n')), true, "too long"},
        {"NegativeMaxPlayers",
         WithBody(MsgKind::CreateRoom,
                  json{{"t", ""},
                       {"x", {{"x", -1}, {"o", true}, {"v", true}, {"p", json::object()}, {"l", kArgs}}}}),
         true, "out of range"},
        {"EmptyPropertyKey", WithBody(MsgKind::SetPlayerProperties, json{{"p", {{"", json::array({0, 1})}}}}),
         true, "empty or too long"},
        {"MemberWithoutActor",
         WithBody(MsgKind::PlayerEntered,
                  json{{"y", json::array({json{{"a", 0}, {"n", ""}, {"m", false}, {"p", json::object()}}})}}),
         false, "not positive"},
    };
}

class RoomProtocolRefuses : public testing::TestWithParam<Refusal>
{
};

} // namespace

TEST_P(RoomProtocolRefuses, TheFrame)
{
    const Refusal& r = GetParam();
    std::string error;
    const std::vector<Message> got = Decode(r.bytes, r.fromClient, error);
    EXPECT_TRUE(got.empty());
    // Only a part of the text is compared, so the wording around it may change. A frame that was
    // wrongly accepted fails here too, as the error is then empty.
    EXPECT_NE(error.find(r.expected), std::string::npos) << "error: " << error;
}

// The lambda replaces the default numbering, giving names such as
// Frames/RoomProtocolRefuses.TheFrame/BadMagic that can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Frames, RoomProtocolRefuses, testing::ValuesIn(Refusals()),
                         [](const testing::TestParamInfo<Refusal>& info)
                         { return std::string(info.param.name); });
