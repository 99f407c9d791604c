#pragma once

#include "fakeprogramend.h"
#include "fakeprogramstarter.h"
#include "fakeprompts.h"
#include "fakescreen.h"
#include "form1.h"
#include "graphstate.h"
#include "platform.h"
#include "recordingprinter.h"
#include "session.h"
#include "textappearance.h"
#include "graphsurface.h"

// The widgets of the main window, so that a test can reach every control through the world.
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// A fresh program for one test: its state, the platform doubles and the main window, loaded
// as at start-up unless told otherwise.
struct World
{
    enum class Load { Yes, No };

    explicit World(double screenWidthTwips = 9600, double screenHeightTwips = 7200,
                   Load load = Load::Yes);
    explicit World(Load load)
        : World(9600, 7200, load)
    {
    }

    FakePrompts prompts;
    FakeScreen screen;
    FakeProgramEnd programEnd;
    FakeProgramStarter programStarter;
    RecordingPrinter printer;
    Platform platform;
    Session session;
    GraphState graph;
    TextAppearance text;
    Form1 form;
};
