/*
 * Records share requests and links in memory and, when switched on, passes links to the engine's
 * opener. A store page request checks the id, builds the link and continues through the same path
 * as a plain link, so both leave their trace in one list.
 */
#include "platform/ShareSheet.h"

#include <utility>

namespace platform
{

ShareSheet& ShareSheet::Device()
{
    static ShareSheet sheet;
    return sheet;
}

void ShareSheet::ShareText(std::string text, std::string subject, std::string chooserTitle)
{
    mShared.push_back({std::move(text), std::move(subject), std::move(chooserTitle)});
}

StorePages& StorePages::Device()
{
    static StorePages pages;
    return pages;
}

namespace
{

bool IsAppId(const std::string& id)
{
    // An id of 150 characters passes and one of 151 does not. The characters accepted below need
    // no escaping in a URL query.
    if (id.empty() || id.size() > 150)
    {
        return false;
    }
    for (const char c : id)
    {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

} // namespace

std::string StorePages::StorePageUrl(const std::string& appId)
{
    // Joins the id as it is, so it must have passed IsAppId first, as in OpenStorePage.
    return "https://store.example.com/apps/details?id=" + appId;
}

engine::OpenUrlResult StorePages::OpenStorePage(const std::string& appId)
{
    if (!IsAppId(appId))
    {
        mOpened.push_back("refused store page: " + appId);
        return engine::OpenUrlResult::Rejected;
    }
    return OpenUrl(StorePageUrl(appId));
}

engine::OpenUrlResult StorePages::OpenUrl(const std::string& url)
{
    // Recorded before the check, so rejected links are listed too.
    mOpened.push_back(url);
    if (!engine::App::IsOpenableUrl(url))
    {
        return engine::OpenUrlResult::Rejected;
    }
    // With system opening off, an acceptable link reports Opened though nothing is launched.
    return mOpenWithSystem ? engine::App::OpenUrl(url) : engine::OpenUrlResult::Opened;
}

void StorePages::Reset()
{
    mOpened.clear();
    mOpenWithSystem = false;
}

} // namespace platform
