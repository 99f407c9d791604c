/*
 * Integrates an ODE in long double with Gragg's modified midpoint rule and Richardson
 * extrapolation. tryStep() fills row k of m_table from a midpoint run with 2(k+1) substeps and
 * extrapolates it against row k-1. advance() repeats steps, resizing each by the returned factor,
 * and hands a step that triggers an event to locateEvent(). Every right-hand-side call counts
 * toward the evaluation limit.
 */
#include "bulirschstoer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kColumns = 8;
constexpr int kMinColumn = 2;

// The substep counts are 2, 4, 6 up to 16 for columns 0 to 7; even counts keep the midpoint error
// a series in h squared.
int substepsOf(int column) { return 2 * (column + 1); }

} // namespace

BulirschStoer::BulirschStoer(Rhs rhs, State absoluteTolerance, long double relativeTolerance)
    : m_rhs(std::move(rhs))
    , m_absTol(std::move(absoluteTolerance))
    , m_relTol(relativeTolerance)
    , m_table(kColumns, std::vector<State>(kColumns))
{
}

bool BulirschStoer::midpoint(long double x, const State &y, const State &dy0, long double h,
                             int substeps, State &out)
{
    const std::size_t n = y.size();
    const long double sub = h / substeps;
    m_z0 = y;
    m_z1.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_z1[i] = y[i] + sub * dy0[i];
    m_dz.resize(n);
    for (int m = 1; m < substeps; ++m) {
        ++m_evaluations;
        if (!m_rhs(x + m * sub, m_z1, m_dz))
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            const long double next = m_z0[i] + 2 * sub * m_dz[i];
            m_z0[i] = m_z1[i];
            m_z1[i] = next;
        }
    }
    ++m_evaluations;
    if (!m_rhs(x + h, m_z1, m_dz))
        return false;
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = 0.5L * (m_z0[i] + m_z1[i] + sub * m_dz[i]);
    return true;
}

bool BulirschStoer::tryStep(long double x, const State &y, long double h, State &out,
                            long double &factor)
{
    const std::size_t n = y.size();
    ++m_evaluations;
    m_dy0.resize(n);
    if (!m_rhs(x, y, m_dy0)) {
        factor = 0.25L;
        return false;
    }
    for (int k = 0; k < kColumns; ++k) {
        if (!midpoint(x, y, m_dy0, h, substepsOf(k), m_table[k][0])) {
            factor = 0.25L;
            return false;
        }
        for (int j = 1; j <= k; ++j) {
            // Aitken-Neville extrapolation to h = 0 in h squared: with 8 and 4 substeps (k = 3, j
            // = 1) the ratio is 2, so the correction divides by 3.
            const long double ratio = static_cast<long double>(substepsOf(k)) / substepsOf(k - j);
            const long double denominator = ratio * ratio - 1;
            State &cell = m_table[k][j];
            cell.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                cell[i] = m_table[k][j - 1][i]
                    + (m_table[k][j - 1][i] - m_table[k - 1][j - 1][i]) / denominator;
            }
        }
        // Columns 0 and 1 are only built; the error is judged from column 2 on.
        if (k < kMinColumn)
            continue;
        long double error = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const long double scale = m_absTol[i] + m_relTol * std::fabs(m_table[k][k][i]);
            const long double e = std::fabs(m_table[k][k][i] - m_table[k][k - 1][i]) / scale;
            // Written so that a NaN e replaces the running maximum and is caught below.
            if (!(e <= error))
                error = e;
        }
        if (!std::isfinite(error)) {
            factor = 0.25L;
            return false;
        }
        if (error <= 1) {
            out = m_table[k][k];
            // The factor comes from an error of order 2k+1: an error of 0.5 at k = 2 gives 0.9 *
            // 2^(1/5), about 1.03, and a zero error allows the largest growth.
            factor = error > 0 ? 0.9L * std::pow(1 / error, 1.0L / (2 * k + 1)) : 4;
            // Converging late means the step is near the limit of this order.
            if (k == kColumns - 1)
                factor = std::min(factor, 0.9L);
            factor = std::clamp(factor, 0.2L, 4.0L);
            return true;
        }
    }
    factor = 0.3L;
    return false;
}

BulirschStoer::Outcome BulirschStoer::advance(long double &x, State &y, long double xEnd,
                                              long double &step, long double minStep,
                                              const EventFunction &event)
{
    const long double direction = xEnd >= x ? 1 : -1;
    State next;
    long double h = std::fabs(step);
    while (x != xEnd) {
        if (m_limit >= 0 && m_evaluations > m_limit)
            return Outcome::Stalled;
        const long double remaining = std::fabs(xEnd - x);
        // A step at least as long as what remains lands on xEnd exactly, not on x plus h, so
        // rounding never leaves a sliver.
        const bool last = h >= remaining;
        const long double used = last ? remaining : h;
        long double factor = 1;
        if (tryStep(x, y, direction * used, next, factor)) {
            // The event is tested at the end of the accepted step; x and y stay at the step's
            // start until locateEvent moves them.
            if (event && event(last ? xEnd : x + direction * used, next) >= 0) {
                locateEvent(x, y, direction * used, event);
                step = h;
                return Outcome::Event;
            }
            x = last ? xEnd : x + direction * used;
            y.swap(next);
            // A step shortened to land on xEnd says nothing about the step the solution allows.
            h = last ? std::max(h, used * factor) : used * factor;
        } else {
            h = used * factor;
            if (h < minStep)
                return Outcome::Stalled;
        }
    }
    step = h;
    return Outcome::Reached;
}

void BulirschStoer::locateEvent(long double &x, State &y, long double h, const EventFunction &event)
{
    // Illinois regula falsi on the step length; each trial is one step from the same start,
    // shorter than the step just accepted.
    State trial;
    long double factor = 1;
    long double a = 0;
    long double fa = event(x, y);
    long double b = h;
    State yb;
    if (!tryStep(x, y, h, yb, factor))
        return;
    long double fb = event(x + h, yb);
    int side = 0;
    for (int it = 0; it < 60; ++it) {
        // This is the secant root of the event between step lengths a (negative) and b
        // (non-negative). An equal pair of values falls back to bisection, and so does a point
        // outside the bracket.
        long double c = (fa - fb) != 0 ? b - fb * (b - a) / (fb - fa) : a + (b - a) / 2;
        if (!(std::fabs(c - a) < std::fabs(b - a)) || !(std::fabs(c - b) < std::fabs(b - a)))
            c = a + (b - a) / 2;
        if (c == a || c == b)
            break;
        if (!tryStep(x, y, c, trial, factor))
            break;
        const long double fc = event(x + c, trial);
        if (fc >= 0) {
            b = c;
            fb = fc;
            yb = trial;
            // Illinois rule: when the same end is kept twice, the value at the other end is
            // halved, so that end moves too.
            if (side == -1)
                fa /= 2;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1)
                fb /= 2;
            side = 1;
        }
        if (std::fabs(b - a) <= 1e-18L * std::fabs(h) + 4 * std::numeric_limits<long double>::epsilon() * std::fabs(x))
            break;
    }
    // The state lands on the non-negative side, so the event holds at the returned point.
    x += b;
    y.swap(yb);
}
