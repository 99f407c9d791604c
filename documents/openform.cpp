/*
 * Implements the open dialog. The drive, folder and file lists are chained: a drive change goes to
 * the shared drive helper, and a folder change refills the file list. Clicking a file sets the
 * type option from its extension, and Ok or a double click loads the file by that option, into the
 * text pane or the image view. Each loader returns early with a message on any failure, so the
 * dialog stays open. Only on success does it record the path as the current file name, update the
 * caption and menu items, and accept.
 */
#include "openform.h"

#include "document.h"
#include "filelistchain.h"
#include "filelists.h"
#include "form1controls.h"
#include "graphsurface.h"
#include "numbertext.h"
#include "picturefile.h"
#include "prompts.h"
#include "session.h"
#include "textfile.h"
#include "twipsplacer.h"

#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Caption prefix; the path of the document in force is appended to it in the main window's title.
const QString ProductCaption = QStringLiteral("Lotmara    ");

} // namespace

int fileTypeOf(const QString &path)
{
    // Only the last three characters count, so "notes.txt" and "NOTES.TXT" both give "TXT" and
    // text type 0, while "photo.jpeg" gives "PEG" and -1.
    const QString extension = path.right(3).toUpper();
    for (const char *text : {"DAT", "TXT", "WIZ"}) {
        if (extension == QLatin1String(text))
            return 0;
    }
    for (const char *picture : {"JPG", "BMP", "GIF"}) {
        if (extension == QLatin1String(picture))
            return 1;
    }
    return -1;
}

OpenForm::OpenForm(Form1Controls &controls, Session &session, Prompts &prompts,
                   const TwipsPlacer &placer, QWidget *parent)
    : QDialog(parent)
    , m_controls(controls)
    , m_session(session)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("OpenForm"));
    setWindowTitle(QStringLiteral("Load File..."));
    // Every size and position is given in twips and turned into pixels by the placer.
    setFixedSize(placer.pixelsX(6225), placer.pixelsY(3195));

    Drive1 = placer.place(new DriveList(this), QStringLiteral("Drive1"), {120, 120, 1215, 315});
    Dir1 = placer.place(new FolderList(this), QStringLiteral("Dir1"), {1440, 120, 2175, 3015});
    File1 = placer.place(new FileList(this), QStringLiteral("File1"), {3840, 120, 2415, 3015});
    OkButton = placer.place(new QPushButton(QStringLiteral("&Ok"), this),
                            QStringLiteral("OkButton"), {120, 600, 1215, 495});
    CancelButton = placer.place(new QPushButton(QStringLiteral("&Cancel"), this),
                                QStringLiteral("CancelButton"), {120, 1200, 1215, 495});
    FileTypeOption[0] = placer.place(new QRadioButton(QStringLiteral("Text File"), this),
                                     QStringLiteral("FileTypeOption0"), {120, 1800, 1215, 495});
    FileTypeOption[1] = placer.place(new QRadioButton(QStringLiteral("Image File"), this),
                                     QStringLiteral("FileTypeOption1"), {120, 2400, 1215, 495});
    // Text is the default type, so Ok without a file click loads the file as text.
    FileTypeOption[0]->setChecked(true);
    OkButton->setDefault(true);

    // Runs before the handlers are connected, so any change signal it raises while setting up the
    // lists is not handled by this dialog.
    startAtCurrentFolder(*Drive1, *Dir1, *File1);

    connect(Drive1, &DriveList::changed, this, &OpenForm::Drive1_Change);
    connect(Dir1, &FolderList::changed, this, &OpenForm::Dir1_Change);
    connect(File1, &FileList::clicked, this, &OpenForm::File1_Click);
    // A double click on a file opens it, as in every file dialog.
    connect(File1, &FileList::doubleClicked, this, &OpenForm::OkButton_Click);
    connect(OkButton, &QPushButton::clicked, this, &OpenForm::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &OpenForm::CancelButton_Click);
}

QString OpenForm::fullPath(const QString &name) const
{
    return joinPath(Dir1->path(), name);
}

void OpenForm::Drive1_Change()
{
    changeDrive(*Drive1, *Dir1, m_prompts);
}

void OpenForm::Dir1_Change()
{
    // Keeps the file list on the same folder that fullPath joins names to.
    File1->setPath(Dir1->path());
}

void OpenForm::File1_Click()
{
    // Only a recognised extension moves the option. For -1 the option checked before stays;
    // clicking "photo.gif" gives 1 and checks Image File.
    const int type = fileTypeOf(fullPath(File1->fileName()));
    if (type >= 0)
        FileTypeOption[std::size_t(type)]->setChecked(true);
}

void OpenForm::OkButton_Click()
{
    // The legend is hidden before either loader runs, even when the load then fails.
    hideLegend(m_controls);
    const QString path = fullPath(File1->fileName());
    // The checked option decides, not the extension: a .txt file loaded while Image File is
    // checked goes to the picture loader.
    if (FileTypeOption[0]->isChecked())
        openText(path);
    else
        openPicture(path);
}

void OpenForm::CancelButton_Click()
{
    reject();
}

void OpenForm::showFileError(int error)
{
    m_prompts.message(QStringLiteral("File Error") + numberText(error),
                      QStringLiteral("Open File..."), MessageIcon::Exclamation);
}

void OpenForm::openText(const QString &path)
{
    const QFileInfo file(path);
    // A missing file, a folder or an unreadable file is reported with an error number got from the
    // path, before the size is checked.
    if (!file.isFile() || !file.isReadable()) {
        showFileError(openErrorNumber(path));
        return;
    }
    // With TextLimit at 32767, a file of 32766 bytes loads and one of exactly 32767 bytes is
    // refused.
    if (file.size() >= TextLimit) {
        m_prompts.message(QStringLiteral("Too large to be opened!"), QStringLiteral("Open File"),
                          MessageIcon::Exclamation);
        return;
    }
    // Read before the pane is touched: a file that turns out unreadable leaves the text shown
    // before, edits included, as it was.
    QByteArray bytes;
    const TextPane::LoadResult result = TextPane::readFile(path, bytes);
    if (!result.loaded()) {
        showFileError(result.error);
        return;
    }
    m_controls.Text1->showFile(bytes, path, path);

    m_controls.SaveGraphButton->show();
    m_controls.remembersavelabel->show();
    m_controls.Text1->show();
    hideLegend(m_controls);
    // The name is recorded only after the pane holds the new text, so a failed load leaves the
    // current file name as it was.
    m_session.CurrentFileName = path;
    // Accept hides the dialog and sets its result; the steps after it still run and finish the
    // switch to the text.
    accept();
    m_controls.mainWindow->setWindowTitle(ProductCaption + m_session.CurrentFileName);
    m_controls.SizeItem->setEnabled(true);
    m_controls.Saveitem->setEnabled(true);
    m_controls.SaveAsItem->setEnabled(true);
    m_controls.PrintItem->setEnabled(true);
    // With the text now in force, the picture view and the graph surface are hidden and graph
    // properties are turned off.
    m_controls.Image2->hide();
    m_controls.Picture1->hide();
    m_controls.GraphPropertyItem->setEnabled(false);
    m_controls.GraphPropertyButton->hide();
}

void OpenForm::openPicture(const QString &path)
{
    // The panes are switched before the file is read. A failed read therefore leaves the text pane
    // hidden and the image view showing whatever it held, and saveDocument checks for that case by
    // the view's file.
    m_controls.Text1->hide();
    m_controls.Image1->hide();
    m_controls.PrintItem->setEnabled(true);
    m_controls.Saveitem->setEnabled(true);
    m_controls.SaveAsItem->setEnabled(true);
    m_controls.Image2->show();
    m_controls.Picture1->hide();

    QImage loaded;
    // Zero means the picture was read; any other value is a file error number, and the current
    // name and caption stay unchanged.
    const int error = readPicture(path, loaded);
    if (error != 0) {
        showFileError(error);
        return;
    }
    showPicture(*m_controls.Image2, loaded, path);

    m_session.CurrentFileName = path;
    m_controls.mainWindow->setWindowTitle(ProductCaption + m_session.CurrentFileName);
    m_controls.SaveGraphButton->hide();
    m_controls.remembersavelabel->hide();
    m_controls.GraphPropertyItem->setEnabled(false);
    m_controls.GraphPropertyButton->hide();
    // Accepted last, once the caption and controls show the picture.
    accept();
}
