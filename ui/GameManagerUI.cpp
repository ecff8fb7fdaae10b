/*
 * Does the once-per-run app setup when the first instance is created, and keeps the launch count
 * through FrontEndSettings.
 */
#include "ui/GameManagerUI.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/FrontEndSettings.h"

namespace LaunchCounter
{

int Read()
{
    return FrontEndSettings::LaunchCount();
}

void Write(int count)
{
    FrontEndSettings::SetLaunchCount(count);
}

} // namespace LaunchCounter

void GameManagerUI::OnCreated()
{
    // Must be read before the base call, which enters the first object as the instance; afterwards
    // a first object would look like a later copy.
    const bool first = !instance;
    SingletonTemplate<GameManagerUI>::OnCreated();
    if (!first || !IsInstance())
    {
        return;
    }
    LaunchCounter::Write(LaunchCounter::Read() + 1);
    engine::Log::SetEnabled(false);
    engine::App::SetTargetFrameRate(kTargetFrameRate);
    engine::Runtime::Current().SetTargetFrameRate(kTargetFrameRate);
    engine::App::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}
