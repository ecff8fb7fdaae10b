/*
 * Keeps the device's notifications in memory: scheduling appends to one pending list, and a
 * simulated tap moves an entry's id and data from there into the launch tap. Cancelling clears the
 * list but leaves the launch tap; only Reset drops both.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <random>

namespace platform
{

LocalNotificationScheduler& LocalNotificationScheduler::Device()
{
    static LocalNotificationScheduler scheduler;
    return scheduler;
}

int LocalNotificationScheduler::Schedule(LocalNotification notification)
{
    // Ids must not repeat across runs either, as a stored id is compared with a later tap's.
    static std::mt19937 ids{std::random_device{}()};
    // The range starts at 1, so no notification is given 0, the default id.
    std::uniform_int_distribution<int> pick(1, 0x7fffffff);
    int id = pick(ids);
    // Draws again while the id belongs to a pending notification.
    while (std::any_of(mPending.begin(), mPending.end(),
                       [id](const LocalNotification& n) { return n.id == id; }))
    {
        id = pick(ids);
    }
    notification.id = id;
    mPending.push_back(std::move(notification));
    return id;
}

void LocalNotificationScheduler::CancelAll()
{
    mPending.clear();
    // Counts requests, so cancelling an empty list counts too.
    ++mCancels;
}

bool LocalNotificationScheduler::SimulateTap(int id)
{
    const auto found = std::find_if(mPending.begin(), mPending.end(),
                                    [id](const LocalNotification& n) { return n.id == id; });
    if (found == mPending.end())
    {
        return false;
    }
    // Copied before the erase, which invalidates found.
    mLaunchTap = NotificationTap{found->id, found->tapData};
    mPending.erase(found);
    return true;
}

void LocalNotificationScheduler::Reset()
{
    mPending.clear();
    mLaunchTap.reset();
    mCancels = 0;
}

} // namespace platform
