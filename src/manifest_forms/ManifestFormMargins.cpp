#include "manifest_forms/ManifestFormMargins.h"

#include "platform/report/Report.h"

void SetManifestFormMargins(Report& report)
{
    Margins& margins = report.margins();
    margins.top = 432;
    margins.bottom = 432;
    margins.left = 720;
    margins.right = 720;
}
