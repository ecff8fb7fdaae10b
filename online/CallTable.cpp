/*
 * Holds one table row for each named call, with its target, arguments, sender rule, match
 * conditions and handler, and the checks that judge a call by its row. CheckArgs looks at the
 * values, CheckSender and CheckActiveSender at who sent them, CheckOnReceipt and CheckOnReplay at
 * the state of the match; each returns an empty string to pass or the reason for a refusal.
 * Senders are tied to seats through SeatMap, whose result feeds SenderOf and the seat rules.
 * Queued rows carry a replay function that reads a CallLine by field position, while some direct
 * rows carry a receive function that reads the raw arguments.
 */
#include "online/CallTable.h"

#include "match/GameManager.h"
#include "match/Player.h"
#include "online/CallLine.h"
#include "online/NameIndex.h"
#include "online/PhotonManager.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace QBX::Tessera::Landvell
{

using platform::RpcArg;
using platform::RpcTarget;

namespace
{

using A = ArgKind;
using R = ArgRange;
using S = SenderRule;

// Every game action is taken only while its match is on; a roll once per turn.
constexpr MatchCondition kGameAction = MatchCondition::Begun | MatchCondition::NotEnded;
// The conditions are flags joined with "|", so a roll keeps both conditions of a game action and
// adds its own.
constexpr MatchCondition kRoll = kGameAction | MatchCondition::TurnNotRolled;

// ---- Replays of the queued game actions ----

void ReplayRollDice(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // The positions here and in the other replays are those of the arguments in the call's table
    // row. A row whose arguments are reordered or change type needs its replay changed too, since
    // Int, Bool and CardList throw on a field of another kind. The completion callback is moved on
    // to the game method, which then has charge of it.
    game.OnRollDisplay(line.Int(0), line.Int(1), line.Bool(2), std::move(done));
}

// The buys first make the line's tile current; -1 is the tile's own price.
void ReplayBuySite(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Must be set before the buy call, which is given the buyer's seat and the price but no tile.
    game.mCurrentTileID = line.Int(0);
    game.OnBuySite(line.Int(1), -1, std::move(done));
}

void ReplayBuyStation(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Same order as for a site: the tile is made current first, because the call after it does not
    // name one.
    game.mCurrentTileID = line.Int(0);
    game.OnBuyStation(line.Int(1), -1, std::move(done));
}

void ReplayBuyUtility(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // The line's tile replaces whatever tile was current on this device, so the purchase goes by
    // the line and not by local state.
    game.mCurrentTileID = line.Int(0);
    game.OnBuyUtility(line.Int(1), -1, std::move(done));
}

void ReplayPayCC10Fine(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    game.OnPayCC10Fine(line.Int(0), std::move(done));
}

void ReplayTakeAChance(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    game.OnTakeAChance(line.Int(0), std::move(done));
}

void ReplayLoadTrade(PhotonManager& photon, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // The whole line goes to the room layer along with the game, unlike most replays, which unpack
    // the fields here.
    photon.ReplayTradeOffer(game, line, std::move(done));
}

void ReplayAcceptTrade(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Fields 0 and 3 are card id texts that the game turns into cards; 1 and 2 are the initiator's
    // amount and seat, 4 and 5 the decider's. Amounts and seats are all plain ints, so a swapped
    // pair would compile and go unnoticed.
    game.OnAcceptTrade(game.RetrieveCardList(line.CardList(0)), line.Int(1), line.Int(2),
                       game.RetrieveCardList(line.CardList(3)), line.Int(4), line.Int(5), std::move(done));
}

void ReplayDeclineTrade(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // A refusal carries no money, so the two card lists stand side by side at 0 and 1, and the
    // seats follow as initiator, then decider.
    game.OnDeclineTrade(game.RetrieveCardList(line.CardList(0)), game.RetrieveCardList(line.CardList(1)),
                        line.Int(2), line.Int(3), std::move(done));
}

void ReplayBuild(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Field 0 is used twice, to look up the tile and as the bare id. The rest are house cost,
    // hotel cost, house count, the hotel flag and the acting seat.
    game.OnBuildHousesAndHotel(game.TileByID(line.Int(0)), line.Int(0), line.Int(1), line.Int(2), line.Int(3),
                               line.Bool(4), line.Int(5), std::move(done));
}

void ReplaySell(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Has the same field layout as building; field 4 here says whether the hotel is sold.
    game.OnSellHousesAndHotel(game.TileByID(line.Int(0)), line.Int(0), line.Int(1), line.Int(2), line.Int(3),
                              line.Bool(4), line.Int(5), std::move(done));
}

void ReplayMortgage(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // The tile is looked up from its id on this device, so the line needs only two numbers: tile
    // first, seat second.
    game.OnMortgageCard(game.TileByID(line.Int(0)), line.Int(1), std::move(done));
}

void ReplayRedeem(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    game.OnRedeemCard(game.TileByID(line.Int(0)), line.Int(1), std::move(done));
}

void ReplayAuctionSite(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Passes the tile and its id as well, where mortgaging and redeeming pass the tile alone.
    game.OnAuctionSite(game.TileByID(line.Int(0)), line.Int(0), line.Int(1), std::move(done));
}

void ReplayBid(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // The amount comes first and the seat second, so the line "OnBid,50,2" is a bid of 50 by seat
    // 2.
    game.OnBid(line.Int(0), line.Int(1), std::move(done));
}

void ReplayFold(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    game.OnFold(line.Int(0), std::move(done));
}

void ReplayAuctionWon(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Follows the order of a bid, money before seat.
    game.OnAuctionWon(line.Int(0), line.Int(1), std::move(done));
}

void ReplayPayJail100Fine(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    game.OnPayJail100Fine(line.Int(0), std::move(done));
}

void ReplayUseJailFreeCard(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    game.OnUseJailFreeCard(line.Int(0), std::move(done));
}

void ReplayRedeemAll(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Field 2 is the card id text; the seat and the cost come before it.
    game.OnRedeemAllMortgagedSites(line.Int(0), line.Int(1), game.RetrieveCardList(line.CardList(2)),
                                   std::move(done));
}

void ReplayKeepMortgaged(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Reads the same three fields as redeeming all; only the game method called differs.
    game.OnKeepSitesMortgaged(line.Int(0), line.Int(1), game.RetrieveCardList(line.CardList(2)),
                              std::move(done));
}

void ReplayDeclareBankruptcy(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Field 1 is the row's causeOfDC flag, passed on unchanged beside the seat.
    game.OnDeclareBankruptcy(line.Int(0), line.Bool(1), std::move(done));
}

void ReplayRepayDebt(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    game.OnRepayDebt(line.Int(0), std::move(done));
}

void ReplayEndTurn(PhotonManager&, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // The line names no seat, only two flags. The sender is therefore judged against the active
    // seat in CheckActiveSender and not against an argument.
    game.OnEndTurn(line.Bool(0), line.Bool(1), std::move(done));
}

void ReplayTimeOut(PhotonManager& photon, GameManager& game, const CallLine& line, JobQueueComplete done)
{
    // Handled by the room layer, which gets the whole line, including the seat the timeout was
    // meant for in field 2.
    photon.ReplayTimeOut(game, line, std::move(done));
}

// ---- Direct calls handled by the room layer itself ----

void ReceiveFetchLatestTime(PhotonManager& photon, const platform::RpcCall& call)
{
    // The receive functions index and unpack the arguments without testing them. They rely on the
    // call having passed CheckArgs against its row: a missing argument would be read out of
    // bounds, and one of another type would make std::get throw.
    photon.FetchLatestTime(std::get<int>(call.args[0]));
}

void ReceiveLatestTime(PhotonManager& photon, const platform::RpcCall& call)
{
    // The second argument must be a float; an int in its place is refused by CheckArgs and not
    // converted.
    photon.RecieveLatestTime(std::get<int>(call.args[0]), std::get<float>(call.args[1]));
}

void ReceiveStopDrawingCard(PhotonManager& photon, const platform::RpcCall&)
{
    photon.OnStopDrawingCard();
}

void ReceiveTradedMortgage(PhotonManager& photon, const platform::RpcCall& call)
{
    photon.OnTradedMortgage(std::get<int>(call.args[0]));
}

void ReceiveShuffleLists(PhotonManager& photon, const platform::RpcCall& call)
{
    // The callback is optional. While none is set, the lists are dropped and not kept for later.
    if (photon.mOnShuffleLists)
    {
        photon.mOnShuffleLists(std::get<std::vector<int>>(call.args[0]),
                               std::get<std::vector<int>>(call.args[1]));
    }
}

// Compares the stored type with the kind the row asks for and converts nothing. A card list must
// also have the right text form, so "3  4" with two blanks fails here although it is a string.
bool FitsKind(const RpcArg& arg, ArgKind kind)
{
    switch (kind)
    {
    case A::Int:
        return std::holds_alternative<int>(arg);
    case A::Bool:
        return std::holds_alternative<bool>(arg);
    case A::Text:
        return std::holds_alternative<std::string>(arg);
    case A::CardList:
        return std::holds_alternative<std::string>(arg) &&
               CallLine::IsCardListText(std::get<std::string>(arg));
    case A::Float:
        return std::holds_alternative<float>(arg);
    case A::IntList:
        return std::holds_alternative<std::vector<int>>(arg);
    }
    return false;
}

// Tile and Seat depend on the bounds of the running match, while Die and SeatSlot are fixed. With
// 4 seats in the match, the value 5 fits SeatSlot but not Seat. Lower ends are tested as well,
// since every value is a signed int from the wire.
bool InRange(int value, ArgRange range, const CallBounds& bounds)
{
    switch (range)
    {
    case R::Any:
        return true;
    case R::Die:
        return value >= 1 && value <= 6;
    case R::Tile:
        return value >= 0 && value < bounds.tiles;
    case R::Seat:
        return value >= 0 && value < bounds.seats;
    case R::SeatSlot:
        return value >= 0 && value < 6;
    case R::Amount:
        // Zero is allowed and so is the maximum itself; a bid of -1 is refused here.
        return value >= 0 && value <= Player::kMaxMoney;
    case R::SignedAmount:
        return value >= -Player::kMaxMoney && value <= Player::kMaxMoney;
    }
    return false;
}

// The words complete "is not ..." in CheckArgs, so they must read as a noun phrase and keep pace
// with the limits in InRange.
std::string_view RangeName(ArgRange range)
{
    switch (range)
    {
    case R::Any:
        return "any value";
    case R::Die:
        return "a die (1-6)";
    case R::Tile:
        return "a tile on the ring";
    case R::Seat:
        return "a seat of the match";
    case R::SeatSlot:
        return "a seat index (0-5)";
    case R::Amount:
        return "an amount not below 0";
    case R::SignedAmount:
        return "an amount of money";
    }
    return "a value";
}

std::string Who(const CallSender& sender)
{
    // Reads like "actor 7 (seat 2) (master)", or "actor 7 (no seat)" for a sender that has none.
    return "actor " + std::to_string(sender.actor) +
           (sender.seat ? " (seat " + std::to_string(*sender.seat) + ")" : std::string(" (no seat)")) +
           (sender.isMaster ? " (master)" : "");
}

// The device of the seat, or the master for a seat no member holds.
bool PlaysSeat(const CallSender& sender, int seat, const RoomSeats& seats)
{
    // The seat's own holder passes first, master or not. Past this point only the master can pass,
    // and only for a seat no member in the map holds; a seat held by someone else stays closed to
    // the master.
    if (sender.seat && *sender.seat == seat)
    {
        return true;
    }
    return sender.isMaster && !seats.Held(seat);
}

} // namespace

// Reads the seat a member states in its own "PlayerID" property. The number is not checked against
// any range or against other members, and SeatMap does not use it. A missing property, or one that
// is not an int, counts as no claim.
std::optional<int> ClaimedSeatOf(const platform::RoomPlayer& member)
{
    const auto it = member.customProperties.find("PlayerID");
    if (it == member.customProperties.end())
    {
        return std::nullopt;
    }
    if (const int* seat = std::get_if<int>(&it->second))
    {
        return *seat;
    }
    return std::nullopt;
}

std::optional<int> RoomSeats::Of(int actor) const
{
    // An actor without an entry has no seat, which is a normal case: SeatMap gives none to those
    // beyond the seat count or joining after the freeze.
    const auto it = byActor.find(actor);
    return it == byActor.end() ? std::nullopt : std::optional<int>(it->second);
}

bool RoomSeats::Held(int seat) const
{
    // The map is keyed by actor, so finding a seat means walking the entries.
    return std::any_of(byActor.begin(), byActor.end(),
                       [seat](const auto& entry) { return entry.second == seat; });
}

// Works out the seats of the members given. Before the freeze a seat is the rank of the actor
// number: actors 7, 2 and 4 get seats 2, 0 and 1, and if 2 leaves, 4 moves up to seat 0. After the
// freeze each actor keeps the seat it had then.
RoomSeats SeatMap::Resolve(const std::vector<platform::RoomPlayer>& members) const
{
    std::vector<int> actors;
    for (const platform::RoomPlayer& member : members)
    {
        // Negative actor numbers are left out before ranking, so they do not push the others to
        // higher seats.
        if (member.actorNumber >= 0)
        {
            actors.push_back(member.actorNumber);
        }
    }
    std::sort(actors.begin(), actors.end());
    // unique removes only neighbours that are equal, so the sort has to come first. A member
    // listed twice would otherwise take up two ranks and shift everyone after it.
    actors.erase(std::unique(actors.begin(), actors.end()), actors.end());
    RoomSeats seats;
    for (std::size_t rank = 0; rank < actors.size(); ++rank)
    {
        if (mFrozen)
        {
            // Going by the fixed map leaves a gap where a member has gone, so its seat reads as
            // not held. An actor that was absent at the freeze gets no entry, even when seats are
            // free.
            if (const auto it = mFixed.find(actors[rank]); it != mFixed.end())
            {
                seats.byActor[actors[rank]] = it->second;
            }
        }
        else if (rank < static_cast<std::size_t>(kSeats))
        {
            seats.byActor[actors[rank]] = static_cast<int>(rank);
        }
    }
    return seats;
}

void SeatMap::Freeze(const std::vector<platform::RoomPlayer>& members)
{
    // A second freeze changes nothing: the first set of seats stands until Clear.
    if (mFrozen)
    {
        return;
    }
    // Must run while mFrozen is still false. With the flag set first, Resolve would look in the
    // still empty fixed map and no one would have a seat.
    mFixed = Resolve(members).byActor;
    mFrozen = true;
}

void SeatMap::Clear()
{
    // Returns to seats by rank; the next Freeze can then fix a new set.
    mFrozen = false;
    mFixed.clear();
}

CallSender SenderOf(const platform::RoomClient& client, int actor, const RoomSeats& seats)
{
    CallSender sender;
    sender.actor = actor;
    sender.offline = client.OfflineMode();
    // Set before the split below, so the device's own calls and those of others get their seat
    // from the same map.
    sender.seat = seats.Of(actor);
    // This device knows itself best, in a room or not yet.
    if (actor == client.LocalPlayer().actorNumber)
    {
        // For its own actor number the device takes the master flag from the client and not from
        // the member list, which may not hold it yet. A list of one or none marks it as alone.
        sender.self = true;
        sender.alone = client.PlayerList().size() <= 1;
        sender.isMaster = client.IsMasterClient();
        return sender;
    }
    for (const platform::RoomPlayer& member : client.PlayerList())
    {
        if (member.actorNumber == actor)
        {
            // An actor no longer in the list never gets here and keeps the default flag, though it
            // may still have the seat looked up above.
            sender.isMaster = member.isMaster;
        }
    }
    return sender;
}

const std::vector<CallSpec>& CallTable::All()
{
    // A row holds, in order, the name, target, queued flag, arguments, sender rule, seat argument,
    // conditions, replay function and receive function; a shorter row leaves the rest at their
    // defaults. The seat argument is a position counted from 0: for OnBid it is 1, the ID after
    // the amount, and -1 means no argument decides. Reordering arguments therefore means changing
    // that position and the handler too, and for a queued row the line text changes as well.
    static const std::vector<CallSpec> table = {
        // ---- Game actions, replayed through the call queue on every seat ----
        {"OnRollDice",
         RpcTarget::All,
         true,
         {{"roll1", A::Int, R::Die}, {"roll2", A::Int, R::Die}, {"overrideDouble", A::Bool}},
         S::ActiveSeat,
         -1,
         kRoll,
         ReplayRollDice},
        {"OnBuySite",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile}, {"activeID", A::Int, R::Seat}},
         S::Seat,
         1,
         kGameAction,
         ReplayBuySite},
        {"OnBuyStation",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile}, {"activeID", A::Int, R::Seat}},
         S::Seat,
         1,
         kGameAction,
         ReplayBuyStation},
        {"OnBuyUtility",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile}, {"activeID", A::Int, R::Seat}},
         S::Seat,
         1,
         kGameAction,
         ReplayBuyUtility},
        {"OnPayCC10Fine",
         RpcTarget::All,
         true,
         {{"playerID", A::Int, R::Seat}},
         S::Seat,
         0,
         kGameAction,
         ReplayPayCC10Fine},
        {"OnTakeAChance",
         RpcTarget::All,
         true,
         {{"playerID", A::Int, R::Seat}},
         S::Seat,
         0,
         kGameAction,
         ReplayTakeAChance},
        {"OnLoadTrade",
         RpcTarget::All,
         true,
         {{"initiatorID", A::Int, R::Seat},
          {"deciderCardSyntax", A::CardList},
          {"initiatorMoney", A::Int, R::Amount},
          {"deciderID", A::Int, R::Seat},
          {"initiatorCardSyntax", A::CardList},
          {"deciderMoney", A::Int, R::Amount}},
         S::Seat,
         0,
         kGameAction,
         ReplayLoadTrade},
        {"OnAcceptTrade",
         RpcTarget::All,
         true,
         {{"incoming", A::CardList},
          {"initiatorTransferAmount", A::Int, R::Amount},
          {"initiatorID", A::Int, R::Seat},
          {"outgoing", A::CardList},
          {"deciderTransferAmount", A::Int, R::Amount},
          {"deciderID", A::Int, R::Seat}},
         S::Seat,
         5,
         kGameAction,
         ReplayAcceptTrade},
        {"OnDeclineTrade",
         RpcTarget::All,
         true,
         {{"incoming", A::CardList},
          {"outgoing", A::CardList},
          {"initiatorID", A::Int, R::Seat},
          {"deciderID", A::Int, R::Seat}},
         S::Seat,
         3,
         kGameAction,
         ReplayDeclineTrade},
        {"OnBuildHousesAndHotel",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile},
          {"houseCost", A::Int, R::Amount},
          {"hotelCost", A::Int, R::Amount},
          {"houses", A::Int},
          {"buildHotel", A::Bool},
          {"ID", A::Int, R::Seat}},
         S::Seat,
         5,
         kGameAction,
         ReplayBuild},
        {"OnSellHousesAndHotel",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile},
          {"houseCost", A::Int, R::Amount},
          {"hotelCost", A::Int, R::Amount},
          {"houses", A::Int},
          {"sellHotel", A::Bool},
          {"ID", A::Int, R::Seat}},
         S::Seat,
         5,
         kGameAction,
         ReplaySell},
        {"OnMortgageCard",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile}, {"ID", A::Int, R::Seat}},
         S::Seat,
         1,
         kGameAction,
         ReplayMortgage},
        {"OnRedeemCard",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile}, {"ID", A::Int, R::Seat}},
         S::Seat,
         1,
         kGameAction,
         ReplayRedeem},
        {"OnAuctionSite",
         RpcTarget::All,
         true,
         {{"tileID", A::Int, R::Tile}, {"ID", A::Int, R::Seat}},
         S::Seat,
         1,
         kGameAction,
         ReplayAuctionSite},
        {"OnBid",
         RpcTarget::All,
         true,
         {{"amount", A::Int, R::Amount}, {"ID", A::Int, R::Seat}},
         S::Seat,
         1,
         kGameAction,
         ReplayBid},
        // The master folds the bidder whose time ran out.
        {"OnFold",
         RpcTarget::All,
         true,
         {{"ID", A::Int, R::Seat}},
         S::SeatOrMaster,
         0,
         kGameAction,
         ReplayFold},
        // Only the deciding device names the winner.
        {"OnAuctionWon",
         RpcTarget::All,
         true,
         {{"money", A::Int, R::Amount}, {"ID", A::Int, R::Seat}},
         S::Master,
         -1,
         kGameAction,
         ReplayAuctionWon},
        {"OnPayJail100Fine",
         RpcTarget::All,
         true,
         {{"ID", A::Int, R::Seat}},
         S::Seat,
         0,
         kGameAction,
         ReplayPayJail100Fine},
        {"OnUseJailFreeCard",
         RpcTarget::All,
         true,
         {{"ID", A::Int, R::Seat}},
         S::Seat,
         0,
         kGameAction,
         ReplayUseJailFreeCard},
        {"OnRedeemAllMortgagedSites",
         RpcTarget::All,
         true,
         {{"ID", A::Int, R::Seat}, {"cost", A::Int, R::Amount}, {"cardSyntax", A::CardList}},
         S::Seat,
         0,
         kGameAction,
         ReplayRedeemAll},
        {"OnKeepSitesMortgaged",
         RpcTarget::All,
         true,
         {{"ID", A::Int, R::Seat}, {"cost", A::Int, R::Amount}, {"cardSyntax", A::CardList}},
         S::Seat,
         0,
         kGameAction,
         ReplayKeepMortgaged},
        // The master forces the bankruptcy of a seat whose time ran out in debt.
        {"OnDeclareBankruptcy",
         RpcTarget::All,
         true,
         {{"ID", A::Int, R::Seat}, {"causeOfDC", A::Bool}},
         S::SeatOrMaster,
         0,
         kGameAction,
         ReplayDeclareBankruptcy},
        {"OnRepayDebt",
         RpcTarget::All,
         true,
         {{"ID", A::Int, R::Seat}},
         S::Seat,
         0,
         kGameAction,
         ReplayRepayDebt},
        // The master ends a turn that timed out.
        {"OnEndTurn",
         RpcTarget::All,
         true,
         {{"skipDouble", A::Bool}, {"isAfk", A::Bool}},
         S::ActiveSeatOrMaster,
         -1,
         kGameAction,
         ReplayEndTurn},
        {"OnTimeOut",
         RpcTarget::All,
         true,
         {{"skipDouble", A::Bool}, {"isAfk", A::Bool}, {"activeID", A::Int, R::Seat}},
         S::Master,
         -1,
         kGameAction,
         ReplayTimeOut},

        // ---- Direct calls, handled on receipt ----
        {"SendShuffleLists",
         RpcTarget::Others,
         false,
         {{"communityChestList", A::IntList}, {"chanceList", A::IntList}},
         S::Master,
         -1,
         MatchCondition::None,
         nullptr,
         ReceiveShuffleLists},
        {"SharePlayerInfo",
         RpcTarget::Others,
         false,
         {{"name", A::Text}, {"loginMode", A::Text}, {"id", A::Text}, {"localID", A::Int, R::SeatSlot}},
         S::SeatOrMaster,
         3},
        {"FetchAllPlayers", RpcTarget::All, false, {}, S::Master},
        {"ShareFakePlayerInfo",
         RpcTarget::All,
         false,
         {{"name", A::Text}, {"mode", A::Text}, {"id", A::Text}, {"index", A::Int, R::SeatSlot}},
         S::Master},
        {"StartMatch", RpcTarget::All, false, {}, S::Master},
        {"FetchLatestTime",
         RpcTarget::MasterClient,
         false,
         {{"requestID", A::Int, R::SeatSlot}},
         S::Anyone,
         -1,
         MatchCondition::None,
         nullptr,
         ReceiveFetchLatestTime},
        {"RecieveLatestTime",
         RpcTarget::Others,
         false,
         {{"requestID", A::Int, R::SeatSlot}, {"timer", A::Float}},
         S::Master,
         -1,
         MatchCondition::None,
         nullptr,
         ReceiveLatestTime},
        {"OnStopDrawingCard",
         RpcTarget::All,
         false,
         {},
         S::ActiveSeatOrMaster,
         -1,
         MatchCondition::None,
         nullptr,
         ReceiveStopDrawingCard},
        {"OnTradedMortgage",
         RpcTarget::All,
         false,
         {{"id", A::Int, R::SeatSlot}},
         S::Seat,
         0,
         MatchCondition::None,
         nullptr,
         ReceiveTradedMortgage},
        {"PlayerRejoinedRoom", RpcTarget::Others, false, {{"localID", A::Int, R::SeatSlot}}, S::Seat, 0},
        {"OnGetLatestData", RpcTarget::Others, false, {{"localID", A::Int, R::SeatSlot}}, S::Seat, 0},
        {"SendLatestData",
         RpcTarget::All,
         false,
         {{"localID", A::Int, R::SeatSlot},
          {"saveString", A::Text},
          {"tileDataString", A::Text},
          {"pawnDataString", A::Text},
          {"logDataString", A::Text},
          {"activeID", A::Int, R::SeatSlot},
          {"chanceDataString", A::Text},
          {"usedChanceDataString", A::Text},
          {"chestDataString", A::Text},
          {"usedChestDataString", A::Text},
          {"koOrderString", A::Text}},
         S::Master},
        {"SuccesfullyRejoinedRoom", RpcTarget::Others, false, {{"localID", A::Int, R::SeatSlot}}, S::Seat, 0},
        // The master asks for the rematch of a seat that left after the match.
        {"RematchRequested",
         RpcTarget::All,
         false,
         {{"ID", A::Int, R::SeatSlot}, {"isAI", A::Bool}},
         S::SeatOrMaster,
         0},
        {"OnRestartMatch", RpcTarget::All, false, {}, S::Anyone},
        {"OnSendChat",
         RpcTarget::All,
         false,
         {{"ID", A::Int, R::SeatSlot}, {"chatText", A::Text}},
         S::Seat,
         0},
        {"OnSendChatPreset",
         RpcTarget::All,
         false,
         {{"text", A::Text}, {"localID", A::Int, R::SeatSlot}},
         S::Seat,
         1},
        {"OnSendEmoji",
         RpcTarget::All,
         false,
         {{"spriteID", A::Int}, {"localID", A::Int, R::SeatSlot}},
         S::Seat,
         1},
        // The request names the addressed seat first and the sender's own seat second.
        {"OnFriendRequest_RPC",
         RpcTarget::Others,
         false,
         {{"localID", A::Int, R::SeatSlot}, {"receiverID", A::Int, R::SeatSlot}},
         S::Seat,
         1},
        {"OnAcceptedFriendRequest_RPC",
         RpcTarget::Others,
         false,
         {{"fromID", A::Int, R::SeatSlot}, {"localID", A::Int, R::SeatSlot}},
         S::Seat,
         1},
        {"OnDeclinedFriendRequest_RPC",
         RpcTarget::Others,
         false,
         {{"fromID", A::Int, R::SeatSlot}, {"localID", A::Int, R::SeatSlot}},
         S::Seat,
         1},
    };
    return table;
}

const CallSpec* CallTable::Find(std::string_view name)
{
    // Made on the first lookup over the static table, so a returned row stays valid for the whole
    // run.
    static const NameIndex<CallSpec> index(All());
    return index.Find(name);
}

std::string CallTable::CheckArgs(const CallSpec& spec, const std::vector<RpcArg>& args,
                                 const CallBounds& bounds)
{
    // Made only for a refusal: nearly every call passes.
    const auto call = [&spec] { return "call \"" + std::string(spec.name) + "\""; };
    // Comes first because the loop uses the same index for the arguments and the row's list.
    if (args.size() != spec.args.size())
    {
        return call() + " takes " + std::to_string(spec.args.size()) + " argument(s), got " +
               std::to_string(args.size());
    }
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const ArgSpec& arg = spec.args[i];
        // The type is settled before the range, so a wrong type is reported as such and InRange is
        // asked only about ints that belong there.
        if (!FitsKind(args[i], arg.kind))
        {
            return call() + " argument " + std::string(arg.name) + " must be " +
                   std::string(KindName(arg.kind));
        }
        // Only int arguments have a range to meet; others are done once their kind fits. A first
        // die of 7 gives: call "OnRollDice" argument roll1 = 7 is not a die (1-6).
        if (const int* value = std::get_if<int>(&args[i]);
            value != nullptr && !InRange(*value, arg.range, bounds))
        {
            return call() + " argument " + std::string(arg.name) + " = " + std::to_string(*value) +
                   " is not " + std::string(RangeName(arg.range));
        }
    }
    return {};
}

std::string CallTable::CheckSender(const CallSpec& spec, const std::vector<RpcArg>& args,
                                   const CallSender& sender, const RoomSeats& seats)
{
    // Trusted() exempts a sender from this and the three checks that follow, and is tested before
    // anything else in each.
    if (sender.Trusted())
    {
        return {};
    }
    // Puts the message together only when a rule fails, and takes the reason from the row's own
    // rule.
    const auto refused = [&spec, &sender]
    {
        return "call \"" + std::string(spec.name) + "\" from " + Who(sender) +
               " refused: " + std::string(RuleName(spec.sender));
    };
    switch (spec.sender)
    {
    case S::Anyone:
        return {};
    case S::Master:
        return sender.isMaster ? std::string() : refused();
    case S::Seat:
    case S::SeatOrMaster:
    {
        // A seat position of -1 turns into a huge unsigned number here, fails the size test and
        // ends as a refusal instead of a read outside the list.
        const std::size_t index = static_cast<std::size_t>(spec.seatArg);
        const int* seat = index < args.size() ? std::get_if<int>(&args[index]) : nullptr;
        // Stands before the master's exception, so a call that lacks a readable seat is refused
        // even from the master.
        if (seat == nullptr)
        {
            return refused();
        }
        if (spec.sender == S::SeatOrMaster && sender.isMaster)
        {
            return {};
        }
        // Reached under both rules. For SeatOrMaster the master has already passed, so this
        // decides about the others; for Seat it also lets the master act for a seat nobody holds.
        return PlaysSeat(sender, *seat, seats) ? std::string() : refused();
    }
    case S::ActiveSeat:
    case S::ActiveSeatOrMaster:
        // Which seat is active is not known here, so this is only a first sieve: the sender must
        // have some seat or be the master. CheckActiveSender has to follow with the active seat
        // for the rule to hold in full.
        return sender.seat || sender.isMaster ? std::string() : refused();
    }
    // A rule value outside the enum ends in a refusal, not a pass.
    return refused();
}

std::string CallTable::CheckActiveSender(const CallSpec& spec, int activeSeat, const CallSender& sender,
                                         const RoomSeats& seats)
{
    // Only the two active-seat rules are decided here; a row with another rule passes, having been
    // settled by CheckSender.
    if (sender.Trusted() || (spec.sender != S::ActiveSeat && spec.sender != S::ActiveSeatOrMaster))
    {
        return {};
    }
    // The master may always act under ActiveSeatOrMaster, but under ActiveSeat only when the
    // active seat is not held. With seat 2 active and held, a master on seat 0 may end the turn
    // but not roll the dice.
    if ((spec.sender == S::ActiveSeatOrMaster && sender.isMaster) || PlaysSeat(sender, activeSeat, seats))
    {
        return {};
    }
    return "call \"" + std::string(spec.name) + "\" from " + Who(sender) + " refused: seat " +
           std::to_string(activeSeat) + " is to play";
}

// Tests the Begun condition alone, and rows without that flag pass at any time. The other two
// conditions are left to CheckOnReplay, so a row's conditions are covered in full only when both
// checks run.
std::string CallTable::CheckOnReceipt(const CallSpec& spec, const MatchMoment& match,
                                      const CallSender& sender)
{
    if (sender.Trusted() || !Has(spec.conditions, MatchCondition::Begun) || match.begun)
    {
        return {};
    }
    return "call \"" + std::string(spec.name) + "\" from actor " + std::to_string(sender.actor) +
           " before the match began";
}

std::string CallTable::CheckOnReplay(const CallSpec& spec, const MatchMoment& match, const CallSender& sender)
{
    if (sender.Trusted())
    {
        return {};
    }
    const std::string call =
        "call \"" + std::string(spec.name) + "\" from actor " + std::to_string(sender.actor);
    // Asked before the end of the match, so a roll that breaks both conditions is reported as
    // already made. Only the dice row has this flag; other actions may follow the roll in the same
    // turn.
    if (Has(spec.conditions, MatchCondition::TurnNotRolled) && match.rolled)
    {
        return call + " refused: the turn's roll has been made";
    }
    // A call whose row lacks NotEnded, such as chat or a rematch request, still passes after the
    // match has ended.
    if (Has(spec.conditions, MatchCondition::NotEnded) && match.ended)
    {
        return call + " after the match ended";
    }
    return {};
}

// The words follow "must be" in CheckArgs. A card list is named apart from a text although both
// arrive as strings, so the message shows which form was wanted.
std::string_view CallTable::KindName(ArgKind kind)
{
    switch (kind)
    {
    case A::Int:
        return "an integer";
    case A::Bool:
        return "a flag";
    case A::Text:
        return "a text";
    case A::CardList:
        return "a card list";
    case A::Float:
        return "a number";
    case A::IntList:
        return "an integer list";
    }
    return "a value";
}

// The words follow "refused: " in CheckSender and state who may send. They describe PlaysSeat and
// the master exceptions in prose, so a change to either rule has to be repeated here.
std::string_view CallTable::RuleName(SenderRule rule)
{
    switch (rule)
    {
    case S::Anyone:
        return "anyone";
    case S::Seat:
        return "only the seat's own device, or the master for a seat no member holds";
    case S::SeatOrMaster:
        return "only the seat's own device or the master";
    case S::ActiveSeat:
        return "only the active seat's device, or the master for a seat no member holds";
    case S::ActiveSeatOrMaster:
        return "only the active seat's device or the master";
    case S::Master:
        return "only the master";
    }
    return "nobody";
}

} // namespace QBX::Tessera::Landvell
