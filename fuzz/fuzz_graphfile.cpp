// A graph data file read and, when it is read, drawn on a recording surface: whatever the bytes,
// the reader ends with the graph state inside its bounds, and the renderer draws it or says why
// it cannot.

#include "drawgraph.h"
#include "fakeprompts.h"
#include "fuzzapplication.h"
#include "fuzzsupport.h"
#include "graphstate.h"
#include "graphsurface.h"
#include "readgraphfile.h"
#include "recordingsurface.h"

#include <array>
#include <memory>
#include <QLabel>
#include <QLineEdit>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A small picture: what is drawn matters, not how many pixels it fills.
    static GraphSurface picture;
    picture.resize(160, 100);
    static RecordingSurface surface(picture);
    static std::array<QLineEdit *, 6> TextColor = [] {
        std::array<QLineEdit *, 6> boxes {};
        for (QLineEdit *&box : boxes)
            box = new QLineEdit;
        return boxes;
    }();
    static std::array<QLabel *, 6> LineNamLabel = [] {
        std::array<QLabel *, 6> labels {};
        for (QLabel *&label : labels)
            label = new QLabel;
        return labels;
    }();

    const std::string path = writeScratchFile("Graph.dat", bytesOf(data, size));
    auto graph = std::make_unique<GraphState>();
    graph->GraphTitle = QStringLiteral("Graph.bmp");
    FakePrompts prompts;
    ReadGraphFile(QString::fromStdString(path), *graph, prompts);
    if (graph->GraphError != 0) {
        if (prompts.messages.size() != 1)
            finding("a refused graph file gives one message");
        return 0;
    }
    if (!prompts.messages.empty())
        finding("a graph file read gives a message");
    for (int i = 1; i <= GraphState::Lines; ++i) {
        if (graph->PointCount[i] > GraphState::MaxPoints)
            finding("a line has more points than the graph holds");
    }
    surface.forget();
    DrawGraph(*graph, surface, TextColor, LineNamLabel, prompts);
    if (graph->GraphError != 0 && prompts.messages.size() != 1)
        finding("a graph that cannot be drawn gives one message");
    return 0;
}
