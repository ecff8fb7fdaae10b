#pragma once

// The app's one account with the game backend: the guest login by the device's id (creating the
// account on the first login), the combined login payload (coins, user data, title data,
// achievements), the display name and avatar, user data, statistics, leaderboards, title news
// and analytics events. A persistent singleton; everything else reaches it through instance.
//
// Backend requests go out only while the device is reachable and a login succeeded in this run
// (events need only the login; the login itself and the news always go). Answers arrive on a
// later frame, never inside the call, and die with this object.

#include "common/EventBody.h"
#include "common/SingletonTemplate.h"
#include "engine/ui/Event.h"
#include "platform/BackendClient.h"
#include "services/ServiceTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AchievementsHandler;

// What the account asks of the menu while it logs in; the menu installs these. Missing hooks
// are skipped (the alert is then only logged).
struct AccountFrontEnd
{
    std::function<void(const std::string& status)> setSplashStatus;
    std::function<void(const std::string& title, const std::string& body, const std::string& button,
                       std::function<void()> onButton)>
        showAlert;
    std::function<void()> hideLoadingScreen;
    std::function<void()> showLoginScreen;
    std::function<void()> showGuestLoginWindow;
};

class PlayFabManager : public SingletonTemplate<PlayFabManager>
{
  public:
    using BackendError = platform::BackendError;
    using LeaderboardEntry = platform::LeaderboardEntry;

    // (success, type, isNewAccount, error)
    static inline engine::Event<bool, LoginType, bool, const std::optional<BackendError>&> onLoginEvent;
    // (success)
    static inline engine::Event<bool> onPlayfabSetupCompleteEvent;
    static inline AccountFrontEnd frontEnd;

    using GetLeaderboard = std::function<void(bool success, const std::vector<LeaderboardEntry>& entries)>;
    using GetTitleNews = std::function<void(bool success, const std::string& title, const std::string& body)>;
    using TitleDataCallback = std::function<void(bool found, const std::string& value)>;
    using AccountInfoCallback = std::function<void(bool found, const platform::AccountInfo& info)>;
    using StatisticCallback = std::function<void(bool found, int value)>;
    using PictureCallback = std::function<void(const std::string& picture)>;

    // Puts a client in place of the embedded store (a networked backend, tests); before the
    // object is created or at any time after.
    void UseClient(std::unique_ptr<platform::BackendClient> client);
    platform::BackendClient& Client();

    bool loggedInToCurrentSession() const { return mLoggedInToCurrentSession; }
    bool isNewAccount() const { return mIsNewAccount; }
    const std::string& crossPromotionDataJSON() const { return mCrossPromotionDataJSON; }
    const std::string& shareUrlAvailablePlatformsMessage() const { return mShareUrlMessage; }
    std::string guestname;
    engine::Ref<AchievementsHandler> achievements;

    // The login payload as kept.
    std::map<std::string, platform::UserDataRecord> completeUserData;
    std::optional<platform::AccountInfo> userAccountInfo;
    std::map<std::string, std::string> completeTitleData;

    void Login(LoginType type);
    void LogEvent(GameEvents event, const EventBody& body);

    void UpdateUserData(const std::string& key, const std::string& value, bool isPrivateUserData);
    void GetLocalPlayerTitleData(const std::string& key, const TitleDataCallback& callback) const;
    const platform::UserDataRecord* GetLocalPlayerTitleDataValue(const std::string& key) const;
    void GetPlayerTitleData(const std::string& playfabId, const std::string& key, TitleDataCallback callback);
    void GetPlayerAccountInfo(const std::string& playfabId, AccountInfoCallback callback);
    void UpdateUserTitleDisplayName(const std::string& name);
    void UpdateUserAvatarURL(const std::string& text);
    std::string GetLocalUserAvatarURL() const;
    void GetLocalPlayerProfileImage(const PictureCallback& callback);
    void GetProfileImage(const std::string& playfabId, const std::string& avatarText,
                         PictureCallback callback);

    void SubmitStatistic(const std::string& statisticName, int statisticValue);
    void GetPlayerStatistic(const std::string& statisticName, StatisticCallback callback);
    void GetTopPlayersLeaderboard(const std::string& leaderboardName, int maxResultsCount,
                                  GetLeaderboard callback);
    void GetLeaderboardAroundCurrentUser(const std::string& leaderboardName, int maxResultsCount,
                                         GetLeaderboard callback);
    void FetchTitleNews(GetTitleNews callback);

    // The coin balance's pushes (fire and forget), from Currency.
    void SendVirtualCurrencyChange(const std::string& code, int amount, bool add);

    // Reachable and logged in during this run.
    bool CanSend() const;
    // The login's custom id: the device id, cut to its first 30 characters.
    static std::string CustomIdFor(const std::string& deviceId);
    // Backend numbers arrive as text; anything but a decimal integer reads as 0.
    static int ParseNumber(const std::string& text);
    static constexpr int kUserDataRetries = 5;
    // Coins a new account starts with, as the device's first launch does.
    static constexpr int kNewAccountCoins = 1000;

    void ProcessPlayerDataPayLoad(const platform::LoginPayload& payload);
    void OnPlayfabError(const BackendError& error);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void LoginAsGuest();
    void OnLoginEvent(bool success, LoginType type, bool isNew, const std::optional<BackendError>& error);
    void OnLoginSuccess(const platform::LoginResult& result);
    void OnLoginFailure(const BackendError& error);
    void SendGameError(const std::string& key, const std::string& message);
    void SetSplashStatus(const std::string& status) const;
    void ShowAlert(const std::string& title, const std::string& body, const std::string& button,
                   std::function<void()> onButton) const;
    // Runs fn on a later frame, as long as this object lives.
    void Later(std::function<void()> fn);
    // Wraps an answer so that it is dropped once this object is gone.
    template <class T>
    platform::BackendCallback<T> Guarded(std::function<void(const platform::BackendResult<T>&)> fn);

    std::unique_ptr<platform::BackendClient> mClient;
    bool mLoggedInToCurrentSession = false;
    bool mIsNewAccount = false;
    std::string mCrossPromotionDataJSON;
    std::string mShareUrlMessage;
    engine::ListenerId mLoginHandler = 0;
};
