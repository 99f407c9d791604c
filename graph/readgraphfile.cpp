#include "readgraphfile.h"

#include "datafile.h"
#include "decimalnumber.h"
#include "fieldreader.h"
#include "graphstate.h"
#include "prompts.h"

#include <optional>
#include <string>

namespace {

const char *const NotAGraphFile
    = "This file does not begin with 'G' or 'g'. It is not indentified as a graph input file";
const char *const NotReadable = "This file does not exit or does not have the specific format!";

// A number of the file; unlike the solver's input, a graph file may have it in quotes.
std::optional<DecimalNumber> readNumber(FieldReader &file)
{
    std::string field;
    if (!file.readValue(field))
        return std::nullopt;
    return DecimalNumber::parse(field);
}

bool readSingle(FieldReader &file, float &value)
{
    const std::optional<DecimalNumber> number = readNumber(file);
    return number && number->toSingle(value);
}

// A point count is a whole number that fits a 16-bit integer; "3.0" is as good as "3", "2.5"
// is no count.
bool readCount(FieldReader &file, qint16 &count)
{
    const std::optional<DecimalNumber> number = readNumber(file);
    std::int16_t whole = 0;
    if (!number || !number->isWhole() || !number->toWhole16(whole))
        return false;
    count = whole;
    return true;
}

void clearGraphData(GraphState &graph)
{
    graph.XMax = 0;
    graph.XMin = 0;
    graph.YMin = 0;
    graph.YMax = 0;
    for (int i = 1; i <= GraphState::Lines; ++i) {
        graph.LineName[i].clear();
        graph.PointCount[i] = 0;
        graph.PointX[i].fill(0);
        graph.PointY[i].fill(0);
    }
}

// Reads everything after the header into the cleared graph data; false at the first fault.
bool readGraphData(FieldReader &file, GraphState &graph)
{
    for (float *range : {&graph.XMax, &graph.XMin, &graph.YMax, &graph.YMin}) {
        if (!readSingle(file, *range))
            return false;
    }
    for (int i = 1; i <= GraphState::Lines; ++i) {
        std::string field;
        if (!file.readText(field))
            return false;
        const QString name = fieldText(field);
        if (name.toUpper() == QLatin1String("END"))
            return true;
        graph.LineName[i] = name;
        qint16 count = 0;
        // A count above the arrays' size is refused before it is stored, so that no later
        // drawing can reach past the points.
        if (!readCount(file, count) || count > GraphState::MaxPoints)
            return false;
        graph.PointCount[i] = count;
        for (int j = 1; j <= count; ++j) {
            if (!readSingle(file, graph.PointX[i][j]) || !readSingle(file, graph.PointY[i][j]))
                return false;
        }
    }
    return true;
}

} // namespace

void ReadGraphFile(const QString &path, GraphState &graph, Prompts &prompts)
{
    auto fail = [&graph, &prompts](const char *text) {
        graph.GraphError = 1;
        prompts.message(QString::fromLatin1(text), QStringLiteral("Drawing Graph"),
                        MessageIcon::Exclamation);
    };

    graph.drawingFailed = false;
    DataFile data(path);
    if (!data.isOpen()) {
        fail(NotReadable);
        return;
    }
    FieldReader file(data);

    // The header must stand in the first line: an empty first line is an empty header, and so
    // is an empty file. Its first character tells, even when the field is too long to be read.
    std::string header;
    const bool haveHeader = file.readText(header, FieldReader::BlankLines::Keep);
    if (fieldText(header).left(1).toUpper() != QLatin1String("G")) {
        fail(NotAGraphFile);
        return;
    }
    if (!haveHeader && file.fault() != FieldReader::Fault::None) {
        fail(NotReadable);
        return;
    }

    graph.GraphError = 0;
    clearGraphData(graph);
    if (!readGraphData(file, graph))
        fail(NotReadable);
}
