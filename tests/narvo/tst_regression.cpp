#include "narvorun.h"
#include "narvotestsupport.h"
#include "randomauction.h"
#include "resultcheck.h"

#include <functional>
#include <gtest/gtest.h>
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
    testing::Values(FormerFault {"GroupBelowTheOthersBidsReportedWithTheCommonHighestBid",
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
                                 "",
                                 [](const ResultCheck &result) { EXPECT_LT(result.revenue, 2.0); }},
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
                    FormerFault {"StepAcrossADensityKinkTakenAsWhereTheKinkLies",
                                 "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n2.35, 1.3, 0, 0, 0, 2\n"
                                 "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                                 "0, 0, 0\n4, 0, 0\n0, 0, 0\n",
                                 "5\n1.018263 0.87\n1.779944 1.1\n1.906777 2.2\n1.970091 1.2\n"
                                 "2.35 2.4\n",
                                 [](const ResultCheck &result) {
                                     EXPECT_NEAR(result.highestBid, 1.907307, 2e-6);
                                 }},
                    // A step of half the range across the kink at 76.95645 met its tolerance,
                    // no shorter one did, and its end was taken although the density there was
                    // still the one above the kink, continued: revenue and payoffs parted by
                    // 1e-3 and the self-check refused the result.
                    FormerFault {"LongStepAcrossAKinkTakenWhereNoShorterOneLocatedIt",
                                 "53, 33, 0, 0, 0, 4\n33, 21, 0, 0, 0, 1\n73, 33, 0, 0, 0, 5\n"
                                 "92, 73, 0, 0, 0, 2\n49, 21, 0, 0, 0, 5\n68, 40, 0, 0, 0, 1\n"
                                 "0, 0, 0\n4, 85, 0\n0, 0, 0\n",
                                 "6\n33 0.28\n40.63878 2.5\n45.25563 1.9\n45.7142 1.7\n"
                                 "51.55439 0.24\n53 0.45\n6\n21 1.8\n22.62054 2\n22.75878 2.9\n"
                                 "24.44014 2.5\n30.31674 2.7\n33 0.44\n4\n24.84894 1.8\n"
                                 "37.9613 0.38\n52.58596 2.1\n73 1.5\n3\n72.96132 0.17\n"
                                 "76.95645 1.9\n94.27278 1.2\n2\n21 0\n49 2.9\n5\n37.64404 1.2\n"
                                 "41.81444 1.1\n45.14752 0.28\n60.14715 3\n68 0.56\n",
                                 [](const ResultCheck &result) {
                                     EXPECT_NEAR(result.highestBid, 82.75626, 2e-5);
                                 }}),
    [](const auto &info) { return info.param.name; });

} // namespace
