// A short headless run of the engine: builds a scene, starts a task, a delayed call and a
// repeating call, steps simulated time and prints what happened.
#include "engine/Invoke.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Time.h"

#include <cstdio>

namespace
{

class Greeter : public engine::Component
{
  protected:
    void OnFirstFrame() override
    {
        std::printf("[%6.3f s] %s: first frame\n", engine::Time::time, GetObject().Name().c_str());
        // The countdown runs alongside the two timed calls below. It ends about 3 s in, after the
        // 1.5 s call is due.
        StartTask(Countdown());
        engine::Invoke(*this, "Hello", 1.5f, [this] { Say("delayed call after 1.5 s"); });
        // First due at 0.5 s, then every 1.0 s: 0.5, 1.5 and 2.5 s fall before the countdown
        // destroys the object.
        engine::InvokeRepeating(*this, "Beat", 0.5f, 1.0f, [this] { Say("repeating call"); });
    }

  private:
    void Say(const char* what) const
    {
        std::printf("[%6.3f s] %s: %s\n", engine::Time::time, GetObject().Name().c_str(), what);
    }

    engine::Task Countdown()
    {
        for (int i = 3; i > 0; --i)
        {
            std::printf("[%6.3f s] task: %d\n", engine::Time::time, i);
            // Suspends only this task, so frames go on between the numbers: 3 at the start, 2 and
            // 1 a second apart, then one last wait.
            co_await engine::Wait(1.0f);
        }
        Say("task finished; destroying the object");
        // Comes last because Say and GetObject still need the object.
        engine::Object::Destroy(&GetObject());
    }
};

} // namespace

int main()
{
    engine::Runtime runtime;
    runtime.Scenes().Register("DemoScene", 0,
                              [](engine::Scene&)
                              {
                                  engine::Object* root = engine::Object::Create("Board");
                                  // A child of Board, so Board is still a root for the last line
                                  // of main to count children on.
                                  engine::Object::Create("Greeter", root)->AddComponent<Greeter>();
                              });
    runtime.Scenes().LoadScene("DemoScene");
    // Must outlast the three 1 s waits, or the counts below would be taken before the Greeter is
    // destroyed.
    runtime.StepSeconds(5.0);
    std::printf("ran %lld frames, %.3f simulated seconds; objects left in the scene: %zu, components: %zu\n",
                static_cast<long long>(engine::Time::frameCount), engine::Time::time,
                runtime.Scenes().ActiveScene()->Roots().front()->ChildCount(), runtime.ComponentCount());
    return 0;
}
