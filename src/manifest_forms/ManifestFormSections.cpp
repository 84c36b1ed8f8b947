#include "manifest_forms/ManifestFormSections.h"

#include "platform/report/Report.h"

void ShowSectionOnItsPages(Report& report, const QString& sectionName, bool firstPageSection)
{
    report.section(sectionName).setVisible((report.pageNumber() == 1) == firstPageSection);
}
