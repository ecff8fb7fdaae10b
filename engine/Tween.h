#pragma once

namespace engine
{

// Steps every running tween once per frame (frame step 5).
class TweenRunner
{
public:
    void Step(float deltaTime);
    void Clear();
    bool Busy() const;
};

} // namespace engine
