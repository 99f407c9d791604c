#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <vector>

// A desktop of its own for one test: an X server (Xvfb) of a chosen size, the openbox window
// manager and, if asked for, a panel along the bottom edge that keeps its strip of the screen
// from the windows. The test starts real programs on it and looks at them from outside, as
// the user sees them: window geometry, titles, screenshots, and keys and clicks sent through
// the X server.
class XDesktop
{
public:
    XDesktop(QSize screen, int panelHeight = 0);
    ~XDesktop();

    XDesktop(const XDesktop &) = delete;
    XDesktop &operator=(const XDesktop &) = delete;

    // "" when the desktop is up; else what went wrong.
    QString error() const { return m_error; }

    // The environment for a program that is to show its windows here.
    QProcessEnvironment environment() const;

    // The part of the screen that windows may take, as the window manager tells it.
    QRect workArea() const;

    // The managed top-level windows, as the window manager lists them.
    std::vector<xcb_window_t> windows() const;
    // Waits for a managed window that 'matches'.
    std::optional<xcb_window_t> waitForWindow(const std::function<bool(xcb_window_t)> &matches,
                                              int milliseconds = 20000) const;
    quint32 pidOf(xcb_window_t window) const;
    QString titleOf(xcb_window_t window) const;
    // The window's inside on the screen, and the same with the window manager's frame.
    QRect insideOf(xcb_window_t window) const;
    QRect frameOf(xcb_window_t window) const;
    // Waits until the frame has kept its place and size for a while; returns it.
    QRect waitForSettledFrame(xcb_window_t window) const;

    QImage screenshot() const;

    // Presses the keys in order and releases them in reverse: {XK_Alt_L, XK_h} is Alt+H.
    void keys(const std::vector<quint32> &keysyms) const;
    void click(QPoint point) const;

private:
    bool startServer(QSize screen);
    bool startWindowManager();
    bool addPanel(QSize screen, int height);
    xcb_atom_t atom(const char *name) const;
    std::vector<quint32> cardinals(xcb_window_t window, const char *property) const;
    void sync() const;

    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    QString m_error;
};

// Waits for 'done' while letting time pass; false when it did not come in time.
bool waitFor(const std::function<bool()> &done, int milliseconds);
