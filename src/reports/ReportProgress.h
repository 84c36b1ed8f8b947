#pragma once

#include "core/ProgressWindow.h"

// The please-wait window a long report shows while it runs: the program's one installed
// progress window.
using ReportProgressWindow = ProgressWindowFactory;
inline void SetReportProgressWindow(ReportProgressWindow window)
{
    SetProgressWindow(std::move(window));
}
inline std::unique_ptr<ProgressSink> ShowReportProgress(const QString& message)
{
    return ShowProgressWindow(message);
}
