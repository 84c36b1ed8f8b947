#pragma once

#include "core/Progress.h"

#include <functional>
#include <memory>

// The please-wait window an export shows while it runs: the program installs a factory that
// opens it with the message given and its progress bar shown; closing is releasing the sink.
// Without one installed, nothing is shown.
using ExportWaitWindow = std::function<std::unique_ptr<ProgressSink>(const QString& message)>;
void SetExportWaitWindow(ExportWaitWindow window);
std::unique_ptr<ProgressSink> ShowExportWait(const QString& message);
