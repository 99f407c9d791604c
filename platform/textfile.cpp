#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves unassigned keep their
// C1 control character, so every byte has a character and back.
constexpr std::array<char16_t, 32> cp1252High = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool cp1252Byte(QChar character, char &byte)
{
    const char16_t code = character.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        byte = char(code);
        return true;
    }
    for (std::size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == code) {
            byte = char(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

QString decodeText(const QByteArray &bytes, TextEncoding *encoding)
{
    bool ascii = true;
    for (const char byte : bytes) {
        if (uchar(byte) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        // Only a decoding that gives the same bytes back counts as UTF-8: invalid sequences,
        // overlong forms and a dropped byte order mark all fall back to the single-byte page.
        // A byte order mark stays in the text as a character, so it is written back too.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError() && text.toUtf8() == bytes) {
            if (encoding)
                *encoding = TextEncoding::Utf8;
            return text;
        }
        QString single(bytes.size(), Qt::Uninitialized);
        QChar *out = single.data();
        for (const char byte : bytes) {
            const uchar code = uchar(byte);
            *out++ = code >= 0x80 && code < 0xA0 ? QChar(cp1252High[code - 0x80]) : QChar(code);
        }
        if (encoding)
            *encoding = TextEncoding::Windows1252;
        return single;
    }
    if (encoding)
        *encoding = TextEncoding::Utf8;
    return QString::fromLatin1(bytes);
}

QByteArray encodeText(const QString &text, TextEncoding &encoding)
{
    if (encoding == TextEncoding::Windows1252) {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char *out = bytes.data();
        bool fits = true;
        for (const QChar character : text) {
            if (!cp1252Byte(character, *out++)) {
                fits = false;
                break;
            }
        }
        if (fits)
            return bytes;
        encoding = TextEncoding::Utf8;
    }
    return text.toUtf8();
}

int openErrorNumber(const QString &path, bool forWriting)
{
    if (path.isEmpty())
        return FileError::PathFileAccess;
    const QFileInfo info(path);
    if (info.isDir())
        return FileError::PathFileAccess;
    if (!info.exists()) {
        if (!forWriting)
            return FileError::FileNotFound;
        const QFileInfo folder(info.absolutePath());
        if (!folder.isDir())
            return FileError::FileNotFound;
        return folder.isWritable() ? FileError::DeviceIO : FileError::PermissionDenied;
    }
    if (forWriting ? !info.isWritable() : !info.isReadable())
        return FileError::PermissionDenied;
    return FileError::DeviceIO;
}

FileBytes readFileBytes(const QString &path, qint64 maxBytes)
{
    FileBytes result;
    QFile file(path);
    const QFileInfo info(path);
    // Only regular files are read: a pipe would wait for a writer and a device never ends.
    if (path.isEmpty() || (info.exists() && !info.isFile()) || !file.open(QIODevice::ReadOnly)) {
        result.error = openErrorNumber(path);
        return result;
    }
    if (file.size() > maxBytes) {
        result.error = FileError::DeviceIO;
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = FileError::DeviceIO;
    }
    return result;
}
