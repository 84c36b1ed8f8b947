#include "exchange/ImportedManifestPlaces.h"

#include "containers/clsWastePackage.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "exchange/AddedGenerators.h"
#include "exchange/ViewOnlyHeld.h"
#include "manifest_editor/ManifestDeletion.h"
#include "manifests/clsManifest.h"
#include "platform/value/ValueConvert.h"

#include <algorithm>

namespace {

// A container in the inventory: not superseded by a decayed copy, not bulked into another and
// not view-only. Only such a container was exported, so only such a one is taken over.
bool active(const StoredRow& row)
{
    return row.read.at(clsWastePackage::kDecayedPackage).isNull() && row.read.at(clsWastePackage::kBulkedIntoPackageKey).isNull()
        && !ToBoolean(row.read.at(clsWastePackage::kViewOnly), false);
}

} // namespace

void TakeStoredPlace(clsWastePackage& container, const StoredRow& stored)
{
    const auto field = [&stored](clsWastePackage::Field f) { return stored.read.at(f); };
    container.setPackageKey(field(clsWastePackage::kPackageKey));
    container.setManifestKey(field(clsWastePackage::kManifestKey));
    container.setDOTKey(field(clsWastePackage::kDOTKey));
    container.setBulkedIntoPackageKey(field(clsWastePackage::kBulkedIntoPackageKey));
    container.setCreatedFromBulking(ToBoolean(field(clsWastePackage::kCreatedFromBulking), false));
    container.setDecayedPackage(field(clsWastePackage::kDecayedPackage));
    container.setOriginalPackage(field(clsWastePackage::kOriginalPackage));
}

ImportedManifestPlaces::ImportedManifestPlaces(const clsManifest& incoming, const ViewOnlyContainers& viewOnly,
                                               const AddedGenerators& addedGenerators)
    : m_viewOnly(viewOnly), m_addedGenerators(addedGenerators), m_manifestNumber(CellText(incoming.ManifestNumber()))
{
    if (!incoming.IsDuplicate())
        return;
    // The condition is word for word that of the index of the manifests that are not view-only,
    // so none of the view-only ones under the number is read.
    QList<Value> params;
    const RowArray manifests = QueryRows(QStringLiteral("SELECT ManifestKey FROM tblManifests WHERE %1 AND COALESCE(ViewOnly, 0) = 0")
                                             .arg(StoredTextCondition(QStringLiteral("ManifestNumber"), incoming.ManifestNumber(), params)),
                                         params);
    static const QString everyColumn = clsWastePackage::Columns().join(QStringLiteral(", "));
    QList<Value> replaced;
    for (int row = 0; manifests.isDimensioned() && row < manifests.rowCount(); ++row) {
        replaced.append(manifests.at(0, row));
        const QList<StoredRow> containers = QueryStoredRows(
            QStringLiteral("SELECT %1 FROM tblWastePackages WHERE ManifestKey = ? ORDER BY PackageKey").arg(everyColumn), {replaced.last()});
        for (const StoredRow& container : containers) {
            if (!active(container))
                continue;
            const QString place = placeKey(container.read.at(clsWastePackage::kGenKey), CellText(container.read.at(clsWastePackage::kPackageNumber)));
            if (!m_replaceable.contains(place))
                m_replaceable.insert(place, m_released.size());
            m_releasedKeys.insert(RecordKey(container.read.first()));
            m_released.append(container);
        }
    }
    m_replacedManifests = int(replaced.size());
    // Their DOT descriptions and Form 542 lines go with them; their containers go back to the
    // inventory until an incoming one takes their place.
    DeleteManifests({.releasingContainers = replaced, .withContainers = {}});
}

StoredRow ImportedManifestPlaces::place(clsWastePackage& container)
{
    const Value genKey = container.GenKey();
    // Without a generator no container can share its number.
    if (genKey.isMissing())
        return {};
    const QString fileNumber = CellText(container.PackageNumber());
    const QString renamed = fileNumber + QLatin1Char('-') + m_manifestNumber;
    const auto candidate = [&](int attempt) {
        return attempt == 0 ? fileNumber : attempt == 1 ? renamed : renamed + QLatin1Char('-') + QString::number(attempt);
    };
    // The numbers an earlier container of the same file number passed over or took stay taken for
    // the rest of the import, so the search goes on from where it stopped: a file of thousands of
    // containers of one number costs a search for each, not a walk over the numbers before it.
    const QString fileNumberPlace = placeKey(genKey, fileNumber);
    // A manifest that went to another site and comes back takes the place of its own containers,
    // whatever number the other site's import gave them.
    if (!m_replaceable.isEmpty() && !m_replaceable.contains(fileNumberPlace)) {
        const QString origin = namedFor(fileNumber);
        const auto found = origin.isEmpty() ? m_replaceable.cend() : m_replaceable.constFind(placeKey(genKey, origin));
        if (found != m_replaceable.cend()) {
            m_placed.insert(found.key());
            const StoredRow replaced = takeOver(found);
            container.setPackageNumber(replaced.read.at(clsWastePackage::kPackageNumber));
            TakeStoredPlace(container, replaced);
            return replaced;
        }
    }
    const auto placeOf = [&](int attempt) { return attempt == 0 ? fileNumberPlace : placeKey(genKey, candidate(attempt)); };
    int& attempt = m_attemptsOfFileNumber[fileNumberPlace];
    StoredRow replaced;
    QString place;
    for (;; ++attempt) {
        place = placeOf(attempt);
        const auto found = m_replaceable.constFind(place);
        if (found != m_replaceable.cend()) {
            replaced = takeOver(found);
            break;
        }
        if (!taken(place, genKey, candidate(attempt)))
            break;
    }
    const QString number = candidate(attempt);
    if (number != fileNumber)
        container.setPackageNumber(number);
    if (replaced.found())
        TakeStoredPlace(container, replaced);
    m_placed.insert(place);
    return replaced;
}

StoredRow ImportedManifestPlaces::takeOver(QHash<QString, qsizetype>::const_iterator found)
{
    const StoredRow replaced = m_released.at(*found);
    m_takenOver.insert(*found);
    m_replaceable.erase(found);
    return replaced;
}

QString ImportedManifestPlaces::namedFor(const QString& number) const
{
    if (m_manifestNumber.isEmpty())
        return {};
    const QString suffix = QLatin1Char('-') + m_manifestNumber;
    QStringView named(number);
    // The "-n" that follows the manifest number as the import writes it: n from 2, digits alone.
    const qsizetype lastDash = named.lastIndexOf(QLatin1Char('-'));
    if (lastDash > 0) {
        const QStringView count = named.sliced(lastDash + 1);
        const bool digits = !count.isEmpty() && !count.startsWith(u'0')
                            && std::all_of(count.begin(), count.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digits && count != u"1" && named.first(lastDash).endsWith(suffix, Qt::CaseInsensitive))
            named = named.first(lastDash);
    }
    if (named.size() <= suffix.size() || !named.endsWith(suffix, Qt::CaseInsensitive))
        return {};
    return named.chopped(suffix.size()).toString();
}

QStringList ImportedManifestPlaces::leftInInventory() const
{
    QStringList numbers;
    for (qsizetype i = 0; i < m_released.size(); ++i)
        if (!m_takenOver.contains(i))
            numbers << CellText(m_released.at(i).read.at(clsWastePackage::kPackageNumber));
    return numbers;
}

QString ImportedManifestPlaces::placeKey(const Value& genKey, const QString& number)
{
    return CellText(genKey) + QChar(0) + number.toLower();
}

bool ImportedManifestPlaces::taken(const QString& place, const Value& genKey, const QString& number) const
{
    if (m_placed.contains(place))
        return true;
    if (m_addedGenerators.holdsNoContainer(genKey))
        return false;
    // The condition is that of the index of the containers that are not view-only; the
    // view-only ones are never released, so any of them holds the number.
    QList<Value> params;
    const QString condition = StoredTextCondition(QStringLiteral("PackageNumber"), Value(number), params);
    params << genKey;
    const RowArray holders = QueryRows(
        QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE %1 AND GenKey = ? AND COALESCE(ViewOnly, 0) = 0").arg(condition),
        params);
    for (int row = 0; holders.isDimensioned() && row < holders.rowCount(); ++row)
        if (!m_releasedKeys.contains(RecordKey(holders.at(0, row))))
            return true;
    return m_viewOnly.held(genKey, Value(number));
}
