#include "narvorun.h"
#include "narvotestsupport.h"
#include "randomauction.h"
#include "resultcheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The sanitizers slow Narvo many times over; the same seeds run fewer inputs there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kInputsPerSeed = 6;
constexpr int kKinks = 4;
constexpr int kFaint = 3;
constexpr int kPacked = 2;
constexpr int kLoneAtReserve = 2;
constexpr int kBelowCeiling = 2;
constexpr int kStrongAlone = 2;
constexpr int kFallAtTheCeiling = 2;
constexpr int kGapCloses = 2;
constexpr int kRareRivals = 2;
#else
constexpr int kInputsPerSeed = 50;
constexpr int kKinks = 10;
constexpr int kFaint = 8;
constexpr int kPacked = 5;
constexpr int kLoneAtReserve = 4;
constexpr int kBelowCeiling = 5;
constexpr int kStrongAlone = 6;
constexpr int kFallAtTheCeiling = 4;
constexpr int kGapCloses = 5;
constexpr int kRareRivals = 6;
#endif

struct SeedCase
{
    std::string name;
    unsigned long long seed;
    friend void PrintTo(const SeedCase &c, std::ostream *out) { *out << c.name; }
};

class RandomValidInputs : public testing::TestWithParam<SeedCase>
{
};

// Narvo solves every valid input, and no result that it reports as an equilibrium fails the
// checks made from the files it wrote, judged from those files alone. A refusal of a valid input
// is a fault of its own; it must at least be clean: exit status 1 with the reason on the console
// and in Ind.out, and no graph file.
TEST_P(RandomValidInputs, areSolvedAndTheFilesBearItOut)
{
    RandomAuctions inputs(GetParam().seed);
    int refusals = 0;
    for (int n = 1; n <= kInputsPerSeed; ++n) {
        const AuctionCase input = inputs.next();
        SCOPED_TRACE("input " + std::to_string(n) + " of seed " + std::to_string(GetParam().seed)
                     + ":\n" + input.indDat() + input.denfDat());
        TemporaryFolder folder;
        folder.write("Ind.dat", input.indDat());
        if (input.family == 4)
            folder.write("Denf.dat", input.denfDat());
        std::ostringstream console;
        const NarvoRun::Status status = NarvoRun(folder.path(), console).run();
        if (status != NarvoRun::Done) {
            ++refusals;
            ADD_FAILURE() << "a valid input refused: " << console.str();
            EXPECT_EQ(status, NarvoRun::BadInput) << console.str();
            EXPECT_NE(console.str().find("Narvo: no equilibrium for this input: "),
                      std::string::npos)
                << console.str();
            EXPECT_NE(folder.read("Ind.out").find("no equilibrium for this input"),
                      std::string::npos);
            for (const char *graph : {"Density.dat", "Cumu.dat", "Bidding.dat"})
                EXPECT_FALSE(folder.has(graph)) << graph;
            continue;
        }
        const ResultCheck check = checkResults(input, folder.path());
        std::string failures;
        for (const std::string &failure : check.failures)
            failures += failure + "\n";
        EXPECT_TRUE(check.passed()) << failures;
    }
    std::cout << "seed " << GetParam().seed << ": " << kInputsPerSeed << " inputs, " << refusals
              << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(Narvo, RandomValidInputs,
                         testing::Values(SeedCase {"Seed1", 1}, SeedCase {"Seed2", 2},
                                         SeedCase {"Seed3", 3}, SeedCase {"Seed4", 4}),
                         [](const auto &info) { return info.param.name; });

// Narvo run on the input in the folder, which it must solve, and the files it wrote checked;
// false when it refused.
bool solvedAndBorneOut(const TemporaryFolder &folder, const std::string &indDat, ResultCheck &check)
{
    folder.write("Ind.dat", indDat);
    std::ostringstream console;
    const bool done = NarvoRun(folder.path(), console).run() == NarvoRun::Done;
    EXPECT_TRUE(done) << console.str();
    if (!done)
        return false;
    check = checkResults(AuctionCase::fromFiles(indDat), folder.path());
    std::string failures;
    for (const std::string &failure : check.failures)
        failures += failure + "\n";
    EXPECT_TRUE(check.passed()) << failures;
    return true;
}

// One bidder whose lower end c lies above all others', against a rival group whose values end
// at e < c and a group that reaches above e, all of the power family, drawn so that his payoff
// (c - b) prod_j F_j(b)^M_j rises up to e and falls beyond it (it is concave in log on either
// side): his best lowest bid is the kink at e, where his value comes down to c only like a power
// of the bid distance, a small one for some (t^0.03). Narvo must bid from e and get an
// equilibrium that its files bear out.
TEST(StrongBidderAtARivalsUpperEnd, bidsFromThereAndTheFilesBearItOut)
{
    std::mt19937_64 random(4281);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    for (int n = 1; n <= kKinks; ++n) {
        const double scale = std::pow(10.0, between(-2, 2));
        const double e = scale;
        const double c = e + between(0.05, 0.5) * scale;
        const double rivalLow = e - between(0.2, 1) * scale;
        const double weakLow = e - between(0.3, 2) * scale;
        const int rivals = 2 + static_cast<int>(4 * unit(random));
        const int weak = 1 + static_cast<int>(4 * unit(random));
        // Slopes of the log payoff at e: weak's pull below 1/(c - e) on the right, the rivals'
        // more than the difference on the left.
        const double rho = between(0.2, 0.9);
        const double weakPower = rho * (e - weakLow) / ((c - e) * weak);
        const double rivalPower = between(1.5, 4) * (1 - rho) * (e - rivalLow) / ((c - e) * rivals);
        char text[512];
        std::snprintf(text, sizeof text,
                      "%.6g, %.6g, %.4g, 0, 0, 1\n%.6g, %.6g, %.4g, 0, 0, %d\n"
                      "%.6g, %.6g, %.4g, 0, 0, %d\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                      "0, 0, 0, 0, 0, 0\n0, 0, 0\n2, 0, 0\n0, 0, 0\n",
                      c + between(0.3, 2) * scale, c, between(0.3, 9), e, rivalLow, rivalPower,
                      rivals, e + between(0.5, 3) * scale, weakLow, weakPower, weak);
        const std::string indDat = text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        const std::string report = folder.read("Ind.out");
        const auto at = report.find("Lowest bid:");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NEAR(std::stod(report.substr(at + 11)),
                    std::stod(indDat.substr(indDat.find('\n') + 1)), 1e-9 * scale);
    }
}

// Truncated normals with a reserve 10 to 30 standard deviations above their means: the chance
// of a value above it is below 1e-20, so the highest bid is the reserve to far more digits than
// the files hold. Such inputs were refused because no trajectory could start between the two.
TEST(ValuesAboveTheReserveTooRare, everyBidIsTheReserveAndTheFilesBearItOut)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 1; n <= 12; ++n) {
        const double mean = 5 * unit(random);
        const double sd = 0.05 + 0.45 * unit(random);
        char text[128];
        std::snprintf(text, sizeof text, "%.4f", mean + (10 + 20 * unit(random)) * sd);
        const double reserve = std::stod(text);
        const int groups = 1 + static_cast<int>(3 * unit(random));
        std::string indDat;
        for (int g = 0; g < 6; ++g) {
            if (g >= groups) {
                indDat += "0, 0, 0, 0, 0, 0\n";
                continue;
            }
            std::snprintf(text, sizeof text, "%.4f, %.4f, %.4f, %.4g, 0, %d\n",
                          reserve + (0.5 + 2.5 * unit(random)) * sd,
                          mean + (1 + 2 * unit(random)) * sd, mean, sd * sd,
                          1 + static_cast<int>(4 * unit(random)));
            indDat += text;
        }
        std::snprintf(text, sizeof text, "%.4f, 0, 0\n3, 0, 0\n0, 0, 0\n", reserve);
        indDat += text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        EXPECT_EQ(check.highestBid, reserve);
        EXPECT_LT(check.revenue, 1e-12 * reserve);
    }
}

// The figure after a label of Ind.out, as written there.
std::string figureAfter(const std::string &report, const std::string &label)
{
    const auto at = report.find(label);
    if (at == std::string::npos)
        return "";
    const auto start = report.find_first_not_of(' ', at + label.size());
    return report.substr(start, report.find('\n', start) - start);
}

// Two to four groups of truncated normals, solved; then the same with a group added whose
// values lie at least 9.5 deviations below the lowest bid but reach above it (chance < 1e-19
// per bidder). That group wins too rarely to change any figure: the common highest bid, the
// lowest bid and the revenue stay as they were, digit for digit, and its own bids (its best
// replies to the others) are borne out by the files like everyone else's.
TEST(GroupAlmostNeverAboveTheLowestBid, changesNoFigureAndItsBidsAreBorneOut)
{
    std::mt19937_64 random(1613);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    for (int n = 1; n <= kFaint; ++n) {
        const int groups = 2 + static_cast<int>(3 * unit(random));
        std::string lines;
        for (int g = 0; g < 5; ++g) {
            char line[128] = "0, 0, 0, 0, 0, 0\n";
            if (g < groups) {
                const double low = between(0, 1);
                const double high = low + between(0.3, 1.5);
                std::snprintf(line, sizeof line, "%.6g, %.6g, %.4g, %.4g, 0, %d\n", high, low,
                              between(low - 0.5, high + 0.5), between(0.01, 0.5),
                              2 + static_cast<int>(3 * unit(random)));
            }
            lines += line;
        }
        const std::string tail = "0, 0, 0\n3, 40, 0\n0, 0, 0\n";
        const std::string without = lines + "0, 0, 0, 0, 0, 0\n" + tail;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + without);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, without, check))
            continue;
        const std::string report = folder.read("Ind.out");
        const double lowest = std::stod(figureAfter(report, "Lowest bid:"));
        const double upper = lowest + between(0.05, 1.5) * (check.highestBid - lowest);
        const double lower = lowest - between(0.05, 1);
        char faint[128];
        std::snprintf(faint, sizeof faint, "%.6g, %.6g, %.6g, %.4g, 0, %d\n", upper, lower, lower,
                      std::pow((lowest - lower) / between(10, 14), 2),
                      1 + static_cast<int>(4 * unit(random)));
        const std::string with = lines + faint + tail;
        SCOPED_TRACE("with:\n" + with);
        TemporaryFolder other;
        ResultCheck withFaint;
        if (!solvedAndBorneOut(other, with, withFaint))
            continue;
        const std::string otherReport = other.read("Ind.out");
        for (const char *label :
             {"Common highest bid:", "Lowest bid:", "Seller's expected revenue:"})
            EXPECT_EQ(figureAfter(otherReport, label), figureAfter(report, label)) << label;
        EXPECT_GT(withFaint.groupHighestBids[5], lowest);
        // The table of Ind.out rounds every group's highest bid alike.
        EXPECT_LE(withFaint.groupHighestBids[5],
                  *std::max_element(withFaint.groupHighestBids.begin(),
                                    withFaint.groupHighestBids.begin() + 5));
    }
}

// A figure as the input file gives it, to six digits.
double written(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", x);
    return std::stod(text);
}

// The chance of the normal (mean, sd) below x.
double normalBelow(double x, double mean, double sd)
{
    return 0.5 * std::erfc((mean - x) / (sd * std::sqrt(2.0)));
}

// A group of two to four bidders packed against its upper end (a truncated normal whose mean
// lies 4.5 to 7 deviations above it and 16 to 23 above its lower end) shares the lowest bid
// with a broad group, beside a third group reaching below: its values next to the lowest bid
// are rarer than any figure shows, yet their f/F sets everyone's incentives there. The figures
// are those of the game without the values whose chance, for the whole group, lies below 1e-18
// (found here from the normal itself), and both results are borne out by their files.
TEST(GroupPackedAgainstItsUpperEnd, hasTheFiguresOfTheGameWithoutItsRarestValues)
{
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    int cut = 0;
    for (int n = 1; n <= kPacked; ++n) {
        const double lowest = written(between(0, 1));
        const double width = between(0.03, 0.3);
        const double sd = written(width * between(0.02, 0.05));
        const double upper = written(lowest + sd * between(12, 16));
        const double mean = written(upper + sd * between(4.5, 7));
        const int bidders = 2 + static_cast<int>(3 * unit(random));
        const double below = lowest - width * between(0.05, 0.3);
        char text[512];
        std::snprintf(text, sizeof text,
                      "0, 0, 0, 0, 0, 0\n%.6g, %.6g, %.4g, %.4g, 0, %d\n"
                      "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n",
                      lowest + width, lowest, lowest + width * between(0.7, 1),
                      std::pow(width * between(0.2, 0.5), 2),
                      2 + static_cast<int>(3 * unit(random)));
        const std::string head = text;
        std::snprintf(
            text, sizeof text, "%.6g, %.6g, %.4g, %.4g, 0, %d\n0, 0, 0\n3, 100, 0\n0, 0, 0\n",
            lowest + width * between(0.3, 1.2), below, below + width * between(0, 0.5),
            std::pow(width * between(0.05, 0.5), 2), 1 + static_cast<int>(3 * unit(random)));
        const std::string tail = text;
        const auto packed = [&](double lower) {
            char line[128];
            std::snprintf(line, sizeof line, "%.6g, %.10g, %.6g, %.17g, 0, %d\n", upper, lower,
                          mean, sd * sd, bidders);
            return head + line + tail;
        };
        const double floor = normalBelow(lowest, mean, sd);
        const double mass = normalBelow(upper, mean, sd) - floor;
        double low = lowest;
        double high = upper;
        for (int it = 0; it < 200; ++it) {
            const double mid = low + (high - low) / 2;
            (bidders * (normalBelow(mid, mean, sd) - floor) / mass < 1e-18 ? low : high) = mid;
        }
        const std::string whole = packed(lowest);
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + whole);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, whole, check))
            continue;
        const std::string report = folder.read("Ind.out");
        EXPECT_NEAR(std::stod(figureAfter(report, "Lowest bid:")), lowest, 1e-12);
        if (report.find("were left out of the tracing") != std::string::npos)
            ++cut;
        // Rounded down to digits the files keep, that no written value falls below it.
        const std::string without = packed(std::floor(low * 1e5) / 1e5);
        SCOPED_TRACE("without its rarest values:\n" + without);
        TemporaryFolder other;
        ResultCheck withoutCheck;
        if (!solvedAndBorneOut(other, without, withoutCheck))
            continue;
        EXPECT_NEAR(check.highestBid, withoutCheck.highestBid, 1e-9);
        EXPECT_NEAR(check.revenue, withoutCheck.revenue, 1e-9);
    }
    // Some of the inputs could be traced only without those values.
    EXPECT_GT(cut, 0);
}

// The chance of the normal (mean, sd) above x, with its digits far out in the upper tail.
double normalAbove(double x, double mean, double sd)
{
    return 0.5 * std::erfc((x - mean) / (sd * std::sqrt(2.0)));
}

// One bidder who is above the reserve almost surely (a truncated normal whose mean lies near his
// upper end) against one to three weak groups that seldom pass it (it lies 3.5 to 5 deviations
// above their means): he bids within a hair of the reserve with most of his values, and wins there
// alone whatever he bids unless a weak value passes it too. The files bear the result out, the
// lowest bid is the reserve, and nobody buys exactly when every value lies below the reserve: the
// chance of no sale is the product of the groups' chances below it, found here from the normals
// themselves.
TEST(LoneBidderNextToABindingReserve, noSaleOnlyBelowTheReserveAndTheFilesBearItOut)
{
    std::mt19937_64 random(7075);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    for (int n = 1; n <= kLoneAtReserve; ++n) {
        char text[128];
        std::snprintf(text, sizeof text, "%.4f", between(0.3, 3));
        const double reserve = std::stod(text);
        struct Group
        {
            double upper, lower, mean, variance;
            int bidders;
        };
        std::vector<Group> groups;
        const double sd = between(0.15, 0.4);
        const double upper = reserve + between(0.5, 1.5);
        groups.push_back(
            {upper, reserve - between(0.02, 0.2), upper + between(-0.3, 0.3), sd * sd, 1});
        const int weak = 1 + static_cast<int>(3 * unit(random));
        for (int g = 0; g < weak; ++g) {
            const double weakSd = between(0.03, 0.1);
            groups.push_back({reserve + between(0.2, 0.5), reserve - between(0.2, 0.5),
                              reserve - between(3.5, 5) * weakSd, weakSd * weakSd,
                              1 + static_cast<int>(5 * unit(random))});
        }
        std::string indDat;
        for (Group &group : groups) {
            std::snprintf(text, sizeof text, "%.6g, %.6g, %.4g, %.4g, 0, %d\n", group.upper,
                          group.lower, group.mean, group.variance, group.bidders);
            indDat += text;
            // The values as Narvo reads them.
            std::istringstream line(text);
            char comma = 0;
            line >> group.upper >> comma >> group.lower >> comma >> group.mean >> comma
                >> group.variance;
        }
        for (std::size_t g = groups.size(); g < 6; ++g)
            indDat += "0, 0, 0, 0, 0, 0\n";
        std::snprintf(text, sizeof text, "%.4f, 0, 0\n3, 0, 0\n0, 0, 0\n", reserve);
        indDat += text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        // ln of the chance that every value lies below the reserve: the strong bidder's from the
        // lower tail, the weak groups' from the upper one.
        double logNoSale = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const Group &group = groups[g];
            const double s = std::sqrt(group.variance);
            const double below = g == 0
                ? (normalBelow(reserve, group.mean, s) - normalBelow(group.lower, group.mean, s))
                    / (normalBelow(group.upper, group.mean, s)
                       - normalBelow(group.lower, group.mean, s))
                : 1
                    - (normalAbove(reserve, group.mean, s)
                       - normalAbove(group.upper, group.mean, s))
                        / (normalAbove(group.lower, group.mean, s)
                           - normalAbove(group.upper, group.mean, s));
            logNoSale += group.bidders * std::log(below);
        }
        const std::string report = folder.read("Ind.out");
        EXPECT_EQ(std::stod(figureAfter(report, "Lowest bid:")), reserve);
        const double noSale = std::stod(figureAfter(report, "Probability of no sale:"));
        EXPECT_NEAR(std::log(noSale), logNoSale, 1e-8);
        // Nobody bids below the reserve, and the strong bidder outbids it by a hair as a rule.
        EXPECT_GE(check.revenue, reserve * (1 - noSale) * (1 - 1e-12));
        EXPECT_LT(check.revenue, check.highestBid);
    }
}

// Two to five rivals whose lower end sets the lowest bid, packed against their upper end U (a
// truncated normal whose mean is U), against one bidder whose values lie above U but with a
// chance of 1e-8 to 1e-15 (5.5 to 8 deviations of his normal): he wins almost surely, so the
// rivals' top type bids all but his value, and the highest bid lies a hair below U. The files
// bear the result out, the highest bid lies below U within a millionth of the rivals' range,
// and the revenue lies between the lowest and the highest bid.
TEST(HighestBidAHairBelowARivalsUpperEnd, isTracedWhereTheRivalsLowerEndIsTheLowestBid)
{
    std::mt19937_64 random(1999);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    for (int n = 1; n <= kBelowCeiling; ++n) {
        const double lowest = written(between(0, 100));
        const double width = between(0.05, 0.5);
        const double upper = written(lowest + width);
        const double strongUpper = upper + width * between(2, 9);
        const double strongSd = (strongUpper - upper) * between(0.15, 0.3);
        char text[512];
        std::snprintf(text, sizeof text,
                      "%.6g, %.6g, %.6g, %.4g, 0, 1\n%.6g, %.6g, %.6g, %.4g, 0, %d\n"
                      "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n"
                      "0, 0, 0, 0, 0, 0\n0, 0, 0\n3, 0, 0\n0, 0, 0\n",
                      strongUpper, lowest - width * between(0.5, 2),
                      upper + strongSd * between(4.5, 6), strongSd * strongSd, upper, lowest, upper,
                      std::pow(width * between(0.1, 0.3), 2),
                      2 + static_cast<int>(4 * unit(random)));
        const std::string indDat = text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        const std::string report = folder.read("Ind.out");
        EXPECT_EQ(std::stod(figureAfter(report, "Lowest bid:")), lowest);
        EXPECT_LT(check.highestBid, upper);
        EXPECT_GT(check.highestBid, upper - 1e-6 * width);
        EXPECT_GT(check.revenue, lowest);
        EXPECT_LE(check.revenue, check.highestBid);
    }
}

// One bidder whose lower end c is the upper end of two rival groups (truncated normals whose
// mean lies about c, three to five bidders each), his own mean well inside his range, and a
// reserve below c. Where he wins almost surely, the highest bid lies a hair below c and his value
// falls through all his mass within a hair below it, steered by the rivals' gaps of rounding
// size. Whatever the equilibrium, nobody bids above c (no rival's value does), and his top type v
// could bid the lowest bid b0 and win with the chance P that every rival's value lies below it,
// so the highest bid lies at most (1 - P)(v - b0) above b0; P comes from the normals. The files
// bear the result out, and the revenue lies between the lowest and the highest bid.
TEST(StrongBidderAboveRivalsWhoEndAtHisLowerEnd, fallsThroughHisMassBelowTheCeiling)
{
    std::mt19937_64 random(60606);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    for (int n = 1; n <= kFallAtTheCeiling; ++n) {
        const double c = written(std::pow(10.0, between(-1, 3)));
        const double top = written(c * between(1.3, 2));
        struct Rival
        {
            double low, mean, sd;
            int count;
        };
        Rival rivals[2];
        for (Rival &r : rivals) {
            r.low = written(c * between(0.2, 0.5));
            r.mean = written(c * between(0.98, 1.05));
            r.sd = written(c * between(0.05, 0.2));
            r.count = 3 + static_cast<int>(3 * unit(random));
        }
        const double mean = written(between(c + 0.4 * (top - c), c + 0.8 * (top - c)));
        const double sd = written((top - c) * between(0.05, 0.15));
        char text[640];
        std::snprintf(text, sizeof text,
                      "%.6g, %.6g, %.6g, %.17g, 0, %d\n%.6g, %.6g, %.6g, %.17g, 0, %d\n"
                      "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n%.6g, %.6g, %.6g, %.17g, 0, 1\n"
                      "0, 0, 0, 0, 0, 0\n%.6g, 0, 0\n3, 0, 0\n0, 0, 0\n",
                      c, rivals[0].low, rivals[0].mean, rivals[0].sd * rivals[0].sd,
                      rivals[0].count, c, rivals[1].low, rivals[1].mean,
                      rivals[1].sd * rivals[1].sd, rivals[1].count, top, c, mean, sd * sd,
                      written(c * between(0.85, 0.95)));
        const std::string indDat = text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        const double lowest = std::stod(figureAfter(folder.read("Ind.out"), "Lowest bid:"));
        double allBelow = 1;
        for (const Rival &r : rivals) {
            const double below = (normalBelow(std::min(lowest, c), r.mean, r.sd)
                                  - normalBelow(r.low, r.mean, r.sd))
                / (normalBelow(c, r.mean, r.sd) - normalBelow(r.low, r.mean, r.sd));
            allBelow *= std::pow(below, r.count);
        }
        // To the figures' twelve digits.
        const double slack = 1e-12 * c;
        EXPECT_LE(check.highestBid, c + slack);
        EXPECT_LE(check.highestBid - lowest, (1 - allBelow) * (top - lowest) + slack);
        EXPECT_GT(check.revenue, lowest);
        EXPECT_LE(check.revenue, check.highestBid);
    }
}

// One bidder whose lower end c lies above all others', against a rival group packed against its
// lower end that reaches above his lowest bid with a chance of 1e-10 to 1e-8 per bidder, and a
// group ending below c that sets that bid: he wins almost surely, and almost all his types bid
// within a hair of the lowest bid b0. Whatever the equilibrium, his top type v could bid b0 and
// win with the chance P that every rival's value lies below it, so the highest bid lies at most
// (1 - P)(v - b0) above b0; nor can his payoff rise from his lowest type's (c - b0) P by more
// than v - c, so it lies at least (1 - P)(c - b0) above it. P comes from the normals here.
TEST(StrongBidderWhoseRivalsAlmostNeverBidAbove, hasTheHighestBidTheirChanceAllowsAndTheFiles)
{
    std::mt19937_64 random(88208);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    for (int n = 1; n <= kStrongAlone; ++n) {
        const double scale = std::pow(10.0, between(-3, 1));
        const double e = written(scale);
        const double c = written(e + between(0.05, 0.2) * scale);
        const double top = written(c + between(0.3, 1) * scale);
        const double strongMean = written(between(c, top + 0.5 * scale));
        const double strongSd = written((top - c) * between(0.2, 1));
        // The rivals' mean lies a deviations below their lower end, which lies d below e: their
        // chance above e is about exp(-(a d + d^2/2)) of their mass.
        const int rivals = 2 + static_cast<int>(3 * unit(random));
        const double rivalSd = written(between(0.02, 0.06) * scale);
        const double a = between(2, 4);
        const double d = -a + std::sqrt(a * a + 2 * between(18, 23));
        const double rivalLow = written(e - d * rivalSd);
        const double rivalMean = written(rivalLow - a * rivalSd);
        const double rivalHigh = written(c + between(0.05, 0.3) * scale);
        // Group 6, one bidder on [e - delta, e], sets the lowest bid at e where delta < c - e.
        const double edgeLow = written(e - between(0.3, 0.9) * (c - e));
        const double edgeMean = written(between(edgeLow, e));
        const double edgeSd = written((e - edgeLow) * between(0.5, 2));
        char text[512];
        std::snprintf(text, sizeof text,
                      "0, 0, 0, 0, 0, 0\n%.6g, %.6g, %.6g, %.6g, 0, 1\n0, 0, 0, 0, 0, 0\n"
                      "%.6g, %.6g, %.6g, %.6g, 0, %d\n0, 0, 0, 0, 0, 0\n"
                      "%.6g, %.6g, %.6g, %.6g, 0, 1\n0, 0, 0\n3, 100, 0\n0, 0, 0\n",
                      top, c, strongMean, strongSd * strongSd, rivalHigh, rivalLow, rivalMean,
                      rivalSd * rivalSd, rivals, e, edgeLow, edgeMean, edgeSd * edgeSd);
        const std::string indDat = text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        const double lowest = std::stod(figureAfter(folder.read("Ind.out"), "Lowest bid:"));
        // The chance of each normal, as the input file gives it, below x within its support.
        const auto below = [](double x, double low, double high, double mean, double sd) {
            const double at = std::clamp(x, low, high);
            return (normalBelow(at, mean, sd) - normalBelow(low, mean, sd))
                / (normalBelow(high, mean, sd) - normalBelow(low, mean, sd));
        };
        const double rivalBelow = below(lowest, rivalLow, rivalHigh, rivalMean, rivalSd);
        const double allBelow = std::pow(rivalBelow, rivals)
            * below(lowest, edgeLow, e, edgeMean, edgeSd);
        const double rest = 1 - allBelow;
        ASSERT_GT(rest, 1e-12) << "the rivals reach above the lowest bid too rarely to test";
        // To the shooting's tolerance and the figures' twelve digits.
        const double slack = 1e-13 * (top - edgeLow) + 1e-12 * check.highestBid;
        const double rise = check.highestBid - lowest;
        EXPECT_LE(rise, rest * (top - lowest) + slack);
        EXPECT_GE(rise, rest * (c - lowest) - slack);
    }
}

// One bidder whose lower end c lies above all others', a rival reaching above c whose density
// is infinite at its lower end, and three groups ending at c, of the power family: his lowest
// bid lies just below c, and the three start to bid just above it, where the rival's gap closes
// in on the diagonal until they do. Each such input is solved and borne out by its files, and
// the three, of one upper end, start to bid together below it.
TEST(GroupsStartingToBidWhereAGapCloses, startTogetherBelowTheirUpperEndAndTheFiles)
{
    std::mt19937_64 random(515292);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto near = [&](double x) { return x * (0.97 + 0.06 * unit(random)); };
    for (int n = 1; n <= kGapCloses; ++n) {
        const double c = written(near(2.25));
        char text[512];
        std::snprintf(text, sizeof text,
                      "%.6g, %.6g, %.4g, 0, 0, 1\n%.6g, %.6g, %.4g, 0, 0, 1\n"
                      "0, 0, 0, 0, 0, 0\n%.6g, %.6g, %.4g, 0, 0, 4\n"
                      "%.6g, %.6g, %.4g, 0, 0, 1\n%.6g, %.6g, %.4g, 0, 0, 1\n"
                      "%.4g, 0, 0\n2, 100, 0\n0, 0, 0\n",
                      c + near(0.75), c, near(4.9), c, near(0.25), near(2.3), c, near(1.85),
                      near(3.6), c + near(0.75), near(1.9), near(0.42), c, near(1.05), near(4.6),
                      near(1.3));
        const std::string indDat = text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        EXPECT_LT(check.groupHighestBids[1], c);
        EXPECT_EQ(check.groupHighestBids[3], check.groupHighestBids[1]);
        EXPECT_EQ(check.groupHighestBids[5], check.groupHighestBids[1]);
    }
}

// One bidder who passes a binding reserve r with a fair chance, his upper end u a little above
// it, against two to four rivals whose values reach higher but pass r with a chance p of 1e-10
// to 1e-6 each (5.5 to 7 deviations of their normal): his values up to near u bid within a hair
// of r, and the rivals' values above r spread over the bids above it. His first-order condition,
// (value - bid) M dF/F = d(bid) for the M rivals, with his value all but u over those bids, puts
// the highest bid M (u - r) ln(1/(1 - p)) above r. The files bear the result out, the lowest bid
// is r, nobody buys exactly when every value lies below r, and every sale is at about r; the
// chances come from the normals here.
TEST(LoneBidderWhoseRivalsRarelyPassTheReserve, hasTheHighestBidHisValuesSetAndTheFiles)
{
    std::mt19937_64 random(30517);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    for (int n = 1; n <= kRareRivals; ++n) {
        const double reserve = written(between(0.3, 3));
        const double sd = between(0.2, 0.8);
        const double top = written(reserve + between(0.1, 0.6));
        const double low = written(reserve - between(0.3, 1));
        const double mean = written(reserve + between(-0.3, 0.3));
        const double variance = written(sd * sd);
        const int rivals = 2 + static_cast<int>(3 * unit(random));
        const double rivalSd = between(0.1, 0.3);
        const double rivalTop = written(top + between(0.2, 0.8));
        const double rivalLow = written(reserve - between(0.5, 1));
        const double rivalMean = written(reserve - between(5.5, 7) * rivalSd);
        const double rivalVariance = written(rivalSd * rivalSd);
        char text[512];
        std::snprintf(text, sizeof text,
                      "%.6g, %.6g, %.6g, %.6g, 0, 1\n0, 0, 0, 0, 0, 0\n"
                      "%.6g, %.6g, %.6g, %.6g, 0, %d\n0, 0, 0, 0, 0, 0\n"
                      "0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0\n%.6g, 0, 0\n3, 0, 0\n0, 0, 0\n",
                      top, low, mean, variance, rivalTop, rivalLow, rivalMean, rivalVariance,
                      rivals, reserve);
        const std::string indDat = text;
        SCOPED_TRACE("input " + std::to_string(n) + ":\n" + indDat);
        TemporaryFolder folder;
        ResultCheck check;
        if (!solvedAndBorneOut(folder, indDat, check))
            continue;
        const std::string report = folder.read("Ind.out");
        EXPECT_EQ(std::stod(figureAfter(report, "Lowest bid:")), reserve);
        // His chance below the reserve from the normal's lower tail, the rivals' above it from
        // the upper one.
        const double s = std::sqrt(variance);
        const double loneBelow = (normalBelow(reserve, mean, s) - normalBelow(low, mean, s))
            / (normalBelow(top, mean, s) - normalBelow(low, mean, s));
        const double rs = std::sqrt(rivalVariance);
        const double rivalAbove
            = (normalAbove(reserve, rivalMean, rs) - normalAbove(rivalTop, rivalMean, rs))
            / (normalAbove(rivalLow, rivalMean, rs) - normalAbove(rivalTop, rivalMean, rs));
        const double noSale = loneBelow * std::pow(1 - rivalAbove, rivals);
        EXPECT_NEAR(std::log(std::stod(figureAfter(report, "Probability of no sale:"))),
                    std::log(noSale), 1e-8);
        // The highest bid to 2 %, and to the figures' twelve digits.
        const double rise = rivals * (top - reserve) * -std::log1p(-rivalAbove);
        EXPECT_NEAR(check.highestBid - reserve, rise, 0.02 * rise + 1e-11 * reserve);
        EXPECT_NEAR(check.revenue, reserve * (1 - noSale), rise + 1e-11 * reserve);
    }
}

} // namespace
