#include "reference/clsGenerator.h"

#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"

namespace {

const RecordTable& generatorTable()
{
    static const RecordTable table(
        QStringLiteral("tblGenerators"), QStringLiteral("GenKey"),
        {QStringLiteral("GenNumber"), QStringLiteral("GenName"), QStringLiteral("GenAddressLine1"), QStringLiteral("GenAddressLine2"),
         QStringLiteral("GenCity"), QStringLiteral("GenState"), QStringLiteral("GenZipCode"), QStringLiteral("GenContact"),
         QStringLiteral("GenContactPhone"), QStringLiteral("GenEmergencyContact"), QStringLiteral("GenEmergencyContactPhone"),
         QStringLiteral("GenComments"), QStringLiteral("GenPermitNumber"), QStringLiteral("GenSouthCarolinaPermit")});
    return table;
}

// The keys of the generators with this number and name, each trimmed and Null when blank;
// a Null one matches only a Null column, a text one the column that reads as it, whatever bytes
// a converted file stores it in. The oldest row comes first; neither names none.
RowArray keysOfGenerator(const Value& number, const Value& name)
{
    if (number.isNull() && name.isNull())
        return RowArray();
    QList<Value> params;
    const auto matches = [&params](const QString& column, const Value& value) {
        return value.isNull() ? column + QStringLiteral(" IS NULL") : StoredTextCondition(column, value, params);
    };
    const QString numberMatches = matches(QStringLiteral("GenNumber"), number);
    const QString nameMatches = matches(QStringLiteral("GenName"), name);
    return QueryRows(QStringLiteral("SELECT GenKey FROM tblGenerators WHERE %1 AND %2 ORDER BY GenKey").arg(numberMatches, nameMatches),
                     params);
}

} // namespace

clsGenerator::clsGenerator()
    : m_row(generatorTable())
{
}

void clsGenerator::Load(qint32 genKey)
{
    m_row.blank();
    m_row.load(genKey);
}

void clsGenerator::Blank()
{
    m_row.blank();
}

void clsGenerator::Save(bool overwrite)
{
    Save([overwrite](const Value&) { return overwrite; });
}

void clsGenerator::Save(const std::function<bool(const Value& storedKey)>& overwrites)
{
    if (GenKey().isNull()) {
        // Looked for as it will be stored, so a number or name with surrounding blanks
        // finds its row instead of adding a duplicate.
        const RowArray matches = keysOfGenerator(NullIfBlank(GenNumber()), NullIfBlank(GenName()));
        if (matches.rowCount() == 1) {
            if (overwrites(matches.at(0, 0)))
                OverwriteStored(matches.at(0, 0));
            else
                setStatus(0);
            return;
        }
    }
    m_row.save();
}

void clsGenerator::OverwriteStored(const Value& storedKey)
{
    generatorTable().UpdateRow(storedKey, m_row.valuesToWrite());
    setStatus(0);
}

void clsGenerator::OverwriteStored(const Value& storedKey, const StoredRow& stored)
{
    generatorTable().UpdateRow(storedKey, m_row.valuesToWrite(), stored);
    setStatus(0);
}

StoredRow clsGenerator::RowAsAdded(const Value& number, const Value& name)
{
    // The texts Find writes (holdAsAdded), each Null when blank, as the insert binds them, which
    // is what the row holds: every column is text.
    const auto written = [](const Value& given) {
        const QString text = CellText(NullIfBlank(given));
        return text.isEmpty() ? Value::null() : Value(text);
    };
    QList<Value> held(generatorTable().ColumnCount(), Value::null());
    held[kGenNumber] = written(number);
    held[kGenName] = written(name);
    const QList<Value> bound = generatorTable().BoundValues(held, StoredRow{});
    return {bound, bound};
}

void clsGenerator::holdAsAdded(const Value& number, const Value& name)
{
    Blank();
    setGenNumber(CellText(number));
    setGenName(CellText(name));
}

Value clsGenerator::Find(const Value& number, const Value& name, bool addIfNotFound)
{
    const Value trimmedNumber = NullIfBlank(number);
    const Value trimmedName = NullIfBlank(name);
    if (trimmedNumber.isNull() && trimmedName.isNull())
        return Value::null();
    const RowArray matches = keysOfGenerator(trimmedNumber, trimmedName);
    if (matches.isDimensioned())
        return matches.at(0, 0);
    // Inserted at once: the look-up just made is the one Save would make again.
    return addIfNotFound ? Add(trimmedNumber, trimmedName) : Value::null();
}

Value clsGenerator::FindUnnamed()
{
    const RowArray found = QueryRows(QStringLiteral("SELECT GenKey FROM tblGenerators WHERE GenNumber IS NULL AND GenName IS NULL"
                                                    " ORDER BY GenKey LIMIT 1"));
    return found.isDimensioned() ? found.at(0, 0) : Value::null();
}

Value clsGenerator::Add(const Value& number, const Value& name)
{
    const Value trimmedNumber = NullIfBlank(number);
    const Value trimmedName = NullIfBlank(name);
    if (trimmedNumber.isNull() && trimmedName.isNull())
        return Value::null();
    holdAsAdded(trimmedNumber, trimmedName);
    m_row.save();
    return GenKey();
}

void clsGenerator::InsertAsNew()
{
    m_row.setKey(Value::null());
    m_row.save();
}

void clsGenerator::Delete()
{
    m_row.remove();
}

bool GeneratorInUse(qint32 genKey)
{
    const RowArray used = QueryRows(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tblWastePackages WHERE GenKey = ?) "
                                                   "OR EXISTS (SELECT 1 FROM tblPackageWasteDescriptions WHERE GenKey = ?) "
                                                   "OR EXISTS (SELECT 1 FROM tbl542Generators WHERE GenKey = ?)"),
                                    {genKey, genKey, genKey});
    return used.at(0, 0).longValue() != 0;
}
