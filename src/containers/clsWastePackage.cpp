#include "containers/clsWastePackage.h"

#include "containers/QualifiedColumns.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "platform/value/ValueConvert.h"
#include "schema/cFieldLengths.h"

#include <QHash>
#include <QSet>

namespace {

const QString kNotFound = QStringLiteral("Container not found");

} // namespace

// Loads many containers with one read of each table per chunk of keys.
class WastePackageLoader
{
public:
    using Target = std::pair<qint32, clsWastePackage*>;
    enum class Details { None, All, WithoutNuclides };

    static void load(QList<Target> targets, bool getDetails)
    {
        load(std::move(targets), getDetails ? Details::All : Details::None);
    }
    static void load(QList<Target> targets, Details details)
    {
        // A key asked for twice fills two objects; each round loads every key once.
        while (!targets.isEmpty()) {
            QList<Target> round;
            QList<Target> later;
            QSet<qint32> taken;
            for (const Target& target : targets) {
                if (taken.contains(target.first)) {
                    later << target;
                    continue;
                }
                taken.insert(target.first);
                round << target;
            }
            loadRound(round, details);
            targets = later;
        }
    }

private:
    static void loadRound(const QList<Target>& targets, Details details)
    {
        QList<Value> keys;
        for (const Target& target : targets)
            keys << Value(target.first);
        const RowArray rows = QueryRowsForKeys(selectSql(), keys);
        QHash<qint64, int> rowOfKey;
        for (int row = 0; row < rows.rowCount(); ++row)
            rowOfKey.insert(rows.at(clsWastePackage::kPackageKey, row).longValue(), row);

        QHash<qint64, clsWasteDescriptions*> wasteDescriptionOwners;
        QHash<qint64, clsPackageNuclides*> nuclideOwners;
        for (const auto& [key, package] : targets) {
            package->Blank();
            const auto found = rowOfKey.constFind(key);
            if (found == rowOfKey.cend()) {
                package->m_wpErr = kNotFound;
                continue;
            }
            package->setStoredValues(rows, *found);
            wasteDescriptionOwners.insert(key, &package->m_wasteDescriptions);
            nuclideOwners.insert(key, &package->m_nuclides);
        }
        if (details == Details::None || wasteDescriptionOwners.isEmpty())
            return;
        const bool withNuclides = details == Details::All;
        clsWasteDescriptions::LoadMany(wasteDescriptionOwners, withNuclides);
        if (withNuclides)
            clsPackageNuclides::LoadMany(nuclideOwners);
    }

    // The generator is joined by an inner join: a container whose generator row is missing
    // is not found.
    static QString selectSql()
    {
        static const QString sql =
            QStringLiteral("SELECT ") + QualifiedColumns(QStringLiteral("tblWastePackages"), clsWastePackage::Columns())
            + QStringLiteral(", tblGenerators.GenNumber, tblGenerators.GenName,"
                             " tblCodes_PackageTypes.CodeDescription AS PackageType,"
                             " tblManifests.ManifestNumber, tblManifests.ShippingDate"
                             " FROM tblWastePackages"
                             " INNER JOIN tblGenerators ON tblGenerators.GenKey = tblWastePackages.GenKey"
                             " LEFT JOIN tblManifests ON tblManifests.ManifestKey = tblWastePackages.ManifestKey"
                             " LEFT JOIN tblCodes AS tblCodes_PackageTypes"
                             " ON tblWastePackages.PackageTypeCode = tblCodes_PackageTypes.CodeKey"
                             " WHERE tblWastePackages.PackageKey IN (%1)");
        return sql;
    }
};

clsWastePackage::clsWastePackage()
{
    Blank();
}

const QStringList& clsWastePackage::Columns()
{
    static const QStringList columns{
        QStringLiteral("PackageKey"),         QStringLiteral("BulkedIntoPackageKey"), QStringLiteral("ViewOnly"),
        QStringLiteral("GenKey"),             QStringLiteral("ManifestKey"),          QStringLiteral("DOTKey"),
        QStringLiteral("PackageNumber"),      QStringLiteral("Location"),             QStringLiteral("PhysicalForm"),
        QStringLiteral("FormClass"),          QStringLiteral("PackageWeight"),        QStringLiteral("PackageVolume"),
        QStringLiteral("PackageTypeCode"),    QStringLiteral("RadLevelAtSurface"),    QStringLiteral("RadLevelAtOneMeter"),
        QStringLiteral("SurfaceContamination"), QStringLiteral("FissileClass"),       QStringLiteral("Labels"),
        QStringLiteral("CreatedFromBulking"), QStringLiteral("AsOfDate"),             QStringLiteral("PackageLastUpdated"),
        QStringLiteral("OriginalPackage"),    QStringLiteral("DecayedPackage"),       QStringLiteral("TotalActivity"),
        QStringLiteral("PercentOrActual"),    QStringLiteral("UnitOfMeasureType"),    QStringLiteral("BetaGamma"),
        QStringLiteral("PackageReceived"),    QStringLiteral("Overpack"),             QStringLiteral("HICInfo"),
        QStringLiteral("ReasonForBeingHeld"), QStringLiteral("Barnwell1ACode"),       QStringLiteral("PackageSerialNumber"),
        QStringLiteral("EnvirocareCode"),     QStringLiteral("GTS1ACode"),            QStringLiteral("GTS2ACode"),
        QStringLiteral("ATG1ACode"),          QStringLiteral("ATG2ACode"),            QStringLiteral("RACE1ACode"),
        QStringLiteral("RACE2ACode"),
    };
    Q_ASSERT(columns.size() == kFieldCount);
    return columns;
}

QList<Value> clsWastePackage::ColumnValues() const
{
    QList<Value> values;
    values.reserve(kFieldCount);
    for (int field = 0; field < kFieldCount; ++field)
        values.append(m_fields[field]);
    return values;
}

void clsWastePackage::Load(qint32 packageKey, bool getDetails)
{
    WastePackageLoader::load({{packageKey, this}}, getDetails);
}

void clsWastePackage::LoadWithoutNuclides(qint32 packageKey)
{
    WastePackageLoader::load({{packageKey, this}}, WastePackageLoader::Details::WithoutNuclides);
}

namespace {
QList<std::shared_ptr<clsWastePackage>> loadWastePackages(const QList<qint32>& packageKeys, WastePackageLoader::Details details)
{
    QList<std::shared_ptr<clsWastePackage>> packages;
    QList<WastePackageLoader::Target> targets;
    for (const qint32 key : packageKeys) {
        packages << std::make_shared<clsWastePackage>();
        targets << WastePackageLoader::Target{key, packages.constLast().get()};
    }
    WastePackageLoader::load(targets, details);
    return packages;
}
} // namespace

QList<std::shared_ptr<clsWastePackage>> LoadWastePackages(const QList<qint32>& packageKeys, bool getDetails)
{
    return loadWastePackages(packageKeys, getDetails ? WastePackageLoader::Details::All : WastePackageLoader::Details::None);
}

QList<std::shared_ptr<clsWastePackage>> LoadWastePackagesWithoutNuclides(const QList<qint32>& packageKeys)
{
    return loadWastePackages(packageKeys, WastePackageLoader::Details::WithoutNuclides);
}

Value clsWastePackage::FieldDefaults::at(int field)
{
    static const Value actual = QStringLiteral("A");
    static const Value usUnits = QStringLiteral("US");
    switch (field) {
    case kViewOnly:
    case kCreatedFromBulking:
    case kOverpack:
        return false;
    case kPercentOrActual:
        return actual;
    case kUnitOfMeasureType:
        return usUnits;
    default:
        return Value::null();
    }
}

void clsWastePackage::Blank()
{
    m_fields = {};
    if (objOptions && objOptions->IsContSurfaceDefaultsEnabled()) {
        m_fields.set(kSurfaceContamination, objOptions->DefaultAlpha());
        m_fields.set(kBetaGamma, objOptions->DefaultBetaGamma());
    }
    m_joined = {};
    m_siteCodeNames = {};
    RemoveDetails();
}

void clsWastePackage::LoadDetails()
{
    if (PackageKey().isNull())
        return;
    RemoveDetails();
    const qint32 key = RecordKey(PackageKey());
    m_wasteDescriptions.Load(key);
    m_nuclides.Load(key);
}

void clsWastePackage::RemoveDetails()
{
    m_wasteDescriptions.RemoveAll();
    m_nuclides.RemoveAll();
}

void clsWastePackage::assign(int field, const Value& v)
{
    switch (field) {
    case kViewOnly:
    case kCreatedFromBulking:
    case kOverpack:
        m_fields.set(field, ToBoolean(v, false));
        break;
    case kAsOfDate:
    case kPackageLastUpdated:
    case kPackageReceived: {
        const std::optional<QDateTime> date = DateOf(v);
        m_fields.set(field, date ? Value(*date) : Value::null());
        break;
    }
    default:
        m_fields.set(field, v);
    }
}

bool clsWastePackage::flag(int field) const
{
    return ToBoolean(m_fields[field], false);
}

Value clsWastePackage::cut(int field, int width) const
{
    return LeftOrNull(m_fields[field], width);
}

void clsWastePackage::setStoredValues(const RowArray& rows, int row)
{
    // As read: a date or flag the program cannot read stays for the save, which keeps it.
    for (int field = 0; field < kFieldCount; ++field)
        m_fields.set(field, rows.at(field, row));
    for (int joined = 0; joined < kJoinedCount; ++joined)
        m_joined.set(joined, rows.at(kFieldCount + joined, row));
}

Value clsWastePackage::PackageNumber() const { return cut(kPackageNumber, objFieldLengths().PackageNumber()); }
Value clsWastePackage::Location() const { return cut(kLocation, objFieldLengths().Location()); }
Value clsWastePackage::PhysicalForm() const { return cut(kPhysicalForm, objFieldLengths().PhysicalForm()); }
Value clsWastePackage::FormClass() const { return cut(kFormClass, objFieldLengths().FormClass()); }
Value clsWastePackage::RadLevelAtSurface() const { return cut(kRadLevelAtSurface, objFieldLengths().RadLevelAtSurface()); }
Value clsWastePackage::RadLevelAtOneMeter() const { return cut(kRadLevelAtOneMeter, objFieldLengths().RadLevelAtOneMeter()); }
Value clsWastePackage::SurfaceContamination() const
{
    return cut(kSurfaceContamination, objFieldLengths().SurfaceContamination());
}
Value clsWastePackage::FissileClass() const { return cut(kFissileClass, objFieldLengths().FissileClass()); }
Value clsWastePackage::Labels() const { return cut(kLabels, objFieldLengths().Labels()); }
Value clsWastePackage::PercentOrActual() const
{
    return NzValue(cut(kPercentOrActual, objFieldLengths().PercentOrActual()), "A");
}
Value clsWastePackage::UnitOfMeasureType() const { return cut(kUnitOfMeasureType, objFieldLengths().UnitOfMeasureType()); }
Value clsWastePackage::BetaGamma() const { return cut(kBetaGamma, objFieldLengths().BetaGamma()); }
Value clsWastePackage::HICInfo() const { return cut(kHICInfo, objFieldLengths().HICInfo()); }
Value clsWastePackage::ReasonForBeingHeld() const { return cut(kReasonForBeingHeld, objFieldLengths().ReasonForBeingHeld()); }
Value clsWastePackage::PackageSerialNumber() const
{
    return cut(kPackageSerialNumber, objFieldLengths().PackageSerialNumber());
}
Value clsWastePackage::GenNumber() const { return LeftOrNull(m_joined[kGenNumber], objFieldLengths().GenNumber()); }
Value clsWastePackage::GenName() const { return LeftOrNull(m_joined[kGenName], objFieldLengths().GenName()); }
Value clsWastePackage::ManifestNumber() const
{
    return LeftOrNull(m_joined[kManifestNumber], objFieldLengths().ManifestNumber());
}
