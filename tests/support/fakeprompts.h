#pragma once

#include "prompts.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

struct RecordedMessage
{
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;

    bool operator==(const RecordedMessage &) const = default;
};

struct RecordedInput
{
    QString prompt;
    QString title;
    QString defaultText;

    bool operator==(const RecordedInput &) const = default;
};

// Records every message box and input box, answers input boxes from a script, and runs a
// scripted action on each modal dialog instead of waiting for a user.
class FakePrompts : public Prompts
{
public:
    using ModalAction = std::function<void(QDialog &)>;

    QString input(const QString &prompt, const QString &title,
                  const QString &defaultText) override;

    // Shows the dialog (offscreen), runs the next scripted action on it and, when the action
    // left it open, closes it through its close box.
    void showModal(QDialog &dialog) override;

    std::vector<RecordedMessage> messages;
    std::vector<RecordedInput> inputs;
    std::vector<QString> modalDialogs; // object names, in the order the dialogs were shown

    // Answers for the next input boxes; an input box without an answer is cancelled.
    std::deque<QString> inputAnswers;
    // Actions for the next modal dialogs; a dialog without one is closed by its close box.
    std::deque<ModalAction> modalActions;

protected:
    void showMessage(const QString &text, const QString &title, MessageIcon icon) override;
};
