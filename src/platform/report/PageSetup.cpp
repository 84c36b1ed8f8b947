#include "platform/report/PageSetup.h"

#include "platform/report/Document.h"
#include "platform/report/ReportTypes.h"

#include <QPageSize>

QPageLayout pageLayoutOf(const Page& page)
{
    const bool landscape = page.width > page.height;
    const QSizeF portrait(qMin(page.width, page.height) / double(Twips::PerInch),
                          qMax(page.width, page.height) / double(Twips::PerInch));
    return QPageLayout(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}
