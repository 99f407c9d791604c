#pragma once

#include <QString>

class QImage;

// Reads a bitmap, JPEG or GIF picture, told by its content whatever its name ends in. The
// result is the classic file error number: FileError::InvalidPicture for a file that is no
// picture of these kinds.
int readPicture(const QString &path, QImage &picture);

// Writes a picture as a 24-bit Windows bitmap through writeFileSafely(). Transparent parts of
// the picture become white, as the bitmap has no transparency.
int writeBitmapSafely(const QString &path, const QImage &image);
