#pragma once

// Every named remote call of the game in one table: its arguments with their kinds and ranges,
// its audience, who may send it and what the addressed device does with it. The line codec, the
// senders, the receipt checks and the dispatch all read their call from here, so a call is
// written once.

#include "match/Callbacks.h"
#include "platform/RoomClient.h"

#include <map>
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

// Who may send a call. A seat is held by the member the room places on it (SeatMap); a seat of the
// match that no member holds (a computer seat, or a person who left) is played by the master.
enum class SenderRule
{
    Anyone,
    Seat,               // the device of the seat in seatArg, or the master for a seat no member holds
    SeatOrMaster,       // as Seat, and the master for any seat (time-outs, forced bankruptcy)
    ActiveSeat,         // the device of the active seat, or the master when no member holds it
    ActiveSeatOrMaster, // as ActiveSeat, and the master at any time (turn time-outs)
    Master,             // the current master only
};

// What the match must be for a call to be taken, beyond who sent it. The single device's own calls
// are taken whatever the match: there is no other seat to part from.
enum class MatchCondition : unsigned
{
    None = 0,
    // At receipt, the match has begun here. A game action from before the start would be applied
    // to a match that does not exist yet, and only on the seats that were in the room when it
    // came; the start is one point of the room's order on every seat.
    Begun = 1u << 0,
    // At replay, the match has not ended. The line that ended it is the last any seat applies;
    // the seats leave the room at their own pace after it.
    NotEnded = 1u << 1,
    // At replay, the turn's roll has not been made. A roll out of the game's order (in an auction,
    // after the walk) would be applied in whatever state each seat's animations have reached.
    TurnNotRolled = 1u << 2,
};

constexpr MatchCondition operator|(MatchCondition a, MatchCondition b)
{
    return static_cast<MatchCondition>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool Has(MatchCondition conditions, MatchCondition one)
{
    return (static_cast<unsigned>(conditions) & static_cast<unsigned>(one)) != 0;
}

// The match as the conditions read it, on this device at the moment of the check.
struct MatchMoment
{
    bool begun = true;
    bool ended = false;
    bool rolled = false; // the turn's roll has been made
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
    MatchCondition conditions = MatchCondition::None;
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

// The seat a member says it holds: its own "PlayerID" property, when it is a whole number. Every
// member writes its own properties, so this is only a claim; SeatMap says what it holds.
std::optional<int> ClaimedSeatOf(const platform::RoomPlayer& member);

// The seats the room's members hold at one point of the room's order, by actor number.
struct RoomSeats
{
    std::map<int, int> byActor;

    // None for an actor that is not a member or holds no seat.
    std::optional<int> Of(int actor) const;
    bool Held(int seat) const;
};

// Which member holds which seat, taken from the room itself and never from what a member claims.
// The server numbers actors in the order they join, cannot be told another's number, and gives
// every member the joins, leaves and calls in one order; so every device that reads the seats at
// the same point of that order reads the same. Before the match a member's seat is its rank by
// actor number among the current members: the n-th to join is on seat n-1, and when a member
// leaves every member above it moves down one. When the match starts the map is fixed: a leaver's
// seat stays its own (no member holds it then) and a later member gets none.
class SeatMap
{
  public:
    static constexpr int kSeats = 6;

    RoomSeats Resolve(const std::vector<platform::RoomPlayer>& members) const;
    // Fixes the seats as they are among these members; a map already fixed stays as it is.
    void Freeze(const std::vector<platform::RoomPlayer>& members);
    // A new room: seats by rank again.
    void Clear();
    bool Frozen() const { return mFrozen; }

  private:
    bool mFrozen = false;
    std::map<int, int> mFixed; // actor -> seat
};

// The sender as the room client reports it, its seat as the room's seats give it; offline every
// call is this device's own.
CallSender SenderOf(const platform::RoomClient& client, int actor, const RoomSeats& seats);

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
                                   const CallSender& sender, const RoomSeats& seats);
    static std::string CheckActiveSender(const CallSpec& spec, int activeSeat, const CallSender& sender,
                                         const RoomSeats& seats);

    // "" when the match lets the call be taken, else why not: the Begun condition when the call
    // comes, the others when its line is replayed, after the lines before it.
    static std::string CheckOnReceipt(const CallSpec& spec, const MatchMoment& match,
                                      const CallSender& sender);
    static std::string CheckOnReplay(const CallSpec& spec, const MatchMoment& match,
                                     const CallSender& sender);

    static std::string_view KindName(ArgKind kind);
    static std::string_view RuleName(SenderRule rule);
};

} // namespace QBX::Tessera::Landvell
