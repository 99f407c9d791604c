#include "world.h"

#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// One line per entry of a menu: "name caption", "-" for a separator, "name >" for a submenu.
QStringList describe(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            lines << QStringLiteral("-");
        else if (action->menu())
            lines << action->objectName() + QStringLiteral(" > ") + action->text();
        else
            lines << action->objectName() + QLatin1Char(' ') + action->text();
    }
    return lines;
}

TEST(MenuBar, HasEveryMenuItemCaptionAndSeparatorInOrder)
{
    World world;
    QStringList titles;
    for (const QAction *action : world.form.menuBar()->actions())
        titles << action->objectName() + QLatin1Char(' ') + action->text();
    EXPECT_EQ(titles, (QStringList {"FileItem &File", "RunItem &Run", "TextItem &Text",
                                    "GraphicItem &Graphics", "HelpItem &Help"}));

    EXPECT_EQ(describe(world.form.FileItem),
              (QStringList {"OpenItem &Open", "NewFileItem &New", "-", "Saveitem &Save",
                            "SaveAsItem Save &As...", "CloseFileItem &Close", "-",
                            "PrintItem &Print", "-", "ExitItem &Exit"}));
    EXPECT_EQ(describe(world.form.RunItem),
              (QStringList {"IndtItem Run &Pilu.Exe", "RuvuItem Run &Ruvu.Exe", "-",
                            "MslItem &Msl ind.For or Ruvu.For",
                            "ChangeExeItem &Change Application"}));
    EXPECT_EQ(describe(world.form.TextItem),
              (QStringList {"InputdataItem &Input data", "DenfDataItem &Denf Data",
                            "ResultDataItem &Result Data", "-", "OpenfileItem &Open A Text File",
                            "NewTextFileItem &New Text File", "-", "TextFontColor Text &Color",
                            "SizeItem Text &Size", "TextFontItem > Text &Font Name",
                            "FontStyleItem > &Text Font Style"}));
    EXPECT_EQ(describe(world.form.TextFontItem),
              (QStringList {"FontArialItem Arial", "FontComicItem Comic Sans MS",
                            "FontCourierItem Courier New", "FontMsItem MS Sans Serif",
                            "FontTimesItem Times New Roman"}));
    EXPECT_EQ(describe(world.form.FontStyleItem),
              (QStringList {"StyleRegularItem Regular", "StyleItalicItem Italic",
                            "StyleBoldItem Bold", "StyleBoldItalicItem Bold Italic"}));
    EXPECT_EQ(describe(world.form.GraphicItem),
              (QStringList {"DensityItem &Density Functions", "CumfItem &Cumu Function",
                            "BidItem &Bidding Functions", "-",
                            "LoadItem &Load Exiting Graphics...", "NewGraphicsItem &New Graphics",
                            "-", "GraphPropertyItem &Graph Property"}));
    EXPECT_EQ(describe(world.form.HelpItem),
              (QStringList {"ReadMeItem &Read Me", "-", "AboutItem &About"}));
}

TEST(MenuBar, RunItemsAreCheckable)
{
    World world;
    EXPECT_TRUE(world.form.IndtItem->isCheckable());
    EXPECT_TRUE(world.form.RuvuItem->isCheckable());
    EXPECT_FALSE(world.form.IndtItem->isChecked());
    EXPECT_FALSE(world.form.RuvuItem->isChecked());
}

} // namespace
