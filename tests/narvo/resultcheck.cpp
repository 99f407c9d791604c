/*
 * Checks the files a Narvo run left in a folder against the input that produced them, recomputing
 * what it needs from the input itself. checkResults hands a ResultCheck to a Checker, which
 * rebuilds each bidding group's value distribution, reads Density.dat, Cumu.dat and Bidding.dat as
 * graph files and Ind.out as a report, then checks in order: the plotted distributions, the shape
 * of the bid lines, the report's accounts, win probabilities and revenue recomputed from the bid
 * lines, and the gain of any type from another bid. Most numeric checks store their worst error as
 * a ratio to its allowance, 1 being at the limit, and add a text to failures above 1. Missing or
 * malformed files, a wrong group count or faulty bid lines end the run early, since later checks
 * index lines and rows by group.
 */
#include "resultcheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace {

// Blanks at either end and a trailing carriage return are dropped; what remains must be one finite
// number throughout, so "1.5x", "inf" and "nan" all give nullopt.
std::optional<double> parsed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double valueOf(const std::string &text)
{
    // An unreadable value becomes NaN, so every comparison made with it is false.
    return parsed(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::string show(double value)
{
    char buffer[40];
    const auto end
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7).ptr;
    return std::string(buffer, end);
}

std::string contents(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A group's value distribution as the read-me defines it, written afresh for the checks.
class ValueDistribution
{
public:
    // Family 3 is a normal cut to the support: m_mass is the normal probability of the support and
    // m_below that below its lower end, both in the units normal() returns. Family 4 keeps the
    // table and its integral up to the upper end, which scales the table into a density on the
    // support.
    ValueDistribution(int family, const AuctionCase::Group &group)
        : m_family(family)
        , m_lower(valueOf(group.lower))
        , m_upper(valueOf(group.upper))
        , m_c1(valueOf(group.c[0]))
    {
        if (family == 3) {
            m_sigma = std::sqrt(valueOf(group.c[1]));
            const double a = (m_lower - m_c1) / m_sigma;
            const double b = (m_upper - m_c1) / m_sigma;
            m_mass = normal(b) - normal(a);
            m_below = normal(a);
        }
        if (family == 4) {
            for (const auto &[x, y] : group.table) {
                m_x.push_back(valueOf(x));
                m_y.push_back(valueOf(y));
            }
            m_total = integral(m_upper);
        }
    }

    double lower() const { return m_lower; }
    double upper() const { return m_upper; }

    double cdf(double v) const
    {
        if (v <= m_lower)
            return 0;
        if (v >= m_upper)
            return 1;
        // For family 2 with exponent 2 on [0, 2], v = 1 gives x = 0.5 and a distribution value of
        // 0.25.
        const double x = (v - m_lower) / (m_upper - m_lower);
        switch (m_family) {
        case 2:
            return std::pow(x, m_c1);
        case 3:
            return (normal((v - m_c1) / m_sigma) - m_below) / m_mass;
        case 4:
            return integral(v) / m_total;
        default:
            return x;
        }
    }

    double pdf(double v) const
    {
        if (v < m_lower || v > m_upper)
            return 0;
        const double width = m_upper - m_lower;
        switch (m_family) {
        case 2:
            return m_c1 / width * std::pow((v - m_lower) / width, m_c1 - 1);
        case 3: {
            const double z = (v - m_c1) / m_sigma;
            // The normal density divided by the mass on the support, so it integrates to 1 there.
            return std::exp(-z * z / 2) / (std::sqrt(2 * M_PI) * m_sigma * m_mass);
        }
        case 4:
            return density(v) / m_total;
        default:
            return 1 / width;
        }
    }

private:
    // The standard normal distribution function, with its digits in either tail kept apart
    // from 1 by differences taken on the same side.
    double normal(double z) const
    {
        // When the support's middle lies above the mean, the function returns Φ(z) - 1 from erfc,
        // a small negative number, instead of Φ(z); differences such as the mass are the same
        // either way. With the support 8 to 9 standard deviations above the mean, Φ rounds to 1 at
        // both ends and the mass would be 0, while Φ - 1 is about -6e-16 and -1e-19, and their
        // difference keeps its digits.
        const bool upperTail = (m_lower - m_c1) / m_sigma + (m_upper - m_c1) / m_sigma > 0;
        return upperTail ? -0.5 * std::erfc(z / std::sqrt(2.0))
                         : 0.5 * std::erfc(-z / std::sqrt(2.0));
    }

    double density(double v) const
    {
        // Below the first table point or beyond the last, the end density holds; at a point
        // exactly, w is 0 and that point's density is returned.
        const auto at = std::upper_bound(m_x.begin(), m_x.end(), v);
        if (at == m_x.begin())
            return m_y.front();
        if (at == m_x.end())
            return m_y.back();
        const auto k = static_cast<std::size_t>(at - m_x.begin());
        const double w = (v - m_x[k - 1]) / (m_x[k] - m_x[k - 1]);
        return m_y[k - 1] + w * (m_y[k] - m_y[k - 1]);
    }

    // The table's density from the lower end up to v: exact trapezoids between its points.
    double integral(double v) const
    {
        // The cuts are the lower end, the table points strictly inside (lower end, v), and v; the
        // density is linear between neighbouring cuts, so each trapezoid is exact, also where the
        // lower end falls between table points.
        std::vector<double> cuts {m_lower};
        for (double x : m_x) {
            if (x > m_lower && x < v)
                cuts.push_back(x);
        }
        cuts.push_back(v);
        double sum = 0;
        for (std::size_t k = 1; k < cuts.size(); ++k)
            sum += 0.5 * (density(cuts[k - 1]) + density(cuts[k])) * (cuts[k] - cuts[k - 1]);
        return sum;
    }

    int m_family;
    double m_lower;
    double m_upper;
    double m_c1;
    double m_sigma = 1;
    double m_mass = 1;
    double m_below = 0;
    std::vector<double> m_x, m_y;
    double m_total = 1;
};

// One plotted line of a graph file; x and y are filled in pairs, so they have the same length.
struct GraphLine
{
    std::string name;
    std::vector<double> x, y;
};

// A graph data file as Narvo lays it out: "Graph", the range, per line a quoted name, a count
// and "x y" pairs, then END. Returns what is wrong with it, or "".
std::string readGraph(const std::string &text, std::vector<GraphLine> &lines)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "Graph")
        return "no header \"Graph\"";
    // The range line is read past and not checked.
    if (!std::getline(in, line))
        return "no range";
    while (std::getline(in, line) && line != "END") {
        if (line.size() < 2 || line.front() != '"' || line.back() != '"')
            return "a line name not in quotes: " + line;
        GraphLine graphLine {line.substr(1, line.size() - 2), {}, {}};
        std::string count;
        std::getline(in, count);
        const std::optional<double> n = parsed(count);
        // The count must be a whole number from 0 to 100.
        if (!n || *n < 0 || *n > 100 || *n != std::floor(*n))
            return "a bad point count: " + count;
        for (int k = 0; k < static_cast<int>(*n); ++k) {
            std::getline(in, line);
            // A point splits at its first blank; a line without a blank has no y and fails.
            const std::size_t blank = line.find(' ');
            const std::optional<double> x = parsed(std::string_view(line).substr(0, blank));
            const std::optional<double> y = blank == std::string::npos
                ? std::nullopt
                : parsed(std::string_view(line).substr(blank + 1));
            if (!x || !y)
                return "a point that is not two finite numbers: \"" + line + "\"";
            graphLine.x.push_back(*x);
            graphLine.y.push_back(*y);
        }
        lines.push_back(std::move(graphLine));
    }
    // The loop ends at END or at the end of the text; only the latter leaves line other than END.
    if (line != "END")
        return "no END";
    return "";
}

// The figures of the report Ind.out that the checks use.
struct Report
{
    // A group whose row says "never" keeps zeros in its figures.
    struct Group
    {
        int number = 0;
        bool active = false;
        double lowestType = 0;
        double highestBid = 0;
        double win = 0;
        double payment = 0;
        double payoff = 0;
    };
    double highestBid = 0;
    double lowestBid = 0;
    std::vector<Group> groups;
    double revenue = 0;
    double noSale = 0;
    double efficiency = 0;
    double winnerValue = 0;
};

std::string readReport(const std::string &text, Report &report)
{
    // Finds the label's first occurrence and reads the rest of that line as a number; the value
    // becomes 0 and the result false when the label is missing or the rest is not a number.
    const auto after = [&text](const std::string &label, double &value) {
        const std::size_t at = text.find(label);
        if (at == std::string::npos)
            return false;
        const std::size_t start = at + label.size();
        const std::optional<double> number
            = parsed(std::string_view(text).substr(start, text.find('\n', start) - start));
        value = number.value_or(0);
        return number.has_value();
    };
    if (!after("Common highest bid:", report.highestBid)
        || !after("\n  Lowest bid:", report.lowestBid)
        || !after("Seller's expected revenue:", report.revenue)
        || !after("Probability of no sale:", report.noSale)
        || !after("Probability that the highest-value bidder wins:", report.efficiency)
        || !after("Expected value of the winner:", report.winnerValue))
        return "a result is missing from Ind.out";
    const std::size_t header = text.find("P(win)/bidder");
    if (header == std::string::npos)
        return "Ind.out has no table of groups";
    // The rows start on the line after the header and end at the first empty line or the end of
    // the text.
    std::istringstream rows(text.substr(text.find('\n', header) + 1));
    std::string row;
    while (std::getline(rows, row) && !row.empty()) {
        std::istringstream fields(row);
        Report::Group group;
        std::string bidders, first;
        // The columns are: group number, bidders, lowest type or "never", highest bid, win
        // probability, payment, payoff.
        fields >> group.number >> bidders >> first;
        group.active = first != "never";
        if (group.active) {
            std::string highest, win, payment, payoff;
            fields >> highest >> win >> payment >> payoff;
            const auto numbers
                = {parsed(first), parsed(highest), parsed(win), parsed(payment), parsed(payoff)};
            for (const auto &n : numbers) {
                if (!n)
                    return "a group's row in Ind.out is not numbers: " + row;
            }
            group.lowestType = *parsed(first);
            group.highestBid = *parsed(highest);
            group.win = *parsed(win);
            group.payment = *parsed(payment);
            group.payoff = *parsed(payoff);
        }
        report.groups.push_back(group);
    }
    return "";
}

// Half the spacing of seven significant digits at x: how far a written number may lie from the
// one computed.
double rounding(double x)
{
    if (x == 0)
        return 0;
    // For x = 123.4567, floor(log10) is 2, so the seventh digit is 1e-4 and half of it 5e-5; 0
    // gives 0.
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 6);
}

class Checker
{
public:
    Checker(const AuctionCase &input, const std::filesystem::path &folder, ResultCheck &result)
        : m_input(input)
        , m_folder(folder)
        , m_result(result)
    {
        // A points value of 0 means 100 points per line.
        m_points = input.points == 0 ? 100 : input.points;
        m_reserve = valueOf(input.reserve);
        for (std::size_t g = 0; g < 6; ++g) {
            const AuctionCase::Group &group = input.groups[g];
            if (group.bidders == 0)
                continue;
            // Only groups with bidders are kept, in the order of their places; m_numbers,
            // m_bidders and m_dist share that index with the graph lines and report rows.
            m_numbers.push_back(static_cast<int>(g) + 1);
            m_bidders.push_back(group.bidders);
            m_dist.emplace_back(input.family, group);
            m_low = std::min(m_low, m_dist.back().lower());
            m_high = std::max(m_high, m_dist.back().upper());
            m_largest = std::max(
                {m_largest, std::fabs(m_dist.back().lower()), std::fabs(m_dist.back().upper())});
        }
        // What seven digits can tell apart, at the largest value written.
        m_resolution = rounding(m_largest);
        // The span from the lowest lower end to the highest upper end; it scales the money
        // allowances.
        m_scale = m_high - m_low;
    }

    void run()
    {
        std::vector<GraphLine> density, cumulative;
        // Each file is read only when those before it were good, so the first bad one is the only
        // graph failure reported.
        const bool graphs = graph("Density.dat", density) && graph("Cumu.dat", cumulative)
            && graph("Bidding.dat", m_lines);
        const std::string reportError = readReport(contents(m_folder / "Ind.out"), m_report);
        if (!reportError.empty())
            fail(reportError);
        if (!graphs || !reportError.empty())
            return;
        // Stored before the group count is compared, so these figures are kept even when the count
        // is wrong.
        m_result.highestBid = m_report.highestBid;
        m_result.revenue = m_report.revenue;
        for (std::size_t g = 0; g < m_report.groups.size() && g < m_numbers.size(); ++g)
            m_result.groupHighestBids[static_cast<std::size_t>(m_numbers[g] - 1)]
                = m_report.groups[g].highestBid;
        if (m_report.groups.size() != m_dist.size()) {
            fail("Ind.out lists " + std::to_string(m_report.groups.size()) + " groups, not "
                 + std::to_string(m_dist.size()));
            return;
        }
        distributions(density, cumulative);
        if (!bidLines())
            return;
        accounts();
        recompute();
        deviations();
    }

private:
    void fail(const std::string &what) { m_result.failures.push_back(what); }

    std::string group(std::size_t g) const { return "group " + std::to_string(m_numbers[g]); }

    bool graph(const char *name, std::vector<GraphLine> &lines)
    {
        if (!std::filesystem::exists(m_folder / name)) {
            fail(std::string(name) + " is missing");
            return false;
        }
        const std::string error = readGraph(contents(m_folder / name), lines);
        if (!error.empty()) {
            fail(std::string(name) + ": " + error);
            return false;
        }
        bool named = lines.size() == m_dist.size();
        for (std::size_t g = 0; named && g < lines.size(); ++g) {
            const int m = m_bidders[g];
            // For example "Group 3 (1 bidder)" or "Group 5 (2 bidders)".
            named = lines[g].name
                == "Group " + std::to_string(m_numbers[g]) + " (" + std::to_string(m)
                    + (m == 1 ? " bidder)" : " bidders)");
        }
        if (!named)
            fail(std::string(name) + " does not hold one named line per group");
        return named;
    }

    void distributions(const std::vector<GraphLine> &density,
                       const std::vector<GraphLine> &cumulative)
    {
        double worst = 0;
        std::string where;
        // Keeps the largest ratio seen and where it was, for a single failure text at the end.
        const auto compare = [&](double ratio, std::size_t g, const char *file, double x) {
            if (ratio > worst) {
                worst = ratio;
                where = std::string(file) + ", " + group(g) + " at " + show(x);
            }
        };
        for (std::size_t g = 0; g < m_dist.size(); ++g) {
            const ValueDistribution &d = m_dist[g];
            for (const auto *line : {&density[g], &cumulative[g]}) {
                // A wrong point count ends the check before m_result.distributions is set.
                if (static_cast<int>(line->x.size()) != m_points) {
                    fail((line == &density[g] ? "Density.dat, " : "Cumu.dat, ") + group(g) + ": "
                         + std::to_string(line->x.size()) + " points, not "
                         + std::to_string(m_points));
                    return;
                }
            }
            // On [0, 1] with 100 points the step is 1/99; the last point is the upper end itself,
            // not 99 steps, which can differ in the last bit.
            const double step = (d.upper() - d.lower()) / (m_points - 1);
            for (std::size_t k = 0; k < static_cast<std::size_t>(m_points); ++k) {
                const double x = k + 1 == static_cast<std::size_t>(m_points)
                    ? d.upper()
                    : d.lower() + static_cast<double>(k) * step;
                const double written = cumulative[g].x[k];
                // The 1e-300 keeps the division defined where x is 0 and its rounding is 0.
                compare(std::fabs(written - x) / (2 * rounding(x) + 1e-300), g, "Cumu.dat", x);
                compare(std::fabs(density[g].x[k] - x) / (2 * rounding(x) + 1e-300), g,
                        "Density.dat", x);
                // Seven digits of the value shift what the functions give there by their slope,
                // the steeper side's where the value lies next to a knot of a tabulated density.
                const double f = d.pdf(x);
                const double slope = std::max(std::fabs(d.pdf(x + rounding(x)) - f),
                                              std::fabs(f - d.pdf(x - rounding(x))));
                // A density without a finite value at the lower end is written half a step up.
                if (std::isfinite(f) && f > 0) {
                    // The written density is compared with the density at the written value,
                    // allowing a millionth of f, its own rounding and two slopes.
                    compare(std::fabs(density[g].y[k] - d.pdf(written))
                                / (1e-6 * f + 2 * rounding(f) + 2 * slope),
                            g, "Density.dat", x);
                }
                // An infinite f, as at the lower end of a power below 1 where the exponent of 0 is
                // negative, gets a fixed 1e-3 for the value's rounding.
                const double slack = 1e-9 + 2 * rounding(cumulative[g].y[k])
                    + (std::isfinite(f) ? 2 * f * rounding(x) : 1e-3);
                compare(std::fabs(cumulative[g].y[k] - d.cdf(written)) / slack, g, "Cumu.dat", x);
            }
        }
        m_result.distributions = worst;
        if (worst > 1)
            fail(where + ": the file does not match the input's distribution (" + show(worst)
                 + " times the allowance)");
    }

    bool bidLines()
    {
        const double b0 = m_report.lowestBid;
        bool good = true;
        for (std::size_t g = 0; g < m_dist.size(); ++g) {
            const GraphLine &line = m_lines[g];
            const Report::Group &row = m_report.groups[g];
            const ValueDistribution &d = m_dist[g];
            const auto wrong = [&](const std::string &what) {
                fail("Bidding.dat, " + group(g) + ": " + what);
                good = false;
            };
            if (!row.active) {
                // A group whose values reach above the lowest bid must win sometimes once bids
                // spread above it, so "never" is then wrong.
                if (d.upper() > b0 && m_report.highestBid > b0)
                    wrong("its values reach above the lowest bid, but it never wins");
                if (!line.x.empty())
                    wrong("a group that never wins has points");
                continue;
            }
            if (static_cast<int>(line.x.size()) != m_points) {
                wrong(std::to_string(line.x.size()) + " points, not " + std::to_string(m_points));
                continue;
            }
            for (std::size_t k = 0; k < line.x.size(); ++k) {
                const std::string point = " at point " + std::to_string(k + 1) + " ("
                    + show(line.x[k]) + ", " + show(line.y[k]) + ")";
                if (line.y[k] > line.x[k])
                    wrong("a bid above its value" + point);
                if (line.x[k] < d.lower() || line.x[k] > d.upper())
                    wrong("a value outside the support" + point);
                if (k > 0 && line.x[k] < line.x[k - 1])
                    wrong("the values fall" + point);
                if (k > 0 && line.y[k] < line.y[k - 1])
                    wrong("the bids fall" + point);
            }
            // A line starts at the larger of the group's lower end and the lowest bid, that type
            // bidding the lowest bid.
            const double lowestType = std::max(d.lower(), b0);
            if (std::fabs(line.y.front() - b0) > 2 * rounding(b0)
                || std::fabs(line.x.front() - lowestType) > 2 * rounding(lowestType))
                wrong("the line does not start at the lowest bid and the lowest type");
            if (std::fabs(line.x.back() - d.upper()) > 2 * rounding(d.upper()))
                wrong("the line does not end at the upper end " + show(d.upper()));
            // The last bid must be the group's highest bid from Ind.out, and that cannot exceed
            // the common highest bid.
            if (std::fabs(line.y.back() - row.highestBid) > 2 * rounding(row.highestBid)
                || row.highestBid > m_report.highestBid + 2 * rounding(row.highestBid))
                wrong("the line does not end at the group's highest bid " + show(row.highestBid)
                      + " (common highest bid " + show(m_report.highestBid) + ")");
        }
        // False stops run() before the checks that read the bid lines.
        return good;
    }

    // Win probabilities, no sale and money, as Ind.out states them.
    void accounts()
    {
        // The events that some bidder wins and that nothing is sold split all outcomes, so bidders
        // times win probability plus no sale must give 1; two bidders at 0.4 each and no sale 0.2
        // give 1.
        double sum = m_report.noSale;
        double payoffs = 0;
        double slack = 0;
        for (std::size_t g = 0; g < m_dist.size(); ++g) {
            const Report::Group &row = m_report.groups[g];
            if (row.win < -1e-12 || row.win > 1 + 1e-12 || row.payoff < -1e-9 * m_scale)
                fail(group(g) + ": a win probability or payoff out of range in Ind.out");
            sum += m_bidders[g] * row.win;
            payoffs += m_bidders[g] * row.payoff;
            slack += m_bidders[g] * 2 * rounding(row.payoff);
        }
        m_result.probabilities = std::fabs(sum - 1) / 1e-6;
        if (std::fabs(sum - 1) > 1e-6)
            fail("win probabilities and no sale sum to " + show(sum));
        // The winner's value splits into what is paid and what is kept, so revenue plus all
        // payoffs must equal the winner's expected value.
        const double gap = std::fabs(m_report.revenue + payoffs - m_report.winnerValue);
        const double moneySlack = 1e-6 * m_scale + slack;
        m_result.money = gap / moneySlack;
        if (gap > moneySlack)
            fail("revenue + payoffs = " + show(m_report.revenue + payoffs)
                 + ", but the winner's expected value is " + show(m_report.winnerValue));

        double noSale = 1;
        // Nothing is sold when every value lies below the lowest bid; a group whose lower end is
        // at or above the lowest bid contributes F(lower) = 0, making a sale certain.
        for (std::size_t g = 0; g < m_dist.size(); ++g)
            noSale *= std::pow(m_dist[g].cdf(std::max(m_dist[g].lower(), m_report.lowestBid)),
                               m_bidders[g]);
        if (std::fabs(noSale - m_report.noSale) > 1e-6)
            fail("the probability of no sale is " + show(noSale) + ", not "
                 + show(m_report.noSale));
        const double sold = 1 - m_report.noSale;
        const double margin = 1e-6 * m_scale + rounding(m_largest);
        // Each sale pays between the lowest and the common highest bid; payoffs are not negative,
        // so the winner's value is at least the revenue, and at most the highest upper end per
        // sale; efficiency cannot exceed the chance of a sale.
        if (m_report.revenue < sold * m_report.lowestBid - margin
            || m_report.revenue > sold * m_report.highestBid + margin
            || m_report.winnerValue < m_report.revenue - margin
            || m_report.winnerValue > sold * m_high + margin || m_report.efficiency > sold + 1e-6)
            fail("revenue " + show(m_report.revenue) + ", winner's value "
                 + show(m_report.winnerValue) + " or efficiency " + show(m_report.efficiency)
                 + " out of their bounds");
    }

    // H_j(b), the chance that a bidder of group j bids below b, bounded from below (side -1) or
    // above (side +1): F_j of the value that bids b, at the lowest or highest value its seven
    // written digits may stand for, however steep F_j is there. Between the line's bids, H_j
    // lies between its values at the neighbouring ones. Types below the lowest bid cannot win;
    // they are taken to bid their value.
    double below(std::size_t j, double b, int side) const
    {
        const GraphLine &line = m_lines[j];
        // Below the lowest bid, or for a group that never bids, a type bids its value, so H is F
        // at b.
        if (b < m_report.lowestBid || line.x.empty())
            return m_dist[j].cdf(b);
        // At or above the line's last bid, every type of the group bids no more than b.
        if (b >= line.y.back())
            return 1;
        // k is the first written bid above b, so y[k-1] <= b < y[k].
        const auto k = static_cast<std::size_t>(std::upper_bound(line.y.begin(), line.y.end(), b)
                                                - line.y.begin());
        // The lower bound takes the value at y[k-1] and the upper one the value at y[k], unless b
        // is exactly a written bid; the value then moves one rounding outward on the chosen side.
        const double value = line.y[k - 1] == b || side < 0 ? line.x[k - 1] : line.x[k];
        return m_dist[j].cdf(value + side * rounding(value));
    }

    // The chance that a bidder of group i who bids b beats everyone else, bounded as H_j.
    double beatOthers(std::size_t i, double b, int side) const
    {
        double chance = 1;
        for (std::size_t j = 0; j < m_dist.size(); ++j) {
            // A bidder's own group counts one rival fewer.
            const int rivals = m_bidders[j] - (j == i ? 1 : 0);
            if (rivals > 0)
                chance *= std::pow(below(j, b, side), rivals);
        }
        return chance;
    }

    // Win probabilities and revenue again, from the bid functions. The chance to beat the others
    // rises with the bid, so sums over the grid with its value at the lower and at the upper end
    // of each step bracket every integral, however steep. With rising weights, a sum is least
    // when the written values stand for the highest ones they may, the top one excepted, and
    // most in the opposite case. The bids are written to seven digits too: where they all lie
    // within a few units of the seventh (bids close together far from 0), the steps are bounded
    // at the lowest and the highest bid each written one may stand for.
    void recompute()
    {
        const double b0 = m_report.lowestBid;
        double stated = m_report.revenue;
        double revenue[2] = {0, 0};
        double worst = 0;
        const double slack = 1e-6;
        // The win probabilities are written to seven digits.
        double rounded = 0;
        for (std::size_t i = 0; i < m_dist.size(); ++i) {
            const GraphLine &line = m_lines[i];
            // Taking the lowest bid times the winning mass from the stated revenue lets the sums
            // below work with bids above the lowest bid.
            stated -= b0 * m_bidders[i] * m_report.groups[i].win;
            rounded += std::fabs(b0) * m_bidders[i] * rounding(m_report.groups[i].win);
            if (line.x.empty())
                continue;
            const std::size_t n = line.x.size() - 1;
            const auto F = [&](std::size_t k, int side) {
                // For side +1 the values move up one rounding, so the mass of step k is F(x_k + r)
                // - F(x_{k-1} + r); the top point moves the other way.
                const double x = line.x[k] + (k == n ? -side : side) * rounding(line.x[k]);
                return m_dist[i].cdf(x);
            };
            double win[2] = {0, 0};
            for (std::size_t k = 1; k <= n; ++k) {
                // The step's bids range from its lower bid minus a rounding to its upper bid plus
                // a rounding; the chance to beat the others rises with the bid, so these ends
                // bound it over the step.
                const double lowBid = line.y[k - 1] - rounding(line.y[k - 1]);
                const double highBid = line.y[k] + rounding(line.y[k]);
                const double low = beatOthers(i, lowBid, -1);
                const double high = beatOthers(i, highBid, 1);
                const double massLow = F(k, 1) - F(k - 1, 1);
                const double massHigh = F(k, -1) - F(k - 1, -1);
                win[0] += low * massLow;
                win[1] += high * massHigh;
                // Above the lowest bid, so that a support far from 0 keeps its digits.
                revenue[0] += m_bidders[i] * low * std::max(lowBid - b0, 0.0) * massLow;
                // Each of the group's bidders pays, while win is a single bidder's chance, hence
                // m_bidders.
                revenue[1] += m_bidders[i] * high * (highBid - b0) * massHigh;
            }
            const double stray
                = std::max(win[0] - m_report.groups[i].win, m_report.groups[i].win - win[1])
                / slack;
            worst = std::max(worst, stray);
            if (stray > 1)
                fail(group(i) + ": the bid functions give a win probability between " + show(win[0])
                     + " and " + show(win[1]) + ", Ind.out says " + show(m_report.groups[i].win));
        }
        const double stray
            = std::max(revenue[0] - stated, stated - revenue[1]) / (slack * m_scale + rounded);
        worst = std::max(worst, stray);
        if (stray > 1)
            fail("the bid functions give a revenue between "
                 + show(revenue[0] + m_report.revenue - stated) + " and "
                 + show(revenue[1] + m_report.revenue - stated) + ", Ind.out says "
                 + show(m_report.revenue));
        m_result.recomputed = worst;
    }

    // No type on a line gains by another bid: those of the grid, where the bid functions are
    // known as written, and those below the lowest bid down to the reserve or the lowest value.
    // The gain is bounded from below: the least chance the files allow at the other bid against
    // the most at the type's own.
    void deviations()
    {
        double top = -std::numeric_limits<double>::infinity();
        for (const GraphLine &line : m_lines)
            top = line.y.empty() ? top : std::max(top, line.y.back());
        std::vector<double> bids;
        for (const GraphLine &line : m_lines) {
            if (!line.y.empty() && line.y.back() == top)
                bids.insert(bids.end(), line.y.begin(), line.y.end());
        }
        // The reserve when it is non-zero, but never below the lowest lower end; otherwise the
        // lowest lower end.
        const double floor = std::max(m_low, m_reserve != 0 ? m_reserve : m_low);
        // With floor 0 and lowest bid 0.5, the candidates are 0, 0.01, ..., 0.49, all below the
        // lowest bid.
        for (int part = 0; part < 50 && floor < m_report.lowestBid; ++part)
            bids.push_back(floor + (m_report.lowestBid - floor) * part / 50);
        std::sort(bids.begin(), bids.end());
        // Sorting first lets unique remove every exact duplicate.
        bids.erase(std::unique(bids.begin(), bids.end()), bids.end());

        // Seven digits of a value and of a bid shift a payoff by up to their rounding.
        const double limit = 1e-6 * m_scale + 4 * m_resolution;
        double largest = 0;
        std::string worst;
        for (std::size_t i = 0; i < m_dist.size(); ++i) {
            const GraphLine &line = m_lines[i];
            for (std::size_t k = 0; k < line.x.size(); ++k) {
                const double v = line.x[k];
                // The own payoff takes the most chance the files allow and the deviation the
                // least, so the gain found is a lower bound.
                const double own = (v - line.y[k]) * beatOthers(i, line.y[k], 1);
                for (double b : bids) {
                    const double gain = (v - b) * beatOthers(i, b, -1) - own;
                    // largest holds a ratio to the limit, hence the comparison with largest times
                    // limit.
                    if (gain > largest * limit) {
                        largest = gain / limit;
                        worst = group(i) + ": the type " + show(v) + " gains " + show(gain)
                            + " by bidding " + show(b) + " instead of " + show(line.y[k]);
                    }
                }
            }
        }
        m_result.gain = largest;
        if (largest > 1)
            fail(worst);
    }

    const AuctionCase &m_input;
    std::filesystem::path m_folder;
    ResultCheck &m_result;
    int m_points = 100;
    double m_reserve = 0;
    std::vector<int> m_numbers;
    std::vector<int> m_bidders;
    std::vector<ValueDistribution> m_dist;
    double m_low = std::numeric_limits<double>::infinity();
    double m_high = -std::numeric_limits<double>::infinity();
    double m_largest = 0;
    // Half the seventh digit at the largest end written, from the constructor.
    double m_resolution = 0;
    double m_scale = 1;
    // The lines of Bidding.dat, one per group with bidders, in m_dist's order.
    std::vector<GraphLine> m_lines;
    Report m_report;
};

} // namespace

ResultCheck checkResults(const AuctionCase &input, const std::filesystem::path &folder)
{
    ResultCheck result;
    // The Checker writes into result through its reference before result is returned.
    Checker(input, folder, result).run();
    return result;
}
