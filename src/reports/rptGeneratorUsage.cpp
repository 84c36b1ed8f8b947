/*
 * Looks up one generator and prints six lists of the records that refer to it. The main report
 * reads the generator's own row and stops with a message when there is none; otherwise it creates
 * one subreport per section and gives each the generator key. A subreport uses its section number
 * to pick a layout and an entry in a shared table of queries, fields and blank texts. Its rows
 * then pass through RowsReport, with fieldValue putting in the blank texts. The key must be set
 * before either report initializes its data.
 */
#include "reports/rptGeneratorUsage.h"

#include "core/Database.h"
#include "platform/ui/UserInterface.h"
#include "reports/ReportLayouts.h"

#include <array>

namespace {

const QString kBlankPackageNumber = QStringLiteral("<BLANK WASTE PACKAGE NUMBER>");
const QString kBlankDescription = QStringLiteral("<BLANK DESCRIPTION>");

// A subreport's query (the generator key its one parameter), its data fields in column order
// and the text each shows for a missing value (none: as stored).
struct SubreportDefinition {
    // The three parts go together by position: query column i fills fields[i] and takes
    // blankTexts[i]. A new column therefore needs an entry in both lists, even if its blank text
    // is empty.
    QString sql;
    QStringList fields;
    QStringList blankTexts;
};

// Waste descriptions of the generator inside other generators' containers that are, or are
// not, bulked into another container.
QString foreignWasteDescriptions(const QString& bulkedCondition)
{
    // The condition is inserted as SQL text, either IS NULL or IS NOT NULL, while the generator
    // key stays a bound parameter. The join to tblGenerators goes through the container, so
    // GenNumber is the number of the container's owner and not of the generator reported on. The
    // left join keeps waste descriptions without a matching code row, which then show the blank
    // description.
    return QStringLiteral(
               "SELECT tblPackageWasteDescriptions.GenKey, tblGenerators.GenNumber, tblWastePackages.PackageNumber,"
               " tblCodes.CodeDescription"
               " FROM tblPackageWasteDescriptions"
               " INNER JOIN tblWastePackages ON tblWastePackages.PackageKey = tblPackageWasteDescriptions.PackageKey"
               " INNER JOIN tblGenerators ON tblGenerators.GenKey = tblWastePackages.GenKey"
               " LEFT JOIN tblCodes ON tblCodes.CodeKey = tblPackageWasteDescriptions.WasteDesc1Code"
               " WHERE tblPackageWasteDescriptions.GenKey = ?"
               " AND tblWastePackages.GenKey <> tblPackageWasteDescriptions.GenKey"
               " AND tblWastePackages.BulkedIntoPackageKey %1 AND tblWastePackages.DecayedPackage IS NULL"
               " ORDER BY tblWastePackages.PackageNumber")
        .arg(bulkedCondition);
}

const std::array<SubreportDefinition, 6>& definitions()
{
    // The order is the section order: entry 0 is section 1 and belongs to the first subreport
    // control. Moving an entry also means moving its layout and control name.
    static const std::array<SubreportDefinition, 6> all{{
        {QStringLiteral("SELECT PackageNumber FROM tblWastePackages WHERE GenKey = ?"
                        " AND BulkedIntoPackageKey IS NULL AND DecayedPackage IS NULL ORDER BY PackageNumber"),
         {QStringLiteral("PackageNumber")},
         {kBlankPackageNumber}},
        {foreignWasteDescriptions(QStringLiteral("IS NULL")),
         {QStringLiteral("GenKey"), QStringLiteral("GenNumber"), QStringLiteral("PackageNumber"), QStringLiteral("CodeDescription")},
         {QString(), QString(), kBlankPackageNumber, kBlankDescription}},
        {QStringLiteral("SELECT tblUntreatedWaste.GenKey, tblCodes.CodeDescription FROM tblUntreatedWaste"
                        " LEFT JOIN tblCodes ON tblCodes.CodeKey = tblUntreatedWaste.WasteTypeCode"
                        " WHERE tblUntreatedWaste.GenKey = ? ORDER BY tblUntreatedWaste.UntreatedKey"),
         {QStringLiteral("GenKey"), QStringLiteral("CodeDescription")},
         {QString(), QStringLiteral("<BLANK WASTE TYPE>")}},
        {QStringLiteral("SELECT PackageNumber FROM tblWastePackages WHERE BulkedIntoPackageKey IS NOT NULL AND GenKey = ?"
                        " ORDER BY PackageKey"),
         {QStringLiteral("PackageNumber")},
         {kBlankPackageNumber}},
        {foreignWasteDescriptions(QStringLiteral("IS NOT NULL")),
         {QStringLiteral("GenKey"), QStringLiteral("GenNumber"), QStringLiteral("PackageNumber"), QStringLiteral("CodeDescription")},
         {QString(), QString(), kBlankPackageNumber, kBlankDescription}},
        // Form 542 lines are read from their table; one row per line naming the generator.
        {QStringLiteral("SELECT tblManifests.ManifestNumber FROM tblManifests"
                        " INNER JOIN tbl542Generators ON tbl542Generators.ManifestKey = tblManifests.ManifestKey"
                        " WHERE tbl542Generators.GenKey = ? ORDER BY tbl542Generators.F542GenKey"),
         {QStringLiteral("ManifestNumber")},
         {QString()}},
    }};
    return all;
}

// In section order, so the control at index i receives section i + 1.
const QStringList kSubreportControls{QStringLiteral("sRptSub1"), QStringLiteral("sRptSub2"), QStringLiteral("sRptSub3"),
                                     QStringLiteral("srptSub4"), QStringLiteral("sRptSub5"), QStringLiteral("sRptSub6")};

} // namespace

rptGeneratorUsage::rptGeneratorUsage()
{
    LoadReportLayout(*this, QStringLiteral("rptGeneratorUsage"));
}

void rptGeneratorUsage::dataInitialize()
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT GenKey, GenNumber, GenName FROM tblGenerators WHERE GenKey = ?"),
                                    {lngGenKey});
    // No fields are added for an unknown key; the user gets the message and the report is
    // cancelled.
    if (!rows.isDimensioned()) {
        MsgBox(QStringLiteral("No data to report"));
        cancel();
        return;
    }
    // RowArray takes the column first and then the row, so these read columns 0 to 2 of the single
    // row.
    addField(QStringLiteral("GenKey"), rows.at(0, 0));
    addField(QStringLiteral("GenNumber"), rows.at(1, 0));
    addField(QStringLiteral("GenName"), rows.at(2, 0));
}

void rptGeneratorUsage::reportStart()
{
    for (int i = 0; i < kSubreportControls.size(); ++i) {
        auto subreport = std::make_unique<rptGeneratorUsageSub>(i + 1);
        // Each subreport runs its own query with this key, so it is set before the subreport is
        // handed over.
        subreport->lngGenKey = lngGenKey;
        control(kSubreportControls[i]).setSubreport(std::move(subreport));
    }
}

rptGeneratorUsageSub::rptGeneratorUsageSub(int section) : m_section(section)
{
    // Sections count from 1 and the table from 0, so section 6 uses definitions()[5] and the
    // layout rptGeneratorUsageSub6.
    Q_ASSERT(section >= 1 && section <= int(definitions().size()));
    LoadReportLayout(*this, QStringLiteral("rptGeneratorUsageSub%1").arg(section));
}

void rptGeneratorUsageSub::dataInitialize()
{
    const SubreportDefinition& definition = definitions()[m_section - 1];
    RowArray rows = QueryRows(definition.sql, {lngGenKey});
    // Cancelling here is what keeps the heading of an empty section from printing.
    if (!rows.isDimensioned()) {
        cancel();
        return;
    }
    setRows(std::move(rows), definition.fields);
}

Value rptGeneratorUsageSub::fieldValue(int column, const Value& stored) const
{
    const QString& blank = definitions()[m_section - 1].blankTexts[column];
    // An empty blank text means the stored value passes through unchanged, even when it is
    // missing. For a package number, both a missing value and an empty string turn into the blank
    // text, since ValueOr treats them alike.
    return blank.isEmpty() ? stored : ValueOr(stored, blank);
}
