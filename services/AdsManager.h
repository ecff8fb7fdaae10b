#pragma once

// The game's one gateway to advertising, over two networks: one bottom banner, interstitials,
// the exit interstitial and a rewarded video that pays the edition's reward coins, with a
// periodic notice of whether a video can be shown. Which network serves a request follows the
// title data's two priorities (Game::admobPriority, Game::admobBannerPriority).

#include "common/SingletonTemplate.h"
#include "engine/ui/Event.h"
#include "platform/AdNetworks.h"

#include <functional>
#include <string>

class AdsManager : public SingletonTemplate<AdsManager>
{
  public:
    using RewardAdCallback = std::function<void(bool completed, int amount)>;

    static inline engine::Event<bool> OnRewardAdLoadedEvent;
    // The one pending reward callback of the app; a new request replaces it.
    static inline RewardAdCallback _rewardAdCallback;

    // The networks' own test units, used when the edition asks for test ads.
    static constexpr const char* kTestBannerID = "test-banner";
    static constexpr const char* kTestInterstitialID = "test-interstitial";
    static constexpr const char* kTestRewardID = "test-rewarded";
    static constexpr float kRewardDeliveryDelay = 0.5f;

    void StartAdManager();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial(bool force);
    void ShowAndroidExitInterstitial();
    void ShowRewardVideo(RewardAdCallback callback);
    // A rewarded video whose coins are granted when the reward is earned, through the profile
    // store, exactly once; the callback only tells (a dialog, a toast).
    void ShowRewardVideoForCoins(RewardAdCallback tell);
    void DestoyAllAds();
    void RequestNativeAd() {}
    void ShowNativeAd() {}
    void HideNativeAd() {}
    static float DeviceDiagonalSizeInInches();

    bool rewardVideoReady() const;
    bool showingBannerAd() const { return _showingBannerAd; }
    bool adsEnabled() const { return _adsEnabled; }

    platform::FirstAdNetwork& FirstNetwork() { return *mFirst; }
    platform::SecondAdNetwork& SecondNetwork() { return *mSecond; }

  protected:
    void OnCreated() override;

  private:
    void Init();
    void RequestBanner();
    void StartBannerTask(bool showWhenLoaded);
    void RequestInterstitial();
    void RequestAndroidExitInterstitial();
    void RequestRewardBasedVideo();
    void CheckForRewardAd();
    void ShowSecondNetworkVideo();
    void DeliverReward(bool completed, int amount);
    static int DensityIndependentPixels(float pixels);

    engine::Ref<platform::FirstAdNetwork> mFirst;
    engine::Ref<platform::SecondAdNetwork> mSecond;
    platform::FirstAdNetwork::Handle _bannerView = 0;
    platform::FirstAdNetwork::Handle _interstitial = 0;
    platform::FirstAdNetwork::Handle _exitInterstitialAndroid = 0;
    bool _rewardBasedEventHandlersSet = false;
    bool _didInitializeAdsManager = false;
    bool _admobBannerLoaded = false;
    bool _showingBannerAd = false;
    bool _adsEnabled = true;
    bool _useTestAds = false;
    std::string _androidBannerID;
    std::string _androidInterstitialID;
    std::string _androidExitInterstitialID;
    std::string _androidRewardID;
};
