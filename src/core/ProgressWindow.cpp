#include "core/ProgressWindow.h"

namespace {
ProgressWindowFactory& installedProgressWindow()
{
    static ProgressWindowFactory factory;
    return factory;
}
} // namespace

void SetProgressWindow(ProgressWindowFactory factory)
{
    installedProgressWindow() = std::move(factory);
}

std::unique_ptr<ProgressSink> ShowProgressWindow(const QString& message)
{
    if (const ProgressWindowFactory& factory = installedProgressWindow())
        return factory(message);
    return std::make_unique<SilentProgress>();
}
