/*
 * Builds the file name confirmation dialog from twips design positions and writes each changed
 * name straight into the shared Session. The constructor stacks seven group boxes, each holding a
 * "Yes" and a "No" radio button. Every "No" is wired to one handler that prompts through Prompts
 * for the matching session name. askForName is the single path by which a name changes, and Ok
 * only accepts, so the session already holds every answer when a caller sees the result.
 */
#include "checkfilename.h"

#include "prompts.h"
#include "session.h"
#include "twipsplacer.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Design positions in twips: seven frames stacked, each with its question as the caption and
// "Yes" and "No" side by side, and the Ok button centred below them.
constexpr float ClientWidth = 4935;
constexpr float ClientHeight = 5835;
constexpr float FrameLeft = 120;
constexpr float FrameTop = 120;
// Frame k (counted from 0) has its top at 120 + 720·k, so the seventh frame starts at 4440 and
// ends at 5100, which leaves room for Ok at 5220.
constexpr float FrameStep = 720;
constexpr float FrameWidth = 4695;
constexpr float FrameHeight = 660;
// These bounds are relative to the group box, because each button is created with its box as
// parent, so the same two rectangles serve all seven frames.
constexpr TwipsRect YesBounds {360, 300, 1095, 255};
constexpr TwipsRect NoBounds {1800, 300, 1095, 255};
constexpr TwipsRect OkBounds {1860, 5220, 1215, 495};

// NameTitle is the caption of every input box; Option7 and Option9 ask with OpenPrompt, and every
// other "No" asks with UsePrompt.
constexpr QLatin1String NameTitle("Check File");
constexpr QLatin1String UsePrompt("Please input the file you want to use:");
constexpr QLatin1String OpenPrompt("Please input the file you want to open:");

} // namespace

CheckFileName::CheckFileName(Session &session, Prompts &prompts, const TwipsPlacer &placer,
                             QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CheckFileName"));
    setWindowTitle(QStringLiteral("Check File Name"));
    // The size is fixed in pixels converted from the twips design, so the user cannot resize the
    // window and the absolute layout stays as placed.
    setFixedSize(placer.pixelsX(ClientWidth), placer.pixelsY(ClientHeight));

    int row = 0;
    // row is captured by reference and advanced on each call, so frames land top to bottom in the
    // order the question calls below run.
    auto frame = [this, &placer, &row](const char *name, const char *question) {
        return placer.place(
            new QGroupBox(QString::fromLatin1(question), this), name,
            {FrameLeft, FrameTop + FrameStep * float(row++), FrameWidth, FrameHeight});
    };
    auto option = [&placer](QGroupBox *box, const char *name, const char *caption,
                            const TwipsRect &bounds) {
        return placer.place(new QRadioButton(QString::fromLatin1(caption), box), name, bounds);
    };
    // Every frame shows "Yes" first; the names of its two options are those of the dialog.
    auto question = [&](QGroupBox *&box, const char *name, const char *text, QRadioButton *&yes,
                        const char *yesName, QRadioButton *&no, const char *noName) {
        box = frame(name, text);
        yes = option(box, yesName, "Yes", YesBounds);
        no = option(box, noName, "No", NoBounds);
        // Yes starts selected, and radio buttons sharing a parent are auto-exclusive, so each box
        // always holds one answer.
        yes->setChecked(true);
    };
    question(Frame1, "Frame1", "Is the input data file ind.dat?", Option2, "Option2", Option1,
             "Option1");
    question(Frame2, "Frame2", "Is the denf data file Denf.dat?", Option4, "Option4", Option3,
             "Option3");
    // In Frame3 and Frame7 the lower-numbered option is "Yes", while in the other frames it is
    // "No", so the pairs cannot be matched by number alone.
    question(Frame3, "Frame3", "Is the output data file ind.out?", Option5, "Option5", Option6,
             "Option6");
    question(Frame4, "Frame4", "Is the density graph data file Density.dat?", Option8, "Option8",
             Option7, "Option7");
    question(Frame5, "Frame5", "Is the cumu graph data file  cumu.dat?", Option10, "Option10",
             Option9, "Option9");
    question(Frame6, "Frame6", "Is the bidding graph data file bidding.dat?", Option12,
             "Option12", Option11, "Option11");
    question(Frame7, "Frame7", "Is the core program file Narvo.exe?", Option13, "Option13",
             Option14, "Option14");

    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // As the default button, Ok is pressed by Enter anywhere in the dialog.
    Command1->setDefault(true);
    placer.setBounds(*Command1, OkBounds);

    // A "No" asks when it becomes selected; selecting it again needs a "Yes" in between.
    const std::pair<QRadioButton *, void (CheckFileName::*)()> noOptions[] = {
            {Option1, &CheckFileName::Option1_Click},   {Option3, &CheckFileName::Option3_Click},
            {Option6, &CheckFileName::Option6_Click},   {Option7, &CheckFileName::Option7_Click},
            {Option9, &CheckFileName::Option9_Click},   {Option11, &CheckFileName::Option11_Click},
            {Option14, &CheckFileName::Option14_Click},
    };
    for (const auto &[no, handler] : noOptions) {
        // Copied, not captured: clang 14, which builds the fuzz targets, cannot capture a binding.
        connect(no, &QRadioButton::toggled, this, [this, handler = handler](bool selected) {
            // toggled also fires with false when a "No" loses its selection, and this check limits
            // the prompt to the moment it becomes selected.
            if (selected)
                (this->*handler)();
        });
    }
    connect(Command1, &QPushButton::clicked, this, &CheckFileName::Command1_Click);
}

void CheckFileName::askForName(QLatin1String prompt, QString &name)
{
    // The current name is offered as the default text, and the answer is trimmed, so " my.exe "
    // becomes "my.exe". An empty or all-blank answer leaves the name unchanged.
    const QString answer = m_prompts.input(prompt, NameTitle, name).trimmed();
    if (!answer.isEmpty())
        name = answer;
}

void CheckFileName::Option1_Click()
{
    askForName(UsePrompt, m_session.InputDataFile);
}

void CheckFileName::Option3_Click()
{
    askForName(UsePrompt, m_session.DenfDataFile);
}

void CheckFileName::Option6_Click()
{
    askForName(UsePrompt, m_session.OutputDataFile);
}

void CheckFileName::Option7_Click()
{
    askForName(OpenPrompt, m_session.DensityGraphFile);
}

void CheckFileName::Option9_Click()
{
    askForName(OpenPrompt, m_session.CumuGraphFile);
}

void CheckFileName::Option11_Click()
{
    askForName(UsePrompt, m_session.BiddingGraphFile);
}

void CheckFileName::Option14_Click()
{
    askForName(UsePrompt, m_session.CoreProgramFile);
}

void CheckFileName::Command1_Click()
{
    // Only closes the dialog; the names were stored when each "No" was chosen, so accepting adds
    // nothing to the session.
    accept();
}
