#pragma once

#include "drawingsurface.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class GraphSurface;

// One operation asked of a drawing surface, in user coordinates.
struct SurfaceCall
{
    enum class Op {
        Clear,
        ScaleWidth,
        ScaleHeight,
        Background,
        PenWidth,
        DashStyle,
        Line, // also a line from the current position: 'continued', with x1, y1 where it began
        CurrentX,
        CurrentY,
        Print,
        FontName,
        FontSize,
        FontBold,
    };

    Op op = Op::Clear;
    float x1 = 0; // ScaleWidth, ScaleHeight, CurrentX, CurrentY, FontSize: the value
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    QColor color;
    QString text; // Print: the text; FontName: the name
    int value = 0; // PenWidth, DashStyle, FontBold: the value
    bool continued = false; // Line: from the current position
    bool endsLine = false; // Print: ending the line
    bool accepted = true; // the surface took the value

    // In force when a line was drawn or a text printed.
    int penWidth = 1;
    int dashStyle = 0;
    QString fontName;
    float fontSize = 0;
    bool bold = false;

    bool operator==(const SurfaceCall &) const = default;
};

// A segment as it was drawn, with the pen in force.
struct RecordedLine
{
    float x1, y1, x2, y2;
    QColor color;
    int penWidth;
    int dashStyle;
    bool continued;
};

// A text as it was printed, with the font in force.
struct RecordedText
{
    QString text;
    float x, y;
    bool endsLine;
    QString fontName;
    float fontSize;
    bool bold;
};

// Records every operation and hands it on to a real surface, which keeps the current position,
// measures the text and draws the picture. Without a surface of its own it draws on a hidden
// 640 by 400 pixel graph surface.
class RecordingSurface : public DrawingSurface
{
public:
    RecordingSurface();
    explicit RecordingSurface(DrawingSurface &target);
    ~RecordingSurface() override;

    std::vector<SurfaceCall> calls;

    std::vector<RecordedLine> lines() const;
    std::vector<RecordedText> prints() const;
    // The texts printed, in order, as one list.
    std::vector<QString> printedTexts() const;
    void forget() { calls.clear(); }

    DrawingSurface &target() { return m_target; }
    // The surface drawn on when the recorder has its own; null otherwise.
    GraphSurface *ownSurface() { return m_own.get(); }

    void clear() override;
    bool setScaleWidth(float width) override;
    bool setScaleHeight(float height) override;
    float scaleWidth() const override { return m_target.scaleWidth(); }
    float scaleHeight() const override { return m_target.scaleHeight(); }
    void setBackgroundColor(const QColor &color) override;
    bool setPenWidth(int pixels) override;
    bool setDashStyle(int style) override;
    void line(float x1, float y1, float x2, float y2, const QColor &color) override;
    void lineTo(float x2, float y2, const QColor &color) override;
    float currentX() const override { return m_target.currentX(); }
    float currentY() const override { return m_target.currentY(); }
    void setCurrentX(float x) override;
    void setCurrentY(float y) override;
    void print(const QString &text, PrintEnd end) override;
    QString fontName() const override { return m_target.fontName(); }
    void setFontName(const QString &name) override;
    float fontSize() const override { return m_target.fontSize(); }
    void setFontSize(float points) override;
    bool fontBold() const override { return m_target.fontBold(); }
    void setFontBold(bool bold) override;
    float textWidth(const QString &text) const override { return m_target.textWidth(text); }
    float textHeight() const override { return m_target.textHeight(); }

private:
    SurfaceCall &record(SurfaceCall::Op op);

    std::unique_ptr<GraphSurface> m_own;
    DrawingSurface &m_target;
    int m_penWidth = 1;
    int m_dashStyle = Solid;
};
