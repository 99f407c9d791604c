#pragma once

#include "distribution.h"
#include "semiimplicitextrapolation.h"

#include <array>
#include <limits>
#include <vector>

// The first-order conditions of the bidders, as equations for the inverse bid functions phi_i of
// the groups that can win (sorted by upper end, highest first), with t = b - lowest bid:
//     phi_i' = F_i/f_i (phi_i) R_i,  R_i = S - 1/(phi_i - b),  S = sum_j M_j/(phi_j - b) / (N - 1);
// R_i is d ln F_i(phi_i)/db. Going down from the highest bid, only the first entered() groups
// bid; a group with a low upper end whose own rivals keep it below the highest bid holds its
// upper end until its highest type starts to bid, where 1/(upper end - b) = S (the event). On a
// trajectory that is not yet the equilibrium, S may fall back below 1/(upper end - b): the
// group's value then rises to its upper end again, and it stops bidding there (another event),
// as a group at its upper end bids only while S reaches 1/(upper end - b).
//
// Each group's variable is its distance from where it ends at the lowest bid, so that it keeps
// its digits as it closes in: phi_i - b for a group whose lower end lies below the lowest bid
// (its types there bid almost their value), phi_i - lower end for the others.
class BidEquations : public SemiImplicitExtrapolation::System
{
public:
    using State = SemiImplicitExtrapolation::State;

    // gapsAtLowerEnd: the groups whose lower end is the lowest bid take their gap phi_i - b
    // for variable too, which keeps its digits where it is far smaller than t.
    BidEquations(std::vector<const Distribution *> distributions, std::vector<int> counts,
                 double lowestBid, double valueScale, bool gapsAtLowerEnd = false);

    std::size_t size() const { return m_dist.size(); }
    double lowestBid() const { return m_lowestBid; }
    int entered() const { return m_entered; }
    // Starts a trajectory at (t, y) with the given number of bidding groups; entered < 0: at
    // the top, where the groups that bid there are found first. Returns the number.
    int start(double t, const State &y, int entered);

    bool pinned(std::size_t i) const { return m_pinned[i]; }
    // Lower end above the lowest bid: the one bidder whose lowest type bids more than his lower
    // end's worth to rivals that bid up to it.
    bool strong(std::size_t i) const { return m_offset[i] > 0; }
    // phi_i at t from its variable, and back.
    double value(std::size_t i, double t, double s) const
    {
        return m_pinned[i] ? m_lowestBid + t + s : m_dist[i]->lower() + s;
    }
    double variable(std::size_t i, double t, double phi) const
    {
        return m_pinned[i] ? phi - (m_lowestBid + t) : phi - m_dist[i]->lower();
    }
    // phi_i - its lower end, without the rounding of phi_i.
    double above(std::size_t i, double t, double s) const
    {
        return m_pinned[i] ? (t - m_offset[i]) + s : s;
    }
    // phi_i - b, and its derivative in t from that of the variable.
    double gap(std::size_t i, double t, double s) const
    {
        return m_pinned[i] ? s : m_offset[i] - t + s;
    }
    double gapSlope(std::size_t i, double ds) const { return m_pinned[i] ? ds : ds - 1; }
    // Every group at its upper end.
    State top(double t) const;

    // Only the first size() components of y and dydt are read and written.
    bool derivative(double t, const State &y, State &dydt) override;
    void jacobian(double t, const State &y, std::vector<double> &dfdy, State &dfdt) override;
    // Every bidder's rate depends on the others' gaps only through S: d f/d y is
    //     diag(F_i/f_i R_i (F/f)'_i/(F/f)_i) + diag(F_i/f_i) (I - 1 w^T) diag(1/d_j^2),
    // w_j the bidders of group j over N - 1, so that 1 - sum w = -1/(N - 1).
    bool jacobianForm(JacobianForm &form) override;
    // Whether jacobianForm() gives the factors at all. Only the gaps of rounding size below a
    // ceiling need the direct solve; elsewhere the full factorisation's shorter steps serve
    // better (a lone bidder at a binding reserve ran out of work in the search for the
    // highest bid with the direct solve).
    void setDirectSolve(bool on) { m_direct = on; }
    bool directSolve() const { return m_direct; }
    // Three kinds of events: the next group starts to bid, where (upper end - b) S - 1 turns
    // non-negative; the last group to start stops again, where its value reaches its upper end;
    // and a bidding value passes a kink of its density (where the equations lose their
    // smoothness, which an extrapolation method pays for with tiny steps).
    double event(double t, const State &y) override;
    // After an event at (t, y): true when a group started to bid. A group that stops is put
    // back at its upper end.
    bool pass(double t, State &y);

    // The upper end of the next group to start bidding above the bid lowest bid + t (negative
    // below it); minus infinity where every group bids.
    double nextUpperEnd(double t) const
    {
        return m_entered < static_cast<int>(m_dist.size())
            ? m_dist[static_cast<std::size_t>(m_entered)]->upper() - (m_lowestBid + t)
            : -std::numeric_limits<double>::infinity();
    }

    // R_i of the last successful derivative() (0 for a group that does not bid there).
    const std::vector<double> &logRates() const { return m_rate; }

private:
    // phi - (lowest bid + t) with a single rounding. The bid itself rounds to the last digit of
    // the values, which a gap a hair wide cannot spare: where a strong bidder wins almost surely,
    // his rivals' gaps at the top are 1e-8 of values of 100, and a start at the top would keep
    // their gap only in steps of 1e-6 of it, while the highest bid goes on in steps a thousand
    // times finer. Neighbouring highest bids then start from the same state, and the states that
    // the shooting interpolates between them at its checkpoints belong to no trajectory: in a case
    // tried the restart set out 4e-7 of the values away from where the trajectory from the top
    // arrived, and revenue + payoffs missed the winner's value by 4.4e-8.
    double exactGap(double phi, double t) const
    {
        // phi - lowest bid, exactly: the sum and its rounding error (Knuth's two-sum).
        const double sum = phi - m_lowestBid;
        const double back = sum - phi;
        const double error = (phi - (sum - back)) - (m_lowestBid + back);
        return (sum - t) + error;
    }
    bool gaps(double t, const State &y);
    double entryGap(double t, const State &y);
    // Whether the last group to start bidding may stop again: not one of those that bid at the
    // top of every trajectory.
    bool canLeave() const { return m_entered > m_atTop; }
    void findKinks(double t, const State &y);

    static constexpr std::size_t kGroups = 6;
    // How far past its upper end the value of a group that stops again may go.
    static constexpr double kLeave = 1e-12;
    // A gap at the top narrower than this part of t is taken with a single rounding.
    static constexpr double kHair = 1e-6;

    std::vector<const Distribution *> m_dist;
    std::vector<int> m_count;
    std::array<char, kGroups>
        m_pinned {}; // lower end below the lowest bid: the variable is phi - b
    std::array<double, kGroups> m_offset {}; // lower end - lowest bid
    std::array<double, kGroups> m_ceiling {}; // upper end, and a hair for rounding
    double m_lowestBid;
    double m_valueScale;
    int m_entered = 0;
    int m_atTop = 0; // groups that bid at the top of every trajectory
    std::array<double, kGroups> m_kink {}; // the next kink below each value
    // The piece of each density that its value lay in where the kinks were last found: F/f is
    // taken from it until the next kink is passed, so that a step across the kink is smooth (and
    // succeeds) while the kink is located, rather than failing and shrinking towards it.
    std::array<std::size_t, kGroups> m_piece {};
    int m_bidders = 0; // in the entered groups
    std::array<double, kGroups> m_gap {}, m_inverse {}, m_factor {};
    std::vector<double> m_rate;
    JacobianForm m_form; // of the last jacobian()
    bool m_formed = false;
    bool m_direct = false;
};
