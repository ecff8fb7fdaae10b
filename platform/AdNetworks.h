#pragma once

// The two advertising networks as a device would run them, without a network: ads load after a
// short time on the engine clock when the network has fill, show when asked, and a rewarded
// video pays out only once it has played its whole length (the user may close it before). Every
// request is recorded as a line of text, so tests and tools can read what was asked.
//
// Both are components: their timers are the engine's delayed calls and die with the object.

#include "engine/Object.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform
{

struct AdTimings
{
    float loadSeconds = 1.0f;
    float interstitialSeconds = 5.0f;   // an interstitial closes itself after this long
    float rewardedVideoSeconds = 15.0f; // the whole video; the reward comes at its end
    float retrySeconds = 5.0f;          // the second network asks again for a placement without fill
};

// The first network: ad objects (banner views, interstitials, one shared rewarded video).
class FirstAdNetwork : public engine::Component
{
  public:
    using Handle = int;
    struct Callbacks
    {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failedToLoad;
        std::function<void()> closed;
    };

    AdTimings timings;

    void Initialize(const std::string& appId);
    bool IsInitialized() const { return mInitialized; }
    void SetiOSAppPauseOnBackground(bool pause);
    // Whether the network has ads to give; on by default. "banner", "interstitial", "rewarded".
    void SetFill(const std::string& format, bool fill);
    // Density-independent pixels per screen pixel.
    float DeviceScale() const { return mDeviceScale; }
    void SetDeviceScale(float scale) { mDeviceScale = scale > 0.0f ? scale : 1.0f; }

    // Banner views: created, then loaded; shown and hidden by handle.
    Handle CreateBanner(const std::string& unitId, int widthDp, int x, int y, Callbacks callbacks);
    void LoadBanner(Handle banner);
    void ShowBanner(Handle banner);
    void HideBanner(Handle banner);
    bool BannerLoaded(Handle banner) const;
    bool BannerShown(Handle banner) const;

    Handle CreateInterstitial(const std::string& unitId, Callbacks callbacks);
    void LoadInterstitial(Handle interstitial);
    bool InterstitialLoaded(Handle interstitial) const;
    void ShowInterstitial(Handle interstitial);

    // The shared rewarded video; its callbacks are set once and kept.
    struct RewardedCallbacks
    {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failedToLoad;
        std::function<void(const std::string& type, int amount)> rewarded;
        std::function<void()> closed;
    };
    void SetRewardedCallbacks(RewardedCallbacks callbacks) { mRewarded = std::move(callbacks); }
    void LoadRewardedVideo(const std::string& unitId);
    bool RewardedVideoLoaded() const { return mRewardedLoaded; }
    void ShowRewardedVideo();

    // The user closes the full-screen ad that shows (a video before its end earns nothing).
    void CloseShowingAd();
    bool ShowingFullScreen() const { return mShowing != Showing::None; }

    const std::vector<std::string>& Calls() const { return mCalls; }

  private:
    struct Ad
    {
        std::string unitId;
        bool loaded = false;
        bool shown = false;
        Callbacks callbacks;
    };
    enum class Showing
    {
        None,
        Interstitial,
        Rewarded,
    };

    bool HasFill(const std::string& format) const;
    void Record(std::string line) { mCalls.push_back(std::move(line)); }
    void Load(Handle handle, const std::string& format);
    void FinishShowing(bool rewarded);

    bool mInitialized = false;
    float mDeviceScale = 2.75f;
    std::map<std::string, bool> mFill;
    std::map<Handle, Ad> mAds;
    Handle mNextHandle = 1;
    RewardedCallbacks mRewarded;
    bool mRewardedLoaded = false;
    bool mRewardedLoading = false;
    Showing mShowing = Showing::None;
    Handle mShowingHandle = 0;
    std::vector<std::string> mCalls;
};

// The second network: named placements that load by themselves once initialised.
class SecondAdNetwork : public engine::Component
{
  public:
    enum class ShowResult
    {
        Finished,
        Skipped,
        Failed,
    };
    enum class BannerPosition
    {
        TopCenter,
        BottomCenter,
    };

    AdTimings timings;

    void Initialize(const std::string& gameId, bool testMode);
    void InitializeBanners(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return mInitialized; }
    void SetFill(const std::string& placement, bool fill);

    bool IsReady(const std::string& placement) const;
    void Show(const std::string& placement, std::function<void(ShowResult)> finished = {});
    // The user skips the full-screen placement that shows.
    void SkipShowingAd();
    bool ShowingFullScreen() const { return !mShowing.empty(); }

    void SetBannerPosition(BannerPosition position);
    void LoadBanner(const std::string& placement, std::function<void(bool loaded)> done = {});
    bool BannerLoaded() const { return mBannerLoaded; }
    void ShowBanner(const std::string& placement);
    void HideBanner();
    bool BannerShown() const { return mBannerShown; }

    const std::vector<std::string>& Calls() const { return mCalls; }

  private:
    bool HasFill(const std::string& placement) const;
    void Prepare(const std::string& placement);
    void Record(std::string line) { mCalls.push_back(std::move(line)); }
    void Finish(ShowResult result);

    bool mInitialized = false;
    std::map<std::string, bool> mFill;
    std::map<std::string, bool> mReady;
    std::string mShowing;
    std::function<void(ShowResult)> mFinished;
    bool mBannerLoaded = false;
    bool mBannerShown = false;
    std::vector<std::string> mCalls;
};

} // namespace platform
