#include "core/ErrorReporting.h"

#include "core/Log.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"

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
