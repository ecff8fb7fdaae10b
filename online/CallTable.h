#pragma once

// Every named remote call of the game in one table: its arguments with their kinds and ranges,
// its audience, who may send it and what the addressed device does with it. The line codec, the
// senders, the receipt checks and the dispatch all read their call from here, so a call is
// written once.

#include "match/Callbacks.h"
#include "platform/RoomClient.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QBX::Tessera::Landvell
{

class CallLine;
class GameManager;
class PhotonManager;

enum class ArgKind
{
    Int,
    Bool,
    Text,     // free text (names, chat, snapshot texts)
    CardList, // card ids joined by one blank, "" for none
    Float,
    IntList,
};

// What values an argument may take beyond its kind. The bounds of the match (seat count, ring
// length) are given when a call is checked.
enum class ArgRange
{
    Any,
    Die,          // 1-6
    Tile,         // a tile on the ring
    Seat,         // a seat of the match
    SeatSlot,     // one of the six seat indexes, before the match has its seat count
    Amount,       // money, not negative
    SignedAmount, // money either way
};

struct ArgSpec
{
    std::string_view name;
    ArgKind kind;
    ArgRange range = ArgRange::Any;
};

// Who may send a call. A seat is held by the member whose "PlayerID" property names it; a seat of
// the match that no member holds (a computer seat, or a person who left) is played by the master.
enum class SenderRule
{
    Anyone,
    Seat,               // the device of the seat in seatArg, or the master for a seat no member holds
    SeatOrMaster,       // as Seat, and the master for any seat (time-outs, forced bankruptcy)
    ActiveSeat,         // the device of the active seat, or the master when no member holds it
    ActiveSeatOrMaster, // as ActiveSeat, and the master at any time (turn time-outs)
    Master,             // the current master only
};

// Replays a queued line on this device; must invoke OnJobComplete exactly once.
using QueuedApply = void (*)(PhotonManager& photon, GameManager& game, const CallLine& line,
                             JobQueueComplete OnJobComplete);
// Runs a direct call on receipt; its arguments have been checked against the row.
using DirectApply = void (*)(PhotonManager& photon, const platform::RpcCall& call);

struct CallSpec
{
    std::string_view name;
    platform::RpcTarget target;
    bool queued; // a game action replayed through the call queue, else handled on receipt
    std::vector<ArgSpec> args;
    SenderRule sender;
    int seatArg = -1; // the argument naming the acting seat, for Seat and SeatOrMaster
    QueuedApply replay = nullptr;
    DirectApply onReceipt = nullptr; // null: handled by what the room layer plugs in, if anything
};

// The bounds a received call is checked against.
struct CallBounds
{
    static constexpr int kFullRing = 40;
    int seats = 6;
    int tiles = kFullRing;
};

// Who sent a call, as the room knows it when the call arrives.
struct CallSender
{
    int actor = -1;
    std::optional<int> seat; // the seat the sender's device holds
    bool isMaster = false;
    bool offline = false; // the single device: it owns every seat and every rule passes
    // This device's own call, looped back. Among other members it is checked like any other
    // call: a request made in good faith may be overtaken by an earlier line (a time-out ends
    // the turn it was made in), and every seat must refuse or take it alike.
    bool self = false;
    // This device is the room's only member: no other device's match can part from its own.
    bool alone = false;

    bool Trusted() const { return offline || (self && alone); }
};

// The seat a member holds: its "PlayerID" property, when it is a whole number.
std::optional<int> SeatOfMember(const platform::RoomPlayer& member);
// The seat the member with this actor number holds; none for an unknown actor or no seat yet.
std::optional<int> SeatOfActor(const std::vector<platform::RoomPlayer>& members, int actor);
// Whether a member of the room holds the seat.
bool IsSeatHeld(const std::vector<platform::RoomPlayer>& members, int seat);
// The sender as the room client reports it; offline every call is this device's own.
CallSender SenderOf(const platform::RoomClient& client, int actor);

class CallTable
{
  public:
    static const std::vector<CallSpec>& All();
    static const CallSpec* Find(std::string_view name);

    // "" when the arguments fit the row (count, kinds, ranges), else why not.
    static std::string CheckArgs(const CallSpec& spec, const std::vector<platform::RpcArg>& args,
                                 const CallBounds& bounds);
    // "" when the sender may send this call, else why not. For the active-seat rules it only
    // checks what holds whatever the turn: the sender holds a seat or is the master; the rest is
    // CheckActiveSender when the line is replayed, as queued lines before it may change the turn.
    static std::string CheckSender(const CallSpec& spec, const std::vector<platform::RpcArg>& args,
                                   const CallSender& sender,
                                   const std::vector<platform::RoomPlayer>& members);
    static std::string CheckActiveSender(const CallSpec& spec, int activeSeat, const CallSender& sender,
                                         const std::vector<platform::RoomPlayer>& members);

    static std::string_view KindName(ArgKind kind);
    static std::string_view RuleName(SenderRule rule);
};

} // namespace QBX::Tessera::Landvell
