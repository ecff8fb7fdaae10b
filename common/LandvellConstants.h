#pragma once

// The running edition and its money sign, read by the match code everywhere. Both are set when a
// constants object is created in a scene; until then they hold edition 0 and its sign.

#include "engine/Object.h"

#include <string>

class LandvellConstants : public engine::Component
{
  public:
    enum class Skins
    {
        Provix = 0,
        Halvane = 1,
        Ravenor = 2,
        Quarnet = 3,
        Velmora = 4,
        Tarskel = 5,
    };

    // The grave accent, drawn by edition 0's font as that edition's money sign.
    static constexpr const char* kProvixCurrency = "`";
    static constexpr const char* kDollarCurrency = "$";

    static inline Skins Skin = Skins::Provix;
    static inline std::string Currency = kProvixCurrency;

    // Takes the edition from the registry (an index outside 0-5 keeps the edition as it was),
    // then the sign from the edition.
    static void Refresh();
    // The edition a match plays: the registry's readers and the constants all take it.
    static void UseEdition(int edition);
    // Back to the start-of-run values, the registry's own edition included (tests).
    static void ResetDefaults();

  protected:
    void OnCreated() override;
};
