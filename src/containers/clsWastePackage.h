#pragma once

#include "containers/SavedNuclides.h"
#include "containers/clsPackageNuclides.h"
#include "containers/clsWasteDescriptions.h"
#include "platform/error/VsError.h"
#include "platform/value/CompactValues.h"
#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct StoredRow;

// One waste container: one row of tblWastePackages with its generator's number and name,
// its manifest's number and shipping date and its container type's description, and the
// owner of its waste descriptions and container-level nuclides. The text accessors marked
// "cut" read the value cut to its column's width while the field keeps it whole.
class clsWastePackage
{
public:
    clsWastePackage();
    clsWastePackage(const clsWastePackage&) = delete;
    clsWastePackage& operator=(const clsWastePackage&) = delete;

    // Fills the object from the stored container of the key, and with getDetails its waste
    // descriptions (with their nuclides) and its nuclides. A key with no row, or whose
    // generator row is missing, leaves the object blank with wpErr "Container not found".
    void Load(qint32 packageKey, bool getDetails);
    // Load with the details but none of the nuclides of either level, for a caller that
    // replaces them all: a container may hold millions.
    void LoadWithoutNuclides(qint32 packageKey);
    // Every field to its default and both collections emptied; wpErr stays.
    void Blank();
    const QString& wpErr() const { return m_wpErr; }

    Value PackageKey() const { return m_fields[kPackageKey]; }
    void setPackageKey(const Value& v) { m_fields.set(kPackageKey, v); }
    Value BulkedIntoPackageKey() const { return m_fields[kBulkedIntoPackageKey]; }
    void setBulkedIntoPackageKey(const Value& v) { m_fields.set(kBulkedIntoPackageKey, v); }
    bool ViewOnly() const { return flag(kViewOnly); }
    void setViewOnly(bool v) { m_fields.set(kViewOnly, v); }
    Value GenKey() const { return m_fields[kGenKey]; }
    void setGenKey(const Value& v) { m_fields.set(kGenKey, v); }
    Value ManifestKey() const { return m_fields[kManifestKey]; }
    void setManifestKey(const Value& v) { m_fields.set(kManifestKey, v); }
    Value DOTKey() const { return m_fields[kDOTKey]; }
    void setDOTKey(const Value& v) { m_fields.set(kDOTKey, v); }
    Value PackageNumber() const;   // cut
    void setPackageNumber(const Value& v) { m_fields.set(kPackageNumber, v); }
    Value Location() const;   // cut
    void setLocation(const Value& v) { m_fields.set(kLocation, v); }
    Value PhysicalForm() const;   // cut
    void setPhysicalForm(const Value& v) { m_fields.set(kPhysicalForm, v); }
    Value FormClass() const;   // cut
    void setFormClass(const Value& v) { m_fields.set(kFormClass, v); }
    Value PackageWeight() const { return m_fields[kPackageWeight]; }
    void setPackageWeight(const Value& v) { m_fields.set(kPackageWeight, v); }
    Value PackageVolume() const { return m_fields[kPackageVolume]; }
    void setPackageVolume(const Value& v) { m_fields.set(kPackageVolume, v); }
    Value PackageTypeCode() const { return m_fields[kPackageTypeCode]; }
    void setPackageTypeCode(const Value& v) { m_fields.set(kPackageTypeCode, v); }
    Value RadLevelAtSurface() const;   // cut
    void setRadLevelAtSurface(const Value& v) { m_fields.set(kRadLevelAtSurface, v); }
    Value RadLevelAtOneMeter() const;   // cut
    void setRadLevelAtOneMeter(const Value& v) { m_fields.set(kRadLevelAtOneMeter, v); }
    Value SurfaceContamination() const;   // cut
    void setSurfaceContamination(const Value& v) { m_fields.set(kSurfaceContamination, v); }
    Value FissileClass() const;   // cut
    void setFissileClass(const Value& v) { m_fields.set(kFissileClass, v); }
    Value Labels() const;   // cut
    void setLabels(const Value& v) { m_fields.set(kLabels, v); }
    bool CreatedFromBulking() const { return flag(kCreatedFromBulking); }
    void setCreatedFromBulking(bool v) { m_fields.set(kCreatedFromBulking, v); }
    // The three dates store a written value that is not a date as Null; a stored one is held
    // as read (a day number as a date), so one the program cannot read stays for the save.
    Value AsOfDate() const { return m_fields[kAsOfDate]; }
    void setAsOfDate(const Value& v) { assign(kAsOfDate, v); }
    Value PackageLastUpdated() const { return m_fields[kPackageLastUpdated]; }
    void setPackageLastUpdated(const Value& v) { assign(kPackageLastUpdated, v); }
    Value OriginalPackage() const { return m_fields[kOriginalPackage]; }
    void setOriginalPackage(const Value& v) { m_fields.set(kOriginalPackage, v); }
    Value DecayedPackage() const { return m_fields[kDecayedPackage]; }
    void setDecayedPackage(const Value& v) { m_fields.set(kDecayedPackage, v); }
    // Curies. A decayed copy re-sums its nuclides on every read, a Null activity making the
    // sum Null, and keeps the sum in the field so that a later save writes it.
    Value TotalActivity();
    void setTotalActivity(const Value& v) { m_fields.set(kTotalActivity, v); }
    Value PercentOrActual() const;   // cut; "A" for a missing value
    void setPercentOrActual(const Value& v) { m_fields.set(kPercentOrActual, v); }
    Value UnitOfMeasureType() const;   // cut
    void setUnitOfMeasureType(const Value& v) { m_fields.set(kUnitOfMeasureType, v); }
    Value BetaGamma() const;   // cut
    void setBetaGamma(const Value& v) { m_fields.set(kBetaGamma, v); }
    Value PackageReceived() const { return m_fields[kPackageReceived]; }
    void setPackageReceived(const Value& v) { assign(kPackageReceived, v); }
    bool Overpack() const { return flag(kOverpack); }
    // Through ToBoolean, False by default; the three flags read so.
    void setOverpack(const Value& v) { assign(kOverpack, v); }
    Value HICInfo() const;   // cut
    void setHICInfo(const Value& v) { m_fields.set(kHICInfo, v); }
    Value ReasonForBeingHeld() const;   // cut
    void setReasonForBeingHeld(const Value& v) { m_fields.set(kReasonForBeingHeld, v); }
    Value Barnwell1ACode() const { return m_fields[kBarnwell1ACode]; }
    void setBarnwell1ACode(const Value& v) { m_fields.set(kBarnwell1ACode, v); }
    Value PackageSerialNumber() const;   // cut
    void setPackageSerialNumber(const Value& v) { m_fields.set(kPackageSerialNumber, v); }
    Value EnvirocareCode() const { return m_fields[kEnvirocareCode]; }
    void setEnvirocareCode(const Value& v) { m_fields.set(kEnvirocareCode, v); }
    Value GTS1ACode() const { return m_fields[kGTS1ACode]; }
    void setGTS1ACode(const Value& v) { m_fields.set(kGTS1ACode, v); }
    Value GTS2ACode() const { return m_fields[kGTS2ACode]; }
    void setGTS2ACode(const Value& v) { m_fields.set(kGTS2ACode, v); }
    Value ATG1ACode() const { return m_fields[kATG1ACode]; }
    void setATG1ACode(const Value& v) { m_fields.set(kATG1ACode, v); }
    Value ATG2ACode() const { return m_fields[kATG2ACode]; }
    void setATG2ACode(const Value& v) { m_fields.set(kATG2ACode, v); }
    Value RACE1ACode() const { return m_fields[kRACE1ACode]; }
    void setRACE1ACode(const Value& v) { m_fields.set(kRACE1ACode, v); }
    Value RACE2ACode() const { return m_fields[kRACE2ACode]; }
    void setRACE2ACode(const Value& v) { m_fields.set(kRACE2ACode, v); }
    // Read with the row from the generator; never saved.
    Value GenNumber() const;   // cut
    void setGenNumber(const Value& v) { m_joined.set(kGenNumber, v); }
    Value GenName() const;   // cut
    void setGenName(const Value& v) { m_joined.set(kGenName, v); }
    // The container type's description, read with the row; never saved.
    Value PackageType() const { return m_joined[kPackageType]; }
    void setPackageType(const Value& v) { m_joined.set(kPackageType, v); }
    // Shown names of the site-specific codes, set by the site-code dialog; never stored.
    Value Barnwell1AName() const { return m_siteCodeNames[kBarnwell1A]; }
    void setBarnwell1AName(const Value& v) { m_siteCodeNames.set(kBarnwell1A, v); }
    Value Envirocarename() const { return m_siteCodeNames[kEnvirocare]; }
    void setEnvirocarename(const Value& v) { m_siteCodeNames.set(kEnvirocare, v); }
    Value GTS1Aname() const { return m_siteCodeNames[kGTS1A]; }
    void setGTS1Aname(const Value& v) { m_siteCodeNames.set(kGTS1A, v); }
    Value GTS2Aname() const { return m_siteCodeNames[kGTS2A]; }
    void setGTS2Aname(const Value& v) { m_siteCodeNames.set(kGTS2A, v); }
    Value ATG1Aname() const { return m_siteCodeNames[kATG1A]; }
    void setATG1Aname(const Value& v) { m_siteCodeNames.set(kATG1A, v); }
    Value ATG2Aname() const { return m_siteCodeNames[kATG2A]; }
    void setATG2Aname(const Value& v) { m_siteCodeNames.set(kATG2A, v); }
    Value RACE1Aname() const { return m_siteCodeNames[kRACE1A]; }
    void setRACE1Aname(const Value& v) { m_siteCodeNames.set(kRACE1A, v); }
    Value RACE2Aname() const { return m_siteCodeNames[kRACE2A]; }
    void setRACE2Aname(const Value& v) { m_siteCodeNames.set(kRACE2A, v); }
    // The number and shipping date of its manifest, read with the row.
    Value ManifestNumber() const;   // cut
    Value ShippingDate() const { return m_joined[kShippingDate]; }

    clsWasteDescriptions& WasteDescriptions() { return m_wasteDescriptions; }
    const clsWasteDescriptions& WasteDescriptions() const { return m_wasteDescriptions; }
    clsPackageNuclides& Nuclides() { return m_nuclides; }
    const clsPackageNuclides& Nuclides() const { return m_nuclides; }

    // Steps of a caller that belong to the save of this container, given its key.
    using SaveStep = std::function<void(qint32 packageKey)>;
    // Writes the container with its waste descriptions and nuclides in one transaction
    // (the generator found, or added first, by number and name when GenKey is blank), runs
    // `inTransaction` after the child rows and before the commit, then reloads the object.
    // True once committed and reloaded. A refusal or failure shows its message and gives
    // false with the database and the object as they were (a generator it added stays).
    bool Save(const SaveStep& inTransaction = {});
    // A refusal of SaveOrRaise: the message Save shows.
    class SaveRefused : public VsError
    {
    public:
        explicit SaveRefused(const QString& message) : VsError(VsErrorNumber::InvalidProcedureCall, message) {}
    };
    // Save for a caller that reports itself (the exchange importer): a refusal raises
    // SaveRefused, a failure its VsError, neither showing a message; the database and the
    // object are left as they were (a generator it added stays unless an outer transaction
    // rolls back). Without `reload` the object is left as it was also after a save, for a
    // caller that drops it.
    void SaveOrRaise(const SaveStep& inTransaction = {}, bool reload = true);
    // How a save knows that the container's generator key names a stored generator: it reads
    // the row, or the caller found or added that row itself within the same transaction (an
    // import, which looks every generator up once and deletes none).
    enum class GeneratorRow { Read, FoundByCaller };
    // SaveOrRaise with the given nuclides written and summed in place of the object's own, for
    // a caller that holds more than it could keep as records and drops the object afterwards:
    // the object is not reloaded.
    void SaveWithNuclidesOrRaise(const SavedNuclides& nuclides, const SaveStep& inTransaction,
                                 GeneratorRow generator = GeneratorRow::Read);
    // The message a failed save shows: "The following error occurred while attempting to save: "
    // with the error's number and description.
    static QString SaveFailedMessage(const VsError& error);
    // Whether an other container of the same generator, not view-only, has the same whole
    // number; a missing GenKey is first found by GenNumber and GenName, without adding.
    bool IsDuplicate();
    // The key of that container (the lowest when several), Null when there is none.
    Value DuplicateKey();
    // That container's whole row, laid out as Columns(), as stored and as read; a row not found
    // when there is none. For a caller that replaces it (ReplaceOrRaise).
    StoredRow StoredDuplicate();
    // SaveOrRaise without the reload, of a container that takes the place of the stored row
    // StoredDuplicate gave and holds that row's key: the row is bound against as it was read
    // then, not read again, as an import that replaces thousands of containers would read each
    // twice. Under any other key it saves as SaveOrRaise does. The given nuclides are written and
    // summed in place of the object's own, as SaveWithNuclidesOrRaise does.
    void ReplaceOrRaise(const StoredRow& replaced, const SavedNuclides& nuclides, GeneratorRow generator = GeneratorRow::Read);

    // Reloads both collections from the stored rows of PackageKey; nothing when it is Null.
    void LoadDetails();
    // Empties both collections.
    void RemoveDetails();

    // Makes this object an unsaved copy of the stored container of the key, the start of a
    // new container: no key, number, manifest, DOT description, bulk or decay links, not
    // view-only nor made by bulking. Its children keep their keys, lose their container
    // key, and its nuclides count as new.
    void CopyPackage(qint32 packageKey);
    // TotalActivity becomes the sum of the nuclide activities of both levels, Null as 0.
    void CalculateActivity();
    // Whether the nuclides are entered as percentages of a total the user types ("P");
    // any other entry method sums the total from the nuclides.
    bool IsPercentEntry() const;
    // Every nuclide's Concentration_pCiGm from the net weight of its owner: a waste
    // description's own weight; for the container level, that of its only waste description.
    void CalculateConcentrations();
    // For a decayed copy, a new blank container carrying its source container's AsOfDate;
    // otherwise a blank one.
    std::unique_ptr<clsWastePackage> OriginalPackageObject() const;
    // The nuclide activities of both levels as percentages of TotalActivity, summed and
    // rounded half to even; 0 without nuclides or without a total to divide by.
    qint32 TotalPercentage();

    // The columns of tblWastePackages, the key first, and the values the object holds for
    // them in that order, whole.
    static const QStringList& Columns();
    QList<Value> ColumnValues() const;

    // The columns, as ColumnValues gives them.
    enum Field {
        kPackageKey,
        kBulkedIntoPackageKey,
        kViewOnly,
        kGenKey,
        kManifestKey,
        kDOTKey,
        kPackageNumber,
        kLocation,
        kPhysicalForm,
        kFormClass,
        kPackageWeight,
        kPackageVolume,
        kPackageTypeCode,
        kRadLevelAtSurface,
        kRadLevelAtOneMeter,
        kSurfaceContamination,
        kFissileClass,
        kLabels,
        kCreatedFromBulking,
        kAsOfDate,
        kPackageLastUpdated,
        kOriginalPackage,
        kDecayedPackage,
        kTotalActivity,
        kPercentOrActual,
        kUnitOfMeasureType,
        kBetaGamma,
        kPackageReceived,
        kOverpack,
        kHICInfo,
        kReasonForBeingHeld,
        kBarnwell1ACode,
        kPackageSerialNumber,
        kEnvirocareCode,
        kGTS1ACode,
        kGTS2ACode,
        kATG1ACode,
        kATG2ACode,
        kRACE1ACode,
        kRACE2ACode,
        kFieldCount,
    };
    // A field as the object holds it, a text whole: the getters cut a text to its column's width,
    // and a box that showed the cut text would write it back, losing the rest of a text that a
    // database from elsewhere holds. What the editor's boxes show.
    Value Whole(Field field) const { return m_fields[field]; }

private:
    friend class WastePackageLoader;

    enum Joined { kGenNumber, kGenName, kPackageType, kManifestNumber, kShippingDate, kJoinedCount };
    enum SiteCode { kBarnwell1A, kEnvirocare, kGTS1A, kGTS2A, kATG1A, kATG2A, kRACE1A, kRACE2A, kSiteCodeCount };

    // A flag is false until set, the entry method "A" and the units "US", every other field
    // Null; the defaults of the options are set by Blank.
    struct FieldDefaults {
        static Value at(int field);
    };
    struct NullDefaults {
        static Value at(int) { return Value::null(); }
    };

    enum class NullActivity { CountsAsZero, MakesSumNull };
    enum class SumOf { EveryNuclide, SavedNuclides };
    // The nuclide activities of both levels summed in their order.
    Value nuclideSum(NullActivity nullActivity, SumOf which, const SavedNuclides& nuclides) const;
    // The total a save stores, whatever window changed the nuclides, over the nuclides it
    // writes: a decayed copy's sum as its read accessor forms it, the entered total in
    // percent entry, else the sum with Null as 0. The field itself is left alone.
    Value TotalActivityToSave(const SavedNuclides& nuclides) const;
    // The checks and the writing of a save, which leave the object as it is; returns the
    // container's key.
    Value writeOrRaise(const SavedNuclides& nuclides, const SaveStep& inTransaction, GeneratorRow generator = GeneratorRow::Read,
                       const StoredRow* replaced = nullptr) const;
    // The first row of the duplicates DuplicateKey describes, of the columns listed.
    StoredRow duplicateRow(const QString& columns);
    HeldNuclides heldNuclides() const { return HeldNuclides(m_nuclides, m_wasteDescriptions); }
    // Stores a value in a column field by the column's rule: flags through ToBoolean, dates
    // as dates or Null, anything else as it stands.
    void assign(int field, const Value& v);
    bool flag(int field) const;
    Value cut(int field, int width) const;
    // Fills the fields from a row laid out as Columns() and then the joined values, each as read.
    void setStoredValues(const RowArray& rows, int row);

    // An importer keeps every container of a manifest until the manifest's save, most of
    // them with a few fields set: only those cost memory.
    CompactValues<kFieldCount, FieldDefaults> m_fields;
    CompactValues<kJoinedCount, NullDefaults> m_joined;
    CompactValues<kSiteCodeCount, NullDefaults> m_siteCodeNames;
    QString m_wpErr;
    clsWasteDescriptions m_wasteDescriptions;
    clsPackageNuclides m_nuclides;
};

// The stored containers of the keys, one object per key in the order given (a key without
// a container gives a blank object with wpErr set), exactly as Load of each key in turn
// would give them. Each table is read once per chunk of keys, never once per container.
QList<std::shared_ptr<clsWastePackage>> LoadWastePackages(const QList<qint32>& packageKeys, bool getDetails);
// The same, each as LoadWithoutNuclides gives it.
QList<std::shared_ptr<clsWastePackage>> LoadWastePackagesWithoutNuclides(const QList<qint32>& packageKeys);
