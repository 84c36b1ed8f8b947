/*
 * Totals activity by nuclide name, for one manifest or the entire inventory, and prints it in up
 * to three units. Settings and any manifest key must be in place before dataInitialize, which
 * checks the choice of units and the stored numbers, then has the database sum container-level and
 * waste-description nuclides together. Only the name becomes a data field; the total stays in the
 * row array in curies, and formatDetail converts it for each line. Headings and amounts both
 * follow the order of chosenUnits, which keeps them in matching columns.
 */
#include "reports/rptIsotopes.h"

#include "containers/ContainerNumbers.h"
#include "core/Database.h"
#include "core/UnitConversion.h"
#include "platform/error/VsError.h"
#include "platform/report/OutputFormat.h"
#include "reports/ReportLayouts.h"

namespace {

const QStringList kActivityColumns{QStringLiteral("fldActivity1"), QStringLiteral("fldActivity2"),
                                   QStringLiteral("fldActivity3")};
const QStringList kActivityHeadings{QStringLiteral("lblActivity1"), QStringLiteral("lblActivity2"),
                                    QStringLiteral("lblActivity3")};

// "Total Activity" spans the unit columns printed.
constexpr int kTotalActivityWidths[] = {1440, 2610, 3780};

// The sums of one nuclide table's activities by name, over the containers counted.
QString nuclideSums(const QString& joins, const QString& nuclideTable, bool forManifest)
{
    // Bulked containers are left out because the container they went into holds their activity.
    // The manifest condition adds one placeholder to each query built here, which the caller has
    // to match with a value.
    return QStringLiteral("SELECT %2.NuclideName AS NuclideName, Sum(%2.ActivityCi) AS TotalActivity"
                          " FROM tblWastePackages %1"
                          " WHERE tblWastePackages.DecayedPackage IS NULL AND tblWastePackages.BulkedIntoPackageKey IS NULL%3"
                          " GROUP BY %2.NuclideName")
        .arg(joins, nuclideTable,
             forManifest ? QStringLiteral(" AND tblWastePackages.ManifestKey = ?") : QString());
}

QString orderBy(bool byActivity, bool descending)
{
    // The ordering applies to the outer query, where TotalActivity is the subtotal from each
    // nuclide table, so it is summed again to sort by the figure printed.
    if (byActivity)
        return descending ? QStringLiteral(" ORDER BY Sum(TotalActivity) DESC") : QStringLiteral(" ORDER BY Sum(TotalActivity)");
    return descending ? QStringLiteral(" ORDER BY NuclideName DESC") : QStringLiteral(" ORDER BY NuclideName");
}

} // namespace

rptIsotopes::rptIsotopes()
{
    LoadReportLayout(*this, QStringLiteral("rptIsotopes"));
    section(QStringLiteral("PageHeader")).onFormat([this] { formatPageHeader(); });
    section(QStringLiteral("Detail")).onFormat([this] { formatDetail(); });
}

void rptIsotopes::applySettings(const IsotopeReportSettings& settings)
{
    m_printCI = settings.PrintCI;
    m_printMCI = settings.PrintMCI;
    m_printMBQ = settings.PrintMBQ;
    m_sortByActivity = settings.SortByActivity;
    m_sortDescending = settings.SortDescending;
}

QList<rptIsotopes::Unit> rptIsotopes::chosenUnits() const
{
    // The order of these tests is the column order. With MBq and Ci chosen, MBq takes the first
    // column, Ci moves up to the second and the third stays empty.
    QList<Unit> units;
    if (m_printMBQ)
        units.append({QStringLiteral("(MBq)"), QStringLiteral("MBQ")});
    if (m_printMCI)
        units.append({QStringLiteral("(mCi)"), QStringLiteral("MCI")});
    if (m_printCI)
        units.append({QStringLiteral("(Ci)"), QStringLiteral("CI")});
    return units;
}

void rptIsotopes::dataInitialize()
{
    // Without a unit every activity column would be blank, so the report stops before it queries
    // anything.
    if (chosenUnits().isEmpty())
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("The isotopes report needs at least one of MBq, mCi and Ci"), QStringLiteral("rptIsotopes"));
    const bool forManifest = !m_manifestKey.isNull();
    // The check uses the same container conditions as the sums and runs first, so an activity that
    // is not a number is dealt with before the database adds it up.
    RequireContainerNumbers(QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE DecayedPackage IS NULL"
                                           " AND BulkedIntoPackageKey IS NULL")
                                + (forManifest ? QStringLiteral(" AND ManifestKey = ?") : QString()),
                            forManifest ? QList<Value>{m_manifestKey} : QList<Value>{}, {ContainerNumber::NuclideActivity});
    // A nuclide may come from both tables, so the outer query adds the two subtotals. UNION ALL
    // matters here: if both tables gave 0.5 for the same nuclide, a plain UNION would merge the
    // equal rows and the total would be 0.5 instead of 1.0.
    const QString sql =
        QStringLiteral("SELECT NuclideName, Sum(TotalActivity) FROM (%1 UNION ALL %2) GROUP BY NuclideName%3")
            .arg(nuclideSums(QStringLiteral("INNER JOIN tblPackageNuclides"
                                            " ON tblPackageNuclides.PackageKey = tblWastePackages.PackageKey"),
                             QStringLiteral("tblPackageNuclides"), forManifest),
                 nuclideSums(QStringLiteral("INNER JOIN tblPackageWasteDescriptions"
                                            " ON tblPackageWasteDescriptions.PackageKey = tblWastePackages.PackageKey"
                                            " INNER JOIN tblWasteDescriptionNuclides"
                                            " ON tblWasteDescriptionNuclides.WasteDescKey = tblPackageWasteDescriptions.WasteDescKey"),
                             QStringLiteral("tblWasteDescriptionNuclides"), forManifest),
                 orderBy(m_sortByActivity, m_sortDescending));
    // The manifest key is passed twice, once for each half of the union. The total in column 1 has
    // no field name, so it is not copied to a field and is read through column(1).
    setRows(QueryRows(sql, forManifest ? QList<Value>{m_manifestKey, m_manifestKey} : QList<Value>{}),
            {QStringLiteral("NuclideName")});
}

void rptIsotopes::formatPageHeader()
{
    const QList<Unit> units = chosenUnits();
    // Headings beyond the chosen units are blanked, in step with the empty amounts in
    // formatDetail.
    for (int i = 0; i < kActivityHeadings.size(); ++i)
        control(kActivityHeadings[i]).setCaption(i < units.size() ? units[i].heading : QString());
    ReportControl& total = control(QStringLiteral("lblTotalActivity"));
    QRect rect = total.rect();
    // The bounds keep the index within the three widths, and changing only the width leaves the
    // left edge in place.
    rect.setWidth(kTotalActivityWidths[qBound(1, int(units.size()), 3) - 1]);
    total.setRect(rect);
    if (m_manifestKey.isNull()) {
        control(QStringLiteral("lblHeader1")).setCaption(QStringLiteral("ISOTOPES REPORT"));
        control(QStringLiteral("lblHeader2")).setCaption(QStringLiteral("For Entire Inventory"));
    } else {
        control(QStringLiteral("lblHeader1"))
            .setCaption(QStringLiteral("UNIFORM LOW-LEVEL RADIOACTIVE WASTE MANIFEST\r\nISOTOPES REPORT"));
        control(QStringLiteral("lblHeader2"))
            .setCaption(QStringLiteral("For Manifest # %1\r\n%2")
                            .arg(formatOutput(m_manifestNumber, QString()), formatOutput(m_manifestDestination, QString())));
    }
}

void rptIsotopes::formatDetail()
{
    const QList<Unit> units = chosenUnits();
    // This reads the row that fetchData last moved to, so it needs a successful fetch first.
    const Value curies = column(1);
    // Each column converts from the stored curies, not from the column before it, so rounding to
    // four significant digits does not carry over between units.
    for (int i = 0; i < kActivityColumns.size(); ++i)
        control(kActivityColumns[i])
            .setText(i < units.size() ? FormatSignificant(ConvertUnits(QStringLiteral("CI"), units[i].code, curies), 4)
                                      : QString());
}
