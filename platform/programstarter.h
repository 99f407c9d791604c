#pragma once

#include <QString>
#include <QStringList>

// The window a started program gets: a normal one that takes the focus, or a minimised one.
enum class WindowStyle { NormalFocus, Minimized };

// Starts other programs (the solvers, the compile script) and returns at once. The program runs
// on its own: nothing waits for it, watches it or stops it, and it outlives this program.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;

    // Starts the program with exactly these arguments, in the current folder. A name with a "/"
    // is a path; a bare name is looked up in the current folder first, then in PATH. The window
    // it runs in is titled 'title', which tells the user what runs there. Returns false when
    // the name stands for no executable regular file or the program cannot start.
    virtual bool start(const QString &program, const QStringList &arguments, WindowStyle style,
                       const QString &title)
        = 0;
};
