#pragma once

// The menu's list windows: the leaderboard (weekly and global top 100), the achievements and the
// friends list, each a recycling list of rows, and the banner that announces a completed
// achievement. Rows load player pictures in a task of their own cell, so a rebind stops a
// download before it can paint another player's row.

#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "platform/BackendClient.h"
#include "services/AchievementsHandler.h"
#include "ui/DialogBox.h"
#include "ui/LKeys.h"
#include "ui/ReuseScroller.h"
#include "ui/UIController.h"
#include "ui/UIFramework.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIWindow;

// ---- row records ----

struct LeaderboardItem
{
    LeaderboardItem() = default;
    LeaderboardItem(std::string name_, std::string playfabID_, std::string pictureURL_, int position_,
                    int score_)
        : name(std::move(name_)), playfabID(std::move(playfabID_)), pictureURL(std::move(pictureURL_)),
          position(position_), score(score_)
    {
    }

    std::string name;
    std::string playfabID;
    std::string pictureURL;
    std::string facebookID;
    // A downloaded picture (sprite name), kept once loaded.
    std::string profileSprite;
    int position = 0; // shown, 1-based
    int score = 0;
};

struct FriendItem
{
    FriendItem() = default;
    FriendItem(std::string name_, std::string playfabID_, std::string pictureURL_, bool isOnline_)
        : name(std::move(name_)), playfabID(std::move(playfabID_)), pictureURL(std::move(pictureURL_)),
          isOnline(isOnline_)
    {
    }

    std::string name;
    std::string playfabID;
    std::string pictureURL;
    std::string facebookID;
    bool selected = false;
    bool isOnline = false;
    std::string profileSprite;
};

// Rows share their record with the list, so what a row settles (a generated name, a picture)
// stays while the list lives.
using LeaderboardRecord = std::shared_ptr<LeaderboardItem>;
using FriendRecord = std::shared_ptr<FriendItem>;

// ---- pictures ----

// Web pictures of the rows. The platform has no web client of its own yet; whoever has one
// installs the fetch (a picture by sprite name and the image's width in pixels). Without it every
// download fails, and rows fall back as they do for an unreachable address.
struct RowPictures
{
    using Done =
        std::function<void(bool ok, const std::string& error, const std::string& picture, int width)>;
    using Fetch = std::function<void(const std::string& url, Done done)>;

    static inline Fetch fetch;
    // The social network's picture endpoint; the player's id and the size follow it.
    static inline std::string socialPictureBase = "https://graph.social.invalid/";
    // Images this narrow or narrower are placeholders of the services, not pictures.
    static constexpr int kMinWidth = 8;

    // Only http and https addresses are fetched.
    static bool Fetchable(const std::string& url);
    // A generated name for a row without one: "Player_" and 100..998.
    static std::string RandomPlayerName();
    // A random guest avatar of the edition, never the last one; empty without avatars.
    static std::string RandomGuestAvatar();
    // The avatar a picture text names: an index of the edition's avatars, else a random one.
    static std::string GuestAvatarFor(const std::string& pictureText);
};

// A download in a cell's task: reports (true, picture) for an image wider than kMinWidth,
// (false, "") on an error, and nothing for a narrower image.
engine::Task DownloadRowPicture(std::string url,
                                std::function<void(bool success, const std::string& picture)> done);

// ---- the leaderboard ----

class UILeaderboardItem
    : public engine::Cloneable<UILeaderboardItem, ReuseScroller::BaseCell<LeaderboardRecord>>
{
  public:
    static constexpr float kUpdateDelay = 0.1f;

    engine::Ref<engine::Object> loader;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> standingLabel;
    engine::Ref<engine::Label> scoreLabel;
    engine::Ref<engine::Image> profilePic;
    // Drawn under the name of the local player's own row (labels have no underline of their own).
    engine::Ref<engine::Object> nameUnderline;
    LeaderboardRecord item;

    void UpdateContent(const LeaderboardRecord& record) override;
    void UpdateItem();
    void FetchProfilePic();
    void TryGetFBIdAndRetryDownload();
    void RetryDownload();

    void OnCloned(const engine::CloneMap& map) override;

    void ShowPicture(const std::string& picture);
    void ShowLoader(bool on);
};

class UILeaderboardPanelScrollView
    : public engine::Cloneable<UILeaderboardPanelScrollView, ReuseScroller::BaseController<LeaderboardRecord>>
{
  public:
    void StartScrollView(const std::vector<LeaderboardRecord>& items) { CellData(items); }

  protected:
    void OnEnabled() override;
};

class UILeaderboardPanel : public engine::Cloneable<UILeaderboardPanel>
{
  public:
    static constexpr int kTopCount = 100;

    engine::Ref<UIWindow> leaderboardWindow;
    engine::Ref<UILeaderboardPanelScrollView> globalLeaderboardScrollView;
    engine::Ref<UILeaderboardPanelScrollView> weeklyLeaderboardScrollView;
    std::vector<LeaderboardRecord> weeklyLeaderboard;
    std::vector<LeaderboardRecord> globalLeaderboard;
    engine::Ref<engine::Object> weeklyLeaderboardArrow;
    engine::Ref<engine::Object> globalLeaderboardArrow;

    void ShowGlobalLeaderboard();
    void ShowWeeklyLeaderboard();
    void ShowErrorWindow(LKeys errorKey, Dialog::Callback callback);

    // Counts the openings of the window; an answer asked for in an earlier one is dropped.
    std::uint64_t opening() const { return mOpening; }

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    enum class Board
    {
        Global,
        Weekly,
    };
    void ShowBoard(Board board);
    void OnBoardAnswer(Board board, bool success, const std::vector<platform::LeaderboardEntry>& entries);
    void ShowList(Board board);
    void SetMarkers(Board board);
    UILeaderboardPanelScrollView* List(Board board) const;
    std::vector<LeaderboardRecord>& Cache(Board board);
    void CloseOwnWindow();

    std::uint64_t mOpening = 0;
    Board mShown = Board::Global;
};

// ---- achievements ----

class UIAchievementItem
    : public engine::Cloneable<UIAchievementItem, ReuseScroller::BaseCell<AchievementItem>>
{
  public:
    static constexpr float kRefreshDelay = 0.01f;

    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> rewardLabel;
    engine::Ref<engine::Label> completedSteps;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Object> completedTick;
    engine::Ref<engine::Object> achivementIcon;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Object> rewardHorizontalLayout;
    AchievementItem item;

    void UpdateContent(const AchievementItem& record) override;
    void RefreshItemNow();

    void OnCloned(const engine::CloneMap& map) override;
};

class UIAchievementsScrollView
    : public engine::Cloneable<UIAchievementsScrollView, ReuseScroller::BaseController<AchievementItem>>
{
  public:
    static constexpr float kUpdateDelay = 0.01f;

    void StartScrollView(const std::vector<AchievementItem>& items);
    void UpdateData();
};

class UIAchievementsPanel : public engine::Cloneable<UIAchievementsPanel>
{
  public:
    engine::Ref<UIWindow> achivementsWindow;
    engine::Ref<UIAchievementsScrollView> achivementsPanelScrollView;
    std::vector<AchievementItem> achievements;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;
};

// The banner that drops in when an achievement is completed.
class UIAchievementsNotification : public engine::Cloneable<UIAchievementsNotification>
{
  public:
    static constexpr float kTweenSeconds = 1.0f;
    static constexpr float kTweenDelay = 0.2f;

    engine::Ref<engine::Object> achievementsRoot;
    engine::Ref<engine::Label> achievementsNameLabel;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::ClipPlayer> flashAnimation;
    float hideDelay = 3.0f;
    float hideYPosition = 300.0f;

    void Show(const AchievementsHandler::Achievement& achievement);
    void HideAchievementsPanel();

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Drop(engine::Vector2 from, engine::Vector2 to, std::function<void()> done);
    engine::ListenerId mListener = 0;
};

// ---- friends ----

class UIFriendItem : public engine::Cloneable<UIFriendItem, ReuseScroller::BaseCell<FriendRecord>>
{
  public:
    engine::Ref<engine::Object> loader;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Image> profilePic;
    engine::Ref<engine::Image> onlineStatusIcon;
    engine::Color onlineColor = engine::Color::White();
    engine::Color offlineColor = engine::Color::White();
    engine::Ref<QbxUiFramework::UIButton> challengeButton;
    engine::Ref<engine::Label> challengeButtonText;
    FriendRecord item;
    engine::Vector2 challengeButtonInitPos{};
    bool invited = false;

    void UpdateContent(const FriendRecord& record) override;
    void UpdateItem();
    void FetchProfilePic();
    void TryGetFBIdAndRetryDownload();
    void RetryDownload();
    void ChallengeFriend();
    void ToggleSelect();

    void OnCloned(const engine::CloneMap& map) override;

    void ShowPicture(const std::string& picture);
    void ShowLoader(bool on);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
};

class UIFriendsPanelScrollView
    : public engine::Cloneable<UIFriendsPanelScrollView, ReuseScroller::BaseController<FriendRecord>>
{
  public:
    void StartScrollView(const std::vector<FriendRecord>& items) { CellData(items); }

  protected:
    void OnEnabled() override;
};

namespace engine
{
class ComponentRegistry;
}
// The list windows' and the wheel's components, for scene files.
void DeclareMenuWindowComponents(engine::ComponentRegistry& registry);
