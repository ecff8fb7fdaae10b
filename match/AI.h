#pragma once

// The computer opponent: it plays every computer seat of a match. It never changes the match state
// itself; each decision is the request a person's button would make, so online it travels to every
// seat like anyone else's. The steps of a turn follow each other as delayed calls, 2 s apart, and
// run only where computer seats are played (offline, or on the master client).

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "match/Callbacks.h"

#include <optional>
#include <vector>

class Card;

namespace QBX::Tessera::Landvell
{

class GameManager;
class Player;
class Tile;
struct TradeOffer;

class AI : public engine::Component
{
  public:
    enum class Deal
    {
        IsBadDeal = 0,
        IsOkayDeal = 1,
        IsGoodDeal = 2,
        IsVeryGoodDeal = 3,
    };

    static constexpr float kStepSeconds = 2.0f;
    // Money recovery: the least time between two sales or mortgages, how often it then looks
    // whether its request has been applied, and how long it waits for that before giving up on
    // the tile.
    static constexpr float kRecoverStepSeconds = 1.0f;
    static constexpr float kRecoverPollSeconds = 0.25f;
    static constexpr float kRecoverApplyTimeout = 30.0f;

    engine::Ref<GameManager> mGame;
    Player* mAIPlayer = nullptr;    // the computer seat being played
    engine::Ref<Tile> mCurrentTile; // the landed tile, between the landing and the buy decision
    engine::RandomStream r{0};      // the scene seeds it
    int mRecoverTarget = 0;         // the debt when the recovery started

    // ---- Entry points of the game controller ----
    void OnCurrentTurn(Player& player);
    void SetAIPlayer(Player& player);
    void OnPerformMove(Tile* tile);
    void DecideOnPayOrTakeAChance();
    void OnTurnComplete();
    // Grades the offer (its own copy) and answers it 2 s later, then invokes the completion.
    void DecideOnTrade(const TradeOffer& offer, JobQueueComplete OnJobComplete);
    // The single-player trade this seat offered has been answered.
    void OnTradeStatusComplete();
    void OnTradedMortgagedProperty(int id);

    // ---- Grading of trade offers ----
    // received and given are what the deciding seat gets and pays, cash plus mortgage values.
    static Deal DecideDealMerit(int received, int given, bool groupFlag, bool needFlag);
    Deal GradeOffer(const TradeOffer& offer) const;
    // An okay deal goes through only when the seat that offered it is short of money.
    static bool IsDealFeasible(Deal deal, bool initiatorNeedsMoney);

    bool IsOnlineAndIsNotMaster() const;
    // The pay-or-take-a-chance choice for a seat with this money: one draw of r.
    bool TakesAChance(int money);

  private:
    // What a delayed step was made for: it acts only while the same turn of the same seat runs.
    struct StepToken
    {
        int turn = 0;
        int seat = -1;
    };
    StepToken CurrentToken() const;
    bool IsCurrent(const StepToken& token) const;
    Player* SeatOf(const StepToken& token) const;
    void Schedule(const char* name, float delay, StepToken token, void (AI::*step)(StepToken));

    void AIDecisionMaking(StepToken token);
    void HandleInDebt(StepToken token);
    void HandleInJail(StepToken token);
    void HandleExcessFunds(StepToken token);
    void ScheduleRoll(StepToken token);

    // Delayed steps.
    void RecoverTotalMoney(StepToken token);
    engine::Task RecoverMoney(StepToken token);
    void AIRedeemProperty(StepToken token);
    void AIBuildHouse(StepToken token);
    void AIOfferTrade(StepToken token);
    void OnRollDice(StepToken token);
    void PerformMove(StepToken token);
    void EndTurn(StepToken token);
    void DeclareBankruptcy(StepToken token);
    void AnswerOffer(const TradeOffer& offer, bool accept, JobQueueComplete OnJobComplete);

    // One sale or mortgage of the recovery: the hotel, else the house, else the card to act on;
    // null when nothing is left. Tiles in refused have had a request that was not applied.
    Tile* PickRecoveryTile(const Player& seat, const std::vector<int>& refused, bool& isSale) const;

    std::optional<StepToken> mPendingTrade; // this seat's single-player offer awaits its answer
};

} // namespace QBX::Tessera::Landvell
