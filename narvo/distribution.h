#pragma once

#include <utility>
#include <vector>

// The value distribution of one bidder group on its support [lower, upper]. All arithmetic is in
// long double because the equilibrium solver shoots through an unstable boundary-value problem
// and needs the extra digits.
class Distribution
{
public:
    enum class Family { Uniform = 1, PowerLaw = 2, TruncatedNormal = 3, Tabulated = 4 };

    static Distribution uniform(long double lower, long double upper);
    static Distribution powerLaw(long double lower, long double upper, long double exponent);
    // mean and variance are those of the normal before truncation.
    static Distribution truncatedNormal(long double lower, long double upper, long double mean,
                                        long double variance);
    // Points (value, density) interpolated linearly; the table must cover the support.
    static Distribution tabulated(long double lower, long double upper,
                                  const std::vector<std::pair<long double, long double>> &points);

    Family family() const { return m_family; }
    long double lower() const { return m_lower; }
    long double upper() const { return m_upper; }

    long double cdf(long double v) const;
    long double pdf(long double v) const;
    long double logCdf(long double v) const;
    // F/f, the factor of the inverse-bid equation; finite wherever the density is positive and
    // tending to 0 at the lower end.
    long double cdfOverPdf(long double v) const;

private:
    Distribution(Family family, long double lower, long double upper);

    long double normalTail(long double v) const;

    Family m_family;
    long double m_lower;
    long double m_upper;
    long double m_exponent = 1;
    long double m_mean = 0;
    long double m_sigma = 1;
    bool m_upperTail = false;
    long double m_base = 0;
    long double m_mass = 1;
    std::vector<long double> m_knots;
    std::vector<long double> m_density;
    std::vector<long double> m_cumulative;
};
