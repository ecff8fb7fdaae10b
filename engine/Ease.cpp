#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Each family is defined by its ease-in curve on (0, 1); the out curve is its mirror and the
// in-out curve runs the in half then the out half, so all three share the exact end points.
// Bounce is the exception: its out curve is the natural one, and the in curve mirrors it.
double InQuad(double t)
{
    return t * t;
}
double InCubic(double t)
{
    return t * t * t;
}
double InQuart(double t)
{
    return t * t * t * t;
}
double InQuint(double t)
{
    return t * t * t * t * t;
}
double InSine(double t)
{
    return 1.0 - std::cos(t * kPi / 2.0);
}
double InExpo(double t)
{
    // Normalised so that it starts at 0 rather than at 2^-10.
    return (std::exp2(10.0 * t) - 1.0) / 1023.0;
}
double InCirc(double t)
{
    return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
}
double InBack(double t)
{
    constexpr double c1 = 1.70158;
    return (c1 + 1.0) * t * t * t - c1 * t * t;
}
double InElastic(double t)
{
    constexpr double c4 = 2.0 * kPi / 3.0;
    return -std::exp2(10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * c4);
}
double OutBounce(double t)
{
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (t < 1.0 / d1)
    {
        return n1 * t * t;
    }
    if (t < 2.0 / d1)
    {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1)
    {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}
double InBounce(double t)
{
    return 1.0 - OutBounce(1.0 - t);
}

template <double (*In)(double)> double Out(double t)
{
    return 1.0 - In(1.0 - t);
}
template <double (*In)(double), double (*OutF)(double)> double InOut(double t)
{
    return t < 0.5 ? In(2.0 * t) / 2.0 : 0.5 + OutF(2.0 * t - 1.0) / 2.0;
}
template <double (*In)(double)> double InOutOf(double t)
{
    return InOut<In, Out<In>>(t);
}

double LinearCurve(double t)
{
    return t;
}

// The end points are exact by construction, not by arithmetic: curves such as back or elastic
// land a rounding error away from 1, and a tween must finish exactly on its end value.
template <double (*Curve)(double), bool Bounded> float Guarded(float t)
{
    if (!(t > 0.0f))
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    double v = Curve(static_cast<double>(t));
    if (Bounded)
    {
        v = std::clamp(v, 0.0, 1.0);
    }
    return static_cast<float>(v);
}

struct Entry
{
    Ease ease;
    std::string_view name;
    Easing::Function fn;
};

// Curves that stay inside [0, 1] are clamped there against rounding; back and elastic are not.
constexpr Entry kTable[] = {
    {Ease::Linear, "Linear", Guarded<LinearCurve, true>},
    {Ease::InQuad, "InQuad", Guarded<InQuad, true>},
    {Ease::OutQuad, "OutQuad", Guarded<Out<InQuad>, true>},
    {Ease::InOutQuad, "InOutQuad", Guarded<InOutOf<InQuad>, true>},
    {Ease::InCubic, "InCubic", Guarded<InCubic, true>},
    {Ease::OutCubic, "OutCubic", Guarded<Out<InCubic>, true>},
    {Ease::InOutCubic, "InOutCubic", Guarded<InOutOf<InCubic>, true>},
    {Ease::InQuart, "InQuart", Guarded<InQuart, true>},
    {Ease::OutQuart, "OutQuart", Guarded<Out<InQuart>, true>},
    {Ease::InOutQuart, "InOutQuart", Guarded<InOutOf<InQuart>, true>},
    {Ease::InQuint, "InQuint", Guarded<InQuint, true>},
    {Ease::OutQuint, "OutQuint", Guarded<Out<InQuint>, true>},
    {Ease::InOutQuint, "InOutQuint", Guarded<InOutOf<InQuint>, true>},
    {Ease::InSine, "InSine", Guarded<InSine, true>},
    {Ease::OutSine, "OutSine", Guarded<Out<InSine>, true>},
    {Ease::InOutSine, "InOutSine", Guarded<InOutOf<InSine>, true>},
    {Ease::InExpo, "InExpo", Guarded<InExpo, true>},
    {Ease::OutExpo, "OutExpo", Guarded<Out<InExpo>, true>},
    {Ease::InOutExpo, "InOutExpo", Guarded<InOutOf<InExpo>, true>},
    {Ease::InCirc, "InCirc", Guarded<InCirc, true>},
    {Ease::OutCirc, "OutCirc", Guarded<Out<InCirc>, true>},
    {Ease::InOutCirc, "InOutCirc", Guarded<InOutOf<InCirc>, true>},
    {Ease::InBack, "InBack", Guarded<InBack, false>},
    {Ease::OutBack, "OutBack", Guarded<Out<InBack>, false>},
    {Ease::InOutBack, "InOutBack", Guarded<InOutOf<InBack>, false>},
    {Ease::InElastic, "InElastic", Guarded<InElastic, false>},
    {Ease::OutElastic, "OutElastic", Guarded<Out<InElastic>, false>},
    {Ease::InOutElastic, "InOutElastic", Guarded<InOutOf<InElastic>, false>},
    {Ease::InBounce, "InBounce", Guarded<InBounce, true>},
    {Ease::OutBounce, "OutBounce", Guarded<OutBounce, true>},
    {Ease::InOutBounce, "InOutBounce", Guarded<InOut<InBounce, OutBounce>, true>},
};
static_assert(std::size(kTable) == Easing::All.size());

// Lookup indexes the table by the enumeration's value, so its rows must follow that order.
constexpr bool TableFollowsEnumeration()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i)
    {
        if (static_cast<std::size_t>(kTable[i].ease) != i || Easing::All[i] != kTable[i].ease)
        {
            return false;
        }
    }
    return true;
}
static_assert(TableFollowsEnumeration());

const Entry& Lookup(Ease ease)
{
    const auto i = static_cast<std::size_t>(ease);
    return i < std::size(kTable) ? kTable[i] : kTable[0];
}
} // namespace

namespace Easing
{
float Evaluate(Ease ease, float t)
{
    return Lookup(ease).fn(t);
}

Function Get(Ease ease)
{
    return Lookup(ease).fn;
}

std::string_view Name(Ease ease)
{
    return Lookup(ease).name;
}
} // namespace Easing

} // namespace engine
