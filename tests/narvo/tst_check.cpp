#include "equilibriumcheck.h"
#include "report.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Two bidders with values uniform on [0, 1] bid half their value: each wins half the time and
// earns 1/6, the revenue is 1/3 and the winner's value 2/3.
struct HalfTheValue
{
    Distribution uniform = Distribution::uniform(0, 1);
    std::vector<double> bids;
    std::vector<EquilibriumCheck::Group> groups;
    EquilibriumCheck::Outcome outcome {0, 1.0 / 3, 2.0 / 3};

    HalfTheValue()
    {
        EquilibriumCheck::Group group;
        group.number = 1;
        group.distribution = &uniform;
        group.bidders = 2;
        group.active = true;
        group.highestBid = 0.5;
        group.winProbability = 0.5;
        group.expectedPayoff = 1.0 / 6;
        for (int n = 0; n <= 100; ++n) {
            bids.push_back(0.5 * n / 100);
            group.values.push_back(2 * bids.back());
            group.above.push_back(group.values.back());
        }
        groups.push_back(group);
    }

    EquilibriumCheck check() const { return EquilibriumCheck(groups, bids, 0, outcome); }
};

double share(const EquilibriumCheck &check, const std::string &what)
{
    for (const CheckMargin &margin : check.margins()) {
        if (margin.what.find(what) != std::string::npos)
            return margin.share;
    }
    ADD_FAILURE() << "no margin for " << what;
    return -1;
}

TEST(CheckMargins, anExactEquilibriumLeavesEveryCheckFarFromItsLimit)
{
    const EquilibriumCheck check = HalfTheValue().check();
    ASSERT_TRUE(check.passed()) << check.failure();
    ASSERT_EQ(check.margins().size(), 3u);
    for (const CheckMargin &margin : check.margins())
        EXPECT_LT(margin.share, 1e-3) << margin.what;
}

// An outcome off by a share of a check's limit: the margin shows that share, and past the limit
// the result fails naming the check.
struct Offset
{
    std::string name;
    double EquilibriumCheck::Outcome::*figure;
    double limit; // of the check, for these values
    std::string check;
    double share;
    friend void PrintTo(const Offset &o, std::ostream *out) { *out << o.name; }
};

class CheckMarginOf : public testing::TestWithParam<Offset>
{
};

TEST_P(CheckMarginOf, showsHowCloseTheOutcomeCameAndFailsPastTheLimit)
{
    const Offset &o = GetParam();
    HalfTheValue result;
    result.outcome.*o.figure += o.share * o.limit;
    const EquilibriumCheck check = result.check();
    EXPECT_NEAR(share(check, o.check), o.share, 0.01);
    EXPECT_EQ(check.passed(), o.share <= 1) << check.failure();
}

INSTANTIATE_TEST_SUITE_P(
    Narvo, CheckMarginOf,
    testing::Values(
        Offset {"NoSaleCloseToItsLimit", &EquilibriumCheck::Outcome::noSale, 1e-9, "no sale", 0.6},
        Offset {"NoSalePastItsLimit", &EquilibriumCheck::Outcome::noSale, 1e-9, "no sale", 1.5},
        Offset {"RevenueCloseToItsLimit", &EquilibriumCheck::Outcome::revenue, 1e-8 + 1e-11,
                "revenue + payoffs", 0.6},
        Offset {"RevenuePastItsLimit", &EquilibriumCheck::Outcome::revenue, 1e-8 + 1e-11,
                "revenue + payoffs", 1.5}),
    [](const auto &info) { return info.param.name; });

// On values of 100 revenue + payoffs and the winner's value can miss each other past the limit
// and still agree in every digit written: the message says by how much they differ.
TEST(CheckFailure, accountsThatDoNotAddUpSayByHowMuch)
{
    HalfTheValue result;
    result.outcome.revenue += 3e-8;
    const std::string failure = result.check().failure();
    const std::size_t by = failure.find(" by ");
    ASSERT_NE(by, std::string::npos) << failure;
    EXPECT_NEAR(std::stod(failure.substr(by + 4)), 3e-8, 1e-15) << failure;
}

TEST(CheckMargins, theReportNamesOnlyTheChecksThatCameClose)
{
    Equilibrium result;
    result.margins = {{"win probabilities + no sale = 1", 0.01},
                      {"revenue + payoffs = winner's expected value", 0.7},
                      {"no type gains by another bid", 0.2}};
    const std::string close = Report::text(AuctionInput {}, result, 1);
    const std::size_t section = close.find("CLOSE TO A LIMIT");
    const std::size_t end = close.find("EQUILIBRIUM");
    ASSERT_NE(section, std::string::npos) << close;
    const std::string named = close.substr(section, end - section);
    EXPECT_NE(named.find("revenue + payoffs = winner's expected value: 0.7"), std::string::npos)
        << named;
    EXPECT_EQ(named.find("no sale"), std::string::npos) << named;
    EXPECT_EQ(named.find("another bid"), std::string::npos) << named;
    // Every margin stays among the diagnostics.
    EXPECT_NE(close.find("no type gains by another bid: 0.2"), std::string::npos) << close;

    result.margins[1].share = 0.3;
    EXPECT_EQ(Report::text(AuctionInput {}, result, 1).find("CLOSE TO A LIMIT"), std::string::npos);
}

} // namespace
