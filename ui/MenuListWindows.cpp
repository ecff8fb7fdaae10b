/*
 * Fills the rows of the scrolling lists and drives the windows around them. A list hands a record
 * to a row's UpdateContent, and the row writes its labels from it. Leaderboard and friend rows
 * then share one picture path: FetchRowPicture, and after a failed download AskSocialIdAndRetry
 * and RetryRowPicture. The leaderboard panel asks the account service for a board, caches the
 * answer per board and numbers its openings so that late answers can be told apart. Callbacks
 * given to downloads, the account service and dialogs hold an engine::Ref and test it before use,
 * because the row or window may be gone by the time they run.
 */
#include "ui/MenuListWindows.h"

#include "common/ExtensionUtils.h"
#include "common/GameSkins.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Layout.h"
#include "services/PlayFabManager.h"
#include "services/PlayerProfile.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"
#include "ui/SoundManager.h"

#include <charconv>

namespace
{

// Keys of the delayed calls. CancelInvoke finds a pending call by the same key Invoke was given,
// so both sides must use these constants.
constexpr const char* kUpdateItemCall = "UpdateItem";
constexpr const char* kRefreshItemCall = "RefreshItemNow";
constexpr const char* kUpdateDataCall = "UpdateData";

// Scene references may be unset, so these helpers skip a null one and the callers need no check of
// their own.
void SetActive(const engine::Ref<engine::Object>& object, bool on)
{
    if (object)
    {
        object->SetActive(on);
    }
}

// For references to widgets, whose object has to be reached first. A Ref to a plain engine::Object
// picks the non-template overload above, as overload resolution prefers it on an equal match.
template <class W> void SetActive(const engine::Ref<W>& widget, bool on)
{
    if (widget)
    {
        widget->GetObject().SetActive(on);
    }
}

void SetText(const engine::Ref<engine::Label>& label, std::string text)
{
    if (label)
    {
        label->SetText(std::move(text));
    }
}

void AnchorAtZero(const engine::Ref<engine::Label>& label)
{
    if (label && label->GetObject().Rect() != nullptr)
    {
        label->GetObject().Rect()->anchoredPosition = {0.0f, 0.0f};
    }
}

} // namespace

// ---- pictures ----

bool RowPictures::Fetchable(const std::string& url)
{
    if (!ExtensionUtils::IsValidURL(url))
    {
        return false;
    }
    const auto starts = [&url](std::string_view scheme)
    {
        if (url.size() < scheme.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i)
        {
            const char c = url[i];
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != scheme[i])
            {
                return false;
            }
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string RowPictures::RandomPlayerName()
{
    return "Player_" + std::to_string(engine::Random::Range(100, 999));
}

std::string RowPictures::RandomGuestAvatar()
{
    const std::vector<std::string>& avatars = QbxUiFramework::GameSkinData::CurrentGameData().guestAvatars;
    if (avatars.empty())
    {
        return {};
    }
    // The last avatar is never drawn (one edition's last avatar is the "none" picture).
    return avatars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(avatars.size()) - 1))];
}

// The whole text must be a non-negative number to count as an index. "12" gives 12; "12a" stops
// before the end, "-3" is negative, and a number too large for int sets ec, so all three get a
// random avatar, as does an empty text.
std::string RowPictures::GuestAvatarFor(const std::string& pictureText)
{
    int index = -1;
    const char* end = pictureText.data() + pictureText.size();
    const auto [stop, ec] = std::from_chars(pictureText.data(), end, index);
    if (pictureText.empty() || ec != std::errc() || stop != end || index < 0)
    {
        return RandomGuestAvatar();
    }
    // Another player's index is theirs to set; one this edition has no avatar for shows a random one.
    const std::string avatar = PlayerProfile::GuestAvatar(index);
    // GuestAvatar answers with an empty string for an index it has no avatar for, and that is
    // turned into a random pick here.
    return avatar.empty() ? RandomGuestAvatar() : avatar;
}

namespace
{

// The result slot shared by a download task and the fetch callback. The task reads the other
// fields only after arrived is set.
struct PictureAnswer
{
    bool arrived = false;
    bool ok = false;
    std::string error;
    std::string picture;
    int width = 0;
};

// Asks for the picture outside the task's body: lambdas made inside a coroutine body that keep
// its locals are a known source of miscompiled lifetimes.
std::shared_ptr<PictureAnswer> AskForPicture(const std::string& url)
{
    // The slot is shared, not local, so a callback that comes after the task was stopped still
    // writes to live memory.
    auto answer = std::make_shared<PictureAnswer>();
    if (!RowPictures::Fetchable(url))
    {
        // A refused address and a missing fetch are answered on the spot, with ok left false, so
        // the task handles them like any failed download.
        answer->arrived = true;
        answer->error = "not an http or https address";
    }
    else if (!RowPictures::fetch)
    {
        answer->arrived = true;
        answer->error = "no web client";
    }
    else
    {
        RowPictures::fetch(url,
                           [answer](bool ok, const std::string& error, const std::string& picture, int width)
                           {
                               answer->arrived = true;
                               answer->ok = ok;
                               answer->error = error;
                               answer->picture = picture;
                               answer->width = width;
                           });
    }
    return answer;
}

// Builds the condition the task waits on. The closure owns its own share of the answer, so it
// stays valid for as long as the wait keeps it.
std::function<bool()> Arrived(std::shared_ptr<PictureAnswer> answer)
{
    return [answer = std::move(answer)] { return answer->arrived; };
}

} // namespace

// Both parameters are taken by value: a coroutine keeps its parameters in its frame, while a
// reference could dangle after the first suspension.
engine::Task DownloadRowPicture(std::string url,
                                std::function<void(bool success, const std::string& picture)> done)
{
    const std::shared_ptr<PictureAnswer> answer = AskForPicture(url);
    // An answer that is already there, such as a refused address, is handled without suspending.
    if (!answer->arrived)
    {
        co_await engine::WaitUntil(Arrived(answer));
    }
    if (!answer->ok)
    {
        engine::Log::Warning("picture download failed: " + answer->error);
        if (done)
        {
            done(false, {});
        }
        co_return;
    }
    // The comparison is strict: with kMinWidth at 8, an image 8 pixels wide is passed over and one
    // 9 pixels wide is reported.
    if (answer->width > RowPictures::kMinWidth && done)
    {
        done(true, answer->picture);
    }
}

namespace
{

// Where the two kinds of list row differ in finding their picture.
struct RowPictureRules
{
    bool keepDownloaded;         // the record keeps a downloaded picture for the row's next showing
    bool retryOnlyWhileShown;    // the retry through the social id runs only while the row is shown
    bool loaderAfterFailedRetry; // the loader stays up when the retry fails too
};

// The values follow the order of the fields: the picture is kept in the record, the retry needs a
// shown row, and the loader goes away after a failed retry.
constexpr RowPictureRules kLeaderboardPicture{true, true, false};
// Friend rows take the opposite of each rule: nothing is kept in the record, the retry does not
// ask whether the row is shown, and the loader stays after a failed retry.
constexpr RowPictureRules kFriendPicture{false, false, true};

// A guest picture, the kept picture, or a download that falls back to one retry through the
// player's social id.
template <class Cell> void FetchRowPicture(Cell& cell, const RowPictureRules& rules)
{
    const auto record = cell.item;
    if (!record)
    {
        return;
    }
    // A picture text that is no address is read as a guest avatar index, so "3" leads to an avatar
    // and not to a download.
    if (!ExtensionUtils::IsValidURL(record->pictureURL))
    {
        cell.ShowPicture(RowPictures::GuestAvatarFor(record->pictureURL));
        cell.ShowLoader(false);
        return;
    }
    if (!record->profileSprite.empty())
    {
        cell.ShowPicture(record->profileSprite);
        cell.ShowLoader(false);
        return;
    }
    engine::Ref<Cell> self(&cell);
    // The download runs as a task of the cell, so StopAllTasks in UpdateContent ends it when the
    // row is given another record. The callback holds the record itself, so a kept picture is
    // stored with the player it was fetched for.
    cell.StartTask(DownloadRowPicture(record->pictureURL,
                                      [self, record, rules](bool success, const std::string& picture)
                                      {
                                          Cell* row = self.Get();
                                          if (row == nullptr)
                                          {
                                              return;
                                          }
                                          if (success)
                                          {
                                              if (rules.keepDownloaded)
                                              {
                                                  record->profileSprite = picture;
                                              }
                                              row->ShowPicture(picture);
                                              row->ShowLoader(false);
                                          }
                                          else
                                          {
                                              // The loader goes back up while the second attempt
                                              // is under way; RetryRowPicture decides its final
                                              // state.
                                              row->ShowLoader(true);
                                              row->TryGetFBIdAndRetryDownload();
                                          }
                                      }));
}

// Looks up the player's social id with the account service and, if one is found, starts the second
// download. This request is not a task of the cell, so StopAllTasks does not end it and the answer
// may reach a row that has moved on.
template <class Cell> void AskSocialIdAndRetry(Cell& cell, const RowPictureRules& rules)
{
    PlayFabManager* account = PlayFabManager::instance.Get();
    const auto record = cell.item;
    if (account == nullptr || !record)
    {
        return;
    }
    engine::Ref<Cell> self(&cell);
    account->GetPlayerTitleData(record->playfabID, Game::PLAYERDATA_FACEBOOKID,
                                [self, record, rules](bool found, const std::string& value)
                                {
                                    if (!found)
                                    {
                                        return;
                                    }
                                    // The id is stored before the row is checked, because it
                                    // belongs to the record and stays right whichever row shows
                                    // that player. RetryDownload reads it from there.
                                    record->facebookID = value;
                                    Cell* row = self.Get();
                                    // Only while the row still stands for this player.
                                    if (row != nullptr && row->item == record &&
                                        (!rules.retryOnlyWhileShown || row->IsActiveAndEnabled()))
                                    {
                                        row->RetryDownload();
                                    }
                                });
}

// The last step of the picture path. A failure here does not call TryGetFBIdAndRetryDownload
// again, so a row cannot loop between the two downloads.
template <class Cell> void RetryRowPicture(Cell& cell, const RowPictureRules& rules)
{
    if (!cell.item)
    {
        return;
    }
    engine::Ref<Cell> self(&cell);
    // The address is the base, the id and a fixed size request of 100 by 100. The id must already
    // be in the record, which AskSocialIdAndRetry sees to.
    cell.StartTask(DownloadRowPicture(RowPictures::socialPictureBase + cell.item->facebookID +
                                          "/picture?width=100&height=100",
                                      [self, rules](bool success, const std::string& picture)
                                      {
                                          if (Cell* row = self.Get())
                                          {
                                              if (success)
                                              {
                                                  row->ShowPicture(picture);
                                              }
                                              // Success always takes the loader down. After a
                                              // failure the rule decides: down for a leaderboard
                                              // row, up for a friend row.
                                              row->ShowLoader(!success && rules.loaderAfterFailedRetry);
                                          }
                                      }));
}

} // namespace

// ---- leaderboard rows ----

void UILeaderboardItem::UpdateContent(const LeaderboardRecord& record)
{
    // Must come before the new record is set, so that a download for the previous player cannot
    // paint this row.
    StopAllTasks();
    item = record;
    // Dropping the pending call first leaves one update at most. A row rebound several times
    // within kUpdateDelay, as in a fast scroll, draws itself once, with the last record.
    engine::CancelInvoke(*this, kUpdateItemCall);
    engine::Invoke(*this, kUpdateItemCall, kUpdateDelay, [this] { UpdateItem(); });
}

void UILeaderboardItem::UpdateItem()
{
    if (!item)
    {
        return;
    }
    if (item->name.empty())
    {
        // Written into the shared record, so the player keeps this name when the row is bound to
        // it again.
        item->name = RowPictures::RandomPlayerName();
    }
    // The check for an empty id keeps a row without one from matching a local player who has no id
    // either.
    const bool own = !item->playfabID.empty() && item->playfabID == PlayerProfile::playFabID();
    if (nameLabel)
    {
        nameLabel->SetText(own ? Game::GetLocTxt(LKeys::YOU) : item->name);
        nameLabel->SetFontSize(own ? 35.0f : 30.0f);
    }
    SetActive(nameUnderline, own);
    SetText(standingLabel, std::to_string(item->position));
    SetText(scoreLabel, std::to_string(item->score));
    // The loader goes up before the fetch below, since a guest avatar or other immediate result
    // takes it down again within that call.
    if (item->profileSprite.empty())
    {
        ShowLoader(true);
    }
    // A row that is inactive or disabled fills its labels but starts no picture request.
    if (IsActiveAndEnabled())
    {
        FetchProfilePic();
    }
    AnchorAtZero(standingLabel);
    AnchorAtZero(scoreLabel);
}

void UILeaderboardItem::FetchProfilePic()
{
    FetchRowPicture(*this, kLeaderboardPicture);
}

void UILeaderboardItem::TryGetFBIdAndRetryDownload()
{
    AskSocialIdAndRetry(*this, kLeaderboardPicture);
}

void UILeaderboardItem::RetryDownload()
{
    RetryRowPicture(*this, kLeaderboardPicture);
}

void UILeaderboardItem::ShowPicture(const std::string& picture)
{
    if (profilePic)
    {
        profilePic->SetSprite(picture);
    }
}

void UILeaderboardItem::ShowLoader(bool on)
{
    SetActive(loader, on);
}

// A cloned row must work on its own widgets, so each reference goes through the map. A widget
// reference added to the class needs a line here too.
void UILeaderboardItem::OnCloned(const engine::CloneMap& map)
{
    BaseCell::OnCloned(map);
    loader = map.Remap(loader);
    nameLabel = map.Remap(nameLabel);
    standingLabel = map.Remap(standingLabel);
    scoreLabel = map.Remap(scoreLabel);
    profilePic = map.Remap(profilePic);
    nameUnderline = map.Remap(nameUnderline);
    // The clone starts without a record, and UpdateItem and the picture calls return early until
    // UpdateContent sets one.
    item.reset();
}

void UILeaderboardPanelScrollView::OnEnabled()
{
    SetActive(cellObject, false);
}

// ---- the leaderboard window ----

void UILeaderboardPanel::OnEnabled()
{
    // Raised before the request, so the request carries the new number. Opening gives 1, closing 2
    // and reopening 3; an answer asked for under 1 no longer matches and is ignored.
    ++mOpening;
    ShowGlobalLeaderboard();
}

void UILeaderboardPanel::OnDisabled()
{
    // Every opening fetches afresh; answers still on their way belong to this opening and are dropped.
    ++mOpening;
    weeklyLeaderboard.clear();
    globalLeaderboard.clear();
}

void UILeaderboardPanel::ShowGlobalLeaderboard()
{
    ShowBoard(Board::Global);
}

void UILeaderboardPanel::ShowWeeklyLeaderboard()
{
    ShowBoard(Board::Weekly);
}

UILeaderboardPanelScrollView* UILeaderboardPanel::List(Board board) const
{
    return board == Board::Global ? globalLeaderboardScrollView.Get() : weeklyLeaderboardScrollView.Get();
}

std::vector<LeaderboardRecord>& UILeaderboardPanel::Cache(Board board)
{
    return board == Board::Global ? globalLeaderboard : weeklyLeaderboard;
}

void UILeaderboardPanel::SetMarkers(Board board)
{
    SetActive(globalLeaderboardArrow, board == Board::Global);
    SetActive(weeklyLeaderboardArrow, board == Board::Weekly);
}

// Reads the rows from the cache, so the cache must be filled before this is called. The list is
// activated before it receives its data.
void UILeaderboardPanel::ShowList(Board board)
{
    if (UILeaderboardPanelScrollView* list = List(board))
    {
        list->GetObject().SetActive(true);
        list->StartScrollView(Cache(board));
    }
}

// Finds the window on the panel's own object, not through leaderboardWindow, and does nothing if
// that object has no UIWindow.
void UILeaderboardPanel::CloseOwnWindow()
{
    if (UIWindow* window = GetObject().GetComponent<UIWindow>())
    {
        window->CloseWindow(false);
    }
}

// Switches to a board in a fixed order: remember the choice, stop with an alert when offline, hide
// the other list, then show cached rows or request them.
void UILeaderboardPanel::ShowBoard(Board board)
{
    // Set before anything can answer, because OnBoardAnswer compares against it to decide whether
    // its rows are the ones to show.
    mShown = board;
    engine::Ref<UILeaderboardPanel> self(this);
    if (!Game::isConnectedToInternet())
    {
        ShowErrorWindow(LKeys::CHECKCONNECTION,
                        [self](bool, bool)
                        {
                            if (UILeaderboardPanel* panel = self.Get())
                            {
                                panel->CloseOwnWindow();
                            }
                        });
        return;
    }
    const Board other = board == Board::Global ? Board::Weekly : Board::Global;
    if (UILeaderboardPanelScrollView* list = List(other))
    {
        list->GetObject().SetActive(false);
    }
    // A filled cache means this opening has already fetched the board, so switching back and forth
    // between the two boards sends no further request.
    if (!Cache(board).empty())
    {
        ShowList(board);
        SetMarkers(board);
        return;
    }
    DialogBox::ShowLoadingScreen(Game::GetLocTxt(LKeys::FETCHINGLEADERBOARD), true,
                                 [self]
                                 {
                                     UILeaderboardPanel* panel = self.Get();
                                     if (panel != nullptr && panel->leaderboardWindow)
                                     {
                                         panel->leaderboardWindow->CloseWindow(false);
                                     }
                                 });
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        // Copied into the callback by value, while mOpening itself moves on with each opening and
        // closing.
        const std::uint64_t opening = mOpening;
        account->GetTopPlayersLeaderboard(
            board == Board::Global ? Game::HIGHSCORELEADERBOARD : Game::WEEKLYLEADERBOARD, kTopCount,
            [self, board, opening](bool success, const std::vector<platform::LeaderboardEntry>& entries)
            {
                UILeaderboardPanel* panel = self.Get();
                if (panel == nullptr || panel->mOpening != opening)
                {
                    return; // asked for by an earlier opening of the window
                }
                panel->OnBoardAnswer(board, success, entries);
            });
    }
    // The markers follow the choice at once and do not wait for the rows to arrive.
    SetMarkers(board);
}

void UILeaderboardPanel::OnBoardAnswer(Board board, bool success,
                                       const std::vector<platform::LeaderboardEntry>& entries)
{
    // An empty board is treated as a failure and never cached, which lets ShowBoard read an empty
    // cache as "not fetched yet".
    if (!success || entries.empty())
    {
        DialogBox::HideLoadingScreen();
        ShowErrorWindow(LKeys::GETLEADERBOARDFAILED, {});
        return;
    }
    // The answer is the board: it replaces what an earlier request of this opening left.
    std::vector<LeaderboardRecord> rows;
    rows.reserve(entries.size());
    for (const platform::LeaderboardEntry& entry : entries)
    {
        // The service counts positions from zero and the rows show them from one, so position 0
        // becomes "1".
        rows.push_back(std::make_shared<LeaderboardItem>(entry.displayName, entry.playFabId, entry.avatarUrl,
                                                         entry.position + 1, entry.statValue));
    }
    Cache(board) = std::move(rows);
    DialogBox::HideLoadingScreen();
    // If the player switched boards while this answer was on its way, the rows are only cached;
    // ShowBoard finds them when that board is chosen again.
    if (board == mShown)
    {
        ShowList(board);
    }
}

// Hides both lists, so no rows stand behind the alert. An empty callback means that closing the
// alert does nothing more here.
void UILeaderboardPanel::ShowErrorWindow(LKeys errorKey, Dialog::Callback callback)
{
    SetActive(globalLeaderboardScrollView, false);
    SetActive(weeklyLeaderboardScrollView, false);
    DialogBox::Show(Game::GetLocTxt(LKeys::ALERT), Game::GetLocTxt(errorKey), Game::GetLocTxt(LKeys::OK),
                    std::move(callback), false, false, 2.0f, false);
}

void UILeaderboardPanel::OnCloned(const engine::CloneMap& map)
{
    leaderboardWindow = map.Remap(leaderboardWindow);
    globalLeaderboardScrollView = map.Remap(globalLeaderboardScrollView);
    weeklyLeaderboardScrollView = map.Remap(weeklyLeaderboardScrollView);
    weeklyLeaderboardArrow = map.Remap(weeklyLeaderboardArrow);
    globalLeaderboardArrow = map.Remap(globalLeaderboardArrow);
    weeklyLeaderboard.clear();
    globalLeaderboard.clear();
}

// ---- achievements ----

void UIAchievementItem::UpdateContent(const AchievementItem& record)
{
    item = record;
    // Refers into the row's own item, so it has to be taken after the assignment above.
    const AchievementData& data = item.achievementData();
    SetText(nameLabel, item.achievementTitle());
    SetText(rewardLabel, std::to_string(item.reward()));
    // Hidden while the reward text changes and brought back by RefreshItemNow after kRefreshDelay.
    // A call still pending from an earlier bind is dropped first.
    SetActive(rewardHorizontalLayout, false);
    engine::CancelInvoke(*this, kRefreshItemCall);
    engine::Invoke(*this, kRefreshItemCall, kRefreshDelay, [this] { RefreshItemNow(); });
    if (icon)
    {
        icon->SetSprite(item.icon());
    }
    SetActive(completedTick, data.completed);
    SetActive(achivementIcon, !data.completed);
    if (slider)
    {
        // Progress() guards a stored step total of zero.
        slider->SetValue(item.Progress());
    }
    // An unfinished achievement shows its count, for example "3/10"; a finished one shows the
    // localized word in its place.
    SetText(completedSteps, data.completed ? Game::GetLocTxt(LKeys::COMPLETED)
                                           : std::to_string(data.completedSteps) + "/" +
                                                 std::to_string(data.stepsToComplete));
}

void UIAchievementItem::RefreshItemNow()
{
    if (rewardHorizontalLayout)
    {
        rewardHorizontalLayout->SetActive(true);
        // Rebuilt at once and not left to a later layout pass, so the row is arranged for the new
        // reward text as soon as it appears.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rewardHorizontalLayout);
    }
}

void UIAchievementItem::OnCloned(const engine::CloneMap& map)
{
    BaseCell::OnCloned(map);
    nameLabel = map.Remap(nameLabel);
    rewardLabel = map.Remap(rewardLabel);
    completedSteps = map.Remap(completedSteps);
    icon = map.Remap(icon);
    completedTick = map.Remap(completedTick);
    achivementIcon = map.Remap(achivementIcon);
    slider = map.Remap(slider);
    rewardHorizontalLayout = map.Remap(rewardHorizontalLayout);
}

// Hands over the data now and reloads the list a moment later through UpdateData. Calls in quick
// succession lead to a single reload.
void UIAchievementsScrollView::StartScrollView(const std::vector<AchievementItem>& items)
{
    CellData(items);
    engine::CancelInvoke(*this, kUpdateDataCall);
    engine::Invoke(*this, kUpdateDataCall, kUpdateDelay, [this] { UpdateData(); });
}

void UIAchievementsScrollView::UpdateData()
{
    SetActive(cellObject, false);
    ReloadData(true);
}

void UIAchievementsPanel::OnEnabled()
{
    PlayFabManager* account = PlayFabManager::instance.Get();
    AchievementsHandler* handler = account != nullptr ? account->achievements.Get() : nullptr;
    // A missing account service, a missing handler and an empty set of definitions all end in the
    // alert below, whose callback closes the window.
    if (handler != nullptr && !handler->achievements.empty())
    {
        // Each definition with the stored record of its own id, whatever order the store keeps.
        achievements = handler->Items();
        if (achivementsPanelScrollView && !achievements.empty())
        {
            achivementsPanelScrollView->StartScrollView(achievements);
        }
        return;
    }
    engine::Ref<UIWindow> window = achivementsWindow;
    DialogBox::Show(
        Game::GetLocTxt(LKeys::ALERT), Game::GetLocTxt(LKeys::GETFRIENDLISTFAILED),
        Game::GetLocTxt(LKeys::OK),
        [window](bool, bool)
        {
            if (UIWindow* w = window.Get())
            {
                w->CloseWindow(false);
            }
        },
        false, false, 2.0f, false);
}

void UIAchievementsPanel::OnCloned(const engine::CloneMap& map)
{
    achivementsWindow = map.Remap(achivementsWindow);
    achivementsPanelScrollView = map.Remap(achivementsPanelScrollView);
    achievements.clear();
}

// ---- the achievement banner ----

void UIAchievementsNotification::OnCreated()
{
    // Parks the banner at its hidden height, so it is out of place until the first Show brings it
    // down to zero.
    if (achievementsRoot && achievementsRoot->Rect() != nullptr)
    {
        achievementsRoot->Rect()->anchoredPosition = {0.0f, hideYPosition};
    }
}

void UIAchievementsNotification::OnEnabled()
{
    engine::Ref<UIAchievementsNotification> self(this);
    // The event is static and not tied to this banner, so the id is kept for OnDisabled to remove
    // the listener; otherwise a disabled banner would go on announcing, and enabling it again
    // would add a second listener.
    mListener = AchievementsHandler::onAchievementComplete.AddListener(
        [self](const AchievementsHandler::Achievement& achievement)
        {
            if (UIAchievementsNotification* banner = self.Get())
            {
                banner->Show(achievement);
            }
        });
}

void UIAchievementsNotification::OnDisabled()
{
    AchievementsHandler::onAchievementComplete.RemoveListener(mListener);
    mListener = 0;
}

// Moves the banner between two anchored positions, for both showing and hiding. Without a root or
// its rect nothing moves and done is not called.
void UIAchievementsNotification::Drop(engine::Vector2 from, engine::Vector2 to, std::function<void()> done)
{
    if (!achievementsRoot || achievementsRoot->Rect() == nullptr)
    {
        return;
    }
    auto tween = engine::Tween::MoveAnchored(achievementsRoot.Get(), from, to, kTweenSeconds);
    // The delay adds to the tween's length: 0.2 and 1.0 seconds put the end of the movement 1.2
    // seconds after the call.
    tween.SetEase(engine::Ease::OutBounce).SetDelay(kTweenDelay);
    if (done)
    {
        tween.OnComplete(std::move(done));
    }
}

void UIAchievementsNotification::Show(const AchievementsHandler::Achievement& achievement)
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->PlayOneShot(AudioClips::LevelWin, 1.0f);
    }
    engine::Ref<engine::ClipPlayer> flash = flashAnimation;
    // The flash is tied to the end of the drop, so it plays once the banner has come to rest.
    Drop({0.0f, hideYPosition}, {0.0f, 0.0f},
         [flash]
         {
             if (engine::ClipPlayer* clip = flash.Get())
             {
                 clip->Play(engine::ClipLoop::Once, false);
             }
         });
    SetText(achievementsNameLabel, achievement.achievementTitle);
    if (icon)
    {
        icon->SetSprite(achievement.icon);
    }
    engine::Ref<UIAchievementsNotification> self(this);
    // hideDelay counts from Show, not from the end of the drop. With the defaults the banner lands
    // at 1.2 seconds, the hide is called at 3.0 and starts moving at 3.2, which leaves it at rest
    // for about 2 seconds.
    ExtensionUtils::InvokeDelayed(
        this,
        [self]
        {
            if (UIAchievementsNotification* banner = self.Get())
            {
                banner->HideAchievementsPanel();
            }
        },
        hideDelay);
}

void UIAchievementsNotification::HideAchievementsPanel()
{
    Drop({0.0f, 0.0f}, {0.0f, hideYPosition}, {});
}

void UIAchievementsNotification::OnCloned(const engine::CloneMap& map)
{
    achievementsRoot = map.Remap(achievementsRoot);
    achievementsNameLabel = map.Remap(achievementsNameLabel);
    icon = map.Remap(icon);
    flashAnimation = map.Remap(flashAnimation);
}

// ---- friends ----

void UIFriendItem::OnCreated()
{
    BaseCell::OnCreated();
    // Remembers where the scene placed the button, because UpdateItem puts it back there on the
    // gameplay screen.
    if (challengeButton && challengeButton->GetObject().Rect() != nullptr)
    {
        challengeButtonInitPos = challengeButton->GetObject().Rect()->anchoredPosition;
    }
}

void UIFriendItem::OnEnabled()
{
    if (GetObject().ActiveInHierarchy())
    {
        FetchProfilePic();
    }
}

// Binds at once, without the delay leaderboard rows use. Tasks are stopped first here too, so an
// earlier friend's download cannot paint the row.
void UIFriendItem::UpdateContent(const FriendRecord& record)
{
    StopAllTasks();
    item = record;
    UpdateItem();
}

void UIFriendItem::UpdateItem()
{
    if (!item)
    {
        return;
    }
    if (item->name.empty())
    {
        item->name = RowPictures::RandomPlayerName();
    }
    SetText(nameLabel, item->name);
    if (onlineStatusIcon)
    {
        onlineStatusIcon->SetColor(item->isOnline ? onlineColor : offlineColor);
    }
    if (item->profileSprite.empty())
    {
        ShowLoader(true);
    }
    // From here on the code deals with the invite button alone; the name, status colour and loader
    // are already set.
    if (!challengeButton || invited)
    {
        return;
    }
    // Invites are offered on the gameplay screen only; on other screens the button is hidden and
    // left otherwise untouched.
    if (Game::uiScreen() != UIScreens::GameplayScreen)
    {
        challengeButton->GetObject().SetActive(false);
        return;
    }
    challengeButton->GetObject().SetActive(true);
    // An offline friend's button stays visible but disabled, and its text says why.
    challengeButton->ChangeButtonState(item->isOnline ? QbxUiFramework::UIButton::ButtonState::Enabled
                                                      : QbxUiFramework::UIButton::ButtonState::Disabled);
    if (challengeButton->GetObject().Rect() != nullptr)
    {
        challengeButton->GetObject().Rect()->anchoredPosition = challengeButtonInitPos;
    }
    SetText(challengeButtonText, Game::GetLocTxt(item->isOnline ? LKeys::INVITE : LKeys::OFFLINE));
}

void UIFriendItem::FetchProfilePic()
{
    FetchRowPicture(*this, kFriendPicture);
}

void UIFriendItem::TryGetFBIdAndRetryDownload()
{
    AskSocialIdAndRetry(*this, kFriendPicture);
}

void UIFriendItem::RetryDownload()
{
    RetryRowPicture(*this, kFriendPicture);
}

void UIFriendItem::ChallengeFriend()
{
    if (invited || !item)
    {
        return;
    }
    // Set before the button and the event, so a repeated press returns at the check above and
    // sends one notification, not two.
    invited = true;
    SetText(challengeButtonText, Game::GetLocTxt(LKeys::INVITESENT));
    if (challengeButton)
    {
        challengeButton->ChangeButtonState(QbxUiFramework::UIButton::ButtonState::Disabled);
    }
    Game::onGameNotificationEvent.Invoke(Game::GetLocTxt(LKeys::INVITESENT) + " " + item->name);
}

void UIFriendItem::ToggleSelect()
{
    if (item)
    {
        // The flag lives in the shared record, so whoever holds the list of friends sees the
        // selection without asking the row.
        item->selected = !item->selected;
    }
}

void UIFriendItem::ShowPicture(const std::string& picture)
{
    if (profilePic)
    {
        profilePic->SetSprite(picture);
    }
}

void UIFriendItem::ShowLoader(bool on)
{
    SetActive(loader, on);
}

void UIFriendItem::OnCloned(const engine::CloneMap& map)
{
    BaseCell::OnCloned(map);
    loader = map.Remap(loader);
    nameLabel = map.Remap(nameLabel);
    profilePic = map.Remap(profilePic);
    onlineStatusIcon = map.Remap(onlineStatusIcon);
    challengeButton = map.Remap(challengeButton);
    challengeButtonText = map.Remap(challengeButtonText);
    // As with leaderboard rows, the clone drops the record and waits for its own UpdateContent.
    item.reset();
}

void UIFriendsPanelScrollView::OnEnabled()
{
    SetActive(cellObject, false);
}
