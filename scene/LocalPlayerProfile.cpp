/*
 * Keeps the profile in static fields, so the values outlast the scene and can be set or read with
 * no carrier object alive. IsProfileLoaded tells a stored profile from blank fields.
 */
#include "scene/LocalPlayerProfile.h"

namespace QBX::Tessera::Landvell
{
void LocalPlayerProfile::SetLocalPlayerProfile(const std::string& name, const std::string& loginMode,
                                               const std::string& profileID, const std::string& photo)
{
    Name = name;
    LoginMode = loginMode;
    ProfileID = profileID;
    Photo = photo;
    IsProfileLoaded = true;
}

void LocalPlayerProfile::EnsureInstance()
{
    if (!instance)
    {
        engine::Object::Create("LocalPlayerProfile")->AddComponent<LocalPlayerProfile>();
    }
}

void LocalPlayerProfile::Clear()
{
    // Only the static values are reset; a living carrier object stays.
    IsProfileLoaded = false;
    Name.clear();
    LoginMode.clear();
    ProfileID.clear();
    Photo.clear();
}
} // namespace QBX::Tessera::Landvell
