#include "newgraphwizard.h"

#include "drawgraph.h"
#include "drawingsurface.h"
#include "form1controls.h"
#include "graphstate.h"
#include "graphsurface.h"
#include "readgraphfile.h"
#include "session.h"
#include "setdisplaydefaults.h"
#include "twipsplacer.h"
#include "wrappingradiobutton.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr float ClientWidth = 4680;
constexpr float ClientHeight = 3195;

} // namespace

QString wizardPictureName(const QString &graphFile)
{
    // Three characters, not three UTF-16 units: a character outside the basic plane is one.
    qsizetype keep = graphFile.size();
    for (int removed = 0; removed < 3 && keep > 0; ++removed) {
        --keep;
        if (keep > 0 && graphFile.at(keep).isLowSurrogate()
            && graphFile.at(keep - 1).isHighSurrogate())
            --keep;
    }
    return graphFile.first(keep) + QLatin1String("bmp");
}

NewGraphWizard::NewGraphWizard(Session &session, GraphState &graph, TextAppearance &text,
                               Form1Controls &controls, Prompts &prompts,
                               const TwipsPlacer &placer, Step1 step1, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_graph(graph)
    , m_text(text)
    , m_controls(controls)
    , m_prompts(prompts)
    , m_step1(std::move(step1))
{
    setObjectName(QStringLiteral("NewGraphWizard"));
    setWindowTitle(QStringLiteral("New Graphic Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(placer.pixelsX(ClientWidth), placer.pixelsY(ClientHeight));

    Step1Label = new QLabel(
            QStringLiteral("Step1: Prepare the input data. (Don't press Ok until step 1 is done.)"),
            this);
    placer.place(Step1Label, QStringLiteral("Step1Label"), {120, 120, 4215, 495});
    Step1Label->setWordWrap(true);
    Step1Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Option1 = new WrappingRadioButton(
            QStringLiteral("Choose an existing file (It will be shown in the text box. If the "
                           "text is changed, remember to save)"),
            this);
    placer.place(Option1, QStringLiteral("Option1"), {240, 600, 3975, 555});
    Option3 = new WrappingRadioButton(
            QStringLiteral("Create a new file. After edit using the specific format, save it "
                           "and go to step2. "),
            this);
    placer.place(Option3, QStringLiteral("Option3"), {240, 1320, 4095, 555});
    // One group, in which neither option is selected until the user picks one.
    m_options = new QButtonGroup(this);
    m_options->addButton(Option1);
    m_options->addButton(Option3);
    m_options->setExclusive(true);

    Step2Label = new QLabel(QStringLiteral("Step2: Click Ok to draw the graph"), this);
    placer.place(Step2Label, QStringLiteral("Step2Label"), {120, 2160, 4335, 255});
    Step2Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OkButton = new QPushButton(QStringLiteral("&Ok"), this);
    placer.place(OkButton, QStringLiteral("OkButton"), {120, 2640, 1215, 495});
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    placer.place(CancelButton, QStringLiteral("CancelButton"), {3360, 2640, 1215, 495});

    // A click opens the step's dialog each time, also on the option already selected, so a
    // dialog that was cancelled can be opened again.
    connect(Option1, &QRadioButton::clicked, this, &NewGraphWizard::Option1_Click);
    connect(Option3, &QRadioButton::clicked, this, &NewGraphWizard::Option3_Click);
    connect(OkButton, &QPushButton::clicked, this, &NewGraphWizard::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &NewGraphWizard::CancelButton_Click);
}

void NewGraphWizard::Option1_Click()
{
    if (m_step1.openFile)
        m_step1.openFile();
}

void NewGraphWizard::Option3_Click()
{
    if (m_step1.newGraphDataFile)
        m_step1.newGraphDataFile();
}

void NewGraphWizard::OkButton_Click()
{
    // A wizard graph always starts from the default appearance, whatever an earlier graph had.
    SetDisplayDefaults(m_graph, m_text, *m_controls.Text1);
    hideLegend(m_controls);
    m_controls.Image1->hide();
    m_controls.Image2->hide();
    m_controls.Text1->hide();
    m_controls.PrintItem->setEnabled(true);
    m_controls.SaveAsItem->setEnabled(true);
    m_controls.Picture1->show();
    m_controls.surface->clear();

    // The file in force is read as it stands on disk; the reader says what is wrong with it,
    // and the wizard stays open for another try.
    ReadGraphFile(m_session.CurrentFileName, m_graph, m_prompts);
    if (m_graph.GraphError != 0)
        return;

    m_graph.GraphTitle.clear();
    DrawGraph(m_graph, m_controls, m_prompts);
    m_session.CurrentFileName = wizardPictureName(m_session.CurrentFileName);
    m_controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara    ")
                                          + m_session.CurrentFileName);
    m_controls.SaveGraphButton->show();
    m_controls.remembersavelabel->hide();
    m_controls.GraphPropertyItem->setEnabled(true);
    m_controls.GraphPropertyButton->show();
    close();
}

void NewGraphWizard::CancelButton_Click()
{
    close();
}
