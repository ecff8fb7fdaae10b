#pragma once

// The backend kept on this device: one SQLite file holding every title's accounts, coins, user
// data, statistics, title data, news and events. Each write is one transaction, committed before
// the call returns, and every value reaches SQL as a bound parameter. Answers go through the
// poster given at construction (the account service posts them to the next frame); without one
// they wait for DeliverPending.

#include "platform/BackendClient.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

class EmbeddedBackend final : public BackendClient
{
  public:
    using Post = std::function<void(std::function<void()>)>;
    // Consulted before every call by its operation name; an error answers the call without
    // touching the store (outages in tests and tools).
    using Fault = std::function<std::optional<BackendError>(const std::string& operation)>;

    // A store that cannot be opened still makes a client: every call then answers
    // ServiceUnavailable, and the reason is logged.
    EmbeddedBackend(const std::filesystem::path& file, Post post = {});
    ~EmbeddedBackend() override;
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // <persistent data folder>/backend.sqlite
    static std::filesystem::path DefaultPath();

    bool IsOpen() const;
    void SetPost(Post post) { mPost = std::move(post); }
    void SetFault(Fault fault) { mFault = std::move(fault); }
    // Runs the answers waiting for want of a poster, in the order they were made.
    void DeliverPending();
    // How many calls of the operation were made (answered or failed).
    int Calls(const std::string& operation) const;

    // The title's side, run by the title's own tools; synchronous.
    bool SetTitleData(const std::string& titleId, const std::string& key, const std::string& value);
    bool AddTitleNews(const std::string& titleId, const std::string& title, const std::string& body);
    // Coins a new account of the title starts with, per currency code.
    bool SetInitialBalance(const std::string& titleId, const std::string& code, int amount);
    struct StoredEvent
    {
        std::string playFabId;
        std::string name;
        std::string bodyJson;
    };
    std::vector<StoredEvent> Events(const std::string& titleId) const;

    // BackendClient
    void SetTitleId(const std::string& titleId) override { mTitleId = titleId; }
    void LoginWithCustomId(const LoginRequest& request, BackendCallback<LoginResult> done) override;
    bool IsLoggedIn() const override { return !mPlayerId.empty(); }
    void AddVirtualCurrency(const std::string& code, int amount, BackendCallback<int> done) override;
    void SubtractVirtualCurrency(const std::string& code, int amount, BackendCallback<int> done) override;
    void UpdateUserData(const std::map<std::string, std::string>& data, UserDataPermission permission,
                        BackendCallback<Unit> done) override;
    void GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                     BackendCallback<std::map<std::string, UserDataRecord>> done) override;
    void GetAccountInfo(const std::string& playFabId, BackendCallback<AccountInfo> done) override;
    void UpdateDisplayName(const std::string& name, BackendCallback<Unit> done) override;
    void UpdateAvatarUrl(const std::string& url, BackendCallback<Unit> done) override;
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& updates,
                                BackendCallback<Unit> done) override;
    void GetPlayerStatistics(const std::vector<std::string>& names,
                             BackendCallback<std::vector<StatisticUpdate>> done) override;
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                        BackendCallback<std::vector<LeaderboardEntry>> done) override;
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                    BackendCallback<std::vector<LeaderboardEntry>> done) override;
    void GetTitleNews(int count, BackendCallback<std::vector<TitleNewsItem>> done) override;
    void WriteTitleEvent(const std::string& eventName, const std::map<std::string, EventValue>& body,
                         BackendCallback<Unit> done) override;

    // Longest custom id, display name, key, value and event name the store accepts.
    static constexpr std::size_t kMaxIdLength = 100;
    static constexpr std::size_t kMaxNameLength = 25;
    static constexpr std::size_t kMaxKeyLength = 100;
    static constexpr std::size_t kMaxValueLength = 300000;
    static constexpr int kMaxLeaderboardCount = 100;

  private:
    struct Db;

    template <class T> void Answer(const BackendCallback<T>& done, BackendResult<T> result);
    template <class T>
    bool Refuse(const std::string& operation, const BackendCallback<T>& done, bool needsLogin);
    std::vector<LeaderboardEntry> ReadLeaderboard(const std::string& statisticName, int start, int count);

    std::unique_ptr<Db> mDb;
    Post mPost;
    Fault mFault;
    std::vector<std::function<void()>> mPending;
    std::map<std::string, int> mCalls;
    std::string mTitleId;
    std::string mPlayerId; // the account of the last login
};

} // namespace platform
