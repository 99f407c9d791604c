/*
 * Applies the Text menu's settings to the text pane's font. Each setter copies the pane's font,
 * changes one aspect and sets the font back, so the other aspects stay. askTextSize reads the
 * leading number of the answer, rounds it and checks that it fits the 16-bit stored size. It then
 * stores the size before applying it through setTextSize.
 */
#include "textappearancecommands.h"

#include "numbertext.h"
#include "prompts.h"
#include "textappearance.h"

#include <QPlainTextEdit>

#include <cmath>
#include <limits>

namespace {

// A whole number, a fraction of exactly one half going to the even neighbour (10.5 gives 10,
// 11.5 gives 12, -2.5 gives -2).
double roundHalfToEven(double value)
{
    // Only an exact .5 fraction takes the even branch. For 10.5, halving gives 5.25, which rounds
    // to 5, and doubling gives 10.
    if (std::abs(value - std::trunc(value)) == 0.5)
        return 2 * std::round(value / 2);
    return std::round(value);
}

// The stored size is a qint16, so the value must lie within -32768 to 32767 before the cast.
bool fitsInt16(double value)
{
    return value >= std::numeric_limits<qint16>::min()
            && value <= std::numeric_limits<qint16>::max();
}

// Gives the pane's font the size; false, and the size stays, when the pane does not take it.
bool setTextSize(QPlainTextEdit &Text1, int points)
{
    // Checked before the font is touched, so 0 and negative sizes never reach setPointSize.
    if (points < 1 || points > LargestTextSize)
        return false;
    QFont font = Text1.font();
    font.setPointSize(points);
    Text1.setFont(font);
    return true;
}

void improperSize(Prompts &prompts)
{
    prompts.message(QStringLiteral("Please input properly"), QStringLiteral("Text size"),
                    MessageIcon::Exclamation);
}

} // namespace

void setTextFontName(QPlainTextEdit &Text1, const QString &name)
{
    QFont font = Text1.font();
    font.setFamily(name);
    Text1.setFont(font);
}

void setTextStyle(QPlainTextEdit &Text1, TextStyle style)
{
    QFont font = Text1.font();
    // Italic and Bold each leave the other flag as it was.
    switch (style) {
    case TextStyle::Regular:
        font.setBold(false);
        font.setItalic(false);
        break;
    case TextStyle::Italic:
        font.setItalic(true);
        break;
    case TextStyle::Bold:
        font.setBold(true);
        break;
    case TextStyle::BoldItalic:
        font.setBold(true);
        font.setItalic(true);
        break;
    }
    Text1.setFont(font);
}

void askTextSize(TextAppearance &text, QPlainTextEdit &Text1, Prompts &prompts)
{
    const QString answer = prompts.input(QStringLiteral("Please input an integer:"),
                                         QStringLiteral("Text Size:"),
                                         numberText(int(text.TextFontSize)));
    double value = 0;
    if (!leadingNumber(answer, value)) {
        improperSize(prompts);
        return;
    }
    // Zero changes nothing and shows no message.
    if (value == 0)
        return;
    const double size = roundHalfToEven(value);
    if (!fitsInt16(size)) {
        improperSize(prompts);
        return;
    }
    // Stored before the pane is tried, so a size the pane refuses, such as 3000, is still
    // remembered and offered next time.
    text.TextFontSize = qint16(size);
    if (!setTextSize(Text1, text.TextFontSize))
        improperSize(prompts);
}
