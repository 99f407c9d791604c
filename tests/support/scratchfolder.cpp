/*
 * Gives a test a fresh temporary folder that is also the process's current folder. m_folder is
 * declared before m_current, so the folder exists before it becomes current, and on destruction
 * the previous current folder is restored before the folder is removed.
 */
#include "scratchfolder.h"

#include <QDir>
#include <QFile>

CurrentFolder::CurrentFolder(const QString &folder)
    : m_previous(QDir::currentPath())
    , m_valid(QDir::setCurrent(folder))
{
}

CurrentFolder::~CurrentFolder()
{
    QDir::setCurrent(m_previous);
}

ScratchFolder::ScratchFolder()
    : m_current(m_folder.path())
{
}

QString ScratchFolder::path(const QString &name) const
{
    // An empty name gives the folder itself.
    return name.isEmpty() ? m_folder.path() : m_folder.filePath(name);
}

bool ScratchFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    // A short write also returns false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ScratchFolder::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
