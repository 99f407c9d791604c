/*
 * rootOfMeetings fits the law t = a + c ln(parameter - root) to three meetings by bisecting on
 * whether the slopes that two pairs of meetings give agree. MeetingGuide keeps every meeting
 * sorted by rising parameter. For each trial the caller asks next for a parameter, runs it, and
 * passes the verdict to record, which stores a meeting when the trial was high. The guide aims
 * only where the fit is trusted, and otherwise falls back to the midpoint.
 */
#include "meetingguide.h"

#include "lastdigit.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<double> rootOfMeetings(const std::array<std::pair<double, double>, 3> &meetings,
                                     double low)
{
    // Plain names rather than structured bindings: the lambda below captures them, which
    // clang accepts only from version 16.
    const double m1 = meetings[0].first, t1 = meetings[0].second;
    const double m2 = meetings[1].first, t2 = meetings[1].second;
    const double m3 = meetings[2].first, t3 = meetings[2].second;
    // Parameters and depths must fall strictly together and stay above low, or no law of this
    // shape fits.
    if (!(low < m3 && m3 < m2 && m2 < m1 && t3 < t2 && t2 < t1))
        return std::nullopt;
    // The slope c that the first two meetings give must also take the second to the third; the
    // mismatch falls without bound as the root nears m3.
    const auto mismatch = [&](double root) {
        // From t_k = a + c ln(m_k - r), c = (t1 - t2) / ln((m1 - r) / (m2 - r)) = (t2 - t3) /
        // ln((m2 - r) / (m3 - r)). Cross-multiplying gives this difference, which is zero at the
        // root.
        return (t2 - t3) * std::log((m1 - root) / (m2 - root))
            - (t1 - t2) * std::log((m2 - root) / (m3 - root));
    };
    if (!(mismatch(low) > 0))
        return std::nullopt;
    // The bisection keeps the side where the mismatch is still positive and returns that end.
    return narrowToLastDigit(low, m3, [&](double root) { return mismatch(root) > 0; }).first;
}

void MeetingGuide::meet(double parameter, double end)
{
    const std::pair meeting {parameter, end};
    // lower_bound keeps the pairs sorted by parameter, then by depth.
    m_meetings.insert(std::lower_bound(m_meetings.begin(), m_meetings.end(), meeting), meeting);
}

void MeetingGuide::record(double parameter, bool high, double end)
{
    // The verdict went against the aim, so the next trial is a halving and it counts as a miss.
    if ((m_aim == Aim::Above && !high) || (m_aim == Aim::Below && high)) {
        m_halve = true;
        ++m_misses;
    }
    m_aim = Aim::None;
    if (high)
        meet(parameter, end);
}

double MeetingGuide::next(double low, double high, double mid)
{
    const double width = high - low;
    m_widths.push_back(width);
    // exchange reads the flag and clears it in one step.
    if (std::exchange(m_halve, false) || m_misses >= kMostMisses)
        return mid;
    // m_widths[size - 4] is the width three trials ago. With widths 1, 0.9, 0.8 followed by 0.55,
    // the bracket has not fallen under 0.5, so this trial halves.
    if (m_widths.size() > 3 && !(width < 0.5 * m_widths[m_widths.size() - 4]))
        return mid;
    // The pair with the largest second element puts first at the first meeting whose parameter
    // exceeds low. first[2], first[1] and first[0] are then the three lowest meetings above low,
    // in the falling order that rootOfMeetings needs.
    const auto first = std::upper_bound(m_meetings.begin(), m_meetings.end(),
                                        std::pair {low, std::numeric_limits<double>::max()});
    if (m_meetings.end() - first < 3)
        return mid;
    const auto root = rootOfMeetings({first[2], first[1], first[0]}, low);
    if (!root)
        return mid;
    // The first prediction uses an eighth of its distance to high. Later predictions use twice the
    // change: a root that moves from 0.40 to 0.41 gives a margin of 0.02.
    const double margin = m_root ? 2 * std::fabs(*root - *m_root) : (high - *root) / 8;
    m_root = root;
    const bool above = high - *root > 4 * margin;
    // The clamp keeps the trial at least width * 2^-30 inside each end of the bracket.
    const double aimed = std::clamp(above ? *root + margin : *root - margin, low + width * 0x1p-30,
                                    high - width * 0x1p-30);
    if (!(aimed > low && aimed < high))
        return mid;
    m_aim = above ? Aim::Above : Aim::Below;
    return aimed;
}
