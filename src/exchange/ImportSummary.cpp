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
        m_renamed.append({fileNumber, stored});
}

QStringList ImportSummary::RenamedLines() const
{
    QStringList lines;
    for (const Renamed& r : m_renamed)
        lines << r.fileNumber + QStringLiteral(" -> ") + r.storedNumber;
    return lines;
}

QString ImportSummary::Message(int listed) const
{
    QStringList text{QStringLiteral("Import completed"), QString(),
                     QStringLiteral("Containers added: %1").arg(m_added)};
    if (m_replaced > 0)
        text << QStringLiteral("Containers put in place of stored containers of the same generator and number: %1").arg(m_replaced);
    text << QStringLiteral("Waste descriptions: %1").arg(m_wasteDescriptions)
         << QStringLiteral("Nuclides: %1").arg(m_nuclides);
    if (!m_renamed.isEmpty()) {
        text << QString()
             << QStringLiteral("Containers stored under a new number (number in the file -> number stored): %1")
                    .arg(m_renamed.size());
        const QStringList lines = RenamedLines();
        text << lines.first(qMin(listed, lines.size()));
        if (lines.size() > listed)
            text << QStringLiteral("... and %1 more, all listed in Vessimar.log").arg(lines.size() - listed);
    }
    return text.join(QLatin1Char('\n'));
}
