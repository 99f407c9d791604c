#pragma once

#include "textfile.h"

#include <QByteArray>
#include <QPlainTextEdit>
#include <QString>

// The main window's text pane: a plain-text editor that shows a file's bytes as text and gives
// back the bytes to write. It remembers the encoding and the line ends of the file it was
// given, so that an unedited file is written back byte for byte, and which file it was read
// from. Font name and style belong to the pane and survive every load.
class TextPane : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The largest file the pane takes, in bytes. A text of this size takes about half a
    // gigabyte of memory once it is laid out in the editor.
    static constexpr qint64 Capacity = qint64(64) << 20;

    enum class LineEnd { Lf, CrLf, Cr };

    struct LoadResult
    {
        enum class Status { Loaded, Failed, TooLarge };
        Status status = Status::Loaded;
        int error = FileError::None; // the classic file error number when it failed

        bool loaded() const { return status == Status::Loaded; }
    };

    explicit TextPane(QWidget *parent = nullptr);

    // Empties the pane. What is typed next is a new text: UTF-8 with "\n" line ends, read
    // from no file.
    void clearDocument();

    // Reads the whole file at 'path' into the pane; 'name' is the name the document goes by
    // (the name in force), which may differ from the path it was found under. A file that
    // cannot be read, that holds NUL bytes (a binary file, not a text) or that is larger than
    // the capacity leaves the pane empty.
    LoadResult loadFile(const QString &path, const QString &name);

    // Reads the whole file at 'path' as loadFile() takes it, without touching any pane. A
    // command that must keep the text shown when the file turns out unreadable reads first
    // and then shows the bytes with showFile().
    static LoadResult readFile(const QString &path, QByteArray &bytes);
    // Shows bytes read from the file at 'path' as the document 'name', as loadFile() does.
    void showFile(const QByteArray &bytes, const QString &path, const QString &name);

    // Shows bytes as the pane's text: decoded as the file layer decodes files, with their
    // encoding and line ends remembered.
    void setFileBytes(const QByteArray &bytes);

    // The pane's text as the bytes of a file. Unedited, these are the bytes that were loaded.
    // Edited, the text is written in the file's encoding (UTF-8 when a typed character does
    // not fit it, which then stays the encoding) with every line end in the file's style;
    // a file whose line ends were mixed gets its most frequent one.
    QByteArray fileBytes();

    TextEncoding encoding() const { return m_encoding; }
    LineEnd lineEnd() const { return m_lineEnd; }
    // A long text is held with several lines to a block of the document; its line separators
    // (U+2028) are line ends then. A paragraph separator (U+2029) or frame mark (U+FDD0,
    // U+FDD1) of the file is held as a line separator too, marked with the character it stands
    // for, and written back as that character. Read the text through toPlainText() or
    // fileBytes(), never block by block.
    bool linesJoined() const { return m_linesJoined; }
    bool edited() const { return m_edited; }

    // The file the text was read from, as it was found ("readme.txt" for the read-me), and the
    // name it was given ("ReadMe.txt"); both empty for a text not read from a file.
    QString openedFile() const { return m_openedFile; }
    QString documentName() const { return m_documentName; }
    // The pane is empty because its last load failed; editing it does not change that.
    bool loadFailed() const { return m_loadFailed; }
    // The pane's text has been written to a file: from now on it is that file's text, not
    // what a failed load left.
    void markSaved() { m_loadFailed = false; }

    // The file that a Save of the pane's text writes to while 'nameInForce' is the name in
    // force: the file the text was read from while the name is still the one it was given,
    // otherwise the name itself.
    QString fileToWrite(const QString &nameInForce) const;

    // The message for a file beyond the capacity.
    static QString tooLargeMessage();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void forgetFile();

    TextEncoding m_encoding = TextEncoding::Utf8;
    LineEnd m_lineEnd = LineEnd::Lf;
    bool m_linesJoined = false;
    bool m_keepsCharacters = false; // some line separators stand for other characters
    QByteArray m_loadedBytes;
    bool m_edited = false;
    QString m_openedFile;
    QString m_documentName;
    bool m_loadFailed = false;
};
