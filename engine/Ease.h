#pragma once

#include <array>
#include <string_view>

namespace engine
{

// Easing curves: each maps progress t in [0, 1] to an eased fraction with f(0) = 0 and f(1) = 1
// exactly. Back and elastic leave [0, 1] on the way; every other curve stays inside it.
enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing
{
using Function = float (*)(float);

// The eased fraction at t; t is clamped to [0, 1] (NaN counts as 0).
float Evaluate(Ease ease, float t);
// The same curve as a plain function, for callers that apply one curve many times.
Function Get(Ease ease);
std::string_view Name(Ease ease);

inline constexpr std::array<Ease, 31> All = {
    Ease::Linear,      Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,
    Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,  Ease::OutQuint,
    Ease::InOutQuint,  Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};
} // namespace Easing

} // namespace engine
