#pragma once

#include "containers/ContainerTestData.h"
#include "core/ValueHelpers.h"
#include "exchange/cExports.h"

#include <QList>
#include <QString>
#include <QStringList>

// Exchange files written from the fixture database, and the generators they carry, for the
// import tests of the model and of the windows.
namespace ExchangeTest {

// Exports the containers (or the manifests) of the keys to an archive at the path; returns it.
inline QString ExportArchive(const QList<qint64>& keys, bool manifests, const QString& path)
{
    cExports exports;
    for (const qint64 key : keys)
        manifests ? exports.AddManifest(key) : exports.AddPackage(key);
    exports.setFileName(path);
    exports.Run();
    return path;
}

// The columns of a generator that an exchange file carries, in the order of its G record.
inline const QStringList& CarriedGeneratorColumns()
{
    static const QStringList columns = {"GenNumber",  "GenName",         "GenAddressLine1",     "GenAddressLine2",
                                        "GenCity",    "GenState",        "GenZipCode",          "GenContact",
                                        "GenContactPhone", "GenEmergencyContact", "GenEmergencyContactPhone",
                                        "GenPermitNumber", "GenSouthCarolinaPermit"};
    return columns;
}

// Adds generator n ("G-n", "Generator n") with every carried column filled with a text of its
// own, each within its column's width.
inline Value AddFullGenerator(int n)
{
    const QString d = QString::number(n);
    return ContainerTest::insert(QStringLiteral("tblGenerators"), CarriedGeneratorColumns(),
                                 {"G-" + d, "Generator " + d, d + " Reactor Road", "Suite " + d, "Aiken " + d, "S" + d,
                                  "2980" + d, "Pat " + d, "803-555-010" + d, "Response Team " + d, "800-555-019" + d,
                                  "Permit " + d, "SC-" + d});
}

// The carried columns of each generator of that number, as text ("<null>" for Null).
inline QStringList GeneratorColumns(const QString& number)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT %1 FROM tblGenerators WHERE GenNumber = ? ORDER BY GenKey")
                                        .arg(CarriedGeneratorColumns().join(QLatin1Char(','))),
                                    {number});
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < rows.columnCount(); ++column)
            texts << (rows.at(column, row).isMissing() ? QStringLiteral("<null>") : CStr(rows.at(column, row)));
    return texts;
}

} // namespace ExchangeTest
