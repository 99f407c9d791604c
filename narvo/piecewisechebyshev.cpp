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
    Piece &piece = m_pieces.emplace_back();
    piece.upper = b;
    piece.centre = middle;
    piece.inverseHalfWidth = 2 / (b - a);
    // As powers of u: their sum has a chain of dependent operations as long as the logarithm of
    // their number (Estrin's scheme), where Clenshaw's recurrence has one as long as the number.
    // The series falls fast enough that the powers' coefficients hardly cancel.
    std::array<long double, n> power {};
    std::array<long double, n> previous {}; // T_{k-1}, then T_k, as powers of u
    std::array<long double, n> current {};
    previous[0] = 1;
    current[1] = 1;
    power[0] = c[0];
    for (int k = 1; k < n; ++k) {
        for (int j = 0; j < n; ++j)
            power[j] += c[k] * current[j];
        std::array<long double, n> next {};
        for (int j = 0; j < n; ++j)
            next[j] = (j > 0 ? 2 * current[j - 1] : 0) - previous[j];
        previous = current;
        current = next;
    }
    for (int j = 0; j < n; ++j)
        piece.a[static_cast<std::size_t>(j)] = static_cast<double>(power[j]);
    return true;
}
