#include "narvorun.h"
#include "narvotestsupport.h"
#include "randomauction.h"
#include "resultcheck.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The sanitizers slow Narvo many times over; the same seeds run fewer inputs there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kInputsPerSeed = 6;
#else
constexpr int kInputsPerSeed = 50;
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

// No result that Narvo reports as an equilibrium fails the checks made from the files it wrote,
// judged from those files alone. Narvo still refuses a few valid inputs; a refusal must be
// clean: exit status 1 with the reason on the console and in Ind.out, and no graph file. The
// refusals are counted and printed, so that the figure shows in every run of the tests.
TEST_P(RandomValidInputs, neverGetAWrongEquilibrium)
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

} // namespace
