#include "core/windows/CancellableWait.h"

#include "platform/windows/WindowPlacement.h"

#include <QCoreApplication>
#include <QProgressDialog>

CancellableWait::CancellableWait(const QString& title, const QString& message)
    : m_dialog(std::make_unique<QProgressDialog>(message, QStringLiteral("Cancel"), 0, 100))
{
    m_dialog->setObjectName(QStringLiteral("dlgCancellableWait"));
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // Shown at once, not after the dialog's own delay, and kept open at 100 until released: the
    // operation decides when it is done.
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumWidth(360);
    m_dialog->setValue(0);
    m_dialog->show();
    CentreOnScreen(m_dialog.get());
    QCoreApplication::processEvents();
}

CancellableWait::~CancellableWait() = default;

void CancellableWait::Message(const QString& text)
{
    m_dialog->setLabelText(text);
}

void CancellableWait::ProgressBarSetting(int value)
{
    // A modal dialog takes pending events itself as its value changes.
    m_dialog->setValue(std::clamp(value, 0, 100));
}

bool CancellableWait::CancelPressed()
{
    QCoreApplication::processEvents();
    return m_dialog->wasCanceled();
}
