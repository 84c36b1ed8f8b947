#pragma once

#include <QApplication>

#include <functional>

// The application object. A run-time error that no window traps by design reaches the
// top of its event here: it is logged and shown as "number - description", and the
// program goes on.
class VsApplication : public QApplication
{
public:
    VsApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows and logs an error that reached the top of an event.
void ReportUnhandledError(const QString& text);

// Runs the handler of one user command; an error that escapes it is reported as above.
void RunReportingErrors(const std::function<void()>& handler);
