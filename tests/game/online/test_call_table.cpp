// The call table drives the codec, the senders, the receipt checks and the dispatch: every call
// both ways, bad calls dropped and logged with their sender while the queue goes on, stale
// completions ignored, who may send what, and the single device's requests replayed at once.
#include "online/CallLine.h"
#include "online/CallTable.h"
#include "online/PhotonManager.h"

#include "common/Debugger.h"
#include "devtools/MatchDriver.h"
#include "game/match/test_game_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using platform::RoomPlayer;
using platform::RpcArg;
using platform::RpcCall;
using QBX::Tessera::Landvell::ArgKind;
using QBX::Tessera::Landvell::ArgRange;
using QBX::Tessera::Landvell::CallBounds;
using QBX::Tessera::Landvell::CallLine;
using QBX::Tessera::Landvell::CallSender;
using QBX::Tessera::Landvell::CallSpec;
using QBX::Tessera::Landvell::CallTable;
using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::JobQueueComplete;
using QBX::Tessera::Landvell::PhotonManager;

namespace
{

// A room as this device sees it: the members it lists, and calls that arrive from any of them.
// This device is actor 5 unless a test seats it; its own calls are checked like any other's.
class FakeRoom : public platform::RecordingRoomClient
{
  public:
    FakeRoom()
    {
        self.actorNumber = 5;
        self.isLocal = true;
    }
    std::vector<RoomPlayer> members;
    RoomPlayer self;
    std::vector<RoomPlayer> PlayerList() const override { return members; }
    const RoomPlayer& LocalPlayer() const override { return self; }
    void FromPeer(const RpcCall& call, int actor) { Deliver(call, actor); }
};

// A member and the seat its own "PlayerID" claims, if any.
RoomPlayer Member(int actor, std::optional<int> claim, bool master)
{
    RoomPlayer member;
    member.actorNumber = actor;
    member.isMaster = master;
    if (claim)
    {
        member.customProperties["PlayerID"] = *claim;
    }
    return member;
}

// Keeps the lines of the diagnostic log while it lives.
class LogCapture
{
  public:
    LogCapture()
    {
        Debugger::SetSink([this](std::string_view line, engine::Color) { lines.emplace_back(line); });
    }
    ~LogCapture() { Debugger::SetSink(nullptr); }
    int Count(std::string_view part) const
    {
        int count = 0;
        for (const std::string& line : lines)
        {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> lines;
};

// A value of each kind that fits the range.
RpcArg SampleOf(ArgKind kind, ArgRange range)
{
    switch (kind)
    {
    case ArgKind::Int:
        switch (range)
        {
        case ArgRange::Die:
            return 3;
        case ArgRange::Tile:
            return 5;
        case ArgRange::Seat:
        case ArgRange::SeatSlot:
            return 1;
        case ArgRange::Amount:
            return 10;
        case ArgRange::SignedAmount:
            return -10;
        case ArgRange::Any:
            return 2;
        }
        return 0;
    case ArgKind::Bool:
        return true;
    case ArgKind::Text:
        return std::string("a text");
    case ArgKind::CardList:
        return std::string("1 2");
    case ArgKind::Float:
        return 1.5f;
    case ArgKind::IntList:
        return std::vector<int>{1, 0};
    }
    return 0;
}

// A value of another kind than the argument's, which the row must refuse.
RpcArg WrongKindOf(ArgKind kind)
{
    switch (kind)
    {
    case ArgKind::Int:
    case ArgKind::Float:
    case ArgKind::IntList:
        return std::string("3");
    case ArgKind::Bool:
        return 1;
    case ArgKind::Text:
        return 1;
    case ArgKind::CardList:
        return std::string("1,2"); // not ids joined by blanks
    }
    return 0;
}

// Values just outside each range, for the ranges that have an outside.
std::vector<int> OutsideOf(ArgRange range, const CallBounds& bounds)
{
    switch (range)
    {
    case ArgRange::Die:
        return {0, 7};
    case ArgRange::Tile:
        return {-1, bounds.tiles};
    case ArgRange::Seat:
        return {-1, bounds.seats};
    case ArgRange::SeatSlot:
        return {-1, 6};
    case ArgRange::Amount:
        return {-1, QBX::Tessera::Landvell::Player::kMaxMoney + 1};
    case ArgRange::SignedAmount:
        return {-QBX::Tessera::Landvell::Player::kMaxMoney - 1};
    case ArgRange::Any:
        return {};
    }
    return {};
}

std::vector<RpcArg> SampleArgs(const CallSpec& spec)
{
    std::vector<RpcArg> args;
    for (const auto& arg : spec.args)
    {
        args.push_back(SampleOf(arg.kind, arg.range));
    }
    return args;
}

struct CallName
{
    std::string name;
};

void PrintTo(const CallName& call, std::ostream* os)
{
    *os << call.name;
}

std::vector<CallName> EveryCall()
{
    std::vector<CallName> names;
    for (const CallSpec& spec : CallTable::All())
    {
        names.push_back({std::string(spec.name)});
    }
    return names;
}

class EachCall : public ::testing::TestWithParam<CallName>
{
  protected:
    EachCall()
    {
        photon = engine::Object::Create("PhotonManager")->AddComponent<PhotonManager>();
        room = std::make_shared<FakeRoom>();
        photon->SetRoomClient(room);
    }
    const CallSpec& Spec() const { return *CallTable::Find(GetParam().name); }

    engine::Runtime rt;
    PhotonManager* photon = nullptr;
    std::shared_ptr<FakeRoom> room;
};

} // namespace

TEST(CallTableRows, NamesAreUniqueAndTheQueuedOnesAreTheLineCodecsCalls)
{
    std::set<std::string_view> names;
    std::vector<std::string_view> queued;
    for (const CallSpec& spec : CallTable::All())
    {
        EXPECT_TRUE(names.insert(spec.name).second) << spec.name;
        if (spec.queued)
        {
            queued.push_back(spec.name);
            EXPECT_EQ(spec.target, platform::RpcTarget::All)
                << spec.name << ": game actions go to every seat";
            EXPECT_NE(spec.replay, nullptr) << spec.name;
        }
        const bool namesASeat = spec.sender == QBX::Tessera::Landvell::SenderRule::Seat ||
                                spec.sender == QBX::Tessera::Landvell::SenderRule::SeatOrMaster;
        if (namesASeat)
        {
            ASSERT_GE(spec.seatArg, 0) << spec.name;
            ASSERT_LT(static_cast<std::size_t>(spec.seatArg), spec.args.size()) << spec.name;
            EXPECT_EQ(spec.args[static_cast<std::size_t>(spec.seatArg)].kind, ArgKind::Int) << spec.name;
        }
    }
    EXPECT_EQ(names.size(), 46u);
    ASSERT_EQ(queued.size(), 25u);
    ASSERT_EQ(CallLine::QueuedCalls().size(), queued.size());
    for (std::size_t i = 0; i < queued.size(); ++i)
    {
        EXPECT_EQ(CallLine::QueuedCalls()[i].name, queued[i]);
    }
}

TEST_P(EachCall, IsTakenInTheMatchMomentsItsRowAllows)
{
    using QBX::Tessera::Landvell::MatchMoment;
    const CallSpec& spec = Spec();
    CallSender peer;
    peer.actor = 2;
    CallSender single;
    single.offline = true;
    const MatchMoment on{true, false, false};
    const MatchMoment notBegun{false, false, false};
    const MatchMoment ended{true, true, false};
    const MatchMoment rolled{true, false, true};
    EXPECT_EQ(CallTable::CheckOnReceipt(spec, on, peer), "");
    EXPECT_EQ(CallTable::CheckOnReplay(spec, on, peer), "");
    // A game action is taken only while the match is on; a roll once per turn; any other call
    // whatever the match.
    EXPECT_EQ(CallTable::CheckOnReceipt(spec, notBegun, peer).empty(), !spec.queued);
    EXPECT_EQ(CallTable::CheckOnReplay(spec, ended, peer).empty(), !spec.queued);
    EXPECT_EQ(CallTable::CheckOnReplay(spec, rolled, peer).empty(), spec.name != "OnRollDice");
    if (spec.queued)
    {
        EXPECT_NE(CallTable::CheckOnReceipt(spec, notBegun, peer).find("actor 2"), std::string::npos)
            << "the refusal names its sender";
    }
    // The single device has no other seat to part from.
    for (const MatchMoment& moment : {notBegun, ended, rolled})
    {
        EXPECT_EQ(CallTable::CheckOnReceipt(spec, moment, single), "");
        EXPECT_EQ(CallTable::CheckOnReplay(spec, moment, single), "");
    }
}

TEST_P(EachCall, FitsItsOwnRowAndRefusesWrongCountsKindsAndRanges)
{
    const CallSpec& spec = Spec();
    const CallBounds bounds{4, 40};
    const std::vector<RpcArg> good = SampleArgs(spec);
    EXPECT_EQ(CallTable::CheckArgs(spec, good, bounds), "");

    std::vector<RpcArg> longer = good;
    longer.push_back(1);
    EXPECT_NE(CallTable::CheckArgs(spec, longer, bounds), "");
    if (!good.empty())
    {
        const std::vector<RpcArg> shorter(good.begin(), good.end() - 1);
        EXPECT_NE(CallTable::CheckArgs(spec, shorter, bounds), "");
    }
    for (std::size_t i = 0; i < spec.args.size(); ++i)
    {
        std::vector<RpcArg> wrong = good;
        wrong[i] = WrongKindOf(spec.args[i].kind);
        EXPECT_NE(CallTable::CheckArgs(spec, wrong, bounds), "") << "argument " << spec.args[i].name;
        for (int outside : OutsideOf(spec.args[i].range, bounds))
        {
            wrong[i] = outside;
            EXPECT_NE(CallTable::CheckArgs(spec, wrong, bounds), "")
                << "argument " << spec.args[i].name << " = " << outside;
        }
    }
}

TEST_P(EachCall, ASentCallGoesToItsAudienceAndAQueuedOnesLineReadsBack)
{
    const CallSpec& spec = Spec();
    room->SetDeliverLocally(false);
    const std::vector<RpcArg> args = SampleArgs(spec);
    photon->SendCall(spec.name, args);
    ASSERT_EQ(room->Calls().size(), 1u);
    EXPECT_EQ(room->Calls()[0], (RpcCall{std::string(spec.name), spec.target, -1, args}));
    if (!spec.queued)
    {
        EXPECT_FALSE(CallLine::FromCall(room->Calls()[0])) << "a direct call has no queue line";
        return;
    }
    const auto line = CallLine::FromCall(room->Calls()[0]);
    ASSERT_TRUE(line) << line.error;
    const auto parsed = CallLine::Parse(*line);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed->Name(), spec.name);
    ASSERT_EQ(parsed->FieldCount(), args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (const int* v = std::get_if<int>(&args[i]))
        {
            EXPECT_EQ(parsed->Int(i), *v);
        }
        else if (const bool* b = std::get_if<bool>(&args[i]))
        {
            EXPECT_EQ(parsed->Bool(i), *b);
        }
        else
        {
            EXPECT_EQ(parsed->CardList(i), std::get<std::string>(args[i]));
        }
    }
    EXPECT_EQ(parsed->Text(), *line);
}

TEST_P(EachCall, OnTheSingleDeviceAReceivedCallReachesWhatTheTableNames)
{
    const CallSpec& spec = Spec();
    room->SetOfflineMode(true);
    std::vector<std::string> reached;
    if (spec.queued)
    {
        photon->SetLineApply(spec.name,
                             [&](const CallLine& line, JobQueueComplete done)
                             {
                                 reached.push_back(line.Text());
                                 done();
                             });
    }
    else
    {
        photon->SetDirectHandler(spec.name, [&](const RpcCall& call, const CallSender&)
                                 { reached.push_back(call.name); });
    }
    room->FromPeer(RpcCall{std::string(spec.name), spec.target, -1, SampleArgs(spec)}, 1);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].substr(0, spec.name.size()), spec.name);
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

INSTANTIATE_TEST_SUITE_P(CallTable, EachCall, ::testing::ValuesIn(EveryCall()),
                         [](const ::testing::TestParamInfo<CallName>& info) { return info.param.name; });

namespace
{

// A room of four seats: actor 1 is the master on seat 0, actors 2 and 3 hold seats 1 and 2, and
// seat 3 is a computer seat that no member holds. Actor 4 and this device (actor 5) came after
// the match began: they hold no seat, and actor 4 claims seat 1 in its "PlayerID".
class RoomOfFour : public ::testing::Test
{
  protected:
    RoomOfFour()
    {
        game = engine::Object::Create("GameManager")->AddComponent<GameManager>();
        game->mPlayerCount = 4;
        game->mGameStarted = true; // the match is on: game actions are taken
        photon = engine::Object::Create("PhotonManager")->AddComponent<PhotonManager>();
        photon->mGame = engine::Ref<GameManager>(game);
        room = std::make_shared<FakeRoom>();
        room->members = {Member(1, 0, true), Member(2, 1, false), Member(3, 2, false)};
        photon->mSeats.Freeze(room->members);
        room->members.push_back(Member(4, 1, false));
        room->members.push_back(room->self);
        room->SetMasterClient(false);
        photon->SetRoomClient(room);
    }

    // Every queued line is taken and completed at once; every direct call is noted.
    void TakeEverything()
    {
        for (const CallSpec& spec : CallTable::All())
        {
            if (spec.queued)
            {
                photon->SetLineApply(spec.name,
                                     [this](const CallLine& line, JobQueueComplete done)
                                     {
                                         taken.push_back(line.Text());
                                         done();
                                     });
            }
            else
            {
                photon->SetDirectHandler(
                    spec.name, [this](const RpcCall& call, const CallSender& sender)
                    { taken.push_back(call.name + " from " + std::to_string(sender.actor)); });
            }
        }
    }

    engine::Runtime rt;
    GameManager* game = nullptr;
    PhotonManager* photon = nullptr;
    std::shared_ptr<FakeRoom> room;
    std::vector<std::string> taken;
};

struct SenderCase
{
    std::string what;
    RpcCall call;
    int actor;
    bool accepted;
};

void PrintTo(const SenderCase& c, std::ostream* os)
{
    *os << c.what;
}

class SenderRules : public RoomOfFour, public ::testing::WithParamInterface<SenderCase>
{
};

RpcCall All(std::string name, std::vector<RpcArg> args)
{
    return RpcCall{std::move(name), platform::RpcTarget::All, -1, std::move(args)};
}

} // namespace

TEST_P(SenderRules, ACallIsTakenOnlyFromWhoMaySendIt)
{
    const SenderCase& c = GetParam();
    TakeEverything();
    game->mActiveID = 1;
    LogCapture log;
    room->FromPeer(c.call, c.actor);
    EXPECT_EQ(taken.size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(log.Count("Refused call"), c.accepted ? 0 : 1);
    if (!c.accepted)
    {
        EXPECT_EQ(log.Count("actor " + std::to_string(c.actor)), 1) << "the refusal names its sender";
    }
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CallTable, SenderRules,
    ::testing::Values(
        SenderCase{"SeatsOwnDeviceBuysForIt", All("OnBuySite", {5, 1}), 2, true},
        SenderCase{"AnotherSeatsDeviceMayNotBuyForIt", All("OnBuySite", {5, 1}), 3, false},
        SenderCase{"MasterBuysForTheComputerSeat", All("OnBuySite", {5, 3}), 1, true},
        SenderCase{"MasterMayNotBuyForAHeldSeat", All("OnBuySite", {5, 2}), 1, false},
        SenderCase{"ASeatlessMemberMayNotActForTheComputerSeat", All("OnBid", {20, 3}), 4, false},
        SenderCase{"AMemberMayNotBuyForTheSeatItClaims", All("OnBuySite", {5, 1}), 4, false},
        SenderCase{"AMemberMayNotChatUnderTheSeatItClaims", All("OnSendChat", {1, std::string("hi")}), 4,
                   false},
        SenderCase{"AMemberMayNotShareAProfileForTheSeatItClaims",
                   RpcCall{"SharePlayerInfo",
                           platform::RpcTarget::Others,
                           -1,
                           {std::string("Eve"), std::string("Guest"), std::string("1"), 1}},
                   4, false},
        SenderCase{"MasterFoldsABidderWhoseTimeRanOut", All("OnFold", {2}), 1, true},
        SenderCase{"MasterForcesABankruptcy", All("OnDeclareBankruptcy", {2, false}), 1, true},
        SenderCase{"AnotherSeatMayNotFoldForASeat", All("OnFold", {2}), 2, false},
        SenderCase{"OnlyTheMasterNamesTheAuctionWinner", All("OnAuctionWon", {100, 1}), 2, false},
        SenderCase{"TheMasterNamesTheAuctionWinner", All("OnAuctionWon", {100, 1}), 1, true},
        SenderCase{"OnlyTheMasterTimesATurnOut", All("OnTimeOut", {true, true, 1}), 2, false},
        SenderCase{"TheDeciderAccepts", All("OnAcceptTrade", {std::string(""), 0, 1, std::string("4"), 0, 2}),
                   3, true},
        SenderCase{"TheInitiatorMayNotAcceptForTheDecider",
                   All("OnAcceptTrade", {std::string(""), 0, 1, std::string("4"), 0, 2}), 2, false},
        SenderCase{"OnlyTheMasterSendsTheDeckOrder",
                   RpcCall{"SendShuffleLists",
                           platform::RpcTarget::Others,
                           -1,
                           {std::vector<int>{1, 0}, std::vector<int>{0, 1}}},
                   2, false},
        SenderCase{"OnlyTheMasterSendsItsRoundTime",
                   RpcCall{"RecieveLatestTime", platform::RpcTarget::Others, -1, {1, 12.0f}}, 3, false},
        SenderCase{"OnlyTheMasterStartsTheMatch", All("StartMatch", {}), 2, false},
        SenderCase{"TheMasterStartsTheMatch", All("StartMatch", {}), 1, true},
        SenderCase{
            "OnlyTheMasterSharesAComputerSeat",
            All("ShareFakePlayerInfo", {std::string("Ada"), std::string("Guest"), std::string("7"), 3}), 2,
            false},
        SenderCase{"AnyoneAsksTheMasterForTheTime",
                   RpcCall{"FetchLatestTime", platform::RpcTarget::MasterClient, -1, {2}}, 3, true},
        SenderCase{"ChatOnlyUnderTheSendersOwnSeat", All("OnSendChat", {2, std::string("hi")}), 2, false},
        SenderCase{"AnUnknownActorIsNobody", All("OnPayJail100Fine", {1}), 9, false},
        SenderCase{"ThisDevicesOwnCallIsCheckedLikeAnyOther", All("OnPayJail100Fine", {2}), 5, false}),
    [](const ::testing::TestParamInfo<SenderCase>& info) { return info.param.what; });

TEST_F(RoomOfFour, ARollOrEndOfTurnIsCheckedAgainstTheTurnItIsReplayedIn)
{
    TakeEverything();
    // Held: the end of seat 1's turn is still being applied when seat 2 rolls.
    std::vector<JobQueueComplete> held;
    photon->SetLineApply("OnEndTurn",
                         [&](const CallLine& line, JobQueueComplete done)
                         {
                             taken.push_back(line.Text());
                             held.push_back(std::move(done));
                         });
    game->mActiveID = 1;
    LogCapture log;
    room->FromPeer(All("OnEndTurn", {false, false}), 2);
    room->FromPeer(All("OnRollDice", {2, 5, false}), 3); // seat 2, whose turn comes next
    room->FromPeer(All("OnRollDice", {4, 4, true}), 2);  // seat 1, whose turn is over
    EXPECT_EQ(photon->mPhotonQueue.size(), 3u) << "the turn is not known before the replay";
    game->mActiveID = 2; // what the end of the turn did
    ASSERT_EQ(held.size(), 1u);
    held[0]();
    EXPECT_EQ(taken, (std::vector<std::string>{"OnEndTurn,False,False", "OnRollDice,2,5,False"}));
    EXPECT_EQ(log.Count("seat 2 is to play"), 1);
    EXPECT_TRUE(photon->mPhotonQueue.empty());

    // The master ends any turn (time-outs); a seat without the turn does not.
    room->FromPeer(All("OnEndTurn", {true, true}), 1);
    room->FromPeer(All("OnEndTurn", {true, false}), 2);
    ASSERT_EQ(held.size(), 2u);
    held[1]();
    EXPECT_EQ(taken.back(), "OnEndTurn,True,True");
    EXPECT_EQ(log.Count("seat 2 is to play"), 2);
}

namespace
{

// Two devices of one room that hear the same calls in the same order: the device of seat 1
// (actor 2) and the device of seat 2 (actor 3); actor 1 is the master on seat 0 and seat 3 is
// a computer seat. Every queued line is taken and completed at once, and the time-out's line
// passes the turn on, as its apply step does.
class TwoSeatsOfOneRoom : public ::testing::Test
{
  protected:
    struct Device
    {
        GameManager* game = nullptr;
        PhotonManager* photon = nullptr;
        std::shared_ptr<FakeRoom> room;
        std::vector<std::string> taken;
    };

    TwoSeatsOfOneRoom()
    {
        for (int actor : {2, 3})
        {
            Device& d = devices.emplace_back();
            d.game = engine::Object::Create("GameManager")->AddComponent<GameManager>();
            d.game->mPlayerCount = 4;
            d.game->mActiveID = 1;
            d.game->mGameStarted = true;
            d.photon = engine::Object::Create("PhotonManager")->AddComponent<PhotonManager>();
            d.photon->mGame = engine::Ref<GameManager>(d.game);
            d.room = std::make_shared<FakeRoom>();
            d.room->members = {Member(1, 0, true), Member(2, 1, false), Member(3, 2, false)};
            d.room->self = d.room->members[static_cast<std::size_t>(actor - 1)];
            d.room->self.isLocal = true;
            d.room->SetMasterClient(false);
            d.photon->SetRoomClient(d.room);
            for (const CallSpec& spec : CallTable::All())
            {
                if (!spec.queued)
                {
                    continue;
                }
                GameManager* game = d.game;
                std::vector<std::string>* taken = &d.taken;
                d.photon->SetLineApply(spec.name,
                                       [game, taken](const CallLine& line, JobQueueComplete done)
                                       {
                                           taken->push_back(line.Text());
                                           if (line.Name() == "OnTimeOut" || line.Name() == "OnEndTurn")
                                           {
                                               game->mActiveID = (game->mActiveID + 1) % game->mPlayerCount;
                                           }
                                           done();
                                       });
            }
        }
    }

    // The server's order: every device hears the call next.
    void Hear(const RpcCall& call, int actor)
    {
        for (Device& d : devices)
        {
            d.room->FromPeer(call, actor);
        }
    }

    engine::Runtime rt;
    std::deque<Device> devices;
};

} // namespace

TEST_F(TwoSeatsOfOneRoom, AnActionOvertakenByATimeOutIsRefusedOnItsOwnDeviceToo)
{
    // Seat 1's person rolls and ends the turn while the master's time-out of that turn is on its
    // way; the server orders the time-out first. The sender's device made both requests when they
    // were sound, but by the server's order they come after the turn they were made in, and
    // taking them there alone would move that device's match on to a turn the others never see.
    Hear(All("OnTimeOut", {true, true, 1}), 1);
    Hear(All("OnRollDice", {3, 4, false}), 2);
    Hear(All("OnEndTurn", {false, false}), 2);
    // Seat 2, whose turn it now is, plays on.
    Hear(All("OnRollDice", {2, 5, false}), 3);
    const std::vector<std::string> expected = {"OnTimeOut,True,True,1", "OnRollDice,2,5,False"};
    EXPECT_EQ(devices[0].taken, expected) << "the device of the seat that timed out";
    EXPECT_EQ(devices[1].taken, expected);
    EXPECT_EQ(devices[0].game->mActiveID, devices[1].game->mActiveID);
}

TEST_F(TwoSeatsOfOneRoom, ALineIsJudgedByTheMembersAsTheyWereWhenItCame)
{
    // The master plays the computer seat 3. One device is still applying an earlier line when
    // the master's roll for seat 3 comes, and a member takes seat 3 before that line is done.
    devices[0].game->mActiveID = 3;
    devices[1].game->mActiveID = 3;
    std::vector<JobQueueComplete> held;
    devices[1].photon->SetLineApply("OnBid",
                                    [&](const CallLine& line, JobQueueComplete done)
                                    {
                                        devices[1].taken.push_back(line.Text());
                                        held.push_back(std::move(done));
                                    });
    Hear(All("OnBid", {20, 3}), 1);
    Hear(All("OnRollDice", {6, 1, false}), 1);
    for (Device& d : devices)
    {
        d.room->members.push_back(Member(4, 3, false));
    }
    ASSERT_EQ(held.size(), 1u);
    held[0]();
    const std::vector<std::string> expected = {"OnBid,20,3", "OnRollDice,6,1,False"};
    EXPECT_EQ(devices[0].taken, expected);
    EXPECT_EQ(devices[1].taken, expected) << "the device that replayed the roll after the member came";
}

TEST_F(RoomOfFour, BadCallsAreDroppedAndLoggedWithTheirSenderAndTheQueueGoesOn)
{
    TakeEverything();
    LogCapture log;
    const std::vector<RpcCall> calls = {
        All("OnBid", {5, 1}),
        All("OnRollDice", {7, 1, false}), // a die past 6
        All("OnBuySite", {40, 1}),        // a tile off the ring
        All("OnBuySite", {5, 4}),         // a seat outside the match of four
        All("OnBid", {-5, 1}),            // a negative bid
        All("OnLoadTrade", {1, std::string("3"), -40, 2, std::string(""), 0}), // a negative offer
        All("OnBid", {5}),                                                     // an argument short
        All("OnFold", {true}),                                                 // a flag for a seat
        All("OnTakeAChance", {std::string("1")}),                              // a text for a seat
        All("NoSuchCall", {1}),
        All("OnBid", {6, 1}),
    };
    for (const RpcCall& call : calls)
    {
        room->FromPeer(call, 2);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"OnBid,5,1", "OnBid,6,1"}));
    EXPECT_EQ(log.Count("Refused call"), static_cast<int>(calls.size()) - 2);
    EXPECT_EQ(log.Count("from actor 2"), static_cast<int>(calls.size()) - 2);
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

TEST_F(RoomOfFour, AStaleCompletionIsIgnoredAndLogged)
{
    std::vector<JobQueueComplete> held;
    photon->SetLineApply("OnBid",
                         [&](const CallLine& line, JobQueueComplete done)
                         {
                             taken.push_back(line.Text());
                             held.push_back(std::move(done));
                         });
    LogCapture log;
    room->FromPeer(All("OnBid", {5, 1}), 2);
    room->FromPeer(All("OnBid", {6, 2}), 3);
    ASSERT_EQ(held.size(), 1u);
    held[0]();
    ASSERT_EQ(held.size(), 2u);
    held[0](); // the first line's completion again, while the second is the head
    EXPECT_EQ(log.Count("stale line completion"), 1);
    EXPECT_EQ(photon->mPhotonQueue.size(), 1u) << "the head stays until its own completion";
    held[1]();
    EXPECT_TRUE(photon->mPhotonQueue.empty());
    held[1](); // and once the queue is empty
    EXPECT_EQ(log.Count("stale line completion"), 2);
    EXPECT_EQ(taken, (std::vector<std::string>{"OnBid,5,1", "OnBid,6,2"}));
}

TEST(SeatClaim, IsTheMembersWholeNumberPlayerIDProperty)
{
    std::vector<RoomPlayer> members = {Member(1, 0, true), Member(2, 3, false),
                                       Member(3, std::nullopt, false)};
    members[2].customProperties["PlayerID"] = std::string("2"); // not a number: no claim
    EXPECT_EQ(QBX::Tessera::Landvell::ClaimedSeatOf(members[0]), 0);
    EXPECT_EQ(QBX::Tessera::Landvell::ClaimedSeatOf(members[1]), 3);
    EXPECT_EQ(QBX::Tessera::Landvell::ClaimedSeatOf(members[2]), std::nullopt);
}

TEST(SeatMap, RanksByActorBeforeTheMatchIgnoringClaimsAndIsFixedFromItsStart)
{
    using QBX::Tessera::Landvell::SeatMap;
    SeatMap map;
    // Listed out of order, each claiming seat 0: the places go by actor number alone.
    std::vector<RoomPlayer> members = {Member(7, 0, false), Member(2, 0, true), Member(5, 0, false)};
    auto seats = map.Resolve(members);
    EXPECT_EQ(seats.Of(2), 0);
    EXPECT_EQ(seats.Of(5), 1);
    EXPECT_EQ(seats.Of(7), 2);
    EXPECT_EQ(seats.Of(9), std::nullopt) << "not a member";
    EXPECT_FALSE(seats.Held(3));

    // Before the match a leaver's higher places move down one.
    const auto leaves = [&members](int actor)
    { std::erase_if(members, [actor](const RoomPlayer& m) { return m.actorNumber == actor; }); };
    leaves(5);
    seats = map.Resolve(members);
    EXPECT_EQ(seats.Of(2), 0);
    EXPECT_EQ(seats.Of(7), 1);
    EXPECT_FALSE(seats.Held(2));

    // From the start the map is fixed: a leaver's seat stays its own and is held by nobody, a
    // later member gets none, and a second start changes nothing.
    members.push_back(Member(8, std::nullopt, false));
    map.Freeze(members);
    leaves(2);
    members.push_back(Member(11, 0, false));
    map.Freeze(members);
    seats = map.Resolve(members);
    EXPECT_TRUE(map.Frozen());
    EXPECT_EQ(seats.Of(7), 1);
    EXPECT_EQ(seats.Of(8), 2);
    EXPECT_EQ(seats.Of(11), std::nullopt);
    EXPECT_FALSE(seats.Held(0));

    // A new room ranks again.
    map.Clear();
    EXPECT_EQ(map.Resolve(members).Of(11), 2);

    // Only six places are seats.
    std::vector<RoomPlayer> crowd;
    for (int actor = 1; actor <= 7; ++actor)
    {
        crowd.push_back(Member(actor, std::nullopt, actor == 1));
    }
    EXPECT_EQ(map.Resolve(crowd).Of(6), 5);
    EXPECT_EQ(map.Resolve(crowd).Of(7), std::nullopt);
}

namespace
{

struct DeviceMode
{
    std::string name;
    game_test::MatchMode mode;
};

void PrintTo(const DeviceMode& m, std::ostream* os)
{
    *os << m.name;
}

class OneDevice : public ::testing::TestWithParam<DeviceMode>
{
};

} // namespace

TEST_P(OneDevice, ARequestIsReplayedThroughTheQueueInTheSameFrame)
{
    game_test::Match m(2, GetParam().mode);
    ASSERT_TRUE(m.ok);
    m.Start();
    GameManager& game = *m.game;
    ASSERT_EQ(game.mActiveID, 0);
    int city = -1;
    for (int id = 0; id < game.NumberOfTiles() && city < 0; ++id)
    {
        if (game.TileByID(id)->mTileType == GameProvix::TileTypes::City)
        {
            city = id;
        }
    }
    ASSERT_GE(city, 0);
    game.mCurrentTileID = city;
    const int before = m.Money(0);
    LogCapture log;
    game.BuySite();
    // No frame has run: the line went out, came back, queued, replayed and applied.
    EXPECT_EQ(log.Count("OnPhotonCallQueue : OnBuySite," + std::to_string(city) + ",0"), 1);
    EXPECT_EQ(log.Count("OnPlayPhotonCall : OnBuySite," + std::to_string(city) + ",0"), 1);
    EXPECT_EQ(game.TileByID(city)->mTileOwner, GameProvix::Owner::Player1);
    EXPECT_LT(m.Money(0), before);
    EXPECT_EQ(log.Count("Refused call"), 0);
}

INSTANTIATE_TEST_SUITE_P(CallTable, OneDevice,
                         ::testing::Values(DeviceMode{"SinglePlayer", game_test::MatchMode::Singleplayer},
                                           DeviceMode{"PassTheDevice",
                                                      game_test::MatchMode::LocalMultiplayer}),
                         [](const ::testing::TestParamInfo<DeviceMode>& info) { return info.param.name; });

namespace
{

struct SeatingCase
{
    std::string name;
    matchtest::Seating seating;
    int seats;
    std::uint64_t seed;
};

void PrintTo(const SeatingCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeMatchOnOneDevice : public ::testing::TestWithParam<SeatingCase>
{
};

} // namespace

// Every action of a whole match goes out and comes back through the queue; none is refused and
// no completion arrives for a line that is not the head.
TEST_P(WholeMatchOnOneDevice, RunsEveryActionThroughTheQueueAndRefusesNone)
{
    int queued = 0;
    int refused = 0;
    int stale = 0;
    Debugger::SetSink(
        [&](std::string_view line, engine::Color)
        {
            queued += line.starts_with("OnPlayPhotonCall : ") ? 1 : 0;
            refused += line.starts_with("Refused call") ? 1 : 0;
            stale += line.find("stale line completion") != std::string_view::npos ? 1 : 0;
        });
    matchtest::MatchSetup setup;
    setup.seats = GetParam().seats;
    setup.seed = GetParam().seed;
    setup.seating = GetParam().seating;
    setup.maxTurns = 80;
    setup.idleSkipping = true;
    engine::Runtime rt;
    matchtest::MatchDriver driver(setup);
    const matchtest::MatchResult result = driver.Play();
    Debugger::SetSink(nullptr);
    EXPECT_TRUE(result.violations.empty()) << result.violations.front();
    EXPECT_GE(queued, result.turns) << "at least each turn's roll or end went through the queue";
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(stale, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CallTable, WholeMatchOnOneDevice,
    ::testing::Values(SeatingCase{"PassTheDeviceOfFour", matchtest::Seating::PassTheDevice, 4, 3},
                      SeatingCase{"PersonAndComputers", matchtest::Seating::PersonAndComputers, 3, 5},
                      SeatingCase{"ComputersOfSix", matchtest::Seating::Computers, 6, 9}),
    [](const ::testing::TestParamInfo<SeatingCase>& info) { return info.param.name; });
