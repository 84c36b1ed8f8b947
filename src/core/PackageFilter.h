#pragma once

#include "platform/value/Value.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

// How a filter compares a column with its value.
enum class FilterComparison { Less, Equal, Greater };

// One typed condition on the containers of the data database (tblWastePackages joined with
// tblGenerators). A piece writes its own SQL with `?` placeholders and carries the values to
// bind to them, so no caller's text ever becomes part of a statement. Columns are named
// bare (a tblWastePackages column, else a tblGenerators one) or as "table.column", and must
// be columns of those two tables, or, for queries that join them, tblManifests.ManifestNumber,
// tblManifests.ShippingDate (the container's manifest) or PTCodes.CodeDescription (its
// container-type code under that alias); any other name raises an error.
class FilterPiece
{
public:
    // The column is Null.
    static FilterPiece IsNull(const QString& column);
    static FilterPiece IsNotNull(const QString& column);
    // A yes/no column reads No; Null counts as No.
    static FilterPiece IsFalse(const QString& column);
    // The column equals the value; a yes/no column is compared with True or False.
    static FilterPiece Equals(const QString& column, const Value& value);
    // The column compares with the value as given.
    static FilterPiece Compare(const QString& column, FilterComparison comparison, const Value& value);
    // The calendar day of a date column compares with the day, whatever time of day is stored.
    static FilterPiece CompareDay(const QString& column, FilterComparison comparison, const QDate& day);
    // The column matches the pattern (see LikePattern), letters without regard to case.
    static FilterPiece Matches(const QString& column, const QString& pattern);
    // The container has a waste description one of whose three waste codes has a description
    // matching the pattern.
    static FilterPiece WasteCodeDescriptionMatches(const QString& pattern);
    // The key column is none of the keys; no keys exclude nothing.
    static FilterPiece NotAmong(const QString& keyColumn, const QList<Value>& keys);
    // Either piece holds.
    static FilterPiece Either(const FilterPiece& first, const FilterPiece& second);

    const QString& sql() const { return m_sql; }
    const QList<Value>& values() const { return m_values; }

private:
    FilterPiece(QString sql, QList<Value> values) : m_sql(std::move(sql)), m_values(std::move(values)) {}

    QString m_sql;
    QList<Value> m_values;
};

// A condition on containers made of pieces that must all hold, in the order they were added.
class PackageFilter
{
public:
    PackageFilter() = default;
    PackageFilter(std::initializer_list<FilterPiece> pieces);

    PackageFilter& add(const FilterPiece& piece);
    // Appends the other filter's pieces after these.
    PackageFilter& add(const PackageFilter& other);
    bool isEmpty() const { return m_pieces.isEmpty(); }

    // The pieces' SQL joined by AND (empty when there are none), and their values in
    // placeholder order.
    QString sql() const;
    QList<Value> values() const;

private:
    QList<FilterPiece> m_pieces;
};

// A user's pattern as a LIKE pattern escaped by a backslash: only "*" is a wildcard (any
// run of characters); every other character, "%", "_" and the backslash included, matches
// itself, and nothing is added, so a pattern without "*" matches the whole value only.
QString LikePattern(const QString& pattern);

// The column as it is written in SQL ("tblWastePackages.ViewOnly"); a name that is no column
// of tblWastePackages or tblGenerators raises an error.
QString PackageFilterColumn(const QString& column);
