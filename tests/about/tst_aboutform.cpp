/*
 * Tests the About box through World. The first test opens it from the Help menu as a modal dialog
 * and checks its texts and OK behaviour. The second checks the pixel positions its controls get
 * from a TwipsPlacer.
 */
#include "aboutform.h"
#include "world.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(AboutForm, OpensModallyFromTheHelpMenuAndClosesOnOk)
{
    World world;
    bool checked = false;
    // The action runs while the dialog is shown modally, so the checks see it open, and checked
    // proves that it ran.
    world.prompts.modalActions.push_back([&checked](QDialog &dialog) {
        auto &about = dynamic_cast<AboutForm &>(dialog);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About Lotmara..."));
        EXPECT_EQ(about.Label1->text(),
                  QStringLiteral("The software was most recently updated  on 10/12/1999"));
        EXPECT_FALSE(about.Label2->text().isEmpty());
        EXPECT_FALSE(about.Label3->text().isEmpty());
        EXPECT_EQ(about.Command1->text(), QStringLiteral("&OK"));
        EXPECT_EQ(about.focusWidget(), about.Command1);
        EXPECT_TRUE(about.isModal());
        about.Command1->click();
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
        checked = true;
    });

    world.form.AboutItem->trigger();

    EXPECT_TRUE(checked);
    EXPECT_EQ(world.prompts.modalDialogs, std::vector<QString> {QStringLiteral("AboutForm")});
    // The box reads and writes no state of the program.
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Welcom Lotmara"));
    // No AboutForm remains a child of the main window once the menu command returns.
    EXPECT_TRUE(world.form.findChildren<AboutForm *>().isEmpty());
}

TEST(AboutForm, StandsAtItsDesignPlaces)
{
    const TwipsPlacer placer(15, 15);
    AboutForm about(placer);
    EXPECT_EQ(about.size(), QSize(301, 241));
    struct Row
    {
        QWidget *control;
        QRect pixels;
    };
    // The rows run in top-to-bottom order, so the Frame1 entries appear as indices 2, 0 and 1.
    const Row rows[] = {
            {about.Frame1[2], QRect(16, 8, 265, 9)},   {about.Label3, QRect(16, 24, 273, 57)},
            {about.Frame1[0], QRect(16, 80, 265, 9)},  {about.Label2, QRect(16, 96, 265, 49)},
            {about.Frame1[1], QRect(16, 136, 265, 9)}, {about.Label1, QRect(16, 152, 273, 33)},
            {about.Command1, QRect(104, 200, 81, 33)},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.control->geometry(), row.pixels) << row.control->objectName().toStdString();
}

} // namespace
