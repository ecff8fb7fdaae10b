/*
 * Declares the panel behind the match's event pop-ups: one show method per kind of event, all
 * sharing a single set of labels, images and holders. Completions wait in one list while a single
 * task handle tracks the scheduled close, so shows that overlap end in one hide that answers them
 * all. Since the close runs as a task, a show method returns before its completion is reported.
 */
#pragma once
// One event pop-up panel: fills its labels from what it is handed, pops in, holds about two
// seconds, hides itself and then reports completion.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "match/Callbacks.h"

#include <functional>
#include <string>
#include <vector>

// Card belongs to the global namespace and Board to the nested one; declaring either elsewhere
// would name a different type.
class Card;

namespace QBX::Tessera::Landvell
{
class Board;
}

class NotificationController : public engine::Component
{
  public:
    using NotificationComplete = QBX::Tessera::Landvell::NotificationComplete;
    using Board = QBX::Tessera::Landvell::Board;

    // A raw pointer that starts null: it neither keeps the board alive nor notices when the board
    // goes away.
    Board* mBoard = nullptr;
    engine::Ref<engine::Object> mObject;
    engine::Ref<engine::Label> mPlayerNameLabel;
    engine::Ref<engine::Image> mPlayerNameTabImage;
    engine::Ref<engine::Image> mPawnPart1;
    // A second name, tab and pawn set, because ShowPaidRent and ShowTraded each carry two parties;
    // the other shows carry at most one.
    engine::Ref<engine::Label> mPlayerNameLabelx2;
    engine::Ref<engine::Image> mPlayerNameTabImagex2;
    engine::Ref<engine::Image> mPawnPart1x2;
    engine::Ref<engine::Label> mCostLabel;
    engine::Ref<engine::Label> mTitleLabel;
    engine::Ref<engine::Object> mCardParent;
    engine::Ref<engine::Object> mBoardCenter;
    std::vector<engine::Ref<engine::Object>> mArrowTrans;
    engine::Ref<engine::Label> mParam1TextLabel;
    engine::Ref<engine::Label> mParam2TextLabel;
    engine::Ref<engine::Label> mParam3TextLabel;
    engine::Ref<engine::Label> mParam4TextLabel;
    engine::Ref<engine::Label> mParam3AddTextLabel;
    engine::Ref<engine::Label> mParam4AddTextLabel;

    // The peaks lie above mVectOne, by 20 percent here and 30 percent for mVectArrowPeak, so a
    // scale that reaches them has to come back down to end at normal size.
    engine::Vector3 mVectPeak{1.2f, 1.2f, 1.2f};
    engine::Vector3 mVectOne{1, 1, 1};
    engine::Vector3 mVectZero{0, 0, 0};
    engine::Vector3 mVectArrowPeak{1.3f, 1.3f, 1.3f};
    // Only x and y are enlarged; depth stays at 1, as in mVectSpecialCard.
    engine::Vector3 mVectBoughtCard_Skin2{2.01f, 2.01f, 1};
    engine::Vector3 mVectSpecialCard{2, 2, 1};

    void ShowBoughtSite(Board* board, const std::string& ownerName, engine::Color ownerColor, int cost,
                        Card* card, const std::string& title, NotificationComplete callback);
    void ShowPaidRent(Board* board, const std::string& tenantName, engine::Color tenantColor, int cost,
                      const std::string& ownerName, engine::Color ownerColor, NotificationComplete callback);
    void ShowChance(Board* board, Card* card, NotificationComplete callback);
    void ShowCommunityChest(Board* board, Card* card, NotificationComplete callback);
    void ShowPaidOffDebt(Board* board, const std::string& name, engine::Color color,
                         NotificationComplete callback);
    void ShowOverspeeding(Board* board, const std::string& name, engine::Color color,
                          NotificationComplete callback);
    void ShowGoToJail(Board* board, const std::string& name, engine::Color color,
                      NotificationComplete callback);
    void ShowJustVisiting(Board* board, const std::string& name, engine::Color color,
                          NotificationComplete callback);
    void ShowTaxPaid(Board* board, const std::string& name, engine::Color color, int cost,
                     NotificationComplete callback);
    void ShowPaidFine(Board* board, const std::string& name, engine::Color color, int cost,
                      NotificationComplete callback);
    void ShowUsedCard(Board* board, const std::string& name, engine::Color color, int cost,
                      NotificationComplete callback);
    void ShowBankruptcy(Board* board, const std::string& name, engine::Color color, int cost,
                        NotificationComplete callback);
    // The type fixes neither how many values extraParams holds nor their order, so caller and
    // panel must agree on both.
    void ShowTraded(Board* board, const std::string& initiatorName, engine::Color initiatorColor,
                    const std::string& deciderName, engine::Color deciderColor,
                    const std::vector<int>& extraParams, NotificationComplete callback);

    static std::string Money(int amount);

  protected:
    void OnCreated() override;
    void OnEnabled() override;

  private:
    void Open(Board* board);
    void ColorParty(engine::Label* label, engine::Image* pawn, engine::Image* tab, const std::string& name,
                    engine::Color color, bool colorTab, bool reapplyTab);
    void ShowSingle(Board* board, const std::string& name, engine::Color color,
                    NotificationComplete callback);
    void ShowDeckCard(Board* board, Card* card, NotificationComplete callback);
    void Animate(engine::Object* object, engine::Vector3 scale, float time);
    // Starts the close task; a close still pending from an earlier show is cancelled first.
    void StartClose(NotificationComplete callback);
    // The callback is taken by value because a coroutine's frame keeps its own copy of such
    // parameters; a reference could dangle once the caller has returned.
    engine::Task CloseNotificationAutomatically(NotificationComplete callback);
    // Hides the panel, clears the board's playing flag and fires every pending completion once.
    void FinishClose();
    engine::Task AnimateArrows();
    void EmptyParent(engine::Object* holder);
    void PlaceAtBoardCenter();
    void HoldColor(engine::Image* image, engine::Color color);

    // Handle of the one close in flight. If show B starts a second after show A, A's close is
    // cancelled, both completions sit in the list as A then B, and B's close answers both.
    engine::TaskHandle mCloseTask;
    // Completions of the shows this panel has not closed yet, oldest first. Each is taken out
    // before it is called, so it fires once, when the panel actually hides.
    std::vector<NotificationComplete> mPendingCallbacks;
};
