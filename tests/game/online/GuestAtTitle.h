#pragma once

#include "engine/Prefs.h"
#include "scene/LocalPlayerProfile.h"

namespace landvelltest
{
// Fresh preferences with a set-up guest profile ("Ann", picture 2), so the game scene opens at its
// title rather than at the profile set-up.
inline void StartAsSetUpGuest()
{
    engine::Prefs::DeleteAll();
    QBX::Tessera::Landvell::LocalPlayerProfile::Clear();
    engine::Prefs::SetString("ProfileSetup", "True");
    engine::Prefs::SetString("LocalPlayer_Mode", "Guest");
    engine::Prefs::SetString("LocalPlayer_Name", "Ann");
    engine::Prefs::SetString("LocalPlayer_ID", "2");
}
} // namespace landvelltest
