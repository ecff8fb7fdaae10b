#pragma once

// The room service's wire format. A frame is a fixed 8-byte header (magic, version, kind, a zero
// byte, the body length as 32-bit big-endian) followed by a CBOR body. Both sides decode what
// the peer sent as untrusted input: the header is checked before the body is read, the body is
// checked field by field, and anything else is an error that closes the connection.

#include "platform/RoomClient.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::room
{

inline constexpr std::uint8_t kFrameMagic = 0xB7;
inline constexpr std::uint8_t kProtocolVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
// What a server accepts from a client by default, and what a client accepts from a server (room
// lists are the largest frames).
inline constexpr std::size_t kDefaultMaxClientFrame = 64 * 1024;
inline constexpr std::size_t kMaxServerFrame = 4 * 1024 * 1024;
// Field bounds every decoder applies.
inline constexpr std::size_t kMaxNameLength = 128;   // room, call, nick, property key
inline constexpr std::size_t kMaxTextLength = 16384; // a string argument or value
inline constexpr std::size_t kMaxListLength = 4096;  // an int-list argument
inline constexpr std::size_t kMaxArgs = 64;          // arguments of one call
inline constexpr std::size_t kMaxProperties = 64;    // pairs of one property table
inline constexpr std::size_t kMaxListedRooms = 2000; // rooms in one room list
inline constexpr std::size_t kMaxMembers = 255;      // members in one joined-room answer

// Every message kind; client and server kinds apart so a peer cannot send the other side's.
enum class MsgKind : std::uint8_t
{
    // client to server
    Hello = 1,
    JoinLobby,
    JoinRandom,
    CreateRoom,
    JoinRoom,
    LeaveRoom,
    SetRoomProperties,
    SetRoomFlags,
    SetPlayerProperties,
    SetNickName,
    SetMaster,
    SetKeepAlive,
    SendCall,
    Ping,
    // server to client
    Welcome = 64,
    Refused,
    LobbyJoined,
    RoomList,
    RoomCreated,
    CreateFailed,
    JoinedRoom,
    JoinFailed,
    JoinRandomFailed,
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    MasterSwitched,
    PlayerProperties,
    RoomProperties,
    RoomFlags,
    NickChanged,
    CallReceived,
    Pong,
    Closing,
};

bool IsClientKind(MsgKind kind);
bool IsServerKind(MsgKind kind);
std::string_view MsgKindName(MsgKind kind);

// One message of either direction. Each kind uses the fields its comment in RoomProtocol.cpp
// lists; the others stay at their defaults and are not sent.
struct Message
{
    MsgKind kind = MsgKind::Ping;
    std::string text;  // game version, room name, nick name, reason or error message
    std::string text2; // a second text: the nick name of Hello
    int code = 0;      // error code, max players, actor, keep-alive seconds
    int actor = -1;    // the member a notice is about; the sender of a received call
    int master = -1;   // the master's actor in JoinedRoom
    bool flag = false; // open flag of SetRoomFlags/RoomFlags
    bool flag2 = false;
    bool hasFlag = false; // which of the two flags SetRoomFlags/RoomFlags carries
    bool hasFlag2 = false;
    std::int64_t stamp = 0; // ping and pong stamp
    PropertyTable properties;
    RoomOptions options;
    RoomInfo room;
    std::vector<RoomInfo> rooms;
    std::vector<RoomPlayer> players;
    RpcCall call;

    bool operator==(const Message&) const = default;
};

// The fixed header of a frame, read before its body.
struct FrameHeader
{
    MsgKind kind = MsgKind::Ping;
    std::uint32_t bodyLength = 0;
};

enum class HeaderError
{
    None,
    BadMagic,
    BadVersion,
    UnknownKind,
    TooLarge,
};

std::string_view HeaderErrorName(HeaderError error);

// Checks the header bytes: magic, version, the reserved byte, a known kind of the expected
// direction and a body no larger than maxBody.
HeaderError ParseHeader(const std::uint8_t* bytes, std::size_t maxBody, bool fromClient, FrameHeader& out);

// The whole frame of a message; empty when the body is larger than maxBody.
std::string EncodeFrame(const Message& message, std::size_t maxBody = kMaxServerFrame);

// Decodes a body of the given kind; an error text when it is not a well-formed message of it.
std::optional<Message> DecodeBody(MsgKind kind, const std::uint8_t* body, std::size_t size,
                                  std::string& error);

// Splits a byte stream into messages, for peers that read in chunks (tests, the load generator).
class FrameReader
{
  public:
    FrameReader(std::size_t maxBody, bool fromClient) : mMaxBody(maxBody), mFromClient(fromClient) {}
    // Appends bytes; false once the stream is broken (the error says why).
    bool Feed(const char* data, std::size_t size);
    // The next complete message, if any.
    std::optional<Message> Next();
    const std::string& Error() const { return mError; }

  private:
    std::size_t mMaxBody;
    bool mFromClient;
    std::string mBuffer;
    std::size_t mOffset = 0;
    std::vector<Message> mReady;
    std::size_t mReadyOffset = 0;
    std::string mError;
};

} // namespace platform::room
