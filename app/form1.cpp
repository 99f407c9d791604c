/*
 * Implements the main window. It creates every control and menu item and places each one at design
 * bounds looked up by its object name. It then wires each button and item to a handler, and most
 * handlers forward to a free command function with the shared Session, GraphState, TextAppearance
 * and Platform. Form_Load sets the start state and calls Rescale, which sizes the window to the
 * whole screen and applies Form1Layout's steps by name. followFrame corrects that size once the
 * window manager's frame is known. Object names serve as layout keys, so they must match the names
 * Form1Layout uses.
 */
#include "form1.h"

#include "aboutform.h"
#include "caseselection.h"
#include "copycommand.h"
#include "datafileviews.h"
#include "drawcommands.h"
#include "form1layout.h"
#include "graphstate.h"
#include "graphsurface.h"
#include "imagepropertyform.h"
#include "newfileform.h"
#include "newgraphwizard.h"
#include "openform.h"
#include "plainlabel.h"
#include "platform.h"
#include "printcommand.h"
#include "programend.h"
#include "prompts.h"
#include "runcommands.h"
#include "savecommands.h"
#include "screen.h"
#include "session.h"
#include "setdisplaydefaults.h"
#include "textappearance.h"
#include "textappearancecommands.h"
#include "textfbcolor.h"
#include "textpane.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

// The caller names and places the returned line; shape is QFrame::HLine or QFrame::VLine.
QFrame *separatorLine(QWidget *parent, QFrame::Shape shape)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

Form1::Form1(Session &session, GraphState &graph, TextAppearance &text, Platform &platform,
             QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_graph(graph)
    , m_text(text)
    , m_platform(platform)
    , m_placer(platform.screen)
{
    // The command functions receive this window as their controls and set the caption through
    // mainWindow, so it must point here before any command runs.
    mainWindow = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Welcom Lotmara"));
    // The window takes its design size before any child is placed inside it.
    m_placer.setWidth(*this, Form1Layout::DesignWidth);
    m_placer.setHeight(*this, Form1Layout::DesignHeight);
    // connectCommands uses the pointers set by both creators, so it must run after them.
    createControls();
    createMenus();
    connectCommands();
}

Form1::~Form1() = default;

template<class Control>
Control *Form1::place(Control *control, const QString &name)
{
    // The name both selects the control's design bounds and is passed to place together with the
    // control.
    return m_placer.place(control, name, Form1Layout::designBounds(name));
}

void Form1::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // Each button is a child of the central widget. The enabled flag sets its state before
    // Form_Load or confirmCase changes it.
    auto button = [this, client](const char *name, const char *caption, bool enabled) {
        auto *control = place(new QPushButton(QString::fromLatin1(caption), client),
                              QString::fromLatin1(name));
        control->setEnabled(enabled);
        return control;
    };
    // The workflow buttons start disabled; confirmCase enables the data and Run buttons once a
    // case is chosen.
    InputDataButton = button("InputDataButton", "View/Edit Input Data", false);
    DenfDataButton = button("DenfDataButton", "View/Edit Denf Data", false);
    RunButton = button("RunButton", "Run", false);
    DistributionButton = button("DistributionButton", "Draw Density Functions", false);
    CumfButton = button("CumfButton", "Draw Cumulative Functions", false);
    BiddingButton = button("BiddingButton", "Draw Bidding Functions", false);
    ResultButton = button("ResultButton", "View Result", false);
    AnotherButton = button("AnotherButton", "Run Another Application", true);
    ExitButton1 = button("ExitButton1", "Exit", true);

    Text1 = place(new TextPane(client), QStringLiteral("Text1"));
    Text1->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Picture1 = place(new GraphSurface(client), QStringLiteral("Picture1"));
    // surface refers to the same widget as Picture1, so a drawing command may reach the graph
    // through either name.
    surface = Picture1;

    Image1 = place(new QLabel(client), QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/lotmara/images/image1.bmp")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2 = place(new QLabel(client), QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The two pictures lie beneath the text pane and the graph surface: the commands that show
    // a pane leave the start picture as it is, and the pane covers it.
    Image2->lower();
    // Image1 is lowered last, which puts it at the bottom of the stack, beneath Image2 as well.
    Image1->lower();

    remembersavelabel = place(
            new QLabel(QStringLiteral(
                               "Please remember to save! You will not be reminded when you close it!"),
                       client),
            QStringLiteral("remembersavelabel"));
    remembersavelabel->setWordWrap(true);

    GraphPropertyButton = button("GraphPropertyButton", "Change Graph Property", true);
    SaveGraphButton = button("SaveGraphButton", "Save", true);

    // There is one colour swatch and one name label for each of six graph lines. The swatches are
    // read-only and take no focus, so they only display colours.
    for (int i = 0; i < 6; ++i) {
        TextColor[i] = place(new QLineEdit(client), QStringLiteral("TextColor%1").arg(i));
        TextColor[i]->setReadOnly(true);
        TextColor[i]->setFocusPolicy(Qt::NoFocus);
        // The line names come from the graph data file.
        LineNamLabel[i] = place(new PlainLabel(client), QStringLiteral("LineNamLabel%1").arg(i));
    }

    ChooseFrame = place(new QGroupBox(QStringLiteral("Choose from"), client),
                        QStringLiteral("ChooseFrame"));
    // The read-me view may show the text pane before a case is chosen; the chooser stays on
    // top of it, and a group box paints no background of its own.
    ChooseFrame->setAutoFillBackground(true);
    // The two radio buttons are children of the group box, which makes them exclusive of each
    // other.
    choose[0] = place(new QRadioButton(QStringLiteral("Independent Value Case"), ChooseFrame),
                      QStringLiteral("choose0"));
    choose[1] = place(new QRadioButton(QStringLiteral("Afilliated Value Case"), ChooseFrame),
                      QStringLiteral("choose1"));
    // The independent case is preselected on the first start.
    choose[0]->setChecked(true);
    // OK and Exit are children of the central widget, not of the group box, so they can be hidden
    // on their own.
    OkButton = button("OkButton", "&Ok", true);
    ExitButton = button("ExitButton", "&Exit", true);

    UpFrame = place(separatorLine(client, QFrame::HLine), QStringLiteral("UpFrame"));
    Frame1 = place(separatorLine(client, QFrame::VLine), QStringLiteral("Frame1"));
    Frame2 = place(separatorLine(client, QFrame::HLine), QStringLiteral("Frame2"));
    Frame3 = place(separatorLine(client, QFrame::HLine), QStringLiteral("Frame3"));
    Frame4 = place(separatorLine(client, QFrame::HLine), QStringLiteral("Frame4"));
}

QMenu *Form1::addMenu(QMenu *parent, const char *name, const char *caption)
{
    const QString title = QString::fromLatin1(caption);
    // A null parent adds a top-level menu to the menu bar; otherwise the menu becomes a submenu of
    // parent.
    QMenu *menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and the action that opens it carry the same name, so a lookup by name finds either
    // one.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction *Form1::addItem(QMenu *menu, const char *name, const char *caption)
{
    QAction *item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

void Form1::createMenus()
{
    FileItem = addMenu(nullptr, "FileItem", "&File");
    OpenItem = addItem(FileItem, "OpenItem", "&Open");
    NewFileItem = addItem(FileItem, "NewFileItem", "&New");
    FileItem->addSeparator();
    Saveitem = addItem(FileItem, "Saveitem", "&Save");
    SaveAsItem = addItem(FileItem, "SaveAsItem", "Save &As...");
    CloseFileItem = addItem(FileItem, "CloseFileItem", "&Close");
    FileItem->addSeparator();
    PrintItem = addItem(FileItem, "PrintItem", "&Print");
    FileItem->addSeparator();
    ExitItem = addItem(FileItem, "ExitItem", "&Exit");

    RunItem = addMenu(nullptr, "RunItem", "&Run");
    // The two run items are checkable so that their marks can show the confirmed case; confirmCase
    // sets the marks.
    IndtItem = addItem(RunItem, "IndtItem", "Run &Pilu.Exe");
    RuvuItem = addItem(RunItem, "RuvuItem", "Run &Ruvu.Exe");
    IndtItem->setCheckable(true);
    RuvuItem->setCheckable(true);
    RunItem->addSeparator();
    MslItem = addItem(RunItem, "MslItem", "&Msl ind.For or Ruvu.For");
    ChangeExeItem = addItem(RunItem, "ChangeExeItem", "&Change Application");

    TextItem = addMenu(nullptr, "TextItem", "&Text");
    InputdataItem = addItem(TextItem, "InputdataItem", "&Input data");
    DenfDataItem = addItem(TextItem, "DenfDataItem", "&Denf Data");
    ResultDataItem = addItem(TextItem, "ResultDataItem", "&Result Data");
    TextItem->addSeparator();
    OpenfileItem = addItem(TextItem, "OpenfileItem", "&Open A Text File");
    NewTextFileItem = addItem(TextItem, "NewTextFileItem", "&New Text File");
    TextItem->addSeparator();
    TextFontColor = addItem(TextItem, "TextFontColor", "Text &Color");
    SizeItem = addItem(TextItem, "SizeItem", "Text &Size");
    TextFontItem = addMenu(TextItem, "TextFontItem", "Text &Font Name");
    FontArialItem = addItem(TextFontItem, "FontArialItem", "Arial");
    FontComicItem = addItem(TextFontItem, "FontComicItem", "Comic Sans MS");
    FontCourierItem = addItem(TextFontItem, "FontCourierItem", "Courier New");
    FontMsItem = addItem(TextFontItem, "FontMsItem", "MS Sans Serif");
    FontTimesItem = addItem(TextFontItem, "FontTimesItem", "Times New Roman");
    FontStyleItem = addMenu(TextItem, "FontStyleItem", "&Text Font Style");
    StyleRegularItem = addItem(FontStyleItem, "StyleRegularItem", "Regular");
    StyleItalicItem = addItem(FontStyleItem, "StyleItalicItem", "Italic");
    StyleBoldItem = addItem(FontStyleItem, "StyleBoldItem", "Bold");
    StyleBoldItalicItem = addItem(FontStyleItem, "StyleBoldItalicItem", "Bold Italic");

    GraphicItem = addMenu(nullptr, "GraphicItem", "&Graphics");
    DensityItem = addItem(GraphicItem, "DensityItem", "&Density Functions");
    CumfItem = addItem(GraphicItem, "CumfItem", "&Cumu Function");
    BidItem = addItem(GraphicItem, "BidItem", "&Bidding Functions");
    GraphicItem->addSeparator();
    LoadItem = addItem(GraphicItem, "LoadItem", "&Load Exiting Graphics...");
    NewGraphicsItem = addItem(GraphicItem, "NewGraphicsItem", "&New Graphics");
    GraphicItem->addSeparator();
    GraphPropertyItem = addItem(GraphicItem, "GraphPropertyItem", "&Graph Property");

    HelpItem = addMenu(nullptr, "HelpItem", "&Help");
    ReadMeItem = addItem(HelpItem, "ReadMeItem", "&Read Me");
    HelpItem->addSeparator();
    AboutItem = addItem(HelpItem, "AboutItem", "&About");

    // The shortcuts people expect, beside the access keys. A shortcut acts only while its
    // item can be chosen from the menu.
    const std::pair<QAction *, const char *> shortcuts[] = {
        {NewFileItem, "Ctrl+N"},      {OpenItem, "Ctrl+O"},      {Saveitem, "Ctrl+S"},
        {SaveAsItem, "Ctrl+Shift+S"}, {CloseFileItem, "Ctrl+W"}, {PrintItem, "Ctrl+P"},
        {ExitItem, "Ctrl+Q"},         {ReadMeItem, "F1"},
    };
    // Each key string is parsed by QKeySequence in its portable form.
    for (const auto &[item, keys] : shortcuts)
        item->setShortcut(QKeySequence(QString::fromLatin1(keys)));

    // Ctrl+C copies the graph or the picture shown; the text pane keeps its own.
    auto *copyItem = new QAction(this);
    copyItem->setObjectName(QStringLiteral("CopyShortcut"));
    copyItem->setShortcut(QKeySequence::Copy);
    // Added to the window rather than to a menu, the copy shortcut has no menu entry and acts
    // while the window is active.
    addAction(copyItem);
    connect(copyItem, &QAction::triggered, this, [this] { copyDocument(*this); });
}

void Form1::connectCommands()
{
    connect(OkButton, &QPushButton::clicked, this, &Form1::OkButton_Click);
    connect(AnotherButton, &QPushButton::clicked, this, &Form1::AnotherButton_Click);
    connect(ChangeExeItem, &QAction::triggered, this, &Form1::ChangeExeItem_Click);
    connect(CloseFileItem, &QAction::triggered, this, &Form1::CloseFileItem_Click);
    connect(InputDataButton, &QPushButton::clicked, this, &Form1::InputDataButton_Click);
    connect(DenfDataButton, &QPushButton::clicked, this, &Form1::DenfDataButton_Click);
    connect(ResultButton, &QPushButton::clicked, this, &Form1::ResultButton_Click);
    connect(InputdataItem, &QAction::triggered, this, &Form1::InputdataItem_Click);
    connect(DenfDataItem, &QAction::triggered, this, &Form1::DenfDataItem_Click);
    connect(ResultDataItem, &QAction::triggered, this, &Form1::ResultDataItem_Click);
    connect(ReadMeItem, &QAction::triggered, this, &Form1::ReadMeItem_Click);
    connect(ExitButton, &QPushButton::clicked, this, &Form1::ExitButton_Click);
    connect(ExitButton1, &QPushButton::clicked, this, &Form1::ExitButton1_Click);
    connect(ExitItem, &QAction::triggered, this, &Form1::ExitItem_Click);
    connect(AboutItem, &QAction::triggered, this, &Form1::AboutItem_Click);
    connect(RunButton, &QPushButton::clicked, this, &Form1::RunButton_Click);
    // The two run items are checked to show the case that was confirmed. A checkable item
    // flips its mark each time it is used, so the mark goes back before the run starts.
    for (auto [item, handler] : {std::pair {IndtItem, &Form1::IndtItem_Click},
                                 std::pair {RuvuItem, &Form1::RuvuItem_Click}}) {
        // triggered passes the mark the item now has, and setting its opposite restores the
        // previous mark. For example, a checked IndtItem gives checked false, and setChecked(true)
        // puts the mark back before the run handler is called through its member pointer.
        connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
            item->setChecked(!checked);
            (this->*handler)();
        });
    }
    connect(MslItem, &QAction::triggered, this, &Form1::MslItem_Click);
    connect(DistributionButton, &QPushButton::clicked, this, &Form1::DistributionButton_Click);
    connect(CumfButton, &QPushButton::clicked, this, &Form1::CumfButton_Click);
    connect(BiddingButton, &QPushButton::clicked, this, &Form1::BiddingButton_Click);
    // The Graphics menu items share their handlers with the three draw buttons.
    connect(DensityItem, &QAction::triggered, this, &Form1::DistributionButton_Click);
    connect(CumfItem, &QAction::triggered, this, &Form1::CumfButton_Click);
    connect(BidItem, &QAction::triggered, this, &Form1::BiddingButton_Click);
    connect(GraphPropertyButton, &QPushButton::clicked, this, &Form1::GraphPropertyButton_Click);
    connect(GraphPropertyItem, &QAction::triggered, this, &Form1::GraphPropertyItem_Click);
    connect(NewGraphicsItem, &QAction::triggered, this, &Form1::NewGraphicsItem_Click);
    connect(TextFontColor, &QAction::triggered, this, &Form1::TextFontColor_Click);
    connect(SizeItem, &QAction::triggered, this, &Form1::SizeItem_Click);
    connect(FontArialItem, &QAction::triggered, this, &Form1::FontArialItem_Click);
    connect(FontComicItem, &QAction::triggered, this, &Form1::FontComicItem_Click);
    connect(FontCourierItem, &QAction::triggered, this, &Form1::FontCourierItem_Click);
    connect(FontMsItem, &QAction::triggered, this, &Form1::FontMsItem_Click);
    connect(FontTimesItem, &QAction::triggered, this, &Form1::FontTimesItem_Click);
    connect(StyleRegularItem, &QAction::triggered, this, &Form1::StyleRegularItem_Click);
    connect(StyleItalicItem, &QAction::triggered, this, &Form1::StyleItalicItem_Click);
    connect(StyleBoldItem, &QAction::triggered, this, &Form1::StyleBoldItem_Click);
    connect(StyleBoldItalicItem, &QAction::triggered, this, &Form1::StyleBoldItalicItem_Click);
    connect(PrintItem, &QAction::triggered, this, &Form1::PrintItem_Click);
    connect(OpenItem, &QAction::triggered, this, &Form1::OpenItem_Click);
    connect(OpenfileItem, &QAction::triggered, this, &Form1::OpenfileItem_Click);
    connect(LoadItem, &QAction::triggered, this, &Form1::LoadItem_Click);
    connect(NewFileItem, &QAction::triggered, this, &Form1::NewFileItem_Click);
    connect(NewTextFileItem, &QAction::triggered, this, &Form1::NewTextFileItem_Click);
    connect(Saveitem, &QAction::triggered, this, &Form1::Saveitem_Click);
    connect(SaveGraphButton, &QPushButton::clicked, this, &Form1::SaveGraphButton_Click);
    connect(SaveAsItem, &QAction::triggered, this, &Form1::SaveAsItem_Click);
}

void Form1::Form_Load()
{
    // The two indices select the text foreground and background colours that applyTextColors
    // applies to the pane.
    m_text.TextForeColorIndex = 0;
    m_text.TextBackColorIndex = 15;
    applyTextColors(*Text1, m_text);
    // Display defaults are set after the colours are applied to the pane.
    SetDisplayDefaults(m_graph, m_text, *Text1);
    hideLegend(*this);
    Picture1->hide();
    m_session.CurrentFileName.clear();
    Text1->hide();
    remembersavelabel->hide();
    // Rescale runs before the window is framed, so it lays out with no frame margins; followFrame
    // corrects the size later.
    Rescale();
    SaveGraphButton->hide();
    GraphPropertyButton->hide();
    GraphPropertyItem->setEnabled(false);
    Saveitem->setEnabled(false);
    SaveAsItem->setEnabled(false);
    PrintItem->setEnabled(false);
    // The four menus stay disabled until confirmCase enables them, and SizeItem is enabled again
    // after the loop.
    for (QMenu *menu : {FileItem, RunItem, TextItem, GraphicItem})
        setMenuEnabled(menu, false);
    SizeItem->setEnabled(true);
    // Image1 stays hidden until a case is confirmed; confirmCase and closeView show it.
    Image1->hide();
    Picture1->hide();
}

QMargins Form1::frameMargins() const
{
    // geometry is the inside of the window, and frameGeometry includes the border and caption. For
    // example, a frame from (100,50) to (1109,849) around an inside from (108,80) to (1101,841)
    // gives margins of 8, 30, 8 and 8.
    const QRect inside = geometry();
    const QRect frame = frameGeometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

void Form1::fitFrame()
{
    const QMargins frame = frameMargins();
    // The pixel margins are converted to twips and taken from the whole-window size. For example,
    // a width of 19200 twips with 8 + 8 pixel margins at 15 twips per pixel leaves an inside width
    // of 18960.
    m_placer.setWidth(*this,
                      m_frameSize.width()
                          - float(frame.left() + frame.right()) * m_placer.twipsPerPixelX());
    m_placer.setHeight(*this,
                       m_frameSize.height()
                           - float(frame.top() + frame.bottom()) * m_placer.twipsPerPixelY());
}

void Form1::followFrame()
{
    // The window manager frames the window after it is shown; once the frame is known the
    // inside gives way to it, so that the whole window still takes the screen. Later
    // changes of the size are the user's own.
    if (!m_fittingFrame || frameMargins().isNull())
        return;
    // The flag is cleared before fitFrame, because its resize re-enters followFrame through
    // resizeEvent, and that call must return at once.
    m_fittingFrame = false;
    // The window is refit only if its outer size in pixels differs from the screen size that
    // Rescale recorded.
    if (frameGeometry().size()
        != QSize(m_placer.pixelsX(m_frameSize.width()), m_placer.pixelsY(m_frameSize.height())))
        fitFrame();
}

void Form1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The frame may first become known on either a move or a resize, so both events check for it.
    followFrame();
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A resize made by fitFrame itself finds the flag already cleared.
    followFrame();
}

void Form1::Rescale()
{
    // The design size is the whole window's, frame and caption included: the frame takes the
    // part of the screen that windows may have (a desktop panel keeps its own), and the
    // controls are laid out in the inside that remains. Until the window manager has framed
    // the window, the frame counts as none.
    m_frameSize = QSizeF(m_platform.screen.widthTwips(), m_platform.screen.heightTwips());
    // The flag is armed before fitFrame, so that the first framed move or resize fits the window
    // once more.
    m_fittingFrame = true;
    fitFrame();
    // The margins are added back so that the layout steps see the whole-window size, the same size
    // the design bounds assume.
    const QMargins frame = frameMargins();
    TwipsRect stretched = m_placer.bounds(*this);
    stretched.width += float(frame.left() + frame.right()) * m_placer.twipsPerPixelX();
    stretched.height += float(frame.top() + frame.bottom()) * m_placer.twipsPerPixelY();

    auto control = [this](const QString &name) {
        auto *widget = findChild<QWidget *>(name);
        // A name with no matching child stops a debug build here, with the name shown.
        Q_ASSERT_X(widget, "Form1::Rescale", qPrintable(name));
        return widget;
    };
    // rescaleSteps reads the current bounds through the callback while it builds its list. All
    // reads therefore happen before the loop below changes any control.
    const auto steps = Form1Layout::rescaleSteps(
            stretched.width, stretched.height,
            [this, &control](const QString &name) { return m_placer.bounds(*control(name)); });
    // Steps are applied in the order returned, and each one sets a single edge or size of one
    // control.
    for (const Form1Layout::Step &step : steps) {
        QWidget &widget = *control(step.name);
        switch (step.edge) {
        case Form1Layout::Edge::Left:
            m_placer.setLeft(widget, step.value);
            break;
        case Form1Layout::Edge::Top:
            m_placer.setTop(widget, step.value);
            break;
        case Form1Layout::Edge::Width:
            m_placer.setWidth(widget, step.value);
            break;
        case Form1Layout::Edge::Height:
            m_placer.setHeight(widget, step.value);
            break;
        }
    }
}

void Form1::OkButton_Click()
{
    confirmCase(*this, m_session, m_platform.prompts, m_placer);
}

void Form1::AnotherButton_Click()
{
    backToChooser(*this, m_session);
}

void Form1::ChangeExeItem_Click()
{
    // Changing the application is the same as going back to the case chooser.
    AnotherButton_Click();
}

void Form1::CloseFileItem_Click()
{
    closeView(*this);
}

void Form1::InputDataButton_Click()
{
    // All three data views and their Text menu items go through showDataFile, which refuses them
    // in the affiliated case.
    showDataFile(DataFile::InputData, *this, m_session, m_platform.prompts);
}

void Form1::DenfDataButton_Click()
{
    showDataFile(DataFile::DenfData, *this, m_session, m_platform.prompts);
}

void Form1::ResultButton_Click()
{
    showDataFile(DataFile::Result, *this, m_session, m_platform.prompts);
}

void Form1::InputdataItem_Click()
{
    InputDataButton_Click();
}

void Form1::DenfDataItem_Click()
{
    DenfDataButton_Click();
}

void Form1::ResultDataItem_Click()
{
    ResultButton_Click();
}

void Form1::ReadMeItem_Click()
{
    showReadMe(*this, m_session, m_platform.prompts);
}

void Form1::ExitButton_Click()
{
    // Every exit path calls endProgram, and none of them asks about unsaved text.
    m_platform.programEnd.endProgram();
}

void Form1::ExitButton1_Click()
{
    m_platform.programEnd.endProgram();
}

void Form1::ExitItem_Click()
{
    m_platform.programEnd.endProgram();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The close box ends the program as the Exit commands do, without a question.
    ExitItem_Click();
    // The event is accepted after endProgram has run, so the window closes.
    event->accept();
}

void Form1::AboutItem_Click()
{
    // The dialog lives on the stack and is destroyed when its modal run through prompts returns.
    AboutForm form(m_placer, this);
    m_platform.prompts.showModal(form);
}

void Form1::RunButton_Click()
{
    runCoreProgram(*this, m_session, m_platform);
}

void Form1::IndtItem_Click()
{
    RunButton_Click();
}

void Form1::RuvuItem_Click()
{
    RunButton_Click();
}

void Form1::MslItem_Click()
{
    // The Msl item compiles the solver's source through the platform and does not touch the
    // window.
    compileSolverSource(m_platform);
}

void Form1::DistributionButton_Click()
{
    // The three draw commands differ only in which graph file of the session they pass.
    drawGraphCommand(m_session.DensityGraphFile, *this, m_session, m_graph, m_platform.prompts);
}

void Form1::CumfButton_Click()
{
    drawGraphCommand(m_session.CumuGraphFile, *this, m_session, m_graph, m_platform.prompts);
}

void Form1::BiddingButton_Click()
{
    drawGraphCommand(m_session.BiddingGraphFile, *this, m_session, m_graph, m_platform.prompts);
}

void Form1::GraphPropertyButton_Click()
{
    showImagePropertyForm(m_graph, *this, m_platform.prompts, m_placer, this);
}

void Form1::GraphPropertyItem_Click()
{
    GraphPropertyButton_Click();
}

void Form1::NewGraphicsItem_Click()
{
    showNewGraphWizard();
}

void Form1::showNewGraphWizard()
{
    // One wizard at a time; one that has closed is on its way out and is not shown again.
    if (!m_newGraphWizard || m_newGraphWizard->isHidden()) {
        NewGraphWizard::Step1 step1;
        // The wizard's first step calls back into this window, either to open a file or to start a
        // new file in the graph-data style.
        step1.openFile = [this] { showOpenForm(); };
        step1.newGraphDataFile = [this] { showNewFileForm(NewFileForm::GraphDataStyle); };
        // The wizard has this window as its parent. A hidden earlier wizard is replaced here but
        // not deleted by this method.
        m_newGraphWizard = new NewGraphWizard(m_session, m_graph, m_text, *this,
                                              m_platform.prompts, m_placer, std::move(step1),
                                              this);
    }
    m_newGraphWizard->show();
    m_newGraphWizard->raise();
    m_newGraphWizard->activateWindow();
}

void Form1::TextFontColor_Click()
{
    // The colour dialog edits m_text and applies the result to the text pane before it returns.
    TextFBColor dialog(m_text, *Text1, m_placer, this);
    m_platform.prompts.showModal(dialog);
}

void Form1::SizeItem_Click()
{
    // askTextSize asks for a size through prompts and applies it to the pane and to m_text.
    askTextSize(m_text, *Text1, m_platform.prompts);
}

void Form1::FontArialItem_Click()
{
    // Each font item changes only the font name; size and style stay as they are.
    setTextFontName(*Text1, QStringLiteral("Arial"));
}

void Form1::FontComicItem_Click()
{
    setTextFontName(*Text1, QStringLiteral("Comic Sans MS"));
}

void Form1::FontCourierItem_Click()
{
    setTextFontName(*Text1, QStringLiteral("Courier New"));
}

void Form1::FontMsItem_Click()
{
    setTextFontName(*Text1, QStringLiteral("MS Sans Serif"));
}

void Form1::FontTimesItem_Click()
{
    setTextFontName(*Text1, QStringLiteral("Times New Roman"));
}

void Form1::StyleRegularItem_Click()
{
    // Each style item sets one of the four TextStyle values on the text pane.
    setTextStyle(*Text1, TextStyle::Regular);
}

void Form1::StyleItalicItem_Click()
{
    setTextStyle(*Text1, TextStyle::Italic);
}

void Form1::StyleBoldItem_Click()
{
    setTextStyle(*Text1, TextStyle::Bold);
}

void Form1::StyleBoldItalicItem_Click()
{
    setTextStyle(*Text1, TextStyle::BoldItalic);
}

void Form1::PrintItem_Click()
{
    // The current time is taken here and passed in, so the print command does not read the clock
    // itself.
    printCommand(*this, m_session, m_platform, QDateTime::currentDateTime());
}

void Form1::showOpenForm()
{
    // All three open commands share one modal OpenForm, which is destroyed when its run returns.
    OpenForm form(*this, m_session, m_platform.prompts, m_placer, this);
    m_platform.prompts.showModal(form);
}

void Form1::showNewFileForm(std::optional<int> style)
{
    // A dialog that has been closed is on its way out; a new one takes its place.
    if (!m_newFileForm || m_newFileForm->isHidden()) {
        m_newFileForm = new NewFileForm(*this, m_session, m_platform.prompts, m_placer,
                                        [this] { showNewGraphWizard(); }, this);
        // A closed form deletes itself, which is why a hidden form is replaced rather than shown
        // again.
        m_newFileForm->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A given style is preselected, as the wizard does for graph data; the New items pass none and
    // keep the form's own selection.
    if (style)
        m_newFileForm->selectStyle(*style);
    m_newFileForm->show();
    m_newFileForm->raise();
    m_newFileForm->activateWindow();
}

void Form1::OpenItem_Click()
{
    showOpenForm();
}

void Form1::OpenfileItem_Click()
{
    showOpenForm();
}

void Form1::LoadItem_Click()
{
    showOpenForm();
}

void Form1::NewFileItem_Click()
{
    showNewFileForm();
}

void Form1::NewTextFileItem_Click()
{
    showNewFileForm();
}

void Form1::Saveitem_Click()
{
    // Save and the pane's Save button run the same save command with the session's current name.
    saveDocument(*this, m_session, m_platform.prompts, m_placer);
}

void Form1::SaveGraphButton_Click()
{
    Saveitem_Click();
}

void Form1::SaveAsItem_Click()
{
    // Save As uses the placer, so the dialog it opens is laid out in twips like the other forms.
    saveDocumentAs(*this, m_session, m_platform.prompts, m_placer);
}
