#pragma once

#include "platform/value/RowArray.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// An old installation's FoxPro 2.6 folder for tests and benchmarks: a table for each data
// table that the import's statements touch (names of the fixture's own, since the shipped
// structure database holds no field maps), with the field maps that copy them.
class FoxproFolder
{
public:
    // Field name and cell as FoxPro stores it (see DbfWriter); fields not given are blank.
    using Row = QMap<QString, QByteArray>;

    // Adds a record to a table of the fixture, named by its FoxPro name; raises
    // std::invalid_argument for a table or field the fixture does not have.
    FoxproFolder& add(const QString& table, const Row& row, bool deleted = false);
    // Writes every table of the fixture into the folder, those without records empty.
    void write(const QString& folder) const;

    // One generator with one held container that holds one Co-60 nuclide.
    static FoxproFolder OneContainer();
    // The converted container's number, generator number, nuclide name and activity.
    static QString OneContainerQuery();
    // Expects the rows of OneContainerQuery to show OneContainer converted.
    static void ExpectOneContainerConverted(const RowArray& rows);

    // Names the fixture's tables in tblDataTables of a structure database (a copy) and
    // writes their field maps into tblFoxpro2Access; raises VsError when it cannot.
    static void AddFieldMaps(const QString& structurePath);

private:
    QMap<QString, QList<QPair<Row, bool>>> m_records;
};
