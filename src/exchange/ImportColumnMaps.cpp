#include "exchange/ImportColumnMaps.h"

#include "core/Database.h"
#include "platform/value/ValueConvert.h"
#include "schema/SchemaConnection.h"

#include <QHash>

namespace {

struct ColumnMapKey
{
    QString structurePath;
    QString version;
    QChar tag;

    friend bool operator==(const ColumnMapKey&, const ColumnMapKey&) = default;
    friend size_t qHash(const ColumnMapKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.structurePath, key.version, key.tag);
    }
};

// Real files name a handful of versions; past this many answers (only files naming versions
// the program has no maps for get there) the rest are read each time, so memory stays bounded.
constexpr qsizetype kMaxKeptMaps = 256;

std::optional<QStringList> readColumnMap(const ColumnMapKey& key)
{
    const SchemaConnection structure(key.structurePath, SchemaConnection::Access::ReadOnly);
    const RowArray rows = SelectRows(structure.database(),
                                     QStringLiteral("SELECT DestinationColumn FROM IMPSTRU WHERE version = ? AND rowtype = ? "
                                                    "ORDER BY DataLinePosition"),
                                     {key.version, QString(key.tag)});
    if (!rows.isDimensioned())
        return std::nullopt;
    QStringList map;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& destination = rows.at(0, row);
        map.append(destination.isMissing() ? QString() : CStr(destination));
    }
    return map;
}

} // namespace

std::optional<QStringList> ImportColumnMap(const QString& structurePath, const QString& version, QChar tag)
{
    // Imports run on the thread of the database connections, like every other database read.
    static QHash<ColumnMapKey, std::optional<QStringList>> kept;
    const ColumnMapKey key{structurePath, version, tag};
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    std::optional<QStringList> map = readColumnMap(key);
    if (kept.size() < kMaxKeptMaps)
        kept.insert(key, map);
    return map;
}
