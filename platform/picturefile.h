#pragma once

#include <functional>
#include <QString>

class QImage;
class QPainter;

// Reads a bitmap, JPEG or GIF picture, told by its content whatever its name ends in. The
// result is the classic file error number: FileError::InvalidPicture for a file that is no
// picture of these kinds.
int readPicture(const QString &path, QImage &picture);

// Writes a picture as a 24-bit Windows bitmap through writeFileSafely(). Transparent parts of
// the picture become white, as the bitmap has no transparency.
int writeBitmapSafely(const QString &path, const QImage &image);

// The kinds of picture file that Save writes, told by the end of the name in any letter case:
// ".png", ".jpg" or ".jpeg", ".svg", ".pdf"; any other name is a bitmap.
enum class PictureFormat { Bitmap, Png, Jpeg, Svg, Pdf };
PictureFormat pictureFormat(const QString &path);

// Writes a picture in the format its name asks for, through writeFileSafely(). PNG keeps the
// pixels as they are; a JPEG, like the bitmap, has no transparency and puts white beneath it.
// An SVG or PDF document holds the picture at its size in pixels, to be shown at its
// resolution (dots per meter). 'drawVector', when given, draws the document's content with
// a painter whose device has that size instead: a drawing of lines and text stays sharp at
// any size.
int writePictureSafely(const QString &path, const QImage &image,
                       const std::function<void(QPainter &)> &drawVector = {});
