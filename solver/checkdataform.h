#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TwipsPlacer;
struct Session;

// The question before a run whether to check the input data first. Each button leaves its
// answer in session.CheckDataAnswer (1 check, 0 do not check, -1 cancel the run) and closes the
// window; closing it otherwise leaves the previous answer in force.
class CheckDataForm : public QDialog
{
    Q_OBJECT

public:
    CheckDataForm(Session &session, const TwipsPlacer &placer, QWidget *parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(qint16 value);

    Session &m_session;
};
