#pragma once

// The few stored settings and texts the UI framework reads from the account side. They live here
// behind plain functions so the framework does not care which store holds them; each keeps the
// key and the encoding of the settings store (integers, flags as 1 / 0).

#include <string>
#include <string_view>

namespace FrontEndSettings
{

// App starts counted so far.
int LaunchCount();
void SetLaunchCount(int count);

// The menu side's sound switches; only a stored 1 is on (first launch writes both on).
bool IsMusicEnabled();
void SetMusicEnabled(bool on);
bool IsSFXEnabled();
void SetSFXEnabled(bool on);

// The localised text of a key named as its enumeration member.
std::string LocText(std::string_view keyName);
// The language the table shows now ("en", "fr", ...).
std::string CurrentLanguage();
// English is shown at the styled size; the other languages run longer and are set smaller.
bool IsFullSizeLanguage();

// The backend session: logged in during this run.
bool IsLoggedInThisRun();
void SetLoggedInThisRun(bool loggedIn);

// The ad banner's wanted visibility, as screens and windows decide it.
void SetBannerVisible(bool visible);
bool BannerVisible();

} // namespace FrontEndSettings
