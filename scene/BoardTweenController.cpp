/*
 * Slides board panels between an open and a closed position and keeps their open and sliding
 * flags. Tween picks the direction from isOpen; TweenIn and TweenOut update that flag and pass a
 * destination to OnTween, which starts the engine move. isTweening is set as a move starts and
 * cleared by its completion, so Tween ignores requests in between.
 */
#include "scene/BoardTweenController.h"

#include "engine/Tween.h"

namespace QBX::Tessera::Landvell
{
BoardUIComponent* BoardTweenController::At(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= components.size())
    {
        return nullptr;
    }
    return &components[static_cast<std::size_t>(index)];
}

bool BoardTweenController::IsTweening(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= components.size())
    {
        return false;
    }
    return components[static_cast<std::size_t>(index)].isTweening;
}

void BoardTweenController::Tween(int index)
{
    const BoardUIComponent* c = At(index);
    if (c == nullptr || c->isTweening)
    {
        return;
    }
    if (c->isOpen)
    {
        TweenOut(index);
    }
    else
    {
        TweenIn(index);
    }
}

void BoardTweenController::TweenIn(int index)
{
    BoardUIComponent* c = At(index);
    if (c == nullptr)
    {
        return;
    }
    c->isOpen = true;
    OnTween(c->trans.Get(), c->original, c->timer, index);
}

void BoardTweenController::TweenOut(int index)
{
    BoardUIComponent* c = At(index);
    if (c == nullptr)
    {
        return;
    }
    c->isOpen = false;
    // With original (100, 0, 0) and offset (-300, 0, 0), the panel closes at (-200, 0, 0).
    OnTween(c->trans.Get(), c->original + c->offset, c->timer, index);
}

void BoardTweenController::OnTween(engine::Object* trans, engine::Vector3 destination, float timer, int index)
{
    BoardUIComponent* c = At(index);
    if (c == nullptr || trans == nullptr)
    {
        return;
    }
    c->isTweening = true;
    // The list may be resized by the scene later: the completion finds its panel by index.
    engine::Ref<BoardTweenController> self(this);
    engine::Tween::Move(trans, destination, timer)
        .SetEase(engine::Ease::Linear)
        .OnComplete(
            [self, index]
            {
                // The controller and the panel are both looked up again when the slide ends; if
                // either is gone, no flag is touched.
                if (BoardTweenController* controller = self.Get())
                {
                    if (BoardUIComponent* done = controller->At(index))
                    {
                        done->isTweening = false;
                    }
                }
            });
}
} // namespace QBX::Tessera::Landvell
