#pragma once

#include <QString>

class Prompts;
struct Form1Controls;
struct GraphState;
struct Session;

// A draw command of the main window (density, cumulative or bidding functions): switches to
// the graph view, reads the graph data file the solver wrote and draws it on the graph
// surface. The drawn graph becomes the document in force under its picture name, which is
// also its title and the window's caption. In the affiliated case it answers "Not Available
// Now". After a failed read the surface is shown empty and the graph data file stays the
// document in force; the surface then has no graph, so Save writes nothing over the file.
void drawGraphCommand(QString graphFile, Form1Controls &controls, Session &session,
                      GraphState &graph, Prompts &prompts);

// The name a drawn graph is saved under: the graph file's name with its last four characters
// replaced by ".bmp" ("Bidding.dat" gives "Bidding.bmp", "Graph1" gives "Gr.bmp"). False for a
// name shorter than four characters.
bool pictureName(const QString &graphFile, QString &picture);
