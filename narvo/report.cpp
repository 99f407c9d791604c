/*
 * Turns an auction's input and its computed equilibrium into the readable result text, and a short
 * notice when a run stops. Report::text writes its sections in a fixed order: the input table, a
 * summary of the method, an optional warning, the checks that passed close to their limits, the
 * equilibrium per group, the bid function table and the diagnostics. Numbers in tables go through
 * fixed, which right-aligns GraphFile::number's text in a column, and single numbers through
 * precise, which gives 12 significant digits by default. The stream uses the classic locale, so
 * every decimal point is ".".
 */
#include "report.h"

#include "graphfile.h"
#include "inputfile.h"

#include <charconv>
#include <locale>
#include <sstream>

namespace {

// Pads on the left with spaces up to width, so columns line up on their right edge; a longer
// string is kept whole and pushes the following columns right. Example: "1.5" at width 4 becomes "
// 1.5".
std::string fixed(double value, int width = 14)
{
    std::string s = GraphFile::number(value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

// to_chars writes "." whatever the locale.
std::string precise(double value, std::chars_format format = std::chars_format::general,
                    int digits = 12)
{
    // to_chars writes no terminator; the string ends at result.ptr, where the characters written
    // stop.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, digits);
    return std::string(buffer, result.ptr);
}

// Explains which rule fixed the lowest bid; the empty string after the switch covers a value that
// matches none of the four enumerators.
const char *ruleText(LowestBidRule rule)
{
    switch (rule) {
    case LowestBidRule::Reserve:
        return "the reserve price (it binds)";
    case LowestBidRule::SharedLowerEnd:
        return "the highest lower end, shared by two or more bidders";
    case LowestBidRule::StrongBidder:
        return "one bidder's lower end c exceeds all others: the bid b maximising "
               "(c - b) prod_j F_j(b)^M_j";
    case LowestBidRule::NoBidder:
        return "none: no value reaches the reserve price";
    }
    return "";
}

} // namespace

// The input echo, the equilibrium and the diagnostics all come from input and r; milliseconds is
// only printed.
std::string Report::text(const AuctionInput &input, const Equilibrium &r, double milliseconds)
{
    std::ostringstream out;
    // The report is data as much as text: numbers with ".", whatever the user's locale.
    out.imbue(std::locale::classic());
    out << "Narvo: first-price sealed-bid auction, independent private values, asymmetric "
           "bidders\n\n";
    out << "INPUT\n";
    out << "  Distribution family IntParam(1) = " << input.intParam[0] << " ("
        << InputFile::familyName(input.intParam[0]) << ")\n";
    out << "  group  M(i)   y(i,1) lower   y(i,2) upper         C(i,1)         C(i,2)         "
           "C(i,3)\n";
    // Always six rows, one per group slot of the input arrays, whatever a group's count of
    // bidders.
    for (std::size_t g = 0; g < 6; ++g) {
        out << "  " << g + 1 << "     " << fixed(input.bidders[g], 4) << fixed(input.lower[g], 15)
            << fixed(input.upper[g], 15) << fixed(input.c[g][0], 15) << fixed(input.c[g][1], 15)
            << fixed(input.c[g][2], 15) << "\n";
    }
    // A zero reserve, a zero tolerance and zero points per line are printed with the meaning the
    // run gives them: none, as fine as double precision allows, and 100.
    out << "  Reserve price RealParam(1) = " << precise(input.realParam[0])
        << (input.realParam[0] == 0 ? " (none)" : "") << "\n";
    out << "  Tolerance on the highest bid RealParam(2) = " << precise(input.realParam[1])
        << (input.realParam[1] == 0 ? " (default: as fine as double precision allows)" : "")
        << "\n";
    out << "  Points per output line IntParam(2) = " << input.intParam[1]
        << (input.intParam[1] == 0 ? " (100)" : "") << "\n\n";

    out << "METHOD\n"
           "  The inverse bid functions phi_i(b) solve phi_i' = F_i/f_i (S - 1/(phi_i - b)),\n"
           "  S = sum_j M_j/(phi_j - b) / (N - 1), from the common highest bid (every group that\n"
           "  bids there at its upper end) down to the lowest bid. They are found by backward\n"
           "  shooting on the highest bid with bisection (Marshall, Meurer, Richard and\n"
           "  Stromquist, Games and Economic Behavior 7, 1994), each trajectory integrated by a\n"
           "  linearly implicit extrapolation method (Bader and Deuflhard, Numerische Mathematik\n"
           "  41, 1983), which stays stable where the equations turn stiff near the lowest bid,\n"
           "  and stops where a density has a kink and where a group starts to bid. Each group's\n"
           "  variable is its distance from where it ends at the lowest bid, so that it keeps\n"
           "  its digits there. Shooting turns unstable towards the lowest bid (Fibich and\n"
           "  Gavish, Games and Economic Behavior 73, 2011): a trajectory is kept while the two\n"
           "  that bracket the highest bid agree, and the shooting restarts from there, bisecting\n"
           "  along the line between their states. The last sliver above the lowest bid follows\n"
           "  the power of the bid distance fitted to the deepest points kept. A group whose own\n"
           "  rivals hold it below the common highest bid starts bidding where\n"
           "  1/(upper end - b) = S. Payoffs follow from the envelope theorem. Before anything\n"
           "  is written the result is checked on its own: bids below values, values and bids\n"
           "  rising together, win probabilities and no sale adding up to 1, revenue + payoffs =\n"
           "  winner's value, and no type gaining by another bid of a fine grid.\n\n";

    if (!r.warning.empty())
        out << "WARNING\n  " << r.warning << "\n\n";
    // Shared by the CLOSE TO A LIMIT list and the diagnostics, so that a check reads the same in
    // both; the share is printed to 3 significant digits.
    const auto marginLine = [&out](const CheckMargin &margin) {
        out << "    " << margin.what << ": " << precise(margin.share, std::chars_format::general, 3)
            << "\n";
    };
    // A result that passed with little to spare deserves a second look before it is cited.
    constexpr double kClose = 0.5;
    bool close = false;
    for (const CheckMargin &margin : r.margins) {
        // Written as a negated comparison so that a NaN share is skipped too. Example: a share of
        // 0.7 is listed, one of 0.3 is not.
        if (!(margin.share >= kClose))
            continue;
        // The heading is written only before the first check that qualifies, and close then also
        // adds the blank line after the list.
        if (!close)
            out << "CLOSE TO A LIMIT\n  These checks of the equilibrium passed with little to "
                   "spare (1 = at the limit,\n  beyond which Narvo refuses the result):\n";
        close = true;
        marginLine(margin);
    }
    if (close)
        out << "\n";
    out << "EQUILIBRIUM\n";
    out << "  Common highest bid:  " << precise(r.highestBid) << "\n";
    out << "  Lowest bid:          " << precise(r.lowestBid) << "\n";
    out << "  Lowest bid set by:   " << ruleText(r.rule) << "\n\n";
    out << "  group  bidders  lowest type   highest bid  P(win)/bidder  payment/bidder  "
           "payoff/bidder\n";
    for (const GroupOutcome &g : r.groups) {
        out << "  " << g.number << "      " << fixed(g.bidders, 7);
        // An inactive group gets this note instead of numbers, and it has no column in the bid
        // table below.
        if (!g.active) {
            out << "   never wins: no value reaches above the lowest bid\n";
            continue;
        }
        out << fixed(g.lowestType) << fixed(g.highestBid) << fixed(g.winProbability, 15)
            << fixed(g.expectedPayment, 16) << fixed(g.expectedPayoff, 15) << "\n";
    }
    out << "\n  Seller's expected revenue:                      " << precise(r.revenue) << "\n";
    out << "  Probability of no sale:                         " << precise(r.noSaleProbability)
        << "\n";
    out << "  Probability that the highest-value bidder wins: " << precise(r.efficiency) << "\n";
    out << "  Expected value of the winner:                   " << precise(r.winnerValue) << "\n\n";

    out << "BID FUNCTIONS\n"
           "  Each row is a bid b and, per group, the value that bids it. Below the lowest bid a\n"
           "  value cannot win (it is said to bid itself); a group stops at its highest bid.\n";
    out << "           bid";
    for (const GroupOutcome &g : r.groups) {
        if (g.active)
            out << "    value(" << g.number << ")";
    }
    out << "\n";
    for (std::size_t k = 0; k < r.bids.size(); ++k) {
        out << fixed(r.bids[k]);
        for (const GroupOutcome &g : r.groups) {
            if (!g.active)
                continue;
            // A group's value is printed while the row's bid is within its own bids; past its
            // highest bid, or past its list of values, the cell repeats its last value with the
            // first character, normally a padding space, replaced by "*". Example: "
            // 0.9000" becomes "*       0.9000". A group with no values shows 0 there.
            if (k < g.values.size() && r.bids[k] <= g.highestBid)
                out << fixed(g.values[k]);
            else
                out << fixed(g.values.empty() ? 0 : g.values.back()).replace(0, 1, "*");
        }
        out << "\n";
    }
    // Explains the "*" cells written in the loop above.
    out << "  (* the group bids no higher: its highest value bids its highest bid)\n\n";

    out << "DIAGNOSTICS\n";
    out << "  Bisection bracket on the highest bid:           " << precise(r.bracketWidth) << "\n";
    out << "  Residual (largest gap between the bracketing\n"
           "    trajectories on the part kept):               "
        << precise(r.traceSpread) << "\n";
    out << "  Largest restart shift of a bid:                 " << precise(r.junctionShift) << "\n";
    out << "  Bids within this of the lowest bid filled by the\n"
           "    fitted power:                                 "
        << precise(r.bottomGap) << "\n";
    out << "  Largest gain of any type from another bid:      " << precise(r.maxGain) << "\n";
    out << "  |revenue + payoffs - winner's value|:           " << precise(r.accountingGap) << "\n";
    // Every margin is listed here, including those already shown under CLOSE TO A LIMIT.
    out << "  Checks, as a share of their limits:\n";
    for (const CheckMargin &margin : r.margins)
        marginLine(margin);
    out << "  Segments, trajectories, right-hand sides:       " << r.segments << ", "
        << r.trajectories << ", " << r.evaluations << "\n";
    // Fixed notation with one decimal, so 12.34 is printed as "12.3 ms".
    out << "  Time taken:                                     "
        << precise(milliseconds, std::chars_format::fixed, 1) << " ms\n";
    return out.str();
}

std::string Report::failure(const std::string &reason, const std::string &message)
{
    // The reason goes in parentheses on the first line, then the caller's message, then the fixed
    // advice to correct the input.
    return "Narvo: the run stopped (" + reason + ").\n\n" + message
        + "\n\nNo graph file was written, and the old ones were removed. Correct the input and "
          "run again.\n";
}
