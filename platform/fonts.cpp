#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

void setUpFonts()
{
    // fontconfig finds metric twins for Times New Roman, Arial, Courier New and Comic Sans MS,
    // but gives the much wider DejaVu Sans for MS Sans Serif.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // The windows were laid out for this font; the toolkit's larger default would clip the
    // captions of the workflow buttons.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}
