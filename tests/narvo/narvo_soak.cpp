// The soak before a release: Narvo run as a user runs it, on many random valid inputs, each
// result checked from the files it wrote.
//   narvo_soak COUNT SEED [PROGRAM]
// Prints every refusal, wrong result and run slower than a second with its input, then the
// figures: cases, refusals, wrong results, the slowest and the median time, the numbers of the
// cases refused, wrong and slow, the refusals by reason, and how close the checks came to their
// limits. Exit status 0 when nothing failed.
#include "config-narvo-tests.h"
#include "narvotestsupport.h"
#include "randomauction.h"
#include "resultcheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// The reason a refusal gives, without its figures: "the equilibrium traced fails its own check",
// "the shooting needs more work than allowed", ...
std::string reasonOf(const std::string &console)
{
    const std::string lead = "no equilibrium for this input: ";
    const auto start = console.find(lead);
    if (start == std::string::npos)
        return "no reason given";
    const std::string rest = console.substr(start + lead.size());
    return rest.substr(0, rest.find_first_of(":\n"));
}

std::string listed(const std::vector<std::size_t> &numbers)
{
    std::string text;
    for (std::size_t n : numbers)
        text += " " + std::to_string(n);
    return numbers.empty() ? " none" : text;
}

void show(const char *what, std::size_t number, const AuctionCase &input, const std::string &why)
{
    std::cout << "\n== case " << number << ": " << what << "\n"
              << why << "\n-- Ind.dat\n"
              << input.indDat();
    if (input.family == 4)
        std::cout << "-- Denf.dat\n" << input.denfDat();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: narvo_soak COUNT SEED [PROGRAM]\n";
        return 2;
    }
    const auto count = std::stoul(argv[1]);
    const auto seed = std::stoull(argv[2]);
    // Each run starts in a folder of its own, so a program named relative to here is made
    // absolute first; a program that cannot be started is no soak at all.
    const std::filesystem::path program
        = std::filesystem::absolute(argc == 4 ? argv[3] : NARVO_EXECUTABLE);
    if (!std::filesystem::is_regular_file(program)) {
        std::cerr << "narvo_soak: no program " << program << "\n";
        return 2;
    }

    RandomAuctions inputs(seed);
    std::vector<double> times;
    std::size_t slowest = 0;
    // The case numbers, so that two soaks of the same seed compare case by case.
    std::vector<std::size_t> refused, slower, wrong;
    std::map<std::string, std::size_t> reasons;
    ResultCheck closest;
    for (std::size_t n = 1; n <= count; ++n) {
        const AuctionCase input = inputs.next();
        TemporaryFolder folder;
        folder.write("Ind.dat", input.indDat());
        if (input.family == 4)
            folder.write("Denf.dat", input.denfDat());
        std::string console;
        const auto start = std::chrono::steady_clock::now();
        const int status = runProgram(program, folder.path(), {}, console);
        const double ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        if (times.empty() || ms > *std::max_element(times.begin(), times.end()))
            slowest = n;
        times.push_back(ms);
        if (ms > 1000) {
            slower.push_back(n);
            show("slower than 1 s", n, input, std::to_string(ms) + " ms");
        }
        if (status != 0) {
            refused.push_back(n);
            ++reasons[reasonOf(console)];
            show("refused", n, input, console);
            continue;
        }
        const ResultCheck check = checkResults(input, folder.path());
        if (!check.passed()) {
            wrong.push_back(n);
            std::string why;
            for (const std::string &failure : check.failures)
                why += failure + "\n";
            show("WRONG RESULT", n, input, why);
        }
        closest.gain = std::max(closest.gain, check.gain);
        closest.probabilities = std::max(closest.probabilities, check.probabilities);
        closest.money = std::max(closest.money, check.money);
        closest.recomputed = std::max(closest.recomputed, check.recomputed);
        closest.distributions = std::max(closest.distributions, check.distributions);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("\ncases %zu (seed %llu), refusals %zu, wrong results %zu, slower than 1 s %zu\n",
                count, static_cast<unsigned long long>(seed), refused.size(), wrong.size(),
                slower.size());
    if (!sorted.empty()) {
        const double median = sorted[sorted.size() / 2];
        std::printf("time per run: median %.1f ms, slowest %.1f ms (case %zu), %.1f times the "
                    "median\n",
                    median, sorted.back(), slowest, sorted.back() / median);
    }
    std::printf("refused:%s\nwrong:%s\nslower than 1 s:%s\n", listed(refused).c_str(),
                listed(wrong).c_str(), listed(slower).c_str());
    for (const auto &[reason, number] : reasons)
        std::printf("  %zu refused: %s\n", number, reason.c_str());
    std::printf("closest to the limits (1 = at the limit): gain %.3g, probabilities %.3g, money "
                "%.3g, recomputed %.3g, distributions %.3g\n",
                closest.gain, closest.probabilities, closest.money, closest.recomputed,
                closest.distributions);
    return refused.empty() && wrong.empty() && slower.empty() ? 0 : 1;
}
