#pragma once

#include <QString>

#include <functional>

// Logs an error and shows it in a message box with the error icon.
void ReportError(const QString& text);

// Runs the handler of one user command; an error that escapes it is logged and shown as
// "number - description", and the program goes on.
void RunReportingErrors(const std::function<void()>& handler);
