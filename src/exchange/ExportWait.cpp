#include "exchange/ExportWait.h"

namespace {
ExportWaitWindow& installedExportWait()
{
    static ExportWaitWindow window;
    return window;
}
} // namespace

void SetExportWaitWindow(ExportWaitWindow window)
{
    installedExportWait() = std::move(window);
}

std::unique_ptr<ProgressSink> ShowExportWait(const QString& message)
{
    if (const ExportWaitWindow& window = installedExportWait())
        return window(message);
    return std::make_unique<SilentProgress>();
}
