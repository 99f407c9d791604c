#include "scratchfolder.h"

#include <QDir>
#include <QFile>

ScratchFolder::ScratchFolder()
    : m_previous(QDir::currentPath())
{
    m_valid = m_folder.isValid() && QDir::setCurrent(m_folder.path());
}

ScratchFolder::~ScratchFolder()
{
    QDir::setCurrent(m_previous);
}

QString ScratchFolder::path(const QString &name) const
{
    return name.isEmpty() ? m_folder.path() : m_folder.filePath(name);
}

bool ScratchFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ScratchFolder::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
