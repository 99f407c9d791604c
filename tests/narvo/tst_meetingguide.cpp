#include "meetingguide.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using Meeting = std::pair<double, double>;

// The depth where a trial that starts above the root by d meets the diagonal, by the law the
// guide assumes.
struct Law
{
    double root = 0;
    double a = 0;
    double c = 1;
    double depth(double parameter) const { return a + c * std::log(parameter - root); }
};

TEST(RootOfMeetings, recoversTheRootOfMeetingsThatFollowTheLaw)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int draw = 0; draw < 500; ++draw) {
        const Law law {2 * unit(random) - 1, unit(random), std::pow(10, -3 + 3 * unit(random))};
        // Three distances above the root, falling, each at least 1.5 times the next.
        const double d3 = std::pow(10, -9 + 8 * unit(random));
        const double d2 = d3 * (1.5 + 20 * unit(random));
        const double d1 = d2 * (1.5 + 20 * unit(random));
        const auto meeting = [&](double d) {
            return Meeting {law.root + d, law.depth(law.root + d)};
        };
        const double low = law.root - d1 * unit(random);
        const auto root = rootOfMeetings({meeting(d1), meeting(d2), meeting(d3)}, low);
        ASSERT_TRUE(root) << "draw " << draw;
        // The parameters themselves carry rounding of |root| * 1e-16.
        EXPECT_NEAR(*root, law.root, 1e-6 * d3 + 1e-13 * std::fabs(law.root))
            << "draw " << draw << ", nearest meeting " << d3 << " above the root";
    }
}

struct Misfit
{
    std::string name;
    std::array<Meeting, 3> meetings;
    double low;
    friend void PrintTo(const Misfit &m, std::ostream *out) { *out << m.name; }
};

class RootOfMeetingsRefuses : public testing::TestWithParam<Misfit>
{
};

TEST_P(RootOfMeetingsRefuses, meetingsThatDoNotFitTheLaw)
{
    const Misfit &m = GetParam();
    EXPECT_FALSE(rootOfMeetings(m.meetings, m.low));
}

// A root 0.1 with depths a + ln d: 1 + ln 0.9, 1 + ln 0.4, 1 + ln 0.1.
INSTANTIATE_TEST_SUITE_P(
    Narvo, RootOfMeetingsRefuses,
    testing::Values(
        Misfit {"DeeperFartherFromTheRoot", {{{1, 0.9}, {0.5, 0.8}, {0.2, 0.85}}}, 0},
        Misfit {"ParametersNotFalling", {{{0.5, 0.9}, {1, 0.6}, {0.2, 0.3}}}, 0},
        Misfit {"EqualDepths", {{{1, 0.6}, {0.5, 0.6}, {0.2, 0.3}}}, 0},
        Misfit {"NearestMeetingAtLow", {{{1, 0.9}, {0.5, 0.6}, {0.2, 0.3}}}, 0.2},
        Misfit {"RootBelowLow",
                {{{1, 1 + std::log(0.9)}, {0.5, 1 + std::log(0.4)}, {0.2, 1 + std::log(0.1)}}},
                0.15},
        Misfit {"NotANumber", {{{1, 0.9}, {0.5, std::nan("")}, {0.2, 0.3}}}, 0}),
    [](const auto &info) { return info.param.name; });

// A bisection on [0, 1] driven by the guide, its bracket moved by the verdicts alone, until it is
// narrower than 1e-12; the depths of the meetings come from depthOf.
struct Search
{
    int trials = 0;
    int low = 0; // trials below the root, which reach the end and cost the most
    double lowEnd = 0;
    double highEnd = 1;
};

template<typename Depth> Search search(double root, Depth depthOf)
{
    MeetingGuide guide;
    Search s;
    guide.meet(1, depthOf(1.0));
    while (s.highEnd - s.lowEnd > 1e-12) {
        const double mid = s.lowEnd + (s.highEnd - s.lowEnd) / 2;
        const double at = guide.next(s.lowEnd, s.highEnd, mid);
        EXPECT_GT(at, s.lowEnd);
        EXPECT_LT(at, s.highEnd);
        if (!(at > s.lowEnd && at < s.highEnd) || ++s.trials > 200)
            break;
        const bool high = at > root;
        guide.record(at, high, high ? depthOf(at) : 0);
        (high ? s.highEnd : s.lowEnd) = at;
        s.low += high ? 0 : 1;
    }
    return s;
}

TEST(MeetingGuide, findsTheRootOnFewTrialsBelowItWhereTheLawHolds)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int draw = 0; draw < 200; ++draw) {
        const Law law {0.05 + 0.9 * unit(random), unit(random),
                       std::pow(10, -3 + 2 * unit(random))};
        const Search s = search(law.root, [&](double m) { return law.depth(m); });
        EXPECT_LE(s.lowEnd, law.root);
        EXPECT_GE(s.highEnd, law.root);
        // Bisection takes 40 trials, about 20 of them below the root.
        EXPECT_LE(s.trials, 30) << "draw " << draw;
        EXPECT_LE(s.low, 10) << "draw " << draw;
    }
}

// Depths that mislead the guide, as near the root where the integration's errors decide: the
// bracket must still close on the root, on at most twice bisection's trials.
struct Misleading
{
    std::string name;
    std::function<double(double root, double parameter, std::mt19937_64 &random)> depth;
    friend void PrintTo(const Misleading &m, std::ostream *out) { *out << m.name; }
};

class MeetingGuideMisled : public testing::TestWithParam<Misleading>
{
};

TEST_P(MeetingGuideMisled, stillClosesOnTheRootWithinTwiceBisectionsTrials)
{
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int draw = 0; draw < 200; ++draw) {
        const double root = 0.05 + 0.9 * unit(random);
        const Search s = search(
            root, [&](double parameter) { return GetParam().depth(root, parameter, random); });
        EXPECT_LE(s.lowEnd, root);
        EXPECT_GE(s.highEnd, root);
        EXPECT_LE(s.trials, 80) << "draw " << draw;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Narvo, MeetingGuideMisled,
    testing::Values(Misleading {"Noise",
                                [](double, double, std::mt19937_64 &random) {
                                    return std::uniform_real_distribution<double>(0, 1)(random);
                                }},
                    Misleading {"LawOfARootFarBelow",
                                [](double root, double m, std::mt19937_64 &) {
                                    return 0.01 * std::log(m - (root - 0.04));
                                }},
                    Misleading {"LawOfARootJustBelow",
                                [](double root, double m, std::mt19937_64 &) {
                                    return 0.01 * std::log(m - (root - 1e-9));
                                }},
                    Misleading {"CurvedLaw",
                                [](double root, double m, std::mt19937_64 &) {
                                    const double log = std::log(m - root);
                                    return 0.01 * log - 0.002 * log * log;
                                }},
                    Misleading {"DepthsThatStopFallingNearTheRoot",
                                [](double root, double m, std::mt19937_64 &random) {
                                    const double noise
                                        = std::uniform_real_distribution<double>(0, 1e-3)(random);
                                    return 0.01 * std::log(std::max(m - root, 1e-6)) + noise;
                                }}),
    [](const auto &info) { return info.param.name; });

} // namespace
