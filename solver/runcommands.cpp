/*
 * Implements the two Run commands on top of Session, the Form1Controls widgets and the Platform
 * services. runCoreProgram resets the view and asks through CheckDataForm. It then optionally runs
 * CheckInputData and starts the solver through programStarter, updating captions and buttons.
 * compileSolverSource only prompts and launches a shell script.
 */
#include "runcommands.h"

#include "checkdataform.h"
#include "checkinputdata.h"
#include "form1controls.h"
#include "graphsurface.h"
#include "platform.h"
#include "programstarter.h"
#include "prompts.h"
#include "session.h"
#include "twipsplacer.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

void runCoreProgram(Form1Controls &controls, Session &session, Platform &platform)
{
    hidePaneControls(controls);
    controls.PrintItem->setEnabled(false);

    session.CurrentFileName.clear();
    controls.Text1->hide();
    controls.Image1->show();
    controls.Picture1->hide();
    controls.Image2->hide();

    // For a non-zero RuvuCase only this message is shown, and control then falls through to the
    // button updates at the end.
    if (session.RuvuCase != 0) {
        platform.prompts.message(QStringLiteral("Not Available Now"), QStringLiteral("Lotmara"),
                                 MessageIcon::Exclamation);
    } else {
        session.CurrentFileName = session.CoreProgramFile;

        {
            // The dialog is scoped so it is destroyed before any check messages appear or the
            // solver starts.
            CheckDataForm question(session, TwipsPlacer(platform.screen), controls.mainWindow);
            platform.prompts.showModal(question);
        }
        // Answer -1 returns after the pane has already been reset. Any value other than 1 and -1
        // counts as "do not check" and clears DataError.
        if (session.CheckDataAnswer == 1)
            CheckInputData(session.InputDataFile, session, platform.prompts);
        else if (session.CheckDataAnswer == -1)
            return;
        else
            session.DataError = 0;
        if (session.DataError == 1)
            return;

        // CurrentFileName serves as both the program to start and the window caption. On failure
        // the buttons keep their earlier state.
        if (!platform.programStarter.start(session.CurrentFileName, {}, WindowStyle::NormalFocus,
                                           session.CurrentFileName)) {
            platform.prompts.message(QStringLiteral("File Error"), QStringLiteral("Open File"),
                                     MessageIcon::Exclamation);
            return;
        }
        controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara   ") + QStringLiteral("Run ")
                                            + session.CurrentFileName);
    }

    controls.Saveitem->setEnabled(false);
    controls.SaveAsItem->setEnabled(false);
    controls.ResultButton->setEnabled(true);
    controls.BiddingButton->setEnabled(true);
    controls.DistributionButton->setEnabled(true);
    controls.CumfButton->setEnabled(true);
}

void compileSolverSource(Platform &platform)
{
    const QString source = platform.prompts.input(
            QStringLiteral("Please input the fortran source file you want to complie"),
            QStringLiteral("Complier"));
    // An empty answer stops here; a non-empty one is passed on untrimmed.
    if (source.isEmpty())
        return;

    // The script is read by /bin/sh, so it need not be executable, but it must be there:
    // a shell started on a missing script would fail where nobody sees it.
    const QString script = QDir::current().absoluteFilePath(QStringLiteral("Msl.sh"));
    const QFileInfo info(script);
    if (!info.isFile() || !info.isReadable()
        || !platform.programStarter.start(QStringLiteral("/bin/sh"), {script, source},
                                          WindowStyle::Minimized,
                                          QStringLiteral("Msl.sh ") + source)) {
        platform.prompts.message(QStringLiteral("File error!"), QStringLiteral("Run Msl..."),
                                 MessageIcon::Exclamation);
    }
}
