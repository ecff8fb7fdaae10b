/*
 * Simulates two ad networks on engine timers, keeping a text record of the requests made to them.
 * In both, a load waits loadSeconds and then asks HasFill whether an ad came. A full-screen show
 * takes a loaded ad, marks it as showing and starts the "FullScreenEnds" timer, and either that
 * timer or the user's close or skip leads to one finishing method. The finishing method clears the
 * showing state first and calls the handlers after. The first network leaves each new load to the
 * caller, while the second prepares its placements again by itself.
 */
#include "platform/AdNetworks.h"

#include "engine/Invoke.h"

#include <utility>

namespace platform
{

// ---- first network ----

void FirstAdNetwork::Initialize(const std::string& appId)
{
    Record("Initialize " + appId);
    mInitialized = true;
}

void FirstAdNetwork::SetiOSAppPauseOnBackground(bool pause)
{
    // The std::string wrapper is needed: both sides would otherwise be plain character pointers,
    // which cannot be added.
    Record(std::string("SetiOSAppPauseOnBackground ") + (pause ? "true" : "false"));
}

void FirstAdNetwork::SetFill(const std::string& format, bool fill)
{
    mFill[format] = fill;
}

bool FirstAdNetwork::HasFill(const std::string& format) const
{
    const auto found = mFill.find(format);
    // A format never passed to SetFill counts as filled, but nothing fills before Initialize. Load
    // asks this when its delay ends, so an Initialize made during the wait still counts.
    return mInitialized && (found == mFill.end() || found->second);
}

FirstAdNetwork::Handle FirstAdNetwork::CreateBanner(const std::string& unitId, int widthDp, int x, int y,
                                                    Callbacks callbacks)
{
    // Banners and interstitials draw from one counter and share mAds, so a handle is unique across
    // both kinds. Counting starts at 1, which leaves 0 free to mean no ad in mShowingHandle.
    const Handle handle = mNextHandle++;
    mAds[handle] = Ad{unitId, false, false, std::move(callbacks)};
    Record("CreateBanner " + unitId + " width " + std::to_string(widthDp) + " at " + std::to_string(x) + "," +
           std::to_string(y));
    return handle;
}

void FirstAdNetwork::Load(Handle handle, const std::string& format)
{
    engine::Invoke(*this, "Load" + std::to_string(handle), timings.loadSeconds,
                   [this, handle, format]
                   {
                       // The ad is looked up when the delay ends, and a handle without an entry
                       // ends the load with no callback.
                       const auto found = mAds.find(handle);
                       if (found == mAds.end())
                       {
                           return;
                       }
                       Ad& ad = found->second;
                       ad.loaded = HasFill(format);
                       // Copies: a handler may make or drop ads.
                       const Callbacks callbacks = ad.callbacks;
                       if (ad.loaded && callbacks.loaded)
                       {
                           callbacks.loaded();
                       }
                       else if (!ad.loaded && callbacks.failedToLoad)
                       {
                           callbacks.failedToLoad("No fill");
                       }
                   });
}

void FirstAdNetwork::LoadBanner(Handle banner)
{
    // Tested before mAds[banner] below, because operator[] would insert an empty ad for an unknown
    // handle.
    if (mAds.count(banner) == 0)
    {
        return;
    }
    Record("LoadBanner " + mAds[banner].unitId);
    Load(banner, "banner");
}

void FirstAdNetwork::ShowBanner(Handle banner)
{
    if (const auto found = mAds.find(banner); found != mAds.end())
    {
        Record("ShowBanner " + found->second.unitId);
        // Kept even while the ad is still loading: BannerShown needs both flags, so a banner asked
        // for early counts as shown once its load succeeds.
        found->second.shown = true;
    }
}

void FirstAdNetwork::HideBanner(Handle banner)
{
    if (const auto found = mAds.find(banner); found != mAds.end())
    {
        Record("HideBanner " + found->second.unitId);
        found->second.shown = false;
    }
}

bool FirstAdNetwork::BannerLoaded(Handle banner) const
{
    const auto found = mAds.find(banner);
    return found != mAds.end() && found->second.loaded;
}

bool FirstAdNetwork::BannerShown(Handle banner) const
{
    const auto found = mAds.find(banner);
    // A banner shows only once it has an ad to show.
    return found != mAds.end() && found->second.shown && found->second.loaded;
}

FirstAdNetwork::Handle FirstAdNetwork::CreateInterstitial(const std::string& unitId, Callbacks callbacks)
{
    const Handle handle = mNextHandle++;
    mAds[handle] = Ad{unitId, false, false, std::move(callbacks)};
    Record("CreateInterstitial " + unitId);
    return handle;
}

void FirstAdNetwork::LoadInterstitial(Handle interstitial)
{
    if (mAds.count(interstitial) == 0)
    {
        return;
    }
    Record("LoadInterstitial " + mAds[interstitial].unitId);
    Load(interstitial, "interstitial");
}

bool FirstAdNetwork::InterstitialLoaded(Handle interstitial) const
{
    const auto found = mAds.find(interstitial);
    return found != mAds.end() && found->second.loaded;
}

void FirstAdNetwork::ShowInterstitial(Handle interstitial)
{
    const auto found = mAds.find(interstitial);
    // A refused show is silent: it is not recorded and no callback runs. One full-screen ad at a
    // time, since mShowing and the end timer serve interstitials and the rewarded video alike.
    if (found == mAds.end() || !found->second.loaded || ShowingFullScreen())
    {
        return;
    }
    Record("ShowInterstitial " + found->second.unitId);
    // An interstitial is shown once; a new one must be made and loaded for the next.
    found->second.loaded = false;
    mShowing = Showing::Interstitial;
    mShowingHandle = interstitial;
    engine::Invoke(*this, "FullScreenEnds", timings.interstitialSeconds, [this] { FinishShowing(false); });
}

void FirstAdNetwork::LoadRewardedVideo(const std::string& unitId)
{
    Record("LoadRewardedVideo " + unitId);
    // The request is recorded above even when dropped here, and a dropped one gets no callback of
    // its own. After a failed load both flags are false, so the caller can try again.
    if (mRewardedLoaded || mRewardedLoading)
    {
        return;
    }
    mRewardedLoading = true;
    engine::Invoke(*this, "LoadRewarded", timings.loadSeconds,
                   [this]
                   {
                       // Both flags are settled before the handlers run, so a loaded handler may
                       // call ShowRewardedVideo at once and a failedToLoad handler may start
                       // another load.
                       mRewardedLoading = false;
                       mRewardedLoaded = HasFill("rewarded");
                       const RewardedCallbacks callbacks = mRewarded;
                       if (mRewardedLoaded && callbacks.loaded)
                       {
                           callbacks.loaded();
                       }
                       else if (!mRewardedLoaded && callbacks.failedToLoad)
                       {
                           callbacks.failedToLoad("No fill");
                       }
                   });
}

void FirstAdNetwork::ShowRewardedVideo()
{
    if (!mRewardedLoaded || ShowingFullScreen())
    {
        return;
    }
    Record("ShowRewardedVideo");
    mRewardedLoaded = false;
    mShowing = Showing::Rewarded;
    engine::Invoke(*this, "FullScreenEnds", timings.rewardedVideoSeconds, [this] { FinishShowing(true); });
}

void FirstAdNetwork::CloseShowingAd()
{
    if (!ShowingFullScreen())
    {
        return;
    }
    Record("UserClosedAd");
    // Without this the old timer would end whatever shows next. An interstitial closed after 2 of
    // its 5 seconds, followed at once by a rewarded video, would cut that video off 3 seconds in,
    // with no reward.
    engine::CancelInvoke(*this, "FullScreenEnds");
    FinishShowing(false);
}

void FirstAdNetwork::FinishShowing(bool rewarded)
{
    // The state is saved and then reset before any handler runs, so that a closed handler finds
    // ShowingFullScreen false and can show another ad.
    const Showing was = mShowing;
    const Handle handle = mShowingHandle;
    mShowing = Showing::None;
    mShowingHandle = 0;
    if (was == Showing::Rewarded)
    {
        const RewardedCallbacks callbacks = mRewarded;
        // The reward comes before closed, so a closed handler can already count on it. Only the
        // full-length timer passes true; CloseShowingAd passes false, and then just closed is
        // called.
        if (rewarded && callbacks.rewarded)
        {
            callbacks.rewarded("coins", 1);
        }
        if (callbacks.closed)
        {
            callbacks.closed();
        }
    }
    else if (was == Showing::Interstitial)
    {
        if (const auto found = mAds.find(handle); found != mAds.end())
        {
            const Callbacks callbacks = found->second.callbacks;
            if (callbacks.closed)
            {
                callbacks.closed();
            }
        }
    }
}

// ---- second network ----

void SecondAdNetwork::Initialize(const std::string& gameId, bool testMode)
{
    Record("Initialize " + gameId + (testMode ? " test" : ""));
    mInitialized = true;
    for (const char* placement : {"video", "rewardedVideo"})
    {
        Prepare(placement);
    }
}

void SecondAdNetwork::InitializeBanners(const std::string& gameId, bool testMode)
{
    Record("InitializeBanners " + gameId + (testMode ? " test" : ""));
    // Does not set mInitialized, so the banner placement reports ready only after Initialize has
    // run as well.
    Prepare("banner");
}

void SecondAdNetwork::SetFill(const std::string& placement, bool fill)
{
    mFill[placement] = fill;
}

bool SecondAdNetwork::HasFill(const std::string& placement) const
{
    const auto found = mFill.find(placement);
    return found == mFill.end() || found->second;
}

// Starts a load cycle for one placement, first dropping its readiness and any pending step. The
// load and the retry share one timer name, so a single cancel covers both and repeated calls do
// not build up parallel cycles. With the default timings and no fill, the checks fall 1, 7 and 13
// seconds after the start: 5 seconds of waiting, then a fresh 1 second load.
void SecondAdNetwork::Prepare(const std::string& placement)
{
    mReady[placement] = false;
    engine::CancelInvoke(*this, "Prepare" + placement);
    engine::Invoke(*this, "Prepare" + placement, timings.loadSeconds,
                   [this, placement]
                   {
                       // Fill is read only here, so SetFill(placement, false) does not take back
                       // an ad that is already ready.
                       mReady[placement] = HasFill(placement);
                       if (!mReady[placement])
                       {
                           // Like the real thing, it keeps asking until an ad comes.
                           engine::Invoke(*this, "Prepare" + placement, timings.retrySeconds,
                                          [this, placement] { Prepare(placement); });
                       }
                   });
}

bool SecondAdNetwork::IsReady(const std::string& placement) const
{
    const auto found = mReady.find(placement);
    return mInitialized && found != mReady.end() && found->second;
}

void SecondAdNetwork::Show(const std::string& placement, std::function<void(ShowResult)> finished)
{
    Record("Show " + placement);
    if (!IsReady(placement) || ShowingFullScreen())
    {
        if (finished)
        {
            // Failure is reported before Show returns, unlike the other results, so the caller
            // must be prepared for its handler to run inside the call.
            finished(ShowResult::Failed);
        }
        return;
    }
    mReady[placement] = false;
    mShowing = placement;
    mFinished = std::move(finished);
    // Any placement other than "rewardedVideo" runs for the interstitial length, by default 5
    // seconds instead of 15.
    const float length =
        placement == "rewardedVideo" ? timings.rewardedVideoSeconds : timings.interstitialSeconds;
    engine::Invoke(*this, "FullScreenEnds", length, [this] { Finish(ShowResult::Finished); });
}

void SecondAdNetwork::SkipShowingAd()
{
    if (!ShowingFullScreen())
    {
        return;
    }
    Record("UserSkippedAd");
    // A timer left running would later call Finish a second time and could report Finished for the
    // next ad.
    engine::CancelInvoke(*this, "FullScreenEnds");
    Finish(ShowResult::Skipped);
}

void SecondAdNetwork::Finish(ShowResult result)
{
    const std::string placement = mShowing;
    mShowing.clear();
    // Moved out before the call because the handler may call Show, which stores a new mFinished.
    // As Prepare has already run, the placement just closed is not ready inside its own handler:
    // showing it again there answers Failed, while another ready placement can start.
    std::function<void(ShowResult)> finished = std::move(mFinished);
    mFinished = {};
    // The network fetches the next ad for the placement by itself.
    Prepare(placement);
    if (finished)
    {
        finished(result);
    }
}

void SecondAdNetwork::SetBannerPosition(BannerPosition position)
{
    Record(position == BannerPosition::BottomCenter ? "SetBannerPosition BottomCenter"
                                                    : "SetBannerPosition TopCenter");
}

void SecondAdNetwork::LoadBanner(const std::string& placement, std::function<void(bool)> done)
{
    Record("LoadBanner " + placement);
    // Takes the readiness of this moment and answers at once, without waiting for a load in
    // progress.
    mBannerLoaded = IsReady(placement);
    if (done)
    {
        done(mBannerLoaded);
    }
}

void SecondAdNetwork::ShowBanner(const std::string& placement)
{
    Record("ShowBanner " + placement);
    // Showing before a successful LoadBanner leaves the banner hidden, and a later load does not
    // reveal it; ShowBanner must be called again.
    mBannerShown = mBannerLoaded;
}

void SecondAdNetwork::HideBanner()
{
    Record("HideBanner");
    mBannerShown = false;
}

} // namespace platform
