#pragma once

#include <QByteArray>
#include <QString>

// Files are bytes. A file whose bytes are valid UTF-8 is shown as UTF-8 and any other as
// Windows-1252, one character a byte; writing a text back in the encoding it was read in gives
// the same bytes again.
enum class TextEncoding { Utf8, Windows1252 };

QString decodeText(const QByteArray &bytes, TextEncoding *encoding = nullptr);

// The text in the given encoding. A text that Windows-1252 cannot hold (a character typed
// into the pane that has no byte there) is written as UTF-8 instead, so that nothing is lost;
// the encoding used is returned through the argument.
QByteArray encodeText(const QString &text, TextEncoding &encoding);

// The classic numbering of file errors, which the messages show.
namespace FileError {
constexpr int None = 0;
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75; // a folder, or no name at all
constexpr int InvalidPicture = 481;
} // namespace FileError

struct FileBytes
{
    QByteArray bytes;
    int error = FileError::None;
};

// Reads a whole file. A file larger than maxBytes is not read: its error is DeviceIO and
// 'bytes' stays empty.
FileBytes readFileBytes(const QString &path, qint64 maxBytes = qint64(1) << 30);

// Why a file at this path cannot be opened for reading (or writing), as a classic number.
int openErrorNumber(const QString &path, bool forWriting = false);
