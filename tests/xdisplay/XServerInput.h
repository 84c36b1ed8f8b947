#pragma once

#include <QPoint>

class QWidget;

#include <memory>

// Keys and clicks sent through the X server the program runs on, as the XTest extension sends
// them (as xdotool does): the server hands them to whatever window it and the window manager
// gave the input focus, never to a widget a test chose.
class XServerInput
{
public:
    XServerInput();
    ~XServerInput();
    XServerInput(const XServerInput&) = delete;
    XServerInput& operator=(const XServerInput&) = delete;

    // Whether the display opened and has the XTest extension.
    bool ready() const;
    // Whether a window manager runs on the display (it announces itself on the root window).
    bool windowManagerRuns() const;
    // Presses and releases a key named as X names its symbol: "x", "BackSpace".
    void typeKey(const char* keySymbol) const;
    // Moves the pointer to a point of the screen and clicks the left button there.
    // Clicks at a point of a widget, placed where the X server has the widget's window now: the
    // window manager may have moved the window since Qt last heard where it stands.
    void clickOn(const QWidget* widget, QPoint local) const;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
