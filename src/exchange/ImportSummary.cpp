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

void ImportSummary::addReplacedEarlierInFile(const QString& number, const QStringList& left)
{
    m_replacedEarlierInFile << number;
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

namespace {

// The first `listed` lines, and how many more the log holds.
QStringList firstOf(const QStringList& lines, int listed)
{
    QStringList shown = lines.first(qMin(qsizetype(listed), lines.size()));
    if (lines.size() > listed)
        shown << QStringLiteral("... and %1 more, all listed in Vessimar.log").arg(lines.size() - listed);
    return shown;
}

// The first `listed` numbers on one line, and how many more the log holds.
QString firstInLine(const QStringList& numbers, int listed)
{
    QString line = numbers.first(qMin(qsizetype(listed), numbers.size())).join(QStringLiteral(", "));
    if (numbers.size() > listed)
        line += QStringLiteral(" and %1 more, all listed in Vessimar.log").arg(numbers.size() - listed);
    return line;
}

} // namespace

QString ImportSummary::Message(int listed) const
{
    QStringList text{QStringLiteral("Import completed"), QString()};
    if (!m_viewOnlyManifestsHeld.isEmpty())
        text << kViewOnlyManifestsHeld + firstInLine(m_viewOnlyManifestsHeld, listed);
    if (!m_viewOnlyContainersHeld.isEmpty())
        text << kViewOnlyContainersHeld + firstInLine(m_viewOnlyContainersHeld, listed);
    if (!m_replacedManifests.isEmpty())
        text << kReplacedManifests + firstInLine(m_replacedManifests, listed);
    if (!m_replacedEarlierInFile.isEmpty())
        text << kReplacedEarlierInFile + firstInLine(m_replacedEarlierInFile, listed);
    text << QStringLiteral("Containers added: %1").arg(m_added);
    if (m_replaced > 0)
        text << QStringLiteral("Containers put in place of stored containers of the same generator and number: %1").arg(m_replaced);
    text << QStringLiteral("Waste descriptions: %1").arg(m_wasteDescriptions)
         << QStringLiteral("Nuclides: %1").arg(m_nuclides);
    if (!m_renamed.isEmpty())
        text << QString()
             << QStringLiteral("Containers stored under a new number (number in the file -> number stored): %1").arg(m_renamed.size())
             << firstOf(RenamedLines(), listed);
    if (!m_leftInInventory.isEmpty())
        text << QString() << kLeftInInventory.arg(m_leftInInventory.size()) << firstOf(m_leftInInventory, listed);
    return text.join(QLatin1Char('\n'));
}

QStringList ImportSummary::LogLines(const QString& source) const
{
    QStringList lines;
    const auto list = [&lines, &source](const QString& heading, const QStringList& entries) {
        if (entries.isEmpty())
            return;
        lines << QStringLiteral("%1 (%2):").arg(heading.chopped(2), source);
        lines << entries;
    };
    list(kViewOnlyManifestsHeld, m_viewOnlyManifestsHeld);
    list(kViewOnlyContainersHeld, m_viewOnlyContainersHeld);
    list(kReplacedManifests, m_replacedManifests);
    list(kReplacedEarlierInFile, m_replacedEarlierInFile);
    list(QStringLiteral("Containers stored under a new number (number in the file -> number stored): "), RenamedLines());
    list(QStringLiteral("Containers of the replaced manifests left in the inventory, on no manifest: "), m_leftInInventory);
    return lines;
}
