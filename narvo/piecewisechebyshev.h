#pragma once

#include <algorithm>
#include <array>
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
    std::size_t pieces() const { return m_pieces.size(); }
    // Within [lower, upper] (the end pieces' series continue a little beyond); not when empty.
    // In the header: the solver takes it at every evaluation of its equations.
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
    // What an evaluation reads of a piece, side by side: it touches two or three cache lines.
    struct Piece
    {
        double upper;
        double centre;
        double inverseHalfWidth;
        std::array<double, kTerms> a; // of the powers of u in [-1, 1]
    };
    std::vector<Piece> m_pieces;
};

inline double PiecewiseChebyshev::operator()(double x) const
{
    // The piece whose upper break is the first at or above x; beyond the ends, the end pieces.
    const double cell = std::clamp((x - m_breaks.front()) * m_cellsPerUnit, 0.0,
                                   static_cast<double>(m_cellPiece.size() - 1));
    const Piece *piece = m_pieces.data() + m_cellPiece[static_cast<std::size_t>(cell)];
    const Piece *last = m_pieces.data() + m_pieces.size() - 1;
    while (piece != last && x > piece->upper)
        ++piece;
    // Estrin's scheme, written out: pairs of terms, pairs of pairs, and so on.
    static_assert(kTerms == 14);
    const double *a = piece->a.data();
    const double u = (x - piece->centre) * piece->inverseHalfWidth;
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const double u8 = u4 * u4;
    const double q0 = a[0] + u * a[1];
    const double q1 = a[2] + u * a[3];
    const double q2 = a[4] + u * a[5];
    const double q3 = a[6] + u * a[7];
    const double q4 = a[8] + u * a[9];
    const double q5 = a[10] + u * a[11];
    const double q6 = a[12] + u * a[13];
    return (q0 + u2 * q1) + u4 * (q2 + u2 * q3) + u8 * ((q4 + u2 * q5) + u4 * q6);
}
