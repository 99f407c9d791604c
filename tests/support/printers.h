/*
 * Gives Google Test a PrintTo for QString, QColor and RecordedMessage, so failures show quoted
 * text, a colour's #rrggbb name and a message's fields.
 */
#pragma once

#include "fakeprompts.h"

#include <QColor>
#include <QString>

#include <ostream>

// Readable failure output for the types the tests compare.

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor &color, std::ostream *out)
{
    *out << color.name().toStdString();
}

// Any icon but Exclamation prints as "no icon".
inline void PrintTo(const RecordedMessage &message, std::ostream *out)
{
    *out << "{\"" << message.text.toStdString() << "\", \"" << message.title.toStdString() << "\", "
         << (message.icon == MessageIcon::Exclamation ? "exclamation" : "no icon") << '}';
}
