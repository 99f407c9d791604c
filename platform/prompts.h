#pragma once

#include <QString>

class QDialog;

enum class MessageIcon { None, Exclamation };

// Message boxes, input boxes and modal dialogs: everything that waits for the user.
// The program never calls QMessageBox or QDialog::exec directly, so tests can answer instead.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A message box with a single OK button. A box without a title of its own shows the
    // program's name, as the user expects of a message that names no command.
    void message(const QString &text, const QString &title = {},
                 MessageIcon icon = MessageIcon::None);

    // An input box; returns "" when the user cancels, like an empty answer.
    virtual QString input(const QString &prompt, const QString &title,
                          const QString &defaultText = {})
            = 0;

    // Shows a dialog modally and returns when it has closed.
    virtual void showModal(QDialog &dialog) = 0;

    static QString programTitle();

protected:
    virtual void showMessage(const QString &text, const QString &title, MessageIcon icon) = 0;
};
