#pragma once

#include "printers.h"
#include "scratchfolder.h"
#include "visibility.h"
#include "world.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class OpenForm;
class SaveForm;

// The main window of a confirmed independent case, working in a fresh current folder.
class DocumentTest : public testing::Test
{
protected:
    void SetUp() override;

    // A file of the working folder by its full path, as the dialogs build it.
    QString full(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

    // Runs the open dialog from a menu item: 'action' works it as the user would.
    void open(const std::function<void(OpenForm &)> &action, QAction *item = nullptr);
    // Opens a file of the working folder through the open dialog as a text or a picture.
    void openText(const QString &name);
    void openPicture(const QString &name);
    // Runs the save dialog of Save As: 'action' works it.
    void saveAs(const std::function<void(SaveForm &)> &action);
    // Save As under a name in the working folder.
    void saveAsNamed(const QString &name);

    bool shown(const QWidget *widget) const { return widget->isVisibleTo(&world.form); }
    std::vector<RecordedMessage> takeMessages();

    ScratchFolder folder;
    World world;
};

// What a command sets, element by element; the rest untouched.
struct Change
{
    std::initializer_list<const char *> elements;
    Visibility::Cell cell;
};
Visibility::Expected expectChanges(std::initializer_list<Change> changes);

// The legend's twelve elements.
extern const std::initializer_list<const char *> legend;

// A small picture with a pixel of its own, and a GIF of a red and a blue pixel.
QImage samplePicture();
extern const QByteArray gifBytes;

// Fails the test with the first differences between two pictures of the same kind.
::testing::AssertionResult samePixels(const QImage &expected, const QImage &actual);
