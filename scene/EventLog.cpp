/*
 * Sets a log row's text, points a cloned row's references at the clone's own widgets, and runs a
 * callback when the row list is enabled.
 */
#include "scene/EventLog.h"

void EventLog::SetLogProperties(const std::string& logEventString, const std::string&, engine::Color)
{
    if (logEventLabel)
    {
        logEventLabel->SetText(logEventString);
    }
}

void EventLog::OnCloned(const engine::CloneMap& map)
{
    logEventLabel = map.Remap(logEventLabel);
    logEventImage = map.Remap(logEventImage);
    logEventBackground = map.Remap(logEventBackground);
}

void EventLogShown::OnEnabled()
{
    if (onShown)
    {
        onShown();
    }
}
