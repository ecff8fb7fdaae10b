/*
 * Turns the whole app into something a test can tap, wait on and read. MenuRun resets the
 * process-wide state, builds a Runtime with a Driver on top and registers the scenes; a boot call
 * then loads the first scene. From there a test taps by object path, lets simulated seconds pass
 * and reads the result from the menu controller, the dialog box or the app's statics. Since those
 * statics are shared by the process, one run has to end before the next is built. What carries
 * over between launches is the data folder.
 */
#pragma once

// The app from its boot scene, headless, on a data folder of its own: the scenes the app
// registers, the real editions and scene files, the embedded account store and the recording ad
// networks. Restart() is the next launch on the same folder.

#include "common/GameSkins.h"
#include "common/LandvellConstants.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "platform/LocalNotifications.h"
#include "platform/ShareSheet.h"
#include "services/AdsManager.h"
#include "services/FreeCoinsNotification.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/AppScenes.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"
#include "ui/IntroScreenUIController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace introtest
{

constexpr int kOnlineEdition = 0;
constexpr int kOfflineEdition = 5;
// The prefixes end in a slash, so a child's name can be appended directly.
constexpr const char* kCanvas = "IntroScene/MenuCanvas/";
constexpr const char* kScreens = "IntroScene/MenuCanvas/Screens/";
constexpr const char* kWindows = "IntroScene/MenuCanvas/Windows/";

// A data folder of the case's own under the test process's fresh one.
inline std::filesystem::path CaseFolder(const std::string& name)
{
    // The root is fixed on the first call. Start() later points LANDVELL_DATA at the case's
    // folder, so reading it afresh would nest the folders: with /tmp/t at first, the second run
    // gets /tmp/t/menu-run-2, not /tmp/t/menu-run-1/menu-run-2.
    const char* base = std::getenv("LANDVELL_DATA");
    static std::string root = base != nullptr ? base : std::filesystem::temp_directory_path().string();
    static int serial = 0;
    std::filesystem::path folder =
        std::filesystem::path(root) / ("menu-" + name + "-" + std::to_string(++serial));
    // The serial starts at 1 again in a new process, so a folder of the same name may be left from
    // an earlier one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class MenuRun
{
  public:
    // An empty folder asks for a new one; a given folder is used uncleared, so its stored data
    // counts as an earlier launch's.
    explicit MenuRun(int edition, bool online = true, std::filesystem::path folder = {})
        : mEdition(edition), mOnline(online), mFolder(folder.empty() ? CaseFolder("run") : std::move(folder))
    {
        Start();
    }
    ~MenuRun() { Stop(); }
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    // The next launch on the same folder, with or without internet.
    void Restart(bool online = true)
    {
        // The old launch must be down before Start() resets the statics it was using.
        Stop();
        mOnline = online;
        Start();
    }

    // Boot, then the menu scene; stops at its first frame (the splash shows).
    void Boot()
    {
        rt->Scenes().LoadScene(AppScenes::kBootIndex);
        rt->Step(2);
        rt->StepSeconds(1.2);
    }
    // Boot and through the splash (2 s) to whatever comes next, tweens finished.
    void BootPastSplash()
    {
        Boot();
        // Outlasts the 2 s splash by a second, which is left for the tweens.
        rt->StepSeconds(3.0);
    }

    // Looked up on each call, because the controller goes with its scene on Play or Restart. The
    // checks below turn a missing menu into false.
    IntroScreenUIController* Menu() const
    {
        engine::Object* o = engine::Object::Find("IntroScene/Controller");
        return o != nullptr ? o->GetComponent<IntroScreenUIController>() : nullptr;
    }
    bool WindowOpen(UIWindows id) const
    {
        const UIWindow* w = Menu() != nullptr ? Menu()->GetWindow(id) : nullptr;
        return w != nullptr && w->IsActive();
    }
    bool AnyWindowOpen() const { return Menu() != nullptr && Menu()->IsAnyWindowOpen(); }
    bool ScreenShown(UIScreens id) const
    {
        const UIScreen* s = Menu() != nullptr ? Menu()->GetScreen(id) : nullptr;
        return s != nullptr && s->IsActive();
    }
    // Taps and lets the tap's tweens end.
    bool Tap(const std::string& path, double settle = 1.0)
    {
        const bool tapped = driver->Tap(path);
        // Time passes even when the tap missed, so check the returned flag where a miss would
        // matter.
        rt->StepSeconds(settle);
        return tapped;
    }
    void Back(double settle = 1.0)
    {
        driver->PressBack();
        rt->StepSeconds(settle);
    }
    void TypeInto(const std::string& fieldPath, const std::string& text)
    {
        engine::Object* field = engine::Object::Find(fieldPath);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(field, nullptr) << fieldPath;
        // Emptied first, so the new text replaces what an earlier attempt left; the tap then gives
        // the field the focus.
        field->GetComponent<engine::InputField>()->SetText("");
        driver->Tap(fieldPath);
        driver->Type(text);
    }
    std::string Label(const std::string& path) const { return driver->LabelPlainText(path); }

    bool DialogShows() const { return DialogBox::showingDialog(); }
    std::string DialogBody() const
    {
        // Reads the label without asking whether the dialog is up; DialogShows() answers that.
        const DialogBox* box = DialogBox::mInst.Get();
        return box != nullptr && box->mBox && box->mBox->body ? box->mBox->body->Text() : std::string();
    }
    std::string DialogTitle() const
    {
        const DialogBox* box = DialogBox::mInst.Get();
        return box != nullptr && box->mBox && box->mBox->title ? box->mBox->title->Text() : std::string();
    }
    std::string ToastText() const
    {
        const DialogBox* box = DialogBox::mInst.Get();
        // A hidden toast reads as empty, whatever text its label still holds.
        if (box == nullptr || !box->mBox || !box->mBox->toastScreen || !box->mBox->toastScreen->ActiveSelf())
        {
            return {};
        }
        return box->mBox->toastText ? box->mBox->toastText->Text() : std::string();
    }
    // Presses the shown dialog's first button (OK or yes) or its second (no).
    void Answer(bool yes)
    {
        const DialogBox* box = DialogBox::mInst.Get();
        ASSERT_TRUE(box != nullptr && box->mBox);
        const Dialog& d = *box->mBox;
        // With an active OK button the argument has no effect; yes or no counts for two-button
        // dialogs.
        const bool one = d.okButton && d.okButton->GetObject().ActiveInHierarchy();
        const auto& button = one ? d.okButton : (yes ? d.yesButton : d.noButton);
        ASSERT_TRUE(button);
        driver->Tap(button->GetObject());
        rt->StepSeconds(1.0);
    }

    const std::filesystem::path& Folder() const { return mFolder; }
    int Edition() const { return mEdition; }

    std::unique_ptr<engine::Runtime> rt;
    // Built on *rt and declared after it, so it is also destroyed before it.
    std::unique_ptr<engine::headless::Driver> driver;

  private:
    void Start()
    {
        // Set before the store is closed and the runtime built, so that what opens next finds this
        // folder.
        setenv("LANDVELL_DATA", mFolder.c_str(), 1);
        engine::App::Reset();
        engine::App::SetReachability(mOnline ? engine::Reachability::ViaLocalArea
                                             : engine::Reachability::NotReachable);
        engine::Prefs::Close();
        engine::Audio::UseBackend(std::make_unique<engine::NullAudioBackend>());
        // Statics outlive a Runtime within one process, so they are put back by hand to what a new
        // launch would find.
        PlayerProfile::ResetRun();
        Game::ResetRun();
        Game::tweeningUI = false;
        Game::didShowRateUsDialog = false;
        Game::showedKiwaAds = false;
        Game::admobPriority = -1;
        Game::admobBannerPriority = -1;
        Game::SetUIState(UIScreens::SplashScreen);
        FreeCoinsNotification::ResetRun();
        AdsManager::_rewardAdCallback = {};
        platform::ShareSheet::Device().Reset();
        platform::StorePages::Device().Reset();
        platform::LocalNotificationScheduler::Device().Reset();
        IntroScreenUIController::webGet = {};
        IntroScreenUIController::pictureDecoder = {};
        // The edition has to stand before the runtime is made and the scenes are registered for
        // it.
        LandvellConstants::UseEdition(mEdition);
        rt = std::make_unique<engine::Runtime>();
        driver = std::make_unique<engine::headless::Driver>(*rt);
        AppScenes::Register({mEdition, 1});
    }
    void Stop()
    {
        // The driver refers to the runtime, so it goes first.
        driver.reset();
        rt.reset();
        engine::Prefs::Close();
        PlayerProfile::ResetRun();
        PlayFabManager::frontEnd = {};
        QbxUiFramework::GameSkinData::Clear();
        LandvellConstants::ResetDefaults();
    }

    int mEdition;
    bool mOnline;
    std::filesystem::path mFolder;
};

} // namespace introtest
