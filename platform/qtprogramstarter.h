#pragma once

#include "programstarter.h"

#include <QProcessEnvironment>

// Starts programs as detached processes in a session of their own. With a display, the program
// runs in a terminal window (x-terminal-emulator, else xterm; a minimised window is an
// iconified xterm), so that a console solver can show what it writes.
class QtProgramStarter : public ProgramStarter
{
public:
    // The environment gives the search path and tells whether there is a display; the started
    // program inherits it.
    explicit QtProgramStarter(
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

    bool start(const QString &program, const QStringList &arguments, WindowStyle style,
               const QString &title) override;

private:
    QProcessEnvironment m_environment;
};

// The absolute path of the executable regular file that a program name stands for, or "" when
// there is none. A name with a "/" is a path relative to 'folder'; a bare name is looked up in
// 'folder' first, then in the folders of 'searchPath' (separated by ":").
QString findProgram(const QString &name, const QString &folder, const QString &searchPath);

// What is handed to the operating system to start a program: either the program itself, or a
// terminal that runs it.
struct DetachedCommand
{
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

// The command that starts the program (an absolute path) with its arguments in the given
// window style, in a terminal titled 'title'. A terminal gets a fixed command line only: the
// program, its arguments and the title reach it through the environment, so no terminal,
// whatever it does with its command line, and no shell ever parses them.
DetachedCommand detachedCommand(const QString &program, const QStringList &arguments,
                                WindowStyle style, const QProcessEnvironment &environment,
                                const QString &title = {});

// The title as a terminal may be given it: without control characters, which would end the
// title early and make the rest a command to the terminal.
QString terminalTitle(const QString &title);
