/*
 * Turns conditions on containers into SQL text with ? placeholders and a list of values to bind to
 * them. A column name from a caller goes through PackageFilterColumn, which answers with the
 * spelling of a constant list or throws, while values and patterns travel apart from the text.
 * FilterPiece's factories each pair one text with its values, and PackageFilter strings the pieces
 * together. Binding is by position, so the order of the values must follow the order of the
 * placeholders wherever pieces are combined.
 */
#include "core/PackageFilter.h"
#include "core/StoredDates.h"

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

// Columns of the container's manifest and of its container-type code (alias PTCodes), for
// queries that join them.
const QStringList& manifestColumns()
{
    static const QStringList columns{"ManifestNumber", "ShippingDate"};
    return columns;
}

const QStringList& packageTypeCodeColumns()
{
    static const QStringList columns{"CodeDescription"};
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

// SQLite's LIKE has no escape character of its own, so this clause is what makes the backslashes
// written by LikePattern count. The leading blank lets it follow a column name directly.
const QString kLikeEscaped = QStringLiteral(" LIKE ? ESCAPE '\\'");

QString comparisonSql(FilterComparison comparison)
{
    switch (comparison) {
    case FilterComparison::Less:
        return QStringLiteral("<");
    case FilterComparison::Greater:
        return QStringLiteral(">");
    case FilterComparison::Equal:
        break;
    }
    return QStringLiteral("=");
}

// SQLite allows many more variables in one statement; the keys go in lists of this size so
// no single list grows without bound.
constexpr qsizetype kKeysPerList = 500;

}

QString PackageFilterColumn(const QString& column)
{
    // Splits at the first dot: "tblGenerators.GenName" gives the table and "GenName", and a name
    // without a dot leaves the table empty.
    const qsizetype dot = column.indexOf(QLatin1Char('.'));
    const QString table = dot < 0 ? QString() : column.left(dot);
    const QString name = dot < 0 ? column : column.mid(dot + 1);

    // Bare names are looked for in the containers, then the generators; the joined tables
    // only by their names.
    const struct {
        QString table;
        const QStringList& columns;
        bool bare;
    } tables[] = {{kPackages, packageColumns(), true},
                  {kGenerators, generatorColumns(), true},
                  {QStringLiteral("tblManifests"), manifestColumns(), false},
                  {QStringLiteral("PTCodes"), packageTypeCodeColumns(), false}};
    for (const auto& candidate : tables) {
        // GenKey is in both bare lists, so alone it becomes tblWastePackages.GenKey; the
        // generator's own has to be asked for as tblGenerators.GenKey. A bare ManifestNumber is
        // passed over here and ends in the error below.
        if (dot < 0 ? !candidate.bare : table.compare(candidate.table, Qt::CaseInsensitive) != 0)
            continue;
        const QString found = listedColumn(candidate.columns, name);
        if (!found.isEmpty())
            return candidate.table + QLatin1Char('.') + found;
    }
    throw VsError(VsErrorNumber::InvalidProcedureCall,
                  QStringLiteral("%1 is not a column of the containers or their generators").arg(column));
}

QString LikePattern(const QString& pattern)
{
    QString like;
    like.reserve(pattern.size());
    // One pass over the characters, so that a "%" made from "*" is not escaped in turn: 50%*
    // becomes 50\%%, a literal percent sign followed by the wildcard.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*')) {
            like += QLatin1Char('%');
            continue;
        }
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            like += QLatin1Char('\\');
        like += c;
    }
    return like;
}

FilterPiece FilterPiece::IsNull(const QString& column)
{
    return FilterPiece(PackageFilterColumn(column) + QStringLiteral(" IS NULL"), {});
}

FilterPiece FilterPiece::IsNotNull(const QString& column)
{
    return FilterPiece(PackageFilterColumn(column) + QStringLiteral(" IS NOT NULL"), {});
}

FilterPiece FilterPiece::IsFalse(const QString& column)
{
    // A plain "= 0" yields Null for a Null column, and the row would drop out of the result.
    return FilterPiece(QStringLiteral("COALESCE(%1, 0) = 0").arg(PackageFilterColumn(column)), {});
}

FilterPiece FilterPiece::Compare(const QString& column, FilterComparison comparison, const Value& value)
{
    // In SQL a comparison with Null is not true, so rows without a value do not pass, whichever
    // comparison is asked for; IsNull is the piece for those.
    return FilterPiece(QStringLiteral("%1 %2 ?").arg(PackageFilterColumn(column), comparisonSql(comparison)), {value});
}

// SQLite's date() and Qt::ISODate both write yyyy-MM-dd, so comparing the texts orders them as the
// calendar does: 2024-02-09 comes before 2024-02-10.
FilterPiece FilterPiece::CompareDay(const QString& column, FilterComparison comparison, const QDate& day)
{
    // Dates are stored as ISO text, with or without a time of day, or as day numbers.
    return FilterPiece(QStringLiteral("date(%1) %2 ?").arg(StoredDateSql(PackageFilterColumn(column)), comparisonSql(comparison)),
                       {Value(day.toString(Qt::ISODate))});
}

FilterPiece FilterPiece::Matches(const QString& column, const QString& pattern)
{
    return FilterPiece(PackageFilterColumn(column) + kLikeEscaped, {Value(LikePattern(pattern))});
}

// The subquery tests membership, so a container with several matching descriptions still counts
// once. The left joins keep a description that has fewer than three codes; an inner join would
// drop it.
FilterPiece FilterPiece::WasteCodeDescriptionMatches(const QString& pattern)
{
    // The LIKE clause is written three times, each with its own placeholder, so the same value is
    // passed three times.
    const Value like(LikePattern(pattern));
    return FilterPiece(
        QStringLiteral("tblWastePackages.PackageKey IN (SELECT WD.PackageKey FROM tblPackageWasteDescriptions AS WD"
                       " LEFT JOIN tblCodes AS WC1 ON WC1.CodeKey = WD.WasteDesc1Code"
                       " LEFT JOIN tblCodes AS WC2 ON WC2.CodeKey = WD.WasteDesc2Code"
                       " LEFT JOIN tblCodes AS WC3 ON WC3.CodeKey = WD.WasteDesc3Code"
                       " WHERE WC1.CodeDescription%1 OR WC2.CodeDescription%1 OR WC3.CodeDescription%1)")
            .arg(kLikeEscaped),
        {like, like, like});
}

FilterPiece FilterPiece::Equals(const QString& column, const Value& value)
{
    return FilterPiece(PackageFilterColumn(column) + QStringLiteral(" = ?"), {value});
}

FilterPiece FilterPiece::NotAmong(const QString& keyColumn, const QList<Value>& keys)
{
    // The name is resolved before the keys are looked at, so a wrong column raises even when there
    // are no keys.
    const QString column = PackageFilterColumn(keyColumn);
    // A condition that is true for every row stands in for the empty list, so the piece still has
    // text to join with AND.
    if (keys.isEmpty())
        return FilterPiece(QStringLiteral("1 = 1"), {});
    QStringList lists;
    // 1200 keys make three lists of 500, 500 and 200 placeholders. The keys themselves are passed
    // on unsplit, as the lists take them in the same order.
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerList) {
        const qsizetype count = std::min(kKeysPerList, keys.size() - first);
        lists << QStringLiteral("%1 NOT IN (%2)").arg(column, QStringList(count, QStringLiteral("?")).join(','));
    }
    // A key must be missing from each list, hence AND; with OR, a key found in one list would pass
    // through another. A row whose column is Null does not pass, since NOT IN gives Null for it.
    return FilterPiece(QLatin1Char('(') + lists.join(QStringLiteral(" AND ")) + QLatin1Char(')'), keys);
}

FilterPiece FilterPiece::Either(const FilterPiece& first, const FilterPiece& second)
{
    // AND binds tighter than OR, so without the parentheses a neighbouring piece would attach
    // itself to one half only.
    return FilterPiece(QStringLiteral("(%1 OR %2)").arg(first.sql(), second.sql()), first.values() + second.values());
}

PackageFilter::PackageFilter(std::initializer_list<FilterPiece> pieces) : m_pieces(pieces) {}

PackageFilter& PackageFilter::add(const FilterPiece& piece)
{
    m_pieces.append(piece);
    return *this;
}

PackageFilter& PackageFilter::add(const PackageFilter& other)
{
    m_pieces.append(other.m_pieces);
    return *this;
}

// Pieces are joined without parentheses of their own, so a piece that contains an OR at its outer
// level must bring them, as Either does. With no pieces the text is empty and the caller has to
// leave out the WHERE.
QString PackageFilter::sql() const
{
    QStringList parts;
    for (const FilterPiece& piece : m_pieces)
        parts << piece.sql();
    return parts.join(QStringLiteral(" AND "));
}

// Walks the pieces in the same order as sql(), which keeps each value at its placeholder.
QList<Value> PackageFilter::values() const
{
    QList<Value> values;
    for (const FilterPiece& piece : m_pieces)
        values << piece.values();
    return values;
}
