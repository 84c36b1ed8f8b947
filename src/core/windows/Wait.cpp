/*
 * Forwards each property to a single please-wait window that is created on demand. Even the
 * getters go through window(), so reading a property can create the window.
 */
#include "core/windows/Wait.h"

#include "core/windows/frmPleaseWait.h"

#include <algorithm>

Wait::Wait() = default;
// Defined here, where frmPleaseWait is a complete type, because the unique_ptr needs that to
// delete it.
Wait::~Wait() = default;

frmPleaseWait& Wait::window() const
{
    if (!m_window)
        m_window = std::make_unique<frmPleaseWait>();
    return *m_window;
}

void Wait::Show()
{
    window().showNow();
}

void Wait::Hide()
{
    // Destroys the window, so its message, caption and bar settings are lost; the next one starts
    // with its defaults.
    m_window.reset();
}

QString Wait::Message() const
{
    return window().message();
}

void Wait::Message(const QString& text)
{
    window().setMessage(text);
}

bool Wait::ProgressBarVisible() const
{
    return !window().HideProgressBar();
}

void Wait::setProgressBarVisible(bool visible)
{
    window().setHideProgressBar(!visible);
}

int Wait::ProgressBarSetting() const
{
    return window().progress();
}

void Wait::ProgressBarSetting(int value)
{
    window().setProgress(std::min(value, 100));
}

QString Wait::WindowCaption() const
{
    return window().windowTitle();
}

void Wait::setWindowCaption(const QString& caption)
{
    window().setWindowTitle(caption);
}
