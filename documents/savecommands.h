#pragma once

class Prompts;
class TwipsPlacer;
struct Form1Controls;
struct Session;

// Save: writes the document in force (the text, the drawn graph or the picture shown) to the
// name in force, or shows the save dialog when the document has no name yet. It never changes
// the name in force or the caption. It writes nothing over a file that the document did not
// come from: the empty pane of a text that could not be opened, an empty graph surface, or a
// picture left shown by a picture that could not be opened. A file that cannot be written is
// left as it was, and the user is told.
void saveDocument(Form1Controls &controls, Session &session, Prompts &prompts,
                  const TwipsPlacer &placer);

// Save As: the save dialog, modal.
void saveDocumentAs(Form1Controls &controls, Session &session, Prompts &prompts,
                    const TwipsPlacer &placer);
