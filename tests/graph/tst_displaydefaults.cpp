/*
 * Checks `SetDisplayDefaults`, which resets the graph's display settings and the text appearance
 * and applies the text defaults to a given pane. It leaves the graph's title, data and row flags
 * as they were. When a property dialog is loaded, it also hides that dialog, schedules it for
 * deletion and clears the graph's pointer to it. Otherwise it copies the confirmed title into the
 * pending one.
 */
#include "graphstate.h"
#include "palette.h"
#include "setdisplaydefaults.h"
#include "textappearance.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// A graph state in which every setting, the data, the title and the row flags differ from
// their defaults.
GraphState restyledGraph()
{
    GraphState graph;
    graph.GraphError = 1;
    graph.LineName[2] = QStringLiteral("Group 2");
    graph.PointCount[2] = 3;
    graph.XMax = 2;
    graph.GraphTitle = QStringLiteral("Density.bmp");
    graph.PendingGraphTitle = QStringLiteral("typed but not confirmed");
    graph.BackgroundColorIndex = 7;
    // Every line gets the same non-default values, so a reset of any single line shows up.
    for (int k = 0; k < GraphState::Lines; ++k) {
        graph.LineColor[k] = 4;
        graph.LineThickness[k] = 5;
        graph.LineStyle[k] = 3;
        graph.LineVisible[k] = 1;
        graph.RowName[k] = QStringLiteral("row");
        graph.RowLabelEnabled[k] = 1;
        graph.RowColorShown[k] = 1;
    }
    return graph;
}

TEST(SetDisplayDefaults, ResetsTheSettingsAndKeepsTitleDataAndRows)
{
    GraphState graph = restyledGraph();
    // All three values differ from the defaults checked in the next test.
    TextAppearance text {5, 2, 30};
    QPlainTextEdit pane;

    SetDisplayDefaults(graph, text, pane);

    EXPECT_EQ(graph.BackgroundColorIndex, 3);
    for (int k = 0; k < GraphState::Lines; ++k) {
        // Adds the line number to any failure inside the loop.
        SCOPED_TRACE(k);
        EXPECT_EQ(graph.LineColor[k], 9 + k);
        EXPECT_EQ(graph.LineThickness[k], 1);
        EXPECT_EQ(graph.LineStyle[k], 0);
        EXPECT_EQ(graph.LineVisible[k], 0);
        EXPECT_EQ(graph.RowName[k], QStringLiteral("row"));
        EXPECT_EQ(graph.RowLabelEnabled[k], 1);
        EXPECT_EQ(graph.RowColorShown[k], 1);
    }
    EXPECT_EQ(graph.GraphTitle, QStringLiteral("Density.bmp"));
    EXPECT_EQ(graph.GraphError, 1);
    EXPECT_EQ(graph.LineName[2], QStringLiteral("Group 2"));
    EXPECT_EQ(graph.PointCount[2], 3);
    // `XMax` is compared as a float.
    EXPECT_FLOAT_EQ(graph.XMax, 2);
}

TEST(SetDisplayDefaults, AppliesTheTextDefaultsToThePane)
{
    GraphState graph;
    TextAppearance text {5, 2, 30};
    QPlainTextEdit pane;
    // Starting at Courier New 30 shows both that the size is reset and that the family is kept.
    pane.setFont(QFont(QStringLiteral("Courier New"), 30));

    SetDisplayDefaults(graph, text, pane);

    EXPECT_EQ(text.TextForeColorIndex, 0);
    EXPECT_EQ(text.TextBackColorIndex, 15);
    EXPECT_EQ(text.TextFontSize, 12);
    EXPECT_EQ(pane.palette().color(QPalette::Base), paletteColor(15));
    EXPECT_EQ(pane.palette().color(QPalette::Text), paletteColor(0));
    EXPECT_EQ(pane.font().pointSize(), 12);
    // The font name belongs to the pane, not to the defaults.
    EXPECT_EQ(pane.font().family(), QStringLiteral("Courier New"));
}

// Without a loaded property dialog, the pending title takes the title in force.
TEST(SetDisplayDefaults, ResettingAnUnloadedPropertyDialogTakesTheTitleInForce)
{
    GraphState graph = restyledGraph();
    TextAppearance text;
    QPlainTextEdit pane;
    SetDisplayDefaults(graph, text, pane);
    EXPECT_EQ(graph.PendingGraphTitle, QStringLiteral("Density.bmp"));
}

TEST(SetDisplayDefaults, UnloadsALoadedPropertyDialog)
{
    GraphState graph = restyledGraph();
    TextAppearance text;
    QPlainTextEdit pane;
    auto *dialog = new QDialog;
    dialog->show();
    graph.propertyForm = dialog;
    // A `QPointer` becomes null once the dialog is deleted, which makes the deferred deletion
    // observable.
    QPointer<QDialog> watch(dialog);

    SetDisplayDefaults(graph, text, pane);

    EXPECT_TRUE(graph.propertyForm.isNull());
    ASSERT_FALSE(watch.isNull()); // deleted only once control is back in the event loop
    EXPECT_FALSE(watch->isVisible());
    // Delivers the queued deferred deletion that the event loop would otherwise perform later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    // With a dialog loaded, the typed but unconfirmed title is kept.
    EXPECT_EQ(graph.PendingGraphTitle, QStringLiteral("typed but not confirmed"));
}

} // namespace
