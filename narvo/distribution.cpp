#include "distribution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kSqrt2 = 1.41421356237309504880168872420969808;
constexpr double kSqrt2Pi = 2.50662827463100050241576528481104525;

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

Distribution Distribution::truncatedNormal(double lower, double upper, double mean, double variance)
{
    if (!(variance > 0) || !std::isfinite(variance))
        throw std::invalid_argument("the variance of the normal must be positive");
    Distribution d(Family::TruncatedNormal, lower, upper);
    d.m_mean = mean;
    d.m_sigma = std::sqrt(variance);
    const double a = (lower - mean) / d.m_sigma;
    const double b = (upper - mean) / d.m_sigma;
    // Work in the tail the support lies in, so that a support far from the mean keeps its digits.
    d.m_upperTail = a + b > 0;
    if (d.m_upperTail) {
        d.m_base = 0.5 * std::erfc(a / kSqrt2);
        d.m_mass = d.m_base - 0.5 * std::erfc(b / kSqrt2);
    } else {
        d.m_base = 0.5 * std::erfc(-a / kSqrt2);
        d.m_mass = 0.5 * std::erfc(-b / kSqrt2) - d.m_base;
    }
    if (!(d.m_mass > 0) || !std::isnormal(d.m_mass))
        throw std::invalid_argument("the normal has no measurable mass on the support");
    // F/f grows like exp(z^2/2) away from the mean; past z = 37 it overflows.
    if (std::max(std::fabs(a), std::fabs(b)) > 37)
        throw std::invalid_argument("the variance is too small for the support: the density "
                                    "falls below 1e-300 of its peak on it");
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
    return d;
}

double Distribution::normalTail(double v) const
{
    const double z = (v - m_mean) / m_sigma;
    return m_upperTail ? m_base - 0.5 * std::erfc(z / kSqrt2)
                       : 0.5 * std::erfc(-z / kSqrt2) - m_base;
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
        const double slope = (m_density[k + 1] - m_density[k]) / (m_knots[k + 1] - m_knots[k]);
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
        // F = (F/f) f, each to full precision near the lower end.
        if (x <= 0.25 * m_sigma)
            return std::log(cdfOverPdfAbove(x)) + std::log(pdf(m_lower + x));
        break;
    case Family::Tabulated:
        if (x < m_knots[1] - m_lower) {
            const double slope = (m_density[1] - m_density[0]) / (m_knots[1] - m_knots[0]);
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

double Distribution::cdfOverPdf(double v) const
{
    if (v <= m_lower)
        return 0;
    switch (m_family) {
    case Family::Uniform:
        return v - m_lower;
    case Family::PowerLaw:
        return (v - m_lower) / m_exponent;
    case Family::TruncatedNormal: {
        // exp(z^2/2) and the tail difference are both extreme far from the mean, their product is
        // not; double has the exponent range for it.
        const double z = (v - m_mean) / m_sigma;
        return kSqrt2Pi * m_sigma * normalTail(v) * std::exp(0.5 * z * z);
    }
    case Family::Tabulated: {
        // A value rounded a hair past the upper end keeps the density there.
        const double at = std::min(v, m_upper);
        return cdf(at) / pdf(at);
    }
    }
    return 0;
}

double Distribution::cdfOverPdfAbove(double x) const
{
    // Continued linearly below the lower end: the stages of a stiff integrator overshoot to tiny
    // negative distances where the solution itself decays to 0.
    if (!(x > 0))
        return x * cdfOverPdfSlope(m_lower);
    switch (m_family) {
    case Family::Uniform:
        return x;
    case Family::PowerLaw:
        return x / m_exponent;
    case Family::TruncatedNormal: {
        // The tail difference cancels near the lower end; there F/f = g solves g' = 1 + g w/s^2
        // (w = v - mean), whose Taylor series about the lower end converges fast.
        const double w0 = m_lower - m_mean;
        const double var = m_sigma * m_sigma;
        if (x > 0.25 * m_sigma || std::fabs(w0) * x > 0.25 * var)
            break;
        double previous = 0;
        double c = 1;
        double power = x;
        double sum = x;
        for (int n = 1; n < 60; ++n) {
            const double next = (w0 * c + previous) / (var * (n + 1));
            previous = c;
            c = next;
            power *= x;
            sum += c * power;
            if (std::fabs(c * power) <= 1e-17 * sum)
                break;
        }
        return sum;
    }
    case Family::Tabulated:
        if (x < m_knots[1] - m_lower) {
            const double slope = (m_density[1] - m_density[0]) / (m_knots[1] - m_knots[0]);
            return x * (m_density[0] + 0.5 * slope * x) / (m_density[0] + slope * x);
        }
        break;
    }
    return cdfOverPdf(m_lower + x);
}

double Distribution::kinkBelow(double v) const
{
    if (m_family != Family::Tabulated)
        return -std::numeric_limits<double>::infinity();
    // Interior knots only: the ends of the support are no kinks a trajectory crosses.
    auto it = std::lower_bound(m_knots.begin() + 1, m_knots.end() - 1, v);
    if (it == m_knots.begin() + 1)
        return -std::numeric_limits<double>::infinity();
    return *(it - 1);
}

double Distribution::cdfOverPdfSlope(double v) const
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
        auto it = std::upper_bound(m_knots.begin(), m_knots.end(), v);
        const auto k
            = static_cast<std::size_t>(std::min(it, m_knots.end() - 1) - m_knots.begin()) - 1;
        const double slope = (m_density[k + 1] - m_density[k]) / (m_knots[k + 1] - m_knots[k]);
        return 1 - cdfOverPdf(v) * slope / pdf(v);
    }
    }
    return 1;
}
