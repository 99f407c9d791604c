#pragma once

#include <QDialog>

#include <array>
#include <functional>

class Prompts;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TwipsPlacer;
struct Form1Controls;
struct Session;

// The new-file dialog: starts a new document in the text pane, empty or from a template of the
// current folder, under the name typed; or opens the new graph wizard. It is modeless and
// closes on Cancel and after a successful Ok.
class NewFileForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int StyleCount = 7;
    static constexpr int EmptyTextStyle = 0;
    static constexpr int GraphWizardStyle = 5;
    static constexpr int GraphDataStyle = 6;

    // 'showGraphWizard' shows the new graph wizard for the "New Graph Wizard" style.
    NewFileForm(Form1Controls &controls, Session &session, Prompts &prompts,
                const TwipsPlacer &placer, std::function<void()> showGraphWizard,
                QWidget *parent = nullptr);

    // The template file of a style; "" for the styles without one.
    static QString templateFile(int style);

    void Filestyle_Click(int Index);
    void OkButton_Click();
    void CancelButton_Click();

    // Selects a style as a click on its option does.
    void selectStyle(int style);
    int selectedStyle() const;

    QGroupBox *ChooseFrame = nullptr;
    std::array<QRadioButton *, StyleCount> Filestyle {};
    std::array<QFrame *, 2> DivideFrame {};
    QGroupBox *NameFrame = nullptr;
    QLineEdit *FileNameBox = nullptr;
    QGroupBox *DecisionFrame = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    Form1Controls &m_controls;
    Session &m_session;
    Prompts &m_prompts;
    std::function<void()> m_showGraphWizard;
};
