#pragma once

// The system's share sheet and store pages, kept in the process: each request is recorded as the
// device was asked. Links are opened only when the app turns that on, and then only through the
// engine's checked opener (absolute http or https, never a shell).

#include "engine/App.h"

#include <string>
#include <vector>

namespace platform
{

struct ShareRequest
{
    std::string text;
    std::string subject;
    std::string chooserTitle;
};

class ShareSheet
{
  public:
    static constexpr const char* kChooserTitle = "Share Text";

    static ShareSheet& Device();

    void ShareText(std::string text, std::string subject, std::string chooserTitle = kChooserTitle);
    const std::vector<ShareRequest>& Shared() const { return mShared; }
    void Reset() { mShared.clear(); }

  private:
    std::vector<ShareRequest> mShared;
};

class StorePages
{
  public:
    static StorePages& Device();

    // The store page of an app by its identifier; the identifier is checked and then encoded,
    // so data cannot steer the link anywhere else.
    engine::OpenUrlResult OpenStorePage(const std::string& appId);
    engine::OpenUrlResult OpenUrl(const std::string& url);
    static std::string StorePageUrl(const std::string& appId);

    // Every link asked for, opened or refused, in order.
    const std::vector<std::string>& Opened() const { return mOpened; }
    void SetOpenWithSystem(bool open) { mOpenWithSystem = open; }
    void Reset();

  private:
    std::vector<std::string> mOpened;
    bool mOpenWithSystem = false;
};

} // namespace platform
