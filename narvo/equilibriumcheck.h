#pragma once

#include "distribution.h"
#include "equilibrium.h"

#include <string>
#include <vector>

// Whether bid functions and the outcome computed from them form an equilibrium, judged from the
// result alone, whatever method found it: every bid lies below its value, the values and bids of
// each group rise together, the win probabilities and the chance of no sale add up to 1, revenue
// and payoffs add up to the winner's expected value (which holds only in an equilibrium, as the
// payoffs follow from the envelope theorem), and no type gains by any other bid of the grid.
class EquilibriumCheck
{
public:
    struct Group
    {
        int number = 0; // as in the input file
        const Distribution *distribution = nullptr;
        int bidders = 0;
        bool active = false; // some of its values bid above the lowest bid
        double highestBid = 0;
        // The value that bids each bid of the grid; the upper end above the group's highest bid.
        std::vector<double> values;
        // The same as distances above the lower end, with the digits that a value far from 0
        // loses close to it (where the chance below may still change a lot).
        std::vector<double> above;
        double winProbability = 0; // per bidder
        double expectedPayoff = 0;
    };
    struct Outcome
    {
        double noSale = 0;
        double revenue = 0;
        double winnerValue = 0;
    };

    // bids rise from the lowest bid to the common highest bid and hold every group's highest bid.
    // Below the lowest bid, down to floor (the reserve price, or the lowest value), a bidder could
    // bid too: there the others' types are taken to bid their values.
    EquilibriumCheck(const std::vector<Group> &groups, const std::vector<double> &bids,
                     double floor, const Outcome &outcome);

    bool passed() const { return m_failure.empty(); }
    // What failed, with its figures; empty when every check holds.
    const std::string &failure() const { return m_failure; }
    double largestGain() const { return m_largestGain; }
    double accountingGap() const { return m_accountingGap; }
    // How close each check with a limit came to it, for those that ran.
    const std::vector<CheckMargin> &margins() const { return m_margins; }

    // The largest gain any type may make by another bid, as a fraction of the spread of values.
    static constexpr double kGain = 1e-7;

private:
    void checkLines();
    void checkAccounts();
    void checkDeviations();
    void fail(const std::string &what);
    void measure(const char *what, double figure, double limit);

    const std::vector<Group> &m_groups;
    const std::vector<double> &m_bids;
    double m_floor;
    Outcome m_outcome;
    double m_spread = 1; // of the values of the groups that bid
    double m_magnitude = 1; // the largest value in absolute terms
    double m_largestGain = 0;
    double m_accountingGap = 0;
    std::vector<CheckMargin> m_margins;
    std::string m_failure;
};
