#pragma once

#include <functional>
#include <vector>

// A smooth function on [lower, upper] as polynomials on pieces, fitted once as Chebyshev series
// from exact values and then cheap to evaluate to near double precision relative to the
// function's own size on each piece (it must keep one sign there).
class PiecewiseChebyshev
{
public:
    PiecewiseChebyshev() = default;
    // f is sampled in long double, so that the fit itself adds no error in double. Pieces are
    // halved until the series' tail is below relative times the function on each, or, where the
    // values are noisy, until halving stops shrinking it below kNoise times the function; should
    // that take more than kMostPieces (a function too wild, or too noisy), the result is empty.
    PiecewiseChebyshev(const std::function<long double(long double)> &f, double lower, double upper,
                       double relative = 2e-17);

    bool empty() const { return m_breaks.size() < 2; }
    double lower() const { return m_breaks.front(); }
    double upper() const { return m_breaks.back(); }
    std::size_t pieces() const { return m_centre.size(); }
    // Within [lower, upper] (the end pieces' series continue a little beyond); not when empty.
    double operator()(double x) const;

    static constexpr int kTerms = 14;
    static constexpr std::size_t kMostPieces = 2000;
    static constexpr double kNoise = 1e-15;
    static constexpr std::size_t kMostCells = 4096;

private:
    bool fit(const std::function<long double(long double)> &f, double a, double b, double relative,
             long double parentTail, std::size_t &budget);

    std::vector<double> m_breaks;
    // The piece at the start of each of equal cells over [lower, upper]: finding the piece costs
    // a multiplication and rarely a step, where a binary search costs a branch the processor
    // mispredicts at every level.
    std::vector<std::size_t> m_cellPiece;
    double m_cellsPerUnit = 0;
    std::vector<double> m_centre, m_inverseHalfWidth;
    std::vector<double> m_coefficients; // kTerms per piece, of the powers of u in [-1, 1]
};
