#pragma once

#include "exchange/ExchangeFileReader.h"
#include "exchange/ImportSummary.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CancellableProgress;
class ProgressSteps;
class VsError;
class clsManifest;
class clsWastePackage;
template <class Record>
class ImportProperties;

// Takes in one container or manifest exchange file (or reads a decay result file's lines):
// ReadFile reads and judges the file, loads the column maps of its version and finds the
// candidate records; the caller marks records with ImportPackage / ImportManifest, and Run
// saves the marked records with their children, the generators and the generic manifest
// types of the file, all in one transaction. Nothing is kept per record but where each
// candidate lies: Run reads the file's records again, and a candidate is made when asked
// for, so that memory follows the file's size whatever its records hold.
class cImports
{
public:
    cImports();
    ~cImports();
    cImports(const cImports&) = delete;
    cImports& operator=(const cImports&) = delete;

    // Reads the file (plain, or the only entry of a zip archive) and prepares the object.
    // Any fault raises a VsError naming the file (and line): an unreadable file, an archive
    // without exactly one entry, a block left open, a version or tag without column maps, a
    // destination naming no property, a date field holding no month/day/year date, a text
    // that names a code or generator longer than the column that holds it.
    // A file whose records ask more than the writer's records of its size would
    // (ExchangeRecordBudget) is refused before its candidates are read.
    // ImportType keeps the kind detected by then. With `steps`, the file's bytes read, its lines
    // found and its records read are shown there, and Cancel stops the reading with CancelError.
    void ReadFile(const QString& inFileName, ProgressSteps* steps = nullptr);
    // The same for file bytes already in memory; `source` names them in messages.
    void ReadBytes(const QByteArray& bytes, const QString& source);

    // The candidates, one per C (container file) or M (manifest file) record, in file order:
    // how many there are, and a new object filled from the n-th (from 1; null outside them).
    int PackageCount() const { return candidateCount(ExchangeFileReader::kContainerFile); }
    int ManifestCount() const { return candidateCount(ExchangeFileReader::kManifestFile); }
    std::unique_ptr<clsWastePackage> Package(int n) const;
    std::unique_ptr<clsManifest> Manifest(int n) const;
    // Marks the n-th candidate (from 1) for Run; out of range does nothing.
    void ImportPackage(int lngPkgNum, const QString& packageNumber);
    void ImportManifest(int lngManNum);
    // Unmarks every candidate, so that a window marks afresh the rows ticked for each run.
    void UnmarkAll();

    // Line n (from 1); outside 1 to Count it shows "End of file in cimports class" and gives
    // the empty text.
    QString Item(int lngIndex) const;
    int Count() const { return m_lines.count(); }
    QList<int> PackageLines() const;
    QList<int> ManifestLines() const;
    Value Version() const { return ExchangeFileReader::Version(headerLines()); }
    Value Comment() const { return ExchangeFileReader::Comment(headerLines()); }
    int ImportType() const { return m_importType; }

    // Imports the marked records in one transaction on the shared connection. Any failure
    // (a field refused as ReadFile refuses it, a refused save, a failed lookup, a database
    // error) rolls everything back and raises a VsError naming the file and the line; the
    // object is left as it was before. A G record completes a generator that this import
    // added; it overwrites one that the database held before only with overwriteGen. The
    // records read are shown in `progress`, whose Cancel rolls everything back likewise with
    // CancelError.
    void Run(bool overwriteGen, CancellableProgress* progress = nullptr);
    // What the last Run that committed stored; nothing before one.
    const ImportSummary& Summary() const { return m_summary; }

    bool SecureManifest() const { return m_secureManifest; }
    // Counts only for files whose line 3 is "NONSECURE".
    void setSecureManifest(bool secure);
    bool CalculatePCIGM() const { return m_calculatePCIGM; }
    void setCalculatePCIGM(bool calculate) { m_calculatePCIGM = calculate; }

    // The destinations of a tag's fields, as the column map of the file's version gives them.
    using ColumnMap = QStringList;
    const QHash<QChar, ColumnMap>& ColumnMaps() const { return m_maps; }
    const QString& Source() const { return m_source; }

private:
    friend class ImportRun;

    void prepare(const ExchangeFileReader::FileLines& lines, const QString& source, ProgressSteps* steps = nullptr);
    // The lines that tell the kind, version and comment of the file.
    QStringList headerLines() const { return m_lines.first(3); }
    void loadMaps(const QString& tags);
    int candidateCount(ExchangeFileReader::ImportType type) const
    {
        return m_importType == type ? int(m_candidateLines.size()) : 0;
    }
    // Fills each candidate record (by its line) once, refusing the file at a field its record
    // refuses, and keeps where the candidates lie.
    void checkCandidates(const QList<int>& lines);
    // A new record filled from the n-th candidate of a file of the type, or null.
    template <class Record>
    std::unique_ptr<Record> candidate(int n, ExchangeFileReader::ImportType type, QChar tag,
                                      const ImportProperties<Record>& properties) const;
    // Reads the records and blocks from the first record line on, handing each to `take`.
    void forEachItem(const std::function<void(const ExchangeFileReader::Item&)>& take) const;
    // A fault of the record on a line, its message naming the file and the line.
    VsError atLine(int line, long number, const QString& description, const QString& source,
                   const QString& detail = QString()) const;
    // The numbers of the lines that begin with the text.
    QList<int> linesStartingWith(QLatin1StringView start) const;

    QString m_source;
    ExchangeFileReader::FileLines m_lines;
    int m_importType = ExchangeFileReader::kOtherFile;
    int m_firstRecordLine = 0;
    QList<int> m_candidateLines;   // the line of each candidate record, from 1
    QHash<QChar, ColumnMap> m_maps;
    // By tag, the place of each field's setter among its record class's; -1 drops the field.
    QHash<QChar, QList<int>> m_fieldSetters;
    // The tags whose records the writer may write with every field empty, with the fields of each.
    QHash<QChar, int> m_blankRecordFields;
    // Whether the file carries the record of a generator of neither number nor name: only then
    // do blanks where a record names its generator name that generator.
    bool m_carriesUnnamedGenerator = false;
    QHash<int, QString> m_selectedPackages;
    QSet<int> m_selectedManifests;
    bool m_secureManifest = false;
    bool m_calculatePCIGM = false;
    ImportSummary m_summary;
};
