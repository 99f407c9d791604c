#pragma once

class Prompts;
struct Form1Controls;
struct Session;

enum class DataFile { InputData, DenfData, Result };

// Shows one of the session's data files in the text pane for reading and editing. In the
// affiliated case the views are not available and the window returns to the workflow view.
void showDataFile(DataFile file, Form1Controls &controls, Session &session, Prompts &prompts);

// Shows the program's read-me text from the current folder in the text pane, in either case
// and before a case is chosen.
void showReadMe(Form1Controls &controls, Session &session, Prompts &prompts);
