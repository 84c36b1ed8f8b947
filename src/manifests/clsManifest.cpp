#include "manifests/clsManifest.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include <QHash>

namespace {

#define VS_MANIFEST_WIDTH_None(name) nullptr, nullptr
#define VS_MANIFEST_WIDTH_tblManifests(name) "tblManifests", &cFieldLengths::name
#define VS_MANIFEST_WIDTH_tblGenerators(name) "tblGenerators", &cFieldLengths::name

const std::array<clsManifest::Property, clsManifest::kFieldCount> properties{{
#define VS_MANIFEST_COLUMN(name, kind, table) {#name, clsManifest::Kind::kind, VS_MANIFEST_WIDTH_##table(name)},
#include "manifests/ManifestColumns.h"
#undef VS_MANIFEST_COLUMN
}};

#undef VS_MANIFEST_WIDTH_None
#undef VS_MANIFEST_WIDTH_tblManifests
#undef VS_MANIFEST_WIDTH_tblGenerators

using F = clsManifest::Field;

QString columnList(const QList<F>& fields)
{
    QStringList names;
    for (const F field : fields)
        names << QString::fromLatin1(properties[field].name);
    return names.join(QStringLiteral(", "));
}

// The statements a save runs, their text built once: an import saves thousands of manifests.
const QString& insertStatement()
{
    static const QString statement = [] {
        const QStringList marks(clsManifest::SavedFields().size(), QStringLiteral("?"));
        return QStringLiteral("INSERT INTO tblManifests (%1) VALUES (%2)")
            .arg(columnList(clsManifest::SavedFields()), marks.join(QLatin1Char(',')));
    }();
    return statement;
}

const QString& updateStatement()
{
    static const QString statement = [] {
        QStringList assignments;
        for (const F field : clsManifest::SavedFields())
            assignments << QString::fromLatin1(properties[field].name) + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE tblManifests SET %1 WHERE ManifestKey = ?").arg(assignments.join(", "));
    }();
    return statement;
}

QList<F> allFields()
{
    QList<F> fields;
    for (int field = 0; field < clsManifest::kFieldCount; ++field)
        fields << F(field);
    return fields;
}

// The header columns a template holds and the manifest takes from it.
const QList<F>& templateFields()
{
    static const QList<F> fields = [] {
        QList<F> copied;
        for (int field = clsManifest::kGenName; field <= clsManifest::kManifestNotes; ++field)
            copied << F(field);
        copied.removeAll(clsManifest::kManifestNumber);
        copied.removeAll(clsManifest::kShippingDate);
        copied.removeAll(clsManifest::kShipmentNumber);
        return copied;
    }();
    return fields;
}

// A flag as the save writes it: a Boolean, Null and the empty text False, a number True
// unless 0, "True" and "False" in any letter case. Any other value has no truth to store.
std::optional<bool> flagTruth(const Value& value)
{
    const Value flag = NzValue(value, false);
    if (flag.isBoolean())
        return flag.boolValue();
    if (flag.isNumber())
        return flag.toDouble() != 0;
    if (IsBooleanText(flag))
        return ToBoolean(flag, false);
    return std::nullopt;
}

// A column's value as the save binds it, by the column's kind.
Value savedValue(clsManifest::Kind kind, const Value& value)
{
    switch (kind) {
    case clsManifest::Kind::Flag:
        return *flagTruth(value);
    case clsManifest::Kind::Date: {
        const std::optional<QDateTime> date = DateOf(value);
        return date ? Value(*date) : Value::null();
    }
    default:
        return NullIfBlank(value);
    }
}

} // namespace

const std::array<clsManifest::Property, clsManifest::kFieldCount>& clsManifest::Properties()
{
    return properties;
}

std::optional<clsManifest::Field> clsManifest::FieldNamed(const QString& name)
{
    static const QHash<QString, Field> byName = [] {
        QHash<QString, Field> fields;
        for (int field = 0; field < kFieldCount; ++field)
            fields.insert(QString::fromLatin1(properties[field].name), Field(field));
        return fields;
    }();
    const auto found = byName.constFind(name);
    return found == byName.cend() ? std::nullopt : std::optional<Field>(*found);
}

const QList<clsManifest::Field>& clsManifest::SavedFields()
{
    // Every column but the key. The three the original left unsaved (ShippedTo and the two
    // intermediate facility columns) are written too, last, so a template's or an imported
    // file's values survive the first save.
    static const QList<Field> fields = [] {
        QList<Field> saved = allFields();
        saved.removeAll(kManifestKey);
        for (const Field late : {kShippedTo, kIntermediateFacilityId, kIntermediateFacilityProcMethod}) {
            saved.removeAll(late);
            saved << late;
        }
        return saved;
    }();
    return fields;
}

clsManifest::clsManifest()
{
    Blank();
}

Value clsManifest::Get(Field field) const
{
    const Property& property = properties[field];
    const Value& stored = m_fields[field];
    switch (property.kind) {
    case Kind::Text:
        return LeftOrNull(stored, (objFieldLengths().*property.width)());
    case Kind::TextNrc: {
        const Value cut = LeftOrNull(stored, (objFieldLengths().*property.width)());
        return cut.isNull() || CStr(cut).isEmpty() ? Value("NRC") : cut;
    }
    default:
        return stored;
    }
}

Value clsManifest::Whole(Field field) const
{
    const Value got = Get(field);
    const Value& stored = m_fields[field];
    return got.isString() && stored.isString() && stored.stringValue().size() > got.stringValue().size() ? stored : got;
}

void clsManifest::Let(Field field, const Value& v)
{
    const Property& property = properties[field];
    switch (property.kind) {
    case Kind::Text:
    case Kind::TextNrc:
        if (v.isString() && m_fields[field].isString() && v.stringValue() == m_fields[field].stringValue())
            break;
        m_fields[field] = LeftOrNull(v, (objFieldLengths().*property.width)());
        break;
    case Kind::Flag:
        if (v.isString() && (v.stringValue() == QLatin1String("Y") || v.stringValue() == QLatin1String("T")))
            m_fields[field] = true;
        else if (v.isString() && (v.stringValue() == QLatin1String("N") || v.stringValue() == QLatin1String("F")))
            m_fields[field] = false;
        else
            m_fields[field] = v;
        break;
    case Kind::Date: {
        const std::optional<QDateTime> date = DateOf(v);
        m_fields[field] = date ? Value(*date) : Value::null();
        break;
    }
    default:
        m_fields[field] = v;
    }
}

bool clsManifest::Let(const QString& name, const Value& v)
{
    const std::optional<Field> field = FieldNamed(name);
    if (field)
        Let(*field, v);
    return field.has_value();
}

void clsManifest::Blank()
{
    m_fields.fill(Value::null());
    for (const Field flag : {kExclusiveUse, kEPAManifest, kRadiationLevelsInMilliSv, kEnvirocareHazardCheck})
        m_fields[flag] = false;
    m_packages.RemoveAll();
    m_dot.RemoveAll();
    m_gen542.RemoveAll();
}

void clsManifest::Load(qint32 manifestKey)
{
    Blank();
    const RowArray rows = QueryRows(QStringLiteral("SELECT ") + columnList(allFields())
                                        + QStringLiteral(" FROM tblManifests WHERE ManifestKey = ?"),
                                    {manifestKey});
    if (rows.isDimensioned()) {
        for (int field = 0; field < kFieldCount; ++field)
            m_fields[field] = rows.at(field, 0);
        // The old names of two destinations, compared exactly; the row keeps them until the
        // next save.
        Value& type = m_fields[kManifestType];
        if (type == Value("Duratek Cons."))
            type = "EnergySolutions BPF";
        else if (type == Value("Duratek"))
            type = "EnergySolutions TN";
    }
    m_packages.Load(manifestKey);
    m_dot.Load(manifestKey);
    m_gen542.Load(manifestKey);
}

QList<Value> clsManifest::boundValues(const Value& key) const
{
    const QList<Field>& saved = SavedFields();
    QList<Value> held;
    for (const Field field : saved)
        held << m_fields[field];
    const StoredRow stored = key.isNull() ? StoredRow{}
                                          : QueryStoredRow(QStringLiteral("SELECT %1 FROM tblManifests WHERE ManifestKey = ?")
                                                               .arg(columnList(saved)),
                                                           {key});
    return KeepStoredValues(stored, held, [&saved](qsizetype column, const Value& value) {
        const Property& property = properties[saved.at(column)];
        if (property.kind == Kind::Flag && !flagTruth(value))
            throw VsError(VsErrorNumber::TypeMismatch,
                          QStringLiteral("The manifest cannot be saved: %1 holds \"%2\", which is neither true nor false.")
                              .arg(QString::fromLatin1(property.name), CStr(value)));
        return savedValue(property.kind, value);
    });
}

void clsManifest::Save(bool savePackages)
{
    NewKeys newKeys;
    Value key = m_fields[kManifestKey];
    BeginTransaction();
    try {
        const QList<Value> values = boundValues(key);
        const ParentRow manifestRow = key.isNull() ? ParentRow::InsertedNow : ParentRow::Stored;
        if (key.isNull()) {
            key = ExecuteInsert(insertStatement(), values);
        } else {
            ExecuteSql(updateStatement(), values + QList<Value>{key});
        }
        const qint32 manifestKey = RecordKey(key);
        if (savePackages)
            m_packages.Save(manifestKey);
        m_dot.Save(manifestKey, manifestRow, savePackages, newKeys);
        m_gen542.Save(manifestKey, manifestRow, newKeys);
        CommitTransaction();
    } catch (...) {
        try {
            RollbackTransaction();
        } catch (const VsError&) {
            // The save's own error is the one to report.
        }
        throw;
    }
    m_fields[kManifestKey] = key;
    newKeys.Apply();
}

bool clsManifest::IsDuplicate() const
{
    const Value& number = m_fields[kManifestNumber];
    const Value& key = m_fields[kManifestKey];
    // One row answers: the view-only manifests that repeated imports leave under a number
    // are never all read.
    QList<Value> params;
    QString sql = QStringLiteral("SELECT 1 FROM tblManifests WHERE ")
        + StoredTextCondition(QStringLiteral("ManifestNumber"), number, params);
    if (!key.isNull()) {
        sql += QStringLiteral(" AND ManifestKey <> ?");
        params << key;
    }
    return QueryRows(sql + QStringLiteral(" LIMIT 1"), params).isDimensioned();
}

void clsManifest::CopyFromTemplate(qint32 templateKey)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT ") + columnList(templateFields())
                                        + QStringLiteral(" FROM tblManifestTemplates WHERE TemplateKey = ?"),
                                    {templateKey});
    if (!rows.isDimensioned())
        return;
    for (qsizetype column = 0; column < templateFields().size(); ++column)
        m_fields[templateFields().at(column)] = rows.at(int(column), 0);
    if (m_fields[kManifestType] == Value("Envirocare"))
        m_fields[kManifestType] = "EnergySolutions";
}
