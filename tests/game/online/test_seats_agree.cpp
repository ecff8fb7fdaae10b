// What one seat does on its own, before its request comes back through the room, changes nothing
// of the match: a roll tapped while earlier lines are still queued, the master's turn time-out
// and its computer seats' steps leave the match to the lines in the room's order, so every seat
// holds the same match at the same point of that order. And game actions are taken only while
// there is a match to take them: not from before the match began (seats that came later never
// heard them), nor after it ended (each seat leaves the room at its own pace).
#include "online/CallLine.h"
#include "online/CallTable.h"
#include "online/PhotonManager.h"

#include "common/Debugger.h"
#include "engine/Random.h"
#include "game/match/test_game_fixture.h"
#include "match/AI.h"
#include "match/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// A room of three seats as this device sees it: actor 1 is the master on seat 0, actor 2 holds
// seat 1 and actor 3 seat 2; with two members, seat 2 is held by no one and the master's computer
// plays it. This device's own calls are recorded and come back only when the test delivers them,
// as the server's order would.
class RoomOfThree : public platform::RecordingRoomClient
{
  public:
    explicit RoomOfThree(int selfActor, int memberCount = 3)
    {
        for (int actor = 1; actor <= memberCount; ++actor)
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
// Seat 2 is a computer seat when the room has two members.
struct OnlineSeat
{
    explicit OnlineSeat(int selfActor, int memberCount = 3)
        : match(3, game_test::MatchMode::OnlineMultiplayer)
    {
        game = match.game;
        game->mLocalID = selfActor - 1;
        game->mGameStarted = true;
        room = std::make_shared<RoomOfThree>(selfActor, memberCount);
        match.scene.photon->SetRoomClient(room);
        if (memberCount < 3)
        {
            match.scene.photon->mFakePlayerIDs = {2};
            match.scene.photon->SetPlayerControllers();
        }
        // The marker that a member who came back is waiting for the match's state.
        marker = engine::Object::Create("PlayerRejoining");
        marker->SetActive(false);
        game->mPlayerRejoining = engine::Ref<engine::Object>(marker);
        match.Start();
    }
    int Dice() const { return game->mRollOnDice1 * 10 + game->mRollOnDice2; }

    game_test::Match match;
    GameManager* game = nullptr;
    std::shared_ptr<RoomOfThree> room;
    engine::Object* marker = nullptr;
};

// What must be the same on every seat at the same point of the room's order.
std::string MatchState(OnlineSeat& seat)
{
    const GameManager& g = *seat.game;
    std::string text =
        "active " + std::to_string(g.mActiveID) + " phase " +
        std::to_string(static_cast<int>(g.mCurrentState)) + " tile " + std::to_string(g.mCurrentTileID) +
        (g.isPayorTakeChance ? " payortake" : "") + (g.mIsDrawingCard ? " drawing" : "") +
        (GameManager::mJailSkipDouble ? " skipdouble" : "") + (seat.marker->ActiveSelf() ? " marker" : "") +
        " queued " + std::to_string(seat.match.scene.photon->mPhotonQueue.size()) + "\n";
    for (int id = 0; id < g.mPlayerCount; ++id)
    {
        const auto& p = g.mPlayers[static_cast<std::size_t>(id)];
        text += "seat " + std::to_string(id) + " money " + std::to_string(p.mMoney) + " on " +
                std::to_string(p.mPiece != nullptr ? p.mPiece->mTileID : -1) + " away " +
                std::to_string(p.GetAFKCount()) + (p.mIsInJail ? " jail" : "") + "\n";
    }
    for (int id = 0; id < seat.match.scene.board->TileCount(); ++id)
    {
        if (const auto* tile = seat.match.TileAt(id); tile != nullptr && tile->mCard)
        {
            text += std::to_string(static_cast<int>(tile->mTileOwner)) + " ";
        }
    }
    for (const std::string& line : g.mLogLines)
    {
        text += "\n" + line;
    }
    return text;
}

// The master's calls in the order the room relayed them, batch by batch.
using RoomOrder = std::vector<std::vector<RpcCall>>;

// One device's side of a scenario that is played on the master's device and then on another
// (one match runs in a process at a time). On the master its calls are recorded as it makes them
// and come back at the points the scenario relays; on the other device the same points deliver
// what the master sent there. The match's state is taken wherever the scenario looks.
class SeatPlay
{
  public:
    SeatPlay(OnlineSeat& seat, RoomOrder& order) : mSeat(seat), mOrder(order) {}

    bool IsMaster() const { return mSeat.room->IsMasterClient(); }
    void Hear(const RpcCall& call, int actor) { mSeat.room->Hear(call, actor); }
    void Relay()
    {
        std::vector<RpcCall> batch;
        if (IsMaster())
        {
            batch = mSeat.room->Calls();
            mOrder.push_back(batch);
        }
        else if (mNext < mOrder.size())
        {
            batch = mOrder[mNext++];
        }
        // The other device's own calls are not part of the scenario: only the master acts.
        mSeat.room->Clear();
        for (const RpcCall& call : batch)
        {
            if (Reaches(call))
            {
                mSeat.room->Hear(call, 1);
            }
        }
    }
    void Run(double seconds) { mSeat.match.Run(seconds); }
    void Look() { mStates.push_back(MatchState(mSeat)); }
    // Runs in steps, looking before and after each relay.
    void PlayFor(double seconds, double step = 0.5)
    {
        for (double t = 0.0; t < seconds; t += step)
        {
            Run(step);
            Look();
            Relay();
            Look();
        }
    }

    std::vector<std::string> mStates;

  private:
    bool Reaches(const RpcCall& call) const
    {
        switch (call.target)
        {
        case platform::RpcTarget::All:
            return true;
        case platform::RpcTarget::Others:
            return !IsMaster();
        case platform::RpcTarget::MasterClient:
            return IsMaster();
        case platform::RpcTarget::Player:
            return call.targetActor == mSeat.room->LocalPlayer().actorNumber;
        }
        return false;
    }

    OnlineSeat& mSeat;
    RoomOrder& mOrder;
    std::size_t mNext = 0;
};

// Plays the scenario on the master's device and on the other one, and checks that the two held
// the same match at every look. The master's states come back for the scenario's own checks.
std::vector<std::string> ExpectSeatsAgree(int memberCount, int otherActor,
                                          const std::function<void(OnlineSeat&, SeatPlay&)>& scenario)
{
    RoomOrder order;
    std::vector<std::string> states[2];
    for (const int actor : {1, otherActor})
    {
        OnlineSeat seat(actor, memberCount);
        SeatPlay play(seat, order);
        scenario(seat, play);
        states[actor == 1 ? 0 : 1] = play.mStates;
    }
    EXPECT_EQ(states[0].size(), states[1].size());
    for (std::size_t i = 0; i < std::min(states[0].size(), states[1].size()); ++i)
    {
        if (states[0][i] != states[1][i])
        {
            ADD_FAILURE() << "the seats part at look " << i << "\non the master:\n"
                          << states[0][i] << "\non seat " << otherActor - 1 << ":\n"
                          << states[1][i];
            break;
        }
    }
    return states[0];
}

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

namespace
{

// The first tile of the type at or past `from`; every property is the bank's at the start.
int FirstTileOfType(OnlineSeat& seat, game_test::TileTypes type, int from)
{
    for (int id = from; id < seat.match.scene.board->TileCount(); ++id)
    {
        if (seat.match.TileAt(id)->mTileType == type)
        {
            return id;
        }
    }
    return -1;
}

struct ComputerBuyCase
{
    std::string name;
    bool affords; // else the tile goes to auction
};

void PrintTo(const ComputerBuyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComputerSeatTurn : public ::testing::TestWithParam<ComputerBuyCase>
{
};

} // namespace

// The master's computer plays seat 2 from its turn start through the roll, the landing on a city
// the bank holds and its purchase or auction, to the turns after it; every seat holds the same
// match before and after each of the master's requests comes back.
TEST_P(ComputerSeatTurn, IsTheSameMatchOnEverySeatAtEveryPoint)
{
    const ComputerBuyCase& c = GetParam();
    ExpectSeatsAgree(2, 2,
                     [&](OnlineSeat& seat, SeatPlay& play)
                     {
                         GameManager& game = *seat.game;
                         // The master's dice, drawn alike in both runs: the first seed whose roll is no
                         // double, so the turn ends after it. The city lies at their sum.
                         std::uint64_t seed = 11;
                         int roll = 0;
                         for (;; ++seed)
                         {
                             engine::RandomStream peek(seed);
                             const int die1 = peek.Range(1, 7);
                             const int die2 = peek.Range(1, 7);
                             roll = die1 + die2;
                             if (die1 != die2)
                             {
                                 break;
                             }
                         }
                         engine::RandomStream dice(seed);
                         game.mRandom = &dice;
                         const int city = FirstTileOfType(seat, game_test::TileTypes::City, roll + 1);
                         ASSERT_GT(city, 0);
                         seat.match.PlaceAt(2, city - roll);
                         const int price = game.mProperties[static_cast<std::size_t>(city)].mBuyout;
                         seat.match.Seat(2).mMoney = c.affords ? price + 500 : price - 1;
                         game.mActiveID = 2;
                         game.OnCurrentTurn();
                         play.Look();
                         EXPECT_EQ(game.mCurrentState, game_test::CurrentState::AIDeciding);
                         play.PlayFor(40.0);
                         EXPECT_EQ(game.mCurrentTileID, city) << "the line named the tile on every seat";
                         if (c.affords)
                         {
                             EXPECT_EQ(seat.match.TileAt(city)->mTileOwner, game_test::Owner::Player3);
                         }
                         EXPECT_NE(game.mActiveID, 2) << "the computer's turn ended";
                         game.mRandom = nullptr;
                     });
}

INSTANTIATE_TEST_SUITE_P(SeatsAgree, ComputerSeatTurn,
                         ::testing::Values(ComputerBuyCase{"BuyingTheCity", true},
                                           ComputerBuyCase{"SendingTheCityToAuction", false}),
                         [](const ::testing::TestParamInfo<ComputerBuyCase>& info)
                         { return info.param.name; });

// A member entering at a computer seat's turn start finds the same phase on every seat, and a
// device that becomes the master there takes the computer's pre-roll steps up again.
TEST(SeatsAgree, AComputerSeatsTurnStartIsTheSamePhaseOnEverySeat)
{
    ExpectSeatsAgree(2, 2,
                     [](OnlineSeat& seat, SeatPlay& play)
                     {
                         GameManager& game = *seat.game;
                         game.mActiveID = 2;
                         game.OnCurrentTurn();
                         play.Look();
                         seat.match.scene.photon->mRejoiningIDs.push_back(1);
                         RoomPlayer newcomer;
                         newcomer.actorNumber = 4;
                         seat.match.scene.photon->OnPlayerEnteredRoom(newcomer);
                         play.Look();
                         EXPECT_FALSE(seat.marker->ActiveSelf()) << "the computer is deciding, not a person";
                     });

    OnlineSeat seat(2, 2); // seat 1's device, when the master's device is gone
    GameManager& game = *seat.game;
    game.mActiveID = 2;
    game.OnCurrentTurn();
    ASSERT_EQ(game.mCurrentState, game_test::CurrentState::AIDeciding);
    seat.room->members.erase(seat.room->members.begin());
    seat.room->members.front().isMaster = true;
    seat.room->self.isMaster = true;
    seat.room->SetMasterClient(true);
    seat.match.scene.photon->SetPlayerControllers();
    ASSERT_TRUE(game.mPlayers[2].IsAI());
    seat.room->Clear();
    game.PlayAITurn();
    seat.match.Run(2 * QBX::Tessera::Landvell::AI::kStepSeconds + 0.2);
    EXPECT_EQ(seat.room->Sent("OnRollDice").size(), 1u) << "the new master rolls for the computer seat";
}

// Seat 1's turn runs out with its pay-or-take-a-chance decision open; the master ends the turn.
// Every seat closes the decision when that line comes back, and the next seat's plain time-out
// ends its turn too.
TEST(SeatsAgree, ATurnThatTimesOutOnAnOpenDecisionEndsItOnEverySeat)
{
    ExpectSeatsAgree(3, 2,
                     [](OnlineSeat& seat, SeatPlay& play)
                     {
                         GameManager& game = *seat.game;
                         game.mActiveID = 1;
                         game.OnCurrentTurn();
                         seat.match.ChestOnTop(2);
                         const int chest = FirstTileOfType(seat, game_test::TileTypes::CommunityChest, 4);
                         ASSERT_GT(chest, 0);
                         seat.match.PlaceAt(1, chest - 3);
                         play.Hear(All("OnRollDice", {1, 2, false}), 2);
                         play.PlayFor(6.0);
                         ASSERT_TRUE(game.isPayorTakeChance) << "the decision is open";
                         play.PlayFor(30.0);
                         EXPECT_EQ(game.mActiveID, 2) << "the master's time-out ended seat 1's turn";
                         EXPECT_FALSE(game.isPayorTakeChance);
                         play.PlayFor(35.0);
                         EXPECT_EQ(game.mActiveID, 0) << "seat 2's own time-out ended its turn";
                         EXPECT_TRUE(seat.match.scene.photon->mPhotonQueue.empty());
                     });
}
