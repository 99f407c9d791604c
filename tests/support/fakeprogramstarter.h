#pragma once

#include "programstarter.h"

#include <QString>
#include <QStringList>

#include <vector>

struct StartedProgram
{
    QString program;
    QStringList arguments;
    WindowStyle style = WindowStyle::NormalFocus;
    QString title;

    bool operator==(const StartedProgram &) const = default;
};

// Records every program that would have been started and answers with 'canStart'.
class FakeProgramStarter : public ProgramStarter
{
public:
    bool start(const QString &program, const QStringList &arguments, WindowStyle style,
               const QString &title) override
    {
        started.push_back({program, arguments, style, title});
        return canStart;
    }

    std::vector<StartedProgram> started; // every attempt, also the failed ones
    bool canStart = true;
};
