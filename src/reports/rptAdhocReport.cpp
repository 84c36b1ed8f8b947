/*
 * Prints a sheet per requested container, with a nested report for that container's waste
 * descriptions. Each fetch advances a position that counts from 1, takes the container from the
 * current batch and fills the sheet's fields. Formatting the detail then sizes the growing fields
 * and hands the same shared container to a fresh nested report. That report gathers its keys when
 * it initializes and walks them in its own fetches. The end of the report releases the nested
 * report, the progress display and the containers.
 */
#include "reports/rptAdhocReport.h"

#include "core/CodeLookup.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "platform/text/NumberFormat.h"
#include "platform/value/ValueConvert.h"
#include "reports/ReportLayouts.h"
#include "reports/RowsReport.h"
#include "reports/ReportProgress.h"

namespace {

const QString kSheetLineBreak = QStringLiteral("\r\n");

// Where the waste-description subreport starts, and its gap below the fields above it.
constexpr int kSubreportTop = 2250;
constexpr int kSubreportGap = 90;

// Containers read at once: each table is read once a batch, and a batch of containers with
// dozens of nuclides each still takes little memory.
constexpr qsizetype kContainersPerRead = 256;

// The nuclides' names and activities in curies ("0.0000E+00"), one line each, so the two
// columns stand side by side.
template <class Nuclides>
std::pair<QString, QString> nuclideColumns(const Nuclides& nuclides)
{
    QStringList names;
    QStringList activities;
    for (const auto& nuclide : nuclides) {
        // Every nuclide adds one entry to both lists, and a missing activity adds an empty one.
        // Skipping it would move the later activities up beside the wrong names.
        names << CellText(nuclide.NuclideName());
        const Value curies = nuclide.ActivityCi();
        activities << (curies.isMissing() ? QString() : NumberOrAsItStands(curies, [](double number) {
            return FormatNumber(number, QStringLiteral("0.0000E+00"));
        }));
    }
    return {names.join(kSheetLineBreak), activities.join(kSheetLineBreak)};
}

// The description of a code list row, empty when the key is missing or names no row.
QString codeDescription(const Value& codeKey)
{
    if (codeKey.isMissing())
        return QString();
    QString name;
    QString description;
    GetCodeNameAndDescription(qint64(CDbl(codeKey)), name, description);
    return description;
}

// One list serves both adding the fields and clearing them, so a field added here is also blanked
// for each new container.
const QStringList kWasteDescriptionFields{
    QStringLiteral("fldWasteDesc1"),     QStringLiteral("fldWasteVolume"),
    QStringLiteral("fldSorption"),       QStringLiteral("fldSolidification"),
    QStringLiteral("fldChemicalForm"),   QStringLiteral("fldChelatingAgent"),
    QStringLiteral("fldChelatingAgentPercentage"), QStringLiteral("fldNuclideName"),
    QStringLiteral("fldActivity"),       QStringLiteral("fldPackageKey")};

} // namespace

rptAdhocReport::rptAdhocReport()
{
    LoadReportLayout(*this, QStringLiteral("rptAdhocReport"));
    Section& detail = section(QStringLiteral("Detail"));
    detail.onFormat([this] { formatDetail(); });
    // The rectangles are taken here, before any sheet has been formatted, so they are the layout's
    // own. The subreport control is left out because fitGrowingFields moves it separately.
    for (const auto& control : detail.controls())
        if (control->canGrow() && control->kind() != ReportControl::Kind::SubReport)
            m_growingFields.append({control.get(), control->rect()});
}

rptAdhocReport::~rptAdhocReport() = default;

void rptAdhocReport::reportStart()
{
    control(QStringLiteral("srptWD")).setSubreport(std::make_unique<rptAdhocWDReport>());
    setPaperSize(PaperSize::Legal);
    setOrientation(Orientation::Landscape);
    margins() = Margins{720, 576, 576, 576};
}

void rptAdhocReport::dataInitialize()
{
    m_wait = ShowReportProgress(QStringLiteral("Generating report"));
    for (const char* name : {"fldGenNumber", "fldGenName", "fldPackageNumber", "fldManifestNumber", "fldLocation",
                             "fldPhysicalForm", "fldFormClass", "fldPackageWeight", "fldPackageVolume",
                             "fldContainerType", "fldRadLevelAtSurface", "fldAlpha", "fldBetaGamma", "fldNuclideName",
                             "fldActivity"})
        addField(QLatin1String(name));
    // Position 0 stands before the first container. The empty batch makes the first containerAt
    // call read, even though index 0 equals m_batchFrom.
    m_position = 0;
    m_batch.clear();
    m_batchFrom = 0;
}

std::shared_ptr<clsWastePackage> rptAdhocReport::containerAt(qsizetype index)
{
    // The batch covers m_batchFrom up to, but not including, m_batchFrom plus its size. After a
    // full first batch, index 255 is still held, while index 256 starts a new read of keys 256 to
    // 511, or fewer at the end of the list.
    if (index < m_batchFrom || index >= m_batchFrom + m_batch.size()) {
        m_batch.clear();   // before the next batch is read, so that two are never held
        m_batchFrom = index;
        m_batch = LoadWastePackages(m_drumsToReport.mid(index, kContainersPerRead), true);
    }
    // The offset into the batch finds the right container only as long as LoadWastePackages
    // returns one entry per key, in key order.
    return m_batch.at(index - m_batchFrom);
}

void rptAdhocReport::fetchData(bool& eof)
{
    ++m_position;
    eof = m_position > m_drumsToReport.size();
    if (eof)
        return;
    // The share counts the container about to be read: the third of eight gives 37.5, rounded to
    // 38. The list cannot be empty here, since the end test above would have returned.
    if (m_wait)
        m_wait->ProgressBarSetting(qRound(100.0 * double(m_position) / double(m_drumsToReport.size())));
    // Kept in a member because formatDetail passes this same container on to the waste
    // descriptions. The index is one less than the position, which counts from 1.
    m_package = containerAt(m_position - 1);
    const clsWastePackage& package = *m_package;
    const std::pair<const char*, Value> values[] = {
        {"fldGenNumber", package.GenNumber()},
        {"fldGenName", package.GenName()},
        {"fldPackageNumber", package.PackageNumber()},
        {"fldManifestNumber", package.ManifestNumber()},
        {"fldLocation", package.Location()},
        {"fldPhysicalForm", package.PhysicalForm()},
        {"fldFormClass", package.FormClass()},
        {"fldPackageWeight", package.PackageWeight()},
        {"fldPackageVolume", package.PackageVolume()},
        {"fldContainerType", package.PackageType()},
        {"fldRadLevelAtSurface", package.RadLevelAtSurface()},
        {"fldAlpha", package.SurfaceContamination()},
        {"fldBetaGamma", package.BetaGamma()},
    };
    // A missing value becomes an empty string, so a field never keeps what the previous container
    // put there.
    for (const auto& [name, value] : values)
        field(QLatin1String(name)).value = ValueOr(value, QString());

    // Visibility is set both ways on every fetch, so a container with nuclides gets its headings
    // back after one without.
    const bool hasNuclides = package.Nuclides().Count() > 0;
    control(QStringLiteral("lblNuclideName")).setVisible(hasNuclides);
    control(QStringLiteral("lblActivity")).setVisible(hasNuclides);
    const auto [names, activities] = nuclideColumns(package.Nuclides());
    field(QStringLiteral("fldNuclideName")).value = names;
    field(QStringLiteral("fldActivity")).value = activities;
}

// A section with a subreport draws its own controls at their layout height; the growing
// fields take the height their lines need here, and the subreport starts below the lowest.
void rptAdhocReport::fitGrowingFields()
{
    ReportControl& subreport = control(QStringLiteral("srptWD"));
    int subreportTop = kSubreportTop;
    for (const auto& [field, layoutRect] : m_growingFields) {
        // The layout rectangle is restored before measuring, so a field grown tall for one
        // container does not start the next sheet at that height.
        field->setRect(layoutRect);
        QRect grown = layoutRect;
        grown.setHeight(field->requiredHeight());
        field->setRect(grown);
        // Only fields that start above the subreport can push it down. A field with top 2000 and a
        // required height of 600 ends at 2599, as QRect's bottom is top plus height minus one, so
        // the subreport starts at 2599 + 1 + 90 = 2690. When all the fields are short it stays at
        // 2250.
        if (layoutRect.top() < kSubreportTop)
            subreportTop = qMax(subreportTop, grown.bottom() + 1 + kSubreportGap);
    }
    // The shift is measured from where the last sheet left the subreport, so it lands on the
    // computed top without changing size.
    subreport.setRect(subreport.rect().translated(0, subreportTop - subreport.rect().top()));
}

void rptAdhocReport::formatDetail()
{
    fitGrowingFields();
    // The sheet's waste descriptions print from the container its fields were read from.
    auto wasteDescriptions = std::make_unique<rptAdhocWDReport>();
    // The container must be set before the subreport runs, because its dataInitialize collects the
    // keys from it.
    wasteDescriptions->setWastePackage(m_package);
    control(QStringLiteral("srptWD")).setSubreport(std::move(wasteDescriptions));
}

void rptAdhocReport::reportEnd()
{
    // The subreport shares ownership of the last container, so that container is freed only once
    // the subreport, m_package and the batch have all let go of it.
    control(QStringLiteral("srptWD")).setSubreport(nullptr);
    m_wait.reset();
    m_package.reset();
    m_batch.clear();
}

rptAdhocWDReport::rptAdhocWDReport()
{
    LoadReportLayout(*this, QStringLiteral("rptAdhocWDReport"));
    // The fields have to exist before setWastePackage, which looks each of them up to blank it.
    for (const QString& name : kWasteDescriptionFields)
        addField(name);
}

void rptAdhocWDReport::setWastePackage(std::shared_ptr<clsWastePackage> package)
{
    m_package = std::move(package);
    // Blank fields leave nothing of an earlier container to print when the new one has no waste
    // descriptions. The old keys go too, as dataInitialize only appends.
    for (const QString& name : kWasteDescriptionFields)
        field(name).value = QString();
    m_keys.clear();
}

bool rptAdhocWDReport::hasWasteDescriptions() const
{
    return m_package && m_package->WasteDescriptions().Count() > 0;
}

void rptAdhocWDReport::dataInitialize()
{
    if (!hasWasteDescriptions())
        return;
    // The keys are listed once, in collection order, so that fetchData can reach each waste
    // description by position.
    for (const clsWasteDescription& wasteDescription : m_package->WasteDescriptions())
        m_keys << RecordKey(wasteDescription.WasteDescKey());
    m_position = 0;
}

void rptAdhocWDReport::fetchData(bool& eof)
{
    // The position advances only when there are waste descriptions. With two keys, the fetches see
    // positions 1 and 2, and 3 ends the data.
    eof = !hasWasteDescriptions() || ++m_position > m_keys.size();
    if (eof)
        return;
    const auto wasteDescription = m_package->WasteDescriptions().Item(m_keys[m_position - 1]);
    field(QStringLiteral("fldPackageKey")).value = ValueOr(wasteDescription->PackageKey(), QString());
    field(QStringLiteral("fldWasteDesc1")).value = ValueOr(wasteDescription->WasteDesc1(), QString());
    field(QStringLiteral("fldWasteVolume")).value = ValueOr(wasteDescription->WasteVolumeFt3(), QString());
    // Sorption and solidification are stored as code keys and print as their descriptions; the
    // fields around them print the stored value.
    field(QStringLiteral("fldSorption")).value = codeDescription(wasteDescription->SorptionCode());
    field(QStringLiteral("fldSolidification")).value = codeDescription(wasteDescription->SolidificationCode());
    field(QStringLiteral("fldChemicalForm")).value = ValueOr(wasteDescription->ChemicalForm(), QString());
    field(QStringLiteral("fldChelatingAgent")).value = ValueOr(wasteDescription->ChelatingAgent(), QString());
    field(QStringLiteral("fldChelatingAgentPercentage")).value =
        ValueOr(wasteDescription->ChelatingAgentPercentage(), QString());
    const auto [names, activities] = nuclideColumns(wasteDescription->Nuclides());
    field(QStringLiteral("fldNuclideName")).value = names;
    field(QStringLiteral("fldActivity")).value = activities;
}
