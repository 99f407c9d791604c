#include "datafileviews.h"

#include "caseselection.h"
#include "filelookup.h"
#include "form1controls.h"
#include "graphsurface.h"
#include "prompts.h"
#include "session.h"

#include <QPushButton>

namespace {

struct TextView
{
    QString file; // the file read
    QString name; // the name in force afterwards
    bool editable = true; // the reminder to save and the Save button are shown
    // A data-file view belongs to the independent case, names the document before it reads
    // it, and also sets the text size item and the image view; the read-me view does neither.
    bool dataFile = true;
};

// The procedure the four views share.
void showTextFile(const TextView &view, Form1Controls &controls, Session &session,
                  Prompts &prompts)
{
    controls.remembersavelabel->setVisible(view.editable);
    controls.SaveGraphButton->setVisible(view.editable);
    controls.GraphPropertyButton->hide();
    controls.GraphPropertyItem->setEnabled(false);
    hideLegend(controls);

    if (view.dataFile)
        controls.SizeItem->setEnabled(true);
    controls.PrintItem->setEnabled(true);
    controls.Picture1->hide();
    if (view.dataFile)
        controls.Image2->hide();
    controls.Saveitem->setEnabled(true);
    controls.SaveAsItem->setEnabled(true);

    controls.Text1->clearDocument();
    controls.Text1->show();

    if (view.dataFile) {
        if (session.RuvuCase != 0) {
            prompts.message(QStringLiteral("Not Available Now"), Prompts::programTitle(),
                            MessageIcon::Exclamation);
            closeView(controls);
            return;
        }
        session.CurrentFileName = view.name;
    }

    // On a failure the pane stays shown and empty, Save stays available and the caption
    // keeps naming what it named before.
    const TextPane::LoadResult result = controls.Text1->loadFile(view.file, view.name);
    if (result.status == TextPane::LoadResult::Status::TooLarge) {
        prompts.message(TextPane::tooLargeMessage(), QStringLiteral("Open File"),
                        MessageIcon::Exclamation);
        return;
    }
    if (!result.loaded()) {
        prompts.message(QStringLiteral("File Error"), QStringLiteral("Open File"),
                        MessageIcon::Exclamation);
        return;
    }
    session.CurrentFileName = view.name;
    controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara    ") + session.CurrentFileName);
}

} // namespace

void showDataFile(DataFile file, Form1Controls &controls, Session &session, Prompts &prompts)
{
    TextView view;
    switch (file) {
    case DataFile::InputData:
        view.file = session.InputDataFile;
        break;
    case DataFile::DenfData:
        view.file = session.DenfDataFile;
        break;
    case DataFile::Result:
        view.file = session.OutputDataFile;
        view.editable = false;
        break;
    }
    view.name = view.file;
    showTextFile(view, controls, session, prompts);
}

void showReadMe(Form1Controls &controls, Session &session, Prompts &prompts)
{
    TextView view;
    // The read-me may be spelt in any letter case; Save writes back to the file found here
    // (the pane remembers it) while the document goes by "ReadMe.txt".
    view.file = findFileIgnoringCase(QStringLiteral("Readme.txt"));
    view.name = QStringLiteral("ReadMe.txt");
    view.dataFile = false;
    showTextFile(view, controls, session, prompts);
}
