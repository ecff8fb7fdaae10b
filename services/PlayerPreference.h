#pragma once

// Typed accessors over the device's local preferences, one key per property, each key spelled
// like its property. The component writes the first-launch defaults when it is created and
// flushes the preferences when the app pauses or quits; the accessors work without it.

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "services/ServiceTypes.h"

#include <string>
#include <string_view>

class PlayerPreference : public engine::Component
{
  public:
    // The first-launch marker; its presence means the defaults were written.
    static constexpr std::string_view kFirstLaunchKey = "1";
    static constexpr int kFirstLaunchCoins = 1000;

    static std::string playerName();
    static void playerName(std::string_view value);
    static std::string playfabID();
    static void playfabID(std::string_view value);
    static int avatarIndex();
    static void avatarIndex(int value);
    static int coins();
    // Raises OnPlayerOfflineCoinsUpdatedEvent (old, new) when the edition is offline or the
    // player is not logged in for this run, also when the value does not change.
    static void coins(int value);
    static int playerXP();
    static void playerXP(int value);
    static int gamesPlayed();
    static void gamesPlayed(int value);
    static int launchCount();
    static void launchCount(int value);
    static bool enjoyingTheGame();
    static void enjoyingTheGame(bool value);
    static bool askedOnceIfEnjoyingTheGame();
    static void askedOnceIfEnjoyingTheGame(bool value);
    static bool didRate();
    static void didRate(bool value);
    static bool defaultLangSelected();
    static void defaultLangSelected(bool value);
    // A stored code that is not a member reads as en.
    static LangCode defaultSelectedLangCode();
    static void defaultSelectedLangCode(LangCode value);
    static bool isSFXEnabled();
    static void isSFXEnabled(bool value);
    static bool isMusicEnabled();
    static void isMusicEnabled(bool value);
    static bool isLoggedIn();
    static void isLoggedIn(bool value);
    static LoginType loginType();
    static void loginType(LoginType value);

    // (old coins, new coins)
    static inline engine::Event<int, int> OnPlayerOfflineCoinsUpdatedEvent;

    // On a device whose preferences lack the marker: erases every preference of the app, then
    // writes the marker, both sound switches on, 1000 coins and avatar 0, and flushes.
    static void SetupGamePreferenceOnFirstLaunch();

    // The edition's settings say it talks to the backend.
    static bool IsOnlineEdition();
    // The backend account exists and logged in during this run.
    static bool IsLoggedInThisRun();

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    engine::App::SubscriptionId mPauseId = 0;
    engine::App::SubscriptionId mQuitId = 0;
};
