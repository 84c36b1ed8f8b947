/*
 * Runs event delivery and user commands behind one pair of catch clauses, so an escaping error is
 * logged, then shown, and the event loop goes on.
 */
#include "core/VsApplication.h"

#include "core/Log.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"

VsApplication::VsApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vessimar"));
}

bool VsApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when a handler throws, so Qt sees the event as not handled.
    bool handled = false;
    RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void ReportError(const QString& text)
{
    WriteLog(text);
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
}

void RunReportingErrors(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const VsError& error) {
        ReportError(error.displayText());
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    }
}
