/*
 * Shows a message and a progress bar while long work occupies the thread that also serves the
 * window. Paint events are not handled during that work, so the window paints itself directly when
 * it is shown or its message changes. The child widgets hold all the state, and the getters read
 * it back from them. showNow fits the window to the message and bar as they are set at that
 * moment.
 */
#include "core/windows/frmPleaseWait.h"

#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
const QString kPleaseWait = QStringLiteral("Please Wait");
}

frmPleaseWait::frmPleaseWait()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPleaseWait"));
    setWindowTitle(kPleaseWait);
    // Keeps the closing of this window from counting as the last one closed, which could end the
    // program while no other window is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    QPalette lightYellow = palette();
    lightYellow.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(lightYellow);
    setAutoFillBackground(true);

    m_lblWaitMessage = new QLabel(kPleaseWait, this);
    m_lblWaitMessage->setObjectName(QStringLiteral("lblWaitMessage"));
    m_lblWaitMessage->setAlignment(Qt::AlignCenter);
    m_lblWaitMessage->setWordWrap(true);
    const QFont messageFont = ArialFont(9.75, true);
    m_lblWaitMessage->setFont(messageFont);
    // Reserves three lines, so a message that wraps does not push the bar down; a line spacing of
    // 16 pixels gives 48.
    m_lblWaitMessage->setMinimumHeight(3 * QFontMetrics(messageFont).lineSpacing());

    m_prgBar = new QProgressBar(this);
    m_prgBar->setObjectName(QStringLiteral("prgBar"));
    m_prgBar->setRange(0, 100);
    m_prgBar->setValue(0);
    m_prgBar->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblWaitMessage);
    layout->addWidget(m_prgBar);
    setMinimumWidth(360);
}

QString frmPleaseWait::message() const
{
    return m_lblWaitMessage->text();
}

void frmPleaseWait::setMessage(const QString& text)
{
    m_lblWaitMessage->setText(text);
    m_lblWaitMessage->repaint();
}

bool frmPleaseWait::HideProgressBar() const
{
    // isHidden reports the explicit setting; isVisible would be false for the bar as long as the
    // window itself is not shown.
    return m_prgBar->isHidden();
}

void frmPleaseWait::setHideProgressBar(bool hide)
{
    m_prgBar->setHidden(hide);
}

int frmPleaseWait::progress() const
{
    return m_prgBar->value();
}

// Expects 0 to 100. QProgressBar ignores a value outside its range, so 120 after 80 leaves the bar
// at 80.
void frmPleaseWait::setProgress(int value)
{
    m_prgBar->setValue(value);   // QProgressBar repaints itself at once when the value changes
}

void frmPleaseWait::showNow()
{
    // The size is settled first, because centring depends on it.
    adjustSize();
    CentreOnScreen(this);
    show();
    // Let the window system map and expose the window; user input stays queued, so nothing
    // else runs while the work goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

#include "moc_frmPleaseWait.cpp"
