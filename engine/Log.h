#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine
{

// Diagnostics of the engine itself (bad data, refused requests). Game code logs through its own
// categorised logger; this goes to standard error unless a sink is set (tests capture it).
enum class LogLevel
{
    Info,
    Warning,
    Error,
};

namespace Log
{
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view m)
{
    Write(LogLevel::Info, m);
}
inline void Warning(std::string_view m)
{
    Write(LogLevel::Warning, m);
}
inline void Error(std::string_view m)
{
    Write(LogLevel::Error, m);
}
// Output switch, as the app's settings turn the engine log on and off.
void SetEnabled(bool enabled);
bool Enabled();
} // namespace Log

} // namespace engine
