#include "inventory/Bulking.h"

#include "containers/ContainerNumbers.h"
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "platform/value/ValueConvert.h"

#include <QHash>

namespace {

// Nuclide names and activities of the sources' containers (tblPackageNuclides) or of their
// waste descriptions; ActivityCi read as a number, as a sum would read it.
RowArray packageNuclideRows(const QList<Value>& sourceKeys)
{
    return QueryRowsForKeys(QStringLiteral("SELECT NuclideName, CAST(ActivityCi AS REAL) FROM tblPackageNuclides"
                                           " WHERE PackageKey IN (%1)"),
                            sourceKeys);
}

RowArray wasteDescriptionNuclideRows(const QList<Value>& sourceKeys)
{
    return QueryRowsForKeys(
        QStringLiteral("SELECT tblWasteDescriptionNuclides.NuclideName, CAST(tblWasteDescriptionNuclides.ActivityCi AS REAL)"
                       " FROM tblWasteDescriptionNuclides INNER JOIN tblPackageWasteDescriptions"
                       " ON tblWasteDescriptionNuclides.WasteDescKey = tblPackageWasteDescriptions.WasteDescKey"
                       " WHERE tblPackageWasteDescriptions.PackageKey IN (%1)"),
        sourceKeys);
}

// The activities summed per nuclide name, names compared without regard to case, in the
// order the names first appear; each keeps the spelling it first appeared with.
class NuclideSums
{
public:
    void add(const RowArray& rows)
    {
        for (int row = 0; row < rows.rowCount(); ++row) {
            const Value& name = rows.at(0, row);
            const QString groupKey = name.isMissing() ? QString() : name.stringValue().toCaseFolded();
            auto found = m_index.constFind(groupKey);
            if (found == m_index.constEnd()) {
                found = m_index.insert(groupKey, m_sums.size());
                m_sums.append({name, Value::null()});
            }
            const Value& activity = rows.at(1, row);
            if (activity.isMissing())
                continue;
            Value& sum = m_sums[*found].activity;
            sum = (sum.isMissing() ? 0.0 : sum.doubleValue()) + activity.toDouble();
        }
    }

    // One new container nuclide per name, with only its name and summed activity set.
    void addTo(clsWastePackage& package) const
    {
        for (const Sum& sum : m_sums) {
            auto nuclide = package.Nuclides().Item(0, true);
            nuclide->setNuclideName(sum.name);
            nuclide->setActivityCi(sum.activity);
            nuclide->KeepAsGiven();   // the sum of the rows of no name is kept as theirs were
        }
    }

private:
    struct Sum
    {
        Value name;
        Value activity;
    };
    QList<Sum> m_sums;
    QHash<QString, qsizetype> m_index;
};

} // namespace

void FillBulkedPackage(clsWastePackage& package, BulkingOption option, const QList<Value>& sourceKeys)
{
    // The activities are summed into the bulked container's nuclides and total.
    RequireContainerNumbersOf(sourceKeys, {ContainerNumber::NuclideActivity});
    NuclideSums sums;
    sums.add(packageNuclideRows(sourceKeys));
    if (option == BulkingOption::Radionuclide) {
        sums.add(wasteDescriptionNuclideRows(sourceKeys));
    } else {
        // Every source's waste descriptions land in the one collection, under their own keys
        // (kept in memory only: the save gives the rows new ones).
        QHash<qint64, clsWasteDescriptions*> owners;
        for (const Value& key : sourceKeys)
            owners.insert(qint64(CDbl(key)), &package.WasteDescriptions());
        clsWasteDescriptions::LoadMany(owners);
    }
    sums.addTo(package);
    package.CalculateActivity();
    package.setCreatedFromBulking(true);
}

bool SaveBulkedPackage(clsWastePackage& package, const QList<Value>& sourceKeys)
{
    return package.Save([&](qint32 packageKey) {
        ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET BulkedIntoPackageKey = ? WHERE PackageKey IN (%1)"),
                          {Value(packageKey)}, sourceKeys);
    });
}
