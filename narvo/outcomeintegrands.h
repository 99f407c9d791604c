#pragma once

#include "distribution.h"

#include <vector>

// What the bid functions imply, as integrals over the bid b of the groups that can win. With
// H_i = F_i(phi_i(b)) and G = prod_j H_j^M_j, a bidder of group i who bids b wins with probability
// G/H_i. Per group i (k groups, per bidder):
//   win(i)     = integral of G d ln H_i
//   payment(i) = integral of b G d ln H_i
//   envelope(i)= integral of (1 - H_i) G/H_i dphi_i, the payoff above the lowest type's by the
//                envelope theorem, so that "revenue + payoffs = winner's value" tests the
//                equilibrium
// then the winner's value, integral of sum_i M_i phi_i G d ln H_i, and the probability that the
// highest value wins, the same with G replaced by the chance that all others' values lie below
// phi_i. Layout: win (k), payment (k), envelope (k), value, efficiency.
class OutcomeIntegrands
{
public:
    OutcomeIntegrands(std::vector<const Distribution *> distributions, std::vector<int> counts,
                      double lowestBid);

    std::size_t size() const { return 3 * m_dist.size() + 2; }

    // At bid lowest bid + t, where the values phi_i lie above_i above the lower ends (given
    // apart, as they keep digits that phi_i loses): rate_i = d ln H_i/db (0 for a group that
    // does not bid there) and slope_i = dphi_i/db. Writes size() values to out.
    void evaluate(double t, const std::vector<double> &phi, const std::vector<double> &above,
                  const std::vector<double> &rate, const std::vector<double> &slope, double *out);

    // G/H_i from the logarithms of the H_j, finite where H_i = 0.
    double beatOthers(std::size_t i, const std::vector<double> &logH) const;
    // ln H_j of the last evaluate().
    const std::vector<double> &logChances() const { return m_logH; }

private:
    std::vector<const Distribution *> m_dist;
    std::vector<int> m_count;
    double m_lowestBid;
    std::vector<double> m_logH;
};
