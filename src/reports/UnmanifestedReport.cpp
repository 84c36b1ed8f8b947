/*
 * Holds what two reports over unmanifested containers have in common: layout loading, page footer,
 * container filter, number check and unit conversion. A derived report runs requireNumbers and its
 * own query over the same containerFilter, so the check covers exactly the containers the filter
 * selects. The unit must be set before reportStart, which writes it into a heading.
 */
#include "reports/UnmanifestedReport.h"

#include "core/UnitConversion.h"
#include "reports/ReportLayouts.h"

UnmanifestedReport::UnmanifestedReport(const QString& layoutName)
{
    LoadReportLayout(*this, layoutName);
    section(QStringLiteral("PageFooter")).onFormat([this] { formatPageFooter(); });
}

void UnmanifestedReport::reportStart()
{
    margins() = Margins{720, 720, 720, 720};
    ReportControl& heading = control(QStringLiteral("lblActivityColumnHeader"));
    heading.setCaption(heading.caption() + QStringLiteral("\r\n(") + m_activityUnit + QLatin1Char(')'));
}

PackageFilter UnmanifestedReport::containerFilter() const
{
    PackageFilter filter{FilterPiece::IsNull(QStringLiteral("ManifestKey")), FilterPiece::IsFalse(QStringLiteral("ViewOnly")),
                         FilterPiece::IsNull(QStringLiteral("BulkedIntoPackageKey"))};
    return filter.add(m_where.filter());
}

void UnmanifestedReport::requireNumbers(const QList<ContainerNumber>& columns) const
{
    // One filter supplies both the SQL text and the values, so each placeholder meets its own
    // value.
    const PackageFilter filter = containerFilter();
    RequireContainerNumbers(QStringLiteral("SELECT tblWastePackages.PackageKey") + ReportPackagesFrom() + QStringLiteral(" WHERE ")
                                + filter.sql(),
                            filter.values(), columns);
}

Value UnmanifestedReport::convertedActivity(const Value& curies) const
{
    return ConvertUnits(QStringLiteral("CI"), m_activityUnit, curies, 20);
}

void UnmanifestedReport::formatPageFooter()
{
    control(QStringLiteral("fldPage")).setText(QStringLiteral("Page %1").arg(pageNumber()));
}
