// The room layer on the single device and through the recording client: each request's call as
// its queue line, who the direct calls go to, and the call queue's completion-driven replay.
#include "online/CallLine.h"
#include "online/PhotonManager.h"

#include "match/GameManager.h"
#include "match/TimeController.h"

#include "engine/Object.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::RpcCall;
using platform::RpcTarget;
using QBX::Tessera::Landvell::CallLine;
using QBX::Tessera::Landvell::JobQueueComplete;
using QBX::Tessera::Landvell::PhotonManager;

namespace
{

// Gives the queue line of a recorded call. A call that FromCall turns down comes back as "refused:
// " plus its error, so a comparison fails with readable text instead of dereferencing an empty
// result.
std::string LineOf(const RpcCall& call)
{
    const auto line = CallLine::FromCall(call);
    return line ? *line : "refused: " + line.error;
}

// The manager starts without the recorder, so a test that never calls SetRoomClient exercises the
// built-in single device. RecordOnly cuts off local delivery, while passing the recorder as it
// stands lets calls come back to this device. The runtime is declared first because the
// constructor creates objects in it, and reverse destruction then lets it outlive the held
// completions.
class PhotonTest : public ::testing::Test
{
  protected:
    PhotonTest()
    {
        photon = engine::Object::Create("PhotonManager")->AddComponent<PhotonManager>();
        recorder = std::make_shared<platform::RecordingRoomClient>();
    }

    // Records only: nothing runs on this device.
    void RecordOnly()
    {
        // Delivery is switched off before the client is handed over, so no call made through it
        // can reach this device's own queue.
        recorder->SetDeliverLocally(false);
        photon->SetRoomClient(recorder);
    }

    // Every replayed line is kept; its completion is held for the test to fire.
    void HoldLines(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
        {
            // SetLineApply puts this step in place of the manager's own handling of the named
            // line. Both lists grow together, so held[i] is the completion of replayed[i].
            photon->SetLineApply(name,
                                 [this](const CallLine& line, JobQueueComplete done)
                                 {
                                     replayed.push_back(line.Text());
                                     // The completion is stored and not called, which leaves the
                                     // line at the head of the queue and blocks the lines behind
                                     // it.
                                     held.push_back(std::move(done));
                                 });
        }
    }

    engine::Runtime rt;
    PhotonManager* photon = nullptr;
    std::shared_ptr<platform::RecordingRoomClient> recorder;
    std::vector<std::string> replayed;
    std::vector<JobQueueComplete> held;
};

} // namespace

TEST_F(PhotonTest, TheSingleDeviceIsTheMaster)
{
    // No client has been set yet, so these values come from the manager's own offline state.
    EXPECT_TRUE(photon->IsMasterClient());
    EXPECT_TRUE(photon->mPhotonView->OfflineMode());
    EXPECT_EQ(photon->GameVersion, "Landvell_v1.8_RC");
    // The recorder gives up the master role before it is plugged in. The manager's answer then
    // changes from true to false, which shows that it asks its client and keeps no answer of its
    // own.
    recorder->SetMasterClient(false);
    photon->SetRoomClient(recorder);
    EXPECT_FALSE(photon->IsMasterClient());
}

TEST_F(PhotonTest, EachRequestSendsItsCallToAllSeatsAsItsQueueLine)
{
    RecordOnly();
    struct Case
    {
        std::function<void(PhotonManager&)> request;
        std::string line;
    };
    // Each expected line is the call's name and its arguments joined by commas. Booleans are
    // written True and False, and an empty string still takes its place: the fifth argument of
    // OnLoadTrade leaves two commas in "2,,0", and the last one of OnKeepSitesMortgaged leaves a
    // trailing comma.
    const std::vector<Case> cases = {
        {[](PhotonManager& p) { p.OnRollDice_RPC(3, 5, false); }, "OnRollDice,3,5,False"},
        {[](PhotonManager& p) { p.OnBuySite_RPC(6, 2); }, "OnBuySite,6,2"},
        {[](PhotonManager& p) { p.OnBuyStation_RPC(5, 1); }, "OnBuyStation,5,1"},
        {[](PhotonManager& p) { p.OnBuyUtility_RPC(12, 0); }, "OnBuyUtility,12,0"},
        {[](PhotonManager& p) { p.OnPayCC10Fine_RPC(3); }, "OnPayCC10Fine,3"},
        {[](PhotonManager& p) { p.OnTakeAChance_RPC(4); }, "OnTakeAChance,4"},
        {[](PhotonManager& p) { p.OnLoadTrade_RPC(0, "1 3", 50, 2, "", 0); }, "OnLoadTrade,0,1 3,50,2,,0"},
        {[](PhotonManager& p) { p.OnAcceptTrade_RPC("", -20, 0, "9", 20, 1); },
         "OnAcceptTrade,,-20,0,9,20,1"},
        {[](PhotonManager& p) { p.OnDeclineTrade_RPC("", "11 13", 0, 2); }, "OnDeclineTrade,,11 13,0,2"},
        {[](PhotonManager& p) { p.OnBuildHousesAndHotel_RPC(39, 200, 200, 4, true, 1); },
         "OnBuildHousesAndHotel,39,200,200,4,True,1"},
        {[](PhotonManager& p) { p.OnSellHousesAndHotel_RPC(1, 25, 25, 2, false, 0); },
         "OnSellHousesAndHotel,1,25,25,2,False,0"},
        {[](PhotonManager& p) { p.OnMortgageCard_RPC(3, 1); }, "OnMortgageCard,3,1"},
        {[](PhotonManager& p) { p.OnRedeemCard_RPC(3, 1); }, "OnRedeemCard,3,1"},
        {[](PhotonManager& p) { p.OnAuctionSite_RPC(11, 2); }, "OnAuctionSite,11,2"},
        {[](PhotonManager& p) { p.OnBid_RPC(120, 5); }, "OnBid,120,5"},
        {[](PhotonManager& p) { p.OnFold_RPC(5); }, "OnFold,5"},
        {[](PhotonManager& p) { p.OnAuctionWon_RPC(120, 5); }, "OnAuctionWon,120,5"},
        {[](PhotonManager& p) { p.OnPayJail100Fine_RPC(0); }, "OnPayJail100Fine,0"},
        {[](PhotonManager& p) { p.OnUseJailFreeCard_RPC(2); }, "OnUseJailFreeCard,2"},
        {[](PhotonManager& p) { p.OnRedeemAllMortgagedSites_RPC(1, 165, "0 4"); },
         "OnRedeemAllMortgagedSites,1,165,0 4"},
        {[](PhotonManager& p) { p.OnKeepSitesMortgaged_RPC(1, 16, ""); }, "OnKeepSitesMortgaged,1,16,"},
        {[](PhotonManager& p) { p.OnDeclareBankruptcy_RPC(3, false); }, "OnDeclareBankruptcy,3,False"},
        {[](PhotonManager& p) { p.OnRepayDebt_RPC(2); }, "OnRepayDebt,2"},
        {[](PhotonManager& p) { p.OnEndTurn_RPC(true, false); }, "OnEndTurn,True,False"},
        // Without a game controller the active seat reads as seat 0.
        {[](PhotonManager& p) { p.OnTimeOut_RPC(true, true); }, "OnTimeOut,True,True,0"},
    };
    // Ties the table to the list of queued calls: a queued call added there without a case here
    // changes the count and stops the test.
    ASSERT_EQ(cases.size(), CallLine::QueuedCalls().size());
    for (const Case& c : cases)
    {
        // Clearing before each request makes index 0 the call of this case. The size is asserted
        // first because the lines below read that index.
        recorder->Clear();
        c.request(*photon);
        ASSERT_EQ(recorder->Calls().size(), 1u) << c.line;
        EXPECT_EQ(recorder->Calls()[0].target, RpcTarget::All) << c.line;
        EXPECT_EQ(recorder->Lines(LineOf)[0], c.line);
    }
    // Recording sends nothing to this device.
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

TEST_F(PhotonTest, DirectCallsGoToTheirAudienceWithTheirArguments)
{
    RecordOnly();
    photon->GetLatestTime(3);
    photon->SendShuffleLists_RPC({2, 0, 1}, {1, 0});
    photon->StopDrawingCard();
    photon->OnTradedMortgage_RPC(4);
    photon->OnOpenTrading_RPC();
    photon->OnCloseTrading_RPC();
    const auto& calls = recorder->Calls();
    // Six requests were made but four calls are expected: OnOpenTrading_RPC and OnCloseTrading_RPC
    // send nothing.
    ASSERT_EQ(calls.size(), 4u);
    // The request is called GetLatestTime here but goes out as FetchLatestTime, to the master
    // alone, carrying the seat that asks.
    EXPECT_EQ(calls[0], (RpcCall{"FetchLatestTime", RpcTarget::MasterClient, -1, {3}}));
    EXPECT_EQ(
        calls[1],
        (RpcCall{
            "SendShuffleLists", RpcTarget::Others, -1, {std::vector<int>{2, 0, 1}, std::vector<int>{1, 0}}}));
    EXPECT_EQ(calls[2], (RpcCall{"OnStopDrawingCard", RpcTarget::All, -1, {}}));
    EXPECT_EQ(calls[3], (RpcCall{"OnTradedMortgage", RpcTarget::All, -1, {4}}));
    // Direct calls have no queue line.
    EXPECT_EQ(LineOf(calls[0]).rfind("refused", 0), 0u);
}

TEST_F(PhotonTest, TheTradedMortgageMarkIsSetOnEverySeatInARoomAndClearedByTheChoice)
{
    photon->SetRoomClient(recorder); // delivers to itself, as every seat receives its own call
    HoldLines({"OnKeepSitesMortgaged", "OnRedeemAllMortgagedSites"});
    photon->OnTradedMortgage_RPC(2);
    EXPECT_TRUE(photon->mTradedMortgage);
    EXPECT_EQ(photon->mTradedMortgageID, 2);
    // The choice clears the mark while its completion is still held, so the clearing does not wait
    // for the line to finish.
    photon->OnKeepSitesMortgaged_RPC(2, 16, "5");
    EXPECT_FALSE(photon->mTradedMortgage);
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnKeepSitesMortgaged,2,16,5"}));
}

TEST_F(PhotonTest, OfflineTheTradedMortgageMarkHasNoEffect)
{
    // The same request as in the room test above, but with no client plugged in: the mark stays
    // unset.
    photon->OnTradedMortgage_RPC(2);
    EXPECT_FALSE(photon->mTradedMortgage);
}

TEST_F(PhotonTest, OnTheSingleDeviceARequestIsAppliedAtOnceThroughTheQueue)
{
    HoldLines({"OnMortgageCard", "OnBid"});
    // No frame is stepped in this test. The request travels out, back in and through the queue
    // before this call returns.
    photon->OnMortgageCard_RPC(3, 1);
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnMortgageCard,3,1"}));
    ASSERT_EQ(held.size(), 1u);
    // The line stays at the head until its completion fires.
    EXPECT_EQ(photon->mPhotonQueue.size(), 1u);
    // Firing the completion is what takes the line off the queue; applying it was not enough.
    held[0]();
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

TEST_F(PhotonTest, LinesWaitForTheHeadsCompletionAndRunInArrivalOrder)
{
    HoldLines({"OnMortgageCard", "OnBid", "OnFold"});
    // These are the receiving methods, without the _RPC ending. They put a line straight into the
    // queue, as a call arriving from the room would.
    photon->OnMortgageCard(3, 1);
    photon->OnBid(50, 2);
    photon->OnFold(4);
    EXPECT_EQ(replayed.size(), 1u);
    // The line being applied still counts, so one line in progress and two waiting make three.
    EXPECT_EQ(photon->mPhotonQueue.size(), 3u);

    held[0]();
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnMortgageCard,3,1", "OnBid,50,2"}));
    // The same completion firing again must not remove the line now being applied.
    held[0]();
    EXPECT_EQ(photon->mPhotonQueue.size(), 2u);
    EXPECT_EQ(replayed.size(), 2u);

    // The order matters for the test itself: held[2] does not exist until this completion has
    // started OnFold, whose step stores it.
    held[1]();
    held[2]();
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnMortgageCard,3,1", "OnBid,50,2", "OnFold,4"}));
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

// Each OnBid completes inside its own apply step. A queue that started the next line from within
// the previous completion would nest 20000 levels deep here, so the backlog has to be worked off
// without the call stack growing with it.
TEST_F(PhotonTest, ImmediateCompletionsRunALongBacklogInOrderInOneChain)
{
    std::vector<int> bids;
    photon->SetLineApply("OnMortgageCard",
                         [&](const CallLine&, JobQueueComplete done)
                         {
                             held.push_back(std::move(done)); // the head holds while the rest arrive
                         });
    photon->SetLineApply("OnBid",
                         [&](const CallLine& line, JobQueueComplete done)
                         {
                             bids.push_back(line.Int(0));
                             done();
                         });
    // This line occupies the head, so the bids below pile up instead of being applied as they
    // arrive.
    photon->OnMortgageCard(1, 0);
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; ++i)
    {
        photon->OnBid(i, 1);
    }
    ASSERT_EQ(held.size(), 1u);
    // This one call works through the whole backlog, with no frame stepped before the counts are
    // checked.
    held[0]();
    ASSERT_EQ(bids.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
    {
        // Each bid carries its own index as the amount, so position i must hold i. The assertion
        // stops at the first mismatch rather than reporting thousands.
        ASSERT_EQ(bids[static_cast<std::size_t>(i)], i);
    }
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

TEST_F(PhotonTest, ALineQueuedByAnApplyStepRunsAfterTheCurrentOne)
{
    photon->SetLineApply("OnMortgageCard",
                         [&](const CallLine& line, JobQueueComplete done)
                         {
                             replayed.push_back(line.Text());
                             photon->OnFold(5); // arrives while this line is still the head
                             // Two lines are queued at this point. The completion removes
                             // OnMortgageCard and lets OnFold move up, all before the outer call
                             // returns.
                             done();
                         });
    photon->SetLineApply("OnFold",
                         [&](const CallLine& line, JobQueueComplete done)
                         {
                             replayed.push_back(line.Text());
                             done();
                         });
    photon->OnMortgageCard(3, 1);
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnMortgageCard,3,1", "OnFold,5"}));
    EXPECT_TRUE(photon->mPhotonQueue.empty());
}

TEST_F(PhotonTest, ACompletionOnAnEmptyQueueReplaysNothing)
{
    HoldLines({"OnFold"});
    // No line is waiting, so this completion has nothing to remove. The OnFold that follows must
    // still be applied, which shows that the stray completion was not saved up against a later
    // line.
    photon->OnPhotonCallComplete();
    EXPECT_TRUE(photon->mPhotonQueue.empty());
    EXPECT_TRUE(replayed.empty());
    photon->OnFold(1);
    EXPECT_EQ(replayed.size(), 1u);
}

TEST_F(PhotonTest, WhileReconnectingArrivingActionsAreDropped)
{
    HoldLines({"OnFold"});
    photon->IsInReconnectingPhase = true;
    // Both ways in are tried: the request that travels through the client and the receiving method
    // called directly.
    photon->OnFold_RPC(1);
    photon->OnFold(2);
    EXPECT_TRUE(photon->mPhotonQueue.empty());
    EXPECT_TRUE(replayed.empty());
    photon->IsInReconnectingPhase = false;
    photon->OnFold(3);
    // Only the third line appears, so the two dropped ones were not kept for replay after the
    // reconnect.
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnFold,3"}));
}

TEST_F(PhotonTest, ACallFromAPeerWithWrongArgumentsIsRefusedBeforeTheQueue)
{
    HoldLines({"OnBid", "OnFold"});
    photon->SetRoomClient(recorder);
    // The recorder delivers to this device, so calling it directly stands for a peer's message and
    // skips the typed request methods. The four bad calls have text in place of a number, a
    // missing argument, a float in place of an integer, and an unknown name.
    recorder->Call(RpcCall{"OnBid", RpcTarget::All, -1, {std::string("x"), 1}});
    recorder->Call(RpcCall{"OnBid", RpcTarget::All, -1, {5}});
    recorder->Call(RpcCall{"OnFold", RpcTarget::All, -1, {1.0f}});
    recorder->Call(RpcCall{"NoSuchCall", RpcTarget::All, -1, {1}});
    EXPECT_TRUE(photon->mPhotonQueue.empty());
    EXPECT_TRUE(replayed.empty());
    recorder->Call(RpcCall{"OnBid", RpcTarget::All, -1, {5, 1}});
    // The well-formed call is applied at once, so the refused ones left nothing at the head to
    // hold it back.
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnBid,5,1"}));
}

TEST_F(PhotonTest, AnActionWithoutAnApplyStepStillCompletesSoTheQueueGoesOn)
{
    HoldLines({"OnFold"});
    photon->OnAuctionWon(100, 1); // no game controller and no apply step plugged in
    photon->OnFold(2);
    // OnFold could be reached only if OnAuctionWon gave up the head of the queue by itself.
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnFold,2"}));
}

TEST_F(PhotonTest, SavingATradeKeepsTheSixValues)
{
    photon->SaveTradeData(1, "3 4", 200, 2, "", 0);
    EXPECT_EQ(photon->mInitiatorID, 1);
    EXPECT_EQ(photon->mDeciderCardSyntax, "3 4");
    EXPECT_EQ(photon->mInitiatorMoney, 200);
    EXPECT_EQ(photon->mDeciderID, 2);
    EXPECT_EQ(photon->mInitiatorCardSyntax, "");
    EXPECT_EQ(photon->mDeciderMoney, 0);
}

TEST_F(PhotonTest, ADestroyedRoomLayerIgnoresLateCompletions)
{
    HoldLines({"OnFold"});
    photon->OnFold(1);
    ASSERT_EQ(held.size(), 1u);
    engine::Object::Destroy(&photon->GetObject());
    // The step follows Destroy so that the component is gone by the time its completion is fired.
    rt.Step(1);
    held[0](); // must not touch the freed component
    // There is no state left to compare; getting here without a crash is the check.
    SUCCEED();
}

namespace
{

// Adds a game controller, which the plain fixture leaves out on purpose. Its time-out and jail
// flags are static and outlive the runtime, so they are cleared both before and after each test to
// keep one test's result out of the next.
class PhotonWithGameTest : public PhotonTest
{
  protected:
    PhotonWithGameTest()
    {
        game = engine::Object::Create("GameManager")->AddComponent<QBX::Tessera::Landvell::GameManager>();
        photon->mGame = engine::Ref<QBX::Tessera::Landvell::GameManager>(game);
        QBX::Tessera::Landvell::GameManager::mTimedOut = false;
        QBX::Tessera::Landvell::GameManager::mJailSkipDouble = false;
    }
    ~PhotonWithGameTest() override
    {
        QBX::Tessera::Landvell::GameManager::mTimedOut = false;
        QBX::Tessera::Landvell::GameManager::mJailSkipDouble = false;
    }
    QBX::Tessera::Landvell::GameManager* game = nullptr;
};

} // namespace

TEST_F(PhotonWithGameTest, ATimeOutCarriesTheActiveSeat)
{
    RecordOnly();
    // The seat in the line is read from the controller when the request is made; without a
    // controller the same request carries 0.
    game->mActiveID = 4;
    photon->OnTimeOut_RPC(true, false);
    EXPECT_EQ(recorder->Lines(LineOf), (std::vector<std::string>{"OnTimeOut,True,False,4"}));
}

TEST_F(PhotonWithGameTest, ATimeOutDuringACardDrawCompletesOnlyOnceTheDrawIsOver)
{
    HoldLines({"OnFold"});
    game->mIsDrawingCard = true;
    photon->OnTimeOut(true, false, 0);
    EXPECT_TRUE(QBX::Tessera::Landvell::GameManager::mTimedOut);
    photon->OnFold(1);
    // Three seconds are enough for the time-out to set mJailSkipDouble, yet the line stays at the
    // head because a card is still being drawn.
    rt.StepSeconds(3.0);
    EXPECT_TRUE(QBX::Tessera::Landvell::GameManager::mJailSkipDouble);
    EXPECT_TRUE(replayed.empty()); // the time-out line still holds the queue
    EXPECT_EQ(photon->mPhotonQueue.front(), "OnTimeOut,True,False,0");

    photon->OnStopDrawingCard();
    EXPECT_FALSE(game->mIsDrawingCard);
    // Ending the draw clears the flag at once, but the waiting line completes a little later.
    // After 1.1 s it has finished and OnFold has had its turn.
    rt.StepSeconds(1.1);
    EXPECT_EQ(replayed, (std::vector<std::string>{"OnFold,1"}));
}

TEST_F(PhotonWithGameTest, TheTimerReplyIsTakenOnlyByTheSeatThatAskedAndNeverWhenZero)
{
    auto* timer = engine::Object::Create("Time")->AddComponent<TimeController>();
    game->mTimeController = engine::Ref<TimeController>(timer);
    game->mLocalID = 2;
    timer->mTimeCurrentRound = 12.0f;
    // Seat 1 is not this device's seat 2, so the timer keeps 12. The next reply names the right
    // seat but carries zero and is ignored too; the third meets both conditions.
    photon->RecieveLatestTime(1, 20.0f);
    EXPECT_FLOAT_EQ(timer->mTimeCurrentRound, 12.0f);
    photon->RecieveLatestTime(2, 0.0f);
    EXPECT_FLOAT_EQ(timer->mTimeCurrentRound, 12.0f);
    photon->RecieveLatestTime(2, 20.0f);
    EXPECT_FLOAT_EQ(timer->mTimeCurrentRound, 20.0f);

    // The master answers a request with its own round time, to the others.
    RecordOnly();
    photon->FetchLatestTime(3);
    ASSERT_EQ(recorder->Calls().size(), 1u);
    // The reply carries the asking seat, 3, beside the time. It goes to all the others, and each
    // receiver compares that seat with its own, as the checks above show.
    EXPECT_EQ(recorder->Calls()[0], (RpcCall{"RecieveLatestTime", RpcTarget::Others, -1, {3, 20.0f}}));
    recorder->Clear();
    recorder->SetMasterClient(false);
    // A device that is not the master stays silent, so a request gets one answer at most from the
    // room.
    photon->FetchLatestTime(3);
    EXPECT_TRUE(recorder->Calls().empty());
}

TEST_F(PhotonWithGameTest, SavingATradeMarksBothSeatsAndIgnoresSeatsOutsideTheTable)
{
    photon->SaveTradeData(1, "3", 0, 4, "", 0);
    EXPECT_TRUE(game->mPlayers[1].mIsInTrade);
    EXPECT_TRUE(game->mPlayers[4].mIsInTrade);
    EXPECT_FALSE(game->mPlayers[0].mIsInTrade);
    photon->SaveTradeData(-1, "", 0, 9, "", 0); // from a peer's line: marks nobody, no crash
}

TEST_F(PhotonWithGameTest, TheUpdatingPanelHidesWhenTheQueueRunsDry)
{
    engine::Object* panel = engine::Object::Create("UpdatingGame");
    game->mUpdatingGame = engine::Ref<engine::Object>(panel);
    HoldLines({"OnFold"});
    photon->OnFold(1);
    // The panel is up while the line waits for its completion and goes down with the one that
    // empties the queue.
    EXPECT_TRUE(panel->ActiveSelf());
    held[0]();
    EXPECT_FALSE(panel->ActiveSelf());
}
