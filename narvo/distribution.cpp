#include "distribution.h"

#include "piecewisechebyshev.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kSqrt2 = 1.41421356237309504880168872420969808;
constexpr double kSqrt2Pi = 2.50662827463100050241576528481104525;

// F/f of a normal (mean, sigma) truncated to start at lower, at lower + x, in long double: the
// reference the solver's cheap representation is fitted to.
class NormalRatio
{
public:
    NormalRatio(double lower, double mean, double sigma)
        : m_lower(lower)
        , m_mean(mean)
        , m_sigma(sigma)
    {
        const long double a = (static_cast<long double>(lower) - mean) / sigma;
        m_above = upperTail(a);
        m_below = lowerTail(a);
    }

    long double operator()(long double x) const
    {
        // Exact, where lower + x - mean would lose the digits of x when both are far from 0.
        const long double w0 = static_cast<long double>(m_lower) - m_mean;
        const long double var = static_cast<long double>(m_sigma) * m_sigma;
        if (x <= 0.25L * m_sigma && std::fabs(w0) * x <= 0.25L * var) {
            // The tail difference cancels here; the Taylor series of g' = 1 + g w/s^2 about the
            // lower end does not.
            long double previous = 0;
            long double c = 1;
            long double power = x;
            long double sum = x;
            long double lastTerm = x;
            for (int n = 1; n < 80; ++n) {
                const long double next = (w0 * c + previous) / (var * (n + 1));
                previous = c;
                c = next;
                power *= x;
                const long double term = c * power;
                sum += term;
                // One small term proves nothing: with the mean at the lower end every other
                // coefficient vanishes. Two in a row bound all that follow.
                if (std::fabs(term) <= 1e-21L * sum && std::fabs(lastTerm) <= 1e-21L * sum)
                    break;
                lastTerm = term;
            }
            return sum;
        }
        // The mass between the lower end and v as a difference of two masses in the same tail
        // as v, the smaller one.
        const long double z = (w0 + x) / m_sigma;
        const long double between = z > 0 ? m_above - upperTail(z) : lowerTail(z) - m_below;
        return std::sqrt(2 * std::numbers::pi_v<long double>) * m_sigma * between
            * std::exp(z * z / 2);
    }

private:
    static long double upperTail(long double z)
    {
        return std::erfc(z / std::numbers::sqrt2_v<long double>) / 2;
    }
    static long double lowerTail(long double z) { return upperTail(-z); }

    double m_lower, m_mean, m_sigma;
    long double m_above, m_below; // the normal's mass above and below the lower end
};

} // namespace

Distribution::Distribution(Family family, double lower, double upper)
    : m_family(family)
    , m_lower(lower)
    , m_upper(upper)
{
    if (!(upper > lower))
        throw std::invalid_argument("the upper end of the support must exceed the lower end");
}

Distribution Distribution::uniform(double lower, double upper)
{
    return Distribution(Family::Uniform, lower, upper);
}

Distribution Distribution::powerLaw(double lower, double upper, double exponent)
{
    if (!(exponent > 0) || !std::isfinite(exponent))
        throw std::invalid_argument("the exponent of the power law must be positive");
    Distribution d(Family::PowerLaw, lower, upper);
    d.m_exponent = exponent;
    return d;
}

std::optional<Distribution> Distribution::truncatedNormalAbove(double cut) const
{
    if (m_family != Family::TruncatedNormal || !(cut > m_lower && cut < m_upper))
        return std::nullopt;
    return truncatedNormal(cut, m_upper, m_mean, m_sigma * m_sigma);
}

Distribution Distribution::truncatedNormal(double lower, double upper, double mean, double variance)
{
    if (!(variance > 0) || !std::isfinite(variance))
        throw std::invalid_argument("the variance of the normal must be positive");
    Distribution d(Family::TruncatedNormal, lower, upper);
    d.m_mean = mean;
    d.m_sigma = std::sqrt(variance);
    const double a = (lower - mean) / d.m_sigma;
    const double b = (upper - mean) / d.m_sigma;
    d.m_aboveLower = 0.5 * std::erfc(a / kSqrt2);
    d.m_belowLower = 0.5 * std::erfc(-a / kSqrt2);
    d.m_mass = d.normalTail(upper);
    if (!(d.m_mass > 0) || !std::isnormal(d.m_mass))
        throw std::invalid_argument("the normal has no measurable mass on the support");
    // F/f grows like exp(z^2/2) away from the mean; past z = 37 it overflows.
    if (std::max(std::fabs(a), std::fabs(b)) > 37)
        throw std::invalid_argument("the variance is too small for the support: the density "
                                    "falls below 1e-300 of its peak on it");
    const long double z0 = (static_cast<long double>(lower) - mean) / d.m_sigma;
    d.m_logDensityAtLower = static_cast<double>(
        -z0 * z0 / 2
        - std::log(std::sqrt(2 * std::numbers::pi_v<long double>) * d.m_sigma * d.m_mass));
    const NormalRatio ratio(lower, mean, d.m_sigma);
    d.m_ratio
        = PiecewiseChebyshev([&ratio](long double x) { return ratio(x) / x; }, 0, upper - lower);
    if (!d.m_ratio.empty())
        d.m_fittedUpTo = d.m_ratio.upper();
    d.m_quickLogCdfUpTo = d.quickLogCdfLimit();
    return d;
}

Distribution Distribution::tabulated(double lower, double upper,
                                     const std::vector<std::pair<double, double>> &points)
{
    Distribution d(Family::Tabulated, lower, upper);
    if (points.size() < 2)
        throw std::invalid_argument("a density table needs at least two points");
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!(points[k].second >= 0))
            throw std::invalid_argument("a density in the table is negative");
        if (k > 0 && !(points[k].first > points[k - 1].first))
            throw std::invalid_argument("the values of a density table must increase strictly");
    }
    if (points.front().first > lower || points.back().first < upper)
        throw std::invalid_argument("the density table does not cover the support");
    const auto densityAt = [&points](double v) {
        auto it = std::upper_bound(points.begin(), points.end(), v,
                                   [](double x, const auto &p) { return x < p.first; });
        if (it == points.end())
            return points.back().second;
        if (it == points.begin())
            return points.front().second;
        const auto &right = *it;
        const auto &left = *(it - 1);
        const double w = (v - left.first) / (right.first - left.first);
        return left.second + w * (right.second - left.second);
    };
    d.m_knots.push_back(lower);
    d.m_density.push_back(densityAt(lower));
    for (const auto &p : points) {
        if (p.first > lower && p.first < upper) {
            d.m_knots.push_back(p.first);
            d.m_density.push_back(p.second);
        }
    }
    d.m_knots.push_back(upper);
    d.m_density.push_back(densityAt(upper));
    // The solver divides by the density inside the support; only the lower end may be zero.
    for (std::size_t k = 1; k < d.m_density.size(); ++k) {
        if (!(d.m_density[k] > 0))
            throw std::invalid_argument(
                "the density must be positive on the support (zero is allowed at its lower end "
                "only)");
    }
    // Only the shape matters: the area is taken with densities relative to the largest and
    // widths relative to the support, so that neither tiny densities nor a tiny support make it
    // underflow.
    const double peak = *std::max_element(d.m_density.begin(), d.m_density.end());
    const double width = upper - lower;
    d.m_cumulative.assign(d.m_knots.size(), 0);
    for (std::size_t k = 1; k < d.m_knots.size(); ++k) {
        d.m_cumulative[k] = d.m_cumulative[k - 1]
            + 0.5 * (d.m_density[k] + d.m_density[k - 1]) / peak
                * ((d.m_knots[k] - d.m_knots[k - 1]) / width);
    }
    const double total = d.m_cumulative.back();
    for (std::size_t k = 0; k < d.m_knots.size(); ++k) {
        d.m_density[k] = d.m_density[k] / peak / total / width;
        d.m_cumulative[k] /= total;
    }
    for (std::size_t k = 0; k + 1 < d.m_knots.size(); ++k)
        d.m_slope.push_back((d.m_density[k + 1] - d.m_density[k])
                            / (d.m_knots[k + 1] - d.m_knots[k]));
    return d;
}

double Distribution::quickLogCdfLimit() const
{
    // ln F as a sum of terms near 0 keeps its digits in absolute terms only: it must stay clear
    // of 0, or 1 - F (which the solver's outcome integrals take from it, times the steep slopes of
    // the bid functions near the top) drowns in their rounding. Hence only up to the median, and
    // with ln f at the lower end and the exponent's change each at most kBound in size.
    constexpr double kBound = 8;
    if (m_ratio.empty() || !(std::fabs(m_logDensityAtLower) <= kBound))
        return -1;
    const double w0 = m_lower - m_mean;
    const double var = m_sigma * m_sigma;
    // The exponent's change x (2 w0 + x)/(2 var) reaches kBound, and -kBound if it falls so low.
    double limit = std::min(m_ratio.upper(), -w0 + std::sqrt(w0 * w0 + 2 * var * kBound));
    const double falls = w0 * w0 - 2 * var * kBound;
    if (w0 < 0 && falls >= 0)
        limit = std::min(limit, -w0 - std::sqrt(falls));
    double low = 0;
    double high = m_upper - m_lower;
    for (int i = 0; i < 100 && high - low > 1e-3 * (m_upper - m_lower); ++i) {
        const double middle = low + (high - low) / 2;
        (cdf(m_lower + middle) <= 0.5 ? low : high) = middle;
    }
    return std::min(limit, low);
}

double Distribution::normalTail(double v) const
{
    const double z = (v - m_mean) / m_sigma;
    // The difference of two masses in the tail v lies in, the smaller ones, so that a support
    // far from the mean, or reaching far into both tails, keeps its digits.
    return z > 0 ? m_aboveLower - 0.5 * std::erfc(z / kSqrt2)
                 : 0.5 * std::erfc(-z / kSqrt2) - m_belowLower;
}

double Distribution::cdf(double v) const
{
    if (v <= m_lower)
        return 0;
    if (v >= m_upper)
        return 1;
    const double width = m_upper - m_lower;
    switch (m_family) {
    case Family::Uniform:
        return (v - m_lower) / width;
    case Family::PowerLaw:
        return std::pow((v - m_lower) / width, m_exponent);
    case Family::TruncatedNormal:
        return std::clamp(normalTail(v) / m_mass, 0.0, 1.0);
    case Family::Tabulated: {
        const auto k = static_cast<std::size_t>(std::upper_bound(m_knots.begin(), m_knots.end(), v)
                                                - m_knots.begin())
            - 1;
        const double dx = v - m_knots[k];
        const double slope = densitySlope(k);
        return std::min(1.0, m_cumulative[k] + dx * (m_density[k] + 0.5 * slope * dx));
    }
    }
    return 0;
}

double Distribution::logCdf(double v) const
{
    if (m_family == Family::PowerLaw && v > m_lower && v < m_upper)
        return m_exponent * std::log((v - m_lower) / (m_upper - m_lower));
    return std::log(cdf(v));
}

double Distribution::logCdfAbove(double x) const
{
    const double width = m_upper - m_lower;
    if (!(x > 0))
        return -std::numeric_limits<double>::infinity();
    if (x >= width)
        return 0;
    switch (m_family) {
    case Family::Uniform:
        return std::log(x / width);
    case Family::PowerLaw:
        return m_exponent * std::log(x / width);
    case Family::TruncatedNormal:
        // F = (F/f) f, each to full precision near the lower end. Where ln F is clear of 0 and
        // its terms are small, ln f from its value at the lower end and the change of the
        // exponent, which keeps the digits of x and costs no exponential nor erfc (the solver's
        // outcome integrals take this at every step); beyond, ln F itself.
        if (x <= m_quickLogCdfUpTo) {
            const double exponent = x * (2 * (m_lower - m_mean) + x) / (2 * m_sigma * m_sigma);
            return std::log(x * m_ratio(x)) + (m_logDensityAtLower - exponent);
        }
        if (x <= 0.25 * m_sigma)
            return std::log(cdfOverPdfAbove(x)) + std::log(pdf(m_lower + x));
        break;
    case Family::Tabulated:
        if (x < m_knots[1] - m_lower) {
            const double slope = densitySlope(0);
            return std::log(x * (m_density[0] + 0.5 * slope * x));
        }
        break;
    }
    return std::log(cdf(m_lower + x));
}

double Distribution::pdf(double v) const
{
    if (v < m_lower || v > m_upper)
        return 0;
    const double width = m_upper - m_lower;
    switch (m_family) {
    case Family::Uniform:
        return 1 / width;
    case Family::PowerLaw:
        return m_exponent / width * std::pow((v - m_lower) / width, m_exponent - 1);
    case Family::TruncatedNormal: {
        const double z = (v - m_mean) / m_sigma;
        return std::exp(-0.5 * z * z) / (kSqrt2Pi * m_sigma * m_mass);
    }
    case Family::Tabulated: {
        auto it = std::upper_bound(m_knots.begin(), m_knots.end(), v);
        if (it == m_knots.end())
            return m_density.back();
        const auto k = static_cast<std::size_t>(it - m_knots.begin()) - 1;
        const double w = (v - m_knots[k]) / (m_knots[k + 1] - m_knots[k]);
        return m_density[k] + w * (m_density[k + 1] - m_density[k]);
    }
    }
    return 0;
}

double Distribution::cdfOverPdf(double v, std::size_t piece) const
{
    if (v <= m_lower)
        return 0;
    switch (m_family) {
    case Family::Uniform:
        return v - m_lower;
    case Family::PowerLaw:
        return (v - m_lower) / m_exponent;
    case Family::TruncatedNormal:
        return cdfOverPdfAbove(v - m_lower, piece);
    case Family::Tabulated: {
        // A value rounded a hair past the upper end keeps the density there.
        v = std::min(v, m_upper);
        piece = heldPiece(v, piece);
        return tabulatedRatio(piece, v - m_knots[piece]);
    }
    }
    return 0;
}

double Distribution::cdfOverPdfAboveElsewhere(double x, std::size_t piece) const
{
    // Continued linearly below the lower end: the stages of a stiff integrator overshoot to tiny
    // negative distances where the solution itself decays to 0.
    if (!(x > 0))
        return x * cdfOverPdfSlope(m_lower, 0);
    switch (m_family) {
    case Family::Uniform:
        return x;
    case Family::PowerLaw:
        return x / m_exponent;
    case Family::TruncatedNormal:
        // Past the fitted range (the upper end), or where no fit was found: slow, but as exact.
        return static_cast<double>(NormalRatio(m_lower, m_mean, m_sigma)(x));
    case Family::Tabulated:
        // Past the held piece, which lies below lower + x: a later piece, never the first.
        return cdfOverPdf(m_lower + x, piece);
    }
    return 0;
}

std::size_t Distribution::pieceAt(double v) const
{
    if (m_family != Family::Tabulated)
        return 0;
    // A value at a knot belongs to the piece below it: the knot is the next kink it crosses.
    const auto it = std::lower_bound(m_knots.begin() + 1, m_knots.end() - 1, v);
    return static_cast<std::size_t>(it - (m_knots.begin() + 1));
}

std::size_t Distribution::heldPiece(double v, std::size_t piece) const
{
    return v > m_knots[piece + 1] ? pieceAt(v) : piece;
}

double Distribution::kinkBelow(double v) const
{
    // Interior knots only: the ends of the support are no kinks a trajectory crosses.
    const std::size_t piece = pieceAt(v);
    return piece > 0 ? m_knots[piece] : -std::numeric_limits<double>::infinity();
}

double Distribution::cdfOverPdfSlope(double v, std::size_t piece) const
{
    switch (m_family) {
    case Family::Uniform:
        return 1;
    case Family::PowerLaw:
        return 1 / m_exponent;
    case Family::TruncatedNormal:
        return v <= m_lower ? 1 : 1 + cdfOverPdf(v) * (v - m_mean) / (m_sigma * m_sigma);
    case Family::Tabulated: {
        // A density that starts from 0 grows linearly: F/f = (v - lower)/2 there.
        if (v <= m_lower)
            return m_density.front() > 0 ? 1 : 0.5;
        v = std::min(v, m_upper);
        piece = heldPiece(v, piece);
        const double dx = v - m_knots[piece];
        const double slope = densitySlope(piece);
        return 1 - tabulatedRatio(piece, dx) * slope / (m_density[piece] + slope * dx);
    }
    }
    return 1;
}
