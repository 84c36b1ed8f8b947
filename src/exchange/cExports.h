#pragma once

#include "exchange/clsQueryMans.h"
#include "exchange/clsQueryPkgs.h"
#include "manifests/clsGenericManifest.h"
#include "reference/clsGenerator.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class ExchangeFileOutput;
class ProgressSink;

// Writes one export: a manifest file or a container file, each the only entry of a zip
// archive, or a decay file for the outside decay program. The caller adds keys of one kind,
// sets SecureManifest (manifests) or DecayToDate (decay), then Comment and FileName, and calls
// Run once. Keys of several kinds in one object: manifests win over containers, containers
// over decay.
// What the last run of an export wrote.
struct ExportCounts
{
    int manifests = 0;      // M records
    int containers = 0;     // C records of a container or manifest file, container blocks of a decay file
    int dotLines = 0;       // D records
    int form542Lines = 0;   // F records
};

class cExports
{
public:
    cExports();
    ~cExports();
    cExports(const cExports&) = delete;
    cExports& operator=(const cExports&) = delete;

    void AddPackage(qint64 lngKey);
    void AddManifest(qint64 lngKey);
    // Every key counts, duplicates included, on the decay file's first line.
    void AddForDecay(qint64 key);

    // Writes the export under a please-wait window. With an empty FileName nothing happens.
    // Returns (always false, as callers never read it) only when the archive or decay file is
    // in place; any failure raises a VsError and leaves an existing file of that name as it
    // was and no file of the export behind. A chosen container whose generator record is
    // missing stops the export before anything is written, naming the container.
    bool Run();
    // The containers the last Run wrote: the C records of a container or manifest file, the
    // container blocks of a decay file.
    int ContainersWritten() const { return m_written.containers; }
    const ExportCounts& Written() const { return m_written; }

    const QString& FileName() const { return m_fileName; }
    // The archive's name (the decay file's for a decay export); a name of one or two
    // characters cannot give the names of the text files inside and raises.
    void setFileName(const QString& fileName);
    const QString& Comment() const { return m_comment; }
    void setComment(const QString& comment) { m_comment = comment; }
    void setSecureManifest(bool secure) { m_secureManifest = secure; }
    void setDecayToDate(const QDateTime& date) { m_decayToDate = date; }

    // The name of the text file inside the archive: the archive's bare name with its last three
    // characters replaced by "int" (containers) or "mc" (manifests).
    QString PackageFileName() const;
    QString ManifestFileName() const;

private:
    void writeArchive(const QString& textFileName);
    void writeManifestFile(ExchangeFileOutput& out);
    void writePackageFile(ExchangeFileOutput& out);
    void WriteManifests(ExchangeFileOutput& out);
    void writeManifestBatch(ExchangeFileOutput& out);
    void writeManifestRecord(ExchangeFileOutput& out, int row);
    void writeContainerGroup(ExchangeFileOutput& out, qint64 manifestKey, const Value& dotKey);
    void WritePackages(ExchangeFileOutput& out, bool showProgress);
    void writePackageBatch(ExchangeFileOutput& out, bool showProgress);
    void WriteGenerators(ExchangeFileOutput& out) const;
    void WriteGenericManifests(ExchangeFileOutput& out) const;
    void WriteDecayFile(ExchangeFileOutput& out);
    void CollectGenerator(const Value& genKey);
    void CollectGenericManifest(const QString& typeName);
    void checkGenerators() const;

    clsQueryPkgs m_packages;
    clsQueryMans m_manifests;
    QList<qint64> m_decayKeys;
    bool m_exportManifests = false;
    bool m_exportPackages = false;
    bool m_exportDecay = false;
    QString m_fileName;
    QString m_comment;
    bool m_secureManifest = false;
    QDateTime m_decayToDate;
    std::vector<clsGenerator> m_generators;
    QSet<qint64> m_generatorKeysMet;
    QList<clsGenericManifest> m_genericManifests;
    QSet<QString> m_genericNamesMet;
    std::unique_ptr<ProgressSink> m_wait;
    ExportCounts m_written;
};
