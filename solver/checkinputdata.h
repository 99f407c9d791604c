#pragma once

#include "prompts.h"

#include <QString>

#include <vector>

struct InputData;
struct Session;

// A message box that the input data check shows.
struct CheckMessage
{
    QString text;
    QString title; // "" shows the program's name
    MessageIcon icon = MessageIcon::None;

    bool operator==(const CheckMessage &) const = default;
};

// What the rules make of the input data: the messages in the order they are shown, and the
// verdict (1 when a rule failed, else 0).
struct InputDataVerdict
{
    std::vector<CheckMessage> messages;
    qint16 DataError = 0;
};

// Applies the four rules on which the solver would fail or loop for ever, and ends with a
// summary message.
InputDataVerdict checkInputRules(const InputData &data);

// Reads the input data file, shows the findings of the rules (or the file error when the file
// cannot be read as input data) and leaves the verdict in session.DataError.
void CheckInputData(const QString &fileName, Session &session, Prompts &prompts);
