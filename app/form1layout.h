#pragma once

#include "twipsplacer.h"

#include <QString>

#include <functional>
#include <vector>

// The main window's design: its size and the bounds of its controls in twips, and the
// arithmetic that stretches them to the screen. Plain data, no widgets.
namespace Form1Layout {

constexpr float DesignWidth = 9600;
constexpr float DesignHeight = 7200;

struct Placement
{
    QString name; // the control's object name: "InputDataButton", "choose0", "TextColor3"
    TwipsRect bounds;
};

// Every control of the main window at its design bounds. The two case options lie inside
// their frame and are placed relative to it; everything else relative to the client area.
const std::vector<Placement> &designBounds();
TwipsRect designBounds(const QString &name);

enum class Edge { Left, Top, Width, Height };

struct Step
{
    QString name;
    Edge edge;
    float value;

    bool operator==(const Step &) const = default;
};

using BoundsLookup = std::function<TwipsRect(const QString &name)>;

// The placements that stretch the controls to a window of the given size, in the order in
// which they are made. A control's scaled value is its current value times the factor of its
// axis; some values come from fixed design figures instead, and some stay as they are.
std::vector<Step> rescaleSteps(float windowWidth, float windowHeight, const BoundsLookup &current);

} // namespace Form1Layout
