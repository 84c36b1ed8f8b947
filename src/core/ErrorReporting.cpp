#include "core/ErrorReporting.h"

#include "core/Log.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"

namespace {
void logAndShow(const QString& text, const QString& detail)
{
    WriteLog(text);
    if (!detail.isEmpty())
        WriteLog(detail);
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
}
} // namespace

void ReportError(const QString& text)
{
    logAndShow(text, QString());
}

void ReportError(const VsError& error)
{
    // The user's own Cancel of a question has been answered: it is logged and shown no more.
    if (error.number() == VsErrorNumber::CancelError) {
        WriteLog(error.displayText());
        return;
    }
    logAndShow(error.displayText(), error.detail());
}

void RunReportingErrors(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const VsError& error) {
        ReportError(error);
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    }
}
