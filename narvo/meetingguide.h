#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

// A trajectory of the shooting that starts above the root by d is carried off by the mode that
// grows going down and meets the diagonal at a depth that falls like ln d: t = a + c ln d, while
// d is well above what the integration's errors decide. Three such meetings (the parameter, and
// the t where the trajectory met the diagonal), the parameters falling towards the root and the
// depths with them, give the root of that law; none when they do not fit it above low.
std::optional<double> rootOfMeetings(const std::array<std::pair<double, double>, 3> &meetings,
                                     double low);

// Picks the trials of a bisection whose trials above the root are cheap (they end early, at the
// diagonal) and tell how far above it they started: just above the root that rootOfMeetings
// predicts while the bracket's high end is well above it, else just below; by twice as much as
// the last trial moved the prediction. A halving follows any trial whose verdict went against
// its aim, and any trial after which the bracket is not under half as wide as three trials
// before; after a few such misses, halvings only. The caller moves the bracket by verdicts
// alone, so it ends where bisecting would, on fewer trials where the law holds.
class MeetingGuide
{
public:
    // A trial at parameter that met the diagonal at t = end.
    void meet(double parameter, double end);
    // The trial at parameter was too high (and then met the diagonal at t = end) or not.
    void record(double parameter, bool high, double end);
    // The next trial strictly between low and high; mid when the law gives nothing better.
    double next(double low, double high, double mid);

private:
    static constexpr int kMostMisses = 3;
    enum class Aim { None, Above, Below };
    std::vector<std::pair<double, double>> m_meetings; // rising parameters
    std::vector<double> m_widths;
    std::optional<double> m_root;
    Aim m_aim = Aim::None;
    bool m_halve = false;
    int m_misses = 0;
};
