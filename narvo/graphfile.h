#pragma once

#include <string>
#include <vector>

// A graph data file as Lotmara reads it: a "G" header, the range (x maximum, x minimum,
// y maximum, y minimum), then per line a quoted name, a point count and "x y" pairs, then END.
class GraphFile
{
public:
    void addLine(std::string name, std::vector<double> x, std::vector<double> y);
    // Ranges that frame every point: from 0 (or the negative minimum) to a little above the
    // largest, as Lotmara always draws from 0 anyway.
    void frame();
    std::string text() const;

    static std::string number(double value);

    double xMax = 1;
    double xMin = 0;
    double yMax = 1;
    double yMin = 0;

private:
    struct Line
    {
        std::string name;
        std::vector<double> x;
        std::vector<double> y;
    };
    std::vector<Line> m_lines;
};
