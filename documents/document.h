#pragma once

#include <QString>

class QImage;
class QLabel;
struct Form1Controls;

// The kind of document in force, told by the pane the main window shows: the text pane first,
// then the graph surface, then the image view when it holds a picture.
enum class DocumentKind { None, Text, Graph, Picture };

DocumentKind documentInForce(const Form1Controls &controls);

// Whether a document goes by no name yet: "" and "Untitled" both mean so.
bool isUnnamed(const QString &name);

// A file name in a folder: "/" between them, but no second one after a folder that already
// ends in it (the root).
QString joinPath(const QString &folder, const QString &name);

// The image view holds a picture and the name of the file it belongs to, so that Save never
// writes a picture over a file it was not read from.
void showPicture(QLabel &imageView, const QImage &picture, const QString &name);
void renamePicture(QLabel &imageView, const QString &name);
QString pictureFile(const QLabel &imageView);
QImage picture(const QLabel &imageView);

// How writing the document in force went.
struct WriteResult
{
    enum class Status {
        Written,
        NoPane,        // no pane is shown: nothing was written
        NothingToSave, // the graph surface is shown without a graph
        Failed,        // 'error' says why; a file that was there is as it was
    };
    Status status = Status::Written;
    int error = 0;
};

// Writes the document in force to 'path': the text pane's text byte for byte, the drawn graph
// or the picture of the image view in the picture format that the name asks for (a bitmap
// unless it ends in .png, .jpg, .jpeg, .svg or .pdf). The file is replaced only once the whole
// of it has been written. A picture written is renamed to 'path'.
WriteResult writeDocument(Form1Controls &controls, const QString &path);
