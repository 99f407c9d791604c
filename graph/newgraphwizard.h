#pragma once

#include <QDialog>

#include <functional>

class Prompts;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class TwipsPlacer;
struct Form1Controls;
struct GraphState;
struct Session;
struct TextAppearance;

// The new graph wizard: the user first gets a graph data file of their own into the text pane,
// by opening it or by starting one from the graph data template and saving it, then presses Ok
// to draw the file in force. A modeless window, deleted when it closes; a drawing closes it, a
// file that cannot be read leaves it open.
class NewGraphWizard : public QDialog
{
    Q_OBJECT

public:
    // What the first step opens: the open dialog (modal) and the new-file dialog on the graph
    // data style (modeless). They belong to the main window, which hands them in.
    struct Step1
    {
        std::function<void()> openFile;
        std::function<void()> newGraphDataFile;
    };

    NewGraphWizard(Session &session, GraphState &graph, TextAppearance &text,
                   Form1Controls &controls, Prompts &prompts, const TwipsPlacer &placer,
                   Step1 step1, QWidget *parent = nullptr);

    void Option1_Click();
    void Option3_Click();
    void OkButton_Click();
    void CancelButton_Click();

    QLabel *Step1Label = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option3 = nullptr;
    QLabel *Step2Label = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    Session &m_session;
    GraphState &m_graph;
    TextAppearance &m_text;
    Form1Controls &m_controls;
    Prompts &m_prompts;
    Step1 m_step1;
    QButtonGroup *m_options = nullptr;
};

// The name a graph drawn by the wizard is saved under: the file's name with its last three
// characters replaced by "bmp" ("my.dat" gives "my.bmp", "graph.da" gives "graphbmp"). A name
// of fewer than three characters keeps none of them and becomes "bmp".
QString wizardPictureName(const QString &graphFile);
