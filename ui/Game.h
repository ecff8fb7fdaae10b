#pragma once

// The static front-end facade: what screens and the match ask about the UI as a whole.

class Game
{
  public:
    // A screen or window tween is running; front-end requests made meanwhile are dropped.
    static inline bool tweeningUI = false;
    static inline int admobPriority = -1;
    static inline int admobBannerPriority = -1;
    static inline int photonRemoteGameVersion = -1;
    static inline bool showedKiwaAds = false;

    // The screen is taller than wide.
    static bool isPortrait();
    static bool isConnectedToInternet();
};
