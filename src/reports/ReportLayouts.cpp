/*
 * Turns a layout name into a Qt resource path: rptManifestPkg loads :/reports/rptManifestPkg.json.
 */
#include "reports/ReportLayouts.h"

#include "platform/report/LayoutLoader.h"

void LoadReportLayout(Report& report, const QString& name)
{
    LayoutLoader::loadFile(report, QStringLiteral(":/reports/%1.json").arg(name));
}
