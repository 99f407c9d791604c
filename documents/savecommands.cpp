/*
 * Implements Save and Save As. Save falls back to the save dialog for an unnamed document.
 * Otherwise it blocks the two cases where the write would put content that did not come from the
 * named file over it. It then writes through writeDocument and turns the status into a message.
 * Save As only shows the save dialog, modally.
 */
#include "savecommands.h"

#include "document.h"
#include "form1controls.h"
#include "numbertext.h"
#include "prompts.h"
#include "saveform.h"
#include "session.h"

#include <QFileInfo>

namespace {

constexpr QLatin1String SaveTitle("Save...");

void refuse(Prompts &prompts, const QString &text)
{
    prompts.message(text, SaveTitle, MessageIcon::Exclamation);
}

} // namespace

void saveDocument(Form1Controls &controls, Session &session, Prompts &prompts,
                  const TwipsPlacer &placer)
{
    if (isUnnamed(session.CurrentFileName)) {
        saveDocumentAs(controls, session, prompts, placer);
        return;
    }

    const QString &name = session.CurrentFileName;
    switch (documentInForce(controls)) {
    case DocumentKind::Text:
        // Refused only when the text failed to load and the target file exists; when no file is
        // there, the text is written as usual.
        if (controls.Text1->loadFailed()
            && QFileInfo::exists(controls.Text1->fileToWrite(name))) {
            refuse(prompts,
                   QStringLiteral("Not saved! This file could not be opened, and the empty text "
                                  "would replace it. Use Save As to save the text under "
                                  "another name."));
            return;
        }
        break;
    case DocumentKind::Picture:
        // After a failed picture open, the view still shows an older picture from another file.
        // Comparing the view's file with the name in force keeps that picture from being written
        // under the new name.
        if (pictureFile(*controls.Image2) != name) {
            refuse(prompts,
                   QStringLiteral("Not saved! The picture shown was not opened from this file. "
                                  "Use Save As to save it under a name."));
            return;
        }
        break;
    case DocumentKind::Graph:
    case DocumentKind::None:
        break;
    }

    const WriteResult result = writeDocument(controls, name);
    // NoPane and NothingToSave share one message; Failed also gives the error number.
    switch (result.status) {
    case WriteResult::Status::Written:
        break;
    case WriteResult::Status::NoPane:
    case WriteResult::Status::NothingToSave:
        refuse(prompts, QStringLiteral("Nothing to be saved!"));
        break;
    case WriteResult::Status::Failed:
        refuse(prompts,
               QStringLiteral("Not saved! The file is left as it was. File Error")
                       + numberText(result.error));
        break;
    }
}

void saveDocumentAs(Form1Controls &controls, Session &session, Prompts &prompts,
                    const TwipsPlacer &placer)
{
    // Parented to the main window; the dialog itself writes the document, sets the name and
    // updates the caption.
    SaveForm form(controls, session, prompts, placer, controls.mainWindow);
    prompts.showModal(form);
}
