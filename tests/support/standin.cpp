#include "standin.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// Wraps the text in single quotes for the shell, turning each quote inside into close, escaped
// quote, reopen: it's becomes 'it'\''s'.
QByteArray singleQuoted(const QString &text)
{
    QByteArray quoted = text.toUtf8();
    quoted.replace("'", "'\\''");
    return "'" + quoted + "'";
}

} // namespace

QString writeScript(const QString &path, const QByteArray &body, bool executable)
{
    QFile file(path);
    // Empty path when the file cannot be opened or the write is short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size())
        return {};
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
    return path;
}

QString writeStandIn(const QString &path, const QString &recordPath, const QString &holdPath)
{
    const QByteArray record = singleQuoted(recordPath);
    // The group goes to recordPath.part and is then renamed to recordPath. The session is the
    // sixth space-separated field of /proc/$$/stat. ${LOTMARA_PROGRAM+seen} prints "seen" when the
    // variable is set, even to an empty value.
    QByteArray body = "#!/bin/sh\n"
                      "{\n"
                      "    printf 'folder=%s\\n' \"$(pwd -P)\"\n"
                      "    printf 'count=%s\\n' \"$#\"\n"
                      "    for argument in \"$@\"; do printf 'argument=%s\\n' \"$argument\"; done\n"
                      "    printf 'session=%s\\n' \"$(cut -d' ' -f6 /proc/$$/stat)\"\n"
                      "    printf 'parent=%s\\n' \"$PPID\"\n"
                      "    printf 'handover=%s\\n' \"${LOTMARA_PROGRAM+seen}\"\n"
                      "} > "
            + record + ".part && mv " + record + ".part " + record + "\n";
    if (!holdPath.isEmpty()) {
        // Polls every 0.1 s for at most 200 rounds, about 20 seconds. The .finished file is
        // created whether or not the hold file appeared.
        body += "i=0\n"
                "while [ ! -e "
                + singleQuoted(holdPath)
                + " ] && [ \"$i\" -lt 200 ]; do sleep 0.1; i=$((i + 1)); done\n"
                  ": > "
                + singleQuoted(recordPath + QStringLiteral(".finished")) + "\n";
    }
    return writeScript(path, body);
}

bool waitForFile(const QString &path)
{
    // Checks every 20 ms for up to 20000 ms.
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

std::optional<StandInRun> waitForStandIn(const QString &recordPath)
{
    if (!waitForFile(recordPath))
        return std::nullopt;
    QFile file(recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    StandInRun run;
    // A line without '=' gives indexOf -1, so the key is the whole line and matches nothing; the
    // empty line after the final newline is skipped the same way. Keys not listed here, such as
    // count, are ignored.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        if (key == QLatin1String("folder"))
            run.folder = value;
        else if (key == QLatin1String("argument"))
            run.arguments << value;
        else if (key == QLatin1String("session"))
            run.session = value.toLongLong();
        else if (key == QLatin1String("parent"))
            run.parent = value.toLongLong();
        else if (key == QLatin1String("handover"))
            run.handOverSeen = !value.isEmpty();
    }
    return run;
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

