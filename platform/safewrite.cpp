#include "safewrite.h"

#include "textfile.h"

#include <QFileInfo>
#include <QSaveFile>

int writeFileSafely(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    // A folder, a device or a pipe is no file to replace.
    if (path.isEmpty() || info.isDir() || (info.exists() && !info.isFile()))
        return FileError::PathFileAccess;
    // Renaming the new file over a read-only one would replace it all the same: check first.
    if (info.exists() && !info.isWritable())
        return FileError::PermissionDenied;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // The temporary file goes beside the old one, so the folder must be writable even
        // where the old file is.
        const QFileInfo folder(info.absolutePath());
        if (folder.isDir() && !folder.isWritable())
            return FileError::PermissionDenied;
        const int error = openErrorNumber(path, true);
        return error == FileError::None ? FileError::DeviceIO : error;
    }
    // A small file stays in the device's buffer until the commit, which does not notice that
    // writing it out failed (a full disk): the buffer is written out and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return FileError::DeviceIO;
    }
    return file.commit() ? FileError::None : FileError::DeviceIO;
}
