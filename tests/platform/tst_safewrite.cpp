/*
 * Tests writeFileSafely, which replaces a file's contents as a whole. Each test writes into a
 * fresh temporary folder, then checks the returned FileError and the file's bytes and permissions,
 * and uses entries() to check that no temporary file is left. The cases are: new files under a 022
 * umask, full disks made with FileSizeLimit, links, names that are not regular files, and
 * read-only files and folders, where the old contents must survive.
 */
#include "filesizelimit.h"
#include "permissions.h"
#include "safewrite.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SafeWrite : public testing::Test
{
protected:
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    QByteArray read(const char *name) const
    {
        QFile file(path(name));
        // A missing file reads as a marker text, so it can never match expected contents, not even
        // empty ones.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    void write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The names in the folder: a write must leave no temporary file behind.
    QStringList entries() const
    {
        // Hidden and System are included so that a dot-named temporary file or a special file is
        // counted too.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                             | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

TEST_F(SafeWrite, CreatesAFileWithTheUsualPermissions)
{
    // Under a 022 umask a new file must be readable by others; the old umask is restored at once
    // so later tests are not affected.
    const mode_t previous = umask(022);
    EXPECT_EQ(writeFileSafely(path("new.txt"), QByteArray("a\r\nb")), FileError::None);
    umask(previous);
    EXPECT_EQ(read("new.txt"), QByteArray("a\r\nb"));
    EXPECT_EQ(QFileInfo(path("new.txt")).permissions() & QFileDevice::ReadOther,
              QFileDevice::ReadOther);
    EXPECT_EQ(entries(), QStringList {QStringLiteral("new.txt")});
}

// A file smaller than the device's buffer was written out only at the commit, which took a
// full disk for success: the old file was replaced by a cut-off one and the save reported.
TEST_F(SafeWrite, ASmallFileOnAFullDiskIsNotReportedAsWritten)
{
    // Both sizes go past the 64-byte limit; 200 bytes stays under the device's buffer, and 100000
    // bytes does not.
    for (const qsizetype size : {qsizetype(200), qsizetype(100000)}) {
        write("Ind.dat", "the old text");
        {
            // The limit object lives only in this block, so the reads below run after it is gone.
            const FileSizeLimit limit(64);
            EXPECT_EQ(writeFileSafely(path("Ind.dat"), QByteArray(size, 'x')), FileError::DeviceIO)
                << size << " bytes";
        }
        EXPECT_EQ(read("Ind.dat"), QByteArray("the old text")) << size << " bytes";
        EXPECT_EQ(entries(), QStringList {QStringLiteral("Ind.dat")});
    }
}

TEST_F(SafeWrite, ReplacesAFileWholeAndKeepsItsPermissions)
{
    write("Ind.dat", QByteArray(5000, 'x'));
    // An unusual set of permissions that the replacement must carry over exactly.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::ReadUser | QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(path("Ind.dat"), permissions));
    // The new content is far shorter than the old 5000 bytes, so any leftover tail would show in
    // the read.
    EXPECT_EQ(writeFileSafely(path("Ind.dat"), QByteArray("short")), FileError::None);
    EXPECT_EQ(read("Ind.dat"), QByteArray("short"));
    EXPECT_EQ(QFileInfo(path("Ind.dat")).permissions(), permissions);
    EXPECT_EQ(entries(), QStringList {QStringLiteral("Ind.dat")});
}

TEST_F(SafeWrite, WritesThroughALinkToTheFileItNames)
{
    write("target.txt", "old");
    ASSERT_TRUE(QFile::link(path("target.txt"), path("link.txt")));
    EXPECT_EQ(writeFileSafely(path("link.txt"), "new"), FileError::None);
    EXPECT_EQ(read("target.txt"), QByteArray("new"));
    // The write must change the file the link names while the link itself stays a link.
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
}

TEST_F(SafeWrite, NamesThatAreNoFileAreRefused)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QByteArray fifo = QFile::encodeName(path("pipe"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // An empty name, a folder, a path ending in a slash and a named pipe give PathFileAccess; a
    // missing parent folder gives FileNotFound.
    EXPECT_EQ(writeFileSafely(QString(), "x"), FileError::PathFileAccess);
    EXPECT_EQ(writeFileSafely(path("sub"), "x"), FileError::PathFileAccess);
    EXPECT_EQ(writeFileSafely(folder.path() + QLatin1Char('/'), "x"), FileError::PathFileAccess);
    EXPECT_EQ(writeFileSafely(path("pipe"), "x"), FileError::PathFileAccess);
    EXPECT_EQ(writeFileSafely(path("missing/x.txt"), "x"), FileError::FileNotFound);
    EXPECT_TRUE(QFileInfo(path("sub")).isDir());
    EXPECT_EQ(entries(), (QStringList {QStringLiteral("pipe"), QStringLiteral("sub")}));
}

TEST_F(SafeWrite, AReadOnlyFileIsLeftAsItWas)
{
    // Skips the test where permission bits do not stop writing, for example when it runs as root.
    SKIP_UNLESS_FILE_PERMISSIONS_BIND();
    write("Ind.dat", "old data");
    ASSERT_TRUE(QFile::setPermissions(path("Ind.dat"), QFileDevice::ReadOwner));
    EXPECT_EQ(writeFileSafely(path("Ind.dat"), "new"), FileError::PermissionDenied);
    EXPECT_EQ(read("Ind.dat"), QByteArray("old data"));
    EXPECT_EQ(entries(), QStringList {QStringLiteral("Ind.dat")});
}

TEST_F(SafeWrite, AFileInAReadOnlyFolderIsLeftAsItWas)
{
    SKIP_UNLESS_FILE_PERMISSIONS_BIND();
    write("Ind.dat", "old data");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), readOnly));
    // Both results are kept until write permission is given back, so that the temporary folder can
    // still be removed if an expectation fails.
    const int replacing = writeFileSafely(path("Ind.dat"), "new");
    const int creating = writeFileSafely(path("new.txt"), "new");
    ASSERT_TRUE(QFile::setPermissions(folder.path(), readOnly | QFileDevice::WriteOwner));
    EXPECT_EQ(replacing, FileError::PermissionDenied);
    EXPECT_EQ(creating, FileError::PermissionDenied);
    EXPECT_EQ(read("Ind.dat"), QByteArray("old data"));
    EXPECT_EQ(entries(), QStringList {QStringLiteral("Ind.dat")});
}

} // namespace
