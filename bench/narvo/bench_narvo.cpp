// Prints the time for six groups and 100 points, and the accuracy against closed forms.
#include "equilibriumsolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

Equilibrium solve(std::vector<BidderGroup> groups, double reserve = 0)
{
    EquilibriumSolver::Options options;
    options.hasReserve = reserve != 0;
    options.reserve = reserve;
    options.points = 100;
    return EquilibriumSolver(std::move(groups), options).solve();
}

} // namespace

int main()
{
    std::vector<BidderGroup> six;
    for (int i = 0; i < 6; ++i)
        six.push_back({i + 1, 1, Distribution::uniform(0, 1 + 0.2 * i)});
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        solve(six);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    std::printf("six uniform groups, 100 points: median %.1f ms (min %.1f, max %.1f)\n", times[2],
                times[0], times[4]);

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
    std::printf("two uniform [0,1],[0,2]: highest bid error %.3g, largest value error %.3g\n",
                std::fabs(two.highestBid - 2.0 / 3), worst);
    for (int n : {2, 3, 4, 6}) {
        const Equilibrium e = solve({{1, n, Distribution::uniform(0, 1)}}, 0.2);
        double err = 0;
        for (std::size_t k = 1; k < e.bids.size(); ++k) {
            const double v = e.groups[0].values[k];
            const double bid = (n - 1) * v / n + std::pow(0.2, n) / (n * std::pow(v, n - 1));
            err = std::max(err, std::fabs(bid - e.bids[k]));
        }
        std::printf("symmetric uniform N=%d reserve 0.2: largest bid error %.3g\n", n, err);
    }
    return 0;
}
