#include "documenttest.h"
#include "filelists.h"
#include "openform.h"
#include "saveform.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace {

enum class Dialog { Open, Save };

struct KeyCase
{
    const char *name;
    Dialog dialog;
};

void PrintTo(const KeyCase &row, std::ostream *out)
{
    *out << row.name;
}

// The file dialogs as the user meets them: shown, with the keyboard in their lists.
class DialogKeys : public DocumentTest, public testing::WithParamInterface<KeyCase>
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        write("Ind.dat", "1\n");
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("alpha")));
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("zeta")));
        write("zeta/inside.dat", "2\n");
        if (GetParam().dialog == Dialog::Open) {
            auto *form = new OpenForm(world.form, world.session, world.prompts, world.form.placer(),
                                      &world.form);
            lists = {form->Dir1, form->File1};
            dialog.reset(form);
        } else {
            auto *form = new SaveForm(world.form, world.session, world.prompts, world.form.placer(),
                                      &world.form);
            lists = {form->Dir1, form->File1};
            // A text and a name typed before the folder is chosen: neither may be saved on
            // the way.
            world.form.Text1->setFileBytes("edited\n");
            world.form.Text1->show();
            form->FileNameText->setText(QStringLiteral("typed.txt"));
            dialog.reset(form);
        }
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    struct Lists
    {
        FolderList *folders = nullptr;
        FileList *files = nullptr;
    };

    std::unique_ptr<QDialog> dialog;
    Lists lists;
};

// A click into the folder list, End to the last subfolder, Enter: the folder is entered and
// nothing else happens; the dialog waits for the user's next step.
TEST_P(DialogKeys, EnterOnAFolderEntersItAndNothingElse)
{
    const QString before = world.form.windowTitle();
    lists.folders->setFocus();
    QTest::keyClick(lists.folders, Qt::Key_End);
    QTest::keyClick(lists.folders, Qt::Key_Return);

    EXPECT_EQ(lists.folders->path(), full(QStringLiteral("zeta")));
    EXPECT_EQ(lists.files->fileNames(), QStringList {QStringLiteral("inside.dat")});
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_FALSE(QFile::exists(full(QStringLiteral("zeta/typed.txt"))));
    EXPECT_EQ(world.form.windowTitle(), before);

    // The keypad's Enter key does the same; Home leads back up to the root.
    QTest::keyClick(lists.folders, Qt::Key_Home);
    QTest::keyClick(lists.folders, Qt::Key_Enter);
    EXPECT_EQ(lists.folders->path(), QDir::rootPath());
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys,
                         testing::Values(KeyCase {"OpenDialog", Dialog::Open},
                                         KeyCase {"SaveDialog", Dialog::Save}),
                         [](const testing::TestParamInfo<KeyCase> &info) {
                             return std::string(info.param.name);
                         });

class OpenDialogKeys : public DocumentTest
{
};

TEST_F(OpenDialogKeys, EnterOnAFileOpensIt)
{
    write("Ind.dat", "to be read\n");
    OpenForm form(world.form, world.session, world.prompts, world.form.placer(), &world.form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.File1->setFocus();
    ASSERT_TRUE(form.File1->selectFile(QStringLiteral("Ind.dat")));
    QTest::keyClick(form.File1, Qt::Key_Return);

    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("to be read\n"));
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("Ind.dat")));
}

} // namespace
