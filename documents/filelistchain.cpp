/*
 * Keeps the drive, folder and file lists in step. startAtCurrentFolder points all three at the
 * current folder, or at the root when that folder is gone. changeDrive moves the folder list to
 * the chosen drive's root and, when that fails, puts the drive list back.
 */
#include "filelistchain.h"

#include "filelists.h"
#include "prompts.h"

#include <QDir>

void startAtCurrentFolder(DriveList &drives, FolderList &folders, FileList &files)
{
    const QString current = QDir::currentPath();
    drives.refresh(current);
    // A current folder that was removed meanwhile: start at the root instead.
    if (!folders.setPath(current))
        folders.setPath(QDir::rootPath());
    files.setPath(folders.path());
}

void changeDrive(DriveList &drives, FolderList &folders, Prompts &prompts)
{
    const QString root = drives.drive();
    // The || stops early, so setPath is never tried on a drive that is not available.
    if (!DriveList::isAvailable(root) || !folders.setPath(root)) {
        prompts.message(QStringLiteral("Drive not avaiblable!"), QStringLiteral("Drive error!"),
                        MessageIcon::Exclamation);
        drives.showDriveOf(folders.path());
    }
}
