/*
 * Dialog that starts a new document. The user picks one of seven styles and types a name. OK first
 * reads the style's template file, if it has one, and only then changes the main window. It then
 * fills or clears the text pane, or calls the graph wizard callback, updates the menu items and
 * buttons, and sets the title. The styles table, indexed by style number, supplies each radio
 * option's caption, template name and design bounds.
 */
#include "newfileform.h"

#include "filelookup.h"
#include "form1controls.h"
#include "graphsurface.h"
#include "numbertext.h"
#include "prompts.h"
#include "session.h"
#include "twipsplacer.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace {

constexpr QLatin1String Title("New File");
constexpr float OptionsRight = 2265; // just inside the right edge of the frame of options

// One row per radio option. An empty template name means OK reads no file for that style.
struct Style
{
    const char *caption;
    const char *templateFile; // looked up in the current folder
    TwipsRect bounds;
};

// Indexed by style number. Row 5 is placed below row 6 (y 2760 against 2400), which is why the
// constructor creates 6 before 5.
constexpr std::array<Style, NewFileForm::StyleCount> styles = {{
        {"Empty Text File", "", {480, 360, 1575, 375}},
        {"Indt.dat Style", "indt.wiz", {480, 840, 1335, 375}},
        {"Indt Denf.dat Style", "denf.wiz", {480, 1080, 1695, 495}},
        {"Ruvu.dat Style", "ruvu.wiz", {480, 1440, 1215, 495}},
        {"Ruvu Denf.dat Style", "afildenf.wiz", {480, 1800, 1575, 495}},
        {"New Graph Wizard", "", {480, 2760, 1695, 255}},
        {"Graph Data Style", "Graph.wiz", {480, 2400, 1575, 375}},
}};

} // namespace

NewFileForm::NewFileForm(Form1Controls &controls, Session &session, Prompts &prompts,
                         const TwipsPlacer &placer, std::function<void()> showGraphWizard,
                         QWidget *parent)
    : QDialog(parent)
    , m_controls(controls)
    , m_session(session)
    , m_prompts(prompts)
    , m_showGraphWizard(std::move(showGraphWizard))
{
    setObjectName(QStringLiteral("NewFileForm"));
    setWindowTitle(Title);
    // The dialog's fixed size and every control's place are given in twips and turned into pixels
    // by the placer.
    setFixedSize(placer.pixelsX(5055), placer.pixelsY(3270));

    // Every control is placed on the dialog at its design position; the frames are drawn
    // below the controls they surround.
    auto frame = [this, &placer](const char *caption, const char *name, const TwipsRect &bounds) {
        return placer.place(new QGroupBox(QString::fromLatin1(caption), this),
                            QString::fromLatin1(name), bounds);
    };
    auto rule = [this, &placer](int index, const TwipsRect &bounds) {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // rule(1) is the upper line (y 720) and rule(0) the lower one (y 2280): the index names
        // the line, not its order on the dialog.
        DivideFrame[std::size_t(index)]
            = placer.place(line, QStringLiteral("DivideFrame%1").arg(index), bounds);
    };

    ChooseFrame = frame("Choose From", "ChooseFrame", {360, 120, 1935, 3015});
    NameFrame = frame("Input a file name", "NameFrame", {2520, 120, 2295, 1215});
    DecisionFrame = frame("Push me", "DecisionFrame", {2520, 1440, 2295, 1335});
    rule(1, {360, 720, 1935, 15});
    rule(0, {360, 2280, 1935, 15});
    // Created in the order of the dialog's tab stops, top to bottom.
    for (const int style : {0, 1, 2, 3, 4, 6, 5}) {
        const Style &row = styles[std::size_t(style)];
        Filestyle[std::size_t(style)]
            = placer.place(new QRadioButton(QString::fromLatin1(row.caption), this),
                           QStringLiteral("Filestyle%1").arg(style), row.bounds);
    }
    // The design widths are those of a narrower font: an option too narrow for its caption
    // is widened, as far as the inside of its frame.
    for (QRadioButton *option : Filestyle) {
        // widest is the room from the option's left edge to just inside the frame. An option is
        // only ever widened, never shrunk, and never beyond that room: width 100, hint 140 and
        // room 120 give 120.
        const int widest = placer.pixelsX(OptionsRight) - option->x();
        if (option->sizeHint().width() > option->width())
            option->resize(std::max(option->width(), std::min(widest, option->sizeHint().width())),
                           option->height());
    }
    FileNameBox
        = placer.place(new QLineEdit(this), QStringLiteral("FileNameBox"), {2880, 600, 1695, 375});
    OkButton = placer.place(new QPushButton(QStringLiteral("&OK"), this),
                            QStringLiteral("OkButton"), {2640, 1920, 855, 495});
    CancelButton = placer.place(new QPushButton(QStringLiteral("&Cancel"), this),
                                QStringLiteral("CancelButton"), {3840, 1920, 855, 495});
    OkButton->setDefault(true);
    Filestyle[EmptyTextStyle]->setChecked(true);
    FileNameBox->setFocus();

    // The toggled handlers are connected after the initial check, so Filestyle_Click does not run
    // for it and the name fields start out visible.
    for (int style = 0; style < StyleCount; ++style) {
        connect(Filestyle[std::size_t(style)], &QRadioButton::toggled, this,
                [this, style](bool selected) {
                    if (selected)
                        Filestyle_Click(style);
                });
    }
    connect(OkButton, &QPushButton::clicked, this, &NewFileForm::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &NewFileForm::CancelButton_Click);
}

QString NewFileForm::templateFile(int style)
{
    // An index out of range gives an empty name, the same as a style without a template.
    if (style < 0 || style >= StyleCount)
        return {};
    return QString::fromLatin1(styles[std::size_t(style)].templateFile);
}

void NewFileForm::selectStyle(int style)
{
    if (style >= 0 && style < StyleCount)
        Filestyle[std::size_t(style)]->setChecked(true);
}

int NewFileForm::selectedStyle() const
{
    for (int style = 0; style < StyleCount; ++style) {
        if (Filestyle[std::size_t(style)]->isChecked())
            return style;
    }
    // Falls back to the empty text style when no option is checked.
    return EmptyTextStyle;
}

void NewFileForm::Filestyle_Click(int Index)
{
    // The graph wizard style takes no name here, so the name frame and box are hidden for it.
    const bool named = Index != GraphWizardStyle;
    NameFrame->setVisible(named);
    FileNameBox->setVisible(named);
}

void NewFileForm::OkButton_Click()
{
    const int style = selectedStyle();
    // Kept so that a template that cannot be read can put the name in force back.
    const QString previousName = m_session.CurrentFileName;
    // A name of blanks only names no file anyone could find again: it counts as no name.
    QString name = FileNameBox->text();
    if (name.trimmed().isEmpty())
        name.clear();
    m_session.CurrentFileName = name;
    // Only the graph wizard style may go ahead without a name.
    if (m_session.CurrentFileName.isEmpty() && style != GraphWizardStyle) {
        m_prompts.message(QStringLiteral("Please Input a File Name!"), Title,
                          MessageIcon::Exclamation);
        return;
    }

    // The template is read before anything changes, so that a missing one leaves the window,
    // the text and the name in force as they were.
    QByteArray templateBytes;
    const QString templateName = templateFile(style);
    if (!templateName.isEmpty()) {
        const TextPane::LoadResult result =
                TextPane::readFile(findFileIgnoringCase(templateName), templateBytes);
        if (!result.loaded()) {
            m_session.CurrentFileName = previousName;
            m_prompts.message(QStringLiteral("The template ") + templateName
                                      + QStringLiteral(" could not be read! File Error")
                                      + numberText(result.error),
                              Title, MessageIcon::Exclamation);
            return;
        }
    }

    m_controls.SaveGraphButton->show();
    m_controls.GraphPropertyItem->setEnabled(false);
    m_controls.GraphPropertyButton->hide();
    hideLegend(m_controls);
    m_controls.SizeItem->setEnabled(true);

    if (style == EmptyTextStyle) {
        // The empty style starts the pane with no text rather than with a template.
        m_controls.Text1->clearDocument();
        m_controls.Text1->show();
    } else if (style == GraphWizardStyle) {
        // The wizard callback may be empty, in which case this style only updates the window.
        if (m_showGraphWizard)
            m_showGraphWizard();
    } else {
        m_controls.Text1->show();
        // The template's text is a new document: Save writes it under the typed name and
        // never back to the template.
        m_controls.Text1->setFileBytes(templateBytes);
    }

    if (style != GraphWizardStyle) {
        m_controls.SaveGraphButton->show();
        m_controls.remembersavelabel->show();
    }
    // Hiding the picture and graph views keeps them from counting as the document in force
    // afterwards.
    m_controls.Image2->hide();
    m_controls.Picture1->hide();
    // For the graph wizard with no name, the title shows only the program's name.
    m_controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara   ")
                                          + m_session.CurrentFileName);
    m_controls.Saveitem->setEnabled(true);
    m_controls.SaveAsItem->setEnabled(true);
    m_controls.PrintItem->setEnabled(true);
    close();
}

void NewFileForm::CancelButton_Click()
{
    close();
}
