#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

// The graph last read from a graph data file, the per-line drawing settings, the title and the
// rows that the graph property dialog offers. One instance lives for the run.
//
// Lines of a graph file are numbered 1 to 6 and their points 1 to 100; those arrays keep the
// file's numbering and leave element 0 unused. Drawing settings and dialog rows belong to slots
// 0 to 5 (slot = line number - 1).
struct GraphState
{
    static constexpr int Lines = 6;
    static constexpr int MaxPoints = 100;

    // 0 = the last graph file was read; 1 = the last read or the last drawing failed.
    qint16 GraphError = 0;
    // Whether the last drawing failed; every read starts by clearing it. With GraphError it
    // tells a graph that was read but could not be drawn (it may be drawn again from memory
    // with other settings) from a failed read (nothing in memory belongs to the file in force).
    bool drawingFailed = false;

    std::array<QString, Lines + 1> LineName;
    std::array<qint16, Lines + 1> PointCount {};
    std::array<std::array<float, MaxPoints + 1>, Lines + 1> PointX {};
    std::array<std::array<float, MaxPoints + 1>, Lines + 1> PointY {};
    float XMax = 0;
    float XMin = 0;
    float YMax = 0;
    float YMin = 0;

    QString GraphTitle;
    QString PendingGraphTitle;

    qint16 BackgroundColorIndex = 3;
    std::array<qint16, Lines> LineColor {9, 10, 11, 12, 13, 14};
    std::array<qint16, Lines> LineThickness {1, 1, 1, 1, 1, 1};
    std::array<qint16, Lines> LineStyle {};
    std::array<qint16, Lines> LineVisible {};

    std::array<QString, Lines> RowName;
    std::array<qint16, Lines> RowLabelEnabled {};
    std::array<qint16, Lines> RowColorShown {};
    std::array<qint16, Lines> RowThickShown {};
    std::array<qint16, Lines> RowStyleShown {};
    std::array<qint16, Lines> RowVisibleShown {};

    // The graph property dialog while it is loaded; it is rebuilt from the row flags at each
    // opening, so every drawing and every reset of the settings unloads it.
    QPointer<QDialog> propertyForm;
};
