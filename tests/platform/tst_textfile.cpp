/*
 * Tests the text decoding and encoding helpers and the whole-file reader. A parameterized suite
 * passes each byte row through decodeText, checks the encoding it reports and the text it yields,
 * then hands that text and encoding to encodeText and expects the identical bytes back. encodeText
 * takes the encoding by reference and may change it, so the encoding is checked again after
 * writing. Separate tests cover the switch to UTF-8 when a character has no Windows-1252 byte, and
 * the FileError that readFileBytes returns for each kind of path it cannot read.
 */
#include "permissions.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// One row holds the name used for the test name and printout, the file bytes, the encoding
// decodeText must detect, and the text it must produce.
struct EncodingCase
{
    const char *name;
    QByteArray bytes;
    TextEncoding encoding;
    QString text;
    // Lets gtest print a failing row by its name instead of dumping the whole struct.
    friend void PrintTo(const EncodingCase &c, std::ostream *out) { *out << c.name; }
};

class TextRoundTrip : public testing::TestWithParam<EncodingCase>
{
};

TEST_P(TextRoundTrip, DecodesAndWritesBackTheSameBytes)
{
    const EncodingCase &row = GetParam();
    // Value-initialized, so the first check shows that decodeText writes the detected encoding
    // through the pointer it is given.
    TextEncoding encoding {};
    const QString text = decodeText(row.bytes, &encoding);
    EXPECT_EQ(encoding, row.encoding);
    EXPECT_EQ(text, row.text);
    // encodeText receives the same variable and may change it. Every character in these rows fits
    // the detected encoding, so the next check expects the variable unchanged.
    EXPECT_EQ(encodeText(text, encoding), row.bytes);
    EXPECT_EQ(encoding, row.encoding);
}

// Bytes that do not read as UTF-8, such as the overlong form in OverlongUtf8IsNotUtf8, are
// expected as Windows-1252, whose expected text is built as À followed by U+00AF. Bytes that code
// page leaves unassigned decode to the control characters with the same numbers, so they survive
// the round trip. The Empty row expects UTF-8 and an empty string.
INSTANTIATE_TEST_SUITE_P(
        Files, TextRoundTrip,
        testing::Values(
                EncodingCase {"Ascii", QByteArray("G\r\n2.5, 0\n\"Density\"\n"), TextEncoding::Utf8,
                              QStringLiteral("G\r\n2.5, 0\n\"Density\"\n")},
                EncodingCase {"Utf8", QByteArray("caf\xc3\xa9 \xe2\x80\x9e"), TextEncoding::Utf8,
                              QStringLiteral(u"café „")},
                EncodingCase {"Utf8WithByteOrderMark", QByteArray("\xef\xbb\xbfGraph"),
                              TextEncoding::Utf8, QStringLiteral(u"\ufeffGraph")},
                EncodingCase {"Windows1252", QByteArray("caf\xe9 \x84 \x80"),
                              TextEncoding::Windows1252, QStringLiteral(u"café „ €")},
                EncodingCase {"UnassignedBytesKept", QByteArray("\x81\x8d\x8f\x90\x9d"),
                              TextEncoding::Windows1252,
                              QStringLiteral(u"\u0081\u008d\u008f\u0090\u009d")},
                EncodingCase {"OverlongUtf8IsNotUtf8", QByteArray("\xc0\xaf"),
                              TextEncoding::Windows1252, QStringLiteral(u"Àˉ").left(1) + QChar(0xAF)},
                EncodingCase {"Empty", QByteArray(), TextEncoding::Utf8, QString()}),
        [](const testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

// The text starts as Windows1252, but one character outside that code page makes encodeText write
// the whole text as UTF-8, including the é that Windows-1252 could hold. The change is reported
// back through the reference argument.
TEST(TextEncoding, ACharacterWindows1252CannotHoldIsWrittenAsUtf8)
{
    TextEncoding encoding = TextEncoding::Windows1252;
    const QByteArray bytes = encodeText(QStringLiteral(u"caf\u00e9 \u4e2d"), encoding);
    EXPECT_EQ(encoding, TextEncoding::Utf8);
    EXPECT_EQ(bytes, QByteArray("caf\xc3\xa9 \xe4\xb8\xad"));
}

TEST(FileBytes, ReadsAWholeFileOrNamesTheError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Ind.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1, 2, 3\r\n");
    file.close();

    // readFileBytes returns the bytes and an error code together. A successful read keeps the CRLF
    // exactly as it is on disk.
    EXPECT_EQ(readFileBytes(path).bytes, QByteArray("1, 2, 3\r\n"));
    EXPECT_EQ(readFileBytes(path).error, FileError::None);
    EXPECT_EQ(readFileBytes(folder.filePath(QStringLiteral("missing.dat"))).error,
              FileError::FileNotFound);
    // A folder and an empty path both report PathFileAccess, which is distinct from the
    // FileNotFound given for a path that does not exist.
    EXPECT_EQ(readFileBytes(folder.path()).error, FileError::PathFileAccess);
    EXPECT_EQ(readFileBytes(QString()).error, FileError::PathFileAccess);
    // The second argument is a size limit. The 9-byte file is larger than 4, which is reported as
    // DeviceIO, and no partial bytes are returned.
    const FileBytes tooLarge = readFileBytes(path, 4);
    EXPECT_EQ(tooLarge.error, FileError::DeviceIO);
    EXPECT_TRUE(tooLarge.bytes.isEmpty());
}

TEST(FileBytes, AFileWithoutReadPermissionIsPermissionDenied)
{
    SKIP_UNLESS_FILE_PERMISSIONS_BIND();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("secret.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Leaves only the owner's write bit, so the file exists but cannot be opened for reading.
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    EXPECT_EQ(readFileBytes(path).error, FileError::PermissionDenied);
}

} // namespace
