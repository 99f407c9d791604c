#include "equilibriumsolver.h"

#include "equilibriumcheck.h"
#include "lastdigit.h"
#include "meetingguide.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

// The top's bisection found every highest bid it could try too high.
class NothingReachesTheLowestBid : public SolverError
{
public:
    using SolverError::SolverError;
};

// A restart's trial crawled through its whole work below a bracket on the highest bid that a
// coarse tolerance left wide.
class CoarseBracketStalls : public SolverError
{
public:
    using SolverError::SolverError;
};

// Trials crawl with the full factorisation of I - hJ: the try ends, for one with the direct solve.
class CrawlsWithFullFactorisation : public SolverError
{
public:
    using SolverError::SolverError;
};

// The final sweep could not go on (see sweep()).
class SweepStalled : public SolverError
{
public:
    using SolverError::SolverError;
};

// The shooting gave up in a way that the last try, at its finer tolerance, may not (see
// solve()): the trajectories that bracket the highest bid part right below it, or the work runs
// out.
class ShootingGaveUp : public SolverError
{
public:
    using SolverError::SolverError;
};

constexpr double kTolerance = 1e-13;
// A result that fails its check is traced again with the shooting's tight trajectories at this
// tolerance. Near a bid where every gap pinches almost shut (a group packed against its upper end
// starts to bid there), the state just below depends on the start a million times more than
// elsewhere, and whether a trajectory runs into the diagonal there is decided by its own errors
// as much as by its start: in a case tried the bisection on the highest bid closed in on a root
// 5e-7 of the range off, whose bracketing trajectories, though the last digits of their starts
// were all that told them apart, parted there, and the restarts between them could only creep
// on by fractions of a checkpoint's step. A hundredth of those errors lets the verdicts follow
// the starts again: the bracket on the true root passed the pinch together. Only the shots get
// the stricter tolerance; a trial still takes over what lies within the coarser tolerance of the
// two trajectories of its bracket.
constexpr double kFineTolerance = 1e-15;
// Loose trajectories only steer the bisection while the bracket is wider than kLooseWidth of the
// range, a thousand times this: a verdict they get wrong so close to the root is overturned when
// the bracket's ends are shot again tightly, and the end it made steps out until its verdict
// holds. Each digit less saves steps, most of all in the steep falls below the top and below each
// entry of a narrow normal, where the steps can grow only by a fixed ratio. Down to 1e-8 of the
// range, loose verdicts went wrong by 1e-7 of it on inputs whose tight trials near the root crawl
// (100k evaluations each), and the step-outs cost ten times what the narrower bracket saved.
constexpr double kLooseTolerance = 1e-9;
// After a trajectory has clearly left its bracket, by 1e4 times this: only its verdict counts
// then, and should it end up bracketing the root, it is shot again tightly to the end.
constexpr double kTailTolerance = 1e-9;
// While the bracket on the highest bid is wider than this fraction of the range, trajectories
// need only tell too high from too low: they are integrated loosely.
constexpr double kLooseWidth = 1e-6;
// Two bracketing trajectories are trusted while they agree to this fraction of the value spread.
constexpr double kTrust = 1e-9;
// The same for the top's bracket where its ends are neighbouring doubles and its trajectories
// still part before the first checkpoint they could be trusted at: no start by the bid tells
// more, and the restarts resolve what lies between them.
constexpr double kTrustLastDigit = 1e-8;
// A restart narrows or widens every gap by up to a thousand times this, relative to the gap, or
// by as much as the two trajectories it starts from differ.
constexpr double kRestartStep = 1e-12;
constexpr double kTrustRelative = 1e-6;
// A start pinched so that only the trajectory below the root passes it (see passStart()) lies
// within this part of t below the group's upper end, and the gaps pinched there lie below it.
constexpr double kPassBelow = 1e-9;
// The restart from the trajectory below the root just past such a start bisects on the pinched
// gaps alike in steps of this part of each: how far they are from closing there follows the
// start's own errors, which the layer magnifies, not the bracket's width.
constexpr double kPassStep = 1e-3;
// A trajectory this far from both bracketing trajectories has its fate decided well before the
// lowest bid.
constexpr double kDeparted = 1e-5;
// The same for loose trajectories, whose errors are about the loose tolerance.
constexpr double kLooseDeparted = 1e-3;
// A trajectory alive this close to the lowest bid (as a fraction of the bid range) started too
// low; no trajectory that started too high by a resolvable amount gets this far.
constexpr double kFloor = 1e-13;
// Restarts go on until the chance that every bid lies in the part left to the fill is below
// kBottomMass, but never deeper than kDeepest.
constexpr double kBottomMass = 1e-9;
constexpr double kDeepest = 1e-10;
// The fill's integrals run over at least kBottomPanels halvings of t, and on until the chance
// that all bids lie below is at most kBottomTail.
constexpr int kBottomPanels = 64;
constexpr double kBottomTail = 1e-17;
// Where the restarts stop short of that, the report warns when output bids are left to the fill,
// or when it spans more than kWarnDepth of the range and all bids lie in it with a chance above
// kWarnMass.
constexpr double kWarnDepth = 1e-6;
constexpr double kWarnMass = 1e-7;
constexpr int kMaxSegments = 1000;
// The fill's power is fitted to two points at least this ratio of t apart.
constexpr double kFitRatio = 1.1;
// Checkpoints are refined where the trajectories part between two of them, four times over
// at most, and never beyond this many.
constexpr int kRefinements = 4;
constexpr std::size_t kMostCheckpoints = 4000;
// A step that shrinks below this fraction of t means the trajectory runs into the diagonal; a kink
// of a tabulated density can shrink it almost this far, and so could the steep start below a
// density that nearly vanishes at the upper end, did the first step not allow for it.
constexpr double kSmallestStep = 1e-12;
// Where a group starts to bid at its upper end while its density there all but vanishes (a
// truncated normal far above its mean), its values fall through the part of next to no mass in
// a layer far thinner than that, often below the rounding of t: across the first kLayer of t
// below a trajectory's start and below each point where a group starts to bid, steps may shrink
// to kLayerStep of t.
constexpr double kLayer = 1e-9;
constexpr double kLayerStep = 1e-300;
// A gap that collapses while the chance to lie below the value changes by less than this (in
// logarithm) is a fall through such a part, not a run into the diagonal, where the density
// there is also below kLayerDensity of the average over the value spread: next to the lowest
// bid a value moves so little that its chance moves by less than kLayerMass in any collapse.
constexpr double kLayerMass = 1e-6;
constexpr double kLayerDensity = 1e-3;
// Checkpoints are at most 2^(1/2^kFinest) apart.
constexpr int kFinest = 8;
// A group whose bidders together reach above the lowest bid with a smaller chance changes no
// figure by more than the rounding of a probability.
constexpr double kFaintChance = 1e-16;
// The restarts trace at least as deep as this many output points would need: with a few points
// the grid alone would leave up to half the range to the fill.
constexpr int kDeeperPoints = 50;
// The final sweep's grid is this many times finer than the output's.
constexpr int kSweepFiner = 4;
// Work limits, so that hopeless input ends with a message instead of running for ever.
constexpr long long kTrajectoryWork = 300000;
// A tight trajectory that has taken this much work goes on trying the next order as the loose
// ones do. Where a group's F/f is huge (values in a normal's far tail, 4 standard deviations
// above its mean in a case tried), its values are held to S as if by a stiff spring: every step
// then converges in the same low column, at the length that column's error allows, and never
// tries a higher order. Trajectories of that case crawled through their whole work (300,000
// evaluations, read as started too high) where trying the next order reaches the lowest bid in
// 2,000. Tight trajectories that do not crawl keep their steps.
constexpr long long kPlainOrderWork = 30000;
// Where this many trials of the shooting (the search for the highest bid and the restarts
// together) run out of their work with the full factorisation of I - hJ, it crawls (values in a
// normal's far tail held to S by a huge F/f, in steps of parts in 1e9 of t), and the shooting
// goes over to the direct solve at once instead of after spending all its work: in a case tried a
// trial of the search crawled through 300,000 evaluations where the direct solve took 2,500, and
// the search gave up only after 22 such trials (8M evaluations in all, 1.5M with this). Inputs
// solved with the full factorisation had two such trials of the search at most among 2,400 of
// the soaks.
constexpr int kCrawlsBeforeDirectSolve = 3;
// Finding the highest bid takes at most 2.4M evaluations on every input accepted in the soaks;
// the inputs that went past 7.5M there were all refused in the end, after up to 20 s.
constexpr long long kHighestBidWork = 7500000;
// Where a group packed against its upper end could be cut off, the whole game gets only what the
// search for the highest bid takes on any input it solves: past that, the cut game is the way.
constexpr long long kHighestBidWorkBeforeCut = 2500000;
// All the shooting, the restarts included. Where they run out of it, the fitted part takes over
// below them and the check decides: in the soaks no accepted input needed more than 7M but one,
// whose restarts went on to 30M without changing a digit of its result.
constexpr long long kTotalWork = 10000000;
// The last try, at the finest tolerance, comes only where the input would be refused otherwise,
// and all its shooting, the search for the highest bid included, shares this: a restart past a
// pinched start bisects there on how far the pinched gaps are from closing, down to parts in a
// million of them, and its trials near the root crawl through the layer (in a case tried it took
// 20M, after a search of 6M); where both solves ran out of work, the search may take more than
// 20M (25M in all in a case tried).
constexpr long long kFineTotalWork = 40000000;
// The final sweep follows every segment once, with the outcome's integrals: far less than the
// shooting, unless it crawls.
constexpr long long kSweepWork = 3000000;
// A strong bidder's distance above his lower end falls faster than any power of t. Where one step
// of the sweep lets it fall further than this, the extrapolation's error estimate can miss what
// the step does to the outcome's integrals (a two-bidder case lost 2e-9 of the chances in one
// step across a fall from 1e-5 to 1e-9): such a step is taken again in halves.
constexpr double kStrongFall = 16;
// A highest bid this close to the ceiling (relative to it) is shot again on the top rival's gap.
constexpr double kHairBelowCeiling = 1e-6;
// The final sweep's tolerance below such a highest bid: a strong bidder's value falls through
// all his mass there in a layer far thinner than the rounding of t, in a thousand steps and
// more, and at kTolerance their errors add up to parts in 1e12 of his win probability.
constexpr double kBelowCeilingSweepTolerance = 1e-14;
// A win probability this far below 0 is the integral's error, a hundredth of what the check of
// the probabilities' sum allows.
constexpr double kNegligibleChance = 1e-11;
// A group's types in the fill that hold no more chance than this together bid their best replies
// to the others' fill (see respondInFill()): what they could move of the outcome lies below what
// its sums are checked to. A rival near the ceiling held types of 8e-10 there in a case tried,
// 9 standard deviations below his mean, where type 1.199 gained 0.02 by bidding higher.
constexpr double kNoChanceInFill = 1e-9;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Gauss-Legendre on many panels, for the few integrals over values.
template<class F> double integrate(F f, double a, double b)
{
    static constexpr double x[]
        = {-0.861136311594052575223946488893, -0.339981043584856264802665759103,
           0.339981043584856264802665759103, 0.861136311594052575223946488893};
    static constexpr double w[]
        = {0.347854845137453857373063949222, 0.652145154862546142626936050778,
           0.652145154862546142626936050778, 0.347854845137453857373063949222};
    constexpr int panels = 400;
    const double h = (b - a) / panels;
    double sum = 0;
    for (int p = 0; p < panels; ++p) {
        const double mid = a + (p + 0.5) * h;
        for (int k = 0; k < 4; ++k)
            sum += w[k] * f(mid + 0.5 * h * x[k]);
    }
    return sum * 0.5 * h;
}

// The distance above a group's lower end, at most from, below which its bidders together hold at
// most the given chance: bisected in the logarithm of the distance, which may be far below the
// rounding of any value (a power law's density is infinite at its lower end).
double distanceHolding(const Distribution &d, int bidders, double chance, double from)
{
    const double limit = std::log(chance) / bidders;
    if (d.logCdfAbove(from) <= limit)
        return from;
    double low = std::numeric_limits<double>::min();
    double high = from;
    for (int n = 0; n < 64; ++n) {
        const double middle = std::sqrt(low) * std::sqrt(high);
        (d.logCdfAbove(middle) <= limit ? low : high) = middle;
    }
    return low;
}

// The shortest step allowed at t below the last point at which groups started to bid.
double smallestStep(double t, double started)
{
    return t > started * (1 - kLayer) ? kLayerStep : kSmallestStep;
}

} // namespace

EquilibriumSolver::EquilibriumSolver(std::vector<BidderGroup> groups, Options options)
    : m_groups(std::move(groups))
    , m_options(std::move(options))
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
    double tolerance = m_options.bidTolerance;
    // The work of the attempts that failed their check counts in the figures reported too.
    int earlierTrajectories = 0;
    long long earlierEvaluations = 0;
    for (;;) {
        if (m_shooter) {
            earlierTrajectories += m_result.trajectories;
            earlierEvaluations += std::max(m_result.evaluations, m_shooter->evaluations());
            m_shooter.reset();
        }
        m_result = Equilibrium {};
        for (const BidderGroup &g : m_groups) {
            GroupOutcome outcome;
            outcome.number = g.number;
            outcome.bidders = g.bidders;
            m_result.groups.push_back(outcome);
        }
        m_active.clear();
        m_count.clear();
        m_dist.clear();
        m_target.clear();
        m_faint.clear();
        m_belowCut.clear();
        m_bidders = 0;
        m_gridT.clear();
        m_gridState.clear();
        m_highestT.clear();
        m_tops.clear();
        m_stretch = 0;
        m_trimPossible = false;
        std::string failure;
        try {
            findLowestBid();
            if (m_active.empty())
                solveNoBidder();
            else if (m_bidders == 1 || nobodyLikelyAbove())
                solveAtLowestBid();
            else
                solveShootingOrAtReserve(tolerance);
            if (m_gridT.empty() && (!m_faint.empty() || m_stretch > 0)) {
                // Bids without a sweep (every bid at the lowest bid) take every group as it is.
                m_faintAllowed = false;
                m_trimAllowed = false;
                continue;
            }
            failure = verify();
        } catch (const CoarseBracketStalls &error) {
            say(std::string("The shooting failed (") + error.what()
                + "); tracing it again at full accuracy...");
            tolerance = 0;
            continue;
        } catch (const SolverError &error) {
            // Trials that crawl with the full factorisation call for the direct solve, not for
            // a game cut shorter, which crawls as much.
            if (!dynamic_cast<const CrawlsWithFullFactorisation *>(&error)
                && retryTrimmed(error.what()))
                continue;
            // The two solves of I - hJ fail on different inputs: the full factorisation loses
            // digits where gaps are tiny beside t, the direct one takes steps too long for
            // others. Where the shooting gives up with the first, it tries the second.
            if (m_directSolve) {
                if (retryFactorised(error.what()))
                    continue;
                // At the finer tolerance of the last try, trajectories that parted at once
                // under a strong bidder who bids at or a hair above his rivals' upper ends may
                // agree a while, and a search that ran out of its work under one may close in,
                // given the work of that try (in five cases tried, with both solves failing
                // before).
                if (dynamic_cast<const ShootingGaveUp *>(&error) && !m_fineShots) {
                    say(std::string("The shooting failed (") + error.what()
                        + "); shooting again at a stricter tolerance...");
                    m_fineShots = true;
                    continue;
                }
                if (retryFineFactorised(error.what()))
                    continue;
                throw;
            }
            if (m_fineFactorised == FineFactorised::Taken)
                throw;
            say(std::string("The shooting failed (") + error.what()
                + "); shooting again with the direct solve of its linear systems...");
            m_directSolve = true;
            continue;
        }
        if (failure.empty()) {
            if (m_stretch > 0)
                noteCut();
            m_result.trajectories += earlierTrajectories;
            m_result.evaluations += earlierEvaluations;
            return m_result;
        }
        // A coarse tolerance may only cost accuracy; when it costs more, trace again in full.
        if (tolerance > 0) {
            say("The result at the tolerance on the highest bid fails its check (" + failure
                + "); tracing it again at full accuracy...");
            tolerance = 0;
            continue;
        }
        if (retryTrimmed(failure) || retryFactorised(failure))
            continue;
        if (!m_fineShots) {
            say("The equilibrium traced fails its own check (" + failure
                + "); shooting again at a stricter tolerance...");
            m_fineShots = true;
            // The direct solve first: where the full factorisation stalled at this tolerance
            // in the cases tried, the direct solve passed, in a third to half the time. The full
            // factorisation still gets its turn should that fail.
            m_directSolve = true;
            m_fineFactorised = FineFactorised::Left;
            continue;
        }
        if (retryFineFactorised(failure))
            continue;
        throw SolverError("the equilibrium traced fails its own check: " + failure);
    }
}

bool EquilibriumSolver::retryFactorised(const std::string &failure)
{
    // Where the direct solve came early, for trials that crawled with the full factorisation,
    // and fails, the full factorisation gets all its work before the input is refused.
    if (!m_crawlsEndedSearch || !m_directSolve)
        return false;
    m_crawlsEndedSearch = m_crawlsEndSearch = m_directSolve = false;
    say("The shooting with the direct solve of its linear systems failed (" + failure
        + "); shooting again with their full factorisation and all its work...");
    return true;
}

bool EquilibriumSolver::retryFineFactorised(const std::string &failure)
{
    // The last try that a failed check called starts with the direct solve; where that fails
    // too, the full factorisation gets its turn. (Where the last try came after both solves
    // gave up, the full factorisation had its turn.)
    if (!m_fineShots || !m_directSolve || m_fineFactorised != FineFactorised::Left)
        return false;
    m_fineFactorised = FineFactorised::Taken;
    m_directSolve = false;
    say("The shooting with the direct solve of its linear systems failed (" + failure
        + "); shooting again with their full factorisation...");
    return true;
}

bool EquilibriumSolver::retryTrimmed(const std::string &failure)
{
    // Only after the whole game failed: where it succeeds, its lines near the lowest bid are the
    // ones traced, not the diagonal put in for the part cut off.
    if (m_trimTried || !m_trimPossible)
        return false;
    m_trimTried = m_trimAllowed = true;
    m_faintAllowed = true;
    say("The equilibrium traced fails (" + failure
        + "); tracing it again without the values of group "
        + std::to_string(m_groups[m_trimmedGroup].number)
        + " too rare to count near the lowest bid...");
    return true;
}

double EquilibriumSolver::faintBottomCut(const std::vector<std::size_t> &candidates)
{
    // Near a shared lower end, a group packed against its upper end makes every rival's chance
    // there as steep as its own f/F, in a layer the shooting cannot follow though it holds no
    // weight. Cut off, its lowest values carry less than any figure shows, and the bids below
    // the cut win with less than that chance: they are given as bidding themselves.
    double cut = m_lowestBid;
    std::size_t chosen = kNone;
    const double limit = std::log(kFaintChance);
    for (std::size_t g : candidates) {
        const Distribution &d = m_groups[g].distribution;
        if (d.family() != Distribution::Family::TruncatedNormal || m_groups[g].bidders < 2
            || d.lower() > m_lowestBid || d.upper() <= m_lowestBid)
            continue;
        const double count = std::log(m_groups[g].bidders);
        double lo = m_lowestBid;
        double hi = d.upper();
        if (!(count + d.logCdf(lo) <= limit))
            continue;
        lo = narrowToLastDigit(lo, hi, [&](double v) {
                 return count + d.logCdf(v) <= limit;
             }).first;
        if (lo > cut) {
            cut = lo;
            chosen = g;
        }
    }
    if (chosen == kNone)
        return m_lowestBid;
    // Every rival must start to bid below the cut: the bids there win with less than
    // kFaintChance only while the cut group holds the cut. A rival that ends below the cut bids
    // there alone.
    for (std::size_t g : candidates) {
        if (g != chosen && m_groups[g].distribution.lower() >= cut)
            return m_lowestBid;
    }
    m_trimmedGroup = chosen;
    return cut;
}

void EquilibriumSolver::noteCut()
{
    std::ostringstream note;
    note.imbue(std::locale::classic());
    note << "the values of group " << m_groups[m_trimmedGroup].number << " below " << m_lowestBid
         << " (a chance below " << kFaintChance
         << " for the whole group) were left out of the tracing; the bids from the lowest bid up "
            "to "
         << m_lowestBid << " win with a chance below that, and their values are shown as bidding "
         << "themselves.";
    m_result.warning += (m_result.warning.empty() ? "" : " ") + note.str();
    say("Warning: " + note.str());
}

double EquilibriumSolver::belowCut(std::size_t g, double t) const
{
    const Distribution &d = m_groups[g].distribution;
    return std::clamp(m_lowestBid + t, d.lower(), d.upper());
}

void EquilibriumSolver::answerBelowCut()
{
    for (std::size_t g : m_belowCut) {
        GroupOutcome &out = m_result.groups[g];
        for (std::size_t k = 0; k < m_result.bids.size(); ++k)
            out.values.push_back(belowCut(g, m_gridT[kSweepFiner * k]));
    }
}

void EquilibriumSolver::findLowestBid()
{
    const bool reserve = m_options.hasReserve;
    const double r = m_options.reserve;
    std::vector<std::size_t> candidates;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].bidders > 0 && (!reserve || m_groups[g].distribution.upper() > r))
            candidates.push_back(g);
    }
    if (candidates.empty()) {
        m_result.rule = LowestBidRule::NoBidder;
        return;
    }
    double top = -std::numeric_limits<double>::infinity();
    for (std::size_t g : candidates)
        top = std::max(top, m_groups[g].distribution.lower());
    int atTop = 0;
    std::size_t strong = 0;
    double second = -std::numeric_limits<double>::infinity();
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
        const double floorBid = reserve ? std::max(r, second) : second;
        if (!std::isfinite(floorBid)) {
            throw SolverError("a single bidder with no competitor needs a reserve price "
                              "(RealParam(1))");
        }
        const auto others = [&](double b, bool slope) {
            double sum = 0;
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
        const auto payoff = [&](double b) { return std::log(top - b) + others(b, false); };
        const auto slope = [&](double b) { return -1 / (top - b) + others(b, true); };
        constexpr int n = 4000;
        double best = -std::numeric_limits<double>::infinity();
        int bestK = 0;
        for (int k = 0; k < n; ++k) {
            const double b = floorBid + (top - floorBid) * k / n;
            const double p = payoff(b);
            if (p > best) {
                best = p;
                bestK = k;
            }
        }
        double lo = floorBid + (top - floorBid) * std::max(bestK - 1, 0) / n;
        double hi = floorBid + (top - floorBid) * (bestK + 1) / n;
        double bid = floorBid + (top - floorBid) * bestK / n;
        if (bestK == 0 && reserve && floorBid == r && !(slope(r) > 0)) {
            bid = r;
        } else if (slope(lo) > 0 && slope(hi) < 0) {
            std::tie(lo, hi) = narrowToLastDigit(lo, hi, [&](double b) { return slope(b) > 0; });
            bid = lo + (hi - lo) / 2;
        }
        // Where the best bid is the upper end of some rivals, the bisection ends a hair beside
        // it; those rivals then either never win or win a sliver nobody can trace.
        for (std::size_t g : candidates) {
            const double end = m_groups[g].distribution.upper();
            if (g != strong && end >= floorBid && end < top && payoff(end) >= payoff(bid) - 1e-12)
                bid = end;
        }
        m_lowestBid = bid;
        m_result.rule
            = (reserve && bid == r) ? LowestBidRule::Reserve : LowestBidRule::StrongBidder;
    }

    const double cut = faintBottomCut(candidates);
    m_trimPossible = cut > m_lowestBid;
    if (m_trimPossible && m_trimAllowed) {
        m_trimmed = m_groups[m_trimmedGroup].distribution.truncatedNormalAbove(cut);
        m_stretch = cut - m_lowestBid;
        m_lowestBid = cut;
    }
    std::stable_sort(candidates.begin(), candidates.end(), [this](std::size_t a, std::size_t b) {
        return m_groups[a].distribution.upper() > m_groups[b].distribution.upper();
    });
    // Faint groups are left out only where at least two bidders remain to bid against each other.
    int others = 0;
    for (std::size_t g : candidates) {
        if (m_groups[g].distribution.upper() > m_lowestBid && !faint(g))
            others += m_groups[g].bidders;
    }
    for (std::size_t g : candidates) {
        const Distribution &d = m_groups[g].distribution;
        if (d.upper() > m_lowestBid - m_stretch && d.upper() <= m_lowestBid) {
            // It bids only below the cut, winning with a chance below kFaintChance.
            m_belowCut.push_back(g);
            GroupOutcome &out = m_result.groups[g];
            out.active = true;
            out.lowestType = std::max(d.lower(), m_lowestBid - m_stretch);
            out.highestBid = d.upper();
            continue;
        }
        if (d.upper() > m_lowestBid && m_faintAllowed && others >= 2 && faint(g)) {
            m_faint.push_back(g);
            continue;
        }
        if (d.upper() > m_lowestBid) {
            m_active.push_back(g);
            m_count.push_back(m_groups[g].bidders);
            const bool trimmed = m_stretch > 0 && g == m_trimmedGroup;
            m_dist.push_back(trimmed ? &*m_trimmed : &d);
            m_target.push_back(std::max(m_dist.back()->lower(), m_lowestBid));
            m_bidders += m_groups[g].bidders;
            m_result.groups[g].active = true;
            m_result.groups[g].lowestType = std::max(d.lower(), m_lowestBid - m_stretch);
        }
    }
    m_result.lowestBid = static_cast<double>(m_lowestBid - m_stretch);
    m_result.highestBid = m_result.lowestBid;
}

bool EquilibriumSolver::faint(std::size_t g) const
{
    // Such a group's chance stays 1 to within kFaintChance at every bid, so it moves nobody's
    // chance, and its own chances and payments lie far below what any figure shows; the
    // equations would still follow its values through the part without mass, in layers thinner
    // than the shooting can resolve. A group whose lower end sets the lowest bid is never faint.
    const Distribution &d = m_groups[g].distribution;
    return d.lower() < m_lowestBid
        && m_groups[g].bidders * -std::expm1(d.logCdf(m_lowestBid)) < kFaintChance;
}

double EquilibriumSolver::bestResponse(std::size_t g, double t, const State &state) const
{
    return std::min(m_groups[g].distribution.upper(), m_lowestBid + t + bestGap(t, state));
}

double EquilibriumSolver::bestGap(double t, const State &state) const
{
    // Type v's payoff (v - b) H(b) against the groups that bid at b is largest where
    // 1/(v - b) = H'/H, which is S over those groups: each one's first-order condition summed.
    // A group bids at its own highest bid too, with its highest type: S stays continuous there,
    // and at the common highest bid, where every group that bids there is at its upper end, it
    // is S's limit from below, the end a crossing of a faint group's upper end is found against.
    double sum = 0;
    int bidding = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        if (t <= m_highestT[i]) {
            sum += m_count[i] / m_equations->gap(i, t, state[i]);
            bidding += m_count[i];
        }
    }
    if (bidding < 2 || !(sum > 0))
        return std::numeric_limits<double>::infinity();
    return (bidding - 1) / sum;
}

void EquilibriumSolver::answerFaint()
{
    for (std::size_t g : m_faint) {
        const double upper = m_groups[g].distribution.upper();
        GroupOutcome &out = m_result.groups[g];
        out.active = true;
        out.lowestType = std::max(m_groups[g].distribution.lower(), m_lowestBid - m_stretch);
        // Its highest bid is where its highest type is indifferent, as for an active group of the
        // same upper end (whose highest type follows the same condition there); else between
        // the two points of the fine grid around it, where the gap is linear to their spacing.
        // Types whose best reply lies above the common highest bid bid that, which wins for sure.
        // The common highest bid is the grid's last bid, taken as it is: the difference of the
        // two bids may round a digit above it, and the highest types then bid their best reply
        // in the last line rather than the upper end (a group on [0.75, 2.75] far above its mean
        // ended its line at 2.355).
        double top = m_gridT.back();
        const auto same = std::find_if(m_dist.begin(), m_dist.end(),
                                       [&](const Distribution *d) { return d->upper() == upper; });
        if (same != m_dist.end()) {
            top = m_highestT[static_cast<std::size_t>(same - m_dist.begin())];
        } else {
            const auto excess = [&](std::size_t n) {
                return m_lowestBid + m_gridT[n] + bestGap(m_gridT[n], m_gridState[n]) - upper;
            };
            for (std::size_t n = 1; n < m_gridT.size(); ++n) {
                if (m_gridT[n - 1] < 0)
                    continue;
                const double high = excess(n);
                if (high < 0)
                    continue;
                const double low = excess(n - 1);
                const double step = m_gridT[n] - m_gridT[n - 1];
                const double crossing = std::isfinite(high) && high > low
                    ? m_gridT[n - 1] - low * step / (high - low)
                    : m_gridT[n];
                top = std::min(top, crossing);
                break;
            }
        }
        out.highestBid = m_lowestBid + top;
        for (std::size_t k = 0; k < m_result.bids.size(); ++k) {
            const std::size_t n = kSweepFiner * k;
            out.values.push_back(m_result.bids[k] >= out.highestBid ? upper
                                     : m_gridT[n] < 0
                                     ? belowCut(g, m_gridT[n])
                                     : bestResponse(g, m_gridT[n], m_gridState[n]));
        }
    }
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

double EquilibriumSolver::logChanceAllBelow(std::size_t except) const
{
    double sum = 0;
    for (std::size_t k = 0; k < m_active.size(); ++k) {
        const int count = m_count[k] - (k == except ? 1 : 0);
        if (count > 0)
            sum += count * m_dist[k]->logCdf(m_target[k]);
    }
    return sum;
}

bool EquilibriumSolver::nobodyLikelyAbove() const
{
    // Every top type could bid the lowest bid and win whenever all others' values lie below it,
    // so the common highest bid lies within (range) x (1 - that chance) of the lowest bid. Where
    // that is finer than the shooting can resolve the highest bid, every bid is the lowest bid
    // to the accuracy kept elsewhere, and no trajectory could start between them.
    if (-logChanceAllBelow(kNone) <= kFloor)
        return true;
    // That chance is nil where a strong bidder's values all lie above the lowest bid; but the
    // group of the highest upper end bids the common highest bid, and its top type, bidding
    // the lowest bid, would win whenever the other values lie below it: the common highest bid
    // lies within his distance from the lowest bid times the chance of any of them above it.
    // Where his rivals reach above it only in a far tail, that is below the rounding of the
    // bid, and every trajectory the shooting can start is too high.
    return -std::expm1(logChanceAllBelow(0)) * (m_dist[0]->upper() - m_lowestBid)
        <= kFloor * (highestPossibleBid() - m_lowestBid);
}

double EquilibriumSolver::highestPossibleBid() const
{
    // Nobody bids above the upper end of the strongest group's first rival.
    return m_dist[m_count.front() >= 2 ? 0 : 1]->upper();
}

void EquilibriumSolver::solveShootingOrAtReserve(double tolerance)
{
    try {
        solveShooting(tolerance);
    } catch (const NothingReachesTheLowestBid &) {
        // Every highest bid down to the deepest checkpoint above a binding reserve starts too
        // high: all bids lie closer to the reserve than the shooting resolves, as where values
        // above it are too rare, though their chance did not show it beforehand.
        if (m_result.rule != LowestBidRule::Reserve)
            throw;
        m_result.bids.clear();
        solveAtLowestBid();
    }
}

void EquilibriumSolver::solveAtLowestBid()
{
    if (m_bidders == 1)
        say("Only one bidder can win: he bids the lowest bid whatever his value.");
    else if (m_result.rule == LowestBidRule::Reserve)
        say("Values above the reserve price are too rare to set any bid apart from it: every "
            "bidder bids the reserve price whatever his value.");
    else
        say("Values above the lowest bid are too rare to set any bid apart from it: every "
            "bidder bids the lowest bid whatever his value.");
    const double b = m_lowestBid;
    const int p = m_options.points;
    for (int k = 0; k < p; ++k)
        m_result.bids.push_back(static_cast<double>(b));
    double sold = 0;
    double winnerValue = 0;
    for (std::size_t k = 0; k < m_active.size(); ++k) {
        const Distribution &d = *m_dist[k];
        const double low = m_target[k];
        // He wins when his value is above the lowest bid and all others' are below it; two values
        // above it at once are rarer than the arithmetic resolves here.
        const double othersBelow = std::exp(logChanceAllBelow(k));
        // With several bidders the chances above the lowest bid are below 1e-13, where 1 - F
        // keeps no digits: they are integrated from the density instead.
        const bool rare = m_bidders > 1;
        const double above = rare ? integrate([&d](double v) { return d.pdf(v); }, low, d.upper())
                                  : 1 - d.cdf(low);
        const double win = above * othersBelow;
        const double survival = othersBelow
            * (rare
                   ? integrate([&d, low](double v) { return (v - low) * d.pdf(v); }, low, d.upper())
                   : integrate([&d](double v) { return 1 - d.cdf(v); }, low, d.upper()));
        GroupOutcome &out = m_result.groups[m_active[k]];
        out.highestBid = static_cast<double>(b);
        out.winProbability = static_cast<double>(win);
        out.expectedPayment = static_cast<double>(b * win);
        out.expectedPayoff = static_cast<double>((low - b) * win + survival);
        for (int n = 0; n < p; ++n)
            out.values.push_back(static_cast<double>(low + (d.upper() - low) * n / (p - 1)));
        m_result.revenue += m_count[k] * out.expectedPayment;
        sold += m_count[k] * win;
        winnerValue += m_count[k] * (low * win + survival);
    }
    double payoffs = 0;
    for (std::size_t k = 0; k < m_active.size(); ++k)
        payoffs += m_count[k] * m_result.groups[m_active[k]].expectedPayoff;
    m_result.noSaleProbability = static_cast<double>(1 - sold);
    m_result.efficiency = static_cast<double>(sold);
    m_result.winnerValue = static_cast<double>(winnerValue);
    m_result.accountingGap = std::fabs(m_result.revenue + payoffs - m_result.winnerValue);
}

EquilibriumSolver::~EquilibriumSolver() = default;

namespace {

// The bid functions and the outcome integrals together, for the final sweep.
class SweepSystem : public SemiImplicitExtrapolation::System
{
public:
    SweepSystem(BidEquations &equations, OutcomeIntegrands &integrands, bool direct)
        : m_equations(equations)
        , m_integrands(integrands)
        , m_phi(equations.size())
        , m_above(equations.size())
        , m_slope(equations.size())
        , m_out(integrands.size())
        , m_direct(direct)
    {
    }

    bool derivative(double t, const State &y, State &dydt) override
    {
        if (!m_equations.derivative(t, y, dydt))
            return false;
        const std::size_t k = m_equations.size();
        for (std::size_t i = 0; i < k; ++i) {
            m_phi[i] = m_equations.value(i, t, y[i]);
            m_above[i] = m_equations.above(i, t, y[i]);
            m_slope[i] = dydt[i] + (m_equations.pinned(i) ? 1 : 0);
        }
        m_integrands.evaluate(t, m_phi, m_above, m_equations.logRates(), m_slope, m_out.data());
        // The integrals run from t up to the highest bid, and t goes down.
        for (std::size_t j = 0; j < m_out.size(); ++j)
            dydt[k + j] = -m_out[j];
        return true;
    }

    void jacobian(double t, const State &y, std::vector<double> &dfdy, State &dfdt) override
    {
        m_equations.jacobian(t, y, dfdy, dfdt);
    }

    // The direct solve where the sweep follows every gap in relative terms: a gap that stays far
    // below an absolute tolerance that shrinks with t only (packed against a ceiling while a
    // strong bidder falls through his mass) drifts in the longer steps that the direct solve
    // allows, and the win probabilities with it; the full factorisation's noise happens to hold
    // those steps short. And where the shooting itself needed it: the sweep follows the same
    // trajectories, and with the full factorisation crawls where they did (values held to S
    // by a huge F/f, in a normal's far tail, take steps of parts in 1e9 of t there).
    bool jacobianForm(JacobianForm &form) override
    {
        return m_direct && m_equations.jacobianForm(form);
    }

    double event(double t, const State &y) override { return m_equations.event(t, y); }

private:
    BidEquations &m_equations;
    OutcomeIntegrands &m_integrands;
    State m_phi, m_above, m_slope, m_out;
    bool m_direct;
};

} // namespace

double EquilibriumSolver::tightTolerance() const
{
    return m_fineShots ? kFineTolerance : kTolerance;
}

bool EquilibriumSolver::shoot(const Start &from, double parameter, Care care,
                              const Bracket *bracket, Trace &trace)
{
    if (m_shooter->evaluations() > m_workLimit)
        throw ShootingGaveUp("the shooting needs more work than allowed: the input is too hard for "
                             "this method");
    ++m_result.trajectories;
    const long long workLimit = m_shooter->evaluations() + kTrajectoryWork;
    m_shooter->setEvaluationLimit(workLimit);
    const auto setTolerance = [&](double tolerance) {
        State absolute, perUnitT;
        absoluteTolerance(tolerance, absolute, perUnitT);
        m_shooter->setTolerance(tolerance, absolute, perUnitT);
    };
    const bool loose = care == Care::Loose;
    setTolerance(loose ? kLooseTolerance : tightTolerance());
    m_shooter->setEagerOrder(loose);
    // Tight ones only once they crawl (see kPlainOrderWork).
    const long long eagerFrom = m_shooter->evaluations() + kPlainOrderWork;
    trace.samples.assign(m_checkpoints.size(), std::nullopt);
    trace.starts.clear();
    trace.exhausted = false;
    trace.tight = !loose;
    trace.certain = trace.tight;
    double t = from.t;
    State y = from.state;
    m_equations->start(t, y, from.entered);
    std::size_t m = firstBelow(t);
    trace.integratedFrom = m;
    if (bracket) {
        const std::size_t n = inherit(parameter, from.t, care, *bracket, trace);
        if (n > m) {
            m = n;
            trace.integratedFrom = n - 1;
            t = m_checkpoints[n - 1];
            y = trace.samples[n - 1]->state;
            m_equations->start(t, y, trace.samples[n - 1]->entered);
        }
    }
    double step = firstStep(t, y);
    // A trajectory that runs into the diagonal crawls towards it in ever shorter steps, as its
    // gap closes like the square root of the distance left; near the equilibrium a gap closes
    // no faster than a square of t (d/d' >= t/2). Stop it once a gap has collapsed since t was
    // twice as large and would close within a small part of t: within 2e-4 of it, as a
    // trajectory just below the root may come within 2e-3 of t of closing the top group's gap
    // before a group that starts to bid there turns it back. The verdict depends on the
    // trajectory alone, never on its bracket, so that it is the same whichever bracket asks.
    enum class Verdict { None, High };
    Verdict verdict = Verdict::None;
    State lastGaps(y.size());
    State lastLogCdf(y.size());
    State lastAbove(y.size());
    State lastSpeed(y.size());
    // The gap at which a collapse showed on the last accepted step, 0 where none did.
    State closing(y.size(), 0.0);
    // Whether the game may still be traced again with a packed group cut off, should it fail.
    const bool cutAhead = m_trimPossible && !m_trimAllowed;
    double lastT = std::numeric_limits<double>::infinity();
    const auto logCdf = [&](std::size_t i, double at, const State &now) {
        return m_dist[i]->logCdfAbove(m_equations->above(i, at, now[i]));
    };
    State slope(y.size());
    const SemiImplicitExtrapolation::Observer watch = [&](double at, const State &now) {
        if (m_shooter->evaluations() > eagerFrom)
            m_shooter->setEagerOrder(true);
        if (!m_equations->derivative(at, now, slope))
            return true;
        const auto entered = static_cast<std::size_t>(m_equations->entered());
        if (at <= 0.5 * lastT) {
            for (std::size_t i = 0; i < entered; ++i) {
                lastGaps[i] = m_equations->gap(i, at, now[i]);
                lastLogCdf[i] = logCdf(i, at, now);
                lastAbove[i] = m_equations->above(i, at, now[i]);
                lastSpeed[i] = m_equations->gapSlope(i, slope[i]);
                closing[i] = 0;
            }
            lastT = at;
            return true;
        }
        for (std::size_t i = 0; i < entered; ++i) {
            const double gap = m_equations->gap(i, at, now[i]);
            const double pending = std::exchange(closing[i], 0.0);
            const double speed = m_equations->gapSlope(i, slope[i]);
            // A gap that runs into the diagonal closes ever faster; one that closes ever slower
            // is leaving a fall through a part of next to no mass, which may have carried a
            // far tail's 5e-5 of the chance and still stop well short of the diagonal.
            const bool slowing = speed < lastSpeed[i];
            lastSpeed[i] = speed;
            if (!(speed > 0) || slowing)
                continue;
            // A group whose density all but vanishes over part of its support falls through
            // that part as fast, most often to a gap it keeps, and its chance to lie below
            // barely moves: such a fall decides nothing (should the gap close, the step stalls).
            // Near the lowest bid a collapse moves the value by next to nothing, and its chance
            // with it: only where the density of the part fallen through is far below the
            // average is the collapse such a fall.
            // Nor does one that the next group to start bidding turns back first: where its
            // upper end lies above the bid where the gap may close, S outgrows
            // 1/(upper end - b) before, and the group starts to bid. A gap that runs into the
            // diagonal closes ever faster, like the square root of the bid distance left once
            // it is close: it closes between half its gap over its speed below and that whole
            // distance. Where the group may start first, within that whole distance, only the
            // trajectory tells: under a strong bidder who wins almost surely, a rival's gap
            // may shrink to parts in a million just above the upper end of the next group,
            // which starts at a like gap and turns it back (read as a run into the diagonal,
            // a verdict shy of the half distance by parts in a thousand made the search for
            // the highest bid close in on where the reading turned over instead of on the
            // root). Trajectories that do run into the diagonal there go on until they stall,
            // at a cost: where a group packed against its upper end could be cut off, the cut
            // (should the whole game fail) is the cheaper way, at half the work in a case
            // tried, and the verdict stays. Once the game is traced with that group cut off,
            // nothing cheaper is left.
            if (!(gap < 0.1 * lastGaps[i] && gap < 2e-4 * at * speed))
                continue;
            const double moved = std::fabs(logCdf(i, at, now) - lastLogCdf[i]);
            const double fell
                = std::fabs(lastAbove[i] - m_equations->above(i, at, now[i])) / m_valueScale;
            if (!(moved < kLayerMass && moved < kLayerDensity * fell)
                && !(!cutAhead && m_equations->nextUpperEnd(at) > -gap / speed)) {
                // Just after a group starts to bid there, the gap it turns back may still dip to
                // a hair of the diagonal, within a step or two: one step whose speed exceeds the
                // last does not tell that from a collapse. A collapse shows on two accepted
                // steps in a row, the gap smaller on the second. (Where a cut is still to
                // come, the verdict stays as it was.)
                if (!cutAhead && !(pending > gap)) {
                    closing[i] = gap;
                    continue;
                }
                verdict = Verdict::High;
                return false;
            }
        }
        return true;
    };
    // True on reaching target; false on a verdict, or where the trajectory runs into the
    // diagonal or takes more work than any trajectory may (both read as too high).
    double started = t;
    const auto reach = [&](double target) {
        for (;;) {
            const auto outcome = m_shooter->advance(*m_equations, t, y, target, step,
                                                    smallestStep(t, started), true, watch);
            if (outcome == SemiImplicitExtrapolation::Outcome::Reached)
                return true;
            if (outcome == SemiImplicitExtrapolation::Outcome::Stalled) {
                verdict = Verdict::High;
                if (m_shooter->evaluations() > workLimit) {
                    trace.exhausted = true;
                    ranOutOfWork();
                }
            }
            if (outcome != SemiImplicitExtrapolation::Outcome::Event)
                return false;
            if (m_equations->pass(t, y)) {
                started = t;
                trace.starts.emplace_back(t, Sample {y, m_equations->entered()});
            }
        }
    };
    // Clearly apart from those of the bracket's trajectories that were followed this deep, only
    // its verdict matters; where none was, it is followed on, so that bisecting goes deeper.
    const double apart = loose ? kLooseDeparted : kDeparted;
    const auto departed = [&](std::size_t n) {
        if (!bracket)
            return false;
        bool any = false;
        for (const Trace *other : {&bracket->lowTrace, &bracket->highTrace}) {
            if (other->samples.empty() || !other->samples[n])
                continue;
            any = true;
            if (other->samples[n]->entered == m_equations->entered()
                && relativeGap(y, other->samples[n]->state, t) <= apart)
                return false;
        }
        return any;
    };
    for (; m < m_checkpoints.size(); ++m) {
        if (!reach(m_checkpoints[m])) {
            trace.end = t;
            return verdict == Verdict::High;
        }
        trace.samples[m] = Sample {y, m_equations->entered()};
        if (departed(m)) {
            // Its deviation now dwarfs what a looser tolerance can add; the verdict is rechecked
            // tightly should this trajectory end up bracketing the root.
            if (care != Care::Certain) {
                trace.certain = false;
                setTolerance(std::max(kTailTolerance, loose ? kLooseTolerance : 0.0));
            }
            const bool high = !reach(m_checkpoints.back()) && verdict == Verdict::High;
            trace.end = t;
            return high;
        }
    }
    trace.end = t;
    return false;
}

void EquilibriumSolver::ranOutOfWork()
{
    // Below a bracket on the highest bid as wide as a coarse tolerance allows, the trajectories
    // start off the equilibrium in more than the mode that grows going down: the restarts can
    // then close in on a point that none of their starts passes, ever closer in smaller gains
    // and at last in trials that crawl to the end of their work (a case tried spent 10M
    // evaluations so, failed its final sweep, and traced at full accuracy took 0.24M). At full
    // accuracy a restart's trial seldom runs out of its work, and then where it crawls (below).
    if (m_coarseRestarts)
        throw CoarseBracketStalls("the restarts below the bracket that the tolerance on the "
                                  "highest bid leaves stall");
    // Restarts crawl as the search does (values in a normal's far tail): in a case tried, where
    // every bid below them won with a chance under 1e-16, sixteen restart trials crawled
    // through their whole work and the restarts stopped 0.28 of the range above the lowest bid
    // after 8.4M evaluations; with the direct solve they went all the way down in 0.5M.
    if (m_crawlsEndSearch && !m_equations->directSolve()
        && ++m_crawls >= kCrawlsBeforeDirectSolve) {
        m_crawlsEndedSearch = true;
        throw CrawlsWithFullFactorisation(
            "the trials crawl with the full factorisation of the linear systems");
    }
}

std::size_t EquilibriumSolver::inherit(double parameter, double start, Care care,
                                       const Bracket &bracket, Trace &trace) const
{
    // Where neighbouring trajectories differ by D, the state is a smooth function of the start:
    // interpolating between two of them errs by about D^2, through three by D^3. A loose
    // trajectory makes do with loose neighbours and a coarser match.
    const bool loose = care == Care::Loose;
    const auto usable
        = [loose](const Trace &other) { return !other.samples.empty() && (loose || other.tight); };
    // Only between the bracket's ends, which lie on either side of the root: beyond the point
    // where trajectories part, those on one side say nothing about those on the other, however
    // close they are to each other.
    std::vector<std::pair<double, const Trace *>> nodes;
    if (usable(bracket.lowTrace) && usable(bracket.highTrace) && parameter >= bracket.low
        && parameter <= bracket.high) {
        nodes = {{bracket.low, &bracket.lowTrace}, {bracket.high, &bracket.highTrace}};
        if (usable(bracket.outsideTrace) && bracket.outside != bracket.low
            && bracket.outside != bracket.high)
            nodes.emplace_back(bracket.outside, &bracket.outsideTrace);
    }
    std::size_t m = firstBelow(start);
    if (nodes.size() < 2)
        return m;
    const double tolerance = loose ? kLooseTolerance : kTolerance;
    const double theta = (parameter - nodes[0].first) / (nodes[1].first - nodes[0].first);
    std::vector<double> weight(nodes.size(), 1);
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        for (std::size_t l = 0; l < nodes.size(); ++l) {
            if (l != j)
                weight[j] *= (parameter - nodes[l].first) / (nodes[j].first - nodes[l].first);
        }
    }
    for (; m < m_checkpoints.size(); ++m) {
        const auto &first = nodes[0].second->samples[m];
        if (!first)
            return m;
        for (std::size_t j = 1; j < nodes.size(); ++j) {
            const auto &other = nodes[j].second->samples[m];
            if (!other || other->entered != first->entered)
                return m;
        }
        // Through the two ends the error is about spread^2/size, where size is the variable's
        // own, the scale on which it can turn non-linear. With a third neighbour it shows in the
        // difference q between the parabola and the chord between the ends: the next term is
        // about q^2/spread. Keep it well inside the tolerance.
        for (std::size_t i = 0; i < m_active.size(); ++i) {
            double low = first->state[i];
            double high = low;
            double quadratic = 0;
            for (std::size_t j = 0; j < nodes.size(); ++j) {
                const double v = nodes[j].second->samples[m]->state[i];
                low = std::min(low, v);
                high = std::max(high, v);
                quadratic += weight[j] * v;
            }
            const double size
                = std::max(std::fabs(low), std::fabs(high)) + negligible(i, m_checkpoints[m]);
            const double spread = high - low;
            double error = spread * spread / size;
            if (nodes.size() == 3) {
                const double chord = nodes[0].second->samples[m]->state[i]
                    + theta
                        * (nodes[1].second->samples[m]->state[i]
                           - nodes[0].second->samples[m]->state[i]);
                const double q = std::fabs(quadratic - chord);
                error = q > 0.1 * spread ? error : (spread > 0 ? q * q / spread : 0);
            }
            if (!(error <= 0.1 * tolerance * size))
                return m;
        }
        Sample sample {State(first->state.size(), 0), first->entered};
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            for (std::size_t i = 0; i < sample.state.size(); ++i)
                sample.state[i] += weight[j] * nodes[j].second->samples[m]->state[i];
        }
        trace.samples[m] = std::move(sample);
    }
    return m;
}

void EquilibriumSolver::bisect(Bracket &bracket, const Family &family, double width,
                               double looseWidth, double highestT)
{
    const auto trial = [&](double parameter, Care care, Trace &trace) {
        return shoot(family.start(parameter), parameter, care, &bracket, trace);
    };
    const auto startOf = [&](double parameter) { return family.start(parameter).t; };
    // Set once a verdict reached in a trajectory's tail failed the tight recheck: near this
    // root the tails decide too late to be trusted, so all later trajectories go tightly to the
    // end.
    bool careful = false;
    double widen = 0;
    // Rechecks a bracket end; on a reversed verdict the bracket is moved past it and widened.
    const auto settle = [&](bool highEnd) {
        double &end = highEnd ? bracket.high : bracket.low;
        Trace &endTrace = highEnd ? bracket.highTrace : bracket.lowTrace;
        double &other = highEnd ? bracket.low : bracket.high;
        Trace &otherTrace = highEnd ? bracket.lowTrace : bracket.highTrace;
        const double limit = highEnd ? bracket.ceiling : bracket.floor;
        Trace trace;
        if (trial(end, Care::Certain, trace) == highEnd) {
            endTrace = std::move(trace);
            return;
        }
        careful = true;
        widen = std::max(16 * widen, 16 * (bracket.high - bracket.low));
        // The end steps out, farther each time, until its own certain verdict holds. Bisecting
        // towards an end not shot yet would only narrow in on it again, at the cost of a whole
        // bisection for each widening, while a verdict reversed in the last digits of the
        // bracket can leave the root a million times its width away.
        for (;;) {
            if (end == limit)
                throw SolverError("the shooting gives contradictory verdicts at the end of its "
                                  "range: the equilibrium could not be traced");
            other = end;
            otherTrace = std::move(trace);
            end = highEnd ? std::min(limit, end + widen) : std::max(limit, end - widen);
            // The end's old trace belongs to the old end: lent as the new one's, it would
            // hand the trial its own verdict.
            endTrace = Trace {};
            trace = Trace {};
            if (trial(end, Care::Certain, trace) == highEnd) {
                endTrace = std::move(trace);
                return;
            }
            widen *= 16;
        }
    };
    // The restarts (highestT given) bisect to the last digit of the mix, most of their trials
    // above the root; those tell how far above it they started.
    const bool restart = highestT >= 0;
    MeetingGuide guide;
    if (restart && !bracket.highTrace.samples.empty())
        guide.meet(bracket.high, bracket.highTrace.end);
    for (;;) {
        const double mid = bracket.low + (bracket.high - bracket.low) / 2;
        // Where the trajectories that bracket the root already agree as deep as the results
        // need, more digits of the root would change nothing.
        const bool tight = bracket.lowTrace.tight && bracket.highTrace.tight;
        const std::size_t trusted
            = tight ? trustedCheckpoint(bracket, startOf(bracket.low)) : kNone;
        const bool settled = trusted != kNone
            && deepEnough(trusted, *bracket.lowTrace.samples[trusted],
                          highestT < 0 ? bracket.low : highestT);
        // A coarse width ends the bisection only once both trajectories are tight and agree for
        // a while: the restarts need a state to start from.
        const bool wide = bracket.high - bracket.low > width || trusted == kNone;
        if (!settled && wide && family.splittable(bracket.low, mid, bracket.high)) {
            const Care care = bracket.high - bracket.low > std::max(looseWidth, width) ? Care::Loose
                : careful ? Care::Certain
                          : Care::Tight;
            double at = mid;
            if (restart) {
                const double aimed = guide.next(bracket.low, bracket.high, mid);
                if (family.splittable(bracket.low, aimed, bracket.high))
                    at = aimed;
            }
            Trace trace;
            const bool high = trial(at, care, trace);
            if (restart)
                guide.record(at, high, trace.end);
            double &end = high ? bracket.high : bracket.low;
            Trace &endTrace = high ? bracket.highTrace : bracket.lowTrace;
            if (!endTrace.samples.empty()) {
                bracket.outside = end;
                bracket.outsideTrace = std::move(endTrace);
            }
            end = at;
            endTrace = std::move(trace);
            // A trial a hair below the ceiling that crawls through all its work does so on the
            // rounding of the top rival's gap, which the bid keeps only to parts in 1e7 there:
            // its verdict is its cost, and each more costs as much. The gap itself tells.
            if (!restart && high && endTrace.exhausted && m_leaveOnCrawl
                && bracket.ceiling - at <= kHairBelowCeiling * bracket.ceiling) {
                m_crawled = true;
                return;
            }
            continue;
        }
        // Settled, the verdicts no longer matter; else both final ones must be certain: the two
        // trajectories are compared and restarted from.
        if (settled)
            return;
        if (!bracket.lowTrace.certain) {
            // Only the top's bracket starts at t = 0, where no trajectory can start.
            if (bracket.low <= 0 && bracket.lowTrace.samples.empty() && highestT < 0)
                throw NothingReachesTheLowestBid("no trajectory reaches the lowest bid: the "
                                                 "equilibrium could not be traced");
            settle(false);
        } else if (!bracket.highTrace.certain) {
            settle(true);
        } else {
            return;
        }
    }
}

bool EquilibriumSolver::establish(Bracket &bracket, const Family &family)
{
    const auto trial = [&](double parameter, Trace &trace) {
        return shoot(family.start(parameter), parameter, Care::Certain, nullptr, trace);
    };
    bool lowIsHigh = trial(bracket.low, bracket.lowTrace);
    bool highIsHigh = trial(bracket.high, bracket.highTrace);
    // Both verdicts alike: the root lies beyond one end; step out, farther each time.
    double step = bracket.high - bracket.low;
    while (lowIsHigh == highIsHigh) {
        step *= 8;
        if (!highIsHigh) {
            if (bracket.high >= bracket.ceiling)
                return false;
            bracket.low = bracket.high;
            bracket.lowTrace = std::move(bracket.highTrace);
            bracket.high = std::min(bracket.ceiling, bracket.high + step);
            highIsHigh = trial(bracket.high, bracket.highTrace);
        } else {
            if (bracket.low <= bracket.floor)
                return false;
            bracket.high = bracket.low;
            bracket.highTrace = std::move(bracket.lowTrace);
            bracket.low = std::max(bracket.floor, bracket.low - step);
            lowIsHigh = trial(bracket.low, bracket.lowTrace);
        }
    }
    return !lowIsHigh;
}

bool EquilibriumSolver::refineBelow(std::size_t checkpoint, std::initializer_list<Trace *> traces)
{
    if (checkpoint + 1 >= m_checkpoints.size() || m_checkpoints.size() > kMostCheckpoints)
        return false;
    const std::vector<double> old = m_checkpoints;
    const double upper = m_checkpoints[checkpoint];
    const double lower = m_checkpoints[checkpoint + 1];
    std::vector<double> inserted;
    for (int j = 1; j < 4; ++j)
        inserted.push_back(upper * std::pow(lower / upper, j / 4.0));
    m_checkpoints.insert(m_checkpoints.begin() + static_cast<std::ptrdiff_t>(checkpoint) + 1,
                         inserted.begin(), inserted.end());
    for (Trace *trace : traces)
        remap(old, *trace);
    return true;
}

void EquilibriumSolver::absoluteTolerance(double tolerance, State &absolute, State &perUnitT) const
{
    // A gap that closes in on the diagonal carries the equations' 1/gap terms, and the distance
    // of an at-bottom group shrinks like t: both need their relative digits, so their absolute
    // tolerance shrinks with t. A strong bidder's distance to his lower end needs only absolute
    // accuracy: it vanishes faster than any power of t, and following that in relative terms
    // would cost steps of its own size.
    const std::size_t k = m_active.size();
    absolute.assign(k, 0);
    perUnitT.assign(k, 0);
    for (std::size_t i = 0; i < k; ++i) {
        if (m_equations->strong(i))
            absolute[i] = tolerance * m_valueScale;
        else
            perUnitT[i] = tolerance * m_valueScale / m_scaleT;
    }
}

void EquilibriumSolver::placeCheckpoints(int level)
{
    m_level = level;
    m_checkpoints.clear();
    const double steps = std::ldexp(1.0, level);
    for (int n = 0;; ++n) {
        const double t = m_scaleT * std::exp2(-n / steps);
        if (!(t >= kFloor * m_scaleT))
            break;
        m_checkpoints.push_back(t);
    }
    m_checkpoints.push_back(kFloor * m_scaleT);
}

bool EquilibriumSolver::refineCheckpoints()
{
    if (m_level >= kFinest)
        return false;
    placeCheckpoints(m_level + 1);
    return true;
}

double EquilibriumSolver::firstStep(double t, const State &y) const
{
    // A tenth of the way, or less where a density that nearly vanishes at the top makes the
    // values fall steeply: a step that moves them by a hundredth of their spread.
    State slope(y.size());
    double step = 0.1 * t;
    if (m_equations->derivative(t, y, slope)) {
        for (std::size_t i = 0; i < m_active.size(); ++i) {
            if (std::fabs(slope[i]) * step > 0.01 * m_valueScale)
                step = 0.01 * m_valueScale / std::fabs(slope[i]);
        }
    }
    return step;
}

void EquilibriumSolver::remap(const std::vector<double> &old, Trace &trace) const
{
    std::vector<std::optional<Sample>> samples(m_checkpoints.size());
    for (std::size_t m = 0, n = 0; m < old.size() && m < trace.samples.size(); ++m) {
        while (n < m_checkpoints.size() && m_checkpoints[n] > old[m])
            ++n;
        if (n < m_checkpoints.size() && m_checkpoints[n] == old[m])
            samples[n] = std::move(trace.samples[m]);
    }
    trace.samples = std::move(samples);
}

std::size_t EquilibriumSolver::firstBelow(double t) const
{
    std::size_t m = 0;
    while (m + 1 < m_checkpoints.size() && m_checkpoints[m] >= t)
        ++m;
    return m;
}

double EquilibriumSolver::negligible(std::size_t i, double t) const
{
    // Below this, a variable's digits no longer matter (in units of the relative tolerance): the
    // gaps that close in on the diagonal, and the distances of at-bottom groups, keep their
    // relative digits as they shrink with t; a strong bidder's distance to his lower end only
    // needs absolute ones.
    return m_equations->strong(i) ? m_valueScale : m_valueScale * t / m_scaleT;
}

double EquilibriumSolver::relativeGap(const State &a, const State &b, double t) const
{
    double gap = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        const double difference = std::fabs(a[i] - b[i]);
        if (difference > 0)
            gap = std::max(gap,
                           difference / (std::fabs(a[i]) + std::fabs(b[i]) + negligible(i, t)));
    }
    return gap;
}

double EquilibriumSolver::largestGap(const State &a, const State &b) const
{
    double gap = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i)
        gap = std::max(gap, std::fabs(a[i] - b[i]));
    return gap;
}

std::size_t EquilibriumSolver::trustedCheckpoint(const Bracket &bracket, double start,
                                                 double *spread) const
{
    std::size_t trusted = kNone;
    if (bracket.lowTrace.samples.empty() || bracket.highTrace.samples.empty())
        return trusted;
    for (std::size_t m = firstBelow(start); m < m_checkpoints.size(); ++m) {
        const auto &low = bracket.lowTrace.samples[m];
        const auto &high = bracket.highTrace.samples[m];
        if (!low || !high || low->entered != high->entered)
            break;
        // Both close, also relative to the shrinking variables, and these still well above the
        // errors of the final sweep: it follows a trajectory of its own between them, with
        // errors of the order of the tolerance that do not shrink with the variables, and must
        // not run into the diagonal.
        const double gap = largestGap(low->state, high->state);
        if (!(gap <= std::max(kTrust, bracket.trust) * m_valueScale)
            || !(relativeGap(low->state, high->state, m_checkpoints[m]) <= kTrustRelative))
            break;
        if (!resolved(*low))
            break;
        trusted = m;
        if (spread)
            *spread = std::max(*spread, gap);
    }
    return trusted;
}

std::size_t EquilibriumSolver::passStart(Bracket &bracket, double start)
{
    // Where a packed group starts to bid, its entry may need another group's gap pinched all
    // but shut: the root's trajectory passes that start in a layer thinner than the
    // integration's errors there, and every trajectory above the root runs into the diagonal
    // right at it. The bracket's trajectories then never agree below it, and the restarts creep
    // on towards it by fractions of a checkpoint's step until they can go no deeper. The
    // trajectory below the root, which agrees with the one above down to there, does pass the
    // start: a checkpoint is added where it did, with its state just past the start, and a
    // restart from there bisects on how far the pinched gaps are from closing. Only the last
    // try, at the shooting's finest tolerance, takes this way; should its result fail the
    // check, the input is refused as before.
    if (!m_fineShots || bracket.lowTrace.samples.empty() || bracket.highTrace.samples.empty())
        return kNone;
    const std::size_t first = firstBelow(start);
    if (first >= m_checkpoints.size() || !bracket.lowTrace.samples[first])
        return kNone;
    const int entered = bracket.lowTrace.samples[first]->entered;
    if (entered >= static_cast<int>(m_active.size()))
        return kNone;
    // The high trajectory stops where the next group starts; the low one passes there.
    const double entry = m_dist[static_cast<std::size_t>(entered)]->upper() - m_lowestBid;
    std::size_t m = first;
    while (m < m_checkpoints.size() && m_checkpoints[m] > entry) {
        const auto &low = bracket.lowTrace.samples[m];
        if (!low || low->entered != entered || !bracket.highTrace.samples[m])
            return kNone;
        ++m;
    }
    // One checkpoint more, whatever the refinements above have added: in a case tried they had
    // taken the checkpoints past kMostCheckpoints just above such a start.
    if (m == first || m >= m_checkpoints.size() || bracket.highTrace.samples[m])
        return kNone;
    const auto passed = std::find_if(
        bracket.lowTrace.starts.begin(), bracket.lowTrace.starts.end(), [&](const auto &event) {
            return event.first < entry && event.first >= entry * (1 - kPassBelow)
                && event.second.entered == entered + 1;
        });
    if (passed == bracket.lowTrace.starts.end() || !(passed->first > m_checkpoints[m]))
        return kNone;
    const std::vector<double> old = m_checkpoints;
    m_checkpoints.insert(m_checkpoints.begin() + static_cast<std::ptrdiff_t>(m), passed->first);
    remap(old, bracket.highTrace);
    remap(old, bracket.lowTrace);
    remap(old, bracket.outsideTrace);
    bracket.lowTrace.samples[m] = passed->second;
    return m;
}

bool EquilibriumSolver::resolved(const Sample &sample) const
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(sample.entered); ++i) {
        if (!m_equations->strong(i)
            && !(std::fabs(sample.state[i]) >= 1e4 * kTolerance * m_valueScale))
            return false;
    }
    return true;
}

bool EquilibriumSolver::unresolvedBelow(const Bracket &bracket, std::size_t trusted) const
{
    // The trajectories part where both still agree on so much that the variables shrink below
    // what the final sweep resolves: any trajectory between them does so too, and a restart
    // could only creep on through checkpoints refined between the two, each costing a
    // bisection to the last digit.
    const std::size_t next = trusted + 1;
    if (next >= m_checkpoints.size())
        return false;
    const auto &low = bracket.lowTrace.samples[next];
    const auto &high = bracket.highTrace.samples[next];
    return low && high && low->entered == high->entered && !resolved(*low) && !resolved(*high);
}

bool EquilibriumSolver::deepEnough(std::size_t checkpoint, const Sample &sample,
                                   double highestT) const
{
    // Every bid of the sweep's fine grid above the lowest one must come from a trajectory, and
    // below the last trusted bid the fill must not matter: every group bids there already, and
    // there is little chance that all bids lie there, and little of any group's payoff, or it is
    // so deep that the fill's error is negligible even where the chance stays large (a binding
    // reserve). The check tests each type on the fine grid: a strong bidder's distance from his
    // lower end may vanish like t^20, his lowest types then spread over its first bids, and they
    // find those all as good only where the rivals' chances are right to parts in 1e5, which a
    // power fitted to a gap that bends (a t + c t^2) misses by parts in 1e4.
    const double t = m_checkpoints[checkpoint];
    if (!coversGrid(t, highestT, kSweepFiner))
        return false;
    if (t <= kDeepest * m_scaleT)
        return true;
    return sample.entered == static_cast<int>(m_active.size())
        && contestedBelow(t, sample) <= kBottomMass && payoffBelow(t, sample) <= kBottomMass
        && !kinkInFill(t, sample);
}

bool EquilibriumSolver::kinkInFill(double t, const Sample &sample) const
{
    // The fitted power follows a smooth density: where a tabulated density has a knot between
    // where a group's values end and its value at t, the fill would bend the bid function
    // through it as if the density went on unchanged, and the lowest types would gain by
    // bidding a little more.
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        const double value = m_equations->value(i, t, sample.state[i]);
        if (m_dist[i]->kinkBelow(value) > m_target[i])
            return true;
    }
    return false;
}

double EquilibriumSolver::payoffBelow(double t, const Sample &sample) const
{
    // At most what the fill decides of the payoffs, relative to the values' spread: a group's
    // payoff gains the chance to win of each value the fill covers, weighted by the chance of
    // the values above it. Across that part the chance lies between the others' chance to bid
    // below the lowest bid and their chance to bid below t, whatever the fill: only the
    // difference is the fill's. It stays large where the others often bid above the lowest bid
    // but below t though the group itself seldom does: the strong bidder, whose distance above
    // his lower end follows no power of t that the fill could trust, but also a group whose
    // density all but vanishes at the shared lower end while a rival's is large there, whose
    // fitted power is off by a few parts in a thousand. Where the others seldom bid at all (a
    // binding reserve with weak rivals), a bidder who bids within t of it whatever his value
    // wins as often at the foot of that part as at its head.
    std::vector<double> logH(m_active.size());
    std::vector<double> logH0(m_active.size());
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        logH[i] = m_dist[i]->logCdfAbove(m_equations->above(i, t, sample.state[i]));
        logH0[i] = m_dist[i]->logCdf(m_target[i]);
    }
    double largest = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        const double covered = m_equations->value(i, t, sample.state[i]) - m_target[i];
        const double weight = -std::expm1(logH0[i]);
        const double decided
            = m_integrands->beatOthers(i, logH) - m_integrands->beatOthers(i, logH0);
        largest = std::max(largest, m_count[i] * covered * weight * decided);
    }
    return largest / m_valueScale;
}

bool EquilibriumSolver::coversGrid(double t, double highestT, int finer) const
{
    const int points = std::max(m_options.points, kDeeperPoints);
    return t <= highestT / (finer * (points - 1));
}

double EquilibriumSolver::massBelow(double t, const Sample &sample) const
{
    // The chance that every bid lies between the lowest bid and lowest bid + t.
    double logG = 0;
    double logG0 = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        logG += m_count[i] * m_dist[i]->logCdfAbove(m_equations->above(i, t, sample.state[i]));
        logG0 += m_count[i] * m_dist[i]->logCdf(m_target[i]);
    }
    return std::exp(logG) - std::exp(logG0);
}

double EquilibriumSolver::contestedBelow(double t, const Sample &sample) const
{
    // The chance that every bid lies below lowest bid + t and two bidders or more bid above the
    // lowest bid: a bidder alone there wins whatever he bids in that part, so only then does
    // the fill decide who wins. Where the values below where they end carry no chance (a
    // shared lower end) that is the chance that all bids lie there; at a binding reserve, a
    // bidder who bids within t of it whatever his value leaves most of that chance to himself
    // alone.
    const std::size_t k = m_active.size();
    std::vector<double> logH0(k);
    double logG = 0;
    double logG0 = 0;
    for (std::size_t i = 0; i < k; ++i) {
        logH0[i] = m_dist[i]->logCdf(m_target[i]);
        logG += m_count[i] * m_dist[i]->logCdfAbove(m_equations->above(i, t, sample.state[i]));
        logG0 += m_count[i] * logH0[i];
    }
    // One bidder of group i between where its values end and his value at t, the others below.
    double alone = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const double logH = m_dist[i]->logCdfAbove(m_equations->above(i, t, sample.state[i]));
        const double between = std::exp(logH) * -std::expm1(logH0[i] - logH);
        if (between > 0)
            alone += m_count[i] * between * m_integrands->beatOthers(i, logH0);
    }
    return std::max(0.0, std::exp(logG) - std::exp(logG0) - alone);
}

void EquilibriumSolver::keepBottom(Segment &segment, const Trace &trace, std::size_t trusted)
{
    segment.anchors.clear();
    for (std::size_t m = firstBelow(segment.start); m <= trusted; ++m)
        segment.anchors.emplace_back(m_checkpoints[m], *trace.samples[m]);
    m_bottomT = m_checkpoints[trusted];
    // The fill needs a second point above the bottom, far enough above it that the two points'
    // errors do not decide the power: where the restarts creep on, each but a hair below the
    // last, the checkpoints there are refined so often that the one above lies a few parts in a
    // million above the bottom. The nearest point far enough, going up this trace, then the
    // start, then the segments above with the same groups bidding; else the nearest.
    const int entered = trace.samples[trusted]->entered;
    bool chosen = false;
    const auto consider = [&](double t, const State &state, int bidding) {
        if (chosen || (m_aboveT > m_bottomT && bidding != entered))
            return;
        m_aboveT = t;
        m_above = state;
        chosen = t >= kFitRatio * m_bottomT && bidding == entered;
    };
    m_aboveT = m_bottomT;
    for (std::size_t m = trusted; m-- > firstBelow(segment.start) && trace.samples[m];)
        consider(m_checkpoints[m], trace.samples[m]->state, trace.samples[m]->entered);
    consider(segment.start, segment.state, segment.entered);
    for (auto above = m_segments.rbegin(); above != m_segments.rend() && !chosen; ++above) {
        for (auto anchor = above->anchors.rbegin(); anchor != above->anchors.rend(); ++anchor)
            consider(anchor->first, anchor->second.state, anchor->second.entered);
        consider(above->start, above->state, above->entered);
    }
}

void EquilibriumSolver::anchorStarts(Segment &segment)
{
    // Where a group starts to bid just past a gap pinched all but shut, a strong bidder's value
    // may fall by parts in a thousand within the last digit of the bid, and how far it falls
    // before the start is found depends on the steps that reach it. The sweep, whose steps the
    // outcome's integrals shape as well, then leaves the start on a trajectory of its own: in a
    // case tried it met the anchor below 4e-4 of the value spread away, where the shooting's
    // own trajectories met it within 1e-8, and the step back onto the anchor broke the identity
    // of revenue and payoffs. So each start between two anchors is traced again as the shooting
    // traces it, from the anchor above, and the state just past the start becomes an anchor
    // too, where that trajectory meets the anchor below as closely as a bracket is ever trusted.
    std::vector<std::pair<double, Sample>> starts;
    const Sample top {segment.state, segment.entered};
    double fromT = segment.start;
    const Sample *from = &top;
    for (const auto &[t, anchor] : segment.anchors) {
        if (anchor.entered > from->entered)
            traceStarts(fromT, *from, t, anchor, starts);
        fromT = t;
        from = &anchor;
    }
    if (starts.empty())
        return;
    segment.anchors.insert(segment.anchors.end(), starts.begin(), starts.end());
    std::stable_sort(segment.anchors.begin(), segment.anchors.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
}

void EquilibriumSolver::traceStarts(double fromT, const Sample &from, double toT, const Sample &to,
                                    std::vector<std::pair<double, Sample>> &starts)
{
    State absolute, perUnitT;
    absoluteTolerance(tightTolerance(), absolute, perUnitT);
    m_shooter->setTolerance(tightTolerance(), absolute, perUnitT);
    m_shooter->setEagerOrder(false);
    m_shooter->setEvaluationLimit(m_shooter->evaluations() + kTrajectoryWork);
    double t = fromT;
    State y = from.state;
    m_equations->start(t, y, from.entered);
    double step = firstStep(t, y);
    double started = t;
    std::vector<std::pair<double, Sample>> found;
    for (;;) {
        const auto outcome
            = m_shooter->advance(*m_equations, t, y, toT, step, smallestStep(t, started), true);
        if (outcome == SemiImplicitExtrapolation::Outcome::Reached)
            break;
        // Where it cannot follow the shooting's way, the sweep keeps its own.
        if (outcome != SemiImplicitExtrapolation::Outcome::Event)
            return;
        if (m_equations->pass(t, y)) {
            started = t;
            if (t < fromT && t > toT)
                found.emplace_back(t, Sample {y, m_equations->entered()});
        }
    }
    if (m_equations->entered() == to.entered
        && largestGap(y, to.state) <= kTrustLastDigit * m_valueScale)
        starts.insert(starts.end(), found.begin(), found.end());
}

void EquilibriumSolver::solveShooting(double tolerance)
{
    const std::size_t k = m_active.size();
    double lowValue = std::numeric_limits<double>::infinity();
    double highValue = -lowValue;
    for (std::size_t i = 0; i < k; ++i) {
        lowValue = std::min(lowValue, m_dist[i]->lower());
        highValue = std::max(highValue, m_dist[i]->upper());
    }
    m_scaleT = highestPossibleBid() - m_lowestBid;
    m_valueScale = highValue - lowValue;
    // Where the trajectories part, their difference grows like t^-(N-1) going down (Fibich and
    // Gavish, 2011): the checkpoints are close enough for it to grow at most about 1e4-fold from
    // one to the next. Should the bracketing trajectories still part before the first
    // checkpoint, which a concentrated distribution can cause, they are refined.
    int level = 0;
    while (level < kFinest && std::ldexp(m_bidders - 1, -level) > 13)
        ++level;
    const int firstLevel = level;
    m_equations = std::make_unique<BidEquations>(m_dist, m_count, m_lowestBid, m_valueScale);
    m_equations->setDirectSolve(m_directSolve);
    m_restarting = m_coarseRestarts = false;
    m_crawls = 0;
    m_integrands = std::make_unique<OutcomeIntegrands>(m_dist, m_count, m_lowestBid);
    m_shooter = std::make_unique<SemiImplicitExtrapolation>(k);
    m_segments.clear();

    say("Shooting on the highest bid...");
    const Family top {[this](double t) {
                          return Start {t, m_equations->top(t), -1};
                      },
                      // A highest bid closer to the lowest than the deepest checkpoint leaves
                      // nothing to trace: shooting from nearer still only crawls.
                      [this](double low, double mid, double high) {
                          return mid > low && mid < high && mid >= kFloor * m_scaleT;
                      }};
    Bracket highest;
    highest.high = highest.ceiling = m_scaleT;
    m_workLimit = m_trimPossible && !m_trimAllowed ? kHighestBidWorkBeforeCut
        : m_fineShots                              ? kFineTotalWork
                                                   : kHighestBidWork;
    m_leaveOnCrawl = true;
    m_crawled = false;
    bisectHighest(highest, top, tolerance, firstLevel, -1);
    m_leaveOnCrawl = false;
    Family first = top;
    m_belowCeiling = trustedCheckpoint(highest, highest.low) == kNone
        && shootBelowCeiling(highest, tolerance, firstLevel, first);
    if (m_crawled && !m_belowCeiling) {
        // The gap told nothing either: the top's bisection goes on where it left off, afresh at
        // the first checkpoints, as the search on the gap placed its own.
        highest.lowTrace = highest.highTrace = highest.outsideTrace = Trace {};
        bisectHighest(highest, top, tolerance, firstLevel, -1);
        m_belowCeiling = trustedCheckpoint(highest, highest.low) == kNone
            && shootBelowCeiling(highest, tolerance, firstLevel, first);
    }
    m_result.bracketWidth = highest.high - highest.low;
    m_workLimit = m_fineShots ? kFineTotalWork : kTotalWork;
    const Start topStart = first.start(highest.low);
    const double highestT = topStart.t;
    const double middle = highest.low + (highest.high - highest.low) / 2;
    if (trustedCheckpoint(highest, highestT) == kNone
        && !(middle > highest.low && middle < highest.high)) {
        // Where the weak groups' values close in on their bids a hair below the top (a strong
        // bidder who wins almost surely, his rivals' upper ends just below the highest bid), the
        // gaps there are set by the entry bids, to the bid's rounding only: the trajectories of
        // neighbouring highest bids differ there by parts in 1e9 of the value spread, more than
        // the trust allows, however close the checkpoints. The true trajectory lies between
        // them; the restarts from their mixes resolve it further down.
        highest.trust = kTrustLastDigit;
    }
    if (trustedCheckpoint(highest, highestT) == kNone)
        throw ShootingGaveUp("the shooting is too unstable for this input: the trajectories that "
                             "bracket the highest bid part at once");

    // Below the trusted part, the shooting restarts from the states of the two trajectories
    // there, which differ mostly in the mode that grows going down: a mix of them on the line
    // between cancels that mode, and the other modes decay going down. It restarts where they
    // still agree but differ by more than the integration's own errors, which would otherwise
    // decide the verdicts of the mixes.
    Family family = first;
    Bracket bracket = std::move(highest);
    double familyStart = highestT;
    Segment segment {highestT, topStart.state, 0, 0, {}};
    segment.entered = m_equations->start(highestT, segment.state, -1);
    Bracket topBracket = bracket;
    const Segment topSegment = segment;
    // The segment of the bracket in hand ends at a checkpoint its trajectories agree down to.
    const auto close = [&](std::size_t at) {
        trustedCheckpoint(bracket, familyStart, &m_result.traceSpread);
        segment.end = m_checkpoints[at];
        keepBottom(segment, bracket.lowTrace, at);
        anchorStarts(segment);
        m_segments.push_back(std::move(segment));
    };
    int refinements = 0;
    // The restart found no verdict just above a group's start: the bracket above it tries to
    // pass that start alone.
    bool passing = false;
    m_restarting = true;
    m_coarseRestarts = tolerance > 0;
    try {
        for (;;) {
            const std::size_t trusted = trustedCheckpoint(bracket, familyStart);
            const bool last = trusted != kNone
                && (deepEnough(trusted, *bracket.lowTrace.samples[trusted], highestT)
                    || unresolvedBelow(bracket, trusted)
                    || static_cast<int>(m_segments.size()) + 1 >= kMaxSegments);
            std::size_t point = trusted;
            // Where the restarts can go no deeper above a pinched start, the trajectory below
            // the root takes them past it alone.
            bool alone = false;
            if (passing || (point == kNone && refinements >= kRefinements)) {
                if (const std::size_t past = passStart(bracket, familyStart); past != kNone) {
                    point = past;
                    alone = true;
                    segment.pastPinch = true;
                }
            }
            if (point == kNone) {
                // The trajectories part within one step between checkpoints: closer ones there,
                // and the ends shot again to be sampled at them.
                const std::size_t from = trusted == kNone ? firstBelow(familyStart) - 1 : trusted;
                if (++refinements > kRefinements || from >= m_checkpoints.size()
                    || m_checkpoints[from] > familyStart
                    || !refineBelow(from, {&bracket.lowTrace, &bracket.highTrace})) {
                    if (trusted != kNone)
                        close(trusted);
                    break;
                }
                say("Refining the checkpoints...");
                if (!establish(bracket, family)) {
                    if (const std::size_t at = trustedCheckpoint(bracket, familyStart); at != kNone)
                        close(at);
                    break;
                }
                continue;
            }
            close(point);
            if (last)
                break;

            const double start = m_checkpoints[point];
            const Sample from = *bracket.lowTrace.samples[point];
            // Two ways to look along: between the two trajectories' states, which differ mostly
            // in the mode that grows going down, unless the errors of the integration decided
            // their verdicts; and every gap a little narrower or wider, as that mode mostly
            // moves them all alike (by as much as the two trajectories differ there, at least).
            const State &other = alone ? from.state : bracket.highTrace.samples[point]->state;
            const double step
                = alone ? kPassStep : std::max(kRestartStep, relativeGap(from.state, other, start));
            State between(from.state.size()), alike(from.state.size());
            for (std::size_t i = 0; i < between.size(); ++i) {
                between[i] = other[i] - from.state[i];
                // Just past a pinched start, the state depends on the start only through how
                // far the pinched gaps are from closing: the others are what they were above,
                // and a group that does not bid yet holds its upper end.
                const bool kept = alone
                    && (static_cast<int>(i) >= from.entered
                        || !(m_equations->gap(i, start, from.state[i]) < kPassBelow * start));
                alike[i] = kept ? 0 : -step * vanishing(i, start, from.state[i]);
            }
            std::ostringstream note;
            note.imbue(std::locale::classic());
            note << std::setprecision(12) << "Re-shooting below bid " << m_lowestBid + start
                 << "...";
            say(note.str());
            // The trajectories came from higher up, with steps of their own, and near the root
            // their verdicts are decided by the errors of the integration as much as by their
            // starts: the restart's own verdicts are found from here, going either way.
            bool found = false;
            // Kept only where the bracket above may still have to pass a start alone (below).
            std::optional<std::pair<Bracket, Family>> above;
            if (m_fineShots && !passing && !alone)
                above.emplace(bracket, family);
            for (const State *toward : {&between, &alike}) {
                // Alone past a pinched start, there is no second state to look towards.
                if (alone && toward == &between)
                    continue;
                for (const double way : {1.0, -1.0}) {
                    family = Family {
                        [start, from, toward = *toward, way](double share) {
                            State y = from.state;
                            for (std::size_t i = 0; i < y.size(); ++i)
                                y[i] += way * share * toward[i];
                            return Start {start, y, from.entered};
                        },
                        [from, toward = *toward, way](double low, double mid, double high) {
                            for (std::size_t i = 0; i < toward.size(); ++i) {
                                const auto at = [&](double share) {
                                    return from.state[i] + way * share * toward[i];
                                };
                                if (at(mid) != at(low) && at(mid) != at(high))
                                    return true;
                            }
                            return false;
                        }};
                    bracket = Bracket {};
                    bracket.high = 1;
                    bracket.floor = -1024;
                    bracket.ceiling = 1024;
                    found = establish(bracket, family);
                    if (found)
                        break;
                }
                if (found)
                    break;
            }
            if (!found && above) {
                // No verdict changes here, just above where a group starts: the bracket above
                // may still pass that start alone.
                passing = true;
                bracket = std::move(above->first);
                family = std::move(above->second);
                segment = std::move(m_segments.back());
                m_segments.pop_back();
                continue;
            }
            passing = false;
            familyStart = start;
            segment = Segment {start, from.state, from.entered, 0, {}};
            if (!found)
                break;
            bisect(bracket, family, 0, std::numeric_limits<double>::infinity(), highestT);
            refinements = 0;
            segment.state = family.start(bracket.low).state;
            m_result.junctionShift
                = std::max(m_result.junctionShift, largestGap(from.state, segment.state));
        }
    } catch (const CoarseBracketStalls &) {
        throw;
    } catch (const CrawlsWithFullFactorisation &) {
        throw;
    } catch (const SolverError &) {
        // Where the restarts can go no deeper, the fill takes over below what was traced; the
        // check of the result decides whether that is enough.
    }
    m_restarting = m_coarseRestarts = false;
    if (m_segments.empty()) {
        // Not even the top's trajectories could be refined further: the part they agree on.
        bracket = std::move(topBracket);
        familyStart = highestT;
        segment = topSegment;
        close(trustedCheckpoint(bracket, familyStart));
    }
    m_result.bottomGap = m_bottomT;
    const double mass = massBelow(m_bottomT, m_segments.back().anchors.back().second);
    if (!coversGrid(m_bottomT, highestT, 1)
        || (m_bottomT > kWarnDepth * m_scaleT && mass > kWarnMass)) {
        std::ostringstream note;
        note.imbue(std::locale::classic());
        note << "the trajectories could be followed only to within " << m_bottomT
             << " of the lowest bid; below that the bid functions follow a fitted power, and all "
                "bids lie there with probability "
             << mass << ".";
        m_result.warning = note.str();
        say("Warning: " + m_result.warning);
    }
    m_result.segments = static_cast<int>(m_segments.size());
    m_result.highestBid = m_lowestBid + highestT;
    {
        std::ostringstream note;
        note.imbue(std::locale::classic());
        note << "Highest bid " << m_result.highestBid << ", lowest bid " << m_result.lowestBid
             << "; " << m_segments.size() << " segment(s), " << m_result.trajectories
             << " trajectories.";
        say(note.str());
    }
    m_result.evaluations = m_shooter->evaluations();
    sweep();
    answerFaint();
    answerBelowCut();
}

void EquilibriumSolver::bisectHighest(Bracket &bracket, const Family &family, double tolerance,
                                      int firstLevel, double highestT)
{
    placeCheckpoints(firstLevel);
    for (;;) {
        bisect(bracket, family, tolerance, kLooseWidth * m_scaleT, highestT);
        if (m_leaveOnCrawl && m_crawled)
            break;
        if (trustedCheckpoint(bracket, family.start(bracket.low).t) != kNone
            || !refineCheckpoints())
            break;
        say("Refining the checkpoints...");
        bracket.lowTrace = bracket.highTrace = bracket.outsideTrace = Trace {};
    }
}

bool EquilibriumSolver::shootBelowCeiling(Bracket &highest, double tolerance, int firstLevel,
                                          Family &family)
{
    // Nobody bids above the top rival's upper end, the ceiling. Where the highest bid lies a
    // hair below it (a strong bidder who wins almost surely leaves that rival his whole value
    // at the top), the rival's gap there is that hair, and a start given by its bid keeps only
    // the bid's rounding of it: neighbouring starts differ in the gap by parts in 1e7 and part at
    // once. Starting from the gap itself keeps all its digits. The parameter is minus the gap,
    // so that a higher parameter is still a higher start.
    // A rival whose lower end is the lowest bid has its value above that for variable, which
    // keeps no more digits of the gap than the bid does: the equations then take the gaps of
    // such groups instead.
    const double ceiling = highest.ceiling;
    const double hair = ceiling - highest.low;
    std::vector<std::size_t> rivals;
    bool gapsAtLowerEnd = false;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        if (m_dist[i]->upper() - m_lowestBid == ceiling && !m_equations->strong(i)) {
            rivals.push_back(i);
            gapsAtLowerEnd = gapsAtLowerEnd || !m_equations->pinned(i);
        }
    }
    if (rivals.empty() || !(hair > 0) || !(hair <= kHairBelowCeiling * ceiling))
        return false;
    std::unique_ptr<BidEquations> kept;
    if (gapsAtLowerEnd) {
        kept = std::exchange(
            m_equations,
            std::make_unique<BidEquations>(m_dist, m_count, m_lowestBid, m_valueScale, true));
    }
    // The rivals' gaps of rounding size put entries of 1e15 into I - hJ: the direct solve keeps
    // its digits, here and, should the search succeed, for the rest of the shooting.
    m_equations->setDirectSolve(true);
    const Family belowCeiling {
        [this, ceiling, rivals](double parameter) {
            const double t = ceiling + parameter;
            State y = m_equations->top(t);
            for (const std::size_t i : rivals)
                y[i] = -parameter;
            return Start {t, y, -1};
        },
        [](double low, double mid, double high) { return mid > low && mid < high; }};
    say("Shooting on the highest bid just below the ceiling...");
    Bracket bracket;
    bracket.floor = -ceiling;
    bracket.ceiling = 0;
    bracket.low = -2 * hair;
    bracket.high = -hair / 2;
    const int level = m_level;
    placeCheckpoints(firstLevel);
    if (establish(bracket, belowCeiling)) {
        bisectHighest(bracket, belowCeiling, tolerance, firstLevel, ceiling);
        if (trustedCheckpoint(bracket, belowCeiling.start(bracket.low).t) != kNone) {
            highest = std::move(bracket);
            family = belowCeiling;
            return true;
        }
    }
    // The old bracket's traces stay sampled at its checkpoints, in its variables.
    placeCheckpoints(level);
    m_equations->setDirectSolve(m_directSolve);
    if (kept)
        m_equations = std::move(kept);
    return false;
}

double EquilibriumSolver::vanishing(std::size_t i, double t, double s) const
{
    return m_equations->strong(i) ? s : m_equations->gap(i, t, s);
}

void EquilibriumSolver::fitBottom(const State &bottom, int entered)
{
    // Near the lowest bid what vanishes there (a gap phi_i - b, or the distance of the strong
    // bidder's value from his lower end) follows a power of t: linear where groups share the
    // lowest bid as their lower end, a square root where a reserve binds, t^2 for the rivals of
    // one strong bidder. The power comes from the two deepest trusted points. Filling the gap,
    // not the value, keeps every bid below its value.
    const std::size_t k = m_active.size();
    m_fillBase.assign(k, 0);
    m_fillPower.assign(k, 1);
    m_fillEntry.assign(k, 0);
    for (std::size_t i = 0; i < k; ++i) {
        if (static_cast<int>(i) >= entered) {
            // A group that starts to bid only below the trusted part, so close to the lowest bid
            // that nothing it does there shows: its values rise linearly to its upper end at
            // half the distance of the upper end from the lowest bid, or of the bottom.
            m_fillEntry[i] = 0.5 * std::min(m_bottomT, m_dist[i]->upper() - m_lowestBid);
            continue;
        }
        const double low = vanishing(i, m_bottomT, bottom[i]);
        const double high = vanishing(i, m_aboveT, m_above[i]);
        if (!(low > 0))
            continue;
        m_fillBase[i] = low;
        const double power = std::log(high / low) / std::log(m_aboveT / m_bottomT);
        // A strong bidder's distance may stay all but level down to the last panel: his rivals'
        // values above the lowest bid are then so rare that almost all his types bid within a
        // hair of it, and the rest below the panels holds them. So may a gap, where a bidder's
        // rivals pass a binding reserve that rarely: his values up to near his upper end then
        // bid within a hair of it, and his chance to bid below it + t falls like t^(3e-8). A gap
        // still vanishes at the lowest bid, where each line starts at its lowest type, so it
        // keeps the power it shows as long as that shows it shrinking, and 0.05 at least else.
        const bool level = m_equations->strong(i) || power > 0;
        if (std::isfinite(power))
            m_fillPower[i] = std::clamp(power, level ? 0.0 : 0.05, 50.0);
    }
}

double EquilibriumSolver::filled(std::size_t i, double t, double *slope) const
{
    if (m_fillEntry[i] > 0) {
        const double entry = m_fillEntry[i];
        const double rise = m_dist[i]->upper() - m_target[i];
        const double phi = t >= entry ? m_dist[i]->upper() : m_target[i] + rise * t / entry;
        if (slope)
            *slope = t >= entry ? 0 : rise / entry;
        return m_equations->variable(i, t, phi);
    }
    const double w = m_fillBase[i] * std::pow(t / m_bottomT, m_fillPower[i]);
    const bool strong = m_equations->strong(i);
    if (slope)
        *slope = m_fillPower[i] * w / t + (strong ? 0 : 1);
    return strong ? w : w + (m_equations->pinned(i) ? 0 : t);
}

void EquilibriumSolver::integrateBottom(const State &bottom, const State &logLow, State &integrals,
                                        double money)
{
    // Gauss-Legendre on panels halving towards the lowest bid, in ln t: a power of t is then an
    // exponential, which five points integrate to rounding for the small powers typical here. In
    // t itself the same rule is off by 3e-8 of each panel for t^0.05, and where the fill carries
    // most of the chance (a bidder who bids the reserve whatever his value) that adds up to more
    // than the sums allow. Each panel is halved until its halves agree with it, which also
    // covers the steep powers.
    // Where a density is infinite at a shared lower end, the chance that all bids lie below t
    // falls only like a small power of t (t^0.2 for two bidders with F(v) ~ v^0.1): the panels
    // go on until what is left below them is lost in the rounding of the sums.
    static constexpr double x[]
        = {-0.906179845938663992797626878299, -0.538469310105683091036314420700, 0.0,
           0.538469310105683091036314420700, 0.906179845938663992797626878299};
    static constexpr double w[]
        = {0.236926885056189087514264040720, 0.478628670499366468041291514836,
           0.568888888888888888888888888889, 0.478628670499366468041291514836,
           0.236926885056189087514264040720};
    const std::size_t k = m_active.size();
    State phi(k), above(k), rate(k), slope(k), out(m_integrands->size()), logH(k);
    const std::size_t outputs = out.size();
    // Each panel also gains, past the integrands, what each group's payoff gains along the
    // fill's own path, G/H_i dphi_i (see the end).
    State along(k, 0.0);
    const auto panel = [&](double low, double high, State &sum) {
        sum.assign(outputs + k, 0);
        const double width = std::log(high / low);
        for (int n = 0; n < 5; ++n) {
            const double t = low * std::exp(width * (1 + x[n]) / 2);
            for (std::size_t i = 0; i < k; ++i) {
                const double s = filled(i, t, &slope[i]);
                phi[i] = m_equations->value(i, t, s);
                above[i] = m_equations->above(i, t, s);
                rate[i] = chanceRate(i, t, s, slope[i]);
            }
            m_integrands->evaluate(t, phi, above, rate, slope, out.data());
            const double weight = w[n] * width / 2 * t;
            for (std::size_t j = 0; j < outputs; ++j)
                sum[j] += weight * out[j];
            for (std::size_t i = 0; i < k; ++i) {
                sum[outputs + i]
                    += weight * m_integrands->beatOthers(i, m_integrands->logChances()) * slope[i];
            }
        }
    };
    // Probabilities are kept to kTolerance, the money integrals to kTolerance of the values.
    State unit(outputs + k, money);
    for (std::size_t j = 0; j < k; ++j)
        unit[j] = 1;
    unit[3 * k + 1] = 1;
    constexpr int kDepth = 12;
    State lowerHalf, upperHalf;
    const auto refined
        = [&](auto &self, double low, double high, const State &whole, int depth) -> void {
        const double middle = std::sqrt(low) * std::sqrt(high);
        panel(low, middle, lowerHalf);
        panel(middle, high, upperHalf);
        bool agree = true;
        for (std::size_t j = 0; j < outputs && agree; ++j)
            agree = std::fabs(lowerHalf[j] + upperHalf[j] - whole[j])
                <= kTolerance * (std::fabs(whole[j]) + 1e-3 * unit[j]);
        if (agree || depth >= kDepth) {
            for (std::size_t j = 0; j < outputs; ++j)
                integrals[j] += lowerHalf[j] + upperHalf[j];
            for (std::size_t i = 0; i < k; ++i)
                along[i] += lowerHalf[outputs + i] + upperHalf[outputs + i];
            return;
        }
        const State lowerWhole = lowerHalf;
        const State upperWhole = upperHalf;
        self(self, low, middle, lowerWhole, depth + 1);
        self(self, middle, high, upperWhole, depth + 1);
    };
    std::vector<double> entries = m_fillEntry;
    std::sort(entries.begin(), entries.end());
    double high = m_bottomT;
    State left(k), whole;
    for (int count = 0;; ++count) {
        if (count >= kBottomPanels) {
            for (std::size_t i = 0; i < k; ++i)
                left[i] = filled(i, high);
            if (massBelow(high, Sample {left, 0}) <= kBottomTail)
                break;
        }
        const double low = high / 2;
        if (!(low >= std::numeric_limits<double>::min()))
            break;
        // A group that starts to bid in the fill puts a kink there, which the halving only
        // closes in on: in a case tried the panel around it still missed 7e-10 of the chances
        // after twelve halvings. The panels end at such starts instead.
        double from = low;
        for (const double entry : entries) {
            if (entry > from && entry < high) {
                panel(from, entry, whole);
                refined(refined, from, entry, whole, 0);
                from = entry;
            }
        }
        panel(from, high, whole);
        refined(refined, from, high, whole, 0);
        high = low;
    }
    // Below the last panel each group's values still run from its lowest type up to the one
    // bidding there. That rest is nil for a gap, which shrinks like t, but a strong bidder
    // whose lowest bid is a rival's upper end comes down to his lower end only like a small
    // power of t (t^0.08), or not at all that anyone could trace (where his rivals' values
    // above the lowest bid are so rare that almost all his types bid within a hair of it):
    // across the rest every bid is the lowest bid and every chance of the others is its value
    // here to within t, so each value of the rest wins with the others' chance here, and the
    // rest adds its chance, payment, envelope and value as a whole.
    for (std::size_t i = 0; i < k; ++i) {
        left[i] = filled(i, high);
        logH[i] = m_dist[i]->logCdfAbove(m_equations->above(i, high, left[i]));
    }
    for (std::size_t i = 0; i < k; ++i) {
        const double low = m_target[i];
        const double top = m_equations->value(i, high, left[i]);
        // Whether the rest holds any values is told by the distances above the lower end, not
        // by the values: where a gap stays all but level at a binding reserve that is his lower
        // end, the rest's values lie within the rounding of the reserve and yet hold a chance
        // of 1e-5 in a case tried (his values up to 1859.8 of [1850, 2500] bid within 4e-8 of
        // it). Its chance comes from those distances too; only its money rounds.
        if (!(m_equations->above(i, high, left[i]) > m_equations->above(i, 0, 0)))
            continue;
        const Distribution &d = *m_dist[i];
        const double beat = m_integrands->beatOthers(i, logH);
        const double lowCdf = d.cdf(low);
        const double topCdf = std::exp(logH[i]);
        // The integral of F over the rest's values: the envelope gains that of 1 - F, the
        // winner's value that of v dF.
        const double cdfIntegral = integrate([&d](double v) { return d.cdf(v); }, low, top);
        const double win = beat * (topCdf - lowCdf);
        integrals[i] += win;
        integrals[k + i] += m_lowestBid * win;
        integrals[2 * k + i] += beat * ((top - low) - cdfIntegral);
        along[i] += beat * (top - low);
        integrals[3 * k] += m_count[i] * beat * (top * topCdf - low * lowCdf - cdfIntegral);
        // He has the highest value where every rival's does not exceed his lowest one of the
        // rest: each rival bids below t with a value below where its line is here.
        double logBelow = 0;
        for (std::size_t j = 0; j < k; ++j) {
            const int times = j == i ? m_count[j] - 1 : m_count[j];
            const double phi = m_equations->value(j, high, left[j]);
            if (times > 0)
                logBelow += times * (phi <= low ? logH[j] : m_dist[j]->logCdf(low));
        }
        integrals[3 * k + 1] += m_count[i] * (topCdf - lowCdf) * std::exp(logBelow);
    }
    // The payoffs enter as envelopes, the integral of each type's chance to win up its values,
    // and the fill's path through the values need not be the equilibrium's: where the traced
    // part ends with every gap all but level (a binding reserve under a strong bidder who
    // almost always wins), the rivals' lowest types and the strong bidder's all bid within a
    // hair of the reserve, and which of them bids above the other there is beyond the fill. A
    // case tried filled the rivals below the strong bidder's lowest types, and his envelope
    // came out 0.57 short: revenue + payoffs missed the winner's value by as much. The payoff
    // of the type that bids at the foot of the traced part is known there, (phi_i - b) G/H_i,
    // whatever lies below: every type above it gains its difference from the fill's path.
    State logBottom(k);
    for (std::size_t i = 0; i < k; ++i)
        logBottom[i] = m_dist[i]->logCdfAbove(m_equations->above(i, m_bottomT, bottom[i]));
    for (std::size_t i = 0; i < k; ++i) {
        const double known
            = m_equations->gap(i, m_bottomT, bottom[i]) * m_integrands->beatOthers(i, logBottom);
        const double path = lowestTypePayoff(i, logLow) + along[i];
        integrals[2 * k + i] += (known - path) * -std::expm1(logBottom[i]);
    }
}

double EquilibriumSolver::lowestTypePayoff(std::size_t i, const State &logLow) const
{
    // The lowest type of a strong bidder already earns (c - lowest bid) times his chance.
    return (m_target[i] - m_lowestBid) * m_integrands->beatOthers(i, logLow);
}

void EquilibriumSolver::addJunction(double t, const State &below, const State &above,
                                    State &integrals)
{
    // A restart begins a hair away from where the trajectory above it ended: the outcome gains
    // what that step in the values carries, so that the integrals still account for every
    // change of the chances to win and the identities hold. The chance that all bids lie below
    // enters at its logarithmic mean over the step, with which the win probabilities gain
    // exactly its change, however large the step in the logarithms (a value close to a lower
    // end where the density is infinite).
    const std::size_t k = m_active.size();
    State phi(k), distance(k), rate(k), slope(k), out(m_integrands->size());
    double logLow = 0;
    double logHigh = 0;
    double logMiddle = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const double low = m_equations->above(i, t, below[i]);
        const double high = m_equations->above(i, t, above[i]);
        distance[i] = low + (high - low) / 2;
        phi[i] = m_dist[i]->lower() + distance[i];
        slope[i] = high - low;
        const double lowLog = m_dist[i]->logCdfAbove(low);
        const double highLog = m_dist[i]->logCdfAbove(high);
        rate[i] = highLog - lowLog;
        if (!std::isfinite(rate[i]))
            rate[i] = 0;
        logLow += m_count[i] * lowLog;
        logHigh += m_count[i] * highLog;
        logMiddle += m_count[i] * m_dist[i]->logCdfAbove(distance[i]);
    }
    m_integrands->evaluate(t, phi, distance, rate, slope, out.data());
    const double change = std::exp(logHigh) - std::exp(logLow);
    const double mean = logHigh != logLow ? change / (logHigh - logLow) : std::exp(logLow);
    const double middle = std::exp(logMiddle);
    const double scale = middle > 0 && std::isfinite(mean) ? mean / middle : 1;
    for (std::size_t j = 0; j < out.size(); ++j) {
        const bool chanceTimesRate = j < 2 * k || j >= 3 * k;
        integrals[j] += chanceTimesRate ? scale * out[j] : out[j];
    }
}

EquilibriumSolver::State EquilibriumSolver::anchored(const State &anchor,
                                                     const State &current) const
{
    // A strong bidder's distance above his lower end often vanishes faster than any power of t
    // and was shot to absolute accuracy only; near his lower end it decides his chance to bid
    // low in relative terms (where his density is infinite there, entirely). There its decay is
    // stable going down, so the sweep keeps its own while it agrees with the anchor. Where his
    // lowest bid is a rival's upper end it falls only like a power of t, and his density may
    // still rise steeply with it (far below its mean): the sweep's own then follows the growing
    // mode away from the equilibrium, and the anchor's is the one to trust.
    State y = anchor;
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (m_equations->strong(i) && std::fabs(current[i] - anchor[i]) <= kTrust * m_valueScale)
            y[i] = current[i];
    }
    return y;
}

void EquilibriumSolver::sweep()
{
    try {
        sweepOnce(m_belowCeiling);
    } catch (const SweepStalled &) {
        // Below the ceiling the rivals' gaps are followed in relative terms, but where one of
        // them is held to S by a huge F/f (values in a normal's far tail, 11 standard
        // deviations above its mean in a case tried, F/f = 1e27), the linear algebra cannot
        // give it the digits that asks for, and the sweep stalled at its first step. The
        // gaps there are a hair of 1e-8 of the bids, not one of rounding size: the sweep goes
        // again with the tolerances of every other sweep.
        if (!m_belowCeiling)
            throw;
        m_tops.clear();
        sweepOnce(false);
    }
}

void EquilibriumSolver::sweepOnce(bool gapsRelative)
{
    const std::size_t k = m_active.size();
    const int q = kSweepFiner * (m_options.points - 1) + 1;
    const double t0 = m_segments.front().start;
    m_gridT.assign(static_cast<std::size_t>(q), 0);
    m_gridState.assign(static_cast<std::size_t>(q), State(k));
    for (int n = 0; n < q; ++n)
        m_gridT[static_cast<std::size_t>(n)] = -m_stretch + (t0 + m_stretch) * n / (q - 1);
    // It ends at the common highest bid exactly: the last fraction may round a digit below.
    m_gridT.back() = t0;

    double money = 1;
    for (std::size_t i = 0; i < k; ++i)
        money = std::max({money, std::fabs(m_dist[i]->upper()), std::fabs(m_dist[i]->lower())});
    State absTol, perUnitT;
    // Above a pinched start that only the trajectory below the root passed, the sweep follows
    // a gap that closes in on the diagonal far above the lowest bid, where the absolute
    // tolerance that grows with t left its integrals parts in 1e8 off (in a case tried): it
    // runs at the shooting's own tolerance then.
    const bool pinched = std::any_of(m_segments.begin(), m_segments.end(),
                                     [](const Segment &segment) { return segment.pastPinch; });
    const double sweepTolerance = pinched ? tightTolerance() : kTolerance;
    absoluteTolerance(sweepTolerance, absTol, perUnitT);
    absTol.resize(4 * k + 2, kTolerance * money);
    perUnitT.resize(4 * k + 2, 0);
    for (std::size_t i = 0; i < k; ++i) {
        absTol[k + i] = kTolerance;
        // A strong bidder's distance above his lower end decides his chance to bid below b,
        // which the win probabilities integrate: held only to an absolute tolerance, it is
        // noise below it, and where his density is infinite at his lower end (a power law) the
        // noise still carries a chance far above kTolerance: (1e-16 / 1e-3)^0.3 is 1e-4. His
        // rate, S - 1/(phi - b), is huge there while his chance should all but vanish; on the
        // noise, steps much longer than that rate's time scale added 2e-9 to a win probability
        // in a case tried, past the sums' check. So his distance is followed in relative terms
        // down to where it holds a chance below kTolerance.
        if (m_equations->strong(i))
            absTol[i] = distanceHolding(*m_dist[i], m_count[i], kTolerance, absTol[i]);
    }
    absTol[4 * k + 1] = kTolerance;
    if (gapsRelative) {
        // The rivals' gaps start at the hair below the ceiling, some 1e-16 of it, and decide the
        // strong bidder's rate through 1/gap: only relative digits serve them.
        for (std::size_t i = 0; i < k; ++i) {
            if (!m_equations->strong(i)) {
                absTol[i] = std::numeric_limits<double>::min();
                perUnitT[i] = 0;
            }
        }
    }
    SweepSystem system(*m_equations, *m_integrands, m_belowCeiling || m_directSolve);
    SemiImplicitExtrapolation sweeper(k);
    sweeper.setTolerance(m_belowCeiling ? kBelowCeilingSweepTolerance : sweepTolerance, absTol,
                         perUnitT);
    sweeper.setEvaluationLimit(kSweepWork);

    // Where each group starts to bid, going down, and the values of all there; a group that
    // bids at the top starts there.
    m_highestT.assign(k, -1);
    State integrals(m_integrands->size(), 0);
    State bottom;
    int entered = 0;
    int n = q - 1;
    for (const Segment &segment : m_segments) {
        double x = segment.start;
        State y = bottom.empty() ? segment.state : anchored(segment.state, bottom);
        if (!bottom.empty())
            addJunction(x, y, bottom, integrals);
        m_equations->start(x, y, segment.entered);
        const auto note = [&](int from) {
            for (int i = from; i < m_equations->entered(); ++i) {
                if (m_highestT[static_cast<std::size_t>(i)] < 0) {
                    m_highestT[static_cast<std::size_t>(i)] = x;
                    m_tops.emplace_back(
                        x, State(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(k)));
                }
            }
            entered = std::max(entered, m_equations->entered());
        };
        note(0);
        y.insert(y.end(), integrals.begin(), integrals.end());
        double step = firstStep(x, segment.state);
        double started = x;
        // Whether a step took a strong bidder's distance from where it still counts to less
        // than a kStrongFall-th of itself.
        const auto fallsTooFast = [&](const State &before, const State &after, const State &tol) {
            for (std::size_t i = 0; i < k; ++i) {
                if (m_equations->strong(i) && before[i] > tol[i]
                    && !(after[i] * kStrongFall >= before[i]))
                    return true;
            }
            return false;
        };
        const auto moveTo = [&](double target) {
            // The end of the stretch in hand: nearer than the target after a step was too long.
            double end = target;
            double fromT = x;
            State fromY;
            bool tooLong = false;
            double tooFar = 0;
            const auto watch = [&](double t, const State &next) {
                if (fallsTooFast(fromY, next, absTol)) {
                    tooLong = true;
                    tooFar = t;
                    return false;
                }
                fromT = t;
                fromY = next;
                return true;
            };
            for (;;) {
                fromT = x;
                fromY = y;
                tooLong = false;
                const auto outcome = sweeper.advance(system, x, y, end, step,
                                                     smallestStep(x, started), true, watch);
                if (tooLong) {
                    x = fromT;
                    y = fromY;
                    end = fromT + (tooFar - fromT) / 2;
                    step = std::fabs(end - fromT);
                }
                const bool stalled = tooLong
                    ? !(step >= kSmallestStep * std::fabs(x))
                    : outcome == SemiImplicitExtrapolation::Outcome::Stalled;
                // A sweep may stall right at a pinched start that only the trajectory below the
                // root passed (in a case tried, some fifty last digits of the bid above the
                // anchor just past it). Stepping over that layer onto the anchor left revenue +
                // payoffs 5.7e-9 off there, where the direct solve's sweep passes it: the stall
                // is thrown, and the shooting tries again with the direct solve.
                if (stalled)
                    throw SweepStalled(
                        "the final sweep stalled: the equilibrium could not be traced");
                if (tooLong)
                    continue;
                if (outcome == SemiImplicitExtrapolation::Outcome::Reached) {
                    if (end == target)
                        return;
                    end = target;
                    continue;
                }
                const int before = m_equations->entered();
                if (m_equations->pass(x, y)) {
                    note(before);
                    started = x;
                }
            }
        };
        // Down through the grid's bids and the anchors, whichever comes first.
        constexpr double kNowhere = -std::numeric_limits<double>::infinity();
        for (std::size_t a = 0;;) {
            const double grid = n >= 0 && m_gridT[static_cast<std::size_t>(n)] > segment.end
                ? m_gridT[static_cast<std::size_t>(n)]
                : kNowhere;
            const double anchorT = a < segment.anchors.size() ? segment.anchors[a].first : kNowhere;
            if (grid == kNowhere && anchorT == kNowhere)
                break;
            if (grid >= anchorT) {
                if (grid < x - 1e-14 * m_scaleT)
                    moveTo(grid);
                for (std::size_t i = 0; i < k; ++i)
                    m_gridState[static_cast<std::size_t>(n)][i] = y[i];
                --n;
                continue;
            }
            moveTo(anchorT);
            const Sample &anchor = segment.anchors[a++].second;
            const State here(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(k));
            const State there = anchored(anchor.state, here);
            State integralsHere(y.begin() + static_cast<std::ptrdiff_t>(k), y.end());
            addJunction(x, there, here, integralsHere);
            std::copy(there.begin(), there.end(), y.begin());
            std::copy(integralsHere.begin(), integralsHere.end(),
                      y.begin() + static_cast<std::ptrdiff_t>(k));
            const int before = m_equations->entered();
            m_equations->start(x, there, anchor.entered);
            note(std::min(before, anchor.entered));
            // Just past a start the layer below may need the shortest steps.
            if (anchor.entered > before)
                started = x;
        }
        moveTo(segment.end);
        std::copy(y.begin() + static_cast<std::ptrdiff_t>(k), y.end(), integrals.begin());
        bottom.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(k));
    }
    m_result.evaluations += sweeper.evaluations();

    fitBottom(bottom, entered);
    for (std::size_t i = static_cast<std::size_t>(entered); i < k; ++i) {
        m_highestT[i] = m_fillEntry[i];
        State state(k);
        for (std::size_t j = 0; j < k; ++j)
            state[j] = filled(j, m_fillEntry[i]);
        m_tops.emplace_back(m_fillEntry[i], state);
    }
    for (; n >= 0; --n) {
        const double t = m_gridT[static_cast<std::size_t>(n)];
        for (std::size_t i = 0; i < k; ++i)
            m_gridState[static_cast<std::size_t>(n)][i] = filled(i, std::max(t, 0.0));
    }
    respondInFill(bottom);
    double noSaleLog = 0;
    State logLow(k);
    for (std::size_t i = 0; i < k; ++i) {
        logLow[i] = m_dist[i]->logCdf(m_target[i]);
        noSaleLog += m_count[i] * logLow[i];
    }
    integrateBottom(bottom, logLow, integrals, money);
    double revenue = 0;
    double payoffs = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const double payoff
            = lowestTypePayoff(i, logLow) * -std::expm1(logLow[i]) + integrals[2 * k + i];
        GroupOutcome &out = m_result.groups[m_active[i]];
        out.highestBid = static_cast<double>(m_lowestBid + m_highestT[i]);
        // A group that all but never wins can come out a rounding below 0, from the errors of
        // the integral: the sum of the win probabilities with no sale, checked to 1e-9, carries
        // them, and a probability is not written below 0 for them.
        out.winProbability = integrals[i] < 0 && integrals[i] >= -kNegligibleChance
            ? 0.0
            : static_cast<double>(integrals[i]);
        out.expectedPayment = static_cast<double>(integrals[k + i]);
        out.expectedPayoff = static_cast<double>(payoff);
        revenue += m_count[i] * integrals[k + i];
        payoffs += m_count[i] * payoff;
    }
    const double value = integrals[3 * k];
    m_result.noSaleProbability = static_cast<double>(std::exp(noSaleLog));
    m_result.revenue = static_cast<double>(revenue);
    m_result.winnerValue = static_cast<double>(value);
    m_result.efficiency = static_cast<double>(integrals[3 * k + 1]);
    m_result.accountingGap = static_cast<double>(std::fabs(revenue + payoffs - value));

    for (int p = 0; p < m_options.points; ++p) {
        const auto n4 = static_cast<std::size_t>(kSweepFiner * p);
        const double t = m_gridT[n4];
        m_result.bids.push_back(static_cast<double>(m_lowestBid + t));
        for (std::size_t i = 0; i < k; ++i) {
            // From its highest bid up, a group holds its upper end exactly: the sum of the bid
            // and the gap only rounds to it, and where the upper end is 0 the rounding shows,
            // as values that jitter around it, above it, and fall.
            double value = m_dist[i]->upper();
            if (t < 0)
                value = belowCut(m_active[i], t);
            else if (t < m_highestT[i])
                value = tracedValue(i, t, m_gridState[n4][i]);
            m_result.groups[m_active[i]].values.push_back(value);
        }
    }
}

double EquilibriumSolver::chanceRate(std::size_t i, double t, double s, double slope) const
{
    // F/f of a group whose lower end lies below the lowest bid comes from its value, whose
    // digits the distance above the lower end does not keep there.
    const double g = m_equations->pinned(i) && m_dist[i]->lower() < m_lowestBid
        ? m_dist[i]->cdfOverPdf(m_equations->value(i, t, s))
        : m_dist[i]->cdfOverPdfAbove(m_equations->above(i, t, s));
    return g > 0 ? slope / g : 0;
}

void EquilibriumSolver::respondInFill(const State &bottom)
{
    // The fill's power is fitted to what each group's values do above it, and a group whose
    // values there lie far in its density's tail need not follow it at all: in a case tried the
    // types below 2.1 of a bidder near 2.7, of a chance of 1e-27 together, came out at bids
    // where type 2.011 gained 0.15 by bidding higher. Types all but without a chance move the
    // chances and the figures of the outcome by less than their sums are checked to, so each
    // bids what serves it best against the others' fill: 1/(v - b) = d ln G_-i/db, the
    // first-order condition of its payoff (v - b) G_-i(b). Going down, no value may exceed the
    // one above it, so that the group's line still rises with the bids.
    const std::size_t k = m_active.size();
    std::vector<std::pair<double, State *>> points;
    for (std::size_t n = 0; n < m_gridT.size(); ++n) {
        if (m_gridT[n] > 0 && m_gridT[n] < m_bottomT)
            points.emplace_back(m_gridT[n], &m_gridState[n]);
    }
    for (auto &[t, state] : m_tops) {
        if (t > 0 && t < m_bottomT)
            points.emplace_back(t, &state);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (std::size_t i = 0; i < k; ++i) {
        if (m_fillEntry[i] > 0
            || !(m_count[i] * std::exp(m_dist[i]->logCdfAbove(
                     m_equations->above(i, m_bottomT, bottom[i])))
                 <= kNoChanceInFill))
            continue;
        double ceiling = m_equations->value(i, m_bottomT, bottom[i]);
        for (const auto &[t, state] : points) {
            double rate = 0;
            for (std::size_t j = 0; j < k; ++j) {
                const int times = j == i ? m_count[j] - 1 : m_count[j];
                if (times <= 0 || t >= m_highestT[j])
                    continue;
                double slope = 0;
                const double s = filled(j, t, &slope);
                rate += times * chanceRate(j, t, s, slope);
            }
            const double reply = rate > 0 ? m_lowestBid + t + 1 / rate : ceiling;
            ceiling = std::clamp(reply, m_target[i], ceiling);
            (*state)[i] = m_equations->variable(i, t, ceiling);
        }
    }
}

double EquilibriumSolver::tracedValue(std::size_t i, double t, double s) const
{
    // Below its highest bid, too, the sum of the bid and the gap may round past the upper end.
    return std::min(m_dist[i]->upper(), m_equations->value(i, t, s));
}

std::string EquilibriumSolver::verify()
{
    // The bids: the fine grid of the sweep and each group's highest bid; a single bidder bids
    // the lowest bid whatever his value.
    std::vector<double> bids {m_result.lowestBid};
    std::vector<std::pair<double, State>> points;
    if (!m_gridT.empty()) {
        for (std::size_t n = 0; n < m_gridT.size(); ++n)
            points.emplace_back(m_gridT[n], m_gridState[n]);
        points.insert(points.end(), m_tops.begin(), m_tops.end());
        std::stable_sort(points.begin(), points.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        const auto repeated = [](const auto &a, const auto &b) { return a.first == b.first; };
        points.erase(std::unique(points.begin(), points.end(), repeated), points.end());
        bids.clear();
        for (const auto &point : points)
            bids.push_back(m_lowestBid + point.first);
    }
    std::vector<EquilibriumCheck::Group> groups;
    double floor = m_lowestBid;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const Distribution &d = m_groups[g].distribution;
        const GroupOutcome &out = m_result.groups[g];
        EquilibriumCheck::Group group;
        group.number = out.number;
        group.distribution = &d;
        group.bidders = out.bidders;
        group.active = out.active;
        group.highestBid = out.highestBid;
        group.winProbability = out.winProbability;
        group.expectedPayoff = out.expectedPayoff;
        const auto i = static_cast<std::size_t>(std::find(m_active.begin(), m_active.end(), g)
                                                - m_active.begin());
        const bool faintGroup = std::find(m_faint.begin(), m_faint.end(), g) != m_faint.end();
        const bool belowCutGroup
            = std::find(m_belowCut.begin(), m_belowCut.end(), g) != m_belowCut.end();
        for (std::size_t n = 0; n < bids.size(); ++n) {
            if ((faintGroup || belowCutGroup || i < m_active.size()) && !points.empty()
                && points[n].first < 0) {
                const double v = belowCut(g, points[n].first);
                group.values.push_back(v);
                group.above.push_back(v - d.lower());
            } else if (faintGroup && !points.empty() && bids[n] < out.highestBid) {
                const double v = bestResponse(g, points[n].first, points[n].second);
                group.values.push_back(v);
                group.above.push_back(v - d.lower());
            } else if (i == m_active.size() || points.empty() || bids[n] >= out.highestBid) {
                group.values.push_back(d.upper());
                group.above.push_back(d.upper() - d.lower());
            } else {
                const auto &[t, state] = points[n];
                group.values.push_back(tracedValue(i, t, state[i]));
                group.above.push_back(m_equations->above(i, t, state[i])
                                      + (m_dist[i]->lower() - d.lower()));
            }
        }
        groups.push_back(group);
        floor = std::min(floor, d.lower());
    }
    if (m_options.hasReserve)
        floor = std::max(floor, m_options.reserve);
    const EquilibriumCheck check(
        groups, bids, std::min(floor, m_lowestBid - m_stretch),
        {m_result.noSaleProbability, m_result.revenue, m_result.winnerValue});
    m_result.maxGain = check.largestGain();
    m_result.accountingGap = check.accountingGap();
    m_result.margins = check.margins();
    return check.failure();
}
