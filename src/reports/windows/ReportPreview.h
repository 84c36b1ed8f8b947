#pragma once

#include <memory>

class QWidget;
class Report;

// Runs the report in a new preview window and shows it modeless; the window lives on its own
// until the user closes it.
void ShowReportInPreview(std::unique_ptr<Report> report, QWidget* owner);
