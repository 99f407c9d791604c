#include "filelists.h"
#include "imagepropertyform.h"
#include "newfileform.h"
#include "newgraphwizard.h"
#include "openform.h"
#include "qtprogramstarter.h"
#include "scratchfolder.h"
#include "testconfig.h"
#include "world.h"
#include "checkdataform.h"
#include "recordingprinter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A new user's way through the program with the real windows: a graph data file written by
// hand from the "Graph Data Style" template, saved, drawn through the new graph wizard,
// restyled, saved as a bitmap, and that bitmap opened again.
TEST(Walkthrough, AGraphOfTheUsersOwnFromTemplateToPicture)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.isValid());
    QFile templateFile(QStringLiteral(LOTMARA_SAMPLE_DIR "/Graph.wiz"));
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
    const QByteArray skeleton = templateFile.readAll();
    ASSERT_TRUE(folder.write(QStringLiteral("Graph.wiz"), skeleton));

    World world;
    world.form.OkButton_Click(); // the independent case, names confirmed by the close box

    // File, New: "Graph Data Style" under a name of the user's own.
    world.form.NewFileItem->trigger();
    auto *newFile = world.form.findChild<NewFileForm *>();
    ASSERT_NE(newFile, nullptr);
    newFile->Filestyle[NewFileForm::GraphDataStyle]->click();
    newFile->FileNameBox->setText(QStringLiteral("mine.dat"));
    newFile->OkButton->click();
    EXPECT_EQ(world.form.Text1->toPlainText().toUtf8(), skeleton);
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara   mine.dat"));

    // The user fills the skeleton in and saves it under its name.
    const QByteArray graph = "G\n2, 0, 1, 0\n\"Supply\"\n3\n0 0\n1 .5\n2 1\nEND\n";
    world.form.Text1->setPlainText(QString::fromLatin1(graph));
    world.form.SaveGraphButton->click();
    EXPECT_EQ(folder.read(QStringLiteral("mine.dat")), graph);

    // Graphics, New Graphics: the wizard draws the file in force.
    world.form.NewGraphicsItem->trigger();
    auto *wizard = world.form.findChild<NewGraphWizard *>();
    ASSERT_NE(wizard, nullptr);
    wizard->OkButton->click();
    EXPECT_TRUE(wizard->isHidden());
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    mine.bmp"));
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("mine.bmp"));
    ASSERT_TRUE(world.form.Picture1->hasGraph());
    EXPECT_EQ(world.form.LineNamLabel[0]->text(), QStringLiteral("Supply"));

    // Restyle: the line in light red on a white background.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &properties = dynamic_cast<ImagePropertyForm &>(dialog);
        properties.ColorCombo[0]->setCurrentIndex(12);
        properties.List1->setCurrentIndex(15);
        properties.Command1->click();
    });
    world.form.GraphPropertyButton->click();
    EXPECT_EQ(world.graph.LineColor[0], 12);
    EXPECT_EQ(world.form.Picture1->image().pixelColor(2, 2), QColor(255, 255, 255));

    // Save writes the picture under the bitmap name; the data file stays as it was.
    world.form.SaveGraphButton->click();
    const QImage saved(folder.path(QStringLiteral("mine.bmp")), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), world.form.Picture1->image().size());
    EXPECT_EQ(folder.read(QStringLiteral("mine.dat")), graph);

    // File, Open: the bitmap as an image file.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &open = dynamic_cast<OpenForm &>(dialog);
        ASSERT_TRUE(open.File1->selectFile(QStringLiteral("mine.bmp")));
        EXPECT_TRUE(open.FileTypeOption[1]->isChecked());
        open.OkButton->click();
    });
    world.form.OpenItem->trigger();
    ASSERT_TRUE(world.form.Image2->isVisibleTo(&world.form));
    EXPECT_FALSE(world.form.Picture1->isVisibleTo(&world.form));
    EXPECT_EQ(world.form.Image2->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              world.form.Picture1->image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(world.form.windowTitle(),
              QStringLiteral("Lotmara    ") + folder.path(QStringLiteral("mine.bmp")));
    EXPECT_TRUE(world.prompts.messages.empty());
}

// The program as a new user starts it in the sample working folder, with the real solver
// started for real (without a display it runs without a terminal window).
struct SolverWorld
{
    SolverWorld()
        : starter(environmentWithoutDisplay())
        , platform {prompts, screen, programEnd, starter, printer}
        , form(session, graph, text, platform)
    {
        form.Form_Load();
    }

    static QProcessEnvironment environmentWithoutDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    FakePrompts prompts;
    FakeScreen screen {15360, 11520};
    FakeProgramEnd programEnd;
    QtProgramStarter starter;
    RecordingPrinter printer;
    Platform platform;
    Session session;
    GraphState graph;
    TextAppearance text;
    Form1 form;
};

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Waits (at most 30 seconds) until the solver has written its report; it writes the graph
// files before it renames the report into place.
bool waitForReport(const ScratchFolder &folder)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (QFileInfo::exists(folder.path(QStringLiteral("Ind.out"))))
            return true;
        QThread::msleep(20);
    }
    return false;
}

TEST(Walkthrough, TheSolverRunsAndItsResultsAreDrawnAndShown)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"Ind.dat", "Denf.dat", "Readme.txt"})
        ASSERT_TRUE(copyFile(QStringLiteral(LOTMARA_SAMPLE_DIR "/") + QLatin1String(name),
                             folder.path(QLatin1String(name))));
    ASSERT_TRUE(copyFile(QStringLiteral(NARVO_PROGRAM), folder.path(QStringLiteral("Narvo.exe"))));

    SolverWorld world;
    world.form.OkButton->click();
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara   Narvo.exe"));

    // Run, checking the input data first: the sample passes the check.
    world.prompts.modalActions.push_back(
            [](QDialog &dialog) { dynamic_cast<CheckDataForm &>(dialog).Command1->click(); });
    world.form.RunButton->click();
    ASSERT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(world.prompts.messages[0].text, QStringLiteral("Everything seems fine!"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara   Run Narvo.exe"));
    ASSERT_TRUE(world.form.DistributionButton->isEnabled());
    ASSERT_TRUE(waitForReport(folder));

    const std::pair<QPushButton *, const char *> draws[] = {
            {world.form.DistributionButton, "Density.bmp"},
            {world.form.CumfButton, "Cumu.bmp"},
            {world.form.BiddingButton, "Bidding.bmp"},
    };
    for (const auto &[button, picture] : draws) {
        SCOPED_TRACE(picture);
        button->click();
        EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    ") + QLatin1String(picture));
        EXPECT_TRUE(world.form.Picture1->hasGraph());
        EXPECT_EQ(world.graph.GraphError, 0);
        EXPECT_TRUE(world.form.LineNamLabel[0]->isVisibleTo(&world.form));
        EXPECT_TRUE(world.form.LineNamLabel[0]->text().startsWith(QStringLiteral("Group 1")));
    }

    world.form.ResultButton->click();
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.out"));
    EXPECT_TRUE(world.form.Text1->isVisibleTo(&world.form));
    EXPECT_FALSE(world.form.Text1->toPlainText().isEmpty());
    EXPECT_EQ(world.prompts.messages.size(), 1u);
}

} // namespace
