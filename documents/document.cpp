#include "document.h"

#include "form1controls.h"
#include "graphsurface.h"
#include "picturefile.h"
#include "safewrite.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// The name of the file the image view's picture was read from or last written to.
constexpr char PictureFileProperty[] = "lotmaraPictureFile";

} // namespace

DocumentKind documentInForce(const Form1Controls &controls)
{
    if (controls.Text1->isVisibleTo(controls.mainWindow))
        return DocumentKind::Text;
    if (controls.Picture1->isVisibleTo(controls.mainWindow))
        return DocumentKind::Graph;
    // The image view is not hidden at start: it counts once it holds a picture.
    if (controls.Image2->isVisibleTo(controls.mainWindow) && !controls.Image2->pixmap().isNull())
        return DocumentKind::Picture;
    return DocumentKind::None;
}

bool isUnnamed(const QString &name)
{
    return name.isEmpty() || name == QLatin1String("Untitled");
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

void showPicture(QLabel &imageView, const QImage &picture, const QString &name)
{
    imageView.setPixmap(QPixmap::fromImage(picture));
    // The view takes the picture's size, so that the whole picture shows (as far as the window
    // reaches) and printing it gives the picture its own size.
    imageView.resize(picture.size());
    renamePicture(imageView, name);
}

void renamePicture(QLabel &imageView, const QString &name)
{
    imageView.setProperty(PictureFileProperty, name);
}

QString pictureFile(const QLabel &imageView)
{
    return imageView.property(PictureFileProperty).toString();
}

QImage picture(const QLabel &imageView)
{
    return imageView.pixmap().toImage();
}

WriteResult writeDocument(Form1Controls &controls, const QString &path)
{
    WriteResult result;
    switch (documentInForce(controls)) {
    case DocumentKind::None:
        result.status = WriteResult::Status::NoPane;
        return result;
    case DocumentKind::Text:
        result.error = writeFileSafely(controls.Text1->fileToWrite(path),
                                       controls.Text1->fileBytes());
        if (result.error == 0)
            controls.Text1->markSaved();
        break;
    case DocumentKind::Graph:
        // A cleared surface (a graph file that could not be read) holds no graph: writing it
        // would put an empty picture where the graph data file's name still stands.
        if (!controls.Picture1->hasGraph()) {
            result.status = WriteResult::Status::NothingToSave;
            return result;
        }
        // PNG, JPEG and the bitmap keep the screen's pixels; SVG and PDF draw the graph again
        // as lines and text.
        result.error = writePictureSafely(
            path, controls.Picture1->image(),
            [&surface = *controls.Picture1](QPainter &painter) { surface.drawVector(painter); });
        break;
    case DocumentKind::Picture:
        result.error = writePictureSafely(path, picture(*controls.Image2));
        if (result.error == 0)
            renamePicture(*controls.Image2, path);
        break;
    }
    if (result.error != 0)
        result.status = WriteResult::Status::Failed;
    return result;
}
