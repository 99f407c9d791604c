/*
 * Shows prompts as Qt dialogs that are modal over the active window, with quoted texts never read
 * as markup.
 */
#pragma once

#include "prompts.h"

class QtPrompts : public Prompts
{
public:
    QString input(const QString &prompt, const QString &title,
                  const QString &defaultText) override;
    void showModal(QDialog &dialog) override;

protected:
    void showMessage(const QString &text, const QString &title, MessageIcon icon) override;
};
