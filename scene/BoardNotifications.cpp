/*
 * Gathers the separately named panels into one array of plain pointers.
 */
#include "scene/BoardNotifications.h"

#include "scene/NotificationController.h"

namespace QBX::Tessera::Landvell
{
// A new panel must be added here and in kPanelCount together; a list left too short would end in a
// null pointer.
std::array<NotificationController*, BoardNotifications::kPanelCount> BoardNotifications::All() const
{
    return {mBoughtSite.Get(),   mPaidRent.Get(),     mChance.Get(),    mCommunityChest.Get(),
            mPaidOffDebt.Get(),  mOverspeeding.Get(), mGoToJail.Get(),  mJustVisiting.Get(),
            mPaidTax.Get(),      mPaid100Fine.Get(),  mUseCard.Get(),   mBankruptcy.Get(),
            mDisconnected.Get(), mTimedOut.Get(),     mKickedOut.Get(), mLeftGame.Get(),
            mTraded.Get()};
}
} // namespace QBX::Tessera::Landvell
