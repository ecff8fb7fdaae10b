#include "engine/Tween.h"

namespace engine
{
void TweenRunner::Step(float) {}
void TweenRunner::Clear() {}
bool TweenRunner::Busy() const { return false; }
} // namespace engine
