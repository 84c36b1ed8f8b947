#pragma once

#include "core/Progress.h"

#include <functional>
#include <memory>

// The please-wait window a long operation (a report, an export) shows while it runs: the
// program installs a factory that opens it with the message given and its progress bar shown;
// closing is releasing the sink. Without one installed, nothing is shown.
using ProgressWindowFactory = std::function<std::unique_ptr<ProgressSink>(const QString& message)>;
void SetProgressWindow(ProgressWindowFactory factory);
std::unique_ptr<ProgressSink> ShowProgressWindow(const QString& message);
