/*
 * Runs a draw command step by step. It hides the legend and text, and refuses while
 * session.RuvuCase is nonzero. Otherwise it clears and shows the graph surface and reads the graph
 * file. It then renames the session, window and graph to the picture name before DrawGraph draws.
 * A failed read or name stops with one message.
 */
#include "drawcommands.h"

#include "drawgraph.h"
#include "drawingsurface.h"
#include "form1controls.h"
#include "graphstate.h"
#include "graphsurface.h"
#include "prompts.h"
#include "readgraphfile.h"
#include "session.h"

#include <QPlainTextEdit>
#include <QPushButton>

bool pictureName(const QString &graphFile, QString &picture)
{
    if (graphFile.size() < 4)
        return false;
    // first() takes size - 4 characters and drops the rest, whatever the extension; the size check
    // keeps that count from going negative.
    picture = graphFile.first(graphFile.size() - 4) + QLatin1String(".bmp");
    return true;
}

void drawGraphCommand(QString graphFile, Form1Controls &controls, Session &session,
                      GraphState &graph, Prompts &prompts)
{
    controls.remembersavelabel->hide();
    hideLegend(controls);
    controls.Text1->hide();
    if (session.RuvuCase != 0) {
        prompts.message(QStringLiteral("Not Available Now"), Prompts::programTitle(),
                        MessageIcon::Exclamation);
        return;
    }

    // The surface is cleared before the read, so any early return leaves it empty rather than
    // showing the previous graph.
    controls.surface->clear();
    controls.Image1->hide();
    controls.Image2->hide();
    controls.PrintItem->setEnabled(true);
    controls.Saveitem->setEnabled(true);
    controls.SaveAsItem->setEnabled(true);
    controls.Picture1->show();
    controls.surface->clear();
    // The graph file is the document in force from here on, so a failed read or a name that is too
    // short leaves it as the current file.
    session.CurrentFileName = graphFile;

    ReadGraphFile(session.CurrentFileName, graph, prompts);
    if (graph.GraphError != 0) {
        prompts.message(QStringLiteral("Failure to draw the graph"), QStringLiteral("Drawing"),
                        MessageIcon::Exclamation);
        return;
    }

    QString picture;
    if (!pictureName(session.CurrentFileName, picture)) {
        prompts.message(QStringLiteral("File Error"), QStringLiteral("Open File"),
                        MessageIcon::Exclamation);
        return;
    }
    // Only after both checks does the session switch to the picture name.
    session.CurrentFileName = picture;
    controls.mainWindow->setWindowTitle(QStringLiteral("Lotmara    ") + picture);
    graph.GraphTitle = picture;

    DrawGraph(graph, controls, prompts);
    controls.SaveGraphButton->show();
    controls.GraphPropertyButton->show();
    controls.GraphPropertyItem->setEnabled(true);
}
