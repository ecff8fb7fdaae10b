/*
 * Loads and shows banners, interstitials and rewarded videos from two ad networks, turning to one
 * when the other has nothing ready. StartAdManager runs Init, which copies the ad ids and starts
 * both networks, and then the requests that depend on them. The show methods choose by readiness
 * and by a priority in Game, where 1 puts the first network ahead. Rewarded videos of both
 * networks end in DeliverReward, which hands the outcome to the one stored callback after a delay.
 */
#include "services/AdsManager.h"

#include "common/GameSkins.h"
#include "engine/App.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "services/PlayerProfile.h"
#include "ui/Game.h"

#include <cmath>

namespace
{

const QbxUiFramework::GameData& Edition()
{
    return QbxUiFramework::GameSkinData::CurrentGameData();
}

} // namespace

void AdsManager::OnCreated()
{
    SingletonTemplate<AdsManager>::OnCreated();
    // Only the singleton instance goes on; a second AdsManager stops here, before it can start the
    // networks again.
    if (!IsInstance())
    {
        return;
    }
    engine::Object& self = GetObject();
    // Networks already on the object are reused and missing ones added, so both references are set
    // before StartAdManager uses them.
    platform::FirstAdNetwork* first = self.GetComponent<platform::FirstAdNetwork>();
    platform::SecondAdNetwork* second = self.GetComponent<platform::SecondAdNetwork>();
    mFirst = engine::Ref<platform::FirstAdNetwork>(
        first != nullptr ? first : self.AddComponent<platform::FirstAdNetwork>());
    mSecond = engine::Ref<platform::SecondAdNetwork>(
        second != nullptr ? second : self.AddComponent<platform::SecondAdNetwork>());
    StartAdManager();
}

void AdsManager::StartAdManager()
{
    // Set on each call, so ads switched off by DestoyAllAds come back on here, while the setup
    // below runs just once.
    _adsEnabled = true;
    _useTestAds = Edition().useTestAds;
    if (_didInitializeAdsManager)
    {
        return;
    }
    _didInitializeAdsManager = true;
    // Init has to come first: the requests use the ids it copies and the networks it initializes.
    Init();
    RequestBanner();
    StartBannerTask(false);
    RequestInterstitial();
    RequestAndroidExitInterstitial();
    RequestRewardBasedVideo();
}

void AdsManager::Init()
{
    const QbxUiFramework::GameData& data = Edition();
    _androidBannerID = data.androidBannerID;
    _androidInterstitialID = data.androidInterstitialID;
    _androidExitInterstitialID = data.androidExitInterstitialID;
    _androidRewardID = data.androidRewardID;
    mFirst->Initialize(data.androidAdmobAppID);
    mFirst->SetiOSAppPauseOnBackground(true);
    mSecond->Initialize(data.secondAdNetworkAppIDAndroid, _useTestAds);
    mSecond->InitializeBanners(data.secondAdNetworkAppIDAndroid, _useTestAds);
    // Polls after 1 s and then every 2 s, so listeners also hear about the second network's
    // rewarded video.
    engine::InvokeRepeating(*this, "CheckForRewardAd", 1.0f, 2.0f, [this] { CheckForRewardAd(); });
}

void AdsManager::CheckForRewardAd()
{
    if (OnRewardAdLoadedEvent.ListenerCount() > 0)
    {
        OnRewardAdLoadedEvent.Invoke(rewardVideoReady());
    }
}

bool AdsManager::rewardVideoReady() const
{
    return (mFirst && mFirst->RewardedVideoLoaded()) || (mSecond && mSecond->IsReady("rewardedVideo"));
}

int AdsManager::DensityIndependentPixels(float pixels)
{
    const float dpi = engine::App::Screen().dpi;
    engine::Log::Info("Screen.dpi: " + std::to_string(dpi));
    // 160 dpi is the density at which 1 dp is 1 pixel: at 480 dpi, 300 pixels give 300 / 3 = 100.
    // The cast drops any fraction, and an unknown dpi of 0 leaves the pixel count as it is.
    return dpi > 0.0f ? static_cast<int>(pixels / (dpi / 160.0f)) : static_cast<int>(pixels);
}

float AdsManager::DeviceDiagonalSizeInInches()
{
    const engine::ScreenInfo& screen = engine::App::Screen();
    // 0 stands for an unknown size, not for a tiny screen. With a known density, 1080 x 1920 at
    // 480 dpi is 2.25 by 4 inches, a diagonal of about 4.59.
    if (screen.dpi <= 0.0f)
    {
        return 0.0f;
    }
    const float w = static_cast<float>(screen.width) / screen.dpi;
    const float h = static_cast<float>(screen.height) / screen.dpi;
    return std::sqrt(w * w + h * h);
}

void AdsManager::RequestBanner()
{
    if (!_adsEnabled || _bannerView != 0)
    {
        return;
    }
    const engine::ScreenInfo& screen = engine::App::Screen();
    // Falls back to the full width when no safe area is reported. A width of 1080 at a device
    // scale of 3 asks for 360.
    const float widthPixels =
        screen.safeArea.width > 0.0f ? screen.safeArea.width : static_cast<float>(screen.width);
    const int widthDp = static_cast<int>(widthPixels / mFirst->DeviceScale());
    // Below the visible area: the network draws the banner on the bottom edge.
    const int y = DensityIndependentPixels(static_cast<float>(screen.height) * 2.0f);
    engine::Log::Info("yDP: " + std::to_string(y));
    engine::Log::Info("Screen.height: " + std::to_string(screen.height));
    platform::FirstAdNetwork::Callbacks callbacks;
    callbacks.loaded = [this] { _admobBannerLoaded = true; };
    callbacks.failedToLoad = [this](const std::string&)
    {
        _admobBannerLoaded = false;
        // A failed load hands over to the second network, whose banner is shown as soon as it has
        // loaded.
        StartBannerTask(true);
    };
    _bannerView =
        mFirst->CreateBanner(_useTestAds ? kTestBannerID : _androidBannerID, widthDp, 0, y, callbacks);
    mFirst->LoadBanner(_bannerView);
    mFirst->ShowBanner(_bannerView);
}

void AdsManager::StartBannerTask(bool showWhenLoaded)
{
    // Separate names keep the startup and fallback polls apart: starting one does not cancel the
    // other, but does replace an earlier poll of its own kind.
    const std::string name = showWhenLoaded ? "FallbackBanner" : "StartupBanner";
    engine::CancelInvoke(*this, name);
    engine::InvokeRepeating(*this, name, 0.5f, 0.5f,
                            [this, name, showWhenLoaded]
                            {
                                // While the banner is not ready, the poll comes round again in 0.5
                                // s. Once it is, the poll cancels itself, so each task asks for
                                // one load.
                                if (!mSecond->IsReady("banner"))
                                {
                                    return;
                                }
                                engine::CancelInvoke(*this, name);
                                mSecond->SetBannerPosition(
                                    platform::SecondAdNetwork::BannerPosition::BottomCenter);
                                mSecond->LoadBanner("banner",
                                                    [this, showWhenLoaded](bool loaded)
                                                    {
                                                        if (showWhenLoaded && loaded)
                                                        {
                                                            mSecond->ShowBanner("banner");
                                                        }
                                                    });
                            });
}

void AdsManager::RequestInterstitial()
{
    if (!_adsEnabled)
    {
        return;
    }
    platform::FirstAdNetwork::Callbacks callbacks;
    // Closing the ad requests the next one, so _interstitial gets a new id after each showing.
    callbacks.closed = [this] { RequestInterstitial(); };
    _interstitial = mFirst->CreateInterstitial(_useTestAds ? kTestInterstitialID : _androidInterstitialID,
                                               std::move(callbacks));
    mFirst->LoadInterstitial(_interstitial);
}

void AdsManager::RequestAndroidExitInterstitial()
{
    if (!_adsEnabled)
    {
        return;
    }
    _exitInterstitialAndroid =
        mFirst->CreateInterstitial(_useTestAds ? kTestInterstitialID : _androidExitInterstitialID, {});
    mFirst->LoadInterstitial(_exitInterstitialAndroid);
}

void AdsManager::RequestRewardBasedVideo()
{
    if (!_adsEnabled)
    {
        return;
    }
    // The closed callback comes back through this method, so the flag keeps the handlers from
    // being set again on each reload.
    if (!_rewardBasedEventHandlersSet)
    {
        _rewardBasedEventHandlersSet = true;
        platform::FirstAdNetwork::RewardedCallbacks callbacks;
        callbacks.loaded = [this] { OnRewardAdLoadedEvent.Invoke(mFirst->RewardedVideoLoaded()); };
        callbacks.failedToLoad = [this](const std::string&)
        { OnRewardAdLoadedEvent.Invoke(mFirst->RewardedVideoLoaded()); };
        callbacks.rewarded = [this](const std::string&, int)
        { DeliverReward(true, Edition().rewardAdCoins); };
        callbacks.closed = [this]
        {
            // After a completed video this delivery finds the callback already taken by the
            // rewarded one and does nothing; it counts when the video was closed early. That
            // relies on the rewarded event arriving before closed.
            DeliverReward(false, 0);
            RequestRewardBasedVideo();
        };
        mFirst->SetRewardedCallbacks(std::move(callbacks));
    }
    mFirst->LoadRewardedVideo(_useTestAds ? kTestRewardID : _androidRewardID);
}

void AdsManager::DeliverReward(bool completed, int amount)
{
    engine::Invoke(*this, "DeliverReward", kRewardDeliveryDelay,
                   [completed, amount]
                   {
                       // Moved out and cleared before the call, so one callback hears one outcome,
                       // and it may start another reward video without its new callback being
                       // wiped.
                       RewardAdCallback callback = std::move(_rewardAdCallback);
                       _rewardAdCallback = {};
                       if (callback)
                       {
                           callback(completed, amount);
                       }
                   });
}

void AdsManager::ShowBanner()
{
    if (!_adsEnabled)
    {
        return;
    }
    _showingBannerAd = true;
    // Priority 1 prefers the first network's banner and turns to the second if the first has not
    // loaded; other values try the second first.
    if (Game::admobBannerPriority == 1)
    {
        if (_admobBannerLoaded)
        {
            mFirst->ShowBanner(_bannerView);
        }
        else
        {
            mFirst->HideBanner(_bannerView);
            mSecond->SetBannerPosition(platform::SecondAdNetwork::BannerPosition::BottomCenter);
            if (mSecond->BannerLoaded())
            {
                mSecond->ShowBanner("banner");
            }
        }
        return;
    }
    if (mSecond->BannerLoaded())
    {
        mFirst->HideBanner(_bannerView);
        mSecond->SetBannerPosition(platform::SecondAdNetwork::BannerPosition::BottomCenter);
        mSecond->ShowBanner("banner");
    }
    else
    {
        if (_admobBannerLoaded)
        {
            mFirst->ShowBanner(_bannerView);
        }
        mSecond->HideBanner();
    }
}

void AdsManager::HideBanner()
{
    if (!_adsEnabled)
    {
        return;
    }
    if (_bannerView != 0)
    {
        mFirst->HideBanner(_bannerView);
    }
    mSecond->HideBanner();
    _showingBannerAd = false;
}

void AdsManager::ShowSecondNetworkVideo()
{
    // Does nothing when no video is ready, which lets the show methods use it as their last
    // resort.
    if (mSecond->IsReady("video"))
    {
        mSecond->Show("video");
    }
}

void AdsManager::ShowInterstitial(bool force)
{
    if (!_adsEnabled)
    {
        return;
    }
    const bool firstReady = _interstitial != 0 && mFirst->InterstitialLoaded(_interstitial);
    // With force, only the second network is tried. Otherwise the preferred network wins if it is
    // ready: with priority 0 and just the first network ready, the priority tests fail and the
    // third branch shows the first network's ad.
    if (force)
    {
        ShowSecondNetworkVideo();
    }
    else if (Game::admobPriority == 1 && firstReady)
    {
        mFirst->ShowInterstitial(_interstitial);
    }
    else if (Game::admobPriority == 0 && mSecond->IsReady("video"))
    {
        ShowSecondNetworkVideo();
    }
    else if (firstReady)
    {
        mFirst->ShowInterstitial(_interstitial);
    }
    else
    {
        ShowSecondNetworkVideo();
    }
}

void AdsManager::ShowAndroidExitInterstitial()
{
    if (!_adsEnabled)
    {
        return;
    }
    const bool exitReady =
        _exitInterstitialAndroid != 0 && mFirst->InterstitialLoaded(_exitInterstitialAndroid);
    const bool firstReady = _interstitial != 0 && mFirst->InterstitialLoaded(_interstitial);
    if (Game::admobPriority == 1 && exitReady)
    {
        mFirst->ShowInterstitial(_exitInterstitialAndroid);
    }
    else if (Game::admobPriority == 0 && mSecond->IsReady("video"))
    {
        ShowSecondNetworkVideo();
    }
    else if (firstReady)
    {
        mFirst->ShowInterstitial(_interstitial);
    }
    else
    {
        ShowSecondNetworkVideo();
    }
}

void AdsManager::ShowRewardVideo(RewardAdCallback callback)
{
    // With ads off the callback is neither stored nor called, so a caller must not wait for it.
    if (!_adsEnabled)
    {
        return;
    }
    _rewardAdCallback = std::move(callback);
    auto showSecond = [this]
    {
        mSecond->Show("rewardedVideo",
                      [this](platform::SecondAdNetwork::ShowResult result)
                      {
                          // Any result other than Finished is delivered as not completed, with 0
                          // coins.
                          if (result == platform::SecondAdNetwork::ShowResult::Finished)
                          {
                              DeliverReward(true, Edition().rewardAdCoins);
                          }
                          else
                          {
                              DeliverReward(false, 0);
                          }
                      });
    };
    const bool firstLoaded = mFirst->RewardedVideoLoaded();
    const bool secondReady = mSecond->IsReady("rewardedVideo");
    if (Game::admobPriority == 1 && firstLoaded)
    {
        mFirst->ShowRewardedVideo();
    }
    else if (Game::admobPriority == 0 && secondReady)
    {
        showSecond();
    }
    else if (firstLoaded)
    {
        mFirst->ShowRewardedVideo();
    }
    else if (secondReady)
    {
        showSecond();
    }
    else if (OnRewardAdLoadedEvent.ListenerCount() > 0)
    {
        // Neither network has a video: the listeners are told so, and the callback is not called.
        OnRewardAdLoadedEvent.Invoke(false);
    }
}

void AdsManager::ShowRewardVideoForCoins(RewardAdCallback tell)
{
    ShowRewardVideo(
        [tell = std::move(tell)](bool completed, int amount)
        {
            // The coins are added before tell runs, so a caller that refreshes its display there
            // does so after the reward.
            if (completed && amount > 0)
            {
                PlayerProfile::AddCoins(amount);
            }
            if (tell)
            {
                tell(completed, amount);
            }
        });
}

void AdsManager::DestoyAllAds()
{
    // Must come before the flag is cleared, because HideBanner returns at once when ads are off.
    HideBanner();
    _adsEnabled = false;
}
