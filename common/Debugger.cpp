/*
 * Filters diagnostic lines by colour against the category flags and hands the enabled ones to a
 * single replaceable sink shared by all callers.
 */
#include "common/Debugger.h"

#include <array>
#include <utility>

namespace
{

Debugger::Sink& SinkSlot()
{
    // Built on first use, so a call during static initialisation still finds it constructed.
    static Debugger::Sink sink;
    return sink;
}

} // namespace

void Debugger::Log(std::string_view message, engine::Color colour)
{
    const Sink& sink = SinkSlot();
    // Calling an empty std::function would throw.
    if (sink && CanDisplayLog(colour))
    {
        sink(message, colour);
    }
}

bool Debugger::CanDisplayLog(engine::Color colour)
{
    // Rebuilt per call, so a changed flag applies to the next line.
    const std::array<std::pair<engine::Color, bool>, 8> categories{{
        {PhotonCalls, mEnablePhotonCalls},
        {Queue, mEnableQueue},
        {GameEvent, mEnableGameEvent},
        {AuctionEvent, mEnableAuctionEvent},
        {Features, mEnableFeatures},
        {UI, mEnableUI},
        {SpecialCard, mEnableSpecialCard},
        {AI, mEnableAI},
    }};
    for (const auto& [category, enabled] : categories)
    {
        if (category == colour)
        {
            return enabled;
        }
    }
    return false;
}

void Debugger::SetSink(Sink sink)
{
    SinkSlot() = std::move(sink);
}
