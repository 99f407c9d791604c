#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QTreeWidget>

// The chained lists of the file dialogs: a drive list, a folder list and a file list. Each
// lists the file system at once when it is pointed somewhere, so what a list shows can be read
// right after its path was set. Choosing a drive, entering a folder and clicking a file raise
// the signals that the dialogs chain.

// The mounted file systems, "/" first.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    // Fills the list again from the mounted file systems; the drive holding 'folder' is shown.
    void refresh(const QString &folder);
    // The root folder of the drive shown.
    QString drive() const;
    // Shows the drive that holds 'folder' without raising changed().
    void showDriveOf(const QString &folder);
    // Chooses the drive at 'index' as the user does: changed() follows when it is another
    // drive than the one shown.
    void choose(int index);

    // Whether the file system at 'root' can be used now: mounted, ready and a readable folder.
    static bool isAvailable(const QString &root);

signals:
    void changed();

private:
    QString m_shown;
};

// The folder list: the folders from "/" down to the current folder, each an open folder one
// step further in, then the current folder's subfolders. Activating a folder (a double click
// or Enter) enters it, and that is all Enter does: it never reaches the dialog's default
// button.
class FolderList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // Makes 'folder' the current folder; changed() follows when it differs from the one
    // before. False, and nothing changes, when it is not a folder.
    bool setPath(const QString &folder);

signals:
    void changed();

protected:
    void drawBranches(QPainter *painter, const QRect &rect,
                      const QModelIndex &index) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void enter(QTreeWidgetItem *item);

    QString m_path;
};

// The file list: every file of one folder, by name (hidden files are left out, as the
// folder list leaves out hidden folders).
class FileList : public QListWidget
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // Lists the files of 'folder'; no file is selected afterwards.
    void setPath(const QString &folder);
    // The selected file's name, without its folder; "" when none is selected.
    QString fileName() const;
    // Selects a file by name as a click does: clicked() follows. False when it is not listed.
    bool selectFile(const QString &name);
    QStringList fileNames() const;

signals:
    void clicked();
    void doubleClicked();

private:
    QString m_path;
};
