/*
 * Runs a private X desktop for a test. An Xvfb server picks its own display, openbox manages the
 * windows, and an optional dock panel reserves a strip along the bottom. The constructor starts
 * these in that order and stops at the first failure, leaving the reason in m_error. Queries read
 * window-manager properties from the root and client windows over one xcb connection, and keys and
 * click inject input through the XTEST extension. The destructor closes the connection, then stops
 * the window manager and then the server.
 */
#include "xdesktop.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>


namespace {

// xcb replies are heap blocks the caller releases with free. owned ties each one to a unique_ptr
// so that every return path releases it, including when the reply is null.
template<class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template<class Reply> ReplyPointer<Reply> owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

} // namespace

// done is tested before the clock, so it runs at least once even with zero milliseconds. It is
// retried every 20 ms until more than the given time has passed.
bool waitFor(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// addPanel reports a failure only through m_error; its return value is not used here.
XDesktop::XDesktop(QSize screen, int panelHeight)
{
    if (!startServer(screen) || !startWindowManager())
        return;
    if (panelHeight > 0)
        addPanel(screen, panelHeight);
}

XDesktop::~XDesktop()
{
    // The connection exists even when the server refused it, so it is disconnected whenever it was
    // created.
    if (m_connection)
        xcb_disconnect(m_connection);
    // The server goes last: whatever still runs on it loses its display and ends.
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
}

bool XDesktop::startServer(QSize screen)
{
    // The server picks a free display and writes its number to standard output (descriptor 1),
    // so that tests running side by side never meet.
    m_server.setProgram(QStringLiteral("Xvfb"));
    // -displayfd 1 makes Xvfb print its display number on standard output. The depth is 24 bits,
    // and 96 dpi matches the 15 twips a pixel the layout uses. TCP listening is off.
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                           QStringLiteral("-dpi"), QStringLiteral("96"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start();
    if (!m_server.waitForStarted(10000)) {
        m_error = QStringLiteral("Xvfb does not start (install xvfb): ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    // Output is gathered until a newline arrives or the server exits. Each round may block up to
    // 50 ms in waitForReadyRead before waitFor's own 20 ms sleep.
    const bool announced = waitFor(
        [&] {
            m_server.waitForReadyRead(50);
            number += m_server.readAllStandardOutput();
            return number.contains('\n') || m_server.state() == QProcess::NotRunning;
        },
        20000);
    // A timeout and an early exit both end here, with whatever the server wrote to standard error.
    if (!announced || !number.contains('\n')) {
        m_error = QStringLiteral("Xvfb named no display: ")
            + QString::fromLocal8Bit(m_server.readAllStandardError());
        return false;
    }
    // An output of "5\n" becomes ":5".
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    // xcb_connect returns a connection object even on failure, so the error is checked with
    // xcb_connection_has_error.
    m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("no connection to the display ") + m_display;
        return false;
    }
    // Everything here works on the first screen's root window.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    return true;
}

bool XDesktop::startWindowManager()
{
    m_windowManager.setProgram(QStringLiteral("openbox"));
    m_windowManager.setArguments({QStringLiteral("--sm-disable")});
    // environment() supplies the new DISPLAY, so openbox runs on this server and not on the
    // caller's.
    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    m_windowManager.start();
    if (!m_windowManager.waitForStarted(10000)) {
        m_error = QStringLiteral("openbox does not start (install openbox): ")
            + m_windowManager.errorString();
        return false;
    }
    // The manager names itself on the root window before it takes over the windows that are
    // mapped: it is at work once it manages a probe window. A probe mapped too early went
    // past it and is mapped again.
    if (!waitFor([this] { return !cardinals(m_root, "_NET_SUPPORTING_WM_CHECK").empty(); },
                 20000)) {
        m_error = QStringLiteral("openbox did not take over the display");
        return false;
    }
    const xcb_screen_t *setup = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const xcb_window_t probe = xcb_generate_id(m_connection);
    // A plain 10×10 input-output window; it is not mapped yet.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, probe, m_root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, setup->root_visual, 0, nullptr);
    // Each outer round unmaps and maps the probe again, syncs, and waits up to 500 ms for it to
    // appear in _NET_CLIENT_LIST. The outer wait gives up after 20 s.
    const bool managed = waitFor(
        [&] {
            xcb_unmap_window(m_connection, probe);
            xcb_map_window(m_connection, probe);
            sync();
            return waitFor(
                [&] {
                    const std::vector<xcb_window_t> managed = windows();
                    return std::find(managed.begin(), managed.end(), probe) != managed.end();
                },
                500);
        },
        20000);
    // The probe is destroyed whether or not it was managed.
    xcb_destroy_window(m_connection, probe);
    sync();
    if (!managed) {
        m_error = QStringLiteral("openbox manages no window");
        return false;
    }
    // The probe is gone from the manager's list before the test looks at it.
    waitFor([this] { return windows().empty(); }, 5000);
    return true;
}

bool XDesktop::addPanel(QSize screen, int height)
{
    // A dock window that reserves a strip along the bottom edge, as a desktop panel does.
    const xcb_window_t panel = xcb_generate_id(m_connection);
    const xcb_screen_t *setup = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const quint32 values[] = {setup->black_pixel};
    // With a 1024×768 screen and a 48-pixel panel, the window lies at 0,720, 1024 wide and 48
    // high.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, panel, m_root, 0,
                      qint16(screen.height() - height), quint16(screen.width()), quint16(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, setup->root_visual, XCB_CW_BACK_PIXEL, values);
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // Strut order is left, right, top, bottom, so only the bottom edge is reserved.
    const quint32 strut[] = {0, 0, 0, quint32(height)};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut);
    // After the four widths come start and end pairs for the left, right, top and bottom edges.
    // Only the bottom pair is set, covering x from 0 to width − 1, for example 0 to 1023.
    const quint32 partial[]
        = {0, 0, 0, quint32(height), 0, 0, 0, 0, 0, 0, 0, quint32(screen.width() - 1)};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, partial);
    // Where the panel stands is the user's choice: the manager leaves it there.
    const quint32 USPosition = 1;
    // WM_SIZE_HINTS is 18 32-bit words: the flags, then x and y, which are the only fields filled
    // in.
    std::array<quint32, 18> sizeHints {};
    sizeHints[0] = USPosition;
    sizeHints[1] = 0;
    sizeHints[2] = quint32(screen.height() - height);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, quint32(sizeHints.size()), sizeHints.data());
    xcb_map_window(m_connection, panel);
    sync();
    // Succeeds once the manager's work area has shrunk by the strip, for example 768 − 48 = 720.
    if (!waitFor([&] { return workArea().height() == screen.height() - height; }, 20000)) {
        m_error = QStringLiteral("the window manager did not leave the panel its strip");
        return false;
    }
    return true;
}

QProcessEnvironment XDesktop::environment() const
{
    // The caller's environment, with DISPLAY pointing at this server and Qt forced onto xcb.
    // WAYLAND_DISPLAY is removed, and so are the scale and DPI variables, so the test process's
    // own settings do not reach the child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const char *name : {"QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

xcb_atom_t XDesktop::atom(const char *name) const
{
    // Only-if-exists is 0, so a missing atom is created. With no reply, XCB_ATOM_NONE is returned.
    auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, quint16(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<quint32> XDesktop::cardinals(xcb_window_t window, const char *property) const
{
    // Any property type is read, up to 1024 32-bit units.
    auto reply
        = owned(xcb_get_property_reply(m_connection,
                                       xcb_get_property(m_connection, 0, window, atom(property),
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                       nullptr));
    // A missing property comes back with format 0 and so gives an empty list, the same as a failed
    // request.
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, hence the division by 4.
    return std::vector<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

void XDesktop::sync() const
{
    // A round trip: everything sent before has been handled by the server.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

QRect XDesktop::workArea() const
{
    // The first four values are x, y, width and height for the first desktop. The result is an
    // empty rectangle until the manager sets the property.
    const std::vector<quint32> area = cardinals(m_root, "_NET_WORKAREA");
    if (area.size() < 4)
        return {};
    return {int(area[0]), int(area[1]), int(area[2]), int(area[3])};
}

std::vector<xcb_window_t> XDesktop::windows() const
{
    // The windows the manager lists as managed; the list is empty until the manager publishes it.
    return cardinals(m_root, "_NET_CLIENT_LIST");
}

std::optional<xcb_window_t>
XDesktop::waitForWindow(const std::function<bool(xcb_window_t)> &matches, int milliseconds) const
{
    // Returns the first listed window that matches, or nothing when none matched within the time.
    std::optional<xcb_window_t> found;
    waitFor(
        [&] {
            for (const xcb_window_t window : windows()) {
                if (matches(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        milliseconds);
    return found;
}

quint32 XDesktop::pidOf(xcb_window_t window) const
{
    const std::vector<quint32> pid = cardinals(window, "_NET_WM_PID");
    // 0 when the window carries no _NET_WM_PID.
    return pid.empty() ? 0 : pid.front();
}

QString XDesktop::titleOf(xcb_window_t window) const
{
    // Programs in the C locale (xterm among them) set only the older Latin-1 name.
    auto read = [&](const char *property, xcb_atom_t type) -> std::optional<QByteArray> {
        auto reply = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), type, 0, 4096),
            nullptr));
        // Nothing is returned only when the property is absent, which is when the older name is
        // tried. Up to 4096 32-bit units are read.
        if (!reply || reply->type == XCB_ATOM_NONE)
            return std::nullopt;
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    };
    if (const auto name = read("_NET_WM_NAME", atom("UTF8_STRING")))
        return QString::fromUtf8(*name);
    if (const auto name = read("WM_NAME", XCB_ATOM_STRING))
        return QString::fromLatin1(*name);
    return {};
}

QRect XDesktop::insideOf(xcb_window_t window) const
{
    // The client window's size, with its origin translated to root coordinates, so the manager's
    // frame is not included.
    auto geometry = owned(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    auto onRoot = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    // An empty rectangle when either request fails.
    if (!geometry || !onRoot)
        return {};
    return {onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height};
}

QRect XDesktop::frameOf(xcb_window_t window) const
{
    const std::vector<quint32> extents = cardinals(window, "_NET_FRAME_EXTENTS");
    const QRect inside = insideOf(window);
    if (extents.size() < 4)
        return inside;
    // Extents are left, right, top, bottom. With extents 1, 1, 20, 1 and an inside of 1,20 at
    // 800×600, the frame is 0,0 at 802×621. Without extents the inside is returned as it is.
    return inside.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

QRect XDesktop::waitForSettledFrame(xcb_window_t window) const
{
    // Returns once the frame has stayed the same for more than a second. After 20 s it returns the
    // last frame seen, even if it is still changing.
    QRect last = frameOf(window);
    QElapsedTimer unchanged;
    unchanged.start();
    waitFor(
        [&] {
            const QRect now = frameOf(window);
            if (now != last) {
                last = now;
                unchanged.restart();
            }
            return unchanged.elapsed() > 1000;
        },
        20000);
    return last;
}

QImage XDesktop::screenshot() const
{
    const xcb_screen_t *setup = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // The whole root window, with all planes requested (~0u).
    auto reply = owned(
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                          setup->width_in_pixels, setup->height_in_pixels, ~0u),
                            nullptr));
    if (!reply)
        return {};
    // Depth 24 comes as 32 bits a pixel, blue first: what QImage calls RGB32.
    const QImage image(xcb_get_image_data(reply.get()), setup->width_in_pixels,
                       setup->height_in_pixels, setup->width_in_pixels * 4, QImage::Format_RGB32);
    // The image wraps the reply's buffer, which is freed when the reply goes out of scope, so a
    // deep copy is returned.
    return image.copy();
}

void XDesktop::keys(const std::vector<quint32> &keysyms) const
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    // The number of keycodes in the server's range; keycodes 8 to 255, for example, give 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto mapping = owned(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, quint8(count)),
        nullptr));
    if (!mapping)
        return;
    const xcb_keysym_t *table = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    // A keysym becomes the first keycode whose row holds it in any column, or 0 when no key
    // carries it.
    auto keycode = [&](quint32 keysym) -> quint8 {
        for (int key = 0; key < count; ++key) {
            for (int column = 0; column < perKey; ++column) {
                if (table[key * perKey + column] == keysym)
                    return quint8(setup->min_keycode + key);
            }
        }
        return 0;
    };
    std::vector<quint8> codes;
    for (const quint32 keysym : keysyms)
        codes.push_back(keycode(keysym));
    // All keys are pressed in order, then released in reverse order, so {Alt, h} acts as Alt held
    // while h is pressed.
    for (const quint8 code : codes)
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
    sync();
}

void XDesktop::click(QPoint point) const
{
    // The root window is passed as the target, so the pointer moves to the point in screen
    // coordinates before button 1 is pressed and released there.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                        qint16(point.x()), qint16(point.y()), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}
