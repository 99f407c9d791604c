#pragma once

#include <QString>

// The session: which auction case the user works on, the names of its files and of its solver,
// and the document in force. One instance lives for the run; nothing of it is saved.
struct Session
{
    qint16 RuvuCase = 0; // 0 = independent value case, 1 = affiliated value case
    QString InputDataFile;
    QString DenfDataFile;
    QString OutputDataFile;
    QString DensityGraphFile;
    QString CumuGraphFile;
    QString BiddingGraphFile;
    QString CoreProgramFile;
    // The document in force; "" and "Untitled" both mean that it has no name yet.
    QString CurrentFileName;
    qint16 DataError = 0;       // verdict of the input data check: 1 = a rule failed
    qint16 CheckDataAnswer = 0; // 1 = check, 0 = do not check, -1 = cancel the run
};
