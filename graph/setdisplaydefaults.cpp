#include "setdisplaydefaults.h"

#include "graphstate.h"
#include "textappearance.h"

#include <QFont>
#include <QPlainTextEdit>

void unloadPropertyForm(GraphState &graph)
{
    if (QDialog *form = graph.propertyForm.data()) {
        // The dialog may be unloaded from within one of its own handlers (its Ok redraws the
        // graph), so it is deleted once control has returned to the event loop.
        graph.propertyForm = nullptr;
        form->hide();
        form->deleteLater();
    }
}

void SetDisplayDefaults(GraphState &graph, TextAppearance &text, QPlainTextEdit &Text1)
{
    text.TextForeColorIndex = 0;
    text.TextBackColorIndex = 15;
    text.TextFontSize = 12;
    applyTextColors(Text1, text);
    QFont font = Text1.font();
    font.setPointSize(text.TextFontSize);
    Text1.setFont(font);

    // Resetting the dialog loads it when it is not loaded, and loading it takes the title in
    // force as its working title; that copy is all that remains once it is unloaded again.
    if (graph.propertyForm)
        unloadPropertyForm(graph);
    else
        graph.PendingGraphTitle = graph.GraphTitle;

    graph.BackgroundColorIndex = 3;
    for (int k = 0; k < GraphState::Lines; ++k) {
        graph.LineColor[k] = static_cast<qint16>(9 + k);
        graph.LineThickness[k] = 1;
        graph.LineStyle[k] = 0;
        graph.LineVisible[k] = 0;
    }
}
