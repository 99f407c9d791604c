#pragma once

class Printer;
class QDateTime;
class QString;
struct Form1Controls;
struct Platform;
struct Session;

// The Print command: prints the document in force (the text pane, the drawn graph or the
// shown picture, whichever is shown first in that order) as one job on the default printer,
// under a header that names it. Only a named document is printed. The text goes in the pane's
// own font, style, size and colour; a picture goes at 2000, 2000 twips in its on-screen size.
// A graph surface without a graph and an empty image view have nothing to print. 'now' is the
// time stamp of the header. When no printer is installed the job goes to a PDF file, and the
// user is told where; a job the printer did not take is reported.
void printCommand(Form1Controls &controls, const Session &session, Platform &platform,
                  const QDateTime &now);

// The header of a printout: two empty lines; then, indented by 480 twips, the file name, 13
// blanks, the date ("2026-12-12"), 2 blanks and the time ("15:04:05"), in 10-point bold black
// type of the text pane's font; then four empty lines.
void PrintFileName(Printer &printer, const QString &fileName, const QString &fontName,
                   const QDateTime &now);
