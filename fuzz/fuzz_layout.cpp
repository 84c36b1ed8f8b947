// The layout loader: any bytes as a layout definition, then the report it defines run
// without data and its first page drawn.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "platform/error/VsError.h"
#include "platform/report/LayoutLoader.h"
#include "platform/report/Report.h"


VS_FUZZ_TARGET(layout)
{
    FuzzSupport::ensureApplication();
    Report report;
    try {
        LayoutLoader::load(report, FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz"));
        FuzzSupport::drawFirstPage(report.run());
    } catch (const VsError&) {
    }
    return 0;
}
