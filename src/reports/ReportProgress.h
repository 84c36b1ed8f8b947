#pragma once

#include "core/Progress.h"

#include <functional>
#include <memory>

// The please-wait window a long report shows while it runs: the program installs a factory
// that opens it with the message given and its progress bar shown; closing is releasing the
// sink. Without one installed, nothing is shown.
using ReportProgressWindow = std::function<std::unique_ptr<ProgressSink>(const QString& message)>;
void SetReportProgressWindow(ReportProgressWindow window);
std::unique_ptr<ProgressSink> ShowReportProgress(const QString& message);
