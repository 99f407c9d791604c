/*
 * Copies the document in force to the clipboard, going by documentInForce: the text pane copies
 * its own selection, while the graph surface and the image view put their picture on the clipboard
 * as an image.
 */
#include "copycommand.h"

#include "document.h"
#include "form1controls.h"
#include "graphsurface.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

void copyDocument(Form1Controls &controls)
{
    switch (documentInForce(controls)) {
    case DocumentKind::Text:
        controls.Text1->copy();
        break;
    case DocumentKind::Graph:
        // A cleared surface shows no graph: the clipboard keeps what it has.
        if (controls.Picture1->hasGraph())
            QGuiApplication::clipboard()->setImage(controls.Picture1->image());
        break;
    case DocumentKind::Picture:
        QGuiApplication::clipboard()->setImage(picture(*controls.Image2));
        break;
    // With no document shown, the clipboard is left as it is.
    case DocumentKind::None:
        break;
    }
}
