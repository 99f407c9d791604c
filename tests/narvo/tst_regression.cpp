#include "narvorun.h"
#include "narvotestsupport.h"
#include "randomauction.h"
#include "resultcheck.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>

namespace {

struct FormerFault
{
    std::string name;
    std::string indDat;
    std::string denfDat;
    // More to hold of the result.
    std::function<void(const ResultCheck &result)> more;
    friend void PrintTo(const FormerFault &c, std::ostream *out) { *out << c.name; }
};

class FormerlyWrongOrRefused : public testing::TestWithParam<FormerFault>
{
};

// Groups 1 and 2, of the given upper end, reach above the lowest bid 0.5 with a chance of 1e-19.
std::string almostNeverAboveTheLowestBid(const std::string &upperEnd)
{
    return upperEnd + ", 0.2, 0.2496, 0.000787, 0, 3\n" + upperEnd
        + ", 0.2, 0.2564, 0.000718, 0, 3\n"
          "1.35, 0.45, 0.08785, 2.24, 0, 5\n1.45, 0.15, 1.123, 6.72, 0, 3\n"
          "1.05, 0.2, 1.314, 1.56, 0, 4\n0.55, 0.5, 0.4757, 1.65e-05, 0, 4\n"
          "0, 5E-7, 0\n3, 59, 0\n0, 0, 0\n";
}

TEST_P(FormerlyWrongOrRefused, nowGetsAnEquilibriumItsFilesBearOut)
{
    const FormerFault &c = GetParam();
    TemporaryFolder folder;
    folder.write("Ind.dat", c.indDat);
    if (!c.denfDat.empty())
        folder.write("Denf.dat", c.denfDat);
    std::ostringstream console;
    ASSERT_EQ(NarvoRun(folder.path(), console).run(), NarvoRun::Done) << console.str();
    const ResultCheck check
        = checkResults(AuctionCase::fromFiles(c.indDat, c.denfDat), folder.path());
    std::string failures;
    for (const std::string &failure : check.failures)
        failures += failure + "\n";
    EXPECT_TRUE(check.passed()) << failures;
    c.more(check);
}

INSTANTIATE_TEST_SUITE_P(
    Narvo, FormerlyWrongOrRefused,
    testing::Values(
        FormerFault {"GroupBelowTheOthersBidsReportedWithTheCommonHighestBid",
                     "1, 0, 0, 0, 0, 1\n2, 0.8, 0, 0, 0, 5\n2, 0, 0, 0, 0, 4\n"
                     "2, 0.9, 0, 0, 0, 3\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0\n1, 10, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // Group 1's values end at 1: it tops out below that.
                         EXPECT_LT(result.groupHighestBids[0], 1.0);
                         EXPECT_GT(result.groupHighestBids[0], 0.9);
                         EXPECT_GT(result.highestBid, 1.5);
                     }},
        FormerFault {"ToleranceOnTheHighestBidWreckedTheResult",
                     "1, 0, 0, 0, 0, 1\n2, 0.6, 0, 0, 0, 2\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 1E-6, 0\n1, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // As at tolerance 0.
                         EXPECT_NEAR(result.groupHighestBids[0], 0.8861643, 1e-5);
                     }},
        FormerFault {"ToleranceWithAReserveGaveARevenueAboveEveryValue",
                     "0, 0, 0, 0, 0, 0\n2, 0, 1, 0, 0, 4\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n1.34, 1, 2, 0, 0, 3\n0, 0, 0, 0, 0, 0\n"
                     "1.04, 1E-4, 0\n2, 2, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &result) { EXPECT_LT(result.revenue, 2.0); }},
        FormerFault {"OrdinaryInputRefusedAsStalled",
                     "0.864,0,0,0,0,2\n2,0.86,0,0,0,2\n0,0,0,0,0,0\n0,0,0,0,0,0\n"
                     "2,0,0,0,0,1\n0,0,0,0,0,0\n0,0,0\n1,0,0\n0,0,0\n",
                     "", [](const ResultCheck &) {}},
        FormerFault {"DensityTableWhoseTotalUnderflows",
                     "1E-30, 0, 0, 0, 0, 2\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0\n4, 0, 0\n0, 0, 0\n",
                     "2\n0 1E-300\n1E-30 1E-300\n",
                     [](const ResultCheck &result) {
                         // Two bidders, uniform on [0, 1e-30]: they bid half their
                         // value.
                         EXPECT_NEAR(result.highestBid, 5e-31, 1e-40);
                     }},
        // The step across the density's kink at 1.970091 met the tolerance by luck,
        // shorter ones that still crossed it did not, and the event was taken at the
        // long step's end, 1e-3 past the kink: the win probabilities lost 5.5e-9.
        FormerFault {
            "StepAcrossADensityKinkTakenAsWhereTheKinkLies",
            "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n2.35, 1.3, 0, 0, 0, 2\n"
            "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
            "0, 0, 0\n4, 0, 0\n0, 0, 0\n",
            "5\n1.018263 0.87\n1.779944 1.1\n1.906777 2.2\n1.970091 1.2\n"
            "2.35 2.4\n",
            [](const ResultCheck &result) { EXPECT_NEAR(result.highestBid, 1.907307, 2e-6); }},
        // Four alike bidders of a truncated normal whose mass lies just above the
        // reserve 101.7 bid within 5e-4 of it, all 62 bids within five units of
        // their seventh digit: the check of the files took the written bids as
        // exact and called the right win probability, (1 - F(101.7)^4)/4, wrong.
        FormerFault {"BidsWithinTheirWrittenDigitsCalledAWrongResult",
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "101.25, 100.05, 100.4, 0.0212, 0, 1\n"
                     "100.8, 100.55, 100.7, 0.0054, 0, 1\n"
                     "103.6, 101.6, 100.8, 0.0181, 0, 4\n"
                     "101.7, 0, 0\n3, 62, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 101.7005, 1e-4);
                         EXPECT_NEAR(result.revenue, 3.27874, 1e-5);
                     }},
        // Group 1's density at its upper end 2.1 is e^-57 of its peak: from the top,
        // its values fall through the part of no mass in a layer of next to no
        // width, which the first step could not follow: every trajectory started
        // above 0.2057 stalled at once, read as too high, and the shooting ran out
        // of work on the contradicting verdicts.
        FormerFault {
            "DensityAllButVanishingAtTheTopStalledEveryStart",
            "2.1, 0.5, -0.07634, 0.0419, 0, 2\n"
            "1.85, 0.5, 0.9092, 0.132, 0, 4\n"
            "1.95, 1.85, 1.952, 0.0128, 0, 2\n"
            "1.2, 0.2, 0.7529, 2.04, 0, 1\n"
            "2.1, 1.85, 2.198, 0.0301, 0, 4\n"
            "2.3, 0.5, 1.667, 0.014, 0, 1\n"
            "0, 0, 0\n3, 82, 0\n0, 0, 0\n",
            "", [](const ResultCheck &result) { EXPECT_NEAR(result.highestBid, 2.061653, 1e-5); }},
        FormerFault {
            "DensityAllButVanishingWhereAGroupEntersStalled",
            "1.95, 0.15, 0.07474, 0.0159, 0, 3\n"
            "0.45, 0.2, 0.2304, 0.00388, 0, 3\n"
            "1.95, 0.15, 1.515, 0.0461, 0, 1\n"
            "1.95, 0.5, 1.821, 0.623, 0, 5\n"
            "2.6, 1.95, 1.745, 0.0184, 0, 1\n"
            "1.75, 1.55, 1.709, 0.00324, 0, 4\n"
            "0, 0, 0\n3, 100, 0\n0, 0, 0\n",
            "", [](const ResultCheck &result) { EXPECT_NEAR(result.highestBid, 1.9095, 1e-4); }},
        // Groups 4 and 5 have next to no density above 20: their values fell through that part
        // so fast that the early verdict took it for a run into the diagonal, and every
        // trajectory near the root counted as too high.
        FormerFault {
            "FallThroughAnEmptyPartTakenForTheDiagonal",
            "45, 9, 11.14, 315, 0, 2\n41, 9, 56.92, 36.7, 0, 5\n0, 0, 0, 0, 0, 0\n"
            "30, 9, 2.042, 2.66, 0, 3\n48, 13, 2.286, 5.39, 0, 3\n"
            "78, 41, 92.14, 2.92e+03, 0, 1\n0, 1E-10, 0\n3, 95, 0\n0, 0, 0\n",
            "", [](const ResultCheck &result) { EXPECT_NEAR(result.highestBid, 42.57442, 1e-4); }},
        // A step of half the range across the kink at 76.95645 met its tolerance, no
        // shorter one did, and its end was taken although the density there was still
        // the one above the kink, continued: revenue and payoffs parted by 1e-3 and the
        // self-check refused the result.
        FormerFault {
            "LongStepAcrossAKinkTakenWhereNoShorterOneLocatedIt",
            "53, 33, 0, 0, 0, 4\n33, 21, 0, 0, 0, 1\n73, 33, 0, 0, 0, 5\n"
            "92, 73, 0, 0, 0, 2\n49, 21, 0, 0, 0, 5\n68, 40, 0, 0, 0, 1\n"
            "0, 0, 0\n4, 85, 0\n0, 0, 0\n",
            "6\n33 0.28\n40.63878 2.5\n45.25563 1.9\n45.7142 1.7\n"
            "51.55439 0.24\n53 0.45\n6\n21 1.8\n22.62054 2\n22.75878 2.9\n"
            "24.44014 2.5\n30.31674 2.7\n33 0.44\n4\n24.84894 1.8\n"
            "37.9613 0.38\n52.58596 2.1\n73 1.5\n3\n72.96132 0.17\n"
            "76.95645 1.9\n94.27278 1.2\n2\n21 0\n49 2.9\n5\n37.64404 1.2\n"
            "41.81444 1.1\n45.14752 0.28\n60.14715 3\n68 0.56\n",
            [](const ResultCheck &result) { EXPECT_NEAR(result.highestBid, 82.75626, 2e-5); }},
        // Two symmetric bidders, F(v) = (v/24)^0.32 (group 5 has no bidders): the restarts
        // crept on near the lowest bid, each a hair below the last, and the fill's power was
        // fitted to two points a few parts in a million apart. With 2e-6 of the chance below
        // them, the win probabilities summed to 1 - 3.5e-7 and the result was refused.
        FormerFault {"FillFittedToTwoPointsAHairApart",
                     "0, 0, 0, 0, 0, 0\n24, 0, 0.32, 0, 0, 2\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n0.942, -0.85, -0.392, 0.872, 7, 0\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0\n2, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // Each bids v 0.32/1.32.
                         EXPECT_NEAR(result.highestBid, 24 * 0.32 / 1.32, 1e-6);
                     }},
        // Truncated normals whose densities all but vanish at their upper ends: ln F taken as
        // ln(F/f) + ln f there, where F is within rounding of 1, left 1 - F to the rounding of
        // the terms; times the steep slopes of the bid functions near the top, that noise kept
        // the final sweep's steps shrinking for minutes.
        FormerFault {
            "OneMinusFLostInRoundingNearTheTopStalledTheSweep",
            "1.2, 0.8, 1.061, 0.00248, 0, 5\n2.4, 0.8, 1.954, 0.176, 0, 3\n"
            "0, 0, 0, 0, 0, 0\n1.6, 0.95, 1.266, 0.0128, 0, 4\n"
            "2.55, 0.8, 0.1595, 0.0203, 0, 3\n-0.109, 2.22, 0.897, -0.305, 7, 0\n"
            "0.9, 0, 0\n3, 61, 0\n0, 0, 0\n",
            "", [](const ResultCheck &result) { EXPECT_NEAR(result.highestBid, 2.035977, 2e-6); }},
        // The linear solves of the integrator's steps applied the row interchanges out of
        // order: wherever the stiffness called for more than one, the steps solved a wrong
        // system. Every trajectory then spent its work crawling through the stiff stretch near
        // the lowest bid, and after 8 s the shooting gave up ...
        FormerFault {"RowInterchangesAppliedOutOfOrderExhaustedTheWork",
                     "0.35, 0.25, 0.2197, 0.00514, 0, 4\n2.35, 1.7, 1.631, 0.00252, 0, 4\n"
                     "2.3, 1.25, 0.7359, 0.0161, 0, 4\n0, 0, 0, 0, 0, 0\n"
                     "2.3, 0.9, 2.754, 6.05, 0, 5\n2.95, 2.3, 2.976, 1.07, 0, 1\n"
                     "1.05, 5E-10, 0\n3, 57, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // ... or, here, the trajectories that did reach the lowest bid parted the revenue and
        // the payoffs by 2.4e-4, and the self-check refused the result.
        FormerFault {"RowInterchangesAppliedOutOfOrderPartedTheAccounts",
                     "1.1, 0.1, 0.06661, 0.0201, 0, 1\n-0.139, 0.942, -0.81, -0.961, 7, 0\n"
                     "1.95, 1.1, 1.082, 0.00548, 0, 1\n2.75, 1.8, 2.036, 3.12, 0, 2\n"
                     "3.6, 1.8, 3.842, 0.675, 0, 2\n1.1, 0.7, 1.008, 0.00573, 0, 1\n"
                     "1.55, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // ... or, here, bracketed the highest bid at 1.8133: trajectories from highest bids up
        // to 1.94 spent their whole work at once and were taken as too high.
        FormerFault {"RowInterchangesAppliedOutOfOrderBracketedTooLow",
                     "1.5, 0.75, 0.6881, 0.00957, 0, 1\n1.9, 1.75, 1.749, 9.59e-05, 0, 5\n"
                     "0, 0, 0, 0, 0, 0\n3.65, 1.75, 3.557, 3.37, 0, 1\n0, 0, 0, 0, 0, 0\n"
                     "2.7, 1.25, 0.7518, 0.161, 0, 2\n0, 0, 0\n3, 14, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &result) { EXPECT_GT(result.highestBid, 1.88); }},
        // ... or, with four bidders of one group entering next to the lowest bid, were refused
        // after 11 s.
        FormerFault {"RowInterchangesAppliedOutOfOrderRanOutOfWorkWhereAGroupEnters",
                     "84, 76, 76.97, 0.867, 0, 1\n0, 0, 0, 0, 0, 0\n83, 76, 81.99, 0.357, 0, 4\n"
                     "102, 75, 92.39, 19.5, 0, 2\n102, 76, 107.5, 202, 0, 2\n"
                     "-0.875, 2.5, 0.333, -0.6, 7, 0\n0, 5E-11, 0\n3, 39, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // A trajectory whose top group came within 2e-3 of t of closing its gap was taken as
        // too high, though the group that starts to bid just below would have turned it back:
        // the bisection closed in on a highest bid of 39.4122, too low, where the trajectories
        // part before the first checkpoint, and ran out of work.
        FormerFault {"NearMissOfTheDiagonalTakenForARunIntoIt",
                     "22, 7, 10.53, 28.3, 0, 4\n27, 5, 1.125, 6.89, 0, 1\n"
                     "42, 26, 46.22, 345, 0, 4\n17, 5, 11.47, 186, 0, 2\n"
                     "38, 25, 43.56, 4.44, 0, 5\n25, 5, -2.853, 2.8, 0, 1\n"
                     "0, 1E-7, 0\n3, 0, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &result) { EXPECT_GT(result.highestBid, 39.415); }},
        FormerFault {"NearMissOfTheDiagonalTakenForARunIntoItBetweenNarrowNormals",
                     "4.05, 3.75, 3.851, 0.00108, 0, 4\n5.35, 4.05, 3.538, 0.00727, 0, 3\n"
                     "-0.267, 2.06, 0.602, 0.946, 7, 0\n-0.238, 1.91, 0.881, -0.679, 7, 0\n"
                     "3.75, 3.55, 3.838, 0.000198, 0, 3\n4.05, 3.7, 3.818, 0.0198, 0, 4\n"
                     "0, 5E-10, 0\n3, 66, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // The single bidder of group 4 bids within 3e-5 of the reserve whatever his value, so
        // the fitted part next to the lowest bid carries 94 % of the chances; its quadrature,
        // off by 3e-8 of each panel for so flat a power, left the sums 2.3e-8 short of 1.
        FormerFault {"FlatFitNextToTheReserveIntegratedTooCoarsely",
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n102.75, 100.9, 101.1, 0.0224, 0, 4\n"
                     "102.75, 100.7, 103, 0.338, 0, 1\n0, 0, 0, 0, 0, 0\n"
                     "0.991, 2.2, -0.0606, 0.229, 7, 0\n101.75, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // The one bidder of group 5, whose density all but vanishes at his lower end, has next
        // to no chance of bidding low, so the restarts stopped at 1 % of the bid range; but his
        // payoff there still grows at the others' chance, and the fitted part got it wrong by
        // 1.6e-7: revenue and payoffs missed the winner's value.
        FormerFault {"StrongBiddersPayoffLeftToTheFit",
                     "2, 0, 2.8, 0, 0, 5\n0, 0, 0, 0, 0, 0\n2.55, 1.1, 5.8, 0, 0, 1\n"
                     "3.2, 1.55, 0.47, 0, 0, 3\n3.5, 1.95, 9.1, 0, 0, 1\n"
                     "1.95, 0, 0.57, 0, 0, 3\n0, 1E-7, 0\n2, 0, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // The one bidder of group 1 bids lowest at group 5's upper end, 0.045, a kink of his
        // rivals' chance: his value then comes down to his lower end only like t^0.085, still
        // 0.0009 above it 3e-11 above the lowest bid. The fitted part's integrals stopped at
        // 1.5e-30, 2e-5 above it, and his payoff lost the rest: revenue and payoffs missed the
        // winner's value by 1.1e-5.
        FormerFault {"StrongBiddersPayoffCutShortWhereHisValueFallsSlowly",
                     "0.06, 0.0525, 7.9, 0, 0, 1\n0, 0, 0, 0, 0, 0\n0.04, 0.035, 3.1, 0, 0, 2\n"
                     "0, 0, 0, 0, 0, 0\n0.045, 0, 5.1, 0, 0, 4\n0.065, 0.0225, 0.27, 0, 0, 4\n"
                     "0, 0, 0\n2, 39, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // The one bidder of group 1 bids lowest at group 4's upper end, 1.7, and his density
        // rises 357-fold per unit of value at his lower end (19 standard deviations below his
        // mean). The final sweep kept its own value of his, which left the shooting's by 2e-7
        // within one halving of the bid distance and came 2,300 times too close to his lower
        // end at the bottom: revenue and payoffs missed the winner's value by 2.7e-6.
        FormerFault {"StrongBiddersValueLeftToTheSweepDriftsAway",
                     "2.55, 1.75, 2.783, 0.00289, 0, 1\n0, 0, 0, 0, 0, 0\n"
                     "2.55, 1.2, 2.738, 0.0871, 0, 1\n1.7, 1.55, 1.662, 0.00639, 0, 5\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n1.05, 0, 0\n3, 88, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // The same drift where the one bidder of group 2 bids lowest inside the others' supports,
        // at 2.2273: his density at his lower end lies 17 standard deviations below its mean.
        // Revenue and payoffs missed the winner's value by 9.3e-8.
        FormerFault {
            "StrongBiddersValueLeftToTheSweepDriftsAwayAtAnInteriorLowestBid",
            "0, 0, 0, 0, 0, 0\n3.65, 2.25, 4.281, 0.0146, 0, 1\n"
            "2.25, 1.8, 1.938, 0.0273, 0, 5\n0, 0, 0, 0, 0, 0\n"
            "3.35, 1.5, 4.103, 0.0467, 0, 1\n0, 0, 0, 0, 0, 0\n0, 0, 0\n3, 0, 0\n0, 0, 0\n",
            "", [](const ResultCheck &) {}},
        // F/f of a normal whose mean is the lower end lost all but its first term: the accounts
        // failed the check. Two half-normals (sigma 0.1; the cut at 1 is 1e-23 of the mass).
        FormerFault {"TruncatedNormalWithItsMeanAtTheLowerEndRefused",
                     "1, 0, 0, 0.01, 0, 2\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         const double pi = std::numbers::pi;
                         // The top bids the rival's mean value; the seller gets the lower value.
                         EXPECT_NEAR(result.highestBid, 0.1 * std::sqrt(2 / pi), 1e-9);
                         EXPECT_NEAR(result.revenue,
                                     0.1 * std::sqrt(2.0) * (2 - std::sqrt(2.0)) / std::sqrt(pi),
                                     1e-9);
                     }},
        // A strong bidder against one weak one, 11 points a line: one step of the sweep took
        // the strong bidder's distance above his lower end from 1e-5 to 1e-9 and lost 2e-9 of
        // the chances, with 100 points the grid kept the steps short.
        FormerFault {"SweepStepAcrossTheStrongBiddersFallLostChances",
                     "0, 0, 0, 0, 0, 0\n2.5, 0.65, 0, 0, 0, 1\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n-0.274, -0.189, -0.684, -0.395, 7, 0\n"
                     "2.9, 1.65, 0, 0, 0, 1\n0, 0, 0\n1, 11, 0\n0, 0, 0\n",
                     "", [](const ResultCheck &) {}},
        // Groups 1 and 2 reach above the lowest bid with a chance of 1e-19: where they
        // start to bid their F/f is 1e24, and the shooting could not follow their values down
        // to the lowest bid; the fill then lost 4e-8 of the accounts.
        FormerFault {"GroupsAlmostNeverAboveTheLowestBidBrokeTheAccounts",
                     almostNeverAboveTheLowestBid("0.55"), "",
                     [](const ResultCheck &result) {
                         // As without groups 1 and 2, which start with group 6, whose highest
                         // type follows the same condition there.
                         EXPECT_NEAR(result.highestBid, 1.24685393376, 1e-9);
                         EXPECT_EQ(result.groupHighestBids[0], result.groupHighestBids[5]);
                         EXPECT_EQ(result.groupHighestBids[1], result.groupHighestBids[5]);
                     }},
        FormerFault {"GroupsAlmostNeverAboveTheLowestBidWithAnUpperEndOfTheirOwn",
                     almostNeverAboveTheLowestBid("0.56"), "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1.24685393376, 1e-9);
                         EXPECT_GT(result.groupHighestBids[0], result.groupHighestBids[5]);
                         EXPECT_LT(result.groupHighestBids[0], 0.56);
                     }},
        // Values above the reserve are 10 to 18 standard deviations above the mean, too rare
        // for double precision to hold: every bid is the reserve to within rounding, and no
        // trajectory could be started between them.
        FormerFault {"ValuesAboveTheReserveTooRareToTraceRefused",
                     "2.45, 0.65, 0.261, 0.0369, 0, 2\n0, 0, 0, 0, 0, 0\n"
                     "-0.159, 0.211, -0.327, 0.962, 7, 0\n0, 0, 0, 0, 0, 0\n"
                     "0.206, 1.01, 0.159, -0.887, 7, 0\n0, 0, 0, 0, 0, 0\n"
                     "2.25, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_EQ(result.highestBid, 2.25);
                         // Each of the two has a chance of 9.3326e-24 above the reserve (the
                         // normal's tails, by erfc), and pays the reserve when he wins.
                         EXPECT_NEAR(result.revenue, 2 * 2.25 * 9.3326e-24, 1e-27);
                     }},
        FormerFault {"ValuesAboveTheReserveTooRareToTraceRefusedFarOutInTheTail",
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0.577, 2.54, -0.318, -0.178, 7, 0\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n103.6, 101.95, 101.2, 0.0119, 0, 2\n"
                     "103.2, 0, 0\n3, 81, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_EQ(result.highestBid, 103.2);
                         EXPECT_EQ(result.groupHighestBids[5], 103.2);
                     }},
        // Values above the reserve 7.4 standard deviations out: their chance (2.7e-13) keeps
        // the highest bid within 1e-12 of the reserve, closer than the shooting resolves, and
        // every start was too high.
        FormerFault {"HighestBidCloserToTheReserveThanTheShootingResolvesRefused",
                     "10, 0, 0, 1, 0, 2\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "7.4, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_EQ(result.highestBid, 7.4);
                         // Each of the two sells at the reserve when his value alone is above
                         // it: the normal's tail over its half above the mean, by erfc.
                         const double above = std::erfc(7.4 / std::sqrt(2.0)) / 2 / 0.5;
                         EXPECT_NEAR(result.revenue / (2 * 7.4 * above), 1, 1e-6);
                     }},
        FormerFault {
            "HighestBidCloserToTheReserveThanTheShootingResolvesRefusedInThreeGroups",
            "6.4585, 3.7164, 4.0732, 0.05407, 0, 2\n6.2123, 4.0404, 4.0732, 0.05407, 0, 2\n"
            "6.3850, 4.4711, 4.0732, 0.05407, 0, 3\n0, 0, 0, 0, 0, 0\n"
            "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n5.8974, 0, 0\n3, 0, 0\n0, 0, 0\n",
            "", [](const ResultCheck &result) { EXPECT_EQ(result.highestBid, 5.8974); }},
        FormerFault {"ValuesAboveTheReserveTooRareToTraceRefusedInTwoGroups",
                     "103.6, 101.95, 101.2, 0.0119, 0, 2\n104, 100, 100, 0.1, 0, 1\n"
                     "1.5, 0.5, 1, 0.2, 0, 3\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n103.2, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_EQ(result.groupHighestBids[0], 103.2);
                         EXPECT_EQ(result.groupHighestBids[1], 103.2);
                     }},
        // The strong bidder (power 7.5 on [1.55, 2.9]) wins almost surely: the five rivals'
        // top type, at 1.55, bids within 1.4e-9 of its value. A start given by its bid kept the
        // rival's gap only to parts in 1e7, and the two starts one rounding apart that bracket
        // the highest bid parted at once.
        FormerFault {"HighestBidAHairBelowTheCeilingTooUnstable",
                     "0, 0, 0, 0, 0, 0\n0.487, 2.8, -0.601, -0.429, 7, 0\n2.9, 1.55, 7.5, 0, 0, 1\n"
                     "0, 0, 0, 0, 0, 0\n1.45, 1.35, 0.22, 0, 0, 3\n1.55, 1.35, 0.76, 0, 0, 5\n"
                     "0, 5E-10, 0\n2, 57, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_LT(result.highestBid, 1.55);
                         EXPECT_GT(result.highestBid, 1.55 - 1e-7);
                         // He pays about the rivals' top value, and they do not reach 1.55.
                         EXPECT_LT(result.revenue, 1.55);
                         EXPECT_GT(result.revenue, 1.55 - 1e-6);
                     }},
        // Group 2's values fall from its upper end, 6.9 standard deviations out, through a
        // part that holds 4.6e-5 of its chance: read as a run into the diagonal by every tight
        // trajectory while the loose ones passed it, the search for the highest bid overturned
        // its own verdicts until it ran out of work.
        FormerFault {
            "FallThroughAFarTailReadAsARunIntoTheDiagonal",
            "0, 0, 0, 0, 0, 0\n5.3, 3.7, 2.968, 0.114, 0, 2\n4.95, 3.7, 3.196, 0.00848, 0, 5\n"
            "4.6, 3.7, 4.538, 1.1, 0, 4\n0, 0, 0, 0, 0, 0\n4.75, 3.7, 5.219, 0.0212, 0, 1\n"
            "0, 0, 0\n3, 11, 0\n0, 0, 0\n",
            "",
            [](const ResultCheck &result) {
                // As found with 11 to 100 points a line.
                EXPECT_NEAR(result.highestBid, 4.566564, 1e-6);
            }},
        // The same with 3 points a line: the traced part had to cover only half the range, the
        // fitted power the rest, and the accounts failed by 7e-5, closer checkpoints or not.
        FormerFault {
            "FewPointsLeftHalfTheRangeToTheFit",
            "0, 0, 0, 0, 0, 0\n5.3, 3.7, 2.968, 0.114, 0, 2\n4.95, 3.7, 3.196, 0.00848, 0, 5\n"
            "4.6, 3.7, 4.538, 1.1, 0, 4\n0, 0, 0, 0, 0, 0\n4.75, 3.7, 5.219, 0.0212, 0, 1\n"
            "0, 0, 0\n3, 3, 0\n0, 0, 0\n",
            "",
            [](const ResultCheck &result) {
                EXPECT_NEAR(result.highestBid, 4.566564, 1e-6);
                EXPECT_NEAR(result.revenue, 4.537136, 1e-6);
            }},
        // Group 5's four bidders (mean 0.263 above their upper end 0.255, sd 0.00147) share
        // the lowest bid 0.235 with group 2, yet lie below 0.2479 with a chance of 1e-16: their
        // f/F there set everyone's incentives in a layer the shooting could not follow, and the
        // fitted power left below it held 3% of all bids; the accounts failed by 7e-4.
        FormerFault {"GroupPackedAgainstItsUpperEndFailedTheAccounts",
                     "0.1775, 0.1675, 0.173, 1.14e-06, 0, 3\n0.2825, 0.235, 0.2803, 0.00585, 0, 4\n"
                     "0.2525, 0.165, 0.1537, 4.99e-05, 0, 4\n0, 0, 0, 0, 0, 0\n"
                     "0.255, 0.235, 0.263, 2.17e-06, 0, 4\n0.265, 0.23, 0.2359, 1.21e-05, 0, 3\n"
                     "0, 0, 0\n3, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // As with group 5 cut off at 0.247, 0.2475 or 0.248.
                         EXPECT_NEAR(result.highestBid, 0.271454222518, 1e-10);
                         EXPECT_NEAR(result.revenue, 0.265183117677, 1e-10);
                     }},
        // The same kind of group, with group 6 ending at 0.541913, below the point 0.5427 under
        // which group 5's values are rarer than 1e-16: group 6 bids only where nobody wins.
        FormerFault {
            "GroupEndingWhereAPackedGroupIsTooRareFailedTheProbabilities",
            "0, 0, 0, 0, 0, 0\n0.61708, 0.508765, 0.5968, 0.00243, 0, 4\n0, 0, 0, 0, 0, 0\n"
            "0, 0, 0, 0, 0, 0\n0.555592, 0.508765, 0.574281, 8.605e-06, 0, 4\n"
            "0.541913, 0.499264, 0.5186, 0.000117, 0, 3\n0, 0, 0\n3, 100, 0\n0, 0, 0\n",
            "",
            [](const ResultCheck &result) {
                // As with group 5 cut off at 0.542 or 0.5426, where group 6 never wins.
                EXPECT_NEAR(result.highestBid, 0.597206810309, 1e-10);
                EXPECT_NEAR(result.revenue, 0.585356882004, 1e-10);
                EXPECT_EQ(result.groupHighestBids[5], 0.541913);
            }},
        // Both bidders share the lower end, where group 1's density is small and group 5's
        // large: the traced part stopped where all bids lay below with a chance of 6e-10, but
        // group 1's lowest values still won there one time in a hundred, and the fitted power,
        // a few parts in a thousand off, put the accounts 2e-11 (1.2 times their allowance)
        // out. Refused.
        FormerFault {
            "FitDecidedAPayoffWhereRivalsBidLow",
            "0.00235, 0.0006, 0.002664, 1.9e-07, 0, 1\n0.24, 2.26, -0.47, 0.823, 7, 0\n"
            "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0.00155, 0.0006, 0.0001832, 3.94e-08, 0, 1\n"
            "0, 0, 0, 0, 0, 0\n0, 1E-2, 0\n3, 48, 0\n0, 0, 0\n",
            "",
            [](const ResultCheck &result) {
                // A thousandth of those of the same auction with every value a thousand times
                // larger.
                EXPECT_NEAR(result.highestBid, 0.000853798493091, 1e-12);
                EXPECT_NEAR(result.revenue, 0.000818641433443, 1e-12);
            }},
        // A reserve of 0.5 that groups 2 and 6 (seven bidders) pass with a chance of 3e-4 in
        // all: group 4's bidder, above it almost surely, bids within 1e-10 of it with values up
        // to 1.4, and wins there whatever he bids in that part unless a rival bids there too.
        // The search for the highest bid counted his chance and payoff there as the fitted
        // power's, so only the depth limit could end it, and it ran out of work first.
        FormerFault {"LoneBidderNextToTheReserveCountedAsTheFits",
                     "0, 0, 0, 0, 0, 0\n0.95, 0.3, 0.1209, 0.00557, 0, 4\n0, 0, 0, 0, 0, 0\n"
                     "1.55, 0.45, 1.883, 0.0955, 0, 1\n0, 0, 0, 0, 0, 0\n"
                     "0.8, 0.05, -0.2274, 0.0303, 0, 3\n0.5, 0, 0\n3, 15, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.5009247344, 1e-9);
                         // He pays about the reserve, and almost surely sells.
                         EXPECT_GT(result.revenue, 0.5);
                         EXPECT_LT(result.revenue, 0.50002);
                     }},
        // Group 5's bidder lies above group 6's upper end 102.1 but with a chance of 1e-7, so
        // group 6's top type bids within 1e-9 of it. Group 6's lower end is the lowest bid, and
        // its variable, the value's distance from there, kept that gap only to parts in 3e7:
        // the bisection again on the gap itself was never tried, and the two highest bids one
        // rounding apart parted at once.
        FormerFault {"RivalAtTheLowestBidLostItsGapAHairBelowTheCeiling",
                     "101.65, 100.4, 101.7, 0.0315, 0, 3\n101.25, 100.3, 100.5, 0.382, 0, 1\n"
                     "100.6, 100.05, 100.7, 0.157, 0, 1\n100.6, 100.4, 100.5, 0.00151, 0, 4\n"
                     "103.15, 101.65, 103.6, 0.0693, 0, 1\n102.1, 101.95, 102.1, 0.000477, 0, 5\n"
                     "0, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_LT(result.highestBid, 102.1);
                         EXPECT_GT(result.highestBid, 102.1 - 1e-8);
                         // Group 5 wins almost surely and pays about group 6's top value.
                         EXPECT_LT(result.revenue, 102.1);
                         EXPECT_GT(result.revenue, 102.1 - 1e-7);
                     }},
        // The one bidder whose lower end 0.235 lies above the others' bids 0.2144187, where
        // his payoff against their distribution functions is largest; group 3's density has a
        // knot at 0.2145021, where it falls from 2.6 to 0.84 and rises again. The traced part
        // stopped at values 0.2145328, above the knot, and the fitted power below it went on as
        // if the density did not bend: his lowest type would have gained 1.5e-7 by bidding
        // 0.2144768. Refused.
        FormerFault {"FitBentThroughAKnotOfARivalsDensity",
                     "0.2875, 0.235, 0, 0, 0, 1\n0.2425, 0.155, 0, 0, 0, 2\n"
                     "0.2425, 0.185, 0, 0, 0, 1\n0.553, -0.636, -0.814, 0.988, 7, 0\n"
                     "-0.796, 0.617, 0.583, -0.0717, 7, 0\n-0.674, 1.15, 0.614, 0.102, 7, 0\n"
                     "0.16, 0, 0\n4, 0, 0\n0, 0, 0\n",
                     "4\n0.2237132 1.3\n0.2605367 1.7\n0.2727129 2.3\n0.2977324 0.53\n"
                     "2\n0.1472761 2.4\n0.2473344 1.7\n"
                     "5\n0.1835176 0.96\n0.2020103 2\n0.2134669 2.6\n0.2145021 0.84\n"
                     "0.2508432 1.1\n",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.2373908, 1e-6);
                         EXPECT_NEAR(result.revenue, 0.2324008, 1e-6);
                     }},
        // The one bidder of group 2 bids lowest at group 6's upper end 0.00185, and his only
        // rivals above it, group 4's three, lie there with a chance of 1.2e-10 each: he
        // wins almost surely, and almost all his types bid within a hair of the lowest bid
        // (his chance to bid below lowest bid + t falls like t^(6e-8)). The fitted power
        // took his value down to his lower end like t^0.05 over the lowest 2.5e-15 of the
        // bids, so group 4's lowest types there met him where he should not bid: one would
        // have gained 1.2e-8 by bidding more. Refused.
        FormerFault {"StrongBiddersFallLeftToTheFitWhereHisRivalsAlmostNeverBidAbove",
                     "0.0017, 0.0009, 0.001269, 3.13e-09, 0, 5\n"
                     "0.003, 0.002, 0.003353, 1.51e-08, 0, 1\n"
                     "0.0017, 0.00015, 0.001959, 1.06e-06, 0, 1\n"
                     "0.0022, 0.00165, 0.00148, 2.43e-09, 0, 3\n"
                     "0, 0, 0, 0, 0, 0\n0.00185, 0.0017, 0.001832, 7.79e-08, 0, 1\n"
                     "0.0003, 0, 0\n3, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // Group 4's chance above the lowest bid, from its normal's tails.
                         const double sd = std::sqrt(2.43e-9);
                         const auto tail = [sd](double v) {
                             return std::erfc((v - 0.00148) / (sd * std::sqrt(2.0)));
                         };
                         const double above
                             = (tail(0.00185) - tail(0.0022)) / (tail(0.00165) - tail(0.0022));
                         // His top type could bid the lowest bid and lose only where some
                         // rival's value lies above it: the highest bid lies at most that
                         // chance of his top value's distance above the lowest bid (to
                         // within the shooting's tolerance, 1e-13 of the values' spread).
                         // Nor can his payoff rise from his lowest type's by more than the
                         // rise of his value: it lies at least that chance of his lowest
                         // value's distance above it.
                         const double rise = result.highestBid - 0.00185;
                         EXPECT_LE(rise, 3 * above * (0.003 - 0.00185) + 1e-13 * 0.00285);
                         EXPECT_GE(rise, 3 * above * (0.002 - 0.00185));
                         // Nearly every sale is his, at about the lowest bid.
                         EXPECT_NEAR(result.revenue, 0.00185, 1e-12);
                     }},
        // Group 2's one bidder passes the reserve 1.25 with a chance of 0.3, group 1's two with a
        // chance of 1.7e-9 each: his values up to near his upper end 1.55 bid within a hair of
        // the reserve, his chance to bid below it + t falling like t^(3e-8). The fitted power
        // took his gap down like t^0.05 at least, so his value fell from 1.55 to 1.544 across
        // the lowest bids, and group 1's lowest types there would have gained 6.8e-7 by bidding
        // more. Refused, at the tolerance asked for and at full accuracy.
        FormerFault {"LoneBiddersValuesFellToTheReserveInTheFitWhereHisRivalsRarelyPassIt",
                     "2.1, 0.35, -0.4795, 0.0591, 0, 2\n1.55, 0.6, 1.004, 0.704, 0, 1\n"
                     "0.365, -0.48, -0.0799, 0.6, 7, 0\n-0.868, 2.87, 0.679, 0.599, 7, 0\n"
                     "0.574, 1.98, -0.524, 0.947, 7, 0\n-0.479, -0.00503, 0.1, -0.483, 7, 0\n"
                     "1.25, 5E-2, 0\n3, 63, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // Each group's chance below the reserve, from its normal's tails.
                         const auto below = [](double mean, double variance, double lower,
                                               double upper) {
                             const double scale = std::sqrt(2 * variance);
                             const auto tail = [mean, scale](double v) {
                                 return std::erfc((v - mean) / scale);
                             };
                             return 1 - (tail(1.25) - tail(upper)) / (tail(lower) - tail(upper));
                         };
                         const double weakAbove = 1 - below(-0.4795, 0.0591, 0.35, 2.1);
                         const double loneBelow = below(1.004, 0.704, 0.6, 1.55);
                         // His first-order condition, (value - bid) 2 dF1/F1 = d(bid), with his
                         // value all but 1.55 over the bids above the reserve: group 1's values
                         // above it spread the highest bid 2 (1.55 - 1.25) times their chance
                         // above the reserve.
                         EXPECT_NEAR(result.highestBid - 1.25, 2 * 0.3 * weakAbove, 1e-11);
                         // Every sale is at about the reserve.
                         const double sold = 1 - loneBelow * (1 - weakAbove) * (1 - weakAbove);
                         EXPECT_NEAR(result.revenue, 1.25 * sold, 1e-10);
                     }},
        // Groups 2, 4 and 6 end at 2.25, 0.0225 above the lowest bid, and start to bid just
        // below it, where group 5's gap closes in on the diagonal until they do. Every
        // trajectory was judged too high there as the gap collapsed, so the restarts stopped
        // 0.024 above the lowest bid and the three groups' start was left to the fitted power,
        // with 1.3 % of the chance: the win probabilities and no sale added up to 1 - 3.7e-9.
        // Refused.
        // Group 2's output point 53 lies 4.3e-5 above a knot of its table, and its value written
        // to seven digits is the knot itself: the density there is right, but the check took
        // the slope across the knot for the value's rounding, not the steeper side's.
        FormerFault {"DensityWrittenBesideAKnotOfItsTableReadAsWrong",
                     "0, 0, 0, 0, 0, 0\n102.25, 100.9, 0, 0, 0, 5\n103.5, 101.95, 0, 0, 0, 2\n"
                     "103.5, 101.7, 0, 0, 0, 1\n102, 101.4, 0, 0, 0, 5\n102.35, 101.4, 0, 0, 0, 3\n"
                     "101.4, 0, 0\n4, 93, 0\n0, 0, 0\n",
                     "3\n100.9 0\n101.663 1.9\n102.6039 1.7\n3\n101.8198 1.8\n"
                     "102.5821 2.5\n103.8347 0.24\n6\n101.4923 1.3\n101.8348 1.4\n101.9517 0.88\n"
                     "102.2446 0.33\n102.394 0.47\n103.8741 1.8\n4\n101.3077 0.64\n101.4935 2.1\n"
                     "101.5573 2.9\n102.0788 1.4\n3\n101.2219 2.3\n102.2899 0.35\n102.5739 0.89\n",
                     [](const ResultCheck &) {}},
        // Four narrow normals packed against their ends: with the full factorisation of I - hJ
        // every trial of the search for the highest bid crawled until the search ran out of
        // work. Refused.
        FormerFault {"FullFactorisationRanTheSearchOutOfWork",
                     "2, 1.4, 1.109, 0.0335, 0, 3\n2.25, 1.4, 1.624, 0.00425, 0, 5\n"
                     "2.25, 1.95, 1.823, 0.000901, 0, 5\n1.85, 1.4, 1.936, 0.0102, 0, 4\n"
                     "0, 0, 0, 0, 0, 0\n2.5, 0.8, 1.625, 0.356, 0, 4\n0, 0, 0\n3, 47, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 2.111702, 1e-6);
                     }},
        // Group 3's values lie almost all at its upper end, a hair above the lowest bid, where
        // the others almost surely bid higher: its win probability came out -7.6e-12, the
        // error of its integral, and the check refused the result.
        FormerFault {"GroupAlmostNeverWinningCameOutARoundingBelowZero",
                     "0.00255, 0.0008, 0.001454, 1.33e-07, 0, 5\n0, 0, 0, 0, 0, 0\n"
                     "0.0009, 0.0008, 0.0009449, 2.41e-10, 0, 4\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0, 0, 0, 0\n0.00165, 0.00085, 0.00136, 1.86e-08, 0, 4\n0, 0, 0\n"
                     "3, 97, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.001843913, 1e-9);
                         EXPECT_NEAR(result.revenue, 0.001671163, 1e-9);
                     }},
        // Groups whose upper end is 0 and who top out below the common highest bid: from their
        // highest bid up, their values were the bid plus the gap, which rounds to 1e-15 around
        // 0, so that the lines rose above the support, fell, and did not end at the upper end.
        FormerFault {"ValuesAtAnUpperEndOfZeroRoseAboveIt",
                     "0, 0, 0, 0, 0, 0\n1.3, -0.3, -0.3631, 0.276, 0, 5\n"
                     "-0.794, -0.646, -0.224, 0.344, 7, 0\n0, 0, 0, 0, 0, 0\n"
                     "0, -1, 0.2731, 0.118, 0, 5\n0, -1, -1.371, 0.0207, 0, 3\n-1, 0, 0\n"
                     "3, 49, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.4298567, 1e-7);
                         EXPECT_NEAR(result.groupHighestBids[4], -0.02724891, 1e-8);
                     }},
        // Group 6 on [0.75, 2.75] lies 10 to 15 deviations above its mean above the lowest bid:
        // it best-replies, and its types from 2.355 up bid the common highest bid. That bid,
        // taken back from the difference of the highest and the lowest bid, came out a digit
        // above the last bid of the lines, and the line ended at 2.355 instead of the upper end.
        FormerFault {"FaintGroupsLineEndedShortOfItsUpperEndAtTheCommonHighestBid",
                     "1.35, 0.75, 0.5439, 0.0189, 0, 4\n2.25, 1.5, 2.127, 0.00415, 0, 5\n"
                     "1.35, 1.15, 1.356, 0.00115, 0, 4\n2.4, 1.85, 2.215, 0.133, 0, 3\n"
                     "0.5, 0.25, 0.1611, 0.0243, 0, 5\n2.75, 0.75, -0.1877, 0.038, 0, 4\n"
                     "1.5, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 2.26538100694, 1e-9);
                         EXPECT_NEAR(result.groupHighestBids[5], 2.265381, 1e-6);
                     }},
        FormerFault {"ValuesAtAnUpperEndOfZeroFellBelowIt",
                     "0, -0.0275, 0.37, 0, 0, 5\n0, 0, 0, 0, 0, 0\n0.02, -0.0225, 6.6, 0, 0, 4\n"
                     "0, 0, 0, 0, 0, 0\n0.664, 1.38, -0.488, -0.76, 7, 0\n"
                     "-0.0225, -0.0425, 2.2, 0, 0, 1\n0, 0, 0\n2, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.01795673, 1e-8);
                         EXPECT_NEAR(result.groupHighestBids[0], -0.0007664078, 1e-10);
                     }},
        // A loose verdict wrong in the last digits of the bracket on the highest bid (with loose
        // trials down to 1e-8 of the range): the end it made is reversed when shot certainly,
        // and steps out. Each step out took the trace of the end before it for its bracket's,
        // inherited its verdict, and so went on to the end of the range, where the search gave
        // up.
        FormerFault {"ReversedEndSteppedOutOnItsOldTrace",
                     "250, 150, 0, 0, 0, 5\n1200, 600, 0, 0, 0, 5\n1600, 900, 0, 0, 0, 4\n"
                     "1400, 1200, 0, 0, 0, 1\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 1E-11, 0\n"
                     "1, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1442.520863, 1e-6);
                     }},
        FormerFault {"ReversedEndSteppedOutOnItsOldTraceAmongPowerLaws",
                     "102, 100.25, 5.6, 0, 0, 1\n101.15, 101, 0.6, 0, 0, 1\n"
                     "101.05, 100.5, 0.82, 0, 0, 5\n-0.376, -0.0819, 0.959, 0.0878, 7, 0\n"
                     "101, 100.85, 0.23, 0, 0, 3\n0.873, 2.83, 0.53, -0.781, 7, 0\n0, 1E-6, 0\n"
                     "2, 81, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // The tolerance on the highest bid is 1e-6.
                         EXPECT_NEAR(result.highestBid, 101.140476, 2e-6);
                     }},
        FormerFault {"GroupsStartingToBidWhereAGapClosesTakenForARunIntoTheDiagonal",
                     "3, 2.25, 4.9, 0, 0, 1\n2.25, 0.25, 2.3, 0, 0, 1\n1.85, 0.75, 1.1, 0, 0, 1\n"
                     "2.25, 1.85, 3.6, 0, 0, 4\n3, 1.9, 0.42, 0, 0, 1\n2.25, 1.05, 4.6, 0, 0, 1\n"
                     "1.3, 0, 0\n2, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // Groups of one upper end start to bid together, below it.
                         EXPECT_LT(result.groupHighestBids[1], 2.25);
                         EXPECT_EQ(result.groupHighestBids[3], result.groupHighestBids[1]);
                         EXPECT_EQ(result.groupHighestBids[5], result.groupHighestBids[1]);
                         EXPECT_NEAR(result.highestBid, 2.500519, 1e-6);
                     }},
        // A group whose upper end lies far out in its normal's tail starts at the top and falls
        // through that tail (5e-4 of its chance) at once, until the next group starts to bid and
        // turns its gap back. The watch on collapsing gaps read that fall as a run into the
        // diagonal or not depending on where the steps ended, in the game cut below a group
        // packed against its upper end as in the whole one: trajectories started just above
        // the root died a hair below their start, the root moved with every refinement of the
        // checkpoints, and the ends of the bracket turned over. Refused; two groups bid here.
        FormerFault {"FallThroughAFarTailReadAsARunIntoTheDiagonalInTheCutGame",
                     "0.0175, -0.0075, -0.003853, 0.000427, 0, 2\n"
                     "0.06, 0.0475, 0.06466, 1.01e-05, 0, 3\n"
                     "0.0975, 0.0175, 0.03387, 6.6e-05, 0, 3\n0, 0, 0, 0, 0, 0\n"
                     "-0.035, -0.0425, -0.03291, 5.74e-06, 0, 3\n"
                     "0.035, -0.03, 0.04321, 4.27e-05, 0, 5\n"
                     "0, 5E-11, 0\n3, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.05924817077, 1e-10);
                         EXPECT_NEAR(result.revenue, 0.05876960786, 1e-9);
                     }},
        // The same fall from the top, where the group cut off shares its upper end with
        // another that starts to bid with it.
        FormerFault {"FallThroughAFarTailReadAsARunIntoTheDiagonalInTheCutGameSharedUpperEnd",
                     "2.45, 0.8, 1.443, 0.28, 0, 3\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "2.45, 1.6, 2.74, 0.00731, 0, 3\n2.8, 0.8, 0.03122, 0.451, 0, 3\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 2.439032225, 1e-8);
                         EXPECT_NEAR(result.revenue, 2.431384513, 1e-8);
                     }},
        // And with four groups below the falling one, each starting to bid in turn.
        FormerFault {"FallThroughAFarTailReadAsARunIntoTheDiagonalInTheCutGameFiveGroups",
                     "0.0025, 0.00165, 0.002652, 9.13e-09, 0, 4\n"
                     "0.00225, 0.0014, 0.002046, 2.35e-06, 0, 1\n"
                     "0.0036, 0.00165, 0.001188, 1.28e-07, 0, 3\n"
                     "0.00145, 0.00105, 0.0008821, 5.04e-09, 0, 2\n"
                     "0.0021, 0.00025, 0.002328, 8.67e-07, 0, 2\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.002485411632, 1e-11);
                         EXPECT_NEAR(result.revenue, 0.002474532986, 1e-11);
                     }},
        // Group 4's bidder, whose lower end 2 lies above all others', sets the lowest bid 1.95,
        // the upper end of groups 2 and 5; his only rival above it, group 3, reaches there 11
        // standard deviations above its mean (a chance of 1e-28). The chance that all values
        // lie below the lowest bid is nil, as all his lie above it, so nothing told beforehand
        // that the highest bid lies within the rounding of the lowest: every trajectory down to
        // the deepest checkpoint started too high. Refused.
        FormerFault {"RivalsAboveAStrongBiddersLowestBidOnlyInAFarTail",
                     "1.5, 1.4, 1.443, 0.000263, 0, 1\n1.95, 1.3, 2.222, 0.00413, 0, 4\n"
                     "2, 1.7, 1.66, 0.000677, 0, 5\n2.95, 2, 2.566, 0.561, 0, 1\n"
                     "1.95, 1.85, 1.992, 0.0385, 0, 5\n1.75, 1.3, 1.594, 0.124, 0, 5\n"
                     "0, 0, 0\n3, 81, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         // He bids it whatever his value, and wins all but surely.
                         EXPECT_EQ(result.highestBid, 1.95);
                         EXPECT_NEAR(result.revenue, 1.95, 1e-12);
                     }},
        // Group 3's values above 38 lie 4 standard deviations above its mean: its F/f of 7600
        // holds them to S as if by a stiff spring, and every step of a tight trajectory
        // converged in the same low column at a length of 1e-4 of t. Those trajectories crawled
        // through their whole work and were read as started too high, until the search for the
        // highest bid ran out of work. Refused.
        FormerFault {"TightTrajectoriesCrawlingAtALowOrderWhereAFarTailHoldsValuesToS",
                     "0, 0, 0, 0, 0, 0\n41, 39, 39.27, 0.0841, 0, 1\n42, 19, 12.65, 40.6, 0, 4\n"
                     "0, 0, 0, 0, 0, 0\n41, 25, 33.9, 39.7, 0, 4\n56, 25, 24.55, 1.99e+03, 0, 1\n"
                     "0, 5E-8, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 39.76281653, 1e-7);
                         EXPECT_NEAR(result.revenue, 38.75838293, 1e-7);
                     }},
        // Group 5's bidder, whose lower end is the others' upper end 2500, wins almost surely:
        // the highest bid lies 1.6e-16 below 2500, under the rounding of the bid, and just
        // below it his value falls through all his mass while the rivals' gaps stay about
        // 1e-16. Those gaps gave I - hJ entries of 1e15, whose factorisation lost the identity's
        // digits: each trajectory there crawled through 240k evaluations and the search ran out
        // of work. Solved directly, the final sweep's absolute tolerance on those gaps then let
        // them drift, and his win probability came out 1 + 9e-11. Refused.
        FormerFault {"RivalsGapsOfRoundingSizeBelowTheCeilingUnderAStrongBiddersFall",
                     "2500, 750, 2510, 2.31e+04, 0, 4\n2500, 850, 2607, 1.76e+05, 0, 5\n"
                     "0, 0, 0, 0, 0, 0\n0.311, -0.532, -0.792, 0.473, 7, 0\n"
                     "4450, 2500, 3916, 2.45e+04, 0, 1\n-0.429, 1.35, 0.713, 0.962, 7, 0\n"
                     "2300, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_LE(result.highestBid, 2500);
                         EXPECT_GT(result.highestBid, 2500 - 1e-9);
                         // He pays his bid, a hair below 2500, almost surely.
                         EXPECT_NEAR(result.revenue, 2500, 1e-6);
                     }},
        // Group 3's bidder (lower end 1.85, values packed at his upper end 3) wins almost
        // surely: group 4's gap shrinks to 2.5e-6 just above 1.7, where group 5 starts to bid
        // at a like gap, and dips to 6e-8 just after. Both were read as runs into the diagonal,
        // the first by parts in a thousand of the distance allowed, the second on one step's
        // speed: the search for the highest bid closed in on where those readings turned over,
        // the restarts below 1.7026 found no mix that changed its verdict, and the fitted power
        // took the last 0.047 of the bids; the accounts failed by 0.026. Refused.
        FormerFault {"GapTurnedBackByTheNextGroupToBidReadAsARunIntoTheDiagonal",
                     "1.2, 0, -0.05629, 0.188, 0, 2\n1.35, 1.2, 1.312, 0.000804, 0, 2\n"
                     "3, 1.85, 3.13, 0.00582, 0, 1\n1.85, 1.2, 1.5, 0.0079, 0, 3\n"
                     "1.7, 0.2, 1.135, 0.504, 0, 3\n0.3, 0, 0.369, 0.000928, 0, 2\n0, 0, 0\n"
                     "3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1.74228423036, 1e-10);
                         EXPECT_NEAR(result.revenue, 1.7284503396, 1e-9);
                     }},
        // Group 5's five bidders, packed at their upper end 39, share the lowest bid 37 as their
        // lower end: the game failed its check and was traced again with them cut off below
        // 37.56. There group 2's gap fell fast at 38.98 while group 5 had yet to start bidding
        // 0.02 higher up, and was read as a run into the diagonal all the same, as though the
        // cut were still to come: the restarts stopped 1.45 above the lowest bid, and the win
        // probabilities and no sale added up to 0.99983. Refused.
        FormerFault {"GapTurnedBackByTheNextGroupToBidReadAsARunIntoTheDiagonalOnceCut",
                     "0, 0, 0, 0, 0, 0\n55, 26, 34.48, 3.59, 0, 1\n0, 0, 0, 0, 0, 0\n"
                     "-0.125, 1.72, 0.974, -0.29, 7, 0\n39, 37, 39.64, 0.0524, 0, 5\n"
                     "40, 18, 38.34, 355, 0, 5\n0, 1E-12, 0\n3, 47, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 39.0913690755, 1e-9);
                         EXPECT_NEAR(result.revenue, 38.9812571094, 1e-9);
                     }},
        // Groups 1 and 3 start to bid at upper ends 15 and 11 standard deviations above their
        // means, where their values are held to S as if by a stiff spring: the shooting got
        // through only with the direct solve, and the sweep, still factorising I - hJ in full,
        // crawled there until it ran out of work.
        FormerFault {"SweepLeftTheDirectSolveThatTheShootingNeeded",
                     "2.65, 0.85, 0.8326, 0.0138, 0, 5\n1.9, 0.4, 0.02311, 3.59, 0, 1\n"
                     "2.45, 0.45, 0.9487, 0.0196, 0, 5\n3.45, 1.75, 3.765, 1.86, 0, 2\n"
                     "1.95, 0.85, 0.6885, 0.892, 0, 3\n3.05, 1.3, 2.828, 1.78, 0, 5\n"
                     "0, 0, 0\n3, 68, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 2.99614565699, 1e-9);
                         EXPECT_NEAR(result.revenue, 2.83737768183, 1e-9);
                     }},
        // Group 3's bidder, his values packed at 3.05 (18 standard deviations below his mean),
        // wins almost surely: group 6's top type, at the ceiling 1.8, bids all but his value
        // (the gap is 4e-30). Group 6's lower end is the lowest bid, and the trials of the
        // bisection on the highest bid a hair below 1.8 crawled on the rounding of that gap
        // through all their work, each read as too high: the search ran out of work before
        // it got to bisect on the gap itself. Refused.
        FormerFault {"TrialsCrawlingOnTheRoundingOfTheTopRivalsGapRanOutOfWork",
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n3.05, 1.55, 3.339, 0.0162, 0, 1\n"
                     "0.635, 0.146, -0.0619, 0.708, 7, 0\n1.55, 0.95, 1.767, 0.0195, 0, 4\n"
                     "1.8, 1.65, 1.872, 0.0709, 0, 5\n1.55, 5E-11, 0\n3, 89, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_LE(result.highestBid, 1.8);
                         EXPECT_NEAR(result.highestBid, 1.8, 5e-11);
                         // He pays his bid, all but 1.8, almost surely.
                         EXPECT_NEAR(result.revenue, 1.8, 1e-10);
                     }},
        // The same under group 4's bidder (his values about 2.225), above groups 1, 2 and 5,
        // whose upper end 1.85 is the ceiling, and a lowest bid 1.75 that groups 1 and 4 share
        // as their lower end; at a coarse tolerance on the highest bid.
        FormerFault {"TrialsCrawlingOnTheRoundingOfTheTopRivalsGapRanOutOfWorkAtATolerance",
                     "1.85, 1.75, 1.828, 0.000805, 0, 3\n1.85, 0.65, 1.803, 0.0456, 0, 4\n"
                     "0, 0, 0, 0, 0, 0\n2.3, 1.75, 2.225, 0.00289, 0, 1\n"
                     "1.85, 1.35, 1.34, 0.00762, 0, 3\n0, 0, 0, 0, 0, 0\n0, 5E-4, 0\n"
                     "3, 96, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_LE(result.highestBid, 1.85);
                         EXPECT_NEAR(result.highestBid, 1.85, 5e-4);
                         EXPECT_NEAR(result.revenue, 1.85, 5e-4);
                     }},
        // Group 2's three bidders are packed within a few 1e-9 below their upper end 0.002;
        // where they start to bid, just below it, every other gap pinches almost shut. The two
        // trajectories that bracket the highest bid agreed there to the last digits of their
        // starts and still parted below, decided by their own errors: the restarts between them
        // crept on by fractions of a checkpoint's step and stopped 6.9e-5 above the lowest bid
        // 0.0019358, a third of the range, and revenue + payoffs fell 2.5e-5 short. Refused.
        FormerFault {"GapsPinchedShutWhereAPackedGroupStartsLeftTheVerdictsToTheErrors",
                     "0.00215, 0.0009, 0.001313, 1.85e-07, 0, 1\n"
                     "0.002, 0.0005, 0.00267, 2.12e-06, 0, 3\n"
                     "0.00215, 0.00025, 0.0003008, 4.2e-08, 0, 3\n"
                     "0.0024, 0.00215, 0.002484, 4.35e-10, 0, 1\n"
                     "0.0024, 0.0009, 0.001978, 8.12e-07, 0, 1\n"
                     "0.0009, 0.00055, 0.0005074, 3.46e-08, 0, 5\n0, 0, 0\n3, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.00212993375277, 1e-13);
                         EXPECT_NEAR(result.revenue, 0.00206473547515, 1e-12);
                     }},
        // Group 3's five bidders start to bid just below their upper end 0.1012, where group
        // 5's gap must pinch all but shut for them to: every trajectory above the root ran into
        // the diagonal right there, so the bracket's two trajectories never agreed below it, and
        // the restarts crept on towards it and stopped 6.2e-4 above the lowest bid, also at the
        // finer tolerance; the fitted part held a chance of 0.147 and revenue + payoffs fell
        // 2.8e-4 short. Refused. The trajectory below the root now carries the restarts past
        // that start.
        FormerFault {"RestartsStoppedWhereAGroupStartsOnlyPastAGapPinchedShut",
                     "0, 0, 0, 0, 0, 0\n0.1022, 0.1006, 0.1025, 1.22e-08, 0, 1\n"
                     "0.1012, 0.1004, 0.1009, 1.27e-07, 0, 5\n"
                     "0.1005, 0.1002, 0.1005, 5.71e-09, 0, 1\n"
                     "0.10215, 0.1004, 0.09959, 2.82e-07, 0, 2\n0, 0, 0, 0, 0, 0\n0, 0, 0\n"
                     "3, 36, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.101237578971, 1e-12);
                         EXPECT_NEAR(result.revenue, 0.101206416306, 1e-11);
                     }},
        // Group 3's values reach above the lowest bid 101.65 only 130 standard deviations out:
        // it bids its best reply b + 1/S, up to where that reaches its upper end 102.05. At the
        // common highest bid S left out every group, each at its own highest bid there, and the
        // best reply came out infinite: the crossing between the two topmost points of the fine
        // grid went unseen, group 3's highest type bid the common highest bid 101.8954231 and
        // would have gained 4.7e-6 by bidding 101.8948034. Refused.
        FormerFault {"FaintGroupsCrossingOfItsUpperEndMissedNextToTheCommonHighestBid",
                     "102.7, 101.65, 101.8, 0.00538, 0, 5\n102.25, 100.25, 101.8, 3.08, 0, 1\n"
                     "102.05, 100.55, 100.2, 0.0111, 0, 4\n100.75, 100.4, 100.7, 0.00116, 0, 1\n"
                     "0.45, 0.0366, 0.896, -0.252, 7, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0\n3, 0, 0\n"
                     "0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 101.895423106, 1e-9);
                         EXPECT_NEAR(result.groupHighestBids[2], 101.8948, 1e-4);
                         EXPECT_NEAR(result.revenue, 101.847792925, 1e-9);
                     }},
        // At a tolerance of 1e-5 on the highest bid, the restarts below the bracket it leaves
        // closed in on a bid none of their starts passed, until their trials ran out of work;
        // the fitted part then held a chance of 0.017 and the sweep stalled. Such a try now
        // ends at the first trial of a restart that runs out of work, for full accuracy.
        FormerFault {"RestartsBelowACoarseBracketClosingInOnABidTheyCannotPass",
                     "0.075, 0.0125, 4, 0, 0, 5\n0.0225, 0.0125, 3.1, 0, 0, 4\n"
                     "0.1375, 0.0575, 0.61, 0, 0, 3\n0.075, 0.0225, 1.4, 0, 0, 5\n"
                     "0.0975, 0.0125, 2.2, 0, 0, 2\n0.075, 0.005, 1.4, 0, 0, 3\n"
                     "0, 1E-5, 0\n2, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.104998968413, 1e-5);
                         EXPECT_NEAR(result.revenue, 0.0923639128467, 1e-5);
                     }},
        // The strong bidder (group 5, a power law of exponent 0.3 from 0.0024) comes down to
        // his lower end faster than any power of the bid distance. The sweep held his distance
        // from it to an absolute tolerance only, and below that the noise of 1e-41 still gave
        // him a chance of 1e-12 against a rate S - 1/(phi - b) of 1e10: the win probabilities
        // came out 2e-9 above 1. Refused.
        FormerFault {"StrongBiddersChanceOnTheNoiseOfHisDistanceFromHisLowerEnd",
                     "0.0024, 0.00135, 0.48, 0, 0, 3\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "-0.114, -0.971, 0.228, -0.214, 7, 0\n0.00325, 0.0024, 0.3, 0, 0, 1\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0\n2, 11, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.00226167341915, 1e-12);
                         EXPECT_NEAR(result.revenue, 0.00216995857461, 1e-12);
                     }},
        // Group 4's lower end is the binding reserve 1850, which its rivals pass so rarely that
        // its values up to 1859.8 bid within 4e-8 of it. Below the fitted part's last panel its
        // values still ran up to within the rounding of 1850 and were read as none: that rest,
        // with a chance of 1.2e-5, was dropped, and the win probabilities added up to
        // 0.99998763. Refused.
        FormerFault {"RestAtABindingReserveLostInTheRoundingOfItsValues",
                     "1800, 1600, 5.4, 0, 0, 3\n1200, 300, 2.5, 0, 0, 3\n300, 200, 1, 0, 0, 3\n"
                     "2500, 1850, 0.26, 0, 0, 1\n2500, 1350, 0.36, 0, 0, 2\n"
                     "1200, 200, 0.22, 0, 0, 2\n1850, 0, 0\n2, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 2011.97888743, 1e-8);
                         EXPECT_NEAR(result.revenue, 1895.79270443, 1e-8);
                     }},
        // Group 5, one bidder alone above all others, bids the lowest bid 1.1 (group 4's upper
        // end) with his lowest type, and his distance from it vanishes like t^20 or faster: his
        // values up to 1.3 + 1e-15 spread over the first 0.01 of bids, so his lowest type must
        // find every bid there as good. The restarts stopped 0.005 above the lowest bid, short
        // of the first two bids of the sweep's finer grid, and the power fitted to group 1's gap
        // there (1.17, where it is all but linear) put its chance off by parts in 1e4: the value
        // 1.3 would have gained 1.4e-6 by bidding 1.1079 instead of 1.10197. Refused.
        FormerFault {"FittedPowerDecidedTheStrongBiddersLowestTypesOnTheSweepsGrid",
                     "2.4, 0.6, 0.54, 0, 0, 4\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                     "1.1, 0.95, 6.3, 0, 0, 5\n2.9, 1.3, 0.23, 0, 0, 1\n"
                     "0.724, -0.288, -0.532, 0.618, 7, 0\n0, 0, 0\n2, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1.88162343616, 1e-10);
                         EXPECT_NEAR(result.revenue, 1.57630148309, 1e-10);
                     }},
        // Group 6, whose lower end 1550 lies above all others, wins almost surely; groups 2 and
        // 3 end at 2100, a hair below the highest bid, and group 4's values above 2100 carry
        // next to no chance. Just below the top every weak value closes in on its bid, the gaps
        // set by where the groups enter, which the bid keeps only to its rounding: the
        // trajectories of neighbouring highest bids differed there by 6e-6 in group 6's value,
        // three times what was trusted, however close the checkpoints, and the input was
        // refused as too unstable.
        FormerFault {"WeakGroupsEnteringAHairBelowTheTopPartedTheBracketAtOnce",
                     "250, 50, 344.7, 885, 0, 3\n2100, 500, -12.55, 7.31e+05, 0, 4\n"
                     "2100, 900, 2226, 1.51e+04, 0, 4\n2500, 1500, 1474, 1.44e+04, 0, 4\n"
                     "1500, 350, 155.9, 1.6e+05, 0, 1\n2500, 1550, 2476, 3.82e+03, 0, 1\n"
                     "900, 0, 0\n3, 20, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 2100.0003507, 1e-7);
                         EXPECT_NEAR(result.revenue, 2099.99998934, 1e-5);
                     }},
        // Groups 2, 5 and 6 share the upper end 2, the lower end of group 4's one bidder, and
        // start to bid there only once group 1's gap has pinched to 4e-14: group 4's value falls
        // by parts in a thousand within the last digit of the bid. The sweep passed that start
        // with steps of its own and met the next anchor 4e-4 of the value spread off, where the
        // shooting's trajectories met it within 1e-8; revenue + payoffs came out 5e-7 short of
        // the winner's value, and at the finer tolerance the restarts stopped 0.048 above the
        // lowest bid. Refused. The sweep now goes on from the state the shooting had just past
        // the start.
        FormerFault {"SweepLeftAPinchedStartOnATrajectoryOfItsOwn",
                     "2.45, 0.45, 0.2935, 1.58, 0, 5\n2, 0.15, 1.205, 3.77, 0, 2\n"
                     "-0.977, -0.919, -0.718, 0.29, 7, 0\n2.45, 2, 2.495, 0.00129, 0, 1\n"
                     "2, 1.75, 1.924, 0.0326, 0, 3\n2, 0.8, 0.5742, 4.32, 0, 4\n0, 0, 0\n"
                     "3, 40, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 2.1908475945, 1e-9);
                         EXPECT_NEAR(result.revenue, 2.10329590537, 1e-8);
                     }},
        // Group 5's one bidder lies near 6.25 and beats everyone at the reserve 5 almost
        // surely; group 4's five bidders pack up to 5.15. Down to 1.4e-13 above the reserve
        // every gap stays all but level: the rivals' lowest types and his up to 5.72 all bid
        // within that hair of it. The fill below brought the rivals' values down to the
        // reserve before his, so his types there won only against rivals at the reserve, and
        // his envelope came out 0.57 short: revenue + payoffs missed the winner's value by
        // that much, and the input was refused.
        FormerFault {"FillBelowTheStrongBiddersLowestTypesLostHisEnvelopeAtAReserve",
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n6.25, 4.6, 4.753, 0.0122, 0, 1\n"
                     "5.15, 4.2, 5.212, 0.0207, 0, 5\n6.25, 4.6, 6.656, 0.0185, 0, 1\n"
                     "0, 0, 0, 0, 0, 0\n5, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 5.15019507418, 1e-10);
                         EXPECT_NEAR(result.revenue, 5.15000094648, 1e-8);
                     }},
        // Group 3's one bidder, whose values start at 3 and lie mostly near 4.85, bids just above
        // 3, the upper end of group 5's two bidders; they start to bid there only once group
        // 2's gap has pinched shut. Only the trajectory below the root passes that start, but
        // the refinements just above it had taken the checkpoints past their limit, so that
        // trajectory never took the restarts on, and the restart past it needed more work than
        // any try had. All but the top 1e-4 of the bids was left to the fill; the win
        // probabilities came to 4.3e-6 above 1, and the input was refused.
        FormerFault {"PinchedStartBelowCheckpointsRefinedPastTheirLimitNeverPassed",
                     "2.35, 0.35, 3.009, 1.75, 0, 5\n3.25, 1.35, 0.8247, 0.274, 0, 3\n"
                     "4.85, 3, 4.913, 0.0384, 0, 1\n2.95, 1.7, 1.654, 0.167, 0, 3\n"
                     "3, 1.4, 3.387, 0.0914, 0, 2\n1.4, 0.35, 1.771, 0.0401, 0, 5\n"
                     "0.55, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 3.0005067759, 1e-10);
                         EXPECT_NEAR(result.revenue, 3.0000018347, 1e-8);
                     }},
        // Group 5's one bidder lies near 2.75 and bids a hair above 1.85, the upper end of group
        // 1's four bidders. The trajectories that bracket the highest bid parted right below it
        // with the full factorisation and with the direct solve alike, and the input was
        // refused; at the last try's finer tolerance they agree a while.
        FormerFault {"StrongBidderAHairAboveHisRivalsPartedBothSolvesAtOnce",
                     "1.85, 0.5, 1.96, 2.28, 0, 4\n0, 0, 0, 0, 0, 0\n"
                     "0.55, 0.4, 0.4466, 0.000236, 0, 4\n1.95, 1.3, 1.308, 0.0156, 0, 2\n"
                     "2.75, 1.4, 3.394, 0.0195, 0, 1\n2, 1.05, 0.9515, 0.0051, 0, 2\n"
                     "0, 0, 0\n3, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1.85002397992, 1e-10);
                         EXPECT_NEAR(result.revenue, 1.84999998277, 1e-8);
                     }},
        // The same on a support of width 2.5e-4: group 1's one bidder, whose values start at
        // 0.102, the upper end of groups 2 and 4, bids within rounding of it.
        FormerFault {"StrongBidderAtHisRivalsUpperEndPartedBothSolvesAtOnce",
                     "0.10225, 0.102, 0.1023, 2.64e-10, 0, 1\n"
                     "0.102, 0.10185, 0.1019, 3.19e-08, 0, 3\n"
                     "0.10135, 0.1003, 0.1005, 1.12e-07, 0, 1\n"
                     "0.102, 0.10035, 0.1001, 1.45e-06, 0, 3\n0, 0, 0, 0, 0, 0\n"
                     "0.10185, 0.1009, 0.101, 7.7e-07, 0, 3\n0, 0, 0\n3, 28, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 0.102, 1e-11);
                         EXPECT_NEAR(result.revenue, 0.102, 1e-10);
                     }},
        // Power laws: group 3's one bidder, F(v) ~ (v - 1.6)^8.4 on [1.6, 2.85], shares the lower
        // end 1.6 with group 4 and outbids groups 4 and 5, whose values end at 1.7, but for a
        // chance of 5e-9. The search for the highest bid just below that ceiling ran out of its
        // work with both solves, and the input was refused; at the last try's finer tolerance
        // it closes in at once.
        FormerFault {"SearchBelowTheCeilingRanOutOfWorkWithBothSolves",
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n2.85, 1.6, 8.4, 0, 0, 1\n"
                     "1.7, 1.6, 3.8, 0, 0, 2\n1.7, 0.25, 4.9, 0, 0, 3\n0, 0, 0, 0, 0, 0\n"
                     "0, 0, 0\n2, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1.69999999996, 1e-10);
                         EXPECT_NEAR(result.revenue, 1.69999999936, 1e-9);
                     }},
        // Group 6's one bidder lies near 102.55 and outbids the rest at 101.9, the upper end of
        // groups 4 and 5. The search for the highest bid ran out of its work with both solves,
        // and the input was refused; the last try's search takes more than their 7.5M.
        FormerFault {"SearchAtTheRivalsUpperEndRanOutOfWorkWithBothSolves",
                     "101.85, 101.8, 101.8, 0.000279, 0, 2\n102.55, 101.1, 100.8, 0.0125, 0, 3\n"
                     "101.3, 100.9, 101, 0.177, 0, 5\n101.9, 101.85, 101.9, 0.00112, 0, 5\n"
                     "101.9, 101.45, 102, 0.00309, 0, 3\n102.55, 101.85, 102.6, 0.00215, 0, 1\n"
                     "0, 0, 0\n3, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 101.9, 1e-9);
                         EXPECT_NEAR(result.revenue, 101.9, 1e-8);
                     }},
        // Group 6's one bidder, whose values start at 128, where those of groups 2 and 3 end,
        // and lie mostly near 167, wins with a chance of 0.96. The search for the highest bid
        // ran out of its work with both solves; the last try's search takes more than 20M.
        FormerFault {"SearchUnderAStrongBidderAboveEveryRivalNeedsMoreWork",
                     "0, 0, 0, 0, 0, 0\n128, 84, 107.3, 8.38, 0, 3\n128, 97, 93.03, 143, 0, 2\n"
                     "118, 88, 114.9, 486, 0, 1\n0, 0, 0, 0, 0, 0\n167, 128, 168.1, 9.97, 0, 1\n"
                     "0, 0, 0\n3, 100, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 122.021886861, 1e-8);
                         EXPECT_NEAR(result.revenue, 120.395714449, 1e-6);
                     }},
        // Group 3's one bidder lies near 103.5 and wins almost surely, at a highest bid 1e-8
        // below 102.05, where the four bidders of group 4 end. A start at the top kept their
        // gap only to the bid's last digit, 1e-6 of it, and the shooting's states between two
        // such starts belonged to no trajectory: the restart set out 4e-7 of the values away
        // from where the trajectory from the top arrived, revenue + payoffs missed the winner's
        // value by 4.4e-8, and the input was refused.
        FormerFault {"RivalsGapAtTheTopKeptOnlyToTheBidsLastDigit",
                     "0, 0, 0, 0, 0, 0\n-0.322, 2.95, 0.369, -0.923, 7, 0\n"
                     "103.75, 101.9, 8.8, 0, 0, 1\n102.05, 101.4, 1.9, 0, 0, 4\n"
                     "-0.171, 0.91, -0.159, 0.00275, 7, 0\n101.45, 100.2, 0.32, 0, 0, 1\n"
                     "0, 0, 0\n2, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 102.04999999, 1e-8);
                         EXPECT_NEAR(result.revenue, 102.049999911, 1e-9);
                     }},
        // Group 1's one bidder, a normal of mean 2.9 and deviation 0.08 cut off at 2.7, lies
        // near 2.7; his types below 2.1, a chance of 1e-27 together, bid in the fitted part
        // below the traced one. The fill's power put type 2.011 at 1.633, though bidding 1.716
        // gains it 0.15, and the input was refused.
        FormerFault {"TypesWithoutAChanceInTheFillLostByTheirBids",
                     "2.7, 1.55, 2.902, 0.00697, 0, 1\n1.9, 1.6, 1.899, 0.0279, 0, 2\n"
                     "1.9, 1.6, 1.832, 0.00317, 0, 1\n1.95, 0.45, 0.9809, 0.424, 0, 3\n"
                     "1.35, 1.1, 1.023, 0.0169, 0, 5\n1.75, 1.55, 1.633, 0.00208, 0, 5\n"
                     "0.8, 0, 0\n3, 21, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1.93282584148, 1e-9);
                         EXPECT_NEAR(result.revenue, 1.92160460966, 1e-8);
                     }},
        // Group 2's one bidder lies near 1.8 and wins almost surely, at a highest bid 1.4e-8
        // below 1.25, where groups 1 and 6 end; group 1's values there lie 11 standard
        // deviations above its mean. The sweep below that ceiling, which follows the rivals'
        // gaps in relative terms, stalled at its first step; past it, group 2's types in the
        // fill, 8e-10 of his chance, bid where type 1.199 gained 0.02 by bidding higher. The
        // input was refused.
        FormerFault {"SweepBelowTheCeilingStalledOnARivalFarInHisTail",
                     "1.25, -0.3, -0.1506, 0.0153, 0, 1\n1.8, 0.05, 2.547, 0.0217, 0, 1\n"
                     "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0.1, -1, -1.362, 0.0587, 0, 4\n"
                     "1.25, 0.6, 1.381, 0.00883, 0, 1\n0, 0, 0\n3, 0, 0\n0, 0, 0\n",
                     "",
                     [](const ResultCheck &result) {
                         EXPECT_NEAR(result.highestBid, 1.24999998645, 1e-10);
                         EXPECT_NEAR(result.revenue, 1.24999988769, 1e-9);
                     }}),
    [](const auto &info) { return info.param.name; });

// Two bidders whose values lie 10 standard deviations above their mean, all of them below a
// reserve that leaves them no mass above it in double precision: the highest bid is the
// reserve to within rounding. The search for it went on below the deepest checkpoint, every
// trajectory there crawling through its whole work, and gave up after 14 s; whatever becomes
// of such input, it must get a right equilibrium or a plain refusal without graph files.
TEST(FormerlySlowRefusal, highestBidWithinRoundingOfTheReserveGetsARightResultOrNone)
{
    const std::string indDat = "2.45, 0.65, 0.261, 0.0369, 0, 2\n0, 0, 0, 0, 0, 0\n"
                               "-0.159, 0.211, -0.327, 0.962, 7, 0\n0, 0, 0, 0, 0, 0\n"
                               "0.206, 1.01, 0.159, -0.887, 7, 0\n0, 0, 0, 0, 0, 0\n"
                               "2.25, 0, 0\n3, 0, 0\n0, 0, 0\n";
    TemporaryFolder folder;
    folder.write("Ind.dat", indDat);
    std::ostringstream console;
    if (NarvoRun(folder.path(), console).run() == NarvoRun::Done) {
        const ResultCheck check = checkResults(AuctionCase::fromFiles(indDat, ""), folder.path());
        EXPECT_TRUE(check.passed()) << console.str();
        return;
    }
    EXPECT_NE(console.str().find("no equilibrium for this input: "), std::string::npos)
        << console.str();
    for (const char *graph : {"Bidding.dat", "Cumu.dat", "Density.dat"})
        EXPECT_FALSE(std::filesystem::exists(folder.path() / graph)) << graph;
}

} // namespace
