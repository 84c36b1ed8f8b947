#include "core/PackageFilter.h"

#include "platform/error/VsError.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kPackages = QStringLiteral("tblWastePackages");
const QString kGenerators = QStringLiteral("tblGenerators");

// The columns a filter may name; the names are this program's constants.
const QStringList& packageColumns()
{
    static const QStringList columns{
        "PackageKey", "BulkedIntoPackageKey", "ViewOnly", "GenKey", "ManifestKey", "DOTKey", "PackageNumber",
        "Location", "PhysicalForm", "FormClass", "PackageWeight", "PackageVolume", "PackageTypeCode",
        "RadLevelAtSurface", "RadLevelAtOneMeter", "SurfaceContamination", "FissileClass", "Labels",
        "CreatedFromBulking", "AsOfDate", "PackageLastUpdated", "OriginalPackage", "DecayedPackage", "TotalActivity",
        "PercentOrActual", "UnitOfMeasureType", "BetaGamma", "PackageReceived", "Overpack", "HICInfo",
        "ReasonForBeingHeld", "Barnwell1ACode", "PackageSerialNumber", "EnvirocareCode", "GTS1ACode", "GTS2ACode",
        "ATG1ACode", "ATG2ACode", "RACE1ACode", "RACE2ACode"};
    return columns;
}

const QStringList& generatorColumns()
{
    static const QStringList columns{
        "GenKey", "GenNumber", "GenName", "GenAddressLine1", "GenAddressLine2", "GenCity", "GenState", "GenZipCode",
        "GenContact", "GenContactPhone", "GenEmergencyContact", "GenEmergencyContactPhone", "GenComments",
        "GenPermitNumber", "GenSouthCarolinaPermit"};
    return columns;
}

// The column's own spelling from the list, or an empty text when it is not there.
QString listedColumn(const QStringList& columns, const QString& name)
{
    for (const QString& column : columns) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return QString();
}

// SQLite allows many more variables in one statement; the keys go in lists of this size so
// no single list grows without bound.
constexpr qsizetype kKeysPerList = 500;

}

QString PackageFilterColumn(const QString& column)
{
    const qsizetype dot = column.indexOf(QLatin1Char('.'));
    const QString table = dot < 0 ? QString() : column.left(dot);
    const QString name = dot < 0 ? column : column.mid(dot + 1);

    QString found;
    QString foundTable;
    if (dot < 0 || table.compare(kPackages, Qt::CaseInsensitive) == 0) {
        found = listedColumn(packageColumns(), name);
        foundTable = kPackages;
    }
    if (found.isEmpty() && (dot < 0 || table.compare(kGenerators, Qt::CaseInsensitive) == 0)) {
        found = listedColumn(generatorColumns(), name);
        foundTable = kGenerators;
    }
    if (found.isEmpty())
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("%1 is not a column of the containers or their generators").arg(column));
    return foundTable + QLatin1Char('.') + found;
}

FilterPiece FilterPiece::IsNull(const QString& column)
{
    return FilterPiece(PackageFilterColumn(column) + QStringLiteral(" IS NULL"), {});
}

FilterPiece FilterPiece::Equals(const QString& column, const Value& value)
{
    return FilterPiece(PackageFilterColumn(column) + QStringLiteral(" = ?"), {value});
}

FilterPiece FilterPiece::NotAmong(const QString& keyColumn, const QList<Value>& keys)
{
    const QString column = PackageFilterColumn(keyColumn);
    if (keys.isEmpty())
        return FilterPiece(QStringLiteral("1 = 1"), {});
    QStringList lists;
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerList) {
        const qsizetype count = std::min(kKeysPerList, keys.size() - first);
        lists << QStringLiteral("%1 NOT IN (%2)").arg(column, QStringList(count, QStringLiteral("?")).join(','));
    }
    return FilterPiece(QLatin1Char('(') + lists.join(QStringLiteral(" AND ")) + QLatin1Char(')'), keys);
}

FilterPiece FilterPiece::Either(const FilterPiece& first, const FilterPiece& second)
{
    return FilterPiece(QStringLiteral("(%1 OR %2)").arg(first.sql(), second.sql()), first.values() + second.values());
}

PackageFilter::PackageFilter(std::initializer_list<FilterPiece> pieces) : m_pieces(pieces) {}

PackageFilter& PackageFilter::add(const FilterPiece& piece)
{
    m_pieces.append(piece);
    return *this;
}

QString PackageFilter::sql() const
{
    QStringList parts;
    for (const FilterPiece& piece : m_pieces)
        parts << piece.sql();
    return parts.join(QStringLiteral(" AND "));
}

QList<Value> PackageFilter::values() const
{
    QList<Value> values;
    for (const FilterPiece& piece : m_pieces)
        values << piece.values();
    return values;
}
