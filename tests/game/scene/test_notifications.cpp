// The board's notification queue and the event pop-ups it plays: one at a time, first in first
// out, each completion once; what each panel shows; the card panels outside the queue.

#include "game/match/test_game_fixture.h"

#include "scene/NotificationController.h"

using namespace game_test;
using NT = BoardNotifications::NotificationType;

namespace
{
// A four-seat match with short cuts to the board's queue and panels. The edition is a parameter
// because the currency sign, card scale and tab colours depend on it.
struct Popups : Match
{
    explicit Popups(int edition = 0) : Match(4, MatchMode::LocalMultiplayer, edition) {}
    Board& board() { return *scene.board; }
    BoardNotifications& n() { return scene.board->mBoardNotifications; }
    static bool Shown(const engine::Ref<NotificationController>& panel)
    {
        // Reads the panel's own switch on mObject, the object that a show turns on and a close
        // turns off.
        return panel->mObject->ActiveSelf();
    }
    // Queues a notification by seat number; a negative seat becomes a null player. The effect clip
    // is always null here, so kinds that need one call AddNotification directly.
    void Add(NT type, int seat1, int seat2 = -1, int cost = 0, std::vector<int> extra = {},
             Card* card = nullptr, std::string text = "")
    {
        board().AddNotification(type, seat1 < 0 ? nullptr : &Seat(seat1), seat2 < 0 ? nullptr : &Seat(seat2),
                                card, cost, std::move(text), nullptr, std::move(extra));
    }
    // The names of the panels on screen now.
    std::vector<std::string> OnScreen()
    {
        std::vector<std::string> out;
        for (NotificationController* panel : n().All())
        {
            if (panel->mObject->ActiveSelf())
            {
                out.push_back(panel->GetObject().Name());
            }
        }
        return out;
    }
    // Steps frame by frame and records each panel as it comes on screen; fails if two show at once.
    std::vector<std::string> PlayOut(double seconds)
    {
        std::vector<std::string> order;
        std::string last;
        // The runtime is counted at 30 frames a second, so 12 s gives 360 frames.
        const int frames = static_cast<int>(seconds * 30.0);
        for (int f = 0; f < frames; ++f)
        {
            // Looks before stepping, so a panel already on screen when PlayOut is called is the
            // first one recorded.
            const std::vector<std::string> now = OnScreen();
            EXPECT_LE(now.size(), 1u) << "frame " << f;
            // Records a name only when it changes. The same panel shown twice counts twice only if
            // a frame without a panel lies between, because last is then reset to empty.
            if (!now.empty() && now[0] != last)
            {
                order.push_back(now[0]);
            }
            last = now.empty() ? "" : now[0];
            runtime.Step(1);
        }
        return order;
    }
};
} // namespace

TEST(NotificationQueue, EveryKindPlaysInArrivalOrderWithoutAGap)
{
    Popups p;
    p.Add(NT::GoToJail, 0);
    p.Add(NT::PaidRent, 1, 0, 30);
    p.Add(NT::Traded, 2, 3, 0, {1, 1, 0, 0});
    p.Add(NT::TimedOut, 3);
    p.Add(NT::KickedOut, 3);
    p.Add(NT::PaidOffDebt, 1);
    // The entry on screen stays in the queue until it completes, so all six are still counted
    // while the first is showing.
    EXPECT_EQ(p.board().mNotificationQueue.size(), 6u);
    // Each panel holds about five frames plus two seconds; the next starts on the frame the last hides.
    int framesOnScreen = 0;
    while (p.Shown(p.n().mGoToJail))
    {
        ++framesOnScreen;
        p.runtime.Step(1);
    }
    EXPECT_GE(framesOnScreen, 60);
    // Five frames plus 2 s at 30 frames a second make about 65, and the bounds leave five frames
    // on either side.
    EXPECT_LE(framesOnScreen, 70);
    EXPECT_TRUE(p.Shown(p.n().mPaidRent));
    EXPECT_EQ(p.board().mNotificationQueue.size(), 5u);
    // Allows 2.4 s for each of the five remaining panels, which need about 2.2 s each, so the last
    // has closed by the end.
    const std::vector<std::string> rest = p.PlayOut(5 * 2.4);
    EXPECT_EQ(rest, (std::vector<std::string>{"PaidRent", "Traded", "TimedOut", "KickedOut", "PaidOffDebt"}));
    EXPECT_TRUE(p.board().mNotificationQueue.empty());
    EXPECT_FALSE(p.board().mIsPlayingNotification);
}

TEST(NotificationQueue, ANotificationAddedWhileTheLastIsOnScreenWaitsBehindIt)
{
    Popups p;
    p.Add(NT::JustVisiting, 0);
    p.Run(1.0);
    p.Add(NT::Overspeeding, 1);
    EXPECT_TRUE(p.Shown(p.n().mJustVisiting));
    EXPECT_FALSE(p.Shown(p.n().mOverspeeding));
    // Counts the panel on screen and the one waiting behind it.
    EXPECT_EQ(p.board().mNotificationQueue.size(), 2u);
    // 1.0 + 1.3 = 2.3 s is just past the first panel's 2.2 s or so, which means the second has
    // only just opened.
    p.Run(1.3);
    EXPECT_FALSE(p.Shown(p.n().mJustVisiting));
    EXPECT_TRUE(p.Shown(p.n().mOverspeeding));
    EXPECT_EQ(p.n().mOverspeeding->mPlayerNameLabel->Text(), p.Seat(1).mName);
    // Idle again after the last completion; a new one then plays at once.
    p.Run(2.4);
    EXPECT_FALSE(p.board().mIsPlayingNotification);
    p.Add(NT::UseCard, 2);
    EXPECT_TRUE(p.Shown(p.n().mUseCard));
}

TEST(NotificationQueue, MissingClipsAndOutOfRangeKindsDoNotStallTheQueue)
{
    Popups p;
    p.board().AddNotification(NT::Salary, nullptr, nullptr, nullptr, 0, "", nullptr, {});
    // 42 stands for a kind the board does not know. It has to complete like any other entry, or
    // everything queued behind it would wait for good.
    p.board().AddNotification(static_cast<NT>(42), &p.Seat(0), nullptr, nullptr, 0, "", nullptr, {});
    p.Add(NT::PaidTax, 0, -1, 100);
    EXPECT_TRUE(p.Shown(p.n().mPaidTax));
    // No frame has been stepped, so the first two entries were finished within their own
    // AddNotification calls and only the tax entry is left.
    EXPECT_EQ(p.board().mNotificationQueue.size(), 1u);
}

TEST(NotificationQueue, ReachedJailPlaysBothLightsAndEndsWithTheFirst)
{
    Popups p;
    engine::ClipPlayer* light1 = p.scene.ui->mVFX.mGoToJailPoliceLight.Get();
    engine::ClipPlayer* light2 = p.scene.ui->mVFX.mGoToJailPoliceLight2.Get();
    // No clip is passed: for this kind the two lights come from the UI's own effects, not from the
    // caller.
    p.board().AddNotification(NT::ReachedJail, nullptr, nullptr, nullptr, 0, "", nullptr, {});
    p.Add(NT::GoToJail, 0);
    EXPECT_TRUE(light1->GetObject().ActiveSelf());
    EXPECT_TRUE(light2->GetObject().ActiveSelf());
    EXPECT_FALSE(p.Shown(p.n().mGoToJail));
    // The lights are done after about a second. The second light must be hidden along with the
    // first, and the waiting panel opens without a further call.
    p.Run(1.1);
    EXPECT_FALSE(light1->GetObject().ActiveSelf());
    EXPECT_FALSE(light2->GetObject().ActiveSelf());
    EXPECT_TRUE(p.Shown(p.n().mGoToJail));
}

TEST(NotificationQueue, EffectClipsPlayTheirSoundThenTheClip)
{
    Popups p;
    for (NT type : {NT::TradeAccepted, NT::TradeDeclined})
    {
        engine::ClipPlayer* clip = type == NT::TradeAccepted ? p.scene.ui->mVFX.mTradeAccepted.Get()
                                                             : p.scene.ui->mVFX.mTradeDeclined.Get();
        p.board().AddNotification(type, nullptr, nullptr, nullptr, 0, "", clip, {});
        EXPECT_TRUE(clip->GetObject().ActiveSelf());
        EXPECT_TRUE(p.board().mIsPlayingNotification);
        // The clip has to end within this time, since the second kind can play at once only when
        // the queue is idle again.
        p.Run(1.1);
        EXPECT_FALSE(clip->GetObject().ActiveSelf());
        EXPECT_FALSE(p.board().mIsPlayingNotification);
    }
}

// A show over a pending close keeps one close: the panel stays up for the full hold of the later
// show, and both completions fire once, when it hides.
TEST(NotificationQueue, APanelShownAgainRestartsItsCloseAndCompletesEveryShowOnce)
{
    Popups p;
    p.Add(NT::PaidTax, 0, -1, 200);
    p.Add(NT::GoToJail, 1);
    p.Run(1.0);
    int direct = 0;
    // Calls the panel directly, past the queue, one second into the queued show. The queue
    // therefore still holds two entries, and the panel owes two completions: the queue's and the
    // counter's.
    p.n().mPaidTax->ShowTaxPaid(&p.board(), p.Seat(2).mName, p.Seat(2).mColor, 50, [&] { ++direct; });
    EXPECT_EQ(p.n().mPaidTax->mCostLabel->Text(), "paid `50 to the bank.");
    // The pop-in starts over from zero scale, even though the panel was already fully open.
    EXPECT_EQ(p.n().mPaidTax->mObject->LocalScale(), (engine::Vector3{0, 0, 0}));
    // Now at 2.5 s. The first show would have closed at about 2.2 s, but the second, begun at 1.0
    // s, holds until about 3.2 s.
    p.Run(1.5); // past the first show's hold
    EXPECT_TRUE(p.Shown(p.n().mPaidTax));
    EXPECT_EQ(direct, 0);
    EXPECT_EQ(p.board().mNotificationQueue.size(), 2u);
    // At 3.3 s the later hold is over as well, so both completions have run.
    p.Run(0.8);
    EXPECT_FALSE(p.Shown(p.n().mPaidTax));
    EXPECT_EQ(direct, 1);
    // One entry left proves that the queue's completion ran once. A second run would have removed
    // the jail entry too.
    EXPECT_EQ(p.board().mNotificationQueue.size(), 1u);
    EXPECT_TRUE(p.Shown(p.n().mGoToJail));
    p.Run(2.5);
    EXPECT_EQ(direct, 1);
    EXPECT_TRUE(p.board().mNotificationQueue.empty());
}

TEST(DeckCardPanels, ShownOutsideTheQueueWithoutHoldingItUp)
{
    Popups p;
    Card* first = p.scene.cards->mChanceCards[0];
    Card* second = p.scene.cards->mChanceCards[1];
    p.Add(NT::BoughtSite, 0, -1, 60, {}, p.TileAt(1)->mCard.Get(), "LAND BOUGHT");
    p.Add(NT::PaidRent, 1, 0, 4);
    // Shown directly with no completion, so the queue still counts only its own two entries and
    // both panels are up together.
    p.n().mChance->ShowChance(&p.board(), first, nullptr);
    EXPECT_TRUE(p.Shown(p.n().mChance));
    EXPECT_TRUE(p.Shown(p.n().mBoughtSite));
    EXPECT_EQ(p.board().mNotificationQueue.size(), 2u);
    // The panel takes the card's own view as its child instead of making a copy, so the card has
    // to be given back later.
    EXPECT_EQ(first->GetObject().Parent(), p.n().mChance->mCardParent.Get());
    EXPECT_EQ(first->GetObject().LocalScale(), (engine::Vector3{2, 2, 1}));
    p.Run(2.4);
    // Both closed in the same frame: the card panel clears the playing flag too, and the queue
    // goes on with its own next entry.
    EXPECT_FALSE(p.Shown(p.n().mChance));
    EXPECT_TRUE(p.Shown(p.n().mPaidRent));
    EXPECT_EQ(p.board().mNotificationQueue.size(), 1u);

    // The next card shown sends the views the panel still holds back to the bank's list.
    p.n().mChance->ShowChance(&p.board(), second, nullptr);
    // The card is returned when the next one is shown, not when the panel closes.
    EXPECT_EQ(first->GetObject().Parent(), p.board().mBoardUI.mBankCardList.Get());
    EXPECT_EQ(second->GetObject().Parent(), p.n().mChance->mCardParent.Get());

    Card* chest = p.scene.cards->mCommunityChestCards[0];
    p.n().mCommunityChest->ShowCommunityChest(&p.board(), chest, nullptr);
    EXPECT_TRUE(p.Shown(p.n().mCommunityChest));
    // Also long enough for the rent panel, open since about 2.2 s, to finish, so the playing flag
    // must end up false.
    p.Run(2.4);
    EXPECT_FALSE(p.Shown(p.n().mCommunityChest));
    EXPECT_FALSE(p.board().mIsPlayingNotification);
}

// One row per kind: the name of the panel object it should open, the cost passed in and the exact
// cost text expected.
struct SingleCase
{
    NT type;
    const char* panel;
    int cost;
    const char* costText; // "" where the panel's wording is its artwork
};

void PrintTo(const SingleCase& c, std::ostream* os)
{
    *os << c.panel;
}

class SinglePartyPanels : public ::testing::TestWithParam<SingleCase>
{
};

TEST_P(SinglePartyPanels, NameColourAndWordingOfTheirOwnPanel)
{
    const SingleCase& c = GetParam();
    Popups p;
    NotificationController* expected = nullptr;
    // The panel is searched by its object's name, not derived from the kind, so the table itself
    // checks which panel each kind opens.
    for (NotificationController* panel : p.n().All())
    {
        if (panel->GetObject().Name() == c.panel)
        {
            expected = panel;
        }
    }
    ASSERT_NE(expected, nullptr);
    // Wipes any text the scene gave the label. Rows that expect "" then prove that the show writes
    // nothing there.
    expected->mCostLabel->SetText("");
    p.Add(c.type, 2, -1, c.cost);
    // The whole list is compared, so a kind that opens a second panel fails.
    EXPECT_EQ(p.OnScreen(), std::vector<std::string>{c.panel});
    EXPECT_EQ(expected->mPlayerNameLabel->Text(), p.Seat(2).mName);
    EXPECT_EQ(expected->mPawnPart1->GetColor(), p.Seat(2).mColor);
    EXPECT_EQ(expected->mPlayerNameTabImage->GetColor(), p.Seat(2).mColor);
    EXPECT_EQ(expected->mCostLabel->Text(), c.costText);
}

// The fine passes a cost of 35 yet expects `100, because its wording is fixed and ignores the
// cost. The tax row does use its cost.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SinglePartyPanels,
    ::testing::Values(
        SingleCase{NT::PaidTax, "PaidTax", 200, "paid `200 to the bank."},
        SingleCase{NT::Paid100Fine, "Paid100Fine", 35, "paid `100 to get out of jail."},
        SingleCase{NT::UseCard, "UseCard", 0, "used get out of jail free card."},
        SingleCase{NT::PaidOffDebt, "PaidOffDebt", 0, ""},
        SingleCase{NT::Overspeeding, "Overspeeding", 0, ""}, SingleCase{NT::GoToJail, "GoToJail", 0, ""},
        SingleCase{NT::JustVisiting, "JustVisiting", 0, ""},
        SingleCase{NT::DeclaredBankruptcy, "Bankruptcy", 0, ""},
        SingleCase{NT::Disconnected, "Disconnected", 0, ""}, SingleCase{NT::TimedOut, "TimedOut", 0, ""},
        SingleCase{NT::KickedOut, "KickedOut", 0, ""}, SingleCase{NT::LeftGame, "LeftGame", 0, ""}),
    [](const ::testing::TestParamInfo<SingleCase>& info) { return std::string(info.param.panel); });

TEST(BoughtSitePanel, PriceTitleAndTheCardAtTheEditionsScale)
{
    // Edition 0 shows the card at 1.3 on all axes, edition 3 at 2.01 on x and y only. The two also
    // differ in currency sign.
    for (int edition : {0, 3})
    {
        Popups p(edition);
        const std::string sign = edition == 0 ? "`" : "$";
        Card* station = p.TileAt(5)->mCard.Get();
        Card* city = p.TileAt(1)->mCard.Get();
        p.Add(NT::BoughtSite, 1, -1, 120, {}, city, "LAND BOUGHT");
        // Waits behind the first purchase, so the panel must keep the first one's price and title
        // until that has closed.
        p.Add(NT::BoughtSite, 1, -1, 200, {}, station, "STATION BOUGHT");
        NotificationController& panel = *p.n().mBoughtSite;
        EXPECT_EQ(panel.mCostLabel->Text(), sign + "120");
        EXPECT_EQ(panel.mTitleLabel->Text(), "LAND BOUGHT");
        EXPECT_EQ(city->GetObject().Parent(), panel.mCardParent.Get());
        EXPECT_EQ(city->GetObject().LocalScale(),
                  edition == 0 ? (engine::Vector3{1.3f, 1.3f, 1.3f}) : (engine::Vector3{2.01f, 2.01f, 1}));
        p.Run(2.4);
        EXPECT_EQ(panel.mTitleLabel->Text(), "STATION BOUGHT");
        EXPECT_EQ(panel.mCostLabel->Text(), sign + "200");
        // Opening the second purchase sends the earlier card back to the bank's list, so the panel
        // holds one card at a time.
        EXPECT_EQ(city->GetObject().Parent(), p.board().mBoardUI.mBankCardList.Get());
        EXPECT_EQ(station->GetObject().Parent(), panel.mCardParent.Get());
    }
}

TEST(PartyColours, EditionOneKeepsTheSceneTabColourWhereItShould)
{
    for (int edition : {0, 1})
    {
        Popups p(edition);
        // Painted on the tabs by hand, so that a tab the show leaves alone can be recognised by
        // this grey.
        const engine::Color scene{0.2f, 0.2f, 0.2f, 1.0f};
        for (NotificationController* panel :
             {p.n().mBoughtSite.Get(), p.n().mPaidRent.Get(), p.n().mTraded.Get()})
        {
            panel->mPlayerNameTabImage->SetColor(scene);
            // Not every one of these panels need have a second tab, so the reference is tested
            // before use.
            if (panel->mPlayerNameTabImagex2)
            {
                panel->mPlayerNameTabImagex2->SetColor(scene);
            }
        }
        // The three panels are called directly and open together, which the queue would not allow.
        // The colours are read from each panel afterwards.
        p.n().mBoughtSite->ShowBoughtSite(&p.board(), "A", p.Seat(0).mColor, 10, nullptr, "LAND BOUGHT",
                                          nullptr);
        p.n().mPaidRent->ShowPaidRent(&p.board(), "T", p.Seat(1).mColor, 8, "O", p.Seat(2).mColor, nullptr);
        p.n().mTraded->ShowTraded(&p.board(), "I", p.Seat(1).mColor, "D", p.Seat(3).mColor, {0, 0, 0, 0},
                                  nullptr);
        p.Run(0.2);
        // Edition 1 keeps the scene colour on the bought-site tab and on the payer's tab of the
        // rent panel. The owner's tab and both trade tabs take the party's colour in both
        // editions.
        const bool keeps = edition == 1;
        EXPECT_EQ(p.n().mBoughtSite->mPlayerNameTabImage->GetColor(), keeps ? scene : p.Seat(0).mColor);
        EXPECT_EQ(p.n().mPaidRent->mPlayerNameTabImage->GetColor(), keeps ? scene : p.Seat(1).mColor);
        EXPECT_EQ(p.n().mPaidRent->mPlayerNameTabImagex2->GetColor(), p.Seat(2).mColor);
        EXPECT_EQ(p.n().mTraded->mPlayerNameTabImage->GetColor(), p.Seat(1).mColor);
        EXPECT_EQ(p.n().mTraded->mPlayerNameTabImagex2->GetColor(), p.Seat(3).mColor);
        EXPECT_EQ(p.n().mPaidRent->mPawnPart1->GetColor(), p.Seat(1).mColor);
        EXPECT_EQ(p.n().mPaidRent->mPlayerNameLabelx2->Text(), "O");
        EXPECT_EQ(p.n().mPaidRent->mCostLabel->Text(), (edition == 0 ? "`" : "$") + std::string("8"));
    }
}

TEST(TradedPanel, MoneyLinesAndCardLinesFollowTheFourCounts)
{
    Popups p(2);
    NotificationController& panel = *p.n().mTraded;
    // The element to show or hide is two levels above the count label, so that the icon and
    // wording around the number go with it.
    auto line = [](const engine::Ref<engine::Label>& count) { return count->GetObject().Parent()->Parent(); };
    // Initiator gets 2 cards, decider none; the initiator pays 150, the decider nothing.
    p.Add(NT::Traded, 0, 1, 0, {2, 0, 150, 0});
    EXPECT_EQ(panel.mPlayerNameLabel->Text(), p.Seat(0).mName);
    EXPECT_EQ(panel.mPlayerNameLabelx2->Text(), p.Seat(1).mName);
    EXPECT_EQ(panel.mParam1TextLabel->Text(), "");
    EXPECT_EQ(panel.mParam2TextLabel->Text(), "+ $150");
    EXPECT_TRUE(line(panel.mParam3TextLabel)->ActiveSelf());
    EXPECT_EQ(panel.mParam3TextLabel->Text(), "2");
    EXPECT_EQ(panel.mParam3AddTextLabel->Text(), "CARDS");
    // A side that gets no cards has its whole line hidden, while a side that gets no money keeps
    // an empty text.
    EXPECT_FALSE(line(panel.mParam4TextLabel)->ActiveSelf());
    // Lets the panel close first; a trade added earlier would wait in the queue and the labels
    // would still show the old one.
    p.Run(2.4);
    p.Add(NT::Traded, 2, 3, 0, {0, 1, 0, 0});
    EXPECT_EQ(panel.mParam1TextLabel->Text(), "");
    EXPECT_EQ(panel.mParam2TextLabel->Text(), "");
    EXPECT_FALSE(line(panel.mParam3TextLabel)->ActiveSelf());
    EXPECT_TRUE(line(panel.mParam4TextLabel)->ActiveSelf());
    EXPECT_EQ(panel.mParam4TextLabel->Text(), "1");
    // A count of one takes the singular, against "CARDS" for two above.
    EXPECT_EQ(panel.mParam4AddTextLabel->Text(), "CARD");
    p.Run(2.4);
    p.Add(NT::Traded, 2, 3, 0, {0, 0, 0, 75});
    EXPECT_EQ(panel.mParam1TextLabel->Text(), "+ $75");
}

TEST(ArrowTask, ArrowsPopInTurnAndEndWithinTheHold)
{
    Popups p;
    NotificationController& panel = *p.n().mPaidRent;
    // Fatal, because the checks below index the list up to 2.
    ASSERT_EQ(panel.mArrowTrans.size(), 3u);
    p.Add(NT::PaidRent, 0, 1, 10);
    for (const auto& arrow : panel.mArrowTrans)
    {
        // All arrows are set to zero scale by the show itself, before a frame has run.
        EXPECT_EQ(arrow->LocalScale(), (engine::Vector3{0, 0, 0}));
    }
    // n = 3: each arrow takes 2 x 0.2 s, all three 1.2 s.
    p.Run(0.45);
    // At 0.45 s the first arrow has finished at 0.4 s, while the third does not begin until 0.8 s.
    EXPECT_EQ(panel.mArrowTrans[0]->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(panel.mArrowTrans[2]->LocalScale(), (engine::Vector3{0, 0, 0}));
    // 1.3 s in total, just past the 1.2 s the three arrows need and well within the panel's hold
    // of about two seconds.
    p.Run(0.85);
    for (const auto& arrow : panel.mArrowTrans)
    {
        EXPECT_EQ(arrow->LocalScale(), (engine::Vector3{1, 1, 1}));
    }
    EXPECT_TRUE(p.Shown(p.n().mPaidRent));
}
