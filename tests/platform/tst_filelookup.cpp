/*
 * Tests findFileIgnoringCase. It turns a path into the existing file whose name matches it when
 * letter case is ignored, prefers an exact match, and otherwise returns the path unchanged. Each
 * test creates empty files in a fresh temporary folder.
 */
#include "filelookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileLookup : public testing::Test
{
protected:
    void create(const char *name)
    {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString inFolder(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

TEST_F(FileLookup, FindsTheFileInAnyLetterCase)
{
    create("readme.txt");
    EXPECT_EQ(findFileIgnoringCase(inFolder("Readme.txt")), inFolder("readme.txt"));
    EXPECT_EQ(findFileIgnoringCase(inFolder("README.TXT")), inFolder("readme.txt"));
}

TEST_F(FileLookup, AnExactNameWinsAndOthersGoInNameOrder)
{
    create("readme.txt");
    create("ReadMe.txt");
    EXPECT_EQ(findFileIgnoringCase(inFolder("ReadMe.txt")), inFolder("ReadMe.txt"));
    // There is no exact match, so the case variant that comes first in name order wins: ReadMe.txt
    // sorts before readme.txt.
    EXPECT_EQ(findFileIgnoringCase(inFolder("Readme.txt")), inFolder("ReadMe.txt"));
}

TEST_F(FileLookup, AMissingFileKeepsItsName)
{
    create("readme.txt.bak");
    // A file whose name only starts like the one asked for is no match.
    EXPECT_EQ(findFileIgnoringCase(inFolder("Readme.txt")), inFolder("Readme.txt"));
    EXPECT_EQ(findFileIgnoringCase(QString()), QString());
}

TEST_F(FileLookup, ABareNameIsLookedUpInTheCurrentFolder)
{
    create("README.txt");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString found = findFileIgnoringCase(QStringLiteral("Readme.txt"));
    // The current folder is restored before the check, so later tests run where they started.
    QDir::setCurrent(previous);
    // A bare name comes back bare, spelled in the found file's letter case.
    EXPECT_EQ(found, QStringLiteral("README.txt"));
}

} // namespace
