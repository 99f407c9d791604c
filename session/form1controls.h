#pragma once

#include "textpane.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <array>

class DrawingSurface;
class GraphSurface;
class QFrame;
class QGroupBox;
class QRadioButton;
class QWidget;

// The elements of the main window. The commands of every part of the program show, hide,
// enable and caption them; they get this by reference and never the window class itself.
struct Form1Controls
{
    QWidget *mainWindow = nullptr; // its caption names the document in force

    QGroupBox *ChooseFrame = nullptr;
    std::array<QRadioButton *, 2> choose {};
    QPushButton *OkButton = nullptr;
    QPushButton *ExitButton = nullptr;

    QPushButton *InputDataButton = nullptr;
    QPushButton *DenfDataButton = nullptr;
    QPushButton *RunButton = nullptr;
    QPushButton *ResultButton = nullptr;
    QPushButton *DistributionButton = nullptr;
    QPushButton *CumfButton = nullptr;
    QPushButton *BiddingButton = nullptr;
    QPushButton *AnotherButton = nullptr;
    QPushButton *ExitButton1 = nullptr;
    QPushButton *GraphPropertyButton = nullptr;
    QPushButton *SaveGraphButton = nullptr;

    TextPane *Text1 = nullptr;
    GraphSurface *Picture1 = nullptr;
    DrawingSurface *surface = nullptr; // where graphs are drawn: Picture1, or a test's recorder
    std::array<QLineEdit *, 6> TextColor {};
    std::array<QLabel *, 6> LineNamLabel {};
    QLabel *remembersavelabel = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;

    QFrame *UpFrame = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QFrame *Frame4 = nullptr;

    QMenu *FileItem = nullptr;
    QAction *OpenItem = nullptr;
    QAction *NewFileItem = nullptr;
    QAction *Saveitem = nullptr;
    QAction *SaveAsItem = nullptr;
    QAction *CloseFileItem = nullptr;
    QAction *PrintItem = nullptr;
    QAction *ExitItem = nullptr;

    QMenu *RunItem = nullptr;
    QAction *IndtItem = nullptr;
    QAction *RuvuItem = nullptr;
    QAction *MslItem = nullptr;
    QAction *ChangeExeItem = nullptr;

    QMenu *TextItem = nullptr;
    QAction *InputdataItem = nullptr;
    QAction *DenfDataItem = nullptr;
    QAction *ResultDataItem = nullptr;
    QAction *OpenfileItem = nullptr;
    QAction *NewTextFileItem = nullptr;
    QAction *TextFontColor = nullptr;
    QAction *SizeItem = nullptr;
    QMenu *TextFontItem = nullptr;
    QAction *FontArialItem = nullptr;
    QAction *FontComicItem = nullptr;
    QAction *FontCourierItem = nullptr;
    QAction *FontMsItem = nullptr;
    QAction *FontTimesItem = nullptr;
    QMenu *FontStyleItem = nullptr;
    QAction *StyleRegularItem = nullptr;
    QAction *StyleItalicItem = nullptr;
    QAction *StyleBoldItem = nullptr;
    QAction *StyleBoldItalicItem = nullptr;

    QMenu *GraphicItem = nullptr;
    QAction *DensityItem = nullptr;
    QAction *CumfItem = nullptr;
    QAction *BidItem = nullptr;
    QAction *LoadItem = nullptr;
    QAction *NewGraphicsItem = nullptr;
    QAction *GraphPropertyItem = nullptr;

    QMenu *HelpItem = nullptr;
    QAction *ReadMeItem = nullptr;
    QAction *AboutItem = nullptr;
};

// A menu title is enabled through its action in the menu bar.
inline void setMenuEnabled(QMenu *menu, bool enabled)
{
    menu->menuAction()->setEnabled(enabled);
}

inline bool isMenuEnabled(const QMenu *menu)
{
    return menu->menuAction()->isEnabled();
}

// Hides the six colour swatches and line names of the graph legend.
inline void hideLegend(Form1Controls &controls)
{
    for (int i = 0; i < 6; ++i) {
        controls.TextColor[i]->hide();
        controls.LineNamLabel[i]->hide();
    }
}

// Hides the reminder to save, the two buttons of the panes and the legend, and disables the
// graph property item: the first step of every command that leaves the text or graph view.
inline void hidePaneControls(Form1Controls &controls)
{
    controls.remembersavelabel->hide();
    controls.SaveGraphButton->hide();
    controls.GraphPropertyButton->hide();
    controls.GraphPropertyItem->setEnabled(false);
    hideLegend(controls);
}
