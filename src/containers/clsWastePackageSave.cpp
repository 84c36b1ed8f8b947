#include "containers/clsWastePackage.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/PreparedInsert.h"
#include "core/RecordTable.h"
#include "core/ScopedTransaction.h"
#include "core/ValueHelpers.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "reference/clsGenerator.h"

namespace {

const QString kNumberMissing = QStringLiteral("Package Number not populated, Package cannot be saved.");
const QString kGeneratorInvalid = QStringLiteral("Generator name and number are invalid");
const QString kSaveFailed = QStringLiteral("The following error occured while attempting to save: ");

const QString kWastePackages = QStringLiteral("tblWastePackages");

// The 39 columns a save writes; the database gives the key.
const RecordTable& containerTable()
{
    static const RecordTable table(kWastePackages, QStringLiteral("PackageKey"), clsWastePackage::Columns().mid(1));
    return table;
}

QStringList nuclideColumns(const QString& ownerColumn)
{
    return {ownerColumn,         QStringLiteral("NuclideName"), QStringLiteral("ActivityCi"),
            QStringLiteral("ActivatedMetal"), QStringLiteral("Weight"), QStringLiteral("WeightUnit"),
            QStringLiteral("LowerLimitOfDetection"), QStringLiteral("Concentration_pCiGm")};
}

// The waste descriptions' rows as the container stores them: a text longer than its column
// stays only where the description's stored row holds it already.
const RecordTable& wasteDescriptionTable()
{
    static const RecordTable table(QStringLiteral("tblPackageWasteDescriptions"), clsWasteDescription::Columns().first(),
                                   clsWasteDescription::Columns().mid(1));
    return table;
}

// The child rows of one container save: every waste description followed by its nuclides,
// then the container's nuclides, the nuclides many rows to a statement through statements
// prepared for the save. A nuclide without a name is not written at either level. The waste
// descriptions are bound as the writer is made, before their stored rows go.
class ChildRowWriter
{
public:
    ChildRowWriter(const Value& packageKey, const clsWasteDescriptions& wasteDescriptions)
        : m_packageKey(packageKey)
        , m_wasteDescriptionNuclides(QStringLiteral("tblWasteDescriptionNuclides"), nuclideColumns(QStringLiteral("WasteDescKey")))
        , m_packageNuclides(QStringLiteral("tblPackageNuclides"), nuclideColumns(QStringLiteral("PackageKey")))
    {
        for (const clsWasteDescription& wasteDescription : wasteDescriptions) {
            QList<Value> values = wasteDescription.ColumnValues();
            const Value storedKey = values.takeFirst();
            values.first() = packageKey;
            m_wasteDescriptions << wasteDescriptionTable().BoundValues(storedKey, values);
        }
    }

    void write(const SavedNuclides& nuclides)
    {
        for (qsizetype position = 0; position < m_wasteDescriptions.size(); ++position) {
            const Value wasteDescKey = wasteDescriptionTable().InsertBoundRow(m_wasteDescriptions.at(position));
            nuclides.forEachOfWasteDescription(position, nuclideWriter(m_wasteDescriptionNuclides, wasteDescKey));
        }
        nuclides.forEachOfContainer(nuclideWriter(m_packageNuclides, m_packageKey));
        m_wasteDescriptionNuclides.Flush();
        m_packageNuclides.Flush();
    }

private:
    static SavedNuclides::Visit nuclideWriter(BatchedInsert& insert, const Value& owner)
    {
        return [&insert, owner](const NuclideRecord& nuclide) {
            if (NullIfBlank(nuclide.NuclideName()).isNull())
                return;
            insert.Add({owner, nuclide.NuclideName(), nuclide.ActivityCi(), nuclide.ActivatedMetal(), nuclide.Weight(),
                        nuclide.WeightUnit(), nuclide.LowerLimitOfDetection(), nuclide.Concentration_pCiGm()});
        };
    }

    Value m_packageKey;
    QList<QList<Value>> m_wasteDescriptions;   // bound, one list per waste description in order
    BatchedInsert m_wasteDescriptionNuclides;
    BatchedInsert m_packageNuclides;
};

bool generatorExists(const Value& genKey)
{
    return QueryRows(QStringLiteral("SELECT GenKey FROM tblGenerators WHERE GenKey = ?"), {genKey}).isDimensioned();
}

// Writes the container row (a new one when the key is missing, else the stored row by its
// key, whose old child rows go; the nuclides of its waste descriptions by the cascade),
// its child rows and the caller's steps in one transaction; returns the container's key.
Value writeContainer(const Value& packageKey, const QList<Value>& row, const clsWasteDescriptions& wasteDescriptions,
                     const SavedNuclides& nuclides, const clsWastePackage::SaveStep& inTransaction)
{
    ScopedTransaction transaction;
    const bool stored = !packageKey.isNull();
    Value key = packageKey;
    if (stored)
        containerTable().UpdateRow(key, row);   // a row deleted meanwhile raises "No current record"
    else
        key = containerTable().InsertRow(row);
    ChildRowWriter children(key, wasteDescriptions);
    if (stored) {
        ExecuteSql(QStringLiteral("DELETE FROM tblPackageWasteDescriptions WHERE PackageKey = ?"), {key});
        ExecuteSql(QStringLiteral("DELETE FROM tblPackageNuclides WHERE PackageKey = ?"), {key});
    }
    children.write(nuclides);
    if (inTransaction)
        inTransaction(qint32(key.longValue()));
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
            MsgBox(kSaveFailed + QString::number(error.number()) + QStringLiteral(" - ") + error.description());
        return false;
    }
}

// The time of a save as it is stored, to the second.
QDateTime saveTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

} // namespace

Value clsWastePackage::writeOrRaise(const SavedNuclides& nuclides, const SaveStep& inTransaction) const
{
    if (NullIfBlank(m_fields[kPackageNumber]).isNull())
        throw SaveRefused(kNumberMissing);
    // Nothing of the object changes before the commit: a failed save leaves it as it was,
    // so a retry writes it all again.
    Value genKey = m_fields[kGenKey];
    if (NullIfBlank(genKey).isNull()) {
        clsGenerator generator;
        genKey = generator.Find(m_joined[kGenNumber], m_joined[kGenName], true);
    }
    // A key that names no generator would store a container that no load finds.
    if (NullIfBlank(genKey).isNull() || !generatorExists(genKey))
        throw SaveRefused(kGeneratorInvalid);

    // The written columns follow the key, so field f sits at f - 1 of the row.
    QList<Value> row = ColumnValues();
    const Value packageKey = ColumnValue(ColumnTypes(kWastePackages, {Columns().first()}).first(), row.takeFirst());
    row[kGenKey - 1] = genKey;
    row[kPackageLastUpdated - 1] = saveTime();
    row[kTotalActivity - 1] = TotalActivityToSave(nuclides);
    return writeContainer(packageKey, row, m_wasteDescriptions, nuclides, inTransaction);
}

void clsWastePackage::SaveOrRaise(const SaveStep& inTransaction, bool reload)
{
    const Value savedKey = writeOrRaise(heldNuclides(), inTransaction);
    if (reload)
        Load(qint32(savedKey.longValue()), true);
}

bool clsWastePackage::Save(const SaveStep& inTransaction)
{
    return savedOrReported([&] { SaveOrRaise(inTransaction); });
}

bool clsWastePackage::SaveWithNuclides(const SavedNuclides& nuclides, const SaveStep& inTransaction)
{
    return savedOrReported([&] { writeOrRaise(nuclides, inTransaction); });
}
