#include "equilibriumsolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

constexpr long double kFinalTolerance = 2e-17L;
constexpr long double kLooseTolerance = 1e-8L;
// Two bracketing trajectories are trusted while they agree to this fraction of the value spread.
constexpr long double kTrust = 1e-12L;
constexpr long double kFloor = 1e-13L;  // shooting stops this close to the lowest bid...
constexpr long double kBottom = 1e-10L; // ...and re-shooting once it is trusted down to this
constexpr int kMaxSegments = 200;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Gauss-Legendre on many panels, for the few integrals over values.
template<class F> long double integrate(F f, long double a, long double b)
{
    static constexpr long double x[] = {-0.861136311594052575223946488893L,
                                        -0.339981043584856264802665759103L,
                                        0.339981043584856264802665759103L,
                                        0.861136311594052575223946488893L};
    static constexpr long double w[] = {0.347854845137453857373063949222L,
                                        0.652145154862546142626936050778L,
                                        0.652145154862546142626936050778L,
                                        0.347854845137453857373063949222L};
    constexpr int panels = 400;
    const long double h = (b - a) / panels;
    long double sum = 0;
    for (int p = 0; p < panels; ++p) {
        const long double mid = a + (p + 0.5L) * h;
        for (int k = 0; k < 4; ++k)
            sum += w[k] * f(mid + 0.5L * h * x[k]);
    }
    return sum * 0.5L * h;
}

} // namespace

EquilibriumSolver::EquilibriumSolver(std::vector<BidderGroup> groups, Options options)
    : m_groups(std::move(groups))
    , m_options(std::move(options))
    , m_shooter([this](long double t, const State &y, State &dy) { return shootingRhs(t, y, dy); },
                {}, kFinalTolerance)
{
    m_options.points = std::clamp(m_options.points, 2, 100);
}

void EquilibriumSolver::say(const std::string &text) const
{
    if (m_options.progress)
        m_options.progress(text);
}

Equilibrium EquilibriumSolver::solve()
{
    m_result = Equilibrium{};
    for (const BidderGroup &g : m_groups) {
        GroupOutcome outcome;
        outcome.number = g.number;
        outcome.bidders = g.bidders;
        m_result.groups.push_back(outcome);
    }
    findLowestBid();
    if (m_active.empty())
        solveNoBidder();
    else if (m_bidders == 1)
        solveSingleBidder();
    else
        solveShooting();
    return m_result;
}

void EquilibriumSolver::findLowestBid()
{
    const bool reserve = m_options.hasReserve;
    const long double r = m_options.reserve;
    std::vector<std::size_t> candidates;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].bidders > 0 && (!reserve || m_groups[g].distribution.upper() > r))
            candidates.push_back(g);
    }
    if (candidates.empty()) {
        m_result.rule = LowestBidRule::NoBidder;
        return;
    }
    long double top = -std::numeric_limits<long double>::infinity();
    for (std::size_t g : candidates)
        top = std::max(top, m_groups[g].distribution.lower());
    int atTop = 0;
    std::size_t strong = 0;
    long double second = -std::numeric_limits<long double>::infinity();
    for (std::size_t g : candidates) {
        if (m_groups[g].distribution.lower() == top) {
            atTop += m_groups[g].bidders;
            strong = g;
        } else {
            second = std::max(second, m_groups[g].distribution.lower());
        }
    }

    if (reserve && r >= top) {
        m_lowestBid = r;
        m_result.rule = LowestBidRule::Reserve;
    } else if (atTop >= 2) {
        m_lowestBid = top;
        m_result.rule = LowestBidRule::SharedLowerEnd;
    } else {
        // One bidder has the highest lower end c. His lowest type bids the b that maximises
        // (c - b) prod_j F_j(b)^M_j against the others (Maskin and Riley 2000, Lebrun 2006).
        const long double floorBid = reserve ? std::max(r, second) : second;
        if (!std::isfinite(floorBid)) {
            throw SolverError("a single bidder with no competitor needs a reserve price "
                              "(RealParam(1))");
        }
        const auto others = [&](long double b, bool slope) {
            long double sum = 0;
            for (std::size_t g : candidates) {
                if (g == strong)
                    continue;
                const Distribution &d = m_groups[g].distribution;
                if (slope)
                    sum += b < d.upper() ? m_groups[g].bidders / d.cdfOverPdf(b) : 0;
                else
                    sum += m_groups[g].bidders * d.logCdf(b);
            }
            return sum;
        };
        const auto payoff = [&](long double b) { return std::log(top - b) + others(b, false); };
        const auto slope = [&](long double b) { return -1 / (top - b) + others(b, true); };
        constexpr int n = 4000;
        long double best = -std::numeric_limits<long double>::infinity();
        int bestK = 0;
        for (int k = 0; k < n; ++k) {
            const long double b = floorBid + (top - floorBid) * k / n;
            const long double p = payoff(b);
            if (p > best) {
                best = p;
                bestK = k;
            }
        }
        long double lo = floorBid + (top - floorBid) * std::max(bestK - 1, 0) / n;
        long double hi = floorBid + (top - floorBid) * (bestK + 1) / n;
        long double bid = floorBid + (top - floorBid) * bestK / n;
        if (bestK == 0 && reserve && floorBid == r && !(slope(r) > 0)) {
            bid = r;
        } else if (slope(lo) > 0 && slope(hi) < 0) {
            for (int it = 0; it < 200; ++it) {
                const long double mid = lo + (hi - lo) / 2;
                if (mid <= lo || mid >= hi)
                    break;
                (slope(mid) > 0 ? lo : hi) = mid;
            }
            bid = lo + (hi - lo) / 2;
        }
        m_lowestBid = bid;
        m_result.rule = (reserve && bid == r) ? LowestBidRule::Reserve : LowestBidRule::StrongBidder;
    }

    std::stable_sort(candidates.begin(), candidates.end(), [this](std::size_t a, std::size_t b) {
        return m_groups[a].distribution.upper() > m_groups[b].distribution.upper();
    });
    for (std::size_t g : candidates) {
        const Distribution &d = m_groups[g].distribution;
        if (d.upper() > m_lowestBid) {
            m_active.push_back(g);
            m_count.push_back(m_groups[g].bidders);
            m_dist.push_back(&d);
            m_target.push_back(std::max(d.lower(), m_lowestBid));
            m_bidders += m_groups[g].bidders;
            m_result.groups[g].active = true;
            m_result.groups[g].lowestType = static_cast<double>(m_target.back());
        }
    }
    m_result.lowestBid = static_cast<double>(m_lowestBid);
    m_result.highestBid = m_result.lowestBid;
}

void EquilibriumSolver::solveNoBidder()
{
    m_result.rule = LowestBidRule::NoBidder;
    m_result.noSaleProbability = 1;
    const double r = static_cast<double>(m_options.reserve);
    m_result.lowestBid = m_result.highestBid = r;
    m_result.bids.assign(static_cast<std::size_t>(m_options.points), r);
    say("No value reaches the reserve price: nobody bids.");
}

void EquilibriumSolver::solveSingleBidder()
{
    // Everybody else stays below the lowest bid, so the one bidder bids it whatever his value.
    say("Only one bidder can win: he bids the lowest bid whatever his value.");
    const std::size_t g = m_active.front();
    const Distribution &d = *m_dist.front();
    const long double low = m_target.front();
    const long double b = m_lowestBid;
    const long double win = 1 - d.cdf(low);
    GroupOutcome &out = m_result.groups[g];
    out.highestBid = static_cast<double>(b);
    out.winProbability = static_cast<double>(win);
    out.expectedPayment = static_cast<double>(b * win);
    const long double survival
        = integrate([&d](long double v) { return 1 - d.cdf(v); }, low, d.upper());
    out.expectedPayoff = static_cast<double>((low - b) * win + survival);
    const int p = m_options.points;
    for (int k = 0; k < p; ++k) {
        m_result.bids.push_back(static_cast<double>(b));
        out.values.push_back(static_cast<double>(low + (d.upper() - low) * k / (p - 1)));
    }
    m_result.revenue = out.expectedPayment;
    m_result.noSaleProbability = static_cast<double>(1 - win);
    m_result.efficiency = static_cast<double>(win);
    m_result.winnerValue = static_cast<double>(low * win + survival);
    m_result.accountingGap = std::fabs(m_result.revenue + out.expectedPayoff - m_result.winnerValue);
}

long double EquilibriumSolver::meanRate(long double b, const State &y) const
{
    long double s = 0;
    int bidders = 0;
    for (int i = 0; i < m_entered; ++i) {
        s += m_count[static_cast<std::size_t>(i)] / (y[static_cast<std::size_t>(i)] - b);
        bidders += m_count[static_cast<std::size_t>(i)];
    }
    return s / (bidders - 1);
}

bool EquilibriumSolver::shootingRhs(long double t, const State &y, State &dy) const
{
    const long double b = m_lowestBid + t;
    const auto entered = static_cast<std::size_t>(m_entered);
    for (std::size_t i = 0; i < entered; ++i) {
        const long double phi = y[i];
        // Rounding may lift a value a hair above its upper end right at the start.
        if (!(phi > b) || phi < m_dist[i]->lower()
            || phi > m_dist[i]->upper() + 1e-15L * m_valueScale)
            return false;
    }
    const long double s = meanRate(b, y);
    for (std::size_t i = 0; i < y.size() && i < m_active.size(); ++i)
        dy[i] = i < entered ? m_dist[i]->cdfOverPdf(y[i]) * (s - 1 / (y[i] - b)) : 0;
    return true;
}

// A group that has not yet entered starts bidding where its highest type stops preferring a
// lower bid: 1/(upper - b) = S of the groups already bidding. It enters with a flat inverse bid.
long double EquilibriumSolver::entryGap(long double t, const State &y) const
{
    if (m_entered >= static_cast<int>(m_active.size()))
        return -1;
    const long double b = m_lowestBid + t;
    const auto next = static_cast<std::size_t>(m_entered);
    return (m_dist[next]->upper() - b) * meanRate(b, y) - 1;
}

int EquilibriumSolver::enteredAtTop(long double t) const
{
    // The group with the highest upper end needs a rival at the top: its own second bidder, or
    // the next group. Groups tied with the last one taken come along.
    const long double b = m_lowestBid + t;
    State y(m_active.size());
    for (std::size_t i = 0; i < m_active.size(); ++i)
        y[i] = m_dist[i]->upper();
    const auto tiedWithPrevious = [this](int i) {
        return m_dist[static_cast<std::size_t>(i)]->upper()
            == m_dist[static_cast<std::size_t>(i - 1)]->upper();
    };
    int entered = m_count.front() >= 2 ? 1 : 2;
    const int k = static_cast<int>(m_active.size());
    for (;;) {
        while (entered < k && tiedWithPrevious(entered))
            ++entered;
        m_entered = entered;
        if (entered >= k || !(entryGap(t, y) >= 0) || !(y[static_cast<std::size_t>(entered)] > b))
            break;
        ++entered;
    }
    return entered;
}

bool EquilibriumSolver::shoot(long double start, const State &state, int entered,
                              long double relTol, Trace *trace)
{
    ++m_result.trajectories;
    m_entered = entered < 0 ? enteredAtTop(start) : entered;
    m_shooter.setRelativeTolerance(relTol);
    m_shooter.setAbsoluteTolerance(State(state.size(), relTol * m_valueScale));
    // A trajectory that creeps along in tiny steps is closing in on the diagonal: too high.
    m_shooter.setEvaluationLimit(m_shooter.evaluations() + 40000);
    const auto event = [this](long double t, const State &y) { return entryGap(t, y); };
    long double t = start;
    State y = state;
    long double step = 0.1L * start;
    for (std::size_t m = 0; m < m_checkpoints.size(); ++m) {
        const long double target = m_checkpoints[m];
        if (target >= start)
            continue;
        for (;;) {
            const auto outcome = m_shooter.advance(t, y, target, step, 1e-10L * target, event);
            if (outcome == BulirschStoer::Outcome::Stalled)
                return true;
            if (outcome == BulirschStoer::Outcome::Reached)
                break;
            ++m_entered;
        }
        if (trace) {
            (*trace)[m] = y;
            (*trace)[m]->push_back(m_entered);
        }
    }
    return false;
}

std::size_t EquilibriumSolver::trustedCheckpoint(const Trace &low, const Trace &high,
                                                 std::size_t first)
{
    std::size_t trusted = kNone;
    for (std::size_t m = first; m < m_checkpoints.size(); ++m) {
        if (!low[m] || !high[m])
            break;
        long double gap = 0;
        for (std::size_t i = 0; i < m_active.size(); ++i)
            gap = std::max(gap, std::fabs((*low[m])[i] - (*high[m])[i]));
        if (!(gap <= kTrust * m_valueScale))
            break;
        trusted = m;
        m_result.traceSpread
            = std::max(m_result.traceSpread, static_cast<double>(gap));
    }
    return trusted;
}

void EquilibriumSolver::solveShooting()
{
    const std::size_t k = m_active.size();
    long double lowValue = std::numeric_limits<long double>::infinity();
    long double highValue = -lowValue;
    State top(k);
    // Nobody bids above the upper end of the strongest group's first rival.
    const long double topT = m_dist[m_count.front() >= 2 ? 0 : 1]->upper() - m_lowestBid;
    for (std::size_t i = 0; i < k; ++i) {
        top[i] = m_dist[i]->upper();
        lowValue = std::min(lowValue, m_dist[i]->lower());
        highValue = std::max(highValue, m_dist[i]->upper());
    }
    m_scaleT = topT;
    m_valueScale = highValue - lowValue;
    m_floorT = kFloor * m_scaleT;
    m_checkpoints.clear();
    for (long double t = m_scaleT; t >= m_floorT; t *= 0.5L)
        m_checkpoints.push_back(t);
    m_checkpoints.push_back(m_floorT);

    const auto trialTolerance = [](long double width, long double scale) {
        return std::clamp(1e-3L * width / scale, kFinalTolerance, kLooseTolerance);
    };

    // The highest bid: a trajectory that meets the diagonal or a lower end before the lowest bid
    // started too high; one that reaches it started too low.
    say("Shooting on the highest bid...");
    long double lo = 0;
    long double hi = m_scaleT;
    for (;;) {
        const long double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi || hi - lo <= m_options.bidTolerance)
            break;
        if (shoot(mid, top, -1, trialTolerance(hi - lo, m_scaleT), nullptr))
            hi = mid;
        else
            lo = mid;
    }
    m_result.bracketWidth = static_cast<double>(hi - lo);
    const auto firstBelow = [this](long double t) {
        std::size_t m = 0;
        while (m + 1 < m_checkpoints.size() && m_checkpoints[m] >= t)
            ++m;
        return m;
    };
    Trace lowTrace(m_checkpoints.size());
    Trace highTrace(m_checkpoints.size());
    shoot(lo, top, -1, kFinalTolerance, &lowTrace);
    shoot(hi, top, -1, kFinalTolerance, &highTrace);
    std::size_t trusted = trustedCheckpoint(lowTrace, highTrace, firstBelow(lo));
    if (trusted == kNone)
        throw SolverError("the shooting did not converge: the two bracketing trajectories "
                          "disagree at once (try a smaller tolerance RealParam(2))");
    m_segments = {Segment{lo, top, enteredAtTop(lo), m_checkpoints[trusted]}};

    // Below the trusted part, restart from the last trusted state and bisect on a small shift of
    // its bid; that cancels the mode that grew, and the other modes decay going down.
    const long double bottom = kBottom * m_scaleT;
    while (m_checkpoints[trusted] > bottom && static_cast<int>(m_segments.size()) < kMaxSegments) {
        const long double start = m_checkpoints[trusted];
        State state = *lowTrace[trusted];
        const int entered = static_cast<int>(state.back());
        state.pop_back();
        std::ostringstream note;
        note << "Re-shooting below bid " << static_cast<double>(m_lowestBid + start) << "...";
        say(note.str());
        long double shift = 1e-12L * start;
        bool bracketed = false;
        while (shift < 0.1L * start) {
            if (!shoot(start - shift, state, entered, kFinalTolerance, nullptr)
                && shoot(start + shift, state, entered, kFinalTolerance, nullptr)) {
                bracketed = true;
                break;
            }
            shift *= 100;
        }
        if (!bracketed)
            break;
        long double dlo = -shift;
        long double dhi = shift;
        for (;;) {
            // The bracket holds 0, so stop at the resolution of start + shift, not of the shift.
            const long double mid = dlo + (dhi - dlo) / 2;
            if (mid <= dlo || mid >= dhi
                || dhi - dlo <= 2 * std::numeric_limits<long double>::epsilon() * start)
                break;
            if (shoot(start + mid, state, entered, trialTolerance(dhi - dlo, start), nullptr))
                dhi = mid;
            else
                dlo = mid;
        }
        Trace nextLow(m_checkpoints.size());
        Trace nextHigh(m_checkpoints.size());
        shoot(start + dlo, state, entered, kFinalTolerance, &nextLow);
        shoot(start + dhi, state, entered, kFinalTolerance, &nextHigh);
        const std::size_t next = trustedCheckpoint(nextLow, nextHigh, firstBelow(start + dlo));
        if (next == kNone || next <= trusted)
            break;
        m_result.junctionShift
            = std::max(m_result.junctionShift, static_cast<double>(std::fabs(dlo)));
        m_segments.push_back(Segment{start + dlo, state, entered, m_checkpoints[next]});
        lowTrace = std::move(nextLow);
        trusted = next;
    }
    m_bottomT = m_checkpoints[trusted];
    m_result.bottomGap = static_cast<double>(m_bottomT);
    m_result.segments = static_cast<int>(m_segments.size());
    m_result.highestBid = static_cast<double>(m_lowestBid + lo);
    {
        std::ostringstream note;
        note << "Highest bid " << m_result.highestBid << ", lowest bid " << m_result.lowestBid
             << "; " << m_segments.size() << " segment(s), " << m_result.trajectories
             << " trajectories.";
        say(note.str());
    }
    sweep();
    checkBestResponses();
    m_result.evaluations = m_shooter.evaluations();
}

namespace {

// G/H_i: the probability that a bid beats everybody else, given that it beats one bidder of
// group i. Written without dividing so that H_i = 0 at the lowest bid stays finite.
long double beatOthers(std::size_t i, const std::vector<int> &count,
                       const std::vector<long double> &logH)
{
    long double sum = 0;
    for (std::size_t j = 0; j < count.size(); ++j) {
        const int times = j == i ? count[j] - 1 : count[j];
        if (times > 0)
            sum += times * logH[j];
    }
    return std::exp(sum);
}

} // namespace

bool EquilibriumSolver::sweepRhs(long double t, const State &y, State &dy) const
{
    // Layout: phi (k), then per bidder win (k), payment (k), envelope payoff (k), then the
    // winner's value and the efficiency. The integrals grow as t goes down, hence the signs.
    if (!shootingRhs(t, y, dy))
        return false;
    const std::size_t k = m_active.size();
    const long double b = m_lowestBid + t;
    std::vector<long double> logH(k);
    long double logG = 0;
    for (std::size_t i = 0; i < k; ++i) {
        logH[i] = m_dist[i]->logCdf(y[i]);
        logG += m_count[i] * logH[i];
    }
    const long double g = std::exp(logG);
    const long double s = meanRate(b, y);
    long double value = 0;
    long double efficiency = 0;
    for (std::size_t i = 0; i < k; ++i) {
        // d ln H_i / db; zero for a group that does not bid this high
        const long double logRate = static_cast<int>(i) < m_entered ? s - 1 / (y[i] - b) : 0;
        const long double h = std::exp(logH[i]);
        dy[k + i] = -g * logRate;
        dy[2 * k + i] = -b * g * logRate;
        dy[3 * k + i] = -(1 - h) * beatOthers(i, m_count, logH) * dy[i];
        value += m_count[i] * y[i] * g * logRate;
        // The winner from group i has the highest value when every other value is below his.
        long double logBelow = 0;
        for (std::size_t j = 0; j < k; ++j)
            logBelow += m_count[j] * (j == i ? logH[j] : std::min(logH[j], m_dist[j]->logCdf(y[i])));
        efficiency += m_count[i] * logRate * std::exp(logBelow);
    }
    dy[4 * k] = -value;
    dy[4 * k + 1] = -efficiency;
    return true;
}

void EquilibriumSolver::sweep()
{
    const std::size_t k = m_active.size();
    const int q = 4 * (m_options.points - 1) + 1;
    const long double t0 = m_segments.front().start;
    m_gridT.assign(static_cast<std::size_t>(q), 0);
    m_gridPhi.assign(static_cast<std::size_t>(q), State(k));
    for (int n = 0; n < q; ++n)
        m_gridT[static_cast<std::size_t>(n)] = t0 * n / (q - 1);

    long double money = 1;
    for (std::size_t i = 0; i < k; ++i)
        money = std::max({money, std::fabs(m_dist[i]->upper()), std::fabs(m_dist[i]->lower())});
    State absTol(4 * k + 2, kFinalTolerance * money);
    for (std::size_t i = 0; i < k; ++i) {
        absTol[i] = kFinalTolerance * m_valueScale;
        absTol[k + i] = kFinalTolerance;
    }
    absTol[4 * k + 1] = kFinalTolerance;
    BulirschStoer sweeper([this](long double t, const State &y,
                                 State &dy) { return sweepRhs(t, y, dy); },
                          absTol, kFinalTolerance);

    m_highestT.assign(k, t0);
    State integrals(3 * k + 2, 0);
    State last;
    int n = q - 1;
    for (const Segment &segment : m_segments) {
        long double x = segment.start;
        State y = segment.state;
        m_entered = segment.entered;
        y.insert(y.end(), integrals.begin(), integrals.end());
        long double step = 0.1L * x;
        const auto event = [this](long double t, const State &z) { return entryGap(t, z); };
        const auto moveTo = [&](long double target) {
            for (;;) {
                const auto outcome = sweeper.advance(x, y, target, step, 1e-14L * target, event);
                if (outcome == BulirschStoer::Outcome::Stalled)
                    throw SolverError(
                        "the final sweep stalled: the equilibrium could not be traced");
                if (outcome == BulirschStoer::Outcome::Reached)
                    return;
                m_highestT[static_cast<std::size_t>(m_entered)] = x;
                ++m_entered;
            }
        };
        while (n >= 0 && m_gridT[static_cast<std::size_t>(n)] > segment.end) {
            const long double target = m_gridT[static_cast<std::size_t>(n)];
            if (target < x - 1e-16L * m_scaleT)
                moveTo(target);
            std::copy_n(y.begin(), k, m_gridPhi[static_cast<std::size_t>(n)].begin());
            --n;
        }
        moveTo(segment.end);
        std::copy(y.begin() + static_cast<std::ptrdiff_t>(k), y.end(), integrals.begin());
        last.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(k));
    }
    m_result.evaluations += sweeper.evaluations();

    // Below the last trusted bid (a tiny fraction of the range) the inverse bids are joined
    // linearly to their known values at the lowest bid.
    for (; n >= 0; --n) {
        const long double w = m_gridT[static_cast<std::size_t>(n)] / m_bottomT;
        for (std::size_t i = 0; i < k; ++i)
            m_gridPhi[static_cast<std::size_t>(n)][i] = m_target[i] + w * (last[i] - m_target[i]);
    }
    std::vector<long double> logLow(k), logLast(k);
    for (std::size_t i = 0; i < k; ++i) {
        logLow[i] = m_dist[i]->logCdf(m_target[i]);
        logLast[i] = m_dist[i]->logCdf(last[i]);
    }
    long double noSaleLog = 0;
    for (std::size_t i = 0; i < k; ++i)
        noSaleLog += m_count[i] * logLow[i];
    const auto effRatio = [&](std::size_t i, const State &phi, const std::vector<long double> &lh) {
        long double sum = 0;
        for (std::size_t j = 0; j < k; ++j) {
            const int times = j == i ? m_count[j] - 1 : m_count[j];
            if (times > 0)
                sum += times * (j == i ? lh[j] : std::min(lh[j], m_dist[j]->logCdf(phi[i])));
        }
        return std::exp(sum);
    };
    const long double midBid = m_lowestBid + 0.5L * m_bottomT;
    long double value = integrals[3 * k];
    long double efficiency = integrals[3 * k + 1];
    long double revenue = 0;
    long double payoffs = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const long double hLow = std::exp(logLow[i]);
        const long double hLast = std::exp(logLast[i]);
        const long double dh = hLast - hLow;
        const long double rLow = beatOthers(i, m_count, logLow);
        const long double rLast = beatOthers(i, m_count, logLast);
        const long double rMean = 0.5L * (rLow + rLast);
        const long double win = integrals[i] + rMean * dh;
        const long double pay = integrals[k + i] + midBid * rMean * dh;
        const long double envelope = integrals[2 * k + i]
            + 0.5L * ((1 - hLast) * rLast + (1 - hLow) * rLow) * (last[i] - m_target[i]);
        value += m_count[i] * 0.5L * (last[i] * rLast + m_target[i] * rLow) * dh;
        efficiency += m_count[i] * 0.5L
            * (effRatio(i, last, logLast) + effRatio(i, m_target, logLow)) * dh;
        // The lowest type of a strong bidder already earns (c - lowest bid) times his chance.
        const long double payoff = (m_target[i] - m_lowestBid) * rLow * (1 - hLow) + envelope;
        GroupOutcome &out = m_result.groups[m_active[i]];
        out.highestBid = static_cast<double>(m_lowestBid + m_highestT[i]);
        out.winProbability = static_cast<double>(win);
        out.expectedPayment = static_cast<double>(pay);
        out.expectedPayoff = static_cast<double>(payoff);
        revenue += m_count[i] * pay;
        payoffs += m_count[i] * payoff;
    }
    m_result.noSaleProbability = static_cast<double>(std::exp(noSaleLog));
    m_result.revenue = static_cast<double>(revenue);
    m_result.winnerValue = static_cast<double>(value);
    m_result.efficiency = static_cast<double>(efficiency);
    m_result.accountingGap = static_cast<double>(std::fabs(revenue + payoffs - value));

    for (int p = 0; p < m_options.points; ++p) {
        const auto n4 = static_cast<std::size_t>(4 * p);
        m_result.bids.push_back(static_cast<double>(m_lowestBid + m_gridT[n4]));
        for (std::size_t i = 0; i < k; ++i)
            m_result.groups[m_active[i]].values.push_back(static_cast<double>(m_gridPhi[n4][i]));
    }
}

void EquilibriumSolver::checkBestResponses()
{
    // Every type on the fine grid against every bid on it: (v - x) G(x)/H_i(x).
    const std::size_t k = m_active.size();
    const std::size_t q = m_gridT.size();
    std::vector<std::vector<long double>> chance(q, std::vector<long double>(k));
    std::vector<long double> logH(k);
    for (std::size_t n = 0; n < q; ++n) {
        for (std::size_t i = 0; i < k; ++i)
            logH[i] = m_dist[i]->logCdf(m_gridPhi[n][i]);
        for (std::size_t i = 0; i < k; ++i)
            chance[n][i] = beatOthers(i, m_count, logH);
    }
    long double worst = 0;
    for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t m = 1; m < q && m_gridT[m] <= m_highestT[i]; ++m) {
            const long double v = m_gridPhi[m][i];
            const long double own = (v - m_lowestBid - m_gridT[m]) * chance[m][i];
            long double best = own;
            for (std::size_t n = 0; n < q; ++n)
                best = std::max(best, (v - m_lowestBid - m_gridT[n]) * chance[n][i]);
            worst = std::max(worst, best - own);
        }
    }
    m_result.maxGain = static_cast<double>(worst);
}
