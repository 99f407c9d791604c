#include "equilibriumsolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

Equilibrium solve(std::vector<BidderGroup> groups, double reserve = 0, int points = 41)
{
    EquilibriumSolver::Options options;
    options.hasReserve = reserve != 0;
    options.reserve = reserve;
    options.points = points;
    return EquilibriumSolver(std::move(groups), options).solve();
}

// Symmetric bid b(v) = v - int_l^v F^(N-1) / F(v)^(N-1), by composite Simpson.
double symmetricBid(const Distribution &d, int n, double v)
{
    const double l = static_cast<double>(d.lower());
    const int steps = 4000;
    const double h = (v - l) / steps;
    double sum = 0;
    for (int k = 0; k <= steps; ++k) {
        const double w = (k == 0 || k == steps) ? 1 : (k % 2 ? 4 : 2);
        sum += w * std::pow(static_cast<double>(d.cdf(l + k * h)), n - 1);
    }
    return v - sum * h / 3 / std::pow(static_cast<double>(d.cdf(v)), n - 1);
}

struct ClosedFormCase
{
    std::string name;
    std::vector<BidderGroup> groups;
    double reserve;
    double highestBid;
    // Expected bid of group index g at value v.
    std::function<double(std::size_t g, double v)> bid;
};

std::vector<ClosedFormCase> closedFormCases()
{
    const auto uniform01 = Distribution::uniform(0, 1);
    const auto power = Distribution::powerLaw(0, 1, 2.5);
    return {
        {"TwoUniformWidths1And2",
         {{1, 1, Distribution::uniform(0, 1)}, {2, 1, Distribution::uniform(0, 2)}},
         0, 2.0 / 3,
         [](std::size_t g, double v) {
             // phi_i(b) = 2b/(1 + k_i b^2) solved for b.
             const double k = g == 0 ? 1 - 0.25 : 0.25 - 1;
             return std::fabs(k) < 1e-15 ? v / 2 : (1 - std::sqrt(1 - k * v * v)) / (k * v);
         }},
        {"SymmetricUniformThree",
         {{1, 3, uniform01}},
         0, 2.0 / 3,
         [](std::size_t, double v) { return 2 * v / 3; }},
        {"SymmetricUniformSplitInTwoGroups",
         {{1, 2, uniform01}, {2, 2, uniform01}},
         0, 0.75,
         [](std::size_t, double v) { return 0.75 * v; }},
        {"SymmetricUniformReserve",
         {{1, 4, uniform01}},
         0.3, 0.75 + std::pow(0.3, 4) / 4,
         [](std::size_t, double v) { return 0.75 * v + std::pow(0.3, 4) / (4 * std::pow(v, 3)); }},
        {"SymmetricPowerLaw",
         {{1, 3, power}},
         0, symmetricBid(power, 3, 1),
         [power](std::size_t, double v) { return symmetricBid(power, 3, v); }},
    };
}

class ClosedForm : public testing::TestWithParam<ClosedFormCase>
{
};

TEST_P(ClosedForm, bidsMatchWithin1e8)
{
    const ClosedFormCase &c = GetParam();
    const Equilibrium e = solve(c.groups, c.reserve);
    EXPECT_NEAR(e.highestBid, c.highestBid, 1e-10);
    for (std::size_t g = 0; g < e.groups.size(); ++g) {
        for (std::size_t k = 1; k < e.bids.size(); ++k) {
            const double v = e.groups[g].values[k];
            EXPECT_NEAR(e.bids[k], c.bid(g, v), 1e-8) << "group " << g << " value " << v;
        }
    }
    EXPECT_LT(e.maxGain, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Narvo, ClosedForm, testing::ValuesIn(closedFormCases()),
                         [](const auto &info) { return info.param.name; });

} // namespace
