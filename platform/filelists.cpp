/*
 * Three widgets fill themselves from the file system: the drive combo from mounted volumes, the
 * folder tree from a path split into its parts plus that folder's subfolders, and the file list
 * from a folder's plain files. Drive and folder items keep their absolute path in PathRole. Each
 * refill runs under a signal blocker, so only changed(), activated() and clicked() tell listeners
 * what moved. Each setter clears and rebuilds its items, so items and rows taken before a call do
 * not outlive it.
 */
#include "filelists.h"

#include "wholetext.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace {

// Item data role for a drive's root or a folder's absolute path; it equals Qt::UserRole, the role
// QComboBox::addItem stores its data under, so drive items need no extra setData.
constexpr int PathRole = Qt::UserRole;

// Name order that ignores case and follows the locale, shared by the folder and file lists.
constexpr QDir::SortFlags byName = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;

// Relative folders are taken from the working directory, and cleanPath drops '.', '..' and a
// trailing slash: 'docs/../tmp/' in /home/ann gives /home/ann/tmp, the form the path comparisons
// here rely on.
QString absoluteFolder(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    // Choosing the drive shown again is no change.
    connect(this, &QComboBox::activated, this, [this] {
        if (drive() != m_shown) {
            // m_shown follows every real change, so the next activation compares with it.
            m_shown = drive();
            emit changed();
        }
    });
}

void DriveList::refresh(const QString &folder)
{
    // roots and names run in parallel: entry i of each belongs to one volume.
    QStringList roots;
    QStringList names;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // A single file mounted over another one (as containers do) is no drive.
        if (!QFileInfo(root).isDir() || roots.contains(root))
            continue;
        roots.append(root);
        names.append(volume.name());
    }
    // '/' is offered even when the volume list lacks it, with no name, so its text is just '/'.
    if (!roots.contains(QStringLiteral("/"))) {
        roots.append(QStringLiteral("/"));
        names.append(QString());
    }

    // Sorting indexes instead of the lists keeps each root paired with its name; '/' comes first,
    // the rest in plain string order, e.g. /, /boot, /home, /media/usb.
    std::vector<int> order(std::size_t(roots.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&roots](int a, int b) {
        const bool aRoot = roots[a] == QLatin1String("/");
        const bool bRoot = roots[b] == QLatin1String("/");
        return aRoot != bRoot ? aRoot : roots[a] < roots[b];
    });

    // Clearing and refilling would otherwise emit index changes; showDriveOf then sets m_shown for
    // the new contents.
    const QSignalBlocker blocker(this);
    clear();
    for (const int i : order) {
        const QString text = names[i].isEmpty()
                ? roots[i]
                : roots[i] + QStringLiteral(" [") + names[i] + QLatin1Char(']');
        addItem(text, roots[i]);
    }
    // The list is narrow; its drop-down shows the whole of every name.
    widenDropDown(*this);
    showDriveOf(folder);
}

QString DriveList::drive() const
{
    // Empty when the list has no current item.
    return currentData(PathRole).toString();
}

void DriveList::showDriveOf(const QString &folder)
{
    // The drive is the longest root that the folder lies in.
    const QString path = absoluteFolder(folder);
    // best stays -1 when the list is empty, which leaves no current item and an empty m_shown.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i, PathRole).toString();
        // For /media/usb/docs, '/' holds it with length 1 and /media/usb with length 10, so
        // /media/usb wins; /media/usb2 does not hold it, because the root must be followed by '/'.
        const bool holds = root == QLatin1String("/") || path == root
                || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(best);
    // Recording the shown drive here keeps a later activation of the same drive from raising
    // changed().
    m_shown = drive();
}

void DriveList::choose(int index)
{
    setCurrentIndex(index);
    // Emitting activated() runs the constructor's handler, which raises changed() only for a drive
    // other than m_shown.
    emit activated(index);
}

bool DriveList::isAvailable(const QString &root)
{
    if (root.isEmpty())
        return false;
    const QStorageInfo volume(root);
    const QFileInfo folder(root);
    // A folder must be readable to be listed and executable to be entered.
    return volume.isValid() && volume.isReady() && folder.isDir() && folder.isReadable()
            && folder.isExecutable();
}

FolderList::FolderList(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // With no branch signs and no user expanding, the indentation of two average characters a
    // level is the only sign of depth.
    setIndentation(fontMetrics().averageCharWidth() * 2);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemActivated, this, &FolderList::enter);
}

bool FolderList::setPath(const QString &folder)
{
    // Rejects before touching the tree or m_path, so a failed call leaves the list as it was.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString path = absoluteFolder(folder);

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto item = [](QTreeWidgetItem *parent, const QString &text, const QString &itemPath,
                   const QIcon &icon) {
        auto *entry = new QTreeWidgetItem(parent, QStringList {text});
        entry->setData(0, PathRole, itemPath);
        entry->setIcon(0, icon);
        return entry;
    };

    {
        // The inner scope ends the blocker before changed() is emitted, so only the rebuild is
        // silent.
        const QSignalBlocker blocker(this);
        clear();
        auto *current = new QTreeWidgetItem(this, QStringList {QStringLiteral("/")});
        current->setData(0, PathRole, QStringLiteral("/"));
        current->setIcon(0, openIcon);
        QString walked;
        // Each part hangs under the one before with its path so far: /home/ann gives '/', then
        // 'home' (/home), then 'ann' (/home/ann); for '/' the loop adds nothing and the root item
        // stays current.
        for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            walked += QLatin1Char('/') + part;
            current = item(current, part, walked, openIcon);
        }
        // Without QDir::Hidden, hidden subfolders are not listed.
        const QFileInfoList subfolders =
                QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, byName);
        for (const QFileInfo &subfolder : subfolders)
            item(current, subfolder.fileName(), absoluteFolder(subfolder.filePath()), closedIcon);
        // Users cannot expand items, so all are opened here.
        expandAll();
        setCurrentItem(current);
        scrollToItem(current);
    }

    // Setting the same folder again still rebuilds the tree, picking up new subfolders, but raises
    // no changed().
    const bool differs = path != m_path;
    m_path = path;
    if (differs)
        emit changed();
    return true;
}

void FolderList::drawBranches(QPainter *, const QRect &, const QModelIndex &) const
{
    // The folders shown are always open: no sign to open or close one.
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    // The item view activates the folder on Enter and then passes the key on, so the dialog
    // would press its default button in the folder just entered.
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enterKey && currentItem()) {
        enter(currentItem());
        event->accept();
        return;
    }
    // Other keys, such as the arrows, keep their usual handling.
    QTreeWidget::keyPressEvent(event);
}

void FolderList::enter(QTreeWidgetItem *item)
{
    // A folder that no longer exists makes setPath fail, and the list stays as it was.
    if (item)
        setPath(item->data(0, PathRole).toString());
}

FileList::FileList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click, also on the file already selected, and a move with the keys both count as a
    // click on the list.
    connect(this, &QListWidget::itemClicked, this, &FileList::clicked);
    // A click that changes the selection passes through both connections, so clicked() can arrive
    // twice for one click.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty())
            emit clicked();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, &FileList::doubleClicked);
}

void FileList::setPath(const QString &folder)
{
    // m_path is set even for a folder that does not exist; QDir then lists nothing.
    m_path = absoluteFolder(folder);
    const QSignalBlocker blocker(this);
    clear();
    // Only plain files; without QDir::Hidden, hidden files are left out.
    addItems(QDir(m_path).entryList(QDir::Files, byName));
    // Under the blocker, dropping the selection raises no clicked().
    setCurrentRow(-1);
}

QString FileList::fileName() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    // Single selection, so the first selected item is the only one.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

bool FileList::selectFile(const QString &name)
{
    for (int row = 0; row < count(); ++row) {
        // The match is exact and case-sensitive; the first row with that text is taken.
        if (item(row)->text() == name) {
            {
                // Blocking the selection signal and emitting once by hand gives exactly one
                // clicked() for the call.
                const QSignalBlocker blocker(this);
                setCurrentRow(row);
            }
            emit clicked();
            return true;
        }
    }
    return false;
}

QStringList FileList::fileNames() const
{
    QStringList names;
    // Names in list order, which is the byName order from setPath.
    for (int row = 0; row < count(); ++row)
        names.append(item(row)->text());
    return names;
}
