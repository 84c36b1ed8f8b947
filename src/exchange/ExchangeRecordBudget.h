#pragma once

#include "exchange/ExchangeFileReader.h"

#include <QHash>
#include <QString>

// What the records of an exchange file may ask of an import, counted as the file is first read,
// before anything is listed or saved.
//
// Every record the import acts on is charged at least the fewest bytes that the program's writer
// writes for a record of its kind holding what a user must enter: its tag, a pair of quotes for
// each field of the file's version and the commas between them, its line end, and a character in
// each field that must be filled (a container's number, a nuclide's name and owner, a waste
// description's ordinal, a manifest's number, a generic type's name; a generator, a DOT
// description, a Form 542 line and a Form 542 manifest reference may be written with every field
// empty, and a container naming such a generator without a generator number). A generic type is
// charged with the block the writer writes after it, as its save waits for that block. No record's
// work (look-ups, rows, saves) or memory held until its container or manifest is saved costs more
// than those bytes pay for, at 0.2 s a MB and 18 bytes of memory a byte (bench_exchange_import's
// rows show each kind's time and peak beside what its bytes allow), so none is charged more.
// Blocks cost only their reading, which is bounded by their bytes.
//
// A file whose charges go past its size, or past kFloorBytes for a small file, is refused at the
// record that takes them past, naming its kind and line: so a file that passes costs time and
// memory in proportion to its size, whatever records it holds. The program's exports pass: every
// record is charged no more than the fewest bytes the writer writes for it, a container of a
// number alone and a manifest reference included (bench_exchange_import). Containers and manifests
// are also held to kMostContainersOrManifests each, the largest export.
class ExchangeRecordBudget
{
public:
    // Charges below this many bytes pass whatever the file's size: a few records typed by hand
    // are shorter than the writer's, and this is what 2 MB of the writer's records ask.
    static constexpr qint64 kFloorBytes = 2LL * 1024 * 1024;
    // The most containers, or manifests, a file may hold: the program's largest export holds
    // 100,000 containers (bench_exchange_export).
    static constexpr int kMostContainersOrManifests = 100000;

    // `fieldCounts` gives the fields of each tag the import reads in the file's version; records
    // of other tags are read past and charged nothing. `source` names the file in the refusal.
    ExchangeRecordBudget(const QHash<QChar, int>& fieldCounts, qint64 fileBytes, const QString& source);

    // Charges the record or block; raises a VsError when the file asks more than its size pays for.
    void charge(const ExchangeFileReader::Item& item);

    // Whether the writer may write a record of the tag with every field empty.
    static bool WrittenBlank(QChar tag);
    // The fewest bytes the writer writes for a record of the tag with that many fields.
    static qint64 WritersFewestBytes(QChar tag, int fields);
    // What a record of the tag with that many fields is charged: those bytes, with the block
    // that follows it where its save waits for one.
    static qint64 Charge(QChar tag, int fields);

private:
    [[noreturn]] void refuse(const QString& what, qint64 ceiling) const;

    QHash<QChar, qint64> m_chargeOfTag;
    qint64 m_fileBytes = 0;
    qint64 m_allowed = 0;
    qint64 m_charged = 0;
    int m_containers = 0;
    int m_manifests = 0;
    QString m_source;
};
