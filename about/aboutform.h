/*
 * Declares the information dialog. Its controls are public pointers that the constructor fills in,
 * and the dialog owns them as their Qt parent.
 */
#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class TwipsPlacer;

// The program's information window.
class AboutForm : public QDialog
{
    Q_OBJECT

public:
    AboutForm(const TwipsPlacer &placer, QWidget *parent = nullptr);

    void Command1_Click();

    std::array<QFrame *, 3> Frame1 {};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
};
