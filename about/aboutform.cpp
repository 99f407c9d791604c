/*
 * Builds the program's information dialog at a fixed size from design rectangles in twips, which
 * the TwipsPlacer converts to pixels. Two local helpers create the word-wrapped labels and the
 * sunken horizontal separators, and each one stores its control in the matching public pointer.
 * The OK button is the default button and closes the dialog through accept.
 */
#include "aboutform.h"

#include "twipsplacer.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

AboutForm::AboutForm(const TwipsPlacer &placer, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Lotmara..."));
    // The size is fixed, so the user cannot resize the dialog and the twip rectangles below always
    // fit inside it.
    setFixedSize(placer.pixelsX(4515), placer.pixelsY(3615));

    // Labels wrap and align to the top-left, so text longer than one line fills its box downward
    // from the top.
    auto label = [this, &placer](const char *name, const QString &text, TwipsRect bounds) {
        auto *control = placer.place(new QLabel(text, this), name, bounds);
        control->setWordWrap(true);
        control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return control;
    };
    auto separator = [this, &placer](int index, TwipsRect bounds) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("Frame1%1").arg(index));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        placer.setBounds(*line, bounds);
        // The index picks the Frame1 slot, which must be 0, 1 or 2. The calls below use 2, 0 and 1
        // from top to bottom, which fills each slot once.
        Frame1[index] = line;
    };

    separator(2, {240, 120, 3975, 135});
    Label3 = label("Label3",
                   QStringLiteral("Lotmara computes equilibrium bidding in first-price auctions "
                                  "on the theoretical results of the economics literature on "
                                  "auctions with asymmetric bidders."),
                   {240, 360, 4095, 855});
    separator(0, {240, 1200, 3975, 135});
    Label2 = label("Label2",
                   QStringLiteral("Developed as a research tool for numerical auction analysis, "
                                  "with thanks to all who helped shape its appearance."),
                   {240, 1440, 3975, 735});
    separator(1, {240, 2040, 3975, 135});
    Label1 = label("Label1",
                   QStringLiteral("The software was most recently updated  on 10/12/1999"),
                   {240, 2280, 4095, 495});

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // As the default button, OK is also triggered by Enter from anywhere in the dialog.
    Command1->setDefault(true);
    placer.setBounds(*Command1, {1560, 3000, 1215, 495});
    // Focus is set before the dialog is shown, so the first key press reaches OK.
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &AboutForm::Command1_Click);
}

void AboutForm::Command1_Click()
{
    // accept ends a modal run of the dialog with the Accepted result.
    accept();
}
