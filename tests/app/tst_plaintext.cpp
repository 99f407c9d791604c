#include "clickablelabel.h"
#include "imagepropertyform.h"
#include "plainlabel.h"
#include "qtprompts.h"
#include "saveform.h"
#include "scratchfolder.h"
#include "world.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString markup = QStringLiteral("<b>BOLD</b><br>second <img src=x.png>");

// What a label really shows: its text as it stands, or that text read as markup.
bool showsAsWritten(const QLabel &label, const QString &text)
{
    const bool plain = label.textFormat() == Qt::PlainText
        || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
    return plain && label.text().contains(text);
}

// The plain text that a tooltip shows, whatever form it was given in.
QString shownText(const QString &toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    // Blanks kept as they stand come back as non-breaking ones.
    return document.toPlainText().replace(QChar::Nbsp, u' ');
}

// The tooltip that the label shows when the mouse rests on it, or "" for none.
QString toolTipOf(QWidget &widget)
{
    // A tooltip shown before goes only after a short delay.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    const QPoint inside = widget.rect().center();
    QHelpEvent help(QEvent::ToolTip, inside, widget.mapToGlobal(inside));
    QApplication::sendEvent(&widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A graph whose first line has 'name', drawn on the main window.
class GraphWithNamedLine : public testing::Test
{
protected:
    void draw(const QString &name)
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(folder.write(QStringLiteral("Bidding.dat"),
                                 "G\n1, 0, 1, 0\n\"" + name.toUtf8() + "\"\n2\n0 0\n1 1\nEND\n"));
        world.session.BiddingGraphFile = QStringLiteral("Bidding.dat");
        world.form.show();
        world.form.BiddingButton_Click();
        ASSERT_TRUE(world.prompts.messages.empty());
        ASSERT_TRUE(world.form.LineNamLabel[0]->isVisible());
    }

    std::unique_ptr<ImagePropertyForm> propertyDialog()
    {
        auto form = std::make_unique<ImagePropertyForm>(world.graph, world.form, world.prompts,
                                                        world.form.placer(), &world.form);
        form->show();
        return form;
    }

    ScratchFolder folder;
    World world;
};

TEST_F(GraphWithNamedLine, TheLegendAndThePropertyDialogShowAMarkupNameAsWritten)
{
    draw(markup);
    EXPECT_TRUE(showsAsWritten(*world.form.LineNamLabel[0], markup));
    const auto dialog = propertyDialog();
    EXPECT_TRUE(showsAsWritten(*dialog->LineLabel[0], markup));
    // Too long for either label: the tooltips show it whole, and as written.
    EXPECT_EQ(shownText(toolTipOf(*world.form.LineNamLabel[0])), markup);
    EXPECT_EQ(shownText(toolTipOf(*dialog->LineLabel[0])), markup);
}

TEST_F(GraphWithNamedLine, ANameTooLongForThePropertyDialogShowsWholeInItsTooltip)
{
    draw(QStringLiteral("Group 1 (1 bidder)"));
    const auto dialog = propertyDialog();
    ClickableLabel &label = *dialog->LineLabel[0];
    ASSERT_TRUE(label.isClipped()) << "the label is wide enough; the test needs a longer name";
    EXPECT_EQ(world.form.placer().bounds(label).width, 1215);
    EXPECT_EQ(shownText(toolTipOf(label)), QStringLiteral("Group 1 (1 bidder)"));
    // A short name fits and needs no tooltip.
    PlainLabel shortName(QStringLiteral("A"), dialog.get());
    shortName.setGeometry(label.geometry());
    EXPECT_EQ(toolTipOf(shortName), QString());
}

// The boxes keep their design widths; their lists are wide enough for every item, and a box
// too narrow for its item shows the whole item in its tooltip.
TEST_F(GraphWithNamedLine, ThePropertyDialogsBoxesShowTheirItemsWhole)
{
    draw(QStringLiteral("A"));
    const auto dialog = propertyDialog();
    std::vector<QComboBox *> boxes {dialog->List1, dialog->ColorCombo[0], dialog->ThickCombo[0],
                                    dialog->StyleCombo[0], dialog->VisibleCombo[0]};
    int clipped = 0;
    for (QComboBox *box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        for (int i = 0; i < box->count(); ++i) {
            const QString item = box->itemText(i);
            EXPECT_GT(box->view()->minimumWidth(),
                      box->view()->fontMetrics().horizontalAdvance(item));
            box->setCurrentIndex(i);
            const QString tip = box->toolTip();
            if (!tip.isEmpty()) {
                ++clipped;
                EXPECT_EQ(shownText(tip), item);
            }
        }
    }
    // "Light Magenta" does not fit a colour box of 1215 twips.
    EXPECT_GT(clipped, 0);
}

TEST(SaveDialog, TheTriedPathIsShownAsWritten)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.isValid());
    World world;
    world.form.Text1->setFileBytes("text\n");
    world.form.Text1->show();
    SaveForm form(world.form, world.session, world.prompts, world.form.placer());
    form.FileNameText->setText(markup);
    form.OkButton->click();
    ASSERT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_TRUE(showsAsWritten(*form.FileName, markup));
}

// The message and input boxes of the real program quote names and titles of the user's.
struct PromptCase
{
    const char *name;
    std::function<void(QtPrompts &)> show;
    friend void PrintTo(const PromptCase &c, std::ostream *out) { *out << c.name; }
};

class RealPrompt : public testing::TestWithParam<PromptCase>
{
};

TEST_P(RealPrompt, ShowsTheTextAsWritten)
{
    QtPrompts prompts;
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            if (label->text().contains(QStringLiteral("BOLD"))) {
                seen = true;
                EXPECT_TRUE(showsAsWritten(*label, markup));
            }
        }
        box->close();
    });
    GetParam().show(prompts);
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RealPrompt,
    testing::Values(PromptCase {"MessageBox",
                                [](QtPrompts &prompts) {
                                    prompts.message(
                                        QStringLiteral("Failure to print on the printer ") + markup,
                                        QStringLiteral("Print..."), MessageIcon::Exclamation);
                                }},
                    PromptCase {"InputBox",
                                [](QtPrompts &prompts) {
                                    prompts.input(QStringLiteral("Change the line name from    ")
                                                      + markup + QStringLiteral("      to:"),
                                                  QStringLiteral("Change the line's name"), {});
                                }}),
    [](const testing::TestParamInfo<PromptCase> &info) { return std::string(info.param.name); });

} // namespace
