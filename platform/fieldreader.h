#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

class QIODevice;

// Reads a data file as a stream of fields, as the solvers write them and users type them:
// fields are separated by commas or line breaks, and a numeric field also ends at a blank, so
// several numbers may share a line. Blanks before a field are skipped. A text field runs to
// the next comma or line break; it may stand in double quotes, which are removed, and must
// when it holds a comma. The file is read piece by piece: its size does not matter, only the
// fields that are asked for are read.
class FieldReader
{
public:
    enum class BlankLines { Skip, Keep };

    // A field longer than this is not data; the file counts as unreadable.
    static constexpr qsizetype MaxFieldBytes = 64 * 1024;

    // Opens the file at 'path'; only a regular file is opened.
    explicit FieldReader(const QString &path);
    // Reads from a device that is already open for reading.
    explicit FieldReader(QIODevice &device);

    bool isOpen() const { return m_opened; }
    // Why the file could not be opened, as a classic file error number.
    int openError() const { return m_openError; }

    // The next text field. Blank lines before it are skipped unless told otherwise; with
    // BlankLines::Keep an empty line is an empty field. Blanks at the end of an unquoted text
    // are not part of it. A field that is valid UTF-8 is read as UTF-8, any other as
    // Windows-1252. False when the file ends before the field or cannot be read; the text
    // then holds what was read of the field.
    bool readText(QString &text, BlankLines blankLines = BlankLines::Skip);

    // The next numeric field (see parseNumber). Also false when the field is not a number.
    bool readNumber(double &value);

    // The next field as it stands, ended like a numeric field (by a blank, a comma or a line
    // break) unless it stands in double quotes, which are removed; 'quoted' tells whether it
    // did. False when the file ends before the field or cannot be read.
    bool readValue(QByteArray &value, bool *quoted = nullptr);

    // Whether another field follows: skips the blanks and line breaks before it.
    bool atField();

    // Whether reading stopped at a fault of the file rather than at its end: a read error, or
    // a field longer than MaxFieldBytes.
    bool failed() const { return m_failed; }

private:
    enum class Kind { Text, Number };

    static constexpr int EndOfFile = -1;

    void start();
    bool readField(Kind kind, BlankLines blankLines, QByteArray &field, bool *quoted = nullptr);
    int peek();
    void advance() { ++m_position; }
    void skipBlanks();
    void skipLineBreak();
    bool append(QByteArray &field, int byte);

    QFile m_file;
    QIODevice *m_device = nullptr;
    bool m_opened = false;
    bool m_atEnd = false;
    int m_openError = 0;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_failed = false;
};

// The value of a number as data files write it: an optional sign, digits with an optional
// decimal point (always ".", whatever the user's locale), and an optional exponent after E or
// D ("1.5E-03", "-.25", "2.", "0.1D+01"). Blanks around it are ignored. A value too small for
// a double reads as 0; one too large for it, or any other text, is not a number.
bool parseNumber(QByteArrayView text, double &value);

// The length of the longest leading part of the text that parseNumber reads as a number: a
// sign, digits with an optional decimal point, and an exponent only when digits follow its E
// or D. 0 when the text does not start with a number.
qsizetype numberPrefixLength(QByteArrayView text);

// The value of the number an answer starts with, as a typed answer is read: blanks before it
// are skipped and the number ends where the text stops reading as one ("14abc" gives 14). An
// answer that does not start with a number (empty, or a letter first) gives 0. False when the
// number is too large for a double.
bool leadingNumber(QStringView text, double &value);
