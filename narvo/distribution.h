#pragma once

#include "piecewisechebyshev.h"

#include <optional>
#include <utility>
#include <vector>

// The value distribution of one bidder group on its support [lower, upper].
class Distribution
{
public:
    enum class Family { Uniform = 1, PowerLaw = 2, TruncatedNormal = 3, Tabulated = 4 };

    static Distribution uniform(double lower, double upper);
    static Distribution powerLaw(double lower, double upper, double exponent);
    // mean and variance are those of the normal before truncation.
    static Distribution truncatedNormal(double lower, double upper, double mean, double variance);
    // Points (value, density) interpolated linearly; the table must cover the support.
    static Distribution tabulated(double lower, double upper,
                                  const std::vector<std::pair<double, double>> &points);

    // The same truncated normal cut off below `cut`, or nothing for the other families.
    std::optional<Distribution> truncatedNormalAbove(double cut) const;
    Family family() const { return m_family; }
    double lower() const { return m_lower; }
    double upper() const { return m_upper; }

    double cdf(double v) const;
    double pdf(double v) const;
    double logCdf(double v) const;
    // ln F at lower + x, to full relative precision however small x is (far from 0, the sum
    // lower + x keeps too few digits of x).
    double logCdfAbove(double x) const;
    // F/f, the factor of the inverse-bid equation; finite wherever the density is positive and
    // tending to 0 at the lower end.
    double cdfOverPdf(double v) const { return cdfOverPdf(v, pieceAt(v)); }
    // F/f at lower + x, to full relative precision however small x is; linear for x < 0.
    double cdfOverPdfAbove(double x) const { return cdfOverPdfAbove(x, pieceAt(m_lower + x)); }
    // d(F/f)/dv = 1 - (F/f) f'/f; at and below the lower end its limit from above.
    double cdfOverPdfSlope(double v) const { return cdfOverPdfSlope(v, pieceAt(v)); }
    // The largest point below v where the density has a kink (a knot of a tabulated density),
    // or minus infinity.
    double kinkBelow(double v) const;

    // The piece of the support between two kinks that v lies in (a value at a kink belongs to the
    // piece below it); 0 where the density has no kinks.
    std::size_t pieceAt(double v) const;
    // The same, evaluated with the density of the given piece continued linearly below its lower
    // kink: a step of the solver that crosses a kink then sees smooth equations until the kink is
    // located. Above the piece, the density of the piece there.
    double cdfOverPdf(double v, std::size_t piece) const;
    double cdfOverPdfAbove(double x, std::size_t piece) const
    {
        // A truncated normal's fitted range inline: the solver's equations take it at every
        // evaluation.
        if (m_family == Family::TruncatedNormal && x > 0 && x <= m_fittedUpTo)
            return x * m_ratio(x);
        // And a tabulated density's held piece (the first from x itself, which lower + x would
        // round).
        if (m_family == Family::Tabulated && x > 0 && m_lower + x <= m_knots[piece + 1])
            return tabulatedRatio(piece, piece == 0 ? x : (m_lower + x) - m_knots[piece]);
        return cdfOverPdfAboveElsewhere(x, piece);
    }
    double cdfOverPdfSlope(double v, std::size_t piece) const;

private:
    Distribution(Family family, double lower, double upper);

    // The truncated normal's mass between the lower end and v, before normalising.
    double normalTail(double v) const;
    double quickLogCdfLimit() const;
    // The piece held while v has not passed its upper knot, else the piece v lies in.
    std::size_t heldPiece(double v, std::size_t piece) const;
    // The rest of cdfOverPdfAbove(): at and below the lower end, the uniform and power law, past a
    // truncated normal's fitted range, past a tabulated density's held piece.
    double cdfOverPdfAboveElsewhere(double x, std::size_t piece) const;
    // The slope of a tabulated density on the given piece.
    double densitySlope(std::size_t piece) const { return m_slope[piece]; }
    // F/f of a tabulated density at the given piece's lower knot + dx.
    double tabulatedRatio(std::size_t piece, double dx) const
    {
        const double slope = densitySlope(piece);
        return (m_cumulative[piece] + dx * (m_density[piece] + 0.5 * slope * dx))
            / (m_density[piece] + slope * dx);
    }

    Family m_family;
    double m_lower;
    double m_upper;
    double m_exponent = 1;
    double m_mean = 0;
    double m_sigma = 1;
    double m_aboveLower = 0; // the normal's mass above and below the lower end
    double m_belowLower = 0;
    double m_mass = 1;
    double m_logDensityAtLower = 0; // ln f of a truncated normal at its lower end
    double m_quickLogCdfUpTo = -1; // and how far ln F is taken from it and F/f
    std::vector<double> m_knots;
    std::vector<double> m_density;
    std::vector<double> m_cumulative;
    std::vector<double> m_slope; // of each piece, worked out once: F/f divides by the density too
    // A truncated normal's F/f at lower + x, divided by x: fitted once, as its closed form costs
    // the solver most of its time and cancels near the lower end.
    PiecewiseChebyshev m_ratio;
    double m_fittedUpTo = -1; // the end of m_ratio's range, -1 without a fit
};
