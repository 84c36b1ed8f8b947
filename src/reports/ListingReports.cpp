/*
 * Supplies three fixed listings. Each constructor passes a layout name, a SELECT and the field
 * names to ListingReport, which loads the layout at once but runs the query only at data
 * initialisation. The generator list goes further: it merges the address columns into one field
 * and, as each card is formatted, moves the controls below the address to make room for it.
 */
#include "reports/ListingReports.h"

#include "core/Database.h"
#include "core/NameFormatting.h"
#include "platform/ui/UserInterface.h"
#include "reports/ReportLayouts.h"

namespace {

// Neither bulked into another container nor superseded by a decayed copy.
const QString kCurrentContainer =
    QStringLiteral("tblWastePackages.BulkedIntoPackageKey IS NULL AND tblWastePackages.DecayedPackage IS NULL");

} // namespace

ListingReport::ListingReport(const QString& layoutName, QString sql, QStringList fieldNames)
    : m_sql(std::move(sql)), m_fieldNames(std::move(fieldNames))
{
    // Loaded here so that the constructor of a derived report finds the sections and controls in
    // place, as rptGeneratorList needs.
    LoadReportLayout(*this, layoutName);
}

void ListingReport::dataInitialize()
{
    RowArray rows = QueryRows(m_sql);
    if (!rows.isDimensioned())
        MsgBox(QStringLiteral("No data to report"));
    // Reached with or without rows, so the message above does not end the report. The array is
    // moved away here, so it has to be tested before.
    setRows(std::move(rows), m_fieldNames);
}

// The field names stand in the order of the selected columns. The inner join leaves out a
// container whose GenKey matches no generator.
rptPkgsByLocation::rptPkgsByLocation()
    : ListingReport(QStringLiteral("rptPkgsByLocation"),
                    QStringLiteral("SELECT tblWastePackages.PackageNumber, tblWastePackages.Location, tblGenerators.GenName"
                                   " FROM tblWastePackages INNER JOIN tblGenerators"
                                   " ON tblGenerators.GenKey = tblWastePackages.GenKey WHERE %1"
                                   " ORDER BY tblWastePackages.PackageNumber, tblGenerators.GenName")
                        .arg(kCurrentContainer),
                    {QStringLiteral("PackageNumber"), QStringLiteral("Location"), QStringLiteral("GenName")})
{
}

// The inner join is what limits the list to containers on a manifest: a null ManifestKey matches
// no row of tblManifests.
rptManifestPkg::rptManifestPkg()
    : ListingReport(QStringLiteral("rptManifestPkg"),
                    QStringLiteral("SELECT tblManifests.ManifestNumber, tblManifests.ShippingDate, tblWastePackages.PackageNumber"
                                   " FROM tblWastePackages INNER JOIN tblManifests"
                                   " ON tblManifests.ManifestKey = tblWastePackages.ManifestKey WHERE %1"
                                   " ORDER BY tblManifests.ManifestNumber, tblWastePackages.PackageNumber")
                        .arg(kCurrentContainer),
                    {QStringLiteral("ManifestNumber"), QStringLiteral("ShippingDate"), QStringLiteral("PackageNumber")})
{
}

// Selects 14 columns for 10 fields, because five address columns become the one field GenAddress.
// The two lists therefore do not pair up by position, and fillFields() does the mapping.
rptGeneratorList::rptGeneratorList()
    : ListingReport(QStringLiteral("rptGeneratorList"),
                    QStringLiteral("SELECT GenKey, GenNumber, GenName, GenAddressLine1, GenAddressLine2, GenCity, GenState,"
                                   " GenZipCode, GenContact, GenContactPhone, GenEmergencyContact, GenEmergencyContactPhone,"
                                   " GenSouthCarolinaPermit, GenComments FROM tblGenerators ORDER BY GenName"),
                    {QStringLiteral("GenKey"), QStringLiteral("GenNumber"), QStringLiteral("GenName"),
                     QStringLiteral("GenAddress"), QStringLiteral("GenContact"), QStringLiteral("GenContactPhone"),
                     QStringLiteral("GenEmergencyContact"), QStringLiteral("GenEmergencyContactPhone"),
                     QStringLiteral("GenSouthCarolinaPermit"), QStringLiteral("GenComments")})
{
    Section& detail = section(QStringLiteral("Detail"));
    m_detailHeight = detail.height();
    // The tops are noted before any card is formatted; later placeCardLines() moves the controls,
    // and their design positions could no longer be read from them.
    for (const auto& control : detail.controls())
        m_designTops.insert(control->name(), control->rect().top());
    detail.onFormat([this] { placeCardLines(); });
}

void rptGeneratorList::fillFields()
{
    // The two address lines, city, state and zip (columns 3 to 7) make the one address field.
    const QList<Value> values{column(0),  column(1),  column(2),
                              FormatAddressBlock(Value::null(), column(3), column(4), column(5), column(6), column(7)),
                              column(8),  column(9),  column(10), column(11), column(12), column(13)};
    // Pairs values and names by position: values[3], the address block, goes to GenAddress and
    // column 8 to GenContact. A column added to the SELECT shifts the numbers after it, so change
    // both lists together.
    for (qsizetype i = 0; i < values.size(); ++i)
        field(fieldNames()[i]).value = values[i];
}

// Works from the design positions, so shifts do not add up from card to card. Say the address is
// 200 high and needs 600: extra is 400, and a control designed at 700 moves to 1100. If the next
// address fits, extra is 0 and the shift is 700 - 1100 = -400, which takes the control back to
// 700.
void rptGeneratorList::placeCardLines()
{
    const ReportControl& address = control(QStringLiteral("GenAddress"));
    const int addressTop = m_designTops.value(address.name());
    const int extra = address.requiredHeight() - address.rect().height();
    Section& detail = section(QStringLiteral("Detail"));
    for (const auto& control : detail.controls()) {
        const int designTop = m_designTops.value(control->name());
        // The comparison is strict, so the address itself and whatever starts level with it stay
        // where they are.
        const int shift = (designTop > addressTop ? designTop + extra : designTop) - control->rect().top();
        if (control->kind() == ReportControl::Kind::Line)
            control->setLine(control->line().translated(0, shift));
        else
            control->setRect(control->rect().translated(0, shift));
    }
    // Counted from the design height, not the current one, or the section would keep growing with
    // each long address.
    detail.setHeight(m_detailHeight + extra);
}
