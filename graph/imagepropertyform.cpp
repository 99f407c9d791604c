#include "imagepropertyform.h"

#include "clickablelabel.h"
#include "drawgraph.h"
#include "graphstate.h"
#include "palette.h"
#include "prompts.h"
#include "setdisplaydefaults.h"
#include "twipsplacer.h"
#include "wholetext.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr float ClientWidth = 7110;
constexpr float ClientHeight = 5235;
constexpr float RowTops[6] = {1320, 1800, 2400, 3000, 3600, 4200};
constexpr float RowHeight = 315;

// Design bounds of the boxes of a row: left and width; every row shares them.
constexpr TwipsRect LineLabelColumn {240, 0, 1215, RowHeight};
constexpr TwipsRect ColorColumn {1680, 0, 1215, RowHeight};
constexpr TwipsRect ThickColumn {3120, 0, 1215, RowHeight};
constexpr TwipsRect StyleColumn {4440, 0, 1575, RowHeight};
constexpr TwipsRect VisibleColumn {6120, 0, 855, RowHeight};

TwipsRect inRow(TwipsRect column, int row)
{
    column.top = RowTops[row];
    return column;
}

// The items of each kind of box, in the order whose index is the setting.
QStringList thicknessItems()
{
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
}

QStringList styleItems()
{
    return {QStringLiteral("Solid Line"), QStringLiteral("Dash Line"), QStringLiteral("Dot Line"),
            QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot")};
}

QStringList visibleItems()
{
    return {QStringLiteral("Yes"), QStringLiteral("No")};
}

// The boxes only offer their items, so one of them is always selected and its index is a
// value of the setting. A stored value outside the list selects the nearest item.
void select(QComboBox &box, int value)
{
    box.setCurrentIndex(qBound(0, value, box.count() - 1));
}

qint16 selected(const QComboBox &box)
{
    return static_cast<qint16>(box.currentIndex());
}

} // namespace

ImagePropertyForm::ImagePropertyForm(GraphState &graph, Form1Controls &controls,
                                     Prompts &prompts, const TwipsPlacer &placer,
                                     QWidget *parent)
    : QDialog(parent)
    , m_graph(graph)
    , m_controls(controls)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("ImagePropertyForm"));
    setWindowTitle(QStringLiteral("Graph Property"));
    setFixedSize(placer.pixelsX(ClientWidth), placer.pixelsY(ClientHeight));

    auto label
        = [this, &placer](const QString &name, const QString &caption, const TwipsRect &bounds) {
              auto *control = placer.place(new QLabel(caption, this), name, bounds);
              control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
              return control;
          };
    auto box = [this, &placer](const QString &name, const TwipsRect &bounds) {
        return placer.place(new QComboBox(this), name, bounds);
    };

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Field"), {240, 360, 1335, 375});
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Color"), {1680, 360, 1215, 255});
    Label6 = label(QStringLiteral("Label6"),
                   QStringLiteral("Click on the line's name to change its name"),
                   {3120, 360, 3855, 495});
    Label6->setWordWrap(true);
    Backgroundlabel = label(QStringLiteral("Backgroundlabel"), QStringLiteral("Backgroud "),
                            {240, 840, 1215, 255});
    List1 = box(QStringLiteral("List1"), {1680, 840, 1215, 315});
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Thickness"), {3240, 960, 975, 255});
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Style"), {4440, 960, 1575, 255});
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("Visible"), {6240, 960, 615, 255});

    for (int i = 0; i < 6; ++i) {
        LineLabel[i] = new ClickableLabel(QStringLiteral(" "), this);
        LineLabel[i]->setObjectName(QStringLiteral("LineLabel%1").arg(i));
        placer.setBounds(*LineLabel[i], inRow(LineLabelColumn, i));
        ColorCombo[i] = box(QStringLiteral("ColorCombo%1").arg(i), inRow(ColorColumn, i));
        ThickCombo[i] = box(QStringLiteral("ThickCombo%1").arg(i), inRow(ThickColumn, i));
        StyleCombo[i] = box(QStringLiteral("StyleCombo%1").arg(i), inRow(StyleColumn, i));
        VisibleCombo[i] = box(QStringLiteral("VisibleCombo%1").arg(i), inRow(VisibleColumn, i));
        connect(LineLabel[i], &ClickableLabel::clicked, this, [this, i] { LineLabel_Click(i); });
    }

    auto button
        = [this, &placer](const QString &name, const QString &caption, const TwipsRect &bounds) {
              return placer.place(new QPushButton(caption, this), name, bounds);
          };
    Changeheader = button(QStringLiteral("Changeheader"), QStringLiteral("Change Title"),
                          {1440, 4680, 1095, 495});
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), {3000, 4680, 1215, 495});
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Cancel"),
                      {4680, 4680, 1215, 495});
    Command1->setDefault(true);
    connect(Changeheader, &QPushButton::clicked, this, &ImagePropertyForm::Changeheader_Click);
    connect(Command1, &QPushButton::clicked, this, &ImagePropertyForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ImagePropertyForm::Command2_Click);

    // Only one property dialog is loaded at a time.
    if (m_graph.propertyForm)
        unloadPropertyForm(m_graph);
    m_graph.propertyForm = this;
    Form_Load();
}

void ImagePropertyForm::Form_Load()
{
    List1->addItems(colorNames());
    for (int i = 0; i < 6; ++i) {
        ColorCombo[i]->addItems(colorNames());
        ThickCombo[i]->addItems(thicknessItems());
        StyleCombo[i]->addItems(styleItems());
        VisibleCombo[i]->addItems(visibleItems());
    }
    select(*List1, m_graph.BackgroundColorIndex);
    for (int i = 0; i < 6; ++i) {
        select(*ColorCombo[i], m_graph.LineColor[i]);
        select(*StyleCombo[i], m_graph.LineStyle[i]);
        select(*ThickCombo[i], m_graph.LineThickness[i]);
        select(*VisibleCombo[i], m_graph.LineVisible[i]);
        LineLabel[i]->setEnabled(m_graph.RowLabelEnabled[i] != 0);
        ColorCombo[i]->setVisible(m_graph.RowColorShown[i] != 0);
        StyleCombo[i]->setVisible(m_graph.RowStyleShown[i] != 0);
        VisibleCombo[i]->setVisible(m_graph.RowVisibleShown[i] != 0);
        ThickCombo[i]->setVisible(m_graph.RowThickShown[i] != 0);
        LineLabel[i]->setText(m_graph.RowName[i]);
    }
    // The boxes keep their design widths; their lists and tooltips show the whole names.
    showWholeItems(*List1);
    for (int i = 0; i < 6; ++i) {
        for (QComboBox *box : {ColorCombo[i], ThickCombo[i], StyleCombo[i], VisibleCombo[i]})
            showWholeItems(*box);
    }
    m_graph.PendingGraphTitle = m_graph.GraphTitle;
}

void ImagePropertyForm::Changeheader_Click()
{
    // The prompt quotes the title in force, not one typed earlier in this opening.
    QString title = m_graph.GraphTitle;
    if (title.trimmed().isEmpty())
        title = QStringLiteral("Empty");
    const QString answer = m_prompts.input(
            QStringLiteral("The current title is ") + title
                    + QStringLiteral(". If you want it to be empty, type 'Empty' in the box."),
            QStringLiteral("Change graph header"), title);
    if (!answer.isEmpty())
        m_graph.PendingGraphTitle = answer;
}

void ImagePropertyForm::LineLabel_Click(int Index)
{
    ClickableLabel &label = *LineLabel[Index];
    const QString previous = label.text();
    const QString answer = m_prompts.input(QStringLiteral("Change the line name from    ")
                                                   + m_graph.LineName[Index + 1]
                                                   + QStringLiteral("      to:"),
                                           QStringLiteral("Change the line's name"));
    label.setText(answer);
    if (label.text().isEmpty()) {
        label.setText(previous);
        return;
    }
    // Kept at once, even when the dialog is then cancelled; the graph shows it when it is
    // next drawn from memory.
    m_graph.LineName[Index + 1] = answer;
}

void ImagePropertyForm::Command1_Click()
{
    m_graph.GraphTitle = m_graph.PendingGraphTitle;
    if (m_graph.GraphTitle.toUpper() == QLatin1String("EMPTY"))
        m_graph.GraphTitle.clear();
    m_graph.BackgroundColorIndex = selected(*List1);
    // Every row is written, also those of absent lines, which keep what they showed.
    for (int i = 0; i < 6; ++i) {
        m_graph.LineColor[i] = selected(*ColorCombo[i]);
        m_graph.LineThickness[i] = selected(*ThickCombo[i]);
        m_graph.LineStyle[i] = selected(*StyleCombo[i]);
        m_graph.LineVisible[i] = selected(*VisibleCombo[i]);
    }
    unload();
    // Only a graph that was read is drawn again, also when its last drawing failed (a line
    // that could not be drawn may now be hidden). After a failed read the surface stays empty
    // under the name of the file that failed, and a picture drawn there now from older data
    // would be saved over that file.
    if (m_graph.GraphError == 0 || m_graph.drawingFailed)
        DrawGraph(m_graph, m_controls, m_prompts);
}

void ImagePropertyForm::Command2_Click()
{
    unload();
}

void ImagePropertyForm::done(int result)
{
    // Escape and the close box end here too: every way out unloads the dialog.
    QDialog::done(result);
    unload();
}

void ImagePropertyForm::unload()
{
    // A dialog that is no longer the loaded one has been unloaded already.
    if (m_graph.propertyForm == this)
        unloadPropertyForm(m_graph);
}

void showImagePropertyForm(GraphState &graph, Form1Controls &controls, Prompts &prompts,
                           const TwipsPlacer &placer, QWidget *parent)
{
    QPointer<ImagePropertyForm> form
            = new ImagePropertyForm(graph, controls, prompts, placer, parent);
    prompts.showModal(*form);
    // Closing unloads it, but its deletion waits for the event loop; it goes now instead.
    delete form.data();
}
