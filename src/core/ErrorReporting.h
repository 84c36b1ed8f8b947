#pragma once

#include <QString>

#include <functional>

class VsError;

// Logs an error and shows it in a message box with the error icon.
void ReportError(const QString& text);
// Shows the error as "number - description"; the log keeps its detail as well. A CancelError,
// raised where the user chose Cancel, is only logged.
void ReportError(const VsError& error);

// Runs the handler of one user command; an error that escapes it is logged and shown as
// "number - description", and the program goes on.
void RunReportingErrors(const std::function<void()>& handler);
