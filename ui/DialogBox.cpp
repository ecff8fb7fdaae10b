/*
 * Shows dialogs, a loading screen and toasts through one Dialog, which DialogBox copies from a
 * template when it is first needed. The static DialogBox calls find that Dialog and do nothing
 * visible when there is none; the Dialog fills its labels, runs the fades and calls the caller
 * back. Dialog and loading screen share state, and showing one hides the other at once. Since
 * fades end later, serial numbers taken at their start tell whether the screen they belong to is
 * still the current one.
 */
#include "ui/DialogBox.h"

#include "engine/Invoke.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "ui/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace
{

void PlaySound(AudioClips clip)
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->PlayOneShot(clip, 1.0f);
    }
}

std::string Upper(std::string text)
{
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}

// The names under which delayed calls are scheduled and cancelled; both sides must use the same
// one, or an old call would still run.
constexpr const char* kAutoClose = "HideDialogIfAutoCloseEnabled";
constexpr const char* kHideToast = "HideToast";
constexpr const char* kCancelLoading = "CancelLoadingScreen";

} // namespace

// ---- Dialog -----------------------------------------------------------------------------------

void Dialog::OnCreated()
{
    // A reference set by the scene is kept; otherwise the animator's own object is the one
    // BeginShow moves into its starting place.
    if (!dialogPanelAnimatorRect && dialogPanelAnimator)
    {
        dialogPanelAnimatorRect = engine::Ref<engine::Object>(&dialogPanelAnimator->GetObject());
    }
}

void Dialog::Wire(const engine::Ref<QbxUiFramework::UIButton>& button, engine::ListenerId& id,
                  std::function<void()> fn)
{
    // An id of 0 means not wired, so enabling twice does not add a second listener that would
    // answer twice.
    if (button && id == 0)
    {
        id = button->onButtonPressAction.AddListener(std::move(fn));
    }
}

void Dialog::Unwire(const engine::Ref<QbxUiFramework::UIButton>& button, engine::ListenerId& id)
{
    if (button && id != 0)
    {
        button->onButtonPressAction.RemoveListener(id);
    }
    // Cleared even when the button is gone, so that a later Wire can start afresh.
    id = 0;
}

void Dialog::OnEnabled()
{
    // OK and Yes give the same answer; the callback cannot tell them apart.
    Wire(okButton, mOkId, [this] { OnButtonYes(); });
    Wire(yesButton, mYesId, [this] { OnButtonYes(); });
    Wire(noButton, mNoId, [this] { OnButtonNo(); });
    Wire(cancelLoadingButton, mCancelLoadingId, [this] { HandleBack(); });
}

void Dialog::OnDisabled()
{
    Unwire(okButton, mOkId);
    Unwire(yesButton, mYesId);
    Unwire(noButton, mNoId);
    Unwire(cancelLoadingButton, mCancelLoadingId);
}

void Dialog::OnCloned(const engine::CloneMap& map)
{
    // Points each reference at the copy's own objects, otherwise the copy would write into the
    // template. This has to come before the unwiring below, which must remove the listeners from
    // the copy's buttons and leave the template's in place.
    title = map.Remap(title);
    body = map.Remap(body);
    okButton = map.Remap(okButton);
    yesButton = map.Remap(yesButton);
    noButton = map.Remap(noButton);
    okButtonText = map.Remap(okButtonText);
    yesButtonText = map.Remap(yesButtonText);
    noButtonText = map.Remap(noButtonText);
    loadingScreen = map.Remap(loadingScreen);
    toastScreen = map.Remap(toastScreen);
    loadingText = map.Remap(loadingText);
    toastText = map.Remap(toastText);
    dialogPanel = map.Remap(dialogPanel);
    cancelButton = map.Remap(cancelButton);
    loadingScreenCanvasGroup = map.Remap(loadingScreenCanvasGroup);
    dialogScreenCanvasGroup = map.Remap(dialogScreenCanvasGroup);
    toastScreenCanvasGroup = map.Remap(toastScreenCanvasGroup);
    dialogPanelAnimator = map.Remap(dialogPanelAnimator);
    loadingWheelAnimator = map.Remap(loadingWheelAnimator);
    loadingWheel = map.Remap(loadingWheel);
    cancelLoadingButton = map.Remap(cancelLoadingButton);
    dialogPanelAnimatorRect = map.Remap(dialogPanelAnimatorRect);
    // The copied buttons carry the template's wiring (same ids); it would answer the template.
    Unwire(okButton, mOkId);
    Unwire(yesButton, mYesId);
    Unwire(noButton, mNoId);
    Unwire(cancelLoadingButton, mCancelLoadingId);
    // The callbacks belong to whoever used the template, so the copy starts with none.
    callback = {};
    cancelLoadingScreenCallback = {};
}

void Dialog::Tick()
{
    // Before the controller's late poll: a press used here is not seen by it.
    engine::Input& input = engine::Runtime::Current().Input();
    // The key is marked as used only when it cancelled a loading screen; in other cases the press
    // stays available to others.
    if (input.BackKeyDown() && HandleBack())
    {
        input.UseBackKey();
    }
}

void Dialog::SetActive(const engine::Ref<engine::Object>& object, bool active)
{
    if (object)
    {
        object->SetActive(active);
    }
}

void Dialog::FadeIn(const engine::Ref<engine::CanvasGroup>& group, std::function<void()> onStart)
{
    // Without a canvas group there is no fade, but the start action still runs, as it is what
    // makes the screen active.
    if (!group)
    {
        onStart();
        return;
    }
    engine::Object* target = &group->GetObject();
    // A fade still running on the same object is stopped first, so that two do not drive one alpha
    // value.
    engine::Tween::Cancel(target, engine::TweenKind::Alpha);
    group->SetAlpha(0.0f);
    engine::Tween::Alpha(target, 0.0f, 1.0f, TWEENSPEED)
        .SetEase(engine::Ease::OutCirc)
        .OnStart(std::move(onStart));
}

void Dialog::BeginShow()
{
    // The new number tells a fade-out still under way that its dialog has been replaced, and the
    // new dialog may be answered once more.
    ++mDialogSerial;
    mAnswered = false;
    FadeIn(dialogScreenCanvasGroup,
           [this]
           {
               if (dialogPanelAnimatorRect && dialogPanelAnimatorRect->Rect() != nullptr)
               {
                   // Moved before the panel is made active, so it does not appear for a moment
                   // where the last dialog left it.
                   dialogPanelAnimatorRect->Rect()->anchoredPosition = {0.0f, 1000.0f};
               }
               SetActive(dialogPanel, true);
               if (dialogPanelAnimator)
               {
                   dialogPanelAnimator->Play("DialogPanelAnimation");
               }
           });
}

void Dialog::Show(const std::string& titleText, const std::string& bodyText, const std::string& ok,
                  bool autoClose, bool keep)
{
    // Must come first: it clears the showing flag and turns off every answer button, and the lines
    // below switch on only what this dialog needs. The callback set by the caller is not touched
    // by it.
    ForceHideDialog();
    _showingDialog = true;
    _keepDialog = keep;
    skipCallbackDelay = false;
    SetText(title, Upper(titleText));
    SetText(body, bodyText);
    SetText(okButtonText, ok);
    SetActive(cancelButton, false);
    // A dialog that closes itself offers no OK button.
    SetActive(okButton, !autoClose);
    BeginShow();
}

void Dialog::Show(const std::string& titleText, const std::string& bodyText, const std::string& yes,
                  const std::string& no, bool showCancelButton, bool skipDelay, bool keep)
{
    ForceHideDialog();
    skipCallbackDelay = skipDelay;
    _keepDialog = keep;
    _showingDialog = true;
    SetText(title, Upper(titleText));
    SetText(body, bodyText);
    SetText(yesButtonText, yes);
    SetText(noButtonText, no);
    SetActive(yesButton, true);
    SetActive(noButton, true);
    SetActive(cancelButton, showCancelButton);
    BeginShow();
}

void Dialog::ScheduleAutoClose(float delay)
{
    // Only one automatic close can be pending. When it fires it hides the dialog without calling
    // the callback.
    engine::CancelInvoke(*this, kAutoClose);
    engine::Invoke(*this, kAutoClose, delay, [this] { ForceHideDialog(); });
}

void Dialog::FadeOutOverlay(std::function<void()> done)
{
    if (!dialogScreenCanvasGroup)
    {
        done();
        return;
    }
    engine::Object* target = &dialogScreenCanvasGroup->GetObject();
    engine::Tween::Cancel(target, engine::TweenKind::Alpha);
    engine::Tween::Alpha(target, 1.0f, 0.0f, TWEENSPEED)
        .SetEase(engine::Ease::InCirc)
        .OnComplete(std::move(done));
}

void Dialog::FadeOutThenAnswer(bool yes)
{
    PlaySound(AudioClips::Slide);
    // Only a yes can skip the wait. A no is reported after the fade-out even when
    // skipCallbackDelay is set.
    const bool answerNow = yes && skipCallbackDelay;
    // If this dialog has number 3 and a loading screen raises it to 4 during the fade, the end of
    // the fade sees the difference and leaves the new screen alone.
    const std::uint64_t serial = mDialogSerial;
    if (answerNow)
    {
        ButtonCallback(true);
    }
    if (dialogPanelAnimator)
    {
        dialogPanelAnimator->Play("DialogPanelAnimationExit");
    }
    auto done = [this, yes, answerNow, serial]
    {
        if (answerNow)
        {
            return;
        }
        if (serial != mDialogSerial)
        {
            // A newer dialog or loading screen took the overlay meanwhile: answer, hide nothing.
            if (callback)
            {
                auto fn = callback;
                fn(yes, false);
            }
            return;
        }
        ButtonCallback(yes);
    };
    FadeOutOverlay(std::move(done));
}

void Dialog::OnButtonYes()
{
    OnButton(true);
}

void Dialog::OnButtonNo()
{
    OnButton(false);
}

void Dialog::OnButton(bool yes)
{
    // A dialog takes one answer: a second tap while it fades out is dropped, because mAnswered
    // stays set until the next BeginShow.
    if (!_showingDialog || mAnswered)
    {
        return;
    }
    if (_keepDialog)
    {
        // A kept dialog stays up and may be answered again: it is the caller's to close.
        ButtonCallback(yes);
        return;
    }
    mAnswered = true;
    FadeOutThenAnswer(yes);
}

void Dialog::ButtonCallback(bool yes)
{
    // Hidden before the callback runs. The other way round, a dialog opened by the callback would
    // be refused as long as this one counts as showing, or be hidden right after it opened.
    if (!_keepDialog)
    {
        ForceHideDialog();
    }
    if (callback)
    {
        auto fn = callback; // the answer may show the next dialog, which replaces the callback
        // The second argument is false for an answer by button; CloseDialogWithCancelCallback
        // passes true there.
        fn(yes, false);
    }
}

// Fades the dialog out without reporting an answer. The showing flag stays set until the fade ends
// and ForceHideDialog runs, unless a newer screen has taken over by then.
void Dialog::HideDialog()
{
    engine::CancelInvoke(*this, kAutoClose);
    if (dialogPanelAnimator)
    {
        dialogPanelAnimator->Play("DialogPanelAnimationExit");
    }
    const std::uint64_t serial = mDialogSerial;
    auto done = [this, serial]
    {
        if (serial == mDialogSerial)
        {
            ForceHideDialog();
        }
    };
    FadeOutOverlay(std::move(done));
}

// Hides the dialog and the loading screen at once, with no fade and no callback. Toasts are left
// alone, and so are the serial numbers, so a fade-out already running still finishes its work,
// including a pending answer.
void Dialog::ForceHideDialog()
{
    engine::CancelInvoke(*this, kAutoClose);
    _showingLoading = false;
    _showingDialog = false;
    SetActive(dialogPanel, false);
    SetActive(okButton, false);
    SetActive(yesButton, false);
    SetActive(noButton, false);
    SetActive(loadingScreen, false);
}

void Dialog::CloseDialogWithCancelCallback(bool forceClose)
{
    // A button was pressed and its answer is given or on its way, so the cancel callback must not
    // report a second one.
    if (mAnswered)
    {
        // Already answered: it only goes away.
        if (forceClose)
        {
            ForceHideDialog();
        }
        return;
    }
    // Set before the dialog is hidden, since ForceHideDialog clears _showingDialog, and before the
    // fade, so that a button tapped meanwhile no longer counts.
    mAnswered = _showingDialog || mAnswered;
    if (forceClose)
    {
        ForceHideDialog();
    }
    else
    {
        HideDialog();
    }
    if (callback)
    {
        // Called right away, without waiting for the fade: false for the answer, true for
        // cancelled. The copy keeps the function alive if it replaces the stored callback while
        // running.
        auto fn = callback;
        fn(false, true);
    }
}

void Dialog::ShowLoading(const std::string& status, bool canCancel, std::function<void()> cancelCallback,
                         bool hideLoadingWheel)
{
    ForceHideDialog();
    // Both numbers go up because two kinds of fade may still be running: a dialog's, whose end
    // would hide the loading screen as well, and an earlier loading screen's.
    ++mDialogSerial;
    ++mLoadingSerial;
    // A cancel still waiting from the previous loading screen is dropped before the new callback
    // is stored, otherwise it would call the new one.
    engine::CancelInvoke(*this, kCancelLoading);
    cancelLoadingScreenCallback = std::move(cancelCallback);
    canCancelLoadingScreen = canCancel;
    _showingLoading = true;
    SetActive(loadingWheel, !hideLoadingWheel);
    // A cancellable loading screen is cancelled with the back key only.
    SetActive(cancelLoadingButton, false);
    SetText(loadingText, status);
    FadeIn(loadingScreenCanvasGroup,
           [this]
           {
               SetActive(loadingScreen, true);
               if (loadingWheelAnimator)
               {
                   loadingWheelAnimator->Play("LoadingWheel", engine::ClipLoop::Loop);
               }
           });
}

void Dialog::HideLoading()
{
    // The flags are cleared at once, not at the end of the fade, so a new loading screen can be
    // started in the meantime.
    _showingDialog = false;
    _showingLoading = false;
    const std::uint64_t serial = mLoadingSerial;
    auto done = [this, serial]
    {
        // Hidden at number 5 and shown again as number 6 during the fade, the loading screen
        // stays: the old fade's end finds 6 and returns.
        if (serial != mLoadingSerial)
        {
            return;
        }
        SetActive(loadingScreen, false);
        _showingLoading = false;
    };
    if (!loadingScreenCanvasGroup)
    {
        done();
        return;
    }
    engine::Object* target = &loadingScreenCanvasGroup->GetObject();
    engine::Tween::Cancel(target, engine::TweenKind::Alpha);
    engine::Tween::Alpha(target, 1.0f, 0.0f, TWEENSPEED).SetEase(engine::Ease::InCirc).OnComplete(done);
}

void Dialog::UpdateLoadingScreenText(const std::string& status)
{
    SetText(loadingText, status);
}

void Dialog::ShowToast(const std::string& message, float showDuration)
{
    SetText(toastText, message);
    FadeIn(toastScreenCanvasGroup, [this] { SetActive(toastScreen, true); });
    // The previous toast's timer is stopped so it cannot cut this one short. If a 3 second toast
    // is replaced after 2 seconds, the new one still gets its full time.
    engine::CancelInvoke(*this, kHideToast);
    engine::Invoke(*this, kHideToast, showDuration, [this] { HideToast(); });
}

void Dialog::HideToast()
{
    auto done = [this] { SetActive(toastScreen, false); };
    if (!toastScreenCanvasGroup)
    {
        done();
        return;
    }
    engine::Object* target = &toastScreenCanvasGroup->GetObject();
    engine::Tween::Cancel(target, engine::TweenKind::Alpha);
    engine::Tween::Alpha(target, 1.0f, 0.0f, TWEENSPEED).SetEase(engine::Ease::InCirc).OnComplete(done);
}

// Cancels the loading screen if that is allowed, and returns whether it did. A second press during
// the fade returns false, since HideLoading has already cleared _showingLoading.
bool Dialog::HandleBack()
{
    if (!_showingLoading || !canCancelLoadingScreen)
    {
        return false;
    }
    HideLoading();
    engine::CancelInvoke(*this, kCancelLoading);
    // The caller is told after TWEENSPEED, the length of the fade-out just started.
    engine::Invoke(*this, kCancelLoading, TWEENSPEED,
                   [this]
                   {
                       // Taken out and cleared before the call, so it runs once at most, and a
                       // loading screen shown from inside it keeps the callback it stores.
                       auto fn = std::move(cancelLoadingScreenCallback);
                       cancelLoadingScreenCallback = {};
                       if (fn)
                       {
                           fn();
                       }
                   });
    return true;
}

// ---- DialogBox --------------------------------------------------------------------------------

void DialogBox::OnCreated()
{
    mInst = engine::Ref<DialogBox>(this);
}

void DialogBox::OnDestroyed()
{
    // Only the current holder clears the reference. When a new scene's box is created before the
    // old one is destroyed, the new one stays reachable.
    if (mInst.Get() == this)
    {
        mInst.Reset();
    }
}

void DialogBox::OnCloned(const engine::CloneMap& map)
{
    mDialogTemplate = map.Remap(mDialogTemplate);
    mChild = map.Remap(mChild);
    mBox = map.Remap(mBox);
}

Dialog* DialogBox::messageBox()
{
    // The copy is made at the first request and again if the earlier one has been destroyed, as
    // long as there is a template.
    if (!mBox && mDialogTemplate)
    {
        engine::Object* copy = engine::Object::Instantiate(*mDialogTemplate, &GetObject());
        copy->SetActive(true);
        Dialog* dialog = copy->GetComponentInChildren<Dialog>(true);
        if (dialog == nullptr)
        {
            // No second try with a template that cannot work.
            engine::Object::Destroy(copy);
            mDialogTemplate.Reset();
            return nullptr;
        }
        mChild = engine::Ref<engine::Object>(copy);
        mBox = engine::Ref<Dialog>(dialog);
    }
    return mBox.Get();
}

Dialog* DialogBox::Box()
{
    DialogBox* inst = mInst.Get();
    // A box about to be destroyed counts as absent, so no copy is made beneath it. Callers have to
    // expect null.
    return inst != nullptr && !inst->IsPendingDestroy() ? inst->messageBox() : nullptr;
}

void DialogBox::Show(const std::string& title, const std::string& body, const std::string& ok,
                     Dialog::Callback callback, bool /*showNativeAd*/, bool autoClose, float closeDelay,
                     bool keepDialog)
{
    PlaySound(AudioClips::Slide);
    PlaySound(AudioClips::ButtonTap);
    Dialog* dialog = Box();
    // While a dialog is showing, the new one is dropped and its callback is never called. The test
    // comes before the callback is stored, so the visible dialog keeps its own.
    if (dialog == nullptr || dialog->showingDialogScreen())
    {
        return;
    }
    dialog->callback = std::move(callback);
    dialog->Show(title, body, ok, autoClose, keepDialog);
    // Only a dialog that is shown closes itself, and the next show or hide cancels it.
    if (autoClose)
    {
        // Scheduled after Show, because Show cancels any pending automatic close.
        dialog->ScheduleAutoClose(closeDelay);
    }
}

void DialogBox::Show(const std::string& title, const std::string& body, const std::string& yes,
                     const std::string& no, Dialog::Callback callback, bool /*showNativeAd*/,
                     bool showCancelButton, bool skipCallbackDelay, bool keepDialog)
{
    if (showingLoadingScreen())
    {
        HideLoadingScreen();
    }
    PlaySound(AudioClips::Slide);
    PlaySound(AudioClips::ButtonTap);
    Dialog* dialog = Box();
    if (dialog == nullptr || dialog->showingDialogScreen())
    {
        return;
    }
    dialog->callback = std::move(callback);
    dialog->Show(title, body, yes, no, showCancelButton, skipCallbackDelay, keepDialog);
}

void DialogBox::ShowLoadingScreen(const std::string& status, bool canCancel,
                                  std::function<void()> cancelCallback, bool /*showNativeAd*/,
                                  bool hideLoadingWheel)
{
    PlaySound(AudioClips::Slide);
    Dialog* dialog = Box();
    if (dialog == nullptr)
    {
        return;
    }
    // Only the text changes when a loading screen is already up: the first call's cancel callback
    // and its permission to cancel stay in force.
    if (dialog->showingLoadingScreen())
    {
        dialog->UpdateLoadingScreenText(status);
        return;
    }
    dialog->ForceHideDialog();
    dialog->ShowLoading(status, canCancel, std::move(cancelCallback), hideLoadingWheel);
}

void DialogBox::HideLoadingScreen()
{
    if (Dialog* dialog = Box())
    {
        dialog->HideLoading();
    }
}

std::string DialogBox::BreakLongToast(const std::string& message)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true)
    {
        // Splits at each single blank, so two blanks in a row give an empty word, which counts
        // below.
        const std::size_t blank = message.find(' ', start);
        words.push_back(
            message.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos)
        {
            break;
        }
        start = blank + 1;
    }
    // Up to 14 words come back unchanged. From 15 on, a line break goes in before the eighth word,
    // and each word is followed by a blank, so the result also ends in one.
    if (words.size() < 15)
    {
        return message;
    }
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        if (i == 7)
        {
            out += "\n";
        }
        out += words[i] + " ";
    }
    return out;
}

void DialogBox::ShowToastMessage(const std::string& message, float showDuration)
{
    const std::string text = BreakLongToast(message);
    PlaySound(AudioClips::Slide);
    if (Dialog* dialog = Box())
    {
        dialog->ShowToast(text, showDuration);
    }
}

void DialogBox::CloseDialogWithCancelCallback()
{
    Dialog* dialog = Box();
    // A kept dialog is not closed from here; ForceCloseDialogWithCancelCallback makes no such
    // exception.
    if (dialog == nullptr || dialog->keepDialog())
    {
        return;
    }
    if (dialog->showingDialogScreen())
    {
        dialog->CloseDialogWithCancelCallback(false);
    }
}

void DialogBox::ForceCloseDialogWithCancelCallback()
{
    if (Dialog* dialog = Box())
    {
        dialog->CloseDialogWithCancelCallback(true);
    }
}

// Hides whatever dialog or loading screen is up, whether or not it was shown with automatic
// closing, and calls no callback.
void DialogBox::HideDialogIfAutoCloseEnabled()
{
    if (Dialog* dialog = Box())
    {
        dialog->ForceHideDialog();
    }
}

bool DialogBox::showingDialog()
{
    // Even this question can create the copy of the template, because Box makes it on demand.
    Dialog* dialog = Box();
    return dialog != nullptr && dialog->showingDialogScreen();
}

bool DialogBox::showingLoadingScreen()
{
    Dialog* dialog = Box();
    return dialog != nullptr && dialog->showingLoadingScreen();
}
