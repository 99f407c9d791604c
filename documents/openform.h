#pragma once

#include <QDialog>

#include <array>

class DriveList;
class FileList;
class FolderList;
class Prompts;
class QPushButton;
class QRadioButton;
class TwipsPlacer;
struct Form1Controls;
struct Session;

// The open dialog: loads a text file into the text pane or a picture into the image view and
// makes it the document in force under its full path. Its lists start at the current folder.
// It closes on Cancel and on a successful load only; after a refusal or an error it stays open
// for another choice.
class OpenForm : public QDialog
{
    Q_OBJECT

public:
    // The open dialog takes text files shorter than this many bytes.
    static constexpr qint64 TextLimit = 32767;

    OpenForm(Form1Controls &controls, Session &session, Prompts &prompts,
             const TwipsPlacer &placer, QWidget *parent = nullptr);

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void OkButton_Click();
    void CancelButton_Click();

    // The full path of a file of the folder list's folder.
    QString fullPath(const QString &name) const;

    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
    std::array<QRadioButton *, 2> FileTypeOption {};

private:
    void openText(const QString &path);
    void openPicture(const QString &path);
    void showFileError(int error);

    Form1Controls &m_controls;
    Session &m_session;
    Prompts &m_prompts;
};

// The file type a file name selects by its last three characters, in any letter case: 0 for
// a text (DAT, TXT, WIZ), 1 for a picture (JPG, BMP, GIF), -1 for any other.
int fileTypeOf(const QString &path);
