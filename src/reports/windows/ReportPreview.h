#pragma once

#include <memory>

class QWidget;
class Report;
class frmPreview;

// Runs the report in a new preview window and shows it modeless; the window lives on its own
// until the user closes it.
void ShowReportInPreview(std::unique_ptr<Report> report, QWidget* owner);

// Appends the pages of a report that has run, first to last, after the pages already in the
// preview window's own page collection; the caller refreshes the viewer when done.
void AppendReportPages(frmPreview& preview, const Report& report);
