/*
 * Exports the containers, manifests or decay inputs whose keys were added beforehand. Run needs a
 * file name and at least one key; manifests go before containers when both were added, and either
 * goes before decay. The first two are written to a text file that is then zipped, while decay
 * data goes straight to the named file. Rows are read in batches of keys, and the writers step
 * through child rows with cursors that only move forward, so they depend on rows in key order.
 * Generators and manifest types met on the way are gathered once and written after the records
 * that led to them.
 */
#include "exchange/cExports.h"

#include "containers/ContainerNumbers.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/RecordKeys.h"
#include "core/UnitConversion.h"
#include "core/WorkFolder.h"
#include "exchange/ExchangeFileOutput.h"
#include "exchange/ExchangeText.h"
#include "core/ProgressWindow.h"
#include "platform/error/VsError.h"
#include "platform/text/DateText.h"
#include "platform/zip/cZip.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

using namespace ExchangeText;

namespace {

const QString kExportsSource = QStringLiteral("cExports");

// The built-in manifest types, which have no generic manifest record; compared exactly.
const QStringList kBuiltInTypes = {
    QStringLiteral("Barnwell"),           QStringLiteral("NRC"),
    QStringLiteral("ATG"),                QStringLiteral("Envirocare"),
    QStringLiteral("Duratek Cons."),      QStringLiteral("EnergySolutions TN"),
    QStringLiteral("EnergySolutions BPF"), QStringLiteral("Duratek"),
    QStringLiteral("US Ecology"),         QStringLiteral("RACE"),
    QStringLiteral("EnergySolutions"),
};

// A parent key of export rows for the cursor walks; Null sorts before every key.
qint64 rowKey(const Value& key)
{
    // A value that is no number becomes the smallest qint64, so a cursor loop that skips rows
    // below the current key passes over it instead of stopping there.
    return key.isNumber() ? qint64(key.toDouble()) : std::numeric_limits<qint64>::min();
}

int progressSetting(qint64 done, qint64 total)
{
    // The scale ends at 99: 50 of 200 gives 24.75, set as 25. The total must not be zero, which
    // the callers see to by raising it to at least the count already done.
    return int(qRound(double(done) * 99.0 / double(total)));
}

// `done` of the `rows` of the current batch read, as the share of every batch's keys.
int progressSetting(const ExportKeyBatches& batches, int done, int rows)
{
    // Rows per container vary, so the rows read only divide up the current batch's share of the
    // keys. With 1000 keys before, 500 in the batch and 50 of 200 rows done, 1125 of 2000 keys
    // count as done, which sets 56.
    const double keysDone = double(batches.KeysBefore()) + double(batches.KeysInBatch()) * done / rows;
    return int(qRound(keysDone * 99.0 / double(batches.KeyCount())));
}

// The record fields of cells read from export rows.
template <class Cell>
QStringList fieldsOf(QChar tag, std::initializer_list<int> columns, Cell cell)
{
    // The order of the list is the order of the fields in the record, not that of the query's
    // columns: {2, 4, 3} writes column 3 last. Reordering a list changes the file format.
    QStringList fields;
    fields.reserve(int(columns.size()));
    for (const int column : columns)
        fields.append(FieldText(cell(column), tag));
    return fields;
}

// "kg" and "g" for the stored units "kgs" and "gms" (compared exactly), else nothing.
QString weightUnitField(const Value& stored)
{
    if (!stored.isString())
        return {};
    if (stored.stringValue() == QLatin1StringView("kgs"))
        return QStringLiteral("kg");
    if (stored.stringValue() == QLatin1StringView("gms"))
        return QStringLiteral("g");
    return {};
}

// An N record from the nuclide columns starting at `first` (NuclideName, ActivityCi,
// ActivatedMetal, Weight, WeightUnit, LowerLimitOfDetection, Concentration_pCiGm).
template <class Cell>
QString nuclideLine(int first, const QString& link, Cell cell)
{
    // The record's order differs from the query's: activated metal comes before activity, and
    // concentration and detection limit before weight. `first` shifts all the offsets alike, so
    // with 3 the activity is read from column 4. The link comes last and tells what the nuclide
    // belongs to.
    const QChar tag(u'N');
    return RecordLine(tag, {FieldText(cell(first), tag), FieldText(cell(first + 2), tag), FieldText(cell(first + 1), tag),
                            FieldText(cell(first + 6), tag), FieldText(cell(first + 5), tag),
                            FieldText(cell(first + 3), tag), weightUnitField(cell(first + 4)), link});
}

QString decayDate(const Value& date)
{
    return date.isDate() ? FormatDate(date.dateValue(), QStringLiteral("mm/dd/yyyy")) : QString();
}

QString decayLine(const QStringList& fields)
{
    // The separators carry the inner quotes and the two ends are added here, so an empty field
    // still appears as a pair of quotes and keeps its position in the line.
    return QLatin1Char('"') + fields.join(QStringLiteral("\",\"")) + QLatin1Char('"');
}

QString exportCellText(const Value& value)
{
    // A number is cut to its whole part, which suits keys and numbers used as names; a fractional
    // quantity must not go through here, as 0.37 would become 0. Anything neither number nor text,
    // a null or a date, gives an empty text.
    return value.isNumber() ? QString::number(qint64(value.toDouble())) : value.isString() ? value.stringValue() : QString();
}

} // namespace

cExports::cExports() = default;
cExports::~cExports() = default;

void cExports::AddPackage(qint64 lngKey)
{
    m_packages.AddPackage(lngKey);
    // Run chooses the kind of export by this flag and not by the contents of m_packages, because a
    // manifest export fills that same object with the containers of each group.
    m_exportPackages = true;
}

void cExports::AddManifest(qint64 lngKey)
{
    m_manifests.AddManifest(lngKey);
    m_exportManifests = true;
}

void cExports::AddForDecay(qint64 key)
{
    m_decayKeys.append(key);
    m_exportDecay = true;
}

void cExports::setFileName(const QString& fileName)
{
    // The names of the archive's entries are made by cutting three characters off this one, so a
    // shorter name is refused here. An empty name is accepted, and Run then returns without
    // exporting.
    if (!fileName.isEmpty() && fileName.size() < 3)
        throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"), kExportsSource);
    m_fileName = fileName;
}

QString cExports::PackageFileName() const
{
    // The three characters of the extension are replaced and its dot stays, and the folder is
    // dropped: "out/site.zip" gives "site.int".
    return QFileInfo(m_fileName.chopped(3) + QStringLiteral("int")).fileName();
}

QString cExports::ManifestFileName() const
{
    // Made like the container file's name, but with a two-letter extension: "out/site.zip" gives
    // "site.mc".
    return QFileInfo(m_fileName.chopped(3) + QStringLiteral("mc")).fileName();
}

bool cExports::Run()
{
    // The result is false here and also after a finished export, so it does not tell the two
    // apart; the checks below report a failure by throwing.
    if (m_fileName.isEmpty() || !(m_exportManifests || m_exportPackages || m_exportDecay))
        return false;
    // This comes before the progress window and before any output is opened, so an export it stops
    // has written nothing.
    checkGenerators();
    // The decay program calculates with every activity of the file: one that is no number
    // stops the export before the file is begun, rather than travel as a 0 or a word.
    if (m_exportDecay && !(m_exportManifests || m_exportPackages))
        RequireContainerNumbersOf(QList<Value>(m_decayKeys.cbegin(), m_decayKeys.cend()), {ContainerNumber::NuclideActivity});
    // The counts are those of one run, so they start again from zero before the first record is
    // written.
    m_written = {};
    m_wait = ShowProgressWindow(QStringLiteral("Exporting"));
    // The guard holds m_wait by reference and resets it on leaving Run, by return or by exception,
    // so the progress window does not outlast a failed export. The writers below use m_wait
    // without a null test and therefore must run while the guard is alive.
    struct ReleaseWait {
        std::unique_ptr<ProgressSink>& wait;
        ~ReleaseWait() { wait.reset(); }
    } releaseWait{m_wait};

    if (m_exportManifests || m_exportPackages) {
        writeArchive(m_exportManifests ? ManifestFileName() : PackageFileName());
    } else {
        ExchangeFileOutput out(m_fileName);
        WriteDecayFile(out);
        out.Commit();
    }
    return false;
}

// The text file is written in a private folder under the name peers expect for the archive's
// entry, so no file of the user's beside the archive is touched; cZip replaces the archive only
// once the new one is complete.
void cExports::writeArchive(const QString& textFileName)
{
    // The folder object is declared first and stays in scope to the end of the function, because
    // the zip step reads the text file from it by path.
    const WorkFolder folder(WorkFolder::Kind::ExchangeExport);
    const QString textPath = folder.filePath(textFileName);
    ExchangeFileOutput out(textPath, SafeSaveFile::Durability::ThisRunOnly);
    out.WriteLine(QLatin1StringView(kVersionLine));
    out.WriteLine(QLatin1StringView(kCommentPrefix) + m_comment);
    if (m_exportManifests)
        writeManifestFile(out);
    else
        writePackageFile(out);
    // The text is committed before the zip step, which opens the file by its path and must find
    // all of it there.
    out.Commit();

    cZip zip;
    zip.setZipFile(m_fileName);
    zip.setStoreFolderNames(false);
    zip.setRecurseSubDirs(false);
    zip.ClearFileSpecs();
    zip.AddFileSpec(textPath);
    zip.Zip();
}

void cExports::writeManifestFile(ExchangeFileOutput& out)
{
    out.WriteLine(m_secureManifest ? QStringLiteral("SECURE") : QStringLiteral("NONSECURE"));
    // The manifests must be written before the two lists below: writing them is what fills
    // m_generators and m_genericManifests. In the other order those sections would lack what this
    // run meets.
    WriteManifests(out);
    WriteGenerators(out);
    WriteGenericManifests(out);
}

void cExports::writePackageFile(ExchangeFileOutput& out)
{
    // Here too the containers go first, since they gather the generators. The progress bar follows
    // containers in this export, but manifests in a manifest export, hence the argument.
    WritePackages(out, true);
    WriteGenerators(out);
}

void cExports::WriteManifests(ExchangeFileOutput& out)
{
    while (m_manifests.RetrieveNextBatch())
        writeManifestBatch(out);
}

// The manifests of the batch read, each with its containers, DOT descriptions and Form 542 lines.
void cExports::writeManifestBatch(ExchangeFileOutput& out)
{
    // These cursors belong to the whole batch and are not reset for each manifest: every child row
    // is passed once, in step with the manifests. They start at 0, while manifest rows are counted
    // from 1.
    int dot = 0;
    int line = 0;
    int reference = 0;
    const int count = m_manifests.ManCount();
    const qint64 before = m_manifests.KeysBefore();
    // Raising the total to at least the keys counted so far keeps the divisor above zero and the
    // bar from passing 99.
    const qint64 total = std::max<qint64>(m_manifests.KeyCount(), before + count);
    for (int j = 1; j <= count; ++j) {
        m_wait->ProgressBarSetting(progressSetting(before + j, total));
        const qint64 manifestKey = rowKey(m_manifests.ManData(clsQueryMans::kManifestKey, j));
        const Value type = m_manifests.ManData(clsQueryMans::kManifestType, j);
        // A type that is no text counts as NRC, a built-in type, so nothing is looked up for it.
        CollectGenericManifest(type.isString() ? type.stringValue() : QStringLiteral("NRC"));
        writeManifestRecord(out, j);
        ++m_written.manifests;
        // The containers without a DOT description come straight after the manifest and before its
        // first D record. Those of a description follow that record, so a container's position in
        // the file shows where it belongs.
        writeContainerGroup(out, manifestKey, Value::null());

        // Rows of manifests outside the set cannot occur, but must not hold the cursors back.
        const auto dotKeyAt = [&](int row) { return rowKey(m_manifests.DOTData(clsQueryMans::kDotManifestKey, row)); };
        while (m_manifests.DOTValid(dot) && dotKeyAt(dot) < manifestKey)
            ++dot;
        for (; m_manifests.DOTValid(dot) && dotKeyAt(dot) == manifestKey; ++dot) {
            const auto cell = [&](int column) { return m_manifests.DOTData(column, dot); };
            out.WriteLine(RecordLine(u'D', fieldsOf(u'D', {2, 4, 5, 6, 7, 8, 9, 10, 3, 11, 13}, cell)));
            ++m_written.dotLines;
            const Value rtf = cell(clsQueryMans::kDotDescriptionRTF);
            // This block, with the same marker before and after it, appears only when the
            // description has rich text, unlike the manifest's notes, whose markers are written
            // even around an empty text.
            if (!rtf.isMissing()) {
                out.WriteLine(QLatin1StringView(kDotRtfMarker));
                out.WriteLines(BlockLines(exportCellText(rtf)));
                out.WriteLine(QLatin1StringView(kDotRtfMarker));
            }
            writeContainerGroup(out, manifestKey, cell(clsQueryMans::kDOTKey));
        }

        const auto lineKeyAt = [&](int row) { return rowKey(m_manifests.GenData(clsQueryMans::kGenManifestKey, row)); };
        while (m_manifests.GenValid(line) && lineKeyAt(line) < manifestKey)
            ++line;
        for (; m_manifests.GenValid(line) && lineKeyAt(line) == manifestKey; ++line) {
            const auto cell = [&](int column) { return m_manifests.GenData(column, line); };
            // A Form 542 line can name a generator that none of the exported containers has, so it
            // is gathered from here as well.
            CollectGenerator(cell(clsQueryMans::kGenKey));
            out.WriteLine(RecordLine(u'F', fieldsOf(u'F', {3, 4, 5, 6, 7, 8, 9, 10}, cell)));
            ++m_written.form542Lines;
            const qint64 lineKey = rowKey(cell(clsQueryMans::kF542GenKey));
            const auto referenceAt = [&](int row) {
                // Pairs compare by manifest first and by line second, so (5, 14) comes before (6,
                // 2). The reference rows must be sorted the same way, or the skipping loop would
                // run past rows still to be written.
                return std::pair(rowKey(m_manifests.GenManData(clsQueryMans::kRefManifestKey, row)),
                                 rowKey(m_manifests.GenManData(clsQueryMans::kRefF542GenKey, row)));
            };
            while (m_manifests.GenManValid(reference) && referenceAt(reference) < std::pair(manifestKey, lineKey))
                ++reference;
            for (; m_manifests.GenManValid(reference) && referenceAt(reference) == std::pair(manifestKey, lineKey);
                 ++reference) {
                const auto refCell = [&](int column) { return m_manifests.GenManData(column, reference); };
                out.WriteLine(RecordLine(u'L', fieldsOf(u'L', {clsQueryMans::kManifestId, 4}, refCell)));
            }
        }
    }
}

void cExports::writeManifestRecord(ExchangeFileOutput& out, int row)
{
    const auto cell = [&](int column) { return m_manifests.ManData(column, row); };
    out.WriteLine(RecordLine(u'M', fieldsOf(u'M',
                                            {15, 39, 12, 13, 27, 28, 29, 2,  3,  4,  5,  6,  7,  8,  9,  11, 14,
                                             26, 43, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34,
                                             35, 36, 37, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 10, 38, 40,
                                             41, 42, 44, 45, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82},
                                            cell)));
    // Notes that are no text are written as an empty one, so the pair of markers follows each M
    // record.
    const Value notes = cell(clsQueryMans::kManifestNotes);
    out.WriteLine(QLatin1StringView(kManifestNotesMarker));
    out.WriteLines(BlockLines(notes.isString() ? notes.stringValue() : QString()));
    out.WriteLine(QLatin1StringView(kManifestNotesMarker));
}

// The containers of a manifest without a DOT description (Null dotKey), or of one DOT
// description, that have no decayed copy.
void cExports::writeContainerGroup(ExchangeFileOutput& out, qint64 manifestKey, const Value& dotKey)
{
    // In SQL a comparison with NULL is not true, so `DOTKey = ?` would find no container for a
    // null key; that group needs a query of its own with IS NULL.
    const RowArray keys =
        dotKey.isNull()
            ? QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE ManifestKey = ? AND DOTKey IS NULL"
                                       " AND DecayedPackage IS NULL"),
                        {manifestKey})
            : QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE ManifestKey = ? AND DOTKey = ?"
                                       " AND DecayedPackage IS NULL"),
                        {manifestKey, dotKey});
    if (!keys.isDimensioned())
        return;
    // m_packages is refilled for each group, so the keys of the group before must go first or its
    // containers would be written again. The manifest cursors are unaffected, as they read from
    // m_manifests.
    m_packages.Clear();
    for (int row = 0; row < keys.rowCount(); ++row)
        m_packages.AddPackage(rowKey(keys.at(0, row)));
    WritePackages(out, false);
}

void cExports::WritePackages(ExchangeFileOutput& out, bool showProgress)
{
    while (m_packages.RetrieveNextBatch())
        writePackageBatch(out, showProgress);
}

// The containers of the batch read, each with its waste descriptions and nuclides.
void cExports::writePackageBatch(ExchangeFileOutput& out, bool showProgress)
{
    // One cursor for each kind of child row, kept across the containers of the batch. After a
    // container's C record come its W records, then its own nuclides, then those of its waste
    // descriptions.
    int wd = 0;
    int packageNuclide = 0;
    int wdNuclide = 0;
    const int count = m_packages.PkgCount();
    const qint64 before = m_packages.KeysBefore();
    const qint64 total = std::max<qint64>(m_packages.KeyCount(), before + count);
    const auto wdPackageAt = [&](int row) { return rowKey(m_packages.WdData(clsQueryPkgs::kWdPackageKey, row)); };
    const auto nuclidePackageAt = [&](int row) { return rowKey(m_packages.PkgNucData(1, row)); };
    const auto wdNuclideOwnerAt = [&](int row) {
        return std::pair(rowKey(m_packages.WdNucData(0, row)), rowKey(m_packages.WdNucData(2, row)));
    };
    for (int i = 1; i <= count; ++i) {
        if (showProgress)
            m_wait->ProgressBarSetting(progressSetting(before + i, total));
        const auto cell = [&](int column) { return m_packages.PkgData(column, i); };
        const qint64 packageKey = rowKey(cell(clsQueryPkgs::kPackageKey));
        CollectGenerator(cell(clsQueryPkgs::kGenKey));
        ++m_written.containers;
        out.WriteLine(RecordLine(u'C', fieldsOf(u'C', {19, 38, 39, 6,  27, 25, 10, 11, 23, 8,  9,  40, 28, 29,
                                                       32, 13, 15, 26, 46, 41, 42, 43, 44, 45, 47, 48, 20},
                                                cell)));

        // Rows of containers not among the container rows (bulked, or without a generator
        // row) are passed over rather than holding the cursors back.
        while (m_packages.WdValid(wd) && wdPackageAt(wd) < packageKey)
            ++wd;
        // Nuclides of waste descriptions are met while the W records are being written, so they
        // wait here until the container's own nuclides are out.
        QStringList pending;
        // The ordinal starts at 1 for each container and stands in the file for the waste
        // description's database key. With keys 310 and 325 the W records carry 1 and 2, and the
        // nuclides of 325 carry the link 2.
        for (int ordinal = 1; m_packages.WdValid(wd) && wdPackageAt(wd) == packageKey; ++wd, ++ordinal) {
            const auto wdCell = [&](int column) { return m_packages.WdData(column, wd); };
            const qint64 wasteDescKey = rowKey(wdCell(clsQueryPkgs::kWasteDescKey));
            const Value genKey = wdCell(clsQueryPkgs::kWdGenKey);
            // A waste description has a generator key of its own, which may differ from its
            // container's.
            if (!genKey.isNull())
                CollectGenerator(genKey);
            out.WriteLine(RecordLine(u'W', fieldsOf(u'W', {24, 25}, wdCell) + QStringList{QString::number(ordinal)}
                                               + fieldsOf(u'W', {26, 27, 28, 12, 14, 29, 30, 17, 23, 18, 19, 20, 6, 7,
                                                                 8, 9, 10, 11, 21, 22},
                                                          wdCell)));
            const std::pair owner(packageKey, wasteDescKey);
            // This relies on the waste descriptions of a container coming in ascending key order.
            // Were 325 visited before 310, the cursor would already have passed the nuclides of
            // 310 and they would be left out.
            while (m_packages.WdNucValid(wdNuclide) && wdNuclideOwnerAt(wdNuclide) < owner)
                ++wdNuclide;
            for (; m_packages.WdNucValid(wdNuclide) && wdNuclideOwnerAt(wdNuclide) == owner; ++wdNuclide)
                pending.append(nuclideLine(3, QString::number(ordinal),
                                           [&](int column) { return m_packages.WdNucData(column, wdNuclide); }));
        }

        while (m_packages.PkgNucValid(packageNuclide) && nuclidePackageAt(packageNuclide) < packageKey)
            ++packageNuclide;
        // The link "A" marks the container's own nuclides; it cannot be mistaken for an ordinal,
        // which is digits alone.
        for (; m_packages.PkgNucValid(packageNuclide) && nuclidePackageAt(packageNuclide) == packageKey; ++packageNuclide)
            out.WriteLine(nuclideLine(2, QStringLiteral("A"),
                                      [&](int column) { return m_packages.PkgNucData(column, packageNuclide); }));
        out.WriteLines(pending);
    }
}

void cExports::CollectGenerator(const Value& genKey)
{
    if (!genKey.isNumber())
        return;
    const qint64 key = rowKey(genKey);
    if (m_generatorKeysMet.contains(key))
        return;
    // The key is noted before the load, so a generator that has no record is looked up once and
    // not again for each container that names it. Such a generator loads with a null GenKey and is
    // not added.
    m_generatorKeysMet.insert(key);
    clsGenerator generator;
    generator.Load(RecordKey(genKey));
    if (!generator.GenKey().isNull())
        m_generators.push_back(generator);
}

void cExports::CollectGenericManifest(const QString& typeName)
{
    // Letter case counts here: "NRC" stops at this line, while "nrc" goes on to be looked up as a
    // generic type.
    if (kBuiltInTypes.contains(typeName))
        return;
    // Names already met are compared without regard to case, so "Alpha" and "ALPHA" lead to one
    // look-up and at most one T record, in the spelling the record holds.
    const QString folded = typeName.toCaseFolded();
    if (m_genericNamesMet.contains(folded))
        return;
    m_genericNamesMet.insert(folded);
    clsGenericManifest type;
    type.Load(typeName);
    if (!type.ManifestName().isEmpty())
        m_genericManifests.append(type);
}

void cExports::WriteGenerators(ExchangeFileOutput& out) const
{
    const QChar tag(u'G');
    for (const clsGenerator& g : m_generators) {
        QStringList fields;
        // The order of this list is the field order of the G record. GenKey is not among the
        // fields; the generator's number leads the record instead.
        for (const QString& text : {g.GenNumber(), g.GenName(), g.GenAddressLine1(), g.GenAddressLine2(), g.GenCity(),
                                    g.GenState(), g.GenZipCode(), g.GenContact(), g.GenContactPhone(),
                                    g.GenEmergencyContact(), g.GenEmergencyContactPhone(), g.GenPermitNumber(),
                                    g.GenSouthCarolinaPermit()})
            fields.append(EscapeField(text, tag));
        out.WriteLine(RecordLine(tag, fields));
    }
}

void cExports::WriteGenericManifests(ExchangeFileOutput& out) const
{
    const QChar tag(u'T');
    for (const clsGenericManifest& type : m_genericManifests) {
        out.WriteLine(RecordLine(tag, {EscapeField(type.ManifestName(), tag), EscapeField(type.ManifestTitle(), tag),
                                       EscapeField(type.ManifestStyle(), tag), EscapeField(type.PermitTitle(), tag)}));
        // The footer can run over several lines, so it stands between two equal markers after the
        // T record instead of being one of its fields.
        out.WriteLine(QLatin1StringView(kGenericInfoMarker));
        out.WriteLines(BlockLines(type.RTF540Footer()));
        out.WriteLine(QLatin1StringView(kGenericInfoMarker));
    }
}

// The decay file's containers are read a batch of keys at a time, so that the export holds the
// nuclide rows of one batch however many containers it writes; the rows of each batch follow
// those of the one before in the one order of the file.
void cExports::WriteDecayFile(ExchangeFileOutput& out)
{
    // The file opens with the number of containers asked for and a line of asterisks. For
    // containers 7 and 9 there follow the header of 7, its nuclides, asterisks, the header of 9,
    // its nuclides and closing asterisks.
    out.WriteLine(QStringLiteral("\"%1\"").arg(m_decayKeys.size()));
    out.WriteLine(QStringLiteral("***"));
    ExportKeySet keys;
    for (const qint64 key : m_decayKeys)
        keys.Add(key);
    ExportKeyBatches batches;
    batches.Start(keys);
    // Without a valid target date the field stays empty in each container's header, so the later
    // fields keep their positions.
    const QString decayTo = m_decayToDate.isValid() ? FormatDate(m_decayToDate, QStringLiteral("mm/dd/yyyy")) : QString();
    // Declared outside the batch loop, so that the first container of a later batch is still
    // separated from the last one of the batch before.
    std::optional<qint64> previousKey;
    while (batches.Next()) {
        // Links as text: waste-description keys sort before "A", and "10" before "9".
        const RowArray rows = batches.Select(
            QStringLiteral("SELECT p.AsOfDate, p.GenKey, p.PackageNumber, p.PackageKey, x.NuclideName, x.ActivityCi, x.Link"
                           " FROM tblWastePackages p INNER JOIN ("
                           "SELECT PackageKey, NuclideName, ActivityCi, 'A' AS Link FROM tblPackageNuclides"
                           " UNION ALL SELECT w.PackageKey, n.NuclideName, n.ActivityCi, CAST(w.WasteDescKey AS TEXT)"
                           " FROM tblPackageWasteDescriptions w"
                           " INNER JOIN tblWasteDescriptionNuclides n ON n.WasteDescKey = w.WasteDescKey"
                           ") x ON x.PackageKey = p.PackageKey"
                           "%1 ORDER BY p.PackageKey, x.Link, x.NuclideName"),
            QStringLiteral(" WHERE x.PackageKey IN (%1)"));
        // A batch without rows gives 0, so the loop is skipped and the progress share is not
        // divided by zero.
        const int count = rows.isDimensioned() ? rows.rowCount() : 0;
        for (int r = 0; r < count; ++r) {
            m_wait->ProgressBarSetting(progressSetting(batches, r + 1, count));
            const qint64 packageKey = rowKey(rows.at(3, r));
            // An empty optional differs from any key, so the first row opens a header too, but
            // without a separator, since the asterisks under the count already stand there. This
            // works only while the rows of a container come together, as the ORDER BY provides.
            if (packageKey != previousKey) {
                if (previousKey)
                    out.WriteLine(QStringLiteral("***"));
                ++m_written.containers;
                out.WriteLine(decayLine({decayDate(rows.at(0, r)), decayTo, exportCellText(rows.at(1, r)),
                                         exportCellText(rows.at(2, r)), exportCellText(rows.at(3, r))}));
                previousKey = packageKey;
            }
            // The activity is formatted to five significant digits and not passed to
            // exportCellText, which would cut its fraction off.
            out.WriteLine(decayLine({exportCellText(rows.at(4, r)), FormatSignificant(rows.at(5, r), 5), exportCellText(rows.at(6, r))}));
        }
    }
    out.WriteLine(QStringLiteral("***"));
}

// A container whose generator record is gone would be left out of the file without a word,
// and a caller may delete the containers after the export: such an export stops first.
void cExports::checkGenerators() const
{
    QString keyCondition;
    QList<Value> keys;
    // The order of the tests matches Run's choice, so the keys checked are those to be exported.
    // The manifest condition leaves out containers with a decayed copy, as writeContainerGroup
    // does. A decay export returns unchecked: its query does not join the generators.
    if (m_exportManifests) {
        keyCondition = QStringLiteral("p.ManifestKey IN (%1) AND p.DecayedPackage IS NULL");
        keys = m_manifests.Keys().SortedKeys();
    } else if (m_exportPackages) {
        keyCondition = QStringLiteral("p.PackageKey IN (%1)");
        keys = m_packages.Keys().SortedKeys();
    } else {
        return;
    }
    // The LEFT JOIN leaves g.GenKey null both for a container without a generator key and for one
    // whose key has no record, so either is found. Bulked containers are exempt, as they are not
    // among the container rows written.
    const RowArray missing = QueryRowsForKeys(
        QStringLiteral("SELECT p.PackageNumber FROM tblWastePackages p LEFT JOIN tblGenerators g ON g.GenKey = p.GenKey"
                       " WHERE g.GenKey IS NULL AND p.BulkedIntoPackageKey IS NULL AND ")
            + keyCondition + QStringLiteral(" ORDER BY p.PackageKey"),
        keys);
    if (!missing.isDimensioned())
        return;
    // All the containers concerned are named in one message, as in "12, 15", so the user can put
    // them right before the next attempt.
    QStringList numbers;
    for (int row = 0; row < missing.rowCount(); ++row)
        numbers.append(exportCellText(missing.at(0, row)));
    throw VsError(VsErrorNumber::NoCurrentRecord,
                  QStringLiteral("The generator of container %1 is missing. Nothing was exported.")
                      .arg(numbers.join(QStringLiteral(", "))),
                  kExportsSource);
}
