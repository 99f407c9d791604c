#pragma once

#include <array>

class DrawingSurface;
class Prompts;
class QLabel;
class QLineEdit;
struct Form1Controls;
struct GraphState;

// Draws the graph in memory with the graph settings: the title, both axes with their ticks,
// arrow heads and range labels, the lines, the legend inside the picture and the main
// window's legend swatches and names. It writes the property dialog's row flags for every
// slot and unloads the dialog at the end. When the surface refuses the graph's scale or a
// coordinate does not fit a single-precision float, it says so, sets GraphError to 1 and stops,
// leaving what was drawn so far. A successful drawing of a graph whose last drawing failed
// sets GraphError back to 0; otherwise it is left as it was.
void DrawGraph(GraphState &graph, DrawingSurface &surface,
               const std::array<QLineEdit *, 6> &TextColor,
               const std::array<QLabel *, 6> &LineNamLabel, Prompts &prompts);

// The same on the main window's graph surface and legend.
void DrawGraph(GraphState &graph, Form1Controls &controls, Prompts &prompts);
