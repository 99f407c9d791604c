/*
 * Tests DataFile, which opens a path or wraps a QIODevice, read through a FieldReader: fields come
 * back in order, a path that cannot be opened reports an openError code and gives no fields, an
 * unopened device is the Unreadable fault, and fieldText falls back from UTF-8 to Windows-1252.
 */
#include "datafile.h"
#include "fieldreader.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

class DataFileTest : public testing::Test
{
protected:
    // The QFile closes at the end of this scope, which flushes the bytes, before the caller opens
    // the path.
    QString write(const QByteArray &bytes)
    {
        const QString path = folder.filePath(QStringLiteral("fields.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(DataFileTest, ReadsAFileFieldByField)
{
    DataFile file(write("Two words, 1 2\n"));
    ASSERT_TRUE(file.isOpen());
    FieldReader reader(file);
    std::string field;
    ASSERT_TRUE(reader.readText(field));
    EXPECT_EQ(field, "Two words");
    ASSERT_TRUE(reader.readValue(field));
    ASSERT_TRUE(reader.readValue(field));
    EXPECT_EQ(field, "2");
    // Running out of fields ends reading without setting a fault.
    EXPECT_FALSE(reader.readValue(field));
    EXPECT_EQ(reader.fault(), FieldReader::Fault::None);
}

// Only regular files are opened: a folder reads as nothing and a pipe would wait for a writer.
TEST_F(DataFileTest, OpensOnlyARegularFileAndNamesTheError)
{
    const QString pipe = folder.filePath(QStringLiteral("pipe.dat"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Each path to try, paired with the openError code it must report.
    const std::pair<QString, int> paths[] = {
        {folder.filePath(QStringLiteral("missing.txt")), 53},
        {folder.path(), 75},
        {QString(), 75},
        {pipe, 57},
    };
    for (const auto &[path, error] : paths) {
        DataFile file(path);
        EXPECT_FALSE(file.isOpen()) << path.toStdString();
        EXPECT_EQ(file.openError(), error) << path.toStdString();
        FieldReader reader(file);
        std::string field;
        EXPECT_FALSE(reader.readValue(field));
    }
}

TEST(DataFileDevice, ADeviceThatCannotBeReadIsAFault)
{
    // Never opened, so reading it is a fault rather than an end of data.
    QBuffer closed;
    DataFile file(closed);
    FieldReader reader(file);
    std::string field;
    EXPECT_FALSE(reader.readValue(field));
    EXPECT_EQ(reader.fault(), FieldReader::Fault::Unreadable);
}

TEST(DataFileText, IsUtf8WhenValidElseWindows1252)
{
    EXPECT_EQ(fieldText("Dichte \xC3\xA4"), QStringLiteral(u"Dichte ä"));
    // This text is not valid UTF-8, so each of its bytes is decoded as Windows-1252.
    EXPECT_EQ(fieldText("Dichte \xE4 \x84"), QStringLiteral(u"Dichte ä „"));
}

} // namespace
