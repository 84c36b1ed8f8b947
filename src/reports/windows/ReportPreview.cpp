/*
 * Puts reports into preview windows, either by running one in a new window of its own or by adding
 * a finished report's pages to a given window.
 */
#include "reports/windows/ReportPreview.h"

#include "controls/windows/frmPreview.h"
#include "controls/windows/ReportViewer.h"
#include "platform/report/Report.h"

#include <memory>

void ShowReportInPreview(std::unique_ptr<Report> report, QWidget* owner)
{
    // A report that stops leaves no preview behind.
    auto preview = std::make_unique<frmPreview>(owner);
    preview->RunReport(std::move(report));
    preview.release()->show();
}

void AppendReportPages(frmPreview& preview, const Report& report)
{
    preview.arv().pages().append(report.document());
}
