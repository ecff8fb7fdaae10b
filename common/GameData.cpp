/*
 * Turns parsed JSON trees into GameData and Achievement records and collects a line of text for
 * each thing it finds wrong. FromJson starts from a record with its defaults, and a FieldReader
 * overwrites one member per field whose value has the right type. Once the fields are read,
 * unknown names are reported, and then values are checked for range and against one another. The
 * order matters: the unknown-name report relies on the earlier reads, and the avatar checks rely
 * on the avatar list being filled. A bad value does not stop the read, so one pass can report
 * several problems.
 */
#include "common/GameData.h"

#include "common/EnumNames.h"
#include "common/ExtensionUtils.h"
#include "engine/App.h"

#include <algorithm>
#include <limits>
#include <set>

namespace QbxUiFramework
{

namespace
{

// A JSON integer that fits 32 bits.
bool AsInt(const engine::JsonValue& v, int& out)
{
    // Unsigned values are tested first because is_number_integer is also true for them, and a huge
    // one read as long long could turn negative. 2147483647 passes, 2147483648 is refused.
    if (v.is_number_unsigned())
    {
        const auto n = v.get<unsigned long long>();
        if (n > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        {
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_integer())
    {
        const auto n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        {
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }
    // Fractions, texts and null end here, and so does 3.0, which is stored as a floating-point
    // number. On every false return out is untouched, which lets callers keep a default in it.
    return false;
}

// Reads the members of one asset and remembers which it has seen, to report unknown ones.
class FieldReader
{
  public:
    // Keeps references and a view, not copies: the tree, the asset name's characters and the
    // problem list must outlive the reader.
    FieldReader(const engine::JsonValue& tree, std::string_view asset, std::vector<std::string>& problems)
        : mTree(tree), mAsset(asset), mProblems(problems)
    {
    }

    // Builds one line from asset, quoted field and message, such as: GameData1: "skinIndex" is
    // missing; the default is used.
    void Problem(std::string_view field, std::string_view what)
    {
        mProblems.push_back(std::string(mAsset) + ": \"" + std::string(field) + "\" " + std::string(what));
    }

    const engine::JsonValue* Find(const char* field, bool required = true)
    {
        // Noted before the lookup, so a name counts as known even when the asset lacks it or holds
        // the wrong type. A misspelt field therefore gives two lines: the right name is missing
        // and the wrong one is unknown.
        mKnown.insert(field);
        const auto it = mTree.find(field);
        if (it == mTree.end())
        {
            if (required)
            {
                Problem(field, "is missing; the default is used");
            }
            return nullptr;
        }
        // Points into the tree, so no value is copied. A field that is present but null is
        // returned too, and then fails the caller's type test instead of counting as missing.
        return &*it;
    }

    void Int(const char* field, int& target)
    {
        const auto* v = Find(field);
        if (v == nullptr)
        {
            return;
        }
        // AsInt writes to target only when it succeeds, so a refused number leaves the default in
        // place.
        if (!AsInt(*v, target))
        {
            Problem(field, "is not a 32-bit integer; the default is used");
        }
    }

    void Bool(const char* field, bool& target)
    {
        const auto* v = Find(field);
        if (v == nullptr)
        {
            return;
        }
        if (!v->is_boolean())
        {
            Problem(field, "is not true or false; the default is used");
            return;
        }
        target = v->get<bool>();
    }

    void Text(const char* field, std::string& target)
    {
        const auto* v = Find(field);
        if (v == nullptr)
        {
            return;
        }
        if (!v->is_string())
        {
            Problem(field, "is not a text; the default is used");
            return;
        }
        // An empty text is accepted here. Fields that must not be empty are checked after reading,
        // in FromJson.
        target = v->get<std::string>();
    }

    void TextList(const char* field, std::vector<std::string>& target)
    {
        const auto* v = Find(field);
        if (v == nullptr)
        {
            return;
        }
        if (!v->is_array())
        {
            Problem(field, "is not a list; it is left empty");
            return;
        }
        // Entries are appended, and skipped ones leave no gap: "a", 5, "b" gives two entries with
        // "b" at index 1. Positions in the result can therefore differ from those in the asset.
        for (const auto& item : *v)
        {
            if (item.is_string())
            {
                target.push_back(item.get<std::string>());
            }
            else
            {
                Problem(field, "holds an entry that is not a text; the entry is skipped");
            }
        }
    }

    // An enumeration by member name ("Online") or by value (0).
    template <class E> void Enum(const char* field, E& target)
    {
        const auto* v = Find(field);
        if (v == nullptr)
        {
            return;
        }
        // Stays empty until a name or number is accepted, so both forms share one failure path. A
        // number is accepted only if EnumNames has a name for it, which keeps a value without a
        // member out of target.
        std::optional<E> parsed;
        if (v->is_string())
        {
            parsed = EnumNames::Parse<E>(v->get<std::string>());
        }
        else if (int n = 0; AsInt(*v, n) && !EnumNames::Name(static_cast<E>(n)).empty())
        {
            parsed = static_cast<E>(n);
        }
        if (!parsed)
        {
            Problem(field, "is not one of its names; the default is used");
            return;
        }
        target = *parsed;
    }

    void Profiles(const char* field, std::vector<AIPlayerProfile>& target)
    {
        const auto* v = Find(field);
        if (v == nullptr)
        {
            return;
        }
        if (!v->is_array())
        {
            Problem(field, "is not a list; it is left empty");
            return;
        }
        for (const auto& item : *v)
        {
            // The end iterator stands in for both members when the entry is not an object. The
            // condition below tests for it before it looks at the type or text, so no missing
            // member is dereferenced.
            const auto name = item.is_object() ? item.find("playerName") : item.end();
            const auto avatar = item.is_object() ? item.find("avatarID") : item.end();
            if (!item.is_object() || name == item.end() || !name->is_string() ||
                name->get<std::string>().empty() || avatar == item.end() || !avatar->is_number_integer())
            {
                Problem(field,
                        "holds an entry without a playerName text and an avatarID number; it is skipped");
                continue;
            }
            // The avatar starts at 0 and is replaced only by a usable id. An avatarID of -1 keeps
            // the player with avatar 0, while 1.5 or a text has already skipped the whole entry.
            // The upper limit is left to GameData::FromJson, which knows how many avatars there
            // are.
            AIPlayerProfile profile{name->get<std::string>(), 0};
            if (int id = 0; !AsInt(*avatar, id) || id < 0)
            {
                Problem(field, "holds an avatarID out of range; 0 is used");
            }
            else
            {
                profile.avatarID = id;
            }
            target.push_back(std::move(profile));
        }
    }

    // Call this after the last field has been read: it compares the tree's keys with the names
    // Find has noted, so a field read later would be reported as unknown.
    void ReportUnknown()
    {
        for (const auto& [key, value] : mTree.items())
        {
            if (mKnown.count(key) == 0)
            {
                Problem(key, "is not a field of this asset; it is ignored");
            }
        }
    }

  private:
    const engine::JsonValue& mTree;
    std::string_view mAsset;
    std::vector<std::string>& mProblems;
    // The names passed to Find so far, whether or not the asset had them.
    std::set<std::string, std::less<>> mKnown;
};

// Signing passwords come from the build machine, never from the asset itself.
void CheckSecretReference(FieldReader& r, const char* field, std::string& value)
{
    // Empty is a valid setting and passes without a report.
    if (value.empty())
    {
        return;
    }
    // The length test comes first, so the character scan starts inside the text and "env:" alone
    // is refused. "env:KEY_1" passes; "env:MY-KEY" fails on the hyphen.
    constexpr std::string_view prefix = "env:";
    const bool reference =
        value.size() > prefix.size() && value.compare(0, prefix.size(), prefix) == 0 &&
        std::all_of(value.begin() + static_cast<std::ptrdiff_t>(prefix.size()), value.end(),
                    [](char c) {
                        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                               c == '_';
                    });
    if (!reference)
    {
        // The message names the field but not its value, so a password typed into the asset is not
        // repeated in the problem list.
        r.Problem(field, "must be empty or name an environment variable (env:NAME); the value was dropped");
        value.clear();
    }
}

// An empty link means none and passes silently. After this call the value is either empty or a
// text that IsValidURL accepted.
void CheckLink(FieldReader& r, const char* field, std::string& value)
{
    if (!value.empty() && !ExtensionUtils::IsValidURL(value))
    {
        r.Problem(field, "is not a well-formed absolute URL; it is left empty");
        value.clear();
    }
}

} // namespace

// Fills a default record field by field, then repairs what single reads cannot judge. It returns a
// usable record for any tree; the caller learns of trouble only through problems, which is
// appended to and not cleared.
GameData GameData::FromJson(const engine::JsonValue& tree, std::string_view assetName,
                            std::vector<std::string>& problems)
{
    GameData d;
    // The checks at the end are not reached on this path, so the fallback avatar and the title are
    // set here to give the same guarantees.
    if (!tree.is_object())
    {
        problems.push_back(std::string(assetName) +
                           ": the settings asset is not a JSON object; defaults are used");
        d.guestAvatars.emplace_back(kFallbackAvatar);
        d.gameTitle = engine::App::ProductName();
        return d;
    }
    FieldReader r(tree, assetName, problems);
    r.Int("skinIndex", d.skinIndex);
    r.Int("gameVersion", d.gameVersion);
    r.Enum("gameMode", d.gameMode);
    r.Bool("useLogs", d.useLogs);
    r.Bool("_usePlayfab", d._usePlayfab);
    r.Text("playfabID", d.playfabID);
    r.Bool("_usePhoton", d._usePhoton);
    r.Text("photonID", d.photonID);
    r.Text("photonChatID", d.photonChatID);
    r.Text("facebookID", d.facebookID);
    r.Text("androidAdmobAppID", d.androidAdmobAppID);
    r.Text("androidBannerID", d.androidBannerID);
    r.Text("androidInterstitialID", d.androidInterstitialID);
    r.Text("androidExitInterstitialID", d.androidExitInterstitialID);
    r.Text("androidRewardID", d.androidRewardID);
    r.Text("androidNativeAdID", d.androidNativeAdID);
    r.Text("iosAdmobAppID", d.iosAdmobAppID);
    r.Text("iosBannerID", d.iosBannerID);
    r.Text("iosInterstitialID", d.iosInterstitialID);
    r.Text("iosRewardID", d.iosRewardID);
    r.Text("iosNativeAdID", d.iosNativeAdID);
    r.Bool("useSecondAdNetwork", d.useSecondAdNetwork);
    r.Text("secondAdNetworkAppIDAndroid", d.secondAdNetworkAppIDAndroid);
    r.Text("secondAdNetworkAppIDiOS", d.secondAdNetworkAppIDiOS);
    r.Int("rewardAdCoins", d.rewardAdCoins);
    r.Bool("useTestAds", d.useTestAds);
    r.Bool("_useAnalytics", d._useAnalytics);
    r.Text("backgroundMusicClip", d.backgroundMusicClip);
    r.TextList("guestAvatars", d.guestAvatars);
    r.TextList("onlineFakePlayerAvatars", d.onlineFakePlayerAvatars);
    r.Profiles("aiPlayerProfiles", d.aiPlayerProfiles);
    r.Profiles("onlineAIPlayerProfiles", d.onlineAIPlayerProfiles);
    r.TextList("chatPresets", d.chatPresets);
    r.Text("privacyPolicyURL", d.privacyPolicyURL);
    r.Text("androidDeveloperID", d.androidDeveloperID);
    r.Enum("baseGoogleLink", d.baseGoogleLink);
    r.Text("iosAPPID", d.iosAPPID);
    r.Text("macAPPID", d.macAPPID);
    r.Text("uwpAPPID", d.uwpAPPID);
    r.Text("facebookPageURL", d.facebookPageURL);
    r.Text("gameTitle", d.gameTitle);
    r.Text("publisherName", d.publisherName);
    r.Text("bundleIdentifier", d.bundleIdentifier);
    r.Text("bundleVersion", d.bundleVersion);
    r.Int("bundleCode", d.bundleCode);
    r.Text("appIcon", d.appIcon);
    r.TextList("icons", d.icons);
    r.Text("androidAdaptiveIconBG", d.androidAdaptiveIconBG);
    r.Text("androidAdaptiveIconForground", d.androidAdaptiveIconForground);
    r.Text("_keystoreFileName", d._keystoreFileName);
    r.Text("_keystorePass", d._keystorePass);
    r.Text("_keyaliasName", d._keyaliasName);
    r.Text("_keyaliasPass", d._keyaliasPass);
    // Stays behind the last read above. A new field needs its read before this line, or its name
    // is reported as unknown.
    r.ReportUnknown();

    // What the readers rely on.
    if (d.skinIndex < 0 || d.skinIndex > 5)
    {
        r.Problem("skinIndex", "is not an edition index 0-5");
    }
    if (d.rewardAdCoins < 0)
    {
        r.Problem("rewardAdCoins", "is negative; 0 is used");
        d.rewardAdCoins = 0;
    }
    // Must run before the profile check below: with at least one avatar in the list, index 0 is
    // valid for any profile that is reset to it.
    if (d.guestAvatars.empty())
    {
        r.Problem("guestAvatars", "is empty; one fallback avatar is used");
        d.guestAvatars.emplace_back(kFallbackAvatar);
    }
    // Pointers let one loop change both lists in place, and comparing the pointer picks the field
    // name for the report.
    for (auto* profiles : {&d.aiPlayerProfiles, &d.onlineAIPlayerProfiles})
    {
        for (auto& profile : *profiles)
        {
            // Only the upper limit is tested, as Profiles has already replaced negative ids. With
            // three avatars, 2 stays and 3 becomes 0.
            if (profile.avatarID >= static_cast<int>(d.guestAvatars.size()))
            {
                r.Problem(profiles == &d.aiPlayerProfiles ? "aiPlayerProfiles" : "onlineAIPlayerProfiles",
                          "holds an avatarID beyond guestAvatars; 0 is used");
                profile.avatarID = 0;
            }
        }
    }
    // Covers a missing, mistyped or empty title alike, because the default is empty. A missing one
    // is thus reported twice, once by the read and once here.
    if (d.gameTitle.empty())
    {
        r.Problem("gameTitle", "is empty; the app's product name is used");
        d.gameTitle = engine::App::ProductName();
    }
    CheckLink(r, "privacyPolicyURL", d.privacyPolicyURL);
    CheckLink(r, "facebookPageURL", d.facebookPageURL);
    CheckSecretReference(r, "_keystorePass", d._keystorePass);
    CheckSecretReference(r, "_keyaliasPass", d._keyaliasPass);
    return d;
}

// Works like the settings reader, but a tree that is not an object returns the plain defaults,
// with stepsToComplete still 0.
Achievement Achievement::FromJson(const engine::JsonValue& tree, std::string_view assetName,
                                  std::vector<std::string>& problems)
{
    Achievement a;
    if (!tree.is_object())
    {
        problems.push_back(std::string(assetName) + ": the achievement asset is not a JSON object");
        return a;
    }
    FieldReader r(tree, assetName, problems);
    r.Text("achievementID", a.achievementID);
    r.Text("achievementTitle", a.achievementTitle);
    r.Int("stepsToComplete", a.stepsToComplete);
    r.Int("completionReward", a.completionReward);
    r.Text("icon", a.icon);
    r.ReportUnknown();
    // The member's default is 0, so a missing or mistyped count also lands here and ends as 1.
    // After a normal read the count is at least 1.
    if (a.stepsToComplete < 1)
    {
        r.Problem("stepsToComplete", "is below 1; 1 is used");
        a.stepsToComplete = 1;
    }
    if (a.completionReward < 0)
    {
        r.Problem("completionReward", "is negative; 0 is used");
        a.completionReward = 0;
    }
    return a;
}

} // namespace QbxUiFramework
