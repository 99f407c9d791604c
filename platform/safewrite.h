#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes goes through here. The bytes go to a temporary file in the
// same folder, which replaces the old file only once all of it has been written, so a full
// disk or a failing device never leaves a file half-written. A file that may not be written
// is left alone. The result is the classic file error number (FileError::None when written).
int writeFileSafely(const QString &path, const QByteArray &bytes);

