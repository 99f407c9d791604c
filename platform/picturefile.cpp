#include "picturefile.h"

#include "safewrite.h"
#include "textfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <utility>

int readPicture(const QString &path, QImage &picture)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return openErrorNumber(path);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg" && format != "jpg" && format != "gif")
        return FileError::InvalidPicture;
    QImage image = reader.read();
    if (image.isNull())
        return FileError::InvalidPicture;
    picture = std::move(image);
    return FileError::None;
}

int writeBitmapSafely(const QString &path, const QImage &image)
{
    if (image.isNull())
        return FileError::InvalidPicture;
    QImage opaque;
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.setDotsPerMeterX(image.dotsPerMeterX());
        opaque.setDotsPerMeterY(image.dotsPerMeterY());
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    } else {
        // Indexed pictures (a GIF) would be written with a palette: every bitmap the program
        // writes has 24 bits a pixel.
        opaque = image.convertToFormat(QImage::Format_RGB32);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !opaque.save(&buffer, "BMP"))
        return FileError::DeviceIO;
    return writeFileSafely(path, bytes);
}
