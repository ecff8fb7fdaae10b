// The modal overlay: one- and two-button dialogs, the loading screen, toasts and the facade.
#include "test_ui_fixture.h"

#include "ui/DialogBox.h"
#include "ui/SoundManager.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using QbxUiFramework::UIButton;
using uitest::Bench;

namespace
{

// Counts back presses that reach a poller after the overlay, as the scene controller polls.
class LateBackPoller : public engine::Component
{
  public:
    int seen = 0;

  protected:
    // TakeBackKey uses the press up, so this counts only what nothing earlier in the frame has
    // taken.
    void LateTick() override
    {
        if (engine::Runtime::Current().Input().TakeBackKey())
        {
            ++seen;
        }
    }
};

// A bench with the sound manager, the dialog box and a back-key poller in place, stepped once. The
// plays are cleared after that step, so sounds from starting up do not count in the tests.
struct Overlay : Bench
{
    Overlay()
    {
        engine::Object::Create("SoundManager")->AddComponent<SoundManager>();
        templ = uitest::OverlayTemplate(*this);
        boxObject = Widget("Dialogs", {1080, 1920});
        box = boxObject->AddComponent<DialogBox>();
        // Must be set before a dialog is asked for, since the box makes its dialog by copying this
        // template.
        box->mDialogTemplate = engine::Ref<engine::Object>(templ);
        poller = engine::Object::Create("Controller")->AddComponent<LateBackPoller>();
        rt.Step(1);
        audio->ClearPlayed();
    }

    // The live copy of the template, not the template itself; the tests use it after a show call.
    Dialog* D() { return box->mBox.Get(); }
    // Finds a piece of the copy by its path below the copied root, hidden pieces included, which
    // is how tests can check that something is inactive.
    engine::Object* Part(const char* path)
    {
        return boxObject->FindChild(std::string("DialogTemplate/") + path);
    }
    // False when the part is missing or the driver could not tap it; the driver's LastError then
    // tells more.
    bool Tap(const char* path)
    {
        rt.StepSeconds(0.6); // the buttons' appear animation
        engine::Object* o = Part(path);
        return o != nullptr && driver.Tap(*o);
    }
    // Appends each answer as {response, cancelled}: {true, false} for OK or yes, {false, false}
    // for no, {false, true} for a cancel. It captures this, so the Overlay must outlive the
    // dialog's callbacks.
    Dialog::Callback Record()
    {
        return [this](bool response, bool cancelled) { answers.emplace_back(response, cancelled); };
    }

    engine::Object* templ = nullptr;
    engine::Object* boxObject = nullptr;
    DialogBox* box = nullptr;
    LateBackPoller* poller = nullptr;
    std::vector<std::pair<bool, bool>> answers;
};

using Answers = std::vector<std::pair<bool, bool>>;

} // namespace

TEST(DialogTest, OKPlaysTheSlideAtOnceAndAnswersHalfASecondLaterWhenTheDialogHasGone)
{
    Overlay o;
    DialogBox::Show("notice", "body", "Fine", o.Record());
    EXPECT_TRUE(DialogBox::showingDialog());
    // The title is shown in capitals, while the button text stays as given.
    EXPECT_EQ(o.D()->title->Text(), "NOTICE");
    EXPECT_EQ(o.D()->okButtonText->Text(), "Fine");
    EXPECT_FALSE(o.Part("DialogScreen/Panel/Close")->ActiveSelf());
    ASSERT_TRUE(o.Tap("DialogScreen/Panel/OK")) << o.driver.LastError();
    o.audio->ClearPlayed();
    o.rt.Step(1); // the click runs the frame after the release
    EXPECT_EQ(o.Heard("FX/Slide"), 1);
    EXPECT_TRUE(o.answers.empty());
    // While the dialog fades it still counts as showing, so a new request in that half second is
    // not yet facing an empty overlay.
    EXPECT_TRUE(DialogBox::showingDialog());
    o.rt.StepSeconds(0.55);
    EXPECT_EQ(o.answers, (Answers{{true, false}}));
    EXPECT_FALSE(DialogBox::showingDialog());
}

TEST(DialogTest, YesWithSkipCallbackDelayAnswersAtOnceButNoStillWaits)
{
    Overlay o;
    // Of the four flags, the second shows the close button, the third skips the wait before a yes
    // is answered, and the fourth keeps the dialog up.
    DialogBox::Show("t", "b", "Yes", "No", o.Record(), false, false, true, false);
    o.D()->OnButtonYes();
    EXPECT_EQ(o.answers, (Answers{{true, false}}));
    EXPECT_FALSE(DialogBox::showingDialog());

    DialogBox::Show("t", "b", "Yes", "No", o.Record(), false, true, true, false);
    EXPECT_TRUE(o.Part("DialogScreen/Panel/Close")->ActiveSelf());
    o.D()->OnButtonNo();
    EXPECT_EQ(o.answers.size(), 1u);
    o.rt.StepSeconds(0.6);
    EXPECT_EQ(o.answers, (Answers{{true, false}, {false, false}}));
}

// The first press settles the answer, and the later presses and the plain close fall into its fade
// without adding one. The forced close comes after the answer was delivered and adds none either.
TEST(DialogTest, EachDialogAnswersExactlyOnceWhateverIsPressedAfterTheFirstAnswer)
{
    Overlay o;
    DialogBox::Show("t", "b", "Yes", "No", o.Record(), false, false, false, false);
    o.D()->OnButtonYes();
    o.D()->OnButtonNo();
    o.D()->OnButtonYes();
    DialogBox::CloseDialogWithCancelCallback();
    o.rt.StepSeconds(0.6);
    DialogBox::ForceCloseDialogWithCancelCallback();
    EXPECT_EQ(o.answers, (Answers{{true, false}}));

    // The next show may be answered again, here by a cancel.
    DialogBox::Show("t", "b", "OK", o.Record());
    DialogBox::CloseDialogWithCancelCallback();
    o.D()->OnButtonYes();
    o.rt.StepSeconds(0.6);
    EXPECT_EQ(o.answers, (Answers{{true, false}, {false, true}}));
    EXPECT_FALSE(DialogBox::showingDialog());
}

// With the last flag set, each press answers immediately and the dialog stays, so the once-only
// rule does not apply and one show can give several answers.
TEST(DialogTest, AKeptDialogAnswersAtOnceAndStaysUp)
{
    Overlay o;
    DialogBox::Show("t", "b", "Yes", "No", o.Record(), false, false, false, true);
    o.D()->OnButtonYes();
    o.D()->OnButtonNo();
    EXPECT_EQ(o.answers, (Answers{{true, false}, {false, false}}));
    EXPECT_TRUE(DialogBox::showingDialog());
    DialogBox::CloseDialogWithCancelCallback();
    EXPECT_TRUE(DialogBox::showingDialog()) << "a kept dialog ignores the plain close";
}

TEST(DialogTest, ARequestWhileADialogShowsIsDroppedWithItsCallbackAndItsAutoClose)
{
    Overlay o;
    DialogBox::Show("first", "b", "OK", o.Record());
    bool secondCalled = false;
    DialogBox::Show(
        "second", "b", "OK", [&](bool, bool) { secondCalled = true; }, false, true, 0.5f);
    // Runs past the dropped request's 0.5 seconds, so a timer started for it would have closed the
    // first dialog by now.
    o.rt.StepSeconds(1.0);
    EXPECT_TRUE(DialogBox::showingDialog()) << "the dropped request's auto-close closes nothing";
    EXPECT_EQ(o.D()->title->Text(), "FIRST");
    o.D()->OnButtonYes();
    o.rt.StepSeconds(0.6);
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(o.answers, (Answers{{true, false}}));
}

// The pair true, 2.0f asks for the automatic close. The checks at 1.9 and 2.1 seconds bracket it,
// and the callback is not called because nobody answered.
TEST(DialogTest, AnAutoClosingDialogHasNoButtonAndGoesWithoutAnswering)
{
    Overlay o;
    DialogBox::Show("t", "b", "OK", o.Record(), false, true, 2.0f);
    EXPECT_FALSE(o.Part("DialogScreen/Panel/OK")->ActiveSelf());
    o.rt.StepSeconds(1.9);
    EXPECT_TRUE(DialogBox::showingDialog());
    o.rt.StepSeconds(0.2);
    EXPECT_FALSE(DialogBox::showingDialog());
    EXPECT_TRUE(o.answers.empty());
}

TEST(DialogTest, AnAutoCloseIsCancelledByTheNextHideAndShow)
{
    Overlay o;
    DialogBox::Show("t", "b", "OK", o.Record(), false, true, 2.0f);
    o.rt.StepSeconds(1.0);
    DialogBox::ForceCloseDialogWithCancelCallback();
    DialogBox::Show("next", "b", "OK", o.Record());
    // Reaches 2.5 seconds after the first show, past the 2.0 at which its timer was due. The
    // single answer is the forced close's cancel.
    o.rt.StepSeconds(1.5);
    EXPECT_TRUE(DialogBox::showingDialog()) << "the first dialog's timer does not close the next";
    EXPECT_EQ(o.answers, (Answers{{false, true}}));
}

TEST(LoadingScreenTest, TheBackKeyCancelsOnceAndIsUsedUpForThatFrame)
{
    Overlay o;
    int cancelled = 0;
    DialogBox::ShowLoadingScreen("Loading", true, [&] { ++cancelled; });
    EXPECT_TRUE(DialogBox::showingLoadingScreen());
    EXPECT_FALSE(o.Part("Loading/Cancel")->ActiveSelf()) << "cancelled by the back key only";
    o.rt.Step(2);
    EXPECT_TRUE(o.Part("Loading")->ActiveSelf());
    // The overlay takes this press and stops counting as a loading screen at once, though its
    // object is hidden only after the fade. The second press finds nothing to cancel and so
    // reaches the poller.
    o.driver.PressBack();
    EXPECT_EQ(o.poller->seen, 0) << "the controller behind the overlay does not act too";
    EXPECT_FALSE(DialogBox::showingLoadingScreen());
    o.driver.PressBack();
    EXPECT_EQ(o.poller->seen, 1);
    o.rt.StepSeconds(0.6);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(o.Part("Loading")->ActiveSelf());
    o.rt.StepSeconds(1.0);
    EXPECT_EQ(cancelled, 1);
}

TEST(LoadingScreenTest, AnUncancellableScreenLeavesTheBackKeyToTheController)
{
    Overlay o;
    // The second argument makes the screen uncancellable and the last one hides the wheel.
    DialogBox::ShowLoadingScreen("Loading", false, {}, false, true);
    EXPECT_FALSE(o.Part("Loading/Wheel")->ActiveSelf()) << "the wheel may be hidden";
    o.driver.PressBack();
    EXPECT_EQ(o.poller->seen, 1);
    EXPECT_TRUE(DialogBox::showingLoadingScreen());
}

// The second request passes false for cancelling, yet the back key still cancels and runs the
// first callback: only the text is taken from it.
TEST(LoadingScreenTest, ASecondRequestOnlyChangesTheTextAndKeepsTheFirstCancelSettings)
{
    Overlay o;
    int first = 0;
    int second = 0;
    DialogBox::ShowLoadingScreen("one", true, [&] { ++first; });
    DialogBox::ShowLoadingScreen("two", false, [&] { ++second; });
    EXPECT_EQ(o.D()->loadingText->Text(), "two");
    o.driver.PressBack();
    o.rt.StepSeconds(0.6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(LoadingScreenTest, ATwoButtonDialogReplacesIt)
{
    Overlay o;
    DialogBox::ShowLoadingScreen("Loading");
    o.rt.Step(2);
    DialogBox::Show("t", "b", "Yes", "No", o.Record(), false, false, false, false);
    // The loading state ends as soon as the dialog is shown; its object follows once the fade is
    // over.
    EXPECT_FALSE(DialogBox::showingLoadingScreen());
    EXPECT_TRUE(DialogBox::showingDialog());
    o.rt.StepSeconds(0.6);
    EXPECT_FALSE(o.Part("Loading")->ActiveSelf());
    EXPECT_TRUE(o.Part("DialogScreen/Panel")->ActiveSelf());
}

// The answer is still pending when the loading screen opens. When the old fade ends it must
// deliver that answer without hiding the overlay the new screen now uses.
TEST(LoadingScreenTest, AnOlderDialogsFadeEndingLaterLeavesANewLoadingScreenUp)
{
    Overlay o;
    DialogBox::Show("t", "b", "OK", o.Record());
    o.D()->OnButtonYes();
    DialogBox::ShowLoadingScreen("Loading");
    o.rt.StepSeconds(0.6);
    EXPECT_EQ(o.answers, (Answers{{true, false}})) << "the answer still arrives";
    EXPECT_TRUE(DialogBox::showingLoadingScreen());
    EXPECT_TRUE(o.Part("Loading")->ActiveSelf());
}

TEST(ToastTest, LongMessagesBreakBeforeTheEighthWordAndShortOnesStayAsTheyAre)
{
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
    {
        twenty += (i > 1 ? " w" : "w") + std::to_string(i);
    }
    // A long message is rebuilt word by word, each followed by a space, so the result ends in one.
    // There is a single break: the 13 words from w8 on stay on one line.
    EXPECT_EQ(DialogBox::BreakLongToast(twenty),
              "w1 w2 w3 w4 w5 w6 w7 \nw8 w9 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 ");
    const std::string fourteen = "a b c d e f g h i j k l m n";
    EXPECT_EQ(DialogBox::BreakLongToast(fourteen), fourteen);
    EXPECT_EQ(DialogBox::BreakLongToast(""), "");
}

TEST(ToastTest, TheNewestToastStaysItsFullDuration)
{
    Overlay o;
    DialogBox::ShowToastMessage("first", 3.0f);
    o.rt.StepSeconds(1.0);
    DialogBox::ShowToastMessage("second", 3.0f);
    // This is 3.5 seconds after the first toast, whose timer was due at 3.0. The second is due at
    // 4.0, and the next wait goes on to 4.7, past its fade.
    o.rt.StepSeconds(2.5);
    EXPECT_TRUE(o.Part("Toast")->ActiveSelf()) << "the first toast's timer was cancelled";
    EXPECT_EQ(o.D()->toastText->Text(), "second");
    o.rt.StepSeconds(1.2);
    EXPECT_FALSE(o.Part("Toast")->ActiveSelf());
}

TEST(DialogBoxTest, TheFacadeForgetsItsOverlayWhenItsObjectGoesAndThenDoesNothing)
{
    Overlay o;
    DialogBox::Show("t", "b", "OK", o.Record());
    engine::Object::Destroy(o.boxObject);
    o.rt.Step(1);
    EXPECT_FALSE(DialogBox::mInst);
    // Drops the slide of the first show, leaving one for each of the three calls below. The dialog
    // that was up when the object went is not answered either.
    o.audio->ClearPlayed();
    DialogBox::Show("t", "b", "OK", o.Record());
    DialogBox::ShowToastMessage("x");
    DialogBox::ShowLoadingScreen("x");
    EXPECT_FALSE(DialogBox::showingDialog());
    EXPECT_EQ(o.Heard("FX/Slide"), 3) << "only the sounds";
    EXPECT_TRUE(o.answers.empty());
}

TEST(DialogBoxTest, ATemplateWithoutADialogIsDroppedAfterOneTry)
{
    Bench b;
    engine::Object* bad = b.Widget("NotADialog");
    // Inactive like a proper template, so the missing Dialog component is the only difference.
    bad->SetActive(false);
    auto* box = b.Widget("Dialogs")->AddComponent<DialogBox>();
    box->mDialogTemplate = engine::Ref<engine::Object>(bad);
    EXPECT_EQ(box->messageBox(), nullptr);
    // Clearing the template is what stops a later request from copying it again.
    EXPECT_FALSE(box->mDialogTemplate);
    b.rt.Step(1);
    EXPECT_EQ(box->GetObject().ChildCount(), 0u) << "the useless copy is destroyed";
}
