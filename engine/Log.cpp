/*
 * Passes each message to the installed sink if there is one, and otherwise prints it to standard
 * error with a severity prefix. The sink and the switch are function-local statics, so they exist
 * from the first call on.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine::Log
{

namespace
{
Sink& CurrentSink()
{
    static Sink sink;
    return sink;
}
bool& EnabledFlag()
{
    static bool enabled = true;
    return enabled;
}
} // namespace

void SetSink(Sink sink)
{
    CurrentSink() = std::move(sink);
}

void SetEnabled(bool enabled)
{
    EnabledFlag() = enabled;
}

bool Enabled()
{
    return EnabledFlag();
}

void Write(LogLevel level, std::string_view message)
{
    // The sink is asked before the switch, so it also receives messages while output is disabled.
    if (CurrentSink())
    {
        CurrentSink()(level, message);
        return;
    }
    // Errors always reach the terminal; the switch silences the rest, as on the device.
    if (!EnabledFlag() && level != LogLevel::Error)
    {
        return;
    }
    const char* prefix =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

} // namespace engine::Log
