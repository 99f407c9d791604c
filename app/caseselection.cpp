/*
 * Switches the main window between the case chooser and the workflow view. confirmCase reads which
 * radio button is checked and fills the session's names, first asking the user through
 * CheckFileName in the independent case. It then enables the workflow controls. backToChooser
 * disables those controls again and shows the chooser, and closeView leaves a document for the
 * idle view. All three act only on the controls held in Form1Controls and on the Session.
 */
#include "caseselection.h"

#include "checkfilename.h"
#include "form1controls.h"
#include "graphsurface.h"
#include "prompts.h"
#include "session.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A program name on a button is shown as typed: an "&" in it is no access key.
QString runCaption(const QString &program)
{
    // For example, the program "A&B.exe" becomes "Run A&&B.exe", which Qt displays as "Run
    // A&B.exe".
    return QStringLiteral("Run ") + QString(program).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

void setIndependentCaseNames(Session &session)
{
    // All seven names are overwritten on every call, so names changed by an earlier confirmation
    // are reset before the dialog offers them again.
    session.InputDataFile = QStringLiteral("Ind.dat");
    session.DenfDataFile = QStringLiteral("Denf.dat");
    session.OutputDataFile = QStringLiteral("Ind.out");
    session.DensityGraphFile = QStringLiteral("Density.dat");
    session.CumuGraphFile = QStringLiteral("Cumu.dat");
    session.BiddingGraphFile = QStringLiteral("Bidding.dat");
    session.CoreProgramFile = QStringLiteral("Narvo.exe");
}

void confirmCase(Form1Controls &controls, Session &session, Prompts &prompts,
                 const TwipsPlacer &placer)
{
    controls.InputDataButton->setEnabled(true);
    controls.DenfDataButton->setEnabled(true);
    controls.RunButton->setEnabled(true);
    for (QMenu *menu :
         {controls.FileItem, controls.RunItem, controls.GraphicItem, controls.TextItem})
        setMenuEnabled(menu, true);

    controls.ExitButton->hide();
    controls.OkButton->hide();
    controls.ChooseFrame->hide();
    controls.choose[0]->hide();
    controls.choose[1]->hide();
    controls.Image1->show();

    // choose[0] is the independent case and choose[1] the affiliated one. RuvuCase records the
    // choice as 0 or 1 for the data views and backToChooser.
    if (controls.choose[0]->isChecked()) {
        setIndependentCaseNames(session);
        controls.IndtItem->setEnabled(true);
        controls.RuvuItem->setEnabled(false);
        controls.IndtItem->setChecked(true);
        controls.RuvuItem->setChecked(false);
        session.RuvuCase = 0;
        {
            // The braces end the dialog's life when its modal run returns. The lines after it read
            // CoreProgramFile only once the user has confirmed or changed it.
            CheckFileName dialog(session, prompts, placer, controls.mainWindow);
            prompts.showModal(dialog);
        }
        // The caption and the Run button both show the solver name as it stands after the dialog,
        // not the default set above.
        controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara   ") + session.CoreProgramFile);
        controls.RunButton->setText(runCaption(session.CoreProgramFile));
    } else {
        // The affiliated case leaves the session's file names as they were and only relabels the
        // window and the Run button.
        controls.RunButton->setText(QStringLiteral("Run Ruvu.exe"));
        controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara Ruvu.exe"));
        controls.RuvuItem->setEnabled(true);
        controls.RuvuItem->setChecked(true);
        controls.IndtItem->setChecked(false);
        controls.IndtItem->setEnabled(false);
        session.RuvuCase = 1;
    }
}

void backToChooser(Form1Controls &controls, Session &session)
{
    hidePaneControls(controls);

    controls.PrintItem->setEnabled(false);
    for (QPushButton *button :
         {controls.InputDataButton, controls.DenfDataButton, controls.DistributionButton,
          controls.CumfButton, controls.RunButton, controls.BiddingButton, controls.ResultButton})
        button->setEnabled(false);
    for (QMenu *menu :
         {controls.FileItem, controls.RunItem, controls.GraphicItem, controls.TextItem})
        setMenuEnabled(menu, false);

    controls.Image1->hide();
    controls.Text1->hide();
    controls.Saveitem->setEnabled(false);
    controls.SaveAsItem->setEnabled(false);
    controls.Picture1->hide();
    controls.Image2->hide();

    controls.ChooseFrame->show();
    controls.OkButton->show();
    controls.ExitButton->show();
    controls.choose[0]->show();
    controls.choose[1]->show();

    // Clearing the current name drops the open document without saving it or asking the user.
    session.CurrentFileName.clear();
    controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara   Choose another application"));

    // The opposite case is preselected: RuvuCase 0 checks choose[1], and 1 checks choose[0]. Both
    // radio buttons share ChooseFrame, so checking one unchecks the other.
    controls.choose[session.RuvuCase == 0 ? 1 : 0]->setChecked(true);
}

void closeView(Form1Controls &controls)
{
    hidePaneControls(controls);
    controls.Picture1->hide();
    controls.PrintItem->setEnabled(false);
    controls.Text1->hide();
    controls.Image1->show();
    controls.Image2->hide();
    controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara"));
    controls.SaveAsItem->setEnabled(false);
}
