/*
 * Implements the save dialog. The drive, folder and file lists are chained as in the open dialog,
 * and clicking a file copies its name into the name box. Ok joins the folder to the typed name,
 * stores the result as the current file name and writes the document there. On success it sets the
 * caption and closes. A blank name, a failed write or nothing to save shows a message and keeps
 * the dialog open.
 */
#include "saveform.h"

#include "document.h"
#include "filelistchain.h"
#include "filelists.h"
#include "form1controls.h"
#include "plainlabel.h"
#include "prompts.h"
#include "session.h"
#include "twipsplacer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SaveForm::SaveForm(Form1Controls &controls, Session &session, Prompts &prompts,
                   const TwipsPlacer &placer, QWidget *parent)
    : QDialog(parent)
    , m_controls(controls)
    , m_session(session)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("SaveForm"));
    setWindowTitle(QStringLiteral("Save File..."));
    setFixedSize(placer.pixelsX(4590), placer.pixelsY(4440));

    SaveInLable = placer.place(new QLabel(QStringLiteral("Save in"), this), "SaveInLable",
                               {120, 120, 735, 375});
    Drive1 = placer.place(new DriveList(this), "Drive1", {120, 480, 2175, 315});
    Dir1 = placer.place(new FolderList(this), "Dir1", {120, 840, 2175, 1890});
    // The label shows the path built from the typed name while the dialog stays open.
    FileName = placer.place(new PlainLabel(QStringLiteral("File Name"), this), "FileName",
                            {2520, 120, 1215, 255});
    FileNameText = placer.place(new QLineEdit(this), "FileNameText", {2520, 480, 1935, 285});
    File1 = placer.place(new FileList(this), "File1", {2520, 720, 1935, 3600});
    OkButton = placer.place(new QPushButton(QStringLiteral("&Ok"), this), "OkButton",
                            {480, 3000, 1215, 495});
    CancelButton = placer.place(new QPushButton(QStringLiteral("&Cancel"), this), "CancelButton",
                                {480, 3720, 1215, 495});
    OkButton->setDefault(true);

    // The lists start at the current folder and the name box is cleared before any handler is
    // connected.
    startAtCurrentFolder(*Drive1, *Dir1, *File1);
    Form_Load();
    FileNameText->setFocus();

    connect(Drive1, &DriveList::changed, this, &SaveForm::Drive1_Change);
    connect(Dir1, &FolderList::changed, this, &SaveForm::Dir1_Change);
    connect(File1, &FileList::clicked, this, &SaveForm::File1_Click);
    connect(OkButton, &QPushButton::clicked, this, &SaveForm::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &SaveForm::CancelButton_Click);
}

void SaveForm::Form_Load()
{
    // The name box always starts empty; it is never filled with the current name.
    FileNameText->setText(QString());
}

void SaveForm::Drive1_Change()
{
    changeDrive(*Drive1, *Dir1, m_prompts);
}

void SaveForm::Dir1_Change()
{
    File1->setPath(Dir1->path());
}

void SaveForm::File1_Click()
{
    // Replaces whatever was typed with the clicked file's name, so saving over an existing file
    // takes one click.
    FileNameText->setText(File1->fileName());
}

void SaveForm::OkButton_Click()
{
    // The label holds the path being built and keeps showing it while the dialog stays open.
    FileName->setText(FileNameText->text());
    // The folder list's path is joined to the typed name, so the label ends up holding the full
    // path.
    FileName->setText(joinPath(Dir1->path(), FileName->text()));
    // The current file name is set here, before the typed name is checked and before anything is
    // written.
    m_session.CurrentFileName = FileName->text();

    auto fail = [this] {
        m_prompts.message(QStringLiteral("please input file name properly."),
                          QStringLiteral("Save file"), MessageIcon::Exclamation);
    };
    // A name of blanks only would make a file that no one can tell from none.
    if (FileNameText->text().trimmed().isEmpty()) {
        fail();
        return;
    }
    const WriteResult result = writeDocument(m_controls, m_session.CurrentFileName);
    switch (result.status) {
    // NoPane goes on like a written file: the caption is updated and the dialog closes.
    case WriteResult::Status::Written:
    case WriteResult::Status::NoPane:
        break;
    case WriteResult::Status::NothingToSave:
        // Nothing to save gets its own message, while a failed write asks for a proper name; both
        // keep the dialog open.
        m_prompts.message(QStringLiteral("Nothing to be saved!"), QStringLiteral("Save..."),
                          MessageIcon::Exclamation);
        return;
    case WriteResult::Status::Failed:
        fail();
        return;
    }
    // The same caption prefix as the open dialog, followed by the full path.
    m_controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara    ")
                                          + m_session.CurrentFileName);
    accept();
}

void SaveForm::CancelButton_Click()
{
    reject();
}
