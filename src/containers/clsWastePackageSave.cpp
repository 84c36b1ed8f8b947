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

// The child rows of one container save: every waste description followed by its nuclides,
// then the container's nuclides, each table through statements prepared for the save, the
// nuclides many rows to a statement. A nuclide without a name is not written at either level.
class ChildRowWriter
{
public:
    ChildRowWriter()
        : m_wasteDescriptions(QStringLiteral("tblPackageWasteDescriptions"), clsWasteDescription::Columns().mid(1))
        , m_wasteDescriptionNuclides(QStringLiteral("tblWasteDescriptionNuclides"), nuclideColumns(QStringLiteral("WasteDescKey")))
        , m_packageNuclides(QStringLiteral("tblPackageNuclides"), nuclideColumns(QStringLiteral("PackageKey")))
    {
    }

    void write(const Value& packageKey, const clsWasteDescriptions& wasteDescriptions, const SavedNuclides& nuclides)
    {
        qsizetype position = 0;
        for (const clsWasteDescription& wasteDescription : wasteDescriptions) {
            QList<Value> values = wasteDescription.ColumnValues().mid(1);
            values.first() = packageKey;
            const Value wasteDescKey = m_wasteDescriptions.Insert(values);
            nuclides.forEachOfWasteDescription(position++, nuclideWriter(m_wasteDescriptionNuclides, wasteDescKey));
        }
        nuclides.forEachOfContainer(nuclideWriter(m_packageNuclides, packageKey));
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

    PreparedInsert m_wasteDescriptions;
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
    Value key = packageKey;
    if (key.isNull()) {
        key = containerTable().InsertRow(row);
    } else {
        // A row deleted meanwhile raises "No current record" instead of saving nothing.
        containerTable().UpdateRow(key, row);
        ExecuteSql(QStringLiteral("DELETE FROM tblPackageWasteDescriptions WHERE PackageKey = ?"), {key});
        ExecuteSql(QStringLiteral("DELETE FROM tblPackageNuclides WHERE PackageKey = ?"), {key});
    }
    ChildRowWriter().write(key, wasteDescriptions, nuclides);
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
