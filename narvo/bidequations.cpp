#include "bidequations.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

BidEquations::BidEquations(std::vector<const Distribution *> distributions, std::vector<int> counts,
                           double lowestBid, double valueScale, bool gapsAtLowerEnd)
    : m_dist(std::move(distributions))
    , m_count(std::move(counts))
    , m_lowestBid(lowestBid)
    , m_valueScale(valueScale)
    , m_rate(m_dist.size())
{
    if (m_dist.size() > kGroups)
        throw std::invalid_argument("at most six groups");
    for (std::size_t i = 0; i < m_dist.size(); ++i) {
        m_pinned[i]
            = m_dist[i]->lower() < lowestBid || (gapsAtLowerEnd && m_dist[i]->lower() == lowestBid);
        m_offset[i] = m_dist[i]->lower() - lowestBid;
        m_ceiling[i] = m_dist[i]->upper() + 1e-13 * valueScale;
    }
    // The group with the highest upper end needs a rival at the top: its own second bidder, or
    // the next group. Groups tied with the last one taken come along.
    const int k = static_cast<int>(m_dist.size());
    m_atTop = std::min(k, m_count.front() >= 2 ? 1 : 2);
    while (m_atTop < k
           && m_dist[static_cast<std::size_t>(m_atTop)]->upper()
               == m_dist[static_cast<std::size_t>(m_atTop - 1)]->upper())
        ++m_atTop;
}

BidEquations::State BidEquations::top(double t) const
{
    State y(m_dist.size());
    for (std::size_t i = 0; i < m_dist.size(); ++i) {
        y[i] = variable(i, t, m_dist[i]->upper());
        // A gap that is a hair of t (see exactGap()). Wider ones keep the form they always had:
        // the bid's rounding is far below them, and the trajectories of inputs that pass a gap
        // pinched to its last digits further down follow those digits as they are.
        if (m_pinned[i] && y[i] > 0 && y[i] < kHair * t)
            y[i] = exactGap(m_dist[i]->upper(), t);
    }
    return y;
}

bool BidEquations::gaps(double t, const State &y)
{
    m_bidders = 0;
    // The last group to start may pass its upper end: there it stops again (an event).
    const std::size_t free = canLeave() ? static_cast<std::size_t>(m_entered - 1) : m_dist.size();
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_entered); ++i) {
        m_gap[i] = gap(i, t, y[i]);
        if (!(m_gap[i] > 0) || (i != free && value(i, t, y[i]) > m_ceiling[i]))
            return false;
        m_inverse[i] = 1 / m_gap[i];
        m_bidders += m_count[i];
    }
    return true;
}

bool BidEquations::derivative(double t, const State &y, State &dydt)
{
    if (!gaps(t, y))
        return false;
    const auto entered = static_cast<std::size_t>(m_entered);
    // R_i = S - 1/d_i loses all its digits when the gaps d close in on the diagonal unless the
    // large terms cancel exactly: take one bidder from the group farthest from the diagonal and
    // pair every other bidder's 1/d_j with a 1/d_i,
    //     (N - 1) R_i = 1/d_r + sum_j c_j (d_i - d_j)/(d_i d_j),
    // c_j the bidders of group j less the one taken.
    std::size_t far = 0;
    for (std::size_t j = 1; j < entered; ++j) {
        if (m_gap[j] > m_gap[far])
            far = j;
    }
    std::array<double, kGroups> weight {};
    for (std::size_t j = 0; j < entered; ++j)
        weight[j] = (m_count[j] - (j == far ? 1 : 0)) * m_inverse[j];
    const double others = m_bidders - 1;
    for (std::size_t i = 0; i < m_dist.size(); ++i) {
        if (i >= entered) {
            m_rate[i] = 0;
            dydt[i] = m_pinned[i] ? -1 : 0;
            continue;
        }
        double sum = 0;
        for (std::size_t j = 0; j < entered; ++j)
            sum += weight[j] * (m_gap[i] - m_gap[j]);
        m_rate[i] = (m_inverse[far] + sum * m_inverse[i]) / others;
        // A group pinned at its lower end takes F/f from phi_i - lower end, which keeps the
        // digits that phi_i loses next to the lowest bid.
        m_factor[i] = m_pinned[i] && m_offset[i] < 0
            ? m_dist[i]->cdfOverPdf(value(i, t, y[i]), m_piece[i])
            : m_dist[i]->cdfOverPdfAbove(above(i, t, y[i]), m_piece[i]);
        dydt[i] = m_factor[i] * m_rate[i] - (m_pinned[i] ? 1 : 0);
        if (!std::isfinite(dydt[i]))
            return false;
    }
    return true;
}

void BidEquations::jacobian(double t, const State &y, std::vector<double> &dfdy, State &dfdt)
{
    const std::size_t k = m_dist.size();
    dfdy.assign(k * k, 0);
    dfdt.assign(k, 0);
    m_formed = false;
    State dy(k);
    if (!derivative(t, y, dy))
        return;
    const auto entered = static_cast<std::size_t>(m_entered);
    const double others = m_bidders - 1;
    for (State *factor : {&m_form.sigma, &m_form.g, &m_form.s, &m_form.w})
        factor->assign(k, 0);
    m_form.deficit = -1 / others;
    m_formed = true;
    for (std::size_t i = 0; i < entered; ++i) {
        const double g = m_factor[i];
        const double slope = m_dist[i]->cdfOverPdfSlope(value(i, t, y[i]), m_piece[i]);
        m_form.sigma[i] = slope * m_rate[i];
        m_form.g[i] = g;
        m_form.s[i] = m_inverse[i] * m_inverse[i];
        m_form.w[i] = m_count[i] / others;
        for (std::size_t j = 0; j < entered; ++j) {
            // dR_i/dd_j; the variable of a group that is not pinned moves its gap with t.
            const double dr = j == i ? (others - m_count[i]) * m_inverse[i] * m_inverse[i] / others
                                     : -m_count[j] * m_inverse[j] * m_inverse[j] / others;
            dfdy[i * k + j] = g * dr + (j == i ? slope * m_rate[i] : 0);
            if (!m_pinned[j])
                dfdt[i] -= g * dr;
        }
        if (m_pinned[i])
            dfdt[i] += slope * m_rate[i];
    }
}

bool BidEquations::jacobianForm(JacobianForm &form)
{
    if (!m_direct || !m_formed)
        return false;
    form = m_form;
    return true;
}

double BidEquations::entryGap(double t, const State &y)
{
    if (m_entered >= static_cast<int>(m_dist.size()) || !gaps(t, y))
        return -1;
    double s = 0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(m_entered); ++j)
        s += m_count[j] * m_inverse[j];
    s /= m_bidders - 1;
    const double b = m_lowestBid + t;
    return (m_dist[static_cast<std::size_t>(m_entered)]->upper() - b) * s - 1;
}

double BidEquations::event(double t, const State &y)
{
    double e = entryGap(t, y);
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_entered); ++i)
        e = std::max(e, (m_kink[i] - value(i, t, y[i])) / m_valueScale);
    if (canLeave()) {
        // Clear of the rounding of a value that has just started at its upper end.
        const auto last = static_cast<std::size_t>(m_entered - 1);
        e = std::max(e, (value(last, t, y[last]) - m_dist[last]->upper()) / m_valueScale - kLeave);
    }
    return e;
}

bool BidEquations::pass(double t, State &y)
{
    const bool enters = entryGap(t, y) >= 0;
    if (enters) {
        // Groups with the same upper end start together.
        const std::size_t k = m_dist.size();
        do
            ++m_entered;
        while (static_cast<std::size_t>(m_entered) < k
               && m_dist[static_cast<std::size_t>(m_entered)]->upper()
                   == m_dist[static_cast<std::size_t>(m_entered - 1)]->upper());
    } else if (canLeave()) {
        const auto last = static_cast<std::size_t>(m_entered - 1);
        if (value(last, t, y[last]) >= m_dist[last]->upper() + kLeave * m_valueScale) {
            --m_entered;
            y[last] = variable(last, t, m_dist[last]->upper());
        }
    }
    findKinks(t, y);
    return enters;
}

void BidEquations::findKinks(double t, const State &y)
{
    for (std::size_t i = 0; i < m_dist.size(); ++i) {
        const double v = value(i, t, y[i]);
        m_kink[i] = m_dist[i]->kinkBelow(v);
        m_piece[i] = m_dist[i]->pieceAt(v);
    }
}

int BidEquations::start(double t, const State &y, int entered)
{
    findKinks(t, y);
    if (entered >= 0) {
        m_entered = entered;
        return entered;
    }
    // Then the groups that bid at the top too, and those tied with them.
    const double b = m_lowestBid + t;
    const int k = static_cast<int>(m_dist.size());
    const auto tiedWithPrevious = [this](int i) {
        return m_dist[static_cast<std::size_t>(i)]->upper()
            == m_dist[static_cast<std::size_t>(i - 1)]->upper();
    };
    m_entered = m_atTop;
    for (;;) {
        if (m_entered >= k || !(entryGap(t, y) >= 0)
            || !(m_dist[static_cast<std::size_t>(m_entered)]->upper() > b))
            break;
        ++m_entered;
        while (m_entered < k && tiedWithPrevious(m_entered))
            ++m_entered;
    }
    return m_entered;
}
