#include "semiimplicitextrapolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Deuflhard's step-number sequence for the semi-implicit midpoint rule: the smoothing step needs
// n = 2 mod 4 to keep the method stable for stiff components.
constexpr int kSequence[] = {2, 6, 10, 14, 22, 34, 50};
constexpr int kColumns = static_cast<int>(std::size(kSequence));
constexpr int kMinColumn = 2;

// The evaluations of a step that converges in column k, the first one's included.
constexpr int work(int k)
{
    int sum = 1;
    for (int j = 0; j <= k; ++j)
        sum += kSequence[j];
    return sum;
}

} // namespace

SemiImplicitExtrapolation::SemiImplicitExtrapolation(std::size_t stiffDimension)
    : m_stiff(stiffDimension)
    , m_table(kColumns, std::vector<State>(kColumns))
    , m_jacobian(stiffDimension * stiffDimension)
    , m_lu(stiffDimension * stiffDimension)
    , m_pivot(stiffDimension)
    , m_inversePivot(stiffDimension)
    , m_column(stiffDimension)
    , m_row(stiffDimension)
{
}

void SemiImplicitExtrapolation::setTolerance(double relative, State absolute, State perUnitT)
{
    m_relTol = relative;
    m_absTol = std::move(absolute);
    m_absTolPerT = std::move(perUnitT);
    m_absTolPerT.resize(m_absTol.size(), 0);
}

bool SemiImplicitExtrapolation::factoriseForm(double h)
{
    // I - h J = A + h g (w s)^T with A = diag(1 - h g s - h sigma). By Sherman and Morrison,
    //     x = A^-1 (b - h g K),  K = sum_j w_j s_j b_j / a_j / (1 + h sum_j w_j s_j g_j / a_j),
    // and with h g_j s_j = 1 - h sigma_j - a_j the denominator is
    //     deficit + sum_j w_j (1 - h sigma_j) / a_j,
    // free of the cancellation of the large terms that a factorisation of the matrix suffers.
    const std::size_t n = m_stiff;
    double denominator = m_form.deficit;
    for (std::size_t j = 0; j < n; ++j) {
        const double oneLess = 1 - h * m_form.sigma[j];
        const double a = oneLess - h * m_form.g[j] * m_form.s[j];
        // Near a zero of the diagonal the rank-one correction cancels a huge A^-1 b.
        if (!(std::fabs(a) >= 0.5) || !std::isfinite(a))
            return false;
        m_inversePivot[j] = 1 / a;
        m_column[j] = h * m_form.g[j];
        denominator += m_form.w[j] * oneLess / a;
    }
    if (!(std::fabs(denominator) > 0) || !std::isfinite(denominator))
        return false;
    for (std::size_t j = 0; j < n; ++j)
        m_row[j] = m_form.w[j] * m_form.s[j] * m_inversePivot[j] / denominator;
    return true;
}

bool SemiImplicitExtrapolation::factorise(double h)
{
    const std::size_t n = m_stiff;
    m_useForm = m_hasForm && factoriseForm(h);
    if (m_useForm)
        return true;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            m_lu[i * n + j] = (i == j ? 1 : 0) - h * m_jacobian[i * n + j];
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i) {
            if (std::fabs(m_lu[i * n + k]) > std::fabs(m_lu[p * n + k]))
                p = i;
        }
        m_pivot[k] = p;
        if (p != k) {
            for (std::size_t j = 0; j < n; ++j)
                std::swap(m_lu[k * n + j], m_lu[p * n + j]);
        }
        const double pivot = m_lu[k * n + k];
        if (!(std::fabs(pivot) > 0) || !std::isfinite(pivot))
            return false;
        m_inversePivot[k] = 1 / pivot;
        for (std::size_t i = k + 1; i < n; ++i) {
            const double l = m_lu[i * n + k] * m_inversePivot[k];
            m_lu[i * n + k] = l;
            for (std::size_t j = k + 1; j < n; ++j)
                m_lu[i * n + j] -= l * m_lu[k * n + j];
        }
    }
    return true;
}

void SemiImplicitExtrapolation::solve(State &v) const
{
    // Every evaluation of the system is followed by a solve: it costs the method as much as the
    // equations themselves. Through plain pointers, which the compiler knows to be apart, with
    // each row's sum in a register, and multiplying by the pivots' inverses, whose divisions the
    // factorisation did once for all the solves of its step.
    const std::size_t n = m_stiff;
    double *__restrict x = v.data();
    const double *__restrict inverse = m_inversePivot.data();
    if (m_useForm) {
        double k = 0;
        for (std::size_t j = 0; j < n; ++j)
            k += m_row[j] * x[j];
        for (std::size_t i = 0; i < n; ++i)
            x[i] = (x[i] - m_column[i] * k) * inverse[i];
        return;
    }
    const double *__restrict lu = m_lu.data();
    // factorise() swaps whole rows, the multipliers already stored included: every row exchange
    // comes before the forward substitution.
    for (std::size_t k = 0; k < n; ++k)
        std::swap(x[k], x[m_pivot[k]]);
    for (std::size_t i = 1; i < n; ++i) {
        double sum = x[i];
        for (std::size_t j = 0; j < i; ++j)
            sum -= lu[i * n + j] * x[j];
        x[i] = sum;
    }
    for (std::size_t k = n; k-- > 0;) {
        double sum = x[k];
        for (std::size_t j = k + 1; j < n; ++j)
            sum -= lu[k * n + j] * x[j];
        x[k] = sum * inverse[k];
    }
}

bool SemiImplicitExtrapolation::midpointSequence(System &system, double t, const State &y, double h,
                                                 int substeps, State &out)
{
    const std::size_t n = y.size();
    const double sub = h / substeps;
    if (!factorise(sub))
        return false;
    m_delta.resize(n);
    m_y.resize(n);
    m_f.resize(n);
    m_r.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_delta[i] = sub * (m_f0[i] + (i < m_stiff ? sub * m_dfdt[i] : 0));
    solve(m_delta);
    for (std::size_t i = 0; i < n; ++i)
        m_y[i] = y[i] + m_delta[i];
    for (int m = 1; m <= substeps; ++m) {
        ++m_evaluations;
        if (!system.derivative(m == substeps ? t + h : t + m * sub, m_y, m_f))
            return false;
        for (std::size_t i = 0; i < n; ++i)
            m_r[i] = sub * m_f[i] - m_delta[i];
        solve(m_r);
        if (m == substeps)
            break;
        for (std::size_t i = 0; i < n; ++i) {
            m_delta[i] += 2 * m_r[i];
            m_y[i] += m_delta[i];
        }
    }
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = m_y[i] + m_r[i];
    return true;
}

bool SemiImplicitExtrapolation::tryStep(System &system, double t, const State &y, double h,
                                        State &out, double &factor, bool fresh)
{
    const std::size_t n = y.size();
    const int lastColumn = m_lastColumn;
    m_lastColumn = -1;
    if (fresh) {
        m_f0.resize(n);
        m_dfdt.resize(m_stiff);
        ++m_evaluations;
        if (!system.derivative(t, y, m_f0)) {
            factor = 0.25;
            return false;
        }
        system.jacobian(t, y, m_jacobian, m_dfdt);
        m_hasForm = system.jacobianForm(m_form) && m_form.sigma.size() == m_stiff
            && m_form.g.size() == m_stiff && m_form.s.size() == m_stiff
            && m_form.w.size() == m_stiff;
    }
    for (int k = 0; k < kColumns; ++k) {
        if (!midpointSequence(system, t, y, h, kSequence[k], m_table[k][0])) {
            factor = 0.25;
            return false;
        }
        for (int j = 1; j <= k; ++j) {
            const double ratio = static_cast<double>(kSequence[k]) / kSequence[k - j];
            const double denominator = ratio * ratio - 1;
            State &cell = m_table[k][j];
            cell.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                cell[i] = m_table[k][j - 1][i]
                    + (m_table[k][j - 1][i] - m_table[k - 1][j - 1][i]) / denominator;
            }
        }
        if (k < kMinColumn)
            continue;
        double error = 0;
        const double near = std::min(std::fabs(t), std::fabs(t + h));
        for (std::size_t i = 0; i < n; ++i) {
            const double scale
                = m_absTol[i] + m_absTolPerT[i] * near + m_relTol * std::fabs(m_table[k][k][i]);
            const double e = std::fabs(m_table[k][k][i] - m_table[k][k - 1][i]) / scale;
            if (!(e <= error))
                error = e;
        }
        if (!std::isfinite(error)) {
            factor = 0.25;
            return false;
        }
        const double wanted = error > 0 ? 0.9 * std::pow(1 / error, 1.0 / (2 * k + 1)) : 4;
        if (error <= 1) {
            out = m_table[k][k];
            // Converging late means the step is near the limit of this order.
            double longer = k == kColumns - 1 ? std::min(wanted, 0.9) : wanted;
            if (m_eager && k == lastColumn && k + 1 < kColumns)
                longer *= static_cast<double>(work(k + 1)) / work(k);
            m_lastColumn = k;
            factor = std::clamp(longer, 0.2, 4.0);
            return true;
        }
        // Columns cost more and more; give up early on a step that cannot converge in the ones
        // left (the error falls by about the step ratio's power per column at best).
        if (k == kColumns - 1 || error > std::pow(1e4, kColumns - 1 - k)) {
            factor = std::clamp(wanted, 0.05, 0.5);
            return false;
        }
    }
    return false;
}

SemiImplicitExtrapolation::Outcome
SemiImplicitExtrapolation::advance(System &system, double &t, State &y, double tEnd, double &step,
                                   double minRelativeStep, bool events, const Observer &observer)
{
    const double direction = tEnd >= t ? 1 : -1;
    double h = std::fabs(step);
    while (t != tEnd) {
        if (m_limit >= 0 && m_evaluations > m_limit)
            return Outcome::Stalled;
        const double remaining = std::fabs(tEnd - t);
        const bool last = h >= remaining;
        const double used = last ? remaining : h;
        double factor = 1;
        if (tryStep(system, t, y, direction * used, m_next, factor)) {
            const double reached = last ? tEnd : t + direction * used;
            if (events && system.event(reached, m_next) >= 0) {
                if (locateEvent(system, t, y, direction * used)) {
                    step = h;
                    return Outcome::Event;
                }
                h = used / 4;
                if (h < minRelativeStep * std::fabs(t))
                    return Outcome::Stalled;
                continue;
            }
            t = reached;
            y.swap(m_next);
            if (observer && !observer(t, y))
                return Outcome::Stopped;
            // A step shortened to land on tEnd says nothing about the step the solution allows.
            h = last ? std::max(h, used * factor) : used * factor;
        } else {
            h = used * factor;
            if (h < minRelativeStep * std::fabs(t))
                return Outcome::Stalled;
        }
    }
    step = h;
    return Outcome::Reached;
}

bool SemiImplicitExtrapolation::interpolatedEvent(System &system, double t, const State &y,
                                                  double h, double &at, double &slope)
{
    // The step just accepted, from (t, y) with slope m_f0 to its end m_next, drawn as the cubic
    // Hermite interpolant through both ends' states and slopes. Its error is far above the
    // precision wanted, but the event found on it is a close first trial, and the event's rate
    // on it turns the first real trial into a Newton step.
    const std::size_t n = y.size();
    m_f1.resize(n);
    ++m_evaluations;
    if (!system.derivative(t + h, m_next, m_f1))
        return false;
    State u(n);
    const auto g = [&](double s) {
        const double w = s * (s - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const double d = m_next[i] - y[i];
            u[i] = y[i] + s * d + w * ((1 - 2 * s) * d + (s - 1) * h * m_f0[i] + s * h * m_f1[i]);
        }
        return system.event(t + s * h, u);
    };
    double a = 0;
    double fa = system.event(t, y);
    double b = 1;
    double fb = system.event(t + h, m_next);
    for (int i = 0; i < 60 && b - a > 1e-9; ++i) {
        const double c = a + (b - a) / 2;
        (g(c) >= 0 ? b : a) = c;
    }
    const double s = a + (b - a) / 2;
    const double ds = std::min({1e-6, s, 1 - s});
    at = s * h;
    slope = (g(s + ds) - g(s - ds)) / (2 * ds * h);
    return std::isfinite(slope) && slope != 0 && !(fa >= 0) && fb >= 0;
}

bool SemiImplicitExtrapolation::locateEvent(System &system, double &t, State &y, double h)
{
    // Illinois regula falsi on the step length; each trial is one step from the same start,
    // shorter than the step just accepted. The integration stops on the far side of the event,
    // and what happens there (a group starts to bid, a density's slope jumps) changes the
    // solution continuously with a continuous first derivative, so stopping a little late costs
    // the square of the delay: locating it to the square root of the tolerance is enough. A step
    // across a kink of a density may meet the tolerance by luck where shorter ones that still
    // cross it do not: a trial that fails is taken to end past the event, and the far side is
    // then stepped to again once the event is located. Where it cannot be, the long step is no
    // state to stop at either (the system may continue its equations smoothly past the event,
    // which is right only until the event): the event is not located, and the step is retried
    // shorter. Every trial starts from (t, y), where the step just accepted left the derivative
    // and the Jacobian: they are reused, and that step's end is the first far side. Up to eight
    // trials end just past an estimate of the event instead: first where the step's interpolant
    // puts it, then a Newton step with the interpolant's rate, then secants through the last two
    // real trials; most events cost two or three trials so. Where an estimate falls outside the
    // bracket, the regula falsi's own trial is taken, and it goes on alone after the eighth.
    const double precision = 0.1 * std::sqrt(m_relTol) * std::fabs(h);
    double estimate = 0;
    double slope = 0;
    const bool estimated = interpolatedEvent(system, t, y, h, estimate, slope);
    const double margin = (h > 0 ? 0.5 : -0.5) * precision;
    double last = 0;
    double fLast = 0;
    bool haveLast = false;
    int trials = 0;
    State trial;
    double factor = 1;
    double a = 0;
    double fa = system.event(t, y);
    double b = h;
    State yb = m_next;
    bool known = true; // whether yb and fb belong to b
    double fb = system.event(t + h, yb);
    int side = 0;
    while (std::fabs(b - a) > precision) {
        double c = known && (fa - fb) != 0 ? b - fb * (b - a) / (fb - fa) : a + (b - a) / 2;
        if (!(std::fabs(c - a) < std::fabs(b - a)) || !(std::fabs(c - b) < std::fabs(b - a)))
            c = a + (b - a) / 2;
        if (estimated && trials++ < 8) {
            // Just past the estimate, so that the trial is most likely the state to stop at.
            const double g = estimate + margin;
            if (std::fabs(g - a) < std::fabs(b - a) && std::fabs(g - b) < std::fabs(b - a))
                c = g;
        }
        if (c == a || c == b)
            break;
        if (!tryStep(system, t, y, c, trial, factor, false)) {
            b = c;
            known = false;
            side = 0;
            continue;
        }
        const double fc = system.event(t + c, trial);
        const bool secant = haveLast && fc != fLast;
        estimate = secant ? c - fc * (c - last) / (fc - fLast) : c - fc / slope;
        last = c;
        fLast = fc;
        haveLast = true;
        if (fc >= 0) {
            b = c;
            fb = fc;
            yb.swap(trial);
            known = true;
            // A secant through two real trials this close to the event is exact far below the
            // precision wanted: where it puts the event within the precision before this trial,
            // the trial is the state to stop at, without a trial on the near side to prove it.
            if (secant && (b - estimate) * h >= 0 && (estimate - a) * h >= 0
                && std::fabs(b - estimate) <= 0.75 * precision)
                break;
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
    }
    if (!known && !(tryStep(system, t, y, b, yb, factor, false) && system.event(t + b, yb) >= 0))
        return false;
    t += b;
    y.swap(yb);
    return true;
}
