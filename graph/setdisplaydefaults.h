#pragma once

struct GraphState;
struct TextAppearance;
class QPlainTextEdit;

// Resets the text pane's appearance and the graph drawing settings to their defaults and
// unloads the graph property dialog. The title, the graph data and the row flags stay.
void SetDisplayDefaults(GraphState &graph, TextAppearance &text, QPlainTextEdit &Text1);

// Unloads the graph property dialog if it is loaded, so its next opening rebuilds every row.
void unloadPropertyForm(GraphState &graph);
