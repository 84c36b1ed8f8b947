#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Writes saved manifests for the form tests and benchmarks straight into the data database
// on the shared connection: the header, DOT description lines, containers on the lines with
// their waste descriptions and nuclides, and Form 542 lines.
namespace ManifestFormFixture {

// A nuclide and its activity in curies.
using Nuclide = std::pair<QString, double>;
using Columns = QList<std::pair<QString, Value>>;

// Inserts a row of those columns into the table; its key.
Value InsertRow(const QString& table, const Columns& columns);

// `count` nuclides of 0.001 Ci named by the prefix and a two-digit number from 01, so that
// they sort in their order.
QList<Nuclide> NumberedNuclides(int count, const QString& prefix);

class ManifestBuilder
{
public:
    // A new manifest row with that number and one generator for its containers.
    explicit ManifestBuilder(const Value& manifestNumber = QStringLiteral("M-1"));

    qint32 key() const { return m_manifestKey; }
    const Value& genKey() const { return m_genKey; }

    // A further generator; the containers, waste descriptions and Form 542 lines added after
    // useGenerator(key) are that generator's.
    Value addGenerator(const Columns& columns);
    void useGenerator(const Value& genKey) { m_genKey = genKey; }

    // Sets header columns of the manifest row.
    ManifestBuilder& header(const Columns& columns);
    // A DOT description line after the lines added so far; its DOTKey.
    Value addDotLine(const Columns& columns = {});
    // A container on the manifest, on the line (Null: on none), with its container nuclides.
    Value addContainer(const Value& dotKey, const QList<Nuclide>& nuclides = {}, const Columns& columns = {});
    // A waste description of the container with its nuclides.
    Value addWasteDescription(const Value& packageKey, const QList<Nuclide>& nuclides);
    // A Form 542 line of the builder's generator with one manifest it received waste under.
    Value add542Line(const Columns& columns = {});

private:
    qint32 m_manifestKey = 0;
    Value m_genKey;
    int m_lines = 0;
    int m_containers = 0;
};

// A generated shipment: `containers` containers of the manifest from `generators` generators
// in turn, each on a DOT line of its own with 3 to 10 nuclides (half at container level, the
// rest on one or two waste descriptions), and one Form 542 line per generator with three
// received manifests; all in one transaction.
ManifestBuilder GenerateManifest(int containers, const Value& manifestNumber = QStringLiteral("GEN-1"), int generators = 20);

// A generated shipment as large sites ship it: `containers` containers, each with nuclides of
// its own and 2 waste descriptions, each of `nuclidesAtEachLevel` nuclides (8 or 24), spread in
// turn over 20 DOT lines and 5 generators, one Form 542 line a generator; all in one transaction.
// The manifest is of the type given.
ManifestBuilder GenerateLargeShipment(int containers, const Value& manifestNumber, int nuclidesAtEachLevel = 8,
                                      const QString& manifestType = QStringLiteral("NRC"));

// Writes the installation's texts of the published forms, ManifestFormTexts.json, into the
// program folder.
void WriteFormTexts(const QByteArray& contents);
// A texts file that gives every entry of the built-in file the text "<entry> as published".
QByteArray EveryFormTextGiven();
// A shipper's certification for block 10 of Form 540 as long as the published statement: the
// block 10 paragraph of the site forms, 495 characters.
extern const QString kPublishedLengthCertification;

}
