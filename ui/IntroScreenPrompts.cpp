// The main menu's prompts and offers: rate-us, coins for a video, the wheel's entry, news, the
// cross-promotion window, more games and sharing.
#include "common/EnumNames.h"
#include "common/ExtensionUtils.h"
#include "common/GameSkins.h"
#include "engine/App.h"
#include "engine/Invoke.h"
#include "engine/Json.h"
#include "platform/ShareSheet.h"
#include "services/AchievementsHandler.h"
#include "services/AdsManager.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"
#include "ui/IntroScreenUIController.h"

#include <nlohmann/json.hpp>

namespace
{
// Without an account service the event is dropped, so callers need no null test of their own.
void LogEvent(GameEvents event, EventBody body)
{
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        account->LogEvent(event, body);
    }
}

// Used as the title of the rating dialogs. An empty application name falls back to the title of
// the current skin.
std::string ProductName()
{
    const std::string& name = engine::App::ProductName();
    return name.empty() ? QbxUiFramework::GameSkinData::CurrentGameData().gameTitle : name;
}

// Only absolute http and https links are fetched, and answers are read as text of bounded size.
bool FetchableUrl(const std::string& url)
{
    return engine::App::IsOpenableUrl(url);
}

// Neither host ends in a slash; the callers add paths that begin with one.
constexpr const char* kStoreHost = "https://play.store.example";
constexpr const char* kLookupHost = "https://apps.lookup.example";
} // namespace

// ---- rate-us ------------------------------------------------------------------------------------

void IntroScreenUIController::Rate()
{
    // ContinueToMainMenu schedules this three seconds after the menu is shown, so a window may be
    // open by now. Leaving here does not set didShowRateUsDialog, so a later return to the menu
    // can still ask.
    if (IsAnyWindowOpen())
    {
        return;
    }
    const int n = PlayerPreference::launchCount();
    // Every twentieth launch forgets a "no" to the enjoyment question, so that it can be put
    // again. This applies only to a player who was asked, is not marked as enjoying the game and
    // has not rated it.
    if (n >= 2 && n % 20 == 0 && PlayerPreference::askedOnceIfEnjoyingTheGame() &&
        !PlayerPreference::didRate() && !PlayerPreference::enjoyingTheGame())
    {
        PlayerPreference::askedOnceIfEnjoyingTheGame(false);
    }
    // Prompts are due on launches 5, 10, 15 and so on. The n < 2 test matters for 0, which is also
    // divisible by 5. The reset above runs first, so launch 20 can both forget the old answer and
    // ask again.
    if (n < 2 || n % 5 != 0 || !Game::isConnectedToInternet() || PlayerPreference::didRate())
    {
        return;
    }
    if (Game::didShowRateUsDialog)
    {
        return;
    }
    // Set before either dialog is chosen, so the menu offers this prompt at most once while the
    // flag stays set, even if the player returns to it several times.
    Game::didShowRateUsDialog = true;
    // Someone never asked gets the enjoyment question. Someone who said yes earlier goes straight
    // to the rating request below, and someone who said no gets neither dialog.
    if (!PlayerPreference::enjoyingTheGame() && !PlayerPreference::askedOnceIfEnjoyingTheGame())
    {
        engine::Ref<IntroScreenUIController> self(this);
        DialogBox::Show(
            ProductName(), Game::GetLocTxt(LKeys::AREYOUENJOYING), Game::GetLocTxt(LKeys::YES),
            Game::GetLocTxt(LKeys::NO),
            [self](bool yes, bool)
            {
                // Both answers count as having been asked. These preferences are stored even if
                // the menu is gone by then; only the follow-up needs it.
                PlayerPreference::askedOnceIfEnjoyingTheGame(true);
                PlayerPreference::enjoyingTheGame(yes);
                LogEvent(GameEvents::EnjoyingTheGame, EventBody("enjoying", yes));
                if (yes && self)
                {
                    // A yes leads to the rating request one second later instead of from within
                    // the callback of the first dialog.
                    engine::Invoke(*self, kRateRequestCall, 1.0f,
                                   [self]
                                   {
                                       if (self)
                                       {
                                           self->ShowRateUsRequestDialog();
                                       }
                                   });
                }
            },
            false, false, false, false);
        return;
    }
    if (PlayerPreference::enjoyingTheGame())
    {
        ShowRateUsRequestDialog();
    }
}

// Choosing "later" only logs the answer. The didRate flag stays unset, so another fifth launch can
// bring the request back.
void IntroScreenUIController::ShowRateUsRequestDialog()
{
    engine::Ref<IntroScreenUIController> self(this);
    DialogBox::Show(
        ProductName(), Game::GetLocTxt(LKeys::RATEUSREQUEST), Game::GetLocTxt(LKeys::RATENOW),
        Game::GetLocTxt(LKeys::LATER),
        [self](bool yes, bool)
        {
            LogEvent(GameEvents::RateUs, EventBody("RateUs", yes ? "True" : "False"));
            if (yes && self)
            {
                self->RateNow();
            }
        },
        false, false, false, false);
}

void IntroScreenUIController::RateNow()
{
    if (!CheckIfConnectedToInternet(true, {}))
    {
        return;
    }
    // Recorded when the store page is opened, since the code gets no word of whether a rating was
    // given. From then on Rate returns early on every launch.
    PlayerPreference::didRate(true);
    platform::StorePages::Device().OpenStorePage(engine::App::Identifier());
}

// ---- coins for a video --------------------------------------------------------------------------

void IntroScreenUIController::ToggleRewardAdReadyFlash(const std::string& sequence, engine::ClipLoop loop,
                                                       bool rewind)
{
    if (freeChipsAnimation)
    {
        freeChipsAnimation->Play(sequence, loop, rewind);
    }
}

// Serves both as the listener for ad loading and as a direct call from ContinueToMainMenu. An ad
// that loads while another screen is up is ignored here; the menu asks the ads service again when
// it is shown.
void IntroScreenUIController::OnRewardAdLoaded(bool loaded)
{
    if (Game::uiScreen() != UIScreens::MainMenuScreen)
    {
        return;
    }
    // The enabled animation needs both a loaded ad and a connection, so an ad that was loaded
    // before the connection dropped still shows as disabled.
    ToggleRewardAdReadyFlash(loaded && Game::isConnectedToInternet() ? REWARDADENABLEDKEY
                                                                     : REWARDADDISABLEDKEY,
                             engine::ClipLoop::Loop, false);
}

// Being offline and having no video ready both end at the last line, which plays the disabled
// animation. Only a started video leaves earlier.
void IntroScreenUIController::ShowRewardAd()
{
    AdsManager* ads = AdsManager::instance.Get();
    if (CheckIfConnectedToInternet(true, {}))
    {
        PlayTap();
        if (ads != nullptr && ads->rewardVideoReady())
        {
            engine::Ref<IntroScreenUIController> self(this);
            // The coins are granted by the ads service the moment the reward is earned; the alert
            // only tells, so closing it (or never closing it) changes nothing.
            ads->ShowRewardVideoForCoins(
                [self](bool completed, int reward)
                {
                    // A video that was not completed brings no message and leaves the animation as
                    // it was.
                    if (!completed)
                    {
                        return;
                    }
                    // For a reward of 50 the first line is the translated "you got" text, then 50,
                    // then the coins word and a full stop; the invitation to watch again follows
                    // on the next line.
                    const std::string body = Game::GetLocTxt(LKeys::YOUGOT) + " " + std::to_string(reward) +
                                             " " + Game::GetLocTxt(LKeys::COINS) + ".\n " +
                                             Game::GetLocTxt(LKeys::WATCHGAINANDGETMOREREAWRDS);
                    DialogBox::Show(Game::GetLocTxt(LKeys::FREECOINS), body, Game::GetLocTxt(LKeys::OK), {},
                                    false, false, 2.0f, false);
                    if (self)
                    {
                        // The service is looked up again because the callback runs later than the
                        // pointer above was fetched. Whether another video is ready is also asked
                        // anew.
                        const AdsManager* now = AdsManager::instance.Get();
                        self->ToggleRewardAdReadyFlash(now != nullptr && now->rewardVideoReady()
                                                           ? REWARDADENABLEDKEY
                                                           : REWARDADDISABLEDKEY,
                                                       engine::ClipLoop::Loop, false);
                    }
                });
            // Leaves before the last line, which would otherwise mark the offer as disabled while
            // the video is running.
            return;
        }
    }
    ToggleRewardAdReadyFlash(REWARDADDISABLEDKEY, engine::ClipLoop::Loop, false);
}

// ---- wheel and news -----------------------------------------------------------------------------

void IntroScreenUIController::ShowFreeRewardWindow()
{
    if (!CheckIfConnectedToInternet(true, {}) || !CheckIfLoggedInToCurrentSession(true, {}))
    {
        return;
    }
    PlayTap();
    ShowWindow(UIWindows::DailyRewardWindow, {}, false);
    // Init runs on each opening that passes the checks, after the window has been asked to show.
    if (freeRewardManager)
    {
        freeRewardManager->Init();
    }
}

// Puts up the loading screen, then the window, and starts the fetch from the window's callback. A
// successful answer fills the labels and takes the loading screen away.
void IntroScreenUIController::ShowTitleNewsWindow()
{
    if (!CheckIfConnectedToInternet(true, {}) || !CheckIfLoggedInToCurrentSession(true, {}))
    {
        return;
    }
    engine::Ref<IntroScreenUIController> self(this);
    DialogBox::ShowLoadingScreen(
        Game::GetLocTxt(LKeys::FETCHINGNEWS), true,
        [self]
        {
            if (self)
            {
                self->HideWindow(UIWindows::TitleNewsWindow, {});
            }
        },
        false, false);
    // Gives each opening its own number, which the fetch callback carries along. If opening 4 is
    // followed by opening 5 before the first answer arrives, that answer still holds 4, no longer
    // matches and is dropped.
    const int serial = ++mNewsSerial;
    ShowWindow(
        UIWindows::TitleNewsWindow,
        [self, serial]
        {
            if (!self)
            {
                return;
            }
            // Removes the text of an earlier opening, so old news is not shown as new while the
            // fetch runs.
            SetLabelText(self->titleNewsTitleText, "");
            SetLabelText(self->titleNewsBodyText, "");
            PlayFabManager* account = PlayFabManager::instance.Get();
            if (account == nullptr)
            {
                return;
            }
            account->FetchTitleNews(
                [self, serial](bool success, const std::string& title, const std::string& body)
                {
                    // An answer for an earlier opening of the window finds it gone or reopened.
                    if (!self || serial != self->mNewsSerial)
                    {
                        return;
                    }
                    if (success)
                    {
                        // The labels are filled before the loading screen is hidden, so the window
                        // is not uncovered empty.
                        SetLabelText(self->titleNewsTitleText, title);
                        SetLabelText(self->titleNewsBodyText, body);
                        DialogBox::HideLoadingScreen();
                        return;
                    }
                    DialogBox::Show(
                        Game::GetLocTxt(LKeys::ALERT), Game::GetLocTxt(LKeys::NONEWS),
                        Game::GetLocTxt(LKeys::OK),
                        [self](bool, bool)
                        {
                            if (self)
                            {
                                self->HideWindow(UIWindows::TitleNewsWindow, {});
                            }
                        },
                        false, false, 2.0f, false);
                });
        },
        false);
}

// ---- cross-promotion ----------------------------------------------------------------------------

void IntroScreenUIController::CheckForKiwaAds()
{
    const int n = PlayerPreference::launchCount();
    // Due on launches 7, 14, 21 and so on. Since 0 is divisible by 7 as well, the n < 2 test keeps
    // it out.
    if (n < 2 || n % 7 != 0 || !Game::isConnectedToInternet())
    {
        return;
    }
    if (Game::showedKiwaAds)
    {
        return;
    }
    // Used up even when the feed turns out empty, so a further setup result does not try again
    // while the flag stays set.
    Game::showedKiwaAds = true;
    // Allows one visit through the button; OnVisitKiwaAdsButtonTap takes it back on the first tap.
    mKiwaArmed = true;
    const PlayFabManager* account = PlayFabManager::instance.Get();
    if (account != nullptr && !account->crossPromotionDataJSON().empty())
    {
        FetchKiwaAdData();
    }
}

// Works in stages, each of which can end it quietly: parse the feed, see that showad is on, fetch
// the picture, decode it, and only then open the window.
void IntroScreenUIController::FetchKiwaAdData()
{
    const PlayFabManager* account = PlayFabManager::instance.Get();
    if (account == nullptr)
    {
        return;
    }
    // The false turns off exceptions. Malformed text then yields a discarded value, which is not
    // an object and is caught by the next test.
    const nlohmann::json feed = nlohmann::json::parse(account->crossPromotionDataJSON(), nullptr, false);
    if (!feed.is_object())
    {
        return;
    }
    // A missing key or a value of another type reads as an empty string. Asking for a string from,
    // say, a number would throw.
    const auto text = [&feed](const char* key)
    {
        const auto it = feed.find(key);
        return it != feed.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    downloadURL = text("androidappurl");
    const std::string picture = text("picurl");
    const auto show = feed.find("showad");
    // Only a real JSON true turns the window on. The text "true" or the number 1 does not.
    if (show == feed.end() || !show->is_boolean() || !show->get<bool>())
    {
        return;
    }
    if (!FetchableUrl(picture) || !webGet)
    {
        return;
    }
    engine::Ref<IntroScreenUIController> self(this);
    webGet(picture,
           [self](bool ok, int status, const std::string& bytes)
           {
               // Any status from 200 to 299 is accepted. The size limit is tested before the
               // decoder sees the bytes.
               if (!self || !ok || status < 200 || status >= 300 || bytes.size() > kMaxPictureBytes)
               {
                   return;
               }
               // With no decoder installed the sprite name is empty, which ends the attempt just
               // as a failed decode does.
               const std::string sprite = pictureDecoder ? pictureDecoder(bytes) : std::string();
               if (sprite.empty())
               {
                   return;
               }
               if (self->adBannerImage)
               {
                   self->adBannerImage->SetSprite(sprite);
               }
               // The player may have opened something while the picture was loading. The banner
               // keeps its new sprite, but the window does not open on top of another window, a
               // dialog or the loading screen, nor without a link to visit.
               if (self->IsAnyWindowOpen() || DialogBox::showingDialog() ||
                   DialogBox::showingLoadingScreen() || self->downloadURL.empty())
               {
                   return;
               }
               LogEvent(GameEvents::ShowKiwaAdLink, EventBody("ShowKiwaAdLink", self->downloadURL));
               self->ShowWindow(UIWindows::KiwaAdsWindow, {}, false);
           });
}

void IntroScreenUIController::OnVisitKiwaAdsButtonTap()
{
    if (!mKiwaArmed)
    {
        return;
    }
    // Disarmed before the link is opened. The listener stays on the button, so without this a
    // second tap would log and open the link again.
    mKiwaArmed = false;
    LogEvent(GameEvents::VisitKiwaAdLink, EventBody("VisitKiwaAdLink", downloadURL));
    engine::App::OpenUrl(downloadURL);
    HideWindow(UIWindows::KiwaAdsWindow, {});
}

// ---- more games ---------------------------------------------------------------------------------

void IntroScreenUIController::ShowMoreGamesWindow()
{
    if (!CheckIfConnectedToInternet(true, {}))
    {
        return;
    }
    const auto& data = QbxUiFramework::GameSkinData::CurrentGameData();
    // The enum value's name becomes part of the path: a name of "dev" with the ID 42 would give
    // "/store/apps/dev?id=42" after the host.
    const std::string link = std::string(kStoreHost) + "/store/apps/" +
                             std::string(EnumNames::Name(data.baseGoogleLink)) +
                             "?id=" + data.androidDeveloperID;
    engine::App::OpenUrl(link);
}

// With openLink false, as InitApp calls it, the answer only fills iosDeveloperUrl. With true the
// link found is opened as well.
void IntroScreenUIController::GetIosMoreGamesURL(bool openLink)
{
    if (!webGet)
    {
        return;
    }
    const std::string url =
        std::string(kLookupHost) + "/lookup?id=" + QbxUiFramework::GameSkinData::CurrentGameData().iosAPPID;
    engine::Ref<IntroScreenUIController> self(this);
    webGet(url,
           [self, openLink](bool ok, int status, const std::string& body)
           {
               // The limit set for pictures also bounds this text answer.
               if (!self || !ok || status < 200 || status >= 300 || body.size() > kMaxPictureBytes)
               {
                   return;
               }
               const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
               if (!answer.is_object())
               {
                   return;
               }
               // Only the first result is read. If any part of the expected shape is absent this
               // stays empty, and the empty value then replaces what iosDeveloperUrl held before.
               std::string found;
               const auto results = answer.find("results");
               if (results != answer.end() && results->is_array() && !results->empty() &&
                   results->front().is_object())
               {
                   const auto url = results->front().find("artistViewUrl");
                   if (url != results->front().end() && url->is_string())
                   {
                       found = url->get<std::string>();
                   }
               }
               self->iosDeveloperUrl = found;
               if (openLink && ExtensionUtils::IsValidURL(found))
               {
                   engine::App::OpenUrl(found);
               }
           });
}

// ---- sharing ------------------------------------------------------------------------------------

void IntroScreenUIController::ShareTheGame()
{
    if (!CheckIfConnectedToInternet(true, {}))
    {
        return;
    }
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        if (AchievementsHandler* handler = account->achievements.Get())
        {
            // Counted when sharing is asked for, before the share sheet opens, so cancelling the
            // sheet does not take the step back.
            handler->IncrementAchievement("sharewithfriends", 1);
        }
    }
    LogEvent(GameEvents::ShareGame, EventBody("ShareGame", "true"));
    const std::string title = QbxUiFramework::GameSkinData::CurrentGameData().gameTitle;
    const PlayFabManager* account = PlayFabManager::instance.Get();
    // Without an account service the list of platforms is empty and the message goes out without
    // it.
    const std::string platforms =
        account != nullptr ? account->shareUrlAvailablePlatformsMessage() : std::string();
    platform::ShareSheet::Device().ShareText("Hi there,\n    I want to play " + title +
                                                 " with you! \n Please download and install the game\n" +
                                                 platforms + " \n\n Thanks.",
                                             "I want to play " + title + " with you");
}

// Unlike ShareTheGame this neither logs an event nor counts towards the achievement. The room code
// is read from Game::roomName at the moment of the tap, so the room must have its name by then.
void IntroScreenUIController::SharePrivateRoomCode()
{
    if (!CheckIfConnectedToInternet(true, {}))
    {
        return;
    }
    const std::string title = QbxUiFramework::GameSkinData::CurrentGameData().gameTitle;
    const PlayFabManager* account = PlayFabManager::instance.Get();
    const std::string platforms =
        account != nullptr ? account->shareUrlAvailablePlatformsMessage() : std::string();
    platform::ShareSheet::Device().ShareText(
        "Hi,\n    I want to play " + title + " with you!\n Please download and install the game\n" +
            platforms +
            "\n\nAfter installing the game, tap on Play with Friends button and tap Join button and enter "
            "this Room "
            "code: " +
            Game::roomName + "\n\nThanks.",
        PlayerProfile::playerName() + " wants to play " + title + " with you");
}
