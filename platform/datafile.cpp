#include "datafile.h"

#include "textfile.h"

#include <QFileInfo>

DataFile::DataFile(const QString &path)
    : m_file(path)
{
    // Only a regular file: a folder opens like a file on Linux and reads as nothing, opening a
    // named pipe waits for a writer, and a device may never end.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly)) {
        m_openError = openErrorNumber(path);
        return;
    }
    m_device = &m_file;
}

DataFile::DataFile(QIODevice &device)
    : m_device(&device)
{
}

std::ptrdiff_t DataFile::read(char *buffer, std::size_t size)
{
    if (!m_device)
        return 0;
    const qint64 read = m_device->read(buffer, qint64(size));
    return read < 0 ? -1 : std::ptrdiff_t(read);
}

QString fieldText(const std::string &field)
{
    return decodeText(QByteArray::fromStdString(field));
}
