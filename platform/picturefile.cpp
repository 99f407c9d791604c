#include "picturefile.h"

#include "safewrite.h"
#include "textfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <utility>

namespace {

// Quality of the JPEG files written, out of 100: fine enough for print.
constexpr int JpegQuality = 95;

// The picture without transparency, transparent parts on white.
QImage opaque(const QImage &image)
{
    if (!image.hasAlphaChannel()) {
        // Indexed pictures (a GIF) would be written with a palette: every bitmap the program
        // writes has 24 bits a pixel.
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage result(image.size(), QImage::Format_RGB32);
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    return result;
}

// A picture of at most 256 colours, without transparency, as an indexed picture of the same
// pixels; null when it has more colours. A drawn graph has a few dozen, and its PNG file is then
// a quarter of the data to compress, which makes writing it several times faster.
QImage indexedCopy(const QImage &image)
{
    if (image.hasAlphaChannel())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> colors;
    QHash<QRgb, uchar> indexes;
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        // Runs of one colour are the rule: the last colour is looked up once.
        QRgb last = 0;
        uchar lastIndex = 0;
        bool known = false;
        for (int x = 0; x < width; ++x) {
            if (!known || in[x] != last) {
                auto found = indexes.constFind(in[x]);
                if (found == indexes.constEnd()) {
                    if (colors.size() == 256)
                        return {};
                    found = indexes.insert(in[x], uchar(colors.size()));
                    colors.append(in[x]);
                }
                last = in[x];
                lastIndex = *found;
                known = true;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(colors);
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    return indexed;
}

bool encodePng(const QImage &image, QBuffer &buffer)
{
    // A fast compression: the file is a little larger, and written several times sooner.
    constexpr int FastCompression = 80;
    const QImage indexed = indexedCopy(image);
    return (indexed.isNull() ? image : indexed).save(&buffer, "PNG", FastCompression);
}

// Resolution of the vector document, in dots per inch, from the picture's own.
int dotsPerInch(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? qRound(dotsPerMeter * 0.0254) : 96;
}

bool encodeSvg(const QImage &image, const std::function<void(QPainter &)> &draw, QBuffer &buffer)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(image.size());
    svg.setViewBox(QRect(QPoint(0, 0), image.size()));
    svg.setResolution(dotsPerInch(image.dotsPerMeterX()));
    svg.setTitle(QStringLiteral("Lotmara"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    draw(painter);
    return painter.end();
}

bool encodePdf(const QImage &image, const std::function<void(QPainter &)> &draw, QBuffer &buffer)
{
    QPdfWriter pdf(&buffer);
    const int dpi = dotsPerInch(image.dotsPerMeterX());
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("Lotmara"));
    // One page of the picture's own size, with no margin: a figure to put into a paper.
    const QSizeF points = QSizeF(image.size()) * 72.0 / dpi;
    pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    draw(painter);
    return painter.end();
}

} // namespace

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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !opaque(image).save(&buffer, "BMP"))
        return FileError::DeviceIO;
    return writeFileSafely(path, bytes);
}

PictureFormat pictureFormat(const QString &path)
{
    const auto endsWith = [&path](const char *end) {
        return path.endsWith(QLatin1String(end), Qt::CaseInsensitive);
    };
    if (endsWith(".png"))
        return PictureFormat::Png;
    if (endsWith(".jpg") || endsWith(".jpeg"))
        return PictureFormat::Jpeg;
    if (endsWith(".svg"))
        return PictureFormat::Svg;
    if (endsWith(".pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::Bitmap;
}

int writePictureSafely(const QString &path, const QImage &image,
                       const std::function<void(QPainter &)> &drawVector)
{
    const PictureFormat format = pictureFormat(path);
    if (format == PictureFormat::Bitmap)
        return writeBitmapSafely(path, image);
    if (image.isNull())
        return FileError::InvalidPicture;

    std::function<void(QPainter &)> draw = drawVector;
    if (!draw)
        draw = [&image](QPainter &painter) { painter.drawImage(0, 0, image); };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return FileError::DeviceIO;
    bool encoded = false;
    switch (format) {
    case PictureFormat::Png:
        encoded = encodePng(image, buffer);
        break;
    case PictureFormat::Jpeg:
        encoded = opaque(image).save(&buffer, "JPEG", JpegQuality);
        break;
    case PictureFormat::Svg:
        encoded = encodeSvg(image, draw, buffer);
        break;
    case PictureFormat::Pdf:
        encoded = encodePdf(image, draw, buffer);
        break;
    case PictureFormat::Bitmap:
        break;
    }
    if (!encoded)
        return FileError::DeviceIO;
    return writeFileSafely(path, bytes);
}
