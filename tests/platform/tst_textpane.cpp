/*
 * Tests TextPane, the editor widget that takes file bytes, shows them as a document and writes
 * bytes back. The central rule is that fileBytes returns the loaded bytes unchanged while the
 * document is unedited, and rebuilds the same bytes from the document after an edit, keeping the
 * detected encoding and line-end style. Further tests cover mixed line ends, long texts held
 * several lines to a block, characters the document shows as line breaks although they are not
 * line ends, typed text, and font and palette surviving a load. The rest covers the load paths
 * through loadFile, and through readFile followed by showFile, with their failure states.
 */
#include "permissions.h"
#include "textpane.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed assertion here records the failure and returns from this helper only. The QFile closes
// when it leaves scope, before the caller uses the file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Types a character at the end and takes it away again: the text is as loaded, but the pane
// must now build the bytes from its document instead of handing back the loaded ones.
void editAndRestore(TextPane &pane)
{
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    // Afterwards the plain text is the same as before, yet the round-trip test expects edited() to
    // report true.
    cursor.insertText(QStringLiteral("x"));
    cursor.deletePreviousChar();
}

// lines is the document's block count. When the text ends with a line end, that is one more than
// the number of line ends: AsciiLf has three line ends and four blocks.
struct RoundTripCase
{
    const char *name;
    QByteArray bytes;
    TextEncoding encoding;
    TextPane::LineEnd lineEnd;
    int lines; // lines the pane shows
};

// Lets gtest print a failing row by its name.
void PrintTo(const RoundTripCase &row, std::ostream *out)
{
    *out << row.name;
}

class PaneRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(PaneRoundTrip, GivesBackTheBytesItWasGivenUneditedAndEdited)
{
    const RoundTripCase &row = GetParam();
    TextPane pane;
    pane.setFileBytes(row.bytes);
    EXPECT_EQ(pane.encoding(), row.encoding);
    EXPECT_EQ(pane.lineEnd(), row.lineEnd);
    EXPECT_EQ(pane.document()->blockCount(), row.lines);
    EXPECT_FALSE(pane.edited());
    // Unedited, the pane must return exactly the bytes it was given.
    EXPECT_EQ(pane.fileBytes(), row.bytes);

    editAndRestore(pane);
    EXPECT_TRUE(pane.edited());
    // After the edit the bytes are rebuilt from the document. Matching the input shows that the
    // detected encoding and line end are applied again on writing.
    EXPECT_EQ(pane.fileBytes(), row.bytes);
    EXPECT_EQ(pane.encoding(), row.encoding);
}

// AsciiCrLf has an empty line and no final line end and still gives four blocks. OnlyLineEnds is
// three CRLF pairs giving four empty blocks. The rows expected as Windows-1252 are those whose
// bytes are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
        Files, PaneRoundTrip,
        testing::Values(
                RoundTripCase {"Empty", QByteArray(), TextEncoding::Utf8, TextPane::LineEnd::Lf, 1},
                RoundTripCase {"AsciiLf", QByteArray("30 2\n0.5, 1.5\n\tlast\n"),
                               TextEncoding::Utf8, TextPane::LineEnd::Lf, 4},
                RoundTripCase {"AsciiCrLf", QByteArray("G\r\n2.5, 0\r\n\r\n\"Density\""),
                               TextEncoding::Utf8, TextPane::LineEnd::CrLf, 4},
                RoundTripCase {"AsciiCr", QByteArray("a\rb\r"), TextEncoding::Utf8,
                               TextPane::LineEnd::Cr, 3},
                RoundTripCase {"OnlyLineEnds", QByteArray("\r\n\r\n\r\n"), TextEncoding::Utf8,
                               TextPane::LineEnd::CrLf, 4},
                RoundTripCase {"Utf8", QByteArray("caf\xc3\xa9 \xe2\x80\x9e\r\n\xe4\xb8\xad\r\n"),
                               TextEncoding::Utf8, TextPane::LineEnd::CrLf, 3},
                // A no-break space is a blank in the editor's plain text.
                RoundTripCase {"Utf8NoBreakSpace", QByteArray("1\xc2\xa0" "000\n"),
                               TextEncoding::Utf8, TextPane::LineEnd::Lf, 2},
                // A line separator stays a character within its line.
                RoundTripCase {"Utf8LineSeparator", QByteArray("a\xe2\x80\xa8" "b\n"),
                               TextEncoding::Utf8, TextPane::LineEnd::Lf, 2},
                // The document ends a paragraph at these; they must not come back as line ends.
                RoundTripCase {"Utf8ParagraphSeparator", QByteArray("a\xe2\x80\xa9" "b\n"),
                               TextEncoding::Utf8, TextPane::LineEnd::Lf, 2},
                RoundTripCase {"Utf8FrameMarks",
                               QByteArray("\xef\xb7\x90" "G\r\n\xef\xb7\x91\xe2\x80\xa9\r\n"),
                               TextEncoding::Utf8, TextPane::LineEnd::CrLf, 3},
                RoundTripCase {"Utf8ByteOrderMark", QByteArray("\xef\xbb\xbfGraph\r\n"),
                               TextEncoding::Utf8, TextPane::LineEnd::CrLf, 2},
                RoundTripCase {"Windows1252", QByteArray("caf\xe9 \x84 \x80 \x81\r\n\xfc\r\n"),
                               TextEncoding::Windows1252, TextPane::LineEnd::CrLf, 3},
                RoundTripCase {"Windows1252NoBreakSpace", QByteArray("1\xa0" "000\r\n"),
                               TextEncoding::Windows1252, TextPane::LineEnd::CrLf, 2}),
        [](const testing::TestParamInfo<RoundTripCase> &info) {
            return std::string(info.param.name);
        });

// The blocks hold the decoded characters. The no-break space stays in the block text, even though
// the LongText test expects toPlainText to show it as a blank.
TEST(TextPane, ShowsTheDecodedText)
{
    TextPane pane;
    pane.setFileBytes(QByteArray("caf\xe9\r\n\x84" "a\xa0" "b"));
    EXPECT_EQ(pane.document()->firstBlock().text(), QStringLiteral(u"café"));
    EXPECT_EQ(pane.document()->lastBlock().text(), QStringLiteral(u"„a\u00a0b"));
}

// Mixed line ends come back as they were while the text is unedited; once edited, every line
// end is written in the most frequent style.
TEST(TextPane, MixedLineEndsTakeTheMostFrequentStyleOnceEdited)
{
    TextPane pane;
    // CRLF occurs twice, LF once and CR once, so CrLf is the most frequent style. The five
    // separate line ends give five blocks.
    const QByteArray mixed("a\r\nb\nc\r\nd\re");
    pane.setFileBytes(mixed);
    EXPECT_EQ(pane.lineEnd(), TextPane::LineEnd::CrLf);
    EXPECT_EQ(pane.document()->blockCount(), 5);
    EXPECT_EQ(pane.fileBytes(), mixed);
    editAndRestore(pane);
    EXPECT_EQ(pane.fileBytes(), QByteArray("a\r\nb\r\nc\r\nd\r\ne"));

    // LF occurs twice against one CRLF, so Lf wins.
    pane.setFileBytes(QByteArray("a\nb\nc\r\n"));
    EXPECT_EQ(pane.lineEnd(), TextPane::LineEnd::Lf);
    // CR occurs twice against one CRLF, so Cr wins. This also shows that the CR inside a CRLF pair
    // is not counted as a lone CR.
    pane.setFileBytes(QByteArray("a\rb\rc\r\n"));
    EXPECT_EQ(pane.lineEnd(), TextPane::LineEnd::Cr);
}

// A text of many lines is held with several lines to a block; it reads and writes back the
// same as any other.
class LongText : public testing::TestWithParam<const char *>
{
};

TEST_P(LongText, IsJoinedAndStillGivesBackItsBytes)
{
    // Each of the 20000 lines ends in the 0xA0 byte, which is not valid UTF-8 on its own, so the
    // whole text is read as Windows-1252.
    const QByteArray lineEnd(GetParam());
    QByteArray bytes;
    for (int line = 0; line < 20000; ++line)
        bytes += QByteArray::number(line) + " 0.5\xa0" + lineEnd;
    TextPane pane;
    pane.setFileBytes(bytes);
    EXPECT_TRUE(pane.linesJoined());
    EXPECT_EQ(pane.encoding(), TextEncoding::Windows1252);
    // Sixteen lines go to a block: 20000 / 16 = 1250 full blocks, plus one for the empty text
    // after the final line end, 1251 in all.
    EXPECT_EQ(pane.document()->blockCount(), 20000 / 16 + 1);
    // Joining must not show in the plain text. Each file line end appears as \n and each no-break
    // space as a blank, the same as for an unjoined text.
    EXPECT_EQ(pane.toPlainText(), decodeText(bytes).replace(QString::fromLatin1(lineEnd), "\n")
                                          .replace(QChar(0xa0), QLatin1Char(' ')));
    EXPECT_EQ(pane.fileBytes(), bytes);
    editAndRestore(pane);
    EXPECT_EQ(pane.fileBytes(), bytes);

    // A line end typed into it is a line end like the others.
    QTextCursor cursor(pane.document());
    // The new cursor starts at position 0, so the typed line end goes before the first line and
    // must be written in the file's own style.
    cursor.insertText(QStringLiteral("first\n"));
    EXPECT_EQ(pane.fileBytes(), "first" + lineEnd + bytes);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LongText, testing::Values("\n", "\r\n", "\r"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // Names each instance from its parameter: a leading LF is Lf, an LF
                             // in second place is CrLf, and otherwise the single CR is Cr. For
                             // "\r", param[1] is the terminating zero.
                             return std::string(info.param[0] == '\n' ? "Lf"
                                                : info.param[1] == '\n' ? "CrLf"
                                                                        : "Cr");
                         });

TEST(TextPane, ALongTextWithItsOwnLineSeparatorsIsNotJoined)
{
    QByteArray bytes;
    for (int line = 0; line < 20000; ++line)
        bytes += "a\xe2\x80\xa8" "b\n";
    TextPane pane;
    // With a line separator in every line the pane does not join lines. That gives one block per
    // line plus the trailing empty block, 20001 in all, and the bytes must still round-trip after
    // an edit.
    pane.setFileBytes(bytes);
    EXPECT_FALSE(pane.linesJoined());
    EXPECT_EQ(pane.document()->blockCount(), 20001);
    editAndRestore(pane);
    EXPECT_EQ(pane.fileBytes(), bytes);
}

// They looked like line ends and were written as line ends once the text had been edited,
// anywhere: "a", U+2029, "b" came back as "a\nb".
TEST(TextPane, paragraphSeparatorsAndFrameMarksSavedAsLineEndsAfterAnEdit)
{
    TextPane pane;
    pane.setFileBytes(QByteArray("a\xe2\x80\xa9"
                                 "b\xef\xb7\x90\xef\xb7\x91"
                                 "c\n"));
    // The paragraph separator and each of the two frame marks appear as a line break in the plain
    // text. Because they are part of the load and not an edit, nothing can be undone.
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("a\nb\n\nc\n"));
    EXPECT_FALSE(pane.document()->isUndoAvailable());

    // Typed before them, right after one and between them: the typed text is the only change.
    QTextCursor cursor(pane.document());
    cursor.insertText(QStringLiteral("0"));
    // After the 0 was typed, positions are 0 for 0, 1 for a, 2 for the paragraph separator and 3
    // for b. Position 3 is right after the separator, so x goes in before b.
    cursor.setPosition(3);
    cursor.insertText(QStringLiteral("x"));
    cursor.movePosition(QTextCursor::NextCharacter);
    // NextCharacter steps over b, so y and a real line end go in just before the first frame mark.
    // The typed \n is written as the file's LF.
    cursor.insertText(QStringLiteral("y\n"));
    EXPECT_EQ(pane.fileBytes(),
              QByteArray("0a\xe2\x80\xa9xby\n\xef\xb7\x90\xef\xb7\x91"
                         "c\n"));

    // One that is taken away is gone; the others stay.
    cursor.setPosition(2);
    // Position 2 is the paragraph separator after 0a. Deleting it joins a with xby and removes its
    // bytes, while the frame marks keep theirs.
    cursor.deleteChar();
    EXPECT_EQ(pane.fileBytes(),
              QByteArray("0axby\n\xef\xb7\x90\xef\xb7\x91"
                         "c\n"));
}

TEST(TextPane, ALongJoinedTextKeepsItsParagraphSeparators)
{
    QByteArray bytes;
    // Every thousandth line holds a paragraph separator. Unlike line separators these do not stop
    // the lines from being joined, and they must still come back as their own bytes.
    for (int line = 0; line < 20000; ++line)
        bytes += line % 1000 == 0 ? "p\xe2\x80\xa9q\r\n" : "0.5\r\n";
    TextPane pane;
    pane.setFileBytes(bytes);
    EXPECT_TRUE(pane.linesJoined());
    editAndRestore(pane);
    EXPECT_EQ(pane.fileBytes(), bytes);
}

TEST(TextPane, TypedTextIsWrittenInTheFilesEncodingAndLineEnds)
{
    TextPane pane;
    // The file is Windows-1252, with é stored as one byte. The typed euro sign is therefore
    // written as its single byte in that code page, and the typed \n as CRLF.
    pane.setFileBytes(QByteArray("caf\xe9\r\n"));
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(u"\u20ac 5\nend"));
    EXPECT_EQ(pane.fileBytes(), QByteArray("caf\xe9\r\n\x80 5\r\nend"));
    EXPECT_EQ(pane.encoding(), TextEncoding::Windows1252);

    // A character the single-byte page has no byte for turns the whole text into UTF-8.
    cursor.insertText(QStringLiteral(u"\u4e2d"));
    EXPECT_EQ(pane.fileBytes(), QByteArray("caf\xc3\xa9\r\n\xe2\x82\xac 5\r\nend\xe4\xb8\xad"));
    EXPECT_EQ(pane.encoding(), TextEncoding::Utf8);
}

TEST(TextPane, ShiftEnterEndsTheLineInsteadOfInsertingALineSeparator)
{
    TextPane pane;
    pane.setFileBytes(QByteArray("ab\r\n"));
    pane.moveCursor(QTextCursor::Start);
    pane.moveCursor(QTextCursor::Right);
    // With the cursor between a and b, Shift+Return must split the line with a real line end,
    // written as the file's CRLF.
    QTest::keyClick(&pane, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(pane.fileBytes(), QByteArray("a\r\nb\r\n"));
}

TEST(TextPane, ALoadKeepsTheFontAndColoursAndCannotBeUndone)
{
    TextPane pane;
    QFont font(QStringLiteral("Courier New"), 20);
    font.setBold(true);
    font.setItalic(true);
    pane.setFont(font);
    QPalette colors = pane.palette();
    colors.setColor(QPalette::Base, Qt::darkBlue);
    colors.setColor(QPalette::Text, Qt::yellow);
    pane.setPalette(colors);

    // The second load must replace the first without resetting the widget font, the document's
    // default font or the palette. Neither load leaves an undo step, and the cursor ends at the
    // start.
    pane.setFileBytes(QByteArray("first\nsecond\n"));
    pane.setFileBytes(QByteArray("third\n"));
    EXPECT_EQ(pane.font(), font);
    EXPECT_EQ(pane.document()->defaultFont(), font);
    EXPECT_EQ(pane.palette().color(QPalette::Base), QColor(Qt::darkBlue));
    EXPECT_EQ(pane.palette().color(QPalette::Text), QColor(Qt::yellow));
    EXPECT_FALSE(pane.document()->isUndoAvailable());
    EXPECT_EQ(pane.textCursor().position(), 0);
}

// Each test gets a fresh pane and a fresh temporary folder, which is removed with its files when
// the fixture is destroyed. path builds a file name inside that folder.
class PaneFiles : public testing::Test
{
protected:
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    TextPane pane;
};

TEST_F(PaneFiles, LoadsAFileAndRemembersWhereItCameFrom)
{
    writeFile(path("readme.txt"), QByteArray("Read me\r\n"));
    // The first argument is the file that is read and the second is the name the document is
    // given. They may differ, here only in letter case.
    const TextPane::LoadResult result = pane.loadFile(path("readme.txt"), "ReadMe.txt");
    EXPECT_TRUE(result.loaded());
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("Read me\n"));
    EXPECT_EQ(pane.fileBytes(), QByteArray("Read me\r\n"));
    EXPECT_EQ(pane.openedFile(), path("readme.txt"));
    EXPECT_EQ(pane.documentName(), QStringLiteral("ReadMe.txt"));
    EXPECT_FALSE(pane.loadFailed());

    // Save writes to the file that was read while the document keeps the name it was given,
    // and to the new name once another name is in force.
    EXPECT_EQ(pane.fileToWrite(QStringLiteral("ReadMe.txt")), path("readme.txt"));
    EXPECT_EQ(pane.fileToWrite(QStringLiteral("/tmp/copy.txt")), QStringLiteral("/tmp/copy.txt"));
    // clearDocument forgets the opened file, so fileToWrite then returns whatever name it is
    // given.
    pane.clearDocument();
    EXPECT_EQ(pane.fileToWrite(QStringLiteral("ReadMe.txt")), QStringLiteral("ReadMe.txt"));
    EXPECT_TRUE(pane.openedFile().isEmpty());
}

// The open dialog reads a file before it touches the pane, so that a file that turns out
// unreadable leaves the text shown before as it was.
TEST_F(PaneFiles, AFileReadFirstIsShownOnlyWhenItWasRead)
{
    writeFile(path("binary.dat"), QByteArray("MZ\0\x03", 4));
    writeFile(path("text.txt"), QByteArray("x\r\ny"));
    pane.setFileBytes(QByteArray("shown before\n"));

    QByteArray bytes("stale");
    // readFile is static and only fills the array it is given. On failure it empties that array,
    // so the stale content cannot reach showFile, and the pane is not touched.
    const TextPane::LoadResult failed = TextPane::readFile(path("binary.dat"), bytes);
    EXPECT_EQ(failed.status, TextPane::LoadResult::Status::Failed);
    EXPECT_EQ(failed.error, FileError::DeviceIO);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("shown before\n"));
    EXPECT_FALSE(pane.loadFailed());

    ASSERT_TRUE(TextPane::readFile(path("text.txt"), bytes).loaded());
    // showFile takes the bytes, the path they came from and the document name as separate
    // arguments.
    pane.showFile(bytes, path("text.txt"), QStringLiteral("/named/text.txt"));
    EXPECT_EQ(pane.fileBytes(), QByteArray("x\r\ny"));
    EXPECT_EQ(pane.openedFile(), path("text.txt"));
    EXPECT_EQ(pane.documentName(), QStringLiteral("/named/text.txt"));
}

// status separates TooLarge from other failures, and error holds the FileError value expected with
// it.
struct BadFileCase
{
    const char *name;
    TextPane::LoadResult::Status status;
    int error;
};

void PrintTo(const BadFileCase &row, std::ostream *out)
{
    *out << row.name;
}

// Adds a row parameter to the folder-and-pane fixture.
class PaneBadFile : public PaneFiles, public testing::WithParamInterface<BadFileCase>
{
};

// Whatever goes wrong, the pane is left empty and holds no file; the text shown before is gone.
TEST_P(PaneBadFile, LeavesThePaneEmpty)
{
    const BadFileCase &row = GetParam();
    const QString file = path("Ind.dat");
    const std::string kind = row.name;
    // Each kind builds a different bad entry at the same path. Missing builds nothing, and any
    // kind not listed here leaves the path empty.
    if (kind == "Folder") {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Ind.dat")));
    } else if (kind == "Binary") {
        writeFile(file, QByteArray("MZ\x90\0\x03\0\0\0", 8));
    } else if (kind == "TooLarge") {
        QFile sparse(file);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // resize makes the file one byte larger than the pane's Capacity without writing any
        // content.
        ASSERT_TRUE(sparse.resize(TextPane::Capacity + 1));
    } else if (kind == "NoReadPermission") {
        SKIP_UNLESS_FILE_PERMISSIONS_BIND();
        writeFile(file, QByteArray("secret"));
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    }
    pane.setFileBytes(QByteArray("shown before\n"));

    // The pane was showing text before this call, and every failure must clear that text, along
    // with the bytes and the opened file.
    const TextPane::LoadResult result = pane.loadFile(file, QStringLiteral("Ind.dat"));
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.error, row.error);
    EXPECT_TRUE(pane.toPlainText().isEmpty());
    EXPECT_TRUE(pane.fileBytes().isEmpty());
    EXPECT_TRUE(pane.loadFailed());
    EXPECT_TRUE(pane.openedFile().isEmpty());
}

// TooLarge is the only row with its own status. Its error is DeviceIO, the same as the Binary row.
INSTANTIATE_TEST_SUITE_P(
        Files, PaneBadFile,
        testing::Values(
                BadFileCase {"Missing", TextPane::LoadResult::Status::Failed,
                             FileError::FileNotFound},
                BadFileCase {"Folder", TextPane::LoadResult::Status::Failed,
                             FileError::PathFileAccess},
                BadFileCase {"NoReadPermission", TextPane::LoadResult::Status::Failed,
                             FileError::PermissionDenied},
                BadFileCase {"Binary", TextPane::LoadResult::Status::Failed, FileError::DeviceIO},
                BadFileCase {"TooLarge", TextPane::LoadResult::Status::TooLarge,
                             FileError::DeviceIO}),
        [](const testing::TestParamInfo<BadFileCase> &info) {
            return std::string(info.param.name);
        });

TEST_F(PaneFiles, APipeIsNotWaitedFor)
{
    const QByteArray fifo = QFile::encodeName(path("Ind.out"));
    // The named pipe has no writer, and a blocking open for reading would wait for one. The
    // expected outcome is therefore an immediate Failed with an empty pane.
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    const TextPane::LoadResult result = pane.loadFile(path("Ind.out"), QStringLiteral("Ind.out"));
    EXPECT_EQ(result.status, TextPane::LoadResult::Status::Failed);
    EXPECT_TRUE(pane.toPlainText().isEmpty());
}

TEST(TextPane, TooLargeMessageNamesTheCapacity)
{
    // The message text is fixed, including its 64 MB figure.
    EXPECT_EQ(TextPane::tooLargeMessage(),
              QStringLiteral("Too large to be opened! The text pane holds files of up to 64 MB."));
}

} // namespace
