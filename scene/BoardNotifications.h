/*
 * Keeps references to the event panels and the numbered event types, and offers the panels as one
 * array for code that treats them alike.
 */
#pragma once
// The seventeen event pop-up panels, one per panel kind.
#include "engine/Object.h"

#include <array>

class NotificationController;

namespace QBX::Tessera::Landvell
{
class BoardNotifications
{
  public:
    // Not an index into All(): PaidOffDebt is 2, but its panel is at position 4, where position 2
    // holds mChance. Salary, TradeAccepted, TradeDeclined and ReachedJail have no panel of their
    // own name.
    enum class NotificationType
    {
        BoughtSite = 0,
        PaidRent = 1,
        PaidOffDebt = 2,
        Overspeeding = 3,
        GoToJail = 4,
        JustVisiting = 5,
        PaidTax = 6,
        Salary = 7,
        TradeAccepted = 8,
        TradeDeclined = 9,
        ReachedJail = 10,
        Paid100Fine = 11,
        UseCard = 12,
        DeclaredBankruptcy = 13,
        Disconnected = 14,
        TimedOut = 15,
        KickedOut = 16,
        LeftGame = 17,
        Traded = 18,
    };
    // One more than the last value, 18, so it must grow when a type is appended.
    static constexpr int kNotificationTypeCount = 19;

    engine::Ref<NotificationController> mBoughtSite;
    engine::Ref<NotificationController> mPaidRent;
    // This panel and the next have no event type of the same name.
    engine::Ref<NotificationController> mChance;
    engine::Ref<NotificationController> mCommunityChest;
    engine::Ref<NotificationController> mPaidOffDebt;
    engine::Ref<NotificationController> mOverspeeding;
    engine::Ref<NotificationController> mGoToJail;
    engine::Ref<NotificationController> mJustVisiting;
    engine::Ref<NotificationController> mPaidTax;
    engine::Ref<NotificationController> mPaid100Fine;
    engine::Ref<NotificationController> mUseCard;
    engine::Ref<NotificationController> mBankruptcy;
    engine::Ref<NotificationController> mDisconnected;
    engine::Ref<NotificationController> mTimedOut;
    engine::Ref<NotificationController> mKickedOut;
    engine::Ref<NotificationController> mLeftGame;
    engine::Ref<NotificationController> mTraded;

    // The seventeen panels in declaration order.
    static constexpr int kPanelCount = 17;
    std::array<NotificationController*, kPanelCount> All() const;
};
} // namespace QBX::Tessera::Landvell
