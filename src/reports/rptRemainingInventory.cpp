/*
 * Prints one record per container key in the order given, holding the stored activity of the
 * current copy beside that of the original it came from. dataInitialize declares the fields and
 * rewinds the counter, fetchData then advances one container per call, and formatDetail prints
 * that container as one band or as several, one for each waste description. Copies and originals
 * are read in chunks that fetchData asks for by position. The fetch and the formatting share
 * m_current, m_wasteDescription and m_position, so formatDetail depends on the fetch having set
 * them for the same container.
 */
#include "reports/rptRemainingInventory.h"

#include "core/RecordKeys.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "platform/text/DateText.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"
#include "reports/ReportLayouts.h"
#include "reports/ReportProgress.h"

namespace {

// Fields are filled by name, so the order here carries no meaning. The manifest number and
// shipping date are not among the first-band columns below, so they repeat on each band of a
// container.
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

const QString kScientific = QStringLiteral("0.00E+00");

// Curies (missing: 0) in millicuries, "0.00E+00".
QString activityText(const Value& curies)
{
    // For example, 0.5 Ci becomes 500 mCi and prints as 5.00E+02.
    return NumberOrAsItStands(curies, [](double number) {
        return FormatNumber(CDbl(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MCI"), Value(number))), kScientific);
    });
}

// Copies are loaded in chunks, each table read once per chunk instead of once per container.
constexpr int kChunkSize = 500;

// A missing name matches nothing, not even another missing name, so unnamed nuclides are never
// paired with each other. "Cs-137" and "CS-137" do match.
bool sameName(const Value& a, const Value& b)
{
    return !a.isMissing() && !b.isMissing() && CStr(a).compare(CStr(b), Qt::CaseInsensitive) == 0;
}

// The first nuclide of that name (names compare without regard to case, as stored names do),
// or nullptr.
template <class Nuclides>
const NuclideRecord* nuclideNamed(const Nuclides& nuclides, const Value& name)
{
    // The result points into the collection passed in and is valid only as long as that collection
    // is. If a copy holds the same name twice, both of its lines get the activity of the first
    // match.
    for (const NuclideRecord& nuclide : nuclides)
        if (sameName(nuclide.NuclideName(), name))
            return &nuclide;
    return nullptr;
}

// Turns a missing value into empty text, so the column prints blank.
Value shown(const Value& value)
{
    return value.isMissing() ? Value(QString()) : value;
}

} // namespace

rptRemainingInventory::rptRemainingInventory()
{
    // The layout is loaded first because the Detail section that the handler is attached to is
    // looked up by name.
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
    // The fields must exist before the first fetch, which assigns to them by name.
    for (const QString& name : kDataFields)
        addField(name);
    // With the chunk emptied, the range test in loadChunkAt fails for any position, so a second
    // run reads its containers afresh whatever m_chunkStart still holds.
    m_counter = 0;
    m_chunk.clear();
    m_originals.clear();
}

// Moves to the next container and fills its fields. Container-level nuclide lines go into the
// fields here, while the waste description columns are left to formatDetail, which may need
// several bands for them.
void rptRemainingInventory::fetchData(bool& eof)
{
    ++m_counter;
    // The counter is 1-based and already advanced, so an empty list ends at the first call, before
    // the division by its size below.
    if (m_counter > m_drumsToReport.size()) {
        eof = true;
        return;
    }
    m_wait->ProgressBarSetting(qRound(100.0 * m_counter / m_drumsToReport.size()));
    // Both flags belong to one container and must be reset here, or the next container would print
    // without its own columns.
    m_firstBandPrinted = false;
    m_wasteDescriptionFilled = false;

    loadChunkAt(m_counter - 1);
    // The chunk is indexed from its own start: for the 501st container the position is 500, the
    // chunk starts at 500 and the element is 0. The shared pointer keeps the container alive when
    // a later chunk replaces m_chunk.
    m_current = m_chunk[m_counter - 1 - m_chunkStart];
    // Needs m_current, and must come before the nuclide lines are built, since appendLine copies
    // this text into each of them.
    m_elapsedTime = elapsedTimeText();
    field(QStringLiteral("fldPackageReceived")).value = shown(m_current->PackageReceived());
    field(QStringLiteral("fldLocation")).value = shown(m_current->Location());
    field(QStringLiteral("fldPackageNumber")).value = shown(m_current->PackageNumber());
    field(QStringLiteral("fldManifestNumber")).value = shown(m_current->ManifestNumber());
    field(QStringLiteral("fldShippingDate")).value = shown(m_current->ShippingDate());
    field(QStringLiteral("fldPhysicalForm")).value = shown(m_current->PhysicalForm());
    field(QStringLiteral("fldPackageWeight")).value = shown(m_current->PackageWeight());
    field(QStringLiteral("fldTotalActivity")).value = activityText(m_current->TotalActivity());
    for (const char* name : {"fldGenName", "fldWasteWeight", "fldWasteDescription", "fldWasteVolume"})
        field(QLatin1String(name)).value = QString();

    // appendLine adds one entry to each of the five lists, so after joining, the n-th line of
    // every column belongs to the same nuclide.
    const NuclideLines lines = containerNuclideLines();
    field(QStringLiteral("fldNuclideName")).value = lines.names.join(kNewLine);
    field(QStringLiteral("fldInitialActivity")).value = lines.initial.join(kNewLine);
    field(QStringLiteral("fldHalfLife")).value = lines.halfLives.join(kNewLine);
    field(QStringLiteral("fldElapsedTime")).value = lines.elapsed.join(kNewLine);
    field(QStringLiteral("fldCurrentActivity")).value = lines.current.join(kNewLine);

    const clsWasteDescriptions& wasteDescriptions = m_current->WasteDescriptions();
    const clsWasteDescription* first = GetWasteDescriptionAt(1);
    const bool containerNuclides = m_current->Nuclides().Count() > 0;
    // Waste descriptions get bands when the container has no nuclides of its own, or when its
    // single description has none. A container with its own nuclides and two descriptions
    // therefore prints one band with the waste columns blank. The count is tested before first is
    // used, because first is null when there are no descriptions.
    if (!containerNuclides || (wasteDescriptions.Count() == 1 && first->Nuclides().Count() == 0))
        m_wasteDescription = first;
    else
        m_wasteDescription = nullptr;
    m_position = m_wasteDescription ? 1 : 0;
    eof = false;
}

// Lets go of the progress display; if a run stops before this point, the unique_ptr does so when
// the report is destroyed.
void rptRemainingInventory::reportEnd()
{
    m_wait.reset();
}

void rptRemainingInventory::loadChunkAt(int index)
{
    // Positions rise by one per fetch, so 1200 containers are read in three chunks, starting at 0,
    // 500 and 1000.
    if (index >= m_chunkStart && index < m_chunkStart + m_chunk.size())
        return;
    m_chunkStart = index;
    m_chunk = LoadWastePackages(m_drumsToReport.mid(index, kChunkSize), true);
    // Copies without an original add no key here, so this list can be shorter than the chunk and
    // is not parallel to it.
    QList<qint32> originalKeys;
    for (const auto& copy : m_chunk)
        if (!copy->OriginalPackage().isMissing())
            originalKeys << RecordKey(copy->OriginalPackage());
    m_originals.clear();
    const auto originals = LoadWastePackages(originalKeys, true);
    // Pairs keys and containers by position, which relies on the loader returning the originals in
    // the order of the keys. Copies sharing an original simply store it again under the same key.
    for (int i = 0; i < originals.size(); ++i)
        m_originals.insert(originalKeys[i], originals[i]);
}

// Returns a reference into m_originals or to m_noOriginal, so callers need no null test but must
// not keep it past the next chunk load.
const clsWastePackage& rptRemainingInventory::originalPackage() const
{
    const Value& key = m_current->OriginalPackage();
    if (key.isMissing())
        return m_noOriginal;
    const auto found = m_originals.constFind(qint64(CDbl(key)));
    return found == m_originals.constEnd() ? m_noOriginal : **found;
}

QString rptRemainingInventory::elapsedTimeText() const
{
    const std::optional<QDateTime> original = DateOf(originalPackage().AsOfDate());
    const std::optional<QDateTime> current = DateOf(m_current->AsOfDate());
    // Without both reference dates there is no interval, and the column stays blank rather than
    // showing zero.
    if (!original || !current)
        return QString();
    // A date converts to a day number with the time of day as its fraction. A difference of 365.25
    // gives "365 d"; halves go to the even day, so 10.5 gives "10 d" and 11.5 gives "12 d".
    const double days = CDbl(Value(*current)) - CDbl(Value(*original));
    return QString::number(qint64(RoundHalfEven(days))) + QStringLiteral(" d");
}

void rptRemainingInventory::appendLine(NuclideLines& lines, const Value& name, const Value& initialCi,
                                       const Value& currentCi)
{
    const auto nuclide = m_nuclideList.Item(CStr(name), true);
    lines.names << CStr(name);
    lines.initial << activityText(initialCi);
    // A half-life of 5.27 with the unit "y" prints as "5.27E+00 y"; a missing unit leaves just the
    // number and the space.
    lines.halfLives << NumberOrAsItStands(nuclide->HalfLife(), [](double number) { return FormatNumber(number, kScientific); })
            + QLatin1Char(' ')
            + CStr(NzValue(nuclide->HalfLifeUnit(), QString()));
    lines.elapsed << m_elapsedTime;
    lines.current << activityText(currentCi);
}

// The original of a container-level nuclide is the same-named nuclide of the original
// container (the lowest key first, as the collection holds them).
rptRemainingInventory::NuclideLines rptRemainingInventory::containerNuclideLines()
{
    NuclideLines lines;
    const clsWastePackage& original = originalPackage();
    // A nuclide that the original does not hold under the same name gets no line at all, since
    // there is no initial activity to set beside it.
    for (const clsPackageNuclide& nuclide : m_current->Nuclides())
        if (const NuclideRecord* initial = nuclideNamed(original.Nuclides(), nuclide.NuclideName()))
            appendLine(lines, nuclide.NuclideName(), initial->ActivityCi(), nuclide.ActivityCi());
    return lines;
}

// The original of a waste-description nuclide is the same-named nuclide of the first waste
// description of the original container with the same first waste code and generator (two
// missing values count as the same, so converted old data keeps its nuclides).
rptRemainingInventory::NuclideLines rptRemainingInventory::wasteDescriptionNuclideLines(
    const clsWasteDescription& wasteDescription)
{
    NuclideLines lines;
    const clsWastePackage& original = originalPackage();
    for (const clsWasteDescriptionNuclide& nuclide : wasteDescription.Nuclides()) {
        const NuclideRecord* initial = nullptr;
        for (const clsWasteDescription& candidate : original.WasteDescriptions()) {
            if (candidate.WasteDesc1Code() != wasteDescription.WasteDesc1Code() || candidate.GenKey() != wasteDescription.GenKey())
                continue;
            // A matching description that lacks this nuclide does not end the search; later
            // matching descriptions are tried until one holds it.
            if ((initial = nuclideNamed(candidate.Nuclides(), nuclide.NuclideName())))
                break;
        }
        if (initial)
            appendLine(lines, nuclide.NuclideName(), initial->ActivityCi(), nuclide.ActivityCi());
    }
    return lines;
}

// Counting starts at 1, so position 0 and any position past the end give nullptr.
const clsWasteDescription* rptRemainingInventory::GetWasteDescriptionAt(int position) const
{
    int at = 0;
    for (const clsWasteDescription& wasteDescription : m_current->WasteDescriptions())
        if (++at == position)
            return &wasteDescription;
    return nullptr;
}

// Overrides the bound text for the current band only; the fields keep the container-level lines.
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

    // With no description left to print, the band goes out as the fetch filled it and no further
    // band is requested.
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

    // m_position already names the next description. With three of them it goes from 1 to 2, 3 and
    // then 4, which exceeds the count and ends the container after its third band.
    if (m_position > m_current->WasteDescriptions().Count()) {
        m_wasteDescription = nullptr;
        m_position = 0;
        return;
    }
    m_wasteDescription = GetWasteDescriptionAt(m_position);
    m_wasteDescriptionFilled = false;
    // Keeps the report on this container, so the next band is formatted without a fetch and takes
    // the description just chosen.
    setLayoutAction(LayoutAction::PrintAndStay);
}
