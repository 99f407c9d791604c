#pragma once

#include "bulirschstoer.h"
#include "equilibrium.h"

#include <functional>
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
// The inverse bid functions phi_i(b) solve
//     phi_i' = F_i/f_i (phi_i) * (S - 1/(phi_i - b)),  S = sum_j M_j/(phi_j - b) / (N - 1),
// from the common highest bid (phi_i = upper end) down to the lowest bid. They are found by
// backward shooting on the highest bid with bisection (Marshall, Meurer, Richard and Stromquist,
// 1994). Shooting is unstable near the lowest bid (Fibich and Gavish, 2011): one mode grows like
// (b_top/b)^N going down. So the trajectory is kept only while the two trajectories that bracket
// the highest bid agree, and the shooting restarts from there, bisecting on a small shift of the
// restart bid, until the lowest bid is reached.
class EquilibriumSolver
{
public:
    struct Options
    {
        bool hasReserve = false;
        long double reserve = 0;
        long double bidTolerance = 0; // 0: to the limit of long double
        int points = 100;             // per output line
        std::function<void(const std::string &)> progress;
    };

    EquilibriumSolver(std::vector<BidderGroup> groups, Options options);

    Equilibrium solve();

private:
    using State = BulirschStoer::State;
    using Trace = std::vector<std::optional<State>>;

    struct Segment
    {
        long double start = 0; // t of the first state
        State state;
        int entered = 0;
        long double end = 0;
    };

    void findLowestBid();
    void solveSingleBidder();
    void solveNoBidder();
    void solveShooting();
    bool shootingRhs(long double t, const State &y, State &dy) const;
    bool sweepRhs(long double t, const State &y, State &dy) const;
    // entered < 0: the start is the top, where the groups that bid up to it are found first.
    bool shoot(long double start, const State &state, int entered, long double relTol,
               Trace *trace);
    int enteredAtTop(long double t) const;
    long double entryGap(long double t, const State &y) const;
    long double meanRate(long double b, const State &y) const;
    std::size_t trustedCheckpoint(const Trace &low, const Trace &high, std::size_t first);
    void sweep();
    void checkBestResponses();
    void say(const std::string &text) const;

    std::vector<BidderGroup> m_groups;
    Options m_options;
    Equilibrium m_result;

    // Active groups: those whose values reach above the lowest bid.
    std::vector<std::size_t> m_active;
    std::vector<int> m_count;
    std::vector<const Distribution *> m_dist;
    std::vector<long double> m_target; // phi_i at the lowest bid
    // Groups are sorted by upper end, highest first. A group with a low upper end and rivals of
    // its own may stop short of the highest bid; going down, the first m_entered groups bid.
    mutable int m_entered = 0;
    int m_bidders = 0;
    long double m_lowestBid = 0;
    long double m_scaleT = 0;     // largest possible highest bid minus the lowest bid
    long double m_valueScale = 1; // spread of the active values
    long double m_floorT = 0;
    std::vector<long double> m_checkpoints;
    std::vector<Segment> m_segments;
    long double m_bottomT = 0;

    // Grid of the sweep: equally spaced bids and the values that bid them.
    std::vector<long double> m_gridT;
    std::vector<State> m_gridPhi;
    std::vector<long double> m_highestT; // per group, where it starts to bid

    BulirschStoer m_shooter;
};
