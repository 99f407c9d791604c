#pragma once

struct Form1Controls;

// Ctrl+C in the main window: copies the drawn graph or the picture shown to the clipboard as
// an image, as it is on the screen. While the text pane is the document in force it copies
// the pane's selection, as the pane's own Ctrl+C does; with nothing shown it does nothing.
void copyDocument(Form1Controls &controls);
