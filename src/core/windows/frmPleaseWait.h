#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The please-wait window: a message over a progress bar, without a close button, so the
// work it belongs to cannot be interrupted. Only Wait creates it.
class frmPleaseWait : public QWidget
{
    Q_OBJECT

public:
    frmPleaseWait();

    QString message() const;
    // Sets the message and repaints it at once: the work that owns the window runs on the
    // one thread and does not return to the event loop until it is done.
    void setMessage(const QString& text);

    bool HideProgressBar() const;
    void setHideProgressBar(bool hide);

    int progress() const;
    void setProgress(int value);

    // Shows the window centred on the screen and paints it before the work goes on.
    void showNow();

private:
    QLabel* m_lblWaitMessage = nullptr;
    QProgressBar* m_prgBar = nullptr;
};
