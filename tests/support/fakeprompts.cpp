/*
 * Stands in for the user: each prompt is logged, then answered from the front of a script, and
 * modal dialogs are shown without blocking.
 */
#include "fakeprompts.h"

#include <QDialog>

QString FakePrompts::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    inputs.push_back({prompt, title, defaultText});
    if (inputAnswers.empty())
        return {};
    QString answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

void FakePrompts::showModal(QDialog &dialog)
{
    modalDialogs.push_back(dialog.objectName());
    ModalAction action;
    if (!modalActions.empty()) {
        // Taken off the script before it runs, so a dialog that the action opens gets the next
        // action.
        action = std::move(modalActions.front());
        modalActions.pop_front();
    }
    dialog.setModal(true);
    dialog.show();
    if (action)
        action(dialog);
    if (dialog.isVisible())
        dialog.close();
}

void FakePrompts::showMessage(const QString &text, const QString &title, MessageIcon icon)
{
    messages.push_back({text, title, icon});
}
