#pragma once

// The one modal overlay of a scene: a dialog with one or two buttons, a loading screen and a
// toast. Callers never hold it; they go through DialogBox's static operations, which make the
// overlay from its template the first time it is needed.

#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "ui/UIFramework.h"

#include <cstdint>
#include <functional>
#include <string>

class Dialog : public engine::Cloneable<Dialog>
{
  public:
    // (response, didCancel): (true, false) for OK or yes, (false, false) for no, (false, true)
    // for a cancel.
    using Callback = std::function<void(bool response, bool didCancel)>;

    static constexpr float TWEENSPEED = 0.5f;

    Callback callback;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> body;
    engine::Ref<QbxUiFramework::UIButton> okButton;
    engine::Ref<QbxUiFramework::UIButton> yesButton;
    engine::Ref<QbxUiFramework::UIButton> noButton;
    engine::Ref<engine::Label> okButtonText;
    engine::Ref<engine::Label> yesButtonText;
    engine::Ref<engine::Label> noButtonText;
    engine::Ref<engine::Object> loadingScreen;
    engine::Ref<engine::Object> toastScreen;
    engine::Ref<engine::Label> loadingText;
    engine::Ref<engine::Label> toastText;
    engine::Ref<engine::Object> dialogPanel;
    engine::Ref<engine::Object> cancelButton;
    engine::Ref<engine::CanvasGroup> loadingScreenCanvasGroup;
    engine::Ref<engine::CanvasGroup> dialogScreenCanvasGroup;
    engine::Ref<engine::CanvasGroup> toastScreenCanvasGroup;
    engine::Ref<engine::ClipPlayer> dialogPanelAnimator;
    engine::Ref<engine::ClipPlayer> loadingWheelAnimator;
    engine::Ref<engine::Object> loadingWheel;
    engine::Ref<QbxUiFramework::UIButton> cancelLoadingButton;
    bool _showingDialog = false;
    bool skipCallbackDelay = false;
    bool _showingLoading = false;
    bool canCancelLoadingScreen = false;
    std::function<void()> cancelLoadingScreenCallback;
    engine::Ref<engine::Object> dialogPanelAnimatorRect;
    bool _keepDialog = false;

    bool showingDialogScreen() const { return _showingDialog; }
    bool showingLoadingScreen() const { return _showingLoading; }
    bool keepDialog() const { return _keepDialog; }
    // The dialog now shown has given its answer; buttons and cancels wait for the next show.
    bool answered() const { return mAnswered; }

    void Show(const std::string& titleText, const std::string& bodyText, const std::string& ok,
              bool autoClose, bool keep);
    void Show(const std::string& titleText, const std::string& bodyText, const std::string& yes,
              const std::string& no, bool showCancelButton, bool skipDelay, bool keep);
    void OnButtonYes();
    void OnButtonNo();
    void ButtonCallback(bool yes);
    void HideDialog();
    void ForceHideDialog();
    void CloseDialogWithCancelCallback(bool forceClose);
    void ShowLoading(const std::string& status, bool canCancel, std::function<void()> cancelCallback,
                     bool hideLoadingWheel);
    void HideLoading();
    void UpdateLoadingScreenText(const std::string& status);
    void ShowToast(const std::string& message, float showDuration);
    void HideToast();
    // True when the back press was used (a cancellable loading screen).
    bool HandleBack();
    // The auto-close of a one-button dialog, cancelled by the next show or hide.
    void ScheduleAutoClose(float delay);

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Tick() override;

  private:
    void BeginShow();
    void FadeIn(const engine::Ref<engine::CanvasGroup>& group, std::function<void()> onStart);
    // Either button: the first answer of a show counts, later presses are ignored.
    void OnButton(bool yes);
    void FadeOutThenAnswer(bool yes);
    // Fades the overlay out, then runs done (at once without an overlay).
    void FadeOutOverlay(std::function<void()> done);
    void Wire(const engine::Ref<QbxUiFramework::UIButton>& button, engine::ListenerId& id,
              std::function<void()> fn);
    void Unwire(const engine::Ref<QbxUiFramework::UIButton>& button, engine::ListenerId& id);
    void SetActive(const engine::Ref<engine::Object>& object, bool active);
    template <class W> void SetActive(const engine::Ref<W>& widget, bool active)
    {
        if (widget)
        {
            widget->GetObject().SetActive(active);
        }
    }

    bool mAnswered = false;
    // Bumped by every dialog or loading screen shown, so a fade of an older one that ends later
    // hides nothing of the newer.
    std::uint64_t mDialogSerial = 0;
    std::uint64_t mLoadingSerial = 0;
    engine::ListenerId mOkId = 0;
    engine::ListenerId mYesId = 0;
    engine::ListenerId mNoId = 0;
    engine::ListenerId mCancelLoadingId = 0;
};

class DialogBox : public engine::Cloneable<DialogBox>
{
  public:
    // The scene's DialogBox; reads as none once its object goes.
    static inline engine::Ref<DialogBox> mInst;

    // The overlay template, set in the scene.
    engine::Ref<engine::Object> mDialogTemplate;
    engine::Ref<engine::Object> mChild;
    engine::Ref<Dialog> mBox;

    // The overlay, made from the template on first use; none without a usable template.
    Dialog* messageBox();

    static void Show(const std::string& title, const std::string& body, const std::string& ok,
                     Dialog::Callback callback = {}, bool showNativeAd = false, bool autoClose = false,
                     float closeDelay = 2.0f, bool keepDialog = false);
    static void Show(const std::string& title, const std::string& body, const std::string& yes,
                     const std::string& no, Dialog::Callback callback, bool showNativeAd,
                     bool showCancelButton, bool skipCallbackDelay, bool keepDialog);
    static void ShowLoadingScreen(const std::string& status, bool canCancel = false,
                                  std::function<void()> cancelCallback = {}, bool showNativeAd = false,
                                  bool hideLoadingWheel = false);
    static void HideLoadingScreen();
    static void ShowToastMessage(const std::string& message, float showDuration = 2.0f);
    static void CloseDialogWithCancelCallback();
    static void ForceCloseDialogWithCancelCallback();
    static void HideDialogIfAutoCloseEnabled();
    static bool showingDialog();
    static bool showingLoadingScreen();

    // Messages of 15 words or more are set on two lines, broken before the eighth word.
    static std::string BreakLongToast(const std::string& message);

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    static Dialog* Box();
};
