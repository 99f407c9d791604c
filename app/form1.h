#pragma once

#include "form1controls.h"
#include "twipsplacer.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QSizeF>

#include <optional>

class NewFileForm;
class NewGraphWizard;
struct GraphState;
struct Platform;
struct Session;
struct TextAppearance;

// The main window: the case chooser, the workflow buttons, the text pane, the graph surface
// with its legend, the two pictures and the menu bar. It wires the commands of the other parts
// of the program to its controls and keeps little logic of its own.
class Form1 : public QMainWindow, public Form1Controls
{
    Q_OBJECT

public:
    Form1(Session &session, GraphState &graph, TextAppearance &text, Platform &platform,
          QWidget *parent = nullptr);
    ~Form1() override;

    // The load step, run once after the window has been created and before it is shown.
    void Form_Load();
    // Stretches the whole window, frame and caption included, to the part of the screen that
    // windows may take, and its controls in proportion.
    void Rescale();

    void OkButton_Click();
    void AnotherButton_Click();
    void ChangeExeItem_Click();
    void CloseFileItem_Click();
    void InputDataButton_Click();
    void DenfDataButton_Click();
    void ResultButton_Click();
    void InputdataItem_Click();
    void DenfDataItem_Click();
    void ResultDataItem_Click();
    void ReadMeItem_Click();

    void ExitButton_Click();
    void ExitButton1_Click();
    void ExitItem_Click();
    void AboutItem_Click();
    void RunButton_Click();
    void IndtItem_Click();
    void RuvuItem_Click();
    void MslItem_Click();
    void DistributionButton_Click();
    void CumfButton_Click();
    void BiddingButton_Click();
    void GraphPropertyButton_Click();
    void GraphPropertyItem_Click();
    void NewGraphicsItem_Click();

    // Shows the new graph wizard without blocking, or brings the one already open to the front.
    void showNewGraphWizard();
    void TextFontColor_Click();
    void SizeItem_Click();
    void FontArialItem_Click();
    void FontComicItem_Click();
    void FontCourierItem_Click();
    void FontMsItem_Click();
    void FontTimesItem_Click();
    void StyleRegularItem_Click();
    void StyleItalicItem_Click();
    void StyleBoldItem_Click();
    void StyleBoldItalicItem_Click();
    void PrintItem_Click();
    void OpenItem_Click();
    void OpenfileItem_Click();
    void LoadItem_Click();
    void NewFileItem_Click();
    void NewTextFileItem_Click();
    void Saveitem_Click();
    void SaveGraphButton_Click();
    void SaveAsItem_Click();

    // The open dialog, modal.
    void showOpenForm();
    // The new-file dialog, modeless and one at a time: an open one comes to the front. With a
    // style, that style is selected, also in the dialog already open.
    void showNewFileForm(std::optional<int> style = std::nullopt);

    const TwipsPlacer &placer() const { return m_placer; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The window manager's frame around the window: none until it has framed the shown window.
    QMargins frameMargins() const;
    // Sizes the inside so that the window with its frame has the size Rescale gave it.
    void fitFrame();
    void followFrame();
    void createControls();
    void createMenus();
    void connectCommands();
    template<class Control>
    Control *place(Control *control, const QString &name);
    QMenu *addMenu(QMenu *parent, const char *name, const char *caption);
    QAction *addItem(QMenu *menu, const char *name, const char *caption);

    Session &m_session;
    GraphState &m_graph;
    TextAppearance &m_text;
    Platform &m_platform;
    TwipsPlacer m_placer;
    QSizeF m_frameSize; // the whole window's size in twips, as Rescale made it
    bool m_fittingFrame = false;
    QPointer<NewGraphWizard> m_newGraphWizard;
    QPointer<NewFileForm> m_newFileForm;
};
