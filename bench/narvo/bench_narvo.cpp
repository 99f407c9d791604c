// Prints how long the solver takes for six groups and 100 points, per family of distributions,
// with each family's ratio to the uniform one's time in the same run and the work done (which
// load does not change), and its accuracy against closed forms.
#include "equilibriumsolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

Equilibrium solve(std::vector<BidderGroup> groups, double reserve = 0)
{
    EquilibriumSolver::Options options;
    options.hasReserve = reserve != 0;
    options.reserve = reserve;
    options.points = 100;
    return EquilibriumSolver(std::move(groups), options).solve();
}

// Prints the median time of solving, and its ratio to reference (when given), which machines
// and load change less than the times; returns the median. The distributions are built in the
// time, as a run of Narvo builds them: some prepare their evaluation then.
double time(const char *name, const std::function<std::vector<BidderGroup>()> &groups,
            double reference = 0, int runs = 9, double reserve = 0)
{
    std::vector<double> times;
    Equilibrium result;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        result = solve(groups(), reserve);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    char ratio[32] = "";
    if (reference > 0)
        std::snprintf(ratio, sizeof ratio, "%4.2f x uniform", median / reference);
    std::printf("%-40s median %6.1f ms %-15s (min %6.1f, max %6.1f); %3d trajectories, %8lld "
                "right-hand sides; accounting gap %.1e\n",
                name, median, ratio, times.front(), times.back(), result.trajectories,
                result.evaluations, result.accountingGap);
    return median;
}

std::vector<BidderGroup> sixGroups(int family, double variance = 0.05)
{
    std::vector<BidderGroup> groups;
    for (int i = 0; i < 6; ++i) {
        const double upper = 1 + 0.2 * i;
        switch (family) {
        case 1:
            groups.push_back({i + 1, 1, Distribution::uniform(0, upper)});
            break;
        case 2:
            groups.push_back({i + 1, 1, Distribution::powerLaw(0, upper, 0.5 + 0.4 * i)});
            break;
        case 3:
            groups.push_back(
                {i + 1, 1, Distribution::truncatedNormal(0, upper, 0.3 + 0.1 * i, variance)});
            break;
        default:
            groups.push_back(
                {i + 1, 1,
                 Distribution::tabulated(
                     0, upper,
                     {{0, 0.5}, {0.3 * upper, 1 + 0.2 * i}, {0.7 * upper, 1}, {upper, 0.5}})});
            break;
        }
    }
    return groups;
}

} // namespace

int main()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string load;
    std::getline(loadavg, load);
    std::printf("load average (1, 5, 15 min): %s\n\n", load.c_str());

    std::printf("Six groups of one bidder each, 100 points:\n");
    const auto family = [](int f) { return [f] { return sixGroups(f); }; };
    const double uniform = time("uniform on [0, 1 + 0.2 i]", family(1));
    time("power law, exponents 0.5 to 2.5", family(2), uniform);
    time("truncated normal, variance 0.05", family(3), uniform);
    time("tabulated density, four points", family(4), uniform);
    // The narrow normals' extra steps are the steep fall of the values below the top and below
    // each entry, where the densities all but vanish at the upper ends. Wider normals take about
    // as many right-hand sides as the uniform: what time they take beyond it is the cost of each.
    time(
        "truncated normal, variance 0.5", [] { return sixGroups(3, 0.5); }, uniform);
    time("uniform, two bidders in each group", [] {
        std::vector<BidderGroup> pairs = sixGroups(1);
        for (BidderGroup &group : pairs)
            group.bidders = 2;
        return pairs;
    });
    time("the sample: a strong bidder, two rivals", [] {
        return std::vector<BidderGroup> {{1, 1, Distribution::uniform(0.2, 1)},
                                         {2, 2, Distribution::uniform(0, 1)},
                                         {3, 1, Distribution::uniform(0, 1.6)}};
    });
    // The slowest input of the soaks: six groups of truncated normals, some of them narrow, 18
    // bidders and a reserve. The shooting parts from the equilibrium so fast going down that it
    // restarts over fifty times; the aim is under a second, and within 20 times the median time
    // of a soak (about 20 ms).
    time(
        "slowest soak input (six narrow normals)",
        [] {
            return std::vector<BidderGroup> {
                {1, 1, Distribution::truncatedNormal(0.05, 1.3, 1.811, 1.18)},
                {2, 4, Distribution::truncatedNormal(1.05, 2.65, 3.433, 0.0498)},
                {3, 5, Distribution::truncatedNormal(1.35, 2.2, 2.422, 0.00387)},
                {4, 3, Distribution::truncatedNormal(1.3, 1.85, 1.385, 0.682)},
                {5, 4, Distribution::truncatedNormal(1.05, 2.55, 0.4159, 0.0212)},
                {6, 1, Distribution::truncatedNormal(1.3, 1.8, 1.442, 0.0108)}};
        },
        0, 3, 0.7);
    // A strong bidder whose lowest bid is his rivals' common upper end, power laws: the gaps
    // next to the lowest bid shrink below what the final sweep resolves within the first
    // segment, where restarts could only creep on (they ran out of work at 10M right-hand
    // sides, and the fill took over where the first segment ends all the same).
    time(
        "strong bidder above rivals' upper end",
        [] {
            return std::vector<BidderGroup> {
                {2, 1, Distribution::powerLaw(2.35, 4.05, 2.4)},
                {3, 3, Distribution::powerLaw(0.55, 2.2, 0.34)},
                {4, 4, Distribution::powerLaw(1, 2.2, 5.7)},
                {5, 5, Distribution::powerLaw(0.9, 2.35, 0.32)},
                {6, 4, Distribution::powerLaw(1.05, 2.35, 0.3)}};
        },
        0, 3);
    // Values far above the means of narrow normals, held to S by a huge F/f: the restarts'
    // trials crawl there with the full factorisation (sixteen ran through their whole work, 8.4M
    // right-hand sides in all), and the shooting goes over to the direct solve after three.
    time(
        "restarts crawling in normals' far tails",
        [] {
            return std::vector<BidderGroup> {
                {1, 5, Distribution::truncatedNormal(101.55, 103.3, 103.1, 0.0268)},
                {2, 1, Distribution::truncatedNormal(101.25, 102.8, 100.6, 0.0121)},
                {3, 1, Distribution::truncatedNormal(101.7, 103.5, 103.8, 1.81)},
                {4, 4, Distribution::truncatedNormal(100.15, 100.75, 100.1, 0.124)},
                {5, 1, Distribution::truncatedNormal(100.35, 101.3, 101.6, 0.612)},
                {6, 2, Distribution::truncatedNormal(100.75, 102.2, 100.5, 0.0308)}};
        },
        0, 3);

    std::printf("\nAccuracy against closed forms (largest error over the 100 points):\n");
    double worst = 0;
    const Equilibrium two
        = solve({{1, 1, Distribution::uniform(0, 1)}, {2, 1, Distribution::uniform(0, 2)}});
    for (std::size_t g = 0; g < 2; ++g) {
        const double k = g == 0 ? 0.75 : -0.75;
        for (std::size_t n = 0; n < two.bids.size(); ++n) {
            const double b = two.bids[n];
            worst = std::max(worst, std::fabs(2 * b / (1 + k * b * b) - two.groups[g].values[n]));
        }
    }
    std::printf("two uniform on [0,1] and [0,2]: highest bid error %.2e, value error %.2e\n",
                std::fabs(two.highestBid - 2.0 / 3), worst);
    for (int n : {2, 3, 4, 6}) {
        const Equilibrium e = solve({{1, n, Distribution::uniform(0, 1)}}, 0.2);
        double error = 0;
        for (std::size_t k = 1; k < e.bids.size(); ++k) {
            const double v = e.groups[0].values[k];
            const double bid = (n - 1) * v / n + std::pow(0.2, n) / (n * std::pow(v, n - 1));
            error = std::max(error, std::fabs(bid - e.bids[k]));
        }
        std::printf("%d symmetric uniform bidders, reserve 0.2: bid error %.2e\n", n, error);
    }
    return 0;
}
