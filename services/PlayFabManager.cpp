/*
 * Logs the player in as a guest, spreads the login payload over the profile, the Game settings and
 * the cached user and title data, and then carries requests to the backend client. Login leads
 * through LoginAsGuest to OnLoginSuccess, whose event makes OnLoginEvent open the session; only
 * then do requests guarded by CanSend go out. The payload is read last and ends with the
 * setup-complete event. A request refused by CanSend returns silently, without calling its
 * callback. Answers that use the manager pass through Guarded, which drops them once the manager
 * is gone.
 */
#include "services/PlayFabManager.h"

#include "common/EnumNames.h"
#include "common/GameSkins.h"
#include "engine/App.h"
#include "engine/Invoke.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/EmbeddedBackend.h"
#include "services/AchievementsHandler.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/Game.h"

#include <charconv>
#include <memory>
#include <utility>

namespace
{

// Read from the current edition at each call, so the client and the login request take the same
// source.
const std::string& TitleId()
{
    return QbxUiFramework::GameSkinData::CurrentGameData().playfabID;
}

platform::EventValue ToEventValue(const EventBody::Value& value)
{
    // The visitor converts whichever alternative is held, so a type added to EventBody::Value must
    // also convert to platform::EventValue or this stops compiling.
    return std::visit([](const auto& v) -> platform::EventValue { return v; }, value);
}

} // namespace

// ---- set-up ----

void PlayFabManager::OnCreated()
{
    SingletonTemplate<PlayFabManager>::OnCreated();
    // A duplicate that did not become the instance stops here and sets up neither achievements nor
    // a client.
    if (!IsInstance())
    {
        return;
    }
    if (!achievements)
    {
        // A handler already on the same object is reused; adding a second one would split the
        // achievement state between two components.
        AchievementsHandler* handler = GetObject().GetComponent<AchievementsHandler>();
        achievements = engine::Ref<AchievementsHandler>(
            handler != nullptr ? handler : GetObject().AddComponent<AchievementsHandler>());
    }
    // A client installed earlier through UseClient is kept, and only its title id is refreshed
    // below.
    if (!mClient)
    {
        auto embedded = std::make_unique<platform::EmbeddedBackend>(platform::EmbeddedBackend::DefaultPath());
        // The starting balance is set while the concrete type is still at hand, because mClient
        // knows only the general interface.
        embedded->SetInitialBalance(TitleId(), Currency::kCode, kNewAccountCoins);
        mClient = std::move(embedded);
    }
    mClient->SetTitleId(TitleId());
    // Only the embedded backend takes a post function. Its answers go through Later, so a callback
    // does not run inside the very call that made the request.
    if (auto* embedded = dynamic_cast<platform::EmbeddedBackend*>(mClient.get()))
    {
        embedded->SetPost([this](std::function<void()> answer) { Later(std::move(answer)); });
    }
}

void PlayFabManager::OnEnabled()
{
    // An id of 0 means not subscribed. The check keeps a repeated enable from adding a second
    // listener, which would log each login twice. The listener has to be in place before Login,
    // because OnLoginEvent is what opens the session for CanSend.
    if (mLoginHandler == 0)
    {
        mLoginHandler = onLoginEvent.AddListener(
            [this](bool success, LoginType type, bool isNew, const std::optional<BackendError>& error)
            { OnLoginEvent(success, type, isNew, error); });
    }
}

void PlayFabManager::OnDisabled()
{
    // The listener holds a raw this, so it is removed here; resetting the id to 0 lets the next
    // OnEnabled subscribe again.
    onLoginEvent.RemoveListener(mLoginHandler);
    mLoginHandler = 0;
}

// Takes ownership and replaces the current client, which ends the validity of references obtained
// from Client(). The new client must not be null, as it is used at once.
void PlayFabManager::UseClient(std::unique_ptr<platform::BackendClient> client)
{
    mClient = std::move(client);
    mClient->SetTitleId(TitleId());
    if (auto* embedded = dynamic_cast<platform::EmbeddedBackend*>(mClient.get()))
    {
        embedded->SetPost([this](std::function<void()> answer) { Later(std::move(answer)); });
    }
}

platform::BackendClient& PlayFabManager::Client()
{
    // Creates the embedded backend on demand when a request comes before a client has been set.
    if (!mClient)
    {
        UseClient(std::make_unique<platform::EmbeddedBackend>(platform::EmbeddedBackend::DefaultPath()));
    }
    return *mClient;
}

void PlayFabManager::Later(std::function<void()> fn)
{
    // The zero delay still goes through the engine's invoke mechanism instead of calling fn here,
    // so the requesting code finishes first.
    engine::Invoke(*this, "BackendAnswer", 0.0f, std::move(fn));
}

// Wraps an answer handler so that it runs only while this manager exists. The handlers passed in
// capture a raw this, and an answer can arrive long after the request; the Ref is tested at that
// moment, not when the request is made.
template <class T>
platform::BackendCallback<T>
PlayFabManager::Guarded(std::function<void(const platform::BackendResult<T>&)> fn)
{
    engine::Ref<PlayFabManager> self(this);
    return [self, fn = std::move(fn)](const platform::BackendResult<T>& result)
    {
        if (self)
        {
            fn(result);
        }
    };
}

bool PlayFabManager::CanSend() const
{
    // The session flag counts only a login made in this run; the login flag in PlayerPreference is
    // not enough to send.
    return Game::isConnectedToInternet() && mLoggedInToCurrentSession;
}

std::string PlayFabManager::CustomIdFor(const std::string& deviceId)
{
    // Cuts to the first 30 characters: a 36-character device id loses its last 6, a shorter one is
    // used whole. Changing the length would give devices with longer ids another custom id, and so
    // another account.
    return deviceId.size() > 30 ? deviceId.substr(0, 30) : deviceId;
}

// Accepts the text only if all of it is one int. "12" gives 12 and "-3" gives -3, while "", "12a",
// " 7" and a number too large for int give 0. Callers therefore cannot tell a real 0 from
// unreadable text.
int PlayFabManager::ParseNumber(const std::string& text)
{
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(begin, end, value);
    return error == std::errc() && at == end && !text.empty() ? value : 0;
}

void PlayFabManager::SetSplashStatus(const std::string& status) const
{
    if (frontEnd.setSplashStatus)
    {
        frontEnd.setSplashStatus(status);
    }
}

void PlayFabManager::ShowAlert(const std::string& title, const std::string& body, const std::string& button,
                               std::function<void()> onButton) const
{
    // The dialog is supplied by the front end. Without it the alert is only logged and onButton is
    // not run.
    if (frontEnd.showAlert)
    {
        frontEnd.showAlert(title, body, button, std::move(onButton));
        return;
    }
    engine::Log::Warning("Account: " + title + ": " + body + " (no dialog to show it)");
}

void PlayFabManager::SendGameError(const std::string& key, const std::string& message)
{
    // Goes through LogEvent, so an error reported outside a logged-in session is dropped.
    LogEvent(GameEvents::GameError, EventBody(key, message));
}

// ---- login ----

void PlayFabManager::Login(LoginType type)
{
    // Being offline ends the login before a request is made: the only button of the alert quits
    // the app. Of the login types, only Guest starts anything here.
    if (!Game::isConnectedToInternet())
    {
        ShowAlert(Game::GetLocTxt(LKeys::NONET), Game::GetLocTxt(LKeys::CHECKCONNECTION),
                  Game::GetLocTxt(LKeys::OK), [] { engine::App::Quit(); });
        return;
    }
    if (type == LoginType::Guest)
    {
        LoginAsGuest();
    }
}

void PlayFabManager::LoginAsGuest()
{
    SetSplashStatus(Game::GetLocTxt(LKeys::LOGGINGIN));
    platform::LoginRequest request;
    request.customId = CustomIdFor(engine::App::DeviceId());
    // Lets the backend make an account for an id it does not know; newlyCreated in the answer then
    // reports that to the listeners.
    request.createAccount = true;
    request.titleId = TitleId();
    Client().LoginWithCustomId(request,
                               Guarded<platform::LoginResult>(
                                   [this](const platform::BackendResult<platform::LoginResult>& result)
                                   {
                                       // A result that claims success but has no value is treated
                                       // as a failure, and value_or supplies a default error if
                                       // none came with it.
                                       if (result.Ok() && result.value)
                                       {
                                           OnLoginSuccess(*result.value);
                                       }
                                       else
                                       {
                                           OnLoginFailure(result.error.value_or(BackendError{}));
                                       }
                                   }));
}

void PlayFabManager::OnLoginSuccess(const platform::LoginResult& result)
{
    PlayerProfile::playFabID(result.playFabId);
    PlayerPreference::loginType(LoginType::Guest);
    // This must come before the updates below. The event makes OnLoginEvent set the session flag,
    // and without that flag CanSend would drop both the name and the avatar update.
    onLoginEvent.Invoke(true, LoginType::Guest, result.newlyCreated, std::nullopt);
    UpdateUserTitleDisplayName(PlayerPreference::playerName());
    const int avatar = PlayerPreference::avatarIndex();
    // -1 means that no avatar is stored locally; ProcessPlayerDataPayLoad then takes one from the
    // account instead.
    if (avatar != -1)
    {
        UpdateUserAvatarURL(std::to_string(avatar));
    }
    ProcessPlayerDataPayLoad(result.payload);
}

void PlayFabManager::OnLoginFailure(const BackendError& error)
{
    // The event goes first so that the session flag is already cleared when OnPlayfabError decides
    // what the player sees.
    onLoginEvent.Invoke(false, LoginType::None, false, error);
    OnPlayfabError(error);
    // Dropped like every event while not logged in, which the failure has just made the case.
    SendGameError("ShowLoadingScreenError", error.message);
}

void PlayFabManager::OnLoginEvent(bool success, LoginType, bool isNew, const std::optional<BackendError>&)
{
    if (!success)
    {
        // Only the session flag is cleared; the login flag in PlayerPreference stays, and
        // OnPlayfabError reads it to choose its path.
        mLoggedInToCurrentSession = false;
        return;
    }
    // Set before LogEvent, which would otherwise discard the login event.
    mLoggedInToCurrentSession = true;
    LogEvent(GameEvents::Login, EventBody("loginType", std::string(EnumNames::Name(LoginType::Guest))));
    PlayerPreference::loginType(LoginType::Guest);
    PlayerPreference::isLoggedIn(true);
    mIsNewAccount = isNew;
    SetSplashStatus(Game::GetLocTxt(LKeys::FETCHINGUSERDATA));
}

void PlayFabManager::OnPlayfabError(const BackendError& error)
{
    // With an earlier login on record there is no alert: whoever waits for the setup is told that
    // it failed and decides how to go on.
    if (PlayerPreference::isLoggedIn())
    {
        if (onPlayfabSetupCompleteEvent.ListenerCount() > 0)
        {
            onPlayfabSetupCompleteEvent.Invoke(false);
        }
        return;
    }
    // Without a login on record only an unreachable service raises the alert; other error codes
    // end here without a message to the player.
    if (error.code != platform::BackendErrorCode::ServiceUnavailable)
    {
        return;
    }
    if (frontEnd.hideLoadingScreen)
    {
        frontEnd.hideLoadingScreen();
    }
    ShowAlert(Game::GetLocTxt(LKeys::NETWORKERROR), Game::GetLocTxt(LKeys::CONNECTFAILED),
              Game::GetLocTxt(LKeys::OK),
              []
              {
                  // The lambda captures nothing and uses only static state, so the button works
                  // even if this manager has been destroyed in the meantime.
                  if (frontEnd.showLoginScreen)
                  {
                      frontEnd.showLoginScreen();
                  }
                  // The connection is checked when the button is pressed, not when the error
                  // arrived, so a player who has reconnected gets the guest login instead of a
                  // quit.
                  if (Game::isConnectedToInternet())
                  {
                      if (frontEnd.showGuestLoginWindow)
                      {
                          frontEnd.showGuestLoginWindow();
                      }
                  }
                  else
                  {
                      engine::App::Quit();
                  }
              });
}

// Runs inside the session opened by OnLoginSuccess, which the pushes of avatar and XP below depend
// on. The order matters: the cached maps are filled before the lookups that read them, and the
// setup event comes last.
void PlayFabManager::ProcessPlayerDataPayLoad(const platform::LoginPayload& payload)
{
    // A payload without a currency table leaves the currency untouched, while a table without the
    // coin code starts it at 0.
    if (payload.virtualCurrency)
    {
        const auto coins = payload.virtualCurrency->find(Currency::kCode);
        PlayerProfile::InitCurrency(coins != payload.virtualCurrency->end() ? coins->second : 0);
    }
    // Both maps are replaced whole, with missing parts as empty maps, so nothing from an earlier
    // login remains and later lookups just find no entry.
    completeUserData = payload.userData.value_or(std::map<std::string, platform::UserDataRecord>{});
    userAccountInfo = payload.accountInfo;
    completeTitleData = payload.titleData.value_or(std::map<std::string, std::string>{});

    if (AchievementsHandler* handler = achievements.Get())
    {
        const auto stored = completeUserData.find(Game::PLAYERDATA_ACHIEVEMENTS);
        // An empty stored value counts as no achievements, so a fresh set is created instead of
        // parsing nothing.
        if (stored != completeUserData.end() && !stored->second.value.empty())
        {
            handler->LoadAchievementsData(stored->second.value);
        }
        else
        {
            handler->CreateNewAchievementsData();
        }
    }

    // With no local avatar, the account's avatar text is read as an index: "4" selects 4, and an
    // empty or unreadable text selects 0. The index is then sent back, so the account holds a
    // plain number from here on.
    if (PlayerPreference::avatarIndex() == -1)
    {
        const int index = ParseNumber(GetLocalUserAvatarURL());
        PlayerProfile::guestAvatarIndex(index);
        if (PlayerPreference::loginType() == LoginType::Guest)
        {
            UpdateUserAvatarURL(std::to_string(index));
        }
    }

    const auto xp = completeUserData.find(Game::PLAYERDATA_PLAYERXP);
    if (xp != completeUserData.end())
    {
        PlayerProfile::playerXP(ParseNumber(xp->second.value));
    }
    else
    {
        // An account without an XP record gets one with "0" on the backend; the local XP is not
        // set in this branch.
        UpdateUserData(Game::PLAYERDATA_PLAYERXP, "0", true);
    }

    // Returns a pointer into completeTitleData, or null for a missing key, so that an absent entry
    // can be told from an empty one. The pointer is good only while the map is unchanged.
    auto title = [this](const char* key) -> const std::string*
    {
        const auto found = completeTitleData.find(key);
        return found != completeTitleData.end() ? &found->second : nullptr;
    };
    const std::string* crossPromotion = title(Game::CROSSPROMOTIONDATA);
    mCrossPromotionDataJSON = crossPromotion != nullptr ? *crossPromotion : std::string();
    const std::string* photonVersion = title(Game::PHOTONGAMEVERSION);
    // A missing version gives -1, while one that is present but not a number gives 0.
    Game::photonRemoteGameVersion = photonVersion != nullptr ? ParseNumber(*photonVersion) : -1;
    const std::string* adPriority = title(Game::ADMOBPRIORITY);
    // Both priorities fall back to 0, whether the entry is missing or unreadable.
    Game::admobPriority = adPriority != nullptr ? ParseNumber(*adPriority) : 0;
    const std::string* bannerPriority = title(Game::ADMOBBANNERPRIORITY);
    Game::admobBannerPriority = bannerPriority != nullptr ? ParseNumber(*bannerPriority) : 0;
    if (const std::string* share = title(Game::APPSHAREURLS); share != nullptr && !share->empty())
    {
        const engine::JsonResult parsed = engine::Json::Parse(*share);
        // The checks run from the outside in, since a lookup by key needs an object and get needs
        // a string. {"message":"Join me"} sets the text to Join me; {"message":5} or broken JSON
        // only logs the warning.
        if (parsed && parsed.Value().is_object() && parsed.Value().contains("message") &&
            parsed.Value()["message"].is_string())
        {
            mShareUrlMessage = parsed.Value()["message"].get<std::string>();
        }
        else
        {
            engine::Log::Warning(
                "Account: title data \"shareurl\" has no text \"message\"; the share text stays");
        }
    }

    // Raised last, so listeners find the currency, achievements and title data already in place.
    if (onPlayfabSetupCompleteEvent.ListenerCount() > 0)
    {
        onPlayfabSetupCompleteEvent.Invoke(true);
    }
}

// ---- events ----

void PlayFabManager::LogEvent(GameEvents event, const EventBody& body)
{
    // Checks only the session, not the connection. Events are not queued: one logged before the
    // login is lost.
    if (!mLoggedInToCurrentSession)
    {
        return;
    }
    // Each event carries exactly one property. The empty callback means that a failed write goes
    // unnoticed, which also keeps a failing GameError from reporting itself again.
    const std::map<std::string, platform::EventValue> properties{{body.key, ToEventValue(body.value)}};
    Client().WriteTitleEvent(std::string(EnumNames::Name(event)), properties, {});
}

// ---- user data and profile ----

namespace
{

// One user-data value on its way, retried while the device stays reachable.
struct UserDataPush : std::enable_shared_from_this<UserDataPush>
{
    // Tested again before each send, because the manager may go away between a failure and the
    // retry.
    engine::Ref<PlayFabManager> account;
    // Counts retries, not sends. With a value of 3, the failures take it to 2, 1 and 0 with a new
    // send each time, and the fourth failure makes it -1 and stops: 4 sends in all.
    int updateUserDataRetryCount = PlayFabManager::kUserDataRetries;
    std::string key;
    std::string value;
    bool isPrivate = true;

    void Send()
    {
        PlayFabManager* owner = account.Get();
        if (owner == nullptr)
        {
            return;
        }
        // The answer handler holds this reference, which keeps the push alive after UpdateUserData
        // has returned. It requires that the object was created by make_shared. The handler
        // touches only the push and not the manager, so it does not need Guarded.
        auto self = shared_from_this();
        owner->Client().UpdateUserData({{key, value}},
                                       isPrivate ? platform::UserDataPermission::Private
                                                 : platform::UserDataPermission::Public,
                                       [self](const platform::BackendResult<platform::Unit>& result)
                                       {
                                           if (result.Ok())
                                           {
                                               self->key.clear();
                                               self->value.clear();
                                               return;
                                           }
                                           // Retries follow at once without a pause, so they stop
                                           // as soon as the device is offline.
                                           if (!Game::isConnectedToInternet())
                                           {
                                               return;
                                           }
                                           if (--self->updateUserDataRetryCount >= 0)
                                           {
                                               self->Send();
                                           }
                                       });
    }
};

} // namespace

void PlayFabManager::UpdateUserData(const std::string& key, const std::string& value, bool isPrivateUserData)
{
    // A value refused here is not kept for later. The cached completeUserData is not changed by a
    // push either, so the local getters keep answering with what the login delivered.
    if (!CanSend())
    {
        return;
    }
    auto push = std::make_shared<UserDataPush>();
    push->account = engine::Ref<PlayFabManager>(this);
    push->key = key;
    push->value = value;
    push->isPrivate = isPrivateUserData;
    push->Send();
}

void PlayFabManager::GetLocalPlayerTitleData(const std::string& key, const TitleDataCallback& callback) const
{
    if (!callback)
    {
        return;
    }
    // Answers from the login's copy before returning, without a request; a missing key gives false
    // and an empty text.
    const platform::UserDataRecord* record = GetLocalPlayerTitleDataValue(key);
    callback(record != nullptr, record != nullptr ? record->value : std::string());
}

// The pointer refers into completeUserData and becomes invalid when the next login payload
// replaces the map, so use it at once and do not store it.
const platform::UserDataRecord* PlayFabManager::GetLocalPlayerTitleDataValue(const std::string& key) const
{
    const auto found = completeUserData.find(key);
    return found != completeUserData.end() ? &found->second : nullptr;
}

void PlayFabManager::GetPlayerTitleData(const std::string& playfabId, const std::string& key,
                                        TitleDataCallback callback)
{
    // When nothing can be sent the callback is not called at all, so a caller must not wait on it.
    // The other requests that start with this check behave the same way.
    if (!CanSend())
    {
        return;
    }
    Client().GetUserData(
        playfabId, {key},
        Guarded<std::map<std::string, platform::UserDataRecord>>(
            [this, key,
             callback](const platform::BackendResult<std::map<std::string, platform::UserDataRecord>>& result)
            {
                // A failed request and a missing key both reach the callback as false with an
                // empty text; only the failed request also logs a game error.
                if (!result.Ok())
                {
                    if (callback)
                    {
                        callback(false, {});
                    }
                    SendGameError("GetPlayerTitleDataError", result.error->message);
                    return;
                }
                const auto found = result.value->find(key);
                if (callback)
                {
                    callback(found != result.value->end(),
                             found != result.value->end() ? found->second.value : "");
                }
            }));
}

void PlayFabManager::GetPlayerAccountInfo(const std::string& playfabId, AccountInfoCallback callback)
{
    if (!CanSend())
    {
        return;
    }
    Client().GetAccountInfo(playfabId,
                            Guarded<platform::AccountInfo>(
                                [this, callback](const platform::BackendResult<platform::AccountInfo>& result)
                                {
                                    if (callback)
                                    {
                                        // On failure the callback receives false with a default
                                        // AccountInfo, so the flag has to be checked before the
                                        // fields are used.
                                        callback(result.Ok(), result.value.value_or(platform::AccountInfo{}));
                                    }
                                    if (!result.Ok())
                                    {
                                        SendGameError("GetPlayerAccountInfoError", result.error->message);
                                    }
                                }));
}

void PlayFabManager::UpdateUserTitleDisplayName(const std::string& name)
{
    if (!CanSend())
    {
        return;
    }
    // The name is captured by value because the answer comes later. It enters the local profile
    // only once the backend has accepted it, so a rejected name leaves the profile as it was.
    Client().UpdateDisplayName(name, Guarded<platform::Unit>(
                                         [this, name](const platform::BackendResult<platform::Unit>& result)
                                         {
                                             if (result.Ok())
                                             {
                                                 PlayerProfile::playerName(name);
                                             }
                                             else
                                             {
                                                 SendGameError("UpdateUserTitleDisplayNameError",
                                                               result.error->message);
                                             }
                                         }));
}

// The text is an avatar index written as a number, such as "4", not an address; the readers turn
// it back with ParseNumber.
void PlayFabManager::UpdateUserAvatarURL(const std::string& text)
{
    if (!CanSend())
    {
        return;
    }
    Client().UpdateAvatarUrl(text, Guarded<platform::Unit>(
                                       [this](const platform::BackendResult<platform::Unit>& result)
                                       {
                                           if (!result.Ok())
                                           {
                                               SendGameError("UpdateUserAvatarURLError",
                                                             result.error->message);
                                           }
                                       }));
}

std::string PlayFabManager::GetLocalUserAvatarURL() const
{
    // Empty until a login payload has brought account information.
    return userAccountInfo ? userAccountInfo->titleAvatarUrl : std::string();
}

void PlayFabManager::GetLocalPlayerProfileImage(const PictureCallback& callback)
{
    // For other login types the callback is not called.
    if (PlayerPreference::loginType() != LoginType::Guest)
    {
        return;
    }
    const int stored = PlayerPreference::avatarIndex();
    // Without a stored index but with a session, the account's avatar is used and also stored in
    // the profile. A negative index is not stored, though it is still handed to GuestAvatar.
    if (stored < 0 && mLoggedInToCurrentSession)
    {
        const int index = ParseNumber(GetLocalUserAvatarURL());
        if (index >= 0)
        {
            PlayerProfile::guestAvatarIndex(index);
        }
        if (callback)
        {
            callback(PlayerProfile::GuestAvatar(index));
        }
        return;
    }
    if (callback)
    {
        callback(PlayerProfile::GuestAvatar(stored));
    }
}

void PlayFabManager::GetProfileImage(const std::string& playfabId, const std::string& avatarText,
                                     PictureCallback callback)
{
    const int index = ParseNumber(avatarText);
    if (index >= 0)
    {
        // Another player's index is theirs to set; one beyond this edition's avatars shows none.
        if (callback)
        {
            callback(PlayerProfile::GuestAvatar(index));
        }
        return;
    }
    // Reached with a negative number such as "-1", for which the account is asked instead. That
    // lookup needs a session, and without one the callback is not called.
    GetPlayerAccountInfo(playfabId,
                         [callback](bool found, const platform::AccountInfo& info)
                         {
                             if (!callback)
                             {
                                 return;
                             }
                             callback(found ? PlayerProfile::GuestAvatar(ParseNumber(info.titleAvatarUrl))
                                            : std::string());
                         });
}

// ---- statistics, leaderboards, news ----

void PlayFabManager::SubmitStatistic(const std::string& statisticName, int statisticValue)
{
    if (!CanSend())
    {
        return;
    }
    Client().UpdatePlayerStatistics(
        {platform::StatisticUpdate{statisticName, statisticValue}},
        Guarded<platform::Unit>(
            [this, statisticName, statisticValue](const platform::BackendResult<platform::Unit>& result)
            {
                if (!result.Ok())
                {
                    // Statistic name and value go into the event, so a rejected score can be
                    // traced; the score itself is not sent again.
                    LogEvent(GameEvents::GameError,
                             EventBody("SubmitStatsError " + result.error->message,
                                       "key " + statisticName + " value " + std::to_string(statisticValue)));
                }
            }));
}

void PlayFabManager::GetPlayerStatistic(const std::string& statisticName, StatisticCallback callback)
{
    if (!CanSend())
    {
        return;
    }
    Client().GetPlayerStatistics(
        {statisticName},
        Guarded<std::vector<platform::StatisticUpdate>>(
            [callback](const platform::BackendResult<std::vector<platform::StatisticUpdate>>& result)
            {
                if (!callback)
                {
                    return;
                }
                // An empty list means that the player has no such statistic and is answered like a
                // failure, with false and -1. Rely on the flag, since -1 could also be a real
                // value.
                if (result.Ok() && !result.value->empty())
                {
                    callback(true, result.value->front().value);
                }
                else
                {
                    callback(false, -1);
                }
            }));
}

void PlayFabManager::GetTopPlayersLeaderboard(const std::string& leaderboardName, int maxResultsCount,
                                              GetLeaderboard callback)
{
    if (!CanSend())
    {
        return;
    }
    // The 0 is the start position, so the entries come from the top of the board.
    Client().GetLeaderboard(
        leaderboardName, 0, maxResultsCount,
        Guarded<std::vector<LeaderboardEntry>>(
            [this, callback](const platform::BackendResult<std::vector<LeaderboardEntry>>& result)
            {
                if (callback)
                {
                    // A failure gives false with an empty list, while true with an empty list
                    // means that the board has no entries.
                    callback(result.Ok(), result.Ok() ? *result.value : std::vector<LeaderboardEntry>{});
                }
                if (!result.Ok())
                {
                    SendGameError("GetTopPlayersLeaderboardError", result.error->message);
                }
            }));
}

void PlayFabManager::GetLeaderboardAroundCurrentUser(const std::string& leaderboardName, int maxResultsCount,
                                                     GetLeaderboard callback)
{
    if (!CanSend())
    {
        return;
    }
    // The request names no player and no start position: the backend centres the range on the
    // logged-in player.
    Client().GetLeaderboardAroundPlayer(
        leaderboardName, maxResultsCount,
        Guarded<std::vector<LeaderboardEntry>>(
            [this, callback](const platform::BackendResult<std::vector<LeaderboardEntry>>& result)
            {
                if (callback)
                {
                    callback(result.Ok(), result.Ok() ? *result.value : std::vector<LeaderboardEntry>{});
                }
                if (!result.Ok())
                {
                    SendGameError("GetLeaderboardAroundCurrentUserError", result.error->message);
                }
            }));
}

void PlayFabManager::FetchTitleNews(GetTitleNews callback)
{
    // Only the connection is required here, not a session, so news can be fetched before the
    // login. Unlike the requests behind CanSend, being offline still answers the callback.
    if (!Game::isConnectedToInternet())
    {
        // The request would fail on the way; it answers as a failure would, on a later frame.
        Later(
            [callback]
            {
                if (callback)
                {
                    callback(false, "", "");
                }
            });
        return;
    }
    // One item is requested and the first of the answer is used; an empty list is reported like a
    // failure.
    Client().GetTitleNews(
        1, Guarded<std::vector<platform::TitleNewsItem>>(
               [callback](const platform::BackendResult<std::vector<platform::TitleNewsItem>>& result)
               {
                   if (!callback)
                   {
                       return;
                   }
                   if (result.Ok() && !result.value->empty())
                   {
                       callback(true, result.value->front().title, result.value->front().body);
                   }
                   else
                   {
                       callback(false, "", "");
                   }
               }));
}

void PlayFabManager::SendVirtualCurrencyChange(const std::string& code, int amount, bool add)
{
    // Currency has already changed the local balance when it calls this, so a change refused here
    // stays local.
    if (!CanSend())
    {
        return;
    }
    if (add)
    {
        // The direction is chosen by add, and Currency passes the amount as it received it in both
        // cases. The empty callback ignores the answer, so a rejected change does not alter the
        // local balance.
        Client().AddVirtualCurrency(code, amount, {});
    }
    else
    {
        Client().SubtractVirtualCurrency(code, amount, {});
    }
}
