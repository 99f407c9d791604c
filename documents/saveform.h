#pragma once

#include <QDialog>

class DriveList;
class FileList;
class FolderList;
class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;
class TwipsPlacer;
struct Form1Controls;
struct Session;

// The save dialog of Save As, and of Save while the document has no name: a folder and a file
// name, under which the document in force is written and named. Its lists start at the
// current folder. A name that cannot be written keeps the dialog open.
class SaveForm : public QDialog
{
    Q_OBJECT

public:
    SaveForm(Form1Controls &controls, Session &session, Prompts &prompts,
             const TwipsPlacer &placer, QWidget *parent = nullptr);

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void OkButton_Click();
    void CancelButton_Click();

    QLabel *SaveInLable = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    QLabel *FileName = nullptr;
    QLineEdit *FileNameText = nullptr;
    FileList *File1 = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    Form1Controls &m_controls;
    Session &m_session;
    Prompts &m_prompts;
};
