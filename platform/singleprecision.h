#pragma once

#include <cfloat>
#include <cmath>

// A value as a single-precision float. It fits when it rounds to a finite float: anything from
// the largest float up to the point where rounding reaches infinity becomes the largest float;
// larger magnitudes and values that are not numbers do not fit.
inline bool toSingle(double value, float &single)
{
    constexpr double overflow = 0x1.ffffffp127; // halfway between FLT_MAX and 2^128
    if (!(std::fabs(value) < overflow))
        return false;
    if (std::fabs(value) > FLT_MAX)
        single = value > 0 ? FLT_MAX : -FLT_MAX;
    else
        single = static_cast<float>(value);
    return true;
}
