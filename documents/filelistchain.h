#pragma once

class DriveList;
class FileList;
class FolderList;
class Prompts;

// What the open and save dialogs do with their chained drive, folder and file lists.

// Points the three lists at the process's current folder.
void startAtCurrentFolder(DriveList &drives, FolderList &folders, FileList &files);

// A drive was chosen: the folder list enters its root. A drive that cannot be used now is
// reported, and the drive list shows the folder list's drive again.
void changeDrive(DriveList &drives, FolderList &folders, Prompts &prompts);
