#pragma once

// The game backend as the account services see it: a guest account per device, its coins, user
// data, statistics, leaderboards, title data, news and title events. Every call answers exactly
// once, with its result or an error, on the main thread and never inside the call itself; each
// request is taken in full when the call is made, so the caller may reuse its request objects
// at once. The embedded implementation keeps everything in a local store; a networked one can
// take its place behind this interface.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform
{

struct BackendError
{
    int code = 0;
    std::string message;
};

// Error codes the callers tell apart.
namespace BackendErrorCode
{
inline constexpr int InvalidParams = 1000;
inline constexpr int AccountNotFound = 1001;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int ServiceUnavailable = 1123;
} // namespace BackendErrorCode

template <class T> struct BackendResult
{
    std::optional<T> value; // set on success
    std::optional<BackendError> error;

    bool Ok() const { return !error.has_value(); }
};

struct Unit
{
};

enum class UserDataPermission
{
    Private,
    Public,
};

struct UserDataRecord
{
    std::string value;
    UserDataPermission permission = UserDataPermission::Private;
};

struct AccountInfo
{
    std::string playFabId;
    std::string displayName;
    std::string titleAvatarUrl;
};

struct PlayerProfileInfo
{
    std::string playFabId;
    std::string displayName;
    std::string avatarUrl;
};

// Which parts of the account the login answer carries.
struct LoginPayloadRequest
{
    bool virtualCurrency = true;
    bool playerProfile = true; // with display name and avatar URL
    bool statistics = true;
    bool titleData = true;
    bool accountInfo = true;
    bool userData = true;
};

struct LoginRequest
{
    std::string titleId;
    std::string customId;
    bool createAccount = true;
    LoginPayloadRequest payload;
};

struct LoginPayload
{
    std::optional<std::map<std::string, int>> virtualCurrency;
    std::optional<PlayerProfileInfo> playerProfile;
    std::optional<std::map<std::string, int>> statistics;
    std::optional<std::map<std::string, std::string>> titleData;
    std::optional<AccountInfo> accountInfo;
    std::optional<std::map<std::string, UserDataRecord>> userData;
};

struct LoginResult
{
    std::string playFabId;
    bool newlyCreated = false;
    LoginPayload payload;
};

struct LeaderboardEntry
{
    std::string playFabId;
    int position = 0; // 0-based rank
    int statValue = 0;
    std::string displayName;
    std::string avatarUrl;
};

struct StatisticUpdate
{
    std::string statisticName;
    int value = 0;
};

// One property of a title event.
using EventValue = std::variant<std::string, std::int64_t, double, bool>;

struct TitleNewsItem
{
    std::string title;
    std::string body;
};

template <class T> using BackendCallback = std::function<void(const BackendResult<T>&)>;

class BackendClient
{
  public:
    virtual ~BackendClient() = default;

    // The title later calls act for; a login names its own.
    virtual void SetTitleId(const std::string& titleId) = 0;
    // Logs in by a custom id; the account is created when asked for and none exists. Later calls
    // act on that account until the next login.
    virtual void LoginWithCustomId(const LoginRequest& request, BackendCallback<LoginResult> done) = 0;
    virtual bool IsLoggedIn() const = 0;

    // Answer the balance after the change.
    virtual void AddVirtualCurrency(const std::string& code, int amount, BackendCallback<int> done) = 0;
    virtual void SubtractVirtualCurrency(const std::string& code, int amount, BackendCallback<int> done) = 0;

    virtual void UpdateUserData(const std::map<std::string, std::string>& data, UserDataPermission permission,
                                BackendCallback<Unit> done) = 0;
    // Another player's user data (public and private, as the title's rules allow), limited to
    // the keys asked for; an empty key list asks for all.
    virtual void GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                             BackendCallback<std::map<std::string, UserDataRecord>> done) = 0;
    virtual void GetAccountInfo(const std::string& playFabId, BackendCallback<AccountInfo> done) = 0;

    virtual void UpdateDisplayName(const std::string& name, BackendCallback<Unit> done) = 0;
    virtual void UpdateAvatarUrl(const std::string& url, BackendCallback<Unit> done) = 0;

    virtual void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& updates,
                                        BackendCallback<Unit> done) = 0;
    virtual void GetPlayerStatistics(const std::vector<std::string>& names,
                                     BackendCallback<std::vector<StatisticUpdate>> done) = 0;
    // Entries in rank order, highest value first; ties keep the order in which players first
    // reached their value.
    virtual void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                                BackendCallback<std::vector<LeaderboardEntry>> done) = 0;
    virtual void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                            BackendCallback<std::vector<LeaderboardEntry>> done) = 0;

    // Newest first.
    virtual void GetTitleNews(int count, BackendCallback<std::vector<TitleNewsItem>> done) = 0;
    virtual void WriteTitleEvent(const std::string& eventName, const std::map<std::string, EventValue>& body,
                                 BackendCallback<Unit> done) = 0;
};

} // namespace platform
