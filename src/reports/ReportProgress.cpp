/*
 * Keeps one replaceable factory for progress windows and answers requests through it, or with a
 * silent sink while none is set.
 */
#include "reports/ReportProgress.h"

namespace {
ReportProgressWindow& installedWindow()
{
    // Created at the first call, whichever function makes it, and empty until a factory is
    // assigned.
    static ReportProgressWindow window;
    return window;
}
} // namespace

void SetReportProgressWindow(ReportProgressWindow window)
{
    installedWindow() = std::move(window);
}

std::unique_ptr<ProgressSink> ShowReportProgress(const QString& message)
{
    if (const ReportProgressWindow& window = installedWindow())
        return window(message);
    return std::make_unique<SilentProgress>();
}
