#include "engine/ui/UiContext.h"

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine::detail
{

namespace
{
std::weak_ptr<UiContext> sCurrent;
}

UiContext::UiContext(Runtime& rt) : runtime(&rt), events(std::make_unique<EventSystem>()) {}

UiContext::~UiContext() = default;

UiContext* UiContext::Find()
{
    if (!Runtime::Exists())
    {
        return nullptr;
    }
    std::shared_ptr<UiContext> ctx = sCurrent.lock();
    if (!ctx || ctx->runtime != &Runtime::Current())
    {
        return nullptr;
    }
    // The runtime's hooks own it; the pointer stays good while the runtime lives.
    return ctx.get();
}

UiContext& UiContext::Get()
{
    if (UiContext* found = Find())
    {
        return *found;
    }
    Runtime& rt = Runtime::Current();
    auto ctx = std::make_shared<UiContext>(rt);
    sCurrent = ctx;
    rt.Input().SetDispatcher([ctx](const InputEvent& e) { ctx->events->Dispatch(e); });
    // After the frame's last step (destroyed objects are gone by then) the dirty layout is redone.
    rt.AddFrameEndHook([ctx] { LayoutRebuilder::RebuildDirty(); });
    return *ctx;
}

} // namespace engine::detail
