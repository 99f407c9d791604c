#pragma once

struct Form1Controls;
struct Platform;
struct Session;

// The run command of the main window's run button and of the Run menu's run items: asks
// whether to check the input data, checks it when asked to, and starts the solver named by
// session.CoreProgramFile in a window of its own without waiting for it. The result and draw
// buttons are enabled as soon as the solver has started.
void runCoreProgram(Form1Controls &controls, Session &session, Platform &platform);

// Asks for a solver source file and starts the script "Msl.sh" of the current folder with the
// answer, exactly as typed, as its only argument, in a minimised window.
void compileSolverSource(Platform &platform);
