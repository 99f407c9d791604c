/*
 * Tests the equilibrium solver for auctions where each bidder pays his own bid, with bidders in
 * groups that share a value distribution. The checks are: bids against closed forms; unchanged
 * results when a group is split, groups are permuted, or supports and reserve are shifted
 * together; win and no-sale chances that add to one; revenue plus payoffs that equal the winner's
 * value; and a brute-force search for a profitable deviation on the output grid. Further tests
 * cover the lowest-bid rules and the factored Jacobian of the bid equations.
 */
#include "bidequations.h"
#include "equilibriumsolver.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// A reserve of exactly zero switches the reserve off, so this helper cannot ask for a reserve at
// zero. The default of 41 points sets the size of the grid the results come back on.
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
    // Composite Simpson needs an even number of steps. With uniform [0, 1] and n = 3, the integral
    // is v^3/3 and F(v)^2 = v^2, so the bid is v - v/3 = 2v/3, as the three-bidder uniform case
    // expects.
    const int steps = 4000;
    const double h = (v - l) / steps;
    double sum = 0;
    for (int k = 0; k <= steps; ++k) {
        // Simpson weights run 1, 4, 2, 4, ..., 2, 4, 1, with odd k getting 4.
        const double w = (k == 0 || k == steps) ? 1 : (k % 2 ? 4 : 2);
        sum += w * std::pow(static_cast<double>(d.cdf(l + k * h)), n - 1);
    }
    // sum * h / 3 is the integral of F^(n-1) from the lower end to v. At v equal to the lower end,
    // both it and the divisor are zero.
    return v - sum * h / 3 / std::pow(static_cast<double>(d.cdf(v)), n - 1);
}

// One named case: the groups, the reserve, the expected highest bid and the expected bid function
// of each group.
struct ClosedFormCase
{
    std::string name;
    std::vector<BidderGroup> groups;
    double reserve;
    double highestBid;
    // Expected bid of group index g at value v.
    std::function<double(std::size_t g, double v)> bid;
    // Makes googletest print a case by its name instead of its bytes.
    friend void PrintTo(const ClosedFormCase &c, std::ostream *out) { *out << c.name; }
};

std::vector<ClosedFormCase> closedFormCases()
{
    // Shared by several cases below; the power law is also captured by value in the lambdas that
    // call symmetricBid.
    const auto uniform01 = Distribution::uniform(0, 1);
    const auto power = Distribution::powerLaw(0, 1, 2.5);
    return {
        {"TwoUniformWidths1And2",
         {{1, 1, Distribution::uniform(0, 1)}, {2, 1, Distribution::uniform(0, 2)}},
         0,
         2.0 / 3,
         [](std::size_t g, double v) {
             // phi_i(b) = 2b/(1 + k_i b^2) solved for b.
             const double k = g == 0 ? 1 - 0.25 : 0.25 - 1;
             // Check at the top of each support. For group 0, k = 0.75 and v = 1 give (1 -
             // 0.5)/0.75 = 2/3. For group 1, k = -0.75 and v = 2 give (1 - 2)/(-1.5) = 2/3. Both
             // reach the expected highest bid 2/3.
             return std::fabs(k) < 1e-15 ? v / 2 : (1 - std::sqrt(1 - k * v * v)) / (k * v);
         }},
        {"SymmetricUniformThree",
         {{1, 3, uniform01}},
         0,
         2.0 / 3,
         [](std::size_t, double v) { return 2 * v / 3; }},
        {"SymmetricUniformSplitInTwoGroups",
         {{1, 2, uniform01}, {2, 2, uniform01}},
         0,
         0.75,
         [](std::size_t, double v) { return 0.75 * v; }},
        {"SymmetricUniformReserve",
         {{1, 4, uniform01}},
         0.3,
         0.75 + std::pow(0.3, 4) / 4,
         [](std::size_t, double v) { return 0.75 * v + std::pow(0.3, 4) / (4 * std::pow(v, 3)); }},
        {"SymmetricPowerLaw",
         {{1, 3, power}},
         0,
         symmetricBid(power, 3, 1),
         [power](std::size_t, double v) { return symmetricBid(power, 3, v); }},
        // The same bidders split over several groups, their supports shifted together: the bids
        // shift with them.
        {"SymmetricUniformSplitOverThreeGroupsShifted",
         {{1, 1, Distribution::uniform(2.5, 3.5)},
          {4, 2, Distribution::uniform(2.5, 3.5)},
          {6, 1, Distribution::uniform(2.5, 3.5)}},
         0,
         2.5 + 0.75,
         [](std::size_t, double v) { return 2.5 + 0.75 * (v - 2.5); }},
        {"SymmetricUniformSplitWithReserveShifted",
         {{2, 2, Distribution::uniform(1, 2)}, {3, 2, Distribution::uniform(1, 2)}},
         1.3,
         1 + 0.75 + std::pow(0.3, 4) / 4,
         [](std::size_t, double v) {
             // Moving the support [1, 2] to [0, 1] also moves the reserve 1.3 to 0.3, the
             // unshifted reserve case.
             const double x = v - 1;
             // At the reserve, x = 0.3 gives 1 + 0.225 + 0.0081/0.108 = 1 + 0.225 + 0.075 = 1.3,
             // so the lowest type bids exactly the reserve.
             return 1 + 0.75 * x + std::pow(0.3, 4) / (4 * std::pow(x, 3));
         }},
        {"SymmetricPowerLawSplitOverTwoGroupsShifted",
         {{1, 1, Distribution::powerLaw(10, 11, 2.5)}, {2, 2, Distribution::powerLaw(10, 11, 2.5)}},
         0,
         10 + symmetricBid(power, 3, 1),
         [power](std::size_t, double v) { return 10 + symmetricBid(power, 3, v - 10); }},
        // A density infinite at the shared lower end: the chance that both bids lie below t
        // falls only like t^0.2, and a tenth of it is left below the deepest restart.
        {"SymmetricPowerLawInfiniteDensityAtTheLowestBid",
         {{2, 2, Distribution::powerLaw(0, 24, 0.1)}},
         0,
         24 * 0.1 / 1.1,
         [](std::size_t, double v) { return v * 0.1 / 1.1; }},
    };
}

class ClosedForm : public testing::TestWithParam<ClosedFormCase>
{
};

// The highest bid is held to 1e-10 and each grid bid to 1e-8.
TEST_P(ClosedForm, bidsMatchWithin1e8)
{
    const ClosedFormCase &c = GetParam();
    const Equilibrium e = solve(c.groups, c.reserve);
    EXPECT_NEAR(e.highestBid, c.highestBid, 1e-10);
    for (std::size_t g = 0; g < e.groups.size(); ++g) {
        // k starts at 1 because at the lowest grid value the closed forms divide zero by zero, for
        // example k * v with v = 0 in the two-uniform case.
        for (std::size_t k = 1; k < e.bids.size(); ++k) {
            // The bid grid is shared by all groups: values[k] is the value at which group g bids
            // bids[k].
            const double v = e.groups[g].values[k];
            EXPECT_NEAR(e.bids[k], c.bid(g, v), 1e-8) << "group " << g << " value " << v;
        }
    }
    // maxGain is the solver's own measure of how much a type could gain by deviating.
    EXPECT_LT(e.maxGain, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Narvo, ClosedForm, testing::ValuesIn(closedFormCases()),
                         [](const auto &info) { return info.param.name; });

} // namespace

namespace {

// Three groups mixing uniform and power-law families with different supports. shift moves every
// support by the same amount, for the shifting test.
std::vector<BidderGroup> asymmetricGroups(double shift = 0)
{
    return {{1, 1, Distribution::uniform(0.2 + shift, 1.2 + shift)},
            {2, 2, Distribution::powerLaw(0 + shift, 1 + shift, 1.5)},
            {3, 1, Distribution::uniform(0 + shift, 1.6 + shift)}};
}

// winProbability is per bidder, so it is scaled by the group's bidder count. A total of one means
// exactly one winner, or no sale.
double probabilitySum(const Equilibrium &e)
{
    double sum = e.noSaleProbability;
    for (const GroupOutcome &g : e.groups)
        sum += g.bidders * g.winProbability;
    return sum;
}

TEST(Invariance, splittingASymmetricGroupKeepsBidsAndRevenue)
{
    // Four bidders on [0, 1] with reserve 0.2, once as one group and once as groups of one and
    // three. Every grid value of each part must match the whole.
    const Equilibrium whole = solve({{1, 4, Distribution::uniform(0, 1)}}, 0.2);
    const Equilibrium split
        = solve({{1, 1, Distribution::uniform(0, 1)}, {2, 3, Distribution::uniform(0, 1)}}, 0.2);
    EXPECT_NEAR(whole.highestBid, split.highestBid, 1e-10);
    EXPECT_NEAR(whole.revenue, split.revenue, 1e-10);
    for (std::size_t k = 0; k < whole.bids.size(); ++k) {
        EXPECT_NEAR(whole.groups[0].values[k], split.groups[0].values[k], 1e-9);
        EXPECT_NEAR(whole.groups[0].values[k], split.groups[1].values[k], 1e-9);
    }
}

TEST(Invariance, permutingGroupsPermutesResults)
{
    auto groups = asymmetricGroups();
    const Equilibrium a = solve(groups);
    // Groups 0 and 2 trade places while group 1 stays at index 1, so its win chance is compared
    // directly.
    std::swap(groups[0], groups[2]);
    const Equilibrium b = solve(groups);
    EXPECT_NEAR(a.highestBid, b.highestBid, 1e-12);
    EXPECT_NEAR(a.revenue, b.revenue, 1e-10);
    for (std::size_t k = 0; k < a.bids.size(); ++k)
        EXPECT_NEAR(a.groups[0].values[k], b.groups[2].values[k], 1e-9);
    EXPECT_NEAR(a.groups[1].winProbability, b.groups[1].winProbability, 1e-10);
}

TEST(Invariance, shiftingSupportsAndReserveShiftsBids)
{
    const double shift = 3.25;
    const Equilibrium a = solve(asymmetricGroups(), 0.4);
    const Equilibrium b = solve(asymmetricGroups(shift), 0.4 + shift);
    EXPECT_NEAR(a.highestBid + shift, b.highestBid, 1e-10);
    EXPECT_NEAR(a.lowestBid + shift, b.lowestBid, 1e-12);
    // Every payment rises by the shift, but only when a sale happens, so revenue rises by shift
    // times the chance of a sale.
    EXPECT_NEAR(a.revenue + shift * (1 - a.noSaleProbability), b.revenue, 1e-9);
    for (std::size_t g = 0; g < a.groups.size(); ++g) {
        EXPECT_NEAR(a.groups[g].winProbability, b.groups[g].winProbability, 1e-9);
        for (std::size_t k = 0; k < a.bids.size(); ++k)
            EXPECT_NEAR(a.groups[g].values[k] + shift, b.groups[g].values[k], 1e-8);
    }
}

// The largest gain any type on the output grid could make by bidding another bid of the grid
// instead of his own, computed from the bid functions alone: a type v of group g who bids b
// wins with probability prod_j F_j(phi_j(b))^M_j / F_g(phi_g(b)).
double largestGainFromDeviating(const std::vector<BidderGroup> &groups, const Equilibrium &e)
{
    // The check works on the solver's grid alone: bids[n], and for each group the value that bids
    // it.
    const std::size_t points = e.bids.size();
    double worst = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // A group the solver gives no values is skipped here, and at 209 it is also left out of
        // every rival product.
        if (e.groups[g].values.empty())
            continue;
        std::vector<double> chance(points);
        for (std::size_t n = 0; n < points; ++n) {
            // The product is summed in logs, so many bidders, as in the thirty-per-group case, do
            // not underflow before the exponent is taken.
            double log = 0;
            for (std::size_t j = 0; j < groups.size(); ++j) {
                // The own group has one rival fewer, which is the division by F_g in the formula
                // above.
                const int rivals = groups[j].bidders - (j == g ? 1 : 0);
                if (rivals > 0 && !e.groups[j].values.empty())
                    log += rivals * std::log(groups[j].distribution.cdf(e.groups[j].values[n]));
            }
            // chance[n] is the chance that a bidder of group g wins by bidding bids[n], with ties
            // ignored.
            chance[n] = std::exp(log);
        }
        // Grid bids above the group's own highest bid have no type of that group, so only the
        // types up to it are tested.
        for (std::size_t k = 0; k < points && e.bids[k] <= e.groups[g].highestBid; ++k) {
            const double v = e.groups[g].values[k];
            const double own = (v - e.bids[k]) * chance[k];
            for (std::size_t n = 0; n < points; ++n)
                worst = std::max(worst, (v - e.bids[n]) * chance[n] - own);
        }
    }
    return worst;
}

struct AccountingCase
{
    std::string name;
    std::vector<BidderGroup> groups;
    double reserve;
    friend void PrintTo(const AccountingCase &c, std::ostream *out) { *out << c.name; }
};

class Accounting : public testing::TestWithParam<AccountingCase>
{
};

TEST_P(Accounting, probabilitiesAndMoneyAddUpAndNoTypeGainsByDeviating)
{
    const AccountingCase &c = GetParam();
    // The deviations are checked on the output grid: the full hundred bids.
    const Equilibrium e = solve(c.groups, c.reserve, 100);
    EXPECT_NEAR(probabilitySum(e), 1, 1e-9);
    // The payoffs come from the envelope theorem, so this holds only at an equilibrium.
    double payoffs = 0;
    for (const GroupOutcome &g : e.groups)
        payoffs += g.bidders * g.expectedPayoff;
    // The winner's value is split between the seller's revenue and the bidders' payoffs, so the
    // two must add up to it.
    EXPECT_NEAR(e.revenue + payoffs, e.winnerValue, 1e-8);
    EXPECT_LT(e.accountingGap, 1e-8);
    EXPECT_LT(largestGainFromDeviating(c.groups, e), 1e-6);
    EXPECT_LT(e.maxGain, 1e-6);
    // Efficiency cannot exceed the chance of a sale; the 1e-9 absorbs rounding.
    EXPECT_LE(e.efficiency, 1 - e.noSaleProbability + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Narvo, Accounting,
    testing::Values(AccountingCase {"AsymmetricMixedFamilies", asymmetricGroups(), 0},
                    AccountingCase {"AsymmetricWithReserve", asymmetricGroups(), 0.5},
                    AccountingCase {"StrongBidderHigherLowerEnd",
                                    {{1, 1, Distribution::uniform(0.5, 1.5)},
                                     {2, 2, Distribution::uniform(0, 1)}},
                                    0},
                    AccountingCase {"GroupHeldBelowCommonHighestBid",
                                    {{1, 2, Distribution::uniform(0, 1)},
                                     {2, 2, Distribution::uniform(0, 2.5)}},
                                    0},
                    AccountingCase {"TruncatedNormals",
                                    {{1, 1, Distribution::truncatedNormal(0, 1, 0.4, 0.05)},
                                     {2, 2, Distribution::truncatedNormal(0, 1, 0.6, 0.1)}},
                                    0},
                    AccountingCase {"ConcentratedTruncatedNormals",
                                    {{1, 2, Distribution::truncatedNormal(0, 1, 0.5, 0.01)},
                                     {2, 1, Distribution::truncatedNormal(0, 1, 0.4, 0.01)}},
                                    0},
                    AccountingCase {"SteepPowerLaws",
                                    {{1, 2, Distribution::powerLaw(0, 1, 20)},
                                     {2, 1, Distribution::powerLaw(0, 1.5, 10)}},
                                    0},
                    AccountingCase {"ThirtyBiddersInEachOfTwoGroups",
                                    {{1, 30, Distribution::uniform(0, 1)},
                                     {2, 30, Distribution::uniform(0, 1.5)}},
                                    0},
                    AccountingCase {
                        "TabulatedDensity",
                        {{1, 2, Distribution::tabulated(0, 1, {{0, 0}, {0.5, 2}, {1, 1}})},
                         {2, 1, Distribution::uniform(0, 1.2)}},
                        0}),
    [](const auto &info) { return info.param.name; });

TEST(LowestBid, strongBidderBidsTheMaximiserOfHisPayoff)
{
    const Equilibrium e
        = solve({{1, 1, Distribution::uniform(1.5, 2.5)}, {2, 2, Distribution::uniform(0, 1.4)}});
    // (1.5 - b) b^2 has derivative 3b(1 - b), which is zero at b = 1, inside the weak bidders'
    // support [0, 1.4].
    EXPECT_EQ(e.rule, LowestBidRule::StrongBidder);
    // maximise (1.5 - b) (b/1.4)^2: b = 1.
    EXPECT_NEAR(e.lowestBid, 1.0, 1e-12);
}

TEST(LowestBid, singleBidderWithReserveBidsTheReserve)
{
    const Equilibrium e = solve({{1, 1, Distribution::uniform(0, 1)}}, 0.25);
    // With no rival, the lone bidder wins at the reserve whenever he bids, so his lowest and
    // highest bids coincide.
    EXPECT_DOUBLE_EQ(e.lowestBid, 0.25);
    EXPECT_DOUBLE_EQ(e.highestBid, 0.25);
    // He buys only when his value is at least 0.25, with chance 0.75, and pays 0.25 each time.
    EXPECT_NEAR(e.revenue, 0.25 * 0.75, 1e-12);
    EXPECT_NEAR(probabilitySum(e), 1, 1e-12);
}

TEST(LowestBid, reserveAboveEveryValueMeansNoSale)
{
    // The reserve 1.5 lies above every value in [0, 1], so no type bids.
    const Equilibrium e = solve({{1, 3, Distribution::uniform(0, 1)}}, 1.5);
    EXPECT_EQ(e.rule, LowestBidRule::NoBidder);
    EXPECT_DOUBLE_EQ(e.noSaleProbability, 1);
    EXPECT_DOUBLE_EQ(e.revenue, 0);
}

TEST(Tolerance, aCoarseToleranceOnTheHighestBidStillTracesTheWholeEquilibrium)
{
    // Two uniform bidders on [0, 1] and [0, 2]: highest bid 2/3.
    EquilibriumSolver::Options options;
    // Only the highest bid is allowed an error of 1e-3; the accounting gap and the deviation check
    // below keep their tight bounds.
    options.bidTolerance = 1e-3;
    options.points = 100;
    const std::vector<BidderGroup> groups
        = {{1, 1, Distribution::uniform(0, 1)}, {2, 1, Distribution::uniform(0, 2)}};
    const Equilibrium e = EquilibriumSolver(groups, options).solve();
    EXPECT_NEAR(e.highestBid, 2.0 / 3, 1e-3);
    EXPECT_LT(e.accountingGap, 1e-8);
    EXPECT_LT(largestGainFromDeviating(groups, e), 1e-6);
}

// The bidders' equations give their Jacobian in factors too, for the integrator's direct solve:
// rebuilt from them, it must be the full Jacobian, at random points with gaps from far apart
// down to the rounding of the bids, and 1 - sum w must be what the factors say.
TEST(BidEquationsJacobian, factorsRebuildTheFullJacobian)
{
    // A fixed seed makes the 200 random points the same on every run.
    std::mt19937_64 random(8080);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 200; ++n) {
        // Between two and five groups per point.
        const std::size_t k = 2 + random() % 4;
        std::vector<Distribution> groups;
        std::vector<int> counts;
        for (std::size_t i = 0; i < k; ++i) {
            // Upper ends are 100, 95, 90, 85 and 80, all above the largest t of 60.
            const double upper = 100 - 5 * static_cast<double>(i);
            groups.push_back(i % 2 == 0 ? Distribution::uniform(10, upper)
                                        : Distribution::truncatedNormal(5, upper, 40, 300));
            counts.push_back(1 + static_cast<int>(random() % 4));
        }
        // groups is filled before any address is taken, so no reallocation can move the
        // distributions the pointers refer to.
        std::vector<const Distribution *> pointers;
        for (const Distribution &d : groups)
            pointers.push_back(&d);
        BidEquations equations(pointers, counts, 20, 100);
        equations.setDirectSolve(true);
        // t is drawn from [30, 60).
        const double t = 30 + 30 * unit(random); // every value below every upper end
        SemiImplicitExtrapolation::State y(k);
        for (std::size_t i = 0; i < k; ++i)
            y[i] = std::pow(10.0, -15 + 16 * unit(random)); // the gap phi - b
        equations.start(t, y, static_cast<int>(k));
        std::vector<double> dfdy;
        SemiImplicitExtrapolation::State dfdt;
        equations.jacobian(t, y, dfdy, dfdt);
        SemiImplicitExtrapolation::JacobianForm form;
        ASSERT_TRUE(equations.jacobianForm(form)) << "point " << n;
        double sum = 0;
        for (std::size_t j = 0; j < k; ++j)
            sum += form.w[j];
        // The deficit must be 1 - sum w computed directly, to 1e-15, because with tiny gaps the
        // sum of w can lie very close to one.
        EXPECT_NEAR(form.deficit, 1 - sum, 1e-15) << "point " << n;
        for (std::size_t i = 0; i < k; ++i) {
            for (std::size_t j = 0; j < k; ++j) {
                // Entry (i, j) is g_i (delta_ij - w_j) s_j, plus sigma_i on the diagonal: a
                // rank-one correction of a diagonal.
                const double rebuilt = form.g[i] * ((i == j ? 1 : 0) - form.w[j]) * form.s[j]
                    + (i == j ? form.sigma[i] : 0);
                // The tolerance is relative to each entry; the 1e-300 keeps an entry that is
                // exactly zero from needing an exact match.
                EXPECT_NEAR(rebuilt, dfdy[i * k + j], 1e-12 * std::fabs(dfdy[i * k + j]) + 1e-300)
                    << "point " << n << ", row " << i << ", column " << j;
            }
        }
    }
}

} // namespace
