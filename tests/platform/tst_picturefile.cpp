/*
 * Tests how pictures are read with readPicture and written with writeBitmapSafely and
 * writePictureSafely, each test working in a fresh temporary folder from the PictureFile fixture.
 * Reading must go by a file's content rather than its extension. A failed read must return a
 * FileError number and leave the caller's picture as it was. Writing must give 24-bit Windows
 * bitmaps that read back pixel for pixel, write nothing for a null picture, and keep PNG pixels
 * exact whether a picture has few colours or many.
 */
#include "picturefile.h"
#include "textfile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A 2 by 1 picture: a red and a blue pixel, palette of two colours.
const QByteArray gifBytes("GIF89a\x02\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff"
                          ",\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0a\x00;",
                          35);

// An 8 by 6 green picture with one red pixel at (1, 2), so a read that loses, moves or recolours a
// pixel fails the comparison.
QImage sample()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    image.setPixelColor(1, 2, QColor(255, 0, 0));
    return image;
}

class PictureFile : public testing::Test
{
protected:
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Writes raw bytes without any picture encoder; a failed ASSERT inside this void helper ends
    // only the helper, not the calling test.
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir folder;
};

TEST_F(PictureFile, ReadsBitmapsJpegsAndGifsByTheirContent)
{
    ASSERT_TRUE(sample().save(path("a.bmp"), "BMP"));
    ASSERT_TRUE(sample().save(path("b.jpg"), "JPG", 100));
    ASSERT_TRUE(sample().save(path("bitmap.jpg"), "BMP")); // named as a JPEG, a bitmap inside
    write("c.gif", gifBytes);

    QImage picture;
    ASSERT_EQ(readPicture(path("a.bmp"), picture), FileError::None);
    // The reader may return a format other than RGB32, and QImage equality also compares formats,
    // so the picture is converted before it is compared.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), sample());
    ASSERT_EQ(readPicture(path("bitmap.jpg"), picture), FileError::None);
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), sample());
    ASSERT_EQ(readPicture(path("b.jpg"), picture), FileError::None);
    // JPEG loses detail even at quality 100, so only the size is compared.
    EXPECT_EQ(picture.size(), sample().size());
    ASSERT_EQ(readPicture(path("c.gif"), picture), FileError::None);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(1, 0), QColor(0, 0, 255));
}

struct BadPicture
{
    const char *name;
    int error;
};

void PrintTo(const BadPicture &row, std::ostream *out)
{
    *out << row.name;
}

class PictureFileFailure : public PictureFile, public testing::WithParamInterface<BadPicture>
{
};

TEST_P(PictureFileFailure, GivesTheClassicNumberAndKeepsThePicture)
{
    write("text.bmp", "G\r\n1, 0, 1, 0\r\n");
    ASSERT_TRUE(sample().save(path("p.png"), "PNG"));
    // Keeps only the first 20 bytes of the GIF, giving a cut-off file that must be refused.
    write("broken.gif", gifBytes.first(20));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    QImage picture = sample();
    // Each parameter names one of the entries made above, or a name that does not exist, and gives
    // the FileError the read must return.
    EXPECT_EQ(readPicture(path(GetParam().name), picture), GetParam().error);
    // A failed read must leave the picture passed in untouched, still equal to sample().
    EXPECT_EQ(picture, sample());
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFileFailure,
                         testing::Values(BadPicture {"missing.bmp", FileError::FileNotFound},
                                         BadPicture {"folder", FileError::PathFileAccess},
                                         BadPicture {"text.bmp", FileError::InvalidPicture},
                                         BadPicture {"p.png", FileError::InvalidPicture},
                                         BadPicture {"broken.gif", FileError::InvalidPicture}),
                         [](const testing::TestParamInfo<BadPicture> &info) {
                             // Test names allow only letters, digits and underscores, so the dot
                             // is dropped: "missing.bmp" becomes "missingbmp".
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QLatin1Char('.'));
                             return name.toStdString();
                         });

// Bits a pixel of a Windows bitmap, from its header.
int bitsPerPixel(const QString &file)
{
    QFile bitmap(file);
    if (!bitmap.open(QIODevice::ReadOnly))
        return -1;
    // The 14-byte file header is followed by the info header, whose bit count sits at offsets 28
    // and 29, low byte first; bytes 0x18 and 0x00 give 24.
    const QByteArray header = bitmap.read(30);
    if (header.size() < 30 || !header.startsWith("BM"))
        return -1;
    return uchar(header[28]) | (uchar(header[29]) << 8);
}

TEST_F(PictureFile, WritesEveryPictureAsA24BitBitmapThatReadsBackPixelForPixel)
{
    // An indexed copy and a picture with alpha check that writing turns both a palette and
    // transparency into plain 24-bit pixels.
    QImage indexed = sample().convertToFormat(QImage::Format_Indexed8);
    QImage transparent(4, 4, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    transparent.setPixelColor(0, 0, QColor(0, 0, 128));

    ASSERT_EQ(writeBitmapSafely(path("plain.bmp"), sample()), FileError::None);
    ASSERT_EQ(writeBitmapSafely(path("indexed.bmp"), indexed), FileError::None);
    ASSERT_EQ(writeBitmapSafely(path("transparent.bmp"), transparent), FileError::None);

    for (const char *name : {"plain.bmp", "indexed.bmp", "transparent.bmp"})
        EXPECT_EQ(bitsPerPixel(path(name)), 24) << name;
    QImage back;
    ASSERT_EQ(readPicture(path("plain.bmp"), back), FileError::None);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), sample());
    ASSERT_EQ(readPicture(path("indexed.bmp"), back), FileError::None);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), sample());
    ASSERT_EQ(readPicture(path("transparent.bmp"), back), FileError::None);
    EXPECT_EQ(back.pixelColor(0, 0), QColor(0, 0, 128));
    // The fully transparent corner reads back white, so transparent pixels end up white in the
    // written bitmap.
    EXPECT_EQ(back.pixelColor(3, 3), QColor(Qt::white));
}

TEST_F(PictureFile, NoPictureWritesNothing)
{
    // A null QImage is refused with InvalidPicture, and no file, not even an empty one, may be
    // created.
    EXPECT_EQ(writeBitmapSafely(path("none.bmp"), QImage()), FileError::InvalidPicture);
    EXPECT_FALSE(QFile::exists(path("none.bmp")));
}

// A PNG file holds the picture pixel for pixel, whether it has few colours (written indexed)
// or more than an indexed picture holds.
TEST_F(PictureFile, PngKeepsEveryPixelWithFewOrManyColours)
{
    // Red follows x % 256 and blue follows y * 12 over 300 by 20 pixels, giving thousands of
    // distinct colours, far more than an indexed picture can hold.
    QImage many(300, 20, QImage::Format_RGB32);
    for (int y = 0; y < many.height(); ++y) {
        for (int x = 0; x < many.width(); ++x)
            many.setPixel(x, y, qRgb(x % 256, (x * 7 + y * 13) % 256, y * 12));
    }
    for (const QImage &picture : {sample(), many}) {
        ASSERT_EQ(writePictureSafely(path("p.png"), picture), FileError::None);
        // The PNG is read back with QImage itself, because readPicture refuses PNG files, as the
        // failure cases show.
        const QImage back(path("p.png"));
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    }
}

} // namespace
