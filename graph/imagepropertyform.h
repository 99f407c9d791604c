#pragma once

#include <QDialog>

#include <array>

class ClickableLabel;
class Prompts;
class QComboBox;
class QLabel;
class QPushButton;
class TwipsPlacer;
struct Form1Controls;
struct GraphState;

// The graph property dialog: the background colour, the colour, thickness, dash style and
// visibility of each of the six lines, the line names and the title of the graph on the main
// window's graph surface. It fills its rows from the graph state when it is created, commits
// the settings and redraws the graph from memory on Ok, and writes nothing on Cancel; a line
// rename is stored at once.
//
// Creating the dialog loads it: it becomes the graph state's property dialog. It is created on
// the heap and unloaded (hidden and deleted once control is back in the event loop) when it
// closes in any way, or earlier when the graph is drawn or the settings are reset.
class ImagePropertyForm : public QDialog
{
    Q_OBJECT

public:
    ImagePropertyForm(GraphState &graph, Form1Controls &controls, Prompts &prompts,
                      const TwipsPlacer &placer, QWidget *parent = nullptr);

    void Changeheader_Click();
    void LineLabel_Click(int Index);
    void Command1_Click();
    void Command2_Click();

    void done(int result) override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Backgroundlabel = nullptr;
    QComboBox *List1 = nullptr;
    std::array<ClickableLabel *, 6> LineLabel {};
    std::array<QComboBox *, 6> ColorCombo {};
    std::array<QComboBox *, 6> ThickCombo {};
    std::array<QComboBox *, 6> StyleCombo {};
    std::array<QComboBox *, 6> VisibleCombo {};
    QPushButton *Changeheader = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    void Form_Load();
    void unload();

    GraphState &m_graph;
    Form1Controls &m_controls;
    Prompts &m_prompts;
};

// The graph property dialog of the main window, shown modally; it is gone when this returns.
void showImagePropertyForm(GraphState &graph, Form1Controls &controls, Prompts &prompts,
                           const TwipsPlacer &placer, QWidget *parent);
