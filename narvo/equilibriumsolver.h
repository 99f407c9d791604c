#pragma once

#include "bidequations.h"
#include "equilibrium.h"
#include "outcomeintegrands.h"
#include "semiimplicitextrapolation.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class SolverError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Bayesian-Nash equilibrium of a first-price sealed-bid auction with independent private values
// and asymmetric groups of identical bidders.
//
// The inverse bid functions (see BidEquations) run from the common highest bid, where every
// group that bids there holds its upper end, down to the lowest bid. They are found by backward
// shooting on the highest bid with bisection (Marshall, Meurer, Richard and Stromquist, 1994): a
// trajectory that started too high meets the diagonal phi = b before the lowest bid, one that
// started too low reaches it alive. Shooting is unstable near the lowest bid (Fibich and Gavish,
// 2011): one mode grows like (b_top/b)^(N-1) going down. So a trajectory is kept only while the
// two trajectories that bracket the highest bid agree, and the shooting restarts from there,
// bisecting on a small shift of the restart bid, until the part left below adds nothing the
// results can see. That last sliver is filled with the local power law of each inverse bid
// function (linear at a shared lower end, a square root at a binding reserve).
class EquilibriumSolver
{
public:
    struct Options
    {
        bool hasReserve = false;
        double reserve = 0;
        double bidTolerance = 0; // 0: to the limit of double
        int points = 100; // per output line
        std::function<void(const std::string &)> progress;
    };

    EquilibriumSolver(std::vector<BidderGroup> groups, Options options);
    ~EquilibriumSolver();

    // Throws SolverError when no equilibrium can be traced, or when the one traced fails its check.
    Equilibrium solve();

private:
    using State = SemiImplicitExtrapolation::State;
    // A trajectory's variables at a checkpoint, and the number of groups that bid there.
    struct Sample
    {
        State state;
        int entered = 0;
    };
    // How carefully a trajectory is integrated: loosely (it only tells too high from too low,
    // and only far from the root), tightly until it clearly leaves its bracket (then loosely),
    // or tightly to the end, so that its verdict is certain.
    enum class Care { Loose, Tight, Certain };
    struct Trace
    {
        std::vector<std::optional<Sample>> samples; // at the checkpoints
        bool tight = false; // samples at the tight tolerance
        bool certain = false; // verdict at the tight tolerance
        // The checkpoint the integration went on from; the samples above it were lent by a
        // bracket, and the verdict belongs to the integration from this one.
        std::size_t integratedFrom = 0;
        double end = 0; // t where the integration stopped
        // It ran out of the work a trajectory may take: read as too high, though nothing but
        // its cost says so.
        bool exhausted = false;
        // Where groups started to bid, and the state just past each start.
        std::vector<std::pair<double, Sample>> starts;
    };
    // Where a trajectory starts; entered < 0: at the top, where the groups that bid there are
    // found first.
    struct Start
    {
        double t = 0;
        State state;
        int entered = -1;
    };
    // Trajectories that depend on one parameter: the highest bid, or the mix of two states at a
    // restart. splittable tells whether a start between two others still differs from both.
    struct Family
    {
        std::function<Start(double parameter)> start;
        std::function<bool(double low, double mid, double high)> splittable;
    };
    // On the parameter: from low the trajectory reaches the lowest bid, from high it meets the
    // diagonal. The last end that was replaced stays as a third neighbour, just outside.
    struct Bracket
    {
        double low = 0;
        double high = 0;
        Trace lowTrace;
        Trace highTrace;
        double outside = 0;
        Trace outsideTrace;
        // The range the ends may move in when a verdict is overturned.
        double floor = 0;
        double ceiling = 0;
        // How far apart, as a fraction of the value spread, its trajectories may be and still be
        // trusted, where that is more than usual.
        double trust = 0;
    };
    struct Segment
    {
        double start = 0; // t of the first state
        State state;
        int entered = 0;
        double end = 0;
        // The trajectory the bisection kept, at the checkpoints below the start down to the end:
        // a trajectory integrated afresh would part from it as fast as the trajectories of the
        // shooting part, so the final sweep starts again from each of these.
        std::vector<std::pair<double, Sample>> anchors;
        // It ends at a pinched start that only the trajectory below the root passed (see
        // passStart()).
        bool pastPinch = false;
    };

    void findLowestBid();
    // The log of the chance that every active bidder's value lies below the lowest bid, leaving
    // out one bidder of active group `except` (none when it is past the last).
    double logChanceAllBelow(std::size_t except) const;
    bool nobodyLikelyAbove() const;
    // The upper end of the strongest group's first rival: nobody bids above it.
    double highestPossibleBid() const;
    void solveAtLowestBid();
    void solveNoBidder();
    void solveShooting(double tolerance);
    // solveShooting(), or every bid at a binding reserve where no highest bid the shooting can
    // tell from the reserve is low enough.
    void solveShootingOrAtReserve(double tolerance);
    // Whether group g reaches above the lowest bid with so small a chance that it changes no
    // figure: a truncated normal whose values there lie many deviations above its mean.
    bool faint(std::size_t g) const;
    // Allows the cut below after the whole game failed; false where it was tried or is
    // impossible.
    bool retryTrimmed(const std::string &failure);
    // After the direct solve failed where crawling trials ended the try with the full
    // factorisation early: that try again, with all its work.
    bool retryFactorised(const std::string &failure);
    // After the last try failed with the direct solve: that try with the full factorisation.
    bool retryFineFactorised(const std::string &failure);
    // A trial ran out of its work: read as started too high, unless where it ran, or how many
    // did, tells that the try as set up is the wrong one.
    void ranOutOfWork();
    // The bid below which every value of one group is rarer than kFaintChance for the whole
    // group, where cutting that part off lifts the lowest bid there (the group is kept in
    // m_trimmedGroup); else the lowest bid.
    double faintBottomCut(const std::vector<std::size_t> &candidates);
    // The bids of the groups that end below the cut.
    void answerBelowCut();
    // Tells in the warning where the cut lies and what the bids below it show.
    void noteCut();
    // The value that bids lowest bid + t below the lowest bid of the shooting.
    double belowCut(std::size_t g, double t) const;
    // The value of a faint group that bids lowest bid + t against the active groups' state there:
    // its bidders win too rarely to move anyone else's chance, so each best-responds alone.
    double bestResponse(std::size_t g, double t, const State &state) const;
    // v - b of that best response, infinite where fewer than two bidders bid at b.
    double bestGap(double t, const State &state) const;
    // The bids of the faint groups, from the grid of the sweep.
    void answerFaint();
    // The relative tolerance of the shooting's tight trajectories.
    double tightTolerance() const;
    // True when the trajectory from the start meets the diagonal or stalls: its parameter was too
    // high. A bracket around the parameter lends the part where its two trajectories still agree.
    bool shoot(const Start &from, double parameter, Care care, const Bracket *bracket,
               Trace &trace);
    // Narrows the bracket until the parameter cannot be split any more, or its width is below
    // width, or its trajectories agree as deep as the results need below the highest bid lowest
    // bid + highestT (< 0: the bracket's low end); with loose trajectories while it is wider than
    // looseWidth. The two final verdicts are certain. On the restarts a MeetingGuide picks the
    // trials; the bracket still moves by verdicts alone.
    void bisect(Bracket &bracket, const Family &family, double width, double looseWidth,
                double highestT);
    // bisect() on the highest bid, refining every checkpoint from firstLevel on while the
    // bracket's trajectories part before the first one.
    void bisectHighest(Bracket &bracket, const Family &family, double tolerance, int firstLevel,
                       double highestT);
    // Where the highest bid lies so close to the ceiling that its rounding decides the top
    // group's gap, the highest bid again, now on that gap itself: true, with the bracket and the
    // family replaced, where that bracket's trajectories agree for a while.
    bool shootBelowCeiling(Bracket &highest, double tolerance, int firstLevel, Family &family);
    // Fills the checkpoints where the bracket's trajectories differ so little that an
    // interpolation in the parameter is exact to the tolerance; returns the first one left.
    std::size_t inherit(double parameter, double start, Care care, const Bracket &bracket,
                        Trace &trace) const;
    // Shoots the bracket's ends certainly, without lending, and moves it out until their
    // verdicts differ: false when none within its range meets the diagonal.
    bool establish(Bracket &bracket, const Family &family);
    // Puts three checkpoints between a checkpoint and the next (at equal ratios), the traces'
    // samples staying with theirs. False when there is no next, or too many already.
    bool refineBelow(std::size_t checkpoint, std::initializer_list<Trace *> traces);
    double firstStep(double t, const State &y) const;
    void absoluteTolerance(double tolerance, State &absolute, State &perUnitT) const;
    std::size_t firstBelow(double t) const;
    // Checkpoints at ratios 2^(1/2^level) from m_scaleT down to the floor. Refining halves the
    // ratio's logarithm and keeps every old checkpoint; remap moves a trace's samples along.
    void placeCheckpoints(int level);
    bool refineCheckpoints();
    void remap(const std::vector<double> &old, Trace &trace) const;
    double largestGap(const State &a, const State &b) const;
    double negligible(std::size_t i, double t) const;
    double relativeGap(const State &a, const State &b, double t) const;
    // The deepest checkpoint below start down to which the bracket's two trajectories agree, or
    // none. spread, when given, grows to the largest difference on the way.
    std::size_t trustedCheckpoint(const Bracket &bracket, double start,
                                  double *spread = nullptr) const;
    // Past a group's start that only the bracket's trajectory below the root passes: adds a
    // checkpoint at that start with that trajectory's state just past it and gives it; kNone
    // where this does not apply.
    std::size_t passStart(Bracket &bracket, double start);
    // Whether every variable that vanishes at the lowest bid is still well above the errors of
    // the final sweep (a strong bidder's distance above his lower end needs absolute accuracy
    // only).
    bool resolved(const Sample &sample) const;
    // Whether both of the bracket's trajectories have left that at the checkpoint below trusted.
    bool unresolvedBelow(const Bracket &bracket, std::size_t trusted) const;
    // Whether the trajectories are followed deep enough below a highest bid lowest bid + highestT.
    bool deepEnough(std::size_t checkpoint, const Sample &sample, double highestT) const;
    // Whether every output bid above the lowest one, and every bid of a line of kDeeperPoints
    // points where the output has fewer, lies at least t above it, with each step of that grid
    // cut into `finer` (the sweep's grid, or at 1 the output's own).
    bool coversGrid(double t, double highestT, int finer) const;
    double massBelow(double t, const Sample &sample) const;
    // The chance that every bid lies below lowest bid + t while two bidders or more bid above
    // the lowest bid: only then does the fill decide who wins.
    double contestedBelow(double t, const Sample &sample) const;
    double payoffBelow(double t, const Sample &sample) const;
    // Whether some group's values cross a kink of its density between the lowest bid and t.
    bool kinkInFill(double t, const Sample &sample) const;
    // Keeps the trace's samples from the segment's start down to the trusted checkpoint in it,
    // and the last two for the fill.
    void keepBottom(Segment &segment, const Trace &trace, std::size_t trusted);
    // Adds to the segment's anchors the state just past each start between two of them, traced
    // as the shooting traces it.
    void anchorStarts(Segment &segment);
    // The starts of groups on the way from one anchor to the next, with the state just past
    // each; none where that way does not end at the next anchor.
    void traceStarts(double fromT, const Sample &from, double toT, const Sample &to,
                     std::vector<std::pair<double, Sample>> &starts);
    // What vanishes at the lowest bid: the gap phi_i - b, or a strong bidder's distance above
    // his lower end.
    double vanishing(std::size_t i, double t, double s) const;
    void fitBottom(const State &bottom, int entered);
    // The variable of group i in the fill, and optionally d phi_i/dt.
    double filled(std::size_t i, double t, double *slope = nullptr) const;
    // d ln F_i(phi_i)/dt where the variable s of group i moves phi_i by slope per unit of t.
    double chanceRate(std::size_t i, double t, double s, double slope) const;
    // Where a group's types in the fill carry no chance, their values on the grid and at the
    // tops there become their best replies to the others' fill; bottom: the state at its foot.
    void respondInFill(const State &bottom);
    void sweep();
    // One sweep; gapsRelative: the rivals below a ceiling are followed in relative terms.
    void sweepOnce(bool gapsRelative);
    // Adds to the outcome's integrals what the step from the end of one segment to the start of
    // the next at t carries.
    void addJunction(double t, const State &below, const State &above, State &integrals);
    // The state the sweep goes on from at an anchor.
    State anchored(const State &anchor, const State &current) const;
    // Adds what the fill below the traced part carries; bottom: the state at its foot, logLow:
    // the logarithm of each group's chance to lie below its lowest type.
    void integrateBottom(const State &bottom, const State &logLow, State &integrals, double money);
    // The payoff of a group's lowest type, from the others' chances there (logarithms).
    double lowestTypePayoff(std::size_t i, const State &logLow) const;
    // The value of active group i that bids lowest bid + t, below its highest bid, as written
    // and checked.
    double tracedValue(std::size_t i, double t, double s) const;
    // Checks the result independently of how it was found; returns what failed, or "".
    std::string verify();
    void say(const std::string &text) const;

    std::vector<BidderGroup> m_groups;
    Options m_options;
    Equilibrium m_result;

    // Active groups: those whose values reach above the lowest bid, sorted by upper end.
    std::vector<std::size_t> m_active;
    std::vector<int> m_count;
    std::vector<const Distribution *> m_dist;
    std::vector<double> m_target; // phi_i at the lowest bid
    // Groups left out of the shooting though some of their values lie above the lowest bid, as
    // faint() tells; they are given their best responses afterwards.
    std::vector<std::size_t> m_faint;
    bool m_faintAllowed = true;
    // The group cut off below faintBottomCut() for the shooting, whose lowest bid m_lowestBid
    // then lies m_stretch above that of the whole game.
    std::optional<Distribution> m_trimmed;
    std::size_t m_trimmedGroup = 0;
    // Groups whose values end between the lowest bid and the cut: they bid only there.
    std::vector<std::size_t> m_belowCut;
    bool m_trimAllowed = false;
    // The highest bid was shot on the top rival's gap, a hair below the ceiling.
    bool m_belowCeiling = false;
    // The top's bisection leaves off at its first trial a hair below the ceiling that runs out
    // of work (m_crawled then tells that it did), for the search on the top rival's gap.
    bool m_leaveOnCrawl = false;
    bool m_crawled = false;
    bool m_trimTried = false;
    // The shooting solves I - hJ directly everywhere, not only below a ceiling: its second try.
    bool m_directSolve = false;
    // The shooting's tight trajectories run at kFineTolerance: the try after a result that
    // failed its check.
    bool m_fineShots = false;
    // Whether the last try may go on with the full factorisation, and whether it has.
    enum class FineFactorised { No, Left, Taken };
    FineFactorised m_fineFactorised = FineFactorised::No;
    // Trials of the search for the highest bid that ran out of their work with the full
    // factorisation; whether that many end the search early, and whether they did.
    int m_crawls = 0;
    bool m_crawlsEndSearch = true;
    bool m_crawlsEndedSearch = false;
    // The shooting restarts below the bracket on the highest bid; and that bracket is as wide
    // as a coarse tolerance allows.
    bool m_restarting = false;
    bool m_coarseRestarts = false;
    bool m_trimPossible = false;
    double m_stretch = 0;
    int m_bidders = 0;
    double m_lowestBid = 0;
    double m_scaleT = 0; // largest possible highest bid minus the lowest bid
    double m_valueScale = 1; // spread of the active values
    std::unique_ptr<BidEquations> m_equations;
    std::unique_ptr<OutcomeIntegrands> m_integrands;
    std::unique_ptr<SemiImplicitExtrapolation> m_shooter;
    long long m_workLimit = 0; // the shooting's evaluations allowed so far

    std::vector<double> m_checkpoints; // t from m_scaleT down to the floor
    int m_level = 0;
    std::vector<Segment> m_segments;
    // The last two trusted points: the deepest (the bottom) and one above it, for the fill.
    double m_aboveT = 0;
    State m_above;
    double m_bottomT = 0;
    // Below m_bottomT the variable of group i is m_fillBase[i] (t/m_bottomT)^m_fillPower[i].
    std::vector<double> m_fillBase;
    std::vector<double> m_fillPower;
    // Where a group that starts to bid only in the fill does so, or 0.
    std::vector<double> m_fillEntry;

    // Grid of the sweep: equally spaced bids and the variables of the values that bid them, and
    // the points where a group starts to bid (going down) with the variables there.
    std::vector<double> m_gridT;
    std::vector<State> m_gridState; // the variables there
    std::vector<double> m_highestT; // per group, where it starts to bid
    std::vector<std::pair<double, State>> m_tops;
};
