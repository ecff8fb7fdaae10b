#include "engine/ui/UiContext.h"

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine::detail
{

namespace
{
// Looked up several times a frame, so a plain pointer: the context clears it as it dies (with
// the runtime whose hooks own it), and one of an earlier runtime never answers for the current.
UiContext* sCurrent = nullptr;
} // namespace

UiContext::UiContext(Runtime& rt) : runtime(&rt), events(std::make_unique<EventSystem>()) {}

UiContext::~UiContext()
{
    if (sCurrent == this)
    {
        sCurrent = nullptr;
    }
}

UiContext* UiContext::Find()
{
    if (!Runtime::Exists())
    {
        return nullptr;
    }
    UiContext* ctx = sCurrent;
    if (ctx == nullptr || ctx->runtime != &Runtime::Current())
    {
        return nullptr;
    }
    // The runtime's hooks own it; the pointer stays good while the runtime lives.
    return ctx;
}

UiContext& UiContext::Get()
{
    if (UiContext* found = Find())
    {
        return *found;
    }
    Runtime& rt = Runtime::Current();
    auto ctx = std::make_shared<UiContext>(rt);
    sCurrent = ctx.get();
    rt.Input().SetDispatcher([ctx](const InputEvent& e) { ctx->events->Dispatch(e); });
    // After the frame's last step (destroyed objects are gone by then) the dirty layout is redone.
    rt.AddFrameEndHook([ctx] { LayoutRebuilder::RebuildDirty(); });
    return *ctx;
}

} // namespace engine::detail
