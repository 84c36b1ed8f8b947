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

// Logs an error and shows it in a message box with the error icon.
void ReportError(const QString& text);

// Runs the handler of one user command; an error that escapes it is reported as above.
void RunReportingErrors(const std::function<void()>& handler);
