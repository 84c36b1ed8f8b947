#include "reports/windows/ReportPreview.h"

#include "controls/windows/frmPreview.h"
#include "controls/windows/ReportViewer.h"
#include "platform/report/Report.h"

void ShowReportInPreview(std::unique_ptr<Report> report, QWidget* owner)
{
    auto* preview = new frmPreview(owner);
    preview->RunReport(std::move(report));
    preview->show();
}

void AppendReportPages(frmPreview& preview, const Report& report)
{
    preview.arv().pages().append(report.document());
}
