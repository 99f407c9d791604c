#pragma once

class Prompts;
class QString;
struct GraphState;

// Reads a graph data file into the graph state: a header field that begins with "G" or "g",
// the range (x maximum, x minimum, y maximum, y minimum), then up to six line blocks of a name,
// a point count of at most 100 and the points, x before y; a name "END" in any letter case
// ends the list early. Leaves GraphError at 0 when the file was read. Otherwise it says why in
// a message box and sets GraphError to 1: a file that is not a graph file keeps the graph read
// before, while a file that cannot be read or breaks off keeps what was read up to the fault.
void ReadGraphFile(const QString &path, GraphState &graph, Prompts &prompts);
