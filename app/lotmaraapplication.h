#pragma once

#include "graphstate.h"
#include "platform.h"
#include "qtprinter.h"
#include "qtprogramend.h"
#include "qtprogramstarter.h"
#include "qtprompts.h"
#include "qtscreen.h"
#include "session.h"
#include "textappearance.h"

#include <memory>

class Form1;

// The application object: owns the state of the run, the platform services and the main
// window, and starts the program the same way for the real run and for the start-up benchmark.
class LotmaraApplication
{
public:
    LotmaraApplication();
    ~LotmaraApplication();

    // Loads the main window and shows it.
    void start();

    Form1 &mainWindow() { return *m_form; }

private:
    QtPrompts m_prompts;
    QtScreen m_screen;
    QtProgramEnd m_programEnd;
    QtProgramStarter m_programStarter;
    QtPrinter m_printer;
    Platform m_platform;
    Session m_session;
    GraphState m_graph;
    TextAppearance m_text;
    std::unique_ptr<Form1> m_form;
};
