#pragma once

#include <utility>

// Halves [low, high], where holds(low) is true and holds(high) false, until no double lies
// between its ends; returns those ends.
template<typename Holds>
std::pair<double, double> narrowToLastDigit(double low, double high, Holds holds)
{
    // At most 200 halvings, so that the loop ends whatever the ends are (infinite, or not a
    // number); brackets of ordinary width reach their last digit in about 60.
    for (int i = 0; i < 200; ++i) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high)
            break;
        (holds(middle) ? low : high) = middle;
    }
    return {low, high};
}
