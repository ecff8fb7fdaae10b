// Easing curves: exact end points, the shapes tweens rely on, and known values of each family.
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

using namespace engine;

namespace
{
bool IsBack(Ease e)
{
    return e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack;
}
bool IsElastic(Ease e)
{
    return e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
}
std::string NameOf(Ease e)
{
    return std::string(Easing::Name(e));
}
} // namespace

// Fault: a curve that ends a rounding error off 0 or 1 (back, elastic and expo do by arithmetic)
// leaves a finished tween just short of its end value; a curve fed t outside [0, 1] extrapolates.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly)
{
    for (Ease e : Easing::All)
    {
        SCOPED_TRACE(NameOf(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        EXPECT_EQ(Easing::Get(e)(0.3f), Easing::Evaluate(e, 0.3f));
    }
}

// Fault: a bounce piece that rises past 1 at a seam, or any plain curve that leaves [0, 1],
// pushes an alpha past opaque or a scale past its target.
TEST(Ease, AllButBackAndElasticStayInsideTheUnitRange)
{
    for (Ease e : Easing::All)
    {
        if (IsBack(e) || IsElastic(e))
        {
            continue;
        }
        SCOPED_TRACE(NameOf(e));
        for (int i = 0; i <= 2000; ++i)
        {
            const float v = Easing::Evaluate(e, static_cast<float>(i) / 2000.0f);
            ASSERT_GE(v, 0.0f) << "t=" << i / 2000.0;
            ASSERT_LE(v, 1.0f) << "t=" << i / 2000.0;
        }
    }
}

// Fault: a term with the wrong sign or a mis-joined in-out half makes a curve step backwards.
TEST(Ease, PowerSineExpoAndCircCurvesNeverGoBack)
{
    for (Ease e : Easing::All)
    {
        const bool wavy = IsBack(e) || IsElastic(e) || e == Ease::InBounce || e == Ease::OutBounce ||
                          e == Ease::InOutBounce;
        if (wavy)
        {
            continue;
        }
        SCOPED_TRACE(NameOf(e));
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i)
        {
            const float v = Easing::Evaluate(e, static_cast<float>(i) / 1000.0f);
            ASSERT_GE(v, previous) << "t=" << i / 1000.0;
            previous = v;
        }
    }
}

// Fault: back without its overshoot is a plain cubic; elastic without its swing is an expo.
TEST(Ease, BackAndElasticLeaveTheRangeOnTheirSide)
{
    auto extremes = [](Ease e)
    {
        float lo = 0.0f;
        float hi = 1.0f;
        for (int i = 0; i <= 1000; ++i)
        {
            const float v = Easing::Evaluate(e, static_cast<float>(i) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(extremes(Ease::InBack).first, -0.09f); // dips to about -0.1 before it goes
    EXPECT_EQ(extremes(Ease::InBack).second, 1.0f);
    EXPECT_GT(extremes(Ease::OutBack).second, 1.09f); // overshoots by about 0.1 and settles
    EXPECT_EQ(extremes(Ease::OutBack).first, 0.0f);
    EXPECT_LT(extremes(Ease::InOutBack).first, -0.04f);
    EXPECT_GT(extremes(Ease::InOutBack).second, 1.04f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.05f);
}

// Fault: in and out swapped, a wrong power, or an in-out that does not pass through the middle.
TEST(Ease, KnownValuesOfEachFamily)
{
    const double kPi = 3.14159265358979323846;
    struct Case
    {
        Ease ease;
        float t;
        double expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::InOutQuad, 0.25f, 0.125},
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InCubic, 0.5f, 0.125},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InQuart, 0.5f, 0.0625},
        {Ease::OutQuart, 0.5f, 0.9375},
        {Ease::InQuint, 0.5f, 0.03125},
        {Ease::OutQuint, 0.5f, 0.96875},
        {Ease::InSine, 0.5f, 1.0 - std::cos(kPi / 4.0)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4.0)},
        {Ease::InExpo, 0.5f, (32.0 - 1.0) / 1023.0},
        {Ease::InCirc, 0.5f, 1.0 - std::sqrt(0.75)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        {Ease::OutBounce, 0.5f, 0.765625},
        {Ease::InBounce, 0.5f, 0.234375},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0}, // the first landing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(NameOf(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6);
    }
    for (Ease e : Easing::All)
    {
        if (IsElastic(e) || NameOf(e).rfind("InOut", 0) != 0)
        {
            continue;
        }
        SCOPED_TRACE(NameOf(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5, 1e-6);
    }
}
