#pragma once

#include <QDialog>

class Prompts;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TwipsPlacer;
struct Session;

// Offers the seven names of the independent case for confirmation. Each frame asks whether a
// name is the default; its "No" asks for another name at once and stores it in the session
// straight away, so closing the dialog in any way keeps what was entered.
class CheckFileName : public QDialog
{
    Q_OBJECT

public:
    CheckFileName(Session &session, Prompts &prompts, const TwipsPlacer &placer,
                  QWidget *parent = nullptr);

    void Option1_Click();
    void Option3_Click();
    void Option6_Click();
    void Option7_Click();
    void Option9_Click();
    void Option11_Click();
    void Option14_Click();
    void Command1_Click();

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    QGroupBox *Frame7 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QRadioButton *Option5 = nullptr;
    QRadioButton *Option6 = nullptr;
    QRadioButton *Option7 = nullptr;
    QRadioButton *Option8 = nullptr;
    QRadioButton *Option9 = nullptr;
    QRadioButton *Option10 = nullptr;
    QRadioButton *Option11 = nullptr;
    QRadioButton *Option12 = nullptr;
    QRadioButton *Option13 = nullptr;
    QRadioButton *Option14 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    void askForName(QLatin1String prompt, QString &name);

    Session &m_session;
    Prompts &m_prompts;
};
