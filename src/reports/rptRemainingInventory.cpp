#include "reports/rptRemainingInventory.h"

#include "core/Database.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "platform/text/DateText.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"
#include "reports/ReportLayouts.h"
#include "reports/ReportProgress.h"

#include <cmath>

namespace {

const QStringList kDataFields{
    QStringLiteral("fldPackageReceived"), QStringLiteral("fldLocation"),        QStringLiteral("fldPackageNumber"),
    QStringLiteral("fldManifestNumber"),  QStringLiteral("fldShippingDate"),    QStringLiteral("fldPhysicalForm"),
    QStringLiteral("fldPackageWeight"),   QStringLiteral("fldGenName"),         QStringLiteral("fldWasteWeight"),
    QStringLiteral("fldWasteDescription"), QStringLiteral("fldWasteVolume"),    QStringLiteral("fldNuclideName"),
    QStringLiteral("fldInitialActivity"), QStringLiteral("fldHalfLife"),        QStringLiteral("fldElapsedTime"),
    QStringLiteral("fldCurrentActivity"), QStringLiteral("fldTotalActivity")};

// The container's own columns, printed on its first band only.
const QStringList kFirstBandFields{QStringLiteral("fldPackageReceived"), QStringLiteral("fldLocation"),
                                   QStringLiteral("fldPackageNumber"),   QStringLiteral("fldPhysicalForm"),
                                   QStringLiteral("fldPackageWeight"),   QStringLiteral("fldTotalActivity")};

const QString kNewLine = QStringLiteral("\r\n");

// Curies (missing: 0) in millicuries, "0.00E+00".
QString activityText(const Value& curies)
{
    return FormatNumber(CDbl(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MCI"), NzValue(curies, 0))),
                        QStringLiteral("0.00E+00"));
}

Value shown(const Value& value)
{
    return value.isMissing() ? Value(QString()) : value;
}

} // namespace

rptRemainingInventory::rptRemainingInventory()
{
    LoadReportLayout(*this, QStringLiteral("rptRemainingInventory"));
    m_nuclideList.Load();
    section(QStringLiteral("Detail")).onFormat([this] { formatDetail(); });
}

rptRemainingInventory::~rptRemainingInventory() = default;

void rptRemainingInventory::dataInitialize()
{
    m_wait = ShowReportProgress(QStringLiteral("Generating report"));
    control(QStringLiteral("lblReportHeader")).setCaption(strReportHeader);
    control(QStringLiteral("lblReportDate"))
        .setCaption(FormatDate(QDateTime::currentDateTime(), QStringLiteral("mmmm d, yyyy")));
    for (const QString& name : kDataFields)
        addField(name);
    m_counter = 0;
}

void rptRemainingInventory::fetchData(bool& eof)
{
    ++m_counter;
    if (m_counter > m_drumsToReport.size()) {
        eof = true;
        return;
    }
    m_wait->ProgressBarSetting(qRound(100.0 * m_counter / m_drumsToReport.size()));
    m_firstBandPrinted = false;
    m_wasteDescriptionFilled = false;

    m_package.Load(m_drumsToReport[m_counter - 1], true);
    m_elapsedTime = elapsedTimeText();
    field(QStringLiteral("fldPackageReceived")).value = shown(m_package.PackageReceived());
    field(QStringLiteral("fldLocation")).value = shown(m_package.Location());
    field(QStringLiteral("fldPackageNumber")).value = shown(m_package.PackageNumber());
    field(QStringLiteral("fldManifestNumber")).value = shown(m_package.ManifestNumber());
    field(QStringLiteral("fldShippingDate")).value = shown(m_package.ShippingDate());
    field(QStringLiteral("fldPhysicalForm")).value = shown(m_package.PhysicalForm());
    field(QStringLiteral("fldPackageWeight")).value = shown(m_package.PackageWeight());
    field(QStringLiteral("fldTotalActivity")).value = activityText(m_package.TotalActivity());
    for (const char* name : {"fldGenName", "fldWasteWeight", "fldWasteDescription", "fldWasteVolume"})
        field(QLatin1String(name)).value = QString();

    const NuclideLines lines = containerNuclideLines();
    field(QStringLiteral("fldNuclideName")).value = lines.names.join(kNewLine);
    field(QStringLiteral("fldInitialActivity")).value = lines.initial.join(kNewLine);
    field(QStringLiteral("fldHalfLife")).value = lines.halfLives.join(kNewLine);
    field(QStringLiteral("fldElapsedTime")).value = lines.elapsed.join(kNewLine);
    field(QStringLiteral("fldCurrentActivity")).value = lines.current.join(kNewLine);

    const clsWasteDescriptions& wasteDescriptions = m_package.WasteDescriptions();
    const clsWasteDescription* first = GetWasteDescriptionAt(1);
    const bool containerNuclides = m_package.Nuclides().Count() > 0;
    if (!containerNuclides || (wasteDescriptions.Count() == 1 && first->Nuclides().Count() == 0))
        m_wasteDescription = first;
    else
        m_wasteDescription = nullptr;
    m_position = m_wasteDescription ? 1 : 0;
    eof = false;
}

void rptRemainingInventory::reportEnd()
{
    m_wait.reset();
}

QString rptRemainingInventory::elapsedTimeText() const
{
    const Value& originalKey = m_package.OriginalPackage();
    if (originalKey.isMissing())
        return QString();
    const RowArray rows =
        QueryRows(QStringLiteral("SELECT AsOfDate FROM tblWastePackages WHERE PackageKey = ?"), {originalKey});
    const std::optional<QDateTime> original = rows.isDimensioned() ? DateOf(rows.at(0, 0)) : std::nullopt;
    const std::optional<QDateTime> current = DateOf(m_package.AsOfDate());
    if (!original || !current)
        return QString();
    const double days = CDbl(Value(*current)) - CDbl(Value(*original));
    return QString::number(qint64(RoundHalfEven(days))) + QStringLiteral(" d");
}

void rptRemainingInventory::appendLine(NuclideLines& lines, const Value& name, const Value& initialCi,
                                       const Value& currentCi)
{
    const auto nuclide = m_nuclideList.Item(CStr(name), true);
    lines.names << CStr(name);
    lines.initial << activityText(initialCi);
    lines.halfLives << FormatNumber(CDbl(NzValue(nuclide->HalfLife(), 0)), QStringLiteral("0.00E+00")) + QLatin1Char(' ')
            + CStr(NzValue(nuclide->HalfLifeUnit(), QString()));
    lines.elapsed << m_elapsedTime;
    lines.current << activityText(currentCi);
}

rptRemainingInventory::NuclideLines rptRemainingInventory::containerNuclideLines()
{
    NuclideLines lines;
    const Value& originalKey = m_package.OriginalPackage();
    if (originalKey.isMissing())
        return lines;
    for (const clsPackageNuclide& nuclide : m_package.Nuclides()) {
        const clsPackageNuclide original = nuclide.OriginalNuclide(qint32(CDbl(originalKey)));
        if (!original.NuclideName().isNull())
            appendLine(lines, nuclide.NuclideName(), original.ActivityCi(), nuclide.ActivityCi());
    }
    return lines;
}

rptRemainingInventory::NuclideLines rptRemainingInventory::wasteDescriptionNuclideLines(
    const clsWasteDescription& wasteDescription)
{
    NuclideLines lines;
    const qint32 key = qint32(CDbl(wasteDescription.WasteDescKey()));
    for (const clsWasteDescriptionNuclide& nuclide : wasteDescription.Nuclides()) {
        const clsWasteDescriptionNuclide original = nuclide.OriginalNuclide(key);
        if (!original.NuclideName().isNull())
            appendLine(lines, nuclide.NuclideName(), original.ActivityCi(), nuclide.ActivityCi());
    }
    return lines;
}

const clsWasteDescription* rptRemainingInventory::GetWasteDescriptionAt(int position) const
{
    int at = 0;
    for (const clsWasteDescription& wasteDescription : m_package.WasteDescriptions())
        if (++at == position)
            return &wasteDescription;
    return nullptr;
}

void rptRemainingInventory::showNuclideLines(const NuclideLines& lines)
{
    control(QStringLiteral("fldNuclideName")).setValue(lines.names.join(kNewLine));
    control(QStringLiteral("fldInitialActivity")).setValue(lines.initial.join(kNewLine));
    control(QStringLiteral("fldHalfLife")).setValue(lines.halfLives.join(kNewLine));
    control(QStringLiteral("fldElapsedTime")).setValue(lines.elapsed.join(kNewLine));
    control(QStringLiteral("fldCurrentActivity")).setValue(lines.current.join(kNewLine));
}

// The controls are bound to the fields the fetch filled before each band is formatted, so a
// band whose waste description has no nuclides of its own shows the container-level lines.
void rptRemainingInventory::formatDetail()
{
    for (const QString& name : kFirstBandFields)
        control(name).setVisible(!m_firstBandPrinted);
    m_firstBandPrinted = true;

    if (!m_wasteDescription || m_wasteDescriptionFilled)
        return;
    m_wasteDescriptionFilled = true;
    control(QStringLiteral("fldGenName")).setValue(shown(m_wasteDescription->GenName()));
    control(QStringLiteral("fldWasteWeight")).setValue(shown(m_wasteDescription->WasteWeightLbs()));
    control(QStringLiteral("fldWasteDescription")).setValue(shown(m_wasteDescription->WasteDesc1()));
    control(QStringLiteral("fldWasteVolume")).setValue(shown(m_wasteDescription->WasteVolumeFt3()));
    ++m_position;
    if (m_wasteDescription->Nuclides().Count() > 0)
        showNuclideLines(wasteDescriptionNuclideLines(*m_wasteDescription));

    if (m_position > m_package.WasteDescriptions().Count()) {
        m_wasteDescription = nullptr;
        m_position = 0;
        return;
    }
    m_wasteDescription = GetWasteDescriptionAt(m_position);
    m_wasteDescriptionFilled = false;
    setLayoutAction(LayoutAction::PrintAndStay);
}
