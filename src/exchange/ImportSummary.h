#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class clsWastePackage;

// What an import stored, for the message that closes it: the manifests put in place of stored
// ones, so many containers added or put in place of stored ones, with their waste descriptions
// and nuclides, each container stored under a number other than the file's (a manifest's
// duplicate, or one the user renamed), so that the user can find both and keep the one meant,
// the containers of replaced manifests that went back to the inventory, and the manifests left
// out because a view-only manifest of their number is held.
class ImportSummary
{
public:
    struct Renamed {
        QString fileNumber;
        QString storedNumber;
        bool inPlaceOfStored;
    };

    // The container as it is saved with its `nuclides`: in place of a stored one of its
    // generator and number, or added; under the file's number or another.
    void addContainer(const clsWastePackage& container, qsizetype nuclides, bool replacesStored, const QString& fileNumber);

    // A manifest put in place of the stored ones of its number, whose containers that none of
    // its own took the place of went back to the inventory under the numbers `left`.
    void addReplacedManifest(const QString& number, const QStringList& left);

    // A view-only manifest left out because a view-only manifest of its number is held; a
    // container of a container file left out because a view-only one of its generator and
    // number is held.
    void addViewOnlyManifestHeld(const QString& number) { m_viewOnlyManifestsHeld << number; }
    void addViewOnlyContainerHeld(const QString& number) { m_viewOnlyContainersHeld << number; }

    int added() const { return m_added; }
    int replaced() const { return m_replaced; }
    int wasteDescriptions() const { return m_wasteDescriptions; }
    qsizetype nuclides() const { return m_nuclides; }
    const QList<Renamed>& renamed() const { return m_renamed; }
    const QStringList& replacedManifests() const { return m_replacedManifests; }
    const QStringList& leftInInventory() const { return m_leftInInventory; }

    // "Import completed", then the manifests left out and the replaced ones, the counts, the first `listed` renamed
    // containers and containers left in the inventory, each list with how many more the log holds.
    QString Message(int listed) const;
    // One line for each renamed container, "<file's number> -> <number stored>", followed by
    // ", in place of the stored container of that number" for one that took a stored one's place.
    QStringList RenamedLines() const;

private:
    int m_added = 0;
    int m_replaced = 0;
    int m_wasteDescriptions = 0;
    qsizetype m_nuclides = 0;
    QList<Renamed> m_renamed;
    QStringList m_replacedManifests;
    QStringList m_leftInInventory;
    QStringList m_viewOnlyManifestsHeld;
    QStringList m_viewOnlyContainersHeld;
};
