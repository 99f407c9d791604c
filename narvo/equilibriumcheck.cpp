/*
 * Judges a computed equilibrium from its bid grid and outcome alone. The constructor takes the
 * lowest lower end, highest upper end and largest absolute end over every group, not only active
 * ones, to scale its limits. It then runs three checks in order: the bid lines, the accounts and
 * the deviations, each only while nothing has failed. Each check with a limit records figure over
 * limit through measure(), so the margins list the checks that ran, in that order.
 */
#include "equilibriumcheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Up to 10 significant digits, in fixed or scientific form as the value's size calls for, written
// by std::to_chars and so unaffected by the locale.
std::string number(double value)
{
    char buffer[40];
    const auto end
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10).ptr;
    return std::string(buffer, end);
}

std::string named(const EquilibriumCheck::Group &group)
{
    return "group " + std::to_string(group.number);
}

} // namespace

EquilibriumCheck::EquilibriumCheck(const std::vector<Group> &groups,
                                   const std::vector<double> &bids, double floor,
                                   const Outcome &outcome)
    : m_groups(groups)
    , m_bids(bids)
    , m_floor(floor)
    , m_outcome(outcome)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    m_magnitude = 0;
    for (const Group &g : m_groups) {
        const Distribution &d = *g.distribution;
        low = std::min(low, d.lower());
        high = std::max(high, d.upper());
        m_magnitude = std::max({m_magnitude, std::fabs(d.lower()), std::fabs(d.upper())});
    }
    m_spread = high - low;
    checkLines();
    if (passed())
        checkAccounts();
    if (passed())
        checkDeviations();
}

// Keeps only the first message: a later failure cannot replace the one that stopped the checks.
void EquilibriumCheck::fail(const std::string &what)
{
    if (m_failure.empty())
        m_failure = what;
}

// The share is the figure over its limit: a gap of 5e-10 against a limit of 1e-9 gives 0.5.
void EquilibriumCheck::measure(const char *what, double figure, double limit)
{
    m_margins.push_back({what, figure / limit});
}

void EquilibriumCheck::checkLines()
{
    // What rounding leaves of a value.
    const double slack = 1e-12 * m_magnitude;
    // Inactive groups have no line to check. For an active group, each failure ends this check
    // with the first fault found.
    for (const Group &g : m_groups) {
        if (!g.active)
            continue;
        const double upper = g.distribution->upper();
        // Each active group needs one value and one distance per grid bid, and its highest bid may
        // pass the last grid bid only by the rounding slack.
        if (g.values.size() != m_bids.size() || g.above.size() != m_bids.size()
            || g.highestBid > m_bids.back() + slack) {
            fail("the bid function of " + named(g) + " does not span the bids");
            return;
        }
        for (std::size_t n = 0; n < m_bids.size(); ++n) {
            const double v = g.values[n];
            if (!std::isfinite(v) || v > upper + slack || v < g.distribution->lower() - slack) {
                fail("the bid function of " + named(g) + " has a value " + number(v)
                     + " outside its support");
                return;
            }
            // Only bids up to the group's highest bid are held below their values; above it the
            // group holds its upper end.
            if (m_bids[n] <= g.highestBid && v < m_bids[n] - slack) {
                fail("in " + named(g) + " the value " + number(v) + " bids " + number(m_bids[n])
                     + ", more than it is worth");
                return;
            }
            if (n > 0 && v < g.values[n - 1] - slack) {
                fail("the values of " + named(g) + " fall from " + number(g.values[n - 1]) + " to "
                     + number(v) + " as the bid rises to " + number(m_bids[n]));
                return;
            }
            // At and above its highest bid the value must be the upper end to within 1e-9 of the
            // spread.
            if (m_bids[n] >= g.highestBid && std::fabs(v - upper) > 1e-9 * m_spread) {
                fail("the highest value of " + named(g) + " does not bid its highest bid "
                     + number(g.highestBid));
                return;
            }
        }
    }
}

void EquilibriumCheck::checkAccounts()
{
    // Starts from the chance of no sale and adds bidders times the per-bidder win probability: 2
    // bidders at 0.3 with no sale at 0.4 sum to 1.
    double sum = m_outcome.noSale;
    double payoffs = 0;
    for (const Group &g : m_groups) {
        sum += g.bidders * g.winProbability;
        payoffs += g.bidders * g.expectedPayoff;
        // The negated comparisons make a NaN probability or payoff fail too.
        if (!(g.winProbability >= -1e-12 && g.winProbability <= 1 + 1e-12)
            || !(g.expectedPayoff >= -1e-9 * m_spread)) {
            fail(named(g) + " has a win probability of " + number(g.winProbability)
                 + " and a payoff of " + number(g.expectedPayoff));
            return;
        }
    }
    constexpr double kSum = 1e-9;
    measure("win probabilities + no sale = 1", std::fabs(sum - 1), kSum);
    if (!(std::fabs(sum - 1) <= kSum)) {
        fail("the win probabilities and the probability of no sale add up to " + number(sum)
             + ", not 1");
        return;
    }
    m_accountingGap = std::fabs(m_outcome.revenue + payoffs - m_outcome.winnerValue);
    // With a spread of 1 and values up to 100 the limit is 1e-8 + 1e-9 = 1.1e-8.
    const double accounts = 1e-8 * m_spread + 1e-11 * m_magnitude;
    measure("revenue + payoffs = winner's expected value", m_accountingGap, accounts);
    if (!(m_accountingGap <= accounts))
        // The gap too: on values of 100 the two figures may agree in every digit shown.
        fail("revenue + payoffs = " + number(m_outcome.revenue + payoffs)
             + " differ from the winner's expected value " + number(m_outcome.winnerValue)
             + " by " + number(m_accountingGap));
}

void EquilibriumCheck::checkDeviations()
{
    // Every bid of the grid, and bids between the floor and the lowest bid.
    std::vector<double> bids = m_bids;
    const double lowest = m_bids.front();
    constexpr int kBelow = 64;
    // Adds 64 bids from the floor up to, but not including, the lowest bid: floor 0 and lowest 1
    // give 0, 1/64, ..., 63/64. None are added when the floor is not below the lowest bid.
    for (int j = 0; j < kBelow && m_floor < lowest; ++j)
        bids.push_back(m_floor + (lowest - m_floor) * j / kBelow);

    // log H_j(b), the chance that a bidder of group j bids below b.
    const std::size_t k = m_groups.size();
    std::vector<std::vector<double>> logBelow(k, std::vector<double>(bids.size()));
    for (std::size_t j = 0; j < k; ++j) {
        const Group &g = m_groups[j];
        for (std::size_t n = 0; n < bids.size(); ++n) {
            const double b = bids[n];
            double below = 0;
            // The added bids lie below the lowest bid, so a group's distances are read only for
            // grid bids. An inactive group, or any group at or past its highest bid, bids below b
            // for sure: log 1 = 0.
            if (b < lowest)
                below = g.distribution->logCdf(b);
            else if (g.active && b < g.highestBid)
                below = g.distribution->logCdfAbove(g.above[n]);
            logBelow[j][n] = below;
        }
    }
    const double limit = kGain * m_spread;
    for (std::size_t i = 0; i < k; ++i) {
        const Group &g = m_groups[i];
        if (!g.active)
            continue;
        // The chance that a bidder of group i beats all others with each bid.
        std::vector<double> chance(bids.size());
        for (std::size_t n = 0; n < bids.size(); ++n) {
            double sum = 0;
            for (std::size_t j = 0; j < k; ++j) {
                // A bidder's own group counts one rival fewer; the chances multiply as a sum of
                // logarithms.
                const int rivals = m_groups[j].bidders - (j == i ? 1 : 0);
                if (rivals > 0)
                    sum += rivals * logBelow[j][n];
            }
            chance[n] = std::exp(sum);
        }
        // The grid rises, so the loop stops at the first bid past the group's highest bid.
        for (std::size_t n = 0; n < m_bids.size() && m_bids[n] <= g.highestBid; ++n) {
            const double v = g.values[n];
            const double own = (v - m_bids[n]) * chance[n];
            std::size_t best = n;
            double payoff = own;
            for (std::size_t m = 0; m < bids.size(); ++m) {
                const double other = (v - bids[m]) * chance[m];
                // A strictly larger payoff is needed, so ties keep the type's own bid and a gain
                // of 0.
                if (other > payoff) {
                    payoff = other;
                    best = m;
                }
            }
            const double gain = payoff - own;
            // The message is rewritten only when a new largest gain also passes the limit, so it
            // names the largest such gain.
            if (gain > m_largestGain) {
                m_largestGain = gain;
                if (gain > limit)
                    m_failure = "a bidder of " + named(g) + " with value " + number(v)
                        + " would gain " + number(gain) + " by bidding " + number(bids[best])
                        + " instead of " + number(m_bids[n]);
            }
        }
    }
    measure("no type gains by another bid", m_largestGain, limit);
}
