#pragma once
// The board's sliding panels (the log list first): each slides open or shut on request.
#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace QBX::Tessera::Landvell
{
// One slidable panel.
struct BoardUIComponent
{
    engine::Ref<engine::Object> trans;
    engine::Vector3 original{}; // world position when open
    engine::Vector3 offset{};   // added to original for the closed position
    float timer = 0.0f;         // one slide, seconds
    bool isOpen = false;
    bool isTweening = false;
};

class BoardTweenController : public engine::Component
{
  public:
    std::vector<BoardUIComponent> components;

    // Opens a closed panel or closes an open one; ignored while the panel slides.
    void Tween(int index);
    void TweenIn(int index);
    void TweenOut(int index);
    bool IsTweening(int index) const;
    // The log list panel is component 0.
    void OnLogListTween() { Tween(0); }
    void OnTween(engine::Object* trans, engine::Vector3 destination, float timer, int index);

  private:
    BoardUIComponent* At(int index);
};
} // namespace QBX::Tessera::Landvell
