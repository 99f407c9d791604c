/*
 * Resolves a name to an existing entry of its folder by a case-blind match on the last part,
 * keeping the caller's form: a path comes back with its folder, a bare name bare.
 */
#include "filelookup.h"

#include <QDir>
#include <QFileInfo>

QString findFileIgnoringCase(const QString &name)
{
    const QFileInfo wanted(name);
    if (name.isEmpty() || wanted.exists())
        return name;
    const QDir folder = wanted.dir();
    const QStringList entries =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return name.contains(QLatin1Char('/')) ? folder.filePath(entry) : entry;
    }
    return name;
}
