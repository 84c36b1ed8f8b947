/*
 * Sets up application-wide window placement and fonts, and passes each event's delivery through
 * the error reporter.
 */
#include "core/windows/VsApplication.h"

#include "core/ErrorReporting.h"
#include "platform/text/BoxFont.h"
#include "platform/windows/WindowPlacement.h"

VsApplication::VsApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vessimar"));
    CentreOpeningWindowsOverTheirOpeners();
    BoxFont::install();
}

bool VsApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when an error cuts the delivery short, so the event then counts as not handled.
    bool handled = false;
    RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
