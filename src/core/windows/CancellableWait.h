#pragma once

#include "core/Progress.h"

#include <memory>

class QProgressDialog;

// The progress window of a long operation that the user may stop: a message over a progress
// bar and a Cancel button, modal so that nothing else starts meanwhile. The operation runs on
// the user-interface thread; each bar setting and each look at Cancel lets the window take the
// user's click. Releasing it closes the window.
class CancellableWait : public CancellableProgress
{
public:
    CancellableWait(const QString& title, const QString& message);
    ~CancellableWait() override;
    CancellableWait(const CancellableWait&) = delete;
    CancellableWait& operator=(const CancellableWait&) = delete;

    void Message(const QString& text) override;
    void ProgressBarSetting(int value) override;
    bool CancelPressed() override;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
