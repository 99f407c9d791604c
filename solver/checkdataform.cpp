/*
 * Asks whether to check the input data before the run and keeps the answer in the session. Yes, No
 * and Cancel store 1, 0 and -1 in Session::CheckDataAnswer and then accept the dialog. The caller
 * reads the answer from the session, not from the dialog's result. The twips placer converts the
 * design sizes to pixels.
 */
#include "checkdataform.h"

#include "session.h"
#include "twipsplacer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

CheckDataForm::CheckDataForm(Session &session, const TwipsPlacer &placer, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("CheckDataForm"));
    setWindowTitle(QStringLiteral("Check data!"));
    // At 15 twips per pixel the fixed size is 320 by 136 pixels.
    setFixedSize(placer.pixelsX(4800), placer.pixelsY(2040));

    Label1 = new QLabel(QStringLiteral("Do you want to check the input data here? If it is not "
                                       "checked here, do not worry. It will also be checked when "
                                       "Narvo.exe is running!"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placer.setBounds(*Label1, {240, 180, 4335, 855});

    // The three buttons share one row and one size, 1215 by 420 twips, with their left edges 1560
    // twips apart.
    auto button = [this, &placer](const char *name, const char *caption, float left) {
        return placer.place(new QPushButton(QString::fromLatin1(caption), this), name,
                            {left, 1260, 1215, 420});
    };
    Command1 = button("Command1", "&Yes", 240);
    Command2 = button("Command2", "&No", 1800);
    Command3 = button("Command3", "&Cancel", 3360);
    // As the default button, Yes answers a press of Enter.
    Command1->setDefault(true);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &CheckDataForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CheckDataForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &CheckDataForm::Command3_Click);
}

void CheckDataForm::Command1_Click()
{
    answer(1);
}

void CheckDataForm::Command2_Click()
{
    answer(0);
}

void CheckDataForm::Command3_Click()
{
    answer(-1);
}

// Every answer accepts the dialog, Cancel included, so exec() returns Accepted for all three.
void CheckDataForm::answer(qint16 value)
{
    m_session.CheckDataAnswer = value;
    accept();
}

void CheckDataForm::keyPressEvent(QKeyEvent *event)
{
    // Escape means Cancel in a question with a Cancel button; only the close box keeps the
    // previous answer.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() emits clicked, so Escape goes through the same slot as the Cancel button.
        Command3->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
