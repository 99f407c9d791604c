#include "distribution.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// F/f of a normal (mean m, deviation s) truncated at lower, at lower + x, straight from its
// definition: the integral of f(u)/f(v) over [lower, v], by Gauss-Legendre in long double on
// panels over which the exponent changes by less than 1. The exponent is taken from the
// distances to the lower end and the lower end's own distance to the mean, so that it keeps the
// digits of x however far from 0 the support lies.
long double normalRatioByQuadrature(double lower, double x, double mean, double sigma)
{
    static constexpr long double node[]
        = {-0.960289856497536231683560868569L, -0.796666477413626739591553936476L,
           -0.525532409916328985817739049189L, -0.183434642495649804939476142360L,
           0.183434642495649804939476142360L,  0.525532409916328985817739049189L,
           0.796666477413626739591553936476L,  0.960289856497536231683560868569L};
    static constexpr long double weight[]
        = {0.101228536290376259152531354310L, 0.222381034453374470544355994426L,
           0.313706645877887287337962201987L, 0.362683783378361982965150449277L,
           0.362683783378361982965150449277L, 0.313706645877887287337962201987L,
           0.222381034453374470544355994426L, 0.101228536290376259152531354310L};
    const long double var = static_cast<long double>(sigma) * sigma;
    const long double w0 = static_cast<long double>(lower) - mean;
    const long double rate = (std::fabs(2 * (w0 + x)) + x) * x / var;
    const int panels = static_cast<int>(std::clamp(rate, 4.0L, 200000.0L));
    const long double h = static_cast<long double>(x) / panels;
    long double sum = 0;
    for (int p = 0; p < panels; ++p) {
        const long double middle = (p + 0.5L) * h;
        for (int k = 0; k < 8; ++k) {
            const long double u = middle + h / 2 * node[k];
            // ln f(lower + u) - ln f(lower + x)
            sum += weight[k] * std::exp((x - u) * (2 * w0 + x + u) / (2 * var));
        }
    }
    return sum * h / 2;
}

// Random truncated normals: supports from 1e-3 to 1e3 wide anywhere in [-5, 5], deviations from
// a thousandth to ten times the width, means inside and far outside the support, up to the
// tails where the density falls to 1e-300 of its peak. F/f is checked at random points and at
// points within 1e-15 of the width from the lower end, where it must keep its relative digits.
// What double can hold of F/f(lower + x) is limited by the rounding of x: the error allowed is a
// few units of rounding times the condition number 1 + x |d ln(F/f)/dx|.
TEST(TruncatedNormal, cdfOverPdfIsAccurateToRoundingOnRandomSupports)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(0, 1);
    int checked = 0;
    double worst = 0;
    double worstLog = 0;
    while (checked < 200) {
        const double lower = (unit(random) - 0.5) * 10;
        const double width = std::pow(10, (unit(random) - 0.5) * 6);
        const double sigma = width * std::pow(10, (unit(random) - 0.7) * 4);
        const double mean = lower + (3 * unit(random) - 1) * width;
        if (std::max(std::fabs(lower - mean), std::fabs(lower + width - mean)) > 36 * sigma)
            continue;
        const Distribution d
            = Distribution::truncatedNormal(lower, lower + width, mean, sigma * sigma);
        ++checked;
        for (int k = 0; k < 12; ++k) {
            double x = k < 4 ? width * std::pow(10, -15 * unit(random)) : width * unit(random);
            x = (lower + x) - lower; // a distance that a value on the support can have
            if (!(x > 0))
                continue;
            const long double exact = normalRatioByQuadrature(lower, x, mean, sigma);
            const long double slope = 1 / exact
                + (static_cast<long double>(lower) - mean + x)
                    / (static_cast<long double>(sigma) * sigma);
            const double condition = static_cast<double>(1 + x * std::fabs(slope));
            const double above
                = static_cast<double>(std::fabs(d.cdfOverPdfAbove(x) - exact) / exact);
            const double at
                = static_cast<double>(std::fabs(d.cdfOverPdf(lower + x) - exact) / exact);
            SCOPED_TRACE("support [" + std::to_string(lower) + ", +" + std::to_string(width)
                         + "], mean " + std::to_string(mean) + ", deviation "
                         + std::to_string(sigma) + ", x " + std::to_string(x));
            EXPECT_LE(above, 8e-16 * condition);
            // lower + x rounds away the digits of a tiny x; beyond that, the same accuracy.
            const double rounding = 1.2e-16 * std::fabs(lower) / x;
            EXPECT_LE(at, 8e-16 * condition + rounding);
            worst = std::max(worst, above / condition);
            // ln F = ln(F/f) + ln f, f from the normal's own mass on the support in long
            // double. Its error is absolute: the rounding of the terms (ln f taken from the
            // lower end's exponent), F/f's relative error, and that of the mass in double, a
            // difference of two tails that cancels on a narrow support and moves with the
            // rounding of the ends over the deviation.
            {
                const auto tail = [](long double z) { return std::erfc(z / std::sqrt(2.0L)) / 2; };
                const long double v = static_cast<long double>(lower) + x;
                const long double zv = (v - mean) / sigma;
                const long double za = (static_cast<long double>(lower) - mean) / sigma;
                const long double zb = (static_cast<long double>(lower) + width - mean) / sigma;
                const long double minuend = za > 0 ? tail(za) : tail(-zb);
                const long double mass = minuend - (za > 0 ? tail(zb) : tail(-za));
                const long double logF = std::log(exact) - zv * zv / 2
                    - std::log(std::sqrt(2 * std::numbers::pi_v<long double>) * sigma * mass);
                const long double ends = (std::fabs(lower) + std::fabs(lower + width)) / sigma;
                const double terms
                    = static_cast<double>(std::fabs(std::log(exact)) + zv * zv / 2 + za * za / 2 + 1
                                          + (1 + ends) * minuend / mass);
                const double logError
                    = static_cast<double>(std::fabs(d.logCdfAbove(x) - std::min(0.0L, logF)));
                EXPECT_LE(logError, 8e-16 * condition + 4e-16 * terms);
                worstLog = std::max(worstLog, logError / (condition + terms));
            }
            // F = (F/f) f; the mass between the lower end and v is a difference of masses that
            // cancels only within a deviation over 1 + |z| of the lower end. f(v) carries the
            // rounding of v magnified by z v/sigma.
            const double z = (lower - mean) / sigma;
            if (x > sigma / (1 + std::fabs(z))) {
                const double v = lower + x;
                const double F = static_cast<double>(exact) * d.pdf(v);
                const double magnified = std::fabs((v - mean) / sigma * v / sigma);
                EXPECT_NEAR(d.cdf(v) / F, 1, 1e-13 * condition + 1e-15 * magnified);
            }
        }
    }
    std::cout << "largest error of F/f: " << worst
              << " times its condition number; of ln F: " << worstLog
              << " times its condition and terms\n";
}

// With the mean exactly at the lower end every other term of F/f's series about it vanishes, and
// a series that stopped at its first small term gave F/f = x there: F off by up to 2 %.
// Means a hair off the lower end have such terms tiny but not zero.
TEST(TruncatedNormal, cdfOverPdfKeepsItsSeriesWithTheMeanAtOrNearTheLowerEnd)
{
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 60; ++n) {
        const double lower = (unit(random) - 0.5) * 10;
        const double width = std::pow(10, (unit(random) - 0.5) * 4);
        const double sigma = width * std::pow(10, (unit(random) - 0.7) * 2);
        const double offsets[] = {0, 1e-12 * sigma, -1e-9 * sigma};
        const double mean = lower + offsets[n % 3];
        const Distribution d
            = Distribution::truncatedNormal(lower, lower + width, mean, sigma * sigma);
        for (int k = 0; k < 8; ++k) {
            const double x = std::min(width, 0.25 * sigma) * unit(random);
            if (!(x > 0))
                continue;
            const long double exact = normalRatioByQuadrature(lower, x, mean, sigma);
            SCOPED_TRACE("support [" + std::to_string(lower) + ", +" + std::to_string(width)
                         + "], mean - lower " + std::to_string(mean - lower) + ", deviation "
                         + std::to_string(sigma) + ", x " + std::to_string(x));
            // Within a quarter deviation of the mean F/f is well conditioned (condition < 2).
            EXPECT_LE(static_cast<double>(std::fabs(d.cdfOverPdfAbove(x) - exact) / exact), 2e-15);
        }
    }
}

// Random density tables of 2 to 8 points over random supports. F is summed from the table's
// trapezoids in long double; F/f must match it at random values, whichever piece holds them, and
// a piece continued past its lower knot must give the F/f of its own density, a straight line
// continued below the knot, that a step of the solver across the knot follows.
TEST(Tabulated, cdfOverPdfMatchesTheTableAndContinuesEachPieceSmoothly)
{
    std::mt19937_64 random(1312);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 200; ++n) {
        const double lower = (unit(random) - 0.5) * 10;
        const double width = std::pow(10, (unit(random) - 0.5) * 4);
        const int count = 2 + static_cast<int>(unit(random) * 7);
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < count; ++k) {
            const double jitter = k == 0 ? 0 : 0.6 * (unit(random) - 0.5);
            const double v = lower + width * (k + jitter) / (count - 1);
            points.emplace_back(v, (k == 0 && unit(random) < 0.3) ? 0 : 0.1 + unit(random));
        }
        points.back().first = lower + width;
        const Distribution d = Distribution::tabulated(lower, lower + width, points);
        // The area below v, and the density at v, from the points themselves.
        const auto below = [&points](long double v) {
            long double area = 0;
            for (std::size_t k = 1; k < points.size(); ++k) {
                const long double a = points[k - 1].first;
                const long double b = std::min<long double>(points[k].first, v);
                if (b <= a)
                    break;
                const long double slope = (points[k].second - points[k - 1].second)
                    / (static_cast<long double>(points[k].first) - a);
                area += (b - a) * (points[k - 1].second + slope * (b - a) / 2);
            }
            return area;
        };
        const auto density = [&points](long double v, std::size_t k) {
            const long double slope = (points[k + 1].second - points[k].second)
                / (static_cast<long double>(points[k + 1].first) - points[k].first);
            return points[k].second + slope * (v - points[k].first);
        };
        const auto pieceOf = [&points](double v) {
            std::size_t k = 0;
            while (k + 2 < points.size() && points[k + 1].first < v)
                ++k;
            return k;
        };
        for (int j = 0; j < 10; ++j) {
            const double v = lower + width * unit(random);
            const std::size_t k = pieceOf(v);
            const long double exact = below(v) / density(v, k);
            SCOPED_TRACE("table " + std::to_string(n) + ", v " + std::to_string(v));
            EXPECT_EQ(d.pieceAt(v), k);
            EXPECT_NEAR(d.cdfOverPdf(v) / exact, 1, 1e-12);
            EXPECT_NEAR(d.cdfOverPdfAbove(v - lower) / exact, 1, 1e-12);
            // Held at the piece above, a little below its lower knot.
            if (k + 2 < points.size()) {
                const double knot = points[k + 1].first;
                const double past = knot - 1e-3 * (knot - points[k].first);
                const long double continued = below(knot)
                    + (past - static_cast<long double>(knot))
                        * (density(knot, k + 1)
                           + (density(past, k + 1) - density(knot, k + 1)) / 2);
                EXPECT_NEAR(d.cdfOverPdf(past, k + 1) / (continued / density(past, k + 1)), 1,
                            1e-12);
                EXPECT_NEAR(d.cdfOverPdfAbove(past - lower, k + 1)
                                / (continued / density(past, k + 1)),
                            1, 1e-12);
                EXPECT_NEAR(d.cdfOverPdf(past, k), d.cdfOverPdf(past), 0);
            }
            // A piece that v has passed is let go: v's own piece.
            if (k > 0) {
                EXPECT_NEAR(d.cdfOverPdfAbove(v - lower, k - 1) / exact, 1, 1e-12);
            }
        }
    }
}

} // namespace
