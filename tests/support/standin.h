#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What a stand-in program wrote about its run.
struct StandInRun
{
    QString folder;          // its working folder, with links resolved
    QStringList arguments;   // one a line, so an argument must not hold a line end
    qint64 session = 0;      // its session id
    qint64 parent = 0;       // its parent process
    bool handOverSeen = false; // whether variables of the start's hand-over reached it
};

// Writes a shell script (made executable unless told otherwise) and returns its path.
QString writeScript(const QString &path, const QByteArray &body, bool executable = true);

// Writes a stand-in program at 'path' that records its run in 'recordPath' (written whole, at
// once). With 'holdPath', it then waits (at most 20 seconds) until that file exists and
// finally creates recordPath + ".finished".
QString writeStandIn(const QString &path, const QString &recordPath, const QString &holdPath = {});

// Waits (at most 20 seconds) until the file exists; false when it never came.
bool waitForFile(const QString &path);

// Waits for the stand-in's record and reads it.
std::optional<StandInRun> waitForStandIn(const QString &recordPath);

// The names in a folder, sorted, without "." and "..".
QStringList namesIn(const QString &folder);

