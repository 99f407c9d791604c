#include "qtprogramstarter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Hands the program and its arguments over from the environment to exec, so that they never
// stand on a command line that a terminal or a shell could split or interpret. The variables
// are removed before the program starts. The title goes to the terminal as its window title
// (each terminal names its window after itself or its command otherwise).
const QString handOverScript = QStringLiteral(R"(program=$LOTMARA_PROGRAM
count=$LOTMARA_ARGUMENT_COUNT
if [ -n "$LOTMARA_TITLE" ] && [ -t 1 ]; then
    printf '\033]0;%s\007' "$LOTMARA_TITLE"
fi
unset LOTMARA_PROGRAM LOTMARA_ARGUMENT_COUNT LOTMARA_TITLE
set --
i=1
while [ "$i" -le "$count" ]; do
    eval "argument=\$LOTMARA_ARGUMENT_$i; unset LOTMARA_ARGUMENT_$i"
    set -- "$@" "$argument"
    i=$((i + 1))
done
exec "$program" "$@"
)");

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The absolute folders of the search path. Relative entries (an empty one means the current
// folder) are left out: the current folder is searched first anyway, and a terminal must never
// come from the working folder.
QString findOnPath(const QString &name, const QString &searchPath)
{
    const QStringList folders = searchPath.split(u':', Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString candidate = QDir::cleanPath(folder + u'/' + name);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

QString searchPathOf(const QProcessEnvironment &environment)
{
    // Without PATH, exec's own default applies.
    return environment.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
}

struct Terminal
{
    QString program;
    bool iconic = false;
};

Terminal terminalFor(WindowStyle style, const QProcessEnvironment &environment)
{
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty()
        && environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return {};
    const QString searchPath = searchPathOf(environment);
    const QString xterm = findOnPath(QStringLiteral("xterm"), searchPath);
    // Only xterm is known to start iconified; any other terminal would refuse the option.
    if (style == WindowStyle::Minimized && !xterm.isEmpty())
        return {xterm, true};
    const QString preferred = findOnPath(QStringLiteral("x-terminal-emulator"), searchPath);
    if (!preferred.isEmpty())
        return {preferred, false};
    return {xterm, false};
}

} // namespace

QString findProgram(const QString &name, const QString &folder, const QString &searchPath)
{
    if (name.isEmpty())
        return {};
    if (name.contains(u'/')) {
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
        return isExecutableFile(path) && !name.endsWith(u'/') ? path : QString();
    }
    const QString inFolder = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
    if (isExecutableFile(inFolder))
        return inFolder;
    return findOnPath(name, searchPath);
}

QString terminalTitle(const QString &title)
{
    QString printable;
    for (const QChar character : title) {
        if (character.category() != QChar::Other_Control)
            printable.append(character);
    }
    return printable;
}

DetachedCommand detachedCommand(const QString &program, const QStringList &arguments,
                                WindowStyle style, const QProcessEnvironment &environment,
                                const QString &title)
{
    const Terminal terminal = terminalFor(style, environment);
    if (terminal.program.isEmpty())
        return {program, arguments, environment};

    DetachedCommand command {terminal.program, {}, environment};
    if (terminal.iconic)
        command.arguments << QStringLiteral("-iconic");
    // Every terminal of the system must take "-e" followed by a command and its arguments.
    command.arguments << QStringLiteral("-e") << QStringLiteral("/bin/sh") << QStringLiteral("-c")
                      << handOverScript << QStringLiteral("lotmara");
    command.environment.insert(QStringLiteral("LOTMARA_PROGRAM"), program);
    command.environment.insert(QStringLiteral("LOTMARA_ARGUMENT_COUNT"),
                               QString::number(arguments.size()));
    command.environment.insert(QStringLiteral("LOTMARA_TITLE"), terminalTitle(title));
    for (qsizetype i = 0; i < arguments.size(); ++i)
        command.environment.insert(QStringLiteral("LOTMARA_ARGUMENT_%1").arg(i + 1), arguments[i]);
    return command;
}

QtProgramStarter::QtProgramStarter(QProcessEnvironment environment)
    : m_environment(std::move(environment))
{
}

bool QtProgramStarter::start(const QString &program, const QStringList &arguments,
                             WindowStyle style, const QString &title)
{
    // QProcess would look a bare name up on PATH only, and a terminal starts even when the
    // program in it cannot: find the program here, so that a missing one is reported.
    const QString path = findProgram(program, QDir::currentPath(), searchPathOf(m_environment));
    if (path.isEmpty())
        return false;

    const DetachedCommand command = detachedCommand(path, arguments, style, m_environment, title);
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setProcessEnvironment(command.environment);
    // The program reads nothing of this program's input; in a terminal it has its own.
    process.setStandardInputFile(QProcess::nullDevice());
    // A detached process runs in a session of its own, in the current folder, and outlives us.
    return process.startDetached();
}
