/*
 * Puts a recorder between drawing code and a real surface: each call is first appended to 'calls'
 * with its arguments and the state it needs, then handed to the target. Position and font are read
 * from the target, while pen width and dash style are kept here from the values the target
 * accepted. lines() and prints() later filter the log into segments and texts.
 */
#include "recordingsurface.h"

#include "graphsurface.h"

namespace {

std::unique_ptr<GraphSurface> hiddenSurface()
{
    auto surface = std::make_unique<GraphSurface>();
    // The surface is never shown; only its size is set.
    surface->resize(640, 400);
    return surface;
}

} // namespace

// m_own is declared before m_target, so it is built first and *m_own is valid when the reference
// binds.
RecordingSurface::RecordingSurface()
    : m_own(hiddenSurface())
    , m_target(*m_own)
{
}

// Here m_own stays null, and the caller must keep 'target' alive as long as the recorder.
RecordingSurface::RecordingSurface(DrawingSurface &target)
    : m_target(target)
{
}

// Defined here, where GraphSurface is complete, because destroying the unique_ptr needs its full
// type.
RecordingSurface::~RecordingSurface() = default;

// The returned reference points into 'calls' and holds only until the next record call, which may
// reallocate the vector.
SurfaceCall &RecordingSurface::record(SurfaceCall::Op op)
{
    SurfaceCall call;
    call.op = op;
    calls.push_back(call);
    return calls.back();
}

void RecordingSurface::clear()
{
    record(SurfaceCall::Op::Clear);
    m_target.clear();
}

bool RecordingSurface::setScaleWidth(float width)
{
    SurfaceCall &call = record(SurfaceCall::Op::ScaleWidth);
    call.x1 = width;
    call.accepted = m_target.setScaleWidth(width);
    return call.accepted;
}

bool RecordingSurface::setScaleHeight(float height)
{
    SurfaceCall &call = record(SurfaceCall::Op::ScaleHeight);
    call.x1 = height;
    call.accepted = m_target.setScaleHeight(height);
    return call.accepted;
}

void RecordingSurface::setBackgroundColor(const QColor &color)
{
    record(SurfaceCall::Op::Background).color = color;
    m_target.setBackgroundColor(color);
}

bool RecordingSurface::setPenWidth(int pixels)
{
    SurfaceCall &call = record(SurfaceCall::Op::PenWidth);
    call.value = pixels;
    call.accepted = m_target.setPenWidth(pixels);
    // A refused width leaves the old one in force, so later recorded lines keep the last accepted
    // width.
    if (call.accepted)
        m_penWidth = pixels;
    return call.accepted;
}

bool RecordingSurface::setDashStyle(int style)
{
    SurfaceCall &call = record(SurfaceCall::Op::DashStyle);
    call.value = style;
    call.accepted = m_target.setDashStyle(style);
    if (call.accepted)
        m_dashStyle = style;
    return call.accepted;
}

void RecordingSurface::line(float x1, float y1, float x2, float y2, const QColor &color)
{
    SurfaceCall &call = record(SurfaceCall::Op::Line);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.color = color;
    call.penWidth = m_penWidth;
    call.dashStyle = m_dashStyle;
    m_target.line(x1, y1, x2, y2, color);
}

void RecordingSurface::lineTo(float x2, float y2, const QColor &color)
{
    SurfaceCall &call = record(SurfaceCall::Op::Line);
    // Read before the call is forwarded, so it is where the segment begins.
    call.x1 = m_target.currentX();
    call.y1 = m_target.currentY();
    call.x2 = x2;
    call.y2 = y2;
    call.color = color;
    call.continued = true;
    call.penWidth = m_penWidth;
    call.dashStyle = m_dashStyle;
    m_target.lineTo(x2, y2, color);
}

void RecordingSurface::setCurrentX(float x)
{
    record(SurfaceCall::Op::CurrentX).x1 = x;
    m_target.setCurrentX(x);
}

void RecordingSurface::setCurrentY(float y)
{
    record(SurfaceCall::Op::CurrentY).x1 = y;
    m_target.setCurrentY(y);
}

void RecordingSurface::print(const QString &text, PrintEnd end)
{
    SurfaceCall &call = record(SurfaceCall::Op::Print);
    call.text = text;
    // Position and font are read before printing, since printing may move the position; the record
    // shows where the text started and how it looked.
    call.x1 = m_target.currentX();
    call.y1 = m_target.currentY();
    call.endsLine = end == PrintEnd::NewLine;
    call.fontName = m_target.fontName();
    call.fontSize = m_target.fontSize();
    call.bold = m_target.fontBold();
    m_target.print(text, end);
}

void RecordingSurface::setFontName(const QString &name)
{
    record(SurfaceCall::Op::FontName).text = name;
    m_target.setFontName(name);
}

void RecordingSurface::setFontSize(float points)
{
    record(SurfaceCall::Op::FontSize).x1 = points;
    m_target.setFontSize(points);
}

void RecordingSurface::setFontBold(bool bold)
{
    record(SurfaceCall::Op::FontBold).value = bold ? 1 : 0;
    m_target.setFontBold(bold);
}

std::vector<RecordedLine> RecordingSurface::lines() const
{
    std::vector<RecordedLine> result;
    for (const SurfaceCall &call : calls) {
        // Both line and lineTo are logged as Line, so both appear here; those from lineTo have
        // 'continued' set.
        if (call.op == SurfaceCall::Op::Line)
            result.push_back({call.x1, call.y1, call.x2, call.y2, call.color, call.penWidth,
                              call.dashStyle, call.continued});
    }
    return result;
}

std::vector<RecordedText> RecordingSurface::prints() const
{
    std::vector<RecordedText> result;
    for (const SurfaceCall &call : calls) {
        if (call.op == SurfaceCall::Op::Print)
            result.push_back({call.text, call.x1, call.y1, call.endsLine, call.fontName,
                              call.fontSize, call.bold});
    }
    return result;
}

std::vector<QString> RecordingSurface::printedTexts() const
{
    std::vector<QString> result;
    // Built from prints(), so it keeps the order of 'calls'.
    for (const RecordedText &text : prints())
        result.push_back(text.text);
    return result;
}
