#pragma once

#include "distribution.h"

#include <string>
#include <vector>

struct BidderGroup
{
    int number = 0; // 1 to 6, as in the input file
    int bidders = 0; // identical bidders in the group
    Distribution distribution;
};

// How the lowest bid was fixed; the report names it.
enum class LowestBidRule {
    Reserve, // the reserve price binds
    SharedLowerEnd, // two or more bidders share the highest lower end
    StrongBidder, // one bidder's lower end exceeds all others: the bid maximising his payoff
    NoBidder // no value reaches the reserve price
};

struct GroupOutcome
{
    int number = 0;
    int bidders = 0;
    bool active = false; // some of its values win with positive probability
    double lowestType = 0; // the value that bids the lowest bid
    double highestBid = 0; // below the common highest bid when rivals of its own hold it down
    double winProbability = 0; // per bidder
    double expectedPayment = 0;
    double expectedPayoff = 0;
    // The value that bids min(bids[k], highestBid); empty for an inactive group.
    std::vector<double> values;
};

// How close one check of the result came to its limit: share 1 is at the limit, beyond it the
// result is refused.
struct CheckMargin
{
    std::string what;
    double share = 0;
};

struct Equilibrium
{
    LowestBidRule rule = LowestBidRule::NoBidder;
    double lowestBid = 0;
    double highestBid = 0;
    std::vector<double> bids; // equally spaced from lowestBid to highestBid
    std::vector<GroupOutcome> groups;
    double revenue = 0;
    double noSaleProbability = 1;
    double efficiency = 0; // probability that the bidder with the highest value wins
    double winnerValue = 0;

    // Set when the results are less accurate than usual, and why.
    std::string warning;

    // Diagnostics.
    double bracketWidth = 0; // final bisection bracket on the highest bid
    double traceSpread = 0; // largest gap between the two bracketing trajectories kept
    double junctionShift = 0; // largest re-shooting shift below the top segment
    double bottomGap = 0; // bids within this of the lowest bid are interpolated
    double maxGain = 0; // largest gain of a type from another bid on the check grid
    double accountingGap = 0; // |revenue + payoffs - winner's value|, payoffs by the envelope
    std::vector<CheckMargin> margins; // of the checks with a limit, in the order they ran
    int segments = 0;
    int trajectories = 0;
    long long evaluations = 0;
};
