/*
 * Checks parsed input data against fixed rules and turns the outcome into message boxes plus a
 * flag in the Session. checkInputRules only collects the messages and the verdict without showing
 * anything. CheckInputData reads the file, shows those messages in order through Prompts and
 * copies the verdict.
 */
#include "checkinputdata.h"

#include "inputdata.h"
#include "numbertext.h"
#include "session.h"

namespace {

const QString checkTitle = QStringLiteral("Check data");

CheckMessage finding(const QString &text)
{
    return {text, checkTitle, MessageIcon::Exclamation};
}

} // namespace

InputDataVerdict checkInputRules(const InputData &data)
{
    InputDataVerdict verdict;
    // Each failed rule adds its own message and sets the verdict, so several failures show several
    // boxes before the summary.
    auto fail = [&verdict](const QString &text) {
        verdict.messages.push_back(finding(text));
        verdict.DataError = 1;
    };

    // For example, M(1)=4 with y(1,1) different from y(2,1) asks for M(1)=1 and ends the message
    // with numberText(3) for M(2).
    if (data.M[1] > 1 && data.y[1][1] != data.y[2][1]) {
        fail(QStringLiteral("Please input the data differently. Make:  ")
             + QStringLiteral("M(1)=1 ") + QStringLiteral("And ") + QStringLiteral("M(2)= ")
             + numberText(data.M[1] - 1));
    }
    if (data.y[1][1] < data.y[2][1])
        fail(QStringLiteral("Please input the data differently. Make: y(1,1) > y(2,1)"));
    if (data.IntParam[1] == 3) {
        bool variancesFine = true;
        for (int i = 1; i <= InputData::Groups; ++i) {
            if (data.C[i][2] == 0)
                variancesFine = false;
        }
        if (!variancesFine) {
            fail(QStringLiteral("Please input the data differently.")
                 + QStringLiteral(" Make:  C(i,2)  <>  0  for all i"));
        } else {
            // This is only a warning: it has no icon or title and leaves the verdict at 0.
            verdict.messages.push_back(
                    {QStringLiteral("You are using the truncated normal functions. If C(i,2) "
                                    "(The variance) is too ")
                             + QStringLiteral("small, Narvo.exe will be trapped in a dead loop!"),
                     QString(), MessageIcon::None});
        }
    }

    if (verdict.DataError == 1)
        verdict.messages.push_back(
                finding(QStringLiteral("The input data are not proper! Please check carefully!")));
    else
        verdict.messages.push_back({QStringLiteral("Everything seems fine!"), QString(),
                                    MessageIcon::None});
    return verdict;
}

void CheckInputData(const QString &fileName, Session &session, Prompts &prompts)
{
    // The flag is reset first, so a verdict from an earlier check never carries over into this
    // one.
    session.DataError = 0;
    const std::optional<InputData> data = readInputData(fileName);
    // An unreadable file gives only this box; no rule runs and no summary appears.
    if (!data) {
        prompts.message(QStringLiteral("File Error! Please check data file carefully!"),
                        checkTitle, MessageIcon::Exclamation);
        session.DataError = 1;
        return;
    }
    const InputDataVerdict verdict = checkInputRules(*data);
    for (const CheckMessage &message : verdict.messages)
        prompts.message(message.text, message.title, message.icon);
    session.DataError = verdict.DataError;
}
