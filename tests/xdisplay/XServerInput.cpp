/*
 * Injects input over an Xlib connection of its own, apart from the one Qt holds. The constructor
 * opens it and asks for XTest; the other calls hand the display to Xlib unchecked, so ready() must
 * have returned true first. Typing and clicking only send requests and return, so a caller has to
 * run its event loop until the effect shows.
 */
#include "XServerInput.h"

#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

struct XServerInput::Connection
{
    Display* display = nullptr;
    bool xtest = false;
};

XServerInput::XServerInput() : m_connection(std::make_unique<Connection>())
{
    m_connection->display = XOpenDisplay(nullptr);
    if (!m_connection->display)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    m_connection->xtest = XTestQueryExtension(m_connection->display, &event, &error, &major, &minor);
}

XServerInput::~XServerInput()
{
    if (m_connection->display)
        XCloseDisplay(m_connection->display);
}

bool XServerInput::ready() const
{
    return m_connection->display && m_connection->xtest;
}

bool XServerInput::windowManagerRuns() const
{
    Display* display = m_connection->display;
    // True asks only for an existing atom: None means no client has ever named it on this server.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // An absent property also returns Success, but with type None and count 0, hence the three
    // checks below.
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool announced = status == Success && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return announced;
}

void XServerInput::typeKey(const char* keySymbol) const
{
    Display* display = m_connection->display;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keySymbol));
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the event goes out at
    // once.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void XServerInput::clickOn(const QWidget* widget, QPoint local) const
{
    Display* display = m_connection->display;
    const QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, local);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, static_cast<::Window>(window->winId()), DefaultRootWindow(display), inWindow.x(),
                          inWindow.y(), &x, &y, &child);
    // Button events carry no position, so the pointer must move first.
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}
