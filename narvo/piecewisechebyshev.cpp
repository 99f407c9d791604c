#include "piecewisechebyshev.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

PiecewiseChebyshev::PiecewiseChebyshev(const std::function<long double(long double)> &f,
                                       double lower, double upper, double relative)
{
    m_breaks.push_back(lower);
    std::size_t budget = 2 * kMostPieces; // fits, the rejected ones included
    if (!fit(f, lower, upper, relative, INFINITY, budget)) {
        *this = {};
        return;
    }
    double narrowest = upper - lower;
    for (std::size_t p = 0; p < pieces(); ++p)
        narrowest = std::min(narrowest, m_breaks[p + 1] - m_breaks[p]);
    const auto cells = static_cast<std::size_t>(
        std::min(static_cast<double>(kMostCells), std::ceil((upper - lower) / narrowest)));
    m_cellsPerUnit = static_cast<double>(cells) / (upper - lower);
    for (std::size_t c = 0; c < cells; ++c) {
        const double start = lower + static_cast<double>(c) / m_cellsPerUnit;
        const auto it = std::upper_bound(m_breaks.begin() + 1, m_breaks.end() - 1, start);
        m_cellPiece.push_back(static_cast<std::size_t>(it - (m_breaks.begin() + 1)));
    }
}

bool PiecewiseChebyshev::fit(const std::function<long double(long double)> &f, double a, double b,
                             double relative, long double parentTail, std::size_t &budget)
{
    if (budget == 0)
        return false;
    --budget;
    constexpr int n = kTerms;
    // cos(pi k (j + 1/2)/n): the nodes (k = 1) and the discrete cosine transform.
    static const auto cosines = [] {
        std::array<std::array<long double, n>, n> table {};
        for (int k = 0; k < n; ++k) {
            for (int j = 0; j < n; ++j)
                table[k][j] = std::cos(std::numbers::pi_v<long double> * k * (j + 0.5L) / n);
        }
        return table;
    }();
    const long double centre = (static_cast<long double>(a) + b) / 2;
    const long double half = (static_cast<long double>(b) - a) / 2;
    std::array<long double, n> values {};
    long double smallest = INFINITY;
    for (int j = 0; j < n; ++j) {
        values[j] = f(centre + half * cosines[1][j]);
        smallest = std::min(smallest, std::fabs(values[j]));
    }
    std::array<long double, n> c {};
    for (int k = 0; k < n; ++k) {
        long double sum = 0;
        for (int j = 0; j < n; ++j)
            sum += values[j] * cosines[k][j];
        c[k] = sum * 2 / n;
    }
    c[0] /= 2;
    // The coefficients of an analytic function fall geometrically: the last two bound the rest.
    // Once halving a piece hardly shrinks them, they are the noise of the values themselves
    // (far out in a normal's tails, exp(z^2/2) magnifies the rounding of z a thousand times):
    // nothing is gained by halving further.
    const long double tail = std::fabs(c[n - 1]) + std::fabs(c[n - 2]);
    const bool converged
        = tail <= relative * smallest || (tail <= kNoise * smallest && tail > parentTail / 8);
    const double middle = static_cast<double>(centre);
    if (!converged) {
        return middle > a && middle < b && fit(f, a, middle, relative, tail, budget)
            && fit(f, middle, b, relative, tail, budget);
    }
    m_breaks.push_back(b);
    m_centre.push_back(middle);
    m_halfWidth.push_back((b - a) / 2);
    for (int k = 0; k < n; ++k)
        m_coefficients.push_back(static_cast<double>(c[k]));
    return true;
}

double PiecewiseChebyshev::operator()(double x) const
{
    // The piece whose upper break is the first at or above x; beyond the ends, the end pieces.
    const double cell = std::clamp((x - m_breaks.front()) * m_cellsPerUnit, 0.0,
                                   static_cast<double>(m_cellPiece.size() - 1));
    std::size_t p = m_cellPiece[static_cast<std::size_t>(cell)];
    while (p + 1 < pieces() && x > m_breaks[p + 1])
        ++p;
    const double u = (x - m_centre[p]) / m_halfWidth[p];
    const double *c = m_coefficients.data() + p * kTerms;
    // Clenshaw's recurrence.
    double b1 = 0;
    double b2 = 0;
    for (int k = kTerms - 1; k > 0; --k) {
        const double b0 = 2 * u * b1 - b2 + c[k];
        b2 = b1;
        b1 = b0;
    }
    return u * b1 - b2 + c[0];
}
