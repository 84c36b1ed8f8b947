#include "exchange/ImportSummary.h"

#include "containers/clsWastePackage.h"
#include "core/ValueText.h"

void ImportSummary::addContainer(const clsWastePackage& container, qsizetype nuclides, bool replacesStored, const QString& fileNumber)
{
    ++(replacesStored ? m_replaced : m_added);
    m_wasteDescriptions += container.WasteDescriptions().Count();
    m_nuclides += nuclides;
    const QString stored = CellText(container.PackageNumber());
    if (stored != fileNumber)
        m_renamed.append({fileNumber, stored, replacesStored});
}

void ImportSummary::addReplacedManifest(const QString& number, const QStringList& left)
{
    m_replacedManifests << number;
    m_leftInInventory << left;
}

QStringList ImportSummary::RenamedLines() const
{
    QStringList lines;
    for (const Renamed& r : m_renamed)
        lines << r.fileNumber + QStringLiteral(" -> ") + r.storedNumber
                     + (r.inPlaceOfStored ? QStringLiteral(", in place of the stored container of that number") : QString());
    return lines;
}

QString ImportSummary::Message(int listed) const
{
    // The first `listed` lines, and how many more the log holds.
    const auto firstOf = [listed](const QStringList& lines) {
        QStringList shown = lines.first(qMin(qsizetype(listed), lines.size()));
        if (lines.size() > listed)
            shown << QStringLiteral("... and %1 more, all listed in Vessimar.log").arg(lines.size() - listed);
        return shown;
    };
    QStringList text{QStringLiteral("Import completed"), QString()};
    if (!m_viewOnlyManifestsHeld.isEmpty())
        text << QStringLiteral("Manifests already held as view-only, left as they stand and not imported: %1")
                    .arg(m_viewOnlyManifestsHeld.join(QStringLiteral(", ")));
    if (!m_viewOnlyContainersHeld.isEmpty())
        text << QStringLiteral("Containers already held as view-only, left as they stand and not imported: %1")
                    .arg(m_viewOnlyContainersHeld.join(QStringLiteral(", ")));
    if (!m_replacedManifests.isEmpty())
        text << QStringLiteral("Manifests put in place of the stored manifests of the same number: %1").arg(m_replacedManifests.join(QStringLiteral(", ")));
    text << QStringLiteral("Containers added: %1").arg(m_added);
    if (m_replaced > 0)
        text << QStringLiteral("Containers put in place of stored containers of the same generator and number: %1").arg(m_replaced);
    text << QStringLiteral("Waste descriptions: %1").arg(m_wasteDescriptions)
         << QStringLiteral("Nuclides: %1").arg(m_nuclides);
    if (!m_renamed.isEmpty())
        text << QString()
             << QStringLiteral("Containers stored under a new number (number in the file -> number stored): %1").arg(m_renamed.size())
             << firstOf(RenamedLines());
    if (!m_leftInInventory.isEmpty())
        text << QString()
             << QStringLiteral("Containers of the replaced manifests left in the inventory, on no manifest: %1").arg(m_leftInInventory.size())
             << firstOf(m_leftInInventory);
    return text.join(QLatin1Char('\n'));
}
