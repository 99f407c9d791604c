/*
 * Checks CheckDataForm, the question whether to check the input data. It checks the form's texts,
 * button layout and default button as built on a session. Through World's modal prompts it also
 * checks which CheckDataAnswer value each way of closing the form leaves in the session.
 */
#include "checkdataform.h"
#include "world.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CheckDataForm, AsksWhetherToCheckWithThreeButtons)
{
    Session session;
    // The pixel geometry expected below holds for a placer built with these arguments.
    const TwipsPlacer placer(15, 15);
    CheckDataForm form(session, placer);
    EXPECT_EQ(form.objectName(), QStringLiteral("CheckDataForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Check data!"));
    EXPECT_EQ(form.Label1->text(),
              QStringLiteral("Do you want to check the input data here? If it is not checked "
                             "here, do not worry. It will also be checked when Narvo.exe is "
                             "running!"));
    EXPECT_EQ(form.Command1->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(form.Command2->text(), QStringLiteral("&No"));
    EXPECT_EQ(form.Command3->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(form.Command1->isDefault());

    EXPECT_EQ(form.size(), QSize(320, 136));
    EXPECT_EQ(form.Label1->geometry(), QRect(16, 12, 289, 57));
    EXPECT_EQ(form.Command1->geometry(), QRect(16, 84, 81, 28));
    EXPECT_EQ(form.Command2->geometry(), QRect(120, 84, 81, 28));
    EXPECT_EQ(form.Command3->geometry(), QRect(224, 84, 81, 28));
}

// The five ways the test closes the question: one of the three buttons, the close box, or the
// Escape key.
enum class Close { Command1, Command2, Command3, CloseBox, Escape };

struct AnswerCase
{
    const char *name;
    Close close;
    // Wherever a way of closing sets an answer, before differs from after, so a form that sets
    // nothing fails those rows.
    qint16 before;
    qint16 after;
};

void PrintTo(const AnswerCase &row, std::ostream *out)
{
    *out << row.name;
}

class CheckDataAnswer : public testing::TestWithParam<AnswerCase>
{
};

TEST_P(CheckDataAnswer, IsLeftByTheButtonThatClosedTheQuestion)
{
    const AnswerCase &row = GetParam();
    World world;
    world.session.CheckDataAnswer = row.before;
    bool wasOpen = false;
    // Runs while showModal has the form up: it records that the form was visible and modal, closes
    // it the row's way and checks that it went away.
    world.prompts.modalActions.push_back([&row, &wasOpen](QDialog &dialog) {
        // dynamic_cast to a reference throws std::bad_cast if some other dialog was shown.
        auto &form = dynamic_cast<CheckDataForm &>(dialog);
        wasOpen = form.isVisible() && form.isModal();
        switch (row.close) {
        case Close::Command1:
            form.Command1->click();
            break;
        case Close::Command2:
            form.Command2->click();
            break;
        case Close::Command3:
            form.Command3->click();
            break;
        case Close::CloseBox:
            form.close();
            break;
        case Close::Escape:
            QTest::keyClick(&form, Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(form.isVisible()) << "the question stayed open";
    });
    CheckDataForm form(world.session, world.form.placer(), &world.form);
    world.prompts.showModal(form);
    // Proves that the modal action ran at all.
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(world.session.CheckDataAnswer, row.after);
}

// The close box leaves whatever answer was there, whether 0, 1 or -1, while Escape acts like
// Cancel.
INSTANTIATE_TEST_SUITE_P(
        Buttons, CheckDataAnswer,
        testing::Values(AnswerCase {"YesChecks", Close::Command1, 0, 1},
                        AnswerCase {"NoDoesNotCheck", Close::Command2, 1, 0},
                        AnswerCase {"CancelCancels", Close::Command3, 1, -1},
                        AnswerCase {"CloseBoxKeepsNoBeforeTheFirstAnswer", Close::CloseBox, 0, 0},
                        AnswerCase {"CloseBoxKeepsAnEarlierYes", Close::CloseBox, 1, 1},
                        AnswerCase {"CloseBoxKeepsAnEarlierCancel", Close::CloseBox, -1, -1},
                        AnswerCase {"EscapeCancels", Close::Escape, 1, -1}),
        [](const testing::TestParamInfo<AnswerCase> &info) { return info.param.name; });

} // namespace
