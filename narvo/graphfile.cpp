#include "graphfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

void GraphFile::addLine(std::string name, std::vector<double> x, std::vector<double> y)
{
    m_lines.push_back({std::move(name), std::move(x), std::move(y)});
}

namespace {

// Upper and lower ends of an axis holding values in [lo, hi].
void frameAxis(double lo, double hi, double &max, double &min)
{
    if (!(lo <= hi)) {
        lo = 0;
        hi = 1;
    }
    // Relative to the values, so that a support of width 1e-30 still fills the picture.
    double span = std::max({hi - lo, std::fabs(hi), std::fabs(lo)});
    if (!(span > 0))
        span = 1;
    min = lo < 0 ? lo - 0.05 * span : 0;
    max = hi > 0 ? hi + 0.05 * span : 0.05 * span;
}

} // namespace

void GraphFile::frame()
{
    double xLo = std::numeric_limits<double>::infinity();
    double xHi = -xLo;
    double yLo = xLo;
    double yHi = -xLo;
    for (const Line &line : m_lines) {
        for (double v : line.x) {
            xLo = std::min(xLo, v);
            xHi = std::max(xHi, v);
        }
        for (double v : line.y) {
            yLo = std::min(yLo, v);
            yHi = std::max(yHi, v);
        }
    }
    frameAxis(xLo, xHi, xMax, xMin);
    frameAxis(yLo, yHi, yMax, yMin);
}

std::string GraphFile::number(double value)
{
    // Lotmara keeps single precision; seven digits say all of it, and to_chars ignores the locale.
    char buffer[64];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::string GraphFile::text() const
{
    std::string out = "Graph\n";
    out += number(xMax) + ", " + number(xMin) + ", " + number(yMax) + ", " + number(yMin) + "\n";
    for (const Line &line : m_lines) {
        out += "\"" + line.name + "\"\n";
        out += std::to_string(line.x.size()) + "\n";
        for (std::size_t k = 0; k < line.x.size(); ++k)
            out += number(line.x[k]) + " " + number(line.y[k]) + "\n";
    }
    out += "END\n";
    return out;
}
