/*
 * Tests the three file-browsing widgets against a temporary folder holding visible, dotted and
 * nested entries. FolderList shows the chain of folders from the root down to its path, then that
 * folder's subfolders, and it enters a folder on a double click. FileList lists a folder's files
 * and reports selections through its clicked signal. DriveList offers the drives with the root
 * first. Signal spies count changed and clicked signals to check that only real changes are
 * announced.
 */
#include "filelists.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FileLists : public testing::Test
{
protected:
    // Builds folders and empty files whose names start with a dot, mix letter case or sit one
    // level down, so ordering, hiding and depth can all be checked.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Expected paths are built from the canonical path, because the lists report paths in that
        // form, as the /gamma/../ case shows.
        root = QDir(folder.path()).canonicalPath();
        QDir dir(root);
        for (const char *name : {"beta", "Alpha", ".hidden", "gamma/deep"})
            ASSERT_TRUE(dir.mkpath(QString::fromLatin1(name)));
        for (const char *name : {"b.txt", "A.dat", "c.BMP", ".secret", "gamma/inner.wiz"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString path(const QString &name) const { return root + QLatin1Char('/') + name; }

    // The texts of the folder list, each indented by its depth.
    static QStringList shown(const FolderList &list)
    {
        QStringList lines;
        // Depth first: each item's line comes before its children's lines, and each level down
        // adds one space.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            lines.append(QString(depth, QLatin1Char(' ')) + item->text(0));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            walk(list.topLevelItem(i), 0);
        return lines;
    }

    QTemporaryDir folder;
    QString root;
};

TEST_F(FileLists, TheFolderListShowsThePathDownToTheFolderThenItsSubfolders)
{
    FolderList list;
    QSignalSpy changes(&list, &FolderList::changed);
    // A path with a .. step and a trailing slash is resolved to the folder itself.
    ASSERT_TRUE(list.setPath(root + QStringLiteral("/gamma/../")));
    EXPECT_EQ(list.path(), root);
    EXPECT_EQ(changes.count(), 1);

    // Expected lines: the root, then one line per path component, each a level deeper, then the
    // subfolders one level deeper still, by name and without .hidden.
    QStringList expected {QStringLiteral("/")};
    const QStringList parts = root.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i)
        expected.append(QString(i + 1, QLatin1Char(' ')) + parts[i]);
    const QString inside(parts.size() + 1, QLatin1Char(' '));
    for (const char *name : {"Alpha", "beta", "gamma"})
        expected.append(inside + QString::fromLatin1(name));
    EXPECT_EQ(shown(list), expected);
    // The current item is the folder itself, which is the last path component.
    EXPECT_EQ(list.currentItem()->text(0), parts.last());

    // The same folder again is no change; a file or a missing folder is refused.
    EXPECT_TRUE(list.setPath(root));
    EXPECT_FALSE(list.setPath(path(QStringLiteral("b.txt"))));
    EXPECT_FALSE(list.setPath(path(QStringLiteral("missing"))));
    EXPECT_FALSE(list.setPath(QString()));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list.path(), root);
}

TEST_F(FileLists, ADoubleClickOnAFolderEntersIt)
{
    FolderList list;
    list.resize(300, 600);
    ASSERT_TRUE(list.setPath(root));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &FolderList::changed);

    // Child 2 of the current folder is gamma, which comes after Alpha and beta.
    QTreeWidgetItem *gamma = list.currentItem()->child(2);
    ASSERT_EQ(gamma->text(0), QStringLiteral("gamma"));
    const QPoint centre = list.visualItemRect(gamma).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(changes.count(), 0); // a single click only selects
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list.path(), path(QStringLiteral("gamma")));
    EXPECT_EQ(list.currentItem()->child(0)->text(0), QStringLiteral("deep"));

    // The root at the top goes all the way up.
    QTreeWidgetItem *top = list.topLevelItem(0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(top).center());
    // Double-clicking the top item moves the path to the root.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(top).center());
    EXPECT_EQ(list.path(), QStringLiteral("/"));
    EXPECT_EQ(list.topLevelItemCount(), 1);
}

TEST_F(FileLists, TheFileListShowsTheFilesOfAFolderByName)
{
    FileList list;
    QSignalSpy clicks(&list, &FileList::clicked);
    list.setPath(root);
    // Only files are listed, by name; the dotted .secret and the subfolders are left out.
    EXPECT_EQ(list.fileNames(),
              (QStringList {QStringLiteral("A.dat"), QStringLiteral("b.txt"),
                            QStringLiteral("c.BMP")}));
    EXPECT_EQ(list.fileName(), QString());
    EXPECT_TRUE(list.selectFile(QStringLiteral("b.txt")));
    EXPECT_EQ(list.fileName(), QStringLiteral("b.txt"));
    EXPECT_EQ(clicks.count(), 1);
    // Selecting the selected file again is a click again, as the mouse's would be.
    EXPECT_TRUE(list.selectFile(QStringLiteral("b.txt")));
    EXPECT_EQ(clicks.count(), 2);
    // Selection by name is case-sensitive: B.TXT is refused and sends no click.
    EXPECT_FALSE(list.selectFile(QStringLiteral("B.TXT")));
    EXPECT_EQ(clicks.count(), 2);

    // Another folder: its files, none selected, and no click.
    list.setPath(path(QStringLiteral("gamma")));
    EXPECT_EQ(list.fileNames(), QStringList {QStringLiteral("inner.wiz")});
    EXPECT_EQ(list.fileName(), QString());
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(FileLists, TheDriveListPutsTheRootFirstAndShowsTheDriveOfAFolder)
{
    DriveList drives;
    QSignalSpy changes(&drives, &DriveList::changed);
    // refresh fills the list and picks the drive holding root, without emitting changed.
    drives.refresh(root);
    ASSERT_GE(drives.count(), 1);
    EXPECT_EQ(drives.itemData(0).toString(), QStringLiteral("/"));
    EXPECT_FALSE(drives.drive().isEmpty());
    // The chosen drive is either root itself or a prefix of it.
    EXPECT_TRUE(root == drives.drive() || root.startsWith(drives.drive()));
    EXPECT_TRUE(DriveList::isAvailable(QStringLiteral("/")));
    EXPECT_FALSE(DriveList::isAvailable(path(QStringLiteral("missing"))));
    EXPECT_FALSE(DriveList::isAvailable(path(QStringLiteral("b.txt"))));
    EXPECT_EQ(changes.count(), 0);

    // The drive shown, chosen again, is no change; another one is.
    drives.choose(drives.currentIndex());
    EXPECT_EQ(changes.count(), 0);
    // An extra entry with its path as both text and data, so that choose can switch away from the
    // current drive.
    drives.addItem(QStringLiteral("/media/other"), QStringLiteral("/media/other"));
    drives.choose(drives.count() - 1);
    EXPECT_EQ(drives.drive(), QStringLiteral("/media/other"));
    EXPECT_EQ(changes.count(), 1);
    drives.choose(0);
    EXPECT_EQ(drives.drive(), QStringLiteral("/"));
    EXPECT_EQ(changes.count(), 2);
}

} // namespace
