#pragma once

class Prompts;
class TwipsPlacer;
struct Form1Controls;
struct Session;

// The seven names of the independent case: its six data files and its solver.
void setIndependentCaseNames(Session &session);

// Confirms the case selected in the chooser: fixes the names of the session (offering the
// independent case's names for confirmation first) and opens the idle workflow view.
void confirmCase(Form1Controls &controls, Session &session, Prompts &prompts,
                 const TwipsPlacer &placer);

// Goes back to the case chooser with the other case preselected. The names of the session
// and its case stay; the document in force is dropped without a question.
void backToChooser(Form1Controls &controls, Session &session);

// Close: returns to the idle workflow view. Nothing is saved or asked, the name in force
// stays, and Save keeps its state.
void closeView(Form1Controls &controls);
