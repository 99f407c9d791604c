/*
 * Messages without a title get the program's name before the platform shows them.
 */
#include "prompts.h"

void Prompts::message(const QString &text, const QString &title, MessageIcon icon)
{
    showMessage(text, title.isEmpty() ? programTitle() : title, icon);
}

QString Prompts::programTitle()
{
    return QStringLiteral("Lotmara");
}
