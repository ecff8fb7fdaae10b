#pragma once
// The local profile carried across scene reloads: the game scene reads it at start, so a match
// left and started again shows the same name and picture without asking the preferences.
#include "common/SingletonTemplate.h"

#include <string>

namespace QBX::Tessera::Landvell
{
class LocalPlayerProfile : public SingletonTemplate<LocalPlayerProfile>
{
  public:
    static inline bool IsProfileLoaded = false;
    static inline std::string Name;
    static inline std::string LoginMode;
    static inline std::string ProfileID;
    static inline std::string Photo;

    static void SetLocalPlayerProfile(const std::string& name, const std::string& loginMode,
                                      const std::string& profileID, const std::string& photo);
    // Makes the carrier object when none lives yet; the statics hold the values either way.
    static void EnsureInstance();
    // Forgets the cached profile, as a fresh run starts (tests run many in one process).
    static void Clear();
};
} // namespace QBX::Tessera::Landvell
