/*
 * run reads and checks the input, solves for the equilibrium and writes the report and three graph
 * files. A failure at any of these stages goes through fail, which prints the reason, deletes the
 * graph files, puts a failure report in Ind.out and returns the exit status. writeGraphs samples
 * each group's density and cumulative distribution at evenly spaced values and draws its bids,
 * then writes all four files before committing any.
 */
#include "narvorun.h"

#include "atomicfile.h"
#include "equilibriumsolver.h"
#include "graphfile.h"
#include "inputerror.h"
#include "inputfile.h"
#include "report.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <system_error>

namespace {

// The graph files that fail deletes; writeGraphs writes the same names.
const char *const kGraphFiles[] = {"Density.dat", "Cumu.dat", "Bidding.dat"};

std::string lineName(const BidderGroup &group)
{
    // For example "Group 2 (1 bidder)" or "Group 3 (4 bidders)".
    return "Group " + std::to_string(group.number) + " (" + std::to_string(group.bidders)
        + (group.bidders == 1 ? " bidder)" : " bidders)");
}

} // namespace

NarvoRun::NarvoRun(std::filesystem::path folder, std::ostream &console)
    : m_folder(std::move(folder))
    , m_console(console)
{
}

NarvoRun::Status NarvoRun::fail(const std::string &reason, const std::string &message,
                                Status status)
{
    m_console << "Narvo: " << reason << ": " << message << "\n";
    // Old graphs would pass for the answer to the new input: remove them.
    for (const char *name : kGraphFiles) {
        std::error_code ignored;
        // Errors are ignored, since a graph file that was never written is normal.
        std::filesystem::remove(m_folder / name, ignored);
    }
    // If the failure report cannot be written, this is only printed; the returned status stays the
    // one passed in.
    try {
        AtomicFile::replace(m_folder / "Ind.out", Report::failure(reason, message));
    } catch (const std::exception &e) {
        m_console << "Narvo: " << e.what() << "\n";
    }
    return status;
}

NarvoRun::Status NarvoRun::run()
{
    const auto started = std::chrono::steady_clock::now();
    AuctionInput input;
    std::vector<BidderGroup> groups;
    try {
        m_console << "Narvo: reading Ind.dat\n";
        input = InputFile::read(m_folder / "Ind.dat");
        groups = InputFile::groups(input, m_folder / "Denf.dat");
    } catch (const InputError &e) {
        return fail("bad input", e.what(), BadInput);
    }

    EquilibriumSolver::Options options;
    // A RealParam(1) of 0 means there is no reserve price.
    options.hasReserve = input.realParam[0] != 0;
    options.reserve = input.realParam[0];
    options.bidTolerance = input.realParam[1];
    // IntParam(2) = 0 means 100 points per line, as groups allows.
    options.points = input.intParam[1] == 0 ? 100 : input.intParam[1];
    options.progress = [this](const std::string &text) { m_console << "Narvo: " << text << "\n"; };
    Equilibrium result;
    try {
        result = EquilibriumSolver(groups, options).solve();
    } catch (const SolverError &e) {
        return fail("no equilibrium for this input", e.what(), BadInput);
    }
    // The time covers reading and solving; writing the files comes after it.
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
              .count();
    try {
        writeGraphs(groups, result, options.points, Report::text(input, result, ms));
    } catch (const std::exception &e) {
        return fail("cannot write the results", e.what(), CannotWrite);
    }
    m_console << "Narvo: done in " << std::to_string(std::lround(ms)) << " ms: highest bid "
              << GraphFile::number(result.highestBid) << ", lowest bid "
              << GraphFile::number(result.lowestBid) << ", revenue "
              << GraphFile::number(result.revenue) << "; report in Ind.out\n";
    return Done;
}

void NarvoRun::writeGraphs(const std::vector<BidderGroup> &groups, const Equilibrium &result,
                           int points, const std::string &report)
{
    GraphFile density, cumulative, bidding;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Distribution &d = groups[g].distribution;
        std::vector<double> x, f, cdf;
        // Points are spaced evenly, and the last one is set to the upper end itself so that
        // rounding cannot stop short of it. With ends 0 and 1 and 100 points, the step is 1/99 and
        // point 99 is exactly 1.
        const double step = (d.upper() - d.lower()) / (points - 1);
        for (int k = 0; k < points; ++k) {
            const double v = k == points - 1 ? d.upper() : d.lower() + step * k;
            double pdf = d.pdf(v);
            // A power law below exponent 1 has no finite density at its lower end.
            if (!std::isfinite(pdf))
                pdf = d.pdf(v + step / 2);
            x.push_back(v);
            f.push_back(pdf);
            cdf.push_back(d.cdf(v));
        }
        density.addLine(lineName(groups[g]), x, f);
        cumulative.addLine(lineName(groups[g]), x, cdf);
        const GroupOutcome &out = result.groups[g];
        std::vector<double> bids;
        for (std::size_t k = 0; k < out.values.size(); ++k)
            bids.push_back(std::min(result.bids[k], out.highestBid));
        bidding.addLine(lineName(groups[g]), out.values, bids);
    }
    density.frame();
    cumulative.frame();
    bidding.frame();
    // All four are written before any replaces its old version, so that a failure leaves no mix
    // of old and new results.
    std::deque<AtomicFile> files;
    const std::pair<const char *, std::string> contents[] = {{"Density.dat", density.text()},
                                                             {"Cumu.dat", cumulative.text()},
                                                             {"Bidding.dat", bidding.text()},
                                                             {"Ind.out", report}};
    for (const auto &[name, content] : contents)
        files.emplace_back(m_folder / name).write(content);
    // The files are committed in list order, so Ind.out goes last, after the three graphs.
    for (AtomicFile &file : files)
        file.commit();
}
