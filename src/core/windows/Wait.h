#pragma once

#include "core/Progress.h"

#include <memory>

class frmPleaseWait;

// Owns one please-wait window for a long operation that runs on the user-interface thread.
// The window is made on the first call that touches it (Show or any property), so a caller
// may set the message and the bar before showing it; releasing the Wait closes it. It is
// also the progress object the database build writes to.
class Wait : public ProgressSink
{
public:
    Wait();
    ~Wait() override;
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    void Show();
    // Closes the window; touching the Wait afterwards makes a new, hidden one.
    void Hide();

    QString Message() const;
    void Message(const QString& text) override;

    bool ProgressBarVisible() const;
    void setProgressBarVisible(bool visible);

    // Settings above 100 show a full bar and read back as 100.
    int ProgressBarSetting() const;
    void ProgressBarSetting(int value) override;

    QString WindowCaption() const;
    void setWindowCaption(const QString& caption);

private:
    frmPleaseWait& window() const;

    mutable std::unique_ptr<frmPleaseWait> m_window;
};
