#include "exchange/cImports.h"

#include "containers/clsPackageNuclide.h"
#include "containers/clsWasteDescription.h"
#include "containers/clsWasteDescriptionNuclide.h"
#include "containers/clsWastePackage.h"
#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/NameFormatting.h"
#include "core/Progress.h"
#include "core/ProgressSteps.h"
#include "core/RecordKeys.h"
#include "core/ScopedPageCache.h"
#include "core/ScopedTransaction.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "exchange/AddedGenerators.h"
#include "exchange/ExchangeRecordBudget.h"
#include "exchange/ExchangeText.h"
#include "exchange/ImportColumnMaps.h"
#include "exchange/ImportCodeLookups.h"
#include "exchange/ImportProperties.h"
#include "exchange/ImportedManifestPlaces.h"
#include "exchange/ViewOnlyHeld.h"
#include "manifests/cls542Generator.h"
#include "manifests/cls542Manifest.h"
#include "manifests/clsDotDescription.h"
#include "manifests/clsGenericManifest.h"
#include "manifests/clsManifest.h"
#include "platform/error/VsError.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "reference/clsGenerator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

using ImportItem = ExchangeFileReader::Item;

namespace {

const QString kImportSource = QStringLiteral("cImports");
const QString kDiscard = QStringLiteral("DISCARD");
const QString kImportCancelled = QStringLiteral("The import was cancelled.");
// The look-up caches' key of the generator of neither number nor name.
const QString kUnnamedGeneratorCacheKey = QString(QChar(0));

// Whether a record names its generator by neither number nor name.
bool namesNoGenerator(const Value& number, const Value& name)
{
    return NullIfBlank(number).isNull() && NullIfBlank(name).isNull();
}

// The rows an import writes, with their indexes, take a few times the bytes of their records:
// a transaction of a small file stays in the page cache, within the memory a file is given. A
// larger one spills its pages into the database file and its journal past kMostPageCacheBytes,
// so that the memory of an import stops growing with its file.
constexpr qint64 kPageCacheBytesPerFileByte = 6;
constexpr qint64 kMostPageCacheBytes = 256LL * 1024 * 1024;
// The nuclides of a container of a container file held as read until its save, a few hundred
// bytes each: more than any container a site describes, so that only a container of thousands
// is read again from its lines.
constexpr qsizetype kMostHeldNuclides = 4096;

// The place of a property of a tag's records among the setters of its class, or -1.
int tagPropertyIndex(QChar tag, const QString& name)
{
    switch (tag.unicode()) {
    case u'C': return PackageProperties().IndexOf(name);
    case u'W': return WasteDescriptionProperties().IndexOf(name);
    case u'N': return NuclideProperties().IndexOf(name);
    case u'G': return GeneratorProperties().IndexOf(name);
    case u'M': return ManifestProperties().IndexOf(name);
    case u'D': return DotDescriptionProperties().IndexOf(name);
    case u'F': return Form542LineProperties().IndexOf(name);
    case u'L': return Form542ManifestProperties().IndexOf(name);
    case u'T': return GenericManifestProperties().IndexOf(name);
    default: return -1;
    }
}

// The last text read in each field of each record tag. A field whose text equals the one the
// same field of the tag's previous record held shares its buffer: files repeat generator
// numbers, units and codes record after record, and an import holds thousands of records until
// their parent is saved.
class RepeatedFieldTexts
{
public:
    // The texts of the tag's previous record, at least fieldCount of them.
    QList<QString>& lastOf(QChar tag, int fieldCount)
    {
        QList<QString>& last = m_lastOfTag[tag];
        if (last.size() < fieldCount)
            last.resize(fieldCount);
        return last;
    }

    // The text, or the equal one held at that place of the previous record's.
    static QString shared(QList<QString>& last, int k, QString text)
    {
        if (text != last.at(k))
            last[k] = std::move(text);
        return last.at(k);
    }

private:
    QHash<QChar, QList<QString>> m_lastOfTag;
};

// Sets the record's properties from the fields: the k-th field goes to the k-th setter of the
// tag's map; fields beyond the map and dropped ones (-1) set nothing. A record kept for a
// while reads its fields through the run's repeated texts.
template <class Record>
void fillRecord(Record& record, const ImportItem& item, const QList<int>& setters, const ImportProperties<Record>& properties,
                RepeatedFieldTexts* repeated = nullptr)
{
    const int count = std::min(item.fieldCount(), int(setters.size()));
    QList<QString>* last = repeated ? &repeated->lastOf(item.tag(), count) : nullptr;
    for (int k = 0; k < count; ++k) {
        const int setter = setters.at(k);
        if (setter < 0)
            continue;
        const QString text = last ? RepeatedFieldTexts::shared(*last, k, item.field(k)) : item.field(k);
        properties.At(setter)(record, text.isEmpty() ? Value::null() : Value(text));
    }
}

// The number a value read from a file stands for, or nothing.
std::optional<double> numberOf(const Value& value)
{
    if (value.isNumber())
        return value.toDouble();
    if (value.isString())
        return TextToNumber(value.stringValue());
    return std::nullopt;
}

QString textOf(const Value& value)
{
    return value.isMissing() ? QString() : CStr(value);
}

// Whether and how an import fills in each nuclide's activity from its concentration, or the
// reverse, by the weight of its waste description.
struct NuclideCalculation {
    bool enabled = false;
    bool activityEntered = false;
};

// The nuclide records of one pending container, kept as the lines they lie on: each is read as it
// is met, when what the container's sums ask of it is taken. Up to `mostHeld` of them are held
// as read, for the save; a container of more keeps only their lines, a line number a nuclide
// however many it holds, and the save reads them again. The save writes each as it was first
// read: its name normalized, a waste description's taken as the file gives it, and its activity
// or concentration calculated as the import asks.
class FileNuclides : public SavedNuclides
{
public:
    FileNuclides(const ExchangeFileReader::FileLines& lines, const QList<int>& setters, NuclideCalculation calculation,
                 qsizetype mostHeld)
        : m_lines(lines), m_setters(setters), m_calculation(calculation), m_mostHeld(mostHeld), m_held(mostHeld > 0 ? 0 : -1)
    {
    }

    // The nuclide read from the line (from 1), of the container itself without a position, else
    // of the waste description there.
    void add(clsPackageNuclide nuclide, int line, std::optional<qsizetype> wasteDescription)
    {
        Owner& owner = ownerAt(wasteDescription);
        const qsizetype ownerOrder = wasteDescription ? *wasteDescription : -1;
        // Sums run over the container's own nuclides, then those of each waste description in
        // turn, as the writer writes them; a file that mixes them is summed in that order later.
        m_inSumOrder = m_inSumOrder && ownerOrder >= m_lastOwner;
        m_lastOwner = ownerOrder;
        if (m_calculation.enabled && !owner.firstUnreadable && !numberOf(enteredFigure(nuclide)))
            owner.firstUnreadable = owner.lines.size();
        owner.lines.append(line);
        takeFigures(nuclide);
        if (m_held < 0)
            takeWritten(nuclide);
        hold(owner, std::move(nuclide), wasteDescription.has_value());
    }

    bool isEmpty() const
    {
        return m_ofContainer.lines.isEmpty()
            && std::all_of(m_ofWasteDescriptions.cbegin(), m_ofWasteDescriptions.cend(), [](const Owner& owner) { return owner.lines.isEmpty(); });
    }

    // How many nuclides the save writes for a container of `wasteDescriptions` waste descriptions.
    qsizetype count(qsizetype wasteDescriptions) const
    {
        qsizetype total = m_ofContainer.lines.size();
        for (qsizetype position = 0; position < wasteDescriptions && position < m_ofWasteDescriptions.size(); ++position)
            total += m_ofWasteDescriptions.at(position).lines.size();
        return total;
    }

    // Once every record of the container is read: the total the file gives stays in percent
    // entry when its nuclides do not sum to it, as the sender entered it (decided on the
    // file's own figures, before any calculation; a figure that is no number decides nothing),
    // and the calculation stops at the first nuclide whose figure is no number, as it would
    // over records held.
    void finish(clsWastePackage& container)
    {
        m_weights.clear();
        const clsWasteDescriptions& wasteDescriptions = container.WasteDescriptions();
        for (const clsWasteDescription& wd : wasteDescriptions)
            m_weights.append(gramsOf(wd));
        // The container's own nuclides take the weight of its one waste description.
        m_ofContainerWeight = wasteDescriptions.Count() == 1 ? m_weights.first() : std::nullopt;
        m_calculatedBefore = std::numeric_limits<qint64>::max();
        m_firstOrdinals.clear();
        qint64 ordinal = 0;
        for (qsizetype position = -1; position < m_weights.size(); ++position) {
            const Owner& owner = ownerOf(position < 0 ? std::nullopt : std::optional<qsizetype>(position));
            const std::optional<double>& grams = position < 0 ? m_ofContainerWeight : m_weights.at(position);
            if (grams && owner.firstUnreadable)
                m_calculatedBefore = std::min(m_calculatedBefore, ordinal + qint64(*owner.firstUnreadable));
            m_firstOrdinals.append(ordinal);
            ordinal += owner.lines.size();
        }
        if (!m_inSumOrder)
            sumInOrder();
        const std::optional<double> total = numberOf(container.TotalActivity());
        if (total && m_readable && !m_printed.agreeWith(*total))
            container.setPercentOrActual(QStringLiteral("P"));
    }

    void forEachOfContainer(const Visit& visit) const override { walk(std::nullopt, visit); }
    void forEachOfWasteDescription(qsizetype position, const Visit& visit) const override { walk(position, visit); }
    bool mayHoldStoredRows() const override { return false; }
    // Summed as read, unless the calculation sets activities; the save sums those held itself.
    std::optional<WrittenActivities> writtenActivities() const override
    {
        if (m_held >= 0 || (m_calculation.enabled && !m_calculation.activityEntered))
            return std::nullopt;
        return m_written;
    }

private:
    // The nuclides of the container itself, or of one waste description.
    struct Owner {
        QList<qint32> lines;
        // As read, while the container holds no more than mostHeld.
        std::vector<clsPackageNuclide> heldOfContainer;
        std::vector<clsWasteDescriptionNuclide> heldOfWasteDescription;
        // The first whose entered figure is no number, where the calculation stops.
        std::optional<qsizetype> firstUnreadable;
    };

    const Owner& ownerOf(std::optional<qsizetype> wasteDescription) const
    {
        static const Owner none;
        if (!wasteDescription)
            return m_ofContainer;
        return *wasteDescription < m_ofWasteDescriptions.size() ? m_ofWasteDescriptions.at(*wasteDescription) : none;
    }

    Owner& ownerAt(std::optional<qsizetype> wasteDescription)
    {
        if (!wasteDescription)
            return m_ofContainer;
        if (m_ofWasteDescriptions.size() <= *wasteDescription)
            m_ofWasteDescriptions.resize(*wasteDescription + 1);
        return m_ofWasteDescriptions[*wasteDescription];
    }

    // Holds the nuclide while the container holds no more than mostHeld; past them, the sums of
    // those held are taken, in the order they were read, and they are let go.
    void hold(Owner& owner, clsPackageNuclide&& nuclide, bool ofWasteDescription)
    {
        if (m_held < 0)
            return;
        if (++m_held > m_mostHeld) {
            m_held = -1;
            for (Owner* each : ownersHeld()) {
                for (const NuclideRecord& held : each->heldOfContainer)
                    takeWritten(held);
                for (const NuclideRecord& held : each->heldOfWasteDescription)
                    takeWritten(held);
                each->heldOfContainer = {};
                each->heldOfWasteDescription = {};
            }
            takeWritten(nuclide);
            return;
        }
        // Room for as many as most owners hold, so that few are moved as the list grows.
        constexpr std::size_t kFirstRoom = 8;
        if (!ofWasteDescription) {
            if (owner.heldOfContainer.empty())
                owner.heldOfContainer.reserve(kFirstRoom);
            owner.heldOfContainer.push_back(std::move(nuclide));
            return;
        }
        if (owner.heldOfWasteDescription.empty())
            owner.heldOfWasteDescription.reserve(kFirstRoom);
        clsWasteDescriptionNuclide& held = owner.heldOfWasteDescription.emplace_back();
        held.CopyValues(nuclide);
        held.KeepAsGiven();
    }

    QList<Owner*> ownersHeld()
    {
        QList<Owner*> owners{&m_ofContainer};
        for (Owner& owner : m_ofWasteDescriptions)
            owners << &owner;
        return owners;
    }

    // Takes the nuclide's figure into the sum of the file's figures.
    void takeFigures(const NuclideRecord& nuclide)
    {
        const Value& activity = nuclide.ActivityCi();
        if (activity.isMissing())
            return;
        const std::optional<double> curies = numberOf(activity);
        m_readable = m_readable && curies;
        if (curies)
            m_printed.add(*curies);
    }

    // Takes the nuclide into the sum of the activities the save writes.
    void takeWritten(const NuclideRecord& nuclide)
    {
        const Value& activity = nuclide.ActivityCi();
        if (!nuclide.IsWritten())
            return;
        if (const std::optional<double> curies = NumberForCalculation(activity)) {
            m_written.sum += *curies;
            m_written.anyNull = m_written.anyNull || activity.isNull();
        }
    }

    // The sums again, over the nuclides in the order of the container's sums.
    void sumInOrder()
    {
        m_readable = true;
        m_printed = {};
        m_written = {};
        const auto takeIt = [this](const NuclideRecord& nuclide) {
            takeFigures(nuclide);
            takeWritten(nuclide);
        };
        walk(std::nullopt, takeIt, false);
        for (qsizetype position = 0; position < m_weights.size(); ++position)
            walk(position, takeIt, false);
    }

    static std::optional<double> gramsOf(const clsWasteDescription& wd)
    {
        const std::optional<double> pounds = numberOf(wd.WasteWeightLbs());
        if (!pounds || *pounds == 0)
            return std::nullopt;
        return ConvertUnits(QStringLiteral("LBS"), QStringLiteral("GMS"), Value(*pounds)).toDouble();
    }

    // The figure the user entered, from which the other is calculated.
    const Value& enteredFigure(const NuclideRecord& nuclide) const
    {
        return m_calculation.activityEntered ? nuclide.ActivityCi() : nuclide.Concentration_pCiGm();
    }

    static void calculate(NuclideRecord& nuclide, double grams, bool activityEntered)
    {
        if (activityEntered)
            nuclide.setConcentration_pCiGm(
                ConvertUnits(QStringLiteral("CI"), QStringLiteral("PCI"), Value(*numberOf(nuclide.ActivityCi()))).toDouble() / grams);
        else
            nuclide.setActivityCi(ConvertUnits(QStringLiteral("PCI"), QStringLiteral("CI"), Value(grams * *numberOf(nuclide.Concentration_pCiGm()))));
    }

    // Reads the owner's nuclides in file order, each in one record of its kind, the one before's
    // replaced; `calculated` applies the calculation decided by finish. The ordinals run over the
    // container's own nuclides, then those of each waste description in turn.
    void walk(std::optional<qsizetype> position, const Visit& visit, bool calculated = true) const
    {
        const Owner& owner = ownerOf(position);
        qint64 ordinal = m_firstOrdinals.value(position ? *position + 1 : 0);
        const std::optional<double> grams = position ? m_weights.value(*position) : m_ofContainerWeight;
        const bool held = m_held >= 0;
        for (qsizetype k = 0; k < owner.lines.size(); ++k, ++ordinal) {
            const bool calculating = calculated && m_calculation.enabled && grams && ordinal < m_calculatedBefore;
            if (held && !calculating) {
                visit(position ? static_cast<const NuclideRecord&>(owner.heldOfWasteDescription.at(k)) : owner.heldOfContainer.at(k));
                continue;
            }
            clsPackageNuclide read;
            clsWasteDescriptionNuclide ofWasteDescription;
            if (held && position) {
                ofWasteDescription = owner.heldOfWasteDescription.at(k);
            } else if (held) {
                read = owner.heldOfContainer.at(k);
            } else {
                const qint32 line = owner.lines.at(k);
                fillRecord(read, ImportItem::Record(m_lines.at(line - 1), line), m_setters, NuclideProperties());
                read.TakeNameAsGiven(NormalizeNuclideName(textOf(read.NuclideName())));
                if (position) {
                    ofWasteDescription.CopyValues(read);
                    ofWasteDescription.KeepAsGiven();
                }
            }
            NuclideRecord& nuclide = position ? static_cast<NuclideRecord&>(ofWasteDescription) : read;
            if (calculating)
                calculate(nuclide, *grams, m_calculation.activityEntered);
            visit(nuclide);
        }
    }

    // A copy of the import's lines, so that reading a container's records again leaves the
    // place the import reads on where it was.
    ExchangeFileReader::FileLines m_lines;
    const QList<int>& m_setters;
    NuclideCalculation m_calculation;
    const qsizetype m_mostHeld;
    qsizetype m_held;   // how many are held; -1 once more than m_mostHeld were met, or none are
    Owner m_ofContainer;
    QList<Owner> m_ofWasteDescriptions;
    QList<std::optional<double>> m_weights;
    std::optional<double> m_ofContainerWeight;
    qint64 m_calculatedBefore = std::numeric_limits<qint64>::max();
    // The ordinal of the first nuclide of the container's own, then of each waste description's.
    QList<qint64> m_firstOrdinals;
    qsizetype m_lastOwner = -1;
    bool m_inSumOrder = true;
    bool m_readable = true;
    ExchangeText::PrintedParts m_printed;
    WrittenActivities m_written;
};

} // namespace

// One Run over the items of a file: the pending records, the lookup caches and the line
// being read. It lives for that Run only, so a rolled-back Run leaves no key behind.
class ImportRun
{
public:
    ImportRun(const cImports& file, bool overwriteGen, CancellableProgress& progress)
        : m_file(file), m_overwriteGen(overwriteGen), m_progress(progress, kImportCancelled, 0, 95),
          m_manifestFile(file.m_importType == ExchangeFileReader::kManifestFile),
          m_viewOnlyContainers(m_manifestFile && file.m_secureManifest),
          m_nuclideSetters(file.m_fieldSetters.value(u'N')),
          m_calculation{file.m_calculatePCIGM, objOptions && objOptions->NuclideEntryUnitType() == QLatin1StringView("Activity")},
          m_noNuclides(file.m_lines, m_nuclideSetters, m_calculation, 0)
    {
    }

    int line() const { return m_line; }
    const ImportSummary& summary() const { return m_summary; }

    void walk()
    {
        m_file.forEachItem([&](const ImportItem& item) {
            m_line = item.line();
            m_progress.reached(item.line(), m_file.Count());
            handle(item);
        });
        m_line = m_file.Count();
        finishContainer();
        if (m_manifest)
            saveManifest();
    }

private:
    // A container of the pending manifest, which waits for its manifest: its nuclides as their
    // lines, and the DOT description it is listed under (none for the manifest's own).
    // Its place is settled as the manifest is saved: the number the file gives it, and the
    // stored container it takes the place of (not found when it is added).
    struct ManifestContainer {
        explicit ManifestContainer(std::shared_ptr<clsDotDescription> listedUnder) : dot(std::move(listedUnder)) {}

        clsWastePackage container;
        std::unique_ptr<FileNuclides> nuclides;   // none when it holds none: most hold a few or none
        std::shared_ptr<clsDotDescription> dot;
        QString fileNumber;
        StoredRow replaced;
    };

    void handle(const ImportItem& item)
    {
        switch (item.tag().unicode()) {
        case u'#': onBlock(item); break;
        case u'M': if (m_manifestFile) onManifest(item); break;
        case u'C': onContainer(item); break;
        case u'W': if (m_selected && m_container) onWasteDescription(item); break;
        case u'N': if (m_selected && m_container) onNuclide(item); break;
        case u'D': if (m_selected && m_manifest) onDot(item); break;
        case u'F': if (m_selected && m_manifest) onForm542Line(item); break;
        case u'L': if (m_selected && m_line542) onForm542Reference(item); break;
        case u'G': onGenerator(item); break;
        case u'T': if (m_manifestFile) onGenericType(item); break;
        default: break;
        }
    }

    template <class Record>
    void fill(Record& record, const ImportItem& item, const ImportProperties<Record>& properties)
    {
        fillRecord(record, item, m_file.m_fieldSetters.value(item.tag()), properties, &m_fieldTexts);
    }

    void onForm542Reference(const ImportItem& item)
    {
        // A field read empty is set as Null: a reference of every field empty is a blank one.
        // The line holds a reference as its values until it is saved (see cls542Manifests).
        if (item.heldFields() == ExchangeFileReader::RecordFields::AllEmpty) {
            m_line542->Man542().AddBlank();
        } else {
            cls542Manifest reference;
            fill(reference, item, Form542ManifestProperties());
            m_line542->Man542().Add(reference);
        }
    }

    void onBlock(const ImportItem& item)
    {
        const QString value = item.field(0);
        if (item.marker() == QLatin1StringView(ExchangeText::kManifestNotesMarker)) {
            if (m_manifest)
                m_manifest->setManifestNotes(value);
        } else if (item.marker() == QLatin1StringView(ExchangeText::kGenericInfoMarker)) {
            if (m_genericType) {
                m_genericType->setRTF540Footer(value);
                m_genericType->Save();
                m_genericType.reset();
            }
        } else if (item.marker() == QLatin1StringView(ExchangeText::kDotRtfMarker)) {
            if (m_dot)
                m_dot->setDotDescriptionRTF(value);
        }
    }

    void onManifest(const ImportItem& item)
    {
        ++m_ordinal;
        finishContainer();
        m_dot.reset();
        m_line542.reset();
        if (m_manifest)
            saveManifest();
        m_selected = m_file.m_selectedManifests.contains(m_ordinal);
        if (!m_selected)
            return;
        m_manifest = std::make_unique<clsManifest>();
        fill(*m_manifest, item, ManifestProperties());
        m_manifest->setViewOnly(m_file.m_secureManifest);
        // A view-only manifest is never replaced: one held under the number is left as it
        // stands, and this one with its records is not taken beside it.
        if (m_file.m_secureManifest && ViewOnlyManifestHeld(m_manifest->ManifestNumber())) {
            m_summary.addViewOnlyManifestHeld(textOf(m_manifest->ManifestNumber()));
            m_manifest.reset();
            m_selected = false;
        }
    }

    void onContainer(const ImportItem& item)
    {
        if (!m_manifestFile) {
            ++m_ordinal;
            finishContainer();
            m_selected = m_file.m_selectedPackages.contains(m_ordinal);
            if (!m_selected)
                return;
            m_ownContainer.emplace();
            m_container = &*m_ownContainer;
        } else {
            if (!m_selected || !m_manifest)
                return;
            finishContainer();
            m_container = &m_manifestContainers.emplace_back(m_dot).container;
            m_container->setViewOnly(m_file.m_secureManifest);
        }
        m_containerLine = item.line();
        // A manifest's containers wait for their manifest: only their nuclides' lines are kept.
        m_nuclides.emplace(m_file.m_lines, m_nuclideSetters, m_calculation, m_manifestFile ? 0 : kMostHeldNuclides);
        clsWastePackage& container = *m_container;
        fill(container, item, PackageProperties());
        // The generator first, through the cache, so that the duplicate test reads no
        // generator of its own.
        container.setGenKey(m_manifestFile ? generatorKey(container.GenNumber(), container.GenName())
                                           : containerGeneratorKey(container.GenNumber(), container.GenName()));
        if (!m_manifestFile && !takeSelectedNumber(container)) {
            m_ownContainer.reset();
            m_nuclides.reset();
            m_container = nullptr;
            m_selected = false;
            return;
        }
        container.setPackageTypeCode(cached(m_containerTypes, textOf(container.PackageType()),
                                            [&] { return m_codeTable.containerCode(container.PackageType()); }));
        container.setBarnwell1ACode(codeByName(container.Barnwell1AName(), QStringLiteral("BARNWELL1A CODES")));
        container.setEnvirocareCode(codeByName(container.Envirocarename(), QStringLiteral("ENVIROCARE CODES")));
        container.setGTS1ACode(codeByName(container.GTS1Aname(), QStringLiteral("GTS1A")));
        container.setGTS2ACode(codeByName(container.GTS2Aname(), QStringLiteral("GTS2A")));
        container.setATG1ACode(codeByName(container.ATG1Aname(), QStringLiteral("ATG1A")));
        container.setATG2ACode(codeByName(container.ATG2Aname(), QStringLiteral("ATG2A")));
        container.setRACE1ACode(codeByName(container.RACE1Aname(), QStringLiteral("RACE1A")));
        container.setRACE2ACode(codeByName(container.RACE2Aname(), QStringLiteral("RACE2A")));
    }

    // A container file's container takes the number the user chose; a duplicate of a stored
    // container replaces it in place, keeping its links. A view-only container of its generator
    // and number is never replaced: it stays as it stands and this one is left out (false).
    bool takeSelectedNumber(clsWastePackage& container)
    {
        m_fileNumber = textOf(container.PackageNumber());
        const QString number = m_file.m_selectedPackages.value(m_ordinal);
        if (textOf(container.PackageNumber()) != number)
            container.setPackageNumber(number);
        // The stored row whole, read once: its links go over to the container, and its save
        // binds against it. A file may name stored containers by the thousand.
        m_replaced = (m_pendingGenerator || m_addedGenerators.holdsNoContainer(container.GenKey())) ? StoredRow{} : container.StoredDuplicate();
        if (m_replaced.found())
            TakeStoredPlace(container, m_replaced);
        else if (m_viewOnlyContainers.held(container.GenKey(), container.PackageNumber())) {
            m_summary.addViewOnlyContainerHeld(number);
            return false;
        }
        return true;
    }

    void onWasteDescription(const ImportItem& item)
    {
        auto wasteDescription = std::make_shared<clsWasteDescription>();
        clsWasteDescription& wd = *wasteDescription;
        fill(wd, item, WasteDescriptionProperties());
        wd.setGenKey(generatorKey(wd.GenNumber(), wd.GenName()));
        wd.setWasteDesc1Code(codeKey(wd.WasteDesc1(), QStringLiteral("WASTE CODES")));
        wd.setWasteDesc2Code(codeKey(wd.WasteDesc2(), QStringLiteral("WASTE CODES")));
        wd.setWasteDesc3Code(codeKey(wd.WasteDesc3(), QStringLiteral("WASTE CODES")));
        wd.setSorptionCode(codeKey(wd.SorptionName(), QStringLiteral("SORPTION CODES")));
        wd.setSolidificationCode(codeKey(wd.SolidificationName(), QStringLiteral("SOLID CODES")));
        wd.setCTProcMethodCode(ctCodeKey(QStringLiteral("PM"), wd.CTProcMethodCode(),
                                         [&] { return m_codeTable.procMethodCode(wd.CTProcMethodCode()); }));
        wd.setCTWasteStreamCode(ctCodeKey(QStringLiteral("WS"), wd.CTWasteStreamCode(),
                                          [&] { return m_codeTable.wasteStreamCode(wd.CTWasteStreamCode()); }));
        const qsizetype position = m_container->WasteDescriptions().Count();
        m_container->WasteDescriptions().AddWdObj(wasteDescription);
        const QString wasteId = textOf(wd.WasteId());
        if (!m_wasteDescriptionsById.contains(wasteId))
            m_wasteDescriptionsById.insert(wasteId, position);
    }

    // Read once now, so that a field its record refuses refuses the file at its line; then only
    // its line is kept, under its owner.
    void onNuclide(const ImportItem& item)
    {
        clsPackageNuclide nuclide;
        fillRecord(nuclide, item, m_nuclideSetters, NuclideProperties());
        const QString wasteId = textOf(nuclide.WasteId());
        std::optional<qsizetype> owner;
        if (wasteId != QLatin1StringView("A")) {
            const auto wd = m_wasteDescriptionsById.constFind(wasteId);
            if (wd == m_wasteDescriptionsById.cend())
                return;
            owner = wd.value();
        }
        nuclide.TakeNameAsGiven(NormalizeNuclideName(textOf(nuclide.NuclideName())));
        m_nuclides->add(std::move(nuclide), item.line(), owner);
    }

    void onDot(const ImportItem& item)
    {
        finishContainer();
        m_dot = m_manifest->DOT().Item(0, true);
        fill(*m_dot, item, DotDescriptionProperties());
    }

    void onForm542Line(const ImportItem& item)
    {
        m_line542 = m_manifest->Gen542().Item(0, true);
        fill(*m_line542, item, Form542LineProperties());
        m_line542->setGenKey(generatorKey(m_line542->GenNumber(), m_line542->GenName()));
    }

    // A generator that this import added holds only the number and name its first record
    // gave: its G record, which comes after the records naming it, completes it whatever the
    // overwrite choice, which decides only for the generators the database held before.
    // One this import added under the record's own number and name is the one row they find,
    // so it is overwritten by its key without looking it up again.
    void onGenerator(const ImportItem& item)
    {
        clsGenerator generator;
        fill(generator, item, GeneratorProperties());
        const bool unnamed = namesNoGenerator(Value(generator.GenNumber()), Value(generator.GenName()));
        const QString cacheKey = unnamed ? kUnnamedGeneratorCacheKey : generatorCacheKey(Value(generator.GenNumber()), Value(generator.GenName()));
        if (m_pendingGenerator && m_pendingGenerator->cacheKey == cacheKey) {
            generator.InsertAsNew();
            takePendingGeneratorKey(generator.GenKey());
            m_addedGenerators.overwritten(generator.GenKey().longValue());
            return;
        }
        addPendingGenerator();
        const Value unnamedKey = unnamed ? unnamedGeneratorKey() : Value::null();
        const auto added = m_generators.constFind(cacheKey);
        if (added != m_generators.cend() && !added->isNull() && m_addedGenerators.contains(added->longValue())) {
            const qint64 key = added->longValue();
            if (m_addedGenerators.heldAsAdded(key))
                generator.OverwriteStored(*added, clsGenerator::RowAsAdded(Value(generator.GenNumber()), Value(generator.GenName())));
            else
                generator.OverwriteStored(*added);
            m_addedGenerators.overwritten(key);
            return;
        }
        // Held before: no number or name tells it from another row, so no second one is added.
        if (unnamed) {
            if (m_overwriteGen)
                generator.OverwriteStored(unnamedKey);
            return;
        }
        generator.Save([this](const Value& stored) {
            const bool overwrites = m_overwriteGen || m_addedGenerators.contains(stored.longValue());
            if (overwrites)
                m_addedGenerators.overwritten(stored.longValue());
            return overwrites;
        });
    }

    void onGenericType(const ImportItem& item)
    {
        m_genericType = std::make_unique<clsGenericManifest>();
        fill(*m_genericType, item, GenericManifestProperties());
    }

    // Ends the pending container: calculated, and saved when it belongs to a container file
    // (a manifest's containers are saved with their manifest).
    void finishContainer()
    {
        addPendingGenerator();
        if (!m_container)
            return;
        m_nuclides->finish(*m_container);
        if (!m_manifestFile) {
            m_line = m_containerLine;
            m_summary.addContainer(*m_container, m_nuclides->count(m_container->WasteDescriptions().Count()), m_replaced.found(), m_fileNumber);
            if (m_replaced.found())
                m_container->ReplaceOrRaise(m_replaced, *m_nuclides, kGeneratorLookedUp);
            else
                m_container->SaveWithNuclidesOrRaise(*m_nuclides, {}, kGeneratorLookedUp);
            m_addedGenerators.containerSaved(m_container->GenKey());
        } else if (!m_nuclides->isEmpty()) {
            m_manifestContainers.back().nuclides = std::make_unique<FileNuclides>(std::move(*m_nuclides));
        }
        m_nuclides.reset();
        m_replaced = {};
        m_container = nullptr;
        m_wasteDescriptionsById.clear();
        m_ownContainer.reset();
    }

    void saveManifest()
    {
        clsManifest& manifest = *m_manifest;
        // A file may hold a changeable manifest number twice: the later one takes the place of the
        // earlier, as of a stored one, and the message says which it replaced.
        const QString numberKey = textOf(manifest.ManifestNumber()).toLower();
        const bool earlierInFile = m_changeableManifestsStored.contains(numberKey);
        if (!m_file.m_secureManifest)
            m_changeableManifestsStored.insert(numberKey);
        ImportedManifestPlaces places(manifest, m_viewOnlyContainers, m_addedGenerators);
        // Each container's number is settled before the manifest is saved, so that the DOT
        // description that names a container by its number names the number it is stored under.
        // The containers are held in file order: those of the manifest itself, then each DOT
        // description's in turn.
        for (ManifestContainer& pending : m_manifestContainers) {
            pending.fileNumber = textOf(pending.container.PackageNumber());
            pending.replaced = places.place(pending.container);
            const QString stored = textOf(pending.container.PackageNumber());
            if (pending.dot && stored != pending.fileNumber && textOf(pending.dot->IdentificationNumber()) == pending.fileNumber)
                pending.dot->setIdentificationNumber(stored);
        }
        manifest.Save(false);
        for (ManifestContainer& pending : m_manifestContainers)
            saveManifestContainer(pending);
        if (places.replacesStored() && earlierInFile)
            m_summary.addReplacedEarlierInFile(textOf(manifest.ManifestNumber()), places.leftInInventory());
        else if (places.replacesStored())
            m_summary.addReplacedManifest(textOf(manifest.ManifestNumber()), places.leftInInventory());
        m_manifest.reset();
        m_manifestContainers.clear();
    }

    void saveManifestContainer(ManifestContainer& pending)
    {
        clsWastePackage& container = pending.container;
        container.setManifestKey(m_manifest->ManifestKey());
        container.setDOTKey(pending.dot ? pending.dot->DOTKey() : Value::null());
        const FileNuclides& nuclides = pending.nuclides ? *pending.nuclides : m_noNuclides;
        m_summary.addContainer(container, nuclides.count(container.WasteDescriptions().Count()), pending.replaced.found(), pending.fileNumber);
        if (pending.replaced.found())
            container.ReplaceOrRaise(pending.replaced, nuclides, kGeneratorLookedUp);
        else
            container.SaveWithNuclidesOrRaise(nuclides, {}, kGeneratorLookedUp);
        m_addedGenerators.containerSaved(container.GenKey());
    }

    // A blank text names no code, and is answered without a look-up: the records of a file
    // leave most code fields blank.
    static bool isBlank(const Value& text) { return NullIfBlank(text).isNull(); }

    template <class Resolve>
    static Value cached(QHash<QString, Value>& cache, const QString& key, Resolve resolve)
    {
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
        const Value value = resolve();
        cache.insert(key, value);
        return value;
    }

    static QString generatorCacheKey(const Value& number, const Value& name) { return textOf(number) + QChar(0) + textOf(name); }

    Value generatorKey(const Value& number, const Value& name)
    {
        addPendingGenerator();
        if (namesNoGenerator(number, name))
            return unnamedGeneratorKey();
        return cached(m_generators, generatorCacheKey(number, name), [&] {
            clsGenerator generator;
            const Value key = generator.Find(number, name, true);
            // Find leaves the object blank when it finds the generator, and holds the row it adds.
            if (!generator.GenKey().isNull())
                m_addedGenerators.added(key.longValue());
            return key;
        });
    }

    // The generator of neither number nor name (the generators window saves a number of blanks
    // as none) that a file carrying its record names by blanks: the oldest such row, or one added
    // once for the file, so that importing the file again adds no second one. A file that carries
    // none names no generator by blanks.
    Value unnamedGeneratorKey()
    {
        if (!m_file.m_carriesUnnamedGenerator)
            return Value::null();
        return cached(m_generators, kUnnamedGeneratorCacheKey, [&] {
            const Value found = clsGenerator::FindUnnamed();
            if (!found.isNull())
                return found;
            clsGenerator generator;
            generator.InsertAsNew();
            m_addedGenerators.added(generator.GenKey().longValue());
            return generator.GenKey();
        });
    }

    // The generator of a container file's container. One that no stored row holds is added only
    // when something needs its key: the export writes a generator's own record right after the
    // first container naming it, which then adds it whole rather than adding it and writing it
    // again. Until then the container's key is Null; no other generator is looked up or added
    // meanwhile, so every generator takes the key it took when it was added at once.
    Value containerGeneratorKey(const Value& number, const Value& name)
    {
        addPendingGenerator();
        const QString cacheKey = generatorCacheKey(number, name);
        if (m_generators.contains(cacheKey) || namesNoGenerator(number, name))
            return generatorKey(number, name);
        const Value found = clsGenerator().Find(number, name, false);
        if (!found.isNull()) {
            m_generators.insert(cacheKey, found);
            return found;
        }
        // A number or name its column cannot hold is refused here, as adding it would be.
        clsGenerator::RowAsAdded(number, name);
        m_pendingGenerator = PendingGenerator{cacheKey, number, name};
        return Value::null();
    }

    // Adds the generator that the pending container names and that waits, and gives the
    // container its key.
    void addPendingGenerator()
    {
        if (!m_pendingGenerator)
            return;
        const Value key = clsGenerator().Add(m_pendingGenerator->number, m_pendingGenerator->name);
        takePendingGeneratorKey(key);
    }

    // The container that names it is still pending: it is saved only once its generator is added.
    void takePendingGeneratorKey(const Value& key)
    {
        m_generators.insert(m_pendingGenerator->cacheKey, key);
        m_addedGenerators.added(key.longValue());
        m_container->setGenKey(key);
        m_pendingGenerator.reset();
    }

    Value codeKey(const Value& text, const QString& codeType)
    {
        if (isBlank(text))
            return Value::null();
        return cached(m_codes, codeType + QChar(0) + textOf(text), [&] {
            if (codeType == QLatin1StringView("WASTE CODES"))
                return m_codeTable.wasteCode(text);
            if (codeType == QLatin1StringView("SORPTION CODES") || codeType == QLatin1StringView("SOLID CODES"))
                return m_codeTable.codeByDescription(text, codeType);
            return m_codeTable.codeByName(text, codeType);
        });
    }

    Value codeByName(const Value& name, const QString& codeType) { return codeKey(name, codeType); }

    // A waste stream or processing method code (kind "WS" or "PM") as its table holds it.
    template <class Resolve>
    Value ctCodeKey(const QString& kind, const Value& code, Resolve resolve)
    {
        return isBlank(code) ? Value::null() : cached(m_ctCodes, kind + textOf(code), resolve);
    }

    // A container's generator key is the one generatorKey found or added in this run, which
    // deletes no generator: the save need not read its row again.
    static constexpr clsWastePackage::GeneratorRow kGeneratorLookedUp = clsWastePackage::GeneratorRow::FoundByCaller;

    const cImports& m_file;
    const bool m_overwriteGen;
    ProgressSteps m_progress;
    const bool m_manifestFile;
    int m_line = 0;
    int m_ordinal = 0;
    int m_containerLine = 0;
    bool m_selected = false;
    std::unique_ptr<clsManifest> m_manifest;
    std::shared_ptr<clsDotDescription> m_dot;
    std::shared_ptr<cls542Generator> m_line542;
    clsWastePackage* m_container = nullptr;
    std::optional<clsWastePackage> m_ownContainer;
    const ViewOnlyContainers m_viewOnlyContainers;
    StoredRow m_replaced;   // the stored container the pending one of a container file replaces
    QString m_fileNumber;   // the number the file gives the pending container of a container file
    ImportSummary m_summary;
    std::unique_ptr<clsGenericManifest> m_genericType;
    QHash<QString, Value> m_generators;
    // A generator the pending container of a container file names that waits to be added.
    struct PendingGenerator {
        QString cacheKey;
        Value number;
        Value name;
    };
    std::optional<PendingGenerator> m_pendingGenerator;
    AddedGenerators m_addedGenerators;
    QHash<QString, Value> m_containerTypes;
    QHash<QString, Value> m_codes;
    QHash<QString, Value> m_ctCodes;
    ImportCodeTable m_codeTable;
    // The positions of the pending container's waste descriptions by WasteId, the first of each
    // id, so that a nuclide finds its own without a walk over them all.
    QHash<QString, qsizetype> m_wasteDescriptionsById;
    const QList<int> m_nuclideSetters;
    const NuclideCalculation m_calculation;
    // The nuclides of the pending container, as read.
    std::optional<FileNuclides> m_nuclides;
    // Those of a manifest's container that holds none.
    const FileNuclides m_noNuclides;
    // The containers of the pending manifest, in file order.
    std::deque<ManifestContainer> m_manifestContainers;
    // The numbers (in lower case) of the changeable manifests this run stored.
    QSet<QString> m_changeableManifestsStored;
    RepeatedFieldTexts m_fieldTexts;
};

cImports::cImports() = default;
cImports::~cImports() = default;

void cImports::ReadFile(const QString& inFileName, ProgressSteps* steps)
{
    prepare({}, inFileName);
    // The file read and its lines found take the first half of the share, its records the second.
    const ProgressSteps whole = steps ? *steps : ProgressSteps::Unwatched();
    ProgressSteps reading = whole.part(0, 50);
    ProgressSteps records = whole.part(50, 100);
    prepare(ExchangeFileReader::ReadFileLines(inFileName, &reading), inFileName, &records);
}

void cImports::ReadBytes(const QByteArray& bytes, const QString& source)
{
    prepare({}, source);
    prepare(ExchangeFileReader::FileLines::FromBytes(bytes, source), source);
}

void cImports::prepare(const ExchangeFileReader::FileLines& lines, const QString& source, ProgressSteps* steps)
{
    m_source = source;
    m_lines = lines;
    m_importType = ExchangeFileReader::kOtherFile;
    m_candidateLines.clear();
    m_maps.clear();
    m_fieldSetters.clear();
    m_blankRecordFields.clear();
    m_carriesUnnamedGenerator = false;
    m_selectedPackages.clear();
    m_selectedManifests.clear();
    m_secureManifest = false;
    const QStringList header = headerLines();
    const auto type = ExchangeFileReader::DetectImportType(header);
    m_importType = type;
    if (type != ExchangeFileReader::kContainerFile && type != ExchangeFileReader::kManifestFile)
        return;
    m_firstRecordLine = ExchangeFileReader::FirstRecordLine(header, type);
    const QChar candidateTag = type == ExchangeFileReader::kManifestFile ? u'M' : u'C';
    loadMaps(type == ExchangeFileReader::kManifestFile ? QStringLiteral("CWNGMDFLT") : QStringLiteral("CWNG"));
    QHash<QChar, int> fieldCounts;
    for (auto map = m_maps.cbegin(); map != m_maps.cend(); ++map) {
        fieldCounts.insert(map.key(), int(map.value().size()));
        if (ExchangeRecordBudget::WrittenBlank(map.key()))
            m_blankRecordFields.insert(map.key(), int(map.value().size()));
    }
    ExchangeRecordBudget budget(fieldCounts, lines.byteSize(), source);
    QList<int> candidateLines;
    // Only where the candidates lie is kept; the texts over many lines wait for Run.
    ExchangeFileReader::ForEachItem(
        lines, m_firstRecordLine, source,
        [&](const ImportItem& item) {
            if (steps)
                steps->reached(item.line(), lines.count());
            budget.charge(item);
            if (item.tag() == candidateTag)
                candidateLines.append(item.line());
            else if (item.tag() == u'G' && !m_carriesUnnamedGenerator)
                m_carriesUnnamedGenerator = namesNoGenerator(Value(item.field(0)), Value(item.field(1)));
        },
        ExchangeFileReader::ItemTexts::FirstLines, m_blankRecordFields);
    if (type == ExchangeFileReader::kManifestFile)
        m_secureManifest = ExchangeFileReader::SecureLine(header);
    checkCandidates(candidateLines);
}

void cImports::loadMaps(const QString& tags)
{
    const QString version = ExchangeFileReader::VersionText(headerLines());
    const QString structurePath = AppPaths::structureDbPath();
    for (const QChar tag : tags) {
        std::optional<ColumnMap> map = ImportColumnMap(structurePath, version, tag);
        if (!map)
            throw VsError(VsErrorNumber::InvalidFileFormat,
                          QStringLiteral("%1: this program cannot read %2 records of an exchange file of version \"%3\".")
                              .arg(m_source, QString(tag), version),
                          kImportSource);
        QList<int> setters;
        setters.reserve(map->size());
        for (const QString& destination : std::as_const(*map)) {
            if (destination.compare(kDiscard, Qt::CaseInsensitive) == 0) {
                setters.append(-1);
                continue;
            }
            setters.append(tagPropertyIndex(tag, destination));
            if (setters.last() < 0)
                throw VsError(VsErrorNumber::InvalidFileFormat,
                              QStringLiteral("The column map of version \"%1\" names %2 for %3 records, which they do not have.")
                                  .arg(version, destination, QString(tag)),
                              kImportSource);
        }
        m_fieldSetters.insert(tag, setters);
        m_maps.insert(tag, std::move(*map));
    }
}

void cImports::forEachItem(const std::function<void(const ImportItem&)>& take) const
{
    ExchangeFileReader::ForEachItem(m_lines, m_firstRecordLine, m_source, take, ExchangeFileReader::ItemTexts::Whole, m_blankRecordFields);
}

void cImports::checkCandidates(const QList<int>& lines)
{
    // Each candidate is filled once now, into one object that is then dropped, so that a
    // field its record refuses refuses the file while it is read.
    clsWastePackage container;
    clsManifest manifest;
    for (const int line : lines) {
        const ImportItem record = ImportItem::Record(m_lines.at(line - 1), line);
        try {
            if (m_importType == ExchangeFileReader::kManifestFile)
                fillRecord(manifest, record, m_fieldSetters.value(u'M'), ManifestProperties());
            else
                fillRecord(container, record, m_fieldSetters.value(u'C'), PackageProperties());
        } catch (const VsError& error) {
            throw atLine(line, error.number(), error.description(), error.source(), error.detail());
        }
        m_candidateLines.append(line);
    }
}

template <class Record>
std::unique_ptr<Record> cImports::candidate(int n, ExchangeFileReader::ImportType type, QChar tag,
                                            const ImportProperties<Record>& properties) const
{
    if (n < 1 || n > candidateCount(type))
        return nullptr;
    const int line = m_candidateLines.at(n - 1);
    auto record = std::make_unique<Record>();
    fillRecord(*record, ImportItem::Record(m_lines.at(line - 1), line), m_fieldSetters.value(tag), properties);
    return record;
}

std::unique_ptr<clsWastePackage> cImports::Package(int n) const
{
    std::unique_ptr<clsWastePackage> package = candidate(n, ExchangeFileReader::kContainerFile, u'C', PackageProperties());
    // A container naming its generator by blanks is of the generator of neither number nor name
    // when the file carries that generator's record, as the import takes it: its duplicate test
    // looks among that generator's containers.
    if (package && m_carriesUnnamedGenerator && namesNoGenerator(package->GenNumber(), package->GenName()))
        package->setGenKey(clsGenerator::FindUnnamed());
    return package;
}

std::unique_ptr<clsManifest> cImports::Manifest(int n) const
{
    return candidate(n, ExchangeFileReader::kManifestFile, u'M', ManifestProperties());
}

VsError cImports::atLine(int line, long number, const QString& description, const QString& source,
                         const QString& detail) const
{
    return VsError(number, QStringLiteral("%1, line %2: %3").arg(m_source).arg(line).arg(description), source, detail);
}

void cImports::ImportPackage(int lngPkgNum, const QString& packageNumber)
{
    if (lngPkgNum >= 1 && lngPkgNum <= PackageCount())
        m_selectedPackages.insert(lngPkgNum, packageNumber);
}

void cImports::ImportManifest(int lngManNum)
{
    if (lngManNum >= 1 && lngManNum <= ManifestCount())
        m_selectedManifests.insert(lngManNum);
}

void cImports::UnmarkAll()
{
    m_selectedPackages.clear();
    m_selectedManifests.clear();
}

QString cImports::Item(int lngIndex) const
{
    if (lngIndex < 1 || lngIndex > Count()) {
        MsgBox(QStringLiteral("End of file in cimports class"));
        return {};
    }
    return m_lines.at(lngIndex - 1);
}

QList<int> cImports::linesStartingWith(QLatin1StringView start) const
{
    QList<int> numbers;
    for (int n = 1; n <= Count(); ++n)
        if (m_lines.startsWith(n - 1, start))
            numbers.append(n);
    return numbers;
}

QList<int> cImports::PackageLines() const
{
    return linesStartingWith(QLatin1StringView("C\""));
}

QList<int> cImports::ManifestLines() const
{
    return linesStartingWith(QLatin1StringView("M\""));
}

void cImports::setSecureManifest(bool secure)
{
    const QStringList header = headerLines();
    if (ExchangeFileReader::SecureLine(header))
        m_secureManifest = true;
    else if (header.size() >= 2 && header.at(1).startsWith(QLatin1StringView("M\"")))
        m_secureManifest = false;
    else
        m_secureManifest = secure;
}

void cImports::Run(bool overwriteGen, CancellableProgress* progress)
{
    if (m_importType != ExchangeFileReader::kContainerFile && m_importType != ExchangeFileReader::kManifestFile)
        return;
    SilentCancellableProgress unwatched;
    CancellableProgress& shown = progress ? *progress : unwatched;
    ImportRun run(*this, overwriteGen, shown);
    m_summary = {};
    try {
        const ScopedPageCache cache(std::min(kPageCacheBytesPerFileByte * m_lines.byteSize(), kMostPageCacheBytes));
        ScopedTransaction transaction(ScopedTransaction::Nesting::Whole);
        run.walk();
        transaction.Commit();
        m_summary = run.summary();
    } catch (const VsError& error) {
        if (error.number() == VsErrorNumber::CancelError)
            throw;
        // The database's own failure says nothing of the line it was written at.
        if (IsDatabaseFileError(error))
            throw VsError(error.number(), QStringLiteral("%1 could not be imported, and nothing of it was: %2").arg(m_source, error.description()),
                          error.source(), error.detail());
        throw atLine(run.line(), error.number(), error.description(), error.source(), error.detail());
    } catch (const std::exception& error) {
        throw atLine(run.line(), VsErrorNumber::InvalidFileFormat, QString::fromLocal8Bit(error.what()), kImportSource);
    }
    shown.ProgressBarSetting(100);
}
