#pragma once

// The per-edition settings asset and the small records kept in it or beside it. Assets are JSON
// files under resources/editions/; pictures and sound clips are named by their resource names.

#include "common/GameTypes.h"
#include "engine/Json.h"
#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

// The path word of the app store's developer page (the member's name is the word).
enum class BaseGoogleLink
{
    dev = 0,
    developer = 1,
};

// Match-scene settings assets that nothing reads; kept as data.
struct ProvixColors
{
    std::vector<engine::Color> mColors;
};

struct ProvixGameData
{
    std::vector<std::string> diceImages;
};

namespace QbxUiFramework
{

// A name and avatar for a computer-run seat.
struct AIPlayerProfile
{
    std::string playerName;
    int avatarID = 0;
};

// One achievement definition.
struct Achievement
{
    std::string achievementID;
    std::string achievementTitle;
    int stepsToComplete = 0;
    int completionReward = 0; // coins
    std::string icon;         // sprite name

    // Reads a definition asset; bad fields keep their defaults and are reported in problems.
    static Achievement FromJson(const engine::JsonValue& tree, std::string_view assetName,
                                std::vector<std::string>& problems);
};

// One edition's settings, in the asset's field order. The registry hands these out as const:
// nothing writes them at run time.
struct GameData
{
    int skinIndex = 0;
    int gameVersion = 0;
    GameMode gameMode = GameMode::Online;
    bool useLogs = false;
    bool _usePlayfab = false;
    std::string playfabID; // the edition's backend title id
    bool _usePhoton = false;
    std::string photonID;
    std::string photonChatID;
    std::string facebookID;
    std::string androidAdmobAppID;
    std::string androidBannerID;
    std::string androidInterstitialID;
    std::string androidExitInterstitialID;
    std::string androidRewardID;
    std::string androidNativeAdID;
    std::string iosAdmobAppID;
    std::string iosBannerID;
    std::string iosInterstitialID;
    std::string iosRewardID;
    std::string iosNativeAdID;
    bool useSecondAdNetwork = false;
    std::string secondAdNetworkAppIDAndroid;
    std::string secondAdNetworkAppIDiOS;
    int rewardAdCoins = 0;
    bool useTestAds = false;
    bool _useAnalytics = false;
    std::string backgroundMusicClip;       // sound resource name
    std::vector<std::string> guestAvatars; // sprite names; never empty once read
    std::vector<std::string> onlineFakePlayerAvatars;
    std::vector<AIPlayerProfile> aiPlayerProfiles;
    std::vector<AIPlayerProfile> onlineAIPlayerProfiles;
    std::vector<std::string> chatPresets;
    std::string privacyPolicyURL;
    std::string androidDeveloperID;
    BaseGoogleLink baseGoogleLink = BaseGoogleLink::dev;
    std::string iosAPPID;
    std::string macAPPID;
    std::string uwpAPPID;
    std::string facebookPageURL;
    std::string gameTitle;
    std::string publisherName;
    std::string bundleIdentifier;
    std::string bundleVersion;
    int bundleCode = 0;
    std::string appIcon;
    std::vector<std::string> icons;
    std::string androidAdaptiveIconBG;
    std::string androidAdaptiveIconForground;
    // Signing settings of the build tool. The two passwords never hold a password: they are empty
    // or name where the build finds it ("env:VARIABLE"); a literal value is refused when read.
    std::string _keystoreFileName;
    std::string _keystorePass;
    std::string _keyaliasName;
    std::string _keyaliasPass;

    // The avatar every edition can fall back on when its asset lists none.
    static constexpr std::string_view kFallbackAvatar = "Avatar_0";

    // Reads a settings asset. Every field is checked: a missing, mistyped or unsafe value keeps
    // its safe default and is reported in problems (one line each, naming the asset and field).
    static GameData FromJson(const engine::JsonValue& tree, std::string_view assetName,
                             std::vector<std::string>& problems);
};

} // namespace QbxUiFramework
