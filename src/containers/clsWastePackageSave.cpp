#include "containers/clsWastePackage.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/PreparedInsert.h"
#include "core/RecordKeys.h"
#include "core/RecordTable.h"
#include "core/ScopedTransaction.h"
#include "core/ValueHelpers.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "reference/clsGenerator.h"

namespace {

const QString kNumberMissing = QStringLiteral("Package Number not populated, Package cannot be saved.");
const QString kGeneratorInvalid = QStringLiteral("Generator name and number are invalid");

const QString kWastePackages = QStringLiteral("tblWastePackages");

// The 39 columns a save writes; the database gives the key.
const RecordTable& containerTable()
{
    static const RecordTable table(kWastePackages, QStringLiteral("PackageKey"), clsWastePackage::Columns().mid(1));
    return table;
}

// The waste descriptions' rows as the container stores them: a text longer than its column
// stays only where the description's stored row holds it already.
const RecordTable& wasteDescriptionTable()
{
    static const RecordTable table(QStringLiteral("tblPackageWasteDescriptions"), clsWasteDescription::Columns().first(),
                                   clsWasteDescription::Columns().mid(1));
    return table;
}

// The child rows of one owner in a table, and whether one of them holds exactly the values a save
// would write: each column compared by SQLite with the value as it would be bound, so that the
// column's affinity treats both alike and texts are told apart in their letter case.
class StoredChildRows
{
public:
    StoredChildRows(const QString& table, const QString& keyColumn, const QString& ownerColumn, const QStringList& columns)
        : m_keysSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(keyColumn, table, ownerColumn))
        , m_types(table, columns)
    {
        QStringList same;
        for (const QString& column : columns)
            same << QStringLiteral("%1 IS ? COLLATE BINARY").arg(column);
        m_sameSql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3").arg(table, keyColumn, same.join(QStringLiteral(" AND ")));
    }

    // The keys of the owner's rows, in key order.
    QList<Value> keysOf(const Value& owner) const
    {
        const RowArray rows = QueryRows(m_keysSql, {owner});
        QList<Value> keys;
        for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
            keys << rows.at(0, row);
        return keys;
    }
    // Whether the row of the key holds the values, bound as its columns' kinds (`bound`), or as
    // they stand (ColumnValue converts them first).
    bool holdsBound(const Value& key, const QList<Value>& bound) const
    {
        return QueryRows(m_sameSql, QList<Value>{key} + bound).isDimensioned();
    }
    bool holds(const Value& key, const QList<Value>& values) const { return holdsBound(key, ColumnValues(m_types.types(), values)); }

private:
    QString m_keysSql;
    QString m_sameSql;
    KeptColumnTypes m_types;
};

const StoredChildRows& storedWasteDescriptionRows()
{
    static const StoredChildRows rows(QStringLiteral("tblPackageWasteDescriptions"), clsWasteDescription::Columns().first(),
                                      QStringLiteral("PackageKey"), clsWasteDescription::Columns().mid(1));
    return rows;
}

// One table of a container's nuclides: its statements are built once for every save, and once
// more for each set of the file's own columns.
class NuclideTable
{
public:
    NuclideTable(const QString& table, const QString& keyColumn, const QString& ownerColumn)
        : m_stored(table, keyColumn, valueColumns())
        , m_ownerColumn(ownerColumn)
        , m_insert(table, QStringList{ownerColumn} + valueColumns())
        , m_rows(table, keyColumn, ownerColumn, QStringList{ownerColumn} + valueColumns())
    {
    }

    const RecordTable& stored() const { return m_stored; }
    const QString& ownerColumn() const { return m_ownerColumn; }
    // The columns a nuclide's row is written with, its owner first, and how they are compared.
    const StoredChildRows& rows() const { return m_rows; }
    // The file's own columns of the table.
    QStringList ownColumns() const { return m_stored.OwnColumns({m_ownerColumn}); }
    // The statements that insert the program's columns and the own ones.
    const BatchedInsertStatements& insert(const QStringList& ownColumns) const
    {
        if (ownColumns.isEmpty())
            return m_insert;
        if (!m_insertWithOwn || m_insertWithOwn->ownColumns() != ownColumns)
            m_insertWithOwn.emplace(m_stored.Table(), QStringList{m_ownerColumn} + valueColumns(), ownColumns);
        return *m_insertWithOwn;
    }

private:
    static QStringList valueColumns()
    {
        return {QStringLiteral("NuclideName"), QStringLiteral("ActivityCi"), QStringLiteral("ActivatedMetal"),
                QStringLiteral("Weight"), QStringLiteral("WeightUnit"), QStringLiteral("LowerLimitOfDetection"),
                QStringLiteral("Concentration_pCiGm")};
    }

    RecordTable m_stored;
    QString m_ownerColumn;
    BatchedInsertStatements m_insert;
    StoredChildRows m_rows;
    mutable std::optional<BatchedInsertStatements> m_insertWithOwn;
};

const NuclideTable& wasteDescriptionNuclideTable()
{
    static const NuclideTable table(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescNuclideKey"),
                                    QStringLiteral("WasteDescKey"));
    return table;
}

const NuclideTable& containerNuclideTable()
{
    static const NuclideTable table(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageNuclideKey"), QStringLiteral("PackageKey"));
    return table;
}

// The rows of one nuclide table as a container's save writes them, many rows to a statement
// after their owner. A nuclide the container holds is bound before the stored rows go, against
// the row under its key: a value the row holds as the nuclide read it stays as stored, and the
// file's own columns of the row go over to the row written for it. The stored rows are read
// many to a statement, as they are written. A decay block's nuclides have no key and are bound
// as they are written, so a block of any size is never held.
class NuclideRows
{
public:
    explicit NuclideRows(const NuclideTable& table)
        : m_table(table)
        , m_ownColumns(table.ownColumns())
        , m_insert(table.insert(m_ownColumns))
    {
    }

    // Binds the stored nuclides visited, in the order the writers will visit them, against the
    // rows that the owner stored holds. bindPending ends the owner's nuclides.
    SavedNuclides::Visit binder(const Value& storedOwner)
    {
        m_pendingOwner = storedOwner;
        return [this](const NuclideRecord& nuclide) {
            if (!nuclide.IsWritten() || nuclide.key().isNull())
                return;
            m_pendingKeys << nuclide.key();
            m_pendingValues << valuesOf(nuclide);
            if (m_pendingKeys.size() == kValuesPerStatement)
                bindPending();
        };
    }
    void bindPending()
    {
        if (m_pendingKeys.isEmpty())
            return;
        const QHash<qint64, StoredRow> stored =
            m_table.stored().StoredRowsOf(m_table.ownerColumn(), m_pendingOwner, m_pendingKeys, m_ownColumns);
        for (qsizetype at = 0; at < m_pendingKeys.size(); ++at)
            m_boundStored << m_table.stored().BoundValues(m_pendingValues.at(at), stored.value(m_pendingKeys.at(at).longValue()),
                                                          m_ownColumns.size());
        m_pendingKeys.clear();
        m_pendingValues.clear();
    }
    // The owner's key is the database's own, bound as it stands.
    SavedNuclides::Visit writer(const Value& owner)
    {
        return [this, owner](const NuclideRecord& nuclide) {
            if (!nuclide.IsWritten())
                return;
            if (nuclide.key().isNull()) {
                m_row.resize(0);
                m_row << owner;
                appendValuesOf(nuclide, m_row);
                m_insert.Add(m_row);
            } else {
                m_insert.AddBound(QList<Value>{owner} + m_boundStored.at(m_nextStored++));
            }
        };
    }
    void flush() { m_insert.Flush(); }

    // A visitor that compares the written nuclides visited, in turn, with the stored rows of the
    // owner in key order; `same` turns false at the first that differs or has no row.
    SavedNuclides::Visit comparer(const Value& owner, const QList<Value>& storedKeys, qsizetype& compared, bool& same) const
    {
        return [this, owner, &storedKeys, &compared, &same](const NuclideRecord& nuclide) {
            if (!same || !nuclide.IsWritten())
                return;
            // A stored nuclide is written over its own row, as the user left it: never taken as the same.
            if (!nuclide.key().isNull()) {
                same = false;
                return;
            }
            QList<Value> row{owner};
            appendValuesOf(nuclide, row);
            same = compared < storedKeys.size() && m_table.rows().holds(storedKeys.at(compared), row);
            ++compared;
        };
    }
    // Whether the owner's stored rows are the nuclides `visitAll` visits, row for row.
    bool sameAsStored(const Value& owner, const std::function<void(const SavedNuclides::Visit&)>& visitAll) const
    {
        const QList<Value> storedKeys = m_table.rows().keysOf(owner);
        qsizetype compared = 0;
        bool same = true;
        visitAll(comparer(owner, storedKeys, compared, same));
        return same && compared == storedKeys.size();
    }

private:
    static void appendValuesOf(const NuclideRecord& nuclide, QList<Value>& values)
    {
        values << nuclide.NuclideName() << nuclide.ActivityCi() << nuclide.ActivatedMetalValue() << nuclide.Weight()
               << nuclide.WeightUnit() << nuclide.LowerLimitOfDetectionValue() << nuclide.Concentration_pCiGm();
    }
    static QList<Value> valuesOf(const NuclideRecord& nuclide)
    {
        QList<Value> values;
        appendValuesOf(nuclide, values);
        return values;
    }

    const NuclideTable& m_table;
    QStringList m_ownColumns;
    BatchedInsert m_insert;
    Value m_pendingOwner;                 // the stored owner of the nuclides waiting to be bound
    QList<Value> m_pendingKeys;
    QList<QList<Value>> m_pendingValues;
    QList<QList<Value>> m_boundStored;   // bound values of the stored nuclides, in visiting order
    qsizetype m_nextStored = 0;
    QList<Value> m_row;   // the row of a new nuclide, its room kept from row to row
};

// The child rows of one container save: every waste description followed by its nuclides,
// then the container's nuclides. Every row read from a stored one is bound as the writer is
// made, before the stored rows go.
class ChildRowWriter
{
public:
    ChildRowWriter(const Value& packageKey, const clsWasteDescriptions& wasteDescriptions, const SavedNuclides& nuclides)
        : m_packageKey(packageKey)
        , m_nuclides(nuclides)
        , m_wasteDescriptionNuclides(wasteDescriptionNuclideTable())
        , m_packageNuclides(containerNuclideTable())
    {
        const QList<Value> storedKeys = bindWasteDescriptions(wasteDescriptions);
        if (!nuclides.mayHoldStoredRows())
            return;
        for (qsizetype position = 0; position < m_wasteDescriptions.size(); ++position) {
            nuclides.forEachOfWasteDescription(position, m_wasteDescriptionNuclides.binder(storedKeys.at(position)));
            m_wasteDescriptionNuclides.bindPending();
        }
        nuclides.forEachOfContainer(m_packageNuclides.binder(packageKey));
        m_packageNuclides.bindPending();
    }

    // Whether the container's stored child rows are, row for row in key order, those write()
    // would write anew (the file's own columns of the table aside). Imported again, a container
    // whose contents did not change keeps its rows and their keys.
    bool sameAsStored() const
    {
        if (m_holdsStoredWasteDescription)
            return false;
        const StoredChildRows& wasteDescriptionRows = storedWasteDescriptionRows();
        const QList<Value> wasteDescriptionKeys = wasteDescriptionRows.keysOf(m_packageKey);
        if (wasteDescriptionKeys.size() != m_wasteDescriptions.size())
            return false;
        const qsizetype written = wasteDescriptionTable().ColumnCount();
        for (qsizetype position = 0; position < m_wasteDescriptions.size(); ++position) {
            const Value& key = wasteDescriptionKeys.at(position);
            if (!wasteDescriptionRows.holdsBound(key, m_wasteDescriptions.at(position).first(written))
                || !m_wasteDescriptionNuclides.sameAsStored(
                    key, [&](const SavedNuclides::Visit& visit) { m_nuclides.forEachOfWasteDescription(position, visit); }))
                return false;
        }
        return m_packageNuclides.sameAsStored(m_packageKey, [&](const SavedNuclides::Visit& visit) { m_nuclides.forEachOfContainer(visit); });
    }

    void write()
    {
        for (qsizetype position = 0; position < m_wasteDescriptions.size(); ++position) {
            const Value wasteDescKey = wasteDescriptionTable().InsertBoundRow(m_wasteDescriptions.at(position), m_wasteDescriptionOwnColumns);
            m_nuclides.forEachOfWasteDescription(position, m_wasteDescriptionNuclides.writer(wasteDescKey));
        }
        m_nuclides.forEachOfContainer(m_packageNuclides.writer(m_packageKey));
        m_wasteDescriptionNuclides.flush();
        m_packageNuclides.flush();
    }

private:
    // Binds each waste description against the container's stored row under its key, read
    // many to a statement; returns the keys in memory, in order.
    QList<Value> bindWasteDescriptions(const clsWasteDescriptions& wasteDescriptions)
    {
        const RecordTable& table = wasteDescriptionTable();
        const QString ownerColumn = QStringLiteral("PackageKey");
        m_wasteDescriptionOwnColumns = table.OwnColumns();
        QList<Value> keys;
        QList<Value> storedKeys;
        for (const clsWasteDescription& wasteDescription : wasteDescriptions) {
            keys << wasteDescription.WasteDescKey();
            if (!keys.last().isNull())
                storedKeys << keys.last();
            m_holdsStoredWasteDescription = m_holdsStoredWasteDescription || !keys.last().isNull();
        }
        QHash<qint64, StoredRow> stored;
        for (qsizetype first = 0; first < storedKeys.size(); first += kValuesPerStatement)
            stored.insert(table.StoredRowsOf(ownerColumn, m_packageKey, storedKeys.mid(first, kValuesPerStatement),
                                             m_wasteDescriptionOwnColumns));
        for (const clsWasteDescription& wasteDescription : wasteDescriptions) {
            QList<Value> values = wasteDescription.ColumnValues().mid(1);
            values.first() = m_packageKey;
            const Value& key = wasteDescription.WasteDescKey();
            m_wasteDescriptions << table.BoundValues(values, key.isNull() ? StoredRow{} : stored.value(key.longValue()),
                                                     m_wasteDescriptionOwnColumns.size());
        }
        return keys;
    }

    Value m_packageKey;
    const SavedNuclides& m_nuclides;
    QStringList m_wasteDescriptionOwnColumns;
    QList<QList<Value>> m_wasteDescriptions;   // bound, one list per waste description in order
    bool m_holdsStoredWasteDescription = false;   // one of them is written over its own row
    NuclideRows m_wasteDescriptionNuclides;
    NuclideRows m_packageNuclides;
};

bool generatorExists(const Value& genKey)
{
    return QueryRows(QStringLiteral("SELECT GenKey FROM tblGenerators WHERE GenKey = ?"), {genKey}).isDimensioned();
}

// Writes the container row (a new one when the key is missing, else the stored row by its
// key, whose old child rows go; the nuclides of its waste descriptions by the cascade),
// its child rows and the caller's steps in one transaction; returns the container's key.
Value writeContainer(const Value& packageKey, const QList<Value>& row, const clsWasteDescriptions& wasteDescriptions,
                     const SavedNuclides& nuclides, const clsWastePackage::SaveStep& inTransaction, const StoredRow* replaced)
{
    ScopedTransaction transaction;
    const bool stored = !packageKey.isNull();
    Value key = packageKey;
    // A row deleted meanwhile raises "No current record".
    if (replaced)
        containerTable().UpdateRow(key, row, *replaced);
    else if (stored)
        containerTable().UpdateRow(key, row);
    else
        key = containerTable().InsertRow(row);
    ChildRowWriter children(key, wasteDescriptions, nuclides);
    // A container a file puts in place of the one it stored before most often brings the same
    // rows: they stay, keys and all, rather than being deleted and written anew.
    if (!replaced || !children.sameAsStored()) {
        if (stored) {
            ExecuteSql(QStringLiteral("DELETE FROM tblPackageWasteDescriptions WHERE PackageKey = ?"), {key});
            ExecuteSql(QStringLiteral("DELETE FROM tblPackageNuclides WHERE PackageKey = ?"), {key});
        }
        children.write();
    }
    if (inTransaction)
        inTransaction(RecordKey(key));
    transaction.Commit();
    return key;
}

// Runs a save and shows its refusal or failure; true when it went through.
bool savedOrReported(const std::function<void()>& save)
{
    try {
        save();
        return true;
    } catch (const clsWastePackage::SaveRefused& refusal) {
        MsgBox(refusal.description());
        return false;
    } catch (const VsError& error) {
        // The transaction has been rolled back on the way here. A save the user cancelled while
        // another program held the database has said so already.
        if (error.number() != VsErrorNumber::CancelError)
            MsgBox(clsWastePackage::SaveFailedMessage(error));
        return false;
    }
}

// The time of a save as it is stored, to the second. Each reading of the local time looks up
// the zone's file, twice a save, more than the rest of a container's save costs an import of
// thousands: the time is made once for each second of the clock, through which it stands.
QDateTime saveTime()
{
    static qint64 madeInSecond = -1;
    static QDateTime made;
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != madeInSecond) {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(second);
        made = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
        madeInSecond = second;
    }
    return made;
}

} // namespace

Value clsWastePackage::writeOrRaise(const SavedNuclides& nuclides, const SaveStep& inTransaction, GeneratorRow generator,
                                    const StoredRow* replaced) const
{
    if (NullIfBlank(m_fields[kPackageNumber]).isNull())
        throw SaveRefused(kNumberMissing);
    // Nothing of the object changes before the commit: a failed save leaves it as it was,
    // so a retry writes it all again.
    Value genKey = m_fields[kGenKey];
    if (NullIfBlank(genKey).isNull()) {
        genKey = clsGenerator().Find(m_joined[kGenNumber], m_joined[kGenName], true);
        generator = GeneratorRow::FoundByCaller;
    }
    // A key that names no generator would store a container that no load finds.
    if (NullIfBlank(genKey).isNull() || (generator == GeneratorRow::Read && !generatorExists(genKey)))
        throw SaveRefused(kGeneratorInvalid);

    // The written columns follow the key, so field f sits at f - 1 of the row.
    QList<Value> row = ColumnValues();
    const Value packageKey = ColumnValue(ColumnTypes(kWastePackages, {Columns().first()}).first(), row.takeFirst());
    row[kGenKey - 1] = genKey;
    row[kPackageLastUpdated - 1] = saveTime();
    row[kTotalActivity - 1] = TotalActivityToSave(nuclides);
    return writeContainer(packageKey, row, m_wasteDescriptions, nuclides, inTransaction, replaced);
}

void clsWastePackage::SaveOrRaise(const SaveStep& inTransaction, bool reload)
{
    const Value savedKey = writeOrRaise(heldNuclides(), inTransaction);
    if (reload)
        Load(RecordKey(savedKey), true);
}

void clsWastePackage::ReplaceOrRaise(const StoredRow& replaced, const SavedNuclides& nuclides, GeneratorRow generator)
{
    // Only the row under the container's own key stands for the stored one.
    if (!replaced.found() || replaced.read.first() != m_fields[kPackageKey]) {
        writeOrRaise(nuclides, {}, generator);
        return;
    }
    // The row as the table's save binds against it: its columns after the key.
    StoredRow columns = replaced;
    columns.stored.removeFirst();
    columns.read.removeFirst();
    writeOrRaise(nuclides, {}, generator, &columns);
}

bool clsWastePackage::Save(const SaveStep& inTransaction)
{
    return savedOrReported([&] { SaveOrRaise(inTransaction); });
}

QString clsWastePackage::SaveFailedMessage(const VsError& error)
{
    return QStringLiteral("The following error occurred while attempting to save: ") + error.displayText();
}

void clsWastePackage::SaveWithNuclidesOrRaise(const SavedNuclides& nuclides, const SaveStep& inTransaction, GeneratorRow generator)
{
    writeOrRaise(nuclides, inTransaction, generator);
}
