// The menu windows' components for scene files: the wheel, the notification handler and the
// list windows with their rows.
#include "engine/ComponentRegistry.h"
#include "ui/FortuneWheelManager.h"
#include "ui/LocalNotificationHandler.h"
#include "ui/MenuListWindows.h"
#include "ui/UIController.h"

#include <typeindex>

namespace engine
{

// A sector is written {"ValueTextObject": path, "RewardValue": n, "Probability": n,
// "RewardCallback": [calls]}; fields left out keep their defaults.
template <> struct ValueCodec<FortuneWheelSector>
{
    static constexpr const char* Kind = "a sector";
    // Fields are stored in out as they are met. An empty object succeeds and leaves out as it
    // came, while a failure leaves the fields read before it already changed, so a caller that
    // gets false must not treat out as a complete sector.
    static bool Read(const JsonValue& v, FortuneWheelSector& out, ValueReader& r)
    {
        // An array or a number has no named fields to walk, so it is refused here, and the message
        // names the kind that was found.
        if (!v.is_object())
        {
            r.Fail(std::string("expected a sector, found ") + detail::KindOf(v));
            return false;
        }
        for (auto it = v.begin(); it != v.end(); ++it)
        {
            const std::string& key = it.key();
            // Starts false so that an unknown key, whose branch only reports, ends the read below
            // just as a field that failed to convert does.
            bool ok = false;
            if (key == "ValueTextObject")
            {
                ok = ValueCodec<Ref<Object>>::Read(it.value(), out.ValueTextObject, r);
            }
            else if (key == "RewardValue")
            {
                ok = ValueCodec<int>::Read(it.value(), out.RewardValue, r);
            }
            else if (key == "Probability")
            {
                ok = ValueCodec<int>::Read(it.value(), out.Probability, r);
            }
            else if (key == "RewardCallback")
            {
                ok = ValueCodec<Event<>>::Read(it.value(), out.RewardCallback, r);
            }
            else
            {
                r.Fail("unknown sector field \"" + key + "\"");
            }
            // No message is added here: the unknown-key branch has already called Fail, and the
            // nested codecs were handed the same reader r. The first bad field ends the read, and
            // later ones are not looked at.
            if (!ok)
            {
                return false;
            }
        }
        return true;
    }
    // Uses the same four keys that Read accepts, so the two must change together: a key added here
    // without a branch in Read would be refused as an unknown field. All four are written even
    // when they hold their defaults.
    static JsonValue Write(const FortuneWheelSector& v, const ValueWriter& w)
    {
        JsonValue out = JsonValue::object();
        // The reference and the call list go through their codecs, which take the writer w; the
        // two numbers are assigned to the JSON value directly.
        out["ValueTextObject"] = ValueCodec<Ref<Object>>::Write(v.ValueTextObject, w);
        out["RewardValue"] = v.RewardValue;
        out["Probability"] = v.Probability;
        out["RewardCallback"] = ValueCodec<Event<>>::Write(v.RewardCallback, w);
        return out;
    }
};

} // namespace engine

namespace
{

// The recycling list's settings, the same for every list.
template <class L> void ListFields(engine::ComponentType<L>& type)
{
    // The four padding sides are members of the nested contentPadding, so a member pointer on L
    // cannot name them and lambdas reach them instead. The auto& return type matters: plain auto
    // would return a copy of the number instead of a reference into the list. A setting added here
    // reaches the leaderboard, achievements and friends lists at once.
    type.Field("scrollDirection", &L::scrollDirection)
        .Field("scrollReverse", &L::scrollReverse)
        .Field("cellObject", &L::cellObject)
        .Field("defaultCellSize", &L::defaultCellSize)
        .Field("spacing", &L::spacing)
        .At(
            "contentPadding.left", [](L & l) -> auto& { return l.contentPadding.left; })
        .At(
            "contentPadding.right", [](L & l) -> auto& { return l.contentPadding.right; })
        .At(
            "contentPadding.top", [](L & l) -> auto& { return l.contentPadding.top; })
        .At(
            "contentPadding.bottom", [](L & l) -> auto& { return l.contentPadding.bottom; })
        .Field("activePadding", &L::activePadding);
}

// Closes the window the component sits in (a window's own close button).
template <class C> void CloseWindowCall(engine::ComponentType<C>& type)
{
    // The window is looked up when the call runs, not at registration, so one declaration serves
    // every instance of C, wherever it sits in a scene.
    type.Call("CloseWindow",
              [](C& c)
              {
                  // The word template is required because the type of c depends on C, and without
                  // it the < would be parsed as a comparison. When no UIWindow is found, the call
                  // does nothing.
                  if (UIWindow* window = c.GetObject().template GetComponentInParent<UIWindow>())
                  {
                      window->CloseWindow(false);
                  }
              });
}

} // namespace

// The strings are the contract with scene files. A member can be renamed freely as long as its
// string stays, but a changed string no longer matches files that use the old one.
void DeclareMenuWindowComponents(engine::ComponentRegistry& registry)
{
    // Gives text names to the values of scrollDirection, which ListFields declares on each list
    // below. A new enumerator needs its own row here to have a name.
    engine::EnumNames::Register<ReuseScroller::Direction>(
        {{"Vertical", ReuseScroller::Direction::Vertical},
         {"Horizontal", ReuseScroller::Direction::Horizontal}});

    // The handlers declared with Method take nothing from the scene, while RewardCoins goes
    // through CallWith<int> so that the scene's call supplies the amount: a call carrying 50 runs
    // w.RewardCoins(50).
    registry.Register<FortuneWheelManager>("FortuneWheelManager")
        .Field("PaidTurnButton", &FortuneWheelManager::PaidTurnButton)
        .Field("PaidTurnButtonDisabled", &FortuneWheelManager::PaidTurnButtonDisabled)
        .Field("PaidTurnButtonEnabled", &FortuneWheelManager::PaidTurnButtonEnabled)
        .Field("FreeTurnButton", &FortuneWheelManager::FreeTurnButton)
        .Field("FreeTurnButtonDisabled", &FortuneWheelManager::FreeTurnButtonDisabled)
        .Field("FreeTurnButtonEnabled", &FortuneWheelManager::FreeTurnButtonEnabled)
        .Field("Circle", &FortuneWheelManager::Circle)
        .Field("DeltaCoinsText", &FortuneWheelManager::DeltaCoinsText)
        .Field("paidTurnText", &FortuneWheelManager::paidTurnText)
        .Field("paidTurnVideoSprite", &FortuneWheelManager::paidTurnVideoSprite)
        .Field("paidTurnCoinSprite", &FortuneWheelManager::paidTurnCoinSprite)
        .Field("paidTurnButtonChildImage", &FortuneWheelManager::paidTurnButtonChildImage)
        .Field("CurrentCoinsText", &FortuneWheelManager::CurrentCoinsText)
        .Field("NextTurnTimerWrapper", &FortuneWheelManager::NextTurnTimerWrapper)
        .Field("NextFreeTurnTimerText", &FortuneWheelManager::NextFreeTurnTimerText)
        .Field("uiController", &FortuneWheelManager::uiController)
        .Field("fortuneWheelWindow", &FortuneWheelManager::fortuneWheelWindow)
        .Field("TurnCost", &FortuneWheelManager::TurnCost)
        .Field("Sectors", &FortuneWheelManager::Sectors)
        .Field("TimerMaxHours", &FortuneWheelManager::TimerMaxHours)
        .Field("TimerMaxMinutes", &FortuneWheelManager::TimerMaxMinutes)
        .Field("TimerMaxSeconds", &FortuneWheelManager::TimerMaxSeconds)
        .Field("IsPaidTurnEnabled", &FortuneWheelManager::IsPaidTurnEnabled)
        .Field("IsFreeTurnEnabled", &FortuneWheelManager::IsFreeTurnEnabled)
        .Field("freeTurnButtonImage", &FortuneWheelManager::freeTurnButtonImage)
        .Field("paidTurnButtonImage", &FortuneWheelManager::paidTurnButtonImage)
        .Field("SpinCompleteAnimation", &FortuneWheelManager::SpinCompleteAnimation)
        .Method("Init", &FortuneWheelManager::Init)
        .Method("ShowPanel", &FortuneWheelManager::ShowPanel)
        .Method("ClosePanel", &FortuneWheelManager::ClosePanel)
        .Method("TurnWheelButtonClick", &FortuneWheelManager::TurnWheelButtonClick)
        .Method("TurnWheelForFree", &FortuneWheelManager::TurnWheelForFree)
        .Method("TurnWheelForCoins", &FortuneWheelManager::TurnWheelForCoins)
        .Method("ResetTimer", &FortuneWheelManager::ResetTimer)
        .CallWith<int>("RewardCoins", [](FortuneWheelManager& w, int coins) { w.RewardCoins(coins); });

    // A getter and a setter stand in for a member pointer, so scenes see a float: the getter casts
    // the member to float, and the setter leaves the conversion back to the assignment.
    registry.Register<LocalNotificationHandler>("LocalNotificationHandler")
        .Property(
            "hoursDelay", [](const LocalNotificationHandler& h) { return static_cast<float>(h.hoursDelay); },
            [](LocalNotificationHandler& h, float hours) { h.hoursDelay = hours; })
        .Method("CheckForNotificationTap", &LocalNotificationHandler::CheckForNotificationTap);

    auto leaderboardRow = registry.Register<UILeaderboardItem>("UILeaderboardItem");
    leaderboardRow.Field("loader", &UILeaderboardItem::loader)
        .Field("nameLabel", &UILeaderboardItem::nameLabel)
        .Field("standingLabel", &UILeaderboardItem::standingLabel)
        .Field("scoreLabel", &UILeaderboardItem::scoreLabel)
        .Field("profilePic", &UILeaderboardItem::profilePic)
        .Field("nameUnderline", &UILeaderboardItem::nameUnderline);
    auto leaderboardList = registry.Register<UILeaderboardPanelScrollView>("UILeaderboardPanelScrollView");
    // ListFields takes a non-const reference, which cannot bind to a temporary, so each list's
    // registration is held in a named variable first.
    ListFields(leaderboardList);
    auto leaderboard = registry.Register<UILeaderboardPanel>("UILeaderboardPanel");
    leaderboard.Field("leaderboardWindow", &UILeaderboardPanel::leaderboardWindow)
        .Field("globalLeaderboardScrollView", &UILeaderboardPanel::globalLeaderboardScrollView)
        .Field("weeklyLeaderboardScrollView", &UILeaderboardPanel::weeklyLeaderboardScrollView)
        .Field("weeklyLeaderboardArrow", &UILeaderboardPanel::weeklyLeaderboardArrow)
        .Field("globalLeaderboardArrow", &UILeaderboardPanel::globalLeaderboardArrow)
        .Method("ShowGlobalLeaderboard", &UILeaderboardPanel::ShowGlobalLeaderboard)
        .Method("ShowWeeklyLeaderboard", &UILeaderboardPanel::ShowWeeklyLeaderboard);
    // The call is added to the panel and not to its two scroll views, so a close button has to
    // target the UILeaderboardPanel component.
    CloseWindowCall(leaderboard);

    registry.Register<UIAchievementItem>("UIAchievementItem")
        .Field("nameLabel", &UIAchievementItem::nameLabel)
        .Field("rewardLabel", &UIAchievementItem::rewardLabel)
        .Field("completedSteps", &UIAchievementItem::completedSteps)
        .Field("icon", &UIAchievementItem::icon)
        .Field("completedTick", &UIAchievementItem::completedTick)
        .Field("achivementIcon", &UIAchievementItem::achivementIcon)
        .Field("slider", &UIAchievementItem::slider)
        .Field("rewardHorizontalLayout", &UIAchievementItem::rewardHorizontalLayout);
    auto achievementsList = registry.Register<UIAchievementsScrollView>("UIAchievementsScrollView");
    ListFields(achievementsList);
    auto achievements = registry.Register<UIAchievementsPanel>("UIAchievementsPanel");
    // These keys repeat the members' spelling, achivements, although the type name is spelled
    // differently. Scene files have to use the key exactly as written here.
    achievements.Field("achivementsWindow", &UIAchievementsPanel::achivementsWindow)
        .Field("achivementsPanelScrollView", &UIAchievementsPanel::achivementsPanelScrollView);
    CloseWindowCall(achievements);
    // Only fields are declared, so through this registration a scene can configure the
    // notification but not trigger it.
    registry.Register<UIAchievementsNotification>("UIAchievementsNotification")
        .Field("achievementsRoot", &UIAchievementsNotification::achievementsRoot)
        .Field("achievementsNameLabel", &UIAchievementsNotification::achievementsNameLabel)
        .Field("icon", &UIAchievementsNotification::icon)
        .Field("flashAnimation", &UIAchievementsNotification::flashAnimation)
        .Field("hideDelay", &UIAchievementsNotification::hideDelay)
        .Field("hideYPosition", &UIAchievementsNotification::hideYPosition);

    registry.Register<UIFriendItem>("UIFriendItem")
        .Field("loader", &UIFriendItem::loader)
        .Field("nameLabel", &UIFriendItem::nameLabel)
        .Field("profilePic", &UIFriendItem::profilePic)
        .Field("onlineStatusIcon", &UIFriendItem::onlineStatusIcon)
        .Field("onlineColor", &UIFriendItem::onlineColor)
        .Field("offlineColor", &UIFriendItem::offlineColor)
        .Field("challengeButton", &UIFriendItem::challengeButton)
        .Field("challengeButtonText", &UIFriendItem::challengeButtonText)
        .Method("ChallengeFriend", &UIFriendItem::ChallengeFriend)
        .Method("ToggleSelect", &UIFriendItem::ToggleSelect);
    auto friendsList = registry.Register<UIFriendsPanelScrollView>("UIFriendsPanelScrollView");
    ListFields(friendsList);
    // No separate panel type is registered for friends, so the list component itself carries
    // CloseWindow and the window is searched for from the list's own object.
    CloseWindowCall(friendsList);
}
