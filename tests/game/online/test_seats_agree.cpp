// What one seat does on its own, before its request comes back through the room, changes nothing
// of the match: a roll tapped while earlier lines are still queued, and the master's turn
// time-out, leave the match to the lines in the room's order. And game actions are taken only
// while there is a match to take them: not from before the match began (seats that came later
// never heard them), nor after it ended (each seat leaves the room at its own pace).
#include "online/CallLine.h"
#include "online/CallTable.h"
#include "online/PhotonManager.h"

#include "common/Debugger.h"
#include "game/match/test_game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using platform::RoomPlayer;
using platform::RpcCall;
using QBX::Tessera::Landvell::CallLine;
using QBX::Tessera::Landvell::CallSpec;
using QBX::Tessera::Landvell::CallTable;
using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::JobQueueComplete;

namespace
{

// A room of three as this device sees it: actor 1 is the master on seat 0, actor 2 holds seat 1
// and actor 3 seat 2. This device's own calls are recorded and come back only when the test
// delivers them, as the server's order would.
class RoomOfThree : public platform::RecordingRoomClient
{
  public:
    explicit RoomOfThree(int selfActor)
    {
        for (int actor = 1; actor <= 3; ++actor)
        {
            RoomPlayer member;
            member.actorNumber = actor;
            member.isMaster = actor == 1;
            member.isLocal = actor == selfActor;
            member.customProperties["PlayerID"] = actor - 1;
            members.push_back(member);
        }
        self = members[static_cast<std::size_t>(selfActor - 1)];
        SetDeliverLocally(false);
        SetMasterClient(selfActor == 1);
    }
    std::vector<RoomPlayer> members;
    RoomPlayer self;
    std::vector<RoomPlayer> PlayerList() const override { return members; }
    const RoomPlayer& LocalPlayer() const override { return self; }
    void Hear(const RpcCall& call, int actor) { Deliver(call, actor); }
    // The recorded calls of one name.
    std::vector<RpcCall> Sent(const std::string& name) const
    {
        std::vector<RpcCall> calls;
        std::copy_if(Calls().begin(), Calls().end(), std::back_inserter(calls),
                     [&name](const RpcCall& call) { return call.name == name; });
        return calls;
    }
    // Delivers this device's recorded calls, in order, as coming back from the server.
    void Echo()
    {
        const std::vector<RpcCall> sent = Calls();
        Clear();
        for (const RpcCall& call : sent)
        {
            Deliver(call, self.actorNumber);
        }
    }
};

RpcCall All(std::string name, std::vector<platform::RpcArg> args)
{
    return RpcCall{std::move(name), platform::RpcTarget::All, -1, std::move(args)};
}

// An online match of three seats on the headless scene, seen from the device of one of them.
struct OnlineSeat
{
    explicit OnlineSeat(int selfActor) : match(3, game_test::MatchMode::OnlineMultiplayer)
    {
        game = match.game;
        game->mLocalID = selfActor - 1;
        game->mGameStarted = true;
        room = std::make_shared<RoomOfThree>(selfActor);
        match.scene.photon->SetRoomClient(room);
        match.Start();
    }
    int Dice() const { return game->mRollOnDice1 * 10 + game->mRollOnDice2; }

    game_test::Match match;
    GameManager* game = nullptr;
    std::shared_ptr<RoomOfThree> room;
};

} // namespace

TEST(SeatsAgree, ARollTappedWhileEarlierLinesWaitLeavesTheDiceToTheQueue)
{
    OnlineSeat seat(2); // the device of seat 1
    GameManager& game = *seat.game;
    game.mActiveID = 1;
    game.OnCurrentTurn();
    // Seat 1 rolls a double; while the dice and the walk are still being applied, the end of
    // that turn comes (the turn stays, a double rolls again) and then the next roll.
    seat.room->Hear(All("OnRollDice", {4, 4, true}), 2);
    seat.room->Hear(All("OnEndTurn", {false, false}), 2);
    ASSERT_EQ(seat.match.scene.photon->mPhotonQueue.size(), 2u) << "the double is still being applied";
    ASSERT_EQ(seat.Dice(), 44);
    // The person taps ROLL before the end of the turn has been replayed here.
    game.mRandom = nullptr;
    engine::Random::Seed(3);
    seat.room->Clear();
    game.OnRollDice();
    ASSERT_EQ(seat.room->Sent("OnRollDice").size(), 1u);
    EXPECT_EQ(seat.Dice(), 44) << "the request drew the dice into the match before its line came back";
    seat.match.Run(20.0);
    EXPECT_TRUE(seat.match.scene.photon->mPhotonQueue.empty());
    // As on every other seat: the double keeps the turn at seat 1.
    EXPECT_EQ(game.mActiveID, 1);
    // The tapped roll comes back after the end of the turn and is applied then, for seat 1.
    const RpcCall sent = seat.room->Sent("OnRollDice").front();
    seat.room->Echo();
    EXPECT_EQ(seat.Dice(), std::get<int>(sent.args[0]) * 10 + std::get<int>(sent.args[1]));
}

TEST(SeatsAgree, TheMastersTimeOutChangesNothingBeforeItsLineComesBack)
{
    OnlineSeat master(1);
    GameManager& game = *master.game;
    game.mActiveID = 1;
    game.OnCurrentTurn();
    // Seat 1's double is on its way when the master's clock runs out on that turn.
    master.room->Hear(All("OnRollDice", {3, 3, true}), 2);
    ASSERT_TRUE(game.IsDoubles());
    master.room->Clear();
    game.TimeOut(true);
    ASSERT_EQ(master.room->Sent("OnTimeOut").size(), 1u);
    EXPECT_TRUE(game.IsDoubles()) << "the double counts here as it does on the seats that did not time out";
    EXPECT_FALSE(GameManager::mJailSkipDouble);
    master.room->Echo();
    master.match.Run(20.0);
    // The time-out, replayed after the double, ends the turn on every seat alike.
    EXPECT_EQ(game.mActiveID, 2);
    EXPECT_EQ(game.mPlayers[1].GetAFKCount(), 1);
}

namespace
{

struct MatchPhaseCase
{
    std::string name;
    bool started;
    bool ended;
    bool taken;
};

void PrintTo(const MatchPhaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameActionsByMatchPhase : public ::testing::TestWithParam<MatchPhaseCase>
{
};

} // namespace

TEST_P(GameActionsByMatchPhase, AreTakenOnlyWhileTheMatchIsOn)
{
    const MatchPhaseCase& c = GetParam();
    OnlineSeat seat(3); // the device of seat 2 watches seat 0's actions
    GameManager& game = *seat.game;
    std::vector<std::string> taken;
    for (const CallSpec& spec : CallTable::All())
    {
        if (spec.queued)
        {
            seat.match.scene.photon->SetLineApply(spec.name,
                                                  [&taken](const CallLine& line, JobQueueComplete done)
                                                  {
                                                      taken.push_back(line.Text());
                                                      done();
                                                  });
        }
    }
    game.mGameStarted = c.started;
    if (c.ended)
    {
        game.OnGameEnded();
    }
    std::vector<std::string> logged;
    Debugger::SetSink([&logged](std::string_view line, engine::Color) { logged.emplace_back(line); });
    seat.room->Hear(All("OnRollDice", {2, 5, false}), 1);
    seat.room->Hear(All("OnEndTurn", {false, false}), 1);
    Debugger::SetSink(nullptr);
    EXPECT_EQ(taken.size(), c.taken ? 2u : 0u);
    EXPECT_TRUE(seat.match.scene.photon->mPhotonQueue.empty());
    const auto refused = std::count_if(logged.begin(), logged.end(),
                                       [](const std::string& l) { return l.starts_with("Refused"); });
    EXPECT_EQ(refused, c.taken ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(SeatsAgree, GameActionsByMatchPhase,
                         ::testing::Values(MatchPhaseCase{"BeforeTheMatchBegan", false, false, false},
                                           MatchPhaseCase{"WhileTheMatchIsOn", true, false, true},
                                           MatchPhaseCase{"AfterTheMatchEnded", true, true, false}),
                         [](const ::testing::TestParamInfo<MatchPhaseCase>& info)
                         { return info.param.name; });

TEST(SeatsAgree, RollIsNotOfferedWhileThisDevicesEndOfTurnIsOnItsWay)
{
    OnlineSeat seat(2); // the device of seat 1
    GameManager& game = *seat.game;
    ASSERT_TRUE(seat.match.scene.ui->mRollButton);
    const engine::Button& roll = *seat.match.scene.ui->mRollButton;
    game.mActiveID = 1;
    game.OnCurrentTurn();
    ASSERT_TRUE(roll.Interactable()) << "the seat's turn begins with ROLL offered";
    seat.room->Clear();
    game.EndTurn(false);
    ASSERT_EQ(seat.room->Sent("OnEndTurn").size(), 1u);
    EXPECT_FALSE(roll.Interactable());
    // A debt paid off, which gives ROLL back, keeps it off before the end of the turn is back,
    // and a tap that came anyway sends nothing.
    game.IsRepayingDebt = true;
    game.PaidOffDebts(1);
    EXPECT_FALSE(roll.Interactable());
    game.OnRollDice();
    EXPECT_TRUE(seat.room->Sent("OnRollDice").empty());
    // Back from the room, the end of the turn hands it on; ROLL is the next seat's.
    seat.room->Echo();
    EXPECT_EQ(game.mActiveID, 2);
    EXPECT_FALSE(roll.Interactable());
    // When the turn comes round again, ROLL is offered.
    game.mActiveID = 1;
    game.OnCurrentTurn();
    EXPECT_TRUE(roll.Interactable());
}

TEST(SeatsAgree, ASecondRollInOneTurnIsRefusedAndOfferedNowhere)
{
    OnlineSeat seat(3); // the device of seat 2 watches seat 1
    GameManager& game = *seat.game;
    game.mActiveID = 1;
    game.OnCurrentTurn();
    seat.room->Hear(All("OnRollDice", {2, 5, false}), 2);
    seat.match.Run(5.0);
    const int tile = game.mPlayers[1].mPiece->mTileID;
    ASSERT_NE(tile, 0);
    std::vector<std::string> logged;
    Debugger::SetSink([&logged](std::string_view line, engine::Color) { logged.emplace_back(line); });
    // Seat 1's device rolls again while its turn's buy decision or auction is on.
    seat.room->Hear(All("OnRollDice", {6, 6, false}), 2);
    seat.match.Run(5.0);
    Debugger::SetSink(nullptr);
    EXPECT_EQ(seat.Dice(), 25);
    EXPECT_EQ(game.mPlayers[1].mPiece->mTileID, tile);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l)
                            { return l.find("the turn's roll has been made") != l.npos; }),
              1);
    // The end of the turn and a double's roll again are the game's own order.
    seat.room->Hear(All("OnEndTurn", {false, false}), 2);
    seat.match.Run(1.0);
    ASSERT_EQ(game.mActiveID, 2);
    seat.room->Hear(All("OnRollDice", {3, 3, true}), 3);
    seat.match.Run(0.1);
    EXPECT_EQ(seat.Dice(), 33);
    // The watching seat's ROLL, offered at its turn start, goes once its roll is applied, and a
    // debt paid off does not give it back.
    ASSERT_TRUE(seat.match.scene.ui->mRollButton);
    game.IsRepayingDebt = true;
    game.PaidOffDebts(2);
    EXPECT_FALSE(seat.match.scene.ui->mRollButton->Interactable());
}
